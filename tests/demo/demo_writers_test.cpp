/*
 * Runs the demo-data writers against a database and compares what they stored, read back as text,
 * with fixed expected strings. The fixture starts the writers' transaction and sets the demo date;
 * a test then writes through demo and reads through rows, value or field, which commit first
 * because the reading goes over another connection. Order matters inside a test: a family comes
 * before its child, and the fee place and the income come before the contract, since later writers
 * take ids and amounts from the earlier rows. Ids come from the writers' results, and are fixed by
 * hand only where an expected text is built from them.
 */
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/errors.h"
#include "demo/dm_demo.h"
#include "services/fees/dm_beitrag.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// GoogleTest builds a new fixture object for each test, so demo, its transaction and ort start
// afresh every time. rows and value hide the base functions of the same name; code that wants to
// read without committing has to name DemoTest explicitly.
class DemoWritersTest : public DemoTest
{
protected:
    DemoWritersTest()
    {
        // Members are constructed before the constructor body runs, so demo is ready here. The
        // transaction is started before the first writer call, and the date is set before a test
        // can write anything that depends on it.
        demo.tr.start();
        demo._SetDemoDatum(QStringLiteral("01.01.2026"), false);
    }

    // What the writers wrote, seen from the test's own connection.
    QStringList rows(const QString& sql)
    {
        // The retaining commit publishes the rows and leaves the transaction open, so a test can
        // go on writing after a read without another start. Without it the other connection would
        // not see the new rows. The base function is called by its qualified name because a plain
        // rows would call itself.
        QuyCommitRetaining(&demo.tr);
        return DemoTest::rows(sql);
    }
    // Commits and then reads, as rows does, but for a single value. field is built on it, so every
    // check through field also commits whatever demo has written up to then; those writes can no
    // longer be rolled back by a later step.
    QString value(const QString& sql)
    {
        QuyCommitRetaining(&demo.tr);
        return DemoTest::value(sql);
    }

    // An institution on a fee place with schedule B over the years around the program date.
    int kitaMitGanzHalbtags()
    {
        // ort is kept in the fixture so that a test can later look up fee kinds of the same place
        // with FindBeitragId. The schedule covers 2020 to 2030, which contains the 2026 contract
        // dates of the tests using this helper.
        ort = demo.GetFeePlace(QStringLiteral("Test_01"), QStringLiteral("Testort"));
        demo.CreateGanzHalbtagsBeiOrt(ort, date(2020, 1, 1), date(2030, 12, 31));
        DemoRow kita = demo.rows().begin(QStringLiteral("VQ_KITA"));
        kita.setStr("KURZ", QStringLiteral("Kita Test"));
        // This reference ties the institution to the fee place; a writer given only the
        // institution, such as InsertKindHisPreis with "GT-1", can reach the schedule through it.
        kita.setInt("BEITABORT", ort);
        return kita.insert();
    }

    // The column text is pasted into the statement, so it may be a whole SQL expression. Joining
    // with || yields NULL as soon as one part is NULL, hence the COALESCE around columns that may
    // be empty. The expression must not contain a marker such as %1, because arg(id) replaces the
    // lowest-numbered one left. Values joined by the engine look like 2026-01-01 and 45.00, while
    // a bare column read through rows or value looks like 01.01.2026 and 76,8.
    QString field(const QString& table, const QString& column, int id)
    {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(column, table).arg(id));
    }

    // demo.rows() hands out the row writer used for direct inserts; it has nothing to do with the
    // fixture's rows(sql), which reads.
    StubDemo demo;
    // Stays 0 until a test or kitaMitGanzHalbtags stores a fee place here.
    int ort = 0;
};

// Guardians are found by kind and short name, so a second family of the same name shares them;
// the second guardian lives where the first does, or both where a given address is.
TEST_F(DemoWritersTest, FamiliesOfOneNameShareTheirGuardians)
{
    // InsertEltern returns the id of the family and hands back the ids of the two guardians
    // through its reference arguments. Each call gets its own pair of variables, so the second
    // result can be compared with the first.
    int eb1 = 0, eb2 = 0, eb1b = 0, eb2b = 0;
    const int erste = demo.InsertEltern(QStringLiteral("Meier"), eb1, eb2);
    const int zweite = demo.InsertEltern(QStringLiteral("Meier"), eb1b, eb2b);
    EXPECT_NE(erste, zweite);
    EXPECT_EQ(eb1, eb1b);
    EXPECT_EQ(eb2, eb2b);
    // Both family rows must exist and point to the same two guardians. This also ties the ids
    // handed back through the references to what is stored in the table.
    EXPECT_EQ(rows(QStringLiteral("SELECT KURZ, EB1ID, EB2ID, POSTANBEID FROM VQ_ELTERN ORDER BY "
                                  "ID")),
              QStringList({QStringLiteral("Meier|%1|%2|N").arg(eb1).arg(eb2),
                           QStringLiteral("Meier|%1|%2|N").arg(eb1).arg(eb2)}));
    // section(u'|', 1) drops the first column and keeps the rest, so "Name|Street|12345|Town"
    // becomes "Street|12345|Town". The short names of the guardians differ, only their address has
    // to agree. value(0) gives an empty string instead of failing on an empty list.
    EXPECT_EQ(rows(QStringLiteral("SELECT KURZ, STR, PLZ, ORT FROM VQ_ADR WHERE ID = %1").arg(eb2))
                  .value(0)
                  .section(u'|', 1),
              rows(QStringLiteral("SELECT KURZ, STR, PLZ, ORT FROM VQ_ADR WHERE ID = %1").arg(eb1))
                  .value(0)
                  .section(u'|', 1));
    EXPECT_EQ(field("VQ_ADR", "KURZ", eb2), "Meier, Otto");

    // Passed as the optional last argument of InsertEltern, this address takes the place of the
    // one the guardians would otherwise get.
    const int adresse = demo.InsertAdr(QStringLiteral("S"), QStringLiteral("Wohnort"),
                                       QStringLiteral("12345"), QStringLiteral("Irgendwo"));
    int s1 = 0, s2 = 0;
    demo.InsertEltern(QStringLiteral("Schulz"), s1, s2, adresse);
    // The query has no ORDER BY, which does no harm here because the two expected rows are
    // identical.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT PLZ, ORT FROM VQ_ADR WHERE ID IN (%1, %2)").arg(s1).arg(s2)),
        QStringList({"12345|Irgendwo", "12345|Irgendwo"}));
}

