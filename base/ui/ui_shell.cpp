/*
 * Opens files, programs, folders and addresses and reports the outcome as classic shell result
 * codes. startShell chooses the way by the kind of target, and QuyShellOpen turns its code into a
 * bool and, when asked, an error box. QuyDateiStarten and QuyStartFile lead there after a check
 * for the main window, while mail and help go straight to the desktop's handler. Success means
 * only that the start was handed over, not that the program or handler then did its work.
 */
#include "base/ui/ui_shell.h"

#include "base/file_messages.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/text/delphi_format.h"
#include "base/ui/ui_main_form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

// The classic shell result codes the error texts are keyed by.
constexpr int shellSuccess = 42;
// A failure code must stay at 32 or below, as QuyShellOpen takes larger ones for success, and it
// needs a case in QuyShellExecuteErrorText to get a text of its own.
constexpr int shellFileNotFound = 2;
constexpr int shellPathNotFound = 3;
constexpr int shellAccessDenied = 5;
constexpr int shellNoAssociation = 31;

// Web and mail addresses; a file name with a colon stays a file name.
bool isUrl(const QString& text)
{
    // A scheme of one letter is a drive, as in "C:/daten". "bericht:neu.txt" parses with a scheme
    // too, but has no "://" and so stays a file name.
    const QUrl url(text);
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile() &&
           (text.contains(QLatin1String("://")) ||
            url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0);
}

// Addresses are sorted out first, because the existence test below would report them as missing
// files.
int startShell(const QString& file, const QStringList& parameters, const QString& folder)
{
    if (isUrl(file))
        return QDesktopServices::openUrl(QUrl(file)) ? shellSuccess : shellNoAssociation;
    const QFileInfo info(file);
    // For a missing "/daten/a.txt" the code is 2 when "/daten" exists and 3 when that folder is
    // missing as well.
    if (!info.exists())
        return QFileInfo(info.path()).isDir() ? shellFileNotFound : shellPathNotFound;
    // Folders often carry the execute permission as well, so isFile is needed to send them to the
    // desktop's handler.
    if (info.isFile() && info.isExecutable()) {
        // The absolute path keeps the program findable whatever working folder is passed. Each
        // parameter arrives as one argument, even with blanks in it.
        return QProcess::startDetached(info.absoluteFilePath(), parameters, folder)
                   ? shellSuccess
                   : shellAccessDenied;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))
               ? shellSuccess
               : shellNoAssociation;
}

} // namespace

bool QuyShellOpen(const QString& file, const QStringList& parameters, bool showErrors,
                  const QString& folder)
{
    // Repaints what a closed menu or dialog uncovered before the started program takes the
    // screen. Safe: called from an action, never inside a paint, and clicks wait, so a second
    // click cannot start the file again meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const int code = startShell(file, parameters, folder);
    // The classic rule is that codes above 32 mean success. Of the codes startShell returns, only
    // 42 passes.
    if (code > 32 || code == 0)
        return true;
    if (showErrors)
        QuyInfoBox(QuyFormat(
            QStringLiteral("Bei der Ausführung von \r%s\rist folgender Fehler aufgetreten :\r%s"),
            {file, QuyShellExecuteErrorText(quint32(code))}));
    return false;
}

bool QuyDateiStarten(const QString& file, const QStringList& parameters, const QString& folder,
                     bool showErrors)
{
    // This message appears even when showErrors is false, since it reports a call made too early
    // and not a failed start.
    if (!QuyMainForm()) {
        QuyInfoBox(QuyInternalErrorText(QStringLiteral("QuyDateiStarten"),
                                        QStringLiteral("Mainform noch nicht erzeugt.")));
        return false;
    }
    return QuyShellOpen(file, parameters, showErrors, folder);
}

bool QuyStartFile(const QString& file, bool showErrors)
{
    return QuyDateiStarten(file, {}, QString(), showErrors);
}

// Success codes give an empty text. A code without a case is shown as its number, so 7 gives
// "Unbekannter Fehler (7)". The parameter is unsigned because 0xC0000138 does not fit a positive
// int.
QString QuyShellExecuteErrorText(quint32 code)
{
    switch (code) {
    case 0:
    case 42:
        return {};
    case 2:
        return QStringLiteral("Datei nicht gefunden.");
    case 3:
        return QStringLiteral("Das angegebene Verzeichnis/Datei existiert nicht.");
    case 5:
        return QStringLiteral("The operating system denied access to the specified file.");
    case 8:
        return QStringLiteral(
            "Windows 95 only: There was not enough memory to complete the operation.");
    case 11:
        return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
    case 26:
        return QStringLiteral("A sharing violation occurred.");
    case 27:
        return QStringLiteral("The filename association is incomplete or invalid.");
    case 28:
        return QStringLiteral(
            "The DDE transaction could not be completed because the request timed out.");
    case 29:
        return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral("The DDE transaction could not be completed because other DDE "
                              "transactions were being processed.");
    case 31:
        return QStringLiteral(
            "There is no application associated with the given filename extension.");
    case 32:
        return QStringLiteral("The specified dynamic-link library was not found.");
    case 0xC0000138:
        return QStringLiteral("A older or mismatched version of a DLL in your path.");
    }
    return QStringLiteral("Unbekannter Fehler (") + QString::number(code) + QLatin1Char(')');
}

// True means that the desktop accepted the address, not that a mail was written or sent.
bool QuyMailTo(const QString& address)
{
    // The address is the path of the URL, so "?" or "&" in it cannot add headers or files.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address.trimmed());
    return QDesktopServices::openUrl(url);
}

void QuyShowHelp(int helpContext)
{
    // Only the last suffix is dropped: "prog.exe" leads to "prog.html". The name is joined
    // directly to QuyExeDir(), which therefore has to end with a slash.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString helpFile = QuyExeDir() + program + QStringLiteral(".html");
    if (!QuyFileExistsMsg(helpFile, true))
        return;
    QUrl url = QUrl::fromLocalFile(helpFile);
    // Context 12 opens the page at "#12", so the help file needs an anchor of that name. The
    // fragment is set on the URL because a "#" in the file path would be taken as part of the
    // name.
    if (helpContext != 0)
        url.setFragment(QString::number(helpContext));
    QDesktopServices::openUrl(url);
}
