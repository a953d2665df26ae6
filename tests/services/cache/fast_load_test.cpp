/*
 * Runs the lookup cache's load against a test database and checks which settings it writes to
 * VQ_PAR, which lists it fills and what carries over from one load to the next. The tests put rows
 * in with plain SQL, call load() and read the result through the cache or back from the tables.
 * The first load() of a test creates the cache and later ones load it again, so the order of
 * inserts and loads is part of what is tested.
 */
#include "base/command_line.h"
#include "base/fb/error.h"
#include "database/par_rows.h"
#include "tests/services/cache/fast_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class FastLoadTest : public FastTest
{
protected:
    void addKita(int id, const QString& kurz)
    {
        db.execute(
            QStringLiteral("INSERT INTO VQ_KITA (ID, KURZ) VALUES (%1, '%2')").arg(id).arg(kurz));
    }
    void addGruppe(int id, int kitaId, const QString& gruppe, const QString& kurz)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_GRUPPE (ID, KITA_ID, GRUPPE, KURZ) VALUES "
                                  "(%1, %2, '%3', '%4')")
                       .arg(id)
                       .arg(kitaId)
                       .arg(gruppe, kurz));
    }
    // Needs a load() first, since it reads through fast. The ids keep the order of the list, which
    // is what the callers compare.
    QList<int> kitaIds() const
    {
        QList<int> ids;
        fast->slKita.ForEach([&](const TKitaObj& kita) { ids << kita.ID; });
        return ids;
    }
};

TEST_F(FastLoadTest, EmptyParGetsEveryCachedSettingWithItsDefault)
{
    // The fixture may have filled the table from its file of kept settings. Emptying it makes the
    // load write the defaults itself.
    db.execute("DELETE FROM VQ_PAR");
    const TdmFast& cache = load();

    EXPECT_EQ(stored("QIV_BELEGNUMMERN_MODUS"), "2");
    EXPECT_EQ(stored("BUNDESLAND"), "NW");
    EXPECT_EQ(stored("LISTVIEWJOKER"), "*.doc;*.xls;*.ppt;*.mdb;*.pdf;");
    EXPECT_EQ(stored("BV_BEZ_GETRAENKEGELD"), "Getränkegeld");
    EXPECT_EQ(stored("BV_BEGINNTAM"), "01.01.1990");
    for (const char* name :
         {"KIND_BEZ_FF_10", "MITHISX_SCHWERPUNKT_05", "BEIZAHL_BEZ_FF_02", "1MIGRATION_SPRACHE",
          "2MIGRATION_HERKUNFT", "SMTPALSMAPI", "DRUCKV_IMPORTPFAD", "DRUCKV_EXPORTPFAD",
          "MITUFORMEL", "BLZ_ORDERBY", "SCHALTERBEZAHLUNGERLAUBT", "TODODATENGRUNDVERZEICHNIS"})
        EXPECT_EQ(db.count(QStringLiteral("SELECT ID FROM VQ_PAR WHERE NAME = '%1'").arg(name)), 1)
            << name;
    // Around 250 names, and no second row for any of them.
    EXPECT_GE(db.count("SELECT ID FROM VQ_PAR"), 240);
    EXPECT_EQ(db.count("SELECT NAME FROM VQ_PAR GROUP BY NAME HAVING COUNT(*) > 1"), 0);
    // The municipal share is read only when the previous load knew Berlin.
    EXPECT_EQ(db.count("SELECT ID FROM VQ_PAR WHERE NAME = 'BV_MITKOMMUNALANTEIL'"), 0);

    EXPECT_EQ(cache.Par().QIV_BELEGNUMMERN_MODUS, 2);
    EXPECT_EQ(cache.GetBundesland(), 10);
    // The setting keeps its closing semicolon, but the list made from it for SQL must not have
    // one: "0;" becomes "0".
    EXPECT_EQ(cache.Par().MB_ALLEINSTEHEND, "0;");
    EXPECT_EQ(cache.Par().AlleinstehendSqlListe, "0");
    EXPECT_EQ(fast->ErsterOffenerBeitragstag(), cache.Par().BV_BEGINNTAM);
    // Set here, where there is no institution; the test with two institutions expects it to be
    // false.
    EXPECT_TRUE(cache.Par().ErsteSchritte);
    EXPECT_TRUE(cache.slKita.IsEmpty());
    EXPECT_EQ(cache.ErsteKitaID(), 0);
    EXPECT_TRUE(cache.ErsteKitaKurz().isEmpty());
}

TEST_F(FastLoadTest, FederalStateAndBerlinSettingsFollowThePreviousLoad)
{
    // An unknown code gives 10, the same number as the default NW.
    setPar("BUNDESLAND", "XX");
    EXPECT_EQ(load().GetBundesland(), 10);

    setPar("BUNDESLAND", "BE");
    setPar("BV_MITKOMMUNALANTEIL", "J");
    EXPECT_EQ(load().GetBundesland(), 3);
    // Still false although 'J' is stored: this load started with the state of the one before, 10.
    // Only the next load starts with 3 and reads the setting, so it takes two loads to arrive.
    EXPECT_FALSE(fast->Par().BV_MITKOMMUNALANTEIL);
    load();
    EXPECT_TRUE(fast->Par().BV_MITKOMMUNALANTEIL);
    EXPECT_EQ(db.count("SELECT ID FROM VQ_PAR WHERE NAME = 'BV_MITKOMMUNALANTEIL_BEGINNTAM'"), 1);
}

