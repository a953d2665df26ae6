// The report run of the base print dialog: the template copies out of the store, the template
// printer's callbacks, the outputs and the template variables.

#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_params.h"
#include "base/errors.h"
#include "base/file_utils.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/program_version.h"
#include "base/text/file_name_text.h"
#include "base/text/number_format.h"
#include "base/text/string_charsets.h"
#include "base/text/string_join.h"
#include "base/text/string_numbers.h"
#include "base/text/string_tokens.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/form_sl.h"
#include "framework/report/preview_mail.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_file.h"
#include "framework/report/report_routines.h"
#include "framework/report/vorschau_dlg.h"
#include "printing/dialog/d_druck_vorlage.h"
#include "printing/dialog/quy_print_pdf_file.h"
#include "printing/store/dm_druckv.h"
#include "printing/templates/quy_txt_vorlage.h"
#include "services/cache/dm_fast.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_dt.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

namespace {

// Carries one print pass from the stored template to its output. RP->execute drives it through the
// handlers set in bindVorlage: temporary copies of the template are made, the template printer
// fills the canvas from them, and the finished document is saved to a report file that the chosen
// output reads. While printing, Vorlage calls back for records, nested templates, bitmaps and
// variables. The steps share the temporary file names and the list of PDF attachments as fields,
// so bindVorlage has to run first and each exit has to clean them up.
const QString kBriefpapier = QStringLiteral("BRIEFPAPIER");

// Zero bytes are no error and leave an empty file; only a failed open or write raises.
void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) < 0)
        throw QuyException(
            QStringLiteral("Die Datei \r%1\rkann nicht geschrieben werden.").arg(file));
}

} // namespace

// The Vorlage handlers are also lent to the workbook export, so they must work while RP is not
// printing. They capture this and must not be called after the dialog is gone.
void Td_DruckVorlage::bindVorlage()
{
    Vorlage->setBaseReport(RP);
    Vorlage->OnVariable = [this](QObject*, const QString& name, QString& value) {
        OnVariable(name, value);
    };
    Vorlage->OnNextRecord = [this](QObject*, const QString& kennung, bool first, bool& ende) {
        // An abort ends the record loop from inside: the printer sees ende and the form is not
        // asked for another record.
        if (Abbruch) {
            ende = true;
            return;
        }
        if (first)
            tacho->setValue(0);
        // The bar wraps instead of stopping at its end: with a maximum of 100, the step after 100
        // gives 101 % 101 = 0. The added 1 also keeps the divisor from being 0 when the maximum is
        // 0.
        tacho->setValue((tacho->value() + 1) % (tacho->maximum() + 1));
        NextRecord(RP, kennung, ende, first);
        // The WENN_LETZTER_DATENSATZ variables answer from this value until the next record is
        // fetched.
        LetzterDatensatz = ende;
        // With fewer than two lines left the record starts on a new page. The running() test
        // matters for the export, which calls this handler without executing the report.
        if (!ende && RP->running() && RP->linesLeft() < 2)
            RP->newPage();
    };
    Vorlage->OnNextDetailRecord = [this](QObject*, const QString& kennung, bool first, bool& ende) {
        if (Abbruch) {
            ende = true;
            return;
        }
        NextDetailRecord(RP, kennung, ende, first);
        DetailEnde = ende;
    };
    Vorlage->AfterLastRecord = [this](QObject*, const QString& kennung) {
        AfterLastRecord(RP, kennung);
    };
    // The name comes in as a template name and goes out as the path of a local copy. Every call
    // overwrites the same file, so the printer must be done with one nested template before it
    // asks for the next.
    Vorlage->OnNextVorlage = [this](QObject*, QString& name) {
        SaveInhaltToFile(Pfad, name, txtDatei_);
        name = txtDatei_;
    };
    Vorlage->OnNextBmp = [this](QObject*, QString& name) {
        SaveBitmapToFile(Pfad, name, bmpDatei_);
        name = bmpDatei_;
    };

    RP->onBeforePrint = [this] { RPBeforePrint(); };
    RP->onPrint = [this] { RPPrint(); };
    RP->onNewPage = [this] { NewPage(RP); };
    RP->onAfterPrint = [this] { RPAfterPrint(); };

    VorschauDlg->OnInitSaveDlg = [this](QObject*, QFileDialog* dialog) {
        const QString folder = Datenbank()->DatenPfad;
        dialog->setDirectory(folder);
        // The folder is joined without a separator, so DatenPfad must end with one.
        dialog->selectFile(folder + QuyToSafeName(PDFDateiname) + QStringLiteral(".pdf"));
    };
    VorschauDlg->OnInitEMail = [this](QObject*, QString& empfaenger, QString& email,
                                      QString& subject, QString& text, QString& datei) {
        empfaenger.clear();
        email.clear();
        text.clear();
        // The template's caption, as the user chose it; the file keeps the technical name.
        subject = cb_Auswahl->Key().isEmpty() || cb_Auswahl->Text().trimmed().isEmpty()
                      ? windowTitle()
                      : cb_Auswahl->Text();
        datei = QuyToSafeName(PDFDateiname);
    };
    QuyUsePreviewMailSender(VorschauDlg);
}

