#pragma once

#include <QString>

// The walk's own look into the program's database: a short attachment of the embedded engine in
// the program's process for each question, so it never holds the database while the program
// backs it up or restores it.
namespace walk {

// The first column of the first row as text (empty for no row or NULL); a failure is thrown as
// std::runtime_error with the engine's message. With a password the database is a server's
// ("127.0.0.1/port:/path/file.fdb"), asked as SYSDBA through the network.
QString scalar(const QString& databaseFile, const QString& sql,
               const QString& password = QString());

} // namespace walk
