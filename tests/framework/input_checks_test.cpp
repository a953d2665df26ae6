/*
 * Checks the input checks for key combo boxes and for whole group boxes. As the expectations show,
 * true means that something is missing and a message was recorded, false that the input is
 * complete. Messages gather in a shared recorder, which is cleared before a count is compared.
 */
#include "base/fb/abstract_data_set.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/forms/input_checks.h"
#include "tests/support/recording_message_sink.h"

#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using vt::test::recordedMessages;

namespace {

// One row in memory with an empty KAT.
class OneRow : public fb::AbstractDataSet
{
public:
    OneRow()
    {
        fb::FieldDef def;
        def.name = QStringLiteral("KAT");
        def.size = 10;
        addField(def);
    }

protected:
    void internalOpen() override { appendLoadedRow({fb::Value()}); }
};

TEST(InputChecks, KeyCombosNeedAKey)
{
    TQuyKeyComboBox combo;
    // A combo without any entry has no key and so counts as missing.
    EXPECT_TRUE(CheckKeyComboSelected("Kategorie", &combo));
    EXPECT_EQ(recordedMessages().last().text(), "Das Feld Kategorie muss ausgefüllt werden.");
    combo.AddKeyInt(0, "keine");
    combo.AddKeyInt(5, "fünf");
    combo.SelectKeyInt(0);
    recordedMessages().clear();
    // Key 0 is a real key for the first check, but the second one treats it as not chosen.
    EXPECT_FALSE(CheckKeyComboSelected("Kategorie", &combo));
    EXPECT_TRUE(CheckKeyComboNotZero("Kategorie", &combo));
    combo.SelectKeyInt(5);
    EXPECT_FALSE(CheckKeyComboNotZero("Kategorie", &combo));
    // One message for three calls: it comes from the zero check on key 0.
    EXPECT_EQ(recordedMessages().count(), 1);
}

TEST(InputChecks, RequiredControlsOfAGroupStopAtTheFirstGap)
{
    OneRow row;
    row.open();
    QGroupBox box("Bank");
    auto* name = new QLineEdit(&box);
    auto* combo = new TQuyDBKeyComboBox(&box);
    combo->AddKey("1", "eins");

    EXPECT_TRUE(CheckRequiredControls(&box));
    EXPECT_EQ(recordedMessages().last().text(), "Das Feld Bank muss ausgefüllt werden.");

    name->setText("Sparkasse");
    EXPECT_FALSE(CheckRequiredControls(&box)); // the combo has no dataset yet
    combo->SetDataSource(&row);
    combo->SetDataField("KAT");
    recordedMessages().clear();
    // Once bound, the combo is judged by its empty KAT field. The line edit was filled above, so
    // this is the one gap left.
    EXPECT_TRUE(CheckRequiredControls(&box));
    EXPECT_EQ(recordedMessages().count(), 1);
    // The value is written through the dataset and not through the combo, and the check then sees
    // it.
    row.edit();
    row.fieldByName("KAT").setAsString("1");
    row.post();
    EXPECT_FALSE(CheckRequiredControls(&box));
}

} // namespace
