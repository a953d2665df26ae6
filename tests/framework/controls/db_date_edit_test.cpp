/*
 * Binds a date edit to the DATUM field of an in-memory table and follows the data both ways.
 * Moving between records or changing the table's edit state updates the control, and a typed digit
 * puts the table into edit mode. UpdateRecord writes the text back to the field. The table has one
 * record with a date and one without, and starts on the first.
 */
#include "base/dates/date_format.h"
#include "base/db/mem_table.h"
#include "framework/controls/db_date_edit.h"
#include "tests/support/recording_message_sink.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class DBDateEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.addField({.name = "ID", .type = fb::FieldType::Integer});
        table.addField({.name = "DATUM", .type = fb::FieldType::Date});
        table.open();
        table.append();
        table.fieldByName("ID").setAsInteger(1);
        table.fieldByName("DATUM").setAsDateTime(TDateTime::encodeDate(2024, 3, 10));
        table.post();
        // Record 2 leaves DATUM unset, which gives the tests an empty field to move to with
        // next().
        table.append();
        table.fieldByName("ID").setAsInteger(2);
        table.post();
        table.first();
        edit.SetDataField("DATUM");
        edit.SetDataSource(&table);
    }
    void type(int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&edit, &press);
    }

    TZymMemTable table;
    TDBDateEdit edit;
};

TEST_F(DBDateEditTest, ShowsTheFieldAndIsReadOnlyUntilTheRecordIsEdited)
{
    EXPECT_EQ(edit.text(), "10.03.2024");
    EXPECT_TRUE(edit.ReadOnly());
    table.next();
    // An empty field counts as no stored text, so the edit reports false here.
    EXPECT_FALSE(edit.TextStored());
    table.edit();
    EXPECT_FALSE(edit.ReadOnly());
    table.cancel();
    EXPECT_TRUE(edit.ReadOnly());
}

TEST_F(DBDateEditTest, DefaultTodayFillsAnEmptyFieldWhenEditingStarts)
{
    edit.SetDefaultToday(true);
    table.next();
    table.edit();
    const TDateTime filled = table.fieldByName("DATUM").asDateTime();
    // Compares the day alone, as the time of day may differ between filling the field and this
    // check.
    EXPECT_EQ(filled.datePart(), TDateTime::currentDateTime().datePart());
    table.cancel();
    table.first();
    table.edit(); // a date is there: it stays
    EXPECT_EQ(table.fieldByName("DATUM").asDateTime(), TDateTime::encodeDate(2024, 3, 10));
}

TEST_F(DBDateEditTest, DigitsStartEditingLettersBeepAndLeavingWritesTheDate)
{
    // The recorder is shared, so beeps left by earlier tests must not count.
    recordedMessages().clear();
    type(Qt::Key_A, "a");
    EXPECT_EQ(recordedMessages().beeps(), 1);
    EXPECT_FALSE(table.editing());
    // An accepted key on a read-only control first starts editing the record, so the caller needs
    // no table.edit().
    type(Qt::Key_1, "1");
    EXPECT_TRUE(table.editing());
    edit.setText("05.04.2024");
    ASSERT_TRUE(edit.UpdateRecord());
    EXPECT_EQ(table.fieldByName("DATUM").asDateTime(), TDateTime::encodeDate(2024, 4, 5));
    // February has no 31st, so UpdateRecord throws before touching the field, which keeps
    // 05.04.2024 from the write above.
    edit.setText("31.02.2024");
    EXPECT_ANY_THROW(edit.UpdateRecord());
    EXPECT_EQ(table.fieldByName("DATUM").asDateTime(), TDateTime::encodeDate(2024, 4, 5));
}

} // namespace
