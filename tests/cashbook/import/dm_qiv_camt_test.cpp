/*
 * Runs the CAMT import of the cash book against a test database and checks what it leaves there. A
 * test builds XML entries or picks a sample report, packs it into a ZIP archive in a temporary
 * folder and passes that path to ImportCAMT. It then reads the rows of VQ_QIVEA back and compares
 * the recorded message text. The second fixture builds on the first and also sets the account's
 * IBAN, which decides whether a report belongs to the account. Messages pile up over the calls
 * within a test, so the expected counts are running totals.
 */
#include "base/folder_utils.h"
#include "base/instances.h"
#include "cashbook/import/dm_qiv.h"
#include "cashbook/import/dm_sepa_camt.h"
#include "tests/cashbook/import/camt_files.h"
#include "tests/services/services_database_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Bank account 1 of user 1, who is logged in; category Bargeld (5) learnt from an earlier
// cash-machine withdrawal of another name.
class CamtImportTest : public ServicesDatabaseTest
{
protected:
    CamtImportTest()
    {
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        // The next generated value is 11, clear of the row written by hand with ID 1.
        db.execute("SET GENERATOR VQ_ADR TO 10");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Bank', 'B', 1)");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 1, 'Bargeld', "
                   "'Bargeld')");
        // The import learns from this row: a later entry with the same SEPAINFO takes category 5,
        // although its counterparty has another name. It stays in the table during the tests,
        // which is why the counts leave out ID 100.
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, KAT_ID, SEPAINFO, GEGENINHABER) "
                   "VALUES (100, 1, 'alt', 5, 'GELDAUTOMAT', 'Automat Markt')");
        datenbank.SetBearbeiterID(1);
    }
    // The body of this destructor runs before the members and the base fixture are destroyed, so
    // the modules go while the database fixture and the temporary folder still exist.
    ~CamtImportTest() override { QuyFinalizeInstances(); }

    // Packs the entries as a.xml into umsaetze.zip and imports them into account 1 from 01.01.2025
    // on. A second call in the same test overwrites a.xml and builds the archive anew under the
    // same path.
    bool import(const QByteArray& entries)
    {
        const QString zip = camtArchive(dir.file(QStringLiteral("content")),
                                        {{QStringLiteral("a.xml"), camtReport(entries)}});
        return dmQIV()->ImportCAMT(1, QStringLiteral("Auszug"), false,
                                   TDateTime::encodeDate(2025, 1, 1), zip);
    }
    // Joins five columns into one text, such as "5/-50.00/Bargeld/Automat Bahnhof/Auszug". In SQL
    // a NULL operand makes the whole concatenation NULL, so the two columns that may be empty get
    // a substitute: 0 for the category, "-" for the counterparty.
    QString entry(const QString& condition)
    {
        return db.value(
            QStringLiteral("SELECT COALESCE(KAT_ID, 0) || '/' || BETRAG || '/' || KURZ || '/' || "
                           "COALESCE(GEGENINHABER, '-') || '/' || BELEG FROM VQ_QIVEA "
                           "WHERE ") +
            condition);
    }
    int entries() { return db.count(QStringLiteral("SELECT ID FROM VQ_QIVEA WHERE ID <> 100")); }

    TempDir dir;
};

const QByteArray creditor = "<RltdPties><Cdtr><Nm>Stadtwerke</Nm></Cdtr><CdtrAcct><Id><IBAN>"
                            "DE02120300000000202051</IBAN></Id></CdtrAcct></RltdPties>";

