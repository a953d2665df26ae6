/*
 * Checks the less common variants of the procedures: fee lookups, the kinds of payment runs,
 * manual edits of a list, the history of a child's municipality, and views on child records,
 * changes and mail. The tests start from the fee fixture, some with the March 2024 list added, and
 * compare what a call returns with what it leaves in the tables. Several expectations concern rows
 * written by triggers, so a direct insert or update is often the step under test.
 */
#include "tests/database/suite_fixture.h"

#include <gtest/gtest.h>

namespace {

using vt::test::FeeFixture;

TEST(ProcedureVariants, FeeLookups)
{
    FeeFixture db;
    const QString date = "DATE '2024-03-01'";
    EXPECT_EQ(db.value("SELECT ABEIORT_ID FROM VQ_GET_BEIORT(1, " + date + ")"), "1");
    EXPECT_EQ(db.value("SELECT AKINDHIS_ID FROM VQ_GET_KINDHIS_ID(1, " + date + ")"), "1");
    EXPECT_EQ(db.value("SELECT AELTHIS_ID FROM VQ_GET_ELTHIS_ID(1, " + date + ")"), "1");
    // Both fees come from bracket 2, which starts at an income of 2000. The fee still varies
    // inside it: the contract gives 180, while the income of 2400 passed below gives 170. An
    // income of 500 falls into bracket 1.
    EXPECT_EQ(db.rows("SELECT ABEITRAG, ABEITAB_ID FROM VQ_GET_BEITRAGX(1, 1, 1, " + date + ")"),
              (QList<QStringList>{{"180", "2"}}));
    EXPECT_EQ(db.rows("SELECT ABEITRAG, ABEITAB_ID FROM VQ_GET_BEITRAGK(1, 1, " + date +
                      ", 2400, 'N', 0, 0)"),
              (QList<QStringList>{{"170", "2"}}));
    EXPECT_EQ(db.value("SELECT ABEITAB_ID FROM VQ_GET_BEITAB_ID(1, 1, 500)"), "1");
    EXPECT_EQ(db.rows("SELECT EKVON, CALCMODUS, BEITRAG_ART FROM VQ_GET_BEITAB(2)"),
              (QList<QStringList>{{"2000", "E", "KG8"}}));
    // Without a number of persons in the contract the fee is the ordinary one.
    EXPECT_EQ(db.rows("SELECT AOK, ABEITRAG FROM VQ_GET_BEITRAG_2021(1, " + date + ")"),
              (QList<QStringList>{{"J", "180"}}));
}

struct March : FeeFixture
{
    // Only one month is created, so the id of the list can be read without a condition. The payer
    // gets ZAHLART E and the run the mask V, and both decide which sums the run kinds reach.
    March()
    {
        value("SELECT AOK FROM VQ_MONATSSOLL(1, DATE '2024-03-01')");
        list = value("SELECT ID FROM VQ_BEILIS");
        exec("UPDATE VQ_ADR SET ZAHLART = 'E' WHERE ID = 50");
        exec("INSERT INTO VQ_DTA (ID, STATUS, POSMASKE) VALUES (1, 'N', 'V')");
    }
    QString list;
};

TEST(ProcedureVariants, RunKinds)
{
    struct Case
    {
        // Call text with %1 standing for the id of the list, which is known only once the fixture
        // has been built.
        const char* call;
        const char* sum;
    };
    // The full list is 180 + 45 = 225. VAXO reaches only the 45 of meals, in line with the mask V
    // of the run, while MICOS is asked for L and finds nothing because the payer has E.
    for (const Case& c : {
             Case{"VQ_DTAX_DTA2IN1(1, %1, DATE '2024-03-01', 'B', 'Bez', NULL, NULL)", "225"},
             Case{"VQ_DTAX_ALLGEMEIN(1, %1, DATE '2024-03-01', 'B', 'Bez', NULL, NULL)", "225"},
             Case{"VQ_DTAX_DATEV(1, %1, DATE '2024-03-01', 'B', 'Bez')", "225"},
             Case{"VQ_DTAX_MICOS(1, %1, DATE '2024-03-01', 'B', 'Bez', 'L', NULL, NULL, 0)", "0"},
             Case{"VQ_DTAX_VAXO(1, %1, 'B', 'Bez')", "45"},
             Case{"VQ_DTAX_A4O(1, %1, 'B', 'BV')", "225"},
         }) {
        // Each case needs a fresh database: a run settles the list, and a second kind on the same
        // list would find nothing left to pay.
        March db;
        EXPECT_EQ(db.value(QStringLiteral("SELECT ASUMME FROM %1")
                               .arg(QString::fromUtf8(c.call).arg(db.list))),
                  QString::fromUtf8(c.sum))
            << c.call;
    }
    March db;
    db.value("SELECT ASUMME FROM VQ_DTAX_ALLGEMEIN(1, " + db.list +
             ", DATE '2024-03-01', 'B', 'Bez', NULL, NULL)");
    EXPECT_EQ(db.rows("SELECT POSART, DTA_ID, DTAX_BETRAG FROM VQ_BEILIS_DTAX(" + db.list + ")"),
              (QList<QStringList>{{"B", "1", "180"}, {"V", "1", "45"}}));
    // The run settled the list, so nothing is open any more.
    EXPECT_EQ(db.value("SELECT BEZAHLT FROM VQ_BEILIS WHERE ID = " + db.list), "225");
    // The payer now has to be debited but has no IBAN. The check still reports nothing, because
    // the list is already paid; the second fixture below, with an open list, names payer 50.
    db.exec("UPDATE VQ_ADR SET ZAHLART = 'L' WHERE ID = 50");
    EXPECT_TRUE(db.rows("SELECT * FROM VQ_CHECK_BANKVM(1, DATE '2024-03-17')").isEmpty());
    March open;
    open.exec("UPDATE VQ_ADR SET ZAHLART = 'L' WHERE ID = 50");
    EXPECT_EQ(open.rows("SELECT AZAHLER_ID FROM VQ_CHECK_BANKVM(1, DATE '2024-03-17')"),
              (QList<QStringList>{{"50"}}));
    // The date selects the month, and there is no list for April.
    EXPECT_TRUE(open.rows("SELECT * FROM VQ_CHECK_BANKVM(1, DATE '2024-04-17')").isEmpty());
}

TEST(ProcedureVariants, ListEdits)
{
    March db;
    const QString x = db.value("SELECT ID FROM VQ_BEILISX WHERE POSART = 'B'");
    // Paying 80 of the 180 leaves 100, and the paid total of the list follows.
    EXPECT_EQ(db.rows("SELECT AIST, AREST FROM VQ_SET_BEILISX(" + x + ", 80, NULL)"),
              (QList<QStringList>{{"80", "100"}}));
    EXPECT_EQ(db.value("SELECT BEZAHLT FROM VQ_BEILIS"), "80");
    db.value("SELECT ABEILISY_ID FROM VQ_SET_BEILISY(" + db.list +
             ", 'S', 0, 12.5, 'Ausflug', NULL)");
    // The same kind and text as before, so the amount is replaced, not added: the position ends at
    // 15, and the list at 225 + 15 = 240 instead of 252.5.
    db.value("SELECT ABEILISY_ID FROM VQ_SET_BEILISY(" + db.list +
             ", 'S', 0, 15, 'Ausflug', NULL)");
    EXPECT_EQ(db.value("SELECT SOLL FROM VQ_BEILISX WHERE POSART = 'S'"), "15");
    EXPECT_EQ(db.value("SELECT GESAMT FROM VQ_BEILIS"), "240");

    // Three new lists join the one for March, hence the count of 4.
    EXPECT_EQ(db.rows("SELECT ANZ, AFEHLERTEXT FROM VQ_KIND_NEUEBEITRAEGE(1, DATE '2024-10-05')"),
              (QList<QStringList>{{"3", ""}}));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BEILIS"), "4");

    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (60, 'Z', 'Oma')");
    // A second payer takes over 20 of the meals from January on. The test calls no recalculation,
    // yet the existing March list must then hold a position of 20 for payer 60.
    db.exec("INSERT INTO VQ_BEIZAHL (ID, ELT_ID, KIND_ID, ZAHLER_ID, KINDHIS_ID, VON, CALCMODUS, "
            "BETRAG, WOFUER, UPOSART) VALUES (1, 1, 1, 60, 1, DATE '2024-01-01', 'A', 20, 'V', 0)");
    EXPECT_EQ(db.rows("SELECT ZAHLER_ID, ZAHLER_KURZ, CALCMODUS FROM VQ_BEIZAHL_KINDHIS(1)"),
              (QList<QStringList>{{"60", "Oma", "A"}}));
    EXPECT_EQ(
        db.value("SELECT SOLL FROM VQ_BEILISX WHERE ZAHLER_ID = 60 AND BEILIS_ID = " + db.list),
        "20");

    db.exec("INSERT INTO VQ_BEILISE (ID, ELT_ID, KIND_ID, ZAHLER_ID, DATUM, BETRAG) VALUES (1, 1, "
            "1, 50, TIMESTAMP '2024-03-10 00:00:00', 80)");
    EXPECT_EQ(db.rows("SELECT BEILISE_ID, BETRAG FROM VQ_REPORT_ELT_BEILISE(1, DATE '2024-03-01', "
                      "DATE '2024-03-31')"),
              (QList<QStringList>{{"1", "80"}}));
}

TEST(ProcedureVariants, MunicipalityHistory)
{
    FeeFixture db;
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (70, 'C', 'Landkreis')");
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ, LANDKREIS_ID) VALUES (71, 'G', 'Kommune A', 70)");
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ, LANDKREIS_ID) VALUES (72, 'G', 'Kommune B', 70)");
    // Setting the municipality on the child opens a history row by trigger. It starts on
    // 2024-01-01, not on the day of the update, so that earlier dates find a municipality too.
    db.exec("UPDATE VQ_KIND SET BV_KOMMUNE = 71 WHERE ID = 1");
    EXPECT_EQ(db.rows("SELECT BV_KOMMUNE, CAST(VON AS VARCHAR(10)), BIS FROM VQ_KINDKOMMUNE"),
              (QList<QStringList>{{"71", "2024-01-01", "<null>"}}));
    db.exec("UPDATE VQ_KIND SET BV_KOMMUNE = 72 WHERE ID = 1");
    // A change closes the old row with yesterday and leaves the new one open. The difference to
    // CURRENT_DATE is compared because the real dates depend on the day the test runs.
    EXPECT_EQ(db.rows("SELECT BV_KOMMUNE, BIS - CURRENT_DATE FROM VQ_KINDKOMMUNE ORDER BY VON"),
              (QList<QStringList>{{"71", "-1"}, {"72", "<null>"}}));
    // The date lies in the closed row, so the former municipality is returned although the child
    // now has 72.
    EXPECT_EQ(db.rows("SELECT KOMMUNE_ID, KOMMUNE_KURZ, LANDKREIS_ID, LANDKREIS_KURZ FROM "
                      "VQ_GET_KIND_KOMMUNE_LANDKREIS(1, DATE '2024-03-01')"),
              (QList<QStringList>{{"71", "Kommune A", "70", "Landkreis"}}));
}

