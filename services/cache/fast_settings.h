/*
 * Carries the settings of the lookup cache as one plain record, together with the list of yes/no
 * questions about table contents. The readS functions of TdmFast fill TFastSettings block by
 * block, and later blocks build on fields of earlier ones, so the block order matters. A field
 * that no block reads keeps the initial value given here. The row flags are not part of the
 * record: TdmFast::HasRows answers them from the database when they are first asked and remembers
 * the answer.
 */
#pragma once

#include "base/dates/date_time.h"

#include <QHash>
#include <QString>

// Whether a table holds rows of a kind: each flag is read on its first use after a load.
enum class TFastRowFlag
{
    // The values serve as indexes into the cache of HasRows and into the table in
    // fast_settings.cpp. A new flag must be put at the same position in both lists, and no
    // enumerator may be given a number of its own.
    HatElthis,
    HatBeilis,
    // Covers the values 11001 to 11003 of MB_PLATZART, not 11000 itself.
    HatPlatzart11000,
    HatBeitragsortPersonen,
    HatPersonenkonten,
    // Depends on a setting as well: with ZUSATZSTUNDEN_AUS at 0 the answer is false even if
    // VQ_PREISE has matching rows.
    MitZusatzstunden,
    HatSqlWofuer34,
    HatKlassen,
    // One matching row in VQ_PREISE or in VQ_BEIZAHL is enough.
    HatUPosArt1,
    HatBeimon,
    HatZentraleTraeger,
    HatKitaArt,
    HatAdressgruppen,
    HatKassenMitKita,
    // The five PDF flags differ only in the name part that the template file must carry.
    HatPdfVertrag,
    HatPdfAnmeldung,
    HatPdfKostenProKind,
    HatPdfMithis,
    HatPdfMitarbeiter,
    HatKindUnterlagen,
    HatAdrUnterlagen,
    // Counts rights whose holder has role 0 or none; because of the outer join, rights without a
    // matching row in VQ_ADR count too.
    HatRechteOhneRolle,
    HatPreiseWofuer8,
};

