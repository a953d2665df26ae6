// Institutions, addresses, groups and staff. Each table carries its place in the table collection.

#include "database/schema/schema_tables.h"

namespace schema {
namespace {

// VQ_KITA
constexpr FieldSpec kKitaFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KURZ", "VQ_KURZ"},
    {"TRAEGER_ID", "VQ_ID"},
    {"BEITABORT", "VQ_ID"},
    {"MICOSLAUF", "VQ_ID", "an welchem Micoslauf nimmt die Einrichtung teil"},
    {"KOSTENST_ID", "VQ_ID"},
    {"ADR_ID", "VQ_ID", "Adresse der Einrichtung"},
    {"BVBLZ", "VQ_BLZ", "Bankleitzahl fuer Beitragsverwaltung"},
    {"BVKONTO", "VQ_BKONTO", "Bankkonto fuer Beitragsverwaltung"},
    {"BVKONTOINHABER", "VQ_KURZ", "Kontoinhaber fuer Beitragsverwaltung"},
    {"BVSTEUERNUMMER", "VQ_KURZ", "Steuernummer fuer Beitragsverwaltung"},
    {"BV_KOMMUNE", "VQ_ID", "(ADR_ID) Zu welcher Kommune gehoert die Einrichtung"},
    {"MAXKINDER", "VQ_ANZ", "Platzanzahl gesamt"},
    {"PLAETZE_V", "VQ_ANZ", "Plaetze V fuer Belegungsliste"},
    {"PLAETZE_N", "VQ_ANZ", "Plaetze N fuer Belegungsliste"},
    {"PLAETZE_G", "VQ_ANZ", "Plaetze G fuer Belegungsliste"},
    {"PLAETZE_B2", "VQ_ANZ", "Plaetze B2 fuer Belegungsliste"},
    {"PLAETZE_B3", "VQ_ANZ", "Plaetze B3 fuer Belegungsliste"},
    {"PLAETZE_U", "VQ_ANZ", "Plaetze U (Krippe) fuer Prognose"},
    {"PLAETZE_K", "VQ_ANZ", "Plaetze K (Kindergarten) fuer Prognose"},
    {"PLAETZE_H", "VQ_ANZ", "Plaetze H (Hort) fuer Prognose"},
    {"PLAETZE_EK", "VQ_ANZ", "Plaetze EK fuer Belegungsliste"},
    {"PLAETZE_2T", "VQ_ANZ", "Plaetze 2 Tage pro Woche"},
    {"PLAETZE_3T", "VQ_ANZ", "Plaetze 3 Tage pro Woche"},
    {"ABGABEART_B", "VQ_ID", "Infoma-AbgabeArt Beitraege"},
    {"ABGABEART_V", "VQ_ID", "Infoma-AbgabeArt Verpflegung"},
    {"ABGABEART_S", "VQ_ID", "Infoma-AbgabeArt Sonstige Kosten"},
    {"ABGABEART_Z", "VQ_ID", "Infoma-AbgabeArt zusaetzliche Betreuung"},
    {"ZENTRAEGER_ID", "VQ_ID", "Zentraler Traeger aus Listenparametern (100er Nummern)"},
    {"KITAART_ID", "VQ_ID", "Einrichtungsart aus Listenparametern (200er Nummern)"},
    {"OEFFVV", "VQ_UHRZEIT", "oeffnungszeit Vormittags von"},
    {"OEFFVB", "VQ_UHRZEIT", "oeffnungszeit Vormittags bis"},
    {"OEFFNV", "VQ_UHRZEIT", "oeffnungszeit Nachmittags von"},
    {"OEFFNB", "VQ_UHRZEIT", "oeffnungszeit Nachmittags bis"},
    {"OEFFDV", "VQ_UHRZEIT", "oeffnungszeit Durchgehend von"},
    {"OEFFDB", "VQ_UHRZEIT", "oeffnungszeit Durchgehend bis"},
    {"OEFFSV", "VQ_UHRZEIT", "oeffnungszeit Samstags von"},
    {"OEFFSB", "VQ_UHRZEIT", "oeffnungszeit Samstags bis"},
    {"OEFFBV", "VQ_UHRZEIT", "Blockoeffnungszeit von"},
    {"OEFFBB", "VQ_UHRZEIT", "Blockoeffnungszeit bis"},
    {"OEFFMON", "VQ_STATUS", "J = Montagnachmittag geoeffnet"},
    {"OEFFDIN", "VQ_STATUS", "J = Dienstagnachmittag geoeffnet"},
    {"OEFFMIN", "VQ_STATUS", "J = Mittwochnachmittag geoeffnet"},
    {"OEFFDON", "VQ_STATUS", "J = Donnerstagnachmittag geoeffnet"},
    {"OEFFFRN", "VQ_STATUS", "J = Freitagnachmittag geoeffnet"},
    {"EINZELINT", "VQ_STATUS", "J = Einzelintegration"},
    {"MB_GRUPPEV", "VQ_KURZ", "Gruppenanzahl VN MB 2005 5"},
    {"MB_GRUPPED", "VQ_KURZ", "Gruppenanzahl D MB 2005 5"},
    {"MB_GRUPPES", "VQ_KURZ", "Gruppenanzahl S MB 2005 5"},
    {"MB_GRUPPEB", "VQ_KURZ", "Gruppenanzahl B MB 2005 5"},
    {"MB_AZ1", "VQ_KURZ", "Aktenzeichen Teil 1 MB 2005"},
    {"MB_AZ2", "VQ_KURZ", "Aktenzeichen Teil 2 MB 2005"},
    {"MB_DURCHSCHN", "VQ_KURZ", "Durchschnittliche Nachmittagsbelegung"},
    {"MB_DURCHSCHM", "VQ_KURZ", "Durchschnittliche Mittagsbelegung"},
    {"MIT_LEITERIN", "VQ_ID", "Leiterin der Einrichtung"},
    {"MIT_STELLV", "VQ_ID", "Stellvertretende Leiterin der Einrichtung"},
    {"MIT_STELLV2", "VQ_ID", "2. Stellvertretende Leiterin der Einrichtung"},
    {"MIT_KINDERSCHUTZ", "VQ_ID", "Kinderschutzbeauftragter der Einrichtung"},
    {"MIT_ERSTHELFER", "VQ_ID", "Ersthelfer der Einrichtung"},
    {"MIT_SICHERHEIT", "VQ_ID", "Sicherheitsbeauftragte der Einrichtung"},
    {"MIT_HYGIENE", "VQ_ID", "Hygienebeauftragte der Einrichtung"},
    {"BERLAUBNIS", "VQ_DATUM", "Betriebserlaubnis seit"},
    {"JUGENDAMT_ID", "VQ_ID", "zustaendiges Jugendamt"},
    {"HPZ_AZ", "VQ_AKTENZ", "Aktenzeichen fuer Belegungsliste HPZ"},
    {"MB_NRW_600", "VQ_ID", "Schluessel 6 fuer Meldebogen NRW"},
    {"UNFALLVERSNUMMER", "VQ_KURZ", "Mitgliedsnummer bei der Unfallversicherung"},
    {"UNFALLKASSE_ID", "VQ_ID", "Unfallkasse, bei der die Kinder der Einrichtung versichert ist"},
    {"SACHKONTO", "VQ_AKTENZ", "Sachkonto in der externen Kasse (z.B. Infoma 9200)"},
    {"FLAECHE", "VQ_CURRENCY", "paed. Flaeche laut Betriebserlaubnis"},
    {"PAEDSTUNDENVBE", "VQ_CURRENCY", "paed. Wochenstunden fuer eine VBE"},
    {"MIT_UNFALLKASSE_ID", "VQ_ID",
     "Unfallkasse, bei der die Mitarbeiter der Einrichtung versichert ist"},
    {"MIT_UNFALLKASSE_NR", "VQ_KURZ", "Mitgliedsnummer bei der Unfallversicherung für Mitarbeiter"},
    {"YQ_KITA_ID_EXTERN", "VQ_KURZ", "externe ID beim Morvida", Unique},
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
};
// An entry gives the index name first and its column second. The names only have to differ within
// one table: KURZ turns up again in kAdrIndexes and kAdrUIndexes. Code that builds database names
// from them has to bring in the table name wherever index names share one namespace.
constexpr IndexSpec kKitaIndexes[] = {
    {"KURZ", "KURZ"},
    {"BV_KOMMUNE", "BV_KOMMUNE"},
    {"JUGENDAMT_ID", "JUGENDAMT_ID"},
};
// Each of these nine keys points to VQ_ADR, because heads, deputies, safety officers, the youth
// office and the accident insurer are all kept as address rows. The columns are nullable, and a
// NULL satisfies a foreign key, so a kita can be stored before its staff exist and the roles
// filled in afterwards. No entry names a delete rule, so the default in ForeignKeySpec applies
// when such an address is deleted.
constexpr ForeignKeySpec kKitaForeignKeys[] = {
    {"LEITERIN", "MIT_LEITERIN", "VQ_ADR", "ID"},
    {"STELLV", "MIT_STELLV", "VQ_ADR", "ID"},
    {"STELLV2", "MIT_STELLV2", "VQ_ADR", "ID"},
    {"ERSTHELFER", "MIT_ERSTHELFER", "VQ_ADR", "ID"},
    {"SICHERHEIT", "MIT_SICHERHEIT", "VQ_ADR", "ID"},
    {"HYGIENE", "MIT_HYGIENE", "VQ_ADR", "ID"},
    {"JUGENDAMT", "JUGENDAMT_ID", "VQ_ADR", "ID"},
    {"UNFALLKASSE", "UNFALLKASSE_ID", "VQ_ADR", "ID"},
    {"KINDRSCHUTZ", "MIT_KINDERSCHUTZ", "VQ_ADR", "ID"},
};
// VQ_KITA sits at place 4 but its keys point to VQ_ADR at place 8. Code that creates tables in
// order of place must therefore add these foreign keys after the tables exist, or the parent is
// not there yet. YQ_KITA_ID_EXTERN is Unique but not NotNull, so it is optional, while two kitas
// cannot share the same external ID.
constexpr TableSpec kKita{4,           "VQ_KITA",    "Einrichtungen",
                          kKitaFields, kKitaIndexes, kKitaForeignKeys};

// VQ_KITA_V
constexpr FieldSpec kKitaVFields[] = {
    {"KITA_ID", "VQ_ID", "Variable gehoert zur Kita", NotNull | PrimaryKey},
    {"ART_ID", "VQ_ID", "Art der Variable (wird im Programm fest vorgegeben)",
     NotNull | PrimaryKey},
    {"BEZ", "VQ_BEZ", "Wert der Variable als String"},
};
// Deleting a kita removes its variables with it. KITA_ID is half of the primary key and cannot
// become NULL, so OnDelete::SetNull could not work here.
constexpr ForeignKeySpec kKitaVForeignKeys[] = {
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
};
// The primary key is the pair KITA_ID and ART_ID, so a kita holds at most one value per kind of
// variable. With (3, 12) stored, (3, 13) and (4, 12) still fit, but a second (3, 12) is rejected
// and has to be written as an update. A new kind of variable needs only a new ART_ID and no new
// column.
constexpr TableSpec kKitaV{
    5,  "VQ_KITA_V",      "enthaelt zusaetzliche Variablen zur Kita", kKitaVFields,
    {}, kKitaVForeignKeys};

// VQ_KITA_BK
constexpr FieldSpec kKitaBkFields[] = {
    {"KITA_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"BEITRAG_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KOSTENST_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
};
// Of the three key columns only KITA_ID is tied to a parent. Values in BEITRAG_ID and KOSTENST_ID
// are not checked by a foreign key, so the code that writes the rows has to supply valid ones.
constexpr ForeignKeySpec kKitaBkForeignKeys[] = {
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
};
// All three columns form the primary key, so the row is nothing but the assignment itself. Kita 4
// with BEITRAG_ID 2 can appear once with KOSTENST_ID 10 and again with 11; only the identical
// triple is refused. Changing an assignment therefore means changing the key of the row.
constexpr TableSpec kKitaBk{6,
                            "VQ_KITA_BK",
                            "Lumra-Cuxhaven MICOS Lauf Zuordnung einer Kostentelle zur Beitragsart",
                            kKitaBkFields,
                            {},
                            kKitaBkForeignKeys};

// VQ_KITA_PK
constexpr FieldSpec kKitaPkFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID", nullptr, NotNull},
    {"POSART", "VQ_STATUS", nullptr, NotNull},
    {"KOSTENSTELLE", "VQ_KURZ", "Kostenstelle zur Positionsart"},
};
// The cascade needs KITA_ID to be filled to find the rows, which NotNull guarantees: no row can
// exist without a kita or outlive it.
constexpr ForeignKeySpec kKitaPkForeignKeys[] = {
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
};
// Unlike VQ_KITA_V, this table has an ID of its own as primary key, and KITA_ID with POSART is not
// declared unique. The schema thus accepts several rows for the same kita and POSART, and a reader
// must not assume that a lookup by this pair gives a single row.
constexpr TableSpec kKitaPk{
    7,  "VQ_KITA_PK",      "Kostenstelle pro Kita und Positionsart (z.B. Datev)", kKitaPkFields,
    {}, kKitaPkForeignKeys};

// VQ_ADR
constexpr FieldSpec kAdrFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt"},
    {"ART", "VQ_STATUS", "Eltern,Arzt,Krankenkasse,Weitereberechtigte,Mitarbeiter,Sonstige"},
    {"ELT_ID", "VQ_ID", "Zu welchem Elternhaus gehoert diese Adresse (kann leer sein)"},
    {"KIND_ID", "VQ_ID", "Zu welchem Kind gehoert diese Adresse (kann leer sein)"},
    {"KITA_ID", "VQ_ID", "Einrichtung (wird fuer Mitarbeiter genutzt.)"},
    {"KURZ", "VQ_KURZ", "Kurzname"},
    {"ARCHIVIERT", "VQ_ID", nullptr, NotNull, "0"},
    {"NAM", "VQ_KURZ", "Name"},
    {"VOR", "VQ_KURZ", "Vorname"},
    {"GEB", "VQ_DATUM", "Geburtstag"},
    {"GEBNAME", "VQ_KURZ", "Geburtsname (geboren als)"},
    {"GEBORT", "VQ_KURZ", "Geburtsort"},
    {"AN1", "VQ_KURZ"},
    {"AN2", "VQ_KURZ"},
    {"AN3", "VQ_KURZ"},
    {"AN4", "VQ_KURZ", "(sollte eigentlich leer bleiben)"},
    {"STR", "VQ_KURZ"},
    {"PLZ", "VQ_PLZ"},
    {"ORT", "VQ_KURZ"},
    {"TEL1", "VQ_TEL", "Telefon 1 (bei Eltern privat)"},
    {"TEL2", "VQ_TEL", "Telefon 2 (bei Eltern dienstlich)"},
    {"HANDY", "VQ_TEL"},
    {"FAX", "VQ_TEL"},
    {"EMAIL", "VQ_URL"},
    {"URL", "VQ_URL"},
    {"GESCHL", "VQ_STATUS"},
    {"ANREDE", "VQ_KURZ", "Anrede im Brief"},
    {"STAATSANG", "VQ_ID"},
    {"HERKUNFT", "VQ_ID"},
    {"SPRACHE", "VQ_ID"},
    {"KONFESSION", "VQ_ID", "Konfession"},
    {"BLZ", "VQ_BLZ"},
    {"KONTO", "VQ_BKONTO"},
    {"KONTOINHABER", "VQ_KURZ", "Kontoinhaber"},
    {"BVAKTENZ", "VQ_AKTENZ", nullptr, Unique},
    {"WEITERGABE", "VQ_STATUS", "Darf Adresse veroeffentlicht werden"},
    {"MAHNSTOP", "VQ_STATUS",
     "maximale Mahnstufe erreicht, es wird nicht mehr gemahnt. (vom Mahnlauf gesetzt.)"},
    {"MAHNSPERRE", "VQ_STATUS", "Der Zahler wird nicht gemahnt. (vom Bediener festgelegt.)"},
    {"FAMST", "VQ_ID", "Familienstand"},
    {"ZAHLART", "VQ_STATUS"},
    {"BVMELDUNG", "VQ_STATUS", "Meldung der Adresse an Kassenschnittstelle (N,G,A)"},
    {"BERUF", "VQ_BEZ", "Beruf"},
    {"ARBEIT", "VQ_BEZ", "Arbeitsstelle"},
    {"BRENNP", "VQ_STATUS", "sozialer Brennpunkt"},
    {"BEZIRK_ID", "VQ_ID", "statistischer Bezirk der Adresse"},
    {"UNTERSCHR", "VQ_KURZ", "Unterschrift (z.B. Einreicher bei DTA-Lauf)"},
    {"UNTERSCHR2", "VQ_KURZ", "Unterschrift2 z.B. Titel (Geschaeftsfuehrer)"},
    {"MITKRAFTART", "VQ_ID", "Mitarbeiterart"},
    {"MITMELDEBOGEN", "VQ_STATUS", "J-Mitarbeiter wird im Meldebogen beruecksichtigt"},
    {"MITQUALIFIKATION", "VQ_ID", "Qualifikation (fuer Mitarbeiter)"},
    {"MITAKTIV", "VQ_STATUS",
     "Aktiv (wird fuer Mitarbeiter durch Mithis gesetzt) (wird bei Bearbeiter von Hand gesetzt)"},
    {"MITKENNZEICHEN", "VQ_ID", "Anwenderdefiniertes Kennzeichen fuer Mitarbeiter"},
    {"PERSONALNUMMER", "VQ_KURZ", "Personalnummer (fuer Mitarbeiter)"},
    {"KRK_ID", "VQ_ID", "Krankenkasse (fuer Mitarbeiter)"},
    {"SIGNUM", "VQ_KURZ", "Signum (fuer Mitarbeiter)"},
    {"BEM", "VQ_MEMO", "Bemerkung"},
    {"PASSWORT", "VQ_HASH", "Hashwert des Passworts"},
    {"ERLASSZAHLER", "VQ_STATUS", "Erlasszahler (zur Berechnung der Erstattung von Beitraegen)",
     NotNull, "'N'"},
    {"TOP10", "VQ_ID", "Das ist ein Zaehler fuer die Beliebtheit einer Adresse"},
    {"POSTFACH", "VQ_KURZ", "Postfach (z.B. Traeger fuer Meldebogen)"},
    {"HREGISTER", "VQ_KURZ", "Eintrag im Handeslsregister"},
    {"VREGISTER", "VQ_KURZ", "Eintrag im Verbandsregister"},
    {"STEUERNR", "VQ_KURZ", "Steuernummer beim Finanzamt"},
    {"SIGNATUR", "VQ_MEMO", "Signatur fuer Emails (fuer Art=0,B,M)"},
    {"VERZEICHNIS", "VQ_DIRECTORY", "Verzeichnis fuer weitere Dateien"},
    {"BERUFSTAETIG", "VQ_STATUS", "J-Elternteil ist berufstaetig"},
    {"ADR_GEAENDERT", "VQ_TIMESTAMP", "Adresse geaendert am, um"},
    {"BANK_GEAENDERT", "VQ_TIMESTAMP", "Bank geaendert am, um"},
    {"LANDKREIS_ID", "VQ_ID", "Kommune gehoert zu Landkreis"},
    {"BERUF_SEIT", "VQ_DATUM", "Mitarbeiter im Beruf seit"},
    {"JUBILAEUM", "VQ_DATUM", "Datun zur Berechnung von Jubilaeen"},
    {"ARCHIVIERT_LBID", "VQ_ID", "Logbuch Eintrag zur Archivierung"},
    {"ROLLE_ID", "VQ_ID", "Rolle für Bearbeiter"},
    {"FF_01", "VQ_KURZ", "Freies Feld 01"},
    {"FF_02", "VQ_KURZ"},
    {"FF_03", "VQ_KURZ"},
    {"FF_04", "VQ_KURZ"},
    {"FF_05", "VQ_KURZ"},
    {"FF_06", "VQ_KURZ"},
    {"FF_07", "VQ_KURZ"},
    {"FF_08", "VQ_KURZ"},
    {"FF_09", "VQ_KURZ"},
    {"FF_10", "VQ_KURZ"},
    {"BIC", "VQ_BIC", "BIC für SEPA"},
    {"IBAN", "VQ_IBAN", "IBAN für SEPA"},
    {"MANDATDATUM", "VQ_DATUM", "SEPA-Mandat ist gültig seit"},
    {"GLAEUBIGERID", "VQ_GLAEUBIGERID", "SEPA-Gläubiger-ID"},
    {"MANDATSREFERENZ", "VQ_MANDATSREFERENZ", nullptr, Unique},
    {"SACHKONTO", "VQ_KURZ", "Sachkonto für Weitere Zahler"},
    {"KASSENLAUF", "VQ_ID",
     "Kassenlaufkennzeichen (Bei welchem Kassenlauf (SEPA) soll der Zahler berücksichtigt werden.)",
     0, "0"},
    {"BVAKTENZ2", "VQ_AKTENZ", "Personenkonto 2 (z.B. für Sternkiesel)"},
};
// These indexes are all non-unique. ADR_GEAENDERT and BANK_GEAENDERT are separate columns with
// separate indexes, so a search for recently changed addresses and one for recently changed bank
// details can each use its own. The uniqueness of BVAKTENZ and MANDATSREFERENZ comes from the
// Unique flag on the fields and needs no entry here.
constexpr IndexSpec kAdrIndexes[] = {
    {"MITKRAFTART", "MITKRAFTART"},
    {"KITA_ID", "KITA_ID"},
    {"TOP10", "TOP10"},
    {"GUID", "GUID"},
    {"KURZ", "KURZ"},
    {"ADR_GEAENDERT", "ADR_GEAENDERT"},
    {"BANK_GEAENDERT", "BANK_GEAENDERT"},
    {"BERUF_SEIT", "BERUF_SEIT"},
};
// An address that belongs to a parents record goes when that record is deleted, and everything
// that cascades from VQ_ADR goes with it, down to staff history and club payments. Addresses with
// an empty ELT_ID are not touched. KITA_ID and KIND_ID have no key here, so deleting a kita does
// not delete its addresses.
constexpr ForeignKeySpec kAdrForeignKeys[] = {
    {"ELTERN", "ELT_ID", "VQ_ELTERN", "ID", OnDelete::Cascade},
};
// This is the hub of the group: staff, offices, schools and buildings are rows of this one table,
// told apart by ART. KITA_ID is a plain indexed column without a foreign key, which keeps VQ_KITA
// and VQ_ADR from requiring each other: VQ_KITA points here, but not the other way round. Turning
// it into a key would close that circle and affect the order of inserts and deletes.
constexpr TableSpec kAdr{8,          "VQ_ADR",    "Alle Adressen von Lenthos",
                         kAdrFields, kAdrIndexes, kAdrForeignKeys};

