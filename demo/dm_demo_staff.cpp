// The team of a demo institution with its groups, shifts, attendance and meal money, its
// inventory, a school, the leader and the children that are only registered.

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "demo/dm_demo.h"
#include "services/cache/dm_fast.h"
#include "services/fees/meal_money.h"
#include "services/sp_wrappers.h"

#include <vector>

namespace {

// Value-list titles.
constexpr int TitelGruppenart = 41;
constexpr int TitelInventarArt = 54;
constexpr int TitelIntervall = 56;
constexpr int TitelStandort = 57;

// The values index the shift id array in CreateGroupsAndStaff, so both must keep the same order
// and length. SG2 has the value 5 and picks the entry "Schicht S G2". A new shift needs its entry
// at the same position there.
enum class Schicht
{
    Keine,
    FG1,
    FG2,
    FG3,
    SG1,
    SG2,
    SG3,
    Frueh,
    Spaet
};

// Index into gruppenRollen in CreateGroupsAndStaff: it selects a group and the staff field of that
// group. G2Mit2 has the value 5 and leads to the second group's MIT2_ID. Reordering the values
// without the array puts people into the wrong group.
enum class Gruppe
{
    Keine,
    G1Mit1,
    G2Mit1,
    G3Mit1,
    G1Mit2,
    G2Mit2,
    G3Mit2
};

struct Person
{
    const char* vorname;
    const char* geschl;
    bool paedagogisch;
    const char* schluessel;
    int alter;
};

// Both "Zurueck" values are handed on as offsets, not dates, so the employment history moves with
// the day the demo data is created. Where ausbildung is nullptr, ausbildungZurueck is not read.
struct Stelle
{
    const char* ausbildung; // nullptr: no training record
    int ausbildungZurueck;
    double stunden;
    const char* als;
    const char* stellenplan;
    int zurueck;
};

struct Alltag
{
    // A price code, not an id. It is resolved through KURZ in VQ_PREISE when the daily data is
    // written.
    const char* preis;
    bool mittagessen; // planner status with lunch, else with breakfast
    Schicht schicht;
    const char* fortbildung;
    int fortbildungTag; // days before today; -1: the first four days of this month
};

// One row of the team table, consumed in two passes: person, stelle, kitaRollen and gruppe while
// the member is inserted, alltag afterwards through the id gained in the first pass.
struct Mitarbeiter
{
    Person person;
    Stelle stelle;
    // Field names of the institution record that receive this member's id; an empty list writes
    // none. An initializer_list does not own its elements, so a Mitarbeiter copied out of the
    // table still refers to the table's arrays.
    std::initializer_list<const char*> kitaRollen;
    Gruppe gruppe;
    Alltag alltag;
};

// The row order matters where two rows name the same role. MIT_STELLV2 is first written with the
// id of the third row and then replaced by that of the sixth, which is the one that remains.
// MIT_HYGIENE and MIT_SICHERHEIT pass from the fourth and fifth row to the seventh and eighth in
// the same way.
const Mitarbeiter team[] = {
    {{"Lisa", "W", true, "302", 33},
     {"210", 156, 40, "Leiterin", "L", 24},
     {"MIT_LEITERIN"},
     Gruppe::Keine,
     {"EGMM", true, Schicht::Spaet, "Kindergartenrecht", -1}},
    {{"Monika", "W", true, "302", 28},
     {"230", 60, 40, "Stellv. Leiterin", "S", 36},
     {"MIT_STELLV"},
     Gruppe::Keine,
     {"EGMF", false, Schicht::Frueh, "Aufgaben der Stellvertreterin", -1}},
    {{"Susanne", "W", true, "302", 31},
     {"230", 60, 40, "Gruppenleiterin", "S", 36},
     {"MIT_STELLV2"},
     Gruppe::G1Mit1,
     {"EGMF", false, Schicht::SG1, "Erste Hilfe", 0}},
    {{"Sybille", "W", true, "302", 29},
     {"200", 72, 40, "Gruppenleiterin", "G", 60},
     {"MIT_HYGIENE"},
     Gruppe::G2Mit1,
     {"EGMM", true, Schicht::SG2, "Erste Hilfe", 1}},
    {{"Sigrun", "W", true, "302", 45},
     {"200", 300, 40, "Gruppenleiterin", "G", 276},
     {"MIT_SICHERHEIT"},
     Gruppe::G3Mit1,
     {"EGMF", true, Schicht::SG3, "Erste Hilfe", 2}},
    {{"Sylvia", "W", true, "302", 31},
     {"230", 60, 40, "Gruppenleiterin", "S", 36},
     {"MIT_STELLV2"},
     Gruppe::G1Mit2,
     {"EGMF", false, Schicht::FG1, "Erste Hilfe", 3}},
    {{"Sabine", "W", true, "302", 29},
     {"200", 72, 40, "Gruppenleiterin", "G", 60},
     {"MIT_HYGIENE"},
     Gruppe::G2Mit2,
     {"EGMM", true, Schicht::FG2, "Erste Hilfe", 4}},
    {{"Steffanie", "W", true, "302", 45},
     {"200", 300, 40, "Gruppenleiterin", "G", 276},
     {"MIT_SICHERHEIT", "MIT_KINDERSCHUTZ"},
     Gruppe::G3Mit2,
     {"EGMF", true, Schicht::FG3, "Erste Hilfe", 5}},
    {{"Harry", "M", false, "370", 54},
     {nullptr, 0, 40, "Hausmeister", "600", 120},
     {"MIT_ERSTHELFER"},
     Gruppe::Keine,
     {"EGMM", false, Schicht::Keine, "Erste Hilfe", 6}},
    {{"Sally", "W", false, "370", 45},
     {nullptr, 0, 6, "Putzfrau", "600", 240},
     {},
     Gruppe::Keine,
     {"EGMF", true, Schicht::Keine, "Erste Hilfe", 7}},
};

} // namespace

