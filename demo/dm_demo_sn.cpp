/*
 * Builds the Saxon demo scenarios, codes 29 to 36. CreateScenario clears the shared ids and picks
 * a builder, which sets the demo date, calls start for the standard settings and the two
 * districts, and then adds places, institutions and families. createOrt returns a TOrtInSN whose
 * fee ids run parallel to the table SaechsischeArten, so later steps can find a fee by its short
 * name. createKita, when asked for children, fills the groups, disabilities and attendance states
 * that insertStandardkind reads; standard children can therefore only be made through it.
 */
#include "demo/dm_demo_sn.h"

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "demo/demo_state_lookups.h"
#include "demo/demo_state_team.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

constexpr int Bundesland_SN = 13;
// List 4 is also where standardLists files "A" and "V", the two family states used in this
// scenario class.
constexpr int TitelFamilienstand = 4;
constexpr int TitelBehinderung = 17;
constexpr int TitelGruppenart = 41;

Currency euro(double value)
{
    return Currency::fromDouble(value);
}

// One row of the Saxon fee table. A zero in ungekuerzt, jaBeitrag or integration means that the
// row has no value of its own, and createOrt then derives the amount or leaves it out. A zero in
// beitrag is a real amount, as in "Kfrei", and the derived amounts are then zero too.
struct SaechsischeArt
{
    const char* art;
    const char* bez;
    // Goes into the fee kind twice: as text on insertion and as a number in STA_SN_P_2011.
    int statistik;
    double stunden;
    double personal;
    double beitrag;
    double ungekuerzt; // 0: twice the contribution
    double jaBeitrag;  // 0: three quarters of the contribution
    // Written to ZAT_INTEGR; only the rows "UI", "KI" and "HI" have it.
    double integration;
};

// The 22 fee kinds of every Saxon place.
constexpr SaechsischeArt SaechsischeArten[] = {
    {"U4,5", "Krippe  4,5 Std.", 10, 4.5, 0.1140, 100, 0, 0, 0},
    {"U6,0", "Krippe  6,0 Std.", 11, 6, 0.1140, 100, 0, 0, 0},
    {"U7,5", "Krippe  7,5 Std.", 12, 7.5, 0.1140, 100, 0, 0, 0},
    {"U9,0", "Krippe  9,0 Std.", 14, 9, 0.1140, 100, 0, 0, 0},
    {"K4,5", "Kiga    4,5 Std.", 20, 4.5, 0.0620, 70, 0, 0, 0},
    {"K6,0", "Kiga    6,0 Std.", 21, 6, 0.0620, 70, 0, 0, 0},
    {"K7,5", "Kiga    7,5 Std.", 22, 7.5, 0.0820, 70, 0, 0, 0},
    {"K9,0", "Kiga    9,0 Std.", 24, 9, 0.0620, 70, 0, 0, 0},
    {"H4,0", "Hort    4,0 Std.", 30, 4, 0.0400, 70, 0, 0, 0},
    {"H5,0", "Hort    5,0 Std.", 31, 5, 0.0400, 70, 0, 0, 0},
    {"H6,0", "Hort    6,0 Std.", 32, 6, 0.0400, 70, 0, 0, 0},
    {"KK4A9", "Kinderkrippe 4. Kind alleinerziehend 9 Std.", 13, 9, 0.1140, 0, 143.20, 7.16, 0},
    {"Kfrei", "Kita beitragsfrei", 21, 6, 0.0620, 0, 0, 0, 0},
    {"Hfrei", "Hort beitragsfrei", 30, 5, 0.0400, 0, 0, 0, 0},
    {"UI", "Krippe integriert", 11, 6, 0.1140, 100, 0, 0, 20.72},
    {"KI", "Kindergarten integriert", 21, 6, 0.0620, 70, 0, 0, 22.22},
    {"HI", "Hort integriert", 30, 4, 0.0400, 70, 0, 0, 2.79},
    {"KK2A6", "Kindergarten 2. Kind alleinerziehend 6 Std.", 21, 6, 0.1140, 38.98, 59.97, 0, 0},
    {"KK2A9", "Kindergarten 2. Kind alleinerziehend 9 Std.", 23, 9, 0.1140, 58.18, 89.50, 0, 0},
    {"KK2A69S", "Kindergarten genehmigt 6h Vertrag 9h", 21, 6, 0.1140, 68.51, 89.50, 0, 0},
    {"KG1A6/9", "Kindergarten 6h/9h ", 21, 9, 0.1140, 66.61, 89.50, 0, 0},
    {"KG1A9", "Kindergarten 9h", 21, 9, 0.1140, 99.92, 89.50, 0, 0},
};
// createOrt and TOrtInSN::beitrag walk this table with the size of beitragIds as their bound, so
// the number of rows must agree with that array. A new fee kind has to change both.
static_assert(std::size(SaechsischeArten) == 22);

QString stundenText(double stunden)
{
    // Writes the number with a decimal comma and without trailing zeros: 4.5 gives "4,5 Stunden"
    // and 6 gives "6 Stunden".
    return QString::number(stunden).replace(u'.', u',') + QStringLiteral(" Stunden");
}

} // namespace

TdmDemo* DemoSNInstance()
{
    static QPointer<TdmDemoSN> instance;
    return QuyModuleInstance(instance, [] { return new TdmDemoSN(QCoreApplication::instance()); });
}

