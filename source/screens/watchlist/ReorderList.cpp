#include "screens/watchlist/ReorderList.h"

#include "graphics/display/DisplayRect.h"
#include "graphics/display/Redraw.h"

#include <algorithm>
#include "ui/LayoutScaling.h"

void DrawReorderTemplate(VisualComponent* control, const VisualComponent* panel, int32_t dx, int32_t dy)
{
    if (!control || !panel)
        return;
    // Drawn where it stands moved by (dx, dy), without moving it.
    const int32_t left = control->Left + dx, top = control->Top + dy;
    VCDrawShift moved(dx, dy);
    DisplayRect clip { panel->Left - left, panel->Top - top, panel->Left + panel->Width - left,
                       panel->Top + panel->Height - top };
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, control->Width + 1);
    clip.bottom = std::min(clip.bottom, control->Height + 1);
    if (clip.right > clip.left && clip.bottom > clip.top) {
        control->Canvas.SetClipRect(&clip);
        control->Visible = true;
        {
            // A hidden template shows only through this drawing: what its
            // update changes is drawn now, and needs no frame of its own.
            RedrawCapture forThisDrawing;
            control->Update();
        }
        control->Draw();
        control->Visible = false;
    }
}
