/*
 * Finds the program's widgets and works them with simulated mouse and keyboard input, and reads
 * back what grids and painted controls show. The finders return null when nothing fits, so they
 * can serve as wait conditions, while the acting functions throw Fault with a text that names the
 * control. Clicks on buttons, menus, links and cells end in clickAt(), which scrolls the target
 * into view and asks unusable() whether a user could reach that point. type() and choose() ask
 * unusable() as well before they send keys.
 */
#include "tests/mainroad/walk_gui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace walk {

namespace {

bool shown(const QWidget* widget)
{
    return widget && widget->isVisible();
}

QString plain(QString caption)
{
    // Removes every ampersand, so "&File" gives "File", and "Save && Close" loses both of its own.
    return caption.remove(u'&');
}

// The control as the fault names it: its caption, object name and window.
QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = QStringLiteral("\"%1\" ").arg(plain(button->text()));
    // The MDI child it sits in, else its window.
    const QWidget* window = widget->window();
    // The parent is tested because the name wanted is that of the widget inside the MDI frame, not
    // of the frame.
    for (const QWidget* up = widget; up && up != window; up = up->parentWidget())
        if (up->parentWidget() && up->parentWidget()->inherits("QMdiSubWindow"))
            window = up;
    return text + QStringLiteral("(%1 %2 in %3)")
                      .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
                           window ? window->objectName() : QString());
}

// A left click at the place (the centre when -1,-1) after the checks a user's eye makes.
void clickAt(QWidget* widget, const QPoint& place, const QString& what = QString())
{
    // Scrolled into view first, as the user moves the scroll bars of what holds it.
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up);
            area && area->widget() && area->widget()->isAncestorOf(widget))
            area->ensureWidgetVisible(widget, 0, 0);
    // Asked after the scrolling, which changes where the point lies and what covers it. A null
    // widget gets this far too and is reported as not there.
    if (const QString why = unusable(widget, place); !why.isEmpty())
        throw Fault((what.isEmpty() ? describe(widget) : what + u' ' + describe(widget)) + u' ' +
                    why);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      place == QPoint(-1, -1) ? widget->rect().center() : place);
}

} // namespace

QWidget* window(const char* name)
{
    // Goes through all widgets, because an MDI child is no top-level window. A widget that is no
    // window has a parent, so parentWidget() is not null where it is used. Hidden windows are not
    // found, which lets a wait use this to see a window open or close.
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String(name) && shown(widget) &&
            (widget->isWindow() || widget->parentWidget()->inherits("QMdiSubWindow")))
            return widget;
    return nullptr;
}

QWidget* activeChild()
{
    // Returns the widget inside the active MDI frame, and null when no MDI area has an active
    // child.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* area = widget->findChild<QMdiArea*>(); area && area->activeSubWindow())
            return area->activeSubWindow()->widget();
    return nullptr;
}

QWidget* modal(const char* name)
{
    // Looks at the dialog in front only, so a dialog that has opened another one is not found
    // until that one closes.
    QWidget* active = QApplication::activeModalWidget();
    return active && active->objectName() == QLatin1String(name) ? active : nullptr;
}

QWidget* control(const QObject* window, const char* name)
{
    // Breadth first: the window's own control before one of the same name in an embedded frame
    // (the detail frames of a window have their own "gr").
    QList<const QObject*> level{window};
    while (!level.isEmpty()) {
        QList<const QObject*> next;
        for (const QObject* parent : std::as_const(level))
            for (QObject* child : parent ? parent->children() : QObjectList()) {
                auto* widget = qobject_cast<QWidget*>(child);
                if (widget && widget->objectName() == QLatin1String(name))
                    return widget;
                // Children that are not widgets are kept too, since a widget may hang below a
                // plain object.
                next.append(child);
            }
        level = next;
    }
    return nullptr;
}

QAction* action(const QObject* window, const char* name)
{
    return window ? window->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

QMessageBox* messageBox(const QString& text)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Matches a part of the text, with upper and lower case kept apart; an empty text fits
    // whichever message box is in front.
    return box && box->text().contains(text) ? box : nullptr;
}

// Returns an empty text when a user could click the place, else a reason worded to follow the
// control's name, as in "is hidden". The place is in the widget's own coordinates, and -1,-1
// stands for the centre. The null test has to come first, as the later ones use the widget.
QString unusable(QWidget* widget, const QPoint& place)
{
    if (!widget)
        return QStringLiteral("is not there");
    if (!widget->isVisible())
        return QStringLiteral("is hidden");
    if (!widget->isEnabled())
        return QStringLiteral("is disabled");
    const QPoint local = place == QPoint(-1, -1) ? widget->rect().center() : place;
    // In a widget of 100x20 the points run from 0,0 to 99,19, so 100,5 is refused. This also
    // catches a widget without any size.
    if (!widget->rect().contains(local))
        return QStringLiteral("has no point %1,%2").arg(local.x()).arg(local.y());
    const QPoint global = widget->mapToGlobal(local);
    QScreen* screen = widget->screen();
    if (!screen || !screen->geometry().contains(global))
        return QStringLiteral("lies off the screen at %1,%2").arg(global.x()).arg(global.y());
    // While a modal dialog is open, just the controls in that dialog take input, so one elsewhere
    // is refused even if it can be seen.
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal != widget->window() && !modal->isAncestorOf(widget))
        return QStringLiteral("is behind the dialog \"%1\"").arg(modal->windowTitle());
    // The topmost widget at the point may be the control itself or a part inside it, such as the
    // viewport of a view. Anything else there would get the click of a real user.
    QWidget* top = QApplication::widgetAt(global);
    if (top != widget && !widget->isAncestorOf(top))
        return QStringLiteral("is covered by %1").arg(describe(top));
    return QString();
}

