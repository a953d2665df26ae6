#pragma once

#include "base/command_line.h"
#include "cashbook/main/am_main.h"
#include "cashbook/main/main_window_hooks.h"
#include "database/datenbank.h"
#include "database/startup_hooks.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_child.h"
#include "framework/forms/window_message.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/recording_message_sink.h"

#include <QCoreApplication>
#include <memory>

namespace vt::test {

inline void runPostedEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A child window standing in for the start page and the list windows.
class PlainChild : public Td_MDIChild
{
public:
    PlainChild() { setObjectName(QStringLiteral("am_Anfang")); }
    void Aktualisieren() override { ++refreshes; }
    int refreshes = 0;
};

// The main window as the program builds it, on a database module that was not opened, with
// the database hooks neutral and every main-window hook empty except the start page.
class MainWindowTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        mainWindowHooks() = MainWindowHooks();
        installNeutralDatabaseHooks();
        datenbank_ = std::make_unique<TDatenbank>();
        datenbank_->ProgName = QStringLiteral("Quy_Qiv");
        datenbank_->ProgVersion = QStringLiteral("5.2");
        datenbank_->ProgBuild = 2536;
        mainWindowHooks().anfang = [this] { return anfang_.Get(); };
    }
    void TearDown() override
    {
        main_.reset();
        QuySetMainForm(nullptr);
        QuyFinalizeInstances();
        datenbank_.reset();
        mainWindowHooks() = MainWindowHooks();
        installNeutralDatabaseHooks();
        resetCommandLineArguments();
        ProgramIniTest::TearDown();
    }

    // Builds and shows the main window; its after-create handling has run on return.
    Tam_Main& start()
    {
        main_ = std::make_unique<Tam_Main>();
        QuySetMainForm(main_.get());
        main_->EnsureCreated();
        main_->show();
        runPostedEvents();
        return *main_;
    }
    Tam_Main& main() { return *main_; }
    PlainChild* anfang() { return anfang_.Peek(); }
    // A further child shown through the registry and active.
    PlainChild* showBrowser(const QString& name)
    {
        auto* child = new PlainChild();
        child->setObjectName(name);
        child->EnsureCreated();
        main_->ShowChild(child, {});
        return child;
    }
    TDatenbank& datenbank() { return *datenbank_; }
    RecordingMessageSink& messages() { return recordedMessages(); }

private:
    std::unique_ptr<TDatenbank> datenbank_;
    std::unique_ptr<Tam_Main> main_;
    TQuyInstance<PlainChild> anfang_;
};

} // namespace vt::test
