/*
 * Base fixture for the cash-book tests. The constructor points the settings folder, the form
 * database and the main-window hook at objects the test owns, and the destructor undoes this after
 * finalizing the shared instances. The helpers insert rows with ids chosen by the test, so
 * expected texts and links can name them.
 */
#pragma once

#include "base/ini_file.h"
#include "base/instances.h"
#include "database/startup_hooks.h"
#include "framework/forms/form_database.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/recording_message_sink.h"

#include <QFile>
#include <QList>

namespace vt::test {

// A full-schema database with the database module, the settings, the rights and the lookup
// cache on it, as the cash-book windows use them. Rights management is off; messages posted to
// the main window are recorded.
class QivTest : public RechtTest
{
protected:
    QivTest()
    {
        // The settings are released after each change of the variable, so that none opened under
        // the previous folder stay in use.
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome_.path()));
        ReleaseProgramIni();
        // Captures this, so the hook must not outlive the fixture; the destructor installs the
        // neutral hooks for that reason.
        databaseHooks().postMainWindowMessage = [this](int message, qintptr w, qintptr l) {
            posted.append({message, int(w), int(l)});
        };
        QuySetFormDatabase(&datenbank.dbMandant);
        db.execute("INSERT INTO VQ_STATUS (ID, TITEL_ID, STATUS, BEZ) VALUES (9901, 63, 'K', "
                   "'Kassenbuch')");
        db.execute("INSERT INTO VQ_STATUS (ID, TITEL_ID, STATUS, BEZ) VALUES (9902, 63, 'B', "
                   "'Bankkonto')");
    }
    ~QivTest() override
    {
        // Comes first, while the form database is still set for instances that use it as they go.
        QuyFinalizeInstances();
        QuySetFormDatabase(nullptr);
        installNeutralDatabaseHooks();
        qputenv("XDG_DATA_HOME", savedDataHome_);
        ReleaseProgramIni();
    }

    // The owner and the institution go in unquoted, so "NULL" gives an account without one.
    void addKonto(int id, const QString& kurz, const QString& art, const QString& bearbeiter,
                  const QString& kita = QStringLiteral("NULL"))
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER, KITA_ID) "
                                  "VALUES (%1, '%2', '%3', %4, %5)")
                       .arg(id)
                       .arg(kurz, art, bearbeiter, kita));
    }
    // The amount is SQL number text with a dot, such as "-12.40"; a negative one is an expense.
    void addEintrag(int id, int konto, const QString& betrag, const QString& datum,
                    int ignorieren = 0)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, BETRAG, DATUM, "
                                  "IGNORIEREN) VALUES (%1, %2, 'Eintrag', %3, '%4', %5)")
                       .arg(id)
                       .arg(konto)
                       .arg(betrag, datum)
                       .arg(ignorieren));
    }
    void addKita(int id, const QString& kurz)
    {
        db.execute(
            QStringLiteral("INSERT INTO VQ_KITA (ID, KURZ) VALUES (%1, '%2')").arg(id).arg(kurz));
    }

    struct Posted
    {
        int message, wParam, lParam;
        // Lets a test compare a whole list of messages, for example with {0x8010, 24, 0}.
        bool operator==(const Posted&) const = default;
    };
    QList<Posted> posted;

private:
    TempDir dataHome_;
    QByteArray savedDataHome_;
};

} // namespace vt::test
