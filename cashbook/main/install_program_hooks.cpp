#include "cashbook/main/install_program_hooks.h"

#include "base/instances.h"
#include "cashbook/main/am_main.h"
#include "cashbook/main/am_qiv_anfang.h"
#include "cashbook/main/main_window_hooks.h"
#include "cashbook/options/am_backup_2.h"
#include "cashbook/options/am_restore.h"
#include "cashbook/settings/am_par_global_qiv.h"
#include "cashbook/status/op_prog_status_deluxe.h"
#include "cashbook/update/pending_update.h"
#include "cashbook/users/am_bearbeiter_2012.h"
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
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/install_startup_services.h"

#include <QApplication>
#include <QPointer>

namespace {

// The main window's rights and backup reminders come from the rights module and the settings;
// its backup and restore are the dialogs of the options.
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
    hooks.anfang = [] { return am_qivAnfang(); };
    hooks.parGlobalQiv = [] { am_ParGlobal_Qiv()->Bearbeiten(); };
    hooks.bearbeiter = [](Tam_Main& main) { QuyShowBearbeiter(&main); };
    hooks.programmstatus = [] { ShowProgrammstatus(); };
}

// The progress window of the long migration steps, made on first use.
TQuyTacho* korrekturTacho()
{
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
    installMainWindowHooks();
    SetUpdateLauncher(OpenWithDesktop);
    SetPreviewMailSender(
        [](QObject*, QString& name, QString& address, QString& subject, QString& text,
           QString& file) { return SendPreviewByMail(name, address, subject, file, text); });

    DatabaseHooks& hooks = databaseHooks();
    hooks.schemaFingerprint = SuiteSchemaFingerprint;
    hooks.postMainWindowMessage = [](int message, qintptr wParam, qintptr lParam) {
        QuyPostMainFormMessage(message, wParam, lParam);
    };
    hooks.startProgress = [](const QString& caption, int max) {
        korrekturTacho()->StartRun(caption, max, true);
    };
    hooks.stepProgress = [] {
        korrekturTacho()->Step();
        return !korrekturTacho()->Cancelled();
    };
    hooks.finishProgress = [] { korrekturTacho()->Finish(false); };
    hooks.installDemoData = InstallDemoDaten;
    hooks.installTestData = InstallTestDaten;
    hooks.selectBundesland = [] {
        int bundesland = 0;
        return am_EingabeKeyComboBox()->SelectBundesland(bundesland) ? bundesland : 0;
    };
}
