// The team and the standard children list of the Mecklenburg-Vorpommern institutions.

#include "base/dates/date_format.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "demo/demo_state_lookups.h"
#include "demo/dm_demo_mv.h"

namespace {

constexpr int TitelHerkunft = 2;
constexpr int TitelSprache = 3;
constexpr int TitelWiedervorlage = 25;

// The tables give von, bis, code, while InsertMitXFStr takes the code first; createStaff does the
// reordering.
struct Qualifikation
{
    const char* von;
    const char* bis;
    const char* code;
};

// The value doubles as the index into arten in createStaff, so the order here and the order of the
// four parameters there must stay the same.
enum Art
{
    P,
    A,
    Z,
    W
};

// One person of the team. The rows of Team are filled by position, so a field added or moved here
// shifts the values after it. Names, dates and codes are converted with QLatin1String and have to
// stay plain ASCII; programm goes through fromUtf8 and may hold umlauts.
struct Kraft
{
    const char* vor;
    const char* namenszusatz;
    Art art;
    const char* geb;
    // Copying an initializer_list copies no elements. Rows that name Leitung or Erzieherin refer
    // to those static arrays, which therefore have to stay at namespace scope and be defined
    // before Team.
    std::initializer_list<Qualifikation> qualifikationen;
    bool pruefungen; // exams, work areas and focus of head and deputy
    // Null means no programme: createStaff then skips InsertMitXJ and does not read
    // programmStunden.
    const char* programm;
    double programmStunden;
    double stunden;
    const char* als;
    const char* code;
    const char* seit;
    // Empty braces give five zeros. createStaff does not compare the hours with stunden: Sigrun
    // has 40 in K and 5 in KI with stunden 40, while Saskia has 7 in HI and 10 + 11 + 12 in
    // fortbildung, which add up to 40.
    std::array<double, 5> altersgruppen; // U, K, H, KI, HI
    std::array<double, 3> fortbildung;
    // Kita columns that receive this person's id. A column may occur in several rows:
    // MIT_SICHERHEIT is set with Susanne's id first and with Sigrun's afterwards, so the order of
    // Team counts.
    std::initializer_list<const char*> felder;
    bool mittag; // meal price "EGMM", else "EGMF"
    int werte;   // 0 none, 1 head, 2 deputy, 3 "Susanne", 4 the rest
};

const std::initializer_list<Qualifikation> Leitung = {{"01.01.1990", "31.12.1992", "210"},
                                                      {"01.05.1993", "31.05.1993", "211"}};
const std::initializer_list<Qualifikation> Erzieherin = {{"01.01.2000", "31.12.2003", "200"}};

// Exactly one row carries werte 1, and its id becomes the result of createStaff. The loop draws
// one surname per row in this order, so a row inserted in the middle moves the people after it one
// surname further.
const Kraft Team[] = {
    {"Lisa",
     " (L)",
     P,
     "01.12.1970",
     Leitung,
     true,
     nullptr,
     0,
     40,
     "Leiterin",
     "L",
     "01.09.1990",
     {},
     {},
     {"MIT_LEITERIN"},
     true,
     1},
    {"Lotte",
     " (S)",
     P,
     "01.12.1972",
     Leitung,
     true,
     nullptr,
     0,
     40,
     "stellv. Leiterin",
     "S",
     "01.09.1990",
     {},
     {},
     {"MIT_STELLV"},
     true,
     2},
    {"Susanne",
     "",
     P,
     "01.01.1980",
     {{"01.01.2000", "31.12.2003", "200"}, {"01.01.2002", "31.12.2005", "211"}},
     false,
     nullptr,
     0,
     40,
     "Gruppenleiterin",
     "G",
     "01.09.2000",
     {40, 0, 0, 0, 0},
     {},
     {"MIT_STELLV2", "MIT_SICHERHEIT"},
     true,
     3},
    {"Sigrun",
     "",
     P,
     "01.02.1985",
     Erzieherin,
     false,
     "Frühe Chancen",
     20,
     40,
     "Gruppenleiterin",
     "G",
     "01.09.2006",
     {0, 40, 0, 5, 0},
     {},
     {"MIT_ERSTHELFER", "MIT_SICHERHEIT"},
     false,
     4},
    {"Simone",
     "",
     P,
     "01.03.1985",
     Erzieherin,
     false,
     "DESK",
     10,
     40,
     "Gruppenleiterin",
     "G",
     "01.09.2006",
     {0, 0, 40, 0, 10},
     {},
     {"MIT_HYGIENE"},
     false,
     4},
    {"Saskia",
     "",
     P,
     "01.04.1985",
     Erzieherin,
     false,
     nullptr,
     0,
     40,
     "Gruppenleiterin",
     "G",
     "01.09.2006",
     {0, 0, 0, 0, 7},
     {10, 11, 12},
     {"MIT_HYGIENE"},
     false,
     4},
    {"Anne",
     "",
     A,
     "01.01.1987",
     Erzieherin,
     false,
     nullptr,
     0,
     20,
     "Gruppenleiterin",
     "G",
     "01.09.2006",
     {0, 10, 10, 0, 0},
     {},
     {},
     false,
     4},
    {"Antje",
     "",
     A,
     "01.02.1987",
     Erzieherin,
     false,
     nullptr,
     0,
     20,
     "Gruppenleiterin",
     "G",
     "01.09.2006",
     {10, 10, 0, 0, 0},
     {},
     {},
     false,
     4},
    {"Zantia",
     "",
     Z,
     "01.09.1988",
     Erzieherin,
     false,
     nullptr,
     0,
     30,
     "Gruppenleiterin",
     "G",
     "01.09.2006",
     {10, 10, 10, 0, 0},
     {},
     {},
     false,
     4},
    {"Zoe",
     "",
     Z,
     "01.10.1988",
     Erzieherin,
     false,
     nullptr,
     0,
     30,
     "Gruppenleiterin",
     "G",
     "01.09.2006",
     {30, 0, 0, 0, 0},
     {},
     {},
     false,
     4},
    {"Harry",
     "",
     W,
     "03.04.1958",
     {},
     false,
     nullptr,
     0,
     40,
     "Hausmeister",
     "600",
     "01.09.2006",
     {},
     {},
     {"MIT_ERSTHELFER"},
     true,
     0},
    {"Sally",
     "",
     W,
     "18.12.1960",
     {},
     false,
     nullptr,
     0,
     6,
     "Putzfrau",
     "600",
     "01.09.2000",
     {},
     {},
     {"MIT_ERSTHELFER"},
     false,
     0},
};

struct Standardkind
{
    const char* geb;
    const char* art;
    int gruppe;
    int kommune; // index of the scenario's municipalities: 0 Bergen, 1 Stralsund, 2 Harvel
    int typ;     // 0 none, else the child value 11200 + typ
    bool russisch;
    bool russland;
    // Both numbers count from 1, and createStandardKinder subtracts 1 to index arrays of two, so
    // only 1 and 2 are valid.
    int kasse; // code 18: first or second insurer and doctor
    int arzt;
};

// Letter, group and birth year belong together: U is group 1 and 2006, K group 2 and 2004, H group
// 3 and 2000. The digits of the code repeat the day of birth, so K05 is born on 05.02.2004.
constexpr Standardkind Standardkinder[] = {
    {"01.02.2006", "U01", 1, 1, 0, false, false, 1, 1},
    {"02.02.2006", "U02", 1, 1, 0, false, false, 2, 1},
    {"03.02.2000", "H03", 3, 1, 0, false, false, 2, 1},
    {"04.02.2006", "U04", 1, 1, 0, false, true, 1, 1},
    {"05.02.2004", "K05", 2, 1, 12, false, false, 1, 1},
    {"06.02.2004", "K06", 2, 1, 13, false, false, 2, 2},
    {"07.02.2000", "H07", 3, 1, 0, true, true, 2, 2},
    {"08.02.2004", "K08", 2, 1, 14, false, false, 2, 2},
    {"09.02.2004", "K09", 2, 1, 0, false, false, 2, 2},
    {"10.02.2004", "K10", 2, 0, 0, false, false, 1, 2},
    {"11.02.2004", "K11", 2, 2, 0, false, false, 1, 2},
};

} // namespace

