#include "demo/demo_scenarios.h"
#include "demo/dm_demo_testfaelle.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/am_eingabe_key_combo_box.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

class DemoTestfaelleTest : public DemoTest
{
protected:
    bool install(int code)
    {
        const std::optional<TDemodaten_Record> record = FindDemoScenario(code);
        EXPECT_TRUE(record) << code;
        return record && (code >= 79 ? testfaelle.CreateSupplementaryData(*record)
                                     : testfaelle.CreateDemoData(*record));
    }

    TdmDemoTestfaelle testfaelle;
};

// The generic scenarios of a state have no test case: the generation fails and says so.
TEST_F(DemoTestfaelleTest, ACodeWithoutTestCaseFailsTheGeneration)
{
    for (int code : {72, 73}) {
        TDemodaten_Record record;
        record.Name = QStringLiteral("Demodaten für Bayern");
        record.Code = code;
        recordedMessages().clear();
        EXPECT_FALSE(testfaelle.CreateDemoData(record)) << code;
        ASSERT_EQ(recordedMessages().messages().size(), 1);
        EXPECT_TRUE(recordedMessages().messages().first().text().contains(
            QStringLiteral("ist fehlgeschlagen")));
    }
}

// Every test case starts from state 10's settings, the fee place "Test_01" with its change at
// the Kita year start + 1 month, the five fee kinds and the reference addresses.
TEST_F(DemoTestfaelleTest, ATestCaseStartsFromTheCommonStandard)
{
    ASSERT_TRUE(install(54));
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'BUNDESLAND'"), "NW");
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'ZBVFIBU'"), "DTA");
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = '2MIGRATION_HERKUNFT'"), "Ja");
    EXPECT_EQ(rows("SELECT O.VON, O.BIS FROM VQ_BEIORT O JOIN VQ_UNIVERS U ON U.ID = O.ORT_ID "
                   "WHERE U.KURZ = 'Test_01' ORDER BY O.VON")
                  .size(),
              2);
    EXPECT_EQ(value("SELECT MIN(O.VON) FROM VQ_BEIORT O JOIN VQ_UNIVERS U ON U.ID = O.ORT_ID "
                    "WHERE U.KURZ = 'Test_01' AND O.VON > DATE '2026-01-01'"),
              "01.09.2026");
    EXPECT_EQ(rows("SELECT B.ART, B.BEZ FROM VQ_BEITRAG B JOIN VQ_UNIVERS U ON U.ID = B.ORT_ID "
                   "WHERE U.KURZ = 'Test_01' ORDER BY B.ID"),
              (QStringList{"U|Krippe ganztags      ", "K|Kindertagesstätte    ",
                           "G|Kindergarten         ", "H|Hort ganztags        ",
                           "G_Null|Kindergarten beitragsfrrei"}));
    EXPECT_EQ(rows("SELECT T.BEITRAG, T.UNGEKUERZT FROM VQ_BEITAB T JOIN VQ_BEIORT O ON "
                   "O.ID = T.BEIORT_ID WHERE O.VON = DATE '2026-09-01' ORDER BY T.BEITRAG_ID"),
              (QStringList{"110|220", "90|180", "80|160", "60|120", "0|160"}));
    EXPECT_EQ(value("SELECT L.KURZ FROM VQ_ADR K JOIN VQ_ADR L ON L.ID = K.LANDKREIS_ID "
                    "WHERE K.KURZ = 'Kommune Wiesenbrunn'"),
              "Landkreis Talbrück");

    // Code 54 itself: one family, its child's contract moved from 2006 by the shift.
    EXPECT_EQ(rows("SELECT K.KURZ, H.STATUS, H.DATUM, B.ART FROM VQ_KINDHIS H "
                   "JOIN VQ_KITA K ON K.ID = H.NACHKITA JOIN VQ_BEITRAG B ON B.ID = H.NACHART"),
              QStringList{"Kita Wonneproppen|B|01.08.2025|G"});
}

// Codes 48 and 49 seed only the settings of the state the user picks.
TEST_F(DemoTestfaelleTest, AnEmptyTestCaseTakesTheChosenState)
{
    // The progress window lets events through before the question comes up.
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        Tam_EingabeKeyComboBox* dialog = am_EingabeKeyComboBox();
        if (!dialog->isVisible())
            return;
        answer.stop();
        child<TQuyKeyComboBox>(dialog, "cb")->SetKey("HH");
        child<QPushButton>(dialog, "bb_OK")->click();
    });
    answer.start();
    ASSERT_TRUE(install(48));
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'BUNDESLAND'"), "HH");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KITA"), "0");
}

// The supplementary sets add to what a test case left.
TEST_F(DemoTestfaelleTest, SupplementaryDataKeepTheTestCase)
{
    ASSERT_TRUE(install(75));
    EXPECT_EQ(rows("SELECT ID, KURZ FROM VQ_KITA ORDER BY ID"),
              (QStringList{"1|Kita 0815", "2|Kita 4711"}));
    ASSERT_TRUE(install(81));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KITA"), "2");
    EXPECT_NE(value("SELECT COUNT(*) FROM VQ_NOTIZ"), "0");
}

} // namespace
} // namespace vt::test
