// Settings, rights, print templates and system tables. Each table carries its place in the table
// collection.

#include "database/schema/schema_tables.h"

namespace schema {
namespace {

// VQ_PAR
constexpr FieldSpec kParFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"NAME", "VQ_KURZ", nullptr, NotNull | Unique},
    {"WERT", "VQ_BEZ"},
};
// UniqueIndex belongs to the index flags, where 1 means unique; among the field flags 1 is
// NotNull. Passing the field flag Unique (4) here would set neither index bit, since addTable
// tests only 1 and 2.
constexpr IndexSpec kParIndexes[] = {
    {"NAME", "NAME", UniqueIndex},
};
// The leading 1 is the sort key for the whole collection, so it must also differ from the
// positions used in the other areas. The trailing {} is an empty span: addTable then adds no
// foreign keys.
constexpr TableSpec kPar{1, "VQ_PAR", "Globale Parameter", kParFields, kParIndexes, {}};

// VQ_UNIVERS
constexpr FieldSpec kUniversFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"TITEL_ID", "VQ_ID"},
    {"KURZ", "VQ_KURZ"},
    {"BEZ", "VQ_BEZ"},
    {"MITKURZ", "VQ_STATUS", "J = Angezeigt wird 'Kurz - Bezeichnung' sont nur 'Bezeichnung'"},
    {"FARBE", "VQ_FARBE"},
    {"MUSTER", "VQ_FARBE"},
};
constexpr TableSpec kUnivers{2, "VQ_UNIVERS", "Listenparameter", kUniversFields, {}, {}};

// VQ_STATUS
constexpr FieldSpec kStatusFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"STATUS", "VQ_STATUS", "wird vom Programm erzeugt"},
    {"BEZ", "VQ_BEZ", "Bezeichnung (kann vom Anwender angepasst werden.)"},
    {"TITEL_ID", "VQ_ID", "Titel"},
    {"MITKURZ", "VQ_STATUS", "J = Angezeigt wird 'Kurz - Bezeichnung' sont nur 'Bezeichnung'"},
};
constexpr IndexSpec kStatusIndexes[] = {
    {"STATUS", "STATUS"},
};
// Positions are only compared, so the jump from 3 here to 12 below leaves no hole in the
// collection; a table of another area numbered 4 to 11 lands between the two.
constexpr TableSpec kStatus{
    3, "VQ_STATUS", "speichern der Statusparameter", kStatusFields, kStatusIndexes, {}};

// VQ_ADR_PAR
constexpr FieldSpec kAdrParFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ADR_ID", "VQ_ID", "Null - fuer alle Bearbeiter", 0, "0"},
    {"NAME", "VQ_KURZ"},
    {"WERT", "VQ_BEZ"},
    {"VON", "VQ_DATUM", "Parameter gilt ab (z.Zt. noch nicht benutzt)"},
    {"BIS", "VQ_DATUM", "Parameter gilt bis (z.Zt. noch nicht benutzt)"},
};
constexpr IndexSpec kAdrParIndexes[] = {
    {"ADR_ID", "ADR_ID"},
    {"NAME", "NAME"},
    {"VON", "VON"},
};
// A null ADR_ID matches no parent row, so such entries survive the cascade; deleting a VQ_ADR row
// takes only the entries that carry its ID.
constexpr ForeignKeySpec kAdrParForeignKeys[] = {
    {"ADR_ID", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
constexpr TableSpec kAdrPar{
    12,
    "VQ_ADR_PAR",
    "Parameter für einzelne Bearbeiter (oder bei ADR_ID=Null für alle Bearbeiter)",
    kAdrParFields,
    kAdrParIndexes,
    kAdrParForeignKeys};

// VQ_DRUCKV
constexpr FieldSpec kDruckvFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ART", "VQ_STATUS", "V=Vorlage  T=Text B=Bitmap J=Jpeg"},
    {"PFAD", "VQ_DATEINAME", "Pfad der Vorlage"},
    {"DATEINAME", "VQ_DATEINAME", "Name der Datei"},
    {"FREIGEGEBEN", "VQ_STATUS", "J=Druckvorlage ist zur Benutzung freigegeben"},
    {"INHALT", "VQ_MEMO", "Inhalt der Druckvorlage"},
    {"BEZDATEI", "VQ_KURZ", "Bezeichnung der Datei"},
    {"BEZPFAD", "VQ_KURZ", "Bezeichnung des Pfades"},
    {"BITMAP", "VQ_BITMAP", "Speichern von Logos"},
    {"READONLY", "VQ_STATUS", "J - Datei wird beim Import nicht ueberschrieben"},
    {"SM_SUBJECT", "VQ_BEZ", "Serienmail TemplateSubject"},
    {"SM_INHALT", "VQ_MEMO", "Serienmail TemplateInhalt"},
    {"SM_ARCHIVPFAD", "VQ_DATEINAME", "Serienmail Archivpfad"},
    {"SM_ARCHIVIEREN", "VQ_ID", "Serienmail archivieren 1 - ja", 0, "0"},
    {"SM_MITBCC", "VQ_ID", "Serienmail mit BCC 1-ja"},
    {"SM_BCC", "VQ_EMAIL", "Serienmail BCC an"},
};
// VQ_DRECHTE and VQ_ROLLED both refer to this table but react differently when a template is
// deleted: the first keeps its row and resets the reference, the second loses the row.
constexpr TableSpec kDruckv{46, "VQ_DRUCKV", "Druckvorlagen", kDruckvFields, {}, {}};

// VQ_BLZ
constexpr FieldSpec kBlzFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BLZ", "VQ_BLZ", "Bankleitzahl", NotNull | Unique},
    {"KURZ", "VQ_KURZ", "Bankname"},
};
// BLZ carries its own unique constraint, which InterBase and Firebird back with an index, so
// lookups by bank code need no entry in the index list.
constexpr TableSpec kBlz{47, "VQ_BLZ", "Bankleitzahlen", kBlzFields, {}, {}};

