/*
 * Takes a statement from SQL text to rows: setSql parses it, prepare gets an engine statement from
 * the database's kept ones or from the server, and execute sends the parameter values and loads
 * the first row, if any. Rows arrive one at a time in row_, which fieldValue reads, and eof_ tells
 * whether there is a current one. close ends the cursor but leaves the statement prepared;
 * unprepare closes first, then hands the statement back for reuse or destroys it.
 */
#include "base/fb/query.h"

#include "base/fb/activity.h"
#include "base/fb/database.h"
#include "base/fb/error.h"
#include "base/fb/statement_pool_p.h"

#include <ibase.h>

namespace fb {

namespace {

const Value& nullValue()
{
    static const Value null;
    return null;
}

} // namespace

Query::Query(Transaction* transaction, QObject* parent) : QObject(parent)
{
    setTransaction(transaction);
}

Query::~Query()
{
    try {
        unprepare();
    } catch (const Error&) {
        // Handles of a lost connection are released either way.
    }
    if (transaction_)
        transaction_->removeClient(this);
}

void Query::setTransaction(Transaction* transaction)
{
    if (transaction == transaction_)
        return;
    // This must run while the old transaction is still set, because unprepare finds the kept
    // statements through that transaction's database.
    unprepare();
    if (transaction_)
        transaction_->removeClient(this);
    transaction_ = transaction;
    if (transaction_)
        transaction_->addClient(this);
}

Database* Query::database() const
{
    return transaction_ ? transaction_->defaultDatabase() : nullptr;
}

void Query::setSql(const QString& sql)
{
    // The prepared statement holds pointers to the parameter values, so here they are cleared in
    // place; replacing the list would leave those pointers dangling.
    if (keepStatement_ && prepared_ && sql == sql_) {
        close();
        for (int i = 0; i < params_.count(); ++i) {
            params_.at(i).clear();
            params_.at(i).setSecret(false);
        }
        return;
    }
    unprepare();
    sql_ = sql;
    parsed_ = parseNamedParams(sql);
    params_ = ParamList();
    params_.setNames(parsed_.names);
}

void Query::check(Status& status) const
{
    // The parameter trace is built only for an error.
    if (status.failed())
        status.check(sql_, params_.trace());
}

void Query::fail(const QString& message) const
{
    throw Error(message, sql_, params_.trace());
}

void Query::prepare()
{
    if (!transaction_)
        fail(QStringLiteral("Transaktion nicht zugewiesen"));
    Database* db = database();
    if (!db)
        fail(QStringLiteral("Datenbank nicht zugewiesen"));
    Firebird::IAttachment* attachment = db->attachment();
    // The connection id is compared too, because a statement handle belongs to the connection it
    // was prepared on.
    if (prepared_ && prepared_->connection == db->connectionId())
        return;
    unprepare();
    if (!transaction_->active()) {
        if (!autoStart_)
            fail(QStringLiteral("Transaktion nicht aktiv"));
        transaction_->start();
    }
    // The key is the positional text, so "ID = :A" and "ID = :B" both look up "ID = ?". The values
    // are bound to the positions afterwards, for this query's own parameters.
    if (StatementPool* kept = db->keptStatements())
        prepared_ = kept->take(parsed_.sql, db->connectionId());
    if (!prepared_) {
        const QByteArray text = parsed_.sql.toUtf8();
        Status status;
        Firebird::IStatement* statement =
            attachment->prepare(status.get(), transaction_->handle(), unsigned(text.size()),
                                text.constData(), SQL_DIALECT_V6, 0);
        check(status);
        auto prepared = std::make_unique<PreparedStatement>();
        // From here the new object owns the handle, so a check that throws below still frees the
        // statement.
        prepared->statement = statement;
        prepared->attachment = attachment;
        prepared->connection = db->connectionId();
        prepared->hasCursor =
            statement->getFlags(status.get()) & Firebird::IStatement::FLAG_HAS_CURSOR;
        check(status);
        prepared->ddl = statement->getType(status.get()) == isc_info_sql_stmt_ddl;
        check(status);
        Firebird::IMessageMetadata* in = statement->getInputMetadata(status.get());
        check(status);
        prepared->input.describe(in);
        in->release();
        Firebird::IMessageMetadata* out = statement->getOutputMetadata(status.get());
        check(status);
        prepared->output.setMetadata(out);
        out->release();
        prepared_ = std::move(prepared);
    }
    // The parameters stay in place until the next setSql, which unprepares.
    for (int index : std::as_const(parsed_.positionNames))
        prepared_->values.push_back(&params_.at(index).value());
    fields_.clear();
    for (const FieldDef& def : prepared_->output.fieldDefs())
        fields_.add(*this, def);
}

void Query::unprepare()
{
    close();
    fields_.clear();
    if (!prepared_)
        return;
    // What is not given back is destroyed at the end of this function: DDL, and statements of an
    // earlier connection.
    std::unique_ptr<PreparedStatement> prepared = std::move(prepared_);
    const Database* db = database();
    StatementPool* kept = db ? db->keptStatements() : nullptr;
    if (kept && !prepared->ddl && prepared->connection == db->connectionId())
        kept->give(parsed_.sql, std::move(prepared));
}

bool Query::isOpen() const
{
    return prepared_ && prepared_->cursor;
}

void Query::execute()
{
    // Dropped before close, which would otherwise ask the engine for a count that this run
    // replaces.
    rowsAffectedPending_ = false;
    close();
    statementStarting();
    prepare();
    // prepare returns early for a statement that is already prepared, without looking at the
    // transaction, so one that has ended since is started again here.
    if (!transaction_->active()) {
        if (!autoStart_)
            fail(QStringLiteral("Transaktion nicht aktiv"));
        transaction_->start();
    }
    PreparedStatement& p = *prepared_;
    if (p.ddl)
        database()->dropKeptStatements();
    Firebird::ITransaction* tra = transaction_->handle();
    try {
        p.input.build(p.attachment, tra, p.values);
    } catch (Error& e) {
        // build sees only positional values; the SQL and the named trace are added here.
        e.setStatement(sql_, params_.trace());
        throw;
    }

    Status& status = p.status;
    rowsAffected_ = 0;
    fetched_ = 0;
    if (p.hasCursor) {
        Firebird::IResultSet* cursor = p.statement->openCursor(
            status.get(), tra, p.input.metadata(), p.input.buffer(), p.output.metadata(), 0);
        check(status);
        // Stored only after the check, so a failed open leaves isOpen false.
        p.cursor = cursor;
        eof_ = false;
        fetchRow();
        return;
    }
    // A statement without a row to give takes no output message.
    const bool hasRow = !p.output.fieldDefs().empty();
    p.statement->execute(status.get(), tra, p.input.metadata(), p.input.buffer(),
                         hasRow ? p.output.metadata() : nullptr,
                         hasRow ? p.output.buffer() : nullptr);
    check(status);
    // Reached only without a cursor; after a SELECT, rowsAffected stays 0.
    rowsAffectedPending_ = true;
    if (hasRow) {
        // An executable procedure's or a RETURNING clause's one row.
        p.output.read(p.attachment, tra, row_, blobsOnRequest_);
        fetched_ = 1;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::fetchRow()
{
    PreparedStatement& p = *prepared_;
    Status& status = p.status;
    const int result = p.cursor->fetchNext(status.get(), p.output.buffer());
    check(status);
    // Errors have already thrown, so this means no more rows. fetched_ is left alone: with three
    // rows it stays 3 after the fourth fetch.
    if (result != Firebird::IStatus::RESULT_OK) {
        eof_ = true;
        row_.clear();
        return;
    }
    p.output.read(p.attachment, transaction_->handle(), row_, blobsOnRequest_);
    ++fetched_;
}

bool Query::next()
{
    // An executable procedure's row has no cursor behind it, so the first call after execute
    // already ends here.
    if (!isOpen() || eof_) {
        eof_ = true;
        row_.clear();
        return false;
    }
    fetchRow();
    return !eof_;
}

bool Query::readBlob(int index, const std::function<void(QByteArrayView)>& segment)
{
    if (!prepared_ || eof_)
        return false;
    // The id comes from the message buffer, not from row_, so this works although the field reads
    // NULL, and also after takeRow. The buffer must still hold the current row, hence the eof_
    // test above.
    const std::optional<ISC_QUAD> id = prepared_->output.blobId(size_t(index));
    if (!id)
        return false;
    readBlobSegments(prepared_->attachment, transaction_->handle(), *id, segment);
    return true;
}

qint64 Query::rowsAffected() const
{
    // The flag falls before the engine is asked, so a failed request is not repeated by the next
    // call.
    if (std::exchange(rowsAffectedPending_, false)) {
        Status status;
        rowsAffected_ = qint64(prepared_->statement->getAffectedRecords(status.get()));
        check(status);
    }
    return rowsAffected_;
}

void Query::close()
{
    // The count is taken before the statement or its transaction ends.
    try {
        rowsAffected();
    } catch (const Error&) {
        rowsAffected_ = 0; // a lost connection counts nothing
    }
    row_.clear();
    eof_ = true;
    if (!isOpen())
        return;
    // Emptied first, so the query counts as closed whatever the engine answers. A successful close
    // gives up the reference itself; release is for the failed case.
    Firebird::IResultSet* cursor = std::exchange(prepared_->cursor, nullptr);
    Status status;
    cursor->close(status.get());
    if (status.failed())
        cursor->release();
}
void Query::transactionEnding()
{
    close();
}

void Query::transactionDestroyed()
{
    close();
    // The destructor and setTransaction test this pointer before calling removeClient, so neither
    // touches the destroyed transaction.
    transaction_ = nullptr;
}

const Value& Query::fieldValue(int index) const
{
    // row_ is empty after the last row, close or takeRow, so valid field indexes land here too and
    // read NULL.
    if (index < 0 || size_t(index) >= row_.size())
        return nullValue();
    return row_[size_t(index)];
}

void Query::setFieldValue(int index, const Value&)
{
    fail(QStringLiteral("Feld %1 ist schreibgeschützt").arg(fields_.at(index).name()));
}

} // namespace fb
