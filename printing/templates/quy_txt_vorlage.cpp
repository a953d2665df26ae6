/*
 * Turns template files into print output: dot commands are carried out, variables replaced and the
 * remaining text passed on. A job has two passes: a BeforeDrucke... method resets the job state
 * and reads the files ahead for orientation, quarter mode and input fields, then the matching
 * Drucke... method runs each found file between fileStart and fileEnd. Bands and input values
 * belong to the job and carry over from file to file, while loops, frames and conditions start
 * afresh. During a file the canvas callbacks point to this object, which reprints footer and
 * header on a new page.
 */
#include "printing/templates/quy_txt_vorlage.h"

#include "base/dates/date_format.h"
#include "base/dates/date_time.h"
#include "base/dates/program_date.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/text/file_name_text.h"
#include "base/text/string_tokens.h"
#include "framework/report/report_routines.h"
#include "printing/templates/am_txtvorlage_input.h"
#include "printing/templates/template_files.h"

#include <QFileInfo>

namespace {

const QString kModule = QStringLiteral("Quy_TXTVorlage");

} // namespace

TQuyTXTVorlage::TQuyTXTVorlage(QObject* parent) : TQuyTXTV(parent)
{
    // Goes through the setter so that the comment prefix is set along with the command character.
    setPunktbefehl(QLatin1Char('.'));
}

TQuyTXTVorlage::~TQuyTXTVorlage() = default;

void TQuyTXTVorlage::setPunktbefehl(QChar c)
{
    punktbefehl_ = c;
    // The doubled command character marks a comment: "." gives "..".
    setCommentPrefix(QString(2, c));
}

void TQuyTXTVorlage::reportError(const QString& message)
{
    QuyErrorBox(QuyInternalErrorText(kModule, message));
    // An error can be reported without a report attached, and a canvas that is already aborted is
    // left alone.
    if (BaseReport() && !canvas().aborted())
        canvas().abort();
}

// Job -----------------------------------------------------------------------------------------

void TQuyTXTVorlage::jobReset()
{
    // Portrait is the starting point because preScan changes the orientation only when a template
    // asks for it.
    canvas().setOrientation(PageOrientation::Portrait);
    orientationLines_ = 0;
    inputList_.clear();
    // Bands outlive a single file, so without this the next job would print the header and footer
    // of the last one.
    header_ = Band{};
    footer_ = Band{};
    // Quarter mode ends with the job, so a later job of the same object prints whole pages.
    quarterMode_ = false;
    QuyRPSetupPage(&canvas());
}

void TQuyTXTVorlage::preScan(const QString& fileName)
{
    setVorlage(fileName);
    // Reads the raw lines, without replacing variables or evaluating conditions, so a command
    // inside an .IF block counts here too.
    for (const QString& line : QuyReadTemplateLines(fileName)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String(".INPUT_"), Qt::CaseInsensitive)) {
            // ".INPUT_" is 7 characters long: ".INPUT_Name=Meier" adds "Name=Meier". The line may
            // be indented, while the commands below must start in the first column.
            inputList_.append(trimmed.mid(7));
            continue;
        }
        if (!line.startsWith(punktbefehl_))
            continue;
        const TemplateCommand command(line, punktbefehl_);
        const bool landscape = command.bare("QUERFORMAT");
        if (landscape || command.bare("HOCHFORMAT")) {
            // The first orientation line of the whole job decides; later ones, also those of other
            // files, only raise the counter.
            if (orientationLines_++ == 0)
                canvas().setOrientation(landscape ? PageOrientation::Landscape
                                                  : PageOrientation::Portrait);
        } else if (command.bare("4XA6AUFA4")) {
            switchQuarterMode();
            setQuarterSection(records_.number);
        }
    }
}

QString TQuyTXTVorlage::resolveProjectLine(const QString& line) const
{
    // With a handler set, its name is looked up as it stands, without either folder. An empty
    // result means that no file was found.
    if (OnNextVorlage) {
        QString name = line;
        OnNextVorlage(const_cast<TQuyTXTVorlage*>(this), name);
        return QuyFindFileIgnoringCase(name);
    }
    // The letter paper folder comes first, so a file there wins over one of the same name in the
    // project folder.
    const QString inLetterPaper = QuyFindFileIgnoringCase(letterPaperFolder_ + line);
    return inLetterPaper.isEmpty() ? QuyFindFileIgnoringCase(projectFolder_ + line) : inLetterPaper;
}

