/*
 * Downloads files from the update server through a libcurl loaded at run time. Get does the work
 * synchronously: it sets up one handle, lets onData pass the bytes to the caller's writer and
 * onProgress report and poll for cancellation, then turns the outcome into an exception or a plain
 * return. GetBytes is Get with a writer that collects into memory. A proxy set beforehand applies
 * to the following transfers until ClearProxy.
 */
#include "cashbook/update/update_transfer.h"

#include "base/errors.h"
#include "base/net/curl_library.h"

#include <QFile>
#include <QScopeGuard>
#include <QUrl>

namespace {

constexpr long ConnectTimeoutMs = 1000;

// What the two C callbacks need, reached through their user pointer. It merely points at Get's
// arguments and the cancel flag, which works because Get does not return before the transfer has
// ended.
struct Transfer
{
    const UpdateTransfer::Writer* write;
    const UpdateTransfer::Progress* progress;
    const bool* cancelled;
    qint64 maxBytes;
    qint64 received = 0;
    bool tooLarge = false;
};

size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const qint64 bytes = qint64(size * count);
    // Tested before writing, so the writer never receives more than maxBytes. With a limit of 1000
    // and 900 received, a block of 100 passes and one of 101 ends the transfer.
    if (transfer->received + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        // Taking fewer bytes than offered makes libcurl stop with a write error; tooLarge keeps
        // the real reason for Get.
        return 0;
    }
    transfer->received += bytes;
    (*transfer->write)(data, bytes);
    return size * count;
}

int onProgress(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (*transfer->progress)
        (*transfer->progress)(total, done);
    // Read after the progress call, so a Cancel made inside it takes effect at once. A non-zero
    // result makes libcurl abort.
    return *transfer->cancelled ? 1 : 0;
}

} // namespace

UpdateTransfer::UpdateTransfer(const UpdateSettings& settings) : settings_(settings) {}

QString UpdateTransfer::FileUrl(int channel, const QString& fileName) const
{
    QString server = settings_.Servers.at(std::clamp(channel, 0, 2));
    // Trailing slashes in the setting are dropped so that the joined address has just one there.
    while (server.endsWith(u'/'))
        server.chop(1);
    if (channel == 0 && settings_.ProductCode.isEmpty())
        return server + u'/' + fileName;
    return server + u'/' + settings_.ProductCode + u'/' + fileName;
}

void UpdateTransfer::ClearProxy()
{
    proxyHost_.clear();
    proxyPort_ = 0;
}

void UpdateTransfer::SetProxy(const QString& host, int port)
{
    proxyHost_ = host;
    proxyPort_ = port;
}

void UpdateTransfer::Get(const QString& url, qint64 maxBytes, const Writer& write,
                         const Progress& progress)
{
    if (QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw QuyException(
            QStringLiteral("Die Adresse des Update-Servers muss mit https:// beginnen: %1")
                .arg(url));
    QString loadError;
    const CurlLibrary* library = LoadCurlLibrary(&loadError);
    if (!library)
        throw QuyException(loadError);
    CURL* curl = library->easyInit();
    if (!curl)
        throw QuyException(QStringLiteral("Die Verbindung zum Update-Server ist nicht möglich"));
    // Reset for each transfer; otherwise a Cancel from an earlier one would abort this one at its
    // first progress call.
    cancelled_ = false;
    connected_ = true;
    // Frees the handle and clears connected_ on every way out from here, including the exceptions
    // below.
    const auto cleanup = qScopeGuard([&] {
        library->easyCleanup(curl);
        connected_ = false;
    });
    Transfer transfer{&write, &progress, &cancelled_, maxBytes};
    const QByteArray address = url.toUtf8();
    const QByteArray user = settings_.User.toUtf8();
    const QByteArray password = settings_.Password.toUtf8();
    const QByteArray caFile = QFile::encodeName(settings_.CaFile);
    const QByteArray proxy = proxyHost_.toUtf8();
    library->easySetOpt(curl, CURLOPT_URL, address.constData());
    library->easySetOpt(curl, CURLOPT_PROTOCOLS_STR, "https");
    library->easySetOpt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    library->easySetOpt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    library->easySetOpt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps user and password from following a redirect to another host.
    library->easySetOpt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
    library->easySetOpt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate matches the host name.
    library->easySetOpt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        library->easySetOpt(curl, CURLOPT_CAINFO, caFile.constData());
    library->easySetOpt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    library->easySetOpt(curl, CURLOPT_USERNAME, user.constData());
    library->easySetOpt(curl, CURLOPT_PASSWORD, password.constData());
    library->easySetOpt(curl, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs);
    library->easySetOpt(curl, CURLOPT_PROXY,
                        proxy.constData()); // empty: none, not the environment's
    if (!proxy.isEmpty())
        library->easySetOpt(curl, CURLOPT_PROXYPORT, long(proxyPort_));
    library->easySetOpt(curl, CURLOPT_WRITEFUNCTION, onData);
    library->easySetOpt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl leaves the progress callback uncalled by default; without this line Cancel would
    // have no effect.
    library->easySetOpt(curl, CURLOPT_NOPROGRESS, 0L);
    library->easySetOpt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    library->easySetOpt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = library->easyPerform(curl);
    // Comes before the general test of code, because the stop in onData arrives as a write error
    // and would be reported as an unreachable server.
    if (transfer.tooLarge)
        throw QuyException(
            QStringLiteral("Die Datei vom Update-Server ist größer als angekündigt"));
    if (code == CURLE_ABORTED_BY_CALLBACK)
        throw QuyException(QStringLiteral("Der Download wurde abgebrochen"));
    if (code != CURLE_OK)
        throw QuyException(QStringLiteral("Der Update-Server ist nicht erreichbar: %1")
                               .arg(QString::fromUtf8(library->easyStrError(code))));
    // libcurl counts a completed HTTP error reply as success, so the status needs its own test.
    // The body of such a reply has already gone to the writer; a caller must drop what it received
    // when Get raises.
    long status = 0;
    library->easyGetInfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status == 401 || status == 403)
        throw QuyException(QStringLiteral("Der Update-Server hat die Anmeldung abgelehnt"));
    if (status >= 300)
        throw QuyException(QStringLiteral("Der Update-Server meldet den Fehler %1").arg(status));
}

QByteArray UpdateTransfer::GetBytes(const QString& url, qint64 maxBytes)
{
    QByteArray bytes;
    Get(url, maxBytes, [&](const char* data, qsizetype size) { bytes.append(data, size); });
    return bytes;
}
