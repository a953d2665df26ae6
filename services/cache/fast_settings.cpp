// The cached settings of the lookup cache, read block by block in the order of the load. Each
// read inserts a missing name with its default, so every load leaves all names in VQ_PAR.

#include "base/command_line.h"
#include "base/constant_tables.h"
#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/file_messages.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/text/file_name_text.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/tools/tools_general.h"
#include "services/tools/tools_periods.h"

// The field of s_ and the name in VQ_PAR come from the same token, so renaming a field also
// renames its key: the value stored under the old name is then no longer found and the default
// takes its place.
#define FAST_STR(key, def) s_.key = par_.GetStr(QStringLiteral(#key), def)
#define FAST_BOOL(key, def) s_.key = par_.GetBool(QStringLiteral(#key), def)
#define FAST_INT(key, def) s_.key = par_.GetInt(QStringLiteral(#key), def)

namespace {

// Shared by StoredBundesland and readS7, so that both fall back to the same code when nothing is
// stored.
const QString DefaultBundesland = QStringLiteral("NW");

bool hasRecht(int right)
{
    return TdmPAR::HasRechtHook(right);
}

} // namespace

// Uses nothing but the parameters handed in, so it does not depend on s_ being filled. It must
// translate the code just as readS7 does, with the same default and the same second argument 10,
// or the two would disagree about one database.
int TdmFast::StoredBundesland(TdmPAR& par)
{
    return RegionalisierungIdByCode(par.GetStr(QStringLiteral("BUNDESLAND"), DefaultBundesland),
                                    10);
}

// The command line wins over the stored folder, and DRUCKV_IMPORTPFAD is then not asked at all.
// The path comes back exactly as given there, so a closing separator is present only if the user
// typed one; the default ends in "/".
QString TdmFast::StoredDruckvorlagenPfad(TdmPAR& par, const TDatenbank& db)
{
    // A folder given on the command line is taken as written: folder names are case-sensitive.
    const QString reportPfad = QuyCmdLineValue(QStringLiteral("/Reportpfad="));
    if (!reportPfad.isEmpty())
        return reportPfad;
    return par.GetStr(QStringLiteral("DRUCKV_IMPORTPFAD"),
                      QuyIncludeBackslash(db.ProgPfad) + QStringLiteral("Druckvorlagen/"));
}

