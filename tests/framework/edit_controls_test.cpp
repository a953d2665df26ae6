/*
 * Checks the date, file name and database edits from outside: text goes in, and the tests compare
 * the text shown, the value read back and the messages recorded. The date tests run from the plain
 * functions, which are handed a fixed "today", to the controls, which use the real clock, so
 * expectations on the controls are built from the current date. DateWindow supplies the focus
 * change that makes a date edit finish its input. The message recorder is shared between tests, so
 * it has to be cleared before messages are counted.
 */
#include "base/convert_error.h"
#include "base/dates/date_format.h"
#include "base/fb/abstract_data_set.h"
#include "framework/controls/date_completion.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/file_name_edit.h"
#include "framework/controls/zym_cx_date_edit.h"
#include "framework/controls/zym_date_edit.h"
#include "tests/framework/key_input.h"
#include "tests/framework/two_rows.h"
#include "tests/support/recording_message_sink.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

TDateTime date(int day, int month, int year)
{
    return TDateTime::encodeDate(year, month, day);
}

TDateTime today()
{
    return TDateTime::currentDateTime().datePart();
}

QString shown(TDateTime d)
{
    return QuyFormatDateTime("dd.mm.yyyy", d);
}

// A date edit and a neighbour to move the focus to.
struct DateWindow
{
    // The window is the Qt parent of the layout and both edits, so they are destroyed with it and
    // the raw pointers stay valid as long as this object lives. It is shown active because the
    // tests depend on real focus changes.
    DateWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TDateEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        showActive(&window);
    }
    // Types into the empty edit and leaves it; the text shown afterwards.
    QString enterAndLeave(const QString& typed)
    {
        edit->setFocus();
        edit->clear();
        // An emptied edit still shows "..", so the cursor has to go to the front for the digits to
        // fill day, month and year in that order.
        edit->setCursorPosition(0);
        for (QChar c : typed)
            pressKey(0, Qt::NoModifier, QString(c));
        // Losing the focus triggers completion and checking. The text is read afterwards, so it
        // shows the result of leaving and not just the keys typed.
        other->setFocus();
        return edit->text();
    }

    QWidget window;
    TDateEdit* edit;
    QLineEdit* other;
};

} // namespace

TEST(DateCompletion, FillsMonthAndYearAndKeepsTheDateNearToday)
{
    // With a window of 50 in 2026, two-digit years fall into 1976 to 2075, so 30 becomes 2030 and
    // 80 becomes 1980; a window of 0 starts at 2026 and turns 80 into 2080. For a missing month,
    // 15 days ahead stays, but 31 March seen from 10 March is 21 days ahead and goes back to
    // February, where day 31 is clipped to 28.
    const struct
    {
        // Passed in rather than taken from the clock, so the expected dates hold whenever the test
        // runs.
        TDateTime today;
        int window;
        const char* typed;
        TDateTime expected;
    } cases[] = {
        {date(16, 12, 2026), 50, "5..", date(5, 12, 2026)},
        {date(16, 12, 2026), 50, "31..", date(31, 12, 2026)}, // 15 days ahead is allowed
        {date(10, 3, 2026), 50, "31..", date(28, 2, 2026)},   // back a month, clipped
        {date(10, 3, 2026), 50, "01.05.", date(1, 5, 2025)},  // back a year, never a month
        {date(16, 12, 2026), 50, "1.2.30", date(1, 2, 2030)},
        {date(16, 12, 2026), 50, "1.2.80", date(1, 2, 1980)},
        {date(16, 12, 2026), 0, "1.2.80", date(1, 2, 2080)},
        {date(16, 12, 2026), 50, "24.12.2031", date(24, 12, 2031)}, // typed dates stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(StrToDateCompleted(c.window, c.typed, true, TDateTime(), c.today)),
                  shown(c.expected))
            << c.typed << " on " << shown(c.today).toStdString();

    // November has no 31st; "5.." is no date without completion.
    EXPECT_THROW(StrToDateCompleted(50, "31..", true, TDateTime(), date(16, 11, 2026)),
                 QuyConvertError);
    // Same input as the throwing call above, but with a fourth argument that is not empty: that
    // date is returned in place of the exception.
    EXPECT_EQ(StrToDateCompleted(50, "31..", true, date(1, 1, 2000), date(16, 11, 2026)),
              date(1, 1, 2000));
    EXPECT_THROW(StrToDateCompleted(50, "5..", false, TDateTime(), date(16, 12, 2026)),
                 QuyConvertError);
}

