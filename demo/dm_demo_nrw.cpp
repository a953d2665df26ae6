/*
 * Fills the database with the demo institutions of North Rhine-Westphalia. CreateScenario clears
 * the ids kept from the last run, calls createBase once and then one builder for each Kita the
 * scenario needs. createBase has to come first, because it stores the place, the carrier, the
 * disability ids and the map of contributions that the insert methods read from members. Each
 * builder enters the Kita, its groups, its staff and then the families, since later rows refer to
 * ids of earlier ones. insertChild leaves the id of the child's history row in letzterKindHis_,
 * which callers must use before they create the next child.
 */
#include "demo/dm_demo_nrw.h"

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "demo/demo_state_lookups.h"
#include "services/resolvers/variables.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

constexpr int Bundesland_NW = 10;
constexpr int TitelFamilienstand = 4;
constexpr int TitelBehinderung = 17;
constexpr int TitelZentraltraeger = 39;
constexpr int TitelKitaArt = 40;
constexpr int TitelGruppenart = 41;
constexpr int TitelMeldebogen = 65;
constexpr int TitelHpzPersonenkreis = 64;
constexpr int Spatzennest = 401;
constexpr int Finkenburg = 402;
constexpr int Adlernest = 403;
// Stichtag is the demo date that createBase sets. Aufnahme, the start of the children's entries,
// lies five months earlier, so they are already running on that day.
const QString Stichtag = QStringLiteral("01.01.2007");
const QString Aufnahme = QStringLiteral("01.08.2006");
const QString Ja = QStringLiteral("Ja");

struct StundenArt
{
    const char* betreuung;
    const char* art;
    const char* bez;
    int gruppe;
    int stunden;
    double personal;
    int beitrag;
};

// The code is the letter plus the hours: U45 is U with 45. In open-ended rows the number is a
// marker, 50 for more than 45 hours and 35 in H35 for more than 25. personal and beitrag depend on
// the letter alone, 0.0620 and 70 for K. A code used for a child has to be listed here.
constexpr StundenArt StundenArten[] = {
    {"U", "U12", "Krippe bis 12 Std.", 1, 12, 0.1140, 100},
    {"U", "U25", "Krippe bis 25 Std.", 1, 25, 0.1140, 100},
    {"U", "U35", "Krippe bis 35 Std.", 1, 35, 0.1140, 100},
    {"U", "U45", "Krippe bis 45 Std.", 1, 45, 0.1140, 100},
    {"U", "U50", "Krippe über 45 Std.", 1, 50, 0.1140, 100},
    {"K", "K12", "Kindertagesstätte bis 12 Std.", 4, 12, 0.0620, 70},
    {"K", "K25", "Kindertagesstätte bis 25 Std.", 4, 25, 0.0620, 70},
    {"K", "K35", "Kindertagesstätte bis 35 Std.", 4, 35, 0.0620, 70},
    {"K", "K45", "Kindertagesstätte bis 45 Std.", 4, 45, 0.0620, 70},
    {"K", "K50", "Kindertagesstätte über 45 Std.", 4, 50, 0.0620, 70},
    {"H", "H25", "Hort bis 25 Std.", 6, 25, 0.0400, 50},
    {"H", "H35", "Hort über 25 Std.", 6, 35, 0.0400, 50},
};

// The user key of the state's KiBiz web service: a placeholder, the demo data call no service.
const QString KibizUserKey(32, u'0');

} // namespace

// The static QPointer turns null once the object is destroyed, so a deleted module does not stay
// behind as a dangling pointer. The lambda tells QuyModuleInstance how to make a new one, with the
// application object as owner.
TdmDemo* DemoNRWInstance()
{
    static QPointer<TdmDemoNRW> instance;
    return QuyModuleInstance(instance, [] { return new TdmDemoNRW(QCoreApplication::instance()); });
}

TdmDemoNRW::TdmDemoNRW(QObject* owner) : TdmDemo(owner) {}

