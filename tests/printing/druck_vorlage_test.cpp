#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/db/mem_table.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/folder_utils.h"
#include "base/text/codec_1252.h"
#include "base/zip_archive.h"
#include "framework/controls/directory_edit.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/form_sl.h"
#include "framework/report/druck_vorschau_dlg.h"
#include "printing/dialog/d_druck_vorlage.h"
#include "printing/dialog/quy_print_pdf_file.h"
#include "printing/store/dm_druckv.h"
#include "services/dm_recht.h"
#include "tests/framework/pdf_test_printer.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <functional>

using namespace vt::test;

namespace {

// Notes the files and folders the program asks the desktop to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList paths;

public Q_SLOTS:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

// A print form of the test purpose: its record loop runs over the given names.
class TestDruck : public Td_DruckVorlage
{
public:
    QStringList names = {"Anna", "Ben", "Clara"};
    QString serienSQL;
    QString pdfName;
    QStringList captions;
    QStringList tabellenAufrufe;
    int scrolls = 0;

    using Td_DruckVorlage::OnVariable;

protected:
    void BeforePrint(ReportCanvas*) override { captions << windowTitle(); }
    void NextRecord(ReportCanvas*, const QString&, bool& ende, bool first) override
    {
        index_ = first ? 0 : index_ + 1;
        ende = index_ >= names.size() - 1;
    }
    void GetVariable(ReportCanvas*, const QString& name, QString& value) override
    {
        if (name == QLatin1String("NAME"))
            value = names.value(index_);
        else
            value = name == QLatin1String("NAMEN") ? QStringLiteral("Namen") : name;
    }
    void GetTabellenVariable(ReportCanvas* report, const QString& name, QString& value,
                             const QString& feld, const QString& tabelle) override
    {
        tabellenAufrufe << tabelle + "|" + feld;
        Td_DruckVorlage::GetTabellenVariable(report, name, value, feld, tabelle);
    }
    void GetSeriendruckSQL(QString& sql) override { sql = serienSQL; }
    void SeriendruckAfterScroll() override { ++scrolls; }
    void QuyGetPDFDateinameOhneExt(QString& name) override { name = pdfName; }

private:
    int index_ = 0;
};

QByteArray twoPagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, "Merkblatt 1");
        writer.newPage();
        painter.drawText(100, 100, "Merkblatt 2");
    }
    return bytes;
}

class DruckVorlageTest : public RechtTest
{
protected:
    DruckVorlageTest()
    {
        datenbank.DatenPfad = dir.path();
        setCommandLineArguments({"/Systemdatum=01.03.2024"});
        QuyInitSystemDate();
        addRow("V", "QIV_TEST", "TEST.VOR", "Testliste", "LISTE.TXT\r\n");
        addRow("T", "QIV_TEST", "LISTE.TXT", "",
               ".BEGIN=&NAMEN&\r\nZeile &NAME&\\par\r\n.END\r\n&STAMM.NAM&\r\n&GIBTSNICHT&\r\n");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, TEL1) VALUES (5, '0', 'Stamm', "
                   "'Musterkita', '030 123')");
        form.EnsureCreated();
    }
    ~DruckVorlageTest() override
    {
        delete dmDruckV();
        resetCommandLineArguments();
        QuyInitSystemDate();
    }

    void addRow(const char* art, const QString& pfad, const QString& datei, const QString& bez,
                const QString& inhalt, const QByteArray& bitmap = {})
    {
        fb::Transaction tr(&datenbank.dbMandant);
        fb::Query query(&tr);
        query.setSql("INSERT INTO VQ_DRUCKV (ID, ART, PFAD, DATEINAME, FREIGEGEBEN, BEZDATEI, "
                     "INHALT, BITMAP) VALUES (:ID, :ART, :PFAD, :DATEINAME, 'J', :BEZDATEI, "
                     ":INHALT, :BITMAP)");
        query.param("ID").setValue(++rowId_);
        query.param("ART").setValue(art);
        query.param("PFAD").setValue(pfad);
        query.param("DATEINAME").setValue(datei);
        query.param("BEZDATEI").setValue(bez);
        query.param("INHALT").setValue(toWindows1252(inhalt));
        if (!bitmap.isEmpty())
            query.param("BITMAP").setValue(bitmap);
        query.execute();
        tr.commit();
    }

    // Runs the dialog for the purpose and, once it shows, the action.
    bool run(const char* action, const std::function<void()>& before = {})
    {
        QTimer::singleShot(0, &form, [this, action, before] {
            // The settings are shared by every test process; start from one copy.
            child<TZymEdit>(&form, "ed_KopieAnz")->setText("1");
            if (before)
                before();
            child<QAction>(&form, action)->trigger();
        });
        return form.Execute("QIV_TEST", "TEST.VOR");
    }

    // The texts of the preview's pages, read when it shows; the preview is then closed.
    QStringList previewTexts()
    {
        QStringList texts;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&texts, &poll] {
            auto* window = qobject_cast<TDruckVorschauDlg*>(QApplication::activeModalWidget());
            if (!window)
                return;
            poll.stop();
            for (const ReportPage& page : window->Document().pages)
                for (const ReportOp& op : page.ops)
                    if (const auto* text = std::get_if<ReportTextOp>(&op))
                        texts << text->text;
            window->reject();
        });
        poll.start(10);
        EXPECT_TRUE(run("ax_Vorschau"));
        return texts;
    }

    QStringList tempFiles() const
    {
        return QDir(QuyProgramTempDir())
            .entryList({"*.vor", "*.txt", "*.bmp", "*.QuyReport", "*.pdf"}, QDir::Files);
    }

    TempDir dir;
    TempDir printed;
    ScopedTestPrinter printer{printed.path()};
    OpenedUrls opened;
    QMainWindow mainWindow; // files are opened only once the main window exists
    TestDruck form;

