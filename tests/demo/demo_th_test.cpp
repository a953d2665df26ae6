/*
 * Generates demo databases for the scenario codes 42 to 47 and checks them by querying the result,
 * with rows compared as text whose columns are joined by "|". The expected values of codes 42 to
 * 45 sit in Szenario records: checkScenario tests the settings and whole-database counts, then
 * calls checkInstitution for each institution listed. Codes 46 and 47 have their own test, which
 * compares two complete dumps. Generation has to come first in a test, because the checks read
 * both the database and the current user left in the generator. The expected dates are literals
 * around the program month of December 2026 and the Kita year from August 2026 to July 2027.
 */
#include "base/command_line.h"
#include "base/dates/date_format.h"
#include "database/datenbank.h"
#include "demo/demo_random.h"
#include "demo/demo_runs.h"
#include "demo/demo_scenarios.h"
#include "demo/dm_demo_th.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Expected data of one institution. Both strings are compared verbatim with query results, so
// their separators and their order are part of the expectation.
struct Einrichtung
{
    // The ID in VQ_KITA. It also forms the group codes: 14001 gives G1_14001, G2_14001 and
    // G3_14001.
    int nummer;
    const char* zeile;    // name|carrier|fee place|municipality
    // Ordered by falling count, as the query sorts them. The counts must add up to the 17 contract
    // children of an institution, for example 9 + 5 + 3.
    const char* kommunen; // the children's municipalities with their counts
};

// Expected outcome of one scenario code. The fields steer only the checks; the generator is given
// nothing but the record found for the code.
struct Szenario
{
    int code;
    // Short name of the address that the generator reports as its current user after the run.
    const char* benutzer;
    // Expected INTWERT of the single VQ_PARHIS row with ART 1. The value 2 also moves the start of
    // the expected meal money from August 2026 to January 2027.
    int kinderModus;
    // Decides both the expected setting, "Ja" or "N", and the number of fee notices per
    // institution, five or none.
    bool bescheide;
    bool mitarbeiterPlaner;
    // Must be in ascending order of nummer, because the list is compared with the IDs of VQ_KITA
    // sorted by ID.
    std::vector<Einrichtung> einrichtungen;
};

// In test names: the code.
void PrintTo(const Szenario& s, std::ostream* os)
{
    *os << s.code;
}

// Folds a result into one string, so that a whole table fits into one literal: columns stay
// separated by "|" and rows by ";".
QString joined(const QStringList& rows)
{
    return rows.join(u';');
}

