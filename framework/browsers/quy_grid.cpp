/*
 * Joins a table view, its chain of models and a dataset into one widget. Rows pass from model_
 * through filter_ to the view, with grouping_ in between only while a group column is set; the
 * footer reads from filter_, so group rows don't enter its sums. Keys pressed in the view are
 * caught in eventFilter and become dataset calls within the limits of options_. Column widths come
 * from the model, best fit and the user, and keepMinWidth pushes a column back up when it gets too
 * narrow. A change of the view's model must go through setViewModel, because link_ is tied to the
 * selection model.
 */
#include "framework/browsers/quy_grid.h"

#include "base/errors.h"
#include "base/fb/abstract_data_set.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "framework/browsers/custom_filter_dialog.h"
#include "framework/browsers/footer_row.h"
#include "framework/models/current_row_link.h"
#include "framework/models/data_set_model.h"
#include "framework/models/grouping_model.h"
#include "framework/models/header_filter_model.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

QuyGrid::QuyGrid(QWidget* parent)
    : QWidget(parent), band_(new QLabel(this)), view_(new QTableView(this)),
      model_(new DataSetModel(nullptr, this)), filter_(new HeaderFilterModel(this)),
      footer_(new FooterModel(this))
{
    band_->setObjectName(QStringLiteral("BandCaption"));
    band_->setAlignment(Qt::AlignCenter);
    band_->setFrameShape(QFrame::Panel);
    band_->hide();
    view_->setObjectName(QStringLiteral("GridView"));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSortingEnabled(true);
    view_->sortByColumn(-1, Qt::AscendingOrder); // the dataset's order until a header click
    view_->verticalHeader()->hide();
    view_->installEventFilter(this);
    // The order counts: setModel gives the view its selection model, which link_ needs, so link_
    // can only be made after it. The footer hangs on the filter, not on the view.
    filter_->setSourceModel(model_);
    view_->setModel(filter_);
    footer_->setSourceModel(filter_);
    footerRow_ = new QuyFooterRow(view_->horizontalHeader(), footer_, this);
    footerRow_->hide();
    link_ = new CurrentRowLink(view_->selectionModel(), model_, this);

    auto* header = view_->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this,
            QuyGuard([this](const QPoint& pos) {
                const int column = view_->horizontalHeader()->logicalIndexAt(pos);
                // A right click beside the last column gives -1, and there is nothing to filter.
                if (column < 0)
                    return;
                QMenu* menu = createFilterMenu(column, this);
                // popup returns at once, so the menu must delete itself on closing; otherwise each
                // right click would leave one more menu owned by the grid.
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(view_->horizontalHeader()->mapToGlobal(pos));
            }));
    connect(header, &QHeaderView::sectionResized, this, &QuyGrid::keepMinWidth);
    // A new sum can be longer than the old one, so the widths are checked again whenever the
    // footer's values change.
    connect(footer_, &QAbstractItemModel::dataChanged, this, &QuyGrid::fitFooter);
    connect(footer_, &QAbstractItemModel::modelReset, this, &QuyGrid::fitFooter);
    connect(view_, &QAbstractItemView::clicked, this, QuyGuard([this](const QModelIndex& index) {
                if (grouping_ && grouping_->isGroupRow(index.row())) {
                    const int group = grouping_->groupOfRow(index.row());
                    grouping_->setExpanded(group, !grouping_->isExpanded(group));
                }
            }));
    // A reset can bring other columns, so visibility and widths are taken from the model again.
    connect(model_, &QAbstractItemModel::modelReset, this, &QuyGrid::applyColumnVisibility);
    connect(model_, &QAbstractItemModel::modelReset, this, &QuyGrid::applyColumnWidths);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, &QuyGrid::applyColumnVisibility);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band_);
    layout->addWidget(view_, 1);
    layout->addWidget(footerRow_);
}

QuyGrid::~QuyGrid() = default;

fb::AbstractDataSet* QuyGrid::dataSet() const
{
    return model_->dataSet();
}

void QuyGrid::setDataSet(fb::AbstractDataSet* dataSet)
{
    model_->setDataSet(dataSet);
    applyColumnVisibility();
    applyColumnWidths();
}

void QuyGrid::fetchAll()
{
    if (fb::AbstractDataSet* rows = dataSet())
        rows->fetchAll();
}

