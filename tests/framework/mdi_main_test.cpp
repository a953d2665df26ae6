/*
 * Tests the main window that frames the child windows. ShowChild keeps a registry with one entry
 * per form name and its release procedure, separate from the windows open in the MDI area;
 * refresh, close and status are checked against both. Jumps, refreshes and the closing of the
 * start page arrive as posted messages, so the tests run the event queue before they look at the
 * result. The last tests cover placement by command-line switches, which are set for the whole
 * process and must be reset.
 */
#include "base/busy_cursor.h"
#include "base/command_line.h"
#include "base/developer_flag.h"
#include "base/ini_file.h"
#include "framework/forms/quy_parameter.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// A child window made for one test; the frame deletes it when it closes.
CountingChild* newChild(const QString& name)
{
    return new CountingChild(name);
}

} // namespace

TEST_F(MdiTest, ShowChildRegistersEachFormNameOnceAndForgetsDeletedWindows)
{
    // Each procedure adds a different amount, so the final sum tells which ones ran: 1 means the
    // first ran once, while 100 or 1000 would betray the second or third.
    int released = 0;
    QPointer<CountingChild> first = newChild(QStringLiteral("am_Eins"));
    main().ShowChild(first, [&] { ++released; });
    main().ShowChild(first, [&] { released += 100; });
    ASSERT_EQ(main().Childs().size(), 1);
    EXPECT_EQ(main().ActiveChild(), first.data());
    EXPECT_TRUE(first->parentWidget()->isMaximized());

    // Closed by the user: the entry stays, but never reaches the deleted window.
    first->parentWidget()->close();
    // Runs the deferred deletion of the closed window, after which the pointer must be null.
    runPostedEvents();
    ASSERT_TRUE(first.isNull());
    ASSERT_EQ(main().Childs().size(), 1);
    EXPECT_TRUE(main().Childs().first()->Form.isNull());
    main().RefreshChilds();
    runPostedEvents();

    // A new window of the same name takes over the entry; its release procedure stays.
    auto* second = newChild(QStringLiteral("am_Eins"));
    main().ShowChild(second, [&] { released += 1000; });
    ASSERT_EQ(main().Childs().size(), 1);
    EXPECT_EQ(main().Childs().first()->Form, second);
    main().RefreshChilds();
    runPostedEvents();
    // One reload only: the refresh sent while the entry had no window was not kept for the new
    // one.
    EXPECT_EQ(second->reloads, QList<qintptr>{0});
    main().CloseChilds();
    EXPECT_EQ(released, 1);
}

