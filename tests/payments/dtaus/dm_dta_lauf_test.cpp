/*
 * Drives the payment run through dmDTALauf()->Execute() with the record the fixture prepares,
 * after one separate test of the letter mask built from the record's flags. Each run test changes
 * settings, flags or rows first, then compares what the run leaves behind: bytes at fixed offsets
 * of the file, database rows, the shown protocol, messages and the folder's contents. Real runs
 * must book and write a file; test runs and failed runs must leave nothing booked and no payment
 * file.
 */
#include "base/errors.h"
#include "payments/dtaus/zym_dta.h"
#include "services/dm_par.h"
#include "tests/payments/dtaus/dta_run_fixture.h"

#include <QDir>

namespace vt::test {
namespace {

// The bytes allowed in the file. Lower-case letters and umlauts are missing, so texts have to be
// converted before they are written, as in "BEITRAG 12/26" for "Beitrag 12/26".
const QByteArray DtausSet = " $%&*+,-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The C records' segments 1 of a file.
QList<QByteArray> cRecords(const QByteArray& file)
{
    QList<QByteArray> records;
    // Skips the 128 bytes of the opening record and stops before the 128 of the closing one. A
    // file of 512 bytes gives one record at 128, since 384 + 256 exceeds 384. The stride assumes
    // that each C record fills exactly two segments.
    for (qsizetype at = 128; at + 256 <= file.size() - 128; at += 256)
        records << file.mid(at, 128);
    return records;
}

// Each flag is cleared alone in a fresh record, then all together. One flag can control several
// letters: Beitraege removes B, M, R, F and E, Z also removes C and D, and S also removes N. With
// the seven flags cleared, A and H remain, as no flag here governs them.
TEST(DtaPositionMask, ClearedFlagsRemoveTheirLetters)
{
    const std::pair<bool TDTARecord::*, QString> cases[] = {
        {&TDTARecord::Beitraege, "ZSVGWAUCDNH"}, {&TDTARecord::V, "BZSGMRFWAEUCDNH"},
        {&TDTARecord::G, "BZSVMRFWAEUCDNH"},     {&TDTARecord::Z, "BSVGMRFWAEUNH"},
        {&TDTARecord::S, "BZVGMRFWAEUCDH"},      {&TDTARecord::W, "BZSVGMRFAEUCDNH"},
        {&TDTARecord::U, "BZSVGMRFWAECDNH"},
    };
    for (const auto& [flag, mask] : cases) {
        TDTARecord record;
        record.*flag = false;
        EXPECT_EQ(DTAPositionMask(record), mask);
    }
    TDTARecord none;
    for (const auto& [flag, mask] : cases)
        none.*flag = false;
    EXPECT_EQ(DTAPositionMask(none), "AH");
}

using DtaRun = DtaRunTest;

TEST_F(DtaRun, RealRunBooksCommitsAndWritesTheFile)
{
    ASSERT_TRUE(dmDTALauf()->Execute(record));

    const QByteArray file = fileBytes();
    // One segment for the opening record, two for the single C record and one for the closing
    // record.
    ASSERT_EQ(file.size(), 128 * 4);
    for (char byte : file)
        ASSERT_TRUE(DtausSet.contains(byte)) << int(byte);
    EXPECT_EQ(file.mid(0, 23), "0128ALK3704004400000000");
    // Only payer 50 owes: the over-paid payer stays out of a direct-debit run, the cash payer too.
    const QByteArray c = file.mid(128, 256);
    // Bank code 12030000 followed by the ten-digit account 9999999999.
    EXPECT_EQ(c.mid(13, 18), "120300009999999999");
    EXPECT_EQ(c.mid(44, 5), "05000");
    // The amount in cents, padded to eleven digits: 325.00 becomes 00000032500.
    EXPECT_EQ(c.mid(79, 11), "00000032500");
    EXPECT_EQ(c.mid(93, 27), "EVA MUSTER                 "); // the account holder
    // Two fields of 27 characters at the start of the second segment, each padded with blanks.
    EXPECT_EQ(c.mid(128, 54), "TRAEGER                    BEITRAG 12/26              ");
    EXPECT_EQ(c.mid(128 + 61, 27), "TRAEGER                    ");

    // The account sum is expected wrapped to 32 bits: 9999999999 less twice 4294967296 is
    // 1410065407. The bank code sum fits and stays as it is.
    EXPECT_EQ(rows(QStringLiteral("SELECT STATUS, DTAART, SUMME, CSATZANZ, SUMKONTO, SUMBLZ, "
                                  "DATEINAME, AUSGABEVON, ERSTELLTVON FROM VQ_DTA WHERE ID = %1")
                       .arg(record.DTA_ID)),
              QStringList{QStringLiteral("A|L|325|1|%1|12030000|dtaus.dat|Verwaltung|7")
                              .arg(qint32(quint32(9999999999LL)))});
    // Every kind's caption, cut to the column.
    EXPECT_EQ(value("SELECT BEZ2 FROM VQ_DTA"),
              QStringLiteral("Beitrag, Verpflegung, Getränkegeld, Zusätzliche Betreuung, Sonstige "
                             "Kosten, Weitere Verträge (Förderbeitrag), Weitere Verträge "
                             "(Schulgeld)")
                  .left(128));
    EXPECT_EQ(record.Summe, Currency(325));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISX WHERE ZAHLER_ID = 50 AND IST = SOLL"), "4");
    EXPECT_EQ(value("SELECT SUM(IST) FROM VQ_BEILISX WHERE ZAHLER_ID = 60"), "335");
    EXPECT_EQ(rows("SELECT VZWECK1, VZWECK2 FROM VQ_DTAY"), QStringList{"Beitrag 12/26|TRAEGER"});

    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("dtaus.dat")}); // no part, no protocol
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(recordedMessages().messages().isEmpty());
}

