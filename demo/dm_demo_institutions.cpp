// The writers of institutions with their buildings, groups with opening times, staff with their
// records and employment periods, inventory with its inspections and school classes.

#include "base/constant_tables.h"
#include "base/dates/calendar.h"
#include "base/dates/holidays.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/errors.h"
#include "base/folder_utils.h"
#include "base/text/number_format.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "demo/demo_pools.h"
#include "demo/dm_demo.h"
#include "framework/styles/grid_styles.h"
#include "services/sp_wrappers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

// Value-list titles.
constexpr int TitelKostenstelle = 12;
constexpr int TitelQualifikation = 29;
constexpr int TitelGruppenart = 41;
constexpr int TitelStellenplan = 42;
constexpr int TitelEigentum = 55;
constexpr int TitelAbschreibung = 58;
// The address value that holds the planner colours.
constexpr int PlanerFarbe = 51;
const QString Glaeubiger = QStringLiteral("DE98ZZZ09999999999");

// Rounds to the nearest raw unit. Plain truncation would lose a unit whenever the floating-point
// product lands just below a whole number.
Currency decimal(double value)
{
    return Currency::fromRaw(std::llround(value * Currency::Scale));
}

// Builds a bare time of day. The opening-hour columns take it through setDate like any other date
// value.
TDateTime uhr(int stunde, int minute)
{
    return TDateTime::encodeTime(stunde, minute, 0);
}

} // namespace

