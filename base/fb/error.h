#pragma once

#include "base/errors.h"

#include <QList>
#include <QString>

namespace fb {

// An error of the database access layer. Carries the statement that was running and its
// parameter values, so that an error report can show what failed.
class Error : public QuyException
{
public:
    explicit Error(QString message, QString sql = {}, QString paramValues = {});

    const QString& sql() const { return sql_; }
    // One "NAME = value" line per parameter.
    const QString& paramValues() const { return paramValues_; }
    void setStatement(const QString& sql, const QString& paramValues);

    // True for an error the Firebird engine reported; false for one of this layer itself.
    virtual bool isServerError() const { return false; }

private:
    QString sql_;
    QString paramValues_;
};

// An error the Firebird engine reported, with its status vector.
class ServerError : public Error
{
public:
    // Built from a status vector in the classic layout (isc_arg_* tagged entries).
    explicit ServerError(const intptr_t* statusVector, QString sql = {}, QString paramValues = {});

    bool isServerError() const override { return true; }

    // The first and the second error code of the status vector (0 when there is none).
    int errorCode() const { return codes_.value(0); }
    int secondaryCode() const { return codes_.value(1); }
    const QList<int>& codes() const { return codes_; }
    bool hasCode(int code) const { return codes_.contains(code); }
    // A row another transaction holds or changed meanwhile: lock conflict, lock timeout,
    // deadlock or update conflict.
    bool isLockConflict() const;
    // The connection broke off: the server stopped or restarted, or the network is gone.
    bool isConnectionLost() const;
    // The operating system's error number, 0 when the status carries none.
    int osErrno() const { return osErrno_; }
    int sqlCode() const { return sqlCode_; }
    // The SQLCODE's text and the engine's own message.
    const QString& sqlMessage() const { return sqlMessage_; }
    const QString& firebirdMessage() const { return message(); }

private:
    QList<int> codes_;
    int osErrno_ = 0;
    int sqlCode_ = 0;
    QString sqlMessage_;
};

// A row to be updated or deleted was changed or deleted by another workstation since it was read;
// its text is meant for the user.
class RowChangedError : public Error
{
public:
    explicit RowChangedError(QString sql);
};

} // namespace fb
