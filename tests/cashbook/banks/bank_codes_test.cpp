/*
 * Drives the bank code dialog, the bank code list and the BIC check against a fresh schema
 * database, with message boxes recorded instead of shown. Modal dialogs block their caller, so a
 * test first registers the steps to run inside the dialog and then makes the call that opens it.
 * Answers to questions are queued in the same way before the action that asks. The results are
 * read from the recorded messages, the list's dataset and the tables.
 */
#include "base/instances.h"
#include "cashbook/banks/am_blz.h"
#include "cashbook/banks/am_blz_eingabe.h"
#include "cashbook/banks/dm_bic.h"
#include "database/datenbank.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/form_database.h"
#include "tests/cashbook/when_modal.h"
#include "tests/framework/key_input.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"
#include "tests/support/wait_until.h"

#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace vt::test;

namespace {

// Keeps the order in which the messages came, so comparing the whole list also checks the order of
// the checks. The recorder is shared, so tests clear it before the part they measure.
QStringList messageTexts()
{
    QStringList texts;
    for (const RecordedMessage& message : recordedMessages().messages())
        texts << message.text();
    return texts;
}

// In Qt's line edits setText does not emit textEdited, which stands for typing by the user. The
// signal is sent by hand so that code listening for user input runs too.
void type(TDBEdit* edit, const QString& text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Two banks; the Sparkasse's code is used by an address.
class BankCodesTest : public MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        datenbank.dbMandant.attach(db.params());
        QuySetFormDatabase(&datenbank.dbMandant);
        db.execute("INSERT INTO VQ_BLZ (ID, BLZ, KURZ) VALUES (1, '10020030', 'Sparkasse')");
        db.execute("INSERT INTO VQ_BLZ (ID, BLZ, KURZ) VALUES (2, '50060070', 'Volksbank')");
        // The rows above use fixed IDs, and the generator is moved past them. The first record
        // saved by a test therefore gets ID 11.
        db.execute("SET GENERATOR VQ_BLZ TO 10");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, BLZ) VALUES (5, 'E', 'Meier', '10020030')");
    }
    void TearDown() override
    {
        // The instances go first, while the form database is still set and the base fixture still
        // stands.
        QuyFinalizeInstances();
        QuySetFormDatabase(nullptr);
        MdiTest::TearDown();
    }
    // Runs the step once the dialog is shown.
    static void whenShown(std::function<void(Tam_BLZEingabe*)> step)
    {
        // Must be called before New, NewBLZ or EditById, as these return after the dialog has
        // closed.
        whenModal(am_BLZEingabe(), [step] { step(am_BLZEingabe()); });
    }
    static void ok(Tam_BLZEingabe* form) { child<QPushButton>(form, "bb_OK")->click(); }
    // Walks the list's own dataset and leaves it at the end. A test that acts on the current row
    // has to position it again afterwards.
    QStringList shownCodes(Tam_BLZ* list)
    {
        QStringList codes;
        for (list->dt.first(); !list->dt.eof(); list->dt.next())
            codes << list->dt.fieldByName("BLZ").asString();
        return codes;
    }
    Tam_BLZ* openList()
    {
        QuyShowBLZ(&main());
        // Lets work that was posted while opening finish before the list is used.
        runPostedEvents();
        return am_BLZ();
    }

    // Declared before datenbank, so it is destroyed after the object that is attached to it.
    SchemaDatabase db;
    TDatenbank datenbank;
};

TEST_F(BankCodesTest, ANewCodeIsCheckedInOrderAndSavedWithItsDigitsOnly)
{
    recordedMessages().clear();
    // Five clicks on OK are refused and the sixth saves: no code, code reformatted, no name, name
    // taken, code taken, then success. Each refusal leaves the dialog open with its fields, so the
    // next step changes just what is needed.
    whenShown([](Tam_BLZEingabe* form) {
        auto* blz = child<TDBEdit>(form, "ed_BLZ");
        auto* kurz = child<TDBEdit>(form, "ed_Kurz");
        EXPECT_EQ(form->windowTitle(), "BLZ anlegen");
        ok(form);
        type(blz, "700 800 90");
        ok(form);
        EXPECT_EQ(blz->text(), "70080090") << "replaced by its digits, the dialog stays open";
        ok(form);
        // The stored name is Volksbank, so the check for duplicates must ignore case. The message
        // repeats the name as typed.
        type(kurz, "volksbank");
        ok(form);
        type(blz, "10020030");
        type(kurz, "Hausbank");
        ok(form);
        type(blz, "70080090");
        ok(form);
    });
    const int id = am_BLZEingabe()->New();
    EXPECT_EQ(messageTexts(),
              (QStringList{"Bitte geben Sie die Bankleitzahl ein.",
                           "Die Bankleitzahl wurde in ein korrektes Format gewandelt.",
                           "Bitte geben Sie den Kurznamen ein.",
                           "Es gibt bereits eine Bank \rvolksbank eingetragen mit der BLZ 50060070",
                           "Es gibt bereits eine BLZ \r10020030 eingetragen für die Bank "
                           "Sparkasse"}));
    // The generator stood at 10, and New returns the ID of the saved row.
    EXPECT_EQ(id, 11);
    EXPECT_EQ(db.value("SELECT BLZ || '/' || KURZ FROM VQ_BLZ WHERE ID = 11"), "70080090/Hausbank");
}

