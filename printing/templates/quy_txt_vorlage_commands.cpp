// The dot commands of the template engine, tried in a fixed order; the first handler that
// accepts a line ends the search.
#include "base/color_names.h"
#include "base/text/string_numbers.h"
#include "framework/report/report_routines.h"
#include "printing/templates/quy_txt_vorlage.h"
#include "printing/templates/template_files.h"

#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace {

// Pen widths in commands count in printer dots of 1/600 inch.
constexpr double kPenDot = 25.4 / 600;
// Passed as the default colour for RECTANGLE and LINE, whose fifth item may be missing.
constexpr int kSilver = 12632256;

// An index past the end of the list is allowed, because value() gives an empty string there
// instead of asserting. The fallback stands in whenever the parser finds no integer, so callers
// can read optional items without checking the list's size.
int itemNumber(const QStringList& items, int index, int fallback)
{
    return QuyTemplateInteger(items.value(index)).value_or(fallback);
}

} // namespace

// Runs one command line and returns the text that is left of it. Conditions are tried before the
// table, because the .IF and .ENDIF lines must be counted even inside a suppressed block. Nothing
// here tests suppressed(), so a handler that has to hold still inside a false condition must test
// it itself.
QString TQuyTXTVorlage::ExecuteCommand(const QString& segment)
{
    const TemplateCommand command(segment, punktbefehl_);
    if (conditionLine(command))
        return {};
    // Returning false means either that the keyword is not the handler's own or that its values
    // are unusable. Both cases send the line on to the next entry, so a handler should change
    // nothing before it is sure of its values. A new command works only once it is entered here.
    static const Handler handlers[] = {&TQuyTXTVorlage::cmdPosY,
                                       &TQuyTXTVorlage::cmdPosYMittig,
                                       &TQuyTXTVorlage::cmdPosX,
                                       &TQuyTXTVorlage::cmdPosXY,
                                       &TQuyTXTVorlage::cmdPosXYB,
                                       &TQuyTXTVorlage::cmdPosXB,
                                       &TQuyTXTVorlage::cmdMargin,
                                       &TQuyTXTVorlage::cmdRand,
                                       &TQuyTXTVorlage::cmdBullet,
                                       &TQuyTXTVorlage::cmdEndBullet,
                                       &TQuyTXTVorlage::cmdStrichTextStrich,
                                       &TQuyTXTVorlage::cmdGrid,
                                       &TQuyTXTVorlage::cmdWw,
                                       &TQuyTXTVorlage::cmdGrafik,
                                       &TQuyTXTVorlage::cmdCp,
                                       &TQuyTXTVorlage::cmdLinesLeft,
                                       &TQuyTXTVorlage::cmdHrValue,
                                       &TQuyTXTVorlage::cmdHrBare,
                                       &TQuyTXTVorlage::cmdStrich,
                                       &TQuyTXTVorlage::cmdDStrich,
                                       &TQuyTXTVorlage::cmdStrips,
                                       &TQuyTXTVorlage::cmdHeFe,
                                       &TQuyTXTVorlage::cmdPaWenn,
                                       &TQuyTXTVorlage::cmdPa,
                                       &TQuyTXTVorlage::cmdKreuzWenn,
                                       &TQuyTXTVorlage::cmdPageParity,
                                       &TQuyTXTVorlage::cmdTabCut,
                                       &TQuyTXTVorlage::cmdFinishTabBox,
                                       &TQuyTXTVorlage::cmdTab,
                                       &TQuyTXTVorlage::cmdBmp,
                                       &TQuyTXTVorlage::cmdLoop,
                                       &TQuyTXTVorlage::cmdReplicate,
                                       &TQuyTXTVorlage::cmdMinHoehe,
                                       &TQuyTXTVorlage::cmdListHeader,
                                       &TQuyTXTVorlage::cmdTextFrame,
                                       &TQuyTXTVorlage::cmdFont,
                                       &TQuyTXTVorlage::cmdPushPop,
                                       &TQuyTXTVorlage::cmdRectangleLine,
                                       &TQuyTXTVorlage::cmdFrames,
                                       &TQuyTXTVorlage::cmdPlace,
                                       &TQuyTXTVorlage::cmdNames,
                                       &TQuyTXTVorlage::cmdPdfAnhang,
                                       &TQuyTXTVorlage::cmdComment,
                                       &TQuyTXTVorlage::cmdBand};
    for (const Handler handler : handlers)
        if ((this->*handler)(command))
            return {};
    // A line that no handler accepted goes back to the caller as text in designer mode and
    // vanishes otherwise. This is why commands without any effect still need a handler that
    // returns true.
    return designerModus_ ? command.line() : QString();
}

