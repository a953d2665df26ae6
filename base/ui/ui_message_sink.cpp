#include "base/ui/ui_message_sink.h"

#include "base/ui/ui_main_form.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <map>

namespace {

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

// Boxes are centred on the main window when there is one, else on the active window, else on the
// program's main form (no window is active while the window manager has not yet activated one).
QWidget* ownerWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    }
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* main = QuyMainForm();
    return main && main->isVisible() ? main : nullptr;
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
        QPushButton* pushButton = box.addButton(
            request.buttonCaptions.value(button, buttonCaption(button)), roleOf(button));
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

void QtMessageSink::copyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
