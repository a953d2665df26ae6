/*
 * Checks what the database does by itself when addresses, households, children, fee levels and
 * invoices change. Each test fills a fresh database through plain SQL and then reads columns and
 * row counts that its own statements did not set. The steps within a test build on each other, so
 * moving one changes what later queries find. Many checks read a table without a WHERE clause and
 * rely on it holding just the rows inserted above.
 */
#include "tests/database/suite_database.h"

#include <gtest/gtest.h>

namespace {

using vt::test::SuiteDatabase;

TEST(TriggerCascades, AddressChangesAreStampedAndBankChangesLogged)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, ZAHLART, BLZ, KONTO, BVMELDUNG) VALUES (1, "
            "'1', 'A', 'Alt', 'B', '100', '1', 'A')");
    db.exec("UPDATE VQ_ADR SET NAM = 'Neu' WHERE ID = 1");
    // A new name turns the report flag from A to G and sets the address stamp, but leaves the bank
    // stamp null.
    EXPECT_EQ(db.rows("SELECT BVMELDUNG, ADR_GEAENDERT IS NOT NULL, BANK_GEAENDERT FROM VQ_ADR"),
              (QList<QStringList>{{"G", "True", "<null>"}}));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_LOGBUCH"), "0");

    db.exec("UPDATE VQ_ADR SET ZAHLART = 'L', KONTO = '2', KONTOINHABER = 'Eva' WHERE ID = 1");
    db.exec("UPDATE VQ_ADR SET IBAN = 'DE02', MANDATSREFERENZ = 'M1' WHERE ID = 1");
    // Each bank update writes one log row with the old values after Alt and the new ones after
    // Neu. The first reads B, 100, 1 and no holder, then L, 100, 2, Eva. The IBAN update has a
    // layout of its own, and null values leave empty places between the semicolons.
    EXPECT_EQ(db.rows("SELECT KATEGORIE, MELDUNG, ART_ID FROM VQ_LOGBUCH ORDER BY ID"),
              (QList<QStringList>{{"10", "Alt;B;100;1;;Neu;L;100;2;Eva", "1"},
                                  {"10", "Alt;;;;;Neu;DE02;;M1", "1"}}));
}

TEST(TriggerCascades, DeletedAddressLeavesNoReferences)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (100, 'M', 'Erzieherin')");
    db.exec("INSERT INTO VQ_KITA (ID, KURZ, MIT_LEITERIN) VALUES (1, 'Kita', 100)");
    db.exec("INSERT INTO VQ_GRUPPE (ID, KITA_ID, KURZ, MIT2_ID) VALUES (1, 1, 'G', 100)");
    db.exec("INSERT INTO VQ_WIEDERV (ID, WVFUERWEN_ID, WVART, WVERLEDIGT) VALUES (1, 100, 'A', "
            "'N')");
    db.exec("INSERT INTO VQ_PLANER (ID, DATUM, PERSON_ID, ART) VALUES (1, CURRENT_DATE, 100, 'M')");
    // One delete has two kinds of effect: the institution and the group survive with a null
    // reference, while the reminder and the planner entry for the person disappear.
    db.exec("DELETE FROM VQ_ADR WHERE ID = 100");
    EXPECT_EQ(db.value("SELECT MIT_LEITERIN FROM VQ_KITA"), "<null>");
    EXPECT_EQ(db.value("SELECT MIT2_ID FROM VQ_GRUPPE"), "<null>");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_WIEDERV"), "0");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_PLANER"), "0");
    // A deleted group leaves its children without group.
    db.exec("INSERT INTO VQ_ELTERN (ID, KURZ) VALUES (1, 'F')");
    db.exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, GRP_ID) VALUES (1, 1, 'K', 1)");
    db.exec("DELETE FROM VQ_GRUPPE WHERE ID = 1");
    EXPECT_EQ(db.value("SELECT GRP_ID FROM VQ_KIND"), "<null>");
}

