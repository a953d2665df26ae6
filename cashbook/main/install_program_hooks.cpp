/*
 * Connects the lower layers to the dialogs and services of this program by assigning functions to
 * their hooks. Most targets are small lambdas that fetch their dialog when called, so installing
 * them opens no window. The three progress hooks share one progress window, which therefore goes
 * through start, steps and finish as a single run.
 */
#include "cashbook/main/install_program_hooks.h"

#include "base/instances.h"
#include "cashbook/main/am_main.h"
#include "cashbook/options/am_backup_2.h"
#include "cashbook/options/am_restore.h"
#include "cashbook/update/pending_update.h"
#include "database/schema/suite_schema_fingerprint.h"
#include "database/startup_hooks.h"
#include "demo/am_demo2.h"
#include "framework/forms/am_eingabe_key_combo_box.h"
#include "framework/forms/form_sl.h"
#include "framework/forms/login_hooks.h"
#include "framework/forms/parameter_control_kinds.h"
#include "framework/forms/quy_tacho.h"
#include "framework/forms/window_message.h"
#include "framework/report/preview_mail.h"
#include "printing/mail/druckvorschau_smtp.h"
#include "services/install_startup_services.h"

#include <QApplication>
#include <QPointer>

namespace {

// The progress window of the long migration steps, made on first use.
TQuyTacho* korrekturTacho()
{
    // The application object owns the window; the QPointer turns null when the window is
    // destroyed, so no dangling pointer stays behind in the static.
    static QPointer<TQuyTacho> tacho;
    return QuyModuleInstance(tacho, [] { return new TQuyTacho(qApp); });
}

} // namespace

void InstallProgramHooks()
{
    InstallStartupServices();
    InstallFormSLListViewer();
    QuyRegisterParameterControlKinds();
    QuyInstallLoginHooks();
    Tam_Main::BackupHook = [] { am_Backup_2()->Execute(); };
    Tam_Main::RestoreHook = [] { return am_Restore()->Execute(); };
    SetUpdateLauncher(OpenWithDesktop);
    // The sender is called with file before text, the reverse of the hook's own order. Both are
    // strings, so the compiler would not notice a swap.
    SetPreviewMailSender(
        [](QObject*, QString& name, QString& address, QString& subject, QString& text,
           QString& file) { return SendPreviewByMail(name, address, subject, file, text); });

    // A reference to the shared hooks: a copy would take the assignments below and leave the
    // database layer without them.
    DatabaseHooks& hooks = databaseHooks();
    hooks.schemaFingerprint = SuiteSchemaFingerprint;
    hooks.postMainWindowMessage = [](int message, qintptr wParam, qintptr lParam) {
        QuyPostMainFormMessage(message, wParam, lParam);
    };
    hooks.startProgress = [](const QString& caption, int max) {
        korrekturTacho()->StartRun(caption, max, true);
    };
    // The result tells the caller whether to go on: false once the user has cancelled.
    hooks.stepProgress = [] {
        korrekturTacho()->Step();
        return !korrekturTacho()->Cancelled();
    };
    hooks.finishProgress = [] { korrekturTacho()->Finish(false); };
    hooks.installDemoData = InstallDemoDaten;
    hooks.installTestData = InstallTestDaten;
    // A cancelled choice is reported as 0, whatever the dialog left in the variable.
    hooks.selectBundesland = [] {
        int bundesland = 0;
        return am_EingabeKeyComboBox()->SelectBundesland(bundesland) ? bundesland : 0;
    };
}
