/*
 * Asks the user where a moved tree entry should go and returns the answer as a TQuyNodeAttach.
 * QuyAskNodeDrop is the entry point: it prefers a runner that has been set and otherwise shows a
 * dialog that it keeps for later questions.
 */
#include "framework/controls/tv_node_drop.h"

#include "framework/controls/radio_group.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QuyNodeDropRunner& dropRunner()
{
    // Created on first use, so a runner can be set at any time during start-up.
    static QuyNodeDropRunner runner;
    return runner;
}

} // namespace

Tam_TVNodeDrop::Tam_TVNodeDrop(QWidget* parent) : QDialog(parent), ziel_(new TRadioGroup(this))
{
    setObjectName(QStringLiteral("am_TVNodeDrop"));
    setWindowTitle(QStringLiteral("Eintrag verschieben "));
    resize(279, 121);
    ziel_->setObjectName(QStringLiteral("RG_Ziel"));
    // The order must match TQuyNodeAttach, because Ausfuehren casts the index: item 3 becomes
    // ErsterUnter.
    ziel_->SetItems({QStringLiteral("vor den Zieleintrag "), QStringLiteral("zum ersten Eintrag"),
                     QStringLiteral("zum letzten Eintrag"),
                     QStringLiteral("als erster Untereintrag"),
                     QStringLiteral("als letzter Untereintrag")});
    ziel_->SetItemIndex(0);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("bb_OK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("bb_Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ziel_);
    layout->addWidget(buttons);
}

bool Tam_TVNodeDrop::Ausfuehren(TQuyNodeAttach& mode)
{
    // On cancel, or with nothing chosen, mode stays untouched.
    if (exec() != QDialog::Accepted || ziel_->ItemIndex() < 0)
        return false;
    mode = TQuyNodeAttach(ziel_->ItemIndex());
    return true;
}

void QuySetNodeDropRunner(QuyNodeDropRunner runner)
{
    dropRunner() = std::move(runner);
}

bool QuyAskNodeDrop(TQuyNodeAttach& mode)
{
    if (dropRunner())
        return dropRunner()(mode);
    // The window that was active at creation owns the dialog and deletes it with itself; the
    // QPointer then turns null and the next question builds a new one. While it lives, the dialog
    // keeps its last choice.
    static QPointer<Tam_TVNodeDrop> dialog;
    if (!dialog)
        dialog = new Tam_TVNodeDrop(QApplication::activeWindow());
    return dialog->Ausfuehren(mode);
}
