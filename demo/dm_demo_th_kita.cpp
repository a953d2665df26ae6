// A Thuringia institution with its groups, staff and inventory, and the families and children of
// its town.

#include "base/dates/date_time.h"
#include "base/dates/program_date.h"
#include "base/text/number_format.h"
#include "demo/dm_demo_th.h"

#include <algorithm>

namespace {

// Meal money entered for staff, and from the planner.
constexpr int MitarbeiterEingabe = 4;
constexpr int MitarbeiterPlaner = 5;
// Sources of meal-money entries.
constexpr int QuelleKind = 1;
constexpr int QuelleMitarbeiter = 3;

// The year of the Kita that the program date lies in.
struct KitaJahr
{
    // Both dates are worked out anew whenever a KitaJahr is created, so they follow the program
    // date at that moment.
    TDateTime start = QuyThisKitaYearStart();
    TDateTime ende = QuyThisKitaYearEnd();
};

} // namespace

// Builds from the institution outwards: its row, then the groups, then the staff, who are assigned
// to those groups, and last the families, whose children are placed in them. The kita value
// collects the ids on the way, so the groups must be filled in before buildStaff and the family
// blocks receive it.
void TdmDemoTH::buildKita(const Institution& einrichtung)
{
    TKitaInTH kita;
    kita.nummer = einrichtung.nummer;
    kita.name = QString::fromUtf8(einrichtung.name);
    // Place numbers start at 1 and the array at 0. The entry must already have been filled by
    // build, otherwise the fee place, municipality and fee ids would all be 0.
    kita.ort = g_.orte[size_t(einrichtung.ort - 1)];
    InsertKita(kita.nummer, kita.name, kita.ort.beitragsort,
               g_.traeger[size_t(einrichtung.traeger)], kita.ort.kommune, 0, 0, 0, QString(),
               QString());

    // Pointers let one loop fill three separate fields. For institution 14001 the first pass
    // stores the id of "G1_14001" in gruppe1, the third that of "G3_14001" in gruppe3.
    int* gruppen[] = {&kita.gruppe1, &kita.gruppe2, &kita.gruppe3};
    for (int i = 0; i < 3; ++i)
        *gruppen[i] =
            InsertGruppe(kita.nummer, QStringLiteral("G%1_%2").arg(i + 1).arg(kita.nummer),
                         QStringLiteral("Gruppe %1 %2").arg(i + 1).arg(kita.name),
                         g_.gruppenarten[size_t(i)], QString());

    const std::pair<int, QString> werte[] = {
        {15300, kita.ort.nummer},       {15301, QStringLiteral("103")},
        {15303, QStringLiteral("103")}, {15302, QStringLiteral("104")},
        {15304, QStringLiteral("103")},
    };
    for (const auto& [art, wert] : werte)
        InsertKitaV(kita.nummer, art, wert);

    buildStaff(kita);
    CreateInventar(kita.nummer);
    // Only the standard block uses the two further place numbers. Mirabelland in place 1 has 3 and
    // 2 there, so it also takes in families from Saalfeld and Bad Salzungen.
    if (isJena(kita.ort))
        jenaBlock(kita);
    else
        standardBlock(kita, g_.orte[size_t(einrichtung.ortA - 1)].kommune,
                      g_.orte[size_t(einrichtung.ortB - 1)].kommune);
}

