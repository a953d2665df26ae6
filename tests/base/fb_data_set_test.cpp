/*
 * Takes the SQL data set through its whole cycle on a real table: opening, walking, locating,
 * editing through generated or given statements, refreshing, reading in packets and refusing to
 * save over another workstation's change. Edits go out in the data set's own transaction, and how
 * that ends decides what follows: commitRetaining leaves the set open, commit closes it. What
 * others can see is checked through separate transactions, which find only committed rows.
 */
#include "base/fb/data_set.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>

using fb::DataSet;
using fb::Value;

namespace {

class FbDataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // STATUS is NOT NULL with a default: an insert may leave it out, but sending NULL for it
        // would fail.
        db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
                   "BETRAG NUMERIC(12,2), STATUS CHAR(1) DEFAULT 'N' NOT NULL)");
        fb::Query q(&db.transaction());
        q.setSql("INSERT INTO T (ID, NAME, BETRAG) VALUES (:ID, :NAME, :BETRAG)");
        // Inserted out of order, so that the sequence 1, 2, 3 expected later can only come from
        // ORDER BY.
        for (int id : {3, 1, 2}) {
            q.param("ID").setAsInteger(id);
            q.param("NAME").setAsString(QStringLiteral("n%1").arg(id));
            q.param("BETRAG").setAsCurrency(Currency(id));
            q.execute();
        }
        db.transaction().commit();
    }

    QStringList namesInDatabase()
    {
        // A transaction of its own sees only what the data set's transaction has committed.
        fb::Transaction tr(&db.database());
        fb::Query q(&tr);
        q.setSql("SELECT ID, NAME, STATUS FROM T ORDER BY ID");
        QStringList names;
        for (q.execute(); !q.eof(); q.next())
            names.append(q.field(0).asString() + "=" + q.field(1).asString() + "/" +
                         q.field(2).asString());
        return names;
    }

    vt::test::TempDatabase db;
};

TEST_F(FbDataSetTest, NavigatesAndLocates)
{
    DataSet ds(&db.transaction());
    ds.setSelectSql("SELECT * FROM T WHERE ID >= :LOW ORDER BY ID");
    ds.param("LOW").setAsInteger(1);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_TRUE(ds.bof());
    QList<int> seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen.append(ds.fieldByName("ID").asInteger());
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    ds.last();
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 3);
    ds.prior();
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 2);

    // The stored text is n1, so N1 is found only without regard to case; the same search without
    // the option fails below.
    EXPECT_TRUE(ds.locate("NAME", QStringLiteral("N1"), {.caseInsensitive = true}));
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_FALSE(ds.locate("NAME", QStringLiteral("N1")));
    // Field names are separated by semicolons and paired with the values in order; both must fit
    // the same row.
    EXPECT_TRUE(ds.locate("ID;BETRAG", {3, Currency(3)}));
    EXPECT_EQ(ds.fieldByName("NAME").asString(), QStringLiteral("n3"));
    // An unknown field is an error, not just a search without a result.
    EXPECT_THROW(ds.locate("NOPE", 1), fb::Error);
}

TEST_F(FbDataSetTest, EditsThroughGeneratedStatements)
{
    DataSet ds(&db.transaction());
    // RUF is an expression, so the generated statements have to leave it out and write to the
    // columns of T alone.
    ds.setSelectSql("SELECT T.*, T.NAME || '!' AS RUF FROM T ORDER BY ID");
    ds.updateTable = "T";
    ds.open();
    ds.locate("ID", 2);
    ds.edit();
    ds.fieldByName("NAME").setAsString(QStringLiteral("zwei"));
    ds.post();
    ds.insert();
    ds.fieldByName("ID").setAsInteger(7);
    ds.fieldByName("NAME").setAsString(QStringLiteral("sieben"));
    ds.post(); // STATUS left out: its default applies
    EXPECT_EQ(ds.recordCount(), 4);
    ds.locate("ID", 1);
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 3);

    // Commit retaining keeps the dataset usable; the changes are visible to others.
    db.transaction().commitRetaining();
    ASSERT_TRUE(ds.active());
    // Row 1 is deleted, row 2 renamed, and row 7 got its N from the column default.
    EXPECT_EQ(namesInDatabase(), (QStringList{"2=zwei/N", "3=n3/N", "7=sieben/N"}));
    ds.locate("ID", 7);
    // The default and RUF are worked out by the engine, so the row is read again before they are
    // checked.
    ds.refreshRecord();
    EXPECT_EQ(ds.fieldByName("STATUS").asString(), QStringLiteral("N"));
    EXPECT_EQ(ds.fieldByName("RUF").asString(), QStringLiteral("sieben!"));

    // A failed post keeps the edit.
    ds.locate("ID", 3);
    ds.edit();
    // Key 2 belongs to another row, so the engine refuses the update; cancel() then brings back
    // key 3.
    ds.fieldByName("ID").setAsInteger(2);
    EXPECT_THROW(ds.post(), fb::ServerError);
    EXPECT_EQ(ds.state(), fb::DataSetState::Edit);
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 3);

    db.transaction().commit();
    EXPECT_FALSE(ds.active());
}

