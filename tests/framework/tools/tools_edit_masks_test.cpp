/*
 * Puts bank codes into line edits with masks and compares the displayed text with EditMaskValue(),
 * the form meant for storing. Lower case becomes upper case, and the blanks and placeholders of
 * the display do not reach the value.
 */
#include "framework/tools/tools_edit_masks.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(ToolsEditMasks, IbanIsUpperCasedGroupedAndStoredWithoutBlanks)
{
    QLineEdit edit;
    SetIBANEditMask(&edit);
    edit.setText(QStringLiteral("de89370400440532013000"));
    EXPECT_EQ(edit.text(), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(EditMaskValue(&edit), QStringLiteral("DE89370400440532013000"));
    EXPECT_TRUE(edit.hasAcceptableInput());

    // Letters have no place among the digits of a German IBAN.
    edit.setText(QStringLiteral("GB82WEST12345698765432"));
    EXPECT_FALSE(EditMaskValue(&edit).contains(QStringLiteral("WEST")));
}

TEST(ToolsEditMasks, ForeignIbanTakesLettersAfterTheCheckDigits)
{
    QLineEdit edit;
    SetIBANEditMaskAusland(&edit);
    edit.setText(QStringLiteral("GB82WEST12345698765432"));
    EXPECT_EQ(EditMaskValue(&edit), QStringLiteral("GB82WEST12345698765432"));
    // Eighteen characters after the 22 of the British one: the unused places add nothing to the
    // value.
    edit.setText(QStringLiteral("NL91ABNA0417164300"));
    EXPECT_EQ(EditMaskValue(&edit), QStringLiteral("NL91ABNA0417164300"));
}

TEST(ToolsEditMasks, BicOfEightOrElevenCharacters)
{
    QLineEdit edit;
    SetBICEditMask(&edit);
    edit.setText(QStringLiteral("cobadeffxxx"));
    EXPECT_EQ(EditMaskValue(&edit), QStringLiteral("COBADEFFXXX"));
    edit.setText(QStringLiteral("COBADEFF"));
    EXPECT_EQ(EditMaskValue(&edit), QStringLiteral("COBADEFF"));
    // The three free places, 11 less 8, are displayed as underscores, while the value ends after
    // COBADEFF.
    EXPECT_EQ(edit.displayText(), QStringLiteral("COBADEFF___"));
}