// VQ_ADR_G
constexpr FieldSpec kAdrGFields[] = {
    {"ADR_ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ADRGRP_ID", "VQ_ID", "Adressgruppe aus Listenparametern", NotNull | PrimaryKey},
};
// Deleting an address ends its group memberships. ADRGRP_ID comes from the list parameters and has
// no key, so removing a group there does not clear the rows here.
constexpr ForeignKeySpec kAdrGForeignKeys[] = {
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// Both columns form the primary key, so an address can be in many groups but only once in each.
// The empty braces mean that no further index is declared. The primary key begins with ADR_ID, so
// an index behind it serves the question which groups an address has, but not so well the question
// which addresses a group has.
constexpr TableSpec kAdrG{9,           "VQ_ADR_G", "enthaelt die Gruppenzugoerigkeit der Adressen",
                          kAdrGFields, {},         kAdrGForeignKeys};

// VQ_ADR_V
constexpr FieldSpec kAdrVFields[] = {
    {"ADR_ID", "VQ_ID", "Variable gehoert zur Adresse", NotNull | PrimaryKey},
    {"ART_ID", "VQ_ID", "Art der Variable (wird im Programm fest vorgegeben)",
     NotNull | PrimaryKey},
    {"BEZ", "VQ_BEZ", "Wert der Variable als String"},
    {"MEM", "VQ_MEMO", "enthaelt z.B. Mein Menue fuer den Bearbeiter"},
    {"HGFARBE", "VQ_FARBE", "Hintergrundfarbe (z.B. für Mitarbeiter Gruppendienstlan)"},
    {"VGFARBE", "VQ_FARBE", "VordergrundfarbeTextfarbe (z.B. für Mitarbeiter Gruppendienstlan)"},
};
// The cascade also takes the display colours and the memo text of an address, since they are
// stored in the same variable rows.
constexpr ForeignKeySpec kAdrVForeignKeys[] = {
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// This works like VQ_KITA_V, with one row per address and ART_ID, but a row has four places for
// its content: BEZ for short text, MEM for long text and two colours. All four are nullable, so a
// reader has to know from ART_ID which of them is filled and must expect NULL in the others.
constexpr TableSpec kAdrV{10,          "VQ_ADR_V", "enthaelt zusaetzliche Variablen zur Adresse",
                          kAdrVFields, {},         kAdrVForeignKeys};

// VQ_ADR_U
constexpr FieldSpec kAdrUFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ADR_ID", "VQ_ID", nullptr, NotNull},
    {"LFDNR", "VQ_ID", "Laufende Nummer zur Sortierung pro Adresse"},
    {"DATUM", "VQ_DATUM"},
    {"KURZ", "VQ_KURZ", "Betrifft"},
    {"BEM", "VQ_MEMO", "Weitere Bemerkung"},
    {"UNTERLAGENART", "VQ_ID", "Unterlagenart aus Listenparametern", 0, "0"},
};
// LFDNR is meant for sorting within one address and is not unique. Two documents of the same
// address may carry the same number, so a query that needs a stable order should add a second sort
// column such as ID.
constexpr IndexSpec kAdrUIndexes[] = {
    {"ADR_ID", "ADR_ID"},
    {"LFDNR", "LFDNR"},
    {"KURZ", "KURZ"},
};
// ADR_ID is NotNull, so a document entry cannot be stored before its address, and the cascade
// removes it together with that address.
constexpr ForeignKeySpec kAdrUForeignKeys[] = {
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// UNTERLAGENART shows how a default is given without a flag. The default is the fifth value of a
// FieldSpec, so the flags before it must be written out as 0. The column stays nullable: the
// default applies when an insert leaves the column out, while an explicit NULL is still stored.
constexpr TableSpec kAdrU{11,          "VQ_ADR_U",   "Weitere Unterlagen zur Adresse",
                          kAdrUFields, kAdrUIndexes, kAdrUForeignKeys};

// VQ_JAADRNUM
constexpr FieldSpec kJaadrnumFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID"},
    {"ADR_ID", "VQ_ID"},
    {"KURZ", "VQ_KURZ"},
    {"ART", "VQ_STATUS", "Adressart (A,K,M)"},
};
// The key sits on ID and not on ADR_ID. A row therefore takes its own primary key from an existing
// VQ_ADR row, which gives at most one row per address and means the address must be inserted
// first. ADR_ID is not checked against VQ_ADR. Drawing a fresh number for ID, as for other tables,
// would break the link.
constexpr ForeignKeySpec kJaadrnumForeignKeys[] = {
    {"ADR", "ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// The jump from 11 to 20 shows that the place counts through the whole table collection and not
// through kTables, where this is the ninth entry. Gaps are therefore normal, and a new table needs
// a number that no other table uses.
constexpr TableSpec kJaadrnum{
    20, "VQ_JAADRNUM",       "Enthaelt die Zuordnung Kita,Adrnum zu JAAdrnum", kJaadrnumFields,
    {}, kJaadrnumForeignKeys};

// VQ_GRUPPE
constexpr FieldSpec kGruppeFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt"},
    {"KITA_ID", "VQ_ID", "Einrichtungsnummer"},
    {"GRUPPE", "VQ_KURZ"},
    {"KURZ", "VQ_KURZ"},
    {"MIT1_ID", "VQ_ID", "Leiterin"},
    {"MIT2_ID", "VQ_ID", "Stellvertreterin"},
    {"MIT3_ID", "VQ_ID", "3. Erzieherin"},
    {"MIT4_ID", "VQ_ID"},
    {"BEM", "VQ_MEMO", "Bemerkung"},
    {"MAXANZ", "VQ_ANZ", "Plaetze in der Gruppe"},
    {"MAXANZT", "VQ_ANZ", "davon Tagesplaetze in der Gruppe"},
    {"MAXANZB", "VQ_ANZ", "davon Plaetze fuer behinderte Kinder"},
    {"NURVORMITT", "VQ_STATUS", "J - Gruppe nur vormittags geoeffnet"},
    {"MBART", "VQ_STATUS",
     "Gruppenart fuer Meldebogen (T-Tagesstaettengruppe, K-Keine Tagesstaettengruppe)"},
    {"FARBE", "VQ_FARBE", "Farbe der Gruppe"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID"},
    {"ART500_ID", "VQ_ID", "Gruppenart (500er Nummer)"},
    {"RAUMFLAECHE", "VQ_CURRENCY"},
    {"GFKIBIZ", "VQ_ID", "Gruppenform KiBiz (I,II,III)"},
    {"GEBAEUDE_ID", "VQ_ID", "Gebaeude ID aus Adressen"},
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
    {"FF_KATEGORIE", "VQ_ID", "benutzerdefinierte Kategorie der Gruppe"},
};
// The group is searched by kita, by GUID and by who recorded it and when. None of these indexes is
// unique, so the same GUID in two rows would not be refused by the database.
constexpr IndexSpec kGruppeIndexes[] = {
    {"KITA_ID", "KITA_ID"},
    {"ERFASSTVON", "ERFASSTVON"},
    {"ERFASSTAM", "ERFASSTAM"},
    {"GUID", "GUID"},
};
// Only the building is tied to VQ_ADR. KITA_ID and the staff columns MIT1_ID to MIT4_ID are plain
// numbers, so deleting a kita or a staff address leaves the group row and its numbers as they
// were. Code that reads them has to cope with an ID that no longer finds a row.
constexpr ForeignKeySpec kGruppeForeignKeys[] = {
    {"GEBAEUDE", "GEBAEUDE_ID", "VQ_ADR", "ID"},
};
// Opening hours, variables and staff assignments cascade from this table, while the shift tables
// only lose their reference to the group. Deleting a group thus also erases who worked in it and
// when.
constexpr TableSpec kGruppe{21,
                            "VQ_GRUPPE",
                            "Gruppen in den Einrichtungen",
                            kGruppeFields,
                            kGruppeIndexes,
                            kGruppeForeignKeys};

// VQ_GRUPPEOEFF
constexpr FieldSpec kGruppeoeffFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GRUPPE_ID", "VQ_ID", "Gruppe zu der Die oeffnungszeiten gehoeren", NotNull},
    {"LFDNR", "VQ_ID", "Laufende Nummer zur Sortierung"},
    {"VON", "VQ_HHMM"},
    {"BIS", "VQ_HHMM"},
    {"KURZ", "VQ_KURZ", "Kurzbezeichnung (z.B. Mo-Fr)"},
    {"BEZ", "VQ_BEZ", "Bezeichnnug (z.B. Spaetdienst)"},
};
// GRUPPE_ID finds the rows of a group and LFDNR puts them in order. They are two separate indexes
// and not one combined index, so neither of them ensures that a number occurs once per group.
constexpr IndexSpec kGruppeoeffIndexes[] = {
    {"GRUPPE_ID", "GRUPPE_ID"},
    {"LFDNR", "LFDNR"},
};
// Opening hours have no meaning without their group, and GRUPPE_ID is NotNull, so they are deleted
// along with it.
constexpr ForeignKeySpec kGruppeoeffForeignKeys[] = {
    {"GRUPPE", "GRUPPE_ID", "VQ_GRUPPE", "ID", OnDelete::Cascade},
};
// Since ID alone is the primary key, a group can have any number of rows. That makes room for,
// say, one row from 0700 to 1600 labelled Mo-Do and another from 0700 to 1400 labelled Fr, or an
// extra row for a late service.
constexpr TableSpec kGruppeoeff{22,
                                "VQ_GRUPPEOEFF",
                                "oeffnungszeiten fuer die Gruppe",
                                kGruppeoeffFields,
                                kGruppeoeffIndexes,
                                kGruppeoeffForeignKeys};

// VQ_GRUPPEV
constexpr FieldSpec kGruppevFields[] = {
    {"GRUPPE_ID", "VQ_ID", "Gruppe, zu der die Variable gehoert", NotNull | PrimaryKey},
    {"ART_ID", "VQ_ID", "Art der Variable (wird im Programm fest vorgegeben)",
     NotNull | PrimaryKey},
    {"BEZ", "VQ_BEZ", "Wert der Variable als String"},
};
// The chain ends here: nothing in kTables refers to this table, so the cascade from a group needs
// no further step.
constexpr ForeignKeySpec kGruppevForeignKeys[] = {
    {"GRUPPE", "GRUPPE_ID", "VQ_GRUPPE", "ID", OnDelete::Cascade},
};
// The same pattern as VQ_KITA_V, applied to groups: GRUPPE_ID and ART_ID together are the primary
// key, so writing a variable a second time must update the existing row. BEZ holds the value as
// text, so numbers and dates need converting in both directions.
constexpr TableSpec kGruppev{23, "VQ_GRUPPEV",       "Weitere Variablen zu Gruppen", kGruppevFields,
                             {}, kGruppevForeignKeys};

// VQ_ADRMELDUNG
constexpr FieldSpec kAdrmeldungFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ADR_ID", "VQ_ID", nullptr, NotNull},
    {"DATUM", "VQ_DATUM", nullptr, NotNull},
    {"BEZ", "VQ_BEZ"},
    {"GUID", "VQ_GUID"},
};
// Messages that have not been exchanged yet are deleted as well when the address goes, because the
// cascade does not look at their state.
constexpr ForeignKeySpec kAdrmeldungForeignKeys[] = {
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// ID, ADR_ID and DATUM are required, but BEZ and GUID may be NULL. No index is declared beyond the
// primary key. Code that looks up messages by GUID must therefore not count on an index from this
// table, unlike in VQ_ADR and VQ_GRUPPE, where GUID has one.
constexpr TableSpec kAdrmeldung{
    72,
    "VQ_ADRMELDUNG",
    "Meldungen zum Mitarbeiter (Adresse) zwischen der Zentrale und der Einrichtung austauschen",
    kAdrmeldungFields,
    {},
    kAdrmeldungForeignKeys};

// VQ_MITHIS
constexpr FieldSpec kMithisFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID", nullptr, NotNull},
    {"MIT_ID", "VQ_ID", nullptr, NotNull},
    {"VONDAT", "VQ_DATUM", "gueltig von"},
    {"BISDAT", "VQ_DATUM", "gueltig bis"},
    {"BELEGUNGSART", "VQ_ID", "Belegungsart normal,Vertretung,Mutterjahr,Krankheit"},
    {"ALS", "VQ_KURZ", "Beschaeftigt als"},
    {"GRUND", "VQ_KURZ", "wird nicht mehr genutzt"},
    {"VERTRETUNG", "VQ_KURZ", "Vertretung fuer"},
    {"VERGUETUNG", "VQ_ID", "Miarbeiterverguetung aus Listenparametern"},
    {"BEFRISTUNGSGRUND", "VQ_ID", "Befristungsgrund"},
    {"VERTRAGSART", "VQ_ID", "Vertragsart"},
    {"RECHTSGRUNDLAGE", "VQ_KURZ", "Rechtsgrundlage"},
    {"ARBEITSSTATUS", "VQ_ID", "Arbeitsstatus (normal, beurlaubt,...)"},
    {"ARBEITSZEIT", "VQ_ID", "Arbeitszeit (Vollzeit, Teilzeit)"},
    {"ARBEITSWEISE", "VQ_ID",
     "Arbeitsweise (1-vor und nachmittags, 2-nur vormittags, 3 - nur nachmittags)"},
    {"URLAUB", "VQ_ANZ", "Urlaubstage"},
    {"ZEITKONTO", "VQ_ANZ", "Zeitkonto"},
    {"ARBSTUNDEN", "VQ_ARBZEIT", "Arbeitszeit pro Woche"},
    {"PAEDSTUNDEN", "VQ_ARBZEIT", "Paedagogische Stunden (werden beim Personalbedarf gezaehlt.)"},
    {"ARBFK", "VQ_ARBZEIT", "Arbeitsstunden Fachkraft/Woche"},
    {"ARBEK", "VQ_ARBZEIT", "Arbeitszeit Ergaenzungskraft/Woche"},
    {"VORGAENGER", "VQ_KURZ", "Vorgaenger"},
    {"VORGAUSDAT", "VQ_DATUM", "Vorgaenger ausgeschieden am"},
    {"VORGALS", "VQ_KURZ", "Vorgaenger noch da als"},
    {"VORGALSDAT", "VQ_DATUM", "Vorgaenger noch da seit"},
    {"FKTSEIT", "VQ_DATUM", "In dieser Funktion seit (Meldebogen)"},
    {"STELLENPLAN", "VQ_ID", "Stellenplan lt. Listenparameter (Schluessel 4)"},
    {"WECHSELGRUND", "VQ_ID", "Grund fuer Wechsel der Stellenbelegung"},
    {"VERTRETMB", "VQ_ID", "Mitarbeiter der Vertreten wird"},
    {"NACHFOLGER", "VQ_KURZ", "Nachfolger fuer Meldebogen"},
    {"FF_01", "VQ_KURZ", "Freies Feld 01"},
    {"FF_02", "VQ_KURZ", "Freies Feld 02"},
    {"FF_03", "VQ_KURZ", "Freies Feld 03"},
    {"FF_04", "VQ_KURZ", "Freies Feld 04"},
    {"FF_05", "VQ_KURZ", "Freies Feld 05"},
    {"FF_06", "VQ_KURZ"},
    {"FF_07", "VQ_KURZ"},
    {"FF_08", "VQ_KURZ"},
    {"FF_09", "VQ_KURZ"},
    {"FF_10", "VQ_KURZ"},
    {"STUNDEN_U", "VQ_ARBZEIT", "BRB_2011 woechentliche Arbeitstunden in der Krippe"},
    {"STUNDEN_K", "VQ_ARBZEIT", "BRB_2011 woechentliche Arbeitstunden im Kindergarten"},
    {"STUNDEN_H", "VQ_ARBZEIT", "BRB_2011 woechentliche Arbeitstunden im Hort"},
    {"STUNDEN_L", "VQ_ARBZEIT", "BRB_2011 woechentliche Arbeitstunden in der Leitung"},
    {"STUNDEN_B", "VQ_ARBZEIT", "BRB_2011 woechentliche Arbeitstunden in der Integration"},
    {"STUNDEN_MV_MB", "VQ_ARBZEIT", "MV_2011 Anteil mittelbare paed. Arbeit"},
    {"PE_FLAG", "VQ_ID", "In der Zentrale zur Auswertung des Posteingangs", 0, "0"},
    {"STUNDEN_FD", "VQ_ARBZEIT", "Stunden Frühdienst"},
    {"STUNDEN_SD", "VQ_ARBZEIT", "Stunden Spätdienst"},
    {"STUNDEN_MD", "VQ_ARBZEIT", "Stunden Mitttagsdienst"},
    {"STUNDEN_KI", "VQ_ARBZEIT",
     "wöchentliche Arbeitstunden im Kindergarten integriert (MV-Meldebogen 2015)"},
    {"STUNDEN_HI", "VQ_ARBZEIT",
     "BRB_2011 woechentliche Arbeitstunden im Hort intensiv (MV-Meldebogen 2015)"},
    {"STUNDEN_FB_INTERN", "VQ_ARBZEIT",
     "wöchentliche Arbeitstunden Fachberatung intern (MV-Meldebogen 2015)"},
    {"STUNDEN_FB_EXTERN", "VQ_ARBZEIT",
     "wöchentliche Arbeitstunden Fachberatung extern (MV-Meldebogen 2015)"},
    {"STUNDEN_FK_INTERN", "VQ_ARBZEIT",
     "wöchentliche Arbeitstunden Fachkraft intern (MV-Meldebogen 2015)"},
};
// VONDAT and BISDAT are indexed because the history is read by period as well as by person. Both
// are nullable, so a comparison such as BISDAT >= a given day drops rows with an open end unless
// NULL is tested separately.
constexpr IndexSpec kMithisIndexes[] = {
    {"MIT_ID", "MIT_ID"},
    {"KITA_ID", "KITA_ID"},
    {"VONDAT", "VONDAT"},
    {"BISDAT", "BISDAT"},
};
// Only the employee is a parent. Deleting the address deletes the whole employment history,
// whereas KITA_ID is required but has no key, so history rows stay when a kita is deleted.
constexpr ForeignKeySpec kMithisForeignKeys[] = {
    {"ADR", "MIT_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
constexpr TableSpec kMithis{
    81, "VQ_MITHIS", "Mitarbeiterhistorie", kMithisFields, kMithisIndexes, kMithisForeignKeys};

// VQ_MITX
constexpr FieldSpec kMitxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"MIT_ID", "VQ_ID"},
    {"ART", "VQ_STATUS",
     "P-Pruefung;F-Fortbildung;E-Einsatzbereich;Z-Zusatzquali;S-paed-Schwerpunkte"},
    {"LFDNR", "VQ_ID", "Laufende Nummer zur Sortierung"},
    {"DATUM", "VQ_DATUM", "Datum, von"},
    {"DATBIS", "VQ_DATUM", "bis"},
    {"BEZ1", "VQ_BEZ", "Pruefung als"},
    {"BEZ2", "VQ_BEZ", "Abschluss"},
    {"BEZ3", "VQ_BEZ", "staatl. geprueft"},
    {"BEZ4", "VQ_BEZ", "staatlich anerkannt"},
    {"BEZ5", "VQ_BEZ", "nicht staatl. anerkannt"},
    {"STUNDEN", "VQ_ARBZEIT", "Wochenstunden für Projekte"},
};
// ART is indexed next to MIT_ID because the table mixes several kinds of entry. A query for one
// kind must filter on ART, or it also returns the others.
constexpr IndexSpec kMitxIndexes[] = {
    {"MIT_ID", "MIT_ID"},
    {"LFDNR", "LFDNR"},
    {"ART", "ART"},
};
// MIT_ID is nullable here, and a row without it has no parent, so no deletion of an address will
// ever remove it.
constexpr ForeignKeySpec kMitxForeignKeys[] = {
    {"ADR", "MIT_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// The letter in ART decides how a row is to be read. The descriptions of BEZ1 to BEZ5 fit the
// examination kind, P, but the same columns serve training courses, areas of work and the rest.
// Changing the type or meaning of one of them therefore affects every kind of entry. DATUM and
// DATBIS allow for a period as well as a single day.
constexpr TableSpec kMitx{82,          "VQ_MITX",    "Einsatzbereich",
                          kMitxFields, kMitxIndexes, kMitxForeignKeys};

// VQ_MITANW
constexpr FieldSpec kMitanwFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"MIT_ID", "VQ_ID"},
    {"VON", "VQ_TIMESTAMP"},
    {"BIS", "VQ_TIMESTAMP"},
    {"ANW_ID", "VQ_ID", "Anwesenheitsart aus Listenparametern"},
    {"MINUTEN", "VQ_MINUTEN", "Istminuten Arbeitszeit"},
    {"PAUSE", "VQ_MINUTEN", "Minuten = bis - von - Pausenzeit"},
    {"KURZ", "VQ_KURZ"},
    {"BEM", "VQ_MEMO"},
    {"SOLLMINUTEN", "VQ_MINUTEN", "Sollminuten Arbeitszeit"},
    {"GRP_ID", "VQ_ID", "diese Zeit gehört der Gruppe ID oder bei 0 zu keiner Gruppe", NotNull,
     "0"},
    {"GELOESCHT", "VQ_STATUS", "Löschkennzeichen", 0, "'N'"},
};
// Rosters are read by time span and by employee, so the start and the employee each have an index.
// BIS has none, so a query for a day does better to limit VON than BIS.
constexpr IndexSpec kMitanwIndexes[] = {
    {"VON", "VON"},
    {"MIT_ID", "MIT_ID"},
};
// The attendance rows go with the employee. GRP_ID has no key, because 0 stands for no group and a
// foreign key would demand a VQ_GRUPPE row with ID 0.
constexpr ForeignKeySpec kMitanwForeignKeys[] = {
    {"ADR", "MIT_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// MINUTEN is stored although it follows from the other columns: from 08:00 to 16:30 with a PAUSE
// of 30 it is 510 - 30 = 480. Whoever changes VON, BIS or PAUSE must write MINUTEN again.
// GELOESCHT marks a row as deleted while it stays in the table, so sums have to leave marked rows
// out. Its default 'N' carries its own quotes because the text is an SQL literal, whereas the 0 of
// GRP_ID is a number.
constexpr TableSpec kMitanw{83,
                            "VQ_MITANW",
                            "Mitarbeiter Anwesenheit (Dienstplan)",
                            kMitanwFields,
                            kMitanwIndexes,
                            kMitanwForeignKeys};

// VQ_MITURLAUB
constexpr FieldSpec kMiturlaubFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"MIT_ID", "VQ_ID", "Mitarbeiter", NotNull},
    {"JAHR", "VQ_JAHR", "Jahr fuer den Urlaub"},
    {"URLAUB", "VQ_ANZ", "Urlaubstage"},
    {"ALTERURLAUB", "VQ_ANZ", "Alter Urlaub in Tagen"},
    {"ZEITKONTO", "VQ_CURRENCY", "Zeitkonto in Tagen"},
};
// The two columns are indexed separately and neither index is unique, so the pair of employee and
// year is not enforced by the database. Code that creates the entry for a year should first check
// whether there is one.
constexpr IndexSpec kMiturlaubIndexes[] = {
    {"MIT_ID", "MIT_ID"},
    {"JAHR", "JAHR"},
};
// Leave entitlements belong to the employee alone and go with the address. MIT_ID is NotNull, so
// there are no entries without an owner.
constexpr ForeignKeySpec kMiturlaubForeignKeys[] = {
    {"ADR", "MIT_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// Leave from earlier years has its own column and is not part of URLAUB. With URLAUB 30 and
// ALTERURLAUB 4, 34 days are available in total. ZEITKONTO is counted in days too, but in a
// different column type from the two leave columns.
constexpr TableSpec kMiturlaub{84,
                               "VQ_MITURLAUB",
                               "hier wird der Jahresurlaub zum Mitarbeiter festgelegt",
                               kMiturlaubFields,
                               kMiturlaubIndexes,
                               kMiturlaubForeignKeys};

// VQ_MITGRUPPE
constexpr FieldSpec kMitgruppeFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"MIT_ID", "VQ_ID", "Mitarbeiter"},
    {"GRUPPE_ID", "VQ_ID", "Gruppe"},
    {"VON", "VQ_DATUM", "von"},
    {"BIS", "VQ_DATUM", "bis (kann auch leer sein)"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "erfasst am"},
    {"ERFASSTVON", "VQ_ID", "erfasst von Bearbeiter"},
};
// The indexes cover both directions, the groups of an employee and the employees of a group, plus
// the start date. BIS may be empty for an assignment that is still running, so a test for a given
// day must accept NULL as well as a later date.
constexpr IndexSpec kMitgruppeIndexes[] = {
    {"MIT_ID", "MIT_ID"},
    {"GRUPPE_ID", "GRUPPE_ID"},
    {"VON", "VON"},
};
// The row links two parents and disappears with either of them. The two cascades are independent:
// deleting the group keeps the employee, and deleting the employee keeps the group.
constexpr ForeignKeySpec kMitgruppeForeignKeys[] = {
    {"MIT", "MIT_ID", "VQ_ADR", "ID", OnDelete::Cascade},
    {"GRUPPE", "GRUPPE_ID", "VQ_GRUPPE", "ID", OnDelete::Cascade},
};
// As ID is the primary key, and not the pair of employee and group, somebody can return to a group
// later and get a second row with new dates. The old row should be closed through BIS and not
// overwritten, or the earlier period is lost.
constexpr TableSpec kMitgruppe{85,
                               "VQ_MITGRUPPE",
                               "Wann war der Mitarbeiter in welcher Gruppe",
                               kMitgruppeFields,
                               kMitgruppeIndexes,
                               kMitgruppeForeignKeys};

// VQ_KALSTA
constexpr FieldSpec kKalstaFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"STATUS", "VQ_KURZ", "Art des Tages (Sa,So,FT usw.)"},
    {"ART", "VQ_STATUS", "X- Global M-Mitarbeiter K-Kind"},
    {"KURZ", "VQ_KURZ", "Kurzname"},
    {"FARBE", "VQ_FARBE", "Hintergrundfarbe"},
    {"AUSWERTEN", "VQ_STATUS", "J=Auswerten"},
    {"EGPREIS_ID", "VQ_ID", "Essengeld-Preis-ID wenn mit Essengeld aus Anwesenheit gerechnet wird"},
    {"ENABLED", "VQ_ID", "0 - veraltet 1 - wird zur Eingabe angeboten", 0, "1"},
};
// STATUS, ART and KURZ have an index each, and none is unique. The same short status can thus
// exist once for staff and once for children, told apart by ART, so a lookup by STATUS alone may
// find more than one row.
constexpr IndexSpec kKalstaIndexes[] = {
    {"STATUS", "STATUS"},
    {"ART", "ART"},
    {"KURZ", "KURZ"},
    {"EGPREIS_ID", "EGPREIS_ID"},
};
// VQ_PREISE is not among the tables in kTables, so this key reaches out of the group and can only
// be created once that table exists. EGPREIS_ID is nullable, which leaves it empty for a status
// without meal charges.
constexpr ForeignKeySpec kKalstaForeignKeys[] = {
    {"EGPREIS_ID", "EGPREIS_ID", "VQ_PREISE", "ID"},
};
// An outdated status is switched off with ENABLED 0 and not deleted, because VQ_PLANER rows still
// refer to it by STATUS_ID. New rows get ENABLED 1 by default. Selection lists should filter on
// it, but the display of old days must not, or their status could no longer be shown.
constexpr TableSpec kKalsta{104,           "VQ_KALSTA",    "Kalenderstatus fuer Anwesenheit",
                            kKalstaFields, kKalstaIndexes, kKalstaForeignKeys};

