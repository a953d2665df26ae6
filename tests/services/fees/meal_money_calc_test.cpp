/*
 * Follows meal money from attendance to the payers. Attendance days in VQ_PLANER become day rows
 * with a price, these are summed to month rows in VQ_EGEINGABE, and depending on the mode a
 * position is written to the child's list and divided among payers. Modes, prices and rules have
 * to be in the database before start() loads the cache. Results are read after a commit, since the
 * test uses a separate connection.
 */
#include "tests/services/fees/child_fee_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

TDateTime day(int y, int m, int d)
{
    return TDateTime::encodeDate(y, m, d);
}

class MealMoneyTest : public ChildFeeTest
{
};

TEST_F(MealMoneyTest, DayRowsBuildOneMonthRowPerPriceAndDropUnconfirmedDays)
{
    // Mode 5: day and month rows, but no list positions.
    essengeldModus(5, "2020-01-01");
    preis(1, "3.50");
    preis(2, "4.00");
    for (int d = 1; d <= 10; ++d)
        anwesend(1, QStringLiteral("2024-03-%1").arg(d, 2, 10, QLatin1Char('0')));
    // The status id also selects the price, because preis() creates a calendar state of the same
    // number. These two days cost 4.00 each.
    anwesend(2, "2024-03-20");
    anwesend(2, "2024-03-21");
    // This day counts in the returned sum, 10 * 3.50 + 2 * 4.00 + 3.50 = 46.50, and gets a day
    // row, which makes 13. It does not get a month row.
    anwesend(1, "2024-04-01");
    // With a March list in place, the empty VQ_BEILISY below is due to the mode and not to a
    // missing list.
    beilis(500, "2024-03-01");
    start();

    // A period ending on the 1st does not build that month.
    EXPECT_EQ(preise->CalcEssengeld(dataSet, query, QStringLiteral("K"), 100, day(2024, 3, 1),
                                    day(2024, 4, 1)),
              Currency::fromDouble(46.50));
    commit();
    const QString months = QStringLiteral("SELECT DATUM, PREIS_ID, ANZAHL, EBETRAG, BETRAG, "
                                          "GELOESCHT FROM VQ_EGEINGABE ORDER BY PREIS_ID");
    EXPECT_EQ(rows(months), (QStringList{"01.03.2024|1|10|3,5|35|N", "01.03.2024|2|2|4|8|N"}));
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM VQ_ESSENGELD WHERE GELOESCHT = 'N'")), 13);
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM VQ_BEILISY")), 0);

    // An attendance day taken back loses its day row and its portion.
    db.execute(QStringLiteral("DELETE FROM VQ_PLANER WHERE DATUM = '2024-03-05'"));
    // A second run corrects the existing month row from 10 portions to 9 instead of adding
    // another.
    preise->CalcEssengeld(dataSet, query, QStringLiteral("K"), 100, day(2024, 3, 1),
                          day(2024, 3, 31));
    commit();
    EXPECT_EQ(rows(months), (QStringList{"01.03.2024|1|9|3,5|31,5|N", "01.03.2024|2|2|4|8|N"}));
    // Counted without the filter on GELOESCHT, so the day row is really gone and not just marked:
    // 9 + 2 in March and the one in April, which lies outside this period.
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM VQ_ESSENGELD")), 12);
}

TEST_F(MealMoneyTest, StaffAttendanceBuildsAddressRowsOnly)
{
    // Setting kind 2 holds the mode for staff. The helper essengeldModus() writes kind 1, the one
    // for children.
    db.execute(QStringLiteral(
        "INSERT INTO VQ_PARHIS (ID, ART, INTWERT, VON) VALUES (99, 2, 3, '2020-01-01')"));
    preis(1, "3.50");
    // anwesend() always writes child 100, so the rows for address 11 are inserted directly. The id
    // is the row count plus one, taken anew before each insert.
    for (const char* d : {"2024-03-04", "2024-03-05"})
        db.execute(QStringLiteral("INSERT INTO VQ_PLANER (ID, PERSON_ID, ART, DATUM, STATUS_ID) "
                                  "VALUES (%1, 11, 'M', '%2', 1)")
                       .arg(db.count(QStringLiteral("SELECT * FROM VQ_PLANER")) + 1)
                       .arg(QLatin1String(d)));
    start();
    // Takes no period. The two days at 3.50 make 7, and the month row carries the address with an
    // empty child id.
    EXPECT_EQ(preise->CalcEssengeldGesamt(dataSet, query, QStringLiteral("M"), 11), Currency(7));
    commit();
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM VQ_ESSENGADR WHERE ADR_ID = 11")), 2);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT QUELLE, ADR_ID, KIND_ID, ANZAHL, BETRAG FROM VQ_EGEINGABE")),
        (QStringList{"3|11|<null>|2|7"}));
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM VQ_ESSENGELD")), 0);
}

