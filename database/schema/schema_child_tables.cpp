// Parents, children and their contracts. Each table carries its place in the table collection.

#include "database/schema/schema_tables.h"

namespace schema {
namespace {

// VQ_ELTERN
constexpr FieldSpec kElternFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt"},
    {"ARCHIVIERT", "VQ_ID", nullptr, NotNull, "0"},
    {"KURZ", "VQ_KURZ"},
    {"BEZIRK", "VQ_ID"},
    {"BEARBEITER", "VQ_ID"},
    {"EB1ID", "VQ_ID"},
    {"EB2ID", "VQ_ID"},
    {"ZAHLERID", "VQ_ID"},
    {"BVMELDUNG", "VQ_STATUS"},
    {"POSTANBEID", "VQ_STATUS", "J=Post an beide Elternteile schicken"},
    {"BEM", "VQ_MEMO", "Bemerkung"},
    {"BVAKTENZ", "VQ_AKTENZ", "Aktenzeichen zum Elternhaus", Unique},
    {"OHNEEB2", "VQ_ID", "1 - alleinerziehend ohne 2.EB", 0, "0"},
    {"ARCHIVIERT_LBID", "VQ_ID", "Logbuch Eintrag zur Archivierung"},
};
// The first string names the index and the second the column it covers. Only EB1 and EB2 differ
// from their columns, EB1ID and EB2ID. Columns are matched by plain text, so renaming one in the
// field list means changing the second string here too. BVAKTENZ has no UniqueIndex flag; its
// uniqueness comes from the Unique flag on the field.
constexpr IndexSpec kElternIndexes[] = {
    {"KURZ", "KURZ"}, {"EB1", "EB1ID"},         {"EB2", "EB2ID"},
    {"GUID", "GUID"}, {"BVAKTENZ", "BVAKTENZ"},
};
// Read as key name, local column, referenced table, referenced column. With no delete rule given,
// the default of ForeignKeySpec applies. BEARBEITER may be null, and SQL does not check a foreign
// key whose column is null, so a household can exist without a clerk.
constexpr ForeignKeySpec kElternForeignKeys[] = {
    {"BEARBEITER", "BEARBEITER", "VQ_ADR", "ID"},
};
// The arguments are positional: place in the collection, table name, description, fields, indexes,
// foreign keys. The arrays have to be declared before this line because it refers to them.
// VQ_ELTERN is the top of the cascade: deleting a household removes its VQ_ELTHIS and VQ_KIND
// rows, and through VQ_KIND the rows of the tables that cascade from it.
constexpr TableSpec kEltern{
    13, "VQ_ELTERN", "Elternhäuser", kElternFields, kElternIndexes, kElternForeignKeys};

// VQ_ELTHIS
constexpr FieldSpec kElthisFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt"},
    {"ELT_ID", "VQ_ID", "Elternhaus"},
    {"VON", "VQ_DATUM", "Einkommen gueltig ab"},
    {"BIS", "VQ_DATUM", "Einkommen gueltig bis"},
    {"EINKOMMEN", "VQ_CURRENCY", "Einkommen"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "Erfasst am"},
    {"ERFASSTVON", "VQ_ID", "Bearbeiter"},
    {"BEK_ID", "VQ_ID", "Werte zur Berechnung von BEK"},
    {"FEK_ID", "VQ_ID", "Werte zur Berechnung von FEK"},
    {"MAXBEITRAG", "VQ_CURRENCY", "maximal zu zahlender Beitrag (bei Freistellung)"},
    {"FREISTELL", "VQ_STATUS", "Freistellungsgrund", 0, "'N'"},
    {"BTEMPLATE", "VQ_ID", "Template zur Berechnung von BEK"},
    {"FTEMPLATE", "VQ_ID", "Template zur Berechnung von FEK"},
    {"TEXTBAUSTEIN", "VQ_STATUS", "U-fehlende Unterlagen H-freiwilliger Hoechstsatz"},
    {"PERSONENANZ", "VQ_ID", "BEISTUFE_S_ID, wenn mit Einkommensstufen gearbeitet wird"},
    {"BEZ", "VQ_BEZ", "freies String Feld zum Einkommen"},
};
// PERSONENANZ holds a level id when income levels are used, so the index serves lookups by level
// and not by a head count.
constexpr IndexSpec kElthisIndexes[] = {
    {"PERSONENANZ", "PERSONENANZ"},
    {"GUID", "GUID"},
};
// Income rows go with their household. ELT_ID is nullable, so a row without a household is neither
// checked by the key nor reached by the cascade. The key on ERFASSTVON has no delete rule of its
// own and does not remove history when an address goes.
constexpr ForeignKeySpec kElthisForeignKeys[] = {
    {"ELTERN", "ELT_ID", "VQ_ELTERN", "ID", OnDelete::Cascade},
    {"BEARBEITER", "ERFASSTVON", "VQ_ADR", "ID"},
};
// One household can have several rows, each with its own VON and BIS. This spec does not stop
// periods from overlapping or leaving gaps, so the writing code has to keep them in order. The
// default of FREISTELL carries its SQL quotes inside the string, as 'N', whereas the numeric
// defaults in these tables stand bare, as 0.
constexpr TableSpec kElthis{14,
                            "VQ_ELTHIS",
                            "Elternhistorie (Einkommen)",
                            kElthisFields,
                            kElthisIndexes,
                            kElthisForeignKeys};

