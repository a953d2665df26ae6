/*
 * Puts the database into a known state for a test case code and, for three codes, runs payments or
 * exports on it afterwards. CreateScenario sends codes 48 and 49 to a mere choice of state, 79 to
 * 81 to separate demos and the rest to buildTestCase. That looks up the code, sets the reference
 * date, calls SetTestStandard and then the builder of the case. SetTestStandard leaves its ids in
 * members that builders and insert helpers read, so it has to come before them.
 */
#include "demo/dm_demo_testfaelle.h"

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "framework/forms/am_eingabe_key_combo_box.h"
#include "services/cache/dm_fast.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace {

constexpr int TitelBehinderung = 17;
constexpr int TitelZentraltraeger = 39;
constexpr int Bundesland_NW = 10;

struct Testfall
{
    int code;
    const char* referenzDatum; // empty: no reference date
    bool ohneVerschiebung;
    // Empty while the writers it needs are missing: the generation fails then.
    void (TdmDemoTestfaelle::*builder)();
};

} // namespace

TdmDemo* DemoTestfaelleInstance()
{
    static QPointer<TdmDemoTestfaelle> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmDemoTestfaelle(QCoreApplication::instance()); });
}

TdmDemoTestfaelle::TdmDemoTestfaelle(QObject* owner) : TdmDemo(owner) {}

bool TdmDemoTestfaelle::CreateScenario(const TDemodaten_Record& scenario)
{
    switch (scenario.Code) {
    case 48:
    case 49:
        return selectStateOnly();
    case 79:
        return CreateQivDemo1();
    case 80:
        return CreateQivDemo2();
    case 81:
        return CreateNotizenDemo();
    default:
        return buildTestCase(scenario.Code);
    }
}

bool TdmDemoTestfaelle::AfterScenario(const TDemodaten_Record& scenario)
{
    switch (scenario.Code) {
    case 55:
        AfterDTATest();
        break;
    case 68:
        AfterSEPATest();
        break;
    case 78:
        AfterMicosTest();
        break;
    default:
        break;
    }
    return true;
}

bool TdmDemoTestfaelle::buildTestCase(int code)
{
    // Held inside the member function because the builders are private and can be named only
    // within the class. Codes 72 and 73 have no entry, so they end in false before the reference
    // date or any data change.
    static const Testfall testfaelle[] = {
        {50, "01.01.2008", false, &TdmDemoTestfaelle::createTestfall50},
        {51, "", false, &TdmDemoTestfaelle::createTestfall51},
        {52, "01.01.2007", false, &TdmDemoTestfaelle::createTestfall52},
        {53, "01.01.2008", false, &TdmDemoTestfaelle::createTestfall53},
        {54, "01.01.2007", false, &TdmDemoTestfaelle::createTestfall54},
        {55, "", false, &TdmDemoTestfaelle::createTestfall55},
        {56, "01.01.2007", false, &TdmDemoTestfaelle::createTestfall56},
        {57, "01.01.2007", false, &TdmDemoTestfaelle::createTestfall57},
        {58, "01.01.2008", false, &TdmDemoTestfaelle::createTestfall58},
        {59, "", false, &TdmDemoTestfaelle::createTestfall59},
        {60, "01.01.2007", false, &TdmDemoTestfaelle::createTestfall60},
        {61, "01.01.2007", false, &TdmDemoTestfaelle::createTestfall61},
        {62, "", false, &TdmDemoTestfaelle::createTestfall62},
        {63, "", false, &TdmDemoTestfaelle::createTestfall63},
        {64, "", false, &TdmDemoTestfaelle::createTestfall64},
        {65, "01.01.2012", false, &TdmDemoTestfaelle::createTestfall65},
        {66, "01.01.2012", false, &TdmDemoTestfaelle::createTestfall66},
        {67, "", false, &TdmDemoTestfaelle::createTestfall67},
        {68, "", false, &TdmDemoTestfaelle::createTestfall68},
        {69, "", false, &TdmDemoTestfaelle::createTestfall69},
        {70, "01.01.2012", true, &TdmDemoTestfaelle::createTestfall70},
        {71, "", true, &TdmDemoTestfaelle::createTestfall71},
        {74, "", false, &TdmDemoTestfaelle::createTestfall74},
        {75, "", false, &TdmDemoTestfaelle::createTestfall75},
        {76, "01.01.2008", false, &TdmDemoTestfaelle::createTestfall76},
        {77, "01.01.2008", false, &TdmDemoTestfaelle::createTestfall77},
        {78, "", false, &TdmDemoTestfaelle::createTestfall78},
    };
    const auto fall = std::find_if(std::begin(testfaelle), std::end(testfaelle),
                                   [code](const Testfall& f) { return f.code == code; });
    if (fall == std::end(testfaelle))
        return false;
    // Comes before SetTestStandard, which derives its fee periods from the current window and Kita
    // year; set later, the date would miss them.
    _SetDemoDatum(QString::fromLatin1(fall->referenzDatum), fall->ohneVerschiebung);
    if (!SetTestStandard())
        return false;
    (this->*fall->builder)();
    return true;
}

