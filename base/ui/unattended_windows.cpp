/*
 * Keeps an unwatched run from hanging in a modal window. Once installed as an event filter, the
 * object waits for the Show event of a modal top-level widget and closes it from a zero timer.
 */
#include "base/ui/unattended_windows.h"

#include "base/command_line.h"

#include <QDebug>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

UnattendedWindows::UnattendedWindows(QObject* parent) : QObject(parent) {}

bool UnattendedWindows::runIsUnattended()
{
    const QString platform = QGuiApplication::platformName();
    return QuyHasCmdLineSwitch(QStringLiteral("/HALT")) || platform == QLatin1String("offscreen") ||
           platform == QLatin1String("minimal");
}

bool UnattendedWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    // The cast is valid because isWidgetType was checked above.
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal())
        return false;
    // Closed once its modal loop runs, which starts right after the show.
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
        if (!window || !window->isVisible())
            return;
        qWarning().noquote()
            << QStringLiteral("Fenster \"%1\" ohne Antwort geschlossen").arg(window->windowTitle());
        // reject() ends the dialog's exec() with Rejected, so its caller takes the cancel path.
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            dialog->reject();
        else
            window->close();
    });
    // The event goes on, so the window is really shown first.
    return false;
}
