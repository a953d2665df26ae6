/*
 * Tests a date edit with its popup calendar, from key press to accepted text. Opening the popup
 * hands it the edit's date, and a clicked day passes through OnAcceptDate, which may change or
 * refuse it, before it reaches the text. The program date is set years away from the computer's,
 * so a test can tell which of the two was used.
 */
#include "base/command_line.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "framework/controls/popup_calendar.h"
#include "framework/controls/zym_date_edit.h"
#include "tests/framework/key_input.h"

#include <QCalendarWidget>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

QString shown(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A shown, focused date edit while the program date is far from the computer's.
class DateEditPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setCommandLineArguments({QStringLiteral("/Systemdatum=01.01.2020")});
        QuyInitSystemDate();
        edit.show();
        edit.activateWindow();
        edit.setFocus();
    }
    void TearDown() override
    {
        resetCommandLineArguments();
        QuyInitSystemDate();
    }
    // Emits the calendar's own signal instead of hitting a cell with the mouse. The popup must
    // have been opened before, because its panel is used directly.
    void clickDay(QDate day) { Q_EMIT edit.Popup()->panel->calendar->clicked(day); }

    TDateEdit edit;
};

TEST_F(DateEditPopupTest, ATypedDayIsCompletedFromTheComputersDate)
{
    const QDate today = QDate::currentDate();
    // A lone day takes month and year from the computer's clock. Had the program date been used,
    // the result would be 01.01.2020.
    edit.setText(QStringLiteral("01"));
    EXPECT_EQ(QuyDateToStr(edit.GetDate()), shown(QDate(today.year(), today.month(), 1)));
}

TEST_F(DateEditPopupTest, AltDownOpensTheCalendarAndADayIsTakenUnlessVetoed)
{
    edit.SetDate(TDateTime::encodeDate(2024, 3, 10));
    pressKey(Qt::Key_Down, Qt::AltModifier, QString(), &edit);
    ASSERT_TRUE(edit.PopupVisible());
    EXPECT_EQ(edit.Popup()->panel->date(), QDate(2024, 3, 10));
    EXPECT_EQ(edit.Popup()->panel->title(), "März, 2024");
    clickDay(QDate(2024, 3, 20));
    EXPECT_FALSE(edit.PopupVisible());
    EXPECT_EQ(edit.text(), "20.03.2024");

    // Clearing `action` refuses the day, so the clicked 25th leaves the 20th in the text.
    edit.OnAcceptDate = [](QObject*, TDateTime&, bool& action) { action = false; };
    edit.ButtonClick();
    clickDay(QDate(2024, 3, 25));
    EXPECT_EQ(edit.text(), "20.03.2024");

    // A changed date is the one taken; Esc closes without taking.
    edit.OnAcceptDate = [](QObject*, TDateTime& date, bool&) { date = date + 1; };
    edit.ButtonClick();
    // Moving the calendar to another day is not a choice yet: after Esc the text still shows
    // 20.03.2024.
    edit.Popup()->panel->setDate(QDate(2024, 4, 1));
    pressKey(Qt::Key_Escape, Qt::NoModifier, QString(), &edit);
    EXPECT_FALSE(edit.PopupVisible());
    EXPECT_EQ(edit.text(), "20.03.2024");
    edit.ButtonClick();
    // The handler adds one day through its reference parameter, so a click on 01.04. arrives as
    // 02.04.2024.
    clickDay(QDate(2024, 4, 1));
    EXPECT_EQ(edit.text(), "02.04.2024");
}

} // namespace
