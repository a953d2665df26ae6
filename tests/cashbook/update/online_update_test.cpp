/*
 * Follows an online update from the version decision to the launch of the installer at program
 * end. The first two tests check plain functions, while the others work against a local HTTPS
 * server that the settings written by configure point to. For the wizard, answers are set on the
 * server first, then runUpdate opens it and acts on it from a timer. A successful run only leaves
 * an installer pending, and FinishOnlineUpdate launches or removes it. Results are read from the
 * recorded messages, the server's request list, the download folders and the list of launched
 * files.
 */
#include "base/errors.h"
#include "base/ini_file.h"
#include "cashbook/update/fm_simlpe_upload.h"
#include "cashbook/update/startup_update.h"
#include "cashbook/update/update_check.h"
#include "cashbook/update/update_transfer.h"
#include "database/installation_settings.h"
#include "database/stored_secret.h"
#include "framework/controls/zym_wizard.h"
#include "tests/cashbook/update/update_fixture.h"
#include "tests/support/find_child.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <sys/stat.h>

using namespace vt::test;

namespace {

TEST(UpdateCheck, NamesAndDecision)
{
    // Number 0 adds nothing to the name, while 7 is put between the base name and the extension.
    EXPECT_EQ(UpdateInfoName(0), "update.log");
    EXPECT_EQ(UpdateExeName(0), "update.exe");
    EXPECT_EQ(UpdateInfoName(7), "update.7.log");
    EXPECT_EQ(UpdateExeName(7), "update.7.exe");
    EXPECT_EQ(ProgramBuildDate(), TDateTime::encodeDate(2023, 7, 10));

    // The cases add days to this time. From 15:00, 0.1 days leads to 17:24 on the same date, which
    // is not yet a newer day.
    const TDateTime day = TDateTime::encodeDateTime(2026, 3, 4, 15, 0, 0);
    struct Case
    {
        QString remote;
        double days;
        UpdateState state;
    };
    for (const Case& c : {Case{"2.0.10.0", -5, UpdateState::Available}, // 10 > 9, not text order
                          Case{"2.0.9", 1, UpdateState::Available},     // same version, next day
                          Case{"2.0.9.0", 0.1, UpdateState::NotNeeded},
                          Case{"2.0.9.0", -1, UpdateState::NotPossible},
                          Case{"1.9.9.9", 30, UpdateState::NotPossible}})
        EXPECT_EQ(DecideUpdate("2.0.9.0", day, c.remote, day + c.days), c.state)
            << c.remote.toStdString();
}

TEST(UpdateCheck, InformationFileNamesTheInstallerIgnoringCase)
{
    // The document lists another file first and spells the name as UPDATE.EXE, so the search has
    // to pass over one entry and ignore case.
    const QByteArray document = updateInfo(2048, "2.1.0.0", "2026/12/18 10:30:00");
    const auto file = FindUpdateFile(document, "update.exe");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size, 2048);
    EXPECT_EQ(file->Version, "2.1.0.0");
    EXPECT_EQ(file->Date, TDateTime::encodeDateTime(2026, 12, 18, 10, 30, 0));
    // A missing name gives an empty result and does not fall back to the similar update.exe.
    EXPECT_FALSE(FindUpdateFile(document, "update.2.exe"));
    EXPECT_FALSE(FindUpdateFile("<?xml version=\"1.0\"?><UPDATE/>", "update.exe"));
}

