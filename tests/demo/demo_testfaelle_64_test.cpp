#include "base/dates/calendar.h"
#include "base/dates/program_date.h"
#include "base/folder_utils.h"
#include "database/datenbank.h"
#include "demo/demo_random.h"
#include "demo/demo_runs.h"
#include "demo/demo_scenarios.h"
#include "demo/dm_demo_testfaelle.h"
#include "tests/demo/demo_fixture.h"
#include "tests/payments/sepa_schema.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// The program date is Wednesday 16.12.2026; a reference date of 2012 moves frame dates by 14
// years, one of 2008 by 18.
class DemoTestfaelle64Test : public DemoTest
{
protected:
    // A fixed seed gives the same rows each time.
    DemoTestfaelle64Test() { DemoSetSeed(1); }

    bool install(int code)
    {
        const std::optional<TDemodaten_Record> record = FindDemoScenario(code);
        EXPECT_TRUE(record) << code;
        return record && testfaelle.CreateDemoData(*record);
    }
    // The after-steps pay what the fee runs of the generation owe.
    void withFeeRuns() { resetDemoRuns(); }
    QString setting(const char* name)
    {
        return value(
            QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(QLatin1String(name)));
    }

    TdmDemoTestfaelle testfaelle;
};

// Three crèche children eat from their care start; the first two have their meals split to
// the BuT payer, the second also to the youth office.
TEST_F(DemoTestfaelle64Test, Code64SplitsTheMealsOfTwoFamilies)
{
    ASSERT_TRUE(install(64));
    EXPECT_EQ(rows("SELECT K.KURZ, B.ART, COUNT(*) FROM VQ_KINDHIS H JOIN VQ_KITA K ON "
                   "K.ID = H.NACHKITA JOIN VQ_BEITRAG B ON B.ID = H.NACHART GROUP BY 1, 2"),
              QStringList{"Kita Wonneproppen|U|3"});
    EXPECT_EQ(
        rows("SELECT A.KURZ, Z.CALCMODUS, Z.WOFUER, Z.UPOSART, Z.BETRAG FROM VQ_BEIZAHL Z "
             "JOIN VQ_ADR A ON A.ID = Z.ZAHLER_ID ORDER BY Z.ID"),
        (QStringList{"BuT-Zahler|P|V|1|1", "BuT-Zahler|P|V|1|1", "Zahler Jugendamt|R|V|1|1"}));
    // The splits run over the contracts.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEIZAHL Z JOIN VQ_KINDHIS H ON H.KIND_ID = "
                    "Z.KIND_ID WHERE Z.VON <> H.DATUM"),
              "0");
    // Every child: the second price over its care, first and BuT price up to the program month.
    EXPECT_EQ(rows("SELECT P.KURZ, COUNT(DISTINCT E.KIND_ID), MAX(E.DATUM) FROM VQ_EGEINGABE E "
                   "JOIN VQ_PREISE P ON P.ID = E.PREIS_ID WHERE P.KURZ <> 'EGKM' GROUP BY 1"),
              (QStringList{"EGKBuT|3|01.12.2026", "EGKF|3|01.12.2026"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KIND K WHERE NOT EXISTS (SELECT * FROM VQ_EGEINGABE "
                    "E JOIN VQ_PREISE P ON P.ID = E.PREIS_ID WHERE E.KIND_ID = K.ID AND P.KURZ = "
                    "'EGKM' AND E.DATUM = (SELECT MIN(H.DATUM) FROM VQ_KINDHIS H WHERE H.KIND_ID "
                    "= K.ID))"),
              "0");
}

// Codes 65 and 66 share the settings and the planner of the reference year 2011/12.
TEST_F(DemoTestfaelle64Test, Code65PlansAYearOfMealsWithBuTSplits)
{
    ASSERT_TRUE(install(65));
    EXPECT_EQ(setting("ZBVFIBU"), "DTA");
    EXPECT_EQ(value("SELECT LIST(DISTINCT BV_MODUS) FROM VQ_BEIORT"), "7");
    EXPECT_EQ(rows("SELECT INTWERT, VON FROM VQ_PARHIS WHERE ART = 1 ORDER BY VON"),
              (QStringList{"1|01.01.1990", "2|01.01.2025"}));
    EXPECT_EQ(rows("SELECT K.GEB, B.ART, H.DATUM FROM VQ_KIND K JOIN VQ_KINDHIS H ON H.KIND_ID "
                   "= K.ID JOIN VQ_BEITRAG B ON B.ID = H.NACHART ORDER BY K.ID"),
              (QStringList{"01.04.2023|K|01.08.2025", "01.04.2024|U|01.08.2025"}));
    // The end days are not planned.
    EXPECT_EQ(rows("SELECT S.KURZ, COUNT(DISTINCT P.PERSON_ID), MIN(P.DATUM), MAX(P.DATUM) FROM "
                   "VQ_PLANER P JOIN VQ_KALSTA S ON S.ID = P.STATUS_ID GROUP BY 1 ORDER BY 3"),
              (QStringList{"anwesend|2|01.08.2025|07.01.2026",
                           "BuT-Mittagessen|2|09.01.2026|30.07.2026"}));
    EXPECT_EQ(
        rows("SELECT Z.KIND_ID, A.KURZ, Z.BETRAG, Z.VON, Z.BIS FROM VQ_BEIZAHL Z JOIN "
             "VQ_ADR A ON A.ID = Z.ZAHLER_ID WHERE Z.CALCMODUS = 'E' AND Z.WOFUER = 'V' "
             "AND Z.UPOSART = 1 ORDER BY Z.KIND_ID, Z.VON"),
        (QStringList{"1|Zahler BuT|1|01.01.2026|15.12.2026", "1|Zahler BuT|2|16.12.2026|28.02.2027",
                     "2|Zahler BuT|1|01.01.2026|15.12.2026"}));
}

TEST_F(DemoTestfaelle64Test, Code66SplitsAHundredPercentAndRenamesTheAccounts)
{
    ASSERT_TRUE(install(66));
    EXPECT_EQ(setting("ZBVFIBU"), "DATEV");
    EXPECT_NE(value("SELECT A.IBAN FROM VQ_KITA K JOIN VQ_ADR A ON A.ID = K.ADR_ID"), "<null>");
    EXPECT_EQ(rows("SELECT E.KURZ, Z.UPOSART, Z.WOFUER, Z.CALCMODUS, Z.BETRAG, Z.VON, Z.BIS FROM "
                   "VQ_BEIZAHL Z JOIN VQ_ELTERN E ON E.ID = Z.ELT_ID WHERE E.KURZ = "
                   "'HundertProzent' ORDER BY Z.ID"),
              (QStringList{"HundertProzent|0|B|%|100|01.01.2026|31.12.2026",
                           "HundertProzent|1|V|%|100|01.01.2026|31.12.2026",
                           "HundertProzent|0|V|%|100|01.01.2026|31.12.2026"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEIZAHL WHERE CALCMODUS = 'E'"), "1");
    // Both children eat today.
    EXPECT_EQ(rows("SELECT S.STATUS, COUNT(*) FROM VQ_PLANER P JOIN VQ_KALSTA S ON S.ID = "
                   "P.STATUS_ID WHERE P.DATUM = DATE '2026-12-16' GROUP BY 1"),
              QStringList{"M|2"});
    // The grandparents and the addresses of the other kinds come after the test case.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR WHERE ID <= (SELECT MAX(ID) FROM VQ_ADR WHERE "
                    "ART = '2') AND BVAKTENZ IS DISTINCT FROM 'ov-' || (30000 + ID)"),
              "0");
}

// Three Kindertagesstätte children per institution with five corrections each and nothing
// paid.
TEST_F(DemoTestfaelle64Test, Code67CorrectsEveryPositionKindInTwoInstitutions)
{
    ASSERT_TRUE(install(67));
    EXPECT_EQ(setting("ZBVFIBU"), "SEPA");
    EXPECT_EQ(setting("VERTRAGSEINGABEMODUS"), "9");
    EXPECT_EQ(rows("SELECT L.KITA_ID, Y.POSART, Y.BEZ, COUNT(*), SUM(Y.BETRAG) FROM VQ_BEILISY Y "
                   "JOIN VQ_BEILIS L ON L.ID = Y.BEILIS_ID WHERE Y.QUELLE = 'H' AND "
                   "Y.DATUM = DATE '2026-12-01' GROUP BY 1, 2, 3 ORDER BY 1, 2"),
              (QStringList{"1|D|Erstattung Kur|3|-133,32", "1|G|Getränkegeld|3|99,99",
                           "1|N|Büchergeld|3|33,33", "1|V|Mittagessen|3|66,66",
                           "1|Z|Zusatzbetreuung|3|166,65", "2|D|Erstattung Kur|3|-133,32",
                           "2|G|Getränkegeld|3|99,99", "2|N|Büchergeld|3|33,33",
                           "2|V|Mittagessen|3|66,66", "2|Z|Zusatzbetreuung|3|166,65"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE"), "0");
}

// Month by month from the first open one, each run on the 11th and its payments with it; every
// file the runs wrote is valid SEPA, and nothing up to the program month stays open.
TEST_F(DemoTestfaelle64Test, Code68RunsSEPAMonthByMonth)
{
    withFeeRuns();
    ASSERT_TRUE(install(68));
    EXPECT_EQ(rows("SELECT E.KURZ, B.ART, H.ESSENGELD FROM VQ_ELTERN E JOIN VQ_KIND K ON "
                   "K.ELT_ID = E.ID JOIN VQ_KINDHIS H ON H.KIND_ID = K.ID JOIN VQ_BEITRAG B ON "
                   "B.ID = H.NACHART ORDER BY H.ESSENGELD"),
              (QStringList{"2 Kinder|K|20", "2 Kinder|K|21", "1 Kind|K|22"}));
    EXPECT_EQ(value("SELECT COUNT(DISTINCT K.GEB) FROM VQ_KIND K JOIN VQ_ELTERN E ON E.ID = "
                    "K.ELT_ID WHERE E.KURZ = '2 Kinder'"),
              "1");

    const QStringList runs = rows("SELECT DATUM FROM VQ_DTA ORDER BY ID");
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_EQ(runs.last(), "11.12.2026");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA WHERE EXTRACT(DAY FROM DATUM) <> 11"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE E JOIN VQ_DTA D ON D.ID = E.DTA_ID WHERE "
                    "E.DATUM <> D.DATUM"),
              "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE WHERE DTA_ID IS NULL"), "0");
    // One run a month from the month of the first position.
    EXPECT_EQ(value("SELECT DATEDIFF(MONTH FROM MIN(DATUM) TO DATE '2026-12-01') + 1 FROM "
                    "VQ_BEILISX"),
              QString::number(runs.size()));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISX WHERE COALESCE(IST, 0) <> SOLL AND DATUM < "
                    "DATE '2027-01-01'"),
              "0");

    const QDir sepa(Datenbank()->DatenPfad + QStringLiteral("SEPA/"));
    const QStringList files = sepa.entryList(QDir::Files);
    EXPECT_EQ(files.size(), runs.size());
    for (const QString& file : files)
        EXPECT_TRUE(SEPASchemaValid(sepa.filePath(file)));
}

