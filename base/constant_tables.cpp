#include "base/constant_tables.h"

#include "base/db/sql_quotes.h"

#include <algorithm>

std::span<const QString> QuyTableNames()
{
    static const QString names[] = {
        QStringLiteral("VQ_PAR"),           QStringLiteral("VQ_KITA"),
        QStringLiteral("VQ_ELTERN"),        QStringLiteral("VQ_KIND"),
        QStringLiteral("VQ_UNIVERS"),       QStringLiteral("VQ_ADR"),
        QStringLiteral("VQ_GRUPPE"),        QStringLiteral("VQ_KINDHIS"),
        QStringLiteral("VQ_BEIORT"),        QStringLiteral("VQ_BEITRAG"),
        QStringLiteral("VQ_BEITAB"),        QStringLiteral("VQ_BEILIS"),
        QStringLiteral("VQ_BEILISX"),       QStringLiteral("VQ_ELTHIS"),
        QStringLiteral("VQ_BEIZAHL"),       QStringLiteral("VQ_DTA"),
        QStringLiteral("VQ_DTAY"),          QStringLiteral("VQ_DTAX"),
        QStringLiteral("VQ_BEILISE"),       QStringLiteral("VQ_DRUCKV"),
        QStringLiteral("VQ_STATUS"),        QStringLiteral("VQ_BLZ"),
        QStringLiteral("VQ_CALCW"),         QStringLiteral("VQ_CALCF"),
        QStringLiteral("VQ_CALCT"),         QStringLiteral("VQ_BEILISY"),
        QStringLiteral("VQ_OLDNUM"),        QStringLiteral("VQ_POST2X"),
        QStringLiteral("VQ_LOCK"),          QStringLiteral("VQ_MAHN"),
        QStringLiteral("VQ_MAHNK"),         QStringLiteral("VQ_MAHNX"),
        QStringLiteral("VQ_KINDHISV"),      QStringLiteral("VQ_KINDKRANKHEIT"),
        QStringLiteral("VQ_KINDIMPFUNG"),   QStringLiteral("VQ_IMPFUNG"),
        QStringLiteral("VQ_KRANKHEIT"),     QStringLiteral("VQ_STATK"),
        QStringLiteral("VQ_STATKX"),        QStringLiteral("VQ_TERMIN"),
        QStringLiteral("VQ_TODO"),          QStringLiteral("VQ_WIEDERV"),
        QStringLiteral("VQ_MAHNG"),         QStringLiteral("VQ_BEILISEX"),
        QStringLiteral("VQ_MITHIS"),        QStringLiteral("VQ_MITX"),
        QStringLiteral("VQ_BRIEF"),         QStringLiteral("VQ_BRIEFADR"),
        QStringLiteral("VQ_RICHVIEW"),      QStringLiteral("VQ_STATKB"),
        QStringLiteral("VQ_BLOG"),          QStringLiteral("VQ_BLOGK"),
        QStringLiteral("VQ_POSTEINGANG"),   QStringLiteral("VQ_STATKBS"),
        QStringLiteral("VQ_RVMODULE"),      QStringLiteral("VQ_STATDRESDEN"),
        QStringLiteral("VQ_PREISE"),        QStringLiteral("VQ_RECH"),
        QStringLiteral("VQ_REX"),           QStringLiteral("VQ_BUENDENV"),
        QStringLiteral("VQ_BUENDENVX"),     QStringLiteral("VQ_MITANW"),
        QStringLiteral("VQ_KALSTA"),        QStringLiteral("VQ_PLANER"),
        QStringLiteral("VQ_MITURLAUB"),     QStringLiteral("VQ_XBELEGUNG"),
        QStringLiteral("VQ_XBELEGUNG2"),    QStringLiteral("VQ_BEISTUFE"),
        QStringLiteral("VQ_BEISTUFE_S"),    QStringLiteral("VQ_BEISTUFE_Z"),
        QStringLiteral("VQ_POSTEINGX"),     QStringLiteral("VQ_LOGBUCH"),
        QStringLiteral("VQ_KINDBEHIN"),     QStringLiteral("VQ_KINDGRUPPE"),
        QStringLiteral("VQ_MITGRUPPE"),     QStringLiteral("VQ_INVENTAR"),
        QStringLiteral("VQ_INVINSP"),       QStringLiteral("VQ_ZE2CSV"),
        QStringLiteral("VQ_ZE2CSVX"),       QStringLiteral("VQ_AUTOBVAKTENZ"),
        QStringLiteral("VQ_ESSENGELD"),     QStringLiteral("VQ_EGEINGABE"),
        QStringLiteral("VQ_BEOB"),          QStringLiteral("VQ_MAIL"),
        QStringLiteral("VQ_KINDFOERD"),     QStringLiteral("VQ_KINDZUS"),
        QStringLiteral("VQ_KINDZUSX"),      QStringLiteral("VQ_TAGEBUCH"),
        QStringLiteral("VQ_BLOGT"),         QStringLiteral("VQ_VVWHIS"),
        QStringLiteral("VQ_VVWKASSIERUNG"), QStringLiteral("VQ_PREISHIS"),
        QStringLiteral("VQ_GRUPPEOEFF"),    QStringLiteral("VQ_ADR_U"),
        QStringLiteral("VQ_BEIMON"),        QStringLiteral("VQ_QIVKAT"),
        QStringLiteral("VQ_QIV"),           QStringLiteral("VQ_QIVEA"),
        QStringLiteral("VQ_QIVUDGET"),      QStringLiteral("VQ_FRFAELLE"),
        QStringLiteral("VQ_BEISAMMEL"),     QStringLiteral("VQ_KLASSE"),
        QStringLiteral("VQ_UNFALL"),        QStringLiteral("VQ_QIVKST"),
        QStringLiteral("VQ_SQL"),           QStringLiteral("VQ_QIVSTAT"),
        QStringLiteral("VQ_QIVSTATX"),      QStringLiteral("VQ_ESSENGADR"),
        QStringLiteral("VQ_TERMINX"),       QStringLiteral("VQ_KINDMELDUNG"),
        QStringLiteral("VQ_KINDBRENNP"),    QStringLiteral("VQ_BEIORTP"),
        QStringLiteral("VQ_ADRMELDUNG"),    QStringLiteral("VQ_PARHIS"),
        QStringLiteral("VQ_DIRECH"),        QStringLiteral("VQ_DIREX"),
        QStringLiteral("VQ_ADR_PAR"),       QStringLiteral("VQ_KINDGUTSCHEIN"),
        QStringLiteral("VQ_SCHICHT"),       QStringLiteral("VQ_SCHICHTX"),
        QStringLiteral("VQ_SCHICHTE"),      QStringLiteral("VQ_BERLINPASS"),
        QStringLiteral("VQ_KITA_PK"),       QStringLiteral("VQ_ROLLE"),
        QStringLiteral("VQ_GROUPBOX"),      QStringLiteral("VQ_DAVON"),
        QStringLiteral("VQ_DAVONX"),        QStringLiteral("VQ_QIVPROJEKT"),
        QStringLiteral("VQ_EXTNUM"),        QStringLiteral("VQ_DOSVELLAUF"),
        QStringLiteral("VQ_DOSVELLAUFX"),   QStringLiteral("VQ_UNFALL_MIT"),
        QStringLiteral("VQ_KIND_U"),        QStringLiteral("VQ_DTAIBAN"),
        QStringLiteral("VQ_XBSB"),          QStringLiteral("VQ_KINDHISA"),
        QStringLiteral("VQ_BIC"),           QStringLiteral("VQ_NOTIZ"),
        QStringLiteral("VQ_KINDKOMMUNE"),   QStringLiteral("VQ_BEOBHIS"),
        QStringLiteral("VQ_VERS"),          QStringLiteral("VQ_VERSADR"),
        QStringLiteral("VQ_XPELVARNOLAUF"), QStringLiteral("VQ_XPELVARNOLAUFX"),
        QStringLiteral("VQ_KINDPOS"),       QStringLiteral("VQ_YQIMPORT"),
        QStringLiteral("VQ_WVUSER"),
    };
    return names;
}

