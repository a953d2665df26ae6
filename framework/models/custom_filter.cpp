/*
 * Decides whether a cell passes a user's filter of one or two conditions. The predicate built from
 * the filter tests each condition on the cell and joins the results. Emptiness and patterns go by
 * the displayed text; the comparing operators start from the raw value and compare as date or
 * number where both sides allow it, otherwise as text.
 */
#include "framework/models/custom_filter.h"

#include "base/dates/date_format.h"
#include "base/text/string_numbers.h"
#include "framework/models/data_set_model.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace {

// -1, 0 or 1 as the cell compares with the typed value; nullopt when the cell is empty.
std::optional<int> compare(const QString& typed, const QModelIndex& cell)
{
    const QVariant value = cell.data(DataSetModel::ValueRole);
    if (!value.isValid())
        return std::nullopt;
    auto order = [](const auto& a, const auto& b) { return a < b ? -1 : (b < a ? 1 : 0); };
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        // Typed text that is no date falls through to the text comparison at the end.
        if (const auto date = QuyTryStrToDate(typed.trimmed())) {
            // The time of day is dropped, so a cell holding 14:30 on the typed day counts as
            // equal.
            const QDate day = type == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
            return order(day, date->toQDate());
        }
    } else if (type != QMetaType::QString) {
        // Dots are taken as thousands separators and removed: 1.234,5 becomes 1234,5 and is read
        // as 1234.5 with the comma as decimal sign.
        QString number = typed.trimmed();
        number.remove(QLatin1Char('.'));
        if (const auto typedNumber = QuyTryStrToFloat(number, QLatin1Char(',')))
            return order(value.toDouble(), *typedNumber);
    }
    // Only the sign of this result counts; callers must not test for exactly -1 or 1.
    return cell.data(Qt::DisplayRole).toString().compare(typed, Qt::CaseInsensitive);
}

// "*" any text, "?" one character, the whole cell text.
bool matchesPattern(const QString& pattern, const QModelIndex& cell)
{
    // Escaping first makes every character literal; only then are the escaped wildcards given
    // their meaning. A*.1 becomes A\*\.1 and then A.*\.1, which fits AB.1 but not AB21.
    QString expression = QRegularExpression::escape(pattern);
    expression.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    expression.replace(QStringLiteral("\\?"), QStringLiteral("."));
    const QRegularExpression wildcard(QRegularExpression::anchoredPattern(expression),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::DotMatchesEverythingOption);
    return wildcard.match(cell.data(Qt::DisplayRole).toString()).hasMatch();
}

} // namespace

QStringList QuyFilterOperatorTexts()
{
    return {QStringLiteral("ist gleich"),
            QStringLiteral("ist ungleich"),
            QStringLiteral("ist kleiner als"),
            QStringLiteral("ist kleiner oder gleich"),
            QStringLiteral("ist größer als"),
            QStringLiteral("ist größer oder gleich"),
            QStringLiteral("wie"),
            QStringLiteral("nicht wie"),
            QStringLiteral("ist leer"),
            QStringLiteral("ist nicht leer")};
}

bool QuyFilterConditionHolds(const QuyFilterCondition& condition, const QModelIndex& cell)
{
    const bool empty = cell.data(Qt::DisplayRole).toString().isEmpty();
    switch (condition.op) {
    case QuyFilterOperator::Leer:
        return empty;
    case QuyFilterOperator::NichtLeer:
        return !empty;
    case QuyFilterOperator::Wie:
        return matchesPattern(condition.value, cell);
    case QuyFilterOperator::NichtWie:
        return !matchesPattern(condition.value, cell);
    default:
        break;
    }
    const std::optional<int> order = compare(condition.value, cell);
    if (!order)
        // An empty cell is unequal to every value and takes part in no ordering.
        return condition.op == QuyFilterOperator::Ungleich;
    switch (condition.op) {
    case QuyFilterOperator::Gleich:
        return *order == 0;
    case QuyFilterOperator::Ungleich:
        return *order != 0;
    case QuyFilterOperator::Kleiner:
        return *order < 0;
    case QuyFilterOperator::KleinerGleich:
        return *order <= 0;
    case QuyFilterOperator::Groesser:
        return *order > 0;
    default:
        // Greater or equal is the comparison left for this branch.
        return *order >= 0;
    }
}

HeaderFilterModel::Predicate QuyCustomFilterPredicate(const QuyCustomFilter& filter)
{
    // The filter is captured by value, so the predicate does not depend on the caller's object
    // staying alive.
    return [filter](const QModelIndex& cell) {
        const bool first = QuyFilterConditionHolds(filter.first, cell);
        if (!filter.second)
            return first;
        const bool second = QuyFilterConditionHolds(*filter.second, cell);
        // With the conditions above 10 and below 20, a cell of 15 passes either way, but 25 passes
        // only when oder is set.
        return filter.oder ? first || second : first && second;
    };
}
