/*
 * Tests the list window Td_cxBrowserY through small descendants that show an account table from a
 * test database. The fixture inserts four accounts, and open() shows a window and runs the posted
 * events, after which its first load is done. The tests then send keys, clicks, messages or action
 * triggers and read the counters and the SQL text the window recorded, waiting for its timers
 * where a reload or row change is delayed. Settings that outlive a window are tested by closing
 * one instance and opening a second. The form database, the navigator position and the column
 * dialog runner are shared by the whole process, so they are set and reset around the tests.
 */
#include "base/db/db_exec.h"
#include "base/ini_file.h"
#include "base/text/string_join.h"
#include "framework/browsers/cx_browser_y.h"
#include "framework/browsers/liste_editor.h"
#include "framework/browsers/quy_grid.h"
#include "framework/columns/check_tree_view.h"
#include "framework/columns/cx_column_lists.h"
#include "framework/columns/cx_list_editor.h"
#include "framework/controls/quy_navigator.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_database.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"
#include "framework/models/data_set_model.h"
#include "tests/framework/key_input.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/framework/panels/preview_capture.h"
#include "tests/support/schema_database.h"
#include "tests/support/wait_until.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

using namespace vt::test;

namespace {

// A double click of the left button as the mouse sends it: press, release, double click, release.
void doubleClick(QWidget* widget, const QPoint& at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // Qt reports the buttons still down after the event, so a release of the only button
        // carries none.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// A list of the cash-book accounts, searched by short name.
class AccountBrowser : public Td_cxBrowserY
{
    Q_OBJECT

public:
    // The object name is more than a label: the stored settings are filed under it, as the ini
    // section am_Accounts_cxListenContainer shows. The title reappears as the band caption and as
    // the heading of the printed list.
    AccountBrowser()
    {
        setObjectName(QStringLiteral("am_Accounts"));
        setWindowTitle(QStringLiteral("Konten"));
        EnsureCreated();
    }
    // Called by the base class for each load, so opens counts the reloads. SuchBedingung gives an
    // empty text when there is nothing to search, and the WHERE must then be left out. With a
    // search in mode 0 the statement reads SELECT ID, KURZ FROM VQ_QIV WHERE UPPER(KURZ)
    // CONTAINING :QUY_SUCH, followed by the ORDER BY.
    void OpenData() override
    {
        ++opens;
        QString where = SuchBedingung(QStringLiteral("KURZ"));
        lastSql = QStringLiteral("SELECT ID, KURZ FROM VQ_QIV") +
                  (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
                  QStringLiteral(" ORDER BY ID");
        QuyOpenSQL(dt, lastSql, false);
    }
    void RecordChanged() override { ++recordChanges; }

    int opens = 0;
    int recordChanges = 0;
    // The statement of the latest load, kept so a test can see that the search text went in as a
    // parameter.
    QString lastSql;
};

// Provides the database and the four accounts with the ids 1 to 4 in the order of the list in
// SetUp. Tests rely on these ids, on the count and on the spelling of the names.
class CxBrowserYTest : public MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        // A static member, so a value left by an earlier test would otherwise carry over into this
        // one.
        Td_cxBrowserY::NavPosition = 0;
        // Must be set before a window is created, since the windows are not handed a database
        // themselves.
        QuySetFormDatabase(&db.database());
        int id = 1;
        // The apostrophes are doubled because the names are pasted into an SQL literal. One name
        // contains them on purpose, for the search test.
        for (const char* kurz : {"Bank 'Nord'", "Kasse", "Nordbank", "Bank Süd"})
            db.execute(QStringLiteral("INSERT INTO VQ_QIV (ID, KURZ) VALUES (%1, '%2')")
                           .arg(id++)
                           .arg(QString::fromUtf8(kurz).replace("'", "''")));
    }
    // The pointer is cleared here while db still exists; as a member, db is destroyed after
    // TearDown.
    void TearDown() override
    {
        QuySetFormDatabase(nullptr);
        MdiTest::TearDown();
    }
    // The fixed size gives the grid rows and the splitter real geometry, which the mouse and
    // splitter tests need. The caller owns the window, so it is gone when the test's pointer goes
    // out of scope.
    std::unique_ptr<AccountBrowser> open()
    {
        auto browser = std::make_unique<AccountBrowser>();
        browser->resize(1000, 600);
        browser->show();
        runPostedEvents();
        return browser;
    }

    SchemaDatabase db;
};

TEST_F(CxBrowserYTest, FirstLoadRunsOnceAfterCreateWithTheCountInPanelTwo)
{
    auto browser = open();
    EXPECT_EQ(browser->opens, 1);
    // Panels count from zero, so this is the second one and shows the number of rows.
    EXPECT_EQ(browser->PanelText(1), "4");
    EXPECT_FALSE(browser->IsUpdating);
}

TEST_F(CxBrowserYTest, TypeAheadReloadsOnce600msAfterTheLastKeyWithABoundText)
{
    auto browser = open();
    browser->SetSuchModus(0);
    // Starts with an apostrophe, which would break the statement if the text were pasted into it
    // and not bound.
    for (const char* key : {"'", "n", "o"})
        sendText(browser->gr->view(), QString::fromLatin1(key));
    // The typed text is kept in upper case, matching the UPPER() around the column in the search
    // condition.
    EXPECT_EQ(browser->SuchText(), "'NO");
    EXPECT_EQ(browser->PanelText(0), "'NO");
    // Each key started the timer again; nothing reloads before it fires.
    EXPECT_TRUE(browser->SuchStringTimer.isActive());
    EXPECT_EQ(browser->SuchStringTimer.interval(), 600);
    EXPECT_EQ(browser->opens, 1);
    // Waits for the window's own timer, so the test follows its interval and needs no sleep of its
    // own.
    ASSERT_TRUE(vt::test::waitForTimer(browser->SuchStringTimer));
    EXPECT_EQ(browser->opens, 2);
    EXPECT_TRUE(browser->lastSql.contains(":QUY_SUCH"));
    // Mode 0 finds the text anywhere in the name. 'NO with its leading apostrophe occurs in Bank
    // 'Nord' but not in Nordbank, so one row is left.
    ASSERT_EQ(browser->dt.recordCount(), 1);
    EXPECT_EQ(browser->dt.fieldByName("KURZ").asString(), "Bank 'Nord'");
    EXPECT_EQ(browser->PanelText(1), "1");

    // Backspace down to nothing and once more: the list comes back whole, one reload.
    for (int i = 0; i < 4; ++i)
        pressKey(Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)), browser->gr->view());
    // Three characters were typed and four backspaces sent, so the last one met an empty text and
    // had to leave it empty.
    EXPECT_EQ(browser->SuchText(), "");
    ASSERT_TRUE(vt::test::waitForTimer(browser->SuchStringTimer));
    EXPECT_EQ(browser->opens, 3);
    EXPECT_EQ(browser->dt.recordCount(), 4);
}

