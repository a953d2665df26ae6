/*
 * Checks which generator module a scenario code, a state or a test name leads to. Stubs stand in
 * for ten modules and record the scenarios they are asked to build, so no test depends on the real
 * demo data. The dispatcher itself still works on the test database: it clears tables, adds a user
 * address and stores the installed code. The scenario table and the list filled from it are
 * checked as well, including the entries shown only to developers.
 */
#include "base/developer_flag.h"
#include "demo/demo_dispatch.h"
#include "demo/demo_modules.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/am_eingabe_key_combo_box.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace vt::test {
namespace {

// Gives name, kind, state and code as one line, so records can be compared and read in a failure
// message.
QString text(const TDemodaten_Record& r)
{
    return QStringLiteral("%1|%2|%3|%4").arg(r.Name).arg(r.Kind).arg(r.State).arg(r.Code);
}

// The scenario table as the list shows it.
TEST(DemoScenarioTable, HoldsTheScenariosInRowOrder)
{
    const auto rows = DemoScenarios();
    ASSERT_EQ(rows.size(), 79u);
    EXPECT_EQ(text(rows[0]), "Berlin mit Finanzwesen All For One|2|3|0");
    EXPECT_EQ(text(rows[1]), "Brandenburg FFO Agenda und BRB-Meldebogen|1|4|2");
    EXPECT_EQ(text(rows[78]), "Zusatzdaten Notizen|8|13|81");
    EXPECT_EQ(FindDemoScenario(69)->Name,
              QString::fromUtf8("Testfall Statistik \"Änderungsliste Kinder im Zeitraum\""));
    // The trailing blank belongs to the name and must not be trimmed.
    EXPECT_TRUE(FindDemoScenario(70)->Name.endsWith(u' '));
    // 72 and 73 are missing from the table but appear below as the codes of the generic state
    // scenarios.
    for (int code : {28, 72, 73, 82})
        EXPECT_FALSE(FindDemoScenario(code)) << code;
    int hidden = 0;
    for (const TDemodaten_Record& r : rows)
        hidden += r.Kind == 9 ? 1 : 0;
    // Kind 9 marks the entries hidden from ordinary users: 79 - 15 = 64 remain in the list tested
    // at the end.
    EXPECT_EQ(hidden, 15);

    const auto states = DemoBundeslaender();
    ASSERT_EQ(states.size(), 16u);
    EXPECT_EQ(states[0].StateName, "Brandenburg");
    EXPECT_EQ(states[12].Kita2Number, 21302);
    EXPECT_EQ(states[12].StateIndex, 12);
    EXPECT_EQ(states[15].Town, "Waldstadt");
}

class DemoDispatchTest : public DemoTest
{
protected:
    DemoDispatchTest()
    {
        for (TDemoModul modul : {TDemoModul::Testfaelle, TDemoModul::Berlin, TDemoModul::BRB,
                                 TDemoModul::HH, TDemoModul::MV, TDemoModul::NRW, TDemoModul::SN,
                                 TDemoModul::SAnhalt, TDemoModul::SWH, TDemoModul::TH}) {
            stubs[modul] = std::make_unique<StubDemo>();
            // The scope puts the stub in the place of the module for as long as the scope lives.
            scopes.push_back(std::make_unique<DemoModulScope>(modul, stubs[modul].get()));
        }
    }

    // "modul:record" of every scenario a stub built.
    QStringList built()
    {
        QStringList lines;
        // The map is sorted by module, so the lines come in module order; only within one module
        // do they keep the order of the runs.
        for (const auto& [modul, stub] : stubs)
            for (const TDemodaten_Record& r : stub->runs)
                lines.append(QStringLiteral("%1:").arg(int(modul)) + text(r));
        return lines;
    }

