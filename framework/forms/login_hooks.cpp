/*
 * Fills the function slots of the database start and of TdmRecht with lambdas that call the
 * splash, the password windows and the rights module. Each lambda fetches its window or module
 * when the hook runs, so the assignments themselves open nothing.
 */
#include "framework/forms/login_hooks.h"

#include "database/startup_hooks.h"
#include "framework/forms/am_passwort.h"
#include "framework/forms/am_passwort_aendern.h"
#include "framework/forms/am_splash.h"
#include "services/dm_recht.h"

void QuyInstallLoginHooks()
{
    DatabaseHooks& hooks = databaseHooks();
    hooks.showSplashProgress = [] { am_Splash()->ShowProgress(); };
    hooks.setSplashStatus = [](const QString& text) { am_Splash()->SetStatus(text); };
    hooks.closeSplash = [] {
        // Asks for an existing splash only, so that closing does not create a window just to close
        // it.
        if (Tam_Splash* splash = am_SplashIfExists())
            splash->close();
    };
    hooks.splashProgress = []() -> TZymIBDefProgress* { return am_Splash(); };
    hooks.splashLogin = [] { return am_Splash()->Login(); };
    hooks.rechteverwaltungAktiv = [] { return dmRechtReloaded()->MitRechteverwaltung; };
    hooks.checkPasswort = [](int userId, const QString& password) {
        return dmRecht()->CheckPasswort(userId, password, false);
    };

    TdmRecht::PasswortPromptHook = [](const QString& prompt) {
        return am_Passwort()->Execute(prompt);
    };
    TdmRecht::PasswortAendernHook = [](qint32 storedHash, qint32& newHash) {
        return am_PasswortAendern()->Execute(storedHash, newHash);
    };
    QuyInstallRechtHooks();
}