std::span<const TAdressart_Record> Adressarten()
{
    // U stands after V, as it always has.
    static const TAdressart_Record rows[] = {
        {u'0', QStringLiteral("Eigene Adress des Benutzers")},
        {u'1', QStringLiteral("1. Erziehungsberechtigte")},
        {u'2', QStringLiteral("2. Erziehungsberechtigter")},
        {u'A', QStringLiteral("Arzt")},
        {u'B', QStringLiteral("Bediener des Programms")},
        {u'C', QStringLiteral("Landkreis")},
        {u'D', QStringLiteral("Schule")},
        {u'E', QStringLiteral("Einrichtungen Kitas")},
        {u'F', QStringLiteral("Lehrer")},
        {u'G', QStringLiteral("auswärtige Gemeinde (BV_Kommune)")},
        {u'H', QStringLiteral("Hersteller für Inventar")},
        {u'I', QStringLiteral("Einzelintegration (für Jugendamt)")},
        {u'J', QStringLiteral("Einzelintegration (für Jugendamt)")},
        {u'K', QStringLiteral("Krankenkasse")},
        {u'L', QStringLiteral("Lieferant für Inventar")},
        {u'M', QStringLiteral("Mitarbeiter der Einrichtungen")},
        {u'N', QStringLiteral("Unfallkasse")},
        {u'Q', QStringLiteral("Kunde")},
        {u'S', QStringLiteral("Sonstige")},
        {u'T', QStringLiteral("Träger")},
        {u'V', QStringLiteral("Adresse des Vereins")},
        {u'U', QStringLiteral("BlogAutor")},
        {u'W', QStringLiteral("Weitere Adressen zum Elternhaus / Kind")},
        {u'Y', QStringLiteral("Gebäude zur Kita für Meldebogen Potsdam")},
        {u'Z', QStringLiteral("Zahler")},
    };
    return rows;
}

std::span<const TWVuser_EreignisRec> WVuserEreignisse()
{
    static const TWVuser_EreignisRec rows[] = {
        {0, QStringLiteral("deaktiviert")},
        {1, QStringLiteral("Geburt")},
        {2, QStringLiteral("Wechsel von Krippe in Kindergarten")},
        {3, QStringLiteral("Einschulung")},
        {4, QStringLiteral("Abgang Hort")},
    };
    return rows;
}

std::span<const TWVuser_VorNachRec> WVuserVorNach()
{
    static const TWVuser_VorNachRec rows[] = {
        {0, QStringLiteral("vor")},
        {1, QStringLiteral("nach")},
    };
    return rows;
}

std::span<const TWVuser_EinheitRec> WVuserEinheiten()
{
    static const TWVuser_EinheitRec rows[] = {
        {0, QStringLiteral("Tage")},
        {1, QStringLiteral("Wochen")},
        {2, QStringLiteral("Monate")},
        {3, QStringLiteral("Jahre")},
    };
    return rows;
}

std::span<const TDruckpfadeFastReport_Record> DruckpfadeFastReport()
{
    static const TDruckpfadeFastReport_Record rows[] = {
        {QStringLiteral("Kind"), QStringLiteral("Kinderblatt")},
        {QStringLiteral("Eltern"), QStringLiteral("Elternblatt")},
        {QStringLiteral("Mitarbeiter"), QStringLiteral("Mitarbeiterblatt")},
        {QStringLiteral("Unfall_Mitarbeiter"), QStringLiteral("Mitarbeiter Unfallmeldung")},
    };
    return rows;
}

