/*
 * Builds the Brandenburg demo data, with the scenario code choosing which set is made. The
 * institution builds first call startBuilder, which sets the reference date, the parameters and
 * the municipalities, then create carriers and pass each institution to createStandardKita. That
 * method lays down fee kinds, staff, school and groups before the children who refer to them. Ids
 * of municipalities, disabilities and funding are shared through member fields, so startBuilder
 * has to come before any institution.
 */
#include "demo/dm_demo_brb.h"

#include "base/dates/calendar.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "demo/demo_state_lookups.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <span>

namespace {

constexpr int Bundesland_BB = 4;
constexpr int TitelKostenstelle = 12;
constexpr int TitelBehinderung = 17;
constexpr int TitelGruppenart = 41;
constexpr int TitelFoerderung = 59;
// The dates are fixed, and the birth dates further down are written to match them: a child born on
// 14.01.2005 is one year old at this reference date. Moving the dates alone would shift all ages
// against the fee kinds.
const QString Stichtag = QStringLiteral("01.01.2007");
const QString Aufnahme = QStringLiteral("01.08.2006");
const QString EinJahrSpaeter = QStringLiteral("01.08.2007");

// A fee kind of the standard table: BEZ is padded to 20 characters as the statistics expect.
struct StandardArt
{
    const char* betreuung;
    // Also the key under which createStandardKita finds the new id again, so it must be unique
    // within the table.
    const char* art;
    const char* bez;
    // Goes into the statistics record and into the label of the fee kind.
    int gruppe;
    int stunden;
    double personal;
    // The amount before reduction, stored beside the actual fee in the fee table row.
    int ungekuerzt;
    int beitrag;
};

// The KV rows repeat group, hours, staff figure and unreduced amount of K6, K8 and K9 and differ
// in the fee: K6 costs 70 and KV6 costs 0, while both keep 100 as the unreduced amount. Padding
// counts characters, not bytes, so a text with "ü" has 20 characters but 21 bytes in UTF-8.
constexpr StandardArt StandardArten[] = {
    {"U", "U6", "Krippe bis  6h      ", 1, 6, 0.1140, 250, 100},
    {"U", "U8", "Krippe bis  8h      ", 2, 8, 0.1430, 300, 120},
    {"U", "U9", "Krippe über 8h      ", 3, 9, 0.1430, 350, 130},
    {"K", "K6", "Kindergarten bis  6h", 4, 6, 0.0620, 100, 70},
    {"K", "K8", "Kindergarten bis  8h", 5, 8, 0.0770, 150, 80},
    {"K", "K9", "Kindergarten über 8h", 6, 9, 0.0770, 200, 90},
    {"H", "H4", "Hort bis  4h        ", 7, 4, 0.0400, 80, 30},
    {"H", "H6", "Hort bis  6h        ", 8, 6, 0.0530, 90, 40},
    {"H", "H7", "Hort über 6h        ", 9, 7, 0.0530, 100, 50},
    {"K", "KV6", "Vorschulkind bis  6h", 4, 6, 0.0620, 100, 0},
    {"K", "KV8", "Vorschulkind bis  8h", 5, 8, 0.0770, 150, 0},
    {"K", "KV9", "Vorschulkind über 8h", 6, 9, 0.0770, 200, 0},
};

// One member of a Brandenburg team; the qualification is left out when its code is empty.
struct Mitarbeiter
{
    const char* vor;
    const char* geschl;
    const char* geb;
    // Picks both the code and the staff type parameter in insertStaff.
    bool paedagogisch;
    const char* qualiVon;
    const char* quali;
    const char* qualiBis;
    int stunden;
    const char* als;
    const char* stelle;
    const char* ab;
    // Column of the institution that receives this person's id; empty when the person holds no
    // such office.
    const char* kitaFeld;
    const char* preis;
};

// Unused texts must be "" and not null, because insertStaff reads their first character to decide
// whether to skip them.
constexpr Mitarbeiter Team[] = {
    {"Lisa", "W", "01.12.1970", true, "01.01.1990", "210", "31.12.1992", 40, "Leiterin", "L",
     "01.09.1990", "MIT_LEITERIN", "EGMM"},
    {"Monika", "W", "01.12.1960", true, "01.01.1980", "230", "31.12.1982", 40, "Stellv. Leiterin",
     "S", "01.09.1980", "MIT_STELLV", "EGMF"},
    {"Susanne", "W", "01.01.1980", true, "01.04.2000", "200", "31.12.2003", 40, "Gruppenleiterin",
     "G", "01.09.2000", "MIT_HYGIENE", "EGMM"},
    {"Sigrun", "W", "01.01.1985", true, "01.04.2000", "200", "31.12.2003", 40, "Gruppenleiterin",
     "G", "01.09.2000", "MIT_SICHERHEIT", "EGMF"},
    {"Harry", "M", "03.04.1958", false, "", "", "", 40, "Hausmeister", "600", "01.09.2006",
     "MIT_ERSTHELFER", "EGMM"},
    {"Sally", "W", "18.12.1960", false, "", "", "", 6, "Putzfrau", "600", "01.09.2000", "", "EGMF"},
};

} // namespace

