#pragma once

#include "base/command_line.h"
#include "base/password_hash.h"
#include "base/program_folders.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/services/services_database_fixture.h"
#include "tests/support/neutral_service_hooks.h"

#include <QList>
#include <QString>

namespace vt::test {

// A full-schema database with the database module on it (current user, logbook), the rights
// module freed after every test, an installation folder of its own and
// password dialogs that answer as the test says. Waits after wrong passwords are only recorded.
class RechtTest : public ServicesDatabaseTest
{
protected:
    RechtTest()
    {
        savedFolder_ = ProgramFolder();
        savedWarten_ = TdmRecht::WartenHook;
        SetProgramFolder(installDir.path() + u'/');
        TdmRecht::WartenHook = [this](int milliseconds) { waits.append(milliseconds); };
        TdmRecht::PasswortPromptHook = [this](const QString& prompt) {
            prompts.append(prompt);
            return promptAnswer;
        };
        TdmRecht::PasswortAendernHook = [this](qint32 stored, qint32& neu) {
            storedHashes.append(stored);
            if (newPassword.isEmpty())
                return false;
            neu = HashString(newPassword);
            return true;
        };
        QuyLoadPasswortSalz();
    }

    ~RechtTest() override
    {
        FreeDmRecht();
        delete dmPAR();
        installNeutralServiceHooks();
        TdmRecht::WartenHook = savedWarten_;
        resetCommandLineArguments();
        SetProgramFolder(savedFolder_);
    }

    // A user (address of kind "B"); an empty password is stored as 0.
    void addUser(int id, const QString& kurz, bool aktiv = true, const QString& passwort = {},
                 int rolle = 0, int kita = 0)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV, PASSWORT, "
                                  "ROLLE_ID, KITA_ID) VALUES (%1, 'B', '%2', '%3', %4, %5, %6)")
                       .arg(id)
                       .arg(kurz, aktiv ? QStringLiteral("J") : QStringLiteral("N"))
                       .arg(HashString(passwort))
                       .arg(rolle)
                       .arg(kita));
    }

    void setPar(const QString& name, const QString& value)
    {
        dmPAR()->SetStr(name, value);
        dmPAR()->ReloadCache();
    }

    void login(int userId) { datenbank.SetBearbeiterID(userId); }

    TempDir installDir;
    QList<int> waits;
    QStringList prompts;
    QString promptAnswer;
    QList<qint32> storedHashes;
    QString newPassword;

private:
    QString savedFolder_;
    std::function<void(int)> savedWarten_;
};

} // namespace vt::test
