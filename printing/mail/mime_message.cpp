/*
 * Builds the complete text of an e-mail and checks beforehand that its header fields can carry
 * their values. MimeAddressList splits the typed recipients, MimeHeaderProblem tests the header
 * values, and MimeMessageText then writes the headers, the body and the files. MimeMessageText
 * does no checking of its own, so the caller must call MimeHeaderProblem first and stop when it
 * returns a text. Body and files are base64 in short lines, so their content cannot disturb the
 * structure of the message.
 */
#include "printing/mail/mime_message.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>

namespace {

const QByteArray CrLf = "\r\n";

// Control characters below 32 count as ASCII here, while 127 does not; keeping them out of
// subject, names and addresses is the task of MimeHeaderProblem.
bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 126)
            return false;
    return true;
}

// A line break inside a value would end its header line and turn the rest into a header of its
// own. Tabs are refused as well.
bool hasLineBreakOrControl(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    return false;
}

// RFC 2047 encoded words of at most 45 bytes each, never splitting a character.
QByteArray encodedWords(const QString& text)
{
    if (isAscii(text))
        return text.toUtf8();
    // 45 bytes become 60 base64 characters, and with the 12 characters around them a word has 72,
    // within the 75 that RFC 2047 allows.
    QByteArrayList words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two QChars; converting them one by one would
        // not give valid UTF-8.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const QByteArray bytes = text.mid(i, pair ? 2 : 1).toUtf8();
        if (pair)
            ++i;
        // Closes the word before the character that would overflow it: with 44 bytes collected, a
        // two-byte "ä" would make 46 and so starts the next word.
        if (chunk.size() + bytes.size() > 45) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // The line break plus a space folds the header; readers drop that space between two encoded
    // words, so the text joins up seamlessly.
    return words.join(CrLf + ' ');
}

QByteArray mailbox(const QString& name, const QString& address)
{
    if (name.isEmpty())
        return address.toUtf8();
    if (isAscii(name)) {
        QString quoted = name;
        // Backslashes go first; in the other order the ones added before the quotes would be
        // doubled.
        quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        return '"' + quoted.toUtf8() + "\" <" + address.toUtf8() + '>';
    }
    // No quotes here, since encoded words are not decoded inside a quoted string.
    return encodedWords(name) + " <" + address.toUtf8() + '>';
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    // 100 bytes, for example, give 136 characters and so lines of 76 and 60. The last line ends
    // with CR LF too, which puts a following boundary on a line of its own.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + CrLf;
    return lines;
}

QByteArray textPart(const QStringList& body)
{
    return "Content-Type: text/plain; charset=UTF-8" + CrLf + "Content-Transfer-Encoding: base64" +
           CrLf + CrLf + base64Lines(body.join(QStringLiteral("\r\n")).toUtf8());
}

// Mail programs show a PDF inline only when it is declared as one.
QByteArray contentType(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
               ? "application/pdf"
               : "application/octet-stream";
}

QByteArray filePart(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QString name = QFileInfo(file).fileName();
    QString quoted = name;
    // The name is placed between quotes below, so a quote inside it would end it early.
    quoted.remove(u'"');
    const QByteArray nameText =
        isAscii(quoted) ? '"' + quoted.toUtf8() + '"' : '"' + encodedWords(quoted) + '"';
    return "Content-Type: " + contentType(name) + "; name=" + nameText + CrLf +
           "Content-Transfer-Encoding: base64" + CrLf +
           "Content-Disposition: attachment; filename=" + nameText + CrLf + CrLf +
           base64Lines(f.readAll());
}

} // namespace

QStringList MimeAddressList(const QString& text)
{
    QStringList addresses;
    // Empty entries are dropped: "a; b,," gives a and b.
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!part.trimmed().isEmpty())
            addresses << part.trimmed();
    return addresses;
}

QString MimeHeaderProblem(const MimeMessage& message, const QStringList& bcc)
{
    if (hasLineBreakOrControl(message.subject))
        return QStringLiteral("Der Betreff enthält einen Zeilenumbruch oder ein Steuerzeichen.");
    if (hasLineBreakOrControl(message.fromName))
        return QStringLiteral(
            "Der Name des Absenders enthält einen Zeilenumbruch oder ein Steuerzeichen.");
    // Exactly one "@" with text on both sides; a domain without a dot passes. The control
    // character test is still needed beside it, because "$" also matches before a final line feed.
    static const QRegularExpression address(QStringLiteral("^[^\\s<>,;\"@]+@[^\\s<>,;\"@]+$"));
    for (const QString& a : QStringList{message.fromAddress} + message.to + bcc)
        if (hasLineBreakOrControl(a) || !address.match(a).hasMatch())
            return QStringLiteral("Die E-Mail-Adresse \"%1\" ist ungültig.").arg(a.simplified());
    // A blind copy alone is enough; the message then has no To line.
    if (message.to.isEmpty() && bcc.isEmpty())
        return QStringLiteral("Es ist kein Empfänger angegeben.");
    return QString();
}

QByteArray MimeMessageText(const MimeMessage& message)
{
    const QByteArray from = mailbox(message.fromName, message.fromAddress);
    QByteArray text;
    // The C locale keeps day and month names English, as mail headers require, and the UTC time
    // makes the fixed "+0000" right.
    text +=
        "Date: " +
        QLocale::c()
            .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"))
            .toLatin1() +
        " +0000" + CrLf;
    text += "From: " + from + CrLf;
    text += "Reply-To: " + message.fromAddress.toUtf8() + CrLf;
    if (!message.to.isEmpty())
        text += "To: " + message.to.join(QStringLiteral(", ")).toUtf8() + CrLf;
    text += "Subject: " + encodedWords(message.subject) + CrLf;
    const QString host = QSysInfo::machineHostName().isEmpty() ? QStringLiteral("localhost")
                                                               : QSysInfo::machineHostName();
    text += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
            host.toUtf8() + '>' + CrLf;
    text += "MIME-Version: 1.0" + CrLf;
    // Without files the part's own Content-Type lines continue the headers above, and its blank
    // line ends them.
    if (message.attachments.isEmpty())
        return text + textPart(message.body);

    // Base64 has no underscore, so "=_" cannot occur in the encoded parts and no line of them can
    // be taken for the boundary.
    const QByteArray boundary = "=_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    text += "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + CrLf + CrLf;
    text += "--" + boundary + CrLf + textPart(message.body);
    for (const QString& file : message.attachments)
        text += "--" + boundary + CrLf + filePart(file);
    text += "--" + boundary + "--" + CrLf;
    return text;
}
