#pragma once

#include <QAbstractProxyModel>
#include <functional>
#include <vector>

// Groups the rows of a table model by one column, for a plain table view: each group starts
// with a group row ("<column caption>: <value> (<count>)" in the first column) followed, while
// the group is expanded, by its rows in their source order. Groups are ordered by their value
// (the typed value, so dates and numbers order as such). Group rows map to no source row.
// Without a group column the model shows the source rows unchanged.
class GroupingModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    enum Roles
    {
        // True on a group row.
        GroupRowRole = Qt::UserRole + 40,
    };

    explicit GroupingModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    int groupColumn() const { return groupColumn_; }
    // -1 ends the grouping. Every group starts expanded.
    void setGroupColumn(int column);

    int groupCount() const { return int(groups_.size()); }
    bool isGroupRow(int row) const;
    // The group a row of this model belongs to; -1 without grouping.
    int groupOfRow(int row) const;
    bool isExpanded(int group) const;
    void setExpanded(int group, bool expanded);
    void expandAll();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Group
    {
        QString text;
        std::vector<int> sourceRows;
        bool expanded = true;
    };
    // One visible row: the group row (sourceRow -1) or a source row of the group.
    struct Row
    {
        int group;
        int sourceRow;
    };

    void relayout(const std::function<void()>& change);
    void rebuild();
    void regroup();
    void layoutRows();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles);

    int groupColumn_ = -1;
    std::vector<Group> groups_;
    std::vector<Row> rows_;
    std::vector<int> rowOfSource_; // visible row of each source row, -1 when hidden
    std::vector<QMetaObject::Connection> connections_;
};
