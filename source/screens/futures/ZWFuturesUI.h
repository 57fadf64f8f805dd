#pragma once

#include "net/FeedHolder.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/RequestChain.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class SubscribedFivePrice;
class SubscribedFuture;
class VCButton;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// One listed stock with stock futures, followed on both sides: the stock's
// quote and best levels, its future's quote and best levels, and the two
// spreads between them. A new row has every number 0, every flag false and
// every text empty.
struct FutureSpreadRow {
    // A spread belongs to its list above this share of the stock's price.
    static constexpr float kListRatio = 0.005f;

    // Five-price feed: the best bid and ask of the stock.
    void UpdateFivePrice();
    void ApplyFivePrice(const SubscribedFivePrice& record);
    // Futures depth feed: the best bid and ask of the future.
    void UpdateFutureDepth();
    void ApplyFutureDepth(const SubscribedFuture& record);
    // One element of the stock quote reply and of the stock-futures reply,
    // kept as XML text; an element that does not parse, or has no match,
    // changes nothing.
    void FillStockReply(const std::string& elementText);
    void FillFuturesReply(const std::string& elementText);
    // The four spread figures, while the stock has a price.
    void RecomputeSpreads();
    // The two list flags from the ratios.
    void UpdateMembership();

    int32_t rowY[2] {};
    int32_t rowHeight { 0 };
    std::string stockCode;
    std::string stockName;
    std::string industryText;
    std::string commodityCode;
    std::string stateText;
    double stockPrice { 0 };
    int32_t stockVolume { 0 };
    float stockBid { 0 };
    float stockBidVolume { 0 };
    float stockAsk { 0 };
    float stockAskVolume { 0 };
    double futurePrice { 0 };
    int32_t futureVolume { 0 };
    double futureMatchBid { 0 };
    double futureMatchAsk { 0 };
    float futureBid { 0 };
    float futureBidVolume { 0 };
    float futureAsk { 0 };
    float futureAskVolume { 0 };
    float premium { 0 };
    float premiumRatio { 0 };
    float discount { 0 };
    float discountRatio { 0 };
    bool inList[2] {};
    bool quoteReceived { false };
    std::string fivePriceSubscriptionId;
    float fivePriceTimer { 0 };
    float fivePriceAge { 0 };
    std::string subscriptionKey;
    std::string destination;
    std::string futureSubscriptionId;
    float futureTimer { 0 };
};

// The lecturer service's page of stock futures: every listed stock (not an
// ETF) with a futures commodity code, followed on the five-price and futures
// feeds and refreshed by batched quote requests, shown as a premium list and
// a discount list side by side, each with its own sort. A type button puts
// the page's stock list with one list's stocks and the analysis screens in
// their place. A stock-list page frame; the page of menu button 25. Main
// thread only.
class ZWFuturesUI : public ViewPageframeUI {
public:
    static constexpr const char* kClassName = "ZWFuturesUI";
    static constexpr int32_t kLists = 2;
    static constexpr int32_t kColumns = 9;
    static constexpr int32_t kPremiumList = 0;
    static constexpr int32_t kDiscountList = 1;
    // Display texts.
    static constexpr int32_t kPriceText = 9;
    static constexpr int32_t kCountText = 16;
    static constexpr int32_t kPercentText = 70;
    static constexpr int32_t kDepthDestinationText = 3112;
    // The match-list slot of the stock quotes (its reply is message 200).
    static constexpr int32_t kMatchSlot = 1;
    static constexpr int32_t kStockReplyMessage = 200;
    static constexpr int32_t kExpiredToken = 401;
    // Title-bar buttons of the page.
    static constexpr int32_t kTitleButtons = 13;
    // Sorting: column -1 is none; direction 0 largest first, 1 smallest first.
    static constexpr int32_t kNoSort = -1;
    enum SortDirection : int32_t { Descending = 0, Ascending = 1 };
    // Timing, in seconds.
    static constexpr float kFirstRequestDelay = 0.5f;
    static constexpr float kRequestInterval = 1.0f;
    static constexpr float kEventDelay = 0.1f;
    static constexpr float kSortDelay = 0.1f;
    static constexpr float kFivePriceWait = 10.0f;
    // Waiting codes that send their request at once.
    static constexpr size_t kBatchCodes = 20;
    // The texts of columns 1 to 8 of one row.
    using RowCells = std::array<std::string, kColumns - 1>;

    ZWFuturesUI();
    ~ZWFuturesUI() override;