// With V cleared, the meal's 45 is missing from the 325 of the full run, which leaves 280.00, and
// its position stays unpaid. The run for one institution also writes to dtaus_1.dat instead of
// dtaus.dat.
TEST_F(DtaRun, PaymentKeyAndKindsFollowTheSettingsAndFlags)
{
    dmPAR()->SetStr(QStringLiteral("DTAZAHLUNGSART_L"), QStringLiteral("04000"));
    record.V = false;
    record.DTAFuer = 2;
    record.KitaID = Kita;
    ASSERT_TRUE(dmDTALauf()->Execute(record));

    const QList<QByteArray> records = cRecords(fileBytes(QStringLiteral("dtaus_1.dat")));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].mid(44, 5), "04000");
    EXPECT_EQ(records[0].mid(79, 11), "00000028000"); // the meal is not collected
    EXPECT_EQ(value("SELECT IST FROM VQ_BEILISX WHERE POSART = 'V'"), "<null>");
    EXPECT_EQ(value("SELECT DATEINAME FROM VQ_DTA"), "dtaus_1.dat");
}

// The opposite direction: byte 5 is G where a direct debit has L, the payment key is 51000 instead
// of 05000, and DTAART is U. The 15.00 transferred is taken off what was paid, so the December
// position stands at 150 afterwards.
TEST_F(DtaRun, PayOutRunTransfersTheOverpaidAmount)
{
    record.Lastschrift = false;
    ASSERT_TRUE(dmDTALauf()->Execute(record));

    const QByteArray file = fileBytes();
    EXPECT_EQ(file.mid(5, 1), "G");
    const QList<QByteArray> records = cRecords(file);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].mid(13, 18), "500105170648489890");
    EXPECT_EQ(records[0].mid(44, 5), "51000");
    EXPECT_EQ(records[0].mid(79, 11), "00000001500");
    EXPECT_EQ(value("SELECT DTAART FROM VQ_DTA"), "U");
    EXPECT_EQ(value("SELECT IST FROM VQ_BEILISX WHERE KIND_ID = 3 AND DATUM = '2026-12-01'"),
              "150");
}

