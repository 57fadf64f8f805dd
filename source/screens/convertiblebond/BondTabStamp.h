#pragma once

#include "graphics/controls/VCButton.h"

#include <string>
#include <vector>

// The bond tab rows of the bond screens: one hidden button is the stamp,
// drawn once per tab with the tab's caption and chosen state at the tab's
// offset inside `panel`; the stamp keeps its own place and state afterwards.
// `Tab` has `x` (offset inside the panel) and `selected`; `caption` names
// its caption member.
template<typename Tab>
void PaintBondTabStamps(VCButton* stamp, const VisualComponent* panel, const std::vector<Tab>& tabs,
                        std::string Tab::*caption)
{
    if (!stamp || !panel)
        return;
    const std::string saved = stamp->Caption;
    const bool down = stamp->Down;
    for (const Tab& tab : tabs) {
        stamp->Caption = tab.*caption;
        stamp->Down = tab.selected;
        stamp->DrawAt(panel->Left + tab.x - stamp->Left, panel->Top - stamp->Top);
    }
    stamp->Caption = saved;
    stamp->Down = down;
}
