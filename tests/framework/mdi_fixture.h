#pragma once

#include "framework/browsers/cx_browser_y.h"
#include "framework/browsers/d_browser.h"
#include "framework/browsers/d_browser_z.h"
#include "framework/forms/mdi_child.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/window_message.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/wait_until.h"

#include <QApplication>
#include <memory>

namespace vt::test {

// Runs what is queued, so posted messages and after-create events arrive.
inline void runPostedEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs events until a click has taken effect as a user sees it: the record and search timers of
// every list window (a row change is acted on after 100 ms) have fired, however slow the machine.
inline void waitAsAUserWould()
{
    const auto listTimerRunning = [] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* list = dynamic_cast<Td_cxBrowserY*>(widget);
                list && (list->BrowserSkipTimer.isActive() || list->SuchStringTimer.isActive()))
                return true;
            if (auto* list = dynamic_cast<Td_Browser*>(widget); list && list->TimerSkip.isActive())
                return true;
            if (auto* list = dynamic_cast<Td_BrowserZ*>(widget);
                list && list->BrowserSkipTimer.isActive())
                return true;
        }
        return false;
    };
    runPostedEvents();
    EXPECT_TRUE(waitUntil([&] { return !listTimerRunning(); }));
    runPostedEvents();
}

// A child that counts its refreshes and the reload messages it receives.
class CountingChild : public Td_MDIChild
{
public:
    explicit CountingChild(const QString& name = QStringLiteral("am_Counting"))
    {
        setObjectName(name);
        EnsureCreated();
    }
    void Aktualisieren() override { ++refreshes; }

    int refreshes = 0;
    QList<qintptr> reloads; // first parameter of every 0x800F

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == TQuyWindowMessage::eventType()) {
            auto* message = static_cast<TQuyWindowMessage*>(event);
            if (message->message() == QuyMsgRefreshChilds)
                reloads.append(message->wParam());
            return true;
        }
        return Td_MDIChild::event(event);
    }
};

// A main window that records its jumps and refreshes.
class RecordingMain : public Td_MDIMain
{
public:
    void Sprung(int typ, int index) override
    {
        jumps.append({typ, index});
        Td_MDIMain::Sprung(typ, index);
    }
    void Aktualisieren(int flag) override { refreshFlags.append(flag); }

    QList<QPair<int, int>> jumps;
    QList<int> refreshFlags;
};

// A shown main window, registered as the program's main window, with a temporary ini. A test
// fails when an error box came up that it did not expect.
class MdiTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        main_ = std::make_unique<RecordingMain>();
        QuySetMainForm(main_.get());
        main_->EnsureCreated();
        main_->show();
        runPostedEvents();
    }
    void TearDown() override
    {
        main_.reset();
        QuySetMainForm(nullptr);
        ProgramIniTest::TearDown();
        if (errorBoxesExpected_)
            return;
        for (const RecordedMessage& box : recordedMessages().messages()) {
            if (box.type() == MsgType::Error)
                ADD_FAILURE() << "unexpected error box: " << box.text().toStdString();
        }
    }

    RecordingMain& main() { return *main_; }
    // For a test whose point is an error box.
    void expectErrorBoxes() { errorBoxesExpected_ = true; }

private:
    std::unique_ptr<RecordingMain> main_;
    bool errorBoxesExpected_ = false;
};

} // namespace vt::test
