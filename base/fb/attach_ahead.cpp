#include "base/fb/attach_ahead.h"

#include "base/fb/attach_ahead_p.h"
#include "base/fb/database_p.h"
#include "base/fb/status_p.h"

#include <QFileInfo>
#include <cstdlib>
#include <mutex>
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
    void drop()
    {
        settle();
        if (!attachment)
            return;
        Status status;
        attachment->detach(status.get());
        if (status.failed())
            attachment->release();
        attachment = nullptr;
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
        Firebird::IAttachment* attachment =
            dispatcher()->attachDatabase(status.get(), a.path.constData(), unsigned(a.dpb.size()),
                                         reinterpret_cast<const unsigned char*>(a.dpb.constData()));
        a.attachment = status.failed() ? nullptr : attachment;
    });
}

Firebird::IAttachment* takeAttachedAhead(const QByteArray& path, const QByteArray& dpb)
{
    Ahead& a = ahead();
    std::lock_guard lock(a.mutex);
    a.settle();
    if (a.attachment && a.path == path && a.dpb == dpb)
        return std::exchange(a.attachment, nullptr);
    a.drop();
    return nullptr;
}

} // namespace fb
