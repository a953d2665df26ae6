/*
 * Pins down the content of the suite schema, first as a model in memory and then as the database
 * made from it. The last test opens a SuiteDef on a new file, works out from the model which names
 * the engine should hold, compares them with the system tables and opens the file again to see
 * that no script runs. Totals such as 168 tables are written out, so a change to the schema needs
 * a change here too.
 */
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "database/fib_def.h"
#include "database/open_schema.h"
#include "database/schema/schema_tables.h"
#include "database/schema/suite_schema.h"
#include "tests/support/temp_dir.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(SchemaContent, HoldsTheWholeSchemaWithShortNames)
{
    TZymIBDef def;
    fillSuiteSchema(def);

    EXPECT_EQ(def.domains().count(), 41);
    EXPECT_EQ(def.generators().count(), 147);
    EXPECT_EQ(def.tables().count(), 168);
    EXPECT_EQ(def.exceptions().count(), 1);
    EXPECT_EQ(def.users().count(), 2);
    EXPECT_EQ(def.initSql(),
              QStringList{QStringLiteral("UPDATE VQ_KINDHIS SET NACHART=NULL WHERE NACHART=0;")});
    EXPECT_EQ(def.TooLongSqlNames(), QStringList());

    // Collection order is the numbered order, whatever area declares a table.
    EXPECT_EQ(def.tables()[0].name(), QStringLiteral("VQ_PAR"));
    // Index and position differ by one: index 44 is position 45, and the last table, position 168,
    // has index 167.
    EXPECT_EQ(def.tables()[44].name(), QStringLiteral("VQ_DTAIBAN"));
    EXPECT_EQ(def.tables()[167].name(), QStringLiteral("VQ_WVUSER"));
    // The set drops repeated positions, so 168 entries running from 1 to 168 mean that no number
    // in between is left out.
    std::set<int> positions;
    for (auto area : {schema::settingsTables(), schema::institutionTables(), schema::childTables(),
                      schema::feeTables(), schema::paymentRunTables(), schema::cashbookTables()}) {
        for (const schema::TableSpec& spec : area)
            positions.insert(spec.position);
    }
    EXPECT_EQ(positions.size(), 168u);
    EXPECT_EQ(*positions.begin(), 1);
    EXPECT_EQ(*positions.rbegin(), 168);

    // Every column is declared on a domain of the schema, never on a bare type.
    int primaryKeyTables = 0;
    for (const TTableItem& table : def.tables()) {
        // A table counts once even when several of its columns form the key. Five of the 168
        // tables have none.
        bool hasPrimaryKey = false;
        for (const TFieldItem& field : table.fields()) {
            EXPECT_NE(def.domains().find(field.domainName()), nullptr)
                << qPrintable(table.name()) << "." << qPrintable(field.name());
            hasPrimaryKey = hasPrimaryKey || field.primaryIndex();
        }
        primaryKeyTables += hasPrimaryKey ? 1 : 0;
    }
    EXPECT_EQ(primaryKeyTables, 163);

    // Seven generators start at 1, the others at the default 0.
    int startingAtOne = 0;
    for (const TGeneratorItem& generator : def.generators())
        startingAtOne += generator.start() == 1 ? 1 : 0;
    EXPECT_EQ(startingAtOne, 7);
    EXPECT_EQ(def.generators().find(QStringLiteral("VQ_KINDHIS"))->start(), 1);
    EXPECT_EQ(def.generators().find(QStringLiteral("VQ_ADR"))->start(), 0);
}

// The start lists the tables from their names alone, without building the whole model.
TEST(SchemaContent, TableNamesAloneListAsTheWholeModel)
{
    // The lists are compared entry by entry, so order matters as well as content; the fixed size
    // rules out two empty lists.
    TZymIBDef whole;
    fillSuiteSchema(whole);
    TZymIBDef named;
    addSuiteTableNames(named);
    QStringList fromWhole, fromNames;
    TableDescriptionsToList(whole.tables(), fromWhole);
    TableDescriptionsToList(named.tables(), fromNames);
    EXPECT_EQ(fromNames.size(), 168);
    EXPECT_EQ(fromNames, fromWhole);
}

// The suite schema bound to an embedded database file; counts the scripts an open runs.
class SuiteDef : public TZymFIBDef
{
public:
    explicit SuiteDef(const QString& path) : transaction_(&database_)
    {
        fb::ConnectionParams params;
        params.database = path;
        setConnectionParams(params);
        setDatabase(&database_);
        setTransaction(&transaction_);
        fillSuiteSchema(*this);
    }
    ~SuiteDef() override
    {
        try {
            database_.detach();
        } catch (const std::exception&) {
        }
    }
    // Counts before handing over to the base class, so a script that fails is counted too.
    void ExecuteScript(const QStringList& script, TZymIBDefProgress* progress) override
    {
        ++scriptsRun;
        TZymFIBDef::ExecuteScript(script, progress);
    }

    // Reads the first column of each row without the padding of catalog names, then commits so
    // that later reads get a new transaction.
    QStringList column(const QString& sql)
    {
        fb::Query query(&transaction_);
        query.setSql(sql);
        query.execute();
        QStringList values;
        for (; !query.eof(); query.next())
            values << query.field(0).asString().trimmed();
        query.close();
        transaction_.commit();
        return values;
    }
    // A set makes the comparison independent of row order. The list is kept in a variable because
    // both iterators must come from the same one.
    QSet<QString> names(const QString& sql)
    {
        const QStringList values = column(sql);
        return QSet<QString>(values.begin(), values.end());
    }

