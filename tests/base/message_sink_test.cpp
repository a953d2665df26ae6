/*
 * Checks the ways a message can take: through the Qt sink into a real QMessageBox, through the
 * fallback used when no sink is installed, and through the recording sink that the other tests
 * depend on. The last tests send exceptions through QuyApplication, from an event handler and from
 * a guarded program, and count the boxes they cause. Calls go to messageSink(), the sink currently
 * installed, so a test that swaps it must put the old one back. The Qt tests need an application
 * object and an event loop that the open box runs itself.
 */
#include "base/errors.h"
#include "base/internal_error.h"
#include "base/message_sink.h"
#include "base/ui/quy_application.h"
#include "base/ui/ui_message_sink.h"
#include "tests/support/recording_message_sink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using vt::test::recordedMessages;

namespace {

// What the Qt sink put on the screen, read while the box is open.
struct ShownBox
{
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool closedByEnter = false;
};

// Shows the request through the Qt sink and clicks the button with the caption.
ModalResult showAndClick(const MessageRequest& request, const QString& click, ShownBox& shown)
{
    // show() blocks until the box is closed, so the inspection is queued beforehand and runs in
    // the event loop of the open box. Capturing by reference is sound because show() returns after
    // the lambda has closed the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            shown.buttons.append(button->text());
            auto* pushButton = qobject_cast<QPushButton*>(button);
            if (pushButton->isDefault())
                shown.defaultButton = button->text();
        }
        // Enter is tried before the click. With a default button it closes the box and decides the
        // result, and the click below is skipped; without one the box stays open, so the caption
        // passed in must match a button or show() would go on waiting.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        shown.closedByEnter = !box->isVisible();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == click && box->isVisible())
                button->click();
        }
    });
    QtMessageSink sink;
    return sink.show(request);
}

} // namespace

TEST(QtMessageSink, ShowsGermanButtonsAndLineBreaksAndEnterTakesTheDefault)
{
    MessageRequest request;
    request.type = MsgType::Confirmation;
    request.text = QStringLiteral("Erste Zeile\rZweite Zeile");
    request.buttons = MsgButton::Yes | MsgButton::No | MsgButton::Cancel;
    request.defaultResult = ModalResult::No;

    ShownBox shown;
    // The click is meant for Abbrechen, yet the result is No: Enter had already closed the box
    // through its default button.
    EXPECT_EQ(showAndClick(request, QStringLiteral("Abbrechen"), shown), ModalResult::No);
    // No caption was set, so the title comes from the message type.
    EXPECT_EQ(shown.title, QStringLiteral("Bestätigung"));
    EXPECT_EQ(shown.text, QStringLiteral("Erste Zeile\nZweite Zeile"));
    EXPECT_EQ(shown.icon, QMessageBox::Question);
    // The order of the buttons in a QMessageBox depends on the platform, hence the checks by size
    // and content.
    EXPECT_EQ(shown.buttons.size(), 3);
    EXPECT_TRUE(shown.buttons.contains(QStringLiteral("Ja")));
    EXPECT_TRUE(shown.buttons.contains(QStringLiteral("Nein")));
    EXPECT_EQ(shown.defaultButton, QStringLiteral("Nein"));
    EXPECT_TRUE(shown.closedByEnter);
}

TEST(QtMessageSink, ResultWithoutDefaultHasNoDefaultButton)
{
    MessageRequest request;
    request.type = MsgType::Error;
    request.caption = QStringLiteral("Eigene Überschrift");
    request.text = QStringLiteral("Fehler");
    request.buttons = MsgButton::OK;
    // The box has no No button, so none becomes the default, Enter does nothing and the click on
    // OK gives the result.
    request.defaultResult = ModalResult::No;

    ShownBox shown;
    EXPECT_EQ(showAndClick(request, QStringLiteral("OK"), shown), ModalResult::OK);
    EXPECT_EQ(shown.title, QStringLiteral("Eigene Überschrift"));
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(shown.defaultButton.isEmpty());
    EXPECT_FALSE(shown.closedByEnter);
}

