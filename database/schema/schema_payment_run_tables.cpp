// Payment runs, dunning, invoices and exports. Each table carries its place in the table
// collection.

#include "database/schema/schema_tables.h"

namespace schema {
namespace {

// VQ_DTA
constexpr FieldSpec kDtaFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DATUM", "VQ_TIMESTAMP", "Datum, Zeit des DTA-Laufs"},
    {"STATUS", "VQ_STATUS"},
    {"VON", "VQ_DATUM", "Bereich von"},
    {"BIS", "VQ_DATUM", "Bereich bis"},
    {"DTAART", "VQ_STATUS", "L-Lastschrift U-ueberweisung"},
    {"SUMME", "VQ_CURRENCY"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"BEM", "VQ_MEMO", "Bemerkung"},
    {"AUSGABEVON", "VQ_BEZ", "Ausgabe von fuer Begleitzettel"},
    {"CSATZANZ", "VQ_ANZ", "Anzahl der Buchungssaetze"},
    {"SUMKONTO", "VQ_ANZ", "Kontrollsumme der Kontonummern"},
    {"SUMBLZ", "VQ_ANZ", "Kontrollsumme der Bankleitzahlen"},
    {"DATEINAME", "VQ_KURZ", "Dateiname"},
    {"DISKETTE", "VQ_KURZ", "Diskettenname"},
    {"FIRMA", "VQ_AKTENZ", "Firma fuer Micoslauf"},
    {"ABSTIMMKR", "VQ_AKTENZ", "Abstimmkreis duer Micoslauf"},
    {"GEGENKONTO", "VQ_AKTENZ", "Gegenkonto fuer Micoslauf"},
    {"STEUERKEY", "VQ_AKTENZ", "Steuerkey fuer Micoslauf"},
    {"TEXTKEY", "VQ_AKTENZ", "Textkey fuer Micoslauf"},
    {"BELEGDAT", "VQ_DATUM", "Belegdatum"},
    {"BELEGNUM", "VQ_AKTENZ", "Belegnummer"},
    {"EINREICHER_ID", "VQ_ID", "Adress ID des Einreichers (Stamm_ID oder KITA_ID)"},
    {"DTAFUER", "VQ_ID", "belegt mit DTA-Lauf dtaAZ,dta1Z,dtaAE,dta1E"},
    {"ERSTELLTAM", "VQ_TIMESTAMP", "erstellt am"},
    {"ERSTELLTVON", "VQ_ID", "erstellt von"},
    {"FAELLIGAM", "VQ_DATUM", "Faelligkeitsdatum (z.B. fuer Infomalauf,  DatevFuerPelvarQuenzin)"},
    {"LAUFART_ID", "VQ_ID", "fuer weche Kassenlaufart/Micoslauf wurde der DTA-Lauf erzeugt"},
    {"AUSGABEFORMAT", "VQ_ID", "Ausgabeformat (Pro_Zahler/Pro_Kind)"},
    {"BEZ2", "VQ_BEZ", "Welche Faelligkeiten wurden beruecksichtigt (B,V,S,Z,W,U)"},
    {"CXFIBU_FUERKUNDE", "VQ_ID", "CXFiBu-FuerKunde: 0-Personenkonto Zahler 1-Personenkonto Kind"},
    {"DATEV_FUERKUNDE", "VQ_ID", "Datev-FuerKunde: 0-Standard 1-Pelvar-Quenzin (1846)"},
    {"INFOMA_FUERKUNDE", "VQ_ID", "Infoma-FuerKunde: 0-Standard 1-Dev Uzidud (1883)"},
    {"MICOS_FUERKUNDE", "VQ_ID", "Micos-FuerKunde: 0-BLZ und Kontonummer 1-IBAN und BIC"},
    {"SEPA_FUERKUNDE", "VQ_ID", "SEPA-FuerKunde: 0-Standard 1-Mandatsreferenz vom Kind (1925)"},
    {"SEPA_SEQTP", "VQ_ID", "0-Standard 1-Erstlastschrift erzwingen 2-Folgelastschrift erzwingen"},
    {"SEPA_OHNEBIC", "VQ_ID", "OhneBICBeiDeutscherIBAN"},
    {"NURFUERKITA", "VQ_ID", "Null oder KITA-ID für die der Lauf gilt"},
    {"POSMASKE", "VQ_255", "enthält die berechneten Positionen BEILISX_POS (z.B. für SEPA)"},
    {"VZWECKMASKE", "VQ_255", "enthält die Verwendungszweckmaske (z.B. für SEPA)"},
    {"SAGE_STEUERART", "VQ_KURZ",
     "Art der Steuer bei Übergabe an Sage (muss in Sage angelegt sein)"},
    {"SAGE_STEUERCODE", "VQ_KURZ",
     "Höhe der Steuer bei Übergabe an Sage (muss in Sage angelegt sein)"},
};
// The first string names the index, the second the column it covers, which has to exist in
// kDtaFields. Names are unique only within a table: DATUM turns up again for VQ_DTAX, VQ_RECH and
// VQ_ZE2CSV.
constexpr IndexSpec kDtaIndexes[] = {
    {"DATUM", "DATUM"},
    {"LAUFART_ID", "LAUFART_ID"},
};
// NURFUERKITA limits a run to one institution, and null means no limit, which a foreign key leaves
// unchecked. A 0 in its place would be looked up as an ID in VQ_KITA. Deleting an institution
// reaches far: its row takes the restricted runs with it, and each of those runs takes its rows in
// VQ_DTAY, VQ_DTAX and VQ_DTAIBAN.
constexpr ForeignKeySpec kDtaForeignKeys[] = {
    {"KITA", "NURFUERKITA", "VQ_KITA", "ID", OnDelete::Cascade},
};
// 42 is the place in the collection. The runs stand before the three tables that refer to them, at
// 43 to 45, so the target of those foreign keys exists when tables are built in ascending order.
constexpr TableSpec kDta{42,         "VQ_DTA",    "DTA-Lauf (auch für andere Finanzwesen)",
                         kDtaFields, kDtaIndexes, kDtaForeignKeys};

// VQ_DTAY
constexpr FieldSpec kDtayFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DTA_ID", "VQ_ID", "ID des DZA-Laufs"},
    {"ZAHLER_ID", "VQ_ID", "ID des Zahlers"},
    {"BETRAG", "VQ_CURRENCY", "Betrag, der zu zahlen ist"},
    {"KOSTENST_ID", "VQ_ID", "Kostenstelle"},
    {"VZWECK1", "VQ_AKTENZ", "Verwendungszweck 1"},
    {"VZWECK2", "VQ_AKTENZ", "Verwendungszweck 2"},
    {"RUECKBUCHUNG", "VQ_TIMESTAMP", "<>0 - Position wurde zurueckgebucht"},
};
// ZAHLER gathers the summed positions of one payer over several runs, DTA those of one run. Index
// name and column differ here: ZAHLER covers ZAHLER_ID.
constexpr IndexSpec kDtayIndexes[] = {
    {"ZAHLER", "ZAHLER_ID"},
    {"DTA", "DTA_ID"},
};
// The two references act differently on delete. A run removes its summed positions by cascade,
// whereas the payer reference names no rule and takes the default of ForeignKeySpec. Both columns
// lack NotNull, so a row with a null payer or run passes the check.
constexpr ForeignKeySpec kDtayForeignKeys[] = {
    {"ZAHLER", "ZAHLER_ID", "VQ_ADR", "ID"},
    {"DTA", "DTA_ID", "VQ_DTA", "ID", OnDelete::Cascade},
};
// VQ_DTAX holds singly what is summed up here: three single positions of 40, 25 and 10 for one
// payer can stand here as one BETRAG of 75. No constraint ties the amounts together, so code that
// changes one table has to think of the other.
constexpr TableSpec kDtay{
    43,          "VQ_DTAY",    "zusammengefasste Positionen pro Zahler zum DTA-Lauf",
    kDtayFields, kDtayIndexes, kDtayForeignKeys};

