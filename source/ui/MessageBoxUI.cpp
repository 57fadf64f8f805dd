#include "ui/MessageBoxUI.h"

#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "ui/ControlBinding.h"

void MessageBoxUI::OnShow(bool visible)
{
    if (!visible)
        return;
    const UICreateContext& context = CreateContext();
    VisualComponent* ok = ControlOf(context.ok);
    VisualComponent* cancel = ControlOf(context.cancel);
    VisualComponent* yes = ControlOf(context.yes);
    VisualComponent* no = ControlOf(context.no);
    for (VisualComponent* button : { ok, cancel, yes, no })
        if (button)
            button->Hide();

    int32_t left = 0, top = 0, width = 0, height = 0;
    GetPosition(left, top);
    GetClientSize(width, height);
    const int32_t S = kButtonSpacing;
    switch (Request().mode) {
    case MessageBoxRequest::Ok:
        if (!ok)
            return;
        ok->Left = left + (width - ok->Width) / 2;
        ok->Show();
        break;
    case MessageBoxRequest::OkCancel:
        if (!ok || !cancel)
            return;
        ok->Left = left + (width - S) / 2 - ok->Width;
        cancel->Left = ok->Left + ok->Width + S;
        cancel->Top = ok->Top;
        ok->Show();
        cancel->Show();
        break;
    case MessageBoxRequest::YesNo:
        if (!yes || !no)
            return;
        yes->Left = left + (width - S) / 2 - yes->Width;
        no->Left = yes->Left + yes->Width + S;
        yes->Top = no->Top;
        yes->Show();
        no->Show();
        break;
    case MessageBoxRequest::YesNoCancel:
        if (!yes || !no || !cancel)
            return;
        yes->Left = left + (width - no->Width) / 2 - yes->Width - S;
        no->Left = yes->Left + yes->Width + S;
        cancel->Left = no->Left + no->Width + S;
        yes->Top = cancel->Top;
        no->Top = cancel->Top;
        yes->Show();
        no->Show();
        cancel->Show();
        break;
    default:
        break;
    }
}
