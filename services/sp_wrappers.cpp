/*
 * Wraps the stored procedures for fees, contracts and registration numbers, plus one plain select
 * of address documents, in typed functions. The usual path is to set the statement on the caller's
 * query or dataset, bind the parameters by name, run it and turn the first row into an id, an
 * amount or a small struct. The text has to be set before binding, because the parameters belong
 * to the statement. Several functions leave the result open on the caller's object, so one object
 * cannot serve two results at once.
 */
#include "services/sp_wrappers.h"

#include "base/dates/periods.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_record_columns.h"

namespace {

// Binds the number as it stands, 0 included; the name must match a placeholder of the statement
// already set.
void setInt(fb::ParamList& params, const char* name, int value)
{
    params.byName(QLatin1String(name)).setAsInteger(value);
}

void setDate(fb::ParamList& params, const char* name, TDateTime value)
{
    params.byName(QLatin1String(name)).setAsDateTime(value);
}

void setCurr(fb::ParamList& params, const char* name, Currency value)
{
    params.byName(QLatin1String(name)).setAsCurrency(value);
}

void setStr(fb::ParamList& params, const char* name, const QString& value)
{
    params.byName(QLatin1String(name)).setAsString(value);
}

// Pairs result columns with members for loadRecord. The names have to agree with the select lists
// of BeitragKSql and openBeitragV.
const RecordColumn<BeitragResult> beitragColumns[] = {
    {"ABEITRAG", &BeitragResult::beitrag},
    {"ABEITAB_ID", &BeitragResult::beitabId},
};

// GetEltHis selects with an asterisk, so these names must match the procedure's own output
// columns.
const RecordColumn<EltHis> eltHisColumns[] = {
    {"AEINKOMMEN", &EltHis::einkommen},
    {"AMAXBEITRAG", &EltHis::maxBeitrag},
    {"AFREISTELL", &EltHis::freistell},
    {"APERSONENANZ", &EltHis::personenAnz},
};

// A template because the fee is read from a dataset in some callers and from a query in another.
// Only the current row is read, and without a row the defaults stay, so beitabId is 0. The source
// is left open.
template <class Q> BeitragResult readBeitrag(Q& q)
{
    BeitragResult result;
    if (!q.eof())
        loadRecord(q, beitragColumns, result);
    return result;
}

// Shared by GetBeitragK and GetBeitragKQuery so that both ask the same question; a changed
// placeholder must be changed in fillBeitragK too.
const QString BeitragKSql = QStringLiteral(
    "SELECT ABEITRAG,ABEITAB_ID FROM VQ_GET_BEITRAGK(:AKITA_ID,:AART_ID,:ADATUM,:AEINKOMMEN,"
    ":AFREISTELL,:AMAXBEITRAG,:APERSONENANZ)");

void fillBeitragK(fb::ParamList& p, int kitaId, int artId, TDateTime datum, Currency einkommen,
                  const QString& freistell, Currency maxBeitrag, int personenAnz)
{
    setInt(p, "AKITA_ID", kitaId);
    setInt(p, "AART_ID", artId);
    setDate(p, "ADATUM", datum);
    setCurr(p, "AEINKOMMEN", einkommen);
    setStr(p, "AFREISTELL", freistell);
    setCurr(p, "AMAXBEITRAG", maxBeitrag);
    setInt(p, "APERSONENANZ", personenAnz);
}

// Common first half of GetBeitragV and GetBeitragVBetrag; leaves the dataset open for readBeitrag.
void openBeitragV(fb::DataSet& dataSet, int eltId, int kitaId, int beitragId, TDateTime datum)
{
    QuySetSelectSQL(dataSet, QStringLiteral("SELECT ABEITRAG,ABEITAB_ID FROM VQ_GET_BEITRAGV("
                                            ":AELT_ID,:AKITA_ID,:ABEITRAG_ID,:ADATUM)"));
    setInt(dataSet.params(), "AELT_ID", eltId);
    setInt(dataSet.params(), "AKITA_ID", kitaId);
    setInt(dataSet.params(), "ABEITRAG_ID", beitragId);
    setDate(dataSet.params(), "ADATUM", datum);
    QuyOpenTraced(dataSet);
}

} // namespace

