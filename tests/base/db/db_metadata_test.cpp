/*
 * Runs the structure helpers, the generator sync, the duplicate check and the copy into a memory
 * table against a real temporary database. The fixture builds two linked tables, an index and a
 * generator before each test. The helpers work through query_, while exec() puts in test data and
 * further structure changes. Both use the one transaction of db_, so a commit in exec() also
 * commits what query_ has pending.
 */
#include "base/db/db_metadata.h"
#include "base/db/mem_table.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>

using fb::FieldType;

namespace {

class DbMetadataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db_.execute(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, "
                                   "NAME VARCHAR(20), NR INTEGER, BETRAG NUMERIC(12,2))"));
        // T has to exist before U, whose foreign key refers to T(ID).
        db_.execute(QStringLiteral("CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY, "
                                   "T_ID INTEGER CONSTRAINT FK_U_T REFERENCES T(ID))"));
        db_.execute(QStringLiteral("CREATE INDEX IDX_T_NAME ON T (NAME)"));
        // The generator bears the table's name; the sync tests count on this when they pass one
        // name for both.
        db_.execute(QStringLiteral("CREATE GENERATOR T"));
    }

    // Commits at once, because Firebird lets data statements use a new column only after the
    // structure change is committed.
    void exec(const QString& sql)
    {
        fb::Query q(&db_.transaction());
        q.setSql(sql);
        q.execute();
        db_.transaction().commit();
    }

    // Must stay declared before query_, whose initializer takes this database's transaction.
    // Members are destroyed in reverse order, so the query goes first.
    vt::test::TempDatabase db_;
    fb::Query query_{&db_.transaction()};
};

} // namespace

TEST_F(DbMetadataTest, StructureTests)
{
    EXPECT_TRUE(QuyTableExists(query_, QStringLiteral("T")));
    EXPECT_FALSE(QuyTableExists(query_, QStringLiteral("t"))); // stored names are upper case
    EXPECT_TRUE(QuyFieldExists(query_, QStringLiteral("t"), QStringLiteral("name")));
    EXPECT_FALSE(QuyFieldExists(query_, QStringLiteral("T"), QStringLiteral("NONE")));
    EXPECT_TRUE(QuyIndexExists(query_, QStringLiteral("idx_t_name")));
    // Firebird names the index behind an unnamed primary key in this way; the helper is expected
    // to answer false for it.
    EXPECT_FALSE(QuyIndexExists(query_, QStringLiteral("RDB$PRIMARY1")));
    EXPECT_TRUE(QuyForeignKeyExists(query_, QStringLiteral("U"), QStringLiteral("FK_U_T")));
    // The constraint belongs to U, so its name alone must not be enough when asked for T.
    EXPECT_FALSE(QuyForeignKeyExists(query_, QStringLiteral("T"), QStringLiteral("FK_U_T")));
    // A name holding a quote is a value, never SQL.
    EXPECT_FALSE(QuyTableExists(query_, QStringLiteral("T\" OR 1=1 OR \"")));

    // The foreign key goes while U still exists. All four drops share one transaction, and the
    // checks follow its commit.
    QuyDropConstraint(query_, QStringLiteral("U"), QStringLiteral("FK_U_T"));
    QuyDropIndex(query_, QStringLiteral("IDX_T_NAME"));
    QuyDropField(query_, QStringLiteral("T"), QStringLiteral("NR"));
    QuyDropTable(query_, QStringLiteral("U"));
    db_.transaction().commit();
    EXPECT_FALSE(QuyIndexExists(query_, QStringLiteral("IDX_T_NAME")));
    EXPECT_FALSE(QuyFieldExists(query_, QStringLiteral("T"), QStringLiteral("NR")));
    EXPECT_FALSE(QuyTableExists(query_, QStringLiteral("U")));
}

TEST_F(DbMetadataTest, ColumnBecomesVarcharEvenAfterAnInterruptedRun)
{
    exec(QStringLiteral("INSERT INTO T (ID, NR) VALUES (1, 42)"));
    // The content has to survive the change of type: the integer 42 comes back as the text "42".
    QuyAlterColumnToVarchar(query_, QStringLiteral("T"), QStringLiteral("NR"), 10);
    query_.setSql(QStringLiteral("SELECT NR FROM T"));
    query_.execute();
    EXPECT_EQ(query_.field(0).type(), FieldType::String);
    EXPECT_EQ(query_.field(0).asString(), QStringLiteral("42"));
    // Ends the open read of T before exec() alters that table and commits the shared transaction.
    query_.close();

    // A run that stopped after dropping the column left the data in C_TEMP only.
    exec(QStringLiteral("ALTER TABLE T ADD C_TEMP VARCHAR(10)"));
    exec(QStringLiteral("UPDATE T SET C_TEMP = BETRAG || 'x'"));
    exec(QStringLiteral("ALTER TABLE T DROP BETRAG"));
    // BETRAG is gone and C_TEMP is there, so the helper must carry on from the temporary column
    // and end with BETRAG back and C_TEMP dropped.
    QuyAlterColumnToVarchar(query_, QStringLiteral("T"), QStringLiteral("BETRAG"), 10);
    EXPECT_FALSE(QuyFieldExists(query_, QStringLiteral("T"), QStringLiteral("C_TEMP")));
    EXPECT_TRUE(QuyFieldExists(query_, QStringLiteral("T"), QStringLiteral("BETRAG")));
}

