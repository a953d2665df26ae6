#pragma once

#include "base/db/db_exec.h"
#include "base/fb/query.h"

#include <QString>
#include <memory>
#include <unordered_map>

namespace fb {
class Transaction;
}

// The statements of a module that runs the same few texts again and again (a run over every
// payer, an import over every line): each text is prepared on its first use and kept, where one
// query given text after text prepares each of them anew at every call.
class QuyStatements
{
public:
    explicit QuyStatements(fb::Transaction* transaction = nullptr) : transaction_(transaction) {}

    // Another transaction drops the kept statements.
    void setTransaction(fb::Transaction* transaction);
    // The query of the converted text, prepared once, with every parameter NULL.
    fb::Query& statement(const QString& sql);
    // The statement with the parameters set by name, executed; a select's cursor stays open for
    // the caller to read and close.
    fb::Query& exec(const QString& sql, QuySqlParams params);

private:
    fb::Transaction* transaction_;
    std::unordered_map<QString, std::unique_ptr<fb::Query>> statements_;
};