QString GetAnmeldNummer(fb::Query& query, TDateTime datum)
{
    // Returns before the procedure runs, so an empty date uses up no number.
    if (datum.value() == 0)
        return QString();
    const QString jahr = QString::number(datum.year()).rightJustified(4, QLatin1Char('0'));
    QuySetSQL(query, QStringLiteral("SELECT ANUM FROM VQ_GET_PARNUM(:APAR_NAME)"));
    // The year is part of the counter's name, so numbering runs separately per year: a date in
    // 2024 asks for ANMELDNUM_2024.
    setStr(query.params(), "APAR_NAME", QStringLiteral("ANMELDNUM_") + jahr);
    QuyExecQuery(query);
    const int nummer = query.eof() ? 0 : query.field(0).asInteger();
    // Padding only fills up and never cuts: 7 becomes 0007, while 12345 stays whole and gives
    // 2024/12345. Without a row the number part is 0000.
    return jahr + QLatin1Char('/') + QString::number(nummer).rightJustified(4, QLatin1Char('0'));
}

int GetBeitragId(fb::Query& query, int kitaId, const QString& art)
{
    if (art.isEmpty())
        return 0;
    QuySetSQL(query, QStringLiteral("SELECT * FROM VQ_GET_BEITRAGID(:AKITA_ID,:AART)"));
    setInt(query.params(), "AKITA_ID", kitaId);
    setStr(query.params(), "AART", art);
    QuyExecQuery(query);
    // The id is taken before the close, which ends access to the row.
    const int id = query.eof() ? 0 : query.field(0).asInteger();
    query.close();
    return id;
}

// Runs on a dataset, which stays open on the fee row after the return.
BeitragResult GetBeitragK(fb::DataSet& dataSet, int kitaId, int artId, TDateTime datum,
                          Currency einkommen, const QString& freistell, Currency maxBeitrag,
                          int personenAnz)
{
    QuySetSelectSQL(dataSet, BeitragKSql);
    fillBeitragK(dataSet.params(), kitaId, artId, datum, einkommen, freistell, maxBeitrag,
                 personenAnz);
    QuyOpenTraced(dataSet);
    return readBeitrag(dataSet);
}

// The same lookup as GetBeitragK for callers that hold a query instead of a dataset.
BeitragResult GetBeitragKQuery(fb::Query& query, int kitaId, int artId, TDateTime datum,
                               Currency einkommen, const QString& freistell, Currency maxBeitrag,
                               int personenAnz)
{
    QuySetSQL(query, BeitragKSql);
    fillBeitragK(query.params(), kitaId, artId, datum, einkommen, freistell, maxBeitrag,
                 personenAnz);
    QuyExecQuery(query);
    return readBeitrag(query);
}

bool GetBeitragV(fb::DataSet& dataSet, int eltId, int kitaId, int beitragId, TDateTime datum,
                 BeitragResult& result)
{
    openBeitragV(dataSet, eltId, kitaId, beitragId, datum);
    // The result is overwritten in either case, so values the caller put in beforehand do not
    // survive a lookup that finds nothing.
    result = readBeitrag(dataSet);
    return result.beitabId != 0;
}

// Gives the amount alone, so a fee of zero and a missing row look the same; use GetBeitragV where
// the difference matters.
Currency GetBeitragVBetrag(fb::DataSet& dataSet, int eltId, int kitaId, int beitragId,
                           TDateTime datum)
{
    openBeitragV(dataSet, eltId, kitaId, beitragId, datum);
    return readBeitrag(dataSet).beitrag;
}

