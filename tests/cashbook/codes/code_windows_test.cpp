/*
 * Opens the browser windows for categories and cost centres inside the main window and works
 * through their filters, budget panel, chart, search, print actions and record actions. Each test
 * opens its window, runs the posted events so that set-up is complete, and then compares the
 * window's list with the expected names. Much depends on the list's current row: the panels, the
 * print actions and Edit, Copy and Delete start from it, so tests locate a row before using them
 * or rely on the one the previous action left.
 */
#include "base/db/db_records.h"
#include "cashbook/budget/am_qiv_budget_eingabe.h"
#include "cashbook/codes/am_qiv_kategorie_browser.h"
#include "cashbook/codes/am_qiv_kategorie_eingabe.h"
#include "cashbook/codes/am_qiv_kostenstellen_browser.h"
#include "cashbook/entries/am_qiv_kassenbuch_eingabe.h"
#include "cashbook/prints/am_qiv_kassenbuch_vorlage.h"
#include "cashbook/prints/qiv_code_liste_druck.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/zym_edit.h"
#include "framework/panels/quy_browser_panel.h"
#include "tests/cashbook/codes/codes_fixture.h"
#include "tests/framework/key_input.h"
#include "tests/support/wait_until.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QTabWidget>

using namespace vt::test;

namespace {

QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Walks the list itself and leaves it at its end, so a caller that still needs a certain row has
// to locate it again afterwards.
QStringList column(fb::AbstractDataSet& list, const char* field)
{
    QStringList values;
    for (list.first(); !list.eof(); list.next())
        values << list.fieldByName(QLatin1String(field)).asString().trimmed();
    return values;
}

// The short names in list order, the current row left where it is.
QStringList shortNames(const fb::AbstractDataSet& list)
{
    QStringList names;
    const int field = list.findField(QStringLiteral("KURZ"))->index();
    for (int row = 0; row < list.recordCount(); ++row)
        names << list.valueAt(row, field).toString().trimmed();
    return names;
}

// Miete has an income budget of 6000 this year and an entry; Strom & Gas 100 next year.
class CodeWindowsTest : public CodesTest
{
protected:
    // The base set-up comes first, as it opens the database and creates categories 5 and 6, to
    // which these rows refer. Income is stored as a negative amount, expenses as a positive one.
    // With the generator at 10, the next budget created gets ID 11.
    void SetUp() override
    {
        CodesTest::SetUp();
        db.execute("INSERT INTO VQ_QIVUDGET (ID, KAT_ID, VON, BIS, BUDGET, ERFASSTVON) "
                   "VALUES (1, 5, '2025-01-01', '2025-12-31', -6000, 1)");
        db.execute("INSERT INTO VQ_QIVUDGET (ID, KAT_ID, VON, BIS, BUDGET, ERFASSTVON) "
                   "VALUES (2, 6, '2026-01-01', '2026-12-31', 100, 1)");
        db.execute("SET GENERATOR VQ_QIVUDGET TO 10");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Kasse', 'K', 1)");
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KAT_ID, KURZ, BETRAG, DATUM) "
                   "VALUES (1, 1, 5, 'Juni', -500, '2025-06-01')");
    }

    Tam_qivKategorieBrowser* openKategorien()
    {
        QuyShowKategorien(&main());
        runPostedEvents(); // the window finishes its set-up before the user sees it
        return main().findChild<Tam_qivKategorieBrowser*>();
    }
};

// The years offered are that of the program date, 2025, and the one after it. Key 3 finds Miete
// because its -6000 counts by size and reaches 5000; key 4 finds nothing, as Strom & Gas has only
// 100 in 2026; key 5 leaves out Miete because of its June entry. Key 0 comes last to show that
// choosing it drops the filter again.
TEST_F(CodeWindowsTest, TheFilterListIsReadyWhenTheWindowOpensAndEachKeySelects)
{
    Tam_qivKategorieBrowser* window = openKategorien();
    ASSERT_NE(window, nullptr);
    auto* filter = child<TQuyKeyComboBox>(window, "cb_Filter");
    EXPECT_EQ(itemTexts(filter),
              (QStringList{"Alle Kategorien", "Kategorien mit Budget im Jahr 2025",
                           "Kategorien mit Budget im Jahr 2026",
                           "Kategorien mit Budget im Jahr 2025 mit Budget >= 5.000,00 EUR",
                           "Kategorien mit Budget im Jahr 2026 mit Budget >= 5.000,00 EUR",
                           "Kategorien ohne Umsätze"}));
    EXPECT_EQ(filter->KeyAsInteger(), 0);
    EXPECT_EQ(column(window->dt, "KURZ"), (QStringList{"Miete", "Strom & Gas"}));

    const std::pair<int, QStringList> keys[] = {
        {1, {"Miete"}}, {2, {"Strom & Gas"}}, {3, {"Miete"}},
        {4, {}},        {5, {"Strom & Gas"}}, {0, {"Miete", "Strom & Gas"}},
    };
    for (const auto& [key, listed] : keys) {
        SCOPED_TRACE(key);
        choose(filter, key);
        EXPECT_EQ(column(window->dt, "KURZ"), listed);
    }
}