// VQ_DTAX
constexpr FieldSpec kDtaxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DTA_ID", "VQ_ID", "DTA-Lauf", NotNull},
    {"ZAHLER_ID", "VQ_ID", "Zahler", NotNull},
    {"BEILISX_ID", "VQ_ID", "wegen Rueckgaengigmachen merken"},
    {"BETRAG", "VQ_CURRENCY", "Betrag"},
    {"DATUM", "VQ_DATUM", "Zahlung fuer Monat"},
    {"POSART", "VQ_STATUS", "Zahlung wofuer (B,Z,V,S)"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"RUECKBUCHUNG", "VQ_TIMESTAMP", "<>0 - Position wurde zurueckgebucht"},
};
constexpr IndexSpec kDtaxIndexes[] = {
    {"DTA", "DTA_ID"},
    {"ZAHLER", "ZAHLER_ID"},
    {"DATUM", "DATUM"},
    // A payer position left without target may go only when no run names it.
    {"BEILISX_ID", "BEILISX_ID"},
};
// Only the run is a checked reference. ZAHLER_ID must be filled but is not compared with VQ_ADR,
// and BEILISX_ID is merely remembered for undoing a run, so no rule of this table reacts when the
// payer or the position is deleted.
constexpr ForeignKeySpec kDtaxForeignKeys[] = {
    {"DTA", "DTA_ID", "VQ_DTA", "ID", OnDelete::Cascade},
};
// A position booked back keeps its row and is marked in RUECKBUCHUNG, as in VQ_DTAY. The column
// has no default, so a test for positions not booked back has to accept null as well as 0.
constexpr TableSpec kDtax{44,          "VQ_DTAX",    "Einzelpositionen des DTA-Laufs",
                          kDtaxFields, kDtaxIndexes, kDtaxForeignKeys};

