// The cash book program: opens its database, shows the main window and runs until it closes.
#include "base/db/db_connection_lost.h"
#include "base/developer_flag.h"
#include "base/private_files.h"
#include "base/secret_arguments.h"
#include "base/ui/quy_application.h"
#include "cashbook/main/am_main.h"
#include "cashbook/main/install_program_hooks.h"
#include "cashbook/main/reconnect.h"
#include "cashbook/main/termination_signals.h"
#include "cashbook/update/startup_update.h"
#include "database/datenbank.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/wheel_to_arrow_keys.h"
#include "framework/forms/window_message.h"

#include <memory>

namespace {

constexpr quint8 ProgrammVariante = 7;

int run(QuyApplication& app)
{
    // Created before the database is opened, so its exit status can be asked at each later stage.
    TerminationSignals termination;
    QuyInitSystem();
    InstallProgramHooks();

    auto datenbank = std::make_unique<TDatenbank>();
    const bool opened = datenbank->OpenDatabase(ProgrammVariante);
    // A termination during the start ends the program even when the database did open; its status
    // goes before the plain 1 for a failed opening.
    if (!opened || termination.exitStatus() != 0) {
        QuyFinalizeInstances();
        datenbank.reset();
        return termination.exitStatus() != 0 ? termination.exitStatus() : 1;
    }

    // The windows' own transactions run on the program's connection.
    QuySetFormDatabase(&datenbank->dbMandant);
    QuySetFormTransaction(&datenbank->trMandant);
    auto mainWindow = std::make_unique<Tam_Main>();
    QuySetMainForm(mainWindow.get());
    mainWindow->EnsureCreated();
    // The handler holds references to both local objects, so it has to be removed before either of
    // them goes.
    QuySetConnectionLostHandler([&] { ReconnectAfterLoss(*mainWindow, *datenbank); });
    mainWindow->show();
    WheelToArrowKeys::Install();
    ScheduleStartupUpdateCheck();

    // With a termination already noted, the event loop is not entered at all.
    const int result = termination.exitStatus() != 0 ? termination.exitStatus() : app.exec();
    // Windows and modules made on demand go before the main window and the database.
    QuyFinalizeInstances();
    QuySetConnectionLostHandler({});
    QuySetMainForm(nullptr);
    mainWindow.reset();
    QuySetFormTransaction(nullptr);
    QuySetFormDatabase(nullptr);
    datenbank.reset();
    // Comes last, when the windows and the database connection are gone.
    FinishOnlineUpdate();
    return termination.exitStatus() != 0 ? termination.exitStatus() : result;
}

} // namespace

int main(int argc, char** argv)
{
    // Threads inherit the signal mask of the thread that starts them, so this has to precede
    // QuyApplication, which may start some.
    TerminationSignals::blockInAllThreads();
    QuyMakeNewFilesPrivate();
    QuyApplication app(argc, argv);
    QuyTakeSecretArguments(argc, argv);
    return QuyApplication::runGuarded([&] { return run(app); });
}
