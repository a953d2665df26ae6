/*
 * Checks a window that sums cash entries by month or by year, with income, expenses, net sum and
 * running balance per row, and lists the entries behind the current row in a frame. The rule most
 * tests turn on is that ignored entries stay out of the three sums but count in the balance. The
 * tests read the window's data set dt directly for raw values and the grid for footers and
 * colours; switching cb_Filter loads dt anew with other columns.
 */
#include "base/db/db_exec.h"
#include "cashbook/entries/am_qiv_ea_frame.h"
#include "cashbook/statistics/am_qiv_statistik_04.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/models/data_set_model.h"
#include "framework/styles/grid_styles.h"
#include "tests/cashbook/cash_window_fixture.h"
#include "tests/support/find_child.h"

#include <QBrush>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Entries of two accounts of different institutions from November 2023 to March 2024. January
// 2024 holds only an ignored entry; February 2024 only an expense of 0.01; March 2024 nets to 0.
class Statistik04Test : public CashWindowTest
{
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        openOn("10.03.2024");
        db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (2, 'Sonne')");
        db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (3, 'Regen')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, KITA_ID) VALUES (1, 'Kasse Sonne', 'K', 2)");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, KITA_ID) VALUES (2, 'Bank Regen', 'B', 3)");
        entry(10, 1, "2023-11-10", "50.00");
        entry(11, 1, "2023-12-05", "-20.00");
        entry(12, 2, "2023-12-31", "100.00");
        entry(13, 1, "2024-01-15", "-30.00", 1);
        entry(14, 1, "2024-02-01", "-0.01");
        entry(15, 2, "2024-03-03", "10.00");
        entry(16, 1, "2024-03-31", "-10.00");
    }

    // The marker %1 occurs twice and is replaced in both places, so the short text follows from
    // the ID: entry 11 is 'E11', the form in which the entry tab test expects it.
    void entry(int id, int konto, const char* datum, const char* betrag, int ignorieren = 0)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, "
                                  "IGNORIEREN) VALUES (%1, %2, '%3', %4, 'E%1', %5)")
                       .arg(id)
                       .arg(konto)
                       .arg(QLatin1String(datum), QLatin1String(betrag))
                       .arg(ignorieren));
    }

    Tam_qivStatistik_04* open()
    {
        Tam_qivStatistik_04* window = am_qivStatistik_04();
        window->resize(1200, 700);
        window->show();
        runPostedEvents();
        return window;
    }
    // Every row as "column=value" texts of the named columns; NULL shows as "-".
    QStringList rows(Tam_qivStatistik_04* window, const QStringList& columns)
    {
        QStringList lines;
        const fb::DataSet& dt = window->dt;
        for (int row = 0; row < dt.recordCount(); ++row) {
            QStringList cells;
            // Name only columns that the current grouping has: findField gives null for an unknown
            // one, such as MONAT in the yearly rows, and its result is used here without a check.
            for (const QString& column : columns) {
                const fb::Value& value = dt.valueAt(row, dt.findField(column)->index());
                cells.append(value.isNull() ? QStringLiteral("-") : value.toString());
            }
            lines.append(cells.join(u' '));
        }
        return lines;
    }
    QString footer(Tam_qivStatistik_04* window, const char* column)
    {
        return QuyCxGetFooterText(window->gr, window->gr->model()->columnOf(QLatin1String(column)));
    }
};

TEST_F(Statistik04Test, MonthlyRowsNewestFirstWithBalancesAndFooterSums)
{
    Tam_qivStatistik_04* window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Qiv Statistik gruppiert"));
    auto* filter = child<TQuyKeyComboBox>(window, "cb_Filter");
    EXPECT_EQ(filter->Key(), QStringLiteral("0"));
    EXPECT_EQ(filter->Text(), QStringLiteral("Monatsweise"));

    // January holds only an ignored entry: not listed, yet its -30 is in every later balance.
    // A month without income has no income figure at all.
    const QStringList columns = {"JAHR", "MONAT", "EINNAHMEN", "AUSGABEN", "GESAMT", "KONTOSTAND"};
    // December 2023 nets to -20 + 100 = 80 and raises the balance from 50 to 130. The ignored -30
    // of January and the -0.01 of February bring it to 99.99, where March leaves it with 10 - 10 =
    // 0.
    EXPECT_EQ(rows(window, columns), QStringList({
                                         "2024 3 10 -10 0 99,99",
                                         "2024 2 - -0,01 -0,01 99,99",
                                         "2023 12 100 -20 80 130",
                                         "2023 11 50 - 50 50",
                                     }));
    EXPECT_EQ(window->PanelText(1), QStringLiteral("4"));
    EXPECT_EQ(footer(window, "EINNAHMEN"), QStringLiteral("160,00"));
    EXPECT_EQ(footer(window, "AUSGABEN"), QStringLiteral("-30,01"));
    // 160.00 - 30.01 = 129.99, which is 30 more than the newest balance because the ignored
    // January entry is in no listed row.
    EXPECT_EQ(footer(window, "GESAMT"), QStringLiteral("129,99"));
}