TdmDemoSN::TdmDemoSN(QObject* owner) : TdmDemo(owner) {}

// Finds the row of the table with this short name and returns the id stored at the same index. The
// text must match exactly, including the comma in "K6,0"; an unknown name gives 0.
int TdmDemoSN::TOrtInSN::beitrag(const QString& art) const
{
    for (size_t i = 0; i < beitragIds.size(); ++i)
        if (art == QLatin1String(SaechsischeArten[i].art))
            return beitragIds[i];
    return 0;
}

bool TdmDemoSN::CreateScenario(const TDemodaten_Record& scenario)
{
    // The single instance serves several runs, so nothing of an earlier scenario may remain. The
    // groups and attendance states stay empty until createKita fills them.
    goerlitz_ = bautzen_ = 0;
    gruppen_ = {};
    behinderungB_ = behinderungK_ = statusA_ = statusM_ = 0;
    switch (scenario.Code) {
    case 29:
        return createDresden();
    case 30:
        return createHalberMonat();
    case 31:
        return createJahresantrag();
    // These four codes share one builder, which takes the code to choose settings and
    // institutions.
    case 32:
    case 33:
    case 34:
    case 35:
        return createVelmar(scenario.Code);
    case 36:
        return createBeduerftige();
    default:
        return false;
    }
}

// The common beginning of all builders, called right after the demo date is set. The standard
// settings create the prices EGKF, EGKM and FB, which the institutions and children look up later,
// and the districts must exist before a place can refer to them.
bool TdmDemoSN::start()
{
    const bool result = SetStandardParameters(Bundesland_SN);
    goerlitz_ = InsertAdr(QStringLiteral("C"), QStringLiteral("Landkreis Görlitz"));
    bautzen_ = InsertAdr(QStringLiteral("C"), QStringLiteral("Landkreis Bautzen"));
    return result;
}

TdmDemoSN::TOrtInSN TdmDemoSN::createOrt(const QString& ort, const QString& plz, int landkreisId,
                                         bool mitKommune)
{
    TOrtInSN result;
    result.ort = ort;
    result.plz = plz;
    result.landkreisId = landkreisId;
    // Without a municipality kommuneId keeps its initial value, and createKita and the children
    // pass that value on.
    if (mitKommune)
        result.kommuneId = InsertGemeinde(ort, plz, landkreisId);
    result.ortId = GetFeePlace(ort, ort);
    // The fee table is valid from 2000 to 2020 in dates of the demo frame, which takes in the
    // contracts of 2009 in createHalberMonat.
    result.beiOrtId = InsertBeiOrt(result.ortId, 15, _StrToDemoDate(QStringLiteral("01.01.2000")),
                                   _StrToDemoDate(QStringLiteral("01.01.2020")), false, false,
                                   false, false, 1, 1);
    BeitragStatistik statistik;
    statistik.frueh = statistik.spaet = statistik.essen = true;
    // The index ties the two arrays together: the id made from row i must end up in beitragIds[i],
    // or TOrtInSN::beitrag would return the wrong fee.
    for (size_t i = 0; i < result.beitragIds.size(); ++i) {
        const SaechsischeArt& a = SaechsischeArten[i];
        const QString art = QLatin1String(a.art);
        // The care type is the first letter of the short name: "U4,5" gives "U" and "Hfrei" gives
        // "H". A new short name must therefore begin with its care type.
        const int id =
            InsertBeitrag(result.ortId, art.left(1), art, QLatin1String(a.bez),
                          QString::number(a.statistik), QStringLiteral("Nicht ermäßigt"), a.stunden,
                          stundenText(a.stunden), a.personal, 0, 0, QStringLiteral("G"), statistik);
        SetBeitragInt(id, "STA_SN_P_2011", a.statistik);
        const Currency beitrag = euro(a.beitrag);
        // One row covers the whole range. "U6,0" has a contribution of 100 and no full amount, so
        // 200 is stored; "KK2A6" brings its own 59.97.
        const int zeile = InsertBeiTab(
            result.beiOrtId, id, Currency(), euro(999999.99), beitrag, 1.0, QStringLiteral("N"),
            Currency(), QString(), a.ungekuerzt != 0 ? euro(a.ungekuerzt) : beitrag * qint64(2));
        // "U6,0" gets three quarters of 100, that is 75, while "KK4A9" has its own 7.16.
        SetBeiTabCurr(zeile, "JABEITRAG",
                      a.jaBeitrag != 0 ? euro(a.jaBeitrag) : euro(0.75 * a.beitrag));
        if (a.integration != 0)
            SetBeiTabCurr(zeile, "ZAT_INTEGR", euro(a.integration));
        // Comes after the amounts are written, as it is handed nothing but the id of the row.
        SplitBeiTabShares(zeile);
        result.beitragIds[i] = id;
    }
    return result;
}

