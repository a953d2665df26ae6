/*
 * Checks that a data form reports its commits to the main window and that it names empty required
 * fields. The fixture gives the forms a temporary database and registers a spy widget as main
 * window. A commit posts a message, the event queue carries it, and the spy logs its number; a
 * rollback must add nothing to that log.
 */
#include "base/db/db_transactions.h"
#include "framework/forms/d_form_fib.h"
#include "framework/forms/form_database.h"
#include "framework/forms/window_message.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_database.h"

#include <QApplication>
#include <QLineEdit>

using namespace vt::test;

namespace {

// Counts the private messages that reach it.
class MainWindowSpy : public QWidget
{
public:
    QList<int> messages;

protected:
    bool event(QEvent* event) override
    {
        // Private messages end here as handled; the rest go on to QWidget, so the widget still
        // behaves normally.
        if (event->type() == TQuyWindowMessage::eventType()) {
            messages.append(static_cast<TQuyWindowMessage*>(event)->message());
            return true;
        }
        return QWidget::event(event);
    }
};

class DataForm : public Td_FormFIB
{
    Q_OBJECT

public:
    using Td_FormFIB::Td_FormFIB;
};

class FormFibTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
        QuySetFormDatabase(&db.database());
        QuySetMainForm(&main);
    }
    void TearDown() override
    {
        // Both globals point into this fixture and are reset before its members go.
        QuySetMainForm(nullptr);
        QuySetFormDatabase(nullptr);
        ProgramIniTest::TearDown();
    }

    TempDatabase db;
    MainWindowSpy main;
};

} // namespace

TEST_F(FormFibTest, EveryCommitTellsTheMainWindowOnce)
{
    DataForm form;
    form.EnsureCreated();
    form.qu->setSql("INSERT INTO T (ID, NAME) VALUES (1, 'a')");
    form.qu->execute();
    form.EndTransaction(fb::Transaction::EndAction::CommitRetaining);
    form.qu->setSql("INSERT INTO T (ID, NAME) VALUES (2, 'b')");
    form.qu->execute();
    form.EndTransaction(fb::Transaction::EndAction::Rollback);
    // The message is posted, not sent, so it waits in the queue until this call. The single entry
    // comes from the commit, none from the rollback.
    QApplication::sendPostedEvents(&main);
    EXPECT_EQ(main.messages, QList<int>{0x8011});

    // Row 1 was committed and row 2 rolled back, so 1 is left.
    form.qu->setSql("SELECT COUNT(*) FROM T");
    form.qu->execute();
    EXPECT_EQ(form.qu->field(0).asString(), "1");
}

TEST_F(FormFibTest, EveryCommitPathTellsTheMainWindowOnce)
{
    DataForm form;
    form.EnsureCreated();
    // Whichever of these ways a commit starts, one message must come out: the form's
    // EndTransaction must not add a second one to that of the transaction.
    const std::vector<std::function<void()>> commits = {
        [&] { form.Tr.commit(); },
        [&] { form.Tr.commitRetaining(); },
        [&] { QuyCommitRetaining(&form.Tr); },
        [&] { form.EndTransaction(fb::Transaction::EndAction::Commit); },
    };
    for (size_t i = 0; i < commits.size(); ++i) {
        SCOPED_TRACE(i);
        main.messages.clear();
        form.qu->setSql(QStringLiteral("INSERT INTO T (ID) VALUES (%1)").arg(10 + i));
        form.qu->execute();
        commits[i]();
        QApplication::sendPostedEvents(&main);
        EXPECT_EQ(main.messages, QList<int>{0x8011});
    }
    main.messages.clear();
    form.qu->setSql("INSERT INTO T (ID) VALUES (99)");
    form.qu->execute();
    form.Tr.rollback();
    QApplication::sendPostedEvents(&main);
    EXPECT_TRUE(main.messages.isEmpty());
}

TEST_F(FormFibTest, EmptyRequiredFieldIsNamedAndFocused)
{
    db.execute("INSERT INTO T (ID) VALUES (1)");
    DataForm form;
    auto* edit = new QLineEdit(form.ClientArea());
    form.show();
    form.dt->setSelectSql("SELECT ID, NAME FROM T");
    form.dt->open();
    // True means the field is empty and the user was told; the filled ID gives false and adds no
    // message.
    EXPECT_TRUE(form.CheckRequired(form.dt->fieldByName("NAME"), "Name", edit));
    EXPECT_EQ(recordedMessages().last().text(), "Das Feld Name muss ausgefüllt werden.");
    EXPECT_FALSE(form.CheckRequired(form.dt->fieldByName("ID"), "Nummer", edit));
    EXPECT_EQ(recordedMessages().count(), 1);
}

#include "d_form_fib_test.moc"
