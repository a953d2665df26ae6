/*
 * Fills the demo database with one Mecklenburg-Vorpommern scenario, picked by a numeric code.
 * CreateScenario clears the cached ids, lets createScenario branch to a builder and finally
 * rewrites the children's file numbers. start runs before anything else is inserted, because it
 * sets the demo date, the standard parameters and the municipalities. After it come the program
 * options, the fee place, the carrier and the institution, then groups, staff and families where
 * the scenario has them, each step passing its ids to the next. Ids of municipalities and
 * disability kinds travel between methods in member fields, and the query objects are shared too.
 */
#include "demo/dm_demo_mv.h"

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "base/text/string_utils.h"
#include "demo/demo_state_lookups.h"
#include "services/resolvers/variables.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

constexpr int Bundesland_MV = 8;
// The Titel values are the first argument of GetOrInsertUnivers and choose the list in which a key
// is looked up or added. createStralsund passes two more lists, 2 and 25, as plain numbers.
constexpr int TitelKostenstelle = 12;
constexpr int TitelBehinderung = 17;
constexpr int TitelKitaArt = 40;
constexpr int TitelGruppenart = 41;

Currency euro(double value)
{
    return Currency::fromDouble(value);
}

const QString Ja = QStringLiteral("Ja");
const QString Nein = QStringLiteral("Nein");

} // namespace

TdmDemo* DemoMVInstance()
{
    // A QPointer turns null when the application object deletes its child, so this static never
    // keeps the address of a destroyed instance.
    static QPointer<TdmDemoMV> instance;
    return QuyModuleInstance(instance, [] { return new TdmDemoMV(QCoreApplication::instance()); });
}

TdmDemoMV::TdmDemoMV(QObject* owner) : TdmDemo(owner) {}

// The result of the builder is passed on unchanged. The file number update runs after either
// result, also after the false of an unknown code.
bool TdmDemoMV::CreateScenario(const TDemodaten_Record& scenario)
{
    // The one instance serves several scenarios, so ids left from an earlier run are dropped
    // before a builder can attach new families to them.
    kommunen_ = {};
    behinderungB_ = behinderungK_ = 0;
    const bool result = createScenario(scenario.Code);
    // Must follow the builder, since it works on the children just inserted. Only children that
    // already have a file number get their ID instead: in the cash run, child 123 is first given
    // D9700123 and ends with 123, while a child without a number stays without one.
    QuyExecSQL(qu, QStringLiteral("UPDATE VQ_KIND SET BVAKTENZ=CAST(ID AS VARCHAR(20)) WHERE "
                                  "BVAKTENZ IS NOT NULL AND BVAKTENZ<>''"));
    qu.close();
    return result;
}

// Codes that share a builder hand their code down, and the builder varies names, numbers or
// content by it. Code 16 is the Stralsund institution alone; code 15 adds the report institution
// to it.
bool TdmDemoMV::createScenario(int code)
{
    switch (code) {
    case 11:
        return createReport(code);
    case 12:
    case 13:
        return createDrumlin(code);
    case 14:
        return createDrumlinZentrale();
    case 15: {
        // Called here because createStralsund does not call start and createReport does so only
        // for code 11. Both institutions thus share one reference date and one set of
        // municipalities. createReport returns true for code 15, so the result of start is the one
        // that counts.
        const bool result = start(QStringLiteral("01.01.2007"));
        setReportSettings();
        createStralsund(code);
        createReport(code);
        return result;
    }
    case 16: {
        const bool result = start(QStringLiteral("01.01.2007"));
        setReportSettings();
        createStralsund(code);
        return result;
    }
    case 17:
    case 18:
    case 19:
        return createVerlegung(code);
    case 20:
    case 21:
        return createHarvel(code);
    case 22:
        return createKassenlauf();
    case 23:
        return createWittenberge();
    default:
        return false;
    }
}

// Returns the result of SetStandardParameters; the municipalities are inserted even when it is
// false. Builders that need no fixed date pass an empty string.
bool TdmDemoMV::start(const QString& referenzDatum)
{
    // Has to come first: the builders write their dates as fixed strings and convert them later
    // with _StrToDemoDate, which relies on the demo date.
    _SetDemoDatum(referenzDatum, false);
    const bool result = SetStandardParameters(Bundesland_MV);
    struct Gemeinde
    {
        Kommune kommune;
        const char* kurz;
        const char* ort;
        const char* plz;
        const char* kreis;
    };
    // Needs a row for each Kommune value. kommunen_ starts with zeros, so a value without a row
    // would give its families 0 as municipality id.
    static constexpr Gemeinde gemeinden[] = {
        {Bergen, "Bergen", "Bergen", "18528", "Landkreis Rügen"},
        {Stralsund, "Hansestadt Stralsund", "Stralsund", "18435", "Kreisfreie Stadt Stralsund"},
        {Harvel, "Harvel", "Harvel", "03490", "Landkreis Nordvorpommern"},
    };
    for (const Gemeinde& g : gemeinden) {
        // Only the district names contain an umlaut and are read as UTF-8. The other columns go
        // through QLatin1String, which would garble an umlaut added there.
        const int kreis = InsertAdr(QStringLiteral("C"), QString::fromUtf8(g.kreis));
        const int id = InsertAdr(QStringLiteral("G"), QLatin1String(g.kurz), QLatin1String(g.plz),
                                 QLatin1String(g.ort));
        SetAdrInt(id, "LANDKREIS_ID", kreis);
        // The slot comes from the enum value and not from the row's position, so the rows can be
        // reordered without mixing up the municipalities.
        kommunen_[size_t(g.kommune)] = id;
    }
    return result;
}

