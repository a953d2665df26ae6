/*
 * Checks a window that sets the cash entries of two periods side by side, at first the program
 * date's month on the left and the same month a year earlier on the right. SetUp fills the
 * database; the tests then work the period buttons and combo boxes by name and compare the short
 * texts in row order and the grid footers. Program date, rights and current institution decide
 * what the window loads, so they are set before it opens or reloads.
 */
#include "base/fb/abstract_data_set.h"
#include "cashbook/statistics/am_qiv_statistik_03.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_datum_button.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/parameter_control_kinds.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/quy_browser_cx_panel.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/cashbook/cash_window_fixture.h"
#include "tests/support/find_child.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Three accounts of two institutions and one without; entries in March 2024, March 2023 and
// around them. The program date is 10 March 2024.
class Statistik03Test : public CashWindowTest
{
protected:
    // Some dates sit on the borders of the periods: 29 February 2024 and 1 April 2023 lie one day
    // outside the months compared first, 31 March 2023 is the last day inside. Changing an amount
    // also changes the expected footers and possibly the orders by amount.
    void SetUp() override
    {
        CashWindowTest::SetUp();
        openOn("10.03.2024");
        db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (2, 'Sonne')");
        db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (3, 'Regen')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (50, 'B', 'Anna', 'J')");
        datenbank.SetBearbeiterID(50);
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, KITA_ID) VALUES (1, 'Kasse Sonne', 'K', 2)");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, KITA_ID) VALUES (2, 'Bank Regen', 'B', 3)");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (3, 'Kasse frei', 'K')");
        db.execute(
            "INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 50, 'Miete', 'Miete')");
        db.execute(
            "INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES (7, 50, 'Haus', 'Haus')");
        entry(10, 1, "2024-03-05", "100.00", "Spende", "5", "NULL");
        entry(11, 1, "2024-03-20", "-40.00", "Farbe", "NULL", "7");
        entry(12, 2, "2024-03-12", "-250.50", "Miete", "5", "7");
        entry(13, 3, "2024-03-01", "20.00", "Umbuchung", "NULL", "NULL", 1);
        entry(14, 1, "2023-03-15", "80.00", "Spende alt", "5", "NULL");
        entry(15, 2, "2023-03-31", "-10.00", "Gebühr alt", "NULL", "NULL");
        entry(16, 1, "2024-02-29", "999.00", "Februar", "NULL", "NULL");
        entry(17, 1, "2023-04-01", "5.00", "April alt", "NULL", "NULL");
    }

    // kat and kst enter the statement without quotes, so the caller passes an ID or the word NULL;
    // betrag is likewise a bare number with a decimal point. kurz is read as UTF-8 because of the
    // umlaut in one text and must hold no apostrophe, which would end the SQL literal.
    void entry(int id, int konto, const char* datum, const char* betrag, const char* kurz,
               const char* kat, const char* kst, int ignorieren = 0)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, KAT_ID, "
                                  "KST_ID, IGNORIEREN) VALUES (%1, %2, '%3', %4, '%5', %6, %7, %8)")
                       .arg(id)
                       .arg(konto)
                       .arg(QLatin1String(datum), QLatin1String(betrag), QString::fromUtf8(kurz),
                            QLatin1String(kat), QLatin1String(kst))
                       .arg(ignorieren));
    }

    Tam_QivStatistik_03* open()
    {
        Tam_QivStatistik_03* window = am_QivStatistik_03();
        window->resize(1200, 700);
        window->show();
        runPostedEvents();
        return window;
    }
    TQuyBrowserCxPanel* side(Tam_QivStatistik_03* window, const char* name)
    {
        return child<TQuyBrowserCxPanel>(window, name);
    }
    // Reads the data set in its own row order, so the result proves the sorting as well as the
    // filtering. A missing or closed data set gives the marker text, so an expected {} means that
    // the list is open and has no rows.
    QStringList shown(TQuyBrowserCxPanel* panel)
    {
        const fb::AbstractDataSet* dataSet = panel->DataSource();
        QStringList kurz;
        if (!dataSet || !dataSet->active())
            return {QStringLiteral("<geschlossen>")};
        const int field = dataSet->findField(QStringLiteral("KURZ"))->index();
        for (int row = 0; row < dataSet->recordCount(); ++row)
            kurz.append(dataSet->valueAt(row, field).toString());
        return kurz;
    }
    QString footer(TQuyBrowserCxPanel* panel, const char* field)
    {
        QuyGrid* grid = panel->GetView();
        return QuyCxGetFooterText(grid, grid->model()->columnOf(QLatin1String(field)));
    }
};

