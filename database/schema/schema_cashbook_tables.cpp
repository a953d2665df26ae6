// Cash book, organiser, correspondence and statistics. Each table carries its place in the table
// collection.

#include "database/schema/schema_tables.h"

namespace schema {
namespace {

// VQ_QIV
constexpr FieldSpec kQivFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung des Kassenbuchs/Bankkontos", Unique},
    {"ART", "VQ_STATUS", "K - Kassenbuch B - Bankkonto"},
    {"BEARBEITER", "VQ_ID", "Bearbeiter, dem das Kassenbuch gehoert"},
    {"BLZ", "VQ_BLZ", "Bankleitzahl des Bankkontos"},
    {"BKONTO", "VQ_BKONTO"},
    {"ERFASSTVON", "VQ_ID", "Erfasst von Bearbeiter"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "Erfasst am, um"},
    {"KONTOINHABER", "VQ_KURZ", "Kontoinhaber"},
    {"KITA_ID", "VQ_ID", "Null - für alle oder nur für einzelne KITA"},
    {"IBAN", "VQ_IBAN", "IBAN (wenn Bankkonto)"},
    {"IMPORTENABLED", "VQ_ID", "1 - Das Konto ist für Import freigeschaltet"},
    {"KABSCHLUSS", "VQ_DATUM", "Kassenabschluss"},
};
// An entry gives the name of the index and then the columns it covers. Names such as KURZ return
// in the lists of other tables, while Firebird wants index names unique in the whole database, so
// a name here identifies an index only together with its table.
constexpr IndexSpec kQivIndexes[] = {
    {"ART", "ART"}, {"KURZ", "KURZ"},     {"BEARBEITER", "BEARBEITER"},
    {"BLZ", "BLZ"}, {"BKONTO", "BKONTO"},
};
// An entry gives the name of the key, the own column, the table and column it refers to and, where
// stated, what a delete of the parent does. Deleting a VQ_KITA row deletes its accounts, and
// through QIV_ID in VQ_QIVEA their entries as well. An account whose KITA_ID is NULL belongs to no
// parent row and is not touched.
constexpr ForeignKeySpec kQivForeignKeys[] = {
    {"BEARBEITER", "BEARBEITER", "VQ_ADR", "ID"},
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
};
// The values go by position: place in the collection, table name, description, fields, indexes,
// foreign keys. The place is a fixed number of its own and does not follow from where the table
// stands in the source.
constexpr TableSpec kQiv{128,        "VQ_QIV",    "Bank und Kasse fuer Tessaro",
                         kQivFields, kQivIndexes, kQivForeignKeys};

// VQ_QIVKAT
constexpr FieldSpec kQivkatFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung der Kategorie fuer Qiv", NotNull | Unique},
    {"BEZ", "VQ_BEZ", "Bezeichnung der Kategorie fuer Qiv"},
    {"ERFASSTVON", "VQ_ID", nullptr, NotNull},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"GUID", "VQ_GUID", "GUID"},
};
// KURZ is NotNull and Unique in the fields above, so a search for a short name finds at most one
// category.
constexpr IndexSpec kQivkatIndexes[] = {
    {"KURZ", "KURZ"},
    {"ERFASSTVON", "ERFASSTVON"},
};
// ERFASSTVON is NotNull, so a category needs an existing VQ_ADR row as its creator.
// OnDelete::SetNull could not be used on this key, because the column does not accept NULL.
constexpr ForeignKeySpec kQivkatForeignKeys[] = {
    {"ERFASSTVON", "ERFASSTVON", "VQ_ADR", "ID"},
};
constexpr TableSpec kQivkat{129,           "VQ_QIVKAT",    "Kategorie fuer Tessaro",
                            kQivkatFields, kQivkatIndexes, kQivkatForeignKeys};

// VQ_QIVKST
constexpr FieldSpec kQivkstFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KURZ", "VQ_KURZ", "Kurzname"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"ERFASSTVON", "VQ_ID", "Erfasst von"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "Erfasst am"},
};
constexpr IndexSpec kQivkstIndexes[] = {
    {"KURZ", "KURZ"},
};
// Unlike in VQ_QIVKAT, ERFASSTVON may be NULL here. A foreign key does not check NULL, so a cost
// centre can be stored without a creator, but not with an ID that VQ_ADR does not have.
constexpr ForeignKeySpec kQivkstForeignKeys[] = {
    {"ERFASSTVON", "ERFASSTVON", "VQ_ADR", "ID"},
};
constexpr TableSpec kQivkst{130,           "VQ_QIVKST",    "Tessaro Kostenstellen",
                            kQivkstFields, kQivkstIndexes, kQivkstForeignKeys};

// VQ_QIVUDGET
constexpr FieldSpec kQivudgetFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KAT_ID", "VQ_ID", "Budget gilt fuer diese Kategorie", NotNull},
    {"BUDGET", "VQ_CURRENCY", "Betrag des Budgets", NotNull},
    {"VON", "VQ_DATUM", "Budget gilt von"},
    {"BIS", "VQ_DATUM", "Budget gilt bis"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID"},
    {"KITA_ID", "VQ_ID", "Null - für alle oder nur für einzelne KITA"},
};
// VON and BIS have an index each because a search for the budget of a day limits them from
// opposite sides: for 15 March, VON must be on or before that day and BIS on or after it.
constexpr IndexSpec kQivudgetIndexes[] = {
    {"KAT_ID", "KAT_ID"},
    {"BUDGET", "BUDGET"},
    {"BIS", "BIS"},
    {"VON", "VON"},
};
// A budget with a KITA_ID goes when that VQ_KITA row is deleted. One with NULL there, which by its
// field text is meant for all of them, stays.
constexpr ForeignKeySpec kQivudgetForeignKeys[] = {
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
};
constexpr TableSpec kQivudget{
    131, "VQ_QIVUDGET", "Budget fuer Qiv", kQivudgetFields, kQivudgetIndexes, kQivudgetForeignKeys};

