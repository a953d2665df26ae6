/*
 * Fills a chart list with names and amounts, exports it to an XML file in a temporary folder and
 * checks the bytes written. The helpers build the export options and cut the file into its value
 * lines, so a test compares either the whole text or just those lines. Tests use a list of their
 * own, except the one for the shared list, which has to clear it before counting.
 */
#include "base/errors.h"
#include "cashbook/statistics/am_fusion_charts_com.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    // A file that can't be opened gives empty bytes, so a missing export shows up as a failed
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines between the header and the end tag.
QList<QByteArray> setLines(const QByteArray& content)
{
    QList<QByteArray> lines = content.split('\n');
    QList<QByteArray> sets;
    // Splitting at the line feed leaves the carriage return on each line; chopped(1) takes it off.
    for (QByteArray& line : lines)
        if (line.startsWith("<set"))
            sets.append(line.chopped(1));
    return sets;
}

TQuy_FusionCharts optionsFor(const QString& fileName, int restProzent)
{
    TQuy_FusionCharts options;
    options.FileName = fileName;
    options.Caption = QStringLiteral("Kasse Sonnenschein");
    options.XAxisName = QStringLiteral("Kategorien");
    options.YAxisName = QStringLiteral("Euro");
    options.ShowNames = 1;
    options.RestProzent = restProzent;
    options.RestName = QStringLiteral("Andere");
    return options;
}

} // namespace

TEST(FusionChartsCom, WritesHeaderSetsAndRemainderAsWindowsTextWithCrLf)
{
    TempDir dir;
    Tam_FusionChartsCom list;
    list.Add(QStringLiteral("Gebühren"), 100);
    // The raw value has four decimal places: 505000 is 50.5. The total is thus 153.5 and the 2 %
    // limit 3.07, so 2 and 1 fall below it and join as 3.
    list.Add(QStringLiteral("Miete \"alt\""), Currency::fromRaw(505000));
    list.Add(QStringLiteral("Porto"), 2);
    list.Add(QStringLiteral("Zinsen"), 1);
    TQuy_FusionCharts options = optionsFor(dir.file("chart.xml"), 2);
    options.Caption = QStringLiteral("Kasse \"Sonnenschein\"");
    options.NameField = QStringLiteral("KURZ"); // Export takes the list's own fields
    list.Export(options);

    // Double quotes in texts are expected as apostrophes and the umlaut as the single byte FC. The
    // hex escape ends by itself, as the h after it is no hex digit.
    const QByteArray expected =
        "<graph caption='Kasse 'Sonnenschein'' xAxisName='Kategorien' yAxisName='Euro' "
        "showNames='1' decimalSeparator=',' thousandSeparator='.' rotateNames='1' "
        "decimalPrecision='0' formatNumberScale='0'>\r\n"
        "<set name='Geb\xFChren' value='100' color='AFD8F8' />\r\n"
        "<set name='Miete 'alt'' value='50.5' color='F6BD0F' />\r\n"
        "<set name='Andere' value='3' color='8BBA00' />\r\n"
        "</graph>\r\n";
    EXPECT_EQ(readAll(options.FileName), expected);
    EXPECT_EQ(recordedMessages().beeps(), 1);
}

TEST(FusionChartsCom, RemainderLimitAndColours)
{
    // 98 and 2 total 100, so the limit is 2 and the value 2 just meets it. In the second case the
    // remainder would be -5, so no line is expected for it.
    const struct
    {
        const char* name;
        QList<int> values;
        int restProzent;
        int restColor;
        QList<QByteArray> sets;
    } cases[] = {
        {"a value equal to the limit joins the remainder in its own colour",
         {98, 2},
         2,
         0x123456,
         {"<set name='W0' value='98' color='AFD8F8' />",
          "<set name='Andere' value='2' color='123456' />"}},
        {"negative values end in a remainder that is not above 0",
         {100, -5},
         2,
         0,
         {"<set name='W0' value='100' color='AFD8F8' />"}},
        {"without a percentage every value gets its line",
         {100, -30},
         0,
         0,
         {"<set name='W0' value='100' color='AFD8F8' />",
          "<set name='W1' value='-30' color='F6BD0F' />"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tam_FusionChartsCom list;
        for (int i = 0; i < c.values.size(); ++i)
            list.Add(QStringLiteral("W%1").arg(i), c.values.at(i));
        TQuy_FusionCharts options = optionsFor(dir.file("chart.xml"), c.restProzent);
        options.RestColor = c.restColor;
        list.Export(options);
        EXPECT_EQ(setLines(readAll(options.FileName)), c.sets);
    }
}

TEST(FusionChartsCom, PaletteStartsAgainAtTheThirteenthLine)
{
    TempDir dir;
    Tam_FusionChartsCom list;
    // The palette has twelve colours: index 11 gets the last one and index 12 the first again.
    for (int i = 0; i < 13; ++i)
        list.Add(QStringLiteral("W%1").arg(i), 10);
    list.Export(optionsFor(dir.file("chart.xml"), 0));
    const QList<QByteArray> sets = setLines(readAll(dir.file("chart.xml")));
    ASSERT_EQ(sets.size(), 13);
    EXPECT_TRUE(sets.at(11).endsWith("color='A186BE' />"));
    EXPECT_TRUE(sets.at(12).endsWith("color='AFD8F8' />"));
}

TEST(FusionChartsCom, ListCutsNamesCountsAndEmpties)
{
    TempDir dir;
    Tam_FusionChartsCom& list = *am_FusionChartsCom();
    EXPECT_EQ(am_FusionChartsCom(), &list);
    list.Clear();
    // A name of 40 characters arrives in the file cut to 30.
    list.Add(QString(40, QLatin1Char('x')), 5);
    EXPECT_EQ(list.Count(), 1);
    list.Export(optionsFor(dir.file("chart.xml"), 0));
    EXPECT_EQ(
        setLines(readAll(dir.file("chart.xml"))),
        (QList<QByteArray>{"<set name='" + QByteArray(30, 'x') + "' value='5' color='AFD8F8' />"}));

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // An empty list still writes the header and the end tag, even with a remainder percentage set.
    list.Export(optionsFor(dir.file("leer.xml"), 2));
    EXPECT_TRUE(readAll(dir.file("leer.xml")).endsWith("'0'>\r\n</graph>\r\n"));
}

TEST(FusionChartsCom, AFolderThatIsMissingRaisesAGermanError)
{
    TempDir dir;
    Tam_FusionChartsCom list;
    list.Add(QStringLiteral("Miete"), 1);
    try {
        list.Export(optionsFor(dir.file("fehlt/chart.xml"), 0));
        FAIL() << "no error";
    } catch (const QuyException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                                       .arg(dir.file("fehlt/chart.xml")));
    }
    // The beep marks a finished export, as in the first test, so a failed one stays silent.
    EXPECT_EQ(recordedMessages().beeps(), 0);
}
