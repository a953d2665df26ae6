#pragma once

#include "services/dm_fast.h"
#include "services/dm_par.h"
#include "tests/services/services_database_fixture.h"

#include <memory>

namespace vt::test {

// A full-schema database with the settings store and a lookup cache on it.
class FastTest : public ServicesDatabaseTest
{
protected:
    // Creates the cache (which prepares and loads) or loads it again.
    TdmFast& load()
    {
        if (fast)
            fast->LoadAll();
        else
            fast = std::make_unique<TdmFast>(datenbank, par);
        return *fast;
    }
    void setPar(const QString& name, const QString& value)
    {
        db.execute(QStringLiteral("DELETE FROM VQ_PAR WHERE NAME = '%1'").arg(name));
        db.execute(QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (%1, '%2', '%3')")
                       .arg(++parId_)
                       .arg(name, value));
    }
    QString stored(const QString& name)
    {
        return db.value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(name));
    }

    TdmPAR par{&datenbank.dbMandant};
    std::unique_ptr<TdmFast> fast;

private:
    int parId_ = 900000;
};

} // namespace vt::test