EltHis GetEltHis(fb::DataSet& dataSet, int eltId, TDateTime datum, int kitaId)
{
    QuySetSelectSQL(dataSet,
                    QStringLiteral("SELECT * FROM VQ_GET_ELTHIS(:AELT_ID,:ADATUM,:AKITA_ID)"));
    setInt(dataSet.params(), "AELT_ID", eltId);
    setDate(dataSet.params(), "ADATUM", datum);
    setInt(dataSet.params(), "AKITA_ID", kitaId);
    QuyOpenTraced(dataSet);
    EltHis result;
    // Without a row the struct keeps its defaults, with a person count of 0.
    if (!dataSet.isEmpty())
        loadRecord(dataSet, eltHisColumns, result);
    return result;
}

// Works in two steps on one dataset: the procedure finds the contract id, then the dataset is
// reopened on the contract row itself.
int OpenKindHisAt(fb::DataSet& dataSet, int kindId, TDateTime datum)
{
    QuySetSelectSQL(
        dataSet, QStringLiteral("SELECT AKINDHIS_ID FROM VQ_GET_KINDHIS_ID(:AKIND_ID, :ADATUM)"));
    setInt(dataSet.params(), "AKIND_ID", kindId);
    setDate(dataSet.params(), "ADATUM", datum);
    QuyOpenTraced(dataSet);
    // Has to be read before the reopening below, which replaces the procedure's result.
    const int id =
        dataSet.isEmpty() ? 0 : dataSet.fieldByName(QStringLiteral("AKINDHIS_ID")).asInteger();
    QuyOpenById(dataSet, QStringLiteral("VQ_KINDHIS"), id);
    return id;
}

void OpenAdrUnterlagen(fb::DataSet& dataSet, int adrId)
{
    // The left join keeps documents whose kind has no row in VQ_UNIVERS; their two kind columns
    // are then NULL. The order is by running number, then by short name.
    QuySetSelectSQL(dataSet,
                    QStringLiteral("SELECT U.*, V.KURZ AS UNTERLAGENART_KURZ, V.BEZ AS "
                                   "UNTERLAGENART_BEZ FROM VQ_ADR_U U LEFT JOIN VQ_UNIVERS "
                                   "V ON V.ID=U.UNTERLAGENART WHERE U.ADR_ID=:AADR_ID "
                                   "ORDER BY U.LFDNR,U.KURZ"));
    setInt(dataSet.params(), "AADR_ID", adrId);
    QuyOpenTraced(dataSet);
}

void OpenSetInvNextInsp(fb::DataSet& dataSet, int invId)
{
    // The procedure is called through a select so that its output can be opened as rows on the
    // dataset.
    QuySetSelectSQL(dataSet, QStringLiteral("SELECT * FROM VQ_SET_INVNEXTINSP(:AINV_ID)"));
    setInt(dataSet.params(), "AINV_ID", invId);
    QuyOpenTraced(dataSet);
}

void SetKindKommuneBis(fb::Query& query, int kindId)
{
    QuySetSQL(query, QStringLiteral("EXECUTE PROCEDURE VQ_SET_KINDKOMMUNEBIS(:AKIND_ID)"));
    QuySetParamInt(query, QStringLiteral("AKIND_ID"), kindId);
    QuyExecQuery(query);
}

// Returns nothing and closes the query at the end, so the caller can use it for the next statement
// at once.
void BeiLisYZus(fb::Query& query, int eltId, int kindId, TDateTime datum, int beilisId,
                const QString& posArt, int uPosArt)
{
    QuySetSQL(query, QStringLiteral("EXECUTE PROCEDURE VQ_BEILISY_ZUS ( :AELT_ID,:AKIND_ID,"
                                    ":ADATUM,:ABEILIS_ID,:APOSART,:AUPOSART)"));
    setInt(query.params(), "AELT_ID", eltId);
    setInt(query.params(), "AKIND_ID", kindId);
    setDate(query.params(), "ADATUM", datum);
    setInt(query.params(), "ABEILIS_ID", beilisId);
    setStr(query.params(), "APOSART", posArt);
    setInt(query.params(), "AUPOSART", uPosArt);
    QuyExecQuery(query);
    query.close();
}