QStringList TQuyTXTVorlage::projectLines(const QString& projectFile) const
{
    QStringList lines;
    for (const QString& line : QuyReadTemplateLines(projectFile))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    return lines;
}

bool TQuyTXTVorlage::BeforeDruckeProjekt(const QString& folder, const QString& projectFile)
{
    checkCanvas();
    projectFolder_ = QuyIncludeBackslash(folder);
    letterPaperFolder_ = QuyLetterPaperFolder(projectFolder_);
    const QString project = QuyFindFileIgnoringCase(projectFolder_ + projectFile);
    if (project.isEmpty()) {
        reportError(QStringLiteral("Projektdatei \r") + projectFolder_ + projectFile +
                    QStringLiteral("\rnicht gefunden."));
        return false;
    }
    projectName_ = project;
    // Must come before the scan, since preScan appends to inputList_ and counts orientation lines
    // over all files.
    jobReset();
    bool anyFile = false;
    for (const QString& line : projectLines(project)) {
        const QString file = resolveProjectLine(line);
        if (file.isEmpty())
            continue;
        anyFile = true;
        preScan(file);
    }
    // A project whose lines all lead to no file fails without a message.
    if (!anyFile)
        return false;
    if (inputList_.isEmpty())
        return true;
    Tam_TXTVorlage_Input dialog;
    // Cancelling makes the result false, yet Execute has then already put the typed texts into
    // inputList_.
    return dialog.Execute(&inputList_);
}

bool TQuyTXTVorlage::DruckeProjekt(const QString& folder, const QString& projectFile)
{
    checkCanvas();
    // The folders are worked out again, but the job is not reset: orientation, quarter mode and
    // input values of the preceding BeforeDruckeProjekt stay in force.
    projectFolder_ = QuyIncludeBackslash(folder);
    letterPaperFolder_ = QuyLetterPaperFolder(projectFolder_);
    const QString project = QuyFindFileIgnoringCase(projectFolder_ + projectFile);
    if (project.isEmpty()) {
        reportError(QStringLiteral("Projektdatei \r") + projectFolder_ + projectFile +
                    QStringLiteral("\rnicht gefunden."));
        return false;
    }
    projectName_ = project;
    for (const QString& line : projectLines(project)) {
        const QString file = resolveProjectLine(line);
        // A line without a file is passed over and does not change the result.
        if (!file.isEmpty())
            runFile(file);
    }
    return true;
}

bool TQuyTXTVorlage::BeforeDruckeStringList(const QStringList* files)
{
    checkCanvas();
    if (!files) {
        reportError(QStringLiteral("Stringlist nicht zugeordenet"));
        return false;
    }
    jobReset();
    for (const QString& name : *files) {
        const QString file = QuyFindFileIgnoringCase(name);
        if (file.isEmpty())
            continue;
        letterPaperFolder_ = QuyLetterPaperFolder(QFileInfo(file).path() + QLatin1Char('/'));
        preScan(file);
    }
    // Unlike BeforeDruckeProjekt, this shows no dialog, so the collected inputs keep their
    // defaults.
    return true;
}

bool TQuyTXTVorlage::DruckeStringList(const QStringList* files, const QString& folder)
{
    checkCanvas();
    if (!files) {
        reportError(QStringLiteral("Stringlist nicht zugeordenet"));
        return false;
    }
    letterPaperFolder_ = QuyLetterPaperFolder(QuyIncludeBackslash(folder));
    for (const QString& name : *files) {
        const QString file = QuyFindFileIgnoringCase(name);
        if (!file.isEmpty())
            runFile(file);
    }
    return true;
}

bool TQuyTXTVorlage::DruckeDatei(const QString& fileName)
{
    checkCanvas();
    const QString file = QuyFindFileIgnoringCase(fileName);
    if (file.isEmpty()) {
        reportError(QStringLiteral("Datei ") + fileName + QStringLiteral("nicht gefunden."));
        return false;
    }
    // No scan takes place here: input variables get values only from what an earlier scan left in
    // inputList_.
    return runFile(file);
}

bool TQuyTXTVorlage::DruckKopf()
{
    checkCanvas();
    canvas().print(headerText_);
    newLine();
    return !canvas().aborted();
}

bool TQuyTXTVorlage::DruckFuss()
{
    checkCanvas();
    canvas().print(footerText_);
    newLine();
    return !canvas().aborted();
}

// File ----------------------------------------------------------------------------------------