private:
    int rowId_ = 0;
};

TEST_F(DruckVorlageTest, PreviewShowsEveryRecordAndLeavesNoTemporaryFile)
{
    const QStringList before = tempFiles();
    const QStringList texts = previewTexts();
    EXPECT_TRUE(texts.contains("Zeile Anna"));
    EXPECT_TRUE(texts.contains("Zeile Ben"));
    EXPECT_TRUE(texts.contains("Zeile Clara"));
    EXPECT_TRUE(texts.contains("Musterkita"));
    EXPECT_EQ(tempFiles(), before);
    EXPECT_TRUE(printer->jobs.isEmpty());
}

TEST_F(DruckVorlageTest, TheSerialMailTabHidesPrintAndPreviewAndSimpleRunsNeverShowIt)
{
    form.SeriendruckSQL = "SELECT 1 FROM RDB$DATABASE";
    QTimer::singleShot(0, &form, [this] {
        auto* pc = child<QTabWidget>(&form, "pc");
        const int serienEmail = pc->indexOf(child<QWidget>(&form, "pc_SerienEmail"));
        EXPECT_FALSE(pc->isTabVisible(serienEmail));
        EXPECT_EQ(child<QLabel>(&form, "la_Druckvorlagenaus")->text(),
                  "Druckvorlagen aus Verzeichnis: QIV_TEST");
        pc->setCurrentIndex(serienEmail);
        EXPECT_FALSE(child<QAction>(&form, "ax_Druck")->isVisible());
        EXPECT_FALSE(child<QAction>(&form, "ax_Vorschau")->isVisible());
        pc->setCurrentIndex(0);
        EXPECT_TRUE(child<QAction>(&form, "ax_Druck")->isVisible());
        child<QAction>(&form, "ax_Cancel")->trigger();
    });
    EXPECT_FALSE(form.ExecuteSimple("QIV_TEST", "TEST.VOR"));
    EXPECT_TRUE(form.SeriendruckSQL.isEmpty());
}

TEST_F(DruckVorlageTest, TheLetterPaperCopyOfATemplateWins)
{
    addRow("T", "BRIEFPAPIER", "LISTE.TXT", "", "Briefpapier &NAME&\\par\r\n");
    const QStringList texts = previewTexts();
    EXPECT_TRUE(texts.contains("Briefpapier Anna"));
    EXPECT_FALSE(texts.contains("Zeile Anna"));
}

TEST_F(DruckVorlageTest, CopiesOfASerialPrintCountInTheCaptionAndGiveAJobEach)
{
    form.serienSQL = "SELECT 1 FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE";
    EXPECT_TRUE(run("ax_Druck", [this] { child<TZymEdit>(&form, "ed_KopieAnz")->setText("2"); }));
    EXPECT_EQ(form.captions,
              (QStringList{"Drucke Exemplar 1 von 2 1/2", "Drucke Exemplar 1 von 2 2/2",
                           "Drucke Exemplar 2 von 2 1/2", "Drucke Exemplar 2 von 2 2/2"}));
    EXPECT_EQ(printer->jobs.size(), 4);
    EXPECT_EQ(form.windowTitle(), "");
    EXPECT_TRUE(form.Dateiname.isEmpty());
}

TEST_F(DruckVorlageTest, ASerialDatasetIsWalkedRowByRowAndPreviewedAtItsCurrentRow)
{
    TZymMemTable rows;
    rows.addField({"ID", fb::FieldType::Integer});
    rows.open();
    for (int id : {1, 2}) {
        rows.append();
        rows.fieldByName("ID").setAsInteger(id);
        rows.post();
    }
    form.SeriendruckDataSet = &rows;
    EXPECT_TRUE(run("ax_Druck"));
    EXPECT_EQ(form.captions, (QStringList{" 1/2", " 2/2"}));
    EXPECT_EQ(form.scrolls, 2);
    EXPECT_EQ(printer->jobs.size(), 2);

    form.captions.clear();
    previewTexts();
    EXPECT_EQ(form.captions.size(), 1);
    EXPECT_EQ(form.scrolls, 3);
}

