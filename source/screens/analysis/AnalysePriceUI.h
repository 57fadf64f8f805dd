#pragma once

#include "screens/stocklist/TradeCells.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;
struct VCHandlerArgs;

// One price level of the distribution chart; a history level uses only the
// price, its text and the volume kept in todayVolume.
struct PriceLevelBin {
    float y { 0 };      // top of the band, pixels from the chart's top
    float height { 0 };
    float width { 0 };  // length of the bar
    float price { 0 };
    std::string priceText;
    int32_t todayVolume { 0 };   // lots
    int32_t historyVolume { 0 }; // lots of the chosen period's sums
    float share { 0 };           // percent of all bins' volume
};

// One minute of today's price line.
struct PriceLineMinute {
    std::string dateTime;   // YYYY/MM/DD hh:mm
    std::string secondText; // always empty
    int32_t seconds { 0 };  // since 09:00
    float close { 0 };
    int32_t volume { 0 };
    float averagePrice { 0 };
};

// An hour mark under the chart.
struct HourLabel {
    std::string text;
    int32_t x { 0 };
};

namespace pricevolume {

// The tick of the price band that holds `hundredths`, in hundredths; 0 for a
// price in no band (0.01 and below, above 9999.00).
int32_t LevelTick(int32_t hundredths);

// The empty price levels from `high` down to `low` (prices), stepped by
// `step` hundredths and kept on their own band's tick, each as tall as its
// share of `chartHeight`. Nothing for a range outside the bands or upside
// down. The walk jumps over the prices its bands skip, so a range of any
// width costs at most a few steps per level made.
std::vector<PriceLevelBin> WalkLevels(float low, float high, int32_t step, float chartHeight,
                                      const std::string& format);

// The index of the first of the first `count` bins (prices falling) within
// `tolerance` of `price`, or -1.
int32_t FindBin(const std::vector<PriceLevelBin>& bins, float price, float tolerance, size_t count = SIZE_MAX);

} // namespace pricevolume

// The price-volume distribution of the page frame's stock: a histogram of
// the volume at each price of today (and of one of seven history windows)
// under today's price and average lines, today's trades and today's volume
// per price. Main thread only.
class AnalysePriceUI : public CustomUI {
public:
    static constexpr int32_t kPeriods = 8;
    static constexpr int32_t kDetailColumns = tradecells::kCellsPerTrade;
    static constexpr int32_t kDistribColumns = 4;
    static constexpr int32_t kHourLabels = 6;
    static constexpr float kDaySeconds = 16200.0f; // 09:00 to 13:30

    explicit AnalysePriceUI(ViewPageframeUI* owner);
    ~AnalysePriceUI() override;

    std::string ClassName() const override { return "AnalysePriceUI"; }
    UI* New() const override { return new AnalysePriceUI(m_owner); }
    std::string LayoutFileName() const override { return "analysepriceui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { ClearBins(); }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // -- data
    void BuildHistoryLevels();
    void Rebuild();
    void ClearBins();
    void ClearHistoryLevels();
    // -- input
    void SelectPeriod(VisualComponent* button);
    int32_t BinAt(int32_t x, int32_t y) const; // absolute coordinates; -1 for none
    void OnChartMouseEnter();
    void OnChartMouseLeave();
    void OnChartMouseMove(int32_t x, int32_t y);
    void OnChartDoubleClick(int32_t x, int32_t y);
    void TrackCrosshair();
    void SetCrosshairMinute(int32_t index);
    void OnDetailScrollEnd();
    void OnDetailScrollTop();
    // -- painting and texts
    void PaintChart(VisualComponent* control);
    void PaintDetailCell(VisualComponent* list, const VCHandlerArgs& args);
    void PaintDistribCell(VisualComponent* list, const VCHandlerArgs& args);
    void ShowMinuteQuote(const PriceLineMinute* minute, float reference);
    // The hint lines of a bin.
    static std::vector<std::string> HintLines(const PriceLevelBin& bin);
    // The quote line of a minute against the reference price.
    static std::string QuoteLine(const PriceLineMinute& minute, float reference);

    // -- state, read by the tests
    int32_t Period() const { return m_period; }
    const std::vector<PriceLevelBin>& Bins() const { return m_bins; }
    const std::vector<PriceLevelBin>& HistoryLevels() const { return m_history; }
    const RequestChain& SumsAsk() const { return m_sumsAsk; }
    const std::vector<PriceLineMinute>& PriceLine() const { return m_priceLine; }
    const std::vector<HourLabel>& HourLabels() const { return m_hourLabels; }
    const tradecells::TradeList& Trades() const { return m_trades; }
    int32_t HoveredBin() const { return m_hovered; }
    bool CrosshairOn() const { return m_crosshairOn; }
    bool RebuildPending() const { return m_rebuild; }
    VisualComponent* Control(const std::string& name);

private:
    GameCenter* CurrentCenter() const;
    bool ListsHeldForCode() const;
    void RequestSums();
    void LayOutHeights();
    void ResetForStock();
    void SetNoDataText(int32_t text);
    void FillTrades();
    void FillDistribution();
    bool PriceRange(float& low, float& high, int32_t& step, std::string& format) const;
    void ShowHint(const PriceLevelBin& bin);
    void HoverAt(int32_t x, int32_t y);

    ViewPageframeUI* m_owner { nullptr };
    int32_t m_period { 0 };
    bool m_rebuild { false };
    bool m_firstFrame { false };
    bool m_tokenAsked { false };  // a 401 asked for a token; its reply asks again once
    // The past windows' sums: a failure is told once and asked again after
    // 2 s, then 4 ... at most 60 s, while a past window is picked.
    RequestChain m_sumsAsk;
    std::vector<PriceLevelBin> m_bins;     // highest price first
    std::vector<PriceLevelBin> m_history;  // in the data center's order
    std::vector<PriceLineMinute> m_priceLine;
    std::vector<HourLabel> m_hourLabels;
    tradecells::TradeList m_trades;
    std::string m_tradesCode;
    float m_topPrice { 0 };
    float m_bottomPrice { 0 };
    float m_referencePrice { 0 };
    float m_lastBinHeight { 0 };
    bool m_pointerInside { false };
    int32_t m_hovered { -1 };
    int32_t m_hintBin { -1 };
    int32_t m_hoverX { 0 };
    int32_t m_hoverY { 0 };
    bool m_crosshairOn { false };
    int32_t m_pointerX { 0 };
    int32_t m_pointerY { 0 };
    int32_t m_selectedMinute { -1 };
    int32_t m_crossX { -1 };
    int32_t m_crossY { -1 };

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VCLabel* m_yLabel { nullptr };
    VCLabel* m_timeLabel { nullptr };
    VCLabel* m_noDataLabel { nullptr };
    VCButton* m_periodButtons[kPeriods] {};
    VCHTMLViewer* m_description { nullptr };
    VCHTMLViewer* m_hintViewer { nullptr };
    VisualComponent* m_detailBasePanel { nullptr };
    VCListBox* m_detailList { nullptr };
    VCListBox* m_distribList { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
};
