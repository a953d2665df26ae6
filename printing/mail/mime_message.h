#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of one e-mail as it goes over SMTP: headers with encoded words where a text is not
// plain ASCII, a UTF-8 body, and the files as base64 parts of a multipart message. Blind copies
// never appear in it; they are envelope recipients only.
struct MimeMessage
{
    QString fromAddress;
    QString fromName;
    QStringList to;
    QString subject;
    QStringList body;
    QStringList attachments; // files that exist
};

// The addresses of a list written with "," or ";" between them, each trimmed.
QStringList MimeAddressList(const QString& text);
// Why the message cannot be sent safely (a line break in a header field, an address that is
// no address); empty when it can.
QString MimeHeaderProblem(const MimeMessage& message, const QStringList& bcc);
// The whole message with Date and Message-ID, lines ending with CR LF.
QByteArray MimeMessageText(const MimeMessage& message);
