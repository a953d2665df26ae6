// The staff, child, statistics and inventory code lists of TdmInit.
#include "base/constant_tables.h"
#include "database/dm_init.h"
#include "database/dm_init_entries.h"

#include <QHash>

namespace {

using Ids = QHash<QString, int>;

// Fills the staff, statistics and inventory code lists that a database does not have yet. Three
// TdmInit methods go through the list numbers; for a list HasUnivers does not find, the matching
// table goes through addList to AddInitList, or through addMVList to AddUnivers for the MV keys.
// List 44 goes by its row count instead. addList returns the row ids by code, and where a setting
// has to point at a certain row, id() turns that id into text for SetPar. bundesland_ must be set
// beforehand, because lists 29 and 42 depend on it.
Ids addList(TdmInit& init, int titelId, std::span<const InitEntry> entries)
{
    return AddInitList(init, titelId, entries);
}

// Adds the rows one by one and returns no ids, unlike addList, so a setting that points at one of
// these rows cannot be derived from this call.
void addMVList(TdmInit& init, int titelId, std::span<const TMV_Schluessel_Record> rows)
{
    for (const auto& r : rows)
        init.AddUnivers(titelId, r.key, r.caption);
}

// Gives the id stored for a code as text, the form SetPar takes. With "P" stored as 41 the result
// is "41". A code absent from the map yields QHash's default, so a code misspelt here or in a
// table would put "0" into the setting without any error.
QString id(const Ids& ids, const char* code)
{
    return QString::number(ids.value(QString::fromUtf8(code)));
}

// Used for list 29 in every state but MV. The two literals of code 328 have no comma between them
// and join into one caption.
const InitEntry qualifikationen[] = {
    {"302", "Diplom-Pädagoge/in"},
    {"311", "Sonderschullehrer/in"},
    {"316", "Sonstiges abgeschlossenes Studium an einer Hochschule"},
    {"320", "Dipl.-Sozialpäd., Sozialpäd. (grad.), Jugendleiter/in"},
    {"321", "Dipl.-Sozialarbeiter/in, Sozialarbeiter/in (grad)"},
    {"322", "Staatl.anerk. Erzi.,staatl.anerk. Heimerzi.,Kindergärtner/in"},
    {"323", "Staatl. anerk. Erzieher/in mit Teilanerk. für Kindergarten"},
    {"324", "Kinderpfleger/in"},
    {"325", "Kinderkrankenschwester"},
    {"326", "Staatl. anerkannte/r Heilpädagoge/in"},
    {"327", "Staatl. anerkannte/r Erzieher/in mit Teilanerkennung f. Hort"},
    {"329", "Leiter/in u. Gruppenleit. mit Anerk.durch das MAGS oder LJA"},
    {"330", "Dipl. Heilpädagoge/in (grad.)"},
    {"328", "Ergänzungskraft mit Ausnahmegenehmigung des örtlichen Jugendamtes gem. der "
            "(ergänzenden) Personalvereinbarung aus 2009"},
    {"331", "Beschäftigungstherapeut/in"},
    {"332", "Logopäde/in"},
    {"333", "Krankengymnast/in"},
    {"334", "Motopäde/in"},
    {"335", "sonst. staatl.o.staatl.anerk. Fachausbild. im päd. Bereich"},
    {"336", "Heilerziehungspfleger/in"},
    {"340", "Kinder- u. Jugendpsychotherapeut/in"},
    {"341", "Erzieher/in mit heilpädagogischer Aus- und Fortbildung"},
    {"343", "als Erzi.ausgebi.Ordensange.,Diakone und Ang. v. Schwestern."},
    {"344", "sonstige pädagogische Fachausbildung"},
    {"362", "Sozialpädagoge/in im Anerkennungsjahr"},
    {"363", "Sozialarbeiter/in im Anerkennungsjahr"},
    {"364", "Erzieher/in im Anerkennungsjahr"},
    {"370", "Kräfte die keine Ausbildung nach Schl. 302 - 364 haben"},
};
// In MV these letters take the place of the three-digit codes below, so a search of list 42 for a
// code such as 400 depends on the state the list was filled for.
const InitEntry beschaeftigungsartenMV[] = {
    {"L", "Leiter/in"}, {"S", "stellv. Leiter/in"}, {"G", "Gruppenleiter/in"}};
const InitEntry beschaeftigungsarten[] = {
    {"400", "Leiter/in, freigestellt"},
    {"401", "Leiter/in, dem/der gleichz. die Leitung einer Gruppe hat"},
    {"402", "Leiter/in, anteilig freigestellt"},
    {"403", "Fachkraft zur Ergä. des/der anteilig freigest. Leiters/in"},
    {"404", "zweite sozialpäd. Fachkraft in eingr.Tageseinri.(§5.1)"},
    {"405", "therapeutische/er Mitarbeiter/in"},
    {"406", "anerk.Kraft im Bereich der gem.Erz.behind.u.nichtbehind. Ki."},
    {"408", "Gruppenleiter/in"},
    {"409", "zweite sozialpäd. Fachkraft im Hort 6-14 Jahren; (§5.1)"},
    {"410", "Ergänzungskraft(auch Fachkr.und Berufsprakt.in der Funktion)"},
    {"421", "Berufspraktikant/in einer Fachschule für Sozialpädagogik"},
    {"422", "zusätz. sozialpäd. Fachkraft (§5.2;ab 3 Tagesgr.)"},
    {"423", "zweite sozialpäd. Fachkraft in ein. kl. altersgem. Gr.(§5.3)"},
    {"424", "zweite sozialpäd. Fachkraft in einer gr. altersgem.(§5.3)"},
    {"425", "Berufspraktikant/in einer FSP mit Schülerstatus"},
    {"426", "Kräfte, die zusätzlich im Rahmen einer ABM beschäftigt sind"},
    {"427", "Berufspraktikant/in einer Fachhochschule für Sozialpädagogik"},
    {"428", "Vorpraktikant/in (FOS-Prakti. u. Prakti. vor Besuch der FSP)"},
    {"430", "Zivildienstleistender"},
    {"431", "zusätzlich angeordnete/anerk. Fachkraft (§5.5 Vereinbarung)"},
    {"432", "zusätzlich angeordnete/anerk. Ergänzungskraft (§5.5 Verei.)"},
    {"433", "zusätzliche Kraft im Sonderkindergarten (BSHG)"},
    {"450", "sonst.Beschäftigungsart, z.B.Hauswirt.(kei. Reinigungskraft)"},
};
const InitEntry arbeitsstatus[] = {{"N", "Normal"}, {"E", "Erziehungsurlaub"}, {"B", "Beurlaubt"}};
const InitEntry arbeitszeiten[] = {{"V", "Vollzeit"}, {"T", "Teilzeit"}};
// initStaffLists looks up all four codes after the insert to write settings. Renaming a code here
// needs the same change in the id() calls there.
const InitEntry kraftarten[] = {{"P", "Pädagogische Kraft"},
                                {"W", "Wirtschaftskraft"},
                                {"A", "Assistenzkraft"},
                                {"Z", "Zusatzkraft"}};
const InitEntry befristungsgruende[] = {{"E", "Ersatz für Erziehungsurlaub"},
                                        {"K", "Ersatz für Krankheit"}};
const InitEntry belegungsarten[] = {
    {"N", "normal"}, {"V", "Vertretung"}, {"M", "Mutterjahr"}, {"K", "Krankheit"}};
const InitEntry arbeitsweisen[] = {{"1", "vor- und nachmittags"},
                                   {"2", "nur vormittags"},
                                   {"3", "nur nachmittags"},
                                   {"4", "wechselnd vor- und nachmittags"}};
const InitEntry stellenwechsel[] = {{"N", "Normal (keine Vertretung)"},
                                    {"K", "Vertretung wegen Krankheit"},
                                    {"M", "Vertretung wegen Mutterjahr"},
                                    {"V", "Vertretung (allgemein)"}};
const InitEntry mitarbeitermerkmale[] = {
    {"U", "Dienstplan Krippe"}, {"K", "Dienstplan Kindergarten"}, {"H", "Dienstplan Hort"}};

// The full stops are part of the codes. "ohne" is looked up again for the KINDKONFESSION setting
// and has to keep its spelling.
const InitEntry konfessionen[] = {
    {"ev.", "evangelisch"}, {"kath.", "katholisch"}, {"ohne", "konfessionslos"}};
const InitEntry orte[] = {{"04916", "Wiesenbrunn"}};
const InitEntry strassen[] = {{"UH", "Untere Hauptstraße"}, {"OH", "Obere Hauptstraße"}};
// The codes N, B and K are each looked up again in initStatisticsLists to fill the settings for
// disabilities.
const InitEntry behinderungen[] = {
    {"N", "nicht behindert"}, {"B", "Behinderung nach BSHG"}, {"K", "Behinderung nach KJHG"}};
// The letters serve twice: as codes in list 59 and as the last letter of the PERSONALBEDARF_F
// settings. A further level needs a row here and its letter in the loop of initStatisticsLists.
const InitEntry foerderstufen[] = {{"A", "Förderstufe A"}, {"B", "Förderstufe B"},
                                   {"C", "Förderstufe C"}, {"D", "Förderstufe D"},
                                   {"E", "Förderstufe E"}, {"F", "Förderstufe F"}};
// Fills both list 1 and list 2. Each list gets a row of its own from it, so the ids must be taken
// separately for each.
const InitEntry staatsangehoerigkeiten[] = {{"D", "Deutschland"}};
const InitEntry sprachen[] = {{"D", "deutsch"}};
const InitEntry personengruppen[] = {{"1", "Deutsche"},
                                     {"2", "EU-Ausländer"},
                                     {"3", "Asylberechtigte"},
                                     {"4", "Bürgerkriegsflüchlinge"},
                                     {"5", "sonstige Ausländer"}};
// The codes jump from 7 to 10, so the highest code does not tell the number of rows. There are 13,
// the number held in StatistikgruppenAnzahl.
const InitEntry statistikgruppen[] = {
    {"1", "Ganztags erweitert"},
    {"2", "Ganztags"},
    {"3", "Teilzeit"},
    {"4", "halbtags mit Essen"},
    {"5", "halbtags ohne Essen"},
    {"6", "in Halbtagseinrichtungen"},
    {"7", "Hort"},
    {"10", "Hort - nur in den Ferien"},
    {"11", "Hort 1"},
    {"12", "Hort 2"},
    {"13", "Hort 3"},
    {"14", "Hort 4"},
    {"15", "Hort 5"},
};
// Captions occur twice under different codes: 4 and 9 both read "4-5 Stunden". Only the code tells
// such rows apart, so a lookup by caption would be ambiguous.
const InitEntry personalgruppenBerlin[] = {
    {"4", "4-5 Stunden"},        {"3", "5-7 Stunden"},      {"2", "7-9 Stunden"},
    {"1", "mehr als 9 Stunden"}, {"5", "Grundschulkinder"}, {"9", "4-5 Stunden"},
    {"8", "5-7 Stunden"},        {"7", "7-9 Stunden"},      {"6", "mehr als 9 Stunden"},
};
// The tens digit forms the block and the last digit the step within it: 10 to 15 and 20 to 25 run
// through the same hours, 30 to 33 and 40 to 43 through another set.
const InitEntry personalgruppenBis2011[] = {
    {"10", "4,5 Stunden"},  {"11", "6,0 Stunden"},  {"12", "7,5 Stunden"},  {"13", "9,0 Stunden"},
    {"14", "10,0 Stunden"}, {"15", "11,0 Stunden"}, {"20", "4,5 Stunden"},  {"21", "6,0 Stunden"},
    {"22", "7,5 Stunden"},  {"23", "9,0 Stunden"},  {"24", "10,0 Stunden"}, {"25", "11,0 Stunden"},
    {"30", "5,0 Stunden"},  {"31", "6,0 Stunden"},  {"32", "5+M Stunden"},  {"33", "6+M Stunden"},
    {"40", "5,0 Stunden"},  {"41", "6,0 Stunden"},  {"42", "5+M Stunden"},  {"43", "6+M Stunden"},
};
// The same codes stand for other hours than in the table before: 13 is 9,0 hours there and 8,0
// hours here. That is why the two tables go into separate lists, 49 and 68, and must not be
// merged.
const InitEntry personalgruppenAb2011[] = {
    {"10", "4,5 Stunden"},  {"11", "6,0 Stunden"},  {"12", "7,0 Stunden"},  {"13", "8,0 Stunden"},
    {"14", "9,0 Stunden"},  {"15", "10,0 Stunden"}, {"16", "11,0 Stunden"}, {"20", "4,5 Stunden"},
    {"21", "6,0 Stunden"},  {"22", "7,0 Stunden"},  {"23", "8,0 Stunden"},  {"24", "9,0 Stunden"},
    {"25", "10,0 Stunden"}, {"26", "11,0 Stunden"}, {"30", "5,0 Stunden"},  {"31", "6,0 Stunden"},
    {"32", "7,0 Stunden"},  {"33", "8,0 Stunden"},  {"34", "9,0 Stunden"},  {"35", "10,0 Stunden"},
    {"36", "11,0 Stunden"}, {"40", "5,0 Stunden"},  {"41", "6,0 Stunden"},  {"42", "7,0 Stunden"},
    {"43", "8,0 Stunden"},  {"44", "9,0 Stunden"},  {"45", "10,0 Stunden"}, {"46", "11,0 Stunden"},
};
// Codes run in threes: 1 to 3 for KK, 4 to 6 for KG and 7 to 9 for Hort, each from the shortest to
// the longest time.
const InitEntry personalgruppenBrandenburg[] = {
    {"1", "KK bis 6h"},   {"2", "KK 6 bis 8h"},   {"3", "KK über 8h"},
    {"4", "KG bis 6h"},   {"5", "KG 6 bis 8h"},   {"6", "KG über 8h"},
    {"7", "Hort bis 4h"}, {"8", "Hort 4 bis 6h"}, {"9", "Hort über 6h"},
};
const InitEntry bezirksamtBeitragsarten[] = {
    {"1", "ganztags erweitert (über 9 Stunden)"},
    {"2", "ganztags (7 - 9 Stunden)"},
    {"3", "teilzeit (5 - 7 Stunden)"},
    {"4", "halbtags (4 - 5 Stunden)"},
    {"5", "Hort"},
};

const InitEntry inventararten[] = {
    {"S", "Spielgeräte"}, {"M", "Möbel"}, {"B", "Betriebsausstattung"}};
const InitEntry eigentumsarten[] = {{"E", "eigenes"}, {"P", "gepachtet"}, {"L", "geleast"}};
// Judging by the captions, the first two digits of a code count years and the next two months:
// "000300" is 0 years and 3 months, "020000" is 2 years. The last two are 00 in each row. The
// leading zeros matter, so the code has to stay text.
const InitEntry inspektionsintervalle[] = {
    {"000000", "keine Inspektion notwendig"},
    {"000100", "monatlich"},
    {"000300", "alle 3 Monate"},
    {"000600", "alle 6 Monate"},
    {"010000", "jährlich"},
    {"020000", "alle 2 Jahre"},
    {"050000", "alle 5 Jahre"},
    {"100000", "alle 10 Jahre"},
};
const InitEntry abschreibungen[] = {{"L", "linear"}, {"D", "degressiv"}};
const InitEntry standorte[] = {
    {"H", "Hof"}, {"S", "Spielplatz"}, {"T", "Turnhalle"}, {"Z", "Zimmer"}};

// Compared with bundesland_ to choose between the MV keys and the general tables for lists 29 and
// 42.
constexpr int MecklenburgVorpommern = 8;
// Fewer rows than this in the statistics groups bring the program's entries back.
constexpr int StatistikgruppenAnzahl = 13;

} // namespace