// VQ_QIVEA
constexpr FieldSpec kQiveaFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"QIV_ID", "VQ_ID", "Nummer des Kassenbuchs zur Einnahme/Ausgabe", NotNull},
    {"ZAHLER_ID", "VQ_ID", "falls der Betrag zu einem Zahler gehoert, kann auch leer sein"},
    {"KAT_ID", "VQ_ID", "falls der Betrag zu einer Kategorie gehoert, kann auch leer sein"},
    {"KST_ID", "VQ_ID", "falls der Betrag zu einer Kostenstelle gehoert, kann auch leer sein"},
    {"PROJEKT_ID", "VQ_ID", "E/A gehört zu Qiv-Projekt"},
    {"BELEG", "VQ_KURZ", "Belegnummer zum Betrag, kann auch leer sein"},
    {"BETRAG", "VQ_CURRENCY", "Betrag"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung zum Betrag", NotNull},
    {"BEZ", "VQ_BEZ", "Bezeichnung zum Betrag"},
    {"DATUM", "VQ_DATUM", "Datum des Betrages"},
    {"ERFASSTVON", "VQ_ID", "Erfasst von Bearbeiter"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "Erfasst am, um"},
    {"BEM", "VQ_MEMO"},
    {"GEGENKONTO", "VQ_BKONTO", "Gegenkonto bei Bankkonto"},
    {"GEGENBLZ", "VQ_BLZ", "Gegen-BLZ bei Bankkonto"},
    {"GEGENINHABER", "VQ_KURZ", "Gegen-Kontoinhaber (Zahlungsgegner) bei Bankkonto"},
    {"BELEGDATUM", "VQ_DATUM", "Belegdatum"},
    {"GEGENKENNUNG", "VQ_MEMO",
     "dient zur Erkennung der Umsaetze beim Import z.B. Sparkasse Chemnitz"},
    {"IGNORIEREN", "VQ_ID", "1 - EA ist eine interne Umbuchung und wird in der Statistik ignoriert",
     NotNull, "0"},
    {"GEGENIBAN", "VQ_IBAN",
     "dient zur Erkennung der Umsaetze beim Import z.B. Sparkasse Chemnitz"},
    {"SEPAINFO", "VQ_BEZ", "zusätzliche Info zum Umsatz (AddtlNtryInf)"},
    {"MONATLICH", "VQ_ID", "Wiederholung 1- monatlich bis 12 monatliche", 0, "0"},
    {"VERWENDUNGSZWECK", "VQ_255", "SEPA-Verwendungszweck"},
};
// Column order matters in QIV_DATUM. For account 3 in January the search goes straight to account
// 3 at 1 January and stops after 31 January; with DATUM first it would also pass the entries of
// every other account in that month. QIV_DATUM_DESC repeats the columns because Firebird walks an
// index in one direction only, and it needs a name of its own beside the ascending one.
constexpr IndexSpec kQiveaIndexes[] = {
    {"QIV_ID", "QIV_ID"},
    {"ZAHLER_ID", "ZAHLER_ID"},
    {"KAT_ID", "KAT_ID"},
    {"BELEG", "BELEG"},
    {"BETRAG", "BETRAG"},
    {"KURZ", "KURZ"},
    {"ERFASSTVON", "ERFASSTVON"},
    {"GEGENINHABER", "GEGENINHABER"},
    {"GEGENKONTO", "GEGENKONTO"},
    {"GEGENBLZ", "GEGENBLZ"},
    {"DATUM", "DATUM"},
    {"BELEGDATUM", "BELEGDATUM"},
    {"KST_ID", "KST_ID"},
    {"GEGENIBAN", "GEGENIBAN"},
    {"MONATLICH", "MONATLICH"},
    // Every list, statistic and import reads one account's entries of a period.
    {"QIV_DATUM", "QIV_ID,DATUM"},
    // The latest date of an account: the entry list walks the dates from the newest on.
    {"QIV_DATUM_DESC", "QIV_ID,DATUM", DescendingIndex},
};
// The delete actions separate what an entry belongs to from what merely sorts it. Without its
// account an entry has no meaning and is deleted; without its category, cost centre or project the
// amount stays booked and only the reference becomes NULL. SetNull requires that KAT_ID, KST_ID
// and PROJEKT_ID stay nullable, so NotNull must not be added to them while these actions stand.
constexpr ForeignKeySpec kQiveaForeignKeys[] = {
    {"QIV_ID", "QIV_ID", "VQ_QIV", "ID", OnDelete::Cascade},
    {"ZAHLER_ID", "ZAHLER_ID", "VQ_ADR", "ID"},
    {"KAT_ID", "KAT_ID", "VQ_QIVKAT", "ID", OnDelete::SetNull},
    {"KST_ID", "KST_ID", "VQ_QIVKST", "ID", OnDelete::SetNull},
    {"ERFASSTVON", "ERFASSTVON", "VQ_ADR", "ID"},
    {"PROJEKT_ID", "PROJEKT_ID", "VQ_QIVPROJEKT", "ID", OnDelete::SetNull},
};
// Table 132 refers to VQ_QIVPROJEKT, which is table 133. The reference is only text, so the
// compiler does not mind the order, but in the database both tables have to exist before this
// foreign key can be created. Creating each table together with its keys in ascending number would
// fail here.
constexpr TableSpec kQivea{132,          "VQ_QIVEA",    "Einnahmen/Ausgaben fuer Qiv",
                           kQiveaFields, kQiveaIndexes, kQiveaForeignKeys};

// VQ_QIVPROJEKT
constexpr FieldSpec kQivprojektFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"OBER_ID", "VQ_ID", "Dieses Projekt gehört zum Ober-Projekt"},
    {"KURZ", "VQ_KURZ", "Projektname"},
    {"BEZ", "VQ_BEZ", "Projektbezeichnung"},
    {"BEM", "VQ_MEMO", "Bemerkung zum Projekt"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID", nullptr, NotNull},
};
// Only the creator is tied to another table. OBER_ID points back into VQ_QIVPROJEKT but is not in
// this list, so no key declared here checks that the parent project exists or acts when it is
// deleted.
constexpr ForeignKeySpec kQivprojektForeignKeys[] = {
    {"ERFASSTVON", "ERFASSTVON", "VQ_ADR", "ID"},
};
// The empty braces stand for the index list. They have to stay, because the values are matched by
// position and the foreign keys would otherwise land in the place of the indexes.
constexpr TableSpec kQivprojekt{
    133, "VQ_QIVPROJEKT",       "QIV Zusammenfassen von E/A zu Projekten", kQivprojektFields,
    {},  kQivprojektForeignKeys};

// VQ_QIVSTAT
constexpr FieldSpec kQivstatFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KURZ", "VQ_KURZ"},
    {"BEZ", "VQ_BEZ"},
    {"WOFUER", "VQ_ID", "Statistik fuer"},
    {"ERSTELLTVON", "VQ_ID"},
    {"ERSTELLTAM", "VQ_TIMESTAMP"},
};
// The index on KURZ speeds up searches and sorting by name but does not make the name unique,
// since neither the field nor the index carries a unique flag.
constexpr IndexSpec kQivstatIndexes[] = {
    {"KURZ", "KURZ"},
};
// Here the empty braces come last and mean that the table has no foreign keys. ERSTELLTVON is
// therefore a plain number that the database does not compare with VQ_ADR.
constexpr TableSpec kQivstat{
    139, "VQ_QIVSTAT", "Tessaro Statistiken", kQivstatFields, kQivstatIndexes, {}};

// VQ_QIVSTATX
constexpr FieldSpec kQivstatxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"QIVSTAT_ID", "VQ_ID", "zu welcher Statistik gehoert diese Position"},
    {"KURZ", "VQ_KURZ", "Kurzname der Position"},
    {"BEZ", "VQ_BEZ", "Bezeichnung der Position"},
    {"QUELLE", "VQ_ID", "Woher kommen die Daten fuer diese Position"},
    {"QUELLE_ID", "VQ_ID", "ID der Quelle zu dieser Position"},
    {"VATER_ID", "VQ_ID"},
    {"LFDNR", "VQ_ID", "Laufende Nummer zum abspeichern"},
    {"EBENE", "VQ_ANZ", "Schachtelungstiefe"},
};
// LFDNR counts positions, and this index runs over the positions of all statistics together. The
// positions of one statistic are reached through QIVSTAT_ID, for which Firebird creates an index
// along with the foreign key.
constexpr IndexSpec kQivstatxIndexes[] = {
    {"LFDNR", "LFDNR"},
};
// Positions are deleted with their statistic. QUELLE_ID cannot have a key of this kind: the table
// it points into depends on QUELLE in the same row, while a foreign key names one fixed table.
constexpr ForeignKeySpec kQivstatxForeignKeys[] = {
    {"QIVSTAT_ID", "QIVSTAT_ID", "VQ_QIVSTAT", "ID", OnDelete::Cascade},
};
constexpr TableSpec kQivstatx{140,
                              "VQ_QIVSTATX",
                              "Tessaro Positionen zu Statistiken",
                              kQivstatxFields,
                              kQivstatxIndexes,
                              kQivstatxForeignKeys};

// VQ_STATK
constexpr FieldSpec kStatkFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ERSTELLTAM", "VQ_TIMESTAMP", "Erstellzeitpunkt"},
    {"ERSTELLTVON", "VQ_ID", "Bearbeiter"},
    {"VON", "VQ_DATUM", "Beginn des Zeitraums der Statistik"},
    {"BIS", "VQ_DATUM", "Ende des Zeitraums der Statistik"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung"},
    {"BEZ", "VQ_BEZ", "Langbezeichnung"},
    {"BEM", "VQ_MEMO", "Bemerkung zur Statistik"},
};
// The name of a key need not match its column: BEARBEITER is the name, ERSTELLTVON the column that
// is checked. Code that looks for the constraint must use the first, code that reads the row the
// second.
constexpr ForeignKeySpec kStatkForeignKeys[] = {
    {"BEARBEITER", "ERSTELLTVON", "VQ_ADR", "ID"},
};
// This is the head row of a statistic with its period. The values lie in VQ_STATKX, VQ_STATKB and
// VQ_STATKBS, which all refer to it with OnDelete::Cascade, so deleting one head row clears the
// statistic from all three.
constexpr TableSpec kStatk{73, "VQ_STATK", "Kinderstatisk", kStatkFields, {}, kStatkForeignKeys};

