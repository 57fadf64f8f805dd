#pragma once

#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// One trading day of the stock-selection market chart: the surprise index
// joined with the market's daily K-line and net-profit rows of that date.
struct QuomMarketDay {
    std::string date;
    std::string year; // set when the year differs from the day before
    int32_t longReading { 0 };
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
    float reference { 0 };
    double amount { 0 };
    float amountHundredMillion { 0 };
    float ratio { 0 };
    float bias { 0 };
};

// The scales of the chart, over the whole series.
struct QuomAxes {
    float priceTop { 0 };
    float priceBottom { 0 };
    int32_t amountTop { 0 };
    int32_t longTop { 0 };
    float ratioTop { 0 };
    float ratioBottom { 0 };
    float biasTop { 0 };
    float biasBottom { 0 };
    int32_t highestIndex { 0 };
    int32_t lowestIndex { 0 };
};

// The stock-selection service's market chart: index candles with the long
// surprise reading, the net-profit ratio or the 240-day bias laid over them,
// the turnover below, a cursor, wheel zoom and a scroll bar over the days.
// Main thread only.
class MarketQuomUI : public CustomUI {
public:
    enum Switch : int32_t { SwitchLong, SwitchRatio, SwitchBias, kSwitches };
    static constexpr int32_t kBiasDays = 240;
    static constexpr int32_t kMinimumVisible = 10;
    static constexpr int32_t kShownVisible = 120;

    MarketQuomUI();
    ~MarketQuomUI() override;

    std::string ClassName() const override { return "MarketQuomUI"; }
    UI* New() const override { return new MarketQuomUI(); }
    std::string LayoutFileName() const override { return "marketquomui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float steps) override;

    void BuildSeries();
    void OnChartDoubleClick(VisualComponent* panel, int32_t x, int32_t y);
    void OnChartMouseMove(VisualComponent* panel, int32_t x, int32_t y);
    void HitCursor();
    void RefreshCursor();
    void OnSwitchButton(VisualComponent* sender);
    void UpdateDescriptions();
    void ComputeAxes();
    void PaintPriceChart(VisualComponent* panel);
    void PaintAmountChart(VisualComponent* panel);

    // The scales of a series (ComputeAxes' arithmetic).
    static QuomAxes AxesOf(const std::vector<QuomMarketDay>& days);
    // Fills each day's bias from the closes before it.
    static void ApplyBias(std::vector<QuomMarketDay>& days);

    const std::vector<QuomMarketDay>& Days() const { return m_days; }
    int32_t VisibleCount() const { return m_visibleCount; }
    float BarWidth() const { return m_barWidth; }
    bool CursorActive() const { return m_cursorActive; }
    int32_t CursorIndex() const { return m_cursorIndex; }
    int32_t ScrollPosition() const;
    int32_t ChosenSwitch() const;
    enum Timer : int32_t { TimerSurprise, TimerKLine, TimerNetProfit, kTimers };
    float TimerValue(Timer t) const { return m_chain.Countdown(size_t(t)); }

private:
    GameCenter* Center() const;
    void SetScroll(int32_t maximum, int32_t position);
    // The day the cursor or, without one, the last day names.
    const QuomMarketDay* DescribedDay() const;
    RequestChain::Outcome RunStep(Timer t);
    void ReplyFailed(int32_t result);
    void SwitchedScale(float& top, float& bottom) const;
    float SwitchedValue(const QuomMarketDay& day) const;

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_volumePanel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VCLabel* m_priceLabel { nullptr };
    VCLabel* m_tseLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VisualComponent* m_yLabel { nullptr };
    VCButton* m_switchButtons[kSwitches] {};
    VCHTMLViewer* m_descriptions[2] {};
    VisualComponent* m_seperatePanel { nullptr };
    VisualComponent* m_filterPanel { nullptr };
    VCScrollBar* m_scrollBar { nullptr };

    std::vector<QuomMarketDay> m_days;
    int32_t m_visibleCount { kShownVisible };
    float m_barWidth { 0 };
    bool m_cursorActive { false };
    int32_t m_cursorIndex { -1 };
    int32_t m_mouseX { 0 };
    int32_t m_mouseY { 0 };
    int32_t m_cursorX { 0 };
    int32_t m_cursorY { 0 };
    // The surprise indexes, the market's K-line, then the net profiles; a
    // step whose list is held arms the next one for the following frame
    // (m_heldNext, armed once the frame's count is done).
    RequestChain m_chain;
    size_t m_heldNext { RequestChain::kNone };
    QuomAxes m_axes;
};

// Registers the stock-selection chart as a page of the market page frame;
// called by RegisterMarketScreens.
void RegisterQuomScreens();
