// The fixed tables of TdmInit: calendar statuses, vaccinations, diseases, default roles, the
// blog category and the observation sheet.
#include "base/db/db_exec.h"
#include "base/rights_table.h"
#include "database/datenbank.h"
#include "database/dm_init.h"

#include <cmath>

namespace {

// Fills the fixed tables for calendar statuses, vaccinations, diseases, roles, the blog category
// and the observation sheet from the arrays below. Each method first looks for existing rows and
// returns if it finds some; otherwise it draws an id with nextId for each row and runs the insert
// through statement and QuyExecQuery. They work in the transaction bound beforehand and leave its
// commit to the caller. Only Rollen opens and commits a second transaction, to reset the id
// generator.
struct KalStaRow
{
    // Not unique by itself: "A" and "K" each occur for staff and for children. A row is identified
    // by status and art together.
    const char* status;
    const char* art; // M staff, K child, X calendar
    const char* kurz;
    int farbe;
    // "J" or "N"; public holidays, Saturdays and Sundays are the rows with "N".
    const char* auswerten;
};

const KalStaRow kalenderstatus[] = {
    {"A", "M", "anwesend", 65535, "J"},
    {"AU", "M", "Alter Urlaub", 10841658, "J"},
    {"BP", "M", "Blockunterricht", 32896, "J"},
    {"D1", "M", "Dienstbefreiung 1", 32896, "J"},
    {"D2", "M", "Dienstbefreiung 2", 32896, "J"},
    {"FB", "M", "Fortbildung", 32896, "J"},
    {"K", "M", "krank", 255, "J"},
    {"KU", "M", "Kur", 65280, "J"},
    {"U", "M", "Urlaub", 65280, "J"},
    {"A", "K", "anwesend", 65535, "J"},
    {"M", "K", "anwesend (Mitagessen)", 65535, "J"},
    {"E", "K", "fehlt entschuldigt", 32896, "J"},
    {"F", "K", "fehlt unentschuldigt", 8421504, "J"},
    {"K", "K", "Krank", 255, "J"},
    {"ZK", "M", "Zeitkonto", 10841658, "J"},
    {"FT", "X", "Feiertage", 8388736, "N"},
    {"SA", "X", "Samstag", 12632256, "N"},
    {"SO", "X", "Sonntag", 12632256, "N"},
    {"UL", "X", "Urlaub (geschlossen)", 16711935, "J"},
};

struct ImpfungRow
{
    const char* impfung;
    // Each row uses either years or months and leaves the other at 0. An age of 13 months is
    // written as 0 and 13, not as 1 and 1.
    int abJahr;
    int abMonat;
};

const ImpfungRow impfungen[] = {
    {"1. Tetanus/Diphtherie/Keuchhusten/Hib", 0, 3},
    {"1. Hepatitis B", 0, 3},
    {"1. Polio", 0, 3},
    {"2. Tetanus/Diphtherie/Keuchhusten/Hib", 0, 4},
    {"3. Tetanus/Diphtherie/Keuchhusten/Hib", 0, 5},
    {"2. Hepatitis B", 0, 5},
    {"2. Polio", 0, 5},
    {"4. Tetanus/Diphtherie/Keuchhusten/Hib", 0, 13},
    {"3. Hepatitis B", 0, 13},
    {"3. Polio", 0, 13},
    {"1. Masern, Mumps, Röteln", 0, 15},
    {"Auffrischung Tetanus/Diphtherie", 6, 0},
    {"2. Masern, Mumps, Röteln", 6, 0},
    {"Auffrischung Polio", 10, 0},
    {"Auffrischung Tetanus/Diphterie", 11, 0},
    {"Auffrischung Hepatitis B", 11, 0},
    {"Röteln (Mädchen)", 11, 0},
    {"Hepatitis B für ungeimpfte Jugendliche", 13, 0},
};

const char* const krankheiten[] = {"Masern",     "Keuchhusten", "Mumps",    "Röteln",
                                   "Windpocken", "Hepatitis A", "Scharlach"};

// The order matters: Rollen gives the first entry id 1 and all rights. A new role belongs further
// down.
const char* const rollen[] = {"Superuser(in)",
                              "Bearbeiter(in) Kita",
                              "Bearbeiter(in) Beitragsverwaltung",
                              "Leiter(in) einer Einrichtung",
                              "Gruppenleiter(in)",
                              "inaktiv (ohne Rechte)"};

// Column headings 1 to 6. Their order has to match the six items of each BeobZeile, because both
// are picked by column number minus one.
const char* const beobBereiche[] = {"A Optische Wahrnehmung",   "B Handgeschick",
                                    "C Körperkontrolle",        "D Sprache",
                                    "E Akustische Wahrnehmung", "F Sozialkontakt"};

// One age band, which becomes two lines of the sheet: an age line and the item line below it.
struct BeobZeile
{
    // Years with a decimal comma. The text is stored as it stands and is also converted to months.
    const char* alter;
    const char* items[6];
};

// The item lines 2, 4, ... 30 from the oldest age down.
const BeobZeile beobZeilen[] = {
    {"7,5",
     {"Kennt die Uhr", "Schneidet Figur aus", "Nimmt 2 Stufen auf einmal", "Gebraucht Ausreden",
      "Kennt Jahreszeiten", "Klopft beim Eintreten an"}},
    {"7",
     {"Erfaßt Bildhandlungen", "Malt 10 Buchstaben ab", "Einbeinsprung, 10 cm",
      "Satz aus 3 Stichworten", "Zeitbegriff Vorgestern", "Zeigt Mitleid"}},
    {"6,5",
     {"Sieht Fehlendes auf Abbildung", "Zeichnet Mann, 8 Teile", "Auf Fersen gehen, 5 m",
      "Definiert zwei Unterschiede", "Raumbegriff: Vorletzter", "Badet allein"}},
    {"6",
     {"Sortiert Längen 4 und 5 cm", "Zieht sich allein an", "10 Schlußsprünge vorwärts",
      "Beschreibt Bildszene", "Zeigt Ellbogen, Knie, Ferse", "Sagt \"Sie\" zu Erwachsenen"}},
    {"5,5",
     {"Kennt 2 Münzen", "Fängt zugeprellten Ball", "Seiltänzergang vorwärts, 1 m",
      "Fragt nach Wortbedeutung", "Versteht: schnell/langsam", "Übernimmt kleine Pflichten"}},
    {"5",
     {"Setzt 10 Formen ein", "Schereschneiden an Linie", "2 Hüpfer auf einem Bein",
      "Spricht 4 Zahlen nach", "Zeigt 3 genannte Berufe", "Achtet auf sein Eigentum"}},
    {"4,5",
     {"Erkennt Verkleinerung", "Schmiert Brot allein", "5 x Seitensprünge über Linie",
      "Sagt, was es heute tat", "Versteht mehr/am meisten", "Geht allein zu Nachbarn"}},
    {"4",
     {"Puzzle aus 2 Teilen", "Knöpft auf und zu", "Geht mit Armschwung", "Gebraucht Nebensätze",
      "Legt etwas auf, unter", "Gibt Süßigkeiten ab"}},
    {"3,5",
     {"Orientiert sich draußen", "Wickelt Bonbon aus", "Fährt Dreirad, Gocart",
      "Berichtet spontan Erlebnis", "Hört Geschicht gespannt zu", "Stellt viele Fragen"}},
    {"3",
     {"Unterscheidet 1 und viel", "Faltet Papier", "Beidbeinsprung von Treppe",
      "Spricht mit Puppe, Teddy", "Befolgt Doppelauftrag", "Bringt gern andere zum Lachen"}},
    {"2,5",
     {"Sortiert 2 Lottobilder", "Blättert Buchseiten um", "Spielt in Kauerstellung",
      "Sagt: da, weg, bitte, danke", "Befolgt: Gib mir noch eins", "Zeigt Zuneigung zu anderen"}},
    {"2",
     {"Zeigt Körperteil an Puppe", "Kritzelt auf Papier", "Treppauf mit Geländer",
      "Benennt 2 Personen", "Zeigt 2 benannte Personen", "Kommt freudig entgegen"}},
    {"1,5",
     {"Erkennt Eltern & Geschwister", "Packt Eingewickeltes aus", "Steht ohne Hilfe auf",
      "Sagt 2 sinnvolle Wörter", "Reagiert auf seinen Namen", "Zeigt sein Spielzeug her"}},
    {"1",
     {"Erkennt sein Fläschchen", "Schüttelt Gegenstand", "Sitzt länger allein", "Ahmt Laute nach",
      "Dreht Kopf beim Flüstern", "Spielt mit Spiegelbild"}},
    {"0,5",
     {"Blickt ins Gesicht", "Spielt mit den Händchen", "Kopfheben in Bauchlage",
      "Antwortet durch Laute", "Sucht Ton durch Kopfwenden", "Stoppt Weinen, wenn aufgenommen"}},
};

// The age text ("7,5") in months; 0 for no age.
int alterInMonaten(const QString& alter)
{
    bool ok = false;
    const double jahre = QString(alter).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? int(std::lround(jahre * 12)) : 0;
}

// Age lines whose cells repeat the age; the others carry it in column 0 only.
bool alterszeileMitSpalten(int zeile)
{
    return zeile == 1 || zeile == 3 || zeile >= 13;
}

} // namespace