// Six entries go in: three are booked, and three are skipped for three different reasons. The
// second import of the same entries must find the three booked ones again and add no row.
TEST_F(CamtImportTest, EntriesComeInSignedWithLearntCategoriesAndOnlyOnce)
{
    // The last argument becomes GEGENKENNUNG. The third entry leaves it empty, so its reference R3
    // is stored instead. That entry has no counterparty either, but its text ENTGELTABSCHLUSS
    // gives it a name; the sixth, with GUTSCHRIFT and no counterparty, is skipped.
    const QByteArray report =
        camtEntry("<Amt Ccy=\"EUR\">12.50</Amt>", "DBIT", "2025-02-03", "R1", creditor,
                  "LASTSCHRIFT", "TX-1") +
        camtEntry("<Amt Ccy=\"EUR\">50.00</Amt>", "DBIT", "2025-02-04", "R2",
                  "<RltdPties><Cdtr><Nm>Automat Bahnhof</Nm></Cdtr></RltdPties>", "GELDAUTOMAT",
                  "TX-2") +
        camtEntry("<Amt Ccy=\"EUR\">3.10</Amt>", "DBIT", "2025-02-05", "R3", "", "ENTGELTABSCHLUSS",
                  "") +
        // Skipped: before the from-date, an amount of 0, only a reference with other information.
        camtEntry("<Amt>9.00</Amt>", "CRDT", "2024-12-31", "R4", creditor, "GUTSCHRIFT", "TX-4") +
        camtEntry("<Amt>0.00</Amt>", "CRDT", "2025-02-06", "R5", creditor, "GUTSCHRIFT", "TX-5") +
        camtEntry("<Amt>7.00</Amt>", "CRDT", "2025-02-07", "R6", "", "GUTSCHRIFT", "TX-6");
    ASSERT_TRUE(import(report));
    EXPECT_EQ(entries(), 3);
    ASSERT_EQ(recordedMessages().count(), 1);
    // The lines of the message are separated by a bare carriage return. The skipped total is split
    // by reason, here 1 + 1 + 1 = 3.
    EXPECT_EQ(recordedMessages().last().text(),
              "Import aus umsaetze.zip:\r3 Umsätze übernommen\r3 Umsätze übersprungen:\r"
              "   1 vor dem 01.01.2025\r   1 ohne Betrag\r   1 ohne Zahlungsgegner");
    // A DBIT amount is positive in the XML and negative in the cash book: 12.50 becomes -12.50.
    // The leading 0 stands for no category, as no earlier entry matches this one.
    EXPECT_EQ(entry("GEGENKENNUNG = 'TX-1'"), "0/-12.50/Stadtwerke/Stadtwerke/Auszug");
    EXPECT_EQ(db.value("SELECT GEGENIBAN FROM VQ_QIVEA WHERE GEGENKENNUNG = 'TX-1'"),
              "DE02120300000000202051");
    // With a learnt category, KURZ takes the category's name, Bargeld, while GEGENINHABER keeps
    // the counterparty from the report.
    EXPECT_EQ(entry("GEGENKENNUNG = 'TX-2'"), "5/-50.00/Bargeld/Automat Bahnhof/Auszug");
    EXPECT_EQ(entry("GEGENKENNUNG = 'R3'"), "0/-3.10/Entgeltabschluss/ENTGELTABSCHLUSS/Auszug");

    // The same archive again adds nothing.
    ASSERT_TRUE(import(report));
    EXPECT_EQ(entries(), 3);
    // Just the start is compared, because the lines about the skipped entries follow here too.
    EXPECT_TRUE(recordedMessages().last().text().startsWith(
        "Import aus umsaetze.zip:\r0 Umsätze übernommen\r3 Umsätze waren schon gebucht"));
}

TEST_F(CamtImportTest, NoAccountOrNoArchiveImportsNothing)
{
    // Account 0 fails without a message, even though the archive is missing as well. With a real
    // account the missing archive is reported, which brings the count to 1.
    EXPECT_FALSE(dmQIV()->ImportCAMT(0, "Auszug", false, TDateTime(), dir.file("fehlt.zip")));
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_FALSE(dmQIV()->ImportCAMT(1, "Auszug", false, TDateTime(), dir.file("fehlt.zip")));
    EXPECT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(entries(), 0);
}

// The bank's sample reports into bank account 1.
class CamtSampleTest : public CamtImportTest
{
protected:
    // Sets the IBAN of account 1, or clears it when iban is null, and then imports one sample
    // report. The value is put into the SQL text between quotes, so it must not contain a quote
    // itself.
    bool importSample(const char* sample, const char* iban, TDateTime von)
    {
        db.execute(QStringLiteral("UPDATE VQ_QIV SET IBAN = %1 WHERE ID = 1")
                       .arg(iban ? QStringLiteral("'%1'").arg(QLatin1String(iban))
                                 : QStringLiteral("NULL")));
        // The sample is packed from a folder named after it, so a second sample in the same test
        // does not bring the first one along.
        const QString zip = sampleArchive(dir.path(), sample, "umsaetze_1_1.zip");
        return dmQIV()->ImportCAMT(1, QStringLiteral("Auszug"), false, von, zip);
    }
    // The column may be a whole SQL expression, such as several columns joined with '|'. The
    // condition has to pick a single row.
    QString field(const char* column, const QString& condition)
    {
        return db.value(
            QStringLiteral("SELECT %1 FROM VQ_QIVEA WHERE ").arg(QLatin1String(column)) +
            condition);
    }
};