// Creates one institution and, if kinder is set, everything in it: groups, team, families and
// contracts. planer is passed down to insertStandardkind and decides how the attendance of the
// children is recorded.
void TdmDemoSN::createKita(int nummer, const QString& name, bool planer, bool kinder, int traegerId,
                           const TOrtInSN& ort)
{
    InsertKita(nummer, name, ort.ortId, traegerId, ort.kommuneId, 0, 0, 0, ort.ort, ort.plz);
    // Without children the institution stays bare: groups, disabilities and attendance states keep
    // their zeros. createBeduerftige uses it this way and builds its families itself.
    if (!kinder)
        return;
    // The number is padded to five digits: 51 gives "00051", and the entries below become
    // "S00051", "T00051" and "R00051".
    const QString nr5 = QStringLiteral("%1").arg(nummer, 5, 10, QChar(u'0'));
    // Seven entries for each letter, with the keys 17111 to 17117, 17121 to 17127 and 17131 to
    // 17137.
    for (int i = 0; i < 7; ++i) {
        InsertKitaV(nummer, 17111 + i, u'S' + nr5);
        InsertKitaV(nummer, 17121 + i, u'T' + nr5);
        InsertKitaV(nummer, 17131 + i, u'R' + nr5);
    }
    behinderungB_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("B"),
                                       QStringLiteral("Behinderung nach BSHG"));
    behinderungK_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("K"),
                                       QStringLiteral("Behinderung nach KJHG"));
    // insertStandardkind needs the ids of the two states. Their price links are the same ones the
    // standard settings make for this state.
    statusA_ = EnsureKalSta(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("anwesend"));
    SetKalStaInt(statusA_, "EGPREIS_ID", DemoPreisId(qu, QStringLiteral("EGKF")));
    statusM_ = EnsureKalSta(QStringLiteral("M"), QStringLiteral("K"),
                            QStringLiteral("anwesend mit Mittagessen"));
    SetKalStaInt(statusM_, "EGPREIS_ID", DemoPreisId(qu, QStringLiteral("EGKM")));
    // Yields G01 to G03 with the group types 131 to 133. The groups must stand before the team,
    // which receives the whole array, and before the children.
    for (int i = 0; i < 3; ++i)
        gruppen_[size_t(i)] = InsertGruppe(
            nummer, QStringLiteral("G0%1").arg(i + 1), QStringLiteral("Gruppe %1").arg(i + 1),
            GetOrInsertUnivers(TitelGruppenart, QString::number(131 + i), QString()), QString());
    InsertDemoTeam(*this, nummer, gruppen_);

    // The columns are care type, fee kind, group counted from 1, disability (0 none, 1 for "B", 2
    // for "K") and attendance state. Both tables have one child for each care type.
    static constexpr Standardkind integriert[] = {
        {"U", "UI", 1, 1, "A"}, {"K", "KI", 2, 2, "A"}, {"H", "HI", 3, 2, "M"}};
    static constexpr Standardkind normal[] = {
        {"U", "U6,0", 1, 0, "A"}, {"K", "K6,0", 2, 0, "A"}, {"H", "H5,0", 3, 0, "A"}};
    const auto dreiKinder = [&](const QString& nam, bool eb1Arbeit, bool eb2Arbeit,
                                const QString& famSt) {
        int eb1 = 0;
        const int elt = insertFamilie(nam, eb1Arbeit, eb2Arbeit, famSt, eb1);
        // The remainder of the family id picks the table: 7 leads to the integrated children, 8
        // and 9 to the normal ones. The choice hangs on the id and not on the order of the calls
        // below, so additional inserts can shift it.
        for (const Standardkind& kind : elt % 3 == 1 ? integriert : normal)
            insertStandardkind(nummer, ort, elt, eb1, nam, kind, planer);
    };
    // A family with both parents employed and a single child in group 1; only the name and the fee
    // kind vary.
    const auto einKind = [&](const QString& nam, const char* art) {
        int eb1 = 0;
        const int elt = insertFamilie(nam, true, true, QStringLiteral("V"), eb1);
        insertStandardkind(nummer, ort, elt, eb1, nam, {"K", art, 1, 0, "A"}, planer);
    };
    const QString v = QStringLiteral("V");
    // The four families with "V" go through all combinations of employed and not employed for the
    // two parents; the fifth has "A" and nobody employed.
    dreiKinder(QStringLiteral("Vollplatz_B"), true, true, v);
    dreiKinder(NextSurname(), true, false, v);
    dreiKinder(NextSurname(), false, true, v);
    dreiKinder(NextSurname(), false, false, v);
    dreiKinder(QStringLiteral("Vollplatz_A"), false, false, QStringLiteral("A"));
    einKind(NextSurname(), "KK4A9");
    einKind(QStringLiteral("X_6_Stunden"), "KK2A6");
    einKind(QStringLiteral("X_9_Stunden"), "KK2A9");
    einKind(QStringLiteral("X_S_Stunden"), "KK2A69S");

    // A contract of nine hours changed to six-of-nine in February, the difference as an extra
    // contract, the whole contribution paid by the youth office.
    {
        // The institution's number keeps the families apart when code 35 creates three
        // institutions in one database.
        const QString nam = QStringLiteral("D408396-%1").arg(nummer);
        int eb1 = 0;
        int eb2 = 0;
        const int elt = InsertEltern(nam, eb1, eb2);
        TDateTime geb;
        TDateTime von;
        TDateTime bis;
        _GebVonBis(QStringLiteral("K"), geb, von, bis);
        const int kind = InsertKind(elt, nam, geb, eb1, false);
        SetKindInt(kind, "BV_KOMMUNE", ort.kommuneId);
        InsertKindHis(elt, kind, ort.beitrag(QStringLiteral("KG1A9")), nummer, QStringLiteral("B"),
                      von, bis, Currency());
        // The first of February in the year of the program date; the changed contract and the
        // extra contract both begin on it.
        const TDateTime februar = TDateTime::encodeDate(QuySystemDate().toQDate().year(), 2, 1);
        InsertKindHis(elt, kind, ort.beitrag(QStringLiteral("KG1A6/9")), nummer,
                      QStringLiteral("B"), februar, bis, Currency());
        // An extra contract consists of a head with the period and of positions that each refer to
        // a price. The position here is the fixed price Diff6h9h, 37.01 a month.
        const int zus = InsertKindZus(elt, kind, februar, bis, QStringLiteral("Zusatzbeitrag"));
        InsertKindZusX(zus, DemoPreisId(qu, QStringLiteral("Diff6h9h")));
        // The payer is entered for the whole first contract, from von on, not only for the time
        // since February.
        InsertBeiZahlVoll(elt, kind,
                          InsertAdr(QStringLiteral("Z"), QStringLiteral("Zahler Jugendamt")), von,
                          bis);
    }
    InsertAnmeldungStr(nummer, 2004, QStringLiteral("01.08.2007"));
    InsertAnmeldungStr(nummer, 2005, QStringLiteral("01.08.2007"));
    for (const char* art :
         {"U4,5", "U6,0", "U7,5", "U9,0", "K4,5", "K6,0", "K7,5", "K9,0", "H4,0", "H5,0", "H6,0"}) {
        // Only the family name gets the underscore, as in "U4_5_Stunden"; the fee kind keeps its
        // comma, because the lookup compares the exact text.
        QString nam = QLatin1String(art) + QStringLiteral("_Stunden");
        einKind(nam.replace(u',', u'_'), art);
    }
    SetAdrAktenzeichen(QStringLiteral("D"), 4);
}

