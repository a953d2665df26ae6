/*
 * Answers template variables from a row the caller has open, either a cash-book entry or a row of
 * sums. Each public method passes its own table to resolve, which looks the name up there first
 * and reads the column of that name only when the table has no entry. A table source gets a
 * QivCall, reads amounts, dates or ids through it and returns the finished text. Code ids go on to
 * the QIV resolver, and the id in ERFASSTVON goes to the address resolver.
 */
#include "base/dates/date_text.h"
#include "base/db/db_records.h"
#include "base/text/number_format.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_dt.h"
#include "services/resolvers/dm_get_qiv.h"
#include "services/resolvers/variable_registry.h"

namespace {

// What a cash-book variable's source sees: the row and the variable's name.
struct QivCall
{
    // Both members are references, so a QivCall may live only as long as the row and the name that
    // resolve gives it.
    const fb::AbstractDataSet& row;
    const QString& name;

    Currency amount(const char* field) const
    {
        return row.fieldByName(QLatin1String(field)).asCurrency();
    }
    int id(const char* field) const { return row.fieldByName(QLatin1String(field)).asInteger(); }
};

// The field of the code row that the id column of the entry names.
QString code(const QivCall& c, TQivCodeResolver resolver, const char* idField, const char* field)
{
    return dmGetQIV()->CodeText(resolver, c.id(idField), QLatin1String(field));
}

// The derived variables of an entry row; any other name is a column of the row.
const VariableRegistry<QivCall>& entryVariables()
{
    using M = VariableMatch;
    using C = QivCall;
    // EINNAHME and AUSGABE read the same BETRAG and differ only in the formatter. ERFASSTVON is
    // also the name of the id column; the table is asked first, so the short text of the address
    // comes back and not the number.
    static const VariableRegistry<C> variables{
        {"BELEGNUMMER", M::IgnoreCase,
         [](C& c) { return QuyFieldText(c.row, QStringLiteral("BELEG")); }},
        {"DAT", M::IgnoreCase,
         [](C& c) {
             return QuyDateTextOrEmpty(c.row.fieldByName(QStringLiteral("DATUM")).asDateTime());
         }},
        {"EINNAHME", M::IgnoreCase, [](C& c) { return QuyFormatNPositive(c.amount("BETRAG")); }},
        {"AUSGABE", M::IgnoreCase, [](C& c) { return QuyFormatNNegative(c.amount("BETRAG")); }},
        {"KASSENBUCH", M::IgnoreCase,
         [](C& c) { return code(c, &TdmGetQIV::GetKontoVariable, "QIV_ID", "KURZ"); }},
        {"KOSTENSTELLE", M::IgnoreCase,
         [](C& c) { return code(c, &TdmGetQIV::GetKostenstelleVariable, "KST_ID", "KURZ"); }},
        {"KOSTENSTELLEL", M::IgnoreCase,
         [](C& c) { return code(c, &TdmGetQIV::GetKostenstelleVariable, "KST_ID", "BEZ"); }},
        {"KATEGORIE", M::IgnoreCase,
         [](C& c) { return code(c, &TdmGetQIV::GetKategorieVariable, "KAT_ID", "KURZ"); }},
        {"KATEGORIEL", M::IgnoreCase,
         [](C& c) { return code(c, &TdmGetQIV::GetKategorieVariable, "KAT_ID", "BEZ"); }},
        {"ERFASSTVON", M::IgnoreCase, [](C& c) { return dmGetAdr()->GetKurz(c.id("ERFASSTVON")); }},
    };
    return variables;
}

// The sums of a project row, each with its sign.
const VariableRegistry<QivCall>& sumVariables()
{
    using M = VariableMatch;
    using C = QivCall;
    // GESAMTKOSTEN takes its amount from ENDSALDO. A request for ENDSALDO itself has no entry here
    // and gives the plain column text.
    static const VariableRegistry<C> variables{
        {"AUSGABEN", M::IgnoreCase, [](C& c) { return QuyFormatNNegative(c.amount("AUSGABEN")); }},
        {"EINNAHMEN", M::IgnoreCase,
         [](C& c) { return QuyFormatNPositive(c.amount("EINNAHMEN")); }},
        {"GESAMTKOSTEN", M::IgnoreCase,
         [](C& c) { return QuyFormatNNegative(c.amount("ENDSALDO")); }},
    };
    return variables;
}

// The variable from the table, else the column of that name.
void resolve(const VariableRegistry<QivCall>& variables, const fb::AbstractDataSet& row,
             const QString& name, QString& result, const QString& defaultText, bool useDefault)
{
    // An empty name asks for KURZ. The text needs a variable of its own because call keeps a
    // reference to it.
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    QivCall call{row, variable};
    // Receives what follows a prefix; neither table has prefix entries, so it is not read
    // afterwards.
    QString rest;
    if (const auto source = variables.find(variable, rest))
        result = source(call);
    else
        result = QuyFieldTextDef(row, variable, useDefault, defaultText);
}

} // namespace

void TdmGet_DT::GetQivEAVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                                 QString& result, const QString& defaultText, bool useDefault)
{
    resolve(entryVariables(), dataSet, name, result, defaultText, useDefault);
}

void TdmGet_DT::GetSummenVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                                  QString& result, const QString& defaultText, bool useDefault)
{
    resolve(sumVariables(), dataSet, name, result, defaultText, useDefault);
}
