/*
 * Drives the program start into cases where the database cannot or must not be used, and checks
 * the message shown and that existing data is untouched. Each test builds a database or connection
 * file in the folder of StartEnvironment, calls start() and reads the recorded messages. Where a
 * test has connected by itself, it closes the module first, so that start() opens the database
 * anew. A further part covers the full upgrade and the log of the opening steps.
 */
#include "database/open_log.h"
#include "database/version_check.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_template.h"
#include "tests/support/start_environment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace vt::test {
namespace {

using OpenDatabaseFailure = StartEnvironment;

// Gives an empty array when the file cannot be read, which differs from the 20 bytes of a real
// SHA-1 hash.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

TEST_F(OpenDatabaseFailure, NewerBuildInTheDatabaseEndsTheStart)
{
    useTemplateDatabase();
    connect();
    // The build is one above the program's own 2536. It has to be committed and the module closed,
    // or the following start would not find it.
    SetProjectPar(QStringLiteral("PROJEKTBUILD"), QStringLiteral("2537"));
    db().trMandant.commit();
    closeModule();

    EXPECT_FALSE(start());
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Information);
    EXPECT_EQ(recordedMessages().last().text(),
              QStringLiteral("Die Datenbank wurde bereits mit einer neueren Programmversion (2537) "
                             "benutzt\rund darf deshalb mit diesem Programm (2536) nicht benutzt "
                             "werden."));
    // The refused start must not leave an entry in the log table of the newer database.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VQ_LOGBUCH")), 0);
}

TEST_F(OpenDatabaseFailure, ReorgRunsTheFullUpgrade)
{
    useTemplateDatabase();
    ASSERT_TRUE(start());
    // The second start works on a database that has already passed a normal one, so it is the
    // switch that has to bring about the upgrade entry.
    ASSERT_TRUE(start({QStringLiteral("/reorg")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MELDUNG FROM VQ_LOGBUCH WHERE KATEGORIE=1")),
              QStringLiteral("Datenbankstruktur angepasst."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZYM$UPDATE")), 1);
}

TEST_F(OpenDatabaseFailure, UnopenableDatabaseIsReportedAndLeftAlone)
{
    const QString path = dir_.path() + QStringLiteral("kaputt.fdb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but holds no database, so the case is neither a missing file nor one to be
    // created. The hash taken before the start shows any byte changed by it.
    file.write(QByteArray(8192, 'x'));
    file.close();
    writeConf(path);
    const QByteArray before = fileHash(path);

    EXPECT_FALSE(start());
    ASSERT_EQ(recordedMessages().count(), 1);
    const QString text = recordedMessages().last().text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Datenbank \r\rIBConf-Datei: ") + confFile() +
                                QStringLiteral("\rDatenbank: :") + path +
                                QStringLiteral("\r\rkonnte nicht geöffnet werden.\r\r")))
        << qPrintable(text);
    EXPECT_EQ(fileHash(path), before);
    EXPECT_FALSE(db().dbMandant.connected());
}

// A database that another program holds is never taken for a missing one and created anew.
TEST_F(OpenDatabaseFailure, LockedDatabaseIsNeverOverwritten)
{
    useTemplateDatabase();
    // This row identifies the original database. A file created anew would not have it when it is
    // read back at the end.
    connect().WriteLogbuchNow(9, QStringLiteral("Marke"), 0);
    closeModule();
    QProcess holder;
    holder.start(QStringLiteral("isql-fb"),
                 {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                  dir_.path() + QStringLiteral("kasse.fdb")});
    ASSERT_TRUE(holder.waitForStarted(10000));
    // A started process need not have opened the database yet. Only the answer to this query shows
    // that isql is attached, so the loop waits for it, and gives up when no output arrives for 20
    // seconds.
    holder.write("SELECT 'offen' FROM RDB$DATABASE;\n");
    while (!holder.readAllStandardOutput().contains("offen"))
        ASSERT_TRUE(holder.waitForReadyRead(20000));

    EXPECT_FALSE(start());
    // The end of its input makes isql quit and release the database, which has to happen before
    // connect() below can open it.
    holder.closeWriteChannel();
    holder.waitForFinished(20000);
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(
        recordedMessages().last().text().contains(QStringLiteral("konnte nicht geöffnet werden.")));
    connect();
    EXPECT_EQ(scalar(QStringLiteral("SELECT MELDUNG FROM VQ_LOGBUCH WHERE KATEGORIE=9")),
              QStringLiteral("Marke"));
}

TEST_F(OpenDatabaseFailure, ConnectionFileThatCannotBeWritten)
{
    // The folder fehlt is not created here, so the connection file can neither be found nor
    // written there.
    const QString conf = dir_.path() + QStringLiteral("fehlt/Kasse.IBConf");
    EXPECT_FALSE(start({QStringLiteral("/Datenbank=") + conf}));
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              QStringLiteral("Die Datei ") + conf +
                  QStringLiteral(" existiert nicht.\rBitte führen Sie "
                                 "Programme/Vaxo/Tools/VaxoIBConfCreator aus.\rOder installieren "
                                 "Sie das Programm neu."));
}

TEST_F(OpenDatabaseFailure, OpenLogOnlyWithTheMarkerAndWithoutPassword)
{
    const QString path = useTemplateDatabase();
    // The password is put into the connection file so that the log can be searched for it after a
    // start that has read it.
    writeConf(path, {QStringLiteral("PASSWORD=geheim123")});
    const QString logFile =
        homeFolder() + QStringLiteral(".local/share/Tolvance/LogFiles/datenbank.open.log");
    // Without the marker file a successful start must not create the log at all.
    ASSERT_TRUE(start());
    EXPECT_FALSE(QFile::exists(logFile));

    const QString marker = homeFolder() + QStringLiteral(".local/share/Tolvance/");
    QDir().mkpath(marker);
    // The temporary object creates an empty file and closes it at the end of the statement. The
    // existence of the marker is enough, nothing is written to it.
    QFile(marker + QStringLiteral("zym_log_datei_on.txt")).open(QIODevice::WriteOnly);
    // The second pass is the one that matters for the counts: if the log were continued, each of
    // them would be 2.
    for (int run = 0; run < 2; ++run) {
        // Both starts run in the same process, so the log is reset by hand to let each begin like
        // a new program run.
        ZymResetLog();
        ASSERT_TRUE(start());
        QFile log(logFile);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // Each run starts the file anew.
        EXPECT_EQ(text.count(QStringLiteral(" - Open: ") + confFile()), 1) << qPrintable(text);
        EXPECT_EQ(text.count(QStringLiteral(" - Datenbank geoeffnet")), 1);
        // The connection file and the database it names are logged as two separate openings, each
        // exactly once.
        EXPECT_EQ(text.count(QStringLiteral(" - Open: ") + path), 1);
        EXPECT_EQ(text.count(QStringLiteral(" - Start: ")), 1);
        EXPECT_FALSE(text.contains(QStringLiteral("geheim123")));
    }
    // A line that names a secret keeps it out too.
    ZymWriteLog(kOpenLogName, QStringLiteral("Verbindung mit PASSWORD=geheim123"));
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("Verbindung mit PASSWORD=***")) << text.constData();
    EXPECT_FALSE(text.contains("geheim123"));
}

} // namespace
} // namespace vt::test
