/*
 * Drives the browser and the input form for finance accounts as a user would, against a database
 * holding one user and one account with an entry. A test arms whenShown with the steps for the
 * modal form and then starts the action that opens it; the steps run inside the form's own event
 * loop, and the action returns once the form has closed. Results are read back from the database,
 * the recorded messages and the browser's current row. The last test goes through the main window
 * instead and takes its instances down in a fixed order.
 */
#include "base/dates/program_date.h"
#include "base/fb/database.h"
#include "base/fb/transaction.h"
#include "cashbook/entries/am_qiv_kasse_browser.h"
#include "cashbook/entries/am_qiv_kasse_eingabe.h"
#include "cashbook/main/am_main.h"
#include "cashbook/main/am_qiv_anfang.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/window_message.h"
#include "framework/reportpages/rv_minimal.h"
#include "tests/cashbook/qiv_fixture.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTextDocument>
#include <QTimer>

using namespace vt::test;

namespace {

// Enters the text as typing it would, through the edit's mask.
void type(QLineEdit* edit, const QString& text)
{
    // QLineEdit::setText does not emit textEdited, so the signal is raised by hand for handlers
    // that react to typing. It carries edit->text(), the text as the mask left it, not the raw
    // argument.
    edit->setText(text);
    Q_EMIT edit->textEdited(edit->text());
}

// The tests build on these ids: user 2 is logged in, and account 10 holds entry 100, which makes
// it an account with entries. Accounts added later use 11 and 12.
class FinanceAccountsTest : public QivTest
{
protected:
    FinanceAccountsTest()
    {
        addUser(2, "Anna");
        login(2);
        addKonto(10, "Handkasse", "K", "2");
        addEintrag(100, 10, "80.00", "2024-03-01");
    }
    // Runs the form's modal step once it is shown: fill, then "Speichern"; a refused save
    // leaves with "Abbruch".
    static void whenShown(const std::function<void(Tam_qivKasseEingabe&)>& fill)
    {
        // The timer is armed before the modal call and fires in the event loop that call runs. The
        // lambda copies fill because the caller's function object is gone by then.
        QTimer::singleShot(0, [fill] {
            Tam_qivKasseEingabe& form = *am_qivKasseEingabe();
            if (!form.IsShownModal()) { // loading the lookups runs the event loop before
                whenShown(fill);
                return;
            }
            fill(form);
            // OK makes the form try to save. If the save is refused the form stays visible, and
            // without the Cancel the modal call would never return and the test would hang.
            form.SetModalResult(ModalResult::OK);
            if (form.isVisible())
                form.SetModalResult(ModalResult::Cancel);
        });
    }
};

TEST_F(FinanceAccountsTest, NewBankAccountAsANewUserEntersIt)
{
    Tam_qivKasseBrowser& browser = *am_qivKasseBrowser();
    runPostedEvents();
    whenShown([](Tam_qivKasseEingabe& form) {
        child<TQuyKeyComboBox>(&form, "cb_Art")->SelectKey("B");
        type(child<QLineEdit>(&form, "ed_Kurz"), "Spendenkonto");
        type(child<QLineEdit>(&form, "ed_IBAN"), "de89 3704 0044 0532 0130 00");
        child<QCheckBox>(&form, "cx_Import")->setChecked(true);
    });
    // The trigger blocks until the modal form is closed, so whenShown has to be armed before it.
    browser.ax_Neu->trigger();
    // The IBAN was typed in lower case with blanks and must be stored in capitals without them;
    // then come the import flag 1, the logged-in user 2 and the kind B.
    EXPECT_EQ(db.value("SELECT IBAN || '/' || IMPORTENABLED || '/' || ERFASSTVON || '/' || ART "
                       "FROM VQ_QIV WHERE KURZ='Spendenkonto'"),
              "DE89370400440532013000/1/2/B");
    EXPECT_EQ(posted.count({QuyMsgDataChanged, 0, 0}), 1);
    EXPECT_EQ(browser.dt.fieldByName("KURZ").asString(), "Spendenkonto") << "located";
    waitAsAUserWould(); // the information page follows the row after a short delay
    const QString info = browser.Info()->document()->toPlainText();
    EXPECT_TRUE(info.contains("Das Konto ist für den Datenimport freigeschaltet."))
        << info.toStdString();
    EXPECT_TRUE(info.contains("Kontostand"));
    EXPECT_TRUE(info.contains("DE89370400440532013000")) << "the IBAN with the bank data";
}

TEST_F(FinanceAccountsTest, SavingRefusesDuplicateNamesAndMissingKind)
{
    struct Case
    {
        QString art;
        QString kurz;
        QString message;
    };
    const QList<Case> cases = {
        {"K", "HANDKASSE", "Es existiert bereits ein Finanzkonto\rmit der Bezeichnung HANDKASSE"},
        {"", "Portokasse", "Das Feld Art des Finanzkontos muss ausgefüllt werden."},
        {"B", "", "Das Feld Kurzbezeichnung muss ausgefüllt werden."},
    };
    // NewKonto returns 0 because each refused save ends in a cancel. The first case also shows
    // that names are compared without regard to case: HANDKASSE collides with Handkasse.
    for (const Case& c : cases) {
        recordedMessages().clear();
        whenShown([c](Tam_qivKasseEingabe& form) {
            child<TQuyKeyComboBox>(&form, "cb_Art")->SelectKey(c.art);
            type(child<QLineEdit>(&form, "ed_Kurz"), c.kurz);
        });
        EXPECT_EQ(am_qivKasseEingabe()->NewKonto(), 0);
        // An assertion that ends the test, since first() below needs a non-empty list.
        ASSERT_GE(recordedMessages().count(), 1);
        EXPECT_EQ(recordedMessages().messages().first().text(), c.message);
    }
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV"), 1) << "nothing saved";
    // Account 99 does not exist. No whenShown is armed for these two calls, so they must return
    // without opening the modal form.
    EXPECT_FALSE(am_qivKasseEingabe()->EditKonto(99));
    EXPECT_EQ(am_qivKasseEingabe()->CopyKonto(99), 0);

    // The form comes up filled from the copied account. Appending " 2" gives the copy a name of
    // its own, as an unchanged one would be refused as a duplicate.
    whenShown([](Tam_qivKasseEingabe& form) {
        auto* kurz = child<QLineEdit>(&form, "ed_Kurz");
        type(kurz, kurz->text() + " 2");
    });
    addKonto(12, "Girokonto", "B", "2");
    recordedMessages().clear();
    const int copy = am_qivKasseEingabe()->CopyKonto(12);
    EXPECT_NE(copy, 0);
    EXPECT_NE(copy, 12);
    EXPECT_EQ(
        db.value(
            QStringLiteral("SELECT KURZ || ART || BEARBEITER FROM VQ_QIV WHERE ID=%1").arg(copy)),
        "Girokonto 2B2");
}

TEST_F(FinanceAccountsTest, DeletingAnAccountWithEntriesNeedsARecentBackup)
{
    // Two days old no longer counts as recent. The answer is Yes to every question, so it is the
    // backup rule, not a declined prompt, that keeps account 10 and its entry.
    dmPAR()->SetDateTime("DATENSICHERUNG_AM", QuySystemNow() - 2.0);
    Tam_qivKasseBrowser& browser = *am_qivKasseBrowser();
    runPostedEvents(); // the list loads after its creation
    recordedMessages().setAnswer(ModalResult::Yes);
    browser.ax_Del->trigger();
    EXPECT_TRUE(recordedMessages().last().text().contains("aktuelle Datensicherung"));
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIVEA WHERE QIV_ID=10"), 1);
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV WHERE ID=10"), 1);

    // Account 11 has no entries, so with the same old backup the plain question is enough and the
    // row goes.
    addKonto(11, "Leer", "K", "2");
    browser.Reposition(11);
    browser.ax_Del->trigger();
    EXPECT_EQ(recordedMessages().last().text(), "Soll der Datensatz gelöscht werden ?");
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV WHERE ID=11"), 0);
}

TEST_F(FinanceAccountsTest, AnAccountChangedOrGoneOnAnotherWorkstationIsNotDeletedFromTheList)
{
    addKonto(11, "Leer", "K", "2");
    Tam_qivKasseBrowser& browser = *am_qivKasseBrowser();
    runPostedEvents();
    browser.Reposition(11);
    // A second attachment with its own committed transactions changes the row behind the browser,
    // whose list was loaded before.
    fb::Database other;
    other.attach(db.params());
    const auto otherWorkstation = [&other](const char* sql) {
        fb::Transaction tr(&other);
        tr.executeImmediate(QString::fromUtf8(sql));
        tr.commit();
    };
    recordedMessages().setAnswer(ModalResult::Yes);
    const QString refusal = QStringLiteral(
        "Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht.");

    otherWorkstation("UPDATE VQ_QIV SET KURZ = 'Anders' WHERE ID = 11");
    browser.ax_Del->trigger();
    EXPECT_EQ(recordedMessages().last().text(), refusal);
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV WHERE ID=11 AND KURZ='Anders'"), 1);

    otherWorkstation("DELETE FROM VQ_QIV WHERE ID = 11");
    browser.ax_Del->trigger();
    EXPECT_EQ(recordedMessages().last().text(), refusal);
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV"), 1) << "nothing else deleted";
}

TEST_F(FinanceAccountsTest, ProgramOpensOntoTheStartPageAndJumpsToTheAccounts)
{
    // Messages the database side posts to the main window are passed on to the form set by
    // QuySetMainForm below.
    databaseHooks().postMainWindowMessage = [](int message, qintptr w, qintptr l) {
        QuyPostMainFormMessage(message, w, l);
    };
    {
        Tam_Main main;
        QuySetMainForm(&main);
        main.EnsureCreated();
        main.show();
        runPostedEvents();
        EXPECT_EQ(main.ActiveChild(), am_qivAnfang());

        auto* finanzkonten = child<QAction>(am_qivAnfang(), "ax_QIVFinanzkonten");
        finanzkonten->trigger();
        runPostedEvents();
        Tam_qivKasseBrowser* browser = am_qivKasseBrowser();
        EXPECT_EQ(main.ActiveChild(), browser);
        EXPECT_EQ(browser->windowTitle(), "Kasse & Bank (Finanzkonten)");
        EXPECT_EQ(browser->dt.recordCount(), 1);
        finanzkonten->trigger();
        runPostedEvents();
        EXPECT_EQ(main.ActiveChild(), browser) << "the same instance again";

        child<QAction>(browser, "ax_Zurueck")->trigger();
        runPostedEvents();
        EXPECT_EQ(main.ActiveChild(), am_qivAnfang());
        // The instances are finalized while the main window still exists, and the global pointer
        // to it is cleared before the end of the block destroys it.
        QuyFinalizeInstances();
        QuySetMainForm(nullptr);
    }
}

} // namespace
