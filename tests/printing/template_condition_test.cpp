/*
 * Checks how a condition and a command line of a text template are taken apart, without an engine
 * or a canvas. Conditions run through a table of texts with the expected parse result and value;
 * commands are built from a line and its command character and then asked for keywords, values,
 * numbers and lists.
 */
#include "printing/templates/template_command.h"
#include "printing/templates/template_condition.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplateCondition, ParsesAndComparesAsNumbersOrTexts)
{
    // text, parsed, value
    const std::tuple<const char*, bool, bool> cases[] = {
        {".IF(1,5>1);", true, true},
        {".IF(1.000,5=1000,5);", true, true}, // the dot separates thousands
        {".IF(1.5=15);", true, true},
        {".IF(12>=3);", true, true}, // numbers, not texts
        {".IF(12 >= 3 );", true, true},
        {".IF(AB<B);", true, true}, // texts by character code
        {".IF( B<B);", true, true}, // untrimmed: a blank sorts first
        {".IF(=);", true, true},    // two empty texts are equal
        {".IF(JA=1);", true, true},
        {".IF(ja=WAHR);", true, true},
        {".IF(NEIN=FALSE);", true, false},
        {".IF( Anna =ANNA);", true, true}, // trimmed and without case
        {".IF(A<>B);", true, true},
        {".IF(A<=A);", true, true},
        {".IF(A=>B);", false, false},
        {".IF(A><B);", false, false},
        {".IF(A)=B;", false, false}, // the operator must stand inside
        {".IF(A=B;", false, false},
        {"", false, false},
        {".IF(X)Y=Z);", false, false}, // the first ")" ends the inner text
    };
    for (const auto& [text, parsed, value] : cases) {
        const std::optional<TBedingung> condition = TBedingung::parse(text);
        EXPECT_EQ(condition.has_value(), parsed) << text;
        // The table's third column counts only for texts that parse; for the others it is a
        // filler.
        if (condition) {
            EXPECT_EQ(condition->value(), value) << text;
        }
    }
    // The leading .IF is optional, and one side that is no number, here A, turns the whole
    // comparison into one of texts.
    EXPECT_TRUE(TBedingung::parse("(1,5>1)")->numbers);
    EXPECT_FALSE(TBedingung::parse("(1,5>A)")->numbers);
}

TEST(TemplateCommand, KeywordsValuesAndNumbers)
{
    // The stored line is put in capitals and closed with a semicolon. PAWENN does not count as PA,
    // since the keyword has to end where the asked name ends; a blank or a comma may follow it.
    const TemplateCommand pawenn(".pawenn=ja", QLatin1Char('.'));
    EXPECT_EQ(pawenn.line(), ".PAWENN=JA;");
    EXPECT_FALSE(pawenn.bare("PA"));
    EXPECT_EQ(pawenn.value("PAWENN"), "JA");
    EXPECT_TRUE(TemplateCommand(".PA", QLatin1Char('.')).bare("PA"));
    EXPECT_TRUE(TemplateCommand(".PA neue Seite", QLatin1Char('.')).bare("PA"));
    EXPECT_TRUE(TemplateCommand("!PA,", QLatin1Char('!')).bare("PA"));
    const TemplateCommand posy(".POSY=50;Kommentar=3", QLatin1Char('.'));
    // A value stops at the first semicolon, so the comment with its own "=3" is ignored.
    EXPECT_EQ(posy.number("POSY"), 50);
    EXPECT_EQ(TemplateCommand(".HR=dick", QLatin1Char('.')).number("HR"), std::nullopt);
    EXPECT_EQ(TemplateCommand(".POSX=", QLatin1Char('.')).number("POSX"), std::nullopt);
    EXPECT_EQ(TemplateCommand(".POSX=-5", QLatin1Char('.')).number("POSX"), -5);
    // The raw value runs on past semicolons and includes the one added at the end.
    EXPECT_EQ(TemplateCommand(".TAB=2;40,R;Z", QLatin1Char('.')).rawValue("TAB"), "2;40,R;Z;");
    // A comma inside parentheses does not split: two items result, not three.
    EXPECT_EQ(TemplateCommand(".KREUZWENN=(A,B=C),X", QLatin1Char('.')).items("KREUZWENN"),
              QStringList({"(A,B=C)", "X"}));
}

} // namespace
