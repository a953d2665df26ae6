#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>
#include <functional>
#include <map>

// The filters a grid's header menu sets, as a proxy between the dataset model and the view:
// per column one condition, all conditions must hold. Conditions compare display texts, so
// what the user picks in the menu is what the cell shows; year conditions read the typed value
// of date columns (ValueRole). Sorting by a header click sorts by the typed value too. A source
// that reads its rows on demand is read to the end before a filter or a sort applies, as both
// need every row.
class HeaderFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using Predicate = std::function<bool(const QModelIndex& sourceIndex)>;

    explicit HeaderFilterModel(QObject* parent = nullptr);

    // Rows whose cell shows one of the texts.
    void setValueFilter(int column, const QStringList& texts);
    // Rows whose cell is empty (or, with empty false, not empty).
    void setEmptyFilter(int column, bool empty);
    // Rows whose date lies in the year.
    void setYearFilter(int column, int year);
    // Rows the predicate accepts; the text is what the header menu shows for it.
    void setCustomFilter(int column, Predicate predicate);
    void clearFilter(int column);
    void clearFilters();
    // A filter of the whole row beside the column filters (a column list's record filter); the
    // predicate gets the row's first cell. Not touched by clearFilters; empty removes it.
    void setRecordFilter(Predicate predicate);
    bool hasFilter(int column) const;

    // The distinct display texts of the column over the unfiltered rows, sorted; and the years
    // of a date column, ascending.
    QStringList columnTexts(int column) const;
    QList<int> columnYears(int column) const;
    // The column holds dates (its first non-empty typed value is a date).
    bool isDateColumn(int column) const;

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void fetchAllSourceRows() const;

    std::map<int, Predicate> filters_;
    Predicate recordFilter_;
};