// VQ_DTAIBAN
constexpr FieldSpec kDtaibanFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DTA_ID", "VQ_ID", "gehört zu DTA-Lauf", NotNull},
    {"IBAN", "VQ_IBAN"},
    {"MANDATDATUM", "VQ_DATUM"},
    {"MANDATSREFERENZ", "VQ_MANDATSREFERENZ"},
    {"ZAHLER_ID", "VQ_ID", "wenn Mandatsreferenz vom Zahler"},
    {"KIND_ID", "VQ_ID", "wenn Mandatsreferenz vom Kind"},
};
// The account data is stored by value, so a later change of a payer's account does not by itself
// alter what a past run used. It goes only with its run, through this cascade.
constexpr ForeignKeySpec kDtaibanForeignKeys[] = {
    {"DTA_ID", "DTA_ID", "VQ_DTA", "ID", OnDelete::Cascade},
};
// The empty braces hold the slot for indexes, which comes before the foreign keys. ZAHLER_ID and
// KIND_ID tell whether the mandate reference came from the payer or from the child; both may be
// null, and no constraint demands one of them.
constexpr TableSpec kDtaiban{45,
                             "VQ_DTAIBAN",
                             "Enthält die im SEPA-Lauf verwendeten Kontoverbindungen",
                             kDtaibanFields,
                             {},
                             kDtaibanForeignKeys};

// VQ_MAHN
constexpr FieldSpec kMahnFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DATUM", "VQ_DATUM"},
    {"KURZ", "VQ_KURZ", "Bezeichnung des Mahnlaufs"},
};
// Deleting a dunning run travels two levels down: from VQ_MAHN to its notices in VQ_MAHNK, and
// from each notice to its fees in VQ_MAHNG and its positions in VQ_MAHNX.
constexpr TableSpec kMahn{54, "VQ_MAHN", "Mahnlaeufe", kMahnFields, {}, {}};

// VQ_MAHNK
constexpr FieldSpec kMahnkFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"MAHN_ID", "VQ_ID", "ID, zu dem die Einzelmahnung gehoert"},
    {"ZAHLER_ID", "VQ_ID", "wer wird gemahnt"},
    {"MAHNSTUFE", "VQ_ID", "Mahnstufe"},
    {"DATUM", "VQ_DATUM", "Datum der Mahnung"},
    {"KIND_ID", "VQ_ID", "wird nur belegt, wenn mit Mahnung1 pro Zahler und Kind erzeugt wird"},
    {"MAHNGEBUEHR", "VQ_CURRENCY", "Mahngebuehr, wird entsprechend Mahnstufe gesetzt"},
    {"KITA_ID", "VQ_ID", "leer oder Kita_ID, wenn pro Einrichtung gemahnt wird"},
    {"MAHNUNGBIS", "VQ_DATUM", "Mahnung bis"},
};
// None of these is unique, so a payer may hold several notices in one run, for instance one per
// child when KIND_ID is filled or one per institution when KITA_ID is.
constexpr IndexSpec kMahnkIndexes[] = {
    {"MAHN_ID", "MAHN_ID"},
    {"MAHNUNGBIS", "MAHNUNGBIS"},
    // The dunning run reads each payer's last notice.
    {"ZAHLER_ID", "ZAHLER_ID"},
};
// MAHN_ID may be null; such a notice passes the check and is then reached by no cascade. Payer,
// child and institution are plain ids without a foreign key, so a notice outlives the records it
// names unless the deleting code sees to it.
constexpr ForeignKeySpec kMahnkForeignKeys[] = {
    {"MAHN_ID", "MAHN_ID", "VQ_MAHN", "ID", OnDelete::Cascade},
};
constexpr TableSpec kMahnk{55,           "VQ_MAHNK",    "Mahnungskoepfe",
                           kMahnkFields, kMahnkIndexes, kMahnkForeignKeys};