// VQ_STATKX
constexpr FieldSpec kStatkxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"STATK_ID", "VQ_ID", "gehoert zu Kindstatistik"},
    {"DATUM", "VQ_DATUM", "Fuer welchen Monat gilt der Wert"},
    {"KITA_ID", "VQ_ID", "Einrichtung"},
    {"GRP_ID", "VQ_ID", "Gruppe"},
    {"WAS_ID", "VQ_ID", "Was wird gezaehlt"},
    {"WAS_ART", "VQ_STATUS", "I-Wert_ID wird benutzt, S-Wert_Status wird genutzt"},
    {"WERT_ID", "VQ_ID", "WASART=I, wenn Listenparameter gezaehlt werden"},
    {"WERT_STATUS", "VQ_STATUS", "WASART=S, wenn Statusparameter gezaehlt werden"},
    {"WERT_KURZ", "VQ_KURZ", "Kurzbezeichnung des Wertes"},
    {"WERT_INT", "VQ_ANZ", "wenn Anzahl gezaehlt wird"},
    {"WERT_CURRENCY", "VQ_CURRENCY", "wenn Betraege summiert werden"},
};
// Each index covers a single column. A search for one statistic and one facility can still use two
// of them, because Firebird can combine several indexes of a table in one query.
constexpr IndexSpec kStatkxIndexes[] = {
    {"STATK_ID", "STATK_ID"}, {"KITA_ID", "KITA_ID"}, {"GRP_ID", "GRP_ID"},
    {"WAS_ID", "WAS_ID"},     {"WAS_ART", "WAS_ART"},
};
// Of the ID columns only STATK_ID has a key. KITA_ID and GRP_ID are stored as plain numbers, so by
// the keys listed here a counted value goes with its statistic and not with the facility or group
// it was counted for.
constexpr ForeignKeySpec kStatkxForeignKeys[] = {
    {"STATK", "STATK_ID", "VQ_STATK", "ID", OnDelete::Cascade},
};
// None of the value columns is NotNull, which lets a row fill just the ones that apply to it. A
// reader has to look at WAS_ART before choosing between WERT_ID and WERT_STATUS, because the other
// column may be NULL.
constexpr TableSpec kStatkx{74,
                            "VQ_STATKX",
                            "Positionen zur Kinderstatistik",
                            kStatkxFields,
                            kStatkxIndexes,
                            kStatkxForeignKeys};

// VQ_STATKB
constexpr FieldSpec kStatkbFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"STATK_ID", "VQ_ID", "gehoert zur Kinderstatistik"},
    {"DATUM", "VQ_DATUM", "Fuer welchen Monat gilt der Wert"},
    {"KITA_ID", "VQ_ID", "Einrichtung"},
    {"GRP_ID", "VQ_ID", "Gruppe"},
    {"ALTERSGRUPPE", "VQ_ID", "Altersgruppe zu der der Wert gehoert"},
    {"BEITRAGSGRUPPE", "VQ_ID", "Beitragsgruppe zu der der Wert gehoert"},
    {"WERT_INT", "VQ_ANZ", "wenn Anzahl gezaehlt wird"},
};
// DATUM has an index here and in VQ_STATKBS but not in VQ_STATKX, so a search by month alone over
// all statistics is supported in two of the three value tables.
constexpr IndexSpec kStatkbIndexes[] = {
    {"STATK_ID", "STATK_ID"},
    {"DATUM", "DATUM"},
    {"GRP_ID", "GRP_ID"},
    {"KITA_ID", "KITA_ID"},
    {"ALTERSGRUPPE", "ALTERSGRUPPE"},
};
// The same key name STATK is used by VQ_STATKX and VQ_STATKBS. As with the indexes, it is unique
// only within its table.
constexpr ForeignKeySpec kStatkbForeignKeys[] = {
    {"STATK", "STATK_ID", "VQ_STATK", "ID", OnDelete::Cascade},
};
constexpr TableSpec kStatkb{75,
                            "VQ_STATKB",
                            "Positionen zur Kinderstatistik Berlin",
                            kStatkbFields,
                            kStatkbIndexes,
                            kStatkbForeignKeys};

// VQ_STATKBS
constexpr FieldSpec kStatkbsFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"STATK_ID", "VQ_ID", "gehoert zur Kinderstatistik"},
    {"DATUM", "VQ_DATUM", "Fuer welchen Monat gilt der Wert"},
    {"KITA_ID", "VQ_ID", "Einrichtung"},
    {"GRP_ID", "VQ_ID", "Gruppe"},
    {"WERT_NAME", "VQ_KURZ", "Druckvariable"},
    {"WERT_KURZ", "VQ_KURZ", "Kurzbezeichnung des Wertes"},
    {"WERT_INT", "VQ_ANZ", "Anzahl"},
};
// WERT_NAME has an index so that one sum can be picked by the name of its print variable instead
// of reading all rows of the statistic.
constexpr IndexSpec kStatkbsIndexes[] = {
    {"STATK_ID", "STATK_ID"}, {"DATUM", "DATUM"},         {"KITA_ID", "KITA_ID"},
    {"GRP_ID", "GRP_ID"},     {"WERT_NAME", "WERT_NAME"},
};
constexpr ForeignKeySpec kStatkbsForeignKeys[] = {
    {"STATK", "STATK_ID", "VQ_STATK", "ID", OnDelete::Cascade},
};
// Each row holds one sum under a name. A further sum therefore needs a further row with a new
// WERT_NAME and no change to the columns, unlike VQ_XBELEGUNG2, where each count has a column of
// its own.
constexpr TableSpec kStatkbs{76,
                             "VQ_STATKBS",
                             "enthaelt bestimmte Summen fuer Berliner Statistik",
                             kStatkbsFields,
                             kStatkbsIndexes,
                             kStatkbsForeignKeys};

// VQ_TODO
constexpr FieldSpec kTodoFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BEARB_ID", "VQ_ID", "Bearbeiter"},
    {"PRIO", "VQ_ANZ", "Prioritaet"},
    {"ERLEDIGT", "VQ_STATUS", "J=Erledigt"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung"},
    {"LANG", "VQ_BEZ", "Langbezeichnung"},
    {"BEM", "VQ_MEMO", "Bemerkung"},
    {"ADR_ID", "VQ_ID", "Ansprechpartner"},
    {"VERZEICHNIS", "VQ_DIRECTORY", "Verzeichnis fuer weitere Dateien"},
    {"ERFASST_AM", "VQ_TIMESTAMP", "erfasst am"},
    {"ERLEDIGT_AM", "VQ_TIMESTAMP", "erledigt am"},
    {"ANGELEGT_AM", "VQ_TIMESTAMP", "angelegt am"},
    {"PRIVAT", "VQ_ID", "0 - öffentlich / 1 - privat", 0, "1"},
    {"RTF", "VQ_RTF", "Bemerkung 2 im RTF-Format"},
    {"KITA_ID", "VQ_ID", "ToDo gehört zu Kita"},
};
// BEARB_ID is not listed although it is a natural search column: it has a foreign key below, and
// Firebird backs each foreign key with an index of its own.
constexpr IndexSpec kTodoIndexes[] = {
    {"ADR_ID", "ADR_ID"},
    {"ERFASST_AM", "ERFASST_AM"},
    {"ERLEDIGT_AM", "ERLEDIGT_AM"},
    {"ANGELEGT_AM", "ANGELEGT_AM"},
};
// Only the person in charge is checked against VQ_ADR. ADR_ID, the contact, and KITA_ID are not
// part of this list and are stored without such a check.
constexpr ForeignKeySpec kTodoForeignKeys[] = {
    {"BEARBEITER", "BEARB_ID", "VQ_ADR", "ID"},
};
// The default 1 of PRIVAT takes effect only when an INSERT leaves the column out, and then the
// task is private. The field is not NotNull, so a statement that writes NULL explicitly stores
// NULL, and readers have to expect it.
constexpr TableSpec kTodo{77,          "VQ_TODO",    "ToDo für Organizer",
                          kTodoFields, kTodoIndexes, kTodoForeignKeys};

