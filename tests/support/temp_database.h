#pragma once

#include "base/fb/database.h"
#include "base/fb/transaction.h"
#include "tests/support/temp_dir.h"

#include <QString>

namespace vt::test {

// An empty embedded database in a temporary folder, created as the program creates its
// databases and connected; removed with the folder.
class TempDatabase
{
public:
    TempDatabase();
    ~TempDatabase();

    fb::Database& database() { return database_; }
    // A transaction on the database for the test's own statements.
    fb::Transaction& transaction() { return transaction_; }
    QString path() const { return path_; }
    const TempDir& folder() const { return dir_; }
    // Runs DDL (or any statement without parameters) and commits it.
    void execute(const QString& sql);
    // The connection parameters of the file, for a second connection or a re-attach.
    fb::ConnectionParams params() const;

private:
    TempDir dir_;
    QString path_;
    fb::Database database_;
    fb::Transaction transaction_;
};

} // namespace vt::test
