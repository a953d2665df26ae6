/*
 * Runs a small list window derived from Td_DruckText through its three outputs: the preview, the
 * workbook and the CSV files. The tests trigger the window's own actions, then read back the pages
 * in the preview dialog, the files in a temporary folder and the paths that would have been opened
 * on the desktop. The fixture sets the data folder and the system date before the window is
 * created, since titles, file places and footers are checked against them. A last test covers the
 * string grid on its own.
 */
#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/developer_flag.h"
#include "base/zip_archive.h"
#include "framework/report/druck_vorschau_dlg.h"
#include "framework/report/report_canvas.h"
#include "printing/lists/d_druck_text.h"
#include "printing/lists/quy_blatt_object.h"
#include "services/dm_par.h"
#include "tests/services/services_database_fixture.h"
#include "tests/support/main_form_scope.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <variant>

using namespace vt::test;

namespace {

// Notes the files and folders the program asks the desktop to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    // The handler is registered for the whole application and points to this object, so the
    // destructor has to remove it. While it is set, file URLs land in paths and no desktop program
    // starts.
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList paths;

public Q_SLOTS:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

// A list window with a header, a body of the given lines and the given sheets for the exports.
class TestListe : public Td_DruckText
{
public:
    int lines = 3;
    // Called anew for each export. Left empty, the export gets no sheets from here.
    std::function<void(TestListe&)> fillSheets;

    void PrintHeader(ReportCanvas* report) override { report->print("Kopf"); }
    void PrintBody(ReportCanvas* report) override
    {
        for (int line = 1; line <= lines; ++line) {
            report->print(QStringLiteral("Zeile %1").arg(line));
            report->newLine();
        }
    }
    void PrepareExport() override
    {
        if (fillSheets)
            fillSheets(*this);
    }
};

class DruckTextTest : public ServicesDatabaseTest
{
protected:
    DruckTextTest()
    {
        datenbank.DatenPfad = dir.path();
        QuySetMeinComputer(true);
        // The argument must be in place before QuyInitSystemDate runs, which is what gives the
        // footer its 01.03.2024. The destructor keeps the same order, so the date is set up again
        // without the argument.
        setCommandLineArguments({"/Systemdatum=01.03.2024"});
        QuyInitSystemDate();
        liste.setWindowTitle("Liste");
        liste.EnsureCreated();
    }
    ~DruckTextTest() override
    {
        QuySetMeinComputer(false);
        resetCommandLineArguments();
        QuyInitSystemDate();
        delete dmPAR();
    }

    // The texts of the pages the preview shows, by page.
    QList<QStringList> previewTexts()
    {
        // The trigger below does not return while the modal preview is open, so the pages are read
        // from a timer that fires inside the dialog's event loop. If no preview appears, the list
        // stays empty.
        QList<QStringList> pages;
        // The page set-up runs its own short loops; wait for the preview itself.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&pages, &poll] {
            auto* window = qobject_cast<TDruckVorschauDlg*>(QApplication::activeModalWidget());
            if (!window)
                return;
            poll.stop();
            for (const ReportPage& page : window->Document().pages) {
                QStringList texts;
                // Only text is kept; other drawing operations on the page are passed over.
                for (const ReportOp& op : page.ops)
                    if (const auto* text = std::get_if<ReportTextOp>(&op))
                        texts << text->text;
                pages << texts;
            }
            // Closes the dialog so that the trigger can return. The pages have to be copied before
            // this.
            window->reject();
        });
        // Must start before the trigger, which blocks.
        poll.start(10);
        liste.ax_Vorschau->trigger();
        return pages;
    }

    QString sheetXml(const QString& workbook, int sheet = 1)
    {
        // The path of the temporary folder ends with a slash, so this unpacks into a subfolder
        // named x. A sheet that cannot be read gives an empty string, with which a check that
        // something is absent would pass; the checks for present cells guard against that.
        ZipExtractFile(workbook, QStringLiteral("xl/*.xml"), dir.path() + "x", QString());
        QFile file(dir.path() + QStringLiteral("x/xl/worksheets/sheet%1.xml").arg(sheet));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Members are destroyed in reverse order, so the list window goes first, while the main form,
    // the URL handler and the folder still exist.
    TempDir dir;
    OpenedUrls opened;
    MainFormScope mainForm; // files are opened only once the main window exists
    TestListe liste;
};

TEST_F(DruckTextTest, ExportActionsAreHiddenUntilShownAndTheTitleIsFileSafe)
{
    EXPECT_FALSE(liste.ax_XLSExport->isVisible());
    EXPECT_FALSE(liste.ax_CSVExport->isVisible());
    EXPECT_TRUE(liste.MitFusszeile);
    EXPECT_TRUE(liste.FlexCelVorhanden);
    EXPECT_EQ(liste.Schatten, 10);
    EXPECT_EQ(liste.Titel, "Liste");
    liste.SetTitel("Lauf: 3/4");
    // The colon and the blank after it become a single underscore, the slash another.
    EXPECT_EQ(liste.Titel, "Lauf_3_4");
}

TEST_F(DruckTextTest, PagesCarryTheHeaderAndTheFooterWithDateAndPage)
{
    liste.lines = 80;
    const QList<QStringList> pages = previewTexts();
    // Has to stop the test on a mismatch, because the loop indexes both pages. Eighty lines are
    // enough to run over onto a second page.
    ASSERT_EQ(pages.size(), 2);
    for (int page = 0; page < 2; ++page) {
        EXPECT_EQ(pages[page].count("Kopf"), 1);
        EXPECT_TRUE(pages[page].last() == QString::number(page + 1))
            << pages[page].last().toStdString();
        EXPECT_TRUE(pages[page].at(pages[page].size() - 2).startsWith("01.03.2024 "));
        EXPECT_TRUE(pages[page].at(pages[page].size() - 3).startsWith("© "));
    }
    // Holds although the helper closed the preview with reject().
    EXPECT_EQ(liste.GetModalResult(), ModalResult::OK);
    EXPECT_FALSE(QFile::exists(liste.ReportDatei));

    liste.MitFusszeile = false;
    liste.lines = 1;
    EXPECT_EQ(previewTexts(), (QList<QStringList>{{"Kopf", "Zeile 1"}}));
}

