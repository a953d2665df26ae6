/*
 * Keeps one program-wide nesting count for the busy cursor beside the current hint text. The On
 * that finds the count at 0 pushes the override cursor, further ones only raise the count, and the
 * Off that brings it back to 0 pops the cursor. The hint does not nest: an inner Off clears it
 * too. Pending events are handled inside On, Off and QuySetHint, so slots and timers may run
 * before these return.
 */
#include "base/ui/ui_busy_cursor.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

namespace {

int busyLevel = 0;
bool cursorShown = false;
QString applicationHint;
std::function<void(const QString&)> hintHandler;

void busyOn(Qt::CursorShape shape)
{
    if (busyLevel == 0) {
        QGuiApplication::setOverrideCursor(QCursor(shape));
        cursorShown = true;
    }
    // Counted before events are handled, so an On called from there does not push a second cursor.
    ++busyLevel;
    QCoreApplication::processEvents();
}

void setHint(const QString& text)
{
    applicationHint = text;
    if (hintHandler)
        hintHandler(text);
}

} // namespace

void QuyHourglassOn()
{
    busyOn(Qt::WaitCursor);
}

void QuyBusyHintOn(const QString& text)
{
    setHint(text);
    busyOn(Qt::BusyCursor);
}

void QuySqlBusyOn()
{
    QuyBusyHintOn(QStringLiteral("SQL-Anfrage wird bearbeitet ..."));
}

void QuyHourglassOff()
{
    --busyLevel;
    // After a surplus Off the count is -1; the flag then keeps a cursor pushed by other code from
    // being popped.
    if (busyLevel <= 0 && cursorShown) {
        QGuiApplication::restoreOverrideCursor();
        cursorShown = false;
    }
    setHint(QString());
    QCoreApplication::processEvents();
}

int QuyBusyLevel()
{
    return busyLevel;
}

void QuySetHint(const QString& text)
{
    setHint(text);
    QCoreApplication::processEvents();
}

QString QuyApplicationHint()
{
    return applicationHint;
}

void QuySetHintHandler(std::function<void(const QString&)> handler)
{
    hintHandler = std::move(handler);
}

void QuyStatusBarText(QStatusBar* statusBar, const QString& text)
{
    if (!statusBar)
        return;
    auto* panel = statusBar->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!panel) {
        panel = new QLabel(statusBar);
        statusBar->addWidget(panel);
    }
    panel->setText(text);
}
