#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/db/mem_table.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/folder_utils.h"
#include "base/text/codec_1252.h"
#include "base/zip_archive.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/directory_edit.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/form_sl.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/quy_browser_cx_panel.h"
#include "framework/report/druck_vorschau_dlg.h"
#include "framework/report/preview_mail.h"
#include "printing/dialog/d_druck_vorlage.h"
#include "printing/dialog/quy_print_pdf_file.h"
#include "printing/mail/dm_email_senden.h"
#include "printing/store/dm_druckv.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/framework/pdf_test_printer.h"
#include "tests/printing/mail/smtp_test_server.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/main_form_scope.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>

using namespace vt::test;

namespace {

// Notes the files and folders the program asks the desktop to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    // Qt hands file URLs to the slot named here instead of starting a desktop program. The handler
    // is registered process-wide, so the destructor has to remove it before this object is gone.
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList paths;

public Q_SLOTS:
    // The URL is stored as a plain local path, so tests can compare it with paths they built
    // themselves.
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

// A print form of the test purpose: its record loop runs over the given names.
class TestDruck : public Td_DruckVorlage
{
public:
    QStringList names = {"Anna", "Ben", "Clara"};
    QString serienSQL;
    QString pdfName;
    // One entry per BeforePrint call, holding the window title at that moment. The size therefore
    // tells how many report runs were started, and the text tells which copy and record each run
    // was for.
    QStringList captions;
    // Calls that reached the table hook, as table and field joined by a bar, for example
    // KASBUCH|ANFANGSSALDO.
    QStringList tabellenAufrufe;
    int scrolls = 0;

    using Td_DruckVorlage::CheckAndSendMail;
    using Td_DruckVorlage::OnVariable;

    // The serial e-mail: the run's record, the recipients, and how often the run ended.
    TSerienMailRecord serienMail;
    // The value BeforeSerienEmail returns: 1 lets the run go on, while 0 ends it quietly with
    // nothing sent and without a call to AfterSerienEmail.
    int serienStart = 1;
    int serienEnde = 0;
    // Adds a row to the recipient table that PrepareSerienEmail later reads. The rows stay after a
    // run, so a second run in the same test meets the same recipients. Sent mails with a kindId of
    // 0 are logged in VQ_MAILX, those with a child in VQ_MAILK.
    void addEmpfaenger(int adrId, const QString& kurz, const QString& email, int kindId = 0)
    {
        if (!msm.active())
            msm.open();
        msm.append();
        msm.fieldByName("ADR_ID").setAsInteger(adrId);
        msm.fieldByName("ADR_KURZ").setAsString(kurz);
        msm.fieldByName("EMAIL").setAsString(email);
        msm.fieldByName("KIND_ID").setAsInteger(kindId);
        msm.post();
    }

protected:
    void BeforePrint(ReportCanvas*) override { captions << windowTitle(); }
    void NextRecord(ReportCanvas*, const QString&, bool& ende, bool first) override
    {
        // The first call rewinds to record 0, so every further copy or preview starts again at
        // Anna. The end flag is raised while the last record is current, not after it: with three
        // names it is false for index 0 and 1 and true for 2. An empty list ends at once, since 0
        // >= -1.
        index_ = first ? 0 : index_ + 1;
        ende = index_ >= names.size() - 1;
    }
    void GetVariable(ReportCanvas*, const QString& name, QString& value) override
    {
        // NAME follows the record loop, and value() gives an empty text instead of failing when
        // the index is out of range. An unknown name is answered with itself, which is how the
        // variable check recognises GIBTSNICHT as undefined. NAMEN gets a differently cased text
        // and so counts as defined.
        if (name == QLatin1String("NAME"))
            value = names.value(index_);
        else
            value = name == QLatin1String("NAMEN") ? QStringLiteral("Namen") : name;
    }
    void GetTabellenVariable(ReportCanvas* report, const QString& name, QString& value,
                             const QString& feld, const QString& tabelle) override
    {
        // The call is noted first and then passed to the base class, so recording it does not
        // change how the variable resolves.
        tabellenAufrufe << tabelle + "|" + feld;
        Td_DruckVorlage::GetTabellenVariable(report, name, value, feld, tabelle);
    }
    void GetSeriendruckSQL(QString& sql) override { sql = serienSQL; }
    void SeriendruckAfterScroll() override { ++scrolls; }
    void QuyGetPDFDateinameOhneExt(QString& name) override { name = pdfName; }
    int BeforeSerienEmail(TSerienMailRecord& record) override
    {
        // The run-wide values such as sender, subject and archive settings come from here.
        // PrepareSerienEmail later overwrites just the four fields that belong to a recipient.
        record = serienMail;
        return serienStart;
    }
    void PrepareSerienEmail(TSerienMailRecord& record) override
    {
        // Reads the row the recipient table stands on, so the caller has to move the table before
        // each call.
        record.AdrID = msm.fieldByName("ADR_ID").asInteger();
        record.EmpfaengerName = msm.fieldByName("ADR_KURZ").asString();
        record.EmpfaengerEmail = msm.fieldByName("EMAIL").asString();
        record.KindID = msm.fieldByName("KIND_ID").asInteger();
    }
    void AfterSerienEmail(TSerienMailRecord&) override { ++serienEnde; }

private:
    int index_ = 0;
};

// Builds a valid PDF in memory, used both as a stored attachment and as a file to print. Its two
// pages make it recognisable among the print jobs as a 2.
QByteArray twoPagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block makes painter and writer end before the bytes are returned. The painter is
        // declared last and so is destroyed first, which finishes the document; without this the
        // closing part of the PDF would be missing from the buffer.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, "Merkblatt 1");
        writer.newPage();
        painter.drawText(100, 100, "Merkblatt 2");
    }
    return bytes;
}