TdmDemo* DemoBRBInstance()
{
    // The application owns the object; QPointer resets itself to null when it is destroyed.
    static QPointer<TdmDemoBRB> instance;
    return QuyModuleInstance(instance, [] { return new TdmDemoBRB(QCoreApplication::instance()); });
}

TdmDemoBRB::TdmDemoBRB(QObject* owner) : TdmDemo(owner) {}

bool TdmDemoBRB::CreateScenario(const TDemodaten_Record& scenario)
{
    // Clears ids left by a scenario built earlier with the same object.
    behinBSHG_ = behinKJHG_ = friedland_ = jamlitz_ = schenkendoebern_ = 0;
    foerderung_ = {};
    switch (scenario.Code) {
    case 1:
        return createEinrichtung(QStringLiteral("SEPA"));
    case 2:
        // Code 2 is the data set of code 3 with another bookkeeping setting. The setting is
        // written after the build, so it replaces whatever the build stored there, and a failed
        // build leaves before it.
        if (!createFriedland())
            return false;
        SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("Agenda"));
        return true;
    case 3:
        return createFriedland();
    case 4:
        return createWriezen();
    case 5:
        return createKoenigsWusterhausen();
    case 6:
        return createDatev();
    case 7:
        return createZentrale();
    default:
        // A code without its own case is still accepted for kinds 1 and 2 and gets the same build
        // as code 1.
        if (scenario.Kind == 1 || scenario.Kind == 2)
            return createEinrichtung(QStringLiteral("SEPA"));
        return false;
    }
}

// Returns the outcome of SetStandardParameters alone; the municipalities are created either way.
bool TdmDemoBRB::startBuilder(const QString& referenzDatum)
{
    _SetDemoDatum(referenzDatum, false);
    const bool result = SetStandardParameters(Bundesland_BB);
    const struct
    {
        const char* kreis;
        const char* plz;
        const char* gemeinde;
        int* id;
    } orte[] = {
        {"LOS", "15848", "Friedland", &friedland_},
        {"LDS", "15868", "Jamlitz", &jamlitz_},
        {"SPN", "03172", "Schenkendöbern", &schenkendoebern_},
    };
    // Each municipality needs its district's address id, so the district is inserted first. The
    // result goes straight into the member named in the row.
    for (const auto& ort : orte) {
        const int kreis = InsertAdr(QStringLiteral("C"), QLatin1String(ort.kreis));
        *ort.id = InsertGemeinde(QString::fromUtf8(ort.gemeinde), QLatin1String(ort.plz), kreis);
    }
    return result;
}

