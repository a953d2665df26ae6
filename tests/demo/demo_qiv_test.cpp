/*
 * Checks what the generator writes for cash books, budgets, projects, statistics and notes. Each
 * test runs one set through build(), which calls the generator and commits, and then reads the
 * tables with SQL. The rows come back as text with the columns joined by "|", so the expectations
 * also pin number format and row order. The expected dates and counts depend on the program date
 * the base fixture fixes; another date would shift the monthly series.
 */
#include "base/errors.h"
#include "demo/dm_demo.h"
#include "tests/demo/demo_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class DemoQivTest : public DemoTest
{
protected:
    // The writers leave committing to the generation; the test reads what a set wrote.
    template <typename Set> bool build(Set set)
    {
        // The result is kept until after the commit and handed on, so a set that reports failure
        // is committed as well; the callers stop on it with ASSERT_TRUE.
        const bool done = (demo.*set)();
        demo.tr.commitRetaining();
        return done;
    }

    // Built after the base constructor has fixed the clock and loaded the database, and destroyed
    // before the base destructor finalises the instances.
    StubDemo demo;
};

// Set 1 on a program date in 2026: the reference year 2008 moves to 2026, so the series from
// August 2007 run monthly from August 2025 up to December 2026.
TEST_F(DemoQivTest, TheFirstSetBuildsCashBooksBudgetsSeriesProjectsAndStatistics)
{
    ASSERT_TRUE(build(&TdmDemo::CreateQivDemo1));
    EXPECT_EQ(
        rows("SELECT Q.KURZ, Q.ART, A.KURZ, Q.BLZ IS NOT NULL FROM VQ_QIV Q JOIN VQ_ADR A "
             "ON A.ID = Q.BEARBEITER ORDER BY Q.ID"),
        QStringList({"Kassenbuch 1|K|Bearbeiter Kassenbuch 1|False",
                     "Kassenbuch 2|K|Bearbeiter Kassenbuch 2|False",
                     "Bankkonto 1|B|Chefkassierer|True", "Bankkonto 2|B|Chefkassierer|True"}));
    EXPECT_EQ(rows("SELECT R.KURZ, COUNT(*) FROM VQ_ROLLE R JOIN VQ_ROLLEX X ON X.ROLLE_ID = R.ID "
                   "WHERE R.KURZ <> 'SuperUser' GROUP BY R.KURZ ORDER BY R.KURZ"),
              QStringList({"Bearbeiter Kassenbuch|2", "Chefkassierer|5"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVUDGET"), "10");
    EXPECT_EQ(value("SELECT BUDGET FROM VQ_QIVUDGET U JOIN VQ_QIVKAT K ON K.ID = U.KAT_ID WHERE "
                    "K.KURZ = 'HH' AND U.VON = '2026-01-01'"),
              "8800");

    // Six series of 17 months, four opening balances, three single bookings, 16 invoices.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVEA"), "125");
    // The upper bound is exclusive so that all of December 2026 counts: five months of 2025 and
    // twelve of 2026 make 17.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVEA WHERE KURZ = 'Aldi' AND DATUM >= '2025-08-01' "
                    "AND DATUM < '2027-01-01'"),
              "17");
    EXPECT_EQ(rows("SELECT FIRST 1 E.BELEG, E.KURZ, E.BETRAG FROM VQ_QIVEA E JOIN VQ_QIV Q ON "
                   "Q.ID = E.QIV_ID WHERE Q.KURZ = 'Kassenbuch 1' ORDER BY E.DATUM, E.ID"),
              QStringList({"KB1_001|Anfangsbestand|1000"}));
    // The projects' invoices come after the renumbering.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVEA WHERE BELEG STARTING WITH 'KB1_'"), "53");
    // Amounts are compared as text, with a decimal comma and a minus sign for money going out.
    EXPECT_EQ(value("SELECT BETRAG FROM VQ_QIVEA WHERE KURZ = 'Nikolaus'"), "-33,33");

    // The second join on the project table picks the parent, so only the children of this one room
    // are listed. Four children with two invoices each account for 8 of the 16 invoices.
    EXPECT_EQ(rows("SELECT P.KURZ, COUNT(E.ID), SUM(E.BETRAG) FROM VQ_QIVPROJEKT P JOIN "
                   "VQ_QIVPROJEKT O ON O.ID = P.OBER_ID JOIN VQ_QIVEA E ON E.PROJEKT_ID = P.ID "
                   "WHERE O.KURZ = 'Gruppenzimmer 1' GROUP BY P.KURZ ORDER BY P.KURZ"),
              QStringList({"Malerarbeiten|2|-3000", "Maurerarbeiten|2|-3000",
                           "Schneiderarbeiten|2|-3000", "Tischlerarbeiten|2|-3000"}));

    // The total row has no source and stands first at level 0, its sources below it at level 1.
    // The blank at the end of its description belongs to the expected text.
    EXPECT_EQ(rows("SELECT X.KURZ, X.BEZ, X.QUELLE_ID IS NULL, X.LFDNR, X.EBENE FROM VQ_QIVSTATX X "
                   "JOIN VQ_QIVSTAT S ON S.ID = X.QIVSTAT_ID WHERE S.WOFUER = 22 ORDER BY X.LFDNR"),
              QStringList({"Gesamt|Summe der Buchungen für Kostenstelle |True|1|0",
                           "H1|Summe der Buchungen für Kostenstelle H1|False|2|1",
                           "H2|Summe der Buchungen für Kostenstelle H2|False|3|1"}));
    // LIST promises no order of its own, so the inner query sorts the rows by LFDNR first.
    EXPECT_EQ(value("SELECT LIST(X.KURZ, ',') FROM (SELECT X.KURZ FROM VQ_QIVSTATX X JOIN "
                    "VQ_QIVSTAT S ON S.ID = X.QIVSTAT_ID WHERE S.WOFUER = 21 ORDER BY X.LFDNR) X"),
              "Zweig 1,EG,SP,SG,Zweig 2,HH,VW,Anfang");

    // A second generation starts the ids and vouchers again.
    const QString firstId = value("SELECT MIN(ID) FROM VQ_QIVEA");
    // The second run replaces the first instead of adding to it: the lowest booking id is the same
    // again, there are four books and not eight, and the cashier's address exists once.
    ASSERT_TRUE(build(&TdmDemo::CreateQivDemo1));
    EXPECT_EQ(value("SELECT MIN(ID) FROM VQ_QIVEA"), firstId);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIV"), "4");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR WHERE ART = 'B' AND KURZ = 'Chefkassierer'"), "1");
}

