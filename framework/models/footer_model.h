#pragma once

#include "base/currency.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The summaries under a grid: one row with as many columns as the model it sums, each cell the
// text of the first summary linked to that column. It reads the exact amounts (CurrencyRole of
// DataSetModel; other models' ValueRole or EditRole as a number) of the model the view shows, so
// a filter on top of the dataset model sums only the rows the view shows. Sums, minimum, maximum
// and average are Currency, exact to ten-thousandths.
//
// A source that reads its rows on demand (canFetchMore) holds only some of them: while it does,
// the summaries come from the totals the owner gives, one aggregate statement over all rows.
//
// Formats are number patterns of one or two sections "positive;negative": "," asks for
// thousands separators, the zeros after "." give the decimals, text before the first digit
// place is written as it is (",0.00;-,0.00" shows -1234.5 as "-1.234,50").
class FooterModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Kind
    {
        Count,
        Sum,
        Min,
        Max,
        Average
    };
    struct Item
    {
        int column = 0;
        Kind kind = Kind::Sum;
        QString format; // empty: the number as the format record writes it
    };

    explicit FooterModel(QObject* parent = nullptr);

    QAbstractItemModel* sourceModel() const { return source_; }
    void setSourceModel(QAbstractItemModel* source);

    // Returns the item's index.
    int addItem(const Item& item);
    const std::vector<Item>& items() const { return items_; }
    void clearItems();
    // The summary of an item over every row, nullopt for NULL; a count as the number of rows.
    using Totals = std::function<std::optional<Currency>(const Item& item)>;
    void setTotals(Totals totals);
    // The totals changed (the owner read them again).
    void refreshTotals() { sourceChanged(); }
    // The value of a summary: the count as int, else a Currency; invalid (NULL) when there is
    // nothing to sum.
    QVariant value(int item) const;
    // The text of the first summary linked to the column; empty when there is none or its
    // value is NULL.
    QString text(int column) const;

    static QString formatNumber(const QString& pattern, double value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void sourceChanged();
    std::optional<Currency> summary(const Item& item, int* count) const;

    QPointer<QAbstractItemModel> source_;
    std::vector<Item> items_;
    Totals totals_;
    std::vector<QMetaObject::Connection> links_;
};
