// Planner days, meal-money entries, payment corrections and staff attendance of the demo data.

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/holidays.h"
#include "base/dates/periods.h"
#include "base/db/db_exec.h"
#include "base/internal_error.h"
#include "base/text/number_format.h"
#include "demo/dm_demo.h"
#include "services/dm_ot.h"
#include "services/fees/meal_money.h"
#include "services/shifts.h"
#include "services/tables/beilisy_rows.h"

namespace {

// Neither weekend nor holiday.
constexpr int Werktage = 2;

} // namespace

// Narrows von and bis in place to the time the person is on record, and returns false when there
// is nothing to plan. Children (K) are bounded by their history rows whose status is not Z, staff
// (M) by their own history; for another art both dates stay as given and only have to be in order.
// A request for 01.03. to 01.06. with a history from 15.03. to 01.05. comes back as 15.03. to
// 01.05.
bool TdmDemo::planerSpanne(int personId, const QString& art, TDateTime& von, TDateTime& bis)
{
    QString sql;
    if (art == QLatin1String("K"))
        sql = QStringLiteral("SELECT MIN(DATUM), MAX(BIS) FROM VQ_KINDHIS WHERE KIND_ID=:ID AND "
                             "STATUS<>:STATUS");
    else if (art == QLatin1String("M"))
        sql = QStringLiteral("SELECT MIN(VONDAT), MAX(BISDAT) FROM VQ_MITHIS WHERE MIT_ID=:ID");
    else
        return von < bis;
    QuyExecSQL(qu, sql, {{"ID", fb::Value(personId)}, {"STATUS", fb::Value(QStringLiteral("Z"))}});
    // MIN and MAX without GROUP BY give one row even when no history row matches, so NULL is
    // tested here and not the end of the result.
    const TDateTime erster = qu.field(0).isNull() ? TDateTime() : qu.field(0).asDateTime();
    const bool mitEnde = !qu.field(1).isNull();
    const TDateTime letzter = mitEnde ? qu.field(1).asDateTime() : TDateTime();
    qu.close();
    von = QuyMaxDate(von, erster);
    if (von > bis)
        return false;
    // The test for an empty range has already run, so this can move bis to or before von and still
    // return true. The day loop in InsertPlaner then makes no pass.
    if (mitEnde && letzter < bis)
        bis = letzter;
    return true;
}

// Adds a row without looking for an existing one on that day. SetPlanerStatus does that lookup
// before it gets here, InsertPlaner does not.
void TdmDemo::insertPlanerTag(int personId, const QString& art, int statusId, TDateTime datum)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_PLANER"));
    row.setDate("DATUM", datum);
    row.setInt("STATUS_ID", statusId);
    row.setInt("PERSON_ID", personId);
    row.setStr("ART", art);
    row.insert();
}

// Writes one row per day that counts as a workday in the demo's federal state. The dates are
// passed by value, so the clipping in planerSpanne does not reach the caller.
void TdmDemo::InsertPlaner(int personId, const QString& art, int statusId, TDateTime von,
                           TDateTime bis)
{
    if (!planerSpanne(personId, art, von, bis))
        return;
    const int land = GetDemoBundesland();
    // The end day itself is not planned.
    for (TDateTime tag = von; tag < bis; tag = tag + 1)
        if (QuyIsWorkday(Werktage, land, tag))
            insertPlanerTag(personId, art, statusId, tag);
}

// Same half-open range as above: the day named by bis is the first one left out.
void TdmDemo::InsertPlanerText(int personId, const QString& art, int statusId, const QString& von,
                               const QString& bis)
{
    InsertPlaner(personId, art, statusId, _StrToDemoDate(von), _StrToDemoDate(bis));
}

// Changes the status of a day already planned, or plans it if there is no row yet.
void TdmDemo::SetPlanerStatus(int personId, const QString& art, TDateTime datum, int statusId)
{
    const int id = scalarInt(
        QStringLiteral("SELECT FIRST 1 ID FROM VQ_PLANER WHERE ART=:ART AND "
                       "DATUM=:DATUM AND PERSON_ID=:PERSON_ID"),
        {{"ART", fb::Value(art)}, {"DATUM", fb::Value(datum)}, {"PERSON_ID", fb::Value(personId)}});
    if (id != 0) {
        // Status 0 clears the column to NULL instead of storing a zero.
        updateField(QStringLiteral("VQ_PLANER"), "STATUS_ID", id,
                    statusId == 0 ? fb::Value() : fb::Value(statusId));
        return;
    }
    // The end is exclusive, so a single day needs datum + 1. The day still passes the history and
    // workday checks, so for a holiday no row is written.
    InsertPlaner(personId, art, statusId, datum, datum + 1);
}

