#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One command line of a template as the interpreter reads it: upper case as a whole with ";"
// at the end. A bare keyword is recognised when the line end, a blank, "," or ";" follows it;
// a keyword with "=" carries the text up to the first ";" as its value.
class TemplateCommand
{
public:
    TemplateCommand(const QString& line, QChar commandCharacter);

    const QString& line() const { return line_; }
    bool bare(const char* keyword) const;
    // The value after keyword + "=" up to the first ";"; none when the line is another command.
    std::optional<QString> value(const char* keyword) const;
    // The whole rest after keyword + "=", semicolons included.
    std::optional<QString> rawValue(const char* keyword) const;
    // The value as one integer; none when it is missing or no integer.
    std::optional<int> number(const char* keyword) const;
    // The value's comma-separated items (commas inside parentheses do not separate).
    std::optional<QStringList> items(const char* keyword) const;

private:
    QString head(const char* keyword) const;

    QString line_;
    QChar commandCharacter_;
};

// An integer with an optional sign; none for anything else.
std::optional<int> QuyTemplateInteger(const QString& text);
// The items of a comma list; commas inside parentheses do not separate.
QStringList QuyTemplateListItems(const QString& list);
