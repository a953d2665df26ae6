/*
 * Checks a key combo box bound to a dataset field: it follows the current record, and a choice by
 * the user writes the key back and puts the dataset into edit state.
 */
#include "framework/controls/quy_db_key_combo_box.h"
#include "tests/framework/two_rows.h"

#include <gtest/gtest.h>

TEST(DBKeyComboBox, FollowsTheFieldAndWritesTheChosenKey)
{
    vt::test::TwoRows rows(QStringLiteral("KAT"), QStringLiteral("2"), QStringLiteral("1"));
    TQuyDBKeyComboBox box;
    box.AddKey("1", "eins");
    box.SetDataSource(&rows);
    box.SetDataField("KAT");
    EXPECT_FALSE(box.isEnabled()); // closed

    rows.open();
    box.AddKey("2", "zwei"); // arrives after the record and shows at once
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.Text(), "zwei");
    rows.next();
    EXPECT_EQ(box.Key(), "1");

    int changes = 0;
    QObject::connect(&box, &TQuyKeyComboBox::changed, [&] { ++changes; });
    box.setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt sends for a choice by the user, so
    // it is sent by hand.
    Q_EMIT box.activated(1);
    EXPECT_EQ(rows.state(), fb::DataSetState::Edit);
    EXPECT_EQ(rows.fieldByName("KAT").asString(), "2");
    EXPECT_EQ(box.Key(), "2");
    EXPECT_EQ(changes, 1);
    rows.cancel();

    box.SetDataField("FIX");
    EXPECT_FALSE(box.isEnabled());
    box.SetDataField("MISSING");
    EXPECT_FALSE(box.isEnabled());
}
