/*
 * Checks CSV reading from the single line up to the whole file. QuyCsvSplit cuts a line into
 * values and tells whether it was well formed; TQuyCSVHandler pairs the values with the header's
 * column names, and ProcessFile hands the data lines of a file to a callback one at a time. Lines
 * that cannot be read are skipped, collected by number and reported in one box at the end, while a
 * bad amount throws from within the callback. The file tests write their input to a temporary
 * directory and read the reports from the shared recording sink.
 */
#include "base/errors.h"
#include "base/text/csv.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QFile>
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
    // An empty line has no values at all, but a delimiter at the end adds an empty one: "a,,"
    // gives three. Blanks around a bare value are dropped, and a delimiter or a doubled quote
    // inside quotes belongs to the value.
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
    // With a null quote character nothing can be quoted, so a delimiter inside a value is replaced
    // by a marker text to keep the columns apart.
    EXPECT_EQ(QuyCsvJoin({QStringLiteral("a;b"), QStringLiteral("c")}, u';', QChar(0)),
              QStringLiteral("a_Quy_csvErsatz_Delim_b;c"));
}

TEST(Csv, ValuesByColumnName)
{
    TQuyCSVHandler csv;
    EXPECT_TRUE(csv.ParseHeaderAndLine(QStringLiteral("ID,Name"), QStringLiteral("a,b")));
    EXPECT_EQ(csv.row().size(), 3); // the appended delimiter gives a third, empty value
    // Column names are found regardless of case, and an unknown one gives an empty string, not an
    // error.
    EXPECT_EQ(csv.Value(QStringLiteral("name")), QStringLiteral("b"));
    EXPECT_EQ(csv.Value(QStringLiteral("MISSING")), QString());

    csv.SetHeaderLine(QStringLiteral("ID"));
    csv.SetDataLine(QStringLiteral("1,2,3"));
    // A row may have more values than the header has columns; the surplus has no name to be found
    // by.
    EXPECT_EQ(csv.columnCount(), 1);
    EXPECT_EQ(csv.Value(QStringLiteral("ID")), QStringLiteral("1"));
}

namespace {

class CsvFileTest : public ::testing::Test
{
protected:
    QString write(const QByteArray& content)
    {
        // The name is the same for each call in a test, so a second write replaces the first file.
        // The QFile closes when it goes out of scope, before the caller opens the file by name.
        const QString name = dir_.file(QStringLiteral("import.csv"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return name;
    }

    vt::test::TempDir dir_;
    vt::test::RecordingMessageSink& boxes_ = vt::test::recordedMessages();
};

} // namespace

TEST_F(CsvFileTest, HandsEveryDataLineToTheCallback)
{
    // Windows-1252 text with CR LF, an empty line and a last line without line end.
    const QString name =
        write("ID;Betrag;Datum;Name\r\n1;1.234,50;07.03.2024;M\xFCller\r\n\r\n2;-5;x\n");
    TQuyCSVHandler csv;
    csv.SetDelimiter(u';');
    QStringList seen;
    ASSERT_TRUE(csv.ProcessFile(name, true, QStringLiteral("ID;BETRAG;"), [&](TQuyCSVHandler& h) {
        seen.append(QStringLiteral("%1:%2:%3:%4:%5")
                        .arg(h.lineNumber())
                        .arg(h.ValueAsCurrency(QStringLiteral("Betrag")).raw())
                        .arg(h.ValueAsDate(QStringLiteral("Datum")).value())
                        .arg(h.Value(QStringLiteral("Name")), h.Value(QStringLiteral("ID"))));
    }));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("2:12345000:45358:Müller:1"),
                                 QStringLiteral("3:0:0::"), QStringLiteral("4:-50000:0::2")}));
    EXPECT_TRUE(boxes_.messages().isEmpty());
}

TEST_F(CsvFileTest, MissingColumnsAndFilesAreReported)
{
    const QString name = write("ID,BETRAG\n1,2\n");
    TQuyCSVHandler csv;
    int rows = 0;
    // The required columns are separated by semicolons even though this file uses commas. ID is
    // present, so the box lists the other two, and the callback is not called.
    EXPECT_FALSE(csv.ProcessFile(name, true, QStringLiteral("ID;NAME;KURZ;"),
                                 [&](TQuyCSVHandler&) { ++rows; }));
    EXPECT_EQ(rows, 0);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text().endsWith(QStringLiteral("fehlen die Spalten NAME, KURZ")));

    EXPECT_FALSE(csv.ProcessFile(dir_.file(QStringLiteral("none.csv")), true, QString(),
                                 [&](TQuyCSVHandler&) { ++rows; }));
    EXPECT_TRUE(boxes_.last().text().endsWith(QStringLiteral("\rnicht vorhanden.")));

    // Only a header: read, no row.
    EXPECT_TRUE(csv.ProcessFile(write("ID,NAME\r\n"), false, QStringLiteral("ID;"),
                                [&](TQuyCSVHandler&) { ++rows; }));
    EXPECT_EQ(rows, 0);
}

