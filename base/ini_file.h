#pragma once

#include "base/dates/date_time.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// An ini file with the rules of the classic Windows profile files: sections and keys are found
// without regard to case, values are stored as they are (trimmed, never escaped), and every read
// and every write goes to the file at once. A write that changes the file replaces it atomically
// and leaves it readable by the user alone. Each line is read as UTF-8 when it is valid UTF-8,
// else in the Windows code page; a file over 1 MB raises a QuyException, and so does a write of
// a section or key that could not be found again (empty, blanks at its ends, a line break, "]"
// in a section, "=" in a key or a key starting like a comment or a section).
class TZymIniFile
{
public:
    explicit TZymIniFile(const QString& fileName);

    QString FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& ident,
                       const QString& defaultValue) const;
    // Line breaks in the value become blanks, so a value cannot add lines of its own. A value
    // with blanks at its ends or in quotes is written in double quotes: reading takes off one
    // pair of quotes around a value, as Windows profile files do, so it reads back unchanged.
    void WriteString(const QString& section, const QString& ident, const QString& value);

    // Decimal, or hexadecimal after "$" or "0x"; Default for anything else.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& ident, int value);
    // Default also for a value below 0 or above max.
    int ReadIntegerMax(const QString& section, const QString& ident, int defaultValue,
                       int max) const;
    // Stored as "1" and "0"; any integer but 0 reads as true.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& ident, bool value);
    // In the process-wide number format.
    double ReadFloat(const QString& section, const QString& ident, double defaultValue) const;
    void WriteFloat(const QString& section, const QString& ident, double value);
    // In the process-wide date format; Default for a text that is not a date.
    TDateTime ReadDate(const QString& section, const QString& ident, TDateTime defaultValue) const;
    void WriteDate(const QString& section, const QString& ident, TDateTime value);
    TDateTime ReadDateTime(const QString& section, const QString& ident,
                           TDateTime defaultValue) const;
    void WriteDateTime(const QString& section, const QString& ident, TDateTime value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    // The keys of a section, its "key=value" lines, all section names.
    void ReadSection(const QString& section, QStringList& idents) const;
    void ReadSectionValues(const QString& section, QStringList& values) const;
    void ReadSections(QStringList& sections) const;

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);

    // Runs action with its reads and writes on a copy of the file read once, and writes the
    // file once at its end, only when the lines changed: a window that erases its section and
    // writes it again does not rewrite the file for each key. An exception drops the writes.
    void WriteTogether(const std::function<void()>& action);

private:
    QStringList readLines() const;
    // Applies the change to the lines and stores them when it changed them (into the pending
    // lines while WriteTogether runs).
    void edit(const std::function<void(QStringList&)>& change);
    void writeLines(const QStringList& lines);

    QString fileName_;
    // The lines while WriteTogether runs.
    std::optional<QStringList> pending_;
};

// The program ini file: named like the program file with ".ini", in GetIniFolder. Opened on
// first use; the path is kept from then on.
TZymIniFile& ProgramIni();
// Closes the program ini file; the next use opens it again (tests that move the folders).
void ReleaseProgramIni();
