/*
 * Checks how the database keeps dated rows consistent: contracts, incomes, groups, staff times and
 * the address of an institution. Inserting, moving or deleting a row changes the end date of its
 * neighbour, and some changes also reach a status or a current value in the parent row. Tests on
 * contracts, incomes and groups start from a small household; the staff and institution tests
 * start from the bare template. Cases that depend on today use offsets from CURRENT_DATE, so they
 * hold on whatever day they run.
 */
#include "tests/database/suite_database.h"

#include <gtest/gtest.h>

namespace {

using vt::test::SuiteDatabase;

// A household with one child.
struct Family : SuiteDatabase
{
    // The address comes first because the household refers to it, and the household before the
    // child. Child status 0 is the starting point from which the contract tests see it change.
    Family()
    {
        exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (50, '1', 'Mutter')");
        exec("INSERT INTO VQ_ELTERN (ID, KURZ, EB1ID) VALUES (1, 'Familie', 50)");
        exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, STATUS) VALUES (1, 1, 'Kind', '0')");
    }
    // Inserts a contract without an end date, so an end found later was set by the database. The
    // placeholders take the status before the date, the reverse of the parameter order. The texts
    // go into the SQL unescaped and must not contain quotes.
    void contract(int id, const char* datum, const char* status)
    {
        exec(QStringLiteral("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM) "
                            "VALUES (%1, 1, 1, '%2', DATE '%3')")
                 .arg(id)
                 .arg(QString::fromUtf8(status), QString::fromUtf8(datum)));
    }
    QList<QStringList> contracts()
    {
        return rows("SELECT ID, CAST(BIS AS VARCHAR(10)) FROM VQ_KINDHIS ORDER BY ID");
    }
};

TEST(TriggerHistory, ContractsEndBeforeTheNextOne)
{
    Family db;
    db.contract(1, "2023-08-01", "B");
    db.contract(2, "2024-02-01", "U");
    db.contract(3, "2024-09-01", "Z");
    // Every end is the next start less one day: 2024-02-01 gives 2024-01-31 and 2024-09-01 gives
    // 2024-08-31. The last row has no successor and stays open.
    EXPECT_EQ(db.contracts(),
              (QList<QStringList>{{"1", "2024-01-31"}, {"2", "2024-08-31"}, {"3", "<null>"}}));
    // Deleting the cancellation leaves the contract before it open-ended.
    db.exec("DELETE FROM VQ_KINDHIS WHERE ID = 3");
    EXPECT_EQ(db.contracts(), (QList<QStringList>{{"1", "2024-01-31"}, {"2", "<null>"}}));
    // A cancellation itself keeps the end it has.
    db.exec("UPDATE VQ_KINDHIS SET STATUS = 'Z', BIS = DATE '2030-01-01' WHERE ID = 1");
    // Contract 4 starts between contracts 1 and 2. Its own end therefore comes from contract 2,
    // and contract 1 would end on 2023-08-31 if it were not a cancellation.
    db.contract(4, "2023-09-01", "B");
    EXPECT_EQ(db.value("SELECT CAST(BIS AS VARCHAR(10)) FROM VQ_KINDHIS WHERE ID = 1"),
              "2030-01-01");
    EXPECT_EQ(db.value("SELECT CAST(BIS AS VARCHAR(10)) FROM VQ_KINDHIS WHERE ID = 4"),
              "2024-01-31");
}

TEST(TriggerHistory, ContractsSetTheChildStatusAndLogThePayer)
{
    Family db;
    db.contract(1, "2020-08-01", "B");
    // The child now points to contract 1 and holds the start of the first contract. Both contract
    // dates in this test lie in the past, so the status does not depend on the day of the run.
    EXPECT_EQ(db.rows("SELECT STATUS, XKINDHIS_ID, CAST(XERSTERVERTRAG_VON AS VARCHAR(10)) FROM "
                      "VQ_KIND WHERE ID = 1"),
              (QList<QStringList>{{"X", "1", "2020-08-01"}}));
    db.contract(2, "2021-07-31", "Z");
    EXPECT_EQ(db.value("SELECT STATUS FROM VQ_KIND WHERE ID = 1"), "9");

    db.exec("UPDATE VQ_KINDHIS SET STANDARDZAHLER = 50 WHERE ID = 1");
    // A payer that was null before is logged as 0.
    EXPECT_EQ(db.rows("SELECT KATEGORIE, MELDUNG, ART_ID FROM VQ_LOGBUCH"),
              (QList<QStringList>{{"11", "Alt;0;Neu;50;", "1"}}));
    // The log row about the payer disappears together with the contract.
    db.exec("DELETE FROM VQ_KINDHIS WHERE ID = 1");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_LOGBUCH"), "0");
}

