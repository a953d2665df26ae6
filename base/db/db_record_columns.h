#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/text/string_numbers.h"

#include <QLatin1String>
#include <QString>
#include <span>
#include <variant>
#include <vector>

// Rows into records through a column map: a record type says once, in a constant table, which
// column fills which of its members, and loadRecord reads the current row of a query or dataset
// through it. A NULL column gives 0, an empty text or date 0, as the fields' own readers do.
// A bool member reads the column as a J/N text (QuyIsJa), so NULL gives false.

template <typename Record> struct RecordColumn
{
    const char* name;
    std::variant<int Record::*, QString Record::*, TDateTime Record::*, Currency Record::*,
                 bool Record::*>
        member;
};

template <typename Row, typename Record>
void loadRecord(const Row& row, std::span<const RecordColumn<Record>> columns, Record& record)
{
    for (const RecordColumn<Record>& column : columns) {
        const auto& field = row.fieldByName(QLatin1String(column.name));
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, int>)
                    record.*member = field.asInteger();
                else if constexpr (std::is_same_v<Value, QString>)
                    record.*member = field.asString();
                else if constexpr (std::is_same_v<Value, TDateTime>)
                    record.*member = field.asDateTime();
                else if constexpr (std::is_same_v<Value, bool>)
                    record.*member = QuyIsJa(field.asString());
                else
                    record.*member = field.asCurrency();
            },
            column.member);
    }
}

template <typename Row, typename Record, std::size_t N>
void loadRecord(const Row& row, const RecordColumn<Record> (&columns)[N], Record& record)
{
    loadRecord(row, std::span<const RecordColumn<Record>>(columns), record);
}

// The column names of a map as a select list, "ID,KURZ": a select reads just what the map takes.
template <typename Record, std::size_t N>
QString recordColumnList(const RecordColumn<Record> (&columns)[N])
{
    QString list;
    for (const RecordColumn<Record>& column : columns) {
        if (!list.isEmpty())
            list += u',';
        list += QLatin1String(column.name);
    }
    return list;
}

// The remaining rows of an executed query as records; the query is closed afterwards, so the
// statement can run again while the records are worked on.
template <typename Query, typename Record, std::size_t N>
std::vector<Record> loadRecords(Query& query, const RecordColumn<Record> (&columns)[N])
{
    std::vector<Record> records;
    for (; !query.eof(); query.next())
        loadRecord(query, columns, records.emplace_back());
    query.close();
    return records;
}
