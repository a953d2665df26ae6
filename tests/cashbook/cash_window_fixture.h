#pragma once

#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/instances.h"
#include "database/datenbank.h"
#include "framework/forms/form_database.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/schema_database.h"

namespace vt::test {

// A shown main window over a full-schema database that the database module has opened, as the
// cash-book windows use it; the windows and modules made on demand go after each test.
class CashWindowTest : public MdiTest
{
protected:
    // Fixes the program date ("15.02.2025") and opens the database for the windows.
    void openOn(const char* programDate)
    {
        setCommandLineArguments(
            {QStringLiteral("prog"), QStringLiteral("/Systemdatum=") + QLatin1String(programDate)});
        QuyInitSystemDate();
        datenbank.dbMandant.attach(db.params());
        QuySetFormDatabase(&datenbank.dbMandant);
    }
    void TearDown() override
    {
        QuyFinalizeInstances();
        QuySetFormDatabase(nullptr);
        resetCommandLineArguments();
        QuyInitSystemDate();
        MdiTest::TearDown();
    }

    SchemaDatabase db;
    TDatenbank datenbank;
};

} // namespace vt::test
