#include "base/errors.h"
#include "payments/dtaus/zym_dta.h"
#include "services/dm_par.h"
#include "tests/payments/dtaus/dta_run_fixture.h"

#include <QDir>

namespace vt::test {
namespace {

const QByteArray DtausSet = " $%&*+,-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The C records' segments 1 of a file.
QList<QByteArray> cRecords(const QByteArray& file)
{
    QList<QByteArray> records;
    for (qsizetype at = 128; at + 256 <= file.size() - 128; at += 256)
        records << file.mid(at, 128);
    return records;
}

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
    ASSERT_EQ(file.size(), 128 * 6);
    for (char byte : file)
        ASSERT_TRUE(DtausSet.contains(byte)) << int(byte);
    EXPECT_EQ(file.mid(5, 1), "L");
    const QList<QByteArray> records = cRecords(file);
    ASSERT_EQ(records.size(), 2);
    // Payers in id order, each with the absolute total, the default key and the purposes.
    EXPECT_EQ(records[0].mid(93, 13), "MUSTER, EVA  ");
    EXPECT_EQ(records[0].mid(79, 11), "00000012000");
    EXPECT_EQ(records[1].mid(93, 13), "BEISPIEL, BOB");
    for (const QByteArray& c : records)
        EXPECT_EQ(c.mid(44, 5), "05000");
    EXPECT_EQ(file.mid(128 + 128, 54), "KITA-TRAEGER E.V.          BEITRAG 03/24              ");
    EXPECT_EQ(file.mid(128 + 128 + 61, 27), "KITA-TRAEGER E.V.          ");

    const qint64 kontoSumme = 9999999999LL + 8888888888LL;
    const qint64 blzSumme = 10020030 + 20030040;
    EXPECT_EQ(file.mid(128 * 5 + 30, 34), QByteArray::number(kontoSumme).rightJustified(17, '0') +
                                              QByteArray::number(blzSumme).rightJustified(17, '0'));
    EXPECT_EQ(db.value(QStringLiteral("SELECT STATUS || ';' || DTAART || ';' || SUMME || ';' || "
                                      "CSATZANZ || ';' || SUMKONTO || ';' || SUMBLZ || ';' || "
                                      "DATEINAME || ';' || AUSGABEVON || ';' || ERSTELLTVON "
                                      "FROM VQ_DTA WHERE ID = %1")
                           .arg(record.DTA_ID)),
              QStringLiteral("A;L;240.00;2;%1;%2;dtaus.dat;Verwaltung;7")
                  .arg(qint32(quint32(kontoSumme)))
                  .arg(blzSumme));
    // Every kind's caption, cut to the column.
    EXPECT_EQ(db.value("SELECT BEZ2 FROM VQ_DTA"),
              QStringLiteral("Beitrag, Verpflegung, Getränkegeld, Zusätzliche Betreuung, Sonstige "
                             "Kosten, Weitere Verträge (Förderbeitrag), Weitere Verträge "
                             "(Schulgeld)")
                  .left(128));
    EXPECT_EQ(record.Summe, Currency(240));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BEILISX WHERE IST <> SOLL"), "0");
    EXPECT_EQ(db.value("SELECT VZWECK1 || '|' || VZWECK2 FROM VQ_DTAY WHERE ZAHLER_ID = 10"),
              "Beitrag 03/24|KITA-TRAEGER E.V.");

    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("dtaus.dat")}); // no part, no protocol
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(recordedMessages().messages().isEmpty());
}

TEST_F(DtaRun, PaymentKeyAndKindsFollowTheSettingsAndFlags)
{
    dmPAR()->SetStr(QStringLiteral("DTAZAHLUNGSART_L"), QStringLiteral("04000"));
    record.V = false;
    record.DTAFuer = 2;
    record.KitaID = 1;
    ASSERT_TRUE(dmDTALauf()->Execute(record));

    const QByteArray file = fileBytes(QStringLiteral("dtaus_1.dat"));
    const QList<QByteArray> records = cRecords(file);
    ASSERT_EQ(records.size(), 2);
    for (const QByteArray& c : records) {
        EXPECT_EQ(c.mid(44, 5), "04000");
        EXPECT_EQ(c.mid(79, 11), "00000010000"); // meals are not collected
    }
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BEILISX WHERE POSART = 'V' AND IST = 0"), "2");
    EXPECT_EQ(db.value("SELECT DATEINAME FROM VQ_DTA"), "dtaus_1.dat");
}

TEST_F(DtaRun, PurposesNameEachChildOnce)
{
    db.execute("UPDATE VQ_KIND SET BVAKTENZ = 'PK1' WHERE ID = 1");
    db.execute("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, VOR, NAM, KITA_ID, BVAKTENZ) "
               "VALUES (2, 1, 'Muster, Mia', 'Mia', 'Muster', 1, 'PK2')");
    db.execute("INSERT INTO VQ_BEILIS (ID, KIND_ID, ELT_ID, KITA_ID, DATUM) "
               "VALUES (2, 2, 1, 1, DATE '2024-03-01')");
    db.execute("INSERT INTO VQ_BEILISX (ID, BEILIS_ID, ZAHLER_ID, KIND_ID, ELT_ID, POSART, SOLL, "
               "IST, DATUM) VALUES (GEN_ID(VQ_BEILISX, 1), 2, 10, 2, 1, 'B', 50, 0, "
               "DATE '2024-03-01')");
    record.VZweck1 = QStringLiteral("VORNAMEN");
    record.VZweck2 = QStringLiteral("MM/JJ PKKIND");
    ASSERT_TRUE(dmDTALauf()->Execute(record));

    EXPECT_EQ(db.value("SELECT VZWECK1 || '|' || VZWECK2 FROM VQ_DTAY WHERE ZAHLER_ID = 10"),
              "Max Mia |03/24 PK1 PK2 ");
    EXPECT_EQ(db.value("SELECT VZWECK1 || '|' || VZWECK2 FROM VQ_DTAY WHERE ZAHLER_ID = 11"),
              "Max |03/24 PK1 ");
    EXPECT_EQ(fileBytes().mid(256 + 27, 27), "MAX MIA                    ");
}

