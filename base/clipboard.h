#pragma once

#include <QString>
#include <QStringList>

// Copies for the developer (statements, records, error texts); they go through the message sink.

void QuyTextToClipboard(const QString& text);
// Every line followed by CR LF.
void QuyListToClipboard(const QStringList& lines);
// Pretty-prints a failing statement for the developer (password values masked) and copies it.
void QuySqlToClipboard(const QString& sql);

// CR LF before every occurrence of the word, when its first occurrence stands after a
// separator and at least two characters follow it. Plain, case-sensitive replacement.
QString QuySqlBreakBefore(const QString& sql, const QString& word);
// CR LF after every occurrence of the text, unless the statement begins with it (leading
// blanks and line breaks aside).
QString QuySqlBreakAfter(const QString& sql, const QString& text);
// The pretty-print of QuySqlToClipboard, without the clipboard.
QString QuySqlPrettyPrint(const QString& sql);
