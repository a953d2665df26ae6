#pragma once

#include "base/dates/date_time.h"
#include "base/hook.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

class TZymIBDefProgress;

namespace fb {
class Transaction;
}

#define VT_DATABASE_HOOK(signature, name)                                                          \
    QuyHook<signature> name                                                                        \
    {                                                                                              \
        QStringLiteral("DatabaseHooks::" #name)                                                    \
    }

// What the database core calls in higher subsystems: the splash window, the settings, rights,
// default data, lookup cache, template import, demo data and the main window. The program's
// start-up installer sets every hook; one called unset raises an internal error naming itself.
// The few plain functions at the end are left unset on purpose and say what that means.
struct DatabaseHooks
{
    // Outcome of seeding a new database.
    struct InitResult
    {
        bool isNew = false;
        int bundesland = 0; // the federal state chosen for it, 0 for none
    };

    // Main window: posts a private window message (0x8010, 0x8011, 0x8012) without waiting;
    // nothing while no main window exists.
    VT_DATABASE_HOOK(void(int message, qintptr wParam, qintptr lParam), postMainWindowMessage);

    // Splash window in progress mode, its status line, its progress bar (nullptr: none) and the
    // login on it.
    VT_DATABASE_HOOK(void(), showSplashProgress);
    VT_DATABASE_HOOK(void(const QString& text), setSplashStatus);
    VT_DATABASE_HOOK(void(), closeSplash);
    VT_DATABASE_HOOK(TZymIBDefProgress*(), splashProgress);
    VT_DATABASE_HOOK(bool(), splashLogin);

    // Settings of VQ_PAR through the settings store; writePar stores without committing.
    VT_DATABASE_HOOK(bool(const QString& name, bool defaultValue), readParBool);
    VT_DATABASE_HOOK(int(const QString& name, int defaultValue), readParInt);
    VT_DATABASE_HOOK(QString(const QString& name, const QString& defaultValue), readParString);
    VT_DATABASE_HOOK(void(fb::Transaction& transaction, const QString& name, const QString& value),
                     writePar);

    // Rights: whether rights management is on and whether the password belongs to the user.
    VT_DATABASE_HOOK(bool(), rechteverwaltungAktiv);
    VT_DATABASE_HOOK(bool(int userId, const QString& password), checkPasswort);

    // Default data: seeds an empty database (a cancelled federal-state choice aborts), the
    // standard user (created tells whether it was made now), the federal state's data after an
    // update, and the daily refresh.
    VT_DATABASE_HOOK(InitResult(fb::Transaction& transaction), initNeueDatenbank);
    VT_DATABASE_HOOK(int(fb::Transaction& transaction, bool& created), getStandardBearbeiter);
    VT_DATABASE_HOOK(void(fb::Transaction& transaction, int bundesland), initBundesland);
    VT_DATABASE_HOOK(void(fb::Transaction& transaction, bool onlyWhenDue, int bundesland),
                     aktualisieren);

    // Lookup cache: the federal state (loads the cache), a full reload, and the standard
    // print-template folder (empty: none).
    VT_DATABASE_HOOK(int(), getBundesland);
    VT_DATABASE_HOOK(void(), loadAll);
    VT_DATABASE_HOOK(QString(), getDruckvorlagenPfad);
    // Lookup cache, display names shown by the field display operations: an institution's (also
    // one outside the current selection), a user's short name, the status text of code-table
    // category 14 for a letter, a role's short name, the caption of a meal-money input kind.
    VT_DATABASE_HOOK(QString(int kitaId), kitaBezAlle);
    VT_DATABASE_HOOK(QString(int bearbeiterId), bearbeiterKurz);
    VT_DATABASE_HOOK(QString(const QString& status), adressartBez);
    VT_DATABASE_HOOK(QString(int rolleId), rolleKurz);
    VT_DATABASE_HOOK(QString(int art), egEingabeArtBez);

    // The progress window of a long migration step: starts a run that can be cancelled, steps it
    // (false once the user confirmed the cancel), and closes it.
    VT_DATABASE_HOOK(void(const QString& caption, int max), startProgress);
    VT_DATABASE_HOOK(bool(), stepProgress);
    VT_DATABASE_HOOK(void(), finishProgress);

    // Imports the standard print templates.
    VT_DATABASE_HOOK(int(int flags), importStandardDruckvorlagen);
    // Asks the user for a federal state; 0 when the user cancelled.
    VT_DATABASE_HOOK(int(), selectBundesland);
    // The next person-account number for SetAutoPersonenkonto.
    VT_DATABASE_HOOK(QString(int kind, const QString& mask, int from, int to, int grouping),
                     newPersonenkonto);

    // Left unset on purpose: another program on this library installs its own schema date;
    // unset, the main program's 10.07.2023 applies.
    std::function<TDateTime()> schemaDatum;
    // The fingerprint of the suite schema's create script as the program's build recorded it;
    // left empty, the script is made and compared with the stored one at every start.
    QByteArray schemaFingerprint;
    // The demo or test data set a new database gets with /InstallDemo or /InstallTest; the
    // number of rows installed.
    VT_DATABASE_HOOK(int(int bundesland, bool zentrale), installDemoData);
    VT_DATABASE_HOOK(int(const QString& testName), installTestData);
};

#undef VT_DATABASE_HOOK

// The process-wide hooks.
DatabaseHooks& databaseHooks();
