/*
 * Opens the dialog for the global parameters on a schema database and checks what OK and Cancel
 * leave in VQ_PAR, in the cached parameters and in the messages to the main window. Each test
 * passes a step that inspects the controls and presses a button, and the dialog's result says
 * whether it was saved. Stored values are read back through db, while the dialog works on
 * dbMandant.
 */
#include "base/instances.h"
#include "cashbook/settings/am_par_global_qiv.h"
#include "database/datenbank.h"
#include "database/startup_hooks.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/form_database.h"
#include "services/cache/dm_fast.h"
#include "tests/cashbook/when_modal.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/schema_database.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

using namespace vt::test;

namespace {

class ParGlobalQivTest : public MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        datenbank.dbMandant.attach(db.params());
        QuySetFormDatabase(&datenbank.dbMandant);
        // Kept because the hook is global and the replacement captures this; TearDown puts it
        // back.
        saved_ = databaseHooks().postMainWindowMessage;
        databaseHooks().postMainWindowMessage = [this](int message, qintptr, qintptr) {
            posted.append(message);
        };
    }
    void TearDown() override
    {
        // The shared instances go while the form database is still set.
        QuyFinalizeInstances();
        databaseHooks().postMainWindowMessage = saved_;
        QuySetFormDatabase(nullptr);
        MdiTest::TearDown();
    }
    QString wert(const QString& name)
    {
        return db.value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(name));
    }
    // Runs the dialog; the step sees it shown and closes it.
    bool bearbeiten(std::function<void(Tam_ParGlobal_Qiv*)> step)
    {
        Tam_ParGlobal_Qiv* form = am_ParGlobal_Qiv();
        // Must precede Bearbeiten, which blocks until the step has closed the dialog. The step is
        // captured by value because it runs later, from the event loop.
        whenModal(form, [form, step] { step(form); });
        return form->Bearbeiten();
    }

    SchemaDatabase db;
    // Declared after db and therefore destroyed before it, so this connection is gone when db is
    // taken down.
    TDatenbank datenbank;
    QList<int> posted;

private:
    std::function<void(int, qintptr, qintptr)> saved_;
};

TEST_F(ParGlobalQivTest, ANewDatabaseShowsTheWorkingDefaultsAndOkStoresAChoiceAtOnce)
{
    const bool saved = bearbeiten([](Tam_ParGlobal_Qiv* form) {
        auto* modus = child<TQuyKeyComboBox>(form, "ED_QIV_BELEGNUMMERN_MODUS");
        auto* format = child<TQuyKeyComboBox>(form, "ED_QIV_BELEGNUMMERN_FORMAT");
        EXPECT_EQ(form->windowTitle(), "Globale Parameter Tessaro");
        EXPECT_EQ(modus->count(), 3);
        // This test has stored nothing yet, so key 2 here and key 1 for the format are the
        // defaults.
        EXPECT_EQ(modus->KeyAsInteger(), 2);
        EXPECT_EQ(modus->itemText(0), "Belegnummern von Hand vergeben");
        EXPECT_EQ(format->count(), 3);
        EXPECT_EQ(format->KeyAsInteger(), 1);
        EXPECT_TRUE(child<QCheckBox>(form, "ED_QIV_EINGABE_EA_GETRENNT")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(form, "ED_DATENSICHERUNG_BEIM_BEENDEN")->isChecked());
        EXPECT_TRUE(child<QGroupBox>(form, "gb_Datensicherung")->isVisible());

        EXPECT_TRUE(format->SelectKey("3"));
        EXPECT_EQ(format->currentText(), "Belegnummer JJJJ-MM-xxxx mit Bindestrich");
        child<QPushButton>(form, "bb_OK")->click();
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(wert("QIV_BELEGNUMMERN_FORMAT"), "3");
    // The step never touched this box, yet after OK the database holds the key it showed.
    EXPECT_EQ(wert("QIV_BELEGNUMMERN_MODUS"), "2");
    EXPECT_EQ(dmFast()->Par().QIV_BELEGNUMMERN_FORMAT, 3) << "the cache knows it at once";
    EXPECT_TRUE(dmFast()->Par().QIV_EINGABE_EA_GETRENNT);
    EXPECT_TRUE(posted.contains(0x8012));
}

TEST_F(ParGlobalQivTest, StoredValuesAreShownAndCancelStoresNothing)
{
    // Key 0 and "Nein" both differ from the defaults, 2 and checked, so a dialog that passed over
    // the stored rows would be noticed.
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (9001, 'QIV_BELEGNUMMERN_MODUS', '0')");
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (9002, 'QIV_EINGABE_EA_GETRENNT', "
               "'Nein')");
    const bool saved = bearbeiten([](Tam_ParGlobal_Qiv* form) {
        auto* modus = child<TQuyKeyComboBox>(form, "ED_QIV_BELEGNUMMERN_MODUS");
        EXPECT_EQ(modus->KeyAsInteger(), 0);
        EXPECT_FALSE(child<QCheckBox>(form, "ED_QIV_EINGABE_EA_GETRENNT")->isChecked());
        // Two changes that Cancel has to drop: the mode remains "0" and the backup box leaves no
        // value.
        modus->SelectKey("1");
        child<QCheckBox>(form, "ED_DATENSICHERUNG_BEIM_BEENDEN")->setChecked(true);
        child<QPushButton>(form, "bb_Cancel")->click();
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(wert("QIV_BELEGNUMMERN_MODUS"), "0");
    EXPECT_EQ(wert("DATENSICHERUNG_BEIM_BEENDEN"), "");
    // The message 0x8012 that follows a successful OK must not be sent after Cancel.
    EXPECT_TRUE(posted.isEmpty());
}

} // namespace