// VQ_PLANER
constexpr FieldSpec kPlanerFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DATUM", "VQ_DATUM", "Datum"},
    {"STATUS_ID", "VQ_ID", "Status aus KALSTA"},
    {"PERSON_ID", "VQ_ID",
     "KITA-ID fuer globale Daten, MIT_ID fuer Mitarbeiter, Kind_ID fuer Kinder"},
    {"ART", "VQ_STATUS", "X-Global, M-Mitarbeiter, K-Kinder"},
};
// EINDEUTIG is the only unique index in this group and the only one over several columns, which
// are given as one string separated by commas. It allows one status per person and day: after M,
// 17, 2 March, a second row with these values is refused. K, 17, 2 March still fits, because ART
// keeps a child and an employee with the same number apart.
constexpr IndexSpec kPlanerIndexes[] = {
    {"DATUM", "DATUM"},
    {"STATUS_ID", "STATUS_ID"},
    {"PERSON_ID", "PERSON_ID"},
    {"ART", "ART"},
    {"EINDEUTIG", "ART,PERSON_ID,DATUM", UniqueIndex},
};
// Only the status has a parent. PERSON_ID holds the ID of a kita, an employee or a child depending
// on ART, and a foreign key can name only one parent table. Deleting a person therefore does not
// clear the planner rows; the deleting code has to do that, filtered by ART and PERSON_ID
// together.
constexpr ForeignKeySpec kPlanerForeignKeys[] = {
    {"KALSTA", "STATUS_ID", "VQ_KALSTA", "ID"},
};
// To set a day, code must look for the row with the same ART, PERSON_ID and DATUM and change its
// STATUS_ID, and insert only if there is none. A blind insert fails on EINDEUTIG as soon as the
// day is already entered.
constexpr TableSpec kPlaner{
    105,           "VQ_PLANER",    "Anwesenheit (täglich für Mitarbeiter und Kinder)",
    kPlanerFields, kPlanerIndexes, kPlanerForeignKeys};