// Codes 24 to 26 are fixed sets: Adlernest, Spatzennest, or all three institutions. Other codes go
// by Kind, 1 for one Kita and 2 for two, with numbers and names from land_. The result is that of
// SetStandardParameters in createBase; the steps after it do not change it.
bool TdmDemoNRW::CreateScenario(const TDemodaten_Record& scenario)
{
    // The module object can serve several runs, so ids of an earlier scenario have to go before
    // new ones are stored.
    land_ = {};
    ort_ = traeger_ = zentralTraeger_ = behinBSHG_ = behinKJHG_ = letzterKindHis_ = 0;
    beitraege_.clear();
    switch (scenario.Code) {
    case 24:
    case 25: {
        const bool result = createBase(Bundesland_NW);
        SetParHisInt(1, 4, TDateTime());
        SetParHisInt(2, 4, TDateTime());
        SetParStr(QStringLiteral("DEMODATENENABLED"), Ja);
        if (scenario.Code == 24)
            createAdlernest();
        else
            createSpatzennest(Spatzennest, QStringLiteral("Spatzennest"));
        return result;
    }
    case 26: {
        const bool result = createBase(Bundesland_NW);
        SetParStr(QStringLiteral("DEMODATENENABLED"), Ja);
        createSpatzennest(Spatzennest, QStringLiteral("Spatzennest"));
        createFinkenburg(Finkenburg, QStringLiteral("Finkenburg"));
        createAdlernest();
        return result;
    }
    default:
        break;
    }
    // Leaves before createBase, so for an unknown scenario nothing is entered, though the members
    // are already cleared.
    if (scenario.Kind != 1 && scenario.Kind != 2)
        return false;
    const bool result = createBase(scenario.State);
    SetBeiOrtBVModus(0);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 7);
    // Replaces the DTA that createBase has just written, so it has to come after that call.
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("VaxoCSV"));
    SetMitBezahlung(true);
    createSpatzennest(land_.Kita1Number, land_.Kita1Name);
    if (scenario.Kind == 2)
        createFinkenburg(land_.Kita2Number, land_.Kita2Name);
    return result;
}

// Sets up what the Kitas share. The demo date is set before the first date is converted with
// _StrToDemoDate, and land_ is filled before its StateName names the fee place.
bool TdmDemoNRW::createBase(int state)
{
    _SetDemoDatum(Stichtag, false);
    GetBundesland(state, land_);
    const bool result = SetStandardParameters(state);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    behinBSHG_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("B"),
                                    QStringLiteral("Behinderung nach BSHG"));
    behinKJHG_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("K"),
                                    QStringLiteral("Behinderung nach KJHG"));

    ort_ = GetFeePlace(land_.StateName, land_.StateName + QStringLiteral(" 01"));
    const Currency euro(1);
    const int beiOrt = InsertBeiOrt(ort_, 15, _StrToDemoDate(QStringLiteral("01.01.2000")),
                                    _StrToDemoDate(QStringLiteral("01.01.2020")), true, false,
                                    false, false, euro, euro);
    for (const StundenArt& art : StundenArten) {
        QString bez = QString::fromUtf8(art.bez);
        // Only the H names are padded to 30 characters: "Hort bis 25 Std." has 16 and gets 14
        // blanks. A longer text would stay whole, as leftJustified does not cut by default.
        if (*art.betreuung == 'H')
            bez = bez.leftJustified(30, u' ');
        beitraege_.insert(QLatin1String(art.art),
                          InsertStundenBeitrag(ort_, beiOrt, QLatin1String(art.betreuung),
                                               QLatin1String(art.art), bez, Currency(art.beitrag),
                                               art.personal, art.stunden, art.gruppe));
    }

    traeger_ = InsertAdr(QStringLiteral("T"), QStringLiteral("Stadt"));
    zentralTraeger_ = GetOrInsertUnivers(TitelZentraltraeger, QStringLiteral("102"), QString());
    SetParInt(QStringLiteral("ZAHLERJUGENDAMT"),
              InsertAdr(QStringLiteral("Z"), QStringLiteral("Jugendamt")));
    SetParStr(QStringLiteral("KIBIZWEB_USERKEY"), KibizUserKey);
    return result;
}

