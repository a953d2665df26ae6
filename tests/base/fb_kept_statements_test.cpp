/*
 * Checks that prepared statements are kept for reuse while a KeptStatements scope lives on a
 * database: a query that ends or is unprepared leaves its statement idle, and the next query with
 * the same text takes it over. The results alone would not show this, so the fixture asks the
 * monitoring tables, over a second connection, for the ids of the statements the tested connection
 * holds. Its connection id is noted in SetUp and has to be read again after a reconnect.
 */
#include "base/fb/database.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>

using fb::KeptStatements;
using fb::Query;

namespace {

const QString kSelect = QStringLiteral("SELECT ID, NAME FROM T WHERE ID = :ID");
// The text as the engine holds it.
const QString kSelectPrepared = QStringLiteral("SELECT ID, NAME FROM T WHERE ID = ?");

class FbKeptStatementsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
        db.execute("INSERT INTO T VALUES (1, 'eins')");
        db.execute("INSERT INTO T VALUES (2, 'zwei')");
        monitor.attach(db.params());
        connection = currentConnection();
    }

    qint64 currentConnection()
    {
        fb::Transaction transaction(&db.database());
        Query q(&transaction);
        q.setSql("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        q.execute();
        return q.field(0).asInt64();
    }

    // The engine's ids of the statements of the test's connection prepared from the text,
    // asked through a connection of its own, which keeps nothing.
    QList<qint64> statements(const QString& text)
    {
        // The monitoring tables show a snapshot taken once per transaction.
        fb::Transaction transaction(&monitor);
        Query q(&transaction);
        q.setSql("SELECT MON$STATEMENT_ID FROM MON$STATEMENTS "
                 "WHERE MON$ATTACHMENT_ID = :CONNECTION AND MON$SQL_TEXT = :TEXT ORDER BY 1");
        q.param("CONNECTION").setValue(connection);
        q.param("TEXT").setAsString(text);
        QList<qint64> ids;
        for (q.execute(); !q.eof(); q.next())
            ids << q.field(0).asInt64();
        return ids;
    }

    QString nameOf(Query& q, int id)
    {
        q.param("ID").setAsInteger(id);
        q.execute();
        return q.eof() ? QStringLiteral("-") : q.fieldByName("NAME").asString();
    }

    vt::test::TempDatabase db;
    fb::Database monitor;
    qint64 connection = 0;
};

TEST_F(FbKeptStatementsTest, AQueryTakesTheIdleStatementOfItsTextNeverOneInUse)
{
    // Optional, so that the scope can be ended in the middle of the test.
    std::optional<KeptStatements> kept(&db.database());
    {
        Query q(&db.transaction());
        q.setSql(kSelect);
        EXPECT_EQ(nameOf(q, 1), "eins");
    }
    const QList<qint64> pooled = statements(kSelectPrepared);
    // The query is gone, yet its statement is still prepared on the connection.
    ASSERT_EQ(pooled.size(), 1);
    db.transaction().commit();

    // Another transaction; the parameters and fields are as after a fresh prepare.
    Query q(&db.transaction());
    q.setSql(kSelect);
    q.prepare();
    // The same id means the idle statement was taken over, not prepared a second time.
    EXPECT_EQ(statements(kSelectPrepared), pooled);
    EXPECT_EQ(q.fieldCount(), 2);
    EXPECT_EQ(q.field(1).name(), "NAME");
    // The last query left the value 1 in this statement. The new one must start with NULL, which
    // matches no ID, so the execute below finds no row.
    EXPECT_TRUE(q.param("ID").isNull());
    q.execute();
    EXPECT_TRUE(q.eof()) << "the last query's parameter value was sent again";

    // q still holds the first statement, so this query has to prepare a second; sharing one would
    // let the run of q below overwrite the row that other stands on.
    Query other(&db.transaction());
    other.setSql(kSelect);
    EXPECT_EQ(nameOf(other, 2), "zwei");
    EXPECT_EQ(statements(kSelectPrepared).size(), 2);
    EXPECT_EQ(nameOf(q, 1), "eins");
    EXPECT_EQ(other.fieldByName("NAME").asString(), "zwei");

    q.unprepare();
    other.unprepare();
    // Within the scope unprepare() only gives the statements back; ending the scope frees both.
    EXPECT_EQ(statements(kSelectPrepared).size(), 2);
    kept.reset();
    EXPECT_TRUE(statements(kSelectPrepared).isEmpty());
    q.setSql(kSelect);
    EXPECT_EQ(nameOf(q, 2), "zwei");
    q.unprepare();
    EXPECT_TRUE(statements(kSelectPrepared).isEmpty()) << "kept without a scope";
}

