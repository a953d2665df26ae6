/*
 * Computes grid summaries afresh on each read and keeps no results, so a change in the source
 * needs only a signal. A view's data() call goes to text(), which picks the column's item, gets
 * its amount from summary() and formats it with formatCurrency(); value() takes the same way
 * without the formatting. summary() chooses between the owner's totals and a pass over the source
 * rows in summarize(). Item columns are column numbers of the source, as footer and source columns
 * match one to one.
 */
#include "framework/models/footer_model.h"

#include "base/text/delphi_format.h"
#include "base/ui/qt_edge.h"
#include "framework/models/data_set_model.h"

#include <optional>

namespace {

// The exact amount of a cell; a model without CurrencyRole (no dataset beneath) gives its number.
std::optional<Currency> cellAmount(const QAbstractItemModel& model, int row, int column)
{
    const QModelIndex index = model.index(row, column);
    // The exact amount is asked for first; the number read below has to be converted from a
    // double.
    const QVariant amount = model.data(index, DataSetModel::CurrencyRole);
    if (amount.isValid())
        return amount.value<Currency>();
    QVariant typed = model.data(index, DataSetModel::ValueRole);
    if (!typed.isValid())
        typed = model.data(index, Qt::EditRole);
    if (!typed.isValid() || typed.isNull())
        return std::nullopt;
    return Currency::fromDouble(typed.toDouble());
}

// The number of a pattern section: its prefix as text, then the number.
QString formatSection(const QString& section, Currency value)
{
    // For "-,0.00" the scan stops at the comma: the prefix is "-" and the number part ",0.00",
    // which gives 2 decimals and thousands separators.
    qsizetype firstDigit = 0;
    while (firstDigit < section.size() && section.at(firstDigit) != u'0' &&
           section.at(firstDigit) != u'#' && section.at(firstDigit) != u',' &&
           section.at(firstDigit) != u'.')
        ++firstDigit;
    const QString number = section.mid(firstDigit);
    const qsizetype point = number.indexOf(u'.');
    int decimals = 0;
    // Without a point the loop does not run and the number has no decimals. Both "0" and "#" count
    // as a decimal place.
    for (qsizetype i = point + 1; point >= 0 && i < number.size(); ++i) {
        if (number.at(i) == u'0' || number.at(i) == u'#')
            ++decimals;
    }
    const QString spec = number.contains(u',') ? QStringLiteral("%.*n") : QStringLiteral("%.*f");
    return section.left(firstDigit) + QuyFormat(spec, {decimals, value});
}

QString formatCurrency(const QString& pattern, Currency value)
{
    if (pattern.isEmpty())
        return QuyFormat(QStringLiteral("%n"), {value});
    const QStringList sections = pattern.split(u';');
    // The second section gets the amount without its sign, so its prefix has to show it:
    // "0.0;minus 0.0" writes -2.5 as "minus 2,5". With a single section the number keeps its own
    // minus.
    if (value.raw() < 0 && sections.size() > 1)
        return formatSection(sections.at(1), -value);
    return formatSection(sections.at(0), value);
}

} // namespace

FooterModel::FooterModel(QObject* parent) : QAbstractTableModel(parent) {}

void FooterModel::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    for (const auto& link : links_)
        disconnect(link);
    links_.clear();
    source_ = source;
    if (source) {
        // Changes of rows or cells leave the footer's shape alone and only need its texts read
        // again; a source reset or new columns can change the column count and so reset this model
        // too.
        const auto changed = QuyGuard([this] { sourceChanged(); });
        links_ = {
            connect(source, &QAbstractItemModel::dataChanged, this, changed),
            connect(source, &QAbstractItemModel::rowsInserted, this, changed),
            connect(source, &QAbstractItemModel::rowsRemoved, this, changed),
            connect(source, &QAbstractItemModel::modelReset, this, QuyGuard([this] {
                        beginResetModel();
                        endResetModel();
                    })),
            connect(source, &QAbstractItemModel::layoutChanged, this, changed),
            connect(source, &QAbstractItemModel::columnsInserted, this, QuyGuard([this] {
                        beginResetModel();
                        endResetModel();
                    })),
        };
    }
    endResetModel();
}

