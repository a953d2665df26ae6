/*
 * Puts the status card into a modal dialog. The constructor only lays out the card and the
 * buttons; the rows are built in Execute just before the dialog appears, so a run shows the values
 * of that moment. Printing goes through one action to the card.
 */
#include "cashbook/status/op_prog_status_deluxe.h"

#include "base/ui/qt_edge.h"
#include "cashbook/status/rv_prog_status_karte.h"
#include "framework/forms/window_message.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

Tam_ProgStatusDeluxe::Tam_ProgStatusDeluxe(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_ProgStatusDeluxe"));
    setWindowTitle(QStringLiteral("Programmstatus"));
    pa = new QWidget(ClientArea());
    pa->setObjectName(QStringLiteral("pa"));
    auto* clientLayout = new QVBoxLayout(ClientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(pa);
    auto* layout = new QVBoxLayout(pa);
    layout->setContentsMargins(0, 0, 0, 0);
    karte_ = new Tam_ProgStatusKarte(pa);
    layout->addWidget(karte_);

    // The inherited cancel button closes the dialog under the label "OK". The real OK button is
    // hidden but not removed, because its geometry places the print button below.
    bb_OK->hide();
    bb_Cancel->setText(QStringLiteral("OK"));
    ax_Druck = new QAction(QStringLiteral("Drucken"), this);
    ax_Druck->setObjectName(QStringLiteral("ax_Druck"));
    connect(ax_Druck, &QAction::triggered, this, QuyGuard([this] { ax_DruckExecute(); }));
    bb_Druck = new QPushButton(ax_Druck->text(), pa_ButtonRight);
    bb_Druck->setObjectName(QStringLiteral("bb_Druck"));
    // The click triggers the action, so button and action share one guarded handler.
    connect(bb_Druck, &QPushButton::clicked, ax_Druck, &QAction::trigger);
    // In the place of the hidden OK button, left of the closing one.
    bb_Druck->setGeometry(bb_OK->geometry());
    resize(720, 640);
}

bool Tam_ProgStatusDeluxe::Execute()
{
    QCoreApplication::processEvents();
    karte_->Aufbauen();
    ShowModal();
    return true;
}

void Tam_ProgStatusDeluxe::ax_DruckExecute()
{
    karte_->Drucken();
}

void ShowProgrammstatus()
{
    Tam_ProgStatusDeluxe dialog(QuyMainForm());
    dialog.EnsureCreated();
    dialog.Execute();
}
