// Shared entry point of every test executable: the program's application object on the
// offscreen platform, so windows can be built and driven without a screen, and a recording
// message sink, so no test ever waits for a click on a box, and neutral stand-ins for the hooks
// of the database core and the services.
#include "base/ui/quy_application.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/neutral_service_hooks.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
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
