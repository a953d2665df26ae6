/*
 * Checks how the period button turns a mode and a date into a first and last day, a caption, a
 * long name and an SQL condition, and how the period dialog judges what is entered. The fixture
 * pins today through a command line argument, so modes that count from today give fixed results.
 * Table-driven tests build a shown button per case and compare its dates as text. The dialog cases
 * share one dialog instance and read its complaints from the message recorder.
 */
#include "base/command_line.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "framework/controls/qu7_eingabe_von_bis.h"
#include "framework/controls/quy_datum_button.h"
#include "framework/controls/zym_date_edit.h"
#include "tests/support/recording_message_sink.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

TDateTime date(int day, int month, int year)
{
    return TDateTime::encodeDate(year, month, day);
}

QString text(TDateTime d)
{
    return QuyDateToStr(d);
}

// The program date is fixed at 15.03.2024 for these tests.
class DatumButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The argument has to be in place before QuyInitSystemDate runs, because that call takes
        // the program date from it.
        setCommandLineArguments({QStringLiteral("/Systemdatum=15.03.2024")});
        QuyInitSystemDate();
    }
    void TearDown() override
    {
        // Dropping the argument alone would leave 15.03.2024 in force, so the date is initialised
        // again for the tests that follow.
        resetCommandLineArguments();
        QuyInitSystemDate();
    }
    // A shown button in the mode, set to the date.
    std::unique_ptr<TQuyDatumButton> button(TQuyDatumButtonModus modus, TDateTime datum)
    {
        auto b = std::make_unique<TQuyDatumButton>();
        b->show();
        // The mode goes before the date: picking a mode moves the button to today, so a date set
        // first would be lost.
        b->SetAnzeigeModus(modus);
        b->SetDatum(datum);
        return b;
    }
};

TEST_F(DatumButtonTest, ANewButtonShowsTodayWithoutPeriodAndAnEmptyMenu)
{
    TQuyDatumButton b;
    // The mode is already month, yet until a date is set the caption stays at Heute and Von is
    // empty. After SetDatum it reads 03/2024.
    EXPECT_EQ(b.AnzeigeModus(), quydbm_Monat);
    EXPECT_EQ(b.bb_Heute->text(), "Heute");
    EXPECT_EQ(b.Von(), TDateTime());
    for (QAction* item : b.pu->actions())
        EXPECT_FALSE(item->isVisible());
    b.SetDatum(QuyToday());
    EXPECT_EQ(b.bb_Heute->text(), "03/2024");
    b.SetMenuVisible(true);
    EXPECT_TRUE(b.MenuItem(quydbm_Jahr)->isVisible());
    EXPECT_FALSE(b.MenuItem(quydbm_Nop)->isVisible());
    EXPECT_FALSE(b.MenuItem(quydbm_Next7days)->isVisible());
    b.SetAbHeuteVisible(true);
    EXPECT_TRUE(b.MenuItem(quydbm_Next7days)->isVisible());
}