void TdmInit::InitKalSta()
{
    QuyExecSQL(qu_, QStringLiteral("SELECT * FROM VQ_KALSTA ORDER BY STATUS,KURZ"));
    // The result is kept in a variable because qu_ is closed before the decision, so that it is
    // free again on both paths.
    const bool filled = !qu_.eof();
    qu_.close();
    if (filled)
        return;
    for (const auto& r : kalenderstatus) {
        fb::Query& insert =
            statement(QStringLiteral("INSERT INTO VQ_KALSTA ( ID, STATUS, ART, KURZ, FARBE, "
                                     "AUSWERTEN) VALUES  (:ID,:STATUS,:ART,:KURZ,:FARBE,"
                                     ":AUSWERTEN)"));
        // The id is drawn anew for each row, and all six parameters are set on each pass, so no
        // row depends on values of the one before.
        insert.param(QStringLiteral("ID")).setAsInteger(nextId(QStringLiteral("VQ_KALSTA")));
        insert.param(QStringLiteral("STATUS")).setAsString(QString::fromUtf8(r.status));
        insert.param(QStringLiteral("ART")).setAsString(QString::fromUtf8(r.art));
        insert.param(QStringLiteral("KURZ")).setAsString(QString::fromUtf8(r.kurz));
        insert.param(QStringLiteral("FARBE")).setAsInteger(r.farbe);
        insert.param(QStringLiteral("AUSWERTEN")).setAsString(QString::fromUtf8(r.auswerten));
        QuyExecQuery(insert);
    }
}