// VQ_MAHNG
constexpr FieldSpec kMahngFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"MAHNK_ID", "VQ_ID", "Mahnung, zu der die Gebuehr gehoert"},
    {"ZAHLER_ID", "VQ_ID", "Zahler"},
    {"DATUM", "VQ_DATUM", "Datum der Mahnung"},
    {"SOLL", "VQ_CURRENCY", "Soll"},
    {"IST", "VQ_CURRENCY", "Ist"},
    {"MAHNSTUFE", "VQ_ID", "wenn die Mahngebuehr gemahnt wird -> Mahnstufe aus dem Mahnlauf"},
    {"MAHNDATUM", "VQ_DATUM", "wenn die Mahngebuehr gemahnt wird -> Mahndatum"},
    {"BEZ_AM", "VQ_TIMESTAMP", "Bezahlung erfasst am"},
    {"BEZ_VON", "VQ_ID", "Bezahlung erfasst von"},
};
// ZAHLER_ID is stored here although the notice carries it too, so a payer's fees can be found
// without a join to VQ_MAHNK. Whoever writes the rows has to give both the same payer, since no
// constraint compares them.
constexpr IndexSpec kMahngIndexes[] = {
    {"MAHNK_ID", "MAHNK_ID"},
    {"ZAHLER_ID", "ZAHLER_ID"},
};
// Deleting a notice deletes its fee rows whether or not a payment is recorded in IST and BEZ_AM.
// Code that must keep paid fees has to check before the delete.
constexpr ForeignKeySpec kMahngForeignKeys[] = {
    {"MAHNK", "MAHNK_ID", "VQ_MAHNK", "ID", OnDelete::Cascade},
    {"ZAHLER", "ZAHLER_ID", "VQ_ADR", "ID"},
};
// Still open is SOLL minus IST: a fee of 5.00 with 2.00 paid leaves 3.00. IST has no default, and
// a null in it makes the whole difference null in SQL, so queries have to treat an empty IST as 0.
constexpr TableSpec kMahng{56,           "VQ_MAHNG",    "Mahngebuehren",
                           kMahngFields, kMahngIndexes, kMahngForeignKeys};

// VQ_MAHNX
constexpr FieldSpec kMahnxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"MAHNK_ID", "VQ_ID", "Mahnung, zu der die Position gehoert"},
    {"BEILISX_ID", "VQ_ID", "Welche BeilisX_ID wird gemahnt"},
    {"ZAHLER_ID", "VQ_ID"},
    {"KIND_ID", "VQ_ID"},
    {"ELT_ID", "VQ_ID"},
    {"DATUM", "VQ_DATUM"},
    {"BETRAG", "VQ_CURRENCY"},
    {"MAHNSTUFE", "VQ_ID"},
    {"WOFUER", "VQ_STATUS"},
    {"SOLL", "VQ_CURRENCY", "Sollbetrag"},
    {"IST", "VQ_CURRENCY", "Ist-Betrag"},
};
// A payer position left without target may go only when no notice names it.
constexpr IndexSpec kMahnxIndexes[] = {
    {"BEILISX_ID", "BEILISX_ID"},
};
// Only the link to the notice is enforced. The other ids in the row are stored as they are, and
// this table neither blocks nor follows the deletion of the records they name.
constexpr ForeignKeySpec kMahnxForeignKeys[] = {
    {"MAHNK", "MAHNK_ID", "VQ_MAHNK", "ID", OnDelete::Cascade},
};
constexpr TableSpec kMahnx{57,           "VQ_MAHNX",    "Mahnungspositionen",
                           kMahnxFields, kMahnxIndexes, kMahnxForeignKeys};

// VQ_RECH
constexpr FieldSpec kRechFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ELT_ID", "VQ_ID", "Elternhaus zu dem die Rechnung gehoert"},
    {"KIND_ID", "VQ_ID", "Kind, zu dem die Rechnung gehoert"},
    {"ZAHLER_ID", "VQ_ID", "Zahler, zu dem die Rechnung gehoert (i.Allgemeinen der erste EB)",
     NotNull},
    {"DATUM", "VQ_DATUM", "Rechnungsdatum", NotNull},
    {"BEZ", "VQ_BEZ"},
    {"BETRAG", "VQ_CURRENCY", "Rechnungsbetrag (Brutto)"},
    {"NUMMER", "VQ_AKTENZ", "Rechnungsnummer"},
    {"MONAT", "VQ_DATUM", "Rechnung fuer Monat oder 0"},
    {"BVMONAT", "VQ_DATUM", "Rechnung wird in der BV verbucht in Monat"},
};
// NUMMER is the only unique index in this group of tables: a second invoice with the number 17 is
// refused by the database, whichever code writes it. Code that draws numbers must be ready for a
// failed insert when two users get the same one. The other four only help searches.
constexpr IndexSpec kRechIndexes[] = {
    {"ELT_ID", "ELT_ID"},
    {"KIND_ID", "KIND_ID"},
    {"ZAHLER_ID", "ZAHLER_ID"},
    {"DATUM", "DATUM"},
    {"NUMMER", "NUMMER", UniqueIndex},
};
// Without foreign keys no id is checked against its table. ZAHLER_ID must be filled, yet the
// invoice stays when its payer, child or household is deleted. Its lines in VQ_REX do depend on
// it, by cascade.
constexpr TableSpec kRech{100, "VQ_RECH", "IGN Rechnungen", kRechFields, kRechIndexes, {}};

