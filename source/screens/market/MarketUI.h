#pragma once

#include "engine/documents/NodeValue.h"
#include "net/FeedHolder.h"
#include "screens/market/BreadthTrend.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class DataNode;
class GameCenter;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VisualComponent;

namespace market {

// One point of an intraday index chart: seconds since the chart's start,
// the price and an hour label ("" between whole hours).
struct ChartPoint {
    std::string label;
    int32_t seconds { 0 };
    float price { 0 };
};

// A price mark of a chart: its text and its offset from the panel's top.
struct ScaleMark {
    std::string text;
    int32_t offset { 0 };
};

// One index chart: points in arrival order, five marks (or none) and the
// price range the panel spans.
struct IndexChart {
    std::vector<ChartPoint> points;
    std::vector<ScaleMark> marks;
    float top { 0 };
    float bottom { 0 };
};

struct SectorRow {
    std::string name;
    float netAmount { 0 };
    float second { 0 };
    float third { 0 };
    float fourth { 0 };
};

struct WeightRow {
    std::string symbol;
    std::string name;
    std::string id;
    // Set until the row's first quote: a row without one is not drawn (it
    // would read 0.00% for a stock that may well have moved).
    bool noQuote { true };
    float changePercent { 0 };
    std::string changeText { "0.00%" };
};

struct BucketCount {
    int32_t bucket { 0 };
    int32_t count { 0 };
};

struct FuturesRow {
    std::string name;
    std::string feedSymbol;
    std::string stockName;
    double reference { 0 };
    double price { 0 };
    float change { 0 };
    float changePercent { 0 };
    int32_t volume { 0 };
    // Set by the row's first quote with a price; until then the row is not
    // listed (it would read as a future with no trade and no price).
    bool quoted { false };
    std::string id;
    std::string destination;
    std::string code;
};

struct ContributionItem {
    std::string symbol;
    std::string name;
    std::string pointText;
    // Fills the item from one list member; false when "point" does not read
    // as a sign and a number (the item is then not listed).
    bool Parse(const DataNode& node);
};

struct IndexColumnControls;

// A feed subscription kept by the screen: an empty id subscribes again at
// the next update.
struct FeedSlot {
    std::string id;
    std::string destination;
};

// The index range of a day: the reference price plus and minus one more
// whole percent than the day's larger excursion, in five marks over a
// panel `height` pixels high. With equal excursions hi and lo stay unless
// `centreAlways`. Without a reference price there is no range and no mark.
void IndexRange(float hi, float lo, float ref, int32_t height, IndexChart& chart, bool centreAlways = false);
// Adds a point, or replaces the price of the point at the same second.
void PutChartPoint(std::vector<ChartPoint>& points, const ChartPoint& point);
// The points of an index's minute lines ("YYYYMMDDhhmmss,price,..."); the
// lines after 13:30 fold into the last point, those after 13:59 are ignored.
void BuildIndexPoints(const std::vector<std::string>& lines, std::vector<ChartPoint>& points);
// printf of a layout's four-text format, cut to fit 255 bytes without
// splitting a UTF-8 character. The format is the layout's: conversions are
// checked against the argument kinds.
std::string FormatViewerLine(const std::string& format, const std::string& colour1, const std::string& value,
                             const std::string& colour2, const std::string& change);
// The page argument of a bucket caption: "+2" gives "up2", "-8" "down8".
std::string BucketArgument(const std::string& caption);
// A count of stocks as the breadth screens show it ("%d家"); a dash for a
// total that is below zero or past 32 bits.
std::string CountText(int64_t count);
// The futures rows of the ranking texts ("stock,symbol"); texts without a
// comma, or whose symbol has fewer than three characters or no futures
// record, give no row.
std::vector<FuturesRow> FuturesRowsOf(const std::vector<std::string>& ranking);
// Parses a contribution body into its two lists; false (both empty) when it
// is not a JSON object.
bool ParseContributions(const std::string& body, std::vector<ContributionItem>& up,
                        std::vector<ContributionItem>& down);
// The text of a member of a JSON object node, empty when it has none.
const NodeValue& MemberText(const DataNode& node, const char* name);
// Hands each element of a contribution body's "upList" and "downList" to
// `visit` in message order; false when the body is not a JSON object.
bool VisitContributions(const std::string& body, const std::function<void(bool up, const DataNode& element)>& visit);
// The colour ("#rrggbb") and text of a change: an up or down arrow with the
// signed change and percent, or " 0.00(0.00%)" in white for none.
void ChangeText(double change, double percent, std::string& colour, std::string& text);
// Trend maximum for the largest minute value: the next multiple of 4 above.
int32_t TrendMaximum(int32_t top);

} // namespace market