TEST_F(MdiTest, RefreshPostsReloadToEveryRegisteredChildOnly)
{
    auto* a = newChild(QStringLiteral("am_A"));
    auto* b = newChild(QStringLiteral("am_B"));
    auto* unregistered = newChild(QStringLiteral("am_C"));
    main().ShowChild(a, {});
    main().ShowChild(b, {});
    // Put into the MDI area directly, bypassing ShowChild, so the window is open but has no
    // registry entry.
    main().MdiArea()->addSubWindow(unregistered)->show();
    child<QAction>(&main(), "ax_RefreshChilds")->trigger();
    runPostedEvents();
    EXPECT_EQ(a->reloads, QList<qintptr>{0});
    EXPECT_EQ(b->reloads, QList<qintptr>{0});
    EXPECT_TRUE(unregistered->reloads.isEmpty());
    EXPECT_EQ(child<QAction>(&main(), "ax_RefreshChilds")->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(child<QAction>(&main(), "ax_Hilfe")->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(MdiTest, CloseChildsKeepsOnlyTheStartPageAndReleasesEveryEntry)
{
    auto* anfang = newChild(QStringLiteral("am_Anfang"));
    main().SetAnfang(anfang);
    QPointer<CountingChild> a = newChild(QStringLiteral("am_A"));
    QPointer<CountingChild> loose = newChild(QStringLiteral("am_Lose"));
    QStringList released;
    main().ShowChild(a, [&] { released << QStringLiteral("A"); });
    // The start page is registered like the others, yet its procedure must not run: "Anfang" is
    // absent from the released list below.
    main().ShowChild(anfang, [&] { released << QStringLiteral("Anfang"); });
    main().MdiArea()->addSubWindow(loose)->show();
    // An entry whose window is already gone is still released.
    QPointer<CountingChild> gone = newChild(QStringLiteral("am_Weg"));
    main().ShowChild(gone, [&] { released << QStringLiteral("Weg"); });
    // Deleting the subwindow destroys the form inside it as its child widget, without going
    // through the registry.
    delete gone->parentWidget();

    main().CloseChilds();
    runPostedEvents();
    EXPECT_EQ(released, (QStringList{QStringLiteral("A"), QStringLiteral("Weg")}));
    EXPECT_TRUE(main().Childs().isEmpty());
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(loose.isNull());
    // ChildForms lists the windows still open, whereas Childs, empty by now, lists the registered
    // entries.
    EXPECT_EQ(main().ChildForms(), QList<TZymForm*>{anfang});
}

TEST_F(MdiTest, FirstCloseGoesBackToTheStartPageSecondCloseEnds)
{
    auto* anfang = newChild(QStringLiteral("am_Anfang"));
    main().SetAnfang(anfang);
    QPointer<CountingChild> browser = newChild(QStringLiteral("am_Browser"));
    main().ShowChild(browser, {});
    runPostedEvents();
    // Showing windows may already have refreshed the start page, so the test compares with the
    // count at this point.
    const int refreshesBefore = anfang->refreshes;

    // A refused close returns false: this one only closes the browser and refreshes the start page
    // once. With just the start page left, the second close is accepted.
    EXPECT_FALSE(main().close());
    runPostedEvents();
    EXPECT_TRUE(browser.isNull());
    EXPECT_EQ(main().ActiveChild(), anfang);
    EXPECT_EQ(anfang->refreshes, refreshesBefore + 1);
    EXPECT_TRUE(main().close());
}

TEST_F(MdiTest, CloseWithoutStartPageEndsAtOnceAndSavesTheSettings)
{
    main().ShowChild(newChild(QStringLiteral("am_Browser")), {});
    EXPECT_TRUE(main().close());
    const QString section = main().PAR->GetSection();
    EXPECT_EQ(ProgramIni().ReadString(section, QStringLiteral("QuyFontSizeEnabled"), QString()),
              QStringLiteral("Nein"));
    // The fallback -1 makes an entry that was not written stand out from a real font size.
    EXPECT_EQ(ProgramIni().ReadInteger(section, QStringLiteral("QuyFontSize"), -1),
              main().FontSize());
}

TEST_F(MdiTest, MessagesReachJumpRefreshAndStartPage)
{
    auto* anfang = newChild(QStringLiteral("am_Anfang"));
    main().SetAnfang(anfang);
    // The jump type arrives without its 0x100 bit, 0x115 as 0x15, and the index 7 is passed on
    // unchanged.
    QuyPostMainFormMessage(QuyMsgSprung, 0x115, 7);
    QuyPostMainFormMessage(QuyMsgRefresh);
    runPostedEvents();
    EXPECT_EQ(main().jumps, (QList<QPair<int, int>>{{0x15, 7}}));
    EXPECT_EQ(main().refreshFlags, QList<int>{0});

    // "Anfang" of a child posts its back message: the children close, the start page shows.
    QPointer<CountingChild> browser = newChild(QStringLiteral("am_Browser"));
    main().ShowChild(browser, {});
    child<QAction>(browser, "ax_Zurueck")->trigger();
    runPostedEvents();
    // RecordingMain notes the jump and then calls the base method, so the children really close.
    EXPECT_EQ(main().jumps.last(), qMakePair(1, 0));
    EXPECT_TRUE(browser.isNull());
    EXPECT_EQ(main().ActiveChild(), anfang);

    // Closing the start page unregisters it.
    QPointer<CountingChild> guard = anfang;
    QuyPostMainFormMessage(QuyMsgCloseAnfang);
    runPostedEvents();
    EXPECT_EQ(main().Anfang(), nullptr);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(MdiTest, StatusShowsOpenAndRegisteredWindowsOnTheDeveloperMachine)
{
    QuySetMeinComputer(true);
    main().MdiArea()->addSubWindow(newChild(QStringLiteral("am_Lose")))->show();
    auto* child = newChild(QStringLiteral("am_A"));
    main().ShowChild(child, {});
    main().ShowChild(child, {});
    // Two windows are open, the loose one and am_A; the second ShowChild for am_A adds neither a
    // window nor an entry.
    EXPECT_EQ(QuyApplicationHint(), QStringLiteral("2 geöffnete Fenster. | 1 erfasste Fenster."));
    QuySetMeinComputer(false);
}

TEST_F(MdiTest, GeometryFollowsTheSwitchesWithinTheAvailableArea)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // With a work area 800 wide starting at 0, half is 399: the left window covers columns 1 to
    // 399 and the right one 401 to 799, so they do not overlap.
    const int half = work.width() / 2 - 1;
    const int height = qMin(768, work.height());
    struct Case
    {
        QString option;
        QRect expected;
    };
    const Case cases[] = {
        {QStringLiteral("/Links"), QRect(work.left() + 1, work.top(), half, height)},
        {QStringLiteral("/Rechts"),
         QRect(work.left() + work.width() / 2 + 1, work.top(), half, height)},
    };
    for (const Case& c : cases) {
        setCommandLineArguments({c.option});
        RecordingMain window;
        window.EnsureCreated();
        window.PAR->Laden();
        EXPECT_FALSE(window.PAR->FormPosSizeSave()) << c.option.toStdString();
        EXPECT_EQ(QRect(window.pos(), window.size()), c.expected) << c.option.toStdString();
    }
    resetCommandLineArguments();

    // The offscreen screen is smaller than 1024 x 768: the whole work area, not saved.
    RecordingMain window;
    window.EnsureCreated();
    window.PAR->Laden();
    if (QGuiApplication::primaryScreen()->geometry().width() <= 1024) {
        EXPECT_FALSE(window.PAR->FormPosSizeSave());
        EXPECT_EQ(QRect(window.pos(), window.size()), work);
    }
}

TEST_F(MdiTest, TheFrameAppearsOnlyOnceItsSettingsHavePlacedIt)
{
    setCommandLineArguments({QStringLiteral("/Links")});
    RecordingMain window;
    window.EnsureCreated();
    window.show();
    EXPECT_FALSE(window.isVisible()) << "shown at its designed size";
    runPostedEvents();
    // Reset before the next assertion, which would leave the test at once on failure and keep the
    // switch set for later tests.
    resetCommandLineArguments();
    ASSERT_TRUE(window.isVisible());
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(QRect(window.pos(), window.size()),
              QRect(work.left() + 1, work.top(), work.width() / 2 - 1, qMin(768, work.height())));
    window.hide();
    window.show();
    EXPECT_TRUE(window.isVisible()) << "later shows are not held back";
}