// Gives the id for a code such as K25, or 0 when createBase has not entered that code, so the
// codes used by the builders have to match StundenArten exactly.
int TdmDemoNRW::beitrag(const QString& art) const
{
    return beitraege_.value(art);
}

void TdmDemoNRW::insertKita(int nummer, const QString& name)
{
    InsertKita(nummer, name, ort_, traeger_, 0,
               GetOrInsertUnivers(TitelKitaArt, QStringLiteral("205"), QString()), 0, 0, QString(),
               QString());
    SetKitaInt(nummer, "ZENTRAEGER_ID", zentralTraeger_);
    SetKitaInt(nummer, "MB_NRW_600",
               GetOrInsertUnivers(TitelGruppenart, QStringLiteral("601"), QString()));
    SetKitaInt(nummer, "MB_NRW_600",
               GetOrInsertUnivers(TitelMeldebogen, QStringLiteral("601"), QString()));
    // The numbered values from here on are written through the member query qu, which is closed
    // once after the last of them.
    SetKitaV(qu, nummer, QStringLiteral("5060123.456/7"), 14001);
    for (int art : {14002, 14003, 14011})
        SetKitaVBool(qu, nummer, true, art);
    SetKitaVDate(qu, nummer, _StrToDemoDate(QStringLiteral("01.08.2007")), 14004);
    SetKitaVCurr(qu, nummer, Currency::fromDouble(12.50), 14005);
    SetKitaVCurr(qu, nummer, Currency(40), 14006);
    SetKitaVCurr(qu, nummer, Currency::fromDouble(17.75), 14007);
    qu.close();
}

// Stelle 370 is treated apart: it goes in as 370 with staff kind W, and every other stelle as 302
// with kind P. The stelle itself is kept in the history row, always with 40 hours. An empty bis
// means no end date is given.
int TdmDemoNRW::insertStaff(int kitaId, const QString& nam, const QString& vor,
                            const QString& geschl, TDateTime geb, const QString& stelle,
                            const QString& von, const QString& bis)
{
    const bool hausmeister = stelle == QLatin1String("370");
    const int mit = InsertMitarbeiter(
        kitaId, nam, vor, geschl, geb, hausmeister ? QStringLiteral("370") : QStringLiteral("302"),
        GetParInt(hausmeister ? QStringLiteral("MITKRAFTART_MV_W_ID")
                              : QStringLiteral("MITKRAFTART_MV_P_ID")),
        true, true);
    InsertMitHisStr(mit, kitaId, 0, 40, QString(), stelle, von, bis);
    return mit;
}

// Returns the family id and hands back the two parent address ids through eb1 and eb2. The income
// counts from 01.01.2006, ahead of Aufnahme, so it is there when the children's entries begin.
int TdmDemoNRW::insertParents(const QString& nam, Currency einkommen, int& eb1, int& eb2)
{
    const int elt = InsertEltern(nam, eb1, eb2);
    InsertEltHisStr(elt, QStringLiteral("N"), einkommen, QStringLiteral("01.01.2006"), QString(),
                    Currency(0));
    return elt;
}

// Creates the child with its Kita history, group and meal entry, all starting at Aufnahme. The
// history id goes into a member because the return value is already taken by the child id.
int TdmDemoNRW::insertChild(int eltId, const QString& nam, TDateTime geb, int kitaId,
                            const QString& art, int gruppeId)
{
    const int kind = InsertKind(eltId, nam, geb, 0, false);
    letzterKindHis_ = InsertKindHisStr(eltId, kind, beitrag(art), kitaId, QStringLiteral("B"),
                                       Aufnahme, QString(), Currency());
    InsertKindGruppeStr(kind, gruppeId, Aufnahme, QString());
    // Odd child ids get the price EGKF and even ones EGKM, which spreads both over the children.
    const int preis =
        DemoPreisId(qu, kind % 2 != 0 ? QStringLiteral("EGKF") : QStringLiteral("EGKM"));
    InsertEGEingaben(1, kind, preis, _StrToDemoDate(Aufnahme), QuySystemDate());
    return kind;
}