// Runs once per institution. GetOrInsertUnivers looks for an existing entry first, so repeated
// calls are meant to give the same ids again.
void TdmDemoBRB::insertUniversals()
{
    behinBSHG_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("B"),
                                    QStringLiteral("Behinderung nach BSHG"));
    behinKJHG_ = GetOrInsertUnivers(TitelBehinderung, QStringLiteral("K"),
                                    QStringLiteral("Behinderung nach KJHG"));
    for (int i = 0; i < int(foerderung_.size()); ++i) {
        // Index 0 becomes A, index 3 becomes D and so on. The funding columns of the child tables
        // use these indexes.
        const QString buchstabe(QChar(u'A' + i));
        foerderung_[i] = GetOrInsertUnivers(TitelFoerderung, buchstabe,
                                            QStringLiteral("Förderung Tagessatz ") + buchstabe);
    }
}

int TdmDemoBRB::insertStandardPeriod(int ortId, bool einkommen)
{
    const Currency euro(1);
    // Twenty years are wide enough for the contracts from 01.08.2006 and the funding up to
    // 01.08.2007.
    return InsertBeiOrt(ortId, 15, _StrToDemoDate(QStringLiteral("01.01.2000")),
                        _StrToDemoDate(QStringLiteral("01.01.2020")), einkommen, false, false,
                        false, euro, euro);
}

bool TdmDemoBRB::createEinrichtung(const QString& fibu)
{
    const bool result = startBuilder(Stichtag);
    // Written after startBuilder so that the caller's choice wins over a value set with the
    // standard parameters.
    SetParStr(QStringLiteral("ZBVFIBU"), fibu);
    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Doskar"));
    createStandardKita(101, traeger);
    return result;
}

bool TdmDemoBRB::createDatev()
{
    const bool result = startBuilder(Stichtag);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DATEV"));
    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Doskar"));
    const struct
    {
        int nummer;
        const char* kostenstelle;
        const char* kurz;
        // An offset added to child ids, not a finished number: child 123 becomes 40123 in
        // institution 11 and 50123 in institution 12. The ranges stay apart as long as ids are
        // below 10000.
        int aktenzeichen;
    } kitas[] = {{11, "1100", "KT", 40000}, {12, "1200", "ST", 50000}, {13, "1300", "WE", 60000}};
    for (const auto& kita : kitas)
        createStandardKita(kita.nummer, traeger);
    // A separate pass after the creation, because the updates act on children that
    // createStandardKita has already inserted.
    for (const auto& kita : kitas) {
        const QString kst = QLatin1String(kita.kostenstelle);
        SetKitaInt(
            kita.nummer, "KOSTENST_ID",
            GetOrInsertUnivers(TitelKostenstelle, kst, QStringLiteral("Kostenstelle ") + kst));
        SetKitaStr(kita.nummer, "KURZ", QLatin1String(kita.kurz));
        // Children are found through their contracts with this institution; the inner cast makes
        // the parameter an integer for the addition, the outer one turns the sum into text.
        QuyExecSQL(
            qu,
            QStringLiteral(
                "UPDATE VQ_KIND SET BVAKTENZ=CAST(ID + CAST(:VERSATZ AS INTEGER) AS VARCHAR(20)) "
                "WHERE ID IN (SELECT KIND_ID FROM VQ_KINDHIS WHERE NACHKITA=:KITA)"),
            {{"VERSATZ", fb::Value(kita.aktenzeichen)}, {"KITA", fb::Value(kita.nummer)}});
        QuyExecSQL(qu,
                   QStringLiteral("UPDATE VQ_KITA_PK SET KOSTENSTELLE='4660' "
                                  "WHERE KITA_ID=:KITA AND POSART='B'"),
                   {{"KITA", fb::Value(kita.nummer)}});
        qu.close();
    }
    QuyCommitRetaining(&tr);
    return result;
}