void TdmDemoMV::setReportSettings()
{
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("CX-FiBu"));
    SetParStr(QStringLiteral("BVBEILISX_V"), Nein);
    SetParHisInt(1, 4, TDateTime());
    SetParHisInt(2, 4, TDateTime());
}

// Can only switch options on. A parameter missing from the list is not touched, so options that
// must be off need their own SetParStr with Nein.
void TdmDemoMV::setImportSettings(std::initializer_list<const char*> namen)
{
    for (const char* name : namen)
        SetParStr(QLatin1String(name), Ja);
}

// Returns the id of the fee place, not of the period beiOrt. Callers use it to find a kind again
// by its code, as createHarvel does with K08 and createKassenlauf with U01, K05 and H07, so
// renaming a code here breaks those lookups.
int TdmDemoMV::createMVOrt(const QString& kurz, const QString& bez)
{
    const int ort = GetFeePlace(kurz, bez);
    // Ten years either side of the scenario's year, which the month shift makes this year.
    const TDateTime jahr = QuyThisYearStart();
    const int beiOrt = InsertBeiOrt(ort, 15, QuyIncMonth(jahr, -120), QuyIncMonth(jahr, 120), false,
                                    false, false, false, 1, 1);
    struct Art
    {
        const char* art;
        const char* bez;
        int bzeit;
        int stunden;
        double personal;
        double basis;
    };
    // The digits in art are a running number equal to bzeit, not the hours: K09 has 10 hours and
    // K10 has 11.
    static constexpr Art arten[] = {
        {"U01", "Krippe 5 Stunden vormittags", 1, 5, 0.1140, 100},
        {"U02", "Krippe 5 Stunden nachmittags", 2, 5, 0.1140, 100},
        {"H03", "Hort 5 Stunden vor und nachmittags nach dem Schulunterricht", 3, 5, 0.0400, 50},
        {"U04", "Krippe 5 Stunden sonstige zeitliche Belegung", 4, 5, 0.1140, 100},
        {"K05", "Kindergarten 7 Stunden vormittags", 5, 7, 0.0620, 70},
        {"K06", "Kindergarten 7 Stunden nachmittags", 6, 7, 0.0620, 70},
        {"H07", "Hort 7 Stunden vor und nachmittags nach dem Schulunterricht", 7, 7, 0.0400, 50},
        {"K08", "Kindergarten 7 Stunden sonstige zeitliche Belegung", 8, 7, 0.0620, 70},
        {"K09", "Kindergarten 10 Stunden", 9, 10, 0.0620, 90},
        {"K10", "Kindergarten 11 Stunden", 10, 11, 0.0620, 110},
        {"K11", "Kindergarten 10 Stunden ohne Mittagsbetreuung", 11, 10, 0.0620, 85},
    };
    // One object serves all rows because its content does not vary by kind; createStralsundOrt
    // needs a new one for each row.
    BeitragStatistik statistik;
    statistik.brandenburgP = 1;
    for (const Art& a : arten) {
        const QString art = QLatin1String(a.art);
        // The first letter of the code is the care type: U for Krippe, K for Kindergarten, H for
        // Hort. A new code must begin with one of them.
        const QString betreuung = art.left(1);
        const int id = InsertBeitrag(
            ort, betreuung, art, QuyPadRightChar(QLatin1String(a.bez), u' ', 60),
            QStringLiteral("1"), QString(), a.stunden, QStringLiteral("%1 Stunden").arg(a.stunden),
            a.personal, 0, 0, QString(), statistik);
        SetBeitragInt(id, "STA_MV_BZEIT", a.bzeit);
        // A single income band up to 999999.99 applies to all families, at 75 percent of basis:
        // U01 costs 75.00, K09 67.50 and H03 37.50.
        InsertBeiTabAnteile(betreuung, beiOrt, id, Currency(), euro(999999.99),
                            euro(0.75 * a.basis), 1.0, QStringLiteral("N"), Currency(), QString());
    }
    return ort;
}

