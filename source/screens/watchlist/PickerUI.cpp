/*
 * Routes a picker dialog's messages: while hidden only OnHiddenMessage sees them, while shown Back
 * and keys come first, then OnPickerMessage, and what stays unhandled goes to CustomUI.
 */
#include "screens/watchlist/PickerUI.h"

#include "graphics/controls/KeyCodes.h"
#include "ui/UIMessage.h"

void PickerUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible()) {
        if (OnHiddenMessage(message))
            handled = true;
        return;
    }
    bool taken = true;
    if (message.id == UIMessageId::Back) {
        OnBack();
    } else if (message.id == UIMessageId::KeyDown) {
        const int32_t key = int32_t(message.p1);
        // Keys other than Return, Up and Down stay untaken and reach CustomUI.
        if (key == VKey::Return)
            OnReturn();
        else
            taken = key == VKey::Up || key == VKey::Down;
    } else {
        taken = OnPickerMessage(message);
    }
    if (taken)
        handled = true;
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void PickerUI::Close(int32_t result)
{
    SetDialogResult(result);
    SetVisible(false);
}
