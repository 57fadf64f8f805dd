#include "screens/watchlist/ReorderList.h"

#include "graphics/display/DisplayRect.h"

#include <algorithm>
#include "ui/LayoutScaling.h"

void DrawReorderTemplate(VisualComponent* control, const VisualComponent* panel, int32_t dx, int32_t dy)
{
    if (!control || !panel)
        return;
    const int32_t left = control->Left, top = control->Top;
    MoveControl(control, left + dx, top + dy);
    DisplayRect clip { panel->Left - control->Left, panel->Top - control->Top,
                       panel->Left + panel->Width - control->Left, panel->Top + panel->Height - control->Top };
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, control->Width + 1);
    clip.bottom = std::min(clip.bottom, control->Height + 1);
    if (clip.right > clip.left && clip.bottom > clip.top) {
        control->Canvas.SetClipRect(&clip);
        control->Visible = true;
        control->Update();
        control->Draw();
        control->Visible = false;
    }
    MoveControl(control, left, top);
}
