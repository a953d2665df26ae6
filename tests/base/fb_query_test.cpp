/*
 * Runs queries against a real Firebird database and follows values from a parameter through the
 * column's type back into a field: amounts, dates, texts, blobs and NULLs. Further cases settle
 * what in an SQL text counts as a parameter, when a statement is reused, what an error carries,
 * and what becomes of a query when its transaction or connection ends. A query gets its text, then
 * its parameters, then execute(), which already stands on the first row, so the loops test eof()
 * before they call next().
 */
#include "base/fb/data_set.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>

using fb::Query;
using fb::Value;

namespace {

class FbQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // BETRAG keeps two decimals while Currency carries four, which is why rounding comes up
        // below. GUID is sixteen raw bytes and is read as a Guid field.
        db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
                   "BETRAG NUMERIC(12,2), ZEIT TIMESTAMP, TAG DATE, KZ CHAR(3), BEM BLOB SUB_TYPE "
                   "TEXT, BILD BLOB SUB_TYPE 0, GUID CHAR(16) CHARACTER SET OCTETS)");
    }

    void insert(int id, const Value& name, const Value& amount = {})
    {
        Query q(&db.transaction());
        q.setSql("INSERT INTO T (ID, NAME, BETRAG) VALUES (:ID, :NAME, :BETRAG)");
        q.param("ID").setValue(id);
        // Parameters are found without regard to case: name means :NAME.
        q.param("name").setValue(name);
        q.param("BETRAG").setValue(amount);
        q.execute();
        EXPECT_EQ(q.rowsAffected(), 1);
    }

    vt::test::TempDatabase db;
};

TEST_F(FbQueryTest, ValuesRoundTripExactly)
{
    const TDateTime when = TDateTime::encodeDateTime(2024, 2, 29, 13, 45, 12, 250);
    const QUuid guid = QUuid::createUuid();
    Query q(&db.transaction());
    q.setSql("INSERT INTO T (ID, NAME, BETRAG, ZEIT, TAG, KZ, BEM, BILD, GUID) "
             "VALUES (:ID, :NAME, :BETRAG, :ZEIT, :TAG, :KZ, :BEM, :BILD, :GUID)");
    q.param("ID").setAsInteger(1);
    q.param("NAME").setAsString(QStringLiteral("Öß€ł"));
    // Raw values count ten-thousandths, so 125000 is 12.50.
    q.param("BETRAG").setAsCurrency(Currency::fromRaw(125000));
    q.param("ZEIT").setAsDateTime(when);
    // The day before 30.12.1899, day 0 of TDateTime, so it has to come back as -1.0.
    q.param("TAG").setAsDateTime(TDateTime::encodeDate(1899, 12, 29));
    q.param("KZ").setAsString("J");
    // 70000 characters of two bytes each in UTF-8, more than the 65535 bytes that one blob segment
    // can hold.
    q.param("BEM").setAsString(QString(70000, QChar(u'ä')));
    // The length is given because the leading zero byte would otherwise end the literal at once.
    q.param("BILD").setAsBytes(QByteArray("\0\1\2\377", 4));
    q.param("GUID").setAsGuid(guid);
    q.execute();
    db.transaction().commit();

    q.setSql("SELECT * FROM T WHERE ID = :ID");
    q.param("ID").setAsInteger(1);
    q.execute();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("NAME").asString(), QStringLiteral("Öß€ł"));
    EXPECT_EQ(q.fieldByName("BETRAG").asCurrency(), Currency::fromRaw(125000));
    EXPECT_EQ(q.fieldByName("BETRAG").type(), fb::FieldType::Bcd);
    EXPECT_EQ(q.fieldByName("BETRAG").displayText(), QStringLiteral("12,50"));
    EXPECT_EQ(q.fieldByName("ZEIT").asDateTime(), when);
    EXPECT_EQ(q.fieldByName("TAG").asDateTime(), TDateTime(-1.0));
    EXPECT_EQ(q.fieldByName("TAG").displayText(), QStringLiteral("29.12.1899"));
    // The engine pads CHAR(3) with blanks; the field gives the text without them.
    EXPECT_EQ(q.fieldByName("KZ").asString(), QStringLiteral("J"));
    EXPECT_EQ(q.fieldByName("BEM").asString(), QString(70000, QChar(u'ä')));
    EXPECT_EQ(q.fieldByName("BEM").type(), fb::FieldType::Memo);
    EXPECT_EQ(q.fieldByName("BILD").asBytes(), QByteArray("\0\1\2\377", 4));
    EXPECT_EQ(q.fieldByName("GUID").type(), fb::FieldType::Guid);
    EXPECT_EQ(q.fieldByName("GUID").asGuid(), guid);
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(q.eof());
}