// Writes one month's entry, with the texts and the unit price copied into the row.
void TdmDemo::insertEGEingabe(int quelle, int personId, int preisId, TDateTime monat, int anzahl)
{
    // The texts are copied out and qu2 is closed before GetPreis is handed the same query. An
    // unknown price id leaves both texts empty.
    QuyExecSQL(qu2, QStringLiteral("SELECT BEZ1, KURZ FROM VQ_PREISE WHERE ID=:ID"),
               {{"ID", fb::Value(preisId)}});
    const QString bez = qu2.eof() ? QString() : qu2.field(0).asString();
    const QString kurz = qu2.eof() ? QString() : qu2.field(1).asString();
    qu2.close();
    const Currency einzeln = dmPreiseOT()->GetPreis(qu2, preisId, monat);

    DemoRow row = rows_.begin(QStringLiteral("VQ_EGEINGABE"));
    row.setIntValue("QUELLE", quelle);
    // The source decides which column holds the person: for 3 the id is an address, otherwise a
    // child.
    if (quelle == 3)
        row.setInt("ADR_ID", personId);
    else
        row.setInt("KIND_ID", personId);
    row.setDate("DATUM", monat);
    row.setInt("PREIS_ID", preisId);
    row.setStr("BEZ", bez);
    row.setStr("KURZ", kurz);
    row.setIntValue("ANZAHL", anzahl);
    row.setCurr("EBETRAG", einzeln);
    // A unit price of 2.50 and 21 days give 52.50.
    row.setCurr("BETRAG", einzeln * qint64(anzahl));
    row.setStr("GELOESCHT", QStringLiteral("N"));
    row.insert();
}

void TdmDemo::InsertEGEingaben(int quelle, int personId, int preisId, TDateTime von, TDateTime bis,
                               int preis2Id)
{
    const int land = GetDemoBundesland();
    // Runs over month starts: 15.03. to 01.05. gives March and April, while an end of 02.05. adds
    // May as well.
    for (TDateTime monat = QuyStartOfMonth(von); monat < bis; monat = QuyIncMonth(monat, 1)) {
        // The whole month counts, also when the range starts inside it.
        const int tage = QuyWorkdaysInMonth(Werktage, land, monat);
        if (preis2Id == 0) {
            insertEGEingabe(quelle, personId, preisId, monat, tage);
        } else {
            // The second price takes the remainder, so the two counts add up to the month: 21 days
            // become 10 and 11.
            insertEGEingabe(quelle, personId, preisId, monat, tage / 2);
            insertEGEingabe(quelle, personId, preis2Id, monat, tage - tage / 2);
        }
    }
}

void TdmDemo::InsertEGEingabenText(int quelle, int personId, int preisId, const QString& von,
                                   const QString& bis, int preis2Id)
{
    InsertEGEingaben(quelle, personId, preisId, _StrToDemoDate(von), _StrToDemoDate(bis), preis2Id);
}

void TdmDemo::_SetBeilisY(int kitaId, int eltId, int quelleId, const QString& quelle,
                          Currency betrag, const QString& text, const QString& posArt,
                          TDateTime datum, int kindId)
{
    // The correction hangs on an existing VQ_BEILIS row, found by parent, child, institution and
    // exactly this date.
    const int beilisId =
        scalarInt(QStringLiteral("SELECT FIRST 1 ID FROM VQ_BEILIS WHERE ELT_ID=:ELT_ID AND "
                                 "KIND_ID=:KIND_ID AND KITA_ID=:KITA_ID AND DATUM=:DATUM"),
                  {{"ELT_ID", fb::Value(eltId)},
                   {"KIND_ID", fb::Value(kindId)},
                   {"KITA_ID", fb::Value(kitaId)},
                   {"DATUM", fb::Value(datum)}});
    if (beilisId == 0)
        QuyRaiseInternalError(QStringLiteral("dm_Demo"),
                              QStringLiteral("_SetBeilisY BeiLIS_ID=0 ") + QuyDateToStr(datum) +
                                  QStringLiteral("\rVorher Jahresoll für das Kind ausführen."));
    // A correction of its own, also beside one of the same kind that month.
    BeilisyRows(tr).insert({.BEILIS_ID = beilisId,
                            .KIND_ID = kindId,
                            .ELT_ID = eltId,
                            .POSART = posArt,
                            .BETRAG = betrag,
                            .DATUM = datum,
                            .BEZ = text,
                            .QUELLE = quelle,
                            .QUELLE_ID = quelleId});
}

void TdmDemo::SetBeilisYAt(int kitaId, int eltId, int quelleId, const QString& quelle,
                           Currency betrag, const QString& text, const QString& posArt,
                           const QString& datum, int kindId)
{
    _SetBeilisY(kitaId, eltId, quelleId, quelle, betrag, text, posArt, _StrToDemoDate(datum),
                kindId);
}

void TdmDemo::CreateMitAnwesenheit(int mitId, int schichtId, TDateTime von, TDateTime bis)
{
    const int land = GetDemoBundesland();
    // The query is closed before its transaction is lent to the shift queries.
    qu.close();
    shifts::ShiftQueries queries(qu.transaction());
    for (TDateTime tag = von; tag < bis; tag = tag + 1)
        if (QuyIsWorkingDay(land, tag))
            shifts::SetMitSchicht(queries, mitId, tag, schichtId);
    // Copies the minutes as the target once the shifts are set. It covers every row of this person
    // without a target, also outside von to bis, and leaves targets already filled alone.
    QuyExecSQL(qu,
               QStringLiteral("UPDATE VQ_MITANW SET SOLLMINUTEN=MINUTEN WHERE MIT_ID=:MIT_ID AND "
                              "SOLLMINUTEN IS NULL"),
               {{"MIT_ID", fb::Value(mitId)}});
    qu.close();
}
