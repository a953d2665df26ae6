#pragma once

#include "base/dates/date_time.h"

#include <QString>
#include <QtGlobal>
#include <functional>

class TZymIBDefProgress;

namespace fb {
class Transaction;
}

// What the database core calls in higher subsystems: the splash window, the settings, rights,
// default data, lookup cache, template import, demo data, migrations and the main window. Each
// hook is empty until the program entry (or the subsystem that owns the callee) installs its
// target; an empty hook does nothing and answers with the neutral value noted beside it.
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
    std::function<void(int message, qintptr wParam, qintptr lParam)> postMainWindowMessage;
    // The schema date of the main program; empty: 10.07.2023.
    std::function<TDateTime()> schemaDatum;

    // Splash window in progress mode.
    std::function<void()> showSplashProgress;
    std::function<void(const QString& text)> setSplashStatus;
    std::function<void()> closeSplash;
    // Its progress bar; empty or nullptr: none.
    std::function<TZymIBDefProgress*()> splashProgress;
    // Login on the splash; empty: true.
    std::function<bool()> splashLogin;

    // Settings of VQ_PAR, read as the settings store reads them; empty: the default.
    std::function<bool(const QString& name, bool defaultValue)> readParBool;
    std::function<int(const QString& name, int defaultValue)> readParInt;
    std::function<QString(const QString& name, const QString& defaultValue)> readParString;
    // Empty: not written.
    std::function<void(fb::Transaction& transaction, const QString& name, const QString& value)>
        writePar;

    // Rights: whether rights management is on (empty: off) and whether the password belongs to
    // the user (empty: false).
    std::function<bool()> rechteverwaltungAktiv;
    std::function<bool(int userId, const QString& password)> checkPasswort;

    // Default data: seeds an empty database (empty: nothing new), the standard user (empty: 0),
    // the federal state's data after an update, and the daily refresh.
    std::function<InitResult(fb::Transaction& transaction)> initNeueDatenbank;
    std::function<int(fb::Transaction& transaction)> getStandardBearbeiter;
    std::function<void(fb::Transaction& transaction, int bundesland)> initBundesland;
    std::function<void(fb::Transaction& transaction, bool onlyWhenDue, int bundesland)>
        aktualisieren;

    // Lookup cache: the federal state (loads the cache; empty: 0), a full reload, and the
    // standard print-template folder (empty: none).
    std::function<int()> getBundesland;
    std::function<void()> loadAll;
    std::function<QString()> getDruckvorlagenPfad;
    // Lookup cache, display names shown by the field display operations (empty: an empty
    // text): an institution's (also one outside the current selection), a user's short name,
    // the status text of code-table category 14 for a letter, a role's short name.
    std::function<QString(int kitaId)> kitaBezAlle;
    std::function<QString(int bearbeiterId)> bearbeiterKurz;
    std::function<QString(const QString& status)> adressartBez;
    std::function<QString(int rolleId)> rolleKurz;
    // The caption of a meal-money input kind; empty: an empty text.
    std::function<QString(int art)> egEingabeArtBez;

    // Imports the standard print templates; empty: nothing.
    std::function<int(int flags)> importStandardDruckvorlagen;
    // Asks the user for a federal state; empty: 0.
    std::function<int()> selectBundesland;
    // Demo and test data sets; empty: nothing installed.
    std::function<int(int bundesland, bool zentrale)> installDemoData;
    std::function<int(const QString& testName)> installTestData;
    // The next person-account number for SetAutoPersonenkonto; empty: none (empty text).
    std::function<QString(int kind, const QString& mask, int from, int to, int grouping)>
        newPersonenkonto;
};

// The process-wide hooks.
DatabaseHooks& databaseHooks();
