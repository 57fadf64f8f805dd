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
#include "graphics/display/GLDraw.h"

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

// The panel's price-level profile (its lines and bars, DrawProfile's lists)
// goes to the batch before the candles, then the candles in one list for one
// call, then the overlays. Each such call is numbered for the batch, so that
// while the display keeps the picture they made it goes on in their place.
class KeptCandles : public GLKeptCalls {
public:
    // Brings the lists up to date for this frame; true when they were built
    // again. A window reaching past the bars is cut to them.
    bool Update(const std::vector<ChartBar>& bars, const CandleWindow& window, const PriceScale& scale,
                const OverlaySwitches& on);
    // The candles, in one list for one call.
    const GLColoredList& Candles() const { return m_candles; }
    const OverlaySet& Overlays() const { return m_overlays; }

    // This frame's profile (lists compared with the last frame's).
    void SetProfile(const GLColoredList& lines, const GLColoredList& bars);
    // This frame's points drawn between the candles and the overlays (a
    // parabolic stop's): squares of `size` in `colour` (GLBatch::Points).
    void SetPoints(const GLPointList& points, float size, const GLColor& colour);
    // The profile, the candles, the points and the overlays.
    void Draw(GLBatch& shapes) const { Replay(shapes, 0, CallCount()); }

protected:
    uint64_t Owner() const override { return m_owner; }
    uint32_t CallCount() const override { return uint32_t(m_calls.size()); }
    void MakeCall(GLBatch& shapes, uint32_t call) const override;

private:
    // The calls anew, under a new number: after a build or a change of colour or profile.
    void Renumber();

    // A call: the profile's lines or bars, the candles, the points, or one
    // list of an overlay.
    enum class Part : uint8_t { ProfileLines, ProfileBars, Candles, Points, Overlay };
    struct Call {
        Part part;
        size_t overlay;
        OverlayPart piece;
    };
    std::vector<Call> m_calls;
    uint64_t m_owner { 0 };
    std::vector<GLColor> m_colours; // of the overlays, as last numbered
    GLColoredList m_profileLines, m_profileBars;
    GLPointList m_points;
    float m_pointSize { 1 };
    GLColor m_pointColour;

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
