#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QWidget;

// Actions and panels of a form, named so that the settings persister and the tests find them.

// A named action of the form; its shortcut works while the focus is inside the form.
QAction* QuyNewFormAction(QWidget* form, const char* name, const QString& caption,
                          const QKeySequence& shortcut = {});
// A plain named panel.
QWidget* QuyNewPanel(QWidget* parent, const char* name);
