/*
 * Hands a mail with its attachments to the desktop's mail program through xdg-email and reports a
 * failure to the user. ZymMAPISendMail splits and tidies the recipient, builds the argument list
 * and waits for the exit code from runMailProgram. Separately, QuyMailAttachmentFolder provides a
 * temporary folder for files to be attached; it is shared by later calls and removed when the
 * application object is destroyed.
 */
#include "framework/report/zym_send_mail.h"

#include "base/folder_utils.h"
#include "base/message_boxes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>

namespace {

constexpr int kMaxAttachments = 10;

QString& attachmentFolder()
{
    static QString folder;
    return folder;
}

void removeAttachmentFolder()
{
    // Without a folder there is nothing to delete, and an empty path must not reach the tree
    // deletion.
    if (!attachmentFolder().isEmpty())
        QuyDeleteFolderTree(attachmentFolder());
    attachmentFolder().clear();
}

// "Name <address>" with the bracket at the third character or later.
void splitRecipient(QString& name, QString& address)
{
    // A name passed by the caller wins; the address is then left as it is.
    if (!name.isEmpty())
        return;
    const qsizetype open = address.indexOf(QLatin1Char('<'));
    const qsizetype close = address.indexOf(QLatin1Char('>'));
    // This also covers a missing bracket, as indexOf gives -1. "Jo <box>" has them at 3 and 7 and
    // yields the name "Jo" and the address "box".
    if (open < 2 || close < open)
        return;
    name = address.left(open).trimmed();
    address = address.mid(open + 1, close - open - 1).trimmed();
}

// Runs the mail program while the windows stay responsive; its exit code, or -1 when it did not
// start.
int runMailProgram(const QStringList& arguments)
{
    QProcess process;
    QEventLoop loop;
    bool failedToStart = false;
    // Both signals are connected before start(), because a failure can be reported from within
    // that call.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The arguments go to the program as a list without a shell, so blanks and quotes in subject
    // or text need no escaping.
    process.start(QStringLiteral("xdg-email"), arguments);
    // A quit() before exec() has no effect, so a process that has already failed or ended must not
    // enter the loop. Clicks and keys are held back while it runs, which keeps the user from
    // starting a second mail meanwhile.
    if (!failedToStart && process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (failedToStart || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace

QString QuyMailAttachmentFolder()
{
    // A folder that has been deleted in the meantime is replaced by a new one.
    if (attachmentFolder().isEmpty() || !QuyDirExists(attachmentFolder())) {
        attachmentFolder() = QuyNewTempFolder();
        QFile::setPermissions(attachmentFolder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The static's initialiser runs once, so the clean-up is registered once even when several
        // folders are made.
        static const bool registered = [] {
            qAddPostRoutine(removeAttachmentFolder);
            return true;
        }();
        Q_UNUSED(registered);
    }
    return attachmentFolder();
}

bool ZymMAPISendMail(const QString& name, const QString& address, const QString& subject,
                     const QStringList& attachments, const QString& text)
{
    QString recipientName = name;
    QString recipientAddress = address;
    splitRecipient(recipientName, recipientAddress);
    // Commas and semicolons separate recipients, so "Team, Nord" could be read as two. This
    // follows the split, so a name taken from the address is covered as well.
    recipientName.replace(QLatin1Char(','), QLatin1Char(' '));
    recipientName.replace(QLatin1Char(';'), QLatin1Char(' '));

    QStringList arguments{QStringLiteral("--utf8")};
    // xdg-email takes an empty subject or body for a missing argument and refuses the whole call.
    if (!subject.isEmpty())
        arguments << QStringLiteral("--subject") << subject;
    if (!text.isEmpty())
        arguments << QStringLiteral("--body") << text;
    // Of twelve files the first ten are attached.
    for (const QString& file : attachments.mid(0, kMaxAttachments))
        arguments << QStringLiteral("--attach") << file;
    // Without an address no recipient is passed, not even when there is a name.
    if (!recipientAddress.isEmpty()) {
        arguments << (recipientName.isEmpty() ? recipientAddress
                                              : recipientName + QStringLiteral(" <") +
                                                    recipientAddress + QLatin1Char('>'));
    }

    const int exitCode = runMailProgram(arguments);
    if (exitCode == 0)
        return true;
    // Negative means that the program gave no exit code of its own; a positive code is shown to
    // the user.
    QuyErrorBox(exitCode < 0
                    ? QStringLiteral("Das E-Mail-Programm (xdg-email) konnte nicht gestartet "
                                     "werden.")
                    : QStringLiteral("Das E-Mail-Programm (xdg-email) meldet den Fehler %1.\r"
                                     "Die E-Mail wurde nicht übergeben.")
                          .arg(exitCode));
    return false;
}