// Only editing is passed on to the view, as its edit triggers. The other options are looked up
// when a key is pressed or the focus leaves, so they take effect without further work here.
void QuyGrid::setOptions(const Options& options)
{
    options_ = options;
    view_->setEditTriggers(options.editing ? QAbstractItemView::DoubleClicked |
                                                 QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::AnyKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
}

bool QuyGrid::footerVisible() const
{
    // isHidden tells what was set for the row itself. isVisible would be false as long as the
    // window isn't shown, and the footer would count as off during setup.
    return !footerRow_->isHidden();
}

void QuyGrid::setFooterVisible(bool visible)
{
    footerRow_->setVisible(visible);
    // While the footer is hidden its texts claim no width, so columns may have become too narrow
    // for them.
    fitFooter();
}

QString QuyGrid::bandCaption() const
{
    return band_->text();
}

void QuyGrid::setBandCaption(const QString& caption)
{
    band_->setText(caption);
    band_->setVisible(!caption.isEmpty());
}

// The minimum is stored before resizing, because resizeSection leads to keepMinWidth, which reads
// it. A column already wide enough keeps its width.
void QuyGrid::setColumnMinWidth(int column, int pixels)
{
    minWidths_[column] = pixels;
    if (view_->horizontalHeader()->sectionSize(column) < pixels)
        view_->horizontalHeader()->resizeSection(column, pixels);
}

int QuyGrid::columnMinWidth(int column) const
{
    const auto it = minWidths_.find(column);
    return it == minWidths_.end() ? 0 : it->second;
}

// The resize raises sectionResized and so calls this again, now with the minimum as new size,
// which ends the recursion. With a minimum of 80 and a footer needing 95, a column dragged to 60
// springs back to 95. Hidden columns are left out because their width reads as 0.
void QuyGrid::keepMinWidth(int column, int, int newSize)
{
    // A sum cut at its left would show a wrong amount.
    const int minimum = qMax(columnMinWidth(column), footerWidth(column));
    if (newSize < minimum && !view_->isColumnHidden(column))
        view_->horizontalHeader()->resizeSection(column, minimum);
}

int QuyGrid::footerWidth(int column) const
{
    const QString text = footerVisible() ? footer_->text(column) : QString();
    // The 8 pixels are room around the text: a text 87 pixels wide asks for 95.
    return text.isEmpty() ? 0 : footerRow_->fontMetrics().horizontalAdvance(text) + 8;
}

// Passes the present widths through the same check as a drag by the user. It only widens: a column
// stays wide when its sum gets shorter.
void QuyGrid::fitFooter()
{
    for (int column = 0; column < footer_->columnCount(); ++column)
        keepMinWidth(column, 0, view_->columnWidth(column));
}

void QuyGrid::applyColumnVisibility()
{
    for (int column = 0; column < model_->columnCount(); ++column)
        view_->setColumnHidden(column, !model_->columnVisible(column));
}

// Turns characters into pixels by the font's average width plus 8. With 7 pixels a character, 10
// characters give 78, which a minimum of 80 raises to 80. A model width of 0 leaves the column as
// it is.
void QuyGrid::applyColumnWidths()
{
    const int character = QFontMetrics(view_->font()).averageCharWidth();
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (const int characters = model_->columnWidth(column); characters > 0)
            view_->setColumnWidth(column, qMax(characters * character + 8, columnMinWidth(column)));
    }
}

void QuyGrid::bestFit()
{
    for (int column = 0; column < filter_->columnCount(); ++column) {
        if (view_->isColumnHidden(column))
            continue;
        view_->resizeColumnToContents(column);
        // The view measures header and cells only, so the footer text and the set minimum are
        // added to the comparison here.
        const int width =
            qMax(qMax(view_->columnWidth(column), footerWidth(column)), columnMinWidth(column));
        view_->setColumnWidth(column, width);
    }
}

// The values are collected when the menu is made, so a menu is good for one showing and a later
// one needs a new call. The caller's parent owns it.
QMenu* QuyGrid::createFilterMenu(int column, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("HeaderFilterMenu"));
    menu->addAction(QStringLiteral("(Alle)"), this,
                    [this, column] { filter_->clearFilter(column); });
    // The signal goes out before the dialog opens, so directly connected slots run first.
    menu->addAction(QStringLiteral("(Benutzerdefiniert...)"), this, [this, column] {
        Q_EMIT customFilterRequested(column);
        editCustomFilter(column);
    });
    menu->addAction(QStringLiteral("(Leere)"), this,
                    [this, column] { filter_->setEmptyFilter(column, true); });
    menu->addAction(QStringLiteral("(Nicht leere)"), this,
                    [this, column] { filter_->setEmptyFilter(column, false); });
    // Without values the menu ends after the four fixed entries, and the column's years or texts
    // aren't collected at all.
    if (!filterValuesShown_)
        return menu;
    if (filter_->isDateColumn(column)) {
        // A date column offers whole years instead of single dates, which keeps the menu short:
        // dates from 2021 to 2023 give at most three entries.
        for (int year : filter_->columnYears(column)) {
            menu->addAction(QString::number(year), this,
                            [this, column, year] { filter_->setYearFilter(column, year); });
        }
        return menu;
    }
    for (const QString& text : filter_->columnTexts(column)) {
        menu->addAction(text, this,
                        [this, column, text] { filter_->setValueFilter(column, {text}); });
    }
    return menu;
}

// Returns quietly when there is no row to delete or the user declines. Errors from remove are left
// to eventFilter, which calls this.
void QuyGrid::deleteCurrentRow()
{
    fb::AbstractDataSet* ds = dataSet();
    if (!ds || !ds->active() || ds->isEmpty())
        return;
    if (options_.confirmDelete && !QuyConfirm(QStringLiteral("Datensatz löschen?")))
        return;
    ds->remove();
}