// One changed source cell may alter several summaries, so the whole row is announced. Without
// columns there is no valid index to announce.
void FooterModel::sourceChanged()
{
    if (columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(0, columnCount() - 1));
}

// Order counts: when two items share a column, text() shows the one added first. The returned
// index holds until clearItems().
int FooterModel::addItem(const Item& item)
{
    items_.push_back(item);
    sourceChanged();
    return int(items_.size()) - 1;
}

void FooterModel::clearItems()
{
    items_.clear();
    sourceChanged();
}

namespace {

// Goes once over the rows the model holds at present. With no rows a Count is still 0, while the
// other kinds give nullopt.
std::optional<Currency> summarize(const QAbstractItemModel& model, const FooterModel::Item& item,
                                  int* count)
{
    std::optional<Currency> result;
    Currency sum;
    int n = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (item.kind == FooterModel::Kind::Count) {
            ++n; // every row counts, as in a record count
            continue;
        }
        const std::optional<Currency> amount = cellAmount(model, row, item.column);
        if (!amount)
            continue;
        const Currency c = *amount;
        ++n;
        sum = sum + c;
        if (item.kind == FooterModel::Kind::Min)
            result = result ? std::min(*result, c) : c;
        else if (item.kind == FooterModel::Kind::Max)
            result = result ? std::max(*result, c) : c;
    }
    *count = n;
    switch (item.kind) {
    case FooterModel::Kind::Count:
        return Currency(n);
    case FooterModel::Kind::Sum:
        return n ? std::optional<Currency>(sum) : std::nullopt;
    case FooterModel::Kind::Average:
        // Divides by the number of amounts found, not by rowCount(): 10 and 20 give 15 even if a
        // third row had no amount.
        return n ? std::optional<Currency>(sum / n) : std::nullopt;
    default:
        // Min and Max end here; result stays empty until the first amount is met.
        return result;
    }
}

} // namespace

void FooterModel::setTotals(Totals totals)
{
    totals_ = std::move(totals);
    sourceChanged();
}

std::optional<Currency> FooterModel::summary(const Item& item, int* count) const
{
    // The owner's totals apply only while rows are still to be fetched; once all are loaded, the
    // rows themselves are summed. Callers must have checked source_.
    if (!totals_ || !source_->canFetchMore({}))
        return summarize(*source_, item, count);
    const std::optional<Currency> v = totals_(item);
    *count = item.kind == Kind::Count && v ? int(v->toDouble()) : 0;
    return v;
}

QVariant FooterModel::value(int item) const
{
    if (!source_ || item < 0 || size_t(item) >= items_.size())
        return {};
    int count = 0;
    const std::optional<Currency> v = summary(items_[size_t(item)], &count);
    if (!v)
        return {};
    if (items_[size_t(item)].kind == Kind::Count)
        return count;
    return QVariant::fromValue(*v);
}

QString FooterModel::text(int column) const
{
    if (!source_)
        return {};
    for (const Item& item : items_) {
        if (item.column != column)
            continue;
        int count = 0;
        const std::optional<Currency> v = summary(item, &count);
        // A first item without a value leaves the cell empty; later items of the column are not
        // tried.
        if (!v)
            return {};
        // Written as a plain integer, since an empty pattern would otherwise lead to the "%n"
        // number format.
        if (item.kind == Kind::Count && item.format.isEmpty())
            return QString::number(count);
        return formatCurrency(item.format, *v);
    }
    return {};
}

QString FooterModel::formatNumber(const QString& pattern, double value)
{
    return formatCurrency(pattern, Currency::fromDouble(value));
}

int FooterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

int FooterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !source_ ? 0 : source_->columnCount();
}

QVariant FooterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return text(index.column());
}
