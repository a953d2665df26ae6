#include "demo/demo_random.h"
#include "demo/demo_scenarios.h"
#include "demo/dm_demo_testfaelle.h"
#include "tests/demo/demo_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// The test cases of codes 50 to 63, each generated once on the schema copy of the fixture; the
// program date is 16.12.2026, so a reference date of 2008 moves frame dates by 18 years and one
// of 2007 by 19.
class Testfall50Test : public DemoTest
{
protected:
    // The surname pool names one family twice: a fixed seed keeps every family its own.
    Testfall50Test() { DemoSetSeed(1); }

    bool install(int code)
    {
        const std::optional<TDemodaten_Record> record = FindDemoScenario(code);
        EXPECT_TRUE(record) << code;
        return record && testfaelle.CreateDemoData(*record);
    }

    // The corrections the builder wrote by hand: family, position kind, amount, date, text.
    QStringList corrections()
    {
        return rows("SELECT E.KURZ, Y.POSART, Y.BETRAG, Y.DATUM, Y.BEZ FROM VQ_BEILISY Y JOIN "
                    "VQ_ELTERN E ON E.ID = Y.ELT_ID WHERE Y.QUELLE = 'H' ORDER BY Y.ID");
    }

    TdmDemoTestfaelle testfaelle;
};

// The refund test keeps its umlaut names for the SEPA writer, leaves the contributions open and
// pays the Swiss account with its BIC, every German payer without.
TEST_F(Testfall50Test, Code50RefundsToFamiliesWithUmlautsAndASwissAccount)
{
    ASSERT_TRUE(install(50));
    EXPECT_EQ(rows("SELECT E.KURZ, COUNT(*), MIN(H.DATUM), MIN(H.ESSENGELD), MIN(K.GEB) FROM "
                   "VQ_ELTERN E JOIN VQ_KIND K ON K.ELT_ID = E.ID JOIN VQ_KINDHIS H ON H.KIND_ID "
                   "= K.ID GROUP BY E.ID, E.KURZ ORDER BY E.ID"),
              (QStringList{"PlusMinusNull_09|1|01.08.2025|12,5|03.04.2022",
                           "Gutschrift_09 ÄÖÜ äöü ß &|1|01.08.2025|12,5|03.03.2022",
                           "Lastschrift_09 ÄÖÜ äöü ß &|1|01.08.2025|12,5|03.03.2022",
                           "Drillinge|3|01.08.2025|12,5|03.03.2022",
                           "SchweizerKonto|1|01.08.2025|12,5|03.03.2022"}));
    EXPECT_EQ(
        corrections(),
        (QStringList{"PlusMinusNull_09|Z|-92,5|01.09.2026|Gutschrift wegen Krankheit",
                     "Gutschrift_09 ÄÖÜ äöü ß &|Z|-92,5|01.09.2026|Gutschrift wegen Krankheit",
                     "Gutschrift_09 ÄÖÜ äöü ß &|S|-12|01.09.2026|Gutschrift wegen Krankheit"}));
    // The grandparents and further addresses of the extra data come later, with their BIC.
    EXPECT_EQ(rows("SELECT COUNT(*), COUNT(BIC) FROM VQ_ADR WHERE IBAN STARTING WITH 'DE' AND ART "
                   "IN ('1', '2', 'Z', 'E', '0')"),
              QStringList{"13|0"});
    EXPECT_EQ(rows("SELECT KURZ, BIC, ZAHLART FROM VQ_ADR WHERE IBAN STARTING WITH 'CH'"),
              QStringList{"SchweizerKonto, Ottilie|VONTCHZZVAM|L"});
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'ZBVFIBU'"), "SEPA");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE"), "0");
}

