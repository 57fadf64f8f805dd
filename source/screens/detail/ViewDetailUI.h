#pragma once

#include "chart/AnalyseKPanes.h"
#include "chart/ChartBar.h"
#include "chart/KeptCandles.h"
#include "graphics/controls/VCColor.h"
#include "net/FeedHolder.h"
#include "screens/frame/PageInterfaces.h"
#include "screens/stockchart/ChartPageControls.h"
#include "screens/stockchart/StockChartFeed.h"
#include "ui/ChildHolder.h"
#include "ui/CustomUI.h"
#include "ui/StripItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace candle {
struct PriceScale;
}
namespace pane {
class PaneClip;
}

class GameCenter;
class StockInfo;
class TimePickUI;
class UI_ScrollCtrl;
class VCButton;
class VCCheckBox;
class VCEdit;
class VCHTMLViewer;
class VCScrollBar;
class VisualComponent;

// The stock detail page: one stock as a full-screen K-line chart in nine
// periods (six minute periods, day, week, month) with overlay lines, an
// indicator panel chosen with a row of tabs, a net-flow panel for the
// 1-minute period, a crosshair, wheel zoom and a date-range filter. It asks
// the data center for the period's data sets one after another, follows the
// stock's quote feed for the newest bar and rebuilds its bar series from the
// data center's lists. Main thread only (frame update, UI messages, control
// events).
class ViewDetailUI : public CustomUI, public IDetailPage, public StockChartBasics, public ChartPageControls {
public:
    static constexpr int32_t kTypeButtons = 16;
    static constexpr int32_t kLegendViewers = 3;
    static constexpr int32_t kFirstVisibleCount = 120;
    static constexpr int32_t kFewestZoomBars = 10;

    // The overlay check boxes, in the order they are hidden.
    enum Overlay : int32_t {
        OverlayShort,
        OverlayLong,
        OverlayEma,
        OverlaySar,
        OverlayBoll1,
        OverlayBoll2,
        OverlayKeltner,
        OverlayMainforce,
        OverlayForeign,
        OverlayCredit,
        OverlayFinancing,
        OverlayShortEma,
        OverlayLongEma,
        OverlayCalendar,
        OverlayVolume,
        kOverlays
    };
    // The indicator tabs, by the number of their "TypeButton".
    enum Tab : int32_t {
        TabVolume,
        TabKdj,
        TabMacd,
        TabRsi,
        TabDmi,
        TabForeign,
        TabInvestment,
        TabDealers,
        TabMainforce,
        TabAtr,
        TabBias,
        TabBreakout,
        TabIndicatorData,
        TabEquivalent,
        TabTurnover,
        TabOverview,
    };
    // One level of the price-volume profile of the visible bars.
    struct ProfileLevel {
        float price { 0 };
        int32_t volume { 0 };
        int32_t height { 0 }; // the level's step in hundredths
        bool highlighted { false };
    };
    struct GridLine {
        std::string text;
        int32_t y { 0 };
    };
    // Top and bottom of a pane's scale.
    struct Range {
        float top { 0 };
        float bottom { 0 };
    };
    // What the visible-range pass writes besides the price axis.
    struct PaneRanges {
        int32_t volumeTop { 0 };
        Range mainforce, foreign, investment, dealer, indicatorData, macd, kdj, rsi, dmi, bias, atr, turnover;
        float netFlowTop { 0 };
        float netFlowBottom { 0 };
        int32_t equivalentTop { 0 };
        int32_t equivalentRatioTop { 0 };
    };

    ViewDetailUI();
    ~ViewDetailUI() override;

    std::string ClassName() const override { return "ViewDetailUI"; }
    UI* New() const override { return new ViewDetailUI(); }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    std::string LayoutFileName() const override { return "viewdetailui.xml"; }
    void FitToFrame() override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;

    // Own operations, in this order.
    virtual void SetStock(const std::string& code, int32_t period);
    virtual bool BuildMinuteBars();
    virtual bool BuildDailyBars();
    virtual bool BuildWeeklyBars();
    virtual bool BuildMonthlyBars();
    virtual bool UpdateLastBar();
    virtual void OnBack(VisualComponent* sender);
    virtual void OnDescriptionLink(const std::string& link);
    // The volume bars of the visible window in `panel`.
    virtual void PaintVolume(VisualComponent* panel);

    // The main frame hands a code over (page key 4): the daily chart of it.
    void ReceivePageData(const std::string& data, int32_t number) override;

