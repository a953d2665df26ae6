#include "base/dates/date_text.h"
#include "base/db/db_records.h"
#include "base/text/number_format.h"
#include "base/text/string_search.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_dt.h"
#include "services/resolvers/dm_get_qiv.h"

namespace {

double amount(const fb::AbstractDataSet& row, const char* field)
{
    return row.fieldByName(QLatin1String(field)).asCurrency().toDouble();
}

int id(const fb::AbstractDataSet& row, const char* field)
{
    return row.fieldByName(QLatin1String(field)).asInteger();
}

} // namespace

void TdmGet_DT::GetQivEAVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                                 QString& result, const QString& defaultText, bool useDefault)
{
    result.clear();
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    auto is = [&variable](const char* wanted) {
        return QuySameTextTrim(variable, QLatin1String(wanted));
    };
    TdmGetQIV& qiv = *dmGetQIV();
    if (is("BELEGNUMMER"))
        result = QuyFieldText(dataSet, QStringLiteral("BELEG"));
    else if (is("DAT"))
        result = QuyDateTextOrEmpty(dataSet.fieldByName(QStringLiteral("DATUM")).asDateTime());
    else if (is("EINNAHME"))
        result = QuyFormatNPositive(amount(dataSet, "BETRAG"));
    else if (is("AUSGABE"))
        result = QuyFormatNNegative(amount(dataSet, "BETRAG"));
    else if (is("KASSENBUCH"))
        qiv.GetKontoVariable(id(dataSet, "QIV_ID"), QStringLiteral("KURZ"), result, QString(),
                             false);
    else if (is("KOSTENSTELLE") || is("KOSTENSTELLEL"))
        qiv.GetKostenstelleVariable(id(dataSet, "KST_ID"),
                                    is("KOSTENSTELLE") ? QStringLiteral("KURZ")
                                                       : QStringLiteral("BEZ"),
                                    result, QString(), false);
    else if (is("KATEGORIE") || is("KATEGORIEL"))
        qiv.GetKategorieVariable(id(dataSet, "KAT_ID"),
                                 is("KATEGORIE") ? QStringLiteral("KURZ") : QStringLiteral("BEZ"),
                                 result, QString(), false);
    else if (is("ERFASSTVON"))
        result = dmGetAdr()->GetKurz(id(dataSet, "ERFASSTVON"));
    else
        result = QuyFieldTextDef(dataSet, variable, useDefault, defaultText);
}

void TdmGet_DT::GetSummenVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                                  QString& result, const QString& defaultText, bool useDefault)
{
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    auto is = [&variable](const char* wanted) {
        return QuySameTextTrim(variable, QLatin1String(wanted));
    };
    if (is("AUSGABEN"))
        result = QuyFormatNNegative(amount(dataSet, "AUSGABEN"));
    else if (is("EINNAHMEN"))
        result = QuyFormatNPositive(amount(dataSet, "EINNAHMEN"));
    else if (is("GESAMTKOSTEN"))
        result = QuyFormatNNegative(amount(dataSet, "ENDSALDO"));
    else
        result = QuyFieldTextDef(dataSet, variable, useDefault, defaultText);
}