// Two institutions of five families each: three with a K child and all five correction kinds,
// their first guardians in no, the first and the second cash run; a refund and a balanced one.
TEST_F(Testfall50Test, Code51CorrectsEveryPositionKindInTwoInstitutions)
{
    ASSERT_TRUE(install(51));
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'ZBVFIBU'"), "SEPA-2in1");
    // Per institution: the suffix of the family name and the cash run of guardian 1.
    QStringList familien;
    for (const QString& row :
         rows("SELECT H.NACHKITA, E.KURZ, COALESCE(U.KURZ, '-') FROM VQ_ELTERN E JOIN VQ_KINDHIS "
              "H ON H.ELT_ID = E.ID JOIN VQ_ADR A ON A.ID = E.EB1ID LEFT JOIN VQ_UNIVERS U ON "
              "U.ID = A.KASSENLAUF WHERE H.NACHART = (SELECT ID FROM VQ_BEITRAG WHERE ART = 'K') "
              "ORDER BY E.ID")) {
        const QStringList f = row.split(u'|');
        const qsizetype klammer = f[1].indexOf(u'(');
        familien << f[0] + u'|' + (klammer < 0 ? QString() : f[1].mid(klammer)) + u'|' + f[2];
    }
    const QStringList jeKita = {"||-", "||1", "||2", "|(Gutschrift)|-", "|(PlusMinusNull)|-"};
    QStringList erwartet;
    for (const char* kita : {"1", "2"})
        for (const QString& f : jeKita)
            erwartet << QLatin1String(kita) + f;
    EXPECT_EQ(familien, erwartet);
    EXPECT_EQ(
        rows("SELECT Y.POSART, Y.BETRAG, Y.BEZ, COUNT(*) FROM VQ_BEILISY Y WHERE Y.QUELLE = "
             "'H' AND Y.DATUM = DATE '2026-12-01' GROUP BY 1, 2, 3 ORDER BY 1, 2"),
        (QStringList{"D|-44,44|Erstattung Kur|6", "G|33,33|Getränkegeld|6", "N|11,11|Büchergeld|6",
                     "S|-12|Gutschrift wegen Krankheit|2", "V|22,22|Mittagessen|6",
                     "Z|-90|Gutschrift wegen Krankheit|4", "Z|55,55|Zusatzbetreuung|6"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISY WHERE QUELLE = 'H' AND DATUM <> DATE "
                    "'2026-12-01'"),
              "0");
}

// Meal-free and contribution-free months of both fee periods; one child with meal money.
TEST_F(Testfall50Test, Code52FreesMonthsOfBothFeePeriods)
{
    ASSERT_TRUE(install(52));
    EXPECT_EQ(
        rows("SELECT O.VON, 'V', M.MONAT FROM VQ_BEIORTVFM M JOIN VQ_BEIORT O ON O.ID = "
             "M.BEIORT_ID UNION ALL SELECT O.VON, 'B', M.MONAT FROM VQ_BEIORTBFM M JOIN "
             "VQ_BEIORT O ON O.ID = M.BEIORT_ID ORDER BY 1, 3"),
        (QStringList{"01.01.1997|V|7", "01.01.1997|B|8", "01.09.2026|V|11", "01.09.2026|B|12"}));
    EXPECT_EQ(value("SELECT LIST(DISTINCT BV_MODUS) FROM VQ_BEIORT"), "2");
    EXPECT_EQ(rows("SELECT K.KURZ, K.GEB, H.STATUS, H.DATUM, H.ESSENGELD FROM VQ_KINDHIS H JOIN "
                   "VQ_KIND K ON K.ID = H.KIND_ID"),
              QStringList{value("SELECT KURZ FROM VQ_KIND") + "|03.04.2022|B|15.05.2025|40"});
}

// Five families of one crèche child each, told apart by what guardian 1 paid.
TEST_F(Testfall50Test, Code53PaysTooLittleTooMuchAndRefunds)
{
    ASSERT_TRUE(install(53));
    EXPECT_EQ(
        rows("SELECT E.KURZ, P.BETRAG, P.DATUM FROM VQ_ELTERN E LEFT JOIN VQ_BEILISE P ON "
             "P.ELT_ID = E.ID AND P.ZAHLER_ID = E.EB1ID AND P.DATUM < DATE '2026-01-01' "
             "ORDER BY E.ID, P.ID"),
        (QStringList{"Alles bezahlt|<null>|<null>", "Zu wenig bezahlt|-200|01.10.2025",
                     "Zuviel bezahlt|200|01.10.2025", "Zuviel bezahlt & abgemeldet|200|01.10.2025",
                     "Zuviel bezahlt & abgemeldet|-90|01.11.2025",
                     "Ein Monat Kur (Erstattung Beitrag)|-110|01.11.2025"}));
    EXPECT_EQ(rows("SELECT E.KURZ, H.STATUS, H.DATUM, B.ART, EXTRACT(YEAR FROM K.GEB) FROM "
                   "VQ_KINDHIS H JOIN VQ_ELTERN E ON E.ID = H.ELT_ID JOIN VQ_KIND K ON K.ID = "
                   "H.KIND_ID LEFT JOIN VQ_BEITRAG B ON B.ID = H.NACHART WHERE E.KURZ STARTING "
                   "WITH 'Zuviel bezahlt &' ORDER BY H.DATUM"),
              (QStringList{"Zuviel bezahlt & abgemeldet|B|01.08.2025|U|2024",
                           "Zuviel bezahlt & abgemeldet|Z|02.01.2026|<null>|2024"}));
    EXPECT_EQ(corrections(), QStringList{"Ein Monat Kur (Erstattung Beitrag)|Z|-110|01.10.2025|"
                                         "Gutschrift wegen Kur"});
}

// One child under contract for three months; its after-step lets the youth office pay all of
// it from three months back to three months ahead.
TEST_F(Testfall50Test, Code55LetsTheYouthOfficePayTheCurrentChild)
{
    ASSERT_TRUE(install(55));
    EXPECT_EQ(rows("SELECT K.NAM, K.GEB, H.STATUS, H.DATUM FROM VQ_KINDHIS H JOIN VQ_KIND K ON "
                   "K.ID = H.KIND_ID"),
              QStringList{"Mustermann|16.08.2023|B|01.09.2026"});
    EXPECT_EQ(rows("SELECT Z.ZAHLER_ID, Z.VON, Z.BIS, Z.CALCMODUS, Z.BETRAG, Z.WOFUER, Z.UPOSART "
                   "FROM VQ_BEIZAHL Z"),
              QStringList{value("SELECT WERT FROM VQ_PAR WHERE NAME = 'ZAHLERJUGENDAMT'") +
                          "|01.09.2026|28.02.2027|%|100|B|0"});
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'ZBVFIBU'"), "DTA");
}

// A second contract from August makes guardian 2 the standard payer; the meal money of July
// and August is corrected by hand, not taken from the contract.
TEST_F(Testfall50Test, Code56MakesTheSecondGuardianStandardPayer)
{
    ASSERT_TRUE(install(56));
    EXPECT_EQ(rows("SELECT H.STATUS, H.DATUM, IIF(H.STANDARDZAHLER = E.EB2ID, 'EB2', "
                   "COALESCE(H.STANDARDZAHLER, '-')) FROM VQ_KINDHIS H JOIN VQ_ELTERN E ON E.ID "
                   "= H.ELT_ID ORDER BY H.DATUM"),
              (QStringList{"B|01.08.2025|-", "B|01.08.2026|EB2"}));
    const QString familie = value("SELECT KURZ FROM VQ_ELTERN");
    EXPECT_EQ(corrections(), (QStringList{familie + "|V|20|01.07.2026|Mittag",
                                          familie + "|V|30|01.08.2026|Mittag"}));
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'BVBEILISX_V'"), "Nein");
}

// Four children of one family with day-exact contract changes, a leaving and disabilities.
TEST_F(Testfall50Test, Code57ChangesContractsInTheMiddleOfMonths)
{
    ASSERT_TRUE(install(57));
    EXPECT_EQ(
        rows("SELECT K.GEB, H.STATUS, H.DATUM, COALESCE(B.ART, '-'), COALESCE(H.ESSENGELD, "
             "0), H.NACHKITA FROM VQ_KINDHIS H JOIN VQ_KIND K ON K.ID = H.KIND_ID LEFT JOIN "
             "VQ_BEITRAG B ON B.ID = H.NACHART ORDER BY K.ID, H.DATUM"),
        (QStringList{"03.04.2022|B|20.08.2025|G|20|2", "03.04.2022|U|12.06.2026|K|30|2",
                     "03.04.2022|Z|21.11.2026|-|0|2", "03.04.2023|B|20.08.2025|G|20|2",
                     "03.04.2024|B|20.08.2025|G_Null|20|2", "03.04.2024|B|20.08.2025|G_Null|0|2"}));
    EXPECT_EQ(
        rows("SELECT K.GEB, U.KURZ, B.VON, B.BIS FROM VQ_KINDBEHIN B JOIN VQ_KIND K ON "
             "K.ID = B.KIND_ID JOIN VQ_UNIVERS U ON U.ID = B.BEHINDERUNG_ID ORDER BY K.ID"),
        (QStringList{"03.04.2022|B|01.08.2025|31.07.2027", "03.04.2023|K|01.08.2025|31.07.2027"}));
    EXPECT_EQ(value("SELECT KURZ FROM VQ_KITA"), "Kita Taggenau");
}

// Seven families started one year apart have one to seven contracted children, one vouchered
// contract each, and one planned child; a child leaves with its fifth year when that falls in
// the program year or before.
TEST_F(Testfall50Test, Code58GivesSevenFamiliesOneToSevenChildren)
{
    ASSERT_TRUE(install(58));
    EXPECT_EQ(rows("SELECT (SELECT COUNT(*) FROM VQ_KIND K WHERE K.ELT_ID = E.ID AND EXISTS "
                   "(SELECT * FROM VQ_KINDHIS H WHERE H.KIND_ID = K.ID AND H.STATUS = 'B')), "
                   "(SELECT COUNT(*) FROM VQ_KIND K WHERE K.ELT_ID = E.ID AND K.STATUS = 'G') "
                   "FROM VQ_ELTERN E ORDER BY E.ID"),
              (QStringList{"1|1", "2|1", "3|1", "4|1", "5|1", "6|1", "7|1"}));
    // Born 2019 to 2025; the last-day leavings are those born up to 2021.
    EXPECT_EQ(rows("SELECT EXTRACT(YEAR FROM K.GEB), COUNT(*), COUNT(Z.ID), COUNT(G.ID) FROM "
                   "VQ_KIND K JOIN VQ_KINDHIS H ON H.KIND_ID = K.ID AND H.STATUS = 'B' AND "
                   "H.DATUM = DATEADD(36 MONTH TO K.GEB - EXTRACT(DAY FROM K.GEB) + 1) LEFT JOIN "
                   "VQ_KINDGUTSCHEIN G ON G.KIND_ID = K.ID AND G.VON = H.DATUM AND G.BIS = "
                   "DATEADD(24 MONTH TO H.DATUM) LEFT JOIN VQ_KINDHIS Z ON Z.KIND_ID = K.ID AND "
                   "Z.STATUS = 'Z' AND Z.DATUM = G.BIS + 1 GROUP BY 1 ORDER BY 1"),
              (QStringList{"2019|1|1|1", "2020|2|2|2", "2021|3|3|3", "2022|4|0|4", "2023|5|0|5",
                           "2024|6|0|6", "2025|7|0|7"}));
    EXPECT_EQ(value("SELECT LIST(DISTINCT G.GRUPPE) FROM VQ_KINDHIS H JOIN VQ_GRUPPE G ON G.ID = "
                    "H.NACHGRUPPE"),
              "Gruppe 1");
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'BV_BEGINNTAM'"), "01.01.2026");
}

// Six series of twelve families, one a month, each with a registered and contracted child in
// the group of its care kind and a planned twin; care times follow the contract id.
TEST_F(Testfall50Test, Code59ForecastsSixSeriesOfChildren)
{
    ASSERT_TRUE(install(59));
    const QRegularExpression name(QStringLiteral("^(U1|U2|K1|K2|H1|H2)_\\d{4}_\\d{2}$"));
    const QStringList familien =
        rows("SELECT E.KURZ, K.GEB, (SELECT COUNT(*) FROM VQ_KIND G WHERE G.ELT_ID = E.ID AND "
             "G.STATUS = 'G' AND G.GEB = K.GEB) FROM VQ_ELTERN E JOIN VQ_KIND K ON K.ELT_ID = E.ID "
             "JOIN VQ_KINDHIS H ON H.KIND_ID = K.ID ORDER BY E.ID");
    ASSERT_EQ(familien.size(), 72);
    for (const QString& familie : familien) {
        const QStringList f = familie.split(u'|');
        EXPECT_TRUE(name.match(f[0]).hasMatch()) << f[0].toStdString();
        EXPECT_EQ(f[0].mid(3), QDate::fromString(f[1], "dd.MM.yyyy").toString("yyyy_MM"));
        EXPECT_EQ(f[2], "1") << f[0].toStdString();
    }
    // Per series: first and last family, fee kind, group, the months from the birth month to
    // admission and contract, and the months from birth to registration.
    // After-school care starts on the 1 August after Kindergarten time, the same for all.
    const QString hort = QStringLiteral("71,72,73,74,75,76,77,78,79,80,81,82");
    const QString monate = QStringLiteral(
        "(EXTRACT(YEAR FROM %1) - EXTRACT(YEAR FROM K.GEB)) * 12 + EXTRACT(MONTH FROM %1) - "
        "EXTRACT(MONTH FROM K.GEB)");
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT SUBSTRING(E.KURZ FROM 1 FOR 2), MIN(E.KURZ), MAX(E.KURZ), "
                       "LIST(DISTINCT TRIM(B.ART)), LIST(DISTINCT G.GRUPPE), LIST(DISTINCT %1), "
                       "LIST(DISTINCT %2), LIST(DISTINCT %3), MIN(EXTRACT(DAY FROM H.DATUM)) "
                       "FROM VQ_ELTERN E JOIN VQ_KIND K ON K.ELT_ID = E.ID JOIN VQ_KINDHIS H ON "
                       "H.KIND_ID = K.ID JOIN VQ_BEITRAG B ON B.ID = H.NACHART AND B.ID = "
                       "K.ANMELDBEITRAGSART JOIN VQ_KINDGRUPPE KG ON KG.KIND_ID = K.ID AND "
                       "KG.VON = H.DATUM JOIN VQ_GRUPPE G ON G.ID = KG.GRUPPE_ID AND G.ID = "
                       "H.NACHGRUPPE GROUP BY 1 ORDER BY MIN(E.ID)")
                       .arg(monate.arg("K.DATGEWAUFNAHME"), monate.arg("H.DATUM"),
                            monate.arg("K.DATANMELDUNG"))),
              (QStringList{"U1|U1_2025_08|U1_2026_07|U|Gruppe 1|12|13|3|1",
                           "U2|U2_2023_08|U2_2024_07|U|Gruppe 1|12|13|3|1",
                           "K1|K1_2022_08|K1_2023_07|K|Gruppe 2|36|37|33|1",
                           "K2|K2_2020_08|K2_2021_07|K|Gruppe 2|36|37|33|1",
                           "H1|H1_2019_08|H1_2020_07|H|Gruppe 3|" + hort + "|" + hort + "|33|1",
                           "H2|H2_2012_08|H2_2013_07|H|Gruppe 3|" + hort + "|" + hort + "|33|1"}));
    EXPECT_EQ(rows("SELECT MOD(H.ID, 4), COALESCE(H.ZEITVON, '-'), COALESCE(H.ZEITBIS, '-'), "
                   "COUNT(A.ID) / COUNT(DISTINCT H.ID) FROM VQ_KINDHIS H LEFT JOIN VQ_KINDHISA A "
                   "ON A.KINDHIS_ID = H.ID GROUP BY 1, 2, 3 ORDER BY 1"),
              (QStringList{"0|0800|1600|5", "1|-|-|10", "2|-|-|11", "3|-|-|9"}));
    // The rows beyond the standard times of every contract.
    const QString uhr = QStringLiteral("EXTRACT(HOUR FROM A.%1) * 100 + EXTRACT(MINUTE FROM A.%1)");
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT MOD(H.ID, 4), A.WOCHENTAG, %1, %2 FROM "
                                  "VQ_KINDHIS H JOIN VQ_KINDHISA A ON A.KINDHIS_ID = H.ID WHERE "
                                  "NOT (A.WOCHENTAG <= 4 AND %1 = 615) AND NOT (A.WOCHENTAG = 5 "
                                  "AND %1 = 830) ORDER BY 1, 2")
                       .arg(uhr.arg("VON"), uhr.arg("BIS"))),
              (QStringList{"1|1|1000|1600", "1|2|800|1600", "1|3|800|1600", "1|4|800|1600",
                           "1|5|800|1200", "2|1|700|1500", "2|2|700|1500", "2|3|700|1500",
                           "2|4|700|1500", "2|5|700|1500", "2|6|700|1200"}));
    EXPECT_EQ(rows("SELECT K.NAM, K.STATUS, EXTRACT(YEAR FROM K.GEB), COALESCE(B.ART, '-') FROM "
                   "VQ_KIND K LEFT JOIN VQ_BEITRAG B ON B.ID = K.ANMELDBEITRAGSART WHERE K.NAM "
                   "STARTING WITH 'WL_' OR K.NAM = 'Kind in anderer Einrichtung' ORDER BY K.ID"),
              (QStringList{"WL_2008|0|2025|U", "WL_2007|0|2024|U", "WL_2006|0|2023|K",
                           "Kind in anderer Einrichtung|G|2016|-"}));
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'BV_BEGINNTAM'"), "01.01.2008");
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'ZENTRALEMITGRUPPEN'"), "Ja");
}