// Store ---------------------------------------------------------------------------------------

bool Td_DruckVorlage::FindVorlage(const QString& pfad, const QString& dateiname)
{
    const auto open = [this, &dateiname](const QString& path) {
        // Both lookups share this dataset, so the previous result is closed before the statement
        // and its parameters are set again.
        dt_DruckV.close();
        dt_DruckV.setSelectSql(QStringLiteral("SELECT * FROM VQ_DRUCKV WHERE PFAD = :PFAD AND "
                                              "DATEINAME = :DATEINAME ORDER BY ID"));
        // Only the arguments are converted to upper case, the columns are compared as stored.
        QuySetParamStr(dt_DruckV.params(), QStringLiteral("PFAD"), QuyUpperCase(path));
        QuySetParamStr(dt_DruckV.params(), QStringLiteral("DATEINAME"), QuyUpperCase(dateiname));
        dt_DruckV.open();
        return !dt_DruckV.isEmpty();
    };
    // The second query runs only when the first finds nothing, so a BRIEFPAPIER row hides a row of
    // the same name under pfad. The dataset stays open on the hit with the lowest ID, and the
    // callers read INHALT or BITMAP from it.
    return open(kBriefpapier) || open(pfad);
}

void Td_DruckVorlage::SaveInhaltToFile(const QString& pfad, const QString& dateiname,
                                       const QString& file)
{
    // Removed first, so that a template that is not found leaves no file instead of the content of
    // the previous one. A missing template raises no error here.
    QFile::remove(file);
    if (FindVorlage(pfad, dateiname))
        writeFile(file, dt_DruckV.fieldByName(QStringLiteral("INHALT")).asBytes());
}

bool Td_DruckVorlage::SaveBitmapToFile(const QString& pfad, const QString& dateiname,
                                       const QString& file)
{
    QFile::remove(file);
    if (!FindVorlage(pfad, dateiname))
        return false;
    writeFile(file, dt_DruckV.fieldByName(QStringLiteral("BITMAP")).asBytes());
    // True means that a row was found and its file written; a BITMAP of zero bytes still counts.
    return QFile::exists(file);
}

// Run -----------------------------------------------------------------------------------------

void Td_DruckVorlage::SetPDFDateiname(const QString& name)
{
    PDFDateiname = name;
}

// Without a choice in the combo box the title falls back to Dateiname. RPBeforePrint replaces it
// as soon as a PDF name is known.
QString Td_DruckVorlage::writerTitle() const
{
    return QuyToSafeName(cb_Auswahl->Key().isEmpty() ? Dateiname : cb_Auswahl->Text());
}

