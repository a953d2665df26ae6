/*
 * Supplies the German text that explains a demo scenario, looked up by its code. Codes that share
 * a text or need a name filled in are answered by a switch; the others are searched in a constant
 * table. The texts are held as UTF-8 literals, and only the one asked for is turned into a
 * QString. Nothing is kept between calls, so they may come in any order.
 */
#include "demo/demo_descriptions.h"

namespace {

// Shared by codes 12 to 15, with the name of the place put in for %1. Because this text passes
// through arg(), another percent sign followed by a digit would be taken as a place marker too.
const char* const kDrumlin =
    "Es werden Daten für %1 erzeugt.\r\nDie Einrichtung arbeitet mit \r\n- Essengeld aus "
    "Eingabe\r\n- der kompletten Beitragsverwaltung.\r\n- weiteren Zahlern\r\nIn der Zentrale "
    "erfolgt der Zahlungseingang über DTA-Lauf.";
// Shown for codes 20 and 21 alike. It has no place marker and is used as it stands.
const char* const kHarvel =
    "Es werden Daten für die Harveler Einrichtung Elsterhain und ihre Zentrale erzeugt.\r\nDie "
    "Beitragsverwaltung rechnet mit den Harveler Statuswerten.";
// Shown for codes 62 and 63 alike; a change here alters the description of both.
const char* const kDienstplan =
    "Demodaten Dienstplan\r\n- 3 Gruppen\r\n- 2 Schichten pro Gruppe Frühdienst und "
    "Spätdienst\r\n- 1 Spätschicht bis 18:00\r\n- 1 Frühschicht ab 06:00 \r\n- 6 Mitarbeiter";

// A row holds only a number and a pointer to a literal, so the table can be laid out at compile
// time and owns no memory.
struct Beschreibung
{
    // Compared for equality and not used as an array index, so the numbering may have gaps.
    int code;
    // Decoded with fromUtf8, so the literals must reach the program as UTF-8 or the umlauts come
    // out wrong.
    const char* text;
};

// The rows are in ascending order for the reader only; the search does not rely on it. Each code
// should occur once, because the first match wins. A row for a code that the switch in
// DemoBeschreibung handles would never be read. These texts do not pass through arg(), so the "60
// %" of code 27 needs no special care.
const Beschreibung kBeschreibungen[] = {
    {0, "Es werden Daten für einen Berliner Träger mit mehreren Einrichtungen erzeugt.\r\nDas "
        "Finanzwesen ist All For One: die Kassenläufe der letzten Monate sind gebucht, ihr "
        "Protokoll kann gedruckt werden."},
    {1, "Es werden Daten für eine Brandenburger Einrichtung erzeugt.\r\nDrucken Sie den "
        "Personalbedarf und den Meldebogen."},
    {2, "Es werden Daten für eine Einrichtung in Frankfurt (Oder) erzeugt.\r\nDas Finanzwesen ist "
        "Agenda; der Meldebogen kann gedruckt werden."},
    {4, "Es werden Daten für Wriezen erzeugt: die Beiträge werden mit drei Faktoren berechnet."},
    {5, "Es werden Daten für Königs Wusterhausen erzeugt: Beitrag = Einkommen * F1 * F2 * F3, "
        "begrenzt durch Mindest- und Höchstbeitrag."},
    {6, "Es werden Daten für den Test Finanzwesen Datev für Doskar-Brandenburg erzeugt."},
    {7, "Es werden Daten für eine Brandenburger Zentrale erzeugt, jede Einrichtung mit ihrer "
        "Schule."},
    {8, "Es werden Demodaten für eine Hamburger Einrichtung erstellt."},
    {9, "Es werden Demodaten für eine Hamburger Zentrale mit ihren Einrichtungen erstellt."},
    {10, "Es werden Demodaten für die Hamburger Zentrale mit BV erstellt.\r\n\r\nDie Datenbank ist "
         "bereit für den ersten Posteingang aus einer Hamburger Einrichtung."},
    {11, "Es werden Daten für den Meldebogen an das Statistische Bundesamt erzeugt."},
    {16, "Es werden Daten für den Meldebogen 2015 in Mecklenburg-Vorpommern erzeugt."},
    {17, "Zentrale ohne Kinder für den Test der Verlegung von Kindern.\r\nInstallieren Sie danach "
         "die Einrichtungen des Tests."},
    {18, "Einrichtung mit Kindern für den Test der Verlegung.\r\nEin Kind wird in die andere "
         "Einrichtung verlegt; senden Sie den Postausgang an die Zentrale."},
    {19, "Einrichtung ohne Kinder, in die ein Kind verlegt wird.\r\nLesen Sie den Posteingang der "
         "Zentrale ein."},
    {24, "Es werden Daten für eine Einrichtung in Nordrhein-Westfalen mit den Werten des KiBiz "
         "erzeugt."},
    {25, "Es werden Daten für den Meldebogen in Nordrhein-Westfalen erzeugt."},
    {26, "Es werden Daten für eine Zentrale in Nordrhein-Westfalen erzeugt."},
    {27, "Es werden Daten für die Beitragsberechnung in Sachsen-Anhalt erzeugt (höchstens 60 % "
         "des Beitrags für Geschwisterkinder)."},
    {28, "Es werden Daten für eine sächsische Einrichtung erzeugt."},
    {30, "Es werden Daten für Verträge erzeugt, die zum halben Monat beginnen oder enden."},
    {32, "Einrichtung Kita 51 in Velmar.\r\nSenden Sie den Postausgang an die Beitragsverwaltung "
         "der Zentrale."},
    {33, "Einrichtung Kita 52 in Velmar.\r\nSenden Sie den Postausgang an die Beitragsverwaltung "
         "der Zentrale."},
    {34, "Zentrale in Velmar ohne Kinder, bereit für den Posteingang der Einrichtungen 51 und 52."},
    {35, "Zentrale in Velmar mit den Kindern ihrer Einrichtungen."},
    {36, "Es werden Daten für das Essengeld bedürftiger Kinder erzeugt; die Kosten werden auf "
         "Eltern und Kostenträger aufgeteilt."},
    {37, "Das Jugendamt Heide mit den Daten seiner Träger und Einrichtungen."},
    {38, "Das Jugendamt Heide ohne Daten, bereit für den Posteingang des Trägers."},
    {39, "Die Einrichtung 501 KITA Heide des Trägers Doskar.\r\nSenden Sie den Postausgang an den "
         "Träger."},
    {40, "Der Träger Doskar.\r\nLesen Sie den Posteingang der Einrichtung ein und senden Sie den "
         "Postausgang an das Jugendamt."},
    {41, "Beitragsverwaltung mit Tätigkeiten - \"Eingabe Husum\""},
    {42, "Es werden Daten für eine thüringische Einrichtung erzeugt.\r\nDas Finanzwesen ist "
         "MPS-BTSN; die Läufe der letzten Monate sind gebucht."},
    {43, "Es werden Daten für eine thüringische Zentrale erzeugt.\r\nDas Finanzwesen ist "
         "MPS-BTSN; die Läufe der letzten Monate sind gebucht."},
    {44, "Es werden Daten für eine thüringische Einrichtung mit Essengeld-Bonus erzeugt."},
    {45, "Es werden Daten für eine thüringische Zentrale mit Essengeld-Bonus erzeugt."},
    {46, "Es werden Daten für eine Einrichtung mit der Beitragstabelle der Stadt Jena erzeugt."},
    {47, "Es werden Daten für eine Zentrale mit der Beitragstabelle der Stadt Jena erzeugt."},
    {50, "Testfall: ein SEPA-Lauf mit Erstattungen an Zahler, die zu viel bezahlt haben."},
    {51, "Testfall: ein SEPA-Lauf, der Lastschriften und Erstattungen in einem Lauf bucht."},
    {53, "Testfall: eine Bezahlung wird korrigiert."},
    {55, "Testfall: ein Beitrag wird rückwirkend gesenkt und der zu viel bezahlte Betrag "
         "erstattet."},
    {58, "Testfall Kinderreich\r\n\r\n"},
    {59, "Testfall: die Prognose der Kinderzahlen der nächsten Monate."},
    {60, "Testdaten für\r\n- Essengeld aus Eingabe"},
    {61, "Testfall: Daten für die Übernahme aus einer älteren Programmversion."},
    {64, "Testdaten für das Essengeld mit Bildung und Teilhabe aus der Eingabe."},
    {65, "Testdaten für das Essengeld mit Bildung und Teilhabe aus der Anwesenheit."},
    {70, "Testdaten für das Essengeld aus der Anwesenheit ohne Beitragsverwaltung."},
    {71, "Testfall: Postausgang und Posteingang zwischen Einrichtung und Zentrale, mit den "
         "Kassenbuchdaten Tessaro 1."},
    {74, "Ein Kind wurde zum 15. des Vormonats in eine andere Einrichtung verlegt.\r\nEin Kind "
         "wird zum 15. des nächsten Monats in eine andere Einrichtung verlegt."},
    {78, "Testfall: ein MICOS-Lauf, nachdem sich Adressen von Zahlern geändert haben."},
    {79, "Kassenbücher und Bankkonten mit Kategorien, Kostenstellen, Budgets, monatlichen "
         "Buchungen, Projekten und Statistiken.\r\nDie bisherigen Kassenbuchdaten werden "
         "gelöscht."},
    {80, "Ein Kassenbuch mit acht Kategorien, Budgets und Projekten.\r\nDie bisherigen "
         "Kassenbuchdaten werden gelöscht."},
};

} // namespace

