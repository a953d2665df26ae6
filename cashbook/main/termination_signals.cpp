#include "cashbook/main/termination_signals.h"

#include "base/ui/qt_edge.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
// False once the receiving end is gone; a signal after that is taken and dropped.
std::atomic<bool> forwarding{false};

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

void TerminationSignals::blockInAllThreads()
{
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this,
            QuyGuard(this, &TerminationSignals::readSignal));
    forwarding = true;
    // The waiting thread lives until the process ends; it never touches Qt.
    std::thread([] {
        const sigset_t set = terminationSignals();
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0)
                continue;
            const unsigned char number = static_cast<unsigned char>(signal);
            if (forwarding) [[maybe_unused]]
                const ssize_t written = ::write(signalPipe[0], &number, 1);
        }
    }).detach();
}

TerminationSignals::~TerminationSignals()
{
    forwarding = false;
    delete notifier_;
    // The sending end stays open for the waiting thread; the process ends right after.
    ::close(signalPipe[1]);
    signalPipe[1] = -1;
}

void TerminationSignals::readSignal()
{
    unsigned char number = 0;
    if (::read(signalPipe[1], &number, 1) != 1)
        return;
    exitStatus_ = 128 + number;
    // Leaves every running event loop, a message box's too; loops started afterwards return at
    // once, so the program runs straight to its end.
    QCoreApplication::exit(exitStatus_);
}
