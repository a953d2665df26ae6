#pragma once

#include "base/fb/database.h"

#include <QString>

// The connection that the shared services bind their transactions to, and new row ids. Until
// the database module takes this over, whoever opens the database (the start, a test) sets it.
fb::Database* QuyServicesDatabase();
void QuySetServicesDatabase(fb::Database* database);
// The next value of the generator named like the table, in one atomic step; it is never handed
// out twice, whatever becomes of the caller's transaction.
int QuyServicesNextId(const QString& generator);
