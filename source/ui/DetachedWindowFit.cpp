/*
 * Both functions rescale the whole screen first and only then bring its position to zero, so the
 * position or anchor they test is the one left after scaling.
 */
#include "ui/DetachedWindowFit.h"

#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VisualComponent.h"
#include "engine/text/TextParse.h"
#include "ui/CustomUI.h"

void FillDetachedWindow(CustomUI& screen, int32_t width, int32_t height, VisualComponent* base,
                        int32_t referenceWidth, int32_t referenceHeight)
{
    screen.ScaleLayout(width, height, referenceWidth, referenceHeight);
    // Must follow ScaleLayout, whose single factor comes from the widths: a 400 by 300 reference
    // in an 800 by 500 window scales by 2, making 300 high into 600, not 500.
    if (base) {
        base->Width = width;
        base->Height = height;
    }
    screen.SetPosition(0, 0);
    int32_t x = 0, y = 0;
    screen.GetAnchorPoint(x, y);
    if (x != 0 || y != 0) {
        screen.SetAnchorPoint(0, 0);
        screen.Controls().ResetOrigin();
    }
}

void FitPageToArea(CustomUI& screen, VisualComponent* base, int32_t width, int32_t height)
{
    // With a null base these zeros reach ScaleLayout, which then scales from the design width.
    int32_t design[2] = { 0, 0 };
    if (base)
        ParseIntPairPrefix(base->Hint, design);
    screen.ScaleLayout(width, height, design[0], design[1]);
    if (base) {
        base->Width = width;
        base->Height = height;
    }
    int32_t x = 0, y = 0;
    screen.GetPosition(x, y);
    if (x != 0 || y != 0) {
        // The scaled controls lie at the origin already: forget the old one
        // rather than move them by it.
        screen.Controls().ResetOrigin();
        screen.SetPosition(0, 0);
    }
}
