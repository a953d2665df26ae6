/*
 * Lets the user choose a list's columns by moving entries between a box of available and a box of
 * shown fields. EditListFields gathers the dataset fields the list item offers, passes them to the
 * dialog with the visible names, and writes the right box back on OK. Each entry carries its index
 * into offered_, so buttons, double clicks and drops all come down to lists of indexes that
 * addToDst and backToSrc apply. SetFields fills offered_ and both boxes, so it has to run before
 * the dialog is shown.
 */
#include "framework/columns/field_chooser.h"

#include "base/fb/abstract_data_set.h"
#include "base/ui/qt_edge.h"
#include "framework/columns/column_lists.h"
#include "framework/forms/window_message.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Holds the entry's index into offered_. It identifies the entry and is also its rank in the
// dataset's order; the label is for display only.
constexpr int kOfferedRole = Qt::UserRole + 1;

// The box starts drags and receives them, but what a drop does is decided in eventFilter, not by
// the view's own move handling.
QListWidget* newBox(QWidget* parent, const char* name)
{
    auto* box = new QListWidget(parent);
    box->setObjectName(QLatin1String(name));
    box->setSelectionMode(QAbstractItemView::ExtendedSelection);
    box->setDragEnabled(true);
    box->setAcceptDrops(true);
    box->setDragDropMode(QAbstractItemView::DragDrop);
    box->setDefaultDropAction(Qt::MoveAction);
    return box;
}

} // namespace