// Creates the two parents and marks each as employed or not. The id of the first parent goes back
// through eb1, since InsertKind asks for it; the family id is the return value.
int TdmDemoSN::insertFamilie(const QString& nam, bool eb1Berufstaetig, bool eb2Berufstaetig,
                             const QString& famSt, int& eb1)
{
    int eb2 = 0;
    const int elt = InsertEltern(nam, eb1, eb2);
    const auto berufstaetig = [this](int adrId, bool ja) {
        SetAdrStr(adrId, "BERUFSTAETIG", 1, ja ? QStringLiteral("J") : QStringLiteral("N"));
    };
    berufstaetig(eb1, eb1Berufstaetig);
    berufstaetig(eb2, eb2Berufstaetig);
    // The family state is noted at the first parent only.
    SetAdrInt(eb1, "FAMST", GetOrInsertUnivers(TitelFamilienstand, famSt, QString()));
    return elt;
}

// Creates one child with contract, extra contract, group and attendance or meals. It reads
// gruppen_, the disability ids and the attendance states, so createKita must have filled them
// before.
void TdmDemoSN::insertStandardkind(int kitaId, const TOrtInSN& ort, int eltId, int eb1,
                                   const QString& nam, const Standardkind& standard, bool planer)
{
    TDateTime geb;
    TDateTime von;
    TDateTime bis;
    _GebVonBis(QLatin1String(standard.betreuung), geb, von, bis);
    const int kind = InsertKind(eltId, nam, geb, eb1, false);
    InsertKindHis(eltId, kind, ort.beitrag(QLatin1String(standard.art)), kitaId,
                  QStringLiteral("B"), von, bis, Currency());
    SetKindInt(kind, "BV_KOMMUNE", ort.kommuneId);
    // Extra contract, disability and planner run from the start of the institution's year to the
    // end of the calendar year, while contract and group follow the dates from _GebVonBis.
    const TDateTime kitaJahr = QuyStartOfKitaYear(QuySystemDate());
    const TDateTime jahresende = QuyEndOfYear(QuySystemDate());
    const int zus =
        InsertKindZus(eltId, kind, kitaJahr, jahresende, QStringLiteral("Fördervertrag"));
    InsertKindZusX(zus, DemoPreisId(qu, QStringLiteral("FB")));
    // 1 selects "B" and every other value except 0 selects "K".
    if (standard.behinderung != 0)
        InsertKindBehin(kind, standard.behinderung == 1 ? behinderungB_ : behinderungK_, kitaJahr,
                        jahresende);
    // Groups are counted from 1 in the tables, so group 1 is gruppen_[0]; the value must lie
    // between 1 and 3.
    InsertKindGruppe(kind, gruppen_[size_t(standard.gruppe - 1)], von, bis);
    // Planner and meal entries exclude each other: with planer the child gets a planned attendance
    // state and the method ends before the meals.
    if (planer) {
        // Any state that does not begin with "M" counts as "A".
        InsertPlaner(kind, QStringLiteral("K"), standard.status[0] == 'M' ? statusM_ : statusA_,
                     kitaJahr, jahresende);
        return;
    }
    const int frueh = DemoPreisId(qu, QStringLiteral("EGKF"));
    const int mittag = DemoPreisId(qu, QStringLiteral("EGKM"));
    // Children with an odd id, such as 7, get the breakfast price with the lunch price as a second
    // one; those with an even id, such as 8, get lunch alone. The entries reach only up to the
    // program date.
    if (kind % 2 == 1)
        InsertEGEingaben(1, kind, frueh, kitaJahr, QuySystemDate(), mittag);
    else
        InsertEGEingaben(1, kind, mittag, kitaJahr, QuySystemDate());
}

