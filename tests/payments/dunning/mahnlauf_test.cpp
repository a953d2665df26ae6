#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "framework/forms/quy_tacho.h"
#include "payments/dunning/bv_mahnlauf_protokoll.h"
#include "payments/dunning/dm_mahnlauf.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Eva Muster (payer 50) paid November's 180 and owes Max's December fee 180 and meals 45 and
// Mia's fee 100; Jan Beispiel (60) is blocked from dunning; Kim's 90 is taken off unless a test
// needs a third payer.
class MahnlaufTest : public PaymentsTest
{
protected:
    MahnlaufTest()
    {
        db.execute(QStringLiteral("INSERT INTO VQ_BEILISE (ID, ZAHLER_ID, ELT_ID, KIND_ID, DATUM, "
                                  "BETRAG) VALUES (1, 50, 1, 1, '2026-11-05', 180)"));
        db.execute(QStringLiteral("UPDATE VQ_ADR SET MAHNSPERRE = 'J' WHERE ID = 60"));
        dmMahnlauf()->SetParameters(0);
    }
    void ohneKim() { db.execute(QStringLiteral("DELETE FROM VQ_BEILISX WHERE KIND_ID = 4")); }
    int run(int modus = 0, int maxLevel = 3, bool mahnstop = false, int abstand = 14)
    {
        log.clear();
        return dmMahnlauf()->Execute(0, 0, runId, total, heute(), QString(),
                                     *Currency::fromPlainText(QStringLiteral("10")), dezemberEnde(),
                                     abstand, maxLevel, mahnstop, false, modus, false,
                                     [this](const QString& line) { log << line; });
    }
    static QString line(const QString& left, int width, const QString& right)
    {
        return QuyFieldLeft(left, width, u' ') + QLatin1Char(' ') + right;
    }

    QStringList log;
    int runId = -1;
    Currency total;
};

TEST_F(MahnlaufTest, OneNoticeForThePayerNotBlocked)
{
    ohneKim();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(total, Currency(326));
    EXPECT_GT(runId, 0);
    EXPECT_EQ(log.value(0),
              line("Mahnlauf", 40, QuyFieldLeft("Mahnlauf vom 16.12.2026", 40, u' ')));
    EXPECT_TRUE(
        log.contains(line("Mahngebühr für Mahnstufe 3", 40, QuyFieldLeft("3,00", 40, u' '))));
    EXPECT_TRUE(log.contains("Es wird eine Mahnung pro Zahler erstellt."));
    EXPECT_TRUE(log.contains("2 Zahler mit offenen Posten werden überprüft."));
    EXPECT_TRUE(log.contains("Keine Mahnung für Beispiel, Jan Mahnsperre."));
    EXPECT_TRUE(log.contains(line("Mahnung für Muster, Eva", 60, "    326,00")));
    EXPECT_EQ(log.last(), "Es wurden 1 Mahnung mit einer Gesamtsumme von 326,00 erzeugt.");

    EXPECT_EQ(rows("SELECT ZAHLER_ID, MAHNSTUFE, MAHNGEBUEHR, KIND_ID FROM VQ_MAHNK"),
              QStringList({"50|1|1|<null>"}));
    EXPECT_EQ(rows("SELECT ZAHLER_ID, SOLL, DATUM FROM VQ_MAHNG"),
              QStringList({"50|1|01.12.2026"}));
    // Smallest first within a month, then the notice's fee.
    EXPECT_EQ(rows("SELECT WOFUER, BETRAG, MAHNSTUFE FROM VQ_MAHNX ORDER BY ID"),
              QStringList({"V|45|1", "B|100|1", "B|180|1", "M|1|<null>"}));
    EXPECT_EQ(rows("SELECT DISTINCT ZAHLER_ID, MAHNSTUFE FROM VQ_BEILISX WHERE MAHNSTUFE > 0"),
              QStringList({"50|1"}));

    // Two weeks have not passed.
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(log.contains(
        "Keine Mahnung für Muster, Eva Mahnabstand zwischen zwei Mahnungen unterschritten."));
    EXPECT_EQ(runId, 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_MAHNK"), "1");
}

// Per child, at the highest level, with the dunning stop: a notice for each of Eva's children,
// and the next run passes her over.
TEST_F(MahnlaufTest, PerChildAtTheHighestLevelTheStopIsSet)
{
    ohneKim();
    EXPECT_EQ(run(1, 1, true, 0), 2);
    EXPECT_TRUE(log.contains(line("Mahnung für Muster, Eva(Muster, Max) ", 60, "    226,00")));
    EXPECT_TRUE(log.contains(line("Mahnung für Muster, Eva(Muster, Mia) ", 60, "    101,00")));
    EXPECT_EQ(rows("SELECT KIND_ID, MAHNSTUFE FROM VQ_MAHNK ORDER BY KIND_ID"),
              QStringList({"1|1", "2|1"}));
    EXPECT_EQ(value("SELECT MAHNSTOP FROM VQ_ADR WHERE ID = 50"), "J");

    EXPECT_EQ(run(1, 1, true, 0), 0);
    EXPECT_TRUE(log.contains("Keine Mahnung für Muster, Eva Mahnstop."));
}

// Karl Kasse is dunned first, then the database refuses Eva's notice: nothing of the run stays,
// and the next run commits only its own notices.
TEST_F(MahnlaufTest, ADatabaseErrorLeavesNothingOfTheRun)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TEST 'Testfehler'"));
    db.execute(QStringLiteral("CREATE TRIGGER T_TEST FOR VQ_MAHNK BEFORE INSERT AS BEGIN IF "
                              "(NEW.ZAHLER_ID = 50 AND EXISTS(SELECT * FROM VQ_PAR WHERE NAME = "
                              "'TEST_FEHLER')) THEN EXCEPTION E_TEST; END"));
    setPar("TEST_FEHLER", "J");
    EXPECT_ANY_THROW(run());
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
    for (const char* table : {"VQ_MAHN", "VQ_MAHNK", "VQ_MAHNX", "VQ_MAHNG"})
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), "0") << table;
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISX WHERE MAHNSTUFE > 0"), "0");

    db.execute(QStringLiteral("DELETE FROM VQ_PAR WHERE NAME = 'TEST_FEHLER'"));
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_MAHN"), "1");
    EXPECT_EQ(rows("SELECT ZAHLER_ID FROM VQ_MAHNK ORDER BY ZAHLER_ID"), QStringList({"50", "70"}));
}

