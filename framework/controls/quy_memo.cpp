#include "framework/controls/quy_memo.h"

#include "base/clipboard.h"
#include "base/developer_flag.h"
#include "base/message_sink.h"
#include "base/ui/qt_edge.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <algorithm>

namespace {

constexpr int kDefaultWidth = 20;

// The i-th ";"-token; empty when missing.
QString Token(const QString& list, int index)
{
    return list.section(QLatin1Char(';'), index, index);
}

int WidthOf(const QString& widths, int index)
{
    bool ok = false;
    const int width = Token(widths, index).trimmed().toInt(&ok);
    return ok ? width : kDefaultWidth;
}

// Blanks added alternately on the left and on the right, the left first; never cut.
QString Centred(const QString& text, int width)
{
    QString result = text;
    for (bool left = true; result.size() < width; left = !left)
        result = left ? QLatin1Char(' ') + result : result + QLatin1Char(' ');
    return result;
}

QString WithSemicolon(const QString& text)
{
    return text.endsWith(QLatin1Char(';')) ? text : text + QLatin1Char(';');
}

} // namespace

QString QuyToHtmlEntities(const QString& text)
{
    static const std::pair<QString, QString> entities[] = {
        {QStringLiteral("&"), QStringLiteral("&amp;")},
        {QStringLiteral("ä"), QStringLiteral("&auml;")},
        {QStringLiteral("ö"), QStringLiteral("&ouml;")},
        {QStringLiteral("ü"), QStringLiteral("&uuml;")},
        {QStringLiteral("ß"), QStringLiteral("&szlig;")},
        {QStringLiteral("Ä"), QStringLiteral("&Auml;")},
        {QStringLiteral("Ö"), QStringLiteral("&Ouml;")},
        {QStringLiteral("Ü"), QStringLiteral("&Uuml;")},
        {QStringLiteral("<"), QStringLiteral("&lt;")},
        {QStringLiteral(">"), QStringLiteral("&gt;")},
        {QStringLiteral("©"), QStringLiteral("&copy;")},
        {QStringLiteral("®"), QStringLiteral("&reg;")},
        {QStringLiteral("§"), QStringLiteral("&sect;")},
        {QStringLiteral("™"), QStringLiteral("&trade;")},
        {QStringLiteral("»"), QStringLiteral("&raquo;")},
        {QStringLiteral("«"), QStringLiteral("&laquo;")},
        {QStringLiteral("¶"), QStringLiteral("&para;")},
        {QStringLiteral("\u201E"), QStringLiteral("&ldquo;")},
        {QStringLiteral("\""), QStringLiteral("&rdquo;")},
        {QStringLiteral("è"), QStringLiteral("&egrave;")},
        {QStringLiteral("é"), QStringLiteral("&eacute;")},
    };
    QString result = text;
    for (const auto& [plain, entity] : entities)
        result.replace(plain, entity);
    return result;
}

TQuyMemo::TQuyMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier(QStringLiteral("Courier New"), 10);
    courier.setStyleHint(QFont::TypeWriter);
    setFont(courier);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetColumns(QStringLiteral("40;20;"), QStringLiteral("L;R;"));
    buildMenu();
}

void TQuyMemo::SetColumns(const QString& widths, const QString& alignments)
{
    widths_ = widths;
    alignments_ = alignments;
    columnCount_ = int(qMax(widths.count(QLatin1Char(';')), alignments.count(QLatin1Char(';'))));
    totalWidth_ = 0;
    for (int i = 0; i < columnCount_; ++i)
        totalWidth_ += WidthOf(widths, i) + 1;
}

void TQuyMemo::SetFontSize(int size)
{
    QFont changed = font();
    changed.setPointSize(size);
    setFont(changed);
}