// Keeps conditions_ as a stack with one entry for each open .IF and sets the suppressed state anew
// on every push and pop. It returns true only for a line it has dealt with; an unreadable
// condition, or an .EXIT_IF whose condition does not hold, goes on to the handler table.
bool TQuyTXTVorlage::conditionLine(const TemplateCommand& command)
{
    const QString& line = command.line();
    if (line.startsWith(QLatin1String(".IF("))) {
        const std::optional<TBedingung> condition = TBedingung::parse(line);
        if (!condition)
            return false;
        bool visible = condition->value();
        // An inner block can be visible only if the block around it is. With a false outer and a
        // true inner condition the inner entry is stored as Suppressed, so the top entry alone
        // always tells the state of the whole nesting.
        if (!conditions_.isEmpty())
            visible = visible && conditions_.last().state == TPunktIfKommandoObject::Visible;
        conditions_.append(
            {visible ? TPunktIfKommandoObject::Visible : TPunktIfKommandoObject::Suppressed, line});
        setSuppressed(!visible);
        return true;
    }
    if (line.startsWith(QLatin1String(".ENDIF"))) {
        if (!conditions_.isEmpty())
            conditions_.removeLast();
        // The entry now on top already includes the conditions around it, so no walk through the
        // stack is needed. An empty stack means visible, which also covers an .ENDIF without an
        // open .IF.
        const bool visible =
            conditions_.isEmpty() || conditions_.last().state == TPunktIfKommandoObject::Visible;
        setSuppressed(!visible);
        if (visible && canvas().x() > canvas().margins().right() && !blankPrinted()) {
            canvas().print(QStringLiteral(" "));
            setBlankPrinted(true);
        }
        return true;
    }
    if (line.startsWith(QLatin1String(".EXIT_IF("))) {
        const std::optional<TBedingung> condition = TBedingung::parse(line);
        if (!condition || !condition->value())
            return false;
        setExitFlag(true);
        return true;
    }
    return false;
}

// Positions and margins -----------------------------------------------------------------------

bool TQuyTXTVorlage::cmdPosY(const TemplateCommand& c)
{
    const std::optional<int> y = c.number("POSY");
    if (y)
        canvas().setY(*y);
    return y.has_value();
}

bool TQuyTXTVorlage::cmdPosYMittig(const TemplateCommand& c)
{
    if (!c.bare("POSYMITTIG"))
        return false;
    if (suppressed())
        return true;
    const QMarginsF& waste = canvas().waste();
    const double middle = (canvas().pageHeight() - waste.top() - waste.bottom()) / 2;
    // From below the middle there is no way down to it on this page, so the next page takes the
    // line.
    if (canvas().y() > middle)
        canvas().newPage();
    // The middle is half the height between the unprintable edges. On a page of 297 mm with 5 mm
    // of waste at top and bottom it is 143.5, and the cursor goes to 138.5.
    canvas().setY(middle - waste.top());
    return true;
}

bool TQuyTXTVorlage::cmdPosX(const TemplateCommand& c)
{
    const std::optional<int> x = c.number("POSX");
    if (x)
        canvas().setX(*x);
    return x.has_value();
}

bool TQuyTXTVorlage::cmdPosXY(const TemplateCommand& c)
{
    const std::optional<QStringList> items = c.items("POSXY");
    if (!items || items->size() < 2)
        return false;
    const std::optional<int> x = QuyTemplateInteger(items->at(0));
    const std::optional<int> y = QuyTemplateInteger(items->at(1));
    // Both numbers are checked before the cursor moves, so a line with one bad item moves nothing.
    // Items after the second are ignored.
    if (!x || !y)
        return false;
    canvas().gotoXY(*x, *y);
    return true;
}

bool TQuyTXTVorlage::cmdPosXYB(const TemplateCommand& c)
{
    const std::optional<QStringList> items = c.items("POSXYB");
    if (!items || items->size() < 3)
        return false;
    const auto x = QuyTemplateInteger(items->at(0));
    const auto y = QuyTemplateInteger(items->at(1));
    const auto w = QuyTemplateInteger(items->at(2));
    if (!x || !y || !w)
        return false;
    canvas().setLeftMargin(*x);
    // The right margin is a distance from the right page edge, not an x position. On a page 210 mm
    // wide, x 20 and width 80 give a right margin of 110, so the text runs from 20 to 100.
    canvas().setRightMargin(canvas().pageWidth() - *x - *w);
    canvas().gotoXY(*x, *y);
    return true;
}

bool TQuyTXTVorlage::cmdPosXB(const TemplateCommand& c)
{
    const std::optional<QStringList> items = c.items("POSXB");
    if (!items || items->size() < 2)
        return false;
    const auto x = QuyTemplateInteger(items->at(0));
    const auto w = QuyTemplateInteger(items->at(1));
    if (!x || !w)
        return false;
    canvas().setLeftMargin(*x);
    canvas().setRightMargin(canvas().pageWidth() - *x - *w);
    canvas().setX(*x);
    return true;
}

// Looks the keyword up in a table of setters and changes a single margin on the canvas. Neither
// randMargins_ nor randLeft_ is written, so ENDBULLET and the quarter frames of RAHMEN go on using
// the values stored there.
bool TQuyTXTVorlage::cmdMargin(const TemplateCommand& c)
{
    using Setter = void (ReportCanvas::*)(double);
    static const std::pair<const char*, Setter> margins[] = {
        {"RL", &ReportCanvas::setLeftMargin},
        {"RR", &ReportCanvas::setRightMargin},
        {"RO", &ReportCanvas::setTopMargin},
        {"RU", &ReportCanvas::setBottomMargin}};
    for (const auto& [keyword, set] : margins)
        if (const std::optional<int> value = c.number(keyword)) {
            (canvas().*set)(*value);
            return true;
        }
    return false;
}