// VQ_KIND
constexpr FieldSpec kKindFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt"},
    {"STATUS", "VQ_STATUS", "0-angemeldet, 9 abgemeldet, X aktiv, G Geschwisterkind", 0, "0"},
    {"ARCHIVIERT", "VQ_ID", nullptr, NotNull, "0"},
    {"KURZ", "VQ_KURZ", "Kurzname"},
    {"NAM", "VQ_KURZ", "Name"},
    {"VOR", "VQ_KURZ", "Vorname"},
    {"GEB", "VQ_DATUM", "Geburtstag"},
    {"GEBORT", "VQ_KURZ"},
    {"ELT_ID", "VQ_ID", "Elternhaus", NotNull},
    {"KITA_ID", "VQ_ID", "Einrichtung"},
    {"TRAEGER_ID", "VQ_ID", "Traeger der Einrichtung"},
    {"BEZIRK_ID", "VQ_ID", "statistischer Bezirk"},
    {"BEARBEITER_ID", "VQ_ID", "Bearbeiter"},
    {"GRP_ID", "VQ_ID", "Gruppe in der Einrichtung"},
    {"EB1BERECHTIGT", "VQ_ID", "1.EB ist berechtigt", NotNull, "1"},
    {"EB2BERECHTIGT", "VQ_ID", "2.EB ist berechtigt", 0, "1"},
    {"EB1STELL", "VQ_ID", "EB1 Stellung zum Kind"},
    {"EB2STELL", "VQ_ID", "EB2 Stellung zum Kind"},
    {"ADRESSEVON", "VQ_ID", "Adresse vo 1.EB, 2.EB oder einer weiteren Adresse"},
    {"NOTFALL", "VQ_TEL", "Notfalltelefon"},
    {"BVMELDUNG", "VQ_STATUS", "N-Neues Kind; G-Geaendertes Kind;"},
    {"STAATSANG", "VQ_ID", "Staatsangehoerigkeit"},
    {"HERKUNFT", "VQ_ID", "Herkunftsland"},
    {"SPRACHE", "VQ_ID", "Sprache, die ueberwiegend im Elternhaus gesprochen wird"},
    {"KONFESSION", "VQ_ID", "Konfession"},
    {"ARZT_ID", "VQ_ID", "Hausarzt"},
    {"KRK_ID", "VQ_ID", "Krankenkasse"},
    {"VERSDURCH", "VQ_KURZ", "Versichert durch"},
    {"BEHINDERUNG", "VQ_ID", "Behingerung (N,J,B,K)"},
    {"BEM", "VQ_MEMO"},
    {"BEMBEHIND", "VQ_MEMO"},
    {"BEMNOTFALL", "VQ_MEMO", "Notfall-Bemerkung"},
    {"ERZIEHERIN", "VQ_ID", "zugeordnete Erzieherin"},
    {"ERZIEHER_2", "VQ_ID", "2. Erzieherin fuer das Kind"},
    {"WEITERGABE", "VQ_STATUS", "Weitergabe erlaubt"},
    {"KRITERIUM", "VQ_ID", "Kriterim bei der Anmeldung"},
    {"KRITERIUM2", "VQ_ID", "weiteres Kriterium"},
    {"BETREUVNG", "VQ_STATUS"},
    {"BVAKTENZ", "VQ_AKTENZ", "Aktenzeichen in der Beitragsverwaltung", Unique},
    {"EGAKTENZ", "VQ_AKTENZ", "Aktenzeichen für Essengeld (Verpflegung)", Unique},
    {"DATTAUFE", "VQ_DATUM", "Datum der Taufe"},
    {"WEGHINALL", "VQ_STATUS", "J=Weg zur Einrichtung allein"},
    {"WEGZURALL", "VQ_STATUS", "J=Weg von der Einrichtung zurueck allein"},
    {"ANMELDNUM", "VQ_AKTENZ", "Anmeldenummer in der Form JJJJ/XXX"},
    {"GESCHL", "VQ_STATUS", "Geschlecht (M oder W)"},
    {"DATGEWAUFNAHME", "VQ_DATUM", "Datum der gewuenschten Aufnahme"},
    {"ANMELDKITA", "VQ_ID", "Anmeldung gewuenschte Einrichtung"},
    {"ANMELDBEITRAGSART", "VQ_ID", "Anmeldung gewuenschte Beitragsart"},
    {"DATANMELDUNG", "VQ_DATUM", "Datum der Anmeldung"},
    {"BRENNPUNKT", "VQ_STATUS", "Kind gehoert zum sozialen Brennpunkt", 0, "'N'"},
    {"BEITRARTBA", "VQ_ID", "Beitragsart lt. BA (vom Bezirksamt genehmigte Beitragsart)"},
    {"AUSWAERTIG", "VQ_STATUS", "J=auswaertiges Kind", 0, "'N'"},
    {"GEINRICHTUNG", "VQ_KURZ",
     "Das Kind ist abgemeldet und besucht jetzt (oder Einrichtung des Geschwisterkindes aus "
     "anderen Einrichtungen)"},
    {"BV_KOMMUNE", "VQ_ID", "(Adr_ID) Welche Kommune muss bei auswaertigen Kindern zahlen"},
    {"DATTETANUS", "VQ_DATUM", "Datum der letzten Tetanusimpfung"},
    {"VERZEICHNIS", "VQ_DIRECTORY", "Verzeichnis fuer weitere Dateien"},
    {"KVNUMMER", "VQ_KURZ", "Krankenversichertennummer"},
    {"KLASSE_ID", "VQ_ID", "Falls Kind zu einer Klasse gehoert"},
    {"BRB_AKI", "VQ_STATUS", "J=AKI-Kind N=kein AKI-Kind Meldebogen BRB", 0, "'N'"},
    {"DATADRVON", "VQ_DATUM", "Das Feld AdresseVon wurde geaendert am"},
    {"DATNAMVON", "VQ_DATUM", "Das Feld Name bzw. Vorname geändert am"},
    {"FF_01", "VQ_KURZ", "Freies Feld 01"},
    {"FF_02", "VQ_KURZ", "Freies Feld 02"},
    {"FF_03", "VQ_KURZ", "Freies Feld 03"},
    {"FF_04", "VQ_KURZ", "Freies Feld 04"},
    {"FF_05", "VQ_KURZ", "Freies Feld 05"},
    {"FF_06", "VQ_KURZ", "Freies Feld 06"},
    {"FF_07", "VQ_KURZ", "Freies Feld 07"},
    {"FF_08", "VQ_KURZ", "Freies Feld 08"},
    {"FF_09", "VQ_KURZ", "Freies Feld 09"},
    {"FF_10", "VQ_KURZ", "Freies Feld 10"},
    {"ARCHIVIERT_LBID", "VQ_ID", "Logbuch Eintrag zur Archivierung"},
    {"MANDATDATUM", "VQ_DATUM", "SEPA-Mandat ist gültig seit"},
    {"MANDATSREFERENZ", "VQ_MANDATSREFERENZ"},
    {"WEGFAHRDIENST", "VQ_ID", "J=Kind wird vom Fahrdienst gebracht", NotNull, "0"},
    {"XKINDHIS_ID", "VQ_ID", "aktuelle Kinderhistorie, wird von VQ_AKT_KINDSTATUS gesetzt"},
    {"XBEITRAG_ID", "VQ_ID", "aktuelle Beitragsart, wird von VQ_AKT_KINDSTATUS gesetzt"},
    {"XBETREUUNG", "VQ_STATUS", "aktuelle Betreuung, wird von VQ_AKT_KINDSTATUS gesetzt"},
    {"XKINDHIS_VON", "VQ_DATUM",
     "aktuelle Kinderhistorie Datum von, wird von VQ_AKT_KINDSTATUS gesetzt"},
    {"XKINDHIS_BIS", "VQ_DATUM",
     "aktuelle Kinderhistorie Datum Bis, wird von VQ_AKT_KINDSTATUS gesetzt"},
    {"XERSTERVERTRAG_ID", "VQ_ID", "Erster Vertrag von, wird von VQ_AKT_KINDSTATUS gesetzt"},
    {"XERSTERVERTRAG_VON", "VQ_DATUM", "Erster Vertrag von, wird von VQ_AKT_KINDSTATUS gesetzt"},
    {"YQ_KIND_ID_EXTERN", "VQ_KURZ", "externe Kind-ID beim Morvida", Unique},
    {"YQ_EXPORT_AM", "VQ_TIMESTAMP", "Wann wurde das Kind zum Morvida exportiert"},
};
// BVAKTENZ is the only index in these tables with the UniqueIndex flag, in addition to the Unique
// flag on its field. EGAKTENZ and YQ_KIND_ID_EXTERN must be unique as well, but rely on the field
// flag alone and have no entry here.
constexpr IndexSpec kKindIndexes[] = {
    {"KURZ", "KURZ"},
    {"ELT_ID", "ELT_ID"},
    {"BVAKTENZ", "BVAKTENZ", UniqueIndex},
    {"DATTETANUS", "DATTETANUS"},
    {"GUID", "GUID"},
    {"BV_KOMMUNE", "BV_KOMMUNE"},
    {"GEB", "GEB"},
    {"KLASSE_ID", "KLASSE_ID"},
};
// ELT_ID is NotNull, so a child cannot be stored without a household and this cascade reaches
// every child of a deleted one. The many other id columns of VQ_KIND, such as KITA_ID or GRP_ID,
// have no key in this list.
constexpr ForeignKeySpec kKindForeignKeys[] = {
    {"ELTERN", "ELT_ID", "VQ_ELTERN", "ID", OnDelete::Cascade},
    {"BEARBEITER", "BEARBEITER_ID", "VQ_ADR", "ID"},
};
// The columns starting with X repeat the current contract out of VQ_KINDHIS, so they are derived
// values and should not be edited by hand. XKINDHIS_ID has no foreign key; one would make the two
// tables refer to each other in a circle, since VQ_KINDHIS already points to VQ_KIND. Deleting a
// contract therefore does not clear XKINDHIS_ID through a key.
constexpr TableSpec kKind{15, "VQ_KIND", "Kinder", kKindFields, kKindIndexes, kKindForeignKeys};