// Fixture with one print form, TEST.VOR under QIV_TEST, whose text part is LISTE.TXT. Tests
// replace or add rows to change the template, start the dialog through run() or previewTexts(),
// and then look at the form, the printer, the opened paths or the recorded messages.
class DruckVorlageTest : public RechtTest
{
protected:
    DruckVorlageTest()
    {
        datenbank.DatenPfad = dir.path();
        // The program date is fixed before QuyInitSystemDate reads the command line. Expected
        // values depend on it: the variable DRUCKDATUM gives 01.03.2024 and the PDF folder is
        // called 2024_03_01.
        setCommandLineArguments({"/Systemdatum=01.03.2024"});
        QuyInitSystemDate();
        // The V row lists the parts of the form by file name, and the T row below holds the text
        // of that part. The label Testliste turns up again as mail subject, as PDF folder name and
        // as the value of DRUCKV.BEZDATEI.
        addRow("V", "QIV_TEST", "TEST.VOR", "Testliste", "LISTE.TXT\r\n");
        // The lines between .BEGIN and .END repeat per record, so three names give Zeile Anna,
        // Zeile Ben and Zeile Clara. The two variables after the loop cover a field of the own
        // address and a name nobody defines.
        addRow("T", "QIV_TEST", "LISTE.TXT", "",
               ".BEGIN=&NAMEN&\r\nZeile &NAME&\\par\r\n.END\r\n&STAMM.NAM&\r\n&GIBTSNICHT&\r\n");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, TEL1) VALUES (5, '0', 'Stamm', "
                   "'Musterkita', '030 123')");
        form.EnsureCreated();
    }
    ~DruckVorlageTest() override
    {
        delete dmDruckV();
        // The arguments have to go first, because QuyInitSystemDate takes the date from them; in
        // the other order the fixed date would stay on for later tests in the same process.
        resetCommandLineArguments();
        QuyInitSystemDate();
    }

    void addRow(const char* art, const QString& pfad, const QString& datei, const QString& bez,
                const QString& inhalt, const QByteArray& bitmap = {})
    {
        // The row is written in a transaction of its own and committed at once, so the dialog's
        // own reads can see it. IDs count up from 1: the constructor uses 1 and 2, and the first
        // row a test adds gets 3.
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
        // INHALT is stored as Windows-1252 bytes, so umlauts in a template take one byte each.
        query.param("INHALT").setValue(toWindows1252(inhalt));
        if (!bitmap.isEmpty())
            query.param("BITMAP").setValue(bitmap);
        query.execute();
        tr.commit();
    }

    // Runs the dialog for the purpose and, once it shows, the action.
    bool run(const char* action, const std::function<void()>& before = {})
    {
        // A zero timer fires once an event loop runs, and the next loop is the one inside Execute.
        // Queuing it after Execute would be too late, as that call returns only when the dialog
        // has closed. The result is true when the action ended the dialog, as printing, preview
        // and PDF do, and false after Cancel.
        QTimer::singleShot(0, &form, [this, action, before] {
            // The settings are shared by every test process; start from one copy.
            child<TZymEdit>(&form, "ed_KopieAnz")->setText("1");
            // This comes after the reset of the copy count, so a test can put in its own number,
            // such as 2 or 0, and have it hold for the action that follows.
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
        // The preview opens modally inside run(), so this function cannot reach it directly and a
        // timer looks for it every 10 ms. Until then the active modal widget is the print dialog
        // or nothing, the cast gives null and the poll goes on. It stops before closing the window
        // so that the texts are collected once.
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
        // The names come back sorted, QDir's default, so a list taken before an action and one
        // taken after it are equal exactly when no matching file was added or removed.
        return QDir(QuyProgramTempDir())
            .entryList({"*.vor", "*.txt", "*.bmp", "*.QuyReport", "*.pdf"}, QDir::Files);
    }

    TempDir dir;
    TempDir printed;
    // Needs the folder declared above it, since members are constructed in the order of their
    // declaration.
    ScopedTestPrinter printer{printed.path()};
    OpenedUrls opened;
    MainFormScope mainForm; // files are opened only once the main window exists
    // Declared after the printer, the URL handler and the folders, so it is destroyed before them
    // and can still use them while it closes down.
    TestDruck form;

private:
    int rowId_ = 0;
};

TEST_F(DruckVorlageTest, PreviewShowsEveryRecordAndLeavesNoTemporaryFile)
{
    // The temporary folder may already hold files of the program, so the test compares with this
    // first list instead of expecting an empty folder.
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
        // The tab is selected by index although it is hidden, which is enough to make the form
        // switch its actions. Going back to the first tab has to bring printing back.
        pc->setCurrentIndex(serienEmail);
        EXPECT_FALSE(child<QAction>(&form, "ax_Druck")->isVisible());
        EXPECT_FALSE(child<QAction>(&form, "ax_Vorschau")->isVisible());
        pc->setCurrentIndex(0);
        EXPECT_TRUE(child<QAction>(&form, "ax_Druck")->isVisible());
        child<QAction>(&form, "ax_Cancel")->trigger();
    });
    // Cancel ends the dialog, hence false. ExecuteSimple also has to drop the serial SQL set
    // above, or a simple run would turn into a serial one.
    EXPECT_FALSE(form.ExecuteSimple("QIV_TEST", "TEST.VOR"));
    EXPECT_TRUE(form.SeriendruckSQL.isEmpty());
}

