/*
 * Tests the payer and payment side of TdmOT: the check of bank and mandate data, dunning fees
 * added to a payment run, the list of institutions of a run, and IBANs for cash books. Each test
 * writes its rows through db and lets the module work on query objects of its own transaction.
 * Output texts start with an old value where it matters that the module replaces them.
 */
#include "base/db/db_exec.h"
#include "base/banking/iban.h"
#include "tests/services/records_fixture.h"

using namespace vt::test;

namespace {

class PaymentCheckTest : public RecordsTest
{
protected:
    QString check(const QString& values, const TdmOT::TSEPAPruefung& switches)
    {
        // Clearing the table lets one test call this repeatedly with the same id 1.
        db.execute("DELETE FROM VQ_ADR");
        db.execute("INSERT INTO VQ_ADR (ID, ART, BVAKTENZ, ZAHLART, BLZ, KONTO, IBAN, BIC, "
                   "MANDATDATUM, MANDATSREFERENZ) VALUES (1, 'E', " +
                   values + ")");
        QuySetSQL(query, "SELECT * FROM VQ_ADR WHERE ID = 1");
        // The check reads the current record of the query, so the query has to be open on the
        // payer's row until it returns.
        QuyExecQuery(query);
        QString message = "alt";
        ot.CheckSEPAZahlerDaten(query, switches, message);
        query.close();
        return message;
    }
};

TEST_F(PaymentCheckTest, PayerDataCheck)
{
    TdmOT::TSEPAPruefung all{true, true, true, true, true, true, false};
    const TdmOT::TSEPAPruefung none;
    const QString complete =
        "'4711', 'L', '37040044', '532013000', 'DE89370400440532013000', 'COBADEFFXXX', "
        "'2024-01-01', 'REF-1'";
    EXPECT_EQ(check(complete, all), "");
    EXPECT_EQ(check("NULL, 'L', NULL, NULL, NULL, NULL, NULL, NULL", none), "");
    // Not a direct debit: only the person account.
    EXPECT_EQ(check("NULL, 'B', NULL, NULL, NULL, NULL, NULL, NULL", all), "Personenkonto fehlt");
    // An account of blanks counts as missing, just like NULL. The messages are joined with commas
    // in a fixed order.
    const QString missing = check("' ', 'L', NULL, NULL, NULL, NULL, NULL, NULL", all);
    EXPECT_TRUE(missing.startsWith("Personenkonto fehlt, BLZ fehlt, Kontonummer fehlt, IBAN fehlt"))
        << missing.toStdString();
    EXPECT_TRUE(missing.endsWith("Mandatsdatum fehlt, Mandatsreferenz fehlt"));
    // Apart from the check digits, 00 instead of 89, this is the valid IBAN from above, so the
    // error comes from the checksum alone.
    EXPECT_EQ(check("'1', 'L', '1', '1', 'DE00370400440532013000', 'COBADEFFXXX', '2024-01-01', "
                    "'R'",
                    all),
              "IBAN falsch");
    // Only the first 11 characters are compared, the length of the expected text, as further
    // messages may follow.
    EXPECT_EQ(
        check("'1', 'L', '1', '1', 'de89 3704', 'COBADEFFXXX', '2024-01-01', 'R'", all).left(11),
        "IBAN falsch");
    // With this switch a German IBAN needs no BIC, and the row with an empty one passes.
    all.ohneBICBeiDE = true;
    EXPECT_EQ(check("'1', 'L', '1', '1', 'DE89370400440532013000', NULL, '2024-01-01', 'R'", all),
              "");
}

TEST_F(PaymentCheckTest, DunningFeesGoIntoTheRun)
{
    // Of the four fees two are due: 5 with nothing recorded as paid and 7 with 0 paid. The 4 is
    // already settled, and the 9 is dated after the cut-off day, 1 March 2024.
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (5, 'E', 'Zahler')");
    db.execute("INSERT INTO VQ_DTA (ID) VALUES (9)");
    db.execute("INSERT INTO VQ_MAHNG (ID, ZAHLER_ID, SOLL, IST, DATUM) VALUES (1, 5, 5, NULL, "
               "'2024-01-10')");
    db.execute("INSERT INTO VQ_MAHNG (ID, ZAHLER_ID, SOLL, IST, DATUM) VALUES (2, 5, 7, 0, "
               "'2024-02-10')");
    db.execute("INSERT INTO VQ_MAHNG (ID, ZAHLER_ID, SOLL, IST, DATUM) VALUES (3, 5, 4, 4, "
               "'2024-02-11')");
    db.execute("INSERT INTO VQ_MAHNG (ID, ZAHLER_ID, SOLL, IST, DATUM) VALUES (4, 5, 9, NULL, "
               "'2024-06-01')");
    db.execute("INSERT INTO VQ_DTAY (ID, DTA_ID, ZAHLER_ID, BETRAG) VALUES (50, 9, 5, 100)");
    fb::Query second(&tr);
    TdmOT::TMahngebuehrToDTARecord record;
    record.dtaId = 9;
    record.datum = TDateTime::encodeDate(2024, 3, 1);
    record.zahlerId = 5;
    record.stichtag = TDateTime::encodeDate(2024, 3, 1);

    // An institution where the payer has no positions: nothing.
    record.kitaId = 77;
    int entry = 0;
    EXPECT_EQ(ot.MahngebuehrToDTA(query, second, entry, record), Currency());
    EXPECT_EQ(entry, 0);

    // Institution 0 means no restriction. Both open fees count, 5 + 7 = 12, and raise the payer's
    // amount in the run from 100 to 112.
    record.kitaId = 0;
    EXPECT_EQ(ot.MahngebuehrToDTA(query, second, entry, record), Currency(12));
    second.close();
    commit();
    EXPECT_NE(entry, 0);
    EXPECT_EQ(db.value("SELECT BETRAG FROM VQ_DTAY WHERE ID = 50"), "112");
    // Both fees share one entry, whose text carries the date of the first. The detail rows below
    // stay separate, one per fee.
    EXPECT_EQ(db.value(QString("SELECT BETRAG || BEZ FROM VQ_BEILISE WHERE ID = %1").arg(entry)),
              "12.00Mahngebühr 10.01.2024");
    EXPECT_EQ(db.count("SELECT * FROM VQ_DTAX WHERE POSART = 'M' AND DTA_ID = 9"), 2);
    EXPECT_EQ(db.count(QString("SELECT * FROM VQ_BEILISEX WHERE BEILISE_ID = %1").arg(entry)), 2);
    // The two collected fees are now marked as paid in full. LIST leaves out NULL, so three values
    // show that the later fee is still open.
    EXPECT_EQ(db.value("SELECT LIST(IST) FROM (SELECT IST FROM VQ_MAHNG ORDER BY ID)"),
              "5.00,7.00,4.00");
}

TEST_F(PaymentCheckTest, MicosListAndCashBookIbans)
{
    QString text = "alt";
    ot.GetMicosKitaList(query, 0, text);
    EXPECT_EQ(text, "");
    ot.GetMicosKitaList(query, 2, text);
    EXPECT_EQ(text, "");
    db.execute("INSERT INTO VQ_KITA (ID, KURZ, MICOSLAUF) VALUES (3, 'A', 2)");
    db.execute("INSERT INTO VQ_KITA (ID, KURZ, MICOSLAUF) VALUES (1, 'B', 2)");
    db.execute("INSERT INTO VQ_KITA (ID, KURZ, MICOSLAUF) VALUES (2, 'C', 1)");
    // The ids come back in ascending order although 3 was inserted before 1, and the institution
    // of run 1 is left out.
    ot.GetMicosKitaList(query, 2, text);
    EXPECT_EQ(text, "(1,3)");

    // Blanks and the hyphen are dropped before the IBAN is formed, and the leading zero of the
    // account makes no difference.
    db.execute("INSERT INTO VQ_QIV (ID, KURZ, BLZ, BKONTO) VALUES (1, 'A', '370 400 44', "
               "'0532-013000')");
    // An existing entry is kept, even one that is no valid IBAN.
    db.execute("INSERT INTO VQ_QIV (ID, KURZ, BLZ, BKONTO, IBAN) VALUES (2, 'B', '1', '2', 'X')");
    ot.FillQivIBAN(dataSet, query);
    commit();
    EXPECT_EQ(db.value("SELECT IBAN FROM VQ_QIV WHERE ID = 1"),
              BlzKontoTextToIBAN("37040044", "532013000"));
    EXPECT_EQ(db.value("SELECT IBAN FROM VQ_QIV WHERE ID = 2"), "X");
}

} // namespace
