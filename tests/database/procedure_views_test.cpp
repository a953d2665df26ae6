/*
 * Checks the procedures that screens and reports read from: active children and contracts,
 * searches, status on a date, the project tree of the cash book, prices, staff, attendance and
 * meal money. A test inserts a small set of rows, often with one that must not appear, and then
 * asks the views about dates or periods around them. Most calls only read, but some write as well,
 * such as the status refresh, the follow-ups and the planner. Expectations after those depend on
 * the order of the statements.
 */
#include "tests/database/suite_fixture.h"

#include <gtest/gtest.h>

namespace {

using vt::test::FeeFixture;
using vt::test::SuiteDatabase;

TEST(ProcedureViews, ActiveChildrenAndTheirContracts)
{
    FeeFixture db;
    // Child 2 has only a contract of status A, a registration. It must be missing among the active
    // children but appear among the registrations, and it raises the counts that take in all
    // contracts to 2.
    db.exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, GEB) VALUES (2, 1, 'Muster, Mia', DATE "
            "'2022-02-02')");
    db.exec("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM, NACHKITA, NACHART) "
            "VALUES (2, 1, 2, 'A', DATE '2024-01-01', 1, 1)");
    EXPECT_EQ(db.rows("SELECT KIND_ID, KINDHIS_ID, KITA_ID, BETREUUNG, STANDARDZAHLER FROM "
                      "VQ_AKTIVE_KINDER(DATE '2024-03-01', 1)"),
              (QList<QStringList>{{"1", "1", "1", "K", "<null>"}}));
    // One day before the contract starts nobody is active.
    EXPECT_TRUE(db.rows("SELECT * FROM VQ_AKTIVE_KINDER(DATE '2023-12-31', 0)").isEmpty());
    // 46 months are 3 full years and 10 months, so the age in years is cut off, not rounded.
    EXPECT_EQ(db.rows("SELECT KIND_ID, BEIORT_ID, ALTER_IN_MM, ALTER_IN_JJ, EINKOMMEN, "
                      "BEITRAGSART FROM VQ_VIEW_KINDER(DATE '2024-03-01')"),
              (QList<QStringList>{{"1", "1", "46", "3", "3000", "KG8"}}));
    EXPECT_EQ(db.rows("SELECT ID, NAECHSTER_ID, ZAHLER_ID, ZAHLER_KURZ FROM VQ_VIEW_KINDHIS(1)"),
              (QList<QStringList>{{"1", "<null>", "50", "Muster, Eva"}}));
    EXPECT_EQ(db.rows("SELECT KINDHIS_ID, BEITRAG_ART, BEITRAG_BETREUUNG FROM "
                      "VQ_GET_KINDHIS_KOMPLETT(1, DATE '2024-05-05')"),
              (QList<QStringList>{{"1", "KG8", "K"}}));
    EXPECT_EQ(db.rows("SELECT KINDHIS_ID FROM VQ_ELTERN_VERTRAEGE(1, DATE '2024-05-05')"),
              (QList<QStringList>{{"1"}}));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_ELTERN_VERTRAEGE_A(1)"), "2");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_GET_KITA_VERTRAEGE(1, DATE '2024-01-01', DATE "
                       "'2024-12-31')"),
              "2");
    EXPECT_EQ(db.rows("SELECT ANZ_K, ANZ_GESAMT FROM VQ_GET_BELEGUNG_KM(1, DATE '2024-02-10')"),
              (QList<QStringList>{{"1", "1"}}));
    // The one child is counted in each of twelve months.
    EXPECT_EQ(db.value("SELECT SUM(ANZ_GESAMT) FROM VQ_GET_BELEGUNG_KJ(1, DATE '2024-02-10')"),
              "12");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_VIEW_KINDER_MONAT(DATE '2024-02-10', 1)"), "1");
    // The period ends on the day the contract starts and still finds the child, so the last day
    // belongs to the period.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_VIEW_KINDER_ZEITRAUM(DATE '2023-01-01', DATE "
                       "'2024-01-01', 0)"),
              "1");
    EXPECT_EQ(db.rows("SELECT KIND_ID FROM VQ_VIEW_ANMELDUNGEN(0)"), (QList<QStringList>{{"2"}}));
}

