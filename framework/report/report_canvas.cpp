/*
 * Records a report as a list of pages with drawing operations in millimetres instead of drawing
 * it. Text goes to pos_, whose y is the baseline; lineAscent_ remembers how far the top of the
 * line lies above it. Everything drawn passes through record(), which opens a page if there is
 * none. A line that no longer fits makes newLine() change the page, which fires the footer,
 * new-page and header events, and inPageEvent_ keeps those from changing the page again. execute()
 * runs start, the print event and finish in that order.
 */
#include "framework/report/report_canvas.h"

#include "base/errors.h"
#include "framework/report/report_routines.h"

#include <QFile>
#include <QImage>
#include <QLineF>
#include <QRegularExpression>
#include <cmath>

namespace {

// Tolerance for rounding errors, so a line that fits exactly is not pushed to the next page.
constexpr double kEpsilon = 1e-6;

// Keeps a flag set while it lives, also when an exception leaves the scope.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    // Restores the earlier value instead of false, so nested guards leave the outer one in force.
    ~FlagGuard() { flag_ = old_; }

private:
    bool& flag_;
    bool old_;
};

template <typename T> T popFrom(QList<T>& stack, const char* what)
{
    if (stack.isEmpty())
        throw QuyException(QStringLiteral("Der %1 des Reports ist leer.").arg(QLatin1String(what)));
    return stack.takeLast();
}

// Maps 0 % to white and 100 % to black with equal red, green and blue parts. A shade of 30 gives
// 255 - 76 = 179, as the division drops the fraction.
int greyColor(int shadePercent)
{
    const int level = std::clamp(255 - 255 * shadePercent / 100, 0, 255);
    return level + 256 * level + 65536 * level;
}

} // namespace

ReportCanvas::ReportCanvas(QObject* parent, std::shared_ptr<const TextMeasurer> measurer)
    : QObject(parent), measurer_(std::move(measurer))
{
    setObjectName(QStringLiteral("ReportCanvas"));
    resetSectionToMargins();
}

// paper_ is held upright; the sides are swapped only here.
QSizeF ReportCanvas::orientedPaper() const
{
    return orientation_ == PageOrientation::Landscape ? paper_.transposed() : paper_;
}

double ReportCanvas::pageWidth() const
{
    return orientedPaper().width();
}

double ReportCanvas::pageHeight() const
{
    return orientedPaper().height();
}

void ReportCanvas::setPaperSize(const QSizeF& portraitSizeMm)
{
    paper_ = portraitSizeMm;
    resetSectionToMargins();
}

void ReportCanvas::setOrientation(PageOrientation orientation)
{
    orientation_ = orientation;
    resetSectionToMargins();
}

// Drops any section set before. Paper size, orientation and setMargins lead here, while the
// single-margin setters move just their own edge.
void ReportCanvas::resetSectionToMargins()
{
    section_ = QRectF(QPointF(margins_.left(), margins_.top()),
                      QPointF(pageWidth() - margins_.right(), pageHeight() - margins_.bottom()));
}

void ReportCanvas::setMargins(const QMarginsF& margins)
{
    margins_ = margins;
    resetSectionToMargins();
}

void ReportCanvas::setLeftMargin(double mm)
{
    margins_.setLeft(mm);
    section_.setLeft(mm);
}

void ReportCanvas::setRightMargin(double mm)
{
    margins_.setRight(mm);
    section_.setRight(pageWidth() - mm);
}

void ReportCanvas::setTopMargin(double mm)
{
    margins_.setTop(mm);
    section_.setTop(mm);
}

void ReportCanvas::setBottomMargin(double mm)
{
    margins_.setBottom(mm);
    section_.setBottom(pageHeight() - mm);
}

double ReportCanvas::lineHeight() const
{
    // Six lines per inch give 25.4 / 6 = 4.23 mm whatever the font; otherwise the font's own
    // spacing counts.
    if (lineHeightMethod_ == LineHeightMethod::LinesPerInch && linesPerInch_ > 0)
        return 25.4 / linesPerInch_;
    return measurer_->lineSpacing(font_);
}

double ReportCanvas::ascent() const
{
    return measurer_->ascent(font_);
}

double ReportCanvas::descent() const
{
    return measurer_->descent(font_);
}

void ReportCanvas::home()
{
    lineAscent_ = ascent();
    pos_ = QPointF(sectionLeft(), sectionTop() + lineAscent_);
    lineNumber_ = 1;
    currentTab_ = -1;
}

// Counts the lines that still fit below the current one. With the bottom at 280, the baseline at
// 250, descent 1 and height 5, the room is 29 and the result 5.
int ReportCanvas::linesLeft() const
{
    const double height = lineHeight();
    if (height <= 0)
        return 0;
    const double room = sectionBottom() - (y() + descent());
    return std::max(0, int(std::floor(room / height + kEpsilon)));
}