TEST_F(CodeWindowsTest, TheCostCentreWindowOffersAllAndWithoutEntries)
{
    QuyShowKostenstellen(&main());
    runPostedEvents();
    auto* window = main().findChild<Tam_qivKostenstellenBrowser*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(itemTexts(child<TQuyKeyComboBox>(window, "cb_Filter")),
              (QStringList{"Alle Kostenstellen", "Kostenstellen ohne Umsätze"}));
    EXPECT_EQ(column(window->dt, "KURZ"), QStringList{"Haus"});
}

TEST_F(CodeWindowsTest, TheBudgetPanelCreatesAndEditsThroughTheBudgetForm)
{
    Tam_qivKategorieBrowser* window = openKategorien();
    ASSERT_NE(window, nullptr);
    // The form is given no category by the test: the new budget takes its KAT_ID from this row,
    // which the check for 5 confirms.
    QuyLocateId(&window->dt, 5);
    auto* tabs = child<QTabWidget>(window, "pc");
    tabs->setCurrentWidget(child<QWidget>(window, "pc_Budget"));
    auto* panel = child<TQuyBrowserPanel>(window, "bp_Budget");
    Tam_qivBudgetEingabe* form = am_qivBudgetEingabe();

    whenShown(form, [form] {
        child<QLineEdit>(form, "ed_Von")->setText(QStringLiteral("01.01.2026"));
        child<QLineEdit>(form, "ed_Bis")->setText(QStringLiteral("31.12.2026"));
        child<TZymEdit>(form, "ed_Budget")->setText(QStringLiteral("250"));
        click(form, "bb_OK");
    });
    panel->NewClick();
    // Joined to text by the database, the amount keeps its two decimals; read as a field in the
    // later check, it comes back as 300 without them.
    EXPECT_EQ(value("SELECT KAT_ID || ' ' || BUDGET FROM VQ_QIVUDGET WHERE ID=11"), "5 250.00");
    EXPECT_EQ(column(*panel->DataSource(), "ID"), (QStringList{"11", "1"}));
    // column() has just run the list to its end. The chart and EditClick both work on the current
    // row, so the new budget must be made current first.
    QuyLocateId(panel->DataSource(), 11);
    // A budget without entries yet still shows its bar.
    runPostedEvents();
    auto* chart = child<QChartView>(window, "ch_Budget");
    EXPECT_TRUE(chart->isVisible());
    QStringList bars;
    for (QBarSet* set : static_cast<QBarSeries*>(chart->chart()->series().first())->barSets())
        bars << set->label() + u'=' + QString::number(set->at(0));
    // The positive 250 is labelled as an expense budget, and without entries the actual amount is
    // 0.
    EXPECT_EQ(bars, QStringList({"Ausgabe-Budget=250", "Ist=0"}));

    whenShown(form, [form] {
        child<TZymEdit>(form, "ed_Budget")->setText(QStringLiteral("300"));
        click(form, "bb_OK");
    });
    panel->EditClick();
    EXPECT_EQ(value("SELECT BUDGET FROM VQ_QIVUDGET WHERE ID=11"), "300");
    // The panel has to stay on the edited row and show the new amount without being reopened.
    EXPECT_EQ(panel->DataSource()->fieldByName("ID").asInteger(), 11);
    EXPECT_EQ(panel->DataSource()->fieldByName("BUDGET").asString(), "300");
}

// The list's print form takes the text of the chosen filter as its title, which is why key 1 is
// set first. The fixed text added for the other print form only proves that it was shown. Both
// close through their ax_Cancel action, as the fallback in whenShown looks for a bb_Cancel button
// instead.
TEST_F(CodeWindowsTest, ListAndPrintOpenTheirPrintFormsAndTheEntryOpensItsForm)
{
    Tam_qivKategorieBrowser* window = openKategorien();
    ASSERT_NE(window, nullptr);
    choose(child<TQuyKeyComboBox>(window, "cb_Filter"), 1);
    QuyLocateId(&window->dt, 5);
    QStringList seen;

    Tam_qivKategorienVorlage* liste = am_qivKategorienVorlage();
    whenShown(liste, [&] {
        seen << liste->windowTitle();
        child<QAction>(liste, "ax_Cancel")->trigger();
    });
    child<QAction>(window, "ax_Listen")->trigger();

    Tam_qivKassenbuchVorlage* druck = am_qivKassenbuchVorlage();
    whenShown(druck, [&] {
        seen << QStringLiteral("Kassenbuch-Druck");
        child<QAction>(druck, "ax_Cancel")->trigger();
    });
    child<QAction>(window, "ax_EADrucken")->trigger();

    // Category 5 is still the current row and owns the only entry, so the panel on this tab has a
    // row for EditClick to open.
    child<QTabWidget>(window, "pc")->setCurrentWidget(child<QWidget>(window, "pc_EA"));
    Tam_qivKassenbuchEingabe* eingabe = am_qivKassenbuchEingabe();
    whenShown(eingabe, [&] {
        seen << eingabe->windowTitle();
        click(eingabe, "bb_Cancel");
    });
    child<TQuyBrowserPanel>(window, "bp_EA")->EditClick();

    EXPECT_EQ(seen, (QStringList{"Kategorien mit Budget im Jahr 2025", "Kassenbuch-Druck",
                                 "Eintrag bearbeiten ..."}));
}

