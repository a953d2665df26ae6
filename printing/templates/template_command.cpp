/*
 * Answers questions about one template command line. The constructor brings the line into a fixed
 * form, upper case with a closing ";", and the queries compare its start with command character
 * plus keyword, so keywords must be passed in upper case. number and items build on value, which
 * builds on rawValue; a line with another command gives no value.
 */
#include "printing/templates/template_command.h"

#include "base/text/string_tokens.h"

TemplateCommand::TemplateCommand(const QString& line, QChar commandCharacter)
    : line_(line.toUpper()), commandCharacter_(commandCharacter)
{
    if (!line_.endsWith(QLatin1Char(';')))
        line_ += QLatin1Char(';');
}

QString TemplateCommand::head(const char* keyword) const
{
    return QString(commandCharacter_) + QLatin1String(keyword);
}

bool TemplateCommand::bare(const char* keyword) const
{
    const QString start = head(keyword);
    if (!line_.startsWith(start))
        return false;
    // The character after the keyword decides, so a longer word with the same beginning does not
    // match, nor does the form with "=".
    const QChar next = line_.size() > start.size() ? line_.at(start.size()) : QChar();
    return next.isNull() || next == QLatin1Char('\r') || next == QLatin1Char('\n') ||
           next == QLatin1Char(' ') || next == QLatin1Char(',') || next == QLatin1Char(';');
}

std::optional<QString> TemplateCommand::rawValue(const char* keyword) const
{
    const QString start = head(keyword) + QLatin1Char('=');
    if (!line_.startsWith(start))
        return std::nullopt;
    return line_.mid(start.size());
}

std::optional<QString> TemplateCommand::value(const char* keyword) const
{
    const std::optional<QString> raw = rawValue(keyword);
    if (!raw)
        return std::nullopt;
    // The constructor guarantees a ";", so indexOf finds one: "1,5;REST;" gives "1,5".
    return raw->left(raw->indexOf(QLatin1Char(';')));
}

std::optional<int> TemplateCommand::number(const char* keyword) const
{
    const std::optional<QString> text = value(keyword);
    return text ? QuyTemplateInteger(*text) : std::nullopt;
}

std::optional<QStringList> TemplateCommand::items(const char* keyword) const
{
    const std::optional<QString> text = value(keyword);
    if (!text)
        return std::nullopt;
    return QuyTemplateListItems(*text);
}

std::optional<int> QuyTemplateInteger(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

QStringList QuyTemplateListItems(const QString& list)
{
    QStringList items;
    QString rest = list;
    // QuyNextListItem takes each item off rest, which ends the loop; an empty value gives an empty
    // list.
    while (!rest.isEmpty())
        items.append(QuyNextListItem(rest));
    return items;
}
