/*
 * Builds the demo data for scenario code 27: one place with seven fee kinds, one institution with
 * staff, and four families whose contracts each carry a cap setting. CreateScenario clears the ids
 * and hands over to createBeitragsberechnung. That method must create the place, its fee kinds and
 * the institution before any family, because insertContract finds fee kinds by short name within
 * ortId_ and books every contract into kitaId_.
 */
#include "demo/dm_demo_sanhalt.h"

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/instances.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

constexpr int Bundesland_ST = 14;
constexpr int KitaNummer = 801;

Currency euro(double value)
{
    return Currency::fromDouble(value);
}

} // namespace

TdmDemo* DemoSAnhaltInstance()
{
    // The application owns the object; the QPointer turns null when the owner deletes it, so no
    // dangling pointer stays behind.
    static QPointer<TdmDemoSAnhalt> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmDemoSAnhalt(QCoreApplication::instance()); });
}

TdmDemoSAnhalt::TdmDemoSAnhalt(QObject* owner) : TdmDemo(owner) {}

bool TdmDemoSAnhalt::CreateScenario(const TDemodaten_Record& scenario)
{
    // The instance outlives a run, so ids of an earlier run must be gone before new rows are made.
    ortId_ = kitaId_ = burgId_ = 0;
    return scenario.Code == 27 && createBeitragsberechnung();
}