std::span<const TQivBelegNummernModus_Record> QivBelegNummernModi()
{
    static const TQivBelegNummernModus_Record rows[] = {
        {0, QStringLiteral("Belegnummern von Hand vergeben")},
        {1, QStringLiteral("Belegnummern pro Monat vergeben (gemeinsam für alle Finanzkonten)")},
        {2, QStringLiteral("Belegnummern pro Finanzkonto und Monat vergeben")},
    };
    return rows;
}

// There is no format 2.
std::span<const TQivBelegNummernFormat_Record> QivBelegNummernFormate()
{
    static const TQivBelegNummernFormat_Record rows[] = {
        {0, QStringLiteral("Belegnummer JJJJMMxxxx ohne Leerzeichen")},
        {1, QStringLiteral("Belegnummer JJJJ MM xxxx mit Leerzeichen")},
        {3, QStringLiteral("Belegnummer JJJJ-MM-xxxx mit Bindestrich")},
    };
    return rows;
}

std::span<const TDiRechRechnungsnummernModus_Record> DiRechRechnungsnummernModi()
{
    static const TDiRechRechnungsnummernModus_Record rows[] = {
        {0, QStringLiteral("Rechnungsnummern von Hand vergeben")},
        {1, QStringLiteral("Rechnungsnummern pro Monat vergeben")},
        {2, QStringLiteral("Rechnungsnummern pro Jahr vergeben")},
    };
    return rows;
}

std::span<const TDiRechRechnungsnummernFormat_Record> DiRechRechnungsnummernFormate()
{
    static const TDiRechRechnungsnummernFormat_Record rows[] = {
        {0, QStringLiteral("Rechnungsnummer JJJJMMxxxx ohne Leerzeichen")},
        {1, QStringLiteral("Rechnungsnummer JJJJ MM xxxx mit Leerzeichen")},
        {3, QStringLiteral("Rechnungsnummer JJJJ-MM-xxxx mit Bindestrich")},
    };
    return rows;
}

std::span<const TRegionalisierung_Record> Regionalisierungen()
{
    static const TRegionalisierung_Record rows[] = {
        {1, QStringLiteral("BW"), QStringLiteral("Baden Würtemberg")},
        {2, QStringLiteral("BY"), QStringLiteral("Bayern")},
        {3, QStringLiteral("BE"), QStringLiteral("Berlin")},
        {4, QStringLiteral("BB"), QStringLiteral("Brandenburg")},
        {5, QStringLiteral("HB"), QStringLiteral("Bremen")},
        {6, QStringLiteral("HH"), QStringLiteral("Hamburg")},
        {7, QStringLiteral("HE"), QStringLiteral("Hessen")},
        {8, QStringLiteral("MV"), QStringLiteral("Mecklenburg-Vorpommern")},
        {9, QStringLiteral("NI"), QStringLiteral("Niedersachsen")},
        {10, QStringLiteral("NW"), QStringLiteral("Nordrhein-Westfalen")},
        {11, QStringLiteral("RP"), QStringLiteral("Rheinland-Pfalz")},
        {12, QStringLiteral("SL"), QStringLiteral("Saarland")},
        {13, QStringLiteral("SN"), QStringLiteral("Sachsen")},
        {14, QStringLiteral("ST"), QStringLiteral("Sachsen-Anhalt")},
        {15, QStringLiteral("SH"), QStringLiteral("Schleswig Holstein")},
        {16, QStringLiteral("TH"), QStringLiteral("Thüringen")},
    };
    return rows;
}

std::span<const TLogbuch_Record> LogbuchCodes()
{
    static const TLogbuch_Record rows[] = {
        {0, QStringLiteral("Nop")},
        {1, QStringLiteral("Reorganisieren")},
        {2, QStringLiteral("Installiert am")},
        {3, QStringLiteral("Tägliche Aktualisierun")},
        {4, QStringLiteral("Druckvorlagen importiert")},
        {5, QStringLiteral("Beitragstabelle geändert")},
        {6, QStringLiteral("Druckzeit")},
        {7, QStringLiteral("Demodaten installiert")},
        {8, QStringLiteral("Monatliche Aktualisierung")},
        {9, QStringLiteral("Kita umbenannt")},
        {10, QStringLiteral("Adresse Bankverbindung geändert")},
        {11, QStringLiteral("Standardzahler geändert")},
        {12, QStringLiteral("Globale Parameter geändert")},
        {13, QStringLiteral("Aufruf mit SQL-Server")},
        {14, QStringLiteral("Postausgang am")},
        {15, QStringLiteral("BeilisX Ist geändert")},
        {16, QStringLiteral("Kita angelegt")},
        {17, QStringLiteral("Update eine Kita")},
        {18, QStringLiteral("Mailingliste")},
        {19, QStringLiteral("Kinder archiviert")},
        {20, QStringLiteral("SEPA-Lauf für Mitarbeiter")},
        {21, QStringLiteral("Trägerbeitrag eintragen")},
    };
    return rows;
}

std::span<const TBV_BeizahlCalcModus_Record> BeizahlCalcModi()
{
    static const TBV_BeizahlCalcModus_Record rows[] = {
        {u'%', QStringLiteral("% vom Gesamtbetrag")},
        {u'A', QStringLiteral("Euro vom Gesamtbetrag")},
        {u'R', QStringLiteral("Rest vom Gesamtbetrag")},
        {u'D', QStringLiteral("Alles bis auf ... Euro vom Gesamtbetrag")},
        {u'E', QStringLiteral("Alles bis auf ... Euro pro Anwesenheitstag")},
        {u'F', QStringLiteral("Euro pro Anwesenheitstag")},
        {u'P', QStringLiteral("Alles bis auf ... Euro pro Essengeldportion")},
        {u'Q', QStringLiteral("Euro pro Essengeldportion")},
    };
    return rows;
}

