/*
 * Runs the user administration window, its rights frame and its modal entry dialog against a test
 * database and checks the resulting rows, captions and messages. The fixtures attach a TDatenbank
 * for the forms and insert the users before a window opens, while db works on the same tables from
 * outside to prepare and check them. A dialog test registers its step first and then calls the
 * action, because the action stays in the modal loop until the step closes the dialog. Answers to
 * message boxes are queued in the same way, before the action that asks.
 */
#include "base/fb/database.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/instances.h"
#include "base/password_hash.h"
#include "base/rights_table.h"
#include "cashbook/users/am_bearbeiter_2012.h"
#include "cashbook/users/am_bearbeiter_eingabe_2018.h"
#include "cashbook/users/dm_get_bearbeiter.h"
#include "cashbook/users/fr_rechte_anzeige.h"
#include "database/datenbank.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/form_database.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/cashbook/when_modal.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"

#include <QPushButton>
#include <QTabWidget>

using namespace vt::test;

namespace {

// In Qt setText does not emit textEdited, which is meant for input by the user, so the signal is
// sent by hand to reach whatever listens for typing.
void type(TDBEdit* edit, const QString& text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Chooses the entry of the key as a click in the list does.
void pick(TQuyKeyComboBox* combo, int key)
{
    // The keys are compared as text, so key 20 is looked up as "20". A missing key gives -1 and
    // ends only this function; the calling step goes on.
    const int index = int(combo->KeyList().indexOf(QString::number(key)));
    ASSERT_GE(index, 0) << key;
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user.
    Q_EMIT combo->activated(index);
}

// click() runs the connected slots before it returns, so the caller can read a refusal or the
// state of the form on the next line.
void ok(QWidget* dialog)
{
    child<QPushButton>(dialog, "bb_OK")->click();
}

// Anna (role "Kasse" with right 1400), Berta without role with her own right 100, Carl
// without role and rights; Anna has a password.
class UsersWindowTest : public MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        // A connection of its own with the same parameters as db: the forms and the checks see the
        // same tables through separate attachments.
        datenbank.dbMandant.attach(db.params());
        QuySetFormDatabase(&datenbank.dbMandant);
        // Comes before the first HashString call, so that the stored hash and the hashes compared
        // later are made under the same conditions.
        QuyLoadPasswortSalz();
        db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (3, 'Kasse')");
        db.execute("INSERT INTO VQ_ROLLEX (ROLLE_ID, RECHT_ID) VALUES (3, 1400)");
        db.execute(QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV, ROLLE_ID, "
                                  "PASSWORT) VALUES (1, 'B', 'Anna', 'J', 3, %1)")
                       .arg(HashString("Sommer")));
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (2, 'B', 'Berta', 'J')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (4, 'B', 'Carl', 'J')");
        // An address of another ART, which the list of users must leave out.
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (5, 'E', 'Eltern')");
        db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (2, 100)");
        // Inserting explicit IDs does not move a generator. Starting it at 10 keeps the IDs drawn
        // later clear of rows 1 to 5.
        db.execute("SET GENERATOR VQ_ADR TO 10");
        db.execute("SET GENERATOR VQ_ROLLE TO 10");
        datenbank.SetBearbeiterID(1);
        // The hook is static and outlives the fixture, so the former function is kept here and put
        // back in TearDown.
        saved_ = TdmRecht::PasswortAendernHook.function();
        // Replaces the question for a new password: it notes the hash it is handed, returns the
        // hash of "Winter" through the reference and reports success. It captures this, so it must
        // not stay installed after the test.
        TdmRecht::PasswortAendernHook = [this](qint32 stored, qint32& neu) {
            storedHashes.append(stored);
            neu = HashString("Winter");
            return true;
        };
    }
    void TearDown() override
    {
        // The instances are finalized while the form database is still set. Only then is that
        // pointer cleared, since it refers to a member that dies with the fixture.
        QuyFinalizeInstances();
        TdmRecht::PasswortAendernHook = saved_;
        QuySetFormDatabase(nullptr);
        MdiTest::TearDown();
    }
    Tam_Bearbeiter_2012* open()
    {
        QuyShowBearbeiter(&main());
        runPostedEvents();
        return am_Bearbeiter_2012();
    }
    // Walks the list's own dataset and leaves it at the end, so a test has to locate a row again
    // before it works with the current one.
    QStringList shown(Tam_Bearbeiter_2012* list)
    {
        QStringList kurz;
        for (list->dt.first(); !list->dt.eof(); list->dt.next())
            kurz << list->dt.fieldByName("KURZ").asString();
        return kurz;
    }
    // The set also holds rows for rights that are not granted; only those with Ja true count. The
    // cursor is left at the end.
    static QList<int> granted(Tam_frRechteAnzeige* rechte)
    {
        QList<int> ids;
        for (rechte->mr.first(); !rechte->mr.eof(); rechte->mr.next())
            if (rechte->mr.fieldByName("Ja").asBoolean())
                ids << rechte->mr.fieldByName("ID").asInteger();
        return ids;
    }

    // Declared before datenbank and therefore destroyed after it, so the database outlasts the
    // connection of the forms.
    SchemaDatabase db;
    TDatenbank datenbank;
    QList<qint32> storedHashes;

