#include "base/ui/quy_application.h"

#include "base/busy_cursor.h"
#include "base/db/db_connection_lost.h"
#include "base/db/db_engine_errors.h"
#include "base/errors.h"
#include "base/message_boxes.h"
#include "base/shown_errors.h"
#include "base/ui/quy_style.h"
#include "base/ui/ui_message_sink.h"
#include "base/ui/unattended_windows.h"
#include "base/unattended_run.h"

#include <QCursor>
#include <QLibraryInfo>
#include <QLocale>
#include <QThreadPool>
#include <QTranslator>

QuyApplication::QuyApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt's own dialogs, buttons and number fields (file, colour, print, spin boxes) speak
    // German, as the program does.
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto* translator = new QTranslator(this);
    if (translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    // Qt blends each antialiased line or shape of more than about a hundred spans in parts on
    // the global thread pool. Widgets and report pages draw small shapes, for which waking the
    // pool's threads costs more than the blending; one thread keeps it to a single hand-over.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    setStyle(new QuyStyle);
    setUnattended(UnattendedWindows::runIsUnattended());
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

void QuyApplication::setUnattended(bool on)
{
    QuySetUnattendedRun(on);
    delete unattendedWindows_;
    unattendedWindows_ = nullptr;
    // Without anybody to answer, boxes go to the log sink, which answers them at once.
    if (on)
        installEventFilter(unattendedWindows_ = new UnattendedWindows(this));
    setMessageSink(on ? nullptr : std::make_unique<QtMessageSink>());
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
        if (QuyHandOverConnectionLost(e))
            return;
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
