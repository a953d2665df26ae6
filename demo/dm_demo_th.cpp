// The Thuringia scenarios by code, their common start and their towns with fee places and fee
// kinds.

#include "demo/dm_demo_th.h"

#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "database/datenbank.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

namespace {

constexpr int Thueringen = 16;
constexpr int TitelBehinderung = 17;
constexpr int TitelGruppenart = 41;
// The dated setting of the children's meal-money mode.
constexpr int EssengeldKinder = 1;

// The index in the table is the place number minus one, and scenario rows, buildOrt and buildKita
// all count on that. Jena has to keep index 3, because isJena compares with g_.kommunen[3]; a town
// put before it would turn that town's place into the Jena case.
struct Town
{
    const char* name;
    const char* plz;
    const char* landkreis;
};

// Place numbers 1 to 4; Jena comes last.
constexpr std::array<Town, 4> towns{{
    {"Bad Frankenhausen", "06567", "KYF"},
    {"Bad Salzungen", "36433", "WAK"},
    {"Saalfeld", "07318", "SLF"},
    {"Jena", "07743", "J"},
}};

} // namespace

// One row of the scenario table, valid for codes from code to bisCode inclusive. Each place number
// used in einrichtungen must lie within 1 to orte, since buildKita reads g_.orte, where unbuilt
// places hold only zeros.
struct TdmDemoTH::Builder
{
    int code;
    int bisCode; // the last code built so
    const char* benutzer;
    bool bescheide;
    int kinderModus;
    int mitarbeiterModus; // 0: left as it is
    // Limits only the fee places that build sets up; baseStep inserts the districts and
    // municipalities of all four towns in any case.
    int orte;
    std::array<const char*, 3> traeger;
    std::vector<Institution> einrichtungen;
};

TdmDemo* DemoTHInstance()
{
    // A QPointer turns null by itself when its object is deleted, so no dangling pointer stays
    // behind once the owning application has removed the module.
    static QPointer<TdmDemoTH> instance;
    return QuyModuleInstance(instance, [] { return new TdmDemoTH(QCoreApplication::instance()); });
}

TdmDemoTH::TdmDemoTH(QObject* owner) : TdmDemo(owner) {}

// Takes the first row whose code range holds the scenario's code. Codes 46 and 47 both reach the
// Jena row and so run the same steps, while 48 matches no row and gives false before anything is
// written to the database.
bool TdmDemoTH::CreateScenario(const TDemodaten_Record& scenario)
{
    // After the name come the carrier, counted from 0, and three place numbers, counted from 1.
    // Here 0, 1, 3, 2 means the first carrier, its own place Bad Frankenhausen, and further
    // families from Saalfeld (3) and Bad Salzungen (2).
    static const Institution mirabelland{14001, "Kita \"Mirabelland\"", 0, 1, 3, 2};
    static const Institution doskar{14002, "Kita Doskar", 1, 2, 3, 1};
    static const Institution lumra{14003, "Kita Lumra", 2, 3, 2, 1};
    static const std::array<const char*, 3> traeger{"Bad Frankenhausen", "Doskar", "Lumra"};
    static const Builder builders[] = {
        {42, 42, "Kita \"Mirabelland\"", true, 2, 0, 3, traeger, {mirabelland}},
        {43, 43, "Stadt Bad Salzungen", true, 2, 5, 3, traeger, {mirabelland, doskar, lumra}},
        {44, 44, "Stadt Schmalkalden", false, 3, 0, 3, traeger, {mirabelland}},
        {45, 45, "Stadt Schmalkalden", false, 3, 0, 3, traeger, {mirabelland, doskar, lumra}},
        {46,
         47,
         "Stadt Jena",
         false,
         3,
         0,
         4,
         {"Bad Frankenhausen", "KJH", "Lumra"},
         {{14001, "Kita \"Mirabelland\"", 0, 4, 3, 2}}},
    };
    // Drops the ids of an earlier run, so that no step can refer to rows of the previous
    // generation.
    g_ = Generation();
    for (const Builder& builder : builders)
        if (scenario.Code >= builder.code && scenario.Code <= builder.bisCode)
            return build(builder);
    return false;
}

// The order matters: baseStep supplies the municipalities for buildOrt, and buildKita needs the
// finished places and carriers. The result is the one baseStep got from SetStandardParameters; the
// later steps run whatever it is and do not change it.
bool TdmDemoTH::build(const Builder& builder)
{
    const bool result = baseStep();
    SetAdrStr(CurrentUser(), "KURZ", 60, QString::fromUtf8(builder.benutzer));
    for (const char* name : {"IMPORTKIND", "IMPORTKINDHIS", "IMPORTMIT", "IMPORTGRUPPEN"})
        SetParBool(QLatin1String(name), true);
    if (builder.bescheide) {
        // Has to come after baseStep, which sets this flag to false. threeChildFamily reads it
        // later to decide on the notices.
        g_.bescheide = true;
        SetParBool(QStringLiteral("MITXBSB_BADSALZUNGERBESCHEIDE"), true);
    }
    SetParHisInt(EssengeldKinder, builder.kinderModus, TDateTime());
    // Must be set before the institutions are built, because buildStaff asks for this mode. Only
    // scenario 43 passes a value, 5, which buildStaff compares with MitarbeiterPlaner.
    if (builder.mitarbeiterModus != 0)
        SetEssengeldMitarbeiter(builder.mitarbeiterModus);

    for (int nummer = 1; nummer <= builder.orte; ++nummer)
        g_.orte[nummer - 1] = buildOrt(nummer);
    for (size_t i = 0; i < g_.traeger.size(); ++i)
        g_.traeger[i] = InsertAdr(QStringLiteral("T"), QString::fromUtf8(builder.traeger[i]));
    for (const Institution& einrichtung : builder.einrichtungen)
        buildKita(einrichtung);
    return result;
}