TEST_F(MahnlaufTest, ACancelledRunWritesNothing)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = TQuyTacho::ProgressWindow();
        if (!window)
            return;
        poll.stop();
        recordedMessages().queueAnswer(ModalResult::Yes);
        window->findChild<QPushButton*>("btnAbbruch")->click();
    });
    poll.start(0);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(total, Currency());
    EXPECT_EQ(log.last(), "Der Mahnlauf wurde vom Bediener abgebrochen.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_MAHNK"), "0");
}

// Four runs a month apart in demo mode, their protocols between lines of "=".
TEST_F(MahnlaufTest, TheDemoSeriesRunsFourTimes)
{
    ohneKim();
    Tam_MahnlaufProtokoll* window = am_MahnlaufProtokoll();
    window->RunDemoMahnlauf(0, false, false, date(2027, 1, 16), date(2027, 2, 16),
                            date(2027, 3, 16), date(2027, 4, 16));
    EXPECT_EQ(window->LineCount(), 0) << "not in demo mode";

    Datenbank()->Demodaten = true;
    window->RunDemoMahnlauf(0, false, false, date(2027, 1, 16), date(2027, 2, 16),
                            date(2027, 3, 16), date(2027, 4, 16));
    EXPECT_EQ(window->windowTitle(), "Demo-Mahnlauf in drei Schritten");
    const QStringList lines = window->Lines();
    EXPECT_EQ(lines.count(QString(80, u'=')), 5);
    EXPECT_EQ(lines.first(), QString(80, u'='));
    // January duns what was due by 16 December, and each month after it raises the level.
    EXPECT_EQ(rows("SELECT MAHNSTUFE FROM VQ_MAHNK ORDER BY DATUM"),
              QStringList({"1", "2", "3", "3"}));
}

// With the fees dunned too, each run of the series takes up the fee of the run before.
TEST_F(MahnlaufTest, TheDemoSeriesDunsTheFeesOfEarlierRuns)
{
    ohneKim();
    Datenbank()->Demodaten = true;
    am_MahnlaufProtokoll()->RunDemoMahnlauf(0, false, true, date(2027, 1, 16), date(2027, 2, 16),
                                            date(2027, 3, 16), date(2027, 4, 16));
    EXPECT_EQ(rows("SELECT SOLL, MAHNSTUFE FROM VQ_MAHNG ORDER BY DATUM"),
              QStringList({"1|3", "2|2", "3|1", "3|<null>"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_MAHNX WHERE WOFUER = 'M' AND MAHNSTUFE > 0"), "6");
}

} // namespace
} // namespace vt::test