TEST_F(CamtSampleTest, CreditsOfTheAccountsReportAreBooked)
{
    // The IBAN is stored with blanks between its groups and still matches the report, which has it
    // without blanks.
    ASSERT_TRUE(importSample("sparkasse-format_v02_two-credits_hbci4java.xml",
                             "DE12 3456 7890 1234 5678 90", TDateTime::encodeDate(2018, 7, 1)));
    EXPECT_EQ(entries(), 2);
    const QString max = "GEGENIBAN = 'DE12345678901234567891'";
    EXPECT_EQ(field("BETRAG || '|' || KURZ || '|' || BEZ || '|' || SEPAINFO || '|' || "
                    "GEGENKENNUNG",
                    max),
              "10.00|Max Mustermann|Verwendungszweck 1|DAUERAUFTRAG|2018-07-20-07.51.25.370057");
    EXPECT_EQ(field("BETRAG || '|' || KURZ", "GEGENIBAN = 'DE12345678901234567892'"),
              "0.50|Bert Bezahler");
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "Import aus umsaetze_1_1.zip:\r2 Umsätze übernommen");
}

TEST_F(CamtSampleTest, AReportOfAnotherAccountIsNamedAndNotBooked)
{
    // An IBAN that does not match is no failure: the call returns true, books nothing and explains
    // this in the message.
    ASSERT_TRUE(importSample("sparkasse-format_v02_two-credits_hbci4java.xml",
                             "DE02120300000000202051", TDateTime::encodeDate(2018, 7, 1)));
    EXPECT_EQ(entries(), 0);
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "Import aus umsaetze_1_1.zip:\r0 Umsätze übernommen\r\r"
              "Der Kontoauszug in sparkasse-format_v02_two-credits_hbci4java.xml gehört zum "
              "Konto DE12345678901234567890, nicht zu DE02120300000000202051. Seine Umsätze "
              "wurden nicht importiert.");
}

TEST_F(CamtSampleTest, Version08ReadsPartiesAndBicsOfItsOwnNesting)
{
    ASSERT_TRUE(importSample("sparkasse-format_v08_sepa-direct-debit_hbci4java.xml",
                             "DE12345678901234567890", TDateTime::encodeDate(2023, 11, 1)));
    EXPECT_EQ(entries(), 1);
    // ID <> 100 is enough to find the row, as exactly one entry was booked so far.
    EXPECT_EQ(field("GEGENIBAN || '|' || SEPAINFO || '|' || GEGENKENNUNG", "ID <> 100"),
              "DE12345678901234567892|FOLGELASTSCHRIFT|2023-11-10-00.06.42.329883");
    EXPECT_FALSE(field("GEGENINHABER", "ID <> 100").isEmpty());

    // An ISO-8859-1 report keeps its umlauts as written.
    ASSERT_TRUE(importSample("triodos-de_v08_credit-and-debit_python-fints.xml", nullptr,
                             TDateTime::encodeDate(2025, 10, 1)));
    // This account has no IBAN, and the report is booked all the same.
    EXPECT_EQ(field("KURZ || '|' || SEPAINFO", "BETRAG = 35"),
              QStringLiteral("Sender|Überweisungsgutschr."));
    EXPECT_EQ(field("KURZ", "BETRAG = -29.63"), "Ultimate Supplier");
    QStringList agents;
    // The module's table still holds the entries of the last import. The row of the first sample
    // is no longer in it, so two agents are expected and not three.
    TZymMemTable& mx = dmSepaCamt()->mx;
    for (mx.first(); !mx.eof(); mx.next())
        agents << mx.fieldByName("GegenBIC").asString() + u'/' +
                      mx.fieldByName("GegenGlaeubigerID").asString();
    // Sorting makes the comparison independent of the order in which the entries were read.
    agents.sort();
    EXPECT_EQ(agents, QStringList({"DEUTDEFFXXX/NL1234567890", "GENODEM1GLS/"}));
}