// Differs from createMVOrt in having two income bands per kind and statistics values that change
// with the kind. createStralsund looks the kinds up by code in the returned place.
int TdmDemoMV::createStralsundOrt(const QString& bez)
{
    const int ort = GetFeePlace(QStringLiteral("MV_1"), bez);
    // These limits pass through the same date conversion as the contracts in createStralsund.
    // Written as 2000 to 2020, the period encloses contracts that start in August 2006.
    const int beiOrt = InsertBeiOrt(ort, 15, _StrToDemoDate(QStringLiteral("01.01.2000")),
                                    _StrToDemoDate(QStringLiteral("01.01.2020")), false, false,
                                    false, false, 1, 1);
    struct Art
    {
        const char* art;
        const char* bez;
        int platzArt;
        int gruppe;
        int stunden;
        double personal;
        double basis;
    };
    // The first letter of the code sets gruppe (U 1, K 4, H 7) and the second sets platzArt (G
    // 11001, T 11002, H 11003). HT therefore has gruppe 7 and platzArt 11002.
    static constexpr Art arten[] = {
        {"UG", "Krippe ganztags", 11001, 1, 9, 0.1140, 100},
        {"KG", "Kindergarten ganztags", 11001, 4, 9, 0.0620, 70},
        {"HG", "Hort ganztags", 11001, 7, 6, 0.0400, 50},
        {"UT", "Krippe Teilzeit", 11002, 1, 8, 0.1140, 80},
        {"KT", "Kindergarten Teilzeit", 11002, 4, 8, 0.0620, 60},
        {"HT", "Hort Teilzeit", 11002, 7, 4, 0.0400, 40},
        {"UH", "Krippe halbtags", 11003, 1, 4, 0.1140, 70},
        {"KH", "Kindergarten halbtags", 11003, 4, 4, 0.0620, 50},
        {"HH", "Hort halbtags", 11003, 7, 2, 0.0400, 30},
    };
    for (const Art& a : arten) {
        const QString art = QLatin1String(a.art);
        const QString betreuung = art.left(1);
        BeitragStatistik statistik;
        statistik.brandenburgP = a.gruppe;
        statistik.platzArt = a.platzArt;
        // gruppe is handed over twice, as text here and as a number in statistik. The padding
        // width of 21 is exactly the length of "Kindergarten ganztags", so a longer name would
        // need a larger width.
        const int id = InsertBeitrag(
            ort, betreuung, art, QuyPadRightChar(QLatin1String(a.bez), u' ', 21),
            QString::number(a.gruppe), QString(), a.stunden,
            QStringLiteral("%1 Stunden").arg(a.stunden), a.personal, 0, 0, QString(), statistik);
        // Lower band, at three quarters of the basis. It ends one cent below the start of the next
        // band, so an amount in whole cents falls into exactly one of them: UG costs 75.00 up to
        // 19999.99 and 100.00 from 20000.
        InsertBeiTabAnteile(betreuung, beiOrt, id, Currency(), euro(19999.99), euro(0.75 * a.basis),
                            1.0, QStringLiteral("N"), Currency(), QString());
        InsertBeiTabAnteile(betreuung, beiOrt, id, Currency(20000), euro(999999.99), euro(a.basis),
                            1.0, QStringLiteral("N"), Currency(), QString());
    }
    return ort;
}

int TdmDemoMV::insertTraeger(const QString& kurz, const QString& kontakt)
{
    const int id = InsertAdr(QStringLiteral("T"), kurz);
    // Without a contact the signatory becomes "Herr " and the next generated surname. NextSurname
    // is not called when a contact is given, so adding or removing one also shifts the surnames
    // that later families receive.
    SetAdrStr(id, "UNTERSCHR", 60,
              kontakt.isEmpty() ? QStringLiteral("Herr ") + NextSurname() : kontakt);
    SetAdrStr(id, "UNTERSCHR2", 60, QStringLiteral("Ansprechpartner BE"));
    return id;
}

int TdmDemoMV::insertMVKita(int nummer, const QString& kurz, int ortId, int traegerId)
{
    return InsertKita(nummer, kurz, ortId, traegerId, 0,
                      GetOrInsertUnivers(TitelKitaArt, QStringLiteral("205"), QString()), 0, 0,
                      QString(), QString());
}

// Numbers the groups by their position in arten, starting at 1, so {131, 132, 133} becomes G01,
// G02 and G03. A kind may occur repeatedly. Numbering restarts with each call, so an institution
// should get all its groups in one call.
void TdmDemoMV::insertGruppen(int kitaId, std::initializer_list<int> arten)
{
    int nummer = 0;
    for (int art : arten) {
        ++nummer;
        InsertGruppe(kitaId, QStringLiteral("G%1").arg(nummer, 2, 10, QChar(u'0')),
                     QStringLiteral("Gruppe %1").arg(nummer),
                     GetOrInsertUnivers(TitelGruppenart, QString::number(art), QString()),
                     QString());
    }
}

// Finds a group by its position in the list given to insertGruppen, which must have run for this
// institution. The code is built with the same two-digit padding, 3 giving G03; a change of format
// has to be made in both methods.
int TdmDemoMV::gruppe(int kitaId, int nummer)
{
    QuyExecSQL(qu, QStringLiteral("SELECT ID FROM VQ_GRUPPE WHERE KITA_ID=:KITA AND GRUPPE=:G"),
               {{"KITA", fb::Value(kitaId)},
                {"G", fb::Value(QStringLiteral("G%1").arg(nummer, 2, 10, QChar(u'0')))}});
    // 0 means that the institution has no such group. The id is read before the shared query is
    // closed, as the row is gone afterwards.
    const int id = qu.eof() ? 0 : qu.field(0).asInteger();
    qu.close();
    return id;
}