TEST_F(FbQueryTest, BlobsOnRequestAreStreamedInSegmentsRowByRow)
{
    // More than one segment of at most 65535 bytes can hold, so the blob has to arrive in several
    // pieces.
    QByteArray large(100000, '\0');
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 7);
    Query q(&db.transaction());
    q.setSql("INSERT INTO T (ID, BILD) VALUES (:ID, :BILD)");
    q.param("ID").setAsInteger(1);
    q.param("BILD").setAsBytes(large);
    q.execute();
    insert(2, QStringLiteral("ohne"));

    q.setSql("SELECT BILD, ID FROM T ORDER BY ID");
    q.setBlobsOnRequest(true);
    q.execute();
    QByteArray read;
    int segments = 0;
    const auto append = [&](QByteArrayView segment) {
        read.append(segment);
        ++segments;
    };
    // With blobs on request isNull() does not tell whether the row has a blob; the result of
    // readBlob() does.
    EXPECT_TRUE(q.field(0).isNull()) << "not read with the row";
    EXPECT_FALSE(q.readBlob(1, append)) << "no blob";
    EXPECT_TRUE(q.readBlob(0, append));
    EXPECT_EQ(read, large);
    EXPECT_GT(segments, 1);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.field(1).asInteger(), 2);
    EXPECT_FALSE(q.readBlob(0, append)) << "NULL";
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(q.readBlob(0, append)) << "after the last row";
    // The calls that returned false added nothing to what was read.
    EXPECT_EQ(read, large);
}

TEST_F(FbQueryTest, NullsAndRepeatedNamesAndFetch)
{
    insert(1, QStringLiteral("a"), Currency(3));
    insert(2, Value(), Value());
    // -1.235 has one decimal too many for the column and is stored as -1.24, raw -12400.
    insert(3, QStringLiteral("c"), Currency::fromRaw(-12350));

    Query q(&db.transaction());
    // :LOW appears twice but is one parameter; the names in the comment and in the quoted text are
    // none. AND binds tighter than OR, so with 2 the first condition alone lets rows 2 and 3
    // through, even though row 2 has no name.
    q.setSql("SELECT ID, NAME, BETRAG FROM T WHERE ID >= :LOW OR ID = :LOW - 10 -- :NOPARAM\n"
             "AND NAME <> ':NAME' ORDER BY ID");
    ASSERT_EQ(q.params().count(), 1);
    q.param("LOW").setAsInteger(2);
    q.execute();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 2);
    EXPECT_TRUE(q.fieldByName("NAME").isNull());
    EXPECT_TRUE(q.fieldByName("BETRAG").isNull());
    // A NULL amount reads as 0, so only isNull() tells the two apart.
    EXPECT_EQ(q.fieldByName("BETRAG").asCurrency(), Currency(0));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.field(0).asInteger(), 3);
    // Amounts with more decimals than the column are rounded half away from zero.
    EXPECT_EQ(q.fieldByName("BETRAG").asCurrency(), Currency::fromRaw(-12400));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(q.recordCount(), 2);

    q.setSql("UPDATE T SET NAME = :NAME WHERE NAME IS NULL OR ID = 1");
    q.param("NAME").setValue(Value());
    q.execute();
    // Row 2 matches by its missing name and row 1 by its key.
    EXPECT_EQ(q.rowsAffected(), 2);
}

