#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Root of the program's own exceptions. Caught where the user is to see a message, and by the
// application object for whatever escapes an event handler.
class QuyException : public std::exception
{
public:
    explicit QuyException(QString message) : message_(std::move(message)), utf8_(message_.toUtf8())
    {
    }

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The text of any exception: the program's own message, else what() read as UTF-8.
inline QString QuyExceptionText(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const QuyException*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

// A silent abort: ends the current action without any message.
class QuyAbort : public QuyException
{
public:
    QuyAbort() : QuyException(QString()) {}
};
