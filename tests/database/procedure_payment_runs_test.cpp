/*
 * Checks the stored procedures that pay lists through a run, undo a run, dun overdue items and
 * report what is open. A test starts from three monthly lists of 225 and an empty run 1, changes
 * them through the procedures and reads the tables to see what was written. Within a test the
 * statements build on each other, so a later expectation depends on the rows left by the calls
 * before it.
 */
#include "tests/database/suite_fixture.h"

#include <gtest/gtest.h>

namespace {

// The fee fixture with the targets of January to March 2024 (fee 180 and meals 45 a month).
struct Lists : vt::test::FeeFixture
{
    Lists()
    {
        // The result is dropped, but the procedure has to be selected: it writes the lists while
        // its row is fetched, and the lookup of the March list needs them.
        value("SELECT AOK FROM VQ_JAHRESSOLL(1, DATE '2024-04-01')");
        march = value("SELECT ID FROM VQ_BEILIS WHERE DATUM = DATE '2024-03-01'");
        exec("INSERT INTO VQ_DTA (ID, STATUS) VALUES (1, 'N')");
    }
    QString march;
};

TEST(ProcedurePaymentRuns, RunWithMaskPaysAndRollbackUndoes)
{
    Lists db;
    // The last argument is the mask of position kinds. With 'B' the run pays the 180 of the fee
    // and leaves the 45 of meals open, so the list ends at 180 of 225 with status T.
    EXPECT_EQ(db.value("SELECT ASUMME FROM VQ_DTAX_POSMASKE(1, " + db.march +
                       ", DATE '2024-03-01', 'Lauf', 'B-1', 'Beitrag', NULL, NULL, 'B')"),
              "180");
    EXPECT_EQ(db.rows("SELECT POSART, IST FROM VQ_BEILISX WHERE BEILIS_ID = " + db.march +
                      " ORDER BY POSART"),
              (QList<QStringList>{{"B", "180"}, {"V", "0"}}));
    EXPECT_EQ(db.value("SELECT BEZAHLT FROM VQ_BEILIS WHERE ID = " + db.march), "180");
    EXPECT_EQ(db.rows("SELECT ZAHLER_ID, BETRAG, BELEG FROM VQ_BEILISE"),
              (QList<QStringList>{{"50", "180", "B-1"}}));
    EXPECT_EQ(db.rows("SELECT ZAHLER_ID, BETRAG FROM VQ_DTAY"),
              (QList<QStringList>{{"50", "180"}}));
    EXPECT_EQ(db.rows("SELECT ASOLL, AIST, ASTATUS FROM VQ_GET_BEILIS_STATUS(" + db.march + ")"),
              (QList<QStringList>{{"225", "180", "T"}}));

    // The rollback removes the run and its payments and also takes the paid amounts back from
    // positions and list. The sum over all positions can be compared with 0 because nothing else
    // was paid here.
    EXPECT_EQ(db.value("SELECT ASTATUS FROM VQ_DTA_ROLLBACK(1)"), "X");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_DTA"), "0");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BEILISE"), "0");
    EXPECT_EQ(db.value("SELECT SUM(IST) FROM VQ_BEILISX"), "0");
    EXPECT_EQ(db.value("SELECT BEZAHLT FROM VQ_BEILIS WHERE ID = " + db.march), "0");
}

TEST(ProcedurePaymentRuns, DirectDebitRunTakesDebitPayersOnly)
{
    Lists db;
    // Kept as text so that the same call can be repeated after each change of the data. It returns
    // what this call adds, not the total of the run, which stays at 225 in VQ_DTA.
    const QString run = "SELECT ASUMME FROM VQ_DTAX_DTA(1, " + db.march +
                        ", DATE '2024-03-01', 'B', 'Beitrag', 'V1', 'V2')";
    EXPECT_EQ(db.value(run), "0"); // the payer pays cash
    db.exec("UPDATE VQ_ADR SET ZAHLART = 'L' WHERE ID = 50");
    EXPECT_EQ(db.value(run), "225");
    EXPECT_EQ(db.value(run), "0"); // positions already in the run are not entered twice
    EXPECT_EQ(db.rows("SELECT ZAHLER_ID, BETRAG, VZWECK1 FROM VQ_DTAY"),
              (QList<QStringList>{{"50", "225", "V1"}}));
    EXPECT_EQ(db.value("SELECT SUMME FROM VQ_DTA"), "225");
    // With 0 as first argument the check reports the missing IBAN. With 1, further down, it
    // reports the missing Personenkonto, even after bank details and mandate have been filled in.
    EXPECT_EQ(db.rows("SELECT AZAHLER_ID, AFEHLER FROM VQ_CHECK_BANKVD(0, 1)"),
              (QList<QStringList>{{"50", "IBAN nicht belegt."}}));
    db.exec("UPDATE VQ_ADR SET IBAN = 'DE02120300000000202051', MANDATSREFERENZ = 'M1', "
            "MANDATDATUM = DATE '2023-01-01' WHERE ID = 50");
    EXPECT_TRUE(db.rows("SELECT * FROM VQ_CHECK_BANKV(1)").isEmpty());
    EXPECT_EQ(db.rows("SELECT AFEHLER FROM VQ_CHECK_BANKVD(1, 1)"),
              (QList<QStringList>{{"Personenkonto nicht belegt."}}));
}