TEST(ProcedureViews, PrintValuesOfAChild)
{
    FeeFixture db;
    db.exec("UPDATE VQ_ADR SET STR = 'Hauptstraße 1', PLZ = '04916', ORT = 'Wiesenbrunn' WHERE ID "
            "= 50");
    // The second child exists only to be counted as a sibling: two children in the household, one
    // sibling, born in 2022.
    db.exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, GEB) VALUES (2, 1, 'Muster, Mia', DATE "
            "'2022-02-02')");
    // The row brings together values from address, household, kita and fee tables. The income of
    // 3000 belongs to the bracket that starts at 2000 and leads to the fee of 180.
    EXPECT_EQ(db.rows("SELECT GESCHLECHT, STR, ORT, KINDERANZAHL, GESCHWISTERANZAHL, "
                      "GESCHWISTERGEBURTSJAHRE, KITAL, BEITRAG, BEITRAG_ART, ELTHIS_EINKOMMEN, "
                      "BEITAB_EKVON FROM VQ_GET_KIND(1, DATE '2024-03-01')"),
              (QList<QStringList>{{"männlich", "Hauptstraße 1", "Wiesenbrunn", "2", "1", "2022",
                                   "Sonnenschein", "180", "KG8", "3000", "2000"}}));
}

TEST(ProcedureViews, SearchesAndFilters)
{
    FeeFixture db;
    // The search text matches inside the name and ignores upper and lower case, as "eva" below
    // finds "Muster, Eva". The first argument limits the search to one kita, so 2 finds nobody.
    EXPECT_EQ(db.rows("SELECT ID, KINDHIS_ID, BEITRAGSART FROM VQ_KIND_SUCHE(1, DATE "
                      "'2024-03-01', 0, 'max')"),
              (QList<QStringList>{{"1", "1", "KG8"}}));
    EXPECT_TRUE(db.rows("SELECT * FROM VQ_KIND_SUCHE(2, DATE '2024-03-01', 0, 'max')").isEmpty());
    EXPECT_EQ(db.rows("SELECT ID, EB1_KURZ, ANZ_KINDER FROM VQ_ELTERN_SUCHE('eva', 0)"),
              (QList<QStringList>{{"1", "Muster, Eva", "1"}}));
    // The filter is a list of status letters with a semicolon after each; X is the status the
    // child has now, and 9 the one after leaving.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_KIND_FILTER(1, 'X;')"), "1");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_KIND_FILTER(1, '9;')"), "0");
    db.exec("UPDATE VQ_KIND SET KRITERIUM2 = 7");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_KIND_FILTER_X(0, 7)"), "1");
    db.exec("INSERT INTO VQ_GRUPPE (ID, KITA_ID, KURZ) VALUES (3, 1, 'Bären')");
    // The membership has a start and no end, so the group is found on the later date in June.
    db.exec("INSERT INTO VQ_KINDGRUPPE (ID, KIND_ID, GRUPPE_ID, VON) VALUES (1, 1, 3, DATE "
            "'2024-01-01')");
    EXPECT_EQ(db.value("SELECT ID FROM VQ_KIND_FILTER_G(3, DATE '2024-06-01')"), "1");
    EXPECT_EQ(db.rows("SELECT ID, GRUPPE_KURZ, BEITRAG_ART FROM VQ_VIEW_KINDERFRAME(1, DATE "
                      "'2024-03-01', 0)"),
              (QList<QStringList>{{"1", "Bären", "KG8"}}));
    EXPECT_EQ(db.rows("SELECT ID, ALTER_IN_MM FROM VQ_VIEW_KINDERFRAME_2(1, DATE '2024-03-01', 0)"),
              (QList<QStringList>{{"1", "46"}}));
}

