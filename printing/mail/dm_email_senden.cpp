/*
 * Sends one mail through the SMTP settings kept in the program's parameters. Both static entry
 * points create a fresh object, which reads the settings, takes over the body and attachment,
 * fills a TZymSMTPRecord and passes it to ZymSMTPSend. The order matters: ReadSettings and the two
 * text lists must be ready before FillSMTPRecord, which copies the settings and points at the
 * lists. A single mail reports its outcome in a box or an error protocol, a serial mail through
 * its return code and Meldung.
 */
#include "printing/mail/dm_email_senden.h"

#include "base/busy_cursor.h"
#include "base/message_boxes.h"
#include "database/stored_secret.h"
#include "framework/forms/form_sl.h"
#include "printing/mail/serien_mail_record.h"
#include "services/dm_par.h"

#include <QScopeGuard>

namespace {

// The hourglass stays on as long as the returned guard lives, so the caller must keep it in a
// variable; every return path then switches it off.
auto busyCursor()
{
    QuyHourglassOn();
    return qScopeGuard([] { QuyHourglassOff(); });
}

} // namespace

// Shared by all sends and empty until someone sets it, hence the test before the call.
std::function<void(TZymSMTPRecord&)> TdmEmailSenden::BeforeSendHook;

int TdmEmailSenden::SendMail(const QString& sendTo, const QString& subject, bool reserved,
                             const QString& attachment, const QStringList& body,
                             const QString& fromName, const QString& fromAddress)
{
    TdmEmailSenden module;
    return module.SendText(sendTo, subject, reserved, attachment, body, fromName, fromAddress);
}

int TdmEmailSenden::SendSerienMail(TSerienMailRecord& record)
{
    TdmEmailSenden module;
    return module.SendRecord(record);
}

// Server and login come from the parameters at every send, so a changed setting counts from the
// next mail on; recipient, subject and sender come from the caller.
void TdmEmailSenden::ReadSettings(const QString& sendTo, const QString& subject, const QString& bcc,
                                  const QString& fromName, const QString& fromAddress)
{
    TdmPAR& par = *dmPAR();
    settings_.sslType = par.GetInt(QStringLiteral("SMTPSSLTYPE"), 0);
    settings_.host = par.GetStr(QStringLiteral("SMTPHOST"), QString());
    // 0: the port of the SSL type's preset.
    settings_.port = par.GetInt(QStringLiteral("SMTPPORT"), 0);
    settings_.user = par.GetStr(QStringLiteral("SMTPUSERID"), QString());
    settings_.password = DecodeStoredSecret(par.GetStr(QStringLiteral("SMTPPASSWORT"), QString()));
    settings_.sendTo = sendTo;
    settings_.subject = subject;
    settings_.bcc = bcc;
    settings_.fromName = fromName;
    settings_.fromAddress = fromAddress;
}

void TdmEmailSenden::FillSMTPRecord(TZymSMTPRecord& record) const
{
    record.FromAddress = settings_.fromAddress;
    record.FromName = settings_.fromName;
    record.Host = settings_.host;
    // Type 2, for example, sets port 587 with TLS mode 3; an SMTPPORT of 2525 then replaces the
    // port and keeps the mode, while SMTPPORT 0 leaves 587.
    switch (settings_.sslType) {
    case 0:
        ZymSMTPPresetPlain(record);
        break;
    case 1:
        ZymSMTPPresetImplicitTLS(record);
        break;
    case 2:
        ZymSMTPPresetExplicitTLS(record);
        break;
    default:
        break; // no preset: port 0 and no TLS, so the send fails instead of guessing
    }
    // A port of its own (a provider's 2525, say) only where the SSL type is known.
    if (settings_.port > 0 && settings_.sslType >= 0 && settings_.sslType <= 2)
        record.Port = settings_.port;
    record.User = settings_.user;
    record.Password = settings_.password;
    record.HeloName.clear();
    record.Recipients = settings_.sendTo;
    record.BCC = settings_.bcc;
    record.Subject = settings_.subject;
    // The record gets pointers to the lists, not copies, so this object must outlive it and the
    // lists must not change before the send is over.
    record.Body = &sl_Text;
    record.Attachments = &sl_Anhang;
    // Called last, so that the hook sees the finished values and can replace any of them.
    if (BeforeSendHook)
        BeforeSendHook(record);
}

