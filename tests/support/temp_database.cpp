/*
 * Creates a database file in a temporary folder on construction and detaches it on destruction,
 * before the members, and with them the folder, go.
 */
#include "tests/support/temp_database.h"

namespace vt::test {

TempDatabase::TempDatabase()
    : path_(dir_.file(QStringLiteral("test.fdb"))), transaction_(&database_)
{
    database_.create(params());
}

TempDatabase::~TempDatabase()
{
    // An exception leaving a destructor would terminate the test process.
    try {
        database_.detach();
    } catch (const std::exception&) {
        // The folder goes away regardless.
    }
}

void TempDatabase::execute(const QString& sql)
{
    database_.executeImmediate(sql);
}

fb::ConnectionParams TempDatabase::params() const
{
    fb::ConnectionParams params;
    params.database = path_;
    return params;
}

} // namespace vt::test
