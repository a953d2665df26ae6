/*
 * Routes display-text requests to an installed replacement or, without one, to the lookup cache.
 * The forwarding object holds no data and calls dmFast() on each request, so merely obtaining the
 * lookups does not touch the cache.
 */
#include "services/resolvers/resolver_lookups.h"

#include "services/cache/dm_fast.h"

namespace {

// The lookup cache, created and loaded on first use.
class FastLookups final : public TResolverLookups
{
public:
    QString GetUniversKurz(int id) override { return dmFast()->GetUniversKurz(id); }
    QString GetUniversBez(int id) override { return dmFast()->GetUniversBez(id); }
    QString GetBankKurz(const QString& blz) override { return dmFast()->GetBankKurz(blz); }
    QString GetBearbeiterKurz(int id) override { return dmFast()->GetBearbeiterKurz(id); }
    QString GetMitarbeiterKurz(int id) override { return dmFast()->GetMitarbeiterKurz(id); }
    QString GetGruppenartNr(int art) override { return dmFast()->GetGruppenartNr(art); }
    QString GetGruppenartBez(int art) override { return dmFast()->GetGruppenartBez(art); }
    QString GetStatusBez(int titelId, const QString& status) override
    {
        return dmFast()->GetStatusBez(titelId, status);
    }
    QString GetFreiesFeldBez(const QString& key) override
    {
        return dmFast()->GetFreiesFeldBez(key);
    }
};

FastLookups fastLookups;
// Not owned: the installed object must outlive its use here, and setResolverLookups(nullptr)
// belongs before its destruction.
TResolverLookups* installed = nullptr;

} // namespace

TResolverLookups& resolverLookups()
{
    // Chosen anew on each call, so a reference kept by a caller does not follow a later
    // installation.
    return installed ? *installed : fastLookups;
}

void setResolverLookups(TResolverLookups* lookups)
{
    installed = lookups;
}