bool TQuyTXTVorlage::cmdRand(const TemplateCommand& c)
{
    const std::optional<QStringList> items = c.items("RAND");
    if (!items || items->size() < 4)
        return false;
    // All four items are read into a buffer first, so one unreadable item leaves every margin as
    // it was.
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = QuyTemplateInteger(items->at(i));
        if (!value)
            return false;
        values[i] = *value;
    }
    // The command lists left, right, top, bottom, while QMarginsF takes left, top, right, bottom;
    // hence the index order 0, 2, 1, 3. The items 20, 10, 15, 25 become left 20, right 10, top 15
    // and bottom 25.
    randMargins_ = QMarginsF(values[0], values[2], values[1], values[3]);
    randLeft_ = values[0];
    canvas().setMargins(randMargins_);
    // In quarter mode the text runs in the section of the current record, so that section is set
    // again after the page margins have changed.
    if (quarterMode_)
        setQuarterSection(records_.number);
    canvas().adjustLine();
    return true;
}

bool TQuyTXTVorlage::lineIsEmpty() const
{
    // While a bullet is open its line counts as filled, even if the cursor stands at the left
    // edge. The small tolerance absorbs rounding in the floating-point position.
    return !bulletMargin_ && canvas().x() <= canvas().sectionLeft() + 1e-6;
}

void TQuyTXTVorlage::newLineIfNotEmpty()
{
    if (!lineIsEmpty())
        newLine();
}

// Starts a fresh line if needed, puts the symbol at the left margin and then moves margin and
// cursor right by the second item, so that text wraps beside the symbol. A missing or unreadable
// indent counts as 0.
bool TQuyTXTVorlage::cmdBullet(const TemplateCommand& c)
{
    const std::optional<QStringList> items = c.items("BULLET");
    if (!items || items->isEmpty())
        return false;
    newLineIfNotEmpty();
    const double left = canvas().margins().left();
    canvas().setX(left);
    const QString symbol = items->at(0).trimmed();
    // An X with one more character asks for a drawn glyph. The size test has to come first, since
    // it protects the access to symbol[1]. If no glyph is drawn, the item is printed as text,
    // untrimmed, so blanks written around it survive.
    const bool glyph = symbol.size() == 2 && symbol.startsWith(QLatin1Char('X')) &&
                       QuyRPBulletGlyph(&canvas(), symbol[1].digitValue());
    if (!glyph)
        canvas().print(items->at(0));
    bulletMargin_ = left;
    const double indented = left + itemNumber(*items, 1, 0);
    canvas().setLeftMargin(indented);
    canvas().setX(indented);
    return true;
}

bool TQuyTXTVorlage::cmdEndBullet(const TemplateCommand& c)
{
    if (!c.bare("ENDBULLET"))
        return false;
    // The line feed must come before the reset: lineIsEmpty() looks at bulletMargin_, and with it
    // cleared a bullet without text could lose its line feed.
    newLineIfNotEmpty();
    bulletMargin_.reset();
    canvas().setLeftMargin(randLeft_);
    canvas().setX(randLeft_);
    canvas().adjustLine();
    return true;
}

// Rules ---------------------------------------------------------------------------------------

void TQuyTXTVorlage::drawRule(double y, double left, double right, double penWidth)
{
    // The caller's pen is saved and put back, so a rule's width never leaks into later drawing.
    ReportPen saved;
    QuyRPSavePen(&canvas(), saved);
    canvas().setPen(ReportPen{0, ReportPenStyle::Solid, penWidth, ReportPenMode::Copy});
    canvas().moveTo(left, y);
    canvas().lineTo(right, y);
    QuyRPRestorePen(&canvas(), saved);
}

// Goes back to the height at which the rule command began, so the result does not depend on where
// the drawing left the cursor, and then feeds two lines. Callers must therefore read startY before
// they draw.
void TQuyTXTVorlage::finishRule(double startY)
{
    canvas().setY(startY);
    newLine();
    newLine();
    canvas().adjustLine();
}

bool TQuyTXTVorlage::cmdStrichTextStrich(const TemplateCommand& c)
{
    const std::optional<QString> value = c.value("STRICHTEXTSTRICH");
    if (!value)
        return false;
    ReportCanvas& cv = canvas();
    newLineIfNotEmpty();
    cv.adjustLine();
    const double y = cv.y();
    // The text stands at y, so the rules beside it lie half a line height above that position, at
    // about the middle of the letters.
    const double lineY = y - cv.lineHeight() / 2;
    // The added blanks are measured with the text and keep a gap between it and both rules. In a
    // section from 20 to 190 with a text 30 wide, the middle is 105: the rules run from 20 to 90
    // and from 120 to 190, and the text starts at 90.
    const QString text = QLatin1Char(' ') + value->trimmed() + QLatin1Char(' ');
    const double width = cv.textWidth(text);
    const double middle = (cv.sectionLeft() + cv.sectionRight()) / 2;
    drawRule(lineY, cv.sectionLeft(), middle - width / 2, kPenDot);
    drawRule(lineY, middle + width / 2, cv.sectionRight(), kPenDot);
    cv.printXY(middle - width / 2, y, text);
    cv.setY(y);
    newLine();
    cv.adjustLine();
    return true;
}

bool TQuyTXTVorlage::cmdHrValue(const TemplateCommand& c)
{
    const std::optional<int> width = c.number("HR");
    if (!width)
        return false;
    if (suppressed())
        return true;
    const double start = canvas().y();
    // A width of 0 keeps that of the current pen; other values count in printer dots, so 3 gives
    // 0.127 mm.
    const double pen = *width == 0 ? canvas().pen().width : *width * kPenDot;
    drawRule(start + canvas().lineHeight() / 2, canvas().sectionLeft(), canvas().sectionRight(),
             pen);
    finishRule(start);
    return true;
}