// VQ_VVWHIS
constexpr FieldSpec kVvwhisFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ADR_ID", "VQ_ID", "Adresse des Vereinsmitglieds"},
    {"VON", "VQ_DATUM"},
    {"BIS", "VQ_DATUM"},
    {"BETRAG", "VQ_CURRENCY"},
    {"BEM", "VQ_MEMO"},
    {"ERFASSTAM", "VQ_TIMESTAMP"},
    {"ERFASSTVON", "VQ_ID"},
};
// VON and BIS are both indexed, so the amount valid in a given month can be searched from either
// end of the period.
constexpr IndexSpec kVvwhisIndexes[] = {
    {"ADR_ID", "ADR_ID"},
    {"VON", "VON"},
    {"BIS", "BIS"},
};
// Both keys lead to VQ_ADR but behave differently. Deleting the member deletes the membership
// rows, whereas the address of the person who recorded them has no cascade, so removing a member
// of staff does not silently wipe out the memberships that person entered.
constexpr ForeignKeySpec kVvwhisForeignKeys[] = {
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
    {"BEARBEITER", "ERFASSTVON", "VQ_ADR", "ID"},
};
// Each row gives an amount for a period, so a new fee is entered as a new row and the old one is
// closed through BIS. Overwriting BETRAG would change the fee for past months as well.
constexpr TableSpec kVvwhis{125,           "VQ_VVWHIS",    "Vereinsverwaltung",
                            kVvwhisFields, kVvwhisIndexes, kVvwhisForeignKeys};

