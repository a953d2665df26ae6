/*
 * Runs the registered build steps of the database migration on a test schema and checks the rows,
 * constraints and indexes they leave. A test seeds old data through db, starts the steps from a
 * chosen build and reads the result back with SQL. Progress, list display and messages go through
 * replaceable hooks or a recorder, which let a test watch or cancel a step. Tests that replace
 * such a hook put the former one back.
 */
#include "base/errors.h"
#include "database/korrektur.h"
#include "database/startup_hooks.h"
#include "services/korrektur_steps.h"
#include "services/list_viewer.h"
#include "tests/services/records_fixture.h"

using namespace vt::test;

namespace {

class MigrationStepsTest : public RecordsTest
{
protected:
    MigrationStepsTest() { RegisterKorrekturSteps(); }

    // Takes the build the database is said to have; steps above it run. The commit makes what is
    // still open in trMandant visible to the checks, which read through db.
    void run(int build, int bundesland = 10)
    {
        RunKorrektur(build, bundesland);
        datenbank.trMandant.commit();
    }
    QString storedBuild() { return db.value("SELECT WERT FROM VQ_PAR WHERE NAME='PROJEKTBUILD'"); }
    QString deleteRule(const QString& constraint)
    {
        return db.value("SELECT TRIM(RDB$DELETE_RULE) FROM RDB$REF_CONSTRAINTS WHERE "
                        "RDB$CONSTRAINT_NAME = '" +
                        constraint + "'");
    }
};

TEST_F(MigrationStepsTest, EveryStepRunsOnAFullDatabaseInBuildOrder)
{
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Kita')");
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (1000, 'B', 'Nutzer')");
    db.execute("INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES (900, 46, 'G1', 'Dorf')");
    // Land 8 gets the full import checked below, four settings and 26 keys; the default 10 of
    // run() gets no keys.
    run(1, 8);
    EXPECT_EQ(storedBuild(), "2503");
    EXPECT_EQ(db.count("SELECT * FROM VQ_RECHTE WHERE RECHT_ID = 103 AND BEARBEITER_ID = 1000"), 1);
    // The row seeded under title 46 moves to the addresses: its short text and name are joined to
    // one KURZ, and the old row goes.
    EXPECT_EQ(db.count("SELECT * FROM VQ_ADR WHERE ART = 'G' AND KURZ = 'G1 - Dorf'"), 1);
    EXPECT_EQ(db.count("SELECT * FROM VQ_UNIVERS WHERE TITEL_ID = 46"), 0);
    EXPECT_EQ(deleteRule("FK_VQ_UNFALL_BEARBEITER"), "SET NULL");
    // Mecklenburg-Vorpommern: four staff kinds with their settings and the 26 keys.
    EXPECT_EQ(db.count("SELECT * FROM VQ_PAR WHERE NAME STARTING WITH 'MITKRAFTART_MV_'"), 4);
    EXPECT_EQ(db.count("SELECT * FROM VQ_UNIVERS WHERE TITEL_ID = 29"), 26);
}

TEST_F(MigrationStepsTest, OnlyTheStepsAboveTheOldBuildRun)
{
    db.execute("INSERT INTO VQ_PREISE (ID, KURZ, AKTIV) VALUES (1, 'P', 'N')");
    run(2502);
    EXPECT_EQ(storedBuild(), "2503");
    EXPECT_EQ(db.value("SELECT AKTIV FROM VQ_PREISE"), "N");

    // Step 1280 only imports outside Mecklenburg-Vorpommern.
    run(1279, 10);
    // The start build handed to run() counts, not the stored 2503, so earlier steps run here. Land
    // 10 gets two of the four settings and none of the 26 keys.
    EXPECT_EQ(db.count("SELECT * FROM VQ_PAR WHERE NAME STARTING WITH 'MITKRAFTART_MV_'"), 2);
    EXPECT_EQ(db.count("SELECT * FROM VQ_UNIVERS WHERE TITEL_ID = 29"), 0);
}

TEST_F(MigrationStepsTest, NotesStepKeepsEveryTitleAndRunsOnlyFrom2013)
{
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (1, 'B', 'Nutzer')");
    for (int id = 1; id <= 3; ++id)
        db.execute(QString("INSERT INTO VQ_NOTIZ (ID, ART_ID, KURZ, BEARB_ID, ERFASST_AM, "
                           "ERFASST_VON) VALUES (%1, 0, 'Titel %1', 1, CURRENT_TIMESTAMP, 1)")
                       .arg(id));
    // The column moves to the end of the table only when the step runs.
    const QString position = "SELECT RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS WHERE "
                             "RDB$RELATION_NAME = 'VQ_NOTIZ' AND RDB$FIELD_NAME = 'KURZ'";
    const QString before = db.value(position);
    // Starting from 2012 passes the same later steps, yet the column stays where it is, so the
    // step goes by the build the upgrade started from.
    run(2012);
    EXPECT_EQ(db.value(position), before);

    recordedMessages().clear();
    run(2013);
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_EQ(db.value("SELECT LIST(KURZ) FROM (SELECT KURZ FROM VQ_NOTIZ ORDER BY ID)"),
              "Titel 1,Titel 2,Titel 3");
    EXPECT_NE(db.value(position), before);
    EXPECT_EQ(db.count("SELECT * FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'VQ_NOTIZ' "
                       "AND RDB$FIELD_NAME = 'KURZX'"),
              0);
    EXPECT_EQ(db.count("SELECT * FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_VQ_NOTIZ_KURZ'"), 1);
}

TEST_F(MigrationStepsTest, MandatesAreCopiedWithTheirValuesBound)
{
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (1, 'ZBVFIBU', ' sepa ')");
    // The doubled quote is SQL for O'Brien-1; a copy that pasted the value into its statement as
    // plain text would break on it.
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, IBAN, MANDATDATUM, MANDATSREFERENZ) VALUES (5, "
               "'E', 'Z', 'DE89370400440532013000', '2024-01-01', 'O''Brien-1')");
    db.execute("INSERT INTO VQ_DTA (ID, DTAART, SEPA_FUERKUNDE) VALUES (9, 'L', 0)");
    db.execute("INSERT INTO VQ_DTAX (ID, DTA_ID, ZAHLER_ID) VALUES (1, 9, 5)");
    db.execute("INSERT INTO VQ_DTAX (ID, DTA_ID, ZAHLER_ID) VALUES (2, 9, 5)");
    run(1953);
    // KIND_ID may be NULL, and in SQL a NULL part makes the whole joined text NULL, hence the
    // COALESCE.
    EXPECT_EQ(db.value("SELECT MANDATSREFERENZ || '|' || ZAHLER_ID || '|' || COALESCE(KIND_ID, "
                       "0) FROM VQ_DTAIBAN"),
              "O'Brien-1|5|0");
}