void TQuyMemo::Clear()
{
    if (suppressed_)
        return;
    lines_.clear();
    html_.clear();
    korvalt_.clear();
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

void TQuyMemo::AddRow(const QString& cells)
{
    if (suppressed_)
        return;
    const QString row = WithSemicolon(cells);
    const int n = int(row.count(QLatin1Char(';')));
    QString visible;
    QString html = QStringLiteral("<tr>");
    QString korvalt = QStringLiteral("|");
    for (int i = 0; i < n; ++i) {
        const QString cell = Token(row, i);
        const int width = WidthOf(widths_, i);
        const QString alignment = Token(alignments_, i).trimmed().toUpper();
        html += QStringLiteral("<td>") + QuyToHtmlEntities(cell) + QStringLiteral("</td>");
        if (alignment == QLatin1String("R")) {
            visible += cell.rightJustified(width, QLatin1Char(' '), true) + QLatin1Char(' ');
            korvalt += cell.rightJustified(width) + QLatin1Char('|');
        } else if (alignment == QLatin1String("Z") || alignment == QLatin1String("C")) {
            visible += Centred(cell, width) + QLatin1Char(' ');
            korvalt += Centred(cell, width) + QLatin1Char('|');
        } else {
            visible += cell.leftJustified(width, QLatin1Char(' '), true) + QLatin1Char(' ');
            korvalt += cell.leftJustified(width) + QLatin1Char('|');
        }
    }
    html += QStringLiteral("</tr>");
    AppendLine(visible);
    html_ << html;
    korvalt_ << korvalt;
}

void TQuyMemo::AddRow2(const QString& first, const QString& second)
{
    AddRow(first + QLatin1Char(';') + second + QLatin1Char(';'));
}

void TQuyMemo::AddRowInt(const QString& text, qint64 value)
{
    AddRow(text + QLatin1Char(';') + QString::number(value) + QLatin1Char(';'));
}

void TQuyMemo::AddParagraph(const QString& paragraphs)
{
    if (suppressed_)
        return;
    const QString all = WithSemicolon(paragraphs);
    const int n = int(all.count(QLatin1Char(';')));
    for (int i = 0; i < n; ++i) {
        const QString paragraph = Token(all, i);
        html_ << QStringLiteral("<p>") + QuyToHtmlEntities(paragraph) + QStringLiteral("</p>");
        korvalt_ << paragraph;
        if (totalWidth_ < 1) { // no width to wrap to
            AppendLine(paragraph);
            continue;
        }
        QString rest = paragraph;
        while (!rest.isEmpty()) {
            QString line = rest;
            while (line.size() > totalWidth_) {
                // Up to and including the last blank before the last character.
                const qsizetype blank = line.lastIndexOf(QLatin1Char(' '), line.size() - 2);
                line = blank >= 0 ? line.left(blank + 1) : line.chopped(1);
            }
            AppendLine(line);
            rest = rest.mid(line.size());
        }
    }
}

void TQuyMemo::AddSingleRule()
{
    AddLine(QString(totalWidth_, QLatin1Char('-')));
}

void TQuyMemo::AddDoubleRule()
{
    AddLine(QString(totalWidth_, QLatin1Char('=')));
}

void TQuyMemo::AddTitle(const QString& text)
{
    AddDoubleRule();
    AddLine(text);
    AddSingleRule();
}

void TQuyMemo::AddFill()
{
    AddLine(fillText_);
}

void TQuyMemo::AppendFill()
{
    if (suppressed_ || lines_.isEmpty())
        return;
    if (lines_.last().size() < totalWidth_) {
        lines_.last() += fillText_;
        refresh();
    } else {
        AppendLine(fillText_);
    }
}

void TQuyMemo::buildMenu()
{
    menu_ = new QMenu(this);
    QMenu* menu = menu_;
    QAction* all =
        menu->addAction(QStringLiteral("Alles Markieren"), this, &QPlainTextEdit::selectAll);
    all->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    menu->addAction(QStringLiteral("Alles ins Clipboard"), this, [this] {
        QuyTextToClipboard(toPlainText());
        messageSink().beep();
    });
    if (!QuyIsMeinComputer())
        return;
    menu->addAction(QStringLiteral("Zeilen Sortieren"), this, [this] {
        std::sort(lines_.begin(), lines_.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        refresh();
    });
    menu->addAction(QStringLiteral("Alles im HTML-Format ins Clipboard"), this,
                    [this] { QuyListToClipboard(html_); });
    menu->addAction(QStringLiteral("Alles im Korvalt-Format ins Clipboard"), this,
                    [this] { QuyListToClipboard(korvalt_); });
}

void TQuyMemo::contextMenuEvent(QContextMenuEvent* event)
try {
    menu_->popup(event->globalPos());
} catch (...) {
    QuyShowCaught();
}