// Works in dependent steps: the groups come first because shifts and staff roles need their ids,
// then the shifts, the members, their daily data, and last the meal positions and the inventory.
// The three references are outputs; their incoming values are overwritten.
void TdmDemo::CreateGroupsAndStaff(int kitaId, int& gruppe1, int& gruppe2, int& gruppe3)
{
    const auto gruppenart = [this](const char* kurz) {
        return GetOrInsertUnivers(TitelGruppenart, QLatin1String(kurz), QString());
    };
    gruppe1 = InsertGruppe(kitaId, QStringLiteral("Gruppe 1"), QStringLiteral("G01"),
                           gruppenart("503"), QStringLiteral("K"));
    gruppe2 = InsertGruppe(kitaId, QStringLiteral("Gruppe 2"), QStringLiteral("G02"),
                           gruppenart("504"), QStringLiteral("T"));
    gruppe3 = InsertGruppe(kitaId, QStringLiteral("Gruppe 3"), QStringLiteral("G03"),
                           gruppenart("523"), QStringLiteral("T"));

    // Position equals the Schicht value. Slot 0 belongs to Keine and is a filler, since members
    // without a shift are skipped below. A braced list is evaluated from left to right, so the
    // shifts are inserted in the order written. The early and late duty pass 0 instead of a group
    // id.
    const std::array<int, 9> schichten{
        0,
        InsertSchicht(kitaId, QStringLiteral("Schicht F G1"), QStringLiteral("0700"), gruppe1),
        InsertSchicht(kitaId, QStringLiteral("Schicht F G2"), QStringLiteral("0700"), gruppe2),
        InsertSchicht(kitaId, QStringLiteral("Schicht F G3"), QStringLiteral("0700"), gruppe3),
        InsertSchicht(kitaId, QStringLiteral("Schicht S G1"), QStringLiteral("0830"), gruppe1),
        InsertSchicht(kitaId, QStringLiteral("Schicht S G2"), QStringLiteral("0830"), gruppe2),
        InsertSchicht(kitaId, QStringLiteral("Schicht S G3"), QStringLiteral("0830"), gruppe3),
        InsertSchicht(kitaId, QStringLiteral("Frühdienst"), QStringLiteral("0600"), 0),
        InsertSchicht(kitaId, QStringLiteral("Spätdienst"), QStringLiteral("1000"), 0),
    };
    // Position equals the Gruppe value. The group ids are copied here, so the array has to be
    // built after the three groups exist. The null field name in slot 0 makes the loop skip
    // members without a group.
    const std::array<std::pair<int, const char*>, 7> gruppenRollen{{{0, nullptr},
                                                                    {gruppe1, "MIT1_ID"},
                                                                    {gruppe2, "MIT1_ID"},
                                                                    {gruppe3, "MIT1_ID"},
                                                                    {gruppe1, "MIT2_ID"},
                                                                    {gruppe2, "MIT2_ID"},
                                                                    {gruppe3, "MIT2_ID"}}};

    // Runs parallel to team: the loop adds one id per row without skipping any, so ids[3] belongs
    // to team[3]. The second loop relies on this.
    std::vector<int> ids;
    for (const Mitarbeiter& m : team) {
        const QString nam = NextSurname();
        const int id = InsertMitarbeiter(
            kitaId, nam, QLatin1String(m.person.vorname), QLatin1String(m.person.geschl),
            RandomBirthDate(m.person.alter), QLatin1String(m.person.schluessel),
            m.person.paedagogisch ? mitKraftArten_[0] : mitKraftArten_[1], true, true);
        // Caretaker and cleaner have no training code in the table, so no training record is
        // written for them.
        if (m.stelle.ausbildung)
            InsertMitXFMonate(id, QLatin1String(m.stelle.ausbildung), m.stelle.ausbildungZurueck,
                              24);
        InsertMitHisMonate(id, kitaId, 0, m.stelle.stunden, QString::fromUtf8(m.stelle.als),
                           QLatin1String(m.stelle.stellenplan), m.stelle.zurueck, 0);
        // In table order: a later member takes over a role field.
        for (const char* rolle : m.kitaRollen)
            SetKitaInt(kitaId, rolle, id);
        if (const auto& [gruppe, feld] = gruppenRollen[size_t(m.gruppe)]; feld)
            SetGruppeInt(gruppe, feld, id);
        ids.push_back(id);
    }

    const TDateTime jahrBeginn = QuyThisKitaYearStart();
    const TDateTime jahrEnde = QuyThisKitaYearEnd();
    const int mitMittag = EnsureKalSta(QStringLiteral("M"), QStringLiteral("M"),
                                       QStringLiteral("anwesend mit Mittagessen"));
    const int mitFruehstueck = EnsureKalSta(QStringLiteral("N"), QStringLiteral("M"),
                                            QStringLiteral("anwesend mit Frühstück"));
    // Second pass, over the stored ids. Price entries and planner run from the start of the
    // institution's year to the system date, while attendance is created up to one day past the
    // year's end.
    for (size_t i = 0; i < ids.size(); ++i) {
        const Alltag& m = team[i].alltag;
        const int id = ids[i];
        // Several prices may share one KURZ; ordering by ID and taking the first row makes the
        // choice repeatable.
        const int preis =
            scalarInt(QStringLiteral("SELECT FIRST 1 ID FROM VQ_PREISE WHERE KURZ=:KURZ ORDER "
                                     "BY ID"),
                      {{"KURZ", fb::Value(QLatin1String(m.preis))}});
        InsertEGEingaben(3, id, preis, jahrBeginn, QuySystemDate());
        InsertPlaner(id, QStringLiteral("M"), m.mittagessen ? mitMittag : mitFruehstueck,
                     jahrBeginn, QuySystemDate());
        if (m.schicht != Schicht::Keine)
            CreateMitAnwesenheit(id, schichten[size_t(m.schicht)], jahrBeginn, jahrEnde + 1);
        const QString fortbildung = QString::fromUtf8(m.fortbildung);
        // A value of -1 gives a four-day training from the first to the fourth of the current
        // month. Other values count back from today, so 5 means five days ago, and pass an empty
        // end date.
        if (m.fortbildungTag < 0)
            InsertMitXF(id, fortbildung, QuyThisMonthStart(), QuyThisMonthStart() + 3);
        else
            InsertMitXF(id, fortbildung, QuyToday() - m.fortbildungTag, TDateTime());
    }

    // Has to follow the loop above, because it derives each person's range from the planner rows
    // written there.
    CreateStaffMealPositions();
    CreateInventar(kitaId);
}