// A child gets its file number from its id and the phone number of its address as emergency
// number; a contract row without an income record of the family leaves every fee column empty,
// and meal money 0 is no meal money.
TEST_F(DemoWritersTest, AChildAndAContractWithoutIncome)
{
    const int kita = kitaMitGanzHalbtags();
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Ohne"), eb1, eb2);
    const int kind =
        demo.InsertKindStr(elt, QStringLiteral("Ohne"), QStringLiteral("03.05.2022"), eb1, true);
    // The id is padded with zeros to four digits: 7 becomes K0007. The width is a minimum, so an
    // id from 10000 on is written in full.
    EXPECT_EQ(field("VQ_KIND", "BVAKTENZ", kind),
              QStringLiteral("K%1").arg(kind, 4, 10, QChar('0')));
    EXPECT_EQ(field("VQ_KIND", "NOTFALL", kind), field("VQ_ADR", "TEL1", eb1));
    // The birthday was handed over as the text 03.05.2022 and must arrive as a real date, which
    // the engine prints as 2022-05-03 inside a joined expression. The last argument true is stored
    // as J.
    EXPECT_EQ(field("VQ_KIND", "GEB || '|' || AUSWAERTIG || '|' || ADRESSEVON", kind),
              QStringLiteral("2022-05-03|J|%1").arg(eb1));

    // No InsertEltHis precedes this call, so the contract is written while the family has no
    // income record.
    const int his = demo.InsertKindHisPreis(elt, kind, QStringLiteral("HT-2"), kita,
                                            QStringLiteral("B"), date(2026, 1, 1));
    // 0 is the result for a contract that was not written; going on would only query a row that
    // does not exist.
    ASSERT_NE(his, 0);
    // COALESCE turns NULL into values that cannot be confused with stored ones: a fee of 0 would
    // show as 0, an empty fee as -1. The open end of the contract shows as 01.01.1900.
    EXPECT_EQ(rows(QStringLiteral("SELECT COALESCE(BEITRAG, -1), COALESCE(EINKOMMEN, -1), "
                                  "COALESCE(MAXBEITRAG, -1), COALESCE(FREISTELL, '-'), "
                                  "COALESCE(ELTHISPERSONENANZ, -1), COALESCE(ESSENGELD, -1), "
                                  "COALESCE(BIS, DATE '1900-01-01') FROM VQ_KINDHIS WHERE ID = %1")
                       .arg(his)),
              QStringList({"-1|-1|-1|-|-1|-1|01.01.1900"}));
    // An unknown fee kind is answered with 0 instead of an exception, and no row may be left
    // behind. The count after it is still 1, the contract written above.
    EXPECT_EQ(demo.InsertKindHisPreis(elt, kind, QStringLiteral("GIBTS"), kita, QStringLiteral("B"),
                                      date(2026, 1, 1)),
              0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDHIS"), "1");

    // The date handed over is the last day in care. The leaving row with status Z is dated one day
    // later, so 31.07.2026 is stored as 2026-08-01.
    const int abgang = demo.InsertKindHisZ(elt, kind, kita, date(2026, 7, 31));
    EXPECT_EQ(field("VQ_KINDHIS", "STATUS || '|' || DATUM", abgang), "Z|2026-08-01");
}

// With an income record the contract row carries the income data and the fee of the fee
// procedure, and every contract gets its care times, weekday times and a child message.
TEST_F(DemoWritersTest, AContractWithIncomeOnScheduleB)
{
    const int kita = kitaMitGanzHalbtags();
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Mit"), eb1, eb2);
    // Has to come before the contract, which copies the income data into its own row when it is
    // inserted. The empty TDateTime leaves the end of the income period open.
    demo.InsertEltHis(elt, QStringLiteral("N"), Currency(2000), date(2025, 1, 1), TDateTime(),
                      Currency());
    const int kind = demo.InsertKind(elt, QStringLiteral("Mit"), date(2022, 5, 3), eb1, false);
    const int gt1 = demo.FindBeitragId(ort, QStringLiteral("GT-1"));
    // Takes the id of a fee kind, whereas InsertKindHisPreis takes its short name and looks it up
    // itself. The 45 is the meal money, expected below as ESSENGELD 45.00.
    const int his = demo.InsertKindHis(elt, kind, gt1, kita, QStringLiteral("B"), date(2026, 1, 1),
                                       TDateTime(), Currency(45));

    EXPECT_EQ(field("VQ_KINDHIS", "EINKOMMEN || '|' || ESSENGELD || '|' || FREISTELL", his),
              "2000.00|45.00|N");
    // Checked for text first, since two empty results would also be equal. The procedure is then
    // asked with the contract's own data: institution, fee kind, start date, income 2000 and N.
    const QString beitrag = field("VQ_KINDHIS", "BEITRAG", his);
    EXPECT_FALSE(beitrag.isEmpty());
    EXPECT_EQ(beitrag, value(QStringLiteral("SELECT ABEITRAG FROM VQ_GET_BEITRAGK(%1, %2, DATE "
                                            "'2026-01-01', 2000, 'N', 0, 0)")
                                 .arg(kita)
                                 .arg(gt1)));
    // The text of the message is put together from the short name and the name of the fee kind,
    // here GT-1 and Ganztags 1. Kind. Renaming the kind in the schedule changes this expectation.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT BEZ, DATUM FROM VQ_KINDMELDUNG WHERE KIND_ID = %1").arg(kind)),
        QStringList({"Neuer Vertrag mit der Beitragsart GT-1 - Ganztags 1. Kind|01.01.2026"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME, WERT FROM VQ_KINDHISV WHERE KINDHIS_ID = %1 ORDER "
                                  "BY ID")
                       .arg(his)),
              QStringList({"ZEIT_MO_VONBIS|von 07.30 Uhr bis 15.45 Uhr",
                           "ZEIT_DI_VONBIS|von 07.30 Uhr bis 15.45 Uhr",
                           "ZEIT_MI_VONBIS|von 07.30 Uhr bis 15.45 Uhr",
                           "ZEIT_DO_VONBIS|von 07.30 Uhr bis 15.45 Uhr",
                           "ZEIT_FR_VONBIS|von 07.30 Uhr bis 11.45 Uhr"}));
    // mid(3) leaves out the first three rows and compares the rest. As exactly two rows must
    // remain, the contract has five weekday rows, of which only weekdays 4 and 5 are compared in
    // detail. The cast to text gives the times four decimals.
    EXPECT_EQ(rows(QStringLiteral("SELECT WOCHENTAG, CAST(VON AS VARCHAR(30)), CAST(BIS AS "
                                  "VARCHAR(30)), BEZ FROM VQ_KINDHISA WHERE "
                                  "KINDHIS_ID = %1 ORDER BY WOCHENTAG")
                       .arg(his))
                  .mid(3),
              QStringList({"4|06:15:00.0000|18:15:00.0000|Demodaten",
                           "5|08:30:00.0000|17:30:00.0000|Demodaten"}));
}

// A disability, a focus area and a funding of a child keep what kind they are and their period.
TEST_F(DemoWritersTest, PeriodsOfAChild)
{
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Zeit"), eb1, eb2);
    const int kind = demo.InsertKind(elt, QStringLiteral("Zeit"), date(2022, 5, 3), eb1, false);
    demo.InsertKindBehin(kind, 17, date(2025, 8, 1), date(2026, 7, 31));
    demo.InsertKindBrennp(kind, date(2025, 9, 1), TDateTime());
    // This writer takes its dates as texts, the two above take date values; all three have to end
    // up as dates in the table.
    demo.InsertKindFoerd(kind, 23, QStringLiteral("01.10.2025"), QStringLiteral("31.12.2025"));

    // The expected rows leave out the child's id, which is known only when the test runs. The loop
    // puts it in front: for id 5 the first row becomes "5|17|01.08.2025|31.07.2026". An open end
    // is shown as <null>.
    const struct
    {
        const char* sql;
        const char* row;
    } perioden[] = {
        {"SELECT KIND_ID, BEHINDERUNG_ID, VON, BIS FROM VQ_KINDBEHIN", "|17|01.08.2025|31.07.2026"},
        {"SELECT KIND_ID, COALESCE(BRENNPUNKT, 0), VON, BIS FROM VQ_KINDBRENNP",
         "|0|01.09.2025|<null>"},
        {"SELECT KIND_ID, FOERDERUNG_ID, VON, BIS FROM VQ_KINDFOERD", "|23|01.10.2025|31.12.2025"},
    };
    // Comparing with a list of one element also fails if a writer stored its row twice. The
    // statement is added to the failure text because all cases share this one check.
    for (const auto& periode : perioden)
        EXPECT_EQ(rows(QLatin1String(periode.sql)),
                  QStringList{QString::number(kind) + QLatin1String(periode.row)})
            << periode.sql;
}