TEST_F(FbQueryTest, NumbersFitTheirColumnOrFailAsTheEngineSays)
{
    // The engine checks the integer a NUMERIC is stored in, not the declared digits. N4 sits in 16
    // bits, so 327.67 fits and 327.68 does not; N9 sits in 32 bits and ends at 21474836.47; N18
    // sits in 64 bits.
    db.execute("CREATE TABLE N (K INTEGER NOT NULL PRIMARY KEY, S SMALLINT, I INTEGER, "
               "B BIGINT, N4 NUMERIC(4,2), N9 NUMERIC(9,2), N18 NUMERIC(18,2), "
               "N6 NUMERIC(18,6), D DOUBLE PRECISION)");
    const Value fails; // NULL: the engine refuses the value
    // Halves round away from zero: 2.5 becomes 3, -2.5 becomes -3 and 2.4999 becomes 2. In N9,
    // 0.015 is stored as 0.02 (raw 200) and 0.0149 as 0.01 (raw 100).
    const struct
    {
        const char* column;
        Value value;
        // What the select must give back. N6 has more decimals than a Currency can hold, so its
        // 1.5 is expected as a floating-point number.
        Value stored;
    } cases[] = {
        {"S", 32767, 32767},
        {"S", -32769, fails},
        {"I", qint64(2147483647), qint64(2147483647)},
        {"I", qint64(2147483648), fails},
        {"I", Currency::fromRaw(25000), 3},
        {"I", Currency::fromRaw(-25000), -3},
        {"I", Currency::fromRaw(24999), 2},
        {"B", qint64(1) << 62, qint64(1) << 62},
        {"N4", Currency::fromRaw(3276700), Currency::fromRaw(3276700)},
        {"N4", Currency::fromRaw(3276800), fails},
        {"N9", Currency::fromRaw(150), Currency::fromRaw(200)},
        {"N9", Currency::fromRaw(-150), Currency::fromRaw(-200)},
        {"N9", Currency::fromRaw(149), Currency::fromRaw(100)},
        {"N9", 5, Currency(5)},
        {"N9", qint64(21474837), fails},
        {"N18", qint64(92233720368547), Currency::fromRaw(922337203685470000)},
        {"N18", qint64(92233720368547759), fails},
        {"N6", Currency::fromRaw(15000), 1.5},
        {"D", 7, 7.0},
        {"D", Currency::fromRaw(22500), 2.25},
    };
    Query insert(&db.transaction());
    Query select(&db.transaction());
    int key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " = " << c.value.toString().toStdString());
        insert.setSql(QStringLiteral("INSERT INTO N (K, %1) VALUES (:K, :V)").arg(c.column));
        insert.param("K").setAsInteger(++key);
        insert.param("V").setValue(c.value);
        if (c.stored.isNull()) {
            // The engine undoes only the failed statement, so the next case goes on in the same
            // transaction.
            EXPECT_THROW(insert.execute(), fb::ServerError);
            continue;
        }
        insert.execute();
        select.setSql(QStringLiteral("SELECT %1 FROM N WHERE K = :K").arg(c.column));
        select.param("K").setAsInteger(key);
        select.execute();
        EXPECT_EQ(select.field(0).value(), c.stored);
    }
}

TEST_F(FbQueryTest, ParametersHeldAcrossRowsAndTheCountAfterCommit)
{
    // A statement run row after row keeps references to its parameters; values may change
    // their kind from row to row.
    Query q(&db.transaction());
    q.setSql("INSERT INTO T (ID, NAME, BETRAG) VALUES (:ID, :NAME, :BETRAG)");
    // The references stay usable through all the runs because the text is not set again until the
    // last one is done.
    fb::Param& id = q.param("ID");
    fb::Param& name = q.param("name");
    fb::Param& amount = q.param("BETRAG");
    for (int i = 1; i <= 3; ++i) {
        id.setAsInteger(i);
        if (i == 2)
            name.clear();
        else
            name.setAsString(QStringLiteral("n%1").arg(i));
        amount.setAsCurrency(Currency(i));
        q.execute();
    }
    // The kinds are swapped on purpose: the key comes as text and the name as a number, and both
    // must still reach their columns.
    id.setAsString("4");
    name.setAsInteger(44);
    amount.clear();
    q.execute();

    q.setSql("UPDATE T SET BETRAG = 0 WHERE ID BETWEEN 2 AND 3");
    q.execute();
    db.transaction().commit();
    // The count has to be there after the commit has ended the transaction the update ran in.
    EXPECT_EQ(q.rowsAffected(), 2);

    q.setSql("SELECT ID, NAME, BETRAG FROM T ORDER BY ID");
    QStringList rows;
    for (q.execute(); !q.eof(); q.next()) {
        // The fourth part is 1 for a NULL name. Row 2 thus reads as an empty name, amount 0 and 1,
        // while row 4 has the name 44 and an empty amount.
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString())
                    .arg(q.field(1).isNull());
    }
    EXPECT_EQ(rows, QStringList({"1 n1 1 0", "2  0 1", "3 n3 0 0", "4 44  0"}));
}

