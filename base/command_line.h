#pragma once

#include <QString>
#include <QStringList>

// The program's parameters, without the program file. By default those of the running
// application; the program entry or a test may set them instead.
QStringList commandLineArguments();
void setCommandLineArguments(const QStringList& arguments);
// Back to the application's own parameters.
void resetCommandLineArguments();

// Options are matched upper-cased at the start of a parameter; the last match gives the value.

// The rest of the last parameter that begins with `option`, in its own case, trimmed; empty
// when none matches.
QString QuyCmdLineValue(const QString& option);
// The same from the upper-cased parameter.
QString QuyCmdLineValueUpper(const QString& option);
// QuyCmdLineValueUpper as an integer; 0 when not a number.
int QuyCmdLineValueInt(const QString& option);
bool QuyHasCmdLineSwitch(const QString& prefix);
// All parameters joined by blanks, one that holds a blank in double quotes.
QString QuyCommandLine();
// The administrator password given at start: "/ADMIN=", else the environment variable
// VAXO_ADMIN_PASSWORT, which keeps it out of the process list.
QString QuyAdminOption();
// "Datenbank=", else "/Datenbank=".
QString QuyDatenbankOption();
bool QuyHas8X6Switch();
