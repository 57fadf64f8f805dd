/*
 * Draws and hit-tests a scrolled grid of equal cells, with one layout button standing for them
 * all.
 */
#include "screens/industry/CellGrid.h"

#include "graphics/controls/VCButton.h"
#include "screens/industry/BrokerRules.h"
#include "screens/stocklist/FivePricePanel.h"

#include <string>

namespace industry {

void PaintCellGrid(VisualComponent* panel, VCButton* cell, size_t count, int32_t columns, int32_t scroll,
                   const std::function<void(size_t, VCButton&)>& dress)
{
    if (!panel || !cell || columns <= 0)
        return;
    const int32_t w = cell->Width, h = cell->Height;
    const bool down = cell->Down;
    const std::string caption = cell->Caption;
    for (size_t i = 0; i < count; ++i) {
        // With 3 columns, cell 7 falls in column 1 of row 2; at a height of 40 and a scroll of 50
        // its top is 30.
        const int32_t column = int32_t(i) % columns, row = int32_t(i) / columns;
        const int32_t top = row * h - scroll;
        if (top >= panel->Height || top + h <= 0)
            continue;
        dress(i, *cell);
        DrawControlAt(cell, column * w, top);
    }
    cell->Down = down;
    cell->Caption = caption;
}

int32_t HitCellGrid(const VisualComponent* panel, const VCButton* cell, size_t count, int32_t scroll, int32_t x,
                    int32_t y)
{
    if (!cell || !panel)
        return -1;
    // The first column starts at the template's own left edge, here made relative to the panel,
    // which matches the shifts PaintCellGrid draws with.
    return broker::HitGridCell(count, cell->Left - panel->Left, cell->Width, cell->Height, scroll, x, y);
}

} // namespace industry
