#include "database/ib_def.h"
#include "database/schema/schema_tables.h"
#include "database/schema/suite_schema.h"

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
    EXPECT_EQ(def.tables()[44].name(), QStringLiteral("VQ_DTAIBAN"));
    EXPECT_EQ(def.tables()[167].name(), QStringLiteral("VQ_WVUSER"));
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
        bool hasPrimaryKey = false;
        for (const TFieldItem& field : table.fields()) {
            EXPECT_NE(def.domains().find(field.domainName()), nullptr)
                << qPrintable(table.name()) << "." << qPrintable(field.name());
            hasPrimaryKey = hasPrimaryKey || field.primaryIndex();
        }
        primaryKeyTables += hasPrimaryKey ? 1 : 0;
        for (const TForeignKeyItem& key : table.foreignKeys()) {
            EXPECT_NE(def.tables().find(key.referenceTable()), nullptr)
                << qPrintable(key.GetSQLName());
        }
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

} // namespace
