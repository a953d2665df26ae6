/*
 * Tests a navigator bar of ten buttons that drives a dataset. One test checks hints, tags and
 * layout as groups of buttons are shown or hidden, the other walks a memory table through its
 * states and compares which buttons are enabled. Buttons measure 24 by 24, so the expected widths
 * and button positions are multiples of 24.
 */
#include "base/db/mem_table.h"
#include "framework/controls/quy_navigator.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using B = TQuyNavigateBtn;
// This order gives the places in the hint list and in the strings of enabled(): the first digit is
// nbFirst, the last nbRefresh.
const B kAll[] = {B::nbFirst,  B::nbPrior, B::nbNext, B::nbLast,   B::nbInsert,
                  B::nbDelete, B::nbEdit,  B::nbPost, B::nbCancel, B::nbRefresh};

// The enabled buttons as a string of '1' and '0' in the order of the set.
std::string enabled(const TQuyNavigator& nav)
{
    std::string s;
    for (B b : kAll)
        s += nav.Button(b)->isEnabled() ? '1' : '0';
    return s;
}

TEST(TQuyNavigator, ButtonsHintsTagsAndLayout)
{
    QWidget parent;
    parent.resize(400, 300);
    TQuyNavigator nav(&parent);
    const char* hints[] = {"Zum ersten Eintrag",
                           "Einen Eintrag zurück",
                           "Einen Eintrag vor",
                           "Zum letzten Eintrag",
                           "Neuen Eintrag anlegen",
                           "Angezeigten Eintrag löschen",
                           "Angezeigten Eintrag bearbeiten",
                           "Bearbeitung speichern",
                           "Bearbeitung abbrechen",
                           "Anzeige aktualisieren"};
    for (size_t i = 0; i < std::size(kAll); ++i) {
        EXPECT_EQ(nav.Button(kAll[i])->toolTip(), QString::fromUtf8(hints[i]));
        // Indexes 4 to 8, nbInsert to nbCancel, are the edit buttons with tag 2; the moves and
        // nbRefresh have tag 1.
        EXPECT_EQ(nav.Button(kAll[i])->property("tag").toInt(), i >= 4 && i <= 8 ? 2 : 1);
        EXPECT_EQ(nav.Button(kAll[i])->size(), QSize(24, 24));
    }
    EXPECT_EQ(nav.size(), QSize(5 * 24, 24)) << "five visible at creation";
    EXPECT_EQ(nav.x(), 400 - 5 * 24) << "aligned right";

    nav.SetVisibleButtons({B::nbFirst, B::nbLast, B::nbRefresh});
    // Hidden buttons take no space: three visible ones give 3 * 24 = 72 and close up from 0.
    EXPECT_EQ(nav.width(), 72);
    EXPECT_EQ(nav.Button(B::nbFirst)->x(), 0);
    EXPECT_EQ(nav.Button(B::nbLast)->x(), 24);
    EXPECT_EQ(nav.Button(B::nbRefresh)->x(), 48);
    EXPECT_TRUE(nav.Button(B::nbPrior)->isHidden());
    nav.SetButtonAlign(TAlign::alBottom);
    EXPECT_EQ(nav.y(), parent.contentsRect().height() - nav.height());

    nav.SetMoveButtonsVisible(true);
    nav.SetEinzeilig(false);
    EXPECT_EQ(nav.height(), 24) << "no edit button: one row";
    nav.SetEditButtonsVisible(true);
    // With both groups visible the edit buttons go to a second row, giving five columns and two
    // rows; on one line it is 10 * 24 = 240.
    EXPECT_EQ(nav.size(), QSize(5 * 24, 48));
    EXPECT_EQ(nav.Button(B::nbInsert)->pos(), QPoint(0, 24));
    nav.SetEinzeilig(true);
    EXPECT_EQ(nav.size(), QSize(240, 24));

    nav.SetFlat(true);
    EXPECT_TRUE(nav.Button(B::nbPost)->autoRaise());
}

TEST(TQuyNavigator, StateTableAndMovesAfterTheEvent)
{
    TQuyNavigator nav;
    EXPECT_EQ(enabled(nav), "0000000001") << "no data source";
    TZymMemTable table;
    table.addField({.name = "ID", .type = fb::FieldType::Integer});
    nav.SetDataSource(&table);
    EXPECT_EQ(enabled(nav), "0000000001") << "closed";
    table.open();
    EXPECT_EQ(enabled(nav), "0000111001") << "empty";
    for (int id : {1, 2, 3}) {
        table.append();
        table.fieldByName("ID").setAsInteger(id);
        table.post();
    }
    table.first();
    EXPECT_EQ(enabled(nav), "0011111001") << "at the beginning";
    table.edit();
    EXPECT_EQ(enabled(nav), "0000000110") << "editing";
    table.cancel();

    int idAtEvent = 0;
    // The handler reads the ID while the table is still on the first row, so it sees 1, and the
    // click then moves on to 2.
    nav.OnNextClick = [&](QToolButton* sender) {
        EXPECT_EQ(sender, nav.Button(B::nbNext));
        idAtEvent = table.fieldByName("ID").asInteger();
    };
    nav.Button(B::nbNext)->click();
    EXPECT_EQ(idAtEvent, 1) << "event before the move";
    EXPECT_EQ(table.fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(enabled(nav), "1111111001");
    nav.Button(B::nbLast)->click();
    EXPECT_EQ(enabled(nav), "1100111001") << "at the end";

    // Switches off even nbRefresh, which stays enabled without a data source.
    nav.SetButtonEnabled(false);
    EXPECT_EQ(enabled(nav), "0000000000");
}

} // namespace
