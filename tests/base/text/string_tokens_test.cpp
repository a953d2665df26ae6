/*
 * Checks the helpers for texts used as lists, where a separator ends or divides the items. Some
 * read an item by its index from 0, some take the first item off a list held by the caller, and
 * others add or overwrite items and return the new text. Whether blanks are trimmed varies by
 * helper and even by item position, so many inputs carry them.
 */
#include "base/text/string_tokens.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

constexpr QChar Semi = QLatin1Char(';');

} // namespace

TEST(StringTokens, ReadsTokensOfListTexts)
{
    struct Case
    {
        const char* text;
        int n;
        const char* token;
    };
    // The first token keeps its blanks while later ones are trimmed. An index below 0 or past the
    // end gives an empty text.
    const Case cases[] = {
        {"a; b ;c", 1, "b"}, {" a;b", 0, " a"}, {"a;b", 5, ""},  {"abc", 0, "abc"},
        {"abc", 1, ""},      {"a;b;", 2, ""},   {"a;b", -1, ""}, {"a; c ", 1, "c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuyGetToken(s(c.text), Semi, c.n), s(c.token)) << c.text << " " << c.n;

    EXPECT_EQ(QuySemicolonTokenInt(s("3;x;12;"), 2), 12);
    EXPECT_EQ(QuySemicolonTokenInt(s("3;x;12;"), 1), 0);
    EXPECT_EQ(QuySemicolonTokenIntDef(s("3;x;12;"), 1, -1), -1);
    EXPECT_EQ(QuyGetTokenInt(s(" 7|8"), QLatin1Char('|'), 0, -1), 7);
    // The amount is 1234.5, held as 12345000 ten-thousandths; points are thousands separators.
    EXPECT_EQ(QuySemicolonTokenCurr(s("x;1.234,5;"), 1), Currency::fromRaw(12345000));
    EXPECT_EQ(QuySemicolonTokenCurr(s("x;abc;"), 1), Currency());

    EXPECT_EQ(TokenAt(QLatin1Char(','), s("a, b,c"), 1), s(" b"));
    EXPECT_EQ(TokenAt(QLatin1Char(','), s("a,b"), 2), QString());
    EXPECT_EQ(QuyTextAfterNthChar(s("a:b: c "), QLatin1Char(':'), 2), s("c"));
    EXPECT_EQ(QuyTextAfterNthChar(s("a:b"), QLatin1Char(':'), 2), QString());
    // With a count of 0 the text returns whole and untrimmed.
    EXPECT_EQ(QuyTextAfterNthChar(s(" a:b"), QLatin1Char(':'), 0), s(" a:b"));
}

TEST(StringTokens, SplitsListsItemByItem)
{
    QString list = s(" a ;b;");
    // The item and its separator are removed from the caller's list, so repeated calls walk
    // through it.
    EXPECT_EQ(QuySplitFirst(list, Semi), s(" a "));
    EXPECT_EQ(list, s("b;"));
    EXPECT_EQ(QuySplitFirst(list, Semi), s("b"));
    EXPECT_EQ(list, QString());
    list = s("xyz");
    EXPECT_EQ(QuySplitFirst(list, Semi), s("xyz"));
    EXPECT_EQ(list, QString());

    list = s("A, SUM(B, C), (D,(E,F)),G");
    QStringList items;
    // Ends because each call shortens the list. Commas inside brackets do not divide, also when
    // brackets are nested.
    while (!list.isEmpty())
        items += QuyNextListItem(list);
    EXPECT_EQ(items, (QStringList{s("A"), s(" SUM(B, C)"), s(" (D,(E,F))"), s("G")}));
}

TEST(StringTokens, KeepsListsFreeOfDuplicates)
{
    EXPECT_EQ(QuyTokenIndex(s(" B"), s("a;b;c;"), Semi), 1);
    EXPECT_EQ(QuyTokenIndex(s("d"), s("a;b;c;"), Semi), -1);
    // An empty token is never found, not even where the list has an empty item.
    EXPECT_EQ(QuyTokenIndex(QString(), s("a;;b;"), Semi), -1);
    EXPECT_EQ(QuyTokenIndex(s("a"), QString(), Semi), -1);
    EXPECT_EQ(QuyAddToList(s("3;7;"), s("7"), Semi), s("3;7;"));
    EXPECT_EQ(QuyAddIntToList(s("3;7;"), 12, Semi), s("3;7;12;"));
    // Hence an empty item is always appended, even if the list already has one.
    EXPECT_EQ(QuyAddToList(s("3;"), QString(), Semi), s("3;;"));
    // The inner semicolon becomes a blank, since it would split the item in two.
    EXPECT_EQ(QuySemicolonItem(s(" a;b ")), s("a b;"));
}

TEST(StringTokens, PutsATokenAtAPosition)
{
    struct Case
    {
        const char* text;
        int n;
        const char* result;
    };
    // Everything from position n on is dropped and missing items are filled in empty: "a;" with n
    // = 3 needs two empty items before V.
    const Case cases[] = {
        {"a;b;c;", 1, "a;V;"},         {"a;", 3, "a;;;V;"},   {"", 2, ";;V;"},
        {" a ; b ;c;", 2, " a ;b;V;"}, {"a;b;", 2, "a;b;V;"}, {"a;b;", 0, "V;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuyPutToken(s(c.text), Semi, c.n, s("V")), s(c.result)) << c.text << " " << c.n;
}