namespace {

// The table part "TABLE [alias] [WHERE …]" of a flag that selects its rows (in either part,
// when there are two).
struct RowFlag
{
    // Repeats the position of the row in the table, so that rowFlag can check the order.
    TFastRowFlag flag;
    QString fromWhere;
    // Stays empty for a flag with a single source; HatUPosArt1 fills it.
    QString orFromWhere = {};
};

// Both places marked %1 take the same kind: "VERTRAG" matches file names that begin with
// VAXO_VERTRAG_ or _VAXO_VERTRAG_. The texts stand in double quotes, which Firebird reads as
// string literals in SQL dialect 1 but as identifiers in dialect 3.
QString pdfVorlagen(const char* kind)
{
    return QStringLiteral("VQ_DRUCKV WHERE PFAD=\"PDF_VORLAGEN\" AND (DATEINAME STARTING WITH "
                          "\"VAXO_%1_\" OR DATEINAME STARTING WITH \"_VAXO_%1_\") AND ART=\"P\"")
        .arg(QLatin1String(kind));
}

// Finds the row by using the flag as an index, so the rows must stand in the order of
// TFastRowFlag: HatElthis is row 0, HatUPosArt1 row 8. The table is built on the first call and
// lives until the program ends, which is why a reference can be returned.
const RowFlag& rowFlag(TFastRowFlag flag)
{
    static const RowFlag flags[] = {
        {TFastRowFlag::HatElthis, QStringLiteral("VQ_ELTHIS")},
        {TFastRowFlag::HatBeilis, QStringLiteral("VQ_BEILIS")},
        {TFastRowFlag::HatPlatzart11000,
         QStringLiteral("VQ_BEITRAG B WHERE B.MB_PLATZART IN (11001,11002,11003)")},
        {TFastRowFlag::HatBeitragsortPersonen, QStringLiteral("VQ_BEIORT WHERE PERSONEN=\"J\"")},
        {TFastRowFlag::HatPersonenkonten, QStringLiteral("VQ_KIND K WHERE NOT K.BVAKTENZ IS NULL")},
        // Only with ZUSATZSTUNDEN_AUS set, see below.
        {TFastRowFlag::MitZusatzstunden, QStringLiteral("VQ_PREISE WHERE WOFUER=7")},
        {TFastRowFlag::HatSqlWofuer34, QStringLiteral("VQ_SQL WHERE WOFUER=3 OR WOFUER=4")},
        {TFastRowFlag::HatKlassen, QStringLiteral("VQ_KLASSE")},
        {TFastRowFlag::HatUPosArt1, QStringLiteral("VQ_PREISE P WHERE P.UPOSART=1"),
         QStringLiteral("VQ_BEIZAHL P WHERE P.UPOSART=1")},
        {TFastRowFlag::HatBeimon, QStringLiteral("VQ_BEIMON")},
        {TFastRowFlag::HatZentraleTraeger,
         QStringLiteral("VQ_KITA K WHERE NOT K.ZENTRAEGER_ID IS NULL")},
        {TFastRowFlag::HatKitaArt, QStringLiteral("VQ_KITA K WHERE NOT K.KITAART_ID IS NULL")},
        {TFastRowFlag::HatAdressgruppen, QStringLiteral("VQ_ADR_G")},
        {TFastRowFlag::HatKassenMitKita, QStringLiteral("VQ_QIV K WHERE NOT K.KITA_ID IS NULL")},
        {TFastRowFlag::HatPdfVertrag, pdfVorlagen("VERTRAG")},
        {TFastRowFlag::HatPdfAnmeldung, pdfVorlagen("ANMELDUNG")},
        {TFastRowFlag::HatPdfKostenProKind, pdfVorlagen("MONATLICHEKOSTENPROKIND")},
        {TFastRowFlag::HatPdfMithis, pdfVorlagen("MITHIS")},
        {TFastRowFlag::HatPdfMitarbeiter, pdfVorlagen("MITARBEITER")},
        {TFastRowFlag::HatKindUnterlagen, QStringLiteral("VQ_KIND_U WHERE UNTERLAGENART<>0")},
        {TFastRowFlag::HatAdrUnterlagen, QStringLiteral("VQ_ADR_U WHERE UNTERLAGENART<>0")},
        {TFastRowFlag::HatRechteOhneRolle,
         QStringLiteral("VQ_RECHTE R LEFT JOIN VQ_ADR A ON A.ID=R.BEARBEITER_ID WHERE "
                        "(A.ROLLE_ID=0 OR A.ROLLE_ID IS NULL)")},
        {TFastRowFlag::HatPreiseWofuer8, QStringLiteral("VQ_PREISE P WHERE P.WOFUER=8")},
    };
    // A table whose length differs from RowFlagCount does not compile. Two swapped rows pass this
    // check and are caught only by the Q_ASSERT below, which release builds usually leave out.
    static_assert(std::size(flags) == TdmFast::RowFlagCount);
    const RowFlag& found = flags[int(flag)];
    Q_ASSERT(found.flag == flag);
    return found;
}

} // namespace

// Asks the database once per flag and keeps the answer in rowFlags_, so rows added or deleted
// later do not show until that entry is emptied. For MitZusatzstunden only the database part is
// kept; the setting is looked at on every call.
bool TdmFast::HasRows(TFastRowFlag flag)
{
    // A reference, so that the assignment after the query fills the cache entry itself.
    std::optional<bool>& known = rowFlags_[size_t(flag)];
    if (!known) {
        // EXISTS stops at the first row, where a count would read the whole table.
        const auto exists = [](const QString& fromWhere) {
            return QStringLiteral("EXISTS(SELECT * FROM ") + fromWhere + u')';
        };
        const RowFlag& row = rowFlag(flag);
        // For HatUPosArt1 the condition grows to EXISTS(SELECT * FROM VQ_PREISE P WHERE
        // P.UPOSART=1) OR EXISTS(SELECT * FROM VQ_BEIZAHL P WHERE P.UPOSART=1); rows in either
        // table are enough.
        QString condition = exists(row.fromWhere);
        if (!row.orFromWhere.isEmpty())
            condition += QStringLiteral(" OR ") + exists(row.orFromWhere);
        fb::Query query(&tr);
        // RDB$DATABASE holds exactly one row, so the statement delivers one row with 1 or 0 and
        // needs no test for an empty result.
        QuyRunSQL(query, QStringLiteral("SELECT IIF(") + condition +
                             QStringLiteral(",1,0) FROM RDB$DATABASE"));
        // Set only after the statement has run: if the query throws, the entry stays empty and the
        // next call asks again.
        known = query.field(0).asInteger() != 0;
        endRead(query);
    }
    // Extra hours count only where they are switched on.
    if (flag == TFastRowFlag::MitZusatzstunden)
        return *known && s_.ZUSATZSTUNDEN_AUS != 0;
    return *known;
}

