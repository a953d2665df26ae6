#pragma once

#include <QString>

// Values of the installation that the programs must not carry built in: the key of the
// connection-file password and the default database password written into new connection files.
// Both programs read them from one small ini file, "Vaxo_Installation.ini": beside the program
// when it lies there or the program folder can be written, else in the user's program data
// folder. A missing value is written with its default, so an administrator finds it to change.
namespace installation {

QString SettingsFileName();
// The 11-character key of the connection-file password scrambler.
QString ScramblerKey();
QString DefaultDatabasePassword();
// The administrator password a database takes when it has none yet; empty (the default): none,
// so the administrator mode stays off until one is configured.
QString InitialAdminPassword();
// The folder of a registered Firebird instance (section "Firebird-Instanzen"); empty when the
// name is not registered. "DefaultInstance" is the Firebird installation of the system.
QString FirebirdInstanceFolder(const QString& instance);
QStringList FirebirdInstances();

} // namespace installation