// Raises the four meal prices from August 2007. The prices are looked up by short name, so they
// must already exist, and the demo date must be set for the conversion.
void TdmDemoMV::raisePrices()
{
    const TDateTime ab = _StrToDemoDate(QStringLiteral("01.08.2007"));
    for (const char* kurz : {"EGKF", "EGKM", "EGMF", "EGMM"})
        InsertPreisErhoehung(DemoPreisId(qu, QLatin1String(kurz)), 20, ab);
}

bool TdmDemoMV::createReport(int code)
{
    const bool eigenerStart = code == 11;
    // The short circuit calls start for code 11 only. For code 15 a second start would move the
    // reference date from 2007 to 2008 and insert the municipalities again.
    const bool result = !eigenerStart || start(QStringLiteral("01.01.2008"));
    if (eigenerStart)
        setReportSettings();
    // The place code MV_2 and the number 11205 differ from the MV_1 and 11204 used by
    // createStralsund, so both institutions can exist side by side in scenario 15.
    const int ort = createMVOrt(QStringLiteral("MV_2"), QStringLiteral("Schwerin"));
    const int traeger = insertTraeger(code == 11 ? QStringLiteral("Stadt Stralsund")
                                                 : QStringLiteral("Lumra Schwerin"));
    const int kita = insertMVKita(
        11205, code == 11 ? QStringLiteral("Kita Lüttmatten") : QStringLiteral("Kita Störche"), ort,
        traeger);
    insertGruppen(kita, {131, 132, 133});
    // Staff come before the variables because SetDemoKitaVariablen needs the id of the head.
    const int leiterin = createStaff(kita);
    SetDemoKitaVariablen(qu, kita, leiterin);
    qu.close();
    createStandardKinder(kita, ort, QStringLiteral("01.08.2006"), false, false);
    return result;
}

// Codes 12 and 13 build the same institution and differ only in its number and name.
// createDrumlinZentrale creates both under the same numbers and names, which lets it act as their
// central office.
bool TdmDemoMV::createDrumlin(int code)
{
    const bool result = start(QStringLiteral("01.01.2008"));
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("0"));
    SetParStr(QStringLiteral("BVBEILISX_V"), Ja);
    SetParStr(QStringLiteral("BV_ANZEIGE_ZAHLUNGSEINGANG"), Nein);
    SetParStr(QStringLiteral("BV_ANZEIGE_EINKOMMEN"), Nein);
    SetParHisInt(1, 4, TDateTime());
    SetParHisInt(2, 4, TDateTime());
    setImportSettings({"POSTAUSGANG_ESSENGELD", "POSTAUSGANG_SONSTKOST", "POSTAUSGANG_ZUSBETR"});
    SetMitBezahlung(false);
    const int ort = createMVOrt(QStringLiteral("QXW"), QStringLiteral("Drumlin"));
    const int traeger = insertTraeger(QStringLiteral("Pelvar Drumlin"));
    const int kita = insertMVKita(code == 12 ? 11201 : 11202,
                                  code == 12 ? QStringLiteral("KITA \"Hummelnest\"")
                                             : QStringLiteral("KITA \"Blaubeere\""),
                                  ort, traeger);
    InsertKitaV(kita, 11101, QStringLiteral("13058021"));
    InsertKitaV(kita, 11102, QStringLiteral("412001"));
    insertGruppen(kita, {131, 132, 133});
    createStaff(kita);
    // The price increase is in place before the children are created, whose contracts begin on the
    // same date, 01.08.2007.
    raisePrices();
    createStandardKinder(kita, ort, QStringLiteral("01.08.2007"), true, false);
    return result;
}

// Creates the two institutions without groups, staff or children and switches the import options
// on, so that this content can arrive by import.
bool TdmDemoMV::createDrumlinZentrale()
{
    const bool result = start(QStringLiteral("01.01.2008"));
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    SetParStr(QStringLiteral("BV_ANZEIGE_ZAHLUNGSEINGANG"), Ja);
    SetParStr(QStringLiteral("BV_ANZEIGE_EINKOMMEN"), Nein);
    setImportSettings(
        {"IMPORTKIND", "IMPORTKINDHIS", "IMPORTKINDZUS", "IMPORTMIT", "IMPORTGRUPPEN"});
    for (const char* name : {"ZBVEINKOMMEN", "ZBVVERPFLEG", "ZBVZUSBETR", "ZBVSONSTKOST",
                             "ZBVZAHLER", "ZBVAKTENZ", "ZBVBANK", "ZBVAUSWAERTIG"})
        SetParStr(QLatin1String(name), Nein);
    SetMitBezahlung(false);
    const int ort = createMVOrt(QStringLiteral("QXW"), QStringLiteral("Drumlin"));
    const int traeger = insertTraeger(QStringLiteral("Pelvar Drumlin"));
    insertMVKita(11201, QStringLiteral("KITA \"Hummelnest\""), ort, traeger);
    insertMVKita(11202, QStringLiteral("KITA \"Blaubeere\""), ort, traeger);
    return result;
}

