#pragma once

#include "base/fb/database.h"
#include "base/fb/transaction.h"
#include "tests/support/temp_dir.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vt::test {

// A private copy of the schema template database (schema_template.h), connected, with one
// transaction for the test's statements, which stay uncommitted unless the test commits.
class SuiteDatabase
{
public:
    SuiteDatabase();
    ~SuiteDatabase();

    fb::Database& database() { return database_; }
    // The copy's file; it lives as long as this object.
    QString path() const { return path_; }
    fb::Transaction& transaction() { return transaction_; }

    // Runs a statement on the test's transaction.
    void exec(const QString& sql);
    // The rows of a query, every value as text and NULL as "<null>"; dates as "yyyy-mm-dd" when
    // the query casts them to VARCHAR.
    QList<QStringList> rows(const QString& sql);
    // The first value of the first row ("<null>" when NULL, empty when there is no row).
    QString value(const QString& sql);
    // The message of the error a statement raises, empty when it succeeds.
    QString error(const QString& sql);

private:
    TempDir dir_;
    QString path_;
    fb::Database database_;
    fb::Transaction transaction_;
};

} // namespace vt::test
