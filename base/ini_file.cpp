/*
 * Treats an ini file as a list of text lines and edits that list, so comments, blank lines and the
 * order of entries outlive a change. The typed reads end in ReadString and the typed writes in
 * WriteString, which convert through text. Reads take their lines from readLines; changes pass
 * through edit, which hands the new lines to writeLines or, while WriteTogether runs, keeps them
 * in pending_. The helpers in the unnamed namespace find sections and keys by line index, so an
 * index holds just for the list it was found in.
 */
#include "base/ini_file.h"

#include "base/config_file.h"
#include "base/dates/date_text.h"
#include "base/errors.h"
#include "base/program_folders.h"
#include "base/text/codec_1252.h"
#include "base/text/delphi_format.h"
#include "base/text/format_settings.h"
#include "base/text/string_numbers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Expects trimmed text. A ";" further back belongs to the value: "a=1 ;x" reads as "1 ;x".
bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char(';'));
}

// The name of a "[Section]" line; nullopt for other lines.
std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // A missing "]" is tolerated and text after it is dropped: "[Abc" and "[ Abc ] x" both give
    // "Abc".
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

// Key and value of a "key=value" line.
bool splitEntry(const QString& line, QString& key, QString& value)
{
    const QString trimmed = line.trimmed();
    // The first "=" divides the line, so a value may hold more of them: "a=b=c" gives key "a" and
    // value "b=c".
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq < 0 || isComment(trimmed))
        return false;
    key = trimmed.left(eq).trimmed();
    value = trimmed.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a section lies in the lines: its header and the line after its last line.
struct SectionRange
{
    qsizetype header = -1;
    qsizetype end = -1;
};

// The first section of that name wins; a later one with the same name is not reached. For "[A]",
// "x=1", "[B]" the range of A is header 0, end 2. A missing section leaves both at -1, so a loop
// from header + 1 to end does not run and callers need no test of their own.
SectionRange findSection(const QStringList& lines, const QString& section)
{
    SectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines.at(i));
        if (!name)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(*name, section))
            range.header = i;
    }
    // No further header followed, so the section reaches to the end of the file.
    if (range.header >= 0)
        range.end = lines.size();
    return range;
}

bool isQuoted(const QString& value)
{
    // The length test comes first: front() and back() need a character, and a single quote mark
    // would otherwise count as its own partner.
    return value.size() >= 2 && value.front() == value.back() &&
           (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''));
}

// As Windows profile files do, a value read loses one pair of quotes around it; a value with
// blanks at its ends, or quoted itself, is written in quotes, so it reads back unchanged.
QString readValue(const QString& stored)
{
    return isQuoted(stored) ? stored.mid(1, stored.size() - 2) : stored;
}

// A text already in quotes gets a second pair, because readValue takes one off: "a" with its
// quotes is stored as ""a"" and comes back as "a" with its quotes.
QString storedValue(const QString& value)
{
    return value != value.trimmed() || isQuoted(value) ? QLatin1Char('"') + value + QLatin1Char('"')
                                                       : value;
}

// Gives the line index of the first matching key, or -1. The value is filled in on a hit alone,
// without its outer quotes.
qsizetype findKey(const QStringList& lines, const SectionRange& range, const QString& ident,
                  QString* value = nullptr)
{
    QString key, v;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (splitEntry(lines.at(i), key, v) && sameName(key, ident)) {
            if (value)
                *value = readValue(v);
            return i;
        }
    }
    return -1;
}

// Each line on its own: UTF-8 where it is valid UTF-8, else the code page of the older Windows
// programs, so that one stray byte leaves the other lines as they are.
QString decodeLine(const QByteArray& line)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(line);
    // hasError reports on what was decoded so far, so the decoding has to come before this test.
    return utf8.hasError() ? fromWindows1252(line) : text;
}

// A name the reader finds again: not empty, on one line, without blanks at its ends, and for a
// key no "=" and no comment or section start in front; for a section no "]".
bool isReadableName(const QString& name, bool section)
{
    if (name.isEmpty() || name != name.trimmed() || name.contains(QLatin1Char('\r')) ||
        name.contains(QLatin1Char('\n')))
        return false;
    if (section)
        return !name.contains(QLatin1Char(']'));
    return !name.contains(QLatin1Char('=')) && !name.startsWith(QLatin1Char(';')) &&
           !name.startsWith(QLatin1Char('['));
}

