/*
 * Installs the record services and runs two of the hooks they register for start-up, the template
 * import and the drawing of an account number, against the test database.
 */
#include "database/korrektur.h"
#include "database/startup_hooks.h"
#include "services/record_services.h"
#include "tests/services/records_fixture.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>

using namespace vt::test;

namespace {

class DruckvImportStartupTest : public RecordsTest
{
protected:
    // The hooks are shared by the whole process, so they are copied before the test and put back
    // after it. One of them is set below to a lambda that refers to a local folder and must not
    // outlive the test.
    DruckvImportStartupTest() : saved(databaseHooks()) {}
    ~DruckvImportStartupTest() override { databaseHooks() = saved; }

    DatabaseHooks saved;
};

TEST_F(DruckvImportStartupTest, StartUpHooksImportTemplatesAndDrawAccounts)
{
    TempDir templates;
    QDir().mkpath(templates.file("Briefpapier"));
    for (const QString& name : {QString("rd_manu.dat"), QString("Briefpapier/Brief.vor")}) {
        QFile file(templates.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    InstallRecordServices();
    DatabaseHooks& hooks = databaseHooks();
    EXPECT_FALSE(KorrekturSteps().empty());
    EXPECT_FALSE(StructureKorrekturSteps().empty());

    ASSERT_TRUE(hooks.importStandardDruckvorlagen);
    hooks.getDruckvorlagenPfad = [] { return QString(); };
    EXPECT_EQ(hooks.importStandardDruckvorlagen(0), 0);
    hooks.getDruckvorlagenPfad = [&templates] { return templates.path(); };
    // rd_manu.dat only marks the folder, so Brief.vor is the single file counted.
    EXPECT_EQ(hooks.importStandardDruckvorlagen(0), 1);
    // Committed in a transaction of its own.
    EXPECT_EQ(db.count("SELECT * FROM VQ_DRUCKV WHERE FREIGEGEBEN = 'J'"), 1);

    ASSERT_TRUE(hooks.newPersonenkonto);
    EXPECT_EQ(hooks.newPersonenkonto(1, "P%", 500, 600, 3), "P05-00");
}

} // namespace
