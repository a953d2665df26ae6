#pragma once

#include "base/fb/database.h"
#include "base/fb/transaction.h"
#include "tests/support/temp_dir.h"

#include <QString>
#include <QStringList>

namespace vt::test {

// A private copy of the schema template database (schema_template.h), connected, with one
// transaction for the test's own statements.
class SchemaDatabase
{
public:
    SchemaDatabase();
    ~SchemaDatabase();

    fb::Database& database() { return database_; }
    fb::Transaction& transaction() { return transaction_; }
    // The connection parameters of the copy, for a second connection.
    fb::ConnectionParams params() const;

    // Runs a statement in a transaction of its own and commits it.
    void execute(const QString& sql);
    // The first column of the first row as text, read in a transaction of its own; "<null>" for
    // NULL, empty when there is no row.
    QString value(const QString& sql);
    // The number of rows of the select.
    int count(const QString& sql);
    // The rows of the select as "a|b|c" lines ("<null>" for NULL), read in a transaction of
    // their own that is committed, so they show what was committed and keep what a selectable
    // procedure wrote.
    QStringList rows(const QString& sql);

private:
    TempDir dir_;
    QString path_;
    fb::Database database_;
    fb::Transaction transaction_;
};

} // namespace vt::test