// VQ_CALCT
constexpr FieldSpec kCalctFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ART", "VQ_STATUS", "Was wird in der Tabelle berechnet"},
    {"BEZ", "VQ_BEZ", "Bezeichnung der Tabelle"},
    {"FREIGABE", "VQ_STATUS", "Tabelle ist zur Benutzung freigegeben"},
    {"BREITE", "VQ_ANZ", "Breite mit der das Calcblatt angezeigt wird"},
};
constexpr TableSpec kCalct{48, "VQ_CALCT", "Calc-Tabellen", kCalctFields, {}, {}};

// VQ_CALCF
constexpr FieldSpec kCalcfFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"CALCT_ID", "VQ_ID", "Tabellennummer aus CalcT", NotNull},
    {"SPALTE", "VQ_ID", "Spalte"},
    {"ZEILE", "VQ_ID", "Zeile"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"FORMEL", "VQ_FORMEL", "Formel"},
    {"FORMAT", "VQ_ID", "Zellenformat"},
    {"ZELLENART", "VQ_ID", "Zellenart"},
    {"FARBE", "VQ_FARBE", "Hintergrundfarbe"},
    {"BREITE", "VQ_ID", "Breite der Zelle"},
    {"NURLESEN", "VQ_STATUS", "nur Lesen"},
    {"WERTNAME", "VQ_KURZ", "Wertname zum Suchen in CalcW"},
};
// CALCT_ID is NotNull, so a formula row cannot outlive its sheet. OnDelete::SetNull would make
// deleting a sheet with formulas fail.
constexpr ForeignKeySpec kCalcfForeignKeys[] = {
    {"CALCT", "CALCT_ID", "VQ_CALCT", "ID", OnDelete::Cascade},
};
constexpr TableSpec kCalcf{49, "VQ_CALCF", "Calc-Formeln", kCalcfFields, {}, kCalcfForeignKeys};

// VQ_CALCW
constexpr FieldSpec kCalcwFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"NUM", "VQ_ID", "entweder BEK_ID oder FEK_ID aus Elthis"},
    {"NAME", "VQ_KURZ", "Variablenname"},
    {"TEXTWERT", "VQ_BEZ", "Textwert der Variablen"},
    {"WERT", "VQ_CURRENCY", "numerischer Wert der Variablen"},
};
constexpr IndexSpec kCalcwIndexes[] = {
    {"NUM", "NUM"},
};
// By its description NUM holds one of two kinds of ID, so no single foreign key could cover it,
// and no cascade declared here removes the rows.
constexpr TableSpec kCalcw{50, "VQ_CALCW", "Calc-Werte", kCalcwFields, kCalcwIndexes, {}};

