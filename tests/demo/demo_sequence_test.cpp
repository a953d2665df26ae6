#include "base/command_line.h"
#include "base/dates/date_format.h"
#include "base/developer_flag.h"
#include "demo/demo_pools.h"
#include "demo/demo_random.h"
#include "demo/demo_runs.h"
#include "demo/dm_demo.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

TDemodaten_Record scenario(const char* name, int code, int state = 10)
{
    return {QString::fromUtf8(name), 1, state, code};
}

// The scenario of the generation tests: standard settings of state 10 and two families whose
// payer owes 100 and 80 a month from three months back.
bool zweiFamilien(StubDemo& demo)
{
    demo._SetDemoDatum(QStringLiteral("01.01.2008"), false);
    demo.SetStandardParameters(10);
    familyWithFees(demo, QStringLiteral("Erstens"), 100);
    familyWithFees(demo, QStringLiteral("Zweitens"), 80);
    return true;
}

class DemoSequenceTest : public DemoTest
{
protected:
    StubDemo demo;
};

// A generation that succeeds marks the database with its code and user and books every payer's
// contributions up to the end of November, payer by payer; December stays open.
TEST_F(DemoSequenceTest, ASuccessfulScenarioIsMarkedAndItsPastContributionsArePaid)
{
    demo.scenario = zweiFamilien;
    ASSERT_TRUE(demo.CreateDemoData(scenario("Stub", 25)));

    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'DEMODATEN'"), "25");
    const QString user = value("SELECT FIRST 1 ID FROM VQ_ADR WHERE ART = 'B' ORDER BY ID");
    EXPECT_FALSE(user.isEmpty());
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'DATENSICHERUNG_VON'"), user);
    EXPECT_EQ(datenbank.BearbeiterID, user.toInt());
    EXPECT_EQ(rows("SELECT A.KURZ, E.BELEG, E.BETRAG, E.DATUM FROM VQ_BEILISE E JOIN VQ_ADR A ON "
                   "A.ID = E.ZAHLER_ID ORDER BY E.ID"),
              QStringList({"Erstens, Ottilie|Beleg 0001|300|16.12.2026",
                           "Zweitens, Ottilie|Beleg 0002|240|16.12.2026"}));
    EXPECT_EQ(
        rows("SELECT DATUM, COUNT(*), SUM(SOLL), SUM(COALESCE(IST, 0)) FROM VQ_BEILISX GROUP BY "
             "DATUM ORDER BY DATUM"),
        QStringList({"01.09.2026|2|180|180", "01.10.2026|2|180|180", "01.11.2026|2|180|180",
                     "01.12.2026|2|180|0"}));
    // The run reports its end, and on a developer machine it does not.
    EXPECT_TRUE(
        recordedMessages().last().text().startsWith("Demodaten \"Stub\" anlegen ... nach "));
    EXPECT_TRUE(recordedMessages().last().text().endsWith(" beendet."));
    for (const RecordedMessage& m : recordedMessages().messages())
        EXPECT_FALSE(m.text().contains("fehlgeschlagen")) << m.text().toStdString();
    recordedMessages().clear();
    QuySetMeinComputer(true);
    EXPECT_TRUE(demo.CreateDemoData(scenario("Stub", 25)));
    QuySetMeinComputer(false);
    for (const RecordedMessage& m : recordedMessages().messages())
        EXPECT_FALSE(m.text().contains(" beendet.")) << m.text().toStdString();
}