TEST_F(MigrationStepsTest, PresenceDuplicatesKeepTheNewestEntry)
{
    // The old structure had no unique index on the presence entries.
    db.execute("DROP INDEX IDX_VQ_PLANER_EINDEUTIG");
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (1, 'PROJEKTBUILD', '1968')");
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (7, 'Kita')");
    db.execute("INSERT INTO VQ_ELTERN (ID) VALUES (1)");
    db.execute("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, KITA_ID) VALUES (3, 1, 'Anna', 7)");
    // Three entries with the same day, kind and person; of these the one with the highest ID, 3,
    // must survive.
    for (int id = 1; id <= 3; ++id)
        db.execute(QString("INSERT INTO VQ_PLANER (ID, DATUM, ART, PERSON_ID) VALUES (%1, "
                           "'2024-03-04', 'K', 3)")
                       .arg(id));
    recordedMessages().clear();
    EXPECT_TRUE(BeforeChangeKorrektur());
    EXPECT_EQ(db.value("SELECT LIST(ID) FROM VQ_PLANER"), "3");
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().endsWith(
        "_update_1969.txt\rwegen korrigierter doppelter Anwesenheiten."));
}

TEST_F(MigrationStepsTest, DuplicateContractGuidsAreClearedWithAProtocol)
{
    db.execute("INSERT INTO VQ_ELTERN (ID) VALUES (7)");
    db.execute("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ) VALUES (1, 7, 'Anna')");
    // Contracts 1 and 2 share this GUID and contract 3 has its own, so two GUIDs are cleared and
    // one stays.
    const char* guid = "{00000000-0000-0000-0000-00000000000A}";
    for (int id = 1; id <= 2; ++id)
        db.execute(QString("INSERT INTO VQ_KINDHIS (ID, KIND_ID, DATUM, GUID) VALUES (%1, 1, "
                           "'2024-0%1-01', '%2')")
                       .arg(id)
                       .arg(guid));
    db.execute("INSERT INTO VQ_KINDHIS (ID, KIND_ID, DATUM, GUID) VALUES (3, 1, '2024-05-01', "
               "'{00000000-0000-0000-0000-00000000000B}')");
    QStringList shown;
    // Takes the place of the list window and keeps the lines it would show. It writes to a local
    // variable, so the previous viewer has to be back before the test ends.
    const ListViewer previous = SetListViewer([&shown](const QStringList& lines, const QString&) {
        shown = lines;
        return true;
    });
    run(1040);
    SetListViewer(previous);
    EXPECT_EQ(db.count("SELECT * FROM VQ_KINDHIS WHERE GUID IS NULL"), 2);
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown[3], "Die folgenden Verträge haben eine neue GUID erhalten:");
    EXPECT_EQ(shown[5], "Vertrag vom 01.01.2024 für Kind Anna");
    EXPECT_EQ(shown[6], "Vertrag vom 01.02.2024 für Kind Anna");
}

