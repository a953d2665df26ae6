// The cash book program: opens its database, shows the main window and runs until it closes.
#include "base/quy_application.h"
#include "base/ui_developer_flag.h"
#include "cashbook/main/am_main.h"
#include "database/datenbank.h"
#include "database/default_data_hooks.h"
#include "database/startup_hooks.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/form_sl.h"
#include "framework/forms/login_hooks.h"
#include "framework/forms/wheel_to_arrow_keys.h"
#include "framework/forms/window_message.h"

#include <memory>

namespace {

constexpr quint8 ProgrammVariante = 7;

} // namespace

int main(int argc, char** argv)
{
    QuyApplication app(argc, argv);
    QuyInitSystem();
    InstallDefaultDataHooks();
    InstallFormSLListViewer();
    QuyInstallLoginHooks();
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
