/*
 * Keeps the one sink through which boxes are shown and supplies the tables that sinks need: the
 * result, caption and order of buttons and the caption of each message type. Until setMessageSink
 * installs another, messageSink returns a sink that logs the box and answers it by
 * unattendedAnswer. Both that answer and the logged button are found by comparing modalResultOf
 * with a result.
 */
#include "base/message_sink.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// The display order, and the only source of buttonsInOrder: a button missing here would be neither
// listed nor found as the default.
constexpr MsgButton allButtons[] = {MsgButton::Yes,      MsgButton::No,    MsgButton::OK,
                                    MsgButton::Cancel,   MsgButton::Abort, MsgButton::Retry,
                                    MsgButton::Ignore,   MsgButton::All,   MsgButton::NoToAll,
                                    MsgButton::YesToAll, MsgButton::Help,  MsgButton::Close};

// A static inside the function exists from the first call on, so other static initialisers may use
// it. It is null until a sink is installed.
std::unique_ptr<MessageSink>& installedSink()
{
    static std::unique_ptr<MessageSink> sink;
    return sink;
}

// The sink of a run that nobody watches: every box takes its answer at once, and its text and
// the answer go to the log (stderr), so a run without a screen never waits for a click.
class LogMessageSink : public MessageSink
{
public:
    ModalResult show(const MessageRequest& request) override
    {
        const ModalResult answer = unattendedAnswer(request);
        QString line = messageTypeCaption(request.type) + QLatin1String(": ") + request.text;
        // Looks up the button behind the answer to log its caption, preferring one the caller
        // supplied. A box without buttons answers None, matches nothing and gets no answer line.
        for (MsgButton button : buttonsInOrder(request.buttons)) {
            if (modalResultOf(button) == answer) {
                line += QLatin1String("\nAntwort: ") +
                        request.buttonCaptions.value(button, buttonCaption(button));
                break;
            }
        }
        // A bare CR would send a terminal back to the line start and overwrite the text. noquote
        // keeps line breaks and quotes unescaped.
        qWarning().noquote() << line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return answer;
    }
    void beep() override {}
    void copyToClipboard(const QString& text) override
    {
        qWarning().noquote() << QLatin1String("Zwischenablage: ") + text;
    }
};

} // namespace

ModalResult modalResultOf(MsgButton button)
{
    // There is no default label, so a compiler can warn when a new button has no result here.
    switch (button) {
    case MsgButton::Yes:
        return ModalResult::Yes;
    case MsgButton::No:
        return ModalResult::No;
    case MsgButton::OK:
        return ModalResult::OK;
    case MsgButton::Cancel:
        return ModalResult::Cancel;
    case MsgButton::Abort:
        return ModalResult::Abort;
    case MsgButton::Retry:
        return ModalResult::Retry;
    case MsgButton::Ignore:
        return ModalResult::Ignore;
    case MsgButton::All:
        return ModalResult::All;
    case MsgButton::NoToAll:
        return ModalResult::NoToAll;
    case MsgButton::YesToAll:
        return ModalResult::YesToAll;
    case MsgButton::Help:
        return ModalResult::Help;
    case MsgButton::Close:
        return ModalResult::Close;
    }
    return ModalResult::None;
}

QString buttonCaption(MsgButton button)
{
    switch (button) {
    case MsgButton::Yes:
        return QStringLiteral("Ja");
    case MsgButton::No:
        return QStringLiteral("Nein");
    case MsgButton::OK:
        return QStringLiteral("OK");
    // Both buttons read the same but keep different results, so callers must test the result and
    // not the caption.
    case MsgButton::Cancel:
    case MsgButton::Abort:
        return QStringLiteral("Abbrechen");
    case MsgButton::Retry:
        return QStringLiteral("Wiederholen");
    case MsgButton::Ignore:
        return QStringLiteral("Ignorieren");
    case MsgButton::All:
        return QStringLiteral("Alle");
    case MsgButton::NoToAll:
        return QStringLiteral("Alle Nein");
    case MsgButton::YesToAll:
        return QStringLiteral("Alle Ja");
    case MsgButton::Help:
        return QStringLiteral("Hilfe");
    case MsgButton::Close:
        return QStringLiteral("Schließen");
    }
    return {};
}

QList<MsgButton> buttonsInOrder(MsgButtons buttons)
{
    QList<MsgButton> result;
    for (MsgButton button : allButtons) {
        if (buttons.testFlag(button))
            result.append(button);
    }
    return result;
}

ModalResult unattendedAnswer(const MessageRequest& request)
{
    // The default counts only if a button carries it: Yes and No with default No answers No.
    const QList<MsgButton> buttons = buttonsInOrder(request.buttons);
    for (MsgButton button : buttons) {
        if (modalResultOf(button) == request.defaultResult)
            return request.defaultResult;
    }
    // Without a default button the answer is the one that changes nothing, as Escape gives.
    for (MsgButton button :
         {MsgButton::Cancel, MsgButton::No, MsgButton::Close, MsgButton::Abort, MsgButton::OK}) {
        // Takes the first listed button the box has. Yes, No and Cancel with default OK answers
        // Cancel.
        if (request.buttons.testFlag(button))
            return modalResultOf(button);
    }
    // Reached by sets such as Retry and Ignore, which answer Retry as the first in display order.
    return buttons.isEmpty() ? ModalResult::None : modalResultOf(buttons.first());
}

QString messageTypeCaption(MsgType type)
{
    switch (type) {
    case MsgType::Warning:
        return QStringLiteral("Warnung");
    case MsgType::Error:
        return QStringLiteral("Fehler");
    case MsgType::Information:
        return QStringLiteral("Information");
    case MsgType::Confirmation:
        return QStringLiteral("Bestätigung");
    case MsgType::Custom:
        // A custom box has no caption of its own and takes the application name below.
        break;
    }
    return QCoreApplication::applicationName();
}

MessageSink& messageSink()
{
    static LogMessageSink logSink;
    // Don't keep the returned reference across setMessageSink, since the sink behind it may be
    // destroyed once replaced.
    if (installedSink())
        return *installedSink();
    return logSink;
}

std::unique_ptr<MessageSink> setMessageSink(std::unique_ptr<MessageSink> sink)
{
    // After the swap the parameter holds the previous sink, which passes to the caller. Keeping it
    // allows a later restore; dropping it destroys it.
    std::swap(installedSink(), sink);
    return sink;
}