// VQ_OLDNUM
constexpr FieldSpec kOldnumFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"NEUE_ID", "VQ_ID", "ID in Lenthos 3.x", NotNull},
    {"QUELLE_ID", "VQ_ID", "Quelle", NotNull},
    {"ALTE_NUM", "VQ_ALTENUMMER", "Nummer in Lenthos 2.x", NotNull},
};
// The mapping can be searched from either side: ALTE_NUM finds the new ID for an old number,
// NEUE_ID the old number for a new ID. No index is unique, so a number may recur under another
// QUELLE_ID.
constexpr IndexSpec kOldnumIndexes[] = {
    {"ALTE_NUM", "ALTE_NUM"},
    {"NEUE_ID", "NEUE_ID"},
    {"QUELLE_ID", "QUELLE_ID"},
};
constexpr TableSpec kOldnum{51,
                            "VQ_OLDNUM",
                            "IGN Enthaelt die Nummern der Datenuebernahme von 2.x",
                            kOldnumFields,
                            kOldnumIndexes,
                            {}};

// VQ_POST2X
constexpr FieldSpec kPost2xFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"QUELLE", "VQ_ID", "Quelle der Nummer (z.B. Eltern)", NotNull},
    {"ID_3X", "VQ_ID", "interne ID (z.B. Elt_ID)", NotNull},
    {"KITA_ID", "VQ_ID", "interne Einrichtungs ID", NotNull},
    {"NUM_2X", "VQ_ALTENUMMER", "Nummer im Posteingang aus 2.x (z.B. Elt_Num)", NotNull},
};
constexpr TableSpec kPost2x{
    52, "VQ_POST2X", "IGN Umsetzung der Nummern 2.x zu IDs 3.x beim Posteingang", kPost2xFields,
    {}, {}};

// VQ_LOCK
constexpr FieldSpec kLockFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"QUELLE_ID", "VQ_ID", "Welche Tabelle wird gesperrt"},
    {"SATZ_ID", "VQ_ID", "Elt_ID die gesperrt ist"},
    {"DURCHWEN", "VQ_BEZ", "Durch wen gesperrt"},
    {"SEITWANN", "VQ_TIMESTAMP", "Zeitpunkt des Sperrens"},
};
// SATZ_ID has meaning only together with QUELLE_ID: 7 under QUELLE_ID 1 and 7 under QUELLE_ID 2
// are locks on different records.
constexpr TableSpec kLock{53,          "VQ_LOCK", "Emthaelt Sperrung von Elternhaeusern",
                          kLockFields, {},        {}};

// VQ_RECHTE
constexpr FieldSpec kRechteFields[] = {
    {"BEARBEITER_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"RECHT_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
};
constexpr ForeignKeySpec kRechteForeignKeys[] = {
    {"BEARBEITER", "BEARBEITER_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// Two fields carry PrimaryKey and together form one compound key. The pairs (5, 1) and (5, 2) can
// coexist, while a second (5, 1) is refused; neither column is unique by itself.
constexpr TableSpec kRechte{88, "VQ_RECHTE",       "Rechte pro Bearbeiter", kRechteFields,
                            {}, kRechteForeignKeys};

// VQ_RICHVIEW
constexpr FieldSpec kRichviewFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"NAME", "VQ_KURZ"},
    {"RICHVIEW", "VQ_RICHVIEW", "Speicherung der Formatvorlagen"},
    {"BEZ", "VQ_BEZ"},
    {"BEM", "VQ_MEMO"},
};
constexpr IndexSpec kRichviewIndexes[] = {
    {"NAME", "NAME"},
};
constexpr TableSpec kRichview{
    89, "VQ_RICHVIEW", "Richview Formatvorlagen", kRichviewFields, kRichviewIndexes, {}};

// VQ_RVMODULE
constexpr FieldSpec kRvmoduleFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"MODUL_ID", "VQ_ID", "Modulidentifier als Konstante im Programmcode definiert", NotNull},
    {"SICHTBAR", "VQ_STATUS", "sichtbar J oder N", NotNull, "'J'"},
    {"FOLGE", "VQ_ANZ", "Reihenfolge der Anzeige"},
    {"QUELLE", "VQ_ID", "Fuer welches Richview gilt die Modulreihenfolge"},
    {"ROLLE_ID", "VQ_ID", "Entweder Null, dann für alle Rollen oder für spezielle Rolle"},
};
// VQ_ROLLE has position 150 and this table 90, so the reference names a table that is added later.
// addTable hands over the target as plain text. A null ROLLE_ID, meaning all roles, is untouched
// by the cascade.
constexpr ForeignKeySpec kRvmoduleForeignKeys[] = {
    {"ROLLE_ID", "ROLLE_ID", "VQ_ROLLE", "ID", OnDelete::Cascade},
};
// The default of SICHTBAR is SQL text and therefore carries its own quotes: with them J is a
// string literal, without them it would be read as a name.
constexpr TableSpec kRvmodule{90, "VQ_RVMODULE",       "Richview Module", kRvmoduleFields,
                              {}, kRvmoduleForeignKeys};