    std::map<TDemoModul, std::unique_ptr<StubDemo>> stubs;
    // Declared after the stubs and so destroyed before them: no scope is left pointing to a
    // deleted stub.
    std::vector<std::unique_ptr<DemoModulScope>> scopes;
};

TEST_F(DemoDispatchTest, OnlyADemoDatabaseTakesDemoData)
{
    datenbank.Demodaten = false;
    const QStringList before = rowCounts();
    EXPECT_FALSE(RunDemoData(25));
    EXPECT_EQ(recordedMessages().last().text(),
              "Demodaten dürfen nur in einer Demodatenbank angelegt werden.");
    // A refusal must leave the row counts unchanged, so the check comes before the tables are
    // cleared.
    EXPECT_EQ(rowCounts(), before);
    EXPECT_TRUE(built().isEmpty());

    datenbank.Demodaten = true;
    for (int code : {28, 72, 82}) {
        EXPECT_FALSE(RunDemoData(code));
        // These codes have no scenario, so the place for the name between the line breaks stays
        // empty.
        EXPECT_EQ(recordedMessages().last().text(), "Die Testdaten \r\r wurden nicht angelegt.");
        EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
    }
    EXPECT_TRUE(built().isEmpty());
}

// Test cases go to the test-case module whatever their state, supplementary data without
// clearing; the others to the module of their state.
TEST_F(DemoDispatchTest, ACodeGoesToTheModuleOfItsKindOrState)
{
    // The row is a marker: it survives the supplementary data of code 79 and is gone after the
    // scenarios that follow.
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (77, 'Bleibt')");
    EXPECT_TRUE(RunDemoData(79));
    EXPECT_EQ(value("SELECT KURZ FROM VQ_KITA WHERE ID = 77"), "Bleibt");
    // Without a user address the supplementary data make one.
    EXPECT_EQ(value("SELECT LIST(KURZ) FROM VQ_ADR WHERE ART = 'B'"), "Demo Bearbeiter");
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'DEMODATEN'"), "79");
    for (int code : {62, 25, 35, 8, 0, 42})
        EXPECT_TRUE(RunDemoData(code));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KITA"), "0");
    // Codes 62 and 35 both carry state 13. The kind decides first: 62 is a test case and goes to
    // module 0, while 35 goes to module 6 by its state.
    EXPECT_EQ(built(), QStringList({
                           "0:Zusatzdaten Tessaro 1|8|13|79",
                           "0:Testfall VqK Dienstplan|4|13|62",
                           "1:Berlin mit Finanzwesen All For One|2|3|0",
                           "3:Hamburg eine Einrichtung|1|6|8",
                           "5:NRW Meldebogen|1|10|25",
                           "6:Sachsen Velmar Zentrale (mit Kindern)|2|13|35",
                           "9:Thüringen Einrichtung mit Finanzwesen MPS-BTSN|1|16|42",
                       }));
}

// A state without a scenario of its own gets the generic one on the Brandenburg module, also
// outside a demo database.
TEST_F(DemoDispatchTest, TheDefaultsOfAStateWithoutScenariosAreGeneric)
{
    datenbank.Demodaten = false;
    EXPECT_TRUE(RunDefaultDemoData(1));
    EXPECT_TRUE(RunDefaultCentralDemoData(5));
    datenbank.Demodaten = true;
    EXPECT_TRUE(RunDefaultCentralDemoData(8));
    // States 1 and 5 get generic records with codes 72 and 73, both on module 2. State 8 has a
    // central scenario of its own, code 15, and gets that on module 4.
    EXPECT_EQ(built(),
              QStringList({"2:Demodaten für Baden Würtemberg|1|1|72",
                           "2:Demodaten für Bremen|2|5|73", "4:M-V Zentrale mit Kindern|2|8|15"}));
}

TEST_F(DemoDispatchTest, TestNamesAreMappedToTheirScenarios)
{
    // An empty or unknown name counts as success and builds nothing.
    EXPECT_TRUE(InstallTestData(""));
    EXPECT_TRUE(InstallTestData("Test_Unbekannt"));
    EXPECT_TRUE(built().isEmpty());
    // Blanks around the name and its case make no difference.
    EXPECT_TRUE(InstallTestData(" test_verlegung_z "));
    EXPECT_TRUE(InstallTestData("TEST_VELMAR_51"));

    // The region dialog answered with Saxony: its central default on the Saxony module.
    QTimer::singleShot(0, [] {
        Tam_EingabeKeyComboBox* dialog = am_EingabeKeyComboBox();
        child<TQuyKeyComboBox>(dialog, "cb")->SetKey("SN");
        child<QPushButton>(dialog, "bb_OK")->click();
    });
    EXPECT_TRUE(InstallTestData("test_terminal_z "));
    EXPECT_EQ(built(), QStringList({"4:M-V Verlegung Zentrale ohne Kinder|2|8|17",
                                    "6:Sachsen Velmar Kita 51 für Postausgang an BV|1|13|32",
                                    "6:Sachsen Velmar Zentrale (mit Kindern)|2|13|35"}));
    // Installing by test name also leaves the demo data switched on in the settings.
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'DEMODATENENABLED'"), "Ja");
}

TEST_F(DemoDispatchTest, TheListHidesDeveloperTestCasesAndSelectsTheLastInstalled)
{
    TQuyKeyComboBox box;
    // The developer flag is global. It is set explicitly before each fill and put back to false
    // afterwards, so later tests do not see the hidden entries.
    QuySetMeinComputer(false);
    dmDemoNRW()->FillScenarioList(box);
    EXPECT_EQ(box.ItemCount(), 64);
    // Without a stored code the selection falls on the first scenario, code 0.
    EXPECT_EQ(box.Text(), "Berlin mit Finanzwesen All For One");

    // The stored code of the last installation decides the selection, here 48.
    setPar("DEMODATEN", "48");
    QuySetMeinComputer(true);
    dmDemoNRW()->FillScenarioList(box);
    QuySetMeinComputer(false);
    EXPECT_EQ(box.ItemCount(), 79);
    EXPECT_EQ(box.Text(), "Testfall Einrichtung Ohne Daten");
}

} // namespace
} // namespace vt::test
