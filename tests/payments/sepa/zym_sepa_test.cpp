/*
 * Drives TZymSEPA from outside: a test gives it a sender, adds debits or transfers, then looks at
 * the execution date, the thrown errors, the list that Validate fills or the XML that SaveToFile
 * writes. Bad input surfaces at two points, as an exception when a value is set or a payment
 * added, and as a message line when the whole is validated. Saved files go through xmllint first,
 * then are compared as raw bytes where spacing matters and as a DOM where only values matter.
 * Expected dates rest on a program clock that the fixture pins, so a test moves it before adding
 * payments.
 */
#include "base/dates/program_date.h"
#include "payments/sepa/zym_sepa.h"
#include "tests/payments/sepa_schema.h"
#include "tests/support/temp_dir.h"

#include <QDomDocument>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// kIban and kBic belong to the sender, kIban2 and kBic2 to the payees. The Austrian IBAN serves
// the rule that SetOhneBIC excuses a missing BIC for a German IBAN but not for this one.
const QString kIban = QStringLiteral("DE89370400440532013000");
const QString kBic = QStringLiteral("COBADEFFXXX");
const QString kIban2 = QStringLiteral("DE02120300000000202051");
const QString kBic2 = QStringLiteral("BYLADEM1001");
const QString kIbanAT = QStringLiteral("AT611904300234573201");
const QString kEur = QStringLiteral("EUR");
const TDateTime kMandat = TDateTime::encodeDate(2024, 3, 1);

TDateTime date(int y, int m, int d)
{
    return TDateTime::encodeDate(y, m, d);
}

// Turns the outcome of a call into one comparable string: the plain message for EZymSEPAError, the
// message with "other: " in front for a different QuyException, and an empty string when nothing
// was thrown. The prefix lets a test pin which class was raised, not just its wording. The
// specific handler has to stay first, or a more general one could take its errors.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const EZymSEPAError& e) {
        return e.message();
    } catch (const QuyException& e) {
        return QStringLiteral("other: ") + e.message();
    }
    return QString();
}

// The clock stands still on a given day (a Wednesday unless the test moves it).
class ZymSEPATest : public ::testing::Test
{
protected:
    void SetUp() override { setClock(date(2026, 12, 16)); }
    // The pinned time is held outside the fixture object, so without this release it would carry
    // over into whichever test runs next.
    void TearDown() override { QuyFixClock(std::nullopt); }

    // The time is a fraction of a day: 10.5 / 24 = 0.4375. Callers pass a whole day, and the debit
    // test finds the same 10:30 again in CreDtTm.
    static void setClock(TDateTime day) { QuyFixClock(day + 0.4375); } // 10:30

    // Fills in what Validate asks of a sender, so a test can then spoil a single value. Number 17
    // comes back in the file as the block id, "17" for the first block and "17-2" for the second.
    void sender(TZymSEPA& sepa, const QString& bic = kBic)
    {
        sepa.SetAbsender(QStringLiteral("Kita Sonnenschein e.V."));
        sepa.SetIBAN(kIban);
        sepa.SetBIC(bic);
        sepa.SetGlaeubigerID(QStringLiteral("DE98ZZZ09999999999"));
        sepa.NachrichtenNr = 17;
    }
    // Writes, validates against the schema and hands back the raw bytes. The file name is the same
    // on each call, so a second save in one test replaces the first; the returned bytes do not
    // depend on the file any more. A schema failure is recorded without ending the test, so the
    // value checks still run.
    QByteArray save(const TZymSEPA& sepa)
    {
        const QString name = dir.file(QStringLiteral("sepa.xml"));
        sepa.SaveToFile(name);
        EXPECT_TRUE(SEPASchemaValid(name));
        QFile file(name);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    static QDomDocument dom(const QByteArray& bytes)
    {
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(bytes));
        return doc;
    }
    // Collects in document order, so for a tag used both in the header and in the blocks, such as
    // CtrlSum, the header's value comes first. A tag that does not occur gives an empty list.
    static QStringList texts(const QDomDocument& doc, const char* tag)
    {
        QStringList result;
        const QDomNodeList nodes = doc.elementsByTagName(QLatin1String(tag));
        for (int i = 0; i < nodes.size(); ++i)
            result << nodes.at(i).toElement().text();
        return result;
    }

