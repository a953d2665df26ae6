// Fees, monthly lists and payments. Each table carries its place in the table collection.

#include "database/schema/schema_tables.h"

namespace schema {
namespace {

// VQ_BEIORT
constexpr FieldSpec kBeiortFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ORT_ID", "VQ_ID", "Ort fuer den die Beitragstabelle gilt (aus Listenparametern)"},
    {"VON", "VQ_DATUM", "Zeitraum fuer den die Beitragstabelle gilt"},
    {"BIS", "VQ_DATUM", "Zeitraum fuer den die Beitragstabelle gilt"},
    {"ZUSBETR", "VQ_FAKTOR", "Faktor fuer die Zusatzbetreuung beim Import aus den Einrichtungen"},
    {"VERPFLEG", "VQ_FAKTOR", "Faktor fuer die Verpflegung beim Import aus den Einrichtungen"},
    {"EINKOMMEN", "VQ_STATUS", "J - die Beitragstabelle ist einkommensabhaengig"},
    {"PERSONEN", "VQ_STATUS",
     "J - die Beitragstabelle arbeitet mit PersonenAnzahl abhaengigen Einkommenstufen", 0, "'N'"},
    {"INFOMATAG", "VQ_ANZ", "Tag der Infomafaelligkeit (Friedland der 15. des Monats)"},
    {"OHNEBEITRAG", "VQ_STATUS",
     "J - die Beitragstabelle arbeitet ohne Beitraege - Die Beitraege muessen direkt im Vertrag "
     "eingegeben werden"},
    {"OHNEELTHIS", "VQ_STATUS", "J - Das Einkommen wird direkt im Vertrag gespeichert", 0, "'N'"},
    {"BV_MODUS", "VQ_ID", "Berechnungsmodus für die Beiträge (monatsgena, taggenau ...)", NotNull,
     "0"},
    {"AUFNAHMETAG", "VQ_ANZ", "Aufnahme Stichtg für BV_MODUS Aufnahme zum Stichtag", 0, "0"},
    {"PROGVERSION", "VQ_ANZ",
     "Mit welcher Programmversion wurde die Beitragstabelle erstellt (mit 2234 eingeführt)"},
};
// Finding the fee table valid on a day combines these three columns: ORT_ID equals the place, VON
// is not after the day and BIS is not before it. VON and BIS may both be null, and a comparison
// with null is not true in SQL, so an open end has to be asked for separately.
constexpr IndexSpec kBeiortIndexes[] = {
    {"ORT_ID", "ORT_ID"},
    {"VON", "VON"},
    {"BIS", "BIS"},
};
// The members are place, name, description, fields, indexes and foreign keys; the closing empty
// braces mean that no key is declared. ID identifies one fee table, that is one place in one
// period, and other tables hold it as BEIORT_ID. ORT_ID is the place itself and stays the same
// over several periods, so the two must not be mixed up. EINKOMMEN and OHNEBEITRAG have no default
// and may be null, so test these flags for J rather than for N.
constexpr TableSpec kBeiort{24,
                            "VQ_BEIORT",
                            "Alle Beitragstabellen pro Beitragsort und Zeitraum",
                            kBeiortFields,
                            kBeiortIndexes,
                            {}};

// VQ_BEIORTBFM
constexpr FieldSpec kBeiortbfmFields[] = {
    {"BEIORT_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"MONAT", "VQ_ID", nullptr, NotNull | PrimaryKey},
};
// The free months belong to one fee table and go with it when it is deleted. Key names such as
// BEIORT recur in several tables, so a key is identified only by its table and name together.
constexpr ForeignKeySpec kBeiortbfmForeignKeys[] = {
    {"BEIORT", "BEIORT_ID", "VQ_BEIORT", "ID", OnDelete::Cascade},
};
// Both fields carry the PrimaryKey flag, and since a table has one primary key, the pair forms it.
// Fee table 5 with free months 7 and 12 is two rows, 5/7 and 5/12; a second 5/7 is rejected. There
// is no ID column, so no generator is needed.
constexpr TableSpec kBeiortbfm{
    25, "VQ_BEIORTBFM",       "Beitragsfreie Monate pro Beitragsort und Zeitraum", kBeiortbfmFields,
    {}, kBeiortbfmForeignKeys};

// VQ_BEIORTV
constexpr FieldSpec kBeiortvFields[] = {
    {"BEIORT_ID", "VQ_ID", "Zuordnung zum Beitragsort", NotNull},
    {"ART_ID", "VQ_ID", "Art der Variable", NotNull},
    {"BETRAG", "VQ_CURRENCY", "Wert der Variable, wenn sie ein Currency ist"},
    {"FAKTOR", "VQ_FAKTOR", "z.B. fuer Personalbedarf 2"},
};
// Index names are reused across tables just like key names: BEIORT_ID is an index here, in
// VQ_BEIORTP and in VQ_BEITAB. The second string is the column list, and the compiler does not
// check it against the fields above, so renaming a field means changing it here too.
constexpr IndexSpec kBeiortvIndexes[] = {
    {"BEIORT_ID", "BEIORT_ID"},
    {"ART_ID", "ART_ID"},
};
// Variables are held per fee table, not per place. A new period therefore has no variables until
// rows with its own BEIORT_ID are written.
constexpr ForeignKeySpec kBeiortvForeignKeys[] = {
    {"BEIORT_ID", "BEIORT_ID", "VQ_BEIORT", "ID", OnDelete::Cascade},
};
// No field is flagged PrimaryKey, so the same BEIORT_ID and ART_ID can be stored twice without an
// error; code that expects one value per kind has to see to that itself. BETRAG and FAKTOR are
// both nullable because a variable is either an amount with two decimals or a factor with four.
constexpr TableSpec kBeiortv{26,
                             "VQ_BEIORTV",
                             "Variablen zum Beitragsort (z.B. Platzkosten Berlin)",
                             kBeiortvFields,
                             kBeiortvIndexes,
                             kBeiortvForeignKeys};

// VQ_BEIORTP
constexpr FieldSpec kBeiortpFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BEIORT_ID", "VQ_ID", "Beitragsort", NotNull},
    {"BEITRAG_ID", "VQ_ID", "Beitragsart", NotNull},
    {"PERSONAL_1", "VQ_FAKTOR", "Personalschluessel 1", 0, "0"},
    {"PERSONAL_2", "VQ_FAKTOR", "Personalschluessel 2", 0, "0"},
    {"PERSONAL_3", "VQ_FAKTOR", "Personalschluessel 3", 0, "0"},
};
// One index per parent column: BEIORT_ID reaches the rows of a fee table, BEITRAG_ID those of a
// fee type over all periods. Both also serve the cascades below, which look for rows by exactly
// these columns.
constexpr IndexSpec kBeiortpIndexes[] = {
    {"BEIORT_ID", "BEIORT_ID"},
    {"BEITRAG_ID", "BEITRAG_ID"},
};
// A row joins a fee table and a fee type and loses its meaning without either, so deleting one of
// the two parents is enough to remove it. VQ_BEITRAG has place 32 and comes after this table at
// 27, so the second key can only be created once the later table exists. Keys cannot be added
// table by table in the order of the places.
constexpr ForeignKeySpec kBeiortpForeignKeys[] = {
    {"BEIORT_ID", "BEIORT_ID", "VQ_BEIORT", "ID", OnDelete::Cascade},
    {"BEITRAG_ID", "BEITRAG_ID", "VQ_BEITRAG", "ID", OnDelete::Cascade},
};
// The three factors default to 0, but they are not NotNull. The default applies when an insert
// leaves the column out; an insert that writes null explicitly still stores null.
constexpr TableSpec kBeiortp{27,
                             "VQ_BEIORTP",
                             "Platzkosten zum Beitragsort (ab Version 1214)",
                             kBeiortpFields,
                             kBeiortpIndexes,
                             kBeiortpForeignKeys};

// VQ_BEIORTVFM
constexpr FieldSpec kBeiortvfmFields[] = {
    {"BEIORT_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"MONAT", "VQ_ID", nullptr, NotNull | PrimaryKey},
};
// As with the fee-free months, the rows follow their fee table on deletion. Copying a fee table to
// a new period has to copy these months as well, as they hang on BEIORT_ID.
constexpr ForeignKeySpec kBeiortvfmForeignKeys[] = {
    {"BEIORT", "BEIORT_ID", "VQ_BEIORT", "ID", OnDelete::Cascade},
};
// The structure is the same as VQ_BEIORTBFM, with the pair of both columns as primary key. The two
// lists are independent: a month free of the fee is free of the meal charge only if it also has a
// row here.
constexpr TableSpec kBeiortvfm{28,
                               "VQ_BEIORTVFM",
                               "Verpflegungsfreie Monate pro Beitragsort und Zeitraum",
                               kBeiortvfmFields,
                               {},
                               kBeiortvfmForeignKeys};

// VQ_BEISTUFE_S
constexpr FieldSpec kBeistufeSFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ORT_ID", "VQ_ID", "Die Spalten sind ueber alle Beitragstabellen gleich"},
    {"BEIORT_ID", "VQ_ID", "Diese Spalt wird nicht mehr genutzt"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"GELOESCHT", "VQ_STATUS", "Löschkennzeichen für dmXML.KontrolleBeitab", 0, "'N'"},
};
// ORT_ID, which by its description is what the columns now hang on, has no index here. BEIORT_ID
// keeps its index and its key although its description calls it no longer used.
constexpr IndexSpec kBeistufeSIndexes[] = {
    {"BEIORT_ID", "BEIORT_ID"},
    {"KURZ", "KURZ"},
};
// The key still acts on any row that has BEIORT_ID filled: deleting that fee table deletes the
// column heading, even though headings are shared by the fee tables of a place. A null BEIORT_ID
// is not touched by the cascade.
constexpr ForeignKeySpec kBeistufeSForeignKeys[] = {
    {"BEIORT", "BEIORT_ID", "VQ_BEIORT", "ID", OnDelete::Cascade},
};
// A row is one column heading of the step table, and VQ_BEISTUFE points to it through PERSONENANZ.
// GELOESCHT is a mark on the row and not a deletion, so a reader that wants current headings has
// to filter on it.
constexpr TableSpec kBeistufeS{29,
                               "VQ_BEISTUFE_S",
                               "Bezeichnung der Spalten in der Beitratragsstufentabelle",
                               kBeistufeSFields,
                               kBeistufeSIndexes,
                               kBeistufeSForeignKeys};

// VQ_BEISTUFE_Z
constexpr FieldSpec kBeistufeZFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BEIORT_ID", "VQ_ID"},
    {"KURZ", "VQ_KURZ"},
    {"BEZ", "VQ_BEZ"},
    {"EKSTUFE", "VQ_ANZ", "enthaelt lfd. Nr, aus der die Einkommensstaffelung hergeleitet wird"},
    {"GELOESCHT", "VQ_STATUS", "Löschkennzeichen für dmXML.KontrolleBeitab", 0, "'N'"},
};
// Unlike the column headings, rows are looked up by fee table, so BEIORT_ID is in real use here.
// KURZ is indexed but not unique, and the same short name can occur in several periods.
constexpr IndexSpec kBeistufeZIndexes[] = {
    {"BEIORT_ID", "BEIORT_ID"},
    {"KURZ", "KURZ"},
};
// Row headings belong to one period and vanish with it. VQ_BEISTUFE has a cascading key to the
// same parent, so deleting the fee table removes the headings and the steps that name them
// together.
constexpr ForeignKeySpec kBeistufeZForeignKeys[] = {
    {"BEIORT", "BEIORT_ID", "VQ_BEIORT", "ID", OnDelete::Cascade},
};
// EKSTUFE here is a running number of type VQ_ANZ, a whole number. The column of the same name in
// VQ_BEISTUFE is a VQ_CURRENCY with two decimals, so the two are not interchangeable.
constexpr TableSpec kBeistufeZ{30,
                               "VQ_BEISTUFE_Z",
                               "Bezeichnung der Zeilen in der Beitratragsstufentabelle",
                               kBeistufeZFields,
                               kBeistufeZIndexes,
                               kBeistufeZForeignKeys};

