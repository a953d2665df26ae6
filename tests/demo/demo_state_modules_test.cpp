/*
 * Runs complete scenarios of the Berlin, Hamburg, North Rhine-Westphalia and Brandenburg modules
 * and checks what sets each apart in the database. A record comes from scenario() by its code or
 * is filled in by hand, install() passes it to CreateDemoData and reports unexpected messages, and
 * the test then reads tables and parameters. An install clears the data of the one before, so
 * checks must stand before the next install. The fixture replaces the Infoma run by a counter, and
 * Probe opens the protected closing step so that it can be called again by itself.
 */
#include "demo/demo_runs.h"
#include "demo/demo_scenarios.h"
#include "demo/dm_demo_berlin.h"
#include "demo/dm_demo_brb.h"
#include "demo/dm_demo_hh.h"
#include "demo/dm_demo_nrw.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <QDate>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// The scenario steps of a module, callable from the test.
template <class Module> class Probe : public Module
{
public:
    using Module::AfterScenario;
};

// Program date Wednesday 16.12.2026: the Kita year runs from 01.08.2026, frame dates of 2007 move
// by 19 years.
class DemoStateModulesTest : public DemoTest
{
protected:
    DemoStateModulesTest()
    {
        demoRuns().infomaLauf = [this](const TDemoInfomaLauf&) {
            ++infomaLaeufe;
            return true;
        };
    }

    // An unknown code fails the test but still returns an empty record: the fatal ASSERT macros
    // cannot be used in a function that returns a value.
    static TDemodaten_Record scenario(int code)
    {
        const std::optional<TDemodaten_Record> record = FindDemoScenario(code);
        EXPECT_TRUE(record) << code;
        return record.value_or(TDemodaten_Record{});
    }
    // True when the data were created without a message but the closing summary and the
    // print templates the test folders do not hold.
    bool install(TdmDemo& module, const TDemodaten_Record& record)
    {
        // Without this, messages of an earlier install in the same test would be counted against
        // this one.
        recordedMessages().clear();
        const bool created = module.CreateDemoData(record);
        // An unexpected message is a non-fatal failure, so the remaining ones are listed too and
        // the caller still gets the result of the generation.
        for (const auto& message : recordedMessages().messages())
            if (!message.text().contains(QStringLiteral("Druckvorlagen")) &&
                !message.text().contains(QStringLiteral("anlegen ...")))
                ADD_FAILURE() << record.Code << ": " << message.text().toStdString();
        return created;
    }
    QString par(const char* name)
    {
        return value(
            QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(QLatin1String(name)));
    }
    // Every contract but a leaving one names a fee kind of its institution's fee place.
    QString foreignFeeKinds()
    {
        // The left join keeps contracts whose fee kind is missing, and IS DISTINCT FROM counts a
        // null on one side as a difference; with <> such rows would yield unknown and stay
        // uncounted.
        return value("SELECT COUNT(*) FROM VQ_KINDHIS H JOIN VQ_KITA K ON K.ID = H.NACHKITA "
                     "LEFT JOIN VQ_BEITRAG B ON B.ID = H.NACHART WHERE H.STATUS <> 'Z' AND "
                     "B.ORT_ID IS DISTINCT FROM K.BEITABORT");
    }

    // Counts across installs within a test, so a test that compares it per scenario has to set it
    // back to 0 first.
    int infomaLaeufe = 0;
};

