/*
 * Helpers that create a named tool button and set an edit and its buttons side by side in a panel
 * without margins.
 */
#include "confeditor/edit_buttons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace confeditor {

QToolButton* EditButton(const QString& objectName, const QString& text, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

QWidget* EditWithButtons(QWidget* edit, const QList<QWidget*>& buttons)
{
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The edit takes the spare width; the buttons keep their natural size.
    layout->addWidget(edit, 1);
    for (QWidget* button : buttons)
        layout->addWidget(button);
    return panel;
}

} // namespace confeditor