// VQ_TERMIN
constexpr FieldSpec kTerminFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BEARB_ID", "VQ_ID", "Bearbeiter"},
    {"KITA_ID", "VQ_ID", "Termin gehört nur zu dieser Kita"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung"},
    {"LANG", "VQ_BEZ", "Langbezeichnung"},
    {"BEM", "VQ_MEMO", "Bemerkung"},
    {"VON", "VQ_TIMESTAMP", "von DatumZeit"},
    {"BIS", "VQ_TIMESTAMP", "bis DatumZeit"},
    {"WIEDERH", "VQ_ANZ"},
    {"ART", "VQ_STATUS", "Art des Termins"},
    {"FARBE", "VQ_FARBE", "Farbe des Termins"},
    {"ZEITRAUMGILT", "VQ_ANZ",
     "Zeitraum gilt fuer Feiertage oder Feiertage und ... oder alle Tage"},
    {"PRIVAT", "VQ_ID", "0 - öffentlich / 1 - privat", 0, "1"},
    {"LOCATION", "VQ_BEZ", "Location aus ICS-Dateien"},
    {"ICS_UID_LONG", "VQ_255", "UID für Termine aus ICS-Dateien", Unique},
    {"ADRGRP_ID", "VQ_ID", "Termin gehört zur Adressgruppe"},
    {"ERLEDIGT", "VQ_STATUS", "j - Der Termin ist erledigt", 0, "'N'"},
    {"RTF", "VQ_RTF", "Bemerkung im RitchTextFormat (RTF)"},
};
// The index on VON serves searches by the start of an appointment. One that asks which
// appointments touch a period must also compare BIS, which has no index: an appointment from 30
// May to 2 June touches June although its VON lies before it.
constexpr IndexSpec kTerminIndexes[] = {
    {"ART", "ART"},
    {"VON", "VON"},
};
// BEARB_ID may be NULL, and then the key checks nothing. KITA_ID and ADRGRP_ID narrow down whom
// the appointment is for but have no key here.
constexpr ForeignKeySpec kTerminForeignKeys[] = {
    {"BEARBEITER", "BEARB_ID", "VQ_ADR", "ID"},
};
// Defaults are SQL text, so the one for ERLEDIGT carries its own quotes inside the C++ string,
// while the number for PRIVAT has none. ICS_UID_LONG is Unique but nullable: Firebird accepts many
// rows with NULL, so appointments without a UID do not collide, while a second row with the same
// UID is refused.
constexpr TableSpec kTermin{
    78, "VQ_TERMIN", "Termine fuer Organizer", kTerminFields, kTerminIndexes, kTerminForeignKeys};

// VQ_TERMINX
constexpr FieldSpec kTerminxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"TERMIN_ID", "VQ_ID", "Multitermin gehoert zu Termin", NotNull},
    {"GELOESCHT", "VQ_STATUS", "Loeschkennzeichen", 0, "'N'"},
    {"DATUM", "VQ_DATUM"},
};
// The single days of a repeated appointment are deleted with it. TERMIN_ID is NotNull, so a day
// cannot exist without its appointment.
constexpr ForeignKeySpec kTerminxForeignKeys[] = {
    {"TERMIN", "TERMIN_ID", "VQ_TERMIN", "ID", OnDelete::Cascade},
};
// A day can be marked through GELOESCHT while its row stays. The default 'N' covers an INSERT that
// does not name the column; queries that want only valid days have to test the flag themselves.
// The table has no index list, and days are found through the foreign key on TERMIN_ID.
constexpr TableSpec kTerminx{79, "VQ_TERMINX",       "Multitermine", kTerminxFields,
                             {}, kTerminxForeignKeys};

// VQ_WIEDERV
constexpr FieldSpec kWiedervFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"WVFUERWEN_ID", "VQ_ID", "WV fuer wen (ADR_ID,MIT_ID,ELT_ID,KIND_ID)"},
    {"WVART", "VQ_STATUS", "Art der WV  (ADR_ID,MIT_ID,ELT_ID,KIND_ID)"},
    {"WVDATUM", "VQ_DATUM", "Termin der WV"},
    {"WVGRUND", "VQ_ID", "Wiedervorlagegrund aus Listenparametern"},
    {"WVBEM", "VQ_MEMO", "Bemerkung zur Wiedervorlage"},
    {"ERSTELLTAM", "VQ_TIMESTAMP", "Erstellt am, um"},
    {"ERSTELLTVON", "VQ_ID", "Erstellt von Bearbeiter"},
    {"WVERLEDIGT", "VQ_STATUS", "J=erledigt N oder leer nicht erledigt"},
    {"KURZ", "VQ_KURZ"},
    {"FF_01", "VQ_KURZ"},
    {"FF_02", "VQ_KURZ"},
    {"FF_03", "VQ_KURZ"},
    {"FF_04", "VQ_KURZ"},
    {"FF_05", "VQ_KURZ"},
    {"FF_06", "VQ_KURZ"},
    {"FF_07", "VQ_KURZ"},
    {"FF_08", "VQ_KURZ"},
    {"FF_09", "VQ_KURZ"},
    {"FF_10", "VQ_KURZ"},
    {"PRIO", "VQ_ANZ", "Priorität 0..9"},
    {"WVUSER_ID", "VQ_ID", "Null oder ID wenn von WVUSER angelegt"},
};
// WVFUERWEN_ID alone does not identify anybody, because WVART says which kind of ID it is. Number
// 12 can be a child in one row and an address in another, so a search for one person has to
// compare both columns.
constexpr IndexSpec kWiedervIndexes[] = {
    {"WVFUERWEN_ID", "WVFUERWEN_ID"},
    {"WVDATUM", "WVDATUM"},
    {"WVGRUND", "WVGRUND"},
    {"ERSTELLTVON", "ERSTELLTVON"},
    {"WVERLEDIGT", "WVERLEDIGT"},
    {"WVART", "WVART"},
    {"PRIO", "PRIO"},
};
// WVFUERWEN_ID has no key for the same reason that QUELLE_ID in VQ_QIVSTATX has none: its table
// changes from row to row. By these keys, deleting a child or an address does not remove the
// reminders for it.
constexpr ForeignKeySpec kWiedervForeignKeys[] = {
    {"BEARBEITER", "ERSTELLTVON", "VQ_ADR", "ID"},
};
// WVERLEDIGT has no default, and its field text counts both N and empty as open. A condition for
// open reminders must therefore include NULL, which a plain comparison with 'N' does not match.
constexpr TableSpec kWiederv{80,
                             "VQ_WIEDERV",
                             "Wiedervorlagen fuer Mitarbeiter,Eltern,Kinder Adressen",
                             kWiedervFields,
                             kWiedervIndexes,
                             kWiedervForeignKeys};