bool TQuyTXTVorlage::runFile(const QString& fileName)
{
    fileStart();
    setVorlage(fileName);
    try {
        DruckeVorlage();
    } catch (...) {
        // Needed on the error path too, or the canvas would keep callbacks that refer to this
        // object.
        fileEnd();
        throw;
    }
    fileEnd();
    return true;
}

void TQuyTXTVorlage::fileStart()
{
    records_ = Loop{};
    details_ = Loop{};
    wordWrapSetting_ = true;
    drawing_ = true;
    listHeaderPosition_ = -1;
    replay_ = false;
    replicateActive_ = false;
    minHeightActive_ = false;
    textFrame_ = false;
    stripCounter_ = 1;
    bulletMargin_.reset();
    fontPushes_ = 0;
    PDFAnhangListe.clear();
    conditions_.clear();
    // The previous callbacks are kept before being replaced, so that fileEnd can hand the canvas
    // back as it was.
    savedNewPage_ = canvas().onNewPage;
    savedPrintFooter_ = canvas().onPrintFooter;
    canvas().onNewPage = [this] { onEngineNewPage(); };
    canvas().onPrintFooter = [this] { onEnginePrintFooter(); };
    // Called last, so that nothing the handler sets is wiped by the resets above.
    if (BeforePrint)
        BeforePrint(this);
}

void TQuyTXTVorlage::fileEnd()
{
    // The callbacks are put back only while a report is still attached.
    if (BaseReport()) {
        canvas().onNewPage = savedNewPage_;
        canvas().onPrintFooter = savedPrintFooter_;
    }
    if (AfterPrint)
        AfterPrint(this);
    // Cleared after AfterPrint, so the conditions still exist while the handler runs.
    conditions_.clear();
}

// Segments ------------------------------------------------------------------------------------

QString TQuyTXTVorlage::ProcessLine(const QString& segment)
{
    if (segment.isEmpty())
        return {};
    // While a band is being collected its segments are stored unprocessed. Variables are thus
    // replaced anew at each printing, which lets the page number in a footer change from page to
    // page.
    for (auto [band, end] : {std::pair{&header_, "ENDKOPF"}, std::pair{&footer_, "ENDFUSS"}}) {
        if (!band->collecting)
            continue;
        if (segment.startsWith(QLatin1Char('.') + QLatin1String(end), Qt::CaseInsensitive)) {
            // Must be off before printBand, which sends the stored segments through ProcessLine
            // again; otherwise they would be appended to the band instead of printed.
            band->collecting = false;
            printBand(*band, band == &header_);
        } else {
            band->segments.append(segment);
        }
        return {};
    }
    // Replacing comes before the command test, so commands can take variables in their arguments.
    QString s = replaceVariables(segment);
    if (isCommandLine(s)) {
        // These declarations were already gathered by preScan and print nothing.
        if (s.startsWith(QLatin1String(".INPUT_"), Qt::CaseInsensitive))
            return {};
        const TemplateCommand command(s, punktbefehl_);
        const bool landscape = command.bare("QUERFORMAT");
        if (landscape || command.bare("HOCHFORMAT")) {
            setOrientationInPlace(landscape ? PageOrientation::Landscape
                                            : PageOrientation::Portrait);
            return {};
        }
        if (command.bare("4XA6AUFA4")) {
            switchQuarterMode();
            QuyRPQuarterFrames(&canvas());
            setQuarterSection(records_.number);
            return {};
        }
        return ExecuteCommand(s);
    }
    if (columnMode_)
        s = convertSeparators(s);
    return suppressed() ? QString() : s;
}

bool TQuyTXTVorlage::isCommandLine(const QString& segment) const
{
    if (segment.startsWith(punktbefehl_))
        return true;
    // These are recognised with a dot even when another command character is set: with "#", ".IF("
    // is still a command.
    static const char* const alwaysDot[] = {".IF(", ".ENDIF", ".EXIT_IF(", ".INPUT_"};
    for (const char* start : alwaysDot)
        if (segment.startsWith(QLatin1String(start), Qt::CaseInsensitive))
            return true;
    return false;
}