// VQ_BEISTUFE
constexpr FieldSpec kBeistufeFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BEIORT_ID", "VQ_ID", "Zeitraum zu der die EKStufe gehoert"},
    {"PERSONENANZ", "VQ_ID", "Spaltenbezeichnung aus VQ_BEISTUFE_S"},
    {"BEISTUFE_Z_ID", "VQ_ID", "Zeilenbezeichnung aus VQ_BEISTUFE_Z"},
    {"EKVON", "VQ_CURRENCY"},
    {"EKBIS", "VQ_CURRENCY"},
    {"EKSTUFE", "VQ_CURRENCY",
     "das Einkommen wird in EKStufe gewandelt, dass in BEITAB verwendet wird"},
    {"GELOESCHT", "VQ_STATUS", "Löschkennzeichen für dmXML.KontrolleBeitab", 0, "'N'"},
};
// A lookup narrows by fee table, then by heading, then by income. EKVON is the lower bound of a
// step; EKBIS has no index and is checked on the rows already found.
constexpr IndexSpec kBeistufeIndexes[] = {
    {"BEIORT_ID", "BEIORT_ID"},
    {"PERSONENANZ", "PERSONENANZ"},
    {"EKVON", "EKVON"},
};
// Only BEIORT_ID is backed by a key. PERSONENANZ and BEISTUFE_Z_ID are plain numbers to the
// database, so code that removes a single heading must take care of the steps that refer to it.
constexpr ForeignKeySpec kBeistufeForeignKeys[] = {
    {"BEIORT", "BEIORT_ID", "VQ_BEIORT", "ID", OnDelete::Cascade},
};
// Despite its name, PERSONENANZ holds the ID of a VQ_BEISTUFE_S row and not a number of persons.
// The table turns an income into a step: with EKVON 2000.00, EKBIS 2499.99 and EKSTUFE 3, an
// income of 2350.00 becomes step 3, and 3 is then what is looked up between EKVON and EKBIS in
// VQ_BEITAB.
constexpr TableSpec kBeistufe{31,
                              "VQ_BEISTUFE",
                              "Umwandlung von Elterneinkommen in Beitragsstufen von Beitab",
                              kBeistufeFields,
                              kBeistufeIndexes,
                              kBeistufeForeignKeys};

