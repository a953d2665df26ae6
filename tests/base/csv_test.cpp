/*
 * Checks splitting and joining of delimited lines and the access to values by column name.
 * Splitting and joining must be inverse to each other when a quote character is given, and the
 * handler builds on a header line and a data line that are set separately or together.
 */
#include "base/csv.h"

#include <gtest/gtest.h>

namespace {
QStringList split(const QString& line)
{
    QStringList values;
    QuyCsvSplit(line, values, u',', u'"');
    return values;
}
} // namespace

TEST(Csv, SplitFollowsTheStateMachine)
{
    // An empty line has no values at all, but a delimiter always promises another one, so "a,,"
    // gives three. Blanks around unquoted values are dropped, and a doubled quote inside quotes
    // stands for one.
    const std::pair<QString, QStringList> cases[] = {
        {QString(), {}},
        {QStringLiteral("a,b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a,b,"), {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {QStringLiteral("a,,b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a,,"), {QStringLiteral("a"), QString(), QString()}},
        {QStringLiteral(",a"), {QString(), QStringLiteral("a")}},
        {QStringLiteral("x, y ,z"),
         {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}},
        {QStringLiteral("\"a,b\",c"), {QStringLiteral("a,b"), QStringLiteral("c")}},
        {QStringLiteral("\"say \"\"hi\"\" now\""), {QStringLiteral("say \"hi\" now")}},
        {QStringLiteral("a,\"open"), {QStringLiteral("a")}}, // unclosed quote: not added
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(split(line), expected) << line.toStdString();
}

TEST(Csv, JoinRoundTripsThroughSplit)
{
    const QStringList values = {QStringLiteral("a,b"), QStringLiteral("He said \"x\""), QString()};
    EXPECT_EQ(split(QuyCsvJoin(values, u',', u'"')), values);
    // Without a quote character a delimiter inside a value cannot be protected, so it is replaced
    // by a marker text and the line keeps its number of columns.
    EXPECT_EQ(QuyCsvJoin({QStringLiteral("a;b"), QStringLiteral("c")}, u';', QChar(0)),
              QStringLiteral("a_Quy_csvErsatz_Delim_b;c"));
}

TEST(Csv, ValuesByColumnName)
{
    TQuyCSVHandler csv;
    EXPECT_TRUE(csv.ParseHeaderAndLine(QStringLiteral("ID,Name"), QStringLiteral("a,b")));
    EXPECT_EQ(csv.row().size(), 3); // the appended delimiter gives a third, empty value
    // Column names are found regardless of case; an unknown name gives an empty text.
    EXPECT_EQ(csv.Value(QStringLiteral("name")), QStringLiteral("b"));
    EXPECT_EQ(csv.Value(QStringLiteral("MISSING")), QString());

    csv.SetHeaderLine(QStringLiteral("ID"));
    csv.SetDataLine(QStringLiteral("1,2,3"));
    // The header alone determines the number of columns, so surplus values in the data line do not
    // add any.
    EXPECT_EQ(csv.columnCount(), 1);
    EXPECT_EQ(csv.Value(QStringLiteral("ID")), QStringLiteral("1"));
}
