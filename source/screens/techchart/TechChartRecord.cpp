/*
 * Converts the stored chart choices to tick flags and pane kinds and back. Parse drops empty
 * slots, so panes move up on the next save: "110-acaab" read with 3 boxes gives kinds 2 and 1, and
 * Format writes "110-cbaaa".
 */
#include "screens/techchart/TechChartRecord.h"

namespace {

constexpr char kSeparator = '-';
constexpr char kEmptySlot = 'a';

} // namespace

TechChartRecord TechChartRecord::Parse(const std::string& text, size_t boxes, const std::string& defaults)
{
    size_t dash = text.find(kSeparator);
    const std::string& source = dash == std::string::npos ? defaults : text;
    // Searched again because the source may now be the defaults; if those have no dash either,
    // both parts stay empty, giving unticked boxes and no panes.
    dash = source.find(kSeparator);
    TechChartRecord record;
    const std::string flags = dash == std::string::npos ? std::string() : source.substr(0, dash);
    const std::string letters = dash == std::string::npos ? std::string() : source.substr(dash + 1);
    record.checked.resize(boxes, false);
    for (size_t i = 0; i < boxes && i < flags.size(); ++i)
        record.checked[i] = flags[i] == '1';
    for (size_t i = 0; i < kPaneSlots && i < letters.size(); ++i) {
        const int32_t kind = letters[i] - kEmptySlot;
        if (kind >= kFirstKind && kind <= kLastKind)
            record.panes.push_back(kind);
    }
    return record;
}

std::string TechChartRecord::Format() const
{
    std::string text;
    text.reserve(checked.size() + 1 + kPaneSlots);
    for (bool on : checked)
        text += on ? '1' : '0';
    text += kSeparator;
    for (size_t i = 0; i < kPaneSlots; ++i)
        text += i < panes.size() ? char(kEmptySlot + panes[i]) : kEmptySlot;
    return text;
}