// Lines are spaced from top to top, so a font change does not alter the pitch. With top 20, ascent
// 4, height 5 and a new ascent of 6, the next top is 25 and the baseline 31.
void ReportCanvas::newLine()
{
    const double nextTop = y() - lineAscent_ + lineHeight();
    lineAscent_ = ascent();
    pos_ = QPointF(sectionLeft(), nextTop + lineAscent_);
    ++lineNumber_;
    currentTab_ = -1;
    if (!inPageEvent_ && y() + descent() > sectionBottom() + kEpsilon)
        newPage();
}

// Call it after a font change within a line: the baseline moves by the difference in ascent, and
// the top of the line stays.
void ReportCanvas::adjustLine()
{
    const double newAscent = ascent();
    pos_.ry() += newAscent - lineAscent_;
    lineAscent_ = newAscent;
}

// The footer must run before the new page is appended, because record() writes to the last page.
void ReportCanvas::newPage()
{
    if (!document_.pages.isEmpty()) {
        FlagGuard guard(inPageEvent_);
        call(onPrintFooter);
    }
    beginPage();
}

void ReportCanvas::beginPage()
{
    // The page is appended before any event runs; otherwise drawing in a handler would find no
    // page and start another one.
    document_.pages.append(ReportPage{orientedPaper(), {}});
    pageNumber_ = int(document_.pages.size());
    home();
    FlagGuard guard(inPageEvent_);
    call(onNewPage);
    call(onPrintHeader);
}

ReportPage& ReportCanvas::page()
{
    if (document_.pages.isEmpty())
        beginPage();
    return document_.pages.last();
}

void ReportCanvas::record(ReportOp op)
{
    page().ops.append(std::move(op));
}

void ReportCanvas::call(const Event& event)
{
    if (event)
        event();
}

void ReportCanvas::setSuperscript(bool on)
{
    font_.superscript = on;
    if (on)
        font_.subscript = false;
}

void ReportCanvas::setSubscript(bool on)
{
    font_.subscript = on;
    if (on)
        font_.superscript = false;
}

void ReportCanvas::pushFont()
{
    fontStack_.append(font_);
}

void ReportCanvas::popFont()
{
    font_ = popFrom(fontStack_, "Schriftstapel");
}

void ReportCanvas::pushPos()
{
    posStack_.append(pos_);
}

void ReportCanvas::popPos()
{
    pos_ = popFrom(posStack_, "Positionsstapel");
}

void ReportCanvas::pushTabs()
{
    tabStack_.append(tabs_);
}

void ReportCanvas::popTabs()
{
    tabs_ = popFrom(tabStack_, "Tabulatorstapel");
    // The restored list is used from its first tab again.
    currentTab_ = -1;
}

void ReportCanvas::clearTabs()
{
    tabs_.clear();
    currentTab_ = -1;
}

void ReportCanvas::addTab(const ReportTab& tab)
{
    tabs_.append(tab);
}

const ReportTab* ReportCanvas::nextTab() const
{
    const int next = currentTab_ + 1;
    return next < tabs_.size() ? &tabs_[next] : nullptr;
}

double ReportCanvas::textWidth(const QString& text) const
{
    return measurer_->width(font_, text);
}

// Blank text moves the position but records nothing.
void ReportCanvas::printPlain(const QString& text)
{
    if (text.isEmpty())
        return;
    const double width = textWidth(text);
    if (!text.trimmed().isEmpty())
        record(ReportTextOp{pos_, font_, QuySymbolFontText(font_.name, text)});
    pos_.rx() += width;
}

// Each tab character moves to the next tab stop; once the stops are used up, the text simply
// follows on.
void ReportCanvas::print(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('\t'));
    printPlain(parts.first());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (const ReportTab* tab = nextTab()) {
            ++currentTab_;
            printInTab(*tab, parts[i]);
        } else {
            printPlain(parts[i]);
        }
    }
}

void ReportCanvas::printTab(const QString& text)
{
    const ReportTab* tab = nextTab();
    if (!tab) {
        printPlain(text);
        return;
    }
    ++currentTab_;
    // The copy stays valid even if recording opens a page whose event changes the tab list.
    const ReportTab cell = *tab;
    printInTab(cell,
               cell.width > 0 ? QuyRPFitText(this, text, cell.width - 2 * cell.margin) : text);
}

