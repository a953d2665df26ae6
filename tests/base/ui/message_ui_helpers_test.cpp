/*
 * Checks the small helpers behind the user interface: SQL layout, clipboard copies, busy cursor,
 * status bar, popup menus, widget layout, lists, German formats and the developer flag. Clipboard
 * texts are read back from the recording message sink. The cursor, format and developer flag tests
 * change state that the whole process shares, so they put it back at the end. The layout tests
 * work on plain widgets with fixed sizes, and each call starts from the geometry the one before it
 * left.
 */
#include "base/busy_cursor.h"
#include "base/clipboard.h"
#include "base/command_line.h"
#include "base/developer_flag.h"
#include "base/file_utils.h"
#include "base/text/format_settings.h"
#include "base/ui/ui_layout.h"
#include "base/ui/ui_lists.h"
#include "base/ui/ui_screen.h"
#include "base/ui/ui_status_bar.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(SqlPrettyPrint, BreaksBeforeKeywordsAndAfterCommas)
{
    // The breaks go before FROM, WHERE and AND but after the comma, and the blank in front of a
    // keyword stays at the end of its line. Double quotes come out as single ones. As SELECT also
    // gets a break, the result starts with an empty line.
    EXPECT_EQ(QuySqlPrettyPrint(QStringLiteral("SELECT A,B FROM T WHERE X=\"a\" AND Y=1")),
              QStringLiteral("\r\nSELECT A,\r\nB \r\nFROM T \r\nWHERE X='a' \r\nAND Y=1"));
    // The first occurrence qualifies, so AND inside STAND breaks as well.
    EXPECT_EQ(QuySqlBreakBefore(QStringLiteral("X AND STAND"), QStringLiteral("AND")),
              QStringLiteral("X \r\nAND ST\r\nAND"));
    // First occurrence glued to a letter, or with fewer than two characters after it: nothing.
    EXPECT_EQ(QuySqlBreakBefore(QStringLiteral("XAND AND Y"), QStringLiteral("AND")),
              QStringLiteral("XAND AND Y"));
    EXPECT_EQ(QuySqlBreakBefore(QStringLiteral("A END"), QStringLiteral("END")),
              QStringLiteral("A END"));
    EXPECT_EQ(QuySqlBreakAfter(QStringLiteral("SELECT A, B"), QStringLiteral("SELECT ")),
              QStringLiteral("SELECT A, B"));
}

TEST(SqlPrettyPrint, ClipboardCopyMasksPasswords)
{
    // The six-letter value comes out as three asterisks, and its double quotes become single ones.
    QuySqlToClipboard(QStringLiteral("UPDATE VQ_PAR SET SMTPPASSWORT=\"geheim\""));
    EXPECT_EQ(vt::test::recordedMessages().clipboard(),
              QStringLiteral("UPDATE VQ_PAR SET SMTPPASSWORT='***'"));
    // Each entry is followed by a line end, the last one included.
    QuyListToClipboard({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(vt::test::recordedMessages().clipboard(), QStringLiteral("a\r\nb\r\n"));
}

TEST(BusyCursor, NestsAndRestoresTheFirstCursor)
{
    // A cursor left over from an earlier test would make the later checks for nullptr meaningless.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QuyHourglassOn();
    // This is the second level, so it takes two Off calls to get the normal cursor back.
    QuySqlBusyOn();
    EXPECT_EQ(QuyApplicationHint(), QStringLiteral("SQL-Anfrage wird bearbeitet ..."));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The level falls from 2 to 1: the SQL hint is cleared already, while the wait cursor stays
    // until the level reaches 0.
    QuyHourglassOff();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(QuyApplicationHint().isEmpty());
    QuyHourglassOff();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // An unbalanced Off leaves the level below 0; the next On only brings it back.
    QuyHourglassOff();
    QuyHourglassOn();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QuyBusyLevel(), 0);
}

TEST(UiHelpers, StatusBarTextGoesToTheFirstPanel)
{
    QStatusBar bar;
    QuyStatusBarText(&bar, QStringLiteral("12 pt"));
    // The second call must reuse the label made by the first, so the bar still has one panel
    // afterwards.
    QuyStatusBarText(&bar, QStringLiteral("14 pt"));
    const auto panels = bar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels.first()->text(), QStringLiteral("14 pt"));
    // A null bar is allowed; the test only needs the call to return.
    QuyStatusBarText(nullptr, QStringLiteral("x"));
}

TEST(UiHelpers, PopupMenuSeparatesCategories)
{
    QList<QAction*> actions;
    // Owns the actions. It is declared before the menu and so destroyed after it, which keeps the
    // actions alive as long as the menu lists them.
    QObject owner;
    for (const char* category : {"A", "A", "B", "B", "C"}) {
        auto* action = new QAction(QString::fromLatin1(category), &owner);
        action->setProperty("category", QString::fromLatin1(category));
        actions.append(action);
    }
    QMenu menu;
    // This old entry shows that filling the menu clears it first.
    menu.addAction(QStringLiteral("alt"));
    const auto layout = [&menu] {
        QString items;
        for (const QAction* action : menu.actions())
            items += action->isSeparator() ? QStringLiteral("-") : action->text();
        return items;
    };
    // An empty category takes all actions, with a separator wherever the category changes: A A, B
    // B, C gives AA-BB-C.
    QuyActionsToPopupMenu(actions, &menu, QString());
    EXPECT_EQ(layout(), QStringLiteral("AA-BB-C"));
    // With a category given, only its actions are listed, but the menu still opens with a
    // separator.
    QuyActionsToPopupMenu(actions, &menu, QStringLiteral("B"));
    EXPECT_EQ(layout(), QStringLiteral("-BB"));
    QuySetActionsVisible(actions, false);
    EXPECT_FALSE(actions.last()->isVisible());
}