TEST_F(DruckVorlageTest, TheSerialMailTabListsTheRecipientsAndSendsOnlyWithTheMailRight)
{
    addUser(7, "Maria");
    login(7);
    setPar("MITRECHTEVERWALTUNG", "J");
    TdmPAR::HasRechtHook = [](int right) { return dmRecht()->HasRecht(right); };
    for (bool recht : {false, true}) {
        // The first pass runs without the right and the second with it. The new row counts only
        // after the rights and the cache are loaded again, so both loads stand inside the loop and
        // before the dialog opens.
        if (recht)
            db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (7, 107)");
        dmRecht()->LoadRechte();
        LoadFastCache();
        QTimer::singleShot(0, &form, [this, recht] {
            auto* pc = child<QTabWidget>(&form, "pc");
            const int serienEmail = pc->indexOf(child<QWidget>(&form, "pc_SerienEmail"));
            pc->setTabVisible(serienEmail, true);
            pc->setCurrentIndex(serienEmail);
            DataSetModel* model =
                child<TQuyBrowserCxPanel>(&form, "bp_SerienEmail")->GetView()->model();
            // Collects the headers of visible columns and compares the complete list, so a
            // technical column that becomes visible breaks the test as surely as a missing one.
            QStringList shown;
            for (int column = 0; column < model->columnCount(); ++column)
                if (model->columnVisible(column))
                    shown << model->headerData(column, Qt::Horizontal).toString();
            EXPECT_EQ(shown, (QStringList{"Kurzname", "E-Mailadresse"}));
            auto* send = child<QAction>(&form, "ax_SerienEmail");
            // The send action is shown in both passes; the right 107 decides only whether it can
            // be used.
            EXPECT_TRUE(send->isVisible());
            EXPECT_EQ(send->isEnabled(), recht);
            child<QAction>(&form, "ax_Cancel")->trigger();
        });
        form.Execute("QIV_TEST", "TEST.VOR");
    }
}

TEST_F(DruckVorlageTest, TheLetterPaperCopyOfATemplateWins)
{
    // Same file name as the fixture's text part but stored under BRIEFPAPIER. Both rows exist, so
    // the test shows which one is taken, not just that the new one can be found.
    addRow("T", "BRIEFPAPIER", "LISTE.TXT", "", "Briefpapier &NAME&\\par\r\n");
    const QStringList texts = previewTexts();
    EXPECT_TRUE(texts.contains("Briefpapier Anna"));
    EXPECT_FALSE(texts.contains("Zeile Anna"));
}

