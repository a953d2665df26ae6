/*
 * Creates named actions and panels as children of the given widget, which deletes them with
 * itself.
 */
#include "framework/forms/form_parts.h"

#include <QAction>
#include <QWidget>

QAction* QuyNewFormAction(QWidget* form, const char* name, const QString& caption,
                          const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, form);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // Keeps the same key usable in several open forms without the shortcuts becoming ambiguous.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    form->addAction(action);
    return action;
}

QWidget* QuyNewPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}
