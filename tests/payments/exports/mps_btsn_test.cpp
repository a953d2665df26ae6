/*
 * Checks the MPS export from one fixed-width record up to a complete run. The BTSNRecord tests
 * call btsn::Record and btsn::Amount on a hand-made row and need no database. The MpsBtsnTest
 * cases fill a shared rec, hand it to dmMPS_BTSN()->Execute and then compare three places: the
 * results written back into rec, the booking tables and the files in a temporary folder. Messages
 * and list windows are caught by the fixture, so a refused run can be told by its text. Refused
 * runs must leave tables and folder as they were.
 */
#include "base/errors.h"
#include "base/text/codec_1252.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_dump.h"
#include "payments/exports/dm_mps_btsn.h"
#include "payments/exports/mps_btsn_record.h"
#include "services/list_viewer.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/fixed_text_measurer.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// raw counts ten-thousandths of a unit, so 5000 is 0.50 and 100 is 0.01. The municipality number
// and the levy kind are left one character short on purpose, which lets the record test see how
// they are padded.
TBTSNZeile zeile(qint64 raw, const QString& bez = QStringLiteral("Muster, Max"))
{
    TBTSNZeile z;
    z.Gemeindenummer = QStringLiteral("7");
    z.Personenkonto = QStringLiteral("KK12345678");
    z.Abgabeart = QStringLiteral("B1");
    z.Datum = TDateTime::encodeDate(2026, 11, 1);
    z.Betrag = Currency::fromRaw(raw);
    z.FaelligAm = TDateTime::encodeDate(2027, 1, 15);
    z.Bez = bez;
    z.PosArtBez = QStringLiteral("Beiträge");
    z.KitaBez = QStringLiteral("Sonnenschein");
    return z;
}

TEST(BTSNRecord, FieldsSitAtTheirPositions)
{
    const QString r = btsn::Record(zeile(5000)); // 0.50
    ASSERT_EQ(r.size(), 1280);
    // Positions count from 1 as in a record layout, while mid counts from 0, hence the minus 1.
    const auto at = [&r](int position, int width) { return r.mid(position - 1, width); };
    EXPECT_EQ(at(1, 16), QString(16, u'0'));
    EXPECT_EQ(at(17, 2), QStringLiteral("70")) << "padded with 0 on the right";
    EXPECT_EQ(at(19, 10), QStringLiteral("KK12345678"));
    EXPECT_EQ(at(32, 3), QStringLiteral("B10"));
    EXPECT_EQ(at(37, 4), QStringLiteral("2026"));
    // Amounts are eleven digits in hundredths followed by the sign: raw 5000 becomes 50 and is
    // padded to 00000000050+.
    EXPECT_EQ(at(107, 12), QStringLiteral("00000000050+"));
    EXPECT_EQ(at(119, 12), QStringLiteral("00000000000+"));
    EXPECT_EQ(at(160, 8), QStringLiteral("20270115"));
    EXPECT_EQ(at(256, 12), QStringLiteral("00000000050+"));
    EXPECT_EQ(at(268, 12), QStringLiteral("00000000000+"));
    // The text cells are 27 characters wide and follow each other without a gap: 724, 751, 778 and
    // 805. The month cell begins with a blank that belongs to its text.
    EXPECT_EQ(at(724, 27), QStringLiteral("Muster, Max").leftJustified(27));
    EXPECT_EQ(at(751, 27), QStringLiteral("Beiträge").leftJustified(27));
    EXPECT_EQ(at(778, 27), QStringLiteral(" für Monat 11/2026").leftJustified(27));
    EXPECT_EQ(at(805, 27), QStringLiteral("Sonnenschein").leftJustified(27));
    EXPECT_EQ(at(1102, 179), QString(179, u' '));

    // The sign goes behind the digits and the last two of the four decimals fall away: raw
    // -1234500 is -123.45 and gives 00000012345-. Zero counts as positive.
    EXPECT_EQ(btsn::Amount(Currency::fromRaw(-1234500)), QStringLiteral("00000012345-"));
    EXPECT_EQ(btsn::Amount(Currency()), QStringLiteral("00000000000+"));

    // A text of 28 characters takes two cells and pushes the others on.
    const QString lang = btsn::Record(zeile(0, QString(28, u'x')));
    ASSERT_EQ(lang.size(), 1280);
    // Offset 723 is position 724. The 28 characters fill one cell of 27 and one character of the
    // next, so 26 blanks complete the 54, and the following text moves from position 751 to 778.
    // The record length stays 1280 in spite of the shift.
    EXPECT_EQ(lang.mid(723, 54), QString(28, u'x') + QString(26, u' '));
    EXPECT_TRUE(lang.mid(777, 27).startsWith(QStringLiteral("Beiträge")));
}