TEST(DateCompletion, CompletesTowardTheFutureOrThePast)
{
    // A missing month or year is chosen so that the date does not lie on the wrong side of today:
    // "10" on 16 December becomes 10 January when looking ahead. A day alone skips months that
    // lack it, so "30" on 31 January passes over February to 30 March. Day and month together keep
    // the month and clip the day, so "29.2" becomes 28 February 2025.
    const struct
    {
        TDateTime today;
        const char* typed;
        bool inFuture;
        TDateTime expected;
    } cases[] = {
        {date(16, 12, 2026), "20", true, date(20, 12, 2026)},
        {date(16, 12, 2026), "10", true, date(10, 1, 2027)},
        {date(16, 12, 2026), "16", true, date(16, 12, 2026)}, // today passes both ways
        {date(16, 12, 2026), "16", false, date(16, 12, 2026)},
        {date(16, 12, 2026), "20", false, date(20, 11, 2026)},
        {date(16, 12, 2026), "5.3", true, date(5, 3, 2027)},
        {date(16, 12, 2026), "5.3", false, date(5, 3, 2026)},
        {date(16, 12, 2026), " 24.12. ", false, date(24, 12, 2025)},
        {date(16, 12, 2026), "1.2.27", false, date(1, 2, 2027)}, // a year: no direction
        {date(31, 1, 2027), "30", true, date(30, 3, 2027)},      // February skipped
        {date(10, 6, 2024), "29.2", true, date(28, 2, 2025)},
        {date(10, 6, 2024), "3", true, date(3, 7, 2024)},
        {date(10, 6, 2024), "3", false, date(3, 6, 2024)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(CompleteDateText(c.typed, c.inFuture, c.today)), shown(c.expected))
            << c.typed << (c.inFuture ? " future" : " past");

    for (const char* bad : {"0", "32", "31.02", "x"})
        EXPECT_THROW(CompleteDateText(bad, true, date(16, 12, 2026)), QuyConvertError) << bad;
}

TEST(TZymcxDateEdit, CompletesOnlyDigitTextsWithDateInFuture)
{
    // Today's day completes to today in either direction, so the expected value needs no calendar
    // arithmetic.
    const QString day = QString::number(today().day());
    TZymcxDateEdit edit;
    edit.setText(day);
    edit.ValidateEdit();
    EXPECT_EQ(edit.Date().value(), 0) << "no completion without DateInFuture";

    edit.SetDateInFuture(true);
    edit.setText(day + ".");
    edit.ValidateEdit();
    EXPECT_EQ(shown(edit.Date()), shown(today()));
    // The edit holds today's date from the step above, and that is what must still be there after
    // both texts.
    for (const QString& typed : {QString(" ") + day, QString("x3")}) {
        edit.setText(typed);
        edit.ValidateEdit();
        EXPECT_EQ(shown(edit.Date()), shown(today())) << "not completed: " << typed.toStdString();
    }

    recordedMessages().clear();
    // "32" consists of digits, so it does reach completion, which rejects it. The control turns
    // that exception into one message.
    edit.setText("32");
    edit.ValidateEdit();
    EXPECT_EQ(recordedMessages().count(), 1) << "the conversion error is shown";
    EXPECT_EQ(edit.text(), "32") << "the typed text stays";
}

TEST(DateEdit, ReadsAndShowsTheCompletedDate)
{
    DateWindow w;
    EXPECT_FALSE(w.edit->TextStored());
    EXPECT_EQ(w.edit->GetDate(), TDateTime());
    w.edit->SetDefaultToday(true);
    EXPECT_EQ(w.edit->GetDate(), today());
    w.edit->SetDefaultToday(false);

    // The two dots alone count as an empty edit, which is why TextStored stays false.
    EXPECT_EQ(w.enterAndLeave(""), "..");
    EXPECT_FALSE(w.edit->TextStored());
    // Today's day alone always completes to today.
    EXPECT_EQ(w.enterAndLeave(QuyFormatDateTime("dd", today())), shown(today()));
    EXPECT_EQ(w.enterAndLeave("01022030"), "01.02.2030");
    EXPECT_EQ(w.edit->GetDate(), date(1, 2, 2030));

    w.edit->SetDate(date(3, 4, 2025));
    EXPECT_EQ(w.edit->text(), "03.04.2025");
    w.edit->SetDate(TDateTime());
    EXPECT_FALSE(w.edit->TextStored());

    // 100 is not kept: the property reads back as 50.
    w.edit->SetZeitFenster(100);
    EXPECT_EQ(w.edit->ZeitFenster(), 50);
}

TEST(DateEdit, BadDateOnLeavingTellsWhy)
{
    DateWindow w;
    recordedMessages().clear();
    // Typing accepts digits that form no date; the check comes on leaving. The bad text stays for
    // correction, and GetDate throws rather than returning an empty date.
    EXPECT_EQ(w.enterAndLeave("99992026"), "99.99.2026");
    EXPECT_EQ(recordedMessages().count(), 1);
    EXPECT_THROW(w.edit->GetDate(), QuyConvertError);

    // Checked on exit a day alone is no date yet: the focus comes back.
    w.edit->SetCheckOnExit(true);
    recordedMessages().clear();
    EXPECT_EQ(w.enterAndLeave("05"), "05..");
    EXPECT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(w.edit->hasFocus());
    // Day and month are enough for the check on exit. Using today's makes the completed year the
    // current one.
    EXPECT_EQ(w.enterAndLeave(QuyFormatDateTime("ddmm", today())), shown(today()));
    EXPECT_TRUE(w.other->hasFocus());
}

TEST(FilenameEdit, QuotesNamesWithBlanksAndRefusesInvalidOnes)
{
    TFilenameEdit edit;
    // Outer blanks are trimmed and the blank inside calls for quotes; FileName takes the quotes
    // off again.
    edit.SetFileName(" /tmp/meine umsaetze.csv ");
    EXPECT_EQ(edit.text(), "\"/tmp/meine umsaetze.csv\"");
    EXPECT_EQ(edit.FileName(), "/tmp/meine umsaetze.csv");
    edit.SetFileName("/tmp/umsaetze.csv");
    EXPECT_EQ(edit.text(), "/tmp/umsaetze.csv");

    // Each name is tried twice: the setter throws, while the same text put in directly is accepted
    // as text but reads back as an empty file name.
    for (const char* bad : {"", "  ", "a|b", "a<b", "x/a\\b"}) {
        try {
            edit.SetFileName(bad);
            ADD_FAILURE() << bad;
        } catch (const EComboEditError& e) {
            // The message carries the name exactly as passed, blanks included.
            EXPECT_EQ(e.message(), QStringLiteral("Datei %1 ungültig").arg(bad));
        }
        edit.setText(bad);
        EXPECT_EQ(edit.FileName(), "") << bad;
    }
    // Left over from the last pass of the loop: reading an invalid name does not clear the text.
    EXPECT_EQ(edit.text(), "x/a\\b");
    edit.setText("a\\b/c");
    EXPECT_EQ(edit.FileName(), "a\\b/c"); // a backslash only counts in the name itself
}

TEST(DBEdit, FollowsTheFieldAndWritesWhatIsTyped)
{
    vt::test::TwoRows rows(QStringLiteral("NAME"), QStringLiteral("Anna"), QStringLiteral("Bert"));
    TDBEdit edit;
    edit.SetDataSource(&rows);
    edit.SetDataField("NAME");
    EXPECT_FALSE(edit.isEnabled()); // closed

    rows.open();
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_EQ(edit.text(), "Anna");
    EXPECT_EQ(edit.maxLength(), 10);
    rows.next();
    EXPECT_EQ(edit.text(), "Bert");

    edit.setFocus();
    // Puts the cursor behind the text without selecting it, so the key appends: "Bert" becomes
    // "Berta".
    edit.end(false);
    pressKey(0, Qt::NoModifier, "a", &edit);
    // The keystroke itself moves the data set into edit state and reaches the field at once, with
    // no change of focus. Cancelling brings the stored value back into the control.
    EXPECT_EQ(rows.state(), fb::DataSetState::Edit);
    EXPECT_EQ(rows.fieldByName("NAME").asString(), "Berta");
    rows.cancel();
    EXPECT_EQ(edit.text(), "Bert");

    // This field shows its value but cannot be edited, so a disabled control does not imply a
    // closed data set.
    edit.SetDataField("FIX");
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_EQ(edit.text(), "y");
}
