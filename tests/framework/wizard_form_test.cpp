/*
 * Checks a wizard form that runs its SQL in a transaction of its own, against a temporary
 * database. The fixture creates a one-column table and registers the database for forms before a
 * test builds one. One test watches from a second transaction which of the form's statements have
 * become visible; the other works the wizard's buttons from inside the modal loop and then looks
 * into the settings file.
 */
#include "framework/controls/zym_wizard.h"
#include "framework/controls/zym_wizard_page.h"
#include "framework/forms/d_form_fib_wizard.h"
#include "framework/forms/form_database.h"
#include "framework/forms/quy_parameter.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/temp_database.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

using namespace vt::test;

namespace {

class TwoStepWizard : public Td_FormFIBWizard
{
    Q_OBJECT

public:
    TwoStepWizard()
    {
        // Both pages get the wizard wz as their constructor argument. The order counts: the modal
        // test expects the first one to be active at the start and Next to lead to the second.
        first = new TZymWizardPage(wz);
        second = new TZymWizardPage(wz);
    }

    TZymWizardPage* first;
    TZymWizardPage* second;
};

class FormFibWizardTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
        QuySetFormDatabase(&db.database());
    }
    void TearDown() override
    {
        // The registered pointer leads to the member db, which dies with the fixture, so it is
        // withdrawn while db still exists.
        QuySetFormDatabase(nullptr);
        ProgramIniTest::TearDown();
    }

    int countRows()
    {
        // A separate transaction does not see what the form has not committed yet, so this count
        // tells committed rows from pending ones.
        fb::Transaction reader;
        reader.setDefaultDatabase(&db.database());
        fb::Query count(&reader);
        count.setSql("SELECT COUNT(*) FROM T");
        count.execute();
        return count.field(0).asString().toInt();
    }

    TempDatabase db;
};

} // namespace

TEST_F(FormFibWizardTest, StatementsRunInTheFormsOwnTransaction)
{
    TwoStepWizard form;
    form.EnsureCreated();
    form.qu->setSql("INSERT INTO T (ID) VALUES (1)");
    form.qu->execute();
    EXPECT_EQ(countRows(), 0);
    form.Tr.commitRetaining();
    EXPECT_EQ(countRows(), 1);

    form.qu->setSql("INSERT INTO T (ID) VALUES (2)");
    form.qu->execute();
    // Row 1 was committed by commitRetaining, so the rollback takes back row 2 alone and the
    // select finds just ID 1.
    form.Tr.rollback();
    form.dt->setSelectSql("SELECT ID FROM T");
    form.dt->open();
    EXPECT_EQ(form.dt->fieldByName("ID").asString(), "1");
    EXPECT_EQ(countRows(), 1);
}

TEST_F(FormFibWizardTest, WizardFillsTheFormAndCancelEndsTheModalRun)
{
    {
        TwoStepWizard form;
        TZymWizard* wz = vt::test::child<TZymWizard>(&form, "wz");
        ASSERT_NE(wz, nullptr);
        form.resize(400, 300);
        // ShowModal returns only after the dialog has ended, so the clicks are queued beforehand
        // and run once its event loop turns.
        QTimer::singleShot(0, &form, [&] {
            EXPECT_EQ(wz->ActivePage(), form.first);
            EXPECT_EQ(wz->size(), form.size());
            wz->BtnNext()->Button()->click();
            EXPECT_EQ(wz->ActivePage(), form.second);
            wz->BtnCancel()->Button()->click();
        });
        EXPECT_EQ(form.ShowModal(), ModalResult::Cancel);
    }
    // The wizard's settings keep nothing of the form.
    QFile ini(TQuyParameter(nullptr).IniDateiName());
    ini.open(QIODevice::ReadOnly);
    EXPECT_FALSE(ini.readAll().contains("__WIDTH"));
}

#include "wizard_form_test.moc"