TEST(ProcedureViews, StatusRefreshAndArchiving)
{
    FeeFixture db;
    // The stored status is the one of today; on a date after a cancellation it differs.
    db.exec("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM) VALUES (2, 1, 1, 'Z', "
            "DATE '2099-08-01')");
    EXPECT_EQ(
        db.rows("SELECT ID, STATUS, ANZWV FROM VQ_VIEW_KINDER_AKTSTATUS(DATE '2099-09-01', 1, "
                "2, 3, 4, 5, 6, 7, 8)"),
        (QList<QStringList>{{"1", "9", "0"}}));
    EXPECT_EQ(db.rows("SELECT ASTATUS FROM VQ_GET_KINDSTATUS(1, DATE '2024-03-01')"),
              (QList<QStringList>{{"X"}}));
    // When archiving is not possible, the answer is 0 together with the reason as text.
    EXPECT_EQ(db.rows("SELECT AARCHIVIERBAR, AGRUND FROM VQ_GET_KINDARCHIVIERBAR(1, DATE "
                      "'2024-03-01')"),
              (QList<QStringList>{{"0", "Das Kind ist nicht abgemeldet"}}));
    EXPECT_EQ(db.rows("SELECT KIND_ID FROM VQ_VIEW_ARCHIVIERBARE_KINDER(DATE '2099-09-01')"),
              (QList<QStringList>{{"1"}}));
    // The status table names every child whose status differs on the date.
    EXPECT_EQ(db.value("SELECT ASTATUS FROM VQ_AKT_KINDSTATUS(1, DATE '2099-09-01')"), "9");
    EXPECT_EQ(db.value("SELECT STATUS FROM VQ_KIND WHERE ID = 1"), "9");
}

TEST(ProcedureViews, FollowUpAtTheTransitionAge)
{
    FeeFixture db;
    db.exec("UPDATE VQ_BEITRAG SET BETREUUNG = 'U'");
    // The third birthday is put ten days ahead of today, whatever the day of the run, so the child
    // is close to the transition but has not reached it.
    db.exec("UPDATE VQ_KIND SET GEB = DATEADD(-36 MONTH TO CURRENT_DATE + 10)");
    db.value("SELECT ASTATUS FROM VQ_AKT_KINDSTATUS(1, CURRENT_DATE)");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_AKT_KINDUEBERGANG(CURRENT_DATE, 77)"), "1");
    // The same call again creates nothing, because the follow-up for this reason is already there.
    // The reason 77 passed in is the one stored in WVGRUND.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_AKT_KINDUEBERGANG(CURRENT_DATE, 77)"), "0");
    EXPECT_EQ(db.rows("SELECT WVART, WVGRUND, WVERLEDIGT FROM VQ_WIEDERV"),
              (QList<QStringList>{{"K", "77", "N"}}));
}

TEST(ProcedureViews, CashBookProjectTree)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (900, 'B', 'Kassierer')");
    db.exec("INSERT INTO VQ_QIVPROJEKT (ID, OBER_ID, KURZ, ERFASSTVON) VALUES (1, NULL, 'B-Fest', "
            "900)");
    db.exec(
        "INSERT INTO VQ_QIVPROJEKT (ID, OBER_ID, KURZ, ERFASSTVON) VALUES (2, 1, 'Catering', 900)");
    db.exec(
        "INSERT INTO VQ_QIVPROJEKT (ID, OBER_ID, KURZ, ERFASSTVON) VALUES (3, 2, 'Getränke', 900)");
    db.exec("INSERT INTO VQ_QIVPROJEKT (ID, OBER_ID, KURZ, ERFASSTVON) VALUES (4, NULL, "
            "'A-Ausflug', 900)");
    // The tree is walked from each root down, with siblings sorted by name: A-Ausflug comes before
    // B-Fest despite its higher id. EBENE is the depth, LFDNR numbers the rows through, and a root
    // has an empty parent name.
    EXPECT_EQ(db.rows("SELECT ID, OBER_KURZ, EBENE, LFDNR FROM VQ_VIEW_QIVPROJEKT_RX(NULL, NULL, "
                      "NULL)"),
              (QList<QStringList>{{"4", "", "0", "1"},
                                  {"1", "", "0", "2"},
                                  {"2", "B-Fest", "1", "3"},
                                  {"3", "Catering", "2", "4"}}));

    db.exec("INSERT INTO VQ_QIV (ID, KURZ, ERFASSTVON) VALUES (1, 'Kasse', 900)");
    // Each entry takes the id of its project, since arg replaces both %1. They are inserted out of
    // order so that the sorted result below cannot come from the order of insertion.
    for (int project : {3, 1, 2})
        db.exec(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, PROJEKT_ID, KURZ, BETRAG, "
                               "ERFASSTVON) VALUES (%1, 1, %1, 'Beleg', 10, 900)")
                    .arg(project));
    EXPECT_EQ(db.rows("SELECT ID FROM VQ_VIEW_QIVPROJEKT_EA(1, NULL, NULL)"),
              (QList<QStringList>{{"1"}, {"2"}, {"3"}}));
    // With 1 as second argument the entry on project 3, which lies two levels below its root, is
    // left out.
    EXPECT_EQ(db.rows("SELECT ID FROM VQ_VIEW_QIVPROJEKT_EA(1, 1, NULL)"),
              (QList<QStringList>{{"1"}, {"2"}}));
}