// Code 0 with the real fee runs: vouchers from the contract ids, no contract end, the closing
// steps on the two special children, the Berlin passes, two AllForOne runs per institution and
// the languages of 702.
TEST_F(DemoStateModulesTest, BerlinBuildsItsScenarioAndClosesIt)
{
    resetDemoRuns();
    Probe<TdmDemoBerlin> berlin;
    const TDemodaten_Record record = scenario(0);
    ASSERT_TRUE(install(berlin, record));

    // The district's id is not fixed, so the expected text looks it up by name. The parentheses
    // around the list keep the preprocessor from splitting the macro's arguments at the commas
    // inside the braces.
    EXPECT_EQ(rows("SELECT ID, KURZ, BV_KOMMUNE FROM VQ_KITA ORDER BY ID"),
              (QStringList{"701|Kita Blumentraum|" + value("SELECT ID FROM VQ_ADR WHERE KURZ = "
                                                           "'Bezirk Pankow'"),
                           "702|Kita Kunterbunt|" + value("SELECT ID FROM VQ_ADR WHERE KURZ = "
                                                          "'Bezirk Neukölln'")}));
    EXPECT_EQ(par("ZBVFIBU"), "A4O");
    EXPECT_EQ(par("BV_BEGINNTAM"), "01.08.2022");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEIORTV"), "66");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDHIS WHERE BIS = DATE '1900-01-24'"), "0");
    // Open contracts have a null BIS, which makes the comparison unknown, so they are not counted.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDHIS WHERE BIS < DATUM"), "0");
    // The voucher is the contract's own id padded with zeros to eleven digits: id 1234 gives
    // 00000001234. A missing voucher counts as a mismatch as well.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDHIS WHERE STATUS <> 'Z' AND GUTSCHEIN IS "
                    "DISTINCT FROM LPAD(ID, 11, '0')"),
              "0");
    EXPECT_EQ(foreignFeeKinds(), "0");
    // Every child is registered; the two registered only and the taken back have no contract.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KIND K WHERE K.ANMELDKITA IS NULL OR NOT EXISTS "
                    "(SELECT * FROM VQ_KINDHIS H WHERE H.KIND_ID = K.ID)"),
              "3");

    // The left join keeps the child although it has no contract, which appears as <null>. The
    // filter on KURZ keeps the pass children out of both queries.
    EXPECT_EQ(rows("SELECT K.KURZ, H.STATUS FROM VQ_KIND K LEFT JOIN VQ_KINDHIS H ON H.KIND_ID = "
                   "K.ID WHERE K.NAM = 'Rücknahme' AND K.KURZ NOT STARTING 'Berlinpasskind_'"),
              QStringList{value("SELECT KURZ FROM VQ_KIND WHERE NAM = 'Rücknahme' AND KURZ NOT "
                                "STARTING 'Berlinpasskind_'") +
                          "|<null>"});
    // The leaving entry falls before the program date, while the U contract starts in the Kita
    // year after the current one.
    EXPECT_EQ(rows("SELECT H.STATUS, H.DATUM FROM VQ_KINDHIS H JOIN VQ_KIND K ON K.ID = "
                   "H.KIND_ID WHERE K.NAM = 'Abmeldung' ORDER BY H.DATUM"),
              (QStringList{"B|16.08.2026", "Z|01.12.2026", "U|11.08.2027"}));
    // Two children with two passes each; the second pass starts the day after the first ends, and
    // MITTAGESSEN changes from 0 to 23 with it. The comparison in the select list yields a
    // boolean, True when KURZ ends in the padded id: child 57 is Berlinpasskind_0057.
    EXPECT_EQ(rows("SELECT K.KURZ = 'Berlinpasskind_' || LPAD(K.ID, 4, '0'), P.VON, P.BIS, "
                   "P.MITTAGESSEN, P.VKP_ZAHLER FROM VQ_BERLINPASS P JOIN VQ_KIND K ON K.ID = "
                   "P.KIND_ID ORDER BY K.ID, P.VON"),
              (QStringList{"True|01.01.2026|31.07.2026|0|" + par("ZAHLERJUGENDAMT"),
                           "True|01.08.2026|31.12.2026|23|" + par("ZAHLERJUGENDAMT"),
                           "True|01.01.2026|31.07.2026|0|" + par("ZAHLERJUGENDAMT"),
                           "True|01.08.2026|31.12.2026|23|" + par("ZAHLERJUGENDAMT")}));
    EXPECT_EQ(rows("SELECT BEZ, COUNT(*) FROM VQ_DTA WHERE BEZ STARTING 'A4O ' GROUP BY BEZ"),
              (QStringList{"A4O 701|2", "A4O 702|2"}));

    // Ten children of 702 are active today: four speak Russian.
    const QString russisch = value("SELECT ID FROM VQ_UNIVERS WHERE TITEL_ID = 3 AND KURZ = 'Ru'");
    // A lambda instead of a stored value, because the count is taken again after the closing step
    // has run a second time.
    const auto russian = [&] {
        return value("SELECT COUNT(*) FROM VQ_KIND WHERE SPRACHE = " + russisch);
    };
    EXPECT_EQ(par("KMIGRATION_SPRACHE"), "Ja");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_AKTIVE_KINDER(DATE '2026-12-16', 702)"), "10");
    // Four of ten is a share of 0.4; the same share of seven children gives the 2.8 mentioned
    // below.
    EXPECT_EQ(russian(), "4");

    // Seven active children: 2.8 is cut to two.
    db.execute("DELETE FROM VQ_KINDHIS WHERE KIND_ID IN (SELECT KIND_ID FROM VQ_KINDZUS)");
    // Languages are wiped first, so the next count contains just what the repeated closing step
    // assigns.
    db.execute("UPDATE VQ_KIND SET SPRACHE = NULL");
    EXPECT_TRUE(berlin.AfterScenario(record));
    EXPECT_EQ(russian(), "2");

    // The closing step goes by the record's code: with code 1 in an otherwise equal record the
    // Berlin module returns false.
    TDemodaten_Record other = record;
    other.Code = 1;
    EXPECT_FALSE(berlin.AfterScenario(other));
}

