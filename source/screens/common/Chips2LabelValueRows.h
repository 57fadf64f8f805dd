#pragma once

#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VisualComponent.h"

#include <cstddef>
#include <string>

// Draws row `args.Index` of an owner-drawn list box whose rows alternate a
// label and its value: a label (an even row) in the list's own font, a value
// (an odd row) through `drawValue(list, text)`. A row the list does not hold
// draws nothing. Main thread only, from the list's draw handler.
template<typename DrawValue>
void DrawLabelValueRow(VisualComponent* control, const VCHandlerArgs& args, DrawValue&& drawValue)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    if (args.Index % 2 == 0) {
        list->Canvas.DrawText(text);
        return;
    }
    drawValue(*list, text);
}
