#pragma once

#include "framework/report/report_document.h"
#include "framework/report/text_measurer.h"

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <memory>

// The report canvas every print of the program writes on: lengths in millimetres from the page's
// top left corner, margins and a section rectangle into which text flows, a print position whose
// Y is the baseline of the current line, tabs, fonts, pen and brush. Each page is recorded as a
// list of drawing operations (report_document.h); the page painter draws the recording on the
// preview, the printer or a PDF file. The object name is the canvas's name in messages.

enum class ReportUnits
{
    Millimetres,
    Inches
};

enum class LineHeightMethod
{
    Font,
    LinesPerInch
};

enum class PageOrientation
{
    Portrait,
    Landscape
};

enum class TabAlign
{
    Left,
    Center,
    Right
};

// Box lines of a tab cell; the same numbers as QuyRPFrameSides.
enum ReportBoxLine
{
    BoxLeft = 1,
    BoxRight = 2,
    BoxTop = 4,
    BoxBottom = 8,
    BoxAll = 15
};

struct ReportTab
{
    double position = 0; // mm from the page's left edge
    TabAlign align = TabAlign::Left;
    double width = 0;
    double margin = 0; // inner margin on both sides
    int boxLines = 0;
    int shade = 0; // grey in percent
};

class ReportCanvas : public QObject
{
    Q_OBJECT

public:
    using Event = std::function<void()>;

    explicit ReportCanvas(QObject* parent = nullptr,
                          std::shared_ptr<const TextMeasurer> measurer = QuyDefaultTextMeasurer());

    // Settings. Everything draws in millimetres; the inch and lines-per-inch settings exist for
    // the checks of the callers that refuse them.
    ReportUnits units() const { return units_; }
    void setUnits(ReportUnits units) { units_ = units; }
    LineHeightMethod lineHeightMethod() const { return lineHeightMethod_; }
    void setLineHeightMethod(LineHeightMethod method) { lineHeightMethod_ = method; }
    double linesPerInch() const { return linesPerInch_; }
    void setLinesPerInch(double lines) { linesPerInch_ = lines; }
    const TextMeasurer& measurer() const { return *measurer_; }

    // Page: the paper in portrait (A4 unless set) and the orientation, which takes effect on the
    // next page; each recorded page keeps its own size. The waste is the printer's unprintable
    // border (0 for PDF and preview).
    void setPaperSize(const QSizeF& portraitSizeMm);
    PageOrientation orientation() const { return orientation_; }
    void setOrientation(PageOrientation orientation);
    double pageWidth() const;
    double pageHeight() const;
    const QMarginsF& waste() const { return waste_; }
    void setWaste(const QMarginsF& waste) { waste_ = waste; }

    // Margins are distances from the page edges; setting one moves that section edge with it.
    const QMarginsF& margins() const { return margins_; }
    void setMargins(const QMarginsF& margins);
    void setLeftMargin(double mm);
    void setRightMargin(double mm);
    void setTopMargin(double mm);
    void setBottomMargin(double mm);
    // The section, in page coordinates; settable apart from the margins.
    double sectionLeft() const { return section_.left(); }
    double sectionTop() const { return section_.top(); }
    double sectionRight() const { return section_.right(); }
    double sectionBottom() const { return section_.bottom(); }
    void setSectionLeft(double mm) { section_.setLeft(mm); }
    void setSectionTop(double mm) { section_.setTop(mm); }
    void setSectionRight(double mm) { section_.setRight(mm); }
    void setSectionBottom(double mm) { section_.setBottom(mm); }

    // Position: Y is the baseline of the current line.
    double x() const { return pos_.x(); }
    double y() const { return pos_.y(); }
    void setX(double mm) { pos_.setX(mm); }
    void setY(double mm) { pos_.setY(mm); }
    void gotoXY(double x, double y) { pos_ = QPointF(x, y); }
    // Back to the section's left edge on the section's first line.
    void home();
    // The top of the current line: Y less the ascent the line was aligned to.
    double lineTop() const { return pos_.y() - lineAscent_; }
    int lineNumber() const { return lineNumber_; }
    int pageNumber() const { return pageNumber_; }
    // The font's line spacing, or 25.4 / lines per inch.
    double lineHeight() const;
    double ascent() const;
    double descent() const;
    // Whole lines of the current line height that still fit below the current line in the section:
    // floor((section bottom − (Y + descent)) / line height), never below 0.
    int linesLeft() const;
    // The next line: X to the section's left edge, one line height down; a line whose bottom
    // would pass the section bottom starts a new page instead.
    void newLine();
    // Ends the current page and starts the next one at home.
    void newPage();
    // Moves the baseline so the current line fits the current font (after a font change).
    void adjustLine();

