/*
 * Builds the program status card in different settings and checks its plain text, its links and
 * its printout. The function build splits the card's text into lines, and row reads a value as the
 * line after its label, so most expectations are pairs of label and value. Two scoped helpers
 * stand in for the desktop and the printer: one notes folders instead of opening them, the other
 * sends page prints to a PDF file. Both put the earlier handling back when they go out of scope.
 */
#include "base/fb/client_library.h"
#include "base/folder_utils.h"
#include "base/rights_table.h"
#include "cashbook/status/op_prog_status_deluxe.h"
#include "cashbook/status/rv_prog_status_karte.h"
#include "framework/reportpages/rv_print.h"
#include "services/dm_par.h"
#include "tests/cashbook/qiv_fixture.h"
#include "tests/cashbook/when_modal.h"
#include "tests/support/find_child.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QSysInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

using namespace vt::test;

namespace {

using ProgStatusTest = QivTest;

// The text right of a label, "" when the row is missing.
QString row(const QStringList& lines, const QString& label)
{
    // The whole line has to match, so a label that ends in a blank on the card is searched with
    // that blank, as "Datenbankzugriff " is. If the label is the last line, value(at + 1) gives an
    // empty string.
    const qsizetype at = lines.indexOf(label);
    return at < 0 ? QString() : lines.value(at + 1);
}

QStringList build()
{
    // A new card for each call picks up settings and environment variables changed since the last
    // one.
    Tam_ProgStatusKarte card;
    card.Aufbauen();
    return card.document()->toPlainText().split(u'\n');
}

// Notes the folders the card asks the desktop to open.
class OpenedFolders : public QObject
{
    Q_OBJECT
public:
    // The handler applies to the whole process and calls the slot by its name, so open has to stay
    // a slot with exactly that name.
    OpenedFolders() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedFolders() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList paths;

public Q_SLOTS:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

// Page prints go into the PDF file for the scope.
class PagesIntoPdf
{
public:
    explicit PagesIntoPdf(const QString& file)
        : previous_(QuySetReportPageSetup([file](QPrinter& printer) {
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(file);
          }))
    {
    }
    ~PagesIntoPdf() { QuySetReportPageSetup(previous_); }

private:
    TQuyrvPrinterSetup previous_;
};

TEST_F(ProgStatusTest, CardNamesVersionsAndTheLoadedClientLibrary)
{
    for (const QString build : {"2536", "2401"}) {
        // 2536 equals the program's own build, so the row with the database version is left out.
        // 2401 differs and makes it appear.
        dmPAR()->SetStr("PROJEKTBUILD", build);
        // The loop variable hides the function of the same name, hence the qualified call.
        const QStringList shown = ::build();
        EXPECT_EQ(row(shown, "Programmbuild"), "2536");
        EXPECT_EQ(row(shown, "erstellt am"), "10.07.2023");
        EXPECT_EQ(shown.contains("Datenbankversion"), build != "2536") << build.toStdString();
        EXPECT_FALSE(shown.contains("IBCONF-Database")) << "no connection file";
        const QString library = fb::clientLibraryFile();
        ASSERT_FALSE(library.isEmpty());
        EXPECT_TRUE(row(shown, "Datenbankzugriff ").contains(library));
        EXPECT_FALSE(row(shown, "Username").isEmpty());
        EXPECT_FALSE(shown.contains("Recht Serien-E-Mails verschicken")) << "rights are off";
    }
}

TEST_F(ProgStatusTest, RemoteSessionAndConnectionFileRowsAppearOnlyWhenTheyApply)
{
    // The test may itself run in a remote session, so both variables are removed before the first
    // check and this one is kept for restoring.
    const QByteArray savedSsh = qgetenv("SSH_CONNECTION");
    qunsetenv("SSH_CONNECTION");
    qunsetenv("XRDP_SESSION");
    EXPECT_FALSE(build().contains("Windowsterminalserver WTS"));

    qputenv("SSH_CONNECTION", "10.0.0.2 50000 10.0.0.1 22");
    // The connection file takes its name from the running test program: an executable kita_tests
    // would look for kita_tests.IBConf in the installation folder.
    const QString conf = installDir.path() + u'/' +
                         QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                         ".IBConf";
    struct Case
    {
        QByteArray instance;
        bool instanceRow;
    };
    // An instance of three blanks counts as none and gets no row, while "fb3" does. Opening with
    // WriteOnly empties the file, so the second pass replaces the first content.
    for (const Case& c : {Case{"   ", false}, Case{"fb3", true}}) {
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("DATABASE=/daten/kita.fdb\nSERVER=fbserver\nINSTANCE=" + c.instance + "\n");
        file.close();
        const QStringList shown = build();
        EXPECT_EQ(row(shown, "Windowsterminalserver WTS"), "Ja");
        if (QSysInfo::currentCpuArchitecture().contains("64"))
            EXPECT_EQ(row(shown, "Windows"), "64bit");
        EXPECT_EQ(row(shown, "IBCONF-Database"), "/daten/kita.fdb");
        EXPECT_EQ(row(shown, "IBCONF-Server"), "fbserver");
        EXPECT_EQ(shown.contains("IBCONF-Instance"), c.instanceRow);
    }
    // A null value means the variable did not exist. Writing it back as an empty one would leave
    // it defined.
    if (savedSsh.isNull())
        qunsetenv("SSH_CONNECTION");
    else
        qputenv("SSH_CONNECTION", savedSsh);
}

TEST_F(ProgStatusTest, WithRightsManagementTheUsersRoleAndEveryRightAreListed)
{
    db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (3, 'Leitung')");
    // The role holds right 107 alone and the user is given this role, so a "Ja" for 107 has to
    // come through the role.
    db.execute("INSERT INTO VQ_ROLLEX (ROLLE_ID, RECHT_ID) VALUES (3, 107)");
    addUser(7, "Maria", true, {}, 3);
    login(7);
    setPar("MITRECHTEVERWALTUNG", "J");
    const QStringList shown = build();
    EXPECT_EQ(row(shown, "Rechteverwaltung aktiv"), "Ja");
    EXPECT_EQ(row(shown, "Anzahl aktive Bearbeiter"), "1");
    EXPECT_EQ(row(shown, "Aktueller Bearbeiter"), "Maria");
    EXPECT_EQ(row(shown, "Rechte aus Benutzergruppe:"), "Leitung");
    EXPECT_EQ(row(shown, "Recht " + RechtCaption(107)), "Ja");
    int listed = 0;
    // Rights without permission must be listed too, so the count has to reach the full table and
    // not just the one granted right.
    for (const TRecht_Record& right : Rechte())
        listed += shown.contains("Recht " + right.caption) ? 1 : 0;
    EXPECT_EQ(listed, int(Rechte().size()));
    // The expected answer depends on the table's order: "Ja" if 107 happens to stand first,
    // otherwise "Nein".
    EXPECT_EQ(row(shown, "Recht " + Rechte().front().caption),
              Rechte().front().id == 107 ? "Ja" : "Nein");
}

TEST_F(ProgStatusTest, FolderLinksOpenTheFolderAndDatabaseLinksCopyTheirText)
{
    OpenedFolders opened;
    // The path is set before the card is built, so that the folder link is made from it.
    datenbank.DatenPfad = installDir.path() + "/daten/";
    Tam_ProgStatusKarte card;
    card.Aufbauen();
    // Following the links in order matters for the clipboard, where a later copy replaces an
    // earlier one.
    for (int id = 0; id < card.sl_Jump()->Count(); ++id)
        card.Jump(id);
    EXPECT_TRUE(opened.paths.contains(QuyProgramTempDir()));
    EXPECT_TRUE(opened.paths.contains(datenbank.DatenPfad));
    // Exactly three links reach the desktop handler, so the remaining ones must not open anything.
    EXPECT_EQ(opened.paths.size(), 3);
    EXPECT_TRUE(recordedMessages().clipboard().contains(fb::clientLibraryFile()))
        << "the last link is the access text";
    EXPECT_TRUE(posted.isEmpty()) << "the card answers its own links";
}

TEST_F(ProgStatusTest, DialogPrintsTheCardAndClosesWithOk)
{
    TempDir folder;
    const QString pdfFile = folder.path() + "/status.pdf";
    PagesIntoPdf pages(pdfFile);
    Tam_ProgStatusDeluxe dialog;
    dialog.EnsureCreated();
    bool shown = false;
    // The checks run while Execute holds the dialog open. Without the flag shown, a callback that
    // did not run would skip them all unnoticed.
    whenModal(&dialog, [&] {
        shown = true;
        EXPECT_FALSE(child<QPushButton>(&dialog, "bb_OK")->isVisible());
        // The Cancel button carries the text OK and is the one that closes the dialog, yet Execute
        // is expected to return true.
        EXPECT_EQ(child<QPushButton>(&dialog, "bb_Cancel")->text(), "OK");
        EXPECT_TRUE(child<QTextBrowser>(&dialog, "rv")->toPlainText().contains("Programmbuild"));
        // Printing has to come before the closing click, because the PDF is read once Execute has
        // returned.
        child<QPushButton>(&dialog, "bb_Druck")->click();
        child<QPushButton>(&dialog, "bb_Cancel")->click();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(shown);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfFile), QPdfDocument::Error::None);
    EXPECT_TRUE(pdf.getAllText(0).text().contains("Programmstatus vom"));
}

} // namespace

#include "prog_status_test.moc"
