/*
 * Proves that two processes importing one bank file into the same account at once book each line
 * once. The executable plays both roles: the second test starts a Firebird server, prepares
 * database and file, and launches the executable twice with a filter for the first test, passing
 * its data through environment variables. Each child attaches, leaves a ready file and waits for
 * the start file, which the parent creates once it counts two ready files. The children check
 * their own reports, the parent the exit codes and the rows booked.
 */
#include "base/instances.h"
#include "cashbook/import/dm_qiv.h"
#include "database/datenbank.h"
#include "tests/support/firebird_server.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"
#include "tests/support/schema_template.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// What the parent hands to each importing workstation process.
const char* const kServer = "VT_IMPORT_SERVER";
const char* const kPassword = "VT_IMPORT_PASSWORD";
const char* const kDatabase = "VT_IMPORT_DATABASE";
const char* const kFile = "VT_IMPORT_FILE";
// Path of the start file. A child's ready file is this path plus a dot and its process id, which
// the parent finds by the pattern start.*
const char* const kStart = "VT_IMPORT_START";

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

} // namespace

// One workstation: waits for the start signal, then imports the file into account 1 through the
// server. Skipped unless started by the test below.
TEST(DmQivWorkstation, ImportsTheFileItIsGiven)
{
    if (env(kServer).isEmpty())
        GTEST_SKIP() << "runs as a workstation process of the test below";
    fb::ConnectionParams params;
    params.server = env(kServer);
    params.database = env(kDatabase);
    params.user = QStringLiteral("SYSDBA");
    params.password = env(kPassword);
    TDatenbank datenbank;
    datenbank.dbMandant.attach(params);
    datenbank.SetBearbeiterID(1);
    // Created only after the attach, so the file's existence means the connection stands. The
    // process id keeps the two names apart; with a shared name the parent would never count two.
    QFile ready(env(kStart) + u'.' + QString::number(QCoreApplication::applicationPid()));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    // Polling every 5 ms lets both children go on almost together, so that their imports overlap.
    while (!QFile::exists(env(kStart)))
        QThread::msleep(5);
    EXPECT_TRUE(dmQIV()->ImportCSV(1, QStringLiteral("Auszug"), false,
                                   TDateTime::encodeDate(2025, 1, 1), env(kFile)));
    // The report names the whole file as taken, or as booked already by the other workstation.
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Information);
    const QString report = recordedMessages().last().text();
    // Which process gets the lock first is open, so either text will do, but both carry the full
    // 200 and a partial import fails.
    EXPECT_TRUE(report.contains(QStringLiteral("\r200 Umsätze übernommen")) ||
                report.contains(QStringLiteral("\r200 Umsätze waren schon gebucht")))
        << report.toStdString();
    QuyFinalizeInstances();
}

// Two workstations import the same bank file into one account at the same moment: the second
// waits for the first one's account lock and then finds every line imported.
TEST(DmQivWorkstations, ImportingOneFileTwiceAtOnceBooksEachLineOnce)
{
    FirebirdServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    const QString databaseFile = server.dataFolder() + QStringLiteral("kasse.fdb");
    ASSERT_TRUE(CopySchemaTemplate(databaseFile));
    fb::Database db;
    db.attach(server.params(databaseFile));
    {
        // The account must be committed before the children start, because other connections do
        // not see uncommitted rows.
        fb::Transaction tr(&db);
        tr.executeImmediate(
            QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', "
                           "'J')"));
        tr.executeImmediate(QStringLiteral("SET GENERATOR VQ_ADR TO 10"));
        tr.executeImmediate(QStringLiteral(
            "INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Bank', 'B', 1)"));
        tr.commit();
    }

    TempDir dir;
    // The children's expected report spells out the same 200, so both places change together.
    constexpr int lines = 200;
    QFile file(dir.file(QStringLiteral("bank.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Buchungstag;Valuta;Wertstellung;Betrag;Zahlungsgegner;Konto-Nr.;BLZ;"
               "Verwendungszweck\r\n");
    for (int i = 1; i <= lines; ++i)
        file.write(QStringLiteral("03.02.2025;03.02.2025;;-%1,00;Firma %1;%1;30020900;Rechnung "
                                  "%1\r\n")
                       .arg(i)
                       .toLatin1());
    // Closing writes out what is still buffered; the children read the file from processes of
    // their own.
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kServer), server.serverName());
    environment.insert(QLatin1String(kPassword), server.password());
    environment.insert(QLatin1String(kDatabase), databaseFile);
    environment.insert(QLatin1String(kFile), file.fileName());
    environment.insert(QLatin1String(kStart), dir.file(QStringLiteral("start")));
    QProcess workstations[2];
    for (QProcess& process : workstations) {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        // The filter also keeps a child from running this test and starting workstations in turn.
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=DmQivWorkstation.ImportsTheFileItIsGiven")});
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    // Both have attached before they are let go.
    while (QDir(dir.path()).entryList({QStringLiteral("start.*")}).count() < 2) {
        // A child that ends before leaving its ready file would keep the count below two for ever,
        // so the loop gives up as soon as one is no longer running.
        ASSERT_TRUE(workstations[0].state() == QProcess::Running &&
                    workstations[1].state() == QProcess::Running);
        QThread::msleep(5);
    }
    QFile start(dir.file(QStringLiteral("start")));
    ASSERT_TRUE(start.open(QIODevice::WriteOnly));
    start.close();
    for (QProcess& process : workstations) {
        ASSERT_TRUE(process.waitForFinished(120000));
        // A failed expectation in a child reaches this test only as a non-zero exit code.
        EXPECT_EQ(process.exitCode(), 0);
    }

    fb::Transaction tr(&db);
    fb::Query count(&tr);
    count.setSql(QStringLiteral(
        "SELECT COUNT(*), COUNT(DISTINCT GEGENKONTO) FROM VQ_QIVEA WHERE QIV_ID = 1"));
    count.execute();
    EXPECT_EQ(count.field(0).asInteger(), lines);
    // Double booking would push the first count above 200; the distinct count also catches a lost
    // line whose place is taken by a second copy of another.
    EXPECT_EQ(count.field(1).asInteger(), lines);
}
