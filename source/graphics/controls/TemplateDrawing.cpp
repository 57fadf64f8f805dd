/*
 * Draws controls away from their own place by handing DrawAt an offset. The placed variants turn a
 * target corner into that offset. Visibility, size or caption is lent to the control for one draw
 * and then put back.
 */
#include "graphics/controls/TemplateDrawing.h"

#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VisualComponent.h"

void DrawControlAt(VisualComponent* control, int32_t dx, int32_t dy)
{
    if (!control)
        return;
    control->DrawAt(dx, dy);
}

void DrawControlPlaced(VisualComponent* control, int32_t left, int32_t top)
{
    if (!control)
        return;
    // With Left at 40 and a target of 100, dx is 60.
    control->DrawAt(left - control->Left, top - control->Top);
}

void DrawTemplateAt(VisualComponent* control, int32_t dx, int32_t dy)
{
    if (!control)
        return;
    const bool shown = control->Visible;
    // Restored from the saved value below, so a template that was already visible stays visible.
    control->Visible = true;
    control->DrawAt(dx, dy);
    control->Visible = shown;
}

void DrawTemplatePlaced(VisualComponent* control, int32_t left, int32_t top)
{
    if (control)
        DrawTemplateAt(control, left - control->Left, top - control->Top);
}

void DrawTextAt(VCLabel* label, const std::string& text, int32_t dx, int32_t dy)
{
    if (!label)
        return;
    const std::string saved = label->Caption;
    label->Caption = text;
    label->DrawAt(dx, dy);
    label->Caption = saved;
}

void DrawOverPanel(VisualComponent* cover, const VisualComponent* area)
{
    if (area)
        DrawOverRect(cover, area->Left, area->Top, area->Width, area->Height);
}

void DrawOverRect(VisualComponent* cover, int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (!cover)
        return;
    const int32_t keptWidth = cover->Width, keptHeight = cover->Height;
    cover->Width = width;
    cover->Height = height;
    // The offset comes from the cover's own corner, which never changes, so only the size needs
    // restoring.
    cover->DrawAt(left - cover->Left, top - cover->Top);
    cover->Width = keptWidth;
    cover->Height = keptHeight;
}