TEST_F(Statistik04Test, YearlyRowsSumWholeYears)
{
    Tam_qivStatistik_04* window = open();
    ASSERT_TRUE(child<TQuyKeyComboBox>(window, "cb_Filter")->SelectKey("1"));
    EXPECT_TRUE(window->Jahresweise());
    // The yearly data set has no MONAT column at all, not an empty one, so code that serves both
    // groupings must not read it blindly.
    EXPECT_EQ(window->dt.findField(QStringLiteral("MONAT")), nullptr);
    EXPECT_EQ(rows(window, {"JAHR", "EINNAHMEN", "AUSGABEN", "GESAMT", "KONTOSTAND"}),
              QStringList({"2024 10 -10,01 -0,01 99,99", "2023 150 -20 130 130"}));
    EXPECT_EQ(footer(window, "GESAMT"), QStringLiteral("129,99"));
}

// The figures as one block computed them per step with three reads each; the grouped read must
// give the same on a fixture with an account's whole year of ignored entries, entries of 0 and
// one without a date.
TEST_F(Statistik04Test, GroupedFiguresEqualTheStepwiseBlock)
{
    // A year appears only if it has an entry that is not ignored. SUM over no rows is NULL, so a
    // year without income has NULL there and not 0; the balance alone is read without the
    // IGNORIEREN condition.
    const QString jahresBlock = QStringLiteral(
        "EXECUTE BLOCK RETURNS (JAHR INTEGER, EINNAHMEN VQ_CURRENCY, AUSGABEN VQ_CURRENCY, "
        "GESAMT VQ_CURRENCY, KONTOSTAND VQ_CURRENCY) AS BEGIN FOR SELECT EXTRACT(YEAR FROM "
        "E.DATUM), SUM(E.BETRAG) FROM VQ_QIVEA E WHERE E.IGNORIEREN=0 GROUP BY 1 ORDER BY 1 "
        "DESC INTO :JAHR,:GESAMT DO BEGIN SELECT SUM(E.BETRAG) FROM VQ_QIVEA E WHERE "
        "E.IGNORIEREN=0 AND E.BETRAG>0 AND EXTRACT(YEAR FROM E.DATUM)=:JAHR INTO :EINNAHMEN; "
        "SELECT SUM(E.BETRAG) FROM VQ_QIVEA E WHERE E.IGNORIEREN=0 AND E.BETRAG<0 AND "
        "EXTRACT(YEAR FROM E.DATUM)=:JAHR INTO :AUSGABEN; SELECT SUM(E.BETRAG) FROM VQ_QIVEA E "
        "WHERE EXTRACT(YEAR FROM E.DATUM)<=:JAHR INTO :KONTOSTAND; SUSPEND; END END");
    // The balance takes the entries before the first day of the next month: for 12/2023, D becomes
    // 1 December 2023 and then 1 January 2024, so the entry of 31 December still counts.
    const QString monatsBlock = QStringLiteral(
        "EXECUTE BLOCK RETURNS (JAHR INTEGER, MONAT INTEGER, EINNAHMEN VQ_CURRENCY, AUSGABEN "
        "VQ_CURRENCY, GESAMT VQ_CURRENCY, KONTOSTAND VQ_CURRENCY) AS DECLARE VARIABLE D DATE; "
        "BEGIN FOR SELECT EXTRACT(YEAR FROM E.DATUM), EXTRACT(MONTH FROM E.DATUM), "
        "SUM(E.BETRAG) FROM VQ_QIVEA E WHERE E.IGNORIEREN=0 GROUP BY 1,2 ORDER BY 1 DESC,2 DESC "
        "INTO :JAHR,:MONAT,:GESAMT DO BEGIN SELECT SUM(E.BETRAG) FROM VQ_QIVEA E WHERE "
        "E.IGNORIEREN=0 AND E.BETRAG>0 AND EXTRACT(YEAR FROM E.DATUM)=:JAHR AND EXTRACT(MONTH "
        "FROM E.DATUM)=:MONAT INTO :EINNAHMEN; SELECT SUM(E.BETRAG) FROM VQ_QIVEA E WHERE "
        "E.IGNORIEREN=0 AND E.BETRAG<0 AND EXTRACT(YEAR FROM E.DATUM)=:JAHR AND EXTRACT(MONTH "
        "FROM E.DATUM)=:MONAT INTO :AUSGABEN; D = CAST('01.' || :MONAT || '.' || :JAHR AS DATE); "
        "D = DATEADD(1 MONTH TO :D); SELECT SUM(E.BETRAG) FROM VQ_QIVEA E WHERE E.DATUM<:D INTO "
        ":KONTOSTAND; SUSPEND; END END");
    // The year 2021 gets no row, yet its 7.50 is in the later balances. February 2022 has no
    // income, since 0 is not above 0, and a balance of 7.50 + 0 - 3.25 = 4.25. December 2022 is
    // not listed, but its 12.00 lifts the balance of the year 2022 to 16.25. The undated entry
    // forms a group of its own, which makes six monthly and four yearly rows.
    entry(20, 2, "2021-06-01", "7.50", 1);
    entry(21, 1, "2022-02-28", "0");
    entry(22, 2, "2022-02-01", "-3.25");
    entry(23, 1, "2022-12-31", "12.00", 1);
    db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, BETRAG, KURZ) VALUES (24, 1, 4, 'ohne Datum')");

    Tam_qivStatistik_04* window = open();
    const QStringList jahre = {"JAHR", "EINNAHMEN", "AUSGABEN", "GESAMT", "KONTOSTAND"};
    const QStringList monate = {"JAHR", "MONAT", "EINNAHMEN", "AUSGABEN", "GESAMT", "KONTOSTAND"};
    const QStringList monatlich = rows(window, monate);
    EXPECT_EQ(monatlich.size(), 6);
    // Loads the block's result into the same dt, so the window's own rows must have been copied to
    // text before this.
    QuyOpenSQL(window->dt, monatsBlock, false);
    EXPECT_EQ(monatlich, rows(window, monate));

    ASSERT_TRUE(child<TQuyKeyComboBox>(window, "cb_Filter")->SelectKey("1"));
    const QStringList jaehrlich = rows(window, jahre);
    EXPECT_EQ(jaehrlich.size(), 4);
    QuyOpenSQL(window->dt, jahresBlock, false);
    EXPECT_EQ(jaehrlich, rows(window, jahre));
}

