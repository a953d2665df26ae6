/*
 * Checks the input checks for data-aware, date and file name edits. A check returns true when the
 * value is missing and then leaves one message in the shared recorder; a filled edit gives false
 * and no message. The tests clear the recorder first, because their counts would otherwise include
 * messages from earlier checks. A small in-memory dataset stands behind the data-aware edits, so
 * no database is needed.
 */
#include "base/fb/abstract_data_set.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/file_name_edit.h"
#include "framework/controls/zym_date_edit.h"
#include "framework/forms/input_checks.h"
#include "tests/support/recording_message_sink.h"

#include <QGroupBox>
#include <gtest/gtest.h>

using vt::test::recordedMessages;

namespace {

// One row in memory with an empty NAME.
class OneRow : public fb::AbstractDataSet
{
public:
    OneRow()
    {
        fb::FieldDef def;
        def.name = QStringLiteral("NAME");
        def.size = 20;
        addField(def);
    }

protected:
    // Opening supplies one row with one value, matching the single field added in the constructor.
    void internalOpen() override { appendLoadedRow({fb::Value()}); }
};

const QString required = QStringLiteral("Das Feld Kind muss ausgefüllt werden.");

} // namespace

TEST(InputChecksEdits, EachEditIsMissingUntilItHoldsAValue)
{
    OneRow row;
    row.open();
    TDBEdit dbEdit;
    TDateEdit dateEdit;
    TFilenameEdit fileEdit;
    recordedMessages().clear();

    // Without a data source there is no field to judge, so the check passes without a message.
    EXPECT_FALSE(CheckDBEditFilled("Kind", &dbEdit)); // bound to nothing
    EXPECT_EQ(recordedMessages().count(), 0);
    dbEdit.SetDataSource(&row);
    dbEdit.SetDataField("NAME");
    EXPECT_TRUE(CheckDBEditFilled("Kind", &dbEdit));
    EXPECT_TRUE(CheckZymDateEditFilled("Kind", &dateEdit));
    // The text is not empty but contains a bar character, and it counts as missing all the same.
    fileEdit.setText("a|b");
    EXPECT_TRUE(CheckFileNameFilled("Kind", &fileEdit));
    ASSERT_EQ(recordedMessages().count(), 3);
    for (const auto& message : recordedMessages().messages())
        EXPECT_EQ(message.text(), required);

    // The row must be in edit mode before the field is written. It is never posted: the pending
    // value is enough for the check.
    row.edit();
    row.fieldByName("NAME").setAsString("Lina");
    dateEdit.SetDate(TDateTime::encodeDate(2026, 12, 1));
    fileEdit.setText("/tmp/a.csv");
    EXPECT_FALSE(CheckDBEditFilled("Kind", &dbEdit));
    EXPECT_FALSE(CheckZymDateEditFilled("Kind", &dateEdit));
    EXPECT_FALSE(CheckFileNameFilled("Kind", &fileEdit));
    // Three filled edits add no message, so the count stays at the three from above.
    EXPECT_EQ(recordedMessages().count(), 3);
}

TEST(InputChecksEdits, RequiredControlsCheckDataAwareAndDateEdits)
{
    OneRow row;
    row.open();
    // The box title is the field name used in the message.
    QGroupBox box("Kind");
    auto* name = new TDBEdit(&box);
    auto* birthday = new TDateEdit(&box);
    name->SetDataSource(&row);
    name->SetDataField("NAME");
    name->setText("Lina"); // shown but not written: the field counts
    recordedMessages().clear();

    EXPECT_TRUE(CheckRequiredControls(&box));
    row.edit();
    row.fieldByName("NAME").setAsString("Lina");
    EXPECT_TRUE(CheckRequiredControls(&box)); // the date edit's mask is no input
    birthday->SetDate(TDateTime::encodeDate(2024, 5, 1));
    EXPECT_FALSE(CheckRequiredControls(&box));
    // The first call found both edits missing yet left one message, so a call stops at its first
    // gap.
    ASSERT_EQ(recordedMessages().count(), 2);
    EXPECT_EQ(recordedMessages().last().text(), required);
}
