/*
 * Checks how start() brings an older database up to the program's build 2536 and refuses a newer
 * one. A test copies the template, sets its build with storeBuild(), registers steps with
 * addStep() and then starts; the steps note their builds in ran. The two step lists are shared by
 * the whole program, so the fixture saves and empties them before each test and puts them back
 * afterwards.
 */
#include "base/errors.h"
#include "database/korrektur.h"
#include "database/startup_hooks.h"
#include "database/version_check.h"
#include "tests/support/start_environment.h"
#include "tests/support/recording_message_sink.h"

namespace vt::test {
namespace {

// An older database: a stored build and federal state, and migration steps of the test's own.
class OpenDatabaseVersion : public StartEnvironment
{
protected:
    void SetUp() override
    {
        StartEnvironment::SetUp();
        // Copied before clearing, so that only steps added by the test can run.
        savedSteps = KorrekturSteps();
        savedStructureSteps = StructureKorrekturSteps();
        KorrekturSteps().clear();
        StructureKorrekturSteps().clear();
    }
    void TearDown() override
    {
        // The test's steps hold a pointer to this fixture and must be out of the shared lists
        // before it is destroyed.
        KorrekturSteps() = savedSteps;
        StructureKorrekturSteps() = savedStructureSteps;
        StartEnvironment::TearDown();
    }

    // Opens its own connection and closes it again, so that the following start() connects afresh.
    // A null bundesland, the default, writes no such entry, whereas an empty but non-null text
    // would be written.
    void storeBuild(int build, const QString& bundesland = QString())
    {
        connect();
        SetProjectPar(QStringLiteral("PROJEKTBUILD"), QString::number(build));
        if (!bundesland.isNull())
            SetProjectPar(QStringLiteral("BUNDESLAND"), bundesland);
        // Without the commit the new build would not be there for the start, which uses another
        // connection.
        db().trMandant.commit();
        closeModule();
    }

    // The build is noted before the step does anything, so a failing step appears in ran too. The
    // update sets each WERT to itself: real work in the transaction without a change of data. The
    // exception comes after it, when there is something to roll back.
    void addStep(std::vector<TKorrekturStep>& steps, int build, bool fails = false)
    {
        steps.push_back({build, [this, build, fails](TdmKorrektur& module) {
                             ran << build;
                             module.qu.setSql(QStringLiteral("UPDATE VQ_PAR SET WERT=WERT"));
                             module.qu.execute();
                             if (fails)
                                 throw QuyException(
                                     QStringLiteral("Schritt %1 fehlerhaft").arg(build));
                         }});
    }

    // Needs an open connection, either from connect() or from a successful start().
    QString storedBuild()
    {
        return scalar(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME='PROJEKTBUILD'"));
    }

    QList<int> ran;
    std::vector<TKorrekturStep> savedSteps;
    std::vector<TKorrekturStep> savedStructureSteps;
};

TEST_F(OpenDatabaseVersion, StepsAboveTheOldBuildRunInOrderAndAFailedStepRunsAgain)
{
    useTemplateDatabase();
    storeBuild(2502, QStringLiteral("SN"));
    int bundesland = -1;
    databaseHooks().initBundesland = [&](fb::Transaction&, int state) { bundesland = state; };
    // Added in descending order on purpose: 2503 must still run before 2510. The step 2502 equals
    // the stored build and is left out.
    addStep(KorrekturSteps(), 2510, true);
    addStep(KorrekturSteps(), 2503);
    addStep(KorrekturSteps(), 2502);

    EXPECT_FALSE(start());
    EXPECT_EQ(ran, (QList<int>{2503, 2510}));
    // The stored SN reaches the hook as the number 13.
    EXPECT_EQ(bundesland, 13);
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(), QStringLiteral("Schritt 2510 fehlerhaft"));
    // Only the step that committed counts as done.
    connect();
    EXPECT_EQ(storedBuild(), QStringLiteral("2503"));

    ran.clear();
    // The failing version of step 2510 has to go before a working one takes its place.
    KorrekturSteps().clear();
    addStep(KorrekturSteps(), 2510);
    addStep(KorrekturSteps(), 2503);
    ASSERT_TRUE(start());
    // 2503 is already stored as done, so only 2510 is left.
    EXPECT_EQ(ran, QList<int>{2510});
    // After the last step the build rises to the program's own 2536, not just to 2510.
    EXPECT_EQ(storedBuild(), QStringLiteral("2536"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME='PROJEKTINSTALLIERTAM'"))
                     .isEmpty());
    // The old build in the log is 2503, the point the failed start had reached, not the original
    // 2502.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VQ_LOGBUCH WHERE KATEGORIE=2 AND MELDUNG="
                                   "'Neue Programmversion: Update von 2503 nach 2536'")),
              1);
}

TEST_F(OpenDatabaseVersion, UnknownFederalStateCountsAsTen)
{
    useTemplateDatabase();
    // XX is no known state; the old build makes the start pass through the update that calls the
    // hook.
    storeBuild(2400, QStringLiteral("XX"));
    int bundesland = -1;
    databaseHooks().initBundesland = [&](fb::Transaction&, int state) { bundesland = state; };
    ASSERT_TRUE(start());
    EXPECT_EQ(bundesland, 10);
}

TEST_F(OpenDatabaseVersion, StructureCorrectionsRunBeforeTheSchemaChanges)
{
    useTemplateDatabase();
    storeBuild(2250);
    // As with the other list, only steps above the stored build run: 2251 does, 2250 does not.
    addStep(StructureKorrekturSteps(), 2251);
    addStep(StructureKorrekturSteps(), 2250);
    ASSERT_TRUE(start({QStringLiteral("/REORG")}));
    EXPECT_EQ(ran, QList<int>{2251});

    // A newer database is refused before its structure is touched.
    ran.clear();
    // One above the program's 2536, the nearest build that counts as newer. The message must name
    // it in brackets.
    storeBuild(2537);
    EXPECT_FALSE(start({QStringLiteral("/REORG")}));
    EXPECT_TRUE(ran.isEmpty());
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().contains(QStringLiteral("(2537)")));
}

} // namespace
} // namespace vt::test