TEST(ProcedurePaymentRuns, SinglePositionPaidThroughARun)
{
    Lists db;
    // Both conditions are needed, since each of the three lists has a V position.
    const QString x =
        db.value("SELECT ID FROM VQ_BEILISX WHERE POSART = 'V' AND BEILIS_ID = " + db.march);
    EXPECT_EQ(db.rows("SELECT ASUMME FROM VQ_DTAX_2009(1, " + x +
                      ", NULL, 'Essen', NULL, NULL, 'B-2', 'Quittung')"),
              (QList<QStringList>{{"45"}}));
    EXPECT_EQ(db.value("SELECT IST FROM VQ_BEILISX WHERE ID = " + x), "45");
    EXPECT_EQ(
        db.value("SELECT AREST FROM VQ_BEILISE_NACHRECHNEN((SELECT MAX(ID) FROM VQ_BEILISE))"),
        "0");
}

TEST(ProcedurePaymentRuns, DunningRaisesTheLevelAndChargesTheFee)
{
    Lists db;
    // The fee of the first level is read from this setting, so it must exist before the dunning
    // runs.
    db.exec(
        "INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (GEN_ID(VQ_PAR, 1), 'MAHN_GEBUEHR_1', '5')");
    db.exec("INSERT INTO VQ_MAHN (ID, DATUM, KURZ) VALUES (1, DATE '2024-02-20', 'Mahnlauf')");
    // The date 15 February takes in the January and February lists, 2 x 225 = 450, and leaves
    // March out. ANZAHL counts dunnings, one for this payer and child, not the four positions that
    // get level 1.
    EXPECT_EQ(db.rows("SELECT ANZAHL, ASUMME FROM VQ_MAHNUNG1(1, DATE '2024-02-15')"),
              (QList<QStringList>{{"1", "450"}}));
    EXPECT_EQ(db.rows("SELECT ZAHLER_ID, KIND_ID, MAHNSTUFE, MAHNGEBUEHR FROM VQ_MAHNK"),
              (QList<QStringList>{{"50", "1", "1", "5"}}));
    EXPECT_EQ(db.rows("SELECT SOLL, IST, MAHNSTUFE FROM VQ_MAHNG"),
              (QList<QStringList>{{"5", "0", "1"}}));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BEILISX WHERE MAHNSTUFE = 1"), "4");
    // Positions already dunned are left out of a first dunning.
    EXPECT_EQ(db.value("SELECT ANZAHL FROM VQ_MAHNUNG1(1, DATE '2024-02-15')"), "0");
    // Unlike the call before, this one accepts positions already at level 1 and raises them to
    // level 2.
    EXPECT_EQ(db.value("SELECT ANZAHL FROM VQ_MAHNUNG_KITA(1, DATE '2024-02-15', 1)"), "1");
    EXPECT_EQ(db.value("SELECT MAX(MAHNSTUFE) FROM VQ_MAHNK"), "2");
    // The test does not reset the levels itself: deleting the dunned positions has to do it
    // through a trigger.
    db.exec("DELETE FROM VQ_MAHNX");
    EXPECT_EQ(db.value("SELECT SUM(MAHNSTUFE) FROM VQ_BEILISX"), "0");

    // A refusal comes back as an ordinary row with 0 and a text, not as a database error, so a
    // caller has to read AFEHLER.
    EXPECT_EQ(db.rows("SELECT I, AFEHLER FROM VQ_MAHNUNG_MK(50, 1, 1, 1, DATE '2024-02-20', 0)"),
              (QList<QStringList>{{"0", "Keine Mahngebühr."}}));
}