bool TQuyTXTVorlage::cmdHrBare(const TemplateCommand& c)
{
    if (!c.bare("HR"))
        return false;
    if (suppressed())
        return true;
    const double start = canvas().y();
    drawRule(start + canvas().lineHeight() / 2, canvas().sectionLeft(), canvas().sectionRight(),
             5 * kPenDot);
    finishRule(start);
    return true;
}

bool TQuyTXTVorlage::cmdStrich(const TemplateCommand& c)
{
    std::optional<QStringList> items = c.items("STRICH");
    if (!items && !c.bare("STRICH"))
        return false;
    if (suppressed())
        return true;
    // The bare command draws across the whole section with 6 dots, about 0.25 mm. If items are
    // given but the third is missing, the width becomes 0, not 6.
    const QStringList values = items.value_or(QStringList{"0", "0", "6"});
    ReportCanvas& cv = canvas();
    const double start = cv.y();
    const int b = itemNumber(values, 1, 0);
    // The first item is an offset from the section's left edge, but the second is an absolute x
    // position, with 0 standing for the section's right edge. In a section that starts at 20, the
    // items 10 and 100 give a rule from 30 to 100.
    drawRule(start + cv.lineHeight() / 2, cv.sectionLeft() + itemNumber(values, 0, 0),
             b == 0 ? cv.sectionRight() : b, itemNumber(values, 2, 0) * kPenDot);
    finishRule(start);
    return true;
}

bool TQuyTXTVorlage::cmdDStrich(const TemplateCommand& c)
{
    std::optional<QStringList> items = c.items("DSTRICH");
    if (!items && !c.bare("DSTRICH"))
        return false;
    if (suppressed())
        return true;
    ReportCanvas& cv = canvas();
    const double start = cv.y();
    double left = cv.sectionLeft();
    double right = cv.sectionRight();
    // Only the bare command keeps the current pen's width; with items the third one sets it, and a
    // missing one counts as 0.
    double pen = cv.pen().width;
    if (items) {
        left += itemNumber(*items, 0, 0);
        const int b = itemNumber(*items, 1, 0);
        right = b == 0 ? right : b;
        pen = itemNumber(*items, 2, 0) * kPenDot;
    }
    // The two lines lie symmetrically around the middle of the text line: with a line height of 5
    // mm they are 2 and 3 mm below the start.
    for (const double share : {0.4, 0.6})
        drawRule(start + share * cv.lineHeight(), left, right, pen);
    finishRule(start);
    return true;
}

// Divides a page into equal strips, one step per call. A value must be true for the command to
// act, while the bare keyword always acts; a false value leaves the line unaccepted.
bool TQuyTXTVorlage::strips(const TemplateCommand& c, const char* keyword, int parts)
{
    const std::optional<QString> value = c.value(keyword);
    if (value ? !QuyStrToBool(value->trimmed()) : !c.bare(keyword))
        return false;
    if (suppressed())
        return true;
    ReportCanvas& cv = canvas();
    // The counter names the next dividing line. With four parts on a page of 297 mm, three calls
    // draw at 74.25, 148.5 and 222.75, and the fourth finds 4 % 4 == 0, starts a new page and
    // resets the counter to 1. All three strip commands share this counter.
    if (stripCounter_ % parts != 0) {
        const double y = stripCounter_ * cv.pageHeight() / parts;
        cv.setY(y);
        cv.moveTo(0, y);
        cv.lineTo(cv.pageWidth(), y);
        newLine();
        ++stripCounter_;
    } else {
        cv.newPage();
        stripCounter_ = 1;
    }
    return true;
}

bool TQuyTXTVorlage::cmdStrips(const TemplateCommand& c)
{
    return strips(c, "VIERTELN", 4) || strips(c, "DRITTELN", 3) || strips(c, "HALBIEREN", 2);
}

// Settings ------------------------------------------------------------------------------------

bool TQuyTXTVorlage::cmdGrid(const TemplateCommand& c)
{
    // Accepted without any effect, so that the line does not turn up as text in designer mode.
    return c.value("GRID").has_value() || c.bare("GRID");
}

bool TQuyTXTVorlage::cmdWw(const TemplateCommand& c)
{
    const std::optional<int> on = c.number("WW");
    if (!on)
        return false;
    wordWrapSetting_ = *on != 0;
    // Column mode needs word wrap off, so within it the setting is only remembered;
    // setColumnMode(false) applies it later.
    if (!columnMode_)
        setWordWrap(wordWrapSetting_);
    return true;
}

bool TQuyTXTVorlage::cmdGrafik(const TemplateCommand& c)
{
    const std::optional<int> on = c.number("GRAFIK");
    // Consulted by RECTANGLE, LINE, BMP and the three frame commands. Rules, tab box lines and
    // text frames are drawn whatever its state.
    if (on)
        drawing_ = *on != 0;
    return on.has_value();
}

bool TQuyTXTVorlage::cmdTabCut(const TemplateCommand& c)
{
    const std::optional<QString> value = c.value("TABCUT");
    if (value)
        setCutToColumn(QuyStrToBool(value->trimmed()));
    return value.has_value();
}

void TQuyTXTVorlage::setColumnMode(bool on)
{
    columnMode_ = on;
    setWordWrap(on ? false : wordWrapSetting_);
}