    TempDir dir;
};

// A debit needs two working days of notice, a transfer none, and a date that falls on a weekend
// moves to Monday. From Friday the 18th the debit skips Saturday and Sunday: Monday is the first
// working day, Tuesday the 22nd the second.
TEST_F(ZymSEPATest, TheFirstPaymentFixesTheKindAndTheEarliestWorkingDay)
{
    struct Case
    {
        TDateTime today;
        int amount;
        TDateTime expected;
        bool debit;
    };
    const Case cases[] = {
        {date(2026, 12, 18), 10, date(2026, 12, 22), true},   // Friday debit: Tuesday
        {date(2026, 12, 18), -10, date(2026, 12, 18), false}, // Friday transfer: Friday
        {date(2026, 12, 19), -10, date(2026, 12, 21), false}, // Saturday transfer: Monday
        {date(2026, 12, 16), 10, date(2026, 12, 18), true},   // Wednesday debit: Friday
    };
    for (const Case& c : cases) {
        setClock(c.today);
        TZymSEPA sepa;
        // The number before the currency is what separates the kinds here: 1 goes with the debits
        // and 0 with the transfers, matching the sign of the amount.
        sepa.AddZahlung(QStringLiteral("A"), kBic2, Currency(c.amount), kIban2,
                        QStringLiteral("Zweck"), QStringLiteral("M1"), kMandat, c.debit ? 1 : 0,
                        kEur);
        EXPECT_EQ(sepa.IstLastschrift(), c.debit);
        EXPECT_EQ(sepa.Ausfuehrungsdatum(), c.expected)
            << c.today.toQDate().toString().toStdString();
    }

    setClock(date(2026, 12, 16));
    TZymSEPA sepa;
    // Set while there is no payment yet, so the result can only come from the lower limit of
    // today.
    sepa.SetAusfuehrungsdatum(date(2026, 12, 15)); // before today: ignored
    EXPECT_EQ(sepa.Ausfuehrungsdatum(), date(2026, 12, 16));
    sepa.AddZahlung(QStringLiteral("A"), kBic2, Currency(0), kIban2, QStringLiteral("Z"), QString(),
                    TDateTime(), 0, kEur);
    EXPECT_EQ(sepa.Count(), 0) << "an amount of 0 adds nothing";
    // From Wednesday the 16th this debit moves the date to Friday the 18th, as in the last row of
    // the table. The zero payment before it was passed as a transfer and does not stand in the way
    // of a debit.
    sepa.AddFolgelastschrift(QStringLiteral("A"), kBic2, Currency(5), kIban2, QStringLiteral("Z"),
                             QStringLiteral("M1"), kMandat, kEur);
    // The 17th is one day short of the notice a debit needs, yet the setter keeps it: the two
    // working days are applied when the first payment is added, not on later changes.
    sepa.SetAusfuehrungsdatum(date(2026, 12, 17)); // after the first payment: not raised
    EXPECT_EQ(sepa.Ausfuehrungsdatum(), date(2026, 12, 17));
}