TEST_F(BankCodesTest, EditingByIdAndCancellingStoreAsExpected)
{
    whenShown([](Tam_BLZEingabe* form) {
        EXPECT_EQ(form->windowTitle(), "Eigenschaften von BLZ");
        EXPECT_EQ(child<TDBEdit>(form, "ed_BLZ")->text(), "50060070");
        type(child<TDBEdit>(form, "ed_Kurz"), "Volksbank Nord");
        ok(form);
    });
    EXPECT_TRUE(am_BLZEingabe()->EditById(2));
    EXPECT_EQ(db.value("SELECT KURZ FROM VQ_BLZ WHERE ID = 2"), "Volksbank Nord");

    whenShown([](Tam_BLZEingabe* form) {
        type(child<TDBEdit>(form, "ed_Kurz"), "Weg");
        child<QPushButton>(form, "bb_Cancel")->click();
    });
    // Cancel gives an empty result, and the count below shows that no row was left behind.
    EXPECT_TRUE(am_BLZEingabe()->NewBLZ().isEmpty());
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BLZ"), "2");
}

TEST_F(BankCodesTest, TheListFiltersByUseAndRefusesToDeleteAUsedCode)
{
    Tam_BLZ* list = openList();
    EXPECT_EQ(list->windowTitle(), "Bankleitzahlen");
    EXPECT_EQ(shownCodes(list), (QStringList{"10020030", "50060070"}));
    auto* filter = child<TQuyKeyComboBox>(list, "cb_Filter");
    // Position and key differ: the entry at position 1 is the one for used codes, while key 2
    // selects them in the cases below. Key 1 shows the unused codes and key 0 all of them.
    EXPECT_EQ(filter->itemText(1), "Verwendete BLZ");
    struct Case
    {
        const char* key;
        QStringList codes;
    };
    for (const Case& c : {Case{"2", {"10020030"}}, Case{"1", {"50060070"}}}) {
        filter->SelectKey(c.key);
        list->Load();
        EXPECT_EQ(shownCodes(list), c.codes) << c.key;
    }

    filter->SelectKey("0");
    list->Load();
    // Reading the codes moved the dataset to its end, so the row to delete, the used code
    // 10020030, is selected again.
    list->dt.first();
    recordedMessages().clear();
    list->ax_DelExecute();
    // The one message is the refusal, so the user is not asked for confirmation first. The count
    // of 1 is the address from SetUp.
    EXPECT_EQ(messageTexts(),
              (QStringList{"Die Bankleitzahl wird 1 mal benutzt\rund darf deshalb nicht "
                           "gelöscht werden."}));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BLZ"), "2");

    list->dt.last();
    // The question is asked inside ax_DelExecute, so the answer has to be waiting beforehand.
    recordedMessages().queueAnswer(ModalResult::Yes);
    list->ax_DelExecute();
    EXPECT_EQ(recordedMessages().last().text(), "Wollen Sie die BLZ 50060070 - Volksbank löschen?");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BLZ"), "1");
    EXPECT_EQ(shownCodes(list), (QStringList{"10020030"}));
}

TEST_F(BankCodesTest, TypeAheadTextIsNeverSql)
{
    Tam_BLZ* list = openList();
    recordedMessages().clear();
    // Quotes and OR would match every row if the text became part of a condition. Taken as plain
    // search text it matches no bank, so the list must be empty, still open and without an error
    // message.
    sendText(list->gr->view(), "\" OR 1=1 OR \"\"=\"");
    // The typed text takes effect when the timer fires, and checking earlier would see the
    // unfiltered list.
    ASSERT_TRUE(vt::test::waitForTimer(list->SuchStringTimer));
    EXPECT_TRUE(list->dt.active());
    EXPECT_TRUE(shownCodes(list).isEmpty());
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(BankCodesTest, AnUnknownBicIsConfirmedOnceAndThenKnown)
{
    const QString iban = "DE89370400440532013000";
    recordedMessages().clear();
    EXPECT_TRUE(dmBIC()->CheckBIC("", iban)) << "German payments need no BIC";
    EXPECT_TRUE(dmBIC()->CheckBIC("COBADEFFXXX", iban)) << "in the bank directory";
    EXPECT_EQ(recordedMessages().count(), 0);

    recordedMessages().queueAnswer(ModalResult::No);
    // After No nothing is remembered, so the same BIC is asked about again in the next call.
    EXPECT_FALSE(dmBIC()->CheckBIC("ZZZZDEZZXXX", iban));
    EXPECT_EQ(recordedMessages().last().text(),
              "Der BIC ZZZZDEZZXXX ist unbekannt. Wollen Sie diesen BIC anlegen?");
    recordedMessages().queueAnswer(ModalResult::Yes);
    EXPECT_TRUE(dmBIC()->CheckBIC("ZZZZDEZZXXX", iban));
    // The new row uses the BIC itself as its short name, and from then on the check passes without
    // a question.
    EXPECT_EQ(db.value("SELECT KURZ FROM VQ_BIC WHERE BIC = 'ZZZZDEZZXXX'"), "ZZZZDEZZXXX");
    recordedMessages().clear();
    EXPECT_TRUE(dmBIC()->CheckBIC("ZZZZDEZZXXX", iban));
    EXPECT_EQ(recordedMessages().count(), 0);

    // Letters five and six of a BIC are the country, here AT against DE in the IBAN. This is
    // refused with one message.
    EXPECT_FALSE(dmBIC()->CheckBIC("BKAUATWWXXX", iban)) << "another country than the IBAN";
    EXPECT_EQ(recordedMessages().count(), 1);
}

} // namespace