// The changes of a child list in the last half year: every address and child changed half a
// year ago, four of them again in the program month.
TEST_F(DemoTestfaelle64Test, Code69ListsTheChangesOfAPeriod)
{
    ASSERT_TRUE(install(69));
    EXPECT_EQ(setting("MICOSBELEGNUMMER"), "0");
    EXPECT_EQ(
        rows("SELECT K.KURZ FROM VQ_KIND K ORDER BY K.ID"),
        (QStringList{"01 - Keine Änderung", "02 - Aufnahme zum 01.12.2026",
                     "03 - Ummeldung zum 01.01.2027", "04 - Abmeldung zum 31.12.2026",
                     "05 - Abmeldung zum 30.11.2026", "06 - Abmeldung zum 31.01.2027",
                     "07 - Ummeldung zum 15.12.2026 Monatsmitte",
                     "08 - Abmeldung zum 15.12.2026 Monatsmitte", "09 - Abmeldung zum 30.09.2026",
                     "10 - Aufnahme und Abmeldung 12/26", "11 - Ummeldung und Abmeldung 12/26",
                     "12 - Änderung des Kindernamens", "13 - Änderung Kind Adresse von",
                     "14 - Änderung Adresse EB1", "15 - Änderung Bankverbindung EB1"}));
    EXPECT_EQ(rows("SELECT H.STATUS, H.DATUM, H.NACHKITA FROM VQ_KINDHIS H JOIN VQ_KIND K ON "
                   "K.ID = H.KIND_ID WHERE K.KURZ STARTING WITH '1' AND K.KURZ < '12' ORDER BY "
                   "K.ID, H.DATUM, H.ID"),
              (QStringList{"B|01.12.2026|2", "Z|01.01.2027|2", "B|01.06.2026|2", "B|01.12.2026|2",
                           "Z|01.01.2027|2"}));
    EXPECT_EQ(rows("SELECT H.STATUS, H.DATUM FROM VQ_KINDHIS H JOIN VQ_KIND K ON K.ID = "
                   "H.KIND_ID WHERE K.KURZ STARTING WITH '07' ORDER BY H.DATUM"),
              (QStringList{"B|01.06.2026", "U|15.12.2026"}));
    // The grandparents and the addresses of the other kinds come after the test case.
    const QString testfall =
        QStringLiteral(" FROM VQ_ADR WHERE ID <= (SELECT MAX(ID) FROM VQ_ADR WHERE ART = '2')");
    EXPECT_EQ(rows("SELECT ADR_GEAENDERT, BANK_GEAENDERT, COUNT(*)" + testfall +
                   " GROUP BY 1, 2 ORDER BY 1, 2"),
              (QStringList{"01.06.2026|01.06.2026|" +
                               QString::number(value("SELECT COUNT(*)" + testfall).toInt() - 2),
                           "01.06.2026|16.12.2026|1", "16.12.2026|01.06.2026|1"}));
    EXPECT_EQ(rows("SELECT E.KURZ FROM VQ_ELTERN E JOIN VQ_ADR A ON A.ID = E.EB1ID WHERE "
                   "A.ADR_GEAENDERT > A.BANK_GEAENDERT OR A.BANK_GEAENDERT > A.ADR_GEAENDERT "
                   "ORDER BY 1"),
              (QStringList{"14 - Änderung Adresse EB1", "15 - Änderung Bankverbindung EB1"}));
    EXPECT_EQ(rows("SELECT KURZ, DATNAMVON, DATADRVON FROM VQ_KIND WHERE DATNAMVON <> "
                   "DATE '2026-06-01' OR DATADRVON <> DATE '2026-06-01' ORDER BY ID"),
              (QStringList{"12 - Änderung des Kindernamens|16.12.2026|01.06.2026",
                           "13 - Änderung Kind Adresse von|01.06.2026|16.12.2026"}));
}