TEST_F(MealMoneyTest, InputPositionsFollowTheirModeAndSetting)
{
    essengeldModus(3, "2020-01-01");
    setPar(QStringLiteral("ZUSATZSTUNDEN_AUS"), QStringLiteral("11"));
    beilis(500, "2024-03-01");
    start();
    const TDateTime march = day(2024, 3, 1);
    // The three amounts differ, so a stored row shows which call wrote it. In mode 3 the 9 from
    // attendance leaves no trace, while the 12.50 and the 20 from input are written.
    preise->WriteEssengeldAusAnwesenheit(query, 100, 0, Currency(9), march);
    preise->WriteEssengeldAusEingabe(query, 100, 0, Currency::fromDouble(12.5), march);
    preise->WriteZusatzstundenAusEingabe(query, 100, 0, Currency(20), march);
    commit();
    EXPECT_EQ(rows(QStringLiteral("SELECT POSART, QUELLE, BETRAG, BEZ FROM VQ_BEILISY ORDER BY "
                                  "POSART")),
              (QStringList{"C|E|20|Zusatzstunden aus Eingabe", "V|E|12,5|Essengeld aus Eingabe"}));
}

TEST_F(MealMoneyTest, PriceFollowsItsHistory)
{
    preis(1, "3.50");
    db.execute(QStringLiteral(
        "INSERT INTO VQ_PREISHIS (ID, PREIS_ID, VON, VPREIS) VALUES (1, 1, '2024-03-01', 4)"));
    start();
    // The base price holds up to the day before the history row, and the new price applies from
    // its start date on, that day included.
    EXPECT_EQ(preise->GetPreis(query, 1, day(2024, 2, 29)), Currency::fromDouble(3.50));
    EXPECT_EQ(preise->GetPreis(query, 1, day(2024, 3, 1)), Currency(4));
}

TEST_F(MealMoneyTest, DayRowsTakeThePriceOfTheirDay)
{
    essengeldModus(5, "2020-01-01");
    preis(1, "3.50");
    preis(2, "2");
    // Price 1 rises, then falls back to its base price (a history row without price); price 2
    // has two history rows from one day, of which the lookup statement picks one.
    db.execute(QStringLiteral("INSERT INTO VQ_PREISHIS (ID, PREIS_ID, VON, VPREIS) VALUES (1, 1, "
                              "'2024-03-05', 4)"));
    db.execute(QStringLiteral(
        "INSERT INTO VQ_PREISHIS (ID, PREIS_ID, VON, VPREIS) VALUES (2, 1, '2024-03-08', NULL)"));
    db.execute(QStringLiteral("INSERT INTO VQ_PREISHIS (ID, PREIS_ID, VON, VPREIS) VALUES (3, 2, "
                              "'2024-03-06', 5)"));
    db.execute(QStringLiteral("INSERT INTO VQ_PREISHIS (ID, PREIS_ID, VON, VPREIS) VALUES (4, 2, "
                              "'2024-03-06', 6)"));
    // The days lie around the changes of price 1: the 4th is before the rise, the 5th and 7th are
    // at 4, and the 8th is back at 3.50.
    for (const char* d : {"2024-03-04", "2024-03-05", "2024-03-07", "2024-03-08"})
        anwesend(1, QLatin1String(d));
    anwesend(2, "2024-03-01");
    anwesend(2, "2024-03-06");
    start();
    // Either 5 or 6 may be picked on the tied date, so the expected value is asked from GetPreis.
    // What matters is that the day row agrees with it. The text uses a decimal comma to match
    // rows().
    const QString tied = preise->GetPreis(query, 2, day(2024, 3, 6)).toShortestText(u',');
    preise->CalcEssengeld(dataSet, query, QStringLiteral("K"), 100, day(2024, 3, 1),
                          day(2024, 3, 31));
    commit();
    // Sorted by status and then date: four days of price 1, followed by 1 March at the base price
    // 2 and 6 March at the tied price.
    EXPECT_EQ(rows(QStringLiteral("SELECT E.BETRAG FROM VQ_ESSENGELD E JOIN VQ_PLANER P ON P.ID = "
                                  "E.PLANER_ID ORDER BY P.STATUS_ID, P.DATUM")),
              (QStringList{"3,5", "4", "4", "3,5", "2", tied}));
}

TEST_F(MealMoneyTest, UnknownPersonKindWritesNothing)
{
    preis(1, "3.50");
    anwesend(1, "2024-03-01");
    start();
    // An unknown kind letter yields a zero sum and no exception.
    EXPECT_EQ(preise->CalcEssengeld(dataSet, query, QStringLiteral("X"), 100, day(2024, 3, 1),
                                    day(2024, 3, 31)),
              Currency());
    EXPECT_EQ(preise->CalcEssengeldGesamt(dataSet, query, QStringLiteral("X"), 100), Currency());
    commit();
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM VQ_ESSENGELD")), 0);
}

