#pragma once

#include "chart/BondBar.h"
#include "datacenter/GameCenter.h"
#include "engine/core/RefCountable.h"
#include "graphics/display/GLDraw.h"
#include "screens/bondinduction/BondChartRanges.h"
#include "screens/convertiblebond/BondChartScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ConvertibleBondPreset;
namespace pane {
struct Frame;
class PaneClip;
}
class VCButton;
class VCLabel;
class VCListBox;
class ViewPageframeUI;
class VisualComponent;
struct VCHandlerArgs;
struct UIMessage;

// One button of the bond strip: its offset inside the strip panel, its
// width, the bond's name and id, and whether it is the chosen bond.
struct BondGroupEntry {
    int32_t x { 0 };
    int32_t width { 0 };
    std::string label;
    std::string bondId;
    bool selected { false };
};

// The page's current stock as the bond card reads it.
struct BondCardStock {
    float lastPrice { 0 };
    float referencePrice { 0 };
};

namespace bondcard {
// Text of the flag rows drawn in the rise colour and in the fall colour.
constexpr const char* kYes = "Y";
constexpr const char* kNo = "N";
// The twelve rows of the strategy-flag list: label, then "Y" or "N".
std::vector<std::string> TriggerItems(const GameCenter::ConvertibleBondStrategy& strategy);
// The card's HTML lines for a bond of the bond table and the day its
// conversion stops (its strategy's); the texts are escaped.
std::vector<std::string> CardLines(const ConvertibleBondPreset& bond, const BondCardStock& stock,
                                   const std::string& conversionStop);
// Colour (0xRRGGBB) a flag row of `text` is drawn in: rise red for exactly
// "Y", fall green for exactly "N", white otherwise.
uint32_t FlagColour(const std::string& text);
using bondbars::SessionPrice;
} // namespace bondcard

// The K-line analysis screen of a listed stock's convertible bonds: the
// stock's daily candles with the bond's own prices alongside, a two-half
// indicator panel, the strip of the stock's unexpired bonds and, for the
// page row's bond, its description card and strategy flags. The compact
// form differs by its layout and its 30-bar window.
// Threads: main thread only (frame update, UI messages, control events).
class AnalyseCBInductionUI : public BondChartScreen {
public:
    static constexpr int32_t kKinds = 16;
    static constexpr int32_t kDefaultLowerKind = 15;
    static constexpr int32_t kDefaultUpperKind = 0;
    static constexpr int32_t kFewestZoomSlots = 10;
    static constexpr size_t kPaintBands = 5; // the strategy's event bands over the charts

    explicit AnalyseCBInductionUI(ViewPageframeUI* pageFrame, const char* className = "AnalyseCBInductionUI");
    ~AnalyseCBInductionUI() override;