TEST_F(DruckVorlageTest, EmptySerialDataIsReportedAndCopiesBelowOneAreSavedAsOne)
{
    form.serienSQL = "SELECT 1 FROM RDB$DATABASE WHERE 1 = 0";
    EXPECT_TRUE(run("ax_Druck", [this] { child<TZymEdit>(&form, "ed_KopieAnz")->setText("0"); }));
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "Es sind keine Daten für den Seriendruck verfügbar.\rBitte ändern Sie die "
              "Auswahlbedingungen.");
    EXPECT_TRUE(printer->jobs.isEmpty());
    EXPECT_EQ(child<TZymEdit>(&form, "ed_KopieAnz")->text(), "1");
}

TEST_F(DruckVorlageTest, PdfAttachmentsFollowTheReportOnThePrinter)
{
    db.execute("DELETE FROM VQ_DRUCKV WHERE DATEINAME = 'LISTE.TXT'");
    addRow("T", "QIV_TEST", "LISTE.TXT", "",
           ".PDFANHANG=merkblatt.pdf\r\n.PDFANHANG=fehlt.pdf\r\nText\\par\r\n");
    addRow("B", "PDF_ANHAENGE", "MERKBLATT.PDF", "", "", twoPagePdf());
    EXPECT_TRUE(run("ax_Druck"));
    EXPECT_EQ(printer->jobs, (QList<int>{1, 2}));
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(DruckVorlageTest, AStoredPdfIsPrintedPageByPageOnTheNamedPrinter)
{
    const QString file = dir.file("merkblatt.pdf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(twoPagePdf());
    out.close();
    EXPECT_TRUE(QuyPrintPDFFile(file, "Buero"));
    EXPECT_FALSE(QuyPrintPDFFile(dir.file("fehlt.pdf"), "Buero"));
    EXPECT_EQ(printer->jobs, QList<int>{2});
    EXPECT_EQ(printer->printerNames, QStringList{"Buero"});
}

TEST_F(DruckVorlageTest, PdfActionWritesIntoTheDatedFolderWithUniqueNames)
{
    form.SetPDFVisible(true);
    form.pdfName = "Liste";
    const QString base = dir.path() + "PDF_Export/QIV_TEST/";
    const QString folder = base + "Testliste/2024_03_01/";
    EXPECT_TRUE(run("ax_PDF", [this] { child<TDirectoryEdit>(&form, "ed_PDF")->clear(); }));
    EXPECT_EQ(child<TDirectoryEdit>(&form, "ed_PDF")->text(), base);
    EXPECT_EQ(opened.paths, QStringList{folder});
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(folder + "Liste.pdf"), QPdfDocument::Error::None);
    const QString text = pdf.getAllText(0).text();
    EXPECT_TRUE(text.contains("Zeile Ben")) << text.toStdString();

    EXPECT_TRUE(run("ax_PDF"));
    EXPECT_TRUE(QFile::exists(folder + "Liste_0001.pdf"));

    form.pdfName.clear();
    EXPECT_THROW(form.PrintPDFToFolder(folder, "", false), QuyException);
    EXPECT_TRUE(recordedMessages().last().text().contains(
        "QuyGetPDFDateinameOhneExt ist nicht zugeodnet."));
}

TEST_F(DruckVorlageTest, PrintToPDFFileWritesAFreeNameAndGivesItBack)
{
    form.Pfad = "QIV_TEST";
    form.Dateiname = "TEST.VOR";
    TSerienMailRecord record;
    record.PdfDatei = dir.path() + "mail/Brief.pdf";
    QDir().mkpath(dir.path() + "mail");
    QFile(record.PdfDatei).open(QIODevice::WriteOnly);
    form.PrintToPDFFile(record);
    EXPECT_EQ(record.PdfDatei, dir.path() + "mail/Brief_0001.pdf");
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(record.PdfDatei), QPdfDocument::Error::None);
    EXPECT_TRUE(pdf.getAllText(0).text().contains("Zeile Clara"));
}

