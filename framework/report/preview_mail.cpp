#include "framework/report/preview_mail.h"

#include "framework/report/zym_send_mail.h"

namespace {

TVorschauDlgEMailEvent& installed()
{
    static TVorschauDlgEMailEvent sender;
    return sender;
}

} // namespace

void SetPreviewMailSender(TVorschauDlgEMailEvent sender)
{
    installed() = std::move(sender);
}

const TVorschauDlgEMailEvent& PreviewMailSender()
{
    return installed();
}

void QuyUsePreviewMailSender(TVorschauDlg* vorschau)
{
    vorschau->OnSendEMail = [](QObject* sender, QString& empfaenger, QString& email,
                               QString& subject, QString& text, QString& dateiName) {
        if (installed())
            installed()(sender, empfaenger, email, subject, text, dateiName);
        else
            ZymMAPISendMail(empfaenger, email, subject, {dateiName}, text);
    };
}
