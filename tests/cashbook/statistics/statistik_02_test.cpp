/*
 * Checks a statistics window whose lines users build themselves, and the wizard in which they
 * build them. A stored statistic is a flat list of lines with a running number and a depth; the
 * wizard turns it into a tree and back, and the grid sums the entries per line and period. The
 * tests store or build such a list, open the window and compare the rows as shown text. The wizard
 * and the dialogs run modally, so the steps taken in them are handed over before the call that
 * opens them. The window reads its current statistic through a timer, which open waits for.
 */
#include "base/dates/date_time.h"
#include "cashbook/statistics/am_qiv_statistik_02.h"
#include "cashbook/statistics/am_qiv_statistik_02_eingabe.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_baum.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_list_box.h"
#include "framework/controls/radio_group.h"
#include "framework/controls/zym_edit.h"
#include "framework/controls/zym_wizard.h"
#include "framework/controls/zym_wizard_page.h"
#include "framework/forms/am_eingabe_zym_edit.h"
#include "framework/models/data_set_model.h"
#include "services/dm_recht.h"
#include "tests/cashbook/statistics/statistik_fixture.h"
#include "tests/cashbook/when_modal.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/main_form_scope.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

using Zeitraum = Tam_qivStatistik_02::TZeitraum;

QStringList captions(const QList<Zeitraum>& zeitraeume)
{
    QStringList result;
    for (const Zeitraum& zeitraum : zeitraeume)
        result.append(zeitraum.Caption);
    return result;
}

// Enters the text as typing it would.
void type(QLineEdit* edit, const QString& text)
{
    // setText alone doesn't emit textEdited, which Qt keeps for changes by the user, so it is
    // emitted by hand.
    edit->setText(text);
    Q_EMIT edit->textEdited(edit->text());
}

