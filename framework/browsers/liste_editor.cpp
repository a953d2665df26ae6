/*
 * Edits the visibility of tabs live and uses the table as the saved state to go back to. Prepare
 * builds one checkable node per configurable sheet and stores the sheet in it; a toggle then
 * reaches the tab through changeCheck, save copies the tabs' state into the table, and Restore
 * copies the table's state back. Prepare has to run first, as it sets the page control and table
 * the other steps work on.
 */
#include "framework/browsers/liste_editor.h"

#include "base/db/mem_table.h"
#include "base/ui/qt_edge.h"
#include "framework/columns/check_tree_view.h"
#include "framework/forms/window_message.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kSheetRole = Qt::UserRole + 1;

// Null for a node without a stored sheet, such as the root. The cast down from QObject holds
// because Prepare stores nothing but tab widgets under this role.
QWidget* sheetOf(const QTreeWidgetItem* item)
{
    return static_cast<QWidget*>(item->data(0, kSheetRole).value<QObject*>());
}

TZymCheckTreeNode* node(QTreeWidgetItem* item)
{
    return static_cast<TZymCheckTreeNode*>(item);
}

} // namespace

Tam_ListeEditor::Tam_ListeEditor(QWidget* parent) : QDialog(parent ? parent : QuyMainForm())
{
    setObjectName(QStringLiteral("am_ListeEditor"));
    setWindowTitle(QStringLiteral("Anzeige einstellen"));
    setWindowFlags(windowFlags() | Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    tvSpalten = new TZymCheckTreeView(this);
    tvSpalten->setObjectName(QStringLiteral("tvSpalten"));
    layout->addWidget(tvSpalten, 1);
    auto* buttons = new QHBoxLayout();
    bb_OK = new QPushButton(QStringLiteral("Speichern"), this);
    bb_OK->setObjectName(QStringLiteral("bb_OK"));
    bb_OK->setDefault(true);
    bb_Cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    bb_Cancel->setObjectName(QStringLiteral("bb_Cancel"));
    bb_Vorgabe = new QPushButton(QStringLiteral("Vorgabe"), this);
    bb_Vorgabe->setObjectName(QStringLiteral("bb_Vorgabe"));
    buttons->addWidget(bb_Vorgabe);
    buttons->addStretch(1);
    buttons->addWidget(bb_OK);
    buttons->addWidget(bb_Cancel);
    layout->addLayout(buttons);

    connect(bb_OK, &QPushButton::clicked, this, QuyGuard([this] {
                save();
                accept();
            }));
    connect(bb_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bb_Vorgabe, &QPushButton::clicked, this, QuyGuard([this] { Restore(); }));
    // Closing the window by its frame or with Escape also ends in rejected, so the live changes
    // are undone there as well and not just by the button.
    connect(this, &QDialog::rejected, this, QuyGuard([this] { Restore(); }));
    connect(tvSpalten, &TZymCheckTreeView::OnChangeCheck, this,
            QuyGuard([this](TZymCheckTreeNode* node) { changeCheck(node); }));
}

// Moves the table's cursor although it is const: after true the table stands on the sheet's row,
// and the callers read or edit that row straight away. The flag is read only once the row is
// found, since otherwise it would come from some other row.
bool Tam_ListeEditor::locate(QWidget* sheet) const
{
    return table_->locate(QStringLiteral("Name"), fb::Value(sheet->objectName())) &&
           table_->fieldByName(QStringLiteral("Konfigurierbar")).asBoolean();
}

bool Tam_ListeEditor::Prepare(QTabWidget* pages, TZymMemTable* table)
{
    if (!pages || !table)
        return false;
    pages_ = pages;
    table_ = table;
    tvSpalten->clear();
    TZymCheckTreeNode* root = tvSpalten->AddNode(nullptr, QStringLiteral("Sichtbare Karteikarten"));
    for (int i = 1; i < pages->count(); ++i) {
        QWidget* sheet = pages->widget(i);
        // A sheet without a row, or with one that isn't configurable, gets no node and so is never
        // touched by this dialog.
        if (!locate(sheet))
            continue;
        TZymCheckTreeNode* node = tvSpalten->AddNode(root, pages->tabText(i));
        node->setData(0, kSheetRole, QVariant::fromValue<QObject*>(sheet));
        // The mark comes from the row locate has just found, not from the tab's present state.
        node->SetChecked(table->fieldByName(QStringLiteral("Visible")).asBoolean());
    }
    tvSpalten->UpdateImages(root);
    root->setExpanded(true);
    return true;
}

bool Tam_ListeEditor::Execute(QTabWidget* pages, TZymMemTable* table)
{
    return Prepare(pages, table) && exec() == QDialog::Accepted;
}

// The root has no sheet, so toggling it changes no tab by itself; the recursion then sets each tab
// from its own node's mark.
void Tam_ListeEditor::changeCheck(TZymCheckTreeNode* changed)
{
    if (QWidget* sheet = sheetOf(changed))
        pages_->setTabVisible(pages_->indexOf(sheet), changed->Checked());
    for (int i = 0; i < changed->childCount(); ++i)
        changeCheck(changed->Child(i));
}

// Takes the state from the tabs, which changeCheck keeps in step with the marks. Each row is
// posted before the next locate moves the cursor.
void Tam_ListeEditor::save()
{
    QTreeWidgetItem* root = tvSpalten->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        QWidget* sheet = sheetOf(root->child(i));
        if (!sheet || !locate(sheet))
            continue;
        table_->edit();
        table_->fieldByName(QStringLiteral("Visible"))
            .setValue(pages_->isTabVisible(pages_->indexOf(sheet)));
        table_->post();
    }
}

// Before Prepare the tree is empty and root is null, so nothing happens and the unset page control
// isn't used.
void Tam_ListeEditor::Restore()
{
    QTreeWidgetItem* root = tvSpalten->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        QWidget* sheet = sheetOf(root->child(i));
        if (!sheet || !locate(sheet))
            continue;
        // Read first and kept, so that tab and mark get the same value from the located row.
        const bool visible = table_->fieldByName(QStringLiteral("Visible")).asBoolean();
        pages_->setTabVisible(pages_->indexOf(sheet), visible);
        node(root->child(i))->SetChecked(visible);
    }
    if (root)
        tvSpalten->UpdateImages(node(root));
}

bool ShowTabEditor(QTabWidget* pages, TZymMemTable* table)
{
    Tam_ListeEditor editor;
    return editor.Execute(pages, table);
}
