#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCPanel.h"

// One line per control class of the toolkit.
void RegisterControlClasses()
{
    VCPanel::RegisterClass();
    VCBitPanel::RegisterClass();
}
