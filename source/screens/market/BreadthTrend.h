#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GameCenter;
class VCHTMLViewer;
class VCLabel;
class VisualComponent;

namespace market {

// The twelve rise/fall bands in their fixed order, "down8" to "up8".
constexpr int32_t kBands = 12;
extern const char* const kBandKeys[kBands];

// The hidden stamps a trend chart draws with: the value at a grid line, the
// hour under the axis, the cursor's time box and text, and the viewer of the
// cursor's four values. Any may be missing.
struct TrendStamps {
    VCLabel* valueLabel { nullptr };
    VCLabel* hourLabel { nullptr };
    VisualComponent* xPanel { nullptr };
    VCLabel* xLabel { nullptr };
    VCHTMLViewer* infoViewer { nullptr };
    // The hour labels stand under the axis; otherwise they keep their own top.
    bool hoursUnderAxis { false };
};

// The intraday breadth chart shared by the market overview and the breadth
// page: four cumulative per-minute series from 09:00 (risen 2 %+, risen 4 %+,
// fallen 2 %+, fallen 4 %+), their scale and a cursor. Main thread only.
class BreadthTrend {
public:
    static constexpr int32_t kMinutes = 271; // 09:00 to 13:30
    enum Series : int32_t { Rise2, Rise4, Fall2, Fall4, kSeries };

    // Rebuilds the series from the band records the center holds (none: empty
    // series, scale 4). A point outside 09:00 to 13:30 has no minute and is
    // left out. With `everyBandCounts` the minutes of the bands that feed no
    // series lengthen the series too.
    void Build(GameCenter* center, bool everyBandCounts);
    // No series, no scale (nothing is painted), cursor off.
    void Reset();
    void Paint(VisualComponent* panel, const TrendStamps& stamps) const;
    // Moves a shown cursor to the minute under x (relative to the panel).
    void MoveCursor(VisualComponent* panel, int32_t x, const TrendStamps& stamps);
    // Turns the cursor on at x, or off (the viewer shows its hint again).
    void ToggleCursor(VisualComponent* panel, int32_t x, const TrendStamps& stamps);
    void HideCursor() { m_cursorOn = false; }

    const std::vector<int32_t>& SeriesAt(int32_t k) const { return m_series[k]; }
    int32_t Scale() const { return m_scale; }
    float CursorX() const { return m_cursorX; }

private:
    std::vector<int32_t> m_series[kSeries];
    int32_t m_scale { 0 };
    bool m_cursorOn { false };
    int32_t m_cursorMinute { 0 };
    float m_cursorX { 0 };
};

// The minute since 09:00 of a point's hhmm time; -1 outside 09:00 to 13:30.
int32_t TrendMinute(int32_t hhmm);

} // namespace market