// A dump with every moment (a date with its time of day) blanked: some are taken from the
// database server's clock, not from the program's.
QStringList withoutMoments(QStringList lines)
{
    // Matches only a date followed by a time. "01.12.2026 08:15:00" is blanked, while a plain
    // "01.12.2026" stays and is still compared.
    static const QRegularExpression moment(
        QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    // Works in place on the by-value parameter, so the caller's list keeps its moments.
    lines.replaceInStrings(moment, QStringLiteral("<Zeitpunkt>"));
    return lines;
}

// Fixture with one generator per test. Its checks use EXPECT throughout, so one wrong value does
// not hide the ones after it.
class DemoTHTest : public DemoTest
{
protected:
    // googletest builds a new fixture for every test, so each one begins with seed 7 whatever the
    // tests before it drew.
    DemoTHTest() { DemoSetSeed(7); }

    // Looks the code up and runs the generation. An unknown code is recorded as a failure and
    // returns false; the && keeps the empty optional from being dereferenced. Callers wrap this in
    // ASSERT_TRUE so that nothing is checked on a database that was not built.
    bool install(int code)
    {
        const std::optional<TDemodaten_Record> record = FindDemoScenario(code);
        EXPECT_TRUE(record) << code;
        return record && th.CreateDemoData(*record);
    }

    // The name is pasted into the SQL text unescaped, so pass only plain literals without quotes.
    QString par(const char* name)
    {
        return value(
            QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(QLatin1String(name)));
    }

    void checkScenario(const Szenario& s);
    void checkInstitution(const Einrichtung& e, const Szenario& s);

    // Read after the run for CurrentUser, so the checks must use the same object that generated
    // the data.
    TdmDemoTH th;
};

// Expects a finished generation by th in the fixture's database. The counts here cover all
// institutions together, so they scale with the length of the list: three institutions mean 15
// childless families.
void DemoTHTest::checkScenario(const Szenario& s)
{
    EXPECT_EQ(par("DEMODATEN"), QString::number(s.code));
    EXPECT_EQ(par("BUNDESLAND"), "TH");
    EXPECT_EQ(par("ZBVFIBU"), "MPS-BTSN");
    EXPECT_EQ(par("MPS_BTSN_PERSONENKONTO_VOM"), "0");
    EXPECT_EQ(par("MPS_BTSN_MIT_KIND_EGAKTENZ"), "Ja");
    EXPECT_EQ(par("MPS_BTSN_DIR"), datenbank.DatenPfad + "MPS-BTSN/");
    for (const char* name : {"IMPORTKIND", "IMPORTKINDHIS", "IMPORTMIT", "IMPORTGRUPPEN"})
        EXPECT_EQ(par(name), "Ja") << name;
    EXPECT_EQ(par("MITXBSB_BADSALZUNGERBESCHEIDE"), s.bescheide ? "Ja" : "N");
    EXPECT_EQ(value(QStringLiteral("SELECT KURZ FROM VQ_ADR WHERE ID = %1").arg(th.CurrentUser())),
              QString::fromUtf8(s.benutzer));
    // LIST joins the values of all matching rows, so a second row would give something like "2,2"
    // and fail. This checks the value and its uniqueness at once.
    EXPECT_EQ(value("SELECT LIST(INTWERT) FROM VQ_PARHIS WHERE ART = 1"),
              QString::number(s.kinderModus));
    // The four municipalities with their districts, whatever the scenario builds.
    EXPECT_EQ(joined(rows("SELECT G.KURZ, G.PLZ, C.KURZ FROM VQ_ADR G JOIN VQ_ADR C ON "
                          "C.ID = G.LANDKREIS_ID WHERE G.ART = 'G' AND G.KURZ <> 'BV-Kommune' "
                          "ORDER BY G.ID")),
              "Bad Frankenhausen|06567|KYF;Bad Salzungen|36433|WAK;Saalfeld|07318|SLF;"
              "Jena|07743|J");

    // A town's fee period spans the demo window; each kind has one row, its shares split.
    EXPECT_EQ(rows("SELECT O.VON, O.BIS, O.INFOMATAG, O.EINKOMMEN, TRIM(B.ART), B.BETREUUNG, "
                   "B.BEZ, B.BEZ2, B.STUNDENKURZ, B.STA_BRANDENBURG_P, T.EKVON, T.EKBIS, "
                   "T.BEITRAG, T.UNGEKUERZT, T.ANTEILLAND, T.ANTEILKREIS, T.ANTEILKOMMUNE FROM "
                   "VQ_UNIVERS U JOIN VQ_BEIORT O ON O.ORT_ID = U.ID JOIN VQ_BEITAB T ON "
                   "T.BEIORT_ID = O.ID JOIN VQ_BEITRAG B ON B.ID = T.BEITRAG_ID WHERE U.KURZ = "
                   "'Saalfeld' ORDER BY B.ID"),
              (QStringList{"01.01.2016|01.01.2036|15|N|U|U|Krippe Saalfeld|1|6 Stunden|1|0|"
                           "999999,99|100|200|20|25|55",
                           "01.01.2016|01.01.2036|15|N|K|K|Kindergarten Saalfeld|4|6 Stunden|4|0|"
                           "999999,99|70|140|14|17,5|38,5",
                           "01.01.2016|01.01.2036|15|N|H|H|Hort Saalfeld|7|4 Stunden|7|0|"
                           "999999,99|70|140|14|17,5|38,5"}));

    QStringList kitas;
    for (const Einrichtung& e : s.einrichtungen)
        kitas << QString::number(e.nummer);
    // Compares the full list, so an additional institution fails just as a missing one does.
    EXPECT_EQ(rows("SELECT ID FROM VQ_KITA ORDER BY ID"), kitas);
    for (const Einrichtung& e : s.einrichtungen)
        checkInstitution(e, s);
    // Five families without children per institution, each just before a registration.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ELTERN E WHERE NOT EXISTS (SELECT 1 FROM VQ_KIND K "
                    "WHERE K.ELT_ID = E.ID)"),
              QString::number(5 * int(s.einrichtungen.size())));
    // Ties each childless family to the family with the next ID, whose child has status '0'. The
    // count is right only if the two were created directly one after the other.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ELTERN E JOIN VQ_KIND K ON K.ELT_ID = E.ID + 1 AND "
                    "K.STATUS = '0' WHERE NOT EXISTS (SELECT 1 FROM VQ_KIND C WHERE C.ELT_ID = "
                    "E.ID)"),
              QString::number(5 * int(s.einrichtungen.size())));
    // Staff meal money only from the attendance of code 43, booked by the generation.
    const QString staffPlaner = value("SELECT COUNT(*) FROM VQ_PLANER WHERE ART = 'M'");
    const QString staffEingaben = value("SELECT COUNT(*) FROM VQ_EGEINGABE WHERE QUELLE = 3");
    // Compares two truth values: rows must exist exactly when the scenario expects them. How many
    // there are is left open.
    EXPECT_EQ(staffPlaner == "0", !s.mitarbeiterPlaner) << staffPlaner.toStdString();
    EXPECT_EQ(staffEingaben == "0", !s.mitarbeiterPlaner) << staffEingaben.toStdString();
}

