/*
 * Saves a form's controls and window geometry to the program ini through TQuyParameter and reads
 * them back. The usual path is to fill one form, call Speichern, let that form go, then call Laden
 * on a second one and compare. Between the two halves the tests look into the ini itself through
 * ProgramIni(), so key names and stored text are pinned as well. The fixture gives each test an
 * ini of its own, so keys of one test cannot turn up in the next.
 */
#include "base/command_line.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"
#include "framework/forms/zym_form.h"
#include "tests/framework/program_ini_fixture.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>

using namespace vt::test;

namespace {

// The tests look for its values in section SettingsForm. No object name is set on the form, so
// that text has to stay in step with the class name.
class SettingsForm : public TZymForm
{
    Q_OBJECT

public:
    SettingsForm()
    {
        // The tag decides what is stored: with 99 included, the controls tagged 99 take part and
        // ed_Other with tag 0 does not.
        PAR = new TQuyParameter(this);
        PAR->SetFormPosSizeSave(true);
        PAR->SetTagInclusive(99);
        ed_Kept = addTagged<QLineEdit>("ed_Kept", 99);
        ed_Other = addTagged<QLineEdit>("ed_Other", 0);
        me_Notes = addTagged<QPlainTextEdit>("me_Notes", 99);
        lb_List = addTagged<QListWidget>("lb_List", 99);
        cb_Key = addTagged<TQuyKeyComboBox>("cb_Key", 99);
        cb_Key->AddKey("1", "eins");
        cb_Key->AddKey("2", "zwei");
        cx_Flag = addTagged<QCheckBox>("cx_Flag", 99);
    }

    // The form is the parent and deletes the control. The object name matters because it becomes
    // the ini key, as in "ed_Kept" or "me_Notes_0".
    template <class T> T* addTagged(const char* name, int tag)
    {
        auto* control = new T(this);
        control->setObjectName(QString::fromLatin1(name));
        QuySetTag(control, tag);
        return control;
    }

    TQuyParameter* PAR;
    QLineEdit* ed_Kept;
    QLineEdit* ed_Other;
    QPlainTextEdit* me_Notes;
    QListWidget* lb_List;
    TQuyKeyComboBox* cb_Key;
    QCheckBox* cx_Flag;
};

using QuyParameterTest = ProgramIniTest;

// Sorted, so the comparisons do not depend on the order in which the ini holds its keys.
QStringList sectionKeys(const QString& section)
{
    QStringList keys;
    ProgramIni().ReadSection(section, keys);
    keys.sort();
    return keys;
}

} // namespace

TEST_F(QuyParameterTest, ControlsAndGeometrySurviveANewInstance)
{
    {
        // The block destroys this form before the second one is built, so what the second one
        // shows can come from nowhere but the ini.
        SettingsForm form;
        // This key is absent from the list expected below, which shows that Speichern drops old
        // keys of the section.
        form.PAR->WriteString("Stale", "x");
        form.setGeometry(30, 40, 320, 250);
        form.ed_Kept->setText("behalten");
        form.ed_Other->setText("vergessen");
        // The empty middle line must keep a key of its own, me_Notes_1, or the text would come
        // back with two lines instead of three.
        form.me_Notes->setPlainText("eins\n\ndrei");
        form.lb_List->addItems({"a", "b", "c"});
        form.lb_List->setCurrentRow(2);
        form.cb_Key->SetKey("2");
        form.cx_Flag->setChecked(true);
        form.PAR->Speichern();
    }
    EXPECT_EQ(
        sectionKeys("SettingsForm"),
        (QStringList{"__ALIGNLEFT", "__ALIGNRIGHT", "__HEIGHT", "__LEFT", "__MAXIMIZED", "__TOP",
                     "__WIDTH", "cb_Key", "cx_Flag", "ed_Kept", "lb_List", "lb_List_0", "lb_List_1",
                     "lb_List_2", "me_Notes_0", "me_Notes_1", "me_Notes_2"}));

    SettingsForm form;
    form.PAR->Laden();
    EXPECT_EQ(form.pos(), QPoint(30, 40));
    EXPECT_EQ(form.size(), QSize(320, 250));
    EXPECT_EQ(form.ed_Kept->text(), "behalten");
    // Its tag kept it out of the ini, so it still has the empty text of a new control.
    EXPECT_EQ(form.ed_Other->text(), "");
    EXPECT_EQ(form.me_Notes->toPlainText(), "eins\n\ndrei");
    EXPECT_EQ(form.lb_List->count(), 3);
    EXPECT_EQ(form.lb_List->currentRow(), 2);
    EXPECT_EQ(form.cb_Key->Key(), "2");
    EXPECT_TRUE(form.cx_Flag->isChecked());
}

