/*
 * Offers three simple boxes that fill a request and send it through showMessage.
 */
#include "base/plain_message_boxes.h"

#include "base/message_boxes.h"

namespace {

ModalResult show(MsgType type, const QString& message, MsgButtons buttons,
                 ModalResult defaultResult)
{
    MessageRequest request;
    request.type = type;
    request.text = message;
    request.buttons = buttons;
    request.defaultResult = defaultResult;
    // The shared path masks passwords in error texts.
    return showMessage(request);
}

} // namespace

void ShowInfo(const QString& message)
{
    // OK is the default here, unlike in QuyInfoBox, which has none.
    show(MsgType::Information, message, MsgButton::OK, ModalResult::OK);
}

void ShowError(const QString& message)
{
    show(MsgType::Error, message, MsgButton::OK, ModalResult::OK);
}

bool AskYesNo(const QString& message, bool noIsDefault)
{
    // Closing without a choice counts as no. When noIsDefault is false, an unattended run answers
    // Yes.
    return show(MsgType::Confirmation, message, MsgButton::Yes | MsgButton::No,
                noIsDefault ? ModalResult::No : ModalResult::Yes) == ModalResult::Yes;
}
