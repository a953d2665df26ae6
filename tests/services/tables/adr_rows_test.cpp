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
        QuyCommitRetaining(&tr);
        return db.rows("SELECT ID, ART, KURZ, ZAHLART, GESCHL, BVMELDUNG, BERUFSTAETIG, "
                       "MITMELDEBOGEN, KRK_ID, PASSWORT FROM VQ_ADR ORDER BY ID");
    }

    fb::Transaction tr{&datenbank.dbMandant};
    AdrRows rows{tr};
};

TEST_F(AdrRowsTest, NewAddressesTakeTheirDefaultsAndLaterWrites)
{
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (900, 'K', 'AOK')");
    const int user = rows.insert(QStringLiteral("B"), QStringLiteral("  "));
    const int staff = rows.insert(QStringLiteral("M"), QStringLiteral("Erzieherin"));
    EXPECT_GT(staff, user);
    rows.setKrankenkasse(staff, 900);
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

} // namespace
