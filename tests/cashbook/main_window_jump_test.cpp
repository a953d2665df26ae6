/*
 * Checks how the main window follows jumps and messages that lead to other places in the program.
 * Sprung() takes a type and an index: unknown types give an information message, while type 15
 * uses the index as a position in the window's action list. Direct calls have taken effect on
 * return, but posted messages need runPostedEvents() before anything is checked. The back messages
 * remove open children and fill the start page again.
 */
#include "cashbook/status/op_prog_status_deluxe.h"
#include "tests/cashbook/main_window_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vt::test;

TEST_F(MainWindowTest, JumpWithoutTargetShowsTheInformationAndChangesNothing)
{
    start();
    PlainChild* browser = showBrowser(QStringLiteral("am_Browser"));
    // Pairs of type and index, both repeated in the message: {44, -1} gives "Das Sprungziel 44/-1
    // ist unbekannt."
    const QList<QPair<int, int>> jumps = {{0, 0},  {2, 0},  {14, 3},  {16, 1}, {18, 5},
                                          {19, 6}, {29, 0}, {44, -1}, {52, 9}, {255, 123456}};
    for (const auto& [typ, index] : jumps) {
        messages().clear();
        main().Sprung(typ, index);
        ASSERT_EQ(messages().count(), 1) << typ;
        EXPECT_EQ(messages().last().type(), MsgType::Information);
        EXPECT_EQ(messages().last().text(),
                  QStringLiteral("Das Sprungziel %1/%2 ist unbekannt.").arg(typ).arg(index));
        EXPECT_EQ(main().Childs().size(), 1);
        EXPECT_EQ(main().ActiveChild(), browser);
    }

    // Only the low byte of the message's first parameter is the type.
    messages().clear();
    // 0x102 is 258; its low byte is 2, so the message names 2/0 and not 258/0.
    QuyPostMainFormMessage(QuyMsgSprung, 0x102, 0);
    runPostedEvents();
    ASSERT_EQ(messages().count(), 1);
    EXPECT_EQ(messages().last().text(), QStringLiteral("Das Sprungziel 2/0 ist unbekannt."));
}

TEST_F(MainWindowTest, JumpFifteenRunsTheActionAtThatPosition)
{
    start();
    const QStringList order = {
        "ax_Ende",    "ax_Hilfe",      "ax_RefreshChilds", "ax_FontSize",    "ax_Bearbeiter",
        "ax_ZapQIV",  "ax_Info",       "ax_Admin",         "ax_BLZ",         "ax_Backup",
        "ax_Restore", "ax_DelIniFile", "ax_Druckvorlagen", "ax_ParGlobalQiv"};
    QStringList names;
    for (QAction* action : main().ax)
        names << action->objectName();
    // The position in this list is the index of a type 15 jump, so moving or inserting an action
    // changes what existing jumps run. Index 6 is ax_Info, used below.
    EXPECT_EQ(names, order);

    // The program status dialog is modal: it is closed with its button as soon as it shows.
    int statusCards = 0;
    // Sprung() does not return while the modal dialog is open, so the timer must run beforehand;
    // it fires inside the dialog's own event loop.
    auto* timer = new QTimer(&main());
    QObject::connect(timer, &QTimer::timeout, timer, [&statusCards, timer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* card = qobject_cast<Tam_ProgStatusDeluxe*>(widget);
            // Until the dialog is shown modally, the timer simply tries again 5 ms later.
            if (!card || !card->IsShownModal())
                continue;
            ++statusCards;
            child<QPushButton>(card, "bb_Cancel")->click();
            timer->stop();
            return;
        }
    });
    timer->start(5);
    main().Sprung(15, 6);
    EXPECT_EQ(statusCards, 1);
    messages().clear();
    // The 14 actions have positions 0 to 13, so -1 and 14 lie just outside. Unlike an unknown
    // type, they are ignored without a message.
    main().Sprung(15, -1);
    main().Sprung(15, int(order.size()));
    EXPECT_EQ(statusCards, 1);
    EXPECT_EQ(messages().count(), 0);
    // A visible window also shows that no bad index fell back to ax_Ende at position 0.
    EXPECT_TRUE(main().isVisible());
}

TEST_F(MainWindowTest, BackMessagesCloseTheChildrenAndShowTheStartPage)
{
    addKonto(10, "Handkasse", "K", "2");
    start();
    int eintrag = 100;
    for (int message : {QuyMsgAnfang, QuyMsgAnfangStatistik}) {
        QPointer<PlainChild> browser = showBrowser(QStringLiteral("am_Browser"));
        // The start page shows the balance anew.
        addEintrag(eintrag, 10, "80.00", "2024-03-01");
        // Entry 100 brings the balance to 80,00 EUR; in the second round entry 101 adds another
        // 80,00, which makes 160,00 EUR.
        const QString balance = eintrag == 100 ? "80,00 EUR" : "160,00 EUR";
        ++eintrag;
        // The page must still show the old state here, otherwise the check after the message would
        // prove nothing.
        EXPECT_FALSE(anfangText().contains(balance)) << message;
        QuyPostMainFormMessage(message);
        runPostedEvents();
        EXPECT_TRUE(browser.isNull()) << message;
        EXPECT_EQ(main().ActiveChild(), anfang());
        EXPECT_TRUE(anfangText().contains(balance)) << message;
        EXPECT_TRUE(main().Childs().isEmpty());
    }
    EXPECT_EQ(messages().count(), 0);
}