TEST_F(CodeWindowsTest, SearchAndTheCodeActionsWorkAsTheUserRunsThem)
{
    // Inserted before the window opens, so that its list includes the row from the start.
    db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) "
               "VALUES (8, 1, 'Miete\"alt', 'Altbau')");
    Tam_qivKategorieBrowser* window = openKategorien();
    ASSERT_NE(window, nullptr);

    // The blank is the list's own key, so the search runs on the rest, quote included.
    sendText(window->gr->view(), QStringLiteral("Miete \"alt"));
    // The search runs when this timer fires, not with each key, so the list may be compared only
    // after the wait.
    ASSERT_TRUE(vt::test::waitForTimer(window->SuchStringTimer));
    EXPECT_EQ(column(window->dt, "KURZ"), QStringList{"Miete\"alt"});
    ASSERT_EQ(messages().count(), 0) << messages().last().text().toStdString();
    // Without the blank the search text is Miete"alt, nine characters, so nine backspaces empty it
    // and the next timer run brings back the full list for the steps below.
    for (int i = 0; i < 9; ++i)
        sendKey(window->gr->view(), Qt::Key_Backspace, QString(QChar(8)));
    ASSERT_TRUE(vt::test::waitForTimer(window->SuchStringTimer));

    Tam_qivKategorieEingabe* form = am_qivKategorieEingabe();
    struct Step
    {
        const char* action;
        QString kurz; // typed into the form; empty: no form, the question is answered Yes
        QStringList listed;
        QString current;
    };
    // The steps build on each other through the current row: Garten is created, renamed to Hof,
    // copied as Hofpflege, and that copy is deleted. Changing the order or leaving one out alters
    // what the later ones act on.
    const Step steps[] = {
        {"ax_Neu", "Garten", {"Garten", "Miete", "Miete\"alt", "Strom & Gas"}, "Garten"},
        {"ax_Edit", "Hof", {"Hof", "Miete", "Miete\"alt", "Strom & Gas"}, "Hof"},
        {"ax_Kopie",
         "Hofpflege",
         {"Hof", "Hofpflege", "Miete", "Miete\"alt", "Strom & Gas"},
         "Hofpflege"},
        {"ax_Del", {}, {"Hof", "Miete", "Miete\"alt", "Strom & Gas"}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        if (step.kurz.isEmpty()) {
            // Queued before the trigger, since the question is asked while the action runs.
            messages().queueAnswer(ModalResult::Yes);
        } else {
            whenShown(form, [&] {
                type(child<TDBEdit>(form, "ed_Kurz"), step.kurz);
                type(child<TDBEdit>(form, "ed_Bez"), step.kurz);
                click(form, "bb_OK");
            });
        }
        child<QAction>(window, step.action)->trigger();
        // shortNames() leaves the current row alone; column() would move it, and both the next
        // check and the next step need it.
        EXPECT_EQ(shortNames(window->dt), step.listed);
        if (!step.current.isEmpty()) {
            EXPECT_EQ(window->dt.fieldByName("KURZ").asString().trimmed(), step.current);
        }
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVKAT WHERE KURZ='Hofpflege'"), "0");

    QuyShowKostenstellen(&main());
    runPostedEvents();
    auto* kst = main().findChild<Tam_qivKostenstellenBrowser*>();
    ASSERT_NE(kst, nullptr);
    // Makes Haus the current row before the print actions run. No filter has been chosen in this
    // window, so the list's print form carries the title of the first one, Alle Kostenstellen.
    QuyLocateId(&kst->dt, 7);
    QStringList seen;
    Tam_qivKostenstellenVorlage* liste = am_qivKostenstellenVorlage();
    whenShown(liste, [&] {
        seen << liste->windowTitle();
        child<QAction>(liste, "ax_Cancel")->trigger();
    });
    child<QAction>(kst, "ax_Listen")->trigger();
    Tam_qivKassenbuchVorlage* druck = am_qivKassenbuchVorlage();
    whenShown(druck, [&] {
        seen << QStringLiteral("Kassenbuch-Druck");
        child<QAction>(druck, "ax_Cancel")->trigger();
    });
    child<QAction>(kst, "ax_EADrucken")->trigger();
    EXPECT_EQ(seen, (QStringList{"Alle Kostenstellen", "Kassenbuch-Druck"}));
}

} // namespace
