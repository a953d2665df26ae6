/*
 * Checks that upgrading an existing database rebuilds its procedures and triggers without losing
 * data. The test stores a setting, removes the bookkeeping table, disconnects and opens the same
 * file again through a schema definition of its own. The counts must match those of a new
 * database, and one update shows that a rebuilt trigger works.
 */
#include "base/fb/query.h"
#include "database/fib_def.h"
#include "database/schema/suite_schema.h"
#include "tests/database/suite_database.h"

#include <gtest/gtest.h>

namespace {

// Returns an empty string when the query has no row, and closes the query so that the transaction
// can be used again.
QString scalar(fb::Transaction& transaction, const QString& sql)
{
    fb::Query query(&transaction);
    query.setSql(sql);
    query.execute();
    const QString value = query.eof() ? QString() : query.field(0).asString().trimmed();
    query.close();
    return value;
}

// A database without the schema's bookkeeping table is upgraded in full: every trigger and
// procedure is dropped and created again, callers before callees and back, and the data stay.
TEST(ProcedureUpgrade, UpgradeCreatesProceduresAndTriggersAgain)
{
    vt::test::SuiteDatabase db;
    db.exec("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (1, 'BUNDESLAND', 'NW')");
    // The setting must be committed before the detach, or the second connection would not see it.
    db.transaction().commit();
    db.database().executeImmediate("DROP TABLE ZYM$UPDATE");
    db.database().detach();

    fb::Database database;
    fb::Transaction transaction(&database);
    TZymFIBDef def;
    fb::ConnectionParams params;
    params.database = db.path();
    def.setConnectionParams(params);
    def.setDatabase(&database);
    def.setTransaction(&transaction);
    fillSuiteSchema(def);
    // iboChange tells that an existing database was upgraded, not created. The test stops here
    // otherwise, since the queries below need the open connection.
    ASSERT_EQ(def.Open(nullptr, false, TDateTime::encodeDate(2025, 3, 1)), iboChange);

    EXPECT_EQ(scalar(transaction, "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME "
                                  "STARTING 'VQ_'"),
              "179");
    EXPECT_EQ(scalar(transaction, "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0"),
              "66");
    fb::Query update(&transaction);
    update.setSql("UPDATE VQ_PAR SET WERT = 'BE' WHERE ID = 1");
    update.execute();
    // The old value NW in the log entry shows that the row outlived the upgrade, and the entry
    // itself that the trigger fires.
    EXPECT_EQ(scalar(transaction, "SELECT MELDUNG FROM VQ_LOGBUCH"), "BUNDESLAND;Alt;NW;Neu;BE;");
    transaction.rollback();
    database.detach();
}

} // namespace
