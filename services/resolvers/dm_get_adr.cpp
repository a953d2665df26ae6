/*
 * Answers questions about one address by id from a single cached row. The getters go through
 * LoadAdr first and then read dt_Adr, so switching between ids opens the data set again each time.
 * Variables are handed on to the resolver of dmGet_DT, while the plain getters read their column
 * directly.
 */
#include "services/resolvers/dm_get_adr.h"

#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/instances.h"
#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "services/resolvers/dm_get_dt.h"

#include <QCoreApplication>
#include <QPointer>

TdmGetAdr::TdmGetAdr(fb::Database* database, QObject* owner)
    : QObject(owner), tr(database), dt_Adr(&tr)
{
}

void TdmGetAdr::LoadAdr(int id)
{
    // A row changed in the database meanwhile is not seen until another id has been loaded in
    // between.
    if (id == loadedId_)
        return;
    loadedId_ = id;
    QuyOpenById(dt_Adr, QStringLiteral("VQ_ADR"), id);
}

void TdmGetAdr::GetVariable(int id, const QString& name, QString& result, TDateTime referenceDate,
                            const QString& defaultText, bool useDefault)
{
    LoadAdr(id);
    dmGet_DT()->GetAdrVariable(dt_Adr, name, result, referenceDate, defaultText, useDefault);
}

TDateTime TdmGetAdr::GetDateField(int id, const QString& field)
{
    LoadAdr(id);
    if (dt_Adr.isEmpty())
        return TDateTime(0);
    return dt_Adr.fieldByName(field).asDateTime();
}

int TdmGetAdr::GetIntVariable(int id, const QString& name)
{
    QString text;
    GetVariable(id, name, text, TDateTime(0), QString(), false);
    return QuyStrToIntDef(text, 0);
}

QString TdmGetAdr::field(int id, const QString& name)
{
    LoadAdr(id);
    return QuyFieldText(dt_Adr, name);
}

QString TdmGetAdr::GetKontoinhaber(int id)
{
    QString holder = field(id, QStringLiteral("KONTOINHABER"));
    // field() has already loaded the row, so the fallbacks read dt_Adr directly. With both columns
    // blank, ART "W" and id 17 give "W-17".
    if (QuyIsBlank(holder))
        holder = QuyFieldText(dt_Adr, QStringLiteral("KURZ"));
    if (QuyIsBlank(holder))
        holder =
            QuyFieldText(dt_Adr, QStringLiteral("ART")) + QLatin1Char('-') + QString::number(id);
    return holder;
}

QString TdmGetAdr::GetKurz(int id)
{
    return field(id, QStringLiteral("KURZ"));
}

QString TdmGetAdr::GetBIC(int id)
{
    return field(id, QStringLiteral("BIC"));
}

QString TdmGetAdr::GetGlaeubigerID(int id)
{
    return field(id, QStringLiteral("GLAEUBIGERID"));
}

QString TdmGetAdr::GetIBAN(int id)
{
    return field(id, QStringLiteral("IBAN"));
}

TdmGetAdr* dmGetAdr()
{
    // The application object owns the instance; the QPointer turns null when it is destroyed.
    static QPointer<TdmGetAdr> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmGetAdr(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}