TEST(BTSNRecord, AnAccountWithoutItsPrefixStopsTheRecord)
{
    TBTSNZeile z = zeile(100);
    // Without KK the account has 8 characters instead of 10. Record throws here rather than
    // padding, unlike the shorter municipality number and levy kind, because a padded account
    // would be a different account.
    z.Personenkonto = QStringLiteral("12345678");
    try {
        btsn::Record(z);
        ADD_FAILURE() << "no error";
    } catch (const QuyException& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Der String soll 10 Zeichen lang sein,"
                                                            "\rist jedoch 8 Zeichen lang.")));
    }
}

class MpsBtsnTest : public PaymentsTest
{
protected:
    MpsBtsnTest()
    {
        // The viewer is a global hook, and this lambda holds the fixture's this pointer. The old
        // viewer is kept so that the destructor can put it back; without that, a later test would
        // call into a destroyed fixture. Returning true lets the caller go on as if the list had
        // been shown.
        previousViewer_ = SetListViewer([this](const QStringList& lines, const QString& caption) {
            shown << caption;
            shownLines = lines;
            return true;
        });
        // Valid settings for institution 1: two characters for 15300 and three for the levy kinds.
        // Tests that want a message overwrite single values through kitaV.
        for (const auto& [art, wert] :
             {std::pair{15300, "07"}, std::pair{15301, "B01"}, std::pair{15302, "V01"},
              std::pair{15303, "S01"}, std::pair{15304, "Z01"}})
            kitaV(art, QString::fromLatin1(wert));
        // KK, seven digits and a one-digit ID make the required ten characters, for example
        // KK00000004 for child 4. A child with a two-digit ID would get eleven and fail the check.
        db.execute(QStringLiteral("UPDATE VQ_KIND SET BVAKTENZ = 'KK0000000' || ID, "
                                  "EGAKTENZ = 'KK1000000' || ID"));
        // The folder comes from the setting because rec.Dir stays empty here; a test that fills
        // rec.Dir overrides it.
        setPar(QStringLiteral("MPS_BTSN_DIR"), dir.path());
        rec.ErstelltAm = heute();
        rec.Bis = dezemberEnde();
        rec.Datum = heute();
        rec.FaelligAm = date(2027, 1, 15);
        rec.Bez = QStringLiteral("MPS Dezember");
        // The message sink outlives a single test, so earlier messages are dropped before
        // lastMessage looks at it.
        recordedMessages().clear();
    }
    ~MpsBtsnTest() override { SetListViewer(previousViewer_); }

    // Deleting first makes this a replace, so a test can call it again for the same kind without
    // leaving two rows. wert is placed between single quotes as it stands and must not contain
    // one.
    void kitaV(int art, const QString& wert)
    {
        db.execute(
            QStringLiteral("DELETE FROM VQ_KITA_V WHERE KITA_ID = 1 AND ART_ID = %1").arg(art));
        db.execute(
            QStringLiteral("INSERT INTO VQ_KITA_V (KITA_ID, ART_ID, BEZ) VALUES (1, %1, '%2')")
                .arg(art)
                .arg(wert));
    }
    QString file() const { return dir.file(QStringLiteral("Vaxo_BTSN_0000_2026_12.txt")); }
    QStringList folder() const { return QDir(dir.path()).entryList(QDir::Files); }
    QString lastMessage() const
    {
        // last() must not be called on an empty list, so no message reads as an empty text.
        return recordedMessages().messages().isEmpty()
                   ? QString()
                   : recordedMessages().messages().last().text();
    }
    // The state before any booking: no run, no run lines and six positions still open. IS DISTINCT
    // FROM also counts a row whose IST is null, which a plain <> would skip. A real run closes
    // five of the six, so the count falls to 1.
    void expectNothingBooked()
    {
        EXPECT_EQ(rec.DtaId, 0);
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTAX"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISX WHERE IST IS DISTINCT FROM SOLL"), "6");
    }

    TempDir dir;
    TMPS_BTSNRecord rec;
    QStringList shown;
    QStringList shownLines;

