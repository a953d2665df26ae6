#include "framework/controls/quy_memo.h"

#include <QFontDatabase>

namespace {

constexpr int DefaultWidth = 20;

} // namespace

TQuyMemo::TQuyMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TQuyMemo::SetColumns(const QString& widths, const QString& alignments)
{
    widths_.clear();
    for (const QString& w : widths.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int width = w.trimmed().toInt(&ok);
        widths_ << (ok && width > 0 ? width : DefaultWidth);
    }
    alignments_ = alignments.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

int TQuyMemo::TableWidth() const
{
    int total = 0;
    for (int w : widths_)
        total += w;
    return total > 0 ? total : 2 * DefaultWidth;
}

void TQuyMemo::Clear()
{
    lines_.clear();
    clear();
}

void TQuyMemo::SetLines(const QStringList& lines)
{
    lines_ = lines;
    refresh();
}

void TQuyMemo::refresh()
{
    setPlainText(lines_.join(QLatin1Char('\n')));
}

void TQuyMemo::AppendLine(const QString& text)
{
    lines_ << text;
    appendPlainText(text);
}

void TQuyMemo::AddLine(const QString& text)
{
    if (!suppressed_)
        AppendLine(text);
}

QString TQuyMemo::cell(int column, const QString& text) const
{
    const int width = column < widths_.size() ? widths_.at(column) : DefaultWidth;
    const QString align = column < alignments_.size() ? alignments_.at(column).trimmed().toUpper()
                                                      : QStringLiteral("L");
    if (align == QLatin1String("R"))
        return text.rightJustified(width);
    if (align == QLatin1String("C")) {
        const int left = qMax(0, (width - int(text.size())) / 2);
        return (QString(left, QLatin1Char(' ')) + text).leftJustified(width);
    }
    return text.leftJustified(width);
}

void TQuyMemo::AddRow2(const QString& left, const QString& right)
{
    AppendLine(cell(0, left) + cell(1, right));
}

void TQuyMemo::AddRowInt(const QString& left, qint64 value)
{
    AddRow2(left, QString::number(value));
}

void TQuyMemo::AddParagraph(const QString& text)
{
    const int width = TableWidth();
    for (const QString& part : text.split(QLatin1Char(';'))) {
        QString line;
        for (QString word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            while (word.size() > width) {
                if (!line.isEmpty())
                    AppendLine(line);
                AppendLine(word.left(width));
                word = word.mid(width);
                line.clear();
            }
            if (line.isEmpty())
                line = word;
            else if (line.size() + 1 + word.size() <= width)
                line += QLatin1Char(' ') + word;
            else {
                AppendLine(line);
                line = word;
            }
        }
        AppendLine(line);
    }
}

void TQuyMemo::AddSingleRule()
{
    AppendLine(QString(TableWidth(), QLatin1Char('-')));
}

void TQuyMemo::AddDoubleRule()
{
    AppendLine(QString(TableWidth(), QLatin1Char('=')));
}

void TQuyMemo::AddFill()
{
    AppendLine(QString(TableWidth(), fillChar_));
}

void TQuyMemo::AppendFill()
{
    if (lines_.isEmpty()) {
        AddFill();
        return;
    }
    QString& last = lines_.last();
    if (last.size() < TableWidth())
        last += QString(TableWidth() - last.size(), fillChar_);
    refresh();
}
