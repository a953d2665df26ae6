#pragma once

#include "base/fb/abstract_data_set.h"
#include "base/fb/params.h"
#include "base/fb/transaction.h"

#include <memory>

namespace fb {

class Database;
class Query;

// A SELECT opened on a transaction, its rows held in memory. Changes are written through the
// given insert, update and delete statements, or through statements generated for the update
// table and its key fields. Without an update table set, the one table all columns come from is
// taken, with its field ID as key. Statement parameters name fields (":NAME" the new value,
// ":OLD_NAME" the value before the edit). A commit or rollback of the transaction closes the
// dataset; the retaining variants keep it open.
//
// With a fetch packet the select reads that many rows on open and keeps its cursor in the
// transaction for the rest, which come as a view scrolls (canFetchMore/fetchMore), so a list of
// 100 000 rows opens as fast as one of 1 000.
class DataSet : public AbstractDataSet, private TransactionClient
{
    Q_OBJECT

public:
    explicit DataSet(Transaction* transaction = nullptr, QObject* parent = nullptr);
    ~DataSet() override;

    Transaction* transaction() const { return transaction_; }
    void setTransaction(Transaction* transaction);
    Database* database() const;

    const QString& selectSql() const { return selectSql_; }
    // Closes the dataset; the parameters are those of the new text, all NULL.
    void setSelectSql(const QString& sql);
    ParamList& params() { return params_; }
    Param& param(const QString& name) { return params_.byName(name); }
    Param* findParam(const QString& name) { return params_.find(name); }

    QString insertSql, updateSql, deleteSql, refreshSql;
    QString updateTable;
    QString keyFields; // names separated by ";"
    bool autoStartTransaction = true;
    // Rows read at open and by each fetchMore(); 0 reads every row at open.
    int fetchPacket = 0;
    // An edited or deleted row is written only when the columns the generated statement writes
    // still hold the values read, so that a change made meanwhile by another workstation is not
    // overwritten: otherwise RowChangedError and nothing changes. Also a row gone meanwhile.
    bool refuseChangedRows = false;

    // Reads the current row again from the database.
    void refreshRecord();
    // Opens the select again and returns to the row with the same key.
    void fullRefresh();
    // The select's parameters as "NAME = value" lines, for error reports.
    QString paramTrace() const { return params_.trace(); }

    bool canModify() const override;

protected:
    void internalOpen() override;
    void internalClose() override;
    bool hasMoreRows() const override { return cursor_ != nullptr; }
    std::vector<Row> readMoreRows(int count) override;
    void internalPost(Row& row, bool inserting) override;
    void internalDelete(const Row& row) override;

private:
    void transactionEnding() override;
    void transactionDestroyed() override;
    void ensureTransaction();
    QString effectiveUpdateTable() const;
    QStringList effectiveKeyFields() const;
    // Runs the insert, update or delete; RowChangedError when it should have changed a row and
    // found none.
    void runChange(const QString& sql, const Row& row, const Row& old, bool mustChangeRow);
    // The key conditions of an update or delete, with the written columns when changed rows are
    // refused.
    QStringList rowConditions(const QString& table) const;
    QString columnOf(const Field& field) const;

    Transaction* transaction_ = nullptr;
    QString selectSql_;
    ParamList params_;
    std::unique_ptr<Query> cursor_; // the open select while rows are still to be read
};

} // namespace fb
