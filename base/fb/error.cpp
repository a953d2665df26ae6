/*
 * Turns a Firebird status vector into an exception that callers can query by code. ServerError
 * formats the message first, then walks the vector for engine codes and an operating-system error,
 * and finally derives the SQLCODE and its text. The vector is read during construction and not
 * kept.
 */
#include "base/fb/error.h"

#include "base/fb/client_p.h"

#include <cerrno>
#include <cstring>
#include <ibase.h>

namespace fb {

Error::Error(QString message, QString sql, QString paramValues)
    : QuyException(std::move(message)), sql_(std::move(sql)), paramValues_(std::move(paramValues))
{
}

void Error::setStatement(const QString& sql, const QString& paramValues)
{
    sql_ = sql;
    paramValues_ = paramValues;
}

RowChangedError::RowChangedError(QString sql)
    : Error(QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert "
                           "oder gelöscht."),
            std::move(sql))
{
}

namespace {

QString formatStatus(const intptr_t* vector)
{
    // The formatter takes a status object, so the vector is copied into a temporary one, which is
    // disposed of before returning.
    Firebird::IStatus* status = master()->getStatus();
    status->setErrors(vector);
    char buffer[2048];
    const unsigned length = util()->formatStatus(buffer, sizeof buffer, status);
    status->dispose();
    return QString::fromUtf8(buffer, int(length)).trimmed();
}

// A server sends its operating-system error as the text of its C library, not as the number.
int remoteErrno(const char* text)
{
    const struct
    {
        const char* text;
        int number;
    } known[] = {{"No such file or directory", ENOENT}, {"Permission denied", EACCES}};
    for (const auto& entry : known) {
        // The whole text must match; unknown texts give 0, the same as no error.
        if (std::strcmp(text, entry.text) == 0)
            return entry.number;
    }
    return 0;
}

} // namespace

ServerError::ServerError(const intptr_t* vector, QString sql, QString paramValues)
    : Error(formatStatus(vector), std::move(sql), std::move(paramValues))
{
    // Entries are a tag and one value, except isc_arg_cstring, which has a length and a pointer;
    // stepping over just one would read the pointer as a tag. The entries gds, 5, string, pointer,
    // end thus add code 5 and skip the string.
    for (const intptr_t* p = vector; *p != isc_arg_end;) {
        const intptr_t tag = *p++;
        if (tag == isc_arg_cstring) {
            p += 2;
            continue;
        }
        if (tag == isc_arg_gds)
            codes_.append(int(*p));
        else if (tag == isc_arg_unix)
            osErrno_ = int(*p);
        else if (tag == isc_arg_interpreted && osErrno_ == 0)
            osErrno_ = remoteErrno(reinterpret_cast<const char*>(*p));
        ++p;
    }
    const auto* status = reinterpret_cast<const ISC_STATUS*>(vector);
    sqlCode_ = int(isc_sqlcode(status));
    char text[512] = {};
    isc_sql_interprete(short(sqlCode_), text, sizeof text);
    sqlMessage_ = QString::fromUtf8(text).trimmed();
}

bool ServerError::isLockConflict() const
{
    // The whole vector is searched, because an update conflict can follow a more general code such
    // as isc_deadlock.
    for (const int code : {isc_lock_conflict, isc_lock_timeout, isc_deadlock, isc_update_conflict,
                           isc_concurrent_transaction}) {
        if (hasCode(code))
            return true;
    }
    return false;
}

bool ServerError::isConnectionLost() const
{
    for (const int code : {isc_lost_db_connection, isc_conn_lost, isc_att_shutdown,
                           isc_net_read_err, isc_net_write_err}) {
        if (hasCode(code))
            return true;
    }
    return false;
}

} // namespace fb
