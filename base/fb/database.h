#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace Firebird {
class IAttachment;
}

namespace fb {

class StatementPool;
class Transaction;

// Where and as whom to connect.
struct ConnectionParams
{
    // Empty: the embedded engine opens the local file. Otherwise a Firebird server, given as
    // "host" or "host/port".
    QString server;
    QString database; // file path, or an alias known to the server
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;

    bool embedded() const { return server.trimmed().isEmpty(); }
    // "path", "host:path" or "host/port:path".
    QString connectString() const;
    // A file the embedded engine has just made (it gives new files to its group) becomes
    // readable by the user alone; a server's files are the server's business.
    void makeFilePrivate() const;
    // The engine runs on this machine: the embedded one, or a server on the loopback address or
    // under this host's name, so its file paths are local paths too.
    bool onThisHost() const;
};

// How a new database is made. The defaults are those of the program's schema.
struct CreateOptions
{
    int pageSize = 4096;
    int dialect = 3;
    QString defaultCharacterSet = QStringLiteral("UNICODE_FSS");
    // Off: written pages reach the disk when the system flushes them, not at every commit. Much
    // faster while a new file is built; unsafe for data, so switched on when the file is done.
    bool forcedWrites = true;
};

// One connection to a Firebird database. The connection always talks UTF8, so that every
// character a user types is stored. Detaching rolls back the transactions still active.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void attach(const ConnectionParams& params);
    void create(const ConnectionParams& params, const CreateOptions& options = {});
    void detach();
    // Lets go of a connection that broke off without asking the server, which no longer knows
    // it: its transactions end as rolled back and it is no longer connected.
    void abandon();
    // Detaches and deletes the database file.
    void drop();
    // Switches the forced writes of the database (see CreateOptions) through a connection of its
    // own; this one may stay attached.
    static void setForcedWrites(const ConnectionParams& params, bool on);
    bool connected() const { return attachment_ != nullptr; }
    const ConnectionParams& params() const { return params_; }
    // Changes with every attach, so that statements prepared on an earlier connection are
    // recognised as stale.
    quint64 connectionId() const { return connectionId_; }

    // The server's version text, such as "LI-V3.0.11.33637 Firebird 3.0".
    QString serverVersion();
    // Runs one statement (DDL as a rule) in a transaction of its own and commits it.
    void executeImmediate(const QString& sql);

    // Throws fb::Error "Datenbank nicht verbunden" when not connected.
    Firebird::IAttachment* attachment() const;

private:
    friend class KeptStatements;
    friend class Query;
    friend class Transaction;
    // forcedWrites: -1 leaves them as they are, else 0 or 1.
    void open(const ConnectionParams& params, const CreateOptions* create, int forcedWrites = -1);
    // The idle statements while a KeptStatements scope lives, else nullptr.
    StatementPool* keptStatements() const { return keptStatements_.get(); }
    // Before a change of the tables, which a prepared statement would not see.
    void dropKeptStatements();

    Firebird::IAttachment* attachment_ = nullptr;
    ConnectionParams params_;
    quint64 connectionId_ = 0;
    QList<Transaction*> transactions_;
    int keptScopes_ = 0;
    std::unique_ptr<StatementPool> keptStatements_;
};

// While one lives (they nest), a query on the database that lets go of its prepared statement
// leaves it to the next query of the same text, which then skips the engine's parsing and
// optimising: for a run that gives the same texts again and again to queries of its own. The
// statements are freed when the last scope ends, on detach and before a statement changes the
// tables. The database outlives the scope; with none it keeps nothing.
class KeptStatements
{
public:
    // The idle statements kept at most; the least recently used go first.
    static constexpr size_t kLimit = 200;

    explicit KeptStatements(Database* database);
    ~KeptStatements();
    KeptStatements(const KeptStatements&) = delete;
    KeptStatements& operator=(const KeptStatements&) = delete;

private:
    Database* database_;
};

} // namespace fb
