#pragma once

#include <QString>
#include <QStringList>

// Text routines of the DDL generator.
namespace ddl {

// The type text of a data-type word with size, scale, default and not-null flag, CHAR and
// VARCHAR in the given character set.
QString SqlTypeText(const QString& dataType, int size, int scale, const QString& defaultText,
                    bool notNull, const QString& charset);

// Expands the macros of a procedure or trigger line: $(A=B), $(A<>B), $(IfNull^A,B),
// $(Null^A,B); an unknown macro is removed.
QString ExpandMacros(const QString& line);

// Appends "commit;" unless the script is empty or already ends with it.
void AddCommit(QStringList& script);
// Appends a text to the script's last line.
void AppendToLast(QStringList& script, const QString& text);

// A block of procedural text between "SET TERM" lines, every text line macro-expanded.
void AppendBlock(QStringList& sql, const QString& header, const QStringList& text, bool blankAfter);
// A text split at its line breaks (LF or CR LF).
QStringList SplitLines(const QString& text);

// The lines joined, each followed by CR LF (the form in which scripts are stored).
QString ScriptText(const QStringList& lines);

} // namespace ddl
