/*
 * Keeps two plain pointers for the data forms; both are null until set, and nothing here frees
 * them.
 */
#include "framework/forms/form_database.h"

namespace {
fb::Database* formDatabase = nullptr;
fb::Transaction* formTransaction = nullptr;
} // namespace

fb::Database* QuyFormDatabase()
{
    return formDatabase;
}

void QuySetFormDatabase(fb::Database* database)
{
    formDatabase = database;
}

fb::Transaction* QuyFormTransaction()
{
    return formTransaction;
}

void QuySetFormTransaction(fb::Transaction* transaction)
{
    formTransaction = transaction;
}
