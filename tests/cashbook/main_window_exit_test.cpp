/*
 * Checks what happens when the main window closes, and what marks its data as changed.
 * MainWindowExitTest switches the backup at exit on and fixes the time of the last one; ExitSteps
 * replaces the backup with a counter that can fail. A test sets or omits the wish for a backup,
 * closes the window and reads back the counter and the stored wish. The remaining tests cover a
 * commit in a data dialog, the /HALT argument and the end of the splash window.
 */
#include "base/command_line.h"
#include "base/errors.h"
#include "framework/forms/am_splash.h"
#include "framework/forms/d_form_fib.h"
#include "framework/forms/form_database.h"
#include "services/dm_par.h"
#include "tests/cashbook/main_window_fixture.h"
#include "tests/support/temp_database.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Counts the backups at exit; the backup dialog may fail. A backup is due when the settings ask
// for one at exit and the last wish for one is newer than the last backup.
struct ExitSteps
{
    int backups = 0;
    QString failure;

    void install()
    {
        // The hook keeps a pointer to this object, so the object has to live until the last close.
        // It counts before it throws, so a failed backup is counted too, and it reads failure only
        // when it runs.
        Tam_Main::BackupHook = [this] {
            ++backups;
            if (!failure.isEmpty())
                throw QuyException(failure);
        };
    }
};

} // namespace

class MainWindowExitTest : public MainWindowTest
{
protected:
    MainWindowExitTest()
    {
        dmPAR()->SetBool(QStringLiteral("DATENSICHERUNG_BEIM_BEENDEN"), true);
        // kLetzteSicherung is declared further down but already has its value here, because
        // members are initialised before the constructor body runs.
        dmPAR()->SetDateTime(QStringLiteral("DATENSICHERUNG_AM"), kLetzteSicherung);
    }
    // A wish for a backup newer than the last one, left by an earlier run.
    void setFaellig()
    {
        dmPAR()->SetDateTime(QStringLiteral("DATENSICHERUNG_GEWUENSCHT_AM"), kLetzteSicherung + 1);
    }
    TDateTime gewuenscht()
    {
        // An empty TDateTime comes back when no wish is stored, so comparing with TDateTime()
        // tests for no wish.
        return dmPAR()->GetDateTime(QStringLiteral("DATENSICHERUNG_GEWUENSCHT_AM"), TDateTime());
    }

    const TDateTime kLetzteSicherung = TDateTime::encodeDateTime(2025, 3, 1, 10, 0, 0);
};

TEST_F(MainWindowExitTest, ExitMarksTheWishForABackupOnlyAfterChangedData)
{
    ExitSteps steps;
    steps.install();
    start();
    EXPECT_FALSE(main().DatenGeaendert);
    // The setting alone does not lead to a backup: without changed data or an earlier wish,
    // nothing is stored or offered.
    EXPECT_TRUE(main().close());
    EXPECT_EQ(gewuenscht(), TDateTime());
    EXPECT_EQ(steps.backups, 0);

    // A backup still due from an earlier run is offered without changes in this one.
    setFaellig();
    // Closing only hides the window, since the fixture owns the object; the same window can be
    // shown and closed again.
    main().show();
    EXPECT_TRUE(main().close());
    // The old wish must stay as it was, because only changed data renews it.
    EXPECT_EQ(gewuenscht(), kLetzteSicherung + 1);
    EXPECT_EQ(steps.backups, 1);

    main().show();
    QuyPostMainFormMessage(QuyMsgDataChanged, 0, 0);
    runPostedEvents();
    EXPECT_TRUE(main().DatenGeaendert);
    EXPECT_TRUE(main().close());
    // The new wish has no fixed time to compare with, so it only has to be later than the old one.
    // The backup counter runs on over all three closes.
    EXPECT_GT(gewuenscht(), kLetzteSicherung + 1);
    EXPECT_EQ(steps.backups, 2);
}

TEST_F(MainWindowTest, ADataDialogThatCommitsByItselfMarksChangedData)
{
    start();
    TempDatabase other;
    other.execute("CREATE TABLE T (ID INTEGER)");
    // The form is built on a database of its own, so this has to be set before the form exists.
    QuySetFormDatabase(&other.database());
    {
        Td_FormFIB form;
        form.EnsureCreated();
        form.qu->setSql("INSERT INTO T (ID) VALUES (1)");
        form.qu->execute();
        form.Tr.commit();
    }
    runPostedEvents();
    // The temporary database ends with this test, so the forms must not be left pointing to it.
    QuySetFormDatabase(&datenbank.dbMandant);
    EXPECT_TRUE(main().DatenGeaendert);
}

TEST_F(MainWindowExitTest, ExitWithAnotherWindowActiveFirstReturnsToTheStartPage)
{
    setFaellig();
    ExitSteps steps;
    steps.install();
    start();
    showBrowser(QStringLiteral("am_Browser"));
    // This close is refused and only leads back to the start page, without a backup; the next one
    // ends the program and makes it.
    EXPECT_FALSE(main().close());
    EXPECT_EQ(steps.backups, 0);
    EXPECT_EQ(main().ActiveChild(), anfang());
    EXPECT_TRUE(main().close());
    EXPECT_EQ(steps.backups, 1);
}

TEST_F(MainWindowExitTest, AFailingBackupAtExitIsShownAndTheProgramStillEnds)
{
    setFaellig();
    ExitSteps steps;
    steps.failure = QStringLiteral("Sicherungsordner fehlt");
    steps.install();
    start();
    // Messages from the start are dropped, so the count below belongs to the exit alone.
    messages().clear();
    EXPECT_TRUE(main().close());
    ASSERT_EQ(messages().count(), 1);
    EXPECT_EQ(messages().last().type(), MsgType::Information);
    EXPECT_EQ(messages().last().text(),
              QStringLiteral("Fehler beim Beenden des Programms\rSicherungsordner fehlt"));
}

TEST_F(MainWindowTest, HaltClosesOnceTheStartPageIsShown)
{
    setCommandLineArguments({QStringLiteral("/HALT")});
    int splashClosed = 0;
    databaseHooks().closeSplash = [&] { ++splashClosed; };
    addKonto(10, "Handkasse", "K", "2");
    addEintrag(100, 10, "80.00", "2024-03-01");
    start();
    EXPECT_EQ(main().ActiveChild(), anfang());
    // The balance shows that the start page was really filled, not merely created, before the
    // window closes.
    EXPECT_TRUE(anfangText().contains("80,00 EUR"));
    runPostedEvents();
    EXPECT_FALSE(main().isVisible());
    EXPECT_EQ(splashClosed, 1);
}

TEST_F(MainWindowTest, TheMainWindowFreesTheSplashOnceItIsUp)
{
    // A QPointer becomes null when its object is destroyed, so the check below never touches a
    // freed window.
    const QPointer<Tam_Splash> splash = am_Splash();
    start();
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(am_SplashIfExists(), nullptr);
}