// VQ_KINDHIS
constexpr FieldSpec kKindhisFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt"},
    {"ELT_ID", "VQ_ID"},
    {"KIND_ID", "VQ_ID"},
    {"STATUS", "VQ_STATUS", "A-Anmeldung,B-Aufnahme,U-Ummeldung,Z-Abmeldung"},
    {"DATUM", "VQ_DATUM", "Beitrag gueltig ab"},
    {"BIS", "VQ_DATUM", "Vertrag gilt bis (fuer BV_MODUS_TAGGENAU)"},
    {"NACHART", "VQ_ID", "enthaelt BEITRAG.ID"},
    {"NACHKITA", "VQ_ID"},
    {"NACHGRUPPE", "VQ_ID"},
    {"BEITRAGSFREI", "VQ_ID", "0-nicht befreit 1-befreit", NotNull, "0"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "Zeitpunkt der Erfassung / letzten aenderung"},
    {"ERFASSTVON", "VQ_ID", "Bearbeiter"},
    {"GEMELDETAM", "VQ_TIMESTAMP", "an Zentrale gemeldet am"},
    {"GRUPPEALT", "VQ_ID", "ehemalige Gruppe (Rueckgaengigmachen der Abmeldung)"},
    {"BEITRAG", "VQ_CURRENCY"},
    {"EINKOMMEN", "VQ_CURRENCY", "beitragsrelevantes Einkommen"},
    {"MAXBEITRAG", "VQ_CURRENCY"},
    {"FREISTELL", "VQ_STATUS"},
    {"BEZ1", "VQ_BEZ"},
    {"BEZ2", "VQ_BEZ"},
    {"ZEITVON", "VQ_HHMM", "Betreuung von"},
    {"ZEITBIS", "VQ_HHMM", "Betreuung bis"},
    {"HORTFVON", "VQ_HHMM", "Ferienbetreuung Hort von"},
    {"HORTFBIS", "VQ_HHMM", "Ferienbetreuung Hort bis"},
    {"ESSENGELD", "VQ_CURRENCY", "Essengeld pauschal"},
    {"HORTFEINM", "VQ_CURRENCY", "Ferienbetreuung Hort"},
    {"BEITABORT", "VQ_ID", "Beitragstabelle fuer Nachkita"},
    {"BEM", "VQ_MEMO", "Bemerkung"},
    {"IHRSCHREIBENVOM", "VQ_DATUM", "Vertrag bezieht sich auf Ihr Schreiben vom"},
    {"DATUM_2", "VQ_DATUM", "freies Datum zum Vertrag"},
    {"ELTHISTEXTBAUSTEIN", "VQ_STATUS", "Textbaustein aus Elthis uebernommen"},
    {"ELTHISPERSONENANZ", "VQ_ID", "z.B. für Wriezen 2021"},
    {"STANDARDZAHLER", "VQ_ID", "Null 1.EB ist Standardzahler: oder beliebige Adresse"},
    {"BERECHNUNGSART", "VQ_ID", "0-Normal 1-Berliner Ferienkind"},
    {"B_DATFAELLIG", "VQ_DATUM"},
    {"BEZ", "VQ_BEZ", "freies String Feld zum Vertrag"},
    {"REGELSTUNDEN", "VQ_CURRENCY", "Nordhorn Regelbetreuung in Stunden"},
    {"MEHRSTUNDEN", "VQ_CURRENCY", "Nordhorn Mehrbetreuung in Stunden"},
    {"ERMAESSIGUNG", "VQ_CURRENCY", "Nordhorn Geschwisterermaessigung (1. Kind zahlt 100 %)"},
    {"HPZ_PKREIS", "VQ_ID", "Personenkreis fuer Belegungsliste Heilpaedagogisches Zentrum"},
    {"HPZ_ZUBRINGER", "VQ_STATUS", "J=Zubringerdienst N-wird von Eltern gebracht"},
    {"GUTSCHEIN", "VQ_AKTENZ", "z.B. Gutschein fuer den Kindergartenplatz in Berlin"},
    {"PE_FLAG", "VQ_ID", "In der Zentrale zur Auswertung des Posteingangs"},
    {"HH_MB_DATUM", "VQ_DATUM", "wann wird/wurde der Vertrag ueber Hamburger Meldebogen gemeldet"},
    {"SANHALT_60VON", "VQ_ID",
     "Sachsenanhalt 0-Voller Beitrag oder max 60% von ausgewählten Beitrag", 0, "0"},
    {"BEARBEITET_AM", "VQ_DATUM", "wird in Berlin vom Bearbeiter eingetragen"},
    {"FF_01", "VQ_KURZ", "Freies Feld 01"},
    {"FF_02", "VQ_KURZ", "Freies Feld 02"},
    {"FF_03", "VQ_KURZ", "Freies Feld 03"},
    {"FF_04", "VQ_KURZ", "Freies Feld 04"},
    {"FF_05", "VQ_KURZ", "Freies Feld 05"},
    {"FF_06", "VQ_KURZ", "Freies Feld 06"},
    {"FF_07", "VQ_KURZ", "Freies Feld 07"},
    {"FF_08", "VQ_KURZ", "Freies Feld 08"},
    {"FF_09", "VQ_KURZ", "Freies Feld 09"},
    {"FF_10", "VQ_KURZ", "Freies Feld 10"},
    {"BEK_ID", "VQ_ID", "Werte zur Berechnung von BEK - Berechnetes Einkommen"},
    {"BTEMPLATE", "VQ_ID", "Template zur Berechnung von BEK - Berechnetes Einkommen"},
    {"KIBIZGRUPPENFORM", "VQ_ID", "Kibiz Gruppenform in NRW", 0, "0"},
    {"KIBIZMITTAG", "VQ_ID", "Kibiz Mittagsbetreuung 0-nein 1-ja", 0, "0"},
    {"YQ_EXPORT_AM", "VQ_TIMESTAMP",
     "Vertrag wurde am ... zum Morvida exportiert (wird durch Trigger AU auf Null gesetzt)"},
    {"YQ_EXPORT_VON", "VQ_ID",
     "Vertrag wurde von Bearbeiter zum Morvida exportiert (wird durch Trigger AU auf Null "
     "gesetzt)"},
};
// Contracts are found by child, household, facility, contribution type, payer or start date, each
// through a single-column index. DATUM is the start of validity; the end date BIS is not indexed.
constexpr IndexSpec kKindhisIndexes[] = {
    {"STANDARDZAHLER", "STANDARDZAHLER"},
    {"ELT_ID", "ELT_ID"},
    {"KIND_ID", "KIND_ID"},
    {"STATUS", "STATUS"},
    {"DATUM", "DATUM"},
    {"NACHART", "NACHART"},
    {"NACHKITA", "NACHKITA"},
    {"BERECHNUNGSART", "BERECHNUNGSART"},
    {"GUID", "GUID"},
};
// Only the child cascades. The key named BEITRAG sits on the column NACHART, which holds the id of
// the contribution type; the column that is itself called BEITRAG is a currency amount and has no
// key. Mixing the two up would point the key at money values. NACHKITA, NACHART and ERFASSTVON are
// nullable and are checked only when filled.
constexpr ForeignKeySpec kKindhisForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"KITA", "NACHKITA", "VQ_KITA", "ID"},
    {"BEITRAG", "NACHART", "VQ_BEITRAG", "ID"},
    {"BEARBEITER", "ERFASSTVON", "VQ_ADR", "ID"},
};
// A child's contracts form a series of rows with the same KIND_ID: for example one with STATUS B
// for the admission, a later one with U for a change and one with Z for the departure. ELT_ID
// repeats the household but has no key, so the cascade from a household arrives by way of VQ_KIND.
// VQ_KINDHISV and VQ_KINDHISA hang below this table and go with the contract.
constexpr TableSpec kKindhis{16,
                             "VQ_KINDHIS",
                             "Kinderhistorie (Vertraege)",
                             kKindhisFields,
                             kKindhisIndexes,
                             kKindhisForeignKeys};

// VQ_KINDHISV
constexpr FieldSpec kKindhisvFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KINDHIS_ID", "VQ_ID"},
    {"NAME", "VQ_KURZ", "Name der Druckvariable", NotNull},
    {"WERT", "VQ_BEZ", "Wert der Druckvariablen"},
};
// NAME is indexed on its own, so one print variable can be searched across contracts; KINDHIS_ID
// serves the opposite way, all variables of one contract.
constexpr IndexSpec kKindhisvIndexes[] = {
    {"NAME", "NAME"},
    {"KINDHIS_ID", "KINDHIS_ID"},
};
// This is the last step of a cascade over several levels. Deleting household 5 removes its child
// 12, that removes contract 40, and this key then removes the variables with KINDHIS_ID 40.
constexpr ForeignKeySpec kKindhisvForeignKeys[] = {
    {"KH", "KINDHIS_ID", "VQ_KINDHIS", "ID", OnDelete::Cascade},
};
// The primary key is ID alone and nothing makes the pair of KINDHIS_ID and NAME unique, so the
// same variable name can appear twice for one contract. Code that expects a single value must
// check before it inserts.
constexpr TableSpec kKindhisv{17,
                              "VQ_KINDHISV",
                              "Anwenderdefinierte Variablen zu den Vertraegen",
                              kKindhisvFields,
                              kKindhisvIndexes,
                              kKindhisvForeignKeys};

// VQ_KINDHISA
constexpr FieldSpec kKindhisaFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KINDHIS_ID", "VQ_ID", "gehört zum Vertrag", NotNull | PrimaryKey},
    {"WOCHENTAG", "VQ_ID", "Wochentag 1-Mo..7-So und Sonderfälle z.B. Mo-Fr  die gleichen Zeiten",
     NotNull | PrimaryKey},
    {"VON", "VQ_UHRZEIT", nullptr, NotNull | PrimaryKey},
    {"BIS", "VQ_UHRZEIT", "bis", NotNull},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"GELOESCHT", "VQ_STATUS", nullptr, NotNull | PrimaryKey, "'N'"},
};
// WOCHENTAG also holds special values for day ranges such as Monday to Friday. A search for
// weekday 1 alone misses a contract that stores its Monday hours under such a range value.
constexpr IndexSpec kKindhisaIndexes[] = {
    {"KINDHIS_ID", "KINDHIS_ID"},
    {"WOCHENTAG", "WOCHENTAG"},
};
// Care times go with their contract. KINDHIS_ID is part of the primary key and cannot be null, so
// the cascade leaves no row without a contract.
constexpr ForeignKeySpec kKindhisaForeignKeys[] = {
    {"KINDHIS", "KINDHIS_ID", "VQ_KINDHIS", "ID", OnDelete::Cascade},
};
// Five fields carry the PrimaryKey flag, and as a table has only one primary key they form it
// together. One contract can have slots from 08:00 and from 14:00 on the same weekday. Because ID
// is part of the key as well, two rows with different ids may still share contract, weekday and
// start. GELOESCHT belongs to the key, so it needs a value, and its default is 'N'.
constexpr TableSpec kKindhisa{18,
                              "VQ_KINDHISA",
                              "tägliche Betreuungszeiten laut Vertrag",
                              kKindhisaFields,
                              kKindhisaIndexes,
                              kKindhisaForeignKeys};