TEST_F(ZymSEPATest, AmountsAreCutToCents)
{
    // A raw value holds four decimals, so 500 is 0.05 and 123456 is 12.3456. The last one
    // separates cutting from rounding, which would give 12.35. The sign is dropped, the separator
    // is a point whatever the German messages suggest, and thousands are not grouped.
    const std::pair<Currency, const char*> cases[] = {
        {Currency::fromRaw(500), "0.05"},
        {Currency::fromRaw(12345000), "1234.50"},
        {Currency::fromRaw(-123400), "12.34"},
        {Currency::fromRaw(123456), "12.34"},
        {Currency(0), "0.00"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(TZymSEPA::FormatAmount(amount), QLatin1String(text));
}

// Each row spoils one argument of an otherwise good debit, so the message shows which check
// answered. The rows with an empty error are the counterparts that must pass.
TEST_F(ZymSEPATest, AddRefusesBadBankDetailsAndMandates)
{
    struct Case
    {
        QString bic;
        QString iban;
        QString mandat;
        TDateTime mandatDatum;
        bool ohneBIC;
        QString error;
    };
    // The lower-case IBAN fails in a different place from the wrong check digits: the text in its
    // message has the first four characters moved to the end and the check digits set to 00, the
    // form used to compute them, and there a small letter is an invalid character. That error is
    // not an EZymSEPAError, hence the prefix. Among the BICs, BYLADEM10 has 9 characters, and
    // BOFAUS3NXXX carries its country in the fifth and sixth. A blank mandate counts as missing,
    // one with a blank inside as wrong.
    const Case cases[] = {
        {kBic2, QStringLiteral("DE00370400440532013000"), "M1", kMandat, false,
         "DE00370400440532013000 ist kein gültiger IBAN."},
        {kBic2, QStringLiteral("de89370400440532013000"), "M1", kMandat, false,
         "other: Ungültiges Zeichen: 370400440532013000de00"},
        {"", kIban2, "M1", kMandat, false, "Der BIC darf nicht leer sein."},
        {"", kIbanAT, "M1", kMandat, true, "Der BIC darf nicht leer sein."},
        {"BYLADEM10", kIban2, "M1", kMandat, false,
         "Der BIC BYLADEM10 muss 8 oder 11 Stellen lang sein. (notfalls ergänzen Sie den BIC mit "
         "\"X\")"},
        {"BOFAUS3NXXX", kIban2, "M1", kMandat, false,
         "Der BIC BOFAUS3NXXX mit dem Ländercode US wird nicht unterstützt."},
        {kBic2, kIban2, " ", kMandat, false,
         "Es wurde für Anna kein Mandat-Identifikation angegeben."},
        {kBic2, kIban2, "M 1", kMandat, false,
         "Es wurde für Anna eine falsche Mandat-Identifikation angegeben M 1."},
        {kBic2, kIban2, "M1", TDateTime(), false,
         "Es wurde für Anna kein Datum für die Erteilung des Mandates übergeben."},
        {"", kIban2, "M1", kMandat, true, ""},          // German IBAN without BIC, flag set
        {"BYLADEM1", kIban2, "M1", kMandat, false, ""}, // 8 characters pass here
    };
    for (const Case& c : cases) {
        TZymSEPA sepa;
        // Has to come before the payment, because the BIC is checked while the payment is being
        // added.
        sepa.SetOhneBIC(c.ohneBIC);
        EXPECT_EQ(errorOf([&] {
                      sepa.AddErstlastschrift(QStringLiteral("Anna"), c.bic, Currency(10), c.iban,
                                              QStringLiteral("Zweck"), c.mandat, c.mandatDatum,
                                              kEur);
                  }),
                  c.error)
            << (c.bic + u' ' + c.iban).toStdString();
        // A refused payment must leave nothing behind, so the count stays 0 after an error. The
        // object is new in each round, which makes 1 the full count after a success.
        EXPECT_EQ(sepa.Count(), c.error.isEmpty() ? 1 : 0);
    }
    TZymSEPA sepa;
    // The sender's own IBAN is checked by its setter with the same wording, so a bad one is
    // refused before any payment exists.
    EXPECT_EQ(errorOf([&] { sepa.SetIBAN(QStringLiteral("DE00370400440532013000")); }),
              QStringLiteral("DE00370400440532013000 ist kein gültiger IBAN."));
}

TEST_F(ZymSEPATest, ValidateNamesEveryFault)
{
    TZymSEPA empty;
    QStringList lines;
    // Validate does not stop at the first fault but appends a line for each, the sender's first
    // and the payments' after them. The double blanks in the expected lines are where the empty
    // sender name was inserted.
    EXPECT_FALSE(empty.Validate(&lines));
    EXPECT_EQ(
        lines,
        QStringList({"Der Absender ist leer.", "Die Gläubiger ID des Absenders  ist leer.",
                     "Die Gläubiger BIC des Absenders  BIC fehlt",
                     "Die Gläubiger IBAN des Absenders  ist leer.", "Es gibt keine Zahlungen."}));

    // An 8-character sender BIC is accepted for payments but not for the sender.
    TZymSEPA sepa;
    sender(sepa, QStringLiteral("COBADEFF"));
    // An empty purpose gets past the Add method and is reported only here. The payment is named by
    // its index, which starts at 0.
    sepa.AddErstlastschrift(QStringLiteral("Anna"), QStringLiteral("BYLADEM1"), Currency(10),
                            kIban2, QString(), QStringLiteral("M1"), kMandat, kEur);
    // The list is shared by the three checks, so it is emptied to let each comparison see its own
    // messages alone.
    lines.clear();
    EXPECT_FALSE(sepa.Validate(&lines));
    EXPECT_EQ(lines, QStringList({"Die Gläubiger BIC des Absenders Kita Sonnenschein e.V. Der BIC "
                                  "COBADEFF muss 11 Stellen lang sein.",
                                  "Zahlung 0 hat kein Zahlungszweck."}));

    // Values written as given that the schema would refuse.
    TZymSEPA refused;
    // The small letter gets past the setter, and the one in the payee's BIC past the Add method:
    // both have 11 characters and DE in the country position. Only Validate looks at the letters
    // themselves, and likewise at the blank and the ampersand in the creditor id and at the
    // four-letter currency.
    sender(refused, QStringLiteral("COBaDEFFXXX"));
    refused.SetGlaeubigerID(QStringLiteral("DE98 ZZZ&09999999999"));
    refused.AddErstlastschrift(QStringLiteral("Anna"), QStringLiteral("BYLaDEM1001"), Currency(10),
                               kIban2, QStringLiteral("Zweck"), QStringLiteral("M1"), kMandat,
                               QStringLiteral("Euro"));
    lines.clear();
    EXPECT_FALSE(refused.Validate(&lines));
    EXPECT_EQ(lines,
              QStringList({"Die Gläubiger ID des Absenders Kita Sonnenschein e.V. ist ungültig: "
                           "DE98 ZZZ&09999999999",
                           "Die Gläubiger BIC des Absenders Kita Sonnenschein e.V. ist ungültig: "
                           "COBaDEFFXXX",
                           "Zahlung 0: Der BIC von Anna ist ungültig: BYLaDEM1001",
                           "Zahlung 0: Die Währung von Anna ist ungültig: Euro"}));

    // Without BIC, with the flag and a German IBAN, the sender passes.
    TZymSEPA ohne;
    sender(ohne, QString());
    ohne.SetOhneBIC(true);
    ohne.AddUeberweisung(QStringLiteral("Anna"), QString(), Currency(-10), kIban2,
                         QStringLiteral("Zweck"), kEur);
    // The list is optional; with a null pointer only the verdict is returned.
    EXPECT_TRUE(ohne.Validate(nullptr));
}

// The payments are added as recurring, first, recurring, so that the order of adding differs from
// the order in the file, where the block of first debits leads.
TEST_F(ZymSEPATest, ADebitFileHasItsFirstAndRecurringBlocksInTheDKSchema)
{
    TZymSEPA sepa;
    sender(sepa);
    sepa.AddFolgelastschrift(QStringLiteral("Berta"), kBic2, Currency::fromRaw(123456), kIban2,
                             QStringLiteral("Beitrag 12/26"), QStringLiteral("M2"), kMandat, kEur);
    sepa.AddErstlastschrift(QStringLiteral("Anna"), kBic2, Currency(30), kIban2,
                            QStringLiteral("Beitrag 12/26"), QStringLiteral("M1"), kMandat, kEur);
    sepa.AddFolgelastschrift(QStringLiteral("Carl"), kBic2, Currency::fromRaw(500), kIban2,
                             QStringLiteral("Beitrag 12/26"), QStringLiteral("M3"), kMandat, kEur);
    ASSERT_TRUE(sepa.Validate(nullptr));
    const QByteArray bytes = save(sepa);

    // These checks need the raw bytes, since a parser would hide them: no byte order mark, and a
    // carriage return before every line feed, which is why both counts must agree.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    EXPECT_TRUE(
        bytes.contains("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.002.02\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xsi:schemaLocation=\"urn:iso:std:iso:20022:tech:xsd:pain.008.002.02 "
                       "pain.008.002.02.xsd\">\r\n"));
    EXPECT_TRUE(bytes.contains("<CreDtTm>2026-12-16T10:30:00.000Z</CreDtTm>"));
    // The blanks between the tags are part of the expected output.
    EXPECT_TRUE(bytes.contains("<DbtrAgt> <FinInstnId> <BIC>BYLADEM1001</BIC></FinInstnId>"));
    const QDomDocument doc = dom(bytes);
    EXPECT_EQ(texts(doc, "PmtInfId"), QStringList({"17", "17-2"}));
    EXPECT_EQ(texts(doc, "SeqTp"), QStringList({"FRST", "RCUR"}));
    // The ids follow the order of adding, not the position in the file. Anna was added second but
    // stands in the first block, which gives 2, 1, 3.
    EXPECT_EQ(texts(doc, "EndToEndId"), QStringList({"2", "1", "3"}));
    // Header first, then the blocks. 12.3456 is written as 12.34, so the recurring block has 12.34
    // + 0.05 = 12.39 and the whole file 30.00 + 12.39 = 42.39.
    EXPECT_EQ(texts(doc, "CtrlSum"), QStringList({"42.39", "30.00", "12.39"}));
    EXPECT_EQ(texts(doc, "NbOfTxs"), QStringList({"3", "1", "2"}));
    EXPECT_EQ(texts(doc, "ReqdColltnDt"), QStringList({"2026-12-18", "2026-12-18"}));

    // One kind alone makes one block with the plain id.
    TZymSEPA rcur;
    sender(rcur);
    rcur.AddFolgelastschrift(QStringLiteral("Berta"), kBic2, Currency(5), kIban2,
                             QStringLiteral("Z"), QStringLiteral("M2"), kMandat, kEur);
    const QDomDocument one = dom(save(rcur));
    EXPECT_EQ(texts(one, "PmtInfId"), QStringList({"17"}));
    EXPECT_EQ(texts(one, "SeqTp"), QStringList({"RCUR"}));
}

TEST_F(ZymSEPATest, TheSchemaFollowsTheFlagAlone)
{
    struct Case
    {
        int amount;
        bool ohneBIC;
        const char* schema;
    };
    // The direction chooses between pain.008 for debits and pain.001 for transfers; the flag
    // chooses the variant within each.
    const Case cases[] = {{10, false, "pain.008.002.02"},
                          {-10, false, "pain.001.002.03"},
                          {10, true, "pain.008.001.02"},
                          {-10, true, "pain.001.001.03"}};
    for (const Case& c : cases) {
        TZymSEPA sepa;
        sender(sepa);
        sepa.SetOhneBIC(c.ohneBIC);
        // A payee with a BIC: only the flag decides the schema.
        sepa.AddZahlung(QStringLiteral("Anna"), kBic2, Currency(c.amount), kIban2,
                        QStringLiteral("Zweck"), QStringLiteral("M1"), kMandat,
                        c.amount > 0 ? 1 : 0, kEur);
        EXPECT_EQ(sepa.SchemaName(), QLatin1String(c.schema));
        // The closing quote ties the match to the xmlns attribute. In schemaLocation the same name
        // is followed by a blank, so it would not match there.
        EXPECT_TRUE(save(sepa).contains(QByteArray("tech:xsd:") + c.schema + "\""));
    }
}

TEST_F(ZymSEPATest, TransfersWithoutBICRefundTheAbsoluteAmounts)
{
    TZymSEPA sepa;
    sender(sepa, QString());
    // Set before the payments, because without the flag an empty BIC is refused even for a German
    // IBAN.
    sepa.SetOhneBIC(true);
    sepa.AddUeberweisung(QStringLiteral("Groß"), QString(), Currency::fromRaw(-123400), kIban2,
                         QStringLiteral("Erstattung <12/26> & mehr"), kEur);
    sepa.AddUeberweisung(QStringLiteral("Anna"), kBic2, Currency(-1), kIban2,
                         QStringLiteral("Erstattung"), kEur);
    ASSERT_TRUE(sepa.Validate(nullptr));
    const QByteArray bytes = save(sepa);
    // A sender without a BIC still needs an agent element, so a placeholder is written. For a
    // payee without one the element is left out, as the next check shows.
    EXPECT_TRUE(bytes.contains("<DbtrAgt><FinInstnId><Othr><Id>NOTPROVIDED</Id></Othr>"
                               "</FinInstnId></DbtrAgt>\r\n"));
    EXPECT_TRUE(bytes.contains("<Amt><InstdAmt Ccy=\"EUR\">12.34</InstdAmt></Amt>\r\n\r\n<Cdtr>"))
        << "an empty line in place of the payee's agent";
    const QDomDocument doc = dom(bytes);
    // The sender is named in the header and again in the block, before the two payees.
    EXPECT_EQ(texts(doc, "Nm"),
              QStringList({"Kita Sonnenschein e.V.", "Kita Sonnenschein e.V.", "Gross", "Anna"}));
    // Each of the three markup characters becomes one blank and the blanks around them stay: two
    // before 12/26, four after it.
    EXPECT_EQ(texts(doc, "Ustrd").first(), QStringLiteral("Erstattung  12/26    mehr"));
    // Transfers are entered as negative amounts and summed without their sign: 12.34 + 1.00 =
    // 13.34, the same for the header and the single block.
    EXPECT_EQ(texts(doc, "CtrlSum"), QStringList({"13.34", "13.34"}));
    EXPECT_EQ(texts(doc, "ReqdExctnDt"), QStringList({"2026-12-16"}));
}

// The limits are 70 characters for a name and 140 for a purpose, and they apply to the text after
// umlauts are spelled out. Cutting first would let the text grow past the limit again.
TEST_F(ZymSEPATest, LongNamesAndPurposesAreReducedThenCut)
{
    const QString name = QStringLiteral("Müller & Söhne ") + QString(65, u'x'); // 80 characters
    const QString purpose = QString(130, u'a') + QStringLiteral("äöüÄÖÜ");      // 136, 142 reduced
    TZymSEPA sepa;
    sender(sepa);
    sepa.SetAbsender(QString(75, u'ß'));
    sepa.AddErstlastschrift(name, kBic2, Currency(30), kIban2, purpose, QStringLiteral("M1"),
                            kMandat, kEur);
    const QByteArray bytes = save(sepa);
    // The cast matters: where char is signed, a byte above 0x7F is negative and would pass the
    // comparison.
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) <= 0x7F; }));
    const QDomDocument doc = dom(bytes);
    // The 75 sharp s become 150 letters and are cut to 70. The payee's name starts with 17 reduced
    // characters, which leaves room for 53 of its 65 x.
    EXPECT_EQ(texts(doc, "Nm"),
              QStringList({QString(70, u's'), QString(70, u's'),
                           QStringLiteral("Mueller   Soehne ") + QString(53, u'x')}));
    // After 130 letters ten places are left, enough for five of the six spelled-out umlauts.
    EXPECT_EQ(texts(doc, "Ustrd"),
              QStringList({QString(130, u'a') + QStringLiteral("aeoeueAEOE")}));
}

TEST_F(ZymSEPATest, SavedValuesAreEscaped)
{
    TZymSEPA sepa;
    sender(sepa);
    // SaveToFile writes the id without calling for a valid one, so this goes around save() and its
    // schema check and asks only for well-formed XML.
    sepa.SetGlaeubigerID(QStringLiteral("DE98&ZZZ<0999"));
    sepa.AddErstlastschrift(QStringLiteral("Anna"), kBic2, Currency(10), kIban2,
                            QStringLiteral("Zweck"), QStringLiteral("M1"), kMandat, kEur);
    const QString name = dir.file(QStringLiteral("escaped.xml"));
    sepa.SaveToFile(name);
    ASSERT_TRUE(XmlWellFormed(name));
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    const QDomDocument doc = dom(file.readAll());
    // text() joins everything below the element, so the id is followed directly by the SEPA from
    // deeper inside it.
    EXPECT_EQ(doc.elementsByTagName(QStringLiteral("CdtrSchmeId")).at(0).toElement().text(),
              QStringLiteral("DE98&ZZZ<0999SEPA"));
}

} // namespace
} // namespace vt::test
