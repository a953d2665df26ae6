/*
 * Prints a text template on a report canvas, one segment at a time. DruckeVorlage checks the
 * settings, resets the run's state and loops: readSegment fills text_ and controlWord_, the
 * optional handler and ProcessLine may change the text, and output prints it before carrying out
 * the control word. The reader works one character ahead and keeps that character with its offset
 * in pushedBack_, so a jump has to drop it. Template line ends and word wrap share newLine, which
 * postpones the page break until another line is needed.
 */
#include "printing/templates/quy_txtv.h"

#include "base/internal_error.h"
#include "base/range_error.h"
#include "base/text/codec_1252.h"
#include "framework/report/report_routines.h"

namespace {

const QString kModule = QStringLiteral("Quy_TXTV");

bool endsSegment(QChar c)
{
    return c.isNull() || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isLayoutCharacter(QChar c)
{
    return c.isNull() || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\r');
}

// LF ends a control word like CR, so templates with Unix line ends read as with CR LF.
bool endsControlWord(QChar c)
{
    return c.isNull() || c == QLatin1Char('\\') || c == QLatin1Char(' ') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The hex escapes of the umlauts and the paragraph sign; other pairs stay as written.
QString hexCharacter(QChar high, QChar low)
{
    const QString pair = QString(high) + low;
    static const std::pair<const char*, QChar> table[] = {
        {"c4", QChar(0xC4)}, {"d6", QChar(0xD6)}, {"dc", QChar(0xDC)},
        {"e4", QChar(0xE4)}, {"f6", QChar(0xF6)}, {"fc", QChar(0xFC)},
        {"df", QChar(0xDF)}, {"a7", QChar(0xA7)}, {"9f", QChar(0xA7)}};
    for (const auto& [digits, character] : table)
        if (pair == QLatin1String(digits))
            return QString(character);
    return pair;
}

// D up to and including its last blank, ",", "-", "." or ";" that is not its final character.
QString cutBack(const QString& text)
{
    // Starting at the last but one character makes every cut shorten the text, so wrapText can cut
    // repeatedly: "Haus-Tür und" becomes "Haus-Tür ", then "Haus-", then stays unchanged, which
    // tells the caller that no break is left.
    static const QString breaks = QStringLiteral(" ,-.;");
    for (qsizetype i = text.size() - 2; i >= 0; --i)
        if (breaks.contains(text[i]))
            return text.left(i + 1);
    return text;
}

[[noreturn]] void refuse(const QString& text)
{
    throw QuyRangeError(QStringLiteral("Interner Fehler im Modul [Quy_TXTV]\r") + text);
}

} // namespace

TQuyTXTV::TQuyTXTV(QObject* parent) : QObject(parent) {}

TQuyTXTV::~TQuyTXTV() = default;

void TQuyTXTV::checkCanvas() const
{
    if (!baseReport_)
        refuse(QStringLiteral("Reportbase not assigned"));
    if (baseReport_->units() != ReportUnits::Millimetres)
        refuse(baseReport_->objectName() + QStringLiteral(" Units muß auf unMM eingestellt sein."));
    if (baseReport_->lineHeightMethod() != LineHeightMethod::Font)
        refuse(baseReport_->objectName() +
               QStringLiteral(" LineHeightMethod muß auf lhmFont eingestellt sein."));
}

void TQuyTXTV::checkRun() const
{
    checkCanvas();
    if (!QFile::exists(vorlage_))
        refuse(QStringLiteral("Die Vorlage ") + vorlage_ + QStringLiteral(" existiert nicht."));
}

void TQuyTXTV::resetRun()
{
    // A run can end early by a flag or an exception. A pushedBack_ kept from it would put an old
    // character in front of the next template. The comment prefix and the handler stay as set.
    stop_ = exit_ = suppressed_ = cutToColumn_ = pageBreakOwed_ = false;
    comment_ = blankPrinted_ = false;
    pushedBack_ = QChar();
    auswertungsposition_ = 0;
    wordWrap_ = true;
    ReportCanvas* canvas = baseReport_;
    canvas->setFontName(QStringLiteral("Arial"));
    canvas->setFontSize(10);
    canvas->setPen(ReportPen{0, ReportPenStyle::Solid, 0, ReportPenMode::Copy});
    canvas->setBrush(ReportBrush{0, ReportBrushStyle::Solid});
}

bool TQuyTXTV::DruckeVorlage()
{
    checkRun();
    resetRun();
    file_.setFileName(vorlage_);
    if (!file_.open(QIODevice::ReadOnly))
        throw QuyException(file_.errorString());
    // Closes the file also when the handler, ProcessLine or the canvas throws; QFile::open fails
    // on a file that is still open.
    struct Closer
    {
        QFile& file;
        ~Closer() { file.close(); }
    } closer{file_};
    // At the end of the file the last character may still wait in pushedBack_, so both are tested.
    // A segment that sets the stop or exit flag still goes through output.
    while (!(file_.atEnd() && pushedBack_.isNull()) && !stop_ && !exit_) {
        readSegment();
        if (comment_)
            continue;
        QString text = text_;
        if (!text.isEmpty()) {
            if (beforeTextString_)
                beforeTextString_(this, text);
            text = ProcessLine(text);
        }
        if (!text.isEmpty() || !controlWord_.isEmpty())
            output(text, controlWord_);
    }
    return true;
}

void TQuyTXTV::setAuswertungsposition(qint64 offset)
{
    // The file is open only during DruckeVorlage, so a jump outside a run raises the error. The
    // file size is a valid target: nothing is left to read and the run ends.
    if (!file_.isOpen() || offset < 0 || offset > file_.size() || !file_.seek(offset))
        QuyRaiseInternalError(kModule, QStringLiteral("Auswertungsposition nicht gefunden."));
    pushedBack_ = QChar();
}

QChar TQuyTXTV::readChar()
{
    char byte = 0;
    if (!file_.getChar(&byte)) {
        // At the end of the file getChar fails without an error; the null character returned then
        // ends the segment or control word being read.
        if (file_.error() != QFileDevice::NoError)
            throw QuyException(file_.errorString());
        return QChar();
    }
    return fromWindows1252(QByteArrayView(&byte, 1)).at(0);
}

// Works on two characters: c is being handled, n follows it and tells an escape from a control
// word. The n left over is pushed back and becomes the next c. For "ab", CR, LF, "cd" the first
// segment is "ab" with LF (offset 3) pushed back, the second is empty, and the third starts at
// offset 4.
void TQuyTXTV::readSegment()
{
    QChar c;
    qint64 cOffset = 0;
    if (!pushedBack_.isNull()) {
        c = pushedBack_;
        cOffset = pushedBackOffset_;
        pushedBack_ = QChar();
    } else {
        cOffset = file_.pos();
        c = readChar();
    }
    qint64 nOffset = file_.pos();
    QChar n = readChar();
    const auto next = [&] {
        nOffset = file_.pos();
        n = readChar();
    };
    text_.clear();
    controlWord_.clear();
    for (bool ended = false; !ended;) {
        if (c == QLatin1Char('\\')) {
            if (n == QLatin1Char('\'')) {
                const QChar high = readChar();
                const QChar low = readChar();
                text_ += hexCharacter(high, low);
                next();
            } else if (n == QLatin1Char('\\')) {
                text_ += QLatin1Char('\\');
                next();
            } else if (n == QLatin1Char('b') || n == QLatin1Char('i') || n == QLatin1Char('u')) {
                // These letters end the word at once, with only a 0 accepted after them: \b0Text
                // gives \b0 and "Text". A blank after them stays in the text, whereas the one
                // after a longer word such as \par is dropped.
                controlWord_ = QStringLiteral("\\") + n;
                next();
                if (n == QLatin1Char('0')) {
                    controlWord_ += n;
                    next();
                }
                ended = true;
            } else {
                controlWord_ = QStringLiteral("\\");
                while (!endsControlWord(n)) {
                    if (!isLayoutCharacter(n))
                        controlWord_ += n;
                    next();
                }
                if (n == QLatin1Char(' '))
                    next();
                ended = true;
            }
        } else {
            if (!isLayoutCharacter(c)) {
                if (text_.isEmpty())
                    auswertungsposition_ = cOffset;
                text_ += c;
            }
            if (endsSegment(c)) {
                ended = true;
                comment_ = false;
            }
        }
        if (ended) {
            pushedBack_ = n;
            pushedBackOffset_ = nOffset;
        } else {
            c = n;
            cOffset = nOffset;
            next();
        }
    }
    // Tested after the loop because a line end clears comment_ there; a line starting with the
    // prefix must set it again to be skipped.
    if (!commentPrefix_.isEmpty() && text_.startsWith(commentPrefix_))
        comment_ = true;
}

void TQuyTXTV::output(QString text, const QString& control)
{
    ReportCanvas* canvas = baseReport_;
    // The number joins the text before printing so that both wrap together: "Seite \s" on page 3
    // prints "Seite 3".
    if (control == QLatin1String("\\s"))
        text += QString::number(canvas->pageNumber());
    if (!text.isEmpty())
        printText(text);

    using Switch = void (ReportCanvas::*)(bool);
    // The text is already printed here, so a switch applies to what follows. Whole words are
    // compared, which keeps \s apart from \sup.
    static const std::tuple<const char*, Switch, bool> switches[] = {
        {"\\b", &ReportCanvas::setBold, true},
        {"\\b0", &ReportCanvas::setBold, false},
        {"\\i", &ReportCanvas::setItalic, true},
        {"\\i0", &ReportCanvas::setItalic, false},
        {"\\u", &ReportCanvas::setUnderline, true},
        {"\\u0", &ReportCanvas::setUnderline, false},
        {"\\sup", &ReportCanvas::setSuperscript, true},
        {"\\sup0", &ReportCanvas::setSuperscript, false},
        {"\\sub", &ReportCanvas::setSubscript, true},
        {"\\sub0", &ReportCanvas::setSubscript, false}};
    for (const auto& [word, set, on] : switches)
        if (control == QLatin1String(word))
            (canvas->*set)(on);

    // Suppression holds back glyphs and line ends, while style switches still work and keep the
    // font up to date.
    if (!suppressed_) {
        if (control.size() == 3 && control.startsWith(QLatin1String("\\x")))
            QuyRPBulletGlyph(canvas, control[2].digitValue());
        if (control == QLatin1String("\\par") || control == QLatin1String("\\n")) {
            // AfterNewLine follows only line ends written in the template; word wrap calls newLine
            // alone.
            newLine();
            AfterNewLine();
        }
    }
    if (control == QLatin1String("\\plain")) {
        canvas->setBold(false);
        canvas->setItalic(false);
        canvas->setUnderline(false);
        canvas->setSuperscript(false);
        canvas->setSubscript(false);
    }
}

void TQuyTXTV::newLine()
{
    ReportCanvas* canvas = baseReport_;
    // An owed break is taken only while at most two lines are left; if linesLeft reports 3 by now,
    // an ordinary new line is made.
    if (pageBreakOwed_ && canvas->linesLeft() <= 2) {
        // The break the last line owed, taken here with the section edges and font of the page
        // before; the new page's first line is the new line.
        const double left = canvas->sectionLeft();
        const double right = canvas->sectionRight();
        canvas->pushFont();
        canvas->newPage();
        canvas->popFont();
        canvas->setSectionLeft(left);
        canvas->setSectionRight(right);
        canvas->setX(left);
        canvas->adjustLine();
    } else {
        canvas->newLine();
    }
    // Reaching the last line only notes the break, so a text ending there starts no empty page.
    pageBreakOwed_ = canvas->linesLeft() == 0;
}

double TQuyTXTV::qDistance() const
{
    const ReportCanvas* canvas = baseReport_;
    const double m = canvas->textWidth(QStringLiteral("M"));
    return canvas->font().bold || canvas->font().italic ? 2 * m : m;
}

void TQuyTXTV::printText(const QString& text)
{
    blankPrinted_ = false;
    // Word wrap takes precedence over cells. readSegment drops plain tabs, so a leading tab comes
    // from the handler, ProcessLine or a derived class.
    if (wordWrap_)
        wrapText(text);
    else if (text.startsWith(QLatin1Char('\t')) && cutToColumn_)
        printCells(text);
    else
        baseReport_->print(text);
}

void TQuyTXTV::wrapText(const QString& text)
{
    ReportCanvas* canvas = baseReport_;
    const double q = qDistance();
    double room = QuyRPPrintableRight(canvas);
    if (room < q) {
        newLine();
        room = QuyRPPrintableRight(canvas);
    }
    if (canvas->textWidth(text) < room) {
        canvas->print(text);
        return;
    }
    QString piece = text;
    double width = canvas->textWidth(piece);
    room -= q;
    // i is the 1-based start of the rest: after a first piece of 12 characters it is 13, and
    // mid(12) continues right behind that piece.
    for (qsizetype i = 1; i < text.size();) {
        const qsizetype before = piece.size();
        for (bool changed = true; width > room && changed;) {
            const QString cut = cutBack(piece);
            changed = cut != piece;
            piece = cut;
            width = canvas->textWidth(piece);
        }
        // Without a cut the piece goes to a new line and is split between characters where needed;
        // after a cut the new line follows the piece.
        if (piece.size() == before) {
            newLine();
            printCharacters(piece);
        } else {
            canvas->print(piece);
            newLine();
        }
        room = QuyRPPrintableRight(canvas) - q;
        i += piece.size();
        piece = text.mid(i - 1);
        width = canvas->textWidth(piece);
        if (width < room) {
            canvas->print(piece);
            break;
        }
    }
}

void TQuyTXTV::printCharacters(const QString& text)
{
    ReportCanvas* canvas = baseReport_;
    for (const QChar c : text) {
        if (canvas->textWidth(QString(c)) > QuyRPPrintableRight(canvas))
            newLine();
        canvas->print(QString(c));
    }
}

void TQuyTXTV::printCells(const QString& text)
{
    // mid(1) drops the leading tab, which would otherwise give an empty first cell. Empty cells
    // inside count: "A", two tabs, "B" makes three printTab calls.
    for (const QString& cell : text.mid(1).split(QLatin1Char('\t')))
        baseReport_->printTab(cell.trimmed());
}