// Checks a single institution by its number, so the queries filter on it and the same expectations
// hold however many institutions the scenario has.
void DemoTHTest::checkInstitution(const Einrichtung& e, const Szenario& s)
{
    const QString k = QString::number(e.nummer);
    // Adds the institution's number to every failure message below, since the same checks run once
    // per institution.
    SCOPED_TRACE(k.toStdString());
    EXPECT_EQ(value("SELECT K.KURZ || '|' || T.KURZ || '|' || U.KURZ || '|' || G.KURZ FROM "
                    "VQ_KITA K JOIN VQ_ADR T ON T.ID = K.TRAEGER_ID JOIN VQ_UNIVERS U ON "
                    "U.ID = K.BEITABORT JOIN VQ_ADR G ON G.ID = K.BV_KOMMUNE WHERE K.ID = " +
                    k),
              QString::fromUtf8(e.zeile));
    // Group leads are staff of the institution; the institution's posts name the five.
    EXPECT_EQ(joined(rows("SELECT G.GRUPPE, G.KURZ, A.KURZ, M.VOR FROM VQ_GRUPPE G JOIN "
                          "VQ_UNIVERS A ON A.ID = G.ART500_ID JOIN VQ_ADR M ON M.ID = G.MIT1_ID "
                          "WHERE G.KITA_ID = " +
                          k + " ORDER BY G.ID")),
              QStringLiteral("G1_%1|Gruppe 1 %2|503|Monika;G2_%1|Gruppe 2 %2|504|Susanne;"
                             "G3_%1|Gruppe 3 %2|505|Petra")
                  .arg(k, QString::fromUtf8(e.zeile).section(u'|', 0, 0)));
    // The five posts are read through inner joins, so one unfilled post removes the row and the
    // comparison fails. Monika, Susanne and Petra appear here as well as in the group leads above.
    EXPECT_EQ(value("SELECT L.VOR || S.VOR || H.VOR || I.VOR || E.VOR FROM VQ_KITA K "
                    "JOIN VQ_ADR L ON L.ID = K.MIT_LEITERIN JOIN VQ_ADR S ON S.ID = K.MIT_STELLV "
                    "JOIN VQ_ADR H ON H.ID = K.MIT_HYGIENE JOIN VQ_ADR I ON I.ID = "
                    "K.MIT_SICHERHEIT JOIN VQ_ADR E ON E.ID = K.MIT_ERSTHELFER WHERE K.ID = " +
                    k),
              "LisaMonikaSusannePetraHarry");
    // Employed since months back from the program month; group leads from 8 July.
    EXPECT_EQ(rows("SELECT M.VOR, M.GESCHL, M.GEB, Q.KURZ, (SELECT NAME FROM VQ_PAR WHERE NAME "
                   "STARTING 'MITKRAFTART_MV_' AND WERT = CAST(M.MITKRAFTART AS VARCHAR(20))), "
                   "H.ALS, P.KURZ, H.VONDAT, H.BISDAT, H.ARBSTUNDEN, G.VON, G.BIS, M.BVAKTENZ = "
                   "'MIT' || LPAD(M.ID, 7, '0') FROM VQ_ADR M JOIN VQ_UNIVERS Q ON Q.ID = "
                   "M.MITQUALIFIKATION JOIN VQ_MITHIS H ON H.MIT_ID = M.ID JOIN VQ_UNIVERS P ON "
                   "P.ID = H.STELLENPLAN LEFT JOIN VQ_MITGRUPPE G ON G.MIT_ID = M.ID WHERE "
                   "M.ART = 'M' AND M.KITA_ID = " +
                   k + " ORDER BY M.ID"),
              (QStringList{
                  "Lisa|W|01.12.1970|302|MITKRAFTART_MV_P_ID|Leiterin|400|01.12.2016|<null>|40|"
                  "<null>|<null>|True",
                  "Monika|W|01.12.1960|302|MITKRAFTART_MV_P_ID|Stellv. Leiterin|403|01.12.2017|"
                  "<null>|40|08.07.2026|<null>|True",
                  "Susanne|W|01.01.1980|302|MITKRAFTART_MV_P_ID|Gruppenleiterin|408|01.12.2018|"
                  "<null>|40|08.07.2026|<null>|True",
                  "Petra|W|12.03.1982|302|MITKRAFTART_MV_P_ID|Gruppenleiterin|408|01.12.2018|"
                  "<null>|40|08.07.2026|<null>|True",
                  "Harry|M|03.04.1958|370|MITKRAFTART_MV_W_ID|Hausmeister|370|01.12.2006|<null>|"
                  "40|<null>|<null>|True",
              }));
    // section(u';', 1) drops the first row, the one with the lowest ART_ID, and compares only the
    // rest.
    EXPECT_EQ(
        joined(rows("SELECT ART_ID, BEZ FROM VQ_KITA_V WHERE KITA_ID = " + k + " ORDER BY ART_ID"))
            .section(u';', 1),
        "15301|103;15302|104;15303|103;15304|103");

    // Contract children by family, and where they live.
    EXPECT_EQ(joined(rows("SELECT N FROM (SELECT COUNT(*) AS N FROM VQ_KINDHIS WHERE STATUS = "
                          "'B' AND NACHKITA = " +
                          k + " GROUP BY ELT_ID) ORDER BY N")),
              "1;1;3;3;3;3;3");
    // Of the two single children one starts and one leaves in the program month.
    EXPECT_EQ(joined(rows("SELECT B.DATUM = DATE '2026-12-01', Z.DATUM = DATE '2027-01-01' FROM "
                          "VQ_KINDHIS B JOIN VQ_KINDHIS Z ON Z.KIND_ID = B.KIND_ID AND Z.STATUS "
                          "= 'Z' WHERE B.STATUS = 'B' AND B.NACHKITA = " +
                          k +
                          " AND (SELECT COUNT(*) FROM VQ_KIND C WHERE C.ELT_ID = B.ELT_ID) = 1 "
                          "ORDER BY B.KIND_ID")),
              "True|False;False|True");
    // File numbers of children and guardians; the guardians live where their children belong.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDHIS H JOIN VQ_KIND K ON K.ID = H.KIND_ID JOIN "
                    "VQ_ELTERN E ON E.ID = K.ELT_ID JOIN VQ_ADR A ON A.ID IN (E.EB1ID, E.EB2ID) "
                    "JOIN VQ_ADR G ON G.ID = K.BV_KOMMUNE WHERE H.STATUS = 'B' AND H.NACHKITA = " +
                    k +
                    " AND K.BVAKTENZ = 'KK1' || LPAD(K.ID, 7, '0') AND K.EGAKTENZ = 'KK2' || "
                    "LPAD(K.ID, 7, '0') AND A.BVAKTENZ = 'KK' || LPAD(A.ID, 8, '0') AND "
                    "A.PLZ = G.PLZ AND A.ORT = G.KURZ"),
              "34");
    // The three counts differ, so sorting by count alone gives a fixed order of municipalities.
    EXPECT_EQ(joined(rows("SELECT G.KURZ, COUNT(*) FROM VQ_KINDHIS H JOIN VQ_KIND K ON "
                          "K.ID = H.KIND_ID JOIN VQ_ADR G ON G.ID = K.BV_KOMMUNE WHERE "
                          "H.STATUS = 'B' AND H.NACHKITA = " +
                          k + " GROUP BY G.KURZ ORDER BY 2 DESC")),
              QString::fromUtf8(e.kommunen));
    // Two single children and five families of three make 17 contracts. The join would count a
    // contract twice if its child had two 'Z' rows, so 17 also means one leaving row per child, in
    // the same institution.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDHIS B JOIN VQ_KINDHIS Z ON Z.KIND_ID = "
                    "B.KIND_ID AND Z.STATUS = 'Z' AND Z.NACHKITA = B.NACHKITA WHERE B.STATUS = "
                    "'B' AND B.NACHKITA = " +
                    k),
              "17");
    // Five registrations match the five childless families per institution that checkScenario
    // counts.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KIND WHERE STATUS = '0' AND ANMELDKITA = " + k +
                    " AND DATGEWAUFNAHME = DATE '2026-08-01'"),
              "5");

    // Meal money of the four prices exactly for the children in care in the current Kita year.
    // With meal money from attendance the generation books the months up to the program month
    // from the planner.
    const TDateTime ab = s.kinderModus == 2 ? date(2027, 1, 1) : date(2026, 8, 1);
    // Returns one row per contract: child, start, 'Z' date, the distinct price codes entered from
    // ab on, and the number of planner days. COALESCE turns a child without entries into an empty
    // string, which the comparison below relies on.
    for (const QString& row : rows(
             "SELECT B.KIND_ID, B.DATUM, Z.DATUM, (SELECT COALESCE(LIST(DISTINCT P.KURZ), '') FROM "
             "VQ_EGEINGABE E JOIN VQ_PREISE P ON P.ID = E.PREIS_ID WHERE E.KIND_ID = B.KIND_ID "
             "AND E.QUELLE = 1 AND E.DATUM >= '" +
             QuyDateToStr(ab) +
             "'), (SELECT COUNT(*) FROM VQ_PLANER P WHERE P.PERSON_ID = B.KIND_ID AND P.ART = "
             "'K') FROM VQ_KINDHIS B JOIN VQ_KINDHIS Z ON Z.KIND_ID = B.KIND_ID AND Z.STATUS = "
             "'Z' WHERE B.STATUS = 'B' AND B.NACHKITA = " +
             k)) {
        const QStringList f = row.split(u'|');
        const TDateTime von = QuyStrToDate(f[1]);
        // The 'Z' date is the first day out of care, so the last day in care is one earlier:
        // 01.01.2027 gives 31.12.2026.
        const TDateTime bis = QuyStrToDate(f[2]) - 1;
        // Tests whether the contract overlaps the span from ab to the end of the Kita year. A
        // child leaving on 31.12.2026 is outside it with kinderModus 2, where ab is 01.01.2027,
        // and must have no prices. With kinderModus 3, ab is 01.08.2026 and all four are expected.
        const bool imJahr = von <= date(2027, 7, 31) && bis >= ab;
        EXPECT_EQ(f[3], imJahr ? "B,F,G,M" : "") << row.toStdString();
        // Planner days are demanded only of contracts that began before the program month and run
        // for more than a week after their first day. Other contracts are not checked for them.
        if (von < date(2026, 12, 1) && bis > von + 7) {
            EXPECT_NE(f[4], "0") << row.toStdString();
        }
    }

    // A fee notice for the kindergarten child of every three-child family, by its id.
    const QStringList notices =
        rows("SELECT X.KIND_ID, X.WOFUER, X.CALCMODUS, X.BETRAG, X.VON, X.BIS FROM VQ_XBSB X "
             "JOIN VQ_KINDHIS H ON H.KIND_ID = X.KIND_ID AND H.STATUS = 'B' JOIN VQ_BEITRAG A "
             "ON A.ID = H.NACHART WHERE A.BETREUUNG = 'K' AND H.NACHKITA = " +
             k + " AND (SELECT COUNT(*) FROM VQ_KIND C WHERE C.ELT_ID = X.ELT_ID) = 3");
    // Counts the institution's notices without the filters on care kind and family size. Equality
    // with the filtered list shows that no other child received one.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_XBSB X JOIN VQ_KINDHIS H ON H.KIND_ID = X.KIND_ID "
                    "AND H.STATUS = 'B' WHERE H.NACHKITA = " +
                    k),
              QString::number(notices.size()));
    // One notice for each of the five three-child families, or none at all.
    EXPECT_EQ(notices.size(), s.bescheide ? 5 : 0);
    for (const QString& row : notices) {
        const QStringList f = row.split(u'|');
        // The child's ID modulo 4 selects the kind of notice: ID 5 leaves 1 and expects "B|%|50",
        // ID 6 leaves 2 and expects "V|D|1", and IDs 7 and 8 leave 3 and 0 and expect "B|%|100".
        const int rest = f[0].toInt() % 4;
        const QString expected = rest == 1 ? "B|%|50" : rest == 2 ? "V|D|1" : "B|%|100";
        EXPECT_EQ(f.mid(1, 3).join(u'|'), expected) << row.toStdString();
        EXPECT_EQ(f.mid(4).join(u'|'), "01.08.2026|31.07.2027");
    }
}

