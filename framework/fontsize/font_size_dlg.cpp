/*
 * Builds the font-size dialog and turns the way it was closed into a switch and a size. The
 * handlers of OK and Standard both end with ModalResult::OK, and useChosenSize_ tells them apart
 * afterwards. Run puts the start size in, shows the dialog and writes its two reference parameters
 * only after an OK result, so cancelling leaves the caller's values alone.
 */
#include "framework/fontsize/font_size_dlg.h"

#include "base/ui/qt_edge.h"
#include "framework/fontsize/font_sizing.h"
#include "framework/forms/dialog_buttons.h"
#include "framework/forms/window_message.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

Tam_FontSizeDlg::Tam_FontSizeDlg(QWidget* owner) : TZymForm(owner)
{
    setWindowTitle(QStringLiteral("Schriftgröße einstellen"));
    const QuyDialogButtons b = QuyBuildDialogButtons(this);
    bb_OK = b.ok;
    bb_Cancel = b.cancel;
    ax_OK = b.okAction;
    ax_Cancel = b.cancelAction;
    ax_Standard = new QAction(QStringLiteral("Standard"), this);
    ax_Standard->setObjectName(QStringLiteral("ax_Standard"));
    ax_Standard->setToolTip(QStringLiteral("Die Windows-Standardschriftgröße verwenden"));
    addAction(ax_Standard);
    b.rightPanel->setFixedWidth(252);
    bb_Standard = new QPushButton(ax_Standard->text(), b.rightPanel);
    bb_Standard->setObjectName(QStringLiteral("bb_Standard"));
    bb_Standard->setToolTip(ax_Standard->toolTip());
    // In the panel of 252 pixels the button ends at 172 + 75 = 247, which leaves 5 to the right
    // edge.
    bb_Standard->setGeometry(172, 4, 75, 25);
    // An auto-default button in a Qt dialog can take over the Enter key once it has the focus.
    bb_Standard->setAutoDefault(false);
    connect(bb_Standard, &QPushButton::clicked, ax_Standard, &QAction::trigger);

    auto* layout = new QVBoxLayout(b.client);
    la_Anzeige = new QLabel(b.client);
    la_Anzeige->setObjectName(QStringLiteral("la_Anzeige"));
    la_Anzeige->setAlignment(Qt::AlignCenter);
    layout->addWidget(la_Anzeige, 1);
    ed_Wert = new QSpinBox(b.client);
    ed_Wert->setObjectName(QStringLiteral("ed_Wert"));
    ed_Wert->setRange(8, 24);
    layout->addWidget(ed_Wert);
    connect(ed_Wert, &QSpinBox::valueChanged, this,
            QuyGuard([this] { ed_WertPropertiesChange(); }));

    connect(ax_OK, &QAction::triggered, this, QuyGuard([this] {
                useChosenSize_ = true;
                SetModalResult(ModalResult::OK);
            }));
    connect(ax_Standard, &QAction::triggered, this, QuyGuard([this] {
                useChosenSize_ = false;
                SetModalResult(ModalResult::OK);
            }));
    connect(ax_Cancel, &QAction::triggered, this,
            QuyGuard([this] { SetModalResult(ModalResult::Cancel); }));
    resize(280, 160);
}

void Tam_FontSizeDlg::ed_WertPropertiesChange()
{
    la_Anzeige->setText(QStringLiteral("Schriftgröße ") + QString::number(ed_Wert->value()));
    // Sets the font whether sizing is on or not, so the preview also works while the switch is
    // off.
    QuySetFontPointSize(la_Anzeige, ed_Wert->value());
}

bool Tam_FontSizeDlg::Run(bool& enabled, int& size)
{
    ed_Wert->setValue(size);
    // setValue sends no signal when the value stays the same, so the preview is filled by hand. A
    // size of 30 is cut to 24 by the range.
    ed_WertPropertiesChange();
    if (QWidget* main = QuyMainForm(); main && main != this)
        move(main->frameGeometry().center() - rect().center());
    if (ShowModal() != ModalResult::OK)
        return false;
    enabled = useChosenSize_;
    size = ed_Wert->value();
    return true;
}

bool QuyFontSizeDialog(bool& enabled, int& size)
{
    Tam_FontSizeDlg dialog;
    dialog.EnsureCreated();
    return dialog.Run(enabled, size);
}