// The payer has four positions for two children, yet each first name and each child key appears
// once. Every inserted name or key is followed by a blank, hence the blanks at the end of the
// expected texts.
TEST_F(DtaRun, PurposesNameEachChildOnce)
{
    record.VZweck1 = QStringLiteral("VORNAMEN");
    record.VZweck2 = QStringLiteral("MM/JJ PKKIND");
    ASSERT_TRUE(dmDTALauf()->Execute(record));

    EXPECT_EQ(rows("SELECT VZWECK1, VZWECK2 FROM VQ_DTAY"), QStringList{"Max Mia |12/26 K1 K2 "});
    // The C record's second segment starts at 128 + 128 = 256, and the second purpose line field
    // 27 bytes further on.
    EXPECT_EQ(fileBytes().mid(256 + 27, 27), "MAX MIA                    ");
}

TEST_F(DtaRun, TestRunShowsItsProtocolAndKeepsNothing)
{
    record.Testlauf = true;
    ASSERT_TRUE(dmDTALauf()->Execute(record));

    EXPECT_EQ(shown, QStringList{QStringLiteral("DTA-Lauf Protokoll")});
    const QString banner = QStringLiteral("# ") + QString(20, '#') +
                           " T E S T L A U F ohne Buchungen " + QString(20, '#');
    EXPECT_EQ(shownLines.mid(0, 6),
              (QStringList{"# " + QString(72, '='), banner, "# " + QString(72, '='),
                           "# DTA-Lauf vom 16.12.2026 10:30:00",
                           "# Zeitraum von 01.12.2026 bis 31.12.2026",
                           "# Lastschriften werden gebucht. "}));
    EXPECT_TRUE(shownLines.contains("# Absender des DTA-Laufs: Träger"));
    EXPECT_TRUE(shownLines.contains("# Dateiname " + record.DTADatei));
    EXPECT_TRUE(shownLines.contains("# Summe = 325,00"));
    // The name is padded to 40 columns, 11 characters and 29 blanks, before the amount.
    EXPECT_EQ(shownLines.last(), "Muster, Eva" + QString(29, ' ') + " 325,00");
    expectNothingBooked();
    EXPECT_TRUE(folderEntries().isEmpty());
}

// The position lies in January 2027 and is due with 0. The run thus has something to process but
// no amount to pay: it succeeds, and the protocol names no file. This differs from the next test,
// where the period holds no position at all.
TEST_F(DtaRun, BookedPositionsWithoutAmountWriteNoFile)
{
    position(KindMax, date(2027, 1, 1), "B", "0");
    record.Von = date(2027, 1, 1);
    record.Bis = date(2027, 1, 31);
    record.Testlauf = true;
    EXPECT_TRUE(dmDTALauf()->Execute(record));

    EXPECT_TRUE(shownLines.contains("# Dateiname (keine Datei)"));
    EXPECT_TRUE(shownLines.contains("# Summe = 0,00"));
    expectNothingBooked();
    EXPECT_TRUE(folderEntries().isEmpty());
}

// An empty period counts as success: Execute returns true and tells the user in a message instead
// of a protocol.
TEST_F(DtaRun, NothingOpenNeedsNoRun)
{
    record.Von = date(2027, 2, 1);
    record.Bis = date(2027, 2, 28);
    EXPECT_TRUE(dmDTALauf()->Execute(record));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Ein DTA Lauf war nicht erforderlich.")});
    expectNothingBooked();
    EXPECT_TRUE(folderEntries().isEmpty());
}

// One payer with missing details stops the run for all, even though the real run above collects
// from payer 50 and not from payer 60.
TEST_F(DtaRun, FaultyPayerStopsTheRunBeforeBooking)
{
    db.execute("UPDATE VQ_ADR SET IBAN = NULL, BLZ = NULL WHERE ID = 60");
    record.BankverbindungPruefen = true;
    EXPECT_FALSE(dmDTALauf()->Execute(record));

    EXPECT_EQ(shown, QStringList{QStringLiteral("DTA-Lauf Protokoll")});
    const qsizetype at = shownLines.indexOf("# Bitte kontrollieren Sie die Bankverbindung ");
    ASSERT_GE(at, 0);
    // Compares everything up to the end of the protocol, so a further faulty payer or any line
    // after the closing frame would fail the test.
    EXPECT_EQ(shownLines.mid(at + 1),
              (QStringList{"# Beispiel, Jan IBAN nicht belegt.", "# " + QString(72, '='),
                           "# " + QString(19, '#') + " Der Lauf wurde NICHT durchgeführt." +
                               QString(18, '#'),
                           "# " + QString(72, '=')}));
    expectNothingBooked();
    EXPECT_TRUE(folderEntries().isEmpty());
}

