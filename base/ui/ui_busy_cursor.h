#pragma once

#include <QString>
#include <functional>

class QStatusBar;

// The busy cursor nests: the first On shows it, the matching last Off restores the cursor that
// was there before. Every On must be paired with one Off.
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

// Puts the text into the first label of the bar, adding one when the bar has none.
void QuyStatusBarText(QStatusBar* statusBar, const QString& text);