// Counts the rows instead of comparing them: a single vaccination in the table is enough to keep
// the whole set out, so entries deleted by a user do not come back.
void TdmInit::InitImpfungen()
{
    if (count(QStringLiteral("SELECT COUNT(*) FROM VQ_IMPFUNG")) != 0)
        return;
    for (const auto& r : impfungen) {
        fb::Query& insert =
            statement(QStringLiteral("INSERT INTO VQ_IMPFUNG (ID, IMPFUNG, ABJAHR, ABMONAT) "
                                     "VALUES (:ID, :IMPFUNG, :ABJAHR, :ABMONAT)"));
        insert.param(QStringLiteral("ID")).setAsInteger(nextId(QStringLiteral("VQ_IMPFUNG")));
        insert.param(QStringLiteral("IMPFUNG")).setAsString(QString::fromUtf8(r.impfung));
        insert.param(QStringLiteral("ABJAHR")).setAsInteger(r.abJahr);
        insert.param(QStringLiteral("ABMONAT")).setAsInteger(r.abMonat);
        QuyExecQuery(insert);
    }
}

void TdmInit::InitKrankheiten()
{
    if (count(QStringLiteral("SELECT COUNT(*) FROM VQ_KRANKHEIT")) != 0)
        return;
    for (const char* krankheit : krankheiten) {
        fb::Query& insert =
            statement(QStringLiteral("INSERT INTO VQ_KRANKHEIT (ID, KRANKHEIT, ATTESTNOTW) "
                                     "VALUES (:ID, :KRANKHEIT, :ATTESTNOTW)"));
        insert.param(QStringLiteral("ID")).setAsInteger(nextId(QStringLiteral("VQ_KRANKHEIT")));
        insert.param(QStringLiteral("KRANKHEIT")).setAsString(QString::fromUtf8(krankheit));
        // Each disease starts with "J" here, whatever its name; the array holds names only.
        insert.param(QStringLiteral("ATTESTNOTW")).setAsString(QStringLiteral("J"));
        QuyExecQuery(insert);
    }
}

