#pragma once

#include "net/FeedHolder.h"
#include "screens/stocklist/MyStockInfo.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class GameCenter;
class GLBatch;
class VCButton;
class VCLabel;
class VCScrollBar;

// What the stock list asks of the page that owns it: the page shows the
// stock the member picked. `extra` is the row's convertible-bond codes (or
// empty); two empty texts leave the page without a stock.
class IStockListOwner {
public:
    virtual ~IStockListOwner() = default;
    virtual void ShowStock(const std::string& code, const std::string& extra) = 0;
    // The data center that serves the list's requests and replies; null
    // means the main frame's.
    virtual GameCenter* StockListCenter() { return nullptr; }
};

// The row's funds text: the day's net buy-minus-sell amount as a net buy
// (rise colour) or a net sell (fall colour), never as a negative amount;
// "funds" and the amount when both sides balance; empty while neither side
// has an amount.
std::string NetFlowText(const StockInfo& row, VCColor& colour);

// The scrolling stock list beside a page frame's analysis screens: owns its
// rows, lays them out with variable heights, paints them from the template
// controls of its layout, sorts and filters them, keeps one row selected and
// hands the selected stock to its owner. Main thread only.
class ViewStockUI : public CustomUI {
public:
    explicit ViewStockUI(IStockListOwner* owner);
    ~ViewStockUI() override;

    std::string ClassName() const override { return "ViewStockUI"; }
    UI* New() const override { return new ViewStockUI(m_owner); }
    std::string LayoutFileName() const override { return "viewstockui.xml"; }

    // -- fill operations
    // Empties the list; the feeds of its rows are given back.
    void Clear();
    MyStockInfo* AddStock(const std::string& code, int32_t orderNumber, bool checkDuplicates);
    void SetStocks(const std::vector<std::string>& codes);
    void GetCodes(std::vector<std::string>& out) const;

    // -- selection
    void SelectStock(const std::string& code);
    // Drops the remembered selection, so that the next rebuild selects the
    // first row.
    void ForgetSelection() { m_selectedCode.clear(); }
    bool LocateRow(const std::string& code);
    void ClearRowMarks();
    MyStockInfo* FindMarkedRow() const;
    void SelectNextRow();
    void SelectPreviousRow();
    void UpdateSelection();

    // -- edition data of the rows
    void BuildBondSymbols();
    void RequestHighLowMatch();
    void EnableWarningTopics();
    void SubscribeLongShortTopics();
    void ClearExtraRows();

    // -- page loaders: each replaces the rows (except AddTaggedStocks,
    // ShowRowsInSet and ShowFiveFilterButtons) and lays out the bars.
    // Treasure lists: bit 0, 1 and 2 of `flags` take the first, second and
    // third list of the data center.
    void LoadTreasureStocks(int32_t flags);
    void LoadSignalStocks(const std::string& reply);
    void LoadPlenSignals(const std::string& reply, bool withSurges);
    void LoadWarningStocks(const std::string& reply);
    // Shows the rows whose warning key (see WarningKey) is in `keys`.
    void ShowRowsInSet(const std::set<int32_t>& keys);
    void LoadVolumePower(const std::string& reply);
    struct BrokerEntry {
        std::string code;
        int32_t netShares { 0 };
    };
    void LoadBrokerStocks(const std::vector<BrokerEntry>& entries);
    void AddTaggedStocks(int32_t kind, int32_t textId, const std::vector<std::string>& codes);
    void ShowFiveFilterButtons();
    // Strategy-service lists, from the data center's strategy history and
    // its cowbear-match or stock-quote reply.
    void LoadVoxaPowerData();
    void LoadVoxaTypeList(bool history, bool tomorrow);
    void LoadVoxaPowerList(bool history);
    void LoadVoxaPoolList(bool history);
    // What tells those four apart (rows' reference, gates, tests, bar).
    struct VoxaLoader;
    // Convertible-bond rows: groups of six texts (stock code, bond id, name,
    // listed "1", last-close text, receive date); a partial group at the end
    // is ignored.
    void SetBondRows(const std::vector<std::string>& texts);
    // Groups of three texts (stock code, bond id, last-close text).
    void UpdateRowTexts(const std::vector<std::string>& texts);
    // The lecturer service's bond signals from the strategy history.
    void LoadZWStocks(bool showUnmatched);
    // The strategy pool pages: signals of the strategy history, grouped by
    // stock. sortMode: -1 alert order, 1 volume, 0 change (with `ascending`).
    void LoadSignalHistory(bool dateMode, bool historyMode, bool ascending, int32_t sortMode);
    // Reply elements and records the last load passed over because they
    // lacked what it reads (no code, a short key).
    int32_t skippedEntries { 0 };

