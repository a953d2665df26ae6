/*
 * Exercises a period frame whose radio group picks the kind of period and whose date button holds
 * the date it is built around. From these two the frame derives its first and last day, its
 * caption and the SQL condition, and it reports changes through a callback that the fixture
 * counts. The program date is fixed before a frame is created, since a new frame takes its
 * starting date from it. Settings written by one frame are read back by another through the
 * program ini.
 */
#include "base/command_line.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/ini_file.h"
#include "framework/controls/am_fr_zeitraum.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/zym_form.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/find_child.h"

#include <QRadioButton>
#include <QToolButton>

using namespace vt::test;

namespace {

TDateTime date(int day, int month, int year)
{
    return TDateTime::encodeDate(year, month, day);
}

// A shown frame on a panel of its own; the program date is 15.03.2024.
class ZeitraumTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        setCommandLineArguments({QStringLiteral("/Systemdatum=15.03.2024")});
        QuyInitSystemDate();
        form_.show();
    }
    void TearDown() override
    {
        // The arguments are reset first, because QuyInitSystemDate reads them again to bring back
        // the normal date for later tests.
        resetCommandLineArguments();
        QuyInitSystemDate();
        ProgramIniTest::TearDown();
    }
    Tam_frZeitraum* frame()
    {
        auto* panel = new QWidget(&form_);
        auto* f = new Tam_frZeitraum(panel, [this](TQuyDatumButton*) { ++calls_; });
        panel->show();
        return f;
    }
    QString caption(Tam_frZeitraum* f) { return child<TRadioGroup>(f, "rg_Zeitraum")->Caption(); }

    TZymForm form_;
    int calls_ = 0;
};

TEST_F(ZeitraumTest, OhneHasNoPeriodAndHidesTheDateButton)
{
    Tam_frZeitraum* f = frame();
    // Starts from a real quarter, so the empty results below show that an existing period is
    // dropped. Kinds 10, 11 and -1 are treated like 0.
    f->SetZeitraum(6, date(15, 8, 2025));
    for (int kind : {0, 10, 11, -1}) {
        SCOPED_TRACE(kind);
        f->SetZeitraum(kind, date(15, 8, 2025));
        EXPECT_TRUE(f->IsOhneZeitraum());
        EXPECT_EQ(f->GetSQLBedingung("DATUM"), "");
        EXPECT_EQ(f->GetSQLBedingungParams("DATUM").bedingung, "");
        EXPECT_EQ(f->GetVon(), TDateTime());
        EXPECT_EQ(f->GetBis(), TDateTime());
        EXPECT_EQ(f->GetButtonText(), "");
        EXPECT_EQ(f->GetZeitraumName(), "");
        EXPECT_EQ(f->GetVonBisText(), "");
        EXPECT_EQ(caption(f), "Ohne Einschränkung des Zeitraums");
        EXPECT_FALSE(child<TQuyDatumButton>(f, "bb_Datum")->isVisible());
    }
}

TEST_F(ZeitraumTest, ItemsChooseTheModeAndEachChangeRetitlesAndCallsBackOnce)
{
    Tam_frZeitraum* f = frame();
    auto* group = child<TRadioGroup>(f, "rg_Zeitraum");
    EXPECT_EQ(group->Items().at(10), "letzten 12  Monate");
    EXPECT_EQ(group->ItemIndex(), 2);

    // Drops calls made while the frame was being set up, so the counter shows this click alone.
    calls_ = 0;
    // Button 3 is the month. With the program date 15.03.2024 the period runs from 01.03. to
    // 31.03.2024, and GetBis gives the last day itself.
    group->Button(3)->click();
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(f->GetAnzeigeModus(), quydbm_Monat);
    EXPECT_EQ(f->GetVon(), date(1, 3, 2024));
    EXPECT_EQ(f->GetBis(), date(31, 3, 2024));
    EXPECT_EQ(caption(f), "Zeitraum " + f->GetVonBisText());
    EXPECT_TRUE(caption(f).contains("01.03.2024"));
    EXPECT_TRUE(child<TQuyDatumButton>(f, "bb_Datum")->isVisible());

    calls_ = 0;
    // bb_Jahr_V moves the period one year on, from 2024 to 2025. The two bb_Jahr_Z clicks then
    // take it back to 2023, with the month unchanged.
    child<QToolButton>(f, "bb_Jahr_V")->click();
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(f->GetVon(), date(1, 3, 2025));
    child<QToolButton>(f, "bb_Jahr_Z")->click();
    child<QToolButton>(f, "bb_Jahr_Z")->click();
    EXPECT_EQ(f->GetVon(), date(1, 3, 2023));
    EXPECT_EQ(f->GetBis(), date(31, 3, 2023));

    calls_ = 0;
    group->Button(0)->click();
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(caption(f), "Ohne Einschränkung des Zeitraums");
}

TEST_F(ZeitraumTest, SettingsKeepKindAndDateUnderThePrefix)
{
    TQuyParameter par(&form_);
    {
        Tam_frZeitraum* f = frame();
        // Kind 6 is the quarter, and 15.08.2025 lies in the third one, hence "III/2025".
        f->SetZeitraum(6, date(15, 8, 2025));
        EXPECT_EQ(f->GetButtonText(), "III/2025");
        f->SaveSettings(par, "x");
        // The second frame can then get its state from the ini alone.
        delete f;
    }
    // The section is the form's class name, and the key is the prefix followed by the control's
    // object name. Different prefixes keep several frames on one form apart.
    EXPECT_EQ(ProgramIni().ReadString("TZymForm", "xrg_Zeitraum", ""), "6");
    EXPECT_TRUE(ProgramIni().ValueExists("TZymForm", "xbb_Datum"));

    Tam_frZeitraum* f = frame();
    calls_ = 0;
    f->LoadSettings(par, "x");
    // Loading restores both kind and date but calls back once, not once per value.
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(f->GetAnzeigeModus(), quydbm_Quartal);
    // The upper bound is the day after the period with a strict "<", so times during 30.09. still
    // match. GetBis, in contrast, returns the last day of a period.
    EXPECT_EQ(f->GetSQLBedingung("DATUM"), "(DATUM>=\"2025/07/01\" AND DATUM<\"2025/10/01\")");
    const TQuySqlZeitraum zeitraum = f->GetSQLBedingungParams("DATUM");
    EXPECT_EQ(zeitraum.bedingung, "(DATUM>=:VON AND DATUM<:BIS)");
    EXPECT_EQ(zeitraum.von, date(1, 7, 2025));
    EXPECT_EQ(zeitraum.bis, date(1, 10, 2025));
    EXPECT_EQ(caption(f), "Zeitraum " + f->GetVonBisText());
}

} // namespace