// Expects start to have run, since it reads kommunen_. Builds one institution with eleven groups,
// its staff and six families of three children, 18 children in all.
void TdmDemoMV::createStralsund(int code)
{
    behinderungB_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("B"),
                                       QStringLiteral("Behinderung nach BSHG"));
    behinderungK_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("K"),
                                       QStringLiteral("Behinderung nach KJHG"));
    const int ort =
        createStralsundOrt(code == 16 ? QStringLiteral("Schwerin") : QStringLiteral("Stralsund"));
    // Kept in a variable because the same person is the carrier's signatory and the value of
    // institution variable 101.
    const QString kontakt = QStringLiteral("Frau Reiherfeld");
    const int traeger = insertTraeger(QStringLiteral("Stadt Stralsund"), kontakt);
    const int kita = insertMVKita(11204, QStringLiteral("Kita Kraniche"), ort, traeger);
    SetKitaInt(kita, "BV_KOMMUNE", kommunen_[Stralsund]);
    // Some values repeat facts of the group list below: 130 holds its length, 11, and 131, 132 and
    // 133 hold how often these kinds occur in it, 2, 4 and 2. Changing the list means changing
    // these as well.
    const std::pair<int, QString> werte[] = {
        {100, QStringLiteral("500 - ") + QuyIntToStr4(kita)},
        {101, kontakt},
        {121, QStringLiteral("07.00")},
        {122, QStringLiteral("17:00")},
        {123, QStringLiteral("in Sonderfällen bis 18:00 Uhr")},
        {111, QStringLiteral("16")},
        {112, QStringLiteral("0")},
        {113, QStringLiteral("64")},
        {114, QStringLiteral("10")},
        {115, QStringLiteral("30")},
        {116, QStringLiteral("0")},
        {104,
         QString::number(InsertAdr(QStringLiteral("J"), QStringLiteral("Jugendamt Abt. Kita")))},
        {130, QStringLiteral("11")},
        {131, QStringLiteral("2")},
        {132, QStringLiteral("4")},
        {133, QStringLiteral("2")},
        {134, QStringLiteral("2")},
        {135, QStringLiteral("1")},
        {136, QStringLiteral("1")},
        {137, QStringLiteral("1")},
        {140, QStringLiteral("3")},
    };
    for (const auto& [art, wert] : werte)
        InsertKitaV(kita, art, wert);
    // The first three entries must stay 131, 132 and 133, because the children of each family are
    // placed in groups 1 to 3 by their position.
    insertGruppen(kita, {131, 132, 133, 131, 132, 132, 132, 133, 135, 136, 137});
    raisePrices();
    createStaff(kita);

    struct Familie
    {
        const char* arten[3];
        Kommune kommune;
        bool russland;
    };
    // The three codes of a family run from Krippe to Hort and are paired by index with
    // geburtstage. On 01.08.2006 the children are 1, 5 and 7 years old, which suits the care types
    // in that order.
    static constexpr Familie familien[] = {
        {{"UG", "KG", "HG"}, Stralsund, true},  {{"UH", "KH", "HH"}, Stralsund, false},
        {{"UT", "KT", "HT"}, Stralsund, false}, {{"UT", "KT", "HT"}, Stralsund, false},
        {{"UT", "KT", "HT"}, Bergen, false},    {{"UT", "KT", "HT"}, Harvel, true},
    };
    const char* geburtstage[] = {"14.01.2005", "14.01.2001", "14.01.1999"};
    const QString start = QStringLiteral("01.08.2006");
    const QString ende = QStringLiteral("31.12.2007");
    const int russland = GetOrInsertUnivers(2, QStringLiteral("Ru"), QStringLiteral("Russland"));
    const int befristung = GetOrInsertUnivers(25, QStringLiteral("BF_JUGENDAMT"),
                                              QStringLiteral("Befristung Jugendamt"));
    const int frueh = DemoPreisId(qu, QStringLiteral("EGKF"));
    const int mittag = DemoPreisId(qu, QStringLiteral("EGKM"));
    for (const Familie& f : familien) {
        const QString nam = NextSurname();
        const int kommune = kommunen_[size_t(f.kommune)];
        int eb1 = 0;
        int eb2 = 0;
        // InsertEltern fills eb1 and eb2 with the ids of the two parents. The origin is set on the
        // second parent, while the children are inserted with the first.
        const int elt = InsertEltern(nam, eb1, eb2, kommune);
        if (f.russland)
            SetAdrInt(eb2, "HERKUNFT", russland);
        for (int i = 0; i < 3; ++i) {
            const int kind = InsertKindStr(elt, nam, QLatin1String(geburtstage[i]), eb1, false);
            SetKindInt(kind, "BV_KOMMUNE", kommune);
            InsertKindHisStr(elt, kind, FindBeitragId(ort, QLatin1String(f.arten[i])), kita,
                             QStringLiteral("B"), start, QString(), Currency());
            // Index 0 goes to G01, 1 to G02 and 2 to G03, matching Krippe, Kindergarten and Hort.
            InsertKindGruppeStr(kind, gruppe(kita, i + 1), start, QString());
            // The parity of the child's id chooses the meal, odd for EGKF and even for EGKM, so
            // both prices occur without another column in the table.
            InsertEGEingaben(1, kind, kind % 2 == 1 ? frueh : mittag, _StrToDemoDate(start),
                             QuySystemDate());
            // The first child of a family has no disability, the second has kind B and the third
            // kind K. Only the second also gets a follow-up reminder.
            if (i > 0)
                InsertKindBehinStr(kind, i == 1 ? behinderungB_ : behinderungK_, start, ende);
            if (i == 1)
                InsertWiedervorlage(QStringLiteral("K"), kind,
                                    QStringLiteral("Befristung Jugendamt"), befristung,
                                    QStringLiteral("31.07.2007"));
        }
    }
}