TEST_F(CxBrowserYTest, SearchConditionByMode)
{
    auto browser = open();
    // Without a search text there is no condition, whatever the mode.
    EXPECT_EQ(browser->SuchBedingung("K.KURZ"), "");
    // An umlaut shows that the upper-casing covers letters outside ASCII.
    sendText(browser->gr->view(), QStringLiteral("ä"));
    EXPECT_EQ(browser->SuchText(), "Ä");
    // The same text is tested in each mode: 0 searches anywhere, 1 at the beginning, and 2 gives
    // no condition although a text is present. The trailing blank belongs to the expected result.
    const struct
    {
        int mode;
        const char* condition;
    } cases[] = {{0, "UPPER(K.KURZ) CONTAINING :QUY_SUCH "},
                 {1, "UPPER(K.KURZ) STARTING WITH :QUY_SUCH "},
                 {2, ""}};
    for (const auto& c : cases) {
        browser->SetSuchModus(c.mode);
        EXPECT_EQ(browser->SuchBedingung("K.KURZ"), QString::fromLatin1(c.condition)) << c.mode;
    }
}

TEST_F(CxBrowserYTest, FastScrollingCallsRecordChangedOnceAfter100ms)
{
    auto browser = open();
    // The first load has started this timer too. It has to run out before the counter is reset, or
    // its report would be counted with the moves below.
    ASSERT_TRUE(vt::test::waitForTimer(browser->BrowserSkipTimer));
    browser->recordChanges = 0;
    // Alternates between next and prior, so the cursor moves between the first two rows and each
    // of the 20 steps is a real change of record.
    for (int i = 0; i < 20; ++i)
        i % 2 ? browser->dt.prior() : browser->dt.next();
    // Every move started the timer again; the change is reported once it fires.
    EXPECT_TRUE(browser->BrowserSkipTimer.isActive());
    EXPECT_EQ(browser->BrowserSkipTimer.interval(), 100);
    EXPECT_EQ(browser->recordChanges, 0);
    ASSERT_TRUE(vt::test::waitForTimer(browser->BrowserSkipTimer));
    EXPECT_EQ(browser->recordChanges, 1);
}