    int scriptsRun = 0;

private:
    // Declared before transaction_, which is built with its address and destroyed first.
    fb::Database database_;
    fb::Transaction transaction_;
};

// Gives the text the engine stores in RDB$DELETE_RULE, so ibfkaSet_Null becomes "SET NULL".
// ibfkaNo_Action leaves the switch and ends in the last return.
QString ruleText(TibForeignKeyAction action)
{
    switch (action) {
    case TibForeignKeyAction::ibfkaCascade:
        return QStringLiteral("CASCADE");
    case TibForeignKeyAction::ibfkaSet_Null:
        return QStringLiteral("SET NULL");
    case TibForeignKeyAction::ibfkaSet_Default:
        return QStringLiteral("SET DEFAULT");
    case TibForeignKeyAction::ibfkaNo_Action:
        break;
    }
    return QStringLiteral("NO ACTION");
}

TEST(SchemaContent, EmptyDatabaseGetsEveryObjectAndIsLeftAloneOnTheNextOpen)
{
    vt::test::TempDir dir;
    const QString path = dir.file(QStringLiteral("suite.fdb"));
    const TDateTime schemaDate = TDateTime::encodeDate(2025, 3, 1);
    {
        SuiteDef def(path);
        ASSERT_EQ(def.Open(nullptr, false, schemaDate), iboNewFile);

        // The catalog lists the bookkeeping table but the model does not, so it is put in by hand.
        QSet<QString> tables{QStringLiteral("ZYM$UPDATE")};
        QSet<QString> indexes;
        QMap<QString, QString> deleteRules;
        for (const TTableItem& table : def.tables()) {
            tables << table.name();
            bool hasPrimaryKey = false;
            for (const TFieldItem& field : table.fields()) {
                hasPrimaryKey = hasPrimaryKey || field.primaryIndex();
                // A primary key column gets no separate unique key, even when it is marked unique
                // as well. For table T and field F the name is UQ_T_F, passed through CutSqlName.
                if (field.unique() && !field.primaryIndex())
                    indexes << CutSqlName(
                        QStringLiteral("UQ_%1_%2").arg(table.name(), field.name()));
            }
            if (hasPrimaryKey)
                indexes << CutSqlName(QStringLiteral("PK_") + table.name());
            for (const TIndexItem& index : table.indexes())
                indexes << index.GetSQLName();
            // A key the schema gives without its column or referenced column creates nothing.
            for (const TForeignKeyItem& key : table.foreignKeys()) {
                if (key.field().isEmpty() || key.referenceField().isEmpty())
                    continue;
                // A foreign key is noted twice: the engine builds an index with the name of the
                // constraint, and the constraint carries the delete rule.
                indexes << key.GetSQLName();
                deleteRules.insert(key.GetSQLName(), ruleText(key.onDelete()));
            }
        }
        QSet<QString> generators;
        for (const TGeneratorItem& generator : def.generators())
            generators << generator.name();

        // Set equality works in both directions: an object missing from the file fails, and so
        // does one the model does not know.
        EXPECT_EQ(def.names(QStringLiteral(
                      "select RDB$RELATION_NAME from RDB$RELATIONS where RDB$SYSTEM_FLAG=0")),
                  tables);
        EXPECT_EQ(def.names(QStringLiteral(
                      "select RDB$GENERATOR_NAME from RDB$GENERATORS where RDB$SYSTEM_FLAG=0")),
                  generators);
        EXPECT_EQ(
            def.names(QStringLiteral("select RDB$INDEX_NAME from RDB$INDICES where "
                                     "RDB$SYSTEM_FLAG=0 and RDB$RELATION_NAME<>'ZYM$UPDATE'")),
            indexes);
        // column() gives one value per row, but here name and rule are needed together.
        QMap<QString, QString> storedRules;
        fb::Query rules(def.transaction());
        rules.setSql(
            QStringLiteral("select RDB$CONSTRAINT_NAME, RDB$DELETE_RULE from RDB$REF_CONSTRAINTS"));
        for (rules.execute(); !rules.eof(); rules.next())
            storedRules.insert(rules.field(0).asString().trimmed(),
                               rules.field(1).asString().trimmed());
        rules.close();
        EXPECT_EQ(storedRules, deleteRules);
        // Fixed totals catch objects lost from the model, which the comparisons above would miss
        // because both sides shrink together.
        EXPECT_EQ(indexes.size(), 827);
        EXPECT_EQ(deleteRules.size(), 219);

        // A step of 0 reads the generator without moving it.
        EXPECT_EQ(def.column(QStringLiteral("select gen_id(VQ_KINDHIS, 0) from RDB$DATABASE")),
                  QStringList{QStringLiteral("1")});
        EXPECT_EQ(def.column(QStringLiteral("select RDB$CHARACTER_SET_NAME from RDB$DATABASE")),
                  QStringList{QStringLiteral("UNICODE_FSS")});
    }
    SuiteDef again(path);
    EXPECT_EQ(again.Open(nullptr, false, schemaDate), iboNone);
    EXPECT_EQ(again.scriptsRun, 0);
}

} // namespace