std::span<const TBV_BeitabCalcModus_Record> BeitabCalcModi()
{
    static const TBV_BeitabCalcModus_Record rows[] = {
        {u'A', QStringLiteral("A = Fixbetrag + Einkommen * Faktor / 100 gerundet auf Euro")},
        {u'E', QStringLiteral("E = Fixbetrag + Einkommen * Faktor / 100 gerundet auf Cent")},
        {u'F', QStringLiteral("F = Friedland (Fixbetrag + Einkommen * Faktor)")},
        {u'N', QStringLiteral("N = Fixbetrag + Beitrag")},
        {u'T', QStringLiteral(
                   "T = Fixbetrag + Einkommen * Faktor1 * Faktor2 * Faktor3 gerundet auf Cent")},
        {u'W', QStringLiteral("W = Woltersdorf (Mindestbeitrag oder Einkommen * Faktor1 * Faktor2 "
                              "oder Maxbeitrag)")},
        {u'G', QStringLiteral(
                   "G = Fixbetrag + Einkommen * Faktor1 * Faktor2 * Faktor3 gerundet auf 50 Cent")},
        {u'K', QStringLiteral("K = Königswusterhausen (Mindestbetrag oder Einkommen * Faktor1 * "
                              "Faktor2 oder Maxbeitrag)")},
        {u'J', QStringLiteral("J = Jena (Mindestbetrag oder Einkommen * Faktor * Faktor2 * Faktor "
                              "3 oder Maxbeitrag gerundet auf ganze Euro)")},
        {u'S', QStringLiteral("S = Beitrag = (Grundbetrag + Einkommen/100 * Faktor)  x Faktor 2 x "
                              "Faktor 3 gerundet auf Euro (Wittenberge)")},
    };
    return rows;
}

// There is no mode 11.
std::span<const TBV_CalcModus_Record> BVCalcModi()
{
    static const TBV_CalcModus_Record rows[] = {
        {0, QStringLiteral("Monatsweise (der erste Monat wird ignoriert, wenn der Vertrag nicht am "
                           "Monatsersten beginnt.)")},
        {1,
         QStringLiteral(
             "Taggenau (Beitrag pro Tag = Beitrag pro Monat * 12 Monate  / 365 Tage)  gerundet")},
        {2, QStringLiteral(
                "Taggenau (Beitrag pro Tag = Beitrag pro Monat  / Tage im Monat)  gerundet")},
        {3, QStringLiteral("Monatsweise (der erste Monat wird voll berechnet, auch wenn der "
                           "Vertrag nicht am Monatsersten beginnt.)")},
        {4, QStringLiteral(
                "Taggenau (Beitrag pro Tag = Beitrag pro Monat  / Tage im Monat)  nicht gerundet")},
        {5, QStringLiteral("Halber Monat (Aufnahme vor dem 15. des Monats ein ganzer Beitrag, "
                           "danach ein halber Beitrag)")},
        {6, QStringLiteral(
                "Taggenau (Beitrag pro Tag = Beitrag pro Monat * 12  / 365)  nicht gerundet")},
        {7, QStringLiteral("Taggenau bezogen auf die Arbeitstage im Monat (Mo-Fr ohne Feiertage)")},
        {8, QStringLiteral("Taggenau bezogen auf 20 Arbeitstage im Monat (Mo-Fr ohne Feiertage)")},
        {9,
         QStringLiteral(
             "Aufnahme bis zum xx. des Monats ganzer Monatsbeitrag danach halber Monatsbeitrag")},
        {10,
         QStringLiteral("Taggenau (Beitrag pro Tag = Beitrag pro Monat  / 30)  nicht gerundet")},
        {12, QStringLiteral("Taggenau (Landkreis Mecklenburgische Seenplatte)")},
    };
    return rows;
}

std::span<const TALTEVERTRAEGEMODUS_Record> AlteVertraegeModi()
{
    static const TALTEVERTRAEGEMODUS_Record rows[] = {
        {1, QStringLiteral("vor diesem Monat")},
        {2, QStringLiteral("vor dem Vormonat")},
        {6, QStringLiteral("vor 6 Monaten")},
        {12, QStringLiteral("vor 12 Monaten")},
        {100, QStringLiteral("vor diesem Kita-Jahr")},
        {101, QStringLiteral("vor dem letzten Postausgang")},
    };
    return rows;
}

std::span<const TSepaMandatsreferenz_Modus_Record> SepaMandatsreferenzModi()
{
    static const TSepaMandatsreferenz_Modus_Record rows[] = {
        {0, QStringLiteral("wird vom Bearbeiter festgelegt.")},
        {1, QStringLiteral("wird aus dem Personenkonto erzeugt.")},
        {2, QStringLiteral("wird aus dem Personenkonto + Mandatdatum erzeugt.")},
    };
    return rows;
}

// The third row repeats kind 1; a lookup by kind finds "Essengeld Kinder".
std::span<const TParHis_Art_Record> ParHisArten()
{
    static const TParHis_Art_Record rows[] = {
        {1, QStringLiteral("Essengeld Kinder")},
        {2, QStringLiteral("Essengeld Mitarbeiter")},
        {1, QStringLiteral("Zusatzstunden")},
    };
    return rows;
}

std::span<const TSTATK_Record> StatkDimensionen()
{
    static const TSTATK_Record rows[] = {
        {15, QStringLiteral("Geschlecht")},
        {1, QStringLiteral("Beitragsart")},
        {2, QStringLiteral("Betreuung")},
        {13, QStringLiteral("Betreuung & Betreuungszeit")},
        {14, QStringLiteral("Betreuungszeit")},
        {3, QStringLiteral("Staatsangehörigkeit")},
        {4, QStringLiteral("Herkunftsland")},
        {5, QStringLiteral("Sprache")},
        {6, QStringLiteral("Konfession")},
        {7, QStringLiteral("Behinderung")},
        {8, QStringLiteral("Brennpunkt")},
        {12, QStringLiteral("Auswärtig")},
        {16, QStringLiteral("Familienstand")},
        {10, QStringLiteral("Alter in Jahren")},
        {9, QStringLiteral("Berliner Altersgruppen")},
        {11, QStringLiteral("Berliner Beitragsgruppen")},
    };
    return rows;
}