// The settings that the lookup cache reads at every load, named after their keys, and the values
// it derives from the database and the settings. Replaced as a whole by each load.
struct TFastSettings
{
    // Block S1
    int DROPDOWNCOUNT = 8;
    // IDs, each closed by ";", such as "12;".
    QString MITKRAFTARTEN_P;
    bool BV_ANZEIGE_ZAHLUNGSEINGANG = true;
    bool BV_ANZEIGE_EINKOMMEN = true;
    int KINDZUSX_MODUS = 0;
    bool BV_MITEKGRUPPEN = false;
    // Block S2
    int UEBERGANGMONATE = 36;
    int HORTABGANGMODUS = 0;
    TDateTime KITAABGANGSDATUM;
    // Also the earliest day that ErsterOffenerBeitragstag can return.
    TDateTime BV_BEGINNTAM;
    // Block S3
    bool CB_SPRACHE_MK = true;
    bool CB_HERKUNFT_MK = true;
    bool CB_STAATSANG_MK = true;
    bool CB_KONF_MK = true;
    bool CB_KITA_MK = true;
    bool CB_KRITERIUM_MK = true;
    bool CB_KRITERIUM2_MK = true;
    bool CB_STELLUNGZK_MK = true;
    bool CB_WVGRUND_MK = false;
    bool CB_BV_KOMMUNE_MK = false;
    // Block S4
    int ALTEVERTRAEGEMODUS = 1;
    // Derived from ALTEVERTRAEGEMODUS and the day of the load; mode 101 uses a stored date instead
    // of a computed one.
    TDateTime AltvertragStichtag;
    // Block S5
    QString ZBVFIBU;
    // Derived from ZBVFIBU. Each of the flags below stands for one code, so no two are true
    // together.
    int FinanzwesenCode = 0;
    bool IstDTA = false;
    bool IstSEPA = false;
    bool IstMICOS = false;
    bool IstINFOMA = false;
    bool IstINFOMA810 = false;
    bool IstINFOMA9200 = false;
    bool IstCXFibu = false;
    bool IstVaxoCSV = false;
    bool IstA4O = false;
    bool DPL_ALLE_KITAS = false;
    int DPL_ANZEIGEMODUS = 0;
    // This and the date below are read only if the state known from the previous load was 3;
    // otherwise they stay at false and the zero date.
    bool BV_MITKOMMUNALANTEIL = false;
    TDateTime BV_MITKOMMUNALANTEIL_BEGINNTAM;
    bool KONTOINHABER27 = false;
    bool AUTOKURZ_ELT = false;
    bool EB1IMVERTRAGMITZAHLART = false;
    bool DTANURFUER1KITA = false;
    // Block S6
    bool BVBEILISX_V = true;
    // Letters, each closed by ";"; V and G are in it only when BVBEILISX_V is set.
    QString Vertragsarten;
    QString Positionsarten;
    QString VertragsartBezA;
    QString VertragsartBezB;
    QString VertragsartBezU;
    QString VertragsartBezZ;
    // Block S7
    QString BEZEICHNUNG_BVAKTENZ;
    QString BEZEICHNUNG_EGAKTENZ;
    QString BEZEICHNUNG_KINDHIS_DATUM2;
    QString BEZEICHNUNG_KINDHIS_BEZ;
    QString BEZEICHNUNG_ELTHIS_BEZ;
    QString BUNDESLAND;
    // Derived from BUNDESLAND, and BundeslandIndex in turn from this ID; set all three together.
    int BundeslandId = 0;
    int BundeslandIndex = 0;
    QString BEZEICHNUNG_MITKRAFTART;
    QString BEZEICHNUNG_MITKRAFTARTL;
    QString BEZEICHNUNG_BETREUUNG_U;
    QString BEZEICHNUNG_BETREUUNG_K;
    QString BEZEICHNUNG_BETREUUNG_H;
    // Can come from the command line instead of the settings, and is then kept as typed.
    QString Druckvorlagenpfad;
    QString DruckvorlagenExportpfad;
    // Block S8
    bool MITXBSB_BADSALZUNGERBESCHEIDE = false;
    bool MITMODULKALKULATION = false;
    bool MITMODULBUENDEN = false;
    bool BUENDENRECHTOBV = true;
    int BEHINDERUNGN = 0;
    int BEHINDERUNGA = 0;
    int BEHINDERUNGB = 0;
    bool MITWIEDERVORLAGEN_GESUNDHEIT_U = false;
    bool MITWIEDERVORLAGEN_BEIZAHL_BIS = false;
    // Not the bare setting: true only in a central database. That is why it starts as false
    // although the parameter defaults to true.
    bool POSTEINGANG_NEUEKITAANLEGEN = false;
    // Block S9
    int KITAANZEIGEMODUS = 0;
    bool OHNESCHATTEN = false;
    bool ZBVAKTENZ = true;
    bool ZBVBANK = true;
    bool ZBVEINKOMMEN = true;
    bool ZBVZAHLER = true;
    bool ZBVEMAIL = false;
    bool ZBVVERPFLEG = false;
    bool ZBVGETRAENKE = false;
    bool ZBVBUECHERGELD = false;
    bool ZBVBABWEICHUNG = true;
    bool ZBVVPAUSCHALE = true;
    bool ZBVZUSATZSTUNDEN = false;
    bool ZBVZUSBETR = false;
    bool ZBVSONSTKOST = false;
    bool ZBVAUSWAERTIG = true;
    // Block S10
    bool IMPORTKITADATEN_1 = false;
    bool IMPORTRECHTE = false;
    bool IMPORTAERZTE = false;
    bool IMPORTKRK = false;
    bool PEK_MITARBEITER = false;
    bool PEK_KINDER = false;
    bool PEK_KINDHIS = false;
    // From here to ImportNurBeiBedarfBerechnen no readS function sets a field, so a load leaves
    // them at these initial values.
    bool ImportImmer1 = true;
    bool ImportImmer2 = true;
    bool ImportImmer3 = true;
    bool ImportGruppen = false;
    bool ImportMitarbeiterAnwesenheit = false;
    bool ImportDienstplan = false;
    bool ImportMithis = false;
    bool ImportKindZusatz = false;
    bool ImportKindAnwesenheit = false;
    bool ImportInventar = false;
    bool ImportInaktiveHaushalteIgnorieren = false;
    bool ImportNurBeiBedarfBerechnen = false;
    // Twelve months before the start of the current Kita year; Stichtag24Monate lies twenty-four
    // months before it.
    TDateTime ImportAbDatum;
    TDateTime ImportKindhisAbDatum;
    TDateTime Stichtag24Monate;
    bool POSTEINGANG_OHNEFELERMELDUNG = true;
    bool POSTEINGANG_KINDHIS_DEL = false;
    bool POSTEINGANG_ANMELD_DEL = false;
    // Block S11
    int BV_KINDHISDATUM_Z = 0;
    bool VEM_PROBEARBEITER = false;
    bool BEHINDAUSHIS = false;
    int BRENNPUNKTMODUS = 0;
    bool KOMMUNEAUSHIS = false;
    // Never blank after a load: an empty setting is kept as "0;", and the last entry is closed by
    // ";".
    QString MB_ALLEINSTEHEND;
    // The same IDs parted by commas, "12,15" for "12;15;", ready for an IN list.
    QString AlleinstehendSqlListe;
    QString MB_STAATSANG_EU;
    QString MB_HERKUNFT_EU;
    int DEUTSCHESPRACHE = 0;
    int MB_STAATSANG_D = 0;
    int MB_HERKUNFT_D = 0;
    bool KMIGRATION_STAATSANG = false;
    bool KMIGRATION_HERKUNFT = true;
    bool KMIGRATION_SPRACHE = false;
    // The keys 1MIGRATION_... and 2MIGRATION_... (first and second parent).
    bool MIGRATION1_STAATSANG = false;
    bool MIGRATION1_HERKUNFT = false;
    bool MIGRATION1_SPRACHE = false;
    bool MIGRATION2_STAATSANG = false;
    bool MIGRATION2_HERKUNFT = false;
    bool MIGRATION2_SPRACHE = false;
    int ZAHLERJUGENDAMT = 0;
    int ArbeitsstatusNormalId = 0;
    // Block S12
    QString BV_BEZ_BEITRAG;
    QString BV_BEZ_VERPFLEGUNG;
    QString BV_BEZ_GETRAENKEGELD;
    QString BV_BEZ_VPAUSCHALE;
    QString BV_BEZ_SONSTKOST;
    QString BV_BEZ_ZUSBETR;
    QString BV_BEZ_WEITEREV;
    QString BV_BEZ_ANDEREANG;
    QString BV_BEZ_SCHULGELD;
    QString BV_BEZ_FREIE_PREISE_B;
    QString BV_BEZ_BABWEICHUNG;
    QString BV_BEZ_BUECHERGELD;
    QString BV_BEZ_MAHNG;
    // The captions from here to BezNotfallBemerkungKind are fixed texts without a key in VQ_PAR,
    // unlike the ones above.
    QString BezZusatzstunden = QStringLiteral("Zusatzstunden");
    QString BezSpielegruppe = QStringLiteral("Spielegruppe");
    QString BezGebaeude = QStringLiteral("Gebäude");
    QString BezBemerkungKind = QStringLiteral("Bemerkung zum Kind");
    QString BezMedBemerkungKind = QStringLiteral("medizinische Bemerkung zum Kind");
    QString BezNotfallBemerkungKind = QStringLiteral("Notfallbemerkung zum Kind");
    // Block S13: the captions of the free fields, by key ("KIND_BEZ_FF_03").
    QHash<QString, QString> FreieFelder;
    // Block S14
    int ANMELDNUMMODUS = 0;
    bool MAHN_MITMAHNSTOP = true;
    QString LISTVIEWJOKER;
    // A value other than 0 lets HasRows answer true for MitZusatzstunden.
    int ZUSATZSTUNDEN_AUS = 0;
    bool MitMedizin = true;
    bool MitGruppen = true;
    bool MITGRUPPENIMVERTRAGARBEITEN = true;
    bool MitInventar = true;
    int VERTRAGSEINGABEMODUS = 0;
    // True when the low byte of VERTRAGSEINGABEMODUS is 8, whatever the higher bits hold.
    bool VertragsEingabeModus8 = false;
    bool MitBeitraegeBerechnen = true;
    bool HatZahlerKassenlaufMerkmal = false;
    bool MITKINDPOSARBEITEN = false;
    // Block S15
    int QIV_BELEGNUMMERN_MODUS = 2;
    int QIV_BELEGNUMMERN_FORMAT = 1;
    bool QIV_EINGABE_EA_GETRENNT = true;
    int DIRECHUNGSNUMMERN_MODUS = 1;
    int DIRECHUNGSNUMMERN_FORMAT = 3;
    // This and the three folders below are kept with a closing separator.
    QString KINDERDATENGRUNDVERZEICHNIS;
    QString MITARBEITERDATENGRUNDVERZEICHNIS;
    QString ADRESSDATENGRUNDVERZEICHNIS;
    QString TODODATENGRUNDVERZEICHNIS;
    int SEPA_MANDATSREFERENZ_MODUS = 0;
    // Block S17
    bool SchalterbezahlungErlaubt = false;
    // The letters of the statuses with title 22, each closed by ";"; a snapshot of slStatus at
    // load time.
    QString PositionsartenKat22;
    bool ErsteSchritte = false;
    // Combines a setting with a right of the user, so it can differ between users of one database.
    bool SmtpErlaubt = false;
    bool DRUCKVORSCHAU_SMTP = false;
    bool HatZertifikat = false;
    // Read by the load itself: bank-code order and the staff statuses of the formula.
    int BLZ_ORDERBY = 0;
    QString MITUFORMEL;
    QString MitUFormelStatusIds; // "(3, 7)" or empty
};
