#pragma once

#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace vt::test {

// The built program beside the test programs' folder.
inline QString programFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../cashbook/Quy_Qiv");
}

// A platform with a screen nobody looks at: the program waits for answers there as it does for
// a user, where offscreen it answers every box itself.
inline const QString WatchedPlatform = QStringLiteral("vnc:port=0");

// The program set up to run offscreen (or on the given platform) with its home and data folders
// in the temporary folder.
inline void prepareProgram(QProcess& process, const TempDir& home,
                           const QString& platform = QStringLiteral("offscreen"))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
}

} // namespace vt::test
