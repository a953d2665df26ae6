/*
 * Groups the rows of a flat source model by one column and shows them as a flat list in which a
 * heading row precedes the rows of each group. regroup() collects and sorts the groups, then
 * layoutRows() turns them into two opposite maps: rows_ from proxy row to group and source row,
 * rowOfSource_ from source row to proxy row. Mapping, data and flags read only these, so any
 * change to groups_ or an expanded flag must be followed by layoutRows(), inside a reset or
 * relayout(). Columns are the same as the source's.
 */
#include "framework/models/grouping_model.h"

#include "base/ui/qt_edge.h"
#include "framework/models/data_set_model.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <map>

namespace {

// Orders the typed values of the group column: numbers and dates by value, texts by text,
// empty values first.
bool valueLess(const QVariant& a, const QVariant& b)
{
    // Two empty values are not less than each other either way, as the sort needs for equal
    // elements.
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && b.isValid();
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

GroupingModel::GroupingModel(QObject* parent) : QAbstractProxyModel(parent) {}

void GroupingModel::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        const auto beginReset = [this] { beginResetModel(); };
        // Regroups before endResetModel(), because views read the rows again as soon as the reset
        // ends.
        const auto endReset = QuyGuard([this] {
            regroup();
            endResetModel();
        });
        // A single new or removed source row can create or empty a group and changes the count in
        // a heading, so the groups are built anew instead of passing the row change on.
        const auto relayoutAll = QuyGuard([this] { rebuild(); });
        using M = QAbstractItemModel;
        connections_.push_back(connect(source, &M::modelAboutToBeReset, this, beginReset));
        connections_.push_back(connect(source, &M::modelReset, this, endReset));
        connections_.push_back(connect(source, &M::columnsAboutToBeInserted, this, beginReset));
        connections_.push_back(connect(source, &M::columnsInserted, this, endReset));
        connections_.push_back(connect(source, &M::columnsAboutToBeRemoved, this, beginReset));
        connections_.push_back(connect(source, &M::columnsRemoved, this, endReset));
        connections_.push_back(connect(source, &M::layoutChanged, this, relayoutAll));
        connections_.push_back(connect(source, &M::rowsInserted, this, relayoutAll));
        connections_.push_back(connect(source, &M::rowsRemoved, this, relayoutAll));
        connections_.push_back(connect(source, &M::rowsMoved, this, relayoutAll));
        connections_.push_back(connect(source, &QAbstractItemModel::dataChanged, this,
                                       QuyGuard(this, &GroupingModel::sourceDataChanged)));
        connections_.push_back(connect(source, &QAbstractItemModel::headerDataChanged, this,
                                       &QAbstractItemModel::headerDataChanged));
    }
    // A new source starts ungrouped, so setGroupColumn() has to come after setSourceModel().
    groupColumn_ = -1;
    groups_.clear();
    layoutRows();
    endResetModel();
}

// A negative column turns grouping off.
void GroupingModel::setGroupColumn(int column)
{
    groupColumn_ = column;
    rebuild();
}

void GroupingModel::relayout(const std::function<void()>& change)
{
    // A layout change rather than a reset: the views keep their column widths, and persistent
    // indexes (the current row) follow their source rows.
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList sources;
    // Has to happen before change(), since mapToSource() reads the rows_ that change() rewrites.
    for (const QModelIndex& index : before)
        sources.append(mapToSource(index));
    change();
    QModelIndexList after;
    // Invalid indexes are kept in the list so that both lists match position by position. Group
    // rows have no source, and rows of a collapsed group have no proxy row, so their persistent
    // indexes become invalid.
    for (const QModelIndex& source : sources)
        after.append(mapFromSource(source));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}

void GroupingModel::rebuild()
{
    relayout([this] { regroup(); });
}

void GroupingModel::regroup()
{
    groups_.clear();
    const QAbstractItemModel* source = sourceModel();
    if (source && groupColumn_ >= 0 && groupColumn_ < source->columnCount()) {
        const QString caption = source->headerData(groupColumn_, Qt::Horizontal).toString();
        std::vector<std::pair<QVariant, Group>> found;
        // Rows are grouped by display text: 1.001 and 1.004 shown as "1,00" share one group. The
        // map holds positions in found, not pointers, because push_back may move the elements; the
        // positions are good only until the sort.
        std::map<QString, size_t> byText;
        for (int row = 0; row < source->rowCount(); ++row) {
            const QModelIndex cell = source->index(row, groupColumn_);
            const QString text = cell.data(Qt::DisplayRole).toString();
            auto [it, added] = byText.try_emplace(text, found.size());
            // The typed value of a group's first row decides its place in the order. Groups are
            // made expanded, so one that was collapsed opens again on each regroup.
            if (added)
                found.push_back({cell.data(DataSetModel::ValueRole), Group{text, {}, true}});
            found[it->second].second.sourceRows.push_back(row);
        }
        // Sorting by typed value puts 9 before 10, which their texts would not; groups with equal
        // values keep the order in which they were found.
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return valueLess(a.first, b.first); });
        for (auto& [value, group] : found) {
            // The heading can be put together only now that the count is known, for example "Ort:
            // Bonn (3)".
            group.text = caption + QStringLiteral(": ") + group.text +
                         QStringLiteral(" (%1)").arg(group.sourceRows.size());
            groups_.push_back(std::move(group));
        }
    }
    layoutRows();
}