// VQ_KIND_U
constexpr FieldSpec kKindUFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind, zu dem die Unterlage gehören", NotNull},
    {"LFDNR", "VQ_ID", "Laufende Nummer zur Sortierung pro Kind"},
    {"DATUM", "VQ_DATUM"},
    {"KURZ", "VQ_KURZ", "Betrifft"},
    {"BEM", "VQ_MEMO", "Weitere Bemerkung"},
    {"UNTERLAGENART", "VQ_ID", "Unterlagenart aus Listenparametern", 0, "0"},
};
// Document entries go with the child. KIND_ID is NotNull, so each entry belongs to one child.
constexpr ForeignKeySpec kKindUForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// The empty braces fill the index position, so that the foreign keys land in the last one; without
// them the key array would be taken for the index list. LFDNR gives the order per child but is
// neither required nor unique, so sorting code has to cope with nulls and equal numbers.
constexpr TableSpec kKindU{19,           "VQ_KIND_U", "weitere Unterlagen zum Kind",
                           kKindUFields, {},          kKindUForeignKeys};

// VQ_KIND_W
constexpr FieldSpec kKindWFields[] = {
    {"KIND_ID", "VQ_ID", "ID des Kindes", NotNull | PrimaryKey},
    {"ADR_ID", "VQ_ID", "ID der Adresse", NotNull | PrimaryKey},
};
// Both keys cascade, yet only the link row goes: deleting a child leaves the address in place, and
// deleting an address leaves the child.
constexpr ForeignKeySpec kKindWForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// The two columns form the primary key together, so a pair can be stored once. Child 7 with
// address 3 is refused a second time, while child 7 with address 4 and child 8 with address 3 are
// accepted. There is no index list, only the key.
constexpr TableSpec kKindW{58,           "VQ_KIND_W", "Weitere Adressen zum Kind (Kreuztabelle)",
                           kKindWFields, {},          kKindWForeignKeys};

// VQ_KINDNOTFALL
constexpr FieldSpec kKindnotfallFields[] = {
    {"KIND_ID", "VQ_ID", "ID des Kindes", NotNull | PrimaryKey},
    {"ADR_ID", "VQ_ID", "ID der Adresse", NotNull | PrimaryKey},
    {"PRIO", "VQ_ANZ", "Reihenfolge der Benachrichtigung"},
};
// The contact entry ends with either side. Deleting an address that serves as emergency contact
// takes the entry away without touching the child, so a child can be left with no contact at all.
constexpr ForeignKeySpec kKindnotfallForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// PRIO sets the order in which people are notified but is not part of the key and may be null. Two
// contacts of one child can share the same PRIO, so code that sorts by it needs a second criterion
// for a stable order. The same address may be listed here and in VQ_KIND_W, as the tables are
// independent.
constexpr TableSpec kKindnotfall{
    59, "VQ_KINDNOTFALL",       "Notfalladressen zum Kind", kKindnotfallFields,
    {}, kKindnotfallForeignKeys};

// VQ_IMPFUNG
constexpr FieldSpec kImpfungFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt"},
    {"IMPFUNG", "VQ_KURZ"},
    {"ABJAHR", "VQ_ANZ", "Ab welchem Jahr ist die Impfung faellig"},
    {"ABMONAT", "VQ_ANZ", "Ab welchem Monat ist die Impfung faellig"},
};
// Neither index carries a uniqueness flag, so two vaccinations with the same name are accepted.
constexpr IndexSpec kImpfungIndexes[] = {
    {"IMPFUNG", "IMPFUNG"},
    {"GUID", "GUID"},
};
// This is a lookup table without parents, hence the empty braces in the key position.
// VQ_KINDIMPFUNG refers to its ID, and its place, 60, comes before that table's 62.
constexpr TableSpec kImpfung{60, "VQ_IMPFUNG", "Impftabelle", kImpfungFields, kImpfungIndexes, {}};

// VQ_KRANKHEIT
constexpr FieldSpec kKrankheitFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt"},
    {"KRANKHEIT", "VQ_KURZ"},
    {"ATTESTNOTW", "VQ_STATUS", "Attest notwendig"},
};
// As with the vaccinations, the name is indexed for searching and not to keep it unique.
constexpr IndexSpec kKrankheitIndexes[] = {
    {"KRANKHEIT", "KRANKHEIT"},
    {"GUID", "GUID"},
};
// A lookup table without foreign keys. VQ_KINDKRANKHEIT points to its ID, so the rows here are
// shared by all children and a change to one affects each child that refers to it.
constexpr TableSpec kKrankheit{
    61, "VQ_KRANKHEIT", "Krankheiten", kKrankheitFields, kKrankheitIndexes, {}};

// VQ_KINDIMPFUNG
constexpr FieldSpec kKindimpfungFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind", NotNull},
    {"IMPF_ID", "VQ_ID", nullptr, NotNull},
    {"DATUM", "VQ_DATUM", "Datum der Impfung"},
    {"JANEIN", "VQ_STATUS", "J=Impfung erhalten (auch wenn Datum unbekannt ist)"},
    {"BESCHREIBUNG", "VQ_BEZ", "Kurznotiz"},
};
// DATUM and JANEIN have separate indexes because a vaccination can be recorded as received with
// its date unknown. A search by date range misses those rows; the question whether a child was
// vaccinated has to go through JANEIN.
constexpr IndexSpec kKindimpfungIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"IMPF_ID", "IMPF_ID"},
    {"DATUM", "DATUM"},
    {"JANEIN", "JANEIN"},
};
// Records go with the child, but the key to VQ_IMPFUNG has no cascade, so removing a vaccination
// from the lookup table does not take the children's records along. IMPF_ID is NotNull, so setting
// it to null on delete is not an option here either.
constexpr ForeignKeySpec kKindimpfungForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"IMPF", "IMPF_ID", "VQ_IMPFUNG", "ID"},
};
// The pair of KIND_ID and IMPF_ID is not unique. A child can have several rows for the same
// vaccination, for example one for each date it was given.
constexpr TableSpec kKindimpfung{62,
                                 "VQ_KINDIMPFUNG",
                                 "Impfungen zum Kind",
                                 kKindimpfungFields,
                                 kKindimpfungIndexes,
                                 kKindimpfungForeignKeys};

// VQ_KINDKRANKHEIT
constexpr FieldSpec kKindkrankheitFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind"},
    {"KRH_ID", "VQ_ID", "Krankheit"},
    {"VON", "VQ_DATUM", "Krankheit von"},
    {"BIS", "VQ_DATUM", "Krankheit bis"},
    {"JANEIN", "VQ_STATUS", "J=Krankheit gehabt (auch wenn Datum unbekannt ist)"},
    {"BESCHREIBUNG", "VQ_BEZ", "Kurznotiz"},
    {"ATTESTVORH", "VQ_STATUS", "Attest vorhanden (Ja/Nein/Xnicht notwendig)"},
};
// The start date VON is indexed, the end date BIS is not. Rows that only record that a child has
// had an illness may have neither date and are found by JANEIN.
constexpr IndexSpec kKindkrankheitIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"KRH_ID", "KRH_ID"},
    {"VON", "VON"},
    {"JANEIN", "JANEIN"},
};
// The child cascades, the illness does not. Both columns are nullable here, unlike in
// VQ_KINDIMPFUNG, and a row with a null KIND_ID is not removed with any child.
constexpr ForeignKeySpec kKindkrankheitForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"KRH", "KRH_ID", "VQ_KRANKHEIT", "ID"},
};
// ATTESTVORH has a third value, X, for illnesses that need no certificate. It relates to
// ATTESTNOTW in VQ_KRANKHEIT, but the two are not tied together by the schema, so changing the
// lookup row leaves existing entries as they are.
constexpr TableSpec kKindkrankheit{63,
                                   "VQ_KINDKRANKHEIT",
                                   "Krankheiten zum Kind",
                                   kKindkrankheitFields,
                                   kKindkrankheitIndexes,
                                   kKindkrankheitForeignKeys};

// VQ_KINDBEHIN
constexpr FieldSpec kKindbehinFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind"},
    {"BEHINDERUNG_ID", "VQ_ID", "Welche Behinderung hat das Kind"},
    {"VON", "VQ_DATUM", "von"},
    {"BIS", "VQ_DATUM", "bis"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID"},
    {"BEM", "VQ_MEMO", "Bemerkung zur Behinderung"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
};
// Both ends of the period are indexed, which suits queries for the rows valid on a given day.
// BEHINDERUNG_ID is indexed but has no foreign key in the list below.
constexpr IndexSpec kKindbehinIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"BEHINDERUNG_ID", "BEHINDERUNG_ID"},
    {"VON", "VON"},
    {"BIS", "BIS"},
};
// The only key leads to the child. KIND_ID is nullable, so the cascade covers the rows in which it
// is filled.
constexpr ForeignKeySpec kKindbehinForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// BIS may be null. In SQL a comparison with null is not true, so a filter such as BIS >=
// '2021-08-01' drops rows without an end date; they have to be asked for separately. VQ_KIND has a
// BEHINDERUNG column of its own, and this spec does not keep the two in step.
constexpr TableSpec kKindbehin{64,
                               "VQ_KINDBEHIN",
                               "Wann war welches Kind behindert",
                               kKindbehinFields,
                               kKindbehinIndexes,
                               kKindbehinForeignKeys};

