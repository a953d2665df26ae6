/*
 * Runs a small account list built on Td_Browser against a real database table and checks what a
 * user can do with it: insert, save, cancel, copy, delete, search and keep a grid layout. The
 * fixture fills the table with three accounts and makes that database the one the forms use before
 * a test opens its browser. Tests then drive the browser through its actions, keys or methods and
 * compare three places: the browser's data set, its panel texts and the table itself. Messages go
 * to a shared recorder, which also supplies the answer to a question, so an answer has to be set
 * before the action that asks.
 */
#include "base/errors.h"
#include "database/datenbank.h"
#include "database/startup_hooks.h"
#include "framework/browsers/d_browser.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_navigator.h"
#include "framework/forms/form_database.h"
#include "tests/framework/key_input.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>

using namespace vt::test;

namespace {

// The accounts, searched by the start of their short name.
class AccountList : public Td_Browser
{
    Q_OBJECT

public:
    AccountList()
    {
        // The name is set first, so that EnsureCreated already finds it. Q_OBJECT in a .cpp file
        // also needs the .moc include at the end of this file.
        setObjectName(QStringLiteral("am_AccountList"));
        EnsureCreated();
    }
    void OpenData() override
    {
        // Counts reloads, so a test can tell a new query from an unchanged list that happens to
        // have the same rows.
        ++opens;
        const bool search = !SuchText().isEmpty();
        // Closed before the statement changes, as the text differs with and without a search.
        // UPPER makes the comparison fit the upper-case search text: "BANK S" finds "Bank Süd".
        dt.close();
        dt.setSelectSql(QStringLiteral("SELECT ID, KURZ, ART FROM VQ_QIV") +
                        (search ? QStringLiteral(" WHERE UPPER(KURZ) STARTING WITH :S") : "") +
                        QStringLiteral(" ORDER BY ID"));
        // The parameter exists just when the WHERE clause was added, so it is bound under the same
        // condition.
        if (search)
            dt.param(QStringLiteral("S")).setAsString(SuchText());
        dt.open();
    }
    void RecordChanged() override { ++recordChanges; }

    int opens = 0;
    int recordChanges = 0;
};

class BrowserTest : public MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        QuySetFormDatabase(&db.database());
        // The rows become 1 Kasse, 2 Bank Nord and 3 Bank Süd. Tests rely on these IDs and on two
        // names starting with "Bank".
        int id = 1;
        for (const char* kurz : {"Kasse", "Bank Nord", "Bank Süd"})
            db.execute(QStringLiteral("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (%1, '%2', 'B')")
                           .arg(id++)
                           .arg(QString::fromUtf8(kurz)));
        // The recorder is not a fixture member, so it is emptied here to let message counts start
        // at zero.
        recordedMessages().clear();
    }
    void TearDown() override
    {
        // The forms let go of the database here, while db still exists; the member is destroyed
        // after TearDown.
        QuySetFormDatabase(nullptr);
        MdiTest::TearDown();
    }
    std::unique_ptr<AccountList> open()
    {
        auto browser = std::make_unique<AccountList>();
        browser->resize(1000, 600);
        browser->show();
        // Events queued while showing are handled before the browser is returned, so a test starts
        // with the loaded list.
        runPostedEvents();
        return browser;
    }

    SchemaDatabase db;
};

TEST_F(BrowserTest, SaveCommitsReportsTheChangeOnceAndSelectsTheSavedRow)
{
    auto browser = open();
    EXPECT_EQ(browser->PanelText(1), "3");
    EXPECT_FALSE(browser->ax_OK->isEnabled());

    browser->ax_Neu->trigger();
    EXPECT_TRUE(browser->ax_OK->isEnabled());
    EXPECT_FALSE(browser->ax_Neu->isEnabled());
    EXPECT_TRUE(browser->pa_Button->isVisible());
    // ID 7 lies outside the IDs 1 to 3 of the fixture, so the new row can be recognised by it
    // after the save.
    browser->dt.fieldByName("ID").setAsInteger(7);
    browser->dt.fieldByName("KURZ").setAsString("Portokasse");

    QList<int> posted;
    TDatenbank module;
    // The hook collects message numbers in the local list; comparing the whole list later proves
    // that saving posts exactly one message.
    databaseHooks().postMainWindowMessage = [&](int message, qintptr, qintptr) {
        posted << message;
    };
    browser->ax_OK->trigger();
    // Replaced before the test ends, because the hook is global and refers to posted, which is
    // destroyed before browser.
    databaseHooks().postMainWindowMessage = [](int, qintptr, qintptr) {};

    EXPECT_EQ(posted, QList<int>{0x8011});
    EXPECT_FALSE(browser->Posting());
    // Saving leaves the cursor on the new row, and the count in panel 1 goes from 3 to 4.
    EXPECT_EQ(browser->dt.fieldByName("ID").asInteger(), 7);
    EXPECT_EQ(browser->PanelText(1), "4");
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV WHERE KURZ = 'Portokasse'"), 1);
    // Saving or cancelling without an edit does nothing.
    browser->ax_OKExecute();
    browser->ax_CancelExecute();
    EXPECT_EQ(browser->dt.recordCount(), 4);
}

