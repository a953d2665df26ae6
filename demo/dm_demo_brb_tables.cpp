// The Brandenburg builders with fee tables of their own: Friedland with its Infoma accounts,
// Wriezen with income bands and factors, Königs Wusterhausen with fees by hours and children.

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/text/number_format.h"
#include "demo/dm_demo_brb.h"

#include <QDate>

namespace {

constexpr int TitelGruppenart = 41;

// A fee kind of the Friedland table; Wriezen takes its codes, names, groups and hours.
struct TabellenArt
{
    // The care kind "U", "K" or "H"; createWriezen compares it with "K" to pick the income factor.
    const char* betreuung;
    const char* art;
    // Holds UTF-8 text with umlauts and padding blanks, so it is read with fromUtf8 while the two
    // codes before it go through QLatin1String.
    const char* bez;
    int gruppe;
    // Not derivable from the digit in the code: "H6" stands for 4 hours, "H8" for 6 and "H9" for
    // 7.
    int stunden;
    // The staff factor differs slightly between the two places, so the builder passes the matching
    // column to insertTabellenArt.
    double personalFriedland;
    double personalWriezen;
    // Read by createFriedland, which stores it as the fee and twice the amount as the last
    // argument. Wriezen takes its amounts from the income bands instead.
    int beitrag;
};

// The order is part of the contract: createFriedland addresses the inserted ids by position, U at
// 0 to 2, K at 3 to 5, H at 6 to 8, and createWriezen uses position 0. New rows must keep the
// groups of three.
constexpr TabellenArt TabellenArten[] = {
    {"U", "U6", "Krippe bis  6h      ", 1, 6, 0.1143, 0.1140, 100},
    {"U", "U8", "Krippe bis  8h      ", 2, 8, 0.1429, 0.1430, 120},
    {"U", "U9", "Krippe über 8h      ", 3, 9, 0.1429, 0.1430, 130},
    {"K", "K6", "Kindergarten bis  6h", 4, 6, 0.0615, 0.0620, 70},
    {"K", "K8", "Kindergarten bis  8h", 5, 8, 0.0769, 0.0770, 80},
    {"K", "K9", "Kindergarten über 8h", 6, 9, 0.0769, 0.0770, 90},
    {"H", "H6", "Hort bis  4h        ", 7, 4, 0.0400, 0.0400, 70},
    {"H", "H8", "Hort bis  6h        ", 8, 6, 0.0533, 0.0530, 80},
    {"H", "H9", "Hort über 6h        ", 9, 7, 0.0533, 0.0530, 90},
};

// The income bands of Wriezen; the outer two are fixed amounts, those between a share of the
// income.
struct WriezenBand
{
    // Starts one cent above the upper bound of the band before, so the bands neither overlap nor
    // leave a gap.
    double von;
    double bis; // 0: open
    // Chooses the insert method in createWriezen: true stores the factor with its two further
    // factors, false a fixed amount.
    bool faktoren;
    // Applies to the kinds "U" and "H"; "K" takes faktorK. The fixed bands carry 1 in both
    // columns.
    double faktorUH;
    double faktorK;
    int beitrag;
};

// An income of 2500, as the Wriezen families have, falls into the band from 1501.00 to 2500.99 and
// so selects 0.0350 for "U" and "H" and 0.0300 for "K".
constexpr WriezenBand WriezenBaender[] = {
    {0.00, 800.99, false, 1, 1, 20},
    {801.00, 1000.99, true, 0.0280, 0.0200, 0},
    {1001.00, 1500.99, true, 0.0320, 0.0250, 0},
    {1501.00, 2500.99, true, 0.0350, 0.0300, 0},
    {2501.00, 3500.99, true, 0.0380, 0.0350, 0},
    {3501.00, 4000.99, true, 0.0420, 0.0375, 0},
    {4001.00, 0, false, 1, 1, 180},
};

// A date in the scenario's own years, not the program's; it has to pass through _StrToDemoDate
// before it is used as a TDateTime.
const QString Aufnahme = QStringLiteral("01.08.2006");

// The fee kind of the table with the staff factor of its place.
int insertTabellenArt(TdmDemo& demo, int ortId, const TabellenArt& art, double personal)
{
    TdmDemo::BeitragStatistik statistik;
    statistik.frueh = statistik.spaet = statistik.essen = true;
    // The same number goes into the statistics field and into the visible group text, so the two
    // cannot drift apart.
    statistik.brandenburgP = art.gruppe;
    return demo.InsertBeitrag(ortId, QLatin1String(art.betreuung), QLatin1String(art.art),
                              QString::fromUtf8(art.bez),
                              QStringLiteral("Brandenburger Statistikgruppe %1").arg(art.gruppe),
                              QStringLiteral("Nicht ermäßigt"), art.stunden,
                              QStringLiteral("%1 Stunden").arg(art.stunden), personal, 0, 0,
                              QStringLiteral("G"), statistik);
}

} // namespace