bool TdmDemoTestfaelle::selectStateOnly()
{
    int state = 0;
    if (!am_EingabeKeyComboBox()->SelectBundesland(state) || state == 0)
        return false;
    return SetStandardParameters(state);
}

// Order matters: both fee periods need the fee place, the fees need the first period, and the rows
// of the second period need the fees. If SetStandardParameters fails, none of these are written.
bool TdmDemoTestfaelle::SetTestStandard()
{
    // Also the Saxon test cases: their checks rely on the settings of this one state.
    if (!SetStandardParameters(Bundesland_NW))
        return false;

    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    SetParInt(QStringLiteral("HORTABGANGMODUS"), 1);
    for (const char* prefix : {"K", "1", "2"})
        for (const char* wert : {"STAATSANG", "SPRACHE", "HERKUNFT"})
            SetParBool(
                QStringLiteral("%1MIGRATION_%2").arg(QLatin1String(prefix), QLatin1String(wert)),
                true);

    behinBSHG_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("B"),
                                    QStringLiteral("Behinderung nach BSHG"));
    behinKJHG_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("K"),
                                    QStringLiteral("Behinderung nach KJHG"));

    testOrt_ = GetFeePlace(QStringLiteral("Test_01"), QStringLiteral("Standardstadt 01"));
    // The fees change one month into the Kita year. With a year starting on 01.08.2007 the change
    // falls on 01.09.2007, and the periods reach back at least to 01.09.1997 and on at least to
    // 01.09.2017.
    const TDateTime wechsel = QuyIncMonth(QuyThisKitaYearStart(), 1);
    // An old reference date leaves the window before the program year: the periods still
    // reach ten years either side of the change.
    const TDateTime von = std::min(WindowStart(), QuyIncMonth(wechsel, -120));
    const TDateTime bis = std::max(WindowEnd(), QuyIncMonth(wechsel, 120));
    const Currency euro(1);
    // The first period ends the day before wechsel and the second starts on it, so no day between
    // von and bis has two fees or none.
    beiOrt1_ = InsertBeiOrt(testOrt_, 15, von, wechsel - 1, false, false, false, false, euro, euro);
    beiOrt2_ = InsertBeiOrt(testOrt_, 15, wechsel, bis, false, false, false, false, euro, euro);

    // Holds pointers to this object's members so that one loop can store the five ids, which is
    // why it must not be static. beitrag applies before the change, beitrag2 from it: krippe_ goes
    // from 100 to 110. kindergartenFrei_ stays at 0 but has the same ungekuerzt2 as kindergarten_,
    // 160.
    const struct
    {
        int* id;
        const char* betreuung;
        const char* art;
        const char* bez;
        int beitrag;
        double personal;
        int stunden;
        int kategorie;
        int beitrag2;
        int ungekuerzt2;
    } arten[] = {
        {&krippe_, "U", "U", "Krippe ganztags      ", 100, 0.1140, 9, 1, 110, 220},
        {&kindertagesstaette_, "K", "K", "Kindertagesstätte    ", 80, 0.0620, 9, 4, 90, 180},
        {&kindergarten_, "K", "G", "Kindergarten         ", 70, 0.0620, 9, 4, 80, 160},
        {&hort_, "H", "H", "Hort ganztags        ", 50, 0.0400, 6, 7, 60, 120},
        {&kindergartenFrei_, "K", "G_Null", "Kindergarten beitragsfrrei", 0, 0.0620, 9, 4, 0, 160},
    };
    // The amounts of the first period are passed along with the fee itself. bez holds an umlaut
    // and needs fromUtf8; read as Latin-1, ä would turn into two characters.
    for (const auto& art : arten)
        *art.id =
            InsertStundenBeitrag(testOrt_, beiOrt1_, QString::fromLatin1(art.betreuung),
                                 QString::fromLatin1(art.art), QString::fromUtf8(art.bez),
                                 Currency(art.beitrag), art.personal, art.stunden, art.kategorie);
    // A second pass, because it needs the ids stored by the first. A single range from 0 to
    // 999999.99 carries the fee.
    for (const auto& art : arten)
        InsertBeiTab(beiOrt2_, *art.id, Currency(0), Currency::fromDouble(999999.99),
                     Currency(art.beitrag2), 1.0, QStringLiteral("N"), Currency(0), QString(),
                     Currency(art.ungekuerzt2));

    traeger_ = InsertAdr(QStringLiteral("T"), QStringLiteral("Standard Träger"));
    GetOrInsertUnivers(TitelZentraltraeger, QStringLiteral("102"), QString());
    testKommune_ = InsertAdr(QStringLiteral("G"), QStringLiteral("Kommune Wiesenbrunn"));
    testLandkreis_ = InsertAdr(QStringLiteral("C"), QStringLiteral("Landkreis Talbrück"));
    SetAdrInt(testKommune_, "LANDKREIS_ID", testLandkreis_);
    return true;
}

