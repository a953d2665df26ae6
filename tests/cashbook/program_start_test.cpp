#include "base/fb/activity.h"
#include "cashbook/main/am_main.h"
#include "cashbook/main/install_program_hooks.h"
#include "database/startup_hooks.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/am_eingabe_key_combo_box.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/list_viewer.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/start_environment.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

namespace vt::test {
using vt::test::child;

namespace {

// The start as the program runs it, with the production installer; the targets it installs
// are put back afterwards.
class ProgramStart : public StartEnvironment
{
protected:
    void SetUp() override
    {
        StartEnvironment::SetUp();
        InstallProgramHooks();
    }
    void TearDown() override
    {
        closeModule();
        SetListViewer(savedViewer_);
        TdmRecht::PasswortPromptHook = savedPrompt_;
        TdmRecht::PasswortAendernHook = savedChange_;
        TdmPAR::HasRechtHook = savedHasRecht_;
        TdmPAR::RolleIDHook = savedRolle_;
        TdmFast::BearbeiterVariable61Hook = savedVariable61_;
        Tam_Main::BackupHook = savedBackup_;
        Tam_Main::RestoreHook = savedRestore_;
        StartEnvironment::TearDown();
    }

    // Chooses the federal state in the region dialog as soon as it shows.
    void answerFederalState(const QString& code)
    {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, code, this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<Tam_EingabeKeyComboBox*>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                ++federalStateAsked;
                child<TQuyKeyComboBox>(dialog, "cb")->SetKey(code);
                child<QPushButton>(dialog, "bb_OK")->click();
                timer->deleteLater();
                return;
            }
        });
        timer->start(20);
    }

    int federalStateAsked = 0;

private:
    ListViewer savedViewer_ = SetListViewer(nullptr);
    decltype(TdmRecht::PasswortPromptHook) savedPrompt_ = TdmRecht::PasswortPromptHook;
    decltype(TdmRecht::PasswortAendernHook) savedChange_ = TdmRecht::PasswortAendernHook;
    decltype(TdmPAR::HasRechtHook) savedHasRecht_ = TdmPAR::HasRechtHook;
    decltype(TdmPAR::RolleIDHook) savedRolle_ = TdmPAR::RolleIDHook;
    decltype(TdmFast::BearbeiterVariable61Hook) savedVariable61_ =
        TdmFast::BearbeiterVariable61Hook;
    QuyHook<void()> savedBackup_ = Tam_Main::BackupHook;
    QuyHook<bool()> savedRestore_ = Tam_Main::RestoreHook;
};

// The real program asks for the federal state of a new database and marks it as backed up
// today, so the first exit does not call for a backup of an empty database.
TEST_F(ProgramStart, NewDatabaseGetsTheChosenFederalStateAndItsBackupDate)
{
    const QString path = dir_.path() + QStringLiteral("x.fdb");
    writeConf(path);
    recordedMessages().queueAnswer(ModalResult::Yes);
    answerFederalState(QStringLiteral("BY"));

    ASSERT_TRUE(start());
    EXPECT_EQ(federalStateAsked, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME='BUNDESLAND'")),
              QStringLiteral("BY"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME='DATENSICHERUNG_AM'"))
                    .startsWith(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    EXPECT_FALSE(dmPAR()->IsDatensicherungFaellig());
}

// A start on an existing database reads each thing once; the bound catches a load that comes
// back twice or a question asked row by row.
TEST_F(ProgramStart, WarmStartRunsABoundedNumberOfStatements)
{
    useTemplateDatabase();
    databaseHooks().selectBundesland = [] { return 10; };
    ASSERT_TRUE(start({QStringLiteral("/OHNEERSTESCHRITTE")}));

    // The splash counts statements for its bar; here the test does.
    closeModule();
    DatabaseHooks& hooks = databaseHooks();
    hooks.showSplashProgress = [] {};
    hooks.closeSplash = [] {};
    hooks.splashProgress = []() -> TZymIBDefProgress* { return nullptr; };
    int statements = 0;
    fb::setStatementHook([&statements] { ++statements; });
    const bool started = start({QStringLiteral("/OHNEERSTESCHRITTE")});
    fb::setStatementHook({});
    ASSERT_TRUE(started);
    EXPECT_LE(statements, 68);
    EXPECT_GT(statements, 40);
}

} // namespace
} // namespace vt::test