// Builds the fee table once for the place and then two institutions that share it. Each
// institution gets six families with three children, 36 children altogether. The return value is
// that of startBuilder; later steps do not change it.
bool TdmDemoBRB::createFriedland()
{
    // Has to come first: the text dates below need a reference date, and the municipality ids are
    // read further down.
    const bool result = startBuilder(QStringLiteral("01.01.2009"));
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("INFOMA_9200"));
    const int ort = GetFeePlace(QStringLiteral("FRIEDLAND"), QStringLiteral("Friedland"));
    const int beiOrt = insertStandardPeriod(ort, false);
    QList<int> arten;
    for (const TabellenArt& art : TabellenArten) {
        const int id = insertTabellenArt(*this, ort, art, art.personalFriedland);
        // A single band from 0 to 999999.99 with factor 1.0 makes the fee independent of the
        // income. For U6 the row holds 100 and, as the last amount, 200.
        InsertBeiTab(beiOrt, id, Currency(0), Currency::fromDouble(999999.99),
                     Currency(art.beitrag), 1.0, QStringLiteral("N"), Currency(0), QString(),
                     Currency(2 * art.beitrag));
        // Appending in table order is what allows the children below to find their fee kind by
        // index.
        arten.append(id);
    }

    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Stadt Friedland"));
    // Lives outside the loop because the school is inserted with institution 103 and its first
    // class is used again for the children of 104. Institution 103 must therefore stay first in
    // the list.
    DemoSchule schule;
    for (const auto& [nummer, name, gemeinde] : {std::tuple{103, "Kita Friedland", friedland_},
                                                 std::tuple{104, "Kita Jamlitz", jamlitz_}}) {
        InsertKita(nummer, QLatin1String(name), ort, traeger, gemeinde, 0, 0, 0, QString(),
                   QString());
        InsertKitaV(nummer, 14100, QStringLiteral("1,2345"));
        for (const auto& [feld, wert] :
             {std::pair{"ABGABEART_B", 48}, std::pair{"ABGABEART_V", 51},
              std::pair{"ABGABEART_S", 48}, std::pair{"ABGABEART_Z", 48}})
            SetKitaInt(nummer, feld, wert);
        InsertKitaV(nummer, 15201, QStringLiteral("432103"));
        InsertKitaV(nummer, 15202, QStringLiteral("442310"));
        InsertKitaV(nummer, 15203, QStringLiteral("432103"));
        InsertKitaV(nummer, 15204, QStringLiteral("432103"));
        // Fills two runs of four keys: 15211 to 15214 get "1" to "4", 15221 to 15224 get "5" to
        // "8".
        for (int i = 0; i < 4; ++i) {
            InsertKitaV(nummer, 15211 + i, QString::number(i + 1));
            InsertKitaV(nummer, 15221 + i, QString::number(i + 5));
        }
        insertStaff(nummer);
        const Groups groups = insertGroups(nummer);
        if (nummer == 103)
            schule = InsertSchule(nummer);

        // Municipality and the offset of the fee kinds (U6, U8, U9) of each family.
        const std::pair<int, int> familien[] = {{friedland_, 0}, {jamlitz_, 1},
                                                {friedland_, 0}, {schenkendoebern_, 2},
                                                {friedland_, 0}, {jamlitz_, 0}};
        for (const auto& [familienGemeinde, stufe] : familien) {
            // Measured against Friedland in both institutions, so the Jamlitz families count as
            // from outside in Kita Jamlitz too.
            const bool auswaertig = familienGemeinde != friedland_;
            int eb1 = 0;
            const int elt = insertFamily(familienGemeinde, eb1);
            SetAdrStr(eb1, "BVAKTENZ", 30, QuyIntToStr4(eb1));
            // Birth year, index into arten and group. The bases 0, 3 and 6 select U, K and H, and
            // stufe moves within the three rows: stufe 2 gives 2, 5 and 8, that is U9, K9 and H9.
            // A stufe above 2 would reach into the next care kind.
            const std::tuple<int, int, int> kinder[] = {{2005, stufe, groups.g01},
                                                        {2004, 3 + stufe, groups.g02},
                                                        {2000, 6 + stufe, groups.g03}};
            for (const auto& [jahr, art, gruppe] : kinder) {
                const int kind =
                    insertChild(elt, familienGemeinde, RandomDateInYearStr(jahr), auswaertig);
                SetKindStr(kind, "BVAKTENZ", QuyIntToStr4(kind));
                InsertKindHisStr(elt, kind, arten[art], nummer, QStringLiteral("B"),
                                 QStringLiteral("01.08.2008"), QString(), Currency(25));
                InsertKindGruppeStr(kind, gruppe, QStringLiteral("01.08.2008"), QString());
                // The child born in 2000 is the one on an "H" fee kind, hence the one with a
                // school class.
                if (jahr == 2000)
                    SetKindInt(kind, "KLASSE_ID", schule.klassen[0]);
            }
        }
    }
    return result;
}

