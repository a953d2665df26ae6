/*
 * Builds the common parts of printed pages out of calls on a ReportCanvas that the caller owns.
 * Page set-up fixes units and margins and then lays one tab over the width between them; the
 * column, memo and fitting routines measure against the same edges, which leftEdge and rightEdge
 * derive from margins and waste. Routines that change font, tabs or position for a while push them
 * first and pop them afterwards, so these calls must stay paired. QuyRPRenderPDF stands apart: it
 * needs no canvas and turns a stored report file into a PDF file.
 */
#include "framework/report/report_routines.h"

#include "base/errors.h"
#include "base/file_messages.h"
#include "base/file_utils.h"
#include "framework/report/page_painter.h"
#include "framework/report/report_file.h"

#include <QSaveFile>
#include <cmath>

namespace {

double leftEdge(const ReportCanvas* canvas)
{
    // The waste is the strip the printer cannot reach, so it wins over a smaller margin: margin 3
    // and waste 4 put the edge at 4.
    return std::max(canvas->margins().left(), canvas->waste().left());
}

double rightEdge(const ReportCanvas* canvas)
{
    return canvas->pageWidth() - std::max(canvas->margins().right(), canvas->waste().right());
}

void singleTabOverPrintWidth(ReportCanvas* canvas)
{
    // The tab is computed from the margins and page width of this moment, so it must be laid again
    // after either changes. A page 210 wide with side margins of 20 and less waste gets a tab at
    // 20 with width 170.
    canvas->clearTabs();
    canvas->addTab(ReportTab{leftEdge(canvas), TabAlign::Left, QuyRPPrintWidth(canvas), 0, 0, 0});
}

void printGlyph(ReportCanvas* canvas, const QString& fontName, QChar code, const QString& after)
{
    // The caller's font comes back with popFont, so a glyph in the middle of a line does not alter
    // the text after it.
    canvas->pushFont();
    canvas->setFontName(fontName);
    canvas->setFontSize(12);
    canvas->print(QString(code) + after);
    canvas->popFont();
}

// Pops the position also when drawing raises.
class PosGuard
{
public:
    // The guard must be a named local: the position is popped when its block ends, and an unnamed
    // temporary would pop it at once. The canvas is borrowed and has to outlive the guard.
    explicit PosGuard(ReportCanvas* canvas) : canvas_(canvas) { canvas_->pushPos(); }
    ~PosGuard() { canvas_->popPos(); }

private:
    ReportCanvas* canvas_;
};

const QString wingdings = QStringLiteral("Wingdings");
const QString symbol = QStringLiteral("Symbol");

} // namespace

void QuyRPSetupPage(ReportCanvas* canvas)
{
    canvas->setUnits(ReportUnits::Millimetres);
    // These figures are millimetres, so the unit is set first; the tab follows because its place
    // and width come from these margins.
    canvas->setMargins(QMarginsF(20, 10, 20, 10));
    singleTabOverPrintWidth(canvas);
    canvas->setLineHeightMethod(LineHeightMethod::Font);
}

void QuyRPPortrait(ReportCanvas* canvas)
{
    canvas->setOrientation(PageOrientation::Portrait);
    QuyRPSetupPage(canvas);
}

void QuyRPLandscape(ReportCanvas* canvas)
{
    // The orientation goes first because the tab below is measured from the page width.
    canvas->setOrientation(PageOrientation::Landscape);
    canvas->setUnits(ReportUnits::Millimetres);
    const QMarginsF& waste = canvas->waste();
    // A left waste of 4 gives a margin of 6, a waste of 2 gives the minimum of 5.
    canvas->setMargins(QMarginsF(std::max(waste.left() + 2, 5.0), std::max(waste.top() + 2, 20.0),
                                 std::max(waste.right() + 2, 5.0),
                                 std::max(waste.bottom() + 2, 10.0)));
    singleTabOverPrintWidth(canvas);
}

double QuyRPPrintWidth(const ReportCanvas* canvas)
{
    return rightEdge(canvas) - leftEdge(canvas);
}

double QuyRPPrintableRight(const ReportCanvas* canvas)
{
    // The result is negative once the position has passed the right edge.
    return rightEdge(canvas) - canvas->x();
}