TEST_F(FbQueryTest, AKeptQueryReusesItsStatementForTheSameTextWithNullParameters)
{
    Query other(&db.transaction());
    other.setSql("SELECT COUNT(*) FROM T");
    other.execute();
    other.setSql("SELECT COUNT(*) FROM T");
    // By default setting a text drops the statement, even if the text is the same.
    EXPECT_FALSE(other.prepared());

    Query q(&db.transaction());
    q.setKeepStatement(true);
    q.setSql("INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)");
    q.param("ID").setAsInteger(1);
    q.param("NAME").setAsString("eins");
    // Set so that the next setSql can be seen to clear the mark along with the value.
    q.param("NAME").setSecret(true);
    q.execute();
    ASSERT_TRUE(q.prepared());

    q.setSql("INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)");
    EXPECT_TRUE(q.prepared());
    // Keeping the statement must not keep the values: a row that forgets a parameter gets NULL,
    // not the name of the row before.
    EXPECT_TRUE(q.param("NAME").isNull());
    EXPECT_FALSE(q.param("NAME").isSecret());
    q.param("ID").setAsInteger(2);
    q.execute();

    q.setSql("SELECT ID, NAME FROM T ORDER BY ID");
    EXPECT_FALSE(q.prepared());
    QStringList rows;
    for (q.execute(); !q.eof(); q.next())
        rows << q.field(0).asString() + QLatin1Char('/') + q.field(1).asString();
    // NAME was not set for the second row, so it was stored as NULL and reads as empty.
    EXPECT_EQ(rows, QStringList({"1/eins", "2/"}));
}

TEST_F(FbQueryTest, TextsTakenFromEarlierRowsStayAsTheyWere)
{
    // Longer and shorter texts alternate, so a row written over the text of an earlier one would
    // show.
    const QStringList names = {"kurz", "länger als vorher", "mittel", "", "ß", "x"};
    for (int i = 0; i < names.size(); ++i)
        insert(i + 1, i == 3 ? Value() : Value(names[i]));
    // An empty QString is stored as an empty text, not as NULL; only the fourth row, inserted with
    // Value(), is NULL.
    insert(int(names.size()) + 1, QString());

    Query q(&db.transaction());
    q.setSql("SELECT NAME FROM T ORDER BY ID");
    QStringList read;
    QList<bool> nulls;
    for (q.execute(); !q.eof(); q.next()) {
        read << q.field(0).asString();
        nulls << q.field(0).isNull();
    }
    EXPECT_EQ(read, names + QStringList{""});
    EXPECT_EQ(nulls, QList<bool>({false, false, false, true, false, false, false}));
}

TEST_F(FbQueryTest, TextsNotKeptAreReadRightRowAfterRow)
{
    // Each row's text is only compared, never kept, so that the next row may write over it.
    const QStringList names = {"ß€", "länger als vorher €", "", "x", "", "noch länger: äöü ÄÖÜ"};
    // Three euro signs fill CHAR(3) to the last character; the shorter marks are padded by the
    // engine and must come back without the blanks.
    const QStringList marks = {"ä", "ab", "", "€€€", "", "a"};
    for (int i = 0; i < names.size(); ++i) {
        Query q(&db.transaction());
        q.setSql("INSERT INTO T (ID, NAME, KZ) VALUES (:ID, :NAME, :KZ)");
        q.param("ID").setAsInteger(i + 1);
        // Index 4 is NULL and index 2 an empty text. Both read as empty, and only isNull()
        // separates them.
        if (i == 4) {
            q.param("NAME").clear();
            q.param("KZ").clear();
        } else {
            q.param("NAME").setAsString(names[i]);
            q.param("KZ").setAsString(marks[i]);
        }
        q.execute();
    }

    Query q(&db.transaction());
    q.setSql("SELECT NAME, KZ FROM T ORDER BY ID");
    int row = 0;
    for (q.execute(); !q.eof(); q.next(), ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(q.field(0).asString(), names[row]);
        EXPECT_EQ(q.field(1).asString(), marks[row]);
        EXPECT_EQ(q.field(0).isNull(), row == 4);
    }
    // Shows that the loop went through every row and did not end early.
    EXPECT_EQ(row, names.size());
}