    // The group text the page frame empties when it picks another group.
    std::string groupText;

    const std::vector<std::unique_ptr<MyStockInfo>>& Rows() const { return m_rows; }
    IStockListOwner* Owner() const { return m_owner; }
    // The list's holds on the feed pools.
    const FeedHolder& Feeds() const { return m_feeds; }

    // -- screen
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    // The size the page frame gives the list; a window resize lays the list
    // out again at this size.
    void Resize(int32_t width, int32_t height) override;

    // Template controls of the layout, bound by name in OnCreate (null when
    // the layout lacks one).
    enum TemplateLabel : int32_t {
        NumLabel, StockNameLabel, StockNoLabel, TestingLabel, PriceLabel, SpreadLabel, VolLabel, FundsLabel,
        BrokerLabel, EpsLabel, PerLabel, IndustryLabel, TypeLabel, BanLabel, StateLabel, ChiliLabel,
        ConditionLabel, AttackLabel, EstimateLabel, ParamLabel, HitBeanLabel, HitMessageLabel, HistSeperateLabel,
        HistPriceLabel, HistTimeLabel, HistSpreadLabel, NoDataLabel, kLabelCount
    };
    enum TemplatePanel : int32_t {
        BgPanel, StockListPanel, ChartPanel, StockBasePanel, LimitPanel, LinePanel, CandlePanel, WarningPanel,
        DotPanel, BlockTopPanel, BlockCenPanel, BlockBtmPanel, HistSeperatePanel, StockShinePanel0,
        StockShinePanel1, StockShinePanel2, VoxaPanel, PriorityPanel, BirdPanel, CowPanel, CrownPanel,
        SpadesPanel, StarPanel, GoldPanel, NoDataPanel, FilterPanel, kPanelCount
    };
    static constexpr int32_t kFilterButtons = 9;
    static constexpr int32_t kRankButtons = 8;
    static const char* const kLabelNames[kLabelCount];
    static const char* const kPanelNames[kPanelCount];

    VCLabel* Label(int32_t which) const { return which >= 0 && which < kLabelCount ? m_labels[which] : nullptr; }
    VisualComponent* Panel(int32_t which) const
    {
        return which >= 0 && which < kPanelCount ? m_panels[which] : nullptr;
    }
    VCButton* FilterButton(int32_t i) const { return i >= 0 && i < kFilterButtons ? m_filterButtons[i] : nullptr; }
    VCButton* RankButton(int32_t i) const { return i >= 0 && i < kRankButtons ? m_rankButtons[i] : nullptr; }
    VCButton* ArrowButton() const { return m_arrowButton; }
    VCScrollBar* ListScrollBar() const { return m_scrollBar; }

    // -- layout, filters and sorting
    void LayoutRows();
    void ApplyFilter();
    void OnFilterButton(VisualComponent* button);
    void SortRows();
    // Newest alert first; rows without volume last (by volume).
    void SortRowsByAlert();
    void RefreshStockFacts();
    void ClearWarningTopics();
    MyStockInfo* FindRowAt(int32_t x, int32_t y) const;
    // The rows a member sees and can click now, top to bottom: shown rows
    // whose middle lies inside the list and is not covered by another
    // screen's control, with that middle point.
    struct VisibleRow {
        std::string code;
        int32_t x { 0 };
        int32_t y { 0 };
    };
    std::vector<VisibleRow> VisibleRows() const;
    // Whether any part of the row lies inside the list's area: a change to
    // a row off it draws nothing.
    bool RowOnScreen(const MyStockInfo& row) const;
    int32_t ScrollOffset() const;
    int32_t SortColumn() const { return m_sortColumn; }
    // Back to the loaders' own order: no column sorts.
    void ResetSortColumn()
    {
        m_sortColumn = -1;
        m_sortPressCount = 0;
    }
    int32_t SortPressCount() const { return m_sortPressCount; }

