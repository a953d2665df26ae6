#pragma once

#include <QString>
#include <QStringList>

// One e-mail sent over SMTP, as a plain record: the message, the server and its login, and
// after the send the result code with the client's and the server's last words. The send never
// logs in over an unprotected line when TLS was asked for, and refuses header injection.
struct TZymSMTPRecord
{
    QString FromAddress;
    QString FromName; // empty: the address is shown
    QString Host;
    int Port = 0;
    // 0 none, 1 implicit TLS, 3 explicit TLS (STARTTLS).
    quint8 UseTLS = 0;
    QString User;
    QString Password;
    QString HeloName; // empty: the client's own name
    QString Recipients;
    QString Subject;
    const QStringList* Body = nullptr;        // not owned
    const QStringList* Attachments = nullptr; // not owned
    // 0 sent; 1 no user; 2 no password; 3 refused before the login; 4 no connection (name,
    // connect, TLS, certificate); 5 failed after the login.
    quint8 Result = 0;
    QString ErrorText;
    QString BCC;
    // A CA file that the transport trusts besides the system's store (tests only).
    QString CaFile;
};

void ZymSMTPPresetPlain(TZymSMTPRecord& record);
void ZymSMTPPresetImplicitTLS(TZymSMTPRecord& record);
void ZymSMTPPresetExplicitTLS(TZymSMTPRecord& record);

// Sends the record's message; the result is also stored in the record.
quint8 ZymSMTPSend(TZymSMTPRecord& record);
QString ZymSMTPErrorText(int code);