TEST_F(DemoQivTest, TheSecondSetKeepsTheCurrentUserAndBooksEightCategories)
{
    const int user = demo.EnsureDemoBearbeiter();
    ASSERT_TRUE(build(&TdmDemo::CreateQivDemo2));
    EXPECT_EQ(demo.CurrentUser(), user);
    // The four categories cover each pairing of signs: K1 has budget and booking positive, K4 only
    // the budget, K5 only the booking, K8 neither. Project bookings are kept out of the join, as
    // they would add further rows to a category.
    EXPECT_EQ(rows("SELECT K.KURZ, U.BUDGET, E.BETRAG FROM VQ_QIVKAT K JOIN VQ_QIVUDGET U ON "
                   "U.KAT_ID = K.ID JOIN VQ_QIVEA E ON E.KAT_ID = K.ID AND E.PROJEKT_ID IS NULL "
                   "WHERE K.KURZ IN ('K1', 'K4', 'K5', 'K8') ORDER BY K.KURZ"),
              QStringList({"K1|1200|1000", "K4|1200|-1600", "K5|-1200|1000", "K8|-1200|-1600"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVEA"), "24");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVSTAT"), "0");
}

TEST_F(DemoQivTest, NotesFormATreeOfTwoHundredAndEightyAndABadStatisticSourceIsRefused)
{
    demo.EnsureDemoBearbeiter();
    ASSERT_TRUE(build(&TdmDemo::CreateNotizenDemo));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_NOTIZ"), "280");
    // The inner join to the parent drops a note without one, so two rows also prove that both
    // parents exist: the note hangs below its category, and the category below the main one.
    EXPECT_EQ(rows("SELECT N.KURZ, V.KURZ FROM VQ_NOTIZ N JOIN VQ_NOTIZ V ON V.ID = N.VATER_ID "
                   "WHERE N.KURZ IN ('02.03 Kategorie', '02.03.10 Notiz') ORDER BY N.KURZ"),
              QStringList({"02.03 Kategorie|02. Oberkategorie", "02.03.10 Notiz|02.03 Kategorie"}));

    // ADD_FAILURE is reached only if the call returns normally. An exception of another type is
    // not caught here and fails the test through the framework.
    try {
        demo.InsertQivStatX(1, 0, QStringLiteral("x"), 0, 23, 1, 0);
        ADD_FAILURE() << "source kind 23 was taken";
    } catch (const QuyException& error) {
        // Only this part of the message is compared, so text around it may change; the refused
        // value and the name of the value list must appear.
        EXPECT_TRUE(error.message().contains(
            QStringLiteral("Wert 23 ist für VQ_QIVSTATX_QUELLE nicht definiert.")));
    }
}

} // namespace
} // namespace vt::test
