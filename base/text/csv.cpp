/*
 * Reads delimited text files row by row, and splits and joins single lines. ReadFile picks the
 * encoding, takes the first line as the header, checks the wanted columns and then passes the
 * later lines through SetDataLine into one shared row buffer. The callback asks the handler for
 * values by column name while its row is current. Bad lines are skipped and their numbers
 * collected, so a file can end as failed although its good rows were handed on.
 */
#include "base/text/csv.h"

#include "base/convert_error.h"
#include "base/dates/date_format.h"
#include "base/file_messages.h"
#include "base/text/amount_text.h"
#include "base/text/codec_1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Strips only the space character; tabs and other white space stay part of the value.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

constexpr QByteArrayView kUtf8Mark = "\xEF\xBB\xBF";

// Whether the whole file is valid UTF-8, read in pieces so a large file costs no memory.
bool isUtf8File(QFile& file)
{
    // One decoder serves all the pieces, so a character whose bytes straddle a 64 KiB border is
    // continued in the next piece instead of counting as an error.
    QStringDecoder decoder(QStringDecoder::Utf8);
    while (!file.atEnd()) {
        const QByteArray piece = file.read(64 * 1024);
        if (piece.isEmpty())
            break;
        const QString text = decoder.decode(piece);
        if (decoder.hasError())
            return false;
    }
    return true;
}

QString numberList(const QList<int>& numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts.append(QString::number(number));
    return texts.join(QStringLiteral(", "));
}

} // namespace

// Walks the line once through four states, looking one character ahead after a quote. With ; and "
// as the signs, a;"b;c";"d""e" gives the three values a, b;c and d"e. When the result is false,
// the values gathered so far are still in the list.
bool QuyCsvSplit(const QString& line, QStringList& values, QChar delimiter, QChar quote)
{
    enum class State
    {
        StartOfValue,
        Unquoted,
        Quoted,
        QuoteInQuoted
    };
    values.clear();
    // The code after the loop reads the last character, which an empty line does not have.
    if (line.isEmpty())
        return true;

    bool wellFormed = true;
    bool closedAtEnd = false;
    State state = State::StartOfValue;
    QString value;
    // Blanks are cut at both ends of quoted values too.
    const auto add = [&] { values.append(trimBlanks(value)); };
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        const bool last = i == n - 1;
        switch (state) {
        case State::StartOfValue:
            if (c == quote) {
                value.clear();
                state = State::Quoted;
            } else if (c == delimiter) {
                value.clear();
                add();
            } else {
                // Only a quote as the first character opens quoting. After a blank or any other
                // character, as in 5"x, a quote is ordinary text.
                value = c;
                state = State::Unquoted;
            }
            break;
        case State::Unquoted:
            if (c == delimiter) {
                add();
                state = State::StartOfValue;
            } else {
                value += c;
            }
            break;
        case State::Quoted:
            // A quote here closes the value or begins a doubled one, and the next character
            // decides. Before a delimiter the state turns to Unquoted, so that delimiter then adds
            // the value in the usual way.
            if (c == quote) {
                if (last) {
                    add();
                    closedAtEnd = true;
                } else if (line[i + 1] == delimiter)
                    state = State::Unquoted;
                else
                    state = State::QuoteInQuoted;
            } else {
                value += c;
            }
            break;
        case State::QuoteInQuoted:
            if (c == quote) {
                value += quote;
                state = State::Quoted;
            } else {
                // Text after a closing quote, as in "ab"x, spoils the line; the state stays here
                // until another quote comes.
                wellFormed = false;
            }
            break;
        }
    }
    const QChar lastChar = line[n - 1];
    if (state == State::Unquoted && lastChar != delimiter)
        add();
    // A delimiter at the end of the line opens one more, empty value: "a;" gives a and an empty
    // text.
    if (lastChar == delimiter && state != State::Quoted && state != State::QuoteInQuoted) {
        value.clear();
        add();
    }
    // A closing quote as the last character leaves the quoted state as it is, but has added.
    return wellFormed && state != State::QuoteInQuoted && (state != State::Quoted || closedAtEnd);
}