// Groups with source rows 0, 2 and 1, both expanded, give the rows heading, 0, 2, heading, 1, and
// rowOfSource_ holds 1, 4, 2. With the first group collapsed the rows are heading, heading, 1, and
// rowOfSource_ holds -1, 2, -1.
void GroupingModel::layoutRows()
{
    rows_.clear();
    const QAbstractItemModel* source = sourceModel();
    const int sourceRows = source ? source->rowCount() : 0;
    rowOfSource_.assign(size_t(sourceRows), -1);
    // Ungrouped, each row maps to itself with group -1. With a group column but no groups, the
    // list stays empty.
    if (groupColumn_ < 0 || groups_.empty()) {
        for (int row = 0; row < sourceRows && groupColumn_ < 0; ++row) {
            rowOfSource_[size_t(row)] = row;
            rows_.push_back({-1, row});
        }
        return;
    }
    for (int g = 0; g < int(groups_.size()); ++g) {
        rows_.push_back({g, -1});
        if (!groups_[size_t(g)].expanded)
            continue;
        for (int sourceRow : groups_[size_t(g)].sourceRows) {
            rowOfSource_[size_t(sourceRow)] = int(rows_.size());
            rows_.push_back({g, sourceRow});
        }
    }
}

// A heading is known by its source row of -1; rows out of range count as no heading.
bool GroupingModel::isGroupRow(int row) const
{
    return row >= 0 && row < int(rows_.size()) && rows_[size_t(row)].sourceRow < 0;
}

// Also answers for the data rows beneath a heading; ungrouped rows give -1.
int GroupingModel::groupOfRow(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].group : -1;
}

bool GroupingModel::isExpanded(int group) const
{
    return group >= 0 && group < groupCount() && groups_[size_t(group)].expanded;
}

void GroupingModel::setExpanded(int group, bool expanded)
{
    if (group < 0 || group >= groupCount() || groups_[size_t(group)].expanded == expanded)
        return;
    // Only the layout is redone: regroup() would expand the other groups again.
    relayout([this, group, expanded] {
        groups_[size_t(group)].expanded = expanded;
        layoutRows();
    });
}

void GroupingModel::expandAll()
{
    // One relayout() for all groups, so views rearrange themselves once.
    relayout([this] {
        for (Group& group : groups_)
            group.expanded = true;
        layoutRows();
    });
}

QModelIndex GroupingModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex GroupingModel::parent(const QModelIndex&) const
{
    return {};
}

int GroupingModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int GroupingModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex GroupingModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || isGroupRow(proxyIndex.row()))
        return {};
    // rows_ is indexed unchecked, so the index must belong to the present layout.
    return sourceModel()->index(rows_[size_t(proxyIndex.row())].sourceRow, proxyIndex.column());
}

QModelIndex GroupingModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    // Source rows that came after the last layout are not in the map yet and give an invalid
    // index.
    if (!sourceIndex.isValid() || sourceIndex.row() >= int(rowOfSource_.size()))
        return {};
    const int row = rowOfSource_[size_t(sourceIndex.row())];
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

QVariant GroupingModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == GroupRowRole)
        return isGroupRow(index.row());
    if (!isGroupRow(index.row()))
        return QAbstractProxyModel::data(index, role);
    // The heading's text stands in column 0 alone; other columns and roles of a group row are
    // empty.
    if (index.column() == 0 && role == Qt::DisplayRole)
        return groups_[size_t(rows_[size_t(index.row())].group)].text;
    return {};
}

QVariant GroupingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The section is passed on unchanged. The base class would map it through the first proxy row,
    // which is a heading while grouped and has no source index.
    if (orientation == Qt::Horizontal && sourceModel())
        return sourceModel()->headerData(section, orientation, role);
    return {};
}

Qt::ItemFlags GroupingModel::flags(const QModelIndex& index) const
{
    if (index.isValid() && isGroupRow(index.row()))
        return Qt::ItemIsEnabled;
    return QAbstractProxyModel::flags(index);
}

void GroupingModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                      const QList<int>& roles)
{
    // A new value in the group column may move the row to another group, so the groups are
    // rebuilt.
    if (groupColumn_ >= 0 && topLeft.column() <= groupColumn_ &&
        groupColumn_ <= bottomRight.column())
        return rebuild();
    // Neighbouring source rows may lie apart here, so each gets its own signal; rows in collapsed
    // groups have no proxy index and are passed over.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex first = mapFromSource(topLeft.siblingAtRow(row));
        if (first.isValid())
            Q_EMIT dataChanged(first, first.siblingAtColumn(bottomRight.column()), roles);
    }
}