// Inserts the addresses and list entries first, since the inventory rows refer to them by id, and
// commits at the end.
void TdmDemo::CreateInventar(int kitaId)
{
    const int moebelHersteller = InsertAdr(QStringLiteral("H"), QStringLiteral("Möbelhersteller"));
    const int moebelLieferant = InsertAdr(QStringLiteral("L"), QStringLiteral("Möbellieferant"));
    const int spielHersteller =
        InsertAdr(QStringLiteral("H"), QStringLiteral("Spielgerätehersteller"));
    const int spielLieferant =
        InsertAdr(QStringLiteral("L"), QStringLiteral("Spielgerätelieferant"));
    // The short codes are plain ASCII, whereas the descriptions can hold umlauts such as in
    // "jährlich" and therefore need the UTF-8 conversion. A code counts within its title: "S" is
    // used for both a location and an inventory kind.
    const auto liste = [this](int titel, const char* kurz, const char* bez) {
        return GetOrInsertUnivers(titel, QLatin1String(kurz), QString::fromUtf8(bez));
    };
    const int zweiJaehrlich = liste(TitelIntervall, "020000", "2-jährlich");
    const int jaehrlich = liste(TitelIntervall, "010000", "jährlich");
    const int zimmer = liste(TitelStandort, "Z", "");
    const int spielplatz = liste(TitelStandort, "S", "");
    const int moebel = liste(TitelInventarArt, "M", "");
    const int spielgeraet = liste(TitelInventarArt, "S", "");

    // The spielplatz flag alone decides manufacturer, supplier, interval, location and kind. The
    // seesaw "Wippe" thus gets the playground addresses, the yearly interval and "S" in both
    // lists. The chairs are one row with anzahl 12, not twelve rows.
    struct Stueck
    {
        int anzahl;
        const char* kurz;
        const char* ort;
        int cent;
        bool spielplatz;
    };
    const Stueck stuecke[] = {
        {12, "Kinderstuhl", "Gruppenzimmer 1", 5900, false},
        {3, "Kindertisch", "Gruppenzimmer 1", 12900, false},
        {1, "Schrank", "Gruppenzimmer 1", 29900, false},
        {12, "Kinderstuhl", "Gruppenzimmer 2", 6100, false},
        {3, "Kindertisch", "Gruppenzimmer 2", 13100, false},
        {1, "Schrank", "Gruppenzimmer 2", 30100, false},
        {1, "Wippe", "oberer Spielplatz", 56700, true},
        {1, "Schaukel", "oberer Spielplatz", 67800, true},
    };
    const TDateTime eingang = QuyIncMonth(QuySystemDate(), -48);
    // The raw currency value is a hundred times the cent amount: 5900 cents become 590000.
    // Widening to qint64 before multiplying keeps the product out of int range limits.
    for (const Stueck& s : stuecke)
        InsertInventar(kitaId, s.anzahl, s.spielplatz ? spielHersteller : moebelHersteller,
                       s.spielplatz ? spielLieferant : moebelLieferant,
                       s.spielplatz ? jaehrlich : zweiJaehrlich, s.spielplatz ? spielplatz : zimmer,
                       s.spielplatz ? spielgeraet : moebel, Currency::fromRaw(qint64(s.cent) * 100),
                       QLatin1String(s.kurz), QLatin1String(s.ort), QStringLiteral("Stk"), eingang);
    QuyCommitRetaining(&tr);
}