// VQ_REX
constexpr FieldSpec kRexFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"RECH_ID", "VQ_ID", nullptr, NotNull},
    {"LFD", "VQ_ID", "Laufende Nummer zur Sortierung der Positionen in der Rechnung"},
    {"POSART", "VQ_ID", "Positionsart (Position,ueberschrift,Zwischensumme,Text)"},
    {"PREIS_ID", "VQ_ID"},
    {"KURZ", "VQ_KURZ"},
    {"BEZ1", "VQ_BEZ"},
    {"BEZ2", "VQ_BEZ"},
    {"VPREIS", "VQ_CURRENCY", nullptr, NotNull, "0"},
    {"ANZ", "VQ_FAKTOR", "Anzahl zur Berechnung vom Gesamtpreis", NotNull, "0"},
    {"FAKTOR", "VQ_FAKTOR", "Faktor zur Berechnung vom Gesamtpreis", NotNull, "1"},
    {"GESAMT", "VQ_CURRENCY", "Gesamtpreis=VPreis*Anzahl*Faktor"},
    {"EINHEIT", "VQ_KURZ", "Einheit"},
    {"DATVON", "VQ_TIMESTAMP"},
    {"DATBIS", "VQ_TIMESTAMP"},
    {"SPALTE", "VQ_HHMM", "fuer Buenden entweder Uhrzeit oder M fuer Mittagessen"},
};
// LFD orders the lines of one invoice, so it has a meaning only together with RECH_ID. It is not
// unique, and two lines with the same LFD come back in no fixed order.
constexpr IndexSpec kRexIndexes[] = {
    {"LFD", "LFD"},
    {"RECH_ID", "RECH_ID"},
};
// PREIS_ID may be null, so headings, subtotals and text lines need no price record; a filled one
// has to exist in VQ_PREISE. RECH_ID is NotNull, so the invoice must be inserted before its lines.
constexpr ForeignKeySpec kRexForeignKeys[] = {
    {"RECH", "RECH_ID", "VQ_RECH", "ID", OnDelete::Cascade},
    {"PREIS", "PREIS_ID", "VQ_PREISE", "ID"},
};
// The defaults keep the product in GESAMT computable: 12.50 times ANZ 3 with FAKTOR left out gives
// 12.50 * 3 * 1 = 37.50, and a line with none of the three set gives 0. GESAMT itself is declared
// as a plain column, so a change to a factor must be written together with the new total.
constexpr TableSpec kRex{101,        "VQ_REX",    "IGN Rechnungspositionen",
                         kRexFields, kRexIndexes, kRexForeignKeys};

// VQ_ZE2CSV
constexpr FieldSpec kZe2csvFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ERSTELLTVON", "VQ_ID"},
    {"ERSTELLTAM", "VQ_TIMESTAMP"},
    {"VON", "VQ_DATUM"},
    {"BIS", "VQ_DATUM"},
    {"BEZ", "VQ_BEZ"},
    {"DATUM", "VQ_DATUM"},
    {"BELEGNUMMER", "VQ_KURZ", "Belegnummer"},
};
// Finding the exports that touch a period needs both VON and BIS: VON not after its end and BIS
// not before its start. For March, an export from 20 February to 5 March then counts. BELEGNUMMER
// is not unique, so the database accepts the same voucher number twice.
constexpr IndexSpec kZe2csvIndexes[] = {
    {"DATUM", "DATUM"},
    {"VON", "VON"},
    {"BIS", "BIS"},
    {"ERSTELLTVON", "ERSTELLTVON"},
    {"ERSTELLTAM", "ERSTELLTAM"},
    {"BELEGNUMMER", "BELEGNUMMER"},
};
// ERSTELLTVON is a bare id here, while VQ_DOSVELLAUF checks its column of the same name against
// VQ_ADR.
constexpr TableSpec kZe2csv{111,           "VQ_ZE2CSV",    "Zahlungseingang nach CSV exportieren",
                            kZe2csvFields, kZe2csvIndexes, {}};

// VQ_ZE2CSVX
constexpr FieldSpec kZe2csvxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ZE2CSV_ID", "VQ_ID"},
    {"BETRAG", "VQ_CURRENCY"},
    {"BEILISE_ID", "VQ_ID"},
};
// One index leads from an export to its lines, the other from a VQ_BEILISE row to the exports that
// contain it.
constexpr IndexSpec kZe2csvxIndexes[] = {
    {"ZE2CSV_ID", "ZE2CSV_ID"},
    {"BEILISE_ID", "BEILISE_ID"},
};
// A line goes when either side goes. Deleting a VQ_BEILISE row therefore shrinks exports already
// made, and the head in VQ_ZE2CSV stays even when its last line is gone.
constexpr ForeignKeySpec kZe2csvxForeignKeys[] = {
    {"ZE2CSV", "ZE2CSV_ID", "VQ_ZE2CSV", "ID", OnDelete::Cascade},
    {"BEILISE", "BEILISE_ID", "VQ_BEILISE", "ID", OnDelete::Cascade},
};
constexpr TableSpec kZe2csvx{112,
                             "VQ_ZE2CSVX",
                             "Einzelpositionen zu ZE2CSV",
                             kZe2csvxFields,
                             kZe2csvxIndexes,
                             kZe2csvxForeignKeys};