TEST_F(DruckVorlageTest, ExportWritesTheRecordLoopAsAWorkbookAndOpensIt)
{
    form.SetExportVisible(true);
    const QString workbook = dir.file("liste.xlsx");
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        title = dialog->windowTitle();
        dialog->selectFile(workbook);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start(10);
    const QStringList before = tempFiles();
    QTimer::singleShot(0, &form, [this] {
        child<QAction>(&form, "ax_Export")->trigger();
        child<QAction>(&form, "ax_Cancel")->trigger();
    });
    EXPECT_FALSE(form.Execute("QIV_TEST", "TEST.VOR"));
    EXPECT_EQ(title, "Exportieren der Liste nach ... ");
    EXPECT_EQ(opened.paths, QStringList{workbook});
    ZipExtractFile(workbook, "xl/sharedStrings.xml", dir.path() + "x", QString());
    QFile strings(dir.path() + "x/xl/sharedStrings.xml");
    ASSERT_TRUE(strings.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(strings.readAll());
    for (const char* value : {"NAME", "Anna", "Ben", "Clara"})
        EXPECT_TRUE(text.contains(QStringLiteral("<t>%1</t>").arg(value))) << value;
    EXPECT_EQ(tempFiles(), before);
}

TEST_F(DruckVorlageTest, CheckVariablenListsOnlyTheUndefinedNames)
{
    dmRecht()->Admin = true;
    QStringList lines;
    QString caption;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* list = qobject_cast<Td_FormSL*>(QApplication::activeModalWidget());
        if (!list)
            return;
        poll.stop();
        lines = list->Lines();
        caption = list->windowTitle();
        list->close();
    });
    poll.start(10);
    QTimer::singleShot(0, &form, [this] {
        EXPECT_TRUE(child<QAction>(&form, "ax_CheckVariablen")->isVisible());
        child<QAction>(&form, "ax_CheckVariablen")->trigger();
        child<QAction>(&form, "ax_Cancel")->trigger();
    });
    EXPECT_FALSE(form.Execute("QIV_TEST", ""));
    EXPECT_EQ(caption, "Undefinierte Druckvariablen für QIV_TEST");
    EXPECT_EQ(lines, QStringList{QString("GIBTSNICHT").leftJustified(30) + " = GIBTSNICHT"});
}

TEST_F(DruckVorlageTest, VariablesResolveByTheirRulesInOrder)
{
    form.Pfad = "QIV_TEST";
    form.Dateiname = "TEST.VOR";
    const QList<std::pair<QString, QString>> cases = {
        {"PROGNAME", "Lenthos"},
        {"ProgVersion", "5.2"},
        {"PROGNAMEVERSIONBUILD", "Lenthos 5.2.2536"},
        {"DRUCKDATUM", "01.03.2024"},
        {"WENN_LETZTER_DATENSATZ", "Ja"},
        {"WENN_NICHT_LETZTER_DATENSATZ", "Nein"},
        {"Kind_TABELLENANFANG", "Kind_TABELLENANFANG"},
        {"STAMM.TEL", "030 123"},
        {"STAMM.NAM", "Musterkita"},
        {"DRUCKV.BEZDATEI", "Testliste"},
        {"DRUCKV.INHALT", ""},
        {"KASBUCH.ANFANGSSALDO", "KASBUCH.ANFANGSSALDO"},
        {"UNBEKANNT", "UNBEKANNT"},
    };
    for (const auto& [name, expected] : cases) {
        QString value = "?";
        form.OnVariable(name, value);
        EXPECT_EQ(value, expected) << name.toStdString();
    }
    EXPECT_EQ(form.tabellenAufrufe, QStringList{"KASBUCH|ANFANGSSALDO"});
}

TEST_F(DruckVorlageTest, ReportTemplatesAndMissingTemplatesEndWithTheirMessage)
{
    addRow("F", "QIV_TEST", "BERICHT.VAXOFASTREPORT", "Bericht", "<report/>");
    QTimer poll;
    bool previewOpened = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<TDruckVorschauDlg*>(QApplication::activeModalWidget())) {
            previewOpened = true;
            window->reject();
        }
    });
    poll.start(10);
    form.Pfad = "QIV_TEST";
    form.Dateiname = "Bericht.VaxoFastReport";
    form.PrintOne();
    EXPECT_FALSE(previewOpened);
    EXPECT_EQ(recordedMessages().last().text(),
              "Report-Vorlagen (*.VaxoFastReport) können in dieser Programmversion nicht "
              "gedruckt werden.");

    form.Dateiname = "Fehlt.VaxoFastReport";
    EXPECT_THROW(form.PrintOne(), QuyException);
    EXPECT_TRUE(recordedMessages().last().text().contains(
        "Vorlage QIV_TEST/Fehlt.VaxoFastReport nicht gefunden."));
    EXPECT_TRUE(form.Dateiname.isEmpty());

    EXPECT_THROW(form.PrintOne(), QuyException);
    EXPECT_TRUE(recordedMessages().last().text().contains(
        "Die Druckvorlage für \"QIV_TEST\" ist nicht zugeornet."));
}

} // namespace

#include "druck_vorlage_test.moc"
