/*
 * Exercises the project list and the project form on a small tree of three projects: the page and
 * sums of a row, changing the parent, creating, copying and deleting. The form is modal, so each
 * test hands its clicks to whenModal before making the call that opens it, and then checks the
 * returned value and the recorded messages. tree() reads what the database holds and rows() what
 * the browser shows, which keeps a stored change apart from a displayed one.
 */
#include "cashbook/entries/am_qiv_ea_frame.h"
#include "cashbook/main/am_main.h"
#include "cashbook/main/am_qiv_anfang.h"
#include "cashbook/projects/am_qiv_projekt_browser.h"
#include "cashbook/projects/am_qiv_projekt_eingabe.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/window_message.h"
#include "framework/models/data_set_model.h"
#include "framework/reportpages/rv_minimal.h"
#include "tests/cashbook/qiv_fixture.h"
#include "tests/cashbook/when_modal.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

using namespace vt::test;

namespace {

void runPosted()
{
    // Handling one event can post the next, hence several rounds. Deferred deletions are sent
    // explicitly because processEvents does not deliver them when it is called outside a running
    // event loop.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Enters the text as typing it would.
void type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    // setText emits textChanged but not textEdited, so code that reacts to typing would miss the
    // new text without this.
    Q_EMIT edit->textEdited(edit->text());
}

// Picks the key's item as the user does, so that the record takes it.
void choose(TQuyKeyComboBox* box, const QString& key)
{
    box->SelectKey(key);
    // Selecting by code does not emit activated, the signal Qt keeps for a pick by the user.
    Q_EMIT box->activated(box->currentIndex());
}

// Projects "Fest" (1, top level) with the sub-project "Flohmarkt" (2), and "Garten" (3, top
// level). Fest has an income of 80 and an expense of 20, Flohmarkt an income of 500.
class ProjekteTest : public QivTest
{
protected:
    ProjekteTest()
    {
        addUser(2, "Anna");
        login(2);
        addKonto(10, "Handkasse", "K", "2");
        projekt(1, "Fest", "NULL");
        projekt(2, "Flohmarkt", "1");
        projekt(3, "Garten", "NULL");
        // The projects above have fixed ids. From here the generator hands out 11 and then 12,
        // which the tests for new and copied projects rely on.
        db.execute("SET GENERATOR VQ_QIVPROJEKT TO 10");
        addEintrag(100, 10, "80.00", "2024-03-01");
        addEintrag(101, 10, "-20.00", "2024-03-02");
        addEintrag(102, 10, "500.00", "2024-03-03");
        // addEintrag takes no project, so the entries are assigned afterwards: 100 and 101 to
        // Fest, 102 to Flohmarkt.
        db.execute("UPDATE VQ_QIVEA SET PROJEKT_ID = 1 WHERE ID IN (100, 101)");
        db.execute("UPDATE VQ_QIVEA SET PROJEKT_ID = 2 WHERE ID = 102");
        recordedMessages().clear();
    }

    // The parent goes into the SQL unquoted, so both "NULL" and an id work. The name fills two
    // columns: "Fest" also gives the title "Fest im Haus" that the page test looks for.
    void projekt(int id, const char* kurz, const char* ober)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIVPROJEKT (ID, OBER_ID, KURZ, BEZ, ERFASSTVON) "
                                  "VALUES (%1, %2, '%3', '%3 im Haus', 2)")
                       .arg(id)
                       .arg(QLatin1String(ober), QLatin1String(kurz)));
    }

    // The list as shown: the name column and the running number of each row.
    static QStringList rows(Tam_qivProjektBrowser& browser)
    {
        // Columns are looked up by name, so their order in the model does not matter. A
        // sub-project's name arrives already indented, as in "- Flohmarkt|2".
        DataSetModel* model = browser.gr->model();
        const int kurz = model->columnOf("KURZ");
        const int lfdnr = model->columnOf("LFDNR");
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, kurz).data().toString() + "|" +
                         model->index(row, lfdnr).data().toString();
        return shown;
    }

    // The parent links as stored, with "-" for NULL. The fixture starts as "1:- 2:1 3:-".
    QString tree()
    {
        return db.value("SELECT LIST(ID || ':' || COALESCE(OBER_ID, '-'), ' ') FROM "
                        "(SELECT ID, OBER_ID FROM VQ_QIVPROJEKT ORDER BY ID)");
    }
};

