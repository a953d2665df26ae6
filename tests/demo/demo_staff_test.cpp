/*
 * Lets the generator build institutions with their teams, a school and a registration, then
 * compares the written rows by SQL. The fixture's constructor writes the standard settings for
 * each test; a test then creates its institution with kita() before it asks for staff, classes or
 * children under that number. The generator writes inside demo.tr, so the fixture hides the
 * inherited rows() and value() with versions that commit first; a check that went past them could
 * miss rows still pending.
 */
#include "base/db/db_transactions.h"
#include "demo/dm_demo.h"
#include "tests/demo/demo_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// The standard settings of state 10 and the generator's transaction open; the program date is
// Wednesday 16.12.2026, so the Kita year runs from 01.08.2026 to 31.07.2027.
class DemoStaffTest : public DemoTest
{
protected:
    // The member demo is already constructed when this body runs. The program date is set before
    // the settings are written, and the transaction is started again afterwards because writing
    // settings commits; the writers called by the tests need it open.
    DemoStaffTest()
    {
        demo.tr.start();
        demo._SetDemoDatum(QStringLiteral("01.01.2026"), false);
        demo.SetStandardParameters(10);
        demo.tr.start();
    }

    // The retaining commit makes the pending rows visible to the reading side and keeps demo.tr
    // usable, so a test can alternate between writing and checking without starting it again.
    QStringList rows(const QString& sql)
    {
        QuyCommitRetaining(&demo.tr);
        return DemoTest::rows(sql);
    }
    // staff() and the role lookups read through this version too, so they find members who were
    // written just before.
    QString value(const QString& sql)
    {
        QuyCommitRetaining(&demo.tr);
        return DemoTest::value(sql);
    }
    // Looks a member up by first name within one institution, since ids are given out by the
    // database and surnames come from a pool. A text that is no number converts to 0.
    int staff(int kita, const char* vorname)
    {
        return value(QStringLiteral("SELECT ID FROM VQ_ADR WHERE ART = 'M' AND KITA_ID = %1 AND "
                                    "VOR = '%2'")
                         .arg(kita)
                         .arg(QLatin1String(vorname)))
            .toInt();
    }
    // The number becomes the institution's id, which is why the queries can select K.ID = 12 after
    // kita(12); the other arguments stay zero or empty.
    int kita(int nummer)
    {
        return demo.InsertKita(nummer, QStringLiteral("Kita %1").arg(nummer), 0, 0, 0, 0, 0, 0,
                               QString(), QString());
    }

    StubDemo demo;
};

