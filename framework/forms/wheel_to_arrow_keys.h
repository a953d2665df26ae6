#pragma once

#include <QObject>

// Turns each vertical mouse-wheel step into an Up (wheel away from the user) or Down arrow key
// press for the focused control, so one notch moves one row in grids and lists. Horizontal
// wheel events pass unchanged.
class WheelToArrowKeys : public QObject
{
public:
    using QObject::QObject;

    // Installs one filter on the application; the program entry calls it before the loop runs.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