TEST_F(QuyParameterTest, AStoredPlaceOffTheScreenIsMovedBackOntoIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Each case pairs the stored corner with the one expected after loading. A form of 320 x 250
    // is moved just far enough to fit, and a coordinate that already fits stays. QRect::right() is
    // the last pixel inside, hence the + 1: on an area from 0 to 1919, x becomes 1919 + 1 - 320 =
    // 1600.
    const struct
    {
        QPoint stored;
        QPoint loaded;
    } cases[] = {
        {{30, -20}, {30, area.top()}},
        {{-500, 40}, {area.left(), 40}},
        {{area.right() + 100, area.bottom() + 100},
         {area.right() + 1 - 320, area.bottom() + 1 - 250}},
    };
    for (const auto& c : cases) {
        {
            SettingsForm form;
            form.setGeometry(QRect(c.stored, QSize(320, 250)));
            form.PAR->Speichern();
        }
        SettingsForm form;
        form.PAR->Laden();
        EXPECT_EQ(form.pos(), c.loaded) << c.stored.x() << ',' << c.stored.y();
    }
}

TEST_F(QuyParameterTest, KeyListsAreStoredWhenAsked)
{
    {
        SettingsForm form;
        // Key lists are stored on request, so the option is set here before Speichern and again on
        // the second form before Laden.
        form.cb_Key->SetQuyPAR_Save_Keys(true);
        form.cb_Key->AddKey("3", "drei;vier");
        form.cb_Key->SetKey("3");
        form.PAR->Speichern();
    }
    // Keys count from 00, so the third one has the suffix 02 after the two from the constructor.
    // The semicolon ends each part of the entry, therefore the one inside "drei;vier" is stored as
    // a space.
    EXPECT_EQ(ProgramIni().ReadString("SettingsForm", "cb_Key_Keys_02", ""), "3;drei vier;");

    SettingsForm form;
    form.cb_Key->SetQuyPAR_Save_Keys(true);
    // Without this the keys "1" and "2" from the constructor would hide a list that was not
    // loaded.
    form.cb_Key->Clear();
    form.PAR->Laden();
    EXPECT_EQ(form.cb_Key->KeyList(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(form.cb_Key->Text(), "drei vier");
}

TEST_F(QuyParameterTest, MaximisedFormStoresOnlyItsState)
{
    {
        SettingsForm form;
        // With 0 no control is stored, not even ed_Other, whose tag is 0, so the geometry keys
        // stand alone in the section.
        form.PAR->SetTagInclusive(0);
        form.setWindowState(Qt::WindowMaximized);
        form.PAR->Speichern();
    }
    // Left, top, width and height are missing, since the size of a maximised window says nothing
    // about its normal place.
    EXPECT_EQ(sectionKeys("SettingsForm"),
              (QStringList{"__ALIGNLEFT", "__ALIGNRIGHT", "__MAXIMIZED"}));
    SettingsForm form;
    form.PAR->Laden();
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
}

TEST_F(QuyParameterTest, With8X6TheMainWindowOpensAt800x600AndKeepsNoGeometry)
{
    // The arguments are global to the process, so they are reset at the end. The checks between
    // are EXPECT, which carry on after a failure and let the reset run.
    setCommandLineArguments({"/8X6"});
    {
        SettingsForm main;
        QuySetMainForm(&main);
        main.setGeometry(10, 10, 500, 400);
        main.PAR->Speichern();
        EXPECT_FALSE(ProgramIni().ValueExists("SettingsForm", "__WIDTH"));
        main.PAR->Laden();
        EXPECT_EQ(main.size(), QSize(800, 600));
        // Must happen before the block ends, or the registered main form would point to a
        // destroyed object.
        QuySetMainForm(nullptr);
    }
    resetCommandLineArguments();
}

TEST_F(QuyParameterTest, SingleKeysAndOwnersWithoutSection)
{
    SettingsForm form;
    // Flags are stored as "Ja" or "Nein" and dates as day.month.year, whatever the types look like
    // in code. The leap day makes sure that a real calendar date survives the way back.
    form.PAR->WriteBool("Flag", true);
    form.PAR->WriteDate("Tag", TDateTime::encodeDate(2024, 2, 29));
    EXPECT_EQ(ProgramIni().ReadString("SettingsForm", "Flag", ""), "Ja");
    EXPECT_EQ(ProgramIni().ReadString("SettingsForm", "Tag", ""), "29.02.2024");
    EXPECT_TRUE(form.PAR->ReadBool("Flag", false));
    EXPECT_FALSE(form.PAR->ReadBool("Missing", false));
    EXPECT_EQ(form.PAR->ReadDate("Tag", TDateTime()), TDateTime::encodeDate(2024, 2, 29));

    // An owner that is a bare QObject yields an empty section name. The write is then dropped and
    // the read falls back to its default.
    QObject plainOwner;
    TQuyParameter loose(&plainOwner);
    loose.WriteString("Key", "value");
    EXPECT_EQ(loose.ReadString("Key", "default"), "default");
    EXPECT_EQ(loose.GetSection(), "");

    // An own file that is missing: nothing is read, no event fires.
    form.PAR->SetDateiName(dir_.file("missing.ini"));
    int events = 0;
    QObject::connect(form.PAR, &TQuyParameter::beforeLaden, [&] { ++events; });
    form.PAR->Laden();
    EXPECT_EQ(events, 0);
}

TEST_F(QuyParameterTest, GridLayoutRoundTrip)
{
    SettingsForm form;
    QStandardItemModel model(0, 3);
    auto* grid = new QTableView(&form);
    grid->setObjectName("gr");
    grid->setModel(&model);
    QHeaderView* header = grid->horizontalHeader();
    // moveSection takes visual positions, so the columns now stand in the order 2, 0, 1, while the
    // width and the hidden flag below go by logical index.
    header->moveSection(2, 0);
    header->resizeSection(1, 77);
    header->setSectionHidden(0, true);
    form.PAR->SaveGridLayout("Liste", grid);
    // A layout lives in two places: a file of its own and, for visibility, keys in the program
    // ini. The key is built from the section, the layout name, the object name "gr" and the column
    // number.
    EXPECT_TRUE(QFile::exists(form.PAR->GridLayoutFileName("SettingsForm_Liste", grid)));
    EXPECT_EQ(ProgramIni().ReadString("SettingsForm", "SettingsForm_Liste_gr_Visible_00", ""),
              "Nein");

    // It needs the same object name as the saved grid, because that name is part of the key.
    QTableView fresh;
    fresh.setObjectName("gr");
    fresh.setModel(&model);
    form.PAR->LoadGridLayout("Liste", &fresh);
    EXPECT_EQ(fresh.horizontalHeader()->visualIndex(2), 0);
    EXPECT_EQ(fresh.horizontalHeader()->sectionSize(1), 77);
    EXPECT_TRUE(fresh.horizontalHeader()->isSectionHidden(0));

    // A layout of a single column keeps the designed columns.
    QStandardItemModel single(0, 1);
    QTableView narrow;
    narrow.setObjectName("gr");
    narrow.setModel(&single);
    form.PAR->SaveGridLayout("Eins", &narrow);
    EXPECT_FALSE(QFile::exists(form.PAR->GridLayoutFileName("SettingsForm_Eins", &narrow)));
}

#include "quy_parameter_test.moc"
