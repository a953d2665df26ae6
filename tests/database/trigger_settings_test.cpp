/*
 * Checks what is logged when a setting changes, and how dated settings of one kind follow each
 * other without gaps. The log tests update a value and compare the whole log in ID order, so an
 * extra row would fail them as well. The dated rows are read back after an insert, a move and a
 * delete.
 */
#include "tests/database/suite_database.h"

#include <gtest/gtest.h>

namespace {

using vt::test::SuiteDatabase;

TEST(TriggerSettings, ChangedValueIsLoggedWithOldAndNew)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (7, 'BUNDESLAND', 'NW')");
    db.exec("UPDATE VQ_PAR SET WERT = 'BE' WHERE ID = 7");
    db.exec("UPDATE VQ_PAR SET WERT = 'BE' WHERE ID = 7"); // unchanged: no row
    // The euro sign shows that text outside ASCII reaches the log undamaged.
    db.exec("UPDATE VQ_PAR SET WERT = '€ 5' WHERE ID = 7");
    EXPECT_EQ(db.rows("SELECT KATEGORIE, HOSTNAME, USERNAME, MELDUNG, ART_ID FROM VQ_LOGBUCH "
                      "ORDER BY ID"),
              (QList<QStringList>{{"12", "", "", "BUNDESLAND;Alt;NW;Neu;BE;", "7"},
                                  {"12", "", "", "BUNDESLAND;Alt;BE;Neu;€ 5;", "7"}}));
}

TEST(TriggerSettings, SecretsAndBackupStampsAreNotLoggedByValue)
{
    SuiteDatabase db;
    for (const char* name : {"ADMIN_PW", "SMTPPASSWORT", "DATENSICHERUNG_GEWUENSCHT_AM",
                             "MAIL_PASSWORD", "FTP_PWD", "API_KEY", "KEYWORD"}) {
        // The generator supplies the IDs, so the seven inserts do not collide.
        db.exec(QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (GEN_ID(VQ_PAR, 1), "
                               "'%1', 'alt')")
                    .arg(QString::fromUtf8(name)));
        db.exec(QStringLiteral("UPDATE VQ_PAR SET WERT = 'geheim' WHERE NAME = '%1'")
                    .arg(QString::fromUtf8(name)));
    }
    // Five names are logged without values and the backup stamp not at all. KEYWORD keeps its
    // values: containing KEY is not enough to be treated as a secret.
    EXPECT_EQ(db.rows("SELECT MELDUNG FROM VQ_LOGBUCH ORDER BY ID"),
              (QList<QStringList>{{"ADMIN_PW"},
                                  {"SMTPPASSWORT"},
                                  {"MAIL_PASSWORD"},
                                  {"FTP_PWD"},
                                  {"API_KEY"},
                                  {"KEYWORD;Alt;alt;Neu;geheim;"}}));
}

TEST(TriggerSettings, DatedSettingsCloseSeamlessly)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_PARHIS (ID, ART, INTWERT, VON) VALUES (1, 1, 3, DATE '1990-01-01')");
    db.exec("INSERT INTO VQ_PARHIS (ID, ART, INTWERT, VON) VALUES (2, 1, 4, DATE '2023-01-01')");
    // This row has another ART, so its start in 2000 does not end row 1, nor does row 2 end it.
    db.exec("INSERT INTO VQ_PARHIS (ID, ART, INTWERT, VON) VALUES (3, 2, 9, DATE '2000-01-01')");
    const QString periods = "SELECT ID, CAST(BIS AS VARCHAR(10)) FROM VQ_PARHIS ORDER BY ID";
    EXPECT_EQ(db.rows(periods),
              (QList<QStringList>{{"1", "2022-12-31"}, {"2", "<null>"}, {"3", "<null>"}}));
    // Moving the start of row 2 moves the end of row 1 along, to the day before 2024-07-01.
    db.exec("UPDATE VQ_PARHIS SET VON = DATE '2024-07-01' WHERE ID = 2");
    EXPECT_EQ(db.value("SELECT CAST(BIS AS VARCHAR(10)) FROM VQ_PARHIS WHERE ID = 1"),
              "2024-06-30");
    db.exec("DELETE FROM VQ_PARHIS WHERE ID = 2");
    EXPECT_EQ(db.value("SELECT BIS FROM VQ_PARHIS WHERE ID = 1"), "<null>");
}

} // namespace
