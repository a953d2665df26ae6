#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <stdexcept>

class QAction;
class QMessageBox;
class QTableView;
class QObject;
class QWidget;

// What the walk does with the program's windows: it finds them and their controls by object name,
// and clicks and types through QTest as a user would. A control is used only when a user could:
// shown, enabled, not covered by another window and inside the screen; otherwise the operation
// throws a Fault naming the control, and the step fails with it. Nothing here triggers an action,
// calls a slot or clicks a button from code.
namespace walk {

// Why a control cannot be used as a user would; the walk fails the step with the text.
class Fault : public std::runtime_error
{
public:
    explicit Fault(const QString& text) : std::runtime_error(text.toStdString()) {}
};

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

// Empty when a user can click the control at that point of it (its centre by default), else why
// not: missing, hidden, disabled, covered by another window or control, or off the screen.
QString unusable(QWidget* widget, const QPoint& place = QPoint(-1, -1));
// A left click in the middle of the widget (on the mark of a check box or radio button).
void click(QWidget* widget);
// A left click at the place in the widget.
void click(QWidget* widget, const QPoint& place);
// Runs the action as a user does: a click on a shown button that carries it, else through the
// menu bar of its window: the bar's entry, then the entries down to the action's.
void press(QAction* action);
// Focuses the edit as a click does, selects its text and types text in its place.
void type(QWidget* edit, const QString& text);
// Picks the entry of a combo box whose text starts with text, by keyboard.
void choose(QWidget* combo, const QString& text);
// Clicks the button of the box whose caption is text.
void answer(QMessageBox* box, const QString& button);
// Clicks the first link of the text view whose text contains text; false when none.
bool clickLink(QWidget* textView, const QString& text);

// The list window's own grid "gr", not one of the frames on its tabs; null when it has none.
QWidget* mainGrid(QWidget* window);
// The table view of that grid.
QTableView* gridOf(QWidget* window);
// The texts of the grid's current row joined by "|"; empty without a current row.
QString currentRowText(QWidget* window);
// Clicks the first cell of the window's grid that shows text, scrolled into view.
void clickCell(QWidget* window, const QString& text);

// The names of the parts an owner-drawn control tells assistive technology about.
QStringList partNames(QWidget* widget);
// Clicks the part of that name where the control draws it; false when it has none.
bool clickPart(QWidget* widget, const QString& name);

} // namespace walk