// Without a reference date and shift: two families of a U, a K and an H child in the groups of
// their care type, each eating every working day of the Kita year so far.
TEST_F(DemoTestfaelle64Test, Code70RecordsMealsByAttendance)
{
    ASSERT_TRUE(install(70));
    EXPECT_EQ(value("SELECT KURZ FROM VQ_KITA"), "Essengeldhistorie Ohne BV");
    EXPECT_EQ(
        rows("SELECT ART, INTWERT, VON FROM VQ_PARHIS WHERE ART IN (1, 2) ORDER BY 1, 3"),
        (QStringList{"1|4|01.01.1990", "1|5|01.11.2026", "2|4|01.01.1990", "2|5|01.11.2026"}));
    EXPECT_EQ(rows("SELECT B.ART, G.KURZ, COUNT(*) FROM VQ_KINDHIS H JOIN VQ_BEITRAG B ON B.ID = "
                   "H.NACHART JOIN VQ_KINDGRUPPE KG ON KG.KIND_ID = H.KIND_ID AND KG.VON = "
                   "H.DATUM JOIN VQ_GRUPPE G ON G.ID = KG.GRUPPE_ID GROUP BY 1, 2 ORDER BY 2"),
              (QStringList{"U|G01|2", "K|G02|2", "H|G03|2"}));
    EXPECT_EQ(rows("SELECT S.STATUS, COUNT(DISTINCT P.PERSON_ID), MAX(P.DATUM) FROM VQ_PLANER P "
                   "JOIN VQ_KALSTA S ON S.ID = P.STATUS_ID WHERE P.ART = 'K' GROUP BY 1"),
              QStringList{"M|6|15.12.2026"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_PLANER P JOIN VQ_KINDHIS H ON H.KIND_ID = "
                    "P.PERSON_ID WHERE P.ART = 'K' AND (P.DATUM < H.DATUM OR P.DATUM < DATE "
                    "'2026-08-01')"),
              "0");
}

