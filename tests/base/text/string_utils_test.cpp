/*
 * Checks the general text helpers: trimming, padding, searching, cutting and joining. Nearly all
 * return a new text; a few also change a text passed in by the caller, and for those the tests
 * look at both the result and that variable. Positions count from 1, with 0 for "not found".
 * Similar helpers differ in how they treat blanks, case and a missing delimiter, so they are
 * tested side by side.
 */
#include "base/text/string_join.h"
#include "base/text/string_search.h"
#include "base/text/string_utils.h"

#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(StringUtils, TrimsBlanksOnly)
{
    // Only the blank character is trimmed; tabs and line ends stay and also shield blanks behind
    // them.
    EXPECT_EQ(QuyTrimSpaces(s("\t a  ")), s("\t a"));
    EXPECT_EQ(QuyTrimLeftSpaces(s("  a ")), s("a "));
    EXPECT_EQ(QuyTrimRightSpaces(s("  a \n")), s("  a \n"));
    EXPECT_TRUE(QuyIsBlank(s("   ")));
    EXPECT_TRUE(QuyIsBlank(QString()));
    EXPECT_FALSE(QuyIsBlank(s("\t")));
    EXPECT_EQ(QuyCollapseSpaces(s("  a    b ")), s("a b"));
    // ß has no single capital here and stays, so the length does not change.
    EXPECT_EQ(QuyTrimUpper(s(" straße ä ")), s("STRAßE Ä"));
    EXPECT_EQ(QuyUpperCaseAscii(s("jaä")), s("JAä"));
    // No last zero is kept, so a text of zeros becomes empty.
    EXPECT_EQ(QuyStripLeadingZeros(s("000")), QString());
    EXPECT_EQ(QuyStripLeadingZeros(s("0102")), s("102"));
}

TEST(StringUtils, PadsCentresAndCuts)
{
    EXPECT_EQ(QuyPadRight(s("ab"), 4), s("ab  "));
    EXPECT_EQ(QuyPadLeft(s("abcdef"), 4), s("abcdef"));
    EXPECT_EQ(QuyPadLeftChar(s("7"), QLatin1Char('*'), 3), s("**7"));
    EXPECT_EQ(QuyFillLeft(s("7"), 3, QLatin1Char('x')), s("xx7"));
    EXPECT_EQ(QuyPadZerosRight(s("1"), 3), s("100"));
    // The zeros go before the sign, as the text is not read as a number.
    EXPECT_EQ(PadZeros(s("-5"), 3), s("0-5"));
    EXPECT_EQ(QuyRepeatChar(QLatin1Char('-'), -2), QString());
    EXPECT_EQ(QuySpaces(3), s("   "));

    // Of the three fill characters the odd one goes to the left.
    EXPECT_EQ(QuyCenterChar(s("ab"), 5, QLatin1Char('*')), s("**ab*"));
    EXPECT_EQ(QuyCenterChar(s("ab"), 6, QLatin1Char('*')), s("**ab**"));
    EXPECT_EQ(QuyCenter(s("abcdef"), 3), s("abcdef"));
    EXPECT_EQ(QuyFieldLeft(s("ab"), 4, QLatin1Char('.')), s("ab.."));
    // The Field functions always give the exact width and cut longer texts, whereas the Pad
    // functions leave them whole.
    EXPECT_EQ(QuyFieldLeft(s("abcdef"), 4, QLatin1Char('.')), s("abcd"));
    // A longer text keeps its beginning, also when filled on the left.
    EXPECT_EQ(QuyFieldRight(s("ab"), 4, QLatin1Char('0')), s("00ab"));
    EXPECT_EQ(QuyFieldRight(s("abcdef"), 4, QLatin1Char('0')), s("abcd"));
    EXPECT_EQ(QuyLeft(s("abc"), 5), s("abc"));
    EXPECT_EQ(CopyLeft(s("abc"), 2), s("ab"));
}

