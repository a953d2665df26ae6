/*
 * Gives update tests an installation of their own that leaves the real one alone. SetUp leads the
 * runtime folder, the program folder and the launcher to temporary places, and TearDown takes this
 * back. A test calls configure with its server's address before it reads the settings, and then
 * looks at launched_ and downloadFolders for the result.
 */
#pragma once

#include "base/ini_file.h"
#include "base/program_folders.h"
#include "cashbook/update/pending_update.h"
#include "database/installation_settings.h"
#include "tests/cashbook/update/https_test_server.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>

namespace vt::test {

// The information file announcing an installer of the size, version and date.
inline QByteArray updateInfo(qint64 size, const QString& version,
                             const QString& date = "2026/12/18 10:00:00")
{
    // The name in capitals and the foreign first entry make the search prove itself. Date and
    // version are filled in together as %2 and %3, in the reverse order of the parameters.
    return QStringLiteral("<?xml version=\"1.0\"?><UPDATE><Files><File Name=\"anderes.exe\" Size=\"1\"/>"
                          "<File Name=\"UPDATE.EXE\" Size=\"%1\" Date=\"%2\" Version=\"%3\"/>"
                          "</Files></UPDATE>")
        .arg(size)
        .arg(date, version)
        .toUtf8();
}

// An installation beside a temporary program folder that knows a loopback HTTPS update server
// with a test CA, and a recording launcher. The permission file is written by the tests.
class UpdateTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        // Downloads are placed below this folder, so the tests leave the user's real one untouched
        // and find leftovers by listing it.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        SetProgramFolder(program_.path());
        SetUpdateLauncher([this](const QString& file) { launched_.append(file); });
        // A pending installer outlives the test that made it, so it is dropped both here and at
        // the end.
        DiscardPendingInstaller();
    }
    void TearDown() override
    {
        DiscardPendingInstaller();
        // The launcher holds a pointer to this fixture and must be replaced before the fixture is
        // gone.
        SetUpdateLauncher({});
        SetProgramFolder(QString());
        qputenv("XDG_RUNTIME_DIR", savedRuntime_);
        ProgramIniTest::TearDown();
    }

    static TestKeys& keys()
    {
        // Keys are made at first use and shared by the later tests, which saves repeated openssl
        // runs. The folder comes first because the keys are written into it.
        static TempDir folder;
        static TestKeys made(folder.path());
        return made;
    }

    void configure(const QString& server, bool permitted)
    {
        const QString section = "Online-Update";
        installation::WriteSetting(section, "Server", server);
        installation::WriteSetting(section, "Produktcode", "KB");
        installation::WriteSetting(section, "Benutzer", "kita");
        installation::WriteSetting(section, "Passwort", "geheim");
        installation::WriteSetting(section, "CA-Datei", keys().CaFile);
        installation::WriteSetting(section, "Schluesseldatei", keys().PublicKey);
        // The permission lives in a separate file in the program folder. With false, the server is
        // fully set up but may not be used.
        TZymIniFile(program_.path() + "/VAXO_Einstellungen.ini")
            .WriteBool(section, "Erlaubt", permitted);
    }

    // The download folders left in the user's temporary folder.
    QStringList downloadFolders() const
    {
        // The layout has two levels, a folder for the program and below it those named Update-*,
        // so both are walked.
        QStringList folders;
        for (const QString& program :
             QDir(runtime_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& name :
                 QDir(runtime_.path() + "/" + program).entryList({"Update-*"}, QDir::Dirs))
                folders.append(runtime_.path() + "/" + program + "/" + name);
        return folders;
    }

    TempDir program_;
    TempDir runtime_;
    QStringList launched_;

private:
    QByteArray savedRuntime_;
};

} // namespace vt::test
