/*
 * Tests the texts sent with SEPA payments: conversion to the permitted characters, mandate
 * references and the short form of a period. The mandate tests belong together, since whatever
 * SEPAMandateReference returns must pass IsValidMandateId.
 */
#include "base/banking/sepa_text.h"

#include <gtest/gtest.h>

namespace {

TDateTime d(int year, int month, int day)
{
    return TDateTime::encodeDate(year, month, day);
}

} // namespace

TEST(SepaText, ReducesToTheSepaCharacterSet)
{
    // The & turns into a blank between two existing ones, hence three; blanks are not merged, and
    // ß becomes sz.
    EXPECT_EQ(SEPAText(QStringLiteral("Bäcker & Söhne, Straße 1")),
              QStringLiteral("Baecker   Soehne, Strasze 1"));
    EXPECT_EQ(SEPAText(QStringLiteral("ÄÖÜäöü")), QStringLiteral("AEOEUEaeoeue"));
    EXPECT_EQ(SEPAText(QStringLiteral("'()+,-./:?")), QStringLiteral("'()+,-./:?"));
    // é * CR LF € ł: six blanks, then the trailing blank is kept.
    EXPECT_EQ(SEPAText(QStringLiteral(" Café*\r\n€ł ")), QStringLiteral(" Caf") + QString(7, u' '));
}

TEST(SepaText, MandateReferenceIsAlwaysAValidMandateId)
{
    // Blanks and umlauts each become one hyphen here, not two letters as in SEPAText.
    EXPECT_EQ(SEPAMandateReference(QStringLiteral("M 12/ä")), QStringLiteral("M-12/-"));
    const QString forty = QStringLiteral("ABCDEFGHIJ").repeated(4);
    EXPECT_EQ(SEPAMandateReference(forty), forty.left(35));

    // The samples cover blanks, umlauts, too great a length, a control character and no text at
    // all.
    for (const QString& text :
         {QStringLiteral("Mandat 1 für Anna & Ben"), forty, QStringLiteral("x\ty"), QString()})
        EXPECT_TRUE(IsValidMandateId(SEPAMandateReference(text))) << text.toStdString();
}

TEST(SepaText, MandateIdTest)
{
    // An empty id is valid, so callers that need one must test for it themselves.
    EXPECT_TRUE(IsValidMandateId(QString()));
    EXPECT_TRUE(IsValidMandateId(QStringLiteral("Mandat-00000042/2024:(a)+b,c.d?'")));
    EXPECT_TRUE(IsValidMandateId(QStringLiteral("A").repeated(35)));
    EXPECT_FALSE(IsValidMandateId(QStringLiteral("A").repeated(36)));
    EXPECT_FALSE(IsValidMandateId(QStringLiteral("Mandat 42")));
    EXPECT_FALSE(IsValidMandateId(QStringLiteral("Müller")));
}

TEST(SepaText, PeriodText)
{
    // Only month and year are shown, and a period within one month appears once.
    EXPECT_EQ(SEPAPeriodText(d(2024, 1, 1), d(2024, 1, 31)), QStringLiteral("01/24"));
    EXPECT_EQ(SEPAPeriodText(d(2024, 1, 1), d(2024, 3, 31)), QStringLiteral("01/24-03/24"));
    EXPECT_EQ(SEPAPeriodText(d(2024, 12, 1), d(2025, 1, 31)), QStringLiteral("12/24-01/25"));
    // With one end unset, the other stands alone; with neither, the text is empty.
    EXPECT_EQ(SEPAPeriodText(TDateTime(), d(2024, 3, 31)), QStringLiteral("03/24"));
    EXPECT_EQ(SEPAPeriodText(d(2024, 1, 1), TDateTime()), QStringLiteral("01/24"));
    EXPECT_EQ(SEPAPeriodText(TDateTime(), TDateTime()), QString());
}
