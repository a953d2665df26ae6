#include "base/message_sink.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <map>

namespace {

constexpr MsgButton allButtons[] = {MsgButton::Yes,      MsgButton::No,    MsgButton::OK,
                                    MsgButton::Cancel,   MsgButton::Abort, MsgButton::Retry,
                                    MsgButton::Ignore,   MsgButton::All,   MsgButton::NoToAll,
                                    MsgButton::YesToAll, MsgButton::Help,  MsgButton::Close};

std::unique_ptr<MessageSink>& installedSink()
{
    static std::unique_ptr<MessageSink> sink;
    return sink;
}

QMessageBox::ButtonRole roleOf(MsgButton button)
{
    switch (button) {
    case MsgButton::Yes:
    case MsgButton::All:
    case MsgButton::YesToAll:
        return QMessageBox::YesRole;
    case MsgButton::No:
    case MsgButton::NoToAll:
        return QMessageBox::NoRole;
    case MsgButton::Cancel:
    case MsgButton::Abort:
    case MsgButton::Close:
        return QMessageBox::RejectRole;
    case MsgButton::Help:
        return QMessageBox::HelpRole;
    case MsgButton::OK:
    case MsgButton::Retry:
    case MsgButton::Ignore:
        break;
    }
    return QMessageBox::AcceptRole;
}

QMessageBox::Icon iconOf(MsgType type)
{
    switch (type) {
    case MsgType::Warning:
        return QMessageBox::Warning;
    case MsgType::Error:
        return QMessageBox::Critical;
    case MsgType::Information:
        return QMessageBox::Information;
    case MsgType::Confirmation:
        return QMessageBox::Question;
    case MsgType::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

// Boxes are centred on the main window when there is one, else on the active window.
QWidget* ownerWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    }
    return QApplication::activeWindow();
}

// The button box makes its first accept button the default when it is shown; the box sets the
// default it was asked for again once everything is visible.
class DefaultKeepingBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    QPushButton* defaultButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        for (QAbstractButton* button : buttons()) {
            if (auto* pushButton = qobject_cast<QPushButton*>(button))
                pushButton->setDefault(pushButton == defaultButton);
        }
    }
};

// Message texts break lines with CR; a box shows them as line breaks.
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

ModalResult modalResultOf(MsgButton button)
{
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
        break;
    }
    return QApplication::applicationDisplayName();
}

MessageSink& messageSink()
{
    static QtMessageSink qtSink;
    if (installedSink())
        return *installedSink();
    return qtSink;
}

std::unique_ptr<MessageSink> setMessageSink(std::unique_ptr<MessageSink> sink)
{
    std::swap(installedSink(), sink);
    return sink;
}

ModalResult QtMessageSink::show(const MessageRequest& request)
{
    QWidget* owner = ownerWindow();
    DefaultKeepingBox box(owner);
    box.setIcon(iconOf(request.type));
    box.setWindowTitle(request.caption.isEmpty() ? messageTypeCaption(request.type)
                                                 : request.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(request.text));

    std::map<QAbstractButton*, ModalResult> results;
    for (MsgButton button : buttonsInOrder(request.buttons)) {
        QPushButton* pushButton = box.addButton(buttonCaption(button), roleOf(button));
        const ModalResult result = modalResultOf(button);
        results[pushButton] = result;
        // Only the button of the default result reacts to Enter; the others must not become
        // default when they take the focus.
        const bool isDefault = result == request.defaultResult;
        pushButton->setAutoDefault(isDefault);
        if (isDefault)
            box.defaultButton = pushButton;
    }

    if (request.left >= 0 || request.top >= 0) {
        box.adjustSize();
        box.move(request.left >= 0 ? request.left : box.x(),
                 request.top >= 0 ? request.top : box.y());
    }

    box.exec();
    const auto it = results.find(box.clickedButton());
    return it == results.end() ? ModalResult::None : it->second;
}

void QtMessageSink::beep()
{
    QApplication::beep();
}