// VQ_BEITRAG
constexpr FieldSpec kBeitragFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BETREUUNG", "VQ_STATUS", "Betreuungsart U,K,H"},
    {"ART", "VQ_BEITRART", "Beitragsart (kurz)"},
    {"BEZ", "VQ_BEZ", "Beitragsart (lang)"},
    {"BEZ2", "VQ_BEZ", "Bezeichnung 2"},
    {"PERSONAL", "VQ_FAKTOR", "Personalschluessel"},
    {"STA_ZEIT", "VQ_STATUS", "Statistik Zeitraum V,N,G"},
    {"STA_FRUEH", "VQ_STATUS", "Statistik Fruehdienst"},
    {"STA_SPAET", "VQ_STATUS", "Statistik Spaetdienst"},
    {"STA_ESSEN", "VQ_STATUS", "Statistik Essen"},
    {"STA_INTEGR", "VQ_STATUS", "Statistik Integration"},
    {"ORT_ID", "VQ_ID", "Beitragsort, zu dem die Beitragsart gehoert"},
    {"STA_BERLIN", "VQ_ID", "Berliner Statistikgruppe (1..7)"},
    {"STUNDEN", "VQ_ARBZEIT", "Betreuungszeit in Stunden"},
    {"STUNDENKURZ", "VQ_KURZ", "Kurzbezeichnung zur Betreuungszeit in Stunden"},
    {"ERMGRUND", "VQ_KURZ", "Ermaessigungstext"},
    {"PERSONAL2", "VQ_FAKTOR", "Personalschluessel fuer Beitragsart (Berlin 5-7 Std.)"},
    {"PERSONAL3", "VQ_FAKTOR", "Personalschluessel fuer Beitragsart (Berlin 7-9 Std.)"},
    {"STA_BERLIN_P", "VQ_ID", "Statistikgruppen fuer Berliner Personalbedarfsberechnung"},
    {"STA_DRESDEN_P", "VQ_ID",
     "Statistikgruppen fuer Dresdner (Sachsen) Personalbedarfsberechnung bis 2011"},
    {"STA_SN_P_2011", "VQ_ID",
     "Statistikgruppen fuer Dresdner (Sachsen) Personalbedarfsberechnung ab 2011"},
    {"STA_BRANDENBURG_P", "VQ_ID", "Statistikgruppen fuer Brandenburger Personalbedarfsberechnung"},
    {"MB_PLATZART", "VQ_ID", "Platzart fuer Meldebogen (nicht fuer Berlin,Dresden,NRW)"},
    {"STA_MV_BZEIT", "VQ_ID", "Statistik MV Betreuungszeiten 01..11"},
    {"VSBFREI", "VQ_ID", "Vorschule Beitragsfrei (In Sachsen wird der Beitrag vom Land bezahlt.)"},
    {"FLAECHE", "VQ_FAKTOR", "paed. Nutzflaeche"},
    {"MB_WSTUNDEN", "VQ_ARBZEIT", "Wochenstunden für Meldebogen 2012"},
    {"MB_WTAGE", "VQ_ANZ", "Tage pro Woche für Meldebogen 2012"},
    {"MB_WENDE", "VQ_ANZ", "1 - Betreuung auch am Wochenende für Meldebogen 2012", 0, "0"},
    {"MB_VORUNDNACHM", "VQ_ANZ",
     "1 - Betreuung vor und nachmittags mit Unterbrechung über Mittag  für Meldebogen 2012", 0,
     "0"},
    {"MB_IGNORE", "VQ_ANZ", "Kinder mit dieser Beitragsart im Meldebogen ignorieren", 0, "0"},
    {"EINGEWPAUSCHALE", "VQ_ANZ", "1-Pauschale für Eingewöhnung, wird nicht taggenau abgerechnet",
     0, "0"},
    {"FFI_01", "VQ_ID", "Freiesfeld Integer"},
    {"FFI_02", "VQ_ID", "Freiesfeld Integer"},
    {"FFI_03", "VQ_ID", "Freiesfeld Integer"},
};
// ART is indexed but not declared unique, so the same short fee type may exist for several places.
// A search by ART should therefore also give ORT_ID.
constexpr IndexSpec kBeitragIndexes[] = {
    {"ORT_ID", "ORT_ID"},
    {"ART", "ART"},
    {"STA_MV_BZEIT", "STA_MV_BZEIT"},
    {"VSBFREI", "VSBFREI"},
};
// A fee type belongs to a place through ORT_ID and carries no amount or period; those are in
// VQ_BEITAB, with one set of rows per fee table. Changing a row here thus affects every period
// that uses the type, and deleting it cascades to VQ_BEITAB and VQ_BEIORTP. ART is a CHAR of ten
// and is padded with blanks, so trim it before comparing it in program code.
constexpr TableSpec kBeitrag{32, "VQ_BEITRAG", "Beitragsarten", kBeitragFields, kBeitragIndexes,
                             {}};

// VQ_BEITAB
constexpr FieldSpec kBeitabFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BEIORT_ID", "VQ_ID", "Zeitraum zu der die Beitragsart gehoert"},
    {"BEITRAG_ID", "VQ_ID", "Beitragsart aus VQ_BEITRAG"},
    {"EKVON", "VQ_CURRENCY", "Einkommen Untergrenze"},
    {"EKBIS", "VQ_CURRENCY", "Einkommen Obergrenze"},
    {"BEITRAG", "VQ_CURRENCY", "Beitrag"},
    {"FAKTOR", "VQ_FAKTOR", "Faktor fuer Calcmodus"},
    {"FAKTOR2", "VQ_FAKTOR", "Faktor 2 (z.B. fuer Calcmodus 'T')", 0, "1"},
    {"FAKTOR3", "VQ_FAKTOR", "Faktor 2 (z.B. fuer Calcmodus 'T')", 0, "1"},
    {"CALCMODUS", "VQ_STATUS", "Berechnungsmodus fuer Beitrag"},
    {"FIXBETRAG", "VQ_CURRENCY", "Fixbetrag, der zusaetzlich zum Einkommen erhoben werden kann"},
    {"MONBEIFREI", "VQ_KURZ", "beitragsfreie Monate. z.B. 07;12;"},
    {"UNGUELTIG", "VQ_STATUS",
     "enthaelt ungueltigen Beitrag (durch Import oder Datenuebernahme entstanden)"},
    {"UNGEKUERZT", "VQ_CURRENCY",
     "ungekuerzter Beitrag (ohne Ermaessigung wegen Geschwisterkind o.ae.)"},
    {"ANTEILLAND", "VQ_CURRENCY",
     "Ungekuerzt = Beitrag + AnteilLand + AnteilKreis + AnteilKommune"},
    {"ANTEILKREIS", "VQ_CURRENCY",
     "Ungekuerzt = Beitrag + AnteilLand + AnteilKreis + AnteilKommune"},
    {"ANTEILKOMMUNE", "VQ_CURRENCY",
     "Ungekuerzt = Beitrag + AnteilLand + AnteilKreis + AnteilKommune"},
    {"ZAT_INTEGR", "VQ_CURRENCY", "Zuschuss fuer Integration pro Anwesenheitstag"},
    {"JABEITRAG", "VQ_CURRENCY",
     "vom Jugendamt genehmigter Beitrag z.B. Velmar (kann anders sein als der tatsaechliche "
     "Beitrag)"},
    {"INAKTIV", "VQ_ID", "1 = Beitragsart ist fuer diesen Zeitraum inaktiv", NotNull, "0"},
};
// The amount for a child is found by fee table, fee type and income range, in that order of
// narrowing. Several rows for the same fee table and type are normal, one for each income range.
constexpr IndexSpec kBeitabIndexes[] = {
    {"BEIORT_ID", "BEIORT_ID"},
    {"BEITRAG_ID", "BEITRAG_ID"},
    {"EKVON", "EKVON"},
};
// The price rows disappear with their period or with their fee type. VQ_BEILIS points back to
// these rows with a key that names no delete rule, so fee tables already used in monthly lists
// need a look at those lists before deletion.
constexpr ForeignKeySpec kBeitabForeignKeys[] = {
    {"BEITRAG", "BEITRAG_ID", "VQ_BEITRAG", "ID", OnDelete::Cascade},
    {"BEIORT", "BEIORT_ID", "VQ_BEIORT", "ID", OnDelete::Cascade},
};
// EKVON and EKBIS hold an income or, where steps are used, the step from VQ_BEISTUFE. An example
// for the shares: UNGEKUERZT 200.00 is BEITRAG 120.00 plus 50.00, 20.00 and 10.00 from ANTEILLAND,
// ANTEILKREIS and ANTEILKOMMUNE. The shares have no default, and one null makes the whole SQL sum
// null. MONBEIFREI writes months with two digits and a closing semicolon, so search for 02; and
// not for 2; which would also hit 12;. INAKTIV is NotNull with default 0, so a comparison with 0
// finds every active row.
constexpr TableSpec kBeitab{33,
                            "VQ_BEITAB",
                            "enthaelt die tatsaechlichen Beitraege zu den Beitragsarten",
                            kBeitabFields,
                            kBeitabIndexes,
                            kBeitabForeignKeys};

