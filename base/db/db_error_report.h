#pragma once

#include "base/db/db_exec.h"

#include <QString>
#include <exception>

// Shows a caught error in the error box with the last SQL and the caller's text: for an engine
// error its SQL message, Firebird message and error code too, for any other error its message.
// An error already shown (and raised again to this handler) is not shown twice. Raises nothing;
// the caller decides what follows (as a rule a rollback). On a developer machine the last SQL
// also goes to the clipboard.
void QuyShowDbError(const std::exception& error, const QString& callerText);

// A window's list opened with QuyOpenSQL: a failure is shown with the statement as caller text,
// then raised on, so the window's own flow stops as with any database error.
void QuyOpenSQLShown(fb::DataSet& dataSet, const QString& sql, bool convert);
void QuyOpenSQLShown(fb::DataSet& dataSet, const QString& sql, QuySqlParams params);
