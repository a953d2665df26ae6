/*
 * Checks the main window's menus and caption, and which actions a user may run. The tests change
 * what lies behind the window, such as command line, login and rights rows, then call
 * Aktualisieren(1) and compare what the window shows. Hooks stand in for reload, backup and
 * restore, and are installed before start(), so they also see what the start itself does.
 * Triggered backup and restore are checked after runPostedEvents().
 */
#include "base/command_line.h"
#include "services/dm_recht.h"
#include "tests/cashbook/main_window_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace vt::test;

TEST_F(MainWindowTest, MenusAndCaption)
{
    start();
    QStringList titles;
    for (QAction* menu : child<QMenuBar>(&main(), "mm")->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"Datei", "Optionen", "Hilfe"}));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Quy_Qiv 5.2.2536"));
    EXPECT_FALSE(main().ax_DelIniFile->isVisible());

    // Another connection file and the demo database show in the caption.
    setCommandLineArguments({QStringLiteral("/Datenbank=/tmp/Zweigstelle.IBConf")});
    datenbank.Demodaten = true;
    main().Aktualisieren(1);
    // The caption takes the connection file's name without folder and extension:
    // /tmp/Zweigstelle.IBConf gives [Zweigstelle]. The comparison is exact, including the two
    // spaces before the demo mark and the one after it.
    EXPECT_EQ(main().windowTitle(),
              QStringLiteral("Quy_Qiv 5.2.2536 [Zweigstelle]  >>DEMODATENBANK<< "));
}

TEST_F(MainWindowTest, ActionsFollowRightsAndTheAdministratorMode)
{
    int reloads = 0;
    // Counting from before start() shows that building the window does not run loadAll; switching
    // the administrator on later brings the count to 1.
    databaseHooks().loadAll = [&] { ++reloads; };
    start();
    EXPECT_EQ(reloads, 0);

    struct State
    {
        bool bearbeiter, blz, backup, restore, datensicherung, parGlobal, adminChecked;
    };
    auto state = [&] {
        return State{main().ax_Bearbeiter->isEnabled(),     main().ax_BLZ->isEnabled(),
                     main().ax_Backup->isEnabled(),         main().ax_Restore->isEnabled(),
                     main().mm_Datensicherung->isEnabled(), main().ax_ParGlobalQiv->isEnabled(),
                     main().ax_Admin->isChecked()};
    };
    auto expectState = [&](State expected, const char* label) {
        // One snapshot serves all seven comparisons. They fail on the same lines for every call,
        // so the label tells which state was being checked.
        const State s = state();
        EXPECT_EQ(s.bearbeiter, expected.bearbeiter) << label;
        EXPECT_EQ(s.blz, expected.blz) << label;
        EXPECT_EQ(s.backup, expected.backup) << label;
        EXPECT_EQ(s.restore, expected.restore) << label;
        EXPECT_EQ(s.datensicherung, expected.datensicherung) << label;
        EXPECT_EQ(s.parGlobal, expected.parGlobal) << label;
        EXPECT_EQ(s.adminChecked, expected.adminChecked) << label;
    };
    expectState({false, false, false, false, false, false, false}, "no rights");

    // Rights management on, for a user with two rights of his own.
    setPar("MITRECHTEVERWALTUNG", "J");
    addUser(41, "Kasse");
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (41, 100)");
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (41, 902)");
    login(41);
    main().Aktualisieren(1);
    // The Datensicherung menu is expected to be enabled although ax_Backup is not: ax_Restore
    // alone is enough for it.
    expectState({true, false, false, true, true, false, false}, "users and restore");

    // Without an administrator password yet, switching on creates one.
    recordedMessages().queueAnswer(ModalResult::Yes);
    // The answer and the new password must be ready before trigger(), which asks for them before
    // it returns.
    newPassword = QStringLiteral("Geheim-7");
    main().ax_Admin->trigger();
    expectState({true, true, true, true, true, true, true}, "administrator");
    EXPECT_EQ(reloads, 1);
    main().ax_Admin->trigger();
    EXPECT_FALSE(dmRecht()->Admin);
    expectState({true, false, false, true, true, false, false}, "administrator off");
    EXPECT_TRUE(main().ax_Druckvorlagen->isEnabled());
}

TEST_F(MainWindowTest, BackupAndRestoreCloseTheChildrenFirst)
{
    bool restored = false;
    // A value of -1 at the end would mean that the hook never ran, which a count of 0 could not
    // tell apart.
    int childrenAtBackup = -1;
    Tam_Main::BackupHook = [&] { childrenAtBackup = int(main().ChildForms().size()); };
    // The hook reads restored by reference, so the same hook reports an unfinished restore first
    // and a completed one later.
    Tam_Main::RestoreHook = [&] { return restored; };
    // Without rights both actions are disabled, and trigger() on a disabled action does nothing.
    dmRecht()->Admin = true;
    start();
    showBrowser(QStringLiteral("am_Browser"));
    main().ax_Backup->trigger();
    runPostedEvents();
    EXPECT_EQ(childrenAtBackup, 1); // the start page only

    showBrowser(QStringLiteral("am_Browser"));
    main().ax_Restore->trigger();
    runPostedEvents();
    EXPECT_TRUE(main().isVisible());
    // Childs() leaves out the start page, which ChildForms() counts.
    EXPECT_TRUE(main().Childs().isEmpty());

    // A completed restore ends the program.
    restored = true;
    main().ax_Restore->trigger();
    runPostedEvents();
    EXPECT_FALSE(main().isVisible());
}