// VQ_BRIEF
constexpr FieldSpec kBriefFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID", "Brief gehört zu Einrichtung"},
    {"ART", "VQ_STATUS", "Adressart des Briefes (K,E,M)"},
    {"DATUM", "VQ_DATUM", "Datum des Briefes"},
    {"KURZ", "VQ_KURZ"},
    {"BETRIFFT", "VQ_BEZ", "Betrifft (zum ausdrucken)"},
    {"BEM", "VQ_MEMO", "Bemerkung zum Brief (wird nicht mit ausgedruckt.)"},
    {"BRIEFTEXT", "VQ_MEMO", "Brieftext"},
    {"BEARBEITER", "VQ_ID", "Bearbeiter, der den Brief unterschreibt"},
    {"ERFASSTVON", "VQ_ID"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"DRUCKV_ID", "VQ_ID", "Druckvorlage oder leer"},
};
constexpr IndexSpec kBriefIndexes[] = {
    {"ART", "ART"},
    {"DATUM", "DATUM"},
};
// Three parents, three kinds of behaviour. Deleting the facility deletes its letters; deleting the
// print template only empties DRUCKV_ID, which is why that column has to stay nullable; for
// BEARBEITER no action is stated.
constexpr ForeignKeySpec kBriefForeignKeys[] = {
    {"BEARBEITER", "BEARBEITER", "VQ_ADR", "ID"},
    {"DRUCKV_ID", "DRUCKV_ID", "VQ_DRUCKV", "ID", OnDelete::SetNull},
    {"KITA_ID", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
};
// ERFASSTVON and BEARBEITER are separate on purpose of the data: the first holds who entered the
// letter, the second who signs it. Only the second is checked against VQ_ADR.
constexpr TableSpec kBrief{86,           "VQ_BRIEF",    "enthaelt alle Briefe",
                           kBriefFields, kBriefIndexes, kBriefForeignKeys};

// VQ_BRIEFADR
constexpr FieldSpec kBriefadrFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BRIEF_ID", "VQ_ID", nullptr, NotNull},
    {"ADR_ID", "VQ_ID", "Adress_ID (kann KIND_ID,Elthaus_ID oder Adress_ID sein)", NotNull},
    {"QUELLE", "VQ_ID", "Quelle der Adresse (Kind, Elthaus, Adressen)", NotNull},
    {"BETRIFFT_ID", "VQ_ID", "auf wen beziht sich der Brief (Elt_ID, Kind_ID)"},
    {"KURZ", "VQ_KURZ", "Kurzname des Kindes, des Elternhauses oder der Adresse"},
    {"STICHTAG", "VQ_DATUM", "Stichtag, um z.B. Aktive Kinder festzulegen"},
};
// KURZ holds a copy of the name, so a recipient list can be sorted by this index without joining
// the table the name came from. A later change of the name there does not reach this copy by
// itself.
constexpr IndexSpec kBriefadrIndexes[] = {
    {"KURZ", "KURZ"},
};
// BRIEF_ID is NotNull, so each row belongs to a letter and goes with it. Together with the key
// from VQ_BRIEF to VQ_KITA this makes a chain: deleting a facility deletes its letters and then
// their recipient rows.
constexpr ForeignKeySpec kBriefadrForeignKeys[] = {
    {"BRIEF", "BRIEF_ID", "VQ_BRIEF", "ID", OnDelete::Cascade},
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
constexpr TableSpec kBriefadr{87,
                              "VQ_BRIEFADR",
                              "Adressen zum Brief (Kreuztabelle)",
                              kBriefadrFields,
                              kBriefadrIndexes,
                              kBriefadrForeignKeys};

// VQ_BLOG
constexpr FieldSpec kBlogFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ERSTELLTVON", "VQ_ID", "Bearbeiter"},
    {"ERSTELLTAM", "VQ_TIMESTAMP", "erstellt am"},
    {"BETRIFFT", "VQ_KURZ", "Betrifft (einzeilig)"},
    {"TITEL", "VQ_MEMO", "Titel (mehrzeilig)"},
    {"AUFMACHER", "VQ_MEMO", "Aufmacher zum Eintrag, kann auch leer sein"},
    {"TEXT", "VQ_MEMO", "Text"},
    {"DATUM", "VQ_DATUM", "unter welchem Datum soll der Blog angezeit werden"},
    {"PUBLISHED", "VQ_TIMESTAMP", "Datum der Veroeffentlichung"},
    {"GESPERRT", "VQ_STATUS", "J-Eintrag darf nicht veroeffentlicht werden"},
    {"BEM", "VQ_MEMO", "Bemerkung wird nicht mit veroeffentlicht"},
    {"FRONTPAGE", "VQ_STATUS", "J-Eintrag erscheint auf der Frontpage", 0, "'J'"},
    {"DATBIS", "VQ_DATUM", "Zeitraum Bis (kann auch leer sein)"},
};
// DATUM is indexed in descending order, so the newest entries can be read first without sorting. A
// query that sorts by DATUM ascending cannot use this index for its order, since Firebird walks it
// in one direction only.
constexpr IndexSpec kBlogIndexes[] = {
    {"DATUM", "DATUM", DescendingIndex}, {"ERSTELLTVON", "ERSTELLTVON"},
    {"ERSTELLTAM", "ERSTELLTAM"},        {"BETRIFFT", "BETRIFFT"},
    {"PUBLISHED", "PUBLISHED"},          {"GESPERRT", "GESPERRT"},
    {"FRONTPAGE", "FRONTPAGE"},
};
// The key is called AUTOR but checks ERSTELLTVON. The column is nullable, so an entry without an
// author is accepted.
constexpr ForeignKeySpec kBlogForeignKeys[] = {
    {"AUTOR", "ERSTELLTVON", "VQ_ADR", "ID"},
};
// FRONTPAGE becomes 'J' when an INSERT leaves it out, so an entry that must not appear on the
// front page has to say so. GESPERRT has no default and is then NULL, and a condition such as
// GESPERRT <> 'J' is not true for NULL; queries have to treat the empty value separately.
constexpr TableSpec kBlog{91, "VQ_BLOG", "IGN Blog", kBlogFields, kBlogIndexes, kBlogForeignKeys};

// VQ_BLOGK
constexpr FieldSpec kBlogkFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KURZ", "VQ_KURZ", "Blogkategorie"},
    {"TITEL", "VQ_BEZ"},
    {"KOPFTEXT", "VQ_MEMO", "Kopftext"},
    {"FUSSTEXT", "VQ_MEMO", "Fusstext"},
    {"VATER_ID", "VQ_ID", "Vaterkategorie oder leer"},
    {"LFDNR", "VQ_ID", "Laufende Nummer zur Sortierung"},
    {"EBENE", "VQ_ANZ", "Schachtelungstiefe"},
    {"PFAD", "VQ_BEZ", "Pfad zum aktuellen Knoten (Semikolonstring von IDs)"},
    {"UNTEREBENE", "VQ_BEZ", "Erste Unterebene des aktuellen Knotens (Semikolonstring von IDs)"},
    {"UNTEREBENEN", "VQ_BEZ", "Alle Unterebenen des aktuellen Knotens (Semikolonstring von IDs)"},
    {"ENTRYPHOTO", "VQ_BEZ", "Foto, dass zur Kategorie gehoert. (kann leer bleiben)"},
    {"TEMPLATE", "VQ_BEZ", "Tempate fuer die Kategorie (kann leer bleiben.)"},
    {"URL", "VQ_URL", "eindeutiger URL-Name der Kategorie", Unique},
    {"DATUM", "VQ_DATUM", "Datum"},
    {"HOEHE", "VQ_ANZ", "Hoehe des Entryphotos"},
    {"BREITE", "VQ_ANZ", "Breite de Entryphotos"},
};
// VATER_ID finds the children of a category, EBENE all categories of one depth, and LFDNR gives
// the order.
constexpr IndexSpec kBlogkIndexes[] = {
    {"VATER_ID", "VATER_ID"},
    {"LFDNR", "LFDNR"},
    {"EBENE", "EBENE"},
    {"URL", "URL"},
};
// EBENE, PFAD, UNTEREBENE and UNTEREBENEN repeat what follows from the chain of VATER_ID. Moving
// category 4 from parent 1 to parent 2 therefore changes more than one row: PFAD of 4 and of all
// below it, and the lists of lower levels in 1, in 2 and in the categories above them. Nothing in
// this definition keeps them in step.
constexpr TableSpec kBlogk{92, "VQ_BLOGK", "IGN Blogkategorien", kBlogkFields, kBlogkIndexes, {}};

// VQ_BLOGG
constexpr FieldSpec kBloggFields[] = {
    {"BLOG_ID", "VQ_ID", "ID aus Blogs", NotNull | PrimaryKey},
    {"BLOGK_ID", "VQ_ID", "ID aus Blogkategorien", NotNull | PrimaryKey},
};
// Both sides cascade, but only onto the assignment. Deleting an entry removes its links and leaves
// the categories, and deleting a category leaves the entries.
constexpr ForeignKeySpec kBloggForeignKeys[] = {
    {"BLOG", "BLOG_ID", "VQ_BLOG", "ID", OnDelete::Cascade},
    {"BLOGK", "BLOGK_ID", "VQ_BLOGK", "ID", OnDelete::Cascade},
};
// Two fields marked PrimaryKey form one compound key. Entry 5 can stand in categories 2 and 3, but
// the pair 5 and 2 can be stored only once. The table therefore has no ID column, and a row is
// addressed by both numbers.
constexpr TableSpec kBlogg{93,           "VQ_BLOGG", "IGN Kreuztabelle Blog und Blogkategorien",
                           kBloggFields, {},         kBloggForeignKeys};

// VQ_BLOGT
constexpr FieldSpec kBlogtFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"TEMPLATE_ID", "VQ_ID", "Template ID aus Univers"},
    {"DATEINAME", "VQ_DATEINAME", "Dateiname"},
    {"DATEI", "VQ_BITMAP", "Datei des Templates"},
};
// This index is not unique, so several files can be stored under one TEMPLATE_ID.
constexpr IndexSpec kBlogtIndexes[] = {
    {"TEMPLATE_ID", "TEMPLATE_ID"},
};
constexpr TableSpec kBlogt{94, "VQ_BLOGT", "IGN Blog Templates", kBlogtFields, kBlogtIndexes, {}};

// VQ_POSTEINGANG
constexpr FieldSpec kPosteingangFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID", "Post vonwelcher Einrichtung", NotNull},
    {"EINGANGAM", "VQ_TIMESTAMP", "erfasst am"},
    {"EINGANGVON", "VQ_ID", "erfasst von"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"ZIP", "VQ_ZIP", "Zipdatei der Email"},
    {"STATUS", "VQ_STATUS"},
    {"AUSWERTUNGAM", "VQ_TIMESTAMP"},
    {"AUSWERTUNGVON", "VQ_ID"},
    {"COMMENT", "VQ_MEMO", "Kommentar aus Zip-Datei"},
    {"ERSTELLTAM", "VQ_TIMESTAMP", "In der Einrichtung erstellt am"},
    {"POSTFUER", "VQ_STATUS", "Post fuer B-Beitragsverwaltung F-Fachberatung", NotNull, "'B'"},
};
constexpr IndexSpec kPosteingangIndexes[] = {
    {"KITA_ID", "KITA_ID"},
};
// KITA_ID is NotNull, so incoming mail always names a facility. Deleting the facility deletes its
// mail and, through the key in VQ_POSTEINGX, the list of records the mail touched.
constexpr ForeignKeySpec kPosteingangForeignKeys[] = {
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
};
// POSTFUER has both NotNull and a default, and the two do different work: an INSERT without the
// column stores 'B', while one that writes NULL explicitly is refused. Readers never have to
// handle an empty value here.
constexpr TableSpec kPosteingang{95,
                                 "VQ_POSTEINGANG",
                                 "Posteingang",
                                 kPosteingangFields,
                                 kPosteingangIndexes,
                                 kPosteingangForeignKeys};

