/*
 * Binds a page's controls by name, hiding them on request, and fits a page to its area after
 * bringing it back to the origin.
 */
#include "screens/chips/ChipsPageKit.h"

#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VisualComponent.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUI.h"
#include "ui/DetachedWindowFit.h"

VisualComponent* BindChipsPart(CustomUI& ui, const std::string& name, bool hide)
{
    VisualComponent* c = BindControl(ui, name);
    if (hide)
        ShowControl(c, false);
    return c;
}

void FitToplegalPage(CustomUI& page, VisualComponent* base, int32_t width, int32_t height)
{
    int32_t x = 0, y = 0;
    page.GetPosition(x, y);
    // A page already at (0, 0) skips the new layout and is only fitted.
    if (x != 0 || y != 0) {
        page.Controls().ResetOrigin();
        page.SetPosition(0, 0);
    }
    FitPageToArea(page, base, width, height);
}
