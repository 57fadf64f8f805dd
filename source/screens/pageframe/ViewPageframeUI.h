#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockGroup.h"
#include "net/FeedHolder.h"
#include "screens/frame/PageInterfaces.h"
#include "screens/pageframe/PageframeSeries.h"
#include "screens/stocklist/ViewStockUI.h"
#include "screens/watchlist/ChildScreen.h"
#include "screens/watchlist/GroupWriter.h"
#include "ui/ChildHolder.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VCButton;
class VCEdit;
class VCHTMLViewer;
class VCListBox;
class VisualComponent;

// One watch-list group as a page frame shows it.
struct PageframeGroup {
    RefPtr<GameCenter::StockGroup> record; // null for a group made without one
    std::string id;
    std::string name;
    int32_t sort { 0 };
    bool selected { false };
    bool skipOnUpload { false };
    std::vector<std::string> codes;
    // Tab strips of the strategy pages (id is the strategy key, name the
    // caption): the tab's place in strip coordinates, "1" once the group's
    // first request went out, and whether it is asked again while trading.
    int32_t left { 0 };
    int32_t width { 0 };
    std::string marker;
    bool timed { false };
    // Partner strategy groups: the display texts of the group's key (N + 1)
    // and of its button bits (N + 2).
    int32_t keyTextId { 0 };
    int32_t buttonsTextId { 0 };

    PageframeGroup() = default;
    explicit PageframeGroup(GameCenter::StockGroup* group);
    // A group with every field empty; subclasses fill names themselves.
    static std::unique_ptr<PageframeGroup> PageframeGroupEmpty();
};

// One analysis tab: its button and the class name from the button's hint.
struct PageframeTab {
    VCButton* button { nullptr };
    std::string className;
};

// One analysis screen of a page, made once and created on first open.
struct PageframeAnalysisEntry {
    std::unique_ptr<CustomUI> screen;
    bool open { false };
    // Opened over the whole page (the stock list too), not the analysis area.
    bool wholePage { false };
};

// The page of the main window that shows a watch-list group beside one
// stock: group selector, stock list, search box, a header describing the
// current stock, analysis tabs and one analysis screen at a time. Every
// stock-list page derives from it. Main thread only.
class ViewPageframeUI : public CustomUI, public IStockListOwner, public IWatchlistPage {
public:
    // Messages the page sends to itself for its subclasses and analysis screens.
    enum NoticeId : int32_t {
        MsgStockShown = 20,
        MsgStockShownAgain = 21,
        // Follows the feeds: its handlers mark a redraw themselves when what
        // they show changed (UIMessage::handlersMarkRedraw).
        MsgQuoteRefreshed = 22,
        MsgTicksRefreshed = 23,
        MsgMinuteBarsBuilt = 24,
        MsgQuoteFrozen = 25,
        MsgLargePowerBuilt = 26,
        MsgLongShortHistory = 281,
    };
    static constexpr int32_t kTabButtons = 32;
    static constexpr int32_t kRankButtons = 4;

    ViewPageframeUI();
    explicit ViewPageframeUI(const std::string& name);
    ~ViewPageframeUI() override;

    std::string ClassName() const override { return "ViewPageframeUI"; }
    UI* New() const override { return new ViewPageframeUI(); }
    std::string LayoutFileName() const override { return "viewpageframeui.xml"; }

    // -- base, tabs and layout
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void OnChildClosed(UI* child, int32_t result) override;
    void FitToFrame() override;
    void OnActivate(bool active) override;
    void ApplyEdition(int32_t edition) override;
    ViewStockUI* GetStockList();
    // The list when it was made, else null (never makes one).
    ViewStockUI* MadeStockList() const { return m_stockList.get(); }
    void ShowAnalysisTab(VisualComponent* pressed);
    // Opens a registered analysis screen in place of the open one and leaves
    // the tab row as it is: the views a tab offers of its own (the K-line
    // tab's chart alone, and over the whole page). False when no screen of
    // that name is registered.
    bool OpenAnalysisScreen(const std::string& className, bool wholePage = false);
    int32_t FindTabIndex(const std::string& className) const;
    void OnRankButton(VisualComponent* button);
    virtual void OpenManual();
    void OnBackButton();

    // -- groups
    virtual void ReloadGroups();
    virtual void SelectGroup(PageframeGroup* group);
    virtual void OnGroupsLaidOut() { }
    void ResetSelection() override;
    virtual void OpenGroupEdit();
    virtual void EditSelectedGroup(VisualComponent* sender);
    virtual void OpenAddStock();
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void ClearGroups();
    void ApplyGroupStocks(const std::string& groupId) override;
    void RefreshGroupCodes(const std::string& groupId);
    void OnAddButton();
    void OnGroupButton();
    void UploadGroups();

