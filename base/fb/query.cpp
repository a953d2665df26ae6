#include "base/fb/query.h"

#include "base/fb/database.h"
#include "base/fb/error.h"
#include "base/fb/status.h"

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
    if (statement_ && preparedConnection_ == db->connectionId())
        return;
    unprepare();
    if (!transaction_->active()) {
        if (!autoStart_)
            fail(QStringLiteral("Transaktion nicht aktiv"));
        transaction_->start();
    }
    const QByteArray text = parsed_.sql.toUtf8();
    Status status;
    Firebird::IStatement* statement =
        attachment->prepare(status.get(), transaction_->handle(), unsigned(text.size()),
                            text.constData(), SQL_DIALECT_V6, 0);
    check(status);
    statement_ = statement;
    preparedOn_ = attachment;
    preparedConnection_ = db->connectionId();

    described_ = statement_->getInputMetadata(status.get());
    check(status);
    Firebird::IMessageMetadata* out = statement_->getOutputMetadata(status.get());
    check(status);
    output_.setMetadata(out);
    out->release();
    fields_.clear();
    for (const FieldDef& def : output_.fieldDefs())
        fields_.add(*this, def);
}

void Query::unprepare()
{
    close();
    fields_.clear();
    output_.reset();
    input_.reset();
    if (described_)
        described_->release();
    described_ = nullptr;
    if (!statement_)
        return;
    Status status;
    statement_->free(status.get());
    if (status.failed())
        statement_->release();
    statement_ = nullptr;
    preparedOn_ = nullptr;
    preparedConnection_ = 0;
}

void Query::execute()
{
    close();
    prepare();
    if (!transaction_->active()) {
        if (!autoStart_)
            fail(QStringLiteral("Transaktion nicht aktiv"));
        transaction_->start();
    }
    Firebird::IAttachment* attachment = preparedOn_;
    Firebird::ITransaction* tra = transaction_->handle();
    QList<Value> values;
    for (int index : std::as_const(parsed_.positionNames))
        values.append(params_.at(index).value());

    Status status;
    try {
        input_.build(attachment, tra, described_, values);
    } catch (Error& e) {
        e.setStatement(sql_, params_.trace());
        throw;
    }

    rowsAffected_ = 0;
    fetched_ = 0;
    if (statement_->getFlags(status.get()) & Firebird::IStatement::FLAG_HAS_CURSOR) {
        Firebird::IResultSet* cursor = statement_->openCursor(
            status.get(), tra, input_.metadata(), input_.buffer(), output_.metadata(), 0);
        check(status);
        cursor_ = cursor;
        eof_ = false;
        fetchRow();
        return;
    }
    statement_->execute(status.get(), tra, input_.metadata(), input_.buffer(), output_.metadata(),
                        output_.buffer());
    check(status);
    rowsAffected_ = qint64(statement_->getAffectedRecords(status.get()));
    check(status);
    if (fields_.count() > 0) {
        // An executable procedure's or a RETURNING clause's one row.
        row_ = output_.read(attachment, tra);
        fetched_ = 1;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::fetchRow()
{
    Status status;
    const int result = cursor_->fetchNext(status.get(), output_.buffer());
    check(status);
    if (result != Firebird::IStatus::RESULT_OK) {
        eof_ = true;
        row_.clear();
        return;
    }
    row_ = output_.read(preparedOn_, transaction_->handle());
    ++fetched_;
}

bool Query::next()
{
    if (!cursor_ || eof_) {
        eof_ = true;
        row_.clear();
        return false;
    }
    fetchRow();
    return !eof_;
}

void Query::close()
{
    row_.clear();
    eof_ = true;
    if (!cursor_)
        return;
    Status status;
    cursor_->close(status.get());
    if (status.failed())
        cursor_->release();
    cursor_ = nullptr;
}

void Query::transactionEnding()
{
    close();
}

void Query::transactionDestroyed()
{
    close();
    transaction_ = nullptr;
}

const Value& Query::fieldValue(int index) const
{
    if (index < 0 || size_t(index) >= row_.size())
        return nullValue();
    return row_[size_t(index)];
}

void Query::setFieldValue(int index, const Value&)
{
    fail(QStringLiteral("Feld %1 ist schreibgeschützt").arg(fields_.at(index).name()));
}

} // namespace fb
