#pragma once

#include "chart/StockInfo.h"
#include "net/FeedHolder.h"
#include "screens/pageframe/OrderEntry.h"
#include "screens/stocklist/FivePricePanel.h"
#include "screens/trading/TradingRules.h"
#include "ui/ChildHolder.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>

class GameCenter;
class TransactionDeleteUI;
class TransactionEditUI;
class TransactionOrderUI;
class UI_ScrollCtrl;
class VCButton;
class VCEdit;
class VCLabel;
class VCListBox;
class VCScrollBar;

// The trading screen over the whole window: order entry (stock, side, price,
// units), the member's holdings with their totals, the day's orders kept
// live from the account topic, and the current stock's best five levels.
// An order leaves only after the member confirms it in TransactionOrderUI,
// and only one at a time: from the confirmation until its reply (331) no
// other order, cancel or change is sent, and the account messages wait.
// Nothing about orders or the account is written to any log. Main thread
// only (frames, messages, reply callbacks).
class TransactionUI : public CustomUI, public IOrderEntryScreen {
public:
    static constexpr int32_t kPoolsMessage = 326;
    static constexpr int32_t kPositionsMessage = 327;
    static constexpr int32_t kAccountStateMessage = 328;
    static constexpr int32_t kTradeTokenMessage = 325;
    static constexpr int32_t kOrderMessage = 331;
    static constexpr int32_t kSides = 2;
    static constexpr int32_t kUnitButtons = 2;
    static constexpr int32_t kPresetButtons = 12;

    TransactionUI();
    ~TransactionUI() override;

    std::string ClassName() const override { return "TransactionUI"; }
    UI* New() const override { return new TransactionUI(); }
    std::string LayoutFileName() const override { return "TransactionUI.xml"; }
    bool IsInFrame() const override { return false; }
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;
    void OnRelease() override;
    // The last order command sent ("order-fn=N order-side=B order-code=2330
    // order-kind=L order-price=12.35 order-units=3"): what the member
    // confirmed, never the account.
    std::string ReportedState() const override { return m_lastOrderSent; }

    void SetInitialOrder(const std::string& code, int32_t side, float price) override;
    void SelectStock(const std::string& code);
    void SelectSide(VCButton* pressed);
    void FilterEditChar(VisualComponent* edit, const char* typed);
    void OnConfirmButton();
    void OnClearButton();
    void ProcessAccountMessages();
    void RebuildHoldings();
    void RebuildOrders();

    // Read by tests and the state report.
    const std::string& CurrentCode() const { return m_code; }
    int32_t Side() const { return m_side; }
    const std::string& PriceType() const { return m_priceType; }
    const std::string& Exchange() const { return m_exchange; }
    bool OrderInFlight() const { return m_orderInFlight; }
    // An order was taken and the day's orders are being read again.
    bool RefreshingOrders() const { return m_refreshingOrders; }
    const trading::HoldingRows& Holdings() const { return m_holdings; }
    const trading::OrderRows& Orders() const { return m_orders; }
    const std::string& AccountTopic() const { return m_accountTopic; }
    bool AccountSubscribed() const { return !m_accountId.empty(); }
    size_t QueuedAccountMessages() const { return m_accountQueue.size(); }
    void QueueAccountMessage(std::string body) { m_accountQueue.push_back(std::move(body)); }
    TransactionOrderUI* GetOrderDialog() { return m_orderDialog.Get(); }
    TransactionDeleteUI* GetDeleteDialog() { return m_deleteDialog.Get(); }
    TransactionEditUI* GetEditDialog() { return m_editDialog.Get(); }
    // Opens the cancel or change dialog of an order row, as a release on its
    // button does.
    void OpenDeleteDialog(const trading::OrderRow& row);
    void OpenEditDialog(const trading::OrderRow& row);
    const StockInfo& Quote() const { return m_quote; }

private:
    GameCenter* Center() const;
    // Drops the trade-state token and asks for a new one; `retryChain`: the
    // load chain's last step runs again once the token is in (once a showing).
    void RefreshTradeToken(bool retryChain = false);
    void SetPriceText(const std::string& text, const char* priceType);
    void ShowError(int32_t textId);
    // The entry as an order, checked; the refusal's text id (0: none).
    int32_t ReadEntry(trading::OrderTicket& ticket) const;
    void ShowEntryRefusal(int32_t textId);
    // A change of the screen under an open confirm dialog: the dialog closes
    // unsent and the member is told.
    void DropConfirmation();
    // Sends one order command; false (nothing sent) while another is in flight.
    bool SendOrder(const std::string& fn, const trading::OrderRow& order, double price, int32_t units);
    void OnOrderReply(int32_t result);
    void OnStockTextChanged();
    void PickSearchItem(int32_t index);
    void UpdateTotals();
    void LayoutHoldings();
    void LayoutOrders();
    void LayoutRows(int32_t rowHeight, VisualComponent* panel, VCScrollBar* bar, UI_ScrollCtrl* scroll, size_t rows);
    void PaintHoldings(VisualComponent* panel);
    void PaintOrders(VisualComponent* panel);
    void PaintTotalCell(VCListBox* list, int32_t index);
    void PaintFivePrice(VisualComponent* panel);
    void RefreshQuote();
    void RefreshFivePrice();
    void ResetQuoteFeeds();
    void SubscribeRows();
    void UpdateHoldingQuote(trading::HoldingRow& row);
    void UpdateOrderQuote(trading::OrderRow& row);
    UI_ScrollCtrl* HoldingScroll();
    // The paint, press, drag and release handlers of the holdings or the
    // orders panel; a drag scrolls while `scroll` is dragging.
    void HookListPanel(VisualComponent* panel, void (TransactionUI::*paint)(VisualComponent*),
                       void (TransactionUI::*press)(int32_t, int32_t), void (TransactionUI::*release)(int32_t, int32_t),
                       std::unique_ptr<UI_ScrollCtrl> TransactionUI::*scroll);
    UI_ScrollCtrl* OrderScroll();
    trading::HoldingRow* FindHoldingAt(int32_t x, int32_t y);
    trading::OrderRow* FindOrderAt(int32_t x, int32_t y);
    void OnHoldingPress(int32_t x, int32_t y);
    void OnHoldingRelease(int32_t x, int32_t y);
    void OnOrderPress(int32_t x, int32_t y);
    void OnOrderRelease(int32_t x, int32_t y);
    // Where the row buttons are drawn, relative to the order panel.
    bool DeleteButtonHit(int32_t x) const;
    bool EditButtonHit(int32_t x, bool afterDelete) const;
    int32_t EditButtonShift() const;

