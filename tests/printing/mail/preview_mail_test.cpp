/*
 * Sends a print preview by mail through SendPreviewByMail, once by way of the desktop mail program
 * and once through the SMTP dialog. The setting DRUCKVORSCHAU_SMTP picks the way, so each test
 * calls start() with its choice before anything else. Because the dialog is modal and blocks the
 * call, the test queues its steps beforehand and they run inside the dialog's event loop. A second
 * timer closes the report window that follows a failed send.
 */
#include "base/instances.h"
#include "database/datenbank.h"
#include "framework/forms/form_sl.h"
#include "printing/mail/druckvorschau_smtp.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "tests/framework/key_input.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/fake_mail_program.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace vt::test;

namespace {

// The SMTP server cannot be reached, so a send fails at once and its report window (closed by
// the test) comes up.
class PreviewMailTest : public ProgramIniTest
{
protected:
    void start(bool smtp)
    {
        datenbank.dbMandant.attach(db.params());
        TdmPAR& par = *dmPAR();
        par.SetBool(QStringLiteral("DRUCKVORSCHAU_SMTP"), smtp);
        par.SetInt(QStringLiteral("SMTPSSLTYPE"), 2);
        par.SetStr(QStringLiteral("SMTPHOST"), QStringLiteral("smtp.invalid"));
        par.SetStr(QStringLiteral("SMTPUSERID"), QStringLiteral("kita"));
        par.SetStr(QStringLiteral("SMTPPASSWORT"), QStringLiteral("Geheim#1"));
        LoadFastCache();
    }
    void TearDown() override
    {
        // The forms go first, while the settings and the base fixture still exist.
        QuyFinalizeInstances();
        delete dmPAR();
        ProgramIniTest::TearDown();
    }
    // Runs the steps one after the other, each once the dialog's event loop runs again.
    static void whenShown(QList<std::function<void(Tam_DruckvorschauSMTP*)>> steps)
    {
        if (steps.isEmpty())
            return;
        // The list is captured by value because the timer fires after the caller's copy is gone,
        // and mutable lets takeFirst shorten it. The next step is queued only after the current
        // one has returned, so a click that opens a window of its own cannot let steps overtake
        // each other.
        QTimer::singleShot(0, [steps]() mutable {
            steps.takeFirst()(am_DruckvorschauSMTP());
            whenShown(steps);
        });
    }
    static QString text(Tam_DruckvorschauSMTP* dialog, const char* edit)
    {
        return child<QLineEdit>(dialog, edit)->text();
    }

    SchemaDatabase db;
    TDatenbank datenbank;
};

} // namespace

TEST_F(PreviewMailTest, WithoutSmtpThePreviewGoesToTheDesktopMailProgram)
{
    start(false);
    FakeMailProgram mail(0);
    EXPECT_TRUE(SendPreviewByMail(QStringLiteral("Eltern"), QStringLiteral("eltern@example.org"),
                                  QStringLiteral("Beleg"), QStringLiteral("/tmp/beleg.pdf"),
                                  QStringLiteral("Anbei")));
    EXPECT_TRUE(mail.arguments().contains(QStringLiteral("/tmp/beleg.pdf")));
    // Hidden windows are listed as well, so this shows that the dialog was not even created.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<Tam_DruckvorschauSMTP*>(window), nullptr);
}

TEST_F(PreviewMailTest, TheDialogNeedsAddressAndSubjectAndRemembersTheAddress)
{
    start(true);
    QTimer reportCloser;
    reportCloser.setInterval(5);
    int reports = 0;
    // Counting before closing lets the test tell one report from several. The check for the modal
    // state keeps idle ticks from counting.
    QObject::connect(&reportCloser, &QTimer::timeout, [&] {
        if (d_FormSL()->IsShownModal()) {
            ++reports;
            d_FormSL()->SetModalResult(ModalResult::Cancel);
        }
    });
    reportCloser.start();

    whenShown({[](Tam_DruckvorschauSMTP* dialog) {
                   EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Druckvorschau senden an ..."));
                   EXPECT_EQ(child<QPushButton>(dialog, "bb_OK")->text(), QStringLiteral("Senden"));
                   EXPECT_EQ(text(dialog, "ed_SendTo"), QStringLiteral("eltern@example.org"));
                   EXPECT_EQ(child<QPlainTextEdit>(dialog, "ed_Body")->toPlainText(),
                             QStringLiteral("Anbei"));
                   EXPECT_TRUE(child<QLabel>(dialog, "la_From")
                                   ->text()
                                   .startsWith(QStringLiteral("Absender : ")));
                   // Return in the text is a line break, not the send.
                   auto* body = child<QPlainTextEdit>(dialog, "ed_Body");
                   // Keyboard focus needs an active window, so the dialog is activated before the
                   // body takes the focus and the key is sent.
                   showActive(dialog);
                   body->setFocus();
                   // With the cursor at the end, the line break follows "Anbei" instead of
                   // splitting it.
                   body->moveCursor(QTextCursor::End);
                   pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                   EXPECT_TRUE(dialog->IsShownModal());
                   EXPECT_TRUE(body->hasFocus());
                   EXPECT_EQ(body->toPlainText(), QStringLiteral("Anbei\n"));
                   child<QLineEdit>(dialog, "ed_Subject")->clear();
                   // With the subject empty, this click must only produce the message that the
                   // next step reads.
                   child<QPushButton>(dialog, "bb_OK")->click();
               },
               [](Tam_DruckvorschauSMTP* dialog) {
                   // The empty subject kept the dialog open.
                   EXPECT_TRUE(dialog->IsShownModal());
                   EXPECT_EQ(recordedMessages().last().text(),
                             QStringLiteral("Das Feld Betreff muss ausgefüllt werden."));
                   child<QLineEdit>(dialog, "ed_Subject")->setText(QStringLiteral("Beleg"));
                   // This click passes the field check and starts the send. It fails at the
                   // server, and reportCloser ends the window that comes up.
                   child<QPushButton>(dialog, "bb_OK")->click();
               }});
    // The send fails: its report comes up once, and the result says so.
    EXPECT_FALSE(SendPreviewByMail(QString(), QStringLiteral("eltern@example.org"),
                                   QStringLiteral("Beleg"), QStringLiteral("/tmp/beleg.pdf"),
                                   QStringLiteral("Anbei")));
    // One report for two clicks: the attempt with the empty subject did not reach the sending.
    EXPECT_EQ(reports, 1);

    // Without an address the one used last is offered, also by a dialog made anew.
    delete am_DruckvorschauSMTP();
    QString offered;
    // The address is copied out before the click, because Cancel ends the dialog.
    whenShown({[&](Tam_DruckvorschauSMTP* dialog) {
        offered = text(dialog, "ed_SendTo");
        child<QPushButton>(dialog, "bb_Cancel")->click();
    }});
    // Cancelling also returns false, so the unchanged number of reports below is what shows that
    // nothing was sent.
    EXPECT_FALSE(SendPreviewByMail(QString(), QString(), QStringLiteral("Beleg"),
                                   QStringLiteral("/tmp/beleg.pdf"), QString()));
    EXPECT_EQ(offered, QStringLiteral("eltern@example.org"));
    EXPECT_EQ(reports, 1);
}
