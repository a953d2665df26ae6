// Small records of the demo data: value entries of addresses, children, institutions and groups,
// further addresses and emergency contacts of children, free months of fee periods, check-ups,
// monthly amounts, to-dos, accidents, municipalities, reminders, letters, saved queries,
// vouchers, appointments, the Berlin pass and shifts.

#include "base/banking/check_digits.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/system_info.h"
#include "base/text/number_format.h"
#include "demo/demo_pools.h"
#include "demo/dm_demo.h"
#include "services/dm_ot.h"

namespace {

// A value entry of a record: owner, kind and text, no id.
void insertValue(DemoRowWriter& rows, const QString& table, const char* owner, int ownerId,
                 int artId, const QString& bez)
{
    // The name of the owner column is a parameter because each value table calls it differently,
    // such as ADR_ID or KITA_ID.
    DemoRow row = rows.begin(table);
    row.setInt(owner, ownerId);
    row.setInt("ART_ID", artId);
    row.setStr("BEZ", bez);
    row.insert();
}

// The two tables of free months have the same columns, so one writer serves both; each call adds a
// single month.
void insertMonth(DemoRowWriter& rows, const QString& table, int beiOrtId, int monat)
{
    DemoRow row = rows.begin(table);
    row.setInt("BEIORT_ID", beiOrtId);
    row.setIntValue("MONAT", monat);
    row.insert();
}

} // namespace

void TdmDemo::InsertAdrV(int adrId, int artId, const QString& bez)
{
    insertValue(rows_, QStringLiteral("VQ_ADR_V"), "ADR_ID", adrId, artId, bez);
}

void TdmDemo::InsertKindV(int kindId, int artId, const QString& bez)
{
    insertValue(rows_, QStringLiteral("VQ_KINDV"), "KIND_ID", kindId, artId, bez);
}

// A bare link between a child and a further address; both records must exist first, since only
// their ids are stored.
void TdmDemo::InsertKindW(int kindId, int adrId)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KIND_W"));
    row.setInt("KIND_ID", kindId);
    row.setInt("ADR_ID", adrId);
    row.insert();
}

void TdmDemo::InsertKindNotfall(int kindId, int adrId, int prio)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDNOTFALL"));
    row.setInt("KIND_ID", kindId);
    row.setInt("ADR_ID", adrId);
    row.setIntValue("PRIO", prio);
    row.insert();
}

void TdmDemo::InsertKitaV(int kitaId, int artId, const QString& bez)
{
    insertValue(rows_, QStringLiteral("VQ_KITA_V"), "KITA_ID", kitaId, artId, bez);
}

void TdmDemo::InsertGruppeV(int gruppeId, int artId, const QString& bez)
{
    insertValue(rows_, QStringLiteral("VQ_GRUPPEV"), "GRUPPE_ID", gruppeId, artId, bez);
}

// A yes/no value is stored as the text J or N in the same column as other group values.
void TdmDemo::InsertGruppeVJN(int gruppeId, int artId, bool value)
{
    InsertGruppeV(gruppeId, artId, value ? QStringLiteral("J") : QStringLiteral("N"));
}

void TdmDemo::InsertBeiOrtBFM(int beiOrtId, int monat)
{
    insertMonth(rows_, QStringLiteral("VQ_BEIORTBFM"), beiOrtId, monat);
}

void TdmDemo::InsertBeiOrtVFM(int beiOrtId, int monat)
{
    insertMonth(rows_, QStringLiteral("VQ_BEIORTVFM"), beiOrtId, monat);
}

// The running number comes from the caller and is not checked against the child's earlier rows.
int TdmDemo::InsertKindU(int kindId, int lfdNr, TDateTime datum, const QString& kurz)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KIND_U"));
    row.setInt("KIND_ID", kindId);
    row.setIntValue("LFDNR", lfdNr);
    row.setDate("DATUM", datum);
    row.setStr("KURZ", kurz);
    return row.insert();
}

// Only child and date vary; the amounts are the same fixed ones for each row.
int TdmDemo::InsertBeiMon(int kindId, TDateTime datum)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_BEIMON"));
    row.setInt("KIND_ID", kindId);
    row.setDate("DATUM", datum);
    row.setCurr("ESSENGELD", 20);
    row.setCurr("GETRAENKEGELD", 10);
    row.setCurr("SONSTKOST", 5);
    row.setCurr("ZUSBETR", 50);
    row.setCurr("ZUSATZSTD", 10);
    return row.insert();
}

// A to-do starts out open and not private. It is dated with the system date, not with a shifted
// demo date.
int TdmDemo::InsertToDo(int bearbeiterId, int prio, const QString& kurz)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_TODO"));
    row.setInt("BEARB_ID", bearbeiterId);
    row.setIntValue("PRIO", prio);
    row.setStr("ERLEDIGT", QStringLiteral("N"));
    row.setStr("KURZ", kurz);
    row.setDate("ANGELEGT_AM", QuySystemDate());
    row.setIntValue("PRIVAT", 0);
    return row.insert();
}

