// The Quomira screens' binding of their layout's controls.
#include "screens/quomira/QuomiraBinding.h"

#include "graphics/controls/VCLabel.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUI.h"

#include <cstdio>

namespace quomira {

VisualComponent* ControlBinder::Plain(const std::string& name) const { return BindControl(screen, name); }

VisualComponent* ControlBinder::Stamp(const std::string& name) const
{
    VisualComponent* c = Plain(name);
    ShowControl(c, false);
    return c;
}

// Null stands for two cases here: no such control, or one that is not a label. The hiding comes
// before the cast, so a control of another type is hidden too.
VCLabel* ControlBinder::StampLabel(const std::string& name) const { return dynamic_cast<VCLabel*>(Stamp(name)); }

std::vector<std::string> MissingControls(CustomUI& screen, const std::string& className,
                                         const std::vector<std::string>& required)
{
    // The result keeps the order of `required`, and a name listed twice is reported twice. An
    // empty result means that the layout has them all.
    std::vector<std::string> missing;
    for (const std::string& name : required)
        if (!FindControl(screen, name)) {
            missing.push_back(name);
            std::fprintf(stderr, "ERROR: %s: layout %s lacks the control \"%s\"\n", className.c_str(),
                         screen.LayoutFileName().c_str(), name.c_str());
        }
    return missing;
}

} // namespace quomira
