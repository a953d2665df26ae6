/*
 * Tests the reading of camt bank reports into entry records. Each case builds its XML with the
 * camtEntry and camtReport helpers, writes it into the temporary directory and passes the path to
 * QuyReadCamtFile. The first test follows the values of three entries into their fields, the
 * second the refusal of a whole file over one bad entry, and the last the date parser by itself.
 */
#include "base/banking/camt_reader.h"
#include "tests/support/camt_report.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace vt::test;

class CamtReaderTest : public ::testing::Test
{
protected:
    // Returns the path to read from; the file is closed when the local QFile goes out of scope.
    QString write(const QString& name, const QByteArray& content)
    {
        QFile file(dir.file(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    TempDir dir;
};

TEST_F(CamtReaderTest, EntriesComeInFileOrderWithEveryValueTheImportTakes)
{
    // Runs of blanks test two rules: the name keeps them, while the purpose text reduces them to
    // one and joins its two Ustrd parts with a blank.
    const QByteArray debit = camtEntry(
        "<Amt Ccy=\"EUR\">12.50</Amt>", "DBIT", "2026-03-05", "B-2",
        "<RltdPties><Cdtr><Nm>Stadtwerke   "
        "M\xc3\xbcnchen</Nm><Id><PrvtId><Othr><Id>DE98ZZZ09999999999"
        "</Id></Othr></PrvtId></Id></Cdtr><CdtrAcct><Id><IBAN>DE02120300000000202051</IBAN></Id>"
        "</CdtrAcct></RltdPties><RltdAgts><CdtrAgt><FinInstnId><BIC>BYLADEM1001</BIC></FinInstnId>"
        "</CdtrAgt></RltdAgts><RmtInf><Ustrd>Strom   M\xc3\xa4rz</Ustrd><Ustrd>Kunde 7</Ustrd>"
        "</RmtInf>",
        "SEPA-LASTSCHRIFT", "");
    // The ampersand is escaped twice, so XML parsing leaves &amp; and the reader has to resolve it
    // once more to reach "Schön & Co". The ultimate creditor is a decoy: on a credit the other
    // party is the debtor.
    const QByteArray credit = camtEntry(
        "<Amt Ccy=\"USD\">100.00</Amt>", "CRDT", "2026-03-04", "A-1",
        "<RltdPties><Dbtr><Nm>Familie Sch\xc3\xb6n &amp;amp; Co</Nm></Dbtr><DbtrAcct><Id><IBAN>"
        "DE89370400440532013000</IBAN></Id></DbtrAcct><UltmtCdtr><Nm>egal</Nm></UltmtCdtr>"
        "</RltdPties>");
    const QByteArray ultimate =
        camtEntry("<Amt>1.5</Amt>", "DBIT", "2026-3-6", "C-3",
                  "<RltdPties><Cdtr><Nm>Bank</Nm></Cdtr><UltmtCdtr><Nm>Endempf\xc3\xa4nger</Nm>"
                  "</UltmtCdtr></RltdPties>");
    // The account is inserted into the report head, from where its IBAN must reach the entries as
    // their own IBAN.
    const QByteArray report =
        camtReport(debit + credit + ultimate)
            .replace("<Rpt><Id>R1</Id>", "<Rpt><Id>R1</Id><Acct><Id><IBAN>DE44500105175407324931"
                                         "</IBAN></Id></Acct>");
    const auto list = QuyReadCamtFile(write("a.xml", report));
    // Stops the test before the indexing below if an entry is missing.
    ASSERT_EQ(list.size(), 3u);

    const TQuySepaCamtQivEARecord& d = list[0];
    // Amounts in the file carry no sign; DBIT makes 12.50 negative, and the raw value 125000 is in
    // ten-thousandths.
    EXPECT_EQ(d.Betrag, -Currency::fromRaw(125000));
    EXPECT_FALSE(d.Gutschrift);
    EXPECT_EQ(d.Datum, *TDateTime::tryEncodeDate(2026, 3, 5));
    EXPECT_EQ(d.GegenInhaber, QStringLiteral("Stadtwerke   München"));
    EXPECT_EQ(d.GegenIBAN, "DE02120300000000202051");
    EXPECT_EQ(d.GegenBIC, "BYLADEM1001");
    EXPECT_EQ(d.GegenGlaeubigerID, "DE98ZZZ09999999999");
    EXPECT_EQ(d.Bez, QStringLiteral("Strom März Kunde 7"));
    EXPECT_EQ(d.AddtlNtryInf, "SEPA-LASTSCHRIFT");
    // Without a transaction id the bank's reference is the entry's.
    EXPECT_EQ(d.Referenz, "B-2");
    EXPECT_EQ(d.EigeneIBAN, "DE44500105175407324931");
    EXPECT_EQ(d.Waehrung, "");
    EXPECT_EQ(d.Datei, "a.xml");

    // The credit is dated a day before the debit but stays second, so entries are not sorted by
    // date.
    const TQuySepaCamtQivEARecord& c = list[1];
    EXPECT_EQ(c.Betrag, Currency(100));
    EXPECT_TRUE(c.Gutschrift);
    EXPECT_EQ(c.GegenInhaber, QStringLiteral("Familie Schön & Co"));
    EXPECT_EQ(c.GegenIBAN, "DE89370400440532013000");
    // The credit omits the trailing arguments that the debit passes, and its reference becomes
    // NOTPROVIDED rather than the A-1 given above.
    EXPECT_EQ(c.Referenz, "NOTPROVIDED");
    // A foreign currency is only noted; the amount stays 100 without conversion.
    EXPECT_EQ(c.Waehrung, "USD");

    // A debit with an ultimate creditor is named after it; a short date gives day 0.
    EXPECT_EQ(list[2].GegenInhaber, QStringLiteral("Endempfänger"));
    EXPECT_EQ(list[2].Datum, TDateTime());
    EXPECT_EQ(list[2].Betrag, -Currency::fromRaw(15000));
}

// One unreadable entry refuses the whole file, with the text the user sees and the cause.
TEST_F(CamtReaderTest, ABrokenFileRaisesItsMessageAndKeepsTheCause)
{
    // This readable entry comes before the bad one in two of the cases, so a reader that kept what
    // it had so far would fail here.
    const QByteArray good = camtEntry("<Amt>7.25</Amt>", "CRDT", "2026-01-02", "X", "");
    const struct
    {
        const char* name;
        QByteArray content;
        const char* cause;
    } cases[] = {
        {"betrag.xml",
         camtReport(good + camtEntry("<Amt>1,5</Amt>", "CRDT", "2026-01-02", "Y", "")),
         "Ungültiger Betrag: 1,5"},
        {"datum.xml", camtReport(good + camtEntry("<Amt>1</Amt>", "CRDT", "2026-13-02", "Z", "")),
         "Ungültiges Datum: 2026-13-02"},
        {"kaputt.xml", "<Document><Rpt><Ntry>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            QuyReadCamtFile(write(QLatin1String(c.name), c.content));
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const QuyCamtError& error) {
            // The message for the user names the file without its directory; the technical detail
            // is kept apart in cause().
            EXPECT_EQ(error.message(), QStringLiteral("Die Datei ") + QLatin1String(c.name) +
                                           " ist fehlerhaft und kann nicht ausgewertet werden.");
            EXPECT_FALSE(error.cause().isEmpty());
            EXPECT_TRUE(error.cause().contains(QString::fromUtf8(c.cause)))
                << qPrintable(error.cause());
        }
    }
}

TEST(CamtDate, ReadsOnlyFullDates)
{
    // Two kinds of bad input differ: a text too short for a full date quietly gives day 0, while a
    // full-length one that is no calendar date, such as 30 February, throws.
    EXPECT_EQ(QuyCamtParseDate("2026-02-28"), *TDateTime::tryEncodeDate(2026, 2, 28));
    EXPECT_EQ(QuyCamtParseDate(""), TDateTime());
    EXPECT_EQ(QuyCamtParseDate("2026-2-28"), TDateTime());
    EXPECT_THROW(QuyCamtParseDate("2026-02-30"), std::exception);
    EXPECT_THROW(QuyCamtParseDate("20xx-02-01"), std::exception);
}

} // namespace