// Returning true means the key is used up and the view never sees it; whatever isn't handled goes
// on to the base class. The outer handler is there because exceptions must not pass through Qt's
// event loop.
bool QuyGrid::eventFilter(QObject* watched, QEvent* event)
try {
    if (watched != view_)
        return QWidget::eventFilter(watched, event);
    fb::AbstractDataSet* ds = dataSet();
    // An abort ends the action silently, while a program error shows its message. In both cases
    // the event counts as handled, so the view doesn't act on a key whose action failed.
    try {
        if (event->type() == QEvent::KeyPress && ds && ds->active()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A list that inserts no rows leaves Insert to the window's "Neu".
            if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier &&
                options_.inserting && ds->canModify()) {
                ds->insert();
                return true;
            }
            // Ctrl+Delete is used up even when deleting isn't allowed, so it has no other effect
            // in the view.
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
                if (options_.deleting && ds->canModify())
                    deleteCurrentRow();
                return true;
            }
            // Down appends only on the last record: with 5 records the test holds at recNo 4.
            // While a row is being edited the key stays with the view, so pressing it again
            // doesn't pile up new rows.
            if (key->key() == Qt::Key_Down && options_.appending && ds->canModify() &&
                ds->recNo() == ds->recordCount() - 1 && !ds->editing()) {
                ds->append();
                return true;
            }
            // Without an edit in progress Escape is passed on, so a surrounding dialog can still
            // close with it.
            if (key->key() == Qt::Key_Escape && ds->editing()) {
                ds->cancel();
                return true;
            }
        }
        // Limited to a new row nobody has typed in: a changed new row or an edited existing one is
        // kept when the focus leaves.
        if (event->type() == QEvent::FocusOut && ds && options_.cancelOnExit &&
            ds->state() == fb::DataSetState::Insert && !ds->modified())
            ds->cancel();
    } catch (const QuyAbort&) {
        return true;
    } catch (const QuyException& error) {
        QuyErrorBox(error.message());
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    return true;
}

// open returns at once, so the filter is set from the accepted signal. The predicate is built
// there, when the user's entries are final, and a cancelled dialog leaves the old filter in place.
void QuyGrid::editCustomFilter(int column)
{
    auto* dialog = new TQuyCustomFilterDialog(
        model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, QuyGuard([this, dialog, column] {
                filter_->setCustomFilter(column, QuyCustomFilterPredicate(dialog->Filter()));
            }));
    dialog->open();
}

void QuyGrid::setGroupColumn(int column)
{
    if (column < 0) {
        if (!grouping_)
            return;
        // The view must be back on the filter before the grouping model is deleted, or it would be
        // left showing a deleted model. The spans belong to the group rows and go with them.
        setViewModel(filter_);
        delete grouping_;
        grouping_ = nullptr;
        view_->clearSpans();
        return;
    }
    // When already grouped, the same model gets another column, so the view, its selection and the
    // row link stay as they are.
    if (grouping_) {
        grouping_->setGroupColumn(column);
        return;
    }
    grouping_ = new GroupingModel(this);
    grouping_->setSourceModel(filter_);
    grouping_->setGroupColumn(column);
    connect(grouping_, &QAbstractItemModel::layoutChanged, this, &QuyGrid::spanGroupRows);
    connect(grouping_, &QAbstractItemModel::modelReset, this, &QuyGrid::spanGroupRows);
    setViewModel(grouping_);
    // The first grouping was done before the signals above were connected, so its group rows have
    // to be spanned by hand.
    spanGroupRows();
}

// Goes through the present link_, so the index must come from the model the view shows now, not
// from one kept since before a grouping change.
int QuyGrid::dataSetRow(const QModelIndex& viewIndex) const
{
    return link_->toDataSetRow(viewIndex);
}

// Widths are read before the swap and put back after it, so grouping doesn't lose what best fit or
// the user has set.
void QuyGrid::setViewModel(QAbstractItemModel* model)
{
    QList<int> widths;
    for (int column = 0; column < model_->columnCount(); ++column)
        widths.append(view_->columnWidth(column));
    QItemSelectionModel* oldSelection = view_->selectionModel();
    // The link goes first because it is bound to the old selection model. The view makes a new
    // selection model in setModel but doesn't delete the old one, so that is done here, after the
    // view has let go of it.
    delete link_;
    view_->setModel(model);
    delete oldSelection;
    link_ = new CurrentRowLink(view_->selectionModel(), model_, this);
    for (int column = 0; column < widths.size(); ++column)
        view_->setColumnWidth(column, widths.at(column));
    applyColumnVisibility();
}

// Spans are tied to row numbers, so all are cleared and set anew after each change. Otherwise a
// data row that moved to the place of a group row would be drawn across all columns.
void QuyGrid::spanGroupRows()
{
    view_->clearSpans();
    if (!grouping_)
        return;
    for (int row = 0; row < grouping_->rowCount(); ++row) {
        if (grouping_->isGroupRow(row))
            view_->setSpan(row, 0, 1, grouping_->columnCount());
    }
}