bool TdmDemoSN::createDresden()
{
    _SetDemoDatum(QStringLiteral("01.01.2007"), false);
    const bool result = start();
    SetParInt(QStringLiteral("KINDZUSX_MODUS"), 1);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("VaxoCSV"));
    SetParStr(QStringLiteral("DTANURFUER1KITA"), QStringLiteral("Ja"));

    // This place has fees of its own and does not go through createOrt, so TOrtInSN::beitrag
    // cannot be used for it.
    const int ort = GetFeePlace(QStringLiteral("DRESDEN_2"), QStringLiteral("Dresden"));
    const int beiOrt = InsertBeiOrt(ort, 15, _StrToDemoDate(QStringLiteral("01.01.2000")),
                                    _StrToDemoDate(QStringLiteral("01.01.2020")), false, false,
                                    false, false, 1, 1);
    struct Art
    {
        const char* betreuung;
        const char* art;
        const char* bez;
        int gruppe;
        int stunden;
        double personal;
        // The contribution of the upper range; the reduced and the full amount are computed from
        // it.
        double basis;
    };
    static constexpr Art arten[] = {
        {"U", "U05", "Krippe", 1, 5, 0.1140, 105},
        {"U", "U05", "Krippe", 1, 6, 0.1140, 106},
        {"U", "U05", "Krippe", 1, 9, 0.1140, 109},
        {"U", "U05", "Krippe", 1, 10, 0.1140, 110},
        {"K", "K05", "Kindergarten", 4, 5, 0.0620, 75},
        {"K", "K06", "Kindergarten", 4, 6, 0.0620, 76},
        {"K", "K09", "Kindergarten", 4, 9, 0.0620, 79},
        {"K", "K10", "Kindergarten", 4, 10, 0.0620, 80},
    };
    // Sized by the table, so a new row needs no second change here.
    std::array<int, std::size(arten)> ids{};
    for (size_t i = 0; i < ids.size(); ++i) {
        const Art& a = arten[i];
        BeitragStatistik statistik;
        statistik.brandenburgP = a.gruppe;
        ids[i] =
            InsertBeitrag(ort, QLatin1String(a.betreuung), QLatin1String(a.art),
                          QLatin1String(a.bez), QString::number(a.gruppe), QString(), a.stunden,
                          stundenText(a.stunden), a.personal, 0, 0, QString(), statistik);
        // Each fee kind gets two rows that meet at 20000: below it three quarters of the base,
        // from there on the base itself. A base of 105 gives 78.75 and 105, and the full amount is
        // 210 in both.
        const Currency basis = euro(a.basis);
        InsertBeiTab(beiOrt, ids[i], Currency(), euro(19999.99), euro(0.75 * a.basis), 1.0,
                     QStringLiteral("N"), Currency(), QString(), basis * qint64(2));
        InsertBeiTab(beiOrt, ids[i], Currency(20000), euro(999999.99), basis, 1.0,
                     QStringLiteral("N"), Currency(), QString(), basis * qint64(2));
    }
    // Taken by position, not by short name: index 3 is the crèche with 10 hours, 6 and 7 the
    // kindergarten with 9 and 10. Reordering the table above would change these contracts.
    const int krippe10 = ids[3];
    const int kiga9 = ids[6];
    const int kiga10 = ids[7];

    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Sternkiesel Dresden"));
    const int kita = InsertKita(202, QStringLiteral("Kita Dresden"), ort, traeger, 0, 0, 0, 0,
                                QString(), QString());
    SetKitaStr(kita, "YQ_KITA_ID_EXTERN", QStringLiteral("159753"));
    InsertHortGruppe(kita, QStringLiteral("G01"), QStringLiteral("Gruppe 01"));

    const int foerder = DemoPreisId(qu, QStringLiteral("FB"));
    const int schulgeld = DemoPreisId(qu, QStringLiteral("SG"));
    int eb1 = 0;
    int eb2 = 0;
    QString nam = NextSurname();
    int elt = InsertEltern(nam, eb1, eb2);
    const std::pair<const char*, int> kinder[] = {{"14.01.2005", krippe10}, {"14.01.2001", kiga10}};
    // Each child gets two extra contracts in a row. Until 30 September FB and SG add up to 50 +
    // 150 = 200 a month; from 1 October only the 50 of FB remain.
    for (const auto& [geb, beitrag] : kinder) {
        const int kind = InsertKindStr(elt, nam, QLatin1String(geb), eb1, false);
        InsertKindHisStr(elt, kind, beitrag, kita, QStringLiteral("B"),
                         QStringLiteral("01.08.2006"), QString(), Currency());
        int zus =
            InsertKindZusStr(elt, kind, QStringLiteral("01.01.2007"), QStringLiteral("30.09.2007"),
                             QStringLiteral("Fördervertrag + Schulgeld"));
        InsertKindZusX(zus, foerder);
        InsertKindZusX(zus, schulgeld);
        zus = InsertKindZusStr(elt, kind, QStringLiteral("01.10.2007"),
                               QStringLiteral("31.12.2007"), QStringLiteral("Fördervertrag"));
        InsertKindZusX(zus, foerder);
    }
    nam = NextSurname();
    elt = InsertEltern(nam, eb1, eb2);
    const int kind = InsertKindStr(elt, nam, QStringLiteral("14.01.2001"), eb1, false);
    InsertKindHisStr(elt, kind, kiga9, kita, QStringLiteral("B"), QStringLiteral("01.08.2006"),
                     QString(), Currency());
    // The payer covers the calendar year 2007, although the contract began in August 2006.
    InsertBeiZahlVollStr(elt, kind,
                         InsertAdr(QStringLiteral("Z"), QStringLiteral("Zahler Jugendamt")),
                         QStringLiteral("01.01.2007"), QStringLiteral("31.12.2007"));
    return result;
}

