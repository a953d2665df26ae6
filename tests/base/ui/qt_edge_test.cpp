/*
 * Throws exceptions where Qt calls into the program, in slots, event handlers and queued lambdas,
 * and checks that they are caught there. QuyGuard wraps a callable for a connection or a queued
 * call, while an event handler catches for itself and calls QuyShowCaught. An ordinary error
 * leaves one message in the recording sink, a QuyAbort none. The failing types throw only once, so
 * a second call through the same edge shows that it still works.
 */
#include "base/errors.h"
#include "base/ui/qt_edge.h"
#include "tests/support/recording_message_sink.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using vt::test::recordedMessages;

namespace {

// Fails at its first key with the error given, takes the next one.
class FailingEdit : public QWidget
{
public:
    // Null means that no failure is pending and the key is counted.
    std::exception_ptr error;
    int keys = 0;

protected:
    // The function try block covers the whole body, so no exception gets back to Qt's event
    // delivery. QuyShowCaught takes no argument and must be called inside the handler, while the
    // exception is still the current one.
    void keyPressEvent(QKeyEvent* event) override
    try {
        // The exchange clears the member before the throw, so the next key no longer fails.
        if (std::exception_ptr pending = std::exchange(error, nullptr))
            std::rethrow_exception(pending);
        ++keys;
    } catch (...) {
        QuyShowCaught();
    }
};

// Throws the error once, then counts.
struct FailOnce
{
    std::exception_ptr error;
    int calls = 0;

    void operator()()
    {
        // The error is taken out before it is thrown; otherwise the second call would throw again
        // and calls would stay 0.
        if (std::exception_ptr pending = std::exchange(error, nullptr))
            std::rethrow_exception(pending);
        ++calls;
    }
};

} // namespace

// Each edge is called directly, not through the application's notify, so a throw that passed the
// edge would reach the test.
TEST(QtEdge, AThrowStopsAtTheSlotHandlerOrQueuedLambdaWithItsBoxAndTheNextCallWorks)
{
    struct Case
    {
        const char* edge;
        std::function<int(std::exception_ptr)> failThenCall; // the successful calls afterwards
    };
    const Case cases[] = {
        {"click slot",
         [](std::exception_ptr error) {
             QPushButton button;
             FailOnce slot{error};
             // The lambda refers to slot instead of holding a copy, so that the count read below
             // is the one the connection changed.
             QObject::connect(&button, &QPushButton::clicked, &button,
                              QuyGuard([&slot] { slot(); }));
             button.click();
             button.click();
             return slot.calls;
         }},
        {"event handler",
         [](std::exception_ptr error) {
             FailingEdit edit;
             edit.error = error;
             QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             // QWidget makes event() protected, but it is public in QObject. The call is virtual
             // and still reaches keyPressEvent.
             static_cast<QObject&>(edit).event(&key);
             static_cast<QObject&>(edit).event(&key);
             return edit.keys;
         }},
        {"queued lambda",
         [](std::exception_ptr error) {
             QObject context;
             FailOnce slot{error};
             // Both calls are queued before either runs, so the throw in the first must not keep
             // the second from being delivered.
             for (int i = 0; i < 2; ++i)
                 QMetaObject::invokeMethod(&context, QuyGuard([&slot] { slot(); }),
                                           Qt::QueuedConnection);
             QCoreApplication::sendPostedEvents(&context);
             return slot.calls;
         }},
    };
    for (const Case& c : cases) {
        // The sink is shared by all cases, so messages of the one before must go first.
        recordedMessages().clear();
        int calls = 0;
        EXPECT_NO_THROW(
            calls = c.failThenCall(std::make_exception_ptr(QuyException(QStringLiteral("kaputt")))))
            << c.edge;
        // Of the two calls the first throws and only the second counts.
        EXPECT_EQ(calls, 1) << c.edge;
        ASSERT_EQ(recordedMessages().count(), 1) << c.edge;
        EXPECT_EQ(recordedMessages().last().type(), MsgType::Error) << c.edge;
        EXPECT_EQ(recordedMessages().last().text(), QStringLiteral("kaputt")) << c.edge;

        recordedMessages().clear();
        EXPECT_NO_THROW(calls = c.failThenCall(std::make_exception_ptr(QuyAbort()))) << c.edge;
        EXPECT_EQ(calls, 1) << c.edge;
        EXPECT_EQ(recordedMessages().count(), 0) << c.edge << ": a silent abort stays silent";
    }
}

TEST(QtEdge, AGuardedSlotTakesTheLeadingSignalArgumentsItAsksFor)
{
    QSpinBox box;
    int seen = 0;
    int bare = 0;
    // The signal carries an int: this slot takes it, the next one takes no argument and drops it.
    QObject::connect(&box, &QSpinBox::valueChanged, &box,
                     QuyGuard([&](int value) { seen = value; }));
    QObject::connect(&box, &QSpinBox::valueChanged, &box, QuyGuard([&] { ++bare; }));
    // A new spin box stands at 0, so 7 is a change and both slots run once.
    box.setValue(7);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(bare, 1);
}
