/*
 * Checks how RunScript cuts script lines into statements and hands them to one callback, with
 * commits going to another, while progress is reported per line. The tests compare the resulting
 * order of calls.
 */
#include "database/ib_def.h"
#include "database/schema_script.h"

#include <gtest/gtest.h>

namespace {

struct Recorder : TZymIBDefProgress
{
    // Starts at -1 so that a missing ScriptStart differs from a script of 0 lines.
    int lines = -1;
    int steps = 0;
    void ScriptStart(int count) override { lines = count; }
    void ScriptStep() override { ++steps; }
};

// Commits are noted in the same list as statements, so their order is checked too.
QStringList Statements(const QStringList& script, Recorder* progress = nullptr)
{
    QStringList calls;
    RunScript(
        script, progress, [&](const QString& s) { calls << s; },
        [&] { calls << QStringLiteral("<commit>"); });
    return calls;
}

TEST(SchemaScript, SplitsStatementsAtTheTerminator)
{
    EXPECT_EQ(
        Statements({"CREATE TABLE A (ID INTEGER);ALTER TABLE A ADD X INTEGER;commit;"}),
        (QStringList{"CREATE TABLE A (ID INTEGER)", "ALTER TABLE A ADD X INTEGER", "<commit>"}));
    // Lines are joined with a line feed, blanks after the terminator are dropped, and commit is
    // recognized in capitals and with a blank before the semicolon.
    EXPECT_EQ(Statements({"CREATE TABLE B (", "   ID INTEGER", ");  ", "COMMIT ;"}),
              (QStringList{"CREATE TABLE B (\n   ID INTEGER\n)", "<commit>"}));
}

TEST(SchemaScript, ProceduralBlocksRunWhole)
{
    Recorder progress;
    // While ^ is the terminator, the semicolon inside the body does not split it. The SET TERM
    // lines only steer the splitting and are not passed on.
    const QStringList script = {
        " ",
        "set  term ^;",
        "CREATE PROCEDURE P (A INTEGER)",
        "AS",
        "begin",
        "  update X set Y=:A where Z=1;",
        "end",
        "^",
        "SET TERM ;^",
        " ",
        "GRANT ALL ON X TO PUBLIC;",
    };
    EXPECT_EQ(Statements(script, &progress),
              (QStringList{"CREATE PROCEDURE P (A INTEGER)\nAS\nbegin\n  update X set Y=:A "
                           "where Z=1;\nend",
                           "GRANT ALL ON X TO PUBLIC"}));
    EXPECT_EQ(progress.lines, script.size());
    // Steps follow lines, not statements: 11 steps for 2 statements.
    EXPECT_EQ(progress.steps, script.size());
}

TEST(SchemaScript, NormalizeStatement)
{
    EXPECT_EQ(NormalizeStatement(QStringLiteral("  set   term  ^; ")),
              QStringLiteral("SET TERM ^;"));
}

} // namespace
