#pragma once

// The scale of a chart without points. Its grid and frame stay, but no
// number stands beside them: a column of "0" prices or "00" band limits
// reads as garbage, not as "no data yet". Every chart's empty state goes
// through here, so the rule lives in one place.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace pane {

// The offset of grid row `row` of `rows` spread evenly over `height` pixels.
constexpr int32_t EmptyScaleOffset(int32_t height, int32_t row, int32_t rows)
{
    return rows > 1 ? int32_t(int64_t(height) * row / (rows - 1)) : 0;
}

// The labels of an empty price scale: `rows` grid rows without text. `Label`
// is a {text, offset} pair or aggregate, or a bare text for charts that
// space their rows themselves.
template <class Label>
std::vector<Label> EmptyScaleLabels(int32_t height, int32_t rows)
{
    std::vector<Label> labels;
    labels.reserve(size_t(rows > 0 ? rows : 0));
    for (int32_t row = 0; row < rows; ++row) {
        if constexpr (std::is_same_v<Label, std::string>)
            labels.emplace_back();
        else
            labels.push_back(Label { std::string(), EmptyScaleOffset(height, row, rows) });
    }
    return labels;
}

// Whether a scale label (with its reference or limit box) is drawn: the
// empty scale's rows carry no text and draw nothing beside the grid.
inline bool ScaleLabelShown(const std::string& text)
{
    return !text.empty();
}

} // namespace pane
