#pragma once

// The users' password hashes (VQ_ADR.PASSWORT), written through AdrRows. The hash goes in as
// a secret parameter, so no statement trace shows it. Both run on the caller's transaction.
#include <QtGlobal>

namespace fb {
class Query;
}

void QuyStoreBearbeiterPasswort(fb::Query& query, int userId, qint32 hash);
// Removes the passwords of every user (kind "B").
void QuyClearBearbeiterPasswoerter(fb::Query& query);