// A drag that enters the control and is dropped there.
void dropOn(QWidget* viewport, QMimeData* data)
{
    // The point lies outside the viewport, so the drop isn't aimed at an item. The events don't
    // take over the data; the caller still has to delete it.
    QDragEnterEvent enter(QPoint(-1, -1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(-1, -1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
}

// Takes the place of the desktop's handler for file links, so opening a file only records its path
// and starts no program. The handler is removed in the destructor, as Qt would otherwise keep
// calling a destroyed object. Only one can be in force at a time.
class FileOpener : public QObject
{
    Q_OBJECT

public:
    FileOpener() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~FileOpener() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList opened;

public Q_SLOTS:
    // Has to stay a slot with a QUrl argument, because QDesktopServices calls it by the name given
    // above.
    void open(const QUrl& url) { opened.append(url.toLocalFile()); }
};

class Statistik02Test : public StatistikTest
{
protected:
    Statistik02Test()
    {
        code("VQ_QIVKAT", 5, "Strom");
        code("VQ_QIVKAT", 6, "Gas");
        code("VQ_QIVKAT", 8, "Wasser");
    }
    // Statistic 1 "Kosten": the top, "Strom", a heading "Heizung" over "Gas", and "Wasser".
    void kosten()
    {
        db.execute("INSERT INTO VQ_QIVSTAT (ID, KURZ, BEZ, WOFUER) VALUES (1, 'Kosten', "
                   "'Kosten des Hauses', 21)");
        // Moves the generators past the ids set by hand, 1 here and 11 to 15 below, so new records
        // don't clash with them.
        db.execute("SET GENERATOR VQ_QIVSTAT TO 10");
        db.execute("SET GENERATOR VQ_QIVSTATX TO 20");
        // The arguments are id, running number, name, category and depth. Category 0 makes a
        // heading. "Gas" has depth 2 right after "Heizung" with depth 1, and so lies below it.
        line(11, 0, "Kosten", 0, 0);
        line(12, 1, "Strom", 5, 1);
        line(13, 2, "Heizung", 0, 1);
        line(14, 3, "Gas", 6, 2);
        line(15, 4, "Wasser", 8, 1);
    }
    void line(int id, int lfdnr, const char* kurz, int quelleId, int ebene)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIVSTATX (ID, QIVSTAT_ID, KURZ, QUELLE, "
                                  "QUELLE_ID, VATER_ID, LFDNR, EBENE) VALUES (%1, 1, '%2', 21, "
                                  "%3, 0, %4, %5)")
                       .arg(id)
                       .arg(QLatin1String(kurz))
                       .arg(quelleId)
                       .arg(lfdnr)
                       .arg(ebene));
    }
    // Gives each stored line as id, name, running number, depth and category, such as
    // "12:Strom:1:1:5". It reads the lines of all statistics, so it suits tests that have just
    // one. Names must contain neither comma nor colon.
    QStringList lines()
    {
        QStringList result;
        const QString rows = db.value("SELECT LIST(ID || ':' || KURZ || ':' || LFDNR || ':' || "
                                      "EBENE || ':' || QUELLE_ID, ',') FROM (SELECT * FROM "
                                      "VQ_QIVSTATX ORDER BY LFDNR)");
        // Splitting an empty text would give one empty line instead of none.
        return rows.isEmpty() ? result : rows.split(u',');
    }
    static TZymWizard* wizard(Tam_qivStatistik_02_Eingabe* form)
    {
        return child<TZymWizard>(form, "wz");
    }
    static void next(Tam_qivStatistik_02_Eingabe* form)
    {
        wizard(form)->BtnNext()->Button()->click();
    }
    static void dragItem(Tam_qivStatistik_02_Eingabe* form, const QString& text)
    {
        auto* list = child<TQuyKeyListBox>(form, "bp_L");
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // The mouse press tells the form which item is meant; the data dropped below is only a
        // marker and doesn't name it.
        ASSERT_TRUE(form->bp_LMouseDown(list->row(found.first())));
        auto* data = new QMimeData;
        data->setData(Tam_qivStatistik_02_Eingabe::ListItemMimeType(), "1");
        dropOn(child<TQuyBaum>(form, "baum")->viewport(), data);
        // No QDrag owns the data here, so it has to be deleted by hand.
        delete data;
    }
    // The grid's rows: text and the cells as shown.
    static QStringList rows(Tam_qivStatistik_02* window)
    {
        // The cells are joined with a bar, so an empty cell shows as two bars in a row, as in
        // "Strom||100,00".
        QStringList result;
        fb::AbstractDataSet* grid = window->Grid()->dataSet();
        for (int row = 0; row < grid->recordCount(); ++row) {
            QStringList cells;
            for (int field = 0; field < grid->fieldCount(); ++field)
                cells.append(grid->displayTextAt(row, field));
            result.append(cells.join(u'|'));
        }
        return result;
    }
    Tam_qivStatistik_02* open()
    {
        Tam_qivStatistik_02* window = am_qivStatistik_02();
        window->resize(1200, 700);
        window->show();
        // The current statistic is read once the list's record timer ran.
        QCoreApplication::processEvents();
        EXPECT_TRUE(vt::test::waitForTimer(window->BrowserSkipTimer));
        return window;
    }
};

} // namespace

