/*
 * Creates the two dialog actions and two buttons that follow them, and lays out a fixed button
 * panel below a client area that takes the remaining space. The action holds the state: a click
 * triggers it, and its changes flow back to the button.
 */
#include "framework/forms/dialog_buttons.h"

#include "framework/forms/control_align.h"
#include "framework/forms/zym_form.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A push button that shows and runs its action.
QPushButton* actionButton(QAction* action, QWidget* parent, const QString& name, int left)
{
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(name);
    button->setGeometry(left, 4, 75, 25);
    // An auto-default button in a QDialog is pressed by Enter; switched off, Enter neither saves
    // nor cancels by way of these buttons.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // QAction sends one signal for a change of text, enabled or visible state, so all three are
    // copied each time. Code that wants to hide or disable a button should change the action.
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    });
    return button;
}

} // namespace

QuyDialogButtons QuyBuildDialogButtons(TZymForm* form)
{
    QuyDialogButtons b;
    b.okAction = new QAction(QStringLiteral("Speichern"), form);
    b.okAction->setObjectName(QStringLiteral("ax_OK"));
    b.okAction->setShortcut(Qt::Key_F2);
    b.okAction->setShortcutContext(Qt::WindowShortcut);
    b.cancelAction = new QAction(QStringLiteral("Abbruch"), form);
    b.cancelAction->setObjectName(QStringLiteral("ax_Cancel"));
    // Having the form as parent is not enough: F2 works only once the action is added to a widget.
    form->addAction(b.okAction);
    form->addAction(b.cancelAction);

    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    b.client = new QWidget(form);
    b.client->setObjectName(QStringLiteral("pa_client"));
    layout->addWidget(b.client, 1);
    b.panel = new QWidget(form);
    b.panel->setObjectName(QStringLiteral("pa_button"));
    b.panel->setFixedHeight(30);
    QuySetAlign(b.panel, QuyAlign::Bottom);
    layout->addWidget(b.panel);
    auto* panelLayout = new QHBoxLayout(b.panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addStretch(1);
    b.rightPanel = new QWidget(b.panel);
    b.rightPanel->setObjectName(QStringLiteral("pa_ButtonRight"));
    b.rightPanel->setFixedSize(168, 30);
    QuySetAlign(b.rightPanel, QuyAlign::Right);
    panelLayout->addWidget(b.rightPanel);
    // The first button spans 4 to 79 and the second 88 to 163, which fits the panel's 168 pixels
    // with a gap of 9. A wider button needs new positions and a wider panel.
    b.ok = actionButton(b.okAction, b.rightPanel, QStringLiteral("bb_OK"), 4);
    b.cancel = actionButton(b.cancelAction, b.rightPanel, QStringLiteral("bb_Cancel"), 88);
    return b;
}
