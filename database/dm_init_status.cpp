// The program-fixed status codes of TdmInit.
#include "database/dm_init.h"
#include "database/dm_init_entries.h"

namespace {

// Hands the fixed status codes to AddStatus, list by list. InitStatus goes through all the lists,
// while InitAdressarten and InitZahlarten can also be called alone with a transaction of their
// own. No method checks whether a list is already filled; each row goes to AddStatus on every
// call, with a flag that is true only for the fee calculations. A letter has a meaning only within
// its list: K is "Krankenkasse" here and "Kindergarten" among the care types.
const InitEntry adressarten[] = {
    {"0", "Eigene Adresse"},
    {"1", "1. Erziehungsberechtigte"},
    {"2", "2. Erziehungsberechtigter"},
    {"W", "Weitere Berechtigte des Elternhauses"},
    {"A", "Arzt"},
    {"K", "Krankenkasse"},
    {"M", "Mitarbeiter"},
    {"Z", "Zahler"},
    {"S", "Sonstige"},
    {"B", "Bearbeiter"},
    {"T", "Träger"},
    {"E", "Einrichtungen"},
    {"G", "Kommunen"},
    {"C", "Landkreise"},
    {"J", "Jugendamt"},
    {"D", "Schule"},
    {"F", "Lehrer"},
    {"N", "Unfallkasse"},
    {"Y", "Gebäude"},
    {"H", "Hersteller"},
    {"L", "Lieferant"},
};

const InitEntry zahlarten[] = {{"B", "Barzahlung"}, {"E", "Überweisung"}, {"L", "Lastschrift"}};

const InitEntry betreuungszeiten[] = {{"V", "vormittags"}, {"N", "nachmittags"}, {"G", "ganztags"}};

// Codes are single characters and unique within the list. One of them is the digit 1, so they have
// to be handled as text.
const InitEntry positionsarten[] = {
    {"B", "Beitrag"},
    {"Z", "zusätzliche Betreuung"},
    {"V", "Verpflegung"},
    {"G", "Getränkegeld"},
    {"H", "Verpflegungspauschale"},
    {"S", "sonstige Kosten"},
    {"M", "Mahngebühr"},
    {"R", "Rechnungen"},
    {"W", "weitere Verträge (Förderbeitrag)"},
    {"U", "weitere Verträge (Schulgeld)"},
    {"A", "weitere Verträge (Andere Angebote)"},
    {"K", "Kommunalanteil an Platzkosten"},
    {"I", "Kommunalzuschlag Integration"},
    {"J", "Kommunalzuschlag NDHS"},
    {"P", "Verwaltungskostenpauschale"},
    {"1", "Mittagessen Berlinpass"},
    {"Q", "Kommunalzuschlag Sozialer Brennpunkt (QM)"},
    {"C", "Zusatzzstunden"},
    {"D", "Beitragsabweichung"},
    {"N", "Büchergeld"},
    {"E", "weitere Verträge (Freie Preise B)"},
};

// Going by the captions, the code decides how the entered number is read. For a total of 200 euros
// and the number 30, % means 60 euros, A means 30 and D means 170.
const InitEntry aufteilungen[] = {
    {"%", "% vom Gesamtbetrag"},
    {"A", "Euro vom Gesamtbetrag"},
    {"R", "Rest vom Gesamtbetrag"},
    {"D", "Alles bis auf ... Euro vom Gesamtbetrag"},
    {"E", "Alles bis auf ... Euro pro Anwesenheitstag"},
    {"P", "Alles bis auf ... Euro pro Essengeldportion"},
    {"F", "Euro pro Anwesenheitstag"},
    {"Q", "Euro pro Essengeldportion"},
};

const InitEntry befreiungen[] = {{"N", "nicht befreit"}, {"E", "geringes Einkommen"}};

const InitEntry vertragsarten[] = {
    {"A", "Ameldung"}, {"B", "Aufnahme"}, {"U", "Ummeldung"}, {"Z", "Abmeldung"}};

const InitEntry betreuungen[] = {{"U", "Unter 3 Jahre"}, {"K", "Kindergarten"}, {"H", "Hort"}};

const InitEntry statistikzeiten[] = {
    {"G", "Ganztagsbetreuung"},
    {"V", "Vormittagsbetreuung"},
    {"N", "Nachmittagsbetreuung"},
    {"2", "2-Tage-Betreuung"},
    {"3", "3-Tage-Betreuung"},
    {"E", "Eltern-Kind-Gruppe"},
    {"Y", "Vor- und Nachmittagsbetreuung"},
};

// The captions describe formulas but compute nothing, so a change here alters only the text shown.
// A and E differ in rounding: 20 + 2345 * 3 / 100 is 90.35, which A rounds to 90 and E keeps. F
// has no division by 100, so the same fee needs the factor 0.03.
const InitEntry beitragsberechnungen[] = {
    {"A", "A = Fixbetrag + Einkommen * Faktor / 100 gerundet auf Euro"},
    {"E", "E = Fixbetrag + Einkommen * Faktor / 100 gerundet auf Cent"},
    {"F", "F = Friedland (Fixbetrag + Einkommen * Faktor)"},
    {"N", "N = Fixbetrag + Beitrag"},
    {"T", "T = Fixbetrag + Einkommen * Faktor1 * Faktor2 * Faktor3 gerundet auf Cent"},
    {"W", "W = Woltersdorf (Mindestbeitrag oder Einkommen * Faktor1 * Faktor2 oder Maxbeitrag)"},
    {"G", "G = Fixbetrag + Einkommen * Faktor1 * Faktor2 * Faktor3 gerundet auf 50 Cent"},
    {"K", "K = Königswusterhausen (Mindestbetrag oder Einkommen * Faktor1 * Faktor2 oder "
          "Maxbeitrag)"},
    {"J", "J = Jena (Mindestbetrag oder Einkommen * Faktor * Faktor2 * Faktor 3 oder Maxbeitrag "
          "gerundet auf ganze Euro)"},
    {"S", "S = Beitrag = (Grundbetrag + Einkommen/100 * Faktor)  x Faktor 2 x Faktor 3 gerundet "
          "auf Euro (Wittenberge)"},
};

const InitEntry einkommenstexte[] = {{"U", "fehlende Unterlagen"},
                                     {"H", "freiwilliger Höchstsatz"}};

const InitEntry gruppenarten[] = {{"T", "Tagesstättengruppe"}, {"K", "Keine Tagesstättengruppe"}};

const InitEntry berlinGebiete[] = {{"O", "Ost"}, {"W", "West"}};

const InitEntry kontoarten[] = {{"K", "Kassenbuch"}, {"B", "Bankkonto"}};

// Only the fee-calculation captions are the program's own and written back over user edits.
constexpr int BeitragsberechnungTitel = 38;

// Passes the rows on in table order and works out the last argument from the list number, so
// callers need not know which list has its captions written back.
void addStatusList(TdmInit& init, int titelId, std::span<const InitEntry> entries)
{
    for (const auto& e : entries)
        init.AddStatus(titelId, e.code(), e.caption(), titelId == BeitragsberechnungTitel);
}

} // namespace