void Td_DruckVorlage::PrepareVorlageFiles()
{
    RP->setUnits(ReportUnits::Millimetres);
    RP->setLineHeightMethod(LineHeightMethod::Font);
    vorDatei_ = QuyNewTempFile(QStringLiteral(".vor"));
    txtDatei_ = QuyNewTempFile(QStringLiteral(".txt"));
    bmpDatei_ = QuyNewTempFile(QStringLiteral(".bmp"));
    SaveInhaltToFile(Pfad, Dateiname, vorDatei_);
    // Needs the template content on disk, so it comes after the copy.
    Vorlage->BeforeDruckeProjekt(QuyFilePath(vorDatei_), QuyLastPathPart(vorDatei_));
    // A template without a record loop never reaches OnNextRecord and so prints as if on its last
    // record.
    LetzterDatensatz = true;
}

void Td_DruckVorlage::deleteVorlageFiles()
{
    for (QString* file : {&vorDatei_, &txtDatei_, &bmpDatei_}) {
        if (!file->isEmpty())
            QFile::remove(*file);
        // Clearing the names makes a second call harmless, which happens when RPPrint cleans up
        // and runReport then catches the same exception.
        file->clear();
    }
}

void Td_DruckVorlage::runReport()
{
    // RPPrint only appends to the list, so attachments of the previous pass would be printed again
    // without this.
    pdfAnhaenge_.clear();
    try {
        RP->execute();
    } catch (...) {
        // RPBeforePrint has no cleanup of its own; what it created before an error is removed
        // here.
        deleteVorlageFiles();
        if (!reportDatei_.isEmpty())
            QFile::remove(reportDatei_);
        reportDatei_.clear();
        throw;
    }
}

void Td_DruckVorlage::RPBeforePrint()
{
    RP->setPrinterName(Druckername);
    reportDatei_ = QuyNewReportFileName();
    RP->setTitle(writerTitle());
    PrepareVorlageFiles();
    BeforePrint(RP);
    // BeforePrint has already run, so a name set by the form wins. Otherwise the name is built
    // from Pfad and Dateiname, and from the window title if that is blank too.
    if (PDFDateiname.trimmed().isEmpty())
        SetPDFDateiname(
            QuyJoin(QuyFileNameNoExt(Pfad), QuyFileNameNoExt(Dateiname), QStringLiteral(" ")));
    if (PDFDateiname.trimmed().isEmpty())
        SetPDFDateiname(windowTitle());
    // Numbers the passes of a serial print. "Brief" becomes "Brief_0001" while the bar stands at
    // 0, and later passes count the name kept from the pass before up to "Brief_0002". This relies
    // on the bar being moved between the passes. isHidden is used because isVisible would also be
    // false whenever a parent widget is not shown.
    if (!tacho_Seriendruck->isHidden())
        SetPDFDateiname(tacho_Seriendruck->value() == 0 ? PDFDateiname + QStringLiteral("_0001")
                                                        : QuyIncLast4Digits(PDFDateiname));
    if (!PDFDateiname.isEmpty())
        RP->setTitle(QuyToSafeName(PDFDateiname));
}

void Td_DruckVorlage::RPPrint()
{
    const QString folder = QuyFilePath(vorDatei_);
    const QString project = QuyLastPathPart(vorDatei_);
    try {
        if (!RP->aborted())
            Vorlage->DruckeProjekt(folder, project);
        pdfAnhaenge_ << Vorlage->PDFAnhangListe;
        // The form decides after each pass whether another follows; the default hook says no.
        while (RepeatTemplate() && !RP->aborted() && !Abbruch) {
            RP->newPage();
            // Copied again because the file must match Pfad and Dateiname as they stand now, which
            // lets RepeatTemplate switch to another template.
            SaveInhaltToFile(Pfad, Dateiname, vorDatei_);
            Vorlage->DruckeProjekt(folder, project);
            pdfAnhaenge_ << Vorlage->PDFAnhangListe;
        }
    } catch (...) {
        deleteVorlageFiles();
        throw;
    }
    deleteVorlageFiles();
}