TEST_F(DruckVorlageTest, CopiesOfASerialPrintCountInTheCaptionAndGiveAJobEach)
{
    // RDB$DATABASE is Firebird's system table with exactly one row, so the union gives two serial
    // records without any test data.
    form.serienSQL = "SELECT 1 FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE";
    EXPECT_TRUE(run("ax_Druck", [this] { child<TZymEdit>(&form, "ed_KopieAnz")->setText("2"); }));
    EXPECT_EQ(form.captions,
              (QStringList{"Drucke Exemplar 1 von 2 1/2", "Drucke Exemplar 1 von 2 2/2",
                           "Drucke Exemplar 2 von 2 1/2", "Drucke Exemplar 2 von 2 2/2"}));
    // Two copies of two records make 2 x 2 = 4 jobs. The captions above show the order: the whole
    // series is finished for copy 1 before copy 2 begins. Afterwards the title and the template
    // name are cleared again.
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
    // The form gets a pointer to a local table, which therefore has to outlive both runs below.
    // The table stands on its second row after the last post, yet the run has to begin at the
    // first.
    form.SeriendruckDataSet = &rows;
    EXPECT_TRUE(run("ax_Druck"));
    // With a single copy the part about the copy is left out, and the blank that separates it from
    // the counter remains.
    EXPECT_EQ(form.captions, (QStringList{" 1/2", " 2/2"}));
    EXPECT_EQ(form.scrolls, 2);
    EXPECT_EQ(printer->jobs.size(), 2);

    form.captions.clear();
    previewTexts();
    // Printing walked both rows, whereas the preview runs for the current row alone: one caption,
    // and the scroll count goes from 2 to 3.
    EXPECT_EQ(form.captions.size(), 1);
    EXPECT_EQ(form.scrolls, 3);
}

