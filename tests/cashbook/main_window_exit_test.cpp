#include "base/command_line.h"
#include "base/errors.h"
#include "framework/forms/d_form_fib.h"
#include "framework/forms/form_database.h"
#include "tests/cashbook/main_window_fixture.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Counts the backup steps at exit; the backup dialog may fail.
struct ExitSteps
{
    int gewuenscht = 0;
    int backups = 0;
    bool faellig = false;
    QString failure;

    void install()
    {
        mainWindowHooks().datensicherungGewuenscht = [this] { ++gewuenscht; };
        mainWindowHooks().datensicherungFaellig = [this] { return faellig; };
        mainWindowHooks().backup = [this] {
            ++backups;
            if (!failure.isEmpty())
                throw QuyException(failure);
        };
    }
};

} // namespace

TEST_F(MainWindowTest, ExitMarksTheWishForABackupOnlyAfterChangedData)
{
    ExitSteps steps;
    steps.install();
    start();
    EXPECT_FALSE(main().DatenGeaendert);
    EXPECT_TRUE(main().close());
    EXPECT_EQ(steps.gewuenscht, 0);
    EXPECT_EQ(steps.backups, 0);

    // A backup still due from an earlier run is offered without changes in this one.
    steps.faellig = true;
    main().show();
    EXPECT_TRUE(main().close());
    EXPECT_EQ(steps.gewuenscht, 0);
    EXPECT_EQ(steps.backups, 1);

    main().show();
    QuyPostMainFormMessage(QuyMsgDataChanged, 0, 0);
    runPostedEvents();
    EXPECT_TRUE(main().DatenGeaendert);
    EXPECT_TRUE(main().close());
    EXPECT_EQ(steps.gewuenscht, 1);
    EXPECT_EQ(steps.backups, 2);
}

TEST_F(MainWindowTest, ADataDialogThatCommitsByItselfMarksChangedData)
{
    start();
    TempDatabase db;
    db.execute("CREATE TABLE T (ID INTEGER)");
    QuySetFormDatabase(&db.database());
    {
        Td_FormFIB form;
        form.EnsureCreated();
        form.qu->setSql("INSERT INTO T (ID) VALUES (1)");
        form.qu->execute();
        form.Tr.commit();
    }
    runPostedEvents();
    QuySetFormDatabase(nullptr);
    EXPECT_TRUE(main().DatenGeaendert);
}

TEST_F(MainWindowTest, ExitWithAnotherWindowActiveFirstReturnsToTheStartPage)
{
    ExitSteps steps;
    steps.faellig = true;
    steps.install();
    start();
    showBrowser(QStringLiteral("am_Browser"));
    EXPECT_FALSE(main().close());
    EXPECT_EQ(steps.backups, 0);
    EXPECT_EQ(main().ActiveChild(), anfang());
    EXPECT_TRUE(main().close());
    EXPECT_EQ(steps.backups, 1);
}

TEST_F(MainWindowTest, AFailingBackupAtExitIsShownAndTheProgramStillEnds)
{
    ExitSteps steps;
    steps.faellig = true;
    steps.failure = QStringLiteral("Sicherungsordner fehlt");
    steps.install();
    start();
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
    start();
    ASSERT_NE(anfang(), nullptr);
    EXPECT_EQ(main().ActiveChild(), anfang());
    EXPECT_GT(anfang()->refreshes, 0);
    runPostedEvents();
    EXPECT_FALSE(main().isVisible());
    EXPECT_EQ(splashClosed, 1);
}