// Code 70's children with everything a child can have, for the mail out and in: monthly
// amounts, voucher, Berlin pass, check-ups and care times; and the institution's keys, its
// school, a cash book, a saved query, an accident and an address with every field.
TEST_F(DemoTestfaelle64Test, Code71FillsEveryFieldForTheMail)
{
    ASSERT_TRUE(install(71));
    EXPECT_EQ(rows("SELECT K.KURZ, G.KURZ, A.KURZ, Z.KURZ, K.YQ_KITA_ID_EXTERN, K.FF_01 FROM "
                   "VQ_KITA K JOIN VQ_UNIVERS G ON G.ID = K.MB_NRW_600 JOIN VQ_UNIVERS A ON A.ID "
                   "= K.KITAART_ID JOIN VQ_UNIVERS Z ON Z.ID = K.ZENTRAEGER_ID"),
              QStringList{"Check Post Ausgang & Eingang|601|205|121|Morvida_0001|FF_011"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KIND"), "6");
    // Each child's records, each over its care period.
    for (const char* table : {"VQ_BEIMON", "VQ_KINDGUTSCHEIN", "VQ_BERLINPASS"})
        EXPECT_EQ(
            value(
                QStringLiteral("SELECT COUNT(DISTINCT KIND_ID) FROM %1").arg(QLatin1String(table))),
            "6")
            << table;
    EXPECT_EQ(rows("SELECT DISTINCT B.DATUM FROM VQ_BEIMON B"), QStringList{"01.12.2026"});
    EXPECT_EQ(rows("SELECT DISTINCT A.KURZ, P.MITTAGESSEN FROM VQ_BERLINPASS P JOIN VQ_ADR A ON "
                   "A.ID = P.VKP_ZAHLER"),
              QStringList{"Zahler Jugendamt|0"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDGUTSCHEIN G JOIN VQ_BERLINPASS P ON P.KIND_ID "
                    "= G.KIND_ID JOIN VQ_KIND_U U ON U.KIND_ID = G.KIND_ID AND U.LFDNR = 1 JOIN "
                    "VQ_KIND_U E ON E.KIND_ID = G.KIND_ID AND E.LFDNR = 2 WHERE G.VON = P.VON AND "
                    "G.BIS = P.BIS AND U.DATUM = G.VON AND E.DATUM = G.BIS AND U.KURZ = "
                    "'Unterlage 1' AND E.KURZ = 'Unterlage 2'"),
              "6");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_KINDHISA WHERE VON = TIME '08:00' AND BIS = TIME "
                    "'16:00' AND WOCHENTAG BETWEEN 1 AND 5"),
              "30");
    EXPECT_EQ(rows("SELECT B.ART, U.DATUM FROM VQ_UNFALL U JOIN VQ_KINDHIS H ON H.KIND_ID = "
                   "U.KIND_ID JOIN VQ_BEITRAG B ON B.ID = H.NACHART WHERE U.KIND_ID = (SELECT "
                   "MAX(ID) FROM VQ_KIND)"),
              QStringList{"H|13.12.2026"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_UNFALL"), "1");
    EXPECT_EQ(value("SELECT KURZ FROM VQ_SQL"), "Alle Kinder");
    EXPECT_NE(value("SELECT COUNT(*) FROM VQ_QIVEA"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR WHERE ART = 'D' AND KURZ = 'Grundschule 1'"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR WHERE KURZ = 'SonstigeAdresseMitAllenFeldern'"),
              "1");
}

// Each child changes to the second institution on the 16th of the previous, the current and the
// next month, from the first group of the one to the second group of the other.
TEST_F(DemoTestfaelle64Test, Code74MovesThreeChildrenToAnotherInstitution)
{
    ASSERT_TRUE(install(74));
    EXPECT_EQ(rows("SELECT E.KURZ, H.NACHKITA, H.STATUS, IIF(H.STATUS = 'U', H.DATUM, H.BIS) "
                   "FROM VQ_KINDHIS H JOIN VQ_ELTERN E ON E.ID = H.ELT_ID ORDER BY H.ID"),
              (QStringList{"Vormonat|1|B|15.11.2026", "Vormonat|2|U|16.11.2026",
                           "Diesermonat|1|B|15.12.2026", "Diesermonat|2|U|16.12.2026",
                           "Naechstermonat|1|B|15.01.2027", "Naechstermonat|2|U|16.01.2027"}));
    EXPECT_EQ(rows("SELECT E.KURZ, G.KITA_ID, G.KURZ, IIF(G.KITA_ID = 1, KG.BIS, KG.VON) FROM "
                   "VQ_KINDGRUPPE KG JOIN VQ_GRUPPE G ON G.ID = KG.GRUPPE_ID JOIN VQ_KIND K ON "
                   "K.ID = KG.KIND_ID JOIN VQ_ELTERN E ON E.ID = K.ELT_ID ORDER BY KG.ID"),
              (QStringList{"Vormonat|1|G01|15.11.2026", "Vormonat|2|G02|16.11.2026",
                           "Diesermonat|1|G01|15.12.2026", "Diesermonat|2|G02|16.12.2026",
                           "Naechstermonat|1|G01|15.01.2027", "Naechstermonat|2|G02|16.01.2027"}));
}

// The dunning series on the frame dates 01.10. to 01.01. raises the level monthly up to the
// third, stops the payer and duns the fees of the runs before; per child or per payer.
TEST_F(DemoTestfaelle64Test, Codes76And77DunInThreeLevels)
{
    const struct
    {
        int code;
        QStringList notices;
    } cases[] = {
        {76, {"01.10.2025|1|2", "01.11.2025|2|2", "01.12.2025|3|2"}},
        {77, {"01.10.2025|1|1", "01.11.2025|2|1", "01.12.2025|3|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(install(c.code));
        EXPECT_EQ(rows("SELECT DATUM, MAHNSTUFE, COUNT(*) FROM VQ_MAHNK GROUP BY 1, 2 ORDER BY 1"),
                  c.notices);
        EXPECT_EQ(value("SELECT COUNT(DISTINCT KIND_ID) FROM VQ_MAHNK"), c.code == 76 ? "2" : "0");
        EXPECT_EQ(
            value("SELECT LIST(DISTINCT TRIM(A.MAHNSTOP)) FROM VQ_MAHNK K JOIN VQ_ADR A ON A.ID = "
                  "K.ZAHLER_ID"),
            "J");
        EXPECT_NE(value("SELECT COUNT(*) FROM VQ_MAHNX WHERE WOFUER = 'M' AND MAHNSTUFE > 0"), "0");
    }
}

// Five MICOS runs, the third a test run: the remembered guardian changed after the second is
// reported again by the fourth, and every run left its protocol.
TEST_F(DemoTestfaelle64Test, Code78RunsMicosWithAnAddressChange)
{
    withFeeRuns();
    ASSERT_TRUE(install(78));
    EXPECT_EQ(setting("MICOSBELEGNUMMER"), "5");
    EXPECT_EQ(rows("SELECT BIS FROM VQ_DTA ORDER BY ID"),
              (QStringList{"31.08.2026", "30.09.2026", "31.10.2026", "30.11.2026"}));
    EXPECT_EQ(value("SELECT A.BVMELDUNG FROM VQ_ELTERN E JOIN VQ_ADR A ON A.ID = E.EB1ID"), "A");
    const QString ordner = QuyProgramTempDir() + QStringLiteral("Demo_MICOS_Lauf/");
    for (const char* datei :
         {"2026_08_31_N", "2026_09_30_N", "2026_10_31_J", "2026_10_31_N", "2026_11_30_N"})
        EXPECT_TRUE(QFileInfo::exists(
            ordner + QStringLiteral("Demo_MICOS_Lauf_Protokoll_%1_").arg(QLatin1String(datei)) +
            value("SELECT MAX(LAUFART_ID) FROM VQ_DTA") + QStringLiteral(".txt")))
            << datei;
}

// Code 55's data: a contract from three months back, nothing paid.
class DtaAfterStepCase : public TdmDemoTestfaelle
{
protected:
    bool CreateScenario(const TDemodaten_Record&) override
    {
        _SetDemoDatum(QString(), false);
        SetTestStandard();
        SetMitBezahlung(false);
        const int ort = GetFeePlace(QStringLiteral("Test_01"), QString());
        const int kita = InsertKita(1, QStringLiteral("Kita Wonneproppen"), ort, 0, 0, 0, 0, 0,
                                    QString(), QString());
        SetAdrBank(InsertAdr(QStringLiteral("Z"), QStringLiteral("Zahler Jugendamt")),
                   QStringLiteral("L"));
        int eb1 = 0;
        int eb2 = 0;
        const int elt = InsertEltern(QStringLiteral("Mustermann"), eb1, eb2);
        const int kind =
            InsertKind(elt, QStringLiteral("Mustermann"), QuyIncMonth(QuyToday(), -40), eb1, false);
        InsertKindHis(elt, kind, FindBeitragId(ort, QStringLiteral("G")), kita, QStringLiteral("B"),
                      QuyIncMonth(QuyThisMonthStart(), -3), TDateTime(), Currency());
        return true;
    }
};

// Four monthly debits from the parents, then the youth office takes over the whole fee from
// the first of those months: it is debited, and the parents get back what they paid.
TEST_F(DemoTestfaelle64Test, TheDtausAfterStepDebitsThenRefunds)
{
    withFeeRuns();
    DtaAfterStepCase fall;
    ASSERT_TRUE(fall.CreateDemoData(*FindDemoScenario(55)));
    EXPECT_EQ(rows("SELECT D.DATUM, D.VON, D.BIS, D.BEZ, A.KURZ, SUM(X.BETRAG) FROM VQ_DTA D "
                   "JOIN VQ_DTAX X ON X.DTA_ID = D.ID JOIN VQ_ADR A ON A.ID = X.ZAHLER_ID "
                   "GROUP BY D.ID, 1, 2, 3, 4, 5 ORDER BY D.ID"),
              (QStringList{
                  "31.08.2026|01.09.2026|30.09.2026|DTA-Lauf Lastschrift|Mustermann, Ottilie|80",
                  "30.09.2026|01.10.2026|31.10.2026|DTA-Lauf Lastschrift|Mustermann, Ottilie|80",
                  "31.10.2026|01.11.2026|30.11.2026|DTA-Lauf Lastschrift|Mustermann, Ottilie|80",
                  "30.11.2026|01.12.2026|31.12.2026|DTA-Lauf Lastschrift|Mustermann, Ottilie|80",
                  "16.12.2026|01.09.2026|31.12.2026|DTA-Lauf Lastschrift|Zahler Jugendamt|320",
                  "16.12.2026|01.09.2026|31.12.2026|DTA-Lauf Guschrift|Mustermann, Ottilie|-320"}));
    EXPECT_EQ(rows("SELECT A.KURZ, Z.VON, Z.BIS FROM VQ_BEIZAHL Z JOIN VQ_ADR A ON A.ID = "
                   "Z.ZAHLER_ID"),
              QStringList{"Zahler Jugendamt|01.09.2026|28.02.2027"});
}

} // namespace
} // namespace vt::test