// VQ_LOGBUCH
constexpr FieldSpec kLogbuchFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KATEGORIE", "VQ_ID", "Katergorie zu der die Logbuchmeldung gehoert"},
    {"HOSTNAME", "VQ_KURZ", "Rechnername des Ausloesers der Meldung"},
    {"USERNAME", "VQ_KURZ", "Nutzername des Ausloesers der Meldung"},
    {"ZEITPUNKT", "VQ_TIMESTAMP", "Datum, Zeit der Meldung"},
    {"MELDUNG", "VQ_BEZ", "Meldung"},
    {"ART_ID", "VQ_ID", "Pro Kategorie wird nur eine Meldeung fuer jede Art_ID gespeichert"},
    {"BEARBEITER_ID", "VQ_ID", "kann auch 0 sein, falls noch kein Bearbeiter angemeldet ist",
     NotNull, "0"},
    {"BEM", "VQ_MEMO", "z.B. für Protokoll 'SEPA-Lauf für Mitarbeiter'"},
};
// ART_ID has to stay non-unique: the update trigger of VQ_PAR inserts a row with the setting's ID
// on each logged change, so under a unique index a second change of setting 5 would fail and take
// the update of VQ_PAR down with it.
constexpr IndexSpec kLogbuchIndexes[] = {
    {"KATEGORIE", "KATEGORIE"}, {"ZEITPUNKT", "ZEITPUNKT"}, {"USERNAME", "USERNAME"},
    {"HOSTNAME", "HOSTNAME"},   {"ART_ID", "ART_ID"},
};
// The update trigger of VQ_PAR inserts without BEARBEITER_ID, so this NotNull column relies on its
// default 0. No foreign key to VQ_ADR is declared, which lets 0 stand for nobody being logged in.
constexpr TableSpec kLogbuch{108, "VQ_LOGBUCH", "Logbuch", kLogbuchFields, kLogbuchIndexes, {}};

// VQ_DRECHTE
constexpr FieldSpec kDrechteFields[] = {
    {"BEARBEITER_ID", "VQ_ID"},
    {"DRUCKV_ID", "VQ_ID", "Druckvorlage ID, die erlaubt ist"},
};
// The table has no primary key and neither index is unique, so the same pair can be stored twice;
// code that lists or removes grants has to allow for duplicates.
constexpr IndexSpec kDrechteIndexes[] = {
    {"BEARBEITER_ID", "BEARBEITER_ID"},
    {"DRUCKV_ID", "DRUCKV_ID"},
};
// Deleting a VQ_ADR row removes its grants. Deleting a template keeps the grant row and puts the
// column default into DRUCKV_ID, so a row here may outlive the template it was made for.
constexpr ForeignKeySpec kDrechteForeignKeys[] = {
    {"DRUCKV", "DRUCKV_ID", "VQ_DRUCKV", "ID", OnDelete::SetDefault},
    {"BEARBEITER", "BEARBEITER_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
constexpr TableSpec kDrechte{116,
                             "VQ_DRECHTE",
                             "Erlaubte Druckvorlagen pro Bearbeiter",
                             kDrechteFields,
                             kDrechteIndexes,
                             kDrechteForeignKeys};

// VQ_SELECTID
constexpr FieldSpec kSelectidFields[] = {
    {"QUELLE", "VQ_ID", "Welche IDs werden gesammelt", NotNull},
    {"SELECTID", "VQ_ID", "ID die gesammelt wird", NotNull},
    {"KITA_ID", "VQ_ID"},
};
// QUELLE separates the collections kept in this one table, so reads and deletes must filter by it
// or they touch the IDs of other collections.
constexpr IndexSpec kSelectidIndexes[] = {
    {"QUELLE", "QUELLE"},
    {"SELECTID", "SELECTID"},
};
constexpr TableSpec kSelectid{123,
                              "VQ_SELECTID",
                              "Hier werden selektierte IDs gespeichert",
                              kSelectidFields,
                              kSelectidIndexes,
                              {}};

// VQ_SQL
constexpr FieldSpec kSqlFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Export gesetzt"},
    {"WOFUER", "VQ_ID", "Wofuer gilt die SQL-Anweisung", NotNull},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung der SQL-Anweisung", NotNull},
    {"BEZ", "VQ_BEZ", "Bezeichnung der SQL-Anweisung"},
    {"INHALT", "VQ_SQL"},
    {"ENABLED", "VQ_ID", "0 - nein (Disabled), 1- ja (Enabled)", 0, "1"},
};
constexpr IndexSpec kSqlIndexes[] = {
    {"KURZ", "KURZ"},
    {"WOFUER", "WOFUER"},
    {"GUID", "GUID"},
};
constexpr TableSpec kSql{138,        "VQ_SQL",    "Benutzerdefinierte SQL-Anweisungen",
                         kSqlFields, kSqlIndexes, {}};

// VQ_PARHIS
constexpr FieldSpec kParhisFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ART", "VQ_ID", "Parameterart", NotNull},
    {"INTWERT", "VQ_ID", "Parameterwert als Integer"},
    {"VON", "VQ_DATUM", "Parameter gilt ab (z.Zt. noch nicht benutzt)"},
    {"BIS", "VQ_DATUM", "Parameter gilt bis"},
};
// Rows sharing one ART form a history. The insert, update and delete triggers of this table pass
// ART to VQ_SET_PARHISBIS, the update one only when VON changed, so a change of BIS or INTWERT
// alone does not start it.
constexpr TableSpec kParhis{141,           "VQ_PARHIS", "Globale Parameter mit Historie",
                            kParhisFields, {},          {}};

