/*
 * Checks rules that triggers and procedures keep on single records: follow-ups for a changed
 * mandate reference, the lock on a household and the next inspection date of an inventory item.
 * Rows are inserted or updated directly, and the tests then read what the database derived from
 * them. Settings in VQ_PAR switch some of this on or off, so their place in the order of
 * statements matters.
 */
#include "tests/database/suite_database.h"

#include <gtest/gtest.h>

namespace {

using vt::test::SuiteDatabase;

TEST(ProcedureRecords, MandateReferenceOpensOneFollowUp)
{
    SuiteDatabase db;
    // Without the setting nothing happens.
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ, MANDATSREFERENZ) VALUES (100, 'Z', 'A', 'M-1')");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_WIEDERV"), "0");

    db.exec("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (1, 'WV_BEI_MANDATSREFERENZ', 'Ja')");
    db.exec("UPDATE VQ_ADR SET MANDATSREFERENZ = 'M-2' WHERE ID = 100");
    // The inner join also proves that the reason exists in the code list, although the test has
    // not added it. FF_01 holds the new reference and FF_02 the old one with "alt" in front.
    EXPECT_EQ(db.rows("SELECT W.WVFUERWEN_ID, W.WVART, W.KURZ, W.WVERLEDIGT, W.FF_01, W.FF_02, "
                      "U.KURZ, U.TITEL_ID FROM VQ_WIEDERV W JOIN VQ_UNIVERS U ON U.ID = "
                      "W.WVGRUND"),
              (QList<QStringList>{{"100", "A", "Mandatsreferenz wurde geaendert", "N", "M-2",
                                   "alt M-1", "MANDATSREFERENZ_G", "25"}}));
    // An open follow-up of the reason is not repeated.
    db.exec("UPDATE VQ_ADR SET MANDATSREFERENZ = 'M-3' WHERE ID = 100");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_WIEDERV"), "1");

    // A child's new reference, with the caption of the code list.
    db.exec("INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES (500, 25, "
            "'MANDATSREFERENZ_N', 'Mandatsreferenz angelegt')");
    db.exec("INSERT INTO VQ_ELTERN (ID, KURZ) VALUES (1, 'F')");
    db.exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, MANDATSREFERENZ) VALUES (7, 1, 'K', 'K-1')");
    EXPECT_EQ(db.rows("SELECT WVART, WVGRUND, KURZ, FF_02 FROM VQ_WIEDERV WHERE WVFUERWEN_ID = 7"),
              (QList<QStringList>{{"K", "500", "Mandatsreferenz angelegt", "<null>"}}));
}

TEST(ProcedureRecords, HouseholdLock)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_ELTERN (ID, KURZ) VALUES (1, 'F')");
    db.exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ) VALUES (7, 1, 'K')");
    // The placeholders are household, child and user name. A household of 0 is looked up through
    // the child. The answer is empty when the lock is newly taken, null when the same user already
    // holds it, and otherwise the holder's name or an error text.
    const QString lock = "SELECT AFEHLER FROM VQ_ELTHAUS_SPERREN(3, %1, %2, '%3')";
    EXPECT_EQ(db.value(lock.arg("0", "7", "Anna")).trimmed(), "");
    EXPECT_EQ(db.value(lock.arg("1", "0", "Anna")), "<null>");
    EXPECT_EQ(db.value(lock.arg("1", "0", "Ben")).trimmed(), "Anna");
    EXPECT_EQ(db.value(lock.arg("0", "99", "Ben")).trimmed(),
              "Elternhaus zum Kind nicht gefunden.");
    EXPECT_EQ(db.value("SELECT AFEHLER FROM VQ_ELTHAUS_FREIGEBEN(3, 0, 7)").trimmed(), "");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_LOCK"), "0");

    // With this setting at 0 a lock request succeeds but writes no row.
    db.exec("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (1, 'ELTHAUS_LOCK', '0')");
    EXPECT_EQ(db.value(lock.arg("1", "0", "Anna")).trimmed(), "");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_LOCK"), "0");
}

TEST(ProcedureRecords, NextInspectionFollowsTheInterval)
{
    SuiteDatabase db;
    // The six digits are years, months and days. Without an inspection the count starts at
    // DATEINGANG: 2023-01-26 plus 1 year, 6 months and 5 days is 2024-07-31. An inspection on
    // 2024-02-01 moves the date to 2025-08-06.
    db.exec("INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ) VALUES (1, 56, '010605')");
    db.exec("INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ) VALUES (2, 56, '000000')");
    db.exec("INSERT INTO VQ_INVENTAR (ID, KURZ, INTERVALL, DATEINGANG) VALUES (1, 'Rutsche', 1, "
            "DATE '2023-01-26')");
    EXPECT_EQ(db.rows("SELECT CAST(ALASTINSP AS VARCHAR(10)), CAST(ANEXTINSP AS VARCHAR(10)) FROM "
                      "VQ_SET_INVNEXTINSP(1)"),
              (QList<QStringList>{{"2023-01-26", "2024-07-31"}}));
    db.exec("INSERT INTO VQ_INVINSP (ID, INVENTAR_ID, DATUM) VALUES (1, 1, DATE '2024-02-01')");
    EXPECT_EQ(db.value("SELECT CAST(DATNEXTINSP AS VARCHAR(10)) FROM VQ_INVENTAR"), "2025-08-06");
    // INTERVALL holds the id of the code row, here the one with all zeros, which means no next
    // date rather than one equal to the last inspection.
    db.exec("UPDATE VQ_INVENTAR SET INTERVALL = 2");
    db.exec("DELETE FROM VQ_INVINSP");
    EXPECT_EQ(db.value("SELECT DATNEXTINSP FROM VQ_INVENTAR"), "<null>");
}

} // namespace