// Three families of three children with meal-money entries up to the program month, the third
// family of Russian origin; a Saxon test case too starts from the settings of state 10.
TEST_F(Testfall50Test, Code60EntersMealMoneyUpToTheProgramMonth)
{
    ASSERT_TRUE(install(60));
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'BUNDESLAND'"), "NW");
    EXPECT_EQ(
        rows("SELECT EXTRACT(YEAR FROM K.GEB), B.ART, G.GRUPPE, IIF(K.HERKUNFT = U.ID, 'Ru', "
             "'-'), MIN(M.DATUM), MAX(M.DATUM), COUNT(*), LIST(DISTINCT IIF(P.KURZ = "
             "IIF(MOD(K.ID, 2) = 1, 'EGKF', 'EGKM'), 'ok', P.KURZ)) FROM VQ_KIND K JOIN "
             "VQ_KINDHIS H ON H.KIND_ID = K.ID AND H.DATUM = DATE '2025-08-01' JOIN VQ_BEITRAG "
             "B ON B.ID = H.NACHART JOIN VQ_KINDGRUPPE KG ON KG.KIND_ID = K.ID AND KG.VON = "
             "H.DATUM JOIN VQ_GRUPPE G ON G.ID = KG.GRUPPE_ID JOIN VQ_UNIVERS U ON U.TITEL_ID = "
             "2 AND U.KURZ = 'Ru' JOIN VQ_EGEINGABE M ON M.KIND_ID = K.ID AND M.QUELLE = 1 JOIN "
             "VQ_PREISE P ON P.ID = M.PREIS_ID GROUP BY K.ID, 1, 2, 3, 4 ORDER BY K.ID"),
        (QStringList{"2022|K|Gruppe 1|-|01.08.2025|01.12.2026|17|ok",
                     "2023|U|Gruppe 2|-|01.08.2025|01.12.2026|17|ok",
                     "2024|U|Gruppe 3|-|01.08.2025|01.12.2026|17|ok",
                     "2022|K|Gruppe 1|-|01.08.2025|01.12.2026|17|ok",
                     "2023|U|Gruppe 2|-|01.08.2025|01.12.2026|17|ok",
                     "2024|U|Gruppe 3|-|01.08.2025|01.12.2026|17|ok",
                     "2022|K|Gruppe 1|Ru|01.08.2025|01.12.2026|17|ok",
                     "2023|U|Gruppe 2|Ru|01.08.2025|01.12.2026|17|ok",
                     "2024|U|Gruppe 3|Ru|01.08.2025|01.12.2026|17|ok"}));
}