// Code 17 builds two institutions with import options, 18 one with groups, children and staff, and
// 19 one with a single group and no staff. Taken together, they offer a filled sender and empty
// receivers for a transfer.
bool TdmDemoMV::createVerlegung(int code)
{
    const bool result = start(QStringLiteral("01.01.2008"));
    setReportSettings();
    if (code == 17) {
        setImportSettings({"IMPORTKIND", "IMPORTKINDHIS", "IMPORTKINDZUS", "IMPORTKINDANWESENHEIT",
                           "IMPORTMIT", "IMPORTMITANWESENHEIT", "IMPORTGRUPPEN",
                           "IMPORT_IGNORE_INAKTIV_ELTHAUS", "ZENTRALEMITGRUPPEN",
                           "ZENTRALEMITMEDIZIN", "IMPORTAERZTE", "IMPORTKRK"});
        SetParStr(QStringLiteral("IMPORT_IGNORE_KINDHIS"), QStringLiteral("0"));
    }
    // Returns the place along with the institution because createStandardKinder needs both. No
    // contact is passed, so each call takes a generated surname for the carrier.
    const auto leereKita = [this](int nummer, const QString& kurz, const QString& ortKurz,
                                  const QString& ortBez, const QString& traegerKurz) {
        const int ort = createMVOrt(ortKurz, ortBez);
        const int kita = insertMVKita(nummer, kurz, ort, insertTraeger(traegerKurz));
        InsertKitaV(kita, 11101, QStringLiteral("13058021"));
        InsertKitaV(kita, 11102, QStringLiteral("412001"));
        return std::pair{kita, ort};
    };
    const auto kita11204 = [&] {
        return leereKita(11204, QStringLiteral("Kita Lüttmatten"), QStringLiteral("MV_1"),
                         QStringLiteral("Stralsund"), QStringLiteral("Stadt Stralsund"));
    };
    const auto kita11205 = [&](bool mitStaff) {
        const int kita = leereKita(11205, QStringLiteral("Kita 11205"), QStringLiteral("MV_2"),
                                   QStringLiteral("Greifswald"), QStringLiteral("Stadt Greifswald"))
                             .first;
        if (mitStaff)
            createStaff(kita);
        // This group is called H, so gruppe, which searches for codes like G01, does not find it.
        InsertGruppe(kita, QStringLiteral("H"), QStringLiteral("Hort-Gruppe"),
                     GetOrInsertUnivers(TitelGruppenart, QStringLiteral("133"), QString()),
                     QString());
    };
    switch (code) {
    case 17:
        kita11204();
        kita11205(true);
        break;
    case 18: {
        const auto [kita, ort] = kita11204();
        insertGruppen(kita, {131, 132, 133});
        createStandardKinder(kita, ort, QStringLiteral("01.08.2007"), false, true);
        createStaff(kita);
        break;
    }
    default:
        kita11205(false);
        break;
    }
    return result;
}