// Compares without regard to case or outer blanks on both sides. When several entries share the
// short name, the first by BEZ wins. Callers take 0 as "no such entry".
int TdmFast::storedUniversId(int titelId, const QString& kurz)
{
    return QuyQueryInt(qu,
                       QStringLiteral("SELECT FIRST 1 ID FROM VQ_UNIVERS WHERE TITEL_ID=:TITEL_ID "
                                      "AND UPPER(TRIM(KURZ))=:KURZ ORDER BY BEZ"),
                       {{"TITEL_ID", titelId}, {"KURZ", QuyUpperCase(kurz.trimmed())}});
}

void TdmFast::readS1()
{
    FAST_INT(DROPDOWNCOUNT, 8);
    FAST_STR(MITKRAFTARTEN_P, QString());
    // An empty list is filled once from the entry "P" of title 28: ID 12 gives "12;", which is
    // also stored, so the next load finds it and skips the search. Without such an entry the list
    // stays empty and the next load searches again.
    if (s_.MITKRAFTARTEN_P.isEmpty()) {
        if (const int id = storedUniversId(28, QStringLiteral("P")); id != 0) {
            s_.MITKRAFTARTEN_P = QString::number(id) + u';';
            par_.SetStr(QStringLiteral("MITKRAFTARTEN_P"), s_.MITKRAFTARTEN_P);
        }
    }
    FAST_BOOL(BV_ANZEIGE_ZAHLUNGSEINGANG, true);
    FAST_BOOL(BV_ANZEIGE_EINKOMMEN, true);
    FAST_INT(KINDZUSX_MODUS, 0);
    FAST_BOOL(BV_MITEKGRUPPEN, false);
}

void TdmFast::readS2()
{
    FAST_INT(UEBERGANGMONATE, 36);
    FAST_INT(HORTABGANGMODUS, 0);
    // The default is 30 June six years back: a load in 2024 gives 30 June 2018. Once stored, the
    // date no longer moves on with the year.
    s_.KITAABGANGSDATUM = par_.GetDate(QStringLiteral("KITAABGANGSDATUM"),
                                       TDateTime::encodeDate(QuyYearOf(QuyToday()) - 6, 6, 30));
    // ErsterOffenerBeitragstag uses this date as its lower limit, so this block has to run before
    // that method is first asked.
    s_.BV_BEGINNTAM =
        par_.GetDate(QStringLiteral("BV_BEGINNTAM"), TDateTime::encodeDate(1990, 1, 1));
}

// The defaults repeat the initial values in TFastSettings; change both together.
void TdmFast::readS3()
{
    FAST_BOOL(CB_SPRACHE_MK, true);
    FAST_BOOL(CB_HERKUNFT_MK, true);
    FAST_BOOL(CB_STAATSANG_MK, true);
    FAST_BOOL(CB_KONF_MK, true);
    FAST_BOOL(CB_KITA_MK, true);
    FAST_BOOL(CB_KRITERIUM_MK, true);
    FAST_BOOL(CB_KRITERIUM2_MK, true);
    FAST_BOOL(CB_STELLUNGZK_MK, true);
    FAST_BOOL(CB_WVGRUND_MK, false);
    FAST_BOOL(CB_BV_KOMMUNE_MK, false);
}

// Works out the cut-off date once per load from the current day. A program that runs past midnight
// or into a new month keeps the old date until it loads again.
void TdmFast::readS4()
{
    FAST_INT(ALTEVERTRAEGEMODUS, 1);
    if (s_.ALTEVERTRAEGEMODUS == 101) {
        // Mode 101 takes the day stored in POSTAUSGANG_AM. The time of day is cut off, so the
        // result is a whole day and can be compared with 0, the default that stands for "no date".
        // In that case the first of the current month is used: on 17 May, 1 May.
        TDateTime stichtag =
            QuyDateOf(par_.GetDateTime(QStringLiteral("POSTAUSGANG_AM"), TDateTime(0)));
        if (stichtag.value() == 0)
            stichtag = QuyStartOfMonth(QuyToday());
        s_.AltvertragStichtag = stichtag;
    } else {
        s_.AltvertragStichtag = GetStatistikBeginn(s_.ALTEVERTRAEGEMODUS, QuyToday());
    }
}

