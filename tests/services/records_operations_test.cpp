/*
 * Runs the record operations of TdmOT, and the shift entry that goes with them, against a test
 * database and compares the rows they leave behind. The operations work through query and dataSet,
 * which share the fixture's transaction tr. commit() closes both and ends that transaction before
 * db looks at what an operation wrote, so a new step has to keep that order. Duplicate checks are
 * judged by their return value and by the text caught in recordedMessages().
 */
#include "base/dates/date_time.h"
#include "base/db/sql_conditions.h"
#include "services/shifts.h"
#include "tests/services/records_fixture.h"

using namespace vt::test;

namespace {

using RecordsOperationsTest = RecordsTest;

TEST_F(RecordsOperationsTest, AddressesAndDuplicateChecks)
{
    // An empty name makes the operation build one from the kind and the new id, so id 12 would
    // read "B - 12". The check joins the columns with ||, which yields NULL as soon as one part is
    // NULL, so it also fails if a default is left unset.
    const int user = ot.AddAdresse(query, "B", "");
    const int parent = ot.AddAdresse(query, "E", "Meier");
    commit();
    EXPECT_EQ(db.value(QString("SELECT KURZ || ZAHLART || GESCHL || BVMELDUNG || BERUFSTAETIG || "
                               "MITMELDEBOGEN FROM VQ_ADR WHERE ID = %1")
                           .arg(user)),
              QString("B - %1BWNNN").arg(user));
    // Name and kind are compared without regard to case. The last argument is an id to leave out,
    // so a record being edited does not collide with itself; 0 leaves out none.
    EXPECT_TRUE(ot.AdrKurzExists(query, "MEIER", false, "e", 0));
    EXPECT_FALSE(ot.AdrKurzExists(query, "Meier", false, "E", parent));
    EXPECT_FALSE(ot.AdrKurzExists(query, "Meier", false, "B", 0));
    EXPECT_EQ(ot.GetMaxAdrId(query, "E"), parent);
    EXPECT_EQ(ot.GetMaxAdrId(query, "X"), 0);

    // Emptied so that last() cannot be an earlier message. The text repeats the spelling asked
    // for, "meier", not the stored "Meier".
    recordedMessages().clear();
    EXPECT_TRUE(ot.AdrKurzExists(query, "meier", true, "E", 0));
    EXPECT_EQ(recordedMessages().last().text(),
              "Es gibt bereits eine Adresse mit dem Kurznamen \rmeier");

    db.execute("INSERT INTO VQ_BLZ (ID, BLZ, KURZ) VALUES (5, '10010010', 'Postbank')");
    EXPECT_TRUE(ot.BLZExists(query, "10010010", true, 0));
    EXPECT_EQ(recordedMessages().last().text(),
              "Es gibt bereits eine BLZ \r10010010 eingetragen für die Bank Postbank");
    EXPECT_FALSE(ot.BLZExists(query, "10010010", false, 5));
    EXPECT_TRUE(ot.BankNameExists(query, "POSTBANK", true, 0));
    EXPECT_EQ(recordedMessages().last().text(),
              "Es gibt bereits eine Bank \rPOSTBANK eingetragen mit der BLZ 10010010");
}

TEST_F(RecordsOperationsTest, GrantRechtReachesEveryExistingUser)
{
    const int a = ot.AddAdresse(query, "B", "A");
    const int b = ot.AddAdresse(query, "B", "B");
    ot.AddAdresse(query, "E", "Eltern");
    commit();
    // a holds the right beforehand and the parent is no user, so the run may add one row, for b. A
    // second row for a would make the count 3.
    db.execute(QString("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (%1, 103)").arg(a));
    ot.GrantRechtAllUsers(dataSet, query, 103);
    commit();
    EXPECT_EQ(db.count("SELECT * FROM VQ_RECHTE WHERE RECHT_ID = 103"), 2);
    EXPECT_EQ(db.count(QString("SELECT * FROM VQ_RECHTE WHERE BEARBEITER_ID = %1").arg(b)), 1);
}

TEST_F(RecordsOperationsTest, DistributeSollMinutenUsesTheHistoryValidOnTheDate)
{
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Kita')");
    const int mit = ot.AddAdresse(query, "M", "Mit");
    commit();
    // An ended row with other hours must not count; the open row gives 8 hours.
    db.execute(QString("INSERT INTO VQ_MITHIS (ID, KITA_ID, MIT_ID, VONDAT, BISDAT, ARBSTUNDEN) "
                       "VALUES (1, 1, %1, '2020-01-01', '2023-12-31', 40)")
                   .arg(mit));
    db.execute(QString("INSERT INTO VQ_MITHIS (ID, KITA_ID, MIT_ID, VONDAT, ARBSTUNDEN) VALUES (2, "
                       "1, %1, '2024-01-01', 8)")
                   .arg(mit));
    int id = 10;
    for (const char* day : {"2024-03-04", "2024-03-05", "2024-03-06"})
        db.execute(QString("INSERT INTO VQ_MITANW (ID, MIT_ID, VON, BIS, MINUTEN) VALUES (%1, %2, "
                           "'%3 08:00', '%3 13:00', 300)")
                       .arg(id++)
                       .arg(mit)
                       .arg(day));
    // Eight hours make 480 minutes for the week of 4 March. Handed out in day order, the first day
    // takes its full 300, the second the remaining 180 and the third nothing. The ended 40-hour
    // row would give 2400 minutes and cover all three days.
    ot.DistributeSollMinuten(query, mit, TDateTime::encodeDate(2024, 3, 6));
    commit();
    // LIST skips NULL, so -1 stands in for a day without target minutes; the inner ORDER BY puts
    // the values in day order.
    EXPECT_EQ(db.value("SELECT LIST(COALESCE(SOLLMINUTEN, -1)) FROM (SELECT SOLLMINUTEN FROM "
                       "VQ_MITANW ORDER BY VON)"),
              "300,180,-1");
}

TEST_F(RecordsOperationsTest, AShiftRunFillsEachWeekFromTheEmploymentOfItsStaffMember)
{
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Kita')");
    const int schicht = ot.AddSchicht(query, 1, 0, "Früh", "0700");
    const int a = ot.AddAdresse(query, "M", "A");
    const int b = ot.AddAdresse(query, "M", "B");
    commit();
    // A works 40 hours a week, from 11 March 10; B 5.
    const struct
    {
        int mit;
        // The statement puts quotes around von, but bis brings its own, because an open end has to
        // arrive as the bare word NULL and not as text.
        const char *von, *bis;
        int stunden;
    } employments[] = {{a, "2020-01-01", "'2024-03-10'", 40},
                       {a, "2024-03-11", "NULL", 10},
                       {b, "2020-01-01", "NULL", 5}};
    int id = 1;
    for (const auto& e : employments)
        db.execute(QString("INSERT INTO VQ_MITHIS (ID, KITA_ID, MIT_ID, VONDAT, BISDAT, "
                           "ARBSTUNDEN) VALUES (%1, 1, %2, '%3', %4, %5)")
                       .arg(id++)
                       .arg(e.mit)
                       .arg(e.von, e.bis)
                       .arg(e.stunden));
    // Hours worked without target minutes: a Saturday, and the very start of a week.
    id = 101;
    for (const auto& [mit, von] :
         {std::pair{a, "2024-03-09 08:00"}, {a, "2024-03-11 00:00"}, {b, "2024-03-09 08:00"}})
        db.execute(QString("INSERT INTO VQ_MITANW (ID, MIT_ID, VON, BIS, MINUTEN) VALUES (%1, %2, "
                           "'%3', DATEADD(300 MINUTE TO TIMESTAMP '%3'), 300)")
                       .arg(id++)
                       .arg(mit)
                       .arg(von));
    // The shift queries join the fixture's transaction, so the commit() below also covers what
    // they write.
    shifts::ShiftQueries queries(query.transaction());
    // 4 March 2024 is a Monday, so the remainders 2 and 3 are Saturday the 9th and Sunday the
    // 10th. A gets ten working days, B five.
    for (int day = 4; day <= 15; ++day)
        if (day % 7 != 2 && day % 7 != 3)
            shifts::SetMitSchicht(queries, a, TDateTime::encodeDate(2024, 3, day), schicht);
    for (int day = 4; day <= 8; ++day)
        shifts::SetMitSchicht(queries, b, TDateTime::encodeDate(2024, 3, day), schicht);
    // A shift day has 480 target minutes. A's first week has 2400, which leaves room for the
    // Saturday's 300; the second has 600, so 600 - 480 = 120 go to the row at midnight. B's 300
    // are used up by the first shift day, hence -1.
    commit();
    // Each week's first day leaves room up to the hours of that week's employment.
    EXPECT_EQ(db.rows("SELECT MIT_ID, CAST(VON AS DATE), COALESCE(SOLLMINUTEN, -1) FROM VQ_MITANW "
                      "WHERE MINUTEN = 300 ORDER BY MIT_ID, VON"),
              (QStringList{QString("%1|09.03.2024|300").arg(a), QString("%1|11.03.2024|120").arg(a),
                           QString("%1|09.03.2024|-1").arg(b)}));
    EXPECT_EQ(db.count(QString("SELECT * FROM VQ_MITANW WHERE SOLLMINUTEN = 480")), 15);
}

TEST_F(RecordsOperationsTest, ShiftsAndFollowUps)
{
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Kita')");
    const int schicht = ot.AddSchicht(query, 1, 0, "Früh", "0700");
    commit();
    // Five rows of 480 minutes make 2400. COUNT(GRP_ID) passes over NULL, so the final 0 says that
    // no row has a group.
    EXPECT_EQ(db.value(QString("SELECT COUNT(*) || '/' || SUM(MINUTEN) || '/' || "
                               "COUNT(GRP_ID) FROM VQ_SCHICHTX WHERE SCHICHT_ID = %1")
                           .arg(schicht)),
              "5/2400/0");

    const TDateTime due = TDateTime::encodeDate(2024, 5, 1);
    const int first = ot.SetWiedervorlage(dataSet, query, "", 7, due, 42, "K");
    commit();
    EXPECT_EQ(db.value(QString("SELECT WVERLEDIGT || COALESCE(WVBEM, '-') FROM VQ_WIEDERV WHERE "
                               "ID = %1")
                           .arg(first)),
              "N-");
    db.execute("UPDATE VQ_WIEDERV SET WVERLEDIGT = 'J'");
    // Asked again with the same keys but another text, the operation finds the finished entry,
    // reopens it and returns its id instead of adding a second one.
    EXPECT_EQ(ot.SetWiedervorlage(dataSet, query, "x", 7, due, 42, "K"), first);
    commit();
    EXPECT_EQ(db.value("SELECT WVERLEDIGT FROM VQ_WIEDERV"), "N");
    EXPECT_EQ(db.count("SELECT * FROM VQ_WIEDERV"), 1);
}

TEST_F(RecordsOperationsTest, HamburgContributionKinds)
{
    db.execute("INSERT INTO VQ_BEIORT (ID, ORT_ID) VALUES (4, 3)");
    ot.AddHamburgBeitragsarten(query, 3, Currency(), 4);
    commit();
    EXPECT_EQ(db.count("SELECT * FROM VQ_BEITRAG WHERE ORT_ID = 3"), 50);
    EXPECT_EQ(db.count("SELECT * FROM VQ_BEITAB WHERE BEIORT_ID = 4 AND UNGEKUERZT IS NULL AND "
                       "CALCMODUS = 'N'"),
              50);
    // The table rows go first because their BEITRAG_ID points to the kinds. Both tables are
    // emptied so that the next check sees the second run alone.
    db.execute("DELETE FROM VQ_BEITAB");
    db.execute("DELETE FROM VQ_BEITRAG");
    ot.AddHamburgBeitragsarten(query, 3, Currency(20), 4);
    commit();
    // DISTINCT folds the rows into one entry per care letter and amount, so a single deviating row
    // would add a fourth entry. The amounts are 25, 40 and 50 times the 20 handed in.
    EXPECT_EQ(db.value("SELECT LIST(DISTINCT T.BETREUUNG || CAST(B.UNGEKUERZT AS INTEGER)) FROM "
                       "VQ_BEITAB B JOIN VQ_BEITRAG T ON T.ID = B.BEITRAG_ID"),
              "H500,K800,U1000");
}

TEST_F(RecordsOperationsTest, FillKindKommuneStartsTheHistoryAtTheFirstContract)
{
    const int kommune = ot.AddAdresse(query, "G", "Stadt");
    commit();
    const int eltern = 7;
    db.execute("INSERT INTO VQ_ELTERN (ID) VALUES (7)");
    // Child 1 starts at its first contract; 2 has no municipality; 3 a contract before 1990.
    const struct
    {
        int id;
        QString kommune;
        QString datum;
    } children[] = {{1, QString::number(kommune), "2020-08-01"},
                    {2, "NULL", "2020-08-01"},
                    {3, QString::number(kommune), "1989-08-01"}};
    for (const auto& child : children) {
        db.execute(QString("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, BV_KOMMUNE) VALUES (%1, %2, "
                           "'K%1', %3)")
                       .arg(child.id)
                       .arg(eltern)
                       .arg(child.kommune));
        db.execute(QString("INSERT INTO VQ_KINDHIS (ID, KIND_ID, DATUM) VALUES (%1, %1, '%2')")
                       .arg(child.id)
                       .arg(child.datum));
    }
    const QString others =
        "SELECT COUNT(*) || COALESCE(MAX(VON), '-') FROM VQ_KINDKOMMUNE WHERE KIND_ID <> 1";
    // Taken before the run, so that children 2 and 3 are checked for no change rather than for a
    // fixed count.
    const QString before = db.value(others);
    ot.FillKindKommune(dataSet, query, false);
    commit();
    EXPECT_EQ(db.value("SELECT LIST(VON) FROM VQ_KINDKOMMUNE WHERE KIND_ID = 1"), "2020-08-01");
    EXPECT_EQ(db.value(others), before);
    ot.FillKindKommune(dataSet, query, false);
    commit();
    EXPECT_EQ(db.count("SELECT * FROM VQ_KINDKOMMUNE WHERE KIND_ID = 1"), 1);
}

} // namespace
