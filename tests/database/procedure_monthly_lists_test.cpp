/*
 * Checks that the database itself keeps the monthly lists in step: the tests write targets to
 * VQ_BEILISY, and the positions per payer in VQ_BEILISX and the totals in VQ_BEILIS change without
 * any further call. MonthlyList supplies the family and one list, target() adds amounts and
 * positions() reads what came out. Within a test each statement works on the state left by the one
 * before.
 */
#include "tests/database/suite_database.h"

#include <gtest/gtest.h>

namespace {

using vt::test::SuiteDatabase;

// A child of a household whose first guardian pays, with one contract and a list for March.
struct MonthlyList : SuiteDatabase
{
    // The IDs are fixed because the tests refer to them: address 50 is the first guardian and so
    // the payer by default, address 60 is the one who takes over payments later.
    MonthlyList()
    {
        exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (50, '1', 'Mutter')");
        exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (60, 'Z', 'Oma')");
        exec("INSERT INTO VQ_ELTERN (ID, KURZ, EB1ID) VALUES (1, 'Familie', 50)");
        exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ) VALUES (1, 1, 'Kind')");
        exec("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM) VALUES (1, 1, 1, 'B', "
             "DATE '2024-01-01')");
        exec("INSERT INTO VQ_BEILIS (ID, ELT_ID, KIND_ID, DATUM) VALUES (1, 1, 1, DATE "
             "'2024-03-01')");
    }
    // The amount goes into the SQL text unquoted and needs a decimal point, "45.5", though it is
    // read back as "45,5". All entries belong to list 1.
    void target(int id, const char* posart, const char* betrag)
    {
        exec(QStringLiteral("INSERT INTO VQ_BEILISY (ID, BEILIS_ID, KIND_ID, ELT_ID, POSART, "
                            "UPOSART, BETRAG, DATUM) VALUES (%1, 1, 1, 1, '%2', 0, %3, DATE "
                            "'2024-03-01')")
                 .arg(id)
                 .arg(QString::fromUtf8(posart), QString::fromUtf8(betrag)));
    }
    // Sorted by kind and then payer, so the expected rows have a fixed order.
    QList<QStringList> positions()
    {
        return rows("SELECT ZAHLER_ID, POSART, SOLL FROM VQ_BEILISX ORDER BY POSART, ZAHLER_ID");
    }
};

TEST(ProcedureMonthlyLists, TargetsGoToTheStandardPayer)
{
    MonthlyList db;
    db.target(1, "B", "120");
    db.target(2, "B", "30");
    db.target(3, "V", "45.5");
    // The two B targets, 120 and 30, become one position of 150; positions are summed per payer
    // and kind.
    EXPECT_EQ(db.positions(), (QList<QStringList>{{"50", "B", "150"}, {"50", "V", "45,5"}}));
    EXPECT_EQ(db.rows("SELECT GESAMT, BEZAHLT FROM VQ_BEILIS"),
              (QList<QStringList>{{"195,5", "0"}}));

    // Changing the payer alone moves nothing. Only the kind whose target is touched next, V, goes
    // to 60, while B stays with 50.
    db.exec("UPDATE VQ_KINDHIS SET STANDARDZAHLER = 60");
    db.exec("UPDATE VQ_BEILISY SET BETRAG = 100 WHERE ID = 3");
    EXPECT_EQ(db.positions(), (QList<QStringList>{{"50", "B", "150"}, {"60", "V", "100"}}));
    // Deleting the last target of a kind removes its position as well and lowers the total to 100.
    db.exec("DELETE FROM VQ_BEILISY WHERE POSART = 'B'");
    EXPECT_EQ(db.positions(), (QList<QStringList>{{"60", "V", "100"}}));
    EXPECT_EQ(db.value("SELECT GESAMT FROM VQ_BEILIS"), "100");
}