// VQ_DIRECH
constexpr FieldSpec kDirechFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KUNDE", "VQ_ID", "Kunde aus Adressdatenbank", NotNull},
    {"DATUM", "VQ_DATUM", "Rechnungsdatum", NotNull},
    {"RNUMMER", "VQ_KURZ", "Rechnungsnummer"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"NETTO", "VQ_CURRENCY", "Netto-Preis"},
    {"BRUTTO", "VQ_CURRENCY", "Brutto-Preis"},
    {"STICHWORT_1", "VQ_KURZ", "Stichwort 1 (zur Sortierung von Rechnungen)"},
    {"STICHWORT_2", "VQ_KURZ", "Stichwort 2 (zur Sortierung von Rechnungen)"},
    {"STICHWORT_3", "VQ_KURZ", "Stichwort 3 (zur Sortierung von Rechnungen)"},
    {"MWST", "VQ_FAKTOR", "Mehrwertteuer"},
};
// KUNDE is NotNull, so the address must exist before the invoice is written. The reference names
// no delete rule and takes the default of ForeignKeySpec.
constexpr ForeignKeySpec kDirechForeignKeys[] = {
    {"KUNDE", "KUNDE", "VQ_ADR", "ID"},
};
// With no index there is also no uniqueness: unlike NUMMER in VQ_RECH, the same RNUMMER can be
// stored twice, and keeping it distinct is up to the writer.
constexpr TableSpec kDirech{142,           "VQ_DIRECH", "IGN Direx-Rechnungen",
                            kDirechFields, {},          kDirechForeignKeys};

// VQ_DIREX
constexpr FieldSpec kDirexFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DIRECH_ID", "VQ_ID", nullptr, NotNull},
    {"LFDNR", "VQ_ID", "Laufende Nummer"},
    {"BEZ1", "VQ_BEZ", "Bezeichnung 1"},
    {"BEZ2", "VQ_BEZ", "Bezeichnung 2"},
    {"ANZ", "VQ_FAKTOR", "Anzahl"},
    {"ENETTO", "VQ_CURRENCY", "Einzelpreis Netto"},
    {"GNETTO", "VQ_CURRENCY", "Gesamtpreis Netto"},
    {"EINHEIT", "VQ_KURZ", "Einheit"},
};
// Line numbers may repeat from invoice to invoice, so the index is not unique and LFDNR sorts only
// within one DIRECH_ID.
constexpr IndexSpec kDirexIndexes[] = {
    {"LFDNR", "LFDNR"},
};
// DIRECH_ID is NotNull, so a line is inserted after its invoice and disappears with it.
constexpr ForeignKeySpec kDirexForeignKeys[] = {
    {"DIRECH", "DIRECH_ID", "VQ_DIRECH", "ID", OnDelete::Cascade},
};
constexpr TableSpec kDirex{143,          "VQ_DIREX",    "IGN Direx-Rechnungspositionen",
                           kDirexFields, kDirexIndexes, kDirexForeignKeys};

// VQ_DAVON
constexpr FieldSpec kDavonFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"KITA_ID", "VQ_ID"},
    {"BEARBEITER_ID", "VQ_ID"},
    {"DAVON_E", "VQ_CURRENCY"},
    {"DAVON_A", "VQ_CURRENCY"},
    {"KURZ", "VQ_KURZ"},
};
// SetNull keeps the row and its amounts when the institution or the editor is deleted. It works
// only while both columns allow null; with NotNull on one of them, deleting the record it names
// would fail.
constexpr ForeignKeySpec kDavonForeignKeys[] = {
    {"KITA", "KITA_ID", "VQ_KITA", "ID", OnDelete::SetNull},
    {"BEARBEITER", "BEARBEITER_ID", "VQ_ADR", "ID", OnDelete::SetNull},
};
constexpr TableSpec kDavon{154, "VQ_DAVON", "IGN Davon", kDavonFields, {}, kDavonForeignKeys};

// VQ_DAVONX
constexpr FieldSpec kDavonxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"DAVON_ID", "VQ_ID", nullptr, NotNull},
    {"BETRAG", "VQ_CURRENCY"},
    {"KURZ", "VQ_KURZ"},
};
constexpr ForeignKeySpec kDavonxForeignKeys[] = {
    {"DAVON", "", "VQ_DAVON", "ID", OnDelete::Cascade},
};
constexpr TableSpec kDavonx{155, "VQ_DAVONX", "IGN DavonX", kDavonxFields, {}, kDavonxForeignKeys};