// The net sum decides the colour, not the value in the cell: row 1 (February, -0.01) is red even
// in KONTOSTAND, where 99.99 stands. Row 0 with a net sum of exactly 0 gets no colour of its own.
TEST_F(Statistik04Test, NegativeNetSumsAreRed)
{
    Tam_qivStatistik_04* window = open();
    DataSetModel* model = window->gr->model();
    const QColor red = *d_cxStyle()->cxStyle_QivNegativ->TextColor;
    for (int column :
         {model->columnOf(QStringLiteral("JAHR")), model->columnOf(QStringLiteral("KONTOSTAND"))}) {
        EXPECT_FALSE(model->index(0, column).data(Qt::ForegroundRole).isValid()) << "0.00";
        EXPECT_EQ(model->index(1, column).data(Qt::ForegroundRole).value<QBrush>().color(), red)
            << "-0,01";
        EXPECT_FALSE(model->index(2, column).data(Qt::ForegroundRole).isValid());
    }
}

TEST_F(Statistik04Test, TheEntryTabListsTheCurrentRowsMonthOrYear)
{
    // The entry list keeps to the current institution's accounts.
    datenbank.AktKita = 2;
    Tam_qivStatistik_04* window = open();
    auto* frame = child<Tam_QivEAFrame>(window, "fr_EA");
    const auto listed = [frame] {
        QStringList kurz;
        const int field = frame->dt.fieldByName(QStringLiteral("KURZ")).index();
        for (int row = 0; row < frame->dt.recordCount(); ++row)
            kurz.append(frame->dt.valueAt(row, field).toString());
        return kurz;
    };
    // Only account 1 belongs to institution 2, so E12 and E15 of account 2 are missing although
    // the sums include them. The ignored E13 is listed. A monat of 0 stands for a yearly row.
    const struct
    {
        QString filter;
        int jahr;
        int monat;
        QStringList entries;
    } cases[] = {
        {"0", 2023, 12, {"E11"}},
        {"0", 2024, 3, {"E16"}},
        {"1", 2023, 0, {"E11", "E10"}},
        {"1", 2024, 0, {"E16", "E14", "E13"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jahr * 100 + c.monat);
        child<TQuyKeyComboBox>(window, "cb_Filter")->SelectKey(c.filter);
        const fb::Field& jahr = window->dt.fieldByName(QStringLiteral("JAHR"));
        window->dt.first();
        // MONAT is read only when the case names a month, because the yearly data set lacks that
        // column.
        while (!window->dt.eof() &&
               (jahr.asInteger() != c.jahr ||
                (c.monat != 0 &&
                 window->dt.fieldByName(QStringLiteral("MONAT")).asInteger() != c.monat)))
            window->dt.next();
        ASSERT_FALSE(window->dt.eof());
        // Called once the cursor rests on the wanted row, so that the frame shows that row's
        // entries before they are compared.
        window->RecordChanged();
        EXPECT_EQ(listed(), c.entries);
    }
}

// Showing twice must end with the same instance, registered once and active.
TEST_F(Statistik04Test, ShownAsOneRegisteredChild)
{
    QuyShowStatistik04(&main());
    Tam_qivStatistik_04* window = am_qivStatistik_04();
    QuyShowStatistik04(&main());
    EXPECT_EQ(am_qivStatistik_04(), window);
    EXPECT_EQ(main().Childs().size(), 1);
    EXPECT_EQ(main().ActiveChild(), window);
}

} // namespace
