/*
 * Counts nested busy requests and tells the installed handlers when to change the cursor or the
 * hint. Only the step from level 0 shows a cursor, so a nested call with another shape leaves the
 * first one standing.
 */
#include "base/busy_cursor.h"

namespace {

int busyLevel = 0;
bool cursorShown = false;
QString applicationHint;
std::function<void(const QString&)> hintHandler;
BusyCursorHandler cursorHandler;

void busyOn(Qt::CursorShape shape)
{
    if (busyLevel == 0) {
        if (cursorHandler)
            cursorHandler(shape);
        cursorShown = true;
    }
    ++busyLevel;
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
    // The flag makes sure the cursor is restored just once, even if further Off calls take the
    // level below 0.
    if (busyLevel <= 0 && cursorShown) {
        if (cursorHandler)
            cursorHandler(std::nullopt);
        cursorShown = false;
    }
    // Every Off clears the hint, an inner one included.
    setHint(QString());
}

int QuyBusyLevel()
{
    return busyLevel;
}

void QuySetHint(const QString& text)
{
    setHint(text);
}

QString QuyApplicationHint()
{
    return applicationHint;
}

void QuySetHintHandler(std::function<void(const QString&)> handler)
{
    hintHandler = std::move(handler);
}

void QuySetBusyCursorHandler(BusyCursorHandler handler)
{
    cursorHandler = std::move(handler);
}
