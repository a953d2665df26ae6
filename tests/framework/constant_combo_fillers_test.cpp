/*
 * Fills key combo boxes from constant tables and from a dataset, then checks keys, texts and the
 * selection. One combo is reused for several fills, so each fill has to replace the entries before
 * it and select its own first one.
 */
#include "base/db/mem_table.h"
#include "framework/constant_combo_fillers.h"
#include "framework/controls/quy_key_combo_box.h"

#include <gtest/gtest.h>

TEST(ConstantComboFillers, FillFromTheTablesAndSelectTheFirstEntry)
{
    TQuyKeyComboBox combo;
    // This entry must vanish: if the fill appended, the count would be 17 and not 16.
    combo.AddKey(QStringLiteral("old"), QStringLiteral("Alt"));
    FillRegionalisierungCombo(combo);
    ASSERT_EQ(combo.ItemCount(), 16);
    EXPECT_EQ(combo.Key(), QStringLiteral("BW"));
    EXPECT_EQ(combo.KeyOfText(QStringLiteral("sachsen")), QStringLiteral("SN"));

    FillEssengeldKindCombo(combo);
    // The keys keep their table order, in which 5 comes before 4, so the entry at index 5 below is
    // the one with key 4.
    EXPECT_EQ(combo.KeyList(), (QStringList{"0", "1", "2", "3", "5", "4"}));
    EXPECT_EQ(combo.Text(), QStringLiteral("ohne Essengeld für Kinder arbeiten"));
    EXPECT_EQ(combo.itemText(5), QStringLiteral("Essengeld aus Eingabe (ohne BV)"));

    FillEssengeldMitarbeiterCombo(combo);
    EXPECT_EQ(combo.KeyList(), (QStringList{"0", "5", "4"}));
    EXPECT_EQ(combo.Key(), QStringLiteral("0"));
}

TEST(KeyComboBox, FillsFromADataSet)
{
    TZymMemTable rows;
    rows.addField({.name = "ID", .type = fb::FieldType::Integer});
    rows.addField({.name = "KURZ", .type = fb::FieldType::String, .size = 20});
    rows.open();
    for (const auto& [id, text] : {std::pair{7, "Sieben"}, std::pair{9, "Neun"}}) {
        rows.append();
        rows.fieldByName(QStringLiteral("ID")).setAsInteger(id);
        rows.fieldByName(QStringLiteral("KURZ")).setAsString(QString::fromUtf8(text));
        rows.post();
    }
    TQuyKeyComboBox combo;
    // Returns the number of entries added, one per record.
    EXPECT_EQ(QuyFillKeyComboBox(&rows, &combo, QStringLiteral("ID"), true, QStringLiteral("KURZ")),
              2);
    // The lookup trims blanks and ignores case, so " neun " finds "Neun" and yields its key 9 as a
    // number.
    EXPECT_EQ(combo.KeyOfTextAsInteger(QStringLiteral(" neun ")), 9);
}