TEST_F(DruckVorlageTest, EmptySerialDataIsReportedAndCopiesBelowOneAreSavedAsOne)
{
    form.serienSQL = "SELECT 1 FROM RDB$DATABASE WHERE 1 = 0";
    // A series without rows is no failure of the dialog: it still ends with true, after one
    // message and without a job. The copy count of 0 typed here is written back as 1.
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
    // The text names one attachment that exists and one that does not. The missing one is passed
    // over without a message, and the lower-case name still finds the row stored in capitals.
    addRow("T", "QIV_TEST", "LISTE.TXT", "",
           ".PDFANHANG=merkblatt.pdf\r\n.PDFANHANG=fehlt.pdf\r\nText\\par\r\n");
    addRow("B", "PDF_ANHAENGE", "MERKBLATT.PDF", "", "", twoPagePdf());
    EXPECT_TRUE(run("ax_Druck"));
    // Each number is the page count of a job, in printing order: the report with 1 page, then the
    // attachment with 2.
    EXPECT_EQ(printer->jobs, (QList<int>{1, 2}));
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(DruckVorlageTest, WithoutAPrinterPrintingOffersToSaveAPdfFile)
{
    printer->printerPresent = false;
    // The answer is queued beforehand because the question appears in the middle of run(), where
    // the test has no other chance to reply.
    recordedMessages().queueAnswer(ModalResult::No);
    EXPECT_TRUE(run("ax_Druck"));
    ASSERT_GE(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().messages().first().text(),
              "Es ist kein Drucker eingerichtet.\rWollen Sie den Druck als PDF-Datei speichern?");
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf"}).isEmpty());

    recordedMessages().clear();
    recordedMessages().queueAnswer(ModalResult::Yes);
    QTimer saver;
    QObject::connect(&saver, &QTimer::timeout, [&saver] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            saver.stop();
            // The accept slot of QFileDialog is protected, so it is called by name through the
            // meta-object. The file name the dialog proposes is taken as it stands, which puts the
            // PDF into the data folder.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    saver.start(10);
    EXPECT_TRUE(run("ax_Druck"));
    EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf"}).size(), 1);
    EXPECT_TRUE(printer->jobs.isEmpty());
}

TEST_F(DruckVorlageTest, TheMailOfAPrintIsNamedAfterTheTemplateAndAFailureKeepsThePreview)
{
    QStringList subjects;
    bool previewStayed = false;
    SetPreviewMailSender([&](QObject*, QString&, QString&, QString& subject, QString&, QString&) {
        subjects << subject;
        // The first call reports failure and the second success, so a single preview shows both
        // outcomes.
        return subjects.size() > 1; // the first mail does not leave
    });
    // The sender is global and captures local variables by reference, so it has to be removed
    // however the test leaves this function.
    const auto restore = qScopeGuard([] { SetPreviewMailSender(nullptr); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = qobject_cast<TDruckVorschauDlg*>(QApplication::activeModalWidget());
        if (!window)
            return;
        poll.stop();
        // Visibility is read between the two clicks, after the failed mail. The second mail
        // succeeds and closes the preview; nothing else here does, so run() returns only because
        // of it.
        window->btnEmail->click();
        previewStayed = window->isVisible();
        window->btnEmail->click();
    });
    poll.start(10);
    EXPECT_TRUE(run("ax_Vorschau"));
    EXPECT_TRUE(previewStayed);
    EXPECT_EQ(subjects, QStringList({"Testliste", "Testliste"}));
}

TEST_F(DruckVorlageTest, AStoredPdfIsPrintedPageByPageOnTheNamedPrinter)
{
    const QString file = dir.file("merkblatt.pdf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(twoPagePdf());
    out.close();
    EXPECT_TRUE(QuyPrintPDFFile(file, "Buero"));
    // A missing file gives false and leaves no trace: the printer has one job of two pages and one
    // printer name, both from the call before.
    EXPECT_FALSE(QuyPrintPDFFile(dir.file("fehlt.pdf"), "Buero"));
    EXPECT_EQ(printer->jobs, QList<int>{2});
    EXPECT_EQ(printer->printerNames, QStringList{"Buero"});
}

TEST_F(DruckVorlageTest, PdfActionWritesIntoTheDatedFolderWithUniqueNames)
{
    form.SetPDFVisible(true);
    form.pdfName = "Liste";
    // The path of the temporary folder already ends with a slash, so the parts are simply joined.
    // The target is made up of the form's path, the template's label and the program date.
    const QString base = dir.path() + "PDF_Export/QIV_TEST/";
    const QString folder = base + "Testliste/2024_03_01/";
    // The cleared field makes the dialog fall back to its default folder, which it then shows in
    // the field. The desktop is asked to open the dated folder, not the PDF itself.
    EXPECT_TRUE(run("ax_PDF", [this] { child<TDirectoryEdit>(&form, "ed_PDF")->clear(); }));
    EXPECT_EQ(child<TDirectoryEdit>(&form, "ed_PDF")->text(), base);
    EXPECT_EQ(opened.paths, QStringList{folder});
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(folder + "Liste.pdf"), QPdfDocument::Error::None);
    const QString text = pdf.getAllText(0).text();
    EXPECT_TRUE(text.contains("Zeile Ben")) << text.toStdString();

    // The same name on the same day does not overwrite the first PDF; the second file gets a
    // four-digit counter.
    EXPECT_TRUE(run("ax_PDF"));
    EXPECT_TRUE(QFile::exists(folder + "Liste_0001.pdf"));

    form.pdfName.clear();
    EXPECT_THROW(form.PrintPDFToFolder(folder, "", false), QuyException);
    EXPECT_TRUE(recordedMessages().last().text().contains(
        "QuyGetPDFDateinameOhneExt ist nicht zugeodnet."));
}

TEST_F(DruckVorlageTest, PrintToPDFFileWritesAFreeNameAndGivesItBack)
{
    // No dialog runs in this test, so the template has to be chosen by hand before printing.
    form.Pfad = "QIV_TEST";
    form.Dateiname = "TEST.VOR";
    TSerienMailRecord record;
    record.PDFDatei = dir.path() + "mail/Brief.pdf";
    QDir().mkpath(dir.path() + "mail");
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement. The wanted name is now taken, which forces the move to Brief_0001.pdf. The
    // folder had to be made first, since opening a file does not create it.
    QFile(record.PDFDatei).open(QIODevice::WriteOnly);
    form.PrintToPDFFile(record);
    EXPECT_EQ(record.PDFDatei, dir.path() + "mail/Brief_0001.pdf");
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(record.PDFDatei), QPdfDocument::Error::None);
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
    // The export leaves the print dialog open, unlike printing, so Cancel has to follow or Execute
    // would never return. This is also why the result below is false.
    QTimer::singleShot(0, &form, [this] {
        child<QAction>(&form, "ax_Export")->trigger();
        child<QAction>(&form, "ax_Cancel")->trigger();
    });
    EXPECT_FALSE(form.Execute("QIV_TEST", "TEST.VOR"));
    EXPECT_EQ(title, "Exportieren der Liste nach ... ");
    EXPECT_EQ(opened.paths, QStringList{workbook});
    // An xlsx workbook is a zip archive that can keep its cell texts in this one part. Finding the
    // variable name there shows the heading, and the three names show that the record loop was
    // followed to its end.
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
    // The list opens modally from within the action, so the trigger call below waits until this
    // poll has read the lines and closed the list.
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
    // The name is padded to 30 characters, here ten letters and 20 blanks, followed by the value
    // it resolved to. NAMEN, NAME and STAMM.NAM also occur in the template and must not appear.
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
        // A field of the own address whose name also marks a table start: the address wins.
        {"Stamm.x_TABELLENANFANG", "STAMM.X_TABELLENANFANG"},
        {"DRUCKV.BEZDATEI", "Testliste"},
        {"DRUCKV.INHALT", ""},
        {"KASBUCH.ANFANGSSALDO", "KASBUCH.ANFANGSSALDO"},
        {"UNBEKANNT", "UNBEKANNT"},
    };
    for (const auto& [name, expected] : cases) {
        // The question mark is a value no rule gives, so a case in which OnVariable leaves the
        // text untouched shows up as a mismatch. Names are passed in mixed case on purpose: an
        // address field comes back in capitals when unknown, whereas Kind_TABELLENANFANG keeps its
        // spelling.
        QString value = "?";
        form.OnVariable(name, value);
        EXPECT_EQ(value, expected) << name.toStdString();
    }
    // Of all the names with a dot, one got as far as the table hook. Those with STAMM and DRUCKV
    // were settled by earlier rules.
    EXPECT_EQ(form.tabellenAufrufe, QStringList{"KASBUCH|ANFANGSSALDO"});
}

