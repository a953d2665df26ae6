#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/folder_utils.h"
#include "database/datenbank.h"
#include "demo/dm_demo.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

class DemoPaymentRunsTest : public DemoTest
{
protected:
    DemoPaymentRunsTest()
    {
        demo._SetDemoDatum(QStringLiteral("01.01.2008"), false);
        demo.SetStandardParameters(10);
        familyWithFees(demo, QStringLiteral("Erstens"), 100);
        demo.tr.commitRetaining();
        recordedMessages().clear();
    }

    StubDemo demo;
};

// A run over a month without open positions books nothing and moves nothing; one over the
// open months carries the run date on the run and every payment it booked.
TEST_F(DemoPaymentRunsTest, ASepaRunIsMovedToItsRunDate)
{
    const TDateTime laufdatum = date(2026, 11, 3);
    demo.RunDemoSEPALaufDefault(0, laufdatum, date(2027, 3, 1), date(2027, 3, 31));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");

    demo.RunDemoSEPALaufDefault(0, laufdatum, date(2026, 9, 1), date(2026, 11, 30));
    demo.tr.commitRetaining();
    EXPECT_EQ(rows("SELECT DATUM, SUMME FROM VQ_DTA"), QStringList{"03.11.2026|300"});
    EXPECT_EQ(rows("SELECT DISTINCT DATUM FROM VQ_BEILISE"), QStringList{"03.11.2026"});
    for (const RecordedMessage& m : recordedMessages().messages())
        EXPECT_FALSE(m.text().contains(QStringLiteral("Fehler"))) << m.text().toStdString();
}

// A payer to be debited without IBAN and bank code fails the run: the protocol stays up, the
// user is told, the failure passes on, and neither a file nor a run is left.
TEST_F(DemoPaymentRunsTest, AFailingSepaRunLeavesNothingButItsProtocol)
{
    QuyExecSQL(demo.qu,
               QStringLiteral("UPDATE VQ_ADR SET IBAN = NULL, BLZ = NULL, KONTO = NULL, "
                              "BIC = NULL, ZAHLART = 'L' WHERE ID IN (SELECT ZAHLER_ID FROM "
                              "VQ_BEILISX)"));
    demo.tr.commitRetaining();
    // The other runs of the suite write to the same folder.
    const auto sepaFiles = [] {
        return QDir(Datenbank()->DatenPfad + QStringLiteral("SEPA/")).entryList(QDir::Files);
    };
    const QStringList before = sepaFiles();
    EXPECT_ANY_THROW(
        demo.RunDemoSEPALaufDefault(0, date(2026, 11, 3), date(2026, 9, 1), date(2026, 11, 30)));
    demo.tr.commitRetaining();
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");
    EXPECT_EQ(sepaFiles(), before);
    ASSERT_FALSE(recordedMessages().messages().isEmpty());
    EXPECT_EQ(recordedMessages().messages().last().text(),
              QStringLiteral("Es ist ein Fehler beim SEPA-Lauf aufgetreten.\rDie Verarbeitung "
                             "wurde abgebrochen."));
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [](const QWidget* w) {
        return w->isVisible() && w->windowTitle() == QLatin1String("Demo-SEPA-Lauf");
    }));
}

// Each MICOS run raises the stored voucher number first, also a test run with nothing to do.
TEST_F(DemoPaymentRunsTest, AMicosRunCountsItsVoucherEvenWithNothingToDo)
{
    // No institution takes part in the demo run kind: nothing to do, and no failure.
    demo.RunDemoMicosLauf(true, date(2026, 11, 30));
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'MICOSBELEGNUMMER'"), "2");
}

// The demo run settles every payer of its institutions, in cash, by transfer or by direct
// debit.
TEST_F(DemoPaymentRunsTest, AMicosRunSettlesEveryWayOfPaying)
{
    familyWithFees(demo, QStringLiteral("Zweitens"), 50);
    familyWithFees(demo, QStringLiteral("Drittens"), 20);
    // Takes the demo run kind.
    demo.InsertKita(1, QStringLiteral("Kita 1"), 0, 0, 0, 0, 0, 0, QString(), QString());
    QuyExecSQL(demo.qu, QStringLiteral("UPDATE VQ_BEILIS SET KITA_ID = 1"));
    // The run names the carrier; the fixture's generation has no scenario name for it.
    QuyExecSQL(demo.qu, QStringLiteral("UPDATE VQ_ADR SET KURZ = 'Träger' WHERE ART = '0'"));
    for (const auto& [name, zahlart] :
         {std::pair{"Erstens", "B"}, std::pair{"Zweitens", "E"}, std::pair{"Drittens", "L"}})
        QuyExecSQL(
            demo.qu,
            QStringLiteral("UPDATE VQ_ADR SET ZAHLART = :ZAHLART WHERE KURZ STARTING WITH :KURZ"),
            {{"ZAHLART", QString::fromLatin1(zahlart)}, {"KURZ", QString::fromLatin1(name)}});
    demo.tr.commitRetaining();
    demo.RunDemoMicosLauf(false, date(2026, 11, 30));
    EXPECT_EQ(rows("SELECT A.NAM, A.ZAHLART, SUM(X.BETRAG) FROM VQ_DTAX X JOIN VQ_ADR A ON "
                   "A.ID = X.ZAHLER_ID GROUP BY 1, 2 ORDER BY 3"),
              (QStringList{"Drittens|L|60", "Zweitens|E|150", "Erstens|B|300"}));
}

} // namespace
} // namespace vt::test
