/*
 * Fills the demo database for scenario codes 37 to 41 and turns down other codes before writing.
 * CreateScenario runs baseStep for parameters and catalogue ids, then writes towns, carriers and
 * institutions as the code asks. Ids travel downwards: createOrt returns those of a town,
 * createKita takes them with a carrier id, and createFamilies uses them for children and
 * contracts. orte_ and traeger_ are filled for codes 37 and 38, while the others keep their ids in
 * locals.
 */
#include "demo/dm_demo_swh.h"

#include "base/db/db_exec.h"
#include "base/errors.h"
#include "base/file_messages.h"
#include "base/instances.h"
#include "demo/demo_state_team.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

constexpr int Bundesland_SH = 15;
constexpr int TitelBehinderung = 17;
constexpr int TitelGruppenart = 41;

const QString Heide = QStringLiteral("Heide");
const QString Doskar = QStringLiteral("Doskar SWH");
// Contracts and group memberships both begin on this day, five months before the demo date
// 01.01.2007 set by baseStep, so the children are already in care at that date.
const QString Start = QStringLiteral("01.08.2006");

Currency euro(double value)
{
    return Currency::fromDouble(value);
}

} // namespace

TdmDemo* DemoSWHInstance()
{
    static QPointer<TdmDemoSWH> instance;
    return QuyModuleInstance(instance, [] { return new TdmDemoSWH(QCoreApplication::instance()); });
}

TdmDemoSWH::TdmDemoSWH(QObject* owner) : TdmDemo(owner) {}

bool TdmDemoSWH::CreateScenario(const TDemodaten_Record& scenario)
{
    // The instance may serve several generations, so the ids of an earlier one are cleared; they
    // would name rows of other data.
    orte_ = {};
    traeger_ = {};
    behinderungB_ = behinderungK_ = 0;
    gruppenArten_ = {};
    // Checked before baseStep, so a foreign code changes no data and the switch needs no default
    // branch.
    if (scenario.Code < 37 || scenario.Code > 41)
        return false;

    const bool result = baseStep();
    switch (scenario.Code) {
    case 37:
    case 38:
        createHeide(scenario.Code);
        break;
    case 39: {
        setUserKurz(QStringLiteral("Kita Doskar Heide"));
        setEmailEingang(QStringLiteral("_501"));
        const TOrtInSWH heide = createOrt(Heide);
        createKita(501, QStringLiteral("Kita Doskar Heide"), true,
                   InsertAdr(QStringLiteral("T"), Doskar), heide);
        break;
    }
    // 501, 504 and 507 are the numbers createHeide gives Doskar's institutions, so they agree
    // between the scenarios. 501 gets no groups or children here, the other two are filled.
    case 40: {
        setUserKurz(QStringLiteral("Träger Doskar Heide"));
        setImportSettings();
        setEmailEingang(QStringLiteral("_Doskar"));
        const TOrtInSWH heide = createOrt(Heide);
        const TOrtInSWH brunsbuettel = createOrt(QStringLiteral("Brunsbüttel"));
        const TOrtInSWH meldorf = createOrt(QStringLiteral("Meldorf"));
        const int traeger = InsertAdr(QStringLiteral("T"), Doskar);
        createKita(501, QStringLiteral("Kita Doskar Heide"), false, traeger, heide);
        createKita(504, QStringLiteral("Kita Doskar Brunsbüttel"), true, traeger, brunsbuettel);
        createKita(507, QStringLiteral("Kita Doskar Meldorf"), true, traeger, meldorf);
        break;
    }
    case 41: {
        SetParStr(QStringLiteral("MITKINDPOSARBEITEN"), QStringLiteral("Ja"));
        const TOrtInSWH husum = createOrt(QStringLiteral("Husum"));
        createKita(509, QStringLiteral("Kita Husum"), true,
                   InsertAdr(QStringLiteral("T"), QStringLiteral("Fellmark Nordfriesland")), husum);
        InsertPreis(QStringLiteral("STDP"), QStringLiteral("Betreuung pro Stunde"), euro(11.11), 7,
                    QString(), QString(), 0);
        InsertPreis(QStringLiteral("MITTAG"), QStringLiteral("Mittagessen"), euro(5.55), 1,
                    QString(), QString(), 0);
        break;
    }
    }
    return result;
}

