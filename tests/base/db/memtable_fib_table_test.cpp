/*
 * Tests the tables that keep their rows in memory and write each posted or removed row to the
 * database. The fixture creates one table with a check constraint and a generator, bind() connects
 * a table object to it, and rows() reads back what has been committed. The table objects write in
 * the transaction of the fixture, so a test has to commit before rows() can show a change. The
 * last test adds search fields, which turn an insert into an update of a row that already exists.
 */
#include "base/errors.h"
#include "base/fb/query.h"
#include "base/db/fib_table.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>

namespace {

using fb::FieldType;

class FibTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The check gives the tests a value the server refuses. A NULL GROUPBOX passes, because a
        // check fails only when its condition is false.
        db.execute("CREATE TABLE VQ_GROUPBOX (ID INTEGER NOT NULL PRIMARY KEY, MODULE_ID "
                   "INTEGER, ROLLE_ID INTEGER, GROUPBOX VARCHAR(60), SICHTBAR CHAR(1), "
                   "CONSTRAINT GB_NAME CHECK (GROUPBOX <> 'verboten'))");
        db.execute("CREATE GENERATOR VQ_GROUPBOX");
        // The first generated key is therefore 41.
        db.execute("SET GENERATOR VQ_GROUPBOX TO 40");
    }

    // Table and key are given in lower case although Firebird stores them in upper case, so the
    // table object has to cope with both.
    void bind(TZymFIBCustomTable& table, bool withGenerator = true)
    {
        table.SetDatabase(&db.database());
        table.SetTransaction(&db.transaction());
        table.SetTable("vq_groupbox");
        table.SetPrimaryKey("id");
        if (withGenerator)
            table.SetGenerator("VQ_GROUPBOX");
    }

    // Reads in a transaction of its own and so sees committed rows only. NULL appears as empty
    // text: "41,,,Adresse,".
    QStringList rows()
    {
        fb::Transaction tr(&db.database());
        fb::Query q(&tr);
        q.setSql("SELECT ID, MODULE_ID, ROLLE_ID, GROUPBOX, SICHTBAR FROM VQ_GROUPBOX ORDER BY ID");
        QStringList result;
        for (q.execute(); !q.eof(); q.next()) {
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values.append(q.field(i).asString());
            result.append(values.join(','));
        }
        return result;
    }

    vt::test::TempDatabase db;
};

TEST_F(FibTableTest, WritesThroughWithGeneratedOrTypedKeys)
{
    TZymFIBCustomTable table;
    bind(table);
    table.open();
    EXPECT_EQ(table.fieldCount(), 5);
    table.insert();
    table.fieldByName("GROUPBOX").setAsString("Adresse");
    table.fieldByName("SICHTBAR").setAsString("");
    table.post();
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 41);
    EXPECT_TRUE(table.fieldByName("SICHTBAR").isNull());

    // Without a generator the key typed into the field is used, here 7.
    table.SetGenerator("");
    table.insert();
    table.fieldByName("ID").setAsInteger(7);
    table.fieldByName("GROUPBOX").setAsString("Bank");
    table.post();
    table.edit();
    table.fieldByName("SICHTBAR").setAsString("J");
    table.post();
    // Makes the rows visible to rows() while the transaction stays open for further writes.
    db.transaction().commitRetaining();
    EXPECT_EQ(rows(), (QStringList{"7,,,Bank,J", "41,,,Adresse,"}));

    // A row whose key is NULL is deleted from memory only.
    table.locate("ID", 41);
    table.remove();
    table.insert();
    table.post(); // no generator and no key: the key field's value (NULL) becomes 0
    EXPECT_EQ(table.recordCount(), 2);
    db.transaction().commit();
    EXPECT_EQ(rows(), (QStringList{"0,,,,", "7,,,Bank,J"}));
}