bool TdmDemoSN::createVelmar(int code)
{
    _SetDemoDatum(QStringLiteral("01.01.2007"), false);
    const bool result = start();
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("VaxoCSV"));
    SetParStr(QStringLiteral("VAXOCSV_DOSKAR_OSTRAVEL_STEUERART"), QStringLiteral("A"));
    SetParStr(QStringLiteral("VAXOCSV_DOSKAR_OSTRAVEL_STEUERCODE"), QStringLiteral("C"));
    // Codes 32 and 33 each describe a database with one institution, 34 and 35 one with several.
    // The flag chooses the group of settings and also decides whether the places get a
    // municipality.
    const bool einrichtung = code == 32 || code == 33;
    const QString ja = QStringLiteral("Ja");
    if (einrichtung) {
        for (const char* name : {"DEMODATENENABLED", "POSTAUSGANG_ESSENGELD",
                                 "POSTAUSGANG_SONSTKOST", "POSTAUSGANG_ZUSBETR"})
            SetParStr(QLatin1String(name), ja);
    } else {
        for (const char* name :
             {"IMPORTKIND", "IMPORTKINDHIS", "IMPORTKINDZUS", "IMPORTMIT", "IMPORTGRUPPEN"})
            SetParStr(QLatin1String(name), ja);
        SetParStr(QStringLiteral("ZBVAUSWAERTIG"), QStringLiteral("Nein"));
    }
    // All three places are made for every code, but only code 35 puts an institution into the
    // third.
    const TOrtInSN ebersdorf =
        createOrt(QStringLiteral("Ebersdorf"), QStringLiteral("18356"), goerlitz_, einrichtung);
    const TOrtInSN lauba =
        createOrt(QStringLiteral("Lauba"), QStringLiteral("18356"), goerlitz_, einrichtung);
    const TOrtInSN zittau =
        createOrt(QStringLiteral("Zittau"), QStringLiteral("02763"), bautzen_, einrichtung);
    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Velmar"));
    InsertAdr(QStringLiteral("Z"), QStringLiteral("Jugendamt"));
    const QString kita51 = QStringLiteral("Kita Ebersdorf");
    const QString kita52 = QStringLiteral("Kita Lauba");
    switch (code) {
    case 32:
        createKita(51, kita51, false, true, traeger, ebersdorf);
        SetParHisInt(1, 4, TDateTime());
        SetParHisInt(2, 4, TDateTime());
        break;
    case 33:
        createKita(52, kita52, true, true, traeger, lauba);
        SetParHisInt(1, 5, TDateTime());
        SetParHisInt(2, 4, TDateTime());
        break;
    // Code 34 creates the institutions without children, so there are no groups and no team
    // either.
    case 34:
        createKita(51, kita51, false, false, traeger, ebersdorf);
        createKita(52, kita52, false, false, traeger, lauba);
        break;
    case 35: {
        createKita(51, kita51, false, true, traeger, ebersdorf);
        createKita(52, kita52, false, true, traeger, lauba);
        createKita(53, QStringLiteral("Kita Zittau"), false, true, traeger, zittau);
        const TDateTime kitaJahr = QuyStartOfKitaYear(QuySystemDate());
        const TDateTime jahresende = QuyEndOfYear(QuySystemDate());
        // Creates a family with one child and a contract of the fee kind "KI" in institution 51.
        // It returns the child's id and hands out the family id through elt, as the following
        // entries need both.
        const auto kiKind = [&](const QString& nam, int& elt) {
            int eb1 = 0;
            int eb2 = 0;
            elt = InsertEltern(nam, eb1, eb2);
            TDateTime geb;
            TDateTime von;
            TDateTime bis;
            _GebVonBis(QStringLiteral("K"), geb, von, bis);
            const int kind = InsertKind(elt, nam, geb, eb1, false);
            InsertKindHis(elt, kind, ebersdorf.beitrag(QStringLiteral("KI")), 51,
                          QStringLiteral("B"), von, bis, Currency());
            return kind;
        };
        int elt = 0;
        int kind = kiKind(QStringLiteral("MitWeiteremVertrag"), elt);
        const int zus =
            InsertKindZus(elt, kind, kitaJahr, jahresende, QStringLiteral("Fördervertrag"));
        InsertKindZusX(zus, DemoPreisId(qu, QStringLiteral("FB")));
        // Overwrites elt and kind, so everything for the first child must be entered before this
        // line.
        kind = kiKind(QStringLiteral("MitBankgebühr"), elt);
        CreateKindJahressoll(kind);
        const TDateTime monat = QuyStartOfMonth(QuySystemDate());
        const QString h = QStringLiteral("H");
        const QString s = QStringLiteral("S");
        // Two single charges, 3.50 and 10.00, booked for the current month on the same family and
        // child.
        _SetBeilisY(51, elt, 0, h, euro(3.50), QStringLiteral("Bankgebühr"), s, monat, kind);
        _SetBeilisY(51, elt, 0, h, euro(10.00), QStringLiteral("sonstiges "), s, monat, kind);
        break;
    }
    }
    return result;
}