// VQ_POSTEINGX
constexpr FieldSpec kPosteingxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"POSTEINGANG_ID", "VQ_ID", "gehoert zu Posteingang", NotNull},
    {"QUELLE_ID", "VQ_ID", "welche ID wird gespeichert Kind,Eltern,Mitarbeiter,Vertrag", NotNull},
    {"ID_3X", "VQ_ID", "ID in KO3 entsprechend der Quelle", NotNull},
    {"BEZ", "VQ_BEZ", "Bezeichnung der aenderung"},
};
// ID_3X can be searched on its own, but the result may mix kinds of records: 40 can be a child in
// one row and a contract in another. Only together with QUELLE_ID does it name one record.
constexpr IndexSpec kPosteingxIndexes[] = {
    {"POSTEINGANG_ID", "POSTEINGANG_ID"},
    {"QUELLE_ID", "QUELLE_ID"},
    {"ID_3X", "ID_3X"},
};
// Only the link to the incoming mail is a key. ID_3X cannot be one, because the table it refers to
// depends on QUELLE_ID.
constexpr ForeignKeySpec kPosteingxForeignKeys[] = {
    {"POSTEINGANG", "POSTEINGANG_ID", "VQ_POSTEINGANG", "ID", OnDelete::Cascade},
};
constexpr TableSpec kPosteingx{
    96,
    "VQ_POSTEINGX",
    "enthaelt die durch den Posteingang betroffenen IDs (Eltern, Kinder, Mitarbeiter, Vertraege)",
    kPosteingxFields,
    kPosteingxIndexes,
    kPosteingxForeignKeys};

// VQ_STATDRESDEN
constexpr FieldSpec kStatdresdenFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID", "Einrichtung", NotNull},
    {"KIND_ID", "VQ_ID", "Kind", NotNull},
    {"ELT_ID", "VQ_ID", "Elternhaus"},
    {"BEITAB_ID", "VQ_ID", "Beitrags"},
    {"BEITRAG_ID", "VQ_ID", "Beitragsart"},
    {"UNGEKUERZT", "VQ_CURRENCY", "ungekuerzter Beitag (brutto)"},
    {"BEITRAG", "VQ_CURRENCY", "Beitrag (nur Elternanteil)"},
    {"ERMAESSIGUNG", "VQ_CURRENCY", "Ermaessigung=Ungekuerzt-Beitrag"},
    {"ERSTATTUNG", "VQ_CURRENCY", "Erstattung=Anzahl * Ermaessigung"},
    {"ANZAHL", "VQ_ANZ", "Anzahl der Monate"},
    {"PKN", "VQ_AKTENZ"},
    {"STUNDEN", "VQ_ARBZEIT", "Betreuungszeit lt. Beitragsart Stunden"},
    {"STUNDENKURZ", "VQ_KURZ", "Betreuungszeit lt. Beitragsart Stundenkurz"},
    {"ANSCHRIFT", "VQ_BEZ"},
    {"ELTERN", "VQ_KURZ"},
    {"ERLASSZAHLER", "VQ_STATUS", nullptr, NotNull, "'N'"},
    {"ERMGRUND", "VQ_KURZ", "Ermaessigungstext"},
    {"BETREUUNG", "VQ_KURZ", "Betreuung"},
    {"BV_KOMMUNE", "VQ_ID", "zur Unterscheidung von Fremdkindern und eigenen Kindern"},
    {"KINDKURZ", "VQ_KURZ"},
    {"GEORDNETNACH", "VQ_ID",
     "Hier wird die Reihenfolge in der Druckliste bestimmt. U=1, K=2, H=3"},
    {"DATUM", "VQ_DATUM", "Datum"},
};
// GEORDNETNACH and KINDKURZ have an index each, which suits a list sorted by one of them. A sort
// by the group first and the name within it still has to order the names itself.
constexpr IndexSpec kStatdresdenIndexes[] = {
    {"KIND_ID", "KIND_ID"},
    {"KITA_ID", "KITA_ID"},
    {"KINDKURZ", "KINDKURZ"},
    {"GEORDNETNACH", "GEORDNETNACH"},
};
// The amounts depend on each other but are stored as ordinary columns. With UNGEKUERZT 200 and
// BEITRAG 150, ERMAESSIGUNG is 50, and for ANZAHL 3 ERSTATTUNG is 150. Whoever changes one of them
// has to write the dependent ones too. The table has no foreign keys, so KITA_ID and KIND_ID must
// be filled but are not checked for existence.
constexpr TableSpec kStatdresden{97,
                                 "VQ_STATDRESDEN",
                                 "Hiflstabelle zur Erstellung der Statistik fuer die Stadt Dresden",
                                 kStatdresdenFields,
                                 kStatdresdenIndexes,
                                 {}};

// VQ_XBELEGUNG
constexpr FieldSpec kXbelegungFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID"},
    {"KIND_ID", "VQ_ID"},
    {"DATUM", "VQ_DATUM"},
    {"BEITRAG_ID", "VQ_ID"},
};
constexpr IndexSpec kXbelegungIndexes[] = {
    {"KITA_ID", "KITA_ID"},
    {"KIND_ID", "KIND_ID"},
    {"DATUM", "DATUM"},
};
// A row hangs on two parents and goes as soon as either the facility or the child is deleted.
// BEITRAG_ID has no key and may hold a number that no longer exists.
constexpr ForeignKeySpec kXbelegungForeignKeys[] = {
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
constexpr TableSpec kXbelegung{106,
                               "VQ_XBELEGUNG",
                               "Enthaelt Belegungsliste fuer Statistik",
                               kXbelegungFields,
                               kXbelegungIndexes,
                               kXbelegungForeignKeys};

// VQ_XBELEGUNG2
constexpr FieldSpec kXbelegung2Fields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID", "Kita-ID"},
    {"DATUM", "VQ_DATUM", "Monat"},
    {"VF", "VQ_ANZ", "Vormittag Frueh"},
    {"VN", "VQ_ANZ", "Vormittag Normal"},
    {"VS", "VQ_ANZ", "Vormittag Spaet"},
    {"VFS", "VQ_ANZ", "Vormittag Frueh + Spaet"},
    {"NF", "VQ_ANZ", "Nachmittag Frueh"},
    {"NN", "VQ_ANZ", "Nachmittag Normal"},
    {"NS", "VQ_ANZ", "Nachmittag Spaet"},
    {"NFS", "VQ_ANZ", "Nachmittag Frueh + Spaet"},
    {"GF", "VQ_ANZ", "Ganztags Frueh"},
    {"GN", "VQ_ANZ", "Ganztags Normal"},
    {"GS", "VQ_ANZ", "Ganztags Spaet"},
    {"GFS", "VQ_ANZ", "Ganztags Frueh + Spaet"},
    {"T2B", "VQ_ANZ", "2-Tage Betreuung"},
    {"T3B", "VQ_ANZ", "3-Tage Betreuung"},
    {"EKG", "VQ_ANZ", "Eltern-Kind-Gruppe"},
    {"ESSEN", "VQ_ANZ", "Essen"},
    {"INTEGR", "VQ_ANZ", "Integriert"},
};
// Neither index is unique, and no other rule here limits a facility to one row per month. Code
// that computes a month again has to remove or update the earlier row, or both will be counted.
constexpr IndexSpec kXbelegung2Indexes[] = {
    {"KITA_ID", "KITA_ID"},
    {"DATUM", "DATUM"},
};
constexpr ForeignKeySpec kXbelegung2ForeignKeys[] = {
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
};
// The counts lie side by side, one column for each kind of care, so a new kind needs a new column
// here and in the statements that fill the table. The columns have no default: a count that is not
// written is NULL and not 0, and adding it to others in SQL gives NULL.
constexpr TableSpec kXbelegung2{107,
                                "VQ_XBELEGUNG2",
                                "Enthaelt Belegungsliste fuer Statistik 2",
                                kXbelegung2Fields,
                                kXbelegung2Indexes,
                                kXbelegung2ForeignKeys};

