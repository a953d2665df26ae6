/*
 * Tests the memory table without a database: what post() does to values, sorting, filtering,
 * searching and closing. Most tests start with defineFields() and open(), because rows can be
 * added only to an open table. The field definitions outlive close() and ReOpen(), the rows do
 * not.
 */
#include "base/fb/error.h"
#include "base/db/mem_table.h"

#include <gtest/gtest.h>

namespace {

using fb::FieldType;

void defineFields(TZymMemTable& table)
{
    table.addField({.name = "NAME", .type = FieldType::String, .size = 20});
    table.addField({.name = "KZ", .type = FieldType::FixedChar, .size = 1});
    table.addField({.name = "BEM", .type = FieldType::Memo});
    table.addField({.name = "ANZ", .type = FieldType::Integer});
}

// Leaves the new row current, which the sort test uses to read its position.
void addRow(TZymMemTable& table, const QString& name, int count)
{
    table.append();
    table.fieldByName("NAME").setAsString(name);
    table.fieldByName("ANZ").setAsInteger(count);
    table.post();
}

TEST(MemTableTest, EmptyTextsPostAsNullAndClosingDiscardsRows)
{
    TZymMemTable table;
    defineFields(table);
    table.open();
    table.insert();
    // On post() an empty text becomes NULL in String and FixedChar fields. ANZ is NULL because
    // nothing was assigned.
    table.fieldByName("NAME").setAsString("");
    table.fieldByName("KZ").setAsString("");
    table.fieldByName("BEM").setAsString("");
    table.post();
    EXPECT_TRUE(table.fieldByName("NAME").isNull());
    EXPECT_TRUE(table.fieldByName("KZ").isNull());
    EXPECT_FALSE(table.fieldByName("BEM").isNull()); // memos keep their empty text
    EXPECT_TRUE(table.fieldByName("ANZ").isNull());
    EXPECT_EQ(table.recordCount(), 1);

    table.close();
    table.open();
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_EQ(table.fieldCount(), 4);
}

TEST(MemTableTest, SortsReopensAndChecksRequiredFields)
{
    TZymMemTable table;
    defineFields(table);
    table.open();
    addRow(table, "b", 2);
    addRow(table, "C", 3);
    addRow(table, "a", 1);
    // Sorts the rows already present, descending and without regard to case. With regard to case
    // the order would be b, a, C.
    table.SetSort("NAME", true, true);
    QStringList order;
    for (table.first(); !table.eof(); table.next())
        order.append(table.fieldByName("NAME").asString());
    EXPECT_EQ(order, (QStringList{"C", "b", "a"}));
    addRow(table, "bb", 4);
    // The order is now C, bb, b, a, and recNo() counts from 0.
    EXPECT_EQ(table.recNo(), 1); // placed by the sort order

    table.ReOpen();
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_THROW(table.SetShadowTable(true), fb::Error);

    table.fieldByName("ANZ").setRequired(true);
    table.insert();
    table.fieldByName("NAME").setAsString("x");
    // ANZ is required but NULL. The refused row stays in edit mode until cancel() drops it.
    EXPECT_THROW(table.post(), fb::Error);
    EXPECT_TRUE(table.editing());
    table.cancel();
}

TEST(MemTableTest, FiltersAndLocatesPartialKeys)
{
    TZymMemTable table;
    defineFields(table);
    table.open();
    for (int i = 1; i <= 5; ++i)
        addRow(table, QStringLiteral("Name %1").arg(i), i);
    table.onFilterRecord = [](fb::AbstractDataSet& ds) {
        return ds.fieldByName("ANZ").asInteger() % 2 == 1;
    };
    table.setFiltered(true);
    // The filter leaves the odd values 1, 3 and 5; a row it hides cannot be located either.
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_FALSE(table.locate("ANZ", 2));
    EXPECT_TRUE(table.locate("NAME", QStringLiteral("name 5"), {.caseInsensitive = true}));
    // The search begins at the first visible row, not at the current one: the cursor stood on row
    // 5, yet row 1 is found.
    EXPECT_TRUE(table.locate("NAME", QStringLiteral("Name"), {.partialKey = true}));
    EXPECT_EQ(table.fieldByName("ANZ").asInteger(), 1);
    table.setFiltered(false);
    EXPECT_EQ(table.recordCount(), 5);
}

TEST(MemTableTest, FormClosesItsTables)
{
    QObject form;
    // The form owns the table, which is how it can be found from there. Closing must not delete
    // it, as the pointer is still used below.
    auto* table = new TZymMemTable(&form);
    defineFields(*table);
    table->open();
    QuyCloseMemTablesOfForm(&form);
    EXPECT_FALSE(table->active());
}

} // namespace