void Td_DruckVorlage::RPAfterPrint()
{
    AfterPrint(RP);
    // stammVariable loads this row once and keeps it open; closing it makes the next pass read the
    // address afresh.
    dt_Stamm.close();
    try {
        QuySaveReportFile(RP->document(), reportDatei_);
        VorschauDlg->FileName = reportDatei_;
        const QScreen* screen = QGuiApplication::primaryScreen();
        // A screen 1080 pixels high gets -1, one of 900 pixels gets 100, as does a missing screen.
        VorschauDlg->SetZoomFactor(!screen || screen->geometry().height() <= 1000 ? 100 : -1);
        produceOutput();
    } catch (...) {
        QFile::remove(reportDatei_);
        reportDatei_.clear();
        throw;
    }
    // The report file lives only until produceOutput returns, so an output has to be finished with
    // it by then.
    QFile::remove(reportDatei_);
    reportDatei_.clear();
}

void Td_DruckVorlage::produceOutput()
{
    switch (Ausgabe) {
    case AusgabeVorschau:
        VorschauDlg->Execute();
        break;
    case AusgabeDrucker:
        VorschauDlg->PrinterName = Druckername;
        VorschauDlg->Print();
        // Attached PDFs are sent only with the printer output; preview and PDF output leave them
        // out.
        PrintPDFAnhaenge();
        break;
    case AusgabePDFVerzeichnis: {
        QString name;
        // The default hook returns an empty name, which raises the internal error below, so a form
        // that offers the folder output must override it.
        QuyGetPDFDateinameOhneExt(name);
        if (name.trimmed().isEmpty())
            QuyRaiseInternalError(objectName(),
                                  QStringLiteral("QuyGetPDFDateinameOhneExt ist nicht zugeodnet."));
        if (!PDFVorsilbe.trimmed().isEmpty())
            name = PDFVorsilbe + QLatin1Char('_') + name;
        // With the prefix "Mai" and the name "Liste" the file is "Mai_Liste.pdf", or a free
        // variant if that exists. PDFVerzeichnis must end with a separator.
        QuyRPRenderPDF(reportDatei_,
                       QuyUniqueFileNameIfExists(PDFVerzeichnis + QuyToSafeName(name) +
                                                 QStringLiteral(".pdf")));
        break;
    }
    case AusgabePDFDatei:
        // The free name is stored back, so that the caller can read which file was really written.
        PDFZielDatei = QuyUniqueFileNameIfExists(PDFZielDatei);
        QuyRPRenderPDF(reportDatei_, PDFZielDatei);
        break;
    default:
        break;
    }
}

void Td_DruckVorlage::PrintPDFAnhaenge()
{
    if (pdfAnhaenge_.isEmpty())
        return;
    // One temporary file serves all attachments in turn, so QuyPrintPDFFile must have read it
    // before the next one is saved over it. A name without a stored row is skipped silently.
    const QString file = QuyNewTempFile(QStringLiteral(".pdf"));
    try {
        for (const QString& name : std::as_const(pdfAnhaenge_))
            if (SaveBitmapToFile(QStringLiteral("PDF_Anhaenge"), QuyUpperCase(name), file))
                QuyPrintPDFFile(file, cb_Drucker->Key());
    } catch (...) {
        QFile::remove(file);
        throw;
    }
    QFile::remove(file);
}

void Td_DruckVorlage::RunFastReport()
{
    if (!FindVorlage(Pfad, Dateiname)) {
        // Kept for the message, because Dateiname is cleared before the error is raised.
        const QString name = Dateiname;
        Dateiname.clear();
        QuyRaiseInternalError(QString::fromLatin1(metaObject()->className()),
                              QStringLiteral("Vorlage ") + Pfad + QLatin1Char('/') + name +
                                  QStringLiteral(" nicht gefunden."));
    }
    QuyErrorBox(QStringLiteral("Report-Vorlagen (*.VaxoFastReport) können in dieser "
                               "Programmversion nicht gedruckt werden."));
}

// Variables -----------------------------------------------------------------------------------

