/*
 * Sends one mail over SMTP with libcurl and sorts the outcome into a small result code.
 * ZymSMTPSend first tests login data and headers, then loads the library, builds the message, sets
 * up the transfer and runs it, blocking until it ends. During the run libcurl calls readMessage
 * for the data and watchReplies for the server's answers; both work on one Transfer object on the
 * stack. Its last reply and login flag then help to tell the failures apart. The presets only set
 * port and TLS mode and must be called before the send.
 */
#include "printing/mail/zym_smtp.h"

#include "base/net/curl_library.h"
#include "printing/mail/mime_message.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// 30 seconds to connect and 5 minutes for the whole transfer, large attachments included.
constexpr long ConnectTimeoutMs = 30000;
constexpr long OverallTimeoutMs = 300000;

// What one transfer needs while libcurl runs it: the message to read, and what the server said.
struct Transfer
{
    QByteArray message;
    qsizetype sent = 0;
    QString lastReply;
    bool loggedIn = false;
};

// Hands over the next piece and moves the position on. With a 16384-byte buffer a message of 40000
// bytes goes out as 16384, 16384 and 7232 bytes; the following call returns 0, which tells libcurl
// that the message is complete.
size_t readMessage(char* buffer, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const qsizetype n =
        std::min<qsizetype>(qsizetype(size * count), transfer->message.size() - transfer->sent);
    memcpy(buffer, transfer->message.constData() + transfer->sent, size_t(n));
    transfer->sent += n;
    return size_t(n);
}

// Watches the server's replies only; what the client sends (the login among it) is never kept.
int watchReplies(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    // Server replies of the SMTP dialogue arrive as incoming headers. The data has no terminating
    // zero, so the size must be used. libcurl expects 0 as the return value in every case.
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto* transfer = static_cast<Transfer*>(user);
    const QString reply = QString::fromUtf8(data, qsizetype(size)).trimmed();
    if (reply.isEmpty())
        return 0;
    transfer->lastReply = reply;
    // 235 is the SMTP reply to a successful login; later failures are judged by this flag.
    if (reply.startsWith(QStringLiteral("235")))
        transfer->loggedIn = true;
    return 0;
}

// Failures of the way to the server: name lookup, connecting, timeouts, TLS and certificates, or
// an unusable address. They become result 4.
bool isConnectionFailure(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_URL_MALFORMAT:
        return true;
    default:
        return false;
    }
}

// TLS mode 0 is plain, 1 is encrypted from the first byte, and any other value, such as the 3 of
// the explicit preset, starts plain and must then switch to TLS.
void preset(TZymSMTPRecord& record, int port, quint8 tls)
{
    record.Port = port;
    record.UseTLS = tls;
}

// Owns the list for libcurl, which keeps just the pointer; the object must therefore outlive the
// transfer.
class CurlList
{
public:
    explicit CurlList(const CurlLibrary& curl) : curl_(curl) {}
    ~CurlList() { curl_.slistFreeAll(list_); }
    void append(const QString& text)
    {
        // The append returns the head of the list, which is new for the first entry, so it has to
        // be stored each time.
        list_ = curl_.slistAppend(list_, text.toUtf8().constData());
    }
    curl_slist* list() const { return list_; }

private:
    const CurlLibrary& curl_;
    curl_slist* list_ = nullptr;
};

// Sets the code in the record and returns the same one, so the two cannot differ.
quint8 finish(TZymSMTPRecord& record, quint8 result, const QString& errorText)
{
    record.Result = result;
    record.ErrorText = errorText;
    return result;
}

} // namespace

void ZymSMTPPresetPlain(TZymSMTPRecord& record)
{
    preset(record, 25, 0);
}

void ZymSMTPPresetImplicitTLS(TZymSMTPRecord& record)
{
    preset(record, 465, 1);
}

void ZymSMTPPresetExplicitTLS(TZymSMTPRecord& record)
{
    preset(record, 587, 3);
}

