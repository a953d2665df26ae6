/*
 * Sizes and places widgets by arithmetic on their current geometry and switches pages, focus,
 * actions and labels. The stretch functions read the parent's size at the moment of the call, so
 * they must be called again after the parent changes size. Windows are placed by their frame,
 * title bar included, within the available area of a screen. Focusing a control first brings its
 * page to the front, since a control on a hidden page cannot take the focus.
 */
#include "base/ui/ui_layout.h"

#include "base/ui/ui_screen.h"

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace {

// A control without a parent is measured against itself.
int parentWidth(const QWidget* control)
{
    return control->parentWidget() ? control->parentWidget()->width() : control->width();
}

int parentHeight(const QWidget* control)
{
    return control->parentWidget() ? control->parentWidget()->height() : control->height();
}

QString categoryOf(const QAction* action)
{
    return action->property("category").toString();
}

} // namespace

void QuyFitFormToWorkArea(QWidget* form)
{
    // The form may be the MDI subwindow itself or the widget inside one, so both are tested; the
    // cast of a null parent gives null.
    if (!form || form->isMaximized() || qobject_cast<QMdiSubWindow*>(form) ||
        qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return;
    if (form->width() <= QuyMaxFormWidth() && form->height() <= QuyMaxFormHeight())
        return;
    // Each side is cut on its own: with a maximum of 800 x 600, a form of 1000 x 500 becomes 800 x
    // 500.
    form->resize(qMin(form->width(), QuyMaxFormWidth()), qMin(form->height(), QuyMaxFormHeight()));
    if (const QScreen* screen =
            form->screen() ? form->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = form->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form->move(frame.topLeft());
    }
}

namespace {

// No screen is found for a point outside all of them, such as the centre of a window left on a
// removed monitor. The window's own screen is taken then, after it the primary one; an empty
// rectangle tells the caller to leave the window alone.
QRect availableArea(const QWidget* window, const QPoint& at)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void QuyKeepOnScreen(QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect area = availableArea(window, frame.center());
    if (area.isEmpty())
        return;
    QPoint place = frame.topLeft();
    // QRect::right() is left + width - 1, hence the + 1. On an area from 0 to 1919 a frame 400
    // wide at 1700 moves to 1520. For a frame 2000 wide the inner limit is -80 and the outer qMax
    // lifts it to 0, so the left edge wins.
    place.setX(qMax(area.left(), qMin(place.x(), area.right() + 1 - frame.width())));
    place.setY(qMax(area.top(), qMin(place.y(), area.bottom() + 1 - frame.height())));
    window->move(place);
}

void QuyCentreOver(QWidget* window, const QWidget* over)
{
    QRect frame = window->frameGeometry();
    const QRect target = over ? over->frameGeometry() : availableArea(window, frame.center());
    if (target.isEmpty())
        return;
    frame.moveCenter(target.center());
    window->move(frame.topLeft());
    // The other window may itself lie partly off the screen, so the centred place is limited
    // again.
    QuyKeepOnScreen(window);
}

void QuyMaximizeForm(QWidget* form)
{
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

void QuyFitTabSheetHeight(QWidget* sheet, int baseHeight, QWidget* form)
{
    if (form->logicalDpiY() == 96)
        return;
    int height = baseHeight;
    // Hidden children count too, and the heights are added up as if the children stood one below
    // the other.
    for (const QWidget* child : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        height += child->height();
    form->resize(form->width(), height);
}

void QuySetParentFont(QWidget* control)
{
    // An unset font is the parent's.
    control->setFont(QFont());
}

void QuyStretchToParentRight(QWidget* control, int margin)
{
    control->resize(parentWidth(control) - control->x() - margin, control->height());
}

void QuyStretchRight(QWidget* control)
{
    // The own left distance serves as right margin: at x 20 in a parent 500 wide the control
    // becomes 460 wide.
    QuyStretchToParentRight(control, control->x());
}

void QuyStretchWithNeighbour(QWidget* control, QWidget* neighbour, int margin)
{
    if (margin == 0)
        margin = control->x();
    // In a parent 500 wide, with the control at 10 and 100 wide, the neighbour at 120 and 80 wide
    // and margin 10, 290 is free. The control grows to 390 and the neighbour moves to 410, ending
    // at 490. A negative value shrinks the control and moves the neighbour left.
    const int free = parentWidth(control) - margin - (neighbour->x() + neighbour->width());
    control->resize(control->width() + free, control->height());
    neighbour->move(neighbour->x() + free, neighbour->y());
}

void QuyLayoutFifthAndRest(QWidget* first, QWidget* second)
{
    const int width = parentWidth(first);
    first->resize(width / 5, first->height());
    // The first control's left distance is used three times: before it, between the two and at the
    // right. With a parent 500 wide and x 10, the first is 100 wide and the second runs from 120
    // to 490.
    second->setGeometry(first->x() + first->width() + first->x(), second->y(),
                        width - first->width() - 3 * first->x(), second->height());
}

void QuyHalfParentWidth(QGroupBox* groupBox)
{
    groupBox->resize(parentWidth(groupBox) / 2, groupBox->height());
}

void QuyStretchRightBottom(QWidget* control, int rightMargin, int bottomMargin)
{
    control->resize(parentWidth(control) - control->x() - rightMargin,
                    parentHeight(control) - control->y() - bottomMargin);
}

void QuyActivateParentPages(QWidget* control)
{
    for (QWidget* widget = control; widget && !widget->isWindow();
         widget = widget->parentWidget()) {
        // A QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by its
        // parent being a stack. The switch goes through the tab widget where there is one, so that
        // the tab bar follows. The walk ends at the nearest stack.
        auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(widget);
        else
            stack->setCurrentWidget(widget);
        return;
    }
}

void QuyFocusControl(QWidget* control)
{
    if (!control)
        return;
    QuyActivateParentPages(control);
    // isVisibleTo asks whether the control would show once its window does, so the focus can be
    // set before the window is opened.
    if (control->isEnabled() && control->isVisibleTo(control->window()))
        control->setFocus();
}

void QuySetActionsVisible(const QList<QAction*>& actions, bool visible)
{
    for (QAction* action : actions)
        action->setVisible(visible);
}

void QuyActionsToPopupMenu(const QList<QAction*>& actions, QMenu* menu, const QString& filter)
{
    if (!menu)
        return;
    // Actions that the menu owns and no other widget shows are deleted here, so the passed actions
    // must belong to something else.
    menu->clear();
    if (actions.isEmpty())
        return;
    menu->setSeparatorsCollapsible(true);
    const bool filtered = !filter.trimmed().isEmpty();
    // Starts with the first action even if the filter drops it. A separator may then come before
    // the first shown action; the collapsing set above hides it.
    QString previous = categoryOf(actions.first());
    for (QAction* action : actions) {
        const QString category = categoryOf(action);
        if (filtered && !category.contains(filter))
            continue;
        if (category != previous)
            menu->addSeparator();
        menu->addAction(action);
        previous = category;
    }
}

void EnableWithLabel(QWidget* control, bool enabled)
{
    control->setEnabled(enabled);
    if (!control->parentWidget())
        return;
    const auto labels = control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels) {
        if (label->buddy() == control)
            label->setEnabled(enabled);
    }
}
