#pragma once

#include <QFlags>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

// Every message box of the program goes through one replaceable sink: the application object
// installs the sink of modal boxes (base/ui), tests install a recording sink that answers at
// once, so no run ever waits for a click. Copies for the developer go through the sink too, so
// the code below the windows needs no desktop.

enum class MsgType
{
    Warning,
    Error,
    Information,
    Confirmation,
    Custom
};

enum class MsgButton : unsigned
{
    Yes = 0x001,
    No = 0x002,
    OK = 0x004,
    Cancel = 0x008,
    Abort = 0x010,
    Retry = 0x020,
    Ignore = 0x040,
    All = 0x080,
    NoToAll = 0x100,
    YesToAll = 0x200,
    Help = 0x400,
    Close = 0x800
};
Q_DECLARE_FLAGS(MsgButtons, MsgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgButtons)

// The answer of a box; None when it was closed without a button that carries a result.
enum class ModalResult
{
    None = 0,
    OK = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    Close = 8,
    Help = 9,
    All = 12,
    NoToAll = 13,
    YesToAll = 14
};

// The result a button closes its box with.
ModalResult modalResultOf(MsgButton button);
// The German caption of a button ("Ja", "Nein", "OK", "Abbrechen", ...).
QString buttonCaption(MsgButton button);
// The buttons of a set in the order they are shown.
QList<MsgButton> buttonsInOrder(MsgButtons buttons);
// The default caption of a box of the type ("Warnung", "Fehler", ...).
QString messageTypeCaption(MsgType type);

struct MessageRequest
{
    MsgType type = MsgType::Information;
    QString caption; // empty: the type's caption
    QString text;    // CR (and CR LF) are line breaks
    MsgButtons buttons = MsgButton::OK;
    // Every button with this result is the default button; a result no button has leaves the
    // box without a default button, so Enter closes nothing.
    ModalResult defaultResult = ModalResult::None;
    int helpContext = 0;
    QString helpFile;
    // Captions that say what a button does, in place of its standard one.
    QMap<MsgButton, QString> buttonCaptions;
    int left = -1; // negative: centred on the main window (both) or left as it is
    int top = -1;
};

// The answer a box gets when nobody can give one: the default result when a button carries it,
// else the button that changes nothing (Abbrechen, Nein, Schließen, OK).
ModalResult unattendedAnswer(const MessageRequest& request);

class MessageSink
{
public:
    virtual ~MessageSink() = default;
    // Shows the box modally and returns the result of the button chosen.
    virtual ModalResult show(const MessageRequest& request) = 0;
    // The short warning sound some boxes give before they appear.
    virtual void beep() = 0;
    // Puts the text on the clipboard.
    virtual void copyToClipboard(const QString& text) = 0;
};

// The sink in use. Without an installed one (a tool without windows, a run without a screen)
// boxes and copies go to the log as warnings, and a box takes its unattended answer at once.
MessageSink& messageSink();
// Installs a sink and returns the previous one (nullptr: the log again).
std::unique_ptr<MessageSink> setMessageSink(std::unique_ptr<MessageSink> sink);
