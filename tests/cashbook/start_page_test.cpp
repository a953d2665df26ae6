/*
 * Checks the status page by itself and then the start page that contains it. StatusPageTest builds
 * the page for user 200 and compares its plain text and its list of links with the accounts and
 * entries inserted before. StartPageTest calls the handlers of the group bar and the demo controls
 * directly, and reads the result from the recorded messages, the message boxes and the page text.
 */
#include "base/dates/program_date.h"
#include "base/db/db_transactions.h"
#include "cashbook/main/am_qiv_anfang.h"
#include "cashbook/main/rv_qiv_status.h"
#include "demo/am_demo2.h"
#include "framework/controls/jq_group_bar.h"
#include "framework/controls/quy_key_combo_box.h"
#include "services/dm_par.h"
#include "tests/cashbook/qiv_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

using namespace vt::test;

namespace {

// Each link is text with semicolons, such as "0;10;21;Handkasse;": a running number, the account's
// id, a number that is 21 in the expected links, and the account's name.
QStringList jumps(const Tam_rvGrundlage& page)
{
    QStringList list;
    for (int i = 0; i < page.sl_Jump()->Count(); ++i)
        list.append(page.sl_Jump()->GetString(i));
    return list;
}

// The page's text, one line per paragraph or table cell.
QStringList lines(const Tam_rvGrundlage& page)
{
    // Empty cells stay in the list as empty strings, so the tests can count cells from a heading.
    return page.document()->toPlainText().split(u'\n');
}

class StatusPageTest : public QivTest
{
protected:
    StatusPageTest()
    {
        addUser(200, "Anna");
        addUser(300, "Bert");
    }
    QStringList build()
    {
        Tam_rvQIVStatus page;
        page.SetBearbeiter(200);
        // Copied out because the page is destroyed when build() returns.
        shownJumps = jumps(page);
        return lines(page);
    }
    QStringList shownJumps;
};

TEST_F(StatusPageTest, BalancesOfOwnAndOtherAccountsWithTheirLinks)
{
    addKonto(10, "Handkasse", "K", "200");
    addEintrag(100, 10, "80.00", "2024-03-01");
    addEintrag(101, 10, "-12.40", "2024-03-05", 1); // ignored entries count too
    addKonto(20, "Girokonto", "B", "NULL");
    addEintrag(200, 20, "500.00", "2024-02-10");
    addKonto(30, "Sparbuch", "B", "300");
    login(200);

    const QStringList shown = build();
    EXPECT_TRUE(shown.contains("Programm erstellt am: 30.06.2023"));
    EXPECT_TRUE(shown.contains("Anna"));
    const int own = shown.indexOf("Ihre Kassenbücher");
    ASSERT_GE(own, 0);
    // Rows have four cells, and the section's heading is the first cell of the title row. Then
    // comes the account: 80.00 - 12.40 = 67,60, with the date of its latest entry.
    EXPECT_EQ(shown.mid(own, 7), QStringList({"Ihre Kassenbücher", "Stand", "vom", "", "Handkasse",
                                              "67,60 EUR", "05.03.2024"}));
    EXPECT_FALSE(shown.contains("Ihre Bankkonten")) << "an empty section has no heading";
    EXPECT_FALSE(shown.contains("Weitere Kassenbücher"));
    const int others = shown.indexOf("Weitere Bankkonten");
    ASSERT_GT(others, own);
    // Skips the four cells of the title row to reach the first account.
    EXPECT_EQ(shown.mid(others + 4, 7), QStringList({"Girokonto", "500,00 EUR", "10.02.2024", "",
                                                     "Sparbuch", "0,00 EUR", ""}))
        << "an account without owner is another's; one without entries shows 0";
    const int summe = shown.indexOf("Summe");
    ASSERT_GT(summe, others);
    // The total covers both sections: 67,60 + 500,00 + 0,00.
    EXPECT_EQ(shown.at(summe + 1), "567,60 EUR");
    // The running number goes on from the own accounts to the others.
    EXPECT_EQ(shownJumps,
              QStringList({"0;10;21;Handkasse;", "1;20;21;Girokonto;", "2;30;21;Sparbuch;"}));
}

TEST_F(StatusPageTest, RightsAndInstitutionDecideTheSections)
{
    setPar("MITRECHTEVERWALTUNG", "J");
    addKita(5, "Sonnenschein");
    addKita(6, "Regenbogen");
    addKonto(10, "Kasse Sonne", "K", "200", "5");
    addKonto(11, "Kasse Regen", "K", "200", "6");
    addKonto(12, "Kasse frei", "K", "200");
    addKonto(20, "Kasse Bert", "K", "300", "5");
    struct Case
    {
        QList<int> rechte;
        int kita;
        QStringList accounts;
        bool weitere;
        bool summe;
    };
    // Right 1400 alone lists the user's own accounts of the current institution, and institution 0
    // means the accounts that have none. Adding 1402 lists all four accounts, whatever their
    // institution or owner. Without rights there is no account and no total.
    const QList<Case> cases = {
        {{1400}, 5, {"Kasse Sonne"}, false, true},
        {{1400}, 0, {"Kasse frei"}, false, true},
        {{1400, 1402}, 5, {"Kasse frei", "Kasse Sonne", "Kasse Regen", "Kasse Bert"}, true, true},
        {{}, 5, {}, false, false},
    };
    for (const Case& c : cases) {
        // Gives each case its own number in a failure message: 15, 10, 25 and 5.
        SCOPED_TRACE(c.rechte.size() * 10 + c.kita);
        db.execute("DELETE FROM VQ_RECHTE");
        for (int recht : c.rechte)
            db.execute(QStringLiteral("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES "
                                      "(200, %1)")
                           .arg(recht));
        login(200);
        // The rows were changed directly in the database, so the rights are loaded again, after
        // the login, before the page is built.
        dmRecht()->LoadRechte();
        datenbank.AktKita = c.kita;
        const QStringList shown = build();
        QStringList linked;
        for (const QString& jump : shownJumps)
            linked.append(jump.section(u';', 3, 3));
        EXPECT_EQ(linked, c.accounts);
        EXPECT_EQ(shown.contains("Weitere Kassenbücher"), c.weitere);
        EXPECT_EQ(shown.contains("Summe"), c.summe);
        // The line naming the institution belongs to a chosen one; with 0 it is left out.
        EXPECT_EQ(shown.contains("Finanzkonten für Einrichtung: "), c.kita != 0);
        if (!c.accounts.isEmpty())
            EXPECT_TRUE(shown.contains("Einrichtung")) << "institution column";
    }
}

class StartPageTest : public QivTest
{
protected:
    StartPageTest()
    {
        addUser(2, "Anna");
        addUser(3, "Bert");
        login(2);
    }
    Tam_qivAnfang& page() { return *am_qivAnfang(); }
    // Compares the captions of items, not of groups, so "Statistik" finds the item although a
    // group has the same name. Without a match the test is marked as failed and the result is
    // null.
    TJqGroupItem* item(const QString& caption)
    {
        TJqGroupBar* jq = page().jq();
        for (int g = 0; g < jq->GroupCount(); ++g) {
            for (int i = 0; i < jq->Group(g)->ItemCount(); ++i) {
                if (jq->Group(g)->Item(i)->Caption() == caption)
                    return jq->Group(g)->Item(i);
            }
        }
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
};

TEST_F(StartPageTest, GroupBarItemsPostTheirJumps)
{
    TJqGroupBar* jq = page().jq();
    ASSERT_EQ(jq->GroupCount(), 3);
    QStringList groups;
    for (int g = 0; g < 3; ++g) {
        QStringList items;
        for (int i = 0; i < jq->Group(g)->ItemCount(); ++i)
            items.append(jq->Group(g)->Item(i)->Caption());
        // "+" marks an opened group and "-" a closed one, so the expected text also fixes the
        // initial state: just "Wartung" is closed.
        groups.append(jq->Group(g)->Caption() + (jq->Group(g)->Opened() ? "+" : "-") + ": " +
                      items.join(", "));
    }
    EXPECT_EQ(groups, QStringList({"Wartung-: Tessaro leeren, Druckvorlagen importieren",
                                   "Tessaro+: Finanzkonten verwalten, Kategorien verwalten, "
                                   "Kostenstellen verwalten, Projekte verwalten",
                                   "Statistik+: Statistik, Meine Statistik, Vergleich von zwei "
                                   "Zeiträumen, Statistik gruppierte Zeiträume"}));

    // The number is the first parameter of the message 0x8010 that the item has to post.
    const QList<std::pair<QString, int>> targets = {{"Finanzkonten verwalten", 20},
                                                    {"Kategorien verwalten", 22},
                                                    {"Kostenstellen verwalten", 23},
                                                    {"Projekte verwalten", 24},
                                                    {"Statistik", 25},
                                                    {"Meine Statistik", 26},
                                                    {"Vergleich von zwei Zeiträumen", 27},
                                                    {"Statistik gruppierte Zeiträume", 28}};
    for (const auto& [caption, type] : targets) {
        // Emptied for each item, so the comparison also shows that exactly one message was posted.
        posted.clear();
        page().jqSelectGroupItem(item(caption));
        EXPECT_EQ(posted, QList<Posted>({{0x8010, type, 0}})) << caption.toStdString();
    }

    // Emptying the cash book first wants a recent backup, which this database has never had.
    page().jqSelectGroupItem(item("Tessaro leeren"));
    EXPECT_EQ(recordedMessages().last().text(), "Um diese Operation durchzuführen,\rmüssen Sie "
                                                "zuerst eine aktuelle Datensicherung erstellen.");
    // One identifier is not a number and the other is a number without a function; both must end
    // in the same message.
    for (const QString& identifier : {QStringLiteral("x"), QStringLiteral("99")}) {
        TJqGroupItem* bad = item("Statistik");
        const QString kept = bad->Identifier;
        bad->Identifier = identifier;
        page().jqSelectGroupItem(bad);
        // Restored before the checks, because the next round takes the same item again.
        bad->Identifier = kept;
        EXPECT_EQ(recordedMessages().last().text(),
                  "Die ausgewählte Funktion\rwird in dieser Programmversion nicht unterstützt.");
    }
}

TEST_F(StartPageTest, EmptyingTessaroClearsTheBalancesOnThePage)
{
    addKonto(10, "Handkasse", "K", "2");
    addEintrag(100, 10, "80.00", "2024-03-01");
    page().Aktualisieren();
    EXPECT_TRUE(lines(*page().Status()).contains("80,00 EUR"));
    // A backup a little in the past lets the item get as far as its question. Without one it stops
    // at the demand for a backup, as in the test above.
    dmPAR()->SetDateTime("DATENSICHERUNG_AM", QuySystemNow() - 0.1);
    QuyCommit(&dmPAR()->tr);
    // Queued beforehand, since the question is asked and answered inside the call below.
    recordedMessages().queueAnswer(ModalResult::Yes);
    page().jqSelectGroupItem(item("Tessaro leeren"));
    EXPECT_EQ(recordedMessages().last().text(),
              "Wollen Sie wirklich alle Eingaben für Tessaro löschen?");
    // Read without another Aktualisieren, so the text is new only if the item's handler refreshed
    // the page. The account itself has to be gone, not just its balance.
    const QStringList shown = lines(*page().Status());
    EXPECT_FALSE(shown.contains("Handkasse")) << shown.join(u'|').toStdString();
}

TEST_F(StartPageTest, DemoBoxOnlyInADemoDatabase)
{
    page().Aktualisieren();
    auto* gb = child<QGroupBox>(&page(), "gb_Demodaten");
    // isHidden looks at the box's own state; isVisible would also depend on the page being on
    // screen.
    EXPECT_TRUE(gb->isHidden());
    // Without the demo flag switching the user is refused, even when called directly.
    page().cb_BearbeiterChange();
    page().cx_RechteverwaltungClick();
    EXPECT_EQ(datenbank.BearbeiterID, 2);
    EXPECT_FALSE(dmPAR()->GetBool("MITRECHTEVERWALTUNG", false));

    datenbank.Demodaten = true;
    // The flag by itself changes nothing on the page; the box follows at the next refresh.
    page().Aktualisieren();
    EXPECT_FALSE(gb->isHidden());
    // The demo dialog opens; closing it with "Abbruch" installs nothing and asks nothing.
    const int konten = db.count("SELECT ID FROM VQ_QIV");
    recordedMessages().clear();
    // Queued before the action because the dialog blocks inside trigger(). If a different window
    // is active, the cast gives null and nothing is clicked.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<Tam_Demo2*>(QApplication::activeModalWidget()))
            dialog->findChild<QPushButton*>(QStringLiteral("bb_Cancel"))->click();
    });
    child<QAction>(&page(), "ax_Demodaten")->trigger();
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV"), konten);

    // The handler is called by hand after the selection, and the new user must reach both the
    // program's state and the status page.
    child<TQuyKeyComboBox>(&page(), "cb_Bearbeiter")->SelectKeyInt(3);
    page().cb_BearbeiterChange();
    EXPECT_EQ(datenbank.BearbeiterID, 3);
    EXPECT_EQ(page().Status()->BearbeiterID(), 3);
}

} // namespace