struct SplitCase
{
    // Becomes part of the test name in GoogleTest, so it may hold only letters, digits and
    // underscores and must be unique.
    const char* name;
    const char* modus;
    // Put into the SQL as it stands, so it needs a decimal point.
    const char* betrag;
    QStringList payers; // ZAHLER_ID|SOLL, first parent 10, rule payer 11
};

class MealMoneySplitTest : public MealMoneyTest, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P(MealMoneySplitTest, MonthRowIsSharedByTheRule)
{
    essengeldModus(2, "2020-01-01");
    preis(1, "3.50");
    beilis(500, "2024-03-01");
    // The month row is written by hand, 10 portions at 3.50, so that the split is tested without
    // the attendance calculation.
    db.execute(QStringLiteral(
        "INSERT INTO VQ_EGEINGABE (ID, QUELLE, KIND_ID, DATUM, PREIS_ID, UPOSART, ANZAHL, EBETRAG, "
        "BETRAG, GELOESCHT) VALUES (1, 1, 100, '2024-03-01', 1, 0, 10, 3.5, 35, 'N')"));
    beizahl(GetParam().modus, GetParam().betrag, "2024-01-01", "2024-12-31");
    start();

    preise->WritePosition(query, 100, 0, QStringLiteral("Essengeld aus Anwesenheit"),
                          QStringLiteral("A"), 0, QStringLiteral("V"), Currency(35),
                          day(2024, 3, 1));
    commit();
    EXPECT_EQ(rows(QStringLiteral("SELECT ZAHLER_ID, SOLL FROM VQ_BEILISX WHERE POSART = 'V' "
                                  "AND SOLL <> 0 ORDER BY ZAHLER_ID")),
              GetParam().payers);
    // The position keeps the undivided 35. The division shows only in the payer rows, and the
    // detail rows must add up to the same total whatever the rule.
    EXPECT_EQ(rows(QStringLiteral("SELECT BETRAG, QUELLE FROM VQ_BEILISY")), (QStringList{"35|A"}));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SUM(GPREIS) FROM VQ_BEILISZ")), QStringLiteral("35"));
}

// With 10 portions, rule Q lets payer 11 pay 1 per portion, which is 10, and leaves 25 to the
// parent. Rule P turns this round: the parent pays 1 per portion and payer 11 the other 25.
INSTANTIATE_TEST_SUITE_P(
    Rules, MealMoneySplitTest,
    ::testing::Values(SplitCase{"EurosPerPortion", "Q", "1", {"10|25", "11|10"}},
                      SplitCase{"PortionRule", "P", "1", {"10|10", "11|25"}},
                      // Not below the unit amount: all to the default payer.
                      SplitCase{"RuleNotBelowUnit", "Q", "3.5", {"10|35"}},
                      // A rest rule makes its payer the default payer.
                      SplitCase{"RestRule", "R", "3.5", {"11|35"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST_F(MealMoneyTest, RuleStartingMidMonthWithoutEndSplitsPerDay)
{
    essengeldModus(2, "2020-01-01");
    preis(1, "3.50");
    // Two days lie before the rule starts on the 15th and two after. Payer 11 pays 1 for each of
    // the later ones, so 2 of the 14, and the parent 12.
    for (const char* d : {"2024-03-04", "2024-03-05", "2024-03-18", "2024-03-19"})
        anwesend(1, QLatin1String(d));
    beilis(500, "2024-03-01");
    // Open end: valid from its start onwards.
    beizahl("F", "1", "2024-03-15", nullptr);
    start();

    EXPECT_EQ(preise->CalcEssengeld(dataSet, query, QStringLiteral("K"), 100, day(2024, 3, 1),
                                    day(2024, 3, 31)),
              Currency(14));
    commit();
    EXPECT_EQ(rows(QStringLiteral("SELECT BETRAG, QUELLE, BEZ FROM VQ_BEILISY")),
              (QStringList{"14|A|Essengeld aus Anwesenheit"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ZAHLER_ID, SOLL FROM VQ_BEILISX WHERE POSART = 'V' "
                                  "ORDER BY ZAHLER_ID")),
              (QStringList{"10|12", "11|2"}));
    // The two early days have one detail row each, the two later ones a row for each payer: 2 + 4
    // = 6.
    EXPECT_EQ(db.count(QStringLiteral("SELECT * FROM VQ_BEILISZ WHERE ANZAHL = 1")), 6);
}

} // namespace
} // namespace vt::test
