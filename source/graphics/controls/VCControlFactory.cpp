#include "graphics/controls/VCControlFactory.h"

#include "graphics/controls/VisualComponent.h"

#include <array>

namespace {

constexpr const char* kClassNames[VCControlFactory::TypeCount] = {
    "VC_Button", "VC_BitButton", "VC_Panel", "VC_BitPanel", "VC_CheckBox", "VC_BitCheckBox", "VC_Scrollbar",
    "VC_Trackbar", "VC_Listbox", "VC_Memo", "VC_Label", "VC_Edit", "VC_Picture", "VC_RichEdit", "VC_PopupMenu",
    "VC_BitLabel", "VC_Marquee", "VC_HTMLViewer", "VC_Animation",
};

std::array<VCControlFactory::Maker, VCControlFactory::TypeCount>& Makers()
{
    static std::array<VCControlFactory::Maker, VCControlFactory::TypeCount> makers;
    return makers;
}

// Controls live on the main thread. The flag is set first, so the classes'
// own Register calls do not come back here; a maker registered later (a test
// double) is never overwritten by the built-in one.
void EnsureBuiltIns()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterControlClasses();
}

bool InTable(int32_t type)
{
    return type >= 0 && type < VCControlFactory::TypeCount;
}

} // namespace

bool VCControlFactory::Register(int32_t type, Maker maker)
{
    EnsureBuiltIns();
    if (!InTable(type))
        return false;
    Makers()[size_t(type)] = std::move(maker);
    return true;
}

std::unique_ptr<VisualComponent> VCControlFactory::Create(int32_t type)
{
    EnsureBuiltIns();
    if (!InTable(type) || !Makers()[size_t(type)])
        return nullptr;
    return std::unique_ptr<VisualComponent>(Makers()[size_t(type)]());
}

bool VCControlFactory::IsRegistered(int32_t type)
{
    EnsureBuiltIns();
    return InTable(type) && Makers()[size_t(type)] != nullptr;
}

std::string VCControlFactory::ClassName(int32_t type)
{
    return InTable(type) ? kClassNames[type] : "";
}