int TdmDemoTestfaelle::insertTestKita(int nummer, const QString& name)
{
    return InsertKita(nummer, name, testOrt_, traeger_, 0, 0, 0, 0, QString(), QString());
}

int TdmDemoTestfaelle::insertJugendamtZahler()
{
    const int id = InsertAdr(QStringLiteral("Z"), QStringLiteral("Zahler Jugendamt"));
    SetAdrBank(id, QStringLiteral("L"));
    return id;
}

// Overwrites eb1_ and eb2_. insertCareChild ties children to the new guardians from then on, so
// finish one family before starting the next.
int TdmDemoTestfaelle::insertFamily(const QString& name)
{
    return InsertEltern(name, eb1_, eb2_);
}

// A beitragId of 0 stands for kindergarten_, and the contract is written with an empty end date.
int TdmDemoTestfaelle::insertContractB(int eltId, int kindId, int kitaId, TDateTime von,
                                       int beitragId, Currency essengeld)
{
    return InsertKindHis(eltId, kindId, beitragId != 0 ? beitragId : kindergarten_, kitaId,
                         QStringLiteral("B"), von, TDateTime(), essengeld);
}

int TdmDemoTestfaelle::insertButZahler()
{
    const int id = InsertAdr(QStringLiteral("Z"), QStringLiteral("Zahler BuT"));
    SetAdrBank(id, QStringLiteral("L"));
    return id;
}

int TdmDemoTestfaelle::insertNextFamily()
{
    familienName_ = NextSurname();
    return insertFamily(familienName_);
}

TdmDemoTestfaelle::Betreuung TdmDemoTestfaelle::drawBetreuung(const QString& typ) const
{
    Betreuung b;
    _GebVonBis(typ, b.geb, b.von, b.bis);
    return b;
}

// eltId has to be the family inserted last, because eb1_ comes from the member. Unlike in
// insertContractB, a beitragId of 0 is not replaced by kindergarten_. Read letzterVertrag_ before
// the next child overwrites it.
int TdmDemoTestfaelle::insertCareChild(int eltId, const QString& nam, const Betreuung& betreuung,
                                       int beitragId, int kitaId, Currency essengeld)
{
    const int kind = InsertKind(eltId, nam, betreuung.geb, eb1_, false);
    letzterVertrag_ = InsertKindHis(eltId, kind, beitragId, kitaId, QStringLiteral("B"),
                                    betreuung.von, betreuung.bis, essengeld);
    return kind;
}

void TdmDemoTestfaelle::insertCorrection(int kitaId, int eltId, int kindId, Currency betrag,
                                         const QString& text, const QString& posArt,
                                         TDateTime datum)
{
    _SetBeilisY(kitaId, eltId, 0, QStringLiteral("H"), betrag, text, posArt, datum, kindId);
}

// The amounts all differ, so a position can be recognised by its amount, and one is negative.
// Together they come to 77.77.
void TdmDemoTestfaelle::insertFiveCorrections(int kitaId, int eltId, int kindId)
{
    const struct
    {
        const char* text;
        double betrag;
        const char* posArt;
    } korrekturen[] = {
        {"Büchergeld", 11.11, "N"},      {"Mittagessen", 22.22, "V"},
        {"Getränkegeld", 33.33, "G"},    {"Erstattung Kur", -44.44, "D"},
        {"Zusatzbetreuung", 55.55, "Z"},
    };
    for (const auto& k : korrekturen)
        insertCorrection(kitaId, eltId, kindId, Currency::fromDouble(k.betrag),
                         QString::fromUtf8(k.text), QString::fromLatin1(k.posArt),
                         QuyThisMonthStart());
}

// Gives 0 when no row matches and the first row's id when several do. The result is closed before
// returning, so the next statement can start anew.
int TdmDemoTestfaelle::childMealPrice(const QString& status)
{
    QuyExecSQL(qu,
               QStringLiteral("SELECT EGPREIS_ID FROM VQ_KALSTA WHERE ART = :ART AND "
                              "STATUS = :STATUS"),
               {{"ART", fb::Value(QStringLiteral("K"))}, {"STATUS", fb::Value(status)}});
    const int id = qu.eof() ? 0 : qu.field(0).asInteger();
    qu.close();
    return id;
}

