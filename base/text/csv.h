#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/file_check.h"

#include <QString>
#include <QStringList>
#include <functional>

// Delimiter-separated lines: values are trimmed of blanks, a doubled quote inside quotes stands
// for one quote. False when the line is malformed: a quoted value without its closing quote, or
// characters after a closing quote that are not the delimiter (they would be lost); the values
// are then what could be read.
bool QuyCsvSplit(const QString& line, QStringList& values, QChar delimiter, QChar quote);
// Joins values into one line. With a quote character (not character 0) every value is quoted and
// a quote inside it is doubled, so the splitter reads it back; without one, a delimiter inside a
// value is replaced by a marker, since no lossless form exists there.
QString QuyCsvJoin(const QStringList& values, QChar delimiter, QChar quote);

// Reads a CSV file whose first line names the columns, handing every further line to a
// callback that reads values by column name.
class TQuyCSVHandler
{
public:
    using RowCallback = std::function<void(TQuyCSVHandler&)>;

    void SetDelimiter(QChar delimiter) { delimiter_ = delimiter; }
    void SetQuoteChar(QChar quote) { quote_ = quote; }
    // The file is UTF-8: a line with other bytes is unreadable. Without it the reader takes
    // UTF-8 when the whole file is valid UTF-8 or starts with its byte-order mark, else
    // Windows-1252.
    void SetUtf8(bool utf8) { utf8_ = utf8; }

    // The longest line a file may have; a longer one ends the reading.
    static constexpr qint64 kMaxLineBytes = 64 * 1024;

    void SetHeaderLine(const QString& line);
    // Splits a data line (the delimiter appended unless it already ends with it) and returns the
    // number of values; rowIsMalformed() tells whether the line was malformed.
    int SetDataLine(const QString& line);
    bool rowIsMalformed() const { return rowMalformed_; }
    bool ParseHeaderAndLine(const QString& header, const QString& line);

    // The value of the named column (case-insensitive) with blanks trimmed; empty when the column
    // is unknown or the row is shorter.
    QString Value(const QString& column) const;
    // German number text ("." thousands, "," decimals); empty gives 0. A text that is no amount
    // or lies outside the range of Currency raises QuyConvertError naming file, line and column.
    Currency ValueAsCurrency(const QString& column) const;
    // A date in the program's short date format; empty or invalid gives 0 (no date).
    TDateTime ValueAsDate(const QString& column) const;

    // Reads the file line by line: fails when it is missing, empty, lacks a required column or
    // has a line longer than kMaxLineBytes. Required columns are names each followed by ";". A
    // malformed line (an open quote, or bytes that are no UTF-8 in a UTF-8 file) is not handed
    // to the callback; after the other lines it makes the reading fail with its number. Errors
    // raised by the callback end the reading and pass on.
    FileCheck ReadFile(const QString& fileName, const QString& requiredColumns,
                       const RowCallback& onRow);
    // ReadFile, showing its failure when asked.
    bool ProcessFile(const QString& fileName, bool showMessages, const QString& requiredColumns,
                     const RowCallback& onRow);
    // Numbers of the lines of the last ReadFile with an open quote, and of those that were no
    // UTF-8 in a UTF-8 file.
    const QList<int>& unreadableLines() const { return unreadableLines_; }
    const QList<int>& notUtf8Lines() const { return notUtf8Lines_; }

    const QStringList& header() const { return header_; }
    const QStringList& row() const { return row_; }
    int columnCount() const { return columnCount_; }
    int lineNumber() const { return lineNumber_; }

private:
    QString fileName_;
    QList<int> unreadableLines_;
    QList<int> notUtf8Lines_;
    bool utf8_ = false;
    bool rowMalformed_ = false;
    QStringList header_;
    QStringList row_;
    QChar delimiter_ = u',';
    QChar quote_ = u'"';
    int columnCount_ = 0;
    int lineNumber_ = 0;
};