TEST_F(DbMetadataTest, GeneratorsAreSyncedOnlyWhenBehind)
{
    // T has no rows yet, so its generator cannot be behind.
    EXPECT_FALSE(QuySyncGenerator(query_, QStringLiteral("T"), QStringLiteral("T")));
    exec(QStringLiteral("SET GENERATOR T TO 100"));
    exec(QStringLiteral("INSERT INTO T (ID) VALUES (120)"));
    // The highest ID is 120 and the generator stands at 100, so it is raised to 120. The next call
    // finds both equal and returns false.
    EXPECT_TRUE(QuySyncGenerator(query_, QStringLiteral("T"), QStringLiteral("T")));
    db_.transaction().commit();
    EXPECT_EQ(QuyGeneratorValue(query_, QStringLiteral("T")), 120);
    EXPECT_FALSE(QuySyncGenerator(query_, QStringLiteral("T"), QStringLiteral("T")));
    // A name with neither table nor generator gives false, not an exception.
    EXPECT_FALSE(QuySyncGenerator(query_, QStringLiteral("NOPE"), QStringLiteral("NOPE")));
}

TEST_F(DbMetadataTest, ManyGeneratorsAreSyncedAsEachOnItsOwn)
{
    // More tables than one statement reads; U has no generator, NOPE is nothing.
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 130) DO BEGIN "
                        "EXECUTE STATEMENT 'CREATE TABLE G' || I || ' (ID INTEGER)'; "
                        "EXECUTE STATEMENT 'CREATE GENERATOR G' || I; I = I + 1; END END"));
    exec(QStringLiteral("INSERT INTO T (ID) VALUES (4)"));
    exec(QStringLiteral("INSERT INTO U (ID) VALUES (8)"));
    exec(QStringLiteral("INSERT INTO G5 (ID) VALUES (9)"));
    exec(QStringLiteral("INSERT INTO G120 (ID) VALUES (3)"));
    exec(QStringLiteral("INSERT INTO G121 (ID) VALUES (7)"));
    exec(QStringLiteral("SET GENERATOR G120 TO 5"));
    // 133 names in all: NOPE, U, G130 down to G1, and T. The tables with rows are spread over the
    // list, so that more than one batch has work to do.
    QStringList names{QStringLiteral("NOPE"), QStringLiteral("U")};
    for (int i = 130; i >= 1; --i)
        names << QStringLiteral("G%1").arg(i);
    names << QStringLiteral("T");

    // Only generators that were moved are returned, in the order they have in names. G120 stands
    // at 5 with a highest ID of 3 and is left alone; U has a row but no generator.
    EXPECT_EQ(QuySyncGenerators(query_, names),
              (QStringList{QStringLiteral("G121"), QStringLiteral("G5"), QStringLiteral("T")}));
    db_.transaction().commit();
    const std::pair<const char*, qint64> values[] = {{"T", 4}, {"G5", 9}, {"G120", 5}, {"G121", 7}};
    for (const auto& [generator, value] : values)
        EXPECT_EQ(QuyGeneratorValue(query_, QLatin1String(generator)), value) << generator;
    // After the first run nothing is behind, so a repeat must change nothing.
    EXPECT_TRUE(QuySyncGenerators(query_, names).isEmpty());
}

TEST_F(DbMetadataTest, ValueExistsOnOtherRowsOnly)
{
    exec(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, 'Anna')"));
    // Asked on behalf of row 2, the name of row 1 counts as taken, whatever its case.
    EXPECT_TRUE(QuyValueExists(query_, QStringLiteral("T"), QStringLiteral("ID"), 2,
                               QStringLiteral("NAME"), QStringLiteral("ANNA")));
    // Row 1 holds the name itself and is left out, so a record can be saved again with its own
    // value.
    EXPECT_FALSE(QuyValueExists(query_, QStringLiteral("T"), QStringLiteral("ID"), 1,
                                QStringLiteral("NAME"), QStringLiteral("anna")));
    EXPECT_FALSE(QuyValueExists(query_, QStringLiteral("T"), QStringLiteral("ID"), 2,
                                QStringLiteral("NAME"), QStringLiteral("  ")));
}

TEST_F(DbMetadataTest, QueryRowsGoIntoAMemoryTable)
{
    exec(QStringLiteral("INSERT INTO T (ID, NAME, BETRAG) VALUES (1, '  Anna ', 12.5)"));
    exec(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (2, 'Berta')"));
    exec(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (3, 'Carl')"));
    TZymMemTable mem;
    mem.addField({.name = "ID", .type = FieldType::Integer});
    mem.addField({.name = "NAME", .type = FieldType::String, .size = 20});
    mem.addField({.name = "BETRAG", .type = FieldType::Currency});
    // The query delivers no EXTRA, and its column NR has no field here; neither may disturb the
    // copy.
    mem.addField({.name = "EXTRA", .type = FieldType::String, .size = 5});
    // The callback decides for each query row whether it is copied; false for ID 2 leaves Anna and
    // Carl.
    QuyQuToMemTable(query_, QStringLiteral("SELECT * FROM T ORDER BY ID"), mem, [](fb::Query& q) {
        return q.fieldByName(QStringLiteral("ID")).asInteger() != 2;
    });
    ASSERT_EQ(mem.recordCount(), 2);
    // The copy ends on the first row, so the caller can read on without first().
    EXPECT_EQ(mem.recNo(), 0);
    EXPECT_EQ(mem.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Anna"));
    // Currency counts in ten-thousandths: 12.5 is raw 125000. The blanks around the name were
    // trimmed on the way.
    EXPECT_EQ(mem.fieldByName(QStringLiteral("BETRAG")).asCurrency(), Currency::fromRaw(125000));
    mem.next();
    EXPECT_EQ(mem.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Carl"));
    EXPECT_EQ(mem.fieldByName(QStringLiteral("BETRAG")).asCurrency(), Currency());
}
