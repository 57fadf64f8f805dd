// The induction screens' picker lists.
#include "screens/induction/InductionPickers.h"

#include "graphics/controls/VCListBox.h"

#include <cstdint>

namespace induction_pickers {

// Hands the lines to the list box and makes it as tall as all rows: three rows of 20 give 60, none
// give 0.
VCListBox* FillList(VisualComponent* list, const std::vector<std::string>& lines)
{
    auto* box = dynamic_cast<VCListBox*>(list);
    if (!box)
        return nullptr;
    box->SetItems(lines);
    box->Height = int32_t(lines.size()) * box->ItemHeight;
    return box;
}

} // namespace induction_pickers
