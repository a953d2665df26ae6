#include "base/errors.h"
#include "base/fb/query.h"
#include "database/fib_def.h"
#include "database/schema/suite_schema.h"
#include "tests/database/suite_database.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

QString scalar(fb::Transaction& transaction, const QString& sql)
{
    fb::Query query(&transaction);
    query.setSql(sql);
    query.execute();
    const QString value = query.eof() ? QString() : query.field(0).asString().trimmed();
    query.close();
    return value;
}

// An upgrade that a row refuses (here an orphan that blocks a foreign key added again) changes
// nothing: the procedures and triggers are all there, the stored script is the old one, and
// the message names the statement and the table of the blocking rows.
TEST(SchemaUpgradeRefused, LeavesTheDatabaseAsItWas)
{
    SuiteDatabase db;
    db.exec("ALTER TABLE VQ_KITA DROP CONSTRAINT FK_VQ_KITA_LEITERIN");
    db.transaction().commit();
    db.exec("INSERT INTO VQ_KITA (ID, MIT_LEITERIN) VALUES (1, 999999)");
    db.exec("UPDATE ZYM$UPDATE SET SQL = 'alt'");
    db.transaction().commit();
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
    EXPECT_THROW(def.Open(nullptr, false, TDateTime::encodeDate(2025, 3, 1)), QuyException);

    ASSERT_EQ(recordedMessages().count(), 2);
    const QString text = recordedMessages().messages().first().text();
    EXPECT_TRUE(text.contains(QStringLiteral("FK_VQ_KITA_LEITERIN"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("on table \"VQ_KITA\""))) << qPrintable(text);
    EXPECT_TRUE(recordedMessages().last().text().startsWith(QStringLiteral("ALTER TABLE VQ_KITA")))
        << qPrintable(recordedMessages().last().text());

    if (!database.connected())
        database.attach(params);
    EXPECT_EQ(scalar(transaction, "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME "
                                  "STARTING 'VQ_'"),
              "179");
    EXPECT_EQ(scalar(transaction, "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0"),
              "66");
    EXPECT_EQ(scalar(transaction, "SELECT SQL FROM ZYM$UPDATE"), "alt");
    EXPECT_EQ(scalar(transaction, "SELECT MIT_LEITERIN FROM VQ_KITA WHERE ID = 1"), "999999");
    transaction.commit();
    database.detach();
}

} // namespace
} // namespace vt::test
