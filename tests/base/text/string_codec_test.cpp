/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions.
 */
#include "base/text/codec_1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, MapsTheHighBlockAndRoundTripsEveryByte)
{
    EXPECT_EQ(fromWindows1252("\x80 \xe4\xf6\xfc\xdf \x84\x93"), QStringLiteral("€ äöüß „“"));
    EXPECT_EQ(toWindows1252(QStringLiteral("€ Ä ß")), QByteArray("\x80 \xc4 \xdf"));
    // Characters outside the code page become "?".
    EXPECT_EQ(toWindows1252(QStringLiteral("łx")), QByteArray("?x"));
    EXPECT_FALSE(fitsWindows1252(QStringLiteral("ł")));
    EXPECT_TRUE(fitsWindows1252(QStringLiteral("Müller €")));

    // Includes NUL and the five bytes the code page leaves undefined, such as 81; they too must
    // come back unchanged.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}
