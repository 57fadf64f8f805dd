// The scaling and control binding of the report screens.
#include "screens/report/ReportLayout.h"

#include "engine/text/TextParse.h"
#include "graphics/controls/VCObjectList.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUI.h"

namespace report_layout {

namespace {

// The background panel over the whole scaled screen.
void StretchOver(VisualComponent* bg, int32_t width, int32_t height)
{
    if (!bg)
        return;
    bg->Width = width;
    bg->Height = height;
}

} // namespace

void ScaleToBackground(CustomUI& screen, VisualComponent* bg, int32_t width, int32_t height)
{
    int32_t design[2] = { 0, 0 };
    if (bg)
        ParseIntPairPrefix(bg->Hint, design);
    screen.ScaleLayout(width, height, design[0], design[1]);
    StretchOver(bg, width, height);
    int32_t x = 0, y = 0;
    screen.GetPosition(x, y);
    if (x != 0 || y != 0) {
        // The scaled controls lie at the origin already: forget the old
        // one rather than move them by it.
        screen.Controls().ResetOrigin();
        screen.SetPosition(0, 0);
    }
}

VisualComponent* BindNamed(CustomUI& screen, std::unordered_map<std::string, VisualComponent*>& controls,
                           const std::string& name, bool hide)
{
    VisualComponent* c = BindControl(screen, name);
    if (!c)
        return nullptr;
    if (hide)
        ShowControl(c, false);
    controls[name] = c;
    return c;
}

} // namespace report_layout