    // -- current stock, header and search
    void ShowStock(const std::string& code, const std::string& extra) override;
    virtual void OpenCurrentStock(const std::string& link);
    virtual void OpenInMainPage();
    void SelectStockInList(const std::string& code) override;
    MyStockInfo* MakeStockInfo(const std::string& code, int32_t extra);
    // After `m_currentStock` was replaced (or left empty): the plus button,
    // the current codes, the edition's own requests, the quote and header;
    // the feeds of the stock before are given back.
    void ShowMadeStock();
    // Gives back the page's holds on the quote and partner pools but those
    // of the current stock.
    void KeepCurrentStockFeeds();
    // Clears the current stock's feed ids, so that it asks again (a page
    // shown again holds nothing).
    void ForgetFeedIds();
    void ResetStockState();
    void RefreshQuote();
    // MsgQuoteRefreshed to the page and its analysis screens.
    void SendQuoteRefreshed();
    void BuildHeader(MyStockInfo* stock);
    void BuildFrozenHeader();
    void BuildVolumeNote();
    static void AlignLimitPanel(ViewPageframeUI& page);
    void OnSearchEditPress();
    void OnSearchTextChanged();
    void OnSearchEditKey(int32_t key);
    void OnSearchListRelease();
    void OnViewButton();
    // The header's tool buttons: the current stock in the technical chart,
    // the shown group in the browse page from the current stock, the
    // shown group as a tile grid.
    void OnTechButton();
    void OnBrowseButton();
    void OnBlockButton();
    // Opens the trading screen for the current stock: side 0 buy, 1 sell.
    void OpenTrading(int32_t side);

    // -- messages, update and timers
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    virtual void RestoreSelection();
    void RunStrategyTimers(float seconds);

    // -- intraday series
    void BuildMinuteBars();
    void BuildLargePowerSeries();
    void BuildFirstIndexLine();
    void BuildSecondIndexLine();

    // -- state the analysis screens and subclasses read
    struct QuoteCopy {
        double referencePrice { 0 };
        double limitUp { 0 };
        double limitDown { 0 };
        double dayHigh { 0 };
        double dayLow { 0 };
        double matchValue3 { 0 };
        double matchPrice { 0 };
        int32_t totalVolume { 0 };
        int32_t buyCount { 0 };
        int32_t sellCount { 0 };
        double buyAmount { 0 };
        double sellAmount { 0 };
        float sellShare { 50 };
    };
    // Steps of the strategy chain, by what they request, in the order one
    // update runs them; the chain itself starts at 907.
    enum StrategyTimer : int32_t {
        Timer901,
        Timer902,
        TimerCowbear,
        TimerLongShort,
        Timer907,
        Timer908,
        Timer909,
        Timer910,
        kStrategyTimers
    };
    // Series timers.
    enum SeriesTimer : int32_t {
        TimerLargePower, // A
        TimerQuoteRefresh, // C
        kSeriesTimers
    };
    // The one step of the trade-details chain, and of the minute bars'.
    enum DetailsStep : size_t { MatchDetailsStep };
    enum MinuteBarsStep : size_t { MinuteBarsAsk };
    enum EstimateVolumeStep : size_t { EstimateVolumeAsk };

    MyStockInfo* CurrentStock() const { return m_currentStock.get(); }
    // The page's own holds on the feed pools (its current stock).
    const FeedHolder& Feeds() const { return m_feeds; }
    const std::string& CurrentCode() const { return m_currentCode; }
    const std::string& Exchange() const { return m_exchange; } // "ES": the emerging board
    const QuoteCopy& Quote() const { return m_quote; }
    // Set while the stock has no realtime trades for the day (MsgQuoteFrozen).
    bool QuoteFrozen() const { return m_quoteFrozen; }
    // Set from a dropped stock feed (message 48) until the page's stock is
    // subscribed again or a quote comes over the feed: the header keeps the
    // last quote, greyed, with its time.
    bool QuoteNotLive() const { return m_quoteNotLive; }
    const std::string& TradingDate() const { return m_tradingDate; }
    const std::vector<PageframeMinuteBar>& MinuteBars() const { return m_minuteBars; }
    const std::vector<PageframeLargePower>& LargePowerSeries() const { return m_largePower; }
    const std::map<int32_t, int32_t>& PriceVolumes() const { return m_priceVolumes; }
    const PageframeIndexLine& FirstIndexLine() const { return m_firstIndexLine; }
    const PageframeIndexLine& SecondIndexLine() const { return m_secondIndexLine; }
    const std::vector<std::unique_ptr<PageframeGroup>>& Groups() const { return m_groups; }
    PageframeGroup* SelectedGroup() const { return m_selectedGroup; }
    const std::vector<PageframeTab>& Tabs() const { return m_tabs; }
    int32_t CurrentTab() const { return m_currentTab; }
    int32_t RankButton() const { return m_rankButton; }
    int32_t RankState() const { return m_rankState; }
    CustomUI* AnalysisScreen(const std::string& className) const;
    // The analysis area's width over the page's ("BgBasePanel" over
    // "BgPanel"; 1 when either is missing): the watch-list page gives its
    // screens three quarters, the pages with a column of their own less.
    double AnalysisAreaShare() const;
    // The analysis screen open under the tabs when it is loaded and shown,
    // else null.
    CustomUI* ShownAnalysisScreen() const;
    ChildScreen& Children() { return *m_children; }

protected:
    // The data center of this page's window, and of the main window.
    GameCenter* CurrentCenter() const;
    static GameCenter* MainCenter();
    int32_t RunningEdition() const;