// The yearly target commits the contracts written so far and lists the child's months up to
// the end of the program year.
TEST_F(DemoWritersTest, TheYearlyTargetOfAChild)
{
    const int kita = kitaMitGanzHalbtags();
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Soll"), eb1, eb2);
    demo.InsertEltHis(elt, QStringLiteral("N"), Currency(2000), date(2025, 1, 1), TDateTime(),
                      Currency());
    const int kind = demo.InsertKind(elt, QStringLiteral("Soll"), date(2022, 5, 3), eb1, false);
    // The start on 1 September decides how many months the target may list below.
    const int his = demo.InsertKindHisPreis(elt, kind, QStringLiteral("GT-1"), kita,
                                            QStringLiteral("B"), date(2026, 9, 1));
    // The check after this call deliberately uses DemoTest::value. The fixture's own value would
    // commit the contract itself, and the test would pass even if CreateKindJahressoll did not
    // commit.
    demo.CreateKindJahressoll(kind);
    // Seen from another connection without a further commit.
    EXPECT_EQ(
        DemoTest::value(QStringLiteral("SELECT COUNT(*) FROM VQ_KINDHIS WHERE ID = %1").arg(his)),
        "1");
    const QString beitrag = field("VQ_KINDHIS", "BEITRAG", his);
    // With a fee of 0 the comparison below would say nothing about the amounts, so the test stops
    // here.
    ASSERT_NE(beitrag, "0");
    // Adds up the positions of kind B per month. A contract from 1 September in a program year
    // ending in December gives four months, each with the full fee of the contract; no month of
    // the next year may appear.
    EXPECT_EQ(rows(QStringLiteral("SELECT L.DATUM, SUM(X.SOLL) FROM VQ_BEILIS L JOIN VQ_BEILISX X "
                                  "ON X.BEILIS_ID = L.ID WHERE L.KIND_ID = %1 AND X.POSART = 'B' "
                                  "GROUP BY L.DATUM ORDER BY L.DATUM")
                       .arg(kind)),
              QStringList({"01.09.2026|" + beitrag, "01.10.2026|" + beitrag,
                           "01.11.2026|" + beitrag, "01.12.2026|" + beitrag}));
}

// The Saxony-Anhalt cap: a fee kind limits the contribution to 60 % of its fee, -1 frees the
// contract, 0 leaves it as it is.
TEST_F(DemoWritersTest, TheSixtyPercentCap)
{
    const int kita = kitaMitGanzHalbtags();
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Kapp"), eb1, eb2);
    demo.InsertEltHis(elt, QStringLiteral("N"), Currency(2000), date(2025, 1, 1), TDateTime(),
                      Currency());
    const int kind = demo.InsertKind(elt, QStringLiteral("Kapp"), date(2022, 5, 3), eb1, false);
    // Each call writes another contract with the same data, so the three contracts start with
    // equal fees and differ afterwards only by the cap set on them.
    const auto vertrag = [&] {
        return demo.InsertKindHisPreis(elt, kind, QStringLiteral("GT-1"), kita, QStringLiteral("B"),
                                       date(2026, 1, 1));
    };
    const auto beitrag = [&](int id) { return field("VQ_KINDHIS", "BEITRAG", id); };
    // Asks the fee procedure directly, with the date, income and flags of the contracts above. By
    // default it returns the fee itself; another expression over ABEITRAG can be passed to let the
    // engine do the calculation.
    const auto fee = [&](const char* art, const char* expression = "ABEITRAG") {
        return value(QStringLiteral("SELECT %1 FROM VQ_GET_BEITRAGK(%2, %3, DATE "
                                    "'2026-01-01', 2000, 'N', 0, 0)")
                         .arg(QLatin1String(expression))
                         .arg(kita)
                         .arg(demo.FindBeitragId(ort, QLatin1String(art))));
    };
    const int gekappt = vertrag();
    const int frei = vertrag();
    const int ohne = vertrag();
    // Read before a cap is set. The assertion after it makes sure that the contracts start from
    // the plain GT-1 fee, without which the comparisons further down would have no basis.
    const QString voll = beitrag(gekappt);
    ASSERT_EQ(voll, fee("GT-1"));
    demo.SetSAnhalt60Von(gekappt, demo.FindBeitragId(ort, QStringLiteral("HT-1")));
    demo.SetSAnhalt60Von(frei, -1);
    demo.SetSAnhalt60Von(ohne, 0);
    // The engine rounds 60 % of the HT-1 fee to two places. The cast gives the result the scale of
    // an amount, so that its text can match that of the stored column.
    EXPECT_EQ(beitrag(gekappt), fee("HT-1", "CAST(ROUND(ABEITRAG * 0.6, 2) AS NUMERIC(12, 2))"));
    EXPECT_LT(beitrag(gekappt).toDouble(), voll.toDouble());
    EXPECT_EQ(beitrag(frei), "0");
    EXPECT_EQ(beitrag(ohne), voll);
    // The 0 is stored as a value and does not turn into NULL, which field would not show as "0".
    EXPECT_EQ(field("VQ_KINDHIS", "SANHALT_60VON", ohne), "0");
}

// The recompute of the contract fees keeps the cap: a fee kind, -1 and 0 after it as before.
TEST_F(DemoWritersTest, TheCapSurvivesTheRecompute)
{
    // This test builds a small schedule of its own with round fees, so the expected amounts can be
    // worked out by hand.
    ort = demo.GetFeePlace(QStringLiteral("Burg"), QStringLiteral("Stadt Burg"));
    const int periode = demo.InsertBeiOrt(ort, 15, date(2022, 1, 1), date(2036, 1, 1), false, false,
                                          true, false, 1, 1);
    // Creates a fee kind with a single income band, so every income in it pays the same fee.
    // fromRaw counts ten-thousandths, which makes the upper limit 999999.9999; the income of 2000
    // used below lies well inside.
    const auto art = [&](const char* kurz, int beitrag) {
        const int id = demo.InsertBeitragShort(ort, QStringLiteral("K"), QLatin1String(kurz),
                                               QLatin1String(kurz));
        demo.InsertBeiTab(periode, id, 0, Currency::fromRaw(9999999999), beitrag, 1,
                          QStringLiteral("N"), 0, QString(), 300);
        return id;
    };
    const int k09 = art("K09", 160);
    const int k45 = art("K45", 128);
    DemoRow kitaRow = demo.rows().begin(QStringLiteral("VQ_KITA"));
    kitaRow.setStr("KURZ", QStringLiteral("Kita Burg"));
    kitaRow.setInt("BEITABORT", ort);
    const int kita = kitaRow.insert();
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Ukk"), eb1, eb2);
    demo.InsertEltHis(elt, QStringLiteral("N"), Currency(2000), date(2025, 1, 1), TDateTime(),
                      Currency());
    const int kind = demo.InsertKind(elt, QStringLiteral("Ukk"), date(2021, 5, 3), eb1, false);

    // The order must match the list erwartet further down, since the fees are compared by
    // position.
    const int kappungen[] = {k45, -1, 0};
    QList<int> vertraege;
    for (int kappung : kappungen) {
        // The contract is written with its full K09 fee of 160 first; the cap is then applied to
        // the finished row.
        vertraege.append(demo.InsertKindHis(elt, kind, k09, kita, QStringLiteral("B"),
                                            date(2026, 1, 1), TDateTime(), 0));
        demo.SetSAnhalt60Von(vertraege.last(), kappung);
    }
    const auto beitraege = [&] {
        QStringList result;
        for (int id : vertraege)
            result.append(field("VQ_KINDHIS", "BEITRAG", id));
        return result;
    };
    // The first contract pays 60 % of the K45 fee, 128 x 0.6 = 76.8, instead of 160. The second
    // has -1 and pays nothing, the third has 0 and keeps 160.
    const QStringList erwartet{"76,8", "0", "160"};
    EXPECT_EQ(beitraege(), erwartet);
    // Reading the fees just before has also committed the contracts and their caps, so the
    // recompute starts from committed rows. A recompute that ignored the caps would bring all
    // three back to 160.
    dmBeitrag()->RecalcKindHisBeitrag();
    EXPECT_EQ(beitraege(), erwartet);
}

