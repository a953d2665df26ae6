/*
 * Checks how loadRecord() copies the current row of a data set into a plain struct. A column table
 * pairs each field name with a pointer to a member, and the caller moves the data set to the
 * wanted row beforehand. One filled and one empty row are loaded into the same object, one after
 * the other.
 */
#include "base/db/db_record_columns.h"
#include "base/db/mem_table.h"

#include <gtest/gtest.h>

namespace {

// The start values differ from what either row holds, so a member that was skipped shows up. The
// member untouched is missing from childColumns and has to keep its 7.
struct Child
{
    int ID = -1;
    QString KURZ = QStringLiteral("alt");
    TDateTime GEB = TDateTime(1.0);
    Currency BEITRAG = Currency::fromDouble(1.0);
    bool AKTIV = true;
    int untouched = 7;
};

const RecordColumn<Child> childColumns[] = {
    {"ID", &Child::ID},           {"KURZ", &Child::KURZ},   {"GEB", &Child::GEB},
    {"BEITRAG", &Child::BEITRAG}, {"AKTIV", &Child::AKTIV},
};

TEST(LoadRecord, FillsTheMappedMembersAndReadsNullAsEmpty)
{
    TZymMemTable table;
    table.addField({.name = "ID", .type = fb::FieldType::Integer});
    table.addField({.name = "KURZ", .type = fb::FieldType::String, .size = 20});
    table.addField({.name = "GEB", .type = fb::FieldType::Date});
    table.addField({.name = "BEITRAG", .type = fb::FieldType::Currency});
    table.addField({.name = "AKTIV", .type = fb::FieldType::String, .size = 1});
    table.open();
    table.append();
    table.fieldByName("ID").setAsInteger(4);
    table.fieldByName("KURZ").setAsString("Igel");
    table.fieldByName("GEB").setAsDateTime(TDateTime::encodeDate(2020, 5, 1));
    table.fieldByName("BEITRAG").setAsCurrency(Currency::fromDouble(12.5));
    table.fieldByName("AKTIV").setAsString("J");
    table.post();
    // Posted without any assignment, so all five fields are NULL.
    table.append();
    table.post();

    Child child;
    table.first();
    loadRecord(table, childColumns, child);
    EXPECT_EQ(child.ID, 4);
    EXPECT_EQ(child.KURZ, "Igel");
    EXPECT_EQ(child.GEB, TDateTime::encodeDate(2020, 5, 1));
    EXPECT_EQ(child.BEITRAG, Currency::fromDouble(12.5));
    EXPECT_TRUE(child.AKTIV);
    EXPECT_EQ(child.untouched, 7);

    table.next();
    // The object still holds the first row; NULL therefore has to overwrite it with 0, empty text
    // or false, not leave the old value standing.
    loadRecord(table, childColumns, child);
    EXPECT_EQ(child.ID, 0);
    EXPECT_TRUE(child.KURZ.isEmpty());
    EXPECT_EQ(child.GEB.value(), 0.0);
    EXPECT_EQ(child.BEITRAG, Currency());
    EXPECT_FALSE(child.AKTIV);
}

} // namespace
