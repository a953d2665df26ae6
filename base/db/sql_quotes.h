#pragma once

#include <QString>

// SQL in the program's code writes its string literals in double quotes; they become standard
// single-quoted literals just before the text reaches the server.

// Without a double quote the text comes back unchanged. Otherwise every apostrophe is doubled
// and every double quote becomes an apostrophe, so "O'Neil" reaches the server as 'O''Neil'.
QString QuyConvertQuotes(const QString& sql);

// An outside value as a double-quoted literal for SQL that goes through QuyConvertQuotes: a
// double quote inside the value stays a character of the literal and never ends it.
QString QuyQuotedSqlValue(const QString& value);