TEST_F(FbDataSetTest, GivenStatementsAndFullRefresh)
{
    DataSet ds(&db.transaction());
    ds.setSelectSql("SELECT ID, NAME FROM T ORDER BY ID");
    // The test sets only NAME; the data set itself binds OLD_ID to the key of the row being
    // edited.
    ds.updateSql = "UPDATE T SET NAME = UPPER(:NAME) WHERE ID = :OLD_ID";
    ds.open();
    ds.locate("ID", 3);
    ds.edit();
    ds.fieldByName("NAME").setAsString("drei");
    ds.post();
    // After the post the row shows what was typed, although the engine stored it in capitals. Only
    // the refresh brings DREI, and it keeps the cursor on row 3.
    EXPECT_EQ(ds.fieldByName("NAME").asString(), QStringLiteral("drei"));
    ds.fullRefresh();
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 3);
    EXPECT_EQ(ds.fieldByName("NAME").asString(), QStringLiteral("DREI"));

    // Field writes outside the edit cycle are refused.
    EXPECT_THROW(ds.fieldByName("NAME").setAsString("x"), fb::Error);
}

// With a packet the select reads on as it is walked: a loop, a locate and last() see every row,
// and a commit with the cursor still open closes cleanly.
TEST_F(FbDataSetTest, ReadsOnDemandInPackets)
{
    fb::Query q(&db.transaction());
    q.setSql("INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)");
    for (int id = 4; id <= 7; ++id) {
        q.param("ID").setAsInteger(id);
        q.param("NAME").setAsString(QStringLiteral("n%1").arg(id));
        q.execute();
    }
    DataSet ds(&db.transaction());
    ds.fetchPacket = 2;
    QList<int> fetched;
    // The signal names the first and last index, counted from 0, of the rows about to be added.
    QObject::connect(&ds, &DataSet::rowsAboutToBeFetched, &ds,
                     [&](int first, int last) { fetched << first << last; });
    ds.setSelectSql("SELECT ID, NAME FROM T ORDER BY ID");
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_TRUE(ds.canFetchMore());
    QList<int> seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen.append(ds.fieldByName("ID").asInteger());
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // Opening reads rows 0 and 1 before the signal counts; the walk then adds 2 to 3, 4 to 5 and,
    // as the seventh row is the last, 6 alone.
    EXPECT_EQ(fetched, (QList<int>{2, 3, 4, 5, 6, 6}));
    EXPECT_FALSE(ds.canFetchMore());

    ds.close();
    ds.open();
    EXPECT_TRUE(ds.locate("ID", 5));
    // ID 5 stands at index 4, in the third packet, so three packets of 2 have been read and row 7
    // has not.
    EXPECT_EQ(ds.recordCount(), 6);
    ds.last();
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 7);

    ds.close();
    ds.open();
    ds.fetchMore();
    EXPECT_EQ(ds.recordCount(), 4);
    // Three of the seven rows are still unread when the transaction ends.
    db.transaction().commit();
    EXPECT_FALSE(ds.active());
}

} // namespace

// Two workstations edit the same row: what the second one read is no longer there, so its save
// is refused and the first one's change stays. Unchanged rows, NULLs and text blobs still save.
TEST(FbDataSetWorkstations, AChangeMadeMeanwhileIsNeitherOverwrittenNorDeleted)
{
    vt::test::TempDatabase db;
    db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
               "BETRAG NUMERIC(12,2), BEM BLOB SUB_TYPE TEXT)");
    // BETRAG stays NULL here, so the first save has to match a NULL as well as a text blob.
    db.execute("INSERT INTO T (ID, NAME, BEM) VALUES (1, 'alt', 'Bemerkung')");
    db.execute("INSERT INTO T (ID, NAME) VALUES (2, 'zwei')");
    fb::Database other;
    other.attach(db.params());
    fb::Transaction trA(&db.database());
    fb::Transaction trB(&other);
    DataSet a(&trA);
    DataSet b(&trB);
    // Both sets read their rows before either one edits, which leaves b with the old state once a
    // commits.
    for (DataSet* ds : {&a, &b}) {
        ds->refuseChangedRows = true;
        ds->setSelectSql("SELECT * FROM T ORDER BY ID");
        ds->open();
    }
    const auto stored = [&db](int id) {
        fb::Transaction tr(&db.database());
        fb::Query q(&tr);
        q.setSql(QStringLiteral("SELECT NAME || '/' || COALESCE(BETRAG, 0) FROM T WHERE ID = %1")
                     .arg(id));
        q.execute();
        return q.eof() ? QStringLiteral("<weg>") : q.field(0).asString();
    };

    // Nothing changed meanwhile: the NULL amount and the blob compare equal.
    a.edit();
    a.fieldByName("NAME").setAsString("neu");
    a.post();
    trA.commitRetaining();
    EXPECT_EQ(stored(1), "neu/0.00");

    b.edit();
    // b changes another column than a did and is refused all the same: the whole row as read
    // counts, not just the field being written.
    b.fieldByName("BETRAG").setAsCurrency(Currency(5));
    EXPECT_THROW(b.post(), fb::RowChangedError);
    // Retaining keeps b open with its stale row, so that the remove() below meets the same
    // conflict.
    trB.rollbackRetaining();
    b.cancel();
    EXPECT_EQ(stored(1), "neu/0.00");
    EXPECT_THROW(b.remove(), fb::RowChangedError);
    trB.rollbackRetaining();
    EXPECT_EQ(stored(1), "neu/0.00");

    // A row deleted meanwhile is refused too.
    a.next();
    a.remove();
    trA.commitRetaining();
    // b still holds row 2 from its first read, though a has already deleted it.
    b.next();
    b.edit();
    b.fieldByName("NAME").setAsString("drei");
    EXPECT_THROW(b.post(), fb::RowChangedError);
    trB.rollbackRetaining();
    EXPECT_EQ(stored(2), "<weg>");
}