QString QuyCsvJoin(const QStringList& values, QChar delimiter, QChar quote)
{
    QStringList fields;
    fields.reserve(values.size());
    for (QString value : values) {
        if (quote != QChar(0)) {
            // Doubling the quote is what QuyCsvSplit undoes: a"b is written as "a""b" and read
            // back as a"b.
            value.replace(quote, QString(2, quote));
            fields.append(quote + value + quote);
        } else {
            // Without a quote character a delimiter inside a value would look like a column
            // border, so a placeholder text takes its place. QuyCsvSplit does not turn it back.
            fields.append(value.replace(delimiter, QStringLiteral("_Quy_csvErsatz_Delim_")));
        }
    }
    return fields.join(delimiter);
}

void TQuyCSVHandler::SetHeaderLine(const QString& line)
{
    QuyCsvSplit(line, header_, delimiter_, quote_);
    columnCount_ = int(header_.size());
}

int TQuyCSVHandler::SetDataLine(const QString& line)
{
    // The added delimiter makes "a;b" and "a;b;" give the same row: a, b and an empty value at the
    // end.
    rowMalformed_ = !QuyCsvSplit(line.endsWith(delimiter_) ? line : line + delimiter_, row_,
                                 delimiter_, quote_);
    return int(row_.size());
}

bool TQuyCSVHandler::ParseHeaderAndLine(const QString& header, const QString& line)
{
    SetHeaderLine(header);
    return SetDataLine(line) > 0;
}

QString TQuyCSVHandler::Value(const QString& column) const
{
    // The first header of that name wins when a name occurs twice. A row that is too short and an
    // unknown column both give an empty text, so callers cannot tell the two apart.
    for (qsizetype i = 0; i < header_.size(); ++i)
        if (header_[i].compare(column, Qt::CaseInsensitive) == 0)
            return i < row_.size() ? trimBlanks(row_[i]) : QString();
    return QString();
}

Currency TQuyCSVHandler::ValueAsCurrency(const QString& column) const
{
    const QString text = Value(column);
    try {
        return QuyStrToCurrChecked(text);
    } catch (const QuyException&) {
        const QString place =
            fileName_.isEmpty() ? QString() : QStringLiteral("Datei %1, ").arg(fileName_);
        // The two-argument arg fills both places in one pass, so a "%" in the cell's text is not
        // taken for a place marker. The file name is joined outside of it for the same reason.
        throw QuyConvertError(
            place + QStringLiteral("Zeile %1, Spalte %2:\r\u201E%3\u201C ist kein gültiger Betrag.")
                        .arg(lineNumber_)
                        .arg(column, text));
    }
}

TDateTime TQuyCSVHandler::ValueAsDate(const QString& column) const
{
    // Unlike an amount, a text that is no date raises nothing and gives a default TDateTime.
    return QuyTryStrToDate(Value(column)).value_or(TDateTime());
}

