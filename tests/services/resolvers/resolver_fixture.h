#pragma once

#include "services/dm_adr.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_gruppe.h"
#include "services/resolvers/dm_get_kita.h"
#include "services/resolvers/dm_get_qiv.h"
#include "services/resolvers/resolver_lookups.h"
#include "tests/services/services_database_fixture.h"

#include <QHash>
#include <QPair>

namespace vt::test {

// Display texts from tables the test fills.
class FakeResolverLookups final : public TResolverLookups
{
public:
    QHash<int, QPair<QString, QString>> univers; // id -> short, long text
    QHash<QString, QString> banks;
    QHash<int, QString> users;
    QHash<int, QString> staff;
    QHash<QString, QString> settings;
    QHash<QString, QString> status; // "title;letter" -> caption

    QString GetUniversKurz(int id) override { return univers.value(id).first; }
    QString GetUniversBez(int id) override { return univers.value(id).second; }
    QString GetBankKurz(const QString& blz) override { return banks.value(blz); }
    QString GetBearbeiterKurz(int id) override { return users.value(id); }
    QString GetMitarbeiterKurz(int id) override { return staff.value(id); }
    QString GetGruppenartNr(int art) override { return art == 1 ? QStringLiteral("I") : QString(); }
    QString GetGruppenartBez(int art) override
    {
        return art == 1 ? QStringLiteral("Gruppe mit Kindern von 2 Jahren bis zur Einschulung")
                        : QString();
    }
    QString GetStatusBez(int titelId, const QString& letter) override
    {
        return status.value(QString::number(titelId) + u';' + letter);
    }
    QString GetFreiesFeldBez(const QString& key) override { return settings.value(key); }
};

// The full-schema database with the resolvers on the database module's connection; the shared
// instances go with the test, so none keeps a row or a connection of another test.
class ResolverTest : public ServicesDatabaseTest
{
protected:
    ResolverTest() { setResolverLookups(&lookups); }
    ~ResolverTest() override
    {
        delete dmGetKita();
        delete dmGetGruppe();
        delete dmGetQIV();
        delete dmGetAdr();
        delete dmAdr();
        setResolverLookups(nullptr);
    }

    FakeResolverLookups lookups;
};

} // namespace vt::test