TEST(ProcedureMonthlyLists, FurtherPayersTakeTheirShare)
{
    MonthlyList db;
    db.target(1, "B", "200");
    // Payer 60 takes 25 percent of 200, which is 50, and the standard payer keeps 150.
    db.exec("INSERT INTO VQ_BEIZAHL (ID, ELT_ID, KIND_ID, ZAHLER_ID, VON, CALCMODUS, BETRAG, "
            "WOFUER, UPOSART) VALUES (1, 1, 1, 60, DATE '2024-01-01', '%', 25, 'B', 0)");
    EXPECT_EQ(db.positions(), (QList<QStringList>{{"50", "B", "150"}, {"60", "B", "50"}}));
    // With D the 180 is the part of the standard payer, and payer 60 gets what exceeds it, 20.
    db.exec("UPDATE VQ_BEIZAHL SET CALCMODUS = 'D', BETRAG = 180 WHERE ID = 1");
    EXPECT_EQ(db.positions(), (QList<QStringList>{{"50", "B", "180"}, {"60", "B", "20"}}));
    // With R payer 60 carries the full 200, whatever BETRAG still says, and the standard payer's
    // position disappears rather than staying at 0.
    db.exec("UPDATE VQ_BEIZAHL SET CALCMODUS = 'R' WHERE ID = 1");
    EXPECT_EQ(db.positions(), (QList<QStringList>{{"60", "B", "200"}}));
    // Without a further payer the whole amount returns to the standard payer.
    db.exec("DELETE FROM VQ_BEIZAHL");
    EXPECT_EQ(db.positions(), (QList<QStringList>{{"50", "B", "200"}}));
}

TEST(ProcedureMonthlyLists, PaymentsAndReceiptDeletion)
{
    MonthlyList db;
    db.target(1, "B", "100");
    // Returns the new paid sum of the list. An unknown list, 99, gives 0 and no error.
    EXPECT_EQ(db.value("SELECT ABEZAHLT FROM VQ_BEILIS_ADD(1, 40)"), "40");
    EXPECT_EQ(db.value("SELECT ABEZAHLT FROM VQ_BEILIS_ADD(99, 40)"), "0");
    // There is just one position, so no condition is needed. Its ID is put into the receipt entry
    // below.
    const QString x = db.value("SELECT ID FROM VQ_BEILISX");
    // Set by hand to match the receipt of 40, so that deleting the entry has something to take
    // back.
    db.exec("UPDATE VQ_BEILISX SET IST = 40");
    db.exec("INSERT INTO VQ_BEILISE (ID, ZAHLER_ID, BETRAG) VALUES (1, 50, 40)");
    db.exec("INSERT INTO VQ_BEILISEX (ID, BEILISE_ID, BETRAG, POSART, BEILISX_ID) VALUES (1, 1, "
            "40, 'B', " +
            x + ")");
    db.exec("DELETE FROM VQ_BEILISEX");
    // Deleting the receipt entry takes its 40 off the position and off the list's paid sum alike.
    EXPECT_EQ(db.value("SELECT IST FROM VQ_BEILISX"), "0");
    EXPECT_EQ(db.value("SELECT BEZAHLT FROM VQ_BEILIS"), "0");
}

TEST(ProcedureMonthlyLists, OneMonthlyValueRowPerChildAndDate)
{
    MonthlyList db;
    db.exec("INSERT INTO VQ_BEIMON (ID, KIND_ID, DATUM) VALUES (1, 1, DATE '2024-03-01')");
    // The second row has another ID but the same child and date. Only part of the message is
    // compared, since the server may put more text around it.
    EXPECT_TRUE(db.error("INSERT INTO VQ_BEIMON (ID, KIND_ID, DATUM) VALUES (2, 1, DATE "
                         "'2024-03-01')")
                    .contains("Es existiiert bereits ein Wert fuer dieses Kind und diesen Monat."));
    // An empty text means that the statement succeeded: the same child may have a row for another
    // month.
    EXPECT_EQ(db.error("INSERT INTO VQ_BEIMON (ID, KIND_ID, DATUM) VALUES (3, 1, DATE "
                       "'2024-04-01')"),
              "");
}

} // namespace
