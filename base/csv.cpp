#include "base/csv.h"

namespace {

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

} // namespace

void QuyCsvSplit(const QString& line, QStringList& values, QChar delimiter, QChar quote)
{
    enum class State
    {
        StartOfValue,
        Unquoted,
        Quoted,
        QuoteInQuoted
    };
    values.clear();
    if (line.isEmpty())
        return;

    State state = State::StartOfValue;
    QString value;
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
            if (c == quote) {
                if (last)
                    add();
                else if (line[i + 1] == delimiter)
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
            }
            break;
        }
    }
    const QChar lastChar = line[n - 1];
    if (state == State::Unquoted && lastChar != delimiter)
        add();
    if (lastChar == delimiter && state != State::Quoted && state != State::QuoteInQuoted) {
        value.clear();
        add();
    }
}

QString QuyCsvJoin(const QStringList& values, QChar delimiter, QChar quote)
{
    QStringList fields;
    fields.reserve(values.size());
    for (QString value : values) {
        if (quote != QChar(0)) {
            value.replace(quote, QString(2, quote));
            fields.append(quote + value + quote);
        } else {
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
    QuyCsvSplit(line.endsWith(delimiter_) ? line : line + delimiter_, row_, delimiter_, quote_);
    return int(row_.size());
}

bool TQuyCSVHandler::ParseHeaderAndLine(const QString& header, const QString& line)
{
    SetHeaderLine(header);
    return SetDataLine(line) > 0;
}

QString TQuyCSVHandler::Value(const QString& column) const
{
    for (qsizetype i = 0; i < header_.size(); ++i)
        if (header_[i].compare(column, Qt::CaseInsensitive) == 0)
            return i < row_.size() ? trimBlanks(row_[i]) : QString();
    return QString();
}
