#pragma once

namespace fb {
class Database;
}

// The connection that the data forms bind their own transactions to: the program's one
// database connection, set by the database module once it is connected.
fb::Database* QuyFormDatabase();
void QuySetFormDatabase(fb::Database* database);