private:
    ListViewer previousViewer_;
};

TEST_F(MpsBtsnTest, ATestRunReportsItsSumAndKeepsNothingARealRunBooksAndWritesTheFile)
{
    // The test run goes first on the same data. If it had booked anything, the real run below
    // would find fewer open positions and miss the sum of 335.
    rec.TestRun = true;
    ASSERT_TRUE(dmMPS_BTSN()->Execute(rec));
    // Fees up to December, other kinds up to November: Max's December meals stay open.
    EXPECT_EQ(rec.Summe, Currency(180 + 100 + 90 - 35));
    EXPECT_EQ(rec.Anzahl, 5);
    expectNothingBooked();
    EXPECT_EQ(folder(), QStringList());

    rec.TestRun = false;
    ASSERT_TRUE(dmMPS_BTSN()->Execute(rec));
    EXPECT_GT(rec.DtaId, 0);
    EXPECT_EQ(rec.Summe, Currency(335));
    EXPECT_EQ(rows("SELECT STATUS, SUMME, CSATZANZ, BIS, FAELLIGAM FROM VQ_DTA"),
              QStringList{"A|335|5|31.12.2026|15.01.2027"});
    // Five of the six open positions were booked; the one left is Max's December meal charge.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISX WHERE IST IS DISTINCT FROM SOLL"), "1");
    EXPECT_EQ(folder(), QStringList{"Vaxo_BTSN_0000_2026_12.txt"});

    QFile bytes(file());
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QByteArray raw = bytes.readAll();
    // E4 is ä in Windows-1252. In UTF-8 it would take two bytes and shift the fixed positions
    // behind it.
    EXPECT_TRUE(raw.contains("Beitr\xE4ge")) << "one byte per character";
    const QList<QByteArray> lines = raw.split('\n');
    // Five records each end in CR LF, so splitting at LF gives five parts that keep their CR and
    // an empty sixth.
    ASSERT_EQ(lines.size(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].size(), 1281) << "1280 characters and CR";
        EXPECT_TRUE(lines[i].endsWith('\r'));
    }
    EXPECT_TRUE(lines[5].isEmpty());
    const QString first = fromWindows1252(lines[0]);
    EXPECT_EQ(first.mid(16, 2), QStringLiteral("07"));
    // Ordered by the payer's account: Kasse has none and comes first.
    EXPECT_EQ(first.mid(18, 10), QStringLiteral("KK00000004"));
    // Kasse's fee of 90.00 is 9000 hundredths. Offset 106 is position 107 of the record.
    EXPECT_EQ(first.mid(106, 12), QStringLiteral("00000009000+"));

    ReportCanvas canvas{nullptr, std::make_shared<FixedTextMeasurer>()};
    bool printed = false;
    // PrintRun draws while execute() is running the print callback, so its result has to be
    // carried out through printed.
    canvas.onPrint = [&] { printed = dmMPS_BTSN()->PrintRun(rec.DtaId, &canvas); };
    canvas.execute();
    EXPECT_TRUE(printed);
    const QString dump = QuyReportDump(canvas.document()).join(u'\n');
    EXPECT_TRUE(dump.contains(QStringLiteral("\"MPS für 12/2026\""))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("\"15.01.2027\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"00000001500\""))) << "Ben's refund";

    // The subfolder was never created. Printing a booked run still depends on the export folder,
    // and PrintRun answers false when it is missing.
    setPar(QStringLiteral("MPS_BTSN_DIR"), dir.file(QStringLiteral("fehlt")));
    EXPECT_FALSE(dmMPS_BTSN()->PrintRun(rec.DtaId, &canvas));
}

TEST_F(MpsBtsnTest, AFolderThatCannotBeWrittenOrABadRecordBooksNothing)
{
    QFile blocker(dir.file(QStringLiteral("kein Ordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file stands where the folder should be. That cannot be written into whatever rights
    // the test runs with, while a read-only folder might still accept files from an administrator.
    rec.Dir = blocker.fileName() + u'/';
    EXPECT_FALSE(dmMPS_BTSN()->Execute(rec));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("kann nicht geschrieben werden")))
        << lastMessage().toStdString();
    expectNothingBooked();
    EXPECT_EQ(folder(), QStringList{"kein Ordner"});

    // Eight digits pass the check but are no ten-character account in the file.
    rec.Dir.clear();
    // This gets past the master data check and fails later, when Record throws on the 8
    // characters. Execute turns the exception into a message, returns false and leaves neither
    // bookings nor a half-written file.
    db.execute(QStringLiteral("UPDATE VQ_KIND SET BVAKTENZ = '12345678' WHERE ID = 2"));
    EXPECT_FALSE(dmMPS_BTSN()->Execute(rec));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("dm_MPS_BTSN")));
    expectNothingBooked();
    EXPECT_EQ(folder(), QStringList{"kein Ordner"});
}

