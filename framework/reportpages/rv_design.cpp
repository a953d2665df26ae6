/*
 * Lets the user change which modules of a report page are shown and in what order. Anzeigen fills
 * the list from the page, and each row keeps a bare pointer to its module, so ticks and moves
 * write straight into Sichtbar and Position and then have the page rebuilt with Aufbauen. page_ is
 * set only while the modal dialog runs; the rows stay in the list until the next call clears them.
 */
#include "framework/reportpages/rv_design.h"

#include "base/ui/qt_edge.h"
#include "framework/forms/form_instance.h"
#include "framework/reportpages/rv_modul.h"
#include "framework/reportpages/rv_vorlage.h"
#include "framework/tools/tools_toolbar.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kModulRole = Qt::UserRole;

// The row holds the module as a void pointer and does not own it. The cast is valid because
// Anzeigen stores a TQuyrvModul* there, and only while the page's modules live.
TQuyrvModul* modulOf(const QListWidgetItem* item)
{
    return static_cast<TQuyrvModul*>(item->data(kModulRole).value<void*>());
}

} // namespace

Tam_rvDesign::Tam_rvDesign(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_rvDesign"));
    setWindowTitle(QStringLiteral("Ansicht anpassen"));
    tb = new QToolBar(ClientArea());
    tb->setObjectName(QStringLiteral("tb"));
    ax_Runter = new QAction(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this);
    ax_Runter->setObjectName(QStringLiteral("ax_Runter"));
    ax_Hoch = new QAction(style()->standardIcon(QStyle::SP_ArrowUp), QString(), this);
    ax_Hoch->setObjectName(QStringLiteral("ax_Hoch"));
    tb->addAction(ax_Runter);
    tb->addAction(ax_Hoch);
    connect(ax_Hoch, &QAction::triggered, this, QuyGuard([this] { Verschieben(-1); }));
    connect(ax_Runter, &QAction::triggered, this, QuyGuard([this] { Verschieben(+1); }));

    lb_Module = new QListWidget(ClientArea());
    lb_Module->setObjectName(QStringLiteral("lb_Module"));
    connect(lb_Module, &QListWidget::itemChanged, this,
            QuyGuard([this] { lb_ModuleClickCheck(); }));

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tb);
    layout->addWidget(lb_Module);
    resize(184, 359);
    connect(this, &TZymForm::activated, this, QuyGuard([this] { ZymFormActivate(); }));
}

void Tam_rvDesign::ZymFormCreate()
{
    Td_FormF2::ZymFormCreate();
    SetToolBarGradient(tb);
}

bool Tam_rvDesign::Anzeigen(Tam_rvVorlage* page, int x, int y)
{
    page_ = page;
    top_ = y;
    // Puts the right edge at x: with x = 500 and a width of 184, left_ is 316. For x = 100 it is
    // -84, which ZymFormActivate raises to 0.
    left_ = x - width();
    page->ax_Design()->setVisible(false);
    {
        // Filling in data and check states would emit itemChanged and rebuild the page for a
        // half-filled list.
        const QSignalBlocker quiet(lb_Module);
        lb_Module->clear();
        TObjectListBox* module = page->sl_Module();
        for (int i = 0; i < module->Count(); ++i) {
            auto* modul = dynamic_cast<TQuyrvModul*>(module->Items(i));
            if (!modul)
                continue;
            auto* item = new QListWidgetItem(modul->Caption, lb_Module);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setData(kModulRole, QVariant::fromValue<void*>(modul));
            item->setCheckState(modul->Sichtbar ? Qt::Checked : Qt::Unchecked);
        }
    }
    const bool ok = ShowModal() == ModalResult::OK;
    page->ax_Design()->setVisible(true);
    page_ = nullptr;
    return ok;
}

void Tam_rvDesign::ZymFormActivate()
{
    move(qMax(0, left_), qMax(0, top_));
}

void Tam_rvDesign::lb_ModuleClickCheck()
{
    for (QListWidgetItem* item : lb_Module->selectedItems())
        modulOf(item)->Sichtbar = item->checkState() == Qt::Checked;
    if (page_)
        page_->Aufbauen();
}

void Tam_rvDesign::Verschieben(int step)
{
    const int current = lb_Module->currentRow();
    if (current < 0 || !lb_Module->currentItem()->isSelected())
        return;
    const int target = current + step;
    if (target < 0 || target >= lb_Module->count())
        return;
    {
        const QSignalBlocker quiet(lb_Module);
        // takeItem hands over ownership of the row and insertItem gives it back to the list. The
        // selection is lost on the way and is set again, so the same arrow can be pressed
        // repeatedly.
        QListWidgetItem* item = lb_Module->takeItem(current);
        lb_Module->insertItem(target, item);
        lb_Module->setCurrentItem(item);
        item->setSelected(true);
        renumber();
    }
    if (page_)
        page_->Aufbauen();
}

void Tam_rvDesign::renumber()
{
    // Numbers all rows, not just the two that changed places, so Position has no gaps or
    // duplicates among the listed modules.
    for (int i = 0; i < lb_Module->count(); ++i)
        modulOf(lb_Module->item(i))->Position = i;
}

Tam_rvDesign* am_rvDesign()
{
    static TQuyInstance<Tam_rvDesign> instance;
    return instance.Get();
}
