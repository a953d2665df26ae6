/*
 * Runs the parameter dialogs against a schema database and checks the rows they read and write.
 * Small subclasses add controls whose object names decide which row each one belongs to.
 * Bearbeiten blocks while its dialog is open, so a test first queues a step with whenShown that
 * fills the controls and presses a button, and looks at the database once the call has returned.
 * The fixture connects the forms to the test database and records the messages they post to the
 * main window.
 */
#include "base/dates/date_time.h"
#include "base/text/xor_hex.h"
#include "database/datenbank.h"
#include "database/startup_hooks.h"
#include "framework/controls/zym_cx_date_edit.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/form_database.h"
#include "framework/params/d_par_adr_global.h"
#include "framework/params/d_par_global.h"
#include "framework/params/d_par_his_eingabe_int_wert.h"
#include "framework/reportpages/rv_minimal.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"

#include <QCheckBox>
#include <QDial>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <memory>

using namespace vt::test;

namespace {

// Queues the step for the next event loop, which is the dialog's own once the following call opens
// it. It has to come before that call, because nothing after the call runs until the dialog
// closes. Locals captured by reference are still alive at that time.
void whenShown(std::function<void()> step)
{
    QTimer::singleShot(0, std::move(step));
}

// Program-wide settings: a check box, an integer edit, a workstation setting.
class KassenPar : public Td_ParGlobal
{
    Q_OBJECT

public:
    // The name prefix steers the storage. ED_ is dropped, so ED_MAXBETRAG belongs to the row
    // MAXBETRAG; CLIENT_ is dropped too but the workstation suffix is added, so CLIENT_EXPORTPFAD
    // belongs to EXPORTPFAD_ plus QuyParClientSuffix().
    KassenPar()
    {
        auto* page = new QWidget(pc);
        pc->insertTab(0, page, QStringLiteral("Kasse"));
        aktiv = new QCheckBox(QStringLiteral("Kasse aktiv"), page);
        aktiv->setObjectName(QStringLiteral("ED_KASSE_AKTIV"));
        betrag = new TZymEdit(page);
        betrag->setObjectName(QStringLiteral("ED_MAXBETRAG"));
        betrag->SetDataType(zymdtInteger);
        pfad = new QLineEdit(page);
        pfad->setObjectName(QStringLiteral("CLIENT_EXPORTPFAD"));
        EnsureCreated();
    }
    // Answers the dialog with OK after setting the controls.
    QCheckBox* aktiv;
    TZymEdit* betrag;
    QLineEdit* pfad;
};

class ParFormTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        datenbank = std::make_unique<TDatenbank>();
        // Both sides use the same database: the forms through dbMandant, the checks through db.
        datenbank->dbMandant.attach(db.params());
        QuySetFormDatabase(&datenbank->dbMandant);
        // The hooks outlive a single test, so the previous one is kept for TearDown. The new one
        // captures this and must not stay installed after the fixture is gone.
        saved_ = databaseHooks().postMainWindowMessage;
        databaseHooks().postMainWindowMessage = [this](int message, qintptr, qintptr) {
            posted.append(message);
        };
    }
    // The form database pointer is cleared before reset() destroys the TDatenbank it points into.
    void TearDown() override
    {
        databaseHooks().postMainWindowMessage = saved_;
        QuySetFormDatabase(nullptr);
        datenbank.reset();
        ProgramIniTest::TearDown();
    }
    // Reads the table directly, past the form, so a check sees what was stored and not what a
    // control shows.
    QString wert(const QString& name)
    {
        return db.value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(name));
    }

    SchemaDatabase db;
    std::unique_ptr<TDatenbank> datenbank;
    QList<int> posted;

private:
    std::function<void(int, qintptr, qintptr)> saved_;
};