TEST_F(CxBrowserYTest, RefreshMessageReloadsUnlessItCameFromTheWindowItself)
{
    auto browser = open();
    // The message carries the window that sent it. The window's own address means it caused the
    // change itself, so it must not load again.
    QuyPostMessage(browser.get(), QuyMsgRefreshChilds, qintptr(browser.get()));
    runPostedEvents();
    EXPECT_EQ(browser->opens, 1);
    // With no sender the reload is due. The message is posted, not sent, so it takes effect once
    // the posted events run.
    QuyPostMessage(browser.get(), QuyMsgRefreshChilds, 0);
    runPostedEvents();
    EXPECT_EQ(browser->opens, 2);
}

TEST_F(CxBrowserYTest, RefreshButtonReturnsToTheRowAndIsEnabledAgain)
{
    auto browser = open();
    browser->dt.locate("ID", fb::Value(3));
    // Any value other than 0 would do; the button has to clear it, so the refresh is not limited
    // to a single record.
    browser->SingleId = 7;
    browser->nav->Button(TQuyNavigateBtn::nbRefresh)->click();
    EXPECT_EQ(browser->opens, 2);
    EXPECT_EQ(browser->SingleId, 0);
    // The reload opens the list anew, so the cursor would stand on the first row if the window did
    // not look up id 3 again.
    EXPECT_EQ(browser->dt.fieldByName("ID").asInteger(), 3);
    EXPECT_TRUE(browser->nav->Button(TQuyNavigateBtn::nbRefresh)->isEnabled());
}

TEST_F(CxBrowserYTest, SettingsSurviveANewInstanceAndTheNavigatorPositionIsShared)
{
    QList<int> sizes;
    {
        auto browser = open();
        browser->SetSuchModus(0);
        browser->Splitter1->setSizes({300, 500});
        // Read back because the splitter fits the requested 300 and 500 to its real width; the
        // second window must match what was really set.
        sizes = browser->Splitter1->sizes();
        browser->ax_AnsichtNavOben->trigger(); // unchecked: navigator at the bottom
        EXPECT_EQ(Td_cxBrowserY::NavPosition, 2);
        browser->close();
        // Closing puts the shared position back to 0. The 2 found in the second window below
        // therefore comes from the stored settings and is not left over in the static member.
        EXPECT_EQ(Td_cxBrowserY::NavPosition, 0);
    }
    auto again = open();
    EXPECT_EQ(again->SuchModus(), 0);
    EXPECT_EQ(again->Splitter1->sizes(), sizes);
    EXPECT_EQ(Td_cxBrowserY::NavPosition, 2);
    EXPECT_FALSE(again->ax_AnsichtNavOben->isChecked());
}

