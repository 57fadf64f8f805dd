#pragma once

#include <string>
#include <vector>

class VCListBox;
class VisualComponent;

// The drop-down lists of the K-line induction screens' pickers (strategies,
// signal kinds). Main thread only.
namespace induction_pickers {

// Gives `list`, when it is a list box, one row per line and the height of
// them all; the list box, else null.
VCListBox* FillList(VisualComponent* list, const std::vector<std::string>& lines);

// The same with one row per entry of `entries`, as `line` writes it.
template<typename Entries, typename Line>
VCListBox* FillList(VisualComponent* list, const Entries& entries, Line line)
{
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const auto& entry : entries)
        lines.push_back(line(entry));
    return FillList(list, lines);
}

} // namespace induction_pickers