TEST_F(ProjekteTest, StartPageOpensTheTreeWithTheOwnSumsOfTheCurrentProject)
{
    // QivTest merely records these messages. Here they have to reach the real main window, or the
    // action on the start page would open no browser.
    databaseHooks().postMainWindowMessage = [](int message, qintptr w, qintptr l) {
        QuyPostMainFormMessage(message, w, l);
    };
    {
        Tam_Main main;
        QuySetMainForm(&main);
        main.EnsureCreated();
        main.show();
        runPosted();
        main.resize(1600, 1000); // the screen of the walk
        runPosted();
        child<QAction>(am_qivAnfang(), "ax_QIVProjekte")->trigger();
        runPosted();
        auto* browser = qobject_cast<Tam_qivProjektBrowser*>(main.ActiveChild());
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->windowTitle(), "Qiv-Projekte");
        EXPECT_EQ(rows(*browser), (QStringList{"Fest|1", "- Flohmarkt|2", "Garten|3"}));
        // The first row's page and entries are there without another click.
        waitAsAUserWould();
        EXPECT_TRUE(
            child<Tam_rvMinimal>(browser, "rv_Info")->rv()->toPlainText().contains("Fest im Haus"));
        EXPECT_EQ(child<Tam_QivEAFrame>(browser, "fr_EA")->dt.recordCount(), 3);
        // The sums stand at the page's right edge, which the pane shows without scrolling.
        const QTextBrowser* page = child<Tam_rvMinimal>(browser, "rv_Info")->rv();
        EXPECT_LE(page->document()->size().width(), page->viewport()->width());

        // Moves to the project and calls RecordChanged directly, so the page text can be read
        // without running the event loop.
        const auto info = [browser](int id) {
            browser->dt.locate("ID", fb::Value(id));
            browser->RecordChanged();
            return child<Tam_rvMinimal>(browser, "rv_Info")->rv()->toPlainText();
        };
        // Own entries only: income 80, expense 20 shown without its sign, balance 80 - 20 = 60.
        // The 500 of Flohmarkt must not appear, although the entry list below the page does count
        // it.
        const QString fest = info(1);
        for (const char* line : {"Projekt", "Fest im Haus", "Einnahmen", "80,00", "Ausgaben",
                                 "20,00", "Saldo", "60,00"})
            EXPECT_TRUE(fest.contains(line)) << line << "\n" << fest.toStdString();
        EXPECT_FALSE(fest.contains("gehört zu"));
        EXPECT_FALSE(fest.contains("500,00")) << "the sub-project's entry";
        // The entries below cover the project and its sub-projects.
        EXPECT_EQ(child<Tam_QivEAFrame>(browser, "fr_EA")->dt.recordCount(), 3);
        EXPECT_TRUE(info(2).contains("gehört zu"));
        // Has to come before main goes out of scope: the shared instances are released first, then
        // the global pointer to main is cleared so that it does not dangle.
        QuyFinalizeInstances();
        QuySetMainForm(nullptr);
    }
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(ProjekteTest, ParentChoiceLeavesOutTheProjectAndRefusesACircle)
{
    Tam_qivProjektEingabe* form = am_qivProjektEingabe();
    QStringList offered;
    // Registered before EditProjekt(1), which does not return until this step has closed the form.
    // The step fills offered by reference for the check afterwards.
    whenModal(form, [&] {
        EXPECT_EQ(form->windowTitle(), "Projekt bearbeiten ...");
        auto* ober = child<TQuyKeyComboBox>(form, "cb_Ober_ID");
        for (int i = 0; i < ober->count(); ++i)
            offered << ober->itemText(i);
        EXPECT_EQ(ober->currentText(), "Hauptprojekt");
        // Meanwhile another user makes Garten a sub-project of Fest.
        db.execute("UPDATE VQ_QIVPROJEKT SET OBER_ID = 1 WHERE ID = 3");
        // Garten was top level when the list was filled, so it can still be picked. After the
        // update, Fest under Garten would close the circle 1 -> 3 -> 1, which shows only when OK
        // looks at the database again.
        choose(ober, "3");
        child<QPushButton>(form, "bb_OK")->click();
        EXPECT_TRUE(form->IsShownModal()) << "refused";
        // A refused OK leaves the form open, so Cancel has to end it; that is why EditProjekt(1)
        // gives false.
        child<QPushButton>(form, "bb_Cancel")->click();
    });
    EXPECT_FALSE(form->EditProjekt(1));
    // Fest itself and Flohmarkt below it are not offered, since either would make a circle.
    EXPECT_EQ(offered, (QStringList{"Hauptprojekt", "Garten"}));
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().startsWith(
        "Ein Projekt kann nicht Unterprojekt von sich selbst"));
    // The 3:1 comes from the other user's update; Fest keeps its empty parent.
    EXPECT_EQ(tree(), "1:- 2:1 3:1");

    // "Hauptprojekt" makes Flohmarkt a top-level project again.
    whenModal(form, [form] {
        EXPECT_EQ(child<TQuyKeyComboBox>(form, "cb_Ober_ID")->currentText(), "Fest");
        // Key 0 stands for "no parent" and is stored as NULL, which tree() shows as "2:-".
        choose(child<TQuyKeyComboBox>(form, "cb_Ober_ID"), "0");
        child<QPushButton>(form, "bb_OK")->click();
    });
    EXPECT_TRUE(form->EditProjekt(2));
    EXPECT_EQ(tree(), "1:- 2:- 3:1");
    // No step is registered for this call: an id without a project has to give false without
    // opening the form, because nothing here would close it.
    EXPECT_FALSE(form->EditProjekt(99));
}