FileCheck TQuyCSVHandler::ReadFile(const QString& fileName, const QString& requiredColumns,
                                   const RowCallback& onRow)
{
    fileName_ = fileName;
    // A handler can read several files in turn; without clearing, line numbers of the previous
    // file would show up in this one's message.
    unreadableLines_.clear();
    notUtf8Lines_.clear();
    QFile file(fileName);
    if (!file.exists())
        return FileCheck::failed(QuyFileMissingText(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return FileCheck::failed(QString());
    if (file.size() == 0)
        return FileCheck::failed(QString());
    const QString shownName = QFileInfo(fileName).fileName();

    // UTF-8 when the caller says so (a line with other bytes is then unreadable), when the file
    // starts with the byte-order mark or is valid UTF-8, else the Windows code page that bank
    // and bookkeeping programs write.
    const bool marked = file.peek(kUtf8Mark.size()) == kUtf8Mark;
    // The full scan comes last because it reads the whole file; the first two tests spare it.
    const bool utf8 = utf8_ || marked || isUtf8File(file);
    // The scan leaves the position far into the file, so reading starts over here, behind the mark
    // if there is one.
    file.seek(marked ? kUtf8Mark.size() : 0);

    // Line by line, so memory stays bounded whatever the file's size.
    const auto nextLine = [&](QString& line) -> bool {
        // Room for the line, CR LF and the terminating zero that readLine counts.
        QByteArray bytes = file.readLine(kMaxLineBytes + 3);
        // No line end although the file goes on: the line was cut at the limit, and reading
        // further would take its rest for a new row.
        if (!bytes.endsWith('\n') && !file.atEnd())
            return false;
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // The read limit leaves room for CR LF, so a line one byte too long that ends in a bare LF
        // gets past the first test and is caught here.
        if (bytes.size() > kMaxLineBytes)
            return false;
        if (!utf8) {
            line = fromWindows1252(bytes);
            return true;
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        line = decoder.decode(bytes);
        // The counter moves on only after the read, hence the + 1. The line is noted, not refused,
        // so reading continues with the next one.
        if (decoder.hasError() && utf8_)
            notUtf8Lines_.append(lineNumber_ + 1);
        return true;
    };
    const auto tooLong = [&] {
        return FileCheck::failed(QStringLiteral("In der Datei\r") + shownName +
                                 QStringLiteral("\rist die Zeile %1 länger als 64 KiB und wird "
                                                "nicht gelesen.")
                                     .arg(lineNumber_ + 1));
    };

    lineNumber_ = 0;
    QString line;
    if (!nextLine(line))
        return tooLong();
    SetHeaderLine(line);
    QStringList missing;
    const QStringList required = requiredColumns.split(u';');
    // The piece after the last ";" is not checked, so each name needs its own ";": "Name;Betrag;"
    // demands both columns, and an empty text demands none.
    for (qsizetype i = 0; i + 1 < required.size(); ++i)
        if (!header_.contains(required[i], Qt::CaseInsensitive))
            missing.append(required[i]);
    lineNumber_ = 1;
    // Missing columns end the reading before any row has reached the callback.
    if (!missing.isEmpty())
        return FileCheck::failed(QStringLiteral("In der Datei\r") + shownName +
                                     QStringLiteral("\rfehlen die Spalten ") +
                                     missing.join(QStringLiteral(", ")),
                                 FileCheck::Box::ErrorSilent);
    while (!file.atEnd()) {
        // Rows before an overlong line have already gone to the callback when the reading stops
        // here.
        if (!nextLine(line))
            return tooLong();
        ++lineNumber_;
        // Overwrites the row of the line before, so a callback must take its values during its own
        // call.
        SetDataLine(line);
        if (notUtf8Lines_.contains(lineNumber_))
            continue;
        if (rowMalformed_)
            unreadableLines_.append(lineNumber_);
        else
            onRow(*this);
    }
    QStringList reasons;
    if (!unreadableLines_.isEmpty())
        reasons.append(QStringLiteral("konnten diese Zeilen nicht gelesen werden "
                                      "(Anführungszeichen nicht geschlossen): ") +
                       numberList(unreadableLines_));
    if (!notUtf8Lines_.isEmpty())
        reasons.append(QStringLiteral("sind diese Zeilen nicht UTF-8 kodiert: ") +
                       numberList(notUtf8Lines_));
    if (reasons.isEmpty())
        return FileCheck::passed();
    // Reports failure although the readable rows were delivered; a caller that wants all or
    // nothing has to undo them itself.
    return FileCheck::failed(QStringLiteral("In der Datei\r") + shownName + u'\r' +
                             reasons.join(u'\r'));
}

bool TQuyCSVHandler::ProcessFile(const QString& fileName, bool showMessages,
                                 const QString& requiredColumns, const RowCallback& onRow)
{
    return QuyShowFileCheck(ReadFile(fileName, requiredColumns, onRow), showMessages);
}