// The caller chooses the id: nummer becomes the key of the row and is also the return value, so it
// must not be in use yet. Zero for kommuneId, micosLauf or kostenstId asks for a default, while
// zero for the fee place, carrier or kind of institution is passed on as it is.
int TdmDemo::InsertKita(int nummer, const QString& kurz, int beitabOrt, int traegerId,
                        int kommuneId, int kitaArtId, int kostenstId, int micosLauf,
                        const QString& ort, const QString& plz)
{
    const QString nr4 = QuyIntToStr4(nummer);
    if (kommuneId == 0)
        kommuneId = kommune_;
    if (micosLauf == 0)
        micosLauf = micosLaufart_;
    // Without a given cost centre, the institution gets one named after its number: 13001 leads to
    // the value "13001" with the text "Kostenstelle 13001".
    if (kostenstId == 0)
        kostenstId = GetOrInsertUnivers(TitelKostenstelle, QString::number(nummer),
                                        QStringLiteral("Kostenstelle %1").arg(nummer));

    // The address comes first because the institution row needs its id in ADR_ID.
    const int adrId = InsertAdr(QStringLiteral("E"), kurz);
    SetAdrBank(adrId, QStringLiteral("L"));
    SetAdrStr(adrId, "GLAEUBIGERID", 35, Glaeubiger);
    // An empty town or postcode leaves what InsertAdr has put into the address.
    if (!ort.isEmpty())
        SetAdrStr(adrId, "ORT", 60, ort);
    if (!plz.isEmpty())
        SetAdrStr(adrId, "PLZ", 10, plz);

    DemoRow row = rows_.begin(QStringLiteral("VQ_KITA"), DemoRowWriter::Step::Yes);
    row.useId(nummer);
    row.setStr("KURZ", kurz);
    row.setInt("BEITABORT", beitabOrt);
    row.setInt("ADR_ID", adrId);
    row.setInt("TRAEGER_ID", traegerId);
    row.setInt("BV_KOMMUNE", kommuneId);
    row.setInt("KOSTENST_ID", kostenstId);
    row.setInt("MICOSLAUF", micosLauf);
    row.setInt("KITAART_ID", kitaArtId);
    const std::pair<const char*, int> werte[] = {
        {"MAXKINDER", 96},   {"PLAETZE_V", 48},   {"PLAETZE_N", 48},   {"PLAETZE_G", 48},
        {"PLAETZE_EK", 4},   {"PLAETZE_B2", 2},   {"PLAETZE_B3", 3},   {"PLAETZE_U", 16},
        {"PLAETZE_K", 48},   {"PLAETZE_H", 32},   {"PLAETZE_2T", 5},   {"PLAETZE_3T", 6},
        {"ABGABEART_B", 48}, {"ABGABEART_V", 51}, {"ABGABEART_S", 48}, {"ABGABEART_Z", 48},
    };
    for (const auto& [column, wert] : werte)
        row.setIntValue(column, wert);
    row.setStr("BVBLZ", QStringLiteral("87050000"));
    // Adding 40000000 gives an eight-digit account number that still shows the institution: 13001
    // becomes 40013001.
    row.setStr("BVKONTO", QuyIntToStr8(nummer + 40000000));
    row.setStr("BVKONTOINHABER", kurz);
    row.setStr("BVSTEUERNUMMER", QStringLiteral("0815") + nr4);
    row.setDate("BERLAUBNIS", windowStart_);
    for (const char* tag : {"OEFFMON", "OEFFDIN", "OEFFMIN", "OEFFDON", "OEFFFRN"})
        row.setStr(tag, QStringLiteral("J"));
    const std::tuple<const char*, int, int> zeiten[] = {
        {"OEFFDV", 7, 0},  {"OEFFDB", 16, 0},  {"OEFFVV", 8, 0}, {"OEFFVB", 12, 0},
        {"OEFFNV", 14, 0}, {"OEFFNB", 18, 0},  {"OEFFSV", 7, 0}, {"OEFFSB", 12, 0},
        {"OEFFBV", 8, 0},  {"OEFFBB", 17, 30},
    };
    for (const auto& [column, stunde, minute] : zeiten)
        row.setDate(column, uhr(stunde, minute));
    row.setStr("MB_DURCHSCHN", QStringLiteral("22"));
    row.setStr("MB_DURCHSCHM", QStringLiteral("33"));
    row.setStr("MB_AZ1", QString::number(beitabOrt));
    row.setStr("MB_AZ2", QString::number(nummer));
    row.setStr("MB_GRUPPEV", QStringLiteral("3"));
    row.setStr("MB_GRUPPED", QStringLiteral("6"));
    row.setStr("MB_GRUPPES", QStringLiteral("keine"));
    row.setStr("MB_GRUPPEB", QStringLiteral("keine"));
    row.setCurr("FLAECHE", 200);
    row.setCurr("PAEDSTUNDENVBE", 40);
    row.setStr("EINZELINT", QStringLiteral("N"));
    // The youth office and the two accident insurers are addresses of their own. They are inserted
    // while this row is being filled, since their ids are column values in it.
    row.setInt("JUGENDAMT_ID",
               InsertAdr(QStringLiteral("J"), QStringLiteral("Jugendamt Abt. Kita")));
    row.setStr("HPZ_AZ", QStringLiteral("HPZ_") + nr4);
    row.setStr("UNFALLVERSNUMMER", QStringLiteral("UVN_KINDER_") + nr4);
    row.setInt("UNFALLKASSE_ID",
               InsertAdr(QStringLiteral("N"), QStringLiteral("Unfallkasse für Kinder")));
    row.setInt("MIT_UNFALLKASSE_ID",
               InsertAdr(QStringLiteral("N"), QStringLiteral("Unfallkasse für Mitarbeiter")));
    row.setStr("MIT_UNFALLKASSE_NR", QStringLiteral("UVN_MITARBEITER_") + nr4);
    row.setStr("SACHKONTO", QStringLiteral("SK_") + nr4);
    if (fillFreeFields_)
        for (int i = 1; i <= 10; ++i) {
            // The number is padded to two digits, giving FF_01 to FF_10. The byte array is kept in
            // a variable because constData() points into it. For institution 13001 the first field
            // reads "FF_0113001".
            const QByteArray column = QStringLiteral("FF_%1").arg(i, 2, 10, QChar(u'0')).toLatin1();
            row.setStr(column.constData(), QString::fromLatin1(column) + QString::number(nummer));
        }
    row.insert();

    // Buildings and cost centres refer to the institution by its number, so they follow the
    // insert. The closing bracket is added after the number, as in "Hauptgebäude (Kita13001)".
    for (const char* gebaeude : {"Hauptgebäude (Kita", "Nebengebäude 1(Kita", "Nebengebäude 2(Kita",
                                 "Nebengebäude 3(Kita"})
        InsertKitaAdr(nummer, QStringLiteral("Y"),
                      QString::fromUtf8(gebaeude) + QString::number(nummer) + u')');
    // The two cost centres are offset from the number so that they differ: 13001 gives 17001 for
    // "B" and 18001 for "V".
    InsertKitaPK(nummer, QStringLiteral("B"), QuyIntToStr4(nummer + 4000));
    InsertKitaPK(nummer, QStringLiteral("V"), QuyIntToStr4(nummer + 5000));

    // Counted after the insert, so the new row is included. A sole institution becomes the current
    // one; as soon as there is a second, the current institution is set to 0.
    const int anzahl = scalarInt(QStringLiteral("SELECT COUNT(*) FROM VQ_KITA"));
    Datenbank()->SetAktKita(anzahl == 1 ? nummer : 0);
    return nummer;
}

