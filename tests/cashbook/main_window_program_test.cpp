#include "base/fb/database.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "tests/cashbook/program_process.h"
#include "tests/support/schema_template.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vt::test;

namespace {

// The connection file t.IBConf in the temporary folder for an embedded database.
void writeConf(const TempDir& home, const QString& databaseFile)
{
    QFile conf(home.file(QStringLiteral("t.IBConf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("DATABASE=" + QFile::encodeName(databaseFile) + "\r\n");
}

// Runs the program with its home and data folders in the temporary folder; the exit code, or
// -1 when it did not end on its own.
int runProgram(const TempDir& home, const QStringList& arguments)
{
    QProcess process;
    prepareProgram(process, home);
    process.start(programFile(), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString text(fb::Transaction& transaction, const QString& sql)
{
    fb::Query query(&transaction);
    query.setSql(sql);
    query.execute();
    return query.eof() ? QString() : query.field(0).asString();
}

int scalar(fb::Transaction& transaction, const QString& sql)
{
    fb::Query query(&transaction);
    query.setSql(sql);
    query.execute();
    return query.eof() ? 0 : query.field(0).asInteger();
}

} // namespace

// A headless first start on a developer workstation: nothing asked, the database made with
// federal state 10 and marked as backed up today.
TEST(MainProgram, HaltCreatesTheDatabaseOnceAndEnds)
{
    ASSERT_TRUE(QFileInfo::exists(programFile())) << programFile().toStdString();
    TempDir home;
    QFile(home.file(QStringLiteral(".vaxo-entwickler"))).open(QIODevice::WriteOnly);
    const QString databaseFile = home.file(QStringLiteral("t.fdb"));
    writeConf(home, databaseFile);
    const QStringList arguments = {QStringLiteral("/Datenbank=") + home.file("t.IBConf"),
                                   QStringLiteral("/OHNEERSTESCHRITTE"), QStringLiteral("/HALT")};

    ASSERT_EQ(runProgram(home, arguments), 0);
    ASSERT_TRUE(QFileInfo::exists(databaseFile));
    ASSERT_EQ(runProgram(home, arguments), 0);

    // The database, its folders, the data folders and the logs are the user's alone.
    const QStringList madeByTheTest = {home.file(QStringLiteral("t.IBConf")),
                                       home.file(QStringLiteral(".vaxo-entwickler"))};
    QStringList open;
    for (QDirIterator it(home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        struct stat info = {};
        if (!madeByTheTest.contains(path) &&
            ::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISLNK(info.st_mode) &&
            (info.st_mode & 077) != 0)
            open += path;
    }
    EXPECT_TRUE(open.isEmpty()) << open.join(u' ').toStdString();

    fb::ConnectionParams params;
    params.database = databaseFile;
    fb::Database database;
    database.attach(params);
    fb::Transaction transaction(&database);
    EXPECT_GE(scalar(transaction, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                 "RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL")),
              168);
    EXPECT_GT(
        scalar(transaction,
               QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0")),
        0);
    EXPECT_EQ(scalar(transaction, QStringLiteral("SELECT COUNT(*) FROM VQ_LOGBUCH WHERE "
                                                 "MELDUNG = 'Datenbank erzeugt.'")),
              1);
    EXPECT_EQ(text(transaction, QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME='BUNDESLAND'")),
              QStringLiteral("NW"));
    EXPECT_TRUE(
        text(transaction, QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME='DATENSICHERUNG_AM'"))
            .startsWith(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    transaction.commit();
}

// Nobody is there to answer (the offscreen platform, or /HALT): a start that needs an answer
// takes the box's default at once, says so on stderr and ends with exit code 1. A relative
// connection file lies in the program folder.
TEST(MainProgram, UnattendedStartTakesTheDefaultAnswerAndEnds)
{
    TempDir home;
    const QString databaseFile = home.file(QStringLiteral("fehlt.fdb"));
    const QString confName =
        QStringLiteral("unbeaufsichtigt-%1.IBConf").arg(QCoreApplication::applicationPid());
    const QString conf = QFileInfo(programFile()).absolutePath() + u'/' + confName;
    const auto removeConf = qScopeGuard([&] { QFile::remove(conf); });
    {
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("DATABASE=" + QFile::encodeName(databaseFile) + "\r\n");
    }
    const struct
    {
        QStringList arguments;
        QStringList said;
    } cases[] = {
        {{QStringLiteral("/Datenbank=") + confName},
         {QStringLiteral("Die Datenbank %1 existiert nicht. Soll sie neu angelegt werden?")
              .arg(databaseFile),
          QStringLiteral("Antwort: Nein")}},
        {{QStringLiteral("/Datenbank=fehlt-") + confName, QStringLiteral("/HALT")},
         {QStringLiteral("fehlt-") + confName, QStringLiteral("wurde nicht gefunden.")}},
    };
    for (const auto& c : cases) {
        QProcess process;
        prepareProgram(process, home);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(programFile(), c.arguments);
        const bool ended = process.waitForFinished(120000);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        ASSERT_TRUE(ended) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(process.exitCode(), 1);
        const QString said = QString::fromUtf8(process.readAllStandardError());
        for (const QString& part : c.said)
            EXPECT_TRUE(said.contains(part)) << said.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(databaseFile));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(conf).absolutePath() + "/fehlt-" + confName));
}

// A signal that arrives while the program works inside the database engine, shows its main window
// or asks for the federal state of a new database ends it as well; no engine thread is ever
// interrupted by it (that used to leave the program spinning in its final detach).
TEST(MainProgram, TerminationSignalEndsTheProgramInEveryPhase)
{
    const struct
    {
        const char* phase;
        bool existingDatabase;
        int waitMs;
    } cases[] = {{"main window", true, 4000},
                 {"creating the database", false, 500},
                 {"federal-state question", false, 12000}};
    for (const auto& c : cases) {
        TempDir home;
        const QString databaseFile = home.file(QStringLiteral("kasse.fdb"));
        if (c.existingDatabase) {
            ASSERT_TRUE(CopySchemaTemplate(databaseFile));
        }
        writeConf(home, databaseFile);
        QProcess process;
        prepareProgram(process, home, WatchedPlatform);
        process.start(programFile(), {QStringLiteral("/Datenbank=") + home.file("t.IBConf")});
        ASSERT_TRUE(process.waitForStarted(10000));
        QThread::msleep(c.waitMs);
        ASSERT_EQ(process.state(), QProcess::Running) << c.phase;
        ::kill(pid_t(process.processId()), SIGTERM);
        const bool ended = process.waitForFinished(20000);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        EXPECT_TRUE(ended) << c.phase;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.phase;
        EXPECT_EQ(process.exitCode(), 143) << c.phase;
    }
}

// A logout, kill or service manager ends the program even while it waits in the message box of
// a database that another process holds; the database stays intact.
TEST(MainProgram, TerminationSignalsEndTheProgram)
{
    const struct
    {
        int signal;
        int status;
    } cases[] = {{SIGTERM, 143}, {SIGINT, 130}};
    TempDir home;
    const QString databaseFile = home.file(QStringLiteral("kasse.fdb"));
    ASSERT_TRUE(CopySchemaTemplate(databaseFile));
    writeConf(home, databaseFile);
    QProcess holder;
    holder.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"),
                                             QStringLiteral("SYSDBA"), databaseFile});
    ASSERT_TRUE(holder.waitForStarted(10000));
    holder.write("SELECT 'offen' FROM RDB$DATABASE;\n");
    while (!holder.readAllStandardOutput().contains("offen"))
        ASSERT_TRUE(holder.waitForReadyRead(20000));

    for (const auto& c : cases) {
        QDir(home.file(QStringLiteral("Documents"))).removeRecursively();
        QProcess process;
        prepareProgram(process, home, WatchedPlatform);
        process.start(programFile(), {QStringLiteral("/Datenbank=") + home.file("t.IBConf")});
        ASSERT_TRUE(process.waitForStarted(10000));
        // The start has made its data folder just before it connects; the refused connect is
        // waiting in its box soon after.
        const QString dataFolder = home.file(QStringLiteral("Documents/Quy_Qiv"));
        for (int i = 0; i < 200 && !QFileInfo::exists(dataFolder); ++i)
            QThread::msleep(100);
        QThread::sleep(2);
        EXPECT_EQ(process.state(), QProcess::Running);
        ::kill(pid_t(process.processId()), c.signal);
        const bool ended = process.waitForFinished(5000);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        EXPECT_TRUE(ended) << c.signal;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.signal;
        EXPECT_EQ(process.exitCode(), c.status) << c.signal;
    }
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(20000));

    fb::ConnectionParams params;
    params.database = databaseFile;
    fb::Database database;
    database.attach(params);
    fb::Transaction transaction(&database);
    EXPECT_EQ(scalar(transaction, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                 "RDB$RELATION_NAME = 'VQ_PAR'")),
              1);
    transaction.commit();
}