TEST(TriggerHistory, ExportStampIsClearedWhenTheContractChanges)
{
    Family db;
    db.contract(1, "2020-08-01", "B");
    // Writing the stamp columns alone must not count as a change of the contract, or the stamp
    // would be cleared as soon as it was set.
    db.exec("UPDATE VQ_KINDHIS SET YQ_EXPORT_AM = CURRENT_TIMESTAMP, YQ_EXPORT_VON = 50");
    EXPECT_EQ(db.value("SELECT YQ_EXPORT_VON FROM VQ_KINDHIS WHERE ID = 1"), "50");
    db.exec("UPDATE VQ_KINDHIS SET DATUM = DATE '2020-09-01' WHERE ID = 1");
    EXPECT_EQ(db.rows("SELECT YQ_EXPORT_AM, YQ_EXPORT_VON FROM VQ_KINDHIS WHERE ID = 1"),
              (QList<QStringList>{{"<null>", "<null>"}}));
}

TEST(TriggerHistory, IncomeRowsAreSeamlessOpenEndedOnesKeepGaps)
{
    Family db;
    db.exec("INSERT INTO VQ_ELTHIS (ID, ELT_ID, VON, BIS) VALUES (1, 1, DATE '2022-01-01', DATE "
            "'2022-03-31')");
    db.exec("INSERT INTO VQ_ELTHIS (ID, ELT_ID, VON) VALUES (2, 1, DATE '2023-01-01')");
    // The explicit end 2022-03-31 is overwritten so that the row reaches up to the day before
    // 2023-01-01.
    EXPECT_EQ(db.value("SELECT CAST(BIS AS VARCHAR(10)) FROM VQ_ELTHIS WHERE ID = 1"),
              "2022-12-31");

    db.exec("INSERT INTO VQ_KINDBEHIN (ID, KIND_ID, VON, BIS) VALUES (1, 1, DATE '2022-01-01', "
            "DATE '2022-03-31')");
    db.exec("INSERT INTO VQ_KINDBEHIN (ID, KIND_ID, VON) VALUES (2, 1, DATE '2022-06-01')");
    db.exec("INSERT INTO VQ_KINDBEHIN (ID, KIND_ID, VON) VALUES (3, 1, DATE '2023-01-01')");
    // Here an explicit end is kept, so the gap in April and May 2022 remains. Only row 2, which
    // had no end, is closed by its successor.
    EXPECT_EQ(db.rows("SELECT ID, CAST(BIS AS VARCHAR(10)) FROM VQ_KINDBEHIN ORDER BY ID"),
              (QList<QStringList>{{"1", "2022-03-31"}, {"2", "2022-12-31"}, {"3", "<null>"}}));
}