int TdmDemo::InsertKitaPK(int kitaId, const QString& posArt, const QString& kostenstelle)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KITA_PK"));
    row.setInt("KITA_ID", kitaId);
    row.setStr("POSART", posArt);
    row.setStr("KOSTENSTELLE", kostenstelle);
    return row.insert();
}

int TdmDemo::InsertGruppe(int kitaId, const QString& gruppe, const QString& kurz, int artId,
                          const QString& mbArt)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_GRUPPE"), DemoRowWriter::Step::Yes);
    // The id is reserved before the insert because the free fields contain it and the opening
    // times below refer to it.
    const int id = row.reserveId();
    row.setInt("KITA_ID", kitaId);
    row.setStr("GRUPPE", gruppe);
    row.setStr("KURZ", kurz);
    row.setIntValue("MAXANZ", 16);
    row.setIntValue("MAXANZT", 10);
    row.setIntValue("MAXANZB", 2);
    row.setStr("NURVORMITT", QStringLiteral("N"));
    row.setInt("ART500_ID", artId);
    // Raw value with four decimal places, that is 25.25.
    row.setCurr("RAUMFLAECHE", Currency::fromRaw(252500));
    row.setIntValue("FARBE", NextDemoColor());
    row.setStr("MBART", mbArt);
    if (fillFreeFields_)
        for (int i = 1; i <= 10; ++i) {
            const QByteArray column = QStringLiteral("FF_%1").arg(i, 2, 10, QChar(u'0')).toLatin1();
            row.setStr(column.constData(), QString::fromLatin1(column) + QString::number(id));
        }
    row.insert();

    // The five spans adjoin without gaps from 06:00 to 18:00. Times are four-digit texts here,
    // unlike the institution's opening hours, which are time values.
    const std::tuple<const char*, const char*, const char*> zeiten[] = {
        {"0600", "0700", "Auffanggruppe"}, {"0700", "1200", "Frühdienst"},
        {"1200", "1300", "Auffanggruppe"}, {"1300", "1600", "Spätdienst"},
        {"1600", "1800", "Auffanggruppe"},
    };
    int lfdNr = 0;
    for (const auto& [von, bis, bez] : zeiten) {
        DemoRow oeff = rows_.begin(QStringLiteral("VQ_GRUPPEOEFF"));
        oeff.setInt("GRUPPE_ID", id);
        // Incremented before use, so the spans of each group are numbered 1 to 5.
        oeff.setIntValue("LFDNR", ++lfdNr);
        oeff.setStr("VON", QLatin1String(von));
        oeff.setStr("BIS", QLatin1String(bis));
        oeff.setStr("KURZ", QStringLiteral("Mo-Fr"));
        oeff.setStr("BEZ", QString::fromUtf8(bez));
        oeff.insert();
    }
    return id;
}

// An ordinary group, with the same limits and opening times, that differs only in its kind "503"
// and the "T" in MBART. The kind is added to the value list if it isn't there yet.
int TdmDemo::InsertHortGruppe(int kitaId, const QString& gruppe, const QString& kurz)
{
    return InsertGruppe(kitaId, gruppe, kurz,
                        GetOrInsertUnivers(TitelGruppenart, QStringLiteral("503"), QString()),
                        QStringLiteral("T"));
}

