#pragma once

#include "chart/BondBar.h"
#include "datacenter/GameCenter.h"
#include "screens/convertiblebond/BondChartBase.h"
#include "screens/convertiblebond/BondBarLoading.h"
#include "screens/convertiblebond/BondLoadChain.h"
#include "ui/CustomUI.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ConvertibleBondPreset;
class HTMLDocument;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;
class VisualComponent;
struct VCHandlerArgs;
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
class AnalyseCBUI : public CustomUI, public BondChartBase {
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
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;
    // Bars a rebuild shows.
    virtual int32_t BarsPerView() const { return 60; }

    // Every control name the handlers use; both layouts hold them all.
    static const std::vector<std::string>& RequiredControls();
    // A panel kind clamped to 0-14.
    static int32_t ClampKind(int32_t kind);
    // The kind a "Hint" text selects: its integer clamped to 0-14, 0 when it
    // is not a number.
    static int32_t KindOfHint(const std::string& hint);

    // -- loading chain, bars and live data
    void LoadBondTabs();
    void RebuildChart();
    bool BuildBars();
    void UpdateTodayBar();
    void MergeBondCandles();
    void BuildDescriptionCards();
    int32_t FindKindButton(int32_t kind) const;
    void ShowLastBarLegend();

    // -- layout and input
    void OnBarScroll();
    void OnChartPointerMove(int32_t x, int32_t y);
    void OnChartDoubleClick(int32_t x, int32_t y);
    void SelectBarAtPointer();
    void SelectCandle();
    void PaintBondTabs(VisualComponent* panel);
    void OnBondTabPress(int32_t x, int32_t y);
    void OnKindSelectClick();
    void OnKindListChoose();
    void OnKindButtonClick(VisualComponent* control);
    void OnDateEditPress() {}

    // -- chart drawing (AnalyseCBChart.cpp)
    // Value ranges and price labels of the bars in view.
    void UpdateScales();
    // "ChartPanel": candles, averages, milestone bands, axis labels, crosshair.
    void PaintChart(VisualComponent* panel);
    // "VolumePanel": the upper and lower indicator panels with their titles.
    void PaintIndicatorPanels(VisualComponent* panel);
    // The legend of bars[index] against bars[previous] (-1: none): the price
    // legend and the fifteen kind titles.
    void ShowBarLegend(int32_t index, int32_t previous);

    // -- helpers
    // Slots in view that hold a bar: min(visibleBarCount, bars - first).
    int32_t SlotsWithBars() const;
    HTMLDocument* KindDocument(int32_t kind) const;

    // -- controls of this screen alone (not owned; null when the layout lacks
    // the name); the shared ones are BondChartBase's
    VisualComponent* bottomPanel { nullptr };
    std::array<VCButton*, kKinds> kindButtons {};
    std::array<std::unique_ptr<HTMLDocument>, kKinds> kindDocuments;

    // -- data
    std::vector<BondBar> bars; // oldest first
    const ConvertibleBondPreset* currentBond { nullptr };
    // The chosen bond's milestone dates, "YYYY-MM-DD" (empty when unknown),
    // set with currentBond.
    BondMilestones milestones;
    std::vector<BondTab> bondTabs;
    float barWidth { 0 };
    int32_t visibleBarCount { 0 };
    bool keepScrollPosition { false };
    int32_t pointerX { 0 }, pointerY { 0 };
    int32_t crosshairX { 0 }, crosshairY { 0 };
    bool selectionActive { false };
    int32_t selectedOffset { -1 };
    // Index into `bars` of the selected bar whose legend the next update
    // builds; -1 for none. An index stays valid across a rebuild.
    int32_t selectedBar { -1 };
    // The chosen bond's live quote (last = its price after the session
    // rules), written by BuildDescriptionCards.
    bondbars::BondDayQuote liveQuote;
    // Prices at the top and the bottom edge of "ChartPanel" (UpdateScales).
    float priceTop { 0 }, priceBottom { 0 };
    std::vector<PriceAxisLabel> priceLabels;
    int32_t lowerPanelKind { kDefaultLowerKind };
    int32_t upperPanelKind { kDefaultUpperKind };
    // The loading chain; its last step builds the description cards.
    BondLoadChain chain;
    std::string bondCode;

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
    void BindControls();
    // Empties what a showing or a new stock empties.
    void ClearShownData();
    void StepChain(float dt);
    void ClickKindButtonOf(int32_t kind);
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
