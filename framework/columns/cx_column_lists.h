#pragma once

#include "framework/columns/column_lists.h"

#include <QModelIndex>
#include <QPointer>
#include <QSet>

class DataSetModel;
class QuyGrid;

// A column list of a grid: with Filter it also gives the grid its record filter.
class TcxListeItem : public TZymListeItem
{
public:
    using RecordFilter = std::function<bool(DataSetModel* model, int record)>;

    using TZymListeItem::TZymListeItem;

    RecordFilter OnFilterRecord;

    // The default fields, and the layout items back as designed.
    void RestoreDefault() override;
};

// The column lists bound to a grid (a grid with a band caption counts as a banded view with one
// band) and to a layout: a container widget whose named children are the layout items and whose
// group boxes are its groups.
class TcxListenContainer : public TZymCustomListenContainer
{
    Q_OBJECT

public:
    explicit TcxListenContainer(QObject* owner = nullptr);

    QuyGrid* GridView() const { return grid_; }
    // Only a grid is accepted; anything else leaves the view as it was.
    void SetGridView(QObject* view);
    static bool IsValidGridView(QObject* view);
    QWidget* LayoutControl() const { return layout_; }
    void SetLayoutControl(QWidget* layout) { layout_ = layout; }
    bool StyleDefault = true;
    bool Filter = false;
    TcxListeItem* Items(int index) const { return static_cast<TcxListeItem*>(Item(index)); }
    // The layout items visible as designed (remembered when loaded).
    const QSet<QString>& DesignedVisible() const { return designedVisible_; }
    // The grid shows its band caption.
    bool IsBanded() const;

    void Loaded() override;
    fb::AbstractDataSet* GetDataSet() const override;
    bool EditItem(TZymListeItem* item) override;
    void AssignToGrid(QuyGrid* grid, TZymListeItem* item) override;
    // The tabs carry the container's Tag.
    void AssignToTabControl(QTabBar* tabs) override;
    void FocusField(const QString& fieldName) override;

protected:
    std::unique_ptr<TZymListeItem> CreateItem() override;

private:
    QPointer<QuyGrid> grid_;
    QPointer<QWidget> layout_;
    QSet<QString> designedVisible_;
};
