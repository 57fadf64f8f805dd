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

// The cell of such a grid of `count` cells under (x, y), a point relative
// to `panel`; -1 for none, or without the panel or the template.
int32_t HitCellGrid(const VisualComponent* panel, const VCButton* cell, size_t count, int32_t scroll, int32_t x,
                    int32_t y);

} // namespace industry