// Without a parent the dialog is placed on the main form.
TfmListeAuswahlFelder::TfmListeAuswahlFelder(QWidget* parent)
    : QDialog(parent ? parent : QuyMainForm())
{
    setObjectName(QStringLiteral("fmListeAuswahlFelder"));
    setWindowTitle(QStringLiteral("Anzeige einstellen"));
    setWindowFlags(windowFlags() | Qt::Tool);
    SrcList = newBox(this, "SrcList");
    DstList = newBox(this, "DstList");

    const auto newAction = [this](const char* name, const QString& glyph, int image) {
        auto* action = new QAction(glyph, this);
        action->setObjectName(QLatin1String(name));
        action->setData(image);
        return action;
    };
    acPlus = newAction("acPlus", QStringLiteral(">"), 0);
    acPlusAll = newAction("acPlusAll", QStringLiteral(">>"), 1);
    acMinus = newAction("acMinus", QStringLiteral("<"), 2);
    acMinusAll = newAction("acMinusAll", QStringLiteral("<<"), 3);
    auto* moves = new QVBoxLayout();
    moves->addStretch(1);
    // The tool buttons take their text and enabled state from the actions, so updateActions needs
    // to touch the actions only.
    for (QAction* action : {acPlus, acPlusAll, acMinus, acMinusAll}) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        moves->addWidget(button);
    }
    moves->addStretch(1);

    bb_OK = new QPushButton(QStringLiteral("OK"), this);
    bb_OK->setObjectName(QStringLiteral("bb_OK"));
    bb_OK->setDefault(true);
    bb_Cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    bb_Cancel->setObjectName(QStringLiteral("bb_Cancel"));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(bb_OK);
    buttons->addWidget(bb_Cancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("verfügbare Felder"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("angezeigte Felder"), this), 0, 2);
    grid->addWidget(SrcList, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(DstList, 1, 2);
    grid->addLayout(buttons, 2, 0, 1, 3);

    connect(acPlus, &QAction::triggered, this, QuyGuard([this] { MoveSelected(SrcList); }));
    // The indexes are collected as a list before anything moves, because addToDst removes rows
    // from the box they come from.
    connect(acPlusAll, &QAction::triggered, this, QuyGuard([this] {
                addToDst(allIndexes(SrcList));
                reselect(SrcList, 0);
            }));
    connect(acMinus, &QAction::triggered, this, QuyGuard([this] { MoveSelected(DstList); }));
    connect(acMinusAll, &QAction::triggered, this, QuyGuard([this] {
                backToSrc(allIndexes(DstList));
                reselect(DstList, 0);
            }));
    for (QListWidget* box : {SrcList, DstList}) {
        connect(box, &QListWidget::itemDoubleClicked, this,
                QuyGuard([this, box] { MoveSelected(box); }));
        connect(box, &QListWidget::itemSelectionChanged, this,
                QuyGuard([this] { updateActions(); }));
        // An item view receives its drag and drop events on the viewport, so the filter has to sit
        // there and not on the box.
        box->viewport()->installEventFilter(this);
    }
    connect(bb_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bb_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Splits the fields by name, ignoring case. A name in shown that is not offered appears in neither
// box. Both halves are collected in offered order: offered A, B, C with shown C, A puts A before C
// on the right.
void TfmListeAuswahlFelder::SetFields(const QList<Entry>& offered, const QStringList& shown)
{
    // Has to be set before the boxes are filled, since addToDst and backToSrc read the labels from
    // it.
    offered_ = offered;
    SrcList->clear();
    DstList->clear();
    QList<int> right;
    QList<int> left;
    for (int i = 0; i < offered.size(); ++i)
        (shown.contains(offered[i].name, Qt::CaseInsensitive) ? right : left).append(i);
    backToSrc(left);
    addToDst(right);
    updateActions();
}

QStringList TfmListeAuswahlFelder::ShownFields() const
{
    QStringList names;
    for (int row = 0; row < DstList->count(); ++row)
        names.append(offered_[DstList->item(row)->data(kOfferedRole).toInt()].name);
    return names;
}

// Walks the rows instead of using selectedItems(), so a multiple selection moves in box order,
// whatever the order of the clicks.
QList<int> TfmListeAuswahlFelder::selectedIndexes(QListWidget* box) const
{
    QList<int> indexes;
    for (int row = 0; row < box->count(); ++row) {
        if (box->item(row)->isSelected())
            indexes.append(box->item(row)->data(kOfferedRole).toInt());
    }
    return indexes;
}

QList<int> TfmListeAuswahlFelder::allIndexes(QListWidget* box) const
{
    QList<int> indexes;
    for (int row = 0; row < box->count(); ++row)
        indexes.append(box->item(row)->data(kOfferedRole).toInt());
    return indexes;
}

// Appends the entries in the order given, removing each from the left box first. When SetFields
// calls it, the left box holds none of them and only the append takes effect.
void TfmListeAuswahlFelder::addToDst(const QList<int>& offeredIndexes)
{
    for (int index : offeredIndexes) {
        // Runs from the end so that removing a row does not shift those still to be checked.
        // takeItem gives up ownership, hence the delete.
        for (int row = SrcList->count() - 1; row >= 0; --row) {
            if (SrcList->item(row)->data(kOfferedRole).toInt() == index)
                delete SrcList->takeItem(row);
        }
        auto* item = new QListWidgetItem(offered_[index].label, DstList);
        item->setData(kOfferedRole, index);
    }
}

void TfmListeAuswahlFelder::backToSrc(const QList<int>& offeredIndexes)
{
    for (int index : offeredIndexes) {
        for (int row = DstList->count() - 1; row >= 0; --row) {
            if (DstList->item(row)->data(kOfferedRole).toInt() == index)
                delete DstList->takeItem(row);
        }
        // Finds the first entry with a higher index, which keeps the left box in dataset order:
        // with 0, 3 and 5 present, index 4 goes to row 2, before 5.
        int row = 0;
        while (row < SrcList->count() && SrcList->item(row)->data(kOfferedRole).toInt() < index)
            ++row;
        // Created without a box, because naming one would append the entry at the end; insertItem
        // then takes ownership.
        auto* item = new QListWidgetItem(offered_[index].label);
        item->setData(kOfferedRole, index);
        SrcList->insertItem(row, item);
    }
}

void TfmListeAuswahlFelder::MoveSelected(QListWidget* from)
{
    const QList<int> indexes = selectedIndexes(from);
    if (indexes.isEmpty())
        return;
    // The topmost selected row is noted before the move, while the selection still exists. If rows
    // 1 and 3 of five move, row 1 is selected afterwards, which is the former row 2.
    int first = 0;
    while (first < from->count() && !from->item(first)->isSelected())
        ++first;
    if (from == SrcList)
        addToDst(indexes);
    else
        backToSrc(indexes);
    reselect(from, first);
}

void TfmListeAuswahlFelder::reselect(QListWidget* box, int position)
{
    box->setFocus();
    box->clearSelection();
    if (box->count() > 0) {
        // Limits the position to what is left: moving the last of three entries gives position 2,
        // but only rows 0 and 1 remain, so row 1 is selected.
        const int row = qMin(position, box->count() - 1);
        box->setCurrentRow(row);
        box->item(row)->setSelected(true);
    }
    // Needed besides the selection signals, because a move changes the number of entries in both
    // boxes and the "all" actions depend on that.
    updateActions();
}

void TfmListeAuswahlFelder::updateActions()
{
    acPlus->setEnabled(!SrcList->selectedItems().isEmpty());
    acPlusAll->setEnabled(SrcList->count() > 0);
    acMinus->setEnabled(!DstList->selectedItems().isEmpty());
    acMinusAll->setEnabled(DstList->count() > 0);
}

// The function's try block keeps exceptions from passing into Qt's event handling; they are shown
// and the event counts as handled.
bool TfmListeAuswahlFelder::eventFilter(QObject* watched, QEvent* event)
try {
    QListWidget* target = watched == SrcList->viewport()   ? SrcList
                          : watched == DstList->viewport() ? DstList
                                                           : nullptr;
    if (!target)
        return QDialog::eventFilter(watched, event);
    QListWidget* other = target == SrcList ? DstList : SrcList;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        // Only a drag from the opposite box is accepted, so entries cannot be reordered within a
        // box by dragging.
        if (drag->source() == other && !other->selectedItems().isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Stops the event here; otherwise the view would apply its own acceptance rules.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A view removes its selected rows when a drag ends as a move. By then reselect has
        // selected an entry that must stay, so the drop is reported as a copy.
        if (drop->source() == other) {
            MoveSelected(other);
            drop->setDropAction(Qt::CopyAction); // the move is done; the source keeps its items
            drop->accept();
        }
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
} catch (...) {
    QuyShowCaught();
    return true;
}

// Without a dataset, or when the dialog is cancelled, VisibleFields stays untouched.
bool EditListFields(TZymListeItem* item)
{
    TZymCustomListenContainer* container = item->Container();
    fb::AbstractDataSet* dataSet = container->GetDataSet();
    if (!dataSet)
        return false;
    QList<TfmListeAuswahlFelder::Entry> offered;
    for (int i = 0; i < dataSet->fieldCount(); ++i) {
        const fb::Field& field = dataSet->field(i);
        if (!TZymListeItem::IsOfferedState(item->FieldState(field.name())))
            continue;
        offered.append({field.name(), field.displayLabel()});
    }
    TfmListeAuswahlFelder dialog;
    dialog.SetFields(offered, item->VisibleFields);
    if (QuyExecColumnDialog(dialog) != QDialog::Accepted)
        return false;
    // The right box replaces the whole list, including its order; an empty box gives an empty
    // list.
    item->VisibleFields = dialog.ShownFields();
    return true;
}