QString DemoBeschreibung(int code)
{
    // Tried before the table, so these codes never reach the search below.
    switch (code) {
    case 12:
        // The inserted name brings its own article, because the template continues directly from
        // "für". Code 12 thus begins with "Es werden Daten für die Einrichtung 1 erzeugt."
        return QString::fromUtf8(kDrumlin).arg(QStringLiteral("die Einrichtung 1"));
    case 13:
        return QString::fromUtf8(kDrumlin).arg(QStringLiteral("die Einrichtung 2"));
    // Both codes give the same text, so the description alone does not tell these two scenarios
    // apart.
    case 14:
    case 15:
        return QString::fromUtf8(kDrumlin).arg(QStringLiteral("die Zentrale"));
    case 20:
    case 21:
        return QString::fromUtf8(kHarvel);
    case 62:
    case 63:
        return QString::fromUtf8(kDienstplan);
    // Leaves the switch without a result, which hands the code on to the table search.
    default:
        break;
    }
    // A linear search from the top: code 4 passes the rows for 0, 1 and 2 and stops at the fourth.
    // The table is small, and one call searches it at most once.
    for (const Beschreibung& b : kBeschreibungen)
        if (b.code == code)
            return QString::fromUtf8(b.text);
    // Reached by codes with no row, for example 3 or 22. Codes 72, 73 and 81, which the demo
    // dispatch knows, also end here.
    return {};
}
