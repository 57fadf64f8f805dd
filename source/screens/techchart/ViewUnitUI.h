#pragma once

#include "chart/ChartBar.h"
#include "net/FeedHolder.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <string>
#include <vector>

class GameCenter;
struct KBarRecord;
class StockInfo;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class VisualComponent;

// What a stock tile asks of the grid that holds it: the tile's delete button
// takes its stock out of the shown group.
class IStockTileOwner {
public:
    virtual ~IStockTileOwner() = default;
    virtual void RemoveStock(const std::string& code) = 0;
};

// One stock tile of the watch-list grid: a compact K chart of one of eight
// periods with four moving averages, an indicator pane, the quote line, a
// name line with two links and info lines of the bar under the crosshair.
// The bars come from the K-bar texts that the data center injects into the
// quote store, with the newest trade merged in. The grid owns the stock
// record and outlives the tile. Main thread only (frame update, UI
// messages, control events, painting).
class ViewUnitUI : public CustomUI {
public:
    enum DateMode : int32_t {
        Minute1,
        Minute5,
        Minute15,
        Minute30,
        Minute60,
        DayMode,
        WeekMode,
        MonthMode,
        kDateModes
    };
    enum IndicatorKind : int32_t { IndicatorVolume, IndicatorKd, IndicatorMacd, IndicatorRsi, IndicatorDmi, kIndicators };
    // Minutes of a bar in the minute modes, by date mode.
    static constexpr int32_t kModeMinutes[5] = { 1, 5, 15, 30, 60 };
    static constexpr int32_t kFirstVisibleBars = 60;
    static constexpr int32_t kFewestZoomBars = 10;
    static constexpr int32_t kHistoryCount = 999;
    static constexpr float kRequestSoon = 0.1f;
    static constexpr float kMinutePoll = 15.0f;
    // Messages to the grid and the main frame (the code as text).
    static constexpr int32_t kOpenInPageMessage = 10;
    static constexpr int32_t kOpenInPagePeriod = 6;

    ViewUnitUI();
    ~ViewUnitUI() override;

    UI* New() const override { return new ViewUnitUI(); }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnChildClosed(UI* child, int32_t result) override { CustomUI::OnChildClosed(child, result); }
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    std::string LayoutFileName() const override { return "viewunitui.xml"; }
    void OnLayoutChanged() override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float steps) override;
    std::string ClassName() const override { return "ViewUnitUI"; }
    void OnRelease() override;

    // Own operations, in this order: the index and futures tiles override them.
    virtual void BuildMinuteBars();
    virtual void BuildDailyBars();
    virtual void BuildWeeklyBars();
    virtual void BuildMonthlyBars();
    virtual void ApplyLastTick();
    virtual void ShowBarInfo(const ChartBar& bar, const ChartBar* previous);
    virtual void ComputeScales();
    virtual void LayoutPanes();
    virtual void PaintIndicatorPane(VisualComponent* panel);

    // What the grid calls.
    void SetStock(StockInfo* stock);
    void SelectDateMode(int32_t mode);
    void SelectIndicator(int32_t kind);

    // Series, window and crosshair.
    void RebuildSeries();
    void MergeMinuteTick(int32_t period, const std::string& date, int32_t hour, int32_t minute, int32_t second,
                         float price, int32_t dayVolume);
    void ApplyFundsNetFlow();
    void OnScrollChanged();
    void OnChartMouseMove(int32_t x, int32_t y);
    void OnChartDoubleClick(int32_t button, int32_t x, int32_t y);
    void PickBarAt();
    void PlaceCrosshair();
    void ShowLatestBarInfo();

    // Painting and the quote line.
    void PaintChart(VisualComponent* panel);
    void PaintFundsPane(VisualComponent* panel);
    void RefreshQuoteLine();

    // Control handlers.
    void OnDateButtonClick();
    void OnDatePicked();
    void OnTypeButtonClick();
    void OnTypePicked();
    void OnDeleteClick();
    // The grid that takes this tile's stock out of its group, when the tile
    // shows a stock and sits in such a grid; else null.
    IStockTileOwner* RemovingOwner() const;
    void OnSearchClick();
    void OnNameLink(const std::string& target);

    // What the painters, tests and benchmarks read.
    StockInfo* Stock() const { return m_stock; }
    int32_t GetDateMode() const { return m_dateMode; }
    const std::vector<ChartBar>& Bars() const { return m_bars; }
    const std::string& SubscriptionId() const { return m_subscriptionId; }
    int32_t VisibleBars() const { return m_visibleBars; }
    float BarWidth() const { return m_barWidth; }
    int32_t ScrollPosition() const;
    int32_t CrosshairIndex() const { return m_crosshairIndex; }
    bool CrosshairOn() const { return m_crosshairOn; }
    float PriceTop() const { return m_priceTop; }
    float PriceBottom() const { return m_priceBottom; }
    int32_t VolumeTop() const { return m_volumeTop; }
    float FundsTop() const { return m_fundsTop; }
    const std::vector<std::string>& AxisLabels() const { return m_axisLabels; }

