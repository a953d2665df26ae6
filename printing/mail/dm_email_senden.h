#pragma once

#include "printing/mail/zym_smtp.h"

#include <QStringList>
#include <functional>

struct TSerienMailRecord;

// The program's own mail sending: reads the SMTP settings, fills the record from the caller's
// data, sends, and tells the user (or, for a serial mail, the caller) how it went. One instance
// lives for one send.
class TdmEmailSenden
{
public:
    // Sends one mail and shows the outcome; the result code of the send.
    static int SendMail(const QString& sendTo, const QString& subject, bool reserved,
                        const QString& attachment, const QStringList& body, const QString& fromName,
                        const QString& fromAddress);
    // Sends one mail of a serial run without any box; a failure's text goes to its Meldung.
    static int SendSerienMail(TSerienMailRecord& record);

    int SendText(const QString& sendTo, const QString& subject, bool reserved,
                 const QString& attachment, const QStringList& body, const QString& fromName,
                 const QString& fromAddress);
    int SendRecord(TSerienMailRecord& record);

    QStringList sl_Text;
    QStringList sl_Anhang;

    // Sees every filled record right before it goes out; tests point it at their own server.
    static std::function<void(TZymSMTPRecord&)> BeforeSendHook;

private:
    struct Settings
    {
        int sslType = 0;
        QString host;
        int port = 0;
        QString user;
        QString password;
        QString sendTo;
        QString fromAddress;
        QString fromName;
        QString subject;
        QString bcc;
    };

    void ReadSettings(const QString& sendTo, const QString& subject, const QString& bcc,
                      const QString& fromName, const QString& fromAddress);
    void FillSMTPRecord(TZymSMTPRecord& record) const;
    void ShowErfolg(const TZymSMTPRecord& record) const;
    void ShowFehler(const TZymSMTPRecord& record) const;

    Settings settings_;
};
