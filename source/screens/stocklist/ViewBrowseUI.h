#pragma once

#include "chart/StockInfo.h"
#include "net/FeedHolder.h"
#include "net/StockTick.h"
#include "screens/stocklist/FivePricePanel.h"
#include "screens/stocklist/TradeCells.h"
#include "screens/frame/PageInterfaces.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;

// One stock at a time out of the caller's code list: a title line, the
// intraday chart with its volume bars, the best five, the day's trades and
// six groups of related instruments, each a small sortable quote table.
// Main thread only: control events, the frame update, painting and UI
// messages; the quote store and record lists are read through their locks.
class ViewBrowseUI : public CustomUI, public IBrowsePage {
public:
    // The shown stock's record and the row record of every group.
    class MyStockInfo : public StockInfo {
    public:
        void Reset(bool placeholder) override;
        // From the quote store (stock rows) or the futures feed.
        void RefreshQuote();
        void RefreshFutureQuote();
        // A match-list record (JSON) for a row that has no quote yet.
        void ApplyMatchRecord(const std::string& text);
        // Price, change and volume texts from price, reference and volume.
        void BuildQuoteTexts(bool emergingLots);

        std::string groupName;
        std::string bondId;
        std::string futureStockNo;
        std::string futureSubscription;
        std::string futureDestination;
        std::string warrantSymbol;
        // Feed symbol (the display code is StockInfo::code) and the id the
        // stock feed gave it; empty while not subscribed.
        std::string symbol;
        std::string subscribedSymbol;
        float noQuoteSeconds { 0 };
        bool quoteReceived { false };
        bool visible { false };
        int32_t creationIndex { 0 };
        int32_t position { 0 };
    };

    struct BrowseGroup {
        enum Kind : int32_t { Stocks = 0, Futures = 1, Bonds = 2, Warrants = 3 };
        enum SortState : int32_t { FirstOrder = 0, ReverseOrder = 1, CreationOrder = 2 };
        enum Column : int32_t { SymbolColumn = 0, PriceColumn = 1, ChangeColumn = 2, VolumeColumn = 3 };
        std::string title;
        std::string caption;
        int32_t kind { Stocks };
        int32_t sortState { FirstOrder };
        int32_t sortColumn { VolumeColumn };
        std::vector<std::unique_ptr<MyStockInfo>> rows;
    };

    struct ChartPoint {
        std::string timeText;
        std::string timeLabel;
        std::string text3;
        int32_t seconds { 0 };
        float open { 0 };
        float close { 0 };
        float high { 0 };
        float low { 0 };
        int32_t cumulativeVolume { 0 };
        int32_t volume { 0 };
        float average { 0 };
    };
    struct AxisLabel {
        std::string text;
        int32_t position { 0 };
    };
    struct PriceRange {
        double top { 0 };
        double bottom { 0 };
    };

    static constexpr int32_t kGroupCount = 6;
    static constexpr int32_t kGroupColumns = 5;
    static constexpr int32_t kPriceLabels = 11;
    static constexpr int32_t kMainSpanSeconds = 16200;
    static constexpr int32_t kEmergingSpanSeconds = 21600;
    static constexpr float kFirstRequestDelay = 0.1f;
    static constexpr float kMinuteBarsPeriod = 15;
    static constexpr float kFundsFlowPeriod = 60;
    // Another period's reply: the daily K-line is asked again after this
    // long.
    static constexpr float kDailyKLineRetry = 5;
    static constexpr float kQuoteSilence = 10;
    static constexpr float kFeedReshowPause = 10;
    static constexpr int32_t kDailyKLineBars = 999;
    static constexpr double kPriceEpsilon = 0.0001;
    // Title-bar buttons while the page shows: exit, log-out and search.
    static constexpr int32_t kTitleButtons = 13;

    ViewBrowseUI();
    ~ViewBrowseUI() override;

