#pragma once

#include <QObject>

// A run that nobody watches (started with /HALT, or on a platform without a screen) must not
// wait for an answer that cannot come. Message boxes take their unattended answer through the
// log sink; this filter closes every other modal window as Escape would, as soon as it is shown,
// and says so on stderr.
class UnattendedWindows : public QObject
{
    Q_OBJECT

public:
    explicit UnattendedWindows(QObject* parent = nullptr);

    // Whether this run has nobody to answer: the switch /HALT, or the offscreen or minimal
    // platform.
    static bool runIsUnattended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