// VQ_KINDBRENNP
constexpr FieldSpec kKindbrennpFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind"},
    {"VON", "VQ_DATUM", "von"},
    {"BIS", "VQ_DATUM", "bis"},
    {"BRENNPUNKT", "VQ_ID", "1=Brennpunkt"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID"},
    {"BEM", "VQ_MEMO"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
};
// The history goes with the child. ERFASSTVON holds a clerk id without a key.
constexpr ForeignKeySpec kKindbrennpForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// BRENNPUNKT is a number here, with 1 for yes, while the column of the same name in VQ_KIND is a
// status with the default 'N'. Comparing or copying between the two needs a conversion. The index
// position is left empty.
constexpr TableSpec kKindbrennp{
    65, "VQ_KINDBRENNP",       "Brennpunkt historie zum Kind", kKindbrennpFields,
    {}, kKindbrennpForeignKeys};

// VQ_KINDFOERD
constexpr FieldSpec kKindfoerdFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind"},
    {"FOERDERUNG_ID", "VQ_ID", "Welche Foerderung hat das Kind"},
    {"VON", "VQ_DATUM", "von"},
    {"BIS", "VQ_DATUM", "bis"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"BEM", "VQ_MEMO"},
};
// The same set as for VQ_KINDBEHIN, with FOERDERUNG_ID in place of BEHINDERUNG_ID: by child, by
// kind of support and by either end of the period.
constexpr IndexSpec kKindfoerdIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"FOERDERUNG_ID", "FOERDERUNG_ID"},
    {"VON", "VON"},
    {"BIS", "BIS"},
};
// FOERDERUNG_ID has no key here, so only the child decides when a row disappears.
constexpr ForeignKeySpec kKindfoerdForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// Close to VQ_KINDBEHIN, but BEZ comes before BEM here and after it there. Code shared between the
// two tables should address columns by name and not by position.
constexpr TableSpec kKindfoerd{66,
                               "VQ_KINDFOERD",
                               "Wann war welches Kind gefoerdert",
                               kKindfoerdFields,
                               kKindfoerdIndexes,
                               kKindfoerdForeignKeys};

// VQ_KINDGRUPPE
constexpr FieldSpec kKindgruppeFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID"},
    {"GRUPPE_ID", "VQ_ID"},
    {"VON", "VQ_DATUM"},
    {"BIS", "VQ_DATUM"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID"},
    {"BEZ", "VQ_BEZ"},
};
// GRUPPE_ID answers who was in a group, KIND_ID which groups a child was in. Combined with VON and
// BIS either question can be limited to a date.
constexpr IndexSpec kKindgruppeIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"GRUPPE_ID", "GRUPPE_ID"},
    {"VON", "VON"},
    {"BIS", "BIS"},
};
// Both sides cascade, so deleting a group erases the membership history of all children in it.
// GRP_ID in VQ_KIND has no such key and is not changed by that.
constexpr ForeignKeySpec kKindgruppeForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"GRUPPE", "GRUPPE_ID", "VQ_GRUPPE", "ID", OnDelete::Cascade},
};
// When a child moves, say from group 3 to group 4 on 1 August, the history takes two rows: the
// first ends with BIS, the second begins with VON. The schema does not check that they fit
// together, so the writing code must close the old period itself.
constexpr TableSpec kKindgruppe{67,
                                "VQ_KINDGRUPPE",
                                "Wann war das Kind in welcher Gruppe",
                                kKindgruppeFields,
                                kKindgruppeIndexes,
                                kKindgruppeForeignKeys};

// VQ_KINDZUS
constexpr FieldSpec kKindzusFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt", Unique},
    {"ELT_ID", "VQ_ID", "Elternhaus", NotNull},
    {"KIND_ID", "VQ_ID", "Kind"},
    {"VON", "VQ_DATUM", "Vertrag gilt von bis", NotNull},
    {"BIS", "VQ_DATUM", "Vertrag gilt von - bis (Bis darf leer sin)"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "erfasst am"},
    {"ERFASSTVON", "VQ_ID", "erffast von"},
    {"SUMME", "VQ_CURRENCY", "Summe der Einzelpositionen"},
    {"BEZ", "VQ_BEZ", "Bezeichnnung des weiteren Vertrages"},
};
// The GUID index has no flag; here the field itself is marked Unique, which no other GUID column
// in these tables is. Importing a row a second time under the same GUID therefore fails.
constexpr IndexSpec kKindzusIndexes[] = {
    {"ELT_ID", "ELT_ID"},
    {"KIND_ID", "KIND_ID"},
    {"VON", "VON"},
    {"GUID", "GUID"},
};
// The household is required and the child optional, so a contract can belong to a household alone.
// The only key is on KIND_ID, which means that such a row is not reached by the cascade that
// starts at VQ_ELTERN.
constexpr ForeignKeySpec kKindzusForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// SUMME stores the total of the positions in VQ_KINDZUSX: amounts of 10.00 and 15.00 give 25.00.
// This spec does not derive it, so code that adds, changes or deletes a position has to see that
// the total still matches.
constexpr TableSpec kKindzus{
    68,
    "VQ_KINDZUS",
    "zusaetzliche Vertraege ueber monatliche Kosten zum Kind (Foerderbeitrag)",
    kKindzusFields,
    kKindzusIndexes,
    kKindzusForeignKeys};

// VQ_KINDZUSX
constexpr FieldSpec kKindzusxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ZUS_ID", "VQ_ID", "ID des zusaetzlichen Vertrages", NotNull},
    {"BETRAG", "VQ_CURRENCY", "Betrag der Einzelposition"},
    {"EINHEIT", "VQ_KURZ", "Einheit der Einzelposition (aus Preise)"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung der Einzelposition (aus Preise)"},
    {"BEZ1", "VQ_BEZ", "Bezeichnung 1 der Einzelposition (aus Preise)"},
    {"BEZ2", "VQ_BEZ", "Bezeichnung 2 der Einzelposition (aus Preise)"},
    {"BEZ3", "VQ_BEZ", "freies Feld"},
    {"PREIS_ID", "VQ_ID", "Preis aus VQ_PREIS (kann auch leer sein)"},
    {"BEITAB_ID", "VQ_ID", "Falls mit Freiem Preis B gearbeitet wird die zugehörige Beitab_ID"},
};
// ZUS_ID collects the positions of one contract; PREIS_ID finds the positions that still refer to
// a given price.
constexpr IndexSpec kKindzusxIndexes[] = {
    {"ZUS_ID", "ZUS_ID"},
    {"KURZ", "KURZ"},
    {"PREIS_ID", "PREIS_ID"},
};
// Positions go with their contract, but a deleted price only empties PREIS_ID and leaves the
// position standing. SetNull requires a nullable column, so PREIS_ID must not become NotNull as
// long as this rule stays.
constexpr ForeignKeySpec kKindzusxForeignKeys[] = {
    {"KINDZUS", "ZUS_ID", "VQ_KINDZUS", "ID", OnDelete::Cascade},
    {"PREIS", "PREIS_ID", "VQ_PREISE", "ID", OnDelete::SetNull},
};
// Unit, short name and the first two descriptions are copied from the price into the position.
// That keeps a position readable after its price was deleted and PREIS_ID set to null. The copies
// do not follow later changes to the price.
constexpr TableSpec kKindzusx{69,
                              "VQ_KINDZUSX",
                              "Positionen zu zusaetzlichen Vertraegen zum Kind",
                              kKindzusxFields,
                              kKindzusxIndexes,
                              kKindzusxForeignKeys};

// VQ_KINDV
constexpr FieldSpec kKindvFields[] = {
    {"KIND_ID", "VQ_ID", "Kind, zu dem die Variable gehoert", NotNull | PrimaryKey},
    {"ART_ID", "VQ_ID", "Art der Variable (wird im Programm fest vorgegeben)",
     NotNull | PrimaryKey},
    {"BEZ", "VQ_BEZ", "Wert der Variable als String"},
};
// KIND_ID is part of the primary key and so never null; every variable belongs to a child and goes
// with it.
constexpr ForeignKeySpec kKindvForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// Child and variable type form the key, so a child has at most one value per ART_ID: setting type
// 2 of child 7 again must be an update and not a second insert. Values are stored as text whatever
// they mean, so the reader has to convert them. VQ_KINDHISV differs in that its variables are
// named freely and can repeat.
constexpr TableSpec kKindv{70,           "VQ_KINDV", "enthaelt zusaetzliche Variablen zum Kind",
                           kKindvFields, {},         kKindvForeignKeys};