// VQ_VVWKASSIERUNG
constexpr FieldSpec kVvwkassierungFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ADR_ID", "VQ_ID", nullptr, NotNull},
    {"DATUM", "VQ_DATUM", "Monat in dem der Betrag faellig wird"},
    {"BETRAG", "VQ_CURRENCY", "Betrag (wird aus VVWHIS gelesen)"},
    {"ERFASST_AM", "VQ_TIMESTAMP"},
    {"ERFASST_VON", "VQ_ID"},
    {"BEZAHLT", "VQ_CURRENCY"},
    {"BEZAHLT_AM", "VQ_TIMESTAMP"},
    {"BEZAHLT_VON", "VQ_ID"},
};
// ADR_ID is the only index besides the primary key, so a run over all members for one month,
// filtered by DATUM, gets no index from this table.
constexpr IndexSpec kVvwkassierungIndexes[] = {
    {"ADR_ID", "ADR_ID"},
};
// There is no key to VQ_VVWHIS. A claim stays when the membership row its amount came from is
// deleted, and goes only when the member's address does.
constexpr ForeignKeySpec kVvwkassierungForeignKeys[] = {
    {"ADR", "ADR_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// BETRAG is a copy of the fee at the time the claim was made, so a later change in VQ_VVWHIS does
// not alter claims that already exist. BEZAHLT is an amount and not a flag: with BETRAG 30.00 and
// BEZAHLT 20.00, 10.00 is still open. It is nullable, so a calculation must treat NULL as nothing
// paid.
constexpr TableSpec kVvwkassierung{126,
                                   "VQ_VVWKASSIERUNG",
                                   "Vereinsverwaltung Kassierung",
                                   kVvwkassierungFields,
                                   kVvwkassierungIndexes,
                                   kVvwkassierungForeignKeys};

// VQ_KLASSE
constexpr FieldSpec kKlasseFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"GUID", "VQ_GUID", "der Globally Unique Identifier wird beim Postausgang gesetzt"},
    {"SCHULE", "VQ_ID", "Schule"},
    {"KLASSE", "VQ_KURZ", "Klasse"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"LEHRER", "VQ_ID", "Klassenlehrer"},
    {"STELLV", "VQ_ID", "stellv. Klassenlehrer"},
    {"VON", "VQ_DATUM", "Datum der Einschulung (Bildung der Klasse)"},
    {"BIS", "VQ_DATUM", "Datum des Abgang der Klasse"},
    {"STUFE", "VQ_ID", "Klassenstufe fuer Versetzung"},
    {"ERFASSTAM", "VQ_TIMESTAMP", "Erfasst am", NotNull},
    {"ERFASSTVON", "VQ_ID", "Erfasst von", NotNull},
};
// VON is indexed but BIS is not, and STUFE has an index of its own for moving classes up. KLASSE
// is not unique, so the same class name can exist at several schools or in different years.
constexpr IndexSpec kKlasseIndexes[] = {
    {"KLASSE", "KLASSE"},         {"VON", "VON"}, {"STUFE", "STUFE"}, {"ERFASSTAM", "ERFASSTAM"},
    {"ERFASSTVON", "ERFASSTVON"},
};
// Teacher, deputy, school and the person who recorded the class are all rows of VQ_ADR. None of
// the keys cascades, so deleting one of these addresses does not take the class with it.
// ERFASSTVON is also NotNull, so it could not simply be emptied if that person's address were to
// be removed.
constexpr ForeignKeySpec kKlasseForeignKeys[] = {
    {"LEHRER", "LEHRER", "VQ_ADR", "ID"},
    {"STELLV", "STELLV", "VQ_ADR", "ID"},
    {"SCHULE", "SCHULE", "VQ_ADR", "ID"},
    {"ERFASSTVON", "ERFASSTVON", "VQ_ADR", "ID"},
};
// ERFASSTAM and ERFASSTVON are required and have no default, so every insert must supply both, and
// ERFASSTVON must be the ID of an existing address. In VQ_GRUPPE the columns of the same name are
// optional.
constexpr TableSpec kKlasse{135,           "VQ_KLASSE",    "Klassen pro Schule",
                            kKlasseFields, kKlasseIndexes, kKlasseForeignKeys};

