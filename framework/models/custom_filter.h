#pragma once

#include "framework/models/header_filter_model.h"

#include <QString>
#include <optional>

// A user-defined header filter: one or two conditions on a column, joined by "und" or "oder".
// Values are typed as the user sees them: numbers with a decimal comma, dates as "dd.mm.yyyy";
// such a value compares as number or date with cells that hold one, any other value compares
// as text (case-insensitive) with the cell's display text. "wie" takes "*" and "?" as wildcards.
enum class QuyFilterOperator
{
    Gleich,
    Ungleich,
    Kleiner,
    KleinerGleich,
    Groesser,
    GroesserGleich,
    Wie,
    NichtWie,
    Leer,
    NichtLeer
};

struct QuyFilterCondition
{
    QuyFilterOperator op = QuyFilterOperator::Gleich;
    QString value;
};

struct QuyCustomFilter
{
    QuyFilterCondition first;
    std::optional<QuyFilterCondition> second;
    bool oder = false; // "oder" instead of "und"
};

// The operators' texts, in the order of the enumeration.
QStringList QuyFilterOperatorTexts();

// Whether the cell (an index of a DataSetModel) meets the condition or the filter.
bool QuyFilterConditionHolds(const QuyFilterCondition& condition, const QModelIndex& cell);
HeaderFilterModel::Predicate QuyCustomFilterPredicate(const QuyCustomFilter& filter);