// VQ_KINDMELDUNG
constexpr FieldSpec kKindmeldungFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", nullptr, NotNull},
    {"DATUM", "VQ_DATUM", nullptr, NotNull},
    {"BEZ", "VQ_BEZ"},
    {"GUID", "VQ_GUID"},
};
// Messages go with the child, including those not yet exchanged.
constexpr ForeignKeySpec kKindmeldungForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// KIND_ID and DATUM must be supplied on insert, as neither has a default. The index position is
// empty, so this table declares no index on GUID or DATUM.
constexpr TableSpec kKindmeldung{
    71,
    "VQ_KINDMELDUNG",
    "Meldungen zum Kind zwischen der Zentrale und der Einrichtung austauschen",
    kKindmeldungFields,
    {},
    kKindmeldungForeignKeys};

// VQ_BEOB
constexpr FieldSpec kBeobFields[] = {
    {"ID", "VQ_ID",
     "ID der Fertigkeit (wird beim Init auf 1000 gesetzt, um alte Boegen importieren zu koennen)",
     NotNull | PrimaryKey},
    {"BOGEN_ID", "VQ_ID", "1..4 - Wird vom Programm fest vorgegeben"},
    {"ZEILE", "VQ_ID", "Zeile"},
    {"SPALTE", "VQ_ID", "Spalte"},
    {"SOLL_ALTER", "VQ_ANZ", "Alter (in Monaten) in dem die Fertigkeit vorhanden sein sollte"},
    {"STICHWORT", "VQ_KURZ", "Stichwort / Frage - Was soll das Kind in dem Alter koennen?"},
};
// Sheet, row and column are indexed one by one. Nothing declares the three together as unique, so
// two entries can claim the same cell of a sheet.
constexpr IndexSpec kBeobIndexes[] = {
    {"SPALTE", "SPALTE"},
    {"ZEILE", "ZEILE"},
    {"BOGEN_ID", "BOGEN_ID"},
};
// Holds the questions of the observation sheets and has no parent. SOLL_ALTER counts months, so an
// ability expected at three years is stored as 36. The results of the children are kept in
// VQ_BEOBKIND, which refers to the ID here.
constexpr TableSpec kBeob{117,         "VQ_BEOB",    "Beobachtungsboegen fuer die Kinder",
                          kBeobFields, kBeobIndexes, {}};

// VQ_BEOBKIND
constexpr FieldSpec kBeobkindFields[] = {
    {"BEOB_ID", "VQ_ID", "ID des Stichworts in VQ_BEOB", NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind", NotNull | PrimaryKey},
    {"IST_ALTER", "VQ_ANZ", "Alter (in Monaten) in dem die Fertigkeit vorhanden sein sollte"},
};
// The primary key names BEOB_ID first and KIND_ID second. The index on KIND_ID gives direct access
// to all results of one child, which is the second column of that key.
constexpr IndexSpec kBeobkindIndexes[] = {
    {"BEOB_ID", "BEOB_ID"},
    {"KIND_ID", "KIND_ID"},
};
// Both sides cascade. Deleting a question from VQ_BEOB also deletes the results of every child for
// it, so removing an entry from a sheet loses recorded data.
constexpr ForeignKeySpec kBeobkindForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"BEOB", "BEOB_ID", "VQ_BEOB", "ID", OnDelete::Cascade},
};
// One row per question and child, as the two ids form the key. A new result for the same question
// replaces the old one through an update; this table keeps no history. VQ_BEOBHIS holds dated
// observations instead.
constexpr TableSpec kBeobkind{118,
                              "VQ_BEOBKIND",
                              "Werte für Beobachtungsbögen",
                              kBeobkindFields,
                              kBeobkindIndexes,
                              kBeobkindForeignKeys};

// VQ_BEOBHIS
constexpr FieldSpec kBeobhisFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind", NotNull | PrimaryKey},
    {"DATUM", "VQ_TIMESTAMP", "Zeitpunkt der Beobachtung", NotNull},
    {"BEZ", "VQ_BEZ", "Bezeichnung", NotNull},
    {"BEM", "VQ_RTF", "Bemerkung"},
    {"MIT_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ERFASST_AM", "VQ_TIMESTAMP", nullptr, NotNull},
    {"ERFASST_VON", "VQ_ID", nullptr, NotNull},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt"},
};
// Two keys lead to VQ_ADR, one for the staff member and one for the clerk who entered the row, so
// each is named after its role. Both columns are NotNull, which rules out SetNull, and neither
// cascades; only deleting the child removes an observation.
constexpr ForeignKeySpec kBeobhisForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"MITARBEITER", "MIT_ID", "VQ_ADR", "ID"},
    {"BEARBEITER", "ERFASST_VON", "VQ_ADR", "ID"},
};
// ID, KIND_ID and MIT_ID form the primary key together. ID alone is not declared unique, so a
// table that wants to refer to one observation would need all three columns. Changing the staff
// member of an observation changes its key.
constexpr TableSpec kBeobhis{
    119, "VQ_BEOBHIS", "einzelnen Beobachtungen zum Kind", kBeobhisFields, {}, kBeobhisForeignKeys};