// Rebuilds the tab stops from a column count followed by one group of items per column, separated
// by semicolons. The items are width, alignment, frame sides, shade and inner margin. The old tabs
// are gone even if the new count is unusable.
bool TQuyTXTVorlage::cmdTab(const TemplateCommand& c)
{
    const std::optional<QString> raw = c.rawValue("TAB");
    if (!raw)
        return false;
    if (suppressed())
        return true;
    ReportCanvas& cv = canvas();
    cv.clearTabs();
    const QStringList columnTexts = raw->split(QLatin1Char(';'));
    const int count = QuyTemplateInteger(columnTexts.value(0)).value_or(0);
    // A count of zero, or one that cannot be read, ends column mode and brings word wrap back to
    // the WW setting. The line itself then counts as unaccepted.
    if (count <= 0) {
        setColumnMode(false);
        return false;
    }
    const double sectionWidth = cv.sectionRight() - cv.sectionLeft();
    QList<QStringList> columns;
    double given = 0;
    int withoutWidth = 0;
    for (int i = 1; i <= count; ++i) {
        columns.append(QuyTemplateListItems(columnTexts.value(i)));
        if (const auto width = QuyTemplateInteger(columns.last().value(0)))
            given += *width;
        else
            ++withoutWidth;
    }
    // Columns without a width share what the others leave. In a section 170 wide, four columns
    // with widths 50, 30 and two open ones get 45 for each open one.
    double share = withoutWidth > 0 ? (sectionWidth - given) / withoutWidth : 0;
    // A negative share means that the given widths alone exceed the section. All columns then
    // become equally wide and the given widths are dropped. If every column has a width, share
    // stays 0 and the widths are taken as they are, even if their sum is too large.
    const bool equal = share < 0;
    double position = quarterMode_ ? cv.sectionLeft() : cv.margins().left();
    for (int i = 0; i < count; ++i) {
        const QStringList& items = columns[i];
        ReportTab tab;
        tab.position = position;
        const std::optional<int> width = QuyTemplateInteger(items.value(0));
        tab.width = equal ? sectionWidth / count : width ? *width : share;
        // A column without items is aligned by its place: the first left, the last right, those
        // between centred. A single column is the first and therefore stands left.
        if (items.isEmpty())
            tab.align = i == 0           ? TabAlign::Left
                        : i == count - 1 ? TabAlign::Right
                                         : TabAlign::Center;
        else
            tab.align = QuyRPTabJustify(items.value(1).trimmed());
        tab.boxLines = QuyRPFrameSides(items.value(2));
        tab.shade = ohneSchatten_ ? 0 : QuyTemplateInteger(items.value(3)).value_or(0);
        tab.margin = QuyTemplateInteger(items.value(4)).value_or(0);
        cv.addTab(tab);
        position += tab.width;
    }
    lastTabLine_ = c.line();
    setColumnMode(true);
    return true;
}

bool TQuyTXTVorlage::cmdFinishTabBox(const TemplateCommand& c)
{
    if (!c.bare("FINISHTABBOX"))
        return false;
    if (suppressed())
        return true;
    ReportCanvas& cv = canvas();
    const double top = cv.lineTop();
    // Draws along the top of the current line, which is the lower edge of the row before it, so
    // the command belongs after the last row of a table. Every column gets its line, whatever
    // frame sides it has.
    for (const ReportTab& tab : cv.tabs()) {
        cv.moveTo(tab.position, top);
        cv.lineTo(tab.position + tab.width, top);
    }
    return true;
}

// Page breaks ---------------------------------------------------------------------------------

bool TQuyTXTVorlage::cmdCp(const TemplateCommand& c)
{
    const std::optional<int> mm = c.number("CP");
    if (!mm)
        return false;
    // Breaks only if less than the wanted height is left: with the section bottom at 280 and the
    // cursor at 262, CP 20 finds 18 and starts a new page. Exactly 20 left stays on the page.
    if (!suppressed() && canvas().sectionBottom() - canvas().y() < *mm)
        canvas().newPage();
    return true;
}

bool TQuyTXTVorlage::cmdLinesLeft(const TemplateCommand& c)
{
    const std::optional<int> lines = c.number("LINESLEFT");
    if (!lines)
        return false;
    if (!suppressed() && canvas().linesLeft() < *lines)
        canvas().newPage();
    return true;
}

bool TQuyTXTVorlage::cmdPaWenn(const TemplateCommand& c)
{
    const std::optional<QString> value = c.value("PAWENN");
    // A false value leaves the line unaccepted, whereas a true one inside a suppressed block is
    // accepted without a break.
    if (!value || !QuyStrToBool(value->trimmed()))
        return false;
    if (!suppressed())
        canvas().newPage();
    return true;
}

bool TQuyTXTVorlage::cmdPa(const TemplateCommand& c)
{
    if (!c.bare("PA"))
        return false;
    if (!suppressed())
        canvas().newPage();
    return true;
}

bool TQuyTXTVorlage::cmdPageParity(const TemplateCommand& c)
{
    const bool odd = c.bare("NEUESEITEBEIUNGERADERSEITENZAHL");
    if (!odd && !c.bare("NEUESEITEBEIGERADERSEITENZAHL"))
        return false;
    // Breaks when the current page number has the parity named in the command, so page 3 is left
    // by the odd form and page 4 by the even one. A page of the other parity stays.
    if (!suppressed() && (canvas().pageNumber() % 2 == 1) == odd)
        canvas().newPage();
    return true;
}

bool TQuyTXTVorlage::cmdKreuzWenn(const TemplateCommand& c)
{
    const std::optional<QString> value = c.value("KREUZWENN");
    if (!value || suppressed())
        return false;
    const std::optional<TBedingung> condition = TBedingung::parse(*value);
    // The cross is printed only for a condition that can be read and holds; in the other cases the
    // line counts as unaccepted.
    if (!condition || !condition->value())
        return false;
    canvas().print(QStringLiteral("X"));
    return true;
}