// Staff are stored as addresses of kind "M", so the id returned is an address id, and the other
// staff writers expect it as mitId. Certificate, message, colour and bank details hang on that id
// and are therefore written after the address row.
int TdmDemo::InsertMitarbeiter(int kitaId, const QString& nam, const QString& vor,
                               const QString& geschl, TDateTime geb, const QString& qualifikation,
                               int kraftArt, bool aktiv, bool meldebogen)
{
    const QString kurz = ConcatName(nam, vor);
    const int qualifikationId = GetOrInsertUnivers(
        TitelQualifikation, qualifikation, QStringLiteral("Qualifikation ") + qualifikation);
    const TdemoAdr_Record demo = NextDemoAdr();

    DemoRow row = rows_.begin(QStringLiteral("VQ_ADR"), DemoRowWriter::Step::Yes);
    const int id = row.reserveId();
    row.setStr("ART", QStringLiteral("M"));
    row.setInt("KITA_ID", kitaId);
    row.setStr("BVMELDUNG", QStringLiteral("N"));
    row.setStr("KURZ", kurz);
    // The id serves as house number and phone number, so people who draw the same pool address
    // still differ.
    row.setStr("STR", QStringLiteral("%1 %2").arg(demo.Street).arg(id));
    row.setStr("PLZ", demo.PostCode);
    row.setStr("ORT", demo.Town);
    row.setStr("TEL1", QStringLiteral("%1 %2").arg(demo.AreaCode).arg(id));
    row.setStr("BLZ", QStringLiteral("87050000"));
    row.setStr("KONTO", QuyFieldRight(QuyIntToStr8(id), 8, u' '));
    row.setStr("KONTOINHABER", kurz);
    row.setStr("ZAHLART", QStringLiteral("L"));
    row.setDate("GEB", geb);
    row.setInt("MITKRAFTART", kraftArt);
    row.setInt("MITQUALIFIKATION", qualifikationId);
    // The start of the career is derived from the 20th birthday, 240 months after birth, and
    // passed through QuyAugustFirst.
    row.setDate("BERUF_SEIT", QuyAugustFirst(QuyIncMonth(geb, 240)));
    row.setStr("ERLASSZAHLER", QStringLiteral("N"));
    row.setJN("MITAKTIV", aktiv);
    row.setJN("MITMELDEBOGEN", meldebogen);
    for (const char* flag : {"MAHNSTOP", "MAHNSPERRE", "BRENNP", "WEITERGABE"})
        row.setStr(flag, QStringLiteral("N"));
    row.setStr("UNTERSCHR", vor + u' ' + nam);
    row.setStr("NAM", nam);
    row.setStr("VOR", vor);
    row.setStr("AN2", vor + u' ' + nam);
    row.setStr("PERSONALNUMMER", QStringLiteral("PERSONAL_%1").arg(id));
    // Whatever isn't exactly "M" counts as female, an empty text included. Gender, salutation and
    // form of address follow this one flag, so they can't contradict each other.
    const bool mann = geschl == QLatin1String("M");
    row.setStr("GESCHL", mann ? QStringLiteral("M") : QStringLiteral("W"));
    row.setStr("ANREDE", (mann ? QStringLiteral("SGH ") : QStringLiteral("SGF ")) + nam);
    row.setStr("AN1", mann ? QStringLiteral("Herr") : QStringLiteral("Frau"));
    row.insert();

    DemoRow urkunde = rows_.begin(QStringLiteral("VQ_ADR_U"));
    urkunde.setInt("ADR_ID", id);
    urkunde.setIntValue("LFDNR", 1);
    // The driving licence is dated to the 18th birthday: born on 15 March 1990, issued on 15 March
    // 2008.
    urkunde.setDate("DATUM", QuyIncMonth(geb, 216));
    urkunde.setStr("KURZ", QStringLiteral("Fahrerlaubnis"));
    urkunde.insert();

    DemoRow meldung = rows_.begin(QStringLiteral("VQ_ADRMELDUNG"));
    meldung.setInt("ADR_ID", id);
    meldung.setDate("DATUM", QuyToday());
    meldung.setStr("BEZ", QStringLiteral("braucht dringend Urlaub."));
    meldung.insert();

    SetAdrVFarbeAuto(qu, id, NextDemoColor(), PlanerFarbe);
    SetAdrBank(id, QStringLiteral("L"));
    return id;
}

int TdmDemo::InsertMitarbeiterStr(int kitaId, const QString& nam, const QString& vor,
                                  const QString& geschl, const QString& geb,
                                  const QString& qualifikation, int kraftArt, bool aktiv,
                                  bool meldebogen)
{
    return InsertMitarbeiter(kitaId, nam, vor, geschl, _StrToDemoDate(geb), qualifikation, kraftArt,
                             aktiv, meldebogen);
}

// The presets take the birth date itself, not a frame date text: test cases without a reference
// date have staff too.
int TdmDemo::InsertMitarbeiterin1(int kitaId)
{
    const QString nam = NextSurname();
    return InsertMitarbeiter(kitaId, nam, NextFemaleFirstName(), QStringLiteral("W"),
                             RandomBirthDate(31), QStringLiteral("302"), mitKraftArten_[0], true,
                             true);
}