void click(QWidget* widget)
{
    // A check box or radio button reacts on its mark and text only, which sit at its left.
    const bool marked = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    // A check box 300 wide and 20 high is clicked at 6,10; its centre at 150,10 could lie to the
    // right of its text, where a click does nothing.
    const QPoint place = marked ? QPoint(6, widget->height() / 2) : QPoint(-1, -1);
    clickAt(widget, place);
}

void click(QWidget* widget, const QPoint& place)
{
    clickAt(widget, place);
}

// Triggers the action the way a user would: by the first shown button that carries it, else
// through the menus. The action must not be null. If it opens a modal dialog, this returns when
// that dialog closes.
void press(QAction* action)
{
    const QString name =
        QStringLiteral("\"%1\" (%2)").arg(plain(action->text()), action->objectName());
    // A shown button that carries the action.
    for (QObject* object : action->associatedObjects()) {
        // The action may be attached to the button directly.
        if (auto* button = qobject_cast<QAbstractButton*>(object); button && button->isVisible()) {
            clickAt(button, QPoint(-1, -1));
            return;
        }
        // Or to a container such as a tool bar, which makes a tool button for it. Menus are left
        // to the second loop, because they have to be opened first.
        if (auto* widget = qobject_cast<QWidget*>(object); widget && !qobject_cast<QMenu*>(widget))
            for (auto* button : widget->findChildren<QToolButton*>())
                if (button->defaultAction() == action && button->isVisible()) {
                    clickAt(button, QPoint(-1, -1));
                    return;
                }
    }
    // Else the menu bar: its entry, then every menu down to the action.
    for (QObject* object : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(object);
        if (!menu)
            continue;
        // Up from the action's menu through the menus that hold it to the menu bar.
        QList<QMenu*> path{menu};
        QMenuBar* bar = nullptr;
        // Each round goes one menu up and puts the holder in front. For an action in Export below
        // File, path grows from Export to File, Export, and the next round finds the bar.
        while (!bar) {
            QMenu* holder = nullptr;
            for (QObject* up : path.first()->menuAction()->associatedObjects()) {
                if (auto* candidate = qobject_cast<QMenuBar*>(up);
                    candidate && candidate->isVisible())
                    bar = candidate;
                if (auto* candidate = qobject_cast<QMenu*>(up);
                    candidate && candidate != path.first())
                    holder = candidate;
            }
            // Ends the climb at a menu that nothing holds, and at one already in the path, which
            // would otherwise go round for ever.
            if (bar || !holder || path.contains(holder))
                break;
            path.prepend(holder);
        }
        // This menu does not lead to a visible menu bar, for instance a context menu; another menu
        // may hold the action as well.
        if (!bar)
            continue;
        clickAt(bar, bar->actionGeometry(path.first()->menuAction()).center(),
                plain(path.first()->title()));
        // With the path File, Export the first round waits for File and clicks its entry Export,
        // and the second waits for Export and clicks the action. A menu must be visible before its
        // entry is clicked, and gets up to two seconds for that.
        for (int i = 0; i < path.size(); ++i) {
            QMenu* open = path[i];
            if (!QTest::qWaitFor([open] { return open->isVisible(); }, 2000))
                throw Fault(
                    QStringLiteral("the menu \"%1\" did not open").arg(plain(open->title())));
            QAction* next = i + 1 < path.size() ? path[i + 1]->menuAction() : action;
            // Asked here because clickAt() judges the menu as a whole and knows nothing of the
            // state of a single entry.
            if (!next->isVisible() || !next->isEnabled())
                throw Fault(QStringLiteral("the menu entry \"%1\" %2")
                                .arg(plain(next->text()), next->isVisible()
                                                              ? QStringLiteral("is disabled")
                                                              : QStringLiteral("is hidden")));
            clickAt(open, open->actionGeometry(next).center(), plain(next->text()));
        }
        return;
    }
    throw Fault(name + QStringLiteral(" is on no shown button and in no menu of the menu bar"));
}

