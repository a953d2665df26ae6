/*
 * Drives the demo data dialog without a user: it selects scenarios, reads the page text and
 * presses the buttons. Choosing a key in the list changes the page, and OK leads to a question
 * whose answer the recording message sink supplies.
 */
#include "demo/am_demo2.h"
#include "demo/rv_demo2.h"
#include "framework/controls/quy_key_combo_box.h"
#include "tests/demo/demo_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <QAction>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

class DemoDialogTest : public DemoTest
{
protected:
    // The recorded messages are shared by all tests, so earlier ones must go before anything is
    // counted.
    DemoDialogTest() { recordedMessages().clear(); }

    QPushButton* button(const char* name) { return dialog.findChild<QPushButton*>(name); }
    QString page() { return dialog.frDemo2->document()->toPlainText(); }

    Tam_Demo2 dialog;
};

TEST_F(DemoDialogTest, ThePageDescribesTheChosenScenarioAndTheDialogInstallsThroughOk)
{
    // Creates the controls that the following lines use.
    dialog.EnsureCreated();
    TQuyKeyComboBox* list = dialog.frDemo2->cb_Demo2;
    EXPECT_EQ(list->currentText(), QStringLiteral("Berlin mit Finanzwesen All For One"))
        << "nothing installed yet";
    EXPECT_TRUE(page().contains(QStringLiteral("All For One")));
    EXPECT_FALSE(dialog.frDemo2->bb_Demo2->isVisibleTo(&dialog));
    ASSERT_NE(button("bb_OK"), nullptr);
    EXPECT_EQ(button("bb_OK")->text(), QStringLiteral("Installieren"));

    list->SetKeyAsInteger(10);
    EXPECT_TRUE(page().contains(QStringLiteral("bereit für den ersten Posteingang aus einer "
                                               "Hamburger Einrichtung.")));
    list->SetKeyAsInteger(81);
    EXPECT_TRUE(page().contains(QStringLiteral("Zusatzdaten Notizen")));
    EXPECT_FALSE(page().contains(QStringLiteral("Es werden")));

    // Cancel asks nothing; OK asks, and "Nein" installs nothing.
    QTimer::singleShot(0, &dialog, [this] { button("bb_Cancel")->click(); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(recordedMessages().count(), 0);
    // The answer must be in place before OK is pressed, because the question is asked while
    // Execute() is still running.
    recordedMessages().setAnswer(ModalResult::No);
    QTimer::singleShot(0, &dialog, [this] { button("bb_OK")->click(); });
    EXPECT_FALSE(dialog.Execute());
    // Stops the test if no message came, since first() needs a non-empty list.
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().messages().first().text(),
              QStringLiteral("Wollen Sie die Demodaten\rZusatzdaten Notizen\rinstallieren?\r\r"
                             "Dabei gehen Ihre bisherigen Daten verloren."));
}

} // namespace
} // namespace vt::test