QString TQuyTXTVorlage::replaceVariables(QString s)
{
    const QString v(variablenzeichen_);
    // Read once, so that the print date and time in a segment belong to the same moment.
    const TDateTime now = QuyClockNow();
    const std::pair<const char*, QString> builtIns[] = {
        {"DETAILLFDNR", QString::number(details_.number)},
        {"LFDNR", QString::number(records_.number)},
        {"SYSTEMDATUM", QuyDateToStr(QuySystemDate())},
        {"DRUCKDATUM", QuyDateToStr(now)},
        {"DRUCKZEIT", QuyTimeToStr(now)},
        {"SNR", QString::number(canvas().pageNumber())}};
    // The name is matched with its sign on both sides, so LFDNR does not hit the end of
    // DETAILLFDNR.
    for (const auto& [name, value] : builtIns)
        s.replace(v + QLatin1String(name) + v, value);
    for (const QString& line : inputList_)
        s.replace(v + QStringLiteral("INPUT_") + QuyGetToken(line, QLatin1Char('='), 0) + v,
                  QuyTextAfterNthChar(line, QLatin1Char('='), 1));
    // Suppressed text will not be printed, so the handler is not asked for its variables.
    if (suppressed() || !OnVariable || !s.contains(variablenzeichen_))
        return s;

    // Pairs are taken from the segment as written: an inserted value is never scanned again,
    // and a name asked once is replaced wherever it stands.
    QHash<QString, QString> values;
    QString result;
    qsizetype pos = 0;
    bool stopped = false;
    for (;;) {
        const qsizetype open = s.indexOf(variablenzeichen_, pos);
        const qsizetype close = open < 0 ? -1 : s.indexOf(variablenzeichen_, open + 1);
        if (close < 0)
            break;
        const QString name = s.mid(open + 1, close - open - 1);
        if (name.isEmpty()) {
            stopped = true;
            break;
        }
        if (!values.contains(name)) {
            // The handler writes into a member that is not cleared between calls. The result is
            // then stored by name, so a repeated name does not call the handler again.
            OnVariable(this, name, lastVariableValue_);
            values.insert(name, lastVariableValue_);
        }
        // With "&" as the sign and X = 7, "A &X& B &X&" grows to "A 7" and then "A 7 B 7", with a
        // single call of the handler.
        result += s.mid(pos, open - pos) + values.value(name);
        pos = close + 1;
    }
    QString rest = s.mid(pos);
    // An empty name ends the scan, but names already known are still replaced in the rest: "&X& &&
    // &X&" with X = 7 becomes "7 && 7".
    if (stopped)
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            rest.replace(v + it.key() + v, it.value());
    return result + rest;
}

QString TQuyTXTVorlage::convertSeparators(const QString& segment) const
{
    QStringList cells = segment.split(spaltentrenner_);
    // Spaces are dropped only next to a separator: with "|", " Art | Preis " becomes " Art", a tab
    // and "Preis ". The indent of the first cell and the end of the last stay.
    for (qsizetype i = 0; i < cells.size(); ++i) {
        QString& cell = cells[i];
        if (i + 1 < cells.size())
            while (cell.endsWith(QLatin1Char(' ')))
                cell.chop(1);
        if (i > 0)
            while (cell.startsWith(QLatin1Char(' ')))
                cell.remove(0, 1);
    }
    return cells.join(QLatin1Char('\t'));
}

void TQuyTXTVorlage::AfterNewLine()
{
    if (!bulletMargin_)
        return;
    // The margin is restored once, after the first line break that follows. The position must be
    // moved too, since the new line has already begun at the old margin.
    canvas().setLeftMargin(*bulletMargin_);
    canvas().setX(*bulletMargin_);
    bulletMargin_.reset();
}

// Page layout ---------------------------------------------------------------------------------

void TQuyTXTVorlage::setOrientationInPlace(PageOrientation orientation)
{
    // An orientation already set by the scan ends here, so its command causes no page break.
    if (canvas().orientation() == orientation)
        return;
    // Margins are read before turning and written back, so the turned page keeps the same four
    // values.
    const QMarginsF margins = canvas().margins();
    canvas().setOrientation(orientation);
    canvas().setMargins(margins);
    // A page still on its first line is simply turned; once lines have been printed, a new page is
    // needed.
    if (canvas().lineNumber() > 1)
        canvas().newPage();
}

void TQuyTXTVorlage::switchQuarterMode()
{
    quarterMode_ = true;
    const QMarginsF& waste = canvas().waste();
    // With a width of 210 and a waste of 5 on both sides, right is 205 and the column borders are
    // 5, 102.5 and 205.
    const double right = canvas().pageWidth() - waste.right();
    const double bottom = canvas().pageHeight() - waste.bottom();
    quarterX_[0] = waste.left();
    quarterX_[1] = right / 2;
    quarterX_[2] = right;
    quarterY_[0] = waste.top();
    quarterY_[1] = bottom / 2;
    quarterY_[2] = bottom;
}