void TdmFast::readS5()
{
    FAST_STR(ZBVFIBU, QString());
    // The flags below each test one code, so at most one of them is true; IstINFOMA, for instance,
    // is false for the codes 4 and 11. A code without a flag, such as 14, leaves them all false.
    // readS17 needs the code again, so this block must come first.
    const int code = s_.FinanzwesenCode = FinanzwesenCodeOf(s_.ZBVFIBU);
    s_.IstDTA = code == 1;
    s_.IstSEPA = code == 13;
    s_.IstMICOS = code == 2;
    s_.IstINFOMA = code == 3;
    s_.IstINFOMA810 = code == 4;
    s_.IstINFOMA9200 = code == 11;
    s_.IstCXFibu = code == 7;
    s_.IstVaxoCSV = code == 6;
    s_.IstA4O = code == 9;
    FAST_BOOL(DPL_ALLE_KITAS, false);
    FAST_INT(DPL_ANZEIGEMODUS, 0);
    // Berlin is known only from the previous load.
    if (previousBundesland_ == 3) {
        // BUNDESLAND is read only in readS7, after this block, so a changed state takes effect
        // here one load later. For other states both parameters stay unread and the fields keep
        // their initial false and zero date.
        FAST_BOOL(BV_MITKOMMUNALANTEIL, false);
        s_.BV_MITKOMMUNALANTEIL_BEGINNTAM =
            par_.GetDate(QStringLiteral("BV_MITKOMMUNALANTEIL_BEGINNTAM"), TDateTime(0));
    }
    FAST_BOOL(KONTOINHABER27, false);
    FAST_BOOL(AUTOKURZ_ELT, false);
    FAST_BOOL(EB1IMVERTRAGMITZAHLART, false);
    FAST_BOOL(DTANURFUER1KITA, false);
}

// Builds the lists of contract and position letters. Each letter is closed by ";", so more can
// simply be appended, and a search for "A;" cannot run into a neighbouring entry.
void TdmFast::readS6()
{
    FAST_BOOL(BVBEILISX_V, true);
    s_.Vertragsarten = QStringLiteral("B;C;F;I;J;K;M;Q;R;U;A;W;");
    if (s_.BVBEILISX_V)
        s_.Vertragsarten += QStringLiteral("V;G;");
    s_.Positionsarten = QStringLiteral("S;V;P;R;A;E;K;W;");
    // The descriptions are copied as text, so a renamed status shows here only after the next
    // load.
    s_.VertragsartBezA = GetStatusBez(15, QStringLiteral("A"));
    s_.VertragsartBezB = GetStatusBez(15, QStringLiteral("B"));
    s_.VertragsartBezU = GetStatusBez(15, QStringLiteral("U"));
    s_.VertragsartBezZ = GetStatusBez(15, QStringLiteral("Z"));
}

void TdmFast::readS7()
{
    FAST_STR(BEZEICHNUNG_BVAKTENZ, QStringLiteral("Personenkonto"));
    FAST_STR(BEZEICHNUNG_EGAKTENZ, QStringLiteral("Personenkonto Essengeld"));
    FAST_STR(BEZEICHNUNG_KINDHIS_DATUM2, QStringLiteral("Freies Datum zum Vertrag"));
    FAST_STR(BEZEICHNUNG_KINDHIS_BEZ, QStringLiteral("Freies Feld zum Vertrag"));
    FAST_STR(BEZEICHNUNG_ELTHIS_BEZ, QStringLiteral("Freies Feld zum Einkommen"));
    FAST_STR(BUNDESLAND, DefaultBundesland);
    // A chain: the index is derived from the ID and the ID from the code, so the three lines must
    // keep this order.
    s_.BundeslandId = RegionalisierungIdByCode(s_.BUNDESLAND, 10);
    s_.BundeslandIndex = RegionalisierungIdToBundesland(s_.BundeslandId);
    FAST_STR(BEZEICHNUNG_MITKRAFTART, QStringLiteral("Art"));
    FAST_STR(BEZEICHNUNG_MITKRAFTARTL, QStringLiteral("Art des Mitarbeiters"));
    FAST_STR(BEZEICHNUNG_BETREUUNG_U, QStringLiteral("Krippe"));
    FAST_STR(BEZEICHNUNG_BETREUUNG_K, QStringLiteral("Kita"));
    FAST_STR(BEZEICHNUNG_BETREUUNG_H, QStringLiteral("Hort"));
    s_.Druckvorlagenpfad = StoredDruckvorlagenPfad(par_, db_);
    // The default for the export lies below the temporary folder of the program, while the import
    // default lies below the program folder, so with the defaults an export does not write over
    // the imported templates.
    s_.DruckvorlagenExportpfad =
        par_.GetStr(QStringLiteral("DRUCKV_EXPORTPFAD"),
                    QuyIncludeBackslash(QuyProgramTempDir()) + QStringLiteral("Druckvorlagen/"));
}