private:
    QuyHook<bool(qint32, qint32&)>::Function saved_;
};

TEST_F(UsersWindowTest, ListsUsersOnlyAndShowsTheRightsTheyWorkWith)
{
    Tam_Bearbeiter_2012* list = open();
    EXPECT_EQ(shown(list), (QStringList{"Anna", "Berta", "Carl"}));
    auto* rechte = child<Tam_frRechteAnzeige>(list, "frRechteAnzeige");
    list->pc->setCurrentWidget(child<QWidget>(list, "ts_Rechte"));

    struct Case
    {
        int user;
        QString caption;
        QList<int> granted;
    };
    // Berta holds rows of her own, so users without role show their own rights.
    for (const Case& c : {Case{1, "Benutzergruppe Kasse", {1400}},
                          Case{2, "Bearbeiter Berta", {100}}, Case{4, "Bearbeiter Carl", {}}}) {
        // The row is located first, because RecordChanged brings the rights frame to the current
        // row. User 1 has role 3 and shows its right 1400, user 2 shows her own row 100, and user
        // 4 has neither and shows an empty set under his name.
        list->dt.locate("ID", fb::Value(c.user));
        list->RecordChanged();
        EXPECT_EQ(rechte->Caption(), c.caption) << c.user;
        EXPECT_EQ(granted(rechte), c.granted) << c.user;
    }
    EXPECT_EQ(rechte->mr.recordCount(), int(Rechte().size()) - 1) << "without the Littlebird right";
    // The name is built from the caption, which still belongs to Carl, the last case of the loop.
    EXPECT_EQ(rechte->GetXLSBaseName(), "Rechte_Bearbeiter Carl");

    db.execute("DELETE FROM VQ_RECHTE");
    // The rows were deleted past the cache, so it is loaded again before the frame asks for the
    // rights. Carl is still the current user.
    dmFast()->LoadAll();
    list->RecordChanged();
    EXPECT_EQ(rechte->Caption(), "") << "without individual rights: the empty role 0";
    EXPECT_TRUE(granted(rechte).isEmpty());

    dmPAR()->SetBool("LITTLEBIRDWIZARD", true);
    dmPAR()->ReloadCache();
    // Shown again after the parameter has changed; the one right left out above is now among the
    // rows.
    rechte->ShowRolle(0);
    EXPECT_EQ(rechte->mr.recordCount(), int(Rechte().size()));
}