// Creates the people in Team for the Kita and returns the id of the head, or 0 if no row had werte
// 1. The four MITKRAFTART parameters are read at the start and have to be set before the call.
int TdmDemoMV::createStaff(int kitaId)
{
    const std::array<int, 4> arten{GetParInt(QStringLiteral("MITKRAFTART_MV_P_ID")),
                                   GetParInt(QStringLiteral("MITKRAFTART_MV_A_ID")),
                                   GetParInt(QStringLiteral("MITKRAFTART_MV_Z_ID")),
                                   GetParInt(QStringLiteral("MITKRAFTART_MV_W_ID"))};
    const int egmm = DemoPreisId(qu, QStringLiteral("EGMM"));
    const int egmf = DemoPreisId(qu, QStringLiteral("EGMF"));
    const TDateTime heute = QuySystemDate();
    int leiterin = 0;
    for (const Kraft& k : Team) {
        const QString nam = NextSurname() + QLatin1String(k.namenszusatz);
        // The first name decides the sex: Harry is the one row entered as M, and another man in
        // Team would need this test widened. Art W selects 500 in place of 100.
        const int mit = InsertMitarbeiterStr(
            kitaId, nam, QLatin1String(k.vor),
            qstrcmp(k.vor, "Harry") == 0 ? QStringLiteral("M") : QStringLiteral("W"),
            QLatin1String(k.geb), k.art == W ? QStringLiteral("500") : QStringLiteral("100"),
            arten[size_t(k.art)], true, true);
        if (k.werte == 1)
            leiterin = mit;
        for (const Qualifikation& q : k.qualifikationen)
            InsertMitXFStr(mit, QLatin1String(q.code), QLatin1String(q.von), QLatin1String(q.bis));
        if (k.pruefungen) {
            InsertMitXPStr(mit, QStringLiteral("30.05.1991"),
                           {QStringLiteral("1.Staatsexamen"), QStringLiteral("sehr gut")});
            InsertMitXPStr(mit, QStringLiteral("30.05.1992"),
                           {QStringLiteral("2.Staatsexamen"), QStringLiteral("gut")});
            InsertMitXE(mit, 1, QStringLiteral("Einsatzbereich 1"));
            InsertMitXE(mit, 2, QStringLiteral("Einsatzbereich 2"));
            InsertMitXS(mit, 1, QStringLiteral("Schwerpunkt 1"));
            InsertMitXS(mit, 2, QStringLiteral("Schwerpunkt 2"));
        }
        // The programme runs over the Kita year that contains heute, not over the period of
        // employment.
        if (k.programm)
            InsertMitXJ(mit, QString::fromUtf8(k.programm), k.programmStunden,
                        QuyStartOfKitaYear(heute), QuyEndOfKitaYear(heute));
        // The hours by age group and for training belong to this history row, so its id is needed
        // before the two setters can run.
        const int his = InsertMitHisStr(mit, kitaId, 0, k.stunden, QLatin1String(k.als),
                                        QLatin1String(k.code), QLatin1String(k.seit), QString());
        SetMitHisStunden(his, k.altersgruppen);
        SetMitHisFortbildung(his, k.fortbildung);
        for (const char* feld : k.felder)
            SetKitaInt(kitaId, feld, mit);
        InsertEGEingaben(3, mit, k.mittag ? egmm : egmf,
                         _StrToDemoDate(QStringLiteral("01.08.2006")), heute);

        if (k.werte == 1 || k.werte == 2) {
            const bool kopf = k.werte == 1;
            InsertAdrV(mit, 1, kopf ? QStringLiteral("30") : QStringLiteral("20"));
            InsertAdrV(mit, 2, kopf ? QStringLiteral("10") : QStringLiteral("20"));
            InsertAdrV(mit, 6, QStringLiteral("N"));
            InsertAdrV(mit, 7, QStringLiteral("J"));
            // The dates go through _StrToDemoDate and back to text, so what is stored follows the
            // demo conversion and not the literal.
            InsertAdrV(mit, 3, QuyDateToStr(_StrToDemoDate(QStringLiteral("31.07.2007"))));
            InsertAdrV(mit, 4, QuyDateToStr(_StrToDemoDate(QStringLiteral("01.09.2005"))));
            InsertAdrV(mit, 5, kopf ? QStringLiteral("Stralsund") : QStringLiteral("Rostock"));
        }
        // Harry and Sally have werte 0 and are left out. Susanne, werte 3, gets kreis 02 and
        // stelle 385; the people with werte 4 get 03 and 375. Head and deputy get stelle 400 and
        // an empty kreis.
        if (k.werte != 0) {
            const char* kreis = k.werte <= 2 ? "" : k.werte == 3 ? "02" : "03";
            const char* stelle = k.werte <= 2 ? "400" : k.werte == 3 ? "385" : "375";
            const std::pair<int, QString> werte[] = {
                {11307, QStringLiteral("1")},
                {11308, k.werte <= 2 ? QStringLiteral("4") : QStringLiteral("1")},
                {11309, QLatin1String(kreis)},
                {11506, QLatin1String(stelle)},
                {11311, QStringLiteral("1")},
                {11312, QStringLiteral("1")},
            };
            // An empty value is skipped rather than stored, so for head and deputy 11309 is not
            // written and five of the six rows remain.
            for (const auto& [art, wert] : werte)
                if (!wert.isEmpty())
                    InsertAdrV(mit, art, wert);
        }
    }
    return leiterin;
}

