#include "base/ui/quy_application.h"

#include "base/busy_cursor.h"
#include "base/db/db_engine_errors.h"
#include "base/errors.h"
#include "base/message_boxes.h"
#include "base/shown_errors.h"
#include "base/ui/ui_message_sink.h"

#include <QCursor>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QuyApplication::QuyApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt's own dialogs and buttons (file, colour, print) speak German, as the program does.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    setMessageSink(std::make_unique<QtMessageSink>());
    QuySetBusyCursorHandler([](std::optional<Qt::CursorShape> shape) {
        if (shape)
            setOverrideCursor(QCursor(*shape));
        else
            restoreOverrideCursor();
    });
}

QuyApplication::~QuyApplication()
{
    QuySetBusyCursorHandler({});
}

bool QuyApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
    }
    return false;
}

void QuyApplication::showException(std::exception_ptr error)
{
    if (QuyErrorWasShown(error))
        return;
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const QuyAbort&) {
        return;
    } catch (const std::exception& e) {
        text = QuyWithEngineErrorSentence(e, QuyExceptionText(e));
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

int QuyApplication::runGuarded(const std::function<int()>& body)
{
    try {
        return body();
    } catch (...) {
        showException(std::current_exception());
    }
    return 1;
}
