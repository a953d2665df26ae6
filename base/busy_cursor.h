#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <optional>

// The busy cursor nests: the first On shows it, the matching last Off restores the cursor that
// was there before. Every On must be paired with one Off. The application object installs the
// handler that shows it on the desktop. Neither processes events: a paint or a click arriving
// meanwhile would run inside the caller, which may be a paint or a module being built.
void QuyHourglassOn();
// As QuyHourglassOn with the busy-with-pointer cursor; the text becomes the application hint.
void QuyBusyHintOn(const QString& text);
void QuySqlBusyOn();
void QuyHourglassOff();
// The nesting depth; below 0 after an unbalanced Off.
int QuyBusyLevel();

// The busy cursor for the scope it lives in.
class QuyHourglass
{
public:
    QuyHourglass() { QuyHourglassOn(); }
    ~QuyHourglass() { QuyHourglassOff(); }
    QuyHourglass(const QuyHourglass&) = delete;
    QuyHourglass& operator=(const QuyHourglass&) = delete;
};

// The application hint (shown by the main window's status bar when it listens).
void QuySetHint(const QString& text);
QString QuyApplicationHint();
void QuySetHintHandler(std::function<void(const QString&)> handler);

// Shows the cursor of the shape, or restores the previous one for nullopt.
using BusyCursorHandler = std::function<void(std::optional<Qt::CursorShape>)>;
void QuySetBusyCursorHandler(BusyCursorHandler handler);