TEST(TriggerHistory, GroupHistorySetsTheCurrentGroup)
{
    Family db;
    db.exec("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Kita')");
    db.exec("INSERT INTO VQ_GRUPPE (ID, KITA_ID, KURZ) VALUES (10, 1, 'Raupen')");
    db.exec("INSERT INTO VQ_GRUPPE (ID, KITA_ID, KURZ) VALUES (11, 1, 'Käfer')");
    db.exec("INSERT INTO VQ_KINDGRUPPE (ID, KIND_ID, GRUPPE_ID, VON) VALUES (1, 1, 10, "
            "CURRENT_DATE - 400)");
    EXPECT_EQ(db.value("SELECT GRP_ID FROM VQ_KIND WHERE ID = 1"), "10");
    db.exec("INSERT INTO VQ_KINDGRUPPE (ID, KIND_ID, GRUPPE_ID, VON, BIS) VALUES (2, 1, 11, "
            "CURRENT_DATE - 10, CURRENT_DATE + 1000)");
    EXPECT_EQ(db.value("SELECT GRP_ID FROM VQ_KIND WHERE ID = 1"), "11");
    // The first period began 400 days ago and now ends 11 days ago, the day before the second
    // begins: 400 - 11 = 389.
    EXPECT_EQ(db.value("SELECT BIS - VON FROM VQ_KINDGRUPPE WHERE ID = 1"), "389");
    db.exec("DELETE FROM VQ_KINDGRUPPE WHERE ID = 2");
    // The first period stays ended: no row covers today.
    EXPECT_EQ(db.value("SELECT GRP_ID FROM VQ_KIND WHERE ID = 1"), "<null>");
    // The first period still names this group. An error raised by the delete would leave exec() as
    // an exception and fail the test.
    db.exec("DELETE FROM VQ_GRUPPE WHERE ID = 10");
}

TEST(TriggerHistory, StaffAttendanceAndStatus)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (100, 'M', 'Erzieherin', 'N')");
    db.exec("INSERT INTO VQ_MITANW (ID, MIT_ID, VON, MINUTEN, PAUSE) VALUES (1, 100, TIMESTAMP "
            "'2024-03-04 08:00:00', 480, 30)");
    // The end is start plus working minutes plus break: 480 + 30 = 510 minutes after 08:00 is
    // 16:30.
    EXPECT_EQ(db.value("SELECT CAST(BIS AS VARCHAR(24)) FROM VQ_MITANW WHERE ID = 1"),
              "2024-03-04 16:30:00.0000");
    db.exec("UPDATE VQ_MITANW SET BIS = TIMESTAMP '2024-03-04 15:00:00' WHERE ID = 1");
    // In the other direction the break is taken off: 08:00 to 15:00 is 420 minutes, less 30 gives
    // 390.
    EXPECT_EQ(db.value("SELECT MINUTEN FROM VQ_MITANW WHERE ID = 1"), "390");

    db.exec("INSERT INTO VQ_KITA (ID, KURZ) VALUES (5, 'Kita')");
    db.exec("INSERT INTO VQ_MITHIS (ID, KITA_ID, MIT_ID, VONDAT) VALUES (1, 5, 100, CURRENT_DATE - "
            "30)");
    // An employment that began 30 days ago and has no end makes the person active; without it the
    // flag falls back to N.
    EXPECT_EQ(db.value("SELECT MITAKTIV FROM VQ_ADR WHERE ID = 100"), "J");
    db.exec("DELETE FROM VQ_MITHIS WHERE ID = 1");
    EXPECT_EQ(db.value("SELECT MITAKTIV FROM VQ_ADR WHERE ID = 100"), "N");
}

TEST(TriggerHistory, InstitutionKeepsItsOwnAddress)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Sonnenschein')");
    const QString adr = db.value("SELECT ADR_ID FROM VQ_KITA WHERE ID = 1");
    // The ID is spliced into the SQL below, so the test stops here if no address was created.
    ASSERT_NE(adr, "<null>");
    EXPECT_EQ(db.rows("SELECT KURZ, ART FROM VQ_ADR WHERE ID = " + adr),
              (QList<QStringList>{{"Sonnenschein", "E"}}));
    db.exec("UPDATE VQ_KITA SET KURZ = 'Regenbogen' WHERE ID = 1");
    EXPECT_EQ(db.value("SELECT KURZ FROM VQ_ADR WHERE ID = " + adr), "Regenbogen");
    db.exec("INSERT INTO VQ_SCHICHT (ID, KITA_ID, KURZ) VALUES (1, 1, 'Früh')");
    db.exec("DELETE FROM VQ_KITA WHERE ID = 1");
    // The address was created by the database with the institution, and it is removed with it too.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_ADR"), "0");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_SCHICHT"), "0");
}

} // namespace
