/*
 * Checks list boxes that hold strings or objects, and the choice of black or white text for a
 * background. The string tests cover sorted insertion, searching and copying. The object tests
 * count destructor calls to show when a box frees what it holds: on deleting, removing, or its own
 * end, unless ownership is switched off.
 */
#include "base/ui/contrast_color.h"
#include "framework/controls/zym_box.h"

#include <gtest/gtest.h>

namespace {

// Counts its own destruction in a counter owned by the test, which therefore must outlive the
// object.
struct Counted : QuyListObject
{
    explicit Counted(int& deaths) : deaths(deaths) {}
    ~Counted() override { ++deaths; }
    int& deaths;
};

} // namespace

TEST(StringListBox, SortedListKeepsOrderFindsAndIgnoresDuplicates)
{
    TStringListBox box;
    for (const char* text : {"b", "10", "a", "2"})
        box.Add(QString::fromLatin1(text));
    // Sorting reorders the entries already present, and as text: "10" comes before "2".
    box.SetSorted(true);
    EXPECT_EQ(box.Strings().Texts(), (QStringList{"10", "2", "a", "b"}));
    // "B" equals the existing "b", so its index 3 is returned and nothing is added.
    EXPECT_EQ(box.Add(QStringLiteral("B")), 3);
    EXPECT_EQ(box.Count(), 4);
    int index = -1;
    EXPECT_TRUE(box.Strings().Find(QStringLiteral("A"), index));
    EXPECT_EQ(index, 2);
    // For a missing text the index is the place where it belongs: "11" goes between "10" and "2",
    // and the add below lands there.
    EXPECT_FALSE(box.Strings().Find(QStringLiteral("11"), index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(box.Strings().AddObject(QStringLiteral("11"), nullptr), 1);
}

TEST(StringListBox, AssignedStringsAreACopy)
{
    QuyStringList source;
    source.Add(QStringLiteral("x"));
    TStringListBox box;
    box.Add(QStringLiteral("old"));
    box.SetStrings(source);
    source.Add(QStringLiteral("y"));
    EXPECT_EQ(box.Strings().Texts(), QStringList{"x"});
}

TEST(ObjectListBox, OwnedObjectsAreFreedOnDeleteClearAndDestroy)
{
    int deaths = 0;
    {
        TObjectListBox box;
        for (int i = 0; i < 4; ++i)
            box.Add(new Counted(deaths));
        box.Delete(0);
        EXPECT_EQ(deaths, 1);
        // Removing by pointer frees the object as well; the box's own end then frees the remaining
        // two.
        box.Remove(box.Items(0));
        EXPECT_EQ(deaths, 2);
    }
    EXPECT_EQ(deaths, 4);

    // This object lives on the stack, so the box must not delete it. The count stays at 4 until
    // the test itself ends.
    Counted kept(deaths);
    TObjectListBox notOwning;
    notOwning.SetOwnsObjects(false);
    notOwning.Add(&kept);
    notOwning.Clear();
    EXPECT_EQ(deaths, 4);
}

TEST(QuyContrastColor, GreenCountsTwice)
{
    // The table fits a count of channels above 159, with green worth two and black text from a
    // count of two. Magenta reaches it with 1 + 1, red alone does not. The greys test the limit:
    // 0xA0 is 160, 0x9F is 159.
    const struct
    {
        QRgb background;
        QRgb text;
    } cases[] = {
        {0xFFFF00, 0x000000}, {0x00FF00, 0x000000}, {0xFF0000, 0xFFFFFF}, {0x0000FF, 0xFFFFFF},
        {0x000000, 0xFFFFFF}, {0xFF00FF, 0x000000}, {0xA0A0A0, 0x000000}, {0x9F9F9F, 0xFFFFFF},
    };
    // rgb() carries the alpha value in its top byte, so it is masked off before comparing.
    for (const auto& c : cases)
        EXPECT_EQ(QuyContrastColor(QColor(c.background), 159).rgb() & 0xFFFFFF, c.text)
            << std::hex << c.background;
}