TEST(ProcedureViews, PricesAddressesAndStaff)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_PREISE (ID, KURZ, VPREIS) VALUES (1, 'Mittag', 2.5)");
    db.exec("INSERT INTO VQ_PREISHIS (ID, PREIS_ID, VON, VPREIS) VALUES (1, 1, DATE '2024-01-01', "
            "3)");
    // Before the first history row is valid, the base price applies and no history id is returned.
    // Numbers arrive as text with a decimal comma.
    EXPECT_EQ(db.rows("SELECT VPREIS, PREISHIS_ID FROM VQ_VIEW_PREISE(DATE '2023-06-01')"),
              (QList<QStringList>{{"2,5", "<null>"}}));
    EXPECT_EQ(db.rows("SELECT VPREIS, PREISHIS_ID FROM VQ_VIEW_PREISE(DATE '2024-06-01')"),
              (QList<QStringList>{{"3", "1"}}));

    db.exec("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Kita')");
    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (100, 'M', 'Erzieherin')");
    db.exec("INSERT INTO VQ_MITHIS (ID, KITA_ID, MIT_ID, VONDAT) VALUES (1, 1, 100, DATE "
            "'2024-01-01')");
    // The test never sets ADR_ID, so the kita must have received its address when it was inserted.
    EXPECT_EQ(db.value("SELECT AIST FROM VQ_IS_KITA_ADRESSE((SELECT ADR_ID FROM VQ_KITA))"), "1");
    EXPECT_EQ(db.rows("SELECT ID, IST_KITA FROM VQ_VIEW_ADRESSEN('E')").size(), 1);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_VIEW_ADRESSEN_KITA(1, NULL)"), "2");
    EXPECT_EQ(db.value("SELECT MIT_ID FROM VQ_VIEW_MITARBEITER(1, DATE '2024-02-01')"), "100");
    // The employment starts in January 2024, so a date in 2023 finds no one.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_VIEW_MITARBEITER(1, DATE '2023-02-01')"), "0");
    EXPECT_EQ(db.value("SELECT MITHIS_ID FROM VQ_VIEW_MITARBEITER_ALL(0)"), "1");
}

TEST(ProcedureViews, PlannerAndShifts)
{
    SuiteDatabase db;
    db.exec("INSERT INTO VQ_KALSTA (ID, STATUS, ART, KURZ, AUSWERTEN) VALUES (1, 'A', 'K', "
            "'anwesend', 'J')");
    db.exec("INSERT INTO VQ_ELTERN (ID, KURZ) VALUES (1, 'F')");
    db.exec("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ) VALUES (1, 1, 'K')");
    // 4 to 10 March 2024: Monday to Sunday.
    EXPECT_EQ(db.value("SELECT ANZAHL FROM VQ_SET_PLANER_PE('K', 1, DATE '2024-03-04', DATE "
                       "'2024-03-10', 1)"),
              "5");
    EXPECT_EQ(db.value("SELECT KURZ FROM VQ_GET_ANWESENHEIT_DD('K', 1, DATE '2024-03-05')"),
              "anwesend");
    // The month view returns a row for each of the 31 days. COUNT(STATUS_ID) skips nulls and so
    // counts only the days with an entry.
    EXPECT_EQ(db.rows("SELECT COUNT(*), COUNT(STATUS_ID) FROM VQ_GET_ANWESENHEIT_MM('K', 1, DATE "
                      "'2024-03-20')"),
              (QList<QStringList>{{"31", "5"}}));
    EXPECT_EQ(db.value("SELECT ANZ_TAGE FROM VQ_VIEW_KINDER_ZAT(DATE '2024-03-01', DATE "
                       "'2024-03-31', 0)"),
              "5");
    // A null status removes the entry of that day, which leaves 4 of the 5 rows.
    EXPECT_EQ(db.value("SELECT AID FROM VQ_SET_PLANER('K', 1, DATE '2024-03-05', NULL)"), "<null>");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_PLANER"), "4");

    db.exec("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (100, 'M', 'Erzieherin')");
    db.exec("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Kita')");
    db.exec("INSERT INTO VQ_SCHICHT (ID, KITA_ID, KURZ) VALUES (1, 1, 'Früh')");
    // 5 March 2024 is a Tuesday, weekday 2 when Monday is 1. The shift starts at 06:30 and lasts
    // 480 minutes plus a break of 30, so it ends at 15:00, while the target minutes leave the
    // break out.
    db.exec("INSERT INTO VQ_SCHICHTX (ID, SCHICHT_ID, WOCHENTAG, VONHHMM, MINUTEN, PAUSE) VALUES "
            "(1, 1, 2, '0630', 480, 30)");
    EXPECT_EQ(db.value("SELECT ANZAHL FROM VQ_SET_MITSCHICHT(100, DATE '2024-03-05', 2, 1)"), "1");
    EXPECT_EQ(
        db.rows("SELECT CAST(VON AS VARCHAR(24)), CAST(BIS AS VARCHAR(24)), SOLLMINUTEN "
                "FROM VQ_MITANW"),
        (QList<QStringList>{{"2024-03-05 06:30:00.0000", "2024-03-05 15:00:00.0000", "480"}}));
}

