/*
 * Shows one check tree for two things: the visible items of a layout and the offered fields of a
 * banded grid. The constructor fills the tree from the current state, and the ticks stay in the
 * tree until save copies them to the list and the layout widgets. Field nodes are recognised by
 * ExtraValue and carry their field name, while layout nodes are found through layoutNodes_.
 * EditCxList only reports whether the dialog was accepted; storing is left to the caller.
 */
#include "framework/columns/cx_list_editor.h"

#include "base/fb/field.h"
#include "base/ui/qt_edge.h"
#include "framework/browsers/quy_grid.h"
#include "framework/columns/check_tree_view.h"
#include "framework/columns/cx_column_lists.h"
#include "framework/columns/layout_items.h"
#include "framework/forms/layout_visibility.h"
#include "framework/forms/window_message.h"
#include "framework/models/data_set_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// ExtraValue of a node that stands for a field; ExtraText holds the field's name.
constexpr int kFieldNode = 1;

} // namespace

TfmCxListenEditor::TfmCxListenEditor(TcxListenContainer* container, TcxListeItem* item,
                                     QWidget* parent)
    : QDialog(parent ? parent : QuyMainForm()), container_(container), item_(item)
{
    setObjectName(QStringLiteral("fmCxListenEditor"));
    setWindowTitle(QStringLiteral("Anzeige einstellen"));
    setWindowFlags(windowFlags() | Qt::Tool);
    resize(309, 404);
    tvSpalten = new TZymCheckTreeView(this);
    tvSpalten->setObjectName(QStringLiteral("tvSpalten"));
    bb_Vorgabe = new QPushButton(QStringLiteral("&Vorgabe"), this);
    bb_Vorgabe->setObjectName(QStringLiteral("bb_Vorgabe"));
    bb_OK = new QPushButton(QStringLiteral("Speichern"), this);
    bb_OK->setObjectName(QStringLiteral("bb_OK"));
    bb_OK->setDefault(true);
    bb_Cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    bb_Cancel->setObjectName(QStringLiteral("bb_Cancel"));
    auto* buttons = new QVBoxLayout();
    buttons->addWidget(bb_Vorgabe);
    buttons->addStretch(1);
    buttons->addWidget(bb_OK);
    buttons->addWidget(bb_Cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tvSpalten, 1);
    layout->addLayout(buttons);

    // Layout nodes come before the band, so with a layout the first top-level node, expanded
    // below, is normally one of its entries.
    if (QWidget* layoutControl = container->LayoutControl())
        fillLayout(layoutControl, nullptr);
    if (container->IsBanded())
        fillBand();
    if (QTreeWidgetItem* first = tvSpalten->topLevelItem(0))
        first->setExpanded(true);
    // Resetting needs either a recorded default list or a layout to put back.
    bb_Vorgabe->setEnabled(item->HasDefault() || container->LayoutControl());

    // Resets the list and layout directly and ignores the ticks. Accepting makes the caller store
    // the result, and since the list then equals its default, SaveToIni deletes its key.
    connect(bb_Vorgabe, &QPushButton::clicked, this, QuyGuard([this] {
                item_->RestoreDefault();
                accept();
            }));
    connect(bb_OK, &QPushButton::clicked, this, QuyGuard([this] {
                // Must come before accept, because the caller stores the list and layout as soon
                // as the dialog returns.
                save();
                accept();
            }));
    // Nothing has to be undone, since ticking changes only the tree.
    connect(bb_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Recursive over nested groups. A group without any items gets no node, and one without a caption
// passes its items to the parent node, so no blank entry appears.
void TfmCxListenEditor::fillLayout(QWidget* group, TZymCheckTreeNode* parent)
{
    for (QWidget* item : QuyLayoutGroupItems(group)) {
        if (!QuyIsLayoutGroup(item)) {
            TZymCheckTreeNode* node = tvSpalten->AddNode(parent, QuyLayoutCaption(item));
            // The item's own flag counts, so an item inside a hidden parent still shows its own
            // setting.
            node->SetChecked(!item->isHidden());
            layoutNodes_.insert(node, item);
            continue;
        }
        if (QuyLayoutItems(item, true).isEmpty())
            continue;
        const QString caption = QuyLayoutCaption(item);
        fillLayout(item, caption.isEmpty() ? parent : tvSpalten->AddNode(parent, caption));
    }
    // SetChecked changes flags only, so the icons of the nodes and their captioned groups are
    // refreshed once the items are in.
    for (TZymCheckTreeNode* node : layoutNodes_.keys())
        tvSpalten->UpdateImages(node);
}

// Lists only fields in state 2 or 3. Disabled, enabled and required fields are left out because
// the user's choice has no effect on them.
void TfmCxListenEditor::fillBand()
{
    QuyGrid* grid = container_->GridView();
    DataSetModel* model = grid->model();
    QList<int> offered;
    for (int column = 0; column < model->columnCount(); ++column) {
        const fb::Field* field = model->field(column);
        if (field && TZymListeItem::IsOfferedState(item_->FieldState(field->name())))
            offered.append(column);
    }
    if (offered.isEmpty())
        return;
    const auto fieldNode = [this, model](TZymCheckTreeNode* node, int column) {
        const QString name = model->field(column)->name();
        node->ExtraValue = kFieldNode;
        node->ExtraText = name;
        // State 3 means offered and shown, so a field in state 2 starts unticked. AddNode drew the
        // icon before this flag was set, hence the refresh that follows.
        node->SetChecked(item_->FieldState(name) == 3);
        tvSpalten->UpdateImages(node);
    };
    const auto caption = [model](int column) {
        return model->headerData(column, Qt::Horizontal).toString().trimmed();
    };
    const QString band = grid->bandCaption();
    // A single field needs no parent, so the band's node stands for the field itself. With band
    // "Total" and column "Net" it reads "Total / Net", or just "Total" when the grid hides its
    // column headers.
    if (offered.size() < 2) {
        const bool headers = !grid->view()->horizontalHeader()->isHidden();
        fieldNode(tvSpalten->AddNode(nullptr, headers ? band + QStringLiteral(" / ") +
                                                            caption(offered.first())
                                                      : band),
                  offered.first());
        return;
    }
    TZymCheckTreeNode* bandNode = tvSpalten->AddNode(nullptr, band);
    for (int column : offered)
        fieldNode(tvSpalten->AddNode(bandNode, caption(column)), column);
}

void TfmCxListenEditor::save()
{
    QStringList fields;
    // The iterator walks the tree from top to bottom, so the fields are saved in the grid model's
    // column order. The band's parent node and the layout nodes have ExtraValue 0 and are skipped.
    for (QTreeWidgetItemIterator it(tvSpalten); *it; ++it) {
        const TZymCheckTreeNode* node = tvSpalten->Node(*it);
        if (node->ExtraValue == kFieldNode && node->Checked())
            fields.append(node->ExtraText);
    }
    if (container_->IsBanded()) // without a band the tree holds no fields: the list stays
        item_->VisibleFields = fields;
    // Layout items are applied with or without a band. Group nodes are not in this map, so the
    // caller updates the groups afterwards.
    for (auto it = layoutNodes_.cbegin(); it != layoutNodes_.cend(); ++it)
        it.value()->setVisible(it.key()->Checked());
}

bool EditCxList(TcxListenContainer* container, TcxListeItem* item)
{
    TfmCxListenEditor editor(container, item);
    // True after both saving and resetting to the default, since both accept the dialog.
    return QuyExecColumnDialog(editor) == QDialog::Accepted;
}
