#pragma once

#include "graphics/controls/VCColor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The process-wide colours of every chart painter (the chart kit's panes and
// the screens' own charts): 33 entries, entry k from display text 7001 + k.
// Opaque black until the shell loads them at start-up, once the text table is
// in; a language change loads them again. Read and written on the main thread.
class ChartPalette {
public:
    static constexpr size_t kSize = 33;
    static constexpr int32_t kFirstText = 7001;

    // Entries by what they colour.
    static constexpr size_t kAverage5 = 0; // 5, 10, 20, 60, 120, 240 bars: 0 to 5 (also the volume averages)
    static constexpr size_t kEma5 = 6;     // exponential 5 to 240: 6 to 11
    static constexpr size_t kBollinger = 12;
    static constexpr size_t kKeltner = 13;
    static constexpr size_t kForeignCost = 14;
    static constexpr size_t kCreditCost = 15;
    static constexpr size_t kFinancingCost = 16;
    static constexpr size_t kKdK = 17;
    static constexpr size_t kKdD = 18;
    static constexpr size_t kKdJ = 19;
    static constexpr size_t kMacdDif = 20;
    static constexpr size_t kMacdSignal = 21;
    static constexpr size_t kRsiShort = 23;
    static constexpr size_t kRsiLong = 24;
    static constexpr size_t kPlusDi = 25;
    static constexpr size_t kMinusDi = 26;
    static constexpr size_t kAdx = 27;
    static constexpr size_t kHedge = 28;
    static constexpr size_t kCrosshair = 29;
    static constexpr size_t kEma23 = 30;
    static constexpr size_t kMainForceCost = 31;
    // The BIAS line and every BIAS legend (never the +DI entry); also the
    // share line of the equivalent-volume pane.
    static constexpr size_t kBias = 32;
    static constexpr size_t kShare = 32;

    static ChartPalette& Instance();

    // Opaque black outside the table.
    const VCColor& Get(size_t index) const;
    void Set(size_t index, const VCColor& color);
    void Reset();
    // Every entry from its display text in the current language; an entry
    // whose text is no colour ("#rrggbb" or "#aarrggbb") stays as it was.
    void Load();
    static bool IsColourText(const std::string& text);
    // The colour text of an entry as legends pass it to their formats
    // (unparsed); empty outside the table.
    static std::string ColourText(size_t index);

private:
    ChartPalette() { Reset(); }
    std::array<VCColor, kSize> m_colors;
};
