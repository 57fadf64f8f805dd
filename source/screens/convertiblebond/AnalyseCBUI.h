#pragma once

#include "chart/BondBar.h"
#include "datacenter/GameCenter.h"
#include "screens/convertiblebond/BondChartScreen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ConvertibleBondPreset;
class VCButton;
class ViewPageframeUI;
class VisualComponent;
struct UIMessage;

// One tab of the bond tab row: its offset inside the tab panel, its width,
// the bond's name and id, and whether it is the chosen bond.
struct BondTab {
    int32_t x { 0 };
    int32_t width { 0 };
    std::string name;
    std::string code;
    bool selected { false };
};

// The milestone dates of a bond, each "YYYY-MM-DD" or empty, compared as
// text with a bar's dateText.
struct BondMilestones {
    std::string approvalDate;
    std::string receiveDate;
    std::string effectiveDate;
    std::string inquiryBidDateBegin;
    std::string inquiryBidDateEnd;
    std::string listingDate;
};

// One price-axis label of the main chart.
struct PriceAxisLabel {
    std::string text;
    int32_t y { 0 };
};

// The convertible-bond analysis screen of a listed stock: its daily candles
// with the chosen bond's own prices and milestone dates, two stacked
// indicator panels (upper kind from a drop-down list, lower kind from a
// scrolled strip of kind buttons), one tab per convertible bond of the stock
// and the chosen bond's description cards. The compact form differs by its
// layout and its 30-bar window.
// Threads: main thread only (frame update, UI messages, control events).
class AnalyseCBUI : public BondChartScreen {
public:
    static constexpr int32_t kKinds = 15;
    static constexpr int32_t kLastKind = kKinds - 1;
    static constexpr int32_t kDefaultLowerKind = 13;
    static constexpr int32_t kDefaultUpperKind = 0;
    // The lower panel's kinds run from 2 to 14: the layouts ship one kind
    // button for each, "FuncButton0" to "FuncButton12".
    static constexpr int32_t kFirstLowerKind = 2;
    static constexpr int32_t kFewestZoomBars = 10;

    explicit AnalyseCBUI(ViewPageframeUI* pageFrame);
    ~AnalyseCBUI() override;

    std::string ClassName() const override { return "AnalyseCBUI"; }
    UI* New() const override { return new AnalyseCBUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysecbui.xml"; }
    void OnResize(int32_t width, int32_t height) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;

    // Every control name the handlers use; both layouts hold them all.
    static const std::vector<std::string>& RequiredControls();
    // A panel kind clamped to 0-14.
    static int32_t ClampKind(int32_t kind);
    // The kind a "Hint" text selects: its integer clamped to 0-14, 0 when it
    // is not a number.
    static int32_t KindOfHint(const std::string& hint);

    // -- loading chain and live data
    void LoadBondTabs();
    void UpdateTodayBar() override;
    void BuildDescriptionCards() override;

    // -- layout and input
    void SelectBarAtPointer() override;
    void PaintBondTabs(VisualComponent* panel);
    void OnBondTabPress(int32_t x, int32_t y);
    void OnDateEditPress() {}

    // -- chart drawing (AnalyseCBChart.cpp)
    // Value ranges and price labels of the bars in view.
    void UpdateScales() override;
    // "ChartPanel": candles, averages, milestone bands, axis labels, crosshair.
    void PaintChart(VisualComponent* panel);
    // "VolumePanel": the upper and lower indicator panels with their titles.
    void PaintIndicatorPanels(VisualComponent* panel);
    // The legend of bars[index] against bars[previous] (-1: none): the price
    // legend and the fifteen kind titles.
    void ShowBarLegend(int32_t index, int32_t previous);
    void BuildCandleLegend(int32_t index) override { ShowBarLegend(index, index - 1); }

    // -- helpers
    // Slots in view that hold a bar: min(visibleBarCount, bars - first).
    int32_t SlotsWithBars() const;

    // -- controls of this screen alone (not owned; null when the layout lacks
    // the name); the shared ones are BondChartBase's
    VisualComponent* bottomPanel { nullptr };

    // -- data
    const ConvertibleBondPreset* currentBond { nullptr };
    // The chosen bond's milestone dates, "YYYY-MM-DD" (empty when unknown),
    // set with currentBond.
    BondMilestones milestones;
    std::vector<BondTab> bondTabs;
    float barWidth { 0 };
    int32_t visibleBarCount { 0 };
    int32_t lowerPanelKind { kDefaultLowerKind };
    int32_t upperPanelKind { kDefaultUpperKind };
    // Prices at the top and the bottom edge of "ChartPanel" (UpdateScales).
    float priceTop { 0 }, priceBottom { 0 };
    std::vector<PriceAxisLabel> priceLabels;

    // ---- chart drawing state ----
    // Value ranges of the bars in view and the vertex lists of the chart and
    // its panels, kept between frames (AnalyseCBChartState.h); made on the
    // first use.
    struct ChartState;
    static void DeleteChartState(ChartState* state);
    ChartState& Chart();
    std::unique_ptr<ChartState, void (*)(ChartState*)> chartState { nullptr, &DeleteChartState };
    // ---- end of chart drawing state ----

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
    void FitSlotWidth() override;
    int32_t& VisibleSlots() override { return visibleBarCount; }
    int32_t& LowerKind() override { return lowerPanelKind; }
    int32_t& UpperKind() override { return upperPanelKind; }

private:
    // The tabs of the page's stock, none chosen until they load.
    void ReloadBondTabs();
};

// The compact form: its own layout and a 30-bar window.
class AnalyseCBMiniUI : public AnalyseCBUI {
public:
    explicit AnalyseCBMiniUI(ViewPageframeUI* pageFrame);
    ~AnalyseCBMiniUI() override;

    std::string ClassName() const override { return "AnalyseCBMiniUI"; }
    UI* New() const override { return new AnalyseCBMiniUI(pageFrame); }
    std::string LayoutFileName() const override { return "analysecbminiui.xml"; }
    int32_t BarsPerView() const override { return 30; }
};