// VQ_DOSVELLAUF
constexpr FieldSpec kDosvellaufFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ERSTELLTVON", "VQ_ID", "erstellt von"},
    {"ERSTELLTAM", "VQ_TIMESTAMP", "erstellt am"},
    {"FUERMONAT", "VQ_DATUM", "Lauf für Monat"},
    {"BELEGNUMMER", "VQ_KURZ", "Belegnummer für SAGE"},
    {"BELEGDATUM", "VQ_DATUM", "Belegdatum für Sage"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"LFDNR", "VQ_ID", "Laufenden Nmmer im Monat", NotNull},
    {"SAGE_DATEINAME", "VQ_DATEINAME"},
};
// LFDNR counts the runs within a month, so it identifies a run only together with FUERMONAT.
// Neither index is unique, which leaves distinct numbers to the code that writes the run.
constexpr IndexSpec kDosvellaufIndexes[] = {
    {"FUERMONAT", "FUERMONAT"},
    {"LFDNR", "LFDNR"},
};
// ERSTELLTVON may be null, but a filled value has to be an address in VQ_ADR.
constexpr ForeignKeySpec kDosvellaufForeignKeys[] = {
    {"ERSTELLTVON", "ERSTELLTVON", "VQ_ADR", "ID"},
};
constexpr TableSpec kDosvellauf{157,
                                "VQ_DOSVELLAUF",
                                "Doskar Velmar Lauf für SAGE Schnittstelle",
                                kDosvellaufFields,
                                kDosvellaufIndexes,
                                kDosvellaufForeignKeys};

// VQ_DOSVELLAUFX
constexpr FieldSpec kDosvellaufxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"LAUF_ID", "VQ_ID", nullptr, NotNull},
    {"KITA_ID", "VQ_ID", nullptr, NotNull},
    {"POSART", "VQ_STATUS", nullptr, NotNull},
    {"DIFFERENZ", "VQ_CURRENCY", nullptr, NotNull, "0"},
    {"FUERMONAT", "VQ_DATUM", nullptr, NotNull},
    {"SAGE_KONTO_HABEN", "VQ_KURZ"},
    {"SAGE_KONTO_SOLL", "VQ_KURZ"},
    {"SAGE_STEUERART", "VQ_KURZ"},
    {"SAGE_STEUERCODE", "VQ_KURZ"},
    {"SAGE_BUCHUNGSTEXT", "VQ_KURZ"},
    {"SAGE_KOSTENSTELLE", "VQ_KURZ"},
    {"SAGE_KOSTENTRAEGER", "VQ_KURZ"},
};
// Deleting an institution removes its positions from past runs too, while the run itself stays
// with the positions of the others.
constexpr ForeignKeySpec kDosvellaufxForeignKeys[] = {
    {"KITA_ID", "KITA_ID", "VQ_KITA", "ID", OnDelete::Cascade},
    {"LAUF_ID", "LAUF_ID", "VQ_DOSVELLAUF", "ID", OnDelete::Cascade},
};
// An insert must supply run, institution, POSART and FUERMONAT, which are NotNull without a
// default. DIFFERENZ falls back to 0 when left out, and the SAGE columns may stay empty.
constexpr TableSpec kDosvellaufx{158,
                                 "VQ_DOSVELLAUFX",
                                 "Positionen zum Doskar Velmar Lauf für SAGE Schnittstelle",
                                 kDosvellaufxFields,
                                 {},
                                 kDosvellaufxForeignKeys};

