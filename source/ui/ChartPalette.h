#pragma once

#include "graphics/controls/VCColor.h"

#include <array>
#include <cstddef>

// The process-wide colours of the chart painters: 33 entries, opaque black
// until the main frame fills them from its display texts. Read and written on
// the main thread.
class ChartPalette {
public:
    static constexpr size_t kSize = 33;

    static ChartPalette& Instance();

    // Opaque black outside the table.
    const VCColor& Get(size_t index) const;
    void Set(size_t index, const VCColor& color);
    void Reset();

private:
    ChartPalette() { Reset(); }
    std::array<VCColor, kSize> m_colors;
};