// Each person is inserted first, because the employment history, the institution's field, the
// group link and the meal-money rows all need the new id. The groups of the institution must exist
// by then.
void TdmDemoTH::buildStaff(const TKitaInTH& kita)
{
    const struct
    {
        const char* vor;
        const char* geschl;
        int jahr, monat, tag;
        bool paedagogisch;
        const char* qualifikation;
        const char* als;
        const char* stellenplan;
        // Counted back from the program date, so the length of service stays the same whenever the
        // demo is generated: 120 puts the start of the "Leiterin" ten years back.
        int monateZurueck;
        const char* kitaFeld;
        int gruppe; // 0: none
    } kraefte[] = {
        {"Lisa", "W", 1970, 12, 1, true, "302", "Leiterin", "400", 120, "MIT_LEITERIN", 0},
        {"Monika", "W", 1960, 12, 1, true, "302", "Stellv. Leiterin", "403", 108, "MIT_STELLV", 1},
        {"Susanne", "W", 1980, 1, 1, true, "302", "Gruppenleiterin", "408", 96, "MIT_HYGIENE", 2},
        {"Petra", "W", 1982, 3, 12, true, "302", "Gruppenleiterin", "408", 96, "MIT_SICHERHEIT", 3},
        {"Harry", "M", 1958, 4, 3, false, "370", "Hausmeister", "370", 240, "MIT_ERSTHELFER", 0},
    };
    const int paedagogisch = GetParInt(QStringLiteral("MITKRAFTART_MV_P_ID"));
    const int hauswirtschaft = GetParInt(QStringLiteral("MITKRAFTART_MV_W_ID"));
    const int gruppen[] = {kita.gruppe1, kita.gruppe2, kita.gruppe3};
    const KitaJahr jahr;
    const int modus = EssengeldMitarbeiter();
    // The price is looked up only in the mode that writes entries; in the other modes the 0 is
    // never used.
    const int egmf = modus == MitarbeiterEingabe ? preisId(QStringLiteral("EGMF")) : 0;

    for (const auto& kraft : kraefte) {
        const int mit = InsertMitarbeiter(
            kita.nummer, NextSurname(), QLatin1String(kraft.vor), QLatin1String(kraft.geschl),
            TDateTime::encodeDate(kraft.jahr, kraft.monat, kraft.tag),
            QLatin1String(kraft.qualifikation), kraft.paedagogisch ? paedagogisch : hauswirtschaft,
            true, true);
        InsertMitHis(mit, kita.nummer, 0, 40, QLatin1String(kraft.als),
                     QLatin1String(kraft.stellenplan), MonthsBack(kraft.monateZurueck),
                     TDateTime());
        SetKitaInt(kita.nummer, kraft.kitaFeld, mit);
        // Numbers 1 to 3 pick the group, hence the shift by one for the array. Monika, Susanne and
        // Petra get groups 1, 2 and 3; Lisa and Harry have 0 and no group.
        if (kraft.gruppe != 0) {
            const int gruppe = gruppen[kraft.gruppe - 1];
            SetGruppeInt(gruppe, "MIT1_ID", mit);
            // From 8 July, the summer before the Kita year.
            InsertMitGruppe(mit, gruppe, jahr.start - 24, TDateTime());
        }
        SetAdrStr(mit, "BVAKTENZ", 30, QStringLiteral("MIT") + QuyIntToStr7(mit));
        // Depending on the mode a person gets either meal-money entries or planner rows, not both,
        // from the start of the Kita year up to the system date. In other modes neither is
        // written.
        if (modus == MitarbeiterEingabe)
            InsertEGEingaben(QuelleMitarbeiter, mit, egmf, jahr.start, QuySystemDate());
        else if (modus == MitarbeiterPlaner)
            InsertPlaner(mit, QStringLiteral("M"), g_.statusMitarbeiter, jahr.start,
                         QuySystemDate());
    }
}

// Gives five families with three children, five registrations and two single children: 17 children
// placed in groups per institution. Three of the large families and three registrations come from
// the institution's own town, the rest from the two other municipalities.
void TdmDemoTH::standardBlock(const TKitaInTH& kita, int kommuneA, int kommuneB)
{
    const int eigene = kita.ort.kommune;
    for (int i = 0; i < 3; ++i)
        threeChildFamily(kita, eigene);
    for (int i = 0; i < 3; ++i)
        registration(kita, eigene);
    threeChildFamily(kita, kommuneB);
    threeChildFamily(kita, kommuneA);
    registration(kita, kommuneB);
    registration(kita, kommuneA);
    monthChild(kita, kommuneB, true);
    monthChild(kita, kommuneB, false);
}

