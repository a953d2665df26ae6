#include "database/datenbank.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/support/schema_database.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace vt::test {
namespace {

// Data modules are made on first use and shared; the database module frees them, the one
// made last first, while its connection is still there for their transactions.
TEST(ModuleLifecycle, ModulesGoInReverseOrderBeforeTheDatabaseModule)
{
    SchemaDatabase db;
    auto datenbank = std::make_unique<TDatenbank>();
    datenbank->dbMandant.attach(db.params());

    QStringList freed;
    const auto watch = [&freed](QObject* module, const QString& name) {
        QObject::connect(module, &QObject::destroyed, [&freed, name] {
            freed << name + (Datenbank() && Datenbank()->dbMandant.connected()
                                 ? QString()
                                 : QStringLiteral(" ohne Datenbank"));
        });
    };
    TdmPAR* par = dmPAR();
    EXPECT_EQ(dmPAR(), par);
    watch(par, QStringLiteral("PAR"));
    watch(dmRecht(), QStringLiteral("Recht"));
    watch(dmFast(), QStringLiteral("Fast"));

    // A module freed during the run is made afresh on the next use.
    delete dmRecht();
    EXPECT_EQ(freed, QStringList{QStringLiteral("Recht")});
    watch(dmRecht(), QStringLiteral("Recht neu"));

    datenbank.reset();
    EXPECT_EQ(freed, (QStringList{QStringLiteral("Recht"), QStringLiteral("Recht neu"),
                                  QStringLiteral("Fast"), QStringLiteral("PAR")}));
}

} // namespace
} // namespace vt::test