    // -- controls (any may be missing from a layout)
    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_bgBasePanel { nullptr };
    VisualComponent* m_expPanel { nullptr };
    VCButton* m_groupButton { nullptr };
    VCButton* m_groupOpenButton { nullptr };
    VCButton* m_editButton { nullptr };
    VCListBox* m_groupListBox { nullptr };
    VisualComponent* m_stockListPanel { nullptr };
    VisualComponent* m_limitPanel { nullptr };
    VCHTMLViewer* m_descriptionViewer { nullptr };
    VisualComponent* m_addPanel { nullptr };
    VCEdit* m_addEdit { nullptr };
    VCListBox* m_searchListBox { nullptr };
    VCButton* m_addButton { nullptr };
    VCButton* m_backButton { nullptr };
    VCButton* m_pageButtons[kTabButtons] {};
    VCButton* m_rankButtons[kRankButtons] {};
    VCButton* m_arrowButtons[kRankButtons] {};
    VisualComponent* m_topPanel { nullptr };
    VCButton* m_cbButton { nullptr };
    VCButton* m_menuButton { nullptr };
    VCButton* m_buyButton { nullptr };
    VCButton* m_sellButton { nullptr };
    VCButton* m_plusButton { nullptr };
    VCButton* m_stateButton { nullptr };
    VCButton* m_viewButton { nullptr };
    VCButton* m_techButton { nullptr };
    VCButton* m_browseButton { nullptr };
    VCButton* m_blockButton { nullptr };

    // -- page state
    bool m_restored { false };
    float m_seriesTimers[kSeriesTimers] {};
    std::string m_spareText;
    int32_t m_tickIndex { 0 };
    // Today's minute bars: one step, asked again every kMinuteBarPeriod
    // while the market trades; a failure is told once and asked again with
    // the chain's backoff.
    RequestChain m_minuteBarsChain;
    // The stock's estimated volume: one step, asked every
    // kEstimateVolumePeriod of the session; a failure is told once and asked
    // again with the chain's backoff.
    RequestChain m_estimateChain;
    std::unique_ptr<MyStockInfo> m_currentStock;
    std::string m_currentCodeCopy;
    int32_t m_inList { 0 };
    std::vector<std::unique_ptr<PageframeGroup>> m_groups;
    PageframeGroup* m_selectedGroup { nullptr };
    std::string m_selectedGroupId;
    int32_t m_spareNumber { 0 };
    bool m_quoteFrozen { false };
    bool m_quoteNotLive { false };
    QuoteCopy m_quote;
    std::string m_volumeNote;
    std::string m_tradingDate; // match time text; first ten characters are the date
    int32_t m_tradingPhase { 0 };
    std::vector<PageframeTab> m_tabs;
    std::map<std::string, PageframeAnalysisEntry> m_registry;
    int32_t m_currentTab { 0 };
    std::string m_currentCode;
    std::string m_exchange; // "ES" for the emerging board
    std::vector<PageframeLargePower> m_largePower;
    std::vector<PageframeMinuteBar> m_minuteBars;
    bool m_barsBuilt { false };
    std::map<int32_t, int32_t> m_priceVolumes; // price x 100 -> volume
    int32_t m_ticksConsumed { 0 };
    bool m_tickRefreshAsked { false };
    bool m_tickAccumulate { false };
    RequestChain m_strategyChain;
    // The current stock's trade details, asked once its minute bars are
    // built and again while the store has more pages of them; a failure is
    // told once and asked again with the chain's backoff.
    RequestChain m_detailsChain;
    bool m_strategyChainOn { true };
    std::string m_firstIndexSubscription;
    std::string m_firstIndexDestination;
    std::string m_secondIndexSubscription;
    std::string m_secondIndexDestination;
    PageframeIndexLine m_firstIndexLine;
    PageframeIndexLine m_secondIndexLine;
    std::unique_ptr<ViewStockUI> m_stockList;
    int32_t m_rankButton { -1 };
    int32_t m_rankState { 0 };
    FeedHolder m_feeds;
    std::unique_ptr<ChildScreen> m_children;