int TdmDemo::InsertUnfall(int kindId, int kitaId, TDateTime datum)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_UNFALL"));
    row.setIntValue("QUELLE", 1);
    row.setInt("KIND_ID", kindId);
    row.setInt("KITA_ID", kitaId);
    row.setDate("DATUM", datum);
    // The doctor is drawn from the demo pool, so the caller need not supply one.
    row.setInt("ARZT_ID", NextArzt());
    // The three yes/no columns are set to N explicitly instead of being left empty.
    for (const char* column : {"U_TOEDLICH", "U_SCHILDERUNG_V", "U_SCHILDERUNG_A"})
        row.setStr(column, QStringLiteral("N"));
    return row.insert();
}

// A municipality is an address of kind G whose name serves for both name fields. InsertAdr takes
// no district, so that is set on the finished row in a second step.
int TdmDemo::InsertGemeinde(const QString& name, const QString& plz, int landkreisId)
{
    const int id = InsertAdr(QStringLiteral("G"), name, plz, name);
    SetAdrInt(id, "LANDKREIS_ID", landkreisId);
    return id;
}

// Makes sure that an open reminder exists for this person, kind, reason and date, and returns its
// id. The text is not part of the key, so a reminder found keeps its old text and the one passed
// in goes unused.
int TdmDemo::insertWiedervorlage(const QString& art, int personId, const QString& text, int grundId,
                                 TDateTime datum)
{
    QuyExecSQL(qu,
               QStringLiteral("SELECT FIRST 1 ID, WVERLEDIGT FROM VQ_WIEDERV WHERE "
                              "WVFUERWEN_ID=:PERSON AND WVART=:ART AND WVGRUND=:GRUND AND "
                              "WVDATUM=:DATUM ORDER BY ID"),
               {{"PERSON", fb::Value(personId)},
                {"ART", fb::Value(art)},
                {"GRUND", fb::Value(grundId)},
                {"DATUM", fb::Value(datum)}});
    // Both values are copied before the query is closed, and each guards against an empty result.
    // An id of 0 stands for "not found".
    const int found = qu.eof() ? 0 : qu.field(0).asInteger();
    const bool erledigt = !qu.eof() && qu.field(1).asString() == QLatin1String("J");
    qu.close();
    if (found != 0) {
        // A reminder already done is opened again instead of being added a second time; one still
        // open is left untouched.
        if (erledigt)
            updateField(QStringLiteral("VQ_WIEDERV"), "WVERLEDIGT", found,
                        fb::Value(QStringLiteral("N")));
        return found;
    }
    DemoRow row = rows_.begin(QStringLiteral("VQ_WIEDERV"));
    row.setInt("WVFUERWEN_ID", personId);
    row.setStr("WVART", art);
    row.setDate("WVDATUM", datum);
    row.setText("WVBEM", text);
    // The creation time is the real present, while WVDATUM is the date the caller asked for.
    row.setDate("ERSTELLTAM", QuySystemNow());
    row.setInt("ERSTELLTVON", currentUser_);
    row.setInt("WVGRUND", grundId);
    row.setStr("WVERLEDIGT", QStringLiteral("N"));
    return row.insert();
}

// Takes the due date as a demo date text and converts it; the lookup then compares the converted
// date.
int TdmDemo::InsertWiedervorlage(const QString& art, int personId, const QString& text, int grundId,
                                 const QString& frameDate)
{
    return insertWiedervorlage(art, personId, text, grundId, _StrToDemoDate(frameDate));
}

// Writes the letter without recipients. Those are added with InsertBriefAdr, which needs the id
// returned here. The body is a fixed phrase, so letters differ by kind, date, subject and person
// in charge.
int TdmDemo::InsertBrief(const QString& art, TDateTime datum, const QString& betrifft,
                         int bearbeiterId)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_BRIEF"));
    row.setStr("ART", art);
    row.setDate("DATUM", datum);
    row.setStr("KURZ", QStringLiteral("Demobrief ") + art);
    row.setStr("BETRIFFT", betrifft);
    row.setText("BEM", QStringLiteral("Vielen Dank"));
    row.setText("BRIEFTEXT", QStringLiteral("Vielen Dank"));
    row.setInt("BEARBEITER", bearbeiterId);
    return row.insert();
}

int TdmDemo::InsertBriefAdr(int briefId, int adrId, int quelle, const QString& kurz)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_BRIEFADR"));
    row.setInt("BRIEF_ID", briefId);
    row.setInt("ADR_ID", adrId);
    row.setIntValue("QUELLE", quelle);
    row.setStr("KURZ", kurz, DemoRow::ToColumn);
    // The reference date is the system date, independent of the date of the letter itself.
    row.setDate("STICHTAG", QuySystemDate());
    return row.insert();
}

