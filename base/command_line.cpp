#include "base/command_line.h"

#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"

#include <QCoreApplication>
#include <optional>

namespace {

std::optional<QStringList>& overridden()
{
    static std::optional<QStringList> arguments;
    return arguments;
}

// The last parameter that begins with `option`, or nullopt.
std::optional<QString> lastMatch(const QString& option)
{
    const QString upperOption = QuyUpperCase(option);
    const QStringList arguments = commandLineArguments();
    for (auto it = arguments.crbegin(); it != arguments.crend(); ++it)
        if (QuyUpperCase(*it).startsWith(upperOption))
            return *it;
    return std::nullopt;
}

} // namespace

QStringList commandLineArguments()
{
    if (overridden())
        return *overridden();
    return QCoreApplication::arguments().mid(1);
}

void setCommandLineArguments(const QStringList& arguments)
{
    overridden() = arguments;
}

void resetCommandLineArguments()
{
    overridden().reset();
}

QString QuyCmdLineValue(const QString& option)
{
    const auto match = lastMatch(option);
    return match ? QuyTrimSpaces(match->mid(option.size())) : QString();
}

QString QuyCmdLineValueUpper(const QString& option)
{
    return QuyUpperCase(QuyCmdLineValue(option));
}

int QuyCmdLineValueInt(const QString& option)
{
    return QuyStrToIntDef(QuyCmdLineValueUpper(option), 0);
}

bool QuyHasCmdLineSwitch(const QString& prefix)
{
    return lastMatch(prefix).has_value();
}

QString QuyCommandLine()
{
    QStringList parts;
    for (const QString& argument : commandLineArguments())
        parts += argument.contains(QLatin1Char(' '))
                     ? QLatin1Char('"') + argument + QLatin1Char('"')
                     : argument;
    return QuyTrimSpaces(parts.join(QLatin1Char(' ')));
}

QString QuyAdminOption()
{
    const QString option = QuyCmdLineValue(QStringLiteral("/ADMIN="));
    return option.isEmpty() ? qEnvironmentVariable("VAXO_ADMIN_PASSWORT") : option;
}

QString QuyDatenbankOption()
{
    const QString value = QuyCmdLineValue(QStringLiteral("Datenbank="));
    return value.isEmpty() ? QuyCmdLineValue(QStringLiteral("/Datenbank=")) : value;
}

bool QuyHas8X6Switch()
{
    return QuyHasCmdLineSwitch(QStringLiteral("/8X6")) ||
           QuyHasCmdLineSwitch(QStringLiteral("8X6"));
}
