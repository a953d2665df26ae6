/*
 * Reads and writes single settings, dated settings and code entries, and copies a setting to the
 * users. The typed getters fetch text through GetPar with an empty default and convert it, and the
 * typed setters make text for SetPar. Both ends meet in one ParRows object, which is bound anew to
 * the transaction of the caller's query on each call. The copies for users start from GetPar too,
 * then walk the users in the dataset.
 */
#include "services/dm_ot.h"

#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/instances.h"
#include "base/text/string_numbers.h"
#include "base/text/string_search.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "services/tables/adr_par_rows.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The day from which per-user copies and dated settings without a date are valid.
TDateTime since1990()
{
    return TDateTime::encodeDate(1990, 1, 1);
}

} // namespace

TdmOT::TdmOT(QObject* owner) : QObject(owner) {}

// Even a mere read closes the query, so rows the caller still has open in it are lost. The query
// must have a transaction, as its pointer is followed unchecked.
ParRows& TdmOT::parRows(fb::Query& query)
{
    query.close();
    parRows_.setTransaction(*query.transaction());
    return parRows_;
}

void TdmOT::GetPar(fb::Query& query, const QString& name, QString& value,
                   const QString& defaultValue)
{
    value = defaultValue;
    if (QuyTrimSpaces(name).isEmpty())
        return;
    // SetPar brings the name into the same form; if the two differed, a written setting would not
    // be found again.
    if (const std::optional<QString> stored = parRows(query).value(QuyUpperNoQuotes(name)))
        value = *stored;
}

int TdmOT::GetParInt(fb::Query& query, const QString& name)
{
    QString text;
    GetPar(query, name, text, QString());
    // With the empty default a missing row and an empty value look the same here and both end as
    // 0.
    return QuyStrToIntDef(text, 0);
}

TDateTime TdmOT::GetParDate(fb::Query& query, const QString& name)
{
    QString text;
    GetPar(query, name, text, QString());
    return text.isEmpty() ? TDateTime(0) : QuyStrToDateDef(text, TDateTime(0));
}

bool TdmOT::GetParBool(fb::Query& query, const QString& name, bool defaultValue)
{
    QString text;
    GetPar(query, name, text, QString());
    return text.isEmpty() ? defaultValue : QuyStrToBoolDef(text, defaultValue);
}

void TdmOT::SetPar(fb::Query& query, const QString& name, const QString& value)
{
    parRows(query).write(QuyUpperNoQuotes(name), value);
}

void TdmOT::SetParInt(fb::Query& query, const QString& name, int value)
{
    SetPar(query, name, QString::number(value));
}

void TdmOT::SetParBool(fb::Query& query, const QString& name, bool value)
{
    SetPar(query, name, QuyJaNein(value));
}

int TdmOT::SetParHisInt(fb::Query& query, int kind, int value, TDateTime validFrom)
{
    QuySetSQL(query, QStringLiteral("SELECT ID FROM VQ_SET_PARHIS_INT(:AART,:AWERT,:AVON)"));
    QuySetParamInt(query, QStringLiteral("AART"), kind);
    QuySetParamIntValue(query, QStringLiteral("AWERT"), value);
    QuySetParamDateTime(query, QStringLiteral("AVON"),
                        validFrom.value() == 0 ? since1990() : validFrom);
    QuyExecQuery(query);
    // The procedure hands the id back as a result row, so a result without rows gives 0.
    return query.eof() ? 0 : query.fieldByName(QStringLiteral("ID")).asInteger();
}

int TdmOT::FindOrAddUnivers(fb::Query& query, int titelId, const QString& bezeichnung,
                            const QString& kurz)
{
    // A blank short text is stored as NULL, so it must find NULL again.
    QuySetSQL(query, QStringLiteral("SELECT * FROM VQ_UNIVERS WHERE TITEL_ID = :TITEL_ID AND KURZ "
                                    "IS NOT DISTINCT FROM :KURZ ORDER BY ID"));
    QuySetParamIntValue(query, QStringLiteral("TITEL_ID"), titelId);
    QuySetParamStr(query, QStringLiteral("KURZ"), kurz);
    QuyExecQuery(query);
    int id = 0;
    // The first row has the lowest id because of the ORDER BY. A found entry keeps its BEZ;
    // bezeichnung matters only for the insert.
    if (!query.eof()) {
        id = query.fieldByName(QStringLiteral("ID")).asInteger();
    } else {
        // The id is drawn before the insert, so it can be returned without reading the new row
        // back.
        id = Datenbank()->NextId(QStringLiteral("VQ_UNIVERS"), 0);
        QuySetSQL(query, QStringLiteral("INSERT INTO VQ_UNIVERS ( ID , TITEL_ID, KURZ, BEZ) VALUES "
                                        "(:ID ,:TITEL_ID,:KURZ,:BEZ)"));
        QuySetParamInt(query, QStringLiteral("ID"), id);
        QuySetParamInt(query, QStringLiteral("TITEL_ID"), titelId);
        QuySetParamStr(query, QStringLiteral("KURZ"), kurz);
        QuySetParamStr(query, QStringLiteral("BEZ"), bezeichnung);
        QuyExecQuery(query);
    }
    query.close();
    return id;
}

void TdmOT::CopyParToUsers(fb::DataSet& dataSet, fb::Query& query, const QString& name)
{
    QString value;
    GetPar(query, name, value, QString());
    if (QuyTrimSpaces(value).isEmpty())
        return;
    // Addresses of ART "B" are the users. The list is opened only once the value is known not to
    // be blank.
    QuyOpenSQL(dataSet, QStringLiteral("SELECT ID FROM VQ_ADR WHERE ART=\"B\" ORDER BY ID"), true);
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        const int userId = dataSet.fieldByName(QStringLiteral("ID")).asInteger();
        // The rows are added in the query's transaction, so they are kept or undone together with
        // the caller's other work.
        AdrParRows(*query.transaction(), userId).add(name, value, since1990());
    }
}

void TdmOT::CopyKindVorlagenToUsers(fb::DataSet& dataSet, fb::Query& query)
{
    // A blank template choice skips only itself; the remaining names are still copied.
    for (const char* name : {"KINDVORL_ANMELD", "KINDVORL_AUFNAH", "KINDVORL_UMMELD",
                             "KINDVORL_ABMELD", "KINDVORL_ARZT", "KINDVORL_NOTF"})
        CopyParToUsers(dataSet, query, QLatin1String(name));
}

TdmOT* dmOT()
{
    static QPointer<TdmOT> instance;
    return QuyModuleInstance(instance, [] { return new TdmOT(QCoreApplication::instance()); });
}