    std::string ClassName() const override { return "ViewBrowseUI"; }
    UI* New() const override { return new ViewBrowseUI(); }
    std::string LayoutFileName() const override { return "viewbrowseui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;

    virtual void OpenDetail();
    virtual void OnTitleLink(const std::string& link);

    // -- navigation and groups
    void SetStocks(const std::string& code, const std::vector<std::string>& codes) override;
    int32_t ShowStock(const std::string& code);
    void ShowPrevious();
    void ShowNext();
    void OnPlusButton();
    void ClearGroups();
    void BuildGroups();

    // -- chart
    void ComputeRanges();
    void LayoutAxes();
    void BuildTimeLabels(bool fromTexts);
    void OnModeButton();
    void SelectLastPoint();
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnChartMove(int32_t x, int32_t y);
    void PickPoint();
    void ShowPointInfo();
    void PlaceLimitMark();
    void PaintChart(VisualComponent* panel);
    void PaintVolume(VisualComponent* panel);
    void PaintDepth(VisualComponent* panel);
    void PaintTradeCell(VisualComponent* list, const VCHandlerArgs& args);
    void PaintGroupRows(int32_t group, VisualComponent* area);
    void PaintGroupHeader(int32_t group, VisualComponent* strip, const VCHandlerArgs& args);

    // -- update, feeds and replies
    void BuildChartPoints();
    void UpdateLivePoint();
    void UpdateTitle();
    void UpdateDepth();
    void ApplyMatchList();
    void ShowWarrantFundsFlow();
    void SortGroup(BrowseGroup& group);
    void OnGroupHeaderPress(int32_t group, int32_t x);
    // Whether the minute bars are asked for again now: on a trading day
    // from 09:00 to the close (15:05 for emerging stocks, else 13:35).
    bool MinuteBarsDue() const;
    // The trade list: new trades of the quote store are appended.
    void RefreshTradeList();

    // -- state
    const std::string& CurrentCode() const { return m_currentCode; }
    MyStockInfo& Stock() { return m_stock; }
    const std::vector<std::unique_ptr<BrowseGroup>>& Groups() const { return m_groups; }
    const std::vector<ChartPoint>& Points() const { return m_points; }
    const std::vector<AxisLabel>& PriceLabels() const { return m_priceLabels; }
    // Trades listed, oldest first, six encoded cells each.
    const std::vector<std::string>& TradeCells() const { return m_trades.Cells(); }
    size_t TradeCount() const { return m_trades.Count(); }
    FivePricePanel& Depth() { return m_depth; }
    VCHTMLViewer* TitleViewer() const { return m_mainViewer; }
    VCHTMLViewer* DescriptionViewer() const { return m_description; }
    VCListBox* DetailList() const { return m_detailList; }
    VCButton* ModeButton() const { return m_modeButton; }
    const std::string& FivePriceSubscription() const { return m_fivePriceSubscription; }
    const FeedHolder& Feeds() const { return m_feeds; }
    // The last title document and the subscription text of the groups.
    const std::string& TitleDocument() const { return m_titleDocument; }
    const std::string& MatchListText() const { return m_matchListText; }

    PriceRange limitRange;
    PriceRange tightRange;
    double top { 0 };
    double bottom { 0 };
    double reference { 0 };
    int32_t spanSeconds { kMainSpanSeconds };
    float pixelsPerSecond { 0 };
    int32_t volumeScale { 0 };
    int32_t highIndex { 0 };
    int32_t lowIndex { 0 };
    std::string priceFormat;
    bool crosshairOn { false };
    int32_t mouseX { -1 };
    int32_t mouseY { -1 };
    int32_t crosshairX { -1 };
    int32_t crosshairY { -1 };
    int32_t selectedIndex { -1 };
    bool noData { false };

    // The daily K-line and the trade details, each a chain of one step: a
    // failure is told once and asked again after 2 s, then 4 ... at most
    // 60 s. The trade details wait for the minute bars.
    static constexpr size_t kOnlyStep = 0;
    RequestChain dailyKLineAsk;
    RequestChain matchDetailsAsk;
    float sellBuyTimer { 0 };
    float minuteBarsTimer { 0 };
    float warrantIssuesTimer { 0 };
    float warrantFundsFlowTimer { 0 };
    bool chartRebuild { false };
    bool tradeListDirty { false };
    bool ticksArrived { false };
    bool axisBuilt { false };

protected:
    // The data center of requests and replies.
    GameCenter* Center() const;
    void BindControls();
    void ResetShownData(int32_t noDataText);
    // The show/hide steps both forms share: hidden, the feeds are given
    // back; shown, the screen is fitted. True when shown.
    bool ShowOrHide(bool visible);
    void ServeGroupRows();
    void ForgetSubscriptions();
    void SetNoDataTexts(int32_t text);
    void FitBands(int32_t contentHeight);
    void DrawLabel(VCLabel* label, const std::string& text, int32_t left, int32_t top);
    static void RunTimer(float& timer, float seconds, bool& fired);
    RequestChain::Outcome AskDailyKLine();
    RequestChain::Outcome AskMatchDetails();

    std::vector<std::string> m_codes;
    std::string m_currentCode;
    MyStockInfo m_stock;
    std::vector<std::unique_ptr<BrowseGroup>> m_groups;
    std::vector<ChartPoint> m_points;
    ChartPoint m_livePoint;
    bool m_hasLivePoint { false };
    std::vector<AxisLabel> m_priceLabels;
    std::vector<AxisLabel> m_timeLabels;
    // Chart points as bars for the shared intraday line, rebuilt with them.
    std::vector<ChartBar> m_lineBars;
    tradecells::TradeList m_trades;
    FivePricePanel m_depth;
    std::string m_fivePriceSubscription;
    std::string m_titleDocument;
    std::string m_matchListText;
    float m_reshowPause { 0 };
    bool m_reshowPending { false };
    FeedHolder m_feeds;

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VCLabel* m_yLabel { nullptr };
    VisualComponent* m_realTimePanel { nullptr };
    VisualComponent* m_volumePanel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VisualComponent* m_limitPanel { nullptr };
    VisualComponent* m_vSeperatePanel { nullptr };
    VisualComponent* m_vLinePanel { nullptr };
    VCHTMLViewer* m_description { nullptr };
    VCHTMLViewer* m_mainViewer { nullptr };
    VisualComponent* m_fivePricePanel { nullptr };
    VCLabel* m_noDataLabel1 { nullptr };
    VCButton* m_modeButton { nullptr };
    VCListBox* m_detailList { nullptr };
    VisualComponent* m_groupPanels[kGroupCount] {};
    VisualComponent* m_groupListPanels[kGroupCount] {};
    VCLabel* m_groupLabels[kGroupCount] {};
    VCLabel* m_groupNameLabels[kGroupCount] {};
    VCListBox* m_groupListBoxes[kGroupCount] {};
    VCScrollBar* m_groupScrollBars[kGroupCount] {};
    VCLabel* m_itemLabel { nullptr };
    VCLabel* m_noDataLabel { nullptr };
    VCButton* m_arrowButton { nullptr };
    VCButton* m_plusButton { nullptr };
};

// The browse screen in a detached window: no page navigation and no
// add-to-watch-list button; laid out to the window's own size.
class ViewBrowseIndependentUI : public ViewBrowseUI {
public:
    std::string ClassName() const override { return "ViewBrowseIndependentUI"; }
    UI* New() const override { return new ViewBrowseIndependentUI(); }
    void OnShow(bool visible) override;
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;
    bool IsInFrame() const override { return false; }
    void OpenDetail() override { }
    void OnTitleLink(const std::string&) override { }
};

// Page key 10 and detached type 1; called once by the shell before the main
// frame is made.
void RegisterBrowseScreens();
// Opens the add-to-watch-list dialog for a code over a screen; the watch-list
// screens set it (without it the plus button does nothing).
void SetBrowseAddStockOpener(std::function<void(CustomUI& owner, const std::string& code)> opener);
