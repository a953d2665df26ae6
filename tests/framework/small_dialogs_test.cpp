/*
 * Checks small dialogs by operating their fields and buttons while they are open: entering a list
 * parameter, asking for a date, confirming a deletion and editing settings. Execute blocks for the
 * modal ones, so the steps are queued beforehand and run in the dialog's event loop, and the
 * result is checked after Execute returns. The fixture points the form database at the same test
 * database that the tests fill and query. The settings editor does not block and reports changes
 * to another window by posted messages, so that test flushes the event queue.
 */
#include "base/db/mem_table.h"
#include "database/datenbank.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/zym_cx_date_edit.h"
#include "framework/forms/am_eingabe_datum.h"
#include "framework/forms/am_frage_select.h"
#include "framework/forms/am_univers_eingabe.h"
#include "framework/forms/d4_frame_eingabe_einstellungen.h"
#include "framework/forms/form_database.h"
#include "framework/forms/window_message.h"
#include "framework/models/data_set_model.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

using namespace vt::test;

namespace {

// Runs the steps one after the other, each once the event loop (a modal dialog's) runs again.
void whenShown(QList<std::function<void()>> steps)
{
    if (steps.isEmpty())
        return;
    // Only one timer is pending at a time: the next step is queued after the current one has
    // finished, which keeps the order. The list is captured by value because the caller's copy is
    // gone by then. It has to be called before the dialog's Execute, which does not return until
    // the dialog closes.
    QTimer::singleShot(0, [steps]() mutable {
        const auto step = steps.takeFirst();
        step();
        whenShown(steps);
    });
}

// Setting the text in code does not emit textEdited, so the signal is emitted by hand to look like
// typing.
void type(TDBEdit* edit, const QString& text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Records the private messages that reach it.
class MessageTarget : public QWidget
{
public:
    QList<int> messages;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == TQuyWindowMessage::eventType()) {
            messages.append(static_cast<TQuyWindowMessage*>(event)->message());
            return true;
        }
        return QWidget::event(event);
    }
};

class SmallDialogTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        datenbank = std::make_unique<TDatenbank>();
        // Attaching with the parameters of the test database lets a dialog see the rows a test
        // inserts, and the test see what a dialog stores.
        datenbank->dbMandant.attach(db.params());
        QuySetFormDatabase(&datenbank->dbMandant);
    }
    void TearDown() override
    {
        // The global pointer is cleared before the object it points into is destroyed, and the
        // base class is torn down last.
        QuySetFormDatabase(nullptr);
        datenbank.reset();
        ProgramIniTest::TearDown();
    }

    // Declared before the connection that uses it, so it is destroyed after it.
    SchemaDatabase db;
    std::unique_ptr<TDatenbank> datenbank;
};

TEST_F(SmallDialogTest, ListParameterNeedsAUniqueShortNameAndADescription)
{
    // The second value is the category. "Polnisch" lies in category 3, which the dialog edits
    // below, and "Sorbisch" in category 4.
    db.execute("INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES (900, 3, 'Polnisch', 'P')");
    db.execute("INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES (901, 4, 'Sorbisch', 'S')");
    Tam_UniversEingabe dialog;
    // The form is created first so that its fields can be found. The pointers then serve both runs
    // of the dialog.
    dialog.EnsureCreated();
    auto* kurz = child<TDBEdit>(&dialog, "ed_Kurz");
    auto* bez = child<TDBEdit>(&dialog, "ed_Bez");
    auto* ok = child<QPushButton>(&dialog, "bb_OK");
    whenShown({[&] {
        EXPECT_EQ(dialog.windowTitle(), "Neuer Listenparameter für Sprache");
        // The stored name is "Polnisch", so the comparison ignores case. A refused OK leaves the
        // dialog open and the steps can go on.
        type(kurz, "POLNISCH");
        ok->click();
        EXPECT_EQ(recordedMessages().last().text(),
                  "Der Listenparameter POLNISCH existiert bereits.");
        EXPECT_TRUE(dialog.isVisible());
        type(kurz, "Sorbisch"); // exists in another category only
        ok->click();
        // The message about the empty description shows that the short name has passed its own
        // check, which is limited to the category.
        EXPECT_EQ(recordedMessages().last().text(), "Das Feld Bezeichnung muss ausgefüllt werden.");
        EXPECT_TRUE(dialog.isVisible());
        type(bez, "Sorbische Sprache");
        ok->click();
    }});
    // A confirmed dialog returns the ID of the new row and a cancelled one returns 0, so 0 cannot
    // stand for a stored parameter.
    const int id = dialog.Execute(3, "Sprache");
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT TITEL_ID || ' ' || KURZ || ' ' || BEZ FROM "
                                      "VQ_UNIVERS WHERE ID = %1")
                           .arg(id)),
              "3 Sorbisch Sorbische Sprache");

    whenShown({[&] {
        type(kurz, "Wendisch");
        type(bez, "Wendisch");
        child<QPushButton>(&dialog, "bb_Cancel")->click();
    }});
    EXPECT_EQ(dialog.Execute(3, "Sprache"), 0);
    EXPECT_EQ(db.count("SELECT * FROM VQ_UNIVERS WHERE KURZ = 'Wendisch'"), 0);
}