bool TdmDemoTH::baseStep()
{
    // No reference date: the window stays as it was.
    _SetDemoDatum(QString(), false);
    const bool result = SetStandardParameters(Thueringen);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("MPS-BTSN"));
    SetParInt(QStringLiteral("MPS_BTSN_PERSONENKONTO_VOM"), 0);
    SetParBool(QStringLiteral("MPS_BTSN_MIT_KIND_EGAKTENZ"), true);
    SetParStr(QStringLiteral("MPS_BTSN_DIR"), Datenbank()->DatenPfad + QStringLiteral("MPS-BTSN/"));

    g_.behinderungB = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("B"),
                                         QStringLiteral("Behinderung nach BSHG"));
    g_.behinderungK = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("K"),
                                         QStringLiteral("Behinderung nach KJHG"));
    const char* arten[] = {"503", "504", "505"};
    // The position decides the use: buildKita gives group 1 the kind at index 0, "503", and group
    // 3 the one at index 2, "505".
    for (size_t i = 0; i < g_.gruppenarten.size(); ++i)
        g_.gruppenarten[i] =
            GetOrInsertUnivers(TitelGruppenart, QLatin1String(arten[i]), QString());

    // The districts go first, as each municipality is inserted with the id of the district at the
    // same index.
    for (size_t i = 0; i < towns.size(); ++i)
        g_.landkreise[i] = InsertAdr(QStringLiteral("C"), QLatin1String(towns[i].landkreis));
    for (size_t i = 0; i < towns.size(); ++i)
        g_.kommunen[i] = InsertGemeinde(QString::fromUtf8(towns[i].name),
                                        QLatin1String(towns[i].plz), g_.landkreise[i]);

    g_.statusKind = EnsureKalSta(QStringLiteral("M"), QStringLiteral("K"),
                                 QStringLiteral("anwesend mit Mittagessen"));
    g_.statusMitarbeiter = EnsureKalSta(QStringLiteral("M"), QStringLiteral("M"),
                                        QStringLiteral("anwesend mit Mittagessen"));
    g_.bescheide = false;
    // The settings and these rows stay even when a later step fails.
    QuyCommit(&tr);
    return result;
}

// Expects a number from 1 to 4 and the municipalities from baseStep. Jena gets one shared fee id
// for all three care types, the other towns a fee period with a separate fee kind and table row
// for each type.
TdmDemoTH::TOrtInTH TdmDemoTH::buildOrt(int nummer)
{
    const QString town = QString::fromUtf8(towns[size_t(nummer - 1)].name);
    TOrtInTH ort;
    ort.kommune = g_.kommunen[size_t(nummer - 1)];
    ort.nummer = QuyIntToStr2(nummer);
    ort.beitragsort = GetFeePlace(town, town);
    // Works only once ort.kommune is set, since that id is what isJena compares.
    if (isJena(ort)) {
        ort.beiOrt = CreateGanzHalbtagsBeiOrt(ort.beitragsort, WindowStart(), WindowEnd());
        ort.beitragU = ort.beitragK = ort.beitragH =
            FindBeitragId(ort.beitragsort, QStringLiteral("GT-1"));
        return ort;
    }

    const Currency euro(1);
    ort.beiOrt = InsertBeiOrt(ort.beitragsort, 15, WindowStart(), WindowEnd(), false, false, false,
                              false, euro, euro);
    const struct
    {
        const char* betreuung;
        const char* bez;
        int gruppe;
        int stunden;
        double personal;
        int basis;
        int TOrtInTH::*id;
    } arten[] = {
        {"U", "Krippe ", 1, 6, 0.1140, 100, &TOrtInTH::beitragU},
        {"K", "Kindergarten ", 4, 6, 0.0620, 70, &TOrtInTH::beitragK},
        {"H", "Hort ", 7, 4, 0.0400, 70, &TOrtInTH::beitragH},
    };
    // The member pointer in each row tells the loop where to store the new id: the "U" row fills
    // beitragU, the "K" row beitragK and the "H" row beitragH.
    for (const auto& art : arten) {
        BeitragStatistik statistik;
        statistik.frueh = statistik.spaet = statistik.essen = true;
        statistik.brandenburgP = art.gruppe;
        const QString betreuung = QLatin1String(art.betreuung);
        const int id =
            InsertBeitrag(ort.beitragsort, betreuung, betreuung, QLatin1String(art.bez) + town,
                          QString::number(art.gruppe), QStringLiteral("Nicht ermäßigt"),
                          art.stunden, QStringLiteral("%1 Stunden").arg(art.stunden), art.personal,
                          0, 0, QStringLiteral("G"), statistik);
        ort.*art.id = id;
        const Currency basis(art.basis);
        // A single row from 0 to 999999.99 keeps the amount the same over that whole range. For
        // "U" the base is 100 and the last argument 200; for "K" and "H" they are 70 and 140.
        SplitBeiTabShares(InsertBeiTab(ort.beiOrt, id, Currency(), Currency::fromDouble(999999.99),
                                       basis, 1.0, QStringLiteral("N"), Currency(), QString(),
                                       basis * qint64(2)));
    }
    return ort;
}

// Gives the lowest id when several prices share the short name, and 0 when there is none. The id
// is read before the shared query is closed, which leaves qu free for the next call.
int TdmDemoTH::preisId(const QString& kurz)
{
    QuyExecSQL(qu, QStringLiteral("SELECT FIRST 1 ID FROM VQ_PREISE WHERE KURZ=:KURZ ORDER BY ID"),
               {{"KURZ", fb::Value(kurz)}});
    const int id = qu.eof() ? 0 : qu.field(0).asInteger();
    qu.close();
    return id;
}