// Takes no institution: it handles every person with planner rows of ART "M", including those from
// earlier calls. The commit comes before LoadAll, so the cache is refilled after the new rows are
// committed, as a reader in another transaction would need.
void TdmDemo::CreateStaffMealPositions()
{
    QuyCommitRetaining(&tr);
    dmFast()->LoadAll();
    struct Planer
    {
        int person;
        TDateTime von, bis;
    };
    // The ranges are copied out and qu2 is closed before the calculation starts, so no cursor
    // stays open while further statements run.
    std::vector<Planer> planer;
    QuyExecSQL(qu2,
               QStringLiteral("SELECT PERSON_ID, MIN(DATUM), MAX(DATUM) FROM VQ_PLANER WHERE "
                              "ART=:ART GROUP BY PERSON_ID ORDER BY PERSON_ID"),
               {{"ART", fb::Value(QStringLiteral("M"))}});
    for (; !qu2.eof(); qu2.next())
        planer.push_back(
            {qu2.field(0).asInteger(), qu2.field(1).asDateTime(), qu2.field(2).asDateTime()});
    qu2.close();
    // Tests the first day of successive months and stops at the first one whose meal money does
    // not come from attendance alone being ruled out by the cache check. For a range from 10
    // August to 15 October these are 1 August, 1 September and 1 October. If none passes the
    // check, the person gets no booking.
    for (const Planer& p : planer)
        // The booking covers the whole planner range: one month of a planner mode is enough.
        for (TDateTime monat = QuyStartOfMonth(p.von); monat < p.bis; monat = QuyIncMonth(monat, 1))
            if (dmFast()->IstEssengeldMitarbeiterAusAnwesenheit(monat)) {
                dmPreiseOT()->CalcEssengeldGesamt(dt, qu, QStringLiteral("M"), p.person);
                break;
            }
    QuyCommitRetaining(&tr);
}

