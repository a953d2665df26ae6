#include "base/fb/value.h"
#include "demo/demo_dispatch.h"
#include "demo/demo_runs.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// A query on a generated scenario and the rows it must give.
struct ScenarioCase
{
    int code;
    const char* sql;
    QStringList expected;
};

// The scenarios of Mecklenburg-Vorpommern, Saxony, Saxony-Anhalt and Schleswig-Holstein, each
// generated through the module table on the test database. The personal documents folder lies
// in a temporary home.
class DemoStatesTest : public DemoTest
{
protected:
    DemoStatesTest() : savedHome_(qgetenv("HOME")), savedConfig_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", home_.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~DemoStatesTest() override
    {
        qputenv("HOME", savedHome_);
        if (!savedConfig_.isEmpty())
            qputenv("XDG_CONFIG_HOME", savedConfig_);
    }

    // True without a message but the progress window's closing line; the print templates are
    // not shipped to the test database, so their import may complain.
    bool install(int code)
    {
        recordedMessages().clear();
        const bool result = RunDemoData(code);
        for (const auto& message : recordedMessages().messages())
            if (!message.text().contains(QStringLiteral("Druckvorlagen")) &&
                !message.text().endsWith(QStringLiteral(" beendet.")))
                ADD_FAILURE() << code << ": " << message.text().toStdString();
        return result;
    }
    int count(const QString& sql) { return value(sql).toInt(); }
    // Cases of one code in a row share its generation.
    void check(std::initializer_list<ScenarioCase> cases)
    {
        int installed = -1;
        for (const ScenarioCase& c : cases) {
            if (c.code != installed) {
                ASSERT_TRUE(install(c.code)) << c.code;
                installed = c.code;
            }
            EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.expected) << c.code << ": " << c.sql;
        }
    }

    TempDir home_;

private:
    QByteArray savedHome_;
    QByteArray savedConfig_;
};

// The contributions are computed as in the program, so the cap is checked on what the
// generation leaves: -1 pays nothing, a fee kind at most 60 % of that kind's fee.
TEST_F(DemoStatesTest, SaxonyAnhaltCapsContributionsAtSixtyPercent)
{
    resetDemoRuns();
    demoRuns().createYearlyTargets = [](TDateTime) {};
    ASSERT_TRUE(install(27));
    EXPECT_EQ(rows("SELECT ID, KURZ FROM VQ_KITA"), QStringList{"801|Kita Sonnenschein"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_ELTERN"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_KIND"), 11);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_KINDHIS WHERE STATUS='B'"), 14);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_KINDHIS WHERE STATUS='Z'"), 2);
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME='ZBVFIBU'"), "SEPA-2in1");
    // The named children keep their real birth dates.
    EXPECT_EQ(rows("SELECT KURZ, GEB, GESCHL FROM VQ_KIND WHERE VOR='Lea-Sophie'"),
              QStringList{"Beispiel 7 Monate, Lea-Sophie|09.11.2008|W"});

    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_KINDHIS WHERE SANHALT_60VON=-1"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_KINDHIS WHERE SANHALT_60VON=-1 AND BEITRAG<>0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_KINDHIS WHERE SANHALT_60VON>0"), 5);
    // Contract kind, cap kind, contribution: capped where the kind's fee is higher, kept where
    // it is already below the cap.
    EXPECT_EQ(
        rows("SELECT B.ART, C.ART, H.BEITRAG FROM VQ_KINDHIS H "
             "JOIN VQ_BEITRAG B ON B.ID=H.NACHART JOIN VQ_BEITRAG C ON C.ID=H.SANHALT_60VON "
             "ORDER BY H.ID"),
        (QStringList{"K09|K09|96", "U09|K09|96", "U07|K07|84", "K45|K45|76,8", "K45|K45|76,8"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_KINDHIS H JOIN VQ_BEIORT O ON O.ORT_ID = "
                    "(SELECT BEITABORT FROM VQ_KITA WHERE ID=801) JOIN VQ_BEITAB T ON "
                    "T.BEIORT_ID=O.ID AND T.BEITRAG_ID=H.SANHALT_60VON "
                    "WHERE H.BEITRAG > CAST(T.BEITRAG * 0.6 AS NUMERIC(18,2))"),
              0);
}

