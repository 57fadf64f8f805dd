#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The technical chart's stored choices of one period class: a digit per
// overlay check box offered for the period ('1' ticked), a '-', then five
// letters, one per sub-pane slot ('a' + kind, 'a' for an empty slot). The
// text is the member's to edit, so reading never trusts its length.
struct TechChartRecord {
    std::vector<bool> checked;  // one per offered check box, in strip order
    std::vector<int32_t> panes; // the kinds of the sub-panes, top to bottom

    static constexpr size_t kPaneSlots = 5;
    static constexpr int32_t kFirstKind = 1;
    static constexpr int32_t kLastKind = 14;

    // `boxes` digits are read; a digit past the end of the flag part reads
    // as '0' (unticked) and a missing letter as an empty slot; nothing past
    // the text is read. A text without '-' gives `defaults` instead. Letters
    // outside 'b' to 'o' add no pane.
    static TechChartRecord Parse(const std::string& text, size_t boxes, const std::string& defaults);
    // The stored form: one digit per entry of `checked`, '-', exactly five
    // letters (panes beyond five are not stored).
    std::string Format() const;
};