    // -- own virtual operations, in slot order
    virtual void PaintList(VisualComponent* list);
    virtual void OnListPress(int32_t x, int32_t y);
    virtual void OnListRelease(int32_t x, int32_t y);
    virtual void OnListDrag(int32_t x, int32_t y);
    virtual void OnSortButton(VisualComponent* button);
    virtual void OnScrollBar(VisualComponent* bar);
    virtual void PaintRow(MyStockInfo& row, int32_t dx, int32_t dy);
    virtual void PaintRowChart(const DisplayRect& rect, MyStockInfo& row);

    // -- realtime update and replies
    struct WarningTopic {
        std::string topic;
        std::string subscription;
        int32_t textId { 0 };
        std::map<std::string, std::string> stocks; // code -> time of the latest warning
        void ApplyContent(const std::string& text);
    };
    void OnSellBuyBatch();
    void OnHighLowMatch();
    void OnBondMatch();
    void OnMinuteBars();
    void ApplyPowerMatches();
    void ApplyLongShortMatches();
    void ApplyGradeMatches();
    void BuildWarnings(MyStockInfo& row);
    void ApplyQuomEpsPer();
    const std::vector<std::unique_ptr<WarningTopic>>& WarningTopics() const { return m_warningTopics; }
    // The data center of the requests and replies, and the main one.
    GameCenter* CurrentCenter() const;
    static GameCenter* MainCenter();
    // Whether the main data center's trading day runs and the Taiwan clock
    // is between 09:00 and 13:35.
    virtual bool InTradingHours() const;

    // Panel state the update, the fills and the replies share.
    std::set<std::string> minuteBarCodes;
    std::set<std::string> sellBuyCodes;
    std::string bondSymbols;
    std::string longShortCodes; // quoted codes joined by ","
    float keyRepeatCountdown { 0 };
    float sortTimer { 0 };
    float refreshTimer { 0 };
    float sellBuyTimer { 0 };
    float minuteBarTimer { 0 };
    float bondMatchTimer { 0 };
    // The strategy matches of longShortCodes, asked one after another; the
    // power step comes again every minute in trading hours, and a failed
    // step is asked again after a pause.
    enum MatchStep : size_t { PowerMatchStep, LongShortMatchStep, GradeMatchStep };
    RequestChain matchChain;
    bool warningsDirty { false };
    int32_t priceMin { 0 };
    int32_t priceMax { 0 };
    int32_t filterIndex { 0 };
    int32_t SelectedIndex() const { return m_selectedIndex; }
    const std::string& SelectedCode() const { return m_selectedCode; }

