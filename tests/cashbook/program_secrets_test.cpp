/*
 * Starts the built program with two password options and watches its entry in the process list
 * until their values are gone. The test polls shownArguments, ignores what it reads until the
 * program itself is visible, and kills the process at the end whatever the outcome.
 */
#include "tests/cashbook/program_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// What the process list shows as the process's arguments.
QByteArray shownArguments(qint64 pid)
{
    // Linux separates the arguments in this file with NUL bytes; as spaces they can be searched as
    // one text. An unreadable file gives an empty result, and the caller simply polls again.
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().replace('\0', ' ');
}

} // namespace

TEST(ProgramSecrets, ThePasswordOptionsVanishFromTheProcessList)
{
    ASSERT_TRUE(QFileInfo::exists(programFile())) << programFile().toStdString();
    TempDir home;
    QFile conf(home.file(QStringLiteral("t.IBConf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("DATABASE=" + QFile::encodeName(home.path()) + "t.fdb\r\n");
    // Closed before the start, so that the settings are on disk when the program reads them.
    conf.close();

    QProcess process;
    prepareProgram(process, home);
    process.start(programFile(), {QStringLiteral("/Datenbank=") + conf.fileName(),
                                  QStringLiteral("/PASSWORT=geheim"),
                                  QStringLiteral("/ADMIN=Chefsache"), QStringLiteral("/HALT")});
    ASSERT_TRUE(process.waitForStarted());

    // Until the program runs, the list shows the starting process; once it runs, no password.
    QByteArray seen;
    bool hidden = false;
    QElapsedTimer clock;
    clock.start();
    while (!hidden && process.state() == QProcess::Running && clock.elapsed() < 30000) {
        const QByteArray shown = shownArguments(process.processId());
        if (shown.contains("Quy_Qiv") && shown.contains("/HALT")) {
            seen = shown;
            // The space after each equals sign is the former separator, so it proves that the
            // option is still there with an empty value.
            hidden = shown.contains("/PASSWORT= ") && shown.contains("/ADMIN= ") &&
                     !shown.contains("geheim") && !shown.contains("Chefsache");
        }
        QThread::msleep(5);
    }
    process.kill();
    process.waitForFinished();
    EXPECT_TRUE(hidden) << seen.constData();
}
