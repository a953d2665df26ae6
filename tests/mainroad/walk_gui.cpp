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
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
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

} // namespace

QWidget* window(const char* name)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String(name) && shown(widget) &&
            (widget->isWindow() || widget->parentWidget()->inherits("QMdiSubWindow")))
            return widget;
    return nullptr;
}

QWidget* activeChild()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* area = widget->findChild<QMdiArea*>(); area && area->activeSubWindow())
            return area->activeSubWindow()->widget();
    return nullptr;
}

QWidget* modal(const char* name)
{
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
    return box && box->text().contains(text) ? box : nullptr;
}

void click(QWidget* widget)
{
    // A check box or radio button reacts on its mark and text only, which sit at its left.
    const bool marked = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    const QPoint place = marked ? QPoint(6, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, place);
}

void press(QAction* action)
{
    for (QObject* object : action->associatedObjects()) {
        auto* button = qobject_cast<QAbstractButton*>(object);
        if (shown(button) && button->isEnabled()) {
            click(button);
            return;
        }
    }
    for (QObject* object : action->associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(object);
            widget && !qobject_cast<QMenu*>(widget)) {
            for (auto* button : widget->findChildren<QToolButton*>())
                if (button->defaultAction() == action && shown(button) && button->isEnabled()) {
                    click(button);
                    return;
                }
        }
    }
    // A menu entry: what a click on it does.
    action->trigger();
}

void type(QWidget* edit, const QString& text)
{
    edit->setFocus(Qt::MouseFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    else
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void choose(QWidget* combo, const QString& text)
{
    auto* box = qobject_cast<QComboBox*>(combo);
    combo->setFocus(Qt::MouseFocusReason);
    if (box && box->isEditable()) {
        type(box->lineEdit(), text);
        return;
    }
    // Typing into a closed list box selects the first entry that starts with the typed text.
    QTest::keyClicks(combo, text);
}

void answer(QMessageBox* box, const QString& button)
{
    for (QAbstractButton* candidate : box->buttons())
        if (candidate->text().remove(u'&') == button) {
            click(candidate);
            return;
        }
}

bool clickLink(QWidget* textView, const QString& text)
{
    auto* view = qobject_cast<QTextEdit*>(textView);
    if (!view)
        return false;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || !fragment.text().contains(text))
                continue;
            QTextCursor cursor(view->document());
            cursor.setPosition(fragment.position() + 1);
            view->setTextCursor(cursor);
            view->ensureCursorVisible();
            const QRect place = view->cursorRect(cursor);
            // Inside the link's second character.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(place.left() + 2, place.center().y()));
            return true;
        }
    }
    return false;
}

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
            const QPoint place = widget->mapFromGlobal(part->rect().center());
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, place);
            return true;
        }
    }
    return false;
}

} // namespace walk