// Code 20 builds the first centre only, code 21 both. Each centre has six children, one for each
// presence status.
bool TdmDemoMV::createHarvel(int code)
{
    const bool result = start(QString());
    SetParHisInt(1, 2, TDateTime());
    SetParInt(QStringLiteral("ZUSATZSTUNDEN_AUS"), 11);
    SetParHisInt(2, 5, TDateTime());
    const int ort = createMVOrt(QStringLiteral("QXW"), QStringLiteral("Drumlin"));
    const int traeger =
        InsertAdr(QStringLiteral("T"), QStringLiteral("Jugendhaus \"Elsterhain\" e.V"));

    // Status; short name; price name; price per day; statistics categories 1 to 4.
    const auto zeile = [](const char* status, const char* kurz, const char* preisName,
                          const char* preis, const char* kategorien) {
        return QLatin1String(status) + u';' + QuyPadRightChar(QString::fromUtf8(kurz), u' ', 34) +
               u';' + QuyPadRightChar(QString::fromUtf8(preisName), u' ', 37) + u';' +
               QLatin1String(preis) + u';' + QLatin1String(kategorien);
    };
    const QString texte[] = {
        zeile("1", "Getränke Frühstück", "Getränke Obst Frühstück", "0,75", "1;0;0;1;"),
        zeile("2", "Getränke Frühstück Mittag", "Getränke Obst Frühstück Mittag", "3,05",
              "1;1;0;1;"),
        zeile("3", "Getränke Frühstück Mittag Vesper", "Getränke Obst Frühstück Mittag Vesper",
              "3,45", "1;0;1;1;"),
        zeile("4", "Getränke Mittag", "Getränke Mittag Obst", "2,55", "0;1;0;1;"),
        zeile("5", "Getränke Mittag Vesper", "Getränke Obst Mittag Vesper", "2,95", "0;1;1;0;"),
        zeile("6", "Getränke und Obst", "Getränke und Obst", "0,25", "0;0;0;1;"),
    };
    std::array<int, 6> stati{};
    // The loop runs over stati, so its size must equal the number of records in texte. Each record
    // gives a day price and a status that points to it.
    for (size_t i = 0; i < stati.size(); ++i) {
        const QStringList felder = texte[i].split(u';');
        const QString preisName = felder[2].trimmed();
        const int preis = InsertPreisTag(
            preisName, preisName, euro(QString(felder[3]).replace(u',', u'.').toDouble()), 0);
        // Fields 4 to 7 are the four category flags. The closing semicolon of the record yields
        // one more, empty field that is not read.
        SetPreiseStatKat(
            preis, {felder[4].toInt(), felder[5].toInt(), felder[6].toInt(), felder[7].toInt()});
        stati[i] = EnsureKalSta(felder[0], QStringLiteral("K"), felder[1].trimmed());
        SetKalStaInt(stati[i], "EGPREIS_ID", preis);
    }

    const int kitaArt = GetOrInsertUnivers(TitelKitaArt, QStringLiteral("205"), QString());
    const int butZahler = InsertAdr(QStringLiteral("Z"), QStringLiteral("BuT-Zahler"));
    const int k08 = FindBeitragId(ort, QStringLiteral("K08"));
    const std::pair<int, const char*> kitas[] = {{11210, "KITA \"Elsterhain\""},
                                                 {11211, "KITA \"Spatzennest\""}};
    for (const auto& [nummer, name] : kitas) {
        // Leaving the loop, not just skipping the entry, is enough because 11211 is the last one.
        // A centre added after it would be missing from code 20.
        if (nummer == 11211 && code == 20)
            break;
        InsertKita(nummer, QLatin1String(name), ort, traeger, 0, kitaArt, 0, 0, QString(),
                   QString());
        const QString nam = NextSurname();
        for (int n = 1; n <= 6; ++n) {
            // The six families of a centre share one surname and are told apart by a suffix from
            // _1 to _6, which is also the position of the child's status.
            const QString familie = nam + QStringLiteral("_%1").arg(n);
            int eb1 = 0;
            int eb2 = 0;
            const int elt = InsertEltern(familie, eb1, eb2);
            TDateTime geb;
            TDateTime von;
            TDateTime bis;
            // Fills birth date, contract start and contract end to suit the care type, so the
            // three variables need no values beforehand.
            _GebVonBis(QStringLiteral("K"), geb, von, bis);
            const int kind = InsertKind(elt, familie, geb, eb1, false);
            InsertKindHis(elt, kind, k08, nummer, QStringLiteral("B"), von, bis, Currency());
            // n counts from 1 and stati from 0, hence the subtraction: child 3 gets the status of
            // the third record. The entry begins today, not at the contract start.
            InsertPlaner(kind, QStringLiteral("K"), stati[size_t(n - 1)], QuySystemDate(), bis);
            InsertBeiZahl(elt, kind, butZahler, von, bis, euro(1), QStringLiteral("E"),
                          QStringLiteral("V"), 0);
        }
    }
    return result;
}