// Texts ---------------------------------------------------------------------------------------

bool TQuyTXTVorlage::cmdHeFe(const TemplateCommand& c)
{
    if (const std::optional<QString> text = c.value("HE")) {
        // Stored only; nothing is printed at this point, and a later HE replaces the text.
        headerText_ = *text;
        return true;
    }
    if (const std::optional<QString> text = c.value("FE")) {
        footerText_ = *text;
        return true;
    }
    return false;
}

bool TQuyTXTVorlage::cmdNames(const TemplateCommand& c)
{
    const bool vorlage = c.bare("VORLAGE");
    if (!vorlage && !c.bare("PROJEKT"))
        return false;
    printText(vorlage ? Vorlage() : projectName_);
    return true;
}

bool TQuyTXTVorlage::cmdPdfAnhang(const TemplateCommand& c)
{
    const std::optional<QString> name = c.value("PDFANHANG");
    if (name)
        PDFAnhangListe.append(*name);
    return name.has_value();
}

bool TQuyTXTVorlage::cmdComment(const TemplateCommand& c)
{
    return c.line().startsWith(QString(2, punktbefehl_));
}

// An empty name keeps the current typeface, but size and colour do not work that way: a missing
// size sets 10 and a missing colour passes 0 as the default. The line is adjusted last, when the
// new font is complete.
bool TQuyTXTVorlage::cmdFont(const TemplateCommand& c)
{
    const std::optional<QStringList> items = c.items("FONT");
    if (!items)
        return false;
    ReportCanvas& cv = canvas();
    if (!items->value(0).trimmed().isEmpty())
        cv.setFontName(items->value(0).trimmed());
    cv.setFontSize(itemNumber(*items, 1, 10));
    const int color = QuyColorNameToColor(items->value(2).trimmed(), 0);
    if (color != cv.font().color)
        cv.setFontColor(color);
    cv.adjustLine();
    return true;
}

bool TQuyTXTVorlage::cmdPushPop(const TemplateCommand& c)
{
    ReportCanvas& cv = canvas();
    if (c.bare("PUSHFONT")) {
        cv.pushFont();
        ++fontPushes_;
    } else if (c.bare("POPFONT")) {
        // The counter keeps a surplus POPFONT from taking a font off the canvas's stack that no
        // PUSHFONT of the template put there.
        if (fontPushes_ > 0) {
            cv.popFont();
            --fontPushes_;
        }
    } else if (c.bare("PUSHY")) {
        // The position commands have one storage place each for x, y and right margin, not a
        // stack. They share these places, so PUSHXY after PUSHY overwrites the stored y, and a pop
        // can be repeated.
        storedY_ = cv.y();
    } else if (c.bare("POPY")) {
        cv.setY(storedY_);
    } else if (c.bare("PUSHXY")) {
        storedX_ = cv.x();
        storedY_ = cv.y();
    } else if (c.bare("POPXY")) {
        cv.gotoXY(storedX_, storedY_);
    } else if (c.bare("PUSHXB") || c.bare("PUSHXYB")) {
        storedX_ = cv.x();
        storedRight_ = cv.margins().right();
        if (c.bare("PUSHXYB"))
            storedY_ = cv.y();
    } else if (c.bare("POPXB") || c.bare("POPXYB")) {
        cv.setX(storedX_);
        // The stored x becomes the left margin too, so wrapped lines start below the point where
        // the push was made and not at the margin that was valid then.
        cv.setLeftMargin(storedX_);
        cv.setRightMargin(storedRight_);
        if (c.bare("POPXYB"))
            cv.setY(storedY_);
    } else {
        return false;
    }
    return true;
}

// Drawing -------------------------------------------------------------------------------------

bool TQuyTXTVorlage::cmdRectangleLine(const TemplateCommand& c)
{
    const bool rectangle = c.value("RECTANGLE").has_value();
    const std::optional<QStringList> items = c.items(rectangle ? "RECTANGLE" : "LINE");
    if (!items)
        return false;
    if ((rectangle && suppressed()) || !drawing_)
        return true;
    ReportCanvas& cv = canvas();
    // The third and fourth items are extents, not end points: 20, 30, 50, 10 span from (20, 30) to
    // (70, 40). A missing y or height counts as 10, so a horizontal line needs an explicit 0 as
    // its fourth item.
    const double x = itemNumber(*items, 0, 0);
    const double y = itemNumber(*items, 1, 10);
    const double w = itemNumber(*items, 2, 0);
    const double h = itemNumber(*items, 3, 10);
    const int color = QuyColorNameToColor(items->value(4).trimmed(), kSilver);
    if (rectangle) {
        const ReportBrush brush = cv.brush();
        cv.setBrush(ReportBrush{color, ReportBrushStyle::Solid});
        cv.rectangle(x, y, x + w, y + h);
        cv.setBrush(brush);
    } else {
        cv.moveTo(x, y);
        cv.lineTo(x + w, y + h);
        cv.setBrush(ReportBrush{color, cv.brush().style});
    }
    return true;
}