// The setters that change a field of many rows or of a family's guardian.
TEST_F(DemoWritersTest, FieldSetters)
{
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Feld"), eb1, eb2);
    const int kind = demo.InsertKind(elt, QStringLiteral("Feld"), date(2022, 5, 3), eb1, false);
    // Gives the second guardian a foreign account before the domestic BICs are cleared. Only in
    // this order does the test show that ClearDomesticBIC empties the first guardian's BIC and
    // leaves the foreign one alone.
    demo.SetAdrBankIban(eb2, QStringLiteral("CH"), QStringLiteral("U"), QStringLiteral("UBSWCHZH"));
    demo.ClearDomesticBIC();
    // Writes the prefix and the id padded to six digits into the addresses: id 12 gives A-000012.
    // Both guardians are expected to have it, though no id is passed.
    demo.SetAdrAktenzeichen(QStringLiteral("A-"), 6);
    // Addresses the guardian through the family. The first guardian's BEM must stay empty, which
    // the "-" in the expected row shows.
    demo.SetEB2Str(elt, "BEM", 0, QStringLiteral("Zweiter"));
    // The blanks around the name must be trimmed, and the empty first name must be stored as NULL.
    demo.SetKindName(kind, QStringLiteral(" Neu "), QStringLiteral("W"), QString());
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ID, BVAKTENZ, COALESCE(BIC, '-'), ZAHLART, "
                            "COALESCE(BEM, '-') FROM VQ_ADR WHERE ID IN (%1, %2) ORDER BY ID")
                 .arg(eb1)
                 .arg(eb2)),
        QStringList(
            {QStringLiteral("%1|A-%2|-|L|-").arg(eb1).arg(eb1, 6, 10, QChar('0')),
             QStringLiteral("%1|A-%2|UBSWCHZH|U|Zweiter").arg(eb2).arg(eb2, 6, 10, QChar('0'))}));
    // Only the country prefix of the IBAN is compared; the digits are not part of the expectation.
    EXPECT_TRUE(field("VQ_ADR", "IBAN", eb2).startsWith("CH"));
    EXPECT_EQ(field("VQ_KIND", "KURZ || '|' || GESCHL || '|' || COALESCE(VOR, '-')", kind),
              "Neu|W|-");
}

// Planner rows stop before the end day, stay inside the child's contract and skip weekends and
// holidays; meal entries count the whole month and split a second price n div 2 / rest.
TEST_F(DemoWritersTest, PlannerAndMealEntries)
{
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Plan"), eb1, eb2);
    const int kind = demo.InsertKind(elt, QStringLiteral("Plan"), date(2022, 5, 3), eb1, false);
    const int da =
        demo.EnsureKalSta(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("da"));
    const int weg =
        demo.EnsureKalSta(QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("krank"));
    const QString d = QString::number(da);
    const QString w = QString::number(weg);
    // Written directly as a row because the planner needs only the child, the status and the
    // period of the contract. It runs from Wednesday 4 March to 31 March 2026.
    DemoRow his = demo.rows().begin(QStringLiteral("VQ_KINDHIS"));
    his.setInt("KIND_ID", kind);
    his.setStr("STATUS", QStringLiteral("B"));
    his.setDate("DATUM", date(2026, 3, 4));
    his.setDate("BIS", date(2026, 3, 31));
    his.insert();
    // Lists the planned days of one person for one kind of plan, in date order, so an extra day
    // fails the check just as a day left out does.
    const auto tage = [&](const QString& art, int person) {
        return rows(QStringLiteral("SELECT DATUM, STATUS_ID FROM VQ_PLANER WHERE ART = '%1' AND "
                                   "PERSON_ID = %2 ORDER BY DATUM")
                        .arg(art)
                        .arg(person));
    };
    // Monday 2 March to Monday 9 March: the contract starts on Wednesday.
    demo.InsertPlaner(kind, QStringLiteral("K"), da, date(2026, 3, 2), date(2026, 3, 9));
    // Of the range 2 to 9 March, the 2nd and 3rd lie before the contract, the 7th and 8th are a
    // weekend and the 9th is the end day, which is not included. That leaves the 4th to the 6th.
    EXPECT_EQ(tage("K", kind),
              QStringList({"04.03.2026|" + d, "05.03.2026|" + d, "06.03.2026|" + d}));
    // Start and end are the same day, and as the end day does not count, this call must write
    // nothing. The list for M below would otherwise contain 2 March.
    demo.InsertPlaner(kind, QStringLiteral("M"), da, date(2026, 3, 2), date(2026, 3, 2));
    // Good Friday and Easter Monday are holidays everywhere.
    demo.InsertPlaner(kind, QStringLiteral("M"), da, date(2026, 4, 1), date(2026, 4, 8));
    // From 1 to 7 April, Good Friday the 3rd, the weekend and Easter Monday the 6th drop out. The
    // days lie after the end of the child's contract on 31 March and are written all the same, so
    // the contract limits plan kind K but not M.
    EXPECT_EQ(tage("M", kind),
              QStringList({"01.04.2026|" + d, "02.04.2026|" + d, "07.04.2026|" + d}));
    // Three cases in a row: the 5th already has a row, whose status is changed; Tuesday the 10th
    // has none and gets one; the 14th is a Saturday and stays empty.
    demo.SetPlanerStatus(kind, QStringLiteral("K"), date(2026, 3, 5), weg);
    demo.SetPlanerStatus(kind, QStringLiteral("K"), date(2026, 3, 10), weg);
    demo.SetPlanerStatus(kind, QStringLiteral("K"), date(2026, 3, 14), weg);
    EXPECT_EQ(tage("K", kind), QStringList({"04.03.2026|" + d, "05.03.2026|" + w, "06.03.2026|" + d,
                                            "10.03.2026|" + w}));

    const int essen = demo.InsertPreisTag(QStringLiteral("ME"), QStringLiteral("Mittag"), 3, 0);
    const int obst = demo.InsertPreisTag(QStringLiteral("OB"), QStringLiteral("Obst"), 1, 0);
    // July 2026 has 23 working days, August 21.
    demo.InsertEGEingaben(1, kind, essen, date(2026, 7, 20), date(2026, 8, 2), obst);
    // The range touches July and August, and both months are counted in full although it begins on
    // 20 July. The first price gets 23 div 2 = 11 days and the second the remaining 12; for August
    // it is 10 and 11. The amount is days times price, for example 11 x 3 = 33.
    EXPECT_EQ(rows("SELECT DATUM, KURZ, ANZAHL, EBETRAG, BETRAG, KIND_ID, COALESCE(ADR_ID, 0) "
                   "FROM VQ_EGEINGABE ORDER BY ID"),
              QStringList({QStringLiteral("01.07.2026|ME|11|3|33|%1|0").arg(kind),
                           QStringLiteral("01.07.2026|OB|12|1|12|%1|0").arg(kind),
                           QStringLiteral("01.08.2026|ME|10|3|30|%1|0").arg(kind),
                           QStringLiteral("01.08.2026|OB|11|1|11|%1|0").arg(kind)}));

    // No VQ_BEILIS row has been written yet for the child in March, and the call must throw. The
    // row with id 900 inserted next is the one the two later corrections attach to.
    EXPECT_ANY_THROW(demo._SetBeilisY(1, elt, 0, QStringLiteral("H"), 5, QStringLiteral("Korr"),
                                      QStringLiteral("B"), date(2026, 3, 1), kind));
    // Two corrections of one kind in one month are two positions.
    QuyExecSQL(demo.qu,
               QStringLiteral("INSERT INTO VQ_BEILIS (ID, ELT_ID, KIND_ID, KITA_ID, DATUM) VALUES "
                              "(900, :ELT_ID, :KIND_ID, 1, :DATUM)"),
               {{"ELT_ID", elt}, {"KIND_ID", kind}, {"DATUM", date(2026, 3, 1)}});
    // fromRaw(35000) stands for 3.5, which the reader prints as 3,5.
    demo._SetBeilisY(1, elt, 0, QStringLiteral("H"), Currency::fromRaw(35000),
                     QStringLiteral("Bankgebühr"), QStringLiteral("S"), date(2026, 3, 1), kind);
    demo._SetBeilisY(1, elt, 0, QStringLiteral("H"), 10, QStringLiteral("sonstiges "),
                     QStringLiteral("S"), date(2026, 3, 1), kind);
    // Both corrections have the same family, child, month and kind S and differ in text and
    // amount. They must stay two rows and not be added up or overwritten; the trailing blank of
    // the second text is kept as well.
    EXPECT_EQ(rows("SELECT BEILIS_ID, POSART, BETRAG, BEZ, QUELLE FROM VQ_BEILISY ORDER BY ID"),
              QStringList({"900|S|3,5|Bankgebühr|H", "900|S|10|sonstiges |H"}));
}