// VQ_UNFALL_MIT
constexpr FieldSpec kUnfallMitFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"QUELLE", "VQ_ID", "3 - Unfallmeldung fuer Adresse (Mitarbeiter)", NotNull},
    {"ADR_ID", "VQ_ID", "Kind (oder Mitarbeiter)", NotNull},
    {"KITA_ID", "VQ_ID", "Einrichtung, die die Unfallanzeige ausloest"},
    {"ARZT_ID", "VQ_ID"},
    {"BEARBEITER_ID", "VQ_ID", "Ansprechpartner"},
    {"DATUM", "VQ_DATUM", nullptr, NotNull},
    {"U_TOEDLICH", "VQ_STATUS", "Toedlicher Unfall?", NotNull, "'N'"},
    {"U_ZEITPUNKT", "VQ_TIMESTAMP", "Unfallzeitpunkt"},
    {"U_ORT", "VQ_KURZ", "Unfallort"},
    {"U_PLZ", "VQ_PLZ", "Unfall-PLZ"},
    {"U_STR", "VQ_KURZ", "Unfall-Strasse"},
    {"U_LOHNFORTZAHLUNG", "VQ_ANZ", "Lohnfortzahlung in Wochen"},
    {"U_BEM", "VQ_MEMO", "Unfallhergang"},
    {"U_SCHILDERUNG_V", "VQ_STATUS", "Schilderung durch den Versicherten", NotNull, "'N'"},
    {"U_SCHILDERUNG_A", "VQ_STATUS", "Schilderung durch anderer Personen", 0, "'N'"},
    {"U_KORPERTEILE", "VQ_BEZ", "Verletzte Koerperteile"},
    {"U_VERLETZUNGSART", "VQ_BEZ", "Art der Verletzung"},
    {"U_ENTDECKER", "VQ_BEZ", "Wer hat den Unfall zur Kenntnis genommen?"},
    {"U_AUGENZEUGE", "VQ_STATUS", "War diese Person Augenzeuge?", 0, "'N'"},
    {"U_ARBEIT_VON", "VQ_TIMESTAMP", "Beginn der Arbeitszeit des Versicherten"},
    {"U_ARBEIT_BIS", "VQ_TIMESTAMP", "Ende der Arbeitszeit des Versicherten"},
    {"U_BESCHAEFTIGT_SEIT", "VQ_DATUM"},
    {"U_BESCHAEFTIGT_ALS", "VQ_KURZ"},
    {"U_BESCHAEFTIGT_IN", "VQ_KURZ"},
    {"U_ARBEITEINGESTELLT", "VQ_ID",
     "Hat der Versicherte die Arbeit eingestellt?  0-nein 1-sofort 2-später am"},
    {"U_ARBEITEINGESTELLT_AM", "VQ_TIMESTAMP"},
    {"U_ARBEITWAUFNAHME", "VQ_ID",
     "Hat der Versicherte die Arbeit wieder aufgenommen? 0 - nein 1-ja"},
    {"U_ARBEITWAUFNAHME_AM", "VQ_TIMESTAMP", "Arbeit wieder aufgenommen am, um"},
    {"U_UNTERNEHMER", "VQ_KURZ", "Unternehmer/Bevollmächtigter"},
    {"U_BETRIEBSRAT", "VQ_KURZ", "Betriebsrat/Personalrat"},
    {"U_ANSPRECHPARTNER_TEL", "VQ_KURZ", "Telefon Ansprechpartner"},
    {"ERFASST_AM", "VQ_TIMESTAMP", nullptr, NotNull},
    {"ERFASST_VON", "VQ_ID", nullptr, NotNull},
    {"U_ISUNTERNEHMER", "VQ_ID",
     "Ist der Versicherte 1-Unternehmer 2- Ehegatte 3-verwandt 4-Geschäftsführer", 0, "0"},
    {"U_ISAZUBI", "VQ_ID", "Ist der Versicherte 1-Azubi", 0, "0"},
    {"U_ISLEIHARBEITER", "VQ_ID", "Ist der Versicherte 1-Leiharbeiter", 0, "0"},
};
// Accidents are searched by person, time, doctor or fatal outcome. DATUM and U_ZEITPUNKT are
// separate values, the second being the time of the accident itself, so a query has to choose the
// right one.
constexpr IndexSpec kUnfallMitIndexes[] = {
    {"QUELLE", "QUELLE"},         {"ADR_ID", "ADR_ID"},   {"U_ZEITPUNKT", "U_ZEITPUNKT"},
    {"U_TOEDLICH", "U_TOEDLICH"}, {"ARZT_ID", "ARZT_ID"}, {"DATUM", "DATUM"},
};
// Four of the five keys lead to VQ_ADR, for the injured person, the doctor, the contact and the
// clerk. Only the injured person cascades. Deleting an address that appears in another role
// follows the default rule, so the report is not removed just because its doctor was.
constexpr ForeignKeySpec kUnfallMitForeignKeys[] = {
    {"ADRESSE", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
    {"KITA", "KITA_ID", "VQ_KITA", "ID"},
    {"ARZT", "ARZT_ID", "VQ_ADR", "ID"},
    {"BEARBEITER", "BEARBEITER_ID", "VQ_ADR", "ID"},
    {"ERFASST_VON", "ERFASST_VON", "VQ_ADR", "ID"},
};
// QUELLE is 3 for reports in this table and 1 in VQ_UNFALL. The schema does not check the value
// and there is no default, so each insert has to set it. U_SCHILDERUNG_A and U_AUGENZEUGE have the
// default 'N' but are nullable: the default applies only if the column is left out, and an
// explicit null is stored as null.
constexpr TableSpec kUnfallMit{136,
                               "VQ_UNFALL_MIT",
                               "Unfallmeldung für Adressen/Mitarbeiter",
                               kUnfallMitFields,
                               kUnfallMitIndexes,
                               kUnfallMitForeignKeys};

// VQ_UNFALL
constexpr FieldSpec kUnfallFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"QUELLE", "VQ_ID", "1-Unfallmeldung fuer Kind", NotNull},
    {"KIND_ID", "VQ_ID", "Kind", NotNull},
    {"KITA_ID", "VQ_ID", "Einrichtung, die die Unfallanzeige ausloest"},
    {"ARZT_ID", "VQ_ID"},
    {"BEARBEITER_ID", "VQ_ID", "Ansprechpartner"},
    {"DATUM", "VQ_DATUM", nullptr, NotNull},
    {"U_TOEDLICH", "VQ_STATUS", "Toedlicher Unfall?", NotNull, "'N'"},
    {"U_ZEITPUNKT", "VQ_TIMESTAMP", "Unfallzeitpunkt"},
    {"U_ORT", "VQ_KURZ", "Unfallort"},
    {"U_PLZ", "VQ_PLZ", "Unfall-PLZ"},
    {"U_STR", "VQ_KURZ", "Unfall-Strasse"},
    {"U_BEM", "VQ_MEMO", "Unfallhergang"},
    {"U_SCHILDERUNG_V", "VQ_STATUS", "Schilderung durch den Versicherten", NotNull, "'N'"},
    {"U_SCHILDERUNG_A", "VQ_STATUS", "Schilderung durch andere Personen", NotNull, "'N'"},
    {"U_KORPERTEILE", "VQ_BEZ", "Verletzte Koerperteile"},
    {"U_VERLETZUNGSART", "VQ_BEZ", "Art der Verletzung"},
    {"U_UNTERBROCHEN", "VQ_STATUS", "Hat der Versicherte den Besuch der Einrichtung unterbrochen?"},
    {"U_UNTERBR_SPAETER", "VQ_TIMESTAMP",
     "Der Versicherte hat den Besuch der Einrichtung unterbrochen zum Zeitpunkt"},
    {"U_WIEDERAUFNAHME", "VQ_STATUS",
     "Hat der Versicherte den Besuch der Einrichtung wieder aufgenommen?"},
    {"U_WIEDERAUFNAHME_AM", "VQ_TIMESTAMP",
     "Der Versicherte hat den Besuch der Einrichtung wieder aufgenommen zum Zeitpunkt"},
    {"U_ENTDECKER", "VQ_BEZ", "Wer hat den Unfall zur Kenntnis genommen?"},
    {"U_AUGENZEUGE", "VQ_STATUS", "War diese Person Augenzeuge?"},
    {"U_BESUCH_VON", "VQ_TIMESTAMP", "Beginn des Besuchs der Einrichtung"},
    {"U_BESUCH_BIS", "VQ_TIMESTAMP", "Ende des Besuchs der Einrichtung"},
    {"ERFASST_AM", "VQ_TIMESTAMP", nullptr, NotNull},
    {"ERFASST_VON", "VQ_ID", nullptr, NotNull},
};
// The same columns as in VQ_UNFALL_MIT, with KIND_ID in place of ADR_ID, so searches can be built
// alike for both tables.
constexpr IndexSpec kUnfallIndexes[] = {
    {"QUELLE", "QUELLE"},         {"KIND_ID", "KIND_ID"}, {"U_ZEITPUNKT", "U_ZEITPUNKT"},
    {"U_TOEDLICH", "U_TOEDLICH"}, {"ARZT_ID", "ARZT_ID"}, {"DATUM", "DATUM"},
};
// BEARBEITER_ID is set to null when that address is deleted, unlike in VQ_UNFALL_MIT, where no
// rule is given. ERFASST_VON cannot be treated that way because it is NotNull. The report itself
// goes only with the child.
constexpr ForeignKeySpec kUnfallForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"KITA", "KITA_ID", "VQ_KITA", "ID"},
    {"ARZT", "ARZT_ID", "VQ_ADR", "ID"},
    {"BEARBEITER", "BEARBEITER_ID", "VQ_ADR", "ID", OnDelete::SetNull},
    {"ERFASST_VON", "ERFASST_VON", "VQ_ADR", "ID"},
};
// The counterpart of VQ_UNFALL_MIT for children: visit times and the interruption of the visit
// take the place of working hours and stopping work. U_SCHILDERUNG_A is NotNull here and nullable
// there, and U_AUGENZEUGE has no default here, so rows cannot be copied between the tables without
// a check.
constexpr TableSpec kUnfall{137,           "VQ_UNFALL",    "Unfallmeldung für Kinder",
                            kUnfallFields, kUnfallIndexes, kUnfallForeignKeys};

// VQ_KINDGUTSCHEIN
constexpr FieldSpec kKindgutscheinFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind", NotNull},
    {"VON", "VQ_DATUM", "Gutschein gültig von", NotNull},
    {"BIS", "VQ_DATUM", "Gutschein gültig bis", NotNull},
    {"GUTSCHEIN", "VQ_AKTENZ", "Gutschein", NotNull | Unique},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"ERFASSTVON", "VQ_ID", "erfasst von Bearbeiter", NotNull},
    {"ERFASSTAM", "VQ_TIMESTAMP", "erfasst am", NotNull},
    {"HH_MB_DATUM", "VQ_DATUM", "wann wird/wurde der Vertrag ueber Hamburger Meldebogen gemeldet"},
};
// The voucher number needs no entry here, as its field is marked Unique.
constexpr IndexSpec kKindgutscheinIndexes[] = {
    {"KIND_ID", "KIND_ID"},
};
// The key to the child is called KIND_ID, while VQ_KINDKOMMUNE, for example, calls it KIND. Key
// names repeat from table to table, so a name identifies a key only together with its table.
constexpr ForeignKeySpec kKindgutscheinForeignKeys[] = {
    {"KIND_ID", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"BEARBEITER", "ERFASSTVON", "VQ_ADR", "ID"},
};
// A voucher number may occur once in the whole table, not once per child, so the same number
// cannot be entered for a sibling. VON and BIS are both required, so a voucher always has an end
// date and date filters need no case for null.
constexpr TableSpec kKindgutschein{144,
                                   "VQ_KINDGUTSCHEIN",
                                   "Betreuungsgutscheine zum Kind (z.B. HH)",
                                   kKindgutscheinFields,
                                   kKindgutscheinIndexes,
                                   kKindgutscheinForeignKeys};