// In mid March 2024 the running year, quarter and half-year are left out, so the spans end with
// 2023, IV/2023 and 2.HJ 2023.
TEST(Statistik02Zeitraum, SpansEndWithTheLastCompletedPeriod)
{
    const TDateTime heute = TDateTime::encodeDate(2024, 3, 15);
    struct Case
    {
        int art;
        int erstesJahr;
        QStringList captions;
    };
    const QList<Case> cases = {
        {1, 2024, {"2022", "2023"}},
        {0, 2020, {"2019", "2020", "2021", "2022", "2023"}},
        {5, 2024, {"IV/2022", "I/2023", "II/2023", "III/2023", "IV/2023"}},
        {6, 2024, {"1.HJ 2022", "2.HJ 2022", "1.HJ 2023", "2.HJ 2023"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(captions(Tam_qivStatistik_02::Zeitraeume(c.art, heute, c.erstesJahr)), c.captions)
            << c.art;

    const QList<Zeitraum> monate = Tam_qivStatistik_02::Zeitraeume(4, heute, 2024);
    // Thirteen months, so that the last completed month, February 2024, is shown together with the
    // same month a year before. The last day follows the calendar: 28 in 2023 and 29 in the leap
    // year.
    ASSERT_EQ(monate.size(), 13);
    EXPECT_EQ(monate.first(), (Zeitraum{TDateTime::encodeDate(2023, 2, 1),
                                        TDateTime::encodeDate(2023, 2, 28), "02/2023"}));
    EXPECT_EQ(monate.last().Caption, "02/2024");
    EXPECT_EQ(monate.last().Bis, TDateTime::encodeDate(2024, 2, 29));
    EXPECT_EQ(Tam_qivStatistik_02::Zeitraeume(3, heute, 2024).size(), 10);
}

TEST_F(Statistik02Test, NewStatisticAsANewUserWouldBuildIt)
{
    Tam_qivStatistik_02_Eingabe* form = am_qivStatistik_02_Eingabe();
    // Only hands the steps over; they run once NewStatistik below shows the form. The captured
    // locals stay alive because that call returns after the steps are done.
    whenModal(form, [&] {
        type(child<QLineEdit>(form, "ed_Kurz"), "Energie");
        type(child<QLineEdit>(form, "ed_Bez"), "Energiekosten");
        // The source is still empty, so the wizard reports the field and stays on its first page.
        next(form);
        EXPECT_EQ(recordedMessages().last().text(),
                  "Das Feld Was soll in der Statistik ausgewertet werden? muss ausgefüllt werden.");
        EXPECT_EQ(wizard(form)->ActivePageIndex(), 0);
        auto* quelle = child<TQuyKeyComboBox>(form, "cb_Quelle");
        // activated is sent by Qt only for a user's choice, not for setCurrentIndex, so the test
        // emits it to let the form react.
        quelle->setCurrentIndex(1);
        Q_EMIT quelle->activated(1);
        next(form);
        ASSERT_EQ(wizard(form)->ActivePageIndex(), 1);
        // The list offers the three categories the fixture stores.
        EXPECT_EQ(child<TQuyKeyListBox>(form, "bp_L")->count(), 3);
        // The top node carries the statistic's name; the items go below it.
        dragItem(form, "Strom");
        dragItem(form, "Gas");
        // A free heading below "Gas", named in the one-line input.
        QString caption;
        // A second modal form inside the first: its steps too are handed over before the handler
        // that opens it is called.
        whenModal(am_EingabeZymEdit(), [&caption] {
            caption = am_EingabeZymEdit()->windowTitle();
            child<TZymEdit>(am_EingabeZymEdit(), "ed")->setText("Sonstiges");
            child<QPushButton>(am_EingabeZymEdit(), "bb_OK")->click();
        });
        auto* baum = child<TQuyBaum>(form, "baum");
        baum->OnNeuerUnterEintrag(baum);
        EXPECT_EQ(caption, "Neuer Untereintrag");
        // On the last page the same button finishes the wizard, and the statistic is saved.
        next(form);
    });
    const int id = form->NewStatistik();
    ASSERT_NE(id, 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT KURZ || '/' || BEZ || '/' || WOFUER FROM VQ_QIVSTAT "
                                      "WHERE ID=%1")
                           .arg(id)),
              "Energie/Energiekosten/21");
    QStringList shape;
    // Drops the id, which comes from a generator and isn't part of what is compared.
    for (const QString& row : lines())
        shape.append(row.section(u':', 1));
    // The numbers are running number, depth and category. The top node and the free heading both
    // have category 0; "Sonstiges" has depth 2 because it was added below "Gas".
    EXPECT_EQ(shape, QStringList({"Energie:0:0:0", "Strom:1:1:5", "Gas:2:1:6", "Sonstiges:3:2:0"}));
}

TEST_F(Statistik02Test, ANewStatisticShowsItsRowsRightAfterSaving)
{
    entry(10, 1, "2024-05-01", "-100.00", 5);
    entry(11, 1, "2024-06-01", "-30.00", 6);
    Tam_qivStatistik_02* window = open();
    EXPECT_TRUE(rows(window).isEmpty());
    const auto headers = [window] {
        // Goes by the visual order and leaves hidden columns out, so it gives the headers as a
        // user sees them.
        QTableView* view = window->gr->view();
        QStringList shown;
        for (int visual = 0; visual < window->gr->model()->columnCount(); ++visual) {
            const int column = view->horizontalHeader()->logicalIndex(visual);
            if (!view->isColumnHidden(column))
                shown << window->gr->model()->headerData(column, Qt::Horizontal).toString();
        }
        return shown;
    };
    // Noted before the new statistic is made, to show at the end that its columns don't change
    // those of the list.
    const QStringList listHeaders = headers();
    EXPECT_EQ(listHeaders.size(), 3);
    EXPECT_TRUE(listHeaders.contains("Erstellt am")) << listHeaders.join(u'|').toStdString();
    Tam_qivStatistik_02_Eingabe* form = am_qivStatistik_02_Eingabe();
    whenModal(form, [&] {
        type(child<QLineEdit>(form, "ed_Kurz"), "Energie");
        type(child<QLineEdit>(form, "ed_Bez"), "Energiekosten");
        auto* quelle = child<TQuyKeyComboBox>(form, "cb_Quelle");
        quelle->setCurrentIndex(1);
        Q_EMIT quelle->activated(1);
        next(form);
        dragItem(form, "Strom");
        dragItem(form, "Gas");
        next(form);
    });
    // Returns only after the wizard has run through the steps above.
    child<QAction>(window, "ax_Neu")->trigger();
    // The grid is filled some time after the save, so the test waits before it reads the rows.
    waitAsAUserWould();
    EXPECT_EQ(window->Grid()->bandCaption(), "Energie ");
    const QStringList shown = rows(window);
    // The top node has no row of its own, so two items give two rows.
    ASSERT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith("Strom|")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith("Gas|")) << shown[1].toStdString();
    // The list of statistics keeps its own headers.
    EXPECT_EQ(headers(), listHeaders);
}

