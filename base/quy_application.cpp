/*
 * Catches exceptions that escape from event handlers and shows them in an error box, so the event
 * loop can go on with the next event.
 */
#include "base/quy_application.h"

#include "base/errors.h"
#include "base/message_boxes.h"

QuyApplication::QuyApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuyApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
    }
    // Reached only after an exception; the event then counts as not handled.
    return false;
}

void QuyApplication::showException(std::exception_ptr error)
{
    QString text;
    try {
        // Rethrowing brings back the exception's type for the handlers below; QuyAbort ends here
        // without a box.
        std::rethrow_exception(error);
    } catch (const QuyAbort&) {
        return;
    } catch (const QuyException& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unbekannter Fehler");
    }
    MessageRequest request;
    request.type = MsgType::Error;
    request.caption = applicationDisplayName();
    request.text = text;
    request.buttons = MsgButton::OK;
    request.defaultResult = ModalResult::OK;
    showMessage(request);
}