    // Order entry.
    std::string m_code;
    int32_t m_side { 0 };
    std::string m_priceType;
    std::string m_exchange;
    float m_initialPrice { 0 };
    bool m_orderInFlight { false };
    // The order the confirm dialog shows, while it shows.
    std::optional<trading::OrderTicket> m_ticket;
    std::string m_lastOrderSent;
    ChildHolder<TransactionOrderUI> m_orderDialog;
    ChildHolder<TransactionDeleteUI> m_deleteDialog;
    ChildHolder<TransactionEditUI> m_editDialog;

    // Requests and the account topic.
    // Inventory pools, then the inventory, then the day's transactions
    // (the account state), each a tenth of a second after the reply before.
    enum ChainStep : size_t { PoolsStep, InventoryStep, TransactionsStep };
    RequestChain m_chain;
    std::string m_accountTopic;
    std::string m_accountId;
    std::deque<std::string> m_accountQueue;
    bool m_chainAwaitsToken { false };
    bool m_chainRetried { false };
    bool m_refreshingOrders { false }; // the day's orders asked for again after an order

    // Lists.
    trading::HoldingRows m_holdings;
    trading::OrderRows m_orders;
    trading::HoldingRow* m_pressedHolding { nullptr };
    trading::OrderRow* m_pressedOrder { nullptr };
    std::unique_ptr<UI_ScrollCtrl> m_holdingScroll;
    std::unique_ptr<UI_ScrollCtrl> m_orderScroll;

    // Quote and depth of the current stock.
    std::string m_quoteId;
    std::string m_quoteExchange;
    std::string m_fivePriceId;
    float m_sellBuyTimer { 0 };
    bool m_sellBuyInFlight { false };
    StockInfo m_quote;
    double m_lastPrice { 0 };
    FivePricePanel m_depth;
    FeedHolder m_feeds;

    // Controls (null when the layout lacks one).
    VisualComponent* m_bgPanel { nullptr };
    VCListBox* m_stockList { nullptr };
    VCListBox* m_totalList { nullptr };
    VisualComponent* m_stockPanel { nullptr };
    VCLabel* m_stockLabel { nullptr };
    VCListBox* m_requestList { nullptr };
    VisualComponent* m_requestPanel { nullptr };
    VCLabel* m_requestLabel { nullptr };
    VCButton* m_delButton { nullptr };
    VCButton* m_editButton { nullptr };
    VCButton* m_removeButton { nullptr };
    VisualComponent* m_linePanels[2] { nullptr, nullptr };
    VCScrollBar* m_scrollBars[2] { nullptr, nullptr };
    VCEdit* m_stockEdit { nullptr };
    VCListBox* m_searchList { nullptr };
    VCLabel* m_unitLabel { nullptr };
    VCButton* m_bullButton { nullptr };
    VCButton* m_bearButton { nullptr };
    VCButton* m_marketButton { nullptr };
    VCButton* m_refButton { nullptr };
    VCEdit* m_priceEdit { nullptr };
    VCEdit* m_numberEdit { nullptr };
    std::array<VCButton*, kSides> m_sideButtons {};
    std::array<VCButton*, kUnitButtons> m_unitButtons {};
    std::array<VCButton*, kPresetButtons> m_presetButtons {};
    VisualComponent* m_fivePricePanel { nullptr };
    VCButton* m_confirmButton { nullptr };
};