TEST_F(DruckVorlageTest, ReportTemplatesAndMissingTemplatesEndWithTheirMessage)
{
    addRow("F", "QIV_TEST", "BERICHT.VAXOFASTREPORT", "Bericht", "<report/>");
    QTimer poll;
    bool previewOpened = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // No preview is expected here. If one opens after all, it is noted and closed, so the test
        // fails instead of hanging in a modal window.
        if (auto* window = qobject_cast<TDruckVorschauDlg*>(QApplication::activeModalWidget())) {
            previewOpened = true;
            window->reject();
        }
    });
    poll.start(10);
    form.Pfad = "QIV_TEST";
    // The spelling differs from the capitals in the row, yet the template is found: the message is
    // about its kind and not about a missing template. PrintOne returns normally in this case.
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
    // The failed run has cleared the template name, and the next call relies on that: it now
    // complains that no template is assigned.
    EXPECT_TRUE(form.Dateiname.isEmpty());

    EXPECT_THROW(form.PrintOne(), QuyException);
    EXPECT_TRUE(recordedMessages().last().text().contains(
        "Die Druckvorlage für \"QIV_TEST\" ist nicht zugeornet."));
}

// A serial e-mail run against a local SMTP server: addresses 11 to 13, a run record that archives
// under the data folder, and the protocol window answered (its lines kept) when it shows.
class SerienEmailTest : public DruckVorlageTest
{
protected:
    SerienEmailTest()
    {
        server.start();
        // Called before a mail goes out, it points the connection at the local server, so the host
        // name set in the options below is never contacted. The hook is static and captures this
        // fixture, which is why the destructor clears it.
        TdmEmailSenden::BeforeSendHook = [this](TZymSMTPRecord& record) {
            record.Host = "127.0.0.1";
            record.Port = server.port();
        };
        TdmPAR& par = *dmPAR();
        par.SetInt("SMTPSSLTYPE", 0);
        par.SetStr("SMTPHOST", "smtp.example.org");
        par.SetStr("SMTPUSERID", "kita");
        par.SetStr("SMTPPASSWORT", "Geheim#1");
        for (int id : {11, 12, 13})
            db.execute(
                QString("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (%1, 'E', 'E%1')").arg(id));
        // A reference, so the values land in the form's own record, which BeforeSerienEmail copies
        // at the start of a run. Tests may still change single fields before sending.
        TSerienMailRecord& r = form.serienMail;
        r.Datum = TDateTime::encodeDate(2024, 3, 1);
        r.MailArt = 1;
        r.Betreff = "Abrechnung März";
        r.Inhalt = "Liebe Eltern,\r\nanbei die Abrechnung.";
        r.KitaID = 3;
        r.AbsenderEmail = "kita@example.org";
        r.AbsenderName = "Kita Sonnenschein";
        r.AbsenderID = 5;
        r.ListeBetreff = "Abrechnungen März";
        r.ArchivUnterordner = "Abrechnungen";
        r.NameAnfang = "Abrechnung";
        r.Archivieren = true;
        r.ArchivPfad = dir.path() + "archiv";
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            // The protocol window is modal and would hold up the run for good. This timer keeps
            // going for the whole test, so it also answers the window of a second run; protocol
            // then holds the lines of the window shown last.
            if (d_FormSL()->IsShownModal()) {
                protocol = d_FormSL()->Lines();
                d_FormSL()->SetModalResult(ModalResult::Cancel);
            }
        });
        closer.start();
    }
    ~SerienEmailTest() override { TdmEmailSenden::BeforeSendHook = nullptr; }

    // Runs the serial e-mail while the dialog shows, then closes it; -1 when the run raised.
    int sendSerienEmail()
    {
        int sent = -1;
        // The exception is caught inside the callback because it must not travel through Qt's
        // event loop. Cancel is triggered either way, so Execute returns, and the count stays at
        // -1 when the run raised.
        QTimer::singleShot(0, &form, [this, &sent] {
            try {
                sent = form.SendSerienEmail();
            } catch (const QuyException&) {
            }
            child<QAction>(&form, "ax_Cancel")->trigger();
        });
        form.Execute("QIV_TEST", "TEST.VOR");
        return sent;
    }

    QStringList archived() const
    {
        QStringList files;
        QDirIterator it(dir.path() + "archiv", {"*.pdf"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(dir.path().size());
        // QDirIterator promises no order, so the paths are sorted before they are compared. They
        // are relative to the data folder, for example archiv/2024 and what follows.
        files.sort();
        return files;
    }
    int rows(const char* table) { return db.count(QString("SELECT 1 FROM %1").arg(table)); }

    SmtpTestServer server;
    QTimer closer;
    QStringList protocol;
};

TEST_F(SerienEmailTest, EachGoodRecipientGetsOneArchivedMailAndASecondRunSendsNothing)
{
    form.addEmpfaenger(11, "Anna", "anna@example.org");
    // The doubled @ makes this address invalid. Ben stands between two good recipients, so the
    // test also shows that the run goes on after a rejected one.
    form.addEmpfaenger(12, "Ben", "ben@@example");
    form.addEmpfaenger(13, "Clara", "clara@example.org");
    EXPECT_EQ(sendSerienEmail(), 2);
    ASSERT_EQ(server.messages().size(), 2);
    EXPECT_TRUE(server.messages().first().contains("Abrechnung_2024_03_01_Anna_.pdf"));
    ASSERT_GE(protocol.size(), 2);
    EXPECT_TRUE(protocol.first().contains("Die Email an Ben ben@@example wurde nicht versandt. "
                                          "Falsche Empfänger E-Mailadresse: ben@@example"))
        << protocol.join('\n').toStdString();
    EXPECT_TRUE(protocol.join('\n').contains("Es wurden 2 E-Mails versandt."));
    // The run as a whole is one VQ_MAIL row, and every mail that left adds a VQ_MAILX row: three
    // recipients, two sent, two rows.
    EXPECT_EQ(rows("VQ_MAIL"), 1) << "one mailing row per run";
    EXPECT_EQ(rows("VQ_MAILX"), 2);
    EXPECT_EQ(db.count("SELECT 1 FROM VQ_MAIL WHERE BETRIFFT = 'Abrechnungen März' AND ART = 1 "
                       "AND NURFUERKITA_ID = 3 AND ABSENDER_ID = 5 AND GESENDET_AM IS NOT NULL"),
              1);
    const QString kita = dmFast()->FormatKitaId(3);
    EXPECT_EQ(
        archived(),
        (QStringList{"archiv/2024/" + kita + "/Abrechnungen/Abrechnung_2024_03_01_Anna_.pdf",
                     "archiv/2024/" + kita + "/Abrechnungen/Abrechnung_2024_03_01_Clara_.pdf"}))
        << "no PDF for the mail that could not go out";
    EXPECT_EQ(db.count("SELECT 1 FROM VQ_MAILX WHERE ADR_ID = 11 AND EMAIL = 'anna@example.org' "
                       "AND ANHANG1 LIKE '%Anna_.pdf'"),
              1);
    EXPECT_EQ(form.serienEnde, 1);

    // The timer writes the protocol only when a window shows, so the old lines are removed to keep
    // them from passing as those of the second run.
    protocol.clear();
    EXPECT_EQ(sendSerienEmail(), 0);
    EXPECT_EQ(server.messages().size(), 2);
    EXPECT_EQ(archived().size(), 2) << "no PDF for a mail sent before";
    EXPECT_TRUE(protocol.join('\n').contains("Diese E-Mail wurde bereits am "));
    EXPECT_EQ(rows("VQ_MAIL"), 1);
}

TEST_F(SerienEmailTest, AMailAboutAChildIsKeptPerChildAndRecipient)
{
    db.execute("INSERT INTO VQ_ELTERN (ID, KURZ) VALUES (1, 'F')");
    for (int kind : {1, 2})
        db.execute(
            QString("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ) VALUES (%1, 1, 'K%1')").arg(kind));
    // One parent, two children: two mails, and neither goes out again.
    form.addEmpfaenger(11, "Anna", "anna@example.org", 1);
    // Address and recipient are the same as in the row above and only the child differs, so a
    // check for earlier mails by address alone would hold this one back.
    form.addEmpfaenger(11, "Anna", "anna@example.org", 2);
    EXPECT_EQ(sendSerienEmail(), 2);
    EXPECT_EQ(rows("VQ_MAILK"), 2);
    EXPECT_EQ(rows("VQ_MAILX"), 0);
    EXPECT_EQ(sendSerienEmail(), 0);
    EXPECT_EQ(server.messages().size(), 2);
}

TEST_F(SerienEmailTest, OnlyTheBlindCopyGetsItAndATemporaryPdfGoesAfterTheSend)
{
    // This way of sending goes to the blind copy alone: the server sees one RCPT for BCC and none
    // for Anna, though the run still counts one mail. Nothing is logged, and the PDF is a
    // temporary file because archiving is off.
    form.serienMail.Versandart = 2;
    form.serienMail.BCC = "leitung@example.org";
    form.serienMail.Archivieren = false;
    form.addEmpfaenger(11, "Anna", "anna@example.org");
    const QStringList before = tempFiles();
    EXPECT_EQ(sendSerienEmail(), 1);
    EXPECT_TRUE(server.commands().contains("RCPT TO:<leitung@example.org>"));
    EXPECT_FALSE(server.commands().contains("RCPT TO:<anna@example.org>"));
    EXPECT_EQ(rows("VQ_MAIL") + rows("VQ_MAILX"), 0) << "only mails to the recipient are logged";
    EXPECT_EQ(tempFiles(), before);
    EXPECT_TRUE(archived().isEmpty());
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(), "Es wurden 1 E-Mails versandt.");
}