std::span<const THamburger_Beitragsart_Record> HamburgerBeitragsarten()
{
    static const THamburger_Beitragsart_Record rows[] = {
        {u'U', QStringLiteral("U04       "), QStringLiteral("Krippe 4 Stunden"), 4, 0.0529, 3.3},
        {u'U', QStringLiteral("U06       "), QStringLiteral("Krippe 6 Stunden"), 6, 0.0754, 3.3},
        {u'U', QStringLiteral("U08       "), QStringLiteral("Krippe 8 Stunden"), 8, 0.092, 3.3},
        {u'U', QStringLiteral("U10       "), QStringLiteral("Krippe 10 Stunden"), 10, 0.1145, 3.3},
        {u'U', QStringLiteral("U12       "), QStringLiteral("Krippe 12 Stunden"), 12, 0.152, 3.3},
        {u'K', QStringLiteral("A02       "), QStringLiteral("A-VSK 2 Stunden"), 2, 0.0259, 2.2},
        {u'K', QStringLiteral("A03       "), QStringLiteral("A-VSK 3 Stunden"), 3, 0.0352, 2.2},
        {u'K', QStringLiteral("A05       "), QStringLiteral("A-VSK 5 Stunden"), 5, 0.0506, 2.2},
        {u'K', QStringLiteral("A07       "), QStringLiteral("A-VSK 7 Stunden"), 7, 0.067, 2.2},
        {u'K', QStringLiteral("E04       "), QStringLiteral("Elementar 4 Stunden"), 4, 0.0329, 2.2},
        {u'K', QStringLiteral("E05       "), QStringLiteral("Elementar 5 Stunden ohne Mittag"), 5,
         0.0373, 2.2},
        {u'K', QStringLiteral("E05M      "), QStringLiteral("Elementar 5 Stunden mit Mittag"), 5,
         0.0373, 2.2},
        {u'K', QStringLiteral("E06       "), QStringLiteral("Elementar 6 Stunden"), 6, 0.0442, 3},
        {u'K', QStringLiteral("E08       "), QStringLiteral("Elementar 8 Stunden"), 8, 0.0558, 3},
        {u'K', QStringLiteral("E10       "), QStringLiteral("Elementar 10 Stunden"), 10, 0.0695, 3},
        {u'K', QStringLiteral("E12       "), QStringLiteral("Elementar 12 Stunden"), 12, 0.0923, 3},
        {u'K', QStringLiteral("F0_05     "), QStringLiteral("Frühförderung 5 Stunden"), 5, 0.1136,
         2.2},
        {u'K', QStringLiteral("F0_06     "), QStringLiteral("Frühförderung 6 Stunden"), 6, 0.131,
         2.2},
        {u'K', QStringLiteral("F0_08     "), QStringLiteral("Frühförderung 8 Stunden"), 8, 0.1662,
         2.2},
        {u'K', QStringLiteral("F0_10     "), QStringLiteral("Frühförderung 10 Stunden"), 10, 0.1838,
         2.2},
        {u'K', QStringLiteral("F0_12     "), QStringLiteral("Frühförderung 12 Stunden"), 12, 0.2015,
         2.2},
        {u'K', QStringLiteral("F1_05     "), QStringLiteral("Frühförderung Stufe 1  5 Stunden"), 5,
         0.1718, 2.2},
        {u'K', QStringLiteral("F1_06     "), QStringLiteral("Frühförderung Stufe 1  6 Stunden"), 6,
         0.1959, 2.2},
        {u'K', QStringLiteral("F1_08     "), QStringLiteral("Frühförderung Stufe 1  8 Stunden"), 8,
         0.2441, 2.2},
        {u'K', QStringLiteral("F1_10     "), QStringLiteral("Frühförderung Stufe 1  10 Stunden"),
         10, 0.2682, 2.2},
        {u'K', QStringLiteral("F1_12     "), QStringLiteral("Frühförderung Stufe 1  12 Stunden"),
         12, 0.2923, 2.2},
        {u'K', QStringLiteral("F2_05     "), QStringLiteral("Frühförderung Stufe 2  5 Stunden"), 5,
         0.2438, 2.2},
        {u'K', QStringLiteral("F2_06     "), QStringLiteral("Frühförderung Stufe 2  6 Stunden"), 6,
         0.2749, 2.2},
        {u'K', QStringLiteral("F2_08     "), QStringLiteral("Frühförderung Stufe 2  8 Stunden"), 8,
         0.3369, 2.2},
        {u'K', QStringLiteral("F2_10     "), QStringLiteral("Frühförderung Stufe 2  10 Stunden"),
         10, 0.3682, 2.2},
        {u'K', QStringLiteral("F2_12     "), QStringLiteral("Frühförderung Stufe 2  12 Stunden"),
         12, 0.3992, 2.2},
        {u'K', QStringLiteral("F3_05     "), QStringLiteral("Frühförderung Stufe 3  5 Stunden"), 5,
         0.33, 2.2},
        {u'K', QStringLiteral("F3_06     "), QStringLiteral("Frühförderung Stufe 3  6 Stunden"), 6,
         0.3633, 2.2},
        {u'K', QStringLiteral("F3_08     "), QStringLiteral("Frühförderung Stufe 3  8 Stunden"), 8,
         0.4303, 2.2},
        {u'K', QStringLiteral("F3_10     "), QStringLiteral("Frühförderung Stufe 3  10 Stunden"),
         10, 0.4636, 2.2},
        {u'K', QStringLiteral("F3_12     "), QStringLiteral("Frühförderung Stufe 3  12 Stunden"),
         12, 0.4969, 2.2},
        {u'K', QStringLiteral("F4_05     "), QStringLiteral("Frühförderung Stufe 4  5 Stunden"), 5,
         0.4244, 2.2},
        {u'K', QStringLiteral("F4_06     "), QStringLiteral("Frühförderung Stufe 4  6 Stunden"), 6,
         0.4897, 2.2},
        {u'K', QStringLiteral("F4_08     "), QStringLiteral("Frühförderung Stufe 4  8 Stunden"), 8,
         0.6208, 2.2},
        {u'K', QStringLiteral("F4_10     "), QStringLiteral("Frühförderung Stufe 4  10 Stunden"),
         10, 0.6862, 2.2},
        {u'K', QStringLiteral("F4_12     "), QStringLiteral("Frühförderung Stufe 4  12 Stunden"),
         12, 0.7515, 2.2},
        {u'K', QStringLiteral("F5_05     "), QStringLiteral("Frühförderung Stufe 5  5 Stunden"), 5,
         0.6054, 2.2},
        {u'K', QStringLiteral("F5_06     "), QStringLiteral("Frühförderung Stufe 5  6 Stunden"), 6,
         0.6992, 2.2},
        {u'K', QStringLiteral("F5_08     "), QStringLiteral("Frühförderung Stufe 5  8 Stunden"), 8,
         0.8867, 2.2},
        {u'K', QStringLiteral("F5_10     "), QStringLiteral("Frühförderung Stufe 5  10 Stunden"),
         10, 0.9805, 2.2},
        {u'K', QStringLiteral("F5_12     "), QStringLiteral("Frühförderung Stufe 5  12 Stunden"),
         12, 1.0741, 2.2},
        {u'H', QStringLiteral("H02       "), QStringLiteral("Hort 2 Stunden"), 2, 0.0342, 2.2},
        {u'H', QStringLiteral("H03       "), QStringLiteral("Hort 3 Stunden"), 3, 0.037, 2.2},
        {u'H', QStringLiteral("H05       "), QStringLiteral("Hort 5 Stunden"), 5, 0.0427, 2.2},
        {u'H', QStringLiteral("H07       "), QStringLiteral("Hort 7 Stunden"), 7, 0.0519, 2.2},
    };
    return rows;
}