int TdmDemo::InsertMitarbeiterin2(int kitaId)
{
    const QString nam = NextSurname();
    return InsertMitarbeiter(kitaId, nam, NextFemaleFirstName(), QStringLiteral("W"),
                             RandomBirthDate(42), QStringLiteral("302"), mitKraftArten_[0], true,
                             true);
}

// An employee with a leave in the middle of her history. The three periods are meant to join up:
// 30 months from 36 months back reach to 6 months back, 12 months of leave from there reach to 6
// months ahead, and the negative offset starts the last period at that point.
int TdmDemo::InsertMitarbeiterin3(int kitaId)
{
    const QString nam = NextSurname();
    const int id = InsertMitarbeiter(kitaId, nam, NextFemaleFirstName(), QStringLiteral("W"),
                                     RandomBirthDate(24), QStringLiteral("302"), mitKraftArten_[0],
                                     false, true);
    const QString s = QStringLiteral("S");
    InsertMitHisMonate(id, kitaId, 0, 40, QStringLiteral("Gruppenleiterin"), s, 36, 30);
    // The leave has no hours and names the second working status. The other two periods pass 0,
    // which InsertMitHis turns into the first status.
    InsertMitHisMonate(id, kitaId, arbeitsstatus_[1], 0, QStringLiteral("Erziehungsurlaub"), s, 6,
                       12);
    InsertMitHisMonate(id, kitaId, 0, 32, QStringLiteral("Gruppenleiterin"), s, -6, 0);
    return id;
}

// An employee who has already left: her only period starts 48 months back and lasts 30, so it
// ended about 18 months ago. Both the active and the report-form flag are off.
int TdmDemo::InsertMitarbeiterin4(int kitaId)
{
    const QString nam = NextSurname();
    const int id = InsertMitarbeiter(kitaId, nam, NextFemaleFirstName(), QStringLiteral("W"),
                                     RandomBirthDate(27), QStringLiteral("302"), mitKraftArten_[0],
                                     false, false);
    InsertMitHisMonate(id, kitaId, 0, 40, QStringLiteral("Gruppenleiterin"), QStringLiteral("S"),
                       48, 30);
    return id;
}

namespace {

// Common start of the VQ_MITX rows, which share one table and are told apart by the letter in ART.
// The row comes back unwritten; the caller fills in its columns and must call insert() itself. As
// a free function it needs the writer passed in.
DemoRow mitX(DemoRowWriter& rows, int mitId, const char* art)
{
    DemoRow row = rows.begin(QStringLiteral("VQ_MITX"));
    row.setInt("MIT_ID", mitId);
    row.setStr("ART", QLatin1String(art));
    return row;
}

} // namespace

int TdmDemo::InsertMitXF(int mitId, const QString& text, TDateTime von, TDateTime bis)
{
    DemoRow row = mitX(rows_, mitId, "F");
    row.setDate("DATUM", von);
    // An end date is stored only if it lies after the start. A single day, with both dates on 3
    // May, or an empty end leaves DATBIS unset.
    if (bis > von)
        row.setDate("DATBIS", bis);
    row.setStr("BEZ1", text);
    return row.insert();
}

int TdmDemo::InsertMitXFStr(int mitId, const QString& text, const QString& von, const QString& bis)
{
    return InsertMitXF(mitId, text, _StrToDemoDate(von), _StrToDemoDate(bis));
}

// zurueck counts months back from now, with negative values lying ahead. The end is worked out
// from the same offset plus the length, so both calls must get the same zurueck.
int TdmDemo::InsertMitXFMonate(int mitId, const QString& text, int zurueck, int dauer)
{
    return InsertMitXF(mitId, text, MonthsBack(zurueck), MonthEndAfter(zurueck, dauer));
}

int TdmDemo::InsertMitXJ(int mitId, const QString& text, double stunden, TDateTime von,
                         TDateTime bis)
{
    DemoRow row = mitX(rows_, mitId, "J");
    row.setDate("DATUM", von);
    if (bis > von)
        row.setDate("DATBIS", bis);
    row.setStr("BEZ1", text);
    // Zero hours means not specified, and the column is left out instead of holding 0.
    if (stunden != 0)
        row.setCurr("STUNDEN", decimal(stunden));
    return row.insert();
}