TEST_F(FbKeptStatementsTest, NestedScopesKeepUntilTheLastEndsAndTheLeastRecentGoFirst)
{
    KeptStatements outer(&db.database());
    {
        KeptStatements inner(&db.database());
        Query q(&db.transaction());
        // Each new text gives the previous statement back. kSelect makes one more than kLimit, so
        // SELECT 0, the one unused for longest, has to go while SELECT 1 stays.
        for (size_t i = 0; i < KeptStatements::kLimit; ++i) {
            q.setSql(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i));
            q.execute();
        }
        q.setSql(kSelect);
        q.execute();
    }
    // The inner scope has ended by now, but the outer one still keeps the statements.
    EXPECT_TRUE(statements("SELECT 0 FROM RDB$DATABASE").isEmpty());
    EXPECT_EQ(statements("SELECT 1 FROM RDB$DATABASE").size(), 1);
    EXPECT_EQ(statements(kSelectPrepared).size(), 1);
}

TEST_F(FbKeptStatementsTest, AChangeOfTheTablesInTheScopeIsSeenByTheNextStatements)
{
    KeptStatements kept(&db.database());
    const struct
    {
        const char* change;
        bool throughQuery;
    } cases[] = {{"ALTER TABLE T ADD A1 INTEGER", false}, {"ALTER TABLE T ADD A2 INTEGER", true}};
    int columns = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        {
            // Leaves a statement with the old list of columns behind for the same text to find.
            Query q(&db.transaction());
            q.setSql("SELECT * FROM T");
            q.execute();
            EXPECT_EQ(q.fieldCount(), columns);
        }
        db.execute("CREATE TABLE U (ID INTEGER)");
        {
            Query q(&db.transaction());
            q.setSql("SELECT * FROM U");
            q.execute();
        }
        db.transaction().commit();
        // The change has to be noticed on both paths, through the database's execute and through
        // an ordinary query.
        if (c.throughQuery) {
            Query q(&db.transaction());
            q.setSql(c.change);
            q.execute();
            q.setSql("DROP TABLE U");
            q.execute();
            db.transaction().commit();
        } else {
            db.execute(c.change);
            db.execute("DROP TABLE U"); // a kept statement on U would hold it in use
        }
        Query q(&db.transaction());
        q.setSql("SELECT * FROM T");
        q.execute();
        // Each round adds a column, so 3 and then 4 are expected; a statement kept from before the
        // change would still report the old number.
        EXPECT_EQ(q.fieldCount(), ++columns);
    }
}

TEST_F(FbKeptStatementsTest, AReconnectInTheScopePreparesAnew)
{
    KeptStatements kept(&db.database());
    {
        Query q(&db.transaction());
        q.setSql(kSelect);
        EXPECT_EQ(nameOf(q, 1), "eins");
    }
    Query q(&db.transaction());
    q.setSql(kSelect);
    q.prepare();
    // q is prepared at this point, and its statement goes with the connection; it must prepare
    // anew once attached again.
    db.database().detach();
    db.database().attach(db.params());
    // The new connection has a new id, without which statements() would look for the old one.
    connection = currentConnection();
    EXPECT_EQ(nameOf(q, 2), "zwei");
    q.unprepare();
    Query again(&db.transaction());
    again.setSql(kSelect);
    EXPECT_EQ(nameOf(again, 1), "eins");
    // again took over the statement that q gave back, so there is still only one.
    EXPECT_EQ(statements(kSelectPrepared).size(), 1);
}

} // namespace
