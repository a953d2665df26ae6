#pragma once

#include "base/message_sink.h"
#include "base/text/delphi_format.h"

#include <QString>

// The program's message boxes. Texts use CR as line break. Every box masks password values.

// Shows a box built by the caller through the sink; its text is masked first.
ModalResult showMessage(MessageRequest request);

// left/top >= 0 place the box; both negative centre it on the main window. Every button whose
// result is defaultResult is the default button; a result none has leaves no default button.
ModalResult QuyMessageDlgPos(const QString& text, MsgType type, MsgButtons buttons, int helpContext,
                             int left, int top, const QString& helpFile, ModalResult defaultResult);
ModalResult QuyMessageDlg(const QString& text, MsgType type, MsgButtons buttons, int helpContext,
                          ModalResult defaultResult);

// Information with OK and no default button.
void QuyInfoBox(const QString& text);
void QuyInfoBoxFmt(const QString& format, const QList<FormatArg>& args);
void QuyInfoBoxNumber(qint64 number, const QString& text);
// Every ";" starts a new line.
void QuyInfoBoxLines(const QString& text);

// A beep, then an error box with OK as default.
void QuyErrorBox(const QString& text);
void QuyErrorBoxFmt(const QString& format, const QList<FormatArg>& args);
// Error box without beep and without default button.
void QuyErrorBoxSilent(const QString& text);
// A beep; the text goes to the clipboard, the box says so.
void QuyErrorBoxClipboard(const QString& text);

// Yes and No with No as default; true only for Yes.
bool QuyAskYesNo(const QString& text);
// Caption "Bestätigung", question icon, Yes and No with No as default; true only for Yes.
bool QuyConfirm(const QString& text);
bool QuyConfirmFmt(const QString& format, const QList<FormatArg>& args);

void QuyFileNotFoundMsg(const QString& name);
void QuyDirNotFoundMsg(const QString& name);
void QuyNotSupportedMsg();
void QuyMsgValueRequired();
void QuyMsgDateMonthStart();
void QuyMsgDateMonthEnd();
void QuyMsgPeriodInvalid();

// Information of the format filled with the file name and its size text, when the file exists;
// otherwise QuyFileNotFoundMsg. The format holds two "%s".
void QuyFileInfoMsg(const QString& format, const QString& fileName);
void QuyFileCreatedMsg(const QString& fileName);
void QuyFileNotOverwritableMsg(const QString& fileName);
// False for a blank name, true for a free name, else the user's answer to overwriting.
bool QuyConfirmOverwrite(const QString& fileName);
// "Falscher Startparameter" with the option and its value, then a silent abort.
[[noreturn]] void QuyWrongStartParameter(const QString& option);
