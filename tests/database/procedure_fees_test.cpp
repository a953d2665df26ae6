/*
 * Calls the stored procedures for fees through SQL and compares their rows, as text with a decimal
 * comma, with amounts that follow from the data of FeeFixture. The tests climb from the single
 * lookups and formulas to the fee of a child and on to the monthly lists built from it. Each test
 * creates its own FeeFixture, and changes made within a test apply to the checks after them.
 */
#include "tests/database/suite_fixture.h"

#include <gtest/gtest.h>

namespace {

using vt::test::FeeFixture;

TEST(ProcedureFees, FeePlaceOfAnInstitution)
{
    FeeFixture db;
    EXPECT_EQ(db.rows("SELECT ABEIORT_ID, AORT_ID, AGEFUNDEN, AEINKOMMEN FROM "
                      "VQ_KITA_BEITABORT(1, DATE '2024-03-01')"),
              (QList<QStringList>{{"1", "9", "J", "J"}}));
    // Before the place is valid the procedure still returns a row, with ID 0 and "N", so a caller
    // must look at AGEFUNDEN.
    EXPECT_EQ(db.rows("SELECT ABEIORT_ID, AGEFUNDEN FROM VQ_KITA_BEITABORT(1, DATE '2019-12-31')"),
              (QList<QStringList>{{"0", "N"}}));
    EXPECT_EQ(db.rows("SELECT ABFM, AVFM FROM VQ_GET_BEIORT_BFM(1, DATE '2024-08-10')"),
              (QList<QStringList>{{"1", "1"}}));
    EXPECT_EQ(db.value("SELECT AEINKOMMEN FROM VQ_KITA_EINKOMMEN(1, DATE '2024-03-01')"), "J");
    EXPECT_EQ(db.value("SELECT ABEITRAG_ID FROM VQ_GET_BEITRAGID(1, 'kg8')"), "1");
}

TEST(ProcedureFees, FeeTableRowAndFormula)
{
    FeeFixture db;
    // The placeholders are income, exemption mark, maximum and date; the remaining arguments stay
    // the same for all cases.
    const QString fee = "SELECT ABEITRAG, ABEITAB_ID FROM VQ_GET_BEITRAGC(%1, '%2', %3, 0, 1, 1, "
                        "DATE '%4')";
    struct Case
    {
        const char* income;
        const char* exempt;
        const char* max;
        const char* date;
        QStringList expected;
    };
    // A maximum of 0 sets no limit: 50 + 150 stays 200, while 180 cuts it. An exemption brings the
    // fee to 0 but still reports the table row, 2, that was found.
    for (const Case& c : {
             Case{"3000", "N", "0", "2024-03-01", {"200", "2"}},   // 50 + 3000 x 5 %
             Case{"3000", "N", "180", "2024-03-01", {"180", "2"}}, // the household's maximum
             Case{"3000", "E", "0", "2024-03-01", {"0", "2"}},     // exempt
             Case{"1000", "N", "0", "2024-03-01", {"100", "1"}},   // the lower band
             Case{"1000", "N", "0", "2024-07-01", {"0", "1"}},     // its free month
         })
        EXPECT_EQ(db.rows(fee.arg(c.income, c.exempt, c.max, c.date)),
                  QList<QStringList>{c.expected})
            << c.income << c.exempt << c.max << c.date;
    // With 99 as the last number no table row matches, and fee and row ID are both 0 instead of
    // the result being empty.
    EXPECT_EQ(db.rows("SELECT ABEITRAG, ABEITAB_ID FROM VQ_GET_BEITRAGC(3000, 'N', 0, 0, 1, 99, "
                      "DATE '2024-03-01')"),
              (QList<QStringList>{{"0", "0"}}));
}

TEST(ProcedureFees, FormulasOfTheCalculationModes)
{
    FeeFixture db;
    // One row serves all modes: fee 100, fixed amount 10, factor 0.0333. Its ID 9 is the first
    // argument of each call below.
    db.exec("INSERT INTO VQ_BEITAB (ID, BEIORT_ID, BEITRAG_ID, BEITRAG, FIXBETRAG, FAKTOR, "
            "FAKTOR2, FAKTOR3) VALUES (9, 1, 1, 100, 10, 0.0333, 1, 1)");
    struct Case
    {
        const char* procedure;
        const char* income;
        const char* expected;
    };
    // An income of 1000 times 0.0333 is 33.3, which WOLTERSDORF returns as it is; T_FAKTOR adds
    // the fixed 10 and gets 43.3. At 10000 the product 333 is cut to 100. K_FAKTOR at 100 has only
    // 3.33 and is raised to 10.
    for (const Case& c : {
             Case{"E_FAKTOR", "1000", "10,33"},
             Case{"A_FAKTOR", "1000", "10"},
             Case{"T_FAKTOR", "1000", "43,3"},
             Case{"G_FAKTOR", "1000", "43,5"},
             Case{"FRIEDLAND", "1000", "43,3"},
             Case{"WOLTERSDORF", "1000", "33,3"},
             Case{"WOLTERSDORF", "10000", "100"}, // at most the row's fee
             Case{"K_FAKTOR", "100", "10"},       // at least the fixed amount
             Case{"J_FAKTOR", "1000", "33"},
             Case{"S_FAKTOR", "1000", "10"},
         })
        EXPECT_EQ(db.value(QStringLiteral("SELECT ABEITRAG FROM VQ_GET_BEITRAG_%1(9, %2)")
                               .arg(QString::fromUtf8(c.procedure), QString::fromUtf8(c.income))),
                  QString::fromUtf8(c.expected))
            << c.procedure << " " << c.income;
}

TEST(ProcedureFees, ChildFeeFromContractAndIncome)
{
    FeeFixture db;
    // The table gives 200 for the income of 3000, but the household's maximum of 180 wins. The
    // result also names the table row and the contract it was based on.
    EXPECT_EQ(db.rows("SELECT AOK, AFEHLERTEXT, ABEITRAG, ABEITAB_ID, ABEITRAG_ID, AKITA_ID, "
                      "AKINDHIS_ID FROM VQ_GET_BEITRAG(1, DATE '2024-03-15')"),
              (QList<QStringList>{{"J", "", "180", "2", "1", "1", "1"}}));
    // A date without a contract is reported through AOK and a text, not through an SQL error.
    EXPECT_EQ(db.rows("SELECT AOK, AFEHLERTEXT FROM VQ_GET_BEITRAG(1, DATE '2023-12-31')"),
              (QList<QStringList>{{"N", "Kein gültiger Vertrag zum Datum"}}));
    // These are the inputs of the 180 above: income 3000, not exempt, maximum 180.
    EXPECT_EQ(db.rows("SELECT AEINKOMMEN, AFREISTELL, AMAXBEITRAG FROM VQ_GET_ELTHIS(1, DATE "
                      "'2024-03-01', 1)"),
              (QList<QStringList>{{"3000", "N", "180"}}));
    EXPECT_EQ(db.rows("SELECT ABEITRAG, ABEITAB_ID FROM VQ_GET_BEITRAGV(1, 1, 1, DATE "
                      "'2024-03-01')"),
              (QList<QStringList>{{"180", "2"}}));
    // The meal money of 45 is kept apart from the fee here; the monthly lists add the two.
    EXPECT_EQ(db.rows("SELECT ABEITRAG_ID, AKITA_ID, AESSENGELD FROM VQ_GET_KINDHIS(1, DATE "
                      "'2024-02-01')"),
              (QList<QStringList>{{"1", "1", "45"}}));
    // Fee-free contracts pay nothing; August is meal-free at the place.
    db.exec("UPDATE VQ_KINDHIS SET BEITRAGSFREI = 1");
    // The update changes the contract only; the same call gave 180 before it.
    EXPECT_EQ(db.value("SELECT ABEITRAG FROM VQ_GET_BEITRAG(1, DATE '2024-03-15')"), "0");
    EXPECT_EQ(db.value("SELECT AVERPFLEGUNG FROM VQ_GET_EGKINDHIS(1, DATE '2024-08-01')"), "0");
}

TEST(ProcedureFees, MonthlyTargetsOfAChild)
{
    FeeFixture db;
    // The end date is exclusive: asked up to 1 April, it fills January to March.
    EXPECT_EQ(db.rows("SELECT AOK, AFEHLERTEXT FROM VQ_JAHRESSOLL(1, DATE '2024-04-01')"),
              (QList<QStringList>{{"J", ""}}));
    // Each total is 180 for the fee plus 45 for meals. The date is cast so that it arrives as
    // plain ISO text.
    EXPECT_EQ(db.rows("SELECT CAST(DATUM AS VARCHAR(10)), GESAMT, BEITAB_ID FROM VQ_BEILIS "
                      "ORDER BY DATUM"),
              (QList<QStringList>{{"2024-01-01", "225", "2"},
                                  {"2024-02-01", "225", "2"},
                                  {"2024-03-01", "225", "2"}}));
    // Recomputing after an income change updates the same rows.
    db.exec("UPDATE VQ_ELTHIS SET MAXBEITRAG = 150");
    // Called for its effect. Any day of the month will do: 20 February updates the list dated the
    // 1st. The new maximum gives 150 + 45 = 195.
    db.value("SELECT AOK FROM VQ_MONATSSOLL(1, DATE '2024-02-20')");
    EXPECT_EQ(db.value("SELECT GESAMT FROM VQ_BEILIS WHERE DATUM = DATE '2024-02-01'"), "195");
    // Three months with two entries each, so the recomputation has added none.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BEILISY"), "6");

    // A half month: the caller passes the prorated amounts; the factor is kept beside them.
    const QString list = db.value("SELECT ABEILIS_ID FROM VQ_BV_TAGGENAU(1, 1, 1, 1, 1, 2, DATE "
                                  "'2024-09-16', 100, 20, 'J', 0.5)");
    // The call names 16 September, yet the list it returns is dated the first of the month.
    EXPECT_EQ(list, db.value("SELECT ID FROM VQ_BEILIS WHERE DATUM = DATE '2024-09-01'"));
    // 100 and 20 are stored as passed; applying the factor 0.5 again would give 50 and 10.
    EXPECT_EQ(db.rows("SELECT X.POSART, X.SOLL FROM VQ_BEILISX X JOIN VQ_BEILIS L ON L.ID = "
                      "X.BEILIS_ID WHERE L.DATUM = DATE '2024-09-01' ORDER BY 1"),
              (QList<QStringList>{{"B", "100"}, {"V", "20"}}));
    // The smallest factor on the list is taken, so an entry with a lower one would show up.
    EXPECT_EQ(db.value("SELECT MIN(FTAGGENAU) FROM VQ_BEILISY WHERE BEILIS_ID = " + list), "0,5");
}

} // namespace