TEST(ProcedureVariants, ChildRecords)
{
    FeeFixture db;
    db.exec("INSERT INTO VQ_IMPFUNG (ID, IMPFUNG, ABJAHR, ABMONAT) VALUES (1, 'Masern', 1, 0)");
    db.exec("INSERT INTO VQ_IMPFUNG (ID, IMPFUNG, ABJAHR, ABMONAT) VALUES (2, 'Tetanus', 0, 2)");
    db.exec("INSERT INTO VQ_KINDIMPFUNG (ID, KIND_ID, IMPF_ID, DATUM, JANEIN) VALUES (1, 1, 1, "
            "DATE '2021-06-01', 'J')");
    // All vaccinations are listed, given or not, and those without a record show null. The order
    // follows the age they are due, 2 months before 1 year, and not the id.
    EXPECT_EQ(db.rows("SELECT IMPFUNG, JANEIN FROM VQ_GET_KIND_IMPFUNG(1)"),
              (QList<QStringList>{{"Tetanus", "<null>"}, {"Masern", "J"}}));
    db.exec("INSERT INTO VQ_KRANKHEIT (ID, KRANKHEIT, ATTESTNOTW) VALUES (1, 'Windpocken', 'J')");
    EXPECT_EQ(db.rows("SELECT KRANKHEIT, KINDKRANKHEIT_ID FROM VQ_GET_KIND_KRANKHEIT(1)"),
              (QList<QStringList>{{"Windpocken", "<null>"}}));

    db.exec("UPDATE VQ_KIND SET DATANMELDUNG = DATE '2023-05-05'");
    EXPECT_EQ(db.value("SELECT KIND_ID FROM VQ_VIEW_ANMELD_ZEITRAUM(0, DATE '2023-01-01', DATE "
                       "'2023-12-31')"),
              "1");
    // From 07:30 to 15:30 are 8 hours, the 480 minutes expected from both views below.
    db.exec("INSERT INTO VQ_KINDHISA (ID, KINDHIS_ID, WOCHENTAG, VON, BIS) VALUES (1, 1, 1, TIME "
            "'07:30:00', TIME '15:30:00')");
    EXPECT_EQ(db.rows("SELECT KIND_ID, WOCHENTAG FROM VQ_VIEW_KINDER_AX(DATE '2024-03-01', 1)"),
              (QList<QStringList>{{"1", "1"}}));
    EXPECT_EQ(db.value("SELECT MINUTEN FROM VQ_VIEW_KINDHISA_STICHTAG(DATE '2024-03-01', 0)"),
              "480");
    EXPECT_EQ(db.value("SELECT MINUTEN FROM VQ_VIEW_KINDHISA_ZEITRAUM(DATE '2024-01-01', DATE "
                       "'2024-12-31', 1)"),
              "480");
    db.exec("INSERT INTO VQ_XBELEGUNG (ID, KITA_ID, KIND_ID, DATUM, BEITRAG_ID) VALUES (1, 1, 1, "
            "DATE '2024-02-01', 1)");
    // Only the month with an entry returns a row; the other eleven are not filled up with zeros.
    EXPECT_EQ(db.rows("SELECT MONAT, ANZAHL FROM VQ_VIEW_XBELEGUNG_JAHR(1, 2024)"),
              (QList<QStringList>{{"2", "1"}}));
}