void TdmDemoNRW::setHpz(int kindHisId, const QString& personenkreis)
{
    SetKindHisInt(kindHisId, "HPZ_PKREIS",
                  GetOrInsertUnivers(TitelHpzPersonenkreis, personenkreis, personenkreis));
    SetKindHisStr(kindHisId, "HPZ_ZUBRINGER", QStringLiteral("J"));
}

// Enters parents, two grandparents and three children. Child i goes into gruppen[i], so the array
// has to be in the order U, K, H. With russisch the grandparents' names, the hours, the
// disabilities and the origin entries change; famStA marks only the first parent.
void TdmDemoNRW::insertFamily(int kitaId, const QString& nam, Currency einkommen, bool russisch,
                              const std::array<int, 3>& gruppen, bool famStA)
{
    int eb1 = 0;
    int eb2 = 0;
    const int elt = insertParents(nam, einkommen, eb1, eb2);
    if (famStA)
        SetAdrInt(eb1, "FAMST",
                  GetOrInsertUnivers(TitelFamilienstand, QStringLiteral("A"), QString()));
    const QString oma = russisch ? QStringLiteral(" (Babuschka)") : QStringLiteral(" (Oma)");
    const QString opa = russisch ? QStringLiteral(" (Deduschka)") : QStringLiteral(" (Opa)");
    const int abholer[] = {InsertElternAdr(nam + oma, elt), InsertElternAdr(nam + opa, elt)};

    const TDateTime quartalsende = QuyEndOfQuarter(QuySystemDate());
    const TDateTime aufnahme = _StrToDemoDate(Aufnahme);
    // behinderung 0 means none, and bis is read only when it is not 0. With russisch the second
    // child is K45 with the KJHG id up to 01.08.2007 and the third H35 without one; otherwise they
    // are K25 with the BSHG id and H25 with the KJHG id, both up to the end of the quarter.
    const struct
    {
        const char* geb;
        const char* art;
        int behinderung;
        TDateTime bis;
    } kinder[] = {
        {"14.01.2005", "U25", 0, TDateTime()},
        {"14.01.2001", russisch ? "K45" : "K25", russisch ? behinKJHG_ : behinBSHG_,
         russisch ? _StrToDemoDate(QStringLiteral("01.08.2007")) : quartalsende},
        {"14.01.1999", russisch ? "H35" : "H25", russisch ? 0 : behinKJHG_, quartalsende},
    };
    const int land = GetOrInsertUnivers(1, QStringLiteral("Ru"), QStringLiteral("Russland"));
    const int herkunft = GetOrInsertUnivers(2, QStringLiteral("Ru"), QStringLiteral("Russland"));
    const int sprache = GetOrInsertUnivers(3, QStringLiteral("Ru"), QStringLiteral("russisch"));
    for (int i = 0; i < 3; ++i) {
        const int kind = insertChild(elt, nam, _StrToDemoDate(QLatin1String(kinder[i].geb)), kitaId,
                                     QLatin1String(kinder[i].art), gruppen[i]);
        // The first child, the one in U25, is left out.
        if (i > 0)
            setHpz(letzterKindHis_, russisch ? QStringLiteral("5") : QStringLiteral("1"));
        if (kinder[i].behinderung != 0)
            InsertKindBehin(kind, kinder[i].behinderung, aufnahme, kinder[i].bis);
        for (int adr : abholer)
            InsertKindW(kind, adr);
        if (russisch) {
            SetKindInt(kind, "STAATSANG", land);
            SetKindInt(kind, "HERKUNFT", herkunft);
            SetKindInt(kind, "SPRACHE", sprache);
        }
    }
    if (russisch)
        for (int adr : {eb1, eb2}) {
            SetAdrInt(adr, "STAATSANG", land);
            SetAdrInt(adr, "HERKUNFT", herkunft);
            SetAdrInt(adr, "SPRACHE", sprache);
        }
}

