#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Root of the program's own exceptions. Caught where the user is to see a message, and by the
// application object for whatever escapes an event handler.
class QuyException : public std::exception
{
public:
    explicit QuyException(QString message)
        : message_(std::move(message)), utf8_(message_.toUtf8())
    {
    }

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A silent abort: ends the current action without any message.
class QuyAbort : public QuyException
{
public:
    QuyAbort() : QuyException(QString()) {}
};