TEST(ProcedureVariants, ChangesAndIncomingMail)
{
    FeeFixture db;
    db.exec("UPDATE VQ_ADR SET STR = 'Neue Straße 2' WHERE ID = 50");
    // The contract gets its time stamp by hand, while for the address above the update alone has
    // to be enough to make it count as changed.
    db.exec("UPDATE VQ_KINDHIS SET ERFASSTAM = CURRENT_TIMESTAMP");
    const QString today = "(CURRENT_DATE, CURRENT_DATE)";
    EXPECT_EQ(db.rows("SELECT ADR_ID, ART FROM VQ_VIEW_GEAENDERTEKOKHT_A" + today),
              (QList<QStringList>{{"50", "A"}}));
    EXPECT_EQ(db.rows("SELECT KINDHIS_ID FROM VQ_VIEW_GEAENDERTEKOKHT_H" + today),
              (QList<QStringList>{{"1"}}));
    // The combined view reports by household: one row for the address and one for the contract,
    // both with household 1.
    EXPECT_EQ(db.rows("SELECT ELT_ID, ART FROM VQ_VIEW_GEAENDERTEKOKH" + today + " ORDER BY 2"),
              (QList<QStringList>{{"1", "A"}, {"1", "H"}}));

    db.exec("INSERT INTO VQ_POSTEINGANG (ID, KITA_ID, EINGANGAM, BEZ) VALUES (1, 1, TIMESTAMP "
            "'2024-03-03 09:00:00', 'Brief')");
    db.exec("INSERT INTO VQ_POSTEINGX (ID, POSTEINGANG_ID, QUELLE_ID, ID_3X) VALUES (1, 1, 4, 1)");
    EXPECT_EQ(db.rows("SELECT ID, ANZ_EINTRAEGE FROM VQ_VIEW_POSTEINGANG(1, DATE '2024-03-01', "
                      "DATE '2024-03-31')"),
              (QList<QStringList>{{"1", "1"}}));
}

} // namespace