TEST_F(FibTableTest, FailedUpdateKeepsTheRowsKey)
{
    TZymFIBCustomTable table;
    bind(table);
    table.open();
    table.insert();
    table.fieldByName("GROUPBOX").setAsString("alt");
    table.post();
    table.edit();
    table.fieldByName("GROUPBOX").setAsString("verboten");
    // The server refuses the update, and the row stays in edit mode so that the value can be
    // corrected and posted again. The second post must still address key 41.
    EXPECT_THROW(table.post(), fb::ServerError);
    EXPECT_TRUE(table.editing());
    table.fieldByName("GROUPBOX").setAsString("neu");
    table.post();
    EXPECT_EQ(rows(), QStringList()); // nothing committed yet
    db.transaction().commit();
    EXPECT_EQ(rows(), (QStringList{"41,,,neu,"}));
}

TEST_F(FibTableTest, ReportsMissingSettings)
{
    TZymFIBCustomTable table;
    // The settings are checked one after the other: first the database, then the table name. Each
    // open() here fails at the next one missing.
    try {
        table.open();
        FAIL();
    } catch (const EZymFIBException& e) {
        EXPECT_EQ(e.message(), "Database leer");
    }
    table.SetDatabase(&db.database());
    table.SetTransaction(&db.transaction());
    try {
        table.open();
        FAIL();
    } catch (const EZymFIBException& e) {
        EXPECT_EQ(e.message(), "Tabellenname fehlt");
    }

    TZymFIBCustomTable other;
    bind(other);
    // Fields defined beforehand are kept, and neither A nor B is a column of the table.
    other.addField({.name = "A", .type = FieldType::Integer});
    other.addField({.name = "B", .type = FieldType::String});
    try {
        other.open();
        FAIL();
    } catch (const EZymFIBException& e) {
        EXPECT_EQ(e.message(), "Ziel und Tabelle enthält keine identischen Felder");
    }

    // Without key field nothing is changed, and nothing is said.
    TZymFIBCustomTable keyless;
    bind(keyless);
    keyless.SetPrimaryKey("GROUPBOX");
    // Opening still works; only the change is refused, with QuyAbort.
    keyless.open();
    EXPECT_THROW(keyless.insert(), QuyAbort);
}

TEST_F(FibTableTest, SearchFieldsLoadTheExistingRow)
{
    db.execute("INSERT INTO VQ_GROUPBOX VALUES (5, 1, 2, 'ADRESSE', 'N')");
    TZymFIBExTable table;
    bind(table);
    table.addMasterField("MODULE_ID");
    table.addMasterField("ROLLE_ID");
    // With both flags set, "Adresse" finds the stored 'ADRESSE'.
    table.addMasterField("GROUPBOX", true, true);
    table.open();

    table.insert();
    table.fieldByName("MODULE_ID").setAsInteger(1);
    table.fieldByName("GROUPBOX").setAsString("Adresse");
    EXPECT_TRUE(table.fieldByName("ID").isNull()); // ROLLE_ID still missing
    // The search runs once the last search field has a value. It loads row 5 but keeps the text
    // typed into GROUPBOX, and post() then updates that row instead of adding one.
    table.fieldByName("ROLLE_ID").setAsInteger(2);
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 5);
    EXPECT_EQ(table.fieldByName("SICHTBAR").asString(), "N");
    EXPECT_EQ(table.fieldByName("GROUPBOX").asString(), "Adresse");
    table.fieldByName("SICHTBAR").setAsString("J");
    table.post();
    db.transaction().commitRetaining();
    EXPECT_EQ(rows(), (QStringList{"5,1,2,Adresse,J"}));

    // With NotNull off, a NULL search value searches for NULL, which matches nothing.
    table.MasterFields().at(1)->SetNotNull(false);
    table.insert();
    table.fieldByName("MODULE_ID").setAsInteger(1);
    table.fieldByName("GROUPBOX").setAsString("Adresse");
    EXPECT_TRUE(table.fieldByName("ID").isNull());
    table.post();
    // No row was found, so this is a real insert; the update of row 5 took no generator value,
    // which leaves 41 as the next.
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 41);
}

} // namespace