bool TdmDemoBRB::createZentrale()
{
    const bool result = startBuilder(Stichtag);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("SEPA"));
    const int doskar = InsertAdr(QStringLiteral("T"), QStringLiteral("Doskar"));
    const int lumra = InsertAdr(QStringLiteral("T"), QStringLiteral("Lumra"));
    // Doskar runs 101 and 102, Lumra the other three. Each institution still has a fee place of
    // its own, as the number is part of its key.
    const std::pair<int, int> kitas[] = {
        {101, doskar}, {102, doskar}, {103, lumra}, {104, lumra}, {105, lumra}};
    // A failing institution stops the build: its error leaves the scenario.
    for (const auto& [nummer, traeger] : kitas)
        createStandardKita(nummer, traeger);
    return result;
}

// The order follows the references: fee kinds need the fee place and its period, the institution
// needs the fee place, staff and groups need the institution, and the children need all of these.
void TdmDemoBRB::createStandardKita(int nummer, int traegerId)
{
    insertUniversals();
    const int ort =
        GetFeePlace(QStringLiteral("BRB_%1").arg(nummer), QStringLiteral("Brandenburg"));
    const int beiOrt = insertStandardPeriod(ort, false);
    BeitragStatistik statistik;
    statistik.frueh = statistik.spaet = statistik.essen = true;
    QHash<QString, int> arten;
    for (const StandardArt& art : StandardArten) {
        statistik.brandenburgP = art.gruppe;
        const int id = InsertBeitrag(
            ort, QLatin1String(art.betreuung), QLatin1String(art.art), QString::fromUtf8(art.bez),
            QStringLiteral("Brandenburger Statistikgruppe %1").arg(art.gruppe),
            QStringLiteral("Nicht ermäßigt"), art.stunden,
            QStringLiteral("%1 Stunden").arg(art.stunden), art.personal, 0, 0, QStringLiteral("G"),
            statistik);
        // Matches KV6, KV8 and KV9 but not K6, K8 or K9, so the flag is set on the preschool kinds
        // alone.
        if (QByteArray(art.art).startsWith("KV"))
            SetBeitragInt(id, "VSBFREI", 1);
        // One row for the whole range from 0 to 999999.99 makes the fee independent of income
        // within it.
        InsertBeiTab(beiOrt, id, Currency(0), Currency::fromDouble(999999.99),
                     Currency(art.beitrag), 1.0, QStringLiteral("N"), Currency(0), QString(),
                     Currency(art.ungekuerzt));
        arten.insert(QLatin1String(art.art), id);
    }

    // The institution lies in Friedland, which is why the Friedland family below counts as local
    // and the Jamlitz family as coming from outside.
    InsertKita(nummer, QStringLiteral("Kita %1").arg(nummer), ort, traegerId, friedland_, 0, 0, 0,
               QString(), QString());
    InsertKitaV(nummer, 14100, QStringLiteral("1,2345"));
    insertStaff(nummer);
    const DemoSchule schule = InsertSchule(nummer);
    const Groups groups = insertGroups(nummer);
    const int spiel = InsertGruppe(
        nummer, QStringLiteral("GSP"), QStringLiteral("Spielegruppe"),
        GetOrInsertUnivers(TitelGruppenart, QStringLiteral("132"), QString()), QString());
    InsertGruppeV(spiel, 14101, QStringLiteral("J"));

    // Position decides: entry i is the fee kind of row i in the child table of
    // insertStandardChildren. A mistyped code would not fail here, since QHash yields 0 for an
    // unknown key.
    const QList<int> standard{arten["U6"], arten["U8"], arten["U9"], arten["K6"], arten["K8"],
                              arten["K9"], arten["H4"], arten["H6"], arten["H7"]};
    for (const auto& [gemeinde, auswaertig] :
         {std::pair{friedland_, false}, std::pair{jamlitz_, true}}) {
        int eb1 = 0;
        const int elt = insertFamily(gemeinde, eb1);
        insertStandardChildren(elt, gemeinde, nummer, auswaertig, standard, {Aufnahme}, groups,
                               schule);
    }

    struct Kind
    {
        const char* geb;
        const char* art;
        int foerderung; // -1: none
    };
    // The first three children are five years old on the admission date; the last, born in 1999,
    // is already seven.
    const Kind vorschule[] = {{"17.01.2001", "KV6", -1},
                              {"18.02.2001", "KV8", -1},
                              {"19.03.2001", "KV9", -1},
                              {"19.04.1999", "KV9", -1}};
    // Same birth dates as the first three preschool children, but with paid fee kinds and funding
    // A, B and C.
    const Kind kindergarten[] = {
        {"17.01.2001", "K6", 0}, {"18.02.2001", "K8", 1}, {"19.03.2001", "K9", 2}};
    // Each call makes one family whose children are all siblings in the play group. The span lets
    // the same code take tables of four and of three rows.
    const auto spielgruppe = [&](std::span<const Kind> kinder) {
        int eb1 = 0;
        const int elt = insertFamily(friedland_, eb1);
        for (const Kind& k : kinder) {
            const int kind = insertChild(elt, friedland_, QLatin1String(k.geb), false);
            InsertKindHisStr(elt, kind, arten[QLatin1String(k.art)], nummer, QStringLiteral("B"),
                             Aufnahme, QString(), Currency());
            if (k.foerderung >= 0)
                InsertKindFoerd(kind, foerderung_[k.foerderung], Aufnahme, EinJahrSpaeter);
            InsertKindGruppeStr(kind, spiel, Aufnahme, QString());
        }
    };
    // The preschool table is used twice for two separate families. With the two standard families
    // of nine children each, the institution ends up with 18 + 4 + 4 + 3 = 29 children.
    spielgruppe(vorschule);
    spielgruppe(vorschule);
    spielgruppe(kindergarten);
}