// The child, born 03.04.2003, is three when the contract starts on 01.08.2006, five months before
// the reference date 01.01.2007. No fee is passed, so insertContractB takes kindergarten_.
void TdmDemoTestfaelle::createTestfall54()
{
    const int kita = insertTestKita(1, QStringLiteral("Kita Wonneproppen"));
    insertJugendamtZahler();
    const int elt = insertFamily(FesterNachname);
    const int kind = InsertKindStr(elt, FesterNachname, QStringLiteral("03.04.2003"), 0, false);
    insertContractB(elt, kind, kita, _StrToDemoDate(QStringLiteral("01.08.2006")));
}

void TdmDemoTestfaelle::createTestfall75()
{
    insertTestKita(1, QStringLiteral("Kita 0815"));
    insertTestKita(2, QStringLiteral("Kita 4711"));
}

// First makes monthly debit runs, then adds payments reaching back into the months already run,
// and last debits and credits that same span, so the runs meet a past that has changed.
void TdmDemoTestfaelle::AfterDTATest()
{
    const TDateTime monat = QuyThisMonthStart();
    // Four runs, the current month included. In May they cover February to May, the first dated
    // 31.01. for the period from 01.02. to the end of February.
    for (TDateTime m = QuyIncMonth(monat, -3); m < QuyThisMonthEnd(); m = QuyIncMonth(m, 1))
        RunDemoDTALastschrift(1, m - 1, m, QuyEndOfMonth(m));

    struct Kind
    {
        int eltId;
        int kindId;
    };
    // The children are read completely and the result is closed before the first InsertBeiZahl, so
    // no insert runs during this open SELECT.
    std::vector<Kind> kinder;
    QuyExecSQL(qu, QStringLiteral("SELECT ELT_ID, KIND_ID FROM VQ_VIEW_KINDER(:STICHTAG)"),
               {{"STICHTAG", fb::Value(QuySystemDate())}});
    for (; !qu.eof(); qu.next())
        kinder.push_back({qu.field(0).asInteger(), qu.field(1).asInteger()});
    qu.close();
    const TDateTime von = QuyIncMonth(monat, -3);
    const int zahler = dmFast()->Par().ZAHLERJUGENDAMT;
    // In May the payments run from 01.02. to 31.07., six months, four of which the loop above has
    // already covered.
    for (const Kind& kind : kinder)
        InsertBeiZahl(kind.eltId, kind.kindId, zahler, von, QuyIncMonth(monat, 3) - 1,
                      Currency(100), QStringLiteral("%"), QStringLiteral("B"), 0);
    QuyCommitRetaining(&tr);

    RunDemoDTALastschrift(1, QuySystemDate(), von, QuyThisMonthEnd());
    RunDemoDTAGutschrift(1, QuySystemDate(), von, QuyThisMonthEnd());
}

void TdmDemoTestfaelle::AfterSEPATest()
{
    // A new position is written with a paid amount of 0, not NULL.
    QuyExecSQL(qu, QStringLiteral("SELECT MIN(DATUM) FROM VQ_BEILISX WHERE COALESCE(IST, 0) = 0"));
    // MIN without matching rows still returns one row, holding NULL, so isNull is the test that
    // tells whether a position is open.
    const bool offen = !qu.eof() && !qu.field(0).isNull();
    const TDateTime erster = offen ? QuyStartOfMonth(qu.field(0).asDateTime()) : TDateTime();
    qu.close();
    if (!offen)
        return;
    // One run per month from the oldest open position to the current month, dated the 11th. With
    // 17.03. as the oldest date, May sees runs on 11.03., 11.04. and 11.05.
    for (TDateTime m = erster; m < QuyNextMonthStart(); m = QuyIncMonth(m, 1))
        RunDemoSEPALaufDefault(1, m + 10, m, QuyEndOfMonth(m));
    QuyCommitRetaining(&tr);
}

// The order is the test: two real runs, a change to the address, a test run and a real run up to
// the same day, then one more real run. gemerkterEB_ has to be set before this starts.
void TdmDemoTestfaelle::AfterMicosTest()
{
    // In May m is 01.02., and the runs reach to 31.01., the end of February, twice 31.03. and
    // 30.04.
    const TDateTime m = QuyIncMonth(QuyThisMonthStart(), -3);
    // Commits after each run, so the next one starts from stored results.
    const auto lauf = [this](bool testlauf, TDateTime bis) {
        RunDemoMicosLauf(testlauf, bis);
        QuyCommit(&tr);
    };
    lauf(false, m - 1);
    lauf(false, QuyIncMonth(m, 1) - 1);
    SetAdrStr(gemerkterEB_, "BVMELDUNG", 1, QStringLiteral("G"));
    QuyCommit(&tr);
    lauf(true, QuyIncMonth(m, 2) - 1);
    lauf(false, QuyIncMonth(m, 2) - 1);
    lauf(false, QuyIncMonth(m, 3) - 1);
}