// VQ_BEILIS
constexpr FieldSpec kBeilisFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ELT_ID", "VQ_ID"},
    {"KIND_ID", "VQ_ID"},
    {"KITA_ID", "VQ_ID", "fuer welchen Kindergarten faellt die Zahlung an"},
    {"DATUM", "VQ_DATUM", "Datum (01. des jeweiligen Monats)"},
    {"BEITAB_ID", "VQ_ID", "Beitragsart aus VQ_BEITAB"},
    {"BEITRAG_ID", "VQ_ID", "Beitragsart aus VQ_BEITRAG"},
    {"GESAMT", "VQ_CURRENCY", "Summe aller Positionen"},
    {"BEZAHLT", "VQ_CURRENCY", "Bezahlt im Monat"},
    {"BEM", "VQ_MEMO", "Bemerkung zum Monat"},
};
// DATUM holds the first of the month, so a lookup through KIND_DATUM must first set its date back:
// 17 March is searched as 1 March. The index does not declare the pair unique, so code that
// creates a month's row has to check for an existing one.
constexpr IndexSpec kBeilisIndexes[] = {
    {"KIND", "KIND_ID"},
    {"ELTHAUS", "ELT_ID"},
    {"KITA", "KITA_ID"},
    {"DATUM", "DATUM"},
    // The yearly targets find a child's list row of a month.
    {"KIND_DATUM", "KIND_ID,DATUM"},
};
// Deleting a child starts a chain: its list rows go, and with them the rows of VQ_BEILISX,
// VQ_BEILISY and VQ_BEILISZ, which cascade from VQ_BEILIS. The keys to the fee type and the fee
// table row name no delete rule, in contrast to the first one.
constexpr ForeignKeySpec kBeilisForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"BEITRAG", "BEITRAG_ID", "VQ_BEITRAG", "ID"},
    {"BEITAB", "BEITAB_ID", "VQ_BEITAB", "ID"},
};
// This is the head row of a child's month; the details hang on its ID. GESAMT and BEZAHLT are
// stored totals, so code that changes positions has to bring them up to date as well. ELT_ID and
// KITA_ID have no key here and are not checked by the database.
constexpr TableSpec kBeilis{34,
                            "VQ_BEILIS",
                            "BeiLis - monatliche Beitraege",
                            kBeilisFields,
                            kBeilisIndexes,
                            kBeilisForeignKeys};

// VQ_BEILISX
constexpr FieldSpec kBeilisxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BEILIS_ID", "VQ_ID", "ID aus VQ_BEILIS"},
    {"ZAHLER_ID", "VQ_ID", "Zahler fuer den Betrag", NotNull},
    {"KIND_ID", "VQ_ID", "Kind-ID", NotNull},
    {"ELT_ID", "VQ_ID", "Eltern-ID", NotNull},
    {"POSART", "VQ_STATUS", "Art der Position - Zahlung wofuer (B,Z,V,S)"},
    {"UPOSART", "VQ_ID", "Unterpositionsart (z.B. BuT-Essengeld)", NotNull, "0"},
    {"IST", "VQ_CURRENCY", "Bezahlt"},
    {"SOLL", "VQ_CURRENCY", "Soll := Calcmodus(Betrag,CalcFaktor)"},
    {"DATUM", "VQ_DATUM", "zu welchem Monat gehoert der Sollwert"},
    {"MAHNSTUFE", "VQ_ID", "Mahnstufe aus dem Mahnlauf"},
    {"MAHNDATUM", "VQ_DATUM", "Datum des Mahnlaufs"},
    {"BEZ_AM", "VQ_TIMESTAMP", "Bezahlt am"},
    {"BEZ_VON", "VQ_ID", "Bezahlt von"},
};
// In BEILIS_POSART the list row comes first, so the index also serves a search by BEILIS_ID alone,
// but not one by POSART alone. UPOSART is not part of it and is checked on the rows found.
constexpr IndexSpec kBeilisxIndexes[] = {
    {"BEILIS_ID", "BEILIS_ID"},
    {"ZAHLER_ID", "ZAHLER_ID"},
    {"KIND_ID", "KIND_ID"},
    {"ELT_ID", "ELT_ID"},
    {"DATUM", "DATUM"},
    {"POSART", "POSART"},
    // The payer positions of one position kind of a list row, without walking the kind's
    // positions of every list.
    {"BEILIS_POSART", "BEILIS_ID,POSART"},
};
// The position belongs to the list row and goes with it. The payer is an address of its own, and
// that key names no delete rule, so removing an address is not declared to remove what it owed.
constexpr ForeignKeySpec kBeilisxForeignKeys[] = {
    {"BEILIS", "BEILIS_ID", "VQ_BEILIS", "ID", OnDelete::Cascade},
    {"ZAHLER", "ZAHLER_ID", "VQ_ADR", "ID"},
};
constexpr TableSpec kBeilisx{35,
                             "VQ_BEILISX",
                             "Beilis - Positionen zum monatlichen Beitrag (auf Zahler aufgeteilt)",
                             kBeilisxFields,
                             kBeilisxIndexes,
                             kBeilisxForeignKeys};

// VQ_BEILISY
constexpr FieldSpec kBeilisyFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BEILIS_ID", "VQ_ID"},
    {"KIND_ID", "VQ_ID"},
    {"ELT_ID", "VQ_ID"},
    {"POSART", "VQ_STATUS", "Art der Position - Zahlung wofuer (B,Z,V,S)"},
    {"UPOSART", "VQ_ID", "Unterpositionsart (z.B. BuT-Essengeld)", NotNull, "0"},
    {"BETRAG", "VQ_CURRENCY"},
    {"DATUM", "VQ_DATUM"},
    {"ERFASSTVON", "VQ_ID", "Bearbeiter"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "Erfasst wann"},
    {"BEZ", "VQ_BEZ", "Kurzbeschreibung"},
    {"BEM", "VQ_MEMO", "Bemerkung"},
    {"QUELLE", "VQ_STATUS", "V-vom Vertrag; S-Schnelleingabe; NULL oder H Handeingabe", 0, "'H'"},
    {"QUELLE_ID", "VQ_ID", "Leer oder bei Quelle=V - KINDHIS_ID"},
    {"BEITAB_ID", "VQ_ID", "bei Beitrag der Eintrag in der Beitragstabelle"},
    {"FTAGGENAU", "VQ_FAKTOR", "Der taggenaue Faktor fuer den Beitrag"},
};
// QUELLE_ID_DATUM puts the column compared for equality before the one compared as a range. For
// contract 42 from 1 May on, the entries lie side by side in the index; with DATUM first, every
// contract's rows from May on would have to be read.
constexpr IndexSpec kBeilisyIndexes[] = {
    {"KIND", "KIND_ID"},
    {"ELT", "ELT_ID"},
    {"DATUM", "DATUM"},
    {"POSART", "POSART"},
    {"BEILIS_ID", "BEILIS_ID"},
    // The targets of one position kind of a list row, and those a contract gave from a month on.
    {"BEILIS_POSART", "BEILIS_ID,POSART"},
    {"QUELLE_ID_DATUM", "QUELLE_ID,DATUM"},
};
// Only the list row and the person who entered the position are backed by keys. QUELLE_ID cannot
// have one, as its meaning depends on QUELLE, and BEITAB_ID has none either, so both may name rows
// that no longer exist.
constexpr ForeignKeySpec kBeilisyForeignKeys[] = {
    {"BEILIS", "BEILIS_ID", "VQ_BEILIS", "ID", OnDelete::Cascade},
    {"BEARBEITER", "ERFASSTVON", "VQ_ADR", "ID"},
};
// QUELLE defaults to H, yet null also stands for manual entry, so a search for manual entries has
// to accept both. QUELLE_ID is a KINDHIS_ID only when QUELLE is V; a query by contract should test
// both columns. FTAGGENAU keeps four decimals: 10/31 is stored as 0.3226, and 200.00 times that
// gives 64.52.
constexpr TableSpec kBeilisy{36,
                             "VQ_BEILISY",
                             "Beilis - Positionen zum monatlichen Beitrag",
                             kBeilisyFields,
                             kBeilisyIndexes,
                             kBeilisyForeignKeys};

