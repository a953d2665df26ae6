#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QMessageBox;
class QObject;
class QWidget;

// What the walk does with the program's windows: it finds them and their controls by object name,
// and clicks and types through QTest as a user would.
namespace walk {

// The visible window or MDI child of that object name; null when none is shown.
QWidget* window(const char* name);
// The widget of the active MDI child of the main window; null when there is none.
QWidget* activeChild();
// The shown modal dialog of that object name; null when it is not the active modal one.
QWidget* modal(const char* name);
// The control of the window by object name, the shallowest first; null when there is none.
QWidget* control(const QObject* window, const char* name);
QAction* action(const QObject* window, const char* name);
// The message box shown at the top whose text contains text; null when none.
QMessageBox* messageBox(const QString& text);

// A left click in the middle of the widget.
void click(QWidget* widget);
// Runs the action as a user does: a click on a visible button or tool button that shows it,
// else a choice of its menu entry.
void press(QAction* action);
// Focuses the edit, selects its text and types text in its place.
void type(QWidget* edit, const QString& text);
// Picks the entry of a combo box whose text starts with text, by keyboard.
void choose(QWidget* combo, const QString& text);
// Clicks the button of the box whose caption is text.
void answer(QMessageBox* box, const QString& button);
// Clicks the first link of the text view whose text contains text; false when none.
bool clickLink(QWidget* textView, const QString& text);

// The names of the parts an owner-drawn control tells assistive technology about.
QStringList partNames(QWidget* widget);
// Clicks the part of that name where the control draws it; false when it has none.
bool clickPart(QWidget* widget, const QString& name);

} // namespace walk
