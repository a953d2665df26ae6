/*
 * Reads an RTF file into memory and prints it in a single pass, without building a document first.
 * run sets up the state, readAll fetches pieces of text and control word from readPiece, and each
 * piece is printed before its control word changes font, position or mode. Brace depth is the
 * shared thread: it tells when a font table, colour table or skipped group ends. The three public
 * print methods differ in what they save on the canvas and in the mode that the later steps test.
 */
#include "printing/rtf/quy_rtf_druck.h"

#include "base/range_error.h"
#include "base/text/codec_1252.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"

#include <QFile>
#include <QPolygonF>
#include <cmath>

namespace {

const QString kErrorPrefix = QStringLiteral("Interner Fehler im Modul [Quy_RTFD]\r");
const QString kBreakChars = QStringLiteral(" ,-.;");
const QString kKeptPunctuation = QStringLiteral(".;,:?!\"')>");
const QChar kBullet(0x00B7);

[[noreturn]] void fail(const QString& text)
{
    throw QuyRangeError(kErrorPrefix + text);
}

// Name and number of a control word ("\fs24" -> "fs", 24); the text after its first blank.
struct ControlWord
{
    QString name;
    bool hasNumber = false;
    int number = 0;

    // "\b0" gives "b" with number 0, while "\b" gives "b" without a number; hasNumber keeps the
    // two apart. Parsing stops at the first other character, so "\blue0;" still gives 0.
    explicit ControlWord(const QString& word)
    {
        qsizetype i = 1;
        while (i < word.size() && word.at(i).isLetter())
            ++i;
        name = word.mid(1, i - 1);
        // A control symbol such as "\*" has no letters, so its single character becomes the name.
        if (i == 1 && word.size() > 1)
            name = word.mid(1, 1);
        qsizetype end = i;
        if (end < word.size() && word.at(end) == QLatin1Char('-'))
            ++end;
        while (end < word.size() && word.at(end).isDigit())
            ++end;
        bool ok = false;
        number = word.mid(i, end - i).toInt(&ok);
        hasNumber = ok;
    }
};

} // namespace

TQuyRTFDruck::TQuyRTFDruck(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("RTFDruck"));
}

TQuyRTFDruck::~TQuyRTFDruck() = default;

// Saves neither font nor tabs: what the document sets of them stays on the canvas afterwards.
bool TQuyRTFDruck::Drucken(ReportCanvas* canvas)
{
    return run(canvas, Mode::Full);
}

bool TQuyRTFDruck::DruckenLight(ReportCanvas* canvas)
{
    // Checked before the canvas is touched, although run checks again, because the next lines
    // already use it.
    checkStart(canvas);
    canvas->pushFont();
    canvas->pushTabs();
    canvas->adjustLine();
    canvas->newLine();
    try {
        run(canvas, Mode::Light);
    } catch (...) {
        // The pops mirror the pushes above, so a failed print leaves the canvas's font and tab
        // stacks balanced.
        canvas->popFont();
        canvas->popTabs();
        throw;
    }
    canvas->popFont();
    canvas->popTabs();
    return true;
}

bool TQuyRTFDruck::DruckenSection(ReportCanvas* canvas, double x, double y, double width,
                                  double height)
{
    checkStart(canvas);
    // The box must be stored before run, since the right edge, the line starts and the test fill
    // are taken from it. The height only sizes the test fill; wrapping goes by x and width.
    boxX_ = x;
    boxY_ = y;
    boxWidth_ = width;
    boxHeight_ = height;
    canvas->pushFont();
    canvas->pushTabs();
    canvas->setY(y);
    canvas->adjustLine();
    canvas->newLine();
    canvas->setX(x);
    try {
        run(canvas, Mode::Section);
    } catch (...) {
        canvas->popFont();
        canvas->popTabs();
        throw;
    }
    canvas->popFont();
    canvas->popTabs();
    return true;
}

// Lists what run kept of its last font table, so nothing but the new line appears before a first
// run. The file must exist here too, as checkStart asks for it.
void TQuyRTFDruck::TestDruckSchriften(ReportCanvas* canvas)
{
    checkStart(canvas);
    canvas->newLine();
    for (const QString& font : std::as_const(lastFonts_)) {
        canvas->print(font);
        canvas->newLine();
    }
}