bool TdmDemoSAnhalt::createBeitragsberechnung()
{
    _SetDemoDatum(QString(), false);
    const bool result = SetStandardParameters(Bundesland_ST);
    const int kreis = InsertAdr(QStringLiteral("C"), QStringLiteral("Jerichoer Land"));
    burgId_ = InsertAdr(QStringLiteral("G"), QStringLiteral("Burg"));
    SetAdrInt(burgId_, "LANDKREIS_ID", kreis);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("SEPA-2in1"));
    SetParStr(QStringLiteral("BEHINDAUSHIS"), QStringLiteral("Ja"));

    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Stadt Burg"));
    ortId_ = GetFeePlace(QStringLiteral("Stadt Burg"), QStringLiteral("Stadt Burg"));
    const TDateTime jahr = QuyThisYearStart();
    // The fee table runs from four years before jahr to ten years after it: with 01.01.2024 that
    // is 01.01.2020 to 01.01.2034.
    const int beiOrt = InsertBeiOrt(ortId_, 15, QuyIncMonth(jahr, -48), QuyIncMonth(jahr, 120),
                                    false, false, true, false, 1, 1);
    struct Art
    {
        const char* betreuung;
        const char* art;
        const char* bez;
        double ungekuerzt;
        double beitrag;
    };
    // The short names in the second column are the keys insertContract looks up, for the contract
    // and for the cap. Renaming one here means renaming it in the contracts below.
    static constexpr Art arten[] = {
        {"U", "U07", "Krippe 7 Stunden", 400, 150},
        {"U", "U09", "Krippe 9 Stunden", 400, 170},
        {"K", "K07", "Kindergarten 7 Stunden", 300, 140},
        {"K", "K09", "Kindergarten 9 Stunden", 300, 160},
        {"K", "K45", "Kindergarten 45 Stunden", 300, 128},
        {"H", "H05", "Hort 5 Stunden", 100, 80},
        {"H", "H07", "Hort 7 Stunden", 100, 90},
    };
    for (const Art& art : arten) {
        const int id = InsertBeitragShort(ortId_, QLatin1String(art.betreuung),
                                          QLatin1String(art.art), QString::fromUtf8(art.bez));
        // A single row spans the range up to 999999.99, so each fee kind has one flat
        // contribution.
        InsertBeiTab(beiOrt, id, Currency(), euro(999999.99), euro(art.beitrag), 1.0,
                     QStringLiteral("N"), Currency(), QString(), euro(art.ungekuerzt));
    }

    kitaId_ = InsertKita(KitaNummer, QStringLiteral("Kita Sonnenschein"), ortId_, traeger, 0, 0, 0,
                         0, QString(), QString());
    const int paedagogisch = GetParInt(QStringLiteral("MITKRAFTART_MV_P_ID"));
    for (int alter : {42, 31, 31}) {
        const QString nam = NextSurname();
        InsertMitarbeiter(kitaId_, nam, NextFemaleFirstName(), QStringLiteral("W"),
                          RandomBirthDate(alter), QStringLiteral("302"), paedagogisch, true, true);
    }

    // The first two families start on the first of the current program month; only birth date and
    // end are taken from _GebVonBis.
    const TDateTime monat = QuyStartOfMonth(QuySystemDate());
    int eb1 = 0;
    int eb2 = 0;
    TDateTime geb;
    TDateTime von;
    TDateTime bis;

    int elt = InsertEltern(QStringLiteral("Ukk"), eb1, eb2, burgId_);
    _GebVonBis(QStringLiteral("U"), geb, von, bis);
    insertContract(elt, InsertKind(elt, QStringLiteral("Ukk"), geb, eb1, false),
                   QStringLiteral("U09"), monat, bis, QStringLiteral("-1"));
    // The next two children share this birth date and end, as geb and bis are not refilled between
    // them.
    _GebVonBis(QStringLiteral("K"), geb, von, bis);
    insertContract(elt, InsertKind(elt, QStringLiteral("Ukk"), geb, eb1, false),
                   QStringLiteral("K09"), monat, bis, QStringLiteral("0"));
    // Here the cap names the contract's own fee kind, so both lookups give the same id.
    insertContract(elt, InsertKind(elt, QStringLiteral("Ukk"), geb, eb1, false),
                   QStringLiteral("K09"), monat, bis, QStringLiteral("K09"));

    elt = InsertEltern(QStringLiteral("Ukh"), eb1, eb2, burgId_);
    const std::pair<const char*, const char*> ukh[] = {{"U", "U09"}, {"K", "K09"}, {"H", "H07"}};
    for (const auto& [betreuung, art] : ukh) {
        _GebVonBis(QLatin1String(betreuung), geb, von, bis);
        insertContract(elt, InsertKind(elt, QStringLiteral("Ukh"), geb, eb1, false),
                       QLatin1String(art), monat, bis,
                       art[0] == 'U' ? QStringLiteral("K09") : QStringLiteral("0"));
    }

    const TDateTime juli = TDateTime::encodeDate(jahr.toQDate().year(), 7, 31);
    const TDateTime dezember = QuyEndOfYear(jahr);
    const QString sieben = QStringLiteral("Beispiel 7 Monate");
    elt = InsertEltern(sieben, eb1, eb2, burgId_);
    int kind = insertNamedChild(elt, eb1, sieben, QStringLiteral("Lea-Sophie"),
                                QStringLiteral("09.11.2008"));
    // This contract covers January to July, the seven months of the example; the closing entry
    // below carries the same last day.
    insertContract(elt, kind, QStringLiteral("K07"), jahr, juli, QStringLiteral("0"));
    InsertKindHisZ(elt, kind, kitaId_, juli);
    kind = insertNamedChild(elt, eb1, sieben, QStringLiteral("Anni"), QStringLiteral("24.03.2012"));
    insertContract(elt, kind, QStringLiteral("U07"), jahr, juli, QStringLiteral("K07"));
    InsertKindHisZ(elt, kind, kitaId_, juli);

    const QString zwoelf = QStringLiteral("Beispiel 12 Monate");
    elt = InsertEltern(zwoelf, eb1, eb2, burgId_);
    struct Jahr
    {
        const char* vor;
        const char* geb;
        const char* art1;
        const char* cap1;
        const char* art2;
        const char* cap2;
    };
    // The first row changes the fee kind in August without a cap, the second keeps K45 but loses
    // its cap, and the third goes from -1 to a cap by K45.
    static constexpr Jahr ganzesJahr[] = {
        {"Maria", "08.02.2008", "K45", "0", "H05", "0"},
        {"Gabriela", "30.05.2010", "K45", "K45", "K45", "0"},
        {"Michaela", "30.05.2010", "K45", "-1", "K45", "K45"},
    };
    for (const Jahr& j : ganzesJahr) {
        kind = insertNamedChild(elt, eb1, zwoelf, QLatin1String(j.vor), QLatin1String(j.geb));
        insertContract(elt, kind, QLatin1String(j.art1), jahr, juli, QLatin1String(j.cap1));
        // juli + 1 is 1 August, so the second contract follows the first without gap or overlap.
        insertContract(elt, kind, QLatin1String(j.art2), juli + 1, dezember, QLatin1String(j.cap2));
    }
    return result;
}

void TdmDemoSAnhalt::insertContract(int eltId, int kindId, const QString& art, TDateTime von,
                                    TDateTime bis, const QString& cap)
{
    const int id = InsertKindHis(eltId, kindId, FindBeitragId(ortId_, art), kitaId_,
                                 QStringLiteral("B"), von, bis, Currency());
    // The cap text is tried as a number first: "-1" and "0" are stored as they are, while "K09"
    // fails to parse and becomes the id of that fee kind in the place. A short name made only of
    // digits would therefore be taken as a number.
    bool number = false;
    const int value = cap.toInt(&number);
    SetSAnhalt60Von(id, number ? value : FindBeitragId(ortId_, cap));
}

int TdmDemoSAnhalt::insertNamedChild(int eltId, int eb1, const QString& nam, const QString& vor,
                                     const QString& geb)
{
    // The birth dates of the examples are real dates: the scenario has no reference date.
    const int id = InsertKind(eltId, nam, QuyStrToDate(geb), eb1, false);
    SetKindName(id, nam, QStringLiteral("W"), vor);
    return id;
}