// Works on the payer positions stored for the list row, so it belongs after the calls that enter
// or change them.
void BeiLisGesamt(fb::Query& query, int beilisId)
{
    QuySetSQL(query, QStringLiteral("EXECUTE PROCEDURE VQ_BEILIS_GESAMT ( :ABEILIS_ID)"));
    setInt(query.params(), "ABEILIS_ID", beilisId);
    QuyExecQuery(query);
    query.close();
}

int BeiLisXEintragX(fb::Query& query, int beilisId, int zahlerId, int eltId, int kindId,
                    TDateTime datum, const QString& posArt, int uPosArt, Currency soll)
{
    QuySetSQL(query, QStringLiteral("EXECUTE PROCEDURE VQ_BEILISX_EINTRAGX(:ABEILIS_ID,:AZAHLER_ID,"
                                    ":AELT_ID,:AKIND_ID,:ADATUM,:APOSART,:AUPOSART,:ASOLL)"));
    QuySetParamInt(query, QStringLiteral("ABEILIS_ID"), beilisId);
    QuySetParamInt(query, QStringLiteral("AZAHLER_ID"), zahlerId);
    QuySetParamInt(query, QStringLiteral("AELT_ID"), eltId);
    QuySetParamInt(query, QStringLiteral("AKIND_ID"), kindId);
    // A real date is moved to the first of its month, so 17 March goes in as 1 March. An empty
    // date is passed unchanged, as it has no month to start.
    QuySetParamDateTime(query, QStringLiteral("ADATUM"),
                        datum.value() > 0 ? QuyStartOfMonth(datum) : datum);
    QuySetParamStr(query, QStringLiteral("APOSART"), posArt);
    setInt(query.params(), "AUPOSART", uPosArt);
    setCurr(query.params(), "ASOLL", soll);
    QuyExecQuery(query);
    // The id comes from the procedure's output row, and 0 means it gave none. The query is not
    // closed here.
    return query.eof() ? 0 : query.field(0).asInteger();
}

// The caller supplies the contract, fee and fee-table ids already resolved, for example from
// OpenKindHisAt and GetBeitragV. The returned id is read as in BeiLisXEintragX.
int BVTagGenau(fb::Query& query, int kitaId, int eltId, int kindId, int kindHisId, int beitragId,
               int beitabId, TDateTime monatsbeginn, Currency beitrag, Currency essengeld,
               bool essengeldAusVertrag, double faktorTagGenau)
{
    QuySetSQL(query, QStringLiteral("EXECUTE PROCEDURE VQ_BV_TAGGENAU(:AKITA_ID,:AELT_ID,:AKIND_ID,"
                                    ":AKINDHIS_ID,:ABEITRAG_ID,:ABEITAB_ID,:ADATUM,:ABEITRAG,"
                                    ":AESSENGELD,:AESSENGELDAUSVERTRAG,:AFTAGGENAU)"));
    QuySetParamInt(query, QStringLiteral("AKITA_ID"), kitaId);
    QuySetParamInt(query, QStringLiteral("AELT_ID"), eltId);
    QuySetParamInt(query, QStringLiteral("AKIND_ID"), kindId);
    QuySetParamInt(query, QStringLiteral("AKINDHIS_ID"), kindHisId);
    QuySetParamInt(query, QStringLiteral("ABEITRAG_ID"), beitragId);
    QuySetParamInt(query, QStringLiteral("ABEITAB_ID"), beitabId);
    // Goes in as given. Unlike BeiLisXEintragX, nothing here moves the date to the first of the
    // month, so the caller has to pass the month's start.
    QuySetParamDateTime(query, QStringLiteral("ADATUM"), monatsbeginn);
    setCurr(query.params(), "ABEITRAG", beitrag);
    setCurr(query.params(), "AESSENGELD", essengeld);
    QuySetParamJN(query, QStringLiteral("AESSENGELDAUSVERTRAG"), essengeldAusVertrag);
    QuySetParamFloat(query, QStringLiteral("AFTAGGENAU"), faktorTagGenau);
    QuyExecQuery(query);
    return query.eof() ? 0 : query.field(0).asInteger();
}
