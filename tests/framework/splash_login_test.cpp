/*
 * Drives the splash window as progress display and as login dialog, against one active and one
 * inactive user. A modal login blocks the test, so clicks and checks are queued with a timer
 * before Login() is called and run inside its event loop. The outcome is then read from the result
 * of Login(), from datenbank.BearbeiterID and from the recorded waits, prompts and messages. The
 * window is a shared instance: the fixture asks for it after folder, settings and users are in
 * place, and frees it before the environment is restored.
 */
#include "database/startup_hooks.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/am_splash.h"
#include "framework/forms/login_hooks.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/neutral_service_hooks.h"
#include "tests/support/recording_message_sink.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace vt::test;

namespace {

// Runs the steps one after the other, each once the window is shown modally again; the status
// line already processes events before that.
void whenModal(TZymForm* form, QList<std::function<void()>> steps)
{
    // Ends the chain once the steps have run; another round would call takeFirst() on an empty
    // list.
    if (steps.isEmpty())
        return;
    // The form is the context of the timer, so a pending round is dropped when the form is
    // destroyed. The lambda is mutable because it takes steps off its own copy of the list.
    QTimer::singleShot(0, form, [form, steps]() mutable {
        if (form->IsShownModal())
            steps.takeFirst()();
        // Queued again whether or not a step ran: while the form is not modal the list stays as it
        // is and is simply polled once more.
        whenModal(form, steps);
    });
}

// Anna (id 1, institution 7, password "Sommer") is active; Bernd (id 2, institution 4, the same
// password) is not. The program ini lies in a temporary folder.
class SplashLoginTest : public RechtTest
{
protected:
    // The order counts: the data folder is redirected before the program ini is released, and
    // setting and users exist before am_Splash() is asked for the window.
    SplashLoginTest()
    {
        savedXdg_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(iniDir_.path()));
        // Drops a value inherited from the calling shell, so that the logins depend on what the
        // tests set up.
        qunsetenv("VAXO_PASSWORT");
        ReleaseProgramIni();
        setPar("MITRECHTEVERWALTUNG", "J");
        addUser(1, "Anna", true, "Sommer", 0, 7);
        addUser(2, "Bernd", false, "Sommer", 0, 4);
        splash = am_Splash();
    }
    // The window goes first, while the redirected folder is still in force. Then the variable is
    // put back and the ini released, so that the temporary path does not carry over. iniDir_ is a
    // member and still exists while this body runs.
    ~SplashLoginTest() override
    {
        FreeAmSplash();
        qputenv("XDG_DATA_HOME", savedXdg_);
        ReleaseProgramIni();
    }

    // Not owned by the fixture: FreeAmSplash() ends its life, and the pointer must not be used
    // after that.
    Tam_Splash* splash;

private:
    TempDir iniDir_;
    QByteArray savedXdg_;
};

} // namespace

TEST_F(SplashLoginTest, ModesShowTheBarOrTheLoginUnderThePicture)
{
    splash->ShowProgress();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->GetMode(), Tam_Splash::ModeProgress);
    // The picture alone is 213 high and the mode adds its own strip: 16 for the bar gives 229, 100
    // for the login box gives 313, and ModeBild adds nothing.
    EXPECT_EQ(splash->height(), 213 + 16);
    // isHidden() asks for the hidden state of the widget itself, so the answer does not depend on
    // whether its parents are on screen.
    EXPECT_FALSE(child<QProgressBar>(splash, "tacho")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(splash, "gb_Anmeldung")->isHidden());

    splash->SetStatus("Datenbank initialisieren");
    EXPECT_EQ(child<QLabel>(splash, "la")->text(), "Datenbank initialisieren");
    // The bar counts steps, not percent: one step after ScriptStart(4) gives the value 1.
    splash->ScriptStart(4);
    splash->ScriptStep();
    EXPECT_EQ(child<QProgressBar>(splash, "tacho")->value(), 1);

    splash->SetMode(Tam_Splash::ModeLogin);
    EXPECT_EQ(splash->height(), 213 + 100);
    EXPECT_TRUE(child<QProgressBar>(splash, "tacho")->isHidden());
    EXPECT_FALSE(child<QGroupBox>(splash, "gb_Anmeldung")->isHidden());
    splash->SetMode(Tam_Splash::ModeBild);
    EXPECT_EQ(splash->height(), 213);
    EXPECT_GE(splash->width(), 320);
}

