/*
 * Stores or clears password hashes through AdrRows; the query only supplies the transaction, which
 * must be set.
 */
#include "services/user_passwords.h"

#include "base/fb/query.h"
#include "services/tables/adr_rows.h"

void QuyStoreBearbeiterPasswort(fb::Query& query, int userId, qint32 hash)
{
    AdrRows(*query.transaction()).setPasswort(userId, hash);
}

void QuyClearBearbeiterPasswoerter(fb::Query& query)
{
    AdrRows(*query.transaction()).clearPasswoerter();
}