// VQ_ROLLE
constexpr FieldSpec kRolleFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung der Rolle"},
    {"GUID", "VQ_GUID", "für Postausgang"},
};
constexpr TableSpec kRolle{150,          "VQ_ROLLE", "Rollen für die Rechteverwaltung",
                           kRolleFields, {},         {}};

// VQ_ROLLEX
constexpr FieldSpec kRollexFields[] = {
    {"ROLLE_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"RECHT_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
};
constexpr ForeignKeySpec kRollexForeignKeys[] = {
    {"ROLLE", "ROLLE_ID", "VQ_ROLLE", "ID", OnDelete::Cascade},
};
constexpr TableSpec kRollex{151,           "VQ_ROLLEX", "Rechte pro Rolle",
                            kRollexFields, {},          kRollexForeignKeys};

// VQ_ROLLED
constexpr FieldSpec kRolledFields[] = {
    {"ROLLE_ID", "VQ_ID", nullptr, NotNull},
    {"DRUCKV_ID", "VQ_ID"},
};
// Both references cascade, so the row disappears with whichever parent goes first, unlike
// VQ_DRECHTE, which keeps its row when the template is deleted.
constexpr ForeignKeySpec kRolledForeignKeys[] = {
    {"ROLLE", "ROLLE_ID", "VQ_ROLLE", "ID", OnDelete::Cascade},
    {"DRUCKV", "DRUCKV_ID", "VQ_DRUCKV", "ID", OnDelete::Cascade},
};
constexpr TableSpec kRolled{152,           "VQ_ROLLED", "Druckvorlagen pro Rolle",
                            kRolledFields, {},          kRolledForeignKeys};

// VQ_GROUPBOX
constexpr FieldSpec kGroupboxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ROLLE_ID", "VQ_ID", "0 oder Rolle_ID", NotNull, "0"},
    {"MODULE_ID", "VQ_ID", nullptr, NotNull},
    {"GROUPBOX", "VQ_KURZ", "Name des TWinControl", NotNull},
    {"SICHTBAR", "VQ_ID", "1 - TWinControl ist sichtbar", NotNull, "1"},
    {"NOTWENDIG", "VQ_ID", "Eine Eingabe ist notwendig", NotNull, "0"},
};
// ROLLE_ID is 0 for an entry not tied to a role. That 0 would violate a foreign key to VQ_ROLLE
// unless a role with ID 0 existed. Without such a key, no cascade reaches these rows when a role
// is deleted.
constexpr TableSpec kGroupbox{153,
                              "VQ_GROUPBOX",
                              "Module die für einen Bearbeiter oder eine Rolle angezeigt werden",
                              kGroupboxFields,
                              {},
                              {}};

