#pragma once

#include "base/command_line.h"
#include "cashbook/main/am_main.h"
#include "cashbook/main/am_qiv_anfang.h"
#include "cashbook/main/rv_qiv_status.h"
#include "database/datenbank.h"
#include "framework/forms/mdi_child.h"
#include "framework/forms/window_message.h"
#include "tests/cashbook/qiv_fixture.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <memory>

namespace vt::test {

inline void runPostedEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A child window standing in for the list windows.
class PlainChild : public Td_MDIChild
{
public:
    void Aktualisieren() override { ++refreshes; }
    int refreshes = 0;
};

// The main window as the program builds it, on a full-schema database with the rights and
// settings modules and the real start page; user 2 is logged in, rights management is off and
// no one is administrator. Backup and restore are unset.
class MainWindowTest : public QivTest
{
protected:
    MainWindowTest()
    {
        addUser(2, "Anna");
        login(2);
        datenbank.ProgName = QStringLiteral("Quy_Qiv");
        datenbank.ProgVersion = QStringLiteral("5.2");
        datenbank.ProgBuild = 2536;
    }
    ~MainWindowTest() override
    {
        main_.reset();
        QuySetMainForm(nullptr);
        QuyFinalizeInstances();
        Tam_Main::BackupHook.reset();
        Tam_Main::RestoreHook.reset();
        resetCommandLineArguments();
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
    Tam_qivAnfang* anfang() { return am_qivAnfang(); }
    QString anfangText() { return anfang()->Status()->document()->toPlainText(); }
    // A further child shown through the registry and active.
    PlainChild* showBrowser(const QString& name)
    {
        auto* child = new PlainChild();
        child->setObjectName(name);
        child->EnsureCreated();
        main_->ShowChild(child, {});
        return child;
    }
    RecordingMessageSink& messages() { return recordedMessages(); }

private:
    std::unique_ptr<Tam_Main> main_;
};

} // namespace vt::test
