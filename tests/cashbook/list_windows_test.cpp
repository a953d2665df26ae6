/*
 * Opens the list windows one after another in the main window and checks what a user meets there:
 * edit buttons that can be clicked and columns with proper captions. The first test is driven by a
 * table that gives for each window its opening function and the buttons expected on its tab
 * sheets; fault judges a button and rawCaptions the grids. SetUp has to store the rows and load
 * the rights before a window opens. The second test withdraws one right and expects the same
 * buttons to be hidden.
 */
#include "cashbook/banks/am_blz.h"
#include "cashbook/codes/am_qiv_kategorie_browser.h"
#include "cashbook/codes/am_qiv_kostenstellen_browser.h"
#include "cashbook/entries/am_qiv_kasse_browser.h"
#include "cashbook/entries/am_qiv_kassenbuch_2012.h"
#include "cashbook/projects/am_qiv_projekt_browser.h"
#include "cashbook/statistics/am_qiv_statistik_02.h"
#include "cashbook/statistics/am_qiv_statistik_04.h"
#include "cashbook/users/am_bearbeiter_2012.h"
#include "framework/browsers/cx_browser_y.h"
#include "framework/browsers/quy_grid.h"
#include "framework/models/data_set_model.h"
#include "printing/manage/am_druck_vorlagen.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/cashbook/codes/codes_fixture.h"
#include "tests/framework/mdi_fixture.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <iostream>

using namespace vt::test;

namespace {

// The buttons of one tab sheet: the container ("pa_Button" of the window or a browser panel on
// the sheet) and the object names of the buttons it must offer.
struct Sheet
{
    // Object name of the tab page, which is made the current one before its buttons are judged.
    const char* name;
    // Looked up from the window and not from the page, so the container may also lie outside the
    // sheet.
    const char* container;
    QStringList buttons;
};

struct ListWindow
{
    // Object name under which the opened window is found again below the main window; it also
    // labels the failures.
    const char* name;
    std::function<void(Td_MDIMain&)> open;
    // May be empty, as for am_qivStatistik_04; then only the column captions of the window are
    // checked.
    QList<Sheet> sheets;
};

const QStringList kAlle = {"bb_Neu", "bb_Edit", "bb_Kopie", "bb_Del"};
const QStringList kOhneKopie = {"bb_Neu", "bb_Edit", "bb_Del"};
// Users are never deleted, so their list has no "Löschen".
const QStringList kOhneLoeschen = {"bb_Neu", "bb_Edit", "bb_Kopie"};
// The browser panels on the sheets name their buttons differently from the windows: bb_Bearbeiten
// and bb_Loeschen instead of bb_Edit and bb_Del.
const QStringList kPanel = {"bb_Neu", "bb_Bearbeiten", "bb_Loeschen"};

// A user with the rights the windows name sees every list of the program with a row in each.
class ListWindowsTest : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Kasse', 'K', 1)");
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KAT_ID, KST_ID, KURZ, BETRAG, DATUM) "
                   "VALUES (1, 1, 5, 7, 'Juni', -500, '2025-06-01')");
        db.execute("INSERT INTO VQ_QIVUDGET (ID, KAT_ID, VON, BIS, BUDGET, ERFASSTVON) "
                   "VALUES (1, 5, '2025-01-01', '2025-12-31', 600, 1)");
        db.execute("INSERT INTO VQ_QIVPROJEKT (ID, KURZ, BEZ, ERFASSTVON) "
                   "VALUES (1, 'Sommerfest', 'Fest', 1)");
        db.execute("INSERT INTO VQ_QIVSTAT (ID, KURZ, BEZ, WOFUER) VALUES (1, 'Kosten', 'K', 21)");
        db.execute("INSERT INTO VQ_BLZ (ID, BLZ, KURZ) VALUES (1, '30020900', 'Testbank')");
        db.execute("INSERT INTO VQ_DRUCKV (ID, ART, PFAD, BEZDATEI, DATEINAME) "
                   "VALUES (1, 'V', 'Qiv_Umsätze', 'Liste', 'Liste.txt')");
        // The cache is read again after the change, so the parameter is in force before the rights
        // are loaded below.
        dmPAR()->SetStr(QStringLiteral("MITRECHTEVERWALTUNG"), QStringLiteral("J"));
        dmPAR()->ReloadCache();
        // Right 1404 is the one the last test takes away again to make the edit buttons of the
        // statistics disappear.
        for (int recht : {903, 1400, 1401, 1402, 1403, 1404})
            db.execute(QStringLiteral("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) "
                                      "VALUES (1, %1)")
                           .arg(recht));
        // Has to follow the inserts: a change to VQ_RECHTE counts only once the rights are loaded
        // again, as the last test does after its DELETE.
        dmRecht()->LoadRechte();
        // A fixed size gives the check for buttons outside the window a known amount of room.
        main().resize(1024, 768);
    }

    // The captions of the shown grids' columns that are a field's name in capitals, as the
    // database spells it.
    static QStringList rawCaptions(QWidget* window)
    {
        QStringList raw;
        for (QTableView* grid : window->findChildren<QTableView*>()) {
            QAbstractItemModel* model = grid->model();
            // The model is tested before its columns are counted, so a grid without one is passed
            // over, as is a grid on a tab that is not showing. The caller therefore has to go
            // through the tabs.
            for (int column = 0; grid->isVisible() && model && column < model->columnCount();
                 ++column) {
                const QString caption = model->headerData(column, Qt::Horizontal).toString();
                const QString field =
                    model->headerData(column, Qt::Horizontal, DataSetModel::FieldNameRole)
                        .toString();
                // A field KURZ under the caption KURZ is reported, under the caption Kurz it is
                // not. Hidden columns, columns without a field and fields not spelled wholly in
                // capitals are left out.
                if (!grid->isColumnHidden(column) && !field.isEmpty() &&
                    caption.trimmed() == field && field == field.toUpper())
                    raw << field;
            }
        }
        return raw;
    }

    // Empty when the button is what a user can click: shown, enabled and inside the window.
    static QString fault(QWidget* window, QWidget* container, const QString& name)
    {
        // A container that was not found arrives as null and gives the same answer as a missing
        // button, so callers need not check it.
        auto* button = container ? container->findChild<QAbstractButton*>(name) : nullptr;
        if (!button)
            return QStringLiteral("no button");
        // Qt reports a widget as invisible when one of its parents is hidden, so the button's tab
        // has to be current before this is asked.
        if (!button->isVisible())
            return QStringLiteral("hidden");
        if (!button->isEnabled())
            return QStringLiteral("disabled");
        // Scrolled to, as the user scrolls a window larger than the screen.
        if (auto* area = window->findChild<QScrollArea*>(QStringLiteral("sa_client")))
            area->ensureWidgetVisible(button, 0, 0);
        // Measured after the scrolling, in the window's own coordinates. The whole button must
        // fit, so one that is partly cut off counts as outside.
        const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
        if (!window->rect().contains(place))
            return QStringLiteral("outside the window");
        return QString();
    }
};

} // namespace

