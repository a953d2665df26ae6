#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the program on SIGTERM and SIGINT (a logout, kill, a service manager) also while it waits
// in a message box or while the Firebird client would swallow the signal. The signal handler
// only writes the signal's number into a pipe; the Qt event loop reads it and leaves every event
// loop, so the program closes its database in the normal way and exits with 128 + the signal.
class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Takes over both signals; call again after fb::initClient(), whose set-up puts the
    // Firebird client's own handlers in place.
    void install();
    // 128 + the signal received, 0 while none arrived.
    int exitStatus() const { return exitStatus_; }

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
    int exitStatus_ = 0;
};
