#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class VCButton;
class VisualComponent;

namespace industry {

// Draws `count` cells row by row, `columns` to a row, in `panel` scrolled
// up by `scroll` pixels, with the layout's button `cell` as the template
// (its size is the cell size). `dress` sets the template's caption and
// state for cell i; the template's own caption and state are put back.
// Rows wholly outside the panel are skipped. Main thread only.
void PaintCellGrid(VisualComponent* panel, VCButton* cell, size_t count, int32_t columns, int32_t scroll,
                   const std::function<void(size_t, VCButton&)>& dress);

} // namespace industry
