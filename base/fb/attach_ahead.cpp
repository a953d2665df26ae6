#include "base/fb/attach_ahead.h"

#include "base/fb/attach_ahead_p.h"
#include "base/fb/database_p.h"
#include "base/fb/error.h"
#include "base/fb/status_p.h"

#include <QFileInfo>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace fb {

namespace {

struct Ahead
{
    std::mutex mutex;
    std::thread worker;
    QByteArray path;
    QByteArray dpb;
    Firebird::IAttachment* attachment = nullptr;

    // Called with the mutex held.
    void settle()
    {
        if (worker.joinable())
            worker.join();
    }
};

// Never destroyed. At exit its worker is waited for before the engine stops (see the client's
// set-up), which then also ends a connection that nobody took.
Ahead& ahead()
{
    static Ahead* instance = [] {
        std::atexit([] {
            Ahead& a = *instance;
            std::lock_guard lock(a.mutex);
            a.settle();
        });
        return new Ahead;
    }();
    return *instance;
}

} // namespace

void attachAhead(const ConnectionParams& params)
{
    if (!params.embedded() || !QFileInfo::exists(params.database))
        return;
    try {
        // The client is set up on this thread first: it may set the engine's lock folder in the
        // environment, which no other thread may read meanwhile. Its exit handler is registered
        // before this one's, so it runs after it.
        dispatcher();
        Ahead& a = ahead();
        std::lock_guard lock(a.mutex);
        if (a.worker.joinable() || a.attachment)
            return;
        a.path = params.connectString().toUtf8();
        a.dpb = connectionDpb(params, nullptr, -1);
        a.worker = std::thread([&a] {
            Status status;
            Firebird::IAttachment* attachment = dispatcher()->attachDatabase(
                status.get(), a.path.constData(), unsigned(a.dpb.size()),
                reinterpret_cast<const unsigned char*>(a.dpb.constData()));
            a.attachment = status.failed() ? nullptr : attachment;
        });
    } catch (const Error&) {
        // A client that cannot be set up (its lock folder) is met again by the next attach,
        // which reports it where the connection is made.
    } catch (const std::system_error&) {
        // No thread to spare: the next attach makes the connection itself.
    }
}

Firebird::IAttachment* takeAttachedAhead(const QByteArray& path, const QByteArray& dpb)
{
    Ahead& a = ahead();
    std::lock_guard lock(a.mutex);
    a.settle();
    Firebird::IAttachment* attachment = std::exchange(a.attachment, nullptr);
    if (attachment && (a.path != path || a.dpb != dpb)) {
        Status status;
        detachOrRelease(attachment, status);
        return nullptr;
    }
    return attachment;
}

} // namespace fb
