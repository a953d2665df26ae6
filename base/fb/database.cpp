/*
 * Manages one attachment to a Firebird database from connecting to detaching, abandoning or
 * dropping it. Attach, create and the forced-writes switch all go through open(), which encodes
 * the parameters with connectionDpb() and stores the attachment once the engine has accepted it.
 * Transactions are listed here but owned elsewhere, so each way of ending the connection first
 * ends the active ones and lets go of the kept statements, which depend on the attachment.
 * KeptStatements scopes share a counter in the database that decides when the statement pool
 * exists.
 */
#include "base/fb/database.h"

#include "base/fb/attach_ahead_p.h"
#include "base/fb/database_p.h"
#include "base/fb/error.h"
#include "base/fb/info_reply.h"
#include "base/fb/statement_pool_p.h"
#include "base/fb/status_p.h"
#include "base/fb/transaction.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <ibase.h>
#include <utility>

namespace fb {

QString ConnectionParams::connectString() const
{
    return embedded() ? database : server.trimmed() + QLatin1Char(':') + database;
}

void ConnectionParams::makeFilePrivate() const
{
    if (embedded())
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
}

bool ConnectionParams::onThisHost() const
{
    if (embedded())
        return true;
    // "localhost/3050" is cut to "localhost" before comparing. The test is purely textual and
    // looks up no names, so another alias of this machine counts as remote.
    const QString host = server.trimmed().section(QLatin1Char('/'), 0, 0);
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host.startsWith(QLatin1String("127.")) || host == QLatin1String("::1") ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

Database::Database() = default;

Database::~Database()
{
    try {
        detach();
    } catch (const Error&) {
        // A broken connection cannot be detached any more; its handle is gone either way.
    }
    // Transactions may outlive the database; clearing their pointer keeps them from reaching into
    // a destroyed object.
    for (Transaction* transaction : std::as_const(transactions_))
        transaction->database_ = nullptr;
}

void Database::attach(const ConnectionParams& params)
{
    open(params, nullptr);
}

void Database::create(const ConnectionParams& params, const CreateOptions& options)
{
    open(params, &options);
}

void Database::setForcedWrites(const ConnectionParams& params, bool on)
{
    Database switcher;
    switcher.open(params, nullptr, on ? 1 : 0);
    // Detaching explicitly lets a failure reach the caller, whereas the destructor would swallow
    // it.
    switcher.detach();
}

// Empty user, password and role are left out of the block instead of being sent as empty strings.
// The result is compared and passed on as raw bytes, so its length matters and not a terminator.
QByteArray connectionDpb(const ConnectionParams& params, const CreateOptions* create,
                         int forcedWrites)
{
    Status status;
    Firebird::IXpbBuilder* dpb =
        util()->getXpbBuilder(status.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(status.get(), isc_dpb_lc_ctype, "UTF8");
    if (!params.user.isEmpty())
        dpb->insertString(status.get(), isc_dpb_user_name, params.user.toUtf8().constData());
    if (!params.password.isEmpty())
        dpb->insertString(status.get(), isc_dpb_password, params.password.toUtf8().constData());
    if (!params.role.isEmpty())
        dpb->insertString(status.get(), isc_dpb_sql_role_name, params.role.toUtf8().constData());
    // Without a server only the embedded engine may open the file, never a server behind it.
    dpb->insertString(status.get(), isc_dpb_config,
                      params.embedded() ? "Providers=Engine12" : "Providers=Remote");
    if (create) {
        dpb->insertInt(status.get(), isc_dpb_page_size, create->pageSize);
        dpb->insertInt(status.get(), isc_dpb_sql_dialect, create->dialect);
        dpb->insertString(status.get(), isc_dpb_set_db_charset,
                          create->defaultCharacterSet.toUtf8().constData());
        // Only switching off overrides the argument: with forcedWrites true and the usual -1, no
        // entry is written and the engine's own default applies to the new file.
        if (!create->forcedWrites)
            forcedWrites = 0;
    }
    if (forcedWrites >= 0)
        dpb->insertInt(status.get(), isc_dpb_force_write, forcedWrites);
    QByteArray bytes;
    if (!status.failed())
        bytes = QByteArray(reinterpret_cast<const char*>(dpb->getBuffer(status.get())),
                           int(dpb->getBufferLength(status.get())));
    // The builder is freed before check() can throw; the bytes have been copied out by then.
    dpb->dispose();
    status.check();
    return bytes;
}

void Database::open(const ConnectionParams& params, const CreateOptions* create, int forcedWrites)
{
    // An object that is still connected lets go of its old database first, even if the new attempt
    // then fails.
    detach();
    const QByteArray dpb = connectionDpb(params, create, forcedWrites);
    const QByteArray path = params.connectString().toUtf8();
    const auto* buffer = reinterpret_cast<const unsigned char*>(dpb.constData());
    // A non-null result skips the loop below, so no second attach is made.
    Firebird::IAttachment* attachment = takeAttachedAhead(path, dpb);
    // The embedded engine can keep the lock of a file whose last connection has just gone (after
    // a create or a detach, longer on a loaded machine): an attach that meets it tries again for
    // a moment before it reports the file as in use.
    const QDeadlineTimer lockedFileLimit(2000);
    while (!attachment) {
        Status status;
        attachment = create ? dispatcher()->createDatabase(status.get(), path.constData(),
                                                           unsigned(dpb.size()), buffer)
                            : dispatcher()->attachDatabase(status.get(), path.constData(),
                                                           unsigned(dpb.size()), buffer);
        try {
            status.check();
        } catch (const ServerError& error) {
            // Only an embedded attach that reports the file as already opened is repeated. With 20
            // ms between tries, the two seconds allow about 100 of them; a create or any other
            // error is thrown at once.
            if (create || !params.embedded() || !error.hasCode(isc_already_opened) ||
                lockedFileLimit.hasExpired())
                throw;
            QThread::msleep(20);
        }
    }
    // Reached only on success, so a failed open leaves the object disconnected with its earlier
    // parameters and id.
    attachment_ = attachment;
    params_ = params;
    if (create)
        params.makeFilePrivate();
    // The counter is shared by all Database objects, so two connections never have the same id; 0
    // means never connected.
    static quint64 lastConnectionId = 0;
    connectionId_ = ++lastConnectionId;
}

void Database::detach()
{
    if (!attachment_)
        return;
    // Statements and transactions go first, while the attachment they belong to still exists.
    dropKeptStatements();
    for (Transaction* transaction : std::as_const(transactions_)) {
        if (transaction->active())
            transaction->rollback();
    }
    Status status;
    // attachment_ is emptied before the status is checked, so the object counts as disconnected
    // even when the detach reports an error.
    detachOrRelease(std::exchange(attachment_, nullptr), status);
    status.check();
}

void Database::abandon()
{
    if (!attachment_)
        return;
    for (Transaction* transaction : std::as_const(transactions_)) {
        if (!transaction->active())
            continue;
        // Clients close while the transaction is still there, then its handle is released without
        // a rollback on the server, and the listeners are told it ended as one.
        transaction->closeClients();
        transaction->release();
        transaction->notifyEnd(Transaction::EndAction::Rollback);
    }
    if (keptStatements_)
        keptStatements_->abandon();
    std::exchange(attachment_, nullptr)->release();
}

void Database::drop()
{
    // Throws when not connected, unlike detach(), which then does nothing.
    Firebird::IAttachment* attachment = this->attachment();
    dropKeptStatements();
    for (Transaction* transaction : std::as_const(transactions_)) {
        if (transaction->active())
            transaction->rollback();
    }
    Status status;
    attachment->dropDatabase(status.get());
    status.check();
    // Cleared only after the check, so a failed drop leaves the database connected. No release()
    // is needed, as a successful dropDatabase() has already released the interface.
    attachment_ = nullptr;
}

QString Database::serverVersion()
{
    Status status;
    const unsigned char items[] = {isc_info_firebird_version};
    unsigned char buffer[512] = {};
    attachment()->getInfo(status.get(), sizeof items, items, sizeof buffer, buffer);
    status.check();
    // item, length (2 bytes), count, then count texts each with a length byte.
    InfoReply reply(buffer, sizeof buffer);
    if (reply.byte() != isc_info_firebird_version)
        return QString();
    // The length is read just to step over it. One text of 29 characters arrives as the item,
    // length 31 in two bytes, count 1, length byte 29 and the text; with several texts the first
    // is returned, with none an empty string.
    reply.integer(2);
    const unsigned count = reply.byte();
    QStringList texts;
    for (unsigned i = 0; i < count; ++i)
        texts.append(QString::fromLatin1(reply.text(1)));
    return texts.value(0);
}

void Database::executeImmediate(const QString& sql)
{
    Transaction transaction(this);
    transaction.executeImmediate(sql);
    // Not reached when the statement throws, so a failed statement is never committed.
    transaction.commit();
}

void Database::dropKeptStatements()
{
    // The pool is emptied but stays in place, so an open scope goes on collecting statements
    // afterwards.
    if (keptStatements_)
        keptStatements_->clear();
}

Firebird::IAttachment* Database::attachment() const
{
    if (!attachment_)
        throw Error(QStringLiteral("Datenbank nicht verbunden"));
    return attachment_;
}

KeptStatements::KeptStatements(Database* database) : database_(database)
{
    // Two nested scopes count 0, 1, 2 and back: the outer one creates the pool, the inner one just
    // counts, and the pool goes when the counter returns to 0.
    if (database_ && database_->keptScopes_++ == 0)
        database_->keptStatements_ = std::make_unique<StatementPool>();
}

KeptStatements::~KeptStatements()
{
    if (database_ && --database_->keptScopes_ == 0)
        database_->keptStatements_.reset();
}

} // namespace fb
