/*
 * Carries the state of a form's controls through the program ini file and checks what comes back.
 * The form registers the control kinds, then names and tags its controls, and its TQuyParameter
 * moves their values with Speichern and Laden. Values saved by one form are loaded into a second
 * one, so they can only have travelled through the file; one test writes the ini key itself
 * instead.
 */
#include "base/ini_file.h"
#include "framework/controls/quy_color_button.h"
#include "framework/controls/quy_datum_button.h"
#include "framework/controls/quy_groupbox.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/control_align.h"
#include "framework/forms/parameter_control_kinds.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/zym_form.h"
#include "tests/framework/program_ini_fixture.h"

using namespace vt::test;

namespace {

TDateTime day(int y, int m, int d)
{
    return TDateTime::fromQDate(QDate(y, m, d));
}

class KindsForm : public TZymForm
{
    Q_OBJECT

public:
    KindsForm()
    {
        QuyRegisterParameterControlKinds();
        PAR = new TQuyParameter(this);
        PAR->SetFormPosSizeSave(true);
        // The same number that tagged() puts on each control, so the two have to change together.
        PAR->SetTagInclusive(99);
        rg = tagged(new TRadioGroup(this), "rg_Art");
        rg->SetItems({"a", "b", "c"});
        db = tagged(new TQuyDatumButton(this), "db_Zeitraum");
        color = tagged(new TQuyColorButton(this), "bb_Farbe");
        group = tagged(new TQuy_Groupbox(this), "gb_Filter");
    }
    // Returns the control with its own type, so that creating, naming and tagging fit into one
    // assignment. The object name becomes part of the ini key, as in db_Zeitraum_AnzeigeModus.
    template <class T> T* tagged(T* control, const char* name)
    {
        control->setObjectName(QString::fromLatin1(name));
        QuySetTag(control, 99);
        return control;
    }

    TQuyParameter* PAR;
    TRadioGroup* rg;
    TQuyDatumButton* db;
    TQuyColorButton* color;
    TQuy_Groupbox* group;
};

using ParameterKindsTest = ProgramIniTest;

TEST_F(ParameterKindsTest, RegisteredKindsComeBackInANewInstance)
{
    {
        // This form is destroyed at the closing brace, before the second one loads.
        KindsForm form;
        form.rg->SetItemIndex(2);
        form.db->SetAnzeigeModus(quydbm_FreierZeitraum);
        form.db->SetVonBis(day(2025, 3, 1), day(2025, 4, 15));
        form.color->SetColor(0x123456);
        form.group->SetAllEnabled(false);
        form.PAR->Speichern();
    }
    KindsForm form;
    form.PAR->Laden();
    EXPECT_EQ(form.rg->ItemIndex(), 2);
    EXPECT_EQ(form.db->AnzeigeModus(), quydbm_FreierZeitraum);
    EXPECT_EQ(form.db->Von(), day(2025, 3, 1));
    EXPECT_EQ(form.db->Bis(), day(2025, 4, 15));
    EXPECT_EQ(form.color->Color(), 0x123456);
    EXPECT_FALSE(form.group->AllEnabled());
}

TEST_F(ParameterKindsTest, AFreePeriodWithoutItsDaysFallsBackToTheMonth)
{
    // Only the mode is stored, without a first or last day, so Laden cannot restore the free
    // period and takes the month, which has a real start date.
    ProgramIni().WriteInteger("KindsForm", "db_Zeitraum_AnzeigeModus", quydbm_FreierZeitraum);
    KindsForm form;
    form.PAR->Laden();
    EXPECT_EQ(form.db->AnzeigeModus(), quydbm_Monat);
    EXPECT_GT(form.db->Von().value(), 0);
}

TEST_F(ParameterKindsTest, DockedFormsKeepTheirSideAndOnlyTheirWidth)
{
    {
        KindsForm form;
        QuySetAlign(&form, QuyAlign::Right);
        // Of the two sizes only 333 gets a key, because a form docked to the right keeps its width
        // alone.
        form.resize(333, 222);
        form.PAR->Speichern();
    }
    QStringList keys;
    ProgramIni().ReadSection("KindsForm", keys);
    EXPECT_TRUE(keys.contains("__WIDTH"));
    EXPECT_FALSE(keys.contains("__HEIGHT"));
    EXPECT_EQ(ProgramIni().ReadString("KindsForm", "__ALIGNRIGHT", {}), "1");
    KindsForm form;
    form.PAR->Laden();
    EXPECT_EQ(QuyAlignOf(&form), QuyAlign::Right);
    EXPECT_EQ(form.width(), 333);
}

} // namespace

#include "parameter_control_kinds_test.moc"
