#include "framework/forms/form_database.h"

namespace {
fb::Database* formDatabase = nullptr;
}

fb::Database* QuyFormDatabase()
{
    return formDatabase;
}

void QuySetFormDatabase(fb::Database* database)
{
    formDatabase = database;
}
