/*
 * Holds one predicate per source column and one optional row predicate, which
 * QSortFilterProxyModel reaches through filterAcceptsRow. The value, empty and year setters all go
 * through setCustomFilter, so a column has one condition at a time and a new one replaces the old.
 * The column queries read the source model directly, so their results do not depend on the filters
 * set.
 */
#include "framework/models/header_filter_model.h"

#include "framework/models/data_set_model.h"

#include <QDate>
#include <QDateTime>
#include <set>

namespace {

// Parses nothing: a date-time loses its time, while the text "2024-03-05" gives an invalid date.
// Callers take an invalid result as "no date".
QDate dateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return {};
}

} // namespace

HeaderFilterModel::HeaderFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // lessThan reads this role; with the default display role, "10" would sort before "9".
    setSortRole(DataSetModel::ValueRole);
}

void HeaderFilterModel::setValueFilter(int column, const QStringList& texts)
{
    // The list is captured by value because the predicate outlives the call. Matching is exact,
    // and an empty list hides every row.
    setCustomFilter(column, [texts](const QModelIndex& index) {
        return texts.contains(index.data(Qt::DisplayRole).toString());
    });
}

void HeaderFilterModel::setEmptyFilter(int column, bool empty)
{
    setCustomFilter(column, [empty](const QModelIndex& index) {
        // White space counts as empty: a cell of two blanks passes with empty true and is hidden
        // with empty false.
        return index.data(Qt::DisplayRole).toString().trimmed().isEmpty() == empty;
    });
}

void HeaderFilterModel::setYearFilter(int column, int year)
{
    setCustomFilter(column, [year](const QModelIndex& index) {
        const QDate date = dateOf(index.data(DataSetModel::ValueRole));
        return date.isValid() && date.year() == year;
    });
}

void HeaderFilterModel::fetchAllSourceRows() const
{
    // One fetchMore may bring only part of the rows, so the loop runs until the source reports no
    // more.
    QAbstractItemModel* source = sourceModel();
    while (source && source->canFetchMore({}))
        source->fetchMore({});
}

void HeaderFilterModel::sort(int column, Qt::SortOrder order)
{
    // Column -1 returns to the source order, which needs no complete set of rows.
    if (column >= 0)
        fetchAllSourceRows();
    QSortFilterProxyModel::sort(column, order);
}

void HeaderFilterModel::setCustomFilter(int column, Predicate predicate)
{
    // The predicate must be callable, as filterAcceptsRow calls it without a test.
    fetchAllSourceRows();
    filters_[column] = std::move(predicate);
    invalidateFilter();
}

void HeaderFilterModel::clearFilter(int column)
{
    filters_.erase(column);
    invalidateFilter();
}

void HeaderFilterModel::clearFilters()
{
    filters_.clear();
    invalidateFilter();
}

void HeaderFilterModel::setRecordFilter(Predicate predicate)
{
    if (predicate)
        fetchAllSourceRows();
    recordFilter_ = std::move(predicate);
    invalidateFilter();
}

bool HeaderFilterModel::hasFilter(int column) const
{
    return filters_.count(column) > 0;
}

QStringList HeaderFilterModel::columnTexts(int column) const
{
    fetchAllSourceRows();
    std::set<QString> texts;
    const QAbstractItemModel* source = sourceModel();
    for (int row = 0; source && row < source->rowCount(); ++row) {
        // The untrimmed text is kept, so that it matches again in setValueFilter.
        const QString text = source->index(row, column).data(Qt::DisplayRole).toString();
        if (!text.trimmed().isEmpty())
            texts.insert(text);
    }
    QStringList list(texts.begin(), texts.end());
    std::sort(list.begin(), list.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    return list;
}

QList<int> HeaderFilterModel::columnYears(int column) const
{
    fetchAllSourceRows();
    std::set<int> years;
    const QAbstractItemModel* source = sourceModel();
    for (int row = 0; source && row < source->rowCount(); ++row) {
        const QDate date = dateOf(source->index(row, column).data(DataSetModel::ValueRole));
        if (date.isValid())
            years.insert(date.year());
    }
    return QList<int>(years.begin(), years.end());
}

bool HeaderFilterModel::isDateColumn(int column) const
{
    // Judges by the rows read so far, without fetching; a column with no valid value counts as no
    // date column.
    const QAbstractItemModel* source = sourceModel();
    for (int row = 0; source && row < source->rowCount(); ++row) {
        const QVariant value = source->index(row, column).data(DataSetModel::ValueRole);
        if (value.isValid())
            return dateOf(value).isValid();
    }
    return false;
}

bool HeaderFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (recordFilter_ && !recordFilter_(sourceModel()->index(sourceRow, 0, sourceParent)))
        return false;
    for (const auto& [column, predicate] : filters_) {
        if (!predicate(sourceModel()->index(sourceRow, column, sourceParent)))
            return false;
    }
    return true;
}

bool HeaderFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // Two NULLs are equal, so neither is less; the sort needs this to stay consistent.
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && b.isValid(); // NULL first
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}