// Creates the staff lists, each behind its own check, so a list that already exists keeps its rows
// and a later change to a table above does not reach it. The settings for list 28 are written in
// the same branch as its rows, since only then are the new ids at hand.
void TdmInit::initStaffLists()
{
    if (!HasUnivers(29)) {
        if (bundesland_ == MecklenburgVorpommern)
            addMVList(*this, 29, MVSchluesselPaedagogisch());
        else
            addList(*this, 29, qualifikationen);
    }
    if (!HasUnivers(42)) {
        // This has to come after the check of list 29. In MV it adds rows to that list as well,
        // and if it ran first, HasUnivers(29) could already find them and the pedagogical keys
        // would be left out.
        if (bundesland_ == MecklenburgVorpommern) {
            addList(*this, 42, beschaeftigungsartenMV);
            // The MV report keeps its other staff keys among the qualifications.
            addMVList(*this, 29, MVSchluesselSonstige());
        } else {
            addList(*this, 42, beschaeftigungsarten);
        }
    }
    if (!HasUnivers(32)) {
        // Makes twelve grades whose code is also their caption. The number is padded to two
        // digits, so 2 gives "S02" and 13 gives "S13", and sorting by text keeps them in numeric
        // order.
        for (int grade = 2; grade <= 13; ++grade) {
            const QString code = QStringLiteral("S%1").arg(grade, 2, 10, QLatin1Char('0'));
            AddUnivers(32, code, code);
        }
    }
    if (!HasUnivers(34))
        addList(*this, 34, arbeitsstatus);
    if (!HasUnivers(35))
        addList(*this, 35, arbeitszeiten);
    if (!HasUnivers(28)) {
        const Ids ids = addList(*this, 28, kraftarten);
        SetPar(QStringLiteral("MITKRAFTART_MV_P_ID"), id(ids, "P"));
        SetPar(QStringLiteral("MITKRAFTART_MV_W_ID"), id(ids, "W"));
        SetPar(QStringLiteral("MITKRAFTART_MV_A_ID"), id(ids, "A"));
        SetPar(QStringLiteral("MITKRAFTART_MV_Z_ID"), id(ids, "Z"));
        // A list of ids in which each one, even the last, is followed by a semicolon. If P, W, A
        // and Z got the ids 11, 12, 13 and 14, the value is "11;13;14;". W is left out on purpose
        // of the list: it holds the kinds of staff other than "Wirtschaftskraft".
        SetPar(QStringLiteral("MITKRAFTARTEN_P"), id(ids, "P") + QLatin1Char(';') + id(ids, "A") +
                                                      QLatin1Char(';') + id(ids, "Z") +
                                                      QLatin1Char(';'));
    }
    if (!HasUnivers(31))
        addList(*this, 31, befristungsgruende);
    if (!HasUnivers(30))
        addList(*this, 30, belegungsarten);
    if (!HasUnivers(36))
        addList(*this, 36, arbeitsweisen);
    if (!HasUnivers(43))
        addList(*this, 43, stellenwechsel);
    if (!HasUnivers(66))
        addList(*this, 66, mitarbeitermerkmale);
}

