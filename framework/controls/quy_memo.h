#pragma once

#include <QPlainTextEdit>
#include <QStringList>

class QMenu;

// The text box of protocols and plain-text reports, in a fixed-width font. A row of
// ";"-separated cells is written in fixed-width columns (SetColumns: widths and the alignments
// "L", "R", "Z"/"C") and kept twice more: as an HTML table row and as a "|"-separated row, so
// the report can be copied as text, as HTML or in that row format. Rules, titles, plain lines
// and progress marks go to the visible text only. While output is suppressed the adding
// operations and Clear do nothing.
class TQuyMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TQuyMemo(QWidget* parent = nullptr);

    // Widths and alignments as ";"-lists ("40;20;", "L;R;"); a missing or non-numeric width
    // counts 20.
    void SetColumns(const QString& widths, const QString& alignments);
    int ColumnCount() const { return columnCount_; }
    // The sum over the columns of width + 1.
    int TotalWidth() const { return totalWidth_; }

    bool Suppressed() const { return suppressed_; }
    void SetSuppressed(bool on) { suppressed_ = on; }
    QString FillText() const { return fillText_; }
    void SetFillText(const QString& text) { fillText_ = text; }
    void SetFontSize(int size);

    void Clear();
    int LineCount() const { return int(lines_.size()); }
    const QStringList& Lines() const { return lines_; }
    void SetLines(const QStringList& lines);
    const QStringList& HtmlLines() const { return html_; }
    const QStringList& KorvaltLines() const { return korvalt_; }
    // "Alles Markieren", "Alles ins Clipboard"; for developers also sorting the lines and the
    // HTML and row-format copies.
    QMenu* PopupMenu() const { return menu_; }

    // Appended whatever the suppression.
    void AppendLine(const QString& text);
    void AddLine(const QString& text);
    void AddRow(const QString& cells);
    void AddRow2(const QString& first, const QString& second);
    void AddRowInt(const QString& text, qint64 value);
    // Each ";"-separated paragraph wrapped to the total width (unwrapped when that is below 1).
    void AddParagraph(const QString& paragraphs);
    void AddSingleRule();
    void AddDoubleRule();
    // A double rule, the text, a single rule.
    void AddTitle(const QString& text);
    // The fill text as a line of its own.
    void AddFill();
    // The fill text after the last line while it is shorter than the total width, else on a new
    // line; nothing without lines.
    void AppendFill();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void refresh();
    void buildMenu();

    QMenu* menu_ = nullptr;
    QStringList lines_;
    QStringList html_;
    QStringList korvalt_;
    int columnCount_ = 0;
    int totalWidth_ = 0;
    QString widths_;
    QString alignments_;
    QString fillText_ = QStringLiteral("*");
    bool suppressed_ = false;
};

// The text with "&" first, then the umlauts, "<", ">" and a few symbols and quotation marks as
// HTML entities; other characters pass unchanged.
QString QuyToHtmlEntities(const QString& text);