TEST(Csv, SplitTellsMalformedLines)
{
    // After a closing quote only a delimiter or the end of the line may follow, so even a blank
    // there is an error. In the last quoted row the doubled quote stands for a quote character,
    // which leaves the value open.
    const std::pair<const char*, bool> cases[] = {
        {"a,b", true},         {"\"a,b\",c", true},
        {"\"x\"", true},       {"\"say \"\"hi\"\"\"", true},
        {"a,\"open", false},   {"\"", false},
        {"\"ab\"cd,e", false}, {"\"ab\" ,c", false},
        {"\"ab\"\"", false},   {"", true},
    };
    for (const auto& [line, wellFormed] : cases) {
        QStringList values;
        EXPECT_EQ(QuyCsvSplit(QLatin1String(line), values, u',', u'"'), wellFormed) << line;
    }
}

TEST_F(CsvFileTest, MalformedLinesAndBadAmountsAreErrorsWithTheirPlace)
{
    const QString name = write("Datum;Text;Betrag\n"
                               "01.02.2026;\"Miete;-500,00\n"
                               "02.02.2026;Strom;-80,00\n"
                               "03.02.2026;\"Gas\" x;-20,00\n");
    TQuyCSVHandler csv;
    csv.SetDelimiter(u';');
    QList<int> read;
    EXPECT_FALSE(csv.ProcessFile(name, true, QStringLiteral("Betrag;"),
                                 [&](TQuyCSVHandler& h) { read.append(h.lineNumber()); }));
    EXPECT_EQ(read, QList<int>{3});
    EXPECT_EQ(csv.unreadableLines(), (QList<int>{2, 4}));
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text().endsWith(QStringLiteral(": 2, 4")))
        << qPrintable(boxes_.last().text());

    // Too large for the amount type, or no finite number: either way the exception leaves
    // ProcessFile and names file, line and column.
    for (const char* amount : {"99999999999999999999", "1e400", "NaN", "inf"}) {
        const QString file = write(QByteArray("Datum;Betrag\n01.02.2026;") + amount + "\n");
        try {
            csv.ProcessFile(file, false, QString(),
                            [](TQuyCSVHandler& h) { h.ValueAsCurrency(QStringLiteral("Betrag")); });
            ADD_FAILURE() << amount << " was read";
        } catch (const QuyException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Datei %1, Zeile 2, Spalte Betrag:\r„%2“ ist "
                                                  "kein gültiger Betrag.")
                                       .arg(file, QLatin1String(amount)));
        }
    }
}

TEST_F(CsvFileTest, AUtf8FileRefusesItsOtherBytesAndNoLineMayPass64KiB)
{
    TQuyCSVHandler csv;
    csv.SetDelimiter(u';');
    csv.SetUtf8(true);
    QList<int> read;
    const auto readLines = [&](const QByteArray& content) {
        // Rows and boxes of the previous run are dropped, so the checks below refer to the latest
        // content alone.
        read.clear();
        boxes_.clear();
        return csv.ProcessFile(write(content), true, QStringLiteral("Name;"),
                               [&](TQuyCSVHandler& h) { read.append(h.lineNumber()); });
    };

    const QByteArray mixed = "Name;Betrag\nM\xC3\xBCller;1\nM\xFCller;2\n\"Gas;3\nS\xF6ren;4\n";
    EXPECT_FALSE(readLines(mixed));
    EXPECT_EQ(read, QList<int>{2});
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text().endsWith(
        QStringLiteral("(Anführungszeichen nicht geschlossen): 4\r"
                       "sind diese Zeilen nicht UTF-8 kodiert: 3, 5")))
        << qPrintable(boxes_.last().text());
    csv.SetUtf8(false);
    EXPECT_FALSE(readLines(mixed)) << "the stray quote still fails";
    EXPECT_EQ(read, (QList<int>{2, 3, 5})) << "a file that is no UTF-8 is read as Windows-1252";
    csv.SetUtf8(true);

    const QByteArray longest(TQuyCSVHandler::kMaxLineBytes, 'x');
    // The limit applies to the text without its line end: a line of exactly the maximum length is
    // read, both with CR LF and at the end of the file.
    EXPECT_TRUE(readLines("Name\r\n" + longest + "\r\n" + longest));
    EXPECT_EQ(read, (QList<int>{2, 3}));
    EXPECT_FALSE(readLines("Name\n1\n" + longest + "x\n4\n"));
    EXPECT_EQ(read, QList<int>{2});
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_TRUE(boxes_.last().text().endsWith(
        QStringLiteral("\rist die Zeile 3 länger als 64 KiB und wird nicht gelesen.")))
        << qPrintable(boxes_.last().text());
}