TEST(ProcedureViews, MealMoney)
{
    FeeFixture db;
    db.exec("INSERT INTO VQ_PREISE (ID, KURZ, VPREIS) VALUES (1, 'Mittag', 3)");
    // Neither the amount nor the paid sum is given. The database works them out as 10 x 3 = 30 and
    // 0.
    db.exec("INSERT INTO VQ_EGEINGABE (ID, QUELLE, KIND_ID, DATUM, PREIS_ID, ANZAHL, EBETRAG) "
            "VALUES (1, 1, 1, DATE '2024-03-01', 1, 10, 3)");
    // This entry, 5 x 3 = 15, is fully paid. It alone feeds the cash views, while the first one
    // alone makes up the open items of 30.
    db.exec("INSERT INTO VQ_EGEINGABE (ID, QUELLE, KIND_ID, DATUM, PREIS_ID, ANZAHL, EBETRAG, "
            "BEZAHLT, BEZAHLT_AM) VALUES (2, 1, 1, DATE '2024-04-01', 1, 5, 3, 15, TIMESTAMP "
            "'2024-04-03 10:00:00')");
    EXPECT_EQ(db.rows("SELECT BETRAG, BEZAHLT FROM VQ_EGEINGABE WHERE ID = 1"),
              (QList<QStringList>{{"30", "0"}}));
    const QString period = "(1, DATE '2024-01-01', DATE '2024-12-31')";
    EXPECT_EQ(db.value("SELECT SUM(BEZAHLT) FROM VQ_VIEW_EGKASS" + period), "15");
    EXPECT_EQ(db.rows("SELECT MONAT, BEZAHLT FROM VQ_VIEW_EGKASS_M" + period),
              (QList<QStringList>{{"4", "15"}}));
    EXPECT_EQ(db.rows("SELECT EGEINGABE_ID, OFFEN FROM VQ_VIEW_EGOP" + period),
              (QList<QStringList>{{"1", "30"}}));
    EXPECT_EQ(db.value("SELECT SUM(OFFEN) FROM VQ_VIEW_EGOP_M" + period), "30");
    // The statistics take in paid and open entries alike: 10 + 5 = 15 meals for 30 + 15 = 45. By
    // month they fall into two rows, March and April.
    EXPECT_EQ(db.rows("SELECT PREIS_KURZ, ANZAHL, BETRAG FROM VQ_VIEW_EGSTATISTIK" + period),
              (QList<QStringList>{{"Mittag", "15", "45"}}));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_VIEW_EGSTATISTIK_M" + period), "2");
    EXPECT_EQ(db.rows("SELECT ANZAHL, BETRAG, BEZAHLT FROM VQ_VIEW_EG_HARVEL" + period),
              (QList<QStringList>{{"15", "45", "15"}}));
    EXPECT_EQ(db.value("SELECT BETRAG FROM VQ_VIEW_KINDER_EG_ZEITRAUM(DATE '2024-01-01', DATE "
                       "'2024-12-31', 1)"),
              "45");
}

} // namespace
