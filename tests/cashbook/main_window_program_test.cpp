#include "base/fb/database.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "tests/cashbook/program_process.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vt::test;

namespace {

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

int scalar(fb::Transaction& transaction, const QString& sql)
{
    fb::Query query(&transaction);
    query.setSql(sql);
    query.execute();
    return query.eof() ? 0 : query.field(0).asInteger();
}

} // namespace

TEST(MainProgram, HaltCreatesTheDatabaseOnceAndEnds)
{
    ASSERT_TRUE(QFileInfo::exists(programFile())) << programFile().toStdString();
    TempDir home;
    const QString databaseFile = home.path() + QStringLiteral("neu/ordner/t.fdb");
    const QString confFile = home.file(QStringLiteral("t.IBConf"));
    {
        QFile conf(confFile);
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("DATABASE=" + QFile::encodeName(databaseFile) + "\r\n");
    }
    const QStringList arguments = {QStringLiteral("/Datenbank=") + confFile,
                                   QStringLiteral("/HALT")};

    ASSERT_EQ(runProgram(home, arguments), 0);
    ASSERT_TRUE(QFileInfo::exists(databaseFile));
    ASSERT_EQ(runProgram(home, arguments), 0);

    // The database, its folders, the data folders and the logs are the user's alone.
    QStringList open;
    for (QDirIterator it(home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        struct stat info = {};
        if (path != confFile && ::lstat(QFile::encodeName(path).constData(), &info) == 0 &&
            !S_ISLNK(info.st_mode) && (info.st_mode & 077) != 0)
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
    transaction.commit();
}