std::span<const TMV_Schluessel_Record> MVSchluesselPaedagogisch()
{
    static const TMV_Schluessel_Record rows[] = {
        {QStringLiteral("100"), QStringLiteral("Staatlich anerkannte/r Erzieher/in")},
        {QStringLiteral("101"),
         QStringLiteral("in Ausbildung zum/zur Staatlich anerkannten Erzieher/in")},
        {QStringLiteral("110"),
         QStringLiteral("Diplompädagoge/in mit dem Nachweis sozialpädagogischer Ausbildung")},
        {QStringLiteral("120"),
         QStringLiteral("Diplom-Sozialpädagoge/in, Diplomsozialarbeiter/in")},
        {QStringLiteral("130"),
         QStringLiteral("Teilanerkennung als Erzieher/in für den Teilbereich Krippe")},
        {QStringLiteral("140"),
         QStringLiteral("Teilanerkennung als Erzieher/in für den Teilbereich Kindergarten")},
        {QStringLiteral("150"),
         QStringLiteral("Teilanerkennung als Erzieher/in für den Teilbereich Hort")},
        {QStringLiteral("160"),
         QStringLiteral("Grundschullehrkräfte mit der Befähigung zur Arbeit in Heimen und Horten")},
        {QStringLiteral("170"),
         QStringLiteral("Absolventin oder Absolvent eines sozialpädagogischen Studiums mit dem "
                        "akademischen Grad Bachelor oder Master oder Magister")},
        {QStringLiteral("300"),
         QStringLiteral("Staatlich anerkannte/r Heilpädagoge/in, Diplomheilpädagoge/in")},
        {QStringLiteral("320"), QStringLiteral("Heilerzieher/in bzw. Heilerziehungspfleger")},
        {QStringLiteral("330"),
         QStringLiteral("Staatlich anerkannte/r Erzieher/in plus Zusatzqualifizierung zur Arbeit "
                        "in integrativen Gruppen")},
        {QStringLiteral("200"), QStringLiteral("Waldorfpädagoge/in (Diplom)")},
        {QStringLiteral("210"), QStringLiteral("Montessoripädagoge/in (Diplom)")},
        {QStringLiteral("220"),
         QStringLiteral(
             "besondere Qualifikationen für Leitungstätigkeiten gem. § 10 Abs. 10 KiföG M-V")},
        {QStringLiteral("230"), QStringLiteral("Facherzieher/in mit Schwerpunkt Musik, Bewegung…")},
        {QStringLiteral("400"), QStringLiteral("Staatlich anerkannte/r Kinderpfleger/in")},
        {QStringLiteral("410"), QStringLiteral("Sozialassistenten/Sozialassistentinnen")},
        {QStringLiteral("420"), QStringLiteral("Erziehungshelfer/in (Kindergarten)")},
        {QStringLiteral("430"), QStringLiteral("Erziehungshelfer/in (Hort)")},
        {QStringLiteral("440"),
         QStringLiteral(
             "Praktikanten/Praktikantinnen in der Ausbildung zum Erzieher oder zur Erzieherin")},
        {QStringLiteral("450"),
         QStringLiteral("sonstige pädagogische Ausbildungen oder Zusatzqualifikationen")},
        {QStringLiteral("500"), QStringLiteral("ohne pädagogische Ausbildung (Zivi, FSJ u. ä.)")},
    };
    return rows;
}

