// The CSV splitter and the reader's value access on lines from outside.
#include "base/errors.h"
#include "base/text/csv.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vt::fuzz::setUpProcess(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // split returns at least one element even for empty input, so lines.first() below is valid.
    const QStringList lines = vt::fuzz::text(data, size).split(u'\n');
    QStringList values;
    for (const QChar delimiter : {u';', u','}) {
        for (const QString& line : lines)
            QuyCsvSplit(line, values, delimiter, u'"');
        // Joins all lines as the values of one record and splits that again, so quotes and
        // delimiters inside values pass through both directions.
        QuyCsvSplit(QuyCsvJoin(lines, delimiter, u'"'), values, delimiter, u'"');
    }

    TQuyCSVHandler csv;
    csv.SetDelimiter(u';');
    csv.SetHeaderLine(lines.first());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        csv.SetDataLine(lines[i]);
        for (const QString& column : csv.header()) {
            csv.Value(column);
            csv.ValueAsDate(column);
            // Only the amount may raise; an exception from Value or ValueAsDate is not caught and
            // ends the run.
            try {
                csv.ValueAsCurrency(column);
            } catch (const QuyException&) {
                // A value that is no amount is an error the caller shows.
            }
        }
    }
    // The same bytes go through the file reader, whose callback reads each header column.
    csv.ReadFile(vt::fuzz::writeScratchFile(data, size, "csv"), QStringLiteral("A;B;"),
                 [](TQuyCSVHandler& h) {
                     for (const QString& column : h.header())
                         h.Value(column);
                 });
    return 0;
}
