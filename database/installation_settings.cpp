/*
 * Reads and writes the installation's ini file and creates its random keys on demand. Each read
 * opens the file anew through SettingsFileName, so no value is cached here. The reading functions
 * leave a missing value empty or at its default, while the ForWriting variants go through
 * WriteSetting, the single place that changes the file and fills in absent keys. Callers that
 * scramble something need the ForWriting variants, since the plain ones may return an empty key.
 */
#include "database/installation_settings.h"

#include "base/ini_file.h"
#include "base/program_folders.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace installation {

namespace {

const QString FileName = QStringLiteral("Vaxo_Installation.ini");
const QString Section = QStringLiteral("Installation");
const QString ScramblerKeyName = QStringLiteral("Passwortschluessel");
const QString SecretKeyName = QStringLiteral("Geheimschluessel");
const QString InstanceSection = QStringLiteral("Firebird-Instanzen");
const QString DefaultInstance = QStringLiteral("DefaultInstance");
constexpr int ScramblerKeyLength = 11;

QString read(const QString& section, const QString& key, const QString& defaultValue = {})
{
    return TZymIniFile(SettingsFileName()).ReadString(section, key, defaultValue);
}

QString newScramblerKey()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString key;
    // sizeof counts the closing zero byte, so 63 - 1 = 62 is the exclusive bound and the index
    // runs from 0 to 61.
    for (int i = 0; i < ScramblerKeyLength; ++i)
        key += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return key;
}

QString newSecretKey()
{
    // The bytes start uninitialized, so the fill must cover them all: 32 / 4 = 8 words. Base64
    // turns them into 44 characters.
    QByteArray key(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()),
                                          int(key.size() / sizeof(quint32)));
    return QString::fromLatin1(key.toBase64());
}

} // namespace

QString SettingsFileName()
{
    const QString besideProgram = ProgramFolder() + FileName;
    // A file already beside the program wins even when that folder is read-only.
    if (QFileInfo::exists(besideProgram) || QFileInfo(ProgramFolder()).isWritable())
        return besideProgram;
    return GetIniFolder() + FileName;
}

QString ScramblerKey()
{
    return read(Section, ScramblerKeyName);
}

QString ScramblerKeyForWriting()
{
    QString key = ScramblerKey();
    if (key.isEmpty()) {
        key = newScramblerKey();
        // WriteSetting may first store a random key of its own, but then overwrites it with this
        // one, so the returned key is the stored one.
        WriteSetting(Section, ScramblerKeyName, key);
    }
    return key;
}

QString SecretKey()
{
    return read(Section, SecretKeyName);
}

QString SecretKeyForWriting()
{
    if (SecretKey().isEmpty())
        WriteSetting(Section, SecretKeyName, newSecretKey());
    // Read back from the file, because WriteSetting may have generated the key there itself.
    return SecretKey();
}

QString DefaultDatabasePassword()
{
    return read(Section, QStringLiteral("StandardDatenbankPasswort"));
}

QString InitialAdminPassword()
{
    return read(Section, QStringLiteral("Administratorpasswort"));
}

QString FirebirdInstanceFolder(const QString& instance)
{
    const QString name = instance.trimmed().isEmpty() ? DefaultInstance : instance.trimmed();
    const QString systemFolder =
        name == DefaultInstance ? QStringLiteral("/etc/firebird/3.0/") : QString();
    const QString folder = read(InstanceSection, name, systemFolder);
    // An empty folder stays empty instead of becoming "/"; "/opt/fb" becomes "/opt/fb/".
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

void WriteSetting(const QString& section, const QString& key, const QString& value)
{
    const QString fileName = SettingsFileName();
    const bool existed = QFileInfo::exists(fileName);
    // Taken before the first write, so that the old permissions can be put back afterwards.
    const QFile::Permissions permissions = QFile::permissions(fileName);
    TZymIniFile ini(fileName);
    // Only an absent key is generated. Replacing an existing one would make everything scrambled
    // with it unreadable.
    if (!ini.ValueExists(Section, ScramblerKeyName))
        ini.WriteString(Section, ScramblerKeyName, newScramblerKey());
    if (!ini.ValueExists(Section, SecretKeyName))
        ini.WriteString(Section, SecretKeyName, newSecretKey());
    ini.WriteString(section, key, value);
    // A shared installation's file stays readable by the group it was given to.
    if (existed)
        QFile::setPermissions(fileName, permissions);
}

} // namespace installation