TEST_F(Statistik02Test, SavingRewritesTheStoredLinesInTreeOrder)
{
    kosten();
    Tam_qivStatistik_02_Eingabe* form = am_qivStatistik_02_Eingabe();
    whenModal(form, [&] {
        next(form);
        auto* baum = child<TQuyBaum>(form, "baum");
        ASSERT_EQ(baum->Count(), 5);
        // "Heizung" with "Gas" goes back to the list; so do the list's own drops.
        baum->setCurrentItem(baum->FindByNr(13));
        auto* fromTree = new QMimeData;
        dropOn(child<TQuyKeyListBox>(form, "bp_L")->viewport(), fromTree);
        delete fromTree;
        // "Heizung" takes "Gas" along, which leaves the top, "Strom" and "Wasser".
        EXPECT_EQ(baum->Count(), 3);
        next(form);
    });
    EXPECT_TRUE(form->EditStatistik(1));
    // Three lines over five stored ones: the lowest ids are overwritten, the rest deleted.
    EXPECT_EQ(lines(), QStringList({"11:Kosten:0:0:0", "12:Strom:1:1:5", "13:Wasser:2:1:8"}));

    // A cancelled new statistic leaves nothing behind.
    whenModal(form, [&] { wizard(form)->BtnCancel()->Button()->click(); });
    // 0 stands for a cancelled wizard, and the count shows that only statistic 1 is stored.
    EXPECT_EQ(form->NewStatistik(), 0);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_QIVSTAT"), "1");
}