const Einrichtung mirabelland{
    14001, "Kita \"Mirabelland\"|Bad Frankenhausen|Bad Frankenhausen|Bad Frankenhausen",
    "Bad Frankenhausen|9;Bad Salzungen|5;Saalfeld|3"};
// Each institution has nine children from its own municipality, then five and three from the two
// others. Jena has no children here.
const std::vector<Einrichtung> zentrale{
    mirabelland,
    {14002, "Kita Doskar|Doskar|Bad Salzungen|Bad Salzungen",
     "Bad Salzungen|9;Bad Frankenhausen|5;Saalfeld|3"},
    {14003, "Kita Lumra|Lumra|Saalfeld|Saalfeld", "Saalfeld|9;Bad Frankenhausen|5;Bad Salzungen|3"},
};

class DemoTHScenarioTest : public DemoTHTest, public testing::WithParamInterface<Szenario>
{
};

// Each scenario with its institutions, each institution with its groups, staff, families,
// registrations, fee notices and meal money.
TEST_P(DemoTHScenarioTest, BuildsItsInstitutions)
{
    // Stops at a failed generation, which would otherwise bury its cause under failures of every
    // later query.
    ASSERT_TRUE(install(GetParam().code));
    checkScenario(GetParam());
}

// The last argument names each case after its code, so a run lists 43, 44 and 45 instead of
// positions. Codes must therefore stay unique within the list.
INSTANTIATE_TEST_SUITE_P(
    Codes, DemoTHScenarioTest,
    testing::Values(Szenario{43, "Stadt Bad Salzungen", 2, true, true, zentrale},
                    Szenario{44, "Stadt Schmalkalden", 3, false, false, {mirabelland}},
                    Szenario{45, "Stadt Schmalkalden", 3, false, false, zentrale}),
    [](const testing::TestParamInfo<Szenario>& info) { return std::to_string(info.param.code); });