// Binds first because it may be called outside InitStatus, when the object's queries could still
// belong to another transaction.
void TdmInit::InitAdressarten(fb::Transaction& transaction)
{
    bind(transaction);
    addStatusList(*this, 14, adressarten);
}

void TdmInit::InitZahlarten(fb::Transaction& transaction)
{
    bind(transaction);
    addStatusList(*this, 11, zahlarten);
}

void TdmInit::InitStatus()
{
    // Takes the transaction from qu_, so bind must have run before. Without a transaction there
    // would be nothing to dereference.
    fb::Transaction& transaction = *qu_.transaction();
    InitAdressarten(transaction);
    InitZahlarten(transaction);
    // From here on the lists rely on the binding made by the two calls above.
    addStatusList(*this, 18, betreuungszeiten);
    addStatusList(*this, 22, positionsarten);
    addStatusList(*this, 23, aufteilungen);
    addStatusList(*this, 19, befreiungen);
    addStatusList(*this, 15, vertragsarten);
    addStatusList(*this, 27, betreuungen);
    addStatusList(*this, 37, statistikzeiten);
    addStatusList(*this, BeitragsberechnungTitel, beitragsberechnungen);
    addStatusList(*this, 47, einkommenstexte);
    addStatusList(*this, 53, gruppenarten);
    addStatusList(*this, 62, berlinGebiete);
    addStatusList(*this, 63, kontoarten);
}
