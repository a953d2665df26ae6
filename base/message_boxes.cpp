/*
 * Turns the program's short message calls into a MessageRequest and passes it to the installed
 * sink. The helpers call each other downwards: the fixed texts use the info or error box, these
 * use QuyMessageDlg and QuyMessageDlgPos, and everything meets in showMessage. That function is
 * where the box text is masked, so a new box has to end there too. Questions compare the returned
 * result with Yes, which makes every other way of closing the box a refusal.
 */
#include "base/message_boxes.h"

#include "base/clipboard.h"
#include "base/command_line.h"
#include "base/errors.h"
#include "base/file_check.h"
#include "base/file_utils.h"
#include "base/message_mask.h"

#include <QFileInfo>

namespace {

const QString CR = QStringLiteral("\r");

void information(const QString& text)
{
    QuyInfoBox(text);
}

} // namespace

ModalResult showMessage(MessageRequest request)
{
    // Request is a by-value copy, so masking leaves the caller's text alone. Only text is masked;
    // captions reach the sink as given.
    request.text = QuyMaskSecrets(request.text);
    return messageSink().show(request);
}

ModalResult QuyMessageDlgPos(const QString& text, MsgType type, MsgButtons buttons, int helpContext,
                             int left, int top, const QString& helpFile, ModalResult defaultResult)
{
    MessageRequest request;
    request.type = type;
    request.text = text;
    request.buttons = buttons;
    request.helpContext = helpContext;
    request.helpFile = helpFile;
    request.left = left;
    request.top = top;
    request.defaultResult = defaultResult;
    return showMessage(request);
}

ModalResult QuyMessageDlg(const QString& text, MsgType type, MsgButtons buttons, int helpContext,
                          ModalResult defaultResult)
{
    return QuyMessageDlgPos(text, type, buttons, helpContext, -1, -1, QString(), defaultResult);
}

void QuyInfoBox(const QString& text)
{
    // An OK-only box has no button with the result No, so none becomes the default. Without a
    // user, unattendedAnswer then falls through to its list and still answers OK.
    QuyMessageDlg(text, MsgType::Information, MsgButton::OK, 0, ModalResult::No);
}

void QuyInfoBoxFmt(const QString& format, const QList<FormatArg>& args)
{
    QuyInfoBox(QuyFormat(format, args));
}

void QuyInfoBoxNumber(qint64 number, const QString& text)
{
    // 3 and "Dateien" give "3 Dateien".
    QuyInfoBox(QString::number(number) + QLatin1Char(' ') + text);
}

void QuyInfoBoxLines(const QString& text)
{
    // replace works in place, hence the copy of the const text; "A;B" becomes "A\rB".
    QuyInfoBox(QString(text).replace(QLatin1Char(';'), QLatin1Char('\r')));
}

void QuyErrorBox(const QString& text)
{
    messageSink().beep();
    QuyMessageDlg(text, MsgType::Error, MsgButton::OK, 0, ModalResult::OK);
}

void QuyErrorBoxFmt(const QString& format, const QList<FormatArg>& args)
{
    QuyErrorBox(QuyFormat(format, args));
}

void QuyErrorBoxSilent(const QString& text)
{
    QuyMessageDlg(text, MsgType::Error, MsgButton::OK, 0, ModalResult::No);
}

void QuyErrorBoxClipboard(const QString& text)
{
    messageSink().beep();
    // The clipboard text does not pass through showMessage, so it has to be masked here as well.
    QuyTextToClipboard(QuyMaskSecrets(text));
    // The two CRs leave an empty line before the notice. They also protect it: an unquoted secret
    // is masked up to the end of its line, so a notice on the same line would vanish with it.
    QuyMessageDlg(text + CR + CR +
                      QStringLiteral("Die Fehlermeldung wurde in die Zwischenablage kopiert."),
                  MsgType::Error, MsgButton::OK, 0, ModalResult::OK);
}

bool QuyAskYesNo(const QString& text)
{
    return QuyMessageDlg(text, MsgType::Confirmation, MsgButton::Yes | MsgButton::No, 0,
                         ModalResult::No) == ModalResult::Yes;
}

bool QuyConfirm(const QString& text)
{
    // Built by hand because QuyMessageDlg has no parameter for a caption.
    MessageRequest request;
    request.type = MsgType::Confirmation;
    request.caption = QStringLiteral("Bestätigung");
    request.text = text;
    request.buttons = MsgButton::Yes | MsgButton::No;
    request.defaultResult = ModalResult::No;
    return showMessage(request) == ModalResult::Yes;
}

bool QuyConfirmFmt(const QString& format, const QList<FormatArg>& args)
{
    return QuyConfirm(QuyFormat(format, args));
}

void QuyFileNotFoundMsg(const QString& name)
{
    QuyErrorBox(QStringLiteral("Die Datei") + CR + name + CR +
                QStringLiteral("wurde nicht gefunden."));
}

void QuyDirNotFoundMsg(const QString& name)
{
    QuyErrorBox(QuyDirNotFoundText(name));
}

void QuyNotSupportedMsg()
{
    information(QStringLiteral(
        "Die ausgewählte Funktion\rwird in dieser Programmversion nicht unterstützt."));
}

void QuyMsgValueRequired()
{
    information(QStringLiteral("Es muss ein Wert eingegeben werden."));
}

void QuyMsgDateMonthStart()
{
    information(QStringLiteral("Das Datum wurde auf den Monatsersten gesetzt."));
}

void QuyMsgDateMonthEnd()
{
    information(QStringLiteral("Das Datum wurde auf den Monatsletzten gesetzt."));
}

void QuyMsgPeriodInvalid()
{
    information(QStringLiteral("Es muss ein gültiger Zeitraum eingegeben werden."));
}

void QuyFileInfoMsg(const QString& format, const QString& fileName)
{
    // isFile is false for a folder, so a folder name also gets the not-found box.
    if (!QFileInfo(fileName).isFile()) {
        QuyFileNotFoundMsg(fileName);
        return;
    }
    // The arguments fill the format in order, first the name and then the size text.
    information(QuyFormat(format, {fileName, QuyFileSizeTextOfFile(fileName)}));
}

void QuyFileCreatedMsg(const QString& fileName)
{
    QuyFileInfoMsg(QStringLiteral("Die Datei \r%s\rwurde mit %s erzeugt."), fileName);
}

void QuyFileNotOverwritableMsg(const QString& fileName)
{
    information(
        QuyFormat(QStringLiteral("Die Datei \r%s\rkann nicht überschrieben werden."), {fileName}));
}

bool QuyConfirmOverwrite(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return false;
    // Only an existing file needs the question.
    if (!QFileInfo(fileName).isFile())
        return true;
    return QuyConfirm(QuyFormat(
        QStringLiteral("Die Datei %s existiert bereits.\rSoll sie überschrieben werden ?"),
        {fileName}));
}

void QuyWrongStartParameter(const QString& option)
{
    information(QStringLiteral("Falscher Startparameter \r") + option + QuyCmdLineValue(option));
    // Thrown after the box has been answered, so the user reads the reason first and control never
    // returns to the caller.
    throw QuyAbort();
}
