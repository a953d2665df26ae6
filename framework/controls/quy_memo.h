#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// Read-only text of protocol lines in a fixed-width font, with a column layout for table rows,
// rules and wrapped paragraphs. Lines added through AddLine are skipped while output is
// suppressed.
class TQuyMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TQuyMemo(QWidget* parent = nullptr);

    // Widths and alignments ("L", "R", "C") as ";"-lists, such as "20;80;" and "L;L;"; a
    // missing width counts 20.
    void SetColumns(const QString& widths, const QString& alignments);
    int TableWidth() const;

    bool OutputSuppressed() const { return suppressed_; }
    void SetOutputSuppressed(bool on) { suppressed_ = on; }
    QChar FillChar() const { return fillChar_; }
    void SetFillChar(QChar c) { fillChar_ = c; }

    void Clear();
    int LineCount() const { return int(lines_.size()); }
    const QStringList& Lines() const { return lines_; }
    void SetLines(const QStringList& lines);

    // Appended whatever the suppression.
    void AppendLine(const QString& text);
    void AddLine(const QString& text);
    // One table row of two cells, each padded to its column's width by its alignment.
    void AddRow2(const QString& left, const QString& right);
    void AddRowInt(const QString& left, qint64 value);
    // Each ";"-separated part wrapped at blanks to the table width.
    void AddParagraph(const QString& text);
    void AddSingleRule();
    void AddDoubleRule();
    // A line of fill characters, or fill characters appended to the last line, up to the table
    // width.
    void AddFill();
    void AppendFill();

private:
    QString cell(int column, const QString& text) const;
    void refresh();

    QStringList lines_;
    QList<int> widths_;
    QStringList alignments_;
    bool suppressed_ = false;
    QChar fillChar_ = QLatin1Char('.');
};