TEST_F(ParFormTest, ProgramSettingsAreReadAndWrittenByControlName)
{
    // Row 9002 has the plain name and must stay as it is; row 9003, with the workstation suffix,
    // is the one the CLIENT_ control reads and overwrites.
    const QString client = QStringLiteral("EXPORTPFAD_") + QuyParClientSuffix();
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (9001, 'KASSE_AKTIV', 'wahr')");
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (9002, 'EXPORTPFAD', '/nicht/hier')");
    db.execute(QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (9003, '%1', '/tmp/x')")
                   .arg(client));
    KassenPar form;
    whenShown([&] {
        EXPECT_TRUE(form.aktiv->isChecked()) << "\"wahr\" reads as true";
        EXPECT_EQ(form.pfad->text(), "/tmp/x") << "the workstation's own row";
        form.aktiv->setChecked(true);
        form.betrag->SetAsInteger(250);
        form.pfad->setText("/home/export");
        child<QPushButton>(&form, "bb_OK")->click();
    });
    ASSERT_TRUE(form.Bearbeiten());
    // Reading accepts "wahr", but saving writes the value back as "Ja".
    EXPECT_EQ(wert("KASSE_AKTIV"), "Ja");
    EXPECT_EQ(wert("MAXBETRAG"), "250");
    EXPECT_EQ(wert(client), "/home/export");
    EXPECT_EQ(wert("EXPORTPFAD"), "/nicht/hier");
    // Bearbeiten posts both messages, BearbeitenLokal further down only the first, and a cancelled
    // dialog none.
    EXPECT_EQ(posted, (QList<int>{0x8011, 0x8012}));

    // The same form is opened three times, so the list is emptied in between to count only the
    // messages of the next run.
    posted.clear();
    whenShown([&] {
        EXPECT_EQ(form.betrag->GetAsInteger(), 250);
        form.aktiv->setChecked(false);
        child<QPushButton>(&form, "bb_OK")->click();
    });
    ASSERT_TRUE(form.BearbeitenLokal());
    EXPECT_EQ(wert("KASSE_AKTIV"), "Nein");
    EXPECT_EQ(posted, QList<int>{0x8011});

    posted.clear();
    whenShown([&] {
        form.aktiv->setChecked(true);
        child<QPushButton>(&form, "bb_Cancel")->click();
    });
    EXPECT_FALSE(form.Bearbeiten());
    EXPECT_EQ(wert("KASSE_AKTIV"), "Nein");
    EXPECT_TRUE(posted.isEmpty());
}

// The ED_ name makes the dial a parameter control, but its kind cannot be stored. OK therefore
// ends in an exception that leaves Bearbeiten, and the message names both the control and the
// form.
TEST_F(ParFormTest, AControlOfAnUnsupportedKindStopsSaving)
{
    KassenPar form;
    (new QDial(&form))->setObjectName(QStringLiteral("ED_X"));
    whenShown([&] { child<QPushButton>(&form, "bb_OK")->click(); });
    EXPECT_ANY_THROW(form.Bearbeiten());
    EXPECT_TRUE(recordedMessages().last().text().contains("Control ED_X wird nicht unterstützt."));
    EXPECT_TRUE(recordedMessages().last().text().contains("dParGlobal"));
}

// Per-user settings with a scrambled value.
class PersonalPar : public Td_ParAdrGlobal
{
public:
    PersonalPar()
    {
        auto* page = new QWidget(pc);
        pc->addTab(page, QStringLiteral("Persönlich"));
        vorlage = new QLineEdit(page);
        vorlage->setObjectName(QStringLiteral("ED_VORLAGE"));
        kennwort = new QLineEdit(page);
        // The control shows plain text while the row SMTPKENNWORT, without the prefix, holds the
        // encoded form. The encoding takes the parameter name as its second argument, so renaming
        // the control would also change how the stored value reads.
        kennwort->setObjectName(QStringLiteral("XX_SMTPKENNWORT"));
        EnsureCreated();
    }
    QLineEdit* vorlage;
    QLineEdit* kennwort;
};