// VQ_KINDKOMMUNE
constexpr FieldSpec kKindkommuneFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", nullptr, NotNull},
    {"BV_KOMMUNE", "VQ_ID", "Kommune zum Kind", NotNull},
    {"VON", "VQ_DATUM", "Das Kind gehört zur Kommune von", NotNull},
    {"BIS", "VQ_DATUM", "Das Kind gehört zur Kommune bis"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"BEM", "VQ_MEMO", "Bemerkung"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID"},
    {"GELOESCHT", "VQ_STATUS", "Löschkennzeichen für Posteingang", 0, "'N'"},
};
// BV_KOMMUNE finds the children of a municipality over time; the column of the same name in
// VQ_KIND has its own index and holds a single value.
constexpr IndexSpec kKindkommuneIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"BV_KOMMUNE", "BV_KOMMUNE"},
};
// The municipality is an address, so two keys lead to VQ_ADR. BV_KOMMUNE is NotNull and always
// checked, ERFASSTVON only when it is filled.
constexpr ForeignKeySpec kKindkommuneForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"BV_KOMMUNE", "BV_KOMMUNE", "VQ_ADR", "ID"},
    {"BEARBEITER", "ERFASSTVON", "VQ_ADR", "ID"},
};
// Rows can be marked as deleted through GELOESCHT instead of being removed, so readers have to
// filter on it. The column defaults to 'N' but is nullable, and the filter GELOESCHT = 'N' passes
// over rows with null. BIS may be null as well, for an assignment without an end.
constexpr TableSpec kKindkommune{145,
                                 "VQ_KINDKOMMUNE",
                                 "Kommune Historie zum Kind",
                                 kKindkommuneFields,
                                 kKindkommuneIndexes,
                                 kKindkommuneForeignKeys};

// VQ_BERLINPASS
constexpr FieldSpec kBerlinpassFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind", NotNull},
    {"VON", "VQ_DATUM", nullptr, NotNull},
    {"BIS", "VQ_DATUM", nullptr, NotNull},
    {"NUMMER", "VQ_AKTENZ", "Nummer des Berlinpasses"},
    {"BEZ", "VQ_BEZ"},
    {"VKP_BETRAG", "VQ_CURRENCY", "monatliche Verwaltungskostenpauschale in EUR", NotNull},
    {"VKP_ZAHLER", "VQ_ID", "Zahler der Verwaltungskostenpauschale"},
    {"ERFASSTAM", "VQ_TIMESTAMP", nullptr, NotNull},
    {"ERFASSTVON", "VQ_ID", nullptr, NotNull},
    {"MITTAGESSEN", "VQ_CURRENCY", "monatliche Mittagessenpauschale in EUR"},
};
// KIND_ID leads to all passes of a child; a child can have several, as nothing here makes KIND_ID
// unique.
constexpr IndexSpec kBerlinpassIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"ID", "ID"},
};
// The payer of the administrative fee is an address and may be left empty, in which case the key
// is not checked. Deleting the payer does not remove the pass, as only the child cascades.
constexpr ForeignKeySpec kBerlinpassForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"VKP_ZAHLER", "VKP_ZAHLER", "VQ_ADR", "ID"},
};
// VKP_BETRAG is required and has no default, so an insert must name an amount even if it is 0.
// MITTAGESSEN may be null, and in SQL a sum with null is null: a fee of 20.00 plus an empty lunch
// amount gives no total unless the null is replaced by 0 first.
constexpr TableSpec kBerlinpass{149,
                                "VQ_BERLINPASS",
                                "Berlinpass",
                                kBerlinpassFields,
                                kBerlinpassIndexes,
                                kBerlinpassForeignKeys};

// VQ_KINDPOS
constexpr FieldSpec kKindposFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind", NotNull},
    {"DATUM", "VQ_DATUM", "Datum", NotNull},
    {"PREIS_ID", "VQ_ID", "Preis", NotNull},
    {"POSART", "VQ_STATUS", "Positionsarten für BeiLis (B-Beitrag,V-Verpflegung usw.)"},
    {"ANZAHL", "VQ_FAKTOR", "Anzahl", NotNull, "0"},
    {"EPREIS", "VQ_CURRENCY", "Einzelprei (wird beim Eintragen aus VQ_Preise gelesen)"},
};
// Positions are entered by day, so the usual access is by child and date. The pair is not unique,
// and a child can have several positions on one day.
constexpr IndexSpec kKindposIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"DATUM", "DATUM"},
};
// PREIS_ID is NotNull, so a price cannot be set to null on delete as in VQ_KINDZUSX. The key has
// no cascade either, and a daily position is not removed by deleting its price.
constexpr ForeignKeySpec kKindposForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"PREIS", "PREIS_ID", "VQ_PREISE", "ID"},
};
// EPREIS is a copy taken at entry, so a later price change leaves earlier days as they were. With
// ANZAHL 3 and EPREIS 2.50 a row stands for 7.50. ANZAHL starts at 0, so a row inserted without a
// quantity counts for nothing, and EPREIS may be null.
constexpr TableSpec kKindpos{166,
                             "VQ_KINDPOS",
                             "Tageweise Eingabe einzelner Positionen zum Kind",
                             kKindposFields,
                             kKindposIndexes,
                             kKindposForeignKeys};

// VQ_YQIMPORT
constexpr FieldSpec kYqimportFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Aufgenommen als Kind_ID"},
    {"KITA_ID", "VQ_ID", "Aufgenommen in Kita_ID"},
    {"BEZ", "VQ_BEZ", "Beschreibung des Importsatzes"},
    {"DATENSATZ_TYP", "VQ_ID", "Datensatztyp (1=Aufnahmevertrag)", NotNull},
    {"EXT_KITA_ID", "VQ_KURZ", "EXT_KITA_ID beim Morvida", NotNull},
    {"EXT_KIND_ID", "VQ_KURZ", "EXT_KIND_ID beim Morvida", NotNull},
    {"EXT_DATEN", "VQ_MEMO", "Daten vom Morvida"},
    {"EXT_VERTRAGAB", "VQ_DATUM", "Vertrag ab beim Morvida", NotNull},
    {"BEITRAG_ID", "VQ_ID", "vorgeschlagene Beitragsart"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "Kind aufgenommen am"},
    {"ERFASSTVON", "VQ_ID", "Kind aufgenommen von Bearbeiter"},
    {"IMPORTAM", "VQ_TIMESTAMP", "Importiert am"},
    {"IMPORTVON", "VQ_ID", "Importiert von"},
};
// The external ids are indexed but not unique, so the same child can be imported more than once,
// for example with a different EXT_VERTRAGAB. Code that looks for an earlier import must expect
// several rows.
constexpr IndexSpec kYqimportIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"KITA_ID", "KITA_ID"},
    {"EXT_KITA_ID", "EXT_KITA_ID"},
    {"EXT_KIND_ID", "EXT_KIND_ID"},
    {"EXT_VERTRAGAB", "EXT_VERTRAGAB"},
};
// Every key here uses SetNull, so an import row outlives the child, the facility and the clerks it
// names. All four columns must stay nullable for that. The EXT_ columns are not affected and still
// show where the row came from.
constexpr ForeignKeySpec kYqimportForeignKeys[] = {
    {"ERFASSTVON", "ERFASSTVON", "VQ_ADR", "ID", OnDelete::SetNull},
    {"IMPORTVON", "IMPORTVON", "VQ_ADR", "ID", OnDelete::SetNull},
    {"KIND_ID", "KIND_ID", "VQ_KIND", "ID", OnDelete::SetNull},
    {"KITA_ID", "KITA_ID", "VQ_KITA", "ID", OnDelete::SetNull},
};
// A row is stored with its external ids first, and KIND_ID and KITA_ID are filled once the child
// is admitted. An empty KIND_ID can therefore mean not yet admitted or admitted and since deleted;
// ERFASSTAM, which no key clears, helps to tell the two apart. EXT_KIND_ID uses the same domain as
// YQ_KIND_ID_EXTERN in VQ_KIND, but no key links them.
constexpr TableSpec kYqimport{167,
                              "VQ_YQIMPORT",
                              "Importdaten aus Morvida",
                              kYqimportFields,
                              kYqimportIndexes,
                              kYqimportForeignKeys};

// A table takes effect only when it is listed here; a TableSpec declared above but left out is not
// returned. The entries follow their place numbers in ascending order, from 13 to 167 with gaps,
// and each table comes after those in this list that its keys refer to, such as kKind after
// kEltern. Nothing sorts the list or checks for a number used twice, so a new entry has to be put
// in the right spot by hand.
constexpr TableSpec kTables[] = {
    kEltern,     kElthis,      kKind,       kKindhis,   kKindhisv,    kKindhisa,      kKindU,
    kKindW,      kKindnotfall, kImpfung,    kKrankheit, kKindimpfung, kKindkrankheit, kKindbehin,
    kKindbrennp, kKindfoerd,   kKindgruppe, kKindzus,   kKindzusx,    kKindv,         kKindmeldung,
    kBeob,       kBeobkind,    kBeobhis,    kUnfallMit, kUnfall,      kKindgutschein, kKindkommune,
    kBerlinpass, kKindpos,     kYqimport};

} // namespace

// This is the only way to reach the specs from outside, as everything above has internal linkage.
// The result covers the tables of this list alone; keys also point to VQ_ADR, VQ_KITA, VQ_BEITRAG,
// VQ_GRUPPE and VQ_PREISE, which are not in it.
std::span<const TableSpec> childTables()
{
    // The array converts to a span that takes its length from the array, so adding a table needs
    // no change here. Nothing is copied: the span points to constant data that lasts for the whole
    // run of the program, so callers may keep it but cannot alter the specs.
    return kTables;
}

} // namespace schema