quint8 ZymSMTPSend(TZymSMTPRecord& record)
{
    // The password is tested first; neither test touches the network.
    if (record.Password.isEmpty())
        return finish(record, 2, QString());
    if (record.User.isEmpty())
        return finish(record, 1, QString());

    MimeMessage message;
    message.fromAddress = record.FromAddress.trimmed();
    // Without a name the address also serves as the display name.
    message.fromName = record.FromName.isEmpty() ? message.fromAddress : record.FromName;
    message.to = MimeAddressList(record.Recipients);
    message.subject = record.Subject;
    if (record.Body)
        message.body = *record.Body;
    // Entries that name no existing file are left out, and the mail goes without them.
    if (record.Attachments)
        for (const QString& file : *record.Attachments)
            if (QFileInfo(file).isFile())
                message.attachments << file;
    const QStringList bcc = MimeAddressList(record.BCC);
    // Tested before the library is loaded, so a bad address or subject is reported without
    // contacting the server.
    const QString problem = MimeHeaderProblem(message, bcc);
    if (!problem.isEmpty())
        return finish(record, 3, problem);

    QString loadError;
    const CurlLibrary* library = LoadCurlLibrary(&loadError);
    if (!library)
        return finish(record, 4, loadError);
    CURL* curl = library->easyInit();
    if (!curl)
        return finish(record, 4, QStringLiteral("Der SMTP-Client kann nicht gestartet werden."));

    Transfer transfer;
    transfer.message = MimeMessageText(message);
    // The path of an SMTP address is the name the client greets with.
    const QString scheme = record.UseTLS == 1 ? QStringLiteral("smtps") : QStringLiteral("smtp");
    // The name is percent-encoded because it forms the path; when it is empty, libcurl greets with
    // the local host name.
    const QString url = scheme + QStringLiteral("://") + record.Host.trimmed() + u':' +
                        QString::number(record.Port) + u'/' +
                        QString::fromLatin1(QUrl::toPercentEncoding(record.HeloName));
    CurlList recipients(*library);
    // Blind copies enter here and not in the message text, so the server delivers to them without
    // the other recipients seeing them.
    for (const QString& address : message.to + bcc)
        recipients.append(u'<' + address + u'>');
    // Zeroed, so that an empty first character later shows that libcurl left no detailed text.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // libcurl copies the string options, so the temporary byte arrays may end with each call. The
    // recipient list, the transfer and the error buffer are kept as pointers and must live until
    // the cleanup.
    library->easySetOpt(curl, CURLOPT_URL, url.toUtf8().constData());
    // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, instead of sending the
    // login unencrypted.
    library->easySetOpt(curl, CURLOPT_USE_SSL,
                        record.UseTLS == 0 ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
    // Sets TLS 1.2 as the lowest version accepted.
    library->easySetOpt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!record.CaFile.isEmpty())
        library->easySetOpt(curl, CURLOPT_CAINFO, QFile::encodeName(record.CaFile).constData());
    library->easySetOpt(curl, CURLOPT_USERNAME, record.User.toUtf8().constData());
    library->easySetOpt(curl, CURLOPT_PASSWORD, record.Password.toUtf8().constData());
    library->easySetOpt(curl, CURLOPT_MAIL_FROM,
                        (u'<' + message.fromAddress + u'>').toUtf8().constData());
    library->easySetOpt(curl, CURLOPT_MAIL_RCPT, recipients.list());
    library->easySetOpt(curl, CURLOPT_READFUNCTION, readMessage);
    library->easySetOpt(curl, CURLOPT_READDATA, &transfer);
    // Makes libcurl send a message, which it fetches through the read function.
    library->easySetOpt(curl, CURLOPT_UPLOAD, 1L);
    library->easySetOpt(curl, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs);
    library->easySetOpt(curl, CURLOPT_TIMEOUT_MS, OverallTimeoutMs);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    library->easySetOpt(curl, CURLOPT_NOSIGNAL, 1L);
    library->easySetOpt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    library->easySetOpt(curl, CURLOPT_DEBUGFUNCTION, watchReplies);
    library->easySetOpt(curl, CURLOPT_DEBUGDATA, &transfer);
    // The debug function is called only in verbose mode; without this line no reply and no login
    // would be noticed.
    library->easySetOpt(curl, CURLOPT_VERBOSE, 1L);

    const CURLcode code = library->easyPerform(curl);
    library->easyCleanup(curl);
    if (code == CURLE_OK)
        return finish(record, 0, QString());

    QString text = QString::fromUtf8(errorBuffer[0] ? errorBuffer : library->easyStrError(code));
    if (!transfer.lastReply.isEmpty())
        text += QStringLiteral("\r") + transfer.lastReply;
    // Connection failures come first, so a timeout after the login is still 4. Of the rest, a
    // recipient refused after the login gives 5 and a refused login gives 3.
    if (isConnectionFailure(code))
        return finish(record, 4, text);
    return finish(record, transfer.loggedIn ? 5 : 3, text);
}

// General text for a code; 4 and 5 share the default, as their details are in the record's
// ErrorText.
QString ZymSMTPErrorText(int code)
{
    switch (code) {
    case 1:
    case 2:
        return QStringLiteral("Der Username oder das Passwort sind falsch.");
    case 3:
        return QStringLiteral("Die Verbindung wurde vom Host abgelehnt.");
    default:
        return QStringLiteral("Unbekannter SMTP-Fehler");
    }
}
