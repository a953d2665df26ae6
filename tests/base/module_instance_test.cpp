/*
 * Checks that a module accessor called again while its module is being made reports an internal
 * error and does not run the maker twice, and that a released module can be made anew.
 */
#include "base/errors.h"
#include "base/instances.h"
#include "tests/support/recording_message_sink.h"

#include <QObject>
#include <gtest/gtest.h>

using vt::test::recordedMessages;

namespace {

class ProbeModule : public QObject
{
};

// A QPointer turns null by itself when its object is deleted, which is how the release shows
// below.
QPointer<ProbeModule> probe;
int made = 0;

ProbeModule* probeModule();

// Its making reaches its own accessor again, as a paint or callback run meanwhile would.
ProbeModule* makeAskingForItself()
{
    ++made;
    try {
        // The inner call throws before it gets to the maker, so made stays at 1; the exception is
        // swallowed to let the outer making finish.
        probeModule();
    } catch (const QuyException&) {
    }
    return new ProbeModule;
}

ProbeModule* probeModule()
{
    return QuyModuleInstance(probe, makeAskingForItself);
}

} // namespace

TEST(ModuleInstance, AskingForAModuleWhileItIsMadeIsAnInternalErrorNotASecondModule)
{
    made = 0;
    ProbeModule* first = probeModule();
    EXPECT_EQ(made, 1);
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
    EXPECT_TRUE(recordedMessages().last().text().contains(QStringLiteral("ProbeModule]")))
        << recordedMessages().last().text().toStdString();

    EXPECT_EQ(probeModule(), first) << "made once, then handed out";
    QuyFinalizeInstances();
    EXPECT_TRUE(probe.isNull());
    // The second making asks for itself too and leaves another error box.
    recordedMessages().clear();
    made = 0;
    probeModule();
    EXPECT_EQ(made, 1) << "a released module is made afresh, the mark of the first making is gone";
    QuyFinalizeInstances();
}
