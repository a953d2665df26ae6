// Every scenario installed as the program installs it: a new database from the schema template,
// started with the program's own hooks, then the scenario through the dialog's entry or the
// start switch's. Each case is a test of its own, so ctest runs them side by side.
#include "base/dates/program_date.h"
#include "base/errors.h"
#include "base/instances.h"
#include "cashbook/main/install_program_hooks.h"
#include "database/startup_hooks.h"
#include "demo/demo_dispatch.h"
#include "demo/demo_random.h"
#include "demo/demo_scenarios.h"
#include "tests/demo/install/install_expectations.h"
#include "tests/demo/install/modal_watchdog.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/start_environment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// What value means depends on way: a scenario code for Code, a state number from 1 to 16 for State
// and Central.
struct InstallCase
{
    enum Way
    {
        Code,    // RunDemoData, as the dialog installs
        State,   // InstallDemoData, as "/InstallDemo=" installs
        Central, // the same for a central office
    };
    Way way;
    int value;
};

// Indexed by InstallCase::Way, so the order must follow the enum. The words also become part of
// the test names, and renaming one renames its ctest cases.
const char* const WayNames[] = {"Code", "State", "Central"};

// gtest finds this overload by argument-dependent lookup and uses it to describe the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const InstallCase& c, std::ostream* out)
{
    *out << WayNames[c.way] << ' ' << c.value;
}

// gtest calls this while it registers the tests, before any SetUp has run, so the scenario table
// and the state lookup must work here without a database or a started program.
std::vector<InstallCase> allCases()
{
    std::vector<InstallCase> cases;
    for (const TDemodaten_Record& record : DemoScenarios())
        cases.push_back({InstallCase::Code, record.Code});
    for (int state = 1; state <= 16; ++state)
        cases.push_back({InstallCase::State, state});
    // The central office is tried just for those states whose module is Testfaelle, so a state can
    // give two cases, one State and one Central.
    for (int state = 1; state <= 16; ++state)
        if (DemoModulOfState(state) == TDemoModul::Testfaelle)
            cases.push_back({InstallCase::Central, state});
    return cases;
}

// The number is padded to two digits, so state 5 gives State_05. gtest accepts letters, digits and
// underscores here and needs unique names, which way plus value provide.
std::string caseName(const testing::TestParamInfo<InstallCase>& info)
{
    return QStringLiteral("%1_%2")
        .arg(QLatin1String(WayNames[info.param.way]))
        .arg(info.param.value, 2, 10, QLatin1Char('0'))
        .toStdString();
}

class DemoInstall : public StartEnvironment, public testing::WithParamInterface<InstallCase>
{
protected:
    // The home path is read at construction, before this fixture's SetUp runs, and kept for the
    // search in pathsOutside.
    DemoInstall() : realHome_(QDir::homePath()) {}

    void SetUp() override
    {
        StartEnvironment::SetUp();
        // Taken from Qt's clock and not from the program clock fixed on the next line, because
        // pathsOutside compares it with the modification times of real files.
        begun_ = QDateTime::currentDateTime();
        // 0.4375 of a day is 10.5 hours, so each case runs at 10:30 on 16 December 2026 and its
        // data does not depend on the day of the test run.
        QuyFixClock(TDateTime::encodeDate(2026, 12, 16) + 0.4375);
        // Follows the change of the clock here and again in TearDown; keep that order when either
        // is moved.
        QuyInitSystemDate();
        InstallProgramHooks();
        recordedMessages().clear();
    }

    // The instances go first, while the environment still stands. Seed and clock are global to the
    // process, so they are reset for whichever test comes next.
    void TearDown() override
    {
        QuyFinalizeInstances();
        DemoSetSeed(std::nullopt);
        QuyFixClock(std::nullopt);
        QuyInitSystemDate();
        StartEnvironment::TearDown();
    }

    // The scenario the case installs and the module that builds it.
    TDemodaten_Record scenario() const
    {
        const InstallCase c = GetParam();
        // A Code case names its scenario directly. The other two ask for the default of the state,
        // which may be empty.
        const std::optional<int> code =
            c.way == InstallCase::Code ? std::optional<int>(c.value)
                                       : DefaultDemoCode(c.value, c.way == InstallCase::Central);
        // Dereferenced without a check: a Code value was read from DemoScenarios, and a default
        // code must have a scenario there too.
        if (code)
            return *FindDemoScenario(*code);
        // A state without a default code has no record to look up, so one is made up from the
        // state and code 72, or 73 for a central office. The test later expects that code in the
        // database.
        TDemodaten_Record generic;
        generic.State = c.value;
        generic.Code = c.way == InstallCase::Central ? 73 : 72;
        return generic;
    }
    bool install()
    {
        const InstallCase c = GetParam();
        return c.way == InstallCase::Code ? RunDemoData(c.value)
                                          : InstallDemoData(c.value, c.way == InstallCase::Central);
    }