// Builds six groups, nine staff, 16 families with three children each and eight single children of
// the remedial centre, 56 children in all.
void TdmDemoNRW::createSpatzennest(int nummer, const QString& name)
{
    insertKita(nummer, name);
    SetKitaStr(nummer, "HPZ_AZ", QStringLiteral("HPZ_") + QuyIntToStr4(nummer));
    const char* formen[] = {"K", "T", "T", "K", "T", "T"};
    const char* arten[] = {"503", "504", "523", "503", "504", "523"};
    std::array<int, 6> g{};
    for (int i = 0; i < 6; ++i) {
        g[i] = InsertGruppe(nummer, QStringLiteral("G0%1").arg(i + 1),
                            QStringLiteral("Gruppe %1").arg(i + 1),
                            GetOrInsertUnivers(TitelGruppenart, QLatin1String(arten[i]), QString()),
                            QLatin1String(formen[i]));
        InsertGruppeVJN(g[i], 14008, i % 3 != 2);
        // The amounts count up with the group: the fourth, i = 3, gets 14 and 24.
        SetGruppeVCurr(qu, g[i], Currency(11 + i), 14009);
        SetGruppeVCurr(qu, g[i], Currency(21 + i), 14010);
    }
    qu.close();

    const TDateTime geb1970 = RandomDateInYear(1970);
    // gruppe is the index into g; -1 stands for no group and also moves the start back to
    // 01.09.1990, which applies to the head. The person's id is entered in the Kita column named
    // by feld. All four calls share the birth date drawn above.
    const auto leitung = [&](const char* vor, const char* stelle, const char* feld, int gruppe) {
        const int mit = insertStaff(
            nummer, NextSurname(), QLatin1String(vor), QStringLiteral("W"), geb1970,
            QLatin1String(stelle), gruppe < 0 ? QStringLiteral("01.09.1990") : Aufnahme, QString());
        SetKitaInt(nummer, feld, mit);
        if (gruppe >= 0) {
            SetGruppeInt(g[gruppe], "MIT1_ID", mit);
            InsertMitGruppeStr(mit, g[gruppe], Aufnahme, QString());
        }
    };
    leitung("Lisa", "400", "MIT_LEITERIN", -1);
    leitung("Monika", "403", "MIT_STELLV", 0);
    leitung("Susanne", "408", "MIT_HYGIENE", 1);
    leitung("Petra", "408", "MIT_SICHERHEIT", 2);
    for (int i = 3; i < 6; ++i) {
        const int mit =
            insertStaff(nummer, NextSurname(), NextFemaleFirstName(), QStringLiteral("W"),
                        RandomDateInYear(1980), QStringLiteral("408"), Aufnahme, QString());
        SetGruppeInt(g[i], "MIT1_ID", mit);
        InsertMitGruppeStr(mit, g[i], Aufnahme, QString());
        // The leader of the last group gets a second history row with 30 hours from the same day,
        // next to the 40 from insertStaff.
        if (i == 5)
            InsertMitHisStr(mit, nummer, 0, 30, QString(), QStringLiteral("408"), Aufnahme,
                            QString());
    }
    // This person leaves on 31.12.2006, the day before Stichtag, and so is a former employee on
    // the demo date. Her id is not kept, as no group or Kita column refers to her.
    insertStaff(nummer, NextSurname(), NextFemaleFirstName(), QStringLiteral("W"),
                RandomDateInYear(1970), QStringLiteral("408"), Aufnahme,
                QStringLiteral("31.12.2006"));
    SetKitaInt(nummer, "MIT_ERSTHELFER",
               insertStaff(nummer, NextSurname(), QStringLiteral("Harry"), QStringLiteral("M"),
                           RandomDateInYear(1958), QStringLiteral("370"), Aufnahme, QString()));

    const char* feste[] = {"Rheinberger", "Westfal", "Lippmann"};
    const Currency einkommen[] = {Currency(18000), Currency(19000), Currency(21000)};
    const std::array<int, 3> vorne{g[0], g[1], g[2]};
    const std::array<int, 3> hinten{g[3], g[4], g[5]};
    // Three families have fixed names, the other twelve draw theirs. Take i = 9: pool is 6, so the
    // family goes into the groups in hinten, has famStA set and gets income 18000, as 9 % 3 is 0.
    // Five families end up in hinten and ten in vorne.
    for (int i = 0; i < 15; ++i) {
        const bool fest = i < 3;
        const int pool = i - 3; // index among the pool families
        const QString nam = fest ? QString::fromUtf8(feste[i]) : NextSurname();
        const bool hintereGruppen = !fest && QList<int>{1, 3, 6, 8, 10}.contains(pool);
        const bool famStA = i == 0 || (!fest && pool % 3 == 0);
        insertFamily(nummer, nam, einkommen[i % 3], false, hintereGruppen ? hinten : vorne, famStA);
    }
    insertFamily(nummer, NextSurname(), Currency(16000), true, vorne, false);

    // Children of the remedial centre: present or brought by its service up to their last day.
    const int anwesend =
        EnsureKalSta(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("anwesend"));
    const int zubringer =
        EnsureKalSta(QStringLiteral("Z"), QStringLiteral("K"), QStringLiteral("HPZ-Zubringer"));
    const std::pair<const char*, bool> hpz[] = {
        {"31.08.2007", false}, {"30.09.2007", false}, {"31.10.2007", true}, {"30.11.2007", false},
        {"31.12.2007", false}, {"31.01.2008", true},  {"28.02.2008", true}, {"31.03.2008", true}};
    for (const auto& [ende, mitZubringer] : hpz) {
        const QString nam = NextSurname();
        int eb1 = 0;
        int eb2 = 0;
        const int elt = insertParents(nam, Currency(26000), eb1, eb2);
        const int kind =
            insertChild(elt, nam, RandomDateInYear(2001), nummer, QStringLiteral("K25"), g[1]);
        setHpz(letzterKindHis_, QStringLiteral("1"));
        const TDateTime letzterTag = _StrToDemoDate(QLatin1String(ende));
        InsertKindBehin(kind, behinBSHG_, _StrToDemoDate(Aufnahme), letzterTag);
        // The planner entry gets the day after the last day as its end, while the disability and
        // InsertKindHisZ take the last day itself.
        InsertPlaner(kind, QStringLiteral("K"), mitZubringer ? zubringer : anwesend,
                     _StrToDemoDate(Aufnahme), letzterTag + 1);
        InsertKindHisZ(elt, kind, nummer, letzterTag);
    }
}