// Twelve families, four a group: the second to fourth of each differ in the nationality,
// language or origin of the child (group 1), guardian 1 (group 2) or guardian 2 (group 3).
TEST_F(Testfall50Test, Code61VariesTheMigrationOfOnePersonPerGroup)
{
    ASSERT_TRUE(install(61));
    QStringList felder;
    for (const char* person : {"K", "EB1", "EB2"})
        for (const char* feld : {"STAATSANG", "SPRACHE", "HERKUNFT"})
            felder << QStringLiteral("IIF(%1.%2 = (SELECT ID FROM VQ_UNIVERS WHERE KURZ = 'Ru' AND "
                                     "TITEL_ID = %3), '%1.%2 ', '')")
                          .arg(QLatin1String(person), QLatin1String(feld))
                          .arg(qstrcmp(feld, "STAATSANG") == 0  ? 1
                               : qstrcmp(feld, "HERKUNFT") == 0 ? 2
                                                                : 3);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT G.GRUPPE, TRIM(%1) FROM VQ_ELTERN E JOIN VQ_ADR EB1 ON "
                            "EB1.ID = E.EB1ID JOIN VQ_ADR EB2 ON EB2.ID = E.EB2ID JOIN "
                            "VQ_KIND K ON K.ELT_ID = E.ID JOIN VQ_KINDGRUPPE KG ON "
                            "KG.KIND_ID = K.ID JOIN VQ_GRUPPE G ON G.ID = KG.GRUPPE_ID "
                            "ORDER BY E.ID")
                 .arg(felder.join(QStringLiteral(" || ")))),
        (QStringList{"Gruppe 1|", "Gruppe 1|K.STAATSANG", "Gruppe 1|K.SPRACHE",
                     "Gruppe 1|K.HERKUNFT", "Gruppe 2|", "Gruppe 2|EB1.STAATSANG",
                     "Gruppe 2|EB1.SPRACHE", "Gruppe 2|EB1.HERKUNFT", "Gruppe 3|",
                     "Gruppe 3|EB2.STAATSANG", "Gruppe 3|EB2.SPRACHE", "Gruppe 3|EB2.HERKUNFT"}));
}

