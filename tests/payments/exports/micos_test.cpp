/*
 * Covers the MICOS export: the fixed-width records first, then complete runs against the database
 * and a temporary folder. The record tests read columns by offset and make values one digit too
 * wide. The run tests pass one parameter record to Execute, which returns its results through the
 * run ID and the sum, and then compare tables, files and messages. A run either settles its
 * positions and leaves its file, or leaves neither, and one shared helper checks that second
 * outcome.
 */
#include "base/errors.h"
#include "base/text/codec_1252.h"
#include "payments/exports/dm_micos_lauf.h"
#include "payments/exports/micos_file.h"
#include "services/list_viewer.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// variante is the customer layout. The tests pair 1 with the IBAN address record and 0 with the
// one that carries the bank code.
TMicosLaufKopf kopf(int variante = 1)
{
    TMicosLaufKopf k;
    k.BEZ = QStringLiteral("Dezember");
    k.DATUM = TDateTime::encodeDate(2026, 12, 16);
    k.FIRMA = QStringLiteral("12");
    k.ABSTIMMKR = QStringLiteral("3");
    k.GEGENKONTO = QStringLiteral("4711");
    k.STEUERKEY = QString();
    k.TEXTKEY = QStringLiteral("7");
    k.BELEGDAT = TDateTime::encodeDate(2026, 12, 15);
    k.BELEGNUM = QStringLiteral("99");
    k.MICOS_FUERKUNDE = variante;
    return k;
}

// The account has a hyphen so that the records show only its digits being used: 12-34 becomes
// 1234. The bank code is one digit short on purpose.
TMicosZahler zahler(const char* personenkonto = "12-34", const char* zahlart = "L")
{
    TMicosZahler z;
    z.KURZ = QStringLiteral("Weiß, Jörg");
    z.NAM = QStringLiteral("Weiß");
    z.VOR = QStringLiteral("Jörg");
    z.STR = QStringLiteral("Hauptstraße 1");
    z.PLZ = QStringLiteral("01234");
    z.ORT = QStringLiteral("Musterstadt");
    z.ZAHLART = QString::fromUtf8(zahlart);
    z.BLZ = QStringLiteral("1203000");
    z.BIC = QStringLiteral("BYLADEM1001");
    z.IBAN = QStringLiteral("DE02120300000000202051");
    z.BVAKTENZ = QString::fromUtf8(personenkonto);
    return z;
}

// raw counts ten-thousandths of a euro. An empty zweck2 gives the short booking record, a filled
// one the extended record.
TMicosSumme summe(qint64 raw, const char* kostenstelle = "", const char* zweck2 = "")
{
    TMicosSumme s;
    s.BETRAG = Currency::fromRaw(raw);
    s.KOSTENSTELLE = QString::fromUtf8(kostenstelle);
    s.VZWECK2 = QString::fromUtf8(zweck2);
    return s;
}

// The text of the internal error the builder raised; empty when it raised none.
template <typename Build> QString fehler(Build build)
{
    try {
        build();
    } catch (const QuyException& error) {
        return error.message();
    }
    return {};
}

