#pragma once

#include <QString>
#include <QStringList>

// Values of the installation that the programs must not carry built in: the key of the
// connection-file password, the key of the secrets kept in the database's settings and the
// default database password written into new connection files.
// Both programs read them from one small ini file, "Vaxo_Installation.ini": beside the program
// when it lies there or the program folder can be written, else in the user's program data
// folder. Reading never writes the file: a missing value takes its default in memory. Several
// users of the machine share one installation when the file is readable by their group.
namespace installation {

QString SettingsFileName();
// The 11-character key of the connection-file password scrambler; empty when the file has none.
QString ScramblerKey();
// The key for scrambling a password. A file without one gets a random key first.
QString ScramblerKeyForWriting();
// The key (base64, 32 random bytes) of the secrets kept in the database's settings; empty when
// the file has none.
QString SecretKey();
// The secret key; a file without one gets a random key first.
QString SecretKeyForWriting();
// The password of new connection files; empty (the default): none. The embedded engine needs
// none, and a server's own password is the administrator's to enter here.
QString DefaultDatabasePassword();
// The administrator password a database takes when it has none yet; empty (the default): none,
// so the administrator mode stays off until one is configured.
QString InitialAdminPassword();
// The folder of a registered Firebird instance (section "Firebird-Instanzen"); empty when the
// name is not registered. "DefaultInstance" is the Firebird installation of the system.
QString FirebirdInstanceFolder(const QString& instance);
QStringList FirebirdInstances();

// Writes one value. A file written for the first time (or still without a scrambler key or
// secret key) gets random keys too; a new file is readable by the user alone, an existing one keeps
// its permissions.
void WriteSetting(const QString& section, const QString& key, const QString& value);

} // namespace installation