QString QuyRPFitText(const ReportCanvas* canvas, const QString& text, double width)
{
    if (!canvas || text.isEmpty() || canvas->textWidth(text) <= width)
        return text;
    QString fitting;
    for (const QChar c : text) {
        // The whole beginning is measured each time instead of adding up single characters. When
        // even the first character is too wide, the result is empty.
        if (canvas->textWidth(fitting + c) > width)
            break;
        fitting += c;
    }
    return fitting;
}

void QuyRPPrintThreeColumns(ReportCanvas* canvas, const QString& text, bool boxed, int shade)
{
    if (!canvas)
        return;
    // The column tabs replace the caller's only for this line; popTabs brings the old ones back.
    canvas->pushTabs();
    canvas->pushFont();
    canvas->clearTabs();
    // With a printable width of 170 from 20 on, the columns start at 20, 76.67 and 133.33.
    const double third = QuyRPPrintWidth(canvas) / 3;
    const double left = leftEdge(canvas);
    const double margin = boxed ? 5 : 0;
    const TabAlign aligns[] = {TabAlign::Left, TabAlign::Center, TabAlign::Right};
    // The middle column has no side lines, so the three boxes together look like one frame around
    // the line.
    const int boxes[] = {BoxLeft | BoxTop | BoxBottom, BoxTop | BoxBottom,
                         BoxRight | BoxTop | BoxBottom};
    for (int i = 0; i < 3; ++i)
        canvas->addTab(
            ReportTab{left + i * third, aligns[i], third, margin, boxed ? boxes[i] : 0, shade});
    canvas->setFontSize(16);
    canvas->adjustLine();
    const QStringList parts = text.trimmed().split(QLatin1Char('\t'));
    // value() gives an empty text for a missing part, so three columns are filled whatever the
    // text holds; parts after the third are dropped.
    for (int i = 0; i < 3; ++i)
        canvas->printTab(parts.value(i));
    canvas->newLine();
    canvas->popFont();
    canvas->popTabs();
}

void QuyRPPrintMemoInTab(ReportCanvas* canvas, const QString& text, int tabNumber, int lineCount)
{
    const QList<ReportTab>& tabs = canvas->tabs();
    double start = leftEdge(canvas);
    double end = rightEdge(canvas);
    // A tab number outside the list, or a tab without width, leaves the memo the full line between
    // the edges.
    if (tabNumber >= 1 && tabNumber <= tabs.size() && tabs[tabNumber - 1].width > 0) {
        const ReportTab& tab = tabs[tabNumber - 1];
        start = tab.position + tab.margin;
        end = tab.position + tab.width - tab.margin;
    }
    QString memo = text;
    memo.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (lineCount > 0) {
        // For 3 lines in a column 50 wide and an "m" of 3 the text must reach 103: two full lines
        // and the start of a third. The loop relies on a blank being wider than zero.
        const double least =
            canvas->textWidth(QStringLiteral("m")) + (lineCount - 1) * (end - start);
        while (canvas->textWidth(memo) < least)
            memo += QLatin1Char(' ');
    }
    canvas->printMemo(memo, start, end);
}

void QuyRPBulletGlyph1(ReportCanvas* canvas)
{
    // The blank is printed in the symbol font too; the Wingdings codes have no entry for it, so it
    // stays a blank.
    printGlyph(canvas, wingdings, QChar(0x71), QStringLiteral(" "));
}

void QuyRPBulletGlyph2(ReportCanvas* canvas)
{
    printGlyph(canvas, symbol, QChar(0xC6), {});
}

void QuyRPBulletGlyph3(ReportCanvas* canvas)
{
    printGlyph(canvas, symbol, QChar(0xB8), {});
}

void QuyRPBulletGlyph4(ReportCanvas* canvas)
{
    printGlyph(canvas, wingdings, QChar(0xFD), {});
}

void QuyRPBulletGlyph5(ReportCanvas* canvas)
{
    printGlyph(canvas, wingdings, QChar(0xA8), {});
}

void QuyRPBulletGlyph6(ReportCanvas* canvas)
{
    // The bullet is already a Unicode character, so it needs no symbol font and takes the current
    // font and size.
    canvas->print(QStringLiteral("\u2022"));
}

void QuyRPBulletGlyph7(ReportCanvas* canvas)
{
    canvas->print(QStringLiteral(" \u2022 "));
}