TEST(UiHelpers, LayoutFollowsTheParentWidth)
{
    QWidget parent;
    parent.resize(500, 300);
    QWidget control(&parent);
    QWidget neighbour(&parent);
    control.setGeometry(10, 10, 100, 20);
    neighbour.setGeometry(120, 10, 50, 20);

    // The neighbour keeps its width of 50 and ends 10 before the parent's right edge, so its x is
    // 500 - 10 - 50 = 440. The control fills the space up to the gap of 10 before it: 440 - 10 -
    // 10 = 420.
    QuyStretchWithNeighbour(&control, &neighbour, 0);
    EXPECT_EQ(control.width(), 420);
    EXPECT_EQ(neighbour.geometry(), QRect(440, 10, 50, 20));

    // The control gets a fifth of the parent, 500 / 5 = 100. The neighbour starts after a gap of
    // 10 at 10 + 100 + 10 = 120 and takes the rest up to a margin of 10: 500 - 120 - 10 = 370.
    QuyLayoutFifthAndRest(&control, &neighbour);
    EXPECT_EQ(control.width(), 100);
    EXPECT_EQ(neighbour.x(), 120);
    EXPECT_EQ(neighbour.width(), 370);

    // The two numbers are the margins kept at the right and the bottom: 500 - 10 - 5 = 485 wide
    // and 300 - 10 - 15 = 275 high.
    QuyStretchRightBottom(&control, 5, 15);
    EXPECT_EQ(control.size(), QSize(485, 275));
    // Without a margin argument, 10 stays free at the right: 500 - 10 - 10 = 480.
    QuyStretchRight(&control);
    EXPECT_EQ(control.width(), 480);
}

TEST(UiHelpers, FocusControlShowsItsTabPage)
{
    QWidget form;
    QTabWidget tabs(&form);
    // The pages need no parent here because addTab hands them to the tab widget.
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs.addTab(first, QStringLiteral("Eins"));
    tabs.addTab(second, QStringLiteral("Zwei"));
    auto* edit = new QLineEdit(second);
    form.show();
    // The page added first is current at this point, so the edit is hidden until the call brings
    // its page to the front.
    QuyFocusControl(edit);
    EXPECT_EQ(tabs.currentWidget(), second);
}

TEST(UiHelpers, SplitAndJoinLists)
{
    QStringList list{QStringLiteral("x")};
    // The parts are appended to what the list already holds, and the text after the last separator
    // counts as a part even when it is empty. For the same reason an empty text yields one empty
    // entry.
    QuySplitToList(QStringLiteral("a;b;"), list, QLatin1Char(';'));
    EXPECT_EQ(list, (QStringList{"x", "a", "b", ""}));
    QStringList empty;
    QuySplitToList(QString(), empty, QLatin1Char(';'));
    EXPECT_EQ(empty, QStringList{QString()});
    // Joining puts a separator after the last entry too, so splitting the result again would give
    // an extra empty entry.
    EXPECT_EQ(QuyJoinList({QStringLiteral("a"), QStringLiteral("b")}, QLatin1Char(',')),
              QStringLiteral("a,b,"));
}

TEST(UiHelpers, GermanFormats)
{
    // This has to be a copy, as the global settings are replaced below and restored from it.
    const FormatSettings before = formatSettings();
    // Starting from the English settings makes sure that the German values really come from the
    // call.
    setFormatSettings(FormatSettings::englishUS());
    QuySetGermanFormats();
    const FormatSettings& s = formatSettings();
    EXPECT_EQ(s.decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(s.thousandSeparator, QLatin1Char('.'));
    EXPECT_EQ(s.currencyString, QStringLiteral("€"));
    EXPECT_EQ(s.currencyFormat, 0);
    EXPECT_EQ(s.negCurrFormat, 0);
    EXPECT_EQ(s.shortDateFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(s.longDateFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(s.shortTimeFormat, QStringLiteral("hh:nn"));
    EXPECT_TRUE(s.timeAMString.isEmpty());
    setFormatSettings(before);
}

TEST(DeveloperFlag, MarkerFileInHomeAndStartOption)
{
    vt::test::TempDir home;
    vt::test::TempDir runtime;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Both variables point to fresh directories, so a marker file in the real home directory
    // cannot influence the result.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    QuyInitSystem();
    EXPECT_FALSE(QuyIsMeinComputer());

    // The marker file is empty; its existence is enough. The log file is created only to show that
    // QuyInitSystem deletes it.
    QFile(home.file(QStringLiteral(".vaxo-entwickler"))).open(QIODevice::WriteOnly);
    QFile(QuyLogFileName()).open(QIODevice::WriteOnly);
    setCommandLineArguments({QStringLiteral("/Screen800x600")});
    QuyInitSystem();
    EXPECT_TRUE(QuyIsMeinComputer());
    EXPECT_FALSE(QFileInfo::exists(QuyLogFileName()));
    // The start option sets an upper limit of 800 by 600, so smaller values are accepted as well.
    EXPECT_LE(QuyMaxFormWidth(), 800);
    EXPECT_LE(QuyMaxFormHeight(), 600);

    // The marker file still exists here, so the start option must take precedence over it.
    setCommandLineArguments({QStringLiteral("/IsMeinComputer=Nein")});
    QuyInitSystem();
    EXPECT_FALSE(QuyIsMeinComputer());

    // Arguments and environment must be restored before QuyInitSystem, which derives the flag from
    // them.
    resetCommandLineArguments();
    qputenv("HOME", savedHome);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    QuyInitSystem();
}
