/*
 * Checks the settings service that works inside a transaction of its caller. The test plays the
 * caller: it owns tr, passes in a query or dataset on it, and decides between commit and rollback.
 * What was written is then read through db, which stands outside tr and sees nothing before the
 * commit. Also covered are the list of short texts, the copying of template settings to users, and
 * settings with a start date.
 */
#include "base/db/db_last_sql.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "services/dm_ot.h"
#include "tests/services/services_database_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// The caller's side: one transaction with its query and dataset, committed by the test.
class OtSettingsTest : public ServicesDatabaseTest
{
protected:
    // Gives an empty text when there is no row and "<null>" when the row holds NULL, so the two
    // can be told apart.
    QString stored(const QString& name)
    {
        return db.value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(name));
    }
    // Query and dataset are closed before their transaction ends; checks through db see the writes
    // after this call.
    void commit()
    {
        query.close();
        dataSet.close();
        tr.commit();
    }

    // Must be declared before query and dataSet, which are built on it and destroyed before it.
    fb::Transaction tr{&datenbank.dbMandant};
    fb::Query query{&tr};
    fb::DataSet dataSet{&tr};
    TdmOT ot;
};

TEST_F(OtSettingsTest, GetParReadsTheRowAndNeverInserts)
{
    QString value;
    QuySetLastSql("none");
    // A blank name gives the default at once: the marker stays as the last statement and tr is not
    // even started.
    ot.GetPar(query, "  ", value, "d");
    EXPECT_EQ(value, "d");
    EXPECT_EQ(QuyLastSql(), "none");
    EXPECT_FALSE(tr.active());

    ot.GetPar(query, "FEHLT", value, "d");
    EXPECT_EQ(value, "d");
    EXPECT_EQ(db.count("SELECT ID FROM VQ_PAR"), 0);

    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (1, 'LEER', NULL)");
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (2, 'ZAHL', '42')");
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (3, 'TAG', '03.10.2024')");
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (4, 'A B', 'mit \"')");
    // The name is found regardless of letter case. A row with NULL counts as an empty text, not as
    // missing, so the default d is not used; the boolean reader below does fall back to its
    // default.
    ot.GetPar(query, "leer", value, "d");
    EXPECT_EQ(value, "");
    EXPECT_TRUE(ot.GetParBool(query, "LEER", true));
    EXPECT_EQ(ot.GetParInt(query, "zahl"), 42);
    EXPECT_EQ(ot.GetParInt(query, "TAG"), 0);
    EXPECT_EQ(ot.GetParDate(query, "TAG"), TDateTime::encodeDate(2024, 10, 3));
    EXPECT_EQ(ot.GetParDate(query, "ZAHL"), TDateTime(0));
    EXPECT_EQ(ot.GetParDate(query, "FEHLT"), TDateTime(0));
    // A double quote in a name stands for a blank.
    ot.GetPar(query, "a\"b", value, "d");
    EXPECT_EQ(value, "mit \"");
}

TEST_F(OtSettingsTest, BooleanTextsOfBothWritersAreRead)
{
    struct Case
    {
        const char* text;
        bool fallback;
        bool expected;
    };
    // For the six known words the fallback is the opposite of the expected value, so a word that
    // is not read would show. "vielleicht" is unknown and gives the fallback, while "1" does not
    // count as true.
    const Case cases[] = {{"Ja", false, true}, {"nein", true, false},     {"J", false, true},
                          {"N", true, false},  {"WAHR", false, true},     {"falsch", true, false},
                          {"1", false, false}, {"vielleicht", true, true}};
    int id = 10;
    for (const Case& c : cases) {
        db.execute(QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (%1, 'B%1', '%2')")
                       .arg(id)
                       .arg(c.text));
        EXPECT_EQ(ot.GetParBool(query, QStringLiteral("B%1").arg(id), c.fallback), c.expected)
            << c.text;
        ++id;
    }
    ot.SetParBool(query, "GESETZT", true);
    EXPECT_TRUE(ot.GetParBool(query, "GESETZT", false));
    ot.SetParBool(query, "GESETZT", false);
    EXPECT_FALSE(ot.GetParBool(query, "GESETZT", true));
}

