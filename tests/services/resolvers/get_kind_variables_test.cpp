/*
 * Checks the texts that getKind yields for child 100 on a given day: joining and leaving, care,
 * age, payer and origin. Two fee kinds are set up for every test; a test that needs contracts adds
 * them with vertrag() and abmeldung(), then calls start() and asks by variable name. The day asked
 * for selects the contract, so the same child can give different answers on different days.
 */
#include "base/dates/date_text.h"
#include "tests/services/fees/child_fee_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

TDateTime day(int y, int m, int d)
{
    return TDateTime::encodeDate(y, m, d);
}

class GetKindTest : public ChildFeeTest
{
protected:
    GetKindTest()
    {
        db.execute(QStringLiteral("INSERT INTO VQ_BEITRAG (ID, ART, BEZ, BETREUUNG) VALUES (20, "
                                  "'KG', 'Kindergarten', 'K')"));
        db.execute(QStringLiteral("INSERT INTO VQ_BEITRAG (ID, ART, BEZ, BETREUUNG) VALUES (21, "
                                  "'KR', 'Krippe', 'U')"));
    }
    // bis may be null and then becomes SQL NULL, an open end. extra is raw SQL that begins with a
    // comma and must give ZEITVON, ZEITBIS and STANDARDZAHLER in that order; it may be empty but
    // not null, as its first character decides whether the three columns are named.
    void vertrag(int id, const char* von, const char* bis, int nachArt, const char* extra = "")
    {
        db.execute(
            QStringLiteral("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM, BIS, "
                           "NACHART%4) VALUES (%1, 1, 100, 'B', '%2', %3, %5%6)")
                .arg(id)
                .arg(QLatin1String(von))
                .arg(bis ? QStringLiteral("'%1'").arg(QLatin1String(bis)) : QStringLiteral("NULL"))
                .arg(*extra ? QStringLiteral(", ZEITVON, ZEITBIS, STANDARDZAHLER") : QString())
                .arg(nachArt)
                .arg(QLatin1String(extra)));
    }
    // The end of care: a deregistration row without fee kind; the contract before it ends the
    // day before.
    void abmeldung(int id, const char* datum)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM) "
                                  "VALUES (%1, 1, 100, 'Z', '%2')")
                       .arg(id)
                       .arg(QLatin1String(datum)));
    }
    QString text(const char* name, TDateTime date = day(2024, 3, 1))
    {
        return getKind->GetVariableText(100, QLatin1String(name), QString(), false, date);
    }
};

TEST_F(GetKindTest, DepartureOfAContractThatEnds)
{
    vertrag(1, "2022-08-01", nullptr, 21);
    abmeldung(2, "2024-08-01");
    start();
    // The deregistration lies after the day asked for, 1 March 2024, and still sets the departure,
    // although the contract row itself has no end date.
    EXPECT_EQ(text("ABGANGSDATUM"), QStringLiteral("01.08.2024"));
    EXPECT_EQ(text("ABGANGSDATUM-1"), QStringLiteral("31.07.2024"));
    EXPECT_EQ(text("ABMELDUNGSDATUM"), QStringLiteral("01.08.2024"));
    EXPECT_EQ(text("AUFNAHMEDATUM"), QStringLiteral("01.08.2022"));
}

TEST_F(GetKindTest, DepartureOfAnOpenKindergartenContractFollowsTheCareEnd)
{
    vertrag(1, "2022-08-01", nullptr, 21);
    vertrag(2, "2023-08-01", nullptr, 20);
    start();
    const TDateTime kitaEnde = fast->GetKitaEnde(day(2019, 5, 15));
    // No deregistration exists here, so the departure is the day after the computed end of care. A
    // zero date would make the expected text meaningless, hence the ASSERT.
    ASSERT_GT(kitaEnde.value(), 0);
    EXPECT_EQ(text("ABGANGSDATUM"), QuyDateTextOrEmpty(kitaEnde + 1));
    EXPECT_EQ(text("ABMELDUNGSDATUM"), QString());
    // The contract valid at the date and the one before it.
    EXPECT_EQ(text("BETREUUNG"), QStringLiteral("K"));
    // On 1 March 2024 contract 2 applies and VONART names the kind of contract 1; a year earlier
    // contract 1 itself applies, with care U.
    EXPECT_EQ(getKind->GetKindHisVariableText(100, QStringLiteral("VONART"), QString(), false,
                                              day(2024, 3, 1)),
              QStringLiteral("KR"));
    EXPECT_EQ(text("BETREUUNG", day(2023, 3, 1)), QStringLiteral("U"));
}