bool TQuyTXTVorlage::cmdFrames(const TemplateCommand& c)
{
    ReportCanvas& cv = canvas();
    const ReportBrush brush = cv.brush();
    const QMarginsF& waste = cv.waste();
    if (c.bare("RAHMEN")) {
        if (!drawing_)
            return true;
        // A clear brush draws the outline only, so text already on the page is not painted over.
        // The old brush is put back after drawing.
        cv.setBrush(ReportBrush{brush.color, ReportBrushStyle::Clear});
        if (quarterMode_) {
            // Three edges in each direction bound two columns and two rows. Each of the four cells
            // is inset by the RAND margins, so all four frames appear at once, whichever record is
            // being printed.
            for (int column = 0; column < 2; ++column)
                for (int row = 0; row < 2; ++row)
                    cv.rectangle(quarterX_[column] + randMargins_.left(),
                                 quarterY_[row] + randMargins_.top(),
                                 quarterX_[column + 1] - randMargins_.right(),
                                 quarterY_[row + 1] - randMargins_.bottom());
        } else {
            cv.rectangle(cv.margins().left(), cv.margins().top(), cv.sectionRight(),
                         cv.sectionBottom());
        }
        cv.setBrush(brush);
        return true;
    }
    if (c.bare("MAXRAHMEN")) {
        if (!drawing_)
            return true;
        cv.setBrush(ReportBrush{brush.color, ReportBrushStyle::Clear});
        cv.rectangle(waste.left(), waste.top(), cv.pageWidth() - waste.right(),
                     cv.pageHeight() - waste.bottom());
        cv.setBrush(brush);
        return true;
    }
    if (c.bare("SECTIONRAHMEN")) {
        static const int colors[] = {0x0000FF, 0x008000, 0xFF0000,
                                     0xFF00FF}; // red green blue fuchsia
        // The colour follows the record number: record 1 gets green, record 3 fuchsia and record 4
        // red again, so neighbouring sections can be told apart.
        if (drawing_)
            QuyRPSectionFrame(&cv, colors[records_.number % 4]);
        return true;
    }
    return false;
}

bool TQuyTXTVorlage::cmdBmp(const TemplateCommand& c)
{
    const std::optional<QString> value = c.value("BMP");
    if (!value)
        return false;
    if (!drawing_)
        return true;
    QString name = value->trimmed();
    QString file;
    // With a handler the host's answer is final and the letter paper folder is not searched.
    // Without one, the name is tried as written first and then by its bare file name in that
    // folder.
    if (OnNextBmp) {
        OnNextBmp(this, name);
        file = QuyFindFileIgnoringCase(name);
    } else {
        file = QuyFindFileIgnoringCase(name);
        if (file.isEmpty())
            file = QuyFindFileIgnoringCase(letterPaperFolder_ + QFileInfo(name).fileName());
    }
    const QSize size = file.isEmpty() ? QSize() : QImageReader(file).size();
    // Covers a file that was not found as well as one whose image size cannot be read, and it
    // keeps the division by the image width below from meeting a zero.
    if (size.isEmpty())
        return false;
    ReportCanvas& cv = canvas();
    const double width = cv.sectionRight() - cv.sectionLeft();
    // The picture fills the section's width and keeps its proportions: 1000 by 500 pixels in a
    // section 170 mm wide become 85 mm high.
    cv.stretchDraw(QRectF(cv.x(), cv.y(), width, width * size.height() / size.width()), file);
    return true;
}

bool TQuyTXTVorlage::cmdTextFrame(const TemplateCommand& c)
{
    ReportCanvas& cv = canvas();
    if (c.bare("BEGINTEXTRAHMEN")) {
        textFrame_ = true;
        frameTop_ = cv.lineTop();
        frameLeft_ = cv.margins().left();
        // Kept as an x position, unlike the margin, which is a distance from the page edge. The
        // frame is recorded before the margins move in by half a millimetre, which keeps the text
        // off its lines.
        frameRight_ = cv.pageWidth() - cv.margins().right();
        cv.setLeftMargin(cv.margins().left() + 0.5);
        cv.setRightMargin(cv.margins().right() + 0.5);
        return true;
    }
    if (c.bare("ENDTEXTRAHMEN")) {
        if (textFrame_) {
            // Only the drawing depends on the suppressed state. The margins are moved back in
            // either case, so that each opened frame is balanced; without an open frame the
            // command leaves them alone.
            if (!suppressed()) {
                const ReportBrush brush = cv.brush();
                cv.setBrush(ReportBrush{brush.color, ReportBrushStyle::Clear});
                cv.rectangle(frameLeft_, frameTop_, frameRight_, cv.lineTop());
                cv.setBrush(brush);
            }
            cv.setLeftMargin(cv.margins().left() - 0.5);
            cv.setRightMargin(cv.margins().right() - 0.5);
        }
        textFrame_ = false;
        return true;
    }
    return false;
}

// Loops and blocks ----------------------------------------------------------------------------

