#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The downloaded installer that waits for the program's end. It lies in a private folder (mode
// 0700) of its own, is written to a file created exclusively and without following links, and
// is checked twice against its announced size and its Ed25519 signature: once after the
// download and again right before it is handed to the launcher.

struct PendingInstaller
{
    QString Path;
    qint64 Size = 0;
    QByteArray Signature;
    QString PublicKeyFile;
};

// A new private folder for one download under the user's temporary folder.
QString CreateUpdateFolder();
// Opens a new file for writing: fails when the name exists already, even as a link. -1 on
// failure, otherwise the descriptor.
int CreateExclusiveFile(const QString& path);

// Whether the file has the size and the signature verifies with the public key (PEM). Throws a
// QuyException when the cryptography library cannot be opened.
bool VerifyInstaller(const QString& path, qint64 size, const QByteArray& signature,
                     const QString& publicKeyFile);

void SetPendingInstaller(const PendingInstaller& installer);
bool HasPendingInstaller();
// Forgets the pending installer and removes its folder.
void DiscardPendingInstaller();

// Starts the installer; the program's installer sets it, tests record the call.
using UpdateLauncher = std::function<void(const QString& file)>;
void SetUpdateLauncher(UpdateLauncher launcher);
// Opens the file with the desktop's handler: "xdg-open" with the file alone, no shell.
void OpenWithDesktop(const QString& file);

// At program end: a pending installer that still verifies goes to the launcher; one that does not
// is deleted. True when it was launched.
bool LaunchPendingInstaller();
