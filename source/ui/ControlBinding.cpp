
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VisualComponent.h"
#include "ui/ControlBinding.h"
#include "ui/UI.h"

VisualComponent* FindControl(UI& screen, const std::string& name)
{
    VCObject* entry = screen.Controls().FindByName(name);
    return entry ? entry->GetComponent() : nullptr;
}

VisualComponent* BindControl(UI& screen, const std::string& name)
{
    VisualComponent* control = FindControl(screen, name);
    if (control)
        control->Listener = &screen;
    return control;
}

void SetControlVisible(VisualComponent* control, bool visible)
{
    if (control)
        control->Visible = visible;
}

void ShowControl(VisualComponent* control, bool show)
{
    if (!control)
        return;
    if (show)
        control->Show();
    else
        control->Hide();
}

VisualComponent* ControlOf(const VCObject* entry)
{
    return entry ? entry->GetComponent() : nullptr;
}