// Has to run before createOrt and createKita: the DELETE would take away municipalities inserted
// earlier, and createKita reads gruppenArten_.
bool TdmDemoSWH::baseStep()
{
    _SetDemoDatum(QStringLiteral("01.01.2007"), false);
    const bool result = SetStandardParameters(Bundesland_SH);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    // The scenario writes its own municipalities; the standard one goes too, so every
    // institution names its town's municipality itself.
    QuyExecSQL(qu, QStringLiteral("DELETE FROM VQ_ADR WHERE ART='G'"));
    qu.close();
    behinderungB_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("B"),
                                       QStringLiteral("Behinderung nach BSHG"));
    behinderungK_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("K"),
                                       QStringLiteral("Behinderung nach KJHG"));
    const char* arten[] = {"503", "504", "505"};
    // Position counts: entry 0 (503) becomes the kind of Gruppe 1, entry 2 (505) that of Gruppe 3.
    // A larger gruppenArten_ needs as many entries in arten.
    for (size_t i = 0; i < gruppenArten_.size(); ++i)
        gruppenArten_[i] = GetOrInsertUnivers(TitelGruppenart, QLatin1String(arten[i]), QString());
    return result;
}

// The fee place comes before the fee period and the fees, which take its id. The returned
// beitragIds keep the order U, K, H, which createFamilies pairs with birth dates and groups.
TdmDemoSWH::TOrtInSWH TdmDemoSWH::createOrt(const QString& ort)
{
    TOrtInSWH result;
    result.kommuneId = InsertAdr(QStringLiteral("G"), ort);
    SetAdrStr(result.kommuneId, "PLZ", 10, QString());
    SetAdrStr(result.kommuneId, "ORT", 60, QString());
    result.ortId = GetFeePlace(ort, ort);
    result.beiOrtId = InsertBeiOrt(result.ortId, 15, _StrToDemoDate(QStringLiteral("01.01.2000")),
                                   _StrToDemoDate(QStringLiteral("01.01.2020")), false, false,
                                   false, false, 1, 1);
    struct Art
    {
        const char* betreuung;
        const char* bez;
        int gruppe;
        int stunden;
        double personal;
        double basis;
    };
    static constexpr Art arten[] = {
        {"U", "Krippe ", 1, 6, 0.1140, 100},
        {"K", "Kindergarten ", 4, 6, 0.0620, 70},
        {"H", "Hort ", 7, 4, 0.0400, 70},
    };
    for (size_t i = 0; i < std::size(arten); ++i) {
        const Art& art = arten[i];
        BeitragStatistik statistik;
        statistik.frueh = statistik.spaet = statistik.essen = true;
        statistik.brandenburgP = art.gruppe;
        const QString betreuung = QLatin1String(art.betreuung);
        const int id =
            InsertBeitrag(result.ortId, betreuung, betreuung, QLatin1String(art.bez) + ort,
                          QString::number(art.gruppe), QStringLiteral("Nicht ermäßigt"),
                          art.stunden, QStringLiteral("%1 Stunden").arg(art.stunden), art.personal,
                          0, 0, QStringLiteral("G"), statistik);
        // Two adjoining ranges: up to 19999.99 three quarters of basis apply, from 20000 on the
        // full amount. For U that is 75 and 100, for K and H 52.50 and 70. The last argument is
        // twice the full basis in both ranges.
        const Currency basis = euro(art.basis);
        InsertBeiTab(result.beiOrtId, id, Currency(), euro(19999.99), euro(0.75 * art.basis), 1.0,
                     QStringLiteral("N"), Currency(), QString(), basis * qint64(2));
        InsertBeiTab(result.beiOrtId, id, Currency(20000), euro(999999.99), basis, 1.0,
                     QStringLiteral("N"), Currency(), QString(), basis * qint64(2));
        result.beitragIds[i] = id;
    }
    return result;
}

// Writes the institution in any case and stops there without mitKindern. Otherwise the groups come
// first, because the team and the families need their ids. Number 501 gets G1_501, G2_501 and
// G3_501.
void TdmDemoSWH::createKita(int nummer, const QString& name, bool mitKindern, int traegerId,
                            const TOrtInSWH& ort)
{
    InsertKita(nummer, name, ort.ortId, traegerId, ort.kommuneId, 0, 0, 0, QString(), QString());
    if (!mitKindern)
        return;
    TKitaInSWH kita;
    kita.nummer = nummer;
    kita.name = name;
    for (int i = 0; i < 3; ++i)
        kita.gruppen[size_t(i)] = InsertGruppe(
            nummer, QStringLiteral("G%1_%2").arg(i + 1).arg(nummer),
            QStringLiteral("Gruppe %1 ").arg(i + 1) + name, gruppenArten_[size_t(i)], QString());
    InsertDemoTeam(*this, nummer, kita.gruppen);
    createFamilies(kita, ort);
}

