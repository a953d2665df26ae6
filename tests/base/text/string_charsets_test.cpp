/*
 * Checks three groups of text helpers: character classes and restricted character sets, the
 * splitting of paths, and hex texts scrambled with a key. The conversions lose information, so
 * they are compared with fixed results, while the scrambling is also run backwards to recover its
 * input. Many expectations pin down which characters survive and what replaces the others, as the
 * helpers differ in this.
 */
#include "base/text/file_name_text.h"
#include "base/text/string_charsets.h"
#include "base/text/xor_hex.h"

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(StringCharsets, ClassifiesAndCapitalizes)
{
    EXPECT_EQ(QuyCharClass(QLatin1Char('7')), 0);
    EXPECT_EQ(QuyCharClass(QChar(u'ß')), 1);
    EXPECT_EQ(QuyCharClass(QChar(u'é')), 2);
    EXPECT_EQ(QuyCharClass(QLatin1Char('-')), 3);
    EXPECT_EQ(QuyCharClass(QChar(u'€')), 3);

    EXPECT_EQ(QuyCapitalizeWords(s("anna-lena o'neil")), s("Anna-Lena O'Neil"));
    // ß must count as a letter, or the N after it would start a new word.
    EXPECT_EQ(QuyCapitalizeWords(s("MEIßNER jörg")), s("Meißner Jörg"));
}

TEST(StringCharsets, ConvertsIntoRestrictedCharacterSets)
{
    // The ends are trimmed before replacement: "(é)" becomes three blanks that stay, together with
    // the one before it.
    EXPECT_EQ(QuyToDtaCharset(s(" Jörg Weiß-Müller & Co. (é) ")),
              s("JOERG WEISS-MUELLER & CO.    "));
    // Here ß becomes "sz", while QuyToDtaCharset writes "SS".
    EXPECT_EQ(QuyTransliterate(s("Größe Ärger\tü€")), s("Groesze Aerger_ue_"));
    EXPECT_EQ(QuyReplaceInvalidChars(s("a/b:ä€é"), QLatin1Char('#')), s("a#b#ä€#"));
    EXPECT_EQ(QuyToSafeName(s("Bericht 3/4: März")), s("Bericht_3_4_März"));
    // Four replaced characters leave two underscores and the two in ": " leave one, as one pass
    // from "__" to "_" gives.
    EXPECT_EQ(QuyToSafeName(s("a  / b")), s("a__b"));

    // Bytes of UTF-8 held as characters, also when read through the Windows code page.
    EXPECT_EQ(QuyUtf8ToAnsi(QString::fromLatin1("Gr\xc3\xb6\xc3\x9f")), s("Größ"));
    // The euro sign is E2 82 AC in UTF-8; Windows-1252 shows these bytes as the three characters
    // given here.
    EXPECT_EQ(QuyUtf8ToAnsi(s("\u00e2\u201a\u00ac 5")), s("€ 5"));
    EXPECT_EQ(QuyUtf8ToAnsi(QString::fromLatin1("\xc5\x82")), s("?"));
}

TEST(StringCharsets, RecognizesPlainEmailAddresses)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    // Only small letters pass, and a dot before the @ is enough: "a.b@c" is accepted, "anna@kita"
    // is not.
    const Case cases[] = {{"anna.meier@kita-sonne.de", true},
                          {"Anna.Meier@kita.de", false},
                          {"@kita.de", false},
                          {"a.b@c", true},
                          {"anna+x@kita.de", false},
                          {"anna@kita", false},
                          {".a@kita", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(QuyIsEmailAddress(s(c.text)), c.valid) << c.text;
}

TEST(FileNameText, SplitsPaths)
{
    // A slash is appended, despite the name.
    EXPECT_EQ(QuyIncludeBackslash(s("/tmp")), s("/tmp/"));
    EXPECT_EQ(QuyIncludeBackslash(QString()), QString());
    EXPECT_EQ(QuyFileNameNoExt(s("/a.d/b.tar.gz")), s("b.tar"));
    EXPECT_EQ(QuyFileNameNoExt(s("/a.d/readme")), s("readme"));
    EXPECT_EQ(QuyFilePath(s("/a/b/c.txt")), s("/a/b/"));
    EXPECT_EQ(QuyFilePath(s("c.txt")), QString());
    EXPECT_EQ(QuyFileExt(s("/a.d/c.TXT")), s(".TXT"));
    EXPECT_EQ(QuyFileExt(s("/a.d/c")), QString());
    EXPECT_EQ(QuyChangeFileExt(s("/a/c.txt"), s("csv")), s("/a/c.csv"));
    EXPECT_EQ(QuyChangeFileExt(s("/a/c"), s(".csv")), s("/a/c.csv"));
    // An empty extension still leaves the dot.
    EXPECT_EQ(QuyChangeFileExt(s("/a/c.txt"), QString()), s("/a/c."));
    EXPECT_TRUE(QuyHasSlash(s("a/b")));
    EXPECT_EQ(QuyLastPathPart(s("C:\\daten\\x.fdb")), s("x.fdb"));
    // Backslashes separate only when the path has no slash.
    EXPECT_EQ(QuyLastPathPart(s("a\\b/c\\d")), s("c\\d"));
    EXPECT_EQ(QuyParentFolder(s("/a/b/c.txt")), s("/a/"));
    EXPECT_EQ(QuyParentFolder(s("c.txt")), QString());
}

TEST(XorHex, ScramblesWithAKeyAndBack)
{
    // Each character is combined with a key character by XOR: 61 ^ 6B = 0A and 62 ^ 6B = 09, in
    // hexadecimal.
    EXPECT_EQ(QuyXorHexEncode(s("ab"), s("k")), s("0A09"));
    EXPECT_EQ(QuyXorHexDecode(s("0A09"), s("k")), s("ab"));
    EXPECT_EQ(QuyXorHexDecode(s("0a09"), s("k")), s("ab"));
    const QString text = s("Passwort äß!");
    const QString hex = QuyXorHexEncode(text, s("PARAM"));
    EXPECT_EQ(hex.size(), 2 * text.size());
    EXPECT_EQ(QuyXorHexDecode(hex, s("PARAM")), text);
    // A single digit left over at the end is ignored, whereas an invalid digit empties the whole
    // result.
    EXPECT_EQ(QuyXorHexDecode(hex + s("1"), s("PARAM")), text);
    EXPECT_EQ(QuyXorHexDecode(s("0G"), s("k")), QString());
    EXPECT_EQ(QuyXorHexEncode(s("ab"), QString()), s("ab"));
    EXPECT_EQ(QuyXorHexDecode(s("zz"), QString()), s("zz"));
    EXPECT_EQ(QuyHexDigitValue(QLatin1Char('f')), 15);
    // 255 marks a character that is no hex digit.
    EXPECT_EQ(QuyHexDigitValue(QLatin1Char('g')), 255);
}