TEST_F(ProjekteTest, NewProjectNeedsAFreeNameAndCopiesKeepTheParent)
{
    Tam_qivProjektEingabe* form = am_qivProjektEingabe();
    whenModal(form, [form] {
        EXPECT_EQ(form->windowTitle(), "Projekt anlegen ...");
        // Differs from the existing "Fest" in case only and is refused all the same. The form
        // stays open, so the same run can go on with a free name.
        type(child<QLineEdit>(form, "ed_Kurz"), "fest");
        type(child<QLineEdit>(form, "ed_Bez"), "Noch ein Fest");
        child<QPushButton>(form, "bb_OK")->click();
        type(child<QLineEdit>(form, "ed_Kurz"), "Basar");
        child<QPushButton>(form, "bb_OK")->click();
    });
    const int basar = form->NewProjekt();
    // The refused attempt used up no id, so the first project stored gets 11.
    EXPECT_EQ(basar, 11);
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "Es existiert bereits ein Projekt\rmit der Bezeichnung fest");
    EXPECT_EQ(db.value("SELECT KURZ || '|' || BEZ || '|' || COALESCE(OBER_ID, '-') || '|' || "
                       "ERFASSTVON FROM VQ_QIVPROJEKT WHERE ID = 11"),
              "Basar|Noch ein Fest|-|2");

    whenModal(form, [form] {
        EXPECT_EQ(form->windowTitle(), "Projekt kopieren ...");
        type(child<QLineEdit>(form, "ed_Kurz"), "Flohmarkt 2");
        child<QPushButton>(form, "bb_OK")->click();
    });
    // The copy of Flohmarkt takes over its parent 1; the step typed nothing but a new name.
    EXPECT_EQ(form->CopyProjekt(2), 12);
    EXPECT_EQ(db.value("SELECT KURZ || '|' || OBER_ID FROM VQ_QIVPROJEKT WHERE ID = 12"),
              "Flohmarkt 2|1");
}

TEST_F(ProjekteTest, DeletingKeepsSubProjectsInTheTreeAndEntriesWithoutProject)
{
    Tam_qivProjektBrowser browser;
    runPosted();
    // Answers the delete question further down. The first box only names the sub-project that
    // blocks deletion, so a Yes must not delete Fest.
    recordedMessages().setAnswer(ModalResult::Yes);
    browser.dt.locate("ID", fb::Value(1));
    browser.ax_Del->trigger();
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "Das Projekt Fest kann nicht gelöscht werden, solange es Unterprojekte hat:"
              "\r\rFlohmarkt");
    EXPECT_EQ(tree(), "1:- 2:1 3:-");

    browser.dt.locate("ID", fb::Value(2));
    browser.ax_Del->trigger();
    EXPECT_EQ(recordedMessages().last().text(), "Soll der Datensatz gelöscht werden ?");
    EXPECT_EQ(tree(), "1:- 3:-");
    // Entry 102 belonged to Flohmarkt. It survives the deletion with its project set to NULL.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_QIVEA WHERE ID = 102 AND PROJEKT_ID IS NULL"), "1");
    // The running numbers close up: Garten moves from 3 to 2.
    EXPECT_EQ(rows(browser), (QStringList{"Fest|1", "Garten|2"}));
}

} // namespace