// VQ_BEILISZ
constexpr FieldSpec kBeiliszFields[] = {
    {"BEILIS_ID", "VQ_ID", "gehört zu Beilis", NotNull},
    {"ZAHLER_ID", "VQ_ID", nullptr, NotNull},
    {"ELT_ID", "VQ_ID", nullptr, NotNull},
    {"KIND_ID", "VQ_ID", nullptr, NotNull},
    {"PREIS_ID", "VQ_ID"},
    {"DATUM", "VQ_DATUM", nullptr, NotNull},
    {"POSART", "VQ_STATUS", nullptr, NotNull, "'V'"},
    {"UPOSART", "VQ_ID", nullptr, 0, "0"},
    {"ANZAHL", "VQ_FAKTOR"},
    {"EPREIS", "VQ_CURRENCY", "Einzelpreis"},
    {"GPREIS", "VQ_CURRENCY", "Gesamtpreis = Anzahl * EPreis"},
    {"KURZ", "VQ_KURZ"},
    {"BEZ", "VQ_BEZ"},
};
// DATUM and PREIS_ID are not indexed, so statistics over a period or a price are best narrowed by
// list row, payer or child first.
constexpr IndexSpec kBeiliszIndexes[] = {
    {"BEILIS_ID", "BEILIS_ID"},
    {"ZAHLER_ID", "ZAHLER_ID"},
    {"KIND_ID", "KIND_ID"},
};
// The items are details of a list row and are removed with it. PREIS_ID has no key, so an item can
// outlive its price, and KURZ and BEZ keep their text in the row.
constexpr ForeignKeySpec kBeiliszForeignKeys[] = {
    {"BEILIS", "BEILIS_ID", "VQ_BEILIS", "ID", OnDelete::Cascade},
};
// There is no ID column and no primary key, so a single item cannot be addressed, and equal rows
// are allowed. ANZAHL is a factor with four decimals and may be a fraction: 1.5 times an EPREIS of
// 3.35 is 5.025, which must be rounded to two decimals for GPREIS. POSART is NotNull and becomes V
// when an insert leaves it out.
constexpr TableSpec kBeilisz{37,
                             "VQ_BEILISZ",
                             "Einzelpositionen z.B. zum Essengeld für Statistikzwecke",
                             kBeiliszFields,
                             kBeiliszIndexes,
                             kBeiliszForeignKeys};

// VQ_BEILISE
constexpr FieldSpec kBeiliseFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ELT_ID", "VQ_ID"},
    {"KIND_ID", "VQ_ID"},
    {"DTA_ID", "VQ_ID", "entweder leer oder DTA-Lauf der die Zahlung erzeugt hat"},
    {"ZAHLER_ID", "VQ_ID", "Zahler des Betrages"},
    {"DATUM", "VQ_TIMESTAMP", "Datum des Zahlungseingangs"},
    {"BETRAG", "VQ_CURRENCY", "Betrag"},
    {"REST", "VQ_CURRENCY", "Rest vom Betrag, der nicht verbucht werden kann"},
    {"BEZ", "VQ_BEZ", "Bezeichnung des Zahlungseingangs"},
    {"BELEG", "VQ_KURZ", "Belegnummer, Kontoauszugnummer o.ae"},
    {"ERFASSTVON", "VQ_ID", "Erfasst von Bearbeiter"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "Erfasst am/um"},
    {"ZE2CSV_BETRAG", "VQ_CURRENCY", "Dieser Betrag wurde an ZE2CSV uebergeben"},
    {"SAMMEL_ID", "VQ_ID", "Leer oder ID der Sammelbezahlung aus VQ_BEISAMMEL"},
};
// DATUM is a timestamp in this table. An equality test with a plain date matches only midnight, so
// a search for one day should run from that day up to, but not including, the next.
constexpr IndexSpec kBeiliseIndexes[] = {
    {"DTA", "DTA_ID"},          {"ZAHLER", "ZAHLER_ID"}, {"DATUM", "DATUM"},
    {"ELT", "ELT_ID"},          {"BELEG", "BELEG"},      {"SAMMEL_ID", "SAMMEL_ID"},
    {"ZAHLER_ID", "ZAHLER_ID"}, {"DTA_ID", "DTA_ID"},    {"KIND_ID", "KIND_ID"},
    {"ELT_ID", "ELT_ID"},
};
// A receipt goes with its child and also with the collective payment it came from. VQ_BEISAMMEL
// follows at place 41, after this table at 38, so this is another key that needs a later table to
// exist first. A null SAMMEL_ID is allowed and is not checked, which is the normal case for a
// single payment.
constexpr ForeignKeySpec kBeiliseForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"BEARBEITER", "ERFASSTVON", "VQ_ADR", "ID"},
    {"SAMMEL", "SAMMEL_ID", "VQ_BEISAMMEL", "ID", OnDelete::Cascade},
};
// REST is the part of BETRAG that found no position: of a receipt of 100.00 with VQ_BEILISEX rows
// of 80.00 and 15.00, REST is 5.00. Whoever adds or removes a position has to adjust REST with it.
// DTA_ID is filled only if a run created the receipt, and no key protects it.
constexpr TableSpec kBeilise{38,
                             "VQ_BEILISE",
                             "Enthaelt Zahlungseingang pro Kind",
                             kBeiliseFields,
                             kBeiliseIndexes,
                             kBeiliseForeignKeys};

// VQ_BEILISEX
constexpr FieldSpec kBeilisexFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BEILISE_ID", "VQ_ID", "gehoert zum Zahlungseingang"},
    {"BETRAG", "VQ_CURRENCY", "Betrag"},
    {"POSART", "VQ_STATUS", "Bezahlt wofuer (B,V,S,Z,M)"},
    {"BEILISX_ID", "VQ_ID", "Welcher BeielisX oder welcher MahnG wurde bezahlt"},
    {"KIND_ID", "VQ_ID", "Kind, zu dem die Zahlungsposition gehoert"},
    {"ELT_ID", "VQ_ID", "Elternhaus, zu dem die Zahlungsposition gehoert"},
};
// BEILISX_ID is the way back from a payer position to the receipts that paid it. As no key guards
// that column, this lookup is the means to notice such receipts before a position is deleted.
constexpr IndexSpec kBeilisexIndexes[] = {
    {"BEILISE_ID", "BEILISE_ID"},
    {"KIND_ID", "KIND_ID"},
    {"ELT_ID", "ELT_ID"},
    // A payer position left without target may go only when no receipt names it.
    {"BEILISX_ID", "BEILISX_ID"},
};
// The key is named BEILIS but points to VQ_BEILISE, the receipt, and not to the monthly list.
// Deleting a receipt removes its positions, but a cascade only deletes rows: the paid amounts in
// VQ_BEILISX.IST are not reduced by it.
constexpr ForeignKeySpec kBeilisexForeignKeys[] = {
    {"BEILIS", "BEILISE_ID", "VQ_BEILISE", "ID", OnDelete::Cascade},
};
// BEILISX_ID can name a row of VQ_BEILISX or a dunning fee, so it is not unique in meaning without
// POSART and cannot have a foreign key. POSART here allows M besides the B, V, S and Z that
// VQ_BEILISX knows. A join to VQ_BEILISX by ID alone could pair a receipt with an unrelated row of
// the same number.
constexpr TableSpec kBeilisex{39,
                              "VQ_BEILISEX",
                              "Positionen zum Zahlungseingang",
                              kBeilisexFields,
                              kBeilisexIndexes,
                              kBeilisexForeignKeys};