TEST_F(FastLoadTest, InstitutionsInKeyTextOrderAndTheSelectedInstitution)
{
    addKita(2, "Zwei");
    addKita(10, "Zehn");
    addGruppe(5, 2, "Bären", "B");
    addGruppe(6, 10, "Igel", "I");
    load();
    // The keys are compared as text, so "10" comes before "2", while ErsteKitaID and KitaIDs below
    // put 2 first.
    EXPECT_EQ(kitaIds(), (QList<int>{10, 2}));
    EXPECT_EQ(fast->ErsteKitaID(), 2);
    EXPECT_EQ(fast->KitaIDs(), "2;10;");
    EXPECT_EQ(fast->slGruppe.Count(), 2);
    EXPECT_FALSE(fast->Par().ErsteSchritte);
    // Without a filter in a database of several institutions the group text names the
    // institution.
    ASSERT_TRUE(fast->mGruppe.locate("ID", fb::Value(5)));
    EXPECT_EQ(fast->mGruppe.fieldByName("Anzeige").asString(), "2-Bären-B");

    datenbank.AktKita = 10;
    datenbank.KitaFilter = 10;
    load();
    // With the filter on 10, group 5 of institution 2 is not loaded either, so its name comes back
    // empty below.
    EXPECT_EQ(kitaIds(), (QList<int>{10}));
    EXPECT_EQ(fast->GetGruppeBez(6), "Igel");
    EXPECT_TRUE(fast->GetGruppeBez(5).isEmpty());
    ASSERT_TRUE(fast->mGruppe.locate("ID", fb::Value(6)));
    // With the filter set, the institution's id in front is dropped: "Igel-I", not "10-Igel-I".
    EXPECT_EQ(fast->mGruppe.fieldByName("Anzeige").asString(), "Igel-I");

    // No institution has the id 99, so the filtered lists end up empty. The count and the names
    // over all institutions ignore the filter and still know both.
    datenbank.AktKita = 99;
    datenbank.KitaFilter = 99;
    load();
    EXPECT_TRUE(fast->slKita.IsEmpty());
    EXPECT_TRUE(fast->slGruppe.IsEmpty());
    EXPECT_EQ(fast->AlleKitasCount(), 2);
    EXPECT_EQ(fast->GetKitaBezAlle(10), "Zehn");
}