// A fully staffed institution: groups, shifts, the role fields in table order (a later member
// takes a field over), attendance, planner, meal money and training of each member, the
// inventory. A second institution gets a team of its own and changes nothing of the first.
TEST_F(DemoStaffTest, AnInstitutionGetsItsTeam)
{
    // Has to be set before the team is created, because the meal-money rows checked further down
    // are written during CreateGroupsAndStaff.
    demo.SetEssengeldMitarbeiter(2);
    kita(12);
    int g1 = 0, g2 = 0, g3 = 0;
    // g1 to g3 are output arguments: they receive the ids of the new groups, which the shift check
    // below expects in GRP_ID.
    demo.CreateGroupsAndStaff(12, g1, g2, g3);

    // Both staff joins are inner joins, so a group lacking its first or second member would drop
    // out of the result. The subquery counts the opening rows, five for each group.
    EXPECT_EQ(rows("SELECT G.KURZ, G.MBART, U.KURZ, (SELECT COUNT(*) FROM VQ_GRUPPEOEFF O WHERE "
                   "O.GRUPPE_ID = G.ID), A1.VOR, A2.VOR FROM VQ_GRUPPE G JOIN VQ_UNIVERS U ON "
                   "U.ID = G.ART500_ID JOIN VQ_ADR A1 ON A1.ID = G.MIT1_ID JOIN VQ_ADR A2 ON "
                   "A2.ID = G.MIT2_ID WHERE G.KITA_ID = 12 ORDER BY G.ID"),
              QStringList({"G01|K|503|5|Susanne|Sylvia", "G02|T|504|5|Sybille|Sabine",
                           "G03|T|523|5|Sigrun|Steffanie"}));
    // A shift that belongs to no group has a null GRP_ID in its rows, shown as 0 by COALESCE: this
    // holds for Frühdienst and Spätdienst. Three early, three late and these two make the eight
    // shifts counted at the end for institution 13.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT S.KURZ, MIN(X.VONHHMM), COUNT(*), COALESCE(MIN(X.GRP_ID), 0) FROM "
                  "VQ_SCHICHT S JOIN VQ_SCHICHTX X ON X.SCHICHT_ID = S.ID WHERE S.KITA_ID = 12 "
                  "GROUP BY S.ID, S.KURZ ORDER BY S.ID")),
              QStringList({QStringLiteral("Schicht F G1|0700|5|%1").arg(g1),
                           QStringLiteral("Schicht F G2|0700|5|%1").arg(g2),
                           QStringLiteral("Schicht F G3|0700|5|%1").arg(g3),
                           QStringLiteral("Schicht S G1|0830|5|%1").arg(g1),
                           QStringLiteral("Schicht S G2|0830|5|%1").arg(g2),
                           QStringLiteral("Schicht S G3|0830|5|%1").arg(g3), "Frühdienst|0600|5|0",
                           "Spätdienst|1000|5|0"}));
    // The field name is spliced into the statement because a column name cannot be bound as a
    // parameter.
    const auto rolle = [&](const char* feld) {
        return value(QStringLiteral("SELECT A.VOR FROM VQ_KITA K JOIN VQ_ADR A ON A.ID = K.%1 "
                                    "WHERE K.ID = 12")
                         .arg(QLatin1String(feld)));
    };
    // Sylvia, Sabine and Steffanie are also the second members of the three groups above, so a
    // role field does not need a person of its own; Steffanie even fills two.
    EXPECT_EQ(
        QStringList({rolle("MIT_LEITERIN"), rolle("MIT_STELLV"), rolle("MIT_STELLV2"),
                     rolle("MIT_HYGIENE"), rolle("MIT_SICHERHEIT"), rolle("MIT_KINDERSCHUTZ"),
                     rolle("MIT_ERSTHELFER")}),
        QStringList({"Lisa", "Monika", "Sylvia", "Sabine", "Steffanie", "Steffanie", "Harry"}));

    const int lisa = staff(12, "Lisa");
    // A single row with a null BISDAT means one open contract; it began two years before the
    // program month.
    EXPECT_EQ(rows(QStringLiteral("SELECT ALS, ARBSTUNDEN, VONDAT, BISDAT FROM VQ_MITHIS WHERE "
                                  "MIT_ID = %1")
                       .arg(lisa)),
              QStringList({"Leiterin|40|01.12.2024|<null>"}));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT BEZ1, DATUM, DATBIS FROM VQ_MITX WHERE MIT_ID = %1 AND "
                            "ART = 'F' ORDER BY ID")
                 .arg(lisa)),
        QStringList({"210|01.12.2013|30.11.2015", "Kindergartenrecht|01.12.2026|04.12.2026"}));
    // Attendance on the working days of the Kita year (it begins on a Saturday and ends on one),
    // every row with its target minutes; the planner stops the day before the program date.
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(CAST(VON AS DATE)) || '|' || MAX(CAST(VON AS DATE)) "
                                   "|| '|' || (COUNT(*) - COUNT(SOLLMINUTEN)) FROM VQ_MITANW WHERE "
                                   "MIT_ID = %1")
                        .arg(lisa)),
              "2026-08-03|2027-07-30|0");
    // The counter-case to Lisa: these two belong to the team but get no attendance rows.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_MITANW WHERE MIT_ID IN (%1, %2)")
                        .arg(staff(12, "Harry"))
                        .arg(staff(12, "Sally"))),
              "0");
    // Dates joined with || inside the statement come out in ISO form, while a date column read by
    // rows() appears as dd.mm.yyyy. August 1 is a Saturday, hence the start on Monday the 3rd.
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(P.DATUM) || '|' || MAX(P.DATUM) || '|' || "
                                   "MIN(S.KURZ) FROM VQ_PLANER P JOIN VQ_KALSTA S ON S.ID = "
                                   "P.STATUS_ID WHERE P.ART = 'M' AND P.PERSON_ID = %1")
                        .arg(lisa)),
              "2026-08-03|2026-12-15|anwesend mit Mittagessen");
    // One entry on the first of each month, from the start of the Kita year up to and including
    // the program month: August to December gives five.
    EXPECT_EQ(rows(QStringLiteral("SELECT DATUM, KURZ FROM VQ_EGEINGABE WHERE QUELLE = 3 AND "
                                  "ADR_ID = %1 ORDER BY DATUM")
                       .arg(lisa)),
              QStringList({"01.08.2026|EGMM", "01.09.2026|EGMM", "01.10.2026|EGMM",
                           "01.11.2026|EGMM", "01.12.2026|EGMM"}));
    // Staff meal money from attendance: the planner days are booked.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM VQ_ESSENGADR WHERE ADR_ID = %1").arg(lisa)),
        value(QStringLiteral("SELECT COUNT(*) FROM VQ_PLANER WHERE ART = 'M' AND PERSON_ID "
                             "= %1")
                  .arg(lisa)));

    // Room 2 repeats the three articles of room 1 at prices two higher: 59 and 61, 129 and 131,
    // 299 and 301. Group 3 has no room in the inventory. The date of receipt lies four years
    // before the program date.
    EXPECT_EQ(rows("SELECT I.KURZ, I.BEZ, I.ANZ, I.PREIS, I.EINHEIT, U.KURZ, I.DATEINGANG FROM "
                   "VQ_INVENTAR I JOIN VQ_UNIVERS U ON U.ID = I.INTERVALL WHERE I.KITA_ID = 12 "
                   "ORDER BY I.ID"),
              QStringList({"Kinderstuhl|Gruppenzimmer 1|12|59|Stk|020000|16.12.2022",
                           "Kindertisch|Gruppenzimmer 1|3|129|Stk|020000|16.12.2022",
                           "Schrank|Gruppenzimmer 1|1|299|Stk|020000|16.12.2022",
                           "Kinderstuhl|Gruppenzimmer 2|12|61|Stk|020000|16.12.2022",
                           "Kindertisch|Gruppenzimmer 2|3|131|Stk|020000|16.12.2022",
                           "Schrank|Gruppenzimmer 2|1|301|Stk|020000|16.12.2022",
                           "Wippe|oberer Spielplatz|1|567|Stk|010000|16.12.2022",
                           "Schaukel|oberer Spielplatz|1|678|Stk|010000|16.12.2022"}));

    // Selecting whole rows of the institution and its groups means that a change to whichever
    // column is noticed, role fields and group staff included.
    const QString erste = QStringLiteral("SELECT K.*, G.* FROM VQ_KITA K JOIN VQ_GRUPPE G ON "
                                         "G.KITA_ID = K.ID WHERE K.ID = 12 ORDER BY G.ID");
    // The surname pool holds one name twice, so two staff may share a surname: the rows count.
    const QString personal =
        QStringLiteral("SELECT ID, NAM, VOR, KITA_ID FROM VQ_ADR WHERE ART = 'M' ORDER BY ID");
    const QStringList vorher = rows(erste);
    const QStringList personalVorher = rows(personal);
    kita(13);
    // Overwrites g1 to g3 with the groups of institution 13; the checks that needed the first ids
    // are done by now.
    demo.CreateGroupsAndStaff(13, g1, g2, g3);
    EXPECT_EQ(rows(erste), vorher);
    const QStringList personalNachher = rows(personal);
    ASSERT_EQ(personalNachher.size(), 20);
    // Ids ascend, so the first ten rows are the first team and must be unchanged; the ten after
    // them are the new one.
    EXPECT_EQ(personalNachher.mid(0, 10), personalVorher);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_SCHICHT WHERE KITA_ID = 13"), "8");
}