// VQ_BEIZAHL
constexpr FieldSpec kBeizahlFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ELT_ID", "VQ_ID", nullptr, NotNull},
    {"KIND_ID", "VQ_ID", nullptr, NotNull},
    {"ZAHLER_ID", "VQ_ID", "Zahler aus Adresstabelle", NotNull},
    {"KINDHIS_ID", "VQ_ID",
     "ist belegt wenn der weitere Zahler fest zum Vertrag gehoert (wie bei BSA)"},
    {"VON", "VQ_DATUM", "Zahler von", NotNull},
    {"BIS", "VQ_DATUM", "Zahler bis"},
    {"CALCMODUS", "VQ_STATUS", "Berechnungsart", NotNull},
    {"BETRAG", "VQ_FAKTOR", "Betrag/Faktor zur Berechnung", NotNull},
    {"WOFUER", "VQ_STATUS", "Zahler wofuer (Beitrag,Essengeld ...)", NotNull},
    {"UPOSART", "VQ_ID", "Unterpositionsart (z.B. BuT-Essengeld)", NotNull, "0"},
    {"KINDHIS_ART", "VQ_ID", "0 - BSA-JA-Anteil; 1 - BSA-Ermaessigung"},
    {"FF_01", "VQ_KURZ",
     "Freies Feld zum Weiteren Zahler (z.B. Kundennummer beim weiteren Zahler)"},
    {"FF_02", "VQ_KURZ", "Freies Feld zum Weiteren Zahler (z.B. Sodexor)"},
    {"LAUF_ID", "VQ_ID", "Lauf-ID für Weiterere Zahler für alle Kinder (aus VQ_Univers)"},
};
// To find the payers of a child on a day, KIND_ID and WOFUER are compared for equality and VON and
// BIS as a range. These are separate indexes, each over one column.
constexpr IndexSpec kBeizahlIndexes[] = {
    {"KIND", "KIND_ID"},  {"ZAHLER", "ZAHLER_ID"},      {"VON", "VON"},         {"BIS", "BIS"},
    {"WOFUER", "WOFUER"}, {"KINDHIS_ID", "KINDHIS_ID"}, {"LAUF_ID", "LAUF_ID"},
};
// The payer rules go with the child, while the address key names no delete rule. KINDHIS_ID has no
// key, so rules tied to a contract are not removed by the database when that contract goes.
constexpr ForeignKeySpec kBeizahlForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"ZAHLER", "ZAHLER_ID", "VQ_ADR", "ID"},
};
// A row is a rule, from which positions per payer are worked out; it is not a payment. BETRAG is
// read according to CALCMODUS as an amount or a factor, hence four decimals instead of two, and
// the result has to be rounded for VQ_BEILISX.SOLL. VON is required and BIS is not: a null BIS
// leaves the rule without an end, and a test that BIS is not before a day misses such rows unless
// null is asked for too.
constexpr TableSpec kBeizahl{40,
                             "VQ_BEIZAHL",
                             "Zahler fuer die Beitraege",
                             kBeizahlFields,
                             kBeizahlIndexes,
                             kBeizahlForeignKeys};

// VQ_BEISAMMEL
constexpr FieldSpec kBeisammelFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ZAHLER_ID", "VQ_ID", nullptr, NotNull},
    {"DATUM", "VQ_DATUM", nullptr, NotNull},
    {"KURZ", "VQ_KURZ", "Beleg o.ae"},
    {"ERSTELLTVON", "VQ_ID"},
    {"ERSTELLTAM", "VQ_TIMESTAMP"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
};
// Neither index is unique, so the same payer can have several collective payments on one day, told
// apart by ID or KURZ.
constexpr IndexSpec kBeisammelIndexes[] = {
    {"ZAHLER_ID", "ZAHLER_ID"},
    {"DATUM", "DATUM"},
};
// Payer and creator are both addresses in VQ_ADR, reached through two separate keys. A query that
// shows both names has to join VQ_ADR twice.
constexpr ForeignKeySpec kBeisammelForeignKeys[] = {
    {"ZAHLER_ID", "ZAHLER_ID", "VQ_ADR", "ID"},
    {"ERSTELLTVON", "ERSTELLTVON", "VQ_ADR", "ID"},
};
// This is the head row of a payment that covers several children; the amounts are in the
// VQ_BEILISE rows that carry its ID in SAMMEL_ID. It has no total of its own. Deleting it deletes
// those receipts by cascade, and through them their VQ_BEILISEX positions.
constexpr TableSpec kBeisammel{41,
                               "VQ_BEISAMMEL",
                               "Sammelbezahlung Ein Zahler fuer mehrere Kinder",
                               kBeisammelFields,
                               kBeisammelIndexes,
                               kBeisammelForeignKeys};

// VQ_PREISE
constexpr FieldSpec kPreiseFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KURZ", "VQ_KURZ", "Preisnummer (eindeutig)", NotNull | Unique},
    {"BEZ1", "VQ_BEZ", "Bezeichnung 1"},
    {"BEZ2", "VQ_BEZ", "Bezeichnung 2"},
    {"VPREIS", "VQ_CURRENCY", "Verkaufspreis"},
    {"EINHEIT", "VQ_KURZ", "Einheit"},
    {"WOFUER", "VQ_ID", "Null oder 1 - Essengeldpreise"},
    {"AKTIV", "VQ_STATUS", "N - Preis ist inaktiv und wird bei der Eingabe nicht mehr angeboten"},
    {"UPOSART", "VQ_ID", "Unterpositionsart (z.B. BuT-Essengeld)", NotNull, "0"},
    {"STATKAT_1", "VQ_ID", "Kategorie 1 für die Statistik (z.B. Kunde Harvel Frühstück)", 0, "0"},
    {"STATKAT_2", "VQ_ID", "Kategorie 2 für die Statistik (z.B. Kunde Harvel Mittag)", 0, "0"},
    {"STATKAT_3", "VQ_ID", "Kategorie 3 für die Statistik (z.B. Kunde Harvel Vesper)", 0, "0"},
    {"STATKAT_4", "VQ_ID", "Kategorie 4 für die Statistik (z.B. Kunde Harvel Getränke)", 0, "0"},
    {"KITA_ID", "VQ_ID", "<>NULL Preis gilt nur für eine Einrichtung"},
};
// KURZ is already unique by its field flag, so a lookup by it finds one price at most. WOFUER
// treats null and 1 alike, so a filter for meal prices must accept both.
constexpr IndexSpec kPreiseIndexes[] = {
    {"KURZ", "KURZ"},
    {"WOFUER", "WOFUER"},
};
// This is the one key in these tables that uses SetNull. A price survives the deletion of its
// institution with KITA_ID null, and null by the field's description means that the price is not
// tied to one institution.
constexpr ForeignKeySpec kPreiseForeignKeys[] = {
    {"", "KITA_ID", "VQ_KITA", "ID", OnDelete::SetNull},
};
// The places jump from 41 to 98 here, so a place is not an index into kTables. AKTIV only hides a
// price from entry when it is N; null does not, so test for N and not for a positive mark. Old
// prices should be switched off this way rather than deleted, as meal entries refer to them.
constexpr TableSpec kPreise{
    98, "VQ_PREISE", "Preise (z.B. Essengeld)", kPreiseFields, kPreiseIndexes, kPreiseForeignKeys};