    friend bool AppendLiveTicks(ViewPageframeUI& page);
    friend void AppendLiveTick(ViewPageframeUI& page, const StockTick& tick);

    // -- private helpers of the base, tabs and layout
    // Fits the open analysis screen (if any) to "BgBasePanel" (or the whole
    // page, where it was opened over it).
    void FitOpenAnalysis();
    // The registered analysis screen that is open, or null.
    PageframeAnalysisEntry* OpenEntry();
    // Closes the open analysis screen and opens `found` (none for null).
    void SwitchAnalysis(PageframeAnalysisEntry* found, bool wholePage);
    void PlaceAnalysis(CustomUI& screen, bool wholePage) const;
    // "BgPanel" takes the height of the main frame's content rectangle;
    // answers its bottom (0 without one).
    int32_t FitBackgroundToFrame();
    // For pages whose stock list runs to the page's bottom, or to the add
    // strip where the page shows one (the strip on the page's bottom): the
    // background fitted to the frame, the analysis area down to its bottom,
    // the list, the client size, the description and the limit panel.
    // Answers the page's bottom.
    int32_t FitListPageToFrame();
    // Hides the analysis tabs, the bond button and `extra` where they lie
    // left of the analysis area (over the list column).
    void HideTabsLeftOfAnalysis(VisualComponent* extra = nullptr);
    // Puts the add strip on the page's bottom and ends "StockListPanel" on
    // it; with the strip hidden (or none) the list runs to `bottom`. Answers
    // where the list ends.
    int32_t EndStockListOnAddStrip(int32_t bottom);
    // Shows the stock list over "StockListPanel".
    void FitStockList();
    // The stock list's layout did not load; the list stays an empty one.
    bool m_stockListFailed { false };

    // -- private helpers of groups
    static constexpr const char* kDeleteStockTitle = "DELETE_STOCK";
    // The group id pages select again when they are shown.
    static std::string& RememberedGroupId();
    void FitGroupList();
    // Marks and shows (`SelectGroup`) the remembered group, or the first
    // one when none is remembered or it is gone, which is then remembered.
    // With no group nothing is selected and false comes back.
    bool SelectRememberedGroup();
    // A tap on `group`: it becomes the one selected and remembered group;
    // false (and nothing changes) for none or the group already selected.
    // The caller shows it.
    bool TakeTappedGroup(PageframeGroup* group);
    void AskDeleteCurrentStock();
    WatchlistTexts WriteGroupUpload() const;
    // True when the reply was to this page's own upload.
    bool OnGroupsUploaded(int32_t result);
    WatchlistUpload m_upload;

    // -- private helpers of the current stock, header and search
    // The search list's items for a text: "code name" of every listed stock
    // whose code starts with the text (a text starting with a digit) or whose
    // name contains it, in table order.
    static void FindStocks(const std::string& text, std::vector<std::string>& items);
    static std::string CodeOfSearchItem(const std::string& item);
    static bool IsListedStock(int32_t isListed) { return isListed >= 1 && isListed <= 3; }
    void ClearStockData(GameCenter& center);
    void HideSearchList();
    void ShowSearchItem(int32_t index);

    // -- private helpers of messages, update and timers
    static constexpr float kFeedSilenceSeconds = 10.0f;
    static constexpr float kStrategyRetrySeconds = 5.0f;
    static constexpr float kTimerSoon = 0.1f;
    void FireSeriesTimers(float seconds);
    void WatchFeed(float seconds);
    void RunLongShortTopic(float seconds);
    std::vector<RequestChain::Step> StrategySteps();
    RequestChain::Outcome AskStrategy(StrategyTimer step);
    RequestChain::Outcome AskMatchDetails();
    RequestChain::Outcome AskMinuteBars();
    RequestChain::Outcome AskEstimateVolume();
    void ResetStrategyChain();
    void ResetFeedState(bool dailyReset);
    // A strategy-chain reply of `step`: false when it was a failure
    // (handled here: told once, the step asked again with the backoff).
    bool StrategyReplyOk(int32_t result, size_t step);
    void OnKeyDown(int32_t key, bool& handled);
    void OnTextTyped(const std::string& text);

    // -- private helpers of the intraday series
};

// Registers the page frames with the main frame's page makers and their
// detached-window maker; called once by the shell.
void RegisterPageframeScreens();