TEST_F(DemoStatesTest, SchleswigHolsteinCarrierCollectsForTheYouthOffice)
{
    ASSERT_TRUE(install(40));
    EXPECT_EQ(rows("SELECT K.ID, K.KURZ, T.KURZ, G.KURZ FROM VQ_KITA K "
                   "JOIN VQ_ADR T ON T.ID=K.TRAEGER_ID JOIN VQ_ADR G ON G.ID=K.BV_KOMMUNE "
                   "ORDER BY K.ID"),
              (QStringList{"501|Kita Doskar Heide|Doskar SWH|Heide",
                           "504|Kita Doskar Brunsbüttel|Doskar SWH|Brunsbüttel",
                           "507|Kita Doskar Meldorf|Doskar SWH|Meldorf"}));
    // The standard municipality is gone: only the towns of the scenario are left.
    EXPECT_EQ(rows("SELECT KURZ, COALESCE(PLZ, '-') FROM VQ_ADR WHERE ART='G' ORDER BY ID"),
              (QStringList{"Heide|-", "Brunsbüttel|-", "Meldorf|-"}));
    // Each institution with children: 3 groups, 5 staff, 9 families, 12 children of whom 3 are
    // only registered; 501 none of it.
    EXPECT_EQ(rows("SELECT K.ID, "
                   "(SELECT COUNT(*) FROM VQ_GRUPPE G WHERE G.KITA_ID=K.ID), "
                   "(SELECT COUNT(*) FROM VQ_ADR M WHERE M.ART='M' AND M.KITA_ID=K.ID), "
                   "(SELECT COUNT(*) FROM VQ_KIND C WHERE C.KITA_ID=K.ID OR EXISTS(SELECT * "
                   "FROM VQ_KINDHIS H WHERE H.KIND_ID=C.ID AND H.NACHKITA=K.ID)), "
                   "(SELECT COUNT(*) FROM VQ_KIND C WHERE C.ANMELDKITA=K.ID) "
                   "FROM VQ_KITA K ORDER BY K.ID"),
              (QStringList{"501|0|0|0|0", "504|3|5|12|3", "507|3|5|12|3"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_ELTERN"), 18);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_KIND WHERE BV_KOMMUNE IS NULL"), 0);
    EXPECT_EQ(value("SELECT A.KURZ FROM VQ_ADR A WHERE A.ART='B'"), "Träger Doskar Heide");
    for (const char* name : {"IMPORTKIND", "IMPORTKINDHIS", "IMPORTMIT", "IMPORTGRUPPEN"})
        EXPECT_EQ(value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME='%1'").arg(name)), "Ja")
            << name;
    const QString eingang = value("SELECT WERT FROM VQ_PAR WHERE NAME='EMAILEINGANG'");
    EXPECT_TRUE(eingang.startsWith(home_.path())) << eingang.toStdString();
    EXPECT_TRUE(eingang.endsWith(QStringLiteral("/EmailEingang/_Doskar")));
    EXPECT_TRUE(QDir(eingang).exists());
    // Income below 20 000.00 pays three quarters, from 20 000.00 the whole base amount.
    EXPECT_EQ(rows("SELECT T.EKVON, T.EKBIS, T.BEITRAG, T.UNGEKUERZT FROM VQ_BEITAB T "
                   "JOIN VQ_BEITRAG B ON B.ID=T.BEITRAG_ID JOIN VQ_UNIVERS U ON U.ID=B.ORT_ID "
                   "WHERE U.KURZ='Heide' AND B.ART='U' ORDER BY T.EKVON"),
              (QStringList{"0|19999,99|75|200", "20000|999999,99|100|200"}));
}

TEST_F(DemoStatesTest, SchleswigHolsteinScenarios)
{
    check({
        // The youth office waiting for mail: Doskar's institutions come from the carrier.
        {38,
         "SELECT K.ID || ' ' || (SELECT COUNT(*) FROM VQ_GRUPPE G WHERE G.KITA_ID=K.ID) || ' ' || "
         "(SELECT COUNT(*) FROM VQ_KINDHIS H WHERE H.NACHKITA=K.ID) || ' ' || "
         "(SELECT COUNT(*) FROM VQ_KIND C WHERE C.ANMELDKITA=K.ID) FROM VQ_KITA K ORDER BY K.ID",
         {"501 0 0 0", "502 3 9 3", "503 3 9 3", "504 0 0 0", "505 3 9 3", "506 3 9 3", "507 0 0 0",
          "508 3 9 3", "509 3 9 3"}},
        {38, "SELECT KURZ FROM VQ_KITA WHERE ID=505", {"Kita Torvanis  Brunsbüttel"}},
        {38,
         "SELECT A.KURZ || ' ' || (SELECT COUNT(*) FROM VQ_PAR WHERE NAME='EMAILEINGANG' AND "
         "WERT LIKE '%/EmailEingang/_Jugendamt') FROM VQ_ADR A WHERE A.ART='B'",
         {"Jugendamt Heide 1"}},
        // Husum: the hourly price, no import settings.
        {41,
         "SELECT KURZ, VPREIS, WOFUER FROM VQ_PREISE WHERE KURZ IN ('STDP', 'MITTAG') ORDER BY "
         "KURZ",
         {"MITTAG|5,55|1", "STDP|11,11|7"}},
        {41, "SELECT COUNT(*) FROM VQ_PAR WHERE NAME STARTING WITH 'IMPORT' AND WERT='Ja'", {"0"}},
    });
}

// A documents folder that cannot take the mail folder stops the generation with its name.
TEST_F(DemoStatesTest, SchleswigHolsteinFailsOnAnUnwritableMailFolder)
{
    const QString dokumente = home_.path() + QStringLiteral("Documents/");
    ASSERT_TRUE(QDir().mkpath(dokumente));
    QFile blocker(dokumente + QStringLiteral("test_demo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    recordedMessages().clear();
    EXPECT_ANY_THROW(RunDemoData(39));
    ASSERT_FALSE(recordedMessages().messages().isEmpty());
    EXPECT_TRUE(recordedMessages().messages().first().text().contains(dokumente))
        << recordedMessages().messages().first().text().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_KITA"), 0);
}

// The Saxon institution builder: every address with "D" and its id, the 22 kinds of the place,
// the family pattern of integration children.
TEST_F(DemoStatesTest, SaxonyFillsAnInstitution)
{
    ASSERT_TRUE(install(33));
    // The further data of the generation (grandparents, one address of every kind) come later.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_ADR WHERE ART IN ('1', '2', 'C', 'E', 'G', 'M', "
                    "'T', 'Y', 'Z') AND BVAKTENZ IS DISTINCT FROM 'D' || LPAD(ID, 4, '0')"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM VQ_ADR WHERE ART IN ('1', '2')"), 40);
    EXPECT_EQ(rows("SELECT ID, KURZ, BV_KOMMUNE FROM VQ_KITA"),
              QStringList{"52|Kita Lauba|" +
                          value("SELECT ID FROM VQ_ADR WHERE ART='G' AND KURZ='Lauba'")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_BEITRAG B JOIN VQ_UNIVERS U ON U.ID=B.ORT_ID "
                    "WHERE U.KURZ='Lauba'"),
              22);
    EXPECT_EQ(rows("SELECT B.PERSONAL, B.STA_SN_P_2011, T.BEITRAG, T.UNGEKUERZT, T.JABEITRAG "
                   "FROM VQ_BEITRAG B JOIN VQ_BEITAB T ON T.BEITRAG_ID=B.ID "
                   "JOIN VQ_UNIVERS U ON U.ID=B.ORT_ID WHERE U.KURZ='Lauba' "
                   "AND B.ART IN ('K7,5', 'KK4A9') ORDER BY B.ART"),
              (QStringList{"0,082|22|70|140|52,5", "0,114|13|0|143,2|7,16"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_ELTERN"), 23);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_KIND WHERE ANMELDKITA=52"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_ADR WHERE ART='M' AND KITA_ID=52"), 5);
    // Families of three: the id with remainder 1 by 3 gives the integration kinds and
    // disabilities, every other id the plain kinds.
    const QStringList dreier = rows(
        "SELECT E.ID, LIST(TRIM(B.ART), ' '), COUNT(D.KIND_ID) FROM VQ_ELTERN E JOIN VQ_KIND K ON "
        "K.ELT_ID=E.ID JOIN VQ_KINDHIS H ON H.KIND_ID=K.ID JOIN VQ_BEITRAG B ON B.ID=H.NACHART "
        "LEFT JOIN VQ_KINDBEHIN D ON D.KIND_ID=K.ID GROUP BY E.ID HAVING COUNT(*)=3 ORDER BY E.ID");
    ASSERT_EQ(dreier.size(), 5);
    for (const QString& familie : dreier) {
        const QStringList teile = familie.split(u'|');
        QStringList arten = teile[1].split(u' ');
        arten.sort();
        const bool integriert = teile[0].toInt() % 3 == 1;
        EXPECT_EQ(arten, integriert ? (QStringList{"HI", "KI", "UI"})
                                    : (QStringList{"H5,0", "K6,0", "U6,0"}))
            << familie.toStdString();
        EXPECT_EQ(teile[2], integriert ? "3" : "0") << familie.toStdString();
    }
    // The planner flag gives attendance days instead of meal-money inputs.
    EXPECT_GT(count("SELECT COUNT(*) FROM VQ_PLANER WHERE ART='K'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VQ_EGEINGABE WHERE QUELLE=1"), 0);
}

TEST_F(DemoStatesTest, SaxonyScenarios)
{
    check({
        // Dresden: the four crèche kinds share one code.
        {29,
         "SELECT TRIM(B.ART) || ' ' || COUNT(*) FROM VQ_BEITRAG B JOIN VQ_UNIVERS U ON "
         "U.ID=B.ORT_ID "
         "WHERE U.KURZ='DRESDEN_2' GROUP BY B.ART ORDER BY B.ART",
         {"K05 1", "K06 1", "K09 1", "K10 1", "U05 4"}},
        {29, "SELECT ID || ' ' || YQ_KITA_ID_EXTERN FROM VQ_KITA", {"202 159753"}},
        // The central office without children: two bare institutions.
        {34,
         "SELECT K.ID || ' ' || (SELECT COUNT(*) FROM VQ_GRUPPE G WHERE G.KITA_ID=K.ID) || ' ' || "
         "(SELECT COUNT(*) FROM VQ_ADR M WHERE M.ART='M' AND M.KITA_ID=K.ID) || ' ' || "
         "(SELECT COUNT(*) FROM VQ_KINDHIS H WHERE H.NACHKITA=K.ID) FROM VQ_KITA K ORDER BY K.ID",
         {"51 0 0 0", "52 0 0 0"}},
        {34, "SELECT COUNT(*) FROM VQ_ADR WHERE ART='G' AND KURZ IN ('Ebersdorf','Lauba')", {"0"}},
        // Half months: the leaving rows are dated the day after the last day.
        {30,
         "SELECT H.STATUS || ' ' || H.DATUM FROM VQ_KINDHIS H JOIN VQ_KIND K ON K.ID=H.KIND_ID "
         "WHERE K.NAM='Halbmond' ORDER BY H.DATUM",
         {"B 2026-04-15", "U 2026-08-15", "Z 2026-09-11", "B 2026-11-15"}},
        {30, "SELECT DISTINCT BV_MODUS FROM VQ_BEIORT", {"5"}},
        // Needy children: the Sodexo splits carry their id in twelve digits.
        {36,
         "SELECT COUNT(*) FROM VQ_BEIZAHL Z JOIN VQ_ADR A ON A.ID=Z.ZAHLER_ID WHERE "
         "A.KURZ='Sodexo-Zahler' AND Z.FF_02=LPAD(Z.ID, 12, '0') AND Z.WOFUER='V'",
         {"2"}},
        {36, "SELECT COUNT(*) FROM VQ_KIND", {"6"}},
        // The central office with children: both corrections of this month lie on the family's
        // target, the second beside the first of the same kind.
        {35,
         "SELECT Y.POSART, Y.BETRAG, Y.BEZ FROM VQ_BEILISY Y JOIN VQ_ELTERN E ON E.ID=Y.ELT_ID "
         "WHERE E.KURZ='MitBankgebühr' AND Y.QUELLE='H' ORDER BY Y.ID",
         {"S|3,5|Bankgebühr", "S|10|sonstiges "}},
    });
}

TEST_F(DemoStatesTest, MecklenburgVorpommernScenarios)
{
    check({
        // The M-V fee place: names padded to 60, the unreduced fee shared 20/25/rest.
        {14,
         "SELECT CHAR_LENGTH(B.BEZ), B.STA_MV_BZEIT, T.BEITRAG, T.UNGEKUERZT, T.ANTEILLAND, "
         "T.ANTEILKREIS, T.ANTEILKOMMUNE FROM VQ_BEITRAG B JOIN VQ_BEITAB T ON "
         "T.BEITRAG_ID=B.ID WHERE B.ART IN ('U01', 'H07') ORDER BY B.ART",
         {"60|7|37,5|200|32,5|40,63|89,37", "60|1|75|400|65|81,25|178,75"}},
        {14,
         "SELECT ID, KURZ FROM VQ_KITA ORDER BY ID",
         {"11201|KITA \"Hummelnest\"", "11202|KITA \"Blaubeere\""}},
        {14, "SELECT COUNT(*) FROM VQ_KIND", {"0"}},
        // The report institution: the team of twelve, the head in the statistics values,
        // eleven children with their reminder and the report types.
        {11,
         "SELECT (SELECT COUNT(*) FROM VQ_ADR WHERE ART='M' AND KITA_ID=11205) || ' ' || "
         "(SELECT COUNT(*) FROM VQ_KITA_V V JOIN VQ_KITA K ON K.ID=V.KITA_ID WHERE "
         "V.ART_ID=11099 AND V.BEZ=CAST(K.MIT_LEITERIN AS VARCHAR(20))) || ' ' || "
         "(SELECT COUNT(*) FROM VQ_WIEDERV W JOIN VQ_KIND C ON C.ID=W.WVFUERWEN_ID JOIN "
         "VQ_UNIVERS U ON U.ID=W.WVGRUND WHERE W.WVART='K' AND U.KURZ='BF_JUGENDAMT') || ' ' || "
         "(SELECT LIST(ART_ID) FROM (SELECT ART_ID FROM VQ_KINDV "
         "ORDER BY ART_ID)) FROM RDB$DATABASE",
         {"12 1 11 11212,11213,11214"}},
        {11,
         "SELECT A.KURZ, M.VOR FROM VQ_KITA K JOIN VQ_ADR M ON M.ID=K.MIT_LEITERIN JOIN "
         "VQ_ADR A ON A.ID=K.TRAEGER_ID",
         {"Stadt Stralsund|Lisa"}},
        // Drumlin: two children per family; the extra follows the child's id by 4.
        {12,
         "SELECT DISTINCT MOD(K.ID, 4), (SELECT MAX(Z.BEZ) FROM VQ_KINDZUS Z WHERE "
         "Z.KIND_ID=K.ID), (SELECT MAX(S.BETRAG) FROM VQ_BEIZAHL S WHERE S.KIND_ID=K.ID) "
         "FROM VQ_KIND K ORDER BY 1",
         {"0|Englisch|<null>", "1|<null>|100", "2|<null>|50", "3|Tanzkurs|<null>"}},
        {12, "SELECT COUNT(*) FROM VQ_KIND WHERE BVAKTENZ IS DISTINCT FROM ID", {"0"}},
        {12, "SELECT COUNT(*) FROM VQ_PREISHIS", {"8"}},
        // Transfer into an institution: every child with its listed insurer and doctor.
        {18,
         "SELECT A.KURZ || ' ' || K.KURZ || ' ' || COUNT(*) FROM VQ_KIND C JOIN VQ_ADR A ON "
         "A.ID=C.ARZT_ID JOIN VQ_ADR K ON K.ID=C.KRK_ID GROUP BY A.KURZ, K.KURZ ORDER BY 1",
         {"Dr. med. Hausmann Barmer 2", "Dr. med. Hausmann Universa 3",
          "Dr. med. Kinderling Barmer 4", "Dr. med. Kinderling Universa 2"}},
        // Two empty institutions, the second with the team and the after-school group.
        {17,
         "SELECT K.ID, K.KURZ, (SELECT COUNT(*) FROM VQ_ADR M WHERE M.ART='M' AND "
         "M.KITA_ID=K.ID), (SELECT LIST(G.GRUPPE) FROM VQ_GRUPPE G WHERE G.KITA_ID=K.ID), "
         "(SELECT BEZ FROM VQ_KITA_V V WHERE V.KITA_ID=K.ID AND V.ART_ID=11101) "
         "FROM VQ_KITA K ORDER BY K.ID",
         {"11204|Kita Lüttmatten|0|<null>|13058021", "11205|Kita 11205|12|H|13058021"}},
        {17, "SELECT WERT FROM VQ_PAR WHERE NAME='IMPORT_IGNORE_KINDHIS'", {"0"}},
        // Harvel: the presence statuses carry their daily price and statistics.
        {21,
         "SELECT S.STATUS, S.KURZ, P.KURZ, P.VPREIS, P.STATKAT_1 || P.STATKAT_2 || "
         "P.STATKAT_3 || P.STATKAT_4 FROM VQ_KALSTA S JOIN VQ_PREISE P ON P.ID=S.EGPREIS_ID "
         "WHERE S.ART='K' AND S.STATUS IN ('2', '5') ORDER BY S.STATUS",
         {"2|Getränke Frühstück Mittag|Getränke Obst Frühstück Mittag|3,05|1101",
          "5|Getränke Mittag Vesper|Getränke Obst Mittag Vesper|2,95|0110"}},
        {21,
         "SELECT H.NACHKITA || ' ' || COUNT(*) FROM VQ_KINDHIS H JOIN VQ_BEIZAHL Z ON "
         "Z.KIND_ID=H.KIND_ID JOIN VQ_ADR A ON A.ID=Z.ZAHLER_ID WHERE A.KURZ='BuT-Zahler' "
         "AND Z.WOFUER='V' AND Z.CALCMODUS='E' GROUP BY H.NACHKITA ORDER BY 1",
         {"11210 6", "11211 6"}},
        // Every child ends with its id as file number.
        {21, "SELECT COUNT(*) FROM VQ_KIND WHERE BVAKTENZ IS DISTINCT FROM ID", {"0"}},
        // The cash run: only payers keep a file number; half the U and K fees are split.
        {22,
         "SELECT KURZ, BVAKTENZ, SACHKONTO FROM VQ_ADR WHERE KURZ LIKE '%Elternentlastung' "
         "ORDER BY ID",
         {"41-U7 Elternentlastung|D9600141|8152200", "41-U3 Elternentlastung|D9600241|8152100",
          "46-U7 Elternentlastung|D9600146|8152200", "46-U3 Elternentlastung|D9600246|8152100"}},
        {22, "SELECT COUNT(*) FROM VQ_ADR WHERE ART<>'Z' AND BVAKTENZ IS NOT NULL", {"0"}},
        {22,
         "SELECT B.BETREUUNG || ' ' || COUNT(*) FROM VQ_BEIZAHL Z JOIN VQ_KINDHIS H ON "
         "H.KIND_ID=Z.KIND_ID JOIN VQ_BEITRAG B ON B.ID=H.NACHART WHERE Z.BETRAG=50 AND "
         "Z.CALCMODUS='%' GROUP BY B.BETREUUNG ORDER BY 1",
         {"K 6", "U 6"}},
        {22, "SELECT COUNT(*) FROM VQ_KIND WHERE BVAKTENZ IS DISTINCT FROM ID", {"0"}},
        // Wittenberge: one family per row of the after-school fee table.
        {23,
         "SELECT (SELECT COUNT(*) FROM VQ_BEITAB) || ' ' || (SELECT COUNT(*) FROM VQ_ELTERN) "
         "|| ' ' || (SELECT COUNT(*) FROM VQ_ELTHIS) FROM RDB$DATABASE",
         {"99 99 99"}},
        {23,
         "SELECT E.KURZ, H.EINKOMMEN FROM VQ_ELTERN E JOIN VQ_ELTHIS H ON H.ELT_ID=E.ID "
         "ORDER BY E.ID ROWS 2",
         {"H1-04-700|700", "H1-04-950|950"}},
    });
}

} // namespace
} // namespace vt::test