int TdmEmailSenden::SendText(const QString& sendTo, const QString& subject, bool /*reserved*/,
                             const QString& attachment, const QStringList& body,
                             const QString& fromName, const QString& fromAddress)
{
    const auto busy = busyCursor();
    ReadSettings(sendTo, subject, QString(), fromName, fromAddress);
    sl_Text = body;
    // An empty attachment name gives a list with one empty entry; ZymSMTPSend skips it because it
    // names no file.
    sl_Anhang = QStringList{attachment};
    TZymSMTPRecord record;
    FillSMTPRecord(record);
    ZymSMTPSend(record);
    if (record.Result == 0)
        ShowErfolg(record);
    else
        ShowFehler(record);
    return record.Result;
}

int TdmEmailSenden::SendRecord(TSerienMailRecord& mail)
{
    const auto busy = busyCursor();
    ReadSettings(mail.EmpfaengerEmail, mail.Betreff, mail.BCC, mail.AbsenderName,
                 mail.AbsenderEmail);
    // Splits at CR LF only; the message builder joins the lines with CR LF again.
    sl_Text = mail.Inhalt.split(QStringLiteral("\r\n"));
    sl_Anhang = QStringList{mail.PDFDatei};
    // The blind-copy address becomes the visible recipient and the blind copy is cleared, so the
    // address is not served twice. This works on the values ReadSettings has just stored and must
    // follow it. With no blind-copy address the recipient list is empty and the send is refused
    // with code 3.
    if (mail.Versandart == 2) {
        settings_.sendTo = settings_.bcc;
        settings_.bcc.clear();
    } else if (mail.Versandart != 0) {
        // Nothing was sent, and the caller must not count it as sent.
        mail.Meldung =
            QStringLiteral("Die Versandart %1 wird nicht unterstützt.").arg(mail.Versandart);
        return 3;
    }
    TZymSMTPRecord record;
    FillSMTPRecord(record);
    ZymSMTPSend(record);
    // Meldung is left untouched on success. Codes 1 and 2 come with an empty ErrorText, so the
    // caller must judge by the return code and not by the text.
    if (record.Result != 0)
        mail.Meldung = record.ErrorText;
    return record.Result;
}

void TdmEmailSenden::ShowErfolg(const TZymSMTPRecord& record) const
{
    QuyInfoBox(QStringLiteral("Die E-Mail an ") + record.Recipients +
               QStringLiteral(" wurde versendet."));
}

// Shows the values from the record rather than from the settings, so a port set by a preset or a
// change by the hook is visible. The password is not listed. The detailed text of this send comes
// first, then the general text for its code.
void TdmEmailSenden::ShowFehler(const TZymSMTPRecord& record) const
{
    Td_FormSL& protocol = *d_FormSL();
    protocol.SetTableColumns(QStringLiteral("20;80;"), QStringLiteral("L;L;"));
    protocol.Clear();
    protocol.AddRow(QStringLiteral("SmtpHost"), record.Host);
    protocol.AddRowInt(QStringLiteral("SmtpPort"), record.Port);
    protocol.AddRow(QStringLiteral("User"), record.User);
    protocol.AddRow(QStringLiteral("EmailFrom"), record.FromAddress);
    protocol.AddRow(QStringLiteral("EmailFromName"), record.FromName);
    protocol.AddRow(QStringLiteral("EmailSendTo"), record.Recipients);
    protocol.AddSingleLine();
    protocol.AddRowInt(QStringLiteral("Fehler"), record.Result);
    protocol.AddRow(QString(), record.ErrorText);
    protocol.AddRow(QString(), ZymSMTPErrorText(record.Result));
    protocol.AddDoubleLine();
    protocol.ShowModalProtocol(QStringLiteral("Fehler beim Senden der E-Mail"));
}