void TQuyRTFDruck::TestDruckFarben(ReportCanvas* canvas)
{
    checkStart(canvas);
    canvas->newLine();
    for (const Colour& colour : std::as_const(lastColours_)) {
        canvas->print(
            QStringLiteral("%1 %2 %3").arg(colour.red).arg(colour.green).arg(colour.blue));
        canvas->newLine();
    }
}

void TQuyRTFDruck::checkStart(ReportCanvas* canvas) const
{
    if (!canvas)
        fail(QStringLiteral("Sender (TBaseReport) nicht angegeben."));
    if (RTFDateiName.isEmpty())
        fail(QStringLiteral("RTFDateiName ist leer."));
    if (!QFile::exists(RTFDateiName))
        fail(QStringLiteral("RTFDatei \r") + RTFDateiName + QStringLiteral("\rnicht gefunden."));
}

// Needs canvas_ to be set, because the starting font size and the section edges are read from it.
// A depth of -1 means that no group of that kind is open.
void TQuyRTFDruck::reset()
{
    depth_ = 0;
    fonts_.clear();
    colours_.clear();
    pendingColour_ = Colour();
    fontName_ = QStringLiteral("Tahoma");
    fontSize_ = canvas_->font().size;
    bold_ = italic_ = underline_ = false;
    fontTableDepth_ = colourTableDepth_ = skipDepth_ = -1;
    bullet_ = false;
    bulletDepth_ = -1;
    indent_ = 0;
    indentActive_ = false;
    startLeft_ = canvas_->sectionLeft();
    startRight_ = canvas_->sectionRight();
}

bool TQuyRTFDruck::run(ReportCanvas* canvas, Mode mode)
{
    checkStart(canvas);
    canvas_ = canvas;
    mode_ = mode;
    reset();
    QFile file(RTFDateiName);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("RTFDatei \r") + RTFDateiName + QStringLiteral("\rnicht gefunden."));
    content_ = fromWindows1252(file.readAll());
    pos_ = 0;
    try {
        if (mode_ == Mode::Section)
            canvas_->setSectionRight(boxX_ + boxWidth_);
        if (Test)
            testFill();
        setDefaultTabs();
        readAll();
    } catch (...) {
        // The edges go back and the tables are kept on failure as well, so the test prints can
        // show what was read up to the error.
        canvas_->setSectionLeft(startLeft_);
        canvas_->setSectionRight(startRight_);
        lastFonts_ = fonts_;
        lastColours_ = colours_;
        fonts_.clear();
        colours_.clear();
        throw;
    }
    canvas_->setSectionLeft(startLeft_);
    canvas_->setSectionRight(startRight_);
    lastFonts_ = fonts_;
    lastColours_ = colours_;
    fonts_.clear();
    colours_.clear();
    return true;
}

void TQuyRTFDruck::testFill()
{
    // Copies of the pen and brush, put back below so that the green does not leak into the text
    // printed next.
    const ReportPen pen = canvas_->pen();
    const ReportBrush brush = canvas_->brush();
    canvas_->setPen({0x00FF00, ReportPenStyle::Solid, 2});
    canvas_->setBrush({0x00FF00, ReportBrushStyle::Solid});
    const QRectF area =
        mode_ == Mode::Section
            ? QRectF(boxX_, boxY_, boxWidth_, boxHeight_)
            : QRectF(QPointF(canvas_->sectionLeft(), canvas_->y() - canvas_->lineHeight()),
                     QPointF(canvas_->sectionRight(), canvas_->sectionBottom()));
    canvas_->polygon(QPolygonF(area));
    canvas_->setPen(pen);
    canvas_->setBrush(brush);
}

void TQuyRTFDruck::setDefaultTabs()
{
    canvas_->clearTabs();
    // A print width of 165 mm with stops every 12.676 mm gives 13 - 1 = 12 stops, the last at
    // 152.1 mm from the left edge. A width below two distances gives none.
    const int count = int(std::floor(QuyRPPrintWidth(canvas_) / StandardTabulator)) - 1;
    for (int i = 1; i <= count; ++i)
        canvas_->addTab(
            {startLeft_ + i * StandardTabulator, TabAlign::Left, StandardTabulator, 0, BoxAll, 0});
}

QChar TQuyRTFDruck::readChar()
{
    return pos_ < content_.size() ? content_.at(pos_++) : QChar();
}