// Codes 46 and 47 build the same: one institution in Jena whose three families have one
// kindergarten child each on the full-day kind of the first child, with an income record.
TEST_F(DemoTHTest, JenaIsTheSameForInstitutionAndCentralOffice)
{
    // Removes what may differ between two scenarios, so that the remaining lines can be compared
    // one to one.
    const auto normalised = [](QStringList lines, int code) {
        // The own address carries the scenario's name, and the marker its code.
        const QString name = FindDemoScenario(code)->Name;
        // The marker row is dropped from both dumps, so their sizes remain comparable.
        lines.removeIf([](const QString& line) { return line.contains("|DEMODATEN|"); });
        // The address is replaced before the bare name; the other way round, an address containing
        // the name would no longer be found.
        for (QString& line : lines)
            line.replace(TdmDemo::DemoEmail(name), "<name>").replace(name, "<name>");
        return lines;
    };
    ASSERT_TRUE(install(46));
    EXPECT_EQ(par("MPS_BTSN_DIR"), datenbank.DatenPfad + "MPS-BTSN/");
    EXPECT_EQ(value(QStringLiteral("SELECT KURZ FROM VQ_ADR WHERE ID = %1").arg(th.CurrentUser())),
              "Stadt Jena");
    EXPECT_EQ(value("SELECT LIST(INTWERT) FROM VQ_PARHIS WHERE ART = 1"), "3");
    EXPECT_EQ(value("SELECT K.ID || '|' || K.KURZ || '|' || T.KURZ || '|' || U.KURZ || '|' || "
                    "G.KURZ FROM VQ_KITA K JOIN VQ_ADR T ON T.ID = K.TRAEGER_ID JOIN VQ_UNIVERS "
                    "U ON U.ID = K.BEITABORT JOIN VQ_ADR G ON G.ID = K.BV_KOMMUNE"),
              "14001|Kita \"Mirabelland\"|Bad Frankenhausen|Jena|Jena");
    // Date comparisons are made in SQL and come back as True, so the row shows that group
    // membership and income record begin with the contract without fixing the day. The family name
    // repeats the income: EK_1130 has 1130.
    EXPECT_EQ(rows("SELECT E.KURZ, K.NAM, B.ART, M.VON = H.DATUM, G.GRUPPE, I.EINKOMMEN, "
                   "I.FREISTELL, I.VON = H.DATUM, I.BIS, "
                   "I.MAXBEITRAG, K.BVAKTENZ = 'KK1' || LPAD(K.ID, 7, '0') AND K.EGAKTENZ = "
                   "'KK2' || LPAD(K.ID, 7, '0') FROM VQ_ELTERN E JOIN VQ_KIND K ON K.ELT_ID = "
                   "E.ID JOIN VQ_KINDHIS H ON H.KIND_ID = K.ID JOIN VQ_BEITRAG B ON B.ID = "
                   "H.NACHART JOIN VQ_KINDGRUPPE M ON M.KIND_ID = K.ID JOIN VQ_GRUPPE G ON G.ID "
                   "= M.GRUPPE_ID JOIN VQ_ELTHIS I ON I.ELT_ID = E.ID ORDER BY E.ID"),
              (QStringList{"EK_1130|EK_1130|GT-1|True|G2_14001|1130|N|True|<null>|0|True",
                           "EK_1400|EK_1400|GT-1|True|G2_14001|1400|N|True|<null>|0|True",
                           "EK_1500|EK_1500|GT-1|True|G2_14001|1500|N|True|<null>|0|True"}));
    // Nothing else: no contract leaves, no planner day and no meal money entered.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDHIS"), "3");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_PLANER"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_EGEINGABE"), "0");
    // Jena's fee place takes the full-day and half-day kinds with an income-dependent period.
    EXPECT_EQ(joined(rows("SELECT KURZ FROM VQ_UNIVERS WHERE TITEL_ID = 9 ORDER BY ID")),
              "1;Bad Frankenhausen;Bad Salzungen;Saalfeld;Jena");
    EXPECT_EQ(joined(rows("SELECT O.EINKOMMEN, (SELECT LIST(TRIM(B.ART)) FROM VQ_BEITRAG B WHERE "
                          "B.ORT_ID = U.ID) FROM VQ_UNIVERS U JOIN VQ_BEIORT O ON O.ORT_ID = "
                          "U.ID WHERE U.KURZ = 'Jena'")),
              "J|GT-1,GT-2,GT-3,HT-1,HT-2,HT-3");
    // Taken while only the first database exists; from here on, code 46 is represented by this
    // text alone.
    const QStringList first = normalised(withoutMoments(dump({})), 46);

    // The second run gets its own database and its own generator, so nothing left in th can
    // influence it.
    FreshDatabase fresh(*this);
    TdmDemoTH again;
    ASSERT_TRUE(again.CreateDemoData(*FindDemoScenario(47)));
    const QStringList second = normalised(withoutMoments(fresh.dump({})), 47);
    // Looks up each line instead of comparing positions, so the order of the dump does not matter.
    // The size check afterwards catches lines that only the first dump has.
    for (const QString& line : second)
        EXPECT_TRUE(first.contains(line)) << line.toStdString();
    EXPECT_EQ(second.size(), first.size());
}

