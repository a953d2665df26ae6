/*
 * Checks how a font size spreads through panels, group boxes and whole windows. The first tests
 * call the sizing helpers directly on controls at known positions and compare the new geometry.
 * The later ones run the main window's font-size action, answer its dialog from a timer and check
 * that open windows, the main window and the ini file got the result. Sizing is a program-wide
 * switch, so each test that turns it on must leave it off again, through SizingOn or through the
 * fixture's TearDown.
 */
#include "base/db/db_exec.h"
#include "base/ini_file.h"
#include "framework/browsers/cx_browser_y.h"
#include "framework/controls/quy_memo.h"
#include "framework/controls/zym_cx_date_edit.h"
#include "framework/fontsize/button_rows.h"
#include "framework/fontsize/font_sizing.h"
#include "framework/fontsize/height_fitters.h"
#include "framework/forms/control_align.h"
#include "framework/forms/form_database.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/schema_database.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using namespace vt::test;

namespace {

// Switches font sizing on for one test and off again afterwards.
class SizingOn
{
public:
    SizingOn() { SetFontSizingEnabled(true); }
    // Runs even when a failed ASSERT leaves the test early, so the switch does not leak into the
    // next test.
    ~SizingOn() { SetFontSizingEnabled(false); }
};

template <class T> T* placed(QWidget* parent, int x, int y, int w, int h, const QString& text = {})
{
    auto* control = new T(parent);
    control->setGeometry(x, y, w, h);
    // Sets the text just for types that have setText. A plain QWidget or a QGroupBox compiles as
    // well, and a caption passed for it is ignored.
    if constexpr (requires { control->setText(text); })
        control->setText(text);
    return control;
}

TEST(FontSizing, HelpersLeaveEverythingAloneWhileSizingIsOff)
{
    QWidget panel;
    panel.resize(300, 50);
    auto* button = placed<QPushButton>(&panel, 100, 4, 20, 25, "Ein sehr langer Text");
    auto* edit = placed<TZymcxDateEdit>(&panel, 150, 4, 30, 20);
    EXPECT_EQ(QuyResizeButtonsAfterFontSizeChanging(&panel), 0);
    QuyApplyFontSize(&panel, 12);
    EXPECT_EQ(QuyFitPanelHeight(&panel), 50);
    EXPECT_EQ(button->geometry(), QRect(100, 4, 20, 25));
    EXPECT_EQ(edit->width(), 30);
}

TEST(FontSizing, ButtonRowsFollowTheirTolerancesAndPlaceFromFourInSteps)
{
    SizingOn on;
    QWidget panel;
    panel.resize(600, 80);
    // A check box 14 pixels below a button shares its row; a label 14 below starts a new one.
    auto* wide = placed<QPushButton>(&panel, 300, 4, 75, 25, "Speichern und weiter zum nächsten");
    // Created after the wide button but further left: the expected order goes by x position, not
    // by creation. Its width shrinks from 90 to the minimum of 75.
    auto* small = placed<QPushButton>(&panel, 200, 4, 90, 25, "OK");
    auto* check = placed<QCheckBox>(&panel, 10, 18, 40, 17, "Alle");
    auto* label = placed<QLabel>(&panel, 10, 44, 10, 13, "Zweite Zeile");

    const int used = QuyResizeButtonsAfterFontSizeChanging(&panel);

    EXPECT_EQ(check->x(), 4);
    EXPECT_EQ(small->x(), check->x() + check->width() + 4);
    EXPECT_EQ(small->width(), 75) << "a short caption never goes below 75";
    EXPECT_EQ(wide->x(), small->x() + small->width() + 4);
    EXPECT_GT(wide->width(), 75);
    EXPECT_EQ(label->x(), 4) << "the label is on a row of its own";
    EXPECT_GT(label->width(), 10);
    // The result describes the last row: left margin, label, right margin. The longer row above it
    // does not enter.
    EXPECT_EQ(used, 4 + label->width() + 4);
}

TEST(FontSizing, RightAlignedPanelsAndGroupBoxesTakeTheWidthTheirRowsNeed)
{
    SizingOn on;
    QWidget bar;
    bar.resize(400, 30);
    auto* right = placed<QWidget>(&bar, 200, 0, 20, 30);
    // The panel starts 20 wide and must grow to 4 + 75 + 4 + 75 + 4 = 162 for its two buttons. The
    // group box, with one button, goes from 10 to 83.
    QuySetAlign(right, QuyAlign::Right);
    placed<QPushButton>(right, 4, 4, 75, 25, "Speichern");
    placed<QPushButton>(right, 88, 4, 75, 25, "Abbruch");
    auto* group = placed<QGroupBox>(&bar, 300, 0, 10, 30);
    placed<QPushButton>(group, 4, 4, 75, 25, "Drucken");

    QuyResizeButtonsAfterFontSizeChanging(&bar);

    EXPECT_EQ(right->width(), 4 + 75 + 4 + 75 + 4);
    EXPECT_EQ(group->width(), 4 + 75 + 4);
}

TEST(FontSizing, ApplyFontSizeByKindAndIntoEveryChild)
{
    SizingOn on;
    QWidget host;
    auto* memo = new TQuyMemo(&host);
    auto* date = new TZymcxDateEdit(&host);
    // Placed inside the memo's viewport so that the nested date edit is reachable only through a
    // control that is itself adapted.
    auto* inner = new QWidget(memo->viewport());
    auto* nestedDate = new TZymcxDateEdit(inner);

    QuyApplyFontSize(&host, 12);

    // A memo gets two points more than the size asked for: 12 gives 14.
    EXPECT_EQ(memo->font().pointSize(), 14);
    EXPECT_EQ(date->width(), 116);
    EXPECT_EQ(nestedDate->width(), 116) << "children of a matched control are adapted too";
}

TEST(FontSizing, PanelHeightIsTheSumOfItsFittedChildren)
{
    SizingOn on;
    QWidget panel;
    panel.resize(200, 50);
    placed<QWidget>(&panel, 0, 0, 200, 40);
    placed<QWidget>(&panel, 0, 40, 200, 40);
    // The children need 40 + 40 = 80, more than the panel's 50. In the second panel the single
    // child needs 40, and the height stays at 120.
    EXPECT_EQ(QuyFitPanelHeight(&panel), 80);
    EXPECT_EQ(panel.height(), 80);

    QWidget tall;
    tall.resize(200, 120);
    placed<QWidget>(&tall, 0, 0, 200, 40);
    EXPECT_EQ(QuyFitPanelHeight(&tall), 120) << "never lower than now";
}

TEST(FontSizing, GroupBoxRowsAreRestackedByTheFontSize)
{
    SizingOn on;
    QGroupBox box(QStringLiteral("Adresse"));
    box.resize(300, 60);
    // The tops at 20 and 22 differ by 2 and form one row; 45 is too far below and starts the next.
    // At size 12 the first row goes to 26 and the next 28 lower, to 54, so the box must grow
    // beyond its 60.
    auto* a = placed<QCheckBox>(&box, 8, 20, 80, 17, "Aktiv");
    auto* b = placed<QCheckBox>(&box, 100, 22, 80, 17, "Gesperrt");
    auto* c = placed<QCheckBox>(&box, 8, 45, 80, 17, "Privat");

    const int height = QuyResizeGroupBoxAfterFontSizeChanging(&box, 12);

    EXPECT_EQ(a->y(), 26);
    EXPECT_EQ(b->y(), 26) << "within 8 pixels: the same row";
    EXPECT_EQ(c->y(), 26 + 28);
    EXPECT_EQ(height, box.height());
    EXPECT_GT(height, 60);
    // The captions are also set as tool tips, which keeps them readable where the text is cut off.
    EXPECT_EQ(a->toolTip(), "Aktiv");
    EXPECT_EQ(box.toolTip(), "Adresse");
}

// A list window that counts its font-size adaptations.
class SizedBrowser : public Td_cxBrowserY
{
public:
    SizedBrowser()
    {
        setObjectName(QStringLiteral("am_Sized"));
        EnsureCreated();
    }
    void OpenData() override { QuyOpenSQL(dt, QStringLiteral("SELECT ID FROM VQ_QIV"), false); }
    // Counts first and then runs the inherited adaptation, so the window behaves as it would
    // without the counter.
    void FontSizeChanged() override
    {
        ++fontSizeChanges;
        Td_cxBrowserY::FontSizeChanged();
    }
    int fontSizeChanges = 0;
};

// Counts like SizedBrowser but does not call the inherited FontSizeChanged. The font found on this
// child must therefore have been set outside that method.
class SizedChild : public CountingChild
{
public:
    using CountingChild::CountingChild;
    void FontSizeChanged() override { ++fontSizeChanges; }
    int fontSizeChanges = 0;
};

// Counts the font-size messages the main window gets.
class FontMessageCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == TQuyWindowMessage::eventType() &&
            static_cast<TQuyWindowMessage*>(event)->message() == QuyMsgFontSizeChanged)
            ++count;
        // Returning false lets the message travel on; the filter observes and the main window
        // still handles it.
        return false;
    }
};

