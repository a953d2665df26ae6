#pragma once

#include "base/fb/database.h"
#include "database/ib_def.h"

#include <memory>

namespace fb {
class DataSet;
class Query;
class Transaction;
} // namespace fb

// The schema component bound to one Firebird connection and one transaction, in which every
// statement of the open, the comparison and the upgrade runs. The connection and transaction
// belong to the caller and must outlive the binding's use of them.
class TZymFIBDef : public TZymIBDef
{
public:
    TZymFIBDef() = default;

    fb::Database* database() const { return database_; }
    void setDatabase(fb::Database* database) { database_ = database; }
    fb::Transaction* transaction() const { return transaction_; }
    void setTransaction(fb::Transaction* transaction) { transaction_ = transaction; }
    // Where and as whom the bound database connects, and creates a missing file.
    const fb::ConnectionParams& connectionParams() const { return params_; }
    void setConnectionParams(const fb::ConnectionParams& params) { params_ = params; }

    bool IsConnected() override;
    void Disconnect() override;
    // Raises "Keine Transaktion zugewiesen" or "Keine Database zugewiesen".
    void CheckAssigned() override;
    // Connects; creates the database only when its file does not exist.
    TibDBOpenResult ConnectOrCreate() override;
    bool IsScriptChanged(const QString& script, TDateTime& storedDate, bool& tableExists) override;
    bool IsScriptStored(const QByteArray& fingerprint) override;
    // True when this is the only user attachment running a statement at the moment.
    bool IsExclusive() override;
    // Only domains can need an ALTER: one that is narrower than the model's.
    bool IsItemCurrent(const TZymIBDefItem& item) override;
    // A NUMERIC domain gets the model's scale with a precision that keeps the integer digits
    // the database has, which the engine accepts where the model's precision would shrink them.
    QString DomainAlterType(const TDomainItem& domain) override;
    // A refused statement rolls the transaction back, shows the server's message and the
    // statement's beginning, and ends the run with a silent abort.
    void ExecuteScript(const QStringList& script, TZymIBDefProgress* progress) override;
    void StoreScript(const QStringList& script, TDateTime date) override;
    void FinishCreation() override;
    bool IsPersistentTable(const TTableItem& table) override;
    // The source of a stored procedure (CREATE form) or of a table trigger as stored.
    void ExtractSource(TIBItemKind kind, const QString& name, QStringList& lines) override;
    void ListObjects(TIBItemKind kind, const QString& parentName, QStringList& names) override;

    // A query on the bound transaction, started, with the given text; the caller owns it.
    std::unique_ptr<fb::Query> CreateQuery(const QString& sql);
    // A dataset on the bound transaction with the given select, not yet open.
    std::unique_ptr<fb::DataSet> CreateDataSet(const QString& select);

private:
    // A new file, without forced writes and with the in-creation mark until FinishCreation.
    void CreateDatabase();
    // The file carries the mark: its creation did not finish.
    bool CreationUnfinished();
    // The stored create script of the row, read in the character set of its column.
    QString storedScript(fb::Query& row, int charset);
    bool IsDomainCurrent(const TDomainItem& domain);
    // Precision and scale of a stored NUMERIC domain; false when it is none.
    bool storedNumeric(const QString& domain, int& precision, int& scale);
    void RollbackAfterFailure();
    // A column of the domain is part of a primary, unique or foreign key.
    bool IsKeyDomain(const TDomainItem& domain);

    fb::Database* database_ = nullptr;
    fb::Transaction* transaction_ = nullptr;
    fb::ConnectionParams params_;
};

// Lists the names of the existing objects of a kind from the system tables, upper-cased and
// trimmed, sorted by name; the parts of a table (columns, indexes, foreign keys, triggers) of
// the named parent table. A transaction that was not active is committed again.
void ListSystemObjects(fb::Transaction* transaction, QStringList& names, TIBItemKind kind,
                       bool clear, const QString& parentName);
