/*
 * Builds a current database, strips it back to an older state, and opens it again through
 * TZymFIBDef to see the missing index return. The first connection must be detached before the
 * second one, with its own database and transaction objects, opens the same path.
 */
#include "base/fb/query.h"
#include "database/fib_def.h"
#include "database/schema/suite_schema.h"
#include "tests/database/suite_database.h"

#include <gtest/gtest.h>

namespace {

// A database made before the account + date index gets it on the next open, its entries kept.
TEST(EntryIndexUpgrade, AnOlderDatabaseGetsTheAccountDateIndex)
{
    vt::test::SuiteDatabase db;
    db.exec("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (1, 'Kasse', 'K')");
    db.exec("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, BETRAG, DATUM) VALUES (1, 1, 'E', 5, "
            "'2024-03-01')");
    // The entry has to be committed, or it would be lost with the detach and the row count at the
    // end would prove nothing.
    db.transaction().commit();
    db.database().executeImmediate("DROP INDEX IDX_VQ_QIVEA_QIV_DATUM");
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
    // The open must report a change, since the schema filled in above has an index that the
    // database lacks.
    ASSERT_EQ(def.Open(nullptr, false, TDateTime::encodeDate(2025, 3, 1)), iboChange);

    fb::Query query(&transaction);
    // The inner query sorts by position because the column order matters: the account leads, the
    // date follows.
    query.setSql("SELECT LIST(F, ',') FROM (SELECT TRIM(RDB$FIELD_NAME) F FROM "
                 "RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'IDX_VQ_QIVEA_QIV_DATUM' ORDER BY "
                 "RDB$FIELD_POSITION)");
    query.execute();
    EXPECT_EQ(query.field(0).asString(), QStringLiteral("QIV_ID,DATUM"));
    query.close();
    query.setSql("SELECT COUNT(*) FROM VQ_QIVEA");
    query.execute();
    EXPECT_EQ(query.field(0).asInteger(), 1);
    query.close();
    transaction.rollback();
    database.detach();
}

} // namespace