TEST(QtMessageSink, CopiesToTheDesktopClipboard)
{
    QtMessageSink().copyToClipboard(QStringLiteral("SELECT 1"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("SELECT 1"));
}

TEST(MessageSink, WithoutAnInstalledSinkABoxAnswersWithItsDefault)
{
    // Passing null removes the sink and hands the recording one over to this test. messageSink()
    // still has to give a usable object, which answers and accepts a copy without any window.
    std::unique_ptr<MessageSink> recording = setMessageSink(nullptr);
    MessageRequest request;
    request.buttons = MsgButton::Yes | MsgButton::No;
    request.defaultResult = ModalResult::No;
    const ModalResult answer = messageSink().show(request);
    messageSink().copyToClipboard(QStringLiteral("nur im Protokoll"));
    // Put back before the result is checked, since later tests read their boxes from this sink.
    setMessageSink(std::move(recording));
    EXPECT_EQ(answer, ModalResult::No);
}

TEST(RecordingMessageSink, AnswersQueuedThenPresetThenAsEnterWould)
{
    auto& sink = recordedMessages();
    MessageRequest yesNo;
    yesNo.buttons = MsgButton::Yes | MsgButton::No;
    yesNo.defaultResult = ModalResult::No;
    MessageRequest okOnly;
    okOnly.defaultResult = ModalResult::No; // no button has it

    EXPECT_EQ(messageSink().show(yesNo), ModalResult::No);
    EXPECT_EQ(messageSink().show(okOnly), ModalResult::OK);
    sink.setAnswer(ModalResult::Yes);
    // A queued answer goes before the preset one and is used up by one box, so the next two
    // questions get Cancel and then Yes. Cancel is returned although yesNo has no such button:
    // answers are not checked against the request.
    sink.queueAnswer(ModalResult::Cancel);
    EXPECT_EQ(messageSink().show(yesNo), ModalResult::Cancel);
    EXPECT_EQ(messageSink().show(yesNo), ModalResult::Yes);
    messageSink().beep();
    messageSink().show(okOnly);

    ASSERT_EQ(sink.count(), 5);
    // Index 3 is the box shown just before beep(); the beep belongs to the box that follows it.
    EXPECT_FALSE(sink.messages()[3].beeped);
    EXPECT_TRUE(sink.last().beeped);
    EXPECT_EQ(sink.beeps(), 1);
}

namespace {

// Throws what it is given when it receives any event.
class Thrower : public QObject
{
public:
    std::function<void()> thrower;
    bool event(QEvent*) override
    {
        thrower();
        return true;
    }
};

} // namespace

TEST(QuyApplication, ShowsWhatEscapesAHandlerAndDropsAnAbort)
{
    // With a plain QApplication the exceptions below would leave sendEvent and break off the test.
    ASSERT_NE(qobject_cast<QuyApplication*>(QCoreApplication::instance()), nullptr);
    Thrower receiver;
    QEvent event(QEvent::User);

    receiver.thrower = [] { throw QuyException(QStringLiteral("Buchung fehlgeschlagen")); };
    // sendEvent delivers at once, so the exception has been dealt with and its box recorded by the
    // time it returns.
    QCoreApplication::sendEvent(&receiver, &event);
    receiver.thrower = [] { throw std::runtime_error("kaputt"); };
    QCoreApplication::sendEvent(&receiver, &event);
    receiver.thrower = [] { throw QuyAbort(); };
    QCoreApplication::sendEvent(&receiver, &event);

    auto& sink = recordedMessages();
    // Three exceptions, two boxes: the abort is dropped in silence.
    ASSERT_EQ(sink.count(), 2);
    EXPECT_EQ(sink.messages()[0].type(), MsgType::Error);
    EXPECT_EQ(sink.messages()[0].text(), QStringLiteral("Buchung fehlgeschlagen"));
    EXPECT_EQ(sink.messages()[0].buttons(), MsgButtons(MsgButton::OK));
    EXPECT_EQ(sink.messages()[1].text(), QStringLiteral("kaputt"));
}

TEST(QuyApplication, TheGuardedProgramShowsEveryEscapeOnceAndEndsWithOne)
{
    // Five throwers give four boxes. The abort shows none, and the internal error, which shows its
    // own box before it throws, is not shown a second time by the guard.
    const std::function<void()> throwers[] = {
        [] { throw QuyException(QStringLiteral("Start fehlgeschlagen")); },
        [] { throw std::logic_error("kaputt"); },
        [] { throw 42; },
        [] { throw QuyAbort(); },
        [] { QuyRaiseInternalError(QStringLiteral("M"), QStringLiteral("intern")); },
    };
    auto& sink = recordedMessages();
    for (const auto& thrower : throwers)
        EXPECT_EQ(QuyApplication::runGuarded([&] {
                      thrower();
                      // Not reached after a throw, so a result of 1 can come from the guard alone.
                      return 0;
                  }),
                  1);
    // Without an exception the program's own result is passed through.
    EXPECT_EQ(QuyApplication::runGuarded([] { return 7; }), 7);

    ASSERT_EQ(sink.count(), 4);
    EXPECT_EQ(sink.messages()[0].text(), QStringLiteral("Start fehlgeschlagen"));
    EXPECT_EQ(sink.messages()[1].text(), QStringLiteral("kaputt"));
    EXPECT_EQ(sink.messages()[2].text(), QStringLiteral("Unbekannter Fehler"));
    EXPECT_TRUE(sink.messages()[3].text().contains(QStringLiteral("intern")));
}