// The grid's display texts of institution and role ask for the lookup cache while it paints.
TEST_F(UsersWindowTest, PaintingTheGridBeforeTheCacheExistsMakesOneCacheAndNoBox)
{
    // Without this precondition the test would prove nothing, as painting would find a cache that
    // is already there.
    ASSERT_EQ(dmFastIfCreated(), nullptr);
    Tam_Bearbeiter_2012* list = open();
    // repaint() paints at once, whereas update() would only schedule it.
    list->gr->view()->viewport()->repaint();
    runPostedEvents();

    int caches = 0;
    // Looks through the direct children of the application object, so a second cache made while
    // the first was still loading would be counted too.
    for (const QObject* object : QCoreApplication::instance()->children())
        caches += dynamic_cast<const TdmFast*>(object) != nullptr;
    EXPECT_EQ(caches, 1);
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(UsersWindowTest, PasswordsAreChangedWithTheOldOneUnlessAdministratorAndClearedForAll)
{
    Tam_Bearbeiter_2012* list = open();
    list->dt.locate("ID", fb::Value(1));
    list->ax_PasswortEditExecute();
    EXPECT_EQ(storedHashes, (QList<qint32>{HashString("Sommer")}));
    EXPECT_EQ(db.value("SELECT PASSWORT FROM VQ_ADR WHERE ID = 1"),
              QString::number(HashString("Winter")));

    // The stored hash is now that of "Winter", yet the hook must be handed the hash of the empty
    // password.
    dmRecht()->Admin = true;
    list->dt.locate("ID", fb::Value(1));
    list->ax_PasswortEditExecute();
    EXPECT_EQ(storedHashes.last(), HashString("")) << "the administrator needs no old password";

    recordedMessages().queueAnswer(ModalResult::No);
    list->ax_PasswortDelAllExecute();
    EXPECT_EQ(recordedMessages().last().text(), "Wollen Sie die Passworte aller Bediener löschen?");
    EXPECT_EQ(recordedMessages().last().defaultResult(), ModalResult::No);
    // Anna is the only user with a password, so the count stays 1 after "No" and falls to 0 after
    // "Yes".
    EXPECT_EQ(db.count("SELECT * FROM VQ_ADR WHERE PASSWORT IS NOT NULL AND ART = 'B'"), 1);
    recordedMessages().queueAnswer(ModalResult::Yes);
    list->ax_PasswortDelAllExecute();
    EXPECT_EQ(db.count("SELECT * FROM VQ_ADR WHERE PASSWORT IS NOT NULL AND ART = 'B'"), 0);
}

// The carrier "Nord" is the only one; Anna, the logged-in user, is bound to it.
class UserDialogTest : public UsersWindowTest
{
protected:
    void SetUp() override
    {
        UsersWindowTest::SetUp();
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (20, 'T', 'Nord')");
        // The binding is a row with ART_ID 61 whose BEZ holds the carrier's ID as text.
        db.execute("INSERT INTO VQ_ADR_V (ADR_ID, ART_ID, BEZ) VALUES (1, 61, '20')");
        // Carrier 20 lies above the former start of 10, so generated IDs would run into it; from
        // 100 on they cannot.
        db.execute("SET GENERATOR VQ_ADR TO 100");
        // Has to follow the inserts, so that the cache knows the new carrier.
        dmFast()->LoadAll();
    }
    static Tam_BearbeiterEingabe_2018* dialog() { return am_BearbeiterEingabe_2018(); }
    // Must be called before the action that opens the dialog. The step is copied into the timer's
    // function because it runs after this method has returned; locals it captures by reference
    // live on, as the test is still inside the action then.
    void whenShown(std::function<void(Tam_BearbeiterEingabe_2018*)> step)
    {
        whenModal(dialog(), [step] { step(dialog()); });
    }
    QString carrierOf(int id)
    {
        return db.value(
            QStringLiteral("SELECT BEZ FROM VQ_ADR_V WHERE ADR_ID = %1 AND ART_ID = 61").arg(id));
    }
};

TEST_F(UserDialogTest, ANewUserIsSavedWithRoleAndCarrierAndCancellingLeavesNoRow)
{
    Tam_Bearbeiter_2012* list = open();
    QString caption;
    whenShown([&caption](Tam_BearbeiterEingabe_2018* form) {
        caption = form->windowTitle();
        child<QPushButton>(form, "bb_Cancel")->click();
    });
    list->ax_NeuExecute();
    EXPECT_EQ(caption, "Neuen Bearbeiter anlegen");
    // Still Anna, Berta and Carl.
    EXPECT_EQ(db.count("SELECT * FROM VQ_ADR WHERE ART = 'B'"), 3);

    QString firstSheet;
    whenShown([&firstSheet](Tam_BearbeiterEingabe_2018* form) {
        firstSheet = child<QTabWidget>(form, "pc")->currentWidget()->objectName();
        type(child<TDBEdit>(form, "ed_Kurz"), "Dora");
        // One click has to end in "J" below, so the box of a new user starts unchecked.
        child<TQuyDBCheckBox>(form, "cb_MITAKTIV")->click();
        pick(child<TQuyKeyComboBox>(form, "cb_ROLLE_ID"), 3);
        pick(child<TQuyKeyComboBox>(form, "cb_Traeger"), 20);
        ok(form);
    });
    list->ax_NeuExecute();
    EXPECT_EQ(firstSheet, "ts_Bearbeiter");
    const QString id = db.value("SELECT ID FROM VQ_ADR WHERE KURZ = 'Dora' AND ART = 'B'");
    // The ID is appended to the statements below, which would be incomplete without it.
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(db.value("SELECT MITAKTIV FROM VQ_ADR WHERE ID = " + id), "J");
    EXPECT_EQ(db.value("SELECT ROLLE_ID FROM VQ_ADR WHERE ID = " + id), "3");
    EXPECT_EQ(carrierOf(id.toInt()), "20");
    EXPECT_EQ(list->dt.fieldByName("KURZ").asString(), "Dora") << "the list stands at the new user";
}

TEST_F(UserDialogTest, ACopyTakesTheDataButNoPasswordIdentityAccountOrMandate)
{
    // Fills the columns that a copy must not take over; if they were empty in the source, the
    // check for NULL would pass without proving anything.
    db.execute("UPDATE VQ_ADR SET TEL1 = '0421 77', GUID = 'G-1', BVAKTENZ = '4711', "
               "MANDATSREFERENZ = 'M-4711' WHERE ID = 1");
    Tam_Bearbeiter_2012* list = open();
    list->dt.locate("ID", fb::Value(1));
    QString caption;
    whenShown([&caption](Tam_BearbeiterEingabe_2018* form) {
        caption = form->windowTitle();
        type(child<TDBEdit>(form, "ed_Kurz"), "Anna Zwei");
        ok(form);
    });
    list->ax_KopieExecute();
    EXPECT_EQ(caption, "Bearbeiter kopieren ...");
    const QString id = db.value("SELECT ID FROM VQ_ADR WHERE KURZ = 'Anna Zwei'");
    ASSERT_FALSE(id.isEmpty());
    EXPECT_NE(id, "1");
    EXPECT_EQ(db.value("SELECT TEL1 FROM VQ_ADR WHERE ID = " + id), "0421 77");
    EXPECT_EQ(db.value("SELECT ROLLE_ID FROM VQ_ADR WHERE ID = " + id), "3");
    // One count covers all four columns: it is 1 only if every one of them is NULL in the copy.
    EXPECT_EQ(db.count("SELECT * FROM VQ_ADR WHERE ID = " + id +
                       " AND PASSWORT IS NULL AND GUID IS NULL AND BVAKTENZ IS NULL AND "
                       "MANDATSREFERENZ IS NULL"),
              1);
    EXPECT_EQ(db.value("SELECT PASSWORT FROM VQ_ADR WHERE ID = 1"),
              QString::number(HashString("Sommer")))
        << "the source keeps its password";
    EXPECT_EQ(list->dt.fieldByName("KURZ").asString(), "Anna Zwei");
}

TEST_F(UserDialogTest, EditingChecksTheShortNameKeepsTheCarrierAndRereadsTheLoggedInUser)
{
    Tam_Bearbeiter_2012* list = open();
    list->dt.locate("ID", fb::Value(1));
    // Reads the logged-in user before the edit, so the check at the end proves a second reading
    // and not just a late first one.
    EXPECT_EQ(dmGetBearbeiter()->dt_Bearbeiter.fieldByName("KURZ").asString(), "Anna");
    QString caption;
    int shownCarrier = -1;
    QStringList refusals;
    bool stayedOpen = false;
    whenShown([&](Tam_BearbeiterEingabe_2018* form) {
        caption = form->windowTitle();
        shownCarrier = child<TQuyKeyComboBox>(form, "cb_Traeger")->KeyAsInteger();
        auto* kurz = child<TDBEdit>(form, "ed_Kurz");
        // The empty name fails as a required field. "berta" collides with "Berta", so the check
        // for duplicates ignores case.
        for (const QString& text : {QString(), QStringLiteral("berta")}) {
            type(kurz, text);
            ok(form);
            refusals << recordedMessages().last().text();
        }
        stayedOpen = form->IsShownModal();
        type(kurz, "Anna Maria");
        pick(child<TQuyKeyComboBox>(form, "cb_Traeger"), 0);
        ok(form);
    });
    list->ax_EditExecute();
    EXPECT_EQ(caption, "Bearbeiter Anna bearbeiten");
    EXPECT_EQ(shownCarrier, 20);
    ASSERT_EQ(refusals.size(), 2);
    EXPECT_TRUE(refusals[0].startsWith("Das Feld ") &&
                refusals[0].endsWith(" muss ausgefüllt werden."))
        << refusals[0].toStdString();
    EXPECT_EQ(refusals[1], "Es gibt bereits eine Adresse mit dem Kurznamen \rberta");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(db.value("SELECT KURZ FROM VQ_ADR WHERE ID = 1"), "Anna Maria");
    // Choosing key 0 keeps the row of the binding and stores "0" in it; a deleted row would not
    // give this value.
    EXPECT_EQ(carrierOf(1), "0");
    EXPECT_EQ(dmGetBearbeiter()->dt_Bearbeiter.fieldByName("KURZ").asString(), "Anna Maria")
        << "the logged-in user's row is read again after saving";
}

TEST_F(UserDialogTest, AUserChangedOnAnotherWorkstationIsReloadedNotOverwritten)
{
    fb::Database other;
    other.attach(db.params());
    Tam_Bearbeiter_2012* list = open();
    list->dt.locate("ID", fb::Value(1));
    QString refusal;
    QString reloaded;
    // Answers the question that follows the refused save, so that the form loads the row again.
    recordedMessages().queueAnswer(ModalResult::Yes);
    whenShown([&](Tam_BearbeiterEingabe_2018* form) {
        // The step runs when the form has already loaded its data, so this commit changes the row
        // underneath it. It must be committed before OK is pressed, or the save would meet an open
        // transaction.
        fb::Transaction tr(&other);
        tr.executeImmediate("UPDATE VQ_ADR SET KURZ = 'Anne', TEL1 = '0421 88' WHERE ID = 1");
        tr.commit();
        type(child<TDBEdit>(form, "ed_Kurz"), "Anna Maria");
        ok(form);
        refusal = recordedMessages().last().text();
        reloaded = child<TDBEdit>(form, "ed_Kurz")->text();
        // The reload has replaced the typed name with "Anne", so it is entered once more before
        // the second save.
        type(child<TDBEdit>(form, "ed_Kurz"), "Anna Maria");
        ok(form);
    });
    list->ax_EditExecute();
    EXPECT_TRUE(refusal.startsWith("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz "
                                   "geändert oder gelöscht."))
        << refusal.toStdString();
    EXPECT_EQ(reloaded, "Anne") << "the form shows the other workstation's change";
    // KURZ comes from the second save, TEL1 from the other workstation: the save after the reload
    // has kept the foreign change.
    EXPECT_EQ(db.value("SELECT KURZ || '|' || TEL1 FROM VQ_ADR WHERE ID = 1"),
              "Anna Maria|0421 88");
}

TEST_F(UserDialogTest, CancelClosesTheDialogAlsoWhenTheConnectionIsGone)
{
    QString attachment;
    {
        fb::Transaction tr(&datenbank.dbMandant);
        fb::Query q(&tr);
        // Asked through the forms' connection, because db would return the number of its own
        // attachment. The block ends query and transaction before the dialog opens.
        q.setSql("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        q.execute();
        attachment = q.field(0).asString();
    }
    bool closed = false;
    whenShown([&](Tam_BearbeiterEingabe_2018* form) {
        type(child<TDBEdit>(form, "ed_Kurz"), "Anna Maria");
        // In Firebird, deleting a row of MON$ATTACHMENTS closes that connection. db can do it
        // because it has another one, and the typed name leaves the form with an unsaved change at
        // that moment.
        db.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + attachment);
        child<QPushButton>(form, "bb_Cancel")->click();
        closed = !form->isVisible();
    });
    EXPECT_FALSE(dialog()->Edit(1, "Anna"));
    EXPECT_TRUE(closed);
}

} // namespace