TEST_F(FbQueryTest, ErrorsCarryCodeStatementAndParameters)
{
    insert(1, QStringLiteral("x"));
    try {
        // The exception leaves insert() from its execute(), and the apostrophe shows that the
        // value is listed as it is, without quoting.
        insert(1, QStringLiteral("O'Neil"));
        FAIL() << "duplicate key accepted";
    } catch (const fb::Error& e) {
        ASSERT_TRUE(e.isServerError());
        // The cast relies on the isServerError() check just before it.
        const auto& server = static_cast<const fb::ServerError&>(e);
        EXPECT_EQ(server.errorCode(), 335544665);
        EXPECT_EQ(server.sqlCode(), -803);
        EXPECT_FALSE(server.sqlMessage().isEmpty());
        EXPECT_TRUE(server.firebirdMessage().contains("PRIMARY or UNIQUE KEY")) << e.what();
        EXPECT_TRUE(e.sql().startsWith("INSERT INTO T"));
        EXPECT_TRUE(e.paramValues().contains("NAME = O'Neil\r\n")) << e.paramValues().toStdString();
    }

    Query q(&db.transaction());
    q.setSql("SELECT * FROM T WHERE ID = :ID");
    // An unknown name fails as soon as the parameter is asked for, before anything is sent.
    EXPECT_THROW(q.param("NOPE"), fb::Error);
    q.setSql("SELECT * FROM NO_SUCH_TABLE");
    // setSql accepted the text; the missing table is only noticed when the statement runs.
    EXPECT_THROW(q.execute(), fb::ServerError);
}

TEST_F(FbQueryTest, TransactionsAreIndependentAndEndAsAsked)
{
    fb::Transaction second(&db.database());
    insert(1, QStringLiteral("a"));
    auto count = [](fb::Transaction& tr) {
        Query q(&tr);
        q.setSql("SELECT COUNT(*) FROM T");
        q.execute();
        return q.field(0).asInteger();
    };
    // The first row is not committed yet, so the other transaction must not see it.
    EXPECT_EQ(count(second), 0);
    db.transaction().commitRetaining();
    EXPECT_TRUE(db.transaction().active());
    // second has not been restarted since the last count, so it sees what others commit while it
    // is running.
    EXPECT_EQ(count(second), 1);
    insert(2, QStringLiteral("b"));
    db.transaction().rollbackRetaining();
    // Only row 2 is undone, since row 1 was already committed; the transaction stays usable for
    // the next insert.
    EXPECT_EQ(count(db.transaction()), 1);
    insert(3, QStringLiteral("c"));
    db.transaction().rollback();
    // Without retaining, the rollback ends the transaction as well as undoing row 3.
    EXPECT_FALSE(db.transaction().active());
    EXPECT_EQ(count(second), 1);

    // A hard end closes the cursors of its queries.
    Query open(&second);
    open.setSql("SELECT ID FROM T");
    open.execute();
    second.commit();
    EXPECT_FALSE(open.isOpen());
    // The commit ended second, and now the query may not start it again by itself, so execute()
    // has to fail.
    open.setAutoStartTransaction(false);
    EXPECT_THROW(open.execute(), fb::Error);
}