TEST(MicosFile, RecordsHaveTheirWidthsAndFields)
{
    const QString header = micos::Header(kopf());
    // Eight zeros and 36 places of text make 44 characters, the width the run test expects of the
    // first line.
    EXPECT_EQ(header,
              QStringLiteral("00000000") + QStringLiteral("Dezember 16.12.2026").leftJustified(36));

    const QString iban = micos::AddressIban(kopf(), zahler());
    ASSERT_EQ(iban.size(), 334);
    // The company is filled to four digits and followed by the date, year first; the account is
    // filled to seven digits.
    EXPECT_EQ(iban.mid(0, 30),
              QStringLiteral("001220261216") + QStringLiteral("00000Konten0001234"));
    EXPECT_EQ(iban.mid(30, 30).trimmed(), QStringLiteral("Weiß, Jörg"));
    // This place holds J for a payer by direct debit and N for the payer with B below.
    EXPECT_EQ(iban.at(265), u'J');
    EXPECT_EQ(iban.mid(266, 11), QStringLiteral("BYLADEM1001"));
    EXPECT_EQ(iban.mid(277, 34).trimmed(), QStringLiteral("DE02120300000000202051"));
    // The same account appears a second time, here filled to 15 digits.
    EXPECT_EQ(iban.mid(319), QStringLiteral("000000000001234"));

    TMicosZahler bar = zahler("5", "B");
    bar.KONTO.clear();
    const QString blz = micos::AddressBlz(kopf(0), bar);
    ASSERT_EQ(blz.size(), 307);
    EXPECT_EQ(blz.at(265), u'N');
    EXPECT_EQ(blz.mid(266, 8), QStringLiteral("01203000")) << "a 7-digit bank code gets its 0";
    EXPECT_EQ(blz.mid(274, 10), QString(10, u' ')) << "no account number";

    const QString buchung = micos::Booking(kopf(), zahler(), summe(-567800, "KS-12"));
    ASSERT_EQ(buchung.size(), 184);
    EXPECT_EQ(buchung.mid(17, 6), QStringLiteral("Euro99"));
    // -56.78 becomes H and 5678 cents in eleven digits. The letter carries the sign, so the digits
    // have none.
    EXPECT_EQ(buchung.mid(30, 12), QStringLiteral("H00000005678"));
    EXPECT_EQ(buchung.mid(49, 2), QStringLiteral("  ")) << "no tax key";
    // The voucher date is written day first as 151226, followed by the voucher number in seven
    // digits.
    EXPECT_EQ(buchung.mid(51, 13), QStringLiteral("1512260000099"));
    // Only the digits of KS-12 are used, filled to seven places.
    EXPECT_EQ(buchung.mid(64, 7), QStringLiteral("0000012"));
    EXPECT_EQ(buchung.at(175), u' ') << "direct debit";
    // 00 says that no extension follows, which ends the record at 184 characters.
    EXPECT_EQ(buchung.right(2), QStringLiteral("00"));

    const QString erweitert =
        micos::Booking(kopf(), zahler("1", "B"), summe(0, "Hort", "Dezember 2026"));
    ASSERT_EQ(erweitert.size(), 240);
    // Zero takes S; H is for negative amounts.
    EXPECT_EQ(erweitert.mid(30, 12), QStringLiteral("S00000000000"));
    EXPECT_EQ(erweitert.mid(64, 7), QString(7, u' ')) << "a cost centre without digits";
    EXPECT_EQ(erweitert.at(175), u'1');
    // With a second purpose line the two places at 182 change from 00 to 01 and 56 more characters
    // follow, which makes 240. The text is filled with blanks to 27 places.
    EXPECT_EQ(erweitert.mid(182, 31), QStringLiteral("0118Dezember 2026              "));
}

// A value is refused and never cut, since a shortened amount or account would still look like a
// valid one in the file.
TEST(MicosFile, AValueTooWideForItsFieldStopsTheFile)
{
    EXPECT_TRUE(fehler([] {
                    // This is 1,000,000,000.00, or 100000000000 cents: twelve digits where the
                    // field has eleven.
                    micos::Booking(kopf(), zahler(), summe(10'000'000'000'000));
                }).contains(QStringLiteral("Falscher Betrag 100000000000")));
    // Eight digits exceed the seven of the account field. The message breaks its lines with a
    // carriage return alone.
    EXPECT_TRUE(fehler([] { micos::Booking(kopf(), zahler("12345678"), summe(0)); })
                    .contains(QStringLiteral("Fehler bei Personenkonto 12345678\rPersonenkonto "
                                             "12345678")));
    EXPECT_TRUE(fehler([] {
                    // The letters do not count towards the width; the eight digits do, against a
                    // field of seven.
                    micos::Booking(kopf(), zahler(), summe(0, "KST-12345678"));
                }).contains(QStringLiteral("Kostenstelle 12345678")));
    TMicosZahler neun = zahler();
    neun.BLZ = QStringLiteral("123456789");
    EXPECT_TRUE(fehler([&] {
                    micos::AddressBlz(kopf(0), neun);
                }).contains(QStringLiteral("Bankleitzahl 123456789")));
}

// Sets up one run type and one cost centre for the kita and two direct debit payers, of whom one
// still has to be reported with an address.
class MicosRunTest : public PaymentsTest
{
protected:
    // Must stay equal to the 18 written out in the SQL statements of the constructor.
    static constexpr int Laufart = 18;