// With position 100, width 30, margin 1 and a text 10 wide, the text starts at 101 for left, 110
// for centre and 119 for right. A right tab without width ends the text at its position, so it
// starts at 90. The cell is drawn first, so its shade lies behind the text.
void ReportCanvas::printInTab(const ReportTab& tab, const QString& text)
{
    drawTabCell(tab);
    const double width = textWidth(text);
    double left = tab.position;
    switch (tab.align) {
    case TabAlign::Left:
        left += tab.margin;
        break;
    case TabAlign::Center:
        left += (tab.width - width) / 2;
        break;
    case TabAlign::Right:
        left += tab.width > 0 ? tab.width - tab.margin - width : -width;
        break;
    }
    pos_.setX(left);
    printPlain(text);
    if (tab.width > 0)
        pos_.setX(tab.position + tab.width);
}

void ReportCanvas::drawTabCell(const ReportTab& tab)
{
    if (tab.width <= 0 || (tab.shade <= 0 && tab.boxLines == 0))
        return;
    const double top = y() - lineAscent_;
    const QRectF cell(tab.position, top, tab.width, lineHeight());
    if (tab.shade > 0)
        record(ReportRectOp{cell, ReportPen{0, ReportPenStyle::Clear, 0, ReportPenMode::Copy},
                            ReportBrush{greyColor(tab.shade), ReportBrushStyle::Solid}});
    const std::pair<int, QLineF> sides[] = {
        {BoxLeft, QLineF(cell.topLeft(), cell.bottomLeft())},
        {BoxRight, QLineF(cell.topRight(), cell.bottomRight())},
        {BoxTop, QLineF(cell.topLeft(), cell.topRight())},
        {BoxBottom, QLineF(cell.bottomLeft(), cell.bottomRight())}};
    for (const auto& [side, line] : sides)
        if (tab.boxLines & side)
            record(ReportLineOp{line.p1(), line.p2(), pen_});
}

void ReportCanvas::printXY(double x, double y, const QString& text)
{
    gotoXY(x, y);
    printPlain(text);
}

QStringList ReportCanvas::memoLines(const QString& text, double width) const
{
    QStringList lines;
    // The two-character break comes first in the pattern, so it counts as one line break.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& paragraph : text.split(lineBreak)) {
        QString rest = paragraph;
        // The body runs at least once, so an empty paragraph still yields an empty line.
        do {
            const QString fitting = QuyRPFitText(this, rest, width);
            if (fitting.size() == rest.size()) {
                lines.append(rest);
                break;
            }
            // Break after the last blank that fits; blanks are kept, so padding makes lines too.
            const qsizetype blank = fitting.lastIndexOf(QLatin1Char(' '));
            if (blank > 0) {
                QString line = rest.left(blank);
                while (line.endsWith(QLatin1Char(' ')))
                    line.chop(1);
                lines.append(line);
                rest = rest.mid(blank + 1);
            } else {
                // At least one character is taken even if none fits; otherwise the loop would
                // never end.
                const qsizetype take = std::max<qsizetype>(1, fitting.size());
                lines.append(rest.left(take));
                rest = rest.mid(take);
            }
        } while (!rest.isEmpty());
    }
    return lines;
}

void ReportCanvas::printMemo(const QString& text, double left, double right)
{
    for (const QString& line : memoLines(text, right - left)) {
        // Needed for each line, since newLine() goes back to the left edge of the section.
        pos_.setX(left);
        printPlain(line);
        newLine();
    }
}

void ReportCanvas::lineTo(double x, double y)
{
    const QPointF to(x, y);
    // Lines start from penPos_, which is separate from the text position, and leave it at their
    // end.
    record(ReportLineOp{penPos_, to, pen_});
    penPos_ = to;
}

void ReportCanvas::rectangle(double x1, double y1, double x2, double y2)
{
    record(ReportRectOp{QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), pen_, brush_});
}

void ReportCanvas::polygon(const QPolygonF& points)
{
    record(ReportPolygonOp{points, pen_, brush_});
}

// Records the file's original bytes, so the file is no longer needed afterwards. A file that
// cannot be read or decoded records nothing and returns false.
bool ReportCanvas::stretchDraw(const QRectF& rect, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (QImage::fromData(data).isNull())
        return false;
    record(ReportImageOp{rect.normalized(), data});
    return true;
}

void ReportCanvas::start()
{
    document_.pages.clear();
    pageNumber_ = 0;
    aborted_ = false;
    running_ = true;
    // Runs before the first page is appended, so paper and margins set in this event apply to it.
    call(onBeforePrint);
    beginPage();
}

void ReportCanvas::finish()
{
    if (!document_.pages.isEmpty()) {
        FlagGuard guard(inPageEvent_);
        call(onPrintFooter);
    }
    running_ = false;
    call(onAfterPrint);
}

void ReportCanvas::execute()
{
    start();
    try {
        call(onPrint);
    } catch (...) {
        // A failed print event clears the running flag and passes the exception on; the last
        // footer and onAfterPrint are left out.
        running_ = false;
        throw;
    }
    finish();
}