int TdmDemo::InsertMitXP(int mitId, TDateTime datum, const QStringList& texte)
{
    DemoRow row = mitX(rows_, mitId, "P");
    row.setDate("DATUM", datum);
    const char* columns[] = {"BEZ1", "BEZ2", "BEZ3", "BEZ4", "BEZ5"};
    // QStringList::value() returns an empty string beyond the end, so a list with fewer than five
    // texts is allowed. Texts after the fifth are ignored.
    for (int i = 0; i < 5; ++i)
        row.setStr(columns[i], texte.value(i));
    return row.insert();
}

int TdmDemo::InsertMitXPStr(int mitId, const QString& datum, const QStringList& texte)
{
    return InsertMitXP(mitId, _StrToDemoDate(datum), texte);
}

// The caller supplies the running number. Nothing here checks whether the person already has an
// entry with it.
int TdmDemo::InsertMitXE(int mitId, int lfdNr, const QString& text)
{
    DemoRow row = mitX(rows_, mitId, "E");
    row.setIntValue("LFDNR", lfdNr);
    row.setStr("BEZ1", text);
    return row.insert();
}

int TdmDemo::InsertMitXS(int mitId, int lfdNr, const QString& text)
{
    DemoRow row = mitX(rows_, mitId, "S");
    row.setIntValue("LFDNR", lfdNr);
    row.setStr("BEZ1", text);
    return row.insert();
}

int TdmDemo::InsertMitGruppe(int mitId, int gruppeId, TDateTime von, TDateTime bis)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_MITGRUPPE"));
    row.setInt("MIT_ID", mitId);
    row.setInt("GRUPPE_ID", gruppeId);
    row.setDate("VON", von);
    row.setDate("BIS", bis);
    return row.insert();
}

int TdmDemo::InsertMitGruppeStr(int mitId, int gruppeId, const QString& von, const QString& bis)
{
    return InsertMitGruppe(mitId, gruppeId, _StrToDemoDate(von), _StrToDemoDate(bis));
}

// Writes one employment period. The code of the staffing plan is looked up in the value list and
// added if absent, so a new code needs no preparation. A status of 0 stands for the first entry of
// arbeitsstatus_.
int TdmDemo::InsertMitHis(int mitId, int kitaId, int arbeitsStatus, double stunden,
                          const QString& als, const QString& stellenplan, TDateTime von,
                          TDateTime bis)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_MITHIS"));
    row.setInt("MIT_ID", mitId);
    row.setInt("KITA_ID", kitaId);
    row.setDate("VONDAT", von);
    row.setDate("BISDAT", bis);
    row.setInt("STELLENPLAN", GetOrInsertUnivers(TitelStellenplan, stellenplan,
                                                 QStringLiteral("Stellenplan ") + stellenplan));
    row.setInt("ARBEITSSTATUS", arbeitsStatus != 0 ? arbeitsStatus : arbeitsstatus_[0]);
    row.setCurr("ARBSTUNDEN", decimal(stunden));
    row.setCurr("PAEDSTUNDEN", decimal(stunden));
    // A quarter of the weekly hours: 40 gives 10, 32 gives 8. The two columns above take the full
    // figure.
    row.setCurr("STUNDEN_MV_MB", decimal(stunden / 4));
    row.setIntValue("URLAUB", 26);
    row.setStr("ALS", als);
    return row.insert();
}

int TdmDemo::InsertMitHisStr(int mitId, int kitaId, int arbeitsStatus, double stunden,
                             const QString& als, const QString& stellenplan, const QString& von,
                             const QString& bis)
{
    return InsertMitHis(mitId, kitaId, arbeitsStatus, stunden, als, stellenplan,
                        _StrToDemoDate(von), _StrToDemoDate(bis));
}

// Periods relative to the current month: 36 and 30 mean a start 36 months back and a length of 30
// months.
int TdmDemo::InsertMitHisMonate(int mitId, int kitaId, int arbeitsStatus, double stunden,
                                const QString& als, const QString& stellenplan, int zurueck,
                                int dauer)
{
    return InsertMitHis(mitId, kitaId, arbeitsStatus, stunden, als, stellenplan,
                        MonthsBack(zurueck), MonthEndAfter(zurueck, dauer));
}

