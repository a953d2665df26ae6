/*
 * Checks the entry form that works in a transaction of its own: OK asks Pruefen, posts the edited
 * dataset and commits, while closing the window rolls back. The test form counts the checks and
 * saves and can refuse them. A separate transaction reads the row to tell what was really
 * committed.
 */
#include "framework/forms/component_tag.h"
#include "framework/forms/d_form_fibmt.h"
#include "framework/forms/form_database.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/temp_database.h"

#include <QPushButton>
#include <QTimer>

using namespace vt::test;

namespace {

class EntryForm : public Td_FormFIBMT
{
    Q_OBJECT

public:
    EntryForm()
    {
        // Starts on the shared form transaction, so that has to be set before the form is built.
        // After EnsureCreated this tagged dataset is still there, whereas dt is on the form's own
        // Tr.
        kept = new fb::DataSet(QuyFormTransaction(), this);
        QuySetTag(kept, 99);
    }

    bool Pruefen() override
    {
        ++checks;
        return allow;
    }
    void AfterSave() override { ++saves; }

    fb::DataSet* kept;
    bool allow = false;
    int checks = 0;
    int saves = 0;
};

class FormFibMtTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
        db.execute("INSERT INTO T (ID, NAME) VALUES (1, 'alt')");
        QuySetFormDatabase(&db.database());
        QuySetFormTransaction(&db.transaction());
    }
    void TearDown() override
    {
        QuySetFormTransaction(nullptr);
        QuySetFormDatabase(nullptr);
        ProgramIniTest::TearDown();
    }

    // The name as another transaction sees it.
    QString committedName()
    {
        // A separate reader sees only committed data, so a change merely posted by the form would
        // still show the old name.
        fb::Transaction reader(&db.database());
        fb::Query query(&reader);
        query.setSql("SELECT NAME FROM T WHERE ID = 1");
        query.execute();
        return query.field(0).asString();
    }

    // Opens the row in the form's dataset and changes its name.
    void editName(EntryForm& form, const QString& name)
    {
        form.dt->setSelectSql("SELECT ID, NAME FROM T WHERE ID = 1");
        form.dt->open();
        form.dt->edit();
        form.dt->fieldByName("NAME").setAsString(name);
    }

    TempDatabase db;
};

} // namespace

TEST_F(FormFibMtTest, SavingChecksPostsAndCommits)
{
    EntryForm form;
    form.EnsureCreated();
    EXPECT_EQ(form.dt->transaction(), &form.Tr);
    EXPECT_EQ(form.kept->transaction(), &db.transaction());
    editName(form, "neu");
    // Queued before ShowModal because that call blocks; the timer fires inside its event loop. The
    // first click is refused as allow is false, the second saves, which gives two checks and one
    // save.
    QTimer::singleShot(0, &form, [&] {
        child<QPushButton>(&form, "bb_OK")->click();
        EXPECT_TRUE(form.isVisible()); // the check refused
        form.allow = true;
        child<QPushButton>(&form, "bb_OK")->click();
    });
    EXPECT_EQ(form.ShowModal(), ModalResult::OK);
    EXPECT_EQ(form.checks, 2);
    EXPECT_EQ(form.saves, 1);
    EXPECT_FALSE(form.dt->editing());
    EXPECT_EQ(committedName(), "neu");
}

TEST_F(FormFibMtTest, TheCloseBoxRollsBack)
{
    EntryForm form;
    form.EnsureCreated();
    editName(form, "verworfen");
    // Closing counts as Cancel: no check runs and the pending edit is dropped.
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.ShowModal(), ModalResult::Cancel);
    EXPECT_EQ(form.checks, 0);
    EXPECT_FALSE(form.dt->editing());
    EXPECT_EQ(committedName(), "alt");
}

#include "d_form_fibmt_test.moc"
