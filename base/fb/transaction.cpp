/*
 * Starts and ends one engine transaction and keeps its clients and its database informed. A set
 * handle_ is the sole mark of an active transaction: it is stored after a successful start and
 * cleared after a successful commit or rollback, so a failed end leaves the transaction active.
 * Commit and rollback make the clients let go first; the retaining variants leave clients and
 * handle alone.
 */
#include "base/fb/transaction.h"

#include "base/fb/activity.h"
#include "base/fb/database.h"
#include "base/fb/error.h"
#include "base/fb/status_p.h"

#include <QByteArray>
#include <ibase.h>

namespace fb {

Transaction::Transaction(Database* database)
{
    setDefaultDatabase(database);
}

Transaction::~Transaction()
{
    // An Error from the rollback must not leave the destructor; the handle is then released
    // without a proper end.
    try {
        if (active())
            rollback();
    } catch (const Error&) {
        release();
    }
    // Copied and checked as in closeClients(), since clients may unregister during the loop.
    const QList<TransactionClient*> clients = clients_;
    for (TransactionClient* client : clients) {
        if (clients_.contains(client))
            client->transactionDestroyed();
    }
    // Needs handle_ to be null, which the block above ensures; otherwise this call would throw.
    setDefaultDatabase(nullptr);
}

void Transaction::setDefaultDatabase(Database* database)
{
    if (database == database_)
        return;
    // The handle belongs to the old database's attachment, so the database can change only between
    // transactions.
    if (active())
        throw Error(QStringLiteral("Transaktion ist aktiv"));
    if (database_)
        database_->transactions_.removeOne(this);
    database_ = database;
    if (database_)
        database_->transactions_.append(this);
}

void Transaction::start()
{
    if (active())
        return;
    if (!database_)
        throw Error(QStringLiteral("Datenbank nicht zugewiesen"));
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3))
        .append(char(isc_tpb_write))
        .append(char(isc_tpb_read_committed))
        .append(char(isc_tpb_rec_version));
    if (lockTimeout > 0) {
        // The timeout is written as a length byte 4 and four bytes, lowest first: 300 seconds
        // become 44, 1, 0, 0.
        tpb.append(char(isc_tpb_wait)).append(char(isc_tpb_lock_timeout)).append(char(4));
        for (int shift = 0; shift < 32; shift += 8)
            tpb.append(char((lockTimeout >> shift) & 0xff));
    } else {
        tpb.append(char(isc_tpb_nowait));
    }
    Status status;
    Firebird::ITransaction* handle = database_->attachment()->startTransaction(
        status.get(), unsigned(tpb.size()),
        reinterpret_cast<const unsigned char*>(tpb.constData()));
    status.check();
    // Stored only after the check, so a failed start leaves the object inactive.
    handle_ = handle;
}

void Transaction::commit()
{
    closeClients();
    Status status;
    // The engine does a schema script's deferred work here, which can take seconds.
    runWhileActive([&] { handle()->commit(status.get()); });
    status.check();
    // Cleared before the notification, so that afterEnd sees an inactive transaction and may start
    // it again.
    handle_ = nullptr;
    notifyEnd(EndAction::Commit);
}

void Transaction::rollback()
{
    closeClients();
    Status status;
    handle()->rollback(status.get());
    status.check();
    handle_ = nullptr;
    notifyEnd(EndAction::Rollback);
}

void Transaction::commitRetaining()
{
    Status status;
    handle()->commitRetaining(status.get());
    status.check();
    notifyEnd(EndAction::CommitRetaining);
}

void Transaction::rollbackRetaining()
{
    Status status;
    handle()->rollbackRetaining(status.get());
    status.check();
    notifyEnd(EndAction::RollbackRetaining);
}

void Transaction::notifyEnd(EndAction action)
{
    if (afterEnd)
        afterEnd(action);
}

void Transaction::end(EndAction action)
{
    switch (action) {
    case EndAction::Rollback:
        rollback();
        break;
    case EndAction::RollbackRetaining:
        rollbackRetaining();
        break;
    case EndAction::Commit:
        commit();
        break;
    case EndAction::CommitRetaining:
        commitRetaining();
        break;
    }
}

void Transaction::executeImmediate(const QString& sql)
{
    statementStarting();
    start();
    database_->dropKeptStatements();
    const QByteArray text = sql.toUtf8();
    Status status;
    // The null pointers stand for the input and output messages: no parameters go in and no row
    // comes back.
    database_->attachment()->execute(status.get(), handle_, unsigned(text.size()), text.constData(),
                                     SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
    status.check(sql);
}

Firebird::ITransaction* Transaction::handle() const
{
    if (!handle_)
        throw Error(QStringLiteral("Transaktion nicht aktiv"));
    return handle_;
}

void Transaction::addClient(TransactionClient* client)
{
    if (!clients_.contains(client))
        clients_.append(client);
}

void Transaction::removeClient(TransactionClient* client)
{
    clients_.removeOne(client);
}

void Transaction::closeClients()
{
    // A client may remove itself or another (a dataset its cursor) while it closes.
    const QList<TransactionClient*> clients = clients_;
    for (TransactionClient* client : clients) {
        if (clients_.contains(client))
            client->transactionEnding();
    }
}

void Transaction::release()
{
    if (handle_)
        handle_->release();
    handle_ = nullptr;
}

} // namespace fb