TEST_F(CamtSampleTest, EveryReportIsReadButForeignCurrenciesAndUnbookedEntriesAreNot)
{
    db.execute("UPDATE VQ_QIV SET IBAN = 'DE12345678901234567890' WHERE ID = 1");
    const QByteArray creditor = "<RltdPties><Cdtr><Nm>Laden</Nm></Cdtr></RltdPties>";
    const auto report = [](const QByteArray& entries) {
        return "<Rpt><Acct><Id><IBAN>DE12345678901234567890</IBAN></Id></Acct>" + entries +
               "</Rpt>";
    };
    // One document with two reports, both for this account. The status occurs as plain text (BOOK)
    // and nested in Cd (PDNG). T4 names neither currency nor status and is booked like T1.
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document><BkToCstmrAcctRpt>" +
        report(camtEntry("<Amt Ccy=\"EUR\">1.00</Amt><Sts>BOOK</Sts>", "DBIT", "2025-02-03", "R1",
                         creditor, "KARTE", "T1") +
               camtEntry("<Amt Ccy=\"USD\">2.00</Amt>", "DBIT", "2025-02-03", "R2", creditor,
                         "KARTE", "T2")) +
        report(camtEntry("<Amt>3.00</Amt><Sts><Cd>PDNG</Cd></Sts>", "DBIT", "2025-02-04", "R3",
                         creditor, "KARTE", "T3") +
               camtEntry("<Amt>4.00</Amt>", "DBIT", "2025-02-05", "R4", creditor, "KARTE", "T4")) +
        "</BkToCstmrAcctRpt></Document>";
    const QString zip = camtArchive(dir.file(QStringLiteral("content")), {{"a.xml", document}});
    ASSERT_TRUE(dmQIV()->ImportCAMT(1, "Auszug", false, TDateTime::encodeDate(2025, 1, 1), zip));
    // The inner query sorts the references so that LIST joins them in a fixed order.
    EXPECT_EQ(db.value("SELECT LIST(GEGENKENNUNG, ',') FROM (SELECT GEGENKENNUNG FROM VQ_QIVEA "
                       "WHERE ID <> 100 ORDER BY GEGENKENNUNG)"),
              "T1,T4");
    ASSERT_EQ(recordedMessages().count(), 1);
    // Entries in a foreign currency or not yet booked are named one by one with date, signed
    // amount and file. They do not appear as a skipped count.
    EXPECT_EQ(recordedMessages().last().text(),
              "Import aus umsaetze.zip:\r2 Umsätze übernommen\r\r"
              "Der Umsatz vom 03.02.2025 über -2,00 in a.xml lautet auf USD und wurde nicht "
              "importiert.\rDer Umsatz vom 04.02.2025 über -3,00 in a.xml ist nicht gebucht "
              "(Status PDNG) und wurde nicht importiert.");
}

TEST_F(CamtSampleTest, AnArchiveWritingOutsideItsFolderIsRefusedWhole)
{
    const QByteArray valid = camtReport(
        camtEntry("<Amt>5.00</Amt>", "CRDT", "2025-02-03", "R1",
                  "<RltdPties><Dbtr><Nm>Gut</Nm></Dbtr></RltdPties>", "GUTSCHRIFT", "T1"));
    // The valid entry comes first, so the refusal has to cover a file that could have been booked
    // on its own.
    const QString zip =
        rawArchive(dir.file("umsaetze_1_2.zip"), {{"gut.xml", valid}, {"../x.xml", valid}});
    // The folders present before the import are noted, so that the last check can show that no
    // unpacking folder is left behind.
    const QStringList before =
        QDir(QuyProgramTempDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_FALSE(dmQIV()->ImportCAMT(1, "Auszug", false, TDateTime::encodeDate(2025, 1, 1), zip));
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(recordedMessages().count(), 1);
    // An entry "../x.xml" would land here if it were unpacked from a folder directly below the
    // temporary one.
    EXPECT_FALSE(QFileInfo::exists(QuyProgramTempDir() + QStringLiteral("x.xml")));
    EXPECT_EQ(QDir(QuyProgramTempDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
}

} // namespace