TEST_F(OtSettingsTest, SetParWritesInTheCallersTransactionOnly)
{
    ot.SetPar(query, "pfad", "/Daten/Kita");
    ot.SetParInt(query, "Anzahl", 7);
    ot.SetPar(query, "LEER", "");
    EXPECT_EQ(stored("PFAD"), ""); // not yet committed
    commit();
    EXPECT_EQ(stored("PFAD"), "/Daten/Kita");
    EXPECT_EQ(stored("ANZAHL"), "7");
    EXPECT_EQ(stored("LEER"), "<null>");

    db.execute("UPDATE VQ_PAR SET WERT = '/Daten/Kita ' WHERE NAME = 'PFAD'");
    ot.SetPar(query, "PFAD", " /Daten/Kita");
    commit();
    EXPECT_EQ(stored("PFAD"), "/Daten/Kita "); // equal after trimming: untouched
    ot.SetPar(query, "PFAD", "/daten/kita");
    commit();
    EXPECT_EQ(stored("PFAD"), "/daten/kita"); // letter case counts

    ot.SetPar(query, "PFAD", "/weg");
    tr.rollback();
    EXPECT_EQ(stored("PFAD"), "/daten/kita");
    // The repeated writes updated the rows PFAD, ANZAHL and LEER and added none.
    EXPECT_EQ(db.count("SELECT ID FROM VQ_PAR"), 3);
}

TEST_F(OtSettingsTest, FindOrAddUniversKeepsOneRowPerTitleAndShortText)
{
    const QString kurz = QStringLiteral("O'Neil \"A\"");
    const int first = ot.FindOrAddUnivers(query, 12, "Bezeichnung", kurz);
    EXPECT_GT(first, 0);
    EXPECT_FALSE(query.isOpen());
    // Title and short text decide, letter case included; the description Andere is ignored and the
    // first one kept.
    EXPECT_EQ(ot.FindOrAddUnivers(query, 12, "Andere", kurz), first);
    EXPECT_NE(ot.FindOrAddUnivers(query, 12, "Bezeichnung", "o'neil \"a\""), first);
    EXPECT_NE(ot.FindOrAddUnivers(query, 13, "Bezeichnung", kurz), first);
    const int blank = ot.FindOrAddUnivers(query, 13, "Ohne Kürzel", "");
    EXPECT_EQ(ot.FindOrAddUnivers(query, 13, "Ohne Kürzel", ""), blank);
    commit();
    // The four rows are the first one, the lower-case variant, the one of title 13 and the blank
    // one.
    EXPECT_EQ(db.count("SELECT ID FROM VQ_UNIVERS"), 4);
    EXPECT_EQ(db.value(QStringLiteral("SELECT BEZ FROM VQ_UNIVERS WHERE ID = %1").arg(first)),
              "Bezeichnung");
}

TEST_F(OtSettingsTest, SettingsAreCopiedToUsersWithoutARowOfTheirOwn)
{
    // Users are the B rows 1, 3 and 4. User 3 has a row of its own, in small letters, and keeps
    // it; the blank KINDVORL_NOTF is not copied, which leaves two new rows, for users 1 and 4.
    for (const char* row : {"1, 'B'", "2, 'K'", "3, 'B'", "4, 'B'"})
        db.execute(QStringLiteral("INSERT INTO VQ_ADR (ID, ART) VALUES (%1)").arg(row));
    db.execute(
        "INSERT INTO VQ_ADR_PAR (ID, ADR_ID, NAME, WERT) VALUES (1, 3, 'kindvorl_arzt', 'x')");
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (1, 'KINDVORL_ARZT', 'Arzt.rtf')");
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (2, 'KINDVORL_NOTF', ' ')");
    db.execute("SET GENERATOR VQ_ADR_PAR TO 100");

    ot.CopyKindVorlagenToUsers(dataSet, query);
    commit();
    EXPECT_EQ(
        db.value(
            "SELECT LIST(ID || ':' || ADR_ID || ':' || NAME || ':' || WERT || ':' || "
            "COALESCE(VON, '-') || ':' || COALESCE(BIS, '-'), ' ') FROM (SELECT * FROM VQ_ADR_PAR "
            "ORDER BY ID)"),
        "1:3:kindvorl_arzt:x:-:- 101:1:KINDVORL_ARZT:Arzt.rtf:1990-01-01:- "
        "102:4:KINDVORL_ARZT:Arzt.rtf:1990-01-01:-");
}

TEST_F(OtSettingsTest, DatedSettingsStartIn1990WithoutADate)
{
    // A zero date is stored as 1990-01-01. A second write for the same day changes the row, here
    // from 25 to 26, and gives back its ID.
    const int first = ot.SetParHisInt(query, 4, 0, TDateTime(0));
    EXPECT_GT(first, 0);
    const int later = ot.SetParHisInt(query, 4, 25, TDateTime::encodeDate(2024, 8, 1));
    EXPECT_NE(later, first);
    EXPECT_EQ(ot.SetParHisInt(query, 4, 26, TDateTime::encodeDate(2024, 8, 1)), later);
    commit();
    EXPECT_EQ(db.value("SELECT LIST(ART || ':' || INTWERT || ':' || VON, ' ') FROM (SELECT * "
                       "FROM VQ_PARHIS ORDER BY VON)"),
              "4:0:1990-01-01 4:26:2024-08-01");
}

} // namespace