TEST(StringUtils, EditsTheEndsOfTexts)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // The text behind the last blank goes and the blank stays. A text that ends in a blank, or has
    // none, loses just its last character.
    for (const Case& c : {Case{"Haus am See", "Haus am "}, Case{"Haus ", "Haus"},
                          Case{"Haus", "Hau"}, Case{"a", ""}, Case{"", ""}})
        EXPECT_EQ(QuyRemoveLastWord(s(c.in)), s(c.out)) << c.in;

    EXPECT_EQ(QuyAppendCharIfMissing(QString(), QLatin1Char(';')), s(";"));
    EXPECT_EQ(QuyAppendCharIfMissing(s("a;"), QLatin1Char(';')), s("a;"));
    // A blank text stays empty, whereas QuyAppendCharIfMissing turns an empty one into ";".
    EXPECT_EQ(QuyEnsureSemicolon(s("  ")), QString());
    EXPECT_EQ(QuyEnsureSemicolon(s(" a ")), s("a;"));
    EXPECT_EQ(QuyRemoveTrailingChar(s("a//"), QLatin1Char('/')), s("a/"));
    // Each pair becomes one in a single pass, so four commas leave two.
    EXPECT_EQ(QuyCollapseRepeats(s("a,,,,b,,c,d"), QLatin1Char(',')), s("a,,b,c,d"));
    EXPECT_EQ(QuyFirstChar(QString()), QChar());
    EXPECT_EQ(QuyLastChar(s("ab")), QLatin1Char('b'));
    // The position counts in the trimmed text.
    EXPECT_EQ(QuyTrimmedCharAt(s("  xyz"), 2), s("y"));
    EXPECT_EQ(QuyTrimmedCharAt(s("  "), 1), QString());
}

TEST(StringSearch, ReplacesAndCounts)
{
    // Inserted text is not searched again, otherwise this replacement would never end.
    EXPECT_EQ(QuyReplaceAll(s("aaa"), s("a"), s("aa")), s("aaaaaa"));
    EXPECT_EQ(QuyReplaceAll(s("abc"), QString(), s("x")), s("abc"));
    EXPECT_EQ(QuyReplaceAll(s("Abab"), s("ab"), s("x")), s("Abx"));
    QString text = s("a-b-c");
    QuyReplaceFirst(s("-"), s("+"), text);
    EXPECT_EQ(text, s("a+b-c"));
    // Matches do not overlap: "aaaa" holds "aa" twice, not three times.
    EXPECT_EQ(QuyCountOccurrences(s("aaaa"), s("aa")), 2);
    EXPECT_EQ(CountChar(QLatin1Char(';'), s("1;2;3;")), 3);
    EXPECT_EQ(QuySemicolonCount(s("1;2")), 1);
    EXPECT_EQ(PosOfNth(QLatin1Char(';'), s("a;b;c"), 2), 4);
    EXPECT_EQ(PosOfNth(QLatin1Char(';'), s("a;b;c"), 3), 0);
    // Takes the text first, unlike PosOfNth.
    EXPECT_EQ(QuyLastPos(s("a.b.c"), QLatin1Char('.')), 4);
    EXPECT_EQ(QuyLastPos(s("abc"), QLatin1Char('.')), 0);
    EXPECT_EQ(QuyPosCI(s("ÄB"), s("xxäb")), 3);
    EXPECT_EQ(QuyPosCI(s("q"), s("abc")), 0);
}