// Both institutions of the central staff plan have the three after-school groups and eight
// staff; every child is registered, has one contract from the start of its care period and one
// membership over that period in the group of its care kind. The database keeps the contract
// open: its end follows from a later row.
TEST_F(Testfall50Test, Code63PlansTheStaffOfTwoInstitutions)
{
    ASSERT_TRUE(install(63));
    EXPECT_EQ(rows("SELECT ID, KURZ FROM VQ_KITA ORDER BY ID"),
              (QStringList{"1|Kita Wonneproppen", "2|Kita Drei Käse Hoch"}));
    EXPECT_EQ(
        rows("SELECT G.KITA_ID, G.GRUPPE, G.KURZ, COALESCE(H1.ALS, '-'), "
             "COALESCE(H2.ALS, '-') FROM VQ_GRUPPE G LEFT JOIN VQ_MITHIS H1 ON H1.MIT_ID = "
             "G.MIT1_ID AND H1.KITA_ID = G.KITA_ID AND H1.VONDAT = DATE '2026-08-01' LEFT "
             "JOIN VQ_MITHIS H2 ON H2.MIT_ID = G.MIT2_ID AND H2.KITA_ID = G.KITA_ID AND "
             "H2.VONDAT = DATE '2026-08-01' ORDER BY G.ID"),
        (QStringList{"1|Eidechsen|G1|Gruppenleiterin|Leiterin", "1|Frösche|G2|Gruppenleiterin|-",
                     "1|Molche|G3|Gruppenleiterin|Stellv. Leiterin",
                     "2|Eidechsen|G1|Gruppenleiterin|Leiterin", "2|Frösche|G2|Gruppenleiterin|-",
                     "2|Molche|G3|Gruppenleiterin|Stellv. Leiterin"}));
    EXPECT_EQ(rows("SELECT KITA_ID, COUNT(*) FROM VQ_ADR WHERE ART = 'M' GROUP BY 1 ORDER BY 1"),
              (QStringList{"1|8", "2|8"}));
    EXPECT_EQ(rows("SELECT KITA_ID, COUNT(*) FROM VQ_SCHICHT GROUP BY 1 ORDER BY 1"),
              (QStringList{"1|8", "2|8"}));
    EXPECT_EQ(rows("SELECT M.KITA_ID, COUNT(DISTINCT A.MIT_ID) FROM VQ_MITANW A JOIN VQ_ADR M ON "
                   "M.ID = A.MIT_ID GROUP BY 1 ORDER BY 1"),
              (QStringList{"1|5", "2|5"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KIND"), "96");
    EXPECT_EQ(
        rows("SELECT H.NACHKITA, G.KURZ, COUNT(*), SUM(IIF(K.ANMELDNUM IS NOT NULL AND "
             "K.ANMELDKITA = H.NACHKITA AND K.DATGEWAUFNAHME = H.DATUM AND K.DATANMELDUNG "
             "= DATEADD(3 MONTH TO K.GEB) AND K.ANMELDBEITRAGSART = H.NACHART, 1, 0)), "
             "SUM(IIF(KG.VON = H.DATUM AND KG.BIS > H.DATUM, 1, 0)), "
             "SUM(IIF(H.STATUS = 'B' AND B.ART = 'U', 1, 0)), LIST(DISTINCT "
             "(SELECT COUNT(*) FROM VQ_KINDHIS X WHERE X.KIND_ID = K.ID) || '/' || "
             "(SELECT COUNT(*) FROM VQ_KINDGRUPPE Y WHERE Y.KIND_ID = K.ID)) FROM VQ_KIND "
             "K JOIN VQ_KINDHIS H ON H.KIND_ID = K.ID JOIN VQ_BEITRAG B ON B.ID = "
             "H.NACHART JOIN VQ_KINDGRUPPE KG ON KG.KIND_ID = K.ID JOIN VQ_GRUPPE G ON "
             "G.ID = KG.GRUPPE_ID AND G.KITA_ID = H.NACHKITA GROUP BY 1, 2 ORDER BY 1, 2"),
        (QStringList{"1|G1|16|16|16|16|1/1", "1|G2|16|16|16|16|1/1", "1|G3|16|16|16|16|1/1",
                     "2|G1|16|16|16|16|1/1", "2|G2|16|16|16|16|1/1", "2|G3|16|16|16|16|1/1"}));
}

} // namespace
} // namespace vt::test