TdmDemoSN::TOrtInSN TdmDemoSN::createHollmark(int landkreisId, bool planer, bool kinder)
{
    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Ferolia"));
    const TOrtInSN hollmark =
        createOrt(QStringLiteral("Hollmark"), QStringLiteral("04916"), landkreisId, true);
    InsertAdr(QStringLiteral("Z"), QStringLiteral("Jugendamt"));
    // createHalberMonat and createBeduerftige repeat the number 601 in their contracts, so it can
    // only be changed in all three methods together.
    createKita(601, QStringLiteral("Kita Kiefernwinkel"), planer, kinder, traeger, hollmark);
    return hollmark;
}

bool TdmDemoSN::createHalberMonat()
{
    _SetDemoDatum(QStringLiteral("01.01.2009"), false);
    const bool result = start();
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    SetParStr(QStringLiteral("BEHINDAUSHIS"), QStringLiteral("Ja"));
    const TOrtInSN ort = createHollmark(bautzen_, false, true);
    SetBeiOrtBVModus(5);
    const int jugendamt = InsertAdr(QStringLiteral("Z"), QStringLiteral("Jugendamt"));

    // Contracts: status, first day and kind; "Z" rows name the last day.
    struct Schritt
    {
        // "B", "U" or "Z"; the loop below tests only for "Z" and passes the others on as the
        // status of the contract.
        const char* status;
        const char* datum;
        // Empty for "Z", since a closing entry names no fee kind.
        const char* art;
    };
    struct Familie
    {
        const char* name;
        const char* geb;
        bool zahler;
        // An initializer_list only refers to its elements. They live as long as familien because
        // they are written in its declaration; a copy of a row must not be used after that.
        std::initializer_list<Schritt> schritte;
    };
    // The dates lie on both sides of the middle of a month. The first family starts on the 15th
    // and leaves on the 10th; "Vollmond" starts on the 14th and leaves on the 16th. Other rows
    // change the fee kind on the way or begin or end with a free one.
    const Familie familien[] = {
        {"Halbmond",
         "01.04.2005",
         false,
         {{"B", "15.04.2009", "K6,0"},
          {"U", "15.08.2009", "K6,0"},
          {"Z", "10.09.2009", ""},
          {"B", "15.11.2009", "K6,0"}}},
        {"HalbMitWeiteremZahler",
         "01.04.2005",
         true,
         {{"B", "15.04.2009", "K6,0"},
          {"U", "15.08.2009", "K6,0"},
          {"Z", "10.09.2009", ""},
          {"B", "15.11.2009", "K6,0"}}},
        {"HalbUHalbK",
         "01.04.2005",
         true,
         {{"B", "15.04.2009", "U4,5"}, {"U", "15.08.2009", "U6,0"}, {"U", "15.11.2009", "K6,0"}}},
        {"Vollmond",
         "02.04.2005",
         false,
         {{"B", "14.04.2009", "K6,0"},
          {"U", "14.08.2009", "K6,0"},
          {"Z", "16.09.2009", ""},
          {"B", "10.11.2009", "K6,0"}}},
        {"Abmeldung", "03.04.2005", false, {{"B", "15.04.2009", "K6,0"}, {"Z", "08.07.2009", ""}}},
        {"Hort erster Monat ohne Beitrag",
         "01.04.2005",
         false,
         {{"B", "22.08.2009", "Hfrei"}, {"U", "01.09.2009", "H5,0"}}},
        {"Kita letzter Monat beitragsfrei",
         "03.04.2005",
         false,
         {{"B", "15.04.2009", "K6,0"}, {"U", "01.08.2009", "Kfrei"}, {"Z", "12.08.2009", ""}}},
        {"Abmeldung zum 17.08.",
         "03.04.2005",
         false,
         {{"B", "15.04.2009", "K6,0"}, {"Z", "17.08.2009", ""}}},
    };
    for (const Familie& f : familien) {
        const QString nam = QString::fromUtf8(f.name);
        int eb1 = 0;
        int eb2 = 0;
        const int elt = InsertEltern(nam, eb1, eb2, ort.kommuneId);
        const int kind = InsertKindStr(elt, nam, QLatin1String(f.geb), eb1, false);
        // The steps are entered in the order of the table, so the rows of a family have to be
        // listed by date.
        for (const Schritt& s : f.schritte) {
            if (s.status[0] == 'Z')
                InsertKindHisZStr(elt, kind, 601, QLatin1String(s.datum));
            else
                InsertKindHisStr(elt, kind, ort.beitrag(QLatin1String(s.art)), 601,
                                 QLatin1String(s.status), QLatin1String(s.datum), QString(),
                                 Currency());
        }
        // The second payer runs through twelve months, from April 2009 to March 2010, regardless
        // of breaks between the contracts.
        if (f.zahler)
            InsertBeiZahlHalbStr(elt, kind, jugendamt, QStringLiteral("01.04.2009"),
                                 QStringLiteral("31.03.2010"));
    }
    return result;
}