// Close to InsertMitHis, but it also records since when the function is held, equal to the start
// of the period, and a working mode, and it leaves STUNDEN_MV_MB unset. A change to the shared
// columns has to be made in both methods.
int TdmDemo::InsertMitHisStellenplan(int mitId, int kitaId, int arbeitsStatus, double stunden,
                                     const QString& als, const QString& stellenplan,
                                     const QString& von, const QString& bis)
{
    const TDateTime ab = _StrToDemoDate(von);
    DemoRow row = rows_.begin(QStringLiteral("VQ_MITHIS"));
    // Reserved early because the id also selects the working mode: id 5 gives (5 + 3) % 4 = 0, the
    // first mode again.
    const int id = row.reserveId();
    row.setInt("MIT_ID", mitId);
    row.setInt("KITA_ID", kitaId);
    row.setDate("VONDAT", ab);
    row.setDate("BISDAT", _StrToDemoDate(bis));
    row.setInt("STELLENPLAN", GetOrInsertUnivers(TitelStellenplan, stellenplan,
                                                 QStringLiteral("Stellenplan ") + stellenplan));
    row.setInt("ARBEITSSTATUS", arbeitsStatus != 0 ? arbeitsStatus : arbeitsstatus_[0]);
    row.setCurr("ARBSTUNDEN", decimal(stunden));
    row.setCurr("PAEDSTUNDEN", decimal(stunden));
    row.setIntValue("URLAUB", 26);
    row.setStr("ALS", als);
    row.setDate("FKTSEIT", ab);
    // Ids 1, 2, 3 take the first three modes, multiples of 4 the fourth.
    row.setInt("ARBEITSWEISE", arbeitsweisen_[(id + 3) % 4]);
    return row.insert();
}

// Writes an inventory item and then the inspections it would have had up to today. The database
// works out the next due date, and the loop at the end adds inspections until that date is empty
// or no longer in the past.
int TdmDemo::InsertInventar(int kitaId, int anz, int herstellerId, int lieferantId, int intervallId,
                            int standortId, int artId, Currency preis, const QString& kurz,
                            const QString& bez, const QString& einheit, TDateTime eingang)
{
    // The later dates build on this adjusted day and not on eingang, so the invoice date is
    // counted from the actual receipt.
    const TDateTime erhalten = QuyNextWorkingDay(eingang);
    DemoRow row = rows_.begin(QStringLiteral("VQ_INVENTAR"));
    const int id = row.reserveId();
    row.setInt("KITA_ID", kitaId);
    row.setStr("KURZ", kurz);
    row.setStr("BEZ", bez);
    row.setStr("NUMMER", QuyIntToStr4(id));
    row.setInt("ART", artId);
    row.setInt("EIGENTUM", GetOrInsertUnivers(TitelEigentum, QStringLiteral("E"), QString()));
    row.setInt("ABSCHREIBUNG",
               GetOrInsertUnivers(TitelAbschreibung, QStringLiteral("L"), QString()));
    row.setInt("INTERVALL", intervallId);
    row.setInt("STANDORT", standortId);
    row.setInt("HERSTELLER", herstellerId);
    row.setInt("LIEFERANT", lieferantId);
    row.setIntValue("ANZ", anz);
    row.setStr("EINHEIT", einheit);
    row.setDate("DATEINGANG", erhalten);
    row.setDate("DATRECHNUNG", QuyNextWorkingDay(erhalten + 2));
    row.setCurr("PREIS", preis);
    row.insert();
    // Works on the stored row by its id, so it must follow the insert. dt is shared and is closed
    // again before the loop reopens it.
    OpenSetInvNextInsp(dt, id);
    dt.close();

    // The first due date is set here, four weeks after receipt, and isn't read from the row; later
    // ones come from DATNEXTINSP.
    TDateTime faellig = erhalten + 28;
    // An empty date has the value 0 and ends the loop, as does a due date of today or later. The
    // loop depends on DATNEXTINSP moving forward with each inspection.
    for (int n = 1; faellig.value() > 0 && faellig < QuySystemDate(); ++n) {
        // Counting from receipt as day 0, the first due day is 28. A week less is 21, and if
        // QuyNextWorkingDay leaves that day as it is, the inspection is dated day 14.
        faellig = QuyNextWorkingDay(faellig - 7);
        DemoRow insp = rows_.begin(QStringLiteral("VQ_INVINSP"));
        insp.setInt("INVENTAR_ID", id);
        insp.setDate("DATUM", faellig - 7);
        insp.setStr("KURZ", QStringLiteral("%1. Inspektion").arg(n));
        insp.insert();
        // Recalculates the due date with the new inspection included; without this the query below
        // would read the old date again.
        OpenSetInvNextInsp(dt, id);
        dt.close();
        QuyExecSQL(qu, QStringLiteral("SELECT DATNEXTINSP FROM VQ_INVENTAR WHERE ID=:ID"),
                   {{"ID", fb::Value(id)}});
        // A missing row or a NULL turns into an empty date, which stops the loop.
        faellig = qu.eof() || qu.field(0).isNull() ? TDateTime() : qu.field(0).asDateTime();
        qu.close();
    }
    return id;
}