    MicosRunTest()
    {
        // The viewer is shared by the program and the lambda holds this, so the destructor puts
        // the former viewer back.
        previousViewer_ = SetListViewer([this](const QStringList& lines, const QString& caption) {
            shown << caption;
            shownLines = lines;
            return true;
        });
        db.execute(QStringLiteral("INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES "
                                  "(18, 10, 'M1', 'Lastschriften')"));
        db.execute(QStringLiteral("INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES "
                                  "(30, 3, 'KST-7', 'Kita')"));
        db.execute(QStringLiteral("UPDATE VQ_KITA SET MICOSLAUF = 18, KOSTENST_ID = 30"));
        // N makes the run write an address record for this payer and then set the mark to A. The
        // payer 60 already has A and gets a booking only.
        db.execute(QStringLiteral("UPDATE VQ_ADR SET KURZ = 'Weiß, Jörg', NAM = 'Weiß', "
                                  "VOR = 'Jörg', BVMELDUNG = 'N' WHERE ID = 50"));
        db.execute(QStringLiteral("UPDATE VQ_ADR SET BVMELDUNG = 'A' WHERE ID = 60"));
        rec.ErstelltAm = heute();
        rec.LaufartId = Laufart;
        rec.Datum = heute();
        rec.Firma = 12;
        rec.Abstimmkreis = 3;
        rec.Gegenkonto = 4711;
        rec.BelegNum = 5;
        rec.BelegDat = heute();
        rec.Bez = QStringLiteral("MICOS Dezember");
        rec.Bis = dezemberEnde();
        rec.MitLastschrift = true;
        rec.MicosFuerKunde = 1;
        recordedMessages().clear();
    }
    ~MicosRunTest() override { SetListViewer(previousViewer_); }

    // Execute takes check before testlauf, the reverse of the order here. The log goes into a
    // folder of its own, which keeps it out of the list that folder() returns.
    bool run(bool testlauf = false, bool check = false, const QString& folder = {})
    {
        return dmMicoslauf()->Execute(folder.isEmpty() ? dir.path() : folder,
                                      dir.file(QStringLiteral("log/micos.txt")), rec, runId, check,
                                      testlauf, sum);
    }
    QString file() const { return dir.file(QStringLiteral("BV2MICOS.TXT")); }
    QStringList folder() const { return QDir(dir.path()).entryList(QDir::Files); }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& message : recordedMessages().messages())
            texts << message.text();
        return texts;
    }
    // runId starts at 0, so the -1 proves that Execute has set it, even when it left by an
    // exception. The mark N must still be there, or the next run would leave out the payer's
    // address. The .part file must be gone as well.
    void expectNothingSettled()
    {
        EXPECT_EQ(runId, -1);
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTAX"), "0");
        EXPECT_EQ(value("SELECT BVMELDUNG FROM VQ_ADR WHERE ID = 50"), "N");
        EXPECT_FALSE(QFile::exists(file()));
        EXPECT_FALSE(QFile::exists(file() + ".part"));
    }

    TempDir dir;
    TMicosRecord rec;
    int runId = 0;
    Currency sum;
    QStringList shown;
    QStringList shownLines;

private:
    ListViewer previousViewer_;
};

TEST_F(MicosRunTest, ARealRunSettlesTheDirectDebitsAndWritesItsFileAfterTheCommit)
{
    ASSERT_TRUE(run());
    EXPECT_GT(runId, 0);
    EXPECT_EQ(sum, Currency(290)); // Muster owes 180 + 45 + 100, Beispiel over-paid 20 + 15
    QFile bytes(file());
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QByteArray raw = bytes.readAll();
    // Two separate searches, because ö and ß stand apart in the name; in this code page each takes
    // a single byte.
    EXPECT_TRUE(raw.contains("\xF6") && raw.contains("\xDF")) << "Jörg Weiß in the code page";
    const QStringList lines =
        fromWindows1252(raw).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QList<qsizetype> widths;
    for (const QString& line : lines)
        widths << line.size();
    // The header has 44 characters, the two bookings 184 each and the one address 334.
    EXPECT_EQ(widths, (QList<qsizetype>{44, 184, 334, 184})) << "Beispiel reported before";
    EXPECT_EQ(folder(), QStringList{"BV2MICOS.TXT"});

    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR WHERE ID IN (50, 60) AND BVMELDUNG = 'A'"), "2");
    // Limited to direct debits, because the run was asked for those alone and other payers keep
    // their open positions.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISX X JOIN VQ_ADR A ON A.ID = X.ZAHLER_ID "
                    "WHERE A.ZAHLART = 'L' AND X.IST IS DISTINCT FROM X.SOLL"),
              "0");
    // One row per payer and child: 180 + 45 gives 225 for the first child, and -20 - 15 gives -35
    // for the third.
    EXPECT_EQ(rows("SELECT ZAHLER_ID, KIND_ID, BETRAG FROM VQ_BEILISE ORDER BY ZAHLER_ID, KIND_ID"),
              (QStringList{"50|1|225", "50|2|100", "60|3|-35"}));
    // Here the children are added up per payer and cost centre: 225 + 100 = 325. Together with -35
    // this is the 290 of the run.
    EXPECT_EQ(rows("SELECT ZAHLER_ID, KOSTENST_ID, BETRAG FROM VQ_DTAY ORDER BY ZAHLER_ID"),
              (QStringList{"50|30|325", "60|30|-35"}));
    EXPECT_EQ(rows("SELECT STATUS, SUMME, CSATZANZ FROM VQ_DTA"), QStringList{"A|290|5"});
}