// VQ_PREISHIS
constexpr FieldSpec kPreishisFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"PREIS_ID", "VQ_ID"},
    {"VON", "VQ_DATUM", "Preis gilt von"},
    {"VPREIS", "VQ_CURRENCY"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID"},
};
// The price for a day is searched by PREIS_ID and the latest VON not after that day, which is why
// both columns are indexed.
constexpr IndexSpec kPreishisIndexes[] = {
    {"PREIS_ID", "PREIS_ID"},
    {"VON", "VON"},
};
// The history has no use without its price and is removed with it. The reverse does not hold:
// deleting history rows leaves VQ_PREISE.VPREIS as it is.
constexpr ForeignKeySpec kPreishisForeignKeys[] = {
    {"PREISE", "PREIS_ID", "VQ_PREISE", "ID", OnDelete::Cascade},
};
// There is only a start date, so a row holds until the next one begins. With 3.20 from 1 January
// and 3.35 from 1 August, a meal on 15 March costs 3.20. VON is nullable and two rows with the
// same start are not rejected, so the writer must keep the dates distinct.
constexpr TableSpec kPreishis{
    99, "VQ_PREISHIS", "Preishistorie", kPreishisFields, kPreishisIndexes, kPreishisForeignKeys};

// VQ_BUENDENV
constexpr FieldSpec kBuendenvFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ELT_ID", "VQ_ID", nullptr, NotNull},
    {"KIND_ID", "VQ_ID", nullptr, NotNull},
    {"DATVON", "VQ_DATUM", "Vertrag gilt ab"},
    {"DATBIS", "VQ_DATUM", "Vertrag gilt bis"},
    {"DATUM", "VQ_DATUM"},
    {"ERFASSTVON", "VQ_ID"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
};
// Only the parents' ID has an index declared here; a search by child relies on the foreign key
// column below.
constexpr IndexSpec kBuendenvIndexes[] = {
    {"ELT_ID", "ELT_ID"},
};
// The contract is deleted with the child, and its positions follow through the key of
// VQ_BUENDENVX. ELT_ID is required but has no key, so its value is not checked.
constexpr ForeignKeySpec kBuendenvForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// DATVON and DATBIS are nullable and nothing stops two contracts of a child from overlapping, so
// code that expects one contract per day has to check the dates when saving.
constexpr TableSpec kBuendenv{102,
                              "VQ_BUENDENV",
                              "Vertrag fuer Buenden",
                              kBuendenvFields,
                              kBuendenvIndexes,
                              kBuendenvForeignKeys};

// VQ_BUENDENVX
constexpr FieldSpec kBuendenvxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BUENDENV_ID", "VQ_ID", "Vertrag, zu dem die Positionen gehoeren", NotNull},
    {"WOCHENTAG", "VQ_ID", "Wochentag 1..7"},
    {"SPALTE", "VQ_HHMM", "entweder Uhrzeit oder M fuer Mittagessen"},
    {"PREIS_ID", "VQ_ID"},
};
// The positions are read as a whole for one contract, so the contract ID is the one search column.
constexpr IndexSpec kBuendenvxIndexes[] = {
    {"BUENDENV_ID", "BUENDENV_ID"},
};
// Positions have no life of their own and go with the contract. PREIS_ID has no key, so a price
// can be removed while a position still names it.
constexpr ForeignKeySpec kBuendenvxForeignKeys[] = {
    {"BUENDENV", "BUENDENV_ID", "VQ_BUENDENV", "ID", OnDelete::Cascade},
};
// A row is one cell of a weekly grid, with WOCHENTAG as the day and SPALTE as the column. SPALTE
// is a CHAR of four: a time such as 0730 fills it, whereas M for lunch is padded with blanks, so
// trim it before comparing and test for M before reading it as a time.
constexpr TableSpec kBuendenvx{103,
                               "VQ_BUENDENVX",
                               "Vertragspositionen",
                               kBuendenvxFields,
                               kBuendenvxIndexes,
                               kBuendenvxForeignKeys};

// VQ_ESSENGELD
constexpr FieldSpec kEssengeldFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", nullptr, NotNull},
    {"PLANER_ID", "VQ_ID", "Verursacher des Eintrags im Essengeld"},
    {"PREIS_ID", "VQ_ID", nullptr, NotNull},
    {"BETRAG", "VQ_CURRENCY"},
    {"DATUM", "VQ_DATUM"},
    {"ERFASST_AM", "VQ_TIMESTAMP"},
    {"ERFASST_VON", "VQ_ID"},
    {"GELOESCHT", "VQ_STATUS", nullptr, 0, "'N'"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung zum Sortieren"},
    {"BEZ", "VQ_BEZ", "Bezeichnung des Preises"},
};
// GELOESCHT has few distinct values, so its index helps little alone; DATUM or KIND_ID narrows a
// month's entries much further.
constexpr IndexSpec kEssengeldIndexes[] = {
    {"KIND_ID", "KIND_ID"},       {"ERFASST_VON", "ERFASST_VON"},
    {"ERFASST_AM", "ERFASST_AM"}, {"DATUM", "DATUM"},
    {"PLANER_ID", "PLANER_ID"},   {"GELOESCHT", "GELOESCHT"},
    {"PREIS_ID", "PREIS_ID"},     {"KURZ", "KURZ"},
};
// Entries go with the child. The key to the price names no delete rule, so a price in use is not
// declared to take its entries with it.
constexpr ForeignKeySpec kEssengeldForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"PREIS", "PREIS_ID", "VQ_PREISE", "ID"},
};
// Amount, KURZ and BEZ are stored in the entry, so a later change to the price does not alter it.
// Removal is a mark: GELOESCHT starts as N, and sums have to leave out marked rows. The column is
// nullable, so a test for N misses a row where null was written explicitly.
constexpr TableSpec kEssengeld{113,
                               "VQ_ESSENGELD",
                               "Essengeld aus Anwesenheit fuer Kinder",
                               kEssengeldFields,
                               kEssengeldIndexes,
                               kEssengeldForeignKeys};

// VQ_ESSENGADR
constexpr FieldSpec kEssengadrFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ADR_ID", "VQ_ID", nullptr, NotNull},
    {"PLANER_ID", "VQ_ID", "Verursacher des Eintrags im Essengeld"},
    {"PREIS_ID", "VQ_ID", nullptr, NotNull},
    {"BETRAG", "VQ_CURRENCY"},
    {"DATUM", "VQ_DATUM"},
    {"ERFASST_AM", "VQ_TIMESTAMP"},
    {"ERFASST_VON", "VQ_ID"},
    {"GELOESCHT", "VQ_STATUS", nullptr, 0, "'N'"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung zum Sortieren"},
    {"BEZ", "VQ_BEZ", "Bezeichnung des Preises"},
};
// These are the indexes of VQ_ESSENGELD with ADR_ID in place of KIND_ID. A query changed for one
// table usually needs the same change for the other.
constexpr IndexSpec kEssengadrIndexes[] = {
    {"ADR_ID", "ADR_ID"},           {"PLANER_ID", "PLANER_ID"},
    {"PREIS_ID", "PREIS_ID"},       {"DATUM", "DATUM"},
    {"GELOESCHT", "GELOESCHT"},     {"KURZ", "KURZ"},
    {"ERFASST_VON", "ERFASST_VON"}, {"ERFASST_AM", "ERFASST_AM"},
};
// The owner is an address here, and its deletion removes the meal entries, just as the deletion of
// a child does in VQ_ESSENGELD.
constexpr ForeignKeySpec kEssengadrForeignKeys[] = {
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
    {"PREIS", "PREIS_ID", "VQ_PREISE", "ID"},
};
// Apart from the owner column the fields match those of VQ_ESSENGELD, so a field added to one
// should be added to both where they are read alike. IDs come from separate generators, so the
// same ID can occur in both tables and does not identify an entry without its table.
constexpr TableSpec kEssengadr{114,
                               "VQ_ESSENGADR",
                               "Essengeld aus Anwesenheit fuer Adressen(Mitarbeiter)",
                               kEssengadrFields,
                               kEssengadrIndexes,
                               kEssengadrForeignKeys};