// VQ_XBSB
constexpr FieldSpec kXbsbFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"ELT_ID", "VQ_ID", nullptr, NotNull},
    {"KIND_ID", "VQ_ID", nullptr, NotNull},
    {"ZAHLER_ID", "VQ_ID", "Zahler aus Adresstabelle"},
    {"VON", "VQ_DATUM", "Zahler von", NotNull},
    {"BIS", "VQ_DATUM", "Zahler bis"},
    {"CALCMODUS", "VQ_STATUS", "Berechnungsart"},
    {"BETRAG", "VQ_FAKTOR", "Betrag/Faktor zur Berechnung"},
    {"WOFUER", "VQ_STATUS", "Zahler wofuer (Beitrag,Essengeld ...)"},
    {"UPOSART", "VQ_ID", "Unterpositionsart (z.B. BuT-Essengeld)", 0, "0"},
    {"FF_01", "VQ_KURZ",
     "Freies Feld zum Weiteren Zahler (z.B. Kundennummer beim weiteren Zahler)"},
};
// Entries valid on a day need VON not later than it and BIS either null or not earlier. VON is
// NotNull but BIS may stay open, so a plain comparison on BIS would lose the entries without an
// end.
constexpr IndexSpec kXbsbIndexes[] = {
    {"VON", "VON"},
    {"BIS", "BIS"},
    {"WOFUER", "WOFUER"},
    {"ZAHLER_ID", "ZAHLER_ID"},
};
// Deleting either the child or the payer deletes the entry. ELT_ID must be filled but is not
// checked by a foreign key, so it does not take part in this.
constexpr ForeignKeySpec kXbsbForeignKeys[] = {
    {"KIND", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
    {"ZAHLER", "ZAHLER_ID", "VQ_ADR", "ID", OnDelete::Cascade},
};
// UPOSART has a default without NotNull: left out of an insert it becomes 0, while an explicit
// null is stored as null. Queries for the plain case have to expect both.
constexpr TableSpec kXbsb{
    159,         "VQ_XBSB",    "Bad Salzunger Bescheide (Beeinflussen nicht den Beitrag)",
    kXbsbFields, kXbsbIndexes, kXbsbForeignKeys};

// VQ_XPELVARNOLAUF
constexpr FieldSpec kXpelvarnolaufFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"PARENT_ID", "VQ_ID", "Wenn Art >0 dann ID des zugerörigen Erstlaufs"},
    {"FUER_KITA", "VQ_ID", "0-Alle Kitas bzw. KITA-ID"},
    {"BEZ", "VQ_BEZ", "Bezeichnung"},
    {"ART", "VQ_ID", "0- Erstlauf / 1 Kontrollauf", 0, "0"},
    {"VON", "VQ_DATUM"},
    {"BIS", "VQ_DATUM"},
};
// A row inserted without ART is a first run, by the default 0; a control run has ART 1 and names
// its first run in PARENT_ID. No foreign key guards that link, so deleting a first run leaves its
// control runs behind. FUER_KITA uses 0 for all institutions, a value that a foreign key would
// look up in VQ_KITA.
constexpr TableSpec kXpelvarnolauf{
    164, "VQ_XPELVARNOLAUF", "Pelvar-NO-Kontrollauf", kXpelvarnolaufFields, {}, {}};

// VQ_XPELVARNOLAUFX
constexpr FieldSpec kXpelvarnolaufxFields[] = {
    {"ID", "VQ_ID", nullptr, NotNull | PrimaryKey},
    {"XPELVARNOLAUF_ID", "VQ_ID"},
    {"KIND_ID", "VQ_ID", "Kind"},
    {"MONAT", "VQ_DATUM", "Monat"},
    {"KOMMUNE_ID", "VQ_ID", "Kommune (Wohnsitz)"},
    {"LANDKREIS_ID", "VQ_ID", "Landkreis Wohnsitz"},
    {"BEITRAG_ID", "VQ_ID"},
    {"BEITAB_ID", "VQ_ID"},
    {"KITA_ID", "VQ_ID", "Einrichtung"},
    {"ANTEILKOMMUNE", "VQ_CURRENCY"},
    {"ANTEILKREIS", "VQ_CURRENCY"},
    {"ANTEILLAND", "VQ_CURRENCY"},
    {"BEITRAG", "VQ_CURRENCY"},
    {"FTAGGENAU", "VQ_FAKTOR", "Faktor für Taggenaue Abrechnung", 0, "1"},
    {"KINDHIS_VON", "VQ_DATUM", "Vertrag von"},
    {"KINDHIS_BIS", "VQ_DATUM", "Vetrag bis"},
};
// Positions go with their run or with their child. The ids of institution, municipality and
// district are unchecked and may outlive the records they name.
constexpr ForeignKeySpec kXpelvarnolaufxForeignKeys[] = {
    {"XPELVARNOLAUF_ID", "XPELVARNOLAUF_ID", "VQ_XPELVARNOLAUF", "ID", OnDelete::Cascade},
    {"KIND_ID", "KIND_ID", "VQ_KIND", "ID", OnDelete::Cascade},
};
// FTAGGENAU defaults to 1, so a position without a day-exact share counts in full when an amount
// is multiplied by it. An explicit null is still allowed and would make such a product null.
constexpr TableSpec kXpelvarnolaufx{
    165, "VQ_XPELVARNOLAUFX",       "Pelvar-NO-Kontrollauf-Positionen", kXpelvarnolaufxFields,
    {},  kXpelvarnolaufxForeignKeys};

// A table defined above reaches the schema only through its entry here. The entries follow their
// places upwards from 42 to 165, with each head table before its positions; the gaps, such as 46
// to 53, are places not filled by this group.
constexpr TableSpec kTables[] = {
    kDta,   kDtay,   kDtax,       kDtaiban,     kMahn,    kMahnk,         kMahng,
    kMahnx, kRech,   kRex,        kZe2csv,      kZe2csvx, kDirech,        kDirex,
    kDavon, kDavonx, kDosvellauf, kDosvellaufx, kXbsb,    kXpelvarnolauf, kXpelvarnolaufx};

} // namespace

// Callers get a view, not a copy. It stays valid for the whole run of the program, because the
// array has static storage.
std::span<const TableSpec> paymentRunTables()
{
    // Being constexpr, the array is ready before any dynamic initialisation, so a static object in
    // another source file may already call this.
    return kTables;
}

} // namespace schema