// InsertEltern hands back the two guardians through eb1 and eb2. Only eb1 goes into the result, as
// childStep passes it on to InsertKind; eb2 is needed just for its file number.
TdmDemoTH::Family TdmDemoTH::insertFamily(int kommune)
{
    Family family;
    family.name = NextSurname();
    int eb2 = 0;
    family.eltId = InsertEltern(family.name, family.eb1, eb2, kommune);
    for (const int eb : {family.eb1, eb2})
        SetAdrStr(eb, "BVAKTENZ", 30, QStringLiteral("KK") + QuyIntToStr8(eb));
    return family;
}

// Each child has its own care type, which fixes its fee kind, its group and the dates from
// _GebVonBis: "U" goes to group 1, "K" to group 2 and "H" to group 3.
void TdmDemoTH::threeChildFamily(const TKitaInTH& kita, int kommune)
{
    const Family family = insertFamily(kommune);
    const struct
    {
        const char* betreuung;
        int beitragId;
        int gruppeId;
    } kinder[] = {
        {"U", kita.ort.beitragU, kita.gruppe1},
        {"K", kita.ort.beitragK, kita.gruppe2},
        {"H", kita.ort.beitragH, kita.gruppe3},
    };
    for (const auto& k : kinder) {
        TDateTime geb;
        TDateTime von;
        TDateTime bis;
        _GebVonBis(QLatin1String(k.betreuung), geb, von, bis);
        const int kind = childStep(kita, family, geb, von, bis, kommune, k.beitragId);
        InsertKindGruppe(kind, k.gruppeId, von, bis);
        // The comparison with a QLatin1String checks the text; two bare char pointers would
        // compare addresses instead.
        if (!g_.bescheide || k.betreuung != QLatin1String("K"))
            continue;
        // The youth office's notice pays half, one euro of meal money or all, by the child.
        const int zahler = InsertAdr(QStringLiteral("Z"), QStringLiteral("Zahler Jugendamt"));
        const KitaJahr jahr;
        // The remainder of the child's id spreads the kinds of notice: id 4001 leaves 1 and gets
        // half, 4002 leaves 2 and gets the euro of meal money, while 4003 and 4004 leave 3 and 0
        // and are paid in full. The period is the whole Kita year, not the child's own dates.
        switch (kind % 4) {
        case 1:
            InsertXBSBHalb(family.eltId, kind, zahler, jahr.start, jahr.ende);
            break;
        case 2:
            InsertXBSBEssengeldEuro(family.eltId, kind, zahler, jahr.start, jahr.ende);
            break;
        default:
            InsertXBSBVoll(family.eltId, kind, zahler, jahr.start, jahr.ende);
            break;
        }
    }
}

void TdmDemoTH::monthChild(const TKitaInTH& kita, int kommune, bool starting)
{
    const Family family = insertFamily(kommune);
    TDateTime geb;
    TDateTime von;
    TDateTime bis;
    _GebVonBis(QStringLiteral("K"), geb, von, bis);
    // Only one end of the period is replaced, and this must happen before childStep, which derives
    // the history, planner and meal-money rows from these dates.
    if (starting)
        von = QuyThisMonthStart();
    else
        bis = QuyThisMonthEnd();
    const int kind = childStep(kita, family, geb, von, bis, kommune, kita.ort.beitragK);
    InsertKindGruppe(kind, kita.gruppe2, von, bis);
}