    std::string ClassName() const override { return kClassName; }
    UI* New() const override { return new ZWFuturesUI(); }
    std::string LayoutFileName() const override { return "zwfuturesui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnChildClosed(UI* child, int32_t result) override { ViewPageframeUI::OnChildClosed(child, result); }
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void RestoreSelection() override { }

    void BuildRows();
    void ClearRows();
    void LoadStockReplies();
    void LoadFuturesReplies();
    void ApplyStockReplies();
    void ApplyFuturesReplies();
    void ShowTypeView(int32_t index);
    void ShowListView();
    void SortLists();
    void LayoutList(int32_t list);
    void PaintList(VisualComponent* panel);
    void PaintPremiumRow(const FutureSpreadRow& row, int32_t dx, int32_t dy);
    void PaintDiscountRow(const FutureSpreadRow& row, int32_t dx, int32_t dy);
    // The header column 1 to 8 under an absolute point of list `list`, or -1.
    int32_t HitHeader(int32_t list, int32_t x, int32_t y) const;
    // The row of list `list` under an absolute point, or null.
    FutureSpreadRow* HitRow(int32_t list, int32_t x, int32_t y) const;
    void OnListPress(VisualComponent* panel, int32_t x, int32_t y);
    void OnListRelease(VisualComponent* panel, int32_t x, int32_t y);
    void OnListMove(VisualComponent* panel, int32_t x, int32_t y);
    void OnFuncButton(VisualComponent* sender);

    // The two parts of a Hint split at ","; a Hint without a "," gives its
    // whole text as the first part and an empty second.
    static void SplitHint(const std::string& hint, std::string& first, std::string& second);
    // A request body of codes in ascending order, each quoted.
    static std::vector<std::string> PendingList(const std::set<std::string>& codes);

    const std::vector<std::unique_ptr<FutureSpreadRow>>& Rows() const { return m_rows; }
    std::vector<std::unique_ptr<FutureSpreadRow>>& MutableRows() { return m_rows; }
    int32_t TypeIndex() const { return m_typeIndex; }
    int32_t SortColumnOf(int32_t list) const { return m_sortColumn[list]; }
    int32_t SortDirectionOf(int32_t list) const { return m_sortDirection[list]; }
    const std::set<std::string>& PendingStocks() const { return m_pendingStocks; }
    const std::set<std::string>& PendingCodes() const { return m_pendingCodes; }
    const std::map<std::string, std::string>& StockReplies() const { return m_stockReplies; }
    const std::map<std::string, std::string>& FuturesReplies() const { return m_futuresReplies; }
    float StockRequestTimer() const { return m_stockRequestTimer; }
    // When the first stock list goes out.
    float FirstStocksCountdown() const { return m_firstLists.Countdown(FirstStocks); }
    float ListSortTimer() const { return m_sortTimer; }
    VisualComponent* ListPanelOf(int32_t list) const { return m_itemListPanels[list]; }
    VCLabel* TitleLabel(int32_t column) const { return m_titleLabels[column]; }
    VCLabel* IndustryLabel() const { return m_industryLabel; }
    VisualComponent* TitlePanel() const { return m_titlePanel; }
    VCButton* ListButton() const { return m_listButton; }
    VCButton* FuncButton(int32_t i) const { return m_funcButtons[i]; }
    VCLabel* NoDataLabel(int32_t list) const { return m_noDataLabels[list]; }
    const FutureSpreadRow* PressedRow() const { return m_pressedRow; }
    // Rows painted by the last PaintList of each list.
    int32_t PaintedRows(int32_t list) const { return m_paintedRows[list]; }
    bool AwaitingLecturerToken() const { return m_awaitingLecturerToken; }

private:
    // Queues every code of the stock table, shows the lists and starts the
    // request timers.
    void StartLoading();
    void QueueAllCodes(bool stocks = true, bool futures = true);
    void ReapplyView();
    void SetHeaderCaptions(int32_t list);
    void SendStockRequest();
    void SendFuturesRequest();
    int32_t ListOf(const VisualComponent* panel) const;
    int32_t ListOffset(int32_t list) const;
    static double SortKey(const FutureSpreadRow& row, int32_t list, int32_t column);
    // One row of either list: state, name and industry in column 0, then
    // the eight cells of columns 1 to 8.
    void PaintSpreadRow(const FutureSpreadRow& row, int32_t dx, int32_t dy, const RowCells& cells);

    VisualComponent* m_listPanel { nullptr };
    VisualComponent* m_itemListPanels[kLists] {};
    VisualComponent* m_titlePanel { nullptr };
    VisualComponent* m_zwLinePanel { nullptr };
    VCLabel* m_stateLabel { nullptr };
    VCLabel* m_noDataLabels[kLists] {};
    VCLabel* m_contentLabel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_industryLabel { nullptr };
    VCButton* m_arrowButton { nullptr };
    VCButton* m_listButton { nullptr };
    VCButton* m_typeButtons[kLists] {};
    VCButton* m_funcButtons[kLists] {};
    VCLabel* m_titleLabels[kColumns] {};
    VCScrollBar* m_scrollBars[kLists] {};

    std::vector<std::unique_ptr<FutureSpreadRow>> m_rows;
    int32_t m_typeIndex { 0 };
    int32_t m_sortColumn[kLists] { kNoSort, kNoSort };
    int32_t m_sortDirection[kLists] { Descending, Descending };
    FutureSpreadRow* m_pressedRow { nullptr };
    int32_t m_pressedList { 0 };
    std::set<std::string> m_pendingStocks;
    std::set<std::string> m_pendingCodes;
    std::map<std::string, std::string> m_stockReplies;
    std::map<std::string, std::string> m_futuresReplies;
    float m_stockRequestTimer { 0 };
    float m_futuresRequestTimer { 0 };
    float m_sortTimer { 0 };
    // The first list of each side, asked again after a failure until the
    // rows are built.
    enum FirstList : size_t { FirstStocks = 0, FirstFutures = 1 };
    RequestChain m_firstLists;
    bool m_awaitingLecturerToken { false };
    int32_t m_stockRequestsSent { 0 };
    int32_t m_futuresRequestsSent { 0 };
    int32_t m_paintedRows[kLists] {};
    // The rows' holds on the five-price and futures pools; the page frame's
    // own holds (its current stock) stay apart.
    FeedHolder m_rowFeeds;
};