// One dialog goes through three attempts: no user, a wrong password, the right one. A refused
// attempt keeps Login() running with the window open, so only the third click lets it return true.
TEST_F(SplashLoginTest, TheDialogInsistsOnAUserAndHisPassword)
{
    whenModal(splash,
              {[&] {
                   EXPECT_EQ(child<QLabel>(splash, "la")->text(), "Anmeldung");
                   // Inactive users are not offered.
                   EXPECT_EQ(child<TQuyKeyComboBox>(splash, "cb_Bearbeiter")->ItemCount(), 2);
                   // A name that is not in the list gives key 0; if Bernd were offered, it would
                   // be his id 2.
                   EXPECT_EQ(
                       child<TQuyKeyComboBox>(splash, "cb_Bearbeiter")->KeyOfTextAsInteger("Bernd"),
                       0);
                   EXPECT_FALSE(child<QPushButton>(splash, "bb_PasswortEdit")->isEnabled());
                   child<QPushButton>(splash, "bb_OK")->click();
               },
               [&] {
                   EXPECT_EQ(child<QLabel>(splash, "la")->text(),
                             "Es muss ein Bearbeiter ausgewählt werden.");
                   // A refusal shows as status text and a beep, not as a message box; the message
                   // count of 0 after the login confirms that.
                   EXPECT_EQ(recordedMessages().beeps(), 1);
                   EXPECT_TRUE(splash->isVisible());
                   child<TQuyKeyComboBox>(splash, "cb_Bearbeiter")->SelectKeyInt(1);
                   EXPECT_TRUE(child<QPushButton>(splash, "bb_PasswortEdit")->isEnabled());
                   child<QLineEdit>(splash, "ed_Passwort")->setText("Winter");
                   child<QPushButton>(splash, "bb_OK")->click();
               },
               [&] {
                   EXPECT_EQ(child<QLabel>(splash, "la")->text(), "Das Passwort ist falsch.");
                   EXPECT_TRUE(splash->isVisible());
                   child<QLineEdit>(splash, "ed_Passwort")->setText("Sommer");
                   child<QPushButton>(splash, "bb_OK")->click();
               }});
    EXPECT_TRUE(splash->Login());
    EXPECT_EQ(datenbank.BearbeiterID, 1);
    // Over the three attempts exactly one wait of 1000 is recorded, so not every click on OK
    // causes one.
    EXPECT_EQ(waits, (QList<int>{1000}));
    EXPECT_EQ(recordedMessages().count(), 0);

    // The choice is remembered for the next login; cancelling logs nobody in.
    datenbank.SetBearbeiterID(0);
    whenModal(splash, {[&] {
                  EXPECT_EQ(child<TQuyKeyComboBox>(splash, "cb_Bearbeiter")->KeyAsInteger(), 1);
                  // Only the user is preselected; the password has to be typed again.
                  EXPECT_TRUE(child<QLineEdit>(splash, "ed_Passwort")->text().isEmpty());
                  child<QPushButton>(splash, "bb_Cancel")->click();
              }});
    EXPECT_FALSE(splash->Login());
    EXPECT_EQ(datenbank.BearbeiterID, 0);
}

// Each row calls Login() once. Where the arguments lead to an active user with the right password,
// no dialog appears. Otherwise it opens, the timer cancels it, and Login() returns false with the
// user still 0.
TEST_F(SplashLoginTest, CommandLineLoginsFallBackToTheDialogSilently)
{
    struct Case
    {
        QStringList arguments;
        int user; // 0: the dialog appears
    };
    // The first row shows that case and surrounding blanks do not matter: " anna " finds Anna. An
    // empty password counts as a wrong one. The last two rows name no user but an institution: 7
    // leads to Anna, id 1, while 4 has only Bernd and ends in the dialog.
    const Case cases[] = {
        {{"/bearbeiter= anna ", "/PASSWORT=Sommer"}, 1},
        {{"/BEARBEITER=Unbekannt", "/PASSWORT=Sommer"}, 0},
        {{"/BEARBEITER=Anna", "/PASSWORT=Herbst"}, 0},
        {{"/BEARBEITER=Anna", "/PASSWORT="}, 0},
        {{"/NurDieseKita_ID=7", "/PASSWORT=Sommer"}, 1},
        {{"/NurDieseKita_ID=4", "/PASSWORT=Sommer"}, 0}, // Bernd is inactive
    };
    for (const Case& c : cases) {
        setCommandLineArguments(c.arguments);
        datenbank.SetBearbeiterID(0);
        bool dialog = false;
        // Repeats instead of firing once, because events may be processed before the window is
        // modal; the check in the handler ignores those early ticks. Declared inside the loop, the
        // timer is gone before the next row starts.
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            if (splash->IsShownModal()) {
                dialog = true;
                child<QPushButton>(splash, "bb_Cancel")->click();
            }
        });
        cancel.start(0);
        EXPECT_EQ(splash->Login(), c.user != 0) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(datenbank.BearbeiterID, c.user) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(dialog, c.user == 0) << c.arguments.join(u' ').toStdString();
    }
    // None of the rejected rows is reported by a message; the dialog is the whole reaction.
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(SplashLoginTest, TheAdministratorLogsTheChosenUserInWithoutHisPassword)
{
    // The setting holds the hash of the administrator password, not its text, so the answer to the
    // prompt has to be hashed for the comparison.
    dmPAR()->SetInt("ADMIN_PW", HashString("Chef"));
    promptAnswer = "Chef";
    whenModal(splash, {[&] {
                  child<QAction>(splash, "mi_Admin")->trigger();
                  EXPECT_EQ(child<QLabel>(splash, "la")->text(),
                            "Auch als Admin müssen Sie einen Bearbeiter auswählen.");
                  // The missing user is noticed before the password is asked for, so no prompt is
                  // recorded yet. The second trigger, with Anna chosen, gets the prepared answer
                  // and ends the dialog.
                  EXPECT_TRUE(prompts.isEmpty());
                  child<TQuyKeyComboBox>(splash, "cb_Bearbeiter")->SelectKeyInt(1);
                  child<QAction>(splash, "mi_Admin")->trigger();
              }});
    EXPECT_TRUE(splash->Login());
    EXPECT_EQ(datenbank.BearbeiterID, 1);
    // Both hold at once: the user is Anna, but the rights are those of the administrator.
    EXPECT_TRUE(dmRecht()->Admin);
}