    std::string ClassName() const override { return "AnalyseCBInductionUI"; }
    UI* New() const override { return new AnalyseCBInductionUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysecbinductionui.xml"; }
    void OnResize(int32_t width, int32_t height) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;

    // Every control name the handlers use; both layouts hold them all.
    static const std::vector<std::string>& RequiredControls();

    // -- layout, bond strip and selection
    void ApplyChartLayout();
    void BuildBondGroups();
    void DrawBondGroups(VisualComponent* panel);
    void OnBondGroupPress(int32_t x);
    void SelectBarAtPointer() override;
    // The main legend of bars[index], against the bar before it when there is one.
    void BuildCandleLegend(int32_t index) override;
    // The legend line of indicator kind 2 to 14 for `bar` against `previous`
    // (null for the first bar); empty for kind 14 and other numbers.
    static std::string KindLegend(int32_t kind, const BondBar& bar, const BondBar* previous);
    void DrawTriggerRow(VisualComponent* list, const VCHandlerArgs& args);

    // -- bars and ranges
    void UpdateTodayBar() override;
    void UpdateScales() override;

    // -- the bond card and its flags
    void BuildDescriptionCards() override;

    // -- panels
    void DrawMainChart(VisualComponent* panel);
    void DrawSubCharts(VisualComponent* panel);
    // The sub-chart painters of kinds 0 to 15: each draws into the plot area
    // `origin` pixels below the panel's top and `height` high, clipped to it,
    // with its axis texts right of the panel.
    void PaintBondCandleChart(VisualComponent* panel, int32_t origin, float height);
    void PaintStockVolumeChart(VisualComponent* panel, int32_t origin, float height);
    void PaintBondVolumeChart(VisualComponent* panel, int32_t origin, float height);
    void PaintMainForceChart(VisualComponent* panel, int32_t origin, float height);
    void PaintIndicatorColumn6Chart(VisualComponent* panel, int32_t origin, float height);
    void PaintForeignChart(VisualComponent* panel, int32_t origin, float height);
    void PaintInvestmentTrustChart(VisualComponent* panel, int32_t origin, float height);
    void PaintDealerChart(VisualComponent* panel, int32_t origin, float height);
    void PaintCorporateColumn37Chart(VisualComponent* panel, int32_t origin, float height);
    void PaintCorporateColumn32Chart(VisualComponent* panel, int32_t origin, float height);
    void PaintKdjChart(VisualComponent* panel, int32_t origin, float height);
    void PaintMacdChart(VisualComponent* panel, int32_t origin, float height);
    void PaintRsiChart(VisualComponent* panel, int32_t origin, float height);
    // A chart kit painter in one half, between `top` and `bottom`.
    void PaintKitChart(VisualComponent* panel, int32_t origin, float height, float top, float bottom,
                       void (*paint)(const pane::Frame&));
    void PaintDmiChart(VisualComponent* panel, int32_t origin, float height);
    void PaintBiasChart(VisualComponent* panel, int32_t origin, float height);
    void PaintBreakoutChart(VisualComponent* panel, int32_t origin, float height);
    // The painter of `kind` (2 to 14); false for the kinds drawn elsewhere.
    bool PaintKindChart(int32_t kind, VisualComponent* panel, int32_t origin, float height);
    // The translucent bands of the strategy's dates over the slots in view.
    void PaintEventBands(VisualComponent* panel, int32_t first, int32_t slots, pane::PaneClip& clip);

    // -- helpers
    // Slots in view that hold a bar: min(visibleCount, bars - first).
    int32_t SlotsWithBars() const;
    VisualComponent* VisibleChartPanel() const;

    // -- controls of this screen alone (not owned; null when the layout lacks
    // the name); the shared ones are BondChartBase's
    VisualComponent* fullChartPanel { nullptr };
    VisualComponent* fullVolumePanel { nullptr };
    VCLabel* noDataLabel { nullptr };
    VisualComponent* fullFilterPanel { nullptr };
    VCListBox* triggerListBox { nullptr };

    // -- data
    RefPtr<GameCenter::ConvertibleBondStrategy> bondStrategy;
    std::vector<BondGroupEntry> bondGroups;
    float barSpacing { 0 };
    int32_t visibleCount { 0 };
    int32_t lowerKind { kDefaultLowerKind };
    int32_t upperKind { kDefaultUpperKind };
    BondChartRanges ranges;
    // The sub-chart painters' rectangles and lines, kept between frames.
    GLColoredList subBlocks;
    std::array<GLPointList, 3> subLines;
    int32_t legendBar { -1 }; // index into `bars` of the legends' bar

protected:
    const std::vector<std::string>& ControlNames() const override { return RequiredControls(); }
    void BindControls() override;
    // Empties what a showing or a new stock empties.
    void ClearShownData();
    bool TakeLastStep(GameCenter& center) override;
    bool TakeOwnMessage(const UIMessage& message, int32_t result, bool& handled) override;
    void ReloadShown() override;
    void ReloadStock() override;
    void ForgetBond() override;
    int32_t KindOfButton(const VCButton& button) const override;
    // Builds the legend of `kind` (2 to 14) for the bar of the last legend.
    void BuildKindLegend(int32_t kind) override;
    void FitSlotWidth() override;
    int32_t& VisibleSlots() override { return visibleCount; }
    int32_t& LowerKind() override { return lowerKind; }
    int32_t& UpperKind() override { return upperKind; }

    std::array<GLColoredList, kPaintBands> m_bandLists; // kept between frames

private:
    void PaintSignedHistogram(VisualComponent* panel, int32_t origin, float height, int32_t ChartBar::*field,
                              const BondLimit& limit, bool wholeZero, bool hedging);
    template<typename Volume, typename Colour>
    void PaintVolumeColumns(VisualComponent* panel, int32_t origin, float height, int32_t topValue, Volume volume,
                            Colour colour);
    void PaintOneSidedBars(VisualComponent* panel, int32_t origin, float height, int32_t ChartBar::*field,
                           int32_t top);
};

// The compact form: its own layout and a 30-bar window.
class AnalyseCBInductionMiniUI : public AnalyseCBInductionUI {
public:
    explicit AnalyseCBInductionMiniUI(ViewPageframeUI* pageFrame);
    ~AnalyseCBInductionMiniUI() override;

    std::string ClassName() const override { return "AnalyseCBInductionMiniUI"; }
    UI* New() const override { return new AnalyseCBInductionMiniUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysecbinductionminiui.xml"; }
    int32_t BarsPerView() const override { return 30; }
};
