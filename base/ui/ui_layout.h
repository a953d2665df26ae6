#pragma once

#include <QList>
#include <QString>

class QAction;
class QGroupBox;
class QMenu;
class QWidget;

// Forms and controls placed in code; sizes follow the parent's client width and height.

// Cuts a form that is larger than the maximum form size and centres it on the screen; maximized
// forms and MDI children are left alone.
void QuyFitFormToWorkArea(QWidget* form);
// Moves the window onto the available area of its screen as far as its size allows, its top
// left corner (title bar and menu) always on it.
void QuyKeepOnScreen(QWidget* window);
// Centres the window over the other one (over the screen when there is none) and keeps it on
// the screen.
void QuyCentreOver(QWidget* window, const QWidget* over);
void QuyMaximizeForm(QWidget* form);
// On a screen of other than 96 dpi: the form's height := base + the heights of the sheet's
// child controls.
void QuyFitTabSheetHeight(QWidget* sheet, int baseHeight, QWidget* form);
void QuySetParentFont(QWidget* control);
void QuyStretchToParentRight(QWidget* control, int margin);
void QuyStretchRight(QWidget* control);
// The control takes the free space right of its neighbour (margin 0: its own left); the
// neighbour moves right by as much.
void QuyStretchWithNeighbour(QWidget* control, QWidget* neighbour, int margin);
void QuyLayoutFifthAndRest(QWidget* first, QWidget* second);
void QuyHalfParentWidth(QGroupBox* groupBox);
void QuyStretchRightBottom(QWidget* control, int rightMargin, int bottomMargin);
// Makes the first tab page above the control the current page of its tab widget.
void QuyActivateParentPages(QWidget* control);
// Shows the control's page and focuses it when it can take the focus.
void QuyFocusControl(QWidget* control);
// Enables or disables the control and every label on its parent that is bound to it.
void EnableWithLabel(QWidget* control, bool enabled);

// An action's category is its dynamic property "category".
void QuySetActionsVisible(const QList<QAction*>& actions, bool visible);
// Refills the menu with the actions (filtered by a part of their category when the filter is
// not blank), a separator between actions of different categories.
void QuyActionsToPopupMenu(const QList<QAction*>& actions, QMenu* menu, const QString& filter);
