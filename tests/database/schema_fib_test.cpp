/*
 * Exercises the Firebird schema binding on a real temporary database: SQL run through db sets up
 * objects, def then lists, compares, upgrades or stores, and the outcome is read back. googletest
 * builds a new fixture object for each test, so db, def and log start afresh, whereas the recorded
 * messages are global and have to be cleared by the fixture. The last two tests use bindings of
 * their own, one aimed at an unreachable server and one with nothing assigned.
 */
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "database/fib_def.h"
#include "database/script_fingerprint.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>

namespace {

const TDateTime SchemaDate = TDateTime::encodeDate(2024, 6, 1);

// The binding on an existing empty database.
class SchemaFib : public ::testing::Test
{
protected:
    SchemaFib()
    {
        def.setDatabase(&db.database());
        def.setTransaction(&db.transaction());
        def.setConnectionParams(db.params());
        def.openLog = [this](const QString& line) { log << line; };
        vt::test::recordedMessages().clear();
    }
    // The comparison is case-sensitive and Firebird stores unquoted names in upper case, so pass
    // the name in capitals.
    bool tableExists(const QString& name)
    {
        QStringList tables;
        def.ListObjects(TIBItemKind::Table, QString(), tables);
        return tables.contains(name);
    }

    // Declared before def so that it is built first and destroyed last, since def is given
    // pointers to its database and transaction.
    vt::test::TempDatabase db;
    TZymFIBDef def;
    QStringList log;
};

TEST_F(SchemaFib, RefusedStatementRollsBackShowsTwoMessagesAndAborts)
{
    // The commit line makes KEPT permanent before the INSERT fails. UNDONE still belongs to the
    // open transaction and goes with the rollback.
    const QStringList script = {
        "CREATE TABLE KEPT (ID INTEGER);",
        "commit;",
        "CREATE TABLE UNDONE (ID INTEGER);",
        "INSERT INTO NO_SUCH_TABLE_WITH_A_LONG_NAME (FIRST_COLUMN, SECOND_COLUMN) VALUES (1, 2);",
    };
    EXPECT_THROW(def.ExecuteScript(script, nullptr), QuyAbort);
    EXPECT_FALSE(db.transaction().active());
    EXPECT_TRUE(tableExists(QStringLiteral("KEPT")));
    EXPECT_FALSE(tableExists(QStringLiteral("UNDONE")));
    const auto& messages = vt::test::recordedMessages().messages();
    // The first message carries the error with the table name, the second the start of the refused
    // statement. That text ends after 50 characters: 12 for INSERT INTO and its blank, 30 for the
    // table name and 8 for the rest.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].type(), MsgType::Error);
    EXPECT_TRUE(messages[0].text().contains(QStringLiteral("NO_SUCH_TABLE_WITH_A_LONG_NAME")));
    EXPECT_EQ(messages[1].text().toStdString(),
              "INSERT INTO NO_SUCH_TABLE_WITH_A_LONG_NAME (FIRST_");
}

TEST_F(SchemaFib, DomainsAreWidenedOnlyWhereTheModelIsWider)
{
    for (const char* sql :
         {"CREATE DOMAIN D_INT AS SMALLINT", "CREATE DOMAIN D_VC AS VARCHAR(80)",
          "CREATE DOMAIN D_VC2 AS VARCHAR(20)", "CREATE DOMAIN D_NUM1 AS NUMERIC(12,1)",
          "CREATE DOMAIN D_NUM2 AS NUMERIC(9,2)", "CREATE DOMAIN D_NUM3 AS NUMERIC(18,1)",
          "CREATE DOMAIN D_BIG AS INTEGER", "CREATE DOMAIN D_DATE AS DATE"})
        db.execute(QString::fromLatin1(sql));
    db.execute(QStringLiteral("CREATE TABLE T_NUM (A D_NUM1)"));
    // Fills NUMERIC(12,1) to its limit with 11 integer digits and one decimal. NUMERIC(12,2) would
    // leave room for only 10 integer digits.
    db.execute(QStringLiteral("INSERT INTO T_NUM VALUES (12345678901.5)"));
    struct Case
    {
        const char* name;
        const char* type;
        int size;
        int scale;
        // The answer expected from IsItemCurrent. True means that no widening is due, not that the
        // domain exists: D_MISSING is absent from the database and still expects true.
        bool current;
    };
    // D_VC stays because its 80 characters already hold the 60 of the model, while the 20 of D_VC2
    // do not. D_NUM2 counts as current with 9 digits against 12, both having 2 decimals.
    const Case cases[] = {
        {"D_INT", "INTEGER", 0, 0, false},    {"D_VC", "VARCHAR", 60, 0, true},
        {"D_VC2", "VARCHAR", 60, 0, false},   {"D_NUM1", "NUMERIC", 12, 2, false},
        {"D_NUM2", "NUMERIC", 12, 2, true},   {"D_NUM3", "NUMERIC", 18, 4, true},
        {"D_BIG", "BIGINT", 0, 0, false},     {"D_DATE", "TIMESTAMP", 0, 0, true},
        {"D_MISSING", "INTEGER", 0, 0, true},
    };
    for (const Case& c : cases) {
        // The domains stay in def, so this loop also builds the model that GetUpgradeScript works
        // from below.
        TDomainItem& domain = def.addDomain(QString::fromLatin1(c.name),
                                            QString::fromLatin1(c.type), c.size, c.scale);
        EXPECT_EQ(def.IsItemCurrent(domain), c.current) << c.name;
    }
    // No NUMERIC of the engine holds 17 integer digits with 4 decimals; the domain stays and
    // that is logged.
    EXPECT_EQ(log, QStringList{QStringLiteral(
                       "Domaene D_NUM3 bleibt unveraendert: mehr Nachkommastellen")});
    // The upgrade widens the others for real; the extra decimal keeps the integer digits by
    // one more digit of precision.
    QStringList script;
    def.GetUpgradeScript(script);
    // 12 digits less 1 decimal leave 11 integer digits, and with 2 decimals that makes 13.
    EXPECT_TRUE(script.contains(QStringLiteral("ALTER DOMAIN D_NUM1 TYPE NUMERIC(13,2);")));
    def.ExecuteScript(script, nullptr);
    for (const TDomainItem& domain : def.domains())
        EXPECT_TRUE(def.IsItemCurrent(domain)) << domain.name().toStdString();
    fb::Query query(&db.transaction());
    // The cast lets the engine format the number, so the second decimal shows the scale the column
    // really has after the upgrade.
    query.setSql(QStringLiteral("SELECT CAST(A AS VARCHAR(20)) FROM T_NUM"));
    query.execute();
    EXPECT_EQ(query.field(0).asString(), QStringLiteral("12345678901.50"));
    query.close();
}

TEST_F(SchemaFib, StoredScriptIsKnownByItsFingerprint)
{
    // The fingerprint covers the line with its CR LF, while StoreScript below gets the bare line,
    // so the two agree only if the line ending is added on the way. The Ä checks that a letter
    // outside ASCII survives storage.
    const QByteArray fingerprint = SchemaScriptFingerprint("CREATE TABLE Ä (ID INTEGER);\r\n");
    EXPECT_FALSE(def.IsScriptStored(fingerprint)) << "no bookkeeping table yet";

    db.execute(QStringLiteral("CREATE TABLE ZYM$UPDATE (ID INTEGER NOT NULL, DATUM DATE, SQL "
                              "BLOB sub_type Text segment size 100)"));
    EXPECT_FALSE(def.IsScriptStored(fingerprint)) << "no row yet";
    def.StoreScript({QStringLiteral("CREATE TABLE Ä (ID INTEGER);")}, SchemaDate);
    EXPECT_TRUE(def.IsScriptStored(fingerprint));
    // Storing again displaces the earlier script, and one changed letter is enough for the old
    // fingerprint to miss.
    def.StoreScript({QStringLiteral("CREATE TABLE A (ID INTEGER);")}, SchemaDate);
    EXPECT_FALSE(def.IsScriptStored(fingerprint));
}

TEST_F(SchemaFib, ListsObjectsByKind)
{
    // Declared as b, A but expected as A, B, so the list comes in sorted order and in the engine's
    // capitals.
    db.execute(QStringLiteral("CREATE TABLE T (b INTEGER, A INTEGER)"));
    db.execute(QStringLiteral("CREATE INDEX IDX_T_B ON T (B)"));
    db.execute(QStringLiteral("CREATE VIEW V AS SELECT A FROM T"));
    db.execute(QStringLiteral("CREATE SEQUENCE G"));
    QStringList names;
    def.ListObjects(TIBItemKind::Field, QStringLiteral("T"), names);
    EXPECT_EQ(names, (QStringList{"A", "B"}));
    // names still holds the fields here; the exact match shows that a call replaces the list
    // instead of appending to it.
    def.ListObjects(TIBItemKind::Index, QStringLiteral("T"), names);
    EXPECT_EQ(names, QStringList{"IDX_T_B"});
    def.ListObjects(TIBItemKind::Table, QString(), names);
    // Firebird keeps tables and views in the same system table, so V has to be filtered out.
    EXPECT_EQ(names, QStringList{"T"});
    def.ListObjects(TIBItemKind::View, QString(), names);
    EXPECT_EQ(names, QStringList{"V"});
    def.ListObjects(TIBItemKind::Generator, QString(), names);
    EXPECT_EQ(names, QStringList{"G"});
    def.ListObjects(TIBItemKind::User, QString(), names);
    EXPECT_TRUE(names.isEmpty());
    // A transaction the listing started is not left open.
    EXPECT_FALSE(db.transaction().active());
    auto dataSet = def.CreateDataSet(QStringLiteral("select RDB$GENERATOR_NAME from "
                                                    "RDB$GENERATORS where RDB$SYSTEM_FLAG=0"));
    dataSet->open();
    // The system tables hold names in blank-padded CHAR columns, hence the trim.
    EXPECT_EQ(dataSet->field(0).asString().trimmed(), QStringLiteral("G"));
    dataSet->close();
}

TEST_F(SchemaFib, ExclusiveWhileNoOtherAttachmentIsBusy)
{
    EXPECT_TRUE(def.IsExclusive());
    fb::Database other;
    other.attach(db.params());
    // A started transaction that runs no statement does not make the other attachment busy. It is
    // declared after other and so is destroyed before the database it points to.
    fb::Transaction otherTransaction(&other);
    otherTransaction.start();
    EXPECT_TRUE(def.IsExclusive());
}

TEST_F(SchemaFib, TableThatMustBePersistentIsRecreated)
{
    db.execute(
        QStringLiteral("CREATE GLOBAL TEMPORARY TABLE P (ID INTEGER) ON COMMIT DELETE ROWS"));
    db.execute(QStringLiteral("CREATE TABLE Q (ID INTEGER)"));
    def.addTable(QStringLiteral("P"))
        .setTestIsPersistent()
        .addField(QStringLiteral("ID"), QStringLiteral("INTEGER"));
    def.addTable(QStringLiteral("Q"))
        .setTestIsPersistent()
        .addField(QStringLiteral("ID"), QStringLiteral("INTEGER"));
    EXPECT_FALSE(def.IsPersistentTable(def.tables()[0]));
    EXPECT_TRUE(def.IsPersistentTable(def.tables()[1]));
    QStringList script;
    def.GetUpgradeScript(script);
    // Firebird has no ALTER TABLE that turns a temporary table into a persistent one, so P is
    // dropped and created again, while Q is already persistent and must survive.
    EXPECT_TRUE(script.contains(QStringLiteral("DROP TABLE P;")));
    EXPECT_FALSE(script.contains(QStringLiteral("DROP TABLE Q;")));
    def.ExecuteScript(script, nullptr);
    EXPECT_TRUE(def.IsPersistentTable(def.tables()[0]));
}

TEST_F(SchemaFib, UnreachableServerIsAConfigurationError)
{
    fb::ConnectionParams params = db.params();
    params.server = QStringLiteral("127.0.0.1/1");
    params.password = QStringLiteral("x");
    fb::Database database;
    fb::Transaction transaction(&database);
    TZymFIBDef remote;
    remote.setDatabase(&database);
    remote.setTransaction(&transaction);
    remote.setConnectionParams(params);
    // With true as the second argument Open returns the code; with false the same failure is
    // raised as an exception with the German text.
    EXPECT_EQ(remote.Open(nullptr, true, TDateTime::encodeDate(2025, 1, 1)), iboConfigError);
    try {
        remote.Open(nullptr, false, TDateTime::encodeDate(2025, 1, 1));
        // FAIL records the failure and returns without throwing, so the handler below cannot
        // swallow it.
        FAIL() << "no exception";
    } catch (const EZymIBDefException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Datenbankserver wurde nicht gefunden"));
    }
}

TEST_F(SchemaFib, UnboundComponentSaysWhatIsMissing)
{
    TZymFIBDef unbound;
    try {
        // The transaction is checked before the database, so with both missing only the
        // transaction is named.
        unbound.CheckAssigned();
        FAIL();
    } catch (const QuyException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Keine Transaktion zugewiesen"));
    }
    fb::Transaction transaction;
    unbound.setTransaction(&transaction);
    try {
        unbound.CheckAssigned();
        FAIL();
    } catch (const QuyException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Keine Database zugewiesen"));
    }
}

} // namespace