// The small records keep their values: a priority or month 0 stays 0, the fixed amounts of a
// monthly record, an accident with the next doctor, a municipality in its district.
TEST_F(DemoWritersTest, SmallRecords)
{
    demo.EnsureDemoBearbeiter();
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Klein"), eb1, eb2);
    const int kind = demo.InsertKind(elt, QStringLiteral("Klein"), date(2022, 5, 3), eb1, false);
    demo.InsertKindNotfall(kind, eb2, 0);
    demo.InsertKindW(kind, eb2);
    // This local variable hides the fixture's member ort, which keeps its 0 in this test.
    const int ort = demo.GetFeePlace(QStringLiteral("O"), QStringLiteral("Ort"));
    const int periode =
        demo.InsertBeiOrt(ort, 0, date(2026, 1, 1), TDateTime(), false, false, false, false, 0, 0);
    demo.InsertBeiOrtBFM(periode, 8);
    demo.InsertBeiOrtVFM(periode, 12);
    const int monat = demo.InsertBeiMon(kind, date(2026, 2, 1));
    const int todo = demo.InsertToDo(eb1, 0, QStringLiteral("Anrufen"));
    const int unfall = demo.InsertUnfall(kind, 0, date(2026, 2, 3));
    const int landkreis = demo.InsertAdr(QStringLiteral("C"), QStringLiteral("Kreis"));
    const int gemeinde =
        demo.InsertGemeinde(QStringLiteral("Dorf"), QStringLiteral("01234"), landkreis);
    EXPECT_EQ(rows("SELECT PRIO, ADR_ID FROM VQ_KINDNOTFALL"),
              QStringList({QStringLiteral("0|%1").arg(eb2)}));
    EXPECT_EQ(rows("SELECT MONAT FROM VQ_BEIORTBFM UNION ALL SELECT MONAT FROM VQ_BEIORTVFM"),
              QStringList({"8", "12"}));
    // InsertBeiMon was given only the child and the month, so all five amounts come from the
    // writer itself.
    EXPECT_EQ(field("VQ_BEIMON",
                    "ESSENGELD || '|' || GETRAENKEGELD || '|' || SONSTKOST || '|' || ZUSBETR || "
                    "'|' || ZUSATZSTD",
                    monat),
              "20.00|10.00|5.00|50.00|10.00");
    // The creation day is 16 December 2026 and not the demo date 01.01.2026 set in the
    // constructor. The two dates are separate, and an expectation must use the right one.
    EXPECT_EQ(
        field("VQ_TODO", "PRIO || '|' || ERLEDIGT || '|' || PRIVAT || '|' || ANGELEGT_AM", todo),
        "0|N|0|2026-12-16 00:00:00.0000");
    // The test passes no doctor to choose from, so it only checks that the writer entered one, not
    // which.
    EXPECT_FALSE(field("VQ_UNFALL", "ARZT_ID", unfall).isEmpty());
    EXPECT_EQ(
        field("VQ_UNFALL", "QUELLE || U_TOEDLICH || U_SCHILDERUNG_V || U_SCHILDERUNG_A", unfall),
        "1NNN");
    EXPECT_EQ(field("VQ_ADR", "ORT || '|' || PLZ || '|' || LANDKREIS_ID", gemeinde),
              QStringLiteral("Dorf|01234|%1").arg(landkreis));
}

// A reminder written again reopens the done one instead of adding a second; a voucher number
// carries the check digits of child and voucher; letters, saved queries, appointments and the
// Berlin pass keep their fixed values.
TEST_F(DemoWritersTest, RemindersVouchersLettersAndAppointments)
{
    demo.EnsureDemoBearbeiter();
    // Sets the current user in the state shared with the writers before the voucher is written;
    // its ERFASSTVON is expected to hold this id.
    datenbank.BearbeiterID = demo.CurrentUser();
    const int grund = demo.GetOrInsertUnivers(25, QStringLiteral("DEMO_KIND"), QString());
    const int wv = demo.InsertWiedervorlage(QStringLiteral("K"), 5, QStringLiteral("Anrufen"),
                                            grund, QStringLiteral("03.02.2026"));
    // Marks the reminder as done directly in the table, so that the next call meets a finished
    // one.
    QuyExecSQL(demo.qu, QStringLiteral("UPDATE VQ_WIEDERV SET WVERLEDIGT = 'J'"));
    // Kind, person, text, reason and date are all the same as before, so the existing id must come
    // back and WVERLEDIGT must be N again.
    EXPECT_EQ(demo.InsertWiedervorlage(QStringLiteral("K"), 5, QStringLiteral("Anrufen"), grund,
                                       QStringLiteral("03.02.2026")),
              wv);
    // Only the kind differs, E instead of K. That is enough to make it a different reminder with a
    // row of its own.
    EXPECT_NE(demo.InsertWiedervorlage(QStringLiteral("E"), 5, QStringLiteral("Anrufen"), grund,
                                       QStringLiteral("03.02.2026")),
              wv);
    EXPECT_EQ(rows("SELECT WVART, WVFUERWEN_ID, WVDATUM, WVBEM, WVERLEDIGT FROM VQ_WIEDERV ORDER "
                   "BY ID"),
              QStringList({"K|5|03.02.2026|Anrufen|N", "E|5|03.02.2026|Anrufen|N"}));

    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Gut"), eb1, eb2);
    // The child is written directly with the fixed id 7, because the voucher number contains the
    // id and the whole text is to be compared.
    DemoRow sieben = demo.rows().begin(QStringLiteral("VQ_KIND"));
    sieben.useId(7);
    sieben.setInt("ELT_ID", elt);
    sieben.setStr("KURZ", QStringLiteral("Gut, Kind"));
    sieben.insert();
    // Sets the generator to 11, so the next voucher draws 12. Generators lie outside transaction
    // control, so demo sees the new value although it is set over the test's connection.
    DemoTest::db.execute(QStringLiteral("SET GENERATOR VQ_KINDGUTSCHEIN TO 11"));
    const int gutschein = demo.InsertKindGutschein(7, date(2026, 1, 1), date(2026, 7, 31));
    EXPECT_EQ(gutschein, 12);
    // Child 7 and voucher 12 each appear padded to eight digits, followed by the check digits.
    // Other ids would change those digits too, which is why both are fixed above.
    EXPECT_EQ(field("VQ_KINDGUTSCHEIN", "GUTSCHEIN || '|' || BEZ || '|' || ERFASSTVON", gutschein),
              QStringLiteral("00000007/00000012/1-9/3|Demodaten|%1").arg(demo.CurrentUser()));
    // The number is built from the record's own id: 3 gives BP_0003. The 23 handed over appears as
    // MITTAGESSEN, while the 0.50 is supplied by the writer.
    const int pass = demo.InsertBerlinPass(7, date(2026, 1, 1), date(2026, 12, 31), 23, eb1);
    EXPECT_EQ(field("VQ_BERLINPASS", "NUMMER || '|' || VKP_BETRAG || '|' || MITTAGESSEN", pass),
              QStringLiteral("BP_%1|0.50|23.00").arg(pass, 4, 10, QChar('0')));

    const int brief =
        demo.InsertBrief(QStringLiteral("E"), date(2026, 12, 16), QStringLiteral("Einladung"), eb1);
    demo.InsertBriefAdr(brief, eb1, 2, QStringLiteral("für Kind Gut"));
    // The join gives one row per recipient. A single expected row shows that InsertBrief, although
    // it receives eb1, adds no recipient of its own beside the one from InsertBriefAdr.
    EXPECT_EQ(rows(QStringLiteral("SELECT B.KURZ, B.BETRIFFT, B.BRIEFTEXT, A.QUELLE, A.KURZ, "
                                  "A.STICHTAG, COALESCE(A.BETRIFFT_ID, 0) FROM VQ_BRIEF B JOIN "
                                  "VQ_BRIEFADR A ON A.BRIEF_ID = B.ID WHERE B.ID = %1")
                       .arg(brief)),
              QStringList({"Demobrief E|Einladung|Vielen Dank|2|für Kind Gut|16.12.2026|0"}));
    const int sql = demo.InsertSqlDemo();
    EXPECT_EQ(field("VQ_SQL", "WOFUER || '|' || KURZ || '|' || BEZ", sql),
              "2|Alle Kinder|noch nicht geboren");
    // The saved query runs and finds the children not born yet.
    const int bald = demo.InsertKind(elt, QStringLiteral("Gut"), date(2099, 3, 1), eb1, false);
    // The statement text is read from the table and then executed as it stands. section(u'|', 0,
    // 0) keeps the first column, which must be the id of the child born in 2099.
    EXPECT_EQ(rows(field("VQ_SQL", "INHALT", sql)).value(0).section(u'|', 0, 0),
              QString::number(bald));

    demo.InsertTerminJaehrlich(eb1, QStringLiteral("Geburtstag"), date(1970, 5, 1), 1);
    demo.InsertTerminZeitraum(eb1, QStringLiteral("Testen"), date(2026, 12, 16), date(2027, 1, 13),
                              0);
    // The last argument of both writers ends up in PRIVAT, 1 for the birthday and 0 for the
    // period. The yearly appointment has no end, shown here as 01.01.1900.
    EXPECT_EQ(rows("SELECT KURZ, ART, WIEDERH, PRIVAT, CAST(VON AS DATE), COALESCE(CAST(BIS AS "
                   "DATE), DATE '1900-01-01') FROM VQ_TERMIN ORDER BY ID"),
              QStringList({"Geburtstag|J|0|1|01.05.1970|01.01.1900",
                           "Testen|Z|0|0|16.12.2026|13.01.2027"}));
}