TEST_F(SmallDialogTest, DatePromptCannotBeConfirmedEmpty)
{
    Tam_EingabeDatum dialog;
    dialog.EnsureCreated();
    auto* edit = child<TZymcxDateEdit>(&dialog, "ed_Datum");
    // The start value 0 leaves the field empty, so the first OK has nothing to accept and is
    // refused.
    TDateTime date(0);
    whenShown({[&] {
        EXPECT_EQ(dialog.windowTitle(), "Buchungsdatum");
        child<QPushButton>(&dialog, "bb_OK")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(recordedMessages().count(), 0) << "refused without a message";
        // Day comes before month: "03.02.2025" is 3 February, as the check after the dialog
        // confirms.
        edit->setText("03.02.2025");
        child<QPushButton>(&dialog, "bb_OK")->click();
    }});
    ASSERT_TRUE(dialog.Execute("Buchungsdatum", date));
    EXPECT_EQ(date.toQDate(), QDate(2025, 2, 3));
}

TEST_F(SmallDialogTest, DeleteQuestionListsTheRowsOfABoundStatement)
{
    db.execute("INSERT INTO VQ_QIV (ID, KURZ) VALUES (1, 'Kasse')");
    // Rows 1 and 2 get the receipt text A'7, with the quote doubled for the SQL literal, and row 3
    // gets B9. The question should therefore list two rows.
    for (int id : {1, 2, 3})
        db.execute(QStringLiteral(
                       "INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, BELEG) VALUES (%1, 1, 'E', '%2')")
                       .arg(id)
                       .arg(id == 3 ? "B9" : "A''7"));
    Tam_FrageSelect dialog;
    dialog.EnsureCreated();
    whenShown({[&] {
        EXPECT_EQ(dialog.windowTitle(), "Beleg löschen");
        EXPECT_EQ(child<QPushButton>(&dialog, "bb_OK")->text(), "Löschen");
        EXPECT_EQ(child<QGroupBox>(&dialog, "bp")->title(), "2 Datensätze ausgewählt.");
        EXPECT_EQ(child<QuyGrid>(&dialog, "gr")->model()->rowCount(), 2);
        child<QPushButton>(&dialog, "bb_OK")->click();
    }});
    // The value is bound as a parameter, so its quote is written once here and still matches the
    // two rows.
    EXPECT_TRUE(dialog.Execute("Beleg löschen",
                               "SELECT ID, BELEG FROM VQ_QIVEA WHERE BELEG = :BELEG",
                               {{QStringLiteral("BELEG"), fb::Value(QStringLiteral("A'7"))}}));
}

TEST_F(SmallDialogTest, SettingsEditorTellsTheWindowOfEveryChange)
{
    TZymMemTable table;
    for (const char* name : {"Rolle_ID", "Bearb_ID", "Modul_ID"})
        table.addField({.name = name, .type = fb::FieldType::Integer});
    table.addField({.name = "Groupbox", .type = fb::FieldType::String, .size = 60});
    table.addField({.name = "Caption", .type = fb::FieldType::String, .size = 60});
    table.addField({.name = "SICHTBAR", .type = fb::FieldType::Boolean});
    table.addField({.name = "NOTWENDIG", .type = fb::FieldType::Boolean});
    table.open();
    for (const char* caption : {"Name", "Anschrift"}) {
        table.append();
        table.fieldByName("Caption").setValue(fb::Value(QString::fromUtf8(caption)));
        table.fieldByName("SICHTBAR").setValue(fb::Value(true));
        table.fieldByName("NOTWENDIG").setValue(fb::Value(true));
        table.post();
    }
    MessageTarget target;
    Td4FrameEingabeEinstellungen editor;
    editor.EnsureCreated();
    // Execute returns while the editor stays open, so its grid is used directly afterwards,
    // without queued steps.
    ASSERT_TRUE(editor.Execute(&target, &table));
    EXPECT_EQ(editor.windowTitle(), "Einstellungen bearbeiten");
    DataSetModel* model = child<QuyGrid>(&editor, "gr")->model();

    // The column is looked up by field name, so the test does not depend on the order of the
    // grid's columns. Row 1 is the second record, "Anschrift".
    model->setData(model->index(1, model->columnOf("NOTWENDIG")), Qt::Unchecked,
                   Qt::CheckStateRole);
    // The editor posts its message, so nothing reaches the target until the queue is run.
    runPostedEvents();
    EXPECT_EQ(target.messages, QList<int>{0x8024});
    // Record numbers count from 0, so this is the row just changed. The change is already posted,
    // as the table is no longer in edit state.
    table.setRecNo(1);
    EXPECT_FALSE(table.fieldByName("NOTWENDIG").asBoolean());
    EXPECT_FALSE(table.editing());

    model->setData(model->index(0, model->columnOf("SICHTBAR")), Qt::Unchecked, Qt::CheckStateRole);
    runPostedEvents();
    // The list keeps growing: the change to NOTWENDIG gave 0x8024 and the one to SICHTBAR adds
    // 0x801B, one message per change.
    EXPECT_EQ(target.messages, (QList<int>{0x8024, 0x801B}));
}

} // namespace