TEST(ProcedurePaymentRuns, OpenItemsAndReports)
{
    Lists db;
    // Nothing is paid in this test, so a balance is 225 times the months up to the date: 450 for
    // two, 675 for three, 225 for January alone.
    EXPECT_EQ(db.rows("SELECT ZAHLER_ID, REST FROM VQ_VIEW_BV_RESTE(DATE '2024-02-29', 0)"),
              (QList<QStringList>{{"50", "450"}}));
    EXPECT_EQ(db.rows("SELECT ELT_ID, REST FROM VQ_VIEW_BV_REST_PROELT(DATE '2024-03-31', 1)"),
              (QList<QStringList>{{"1", "675"}}));
    EXPECT_EQ(db.rows("SELECT KIND_ID, REST FROM VQ_VIEW_BV_REST_PROKIND(DATE '2024-01-31', 1)"),
              (QList<QStringList>{{"1", "225"}}));
    EXPECT_EQ(db.rows("SELECT ZAHLER_ID, SOLL, OFFEN FROM VQ_REPORT_KINDZAHLER(1, DATE "
                      "'2024-01-01', DATE '2024-12-31')"),
              (QList<QStringList>{{"50", "675", "675"}}));
    // The date itself counts: on 1 February the February list is already included, which makes two
    // lists with two positions each.
    EXPECT_EQ(db.rows("SELECT COUNT(*), SUM(OFFEN) FROM VQ_REPORT_OPLISTE(1, DATE '2024-02-01')"),
              (QList<QStringList>{{"4", "450"}}));
    // Three lists with a fee and a meals position each make 6 rows.
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM VQ_REPORT_ELT_BEILIS(1, DATE '2024-01-01', DATE "
                      "'2024-12-31')"),
              (QList<QStringList>{{"6"}}));
    EXPECT_EQ(db.value("SELECT MAX(SALDO) FROM VQ_REPORT_ZAHLER_EX(50, DATE '2024-01-01', DATE "
                       "'2024-12-31')"),
              "675");
    EXPECT_EQ(db.rows("SELECT BEITRAG, VERPFLEGUNG, GESAMT FROM VQ_GET_BEILIS_CLASSIC(1, DATE "
                      "'2024-03-01', DATE '2024-03-31')"),
              (QList<QStringList>{{"180", "45", "225"}}));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_GET_BEILIS_BSA(1, DATE '2024-01-01', DATE "
                       "'2024-12-31')"),
              "6");
    EXPECT_EQ(db.value("SELECT SUM(OFFEN) FROM VQ_GET_BEILIS_ELTHAUS(1, DATE '2024-01-01', DATE "
                       "'2024-12-31')"),
              "675");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_REPORT_ZAHLER_BEILIS(50, DATE '2024-01-01', DATE "
                       "'2024-12-31')"),
              "6");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_VIEW_ZAHLER_KITA(1)"), "1");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_REPORT_KONTOINHABER(1)"), "1");
    // 540 is 3 x 180, so this view covers the fee and leaves the meals out.
    EXPECT_EQ(db.value("SELECT SUM(BETRAG) FROM VQ_VIEW_BEILISYB_ZEITRAUM(DATE '2024-01-01', DATE "
                       "'2024-12-31', 1)"),
              "540");
}

TEST(ProcedurePaymentRuns, ChildStatistics)
{
    Lists db;
    EXPECT_EQ(db.rows("SELECT AANZAHL FROM VQ_STATK_CREATE(DATE '2024-01-01', DATE '2024-03-31', "
                      "'Q1', NULL, NULL)"),
              (QList<QStringList>{{"1"}}));
    EXPECT_EQ(db.rows("SELECT WERT_STATUS, WERT_INT FROM VQ_STATKX WHERE WAS_ID = 27"),
              (QList<QStringList>{{"K", "1"}}));
    EXPECT_EQ(db.rows("SELECT ALTERSGRUPPE, BEITRAGSGRUPPE, WERT_INT FROM VQ_STATKB"),
              (QList<QStringList>{{"3", "1", "1"}}));
    const QString head = db.value("SELECT ID FROM VQ_STATK");
    db.value("SELECT AOK FROM VQ_STATK_KIND(" + head + ", 1, DATE '2024-03-31')");
    EXPECT_EQ(db.value("SELECT WERT_INT FROM VQ_STATKBS"), "2");
}

TEST(ProcedurePaymentRuns, HouseholdWithListsAndRunsCanBeDeleted)
{
    Lists db;
    // The March list goes through a run first, so that the deletion is tried on a household whose
    // lists are already tied to a run.
    db.value("SELECT ASUMME FROM VQ_DTAX_POSMASKE(1, " + db.march +
             ", DATE '2024-03-01', NULL, 'B', NULL, NULL, NULL, '')");
    // Children go first and take their lists and contracts with them; deleting the household then
    // also removes the payer's address.
    db.exec("DELETE FROM VQ_KIND");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BEILIS"), "0");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_KINDHIS"), "0");
    db.exec("DELETE FROM VQ_ELTERN");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_ADR WHERE ID = 50"), "0");
}

} // namespace