// The payer-split presets, the extra contract's sum and a payment dated by a frame text.
TEST_F(DemoWritersTest, SplitsExtraContractsAndPayments)
{
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Zahl"), eb1, eb2);
    const int kind = demo.InsertKind(elt, QStringLiteral("Zahl"), date(2022, 5, 3), eb1, false);
    demo.InsertBeiZahlVoll(elt, kind, eb1, date(2026, 1, 1), TDateTime());
    // The text variant must treat an empty end text as an open end, just as the other variant
    // treats an empty TDateTime.
    demo.InsertBeiZahlHalbStr(elt, kind, eb2, QStringLiteral("01.02.2026"), QString());
    demo.InsertXBSBVoll(elt, kind, eb1, date(2026, 1, 1), date(2026, 6, 30));
    demo.InsertXBSBHalb(elt, kind, eb1, date(2026, 1, 1), TDateTime());
    demo.InsertXBSBEssengeldEuro(elt, kind, eb2, date(2026, 1, 1), TDateTime());
    EXPECT_EQ(
        rows("SELECT VON, COALESCE(BIS, DATE '1900-01-01'), CALCMODUS, BETRAG, WOFUER, "
             "UPOSART, COALESCE(KINDHIS_ID, 0) FROM VQ_BEIZAHL ORDER BY ID"),
        QStringList({"01.01.2026|01.01.1900|%|100|B|0|0", "01.02.2026|01.01.1900|%|50|B|0|0"}));
    // The full and half presets are percentages, 100 and 50. The meal money preset is a fixed
    // amount instead, with mode D, the value 1 and V as its purpose.
    EXPECT_EQ(rows("SELECT BIS, CALCMODUS, BETRAG, WOFUER, UPOSART FROM VQ_XBSB ORDER BY ID"),
              QStringList({"30.06.2026|%|100|B|0", "<null>|%|50|B|0", "<null>|D|1|V|0"}));

    const int zus =
        demo.InsertKindZus(elt, kind, date(2026, 1, 1), TDateTime(), QStringLiteral("Musik"));
    const int musik = demo.InsertPreisMonat(QStringLiteral("MU"), QStringLiteral("Musik"), 12);
    // A price record with nothing but a short name. It shows that an extra contract line without a
    // price gets the amount 0 and an empty unit, and does not spoil the sum.
    DemoRow leer = demo.rows().begin(QStringLiteral("VQ_PREISE"));
    leer.setStr("KURZ", QStringLiteral("LEER"));
    const int ohnePreis = leer.insert();
    demo.InsertKindZusX(zus, musik);
    demo.InsertKindZusX(zus, ohnePreis);
    EXPECT_EQ(rows(QStringLiteral("SELECT BETRAG, KURZ, EINHEIT FROM VQ_KINDZUSX WHERE ZUS_ID = %1 "
                                  "ORDER BY ID")
                       .arg(zus)),
              QStringList({"12|MU|Monat", "0|LEER|<null>"}));
    // The sum lives in the contract row and must follow its lines: 12 + 0 = 12.
    EXPECT_EQ(field("VQ_KINDZUS", "SUMME", zus), "12");

    // The date arrives as a text and is used twice: converted, it becomes DATUM, and unchanged it
    // is kept as BEZ.
    const int zahlung = demo.InsertBeilisE(eb1, elt, kind, QStringLiteral("15.03.2026"), 80);
    EXPECT_EQ(field("VQ_BEILISE", "CAST(DATUM AS DATE) || '|' || BEZ || '|' || BETRAG", zahlung),
              "2026-03-15|15.03.2026|80.00");
}

// A value too long for its column is the writer's fault and is named before the engine sees it;
// a year that gives no date is shown with the drawn day.
TEST_F(DemoWritersTest, BadInputIsNamed)
{
    // FAIL sits inside the try block and is reached only if nothing is thrown. An exception of
    // another type is not caught here and fails the test as well.
    try {
        demo.InsertBeitragShort(0, QStringLiteral("K"), QStringLiteral("VIEL-ZU-LANG"),
                                QStringLiteral("Zu lang"));
        FAIL() << "no error";
    } catch (const QuyException& e) {
        EXPECT_TRUE(e.message().contains("dm_Demo")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("VQ_BEITRAG.ART")) << e.message().toStdString();
    }
    // value commits before it counts, so even a row left pending by the failed insert would show
    // up.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEITRAG"), "0");

    // Emptied first, so that the messages counted below come from this call alone. The count is
    // asserted before last(), which must not be called on an empty list.
    recordedMessages().clear();
    EXPECT_ANY_THROW(demo.RandomDateInYear(123456));
    ASSERT_GE(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().startsWith("_DD(123456)01.01.123456 "))
        << recordedMessages().last().text().toStdString();
}