// Crosses nine fee kinds with seven income bands, 63 table rows, then fills one institution with
// two standard families and a long run of daily admissions.
bool TdmDemoBRB::createWriezen()
{
    const bool result = startBuilder(QStringLiteral("01.01.2007"));
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("INFOMA_9200"));
    SetBeiOrtBVModus(8);
    SetMitBezahlung(false);
    insertUniversals();
    const int ort = GetFeePlace(QStringLiteral("BRB_2"), QStringLiteral("Wriezen"));
    // True here, unlike in Friedland, because the fee rows below differ by income.
    const int beiOrt = insertStandardPeriod(ort, true);
    QList<int> arten;
    for (const TabellenArt& art : TabellenArten) {
        const int id = insertTabellenArt(*this, ort, art, art.personalWriezen);
        // Wrapped in QLatin1String so that the characters are compared; == on the bare const char
        // pointers would compare addresses.
        const bool kindergarten = QLatin1String(art.betreuung) == QLatin1String("K");
        for (const WriezenBand& band : WriezenBaender) {
            const Currency von = Currency::fromDouble(band.von);
            // The open last band ends at 999999.99, the same ceiling the Friedland rows use.
            const Currency bis = Currency::fromDouble(band.bis > 0 ? band.bis : 999999.99);
            const double faktor = kindergarten ? band.faktorK : band.faktorUH;
            // Factor bands are stored with mark "T", amount 0 and the extra factors 0.7 and 0.75;
            // the outer bands with mark "N", their fixed amount and factor 1.
            if (band.faktoren)
                InsertBeiTabFaktoren(beiOrt, id, von, bis, Currency(band.beitrag), faktor,
                                     QStringLiteral("T"), Currency(0), QString(), Currency(1000),
                                     0.7, 0.75);
            else
                InsertBeiTab(beiOrt, id, von, bis, Currency(band.beitrag), faktor,
                             QStringLiteral("N"), Currency(0), QString(), Currency(1000));
        }
        arten.append(id);
    }

    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Stadt Wriezen"));
    constexpr int Bliesdorf = 105;
    InsertKita(Bliesdorf, QStringLiteral("Kita Bliesdorf"), ort, traeger, friedland_, 0, 0, 0,
               QString(), QString());
    for (const char* feld : {"ABGABEART_B", "ABGABEART_V", "ABGABEART_S", "ABGABEART_Z"})
        SetKitaInt(Bliesdorf, feld, 50);
    InsertKitaV(Bliesdorf, 14100, QStringLiteral("1,2345"));
    insertStaff(Bliesdorf);
    const DemoSchule schule = InsertSchule(Bliesdorf);
    // Each pass writes one key of three runs, 15201, 15211 and 15221 upwards; the four keys of a
    // run share one value.
    for (int i = 0; i < 4; ++i) {
        InsertKitaV(Bliesdorf, 15201 + i, QStringLiteral("432106"));
        InsertKitaV(Bliesdorf, 15211 + i, QStringLiteral("36500"));
        InsertKitaV(Bliesdorf, 15221 + i, QStringLiteral("3650001"));
    }
    const Groups groups = insertGroups(Bliesdorf);

    // One family from the institution's own municipality and one from outside, otherwise alike.
    for (const auto& [gemeinde, auswaertig] :
         {std::pair{friedland_, false}, std::pair{jamlitz_, true}}) {
        int eb1 = 0;
        const int elt = insertFamily(gemeinde, eb1);
        // The income starts before the first admission on 01.08.2006, so it already applies when
        // the contracts begin.
        InsertEltHisStr(elt, QStringLiteral("N"), Currency(2500), QStringLiteral("01.01.2006"),
                        QString(), Currency(0));
        insertStandardChildren(elt, gemeinde, Bliesdorf, auswaertig, arten,
                               {Aufnahme, QStringLiteral("15.09.2006")}, groups, schule);
    }

    // A family for every day of a year, each with a registration and the admission four weeks
    // later.
    const TDateTime erster = _StrToDemoDate(Aufnahme);
    // 366 passes cover a full year even when the shifted span contains a 29 February; otherwise
    // the last pass falls on 1 August again.
    for (int tag = 0; tag < 366; ++tag) {
        // Already shifted into the program's year, so the TDateTime variants of the inserts are
        // used with it.
        const TDateTime datum = erster + tag;
        // The day in the form yyyyMMdd makes the name unique and lets an alphabetical list run in
        // date order.
        const QString nam =
            QStringLiteral("Aufnahme ") + datum.toQDate().toString(QStringLiteral("yyyyMMdd"));
        int eb1 = 0;
        int eb2 = 0;
        const int elt = InsertEltern(nam, eb1, eb2, jamlitz_);
        InsertEltHisStr(elt, QStringLiteral("N"), Currency(2500), QStringLiteral("01.01.2006"),
                        QString(), Currency(0));
        // The birth date counts from today, not from datum, so the age does not follow the
        // admission day.
        const int kind = InsertKind(elt, nam, RandomBirthDate(4), 0, true);
        SetKindInt(kind, "BV_KOMMUNE", jamlitz_);
        InsertKindHis(elt, kind, arten[0], Bliesdorf, QStringLiteral("A"), datum, TDateTime(),
                      Currency());
        // The first pass registers on 01.08.2006 and admits on 29.08.2006, both moved by the
        // shift.
        InsertKindHis(elt, kind, arten[0], Bliesdorf, QStringLiteral("B"), datum + 28, TDateTime(),
                      Currency());
        InsertKindFoerd(kind, foerderung_[0], Aufnahme, QStringLiteral("01.08.2007"));
        InsertKindGruppe(kind, groups.g02, erster, TDateTime());
    }
    return result;
}

