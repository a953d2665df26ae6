// Shared entry point of every test executable: the program's application object on the
// offscreen platform, so windows can be built and driven without a screen, and a recording
// message sink, so no test ever waits for a click on a box, and neutral stand-ins for the hooks
// of the database core and the services.
#include "base/ui/quy_application.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/neutral_service_hooks.h"
#include "tests/support/recording_message_sink.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Each test process keeps the embedded engine's lock files in a folder of its own (its
    // program children inherit it): the engine finds a database's lock files by the file's
    // inode, and in a folder shared with every other test process a new file that reuses the
    // inode of a deleted one met that file's leftovers ("Database already opened with engine
    // instance, incompatible with current"). Static, so it goes after the engine's shutdown.
    static QTemporaryDir lockFolder(QDir::tempPath() + QStringLiteral("/vt-fb-lock-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && lockFolder.isValid())
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuyApplication app(argc, argv);
    app.setUnattended(false);
    ::testing::InitGoogleTest(&argc, argv);
    vt::test::installRecordingMessageSink();
    vt::test::installNeutralDatabaseHooks();
    vt::test::installNeutralServiceHooks();
    return RUN_ALL_TESTS();
}
