/*
 * Shows database errors in one box, built from the error, the last SQL and the caller's text.
 * QuyShowDbError first leaves out errors already shown and lost connections handed to their
 * handler, and marks what it shows. The QuyOpenSQLShown pair wraps QuyOpenSQL with it and raises
 * the error on.
 */
#include "base/db/db_error_report.h"

#include "base/clipboard.h"
#include "base/db/db_connection_lost.h"
#include "base/db/db_engine_errors.h"
#include "base/db/db_exec.h"
#include "base/db/db_last_sql.h"
#include "base/developer_flag.h"
#include "base/errors.h"
#include "base/fb/error.h"
#include "base/message_boxes.h"
#include "base/message_sink.h"
#include "base/shown_errors.h"

namespace {

// Appends the part on a line of its own, once the text holds anything.
void appendLine(QString& text, const QString& part)
{
    if (!text.isEmpty())
        text += QLatin1Char('\r');
    text += part;
}

} // namespace

void QuyShowDbError(const std::exception& error, const QString& callerText)
{
    // A handler further down showed it already and raised it again.
    if (QuyErrorWasShown(error) || QuyHandOverConnectionLost(error))
        return;
    if (QuyIsMeinComputer()) {
        QuySqlToClipboard(QuyLastSql());
        messageSink().beep();
    }
    const QChar cr = QLatin1Char('\r');
    // Tested ahead of fb::Error, so an engine error gets its codes and German sentence.
    if (const auto* server = dynamic_cast<const fb::ServerError*>(&error)) {
        QuyErrorBox(QuyWithEngineErrorSentence(
            error, server->sqlMessage() + cr + server->firebirdMessage() + cr +
                       QString::number(server->errorCode()) + cr + QuyLastSql() + cr + callerText));
    } else if (const auto* client = dynamic_cast<const fb::Error*>(&error)) {
        QString text;
        appendLine(text, client->message());
        appendLine(text, QuyLastSql());
        appendLine(text, callerText);
        if (!text.isEmpty())
            QuyErrorBox(text);
    } else {
        QString text;
        appendLine(text, QuyExceptionText(error));
        appendLine(text, QuyLastSql());
        appendLine(text, callerText);
        QuyErrorBox(text);
    }
    // Lets a handler further up, which catches the same error raised again, return at once.
    QuyMarkErrorShown(error);
}

namespace {

template <class Open> void openShown(const QString& sql, Open open)
{
    try {
        open();
    } catch (const std::exception& error) {
        QuyShowDbError(error, sql);
        // Rethrows the same object, so its mark stays valid. A handed-over connection loss carries
        // no mark, but further up it is handed over again and stays silent.
        throw;
    }
}

} // namespace

void QuyOpenSQLShown(fb::DataSet& dataSet, const QString& sql, bool convert)
{
    openShown(sql, [&] { QuyOpenSQL(dataSet, sql, convert); });
}

void QuyOpenSQLShown(fb::DataSet& dataSet, const QString& sql, QuySqlParams params)
{
    openShown(sql, [&] { QuyOpenSQL(dataSet, sql, params); });
}