// A piece ends at a control word, a closing brace or the end of the file. An opening brace only
// raises the depth, so text on both sides of it lands in one piece.
bool TQuyRTFDruck::readPiece(QString& text, QString& control)
{
    text.clear();
    control.clear();
    if (pos_ >= content_.size())
        return false;
    while (pos_ < content_.size()) {
        const QChar c = readChar();
        if (c == QLatin1Char('{')) {
            ++depth_;
        } else if (c == QLatin1Char('}')) {
            // The depth is lowered first, because closeGroup compares the stored depths with the
            // level outside the closed group.
            --depth_;
            closeGroup();
            return true;
        } else if (c == QLatin1Char('\\')) {
            const QChar next = readChar();
            if (next == QLatin1Char('\'')) {
                bool ok = false;
                // Two hex digits name the character: "\'e4" gives U+00E4. Code 80 is the euro sign
                // in Windows-1252 but U+20AC in Unicode, hence the special case. Digits that
                // cannot be read are skipped without text.
                const int code = content_.mid(pos_, 2).toInt(&ok, 16);
                pos_ += 2;
                if (ok)
                    text += code == 0x80 ? QChar(0x20AC) : QChar(code);
            } else if (next == QLatin1Char('\\') || next == QLatin1Char('{') ||
                       next == QLatin1Char('}')) {
                text += next;
            } else {
                control = QStringLiteral("\\") + next;
                while (pos_ < content_.size()) {
                    const QChar d = content_.at(pos_);
                    // Not consumed, because the next call must see the backslash or brace itself.
                    if (d == QLatin1Char('\\') || d == QLatin1Char('{') || d == QLatin1Char('}'))
                        break;
                    ++pos_;
                    if (d == QLatin1Char('\t') || d == QLatin1Char('\n') ||
                        d == QLatin1Char('\f') || d == QLatin1Char('\r'))
                        break;
                    // At the outer level a blank ends the word, so "\b Text" gives "\b" and then
                    // "Text". In nested groups the blank and what follows stay in the control
                    // word; the font table relies on this to find its names.
                    if (d == QLatin1Char(' ') && depth_ < 2)
                        break;
                    control += d;
                }
                // Raw tabs and line ends in the file are layout of the source, not text, and are
                // dropped further down.
                return true;
            }
        } else if (c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\f') &&
                   c != QLatin1Char('\r')) {
            text += c;
        }
    }
    return true;
}

void TQuyRTFDruck::closeGroup()
{
    // A table opened at depth 2 survives inner groups, which close back to 2, and ends when its
    // own brace lowers the depth to 1.
    for (int* modeDepth : {&fontTableDepth_, &colourTableDepth_, &skipDepth_})
        if (*modeDepth > depth_)
            *modeDepth = -1;
    // Takes back the font pushed at "pntext".
    if (bullet_) {
        bullet_ = false;
        canvas_->popFont();
    }
}

void TQuyRTFDruck::readAll()
{
    QString text;
    QString control;
    while (readPiece(text, control)) {
        // Text goes first because it stood before the control word and must still print with the
        // old settings.
        const bool skipping = skipDepth_ >= 0;
        if (!text.isEmpty() && !skipping && fontTableDepth_ < 0 && colourTableDepth_ < 0)
            printText(text);
        if (!control.isEmpty() && !skipping)
            handleControl(control);
    }
}

void TQuyRTFDruck::applyFont()
{
    canvas_->setFontName(fontName_);
    canvas_->setFontSize(fontSize_);
    canvas_->adjustLine();
    canvas_->setBold(bold_);
    canvas_->setItalic(italic_);
    canvas_->setUnderline(underline_);
}