TEST(TriggerCascades, HouseholdsAndChildren)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (50, '1', 'Mutter')");
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (51, '2', 'Vater')");
    db.exec("INSERT INTO VQ_ELTERN (ID, KURZ, EB1ID, EB2ID, BVMELDUNG) VALUES (1, 'F', 50, 51, "
            "'A')");
    // The insert asked for A, so the N was put there by the database.
    EXPECT_EQ(db.value("SELECT BVMELDUNG FROM VQ_ELTERN"), "N");
    db.exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, NAM) VALUES (1, 1, 'K', 'Name')");
    // The comparison runs in SQL, so both dates come from the database server's clock.
    EXPECT_EQ(db.value("SELECT DATNAMVON = CURRENT_DATE FROM VQ_KIND"), "True");
    EXPECT_EQ(db.value("SELECT DATADRVON FROM VQ_KIND"), "<null>");
    db.exec("UPDATE VQ_KIND SET ADRESSEVON = 2");
    EXPECT_EQ(db.value("SELECT DATADRVON = CURRENT_DATE FROM VQ_KIND"), "True");

    db.exec("INSERT INTO VQ_BUENDENV (ID, ELT_ID, KIND_ID, DATVON) VALUES (1, 1, 1, DATE "
            "'2024-01-01')");
    db.exec("INSERT INTO VQ_BUENDENV (ID, ELT_ID, KIND_ID, DATVON) VALUES (2, 1, 1, DATE "
            "'2024-05-01')");
    // The open first row ends the day before the second begins: 2024-05-01 less one day is
    // 2024-04-30.
    EXPECT_EQ(db.rows("SELECT ID, CAST(DATBIS AS VARCHAR(10)) FROM VQ_BUENDENV ORDER BY ID"),
              (QList<QStringList>{{"1", "2024-04-30"}, {"2", "<null>"}}));

    db.exec("INSERT INTO VQ_ELTHIS (ID, ELT_ID, VON, BEK_ID) VALUES (1, 1, DATE '2024-01-01', 7)");
    // The calculation row is tied to the income row by NUM 7 = BEK_ID 7, not by its ID.
    db.exec("INSERT INTO VQ_CALCW (ID, NUM, NAME) VALUES (1, 7, 'X')");
    db.exec("DELETE FROM VQ_ELTHIS");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_CALCW"), "0");

    db.exec("INSERT INTO VQ_WIEDERV (ID, WVFUERWEN_ID, WVART, WVERLEDIGT) VALUES (1, 1, 'K', 'N')");
    db.exec("DELETE FROM VQ_KIND");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_WIEDERV"), "0");
    // Both guardians' addresses, 50 and 51, go with the household.
    db.exec("DELETE FROM VQ_ELTERN");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_ADR"), "0");
}

TEST(TriggerCascades, FeeLevelsAndInvoices)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_BEIORT (ID, ORT_ID) VALUES (1, 9)");
    db.exec("INSERT INTO VQ_BEISTUFE_S (ID, BEIORT_ID, KURZ) VALUES (1, 1, '3 Personen')");
    db.exec("INSERT INTO VQ_BEISTUFE_Z (ID, BEIORT_ID, KURZ) VALUES (1, 1, 'Stufe 1')");
    db.exec("INSERT INTO VQ_BEISTUFE (ID, BEIORT_ID, PERSONENANZ, BEISTUFE_Z_ID) VALUES (1, 1, 1, "
            "1)");
    db.exec("INSERT INTO VQ_BEISTUFE (ID, BEIORT_ID, PERSONENANZ, BEISTUFE_Z_ID) VALUES (2, 1, 2, "
            "1)");
    // The level with PERSONENANZ 1 goes with the deleted row of ID 1; the level for 2 stays until
    // its BEISTUFE_Z row is deleted.
    db.exec("DELETE FROM VQ_BEISTUFE_S");
    EXPECT_EQ(db.value("SELECT ID FROM VQ_BEISTUFE"), "2");
    db.exec("DELETE FROM VQ_BEISTUFE_Z");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BEISTUFE"), "0");

    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (50, '1', 'Mutter')");
    db.exec("INSERT INTO VQ_ELTERN (ID, KURZ, EB1ID) VALUES (1, 'F', 50)");
    db.exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ) VALUES (1, 1, 'K')");
    db.exec("INSERT INTO VQ_BEILIS (ID, ELT_ID, KIND_ID, DATUM) VALUES (1, 1, 1, DATE "
            "'2024-03-01')");
    // The item names no invoice. It shares household, child and the month 2024-03-01 with the
    // invoice inserted next.
    db.exec("INSERT INTO VQ_BEILISY (ID, BEILIS_ID, KIND_ID, ELT_ID, POSART, UPOSART, BETRAG, "
            "DATUM, QUELLE) VALUES (1, 1, 1, 1, 'R', 0, 30, DATE '2024-03-01', 'R')");
    db.exec("INSERT INTO VQ_RECH (ID, ELT_ID, KIND_ID, ZAHLER_ID, DATUM, BVMONAT) VALUES (1, 1, 1, "
            "50, DATE '2024-03-10', DATE '2024-03-01')");
    EXPECT_EQ(db.value("SELECT GESAMT FROM VQ_BEILIS"), "30");
    db.exec("DELETE FROM VQ_RECH");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BEILISY"), "0");
    // With its last item gone the total returns to null, not to 0.
    EXPECT_EQ(db.value("SELECT GESAMT FROM VQ_BEILIS"), "<null>");
}

} // namespace