std::span<const TMV_Schluessel_Record> MVSchluesselSonstige()
{
    static const TMV_Schluessel_Record rows[] = {
        {QStringLiteral("600"), QStringLiteral("Hausmeister/innen")},
        {QStringLiteral("610"),
         QStringLiteral("sonstiges technisches Personal (Koch/Köchin, "
                        "Reinigungskräfte, Hauswirtschaftsmitarbeiter/innen)")},
        {QStringLiteral("620"), QStringLiteral("Verwaltungskräfte")},
    };
    return rows;
}

std::span<const TUniversTitelRecord> UniversTitel()
{
    static const TUniversTitelRecord rows[] = {
        {1, QStringLiteral("Kind: Staatsangehörigkeit"), QStringLiteral("STAATSANG")},
        {2, QStringLiteral("Kind: Herkunftsland"), QStringLiteral("HERKUNFT")},
        {3, QStringLiteral("Kind: Sprache"), QStringLiteral("SPRACHE")},
        {4, QStringLiteral("Adresse: Familienstand"), QStringLiteral("FAMILIENSTAND")},
        {5, QStringLiteral("Adresse: Konfession"), QStringLiteral("KONFESSION")},
        {6, QStringLiteral("Kind: Stellung zum Kind"), QStringLiteral("STELLUNGZKIND")},
        {7, QStringLiteral("Kind: Anmeldekriterium"), QStringLiteral("ANMELDKRITERIUM")},
        {8, QStringLiteral("Kind: Auswahlkriterium"), QStringLiteral("KINDKRITERIUM2")},
        {70, QStringLiteral("Kind: Unterlagenart zum Kind"), QStringLiteral("UNTERLAGENART")},
        {9, QStringLiteral("Beitrag: Beitragsort"), QStringLiteral("OFBVBEITABORT")},
        {10, QStringLiteral("Beitrag: MICOS-Lauf/Diamant-Lauf/Kassenlauf"),
         QStringLiteral("ZBVMICOSLAUFART")},
        {11, QStringLiteral("Adresse: Zahlart"), QStringLiteral("ZAHLART")},
        {73, QStringLiteral("Adresse: Zahler-Kassenlaufmerkmal"), QStringLiteral("")},
        {12, QStringLiteral("Einrichtung: Kostenstelle der Einrichtung"),
         QStringLiteral("KITAKOSTENST")},
        {13, QStringLiteral("Adresse: statistischer Bezirk"), QStringLiteral("BEZIRK")},
        {14, QStringLiteral("Adresse: Adressart"), QStringLiteral("ADRESSART")},
        {15, QStringLiteral("Beitrag: Vertragsart"), QStringLiteral("VERTRAGSART")},
        {16, QStringLiteral("Adresse: Bankleitzahl"), QStringLiteral("BANKLEITZAHL")},
        {17, QStringLiteral("Kind: Behinderung"), QStringLiteral("BEHINDERUNG")},
        {18, QStringLiteral("Kind: Betreuungszeit"), QStringLiteral("BETREUVNG")},
        {19, QStringLiteral("Beitrag: Freistellungsgrund"), QStringLiteral("BV_FREISTELL")},
        {20, QStringLiteral("Adresse: Strassen"), QStringLiteral("STRASSEN")},
        {21, QStringLiteral("Adresse: PLZ/Ort"), QStringLiteral("PLZORT")},
        {22, QStringLiteral("Beitrag: Positionsart in der Beitragsverwaltung"),
         QStringLiteral("BV_POSART")},
        {23, QStringLiteral("Beitrag: Berechnungsart für weitere Zahler in der Beitragsverwaltung"),
         QStringLiteral("")},
        {24, QStringLiteral("ToDo: Priorität in der ToDo-Liste"), QStringLiteral("")},
        {25, QStringLiteral("Wiedervorlage: Wiedervorlagegrund"), QStringLiteral("")},
        {26, QStringLiteral("Adresse: Adressgruppen"), QStringLiteral("")},
        {27, QStringLiteral("Beitrag: Betreuung"), QStringLiteral("")},
        {28, QStringLiteral("Mitarbeiter: Art des Mitarbeiters"), QStringLiteral("MITKRAFTART")},
        {29, QStringLiteral("Mitarbeiter: Art der Ausbildung (Schlüssel 3)"),
         QStringLiteral("QUALIFIKATION")},
        {30, QStringLiteral("Mitarbeiter: Belegungsart"), QStringLiteral("ARBSTATUS")},
        {31, QStringLiteral("Mitarbeiter: Befristungsgrund"), QStringLiteral("BEFRISTUNGSGR")},
        {32, QStringLiteral("Mitarbeiter: Vergütung"), QStringLiteral("VERGUETUNG")},
        {33, QStringLiteral("Mitarbeiter: Arbeitsverhältnis"), QStringLiteral("")},
        {34, QStringLiteral("Mitarbeiter: Arbeitsstatus"), QStringLiteral("ARBSTATUS")},
        {35, QStringLiteral("Mitarbeiter: Arbeitszeit"), QStringLiteral("ARBZEIT")},
        {36, QStringLiteral("Mitarbeiter: Beschäftigungsweise"), QStringLiteral("ARBWEISE")},
        {71, QStringLiteral("Mitarbeiter: Unterlagenart zum Mitarbeiter"),
         QStringLiteral("UNTERLAGENART")},
        {37, QStringLiteral("Beitrag: Statistik Betreuungszeit "), QStringLiteral("")},
        {38, QStringLiteral("Beitrag: Berechnung des Beitrags "), QStringLiteral("")},
        {39, QStringLiteral("Einrichtung: Zentraler Träger (Schlüssel 1)"),
         QStringLiteral("KITAZENTRAEGER")},
        {40, QStringLiteral("Einrichtung: Art der Einrichtung (Schlüssel 2)"),
         QStringLiteral("KITAART")},
        {41, QStringLiteral("Einrichtung: Art der Gruppen in der Einrichtung (Schlüssel 5)"),
         QStringLiteral("KITAGRUPPENART")},
        {69,
         QStringLiteral("Einrichtung: benutzerdefinierte Kategorie der Gruppen in der Einrichtung"),
         QStringLiteral("KITAGRUPPENART")},
        {42, QStringLiteral("Mitarbeiter: Art der Beschäftigung (Schlüssel 4)"),
         QStringLiteral("STELLENPLAN")},
        {43, QStringLiteral("Mitarbeiter: Grund des Wechsels auf diese Stelle"),
         QStringLiteral("STELLENPLANGRU")},
        {44, QStringLiteral("Beitrag: Statistikgruppe der Beitragsart"), QStringLiteral("")},
        {45, QStringLiteral("Beitrag: Beitragsarten lt. BA"), QStringLiteral("")},
        {47, QStringLiteral("Einkommen: Textbaustein"), QStringLiteral("")},
        {48,
         QStringLiteral("Beitrag: Personalbedarfsgruppen entsprechen der Betreuungszeit (Berlin)"),
         QStringLiteral("")},
        {49, QStringLiteral("Beitrag: Personalbedarfsgruppen für Dresdner Statistik (bis 2011)"),
         QStringLiteral("")},
        {68, QStringLiteral("Beitrag: Personalbedarfsgruppen für Dresdner Statistik (ab 2011)"),
         QStringLiteral("")},
        {53, QStringLiteral("Gruppe: Gruppenart für Meldebogen"), QStringLiteral("")},
        {54, QStringLiteral("Inventar: Art"), QStringLiteral("INVART")},
        {55, QStringLiteral("Inventar: Eigentumsart"), QStringLiteral("INVEIGENTUM")},
        {56, QStringLiteral("Inventar: Inpektionsintervall"), QStringLiteral("INVINTERVALL")},
        {57, QStringLiteral("Inventar: Standort"), QStringLiteral("")},
        {58, QStringLiteral("Inventar: Abschreibungsart"), QStringLiteral("")},
        {59, QStringLiteral("Kind: Förderung"), QStringLiteral("")},
        {60,
         QStringLiteral(
             "Beitrag: Personalbedarfsgruppen entsprechen der Betreuungszeit (Brandenburg)"),
         QStringLiteral("")},
        {61, QStringLiteral("Blog: Templates zur Erzeugung der Blog-Homepage"), QStringLiteral("")},
        {62, QStringLiteral("Beitrag: Berliner Einrichtung gehört zum Platzkostenbereich "),
         QStringLiteral("")},
        {63, QStringLiteral("Kassenbuch: Das Finanzkonto ist ein Kassenbuch oder ein Bankkonto"),
         QStringLiteral("")},
        {64,
         QStringLiteral(
             "Vertrag: Personenkreis für Belegungsliste HPZ (Heilpädagogisches Zentrum)"),
         QStringLiteral("")},
        {65, QStringLiteral("Einrichtung: Status als Familienzentrum  (Schlüssel 6)"),
         QStringLiteral("")},
        {66, QStringLiteral("Mitarbeiter: Anwenderdefiniertes Kennzeichen"), QStringLiteral("")},
        {67, QStringLiteral("Kind: Brennpunkt"), QStringLiteral("")},
        {72, QStringLiteral("Notizen: Art der Notizen"), QStringLiteral("")},
    };
    return rows;
}

