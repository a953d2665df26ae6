/*
 * Holds the single lookup object through which ids become texts. Until one is installed, and again
 * after null is installed, the fallback answers with empty texts.
 */
#include "services/resolver_lookups.h"

namespace {

class EmptyLookups final : public TResolverLookups
{
public:
    QString GetUniversKurz(int) override { return {}; }
    QString GetUniversBez(int) override { return {}; }
    QString GetBankKurz(const QString&) override { return {}; }
    QString GetBearbeiterKurz(int) override { return {}; }
    QString GetMitarbeiterKurz(int) override { return {}; }
    QString GetGruppenartNr(int) override { return {}; }
    QString GetGruppenartBez(int) override { return {}; }
    QString GetStatusBez(int, const QString&) override { return {}; }
    QString GetFreiesFeldBez(const QString&) override { return {}; }
};

EmptyLookups emptyLookups;
TResolverLookups* installed = nullptr;

} // namespace

TResolverLookups& resolverLookups()
{
    return installed ? *installed : emptyLookups;
}

void setResolverLookups(TResolverLookups* lookups)
{
    // Only the pointer is kept, so the object must live until another one or null is installed.
    installed = lookups;
}