// Code 9: the two institutions on their fee places, the thirteen children of each on voucher
// contracts with the institution's fee kinds, the weekly alternating child and the report date.
TEST_F(DemoStateModulesTest, HamburgBuildsTheCentralOffice)
{
    // Nobody is logged in, as in an install from the command line: the vouchers are signed by
    // the generator's user.
    datenbank.BearbeiterID = 0;
    Probe<TdmDemoHH> hamburg;
    ASSERT_TRUE(install(hamburg, scenario(9)));

    EXPECT_EQ(rows("SELECT K.ID, K.KURZ, U.KURZ FROM VQ_KITA K JOIN VQ_UNIVERS U ON U.ID = "
                   "K.BEITABORT ORDER BY K.ID"),
              (QStringList{"13001|KITA \"Kinderhaus\"|HH_1", "13002|KITA \"Lütt Matten\"|HH_2"}));
    // The join yields a row per fee table entry, the inner queries count the fee kinds; the
    // numbers agree when there is one entry for each kind. The highest unreduced amount in HH_2 is
    // three percent below that of HH_1: 970 against 1000.
    EXPECT_EQ(rows("SELECT U.KURZ, COUNT(*), MAX(T.UNGEKUERZT) FROM VQ_BEITRAG B JOIN VQ_UNIVERS "
                   "U ON U.ID = B.ORT_ID JOIN VQ_BEITAB T ON T.BEITRAG_ID = B.ID WHERE "
                   "B.BETREUUNG = 'U' GROUP BY U.KURZ"),
              (QStringList{"HH_1|" +
                               value("SELECT COUNT(*) FROM VQ_BEITRAG B JOIN VQ_UNIVERS U "
                                     "ON U.ID = B.ORT_ID WHERE U.KURZ = 'HH_1' AND "
                                     "B.BETREUUNG = 'U'") +
                               "|1000",
                           "HH_2|" +
                               value("SELECT COUNT(*) FROM VQ_BEITRAG B JOIN VQ_UNIVERS U "
                                     "ON U.ID = B.ORT_ID WHERE U.KURZ = 'HH_2' AND "
                                     "B.BETREUUNG = 'U'") +
                               "|970"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEITRAG"), "100");
    EXPECT_EQ(par("VERTRAGSEINGABEMODUS"), "8");
    EXPECT_EQ(par("ZBVFIBU"), "DATEV");
    EXPECT_EQ(rows("SELECT ART_ID, BEZ FROM VQ_KITA_V WHERE KITA_ID = 13001 AND ART_ID IN "
                   "(18001, 18003, 18004) ORDER BY ART_ID"),
              (QStringList{"18001|13001", "18003|1", "18004|a"}));

    // DISTINCT is needed because a child may have several contracts: the weekly alternating child
    // has 28 rows but counts once among the thirteen.
    EXPECT_EQ(rows("SELECT H.NACHKITA, COUNT(DISTINCT H.KIND_ID) FROM VQ_KINDHIS H GROUP BY 1"),
              (QStringList{"13001|13", "13002|13"}));
    EXPECT_EQ(foreignFeeKinds(), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDHIS WHERE STATUS = 'B' AND (NACHGRUPPE IS NULL "
                    "OR BEITRAG IS NULL)"),
              "0");
    // Despite their name these children do have a voucher row, one each.
    EXPECT_EQ(rows("SELECT K.NAM, COUNT(*) FROM VQ_KINDGUTSCHEIN G JOIN VQ_KIND K ON K.ID = "
                   "G.KIND_ID WHERE K.NAM STARTING 'Ohne Gutschein' GROUP BY K.NAM"),
              (QStringList{"Ohne Gutschein (13001)|1", "Ohne Gutschein (13002)|1"}));

    // Weekly from Monday 14.09.2026 to 16.03.2027, then the leaving contract.
    const QStringList wochen =
        rows("SELECT H.DATUM, B.ART, H.STATUS FROM VQ_KINDHIS H JOIN VQ_KIND K ON K.ID = "
             "H.KIND_ID LEFT JOIN VQ_BEITRAG B ON B.ID = H.NACHART WHERE K.NAM = "
             "'Wochenwechsler (13001)' ORDER BY H.DATUM");
    // Fatal on purpose: the loop and last() below index into the list. 27 weekly contracts and the
    // leaving one make 28.
    ASSERT_EQ(wochen.size(), 28);
    // Even weeks are E12 and odd ones E08. Index 1 is 21.09.2026 with E08; index 26 is 182 days
    // after the start, 15.03.2027, with E12 again.
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(wochen[i], QDate(2026, 9, 14).addDays(7 * i).toString(u"dd.MM.yyyy") +
                                 (i % 2 == 0 ? "|E12|B" : "|E08|B"))
            << i;
    // The leaving contract starts the day after 16.03.2027 and names no fee kind, so the left join
    // gives <null>.
    EXPECT_EQ(wochen.last(), "17.03.2027|<null>|Z");
    // One voucher for each weekly contract; the leaving contract brings none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDGUTSCHEIN G JOIN VQ_KIND K ON K.ID = "
                    "G.KIND_ID WHERE K.NAM = 'Wochenwechsler (13001)'"),
              "27");

    // Vouchers that begin by 31.10.2026 carry that day as HH_MB_DATUM, later ones none. For the
    // alternating child the week of 26.10.2026 still has it, that of 02.11.2026 does not. IS
    // DISTINCT FROM lets null equal null.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDGUTSCHEIN WHERE HH_MB_DATUM IS DISTINCT FROM "
                    "IIF(VON <= DATE '2026-10-31', DATE '2026-10-31', NULL)"),
              "0");

    // The closing step already ran during the install; a second pass over finished data has to
    // succeed too.
    EXPECT_TRUE(hamburg.AfterScenario(scenario(9)));
}