// Creates the families of Standardkinder with their children, who attend from start on. kommunen_
// has to hold at least three ids, and groups 1 to 3 of the Kita are needed. With drumlin each
// family gets two children, 22 in place of 11, plus meals and extras; mitKasseUndArzt decides
// whether insurer and doctor are entered on the child.
void TdmDemoMV::createStandardKinder(int kitaId, int ortId, const QString& start, bool drumlin,
                                     bool mitKasseUndArzt)
{
    const int herkunft =
        GetOrInsertUnivers(TitelHerkunft, QStringLiteral("Ru"), QStringLiteral("Russland"));
    const int sprache =
        GetOrInsertUnivers(TitelSprache, QStringLiteral("Ru"), QStringLiteral("russisch"));
    const int befristung = GetOrInsertUnivers(TitelWiedervorlage, QStringLiteral("BF_JUGENDAMT"),
                                              QStringLiteral("Befristung Jugendamt"));
    const std::array<int, 2> kassen{InsertAdr(QStringLiteral("K"), QStringLiteral("Universa")),
                                    InsertAdr(QStringLiteral("K"), QStringLiteral("Barmer"))};
    const std::array<int, 2> aerzte{
        InsertAdr(QStringLiteral("A"), QStringLiteral("Dr. med. Hausmann")),
        InsertAdr(QStringLiteral("A"), QStringLiteral("Dr. med. Kinderling"))};
    const int zahlerJugendamt = InsertAdr(QStringLiteral("Z"), QStringLiteral("Zahler Jugendamt"));
    const int frueh = DemoPreisId(qu, QStringLiteral("EGKF"));
    const int mittag = DemoPreisId(qu, QStringLiteral("EGKM"));
    const int englisch = DemoPreisId(qu, QStringLiteral("Englisch"));
    const int tanz = DemoPreisId(qu, QStringLiteral("Tanz"));

    for (const Standardkind& s : Standardkinder) {
        const QString nam = NextSurname();
        const int kommune = kommunen_[size_t(s.kommune)];
        int eb1 = 0;
        int eb2 = 0;
        // InsertEltern fills eb1 and eb2 with the ids of the two parent addresses, so the calls
        // that use them have to come after it.
        const int elt = InsertEltern(nam, eb1, eb2, kommune);
        SetAdrStr(eb1, "BVAKTENZ", 30, QString::number(eb1));
        SetAdrStr(eb2, "BVAKTENZ", 30, QString::number(eb2));
        if (s.russland)
            SetAdrInt(eb2, "HERKUNFT", herkunft);
        // The second child shares family, surname and birth date with the first; its id differs,
        // and the id picks the meal and the extras below.
        for (int n = 0; n < (drumlin ? 2 : 1); ++n) {
            const int kind = InsertKindStr(elt, nam, QLatin1String(s.geb), eb1, false);
            if (s.russisch)
                SetKindInt(kind, "SPRACHE", sprache);
            InsertKindHisStr(elt, kind, FindBeitragId(ortId, QLatin1String(s.art)), kitaId,
                             QStringLiteral("B"), start, QString(), Currency());
            InsertKindGruppeStr(kind, gruppe(kitaId, s.gruppe), start, QString());
            InsertWiedervorlage(QStringLiteral("K"), kind, QStringLiteral("Befristung Jugendamt"),
                                befristung, QStringLiteral("31.07.2008"));
            // For example, typ 12 in row K05 becomes the child value 11212.
            if (s.typ != 0)
                InsertKindV(kind, 11200 + s.typ, QStringLiteral("Ja"));
            SetKindInt(kind, "BV_KOMMUNE", kommune);
            if (mitKasseUndArzt) {
                SetKindInt(kind, "KRK_ID", kassen[size_t(s.kasse - 1)]);
                SetKindInt(kind, "ARZT_ID", aerzte[size_t(s.arzt - 1)]);
            }
            if (!drumlin)
                continue;
            InsertEGEingaben(1, kind, kind % 2 == 1 ? frueh : mittag, _StrToDemoDate(start),
                             QuySystemDate());
            // The id spreads the cases without a column in the table. Ids 20 to 23 would give in
            // turn the English course, 100 % from the Jugendamt payer, 50 % from the same payer
            // and the dance course.
            switch (kind % 4) {
            case 0:
                // InsertKindZusStr runs first, since its result is the row to which InsertKindZusX
                // attaches the price.
                InsertKindZusX(InsertKindZusStr(elt, kind, QStringLiteral("01.09.2008"),
                                                QStringLiteral("31.12.2008"),
                                                QStringLiteral("Englisch")),
                               englisch);
                break;
            case 1:
            case 2:
                InsertBeiZahlStr(elt, kind, zahlerJugendamt, QStringLiteral("01.01.2008"),
                                 QStringLiteral("31.12.2008"), kind % 4 == 1 ? 100 : 50,
                                 QStringLiteral("%"), QStringLiteral("B"), 0);
                break;
            default:
                InsertKindZusX(InsertKindZusStr(elt, kind, QStringLiteral("01.10.2008"),
                                                QStringLiteral("31.12.2008"),
                                                QStringLiteral("Tanzkurs")),
                               tanz);
                break;
            }
        }
    }
}
