#pragma once

#include <QString>
#include <QStringList>

// Checks of the start before anything is opened or created: a connection file must name its
// database, and a local database that does not exist is made only where that is wanted. A
// mistyped path or an unmounted share must never show the user a new, empty cash book.

// Refuses (QuyException naming the file and the line) a connection file that is empty,
// truncated or lacks a DATABASE value.
void CheckIBConfDatabaseLine(const QString& confFile, const QStringList& lines);

// For a local database file that does not exist: the program's own default database is created
// with its folder; in a folder that does not exist nothing is created (QuyException naming the
// folder); otherwise the user is asked whether to create it ("Nein": QuyAbort), which a
// headless first start on a developer workstation answers with yes. True when the file is to be
// created.
bool ConfirmNewDatabaseFile(const QString& databaseFile, const QString& defaultDatabase);