int TdmDemo::InsertSqlDemo()
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_SQL"));
    // Each call makes a new GUID, so calling this twice stores two separate queries.
    row.setStr("GUID", QuyNewGuidStr());
    row.setIntValue("WOFUER", 2);
    row.setStr("KURZ", QStringLiteral("Alle Kinder"));
    row.setStr("BEZ", QStringLiteral("noch nicht geboren"));
    // Only the text is stored here. CURRENT_DATE is evaluated when the query is run, so a child
    // drops out of the result once its birth date is reached.
    row.setText("INHALT", QStringLiteral("SELECT  K.ID,K.Kurz,K.STATUS,K.ELT_ID,K.BVAKTENZ,K.GEB,"
                                         "K.KITA_ID,K.GRP_ID,K.VERZEICHNIS  FROM VQ_KIND K   "
                                         "WHERE CURRENT_DATE < K.GEB  ORDER BY K.KURZ,K.ID"));
    return row.insert();
}

int TdmDemo::InsertKindGutschein(int kindId, TDateTime von, TDateTime bis)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDGUTSCHEIN"));
    // The voucher number contains the row's own id, so the id has to be reserved before the row is
    // written.
    const int id = row.reserveId();
    const QString kind = QuyIntToStr8(kindId);
    const QString gutschein = QuyIntToStr8(id);
    row.setInt("KIND_ID", kindId);
    row.setDate("VON", von);
    row.setDate("BIS", bis);
    // The number is made of child, voucher, a fixed 1 and then the check digits of child and
    // voucher in that order. The first arg call fills %1 and %2 together; each later one fills the
    // lowest marker still left, so the order of the calls matters.
    row.setStr("GUTSCHEIN", QStringLiteral("%1/%2/1-%3/%4")
                                .arg(kind, gutschein)
                                .arg(QuyMod10CheckDigit(kind))
                                .arg(QuyMod10CheckDigit(gutschein)));
    row.setStr("BEZ", QStringLiteral("Demodaten"));
    // The generator's user, who becomes the connection's once the scenario is written: while it
    // is written, the connection's user is none (a start without login) or was cleared with the
    // database, and the column must name an existing address.
    row.setInt("ERFASSTVON", currentUser_);
    return row.insert();
}

namespace {

// Fills the columns common to all appointments and returns the row not yet inserted, so that a
// caller can add its own columns. Nothing is stored until the caller calls insert().
DemoRow termin(DemoRowWriter& rows, int bearbeiterId, const QString& kurz, TDateTime von,
               const char* art, int privat)
{
    DemoRow row = rows.begin(QStringLiteral("VQ_TERMIN"));
    row.setInt("BEARB_ID", bearbeiterId);
    row.setStr("KURZ", kurz);
    row.setDate("VON", von);
    row.setIntValue("WIEDERH", 0);
    row.setStr("ART", QLatin1String(art));
    // Each appointment draws the next colour from the demo pool.
    row.setIntValue("FARBE", NextDemoColor());
    row.setIntValue("PRIVAT", privat);
    return row;
}

} // namespace

// Kind J has a start only; BIS stays unset.
int TdmDemo::InsertTerminJaehrlich(int bearbeiterId, const QString& kurz, TDateTime von, int privat)
{
    return termin(rows_, bearbeiterId, kurz, von, "J", privat).insert();
}

// Kind Z is a period, so the end is added to the prepared row before it is inserted.
int TdmDemo::InsertTerminZeitraum(int bearbeiterId, const QString& kurz, TDateTime von,
                                  TDateTime bis, int privat)
{
    DemoRow row = termin(rows_, bearbeiterId, kurz, von, "Z", privat);
    row.setDate("BIS", bis);
    return row.insert();
}

int TdmDemo::InsertBerlinPass(int kindId, TDateTime von, TDateTime bis, Currency mittagessen,
                              int vkpZahlerId)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_BERLINPASS"));
    // Reserved early because the pass number is built from the id, as BP_ followed by its digits.
    const int id = row.reserveId();
    row.setInt("KIND_ID", kindId);
    row.setDate("VON", von);
    row.setDate("BIS", bis);
    row.setStr("NUMMER", QStringLiteral("BP_") + QuyIntToStr4(id));
    row.setStr("BEZ", QStringLiteral("Berlinpass"));
    // Scale is the raw value of one whole unit, so half of it is 0.50.
    row.setCurr("VKP_BETRAG", Currency::fromRaw(Currency::Scale / 2));
    row.setCurr("MITTAGESSEN", mittagessen);
    row.setInt("VKP_ZAHLER", vkpZahlerId);
    return row.insert();
}

// The shift is added by the shared service, which works on qu. The query is closed afterwards so
// that the next method using it does not meet an open result.
int TdmDemo::InsertSchicht(int kitaId, const QString& name, const QString& start, int gruppeId)
{
    const int id = dmOT()->AddSchicht(qu, kitaId, gruppeId, name, start);
    qu.close();
    return id;
}