// The staff meal-money mode is the generator's: with entered meal money every staff member gets
// one entry of the staff breakfast price a month from the Kita year's start on.
TEST_F(DemoTHTest, EnteredStaffMealMoneyStartsWithTheKitaYear)
{
    // Has to precede install, since the generation books the staff meal money according to this
    // mode.
    th.SetEssengeldMitarbeiter(4);
    ASSERT_TRUE(install(46));
    // Five staff members with one entry in each of the months August to December give 25 entries
    // for 5 persons.
    EXPECT_EQ(rows("SELECT P.KURZ, MIN(E.DATUM), MAX(E.DATUM), COUNT(*), COUNT(DISTINCT E.ADR_ID) "
                   "FROM VQ_EGEINGABE E JOIN VQ_PREISE P ON P.ID = E.PREIS_ID WHERE E.QUELLE = 3 "
                   "GROUP BY P.KURZ"),
              QStringList{"EGMF|01.08.2026|01.12.2026|25|5"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_PLANER WHERE ART = 'M'"), "0");
}

// A code of another module builds nothing, and the generation says so.
TEST_F(DemoTHTest, AnotherCodeFails)
{
    // Built by hand and passed straight to the generator, so the refusal comes from CreateDemoData
    // and not from the lookup in install.
    TDemodaten_Record record{QStringLiteral("SWH Husum"), 2, 15, 41};
    EXPECT_FALSE(th.CreateDemoData(record));
    EXPECT_TRUE(recordedMessages().last().text().endsWith("ist fehlgeschlagen."));
    // The refusal must leave no address behind, not even the common ones.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR"), "0");
}

// With one seed code 42 writes the same database twice, moments aside, and the same MPS-BTSN
// files, all of them in the folder of its setting.
TEST_F(DemoTHTest, Code42IsRepeatableAndKeepsItsFilesInItsFolder)
{
    // The trailing slash matters for the prefix test below: a file in a sibling folder such as
    // "MPS-BTSN2" would not match.
    const QString ordner = datenbank.DatenPfad + "MPS-BTSN/";
    // Every file under the data folder, with its contents.
    const auto files = [this] {
        // Keyed by path and therefore sorted, so two snapshots compare equal regardless of the
        // order in which the directory is walked.
        QMap<QString, QByteArray> found;
        // Searches the whole data folder, hidden files and subfolders included, so that a file
        // written outside the expected folder is noticed.
        QDirIterator it(datenbank.DatenPfad, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            found.insert(file.fileName(), file.readAll());
        }
        return found;
    };
    resetDemoRuns();
    // Set before the first generation and reset only after the second, so both run with the same
    // seed argument.
    setCommandLineArguments({QStringLiteral("/DemoSeed=42")});
    ASSERT_TRUE(install(42));
    // Here the current user is the institution itself. Mode 2 without staff attendance means
    // children's meal money is expected from January 2027 and no staff rows at all.
    checkScenario({42, "Kita \"Mirabelland\"", 2, true, false, {mirabelland}});
    const QStringList first = withoutMoments(dump({}));
    const QMap<QString, QByteArray> written = files();
    // Guards the loop below, which would pass without checking anything if no file had been
    // written.
    EXPECT_GT(written.size(), 1);
    for (auto it = written.begin(); it != written.end(); ++it) {
        EXPECT_TRUE(it.key().startsWith(ordner) && it.key().endsWith(".txt"))
            << it.key().toStdString();
        EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString();
    }
    // Clears the first run's files, so that the second snapshot holds only what the second run
    // wrote. A file it failed to write would otherwise still be found.
    ASSERT_TRUE(QDir(ordner).removeRecursively());

    {
        FreshDatabase fresh(*this);
        TdmDemoTH again;
        ASSERT_TRUE(again.CreateDemoData(*FindDemoScenario(42)));
        const QStringList second = withoutMoments(fresh.dump({}));
        for (const QString& line : second)
            EXPECT_TRUE(first.contains(line)) << line.toStdString();
        EXPECT_EQ(second.size(), first.size());
        // Compares full paths and contents, so the second run must also write to the same folder,
        // although its database is a different one.
        EXPECT_EQ(files(), written);
    }
    resetCommandLineArguments();
}

} // namespace
} // namespace vt::test