TEST_F(SerienEmailTest, NoRunWithoutTheFormsConsentOrWithoutARealDate)
{
    form.addEmpfaenger(11, "Anna", "anna@example.org");
    form.serienStart = 0;
    // A refused start and a failure look different to the caller: 0 without a message here, and -1
    // with a message for the missing date below. In both cases the server is not even contacted.
    EXPECT_EQ(sendSerienEmail(), 0);
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_EQ(form.serienEnde, 0);

    form.serienStart = 1;
    form.serienMail.Datum = TDateTime();
    EXPECT_EQ(sendSerienEmail(), -1);
    EXPECT_TRUE(server.commands().isEmpty());
    EXPECT_TRUE(recordedMessages().last().text().contains(
        "Das Datum darf nicht kleiner gleich Null sein."));
}

TEST_F(SerienEmailTest, TheChecksNameTheFirstFaultOfAMail)
{
    TempDir pdfs;
    const QString pdf = pdfs.path() + "/brief.pdf";
    // An empty file is enough, because the check asks whether the PDF exists and not what is in
    // it.
    QFile(pdf).open(QIODevice::WriteOnly);
    // Returns a fresh record that passes every check. Each case spoils one field of its own copy,
    // so neither that change nor the message written into the record reaches the next case.
    const auto good = [&] {
        TSerienMailRecord r = form.serienMail;
        r.AdrID = 11;
        r.EmpfaengerName = "Anna";
        r.EmpfaengerEmail = "anna@example.org";
        r.PDFDatei = pdf;
        return r;
    };
    struct Case
    {
        std::function<void(TSerienMailRecord&)> change;
        QString meldung;
    };
    const Case cases[] = {
        {[](TSerienMailRecord& r) { r.AbsenderEmail = "kita"; },
         "Falsche Absender E-Mailadresse: kita"},
        {[](TSerienMailRecord& r) { r.AbsenderName = " "; }, "Absender nicht zugewiesen."},
        {[](TSerienMailRecord& r) { r.AdrID = 0; }, "Empfänger nicht zugewiesen."},
        {[](TSerienMailRecord& r) { r.BCC = "x@"; }, "Falsche BCC E-Mailadresse: x@"},
        {[](TSerienMailRecord& r) { r.Betreff = ""; }, "Die E-Mail hat kein Subject."},
        {[](TSerienMailRecord& r) { r.Inhalt = " "; }, "Die E-Mail hat keinen Inhalt."},
        {[](TSerienMailRecord& r) { r.GesendetAm = TDateTime::encodeDate(2024, 2, 1); },
         "Diese E-Mail wurde bereits am 01.02.2024 an Anna anna@example.org gesendet. "
         "Abrechnung März"},
        {[](TSerienMailRecord& r) { r.PDFDatei += ".fehlt"; },
         "PDF-Datei nicht zugewiesen. " + pdf + ".fehlt"},
        // A way of sending that does not exist is no success.
        {[](TSerienMailRecord& r) { r.Versandart = 1; },
         "Die Versandart 1 wird nicht unterstützt."},
    };
    for (const Case& c : cases) {
        TSerienMailRecord r = good();
        c.change(r);
        EXPECT_FALSE(form.CheckAndSendMail(r)) << c.meldung.toStdString();
        EXPECT_EQ(r.Meldung, c.meldung);
    }
    // All these cases are turned down before a connection is opened.
    EXPECT_TRUE(server.commands().isEmpty());

    dmPAR()->SetBool("SMTPALSMAPI", true);
    TSerienMailRecord r = good();
    // Two things are wrong with this record, the forbidden SMTP and the sender address. The
    // message names SMTP, so the option is tested before the addresses.
    r.AbsenderEmail = "kita"; // the first check wins
    EXPECT_FALSE(form.CheckAndSendMail(r));
    EXPECT_EQ(r.Meldung, "SMTP wurde in Optionen nicht erlaubt.");
    dmPAR()->SetBool("SMTPALSMAPI", false);

    // The unspoiled record goes out once the option is reset, which shows that the rejections
    // above came from the changed fields and not from the base record.
    r = good();
    EXPECT_TRUE(form.CheckAndSendMail(r)) << r.Meldung.toStdString();
    EXPECT_EQ(server.messages().size(), 1);
}

} // namespace

#include "druck_vorlage_test.moc"
