/*
 * Checks the sorted key list: entries come out in German, case-insensitive order whatever order
 * they went in, text lookups ignore case in the same way, and a second Add of a key leaves the
 * first entry in place.
 */
#include "services/cache/fast_key_list.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList keys(const FastKeyList<int>& list)
{
    QStringList result;
    for (int i = 0; i < list.Count(); ++i)
        result << list.Key(i);
    return result;
}

TEST(FastKeyListTest, GermanCaseInsensitiveOrderForSortingAndLookup)
{
    FastKeyList<int> list;
    for (const char* key : {"2", "10", "Zoo", "öl", "Ober", "apfel", "Äpfel", "Straße", "Strasse"})
        list.Add(QString::fromUtf8(key), 0);
    EXPECT_EQ(keys(list),
              (QStringList{"10", "2", "apfel", "Äpfel", "Ober", "öl", "Strasse", "Straße", "Zoo"}));

    EXPECT_NE(list.Find(QStringLiteral("ÖL")), nullptr);
    EXPECT_NE(list.Find(QStringLiteral("APFEL")), nullptr);
    // ß and ss sort side by side but remain two keys, so the two lookups must not end at the same
    // entry.
    EXPECT_NE(list.Find(QStringLiteral("STRASSE")), list.Find(QStringLiteral("straße")));
    EXPECT_EQ(list.Find(QStringLiteral("ol")), nullptr);
    EXPECT_EQ(list.Find(3), nullptr);
}

TEST(FastKeyListTest, TheFirstEntryOfAKeyStays)
{
    FastKeyList<int> list;
    list.Add(QStringLiteral("7"), 1);
    EXPECT_EQ(*list.Add(QStringLiteral("7"), 2), 1);
    EXPECT_EQ(list.Count(), 1);
    // The number 7 finds the entry stored under the text "7".
    EXPECT_EQ(*list.Find(7), 1);
    EXPECT_EQ(list.At(1), nullptr);
    EXPECT_EQ(list.At(-1), nullptr);
}

} // namespace
