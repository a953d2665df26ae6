#include "database/ddl_text.h"
#include "database/ib_def.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(DdlScript, CreateScriptOfOneDomainAndTable)
{
    TZymIBDef def;
    def.addDomain(QStringLiteral("VQ_ID"), QStringLiteral("INTEGER"));
    def.addTable(QStringLiteral("VQ_X"))
        .addField(QStringLiteral("ID"), QStringLiteral("VQ_ID"))
        .setPrimaryIndex();
    QStringList script;
    def.GetCreateScript(script);
    EXPECT_EQ(script, (QStringList{
                          "CREATE DOMAIN VQ_ID AS INTEGER;",
                          "CREATE TABLE VQ_X (",
                          "   ID VQ_ID NOT NULL,",
                          "   CONSTRAINT PK_VQ_X PRIMARY KEY (ID)",
                          ");",
                          "commit;",
                      }));
}

} // namespace
