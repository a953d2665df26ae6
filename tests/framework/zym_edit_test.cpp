/*
 * Checks how a typed edit treats its text in three phases: single keys are filtered while typing,
 * the whole value is checked and formatted on leaving, and the alignment follows the focus.
 * EditWindow supplies the edit and a neighbour, and moving the focus between them sets off the
 * leaving. Refusals are seen through the recorded messages and beeps.
 */
#include "base/convert_error.h"
#include "framework/controls/zym_edit.h"
#include "tests/framework/key_input.h"
#include "tests/support/recording_message_sink.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// An edit and a neighbour to move the focus to.
struct EditWindow
{
    EditWindow(TZymEditDataTye type)
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TZymEdit(&window);
        edit->SetDataType(type);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // A widget has the focus only in an active window, so the window is shown before setFocus.
        showActive(&window);
        edit->setFocus();
    }
    // Types into the edit and leaves it; the text shown afterwards.
    QString enterAndLeave(const QString& text)
    {
        // An earlier call may have left the focus on the neighbour, and without it the edit could
        // not be left.
        edit->setFocus();
        edit->setText(text);
        other->setFocus();
        return edit->text();
    }

    QWidget window;
    TZymEdit* edit;
    QLineEdit* other;
};

} // namespace

TEST(ZymEdit, LeavingNormalisesNumbers)
{
    // Amounts are rounded to two decimals, away from zero at a half (-12,345 gives -12,35), but
    // not padded: 12,5 stays. Floats keep four decimals, integers lose the plus sign and leading
    // zeros, and text keeps even its blanks.
    const struct
    {
        TZymEditDataTye type;
        const char* typed;
        const char* shown;
    } cases[] = {
        {zymdtCurrency, "12,345", "12,35"},  {zymdtCurrency, "-12,345", "-12,35"},
        {zymdtCurrency, "12,5", "12,5"},     {zymdtCurrency, "", ""},
        {zymdtFloat, "12,34567", "12,3457"}, {zymdtInteger, "+007", "7"},
        {zymdtText, " x,y ", " x,y "},
    };
    for (const auto& c : cases) {
        EditWindow w(c.type);
        EXPECT_EQ(w.enterAndLeave(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown))
            << c.typed;
        EXPECT_TRUE(w.other->hasFocus());
    }
    EditWindow fixed(zymdtCurrency);
    // With the number of decimals set, the text is also padded: 45,9 becomes 45,90.
    fixed.edit->SetDecimals(2);
    EXPECT_EQ(fixed.enterAndLeave(QStringLiteral("45,9")), QStringLiteral("45,90"));
    fixed.edit->SetAsCurrency(Currency(50));
    EXPECT_EQ(fixed.edit->text(), QStringLiteral("50,00"));
    EditWindow empty(zymdtCurrency);
    // An empty edit reads as zero instead of raising a conversion error.
    EXPECT_EQ(empty.edit->GetAsCurrency(), Currency());
    EXPECT_EQ(empty.edit->GetAsInteger(), 0);
}

TEST(ZymEdit, BadValueKeepsTheFocusAndTellsWhy)
{
    EditWindow w(zymdtWord);
    int exits = 0;
    QObject::connect(w.edit, &TZymEdit::exited, [&] { ++exits; });
    recordedMessages().clear();
    // The neighbour gets the focus for a moment, but the refused text stays and the edit takes the
    // focus back without emitting exited.
    EXPECT_EQ(w.enterAndLeave("-5"), "-5");
    EXPECT_TRUE(w.edit->hasFocus());
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(), "Wert kann nicht nagativ sein");
    EXPECT_EQ(exits, 0);
    // A bad value set from code throws, whereas a typed one gives a message.
    EXPECT_THROW(w.edit->SetAsInteger(-1), QuyConvertError);

    w.enterAndLeave("12");
    EXPECT_EQ(exits, 1);
}

TEST(ZymEdit, KeyFilterByType)
{
    EditWindow word(zymdtWord);
    recordedMessages().clear();
    sendText(word.edit, "1-2a");
    // The minus and the letter are refused with one beep each, which leaves "12" and two beeps.
    EXPECT_EQ(word.edit->text(), "12");
    EXPECT_EQ(recordedMessages().beeps(), 2);

    EditWindow integer(zymdtInteger);
    sendText(integer.edit, "12");
    // Behind "12" a minus is refused; with everything selected it would stand first and is
    // accepted.
    sendText(integer.edit, "-");
    EXPECT_EQ(integer.edit->text(), "12");
    integer.edit->selectAll();
    sendText(integer.edit, "-3");
    EXPECT_EQ(integer.edit->text(), "-3");

    EditWindow amount(zymdtCurrency);
    sendText(amount.edit, "1,2,3");
    // The second comma is dropped but the digit after it stays, so "1,2,3" ends as "1,23".
    EXPECT_EQ(amount.edit->text(), "1,23");
    amount.edit->selectAll();
    sendText(amount.edit, ",5");
    EXPECT_EQ(amount.edit->text(), ",5");

    EditWindow text(zymdtText);
    sendText(text.edit, "a-,+");
    EXPECT_EQ(text.edit->text(), "a-,+");
}

TEST(ZymEdit, NumbersAreRightAlignedWithoutFocus)
{
    EditWindow w(zymdtInteger);
    // The constructor of EditWindow has given the edit the focus, hence the left alignment at
    // first.
    EXPECT_TRUE(w.edit->alignment() & Qt::AlignLeft);
    w.other->setFocus();
    EXPECT_TRUE(w.edit->alignment() & Qt::AlignRight);
}
