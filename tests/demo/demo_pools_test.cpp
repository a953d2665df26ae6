#include "base/banking/iban.h"
#include "demo/demo_pools.h"
#include "demo/demo_random.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Alphabetical as a phone book sorts: umlauts as their base letters.
QString folded(QString name)
{
    name = name.toLower();
    name.replace(u'ä', u'a')
        .replace(u'ö', u'o')
        .replace(u'ü', u'u')
        .replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return name;
}

// Every pool moves on from where the last draw left it; the house number counts on over all
// addresses.
TEST(DemoPools, AddressesRotateAndTheHouseNumberCountsOn)
{
    PlaceDemoPools();
    QList<TdemoAdr_Record> drawn;
    for (int i = 0; i < 5; ++i)
        drawn.append(NextDemoAdr());
    QSet<QString> towns;
    for (int i = 0; i < 4; ++i) {
        const QString street = drawn[i].Street;
        EXPECT_TRUE(street.endsWith(QStringLiteral(" %1").arg(i + 1))) << street.toStdString();
        towns.insert(street.left(street.lastIndexOf(u' ')));
    }
    EXPECT_EQ(towns.size(), 4);
    EXPECT_EQ(drawn[4].Street, drawn[0].Street.chopped(1) + u'5');
    EXPECT_EQ(drawn[4].PostCode, drawn[0].PostCode);
}

TEST(DemoPools, SurnamesRotateBackwardsAndFirstNamesBySexUseUpTheOthers)
{
    EXPECT_EQ(DemoSurnameCount(), 109);
    EXPECT_EQ(DemoVornameCount(), 52);
    PlaceDemoPools();
    // One more than the pool, so that the draws pass every step of the rotation once, wherever
    // the pool was placed.
    QStringList surnames;
    for (int i = 0; i < 110; ++i)
        surnames.append(NextDemoSurname());
    EXPECT_EQ(QSet<QString>(surnames.begin(), surnames.end()).size(), 108);
    // Backwards through an alphabetical list: each name sorts before the one drawn before it,
    // except once where the rotation wraps.
    int wraps = 0;
    for (int i = 1; i < surnames.size(); ++i)
        if (folded(surnames[i]) > folded(surnames[i - 1]))
            ++wraps;
    EXPECT_EQ(wraps, 1);

    int male = 0;
    for (int i = 0; i < 52; ++i)
        male += NextDemoVorname().Sex == QLatin1String("M") ? 1 : 0;
    EXPECT_EQ(male, 19);
    // After 52 draws the position is back where it was: the female names then take all 33 of
    // theirs in one round, and the 19 male records met on the way are used up.
    QSet<QString> female;
    for (int i = 0; i < 33; ++i)
        female.insert(NextDemoVornameW());
    EXPECT_EQ(female.size(), 33);
}

TEST(DemoPools, DemoIbanPadsByCountry)
{
    const struct
    {
        const char* country;
        qint64 account;
        int length;
    } cases[] = {{"DE", 987654, 22}, {"CH", 987654, 21}, {"de", 987654, 22}, {"AT", 1, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        const QString iban = DemoIban(QLatin1String(c.country), c.account);
        EXPECT_EQ(iban.size(), c.length);
        EXPECT_TRUE(iban.startsWith(QLatin1String(c.country)));
        EXPECT_TRUE(iban.endsWith(QStringLiteral("987654")) || c.account == 1);
        EXPECT_TRUE(IsValidIBAN(iban.toUpper()));
    }
    EXPECT_EQ(DemoIban(QStringLiteral("DE"), 987654).mid(4), QStringLiteral("000000000000987654"));
}

// One seed, one sequence of draws, also of the pools' starting places.
TEST(DemoRandomNumbers, ASeedRepeatsEveryDraw)
{
    const auto draw = [] {
        DemoSetSeed(42);
        PlaceDemoPools();
        QStringList drawn{NextDemoSurname(), NextDemoVorname().FirstName, NextDemoBLZ(),
                          QString::number(NextDemoColor()), DemoNewGuid()};
        for (int i = 0; i < 20; ++i)
            drawn.append(QString::number(DemoRandom(365)));
        return drawn;
    };
    const QStringList first = draw();
    EXPECT_EQ(draw(), first);
    DemoSetSeed(43);
    PlaceDemoPools();
    EXPECT_NE(NextDemoSurname() + DemoNewGuid(), first[0] + first[4]);
    EXPECT_EQ(first[4].size(), 38);
    for (int i = 0; i < 1000; ++i) {
        const int n = DemoRandom(7);
        ASSERT_TRUE(n >= 0 && n < 7);
    }
    EXPECT_EQ(DemoRandom(0), 0);
    DemoSetSeed(std::nullopt);
}

} // namespace