// A scenario that fails leaves the cleared database: its rows go, the marker keeps its value.
TEST_F(DemoSequenceTest, AFailingScenarioLeavesTheClearedDatabaseAndSaysSo)
{
    setPar("DEMODATEN", "8");
    demo.scenario = [](StubDemo& d) {
        d.rows().begin(QStringLiteral("VQ_KITA")).insert();
        d.InsertAdr(QStringLiteral("1"), QStringLiteral("Weg"));
        return false;
    };
    EXPECT_FALSE(demo.CreateDemoData(scenario("Kaputt", 25)));
    ASSERT_GE(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "Die Erzeugung der Demodaten\rKaputt\rist fehlgeschlagen.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KITA"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR"), "0");
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'DEMODATEN'"), "") << "cleared, not set";

    // An extra contract without positions fails the check after the scenario.
    demo.scenario = [](StubDemo& d) {
        DemoRow family = d.rows().begin(QStringLiteral("VQ_ELTERN"));
        const int eltId = family.insert();
        DemoRow child = d.rows().begin(QStringLiteral("VQ_KIND"));
        child.setInt("ELT_ID", eltId);
        const int kindId = child.insert();
        DemoRow zus = d.rows().begin(QStringLiteral("VQ_KINDZUS"));
        zus.setInt("ELT_ID", eltId);
        zus.setInt("KIND_ID", kindId);
        zus.setDate("VON", d.MonthsBack(1));
        zus.insert();
        return true;
    };
    recordedMessages().clear();
    EXPECT_FALSE(demo.CreateDemoData(scenario("Ohne Positionen", 25)));
    ASSERT_EQ(recordedMessages().count(), 2);
    EXPECT_EQ(recordedMessages().messages()[0].text(),
              "Es gibt 1 Zusatzverträge zum Kind (KindZus) ohne Zusatzpositionen (KindZusX)");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDZUS"), "0");
}

// An exception of the scenario is shown and reaches the caller; the guard commits what was
// written, the success marker is not set.
TEST_F(DemoSequenceTest, AnExceptionOfTheScenarioIsShownAndPassedOn)
{
    demo.scenario = [](StubDemo& d) {
        d._SetDemoDatum(QString(), false);
        d._StrToDemoDate(QStringLiteral("01.01.2008"));
        return true;
    };
    EXPECT_ANY_THROW(demo.CreateDemoData(scenario("Wirft", 25)));
    ASSERT_GE(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().messages().first().text().contains(
        "Es darf nicht mit _StrToDemoDate() gearbeitet werden."));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_PAR WHERE NAME = 'DEMODATEN'"), "0");
}

// Settled by the configured bookkeeping system: an Infoma system by one Infoma run (a failed one
// ends the generation with its error), MPS-BTSN by one run per past month; a scenario that
// switches payments off leaves everything open.
TEST_F(DemoSequenceTest, TheBookkeepingSystemChoosesHowContributionsAreSettled)
{
    QList<TDemoMPSBTSNLauf> mps;
    QList<TDemoInfomaLauf> infoma;
    demoRuns().mpsBtsnLauf = [&](const TDemoMPSBTSNLauf& lauf) { mps.append(lauf); };
    demoRuns().infomaLauf = [&](const TDemoInfomaLauf& lauf) {
        infoma.append(lauf);
        return false;
    };
    QString fibu;
    demo.scenario = [&](StubDemo& d) {
        zweiFamilien(d);
        d.SetParStr(QStringLiteral("ZBVFIBU"), fibu);
        return true;
    };

    fibu = QStringLiteral("MPS-BTSN");
    ASSERT_TRUE(demo.CreateDemoData(scenario("MPS", 42, 16)));
    ASSERT_EQ(mps.size(), 3);
    EXPECT_EQ(mps[0].Bez, QStringLiteral("MPS-BTSNlauf für 09/2026"));
    EXPECT_EQ(mps[2].Bis, date(2026, 11, 30));
    EXPECT_FALSE(mps[0].Mit[3]);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE"), "0");

    fibu = QStringLiteral("INFOMA_810");
    try {
        demo.CreateDemoData(scenario("Infoma", 3, 4));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Fehler bei Infomalauf"));
    }
    ASSERT_EQ(infoma.size(), 1);
    EXPECT_EQ(infoma[0].Bis, date(2026, 11, 30));
    EXPECT_EQ(infoma[0].Bez, QStringLiteral("Infomalauf bis 30.11.2026"));

    fibu = QString();
    demo.scenario = [](StubDemo& d) {
        zweiFamilien(d);
        d.SetMitBezahlung(false);
        return true;
    };
    ASSERT_TRUE(demo.CreateDemoData(scenario("Offen", 25)));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE"), "0");
}

// With a seed the same scenario writes the same rows on a fresh database, moments aside; another
// seed draws other names.
TEST_F(DemoSequenceTest, TheSameSeedGivesTheSameDatabase)
{
    const QStringList moments{"ERFASSTAM",     "ERFASST_AM",     "BEZ_AM",
                              "ADR_GEAENDERT", "BANK_GEAENDERT", "ZEITPUNKT"};
    const auto seeded = [](StubDemo& d) {
        zweiFamilien(d);
        familyWithFees(d, NextDemoSurname(), 50);
        familyWithFees(d, NextDemoSurname(), 60);
        return true;
    };
    demo.scenario = seeded;
    const QString namen = "SELECT LIST(KURZ, ';') FROM (SELECT KURZ FROM VQ_ELTERN ORDER BY ID)";
    setCommandLineArguments({QStringLiteral("/DemoSeed=42")});
    ASSERT_TRUE(demo.CreateDemoData(scenario("Saat", 25)));
    const QStringList first = dump(moments);
    const QString surnames = value(namen);

    {
        FreshDatabase fresh(*this);
        StubDemo again;
        again.scenario = seeded;
        ASSERT_TRUE(again.CreateDemoData(scenario("Saat", 25)));
        const QStringList second = fresh.dump(moments);
        for (const QString& line : second)
            EXPECT_TRUE(first.contains(line)) << line.toStdString();
        EXPECT_EQ(second.size(), first.size());

        setCommandLineArguments({QStringLiteral("/DemoSeed=43")});
        ASSERT_TRUE(again.CreateDemoData(scenario("Saat", 25)));
        EXPECT_NE(fresh.value(namen), surnames);
    }

    // A switch without a number is refused before anything is cleared.
    setCommandLineArguments({QStringLiteral("/DemoSeed=viele")});
    const QStringList before = rowCounts();
    EXPECT_FALSE(demo.CreateDemoData(scenario("Saat", 25)));
    EXPECT_TRUE(recordedMessages().last().text().startsWith("Der Schalter \"/DemoSeed=\""));
    EXPECT_EQ(rowCounts(), before);
    resetCommandLineArguments();
}

} // namespace
} // namespace vt::test