// VQ_EGEINGABE
constexpr FieldSpec kEgeingabeFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"QUELLE", "VQ_ID", "1-Essengeld fuer Kind / 3 - Essengeld fuer Adresse (Mitarbeiter)"},
    {"KIND_ID", "VQ_ID", "Kind (nur belegt bei Quelle=1)"},
    {"ADR_ID", "VQ_ID", "Adresse (nur belegt bei Quelle=3)"},
    {"DATUM", "VQ_DATUM", "Datum des Monats"},
    {"PREIS_ID", "VQ_ID", "Preis ID"},
    {"ANZAHL", "VQ_ANZ", "Anzahl der Mahlzeiten"},
    {"EBETRAG", "VQ_CURRENCY", "Einzelbetrag"},
    {"BETRAG", "VQ_CURRENCY", "= Anzahl x Betrag"},
    {"ERFASST_AM", "VQ_TIMESTAMP", "erfasst am"},
    {"ERFASST_VON", "VQ_ID", "erfasst von"},
    {"GELOESCHT", "VQ_STATUS", "Loeschkennzeichen", 0, "'N'"},
    {"BEZ", "VQ_BEZ", "Bezeichnung des Preises"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung zum Sortieren"},
    {"BEZAHLT", "VQ_CURRENCY", "Bezahlt (wird benutzt, wenn ohne BV gearbeitet wird)"},
    {"BEZAHLT_AM", "VQ_TIMESTAMP"},
    {"BEZAHLT_VON", "VQ_ID",
     "das ist nicht der Zahler, sonder der Bearbeiter der die Bezahlung erfasst hat"},
    {"UPOSART", "VQ_ID", "Unterpositionsart (z.B. BuT-Essengeld)", NotNull, "0"},
    {"DAVONB", "VQ_CURRENCY", "Bezahlt, davon in Bar //2077 Kunde Torvanis Nord"},
    {"DAVONL", "VQ_CURRENCY", "Bezahlt, davon per Lastschrift //2077 Kunde Torvanis Nord"},
    {"DAVONJA", "VQ_CURRENCY", "Bezahlt, davon Jugendamt //2102 Kunde Torvanis Nord"},
    {"DAVONBUT", "VQ_CURRENCY", "Bezahlt, davon BUT //2102 Kunde Torvanis Nord"},
    {"FF_01", "VQ_KURZ", "Freies Feld 01"},
    {"JAIST", "VQ_CURRENCY",
     "Spalte für VU-Vuzo (lt. Bescheid  wird davon JA eingegeben, aber das JA zahlt nur den Betrag "
     "in Ist)"},
};
// QUELLE is best combined with the matching owner index: KIND_ID for 1 and ADR_ID for 3.
constexpr IndexSpec kEgeingabeIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"DATUM", "DATUM"},
    {"PREIS_ID", "PREIS_ID"},
    {"ERFASST_AM", "ERFASST_AM"},
    {"ERFASST_VON", "ERFASST_VON"},
    {"GELOESCHT", "GELOESCHT"},
    {"KURZ", "KURZ"},
    {"QUELLE", "QUELLE"},
    {"ADR_ID", "ADR_ID"},
};
// KIND_ID and ADR_ID both have cascading keys, though a row fills only one of them. This works
// because a null key column is neither checked nor reached by a cascade, which is also why neither
// field is NotNull.
constexpr ForeignKeySpec kEgeingabeForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"PREIS", "PREIS_ID", "VQ_PREISE", "ID"},
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// One table serves children and staff. A row with QUELLE 1 has KIND_ID filled, one with QUELLE 3
// has ADR_ID; no constraint here enforces this, so the writer must. BETRAG is ANZAHL times
// EBETRAG: 18 meals at 3.35 make 60.30, and as ANZAHL is a whole number nothing is rounded. The
// DAVON columns are parts of BEZAHLT, for example 20.30 in cash and 40.00 by debit out of 60.30,
// and must be changed along with it.
constexpr TableSpec kEgeingabe{115,
                               "VQ_EGEINGABE",
                               "Essengeld aus Eingabe",
                               kEgeingabeFields,
                               kEgeingabeIndexes,
                               kEgeingabeForeignKeys};

// VQ_BEIMON
constexpr FieldSpec kBeimonFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind zu der die Werte gehoeren", NotNull},
    {"DATUM", "VQ_DATUM", "Monat, zu dem die Werte gehoeren"},
    {"ESSENGELD", "VQ_CURRENCY", "Essengeld"},
    {"GETRAENKEGELD", "VQ_CURRENCY", "Getraenkegeld"},
    {"SONSTKOST", "VQ_CURRENCY", "Sonstige Kosten"},
    {"ZUSBETR", "VQ_CURRENCY", "Zusaetzliche Betreuung im Monat"},
    {"ZUSATZSTD", "VQ_CURRENCY", "Zusatzstunden"},
    {"BUECHERGELD", "VQ_CURRENCY", "Büchergeld"},
    {"BABWEICHUNG", "VQ_CURRENCY", "Beitragsabweichung wegen Krankheit, Kur o.ä"},
    {"VPAUSCHALE", "VQ_CURRENCY", "monatliche Verpflegungspauschale (zusätzlich zum Essengeld)"},
};
// Child and month together lead to a row, but neither index is unique, so a writer has to look for
// the month's row before it inserts one.
constexpr IndexSpec kBeimonIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"DATUM", "DATUM"},
};
// The monthly values go with the child, like its list rows in VQ_BEILIS.
constexpr ForeignKeySpec kBeimonForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// Each kind of cost has its own column instead of a position row, so a new kind needs a new field.
// The amounts have no default and may be null; a total over them must treat null as 0, or a single
// missing value makes the sum null.
constexpr TableSpec kBeimon{
    127,
    "VQ_BEIMON",
    "monatlicher Postausgang pro Kind (wenn ohne Beitragsverwaltung gearbeitet wird.)",
    kBeimonFields,
    kBeimonIndexes,
    kBeimonForeignKeys};

// A table constant reaches callers only through this list, so a new one must be added here as well
// as defined above. The entries follow rising places: VQ_BEIORT at index 0 has place 24, VQ_PREISE
// at index 18 has place 98. The list is not ordered by dependency, and it also refers to VQ_KIND,
// VQ_ADR and VQ_KITA, which are not in it, so keys can be created only after all these tables
// exist.
constexpr TableSpec kTables[] = {
    kBeiort,    kBeiortbfm, kBeiortv,   kBeiortp,   kBeiortvfm, kBeistufeS, kBeistufeZ,
    kBeistufe,  kBeitrag,   kBeitab,    kBeilis,    kBeilisx,   kBeilisy,   kBeilisz,
    kBeilise,   kBeilisex,  kBeizahl,   kBeisammel, kPreise,    kPreishis,  kBuendenv,
    kBuendenvx, kEssengeld, kEssengadr, kEgeingabe, kBeimon};

} // namespace

// Callers get a read-only view in the order of kTables. To place a table in the whole collection
// they must use the place it carries, not its position in this span.
std::span<const TableSpec> feeTables()
{
    // The view stays valid for the whole run because kTables is a constant at namespace scope, and
    // the field and key arrays behind it are too.
    return kTables;
}

} // namespace schema