// Code 10 writes the two institutions and the fee places only, and the import settings.
TEST_F(DemoStateModulesTest, HamburgPrepareTheEmptyCentralOffice)
{
    TdmDemoHH hamburg;
    ASSERT_TRUE(install(hamburg, scenario(10)));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KITA"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEITRAG"), "100");
    // The table name is added to the failure text, since the loop would otherwise not tell which
    // table held rows.
    for (const char* table : {"VQ_KIND", "VQ_GRUPPE", "VQ_KINDHIS", "VQ_MITHIS"})
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), "0")
            << table;
    // Staff addresses without an institution are allowed here; the condition counts those assigned
    // to one.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR WHERE ART = 'M' AND KITA_ID IS NOT NULL"), "0");
    EXPECT_EQ(par("IMPORTKIND"), "Ja");
    EXPECT_EQ(par("ZBVBANK"), "Nein");
    EXPECT_EQ(par("ZUSATZSTUNDEN_AUS"), "11");
}

// Code 26: the three institutions with their KiBiz values, the fee kinds by hours, the
// remedial-centre children leaving after their last attendance and the KiBiz group forms.
TEST_F(DemoStateModulesTest, NorthRhineWestphaliaBuildsTheCentralOffice)
{
    Probe<TdmDemoNRW> nrw;
    ASSERT_TRUE(install(nrw, scenario(26)));

    EXPECT_EQ(rows("SELECT ID, KURZ FROM VQ_KITA ORDER BY ID"),
              (QStringList{"401|Spatzennest", "402|Finkenburg", "403|Adlernest"}));
    EXPECT_EQ(par("KIBIZWEB_USERKEY"), QString(32, u'0'));
    EXPECT_EQ(par("DEMODATENENABLED"), "Ja");
    EXPECT_EQ(par("ZBVFIBU"), "DTA");
    // BEZ holds flags, dates and numbers alike as text, so the decimal comma belongs to the stored
    // string.
    EXPECT_EQ(rows("SELECT ART_ID, BEZ FROM VQ_KITA_V WHERE KITA_ID = 402 AND ART_ID BETWEEN "
                   "14001 AND 14011 ORDER BY ART_ID"),
              (QStringList{"14001|5060123.456/7", "14002|J", "14003|J", "14004|01.08.2026",
                           "14005|12,5", "14006|40", "14007|17,75", "14011|J"}));
    // Two table rows per fee kind, the higher a quarter above the lower: 50 and 62,5, or 100 and
    // 125.
    EXPECT_EQ(rows("SELECT B.ART, CHAR_LENGTH(B.BEZ), COUNT(*), MIN(T.BEITRAG), MAX(T.BEITRAG) "
                   "FROM VQ_BEITRAG B JOIN VQ_BEITAB T ON T.BEITRAG_ID = B.ID WHERE B.ART IN "
                   "('U12', 'H25', 'H35') GROUP BY 1, 2 ORDER BY 1"),
              (QStringList{"H25|30|2|50|62,5", "H35|30|2|50|62,5", "U12|18|2|100|125"}));
    EXPECT_EQ(foreignFeeKinds(), "0");

    // The eight remedial-centre children leave the day after their last day.
    EXPECT_EQ(rows("SELECT H.DATUM FROM VQ_KINDHIS H WHERE H.STATUS = 'Z' ORDER BY H.DATUM"),
              (QStringList{"01.09.2026", "01.10.2026", "01.11.2026", "01.12.2026", "01.01.2027",
                           "01.02.2027", "01.03.2027", "01.04.2027"}));
    // This child leaves on 01.11.2026, so its last day is 31.10., a Saturday; the last planner
    // entry is therefore the Friday before.
    EXPECT_EQ(value("SELECT MAX(P.DATUM) FROM VQ_PLANER P JOIN VQ_KINDHIS H ON H.KIND_ID = "
                    "P.PERSON_ID AND H.STATUS = 'Z' AND H.DATUM = DATE '2026-11-01' WHERE "
                    "P.ART = 'K'"),
              "30.10.2026");
    // Grandparents fetch every child of the standard families: two per child.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KIND_W W JOIN VQ_ADR A ON A.ID = W.ADR_ID WHERE "
                    "A.KURZ LIKE '% (Oma)' OR A.KURZ LIKE '% (Opa)'"),
              QString::number((15 + 3) * 3 * 2));
    // Counts contracts of the third institution by group form: 12, 12 and 6.
    EXPECT_EQ(rows("SELECT H.KIBIZGRUPPENFORM, COUNT(*) FROM VQ_KINDHIS H WHERE H.NACHKITA = 403 "
                   "GROUP BY 1"),
              (QStringList{"1|12", "2|12", "3|6"}));

    EXPECT_TRUE(nrw.AfterScenario(scenario(26)));
}

