#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Qt's own entry that lets the shortcut map see a key first, as a real key press does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace vt::test {

// Types one key into the focused widget (else the given one): shortcuts first, then the
// application's event filters and the widget, as a key from the keyboard travels.
inline void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString(), QWidget* fallback = nullptr)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    if (!target)
        return;
    if (qt_sendShortcutOverrideEvent(target, 0, key, modifiers, text))
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Types the characters of a text one by one.
inline void typeText(const QString& text, QWidget* fallback = nullptr)
{
    for (QChar c : text)
        pressKey(c.toUpper().unicode(), Qt::NoModifier, QString(c), fallback);
}

// Sends the characters of a text straight to a widget, focused or not.
inline void sendText(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

inline void sendKey(QWidget* target, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

// Shows a window and makes it the active one, so it takes the keyboard focus.
inline void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

} // namespace vt::test