// Gives an institution nine children with contracts, three per family, and three registrations.
// Code 37 with its nine institutions thus gets 81 contracts and 27 registrations.
void TdmDemoSWH::createFamilies(const TKitaInSWH& kita, const TOrtInSWH& ort)
{
    // Paired by index with beitragIds and gruppen. On 01.08.2006 the children are six months, four
    // years and seven years old, which suits crèche, Kindergarten and after-school care; another
    // order would mix these up.
    const char* geburtstage[] = {"14.01.2006", "14.02.2002", "14.03.1999"};
    int eb1 = 0;
    int eb2 = 0;
    for (int familie = 0; familie < 3; ++familie) {
        const QString nam = NextSurname();
        const int elt = InsertEltern(nam, eb1, eb2);
        for (size_t i = 0; i < 3; ++i) {
            const int kind = InsertKindStr(elt, nam, QLatin1String(geburtstage[i]), eb1, false);
            SetKindInt(kind, "BV_KOMMUNE", ort.kommuneId);
            InsertKindHisStr(elt, kind, ort.beitragIds[i], kita.nummer, QStringLiteral("B"), Start,
                             QString(), Currency());
            InsertKindGruppeStr(kind, kita.gruppen[i], Start, QString());
        }
    }
    // These children get a family and a municipality but no contract and no group. The family id
    // is not passed on, so keep InsertEltern directly before InsertAnmeldungStr.
    for (int schritt = 0; schritt < 3; ++schritt) {
        InsertEltern(NextSurname(), eb1, eb2);
        const int kind = InsertAnmeldungStr(kita.nummer, 2006, QStringLiteral("01.08.2007"));
        SetKindInt(kind, "BV_KOMMUNE", ort.kommuneId);
    }
}

void TdmDemoSWH::setUserKurz(const QString& kurz)
{
    SetAdrStr(CurrentUser(), "KURZ", 60, kurz);
}

void TdmDemoSWH::setImportSettings()
{
    for (const char* name : {"IMPORTKIND", "IMPORTKINDHIS", "IMPORTMIT", "IMPORTGRUPPEN"})
        SetParStr(QLatin1String(name), QStringLiteral("Ja"));
}

// The parameter is set after the folder exists, so an exception leaves its old value. The callers
// run this before writing towns and institutions, so a failure stops the scenario early.
void TdmDemoSWH::setEmailEingang(const QString& unterordner)
{
    // No separator is added after GetDemoDokumentOrdner, which has to end in one; "_501" gives a
    // path ending in EmailEingang/_501.
    const QString ordner = GetDemoDokumentOrdner() + QStringLiteral("EmailEingang/") + unterordner;
    if (!QuyForceDir(ordner, false))
        throw QuyException(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ordner));
    SetParStr(QStringLiteral("EMAILEINGANG"), ordner);
}

void TdmDemoSWH::createHeide(int code)
{
    setUserKurz(QStringLiteral("Jugendamt Heide"));
    setImportSettings();
    if (code == 38)
        setEmailEingang(QStringLiteral("_Jugendamt"));
    const QString staedte[] = {Heide, QStringLiteral("Brunsbüttel"), QStringLiteral("Meldorf")};
    for (size_t i = 0; i < orte_.size(); ++i)
        orte_[i] = createOrt(staedte[i]);
    const QString traeger[] = {Doskar, QStringLiteral("Torvanis"), QStringLiteral("Lumra SWH")};
    const QString namen[] = {QStringLiteral("Kita Doskar "), QStringLiteral("Kita Torvanis  "),
                             QStringLiteral("Kita Lumra ")};
    for (size_t i = 0; i < traeger_.size(); ++i)
        traeger_[i] = InsertAdr(QStringLiteral("T"), traeger[i]);
    // Numbers run by town, then by carrier: 501 + 3 * ort + t. Doskar gets 501, 504 and 507, and
    // Lumra in Meldorf 509. Code 37 fills all nine institutions, code 38 leaves Doskar's three
    // without groups or children.
    int nummer = 501;
    for (size_t ort = 0; ort < orte_.size(); ++ort)
        for (size_t t = 0; t < traeger_.size(); ++t, ++nummer) {
            // The youth office waiting for mail gets Doskar's institutions from the carrier.
            const bool mitKindern = code == 37 || t != 0;
            createKita(nummer, namen[t] + staedte[ort], mitKindern, traeger_[t], orte_[ort]);
        }
}
