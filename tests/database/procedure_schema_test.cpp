/*
 * Pins the number of procedures and triggers in a new database; whoever adds or removes one must
 * adjust the counts here and in the upgrade test.
 */
#include "tests/database/suite_database.h"

#include <gtest/gtest.h>

namespace {

using vt::test::SuiteDatabase;

TEST(ProcedureSchema, NewDatabaseHasEveryProcedureAndTrigger)
{
    SuiteDatabase db;
    EXPECT_EQ(
        db.value("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME STARTING 'VQ_'"),
        "179");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0"), "66");
    // All but three are selectable.
    EXPECT_EQ(db.rows("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE "
                      "RDB$PROCEDURE_TYPE = 2 ORDER BY 1"),
              (QList<QStringList>{{"VQ_BEILIS_GESAMT"}, {"VQ_CHECK_BEIMON_BI"}, {"VQ_MODULUS"}}));
}

} // namespace
