/*
 * Checks a combo box and a list box whose entries pair a key with a shown text. Entries are added
 * by key, the current one is read or set by key, and the shown text follows. The combo reports
 * changes through its changed signal, and the tests count these to tell silent calls from reported
 * ones. Typing is simulated by sending key events straight to the box, so no focus is needed.
 */
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_list_box.h"
#include "tests/framework/key_input.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

QStringList itemTexts(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

} // namespace

TEST(KeyComboBox, FirstEntryOfAKeyWinsAndLookupsIgnoreCase)
{
    TQuyKeyComboBox box;
    box.AddKey("1", "a");
    box.AddKey("1", "b");
    EXPECT_EQ(itemTexts(box), QStringList{"a"});
    EXPECT_EQ(box.KeyList(), QStringList{"1"});

    // Filling replaces what was there: key 1 from above is gone from the list.
    box.FillGeschlecht();
    EXPECT_EQ(box.KeyList(), (QStringList{"", "M", "W", "D", "X"}));
    EXPECT_EQ(itemTexts(box),
              (QStringList{"[nicht zugeordnet]", "männlich", "weiblich", "divers", "ohne Angabe"}));
    EXPECT_TRUE(box.Wraparound());
    // This matches the existing M regardless of case, so nothing is added and the count stays at
    // 5.
    box.AddKey("m", "Mutter");
    EXPECT_EQ(box.count(), 5);
    box.SetKey("m");
    // The key reads back as it was written, a small m, although the entry found is stored as M.
    EXPECT_EQ(box.Key(), "m");
    EXPECT_EQ(box.Text(), "männlich");

    box.AddKey("7", "Sieben");
    // The lookup by text ignores outer blanks and case. An unknown text gives 0, which cannot be
    // told apart from a real key 0.
    EXPECT_EQ(box.KeyOfTextAsInteger(" sieben "), 7);
    EXPECT_EQ(box.KeyOfTextAsInteger("acht"), 0);
    EXPECT_EQ(box.maxVisibleItems(), 6);
}

TEST(KeyComboBox, WritingKeys)
{
    TQuyKeyComboBox box;
    // While no entry is chosen, this text is shown in place of one.
    box.SetErsterEintrag("(keine)");
    box.SetKey("");
    EXPECT_EQ(box.Text(), "(keine)");
    EXPECT_TRUE(box.IsKeyEmpty());

    box.AddKeyNZ("");
    box.AddKey("7", "Sieben");
    EXPECT_EQ(box.Text(), "[nicht zugeordnet]"); // the empty key was the current one
    // Blanks around the key are dropped both for the search and in the stored key.
    box.SetKey(" 7 ");
    EXPECT_EQ(box.Key(), "7");
    EXPECT_EQ(box.Text(), "Sieben");
    // An unknown key is ignored and the current one stays.
    box.SetKey("99");
    EXPECT_EQ(box.Key(), "7");
    box.SetKey("");
    EXPECT_EQ(box.Text(), "[nicht zugeordnet]");
    EXPECT_EQ(box.Key(), "");

    TQuyKeyComboBox zero;
    zero.AddKeyIntNZ();
    zero.AddKeyInt(7, "Sieben");
    zero.SetKeyAsInteger(7);
    // This box has no empty key but a zero one, so the empty key lands on 0.
    zero.SetKey("");
    EXPECT_EQ(zero.Key(), "0");
    EXPECT_EQ(zero.Text(), "[nicht zugeordnet]");
    EXPECT_EQ(zero.KeyAsInteger(), 0);

    TQuyKeyComboBox amounts;
    amounts.AddKey("12,5", "zwölfeinhalb");
    // Currency counts in ten-thousandths, so raw 125000 is 12.5, and it finds the key written with
    // a decimal comma.
    amounts.SetKeyAsCurrency(Currency::fromRaw(125000));
    EXPECT_EQ(amounts.Key(), "12,5");
    EXPECT_EQ(amounts.KeyAsCurrency(), Currency::fromRaw(125000));

    TQuyKeyComboBox minutes;
    // The key is the plain number of minutes; the text is 90 / 60 = 1 hour and 30 minutes.
    minutes.AddKeyDplMinutenHH_MM(90);
    EXPECT_EQ(minutes.itemText(0), "01:30");
    EXPECT_EQ(minutes.KeyList(), QStringList{"90"});
}