TEST_F(Statistik03Test, FirstLoadComparesThisMonthWithTheSameMonthAYearEarlier)
{
    Tam_QivStatistik_03* window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessaro Vergleich von zwei Zeiträumen"));
    EXPECT_FALSE(window->Laedt());
    EXPECT_EQ(window->BackMessage, QuyMsgAnfangStatistik);
    auto* left = child<TQuyDatumButton>(window, "bb_L");
    auto* right = child<TQuyDatumButton>(window, "bb_R");
    EXPECT_EQ(left->Von(), TDateTime::encodeDate(2024, 3, 1));
    EXPECT_EQ(left->Bis(), TDateTime::encodeDate(2024, 3, 31));
    EXPECT_EQ(right->Von(), TDateTime::encodeDate(2023, 3, 1));
    EXPECT_EQ(right->Bis(), TDateTime::encodeDate(2023, 3, 31));
    // The keys stand in list order, which is not numeric: 3 (largest amount first) comes before 2
    // (smallest first), so a position must not be taken for a key.
    EXPECT_EQ(child<TQuyKeyComboBox>(window, "cb_OrderBy")->KeyList(),
              QStringList({"0", "1", "3", "2"}));

    // Newest first; the ignored entry is listed and summed like the others.
    TQuyBrowserCxPanel* l = side(window, "bp_L");
    TQuyBrowserCxPanel* r = side(window, "bp_R");
    EXPECT_EQ(shown(l), QStringList({"Farbe", "Miete", "Spende", "Umbuchung"}));
    EXPECT_EQ(shown(r), QStringList({"Gebühr alt", "Spende alt"}));
    EXPECT_EQ(footer(l, "DATUM"), QStringLiteral("4"));
    // 100.00 - 40.00 - 250.50 + 20.00 = -170.50; without the ignored 20.00 it would be -190.50.
    EXPECT_EQ(footer(l, "BETRAG"), QStringLiteral("-170,50"));
    EXPECT_EQ(footer(r, "DATUM"), QStringLiteral("2"));
    EXPECT_EQ(footer(r, "BETRAG"), QStringLiteral("70,00"));
    DataSetModel* model = l->GetView()->model();
    EXPECT_FALSE(model->columnVisible(model->columnOf(QStringLiteral("ID"))));
    EXPECT_EQ(model->headerData(model->columnOf(QStringLiteral("BETRAG")), Qt::Horizontal),
              QStringLiteral("Betrag"));

    // A new period on one button reloads that side.
    left->Zurueck();
    // February 2024 has a leap day, and its only entry falls on the 29th, so the period must
    // include its last day.
    EXPECT_EQ(shown(l), QStringList({"Februar"}));
    EXPECT_EQ(footer(l, "BETRAG"), QStringLiteral("999,00"));
    right->Vor();
    EXPECT_EQ(shown(r), QStringList({"April alt"}));
}

