#include "base/fb/abstract_data_set.h"
#include "framework/controls/quy_db_key_combo_box.h"

#include <gtest/gtest.h>

namespace {

// Two rows held in memory: KAT "2" and "1"; FIX is read-only.
class TwoRows : public fb::AbstractDataSet
{
public:
    TwoRows()
    {
        fb::FieldDef def;
        def.name = QStringLiteral("KAT");
        def.size = 10;
        addField(def);
        def.name = QStringLiteral("FIX");
        def.readOnly = true;
        addField(def);
    }

protected:
    void internalOpen() override
    {
        appendLoadedRow({fb::Value(QStringLiteral("2")), fb::Value(QStringLiteral("x"))});
        appendLoadedRow({fb::Value(QStringLiteral("1")), fb::Value(QStringLiteral("y"))});
    }
};

} // namespace

TEST(DBKeyComboBox, FollowsTheFieldAndWritesTheChosenKey)
{
    TwoRows rows;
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
