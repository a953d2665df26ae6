/*
 * Holds the fixed list of user rights and finds a caption by its number. Rechte builds the table
 * on first use and hands out a view of it. RechtCaption searches that same view, so a list of the
 * rights and a lookup by id cannot disagree on a text.
 */
#include "base/rights_table.h"

// Gives a view, not a copy: callers read the rows in place, and the const element type keeps them
// from changing a caption for everyone else.
std::span<const TRecht_Record> Rechte()
{
    // The array has to be static because the returned span only points at the rows; a plain local
    // array would be gone when the function returns. It is filled once, on the first call, and C++
    // guards that step when several threads arrive together. The ids follow no numeric order (100,
    // 106, 105, and 704 long after 707), so a binary search would miss rows. Each id appears once.
    static const TRecht_Record rows[] = {
        {100, QStringLiteral("Bearbeiter verwalten")},
        {106, QStringLiteral("Rechte verwalten")},
        {105, QStringLiteral("Adressen bearbeiten")},
        {101, QStringLiteral("Eigene Adresse bearbeiten")},
        {104, QStringLiteral("Einrichtungen verwalten")},
        {102, QStringLiteral("Bankleitzahlen verwalten")},
        {103, QStringLiteral("Bearbeiter darf alle Druckvorlagen benutzen")},
        {901, QStringLiteral("Daten sichern (Backup)")},
        {902, QStringLiteral("Daten wiederherstellen (Restore)")},
        {903, QStringLiteral("Druckvorlagen verwalten")},
        {707, QStringLiteral("Wiedervorlagen verwalten")},
        {701, QStringLiteral("Posteingang verwalten")},
        {702, QStringLiteral("Postausgang verwalten")},
        {703, QStringLiteral("Mailinglisten verwalten")},
        {107, QStringLiteral("Serien-E-Mails verschicken")},
        {205, QStringLiteral("Kinder anzeigen")},
        {200, QStringLiteral("Kinder,Eltern,Gruppen anzeigen und bearbeiten")},
        {201, QStringLiteral("Kinder löschen")},
        {206, QStringLiteral("Kinder in andere Einrichtung verlegen")},
        {207, QStringLiteral("Kinder archivieren")},
        {204, QStringLiteral("medizinische Daten zum Kind")},
        {202, QStringLiteral("Kinderstatistik anzeigen")},
        {203, QStringLiteral("Kinderstatistik erstellen")},
        {300, QStringLiteral("Eltern anzeigen")},
        {302, QStringLiteral("Bankverbindung der Eltern anzeigen und bearbeiten")},
        {301, QStringLiteral("gesperrtes Elternhaus zur Bearbeitung freigeben")},
        {400, QStringLiteral("Mitarbeiter anzeigen")},
        {401, QStringLiteral("Mitarbeiterhistorie bearbeiten")},
        {402, QStringLiteral("Mitarbeiterdienstplan bearbeiten")},
        {403, QStringLiteral("Mitarbeiterstatistik anzeigen")},
        {404, QStringLiteral("Mitarbeiter Unfallanzeigen bearbeiten")},
        {1007, QStringLiteral("Beitragsverwaltung anzeigen")},
        {1000, QStringLiteral("in der Beitragsverwaltung arbeiten")},
        {1012, QStringLiteral("Beitragsverwaltung Zahlungseingang neu aufteilen")},
        {1010, QStringLiteral("das Personenkonto 2 bearbeiten")},
        {1001, QStringLiteral("Jahressoll erstellen")},
        {1011, QStringLiteral("Jahressoll für alle Jahre erstellen")},
        {1008, QStringLiteral("Jahresabschluss erstellen")},
        {1005, QStringLiteral("Verträge bearbeiten, die durch den Posteingang erzeugt wurden")},
        {1006, QStringLiteral("Alte Verträge bearbeiten")},
        {1009, QStringLiteral("mit Modul Kinderpositionen arbeiten")},
        {600, QStringLiteral("Kassen-Lauf anzeigen")},
        {601, QStringLiteral("Kassen-Lauf ausführen")},
        {602, QStringLiteral("Kassen-Lauf zurücknehmen / Sammelbezahlung löschen")},
        {500, QStringLiteral("Mahn-Lauf anzeigen")},
        {501, QStringLiteral("Mahn-Parameter bearbeitem")},
        {502, QStringLiteral("Mahn-Lauf ausführen")},
        {503, QStringLiteral("Mahn-Lauf zurücknehmen")},
        {1002, QStringLiteral("Bezahlung/Zahler(OP) bearbeiten")},
        {1003, QStringLiteral("Offene Posten Liste drucken")},
        {1004, QStringLiteral("Offene Posten bezahlen bis Stichtag")},
        {1101, QStringLiteral("Rechnungen bearbeiten")},
        {1100, QStringLiteral("Preise bearbeiten")},
        {1201, QStringLiteral("Inventar verwalten")},
        {1102, QStringLiteral("Essengeld verwalten")},
        {1103, QStringLiteral("Zusatzstunden verwalten")},
        {1300, QStringLiteral("Vereinsverwaltung")},
        {1301, QStringLiteral("Vereinsverwaltung - Kassierung")},
        {1400, QStringLiteral("Tessaro")},
        {1401, QStringLiteral("Tessaro - Kassenbuch, Bankkonten und Budget anlegen")},
        {1402, QStringLiteral("Tessaro - Kassenbücher anderer Bearbeiter bearbeiten")},
        {1403, QStringLiteral("Tessaro - Statistik anzeigen")},
        {1404, QStringLiteral("Tessaro - Statistik bearbeiten")},
        {1500, QStringLiteral("Modul Jugendamt")},
        {704,
         QStringLiteral("Modul Kinder von Vaxo-Standardschnittstelle / Littlebird übernehmen")},
        {705, QStringLiteral("Modul Datenaustausch Morvida")},
        {706, QStringLiteral("Modul CSV-Export (Korrin)")},
    };
    // The span takes its length from the array, so a new row reaches every loop over Rechte
    // without a count to adjust.
    return rows;
}

QString RechtCaption(int id)
{
    // Compares row by row in table order and stops at the first match: 106 fails against 100,
    // matches the second row and gives "Rechte verwalten". 108 matches no row and falls through to
    // the end.
    for (const TRecht_Record& row : Rechte()) {
        if (row.id == id)
            return row.caption;
    }
    // No row has an empty caption, so an empty result can only mean an unknown id.
    return QString();
}
