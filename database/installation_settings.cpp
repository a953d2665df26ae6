#include "database/installation_settings.h"

#include "base/ini_file.h"
#include "base/program_folders.h"

#include <QFileInfo>

namespace installation {

namespace {

const QString FileName = QStringLiteral("Vaxo_Installation.ini");
const QString Section = QStringLiteral("Installation");
const QString InstanceSection = QStringLiteral("Firebird-Instanzen");
const QString DefaultInstance = QStringLiteral("DefaultInstance");

QString readOrSeed(const QString& section, const QString& key, const QString& defaultValue)
{
    TZymIniFile ini(SettingsFileName());
    if (!ini.ValueExists(section, key))
        ini.WriteString(section, key, defaultValue);
    return ini.ReadString(section, key, defaultValue);
}

} // namespace

QString SettingsFileName()
{
    const QString besideProgram = ProgramFolder() + FileName;
    if (QFileInfo::exists(besideProgram) || QFileInfo(ProgramFolder()).isWritable())
        return besideProgram;
    return GetIniFolder() + FileName;
}

QString ScramblerKey()
{
    return readOrSeed(Section, QStringLiteral("Passwortschluessel"), QStringLiteral("Tq7#Vx2!Lm9"));
}

QString DefaultDatabasePassword()
{
    return readOrSeed(Section, QStringLiteral("StandardDatenbankPasswort"),
                      QStringLiteral("masterkey"));
}

QString InitialAdminPassword()
{
    return readOrSeed(Section, QStringLiteral("Administratorpasswort"), QString());
}

QString FirebirdInstanceFolder(const QString& instance)
{
    const QString name = instance.trimmed().isEmpty() ? DefaultInstance : instance.trimmed();
    const QString systemFolder =
        name == DefaultInstance ? QStringLiteral("/etc/firebird/3.0/") : QString();
    const QString folder =
        TZymIniFile(SettingsFileName()).ReadString(InstanceSection, name, systemFolder);
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QStringList FirebirdInstances()
{
    QStringList names;
    TZymIniFile(SettingsFileName()).ReadSection(InstanceSection, names);
    if (!names.contains(DefaultInstance, Qt::CaseInsensitive))
        names.prepend(DefaultInstance);
    return names;
}

} // namespace installation
