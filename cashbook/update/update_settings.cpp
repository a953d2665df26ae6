/*
 * Collects the update settings from two INI files: the installation settings name servers, login
 * and key, while a file beside the program grants the permission. Reading can also write, because
 * a password found in clear is replaced by its encoded form.
 */
#include "cashbook/update/update_settings.h"

#include "base/ini_file.h"
#include "base/program_folders.h"
#include "database/installation_settings.h"
#include "database/stored_secret.h"

#include <QFileInfo>

namespace {

const QString Section = QStringLiteral("Online-Update");

} // namespace

UpdateSettings ReadUpdateSettings()
{
    UpdateSettings settings;
    const TZymIniFile installation(installation::SettingsFileName());
    const auto read = [&](const char* key, const QString& defaultValue = {}) {
        return installation.ReadString(Section, QString::fromLatin1(key), defaultValue).trimmed();
    };
    // The order is the channel number that UpdateTransfer::FileUrl uses as index.
    settings.Servers = {read("Server"), read("Erproberserver"), read("Entwicklerserver")};
    settings.ProductCode = read("Produktcode");
    settings.User = read("Benutzer");
    const QString stored = installation.ReadString(Section, QStringLiteral("Passwort"), {});
    settings.Password = DecodeStoredSecret(stored);
    // An older installation kept the password in clear: it is read once more and stored encoded.
    if (!stored.isEmpty() && !IsEncodedStoredSecret(stored)) {
        // An empty result means there is nothing to store; writing it would wipe the password.
        const QString encoded = EncodeStoredSecret(stored);
        if (!encoded.isEmpty())
            installation::WriteSetting(Section, QStringLiteral("Passwort"), encoded);
    }
    settings.CaFile = read("CA-Datei");
    settings.PublicKeyFile =
        read("Schluesseldatei", ProgramFolder() + QStringLiteral("vaxo_update_key.pem"));

    const QString permission = ProgramFolder() + QStringLiteral("VAXO_Einstellungen.ini");
    const bool allowed =
        QFileInfo::exists(permission) &&
        TZymIniFile(permission).ReadBool(Section, QStringLiteral("Erlaubt"), false);
    // Only the release server is required, so the tester and developer entries may be empty
    // although Permitted is true.
    settings.Permitted = allowed && !settings.Servers[0].isEmpty() &&
                         !settings.ProductCode.isEmpty() && !settings.User.isEmpty() &&
                         !settings.Password.isEmpty() && QFileInfo::exists(settings.PublicKeyFile);
    return settings;
}
