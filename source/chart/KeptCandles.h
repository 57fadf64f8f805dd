#pragma once

// The candles and price overlays of a candle panel's window, kept between
// frames. The panel's bar loop builds thousands of vertices a frame, and at
// rest, or while only the crosshair or a read-out changes, they come out the
// same. They are built again when the window, the scale, the switches, the
// band fill or a value that a window bar's candle or overlays are drawn from
// differs from the last build's. The values themselves are compared, so a
// bar changed in place (a quote folded into the live bar, an indicator
// recomputed) redraws without anyone reporting it. Main thread.

#include "chart/CandlePanel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace candle {

// Where a window of bars lies: slot i is centred (i + 0.5) * slot from
// `left`, and only slots that show (SlotVisible with `slack`) are drawn.
struct CandleWindow {
    size_t first { 0 }; // the bar in the first slot
    size_t count { 0 }; // slots in the window
    float left { 0 };
    float width { 0 };
    float slot { 0 };
    float slack { 0 };
    float bodyShare { 0 }; // of a slot, for the candle bodies
};

class KeptCandles {
public:
    // Brings the lists up to date for this frame; true when they were built
    // again. A window reaching past the bars is cut to them.
    bool Update(const std::vector<ChartBar>& bars, const CandleWindow& window, const PriceScale& scale,
                const OverlaySwitches& on);
    // The candles, in one list for one call.
    const GLColoredList& Candles() const { return m_candles; }
    const OverlaySet& Overlays() const { return m_overlays; }

private:
    // The window, the scale, the switches and the band fill, as bytes.
    static void MakeHead(std::vector<uint8_t>& head, const CandleWindow& window, const PriceScale& scale,
                         const OverlaySwitches& on);
    // Whether the window's bars hold the values the lists were built from.
    bool SameBars(const std::vector<ChartBar>& bars, const CandleWindow& window) const;
    void Build(const std::vector<ChartBar>& bars, const CandleWindow& window, const PriceScale& scale,
               const OverlaySwitches& on);

    std::vector<uint8_t> m_head;
    std::vector<uint8_t> m_nextHead; // this frame's, kept for its room
    std::vector<float> m_values;     // of each bar of the window in turn
    bool m_built { false };
    GLColoredList m_candles;
    OverlaySet m_overlays { OverlaySwitches {} };
};

} // namespace candle