// A record of another state comes to these modules by its kind: NRW builds the state's first
// institution (and second for a central office), Brandenburg its standard institution; any
// other kind fails.
TEST_F(DemoStateModulesTest, OtherStatesAreBuiltByKind)
{
    // Filled in by hand instead of being looked up by code, so the module has to decide by State
    // and Kind.
    TDemodaten_Record bremen;
    bremen.Name = QStringLiteral("Demodaten für Bremen");
    bremen.Kind = 2;
    bremen.State = 5;
    bremen.Code = 73;
    {
        // The braces end this module's lifetime before the Brandenburg module takes over the same
        // database.
        TdmDemoNRW nrw;
        ASSERT_TRUE(install(nrw, bremen));
        // Kind 2 gives two institutions, and both share the one fee place of the state.
        EXPECT_EQ(rows("SELECT K.ID, K.KURZ, U.KURZ, U.BEZ FROM VQ_KITA K JOIN VQ_UNIVERS U ON "
                       "U.ID = K.BEITABORT ORDER BY K.ID"),
                  (QStringList{"20501|Weser|Bremen|Bremen 01", "20502|Wumme|Bremen|Bremen 01"}));
        EXPECT_EQ(par("ZBVFIBU"), "VaxoCSV");
        EXPECT_EQ(par("VERTRAGSEINGABEMODUS"), "7");
    }

    TDemodaten_Record bayern;
    bayern.Name = QStringLiteral("Demodaten für Bayern");
    bayern.Kind = 1;
    bayern.State = 2;
    bayern.Code = 72;
    Probe<TdmDemoBRB> brb;
    ASSERT_TRUE(install(brb, bayern));
    EXPECT_EQ(rows("SELECT K.ID, K.KURZ, U.KURZ FROM VQ_KITA K JOIN VQ_UNIVERS U ON U.ID = "
                   "K.BEITABORT"),
              QStringList{"101|Kita 101|BRB_101"});
    // The state setting is Brandenburg's although the record says state 2: it comes from the
    // module, not from the record.
    EXPECT_EQ(par("BUNDESLAND"), "BB");
    EXPECT_TRUE(brb.AfterScenario(bayern));

    // The loop variable is a copy, so changing State and Kind leaves bayern and bremen as they
    // were. Kind 3 is neither of the two kinds built above.
    for (TDemodaten_Record record : {bayern, bremen}) {
        record.State = 4;
        record.Kind = 3;
        TdmDemoBRB brandenburg;
        TdmDemoNRW nrw;
        recordedMessages().clear();
        // CreateDemoData is called directly, because install() would report the failure message
        // expected here as an error.
        EXPECT_FALSE(brandenburg.CreateDemoData(record)) << record.Code;
        EXPECT_FALSE(nrw.CreateDemoData(record)) << record.Code;
    }
}