TEST_F(DruckTextTest, WorkbookPutsTheTitleAndTheTypedCellsInPlace)
{
    liste.fillSheets = [](TestListe& self) {
        // Four columns by one row; cells are addressed by column, then row. The test never deletes
        // the sheet: it is handed over with the list, which must be empty after the export.
        auto* sheet = new TQuyBlattObject(4, 1, "Titelzeile");
        sheet->Grid().SetCell(0, 0, "Text");
        sheet->Grid().SetCell(1, 0, "12");
        sheet->Grid().SetCellType(1, 0, 5);
        sheet->Grid().SetCell(2, 0, "0");
        sheet->Grid().SetCellType(2, 0, 6);
        sheet->Grid().SetCell(3, 0, "1.234,50");
        sheet->Grid().SetCellType(3, 0, 3);
        self.sl_Blaetter.append({"Blatt", sheet});
    };
    liste.ax_XLSExport->trigger();
    const QString workbook = dir.file("Liste.xlsx");
    ASSERT_TRUE(QFile::exists(workbook));
    EXPECT_EQ(opened.paths, QStringList{workbook});
    EXPECT_TRUE(liste.sl_Blaetter.isEmpty());
    const QString xml = sheetXml(workbook);
    // The title goes to row 2 and the grid's only row to row 4. "12" and the German "1.234,50" are
    // written as numbers, the latter as 1234.5, while the "0" of type 6 leaves C4 out altogether.
    EXPECT_TRUE(xml.contains(R"(<c r="A2" t="s">)")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(R"(<c r="A4" t="s">)"));
    EXPECT_TRUE(xml.contains(R"(<c r="B4"><v>12</v></c>)"));
    EXPECT_FALSE(xml.contains(R"(r="C4")"));
    EXPECT_TRUE(xml.contains(R"(<c r="D4"><v>1234.5</v></c>)"));

    liste.FlexCelVorhanden = false;
    liste.ax_XLSExport->trigger();
    // One message for both runs together, so the successful export before must not have reported
    // anything.
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "FlexCelDyn.dll ist nicht installiert.\rXLS Export ist deshalb nicht möglich.");
}

TEST_F(DruckTextTest, CsvWritesOneFilePerSheetAndOpensTheFolder)
{
    liste.fillSheets = [](TestListe& self) {
        for (int index = 0; index < 2; ++index) {
            auto* sheet = new TQuyBlattObject(2, 1);
            sheet->Grid().SetCell(0, 0, QStringLiteral("a%1").arg(index));
            sheet->Grid().SetCell(1, 0, "b;\"c\"");
            self.sl_Blaetter.append({"Blatt", sheet});
        }
    };
    liste.ax_CSVExport->trigger();
    QFile first(dir.file("Liste_00.csv"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // Every field is quoted and a quote inside is doubled, so the semicolon in the second cell
    // does not split it. The line ends with CR LF.
    EXPECT_EQ(first.readAll(), "\"a0\";\"b;\"\"c\"\"\"\r\n");
    EXPECT_TRUE(QFile::exists(dir.file("Liste_01.csv")));
    // The number is part of each name, starting at 00, so no file carries the bare title.
    EXPECT_FALSE(QFile::exists(dir.file("Liste.csv")));
    ASSERT_EQ(opened.paths.size(), 1);
    // With several files the folder is opened, once, and its path comes without the final slash.
    EXPECT_EQ(opened.paths.first() + "/", dir.path());
}

TEST(QuyStringGrid, CellTypesFallBackToTheColumnAndOutsideCellsRaise)
{
    TQuyStringGrid grid(2, 3);
    grid.SetCellType(0, 0, 4);
    grid.SetCellType(0, 2, 5);
    // Row 0 holds the type for its column: cell (0, 1) has none of its own and takes 4, (0, 2)
    // keeps its 5, and column 1 has nothing to fall back on, which gives 0.
    EXPECT_EQ(QuyGetCellType(grid, 0, 1), 4);
    EXPECT_EQ(QuyGetCellType(grid, 0, 2), 5);
    EXPECT_EQ(QuyGetCellType(grid, 1, 1), 0);
    EXPECT_EQ(QuyGetCellObj(grid, 1, 1), nullptr);
    // Valid columns are 0 to 1 and rows 0 to 2, so 2 and 3 are the first values outside. The texts
    // differ between column and row and are pinned as they are.
    for (auto [col, row, text] : {std::tuple{2, 0, "GetCellObj aCol"},
                                  {-1, 0, "GetCellObj aCol"},
                                  {0, 3, "GetCalcObj aRow"}}) {
        try {
            QuyGetCellObj(grid, col, row);
            ADD_FAILURE() << col << "," << row;
        } catch (const std::exception&) {
            // The error is reported to the message sink as well as thrown, and by the time it is
            // caught the message is already recorded.
            EXPECT_TRUE(recordedMessages().last().text().contains("Qu7_StringGrid"));
            EXPECT_TRUE(recordedMessages().last().text().contains(text));
        }
    }
    TQuyBlattObject sheet(1, 1);
    // Unlike the grid function above, the sheet answers a cell outside its range with an empty
    // text.
    EXPECT_EQ(sheet.GetCell(5, 5), "");
}

} // namespace

#include "druck_text_test.moc"
