/*
 * Runs the stored procedure VQ_CHECK_BANKVD against a small set of payers and compares the faults
 * it lists, line by line and in order. Payers fills a schema database in its constructor, and each
 * test builds its own. faults() calls the procedure with its two arguments, the switch for person
 * accounts and the institution, where 0 means all of them.
 */
#include "base/fb/query.h"
#include "tests/support/schema_database.h"

#include <gtest/gtest.h>

namespace {

// Two institutions; in the first the payers of open positions with every kind of missing detail,
// a complete one and a cash payer, in the second a payer without bank details; a payer whose
// only position is settled.
struct Payers : vt::test::SchemaDatabase
{
    Payers()
    {
        execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Sonne')");
        execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (2, 'Mond')");
        execute("INSERT INTO VQ_ELTERN (ID, KURZ) VALUES (1, 'Familie')");
        execute("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, KITA_ID) VALUES (1, 1, 'Kind', 1)");
        execute("INSERT INTO VQ_BEILIS (ID, KIND_ID, ELT_ID, KITA_ID, DATUM) "
                "VALUES (1, 1, 1, 1, DATE '2024-03-01')");
        // The child belongs to institution 1 but this fee list to institution 2. Payer 10,
        // attached to this list, is expected under 2 and not under 1, so the filter has to follow
        // the fee list and not the child.
        execute("INSERT INTO VQ_BEILIS (ID, KIND_ID, ELT_ID, KITA_ID, DATUM) "
                "VALUES (2, 1, 1, 2, DATE '2024-03-01')");
        payer(10, "'Anna'", "'L'", "NULL, NULL, NULL, NULL", 2);
        payer(11, "'Bert'", "'L'", "NULL, '10020030', NULL, NULL", 1);
        payer(12, "''", "NULL", "NULL, NULL, NULL, NULL", 1);
        // An IBAN alone counts as complete bank details: Cora has neither BLZ nor KONTO and is
        // reported just for the person account.
        payer(13, "'Cora'", "'L'", "'DE02120300000000202051', NULL, NULL, NULL", 1);
        payer(14, "'Dora'", "'L'", "NULL, '10020030', '123', 'PK14'", 1);
        // Pays in cash, so no missing bank details are expected for him.
        payer(15, "'Emil'", "'B'", "NULL, NULL, NULL, 'PK15'", 1);
        // Paid 80 of 80 due: he has no details at all, yet must not be listed, because nothing is
        // open.
        payer(16, "'Fritz'", "'L'", "NULL, NULL, NULL, NULL", 1, "80");
    }

    // The text arguments are pasted in as SQL, so strings bring their own quotes and NULL stays
    // possible. bank holds four values in the order IBAN, BLZ, KONTO, BVAKTENZ. The position gets
    // the payer's id, so an id can be used once.
    void payer(int id, const char* kurz, const char* zahlart, const char* bank, int beilis,
               const char* ist = "NULL")
    {
        execute(QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, ZAHLART, IBAN, BLZ, KONTO, "
                               "BVAKTENZ) VALUES (%1, '1', %2, %3, %4)")
                    .arg(id)
                    .arg(QLatin1String(kurz), QLatin1String(zahlart), QLatin1String(bank)));
        execute(QStringLiteral("INSERT INTO VQ_BEILISX (ID, BEILIS_ID, ZAHLER_ID, KIND_ID, "
                               "ELT_ID, POSART, SOLL, IST) VALUES (%1, %2, %1, 1, 1, 'B', 80, %3)")
                    .arg(id)
                    .arg(beilis)
                    .arg(QLatin1String(ist)));
    }

    // Each row becomes "id name: fault", for example "10 Anna: IBAN nicht belegt."
    QStringList faults(int checkPk, int kita)
    {
        fb::Transaction tr(&database());
        fb::Query query(&tr);
        query.setSql(QStringLiteral("SELECT AZAHLER_ID, AZAHLER_KURZ, AFEHLER FROM "
                                    "VQ_CHECK_BANKVD(%1, %2)")
                         .arg(checkPk)
                         .arg(kita));
        QStringList rows;
        for (query.execute(); !query.eof(); query.next())
            rows << query.field(0).asString() + ' ' + query.field(1).asString() + ": " +
                        query.field(2).asString();
        return rows;
    }
};

} // namespace

TEST(CheckBankVDProcedure, ListsThePayersWhoseDetailsAreMissing)
{
    Payers db;
    const QStringList all = {
        "12 ADR_ART 1 ADR_ID=12: Kurzname ist leer.",
        "12 ADR_ART 1 ADR_ID=12: Zahlart nicht zugeordnet.",
        "10 Anna: IBAN nicht belegt.",
        "11 Bert: Konto nicht belegt.",
    };
    EXPECT_EQ(db.faults(0, 0), all);
    // Leaves out index 2, Anna, who belongs to institution 2; the next line expects her alone.
    EXPECT_EQ(db.faults(0, 1), all.mid(0, 2) + all.mid(3));
    EXPECT_EQ(db.faults(0, 2), all.mid(2, 1));
}

// Dora and Emil have a person account and stay out. Cora, complete in the other test, now appears,
// and payers 11 and 12 get one more line each.
TEST(CheckBankVDProcedure, PersonAccountsOnlyWhenAsked)
{
    Payers db;
    EXPECT_EQ(db.faults(1, 1), (QStringList{
                                   "12 ADR_ART 1 ADR_ID=12: Kurzname ist leer.",
                                   "12 ADR_ART 1 ADR_ID=12: Zahlart nicht zugeordnet.",
                                   "12 ADR_ART 1 ADR_ID=12: Personenkonto nicht belegt.",
                                   "11 Bert: Konto nicht belegt.",
                                   "11 Bert: Personenkonto nicht belegt.",
                                   "13 Cora: Personenkonto nicht belegt.",
                               }));
}