    // Font.
    const ReportFont& font() const { return font_; }
    void setFont(const ReportFont& font) { font_ = font; }
    void setFontName(const QString& name) { font_.name = name; }
    void setFontSize(double points) { font_.size = points; }
    void setFontColor(int color) { font_.color = color; }
    void setBold(bool on) { font_.bold = on; }
    void setItalic(bool on) { font_.italic = on; }
    void setUnderline(bool on) { font_.underline = on; }
    void setSuperscript(bool on);
    void setSubscript(bool on);
    void setFontRotation(int degrees) { font_.rotation = degrees; }

    // Stacks; popping an empty stack raises QuyException.
    void pushFont();
    void popFont();
    void pushPos();
    void popPos();
    void pushTabs();
    void popTabs();

    // Tabs, in the order they were defined; printing moves through them from left to right.
    const QList<ReportTab>& tabs() const { return tabs_; }
    void clearTabs();
    void addTab(const ReportTab& tab);
    // Index of the tab the line is in, -1 before the first.
    int currentTab() const { return currentTab_; }
    // The next tab, or nullptr when the line has passed the last one.
    const ReportTab* nextTab() const;

    // Text.
    double textWidth(const QString& text) const;
    // Prints at the position; X follows the text. A tab character moves to the next tab, and the
    // text after it is aligned in that tab's cell.
    void print(const QString& text);
    // Prints into the next tab, cut to its width.
    void printTab(const QString& text);
    // Prints at (x, y); the position moves there first.
    void printXY(double x, double y, const QString& text);
    // Prints the text word-wrapped between left and right from the current line on, a new line
    // after each printed line; line breaks in the text are kept.
    void printMemo(const QString& text, double left, double right);
    // The lines printMemo makes of the text.
    QStringList memoLines(const QString& text, double width) const;

    // Drawing.
    const ReportPen& pen() const { return pen_; }
    void setPen(const ReportPen& pen) { pen_ = pen; }
    const ReportBrush& brush() const { return brush_; }
    void setBrush(const ReportBrush& brush) { brush_ = brush; }
    void moveTo(double x, double y) { penPos_ = QPointF(x, y); }
    void lineTo(double x, double y);
    void rectangle(double x1, double y1, double x2, double y2);
    void polygon(const QPolygonF& points);
    // Stretches a BMP, JPG or PNG file into the rectangle; false when the file is no picture.
    bool stretchDraw(const QRectF& rect, const QString& fileName);

    // The report.
    QString title() const { return document_.title; }
    void setTitle(const QString& title) { document_.title = title; }
    QString printerName() const { return printerName_; }
    void setPrinterName(const QString& name) { printerName_ = name; }
    bool running() const { return running_; }
    bool aborted() const { return aborted_; }
    void abort() { aborted_ = true; }
    // Begins a report: clears the recording, calls onBeforePrint and starts the first page.
    void start();
    // Ends the report: footer of the last page, then onAfterPrint.
    void finish();
    // start, onPrint, finish.
    void execute();
    const ReportDocument& document() const { return document_; }

    // Events; each may be replaced at any time.
    Event onBeforePrint;
    Event onPrint;
    Event onAfterPrint;
    Event onNewPage;
    Event onPrintHeader;
    Event onPrintFooter;

private:
    QSizeF orientedPaper() const;
    void resetSectionToMargins();
    // The page being recorded; the first page starts when nothing is recorded yet.
    ReportPage& page();
    void beginPage();
    void record(ReportOp op);
    void printPlain(const QString& text);
    void printInTab(const ReportTab& tab, const QString& text);
    void drawTabCell(const ReportTab& tab);
    static void call(const Event& event);

    std::shared_ptr<const TextMeasurer> measurer_;
    ReportUnits units_ = ReportUnits::Millimetres;
    LineHeightMethod lineHeightMethod_ = LineHeightMethod::Font;
    double linesPerInch_ = 6;
    QSizeF paper_{210, 297};
    PageOrientation orientation_ = PageOrientation::Portrait;
    QMarginsF waste_;
    QMarginsF margins_;
    QRectF section_;
    QPointF pos_;
    double lineAscent_ = 0;
    int lineNumber_ = 0;
    int pageNumber_ = 0;
    ReportFont font_;
    QList<ReportFont> fontStack_;
    QList<QPointF> posStack_;
    QList<QList<ReportTab>> tabStack_;
    QList<ReportTab> tabs_;
    int currentTab_ = -1;
    ReportPen pen_;
    ReportBrush brush_;
    QPointF penPos_;
    QString printerName_;
    bool running_ = false;
    bool aborted_ = false;
    bool inPageEvent_ = false;
    ReportDocument document_;
};
