#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace Firebird {
class ITransaction;
}

namespace fb {

class Database;

// Something that keeps engine resources inside a transaction and must let go of them before the
// transaction ends for good (a query's open cursor).
class TransactionClient
{
public:
    virtual ~TransactionClient() = default;
    virtual void transactionEnding() = 0;
    // The transaction object is being destroyed: forget it.
    virtual void transactionDestroyed() = 0;
};

// One transaction on a database: read committed, record versions; a row locked by another
// transaction fails at once, or after the lock timeout when one is set. A connection may have
// several at once. Destroying an active transaction rolls it back.
class Transaction
{
public:
    // The end actions, numbered as the helpers pass them.
    enum class EndAction
    {
        Rollback = 0,
        RollbackRetaining = 1,
        Commit = 2,
        CommitRetaining = 3
    };

    explicit Transaction(Database* database = nullptr);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Seconds a statement waits for a row another transaction holds before it fails with a lock
    // conflict; 0 fails at once. Takes effect at the next start.
    static constexpr int kWorkstationLockTimeout = 5;
    int lockTimeout = 0;

    Database* defaultDatabase() const { return database_; }
    void setDefaultDatabase(Database* database);

    bool active() const { return handle_ != nullptr; }
    // Starts the transaction; nothing when it is already active.
    void start();
    void commit();
    void rollback();
    void commitRetaining();
    void rollbackRetaining();
    void end(EndAction action);

    // Runs one statement without parameters (DDL as a rule), starting the transaction if need be.
    void executeImmediate(const QString& sql);

    // Throws fb::Error "Transaktion nicht aktiv" when not active.
    Firebird::ITransaction* handle() const;

    // Runs after every end that the engine carried out (commit, rollback and their retaining
    // variants, however they were called), with the action.
    std::function<void(EndAction)> afterEnd;

    void addClient(TransactionClient* client);
    void removeClient(TransactionClient* client);

private:
    friend class Database;
    void closeClients();
    void release();
    void notifyEnd(EndAction action);

    Database* database_ = nullptr;
    Firebird::ITransaction* handle_ = nullptr;
    QList<TransactionClient*> clients_;
};

} // namespace fb