// Creates the lists for children and statistics. The staff group lists 48, 49, 68 and 60 are all
// created whatever the state, as bundesland_ is not consulted here.
void TdmInit::initStatisticsLists()
{
    if (!HasUnivers(5)) {
        const Ids ids = addList(*this, 5, konfessionen);
        SetPar(QStringLiteral("KINDKONFESSION"), id(ids, "ohne"));
    }
    if (!HasUnivers(21))
        addList(*this, 21, orte);
    if (!HasUnivers(20))
        addList(*this, 20, strassen);
    if (!HasUnivers(17)) {
        const Ids ids = addList(*this, 17, behinderungen);
        SetPar(QStringLiteral("BEHINDERUNGN"), id(ids, "N"));
        SetPar(QStringLiteral("KINDBEHINDERUNG"), id(ids, "N"));
        // The last letter of the setting is not the code: BEHINDERUNGA takes the id of code B, and
        // BEHINDERUNGB that of code K.
        SetPar(QStringLiteral("BEHINDERUNGA"), id(ids, "B"));
        SetPar(QStringLiteral("BEHINDERUNGB"), id(ids, "K"));
    }
    if (!HasUnivers(59)) {
        const Ids ids = addList(*this, 59, foerderstufen);
        // Writes one setting per level, for example PERSONALBEDARF_FC with the id of the row whose
        // code is C.
        for (const char* stufe : {"A", "B", "C", "D", "E", "F"})
            SetPar(QStringLiteral("PERSONALBEDARF_F") + QLatin1String(stufe), id(ids, stufe));
    }
    if (!HasUnivers(1)) {
        const QString d = id(addList(*this, 1, staatsangehoerigkeiten), "D");
        SetPar(QStringLiteral("KINDSTAATSANG"), d);
        SetPar(QStringLiteral("MB_STAATSANG_D"), d);
        // The EU setting is a list in which each id ends with a semicolon, while the two before it
        // hold one bare id. With id 57 they read "57" and this one "57;".
        SetPar(QStringLiteral("MB_STAATSANG_EU"), d + QLatin1Char(';'));
    }
    if (!HasUnivers(2)) {
        // Same table as for list 1, but the id comes from the row just added to list 2, so the
        // value of d above cannot be reused.
        const QString d = id(addList(*this, 2, staatsangehoerigkeiten), "D");
        SetPar(QStringLiteral("KINDHERKUNFT"), d);
        SetPar(QStringLiteral("MB_HERKUNFT_D"), d);
        SetPar(QStringLiteral("MB_HERKUNFT_EU"), d + QLatin1Char(';'));
    }
    if (!HasUnivers(3)) {
        const QString d = id(addList(*this, 3, sprachen), "D");
        SetPar(QStringLiteral("DEUTSCHESPRACHE"), d);
        SetPar(QStringLiteral("KINDSPRACHE"), d);
    }
    if (!HasUnivers(64))
        addList(*this, 64, personengruppen);
    // Goes by the number of rows instead of by HasUnivers: with 12 rows the whole table is handed
    // over again, with 13 or more nothing happens. A row added to the table needs the constant
    // raised with it, or lists that have 13 rows never get it. A constant above the table's size
    // could make the table be handed over on every run.
    if (universCount(44) < StatistikgruppenAnzahl)
        addList(*this, 44, statistikgruppen);
    if (!HasUnivers(48))
        addList(*this, 48, personalgruppenBerlin);
    if (!HasUnivers(49))
        addList(*this, 49, personalgruppenBis2011);
    if (!HasUnivers(68))
        addList(*this, 68, personalgruppenAb2011);
    if (!HasUnivers(60))
        addList(*this, 60, personalgruppenBrandenburg);
    if (!HasUnivers(45))
        addList(*this, 45, bezirksamtBeitragsarten);
}

// Creates the inventory lists. No setting refers to these rows, so the ids addList returns are
// dropped.
void TdmInit::initInventoryLists()
{
    if (!HasUnivers(54))
        addList(*this, 54, inventararten);
    if (!HasUnivers(55))
        addList(*this, 55, eigentumsarten);
    if (!HasUnivers(56))
        addList(*this, 56, inspektionsintervalle);
    if (!HasUnivers(58))
        addList(*this, 58, abschreibungen);
    if (!HasUnivers(57))
        addList(*this, 57, standorte);
}