    // What the program wrote about its files: every path it keeps must lie in the case's folders.
    QStringList pathsOutside()
    {
        QStringList outside;
        for (const QString& row : rowsOf(QStringLiteral(
                 "SELECT NAME || '=' || WERT FROM VQ_PAR WHERE WERT STARTING WITH '/'"))) {
            // Takes everything after the first equals sign, so a path that contains one itself
            // stays whole: "A=/x=y" gives "/x=y".
            const QString path = row.section(u'=', 1);
            if (!QDir::cleanPath(path).startsWith(QDir::cleanPath(dir_.path())))
                outside.append(row);
        }
        // The program's own folders in the real home, had it written there.
        const QString name = QCoreApplication::applicationName();
        // Looks for a folder with the application's name directly in the home directory and one
        // level below it. An older folder from normal use does not count unless it was modified
        // since begun_.
        QStringList candidates = {realHome_ + u'/' + name};
        for (const QString& folder : QDir(realHome_).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            candidates.append(realHome_ + u'/' + folder + u'/' + name);
        for (const QString& candidate : candidates)
            if (QFileInfo(candidate).exists() && QFileInfo(candidate).lastModified() >= begun_)
                outside.append(candidate);
        return outside;
    }

    // Returns the first column of each row as text, so a query that needs several values joins
    // them in its SQL.
    QStringList rowsOf(const QString& sql)
    {
        fb::Query query(&db().trMandant);
        query.setSql(sql);
        query.execute();
        QStringList rows;
        for (; !query.eof(); query.next())
            rows.append(query.field(0).asString());
        query.close();
        return rows;
    }

    QString messages() const
    {
        QStringList texts;
        for (const RecordedMessage& message : recordedMessages().messages())
            texts.append(message.text());
        return texts.join(QStringLiteral("\n---\n"));
    }

private:
    QString realHome_;
    QDateTime begun_;
};

TEST_P(DemoInstall, InstallsTheScenario)
{
    const TDemodaten_Record record = scenario();
    useTemplateDatabase();
    // The new database's own question is not what the case shows: its state is given. 48 and
    // 49 ask in the dialog and get Hamburg.
    databaseHooks().selectBundesland = [] { return 10; };
    // Exists before the program starts, so a modal window opened during the start is closed and
    // noted as well.
    ModalWatchdog watchdog;
    if (record.Code == 48 || record.Code == 49)
        watchdog.answerRegion(QStringLiteral("HH"));
    ASSERT_TRUE(start({QStringLiteral("/Demodaten"), QStringLiteral("/DemoSeed=1"),
                       QStringLiteral("/Reportpfad=") + QStringLiteral(VT_STANDARD_TEMPLATES)}))
        << messages().toStdString();
    // Drops what the start reported, so the checks below judge the messages of the installation
    // alone.
    recordedMessages().clear();

    bool installed = false;
    QString thrown;
    // A thrown exception is kept as text, so the remaining checks still run and show what state
    // the database was left in.
    try {
        installed = install();
    } catch (const std::exception& error) {
        thrown = QString::fromUtf8(error.what());
    }
    const QString said = messages();
    EXPECT_TRUE(installed) << said.toStdString();
    EXPECT_TRUE(thrown.isEmpty()) << thrown.toStdString();
    for (const RecordedMessage& message : recordedMessages().messages())
        EXPECT_NE(message.type(), MsgType::Error) << message.text().toStdString();
    EXPECT_TRUE(watchdog.unexpected().isEmpty()) << watchdog.unexpected().join(u' ').toStdString();
    // A queued region that was not used up means the question never appeared.
    EXPECT_EQ(watchdog.regionAnswersLeft(), 0);

    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = 'DEMODATEN'")),
              QString::number(record.Code));
    // IS DISTINCT FROM also keeps contracts whose status is null. COALESCE is needed because
    // joining a null with || would make the whole text null. A contract without fee kind or
    // institution matches nothing in the subquery and is therefore listed.
    EXPECT_EQ(rowsOf(QStringLiteral(
                  "SELECT H.ID || ' ' || COALESCE(H.NACHART, 0) || ' ' || COALESCE(H.NACHKITA, 0) "
                  "FROM VQ_KINDHIS H WHERE H.STATUS IS DISTINCT FROM 'Z' AND NOT EXISTS ("
                  "SELECT 1 FROM VQ_BEITRAG B JOIN VQ_KITA K ON K.BEITABORT = B.ORT_ID "
                  "WHERE K.ID = H.NACHKITA AND B.ID = H.NACHART)")),
              QStringList())
        << "contracts (id, fee kind, institution) without a fee kind of their fee place";
    EXPECT_EQ(pathsOutside(), QStringList());

    const InstallExpectation* expected = FindInstallExpectation(record.Code);
    ASSERT_NE(expected, nullptr) << "no row for code " << record.Code;
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ID FROM VQ_KITA ORDER BY ID")).join(u' '),
              QLatin1String(expected->kitas));
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = 'ZBVFIBU'")),
              QLatin1String(expected->zbvfibu));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, DemoInstall, testing::ValuesIn(allCases()), caseName);

} // namespace
} // namespace vt::test