void TQuyRTFDruck::handleControl(const QString& controlText)
{
    QString control = controlText;
    // The hook works on a copy and may replace the word; an emptied one matches no branch below
    // and has no effect.
    if (BeforeSteuerString)
        BeforeSteuerString(this, control);
    if (fontTableDepth_ >= 0) {
        // In "{\f0\fswiss Arial;}" the word "\fswiss Arial;" carries the name and adds "Arial".
        // Fonts are stored in order of appearance, and "\f" later uses its number as the index
        // into that list.
        if (control.endsWith(QLatin1Char(';'))) {
            const qsizetype blank = control.indexOf(QLatin1Char(' '));
            if (blank >= 0)
                fonts_ << control.mid(blank + 1).chopped(1).trimmed();
        }
        return;
    }
    const ControlWord word(control);
    if (colourTableDepth_ >= 0) {
        if (word.name == QLatin1String("red"))
            pendingColour_.red = word.number;
        else if (word.name == QLatin1String("green"))
            pendingColour_.green = word.number;
        else if (word.name == QLatin1String("blue"))
            pendingColour_.blue = word.number;
        // "\red255\green0\blue0;" collects its parts over three words, and the semicolon on the
        // last one stores the entry and starts a fresh colour.
        if (control.endsWith(QLatin1Char(';'))) {
            colours_ << pendingColour_;
            pendingColour_ = Colour();
        }
        return;
    }
    const QString& name = word.name;
    const bool full = mode_ == Mode::Full;
    if (name == QLatin1String("par")) {
        if (full) {
            // The hanging indent from a bullet ends with its paragraph; the edge goes back before
            // the new line is begun.
            if (indentActive_)
                canvas_->setSectionLeft(startLeft_);
            indentActive_ = false;
            newLine();
            bold_ = italic_ = underline_ = false;
            canvas_->setBold(false);
            canvas_->setItalic(false);
            canvas_->setUnderline(false);
        } else {
            newLine();
        }
    } else if (name == QLatin1String("pard")) {
        indentActive_ = false;
        indent_ = 0;
        canvas_->setSectionLeft(startLeft_);
        if (full) {
            setDefaultTabs();
        } else {
            bold_ = italic_ = underline_ = false;
            applyFont();
            canvas_->setX(startLeft_);
        }
    } else if (name == QLatin1String("plain")) {
        bold_ = italic_ = underline_ = false;
        applyFont();
    } else if (name == QLatin1String("b") || name == QLatin1String("i") ||
               name == QLatin1String("ul") || name == QLatin1String("ulnone")) {
        // "\b" and "\b1" switch on, "\b0" switches off. "ulnone" falls through to the underline
        // flag and is off by its name.
        const bool on = name != QLatin1String("ulnone") && !(word.hasNumber && word.number == 0);
        (name == QLatin1String("b")   ? bold_
         : name == QLatin1String("i") ? italic_
                                      : underline_) = on;
        canvas_->setBold(bold_);
        canvas_->setItalic(italic_);
        canvas_->setUnderline(underline_);
    } else if (name == QLatin1String("tab")) {
        if (bullet_) {
            canvas_->setSectionLeft(startLeft_ + indent_);
            indentActive_ = true;
            // A bullet wider than the indent keeps its position, so the text never moves back over
            // it.
            canvas_->setX(std::max(canvas_->x(), canvas_->sectionLeft()));
        } else {
            for (const ReportTab& tab : canvas_->tabs()) {
                // In full mode a stop exactly at the current position counts and x stays there;
                // the other modes go on to the next stop. Without a matching stop x is unchanged.
                if (full ? tab.position >= canvas_->x() : tab.position > canvas_->x()) {
                    canvas_->setX(tab.position);
                    break;
                }
            }
        }
    } else if (name == QLatin1String("li")) {
        // "\li720" gives 720 / 56.8 = 12.676 mm, the default tab distance. The value is only
        // stored here and takes effect at the tab after a bullet.
        indent_ = word.number / 56.8;
    } else if (name == QLatin1String("f")) {
        // An unknown number keeps the current font. Outside a bullet the name reaches the canvas
        // with the next applyFont, for instance at "\fs".
        if (word.number >= 0 && word.number < fonts_.size()) {
            fontName_ = fonts_.at(word.number);
            if (bullet_)
                canvas_->setFontName(fontName_);
        }
    } else if (name == QLatin1String("fs")) {
        // RTF counts font sizes in half points: "\fs24" is 12 points. The division is a
        // whole-number one, so 21 gives 10.
        fontSize_ = word.number / 2;
        applyFont();
    } else if (name == QLatin1String("cf")) {
        if (ColorEnabled && word.number >= 0 && word.number < colours_.size())
            canvas_->setFontColor(colours_.at(word.number).value());
    } else if (name == QLatin1String("fonttbl")) {
        fontTableDepth_ = depth_;
    } else if (name == QLatin1String("colortbl")) {
        colourTableDepth_ = depth_;
        pendingColour_ = Colour();
        // In "\colortbl;" the semicolon belongs to an empty first entry. It is stored as black so
        // that "\cf1" finds the second entry.
        if (control.endsWith(QLatin1Char(';')))
            colours_ << pendingColour_;
    } else if (name == QLatin1String("*")) {
        // RTF marks groups with "\*" that a reader may ignore; everything up to the closing brace
        // is passed over.
        skipDepth_ = depth_;
    } else if (name == QLatin1String("pntext")) {
        // Pushed once per bullet, as closeGroup pops once.
        if (!bullet_)
            canvas_->pushFont();
        bullet_ = true;
    } else if (name == QLatin1String("page")) {
        // A page break is followed only when fewer than five lines are left on the page.
        if (canvas_->linesLeft() < 5)
            canvas_->newPage();
    }
}

