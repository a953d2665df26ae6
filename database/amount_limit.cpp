/*
 * Derives the largest amount of a database column from the schema model and checks amounts against
 * it. QuyAmountLimitFault asks QuyMaxAmount, which reads the schema through readLimit on the first
 * request for a column and then answers from a cache. A limit of zero means that no limit is
 * known, and the check lets the amount pass.
 */
#include "database/amount_limit.h"

#include "base/text/delphi_format.h"
#include "database/schema/schema_tables.h"

#include <QHash>
#include <array>

namespace {

// Null for a name the model does not define; readLimit turns that into a zero limit.
const schema::DomainSpec* findDomain(const char* name)
{
    for (const schema::DomainSpec& domain : schema::domains())
        if (qstrcmp(domain.name, name) == 0)
            return &domain;
    return nullptr;
}

Currency readLimit(const QString& table, const QString& field)
{
    const std::array groups{schema::settingsTables(),   schema::institutionTables(),
                            schema::childTables(),      schema::feeTables(),
                            schema::paymentRunTables(), schema::cashbookTables()};
    for (const auto& group : groups)
        for (const schema::TableSpec& spec : group) {
            if (table != QLatin1String(spec.name))
                continue;
            for (const schema::FieldSpec& column : spec.fields) {
                if (field != QLatin1String(column.name))
                    continue;
                const schema::DomainSpec* domain = findDomain(column.domain);
                // Columns with more than 14 digits before the decimal point or more than 4 after
                // it also get the zero limit, so they are not checked here.
                if (!domain || qstrcmp(domain->dataType, "NUMERIC") != 0 ||
                    domain->size - domain->scale > 14 || domain->scale > 4)
                    return Currency();
                // Becomes the first whole number that no longer fits, while step becomes one unit
                // of the last decimal place, in Currency's raw units. For size 12 and scale 2,
                // whole is 10,000,000,000 and step stands for 0.01, which gives 9,999,999,999.99.
                qint64 whole = 1;
                for (int i = 0; i < domain->size - domain->scale; ++i)
                    whole *= 10;
                qint64 step = Currency::Scale;
                for (int i = 0; i < domain->scale; ++i)
                    step /= 10;
                return Currency::fromRaw(whole * Currency::Scale - step);
            }
        }
    return Currency();
}

} // namespace

Currency QuyMaxAmount(const QString& table, const QString& field)
{
    // Read once per column: the schema does not change while the program runs.
    static QHash<QString, Currency> limits;
    const QString key = table + u'.' + field;
    auto found = limits.constFind(key);
    // Zero limits are stored too, so an unknown column is searched for only once.
    if (found == limits.constEnd())
        found = limits.insert(key, readLimit(table, field));
    return *found;
}

QString QuyAmountLimitFault(const QString& table, const QString& field, const QString& caption,
                            Currency amount)
{
    const Currency limit = QuyMaxAmount(table, field);
    // Both signs are compared because the limit is a magnitude; an amount equal to it still fits.
    if (limit.isZero() || (amount <= limit && -amount <= limit))
        return QString();
    return QuyFormat(QStringLiteral("Der Betrag im Feld %s ist zu groß.\rErlaubt sind höchstens "
                                    "%.2n."),
                     {caption, limit});
}
