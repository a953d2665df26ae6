/*
 * Runs backups, restores and property queries through the Firebird services manager. Each public
 * function opens a ServiceManager for its own duration, so the attachment is gone again when the
 * function returns or throws. Backup and restore fill a StartRequest, hand its block to start()
 * and then drain the output with readLines(), which returns only when the action has ended. The
 * property query starts no action: it sends one list of items and walks through the tagged reply.
 * Service errors leave as exceptions thrown by Status::check().
 */
#include "base/fb/services.h"

#include "base/fb/error.h"
#include "base/fb/info_reply.h"
#include "base/fb/status_p.h"

#include <QFile>
#include <ibase.h>

namespace fb::services {

namespace {

// One attachment to a services manager, detached when it goes.
class ServiceManager
{
public:
    explicit ServiceManager(const ConnectionParams& params)
    {
        Status status;
        Firebird::IXpbBuilder* spb =
            util()->getXpbBuilder(status.get(), Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
        // An empty user or password is left out of the block instead of being sent as an empty
        // text.
        if (!params.user.isEmpty())
            spb->insertString(status.get(), isc_spb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            spb->insertString(status.get(), isc_spb_password, params.password.toUtf8().constData());
        // The provider decides how the client library connects: Engine12 loads the engine into
        // this process, Remote goes over the network.
        spb->insertString(status.get(), isc_spb_config,
                          params.embedded() ? "Providers=Engine12" : "Providers=Remote");
        // A server given as " db1 " becomes "db1:service_mgr"; the embedded engine takes the bare
        // service name.
        const QByteArray name = params.embedded()
                                    ? QByteArray("service_mgr")
                                    : (params.server.trimmed() + ":service_mgr").toUtf8();
        service_ = dispatcher()->attachServiceManager(status.get(), name.constData(),
                                                      spb->getBufferLength(status.get()),
                                                      spb->getBuffer(status.get()));
        // The builder owns the buffer passed above, so it has to live until the attach call is
        // over. It goes before the check, because a throw there would leave it undisposed.
        spb->dispose();
        // A throw here ends the constructor, so the destructor does not run and no detach is tried
        // on a failed attach.
        status.check();
    }

    ~ServiceManager()
    {
        // The detach error stays in this local status and is not checked: a destructor must not
        // throw.
        Status status;
        detachOrRelease(service_, status);
    }

    // The object owns its handle; a copy would detach the same handle a second time.
    ServiceManager(const ServiceManager&) = delete;
    ServiceManager& operator=(const ServiceManager&) = delete;

    Firebird::IService* operator->() const { return service_; }

    // Launches the action and returns without waiting for its end. The output and later errors are
    // collected by readLines(), which has to follow.
    void start(Firebird::IXpbBuilder* spb)
    {
        Status status;
        service_->start(status.get(), spb->getBufferLength(status.get()),
                        spb->getBuffer(status.get()));
        status.check();
    }

    // Reads the output of the running action line by line until it ends; an error of the
    // action comes as the failure of a query.
    void readLines(const LineHandler& onLine)
    {
        const unsigned char items[] = {isc_info_svc_line};
        for (;;) {
            // Each round asks for one line and parses it from a fresh buffer, so nothing of the
            // previous reply can be read again.
            unsigned char buffer[4096] = {};
            Status status;
            service_->query(status.get(), 0, nullptr, sizeof items, items, sizeof buffer, buffer);
            status.check();
            InfoReply reply(buffer, sizeof buffer);
            if (reply.byte() != isc_info_svc_line)
                return;
            // The text is preceded by a two-byte length.
            const QByteArray line = reply.text(2);
            if (line.isEmpty()) {
                // An empty text has two meanings. Followed by the not-ready mark, the action is
                // still working and the query is repeated; without the mark the output is over.
                if (reply.peek() == isc_info_data_not_ready)
                    continue;
                return;
            }
            // Without a callback the lines are still fetched, because reaching the end of the
            // output is how the caller knows that the action has finished.
            if (onLine)
                onLine(QString::fromUtf8(line));
        }
    }

private:
    Firebird::IService* service_ = nullptr;
};

// A start request built with the client library's parameter builder.
class StartRequest
{
public:
    explicit StartRequest(unsigned char action)
    {
        spb_ = util()->getXpbBuilder(status_.get(), Firebird::IXpbBuilder::SPB_START, nullptr, 0);
        // The action tag has to be the first entry: the parameters after it are interpreted
        // according to the action.
        spb_->insertTag(status_.get(), action);
    }
    ~StartRequest() { spb_->dispose(); }
    StartRequest(const StartRequest&) = delete;
    StartRequest& operator=(const StartRequest&) = delete;

    // Like number() and flag(), returns the request itself so that calls can be chained, and
    // leaves the status unchecked until get().
    StartRequest& text(unsigned char tag, const QString& value)
    {
        spb_->insertString(status_.get(), tag, value.toUtf8().constData());
        return *this;
    }
    StartRequest& number(unsigned char tag, int value)
    {
        spb_->insertInt(status_.get(), tag, value);
        return *this;
    }
    StartRequest& flag(unsigned char tag)
    {
        spb_->insertTag(status_.get(), tag);
        return *this;
    }
    // Throws an error that status_ holds at this point, before anything is started. The builder
    // still belongs to the request, which must outlive the use of the pointer.
    Firebird::IXpbBuilder* get()
    {
        status_.check();
        return spb_;
    }

private:
    Status status_;
    Firebird::IXpbBuilder* spb_ = nullptr;
};

} // namespace

void backup(const ConnectionParams& database, const QString& backupFile,
            const ServiceOutput& output)
{
    ServiceManager service(database);
    StartRequest request(isc_action_svc_backup);
    request.text(isc_spb_dbname, database.database).text(isc_spb_bkp_file, backupFile);
    if (output.verbose)
        request.flag(isc_spb_verbose);
    service.start(request.get());
    // Blocks until the service has ended its output. An error thrown here skips the change of
    // permissions below.
    service.readLines(output.onLine);
    // A backup holds all the data: readable by the user alone, as the program's other files. A
    // server writes as its own user, whose file this leaves as it is.
    if (database.onThisHost())
        QFile::setPermissions(backupFile, QFile::ReadOwner | QFile::WriteOwner);
}

void restore(const QString& backupFile, const ConnectionParams& database, RestoreMode mode,
             const ServiceOutput& output)
{
    ServiceManager service(database);
    StartRequest request(isc_action_svc_restore);
    // The same two tags as in a backup; the action alone decides which file is read and which is
    // written. With the create option the service fails if the database already exists.
    request.text(isc_spb_bkp_file, backupFile)
        .text(isc_spb_dbname, database.database)
        .number(isc_spb_options,
                mode == RestoreMode::Replace ? isc_spb_res_replace : isc_spb_res_create);
    if (output.verbose)
        request.flag(isc_spb_verbose);
    service.start(request.get());
    service.readLines(output.onLine);
    // Reached only when the restore has ended without an error, so the file is complete by then.
    database.makeFilePrivate();
}

ServerProperties serverProperties(const ConnectionParams& server)
{
    ServiceManager service(server);
    const unsigned char items[] = {isc_info_svc_server_version, isc_info_svc_implementation,
                                   isc_info_svc_version,        isc_info_svc_get_env,
                                   isc_info_svc_get_env_lock,   isc_info_svc_get_env_msg,
                                   isc_info_svc_user_dbpath,    isc_info_svc_svr_db_info};
    unsigned char buffer[16384] = {};
    Status status;
    service->query(status.get(), 0, nullptr, sizeof items, items, sizeof buffer, buffer);
    status.check();

    ServerProperties properties;
    InfoReply reply(buffer, sizeof buffer);
    // Both readers advance the one shared reply, so each may be called just once per item, right
    // after its tag was consumed. Texts carry a two-byte length, numbers take four bytes.
    auto text = [&reply]() { return QString::fromUtf8(reply.text(2)); };
    auto number = [&reply]() { return int(reply.integer(4)); };
    // An item this reader does not know ends the reading: its length is not known.
    bool known = true;
    // peek() leaves the tag in place for the test, byte() in the switch consumes it.
    while (known && !reply.atEnd() && reply.peek() != isc_info_end) {
        switch (reply.byte()) {
        case isc_info_svc_server_version:
            properties.serverVersion = text();
            break;
        case isc_info_svc_implementation:
            properties.implementation = text();
            break;
        case isc_info_svc_version:
            properties.serviceVersion = number();
            break;
        case isc_info_svc_get_env:
            properties.rootDirectory = text();
            break;
        case isc_info_svc_get_env_lock:
            properties.lockDirectory = text();
            break;
        case isc_info_svc_get_env_msg:
            properties.messageDirectory = text();
            break;
        case isc_info_svc_user_dbpath:
            properties.securityDatabase = text();
            break;
        // This item is a nested list with its own end mark. Two attachments to one database arrive
        // as the attachment count 2, the database count 1, one path and then the mark.
        case isc_info_svc_svr_db_info:
            while (known && reply.peek() != isc_info_flag_end) {
                switch (reply.byte()) {
                case isc_spb_num_att:
                    properties.attachments = number();
                    break;
                case isc_spb_num_db:
                    properties.databases = number();
                    break;
                case isc_spb_dbname:
                    // The path tag repeats, once per database, hence the append.
                    properties.databasePaths.append(text());
                    break;
                default:
                    // The flag is shared with the outer loop, so an unknown tag in the list stops
                    // both.
                    known = false;
                    break;
                }
            }
            // Consumes the end mark, so that the outer loop continues at the next item's tag.
            if (known)
                reply.byte();
            break;
        default:
            known = false;
            break;
        }
    }
    // Items that the reply did not contain keep their defaults, 0 or empty.
    return properties;
}

} // namespace fb::services