class FontSizeDialogTest : public MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        QuySetFormDatabase(&db.database());
    }
    void TearDown() override
    {
        // The dialog may have switched sizing on. The form database is detached here too, before
        // the fixture's own database member is destroyed.
        SetFontSizingEnabled(false);
        QuySetFormDatabase(nullptr);
        MdiTest::TearDown();
    }
    // Answers the next font-size dialog with the size and the button.
    void answer(int size, const char* button)
    {
        // Has to be queued before the action runs, because the dialog blocks the caller in its own
        // event loop and the timer fires inside it. The dialog is found by its title, as the test
        // holds no pointer to it.
        QTimer::singleShot(0, [size, button] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->windowTitle() == "Schriftgröße einstellen" && w->isVisible()) {
                    child<QSpinBox>(w, "ed_Wert")->setValue(size);
                    // The label must follow the spin box at once, before a button is pressed.
                    EXPECT_EQ(child<QLabel>(w, "la_Anzeige")->text(),
                              QStringLiteral("Schriftgröße %1").arg(size));
                    child<QPushButton>(w, button)->click();
                }
            }
        });
    }
    void runFontSize()
    {
        child<QAction>(&main(), "ax_FontSize")->trigger();
        // Delivers messages still in the queue, so the counters are complete when the test reads
        // them.
        runPostedEvents();
    }

    SchemaDatabase db;
};