const PrintVariableTable<Td_DruckVorlage>& Td_DruckVorlage::ownVariables()
{
    using M = VariableMatch;
    using C = PrintVariableCall<Td_DruckVorlage>;
    // Built once and shared by all dialogs, so the entries capture nothing and reach their dialog
    // through c.form. OnVariable asks this table first: a name added here hides the same name in
    // the forms.
    static const PrintVariableTable<Td_DruckVorlage> variables{
        {"STAMM.", M::Prefix,
         [](C& c) {
             QString value;
             c.form.stammVariable(c.name, c.field, value);
             return value;
         },
         "Feld der eigenen Adresse"},
        {"AKTBEARBEITER.", M::Prefix,
         [](C& c) {
             QString value;
             dmGetAdr()->GetVariable(Datenbank()->BearbeiterID, c.field, value, TDateTime(0),
                                     c.name, c.form.NameBeiUnbekannt);
             return value;
         },
         "Feld der Adresse des angemeldeten Bearbeiters"},
        {"DRUCKV.", M::Prefix,
         [](C& c) {
             QString value;
             c.form.druckvVariable(c.name, c.field, value);
             return value;
         },
         "Feld der gedruckten Druckvorlage"},
        {"PROGNAME", M::Exact, [](C&) { return kSuiteName; }, "Name des Programms"},
        {"PROGVERSION", M::Exact, [](C&) { return kProgVersion; }, "Version des Programms"},
        {"PROGNAMEVERSIONBUILD", M::Exact,
         [](C&) { return kSuiteName + u' ' + kProgVersion + u'.' + QString::number(kProgBuild); },
         "Name, Version und Build des Programms"},
        {"DRUCKDATUM", M::Exact, [](C&) { return QuyDateToStr(QuySystemDate()); },
         "Programmdatum des Drucks"},
        {"DRUCKZEIT", M::Exact, [](C&) { return QuyTimeToStr(QuySystemNow()); },
         "Uhrzeit des Drucks"},
        {"WENN_NICHT_LETZTER_DATENSATZ", M::Exact,
         [](C& c) { return QuyJaNein(!c.form.LetzterDatensatz); },
         "\"Ja\", solange nicht der letzte Datensatz gedruckt wird, sonst \"Nein\""},
        {"WENN_LETZTER_DATENSATZ", M::Exact,
         [](C& c) { return QuyJaNein(c.form.LetzterDatensatz); },
         "\"Ja\" beim letzten Datensatz, sonst \"Nein\""},
        {"_TABELLENANFANG", M::Contains, [](C& c) { return c.written; },
         "Beginn einer Tabelle; steht für sich selbst"},
    };
    return variables;
}

QList<VariableInfo> Td_DruckVorlage::OfferedVariables() const
{
    return ownVariables().infos() + Variablen.infos();
}

// Matching uses the upper-case name, split at the dots: "Stamm.Tel" gives the table STAMM and the
// field TEL, and anything after a second dot is left out of both. The first source that knows the
// name wins.
void Td_DruckVorlage::OnVariable(const QString& name, QString& value)
{
    const QString n = QuyUpperCase(name);
    QString tabelle;
    QString feld;
    if (n.contains(QLatin1Char('.'))) {
        tabelle = QuyGetToken(n, QLatin1Char('.'), 0);
        feld = QuyGetToken(n, QLatin1Char('.'), 1);
    }
    // A FastReport run has no canvas, so the hooks must cope with a null writer then.
    ReportCanvas* writer = IsFastReport ? nullptr : RP;
    PrintVariableCall<Td_DruckVorlage> call{*this, writer, name, n, feld, {}};
    if (const auto source = ownVariables().find(n, call.rest)) {
        value = source(call);
        return;
    }
    try {
        // A name without a table part goes straight to GetVariable. For the others
        // GetTabellenVariable is the last resort, asked only when no table in Variablen resolves
        // the name.
        if (tabelle.isEmpty())
            GetVariable(writer, n, value);
        else if (!Variablen.resolve(writer, name, n, tabelle, feld, value))
            GetTabellenVariable(writer, n, value, feld, tabelle);
    } catch (const std::exception& error) {
        // Shown here with the database details and raised again, so that a print stops;
        // showVariablen catches it and carries on.
        QuyShowDbError(error, objectName());
        throw;
    }
}