TEST_F(DtaRun, TestRunShowsItsProtocolAndKeepsNothing)
{
    record.Testlauf = true;
    ASSERT_TRUE(dmDTALauf()->Execute(record));

    EXPECT_EQ(shown, QStringList{QStringLiteral("DTA-Lauf Protokoll")});
    const QString banner = QStringLiteral("# ") + QString(20, '#') +
                           " T E S T L A U F ohne Buchungen " + QString(20, '#');
    EXPECT_EQ(shownLines.mid(0, 5),
              (QStringList{"# " + QString(72, '='), banner, "# " + QString(72, '='),
                           "# DTA-Lauf vom 20.03.2024 10:30:00",
                           "# Zeitraum von 01.03.2024 bis 31.03.2024"}));
    EXPECT_TRUE(shownLines.contains("# Absender des DTA-Laufs: Kita-Träger e.V."));
    EXPECT_TRUE(shownLines.contains("# Dateiname " + record.DTADatei));
    EXPECT_TRUE(shownLines.contains("# Summe = 240,00"));
    EXPECT_EQ(shownLines.mid(shownLines.size() - 2),
              (QStringList{"Muster, Eva" + QString(29, ' ') + " 120,00",
                           "Beispiel, Bob" + QString(27, ' ') + " 120,00"}));
    expectNothingBooked();
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(DtaRun, BookedPositionsWithoutAmountWriteNoFile)
{
    db.execute("INSERT INTO VQ_BEILISX (ID, BEILIS_ID, ZAHLER_ID, KIND_ID, ELT_ID, POSART, SOLL, "
               "DATUM) VALUES (GEN_ID(VQ_BEILISX, 1), 1, 10, 1, 1, 'B', 0, DATE '2024-04-01')");
    record.Von = TDateTime::encodeDate(2024, 4, 1);
    record.Bis = TDateTime::encodeDate(2024, 4, 30);
    record.Testlauf = true;
    EXPECT_TRUE(dmDTALauf()->Execute(record));

    EXPECT_TRUE(shownLines.contains("# Dateiname (keine Datei)"));
    EXPECT_TRUE(shownLines.contains("# Summe = 0,00"));
    expectNothingBooked();
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(DtaRun, NothingOpenNeedsNoRun)
{
    record.Von = TDateTime::encodeDate(2024, 4, 1);
    record.Bis = TDateTime::encodeDate(2024, 4, 30);
    EXPECT_TRUE(dmDTALauf()->Execute(record));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Ein DTA Lauf war nicht erforderlich.")});
    expectNothingBooked();
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(DtaRun, FaultyPayerStopsTheRunBeforeBooking)
{
    addPayer(12, "Ohne, Bank", "", "");
    record.BankverbindungPruefen = true;
    EXPECT_FALSE(dmDTALauf()->Execute(record));

    EXPECT_EQ(shown, QStringList{QStringLiteral("DTA-Lauf Protokoll")});
    const qsizetype at = shownLines.indexOf("# Bitte kontrollieren Sie die Bankverbindung ");
    ASSERT_GE(at, 0);
    EXPECT_EQ(shownLines.mid(at + 1),
              (QStringList{"# Ohne, Bank IBAN nicht belegt.", "# " + QString(72, '='),
                           "# " + QString(19, '#') + " Der Lauf wurde NICHT durchgeführt." +
                               QString(18, '#'),
                           "# " + QString(72, '=')}));
    expectNothingBooked();
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(DtaRun, SenderWithoutBankCodeIsReportedFirst)
{
    addPayer(12, "Ohne, Bank", "", "");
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
    EXPECT_EQ(folderEntries(), (QStringList{"kein-ordner", "protokoll.txt"}));
}

TEST_F(DtaRun, WriterErrorRollsBackAndNamesThePayer)
{
    db.execute("UPDATE VQ_ADR SET BLZ = '99999999' WHERE ID = 11");
    try {
        dmDTALauf()->Execute(record);
        FAIL();
    } catch (const DTAFehler& error) {
        EXPECT_EQ(error.message(), "Beim Empfänger 'Beispiel, Bob', ist die BLZ ungültig");
    }
    EXPECT_EQ(messageTexts(),
              (QStringList{"Die Werte von Zahler Beispiel, Bob\rBeitrag 03/24\rKITA-TRAEGER "
                           "E.V.\rsind fehlerhaft.",
                           "Fehler beim Schreiben der DTA-Datei " + record.DTADatei +
                               "\rBeim Empfänger 'Beispiel, Bob', ist die BLZ ungültig"}));
    EXPECT_EQ(shown, QStringList{QStringLiteral("DTA-Lauf Protokoll")});
    expectNothingBooked();
    EXPECT_EQ(folderEntries(), QStringList{"protokoll.txt"});
}

} // namespace
} // namespace vt::test