// Teachers are inserted before the classes because a class stores its teacher's id. Both arrays
// are matched by index: index 5 gives "Klassenlehrer 2b", class "2b" and grade 2.
TdmDemo::DemoSchule TdmDemo::InsertSchule(int nummer)
{
    DemoSchule schule;
    schule.schuleId =
        InsertKitaAdr(nummer, QStringLiteral("D"), QStringLiteral("Grundschule %1").arg(nummer));
    // "1a" .. "4a", then "1b" .. "4b".
    const auto klasse = [](size_t i) {
        return QString::number(i % 4 + 1) + QChar(i < 4 ? u'a' : u'b');
    };
    for (size_t i = 0; i < schule.lehrer.size(); ++i)
        schule.lehrer[i] = InsertKitaAdr(nummer, QStringLiteral("F"),
                                         QStringLiteral("Klassenlehrer ") + klasse(i));
    for (size_t i = 0; i < schule.klassen.size(); ++i)
        schule.klassen[i] =
            InsertKlasse(schule.schuleId, klasse(i), schule.lehrer[i], int(i % 4 + 1));
    return schule;
}

// A stored 0 means that there is no leader yet. The new id is written back, so a later call finds
// it instead of adding another person. After CreateGroupsAndStaff the field already holds the
// leader from the team table; in the reverse order that method replaces the one created here.
int TdmDemo::GetOrCreateLeiterin(int kitaId)
{
    int id = KitaIntField(kitaId, QStringLiteral("MIT_LEITERIN"));
    if (id == 0) {
        const QString nam = NextSurname();
        id = InsertMitarbeiterStr(kitaId, nam, QStringLiteral("Lisa"), QStringLiteral("W"),
                                  QStringLiteral("01.12.1970"), QStringLiteral("100"),
                                  mitKraftArten_[0], true, true);
        SetKitaInt(kitaId, "MIT_LEITERIN", id);
    }
    return id;
}

// Creates the parents first, because the child needs the family id. The child is registered the
// day after its birth, so a birth on 14 May gives 15 May, and the registration number is drawn for
// that same day. No contract or group is written here.
int TdmDemo::InsertAnmeldung(const QString& nam, int kitaId, int beitragId, int gebJahr)
{
    const TDateTime geb = RandomDateInYear(gebJahr);
    int eb1 = 0;
    int eb2 = 0;
    const int eltId = InsertEltern(nam, eb1, eb2);
    const int kindId = InsertKind(eltId, nam, geb, eb1, false);
    SetKindInt(kindId, "KITA_ID", kitaId);
    SetKindInt(kindId, "ANMELDKITA", kitaId);
    SetKindInt(kindId, "ANMELDBEITRAGSART", beitragId);
    SetKindDate(kindId, "DATANMELDUNG", geb + 1);
    SetKindStr(kindId, "ANMELDNUM", GetAnmeldNummer(qu, geb + 1));
    SetKindStr(kindId, "STATUS", QStringLiteral("0"));
    return kindId;
}