TEST_F(DatumButtonTest, PeriodsCaptionsAndNamesByMode)
{
    // Ranges that cross a month or year are the delicate ones. 31.12.2024 is a Tuesday, so its
    // week runs from Monday 30.12.2024 to Sunday 05.01.2025. 10.03.2024 lies before 1 August and
    // thus in the kindergarten year that began on 01.08.2023.
    const struct
    {
        TQuyDatumButtonModus modus;
        // For the modes counted from today this date has no influence: 01.01.2000 still gives
        // 15.03.2024 to 22.03.2024 for seven days.
        TDateTime datum;
        // Both ends belong to the period. With 12 months the month of the date comes last, so
        // 10.03.2024 gives 01.04.2023 to 31.03.2024; 13 months start one month earlier. In the
        // mode from the 2nd to the 1st, 01.03.2024 still closes the period begun on 02.02.2024.
        TDateTime von, bis;
        const char* caption;
        const char* name;
    } cases[] = {
        {quydbm_Nop, date(10, 3, 2024), {}, {}, "Alles", ""},
        {quydbm_Tag, date(10, 3, 2024), date(10, 3, 2024), date(10, 3, 2024), "10.03.2024",
         "10.03.2024"},
        {quydbm_Woche, date(31, 12, 2024), date(30, 12, 2024), date(5, 1, 2025), "01.KW 2024",
         "01. Kalenderwoche 2024"},
        {quydbm_Monat, date(10, 1, 2024), date(1, 1, 2024), date(31, 1, 2024), "01/2024",
         "Januar 2024"},
        {quydbm_Quartal, date(15, 8, 2025), date(1, 7, 2025), date(30, 9, 2025), "III/2025",
         "III.Quartal 2025"},
        {quydbm_Halbjahr, date(15, 8, 2025), date(1, 7, 2025), date(31, 12, 2025), "2.HJ 2025",
         "2. Halbjahr 2025"},
        {quydbm_Jahr, date(15, 8, 2025), date(1, 1, 2025), date(31, 12, 2025), "2025", "Jahr 2025"},
        {quydbm_KitaJahr, date(10, 3, 2024), date(1, 8, 2023), date(31, 7, 2024), "2023/2024",
         "Kindergartenjahr 2023/2024"},
        {quydbm_12Monate, date(10, 3, 2024), date(1, 4, 2023), date(31, 3, 2024), "04/2023-03/2024",
         "04/2023 - 03/2024"},
        {quydbm_13Monate, date(10, 3, 2024), date(1, 3, 2023), date(31, 3, 2024), "03/2023-03/2024",
         "03/2023 - 03/2024"},
        {quydbm_KitaHalbJahr, date(10, 10, 2024), date(1, 8, 2024), date(31, 12, 2024),
         "08/2024 - 12/2024", "Kindergartenhalbjahr 08/2024 - 12/2024"},
        {quydbm_Next1Month, date(1, 1, 2000), date(15, 3, 2024), date(15, 4, 2024),
         "1 Monat ab heute", "1 Monat ab heute"},
        {quydbm_Next7days, date(1, 1, 2000), date(15, 3, 2024), date(22, 3, 2024),
         "7 Tage ab heute ", "7 Tage ab heute"},
        {quydbm_02terbis01ter, date(1, 3, 2024), date(2, 2, 2024), date(1, 3, 2024),
         "02.02.2024-01.03.2024", "02.02.2024 - 01.03.2024"},
        {quydbm_02terbis01ter, date(10, 3, 2024), date(2, 3, 2024), date(1, 4, 2024),
         "02.03.2024-01.04.2024", "02.03.2024 - 01.04.2024"},
        {quydbm_15terbis14ter, date(10, 3, 2024), date(15, 2, 2024), date(14, 3, 2024),
         "15.02.2024-14.03.2024", "15.02.2024 - 14.03.2024"},
    };
    for (const auto& c : cases) {
        auto b = button(c.modus, c.datum);
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(text(b->Von()), text(c.von));
        EXPECT_EQ(text(b->Bis()), text(c.bis));
        EXPECT_EQ(b->GetCaptionText(), QString::fromUtf8(c.caption));
        EXPECT_EQ(b->bb_Heute->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(b->GetPeriodName(), QString::fromUtf8(c.name));
    }
}

TEST_F(DatumButtonTest, StepsMoveByThePeriod)
{
    // A step need not be as long as the period: 12 months move by one month, from 04/2023-03/2024
    // to 05/2023-04/2024. The kindergarten halves are unequal, August to December and January to
    // July, so a step forward from October 2024 lands on 01.01.2025 to 31.07.2025. Three months
    // from today still start at 15.03.2024 after the click.
    const struct
    {
        TQuyDatumButtonModus modus;
        TDateTime datum;
        int direction;
        TDateTime von, bis;
    } cases[] = {
        {quydbm_Quartal, date(15, 8, 2025), 1, date(1, 10, 2025), date(31, 12, 2025)},
        {quydbm_12Monate, date(10, 3, 2024), 1, date(1, 5, 2023), date(30, 4, 2024)},
        {quydbm_12Monate, date(10, 3, 2024), -1, date(1, 3, 2023), date(29, 2, 2024)},
        {quydbm_KitaHalbJahr, date(10, 10, 2024), 1, date(1, 1, 2025), date(31, 7, 2025)},
        {quydbm_KitaHalbJahr, date(10, 3, 2024), -1, date(1, 8, 2023), date(31, 12, 2023)},
        {quydbm_Woche, date(10, 3, 2024), 1, date(11, 3, 2024), date(17, 3, 2024)},
        {quydbm_Next3Month, date(10, 3, 2024), 1, date(15, 3, 2024), date(15, 6, 2024)},
    };
    for (const auto& c : cases) {
        auto b = button(c.modus, c.datum);
        SCOPED_TRACE(int(c.modus));
        (c.direction > 0 ? b->bb_Vor : b->bb_Zurueck)->click();
        EXPECT_EQ(text(b->Von()), text(c.von));
        EXPECT_EQ(text(b->Bis()), text(c.bis));
    }
    auto quarter = button(quydbm_Quartal, date(15, 8, 2025));
    quarter->Vor();
    EXPECT_EQ(quarter->GetCaptionText(), "IV/2025");
    EXPECT_EQ(quarter->GetPeriodName(), "IV.Quartal 2025");
}

TEST_F(DatumButtonTest, ModeChangeGoesToTodayAndFiresOnlyAfterCreation)
{
    TQuyDatumButton b;
    QList<TDateTime> fired;
    b.OnDatumChanged = [&](TDateTime& d) { fired.append(d); };
    b.SetAnzeigeModus(quydbm_Jahr);
    EXPECT_TRUE(fired.isEmpty());
    b.show();
    b.SetDatum(date(1, 6, 2019));
    b.MenuItem(quydbm_Monat)->trigger();
    EXPECT_EQ(b.GetCaptionText(), "03/2024");
    // One call for SetDatum and one for the menu choice, which leaves June 2019 for today's month.
    EXPECT_EQ(fired.size(), 2);
    EXPECT_TRUE(b.MenuItem(quydbm_Monat)->isChecked());
    EXPECT_FALSE(b.MenuItem(quydbm_Jahr)->isChecked());

    b.SetBBHeuteWidth(80);
    b.MenuItem(quydbm_13Monate)->trigger();
    EXPECT_EQ(b.BBHeuteWidth(), 100);
}

TEST_F(DatumButtonTest, StepButtonsOnlyForSteppingModesUntilReenabled)
{
    auto b = button(quydbm_Next7days, QuyToday());
    EXPECT_FALSE(b->bb_Vor->isEnabled());
    // Enabling the whole control switches the step buttons on again without looking at the mode,
    // so the click itself has to leave the range unchanged.
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_TRUE(b->bb_Vor->isEnabled());
    const TDateTime von = b->Von();
    b->bb_Vor->click();
    EXPECT_EQ(b->Von(), von);
}

TEST_F(DatumButtonTest, SqlConditionQuotesWholeDays)
{
    auto b = button(quydbm_Monat, date(10, 1, 2024));
    // The upper limit is the day after Bis with a plain less-than, so values with a time on
    // 31.01.2024 still match.
    EXPECT_EQ(b->GetSQLBedingung("DATUM"),
              R"((DATUM>="2024/01/01" AND DATUM<"2024/02/01"))");
    b->SetAnzeigeModus(quydbm_Nop);
    EXPECT_EQ(b->GetSQLBedingung("DATUM"), "");
    EXPECT_FALSE(b->HasPeriod());
}

TEST_F(DatumButtonTest, PeriodDialogTakesOnlyAPeriodWithVonBeforeBis)
{
    TQu7EingabeVonBis* dialog = qu7EingabeVonBis();
    EXPECT_EQ(dialog, qu7EingabeVonBis());
    EXPECT_EQ(dialog->windowTitle(), "Zeitraum festlegen");
    // A null message marks the accepted case. Equal dates are refused too, so 05.03.2024 to
    // 05.03.2024 gives the same message as a reversed range.
    const struct
    {
        TDateTime von, bis;
        const char* message;
    } cases[] = {
        {{}, date(1, 3, 2024), "Es muss ein Wert eingegeben werden."},
        {date(5, 3, 2024), date(1, 3, 2024), "Es muss ein gültiger Zeitraum eingegeben werden."},
        {date(5, 3, 2024), date(5, 3, 2024), "Es muss ein gültiger Zeitraum eingegeben werden."},
        {date(1, 3, 2024), date(5, 3, 2024), nullptr},
    };
    for (const auto& c : cases) {
        recordedMessages().clear();
        dialog->ed_Von->SetDate(c.von);
        dialog->ed_Bis->SetDate(c.bis);
        EXPECT_EQ(dialog->CheckPeriod(), c.message == nullptr);
        if (c.message)
            EXPECT_EQ(recordedMessages().last().text(), QString::fromUtf8(c.message));
        else
            EXPECT_EQ(recordedMessages().count(), 0);
    }
}

} // namespace
