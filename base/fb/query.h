#pragma once

#include "base/fb/field.h"
#include "base/fb/message.h"
#include "base/fb/params.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>
#include <vector>

namespace fb {

class Database;
class Status;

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

    // Start the transaction on execute when it is not active (on by default).
    bool autoStartTransaction() const { return autoStart_; }
    void setAutoStartTransaction(bool on) { autoStart_ = on; }

    ParamList& params() { return params_; }
    const ParamList& params() const { return params_; }
    Param& param(const QString& name) { return params_.byName(name); }
    Param* findParam(const QString& name) { return params_.find(name); }

    void prepare();
    bool prepared() const { return statement_ != nullptr; }
    void unprepare();

    void execute();
    // Moves to the next row; false (and eof) when there is none.
    bool next();
    bool eof() const { return eof_; }
    bool isOpen() const { return cursor_ != nullptr; }
    void close();

    // Rows fetched since execute (1 after execute when a row exists).
    int recordCount() const { return fetched_; }
    // Rows inserted, updated or deleted by the last execute.
    qint64 rowsAffected() const { return rowsAffected_; }

    const FieldList& fields() const { return fields_; }
    int fieldCount() const { return fields_.count(); }
    Field& field(int index) const { return fields_.at(index); }
    Field& fieldByName(const QString& name) const { return fields_.byName(name); }
    Field* findField(const QString& name) const { return fields_.find(name); }

    // The parameters as "NAME = value" lines, for error reports.
    QString paramTrace() const { return params_.trace(); }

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

    Firebird::IStatement* statement_ = nullptr;
    Firebird::IAttachment* preparedOn_ = nullptr;
    quint64 preparedConnection_ = 0;
    Firebird::IResultSet* cursor_ = nullptr;
    Firebird::IMessageMetadata* described_ = nullptr; // the statement's input message
    InputMessage input_;
    OutputMessage output_;
    FieldList fields_;
    std::vector<Value> row_;
    bool eof_ = true;
    int fetched_ = 0;
    qint64 rowsAffected_ = 0;
};

} // namespace fb