TEST(KeyComboBox, OnlyUserChoicesAndSelectRoutinesNotify)
{
    TQuyKeyComboBox box;
    int changes = 0;
    QObject::connect(&box, &TQuyKeyComboBox::changed, [&] { ++changes; });
    box.AddKeyIntNZ();
    box.AddKey("5", "fünf");
    box.SetKey("5");
    // Adding entries and setting a key from code stay silent.
    EXPECT_EQ(changes, 0);

    box.SelectIfSingle(false);
    EXPECT_EQ(changes, 0);
    box.SelectFirst();
    EXPECT_EQ(box.Key(), "0");
    EXPECT_EQ(changes, 1);
    // Key 5 is the one entry besides the zero one, so it is chosen, and the move away from 0 is
    // reported.
    box.SelectIfSingle(true);
    EXPECT_EQ(box.Key(), "5");
    EXPECT_EQ(changes, 2);
    box.AddKey("6", "sechs");
    box.SetKey("0");
    box.SelectIfSingle(false);
    EXPECT_EQ(box.Key(), "0"); // three keys: nothing to choose

    // A refill that dropped the saved key falls back to the first entry and tells so.
    box.SetKey("6");
    box.SaveKey();
    box.Clear();
    box.AddKey("1", "eins");
    box.AddKey("2", "zwei");
    // The counter restarts here so that the next check sees just what the restore reports.
    changes = 0;
    box.RestoreSavedKey();
    EXPECT_EQ(box.Key(), "1");
    EXPECT_EQ(changes, 1);

    // The signal says 1 while the box still shows item 0, so the key stays 1.
    Q_EMIT box.activated(1);
    EXPECT_EQ(box.Key(), "1"); // the shown item decides, not the signal's index
    box.setCurrentIndex(1);
    Q_EMIT box.activated(1);
    EXPECT_EQ(box.Key(), "2");
    // One notice comes from the restore and one from each activated signal, even the first, which
    // changed no key. setCurrentIndex adds none.
    EXPECT_EQ(changes, 3);
}

TEST(KeyComboBox, TypeAheadSearch)
{
    TQuyKeyComboBox box;
    box.AddKey("1", "Bank");
    box.AddKey("2", "Kasse");
    box.AddKey("3", "Kassenbuch");
    // Kasse and Kassenbuch both start with k, and the first one in the list wins.
    sendText(&box, "k");
    EXPECT_EQ(box.Key(), "2");
    sendText(&box, "ax");
    EXPECT_EQ(box.Key(), "2"); // the X matches nothing and is dropped again
    // The kept letters grow to "kassenb", which fits only Kassenbuch.
    sendText(&box, "ssenb");
    EXPECT_EQ(box.Key(), "3");
    // Backspace starts the search over. If it took back one letter only, the following b would
    // give "kassenb" again and stay on key 3.
    sendKey(&box, Qt::Key_Backspace, "\b");
    sendText(&box, "b");
    EXPECT_EQ(box.Key(), "1");
    sendText(&box, "z");
    EXPECT_EQ(box.Key(), "1");

    TQuyKeyComboBox wrap;
    // Filling also turns wraparound on, so repeating a letter walks through its matches and
    // returns to the first after the last.
    wrap.FillGeschlecht();
    wrap.AddKey("U", "Mutter");
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        sendText(&wrap, "m");
        seen.append(wrap.Text());
    }
    EXPECT_EQ(seen, (QStringList{"männlich", "Mutter", "männlich"}));
}

TEST(KeyComboBox, FitWidthKeepsAMinimum)
{
    TQuyKeyComboBox box;
    box.AddKey("1", "a");
    box.FitWidth();
    // A single letter would need less room, so 80 is the lower limit; the text of 60 letters then
    // goes beyond it.
    EXPECT_EQ(box.width(), 80);
    box.AddKey("2", QString(60, QLatin1Char('x')));
    box.FitWidth();
    EXPECT_GT(box.width(), 80);
}

TEST(KeyListBox, KeysSelectionAndDeletion)
{
    TQuyKeyListBox list;
    EXPECT_EQ(list.KeyListToSemikolon(), "");
    list.AddKeyInt(3, "drei");
    list.AddKeyInt(5, "fünf");
    list.AddKeyInt(7, "sieben");
    // Key 5 is already taken, so this entry is dropped and the first text stays.
    list.AddKey("5", "doppelt");
    EXPECT_EQ(list.count(), 3);
    // The last key is followed by a semicolon too, while an empty list gives an empty string.
    EXPECT_EQ(list.KeyListToSemikolon(), "3;5;7;");

    list.SetKey("7");
    EXPECT_EQ(list.Key(), "7");
    EXPECT_EQ(list.GetText(), "sieben");
    list.DelKey("7");
    EXPECT_EQ(list.Key(), "5"); // the last item takes the place of the removed one
    TQuyKeyString pair;
    ASSERT_TRUE(list.GetKeyString(pair));
    EXPECT_EQ(pair.Text, "fünf");
    // The text is changed by key; as 5 is the current key, GetText shows it at once.
    list.SetText("5", "FÜNF");
    EXPECT_EQ(list.GetText(), "FÜNF");

    // Unlike the combo box, the list gives up its selection when the key is unknown.
    list.SetKey("42");
    EXPECT_TRUE(list.Text().isEmpty());
}