TEST_F(FbQueryTest, ProceduresAndDdl)
{
    db.execute("CREATE PROCEDURE DOPPELT (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = :X * 2; "
               "END");
    // Gives one row for each number from 1 to N, so for 4 the sum below is 1 + 2 + 3 + 4 = 10.
    db.execute("CREATE PROCEDURE REIHE (N INTEGER) RETURNS (I INTEGER) AS BEGIN I = 0; "
               "WHILE (I < :N) DO BEGIN I = I + 1; SUSPEND; END END");
    Query q(&db.transaction());
    q.setSql("EXECUTE PROCEDURE DOPPELT(:X)");
    q.param("X").setAsInteger(21);
    q.execute();
    // The output of EXECUTE PROCEDURE is read like the fields of a single row.
    EXPECT_EQ(q.fieldByName("Y").asInteger(), 42);

    q.setSql("SELECT SUM(I) FROM REIHE(:N)");
    q.param("N").setAsInteger(4);
    q.execute();
    EXPECT_EQ(q.field(0).asInteger(), 10);

    EXPECT_TRUE(db.database().serverVersion().contains("3.0"))
        << db.database().serverVersion().toStdString();
}

TEST_F(FbQueryTest, ExecuteBlockKeepsItsOwnVariables)
{
    insert(1, QStringLiteral("a"), Currency(3));
    insert(2, QStringLiteral("b"), Currency(4));
    // The header's :AB is a parameter; the body's :N, :S and :X are the block's variables.
    Query q(&db.transaction());
    // With 2 the block sets X to 2, and its loop finds only row 2 with the amount 4. Taking :X, :N
    // or :S for parameters would break the statement, as the body needs them as its own variables.
    q.setSql("execute block (AB INTEGER = :AB) RETURNS (N INTEGER, S NUMERIC(12,2)) AS "
             "DECLARE VARIABLE X INTEGER; BEGIN X = :AB; FOR SELECT ID, BETRAG FROM T "
             "WHERE ID >= :X ORDER BY ID INTO :N, :S DO SUSPEND; END");
    ASSERT_EQ(q.params().count(), 1);
    q.param("AB").setAsInteger(2);
    q.execute();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("N").asInteger(), 2);
    EXPECT_EQ(q.fieldByName("S").asCurrency(), Currency(4));
    EXPECT_FALSE(q.next());

    q.setSql("EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM T INTO :N; "
             "SUSPEND; END");
    // Without a header parameter nothing is left to bind, although the body writes to :N.
    EXPECT_EQ(q.params().count(), 0);
    q.execute();
    EXPECT_EQ(q.field(0).asInteger(), 2);
}

TEST_F(FbQueryTest, OutlivesItsTransaction)
{
    // Held by pointer, so that it can be destroyed while the query and the data set still exist.
    auto tr = std::make_unique<fb::Transaction>(&db.database());
    Query q(tr.get());
    q.setSql("SELECT 1 FROM RDB$DATABASE");
    q.execute();
    fb::DataSet ds(tr.get());
    ds.setSelectSql("SELECT 1 FROM RDB$DATABASE");
    ds.open();
    tr.reset();
    // The query forgets the transaction instead of pointing at a destroyed one, so the execute()
    // below can fail with an ordinary error.
    EXPECT_EQ(q.transaction(), nullptr);
    EXPECT_FALSE(ds.active());
    EXPECT_THROW(q.execute(), fb::Error);
}

TEST(FbDatabaseTest, CreatesWithSchemaSettingsAndReattaches)
{
    vt::test::TempDatabase db;
    Query q(&db.transaction());
    q.setSql("SELECT MON$PAGE_SIZE, MON$SQL_DIALECT, "
             "(SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE) FROM MON$DATABASE");
    q.execute();
    // The page size, SQL dialect and character set that a newly created database must have.
    EXPECT_EQ(q.field(0).asInteger(), 4096);
    EXPECT_EQ(q.field(1).asInteger(), 3);
    EXPECT_EQ(q.field(2).asString().trimmed(), QStringLiteral("UNICODE_FSS"));
    q.close();

    db.database().detach();
    // Detaching also ends the transaction that the select had started.
    EXPECT_FALSE(db.transaction().active());
    EXPECT_THROW(q.execute(), fb::Error);
    db.database().attach(db.params());
    // The query kept its text through the reconnect, so it runs again without another setSql.
    q.execute();
    EXPECT_EQ(q.field(0).asInteger(), 4096);
}

} // namespace