// Runs before any line is touched, so a refused name leaves file and pending lines as they were.
void checkNames(const QString& fileName, const QString& section, const QString& ident)
{
    if (!isReadableName(section, true))
        throw QuyException(
            QStringLiteral(
                "Der Abschnitt \"%1\" kann in der Datei \"%2\" nicht gespeichert werden.")
                .arg(section, fileName));
    if (!isReadableName(ident, false))
        throw QuyException(
            QStringLiteral(
                "Der Schlüssel \"%1\" kann in der Datei \"%2\" nicht gespeichert werden.")
                .arg(ident, fileName));
}

QString singleLine(QString text)
{
    // The pair goes first so that it becomes one blank: "a\r\nb" turns into "a b", not into a text
    // with two blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Holds a pointer rather than the object, so that ReleaseProgramIni can drop it and ProgramIni can
// make it anew with a new path.
std::unique_ptr<TZymIniFile>& programIni()
{
    static std::unique_ptr<TZymIniFile> ini;
    return ini;
}

} // namespace

TZymIniFile::TZymIniFile(const QString& fileName) : fileName_(fileName) {}

QStringList TZymIniFile::readLines() const
{
    // Inside WriteTogether a read has to see the writes made before it, which are not in the file
    // yet.
    if (pending_)
        return *pending_;
    std::optional<QByteArray> data = QuyReadConfigFile(fileName_);
    // No data counts as a file without lines: reads give their defaults and the first write starts
    // from an empty list.
    if (!data)
        return {};
    // Left in place, the UTF-8 byte order mark would stick to the first line, and a section header
    // there would not be recognised.
    if (data->startsWith("\xEF\xBB\xBF"))
        data->remove(0, 3);
    QStringList lines;
    for (QByteArray line : data->split('\n')) {
        // Accepts files with CR LF line ends; writeLines ends its lines with LF alone.
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(decodeLine(line));
    }
    // A file that ends with a line break splits into one empty piece too many: "a\nb\n" gives "a",
    // "b" and "". Kept, it would add a blank line at each rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The change works on a copy, so an exception from it stores nothing.
void TZymIniFile::edit(const std::function<void(QStringList&)>& change)
{
    const QStringList before = readLines();
    QStringList lines = before;
    change(lines);
    // Lines as they were leave the file alone: a rewrite costs a flush to the disk, and windows
    // store their settings at every start and close whether they changed or not.
    if (lines == before)
        return;
    if (pending_)
        pending_ = std::move(lines);
    else
        writeLines(lines);
}

// QSaveFile writes to a temporary file and puts it in place of the old one at commit, so a failure
// before that keeps the old content. Lines that were read in the Windows code page are written as
// UTF-8 from here on.
void TZymIniFile::writeLines(const QStringList& lines)
{
    QSaveFile file(fileName_);
    QByteArray data;
    for (const QString& line : lines)
        data += line.toUtf8() + '\n';
    // The steps stop at the first failure, and their order matters: the permissions are narrowed
    // before the data goes in.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(data) != data.size() || !file.commit())
        throw QuyException(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden. %2")
                               .arg(fileName_, file.errorString()));
}

// The default stands for a missing key or section; a key with nothing after "=" gives an empty
// text.
QString TZymIniFile::ReadString(const QString& section, const QString& ident,
                                const QString& defaultValue) const
{
    const QStringList lines = readLines();
    QString value;
    return findKey(lines, findSection(lines, section), ident, &value) < 0 ? defaultValue : value;
}

void TZymIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    checkNames(fileName_, section, ident);
    // Line breaks are replaced before the quoting is decided: "a\n" becomes "a " with a blank at
    // its end, which then gets its quotes. The other way round, that blank would be lost on
    // reading.
    const QString entry = ident + QLatin1Char('=') + storedValue(singleLine(value));
    edit([&](QStringList& lines) {
        const SectionRange range = findSection(lines, section);
        if (range.header < 0) {
            lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            lines.append(entry);
        } else if (const qsizetype at = findKey(lines, range, ident); at >= 0) {
            // The whole line is replaced, so the key takes the spelling of this call.
            lines[at] = entry;
        } else {
            // After the section's last line that is not blank.
            qsizetype insertAt = range.end;
            // Keeps the blank lines between two sections behind the new entry: with "[A]", "x=1",
            // "", "[B]" the range ends at 3 and the entry goes in at 2. The lower limit stops the
            // search right below the header.
            while (insertAt > range.header + 1 && lines.at(insertAt - 1).trimmed().isEmpty())
                --insertAt;
            lines.insert(insertAt, entry);
        }
    });
}

int TZymIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    return QuyTryStrToInt(ReadString(section, ident, QString())).value_or(defaultValue);
}

void TZymIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

// With max 10, the values 0 and 10 pass while -1 and 11 give the default. The default itself is
// not held to the range.
int TZymIniFile::ReadIntegerMax(const QString& section, const QString& ident, int defaultValue,
                                int max) const
{
    const int value = ReadInteger(section, ident, defaultValue);
    return value < 0 || value > max ? defaultValue : value;
}