// The four schedules: their kinds, bands, open upper limits and names.
TEST_F(DemoWritersTest, FeeSchedules)
{
    ort = demo.GetFeePlace(QStringLiteral("Test_01"), QStringLiteral("Testort"));
    // Asking again with the same names must return the existing fee place and not create a second
    // one.
    EXPECT_EQ(demo.GetFeePlace(QStringLiteral("Test_01"), QStringLiteral("Testort")), ort);
    const int b = demo.CreateGanzHalbtagsBeiOrt(ort, date(2020, 1, 1), date(2030, 12, 31));
    // Adds its fee kinds to the period created just before, so the id of that period has to be
    // known first. The Krippe schedule in the next call gets a period of its own.
    demo.CreateHortBeitraege(ort, b);
    const int d = demo.CreateKrippeKitaBeiOrt(ort, date(2020, 1, 1), date(2030, 12, 31));
    const int a = demo.InsertStundenBeitrag(ort, b, QStringLiteral("K"), QStringLiteral("S8"),
                                            QStringLiteral("Acht Stunden"), 100, 0.1, 8, 3);

    EXPECT_EQ(field("VQ_BEIORT",
                    "INFOMATAG || '|' || EINKOMMEN || PERSONEN || OHNEBEITRAG || "
                    "OHNEELTHIS || '|' || ZUSBETR || '|' || PROGVERSION",
                    b),
              "15|JNNN|1.0000|2536");
    // Gives one string per income band, sorted by its lower limit. It selects by the short name of
    // the fee kind alone and does not filter by place or period, so a name must be unique within
    // the test.
    const auto tab = [&](const QString& art) {
        return rows(QStringLiteral("SELECT T.EKVON || '|' || T.EKBIS || '|' || T.BEITRAG || '|' || "
                                   "T.FAKTOR || '|' || T.FAKTOR2 || '|' || T.FAKTOR3 || '|' || "
                                   "T.CALCMODUS || '|' || T.FIXBETRAG FROM VQ_BEITAB T JOIN "
                                   "VQ_BEITRAG B ON B.ID = T.BEITRAG_ID WHERE B.ART = '%1' ORDER "
                                   "BY T.EKVON")
                        .arg(art));
    };
    // Up to 1130 the fee is 0 in mode N. The second band starts one cent higher, so no income
    // falls between the two, and 1000000 serves as its open upper limit.
    EXPECT_EQ(tab("HT-2"), QStringList({"0.00|1130.00|0.00|1.0000|1.0000|1.0000|N|0.00",
                                        "1130.01|1000000.00|0.00|0.1300|0.8333|1.0000|J|151.00"}));
    const QStringList hort = tab("H2-60");
    // The size is asserted before single bands are picked by index. From band 1 to band 10 there
    // are nine steps of 250 in income and 0.10 in the factor: 700.01 + 2250 = 2950.01 and 0.33 +
    // 0.90 = 1.23.
    ASSERT_EQ(hort.size(), 11);
    EXPECT_EQ(hort.value(1), "700.01|950.00|0.00|0.3300|0.8500|1.1500|S|15.00");
    EXPECT_EQ(hort.value(10), "2950.01|1000000.00|0.00|1.2300|0.8500|1.1500|S|15.00");
    // The three HT kinds of the half-day schedule also begin with H and are left out. The 99
    // equals nine times the eleven bands seen for H2-60.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_BEITAB T JOIN VQ_BEITRAG B ON B.ID = "
                                   "T.BEITRAG_ID WHERE B.ART STARTING WITH 'H' AND B.ART <> "
                                   "'HT-1' AND B.ART <> 'HT-2' AND B.ART <> 'HT-3'")),
              "99");
    EXPECT_EQ(tab("U40_K3"), QStringList({"0.00|999999.99|24.00|0.7300|0.0720|0.8000|K|241.20"}));
    // Finds the kind by its letter, hours and number of children, without the caller having to
    // build the short name U40_K3.
    const int u40k3 = demo.FindStundenBeitragId(ort, QStringLiteral("U"), 40, 3);
    EXPECT_EQ(field("VQ_BEITRAG", "BEZ || '|' || STUNDEN || '|' || STUNDENKURZ", u40k3),
              "Krippe bis 40 Stunden ab 3 Kinder |40.000|bis 40 Stunden ");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_BEITAB WHERE BEIORT_ID = %1").arg(d)),
              "18");
    EXPECT_EQ(tab("S8"), QStringList({"0.00|19999.99|100.00|1.0000|1.0000|1.0000|N|0.00",
                                      "20000.00|999999.99|125.00|1.0000|1.0000|1.0000|N|0.00"}));
    // The weekly hours follow from the daily ones: 8 hours on 5 days give MB_WSTUNDEN 40.
    EXPECT_EQ(field("VQ_BEITRAG",
                    "BEZ2 || '|' || STUNDENKURZ || '|' || MB_WSTUNDEN || '|' || "
                    "MB_WTAGE || '|' || STA_FRUEH || STA_INTEGR || '|' || "
                    "STA_BRANDENBURG_P || '|' || ERMGRUND",
                    a),
              "3|8 Stunden|40.000|5|JN|3|Nicht ermäßigt");
    // An unknown short name gives 0, which callers have to check before using it as an id.
    EXPECT_EQ(demo.FindBeitragId(ort, QStringLiteral("GIBTS")), 0);
}

// Shares split what the family does not pay of the unreduced fee; a price rise starts from the
// price itself, with one base row dated day 0.
TEST_F(DemoWritersTest, SharesAndPriceRises)
{
    const int teil = demo.InsertBeiTabAnteile(QStringLiteral("K"), 0, 0, 0, 1000, 100, 1,
                                              QStringLiteral("N"), 0, QString());
    const int voll = demo.InsertBeiTabAnteile(QStringLiteral("K"), 0, 0, 0, 1000, 300, 1,
                                              QStringLiteral("N"), 0, QString());
    const auto anteile = [&](int id) {
        return field("VQ_BEITAB",
                     "UNGEKUERZT || '|' || COALESCE(ANTEILLAND, -1) || '|' || "
                     "COALESCE(ANTEILKREIS, -1) || '|' || COALESCE(ANTEILKOMMUNE, -1)",
                     id);
    };
    // The family pays 100 of an unreduced 300, so 200 are left to share out: 40, 50 and 110, or
    // 20, 25 and 55 percent. With a fee of 300 nothing is left, and the three shares stay NULL,
    // shown as -1.
    EXPECT_EQ(anteile(teil), "300.00|40.00|50.00|110.00");
    EXPECT_EQ(anteile(voll), "300.00|-1.00|-1.00|-1.00");

    const int preis = demo.InsertPreisTag(QStringLiteral("ES"), QStringLiteral("Essen"), 2, 3);
    demo.InsertPreisErhoehung(preis, 10, date(2026, 1, 1));
    // Also reckoned from the base price: 5 % on 2.00 gives 2.10, where building on the first rise
    // would give 2.31. The base row must not be added a second time; its date 1899-12-30 is day 0
    // of TDateTime.
    demo.InsertPreisErhoehung(preis, 5, date(2026, 6, 1));
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT VON || '|' || VPREIS FROM VQ_PREISHIS WHERE PREIS_ID = %1 ORDER "
                       "BY VON")
                       .arg(preis)),
              QStringList({"1899-12-30|2.00", "2026-01-01|2.20", "2026-06-01|2.10"}));
}

} // namespace
} // namespace vt::test