    // Control handlers.
    void OnChartScroll();
    void OnGuideScroll();
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnChartMouseMove(int32_t x, int32_t y);
    void OnDateEditPress();
    void OnRestoreButton();
    void OnOverlayCheck();
    void OnPeriodButton(VisualComponent* button);
    void OnTabStripPress(int32_t x, int32_t y);
    void OnTabStripDrag(int32_t x, int32_t y);
    void OnTabStripRelease(int32_t x, int32_t y);
    void OnOverlayStripPress(int32_t x, int32_t y);
    void OnOverlayStripDrag(int32_t x, int32_t y);
    void OnOverlayStripRelease(int32_t x, int32_t y);
    // Painters of the layout's panels.
    void PaintMainChart(VisualComponent* panel);
    void PaintNetFlow(VisualComponent* panel);
    void PaintIndicatorPanel(VisualComponent* panel);
    void PaintTabStrip(VisualComponent* panel);
    void PaintOverlayStrip(VisualComponent* panel);
    void PaintGuideBar(VisualComponent* panel);
    // The indicator tabs' painters.
    void PaintKdj(VisualComponent* panel);
    void PaintMacd(VisualComponent* panel);
    void PaintRsi(VisualComponent* panel);
    void PaintDmi(VisualComponent* panel);
    void PaintForeign(VisualComponent* panel);
    void PaintInvestment(VisualComponent* panel);
    void PaintDealers(VisualComponent* panel);
    void PaintMainforce(VisualComponent* panel);
    void PaintAtr(VisualComponent* panel);
    void PaintBias(VisualComponent* panel);
    void PaintBreakout(VisualComponent* panel);
    void PaintIndicatorData(VisualComponent* panel);
    void PaintEquivalent(VisualComponent* panel);
    void PaintTurnover(VisualComponent* panel);

    // Data and series.
    void RebuildBars();
    void AccumulateTicks();
    void ShowLastBarLegend();
    void MergeMinuteTick(int32_t minutes, const std::string& date, int32_t hour, int32_t minute, int32_t second,
                         float price, int32_t cumulative);
    void ApplyNetFlow();
    // The visible range and navigation.
    void ComputeVisibleRange();
    void HitTestBar();
    void ShowPriceVolumeTip(int32_t pointerY);
    void LayoutTabStrip();
    void ClearTabStrip();
    void LayoutChartColumn();
    UI_ScrollCtrl* GetTabScrollCtrl();
    // The legend of a bar against the one before it, and the title line.
    void BuildLegend(const ChartBar& bar, const ChartBar* previous);
    void UpdateTitle();
    // Selects tab `button` of the tab strip.
    void SelectTab(VisualComponent* button);

    // What the painters, the tests and the state report read.
    StockInfo* Stock() const { return m_stock.get(); }
    int32_t PeriodIndex() const { return m_periodIndex; }
    int32_t SelectedTab() const { return m_selectedTab; }
    const std::vector<ChartBar>& Bars() const { return m_bars; }
    std::vector<ChartBar>& MutableBars() { return m_bars; }
    const std::vector<StripItem>& OverlayStrip() const { return m_overlayStrip; }
    const std::vector<StripItem>& TabStrip() const { return m_tabStrip; }
    const std::map<int32_t, int32_t>& TickPriceVolume() const { return m_tickPriceVolume; }
    const std::vector<ProfileLevel>& VolumeProfile() const { return m_volumeProfile; }
    int32_t VolumeProfileMax() const { return m_volumeProfileMax; }
    const std::vector<GridLine>& PriceGridLines() const { return m_priceGridLines; }
    const std::vector<VCColor>& EventColours() const { return m_eventColours; }
    const PaneRanges& Ranges() const { return m_ranges; }
    float ChartHigh() const { return m_chartHigh; }
    float ChartLow() const { return m_chartLow; }
    int32_t VisibleCount() const { return m_visibleCount; }
    float BarWidth() const { return m_barWidth; }
    bool CrosshairOn() const { return m_crosshairOn; }
    bool DetachedFromEnd() const { return m_detachedFromEnd; }
    const std::string& SubscriptionId() const { return m_subscriptionId; }
    int32_t ShortMinuteKeys() const { return m_shortMinuteKeys; }
    VCCheckBox* OverlayBox(Overlay overlay) const { return m_overlayBoxes[overlay]; }
    // Whether an overlay is offered for the period and ticked.
    bool OverlayOn(Overlay overlay) const;
    // The overlays and the tab numbers offered for a period, in strip order.
    static const std::vector<Overlay>& OverlaysOf(int32_t period);
    static const std::vector<int32_t>& TabsOf(int32_t period);
    // The volume axis top for the largest visible volume.
    static int32_t VolumeTopFor(int32_t largest);
    // The time picker once it was made.
    TimePickUI* TimePicker() const { return m_timePick.Peek(); }

protected:
    // The current form's data center (requests, lists) and the main form's
    // (the trading-day flag).
    GameCenter* CurrentCenter() const;
    static GameCenter* MainCenter();
    int32_t FirstVisible() const;
    int32_t ChartWidth() const;
    int32_t ChartHeight() const;
    // FitToFrame's steps after the background's height is set.
    void FitToBackground();
    // Showing without the main frame's title bar; hiding lets the feed go.
    void ShowPage(bool visible);
    // Bars, ranges and the visible window after a date range was chosen.
    void ShowDateRange(const std::string& startKey, const std::string& endKey);