TEST_F(MpsBtsnTest, MasterDataMessagesStopTheRunBeforeItBooks)
{
    kitaV(15302, QStringLiteral("V1"));
    kitaV(15300, QStringLiteral("123"));
    db.execute(QStringLiteral("UPDATE VQ_KIND SET BVAKTENZ = 'KK1234' WHERE ID = 4"));
    // With this flag the meal account EGAKTENZ is checked as well. Child 1 has none, so its
    // message ends after the colon.
    rec.MitKindEGAktenz = true;
    db.execute(QStringLiteral("UPDATE VQ_KIND SET EGAKTENZ = NULL WHERE ID = 1"));
    EXPECT_FALSE(dmMPS_BTSN()->Execute(rec));
    // Two bad settings and two bad accounts give four messages, collected and shown in one list
    // instead of stopping at the first.
    EXPECT_EQ(rec.Fehler, 4);
    EXPECT_EQ(shown, QStringList{"Kontrolle MPS"});
    EXPECT_EQ(shownLines,
              (QStringList{
                  "Sonnenschein Abgabeart \"V1\" für V muss drei Zeichen lang sein.",
                  "Sonnenschein Gemeindenummer \"123\" muss zwei Zeichen lang sein.",
                  "Das Kind Kasse, Kim           hat ein Personenkonto Beitrag  das nicht aus "
                  "\"KK\" und 8 Ziffern (0..9) besteht: KK1234",
                  "Das Kind Muster, Max          hat ein Personenkonto Verpflegung  das nicht aus "
                  "\"KK\" und 8 Ziffern (0..9) besteht: "}));
    expectNothingBooked();

    rec.PersonenkontoVom = 2;
    // Emptied so that lines from the previous run cannot pass for new ones. The settings are made
    // valid again, but the two bad child accounts stay; the bad selector is nevertheless reported
    // alone.
    shownLines.clear();
    kitaV(15302, QStringLiteral("V01"));
    kitaV(15300, QStringLiteral("07"));
    EXPECT_FALSE(dmMPS_BTSN()->Execute(rec));
    EXPECT_EQ(shownLines, QStringList{"Personenkonto Von darf nur 0 oder 1 sein."});

    // With 1 the check looks at the payers' accounts and names the payer instead of the child.
    // value(0) gives an empty text for an empty list, so a missing message fails the test without
    // a crash.
    rec.PersonenkontoVom = 1;
    EXPECT_FALSE(dmMPS_BTSN()->Execute(rec));
    EXPECT_TRUE(shownLines.value(0).startsWith(
        QStringLiteral("Der Zahler Beispiel, Jan        hat ein Personenkonto das nicht aus")));
}

TEST_F(MpsBtsnTest, OnlyTheChosenKindsAreBookedAndNothingToDoSaysSo)
{
    // What remains is meals. Max's open meal charge is for December, and kinds other than fees are
    // taken up to November, so nothing is left to book.
    rec.MitBeitrag = rec.MitGetraenke = rec.MitVPauschale = rec.MitZusatz = rec.MitSonstige =
        rec.MitWeitere = rec.MitU = false;
    EXPECT_FALSE(dmMPS_BTSN()->Execute(rec)) << "December meals are after the previous month";
    EXPECT_EQ(lastMessage(), QStringLiteral("MPS Es gab nichts zu tun."));
    expectNothingBooked();

    position(KindMax, november(), "V", "40");
    rec.PersonenkontoVom = 0;
    // Collecting is called directly, without Execute. The new November charge of 40 is within the
    // limit, while the December one still stays out.
    ASSERT_TRUE(dmMPS_BTSN()->CollectPositions(rec));
    EXPECT_EQ(rec.Anzahl, 1);
    EXPECT_EQ(rec.Summe, Currency(40));
    EXPECT_EQ(rows("SELECT POSART, BETRAG FROM VQ_DTAX"), QStringList{"V|40"});
}

} // namespace
} // namespace vt::test