// Three groups, five staff and four families. Unlike in Spatzennest, all staff start at Aufnahme
// and their sex is passed in, because Willy runs through the same lambda as the women.
void TdmDemoNRW::createFinkenburg(int nummer, const QString& name)
{
    insertKita(nummer, name);
    const char* formen[] = {"K", "T", "T"};
    const char* arten[] = {"503", "504", "505"};
    std::array<int, 3> g{};
    for (int i = 0; i < 3; ++i)
        g[i] = InsertGruppe(nummer, QStringLiteral("G2%1").arg(i + 1),
                            QStringLiteral("Gruppe %1").arg(i + 1),
                            GetOrInsertUnivers(TitelGruppenart, QLatin1String(arten[i]), QString()),
                            QLatin1String(formen[i]));
    const TDateTime geb = RandomDateInYear(1970);
    const auto mitarbeiter = [&](const char* vor, const char* geschl, const char* stelle,
                                 const char* feld, int gruppe) {
        const int mit =
            insertStaff(nummer, NextSurname(), QLatin1String(vor), QLatin1String(geschl), geb,
                        QLatin1String(stelle), Aufnahme, QString());
        SetKitaInt(nummer, feld, mit);
        if (gruppe >= 0) {
            SetGruppeInt(g[gruppe], "MIT1_ID", mit);
            InsertMitGruppeStr(mit, g[gruppe], Aufnahme, QString());
        }
    };
    mitarbeiter("Frida", "W", "400", "MIT_LEITERIN", -1);
    mitarbeiter("Susi", "W", "403", "MIT_STELLV", 0);
    mitarbeiter("Conny", "W", "408", "MIT_HYGIENE", 1);
    mitarbeiter("Paula", "W", "408", "MIT_SICHERHEIT", 2);
    mitarbeiter("Willy", "M", "370", "MIT_ERSTHELFER", -1);

    const std::pair<const char*, int> familien[] = {
        {"Finkbeiner", 26666}, {"Vogelsang", 27777}, {"Amsler", 28888}, {"Sokolow", 29999}};
    // The income doubles as a marker: 29999 makes the last family the Russian one, so changing
    // that amount in the table also changes the data of its children.
    for (const auto& [nam, einkommen] : familien)
        insertFamily(nummer, QString::fromUtf8(nam), Currency(einkommen), einkommen == 29999, g,
                     false);
}