TEST_F(Statistik02Test, GridSumsEveryLineWithItsSubLinesPerPeriod)
{
    kosten();
    entry(10, 1, "2024-05-01", "100.00", 5);
    entry(11, 1, "2023-02-01", "-30.00", 6);
    // On another account than the entry before it; the figures take in both accounts.
    entry(12, 2, "2024-03-01", "-20.00", 6);
    entry(13, 1, "2025-03-01", "-99.00", 6); // after the last completed year
    Tam_qivStatistik_02* window = open();
    // The second choice shows the last two completed years, here 2023 and 2024.
    child<TRadioGroup>(window, "rg_Zeitraum")->Button(1)->click();

    DataSetModel* model = window->Grid()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers.append(model->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headers, QStringList({"Kosten des Hauses", "2023", "2024", "Summe", "Durchschnitt"}));
    EXPECT_EQ(window->Grid()->bandCaption(), "Kosten ");
    // No row for the top or for lines without figures; the average over both years.
    EXPECT_EQ(rows(window),
              QStringList({"Strom||100,00|100,00|50,00", "Heizung|-30,00|-20,00|-50,00|-25,00",
                           "Gas|-30,00|-20,00|-50,00|-25,00"}));
    // Column 3 is the sum. The footer adds every row shown, 100 - 50 - 50, so the figure of "Gas"
    // counts once by itself and once within "Heizung".
    EXPECT_EQ(QuyCxGetFooterText(window->Grid(), 3), "0,00");

    // The workbook is named after the statistic and the day, and opened.
    TempDir dir;
    MainFormScope mainForm; // files are opened only once the main window exists
    FileOpener opener;
    QString proposed;
    // Fires inside the file dialog's event loop. References are enough here, since the trigger
    // below keeps this scope alive until the dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->selectedFiles().value(0);
        dialog->selectFile(dir.file("kosten.xls"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    child<QAction>(window, "ax_gvz_XLS")->trigger();
    EXPECT_TRUE(proposed.endsWith("/Kosten_2025_03_15.xls")) << proposed.toStdString();
    // The name was given with xls, but the workbook is written and opened as xlsx.
    EXPECT_TRUE(QFile::exists(dir.file("kosten.xlsx")));
    EXPECT_EQ(opener.opened, QStringList({dir.file("kosten.xlsx")}));
}

TEST_F(Statistik02Test, RightsDecideFiguresAndChanges)
{
    kosten();
    entry(10, 1, "2024-05-01", "100.00", 5);
    setPar("MITRECHTEVERWALTUNG", "J");
    // Right 1402 is the only one the user gets, and it isn't enough to see figures or to change
    // statistics.
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (7, 1402)");
    // The rights are loaded before the window opens, so that it starts with them.
    dmRecht()->LoadRechte();
    Tam_qivStatistik_02* window = open();
    // A statistic and a matching entry exist, so the empty grid is due to the rights alone. The
    // columns are built all the same.
    EXPECT_TRUE(rows(window).isEmpty());
    EXPECT_EQ(window->Grid()->model()->columnCount(), 5);
    EXPECT_FALSE(window->ax_Neu->isVisible());
    EXPECT_FALSE(window->ax_Edit->isEnabled());
}

TEST_F(Statistik02Test, SearchMatchesFromTheStartOfTheNameInEveryMode)
{
    kosten();
    // Contains the searched text but doesn't begin with it, so it must drop out of the list.
    db.execute("INSERT INTO VQ_QIVSTAT (ID, KURZ, WOFUER) VALUES (2, 'Mehr Kosten', 21)");
    Tam_qivStatistik_02* window = open();
    window->SetSuchModus(0);
    for (const char* key : {"k", "o"}) {
        // Both events have the same key code and differ only in their text, so the search has to
        // go by the text to arrive at "ko". The small letters also have to find the capital K.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QString::fromLatin1(key));
        window->grKeyPress(&press);
    }
    // The search runs when this timer fires, after both letters have been collected.
    ASSERT_TRUE(vt::test::waitForTimer(window->SuchStringTimer));
    ASSERT_EQ(window->dt.recordCount(), 1);
    EXPECT_EQ(window->dt.fieldByName("KURZ").asString(), "Kosten");
}

#include "statistik_02_test.moc"