TEST_F(UpdateTest, WithoutPermissionNothingGoesToTheNetwork)
{
    HttpsTestServer server(keys().ServerCert, keys().ServerKey);
    // The server does offer a much newer version, so an empty request list can only come from the
    // withheld permission.
    server.Serve("/KB/update.log", updateInfo(10, "9.0.0.0"));
    configure(server.BaseUrl(), false);
    EXPECT_FALSE(ReadUpdateSettings().Permitted);
    ScheduleStartupUpdateCheck();
    // A scheduled check gets its chance to run here. Without this the list would be empty merely
    // because nothing had started.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(server.Requests(), QStringList());
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(UpdateTest, AClearServerPasswordIsReadAndThenStoredEncoded)
{
    configure("https://update.example", true);
    // Reads the file anew at each call, past ReadUpdateSettings, to see what is really stored.
    const auto stored = [] {
        return TZymIniFile(installation::SettingsFileName())
            .ReadString("Online-Update", "Passwort", {});
    };
    ASSERT_EQ(stored(), "geheim");
    // This read returns the clear password and also rewrites the entry, so the order of the checks
    // matters. The read at the end has to decode what was stored here.
    EXPECT_EQ(ReadUpdateSettings().Password, "geheim");
    EXPECT_TRUE(IsEncodedStoredSecret(stored())) << stored().toStdString();
    EXPECT_FALSE(stored().contains("geheim"));
    EXPECT_EQ(ReadUpdateSettings().Password, "geheim");
}

TEST_F(UpdateTest, OnlyHttpsWithAVerifiedServerIsAsked)
{
    HttpsTestServer server(keys().ServerCert, keys().ServerKey);
    server.Serve("/KB/update.log", updateInfo(10, "9.0.0.0"));
    configure(server.BaseUrl(), true);
    UpdateSettings settings = ReadUpdateSettings();
    ASSERT_TRUE(settings.Permitted);

    UpdateTransfer good(settings);
    EXPECT_EQ(good.FileUrl(0, "update.log"), server.BaseUrl() + "/KB/update.log");
    // The limit of 4096 bytes is above the size of the document. The later call with 16 is below
    // it and must throw instead of returning a part.
    EXPECT_EQ(good.GetBytes(good.FileUrl(0, "update.log"), 4096), updateInfo(10, "9.0.0.0"));
    EXPECT_EQ(server.LastAuthorization(), "Basic " + QByteArray("kita:geheim").toBase64());
    EXPECT_THROW(good.GetBytes(good.FileUrl(0, "update.log"), 16), QuyException); // too large

    // The last part after a colon is the port, so the address leads to the same server and differs
    // only in its scheme.
    settings.Servers[0] = "http://127.0.0.1:" + server.BaseUrl().section(':', -1);
    try {
        UpdateTransfer(settings).GetBytes(UpdateTransfer(settings).FileUrl(0, "update.log"), 4096);
        // Reached only if nothing was thrown. The try block takes the place of EXPECT_THROW
        // because the text of the message is checked too.
        ADD_FAILURE() << "http accepted";
    } catch (const QuyException& error) {
        EXPECT_TRUE(error.message().startsWith("Die Adresse des Update-Servers muss mit https://"));
    }
    // Read again because the lines above replaced the server address.
    settings = ReadUpdateSettings();
    // The server's certificate was signed by the other CA, so the connection fails before a
    // request is sent.
    settings.CaFile = keys().OtherCaFile;
    UpdateTransfer stranger(settings);
    EXPECT_THROW(stranger.GetBytes(stranger.FileUrl(0, "update.log"), 4096), QuyException);
    // The two requests are the ones by good, with the large and the small limit. The one over the
    // limit had reached the server as well.
    EXPECT_EQ(server.Requests().size(), 2); // neither the http address nor the stranger's CA

    // A redirect to plain http is not followed.
    server.Serve("/KB/umzug.log", {}, 301, "Location: http://127.0.0.1:1/update.log\r\n");
    EXPECT_THROW(good.GetBytes(good.FileUrl(0, "umzug.log"), 4096), QuyException);
}

TEST_F(UpdateTest, DownloadFolderIsPrivateAndPlantedLinksAreNotFollowed)
{
    const QString folder = CreateUpdateFolder();
    ASSERT_FALSE(folder.isEmpty());
    struct stat info
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &info), 0);
    // The mask removes the file type and leaves the permissions, which must allow access to the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const QString target = program_.path() + "/ziel";
    // The link points to a file that does not exist. Opening it in the usual way would create that
    // file, which the check on target would reveal.
    QFile::link(target, folder + "update.exe");
    EXPECT_EQ(CreateExclusiveFile(folder + "update.exe"), -1);
    EXPECT_FALSE(QFileInfo::exists(target));
    QDir(folder).removeRecursively();
}