bool QuyRPBulletGlyph(ReportCanvas* canvas, int number)
{
    // The place in this array is the glyph number minus 1, so the order is fixed, and a new glyph
    // also needs the limit below raised.
    static void (*const glyphs[])(ReportCanvas*) = {
        QuyRPBulletGlyph1, QuyRPBulletGlyph2, QuyRPBulletGlyph3, QuyRPBulletGlyph4,
        QuyRPBulletGlyph5, QuyRPBulletGlyph6, QuyRPBulletGlyph7};
    if (number < 1 || number > 7)
        return false;
    glyphs[number - 1](canvas);
    return true;
}

TabAlign QuyRPTabJustify(const QString& text)
{
    // Only a capital letter at the very start counts; an empty text or "r" gives left.
    if (text.startsWith(QLatin1Char('R')))
        return TabAlign::Right;
    if (text.startsWith(QLatin1Char('Z')))
        return TabAlign::Center;
    return TabAlign::Left;
}

int QuyRPFrameSides(const QString& text)
{
    int sides = 0;
    const std::pair<QChar, int> letters[] = {{QLatin1Char('L'), BoxLeft},
                                             {QLatin1Char('R'), BoxRight},
                                             {QLatin1Char('O'), BoxTop},
                                             {QLatin1Char('U'), BoxBottom}};
    // "LO" gives 1 + 4 = 5. A repeated letter changes nothing, since the sides are combined bit by
    // bit.
    for (const auto& [letter, side] : letters)
        if (text.contains(letter))
            sides |= side;
    return sides;
}

// Mind the order of the last two parameters: y comes before x, while printXY takes x first.
void QuyRPPrintTextAt(ReportCanvas* canvas, const QString& text, int alignment, double angle,
                      double y, double x)
{
    // The fraction is cut off, so 0.9 degrees counts as level and is aligned by the text's width.
    const int degrees = int(std::trunc(angle));
    // A level text 40 wide, centred on 100, starts at 80; a rotated one with a line height of 5
    // starts at 97.5. Alignments other than 0 and 2 leave x as it is.
    const double shift = degrees == 0 ? canvas->textWidth(text) : canvas->lineHeight();
    if (alignment == 0)
        x -= shift / 2;
    else if (alignment == 2)
        x -= shift;
    canvas->setFontRotation(degrees);
    canvas->printXY(x, y, text);
    canvas->setFontRotation(0);
}

void QuyRPSavePen(const ReportCanvas* canvas, ReportPen& pen)
{
    pen = canvas->pen();
}

void QuyRPRestorePen(ReportCanvas* canvas, const ReportPen& pen)
{
    canvas->setPen(pen);
}

void QuyRPQuarterFrames(ReportCanvas* canvas)
{
    PosGuard guard(canvas);
    // The clear style keeps the rectangles from being filled, so they do not cover what is on the
    // page. The guard restores only the position; this brush stays set.
    canvas->setBrush(ReportBrush{canvas->brush().color, ReportBrushStyle::Clear});
    const QMarginsF& waste = canvas->waste();
    const double right = canvas->pageWidth() - waste.right();
    const double bottom = canvas->pageHeight() - waste.bottom();
    // The halves are counted from the sheet's edge: with a right limit of 206 the dividing line is
    // at 103. Neighbouring quarters share it.
    const double h = right / 2;
    const double v = bottom / 2;
    canvas->rectangle(waste.left(), waste.top(), h, v);
    canvas->rectangle(h, waste.top(), right, v);
    canvas->rectangle(waste.left(), v, h, bottom);
    canvas->rectangle(h, v, right, bottom);
}

void QuyRPSectionFrame(ReportCanvas* canvas, int color)
{
    PosGuard guard(canvas);
    canvas->setBrush(ReportBrush{color, ReportBrushStyle::CrossHatch});
    canvas->rectangle(canvas->sectionLeft(), canvas->sectionTop(), canvas->sectionRight(),
                      canvas->sectionBottom());
}

bool QuyRPRenderPDF(const QString& reportFile, const QString& pdfFile)
{
    if (!QuyFileExistsMsg(reportFile, true))
        return false;
    // The PDF is complete in memory before the target is opened, so a report that cannot be read
    // leaves an existing PDF file untouched.
    const QByteArray pdf = QuyReportPdf(QuyLoadReportFile(reportFile));
    QSaveFile file(pdfFile);
    // QSaveFile writes beside the target and replaces it only in commit(), which must therefore
    // come last. After a failed or short write the old file remains.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw QuyException(
            QStringLiteral("Die Datei\r%1\rkann nicht geschrieben werden.").arg(pdfFile));
    return true;
}