void TdmFast::readS8()
{
    FAST_BOOL(MITXBSB_BADSALZUNGERBESCHEIDE, false);
    FAST_BOOL(MITMODULKALKULATION, false);
    FAST_BOOL(MITMODULBUENDEN, false);
    FAST_BOOL(BUENDENRECHTOBV, true);
    FAST_INT(BEHINDERUNGN, 0);
    FAST_INT(BEHINDERUNGA, 0);
    FAST_INT(BEHINDERUNGB, 0);
    FAST_BOOL(MITWIEDERVORLAGEN_GESUNDHEIT_U, false);
    FAST_BOOL(MITWIEDERVORLAGEN_BEIZAHL_BIS, false);
    FAST_BOOL(POSTEINGANG_NEUEKITAANLEGEN, true);
    // Narrows only the copy in s_: outside a central database the field is false whatever is
    // stored, and the parameter itself keeps its value.
    s_.POSTEINGANG_NEUEKITAANLEGEN = s_.POSTEINGANG_NEUEKITAANLEGEN && db_.Zentrale;
}

// Plain reads: no field here is derived from another one or from another block, so the order
// within the block does not matter to the values.
void TdmFast::readS9()
{
    FAST_INT(KITAANZEIGEMODUS, 0);
    FAST_BOOL(OHNESCHATTEN, false);
    FAST_BOOL(ZBVAKTENZ, true);
    FAST_BOOL(ZBVBANK, true);
    FAST_BOOL(ZBVEINKOMMEN, true);
    FAST_BOOL(ZBVZAHLER, true);
    FAST_BOOL(ZBVEMAIL, false);
    FAST_BOOL(ZBVVERPFLEG, false);
    FAST_BOOL(ZBVGETRAENKE, false);
    FAST_BOOL(ZBVBUECHERGELD, false);
    FAST_BOOL(ZBVBABWEICHUNG, true);
    FAST_BOOL(ZBVVPAUSCHALE, true);
    FAST_BOOL(ZBVZUSATZSTUNDEN, false);
    FAST_BOOL(ZBVZUSBETR, false);
    FAST_BOOL(ZBVSONSTKOST, false);
    FAST_BOOL(ZBVAUSWAERTIG, true);
}

void TdmFast::readS10()
{
    FAST_BOOL(IMPORTKITADATEN_1, false);
    FAST_BOOL(IMPORTRECHTE, false);
    FAST_BOOL(IMPORTAERZTE, false);
    FAST_BOOL(IMPORTKRK, false);
    FAST_BOOL(PEK_MITARBEITER, false);
    FAST_BOOL(PEK_KINDER, false);
    FAST_BOOL(PEK_KINDHIS, false);
    // The import and cut-off dates count back from one common start. If the year began on 1 August
    // 2023, ImportAbDatum is 1 August 2022 and Stichtag24Monate is 1 August 2021.
    const TDateTime kitaJahr = QuyStartOfKitaYear(QuyToday());
    s_.ImportAbDatum = QuyIncMonth(kitaJahr, -12);
    // Starts out equal to ImportAbDatum but is a field of its own, so the two can be set apart
    // later.
    s_.ImportKindhisAbDatum = s_.ImportAbDatum;
    s_.Stichtag24Monate = QuyIncMonth(kitaJahr, -24);
    // The meal-money modes of this day are asked of the dated settings on first use.
    lazyValues_.ladetag = QuyToday();
    FAST_BOOL(POSTEINGANG_OHNEFELERMELDUNG, true);
    FAST_BOOL(POSTEINGANG_KINDHIS_DEL, false);
    FAST_BOOL(POSTEINGANG_ANMELD_DEL, false);
}