protected:
    GameCenter* CurrentCenter() const;
    // The countdowns of SetStock (the date mode stays).
    void ResetCountdowns();
    void RunModeCountdown(float seconds);
    // The request of date mode `mode` for the tile's symbol: a minute
    // history, or day, week or month bars unless the store has them (then
    // the rebuild). Each kind of tile asks its own service.
    virtual RequestChain::Outcome AskModeBars(int32_t mode);
    // The window's first bar and how many of the visible slots hold bars.
    int32_t WindowCount() const;
    // The bar the crosshair asked to describe, once: its index, or -1 for
    // none (or one no longer in the series).
    int32_t TakePendingInfoBar();
    // Whether slot `slot` of the window reaches into the chart panel.
    bool SlotShown(int32_t slot) const;
    // [low, high] widened to the bar's prices and its 5- to 60-bar averages
    // (values of 0 or below stand for none).
    static void WidenPriceRange(const ChartBar& bar, float& high, float& low);
    // A daily, weekly or monthly series from a K-bar text (each bar's amount
    // the row's "price"); an empty text or one with a damaged row leaves the
    // series as it is and gives false.
    bool BuildPeriodBars(const std::string& text, int32_t mode);
    // Minute bars of the date mode from parsed rows (each bar's amount the
    // row's "price"); false, the series as it was, for no rows, a damaged
    // row, or a newest row that is already the last bar's (newestKeyed: the
    // last bar with a key; else the last bar).
    bool BuildMinuteBarsFrom(const std::vector<KBarRecord>& records, bool newestKeyed);
    // A live trade at `price` into the minute bar labelled hour:minute of
    // `date`: the newest bar when it is that bar (its close, high and low
    // moved to the price), else a new bar at the end opened at the price.
    // True for a new bar.
    bool TakeMinuteTick(const std::string& date, int32_t hour, int32_t minute, float price);
    // The bar before the newest, null for none.
    const ChartBar* BarBeforeNewest() const;
    // Whether a bar belongs to the day of `date` ("YYYY/MM/DD ...").
    static bool SameDay(const ChartBar& bar, const std::string& date);
    std::string IndicatorLine(const ChartBar& bar, const ChartBar* previous) const;
    void WriteViewer(VCHTMLViewer* viewer, const std::vector<std::string>& lines);
    void ApplyLayoutFonts();

    // Controls of the layout (owned by it).
    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_minPanel { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    VisualComponent* m_trianglePanel { nullptr };
    VisualComponent* m_mainPanels[7] {};
    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_fundsPanel { nullptr };
    VisualComponent* m_volumePanel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VCButton* m_deleteButton { nullptr };
    VCButton* m_searchButton { nullptr };
    VCButton* m_dateTimeButton { nullptr };
    VCButton* m_dateTimeArrowButton { nullptr };
    VCListBox* m_dateListBox { nullptr };
    VCButton* m_typeButton { nullptr };
    VCButton* m_typeArrowButton { nullptr };
    VCListBox* m_typeListBox { nullptr };
    VCHTMLViewer* m_nameViewer { nullptr };
    VCHTMLViewer* m_realTimeViewer { nullptr };
    VCHTMLViewer* m_priceViewer { nullptr };
    VCHTMLViewer* m_fundsViewer { nullptr };
    VCHTMLViewer* m_volumeViewer { nullptr };
    bool m_dateListOpen { false };
    bool m_typeListOpen { false };

    std::string m_subscriptionId;
    FeedHolder m_feeds;
    // One step per date mode, of which only the shown mode's asks (choosing
    // a mode arms them all anew): a minute mode polls again in 15 s during
    // the session (09:00 to 13:31), else idles; day, week and month idle
    // after their request. Then the funds step, armed once the 1-minute
    // bars are built.
    static constexpr size_t kFundsStep = kDateModes;
    RequestChain m_asks;
    int32_t m_dateMode { 0 };
    int32_t m_indicatorKind { 0 };
    bool m_needsRebuild { false };
    std::vector<ChartBar> m_bars;
    float m_barWidth { 0 };
    int32_t m_visibleBars { 0 };
    bool m_holdPosition { false };
    int32_t m_pointerX { 0 };
    int32_t m_crosshairX { 0 };
    bool m_crosshairOn { false };
    int32_t m_crosshairIndex { -1 };
    // The bar whose info the next update shows, as an index into m_bars; -1
    // none. Every rebuild clears it, and it is checked against the count.
    int32_t m_pendingInfoBar { -1 };
    float m_priceTop { 0 };
    float m_priceBottom { 0 };
    int32_t m_volumeTop { 0 };
    float m_macdTop { 0 }, m_macdBottom { 0 };
    float m_kdTop { 110 }, m_kdBottom { -10 };
    float m_rsiTop { 100 }, m_rsiBottom { 0 };
    float m_dmiTop { 0 }, m_dmiBottom { 0 };
    float m_fundsTop { 0 }, m_fundsBottom { 0 };
    StockInfo* m_stock { nullptr }; // the grid's; never freed here
    std::vector<std::string> m_axisLabels;
};

// The name line's links of a tile or cell: "1=..." sends the code to the
// main frame's stock-list page, "2=..." to its industry page; false, nothing
// sent, for any other target (or one shorter than 3 characters).
bool SendNameLinkMessage(CustomUI& screen, const std::string& target, const std::string& code);

// The price and funds scales of a window (ComputeScales' arithmetic, kept
// apart so that it can be checked on plain numbers).
namespace tilescale {
// (largest / 2) x 2 + 2.
int32_t VolumeTop(int32_t largestVolume);
// The funds range: whole tens above the larger magnitude, at most 100; 100
// when no bar has a funds amount.
float FundsRange(bool any, float largest, float smallest);
} // namespace tilescale