bool TZymIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    // The default travels as 1 or 0, so a text that is no integer, such as "yes", also gives the
    // default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TZymIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// The separator is the one in force at the time of reading, so a number stored under another
// setting may give the default.
double TZymIniFile::ReadFloat(const QString& section, const QString& ident,
                              double defaultValue) const
{
    return QuyTryStrToFloat(ReadString(section, ident, QString()),
                            formatSettings().decimalSeparator)
        .value_or(defaultValue);
}

void TZymIniFile::WriteFloat(const QString& section, const QString& ident, double value)
{
    WriteString(section, ident, QuyFormat(QStringLiteral("%g"), {value}));
}

TDateTime TZymIniFile::ReadDate(const QString& section, const QString& ident,
                                TDateTime defaultValue) const
{
    return QuyTryStrToDate(ReadString(section, ident, QString())).value_or(defaultValue);
}

void TZymIniFile::WriteDate(const QString& section, const QString& ident, TDateTime value)
{
    WriteString(section, ident, QuyDateToStr(value));
}

TDateTime TZymIniFile::ReadDateTime(const QString& section, const QString& ident,
                                    TDateTime defaultValue) const
{
    return QuyTryStrToDateTime(ReadString(section, ident, QString())).value_or(defaultValue);
}

void TZymIniFile::WriteDateTime(const QString& section, const QString& ident, TDateTime value)
{
    WriteString(section, ident, QuyDateTimeToStr(value));
}

bool TZymIniFile::SectionExists(const QString& section) const
{
    return findSection(readLines(), section).header >= 0;
}

bool TZymIniFile::ValueExists(const QString& section, const QString& ident) const
{
    const QStringList lines = readLines();
    return findKey(lines, findSection(lines, section), ident) >= 0;
}

// The list is emptied even when the section is missing. Keys keep their spelling and order in the
// file, and a repeated key appears repeatedly.
void TZymIniFile::ReadSection(const QString& section, QStringList& idents) const
{
    idents.clear();
    const QStringList lines = readLines();
    const SectionRange range = findSection(lines, section);
    QString key, value;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (splitEntry(lines.at(i), key, value))
            idents.append(key);
    }
}

void TZymIniFile::ReadSectionValues(const QString& section, QStringList& values) const
{
    values.clear();
    const QStringList lines = readLines();
    const SectionRange range = findSection(lines, section);
    QString key, value;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        // The value is taken as it stands in the file, with its outer quotes, unlike in
        // ReadString.
        if (splitEntry(lines.at(i), key, value))
            values.append(key + QLatin1Char('=') + value);
    }
}

void TZymIniFile::ReadSections(QStringList& sections) const
{
    sections.clear();
    for (const QString& line : readLines()) {
        if (const auto name = sectionName(line))
            sections.append(*name);
    }
}

void TZymIniFile::EraseSection(const QString& section)
{
    edit([&](QStringList& lines) {
        const SectionRange range = findSection(lines, section);
        if (range.header >= 0)
            lines.remove(range.header, range.end - range.header);
    });
}

// Removes the first matching line and leaves the header, even of a section now empty. If the key
// stands there twice, the second entry becomes the one that is read.
void TZymIniFile::DeleteKey(const QString& section, const QString& ident)
{
    edit([&](QStringList& lines) {
        if (const qsizetype at = findKey(lines, findSection(lines, section), ident); at >= 0)
            lines.removeAt(at);
    });
}

void TZymIniFile::WriteTogether(const std::function<void()>& action)
{
    // A nested call joins the outer one, which alone writes the file at its end.
    if (pending_) {
        action();
        return;
    }
    pending_ = readLines();
    const QStringList before = *pending_;
    try {
        action();
    } catch (...) {
        // Without this, later reads and writes would go on using the abandoned lines instead of
        // the file.
        pending_.reset();
        throw;
    }
    // The pending state ends before the file is written, so a failing write does not leave the
    // object collecting changes.
    const QStringList after = *std::exchange(pending_, std::nullopt);
    if (after != before)
        writeLines(after);
}

TZymIniFile& ProgramIni()
{
    auto& ini = programIni();
    if (!ini) {
        // Takes off the last suffix alone: "a.b.exe" gives "a.b". The path comes from the
        // application object, which must exist by the first call.
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        ini = std::make_unique<TZymIniFile>(GetIniFolder() + name + QStringLiteral(".ini"));
    }
    return *ini;
}

// A reference obtained from ProgramIni earlier is dangling after this; callers have to ask again.
void ReleaseProgramIni()
{
    programIni().reset();
}
