/*
 * Checks the DTAUS writer TZymDTA by building files in a temporary folder and comparing their
 * bytes. A test sets the sender, adds payments with AddZahlung, saves, and reads the file back
 * through saved(). The checks go by fixed offsets: a sender record of 128 bytes, 256 bytes for
 * each payment, and a closing record of 128 bytes with the sums. The other tests cover the
 * transliteration and the refusals, whose exact message texts are part of what is checked.
 */
#include "payments/dtaus/zym_dta.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The bytes the byte-exact test accepts in a file. The leading blank belongs to the set, since
// text fields are padded with it; lower case and umlauts are not in it.
const QByteArray DtausSet = " $%&*+,-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The last argument lets leftJustified cut as well as fill, so the result has exactly the given
// width even for longer text. Without it one long name would shift every field after it in an
// expected record.
QString pad(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// A direct-debit writer in Euro for a sender with complete bank details.
void setSender(TZymDTA& dta)
{
    dta.SetAbsender(QStringLiteral("Kita Sonnenschein e.V."));
    dta.SetBLZ(QStringLiteral("12030000"));
    dta.SetKonto(QStringLiteral("1234567890"));
    dta.SetDatum(TDateTime::encodeDate(2024, 3, 15));
    dta.SetArt(1);
    dta.SetWaehrung(1);
}

// SaveToFile takes the folder and the writer supplies the file name, so the path is put together
// again from FileName(). A file that can't be opened gives empty bytes, and the size check of the
// calling test then fails too.
QByteArray saved(const TZymDTA& dta, const vt::test::TempDir& dir)
{
    dta.SaveToFile(dir.path());
    QFile file(dir.file(dta.FileName()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Positions count from 1 here, while mid() counts from 0: number(record, 80, 11) reads the same
// bytes as record.mid(79, 11). A field that isn't a number gives 0.
qint64 number(const QByteArray& bytes, int position, int length)
{
    return bytes.mid(position - 1, length).toLongLong();
}

} // namespace

TEST(ZymDTA, WritesARecordsAndControlSumsByteExact)
{
    vt::test::TempDir dir;
    TZymDTA dta;
    setSender(dta);
    dta.SetFileName(QStringLiteral("lastschrift.dat"));
    // 18050 / 100 is 180.50, which the amount field must hold in cents as 00000018050.
    dta.AddZahlung(QStringLiteral("Müller, Hans"), QStringLiteral("10020030"),
                   Currency(18050) / 100, QStringLiteral("123"), QStringLiteral("Beitrag 03/24"),
                   QString(), QStringLiteral("05000"));
    // The raw value counts ten-thousandths, so 190 is 0.0190, or 1.9 cents. The bank code has
    // blanks around it to show that they don't make it invalid.
    dta.AddZahlung(QStringLiteral("Jérôme Łuk @ Café €"), QStringLiteral(" 20030040 "),
                   Currency::fromRaw(190), QStringLiteral("9999999999"), QStringLiteral("x"),
                   QStringLiteral("y"), QStringLiteral("05000"));
    dta.AddZahlung(QStringLiteral("Müller, Hans"), QStringLiteral("10020030"), Currency(45),
                   QStringLiteral("123"), QString(), QString(), QStringLiteral("05000"));
    const QByteArray file = saved(dta, dir);

    // 128 for the sender, 3 * 256 for the payments and 128 for the sums make 1024. The offsets
    // below rest on this: the payments start at 128, 384 and 640, the sums at 896.
    ASSERT_EQ(file.size(), 1024);
    for (char byte : file)
        ASSERT_TRUE(DtausSet.contains(byte)) << int(byte);
    EXPECT_EQ(QString::fromLatin1(file.left(128)),
              "0128ALK1203000000000000" + pad("KITA SONNENSCHEIN E.V.", 27) + "150324    " +
                  "1234567890" + QString(57, ' ') + "1");
    EXPECT_EQ(QString::fromLatin1(file.mid(128, 256)),
              "0216C12030000100200300000000123000000000000005000 00000000000" +
                  QStringLiteral("12030000123456789000000018050   ") + pad("MUELLER, HANS", 27) +
                  QString(8, ' ') + pad("KITA SONNENSCHEIN E.V.", 27) + pad("BEITRAG 03/24", 27) +
                  "1  0102" + QString(27 + 40, ' '));
    // Name cut characters become blanks; the cent fraction is cut off.
    EXPECT_EQ(file.mid(384 + 93, 27), pad("JER ME  UK   CAFE", 27).toLatin1());
    // 1.9 cents become 1; rounding would give 2.
    EXPECT_EQ(file.mid(384 + 79, 11), "00000000001");
    EXPECT_EQ(file.mid(640 + 128 + 57, 4), "0102"); // an extension part also for no purpose
    for (int c : {128, 384, 640})
        EXPECT_EQ(file.mid(c, 5), "0216C");

    const QByteArray e = file.mid(896);
    EXPECT_EQ(e.left(17), "0128E     0000003");
    EXPECT_EQ(e.mid(17, 13), "0000000000000"); // no DM sum in a Euro file
    // The sums are added up again from the payment records as written, so that the closing record
    // is checked against the file and not only against the writer's own counters.
    qint64 euro = 0, konto = 0, blz = 0;
    for (int c : {128, 384, 640}) {
        const QByteArray record = file.mid(c, 128);
        euro += number(record, 80, 11);
        konto += number(record, 22, 10);
        blz += number(record, 14, 8);
    }
    EXPECT_EQ(number(e, 65, 13), euro);
    EXPECT_EQ(number(e, 31, 17), konto);
    EXPECT_EQ(number(e, 48, 17), blz);
    // The sum is 10000000245, too large for 32 bits, hence qint64.
    EXPECT_EQ(konto, 123 + 9999999999 + 123); // one account twice counts twice
    EXPECT_EQ(dta.KontoSumme(), konto);
    EXPECT_EQ(dta.BLZSumme(), blz);
    EXPECT_EQ(dta.RecordCount(), 3);
}

// Art 0 puts a G where the direct debit has an L, and currency 0 moves the amounts: offset 50
// instead of 79 in the payment, 17 instead of 64 in the closing record, with zeros in the Euro
// fields. The amount of -12.34 is written without its sign as 1234.
TEST(ZymDTA, PayOutInDMHasItsAmountsInTheDMFields)
{
    vt::test::TempDir dir;
    TZymDTA dta;
    setSender(dta);
    dta.SetArt(0);
    dta.SetWaehrung(0);
    dta.SetDatum(TDateTime());
    dta.AddZahlung(QStringLiteral("Anna"), QStringLiteral("10020030"), -Currency(1234) / 100,
                   QStringLiteral("1"), QString(), QString(), QStringLiteral("51000"));
    const QByteArray file = saved(dta, dir);

    ASSERT_EQ(file.size(), 512);
    EXPECT_EQ(file.mid(5, 1), "G");
    EXPECT_EQ(file.mid(50, 6), "      "); // no date
    EXPECT_EQ(file.mid(127, 1), " ");
    EXPECT_EQ(file.mid(128 + 44, 5), "51000");
    EXPECT_EQ(file.mid(128 + 50, 11), "00000001234");
    EXPECT_EQ(file.mid(128 + 79, 11), "00000000000");
    EXPECT_EQ(file.mid(256 + 54, 1), " ");
    EXPECT_EQ(file.mid(384 + 17, 13), "0000000001234");
    EXPECT_EQ(file.mid(384 + 64, 13), "0000000000000");
}

TEST(ZymDTA, TransliteratesIntoTheDtausSet)
{
    // Width 0 means no cut. With a width, the cut comes after umlauts have grown to two letters:
    // 27 characters end at SOE, in the middle of Söhne. A character without a substitute becomes
    // one blank, so the length stays predictable.
    const std::tuple<QString, int, QString> cases[] = {
        {"Jérôme Łuk @ Café €", 0, "JER ME  UK   CAFE  "},
        {"  Müller-Lüdenscheidt & Söhne Straßenbau ", 27, "MUELLER-LUEDENSCHEIDT & SOE"},
        {"Fuß #1 Ärger Öl", 0, "FUSS  1 AERGER OEL"},
        {"a$%&*+,-./9z", 0, "A$%&*+,-./9Z"},
    };
    for (const auto& [text, width, expected] : cases)
        EXPECT_EQ(DTATransliterate(text, width), expected) << text.toStdString();
}

TEST(ZymDTA, RefusesBadPaymentsWithTheRecordNamed)
{
    // The defaults form a valid payment, so each row below names just the field it changes and the
    // message it expects.
    struct Case
    {
        QString name = QStringLiteral("Anna");
        QString blz = QStringLiteral("10020030");
        QString konto = QStringLiteral("123");
        QString key = QStringLiteral("05000");
        Currency betrag = 10;
        QString error; // empty: accepted
    };
    const QString prefix = QStringLiteral("Beim Empfänger 'Anna', ");
    // Several rows sit on a limit: bank code 89999999 passes and 90000000 doesn't, and
    // 999999999.99 is the last amount whose cents fit the 11 digits of the field. The name '€ @'
    // counts as empty because it transliterates to blanks only, yet the message quotes it as
    // given.
    const Case cases[] = {
        {.blz = "89999999"},
        {.blz = "0", .error = prefix + "ist die BLZ ungültig"},
        {.blz = "abc", .error = prefix + "ist die BLZ ungültig"},
        {.blz = "90000000", .error = prefix + "ist die BLZ ungültig"},
        {.blz = "-5", .error = prefix + "ist die BLZ ungültig"},
        {.konto = "9999999999"},
        {.konto = "12345678901", .error = prefix + "ist die Kontonummer ungültig"},
        {.konto = "", .error = prefix + "ist die Kontonummer ungültig"},
        {.key = "51000"},
        {.key = "04000"},
        {.key = "59000"},
        {.key = "06000", .error = prefix + "ist die Zahlungsart ungültig"},
        {.key = "50000", .error = prefix + "ist die Zahlungsart ungültig"},
        {.key = "60000", .error = prefix + "ist die Zahlungsart ungültig"},
        {.key = "0500000", .error = prefix + "ist die Zahlungsart ungültig"},
        {.key = "05A00", .error = prefix + "ist die Zahlungsart ungültig"},
        {.betrag = Currency(999999999) + Currency(99) / 100},
        {.betrag = Currency(1000000000), .error = prefix + "ist der Betrag zu hoch"},
        {.name = "€ @",
         .error = "Beim Empfänger '€ @', darf das Feld 'Empfaenger' nicht leer sein"},
        {.name = "", .error = "Beim 1. Datensatz, darf das Feld 'Empfaenger' nicht leer sein"},
    };
    // Each case gets a new writer, since failed payments count too and the nameless case expects
    // to be the 1st record.
    for (const Case& c : cases) {
        TZymDTA dta;
        QString error;
        try {
            dta.AddZahlung(c.name, c.blz, c.betrag, c.konto, QString(), QString(), c.key);
        } catch (const DTAFehler& e) {
            error = e.message();
        }
        EXPECT_EQ(error, c.error)
            << (c.name + '|' + c.blz + '|' + c.konto + '|' + c.key).toStdString();
    }
}

// The refused payments use up numbers: the second one is reported as record 2, and RecordCount
// ends at 3. The closing record counts just the one payment written. Name and bank code are both
// bad here, and the message shows that the bank code is checked first.
TEST(ZymDTA, FailedPaymentStillCountsButWritesNothing)
{
    vt::test::TempDir dir;
    TZymDTA dta;
    setSender(dta);
    EXPECT_THROW(dta.AddZahlung(QString(), QStringLiteral("0"), Currency(1), QStringLiteral("1"),
                                QString(), QString(), QStringLiteral("05000")),
                 DTAFehler);
    try {
        dta.AddZahlung(QString(), QStringLiteral("0"), Currency(1), QStringLiteral("1"), QString(),
                       QString(), QStringLiteral("05000"));
        FAIL();
    } catch (const DTAFehler& e) {
        EXPECT_EQ(e.message(), "Beim 2. Datensatz, ist die BLZ ungültig");
    }
    dta.AddZahlung(QStringLiteral("Anna"), QStringLiteral("10020030"), Currency(1),
                   QStringLiteral("1"), QString(), QString(), QStringLiteral("05000"));
    const QByteArray file = saved(dta, dir);
    EXPECT_EQ(file.size(), 512);
    EXPECT_EQ(file.mid(384, 17), "0128E     0000001");
    EXPECT_EQ(dta.RecordCount(), 3);
}

TEST(ZymDTA, ChecksTheSenderAndRefusesAnEmptyFile)
{
    vt::test::TempDir dir;
    // Gives the message of the exception, or an empty string if the action went through.
    const auto error = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const QuyException& e) {
            return e.message();
        }
        return QString();
    };
    TZymDTA dta;
    EXPECT_EQ(error([&] { dta.SetBLZ(QStringLiteral("x")); }),
              "Beim Absender ist die BLZ ungültig");
    EXPECT_EQ(error([&] { dta.SetKonto(QStringLiteral("0")); }),
              "Beim Absender ist die Kontonummer ungültig");
    EXPECT_EQ(error([&] { dta.SetAbsender(QStringLiteral(" @ ")); }),
              "Beim Absender darf das Feld 'Absender' nicht leer sein");

    // A reset forgets the sender's bank details, which the file needs.
    dta.AddZahlung(QStringLiteral("Anna"), QStringLiteral("10020030"), Currency(1),
                   QStringLiteral("1"), QString(), QString(), QStringLiteral("05000"));
    EXPECT_EQ(error([&] { dta.SaveToFile(dir.path()); }), "Beim Absender ist die BLZ ungültig");
    setSender(dta);
    dta.Reset();
    EXPECT_EQ(error([&] { dta.SaveToFile(dir.path()); }), "Beim Absender ist die BLZ ungültig");
    setSender(dta);
    // The reset dropped the payment as well, so with the sender complete again the save now fails
    // for want of payments. The save before it had both faults and named the sender, which is
    // checked first.
    EXPECT_EQ(error([&] { dta.SaveToFile(dir.path()); }), "Es sind keine Zahlungen vorhanden");
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("dtaus1.txt"))));

    dta.AddZahlung(QStringLiteral("Anna"), QStringLiteral("10020030"), Currency(1),
                   QStringLiteral("1"), QString(), QString(), QStringLiteral("05000"));
    // A save into a folder that doesn't exist fails but keeps the payments, so the same writer can
    // save to a valid folder right after.
    EXPECT_TRUE(error([&] {
                    dta.SaveToFile(dir.file(QStringLiteral("missing")));
                }).startsWith("Die Datei "));
    dta.SaveToFile(dir.path());
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("dtaus1.txt"))));
}