TEST_F(MicosRunTest, ATestRunSettlesNothingAndWritesNoFile)
{
    EXPECT_TRUE(run(true));
    EXPECT_EQ(sum, Currency(290));
    expectNothingSettled();
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE"), "0");
    // The log is the one file a test run does write, and it is marked there as a test.
    QFile log(dir.file(QStringLiteral("log/micos.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("T E S T L A U F")));
}

TEST_F(MicosRunTest, AFieldErrorOrAFolderThatCannotBeWrittenLeavesNothing)
{
    // Eight digits do not fit the cost centre field, so the error arises while the records are
    // being built, after the run has begun.
    db.execute(QStringLiteral("UPDATE VQ_UNIVERS SET KURZ = 'KST-12345678' WHERE ID = 30"));
    EXPECT_THROW(run(), QuyException);
    EXPECT_TRUE(messageTexts().join(u'\n').contains(QStringLiteral("Kostenstelle 12345678")));
    expectNothingSettled();
    EXPECT_EQ(folder(), QStringList());

    // The cost centre is repaired first, so that the second failure can only come from the folder.
    db.execute(QStringLiteral("UPDATE VQ_UNIVERS SET KURZ = 'KST-7' WHERE ID = 30"));
    // A folder that is a file cannot take the run's file, whoever runs it.
    QFile blocker(dir.file(QStringLiteral("kein Ordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    recordedMessages().clear();
    try {
        // The settlement must not survive a file that cannot be written, otherwise the positions
        // would count as paid with nothing to send.
        run(false, false, blocker.fileName());
        ADD_FAILURE() << "the run went through";
    } catch (const QuyException& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("kann nicht geschrieben werden")));
    }
    expectNothingSettled();
}

TEST_F(MicosRunTest, ChecksAndEmptyChoicesStopTheRunBeforeItSettles)
{
    rec.MitLastschrift = false;
    EXPECT_FALSE(run());
    // value(0) gives an empty text when there is no message, so the check fails instead of
    // stopping the program.
    EXPECT_TRUE(
        messageTexts().value(0).startsWith(QStringLiteral("Es gibt nichts zu tun.\rBitte")));

    rec.MitLastschrift = true;
    // The constructor gave the kitas run type 18, so none belongs to 99. Execute returns true all
    // the same, and the message is what tells the case apart.
    rec.LaufartId = 99;
    recordedMessages().clear();
    EXPECT_TRUE(run());
    EXPECT_TRUE(messageTexts().value(0).contains(QStringLiteral("MicosLaufartMICOS-Laufart 99")));

    rec.LaufartId = Laufart;
    db.execute(QStringLiteral("UPDATE VQ_KITA SET KOSTENST_ID = NULL"));
    recordedMessages().clear();
    // The second argument turns the checks on; the missing cost centre then ends the run and its
    // log is shown in the viewer.
    EXPECT_FALSE(run(false, true));
    EXPECT_EQ(messageTexts().value(0), QStringLiteral("Der MICOS-Lauf war fehlerhaft."));
    EXPECT_EQ(shown, QStringList{"MICOS-Lauf Protokoll"});
    EXPECT_TRUE(shownLines.contains(QStringLiteral("# Sonnenschein Kostenstelle fehlt.")));
    EXPECT_TRUE(shownLines.join(u'\n').contains(QStringLiteral("NICHT durchgeführt")));
    // Counts whole tables, so it also covers the two attempts made earlier in this test.
    expectNothingSettled();
}

} // namespace
} // namespace vt::test
