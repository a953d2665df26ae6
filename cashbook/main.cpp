// The cash book program: opens its database, shows the main window and runs until it closes.
#include "base/developer_flag.h"
#include "base/ui/quy_application.h"
#include "cashbook/main/am_main.h"
#include "cashbook/main/main_window_hooks.h"
#include "cashbook/options/am_backup_2.h"
#include "cashbook/options/am_restore.h"
#include "database/datenbank.h"
#include "database/startup_hooks.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/form_sl.h"
#include "framework/forms/login_hooks.h"
#include "framework/forms/wheel_to_arrow_keys.h"
#include "framework/forms/window_message.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/install_startup_services.h"

#include <memory>

namespace {

constexpr quint8 ProgrammVariante = 7;

// The main window's rights and backup reminders come from the rights module and the settings.
void installMainWindowHooks()
{
    MainWindowHooks& hooks = mainWindowHooks();
    hooks.checkRecht = [](int right) { return dmRecht()->CheckRecht(right, false); };
    hooks.isAdmin = [] { return dmRecht()->Admin; };
    hooks.setAdmin = [](bool on) { dmRecht()->SetAdmin(on); };
    hooks.datensicherungGewuenscht = [] { dmPAR()->SetDatensicherungGewuenscht(); };
    hooks.datensicherungFaellig = [] { return dmPAR()->IsDatensicherungFaellig(); };
    hooks.backup = [] { am_Backup_2()->Execute(); };
    hooks.restore = [] { return am_Restore()->Execute(); };
}

} // namespace

int main(int argc, char** argv)
{
    QuyApplication app(argc, argv);
    QuyInitSystem();
    InstallStartupServices();
    InstallFormSLListViewer();
    QuyInstallLoginHooks();
    installMainWindowHooks();
    databaseHooks().postMainWindowMessage = [](int message, qintptr wParam, qintptr lParam) {
        QuyPostMainFormMessage(message, wParam, lParam);
    };

    auto datenbank = std::make_unique<TDatenbank>();
    if (!datenbank->OpenDatabase(ProgrammVariante))
        return 1;

    auto mainWindow = std::make_unique<Tam_Main>();
    QuySetMainForm(mainWindow.get());
    mainWindow->EnsureCreated();
    mainWindow->show();
    WheelToArrowKeys::Install();

    const int result = app.exec();
    // Windows and modules made on demand go before the main window and the database.
    QuyFinalizeInstances();
    mainWindow.reset();
    datenbank.reset();
    return result;
}
