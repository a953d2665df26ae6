/*
 * Checks the schema model in memory through the base class TZymIBDef, without a database. Tables,
 * domains and generators are added to def, and fields, keys, indexes and triggers to a table; the
 * tests then change one item and look at what follows in others, such as a renamed table taking
 * its generator along. The add methods return references that stay in use after more items were
 * added, so an item must keep its address while its collection grows.
 */
#include "database/ib_def.h"

#include <gtest/gtest.h>

namespace {

TEST(SchemaModel, NamesAreNormalizedAndUniquePerCollection)
{
    TZymIBDef def;
    TTableItem& first = def.addTable(QString());
    // The name is trimmed and put in capitals, and its inner blank becomes an underscore.
    first.setName(QStringLiteral(" vq par "));
    EXPECT_EQ(first.name(), QStringLiteral("VQ_PAR"));

    TTableItem& second = def.addTable(QStringLiteral("VQ_X"));
    try {
        // Names are compared after normalizing, so vq_par clashes with VQ_PAR. The refused call
        // leaves the old name in place.
        second.setName(QStringLiteral("vq_par"));
        FAIL() << "duplicate name accepted";
    } catch (const QuyException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Eintrag mit diesem Namen schon vorhanden"));
    }
    EXPECT_EQ(second.name(), QStringLiteral("VQ_X"));
    // An item does not count as its own duplicate.
    EXPECT_NO_THROW(first.setName(QStringLiteral("VQ_PAR")));

    // The same name in another collection or another table is fine.
    EXPECT_NO_THROW(def.addGenerator(QStringLiteral("VQ_PAR")));
    first.addField(QStringLiteral("ID"), QStringLiteral("VQ_ID"));
    EXPECT_NO_THROW(second.addField(QStringLiteral("ID"), QStringLiteral("VQ_ID")));

    // An empty or blank name is never found, even when an item has no name.
    def.addTable(QString());
    EXPECT_EQ(def.tables().IndexOfName(QString()), -1);
    EXPECT_EQ(def.tables().IndexOfName(QStringLiteral("  ")), -1);
    EXPECT_EQ(def.tables().IndexOfName(QStringLiteral("vq_x")), 1);
}

TEST(SchemaModel, DomainTypeRules)
{
    TZymIBDef def;
    TDomainItem& domain = def.addDomain(QStringLiteral("D"), QStringLiteral("VARCHAR"), 40);
    domain.setDataType(QStringLiteral("TEXT"));
    EXPECT_EQ(domain.dataType(), QStringLiteral("VARCHAR"));
    domain.setDataType(QStringLiteral("NONE"));
    EXPECT_EQ(domain.dataType(), QStringLiteral("VARCHAR"));

    // This type brings its own size: the 40 given for VARCHAR is replaced by 16, the number of
    // bytes in a GUID. Its lower case is kept, unlike that of item names.
    domain.setDataType(QStringLiteral("guid"));
    EXPECT_EQ(domain.dataType(), QStringLiteral("guid"));
    EXPECT_EQ(domain.size(), 16);
    EXPECT_EQ(domain.decimal(), 0);

    // INTEGER takes neither size nor scale, so 8 and 2 both become 0. VARCHAR below keeps the
    // length 8 and drops only the decimals.
    TDomainItem& integer = def.addDomain(QStringLiteral("I"), QStringLiteral("Integer"), 8, 2);
    EXPECT_EQ(integer.size(), 0);
    EXPECT_EQ(integer.decimal(), 0);
    TDomainItem& varchar = def.addDomain(QStringLiteral("V"), QStringLiteral("VARCHAR"), 8, 2);
    EXPECT_EQ(varchar.size(), 8);
    EXPECT_EQ(varchar.decimal(), 0);
}

TEST(SchemaModel, FieldDefaults)
{
    TZymIBDef def;
    TTableItem& table = def.addTable(QStringLiteral("T"));
    EXPECT_EQ(table.addField(QStringLiteral("ID"), QStringLiteral("VQ_ID")).history(),
              THistoryMode::hmCopy);
    TFieldItem& name = table.addField(QStringLiteral("NAME"), QStringLiteral("vq_kurz"));
    EXPECT_EQ(name.history(), THistoryMode::hmCompareCopy);
    EXPECT_EQ(name.domainName(), QStringLiteral("VQ_KURZ"));

    // A primary key column must be NOT NULL, so the call sets that too; taking the key away does
    // not take notNull back.
    name.setPrimaryIndex();
    EXPECT_TRUE(name.notNull());
    name.setPrimaryIndex(false);
    EXPECT_TRUE(name.notNull());

    // The flag is backed by an entry in the table's indexes: true adds one on this field and false
    // removes it again.
    name.setIndexField(true);
    ASSERT_EQ(table.indexes().count(), 1);
    EXPECT_EQ(table.indexes()[0].fieldNames(), QStringLiteral("NAME"));
    EXPECT_TRUE(name.indexField());
    name.setIndexField(false);
    EXPECT_TRUE(table.indexes().isEmpty());

    name.setForeignKeyField(true);
    EXPECT_EQ(table.foreignKeys()[0].field(), QStringLiteral("NAME"));
}

TEST(SchemaModel, GeneratorsFollowDefaultStartAndTableRenames)
{
    TZymIBDef def;
    TGeneratorItem& zero = def.addGenerator(QStringLiteral("A"));
    TGeneratorItem& one = def.addGenerator(QStringLiteral("C"), 1);
    // This reaches generators that already exist, but only those added without a start: the first
    // moves to 5, while the second keeps its explicit 1.
    def.setDefaultGeneratorStart(5);
    EXPECT_EQ(zero.start(), 5);
    EXPECT_EQ(one.start(), 1);
    EXPECT_EQ(def.addGenerator(QStringLiteral("D")).start(), 5);

    TTableItem& a = def.addTable(QStringLiteral("A"));
    // Table and generator belong together by name, so the rename carries the generator along.
    a.setName(QStringLiteral("B"));
    EXPECT_EQ(zero.name(), QStringLiteral("B"));
    EXPECT_TRUE(a.generator());

    TTableItem& x = def.addTable(QStringLiteral("X"));
    // This table has no generator and a rename must not create one, so the count stays at the
    // three added above.
    x.setName(QStringLiteral("Y"));
    EXPECT_EQ(def.generators().count(), 3);
    x.setGenerator(true);
    EXPECT_EQ(def.generators()[3].description(), QStringLiteral("Generator für Y"));
    x.setGenerator(false);
    EXPECT_EQ(def.generators().count(), 3);
}

TEST(SchemaModel, LegacyTriggerTyp)
{
    TZymIBDef def;
    TTableItem& table = def.addTable(QStringLiteral("T"));
    TTriggerItem& trigger = table.triggers().add(QStringLiteral("AU"));
    // The single word is split into a time and an action, here After and Update.
    trigger.setTyp(QStringLiteral("tpAfterUpdate"));
    EXPECT_EQ(trigger.triggerTyp(), TibTriggerTyp::ibtpAfter);
    EXPECT_EQ(trigger.ActionText(), QStringLiteral("After Update"));
    trigger.setTyp(QStringLiteral("tpBeforeDelete"));
    EXPECT_EQ(trigger.ActionText(), QStringLiteral("Before Delete"));
    // Replaces the action but keeps the time Before from the previous call. The flags combine, and
    // the text joins them with "or".
    trigger.setActions(ibtaInsert | ibtaUpdate | ibtaDelete);
    EXPECT_EQ(trigger.ActionText(), QStringLiteral("Before Insert or Update or Delete"));
}

TEST(SchemaModel, DerivedNamesAreCutToFirebirdLength)
{
    TZymIBDef def;
    TTableItem& table = def.addTable(QStringLiteral("VQ_XPELVARNOLAUFX"));
    TForeignKeyItem& fk =
        table.addForeignKey(QStringLiteral("XPELVARNOLAUF_ID"), QStringLiteral("XPELVARNOLAUF_ID"),
                            QStringLiteral("VQ_XPELVARNOLAUF"), QStringLiteral("ID"));
    // Uncut, the name would have 37 characters: 3 for FK_, 17 for the table, 1 for the underscore
    // and 16 for the field.
    const QString name = fk.GetSQLName();
    EXPECT_EQ(name.size(), 31);
    // Only the first 23 characters are fixed here. The other 8 must depend on the full name,
    // because the next key differs only in a last character that plain cutting would lose.
    EXPECT_TRUE(name.startsWith(QStringLiteral("FK_VQ_XPELVARNOLAUFX_XP")));
    EXPECT_EQ(name, fk.GetSQLName());
    // Two long names with the same beginning stay apart.
    TForeignKeyItem& other =
        table.addForeignKey(QStringLiteral("XPELVARNOLAUF_ID2"), QStringLiteral("X"),
                            QStringLiteral("Y"), QStringLiteral("ID"));
    EXPECT_NE(other.GetSQLName(), name);
    // 4 + 17 + 1 + 4 gives 26 characters, so nothing is cut.
    EXPECT_EQ(table.addIndex(QStringLiteral("NAME"), QStringLiteral("NAME")).GetSQLName(),
              QStringLiteral("IDX_VQ_XPELVARNOLAUFX_NAME"));

    table.setHistory();
    table.addTrigger(QStringLiteral("A_VERY_LONG_TRIGGER_NAME"), TibTriggerTyp::ibtpAfter,
                     ibtaInsert, {});
    EXPECT_TRUE(def.TooLongSqlNames().isEmpty()) << def.TooLongSqlNames().join(u' ').toStdString();

    // A declared name, here of 38 characters, is reported rather than cut.
    def.addTable(QStringLiteral("A_DECLARED_TABLE_NAME_THAT_IS_TOO_LONG"));
    EXPECT_EQ(def.TooLongSqlNames(),
              QStringList{QStringLiteral("A_DECLARED_TABLE_NAME_THAT_IS_TOO_LONG")});
}

} // namespace
