/*
 * Keeps at most one downloaded installer in process-wide state and starts it only after a fresh
 * check of its size and Ed25519 signature. CreateUpdateFolder and CreateExclusiveFile supply the
 * place to write to, VerifyInstaller judges a file, and SetPendingInstaller records it.
 * LaunchPendingInstaller repeats the check with the recorded values, then either clears the record
 * and calls the launcher, or deletes the folder.
 */
#include "cashbook/update/pending_update.h"

#include "base/crypto_library.h"
#include "base/errors.h"
#include "base/folder_utils.h"
#include "base/hook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <fcntl.h>
#include <memory>

namespace {

// The one record shared by the functions below; an empty Path means that nothing is pending.
PendingInstaller& pending()
{
    static PendingInstaller installer;
    return installer;
}

// Starts another program, so tests record the call instead.
QuyHook<void(const QString& file)> launcher{QStringLiteral("UpdateLauncher")};

// Throws when libcrypto cannot be opened: an installer that cannot be checked is not run, and
// the download names why.
bool verifySignature(const QByteArray& data, const QByteArray& signature,
                     const QString& publicKeyFile)
{
    QString loadError;
    const CryptoLibrary* crypto = LoadCryptoLibrary(&loadError);
    if (!crypto)
        throw QuyException(loadError);
    QFile keyFile(publicKeyFile);
    if (!keyFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = keyFile.readAll();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        crypto->bioNewMemBuf(pem.constData(), int(pem.size())), crypto->bioFree);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? crypto->pemReadBioPubKey(bio.get(), nullptr, nullptr, nullptr) : nullptr,
        crypto->pkeyFree);
    // A PEM that parses but holds another key type, such as RSA, is refused as well.
    if (!key || crypto->pkeyGetId(key.get()) != EVP_PKEY_ED25519)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(crypto->mdContextNew(),
                                                                    crypto->mdContextFree);
    // Ed25519 does its own hashing, so no digest is named and the data goes in as one piece.
    // OpenSSL may report errors with negative values, hence the comparison with 1 instead of a
    // test for non-zero.
    return context &&
           crypto->digestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           crypto->digestVerify(
               context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
               size_t(signature.size()), reinterpret_cast<const unsigned char*>(data.constData()),
               size_t(data.size())) == 1;
}

} // namespace

QString CreateUpdateFolder()
{
    QByteArray pattern = QFile::encodeName(QuyUserTempDir() + QStringLiteral("Update-XXXXXX"));
    // mkdtemp creates the folder with mode 0700.
    if (!mkdtemp(pattern.data()))
        return {};
    // mkdtemp has replaced the X characters in place; the slash lets a caller append a file name
    // directly. A failure gives an empty string.
    return QFile::decodeName(pattern) + u'/';
}

int CreateExclusiveFile(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool VerifyInstaller(const QString& path, qint64 size, const QByteArray& signature,
                     const QString& publicKeyFile)
{
    QFile file(path);
    // The length is compared before reading, so a file of the wrong size is never loaded into
    // memory.
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly) || file.size() != size)
        return false;
    return verifySignature(file.readAll(), signature, publicKeyFile);
}

void SetPendingInstaller(const PendingInstaller& installer)
{
    pending() = installer;
}

bool HasPendingInstaller()
{
    return !pending().Path.isEmpty();
}

void DiscardPendingInstaller()
{
    // With an empty Path the folder would not be a download folder at all, and the recursive
    // removal must not run on it.
    if (HasPendingInstaller())
        QDir(QFileInfo(pending().Path).absolutePath()).removeRecursively();
    pending() = {};
}

void SetUpdateLauncher(UpdateLauncher launch)
{
    launcher = std::move(launch);
}

void OpenWithDesktop(const QString& file)
{
    QProcess::startDetached(QStringLiteral("xdg-open"), {file});
}

bool LaunchPendingInstaller()
{
    if (!HasPendingInstaller())
        return false;
    // A copy, because both branches below empty the shared record while the path is still needed.
    const PendingInstaller installer = pending();
    if (!VerifyInstaller(installer.Path, installer.Size, installer.Signature,
                         installer.PublicKeyFile)) {
        DiscardPendingInstaller();
        return false;
    }
    // Cleared before the launch: a later DiscardPendingInstaller then finds nothing and leaves the
    // folder of the started installer alone.
    pending() = {};
    launcher(installer.Path);
    return true;
}