TEST(StringSearch, CutsAroundDelimitersAndPrefixes)
{
    EXPECT_EQ(QuyUpToLast(s("a/b/c"), QLatin1Char('/')), s("a/b/"));
    // Without the delimiter the whole text comes back; QuyTextToLastDelimiter returns an empty one
    // instead.
    EXPECT_EQ(QuyUpToLast(s("abc"), QLatin1Char('/')), s("abc"));
    // Each character of the second argument is a delimiter by itself. This part and the one from
    // QuyTextAfterLastDelimiter add up to the full text.
    EXPECT_EQ(QuyTextToLastDelimiter(s("a:b/c"), s("/:")), s("a:b/"));
    EXPECT_EQ(QuyTextToLastDelimiter(s("abc"), s("/:")), QString());
    EXPECT_EQ(QuyTextAfterLastDelimiter(s("a:b/c"), s("/:")), s("c"));
    EXPECT_EQ(QuyTextAfterLastDelimiter(s("abc"), s("/:")), s("abc"));
    EXPECT_EQ(QuyBetweenChars(QLatin1Char('|'), s("x|ab|c|")), s("ab"));
    EXPECT_EQ(QuyBetweenChars(QLatin1Char('|'), s("x|ab")), QString());
    QString text = s("Anna [Kita] Weg");
    // The same character must stand at both ends, so "]" does not close "[".
    EXPECT_EQ(QuyExtractBetweenChars(QLatin1Char('['), text), QString());
    text = s("Anna #Kita# Weg");
    EXPECT_EQ(QuyExtractBetweenChars(QLatin1Char('#'), text), s("Kita"));
    // Both marks are removed too, which leaves the two blanks around them.
    EXPECT_EQ(text, s("Anna  Weg"));

    QString rest = s("untouched");
    EXPECT_TRUE(QuyCutPrefix(s("abc"), s("ab"), rest));
    EXPECT_EQ(rest, s("c"));
    EXPECT_FALSE(QuyCutPrefix(s("abc"), s("AB"), rest));
    // On failure rest receives the whole text, while QuyStripPrefixText below leaves it untouched.
    EXPECT_EQ(rest, s("abc"));
    // Cut to "STRA", because ß does not match SS.
    EXPECT_TRUE(QuyStartsWithText(s("straße 1"), s("STRASSE").left(4)));
    EXPECT_TRUE(QuyEndsWith(s("a.txt"), s(".txt")));

    rest = s("untouched");
    EXPECT_FALSE(QuyStripPrefixText(s("Kita"), s("Hort 1"), rest));
    EXPECT_EQ(rest, s("untouched"));
    EXPECT_TRUE(QuyStripPrefixText(s(" KITA "), s("kita Sonnenschein "), rest));
    // The prefix is trimmed and compared without case, but blanks behind it in the text are kept.
    EXPECT_EQ(rest, s(" Sonnenschein "));
    // Leading blanks of the text do not shift the rest.
    EXPECT_TRUE(QuyStripPrefixText(s("KITA"), s("  kita Mond"), rest));
    EXPECT_EQ(rest, s(" Mond"));

    EXPECT_TRUE(QuySameTextTrim(s(" müller"), s("MÜLLER ")));
    EXPECT_TRUE(QuyNotSameTextTrim(s("a"), s("b")));
    EXPECT_EQ(RemoveChars(s("-/ "), s("12-34/5 6")), s("123456"));
    EXPECT_EQ(QuyDoubleToSingleQuotes(s("a \"b\"")), s("a 'b'"));
    EXPECT_EQ(QuyQuoted(s("x")), s("'x'"));
    // Each double quote becomes a blank instead of disappearing.
    EXPECT_EQ(QuyUpperNoQuotes(s("\"ä\"b")), s(" Ä B"));
}

TEST(StringJoin, JoinsPartsAndConditions)
{
    // QuyJoin trims both parts. QuyConcatNonBlank keeps their blanks but skips a blank part, and
    // JoinWithSep skips only a part that is empty.
    EXPECT_EQ(QuyJoin(s(" a "), s(" b"), s("-")), s("a-b"));
    EXPECT_EQ(QuyJoin(s("   "), s(" b"), s("-")), s("b"));
    EXPECT_EQ(QuyJoinComma(s("a"), QString()), s("a"));
    EXPECT_EQ(QuyConcatNonBlank(s(" a "), s("b"), s("/")), s(" a /b"));
    EXPECT_EQ(QuyConcatComma(s("  "), s(" b")), s(" b"));
    EXPECT_EQ(JoinWithSep(s("a"), s(" "), s("-")), s("a- "));
    EXPECT_EQ(JoinWithSep(QString(), s("b"), s("-")), s("b"));
    const TDateTime from = TDateTime::encodeDate(2024, 8, 1);
    const TDateTime to = TDateTime::encodeDate(2025, 7, 31);
    EXPECT_EQ(QuyJoinDates(s(" - "), from, to), s("01.08.2024 - 31.07.2025"));
    // A negative date counts as unset, and the separator is left out with it.
    EXPECT_EQ(QuyJoinDates(s(" - "), TDateTime(-3), to), s("31.07.2025"));

    // The leading blank lets the clause be appended directly to a statement; an empty condition
    // adds nothing.
    EXPECT_EQ(QuyAndClause(s("A=1")), s(" AND A=1"));
    EXPECT_EQ(QuyWhereClause(QString()), QString());
    EXPECT_EQ(QuyWhereClause(s("A=1")), s(" WHERE A=1"));
    EXPECT_EQ(QuySqlAnd(s("A=1"), s("B=2")), s("A=1 AND B=2"));
    EXPECT_EQ(QuySqlOr(QString(), s("B=2")), s("B=2"));
    EXPECT_EQ(QuySqlOr(QString(), QString()), QString());
}
