#pragma once

// The bond analysis screen's indicator panels: the value ranges of the bars
// in view and the fifteen panel painters, built on the chart kit's pane
// pieces. A painter draws one kind into the plot (top, height) of a panel,
// bar slot i centred (i + 0.5) x barWidth right of the panel's left edge,
// clipped to the panel, one draw call per vertex list. Main thread, inside a
// frame.

#include "chart/BondBar.h"
#include "graphics/display/GLDraw.h"
#include "screens/pageframe/Strat2VolumeTop.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class VCLabel;
class VisualComponent;

namespace cbpanel {

enum Kind : int32_t {
    KindBondCandles = 0,
    KindVolume = 1,
    KindMainForce = 2,
    KindIndicatorValue = 3,
    KindForeign = 4,
    KindInvestment = 5,
    KindDealers = 6,
    KindKdj = 7,
    KindMacd = 8,
    KindRsi = 9,
    KindDmi = 10,
    KindBias = 11,
    KindBreakout = 12,
    KindBondVolume = 13,
    KindComposite = 14,
    kKinds = 15,
};
// The kinds each panel can draw; other kinds show their title alone.
constexpr int32_t kLastUpperKind = KindBondCandles + 13;
constexpr int32_t kFirstLowerKind = KindMainForce;
constexpr int32_t kLastLowerKind = KindComposite;

// Pairs of `Scales::institutional`, in this order.
enum Series : int32_t { SeriesMainForce, SeriesForeign, SeriesInvestment, SeriesDealers, SeriesIndicator,
                        SeriesComposite, kSeries };

// The bond axis centre with no bond price in view.
constexpr float kNoBondCentre = 500000;

// The value ranges of the bars in view.
struct Scales {
    float priceTop { 0 }, priceBottom { 0 };
    int32_t volumeTop { 0 };
    int32_t highestBarOffset { 0 }, lowestBarOffset { 0 };
    float bondTop { 0 }, bondBottom { 0 };
    int32_t bondVolumeTop { 0 };
    int32_t bondHighestBarOffset { 0 }, bondLowestBarOffset { 0 };
    bool bondInView { false }; // a positive bond price lies in view
    // Six (maximum, minimum) pairs, symmetric about 0 (see Series).
    std::array<int32_t, 2 * kSeries> institutional {};
    float macdTop { 0 }, macdBottom { 0 };
    float oscillatorTop { 110 }, oscillatorBottom { -10 };
    float percentTop { 100 }, percentBottom { 0 };
    float dmiTop { 0 }, dmiBottom { 0 };
    float biasTop { 0 }, biasBottom { 0 };
};

// The visible window: slots first + i for i below count; a slot is in view
// when it overlaps 0 to chartWidth (+ slack).
struct Window {
    int32_t first { 0 };
    int32_t count { 0 };
    float barWidth { 0 };
    float chartWidth { 0 };
    bool InView(int32_t i, float slack = 0) const
    {
        const float cx = (float(i) + 0.5f) * barWidth;
        return cx + barWidth / 2 >= 0 && cx - barWidth / 2 <= chartWidth + slack;
    }
};

// The ranges of the bars in view. With no bars the scales are left alone.
void ComputeScales(const std::vector<BondBar>& bars, const Window& window, Scales& scales);

// The bond's milestones in band order, and the date texts they are found by.
enum Milestone : int32_t { MilestoneApproval, MilestoneReceive, MilestoneEffective, MilestoneBidding,
                           MilestoneListing, kMilestones };
struct MilestoneDates {
    std::string_view approval, receive, effective, bidBegin, bidEnd, listing;
};
// A milestone's band over the slots start to end; its name sits over
// `marked` (-1: the milestone is not in view).
struct MilestoneBand {
    int32_t marked { -1 };
    int32_t start { 0 };
    int32_t end { 0 };
};
// A bar whose date equals a milestone's marks it (the last such bar in
// view); the bidding period runs from the first bar not before its begin to
// the last bar from there not after its end. A band reaches five bars either
// side of its bars, within the window.
std::array<MilestoneBand, kMilestones> FindMilestoneBands(const std::vector<BondBar>& bars, const Window& window,
                                                          const MilestoneDates& dates);

// The vertex lists of the painters, kept between frames (emptied, not freed).
struct PanelLists {
    GLColoredList shapes; // bars, candles, boxes
    std::array<GLPointList, 3> lines;
    void Clear();
};

// What a painter reads.
struct PanelInput {
    const std::vector<BondBar>* bars { nullptr };
    Window window;
    VisualComponent* panel { nullptr }; // "VolumePanel"
    int32_t top { 0 };                  // plot top below the panel's top
    float height { 0 };                 // plot height
    VCLabel* numLabel { nullptr };      // axis values
    VCLabel* markLabel { nullptr };     // kind 0's extreme prices
    const Scales* scales { nullptr };
};

void PaintPanelBondCandles(const PanelInput& in, PanelLists& lists);
void PaintPanelVolume(const PanelInput& in, PanelLists& lists);
void PaintPanelMainForce(const PanelInput& in, PanelLists& lists);
void PaintPanelIndicatorValue(const PanelInput& in, PanelLists& lists);
void PaintPanelForeign(const PanelInput& in, PanelLists& lists);
void PaintPanelInvestment(const PanelInput& in, PanelLists& lists);
void PaintPanelDealers(const PanelInput& in, PanelLists& lists);
void PaintPanelKdj(const PanelInput& in, PanelLists& lists);
void PaintPanelMacd(const PanelInput& in, PanelLists& lists);
void PaintPanelRsi(const PanelInput& in, PanelLists& lists);
void PaintPanelDmi(const PanelInput& in, PanelLists& lists);
void PaintPanelBias(const PanelInput& in, PanelLists& lists);
void PaintPanelBreakout(const PanelInput& in, PanelLists& lists);
void PaintPanelBondVolume(const PanelInput& in, PanelLists& lists);
void PaintPanelComposite(const PanelInput& in, PanelLists& lists);
// The painter of `kind`; nothing for other numbers.
void PaintPanel(int32_t kind, const PanelInput& in, PanelLists& lists);

} // namespace cbpanel