TEST_F(BrowserTest, TypingSearchesAtOnceSpaceIncluded)
{
    auto browser = open();
    QTableView* view = browser->gr->view();
    // Each step builds on the text left by the one before. Both banks match up to "BANK ", the S
    // leaves just Bank Süd, and the backspace brings Bank Nord back.
    const struct
    {
        int key;
        const char* text;
        const char* search;
        int rows;
    } steps[] = {
        {Qt::Key_B, "b", "B", 2},
        {Qt::Key_A, "a", "BA", 2},
        {Qt::Key_N, "n", "BAN", 2},
        {Qt::Key_K, "k", "BANK", 2},
        {Qt::Key_Space, " ", "BANK ", 2},
        {Qt::Key_S, "s", "BANK S", 1},
        {Qt::Key_Backspace, "\b", "BANK ", 2},
    };
    int opens = browser->opens;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.search);
        sendKey(view, step.key, QString::fromLatin1(step.text));
        EXPECT_EQ(browser->SuchText(), step.search);
        EXPECT_EQ(browser->PanelText(0), step.search);
        // Raising the expected count in the comparison demands exactly one reload per key, even
        // where the number of rows stays 2.
        EXPECT_EQ(browser->opens, ++opens);
        EXPECT_EQ(browser->dt.recordCount(), step.rows);
    }
}

TEST_F(BrowserTest, ReadOnlyRefusesEveryChangeSilently)
{
    auto browser = open();
    browser->SetReadOnly(true);
    EXPECT_FALSE(browser->pa_Button->isVisible());
    EXPECT_FALSE(browser->ax_Neu->isEnabled());
    // Tries the navigator button and the delete action; neither may start an edit, remove a row or
    // show a message.
    browser->nav->Button(TQuyNavigateBtn::nbInsert)->click();
    browser->ax_Del->trigger();
    EXPECT_FALSE(browser->dt.editing());
    EXPECT_EQ(browser->dt.recordCount(), 3);
    EXPECT_EQ(recordedMessages().count(), 0);
    // Other ways in end in the silent abort.
    EXPECT_THROW(browser->dt.edit(), QuyAbort);
    // Calls on the data set bypass the disabled actions, so the refusal has to come from there, as
    // a QuyAbort. The table is counted too, since the data set alone would not prove that nothing
    // was deleted.
    EXPECT_THROW(browser->dt.remove(), QuyAbort);
    EXPECT_FALSE(browser->dt.editing());
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV"), 3);
}

TEST_F(BrowserTest, DeleteOnlyAfterYes)
{
    auto browser = open();
    // The refusal comes first because it leaves all three rows for the second pass, which then
    // deletes one and leaves two.
    for (const bool yes : {false, true}) {
        recordedMessages().clear();
        recordedMessages().setAnswer(yes ? ModalResult::Yes : ModalResult::No);
        browser->ax_Del->trigger();
        ASSERT_EQ(recordedMessages().count(), 1);
        EXPECT_EQ(recordedMessages().last().text(), "Soll der Datensatz gelöscht werden ?");
        EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV"), yes ? 2 : 3);
        EXPECT_EQ(browser->PanelText(1), yes ? "2" : "3");
    }
}

TEST_F(BrowserTest, OwnGridLayoutIsAskedForAndKeptWithTheSettings)
{
    {
        auto browser = open();
        recordedMessages().setAnswer(ModalResult::Yes);
        browser->ax_GridLayoutSpeichern->trigger();
        EXPECT_EQ(recordedMessages().last().text(),
                  "Wollen Sie das zuletzt gespeicherte Gridlayout laden?");
        // The width changes between the question about loading and the one about saving, so 222
        // belongs to the layout being saved.
        browser->gr->view()->setColumnWidth(1, 222);
        browser->ax_GridLayoutSpeichern->trigger();
        EXPECT_EQ(recordedMessages().last().text(),
                  "Wollen Sie das aktuelle Layout als eigenes Gridlayout speichern?");
        browser->ax_GridLayoutSpeichern->trigger();
        browser->close();
    }
    // The first browser is closed and destroyed by now, so the width can only come from what was
    // kept outside it.
    auto again = open();
    EXPECT_TRUE(again->ax_GridLayoutSpeichern->isChecked());
    EXPECT_EQ(again->gr->view()->columnWidth(1), 222);
}

TEST_F(BrowserTest, CopyAppendsARowWithTheCurrentValuesAndCancelDropsIt)
{
    auto browser = open();
    // Moves to Bank Nord, so the copied values are known to come from the current row.
    browser->dt.locate("ID", fb::Value(2));
    browser->ax_KopieExecute();
    EXPECT_EQ(browser->dt.state(), fb::DataSetState::Insert);
    EXPECT_EQ(browser->dt.fieldByName("KURZ").asString(), "Bank Nord");
    EXPECT_EQ(browser->dt.fieldByName("ART").asString(), "B");
    browser->ax_Cancel->trigger();
    EXPECT_FALSE(browser->dt.editing());
    EXPECT_EQ(browser->dt.recordCount(), 3);
}

TEST_F(BrowserTest, SearchTermReplacesTheFilterPanel)
{
    auto browser = open();
    browser->SetSuchbegriff("Nord");
    // isHidden asks for the widget's own state, whereas isVisible would also depend on its
    // parents.
    EXPECT_TRUE(browser->pa_Filter->isHidden());
    EXPECT_EQ(browser->la_Suchbegriff->text(), "Suchbegriff: Nord");
    browser->SetSuchbegriff("");
    EXPECT_FALSE(browser->pa_Filter->isHidden());
    EXPECT_TRUE(browser->la_Suchbegriff->isHidden());
}

} // namespace

#include "d_browser_test.moc"