// Sender and payer 60 are both faulty here. Only the sender's fault may be shown, so the sender
// has to be checked before the payers and end the run there.
TEST_F(DtaRun, SenderWithoutBankCodeIsReportedFirst)
{
    db.execute("UPDATE VQ_ADR SET IBAN = NULL, BLZ = NULL WHERE ID = 60");
    db.execute("UPDATE VQ_ADR SET BLZ = NULL WHERE ID = 90");
    record.BankverbindungPruefen = true;
    EXPECT_FALSE(dmDTALauf()->Execute(record));

    EXPECT_TRUE(shownLines.contains("# Bitte geben Sie für den Absender eine Bankleitzahl ein."));
    EXPECT_FALSE(shownLines.contains("# Bitte kontrollieren Sie die Bankverbindung "));
    EXPECT_TRUE(shownLines.last().startsWith("# ===="));
    expectNothingBooked();
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(DtaRun, FolderThatCannotBeWrittenEndsTheRunAsAnError)
{
    // A plain file takes the place of the folder in the path, so neither creating the folder nor
    // opening the file below it can succeed.
    QFile blocker(dir.file(QStringLiteral("kein-ordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    record.DTADatei = dir.file(QStringLiteral("kein-ordner/dtaus.dat"));
    EXPECT_THROW(dmDTALauf()->Execute(record), QuyException);

    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().startsWith("Fehler beim Schreiben der DTA-Datei " +
                                                            record.DTADatei));
    EXPECT_EQ(shown, QStringList{QStringLiteral("DTA-Lauf Protokoll")});
    EXPECT_TRUE(
        shownLines.contains("# Kein Schreibrecht zum Erzeugen von  " + record.DTADatei + ". "));
    expectNothingBooked();
    // The blocking file and the protocol are all that remains in the folder.
    EXPECT_EQ(folderEntries(), (QStringList{"kein-ordner", "protokoll.txt"}));
}

TEST_F(DtaRun, WriterErrorRollsBackAndNamesThePayer)
{
    // The bank code is present but invalid, so it differs from the missing details above: the
    // error comes from the writer and ends the run as an exception.
    db.execute("UPDATE VQ_ADR SET BLZ = '99999999' WHERE ID = 50");
    // Caught by hand instead of with EXPECT_THROW, because the text of the error is compared too;
    // FAIL() is reached when nothing is thrown.
    try {
        dmDTALauf()->Execute(record);
        FAIL();
    } catch (const DTAFehler& error) {
        EXPECT_EQ(error.message(), "Beim Empfänger 'Eva Muster', ist die BLZ ungültig");
    }
    // Two messages in this order: first the payer with the purpose lines, then the file with the
    // writer's own text. The parts are separated by a carriage return, not a line feed.
    EXPECT_EQ(messageTexts(),
              (QStringList{"Die Werte von Zahler Eva Muster\rBeitrag 12/26\rTRAEGER\rsind "
                           "fehlerhaft.",
                           "Fehler beim Schreiben der DTA-Datei " + record.DTADatei +
                               "\rBeim Empfänger 'Eva Muster', ist die BLZ ungültig"}));
    EXPECT_EQ(shown, QStringList{QStringLiteral("DTA-Lauf Protokoll")});
    expectNothingBooked();
    // The protocol is kept, but no started payment file may remain.
    EXPECT_EQ(folderEntries(), QStringList{"protokoll.txt"});
}

} // namespace
} // namespace vt::test
