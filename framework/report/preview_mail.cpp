/*
 * Lets one mail sender, installed for the whole program, serve every preview component that was
 * hooked up to it.
 */
#include "framework/report/preview_mail.h"

#include "framework/report/zym_send_mail.h"

namespace {

TVorschauDlgSendEMailEvent& installed()
{
    static TVorschauDlgSendEMailEvent sender;
    return sender;
}

} // namespace

void SetPreviewMailSender(TVorschauDlgSendEMailEvent sender)
{
    installed() = std::move(sender);
}

const TVorschauDlgSendEMailEvent& PreviewMailSender()
{
    return installed();
}

void QuyUsePreviewMailSender(TVorschauDlg* vorschau)
{
    // Looks the sender up at each mail, so one installed after this call still takes effect.
    vorschau->OnSendEMail = [](QObject* sender, QString& empfaenger, QString& email,
                               QString& subject, QString& text, QString& dateiName) {
        if (installed())
            return installed()(sender, empfaenger, email, subject, text, dateiName);
        return ZymMAPISendMail(empfaenger, email, subject, {dateiName}, text);
    };
}