void Td_DruckVorlage::stammVariable(const QString& n, QString feld, QString& value)
{
    // Queried only when the first STAMM variable of a pass needs it, then reused until
    // RPAfterPrint closes it.
    if (!dt_Stamm.active()) {
        dt_Stamm.setSelectSql(QStringLiteral("SELECT * FROM VQ_ADR WHERE ID = :ID"));
        QuySetParamInt(dt_Stamm.params(), QStringLiteral("ID"), dmFast()->GetStammRecord().ID);
        dt_Stamm.open();
    }
    // An alias for templates: STAMM.TEL reads TEL1, while n still carries the name as asked.
    if (feld == QLatin1String("TEL"))
        feld = QStringLiteral("TEL1");
    // BANK is not read as a column; the short bank name is looked up from the BLZ, and is empty
    // when there is no address row.
    if (feld == QLatin1String("BANK")) {
        value = dt_Stamm.isEmpty()
                    ? QString()
                    : dmFast()->GetBankKurz(dt_Stamm.fieldByName(QStringLiteral("BLZ")).asString());
        return;
    }
    dmGet_DT()->GetAdrVariable(dt_Stamm, feld, value, TDateTime(0), n, NameBeiUnbekannt);
}

void Td_DruckVorlage::druckvVariable(const QString& n, const QString& feld, QString& value)
{
    const auto same = [this](const char* field, const QString& current) {
        return dt_getDruckV.fieldByName(QLatin1String(field))
                   .asString()
                   .trimmed()
                   .compare(current.trimmed(), Qt::CaseInsensitive) == 0;
    };
    // The row is kept as long as it belongs to the current template, so a pass with many DRUCKV
    // variables queries once. The emptiness test must come before same, which reads the current
    // row. A template that was not found is queried again each time.
    if (!dt_getDruckV.active() || dt_getDruckV.isEmpty() || !same("PFAD", Pfad) ||
        !same("DATEINAME", Dateiname)) {
        dt_getDruckV.close();
        dt_getDruckV.setSelectSql(
            QStringLiteral("SELECT FIRST 1 * FROM VQ_DRUCKV WHERE PFAD = :PFAD AND DATEINAME = "
                           ":DATEINAME AND ART = 'V' ORDER BY ID"));
        QuySetParamStr(dt_getDruckV.params(), QStringLiteral("PFAD"), QuyUpperCase(Pfad));
        QuySetParamStr(dt_getDruckV.params(), QStringLiteral("DATEINAME"), QuyUpperCase(Dateiname));
        dt_getDruckV.open();
    }
    dmGet_DT()->GetDruckVVariable(dt_getDruckV, feld, value, n, NameBeiUnbekannt);
}

// Lists the variables used by the templates under Pfad with their current values, or only those
// that nobody answers. Nothing is shown when there are none.
void Td_DruckVorlage::showVariablen(bool nurUndefinierte)
{
    QStringList names;
    if (dmDruckV()->UsedVariables(&names, Pfad) <= 0)
        return;
    // The hooks surround the list as they do a print, so a form that opens its data in BeforePrint
    // can answer here too.
    BeforePrint(RP);
    RP->setTitle(QuyToSafeName(PDFDateiname));
    QStringList lines;
    for (const QString& name : std::as_const(names)) {
        QString value;
        try {
            OnVariable(name, value);
        } catch (...) {
            // A variable that fails is treated like an unanswered one and does not stop the list.
            value = name;
        }
        // The default hooks hand back the name itself, so a value equal to the name marks an
        // unanswered variable. The excluded names are never reported; _TABELLENANFANG, for one,
        // stands for itself by design.
        const bool undefiniert =
            !name.contains(QLatin1String("_TABELLENANFANG")) &&
            !name.contains(QLatin1String("_LISTE")) &&
            !name.contains(QLatin1String("KINDBB_ABC_ANFANG")) &&
            name.trimmed().compare(QLatin1String("LFDNR"), Qt::CaseInsensitive) != 0 &&
            value == name;
        if (!nurUndefinierte || undefiniert)
            lines << name.leftJustified(30) + QStringLiteral(" = ") + value;
    }
    AfterPrint(RP);
    Td_FormSL form;
    form.ShowList(lines, (nurUndefinierte ? QStringLiteral("Undefinierte ") : QString()) +
                             QStringLiteral("Druckvariablen für ") + Pfad);
}