void TdmDemoBRB::insertStaff(int kitaId)
{
    const int paedagogisch = GetParInt(QStringLiteral("MITKRAFTART_MV_P_ID"));
    const int wirtschaft = GetParInt(QStringLiteral("MITKRAFTART_MV_W_ID"));
    const TDateTime von = _StrToDemoDate(Aufnahme);
    for (const Mitarbeiter& m : Team) {
        const int mit = InsertMitarbeiterStr(
            kitaId, NextSurname(), QLatin1String(m.vor), QLatin1String(m.geschl),
            QLatin1String(m.geb), m.paedagogisch ? QStringLiteral("302") : QStringLiteral("370"),
            m.paedagogisch ? paedagogisch : wirtschaft, true, true);
        // Skips people without a qualification, here the caretaker and the cleaner.
        if (*m.quali)
            InsertMitXFStr(mit, QLatin1String(m.quali), QLatin1String(m.qualiVon),
                           QLatin1String(m.qualiBis));
        InsertMitHisStr(mit, kitaId, 0, m.stunden, QLatin1String(m.als), QLatin1String(m.stelle),
                        QLatin1String(m.ab), QString());
        // The institution must already exist, because one of its columns is pointed at the new
        // employee.
        if (*m.kitaFeld)
            SetKitaInt(kitaId, m.kitaFeld, mit);
        // Runs from the fixed admission date to the system date, so the span grows with the day of
        // the build.
        InsertEGEingaben(3, mit, DemoPreisId(qu, QLatin1String(m.preis)), von, QuySystemDate());
    }
}

// The three group types line up with the age blocks in insertStandardChildren: g01 takes the
// youngest, g02 the kindergarten children and g03 the school children.
TdmDemoBRB::Groups TdmDemoBRB::insertGroups(int kitaId)
{
    const auto gruppe = [&](int nr, const char* art) {
        return InsertGruppe(
            kitaId, QStringLiteral("G0%1").arg(nr), QStringLiteral("Gruppe %1").arg(nr),
            GetOrInsertUnivers(TitelGruppenart, QLatin1String(art), QString()), QString());
    };
    Groups groups;
    groups.g01 = gruppe(1, "131");
    groups.g02 = gruppe(2, "132");
    groups.g03 = gruppe(3, "133");
    return groups;
}