TEST_F(ParFormTest, UserSettingsKeepTheirUserAndScrambleXxValues)
{
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (77, 'B', 'MUE')");
    db.execute("INSERT INTO VQ_ADR_PAR (ID, ADR_ID, NAME, WERT) VALUES (9101, NULL, 'VORLAGE', "
               "'allgemein')");
    PersonalPar form;
    whenShown([&] {
        EXPECT_EQ(form.windowTitle(), "Einstellungen für Bearbeiter MUE");
        EXPECT_EQ(form.vorlage->text(), "") << "the row without user is not the user's";
        form.vorlage->setText("Brief");
        form.kennwort->setText("geheim");
        child<QPushButton>(&form, "bb_OK")->click();
    });
    // Saving for user 77 creates rows with that ADR_ID; the row with NULL keeps "allgemein".
    ASSERT_TRUE(form.Bearbeiten("Einstellungen", 77));
    EXPECT_EQ(db.value("SELECT WERT FROM VQ_ADR_PAR WHERE ADR_ID = 77 AND NAME = 'VORLAGE'"),
              "Brief");
    EXPECT_EQ(db.value("SELECT WERT FROM VQ_ADR_PAR WHERE ADR_ID = 77 AND NAME = 'SMTPKENNWORT'"),
              QuyXorHexEncode("geheim", "SMTPKENNWORT"));
    EXPECT_EQ(db.value("SELECT EXTRACT(YEAR FROM VON) FROM VQ_ADR_PAR WHERE ADR_ID = 77 AND "
                       "NAME = 'VORLAGE'"),
              "1990");
    EXPECT_EQ(db.value("SELECT WERT FROM VQ_ADR_PAR WHERE ADR_ID IS NULL AND NAME = 'VORLAGE'"),
              "allgemein");

    whenShown([&] {
        // The inserts above gave SMTPKENNWORT no row without a user, and the text typed in the
        // first run is expected to be still in the control. The template does have such a row, so
        // it changes from "Brief" to "allgemein".
        EXPECT_EQ(form.kennwort->text(), "geheim");
        EXPECT_EQ(form.vorlage->text(), "allgemein");
        form.kennwort->clear();
        child<QPushButton>(&form, "bb_OK")->click();
    });
    // User 0 stands for the rows whose ADR_ID is NULL, both for reading and for saving.
    ASSERT_TRUE(form.Bearbeiten("Einstellungen", 0));
    EXPECT_EQ(db.value("SELECT WERT FROM VQ_ADR_PAR WHERE ADR_ID IS NULL AND NAME = "
                       "'SMTPKENNWORT'"),
              "<null>");
}

TEST_F(ParFormTest, DatedValueDialogNeedsADateAndKnowsOnlyTheMealMoneyKinds)
{
    fb::Transaction tr(&datenbank->dbMandant);
    fb::Query query(&tr);
    // No step is queued for kind 3, so it has to throw before a dialog opens; an open one would
    // wait for a click that never comes.
    EXPECT_ANY_THROW(Td_ParHis_EingabeIntWert::Neu(query, 3));

    whenShown([] {
        auto* dialog = d_ParHis_EingabeIntWert();
        // OK without a date only brings the message and leaves the dialog open. Cancel is what
        // ends it, and Neu then returns 0.
        child<QPushButton>(dialog, "bb_OK")->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(recordedMessages().last().text(),
                  "Das Feld Der Parameter gilt ab muss ausgefüllt werden.");
        child<QPushButton>(dialog, "bb_Cancel")->click();
    });
    EXPECT_EQ(Td_ParHis_EingabeIntWert::Neu(query, 1), 0);
}

class HistoriePar : public Td_ParGlobal
{
public:
    HistoriePar()
    {
        EnsureCreated();
        AddHistorieArt(1);
    }
};

TEST_F(ParFormTest, TheFirstHistoryRowCannotBeDeleted)
{
    // Empties the table first, so that row 9201 is the only history and therefore the first one.
    db.execute("DELETE FROM VQ_PARHIS");
    db.execute("INSERT INTO VQ_PARHIS (ID, ART, INTWERT, VON) VALUES (9201, 1, 0, '1990-01-01')");
    HistoriePar form;
    // Fills the form without opening it, so the button can be clicked directly and no step is
    // needed.
    form.Laden();
    EXPECT_EQ(form.HistorieArt(), 1);
    EXPECT_TRUE(child<Tam_rvMinimal>(&form, "rv_Erklaerung")
                    ->document()
                    ->toPlainText()
                    .contains("Die erste Historie des Parameters beginnt immer am 01.01.1990. "));
    child<QPushButton>(&form, "bb_Loeschen")->click();
    EXPECT_EQ(recordedMessages().last().text(),
              "Der Parameter zum 01.01.1990 darf nicht gelöscht werden.");
    EXPECT_EQ(db.count("SELECT * FROM VQ_PARHIS WHERE ID = 9201"), 1);
}

} // namespace

#include "par_forms_test.moc"