TEST_F(FontSizeDialogTest, ChosenSizeReachesEveryWindowAndIsStored)
{
    auto* child = new SizedChild(QStringLiteral("am_Child"));
    main().ShowChild(child, {});
    auto* browser = new SizedBrowser;
    main().ShowChild(browser, {});
    runPostedEvents();
    // Adaptations made while the window was being opened must not count towards the one expected
    // below.
    browser->fontSizeChanges = 0;
    FontMessageCounter counter;
    main().installEventFilter(&counter);

    answer(14, "bb_OK");
    runFontSize();

    EXPECT_TRUE(FontSizingEnabled());
    EXPECT_EQ(child->font().pointSize(), 14);
    EXPECT_EQ(browser->font().pointSize(), 14);
    EXPECT_EQ(child->fontSizeChanges, 1);
    EXPECT_EQ(browser->fontSizeChanges, 1);
    EXPECT_EQ(counter.count, 1);

    // Closing comes before the ini file is read, since the values are expected there once the
    // window has closed.
    main().close();
    const QString section = main().PAR->GetSection();
    EXPECT_EQ(ProgramIni().ReadString(section, "QuyFontSize", {}), "14");
    EXPECT_EQ(ProgramIni().ReadString(section, "QuyFontSizeEnabled", {}), "Ja");
}

TEST_F(FontSizeDialogTest, StandardGoesBackToTheDesignedSizeAndCancelChangesNothing)
{
    // Read before the first change, as it is the size Standard has to return to.
    const int designed = main().DefaultFontSize();
    answer(16, "bb_OK");
    runFontSize();
    ASSERT_EQ(main().FontSize(), 16);

    answer(20, "bb_Cancel");
    runFontSize();
    EXPECT_EQ(main().FontSize(), 16);
    EXPECT_TRUE(FontSizingEnabled());

    // The 20 in the spin box is ignored: Standard restores the designed size and also turns sizing
    // off, while Cancel above left both at their values.
    answer(20, "bb_Standard");
    runFontSize();
    EXPECT_EQ(main().FontSize(), designed);
    EXPECT_FALSE(FontSizingEnabled());
}

} // namespace