// The market overview: the TSE, OTC and TXF intraday charts with their
// quote lines, the sector and weight-stock rankings, the up/down breadth and
// its trend, money flow and institutional figures, the stock-futures list
// and the index contributions. Fed by the index and futures feeds and by
// data-center requests on countdowns. Main thread only.
class MarketUI : public CustomUI {
public:
    static constexpr int32_t kBuckets = 12;
    static constexpr int32_t kTrendMinutes = 271; // 09:00 to 13:30
    static constexpr int32_t kRealLabels = 6;
    static constexpr int32_t kGroupPanels = 6;
    static constexpr int32_t kVLinePanels = 4;
    static constexpr int32_t kContributionRows = 5;

    // Feed slots, in subscription order.
    enum Slot : int32_t { SlotTse, SlotOtc, SlotTxfQuote, SlotTxfBars, SlotTseContribution, SlotOtcContribution,
                          kSlots };
    // Sort keys of the sector ranking.
    enum SectorKey : int32_t { SectorNone, SectorNetFlow, SectorNetRatio, SectorSpread };
    // Countdowns, in the order they run.
    enum Timer : int32_t {
        TimerRealMarks,
        TimerWeightSymbols,
        TimerMoneyFlow,
        TimerFuturesRanking,
        TimerCorporate,
        TimerMarketCorporate,
        TimerUpDown,
        TimerFuturesRefresh,
        TimerFuturesSort,
        TimerWeightSort,
        kTimers
    };
    enum Stamp : int32_t { StampSector, StampMoneyFlow, StampUpDown, kStamps };

    // Child screens the market library cannot name (they live in libraries
    // built on this one): made on first use through these hooks.
    using ChildMaker = std::function<CustomUI*()>;
    using SymbolsSetter = std::function<void(CustomUI*, const std::vector<std::string>&)>;
    static void SetTopStockMaker(ChildMaker make, SymbolsSetter setSymbols);
    static void SetContributionMaker(ChildMaker make);

    MarketUI();
    ~MarketUI() override;

