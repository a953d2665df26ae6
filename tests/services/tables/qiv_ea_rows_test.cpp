/*
 * Writes entries of an account through the row class and checks them as text after two rounds of
 * changes. One entry has a category and the other has none, and this difference steers the last
 * steps: the first takes over the category's name, the second is deleted. The reading helper does
 * not commit, so the test does it itself before each comparison.
 */
#include "base/db/db_transactions.h"
#include "services/tables/qiv_ea_rows.h"
#include "tests/services/services_database_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class QivEARowsTest : public ServicesDatabaseTest
{
protected:
    void SetUp() override
    {
        // The category names user 1 as its author, so the user is created before it.
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (1, 'Kasse', 'K')");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ) VALUES (5, 1, 'Porto')");
    }

    QStringList entries()
    {
        return db.rows("SELECT ID, KAT_ID, ZAHLER_ID, BELEG, BETRAG, KURZ, BEZ, DATUM, "
                       "IGNORIEREN, MONATLICH FROM VQ_QIVEA ORDER BY ID");
    }

    fb::Transaction tr{&datenbank.dbMandant};
    // Works in the transaction declared above it, which therefore has to be built first.
    QivEARows rows{tr};
};

TEST_F(QivEARowsTest, WritesEntriesWithTheNullAndLengthRules)
{
    const TDateTime march = TDateTime::encodeDate(2025, 3, 1);
    // The receipt text of 70 characters is longer than its column; with this text mode it is cut
    // to 60 instead of being passed on in full. The raw amount counts ten-thousandths, so -12300
    // is -1.23.
    const int first = rows.insert({.QIV_ID = 1,
                                   .KAT_ID = 5,
                                   .BELEG = QString(70, u'B'),
                                   .BETRAG = Currency::fromRaw(-12300),
                                   .KURZ = QStringLiteral("Briefmarken"),
                                   .BEZ = QStringLiteral("  "),
                                   .DATUM = march,
                                   .ERFASSTVON = 1,
                                   .ERFASSTAM = march},
                                  QivEARows::Texts::CutToColumns);
    // Leaves out the amount, which is stored as 0, and the category, which is stored as null.
    const int second = rows.insert({.QIV_ID = 1, .KURZ = QStringLiteral("Spende"), .DATUM = march});
    EXPECT_GT(second, first);
    // Switches between 0 and 1: the entry starts at 0, shows 1 in the first comparison and is back
    // at 0 after the second call.
    rows.toggleIgnorieren(first);
    // Replaces the text given at the insert and sets MONATLICH to 3 in the same call.
    rows.setKurzMonatlich(second, QStringLiteral("Spende März"), 3);
    QuyCommitRetaining(&tr);
    const QString beleg(60, u'B');
    EXPECT_EQ(
        entries(),
        (QStringList{QStringLiteral("%1|5|<null>|%2|-1,23|Briefmarken|<null>|01.03.2025|1|0")
                         .arg(first)
                         .arg(beleg),
                     QStringLiteral("%1|<null>|<null>|<null>|0|Spende März|<null>|01.03.2025|0|3")
                         .arg(second)}));

    rows.toggleIgnorieren(first);
    // Entry 1 has category 5, so Briefmarken becomes Porto.
    rows.setKurzFromKategorie();
    // Both entries belong to account 1; the missing category singles out the second.
    rows.removeWhere(QStringLiteral("QIV_ID = :KONTO AND KAT_ID IS NULL"),
                     {{QStringLiteral("KONTO"), fb::Value(1)}});
    QuyCommitRetaining(&tr);
    EXPECT_EQ(entries(),
              QStringList{QStringLiteral("%1|5|<null>|%2|-1,23|Porto|<null>|01.03.2025|0|0")
                              .arg(first)
                              .arg(beleg)});
}

} // namespace