TEST_F(GetKindTest, ChildZeroReadsNothing)
{
    start();
    // The preset text shows that an id of 0 leaves result untouched and not merely empty, while
    // found is turned to false.
    QString result = QStringLiteral("unverändert");
    bool found = true;
    getKind->GetVariable(0, QStringLiteral("NAM"), result, found, QString(), false,
                         day(2024, 3, 1));
    EXPECT_FALSE(found);
    EXPECT_EQ(result, QStringLiteral("unverändert"));
    EXPECT_EQ(getKind->GetVariableText(0, QStringLiteral("NAM"), QStringLiteral("<NAM>"), true,
                                       day(2024, 3, 1)),
              QStringLiteral("<NAM>"));
    EXPECT_EQ(getKind->GetVariableText(100, QStringLiteral("GIBTESNICHT"), QStringLiteral("<x>"),
                                       true, day(2024, 3, 1)),
              QStringLiteral("<x>"));
}

TEST_F(GetKindTest, ChildAndContractVariables)
{
    vertrag(1, "2023-08-01", nullptr, 20, ", '0730', '1530', 11");
    start();
    EXPECT_EQ(text("VORNAME_NACHNAME"), QStringLiteral("Mia Muster"));
    EXPECT_EQ(text("NAM"), QStringLiteral("Muster"));
    EXPECT_EQ(text("ALTER"), QStringLiteral("4 Jahre"));
    EXPECT_EQ(text("VON"), QStringLiteral("01.08.2023"));
    EXPECT_EQ(text("DOVIDE_DAUER"), QStringLiteral("1 Jahr"));
    EXPECT_EQ(text("NACHART"), QStringLiteral("KG"));
    // The contract's care letter is K, so K_X is crossed; the other letter gives one blank, not an
    // empty text.
    EXPECT_EQ(text("K_X"), QStringLiteral("X"));
    EXPECT_EQ(text("U_X"), QStringLiteral(" "));
    // 07:30 to 15:30 makes eight hours.
    EXPECT_EQ(text("STDTAEGLICH"), QStringLiteral("08:00"));
    EXPECT_EQ(text("BERLINERALTERSGRUPPE"), QStringLiteral("3"));
    // Addresses around the child: the first parent and the contract's payer.
    EXPECT_EQ(text("EB1_KURZ"), QStringLiteral("Mutter"));
    EXPECT_EQ(text("EB1"), QStringLiteral("Mutter"));
    EXPECT_EQ(text("STANDARDZAHLER"), QStringLiteral("Amt"));
}

TEST_F(GetKindTest, DefaultPayerIsTheContractsOrTheFirstParent)
{
    vertrag(1, "2023-08-01", nullptr, 20, ", '0730', '1530', 11");
    vertrag(2, "2024-01-01", nullptr, 20);
    start();
    // Contract 1 names payer 11. Contract 2 names none, so the answer falls back to the first
    // parent, 10, and does not carry over the 11.
    EXPECT_EQ(getKind->GetStandardZahler(100, day(2023, 9, 1)), 11);
    EXPECT_EQ(getKind->GetStandardZahler(100, day(2024, 3, 1)), 10);
}

TEST_F(GetKindTest, MigrationBackgroundFollowsOnlyTheTestsSwitchedOn)
{
    // Only the child's origin is tested by default.
    db.execute(QStringLiteral("UPDATE VQ_ADR SET STAATSANG = 77 WHERE ID = 10"));
    start();
    EXPECT_FALSE(getKind->HasMigrationshintergrund(100));

    db.execute(QStringLiteral("UPDATE VQ_KIND SET HERKUNFT = 55 WHERE ID = 100"));
    // A new instance has read nothing yet, so its answer cannot rest on the child's row as getKind
    // found it before the update.
    TdmGetKind fresh(datenbank, *fast);
    EXPECT_TRUE(fresh.HasMigrationshintergrund(100));
}

} // namespace
} // namespace vt::test
