/*
 * Runs the browser panel on a QuyGrid that can be edited in place and coloured by the owner. The
 * mode held by the base class reaches the grid through ApplyGridMode, which derives editing,
 * selection and edit triggers from it. While painting, a delegate asks the owner's colour
 * callbacks, and an event filter on the grid's view sees key presses before the view does. Build
 * comes last in the constructor because it calls back into Grid() and ApplyGridMode().
 */
#include "framework/panels/quy_browser_panel.h"

#include "base/errors.h"
#include "base/fb/abstract_data_set.h"
#include "base/message_boxes.h"
#include "base/ui/contrast_color.h"
#include "base/ui/qt_edge.h"
#include "framework/browsers/quy_grid.h"
#include "framework/models/data_set_model.h"
#include "framework/models/header_filter_model.h"

#include <QStyledItemDelegate>
#include <QTableView>

namespace {

constexpr int kContrastThreshold = 159;

// Paints the owner's cell colours under cells that are neither selected nor current.
class CellColorDelegate : public QStyledItemDelegate
{
public:
    CellColorDelegate(TQuyBrowserPanel* panel, QuyGrid* grid)
        : QStyledItemDelegate(grid), panel_(panel), grid_(grid)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // These cells keep the colours filled in by the base call, and the owner's callbacks are
        // not asked for them.
        if (option->state & QStyle::State_Selected || index == grid_->view()->currentIndex())
            return;
        // The owner counts dataset rows, while the index counts the rows left by the filter: if
        // source rows 0 and 1 are filtered out, view row 0 asks for row 2.
        const int row = grid_->filterModel()->mapToSource(index).row();
        QColor color;
        // When the column callback is set, an invalid colour from it does not fall back to
        // OnGetColor.
        if (panel_->OnGetColorDataCol)
            color = panel_->OnGetColorDataCol(row, index.column());
        else if (panel_->OnGetColor)
            color = panel_->OnGetColor(row);
        if (!color.isValid())
            return;
        option->backgroundBrush = color;
        option->palette.setColor(QPalette::Text, QuyContrastColor(color, kContrastThreshold));
    }

private:
    TQuyBrowserPanel* panel_;
    QuyGrid* grid_;
};

} // namespace

TQuyBrowserPanel::TQuyBrowserPanel(QWidget* parent)
    : QuyBrowserPanelBase(parent), grid_(new QuyGrid(this))
{
    setObjectName(QStringLiteral("QuyBrowserPanel"));
    grid_->setObjectName(QStringLiteral("gr"));
    // Build sets editing again from the mode; cancelOnExit stays off because ApplyGridMode starts
    // from the options read back from the grid.
    QuyGrid::Options options = grid_->options();
    options.editing = false;
    options.cancelOnExit = false;
    grid_->setOptions(options);
    // The view does not take ownership of a delegate; the grid passed as its parent deletes it.
    grid_->view()->setItemDelegate(new CellColorDelegate(this, grid_));
    grid_->view()->installEventFilter(this);
    Build(grid_);
}

void TQuyBrowserPanel::SetDataSource(fb::AbstractDataSet* dataSet)
{
    grid_->setDataSet(dataSet);
    QuyBrowserPanelBase::SetDataSource(dataSet);
}

void TQuyBrowserPanel::ApplyGridMode()
{
    QuyGrid::Options options = grid_->options();
    const bool editing = !SelectionMode() && !QuyReadOnly();
    options.editing = editing;
    options.confirmDelete = true;
    grid_->setOptions(options);
    QTableView* view = grid_->view();
    view->setSelectionBehavior(SelectionMode() ? QAbstractItemView::SelectRows
                                               : QAbstractItemView::SelectItems);
    view->setSelectionMode(MultiSelectMode() ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
    view->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers
                                  : QAbstractItemView::NoEditTriggers);
}

bool TQuyBrowserPanel::RefreshesAfterAction(fb::AbstractDataSet&) const
{
    return true;
}

// An exception must not travel through Qt's event dispatch, so the whole body is a try block, and
// a key whose handling threw counts as consumed.
bool TQuyBrowserPanel::eventFilter(QObject* watched, QEvent* event)
try {
    if (watched != grid_->view() || event->type() != QEvent::KeyPress)
        return QuyBrowserPanelBase::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (OnKeyPress)
        OnKeyPress(this, key);
    fb::AbstractDataSet* dataSet = DataSource();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter is consumed here even when the post fails; without an edited row it goes on to the
    // view.
    if (enter && BrowserPanelModus() == bp_Editing && dataSet && dataSet->editing()) {
        try {
            dataSet->post();
        } catch (const QuyAbort&) {
        } catch (const QuyException& error) {
            QuyErrorBox(error.message());
        }
        return true;
    }
    return QuyBrowserPanelBase::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    return true;
}