// VQ_SCHICHT
constexpr FieldSpec kSchichtFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID", nullptr, NotNull, "0"},
    {"KURZ", "VQ_KURZ", "Kurzname der Schicht", NotNull},
};
// KITA_ID serves the search for the shifts of one kita; a list that should include the general
// ones must ask for the value 0 as well.
constexpr IndexSpec kSchichtIndexes[] = {
    {"ID", "ID"},
    {"KITA_ID", "KITA_ID"},
    {"KURZ", "KURZ"},
};
// The empty braces at the end stand for no foreign keys. Deleting a kita therefore leaves its
// shifts in place, and the deleting code has to remove them itself. Doing so also clears their
// details, because VQ_SCHICHTX cascades from this table.
constexpr TableSpec kSchicht{
    146,
    "VQ_SCHICHT",
    "Schichten mit Details in SchichtX (Ohne ForeignKey zur Kita, weil  Kita auch 0 sein kann)",
    kSchichtFields,
    kSchichtIndexes,
    {}};

// VQ_SCHICHTX
constexpr FieldSpec kSchichtxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"SCHICHT_ID", "VQ_ID", nullptr, NotNull},
    {"WOCHENTAG", "VQ_ID", "Wochentag Montag=1 bis Sonntag=7", NotNull},
    {"VONHHMM", "VQ_HHMM", "Anfangszeit in HHMM", NotNull},
    {"MINUTEN", "VQ_MINUTEN", "Arbeitszeit in Minuten", NotNull},
    {"PAUSE", "VQ_MINUTEN", "Pause in Minuten", NotNull, "0"},
    {"GRP_ID", "VQ_ID", "Gruppe zur Schicht oder Leer"},
    {"KURZ", "VQ_KURZ", "Bezeichnung"},
};
// SCHICHT_ID leads from a shift to its details. It is not unique, since a shift normally has one
// row for each weekday it covers.
constexpr IndexSpec kSchichtxIndexes[] = {
    {"ID", "ID"},
    {"SCHICHT_ID", "SCHICHT_ID"},
};
// The details go with the shift, but they outlive the group: SetNull empties GRP_ID and leaves
// times and breaks intact. This works only while GRP_ID is nullable. With NotNull on that field,
// deleting a group still used in a shift would fail.
constexpr ForeignKeySpec kSchichtxForeignKeys[] = {
    {"SCHICHT", "SCHICHT_ID", "VQ_SCHICHT", "ID", OnDelete::Cascade},
    {"GRUPPE", "GRP_ID", "VQ_GRUPPE", "ID", OnDelete::SetNull},
};
// A row holds a start and a length but no end. VONHHMM is a clock reading and not a count of
// minutes, so it must be split into hours and minutes before adding: 0730 plus 45 minutes is 0815,
// not 0775. Only ID is unique, so a weekday can have two rows, which allows a split shift.
constexpr TableSpec kSchichtx{147,
                              "VQ_SCHICHTX",
                              "Details zu Schichten",
                              kSchichtxFields,
                              kSchichtxIndexes,
                              kSchichtxForeignKeys};

