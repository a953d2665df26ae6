/*
 * Runs the silent checks and turns a failed result into a message box when the caller asks for
 * one. The check wrappers hand their result straight to QuyShowFileCheck, which picks the box and
 * passes the outcome on. Renaming goes its own way: it copies the file under a free name, then
 * deletes the source.
 */
#include "base/file_messages.h"

#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/message_boxes.h"
#include "base/text/delphi_format.h"

#include <QFile>

bool QuyShowFileCheck(const FileCheck& check, bool showMessage)
{
    // An empty reason shows no box even when asked, yet the result stays false.
    if (check.ok() || !showMessage || check.reason().isEmpty())
        return check.ok();
    switch (check.box()) {
    case FileCheck::Box::Error:
        QuyErrorBox(check.reason());
        break;
    case FileCheck::Box::ErrorSilent:
        QuyErrorBoxSilent(check.reason());
        break;
    case FileCheck::Box::Information:
        QuyInfoBox(check.reason());
        break;
    }
    return false;
}

bool QuyDirExistsMsg(const QString& folder, bool showMessage)
{
    return QuyShowFileCheck(QuyCheckDirExists(folder), showMessage);
}

bool QuyCanWriteToDir(const QString& folder, bool showMessage)
{
    return QuyShowFileCheck(QuyCheckWriteToDir(folder), showMessage);
}

bool QuyForceDir(const QString& folder, bool showMessage)
{
    return QuyShowFileCheck(QuyCheckForceDir(folder), showMessage);
}

bool QuyFileExistsMsg(const QString& fileName, bool showMessage)
{
    return QuyShowFileCheck(QuyCheckFileExists(fileName), showMessage);
}

bool QuyCanWriteFile(const QString& fileName, bool showMessage)
{
    return QuyShowFileCheck(QuyCheckWriteFile(fileName), showMessage);
}

bool QuyRenameWithPrefix(const QString& fileName, const QString& prefix, bool showMessages)
{
    const QString target = QuyPrefixedFreeName(fileName, prefix);
    if (showMessages)
        QuyInfoBox(target);
    // Read and write errors do not arrive here; they leave the copy as QuyException.
    if (!QuyCopyFileKeepDate(fileName, target))
        return false;
    // Reading it once first makes a file that is in use fail here rather than half-way.
    QFile source(fileName);
    // The comma expression closes the file, then yields the result of remove().
    const bool removed = source.open(QIODevice::ReadOnly) && (source.close(), source.remove());
    if (removed && showMessages)
        QuyInfoBox(QStringLiteral("Die Datei \r") + fileName +
                   QStringLiteral("\rwurde umbenannt zu\r") + target);
    // Shown whatever showMessages says, because both files now exist.
    if (!removed)
        QuyErrorBox(
            QuyFormat(QStringLiteral("Die Datei %s konnte nicht gelöscht werden."), {fileName}));
    return true;
}