// The wizard opened for an immediate check; the step runs once it shows.
bool runUpdate(const QString& version, const std::function<void(TfmSimlpeUpload*)>& step)
{
    // The timer has to be set before the next call, which blocks while the wizard is open. It
    // fires in the wizard's own event loop, and the visibility test picks the form that is really
    // showing.
    QTimer::singleShot(0, [step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TfmSimlpeUpload*>(w); form && form->isVisible())
                step(form);
    });
    return ShowOnlineUpdate("", "", 0, UpdateInfoName(0), UpdateExeName(0), true, "", version);
}

TEST_F(UpdateTest, InstallerRunsAtExitOnlyWithItsSizeAndSignature)
{
    HttpsTestServer server(keys().ServerCert, keys().ServerKey);
    configure(server.BaseUrl(), true);
    const QByteArray installer(3000, 'i');
    struct Case
    {
        const char* name;
        QByteArray served;
        QString key;
        bool pending;
    };
    // A new run forgets the installer of an earlier one, so the good one comes last.
    for (const Case& c : {Case{"fremder Schlüssel", installer, keys().OtherSigningKey, false},
                          Case{"andere Größe", installer + "x", keys().SigningKey, false},
                          Case{"gut", installer, keys().SigningKey, true}}) {
        recordedMessages().clear();
        // The announced size is 3000 in all cases, also where 3001 bytes are served.
        server.Serve("/KB/update.log", updateInfo(installer.size(), "9.0.0.0"));
        server.Serve("/KB/update.exe", c.served);
        // The signature covers the bytes actually served. So the case with the wrong size has a
        // valid signature and fails by its size alone, while the one with the foreign key has the
        // right size and fails by its signature alone.
        server.Serve("/KB/update.exe.sig", TestKeys::Sign(c.served, c.key));
        QString status;
        const bool result = runUpdate("2.0.0.0", [&](TfmSimlpeUpload* form) {
            status = child<QLineEdit>(form, "edStatus")->text();
            // Only whole kilobytes count: 3000 / 1024 is about 2.93 and is shown as 2,0.
            EXPECT_EQ(child<QLineEdit>(form, "edSize")->text(), "2,0 KB");
            child<TZymWizard>(form, "wz")->MoveForward();
        });
        EXPECT_EQ(status, "Neues Update vorhanden") << c.name;
        EXPECT_EQ(result, c.pending) << c.name;
        // A refused installer must leave no folder behind, whereas an accepted one has to stay
        // until the program ends.
        EXPECT_EQ(downloadFolders().size(), c.pending ? 1 : 0) << c.name;
        if (!c.pending) {
            ASSERT_EQ(recordedMessages().count(), 1) << c.name;
            EXPECT_TRUE(recordedMessages().last().text().startsWith(
                "Es ist ein Fehler beim Laden des Updates aufgetreten"));
        }
    }
    // One request per case shows that the refused runs also got as far as asking for the
    // installer.
    EXPECT_EQ(server.Requests().count("/KB/update.exe"), 3);
    // The wizard only marks the installer as pending. This call stands for the program end, where
    // it is started.
    FinishOnlineUpdate();
    ASSERT_EQ(launched_.size(), 1);
    EXPECT_TRUE(launched_.first().endsWith("/update.exe"));
    EXPECT_EQ(QFile(launched_.first()).size(), installer.size());
}

TEST_F(UpdateTest, InstallerChangedBeforeTheEndIsNotLaunchedButRemoved)
{
    HttpsTestServer server(keys().ServerCert, keys().ServerKey);
    configure(server.BaseUrl(), true);
    const QByteArray installer(1500, 'i');
    server.Serve("/KB/update.log", updateInfo(installer.size(), "9.0.0.0"));
    server.Serve("/KB/update.exe", installer);
    server.Serve("/KB/update.exe.sig", TestKeys::Sign(installer, keys().SigningKey));
    ASSERT_TRUE(runUpdate(
        "2.0.0.0", [](TfmSimlpeUpload* form) { child<TZymWizard>(form, "wz")->MoveForward(); }));
    ASSERT_EQ(downloadFolders().size(), 1);
    QFile file(downloadFolders().first() + "/update.exe");
    // ReadWrite keeps the content, so the next write changes just the first byte. The size stays
    // 1500, and only a new look at the content can notice the change.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write("j");
    file.close();
    FinishOnlineUpdate();
    EXPECT_TRUE(launched_.isEmpty());
    EXPECT_TRUE(downloadFolders().isEmpty());
}