// VQ_EXTNUM
constexpr FieldSpec kExtnumFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"INTERNE_ID", "VQ_ID", nullptr, NotNull},
    {"QUELLE_ID", "VQ_ID", "Art der ID (Kind,Kindhis,Adresse)", NotNull},
    {"EXTERNE_NUMMER", "VQ_255", "Externe Nummer", NotNull},
    {"ERFASST_VON", "VQ_ID", "Bearbeiter", NotNull},
    {"ERFASST_AM", "VQ_TIMESTAMP", nullptr, NotNull},
    {"VERFAHREN_ID", "VQ_ID", "z.B. 1- VaxoCSV;2 - LittleBird;", NotNull},
};
// INTERNE_ID refers to a different kind of record depending on QUELLE_ID, so a lookup needs both,
// plus VERFAHREN_ID when several procedures number the same record.
constexpr TableSpec kExtnum{156,           "VQ_EXTNUM", "Externe Nummern (z.B. LittleBird)",
                            kExtnumFields, {},          {}};

// VQ_BIC
constexpr FieldSpec kBicFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BIC", "VQ_BIC", "BIC", NotNull | Unique},
    {"KURZ", "VQ_KURZ", "Name der Bank", NotNull},
};
constexpr IndexSpec kBicIndexes[] = {
    {"BIC", "BIC"},
};
constexpr TableSpec kBic{160,        "VQ_BIC",    "BIC für SEPA-Bankverbindungen",
                         kBicFields, kBicIndexes, {}};

// VQ_WVUSER
constexpr FieldSpec kWvuserFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"WVART", "VQ_STATUS", "K-Kind", NotNull, "'K'"},
    {"EREIGNIS", "VQ_ANZ",
     "Ereignis, das Wiedervorlage auslöst (0-Nop, 1-Geburt, 2-U, 3-K, 4-H, 5-Hortabgang)", NotNull,
     "0"},
    {"ZEITPUNKT", "VQ_ANZ", "Zeitraum vo bzw nach Ereignis", NotNull},
    {"VORNACH", "VQ_ANZ", "0-vor Ereignis 1-nach Ereignis", NotNull, "0"},
    {"EINHEIT", "VQ_ANZ", "0-Tage, 1- Wocjen, 2-Monate, 3-Jahre", NotNull, "0"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung", NotNull},
    {"BEZ", "VQ_BEZ", "Langbezeichnung", NotNull},
    {"GUID", "VQ_GUID", nullptr, Unique},
    {"WVGRUND", "VQ_ID", "Wiedervorlagegrund aus den Listenparametern (VQ_UNIVERS)", NotNull},
    {"KITA_ID", "VQ_ID", "NULL - für alle Kitas sonst nur eine Kita"},
};
constexpr IndexSpec kWvuserIndexes[] = {
    {"WVGRUND", "WVGRUND"},
    {"KITA_ID", "KITA_ID"},
    {"EREIGNIS", "EREIGNIS"},
};
// WVGRUND is NotNull and could not be set to null, so the row goes with its reason. KITA_ID may be
// null, and null means all institutions, so deleting a VQ_KITA row widens the definition to all of
// them.
constexpr ForeignKeySpec kWvuserForeignKeys[] = {
    {"WVGRUND", "WVGRUND", "VQ_UNIVERS", "ID", OnDelete::Cascade},
    {"KITA_ID", "KITA_ID", "VQ_KITA", "ID", OnDelete::SetNull},
};
// The due time is spread over four columns: EREIGNIS 1, ZEITPUNKT 3, EINHEIT 2 and VORNACH 1
// describe three months after birth. ZEITPUNKT has no default here, while the other three fall
// back to 0: no event, days, before.
constexpr TableSpec kWvuser{168,           "VQ_WVUSER",    "Benutzerdefinierte Wiedervorlagen",
                            kWvuserFields, kWvuserIndexes, kWvuserForeignKeys};

// A table spec defined above reaches the schema only by being listed here. The order of the list
// has no effect, because the tables are sorted by position later. Its storage must be static,
// since the sorted list keeps pointers to these elements.
constexpr TableSpec kTables[] = {
    kPar,    kUnivers, kStatus, kAdrPar, kDruckv,   kBlz,      kCalct,   kCalcf,   kCalcw,
    kOldnum, kPost2x,  kLock,   kRechte, kRichview, kRvmodule, kLogbuch, kDrechte, kSelectid,
    kSql,    kParhis,  kRolle,  kRollex, kRolled,   kGroupbox, kExtnum,  kBic,     kWvuser};

} // namespace

// The span is a view, not a copy; it stays valid for the whole run because kTables is a static
// constant.
std::span<const TableSpec> settingsTables()
{
    return kTables;
}

} // namespace schema