TEST_F(CxBrowserYTest, ButtonPanelShowsWithoutTabsOnTag77AndWhileEditing)
{
    auto browser = open();
    // Without any tab the button panel is shown.
    EXPECT_TRUE(browser->pa_Button->isVisibleTo(browser.get()));
    auto* plain = new QWidget;
    auto* edit = new QWidget;
    // Tag 77 marks a sheet on which the buttons belong; the plain sheet has no tag and hides them.
    QuySetTag(edit, 77);
    browser->pc->addTab(plain, "Info");
    browser->pc->addTab(edit, "E/A");
    browser->pc->setCurrentIndex(0);
    EXPECT_FALSE(browser->pa_Button->isVisibleTo(browser.get()));
    browser->pc->setCurrentIndex(1);
    EXPECT_TRUE(browser->pa_Button->isVisibleTo(browser.get()));
    browser->pc->setCurrentIndex(0);
    // Editing shows the panel even on the untagged sheet, so a started change can be finished from
    // there.
    browser->dt.edit();
    EXPECT_TRUE(browser->pa_Button->isVisibleTo(browser.get()));
    browser->dt.cancel();
}

TEST_F(CxBrowserYTest, InsertAndADoubleClickOnTheListRunNewAndEdit)
{
    auto browser = open();
    int neu = 0;
    int edit = 0;
    QObject::connect(browser->ax_Neu, &QAction::triggered, [&neu] { ++neu; });
    QObject::connect(browser->ax_Edit, &QAction::triggered, [&edit] { ++edit; });
    QTableView* view = browser->gr->view();
    // The centre of the second row, in viewport coordinates. The double click must therefore go to
    // the viewport and not to the view.
    const QPoint row = view->visualRect(view->model()->index(1, 1)).center();

    // Hidden actions do nothing; shown ones run from the keyboard and the mouse.
    view->setFocus();
    pressKey(Qt::Key_Insert);
    doubleClick(view->viewport(), row);
    EXPECT_EQ(neu, 0);
    EXPECT_EQ(edit, 0);
    browser->ax_Neu->setVisible(true);
    browser->ax_Edit->setVisible(true);
    view->setFocus();
    pressKey(Qt::Key_Insert);
    doubleClick(view->viewport(), row);
    EXPECT_EQ(neu, 1);
    EXPECT_EQ(edit, 1);
    EXPECT_EQ(browser->dt.state(), fb::DataSetState::Browse) << "the list itself inserts no row";
    // The action stays visible, but in a read-only window it must not run: the count remains at 1.
    browser->SetReadOnly(true);
    doubleClick(view->viewport(), row);
    EXPECT_EQ(edit, 1);
}

TEST_F(CxBrowserYTest, TheFirstSheetShowsTheButtonsOfAWindowThatOffersThem)
{
    auto browser = open();
    browser->pc->addTab(new QWidget, "Konto");
    browser->pc->addTab(new QWidget, "Umsätze");
    browser->pc->setCurrentIndex(0);
    EXPECT_FALSE(browser->pa_Button->isVisibleTo(browser.get())) << "nothing offered";
    // Making an action visible is enough for the panel to appear at once, without a change of tab.
    browser->ax_Neu->setVisible(true);
    EXPECT_TRUE(browser->pa_Button->isVisibleTo(browser.get()));
    // The rule holds for the first sheet alone; the second has no tag and hides the buttons again.
    browser->pc->setCurrentIndex(1);
    EXPECT_FALSE(browser->pa_Button->isVisibleTo(browser.get()));
}