TEST_F(FastLoadTest, StaffStatusFormulaTakesOnlyNamesEndedBySemicolonOfKindM)
{
    db.execute("INSERT INTO VQ_KALSTA (ID, STATUS, ART) VALUES (3, 'Krank', 'M')");
    db.execute("INSERT INTO VQ_KALSTA (ID, STATUS, ART) VALUES (4, 'Urlaub', 'M')");
    db.execute("INSERT INTO VQ_KALSTA (ID, STATUS, ART) VALUES (5, 'Kur', 'K')");
    // "Krank;Urlaub" gives only 3, because no semicolon follows Urlaub. " krank ;Urlaub;" gives 3
    // and 4, so case and surrounding spaces do not matter. Kur is of kind K and drops out, and
    // with no id left the text is empty rather than "()".
    const struct
    {
        const char* formula;
        const char* ids;
    } cases[] = {
        {"Krank;Urlaub", "(3)"},
        {" krank ;Urlaub;", "(3, 4)"},
        {"Kur;", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        setPar("MITUFORMEL", c.formula);
        EXPECT_EQ(load().Par().MitUFormelStatusIds, c.ids) << c.formula;
    }
}

TEST_F(FastLoadTest, ReportFolderFromTheCommandLineKeepsItsCase)
{
    // The fixture may have stored this setting already; the last check needs a table where only
    // this load could have added the row.
    db.execute("DELETE FROM VQ_PAR WHERE NAME = 'DRUCKV_IMPORTPFAD'");
    setCommandLineArguments({"/reportpfad=/srv/Vorlagen/Kita/"});
    load();
    resetCommandLineArguments();
    // The arguments are already reset here, so the path must have been taken over during the load.
    EXPECT_EQ(fast->GetDruckvorlagenPfad(), "/srv/Vorlagen/Kita/");
    EXPECT_EQ(db.count("SELECT ID FROM VQ_PAR WHERE NAME = 'DRUCKV_IMPORTPFAD'"), 0);
}

TEST_F(FastLoadTest, RowFlagsFollowTheRowsOfTheirTables)
{
    struct Flag
    {
        const char* name;
        TFastRowFlag flag;
    };
    const Flag flags[] = {
        {"HatPreiseWofuer8", TFastRowFlag::HatPreiseWofuer8},
        {"HatUPosArt1", TFastRowFlag::HatUPosArt1},
        {"HatSqlWofuer34", TFastRowFlag::HatSqlWofuer34},
        {"HatPdfMithis", TFastRowFlag::HatPdfMithis},
        {"MitZusatzstunden", TFastRowFlag::MitZusatzstunden},
        {"HatPdfVertrag", TFastRowFlag::HatPdfVertrag},
        {"HatKlassen", TFastRowFlag::HatKlassen},
        {"HatElthis", TFastRowFlag::HatElthis},
    };
    // Gives the names of the set flags in the order of the table above, so the expected lists have
    // to follow that order too.
    const auto set = [&] {
        QStringList names;
        for (const Flag& f : flags)
            if (fast->HasRows(f.flag))
                names << QLatin1String(f.name);
        return names;
    };
    setPar("ZUSATZSTUNDEN_AUS", "0");
    load();
    EXPECT_EQ(set(), QStringList());

    // The row with WOFUER 7 sets no flag; the next one sets two at once, through WOFUER 8 and
    // UPOSART 1.
    db.execute("INSERT INTO VQ_PREISE (ID, KURZ, WOFUER) VALUES (1, 'A', 7)");
    db.execute("INSERT INTO VQ_PREISE (ID, KURZ, WOFUER, UPOSART) VALUES (2, 'B', 8, 1)");
    db.execute("INSERT INTO VQ_SQL (ID, KURZ, WOFUER) VALUES (1, 'S', 4)");
    db.execute("INSERT INTO VQ_DRUCKV (ID, PFAD, DATEINAME, ART) VALUES "
               "(900, 'PDF_VORLAGEN', '_VAXO_MITHIS_1.pdf', 'P')");
    // With ART 'V' and no leading underscore in its file name, this row leaves HatPdfVertrag
    // unset.
    db.execute("INSERT INTO VQ_DRUCKV (ID, PFAD, DATEINAME, ART) VALUES "
               "(901, 'PDF_VORLAGEN', 'VAXO_VERTRAG_1.pdf', 'V')");
    load();
    // Extra hours count only where they are switched on.
    EXPECT_EQ(set(),
              QStringList({"HatPreiseWofuer8", "HatUPosArt1", "HatSqlWofuer34", "HatPdfMithis"}));
    setPar("ZUSATZSTUNDEN_AUS", "1");
    load();
    EXPECT_TRUE(fast->HasRows(TFastRowFlag::MitZusatzstunden));
}

TEST_F(FastLoadTest, RowFlagIsReadOnFirstUseAndKeptUntilTheNextLoad)
{
    load();
    // Rows that come after the load but before the flag's first use count.
    db.execute("INSERT INTO VQ_SQL (ID, KURZ, WOFUER) VALUES (1, 'S', 3)");
    EXPECT_TRUE(fast->HasRows(TFastRowFlag::HatSqlWofuer34));
    db.execute("DELETE FROM VQ_SQL");
    // The table is empty again, but the answer from the first use holds until load() drops it.
    EXPECT_TRUE(fast->HasRows(TFastRowFlag::HatSqlWofuer34));
    load();
    EXPECT_FALSE(fast->HasRows(TFastRowFlag::HatSqlWofuer34));
}

TEST_F(FastLoadTest, FirstLoadTakesSettingsWrittenPastTheStoresCopy)
{
    // The store's copy is read, then another part of the program writes a setting.
    EXPECT_EQ(par.GetStr("BUNDESLAND", "NW"), "NW");
    // ParRows writes through the transaction and not through par, so par does not learn of the new
    // value before the load reads the table again.
    ParRows rows(db.transaction());
    rows.write("BUNDESLAND", "BE");
    db.transaction().commit();

    EXPECT_EQ(load().GetBundesland(), 3);
    EXPECT_EQ(par.GetStr("BUNDESLAND", "NW"), "BE");
}

TEST_F(FastLoadTest, FailedLoadReportsOnceKeepsEarlierListsAndLoadsAgainAfterwards)
{
    addKita(1, "Eins");
    load();
    addKita(7, "Sieben");
    // Drops earlier messages, so that the count below covers the failed load alone.
    recordedMessages().clear();
    // Reading the status codes fails; the institutions come before them.
    db.execute("ALTER TABLE VQ_STATUS ADD KAPUTT COMPUTED BY (1 / 0)");
    EXPECT_THROW(fast->LoadAll(), std::exception);
    // The column has to go before the next load, which would otherwise fail at the same place.
    db.execute("ALTER TABLE VQ_STATUS DROP KAPUTT");
    EXPECT_EQ(recordedMessages().count(), 1);
    // Institution 7 is already in the list: it was read before the failure, and the entries loaded
    // by then stay. Together with 1 that makes two.
    EXPECT_EQ(fast->slKita.Count(), 2);

    addKita(8, "Acht");
    fast->LoadAll();
    EXPECT_EQ(fast->slKita.Count(), 3);
    // Still the one message of the failed load; the load that worked adds none.
    EXPECT_EQ(recordedMessages().count(), 1);
}

} // namespace