// Replaces the content of the field: the old text is selected, deleted and the new one typed key
// by key, so the program sees the same key events as from a user.
void type(QWidget* edit, const QString& text)
{
    if (const QString why = unusable(edit); !why.isEmpty())
        throw Fault(describe(edit) + u' ' + why);
    edit->setFocus(Qt::MouseFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    else
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Deleting first matters for an empty text, which types nothing and would otherwise leave the
    // old content selected but in place.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void choose(QWidget* combo, const QString& text)
{
    auto* box = qobject_cast<QComboBox*>(combo);
    // An editable box takes text in its inner line edit, so the old text has to be replaced there.
    if (box && box->isEditable()) {
        type(box->lineEdit(), text);
        return;
    }
    if (const QString why = unusable(combo); !why.isEmpty())
        throw Fault(describe(combo) + u' ' + why);
    combo->setFocus(Qt::MouseFocusReason);
    // Typing into a closed list box selects the first entry that starts with the typed text.
    QTest::keyClicks(combo, text);
}

void answer(QMessageBox* box, const QString& button)
{
    if (!box)
        throw Fault(QStringLiteral("no message box to answer \"%1\"").arg(button));
    // Captions are compared whole and without ampersands, so "Yes" finds "&Yes" but not "Yes to
    // All".
    for (QAbstractButton* candidate : box->buttons())
        if (plain(candidate->text()) == button) {
            click(candidate);
            return;
        }
    throw Fault(QStringLiteral("the box \"%1\" has no button \"%2\"")
                    .arg(box->text().simplified(), button));
}

// Returns false when the widget is no text view or no link holds the text, and leaves it to the
// caller what that means. A link that is found but cannot be clicked throws from clickAt().
bool clickLink(QWidget* textView, const QString& text)
{
    auto* view = qobject_cast<QTextEdit*>(textView);
    if (!view)
        return false;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of characters in one format. The text must lie within a single
            // one, so a link with a bold word in the middle is seen as several pieces.
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || !fragment.text().contains(text))
                continue;
            QTextCursor cursor(view->document());
            // The position after the first character: for a link that begins at 40 this is 41,
            // where the cursor stands at the left edge of the second character.
            cursor.setPosition(fragment.position() + 1);
            // Scrolled to the link as the user scrolls before clicking.
            view->setTextCursor(cursor);
            view->ensureCursorVisible();
            // Read after the scrolling, because the rectangle is in viewport coordinates and moves
            // with the content.
            const QRect place = view->cursorRect(cursor);
            // Inside the link's second character.
            clickAt(view->viewport(), QPoint(place.left() + 2, place.center().y()),
                    QStringLiteral("the link \"%1\"").arg(text));
            return true;
        }
    }
    return false;
}

// Reads the names that the control gives to assistive technology, which reaches parts that are
// painted and are no widgets themselves. Without an accessible interface the list is empty.
QStringList partNames(QWidget* widget)
{
    QStringList names;
    if (QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget))
        for (int i = 0; i < control->childCount(); ++i)
            names += control->child(i)->text(QAccessible::Name);
    return names;
}

bool clickPart(QWidget* widget, const QString& name)
{
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
    for (int i = 0; control && i < control->childCount(); ++i) {
        QAccessibleInterface* part = control->child(i);
        if (part->text(QAccessible::Name) == name) {
            // The part's rectangle is in screen coordinates, while clickAt() wants a point in the
            // widget.
            clickAt(widget, widget->mapFromGlobal(part->rect().center()),
                    QStringLiteral("\"%1\"").arg(name));
            return true;
        }
    }
    return false;
}

// Finds the first "gr" of the window that is not on a tab page, which keeps the grids of detail
// tabs out. Null when there is no window or no such grid.
QWidget* mainGrid(QWidget* window)
{
    if (!window)
        return nullptr;
    for (QWidget* grid : window->findChildren<QWidget*>(QStringLiteral("gr"))) {
        bool onTab = false;
        // The climb stops at the window, so a tab widget around the window itself does not count.
        for (QWidget* up = grid->parentWidget(); up && up != window; up = up->parentWidget())
            onTab = onTab || qobject_cast<QTabWidget*>(up);
        if (!onTab)
            return grid;
    }
    return nullptr;
}

QTableView* gridOf(QWidget* window)
{
    QWidget* grid = mainGrid(window);
    return grid ? grid->findChild<QTableView*>() : nullptr;
}

QString currentRowText(QWidget* window)
{
    QTableView* view = gridOf(window);
    if (!view || !view->currentIndex().isValid())
        return QString();
    QStringList cells;
    const int row = view->currentIndex().row();
    // Reads the model and not the view, so hidden columns are included and moved ones keep their
    // model order. Empty cells keep their place, as in "12||Ann".
    for (int column = 0; column < view->model()->columnCount(); ++column)
        cells += view->model()->index(row, column).data().toString();
    return cells.join(u'|');
}

void clickCell(QWidget* window, const QString& text)
{
    QTableView* view = gridOf(window);
    if (!view)
        throw Fault(QStringLiteral("no grid to click \"%1\" in").arg(text));
    // Goes row by row and takes the first cell whose whole text is equal, so a text that occurs
    // twice selects the upper row.
    for (int row = 0; row < view->model()->rowCount(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex index = view->model()->index(row, column);
            if (index.data().toString() == text) {
                // Must come before visualRect(), which gives the cell's place in the viewport
                // after scrolling; a cell out of view would have no point to click.
                view->scrollTo(index);
                click(view->viewport(), view->visualRect(index).center());
                return;
            }
        }
    throw Fault(QStringLiteral("the grid shows no \"%1\"").arg(text));
}

} // namespace walk