void TdmFast::readS11()
{
    FAST_INT(BV_KINDHISDATUM_Z, 0);
    FAST_BOOL(VEM_PROBEARBEITER, false);
    FAST_BOOL(BEHINDAUSHIS, false);
    FAST_INT(BRENNPUNKTMODUS, 0);
    FAST_BOOL(KOMMUNEAUSHIS, false);
    FAST_STR(MB_ALLEINSTEHEND, QString());
    // A blank setting becomes "0;", so the SQL list built below is never empty; an empty list in
    // IN () would be a syntax error. Only the copy in s_ is brought into this form, not the stored
    // parameter.
    if (QuyIsBlank(s_.MB_ALLEINSTEHEND))
        s_.MB_ALLEINSTEHEND = QStringLiteral("0;");
    else
        s_.MB_ALLEINSTEHEND = QuyAppendCharIfMissing(s_.MB_ALLEINSTEHEND.trimmed(), u';');
    // The closing ";" makes split deliver an empty last part, which has to go or the SQL list
    // would end in a comma: "12;15" becomes "12;15;", then the parts 12, 15 and an empty one, and
    // at last "12,15". The blank setting yields "0".
    QStringList ids = s_.MB_ALLEINSTEHEND.split(u';');
    ids.removeLast(); // the text after the last ";"
    s_.AlleinstehendSqlListe = ids.join(u',');
    FAST_STR(MB_STAATSANG_EU, QString());
    FAST_STR(MB_HERKUNFT_EU, QString());
    FAST_INT(DEUTSCHESPRACHE, 0);
    FAST_INT(MB_STAATSANG_D, 0);
    FAST_INT(MB_HERKUNFT_D, 0);
    FAST_BOOL(KMIGRATION_STAATSANG, false);
    FAST_BOOL(KMIGRATION_HERKUNFT, true);
    FAST_BOOL(KMIGRATION_SPRACHE, false);
    // These keys begin with a digit and cannot be C++ names, so the macros do not work here and
    // the fields are named differently from their keys.
    s_.MIGRATION1_STAATSANG = par_.GetBool(QStringLiteral("1MIGRATION_STAATSANG"), false);
    s_.MIGRATION1_HERKUNFT = par_.GetBool(QStringLiteral("1MIGRATION_HERKUNFT"), false);
    s_.MIGRATION1_SPRACHE = par_.GetBool(QStringLiteral("1MIGRATION_SPRACHE"), false);
    s_.MIGRATION2_STAATSANG = par_.GetBool(QStringLiteral("2MIGRATION_STAATSANG"), false);
    s_.MIGRATION2_HERKUNFT = par_.GetBool(QStringLiteral("2MIGRATION_HERKUNFT"), false);
    s_.MIGRATION2_SPRACHE = par_.GetBool(QStringLiteral("2MIGRATION_SPRACHE"), false);
    FAST_INT(ZAHLERJUGENDAMT, 0);
    // Looked up at every load and not stored, unlike MITKRAFTARTEN_P in readS1.
    s_.ArbeitsstatusNormalId = storedUniversId(34, QStringLiteral("N"));
}

// A stored caption wins over the text given here. Since a load stores missing names with their
// defaults, changing a text here reaches only databases that do not hold the name yet.
void TdmFast::readS12()
{
    FAST_STR(BV_BEZ_BEITRAG, QStringLiteral("Beitrag"));
    FAST_STR(BV_BEZ_VERPFLEGUNG, QStringLiteral("Verpflegung"));
    FAST_STR(BV_BEZ_GETRAENKEGELD, QStringLiteral("Getränkegeld"));
    FAST_STR(BV_BEZ_VPAUSCHALE, QStringLiteral("Verpflegungspauschale"));
    FAST_STR(BV_BEZ_SONSTKOST, QStringLiteral("Sonstige Kosten"));
    FAST_STR(BV_BEZ_ZUSBETR, QStringLiteral("Zusätzliche Betreuung"));
    FAST_STR(BV_BEZ_WEITEREV, QStringLiteral("Weitere Verträge (Förderbeitrag)"));
    FAST_STR(BV_BEZ_ANDEREANG, QStringLiteral("Weitere Verträge (andere Angebote)"));
    FAST_STR(BV_BEZ_SCHULGELD, QStringLiteral("Weitere Verträge (Schulgeld)"));
    FAST_STR(BV_BEZ_FREIE_PREISE_B, QStringLiteral("Weitere Verträge (Freie Preise B)"));
    FAST_STR(BV_BEZ_BABWEICHUNG, QStringLiteral("Beitragsabweichung"));
    FAST_STR(BV_BEZ_BUECHERGELD, QStringLiteral("Büchergeld"));
    FAST_STR(BV_BEZ_MAHNG, QStringLiteral("Mahngebühren"));
}