// Two institutions with three families of three children give 18 children. The Krippe and
// Kindergarten children have a payer split, the Hort children none, which makes 12 splits.
bool TdmDemoMV::createKassenlauf()
{
    const bool result = start(QString());
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("VaxoCSV"));
    const int ort = createMVOrt(QStringLiteral("Ort 1"), QStringLiteral("Ort 1"));
    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Pelvar Nordost"));
    struct Kita
    {
        int nummer;
        const char* name;
        const char* kostenstelle;
    };
    static constexpr Kita kitas[] = {{41, "Kita 41", "4100000"}, {46, "Kleine Möwe", "4600000"}};
    const int u01 = FindBeitragId(ort, QStringLiteral("U01"));
    const int k05 = FindBeitragId(ort, QStringLiteral("K05"));
    const int h07 = FindBeitragId(ort, QStringLiteral("H07"));
    for (const Kita& k : kitas) {
        const QString kst = QLatin1String(k.kostenstelle);
        InsertKita(k.nummer, QString::fromUtf8(k.name), ort, traeger, 0, 0,
                   GetOrInsertUnivers(TitelKostenstelle, kst, kst), 0, QString(), QString());
        // Creates one payer for the current institution. Its file number is D9600, the running
        // number and the two-digit institution number: U7 of institution 41 gets D9600141 and U3
        // of 46 gets D9600246.
        const auto zahler = [&](const char* art, int lfd, const char* konto) {
            const int id = InsertAdr(
                QStringLiteral("Z"),
                QStringLiteral("%1-%2 Elternentlastung").arg(k.nummer).arg(QLatin1String(art)));
            SetAdrStr(id, "BVAKTENZ", 30,
                      QStringLiteral("D9600%1%2").arg(lfd).arg(k.nummer, 2, 10, QChar(u'0')));
            SetAdrStr(id, "SACHKONTO", 30, QLatin1String(konto));
            return id;
        };
        const int u7 = zahler("U7", 1, "8152200");
        const int u3 = zahler("U3", 2, "8152100");
        for (int familie = 0; familie < 3; ++familie) {
            const QString nam = NextSurname();
            int eb1 = 0;
            int eb2 = 0;
            const int elt = InsertEltern(nam, eb1, eb2);
            // Care type, fee kind and payer id for each child. A payer id of 0 means that no split
            // is inserted.
            const std::tuple<const char*, int, int> kinder[] = {
                {"U", u01, u3}, {"K", k05, u7}, {"H", h07, 0}};
            for (const auto& [betreuung, beitrag, split] : kinder) {
                TDateTime geb;
                TDateTime von;
                TDateTime bis;
                _GebVonBis(QLatin1String(betreuung), geb, von, bis);
                const int kind = InsertKind(elt, nam, geb, eb1, false);
                // Gives each child a file number made of D97 and its id padded to five digits.
                // CreateScenario later replaces it with the plain id, but only because a number is
                // present.
                SetKindStr(kind, "BVAKTENZ", QStringLiteral("D97%1").arg(kind, 5, 10, QChar(u'0')));
                InsertKindHis(elt, kind, beitrag, k.nummer, QStringLiteral("B"), von, bis,
                              euro(50));
                if (split != 0)
                    InsertBeiZahl(elt, kind, split, von, bis, euro(50), QStringLiteral("%"),
                                  QStringLiteral("B"), 0);
            }
        }
    }
    // Leaves file numbers on payer addresses only. It has to wait until all addresses are
    // inserted, and a row whose ART is NULL would not be matched by the comparison.
    QuyExecSQL(qu, QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ=NULL WHERE ART<>'Z'"));
    qu.close();
    return result;
}

// Derives the families from the fee table itself: one family with one child for each row, so
// changes to the table change the number of families.
bool TdmDemoMV::createWittenberge()
{
    const bool result = start(QString());
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("VaxoCSV"));
    const int ort = GetFeePlace(QStringLiteral("Wittenberge"), QStringLiteral("Stadt Wittenberge"));
    const TDateTime jahr = QuyThisYearStart();
    const int beiOrt = InsertBeiOrt(ort, 15, QuyIncMonth(jahr, -120), QuyIncMonth(jahr, 120), true,
                                    false, false, false, 1, 1);
    // Must run before the query below, which reads the rows of beiOrt; without rows no family
    // would be created.
    CreateHortBeitraege(ort, beiOrt);
    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Orvesta Kinderdorf"));
    InsertKita(41, QStringLiteral("Kita 41"), ort, traeger, 0, 0, 0, 0, QString(), QString());

    struct Zeile
    {
        int beitragId;
        QString art;
        Currency ekBis;
        QString ekBisText;
    };
    std::vector<Zeile> zeilen;
    // The rows are copied and the query closed before any family is inserted, so the result set
    // does not stay open during the inserts. TRIM keeps padding out of the family names.
    QuyExecSQL(
        qu2,
        QStringLiteral("SELECT B.ID, TRIM(B.ART), T.EKBIS FROM VQ_BEITAB T JOIN VQ_BEITRAG B "
                       "ON B.ID=T.BEITRAG_ID WHERE T.BEIORT_ID=:BEIORT ORDER BY "
                       "B.BETREUUNG DESC, B.ART, T.EKVON, T.EKBIS"),
        {{"BEIORT", fb::Value(beiOrt)}});
    for (; !qu2.eof(); qu2.next())
        zeilen.push_back({qu2.field(0).asInteger(), qu2.field(1).asString(),
                          qu2.field(2).asCurrency(), qu2.field(2).asString()});
    qu2.close();
    const TDateTime vorjahr = QuyStartOfPrevYear(QuySystemDate());
    for (const Zeile& z : zeilen) {
        // The name combines fee code and upper income limit, so a family shows which row of the
        // fee table it tests.
        const QString nam = z.art + u'-' + z.ekBisText;
        int eb1 = 0;
        int eb2 = 0;
        const int elt = InsertEltern(nam, eb1, eb2);
        // The income equals the upper limit of the row, which puts each family on the edge of its
        // band. It applies from the start of the previous year.
        InsertEltHis(elt, QStringLiteral("N"), z.ekBis, vorjahr, TDateTime(), Currency());
        TDateTime geb;
        TDateTime von;
        TDateTime bis;
        _GebVonBis(QStringLiteral("H"), geb, von, bis);
        const int kind = InsertKind(elt, nam, geb, eb1, false);
        InsertKindHis(elt, kind, z.beitragId, 41, QStringLiteral("B"), von, bis, Currency());
    }
    return result;
}