TEST_F(SplashLoginTest, ChangingThePasswordIsOfferedOnlyWhenTheSettingAllowsIt)
{
    newPassword = "Herbst";
    whenModal(splash, {[&] {
                  EXPECT_FALSE(child<QPushButton>(splash, "bb_PasswortEdit")->isHidden());
                  child<TQuyKeyComboBox>(splash, "cb_Bearbeiter")->SelectKeyInt(1);
                  child<QPushButton>(splash, "bb_PasswortEdit")->click();
                  // The click has recorded a single hash, that of the password valid before the
                  // change, although nothing was typed into ed_Passwort.
                  EXPECT_EQ(storedHashes, (QList<qint32>{HashString("Sommer")}));
                  // The new password counts at once, in the dialog that is still open.
                  child<QLineEdit>(splash, "ed_Passwort")->setText("Herbst");
                  child<QPushButton>(splash, "bb_OK")->click();
              }});
    EXPECT_TRUE(splash->Login());

    setPar("SPLASHPASSWORTAENDERBAR", "N");
    // Reloaded before the window opens again, so that the changed setting is in force for the
    // second login.
    dmRecht()->LoadRechte();
    whenModal(splash, {[&] {
                  EXPECT_TRUE(child<QPushButton>(splash, "bb_PasswortEdit")->isHidden());
                  child<QPushButton>(splash, "bb_Cancel")->click();
              }});
    EXPECT_FALSE(splash->Login());
}

TEST_F(SplashLoginTest, TheStartReachesSplashAndRightsThroughItsHooks)
{
    // The window of the fixture has to go first, or closeSplash() could not show that it creates
    // none. The member splash must not be used from here on.
    FreeAmSplash();
    QuyInstallLoginHooks();
    DatabaseHooks& hooks = databaseHooks();
    hooks.closeSplash(); // creates no window
    EXPECT_EQ(am_SplashIfExists(), nullptr);
    hooks.showSplashProgress();
    hooks.setSplashStatus("Mit der Datenbank verbinden");
    ASSERT_NE(am_SplashIfExists(), nullptr);
    EXPECT_EQ(child<QLabel>(am_SplashIfExists(), "la")->text(), "Mit der Datenbank verbinden");
    EXPECT_EQ(hooks.splashProgress(), am_SplashIfExists());
    hooks.closeSplash();
    // Closing only hides the window; the instance still exists and can be asked.
    EXPECT_FALSE(am_SplashIfExists()->isVisible());

    EXPECT_TRUE(hooks.rechteverwaltungAktiv());
    EXPECT_TRUE(hooks.checkPasswort(1, "Sommer"));
    // The password is right, but Bernd is inactive, and that alone makes the check fail.
    EXPECT_FALSE(hooks.checkPasswort(2, "Sommer"));
    // Compared with dmRecht() instead of a fixed value: what counts is that the hook gives the
    // same answer.
    EXPECT_TRUE(TdmPAR::HasRechtHook(100) == dmRecht()->HasRecht(100));
    // The hooks outlive this test, so neutral ones are put back for the tests that follow.
    installNeutralDatabaseHooks();
    installNeutralServiceHooks();
}
