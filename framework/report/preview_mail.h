#pragma once

#include "framework/report/vorschau_dlg.h"

// The framework's way to send a preview by mail when the program has a mail set-up of its own:
// the program installs the sender at start-up; without one a preview hands its mail to the
// desktop's mail program.

void SetPreviewMailSender(TVorschauDlgSendEMailEvent sender);
const TVorschauDlgSendEMailEvent& PreviewMailSender();
// Sends the component's mails through the sender installed at the time of sending, else through
// the desktop's mail program.
void QuyUsePreviewMailSender(TVorschauDlg* vorschau);