// The leader is created once; a school has its eight classes with their teachers; a registered
// child has a family of its own and its registration dated the day after its birth.
TEST_F(DemoStaffTest, LeaderSchoolAndRegistration)
{
    kita(12);
    const int leiterin = demo.GetOrCreateLeiterin(12);
    // The second call finds the existing leader and returns her id instead of inserting another
    // Lisa.
    EXPECT_EQ(demo.GetOrCreateLeiterin(12), leiterin);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT VOR, GEB, MITAKTIV FROM VQ_ADR WHERE ID = %1").arg(leiterin)),
        QStringList({"Lisa|01.12.1970|J"}));

    const TdmDemo::DemoSchule schule = demo.InsertSchule(12);
    EXPECT_EQ(rows(QStringLiteral("SELECT ART, KURZ, KITA_ID FROM VQ_ADR WHERE ID = %1")
                       .arg(schule.schuleId)),
              QStringList({"D|Grundschule 12|12"}));
    // In id order the four a classes come before the b classes, and STUFE equals the digit of the
    // class name. LEHRER points to an address of kind F that carries the class name.
    EXPECT_EQ(rows(QStringLiteral("SELECT K.KLASSE, K.STUFE, A.KURZ, A.ART, A.KITA_ID FROM "
                                  "VQ_KLASSE K JOIN VQ_ADR A ON A.ID = K.LEHRER WHERE K.SCHULE = "
                                  "%1 ORDER BY K.ID")
                       .arg(schule.schuleId)),
              QStringList({"1a|1|Klassenlehrer 1a|F|12", "2a|2|Klassenlehrer 2a|F|12",
                           "3a|3|Klassenlehrer 3a|F|12", "4a|4|Klassenlehrer 4a|F|12",
                           "1b|1|Klassenlehrer 1b|F|12", "2b|2|Klassenlehrer 2b|F|12",
                           "3b|3|Klassenlehrer 3b|F|12", "4b|4|Klassenlehrer 4b|F|12"}));
    // The classes are inserted in the order of the array, so its last element, index 7, is class
    // 4b and has the highest id of the school.
    EXPECT_EQ(
        schule.klassen[7],
        value(
            QStringLiteral("SELECT MAX(ID) FROM VQ_KLASSE WHERE SCHULE = %1").arg(schule.schuleId))
            .toInt());

    // Built from the inside out: the fee place gives the id for the fee kind, and the fee kind's
    // id goes into the registration as ANMELDBEITRAGSART.
    const int beitrag = demo.InsertBeitragShort(
        demo.GetFeePlace(QStringLiteral("O"), QStringLiteral("Ort")), QStringLiteral("K"),
        QStringLiteral("GT"), QStringLiteral("Ganztags"));
    // The last argument is the year of birth, as the check of GEB below shows.
    const int kind = demo.InsertAnmeldung(QStringLiteral("Neu"), 12, beitrag, 2025);
    // In SQL one null operand makes the whole concatenation null. The missing DATGEWAUFNAHME is
    // therefore replaced by 1900-01-01, and a null in another field would spoil the entire text
    // and fail the check.
    EXPECT_EQ(value(QStringLiteral("SELECT K.STATUS || '|' || K.KITA_ID || '|' || K.ANMELDKITA "
                                   "|| '|' || K.ANMELDBEITRAGSART || '|' || E.KURZ || '|' || "
                                   "IIF(K.DATANMELDUNG = K.GEB + 1, 'J', 'N') || '|' || "
                                   "IIF(EXTRACT(YEAR FROM K.GEB) = 2025, 'J', 'N') || '|' || "
                                   "COALESCE(K.DATGEWAUFNAHME, DATE '1900-01-01') FROM VQ_KIND K "
                                   "JOIN VQ_ELTERN E ON E.ID = K.ELT_ID WHERE K.ID = %1")
                        .arg(kind)),
              QStringLiteral("0|12|12|%1|Neu|J|J|1900-01-01").arg(beitrag));
    // The registration number is only required to exist; its value is not fixed here.
    EXPECT_FALSE(
        value(QStringLiteral("SELECT ANMELDNUM FROM VQ_KIND WHERE ID = %1").arg(kind)).isEmpty());
}

} // namespace
} // namespace vt::test