// Works relative to the program's year instead of a scenario year and gives two families with
// three children each, alike except for their income.
bool TdmDemoBRB::createKoenigsWusterhausen()
{
    // With no reference date _StrToDemoDate would raise, so this builder works with TDateTime
    // values throughout.
    const bool result = startBuilder(QString());
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("SEPA-2in1"));
    SetBeiOrtBVModus(1);
    SetMitBezahlung(true);
    const int ort = GetFeePlace(QStringLiteral("BRB_3"), QStringLiteral("KWH-Zeesen"));
    const TDateTime jahr = QuyThisYearStart();
    // Twenty calendar years: in the program year 2024 from 01.01.2014 to 31.12.2033.
    CreateKrippeKitaBeiOrt(ort, QuyIncMonth(jahr, -120), QuyEndOfYear(QuyIncMonth(jahr, 108)));

    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Stadt Wriezen"));
    constexpr int Zesen = 107;
    InsertKita(Zesen, QStringLiteral("Kita Zesen"), ort, traeger, 0, 0, 0, 0, QString(), QString());
    // Filled through the reference parameters of CreateGroupsAndStaff; the child loop uses the
    // same index for the group and the child.
    std::array<int, 3> gruppen{};
    CreateGroupsAndStaff(Zesen, gruppen[0], gruppen[1], gruppen[2]);

    for (const auto& [nam, einkommen] :
         {std::pair{"DreiK_EK_0000", 0}, std::pair{"DreiK_EK_1600", 1600}}) {
        int eb1 = 0;
        int eb2 = 0;
        const int elt = InsertEltern(QLatin1String(nam), eb1, eb2);
        const std::pair<const char*, int> kinder[] = {{"U", 30}, {"K", 40}, {"U", 50}};
        TDateTime erster;
        for (size_t i = 0; i < 3; ++i) {
            const QString betreuung = QLatin1String(kinder[i].first);
            TDateTime geb;
            TDateTime von;
            TDateTime bis;
            // Yields a birth date and a care period that match the care kind, so contract and
            // group membership can share von and bis.
            _GebVonBis(betreuung, geb, von, bis);
            const int kind = InsertKind(elt, QLatin1String(nam), geb, eb1, false);
            // The fee is looked up by hours and number of children; the 3 must agree with the size
            // of kinder.
            InsertKindHis(elt, kind, FindStundenBeitragId(ort, betreuung, kinder[i].second, 3),
                          Zesen, QStringLiteral("B"), von, bis, Currency());
            InsertKindGruppe(kind, gruppen[i], von, bis);
            // A value of 0 marks that no start has been taken yet; afterwards the earliest one
            // wins.
            if (erster.value() == 0 || von < erster)
                erster = von;
        }
        // Written after the children because its start depends on them: with contracts from
        // 01.08.2022 and 01.03.2023 the income begins on 01.01.2022 and covers both.
        InsertEltHis(elt, QStringLiteral("N"), Currency(einkommen), QuyStartOfYear(erster),
                     TDateTime(), Currency(0));
    }
    return result;
}
