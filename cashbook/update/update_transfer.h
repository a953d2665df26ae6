#pragma once

#include "cashbook/update/update_settings.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Fetches files from the update server: HTTPS only with the peer and host checked, basic
// authentication with the installation's user, redirects followed to HTTPS alone and never
// with the credentials to another host, a connect time-out of one second, an optional proxy.
// Every failure raises a QuyException with a German message; the password never appears in it.
class UpdateTransfer
{
public:
    explicit UpdateTransfer(const UpdateSettings& settings);

    // The file's address on the channel's server.
    QString FileUrl(int channel, const QString& fileName) const;

    void ClearProxy();
    void SetProxy(const QString& host, int port);

    // Hands the received bytes to write, at most maxBytes of them (more is an error); progress
    // hears the announced total and the bytes so far and may call Cancel.
    using Writer = std::function<void(const char* data, qsizetype size)>;
    using Progress = std::function<void(qint64 total, qint64 done)>;
    void Get(const QString& url, qint64 maxBytes, const Writer& write,
             const Progress& progress = {});
    QByteArray GetBytes(const QString& url, qint64 maxBytes);

    bool Connected() const { return connected_; }
    // Ends the running transfer; Get then raises.
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

private:
    UpdateSettings settings_;
    QString proxyHost_;
    int proxyPort_ = 0;
    bool connected_ = false;
    bool cancelled_ = false;
};
