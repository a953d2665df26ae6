#pragma once

namespace fb {
class Database;
class Transaction;
} // namespace fb

// The connection that the data forms bind their own transactions to: the program's one
// database connection, set by the database module once it is connected.
fb::Database* QuyFormDatabase();
void QuySetFormDatabase(fb::Database* database);
// The connection's default transaction, on which data forms design the datasets that keep
// away from their own transaction.
fb::Transaction* QuyFormTransaction();
void QuySetFormTransaction(fb::Transaction* transaction);