bool TQuyTXTVorlage::cmdLoop(const TemplateCommand& c)
{
    struct Kind
    {
        const char* start;
        const char* end;
        // References, so that the shared code below changes the engine's own loop state. The table
        // is therefore built on each call and cannot be static.
        Loop& loop;
        TQuyVNextRecord& next;
        TQuyVAfterLastRecord& last;
        bool quarters;
    };
    const Kind kinds[] = {
        {"BEGIN", "END", records_, OnNextRecord, AfterLastRecord, true},
        {"DETAIL", "ENDDETAIL", details_, OnNextDetailRecord, AfterLastDetail, false}};
    for (const Kind& kind : kinds) {
        if (const std::optional<QString> id = c.value(kind.start)) {
            if (suppressed())
                return true;
            Loop& loop = kind.loop;
            loop.kennung = id->trimmed();
            // Only the first pass stores the jump target and resets the count; later passes find
            // the loop active.
            if (!loop.active) {
                loop.position = Auswertungsposition();
                loop.number = 0;
                if (kind.quarters && quarterMode_)
                    setQuarterSection(1);
            }
            // Without a handler the loop never becomes active, so the lines up to the end line are
            // passed once.
            if (kind.next) {
                ++loop.number;
                if (kind.quarters && quarterMode_)
                    setQuarterSection(loop.number);
                bool ende = false;
                // First is true exactly when the loop was not yet active, so active may change
                // only after this call. Ende belongs to the record just positioned, which is still
                // printed before the end line finishes the loop.
                kind.next(this, loop.kennung, !loop.active, ende);
                loop.active = !ende;
                loop.askedSinceJump = true;
                if (ende)
                    listHeaderPosition_ = -1;
            }
            return true;
        }
        if (c.bare(kind.end)) {
            Loop& loop = kind.loop;
            // Being active is not enough to jump. The start line must have asked for a record
            // since the last jump, otherwise a pass that skips it would jump back for ever without
            // getting a new record.
            if (loop.active && loop.askedSinceJump) {
                loop.askedSinceJump = false;
                setAuswertungsposition(loop.position);
                return true;
            }
            // A pass that did not reach its start line again ends the loop, as the set would.
            loop.active = false;
            if (kind.last)
                kind.last(this, loop.kennung);
            return true;
        }
    }
    return false;
}

// Repeats a block down the page. The start line checks the space and the end line jumps back while
// the check held. The jump target is stored only when no repetition is running.
bool TQuyTXTVorlage::cmdReplicate(const TemplateCommand& c)
{
    ReportCanvas& cv = canvas();
    if (const std::optional<int> mm = c.number("REPLICATE")) {
        if (suppressed())
            return true;
        if (!replicateActive_)
            replicatePosition_ = Auswertungsposition();
        // Decides whether the end line jumps again; it does not hold back the current pass. With
        // the section bottom at 280 and a height of 50, a pass starting at 200 finds 80 and
        // repeats, while one starting at 250 finds 30 and is the last.
        replicateActive_ = *mm < cv.sectionBottom() - cv.y();
        replicateY_ = cv.y();
        replicatePage_ = cv.pageNumber();
        return true;
    }
    if (!c.bare("ENDREPLICATE"))
        return false;
    // A block that neither moves down nor reaches another page would repeat for ever, so it ends
    // after this pass.
    const bool moved = cv.pageNumber() != replicatePage_ || cv.y() > replicateY_ + 1e-6;
    if (replicateActive_ && moved)
        setAuswertungsposition(replicatePosition_);
    else
        replicateActive_ = false;
    return true;
}

bool TQuyTXTVorlage::cmdMinHoehe(const TemplateCommand& c)
{
    ReportCanvas& cv = canvas();
    if (const std::optional<int> mm = c.number("MINHOEHE")) {
        // A height of no more than one line needs no filling, so the end line then does nothing.
        minHeightActive_ = *mm > cv.lineHeight();
        // The start is rounded down to a whole millimetre: from y 83.7 a height of 40 gives the
        // target 123.
        minHeightTarget_ = std::floor(cv.y()) + *mm;
        return true;
    }
    if (!c.bare("ENDMINHOEHE"))
        return false;
    if (minHeightActive_)
        while (cv.y() < minHeightTarget_ && !cv.aborted())
            newLine();
    minHeightActive_ = false;
    return true;
}

bool TQuyTXTVorlage::cmdListHeader(const TemplateCommand& c)
{
    if (c.bare("LISTENKOPF")) {
        // While the header is being replayed, its start line must not record the position again.
        if (!suppressed() && !replay_)
            listHeaderPosition_ = Auswertungsposition();
        return true;
    }
    if (c.bare("ENDLISTENKOPF") || c.bare("ENDDETAILKOPF")) {
        // In the normal run the end line does nothing. In a replay it switches the mode off and
        // jumps back to the place where the text was interrupted.
        if (replay_) {
            replay_ = false;
            setAuswertungsposition(returnPosition_);
        }
        return true;
    }
    // Accepted without any action of its own; its end line shares the branch above.
    return c.bare("DETAILKOPF");
}

bool TQuyTXTVorlage::cmdPlace(const TemplateCommand& c)
{
    ReportCanvas& cv = canvas();
    if (c.bare("HOME"))
        cv.home();
    else if (c.bare("AL"))
        cv.adjustLine();
    else if (c.bare("CRLF")) {
        if (!suppressed())
            newLine();
    } else
        return false;
    return true;
}

// Opens the header or footer band and marks it as collecting. A second definition discards the
// lines of the first.
bool TQuyTXTVorlage::cmdBand(const TemplateCommand& c)
{
    const bool header = c.number("KOPF").has_value();
    const std::optional<int> height = c.number(header ? "KOPF" : "FUSS");
    if (!height)
        return false;
    Band& band = header ? header_ : footer_;
    const QMarginsF& margins = canvas().margins();
    band.segments.clear();
    band.collecting = true;
    band.defined = true;
    // The margins are copied at this moment, so later margin commands do not change the values
    // stored with the band.
    band.left = margins.left();
    band.right = margins.right();
    band.edge = header ? margins.top() : margins.bottom();
    band.top = margins.top();
    band.height = *height;
    return true;
}