void TQuyTXTVorlage::setQuarterSection(int recordNumber)
{
    // A number below 1, as before the first record, is treated as the first quarter.
    const int n = std::max(recordNumber, 1);
    const int quarter = n % 4;
    if (quarter == 1 && n > 1) {
        canvas().newPage();
        QuyRPQuarterFrames(&canvas());
    }
    // Quarters fill downwards, then to the right: 1 is top left, 2 bottom left, 3 top right, 4
    // bottom right. Record 5 has remainder 1 again and starts a new page.
    const int column = quarter == 1 || quarter == 2 ? 0 : 1;
    const int row = quarter == 1 || quarter == 3 ? 0 : 1;
    canvas().setSectionLeft(quarterX_[column] + randMargins_.left());
    canvas().setSectionRight(quarterX_[column + 1] - randMargins_.right());
    canvas().setSectionTop(quarterY_[row] + randMargins_.top());
    canvas().setSectionBottom(quarterY_[row + 1] - randMargins_.bottom());
    canvas().home();
}

void TQuyTXTVorlage::printBand(const Band& band, bool header)
{
    if (band.segments.isEmpty())
        return;
    ReportCanvas& c = canvas();
    // The edge counts from the top for a header and from the bottom for a footer: with page height
    // 297, edge 10 and height 20, the footer runs from 267 to 287.
    const double top = header ? band.edge : c.pageHeight() - (band.edge + band.height);
    c.setSectionLeft(band.left);
    c.setSectionRight(c.pageWidth() - band.right);
    c.setSectionTop(top);
    c.setSectionBottom(top + band.height);
    c.home();
    c.pushFont();
    c.pushTabs();
    c.setLeftMargin(band.left);
    c.setTopMargin(top);
    for (const QString& segment : band.segments) {
        // The segments may hold commands as well as text; a command can yield an empty string, and
        // then nothing is printed.
        const QString text = ProcessLine(segment);
        if (!text.isEmpty())
            printText(text);
    }
    // Undoes the section and margins set for the band, so the body continues at its own top. Font
    // and tabs are restored separately by the pops.
    setBodySection();
    c.home();
    c.popFont();
    c.popTabs();
}

void TQuyTXTVorlage::setBodySection()
{
    ReportCanvas& c = canvas();
    // When both bands exist, the header decides the left and right margins of the body.
    const Band& top = header_.defined ? header_ : footer_;
    const double left = header_.defined || footer_.defined ? top.left : c.margins().left();
    const double right = header_.defined || footer_.defined ? top.right : c.margins().right();
    // Printing a band moves the top margin into it: without a header the body starts at the top
    // margin the footer was defined under.
    const double headerBottom = header_.defined   ? header_.edge + header_.height
                                : footer_.defined ? footer_.top
                                                  : c.margins().top();
    // Measured from the bottom of the page: a footer with edge 10 and height 20 gives 30, and the
    // body ends kBandGap above that.
    const double footerTop = footer_.defined ? footer_.edge + footer_.height : c.margins().bottom();
    c.setSectionLeft(left);
    c.setSectionRight(c.pageWidth() - right);
    c.setSectionTop(headerBottom + kBandGap);
    c.setSectionBottom(c.pageHeight() - footerTop - kBandGap);
    c.setLeftMargin(left);
    c.setTopMargin(headerBottom + kBandGap);
}

void TQuyTXTVorlage::onEngineNewPage()
{
    // Sends the reading position back to the list header so that it appears on the new page too,
    // after noting where to go on. The replay_ flag keeps a page break during this repetition from
    // jumping back again and losing that place.
    if (listHeaderPosition_ >= 0 && !replay_) {
        returnPosition_ = readAheadOffset();
        setAuswertungsposition(listHeaderPosition_);
        replay_ = true;
    }
    // An open text frame starts anew on this page; onEnginePrintFooter draws the piece belonging
    // to the page that ends.
    if (textFrame_)
        frameTop_ = canvas().lineTop();
    printBand(footer_, false);
    printBand(header_, true);
}

void TQuyTXTVorlage::onEnginePrintFooter()
{
    if (!textFrame_ || suppressed())
        return;
    ReportCanvas& c = canvas();
    const ReportBrush brush = c.brush();
    // The clear style draws only the outline, since a filled rectangle would cover the text
    // already printed inside the frame.
    c.setBrush(ReportBrush{brush.color, ReportBrushStyle::Clear});
    c.rectangle(frameLeft_, frameTop_, frameRight_, c.lineTop());
    c.setBrush(brush);
}
