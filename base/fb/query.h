#pragma once

#include "base/fb/field.h"
#include "base/fb/params.h"
#include "base/fb/transaction.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace fb {

class Database;
class Status;
struct PreparedStatement;

// A statement with ":NAME" parameters on a transaction: prepare, execute, fetch. A SELECT (or a
// selectable procedure) opens a cursor and stands on its first row after execute(); an
// executable procedure's output row is the current row. Fields are read-only.
class Query : public QObject, public FieldOwner, private TransactionClient
{
    Q_OBJECT

public:
    explicit Query(Transaction* transaction = nullptr, QObject* parent = nullptr);
    ~Query() override;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Transaction* transaction() const { return transaction_; }
    void setTransaction(Transaction* transaction);
    // The transaction's default database.
    Database* database() const;

    const QString& sql() const { return sql_; }
    // Closes and unprepares; the parameters are those of the new text, all NULL.
    void setSql(const QString& sql);
    // A query kept for one run of a loop: setting its current text again keeps the prepared
    // statement (the parameters still start NULL). Off by default, since a statement prepared
    // before a change of the tables would not see it.
    void setKeepStatement(bool on) { keepStatement_ = on; }

    // Start the transaction on execute when it is not active (on by default).
    bool autoStartTransaction() const { return autoStart_; }
    void setAutoStartTransaction(bool on) { autoStart_ = on; }

    ParamList& params() { return params_; }
    const ParamList& params() const { return params_; }
    // Looks the name up (names are compared ignoring case); throws fb::Error "Parameter NAME
    // nicht gefunden" for an unknown one. The parameter stays valid until the next setSql.
    Param& param(const QString& name) { return params_.byName(name); }
    Param* findParam(const QString& name) { return params_.find(name); }

    void prepare();
    bool prepared() const { return prepared_ != nullptr; }
    void unprepare();

    void execute();
    // Moves to the next row; false (and eof) when there is none.
    bool next();
    bool eof() const { return eof_; }
    bool isOpen() const;
    void close();

    // Rows fetched since execute (1 after execute when a row exists).
    int recordCount() const { return fetched_; }
    // Rows inserted, updated or deleted by the last execute; asked of the engine only when wanted.
    qint64 rowsAffected() const;

    const FieldList& fields() const { return fields_; }
    int fieldCount() const { return fields_.count(); }
    Field& field(int index) const { return fields_.at(index); }
    Field& fieldByName(const QString& name) const { return fields_.byName(name); }
    Field* findField(const QString& name) const { return fields_.find(name); }

    // The parameters as "NAME = value" lines, for error reports.
    QString paramTrace() const { return params_.trace(); }

    // Blob columns are not read with each row, their fields reading NULL, but on request by
    // readBlob: for a blob too large to be held whole.
    void setBlobsOnRequest(bool on) { blobsOnRequest_ = on; }
    // Hands the current row's blob in the column to segment piece by piece; false when it is
    // NULL or the column holds no blob.
    bool readBlob(int index, const std::function<void(QByteArrayView)>& segment);

    // Hands the current row's values over (a dataset's load); the fields read NULL until the
    // next row.
    std::vector<Value> takeRow() { return std::move(row_); }

    const Value& fieldValue(int index) const override;
    void setFieldValue(int index, const Value& value) override;

private:
    void transactionEnding() override;
    void transactionDestroyed() override;
    void fetchRow();
    [[noreturn]] void fail(const QString& message) const;
    void check(Status& status) const;

    Transaction* transaction_ = nullptr;
    QString sql_;
    ParsedSql parsed_;
    ParamList params_;
    bool autoStart_ = true;
    bool keepStatement_ = false;
    bool blobsOnRequest_ = false;

    std::unique_ptr<PreparedStatement> prepared_;
    FieldList fields_;
    std::vector<Value> row_;
    bool eof_ = true;
    int fetched_ = 0;
    mutable qint64 rowsAffected_ = 0;
    mutable bool rowsAffectedPending_ = false;
};

// A query kept for one run of a loop, whose statement is prepared once for the whole run.
class KeptQuery : public Query
{
public:
    explicit KeptQuery(Transaction* transaction) : Query(transaction) { setKeepStatement(true); }
};

} // namespace fb
