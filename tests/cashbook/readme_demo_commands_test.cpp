/*
 * Runs the demo-data commands exactly as the README prints them, so a change to either the text or
 * the program can fail here. The commands are cut out of the README, the folder placeholder is
 * replaced by a path in a fresh temporary home, and one shell runs them all. The outcome is judged
 * from outside the program: by exit code, by stderr and by the files left in the folder.
 */
#include "base/fb/database.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "tests/cashbook/program_process.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// The commands of the README's section on demo data, as a user would paste them into a shell.
QStringList readmeCommands()
{
    QFile file(QStringLiteral(VT_README));
    // An unreadable file gives an empty list, which the tests' check for two commands reports as a
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## Demo data\n"));
    // Starts one character later because the section's own heading also matches "\n## " at start.
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    QStringList commands;
    // Four leading spaces mark a code line in Markdown. Each such line counts as a command of its
    // own, so a command wrapped over two lines would break the count of two.
    for (const QString& line : text.mid(start, end - start).split(u'\n'))
        if (line.startsWith(QStringLiteral("    ")))
            commands.append(line.trimmed());
    return commands;
}

struct ShellRun
{
    // Stays -1 when the shell times out or crashes, which differs from both exit codes the tests
    // expect.
    int exitCode = -1;
    QString said;
};

ShellRun runCommands(const TempDir& home, const QStringList& commands)
{
    QProcess shell;
    prepareProgram(shell, home);
    // The tests search stderr for the boxes' texts, so standard output must not be mixed into it.
    shell.setProcessChannelMode(QProcess::SeparateChannels);
    shell.setWorkingDirectory(QFileInfo(programFile()).absolutePath() + QStringLiteral("/../.."));
    QProcessEnvironment environment = shell.processEnvironment();
    // The commands must name the platform themselves if they need one; a value inherited from the
    // test run would hide its absence in the README.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    shell.setProcessEnvironment(environment);
    // With -e the shell stops at the first failing command and exits with that command's code.
    shell.start(QStringLiteral("sh"), {QStringLiteral("-ec"), commands.join(u'\n')});
    ShellRun run;
    // Four minutes. A command that waits for input ends up here and is killed.
    if (!shell.waitForFinished(240000)) {
        shell.kill();
        shell.waitForFinished();
        return run;
    }
    run.exitCode = shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
    run.said = QString::fromUtf8(shell.readAllStandardError());
    return run;
}

QString parameter(const QString& databaseFile, const char* name)
{
    fb::ConnectionParams params;
    params.database = databaseFile;
    fb::Database database;
    database.attach(params);
    fb::Transaction transaction(&database);
    fb::Query query(&transaction);
    query.setSql(
        QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(QLatin1String(name)));
    query.execute();
    // A parameter without a row reads as an empty string.
    const QString value = query.eof() ? QString() : query.field(0).asString();
    query.close();
    transaction.commit();
    return value;
}

} // namespace

// The README's commands make a Saxon demo database in an empty folder, and nothing waits.
TEST(ReadmeDemoCommands, MakeADemoDatabaseFromNothing)
{
    const QStringList commands = readmeCommands();
    ASSERT_EQ(commands.size(), 2) << commands.join(u'\n').toStdString();
    TempDir home;
    const QString folder = home.file(QStringLiteral("demo-sn"));
    QStringList pasted;
    // replace changes its string in place, so it works on a copy of the constant command.
    for (const QString& command : commands)
        pasted.append(QString(command).replace(QStringLiteral("<Ordner>"), folder));

    const ShellRun run = runCommands(home, pasted);
    EXPECT_EQ(run.exitCode, 0) << run.said.toStdString();
    // Boxes are told on stderr and answered at once; none of them is an error.
    EXPECT_FALSE(run.said.contains(QStringLiteral("Fehler:"))) << run.said.toStdString();
    const QString databaseFile = folder + QStringLiteral("/demo.fdb");
    ASSERT_TRUE(QFileInfo::exists(databaseFile));
    EXPECT_EQ(parameter(databaseFile, "DEMODATENENABLED"), QStringLiteral("Ja"));
    EXPECT_EQ(parameter(databaseFile, "DEMODATEN"), QStringLiteral("32"));
}

// The same commands with a state that does not exist: a German error, exit code 1, and neither
// database nor connection file stays.
TEST(ReadmeDemoCommands, AnUnknownStateLeavesNothingBehind)
{
    const QStringList commands = readmeCommands();
    ASSERT_EQ(commands.size(), 2);
    TempDir home;
    const QString folder = home.file(QStringLiteral("demo-xy"));
    // Should the README no longer contain the SN switch, nothing is replaced, the run succeeds and
    // the check for exit code 1 fails.
    QStringList pasted;
    for (const QString& command : commands)
        pasted.append(
            QString(command)
                .replace(QStringLiteral("<Ordner>"), folder)
                .replace(QStringLiteral("/InstallDemo=SN"), QStringLiteral("/InstallDemo=XY")));

    const ShellRun run = runCommands(home, pasted);
    EXPECT_EQ(run.exitCode, 1) << run.said.toStdString();
    EXPECT_TRUE(run.said.contains(QStringLiteral("Das Bundesland \"XY\" des Schalters "
                                                 "\"/InstallDemo=\" ist unbekannt.")))
        << run.said.toStdString();
    // Holds for an empty folder as well as for one that was never made.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}