TEST_F(CxBrowserYTest, OwnerDrawnTabsFillActiveHighlightedAndOtherTabs)
{
    auto browser = open();
    for (const char* caption : {"Info", "E/A", "Notiz"})
        browser->pc->addTab(new QWidget, QLatin1String(caption));
    browser->pc->SetTabHighlighted(1, true);
    EXPECT_TRUE(browser->pc->TabHighlighted(1));
    // The three fills by rank: the active tab is white, a highlighted one light blue, and any
    // other takes the button colour of the palette.
    const struct
    {
        int index;
        bool active;
        QColor fill;
    } cases[] = {
        {0, true, Qt::white},
        {1, false, QColor(166, 202, 240)},
        {2, false, browser->palette().color(QPalette::Button)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        QImage image(60, 20, QImage::Format_RGB32);
        // Black is none of the expected fills, so a pixel the drawing left alone can be told from
        // a painted one.
        image.fill(Qt::black);
        {
            // The inner block ends the painter before the pixels are read from the image.
            QPainter painter(&image);
            browser->pcDrawTab(painter, c.index, image.rect(), c.active);
        }
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)) << "the rectangle shrinks by 1";
        EXPECT_EQ(image.pixelColor(1, 1), c.fill);
        // The image is 60 by 20, so its last pixel is (59, 19). Shrunk by 1 on each side, the fill
        // ends at (58, 18).
        EXPECT_EQ(image.pixelColor(58, 18), c.fill);
    }
    // With owner drawing on, the tab bar paints through the rule.
    browser->pc->SetOwnerDraw(true);
    const QImage bar = browser->pc->tabBar()->grab().toImage();
    const QRect second = browser->pc->tabBar()->tabRect(1);
    // Tab 1 was highlighted above, so the real tab bar must show the same blue as the direct call.
    // The offset of 2 steps inside the border left by the shrinking.
    EXPECT_EQ(bar.pixelColor(second.topLeft() + QPoint(2, 2)), QColor(166, 202, 240));
}

TEST_F(CxBrowserYTest, ReadOnlyDisablesTheEditActions)
{
    auto browser = open();
    for (QAction* a : {browser->ax_Neu, browser->ax_Edit, browser->ax_Kopie, browser->ax_Del})
        a->setVisible(true); // descendants show the edit actions they handle
    // Acts on all four edit actions together; setting it back to false has to make them usable
    // again.
    browser->SetReadOnly(true);
    for (QAction* a : {browser->ax_Neu, browser->ax_Edit, browser->ax_Kopie, browser->ax_Del})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    browser->SetReadOnly(false);
    EXPECT_TRUE(browser->ax_Del->isEnabled());
}

// A list window with three configurable tab sheets.
class TabBrowser : public AccountBrowser
{
    Q_OBJECT

public:
    // The object name of a sheet is its key in the settings: tsDetails is stored as mpc_tsDetails.
    // The caption is the name without its first two letters, so tsDetails shows Details. The
    // sheets are added before SetTabConfig, so they are there when the configuration is switched
    // on.
    TabBrowser()
    {
        for (const char* name : {"tsAllgemein", "tsDetails", "tsNotizen"}) {
            auto* sheet = new QWidget;
            sheet->setObjectName(QLatin1String(name));
            pc->addTab(sheet, QLatin1String(name).mid(2));
        }
        SetTabConfig(true);
    }
};

TEST_F(CxBrowserYTest, TabEditorShowsAndHidesLiveAndSavesTheChoice)
{
    {
        TabBrowser browser;
        browser.show();
        runPostedEvents();
        Tam_ListeEditor editor;
        ASSERT_TRUE(editor.Prepare(browser.pc, &browser.mpc));
        auto* root = editor.tvSpalten->Node(editor.tvSpalten->topLevelItem(0));
        EXPECT_EQ(root->text(0), "Sichtbare Karteikarten");
        ASSERT_EQ(root->childCount(), 2); // the first sheet is never offered
        // The first sheet is missing from the tree, so child 0 is tsDetails, which is tab 1 of the
        // page control. The tab disappears at once, before OK is pressed.
        editor.tvSpalten->ToggleNode(root->Child(0));
        EXPECT_FALSE(browser.pc->isTabVisible(1));
        // Cancel has to take back the live change, both on the tab and in the tree's check mark.
        editor.bb_Cancel->click();
        EXPECT_TRUE(browser.pc->isTabVisible(1));
        EXPECT_TRUE(root->Child(0)->Checked());

        ASSERT_TRUE(editor.Prepare(browser.pc, &browser.mpc));
        editor.tvSpalten->ToggleNode(
            editor.tvSpalten->Node(editor.tvSpalten->topLevelItem(0))->Child(0));
        // OK keeps the hidden tab, and a new window must find the choice after this one is closed.
        editor.bb_OK->click();
        browser.close();
    }
    TabBrowser again;
    again.show();
    runPostedEvents();
    EXPECT_EQ(again.PAR->ReadString("mpc_tsDetails", ""), "Nein");
    EXPECT_FALSE(again.pc->isTabVisible(1));
    EXPECT_TRUE(again.pc->isTabVisible(0));
}