double TQuyRTFDruck::rightEdge() const
{
    if (mode_ == Mode::Section)
        return boxX_ + boxWidth_;
    // The wider of margin and unprintable strip counts: a 210 mm page with a margin of 20 and a
    // waste of 5 ends at 190.
    return canvas_->pageWidth() - std::max(canvas_->margins().right(), canvas_->waste().right());
}

void TQuyRTFDruck::newLine()
{
    canvas_->newLine();
    if (canvas_->linesLeft() == 0) {
        // Font and section edges are carried over the page change, so that the paragraph goes on
        // as it was.
        const double left = canvas_->sectionLeft();
        const double right = canvas_->sectionRight();
        canvas_->pushFont();
        canvas_->newPage();
        canvas_->popFont();
        canvas_->setSectionLeft(left);
        canvas_->setSectionRight(right);
    }
    if (mode_ == Mode::Section)
        canvas_->setX(boxX_);
}

void TQuyRTFDruck::printText(QString text)
{
    if (BeforeTextString)
        BeforeTextString(this, text);
    if (text.isEmpty())
        return;
    // The bullet is printed in Symbol at the left edge. The section's left edge then moves behind
    // it by the width of the bullet and two blanks, so wrapped lines align with the text.
    if (mode_ != Mode::Full && bullet_ && text == QString(kBullet)) {
        canvas_->pushFont();
        canvas_->setFontName(QStringLiteral("Symbol"));
        canvas_->setX(startLeft_);
        canvas_->print(text);
        canvas_->popFont();
        canvas_->setX(startLeft_ + canvas_->textWidth(text + QStringLiteral("  ")));
        canvas_->setSectionLeft(canvas_->x());
        return;
    }
    const double right = rightEdge();
    const double lineStart =
        mode_ == Mode::Section ? boxX_ : std::max(canvas_->waste().left(), canvas_->sectionLeft());
    // The small tolerance absorbs rounding; on an empty line a further new line would gain no
    // room.
    const bool lineEmpty = canvas_->x() <= lineStart + 0.001;
    if (!lineEmpty && canvas_->textWidth(text) > right - canvas_->x()) {
        // "eins zwei drei" is tried as "eins zwei ". If even that is too wide for the rest of the
        // line, the text starts on a new one; otherwise printPieces fills the line first.
        const QString once = cutToFit(text, -1);
        if (canvas_->textWidth(once) > right - canvas_->x())
            newLine();
    }
    printPieces(text, right);
}

// The text cut back once to its last break character (room < 0), or cut back until it fits
// the room; a text that cannot be cut is shortened by one character at a time.
QString TQuyRTFDruck::cutToFit(const QString& text, double room) const
{
    QString piece = text;
    while (room < 0 || canvas_->textWidth(piece) > room) {
        qsizetype cut = -1;
        // Starts before the last character, so a break character left at the end by the previous
        // cut is not found again: "eins zwei " goes on to "eins ".
        for (qsizetype i = piece.size() - 2; i >= 0; --i)
            if (kBreakChars.contains(piece.at(i))) {
                cut = i;
                break;
            }
        if (cut >= 0)
            piece = piece.left(cut + 1);
        else if (room < 0 || piece.size() <= 1)
            return piece;
        else
            piece.chop(1);
        if (room < 0)
            return piece;
    }
    return piece;
}

void TQuyRTFDruck::printPieces(const QString& text, double right)
{
    QString rest = text;
    while (!rest.isEmpty()) {
        QString piece = cutToFit(rest, right - canvas_->x());
        // Outside full mode a closing mark that would begin the next line is pulled onto this one,
        // even past the right edge.
        if (mode_ != Mode::Full && piece.size() < rest.size() &&
            kKeptPunctuation.contains(rest.at(piece.size())))
            piece = rest.left(piece.size() + 1);
        canvas_->print(piece);
        rest = rest.mid(piece.size());
        // No new line after the last piece, so the next text continues right behind it.
        if (!rest.isEmpty())
            newLine();
    }
}