// Reads the captions of numbered fields, whose keys are put together at run time, into the hash
// FreieFelder instead of single members.
void TdmFast::readS13()
{
    // Both first and last belong to the range.
    struct Family
    {
        const char* prefix;
        int first;
        int last;
    };
    // The table stands for 114 names: ten families of 10, three that begin at 2 and have 4 each,
    // and one of 2. Each of them costs one parameter read per load.
    static const Family families[] = {
        {"MITHIS_BEZ_FF_", 1, 10},
        {"MITHISX_FORTBILDUNG_", 2, 5},
        {"MITHISX_EINSATZBEREICH_", 2, 5},
        {"MITHISX_SCHWERPUNKT_", 2, 5},
        {"ADR_BEZ_FF_", 1, 10},
        {"EB12W_BEZ_FF_", 1, 10},
        {"MITARBEITER_BEZ_FF_", 1, 10},
        {"BEARBEITER_BEZ_FF_", 1, 10},
        {"WV_BEZ_FF_", 1, 10},
        {"KIND_BEZ_FF_", 1, 10},
        {"KINDHIS_BEZ_FF_", 1, 10},
        {"KITA_BEZ_FF_", 1, 10},
        {"GRUPPE_BEZ_FF_", 1, 10},
        {"BEIZAHL_BEZ_FF_", 1, 2},
    };
    for (const Family& family : families) {
        for (int n = family.first; n <= family.last; ++n) {
            // The number is padded to two digits, so 3 gives KIND_BEZ_FF_03 and 10 gives
            // KIND_BEZ_FF_10. Code that looks up a caption must spell the key in the same way.
            const QString key =
                QLatin1String(family.prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            // Empty captions are inserted too, so the hash holds every key of the table after the
            // block.
            s_.FreieFelder.insert(key, par_.GetStr(key, QString()));
        }
    }
}

void TdmFast::readS14()
{
    FAST_INT(ANMELDNUMMODUS, 0);
    FAST_BOOL(MAHN_MITMAHNSTOP, true);
    FAST_STR(LISTVIEWJOKER, QStringLiteral("*.doc;*.xls;*.ppt;*.mdb;*.pdf;"));
    // HasRows combines this value with the database answer for MitZusatzstunden; asked before this
    // line has run, it would still see the initial 0 and answer false.
    FAST_INT(ZUSATZSTUNDEN_AUS, 0);
    FAST_BOOL(MITGRUPPENIMVERTRAGARBEITEN, true);
    FAST_INT(VERTRAGSEINGABEMODUS, 0);
    // Only the low byte of the setting decides, higher bits may carry other things: 8 and 264
    // (0x108) give true, 24 (0x18) gives false.
    s_.VertragsEingabeModus8 = (s_.VERTRAGSEINGABEMODUS & 0xFF) == 8;
    s_.HatZahlerKassenlaufMerkmal =
        QuyQueryInt(qu, QStringLiteral("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID=73")) > 0;
    FAST_BOOL(MITKINDPOSARBEITEN, false);
}

// The folders get their closing separator in s_ only, so file names can be appended directly; the
// stored parameters stay as they were entered.
void TdmFast::readS15()
{
    FAST_INT(QIV_BELEGNUMMERN_MODUS, 2);
    FAST_INT(QIV_BELEGNUMMERN_FORMAT, 1);
    FAST_BOOL(QIV_EINGABE_EA_GETRENNT, true);
    FAST_INT(DIRECHUNGSNUMMERN_MODUS, 1);
    FAST_INT(DIRECHUNGSNUMMERN_FORMAT, 3);
    s_.KINDERDATENGRUNDVERZEICHNIS =
        QuyIncludeBackslash(par_.GetStr(QStringLiteral("KINDERDATENGRUNDVERZEICHNIS"), QString()));
    s_.MITARBEITERDATENGRUNDVERZEICHNIS = QuyIncludeBackslash(
        par_.GetStr(QStringLiteral("MITARBEITERDATENGRUNDVERZEICHNIS"), QString()));
    s_.ADRESSDATENGRUNDVERZEICHNIS =
        QuyIncludeBackslash(par_.GetStr(QStringLiteral("ADRESSDATENGRUNDVERZEICHNIS"), QString()));
    s_.TODODATENGRUNDVERZEICHNIS =
        QuyIncludeBackslash(par_.GetStr(QStringLiteral("TODODATENGRUNDVERZEICHNIS"), QString()));
    FAST_INT(SEPA_MANDATSREFERENZ_MODUS, 0);
}

// Tells whether VQ_BEIORT has a row whose mode is neither 0 nor 3, and keeps the answer in
// lazyValues_. The modes 0, 3 and 5 give true, 0 and 3 alone give false, and so does an empty
// table.
bool TdmFast::BVModusFlag()
{
    if (!lazyValues_.bvModus) {
        bool flag = false;
        fb::Query query(&tr);
        QuyRunSQL(query, QStringLiteral("SELECT DISTINCT(B.BV_MODUS) FROM VQ_BEIORT B ORDER BY 1"));
        // Stops at the first mode that settles the question; DISTINCT keeps the loop short, as
        // each mode comes up once.
        for (; !query.eof() && !flag; query.next()) {
            const int mode = query.field(0).asInteger();
            flag = mode != 0 && mode != 3;
        }
        endRead(query);
        lazyValues_.bvModus = flag;
    }
    return *lazyValues_.bvModus;
}

// The day after the latest BIS among the VQ_DTA rows with status J, but not before BV_BEGINNTAM: a
// last end of 31 March 2024 gives 1 April 2024. The result is kept in lazyValues_, so a later run
// or a changed start date does not show until that value is emptied.
TDateTime TdmFast::ErsterOffenerBeitragstag()
{
    if (!lazyValues_.ersterOffenerBeitragstag) {
        fb::Query query(&tr);
        QuyRunSQL(query, QStringLiteral("SELECT MAX(D.BIS) FROM VQ_DTA D WHERE D.STATUS=\"J\""));
        const TDateTime letzterLauf = query.eof() ? TDateTime(0) : query.field(0).asDateTime();
        endRead(query);
        // Dates count in days, so adding 1.0 moves to the next day. Date 0, used when there is no
        // run, becomes day 1 and loses against any normal start date in the comparison below.
        const TDateTime nachLauf = letzterLauf + 1.0;
        lazyValues_.ersterOffenerBeitragstag =
            nachLauf > s_.BV_BEGINNTAM ? nachLauf : s_.BV_BEGINNTAM;
    }
    return *lazyValues_.ersterOffenerBeitragstag;
}

// Must run late in the load: it needs the code from readS5 and the filled lists slStatus, slKita
// and slGruppe.
void TdmFast::readS17()
{
    const int code = s_.FinanzwesenCode;
    // The parameter stands first in the condition, so it is read, and stored if missing, even when
    // the code alone would allow counter payment.
    s_.SchalterbezahlungErlaubt = par_.GetBool(QStringLiteral("SCHALTERBEZAHLUNGERLAUBT"), false) ||
                                  code == 0 || code == 1 || code == 13 || code == 14;
    // Emptied first because the loop only appends. Statuses E and A of title 22 give "E;A;", in
    // the order of the list.
    s_.PositionsartenKat22.clear();
    slStatus.ForEach([this](const TStatusObj& status) {
        if (status.TITEL_ID == 22)
            s_.PositionsartenKat22 += status.STATUS + u';';
    });
    // True while no Kita exists, or, outside a central database, while there are no groups;
    // OhneErsteSchritte can suppress it in both cases.
    s_.ErsteSchritte =
        (slKita.IsEmpty() || (!db_.Zentrale && slGruppe.IsEmpty())) && !OhneErsteSchritte();
    // Both conditions must hold: the parameter must not choose MAPI, and the user needs right 107.
    s_.SmtpErlaubt = !par_.GetBool(QStringLiteral("SMTPALSMAPI"), false) && hasRecht(107);
    FAST_BOOL(DRUCKVORSCHAU_SMTP, false);
    // Tests only whether the file is there at load time; a file copied in later counts from the
    // next load on.
    s_.HatZertifikat = QuyFileExistsMsg(
        QuyIncludeBackslash(db_.ProgPfad) + QStringLiteral("vaxo-morvida.pem"), false);
}

#undef FAST_STR
#undef FAST_BOOL
#undef FAST_INT