// The account list with designed columns: its column list can be edited.
class ListedAccountBrowser : public AccountBrowser
{
    Q_OBJECT

public:
    // Returning false keeps the columns as designed, and the window then offers the column editor.
    bool AutoColumns() override { return false; }
};

TEST_F(CxBrowserYTest, ColumnListsAreOfferedOnlyWithoutAutoColumnsAndKeptPerForm)
{
    // The plain account window creates its columns automatically, so there is no list to edit and
    // the action stays hidden.
    EXPECT_FALSE(open()->ax_SpaltenAnzeige->isVisible());

    // Stands in for the modal run of the dialog: the callback works the editor directly and
    // returns its result, so the trigger below does not block the test.
    QuySetColumnDialogRunner([](QDialog& dialog) {
        // The list's band holds its columns.
        auto& editor = static_cast<TfmCxListenEditor&>(dialog);
        auto* band = editor.tvSpalten->Node(editor.tvSpalten->topLevelItem(0));
        EXPECT_EQ(band->text(0), "Konten");
        EXPECT_EQ(band->childCount(), 2);
        editor.tvSpalten->ToggleNode(band->Child(1)); // KURZ
        editor.bb_OK->click();
        return editor.result();
    });
    {
        ListedAccountBrowser browser;
        browser.show();
        runPostedEvents();
        ASSERT_TRUE(browser.ax_SpaltenAnzeige->isVisible());
        EXPECT_EQ(browser.cxListenContainer->Item(0)->VisibleFields, (QStringList{"ID", "KURZ"}));
        browser.ax_SpaltenAnzeige->trigger();
        EXPECT_FALSE(browser.gr->model()->columnVisible(1));
        browser.close();
    }
    // The runner is global, so it is taken out again before later tests open a dialog.
    QuySetColumnDialogRunner({});
    // The visible fields are stored with a comma after each name. With KURZ switched off, "ID,"
    // remains.
    EXPECT_EQ(ProgramIni().ReadString("am_Accounts_cxListenContainer", "Item0", ""), "ID,");

    ListedAccountBrowser again;
    again.show();
    runPostedEvents();
    EXPECT_TRUE(again.gr->model()->columnVisible(0));
    EXPECT_FALSE(again.gr->model()->columnVisible(1));
}

} // namespace

#include "cx_browser_y_test.moc"

namespace {

TEST_F(CxBrowserYTest, PrintingTheViewPrintsTheListUnderTheWindowTitle)
{
    auto browser = open();
    ASSERT_TRUE(browser->ax_AnsichtDrucken->isVisible());
    // The trigger runs inside capturePreview, which collects the pages of the preview it opens.
    // Four short rows fit on one page.
    const QList<ReportPage> pages = capturePreview([&] { browser->ax_AnsichtDrucken->trigger(); });
    ASSERT_EQ(pages.size(), 1);
    const QStringList texts = pageTexts(pages.first());
    EXPECT_EQ(texts.first(), "Konten");
    EXPECT_TRUE(texts.contains("Bank 'Nord'"));
    EXPECT_TRUE(texts.contains("Bank Süd"));
}

} // namespace