// VQ_SCHICHTE
constexpr FieldSpec kSchichteFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID", "Einzelschicht gehört zur Kita oder Leer gehört zur Zentrale"},
    {"ART_ID", "VQ_ID", "Art der Einzelschicht wird vom Programm vergeben", NotNull},
    {"VONHHMM", "VQ_HHMM", nullptr, NotNull},
    {"MINUTEN", "VQ_MINUTEN", "Arbeitszeit in Minuten", NotNull},
    {"PAUSE", "VQ_MINUTEN", "Pause in Minuten", NotNull, "0"},
    {"GRP_ID", "VQ_ID", "Gruppe zur Schicht oder Leer"},
    {"KURZ", "VQ_KURZ", "Bezeichnung"},
};
// ART_ID is given out by the program, so the index serves to find a building block of a known
// kind, usually together with the kita.
constexpr IndexSpec kSchichteIndexes[] = {
    {"KITA_ID", "KITA_ID"},
    {"ART_ID", "ART_ID"},
    {"ID", "ID"},
};
// Deleting a kita removes its own single shifts. Rows with an empty KITA_ID belong to the head
// office, and since NULL matches no parent they stay. This is where the table differs from
// VQ_SCHICHT, which uses 0 for the same purpose and so cannot have this key.
constexpr ForeignKeySpec kSchichteForeignKeys[] = {
    {"GRUPPE", "GRP_ID", "VQ_GRUPPE", "", OnDelete::SetNull},
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
};
// These rows do not refer to VQ_SCHICHT and have no weekday: each one stands alone as a start, a
// length and a break that can be put on any day. A query for general entries must test KITA_ID for
// NULL here, but for 0 in VQ_SCHICHT.
constexpr TableSpec kSchichte{148,
                              "VQ_SCHICHTE",
                              "Einzelschichten als Baustein für den Dienstplan",
                              kSchichteFields,
                              kSchichteIndexes,
                              kSchichteForeignKeys};

// The order follows the place number, from 4 to 148. Apart from the keys of VQ_KITA, a key between
// two tables in this list points to one that comes earlier, such as VQ_SCHICHTX to VQ_GRUPPE and
// VQ_SCHICHT. A new table has to be entered here as well as defined above, or institutionTables()
// does not return it.
constexpr TableSpec kTables[] = {
    kKita,          kKitaV,    kKitaBk,    kKitaPk,     kAdr,     kAdrG,       kAdrV,
    kAdrU,          kJaadrnum, kGruppe,    kGruppeoeff, kGruppev, kAdrmeldung, kMithis,
    kMitx,          kMitanw,   kMiturlaub, kMitgruppe,  kKalsta,  kPlaner,     kVvwhis,
    kVvwkassierung, kKlasse,   kSchicht,   kSchichtx,   kSchichte};

} // namespace

std::span<const TableSpec> institutionTables()
{
    // The span refers to kTables without copying it. The array has static storage, so the result
    // stays valid for the whole run of the program and callers may keep it, but they cannot change
    // the entries.
    return kTables;
}

} // namespace schema