int TdmDemoBRB::insertFamily(int gemeindeId, int& eb1)
{
    // The second guardian's id is dropped; callers receive just the first one through eb1.
    int eb2 = 0;
    return InsertEltern(NextSurname(), eb1, eb2, gemeindeId);
}

int TdmDemoBRB::insertChild(int eltId, int gemeindeId, const QString& geb, bool auswaertig)
{
    // Callers pass only the family id, so the surname is read back from the family's short name.
    // If no row is found, the child gets an empty name.
    QuyExecSQL(qu, QStringLiteral("SELECT KURZ FROM VQ_ELTERN WHERE ID=:ID"),
               {{"ID", fb::Value(eltId)}});
    const QString nam = qu.eof() ? QString() : qu.field(0).asString();
    // The text has been copied into nam, so the query can be closed before the insert.
    qu.close();
    const int kind = InsertKindStr(eltId, nam, geb, 0, auswaertig);
    SetKindInt(kind, "BV_KOMMUNE", gemeindeId);
    return kind;
}

// The child table is paired by index with beitraege, so that list must hold at least nine entries
// in the order U, K, H. Dates in daten each add one contract per child on the same fee kind.
void TdmDemoBRB::insertStandardChildren(int eltId, int gemeindeId, int kitaId, bool auswaertig,
                                        const QList<int>& beitraege, const QStringList& daten,
                                        const Groups& groups, const DemoSchule& schule)
{
    // Funding A-F by index, disability B or K, class index (1a .. 4a, 1b .. 4b) or -1.
    const struct
    {
        const char* geb;
        int foerderung;
        int behinderung; // 1 BSHG, 2 KJHG
        // Index 5 is class 2b, 4 is 1b and 0 is 1a. Only the children born in 1999 attend school.
        int klasse;
        bool aki;
    } kinder[] = {
        {"14.01.2005", 3, 0, -1, false}, {"15.02.2005", 4, 0, -1, false},
        {"16.03.2005", 5, 0, -1, false}, {"14.01.2001", 0, 0, -1, false},
        {"15.02.2001", 1, 0, -1, false}, {"16.03.2001", 2, 0, -1, false},
        {"14.01.1999", -1, 1, 5, false}, {"15.02.1999", -1, 2, 4, false},
        {"16.03.1999", -1, 0, 0, true},
    };
    for (int i = 0; i < 9; ++i) {
        const auto& k = kinder[i];
        const int kind = insertChild(eltId, gemeindeId, QLatin1String(k.geb), auswaertig);
        for (const QString& datum : daten)
            InsertKindHisStr(eltId, kind, beitraege[i], kitaId, QStringLiteral("B"), datum,
                             QString(), Currency());
        // Index 0 is valid and means funding A, so the test is for -1 and not for zero. Disability
        // below works the other way round, with 0 for none.
        if (k.foerderung >= 0)
            InsertKindFoerd(kind, foerderung_[k.foerderung], Aufnahme, EinJahrSpaeter);
        if (k.behinderung != 0)
            InsertKindBehinStr(kind, k.behinderung == 1 ? behinBSHG_ : behinKJHG_, Aufnahme,
                               EinJahrSpaeter);
        if (k.klasse >= 0)
            SetKindInt(kind, "KLASSE_ID", schule.klassen[k.klasse]);
        if (k.aki)
            SetKindStr(kind, "BRB_AKI", QStringLiteral("J"));
        // Rows 0 to 2 go to g01, 3 to 5 to g02 and 6 to 8 to g03. Reordering the table would
        // therefore also move children between groups.
        const int gruppe = i < 3 ? groups.g01 : i < 6 ? groups.g02 : groups.g03;
        InsertKindGruppeStr(kind, gruppe, Aufnahme, QString());
    }
}