// Creates the roles and gives the first one its rights. Resetting the generator is possible only
// because the table was just found empty; with roles present, the ids from 1 up would collide with
// theirs.
void TdmInit::Rollen()
{
    if (count(QStringLiteral("SELECT COUNT(*) FROM VQ_ROLLE")) != 0)
        return;
    // Other parts rely on role 1 being the super-user role with every right. A generator set in
    // the open transaction takes its value only at the commit, after the ids below are drawn,
    // and would hand them out again: it is set in a transaction of its own.
    fb::Transaction reset(qu_.transaction()->defaultDatabase());
    reset.executeImmediate(QStringLiteral("SET GENERATOR VQ_ROLLE TO 0"));
    // Has to be done before the first nextId below, which is then to return 1 for the super-user
    // role.
    reset.commit();
    bool first = true;
    for (const char* rolle : rollen) {
        // Kept in a variable because the rows in VQ_ROLLEX refer to the same id.
        const int rolleId = nextId(QStringLiteral("VQ_ROLLE"));
        fb::Query& rolleInsert =
            statement(QStringLiteral("INSERT INTO VQ_ROLLE ( ID,  KURZ) VALUES  (:ID, :KURZ)"));
        rolleInsert.param(QStringLiteral("ID")).setAsInteger(rolleId);
        rolleInsert.param(QStringLiteral("KURZ")).setAsString(QString::fromUtf8(rolle));
        QuyExecQuery(rolleInsert);
        // Roles after the first are created without any rights.
        if (!first)
            continue;
        first = false;
        // Writes one row for each right known at this moment. A right added to Rechte() later is
        // not given to an existing role by this method, since it returns early once roles exist.
        for (const auto& recht : Rechte()) {
            fb::Query& rechtInsert =
                statement(QStringLiteral("INSERT INTO VQ_ROLLEX ( ROLLE_ID,  RECHT_ID) VALUES  "
                                         "(:ROLLE_ID, :RECHT_ID)"));
            rechtInsert.param(QStringLiteral("ROLLE_ID")).setAsInteger(rolleId);
            rechtInsert.param(QStringLiteral("RECHT_ID")).setAsInteger(recht.id);
            QuyExecQuery(rechtInsert);
        }
    }
}

void TdmInit::InitBlogKategorie()
{
    if (count(QStringLiteral("SELECT COUNT(*) FROM VQ_BLOGK")) != 0)
        return;
    fb::Query& insert =
        statement(QStringLiteral("INSERT INTO VQ_BLOGK (ID, KURZ) VALUES (:ID, :KURZ)"));
    insert.param(QStringLiteral("ID")).setAsInteger(nextId(QStringLiteral("VQ_BLOGK")));
    insert.param(QStringLiteral("KURZ")).setAsString(QStringLiteral("Standardkategorie"));
    QuyExecQuery(insert);
}

void TdmInit::InitBeobachtungsbogen()
{
    // Looks at sheet 1 only, so other sheets do not prevent the insert. The number has to agree
    // with the fixed 1 in the statement below.
    if (count(QStringLiteral("SELECT COUNT(*) FROM VQ_BEOB WHERE BOGEN_ID=1")) != 0)
        return;
    const auto add = [this](int zeile, int spalte, const QString& alter, const QString& stichwort) {
        fb::Query& insert =
            statement(QStringLiteral("INSERT INTO VQ_BEOB (ID, BOGEN_ID, ZEILE, SPALTE, "
                                     "SOLL_ALTER, STICHWORT) VALUES (:ID, 1, :ZEILE, :SPALTE, "
                                     ":SOLL_ALTER, :STICHWORT)"));
        insert.param(QStringLiteral("ID")).setAsInteger(nextId(QStringLiteral("VQ_BEOB")));
        insert.param(QStringLiteral("ZEILE")).setAsInteger(zeile);
        insert.param(QStringLiteral("SPALTE")).setAsInteger(spalte);
        // Age and keyword are set only if there is a value. The statement must therefore come
        // without values left from the row before, or an empty cell would take over its
        // neighbour's text.
        if (const int monate = alterInMonaten(alter); monate != 0)
            insert.param(QStringLiteral("SOLL_ALTER")).setAsInteger(monate);
        if (!stichwort.isEmpty())
            insert.param(QStringLiteral("STICHWORT")).setAsString(stichwort);
        QuyExecQuery(insert);
    };

    // The corner cell above the ages and left of the headings, with neither age nor keyword.
    add(0, 0, QString(), QString());
    for (int spalte = 1; spalte <= 6; ++spalte)
        add(0, spalte, QString(), QString::fromUtf8(beobBereiche[spalte - 1]));
    int zeile = 1;
    for (const auto& z : beobZeilen) {
        const QString alter = QString::fromUtf8(z.alter);
        // Column 0 holds the age twice: for "7,5" the months, 90, in SOLL_ALTER and the text
        // itself in STICHWORT.
        add(zeile, 0, alter, alter);
        // The cells added here have the age in SOLL_ALTER but no keyword.
        if (alterszeileMitSpalten(zeile))
            for (int spalte = 1; spalte <= 6; ++spalte)
                add(zeile, spalte, alter, QString());
        ++zeile;
        // The item line repeats the age in column 0, and each of its six items carries the age in
        // months too.
        add(zeile, 0, alter, alter);
        for (int spalte = 1; spalte <= 6; ++spalte)
            add(zeile, spalte, alter, QString::fromUtf8(z.items[spalte - 1]));
        ++zeile;
    }
}