// Places 30 children by the table kibiz: 15 families, one for each art in its five rows, with two
// children each. Number and name are fixed here and do not come from land_.
void TdmDemoNRW::createAdlernest()
{
    insertKita(Adlernest, QStringLiteral("Adlernest"));
    const char* formen[] = {"K", "T", "T"};
    const char* arten[] = {"503", "504", "505"};
    std::array<int, 3> g{};
    for (int i = 0; i < 3; ++i) {
        g[i] = InsertGruppe(Adlernest, QStringLiteral("GF%1").arg(i + 1),
                            QStringLiteral("Gruppe %1").arg(i + 1),
                            GetOrInsertUnivers(TitelGruppenart, QLatin1String(arten[i]), QString()),
                            QLatin1String(formen[i]));
        SetGruppeInt(g[i], "GFKIBIZ", i + 1);
    }
    // First name and sex follow from stelle: 370 is a man, every other a woman. Each person gets a
    // birth date drawn separately, where Finkenburg shares one among its staff.
    const auto mitarbeiter = [&](const char* stelle, const char* feld, int gruppe) {
        const bool hausmeister = qstrcmp(stelle, "370") == 0;
        const int mit = insertStaff(
            Adlernest, NextSurname(), hausmeister ? NextMaleFirstName() : NextFemaleFirstName(),
            hausmeister ? QStringLiteral("M") : QStringLiteral("W"), RandomDateInYear(1975),
            QLatin1String(stelle), Aufnahme, QString());
        SetKitaInt(Adlernest, feld, mit);
        if (gruppe >= 0) {
            SetGruppeInt(g[gruppe], "MIT1_ID", mit);
            InsertMitGruppeStr(mit, g[gruppe], Aufnahme, QString());
        }
    };
    mitarbeiter("400", "MIT_LEITERIN", -1);
    mitarbeiter("403", "MIT_STELLV", 0);
    mitarbeiter("408", "MIT_HYGIENE", 1);
    mitarbeiter("408", "MIT_SICHERHEIT", 2);
    mitarbeiter("370", "MIT_ERSTHELFER", -1);

    // form goes into KIBIZGRUPPENFORM: 2 for U, 1 for K and 3 for H. H35 appears twice because
    // StundenArten has just two H codes and a row needs three. RandomBirthDate gets jahre - 1, so
    // the H row with 8 calls it with 7.
    const struct
    {
        int gruppe;
        std::array<const char*, 3> arten;
        int form;
        int jahre;
    } kibiz[] = {
        {0, {"U25", "U35", "U45"}, 2, 2}, {0, {"K25", "K35", "K45"}, 1, 4},
        {1, {"U25", "U35", "U45"}, 2, 2}, {2, {"K25", "K35", "K45"}, 1, 4},
        {2, {"H25", "H35", "H35"}, 3, 8},
    };
    const TDateTime aufnahme = _StrToDemoDate(Aufnahme);
    for (const auto& zeile : kibiz)
        for (const char* art : zeile.arten) {
            const QString nam = NextSurname();
            int eb1 = 0;
            int eb2 = 0;
            const int elt = insertParents(nam, Currency(22000), eb1, eb2);
            // Both children share art and group; the second one alone gets a disability, with no
            // end date.
            for (int k = 0; k < 2; ++k) {
                const int kind = insertChild(elt, nam, RandomBirthDate(zeile.jahre - 1), Adlernest,
                                             QLatin1String(art), g[zeile.gruppe]);
                SetKindHisInt(letzterKindHis_, "KIBIZGRUPPENFORM", zeile.form);
                if (k == 1)
                    InsertKindBehin(kind, behinBSHG_, aufnahme, TDateTime());
            }
        }
}