    // -- controls besides the chart pages' own (any may be missing from a layout)
    VCHTMLViewer* m_legendViewers[kLegendViewers] {};
    VisualComponent* m_mousePanel { nullptr };
    VisualComponent* m_netFlowPanel { nullptr };
    VisualComponent* m_seperatePanels[2] {};
    VCEdit* m_startEdit { nullptr };
    VCEdit* m_endEdit { nullptr };
    VisualComponent* m_editLabel { nullptr };
    VCButton* m_typeButtons[kTypeButtons] {};
    VCCheckBox* m_overlayBoxes[kOverlays] {};
    VisualComponent* m_downLabels[2] {};

    // -- state
    std::unique_ptr<StockInfo> m_stock;
    std::unique_ptr<UI_ScrollCtrl> m_tabScroll;
    ChildHolder<TimePickUI> m_timePick { this };
    FeedHolder m_feeds;
    std::vector<StripItem> m_tabStrip;
    std::vector<StripItem> m_overlayStrip;
    std::string m_subscriptionId;
    float m_minuteTimers[kMinutePeriods] {};
    int32_t m_periodIndex { kDayPeriod };
    bool m_rebuildPending { false };
    std::vector<ChartBar> m_bars;
    // The main chart's candles and overlays of the last frame.
    candle::KeptCandles m_keptCandles;
    float m_barWidth { 0 };
    int32_t m_visibleCount { 0 };
    bool m_detachedFromEnd { false };
    int32_t m_pointerX { 0 };
    int32_t m_pointerY { 0 };
    int32_t m_crosshairX { 0 };
    int32_t m_crosshairY { 0 };
    bool m_crosshairOn { false };
    int32_t m_crosshairBar { 0 };
    // The bar whose legend the next update builds, by index into m_bars.
    std::optional<size_t> m_pendingLegendBar;
    std::map<int32_t, int32_t> m_tickPriceVolume; // price x 100 -> volume
    std::vector<ProfileLevel> m_volumeProfile;
    int32_t m_volumeProfileMax { 0 };
    bool m_ticksArrived { false };
    bool m_quoteChanged { false };
    bool m_ticksReady { false };
    int32_t m_ticksCounted { 0 };
    float m_chartHigh { 0 };
    float m_chartLow { 0 };
    int32_t m_highBarIndex { 0 };
    int32_t m_lowBarIndex { 0 };
    float m_seriesHigh { 0 };
    float m_seriesLow { 0 };
    PaneRanges m_ranges;
    // The indicator panel's painters, pointed at the bars and ranges above
    // each frame; they keep the shapes of the last one.
    AnalyseKPanes m_indicatorPanes;
    int32_t m_selectedTab { 0 };
    std::vector<GridLine> m_priceGridLines;
    std::vector<VCColor> m_eventColours;
    // "PriceViewer"'s layout text: the format of the price-volume read-out.
    std::string m_priceFormat;
    // Minute records of the last build whose key was too short to read.
    int32_t m_shortMinuteKeys { 0 };
    // The feed, the request chain of the stages and the replies over the
    // state above.
    StockChartFeed m_dataFeed;

private:
    void BindControls();
    StockChartFeed::State FeedState();
    StockChartFeed::Hooks FeedHooks();
    bool BuildPeriodBars(int32_t period);
    float TurnoverOf(int32_t volume, bool inShares) const;
    // The main chart's candles, overlays, markers, badges, dates and
    // extreme labels; its crosshair.
    void PaintPriceBars(VisualComponent* panel, const candle::PriceScale& scale, pane::PaneClip& clip);
    void PaintMainCrosshair(VisualComponent* panel, const candle::PriceScale& scale);
    // The bottom edge of the indicator panel: where dates and the crosshair's
    // date read-out sit.
    int32_t BottomOfIndicator() const;
    void DrawIndicatorTab(int32_t tab, VisualComponent* panel);
    // Tab 0's legend: the volume and the ticked volume averages.
    std::string VolumeLegend(const ChartBar& bar, const ChartBar* previous) const;
    // The strip entry under x (relative to the strip's panel), or null.
    const StripItem* StripEntryAt(const std::vector<StripItem>& strip, const VCScrollBar* bar, int32_t x) const;
};

// Registers the stock detail page with the main frame's page makers; called
// once by the shell.
void RegisterDetailScreens();
