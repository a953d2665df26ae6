/*
 * Checks a list built on Td_BrowserZ, whose grid sits on a browser panel and is reached through
 * GetView. The fixture stores three accounts, hands their database to the forms and opens the list
 * once. From there the tests send keys or window messages and follow the opens counter, which
 * shows whether an input really ran the query again or was ignored. The expected counts are
 * absolute, so they depend on open() causing exactly one load.
 */
#include "framework/browsers/d_browser_z.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/form_database.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/window_message.h"
#include "framework/panels/quy_browser_panel.h"
#include "tests/framework/key_input.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/schema_database.h"

#include <QTableView>

using namespace vt::test;

namespace {

// The accounts on a browser panel, searched by the start of their short name.
class AccountPanelList : public Td_BrowserZ
{
    Q_OBJECT

public:
    AccountPanelList()
    {
        setObjectName(QStringLiteral("am_AccountPanelList"));
        EnsureCreated();
    }
    void OpenData() override
    {
        // Counted on entry, so each request to load shows up, whatever the query returns.
        ++opens;
        const bool search = !SuchText().isEmpty();
        dt.close();
        dt.setSelectSql(QStringLiteral("SELECT ID, KURZ FROM VQ_QIV") +
                        (search ? QStringLiteral(" WHERE UPPER(KURZ) STARTING WITH :S") : "") +
                        QStringLiteral(" ORDER BY ID"));
        // Without a search the statement has no :S, so there is nothing to bind.
        if (search)
            dt.param(QStringLiteral("S")).setAsString(SuchText());
        dt.open();
    }

    int opens = 0;
};

class BrowserZTest : public MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        QuySetFormDatabase(&db.database());
        int id = 1;
        for (const char* kurz : {"Kasse", "Bank Nord", "Bank Süd"})
            db.execute(QStringLiteral("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (%1, '%2', 'B')")
                           .arg(id++)
                           .arg(QString::fromUtf8(kurz)));
    }
    void TearDown() override
    {
        // Reverses SetUp: the forms drop the database first, then the base fixture cleans up, and
        // db is destroyed last.
        QuySetFormDatabase(nullptr);
        MdiTest::TearDown();
    }
    std::unique_ptr<AccountPanelList> open()
    {
        auto browser = std::make_unique<AccountPanelList>();
        browser->resize(1000, 600);
        browser->show();
        runPostedEvents();
        return browser;
    }

    SchemaDatabase db;
};

TEST_F(BrowserZTest, TypingSearchesAtOnceAndSpaceIsIgnored)
{
    auto browser = open();
    EXPECT_EQ(browser->opens, 1);
    EXPECT_EQ(browser->PanelText(1), "3");
    QTableView* view = browser->gr->GetView()->view();
    // Input that leaves the search text as it was must not reload: the space keeps "B" at 2
    // openings, and a backspace on the empty text keeps 5. Deleting the last letter does reload
    // and shows all three rows again.
    const struct
    {
        int key;
        const char* text;
        const char* search;
        int opens;
        int rows;
    } steps[] = {
        {Qt::Key_B, "b", "B", 2, 2},         {Qt::Key_Space, " ", "B", 2, 2},
        {Qt::Key_A, "a", "BA", 3, 2},        {Qt::Key_Backspace, "\b", "B", 4, 2},
        {Qt::Key_Backspace, "\b", "", 5, 3}, {Qt::Key_Backspace, "\b", "", 5, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.search);
        sendKey(view, step.key, QString::fromLatin1(step.text));
        EXPECT_EQ(browser->SuchText(), step.search);
        EXPECT_EQ(browser->opens, step.opens);
        EXPECT_EQ(browser->PanelText(1), QString::number(step.rows));
    }
}

TEST_F(BrowserZTest, RefreshMessageAndRepositionReloadTheList)
{
    auto browser = open();
    // The first parameter names the sender. A browser that finds itself there skips the reload,
    // while 0 stands for no particular sender and reloads. Qt takes ownership of a posted event,
    // hence the plain new.
    QCoreApplication::postEvent(
        browser.get(), new TQuyWindowMessage(QuyMsgRefreshChilds, qintptr(browser.get()), 0));
    runPostedEvents();
    EXPECT_EQ(browser->opens, 1) << "its own refresh request";
    QCoreApplication::postEvent(browser.get(), new TQuyWindowMessage(QuyMsgRefreshChilds, 0, 0));
    runPostedEvents();
    EXPECT_EQ(browser->opens, 2);

    // Reposition takes an ID and leaves the cursor on that row, here Bank Süd. Together with
    // RefreshAndLoad it accounts for two more openings, from 2 to 4.
    browser->Reposition(3);
    EXPECT_EQ(browser->dt.fieldByName("KURZ").asString(), "Bank Süd");
    EXPECT_EQ(browser->PanelText(1), "3");
    EXPECT_TRUE(browser->RefreshAndLoad());
    EXPECT_EQ(browser->opens, 4);
}

} // namespace

#include "d_browser_z_test.moc"