TEST_F(ListWindowsTest, EveryListOffersItsEditActionsAsButtons)
{
    const QList<ListWindow> windows = {
        {"am_qivKasseBrowser",
         [](Td_MDIMain& main) { main.ShowChild(am_qivKasseBrowser(), ReleaseQivKasseBrowser); },
         {{"ts_Finanzkonto", "pa_Button", kAlle}}},
        {"am_qivKassenbuch_2012",
         [](Td_MDIMain& main) { QuyShowKassenbuch(&main, 1); },
         {{"ts_EA", "pa_Button", kAlle}}},
        {"am_qivKategorieBrowser",
         [](Td_MDIMain& main) { QuyShowKategorien(&main); },
         {{"pc_QIVKAT", "pa_Button", kAlle},
          {"pc_EA", "bp_EA", {"bb_Bearbeiten"}},
          {"pc_Budget", "bp_Budget", kPanel}}},
        {"am_qivKostenstellenBrowser",
         [](Td_MDIMain& main) { QuyShowKostenstellen(&main); },
         {{"pc_QIVKST", "pa_Button", kAlle}, {"pc_EA", "bp_EA", {"bb_Bearbeiten"}}}},
        {"am_qivProjektBrowser",
         [](Td_MDIMain& main) { QuyShowProjekte(&main); },
         {{"pc_Projekt", "pa_Button", kAlle}}},
        {"am_qivStatistik_02",
         [](Td_MDIMain& main) { QuyShowStatistik02(&main); },
         {{"ts_Statistik", "pa_Button", kOhneKopie}}},
        {"am_qivStatistik_04", [](Td_MDIMain& main) { QuyShowStatistik04(&main); }, {}},
        {"am_BLZ",
         [](Td_MDIMain& main) { QuyShowBLZ(&main); },
         {{"ts_BLZ", "pa_Button", kOhneKopie}}},
        {"am_Bearbeiter_2012",
         [](Td_MDIMain& main) { QuyShowBearbeiter(&main); },
         {{"ts_Bearbeiter", "pa_Button", kOhneLoeschen}}},
        {"am_DruckVorlagen",
         [](Td_MDIMain& main) { ShowDruckVorlagen(main); },
         {{"pc_Daten", "pa_Button", {"bb_Edit"}}}},
    };
    for (const ListWindow& list : windows) {
        // Adds the window's name to every failure inside this round, including those that do not
        // print it themselves.
        SCOPED_TRACE(list.name);
        list.open(main());
        waitAsAUserWould();
        auto* window = main().findChild<Td_cxBrowserY*>(QLatin1String(list.name));
        // A window that does not open ends the whole test, whereas a faulty button below is only
        // noted and the remaining ones are still checked.
        ASSERT_NE(window, nullptr) << list.name << " did not open";
        ASSERT_TRUE(window->isVisible());
        for (const Sheet& sheet : list.sheets) {
            auto* page = window->findChild<QWidget*>(QLatin1String(sheet.name));
            ASSERT_NE(page, nullptr) << sheet.name;
            // Brings the sheet to the front first, because fault would otherwise call its buttons
            // hidden.
            window->pc->setCurrentWidget(page);
            waitAsAUserWould();
            auto* container = window->findChild<QWidget*>(QLatin1String(sheet.container));
            for (const QString& button : sheet.buttons) {
                const QString wrong = fault(window, container, button);
                EXPECT_TRUE(wrong.isEmpty())
                    << list.name << " / " << sheet.name << " / " << sheet.container << " / "
                    << button.toStdString() << ": " << wrong.toStdString();
                // Leaves a record of the combinations really visited, since a passing expectation
                // prints nothing.
                std::cout << "checked " << list.name << ' ' << sheet.name << ' ' << sheet.container
                          << ' ' << button.toStdString() << '\n';
            }
        }
        // A column says what it holds in German, never by the name of its field: the list's
        // own grid and those of the frames on every tab.
        for (int tab = 0; tab < window->pc->count(); ++tab) {
            // This second round visits all tabs by index, including those the table above does not
            // list.
            window->pc->setCurrentIndex(tab);
            waitAsAUserWould();
            for (const QString& raw : rawCaptions(window))
                ADD_FAILURE() << list.name << " / " << window->pc->tabText(tab).toStdString()
                              << " shows the field name " << raw.toStdString()
                              << " as a column caption";
        }
        // Without tabs the loop above never runs, so the grids of such a window are checked once
        // here.
        if (window->pc->count() == 0)
            for (const QString& raw : rawCaptions(window))
                ADD_FAILURE() << list.name << " shows the field name " << raw.toStdString()
                              << " as a column caption";
        // Each window is closed and its posted events are worked off before the next one opens, so
        // the windows do not pile up in the main window.
        window->close();
        runPostedEvents();
    }
}

TEST_F(ListWindowsTest, MyStatisticsOfferTheirEditButtonsOnlyWithTheEditRight)
{
    // Deleting the row is not enough: the rights loaded in SetUp stay in force until LoadRechte
    // runs again, and the window must be opened after that.
    db.execute("DELETE FROM VQ_RECHTE WHERE RECHT_ID = 1404");
    dmRecht()->LoadRechte();
    QuyShowStatistik02(&main());
    waitAsAUserWould();
    auto* window = main().findChild<Td_cxBrowserY*>(QStringLiteral("am_qivStatistik_02"));
    ASSERT_NE(window, nullptr);
    // These are the three buttons the first test finds clickable with the right in place. The
    // answer must be exactly hidden: a missing or merely disabled button fails too.
    for (const QString& name : kOhneKopie)
        EXPECT_EQ(fault(window, window->findChild<QWidget*>(QStringLiteral("pa_Button")), name),
                  QStringLiteral("hidden"))
            << name.toStdString();
}
