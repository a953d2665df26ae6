#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the program on SIGTERM and SIGINT (a logout, kill, a service manager) also while it waits
// in a message box or inside the Firebird engine. Both signals are blocked in every thread from
// the start of main(), so no thread is ever interrupted by them (the engine's threads do not
// survive that well) and no other handler sees them; one thread of our own takes them with
// sigwait() and passes the number through a socket to the Qt event loop, which leaves every
// event loop, so the program closes its database in the normal way and exits with 128 + the
// signal.
class TerminationSignals : public QObject
{
public:
    // Blocks both signals in the calling thread and so in every thread it starts later; the
    // first statement of main(), before any thread exists.
    static void blockInAllThreads();

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // 128 + the signal received, 0 while none arrived.
    int exitStatus() const { return exitStatus_; }

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
    int exitStatus_ = 0;
};