int TdmDemo::InsertKlasse(int schuleId, const QString& klasse, int lehrerId, int stufe)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KLASSE"));
    row.setInt("SCHULE", schuleId);
    row.setStr("KLASSE", klasse);
    row.setStr("BEZ", QStringLiteral("Klasse ") + klasse);
    row.setInt("LEHRER", lehrerId);
    row.setInt("STUFE", stufe);
    return row.insert();
}

int TdmDemo::GetDemoBundesland() const
{
    return RegionalisierungIdToBundesland(state_);
}

// Returns the document folder with a trailing slash and creates it on first use. Its name comes
// from the executable, so a renamed program works in a different folder.
QString TdmDemo::GetDemoDokumentOrdner()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString upper = name.trimmed().toUpper();
    // Two program names get a fixed spelling whatever the case of the file name, so that a
    // case-sensitive file system doesn't end up with two folders. Other names are used as they
    // are.
    const QString unter = upper == QLatin1String("LENTHOS_K") ? QStringLiteral("Lenthos_K")
                          : upper == QLatin1String("LENTHOS") ? QStringLiteral("Lenthos")
                                                              : name.trimmed();
    // Nothing is put between the two parts, so QuyPersonalFolder() has to end with a separator.
    const QString ordner = QuyPersonalFolder() + unter + u'/';
    if (!QDir(ordner).exists()) {
        // mkpath also creates missing parent folders. If it fails, the exception leaves the method
        // and the caller gets no path.
        if (!QDir().mkpath(ordner))
            throw QuyException(
                QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ordner));
        // Access for the owner alone is requested just after creation; a folder that already
        // exists keeps its permissions.
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    return ordner;
}

// Zero is written as NULL, which suits id columns where 0 means no reference. A real 0 can't be
// stored this way.
void TdmDemo::SetGruppeInt(int gruppeId, const char* field, int value)
{
    updateField(QStringLiteral("VQ_GRUPPE"), field, gruppeId,
                value == 0 ? fb::Value() : fb::Value(value));
}

// Text made up only of spaces becomes NULL. Other text is stored as given, including spaces at its
// ends.
void TdmDemo::SetKitaStr(int kitaId, const char* field, const QString& text)
{
    updateField(QStringLiteral("VQ_KITA"), field, kitaId,
                text.trimmed().isEmpty() ? fb::Value() : fb::Value(text));
}

void TdmDemo::SetKitaInt(int kitaId, const char* field, int value)
{
    updateField(QStringLiteral("VQ_KITA"), field, kitaId,
                value == 0 ? fb::Value() : fb::Value(value));
}

// An empty date, with a value of 0 or less, clears the column.
void TdmDemo::SetMitHisDate(int mitHisId, const char* field, TDateTime value)
{
    updateField(QStringLiteral("VQ_MITHIS"), field, mitHisId,
                value.value() <= 0 ? fb::Value() : fb::Value(value));
}

// Reads one integer column by name. A missing institution, an unknown column and a NULL all give
// 0, so the caller can't tell them apart from a stored 0.
int TdmDemo::KitaIntField(int kitaId, const QString& field)
{
    // Selecting the whole row lets the column be looked up in the result, so its name doesn't
    // become part of the SQL text.
    QuyExecSQL(qu, QStringLiteral("SELECT * FROM VQ_KITA WHERE ID=:ID"),
               {{"ID", fb::Value(kitaId)}});
    const fb::Field* f = qu.eof() ? nullptr : qu.findField(field);
    // f points into the open query, so the value is copied out before qu is closed.
    const int value = f && !f->isNull() ? f->asInteger() : 0;
    qu.close();
    return value;
}