    std::string ClassName() const override { return "MarketUI"; }
    UI* New() const override { return new MarketUI(); }
    std::string LayoutFileName() const override { return "marketui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;

    // Data flow.
    bool ShouldRefresh(Stamp stamp, bool quiet) const;
    // Index charts and quote lines.
    void OnIndexTopic(const std::string& id);
    void BuildIndexSeries(std::vector<market::ChartPoint>& points, const std::string& destination);
    void UpdateTSEChart();
    void UpdateOTCChart();
    void UpdateTXFViewer();
    void BuildTXFSeries();
    void OnPaintTSEChart(VisualComponent* panel);
    void OnPaintOTCChart(VisualComponent* panel);
    void OnPaintTXFChart(VisualComponent* panel);
    // Rankings.
    void BuildSectorRows();
    void SortSectorsByNetFlow();
    void SortSectorsByNetRatio();
    void SortSectorsBySpread();
    void OnNetFlowButton(VisualComponent* sender);
    void OnNetRatioButton(VisualComponent* sender);
    void OnSpreadButton(VisualComponent* sender);
    void OnPaintIndustryInfo(VisualComponent* panel);
    void OnPressIndustryInfo(VisualComponent* panel, int32_t x, int32_t y);
    void BuildWeightRows();
    void RefreshWeightRow(market::WeightRow& row);
    void SortWeightRows();
    void OnPaintWeightStocks(VisualComponent* panel);
    void OnPressWeightStocks(VisualComponent* panel, int32_t x, int32_t y);
    // Breadth and money flow.
    // The counts come without the trend's points, which the trend line's
    // reply asked next brings: the trend drawn stays until then.
    void BuildUpDownBuckets();
    void BuildUpDownData();
    void OnPaintUpDown(VisualComponent* panel);
    void OnPressUpDown(VisualComponent* panel, int32_t x);
    void OnPaintUpDownTrend(VisualComponent* panel);
    void OnMoveUpDownTrend(VisualComponent* panel, int32_t x);
    void OnDoubleClickUpDownTrend(VisualComponent* panel, int32_t x);
    void OnTypeButton(VisualComponent* sender);
    void UpdateInstitutionalLabels();
    // Futures and contributions.
    void BuildFuturesRows();
    void RefreshFuturesRow(market::FuturesRow& row);
    void FillFuturesList();
    void LayFuturesColumns();
    void OnDrawFuturesCell(VisualComponent* list, int32_t index, const DisplayRect& cell);
    void OnPaintContribution(VisualComponent* panel);
    void OnPressContribution(VisualComponent* panel, int32_t x, int32_t y);
    // "name code" in `label`, the name shortened when it does not fit.
    static void SetNameBeforeCode(VCLabel& label, const std::string& name, const std::string& code);
    void OnContribButton(VisualComponent* sender);
    // Buttons.
    void OnTrackButton(VisualComponent* sender);
    void OnFullButton(VisualComponent* sender);
    void OnTop50Button(VisualComponent* sender);
    void OnViewButton(VisualComponent* sender);
    void OnViewFutureButton(VisualComponent* sender);
    void OnViewContribButton(VisualComponent* sender);
    void OnInfoButton(VisualComponent* sender);

    // What the painters, the tests and the state report read.
    const market::IndexChart& Chart(int32_t slot) const { return m_charts[ChartIndex(slot)]; }
    const market::FeedSlot& FeedSlotAt(Slot slot) const { return m_slots[slot]; }
    const std::vector<market::SectorRow>& SectorRows() const { return m_sectorRows; }
    const std::vector<market::WeightRow>& WeightRows() const { return m_weightRows; }
    const std::vector<market::BucketCount>& Buckets() const { return m_buckets; }
    const std::vector<int32_t>& TrendSeries(int32_t k) const { return m_trend.SeriesAt(k); }
    int32_t TrendMax() const { return m_trend.Scale(); }
    const std::vector<market::FuturesRow>& FuturesRows() const { return m_futuresRows; }
    const std::vector<market::ContributionItem>& Contributions(bool otc, bool up) const
    {
        return m_contributions[(otc ? 2 : 0) + (up ? 0 : 1)];
    }
    float TimerValue(Timer t) const { return m_timers[t]; }
    // The sectors' long ranking (again every 30 s), then their short one;
    // the chain runs after the real marks, before the other requests.
    enum SectorStep : size_t { SectorLongStep, SectorShortStep };
    float SectorCountdown(SectorStep s) const { return m_sectors.Countdown(s); }
    const std::string& StampText(Stamp s) const { return m_stamps[s]; }
    SectorKey SortedBy() const;
    // For the painters' tests: the chart data and the panels they paint.
    market::IndexChart& MutableChart(int32_t slot) { return m_charts[ChartIndex(slot)]; }
    VisualComponent* ChartPanel(int32_t slot) const { return m_chartPanels[ChartIndex(slot)]; }
    std::vector<market::WeightRow>& MutableWeightRows() { return m_weightRows; }
    std::vector<market::FuturesRow>& MutableFuturesRows() { return m_futuresRows; }
    std::vector<market::ContributionItem>& MutableContributions(bool otc, bool up)
    {
        return m_contributions[(otc ? 2 : 0) + (up ? 0 : 1)];
    }
    int32_t ContributionPitch() const;

protected:
    GameCenter* CurrentCenter() const;
    static GameCenter* MainCenter();
    // Steps 3 to 7 of laying the screen out, shared with the detached window.
    void StackSections();
    market::IndexColumnControls ColumnControls() const;
    void RenewToken();
    void ReArm();
    static size_t ChartIndex(int32_t slot) { return slot == SlotOtc ? 1 : slot == SlotTse ? 0 : 2; }

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_bgBasePanel { nullptr };
    market::FeedSlot m_slots[kSlots];

private:
    void BindControls();
    void RunTimers(float seconds);
    void RunSlots();
    void SortSectors(SectorKey key);
    void PickSectorButton(VCButton* pressed);
    float SectorValue(const market::SectorRow& row, SectorKey key) const;
    bool ChartVisible(const VisualComponent* panel) const;
    void SetStamp(Stamp stamp);
    void ReplyFailed(int32_t result, Timer retry);
    void ReplyFailed(int32_t result, SectorStep retry);
    std::vector<RequestChain::Step> SectorSteps();
    market::TrendStamps TrendStampsOf() const;
    void EmptyIds();
    // 0 TSE, 1 OTC, -1 neither button down.
    int32_t ChosenContributionMarket() const;

    // -- controls
    VisualComponent* m_chartPanels[3] {};
    VCHTMLViewer* m_viewers[3] {};
    VCButton* m_netFlowButton { nullptr };
    VCButton* m_netRatioButton { nullptr };
    VCButton* m_spreadButton { nullptr };
    VCButton* m_trackButton { nullptr };
    VCLabel* m_emptyLabel { nullptr };
    VisualComponent* m_seperatePanels[2] {};
    VisualComponent* m_industryPanel { nullptr };
    VCLabel* m_industryNameLabel { nullptr };
    VCLabel* m_industryNumLabel { nullptr };
    VCButton* m_fullButton { nullptr };
    VCButton* m_top50Button { nullptr };
    VisualComponent* m_weightPanel { nullptr };
    VCLabel* m_stockNameLabel { nullptr };
    VCLabel* m_weightScoreLabel { nullptr };
    VisualComponent* m_markLabel { nullptr };
    VisualComponent* m_weightRangeLabels[3] {};
    VisualComponent* m_udPanel { nullptr };
    VisualComponent* m_ratePanel { nullptr };
    VCLabel* m_bullLabel { nullptr };
    VCLabel* m_bearLabel { nullptr };
    VCLabel* m_udNumLabel { nullptr };
    VCButton* m_viewButton { nullptr };
    VCLabel* m_udLabels[kBuckets] {};
    VisualComponent* m_udTrendPanel { nullptr };
    VCLabel* m_trendLabel { nullptr };
    VCLabel* m_trendDateLabel { nullptr };
    VCHTMLViewer* m_infoViewer { nullptr };
    VCButton* m_typeButtons[2] {};
    VisualComponent* m_groupPanels[kGroupPanels] {};
    VisualComponent* m_vLinePanels[kVLinePanels] {};
    VisualComponent* m_stdPanel { nullptr };
    VCLabel* m_netFlowLabels[3] {};
    VCLabel* m_financingLabel { nullptr };
    VCLabel* m_marginLabel { nullptr };
    VCLabel* m_corporateLabel { nullptr };
    VCLabel* m_foreignLabel { nullptr };
    VCLabel* m_trustLabel { nullptr };
    VCLabel* m_selfLabel { nullptr };
    VCLabel* m_sumLabel { nullptr };
    VCListBox* m_futureListBox { nullptr };
    VCButton* m_viewFutureButton { nullptr };
    VCLabel* m_updateLabel { nullptr };
    VisualComponent* m_txfUpdateLabel { nullptr };
    VCLabel* m_realLabels[kRealLabels] {};
    VisualComponent* m_xPanel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VisualComponent* m_yLabel { nullptr };
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_rankLabel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_pointLabel { nullptr };
    VCButton* m_viewContribButton { nullptr };
    VCButton* m_infoButtons[2] {};
    VCButton* m_contribButtons[2] {};
    VCLabel* m_twseLabel { nullptr };
    VCLabel* m_timeLabel { nullptr };

    // -- state
    market::IndexChart m_charts[3]; // TSE, OTC, TXF
    std::vector<market::SectorRow> m_sectorRows;
    float m_sectorFirst { 0 };
    float m_sectorLast { 0 };
    std::vector<market::WeightRow> m_weightRows;
    std::vector<market::BucketCount> m_buckets;
    int32_t m_bucketMax { 0 };
    market::BreadthTrend m_trend;
    std::vector<market::FuturesRow> m_futuresRows;
    std::vector<market::ContributionItem> m_contributions[4]; // TSE up, TSE down, OTC up, OTC down
    float m_timers[kTimers] {};
    // The clock's second of the weight rows' last sort (-1: none yet).
    time_t m_weightSortSecond { -1 };
    RequestChain m_sectors;
    std::string m_stamps[kStamps];
    // A failing breadth count was told; its next good reply clears it.
    bool m_upDownFailureTold { false };
    std::vector<int32_t> m_futureColumns;
    FeedHolder m_feeds;
    CustomUI* m_topStock { nullptr };     // a child once made
    CustomUI* m_contribution { nullptr }; // a child once made
};

// Registers the market pages (the page frame and its overview page, the
// index header, the breadth, volume-energy and calendar pages) and the
// detached market overview (type 3); called once by the shell.
void RegisterMarketScreens();
