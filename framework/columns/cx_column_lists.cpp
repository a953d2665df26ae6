/*
 * Binds the column lists to a grid and, optionally, to a layout of widgets that can be shown or
 * hidden. Loaded lets the base class read the lists, applies the first one to the grid and
 * restores the stored layout. AssignToGrid turns field states into column visibility and can swap
 * the record filter. EditItem picks the dialog and stores the layout, while the list itself is
 * stored by the base class's Edit.
 */
#include "framework/columns/cx_column_lists.h"

#include "base/fb/abstract_data_set.h"
#include "framework/browsers/quy_grid.h"
#include "framework/columns/cx_list_editor.h"
#include "framework/columns/layout_items.h"
#include "framework/forms/layout_visibility.h"
#include "framework/models/data_set_model.h"
#include "framework/models/header_filter_model.h"

#include <QTabBar>

namespace {

// A section of its own keeps the names of layout items apart from the list keys.
QString LayoutSection(const TZymCustomListenContainer* container)
{
    return container->IniSection() + QStringLiteral("_Layout");
}

} // namespace

void TcxListeItem::RestoreDefault()
{
    TZymListeItem::RestoreDefault();
    auto* container = static_cast<TcxListenContainer*>(Container());
    QWidget* layout = container->LayoutControl();
    if (!layout)
        return;
    for (QWidget* item : QuyLayoutItems(layout, true))
        item->setVisible(container->DesignedVisible().contains(item->objectName()));
    // Groups come last, after their items have their final visibility.
    QuyUpdateGroupVisibility(layout, false);
}

TcxListenContainer::TcxListenContainer(QObject* owner) : TZymCustomListenContainer(owner) {}

// Every item made here is a TcxListeItem, which the static casts in this class rely on.
std::unique_ptr<TZymListeItem> TcxListenContainer::CreateItem()
{
    return std::make_unique<TcxListeItem>(this);
}

bool TcxListenContainer::IsValidGridView(QObject* view)
{
    return qobject_cast<QuyGrid*>(view) != nullptr;
}

void TcxListenContainer::SetGridView(QObject* view)
{
    // Null unbinds the grid, while an object of another type is ignored.
    if (!view)
        grid_ = nullptr;
    else if (IsValidGridView(view))
        grid_ = qobject_cast<QuyGrid*>(view);
}

bool TcxListenContainer::IsBanded() const
{
    return grid_ && !grid_->bandCaption().isEmpty();
}

fb::AbstractDataSet* TcxListenContainer::GetDataSet() const
{
    return grid_ ? grid_->dataSet() : nullptr;
}

void TcxListenContainer::Loaded()
{
    // Must run first, so that the list applied below already holds the stored fields.
    TZymCustomListenContainer::Loaded();
    if (!StyleDefault)
        return;
    if (grid_ && Count() > 0)
        SelectItem(grid_, 0);
    if (layout_) {
        designedVisible_.clear();
        for (QWidget* item : QuyLayoutItems(layout_, true)) {
            // isHidden looks at the item's own flag. isVisible would be false for every item as
            // long as the window is not shown.
            if (!item->isHidden())
                designedVisible_.insert(item->objectName());
        }
        // Runs after the designed state has been recorded; otherwise RestoreDefault would bring
        // back the user's stored choice.
        QuyLoadLayoutVisibility(LayoutSection(this), layout_);
        QuyUpdateGroupVisibility(layout_, true);
    }
}

void TcxListenContainer::AssignToGrid(QuyGrid* grid, TZymListeItem* item)
{
    if (!grid || !item)
        return;
    DataSetModel* model = grid->model();
    grid->setUpdatesEnabled(false);
    for (int column = 0; column < model->columnCount(); ++column) {
        // Columns without a field keep their visibility.
        if (const fb::Field* field = model->field(column))
            model->setColumnVisible(column,
                                    TZymListeItem::IsShownState(item->FieldState(field->name())));
    }
    if (Filter) {
        grid->filterModel()->clearFilters();
        // The closure holds its own copy of the filter, so a later change to OnFilterRecord takes
        // effect only when the list is assigned again.
        const TcxListeItem::RecordFilter filter = static_cast<TcxListeItem*>(item)->OnFilterRecord;
        if (filter)
            grid->filterModel()->setRecordFilter(
                [filter, model](const QModelIndex& index) { return filter(model, index.row()); });
        else
            grid->filterModel()->setRecordFilter({});
    }
    grid->setUpdatesEnabled(true);
}

void TcxListenContainer::AssignToTabControl(QTabBar* tabs)
{
    TZymCustomListenContainer::AssignToTabControl(tabs);
    for (int i = 0; tabs && i < tabs->count(); ++i)
        tabs->setTabData(i, Tag);
}

void TcxListenContainer::FocusField(const QString& fieldName)
{
    if (!grid_)
        return;
    const int column = grid_->model()->columnOf(fieldName);
    QTableView* view = grid_->view();
    if (column < 0 || !view->model())
        return;
    // Without a current cell the row is -1, so the first row is used.
    const int row = qMax(view->currentIndex().row(), 0);
    view->setCurrentIndex(view->model()->index(row, column));
    view->setFocus();
}

// The tree dialog serves a banded grid or a layout; a plain grid without a layout gets the base
// class's field chooser. With a band, a confirmed list goes straight to the grid only when it is
// the standard one.
bool TcxListenContainer::EditItem(TZymListeItem* item)
{
    auto* cxItem = static_cast<TcxListeItem*>(item);
    bool confirmed = false;
    if (!IsBanded()) {
        confirmed = layout_ ? EditCxList(this, cxItem) : TZymCustomListenContainer::EditItem(item);
    } else {
        confirmed = EditCxList(this, cxItem);
        if (confirmed && item->Standard())
            AssignToGrid(grid_, item);
    }
    if (confirmed && layout_) {
        // The dialog has already shown or hidden the items, so the groups follow and the result is
        // then written to the ini.
        QuyUpdateGroupVisibility(layout_, true);
        QuySaveLayoutVisibility(LayoutSection(this), layout_);
    }
    return confirmed;
}