TEST_F(UpdateTest, CancellingTheDownloadAsksAndKeepsNothing)
{
    HttpsTestServer server(keys().ServerCert, keys().ServerKey);
    configure(server.BaseUrl(), true);
    // The announced size equals the one of the stalled answer, so the download is waiting and not
    // refused when it is cancelled.
    server.Serve("/KB/update.log", updateInfo(100000, "9.0.0.0"));
    server.Stall("/KB/update.exe", 100000);
    // The answer is queued beforehand because the question appears while runUpdate is still
    // blocking.
    recordedMessages().queueAnswer(ModalResult::Yes);
    const bool result = runUpdate("2.0.0.0", [](TfmSimlpeUpload* form) {
        child<TZymWizard>(form, "wz")->MoveForward();
        // MoveForward has to return while the transfer is still running, since the timer is
        // started after it. The 300 milliseconds let the download get under way before the form
        // closes.
        QTimer::singleShot(300, form, [form] { form->close(); });
    });
    EXPECT_FALSE(result);
    ASSERT_GE(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().messages().first().text(), "Download abbrechen ?");
    // A second message would mean that the cancelled download was also reported as an error.
    EXPECT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(downloadFolders().isEmpty());
}

TEST_F(UpdateTest, CheckShowsWhatTheServerOffersAndRefusesAnIncompleteProxy)
{
    HttpsTestServer server(keys().ServerCert, keys().ServerKey);
    configure(server.BaseUrl(), true);
    server.Serve("/KB/update.log", updateInfo(5000, "1.0.0.0"));
    // With channel mode 1 the list has two entries, so a stored 7 fits none of them and the first
    // is chosen. The value must be stored before the form exists.
    ProgramIni().WriteInteger("Online-Update", "Update Typ", 7);

    // The form is used without being shown, so the test calls its methods directly and in the
    // order a caller needs: create, configure, then check.
    TfmSimlpeUpload form(ReadUpdateSettings());
    form.EnsureCreated();
    form.SetChannelMode(1);
    form.SetFiles(UpdateInfoName(0), UpdateExeName(0));
    form.SetProgramVersion("2.0.0.0");
    EXPECT_EQ(child<QComboBox>(&form, "cbTyp")->count(), 2);
    EXPECT_EQ(child<QComboBox>(&form, "cbTyp")->currentIndex(), 0); // out of range

    child<QRadioButton>(&form, "rbProxy")->setChecked(true);
    EXPECT_TRUE(child<QLineEdit>(&form, "edHTTPProxy")->isEnabled());
    EXPECT_FALSE(form.CheckUpdate());
    child<QLineEdit>(&form, "edHTTPProxy")->setText("proxy.example");
    // Clearing empties the visible text of the field, which is a different case from a port number
    // of 0.
    child<QSpinBox>(&form, "edPort")->clear();
    EXPECT_FALSE(form.CheckUpdate());
    QStringList texts;
    for (const RecordedMessage& message : recordedMessages().messages())
        texts.append(message.text());
    EXPECT_EQ(texts, QStringList({"Bitte ein Wert für den HTTP-Proxy eingeben",
                                  "Bitte einen Wert für den Proxy-Port eingeben"}));
    // Both refused checks must stop at the missing input, before the server is asked.
    EXPECT_TRUE(server.Requests().isEmpty());

    child<QRadioButton>(&form, "rbDirekt")->setChecked(true);
    EXPECT_TRUE(form.CheckUpdate());
    EXPECT_EQ(child<QLineEdit>(&form, "edVersion")->text(), "1.0.0.0");
    EXPECT_EQ(child<QLineEdit>(&form, "edStatus")->text(), "Kein Update möglich");
    EXPECT_FALSE(child<QCheckBox>(&form, "cbStartUpdate")->isEnabled());
    // The stored type is now the corrected 0 in place of 7. The defaults -1 and true differ from
    // the expected values, so a missing entry would fail here.
    EXPECT_EQ(ProgramIni().ReadInteger("Online-Update", "Update Typ", -1), 0);
    EXPECT_FALSE(ProgramIni().ReadBool("Online-Update", "Proxy", true));
}

} // namespace
