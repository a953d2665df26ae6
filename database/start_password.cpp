/*
 * An empty command-line option counts as absent, so the environment variable decides.
 */
#include "database/start_password.h"

#include "base/command_line.h"

QString QuyStartPasswort()
{
    const QString option = QuyCmdLineValue(QStringLiteral("/PASSWORT="));
    return option.isEmpty() ? qEnvironmentVariable("VAXO_PASSWORT") : option;
}
