#pragma once

#include "screens/marketkline/BigKBar.h"

#include <cstdint>
#include <string>
#include <vector>

// The scales of the big K-line screens, computed when the data, the window
// or the overlay switches change (never per frame) and read by the painters.
namespace bigk {

// Which price overlays are on (shown and checked).
struct OverlaySwitches {
    bool shortAverages { false };
    bool longAverages { false };
    bool ema { false };
    bool boll1 { false };
    bool boll2 { false };
    bool keltner { false };
    bool sar { false };
};

struct KScale {
    float priceTop { 0 };
    float priceBottom { 0 };
    int32_t volumeMax { 0 }; // a multiple of 4
    int32_t highBarIndex { 0 }; // window index
    int32_t lowBarIndex { 0 };
    float macdMax { 0 }, macdMin { 0 };
    float kdMax { 0 }, kdMin { 0 };
    float rsiMax { 0 }, rsiMin { 0 };
    float dmiMax { 0 }, dmiMin { 0 };
    float foreignMax { 0 }, foreignMin { 0 };
    float investmentMax { 0 }, investmentMin { 0 };
    float dealerMax { 0 }, dealerMin { 0 };
    float atrMax { 0 }, atrMin { 0 };
    float biasMax { 0 }, biasMin { 0 };
};

struct AxisLabel {
    std::string text;
    int32_t position { 0 };
};

struct RealtimeScale {
    float realtimeTop { 0 };
    float realtimeBottom { 0 };
    int32_t realtimeAmountMax { 0 };
    int32_t realtimeHighIndex { 0 };
    int32_t realtimeLowIndex { 0 };
    std::vector<AxisLabel> realtimePriceLabels; // 5, top to bottom
    std::vector<AxisLabel> realtimeTimeLabels;  // 6, "09" .. "13" and the 13:30 end
};

// The day, week and month scale over bars first .. first + visible - 1
// (the caller keeps that window inside the list). An empty list changes
// nothing. For a BigKBar or a FutureBigKBar; the futures form has volumes in
// contracts and no institutional scales.
template<class Bar>
void ComputeKScale(const std::vector<Bar>& bars, int32_t first, int32_t visible, const OverlaySwitches& overlays,
                   KScale& scale);
// The minute-bar variant: the first visible bar takes no part in the marks,
// volumes are not rounded up, and the institutional, ATR and BIAS scales
// keep their values.
template<class Bar>
void ComputeMinuteKScale(const std::vector<Bar>& bars, int32_t first, int32_t visible, const OverlaySwitches& overlays,
                         KScale& scale);
// The day's realtime scale, centred on the reference price, for a chart of
// width x height pixels. An empty series changes nothing. The futures form
// has the volume pane's maximum in contracts; its time labels are the index
// day's (the futures screens lay out their sessions' own).
template<class Bar>
void BuildRealtimeScale(const std::vector<Bar>& minutes, float referencePrice, int32_t width, int32_t height,
                        RealtimeScale& scale);

// The K-chart cursor: the window index of the bar whose slot holds the
// pointer's x (bars `barStep` wide from the panel's left), or -1.
int32_t PickWindowBar(int32_t pointerX, float barStep, int32_t count);

// Where the K-chart cursor of a bar stands and what its axis labels say.
struct KCursorPlace {
    int32_t x { -1 };
    int32_t y { -1 }; // -1 when the scale has no span
    float price { 0 };
    std::string dateText; // the long label, without its year for minute bars
};
KCursorPlace PlaceKCursor(float close, const std::string& longLabel, int32_t windowIndex, float barStep,
                          const KScale& scale, int32_t panelHeight);

} // namespace bigk