// VQ_INVENTAR
constexpr FieldSpec kInventarFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID", "Einrichtung zu der das Inventar gehoert"},
    {"KURZ", "VQ_KURZ", "Kurzname"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"NUMMER", "VQ_AKTENZ", "Inventarnummer (eindeutig pro Einrichtung)"},
    {"ART", "VQ_ID", "Art des Inventars (Spielgeraete,Moebel)"},
    {"EIGENTUM", "VQ_ID", "Eigentumsart des Inventars (eigenes,gepachtet,geleast)"},
    {"INTERVALL", "VQ_ID", "Inspektionsintervall"},
    {"STANDORT", "VQ_ID", "Standort des Inventars (Zimmernummer o.ae.)"},
    {"ABSCHREIBUNG", "VQ_ID", "Abschreibungsart des Inventars (linear,degressiv)"},
    {"BEM", "VQ_MEMO", "Bemerkung"},
    {"HERSTELLER", "VQ_ID", "Adresse des Herstellers"},
    {"LIEFERANT", "VQ_ID", "Adresse des Lieferanten"},
    {"ANZ", "VQ_FAKTOR", "Anzahl"},
    {"EINHEIT", "VQ_KURZ"},
    {"DATEINGANG", "VQ_DATUM", "Wareneingang"},
    {"DATRECHNUNG", "VQ_DATUM", "Datum der Rechnung"},
    {"PREIS", "VQ_CURRENCY", "Preis"},
    {"DATNEXTINSP", "VQ_DATUM", "Datum der naechsten Inspektion (wird durch Trigger eingetragen)"},
};
// KITA_NUMMER is the one entry that also enforces a rule: an inventory number may occur once per
// facility. Number A-7 can exist in facility 1 and in facility 2, but a second A-7 in facility 1
// is refused. The separate index on NUMMER remains useful because the compound one starts with
// KITA_ID and does not help a search by number alone.
constexpr IndexSpec kInventarIndexes[] = {
    {"KURZ", "KURZ"},
    {"KITA_ID", "KITA_ID"},
    {"ART", "ART"},
    {"INTERVALL", "INTERVALL"},
    {"ABSCHREIBUNG", "ABSCHREIBUNG"},
    {"NUMMER", "NUMMER"},
    {"EIGENTUM", "EIGENTUM"},
    {"STANDORT", "STANDORT"},
    {"LIEFERANT", "LIEFERANT"},
    {"HERSTELLER", "HERSTELLER"},
    {"KITA_NUMMER", "KITA_ID,NUMMER", UniqueIndex},
};
// Deleting a facility deletes its inventory and, one step further, the inspections in VQ_INVINSP.
// HERSTELLER and LIEFERANT hold addresses but have no key in this list.
constexpr ForeignKeySpec kInventarForeignKeys[] = {
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
};
constexpr TableSpec kInventar{
    109, "VQ_INVENTAR", "Inventar", kInventarFields, kInventarIndexes, kInventarForeignKeys};

// VQ_INVINSP
constexpr FieldSpec kInvinspFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"INVENTAR_ID", "VQ_ID", "Inventar"},
    {"DATUM", "VQ_DATUM"},
    {"KURZ", "VQ_KURZ", "Kurzname"},
    {"BEM", "VQ_MEMO"},
};
// INVENTAR_ID leads to the inspections of one item, DATUM to those of a period across all items.
constexpr IndexSpec kInvinspIndexes[] = {
    {"DATUM", "DATUM"},
    {"INVENTAR_ID", "INVENTAR_ID"},
    {"KURZ", "KURZ"},
};
// Inspections go with their item. INVENTAR_ID is nullable, and a row with NULL there is not
// reached by the cascade of any item.
constexpr ForeignKeySpec kInvinspForeignKeys[] = {
    {"INVENTAR", "INVENTAR_ID", "VQ_INVENTAR", "ID", OnDelete::Cascade},
};
constexpr TableSpec kInvinsp{110,
                             "VQ_INVINSP",
                             "Inventar Inspektionen",
                             kInvinspFields,
                             kInvinspIndexes,
                             kInvinspForeignKeys};

// VQ_MAIL
constexpr FieldSpec kMailFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ADRGRP_ID", "VQ_ID", "Adressgruppe fuer diese Email", NotNull},
    {"BETRIFFT", "VQ_255", "Subject der Email", NotNull},
    {"INHALT", "VQ_MEMO", "Body der Email"},
    {"ERSTELLT_AM", "VQ_TIMESTAMP"},
    {"ERSTELLT_VON", "VQ_ID"},
    {"GESENDET_AM", "VQ_TIMESTAMP"},
    {"ABSENDER_ID", "VQ_ID", "vom Absender wird der Realname und die Absender-Emailadresse geholt"},
    {"ANHANG1", "VQ_DATEINAME"},
    {"ANHANG2", "VQ_DATEINAME"},
    {"ANHANG3", "VQ_DATEINAME"},
    {"ART", "VQ_ID", "Art derE-Mail (0-Mailingliste, 1-Abrechnungen)", NotNull, "0"},
    {"NURFUERKITA_ID", "VQ_ID", "z.B. Abrechnungen für eine Einrichtung"},
    {"MITANREDE", "VQ_ANZ", "0-Keine Anred 1-Anrede aus Adresse", 0, "1"},
};
// BETRIFFT is a text column with an index, which helps for an exact subject or its beginning but
// not for a word in the middle of it.
constexpr IndexSpec kMailIndexes[] = {
    {"ADRGRP_ID", "ADRGRP_ID"},     {"GESENDET_AM", "GESENDET_AM"},
    {"ERSTELLT_AM", "ERSTELLT_AM"}, {"ERSTELLT_VON", "ERSTELLT_VON"},
    {"BETRIFFT", "BETRIFFT"},       {"ABSENDER_ID", "ABSENDER_ID"},
};
// ART is NotNull with default 0, so a mail that does not say otherwise is a mailing list mail.
// ADRGRP_ID has to be filled for the other kind too, because NotNull makes no exception for it.
// MITANREDE defaults to 1 but may be NULL when that is written explicitly.
constexpr TableSpec kMail{120, "VQ_MAIL", "Mailingliste", kMailFields, kMailIndexes, {}};

// VQ_MAILX
constexpr FieldSpec kMailxFields[] = {
    {"MAIL_ID", "VQ_ID", "Mail", NotNull | PrimaryKey},
    {"ADR_ID", "VQ_ID", "Adresse", NotNull | PrimaryKey},
    {"EMAIL", "VQ_URL", "An diese Adresse wurde die Email versandt", NotNull},
    {"BETRIFFT", "VQ_255", "Subject der Email (wenn es keine Mailingliste ist)"},
    {"INHALT", "VQ_MEMO", "Inhalt der Email (wenn es keine Mailingliste ist)"},
    {"ANHANG1", "VQ_DATEINAME", "Anhang 1 der Email (wenn es keine Mailingliste ist)"},
};
// A recipient row goes with the mail and also with the address, so the record of who received a
// mail shrinks when an address is deleted.
constexpr ForeignKeySpec kMailxForeignKeys[] = {
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
    {"MAIL", "MAIL_ID", "VQ_MAIL", "ID", OnDelete::Cascade},
};
// The compound key allows an address once per mail. EMAIL is stored here and not read from VQ_ADR,
// so the row still shows where the mail went after the address has been changed. BETRIFFT, INHALT
// and ANHANG1 repeat columns of VQ_MAIL for mails whose text differs from recipient to recipient.
constexpr TableSpec kMailx{
    121,          "VQ_MAILX", "Adressen der versendeten E-Mails (Kreuztabelle)",
    kMailxFields, {},         kMailxForeignKeys};