TEST_F(Statistik03Test, FiltersAndOrderApplyToBothSides)
{
    Tam_QivStatistik_03* window = open();
    TQuyBrowserCxPanel* l = side(window, "bp_L");
    TQuyBrowserCxPanel* r = side(window, "bp_R");
    struct Case
    {
        const char* combo;
        QString key;
        QStringList left;
        QStringList right;
    };
    // Key 5 drops Farbe and Umbuchung, which have no category; key 7 empties the right side, as
    // neither entry of March 2023 has a cost centre. Order 2 sorts the amounts upwards (-250.50,
    // -40, 20, 100), order 3 downwards.
    const QList<Case> cases = {
        {"cb_FilterQiv", "2", {"Miete"}, {"Gebühr alt"}},
        {"cb_FilterKat", "5", {"Miete", "Spende"}, {"Spende alt"}},
        {"cb_FilterKst", "7", {"Farbe", "Miete"}, {}},
        {"cb_OrderBy",
         "1",
         {"Umbuchung", "Spende", "Miete", "Farbe"},
         {"Spende alt", "Gebühr alt"}},
        {"cb_OrderBy",
         "2",
         {"Miete", "Farbe", "Umbuchung", "Spende"},
         {"Gebühr alt", "Spende alt"}},
        {"cb_OrderBy",
         "3",
         {"Spende", "Umbuchung", "Farbe", "Miete"},
         {"Spende alt", "Gebühr alt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.combo), c.key).toStdString());
        auto* combo = child<TQuyKeyComboBox>(window, c.combo);
        ASSERT_TRUE(combo->SelectKey(c.key));
        EXPECT_EQ(shown(l), c.left);
        EXPECT_EQ(shown(r), c.right);
        // Back to the first entry, so that the filter or order of one case does not carry over
        // into the next.
        combo->SelectFirst();
    }
    EXPECT_EQ(shown(l), QStringList({"Farbe", "Miete", "Spende", "Umbuchung"}));
}

// Account 1 belongs to institution 2, account 2 to institution 3 and account 3 to none. With right
// 1400 alone and institution 2, only account 1 remains; once 1402 is added, the current
// institution no longer limits the lists.
TEST_F(Statistik03Test, WithoutRight1402BothSidesShowOnlyTheCurrentInstitution)
{
    dmPAR()->SetBool("MITRECHTEVERWALTUNG", true);
    dmPAR()->ReloadCache();
    Tam_QivStatistik_03* window = open();
    struct Case
    {
        QList<int> rechte;
        int kita;
        QStringList left;
        QStringList right;
    };
    const QList<Case> cases = {
        {{1400}, 2, {"Farbe", "Spende"}, {"Spende alt"}},
        // Without a current institution only the accounts of no institution.
        {{1400}, 0, {"Umbuchung"}, {}},
        {{1400, 1402}, 2, {"Farbe", "Miete", "Spende", "Umbuchung"}, {"Gebühr alt", "Spende alt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rechte.size() * 10 + c.kita);
        // Removes the rights of the previous case. The new ones must be loaded and the institution
        // set before Reload, whose result is what the case checks.
        db.execute("DELETE FROM VQ_RECHTE");
        for (int recht : c.rechte)
            db.execute(
                QStringLiteral("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (50, %1)")
                    .arg(recht));
        dmRecht()->LoadRechte();
        datenbank.AktKita = c.kita;
        window->Reload();
        EXPECT_EQ(shown(side(window, "bp_L")), c.left);
        EXPECT_EQ(shown(side(window, "bp_R")), c.right);
    }
}

TEST_F(Statistik03Test, PeriodsFiltersAndOrderSurviveClosing)
{
    QuyRegisterParameterControlKinds();
    Tam_QivStatistik_03* window = open();
    child<TQuyDatumButton>(window, "bb_L")->Zurueck();
    child<TQuyDatumButton>(window, "bb_R")->SetAnzeigeModus(quydbm_Jahr);
    child<TQuyKeyComboBox>(window, "cb_FilterQiv")->SelectKey("1");
    child<TQuyKeyComboBox>(window, "cb_OrderBy")->SelectKey("2");
    // The first window is closed, the posted events run and the instances finalized before open is
    // called again, so the values checked below have to be restored ones. Pointers taken from the
    // first window must not be used after this.
    window->close();
    runPostedEvents();
    QuyFinalizeInstances();

    window = open();
    auto* right = child<TQuyDatumButton>(window, "bb_R");
    EXPECT_EQ(child<TQuyDatumButton>(window, "bb_L")->Von(), TDateTime::encodeDate(2024, 2, 1));
    EXPECT_EQ(right->AnzeigeModus(), quydbm_Jahr);
    EXPECT_EQ(child<TQuyKeyComboBox>(window, "cb_FilterQiv")->Key(), QStringLiteral("1"));
    EXPECT_EQ(shown(side(window, "bp_L")), QStringList({"Februar"}));
    // Account 1 in 2024, the largest expense first.
    EXPECT_EQ(shown(side(window, "bp_R")), QStringList({"Farbe", "Spende", "Februar"}));
}

// An error has to reach the caller, both from Reload and from a period button, while the lists
// stay open with their former rows and footer; a closed list would show up as the marker text of
// shown.
TEST_F(Statistik03Test, AFailingStatementLeavesBothListsAsTheyWere)
{
    Tam_QivStatistik_03* window = open();
    TQuyBrowserCxPanel* l = side(window, "bp_L");
    TQuyBrowserCxPanel* r = side(window, "bp_R");
    const QStringList left = shown(l);
    const QStringList right = shown(r);
    ASSERT_FALSE(left.isEmpty());

    // The lists' statement needs the entry's short text.
    db.execute("DROP PROCEDURE VQ_VIEW_QIVPROJEKT_EA");
    // Firebird refuses to drop a column that a procedure or an index still uses, so both go before
    // KURZ.
    db.execute("DROP INDEX IDX_VQ_QIVEA_KURZ");
    db.execute("ALTER TABLE VQ_QIVEA DROP KURZ");
    EXPECT_ANY_THROW(window->Reload());
    EXPECT_ANY_THROW(child<TQuyDatumButton>(window, "bb_L")->Zurueck());
    EXPECT_EQ(shown(l), left);
    EXPECT_EQ(shown(r), right);
    EXPECT_EQ(footer(l, "DATUM"), QStringLiteral("4"));
}

// The second call must bring back the existing window and not register another child.
TEST_F(Statistik03Test, ShownAsOneRegisteredChild)
{
    QuyShowStatistik03(&main());
    Tam_QivStatistik_03* window = am_QivStatistik_03();
    QuyShowStatistik03(&main());
    EXPECT_EQ(am_QivStatistik_03(), window);
    EXPECT_EQ(main().Childs().size(), 1);
    EXPECT_EQ(main().ActiveChild(), window);
}

} // namespace