bool TdmDemoSN::createJahresantrag()
{
    _SetDemoDatum(QStringLiteral("01.01.2007"), false);
    const bool result = start();
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    SetParStr(QStringLiteral("BEHINDAUSHIS"), QStringLiteral("Ja"));
    // With planer set, the children get planned attendance instead of meal entries. The returned
    // place is not needed, because createKita has already made all families.
    createHollmark(bautzen_, true, true);
    return result;
}

bool TdmDemoSN::createBeduerftige()
{
    _SetDemoDatum(QStringLiteral("01.01.2011"), false);
    const bool result = start();
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    SetParStr(QStringLiteral("BEHINDAUSHIS"), QStringLiteral("Ja"));
    // One setting with three values over time: 1 from the default date, 3 from 01.01.2010 and 2
    // from 01.01.2011.
    SetParHisInt(1, 1, TDateTime());
    SetParHisIntText(1, 3, QStringLiteral("01.01.2010"));
    SetParHisIntText(1, 2, QStringLiteral("01.01.2011"));
    // The institution is created without children, because the families here need meals and payers
    // that insertStandardkind does not offer.
    const TOrtInSN ort = createHollmark(goerlitz_, false, false);
    SetBeiOrtBVModus(7);

    const TDateTime heute = QuySystemDate();
    const TDateTime kitaJahr = QuyStartOfKitaYear(heute);
    const TDateTime kitaJahrEnde = QuyEndOfKitaYear(heute);
    const TDateTime monat = QuyStartOfMonth(heute);
    // Fetched into local variables, since createKita left before filling statusA_ and statusM_.
    const int anwesend =
        EnsureKalSta(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("anwesend"));
    const int but =
        EnsureKalSta(QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("BuT-Mittagessen"));
    const int zahlerJugendamt = InsertAdr(QStringLiteral("Z"), QStringLiteral("Zahler Jugendamt"));
    // The lambda holds this by reference and reads it when called. It must therefore have its real
    // value before the first call with sodexo set.
    int sodexoZahler = 0;

    // Creates one child with contract, planned attendance, meals and a payer. The flag sodexo
    // switches the meal price and the payer and adds a card number.
    const auto kind = [&](int elt, int eb1, const QString& nam, const char* betreuung,
                          const char* art, bool sodexo) {
        TDateTime geb;
        TDateTime von;
        TDateTime bis;
        _GebVonBis(QLatin1String(betreuung), geb, von, bis);
        const int id = InsertKind(elt, nam, geb, eb1, false);
        InsertKindHis(elt, id, ort.beitrag(QLatin1String(art)), 601, QStringLiteral("B"), von, bis,
                      euro(55));
        // The attendance state changes within the current month: monat + 12 is the 13th, the last
        // day of "A", and monat + 13 is the 14th, the first day of "B".
        InsertPlaner(id, QStringLiteral("K"), anwesend, kitaJahr, monat + 12);
        InsertPlaner(id, QStringLiteral("K"), but, monat + 13, kitaJahrEnde);
        InsertEGEingaben(
            1, id, DemoPreisId(qu, sodexo ? QStringLiteral("EGKM") : QStringLiteral("EGKBuT")),
            kitaJahr, QuyEndOfYear(heute));
        const int split =
            InsertBeiZahl(elt, id, sodexo ? sodexoZahler : zahlerJugendamt, monat, kitaJahrEnde,
                          euro(1), QStringLiteral("E"), QStringLiteral("V"), 0);
        if (sodexo) {
            // The card number is the id of the payment row, filled with zeros to twelve digits: 57
            // becomes 000000000057. It can only be written after the insert, because the id is not
            // known earlier.
            QuyExecSQL(qu, QStringLiteral("UPDATE VQ_BEIZAHL SET FF_02=:NUMMER WHERE ID=:ID"),
                       {{"NUMMER", fb::Value(QStringLiteral("%1").arg(split, 12, 10, QChar(u'0')))},
                        {"ID", fb::Value(split)}});
            // The next child uses the same query object again.
            qu.close();
        }
    };
    for (int i = 0; i < 2; ++i) {
        const QString nam = NextSurname();
        int eb1 = 0;
        int eb2 = 0;
        const int elt = InsertEltern(nam, eb1, eb2, ort.kommuneId);
        // These two families have two children each, and the youth office is the payer for all of
        // them.
        kind(elt, eb1, nam, "K", "K6,0", false);
        kind(elt, eb1, nam, "U", "U6,0", false);
    }
    SetParStr(QStringLiteral("BEIZAHL_BEZ_FF_02"), QStringLiteral("Sodexo-Karte"));
    // Has to stand before the loop, as the lambda would otherwise enter the payer id 0.
    sodexoZahler = InsertAdr(QStringLiteral("Z"), QStringLiteral("Sodexo-Zahler"));
    for (int i = 0; i < 2; ++i) {
        const QString nam = QStringLiteral("Sodexo_") + NextSurname();
        int eb1 = 0;
        int eb2 = 0;
        const int elt = InsertEltern(nam, eb1, eb2, ort.kommuneId);
        kind(elt, eb1, nam, "K", "K6,0", true);
    }
    return result;
}