// Code 1, the standard institution: twelve fee kinds with 20-character names, the team, school
// and groups, five families on their municipalities.
TEST_F(DemoStateModulesTest, BrandenburgBuildsTheStandardInstitution)
{
    TdmDemoBRB brb;
    ASSERT_TRUE(install(brb, scenario(1)));
    EXPECT_EQ(par("ZBVFIBU"), "SEPA");
    // Equal minimum and maximum prove that each of the twelve names is exactly 20 characters long.
    EXPECT_EQ(value("SELECT COUNT(*) || '|' || MIN(CHAR_LENGTH(BEZ)) || '|' || "
                    "MAX(CHAR_LENGTH(BEZ)) FROM VQ_BEITRAG"),
              "12|20|20");
    EXPECT_EQ(
        value("SELECT LIST(TRIM(ART), ',') FROM (SELECT ART FROM VQ_BEITRAG WHERE VSBFREI = 1 "
              "ORDER BY ART)"),
        "KV6,KV8,KV9");
    EXPECT_EQ(foreignFeeKinds(), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KIND"), "29");
    // Nine of the 29 children belong to this municipality and are marked as coming from outside.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KIND K JOIN VQ_ADR G ON G.ID = K.BV_KOMMUNE WHERE "
                    "G.KURZ = 'Jamlitz' AND K.AUSWAERTIG = 'J'"),
              "9");
    EXPECT_EQ(rows("SELECT A.VOR, M.ALS FROM VQ_KITA K JOIN VQ_ADR A ON A.ID = K.MIT_LEITERIN "
                   "JOIN VQ_MITHIS M ON M.MIT_ID = A.ID"),
              QStringList{"Lisa|Leiterin"});
    // The query has no ORDER BY; as both expected rows are the same text, their order does not
    // matter.
    EXPECT_EQ(rows("SELECT K.GEB, C.KLASSE FROM VQ_KIND K JOIN VQ_KLASSE C ON C.ID = K.KLASSE_ID "
                   "WHERE K.BRB_AKI = 'J'"),
              (QStringList{"16.03.2018|1a", "16.03.2018|1a"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDGRUPPE X JOIN VQ_GRUPPE G ON G.ID = X.GRUPPE_ID "
                    "WHERE G.GRUPPE = 'GSP'"),
              "11");
}