// The code-table entry whose short name the input form refuses to change.
std::span<const TUniversKurzNichtAenderbarRecord> UniversKurzNichtAenderbar()
{
    static const TUniversKurzNichtAenderbarRecord rows[] = {
        {34, QStringLiteral("N")},
    };
    return rows;
}

int RegionalisierungIdByCode(const QString& code, int defaultId)
{
    for (const auto& r : Regionalisierungen())
        if (r.code == code)
            return r.id;
    return defaultId;
}

QString RegionalisierungNameById(int id)
{
    for (const auto& r : Regionalisierungen())
        if (r.id == id)
            return r.name;
    return QStringLiteral("BW");
}

int RegionalisierungIdToBundesland(int id)
{
    // Sachsen (13) and unknown ids map to index 12, as the holiday rules have always read them.
    if (id >= 1 && id <= 12)
        return id - 1;
    if (id >= 14 && id <= 16)
        return id - 1;
    return 12;
}

QString EssengeldModusText(int mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("Essengeld aus Vertrag");
    case 2:
        return QStringLiteral("Essengeld aus Anwesenheit (mit BV)");
    case 3:
        return QStringLiteral("Essengeld aus Eingabe (mit BV)");
    case 4:
        return QStringLiteral("Essengeld aus Eingabe (ohne BV)");
    case 5:
        return QStringLiteral("Essengeld aus Anwesenheit (ohne BV)");
    default:
        return QString();
    }
}

bool IsPosArtVGH(const QString& posArt)
{
    return posArt == u"V" || posArt == u"G" || posArt == u"H";
}

TUniversTitelRecord UniversTitelRecordById(int id)
{
    const auto rows = UniversTitel();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [id](const auto& r) { return r.id == id; });
    return it == rows.end() ? TUniversTitelRecord{} : *it;
}

QString UniversTitelText(int id)
{
    const QString caption = UniversTitelRecordById(id).caption;
    const qsizetype colon = caption.indexOf(u':');
    return colon < 0 ? caption : caption.mid(colon + 1).trimmed();
}

QString ParSelectSql()
{
    return QStringLiteral("SELECT * FROM VQ_PAR WHERE NAME = :NAME");
}

QString ParUpdateSql()
{
    return QStringLiteral("UPDATE VQ_PAR SET WERT = :WERT WHERE NAME = :NAME");
}

QString ParInsertSql()
{
    return QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (:ID, :NAME, :WERT)");
}