// VQ_MAILK
constexpr FieldSpec kMailkFields[] = {
    {"MAIL_ID", "VQ_ID", "Mail", NotNull | PrimaryKey},
    {"KIND_ID", "VQ_ID", "Kind", NotNull | PrimaryKey},
    {"ADR_ID", "VQ_ID", "Adresse zum Kind (zb. EB1 oder Standardzahler oder AdresseVon)",
     NotNull | PrimaryKey},
    {"EMAIL", "VQ_URL", "An diese Adresse wurde die Email versandt"},
    {"BETRIFFT", "VQ_255", "Subject der Email (wenn es keine Mailingliste ist)"},
    {"INHALT", "VQ_MEMO", "Inhalt der Email (wenn es keine Mailingliste ist)"},
    {"ANHANG1", "VQ_DATEINAME", "Anhang 1 der Email (wenn es keine Mailingliste ist)"},
};
// Mail, child and address are all parents, and the loss of any one of them deletes the row.
constexpr ForeignKeySpec kMailkForeignKeys[] = {
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
    {"MAIL", "MAIL_ID", "VQ_MAIL", "ID", OnDelete::Cascade},
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// The child is part of the key because siblings can share an address. For mail 7 and address 5,
// children 1 and 2 give two rows here, whereas VQ_MAILX has room for only one row with mail 7 and
// address 5.
constexpr TableSpec kMailk{
    122,          "VQ_MAILK", "Kinder mit Adressen der versendeten E-Mails (Kreuztabelle)",
    kMailkFields, {},         kMailkForeignKeys};

// VQ_TAGEBUCH
constexpr FieldSpec kTagebuchFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DATUM", "VQ_DATUM"},
    {"ZEIT", "VQ_TIMESTAMP"},
    {"KURZ", "VQ_KURZ"},
    {"BEM", "VQ_MEMO"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID"},
};
// ERFASSTVON is listed explicitly because the table has no foreign keys, so no index for the
// column comes from a key.
constexpr IndexSpec kTagebuchIndexes[] = {
    {"ERFASSTVON", "ERFASSTVON"},
    {"KURZ", "KURZ"},
    {"ZEIT", "ZEIT"},
    {"DATUM", "DATUM"},
};
constexpr TableSpec kTagebuch{124, "VQ_TAGEBUCH", "IGN Tagebuch", kTagebuchFields, kTagebuchIndexes,
                              {}};

// VQ_FRFAELLE
constexpr FieldSpec kFrfaelleFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DATUM", "VQ_DATUM"},
    {"KURZ", "VQ_KURZ"},
    {"BEM", "VQ_MEMO"},
    {"ASTELLER", "VQ_ID", "Antragsteller"},
    {"AGEGNER", "VQ_ID", "Antragsgegner"},
    {"ERFASSTVON", "VQ_ID"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"DATANTRAG", "VQ_TIMESTAMP"},
    {"DATVERHANDLUNG", "VQ_TIMESTAMP"},
    {"ANTRAG", "VQ_MEMO"},
    {"VERGLEICH", "VQ_MEMO"},
    {"STATUS", "VQ_ID", nullptr, 0, "0"},
};
// A search for all cases of one person has to look at both ASTELLER and AGEGNER, since the same
// address can be the applicant in one case and the opponent in another.
constexpr IndexSpec kFrfaelleIndexes[] = {
    {"KURZ", "KURZ"},
    {"ASTELLER", "ASTELLER"},
    {"AGEGNER", "AGEGNER"},
    {"DATUM", "DATUM"},
};
// Both parties refer to VQ_ADR with Cascade, so deleting the address of either one deletes the
// whole case, even though the other party still exists.
constexpr ForeignKeySpec kFrfaelleForeignKeys[] = {
    {"ASTELLER", "ASTELLER", "VQ_ADR", "ID", OnDelete::Cascade},
    {"AGEGNER", "AGEGNER", "VQ_ADR", "ID", OnDelete::Cascade},
};
// STATUS has no description and no flags, but its default is the fifth value of the entry. The
// nullptr and the 0 before it are placeholders that keep the default in its place.
constexpr TableSpec kFrfaelle{
    134, "VQ_FRFAELLE", "IGN FR Fälle", kFrfaelleFields, kFrfaelleIndexes, kFrfaelleForeignKeys};

// VQ_NOTIZ
constexpr FieldSpec kNotizFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ART_ID", "VQ_ID", "Notizart aus den Listenparametern", NotNull},
    {"VATER_ID", "VQ_ID", "Notiz ist Kind von dieser Notiz (oder ist Wurzel-Notiz)"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung", NotNull},
    {"LANG", "VQ_BEZ"},
    {"RTF", "VQ_RTF", "formatierter Text"},
    {"AKTUELL", "VQ_ID", "0 - nein, 1- ja", NotNull, "1"},
    {"PRIVAT", "VQ_ID", "0 - nein, 1- ja", NotNull, "0"},
    {"BEARB_ID", "VQ_ID", "Bearbeiter", NotNull},
    {"ERFASST_AM", "VQ_TIMESTAMP", "Erfasst am", NotNull},
    {"ERFASST_VON", "VQ_ID", "Erfasst von", NotNull},
};
// VATER_ID finds the notes directly below a note; deeper levels need one search per level, since
// the table stores no path as VQ_BLOGK does.
constexpr IndexSpec kNotizIndexes[] = {
    {"VATER_ID", "VATER_ID"},
    {"KURZ", "KURZ"},
    {"ART_ID", "ART_ID"},
};
// VATER_ID refers to the same table. When a note is deleted, the notes directly below it get NULL
// and become root notes, and their own children stay attached to them. With Cascade the whole
// branch would be lost.
constexpr ForeignKeySpec kNotizForeignKeys[] = {
    {"BEARB_ID", "BEARB_ID", "VQ_ADR", "ID"},
    {"ERFASST_VON", "ERFASST_VON", "VQ_ADR", "ID"},
    {"VATER_ID", "VATER_ID", "VQ_NOTIZ", "ID", OnDelete::SetNull},
};
// PRIVAT defaults to 0 here but to 1 in VQ_TODO and VQ_TERMIN. A note whose INSERT leaves the
// column out is public, a task or an appointment private, so code shared between them should write
// the value explicitly.
constexpr TableSpec kNotiz{161, "VQ_NOTIZ", "", kNotizFields, kNotizIndexes, kNotizForeignKeys};

// VQ_VERS
constexpr FieldSpec kVersFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DATUM", "VQ_DATUM", "Datum", NotNull},
    {"ORT", "VQ_KURZ", "Versammlungsort", NotNull},
    {"KURZ", "VQ_KURZ", "eindeutige Kurzbezeichnung der Versammlung", NotNull},
    {"ERFASSTVON", "VQ_ID", nullptr, NotNull},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
};
// ERFASSTVON is NotNull, so a meeting can be stored only with a creator that exists in VQ_ADR.
constexpr ForeignKeySpec kVersForeignKeys[] = {
    {"ERFASSTVON", "ERFASSTVON", "VQ_ADR", "ID"},
};
constexpr TableSpec kVers{162, "VQ_VERS", "", kVersFields, {}, kVersForeignKeys};

// VQ_VERSADR
constexpr FieldSpec kVersadrFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"VERS_ID", "VQ_ID", nullptr, NotNull},
    {"ADR_ID", "VQ_ID", "Teilnehmer (Adresse)", NotNull},
    {"TEILNAHME", "VQ_ID", "0-Geladen,1-Entschuldigt,2-Unentschuldigt,3-Anwesend", NotNull, "0"},
    {"KURZ", "VQ_KURZ"},
};
// A participant row belongs to both the address and the meeting and goes with either. Deleting an
// address therefore also takes its attendance out of past meetings.
constexpr ForeignKeySpec kVersadrForeignKeys[] = {
    {"ADR_ID", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
    {"VERS_ID", "VERS_ID", "VQ_VERS", "ID", OnDelete::Cascade},
};
// TEILNAHME is NotNull with default 0, so a new participant counts as invited until another state
// is written, and an empty state cannot occur.
constexpr TableSpec kVersadr{
    163, "VQ_VERSADR",       "Teilnehmer (Adressen) zur Versammlung", kVersadrFields,
    {},  kVersadrForeignKeys};

// A table reaches the rest of the program only when it is entered here; a definition above without
// an entry has no effect. The order follows the subject and not the place number: the list starts
// with 128 and comes to 73 only at the ninth entry. Whoever needs the order of the collection has
// to use the number in the entry and not its position.
constexpr TableSpec kTables[] = {
    kQiv,      kQivkat,      kQivkst,    kQivudget,    kQivea,     kQivprojekt, kQivstat,
    kQivstatx, kStatk,       kStatkx,    kStatkb,      kStatkbs,   kTodo,       kTermin,
    kTerminx,  kWiederv,     kBrief,     kBriefadr,    kBlog,      kBlogk,      kBlogg,
    kBlogt,    kPosteingang, kPosteingx, kStatdresden, kXbelegung, kXbelegung2, kInventar,
    kInvinsp,  kMail,        kMailx,     kMailk,       kTagebuch,  kFrfaelle,   kNotiz,
    kVers,     kVersadr};

} // namespace

// Gives read access to the list without copying it. The array is constant and lives as long as the
// program, so the span and the texts it leads to may be kept by the caller.
std::span<const TableSpec> cashbookTables()
{
    // The span takes its length from the array, so a new entry needs no count to be changed.
    return kTables;
}

} // namespace schema