// Writes everything about a child except its group; the callers use the returned id to add that
// with the same dates.
int TdmDemoTH::childStep(const TKitaInTH& kita, const Family& family, TDateTime geb, TDateTime von,
                         TDateTime bis, int kommune, int beitragId)
{
    const int kind = InsertKind(family.eltId, family.name, geb, family.eb1, false);
    SetKindInt(kind, "BV_KOMMUNE", kommune);
    // The prefixes KK1 and KK2 keep the two file numbers of a child apart, although both are
    // formed from the same id.
    SetKindStr(kind, "BVAKTENZ", QStringLiteral("KK1") + QuyIntToStr7(kind));
    SetKindStr(kind, "EGAKTENZ", QStringLiteral("KK2") + QuyIntToStr7(kind));
    // The history starts with an open end; the leaving date follows in the separate InsertKindHisZ
    // call.
    InsertKindHis(family.eltId, kind, beitragId, kita.nummer, QStringLiteral("B"), von, TDateTime(),
                  Currency());
    InsertKindHisZ(family.eltId, kind, kita.nummer, bis);
    InsertPlaner(kind, QStringLiteral("K"), g_.statusKind, von, bis);

    // Meal money is entered for the current Kita year only.
    const KitaJahr jahr;
    // Cuts the child's period to the Kita year. A child who came 14 months before the year began
    // gets entries from the first day of the year, one who leaves during it only up to the leaving
    // date.
    const TDateTime egVon = std::max(von, jahr.start);
    const TDateTime egBis = std::min(bis, jahr.ende);
    // The cut range is empty if the child left before the year or starts after it, and then no
    // entries are written. Otherwise there is one entry for each of the four prices.
    if (egVon <= egBis)
        for (const char* preis : {"F", "M", "G", "B"})
            InsertEGEingaben(QuelleKind, kind, preisId(QLatin1String(preis)), egVon, egBis);
    return kind;
}

// A registered child gets the municipality but, unlike in childStep, no file numbers, history,
// planner rows or meal money are added here.
void TdmDemoTH::registration(const TKitaInTH& kita, int kommune)
{
    int eb1 = 0;
    int eb2 = 0;
    InsertEltern(NextSurname(), eb1, eb2, kommune);
    const TDateTime geb = RandomBirthDate(2);
    const int kind = InsertAnmeldungAt(kita.nummer, QuyThisKitaYearStart(), geb);
    SetKindInt(kind, "BV_KOMMUNE", kommune);
}

void TdmDemoTH::jenaBlock(const TKitaInTH& kita)
{
    const std::pair<const char*, int> familien[] = {
        {"EK_1130", 1130},
        {"EK_1400", 1400},
        {"EK_1500", 1500},
    };
    // The families differ in income while sharing care type, group and fee kind, so the effect of
    // income can be compared between them. The surname repeats the amount: "EK_1130" has an income
    // of 1130.
    for (const auto& [name, einkommen] : familien) {
        // Filled in by hand because insertFamily would draw a surname from the pool and the name
        // here has to be fixed.
        Family family;
        family.name = QLatin1String(name);
        int eb2 = 0;
        family.eltId = InsertEltern(family.name, family.eb1, eb2);
        TDateTime geb;
        TDateTime von;
        TDateTime bis;
        _GebVonBis(QStringLiteral("K"), geb, von, bis);
        const int kind = InsertKind(family.eltId, family.name, geb, family.eb1, false);
        SetKindStr(kind, "BVAKTENZ", QStringLiteral("KK1") + QuyIntToStr7(kind));
        SetKindStr(kind, "EGAKTENZ", QStringLiteral("KK2") + QuyIntToStr7(kind));
        // Here the leaving date goes straight into the history row, so no InsertKindHisZ call
        // follows as in childStep.
        InsertKindHis(family.eltId, kind, kita.ort.beitragK, kita.nummer, QStringLiteral("B"), von,
                      bis, Currency());
        InsertKindGruppe(kind, kita.gruppe2, von, bis);
        // The income applies from the child's first day with an open end, so it covers the whole
        // time in care.
        InsertEltHis(family.eltId, QStringLiteral("N"), Currency(einkommen), von, TDateTime(),
                     Currency());
    }
}