// A long step shows its progress; a confirmed cancel takes back that step only, and the steps
// before it stay done.
TEST_F(MigrationStepsTest, CancelledStepIsRolledBackAndRunsAgainNextTime)
{
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (1, 'PROJEKTBUILD', '1023')");
    db.execute("INSERT INTO VQ_ELTERN (ID) VALUES (7)");
    db.execute("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ) VALUES (1, 7, 'Anna')");
    for (int id = 1; id <= 3; ++id)
        db.execute(QString("INSERT INTO VQ_KINDHIS (ID, KIND_ID, DATUM, GUID) VALUES (%1, 1, "
                           "'2024-0%1-01', '{00000000-0000-0000-0000-00000000000A}')")
                       .arg(id));
    // A copy to restore from: the replacements write to the local list calls, which is gone when
    // the test ends.
    const DatabaseHooks saved = databaseHooks();
    QStringList calls;
    databaseHooks().startProgress = [&calls](const QString& caption, int max) {
        calls << QString("%1 %2").arg(caption).arg(max);
    };
    // The count already includes the step just added: the first call gives 1 and goes on, the
    // second gives 2 and asks to cancel.
    databaseHooks().stepProgress = [&calls] {
        calls << "step";
        return calls.count("step") < 2;
    };
    databaseHooks().finishProgress = [&calls] { calls << "finish"; };

    // Called directly, as the abort would leave run() before its commit; what the checks below
    // find was committed by RunKorrektur itself.
    EXPECT_THROW(RunKorrektur(1023, 10), QuyAbort);
    databaseHooks() = saved;
    // The maximum 3 is the number of contracts. The progress is finished even though the step is
    // aborted.
    EXPECT_EQ(calls, (QStringList{"Doppelte Vertrags-GUIDs suchen 3", "step", "step", "finish"}));
    // Build 1024 stands as done, so the next start resumes with the cancelled step.
    EXPECT_EQ(storedBuild(), "1024");
    EXPECT_EQ(db.count("SELECT * FROM VQ_KINDHIS WHERE HPZ_ZUBRINGER = 'N'"), 3);
    // The three contracts share a GUID that the cancelled step would have cleared; none is NULL,
    // so nothing of that step stays.
    EXPECT_EQ(db.count("SELECT * FROM VQ_KINDHIS WHERE GUID IS NULL"), 0);
}

} // namespace