// The builders of the other codes, each with what sets it apart.
TEST_F(DemoStateModulesTest, BrandenburgBuildsItsOtherScenarios)
{
    // The lambda hides the fixture's function of the same name, hence the qualified call inside.
    // Each code gets a new module and a counter set to 0, so the Infoma counts below refer to one
    // scenario.
    const auto install = [this](int code) {
        TdmDemoBRB brb;
        infomaLaeufe = 0;
        return DemoStateModulesTest::install(brb, scenario(code));
    };

    ASSERT_TRUE(install(2));
    EXPECT_EQ(par("ZBVFIBU"), "Agenda");
    EXPECT_EQ(infomaLaeufe, 0);

    ASSERT_TRUE(install(3));
    EXPECT_EQ(par("ZBVFIBU"), "INFOMA_9200");
    // The bookkeeping system of this scenario is an Infoma one, so exactly one run is started;
    // with Agenda above there is none.
    EXPECT_EQ(infomaLaeufe, 1);
    // August 1, 2025 begins the Kita year before the current one; each institution has 18
    // contracts from that day with a meal amount of 25.
    EXPECT_EQ(rows("SELECT H.NACHKITA, COUNT(*) FROM VQ_KINDHIS H WHERE H.DATUM = DATE "
                   "'2025-08-01' AND H.ESSENGELD = 25 GROUP BY 1"),
              (QStringList{"103|18", "104|18"}));
    // LIST receives the rows already sorted by the inner query, so the position in the text
    // corresponds to the order of ART_ID.
    EXPECT_EQ(value("SELECT LIST(BEZ, ',') FROM (SELECT BEZ FROM VQ_KITA_V WHERE KITA_ID = 104 "
                    "AND ART_ID BETWEEN 15201 AND 15224 ORDER BY ART_ID)"),
              "432103,442310,432103,432103,1,2,3,4,5,6,7,8");
    EXPECT_EQ(foreignFeeKinds(), "0");

    ASSERT_TRUE(install(4));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ELTERN WHERE KURZ STARTING 'Aufnahme '"), "366");
    // The two lowest income bands join without overlap: the first ends at 800,99 and the next
    // starts at 801. They differ in their calculation mode, N and then T.
    EXPECT_EQ(rows("SELECT T.EKVON, T.EKBIS, T.CALCMODUS FROM VQ_BEITAB T JOIN VQ_BEITRAG B ON "
                   "B.ID = T.BEITRAG_ID WHERE B.ART = 'K6' AND T.EKVON < 1001 ORDER BY T.EKVON"),
              (QStringList{"0|800,99|N", "801|1000,99|T"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEITAB"), "63");
    // As many contracts with status A as there are admission families.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDHIS WHERE STATUS = 'A'"), "366");
    EXPECT_EQ(foreignFeeKinds(), "0");

    ASSERT_TRUE(install(5));
    // Two families with three contracts each, one per fee kind; the names end in the income, 0000
    // or 1600, which the next check finds again in the income history.
    EXPECT_EQ(rows("SELECT E.KURZ, B.ART, COUNT(*) FROM VQ_KINDHIS H JOIN VQ_ELTERN E ON E.ID = "
                   "H.ELT_ID JOIN VQ_BEITRAG B ON B.ID = H.NACHART GROUP BY 1, 2"),
              (QStringList{"DreiK_EK_0000|K40_K3|1", "DreiK_EK_0000|U30_K3|1",
                           "DreiK_EK_0000|U50_K3|1", "DreiK_EK_1600|K40_K3|1",
                           "DreiK_EK_1600|U30_K3|1", "DreiK_EK_1600|U50_K3|1"}));
    EXPECT_EQ(value("SELECT LIST(EINKOMMEN, ',') FROM (SELECT EINKOMMEN FROM VQ_ELTHIS ORDER BY "
                    "EINKOMMEN)"),
              "0.00,1600.00");

    ASSERT_TRUE(install(6));
    // The inner joins require a cost centre and a position row of kind B for each institution;
    // without either it would be missing from the list. The cost centre differs by institution,
    // the position's KOSTENSTELLE does not.
    EXPECT_EQ(rows("SELECT K.ID, K.KURZ, U.KURZ, P.KOSTENSTELLE FROM VQ_KITA K JOIN VQ_UNIVERS U "
                   "ON U.ID = K.KOSTENST_ID JOIN VQ_KITA_PK P ON P.KITA_ID = K.ID AND P.POSART = "
                   "'B' ORDER BY K.ID"),
              (QStringList{"11|KT|1100|4660", "12|ST|1200|4660", "13|WE|1300|4660"}));
    // The file number is the child's id plus 50000, stored as text: child 123 has 50123.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KIND K JOIN VQ_KINDHIS H ON H.KIND_ID = K.ID AND "
                    "H.NACHKITA = 12 WHERE K.BVAKTENZ <> CAST(K.ID + 50000 AS VARCHAR(20))"),
              "0");

    ASSERT_TRUE(install(7));
    // Five institutions under two carriers: 101 and 102 belong to the first, 103 to 105 to the
    // second.
    EXPECT_EQ(rows("SELECT K.ID, T.KURZ FROM VQ_KITA K JOIN VQ_ADR T ON T.ID = K.TRAEGER_ID "
                   "ORDER BY K.ID"),
              (QStringList{"101|Doskar", "102|Doskar", "103|Lumra", "104|Lumra", "105|Lumra"}));
}

} // namespace
} // namespace vt::test