namespace vt::test {
namespace {

// Adds nothing to the fixture and only groups its tests under a suite name of their own; the
// constructor and the reading helpers are inherited.
class DemoInstitutionsTest : public DemoWritersTest
{
};

// An institution takes its number as id, the fee-office data built from it, four buildings and
// a cost centre per position kind; it is the current institution only while it is the only one.
TEST_F(DemoInstitutionsTest, AnInstitutionWithItsBuildingsGroupsAndStaff)
{
    demo.SetStandardParameters(10);
    // The constructor has already started this transaction once. The second start follows
    // SetStandardParameters and precedes the first writer call, an order the other test that sets
    // these parameters keeps too.
    demo.tr.start();
    EXPECT_EQ(
        demo.InsertKita(12, QStringLiteral("Kita Zwölf"), 0, 0, 0, 0, 0, 0, QString(), QString()),
        12);
    // The number 12 is padded to four digits in the texts, as in HPZ_0012, and forms the end of
    // the account number 40000012.
    EXPECT_EQ(field("VQ_KITA",
                    "BVKONTO || '|' || HPZ_AZ || '|' || BVSTEUERNUMMER || '|' || SACHKONTO || '|' "
                    "|| MAXKINDER || '|' || CAST(OEFFBB AS VARCHAR(20))",
                    12),
              "40000012|HPZ_0012|08150012|SK_0012|96|17:30:00.0000");
    EXPECT_EQ(rows("SELECT KURZ FROM VQ_ADR WHERE ART = 'Y' AND KITA_ID = 12 ORDER BY ID"),
              QStringList({"Hauptgebäude (Kita12)", "Nebengebäude 1(Kita12)",
                           "Nebengebäude 2(Kita12)", "Nebengebäude 3(Kita12)"}));
    // The cost centres are the institution's number on top of a base per position kind: 4000 + 12
    // for B and 5000 + 12 for V.
    EXPECT_EQ(rows("SELECT POSART, KOSTENSTELLE FROM VQ_KITA_PK WHERE KITA_ID = 12 ORDER BY ID"),
              QStringList({"B|4012", "V|5012"}));
    // Has to be checked before the next institution is written, because that insert resets AktKita
    // to 0.
    EXPECT_EQ(datenbank.AktKita, 12);
    demo.InsertKita(13, QStringLiteral("Kita Dreizehn"), 0, 0, 0, 0, 0, 0, QString(), QString());
    EXPECT_EQ(datenbank.AktKita, 0);
    // Passes on the cost centre of institution 12. The count after it must still be 1, so an
    // existing cost centre is reused and not created again.
    demo.InsertKita(12 + 1000, QStringLiteral("Kita Zwölf B"), 0, 0, 0, 0,
                    demo.KitaIntField(12, QStringLiteral("KOSTENST_ID")), 0, QString(), QString());
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID = 12 AND KURZ = '12'"), "1");

    const int gruppe = demo.InsertHortGruppe(12, QStringLiteral("Hortgruppe"), QStringLiteral("H"));
    // The five periods join without a gap: each begins at the time the one before it ends, from
    // 0600 to 1800.
    EXPECT_EQ(rows(QStringLiteral("SELECT LFDNR, VON, BIS, KURZ, BEZ FROM VQ_GRUPPEOEFF WHERE "
                                  "GRUPPE_ID = %1 ORDER BY LFDNR")
                       .arg(gruppe)),
              QStringList({"1|0600|0700|Mo-Fr|Auffanggruppe", "2|0700|1200|Mo-Fr|Frühdienst",
                           "3|1200|1300|Mo-Fr|Auffanggruppe", "4|1300|1600|Mo-Fr|Spätdienst",
                           "5|1600|1800|Mo-Fr|Auffanggruppe"}));
    EXPECT_EQ(field("VQ_GRUPPE", "MBART || '|' || MAXANZ || '|' || RAUMFLAECHE", gruppe),
              "T|16|25.25");

    const int mit = demo.InsertMitarbeiterin3(12);
    EXPECT_EQ(field("VQ_ADR", "ART || '|' || MITMELDEBOGEN || '|' || GESCHL || '|' || AN1", mit),
              "M|J|W|Frau");
    // Each period begins the day after the previous one ends. The middle one is the parental leave
    // with 0 hours, and the last one is open and has 32 hours instead of 40.
    EXPECT_EQ(rows(QStringLiteral("SELECT ALS, ARBSTUNDEN, VONDAT, COALESCE(BISDAT, DATE "
                                  "'1900-01-01'), URLAUB FROM VQ_MITHIS WHERE MIT_ID = %1 ORDER BY "
                                  "ID")
                       .arg(mit)),
              QStringList({"Gruppenleiterin|40|01.12.2023|31.05.2026|26",
                           "Erziehungsurlaub|0|01.06.2026|31.05.2027|26",
                           "Gruppenleiterin|32|01.06.2027|01.01.1900|26"}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_ADR_U WHERE ADR_ID = %1").arg(mit)),
              "1");
    // Start and end are the same day; for such a one-day event the end is left empty.
    const int gleich =
        demo.InsertMitXF(mit, QStringLiteral("Kurs"), date(2026, 3, 2), date(2026, 3, 2));
    EXPECT_EQ(field("VQ_MITX", "ART || '|' || COALESCE(DATBIS, DATE '1900-01-01')", gleich),
              "F|1900-01-01");
}

// The address with every field: the first child's family, child and institution, the standard
// references, a password nobody knows, and every text field still empty holds its own name.
TEST_F(DemoInstitutionsTest, AnAddressWithEveryField)
{
    demo.SetStandardParameters(10);
    demo.tr.start();
    const int kita = kitaMitGanzHalbtags();
    int eb1 = 0, eb2 = 0;
    const int elt = demo.InsertEltern(QStringLiteral("Voll"), eb1, eb2);
    const int kind = demo.InsertKind(elt, QStringLiteral("Voll"), date(2022, 5, 3), eb1, false);
    // Gives the child its institution before the address is written, since InsertAdrAllFields is
    // expected to take family, child and institution from the first child.
    demo.SetKindInt(kind, "KITA_ID", kita);

    const int id = demo.InsertAdrAllFields();
    EXPECT_EQ(field("VQ_ADR",
                    "ART || '|' || KURZ || '|' || ELT_ID || '|' || KIND_ID || '|' || KITA_ID || "
                    "'|' || TOP10 || '|' || GLAEUBIGERID || '|' || BVAKTENZ2 || '|' || GEBNAME || "
                    "'|' || GESCHL",
                    id),
              QStringLiteral("S|SonstigeAdresseMitAllenFeldern|%1|%2|%3|10|DE98ZZZ09999999999|"
                             "SonstigeAdresseMitAllenFeldern|GEBNAME|G")
                  .arg(elt)
                  .arg(kind)
                  .arg(kita));
    // The inner joins also check the references themselves: if either pointed to no row, the query
    // would return nothing.
    EXPECT_EQ(value(QStringLiteral("SELECT K.KURZ || '|' || U.BEZ FROM VQ_ADR A JOIN VQ_ADR K ON "
                                   "K.ID = A.KRK_ID JOIN VQ_UNIVERS U ON U.ID = A.MITQUALIFIKATION "
                                   "WHERE A.ID = %1")
                        .arg(id)),
              "Universa|Qualifikation SonstigeAdresseMitAllenFeldern");
    EXPECT_NE(field("VQ_ADR", "COALESCE(PASSWORT, 0)", id), "0");
    QStringList leer;
    const QString table = QStringLiteral("VQ_ADR");
    // Goes through the columns as the writer knows them, so a text column added to the table later
    // is covered without changing the test. Numbers and dates are skipped by the size and memo
    // conditions before a query is run for them.
    for (const QString& column : DemoRowWriter::columnsOf(table))
        if ((DemoRowWriter::columnSize(table, column) > 0 ||
             DemoRowWriter::isMemo(table, column)) &&
            value(QStringLiteral("SELECT COUNT(*) FROM VQ_ADR WHERE ID = %1 AND %2 IS NULL")
                      .arg(id)
                      .arg(column)) == "1")
            leer.append(column);
    // Comparing the list instead of its length makes a failure print the names of the columns that
    // are still empty.
    EXPECT_EQ(leer, QStringList());
}

// Inventory received more than four weeks before the program date is inspected, newer is not.
TEST_F(DemoInstitutionsTest, InventoryInspections)
{
    const int alt =
        demo.InsertInventar(0, 1, 0, 0, 0, 0, 0, 100, QStringLiteral("Rutsche"),
                            QStringLiteral("Rutsche"), QStringLiteral("Stück"), date(2026, 1, 5));
    // Seen from 16 December 2026, the day SmallRecords finds as the creation day, 1 December is
    // only 15 days back, while the 5 January used above is far beyond four weeks.
    const int neu =
        demo.InsertInventar(0, 1, 0, 0, 0, 0, 0, 100, QStringLiteral("Tisch"),
                            QStringLiteral("Tisch"), QStringLiteral("Stück"), date(2026, 12, 1));
    EXPECT_EQ(field("VQ_INVENTAR", "NUMMER || '|' || DATEINGANG", alt),
              QStringLiteral("%1|2026-01-05").arg(alt, 4, 10, QChar('0')));
    // The exact number of inspections is left open; at least one must exist, and the check after
    // it expects the first by name.
    EXPECT_GE(
        value(QStringLiteral("SELECT COUNT(*) FROM VQ_INVINSP WHERE INVENTAR_ID = %1").arg(alt))
            .toInt(),
        1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT MIN(KURZ) FROM VQ_INVINSP WHERE INVENTAR_ID = %1").arg(alt)),
        "1. Inspektion");
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM VQ_INVINSP WHERE INVENTAR_ID = %1").arg(neu)),
        "0");
}

} // namespace
} // namespace vt::test