    static constexpr float kKeyRepeatSeconds = 0.5f;
    static constexpr float kSortDelay = 0.5f;
    static constexpr int32_t kTapTravel = 10;

protected:
    // Draws a template control as if moved by (dx, dy), without moving it.
    virtual void DrawAt(VisualComponent* control, int32_t dx, int32_t dy);
    // DrawAt with a picture template showing the frame at `position` for
    // this drawing alone (other controls as they are).
    void DrawFrameAt(VisualComponent* control, float position, int32_t dx, int32_t dy);
    // A label's text (and its per-frame update when its layout follows the
    // text), then DrawAt.
    void DrawLabelAt(VCLabel* label, const std::string& text, int32_t dx, int32_t dy, bool update = false);
    // A panel stretched between two end pieces: `first` as laid out, `middle`
    // under it at `middleHeight`, `last` under that; all moved back after.
    void DrawStretched(VisualComponent* first, VisualComponent* middle, VisualComponent* last, int32_t middleHeight,
                       int32_t dx, int32_t dy);
    // Marks one row and hands it to the owner.
    void PickRow(MyStockInfo& row, bool withBonds);
    void SetScrollOffset(int32_t offset);
    void LayoutFilterButtons();
    void PlaceArrow();
    void UpdateRows(float seconds);
    // A quote for the row. In a group's rows, a row that gains or loses its
    // traded volume asks for the sort again: the order put it among the
    // rows with volume or after them (a stock just added to the group, its
    // quote still to come, went after the others and stayed there).
    void RefreshRowFromFeed(MyStockInfo& row);
    void RunRequestTimers(float seconds);
    std::vector<RequestChain::Step> MatchSteps();
    bool ApplySlotMessage(MyStockInfo& row, const std::string& id);
    // Where the rows lie (shown, top, height of each) and the scroll range.
    std::vector<int32_t> RowPlaces() const;
    // Empties the rows and their request state; their feeds stay held.
    void ResetRows();
    // Gives back every quote symbol and partner topic no row or warning
    // topic shows any more.
    void KeepShownFeeds();
    // The rows or topics changed: KeepShownFeeds runs at the next update,
    // once the page has given the new rows their topics, so that a symbol
    // or topic shown before and after is not subscribed again.
    void TrimFeedsLater() { m_trimFeeds = true; }
    // Clears the feed ids the rows and topics kept, so that they ask again
    // (a list shown again holds nothing).
    void ForgetFeedIds();

    // The three bar forms after a fill: the list reaching over the hidden
    // filter bar (with the selection handed over), the column buttons alone,
    // and a filter bar of `count` buttons from `first` (each 1/`units` of the
    // bar; with seven units button 5 takes two).
    void ShowListOverBar();
    void ShowPlainColumns();
    void ShowFilterBar(int32_t first, int32_t count, int32_t units);
    // The filter bar's panel and buttons alone (no columns, sort or filter).
    void PlaceFilterBar(int32_t first, int32_t count, int32_t units);
    void SetListHeightTo(int32_t bottom);
    void HideFilterBar();
    // A row filled from the stock table as AddStock fills it, not added.
    static void FillFromStock(MyStockInfo& row, const std::string& code, const class StockPreset& stock,
                              bool withMarket);
    void RenumberRows();
    // Rows of a partner list's `array`, with the alert of elements that
    // carry a time.
    void AddSignalElements(class DataNode& root, const char* array);
    void LoadVoxaRows(const VoxaLoader& loader, bool history, bool tomorrow);

    IStockListOwner* m_owner { nullptr };
    std::vector<std::unique_ptr<MyStockInfo>> m_rows;
    std::string m_selectedCode;
    int32_t m_selectedIndex { 0 };

    VCLabel* m_labels[kLabelCount] {};
    VisualComponent* m_panels[kPanelCount] {};
    VCButton* m_filterButtons[kFilterButtons] {};
    VCButton* m_rankButtons[kRankButtons] {};
    VCButton* m_arrowButton { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    MyStockInfo* m_pressedRow { nullptr };
    // The list's batch of mini charts while PaintList runs, else null.
    GLBatch* m_rowCharts { nullptr };
    // The mini chart's scale of the row PaintRow is painting.
    struct RowScale {
        const MyStockInfo* row { nullptr };
        float top { 0 };
        float bottom { 0 };
    } m_rowScale;
    int32_t m_sortColumn { -1 };
    int32_t m_sortPressCount { 0 };
    // The rows are a watch-list group's (SetStocks), held in SortRows' order.
    bool m_groupRows { false };
    std::vector<std::string> m_bondSymbolList;
    int32_t m_listWidth { 0 };
    int32_t m_listHeight { 0 };
    std::vector<std::unique_ptr<WarningTopic>> m_warningTopics;
    // The list's holds on the quote and partner pools.
    FeedHolder m_feeds;
    bool m_trimFeeds { false };
};
