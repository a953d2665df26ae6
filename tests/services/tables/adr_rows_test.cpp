/*
 * Creates and changes address rows through the row class and compares the whole result as text.
 * The row class writes in a transaction on the database module's connection, while the checks read
 * through the test database. Each check therefore needs a retaining commit first, which makes the
 * rows visible and lets the same transaction go on.
 */
#include "base/db/db_transactions.h"
#include "services/tables/adr_rows.h"
#include "tests/services/services_database_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class AdrRowsTest : public ServicesDatabaseTest
{
protected:
    QStringList addresses()
    {
        // Commits on behalf of the tests, so that they can alternate writes and checks without a
        // step of their own.
        QuyCommitRetaining(&tr);
        return db.rows("SELECT ID, ART, KURZ, ZAHLART, GESCHL, BVMELDUNG, BERUFSTAETIG, "
                       "MITMELDEBOGEN, KRK_ID, PASSWORT FROM VQ_ADR ORDER BY ID");
    }

    fb::Transaction tr{&datenbank.dbMandant};
    // Built from the transaction above, so the order of the two members matters.
    AdrRows rows{tr};
};

TEST_F(AdrRowsTest, NewAddressesTakeTheirDefaultsAndLaterWrites)
{
    // Written directly, without the row class. Its columns stay null in the expected rows, which
    // shows that the defaults come from the insert call and not from the table.
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (900, 'K', 'AOK')");
    // A blank short name is replaced by the kind and the new ID, for example "B - 12" for ID 12.
    const int user = rows.insert(QStringLiteral("B"), QStringLiteral("  "));
    const int staff = rows.insert(QStringLiteral("M"), QStringLiteral("Erzieherin"));
    EXPECT_GT(staff, user);
    rows.setKrankenkasse(staff, 900);
    // Changes BVMELDUNG from its default N to A, the difference between the two new rows in that
    // column.
    rows.setGemeldet(staff);
    rows.setPasswort(user, 4711);
    rows.setPasswort(staff, 815);
    EXPECT_EQ(addresses(),
              (QStringList{QStringLiteral("%1|B|B - %1|B|W|N|N|N|<null>|4711").arg(user),
                           QStringLiteral("%1|M|Erzieherin|B|W|A|N|N|900|815").arg(staff),
                           QStringLiteral("900|K|AOK|<null>|<null>|<null>|<null>|<null>|<null>|"
                                          "<null>")}));

    // Only users lose their passwords.
    rows.clearPasswoerter();
    EXPECT_EQ(addresses().first(), QStringLiteral("%1|B|B - %1|B|W|N|N|N|<null>|<null>").arg(user));
    EXPECT_TRUE(addresses()[1].endsWith(u"|815"));
}

// Bank data keep the bank code and account unless new ones come; German IBANs lose their BIC.
TEST_F(AdrRowsTest, BankDataFileNumbersAndTowns)
{
    // Bank code, account and town are filled beforehand, to show what later calls keep or copy.
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, BLZ, KONTO, PLZ, ORT, STR) VALUES (7, '1', "
               "'Meier', '1', '2', '12345', 'Ort', 'Weg 1')");
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (12, '2', 'Otto')");
    const TDateTime mandat = TDateTime::encodeDate(2025, 1, 1);
    // The empty bank code and account leave the stored 1 and 2 alone. No account holder is passed;
    // the expected Meier is the short name of the row.
    rows.setBank(7, {QString(), QString(), QStringLiteral("DE02120300000000202051"),
                     QStringLiteral("BYLADEM1001"), mandat, QStringLiteral("M-7"),
                     QStringLiteral("L")});
    // The blank BIC is stored as null, so this row has none even before the domestic ones are
    // cleared.
    rows.setBank(12, {QStringLiteral("87050000"), QStringLiteral("00000012"),
                      QStringLiteral("CH9300762011623852957"), QStringLiteral(" "), mandat,
                      QStringLiteral("M-12"), QStringLiteral("U")});
    rows.clearDomesticBic();
    // The second argument is the number of digits: ID 7 becomes A-0007 and ID 12 becomes A-0012.
    rows.setAktenzeichen(QStringLiteral("A-"), 4);
    // Copies postcode and town from address 7 to 12. The last argument decides about the street,
    // which stays null here and follows with the second call below.
    rows.copyOrt(7, 12, false);
    QuyCommitRetaining(&tr);
    EXPECT_EQ(db.rows("SELECT BLZ, KONTO, IBAN, BIC, MANDATDATUM, MANDATSREFERENZ, KONTOINHABER, "
                      "ZAHLART, BVAKTENZ, PLZ, ORT, STR FROM VQ_ADR ORDER BY ID"),
              (QStringList{"1|2|DE02120300000000202051|<null>|01.01.2025|M-7|Meier|L|A-0007|"
                           "12345|Ort|Weg 1",
                           "87050000|00000012|CH9300762011623852957|<null>|01.01.2025|M-12|Otto|U|"
                           "A-0012|12345|Ort|<null>"}));
    rows.copyOrt(7, 12, true);
    QuyCommitRetaining(&tr);
    EXPECT_EQ(db.value("SELECT STR FROM VQ_ADR WHERE ID = 12"), "Weg 1");
}

} // namespace
