/*
 * Runs the order entry and the lists of holdings and orders. OnShow starts a chain of three
 * requests, whose last reply rebuilds the lists, names the account topic and loads the chosen
 * stock. From then on Update subscribes whatever has an empty feed id and applies queued account
 * messages, while OnMessage takes in replies and quotes. An order goes from ReadEntry into a
 * ticket, through the confirm dialog and a second reading to SendOrder, which the cancel and
 * change dialogs share. Until its reply comes, m_orderInFlight holds back further orders, dialogs
 * and account messages.
 */
#include "screens/trading/TransactionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/OrderRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStockStompClient.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/trading/TransactionDialogs.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cstdio>

namespace trade_screen {

// In seconds: the wait before a step of the request chain, and before the buy/sell request that
// follows a quote.
constexpr float kSoon = 0.1f;
constexpr int32_t kCaretAtEnd = 9999;
constexpr int32_t kBuyText = 651;
constexpr int32_t kSellText = 652;
constexpr int32_t kNotInPoolText = 980;
constexpr int32_t kNothingToSellText = 998;
constexpr int32_t kNoPriceText = 1091;
constexpr int32_t kRefusedText = 1093;
constexpr int32_t kOrderChangedText = 1098;
constexpr int32_t kTokenExpired = 912;
constexpr int32_t kUnauthorized = 401;
// A release on the order list after more scrolling than this is the end of a drag and presses no
// button.
constexpr int32_t kTapTravel = 10;
constexpr int32_t kButtonGap = 4;
constexpr int32_t kHoldingColumns = 9;
constexpr int32_t kOrderColumns = 10;
// The totals share the nine columns of the holdings list, so these are the same places as cost,
// value, profit and rate in PaintHoldings.
constexpr int32_t kTotalCostCell = 4;
constexpr int32_t kTotalValueCell = 6;
constexpr int32_t kTotalProfitCell = 7;
constexpr int32_t kTotalRateCell = 8;
constexpr const char* kErrorTitle = "errMsg";
constexpr const char* kAccountTopicPrefix = "/topic/account.";
constexpr const char* kTseExchange = "tse";
constexpr const char* kOtcExchange = "otc";
constexpr int32_t kTseMarket = 1;

const VCColor kTradeRed { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const VCColor kTradeGreen { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
const VCColor kTradeWhite { 1, 1, 1, 1 };
constexpr GLColor kFillBarBack { 47 / 255.0f, 68 / 255.0f, 115 / 255.0f, 1 };
constexpr GLColor kFillBarFront { 253 / 255.0f, 248 / 255.0f, 92 / 255.0f, 1 };

std::string Decimals(double value, int decimals)
{
    std::string text;
    FormatDecimal(decimals, text, value);
    return text;
}

// A cost of 0 leaves the average and the rates without a value: "-".
std::string RateText(double value) { return std::isfinite(value) ? trading::PriceText(value) : std::string("-"); }
std::string MoneyText(double value) { return std::isfinite(value) ? Decimals(value, 0) : std::string("-"); }

// Red stands for a gain and green for a loss, the custom of East Asian markets. Zero is white, and
// so is a value that is not a number, since both comparisons fail for it.
const VCColor& SignColour(double value)
{
    return value > 0 ? kTradeRed : value < 0 ? kTradeGreen : kTradeWhite;
}

// A column the list does not have counts as 0 wide, so the painters can add up offsets without
// testing the list first.
int32_t ColumnWidth(const VCListBox* list, int32_t column)
{
    if (!list || column < 0 || column >= int32_t(list->ColumnWidths.size()))
        return 0;
    return list->ColumnWidths[size_t(column)];
}

// Draws the template label with `text` at column offset dx, row offset dy,
// `width` wide, in `colour`; everything is put back.
void DrawCell(VCLabel* label, const std::string& text, int32_t dx, int32_t dy, int32_t width, const VCColor& colour)
{
    if (!label)
        return;
    // One label is the template for the cells of every row, so a width or colour left behind would
    // show up in the next cell drawn.
    const int32_t savedWidth = label->Width;
    const VCColor savedColour = label->Font.TextColor;
    label->Width = width;
    label->Font.TextColor = colour;
    DrawTextAt(label, text, dx, dy);
    label->Font.TextColor = savedColour;
    label->Width = savedWidth;
}

template<typename T>
T* BindTradeControl(UI& screen, const std::string& name) { return dynamic_cast<T*>(BindControl(screen, name)); }

std::string NumberedName(const char* format, int32_t i)
{
    char name[32];
    std::snprintf(name, sizeof name, format, int(i));
    return name;
}

// A delete or change dialog opened on an order.
template <class Dialog>
void ShowOrderDialog(Dialog* dialog, const trading::OrderRow& row)
{
    if (!dialog)
        return;
    // SetOrder has to come first: the change dialog fills its table from the stored order as soon
    // as it is shown. The row is copied there, so it may be destroyed while the dialog is open.
    dialog->SetOrder(row);
    dialog->ShowModal(true);
}

// The price of a stock's last match; false while it has none.
bool MatchPrice(const LumenfallStock& stock, double& price)
{
    // ParseMatch hands out the whole match at once; everything but the price ends in locals that
    // are dropped.
    double value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    return stock.ParseMatch(price, volume, total, value3, time, bid, ask);
}

// Rows of height h, one under the other from the top.
template <class Row>
void StackRows(const std::vector<std::unique_ptr<Row>>& rows, int32_t h)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->top = int32_t(i) * h;
        rows[i]->height = h;
    }
}

// The row of a scrolled list panel under an absolute point, or null.
template <class Row>
Row* RowAt(const VisualComponent* panel, const VCScrollBar* bar, const std::vector<std::unique_ptr<Row>>& rows,
           int32_t x, int32_t y)
{
    // The right edge is exclusive, so a point on the border between two panels belongs to one of
    // them only.
    if (!panel || x < panel->Left || x >= panel->Left + panel->Width)
        return nullptr;
    // Turns the window's y into a place in the scrolled content. With the panel at 100, the bar at
    // 40 and y at 130 this is 70, which in rows 30 high falls into the third one, from 60 to 89.
    const int32_t ly = y - panel->Top + (bar ? bar->Position : 0);
    for (const auto& row : rows)
        if (ly >= row->top && ly < row->top + row->height)
            return row.get();
    return nullptr;
}

} // namespace trade_screen

using namespace trade_screen;

TransactionUI::TransactionUI()
    : CustomUI("TransactionUI")
    , m_orderDialog(this)
    , m_deleteDialog(this)
    , m_editDialog(this)
{
    using Outcome = RequestChain::Outcome;
    // Makes a chain step out of a request method of the data center. Ended tells the chain that
    // there was nobody to ask, Asked that a reply message is now to be waited for.
    auto ask = [this](bool (GameCenter::*request)(bool, const std::string&)) {
        return [this, request] {
            GameCenter* center = Center();
            if (!center)
                return Outcome::Ended;
            (center->*request)(false, std::string());
            return Outcome::Asked;
        };
    };
    // Each entry names the message that answers it, the request, the step that follows and the
    // delay before that. The order matters: the transactions reply loads the entry, and SelectSide
    // needs the inventory to be there by then.
    m_chain.SetSteps({
        { kPoolsMessage, ask(&GameCenter::RequestInventoryPools), InventoryStep, kSoon },
        { kPositionsMessage, ask(&GameCenter::RequestInventory), TransactionsStep, kSoon },
        { kAccountStateMessage, ask(&GameCenter::RequestTransactions), RequestChain::kNone },
    });
    m_chain.RetryFailures();
    m_quote.sellRatio = 0;
}

TransactionUI::~TransactionUI() = default;

GameCenter* TransactionUI::Center() const { return screen_kit::WindowCenter(); }

// The price also selects the kind of order: above zero it is a limit price, 0 means a market order
// and a negative one leaves the price field empty. SelectStock uses it once and then sets it to
// -1. A side other than 1 counts as a buy.
void TransactionUI::SetInitialOrder(const std::string& code, int32_t side, float price)
{
    m_code = code;
    m_side = side == 1 ? 1 : 0;
    m_initialPrice = price;
}

// -- creation and showing

void TransactionUI::OnCreate(UICreateContext& context)
{
    // Controls are found by name, and one that the layout lacks or has in another class stays
    // null; that is why the methods below test their controls before use.
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    BindControl(*this, "FpsLabel");
    m_stockList = BindTradeControl<VCListBox>(*this, "StockListBox");
    m_totalList = BindTradeControl<VCListBox>(*this, "TotalListBox");
    if (m_totalList)
        m_totalList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
            PaintTotalCell(dynamic_cast<VCListBox*>(c), a.Index);
        };
    m_stockPanel = BindControl(*this, "StockPanel");
    m_stockLabel = BindTradeControl<VCLabel>(*this, "StockLabel");
    m_requestList = BindTradeControl<VCListBox>(*this, "RequestListBox");
    m_requestPanel = BindControl(*this, "RequestPanel");
    m_requestLabel = BindTradeControl<VCLabel>(*this, "RequestLabel");
    m_delButton = BindTradeControl<VCButton>(*this, "DelButton");
    m_editButton = BindTradeControl<VCButton>(*this, "EditButton");
    m_removeButton = BindTradeControl<VCButton>(*this, "RemoveButton");
    for (int32_t i = 0; i < 2; ++i) {
        m_linePanels[i] = BindControl(*this, NumberedName("LinePanel%d", i));
        m_scrollBars[i] = BindTradeControl<VCScrollBar>(*this, NumberedName("ScrollBar%d", i));
    }
    // These controls are stamps: they stay hidden themselves, and the painters draw them again and
    // again at the places of the rows.
    for (VisualComponent* tpl : { static_cast<VisualComponent*>(m_stockLabel),
                                  static_cast<VisualComponent*>(m_requestLabel),
                                  static_cast<VisualComponent*>(m_delButton),
                                  static_cast<VisualComponent*>(m_editButton),
                                  static_cast<VisualComponent*>(m_removeButton), m_linePanels[0], m_linePanels[1] })
        SetControlVisible(tpl, false);
    HookListPanel(m_stockPanel, &TransactionUI::PaintHoldings, &TransactionUI::OnHoldingPress,
                  &TransactionUI::OnHoldingRelease, &TransactionUI::m_holdingScroll);
    HookListPanel(m_requestPanel, &TransactionUI::PaintOrders, &TransactionUI::OnOrderPress,
                  &TransactionUI::OnOrderRelease, &TransactionUI::m_orderScroll);

    m_stockEdit = BindTradeControl<VCEdit>(*this, "StockEdit");
    if (m_stockEdit) {
        m_stockEdit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
            // A press empties the field for a new search. m_code is left alone, so the old stock
            // remains the chosen one until SelectStock runs.
            m_stockEdit->SetText(std::string());
            ShowControl(m_searchList, false);
        };
        m_stockEdit->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnStockTextChanged(); };
    }
    m_searchList = BindTradeControl<VCListBox>(*this, "SearchListBox");
    if (m_searchList)
        m_searchList->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
            PickSearchItem(m_searchList->RowIndex);
        };
    m_unitLabel = BindTradeControl<VCLabel>(*this, "UnitLabel");
    m_bullButton = BindTradeControl<VCButton>(*this, "BullButton");
    m_bearButton = BindTradeControl<VCButton>(*this, "BearButton");
    m_marketButton = BindTradeControl<VCButton>(*this, "MarketButton");
    m_refButton = BindTradeControl<VCButton>(*this, "RefButton");
    // m_quote is read at the press, so the limit and reference buttons give the figures of the
    // latest quote, and each of them makes the order a limit order.
    if (m_bullButton)
        m_bullButton->ClickHandler = [this](VisualComponent*) { SetPriceText(trading::PriceText(m_quote.limitUp), "L"); };
    if (m_bearButton)
        m_bearButton->ClickHandler = [this](VisualComponent*) { SetPriceText(trading::PriceText(m_quote.limitDown), "L"); };
    if (m_refButton)
        m_refButton->ClickHandler = [this](VisualComponent*) { SetPriceText(trading::PriceText(m_quote.refPrice), "L"); };
    // The button's hint goes into the price field as mere text. The kind "M" is what keeps
    // CheckOrderEntry from reading it as a price.
    if (m_marketButton)
        m_marketButton->ClickHandler = [this](VisualComponent*) { SetPriceText(m_marketButton->Hint, "M"); };
    m_priceEdit = BindTradeControl<VCEdit>(*this, "PriceEdit");
    m_numberEdit = BindTradeControl<VCEdit>(*this, "NumberEdit");
    // Whoever presses into the field means to type a price, so the kind goes back to limit.
    // Without this, a price typed after the market button would still go out as a market order.
    if (m_priceEdit)
        m_priceEdit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { m_priceType = "L"; };
    for (VCEdit* edit : { m_priceEdit, m_numberEdit })
        if (edit)
            edit->CharHandler = [this](VisualComponent* c, const char* typed) { FilterEditChar(c, typed); };
    // A button's place in the array is the side it stands for, 0 buy and 1 sell; SelectSide takes
    // m_side from that place.
    for (int32_t i = 0; i < kSides; ++i) {
        m_sideButtons[size_t(i)] = BindTradeControl<VCButton>(*this, NumberedName("TypeButton%d", i));
        if (m_sideButtons[size_t(i)])
            m_sideButtons[size_t(i)]->ClickHandler = [this](VisualComponent* c) { SelectSide(dynamic_cast<VCButton*>(c)); };
    }
    for (int32_t i = 0; i < kUnitButtons; ++i) {
        VCButton* unit = m_unitButtons[size_t(i)] = BindTradeControl<VCButton>(*this, NumberedName("SharesButton%d", i));
        if (unit)
            unit->ClickHandler = [this](VisualComponent* c) {
                for (VCButton* other : m_unitButtons)
                    if (other)
                        other->Down = other == c;
                if (m_unitLabel)
                    m_unitLabel->Caption = static_cast<VCButton*>(c)->Caption;
            };
    }
    // The caption is used as the number of units itself, so it has to be a text that
    // CheckOrderEntry can read.
    for (int32_t i = 0; i < kPresetButtons; ++i) {
        VCButton* preset = m_presetButtons[size_t(i)] = BindTradeControl<VCButton>(*this, NumberedName("NumButton%d", i));
        if (preset)
            preset->ClickHandler = [this](VisualComponent* c) {
                if (m_numberEdit)
                    m_numberEdit->SetText(static_cast<VCButton*>(c)->Caption);
            };
    }
    m_fivePricePanel = BindControl(*this, "FivePricePanel");
    if (m_fivePricePanel)
        m_fivePricePanel->PaintHandler = [this](VisualComponent* c) { PaintFivePrice(c); };
    m_depth.Bind(*this);
    m_confirmButton = BindTradeControl<VCButton>(*this, "ConfirmButton");
    if (m_confirmButton)
        m_confirmButton->ClickHandler = [this](VisualComponent*) { OnConfirmButton(); };
    if (VisualComponent* clear = BindControl(*this, "ClearButton"))
        clear->ClickHandler = [this](VisualComponent*) { OnClearButton(); };
    // The window's own way out (the screen covers the whole window).
    if (VisualComponent* close = BindControl(*this, "CloseButton"))
        close->ClickHandler = [this](VisualComponent*) { SetVisible(false); };

    AddScrollRegion(m_stockPanel, m_scrollBars[0]);
    AddScrollRegion(m_requestPanel, m_scrollBars[1]);
    if (m_bgPanel)
        if (VCObject* anchor = Controls().FindByName("BgPanel"))
            context.anchor = anchor;
    AdoptMessageBox(CMessageBoxUI::Make());
    // The screen covers the whole window: it stays over the main frame's
    // bars, which are kept over every other screen.
    SetStyle(TopMost, true);
}

void TransactionUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        // A closed screen holds no feed: the account topic's subscription,
        // made or still on its way, ends with it, not when the screen is
        // released at the next page change.
        m_feeds.ReleaseAll();
        // This runs after the release, so that no id is kept for a feed that has ended. The rows
        // lose theirs for the same reason, and SubscribeRows subscribes them anew if they are
        // still there at the next showing.
        ResetQuoteFeeds();
        m_accountId.clear();
        for (auto& row : m_holdings)
            row->quoteId.clear();
        for (auto& row : m_orders)
            row->quoteId.clear();
        return;
    }
    ResetQuoteFeeds();
    if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(m_code)); stock && m_stockEdit)
        m_stockEdit->SetText(m_code + " " + stock->Name);
    ShowControl(m_searchList, false);
    m_chain.Start(PoolsStep, kSoon);
    // An empty topic keeps Update from subscribing until the transactions reply of this showing
    // has named the account.
    m_accountTopic.clear();
    m_accountId.clear();
    m_accountQueue.clear();
    // Both marks start afresh, so every showing has one retry with a new token to spend.
    m_chainAwaitsToken = m_chainRetried = false;
    // A reply that arrives while the screen is hidden does not reach OnOrderReply. The mark is
    // therefore lifted here; left standing, it would block every further order.
    m_orderInFlight = false;
    m_ticket.reset();
    m_refreshingOrders = false;
    if (GameCenter* center = Center()) {
        // With the inventory empty, SelectSide cannot find a holding of the last showing before
        // the new positions have arrived.
        center->inventory.Clear();
        center->orderChecks.Clear();
        // A token already there is used again. Should it turn out to be expired, the first refused
        // reply leads to RefreshTradeToken.
        if (center->tradeStateToken.empty())
            center->RequestTradeStateToken(false, std::string());
    }
}

void TransactionUI::OnRelease()
{
    m_holdingScroll.reset();
    m_orderScroll.reset();
    // Both pointers lead into the rows, so they are cleared before the rows are destroyed.
    m_pressedHolding = nullptr;
    m_pressedOrder = nullptr;
    m_holdings.clear();
    m_orders.clear();
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

void TransactionUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    if (m_bgPanel) {
        m_bgPanel->Width = width;
        m_bgPanel->Height = height;
    }
    MoveTo(0, 0);
    FitToFrame();
}

void TransactionUI::FitToFrame()
{
    if (m_bgPanel) {
        // The order list and its bar reach down to the frame's bottom: with the bottom at 900 and
        // a top of 600 they become 300 high. A control that starts at or below the bottom keeps
        // its height.
        const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
        for (VisualComponent* c : { m_requestPanel, static_cast<VisualComponent*>(m_scrollBars[1]) })
            if (c && bottom > c->Top)
                c->Height = bottom - c->Top;
    }
    // The range of a scroll bar depends on the panel's height, so both lists are laid out again
    // after any change of it.
    LayoutHoldings();
    LayoutOrders();
}

// -- order entry

void TransactionUI::SelectStock(const std::string& code)
{
    // Comes before m_code changes: a confirm dialog still open shows the old stock and must not be
    // confirmed for it any more.
    DropConfirmation();
    m_code = code;
    // With the ids empty, the next Update subscribes the quote and the depth of the new code.
    ResetQuoteFeeds();
    if (m_numberEdit)
        m_numberEdit->SetText("1");
    if (m_priceEdit)
        m_priceEdit->SetText(std::string());
    // The initial price serves one selection only. It is set to -1 below, so a stock picked later
    // by hand starts with an empty price field.
    if (m_initialPrice > 0) {
        if (m_priceEdit)
            m_priceEdit->SetText(trading::PriceText(double(m_initialPrice)));
        m_priceType = "L";
    } else if (m_initialPrice == 0) {
        if (m_priceEdit && m_marketButton)
            m_priceEdit->SetText(m_marketButton->Hint);
        m_priceType = "M";
    }
    m_initialPrice = -1;
    if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)); stock && m_stockEdit)
        m_stockEdit->SetText(code + " " + stock->Name);
    // Runs last because it looks up the inventory by the new m_code, sets the exchange from it and
    // decides whether the confirm button may be used.
    SelectSide(m_sideButtons[size_t(m_side)]);
}

void TransactionUI::SelectSide(VCButton* pressed)
{
    for (int32_t i = 0; i < kSides; ++i) {
        VCButton* button = m_sideButtons[size_t(i)];
        if (!button)
            continue;
        button->Down = button == pressed;
        if (button == pressed)
            m_side = i;
    }
    // Enabled first and disabled again only by the refusals below, so a refusal for one stock or
    // side does not stick to the next.
    if (m_confirmButton)
        m_confirmButton->SetEnabled(true);
    GameCenter* center = Center();
    RefPtr<GameCenter::InventoryData> stock = center ? center->inventory.FindByName(m_code) : RefPtr<GameCenter::InventoryData>();
    if (!stock || !stock->isPool) {
        // Only a sale needs the stock in the inventory: a stock not held is
        // bought on its own market, as the stock table gives it.
        if (m_side == 0) {
            // A stock that the table does not know, or whose IsListed is not 1, is taken as an
            // over-the-counter one.
            auto* listed = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(m_code));
            m_exchange = listed && listed->IsListed == kTseMarket ? kTseExchange : kOtcExchange;
            return;
        }
        if (m_confirmButton)
            m_confirmButton->SetEnabled(false);
        ShowError(kNotInPoolText);
        return;
    }
    m_exchange = stock->market_type == kTseMarket ? kTseExchange : kOtcExchange;
    // What can still be sold is the held amount together with the day's fills: 3000 and -3000 give
    // 0, and the sale is refused. The sum is formed in 64 bits so that it cannot overflow.
    if (m_side == 1 && int64_t(stock->amt) + stock->filledShares <= 0) {
        if (m_confirmButton)
            m_confirmButton->SetEnabled(false);
        ShowError(kNothingToSellText);
    }
}

// Text and kind are set together, so that a price from a limit button cannot remain marked as a
// market order, or the other way round.
void TransactionUI::SetPriceText(const std::string& text, const char* priceType)
{
    if (m_priceEdit) {
        m_priceEdit->SetText(text);
        m_priceEdit->SetFocus();
        m_priceEdit->SetCaretIndex(kCaretAtEnd);
    }
    m_priceType = priceType;
}

void TransactionUI::ShowError(int32_t textId)
{
    ShowMessageBox(GetText(textId), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
}

void TransactionUI::FilterEditChar(VisualComponent* edit, const char* typed)
{
    auto* field = dynamic_cast<VCEdit*>(edit);
    if (!field || !typed)
        return;
    // The typed character is already in the text at this point, and the filter cuts it off again
    // if it does not belong. SetText is called only on a difference, so an accepted key leaves the
    // field untouched.
    const std::string kept = trading::FilterEditText(field->GetText(), typed, field->InputType);
    if (kept != field->GetText())
        field->SetText(kept);
}

// Searches the stock table while the member types. The first character decides how: a digit looks
// for codes that begin with the text, anything else for names that contain it anywhere.
void TransactionUI::OnStockTextChanged()
{
    if (!m_stockEdit || !m_searchList)
        return;
    const std::string text = m_stockEdit->GetText();
    if (text.empty()) {
        ShowControl(m_searchList, false);
        return;
    }
    std::vector<std::string> items;
    const bool byCode = text[0] >= '0' && text[0] <= '9';
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(nullptr); record; record = table.Next()) {
        auto* stock = dynamic_cast<StockPreset*>(record);
        // Only records with IsListed 1 or 2 are offered.
        if (!stock || (stock->IsListed != 1 && stock->IsListed != 2))
            continue;
        const bool hit = byCode ? stock->StockNo.compare(0, text.size(), text) == 0
                                : stock->Name.find(text) != std::string::npos;
        if (hit)
            items.push_back(stock->StockNo + " " + stock->Name);
    }
    m_searchList->SetItems(items);
    // An index kept from the previous items would point at some other stock in the new ones;
    // PickSearchItem ignores -1.
    m_searchList->RowIndex = -1;
    ShowControl(m_searchList, true);
    // A single hit is taken at once without a press. The list therefore stays open only when there
    // are two or more stocks to choose from.
    if (items.size() == 1)
        SelectStock(items.front().substr(0, items.front().find(' ')));
    if (items.size() <= 1)
        ShowControl(m_searchList, false);
}

void TransactionUI::PickSearchItem(int32_t index)
{
    if (!m_searchList || index < 0 || index >= int32_t(m_searchList->Items.size()))
        return;
    // Copied, because SelectStock writes into the stock field and a change of that field can
    // replace the list's items. The code is what stands before the first space: "1234 Name" gives
    // "1234".
    const std::string item = m_searchList->Items[size_t(index)];
    ShowControl(m_searchList, false);
    SelectStock(item.substr(0, item.find(' ')));
}

void TransactionUI::OnClearButton()
{
    for (VCButton* preset : m_presetButtons)
        if (preset)
            preset->Down = false;
    SetPriceText(std::string(), m_priceType.c_str());
}

// Reads the whole entry into a ticket and answers 0 or the text id of the refusal. It serves both
// the offer and the second reading after the confirmation, so both follow the same rules.
int32_t TransactionUI::ReadEntry(trading::OrderTicket& ticket) const
{
    // Starts from an empty ticket, so nothing of an earlier reading survives a refusal.
    ticket = trading::OrderTicket();
    ticket.side = m_side;
    ticket.code = m_code;
    ticket.stockText = m_stockEdit ? m_stockEdit->GetText() : m_code;
    // A price typed before any price button is a limit price: an order
    // without its kind would go out as none the member chose.
    ticket.priceType = m_priceType.empty() ? "L" : m_priceType;
    ticket.exchange = m_exchange;
    const std::string priceText = m_priceEdit ? m_priceEdit->GetText() : std::string();
    // An empty limit price is caught here to give its own message, ahead of the check of the
    // figures.
    if (ticket.priceType == "L" && priceText.empty())
        return kNoPriceText;
    return trading::CheckOrderEntry(priceText, m_numberEdit ? m_numberEdit->GetText() : std::string(),
                                    m_quote.limitUp, m_quote.limitDown, ticket);
}

// This one text takes two figures, the lower limit first and the upper one second, so it cannot go
// through ShowError.
void TransactionUI::ShowEntryRefusal(int32_t textId)
{
    if (textId == trading::kPriceOutsideLimitsText)
        ShowMessageBox(GetText(textId, m_quote.limitDown, m_quote.limitUp), kErrorTitle, MessageBoxRequest::Ok,
                       nullptr, true);
    else
        ShowError(textId);
}

void TransactionUI::DropConfirmation()
{
    TransactionOrderUI* dialog = m_orderDialog.Peek();
    if (!m_ticket || !dialog || !dialog->IsVisible())
        return;
    // The ticket goes before the dialog closes: OnChildClosed sends nothing once there is no
    // ticket, whatever the result.
    m_ticket.reset();
    dialog->Close(ResultCancel);
    ShowError(kOrderChangedText);
}

void TransactionUI::OnConfirmButton()
{
    // One order at a time: nothing new is offered while one is on its way.
    if (m_orderInFlight)
        return;
    trading::OrderTicket ticket;
    if (const int32_t refusal = ReadEntry(ticket)) {
        ShowEntryRefusal(refusal);
        return;
    }
    if (TransactionOrderUI* dialog = GetOrderDialog()) {
        // The ticket is kept next to what the dialog shows, so that the entry can be compared with
        // it when the dialog closes. The dialog is filled from the ticket and not from the
        // controls.
        m_ticket = ticket;
        dialog->SetOrder(ticket.side, ticket.priceType, ticket.stockText, ticket.units, ticket.Price());
        dialog->ShowModal(true);
    }
}

// The one way out for new orders, cancels and changes. True means only that the request has left;
// whether the service took it comes later as kOrderMessage and is dealt with in OnOrderReply.
bool TransactionUI::SendOrder(const std::string& fn, const trading::OrderRow& order, double price, int32_t units)
{
    GameCenter* center = Center();
    if (m_orderInFlight || !center)
        return false;
    // Raised before the request leaves, so that no reply can come ahead of it, and taken back if
    // the request could not be sent.
    m_orderInFlight = true;
    const std::string side = order.side == 1 ? "S" : "B";
    // The units go out as a count of trading units, and the price is narrowed to a float, which
    // the limit on an entered price is made for.
    const bool sent = center->PlaceOrder(fn, side, order.exchange, order.orderType, order.symbol, float(price), units,
                                         order.timeInForce, order.tradeType, order.oid, true, std::string());
    if (!sent) {
        // No reply will come for a request that never left.
        m_orderInFlight = false;
        ShowErrorCode(GameCenter::ResultTransferFailed);
        return false;
    }
    m_lastOrderSent = "order-fn=" + fn + " order-side=" + side + " order-code=" + order.symbol +
                      " order-kind=" + order.orderType + " order-price=" + trading::PriceText(price) +
                      " order-units=" + std::to_string(units);
    return true;
}

void TransactionUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    if (child == m_orderDialog.Peek()) {
        std::optional<trading::OrderTicket> confirmed;
        // The swap empties m_ticket whatever the result, so a ticket can lead to one request at
        // most.
        confirmed.swap(m_ticket);
        if (result != ResultOk || !confirmed)
            return;
        // The entry is read again: an order that is no longer the one the
        // dialog showed is not sent.
        trading::OrderTicket now;
        if (ReadEntry(now) != 0 || !now.SameEntry(*confirmed)) {
            ShowError(kOrderChangedText);
            return;
        }
        // A new order has no row in the list, so a row is put together from the confirmed ticket;
        // the order id stays empty because there is none yet.
        trading::OrderRow order;
        order.side = confirmed->side;
        order.exchange = confirmed->exchange;
        order.orderType = confirmed->priceType;
        order.symbol = confirmed->code;
        order.timeInForce = "R";
        // A market ticket holds no price, so the last match price fills that place in the request.
        SendOrder(GameCenter::Requests::kNew, order, confirmed->priceType == "M" ? m_lastPrice : confirmed->Price(),
                  confirmed->units);
        return;
    }
    if (result != ResultOk)
        return;
    if (TransactionDeleteUI* dialog = m_deleteDialog.Peek(); dialog && child == dialog) {
        // The dialog's copy is used, as the row it was opened on may have been replaced by a
        // rebuild. A cancel covers the full quantity at the order's price.
        const trading::OrderRow& order = dialog->Order();
        SendOrder(GameCenter::Requests::kCancel, order, order.price, order.quantity);
    } else if (TransactionEditUI* edit = m_editDialog.Peek(); edit && child == edit) {
        // The change dialog can also end in a cancel, and its chosen type decides which. For a
        // real change one of the two figures is 0: taking units off leaves NewPrice at 0, a new
        // price leaves the units at 0.
        const bool rest = edit->GetSelectedType() == TransactionEditUI::kCancelRest;
        SendOrder(rest ? GameCenter::Requests::kCancel : GameCenter::Requests::kChange, edit->Order(), edit->NewPrice(),
                  edit->UnitsToTakeOff());
    }
}

// Drops the token and asks for a new one. With retryChain the transactions step is to be asked
// again once the token is there, but only if that has not been done in this showing; otherwise a
// service that keeps refusing would be asked without end.
void TransactionUI::RefreshTradeToken(bool retryChain)
{
    GameCenter* center = Center();
    if (!center)
        return;
    if (retryChain && !m_chainRetried)
        m_chainAwaitsToken = true;
    center->tradeStateToken.clear();
    center->tradeStateTokenPending = false;
    center->RequestTradeStateToken(false, std::string());
}

void TransactionUI::OnOrderReply(int32_t result)
{
    // Lifted for any result, so that a refused order does not block the next one. Account messages
    // held back in the meantime are applied from the next Update on.
    m_orderInFlight = false;
    if (result == GameCenter::ResultOk) {
        // Taken by the service: the day's orders are read again, so the
        // order shows even when the account topic is silent. No box: while
        // one is up the screen is not the active one and would miss the
        // topic's messages.
        m_chain.Arm(TransactionsStep, kSoon);
        // Tells the handler of the transactions reply that only the lists are to be rebuilt, and
        // that the entry and the topic stay as they are.
        m_refreshingOrders = true;
        return;
    }
    // The token is renewed without a message box; the order itself is not repeated here.
    if (result == kTokenExpired) {
        RefreshTradeToken();
        return;
    }
    ShowErrorCode(result);
}

// -- frames and messages

void TransactionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (IsReleased() || !IsVisible())
        return;
    // The scroll controls are made on first use and dropped by OnRelease, so they can be null
    // here.
    if (m_holdingScroll)
        m_holdingScroll->Update(seconds);
    if (m_orderScroll)
        m_orderScroll->Update(seconds);

    // The current stock's quote, buy/sell volumes and depth.
    if (!m_code.empty()) {
        if (m_quoteId.empty()) {
            // After a subscription the quote is read at once, since the store may already hold
            // data for this stock. On failure the id is cleared, which makes the next frame try
            // again.
            if (LumenfallStockStomp::PoolSubscribe(m_code, m_quoteId, m_feeds))
                RefreshQuote();
            else
                m_quoteId.clear();
        } else if (!m_quoteExchange.empty() && m_sellBuyTimer > 0) {
            // RefreshQuote sets this timer anew, so a burst of quotes leads to one request after
            // it has paused for kSoon. Having run out, the timer rests until the next quote.
            m_sellBuyTimer -= seconds;
            // One buy/sell request at a time: a quote refresh while one is
            // on its way sends no second.
            if (m_sellBuyTimer <= 0 && !m_sellBuyInFlight)
                if (GameCenter* center = Center())
                    m_sellBuyInFlight = center->RequestSellBuy(m_code, false, ClassName());
        }
        // The depth comes over a feed of its own with its own id, and follows the same rule: an
        // empty id is tried again in the next frame.
        if (m_fivePriceId.empty()) {
            if (NydraStockStompClient::PoolSubscribe(m_code, m_fivePriceId, m_feeds))
                RefreshFivePrice();
            else
                m_fivePriceId.clear();
        }
    }

    // Needs the topic, which is known only after the first transactions reply; until then nothing
    // is tried.
    if (m_accountId.empty() && !m_accountTopic.empty())
        if (!PlendorStomp::PoolSubscribe(m_accountTopic, m_accountId, m_feeds))
            m_accountId.clear();

    m_chain.Update(seconds);

    SubscribeRows();
    // A new order is listed only once its request has been acknowledged. A message that overtakes
    // the reply would be passed over, so the queue waits until the reply is in.
    if (!m_orderInFlight)
        ProcessAccountMessages();
}

void TransactionUI::OnMessage(UIMessage& message, bool& handled)
{
    // While hidden, the screen takes in nothing itself and leaves the message to the base class.
    if (!IsVisible()) {
        CustomUI::OnMessage(message, handled);
        return;
    }
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case UIMessageId::Back:
        if (!handled) {
            SetVisible(false);
            handled = true;
            return;
        }
        break;
    case kOrderMessage:
        OnOrderReply(result);
        handled = true;
        return;
    case kTradeTokenMessage:
        // A state refused for its token is asked for again, once, with the
        // new one.
        if (m_chainAwaitsToken && result == GameCenter::ResultOk) {
            m_chainAwaitsToken = false;
            m_chainRetried = true;
            m_chain.Arm(TransactionsStep, kSoon);
        }
        break;
    case kPoolsMessage:
    case kPositionsMessage: {
        // A failed list is asked again after a while, told the first time.
        const size_t step = m_chain.StepOf(message.id);
        if (result == kTokenExpired) {
            m_chain.Refused(step);
            RefreshTradeToken();
        } else if (result == GameCenter::ResultOk) {
            m_chain.ReplyTo(step, result);
        } else if (m_chain.Failed(step, result)) {
            ShowErrorCode(result);
        }
        handled = true;
        return;
    }
    case kAccountStateMessage:
        if (result == GameCenter::ResultOk)
            m_chain.ReplyTo(TransactionsStep, result);
        if (result == GameCenter::ResultOk && m_refreshingOrders) {
            // Only the lists: the topic keeps its subscription (a message
            // between two would be lost) and the entry stays as it is.
            m_refreshingOrders = false;
            RebuildOrders();
            RebuildHoldings();
        } else if (result == GameCenter::ResultOk) {
            // Without an account number the topic stays as it is, empty on a first load, and
            // Update subscribes nothing.
            if (GameCenter* center = Center(); center && !center->memberInfo.broker_account.empty())
                m_accountTopic = kAccountTopicPrefix + center->memberInfo.broker_account;
            // An empty id makes the next Update subscribe the topic.
            m_accountId.clear();
            RebuildOrders();
            RebuildHoldings();
            // Comes after both lists: it loads the stock chosen at the opening and checks its side
            // against the inventory now at hand.
            SelectStock(m_code);
        } else if (result == kUnauthorized) {
            // Asks for a new token and, the first time in a showing, for the transactions again
            // when that token has come.
            RefreshTradeToken(true);
        } else {
            m_refreshingOrders = false;
            if (m_chain.Failed(TransactionsStep, result))
                ShowErrorCode(result);
        }
        handled = true;
        return;
    case FeedMessage::kPartnerMessage: {
        char id[32];
        // The message carries the subscription as a number while the feed's ids are texts, so 7 is
        // compared as "sub-7". A message for another subscription goes on to the base class.
        std::snprintf(id, sizeof id, "sub-%lld", static_cast<long long>(message.p1));
        if (!m_accountId.empty() && m_accountId == id) {
            // Every order message counts: read the one announced, not the
            // latest, which may already be the next.
            const std::string body = PlendorStomp::GetMessage(m_accountTopic, message.p2);
            if (!body.empty())
                m_accountQueue.push_back(body);
            handled = true;
            return;
        }
        break;
    }
    case FeedMessage::kPartnerError:
        // The topic is kept, so the next Update subscribes it again.
        m_accountId.clear();
        break;
    case QuoteMessage::kQuote: {
        const std::string& id = message.Text();
        // An empty id must not go further: it would match every row that is not subscribed yet.
        if (id.empty())
            break;
        if (id == m_quoteId)
            RefreshQuote();
        // The same stock can be the chosen one, a holding and several orders at once, so every row
        // is compared. The totals are worked out once after the loop instead of once per row.
        bool holdingsChanged = false;
        for (auto& row : m_holdings)
            if (row->quoteId == id) {
                UpdateHoldingQuote(*row);
                holdingsChanged = true;
            }
        if (holdingsChanged)
            UpdateTotals();
        for (auto& row : m_orders)
            if (row->quoteId == id)
                UpdateOrderQuote(*row);
        break;
    }
    case QuoteMessage::kBuySell:
    case GameCenter::kSellBuyFailedMessage:
        // Success and failure both free the way for the next buy/sell request; if only success
        // did, one failure would stop them for good.
        m_sellBuyInFlight = false;
        break;
    case FeedMessage::kStockError:
        // One error concerns the whole stock feed, so the chosen stock and both lists lose their
        // ids and Update subscribes them again.
        m_quoteId.clear();
        for (auto& row : m_holdings)
            row->quoteId.clear();
        for (auto& row : m_orders)
            row->quoteId.clear();
        break;
    case FeedMessage::kFivePrice:
        if (!message.Text().empty() && message.Text() == m_fivePriceId)
            RefreshFivePrice();
        break;
    case FeedMessage::kFivePriceError:
        // The pool has to forget its destinations too, so that the subscription made in the next
        // Update is a new one.
        NydraStockStompClient::PoolForgetDestinations(m_feeds);
        m_fivePriceId.clear();
        break;
    case UIMessageId::DailyReset:
        // The depth of the past day is dropped, and the empty id makes the next Update subscribe
        // and read it afresh.
        m_fivePriceId.clear();
        m_depth.Clear();
        break;
    default:
        break;
    }
    CustomUI::OnMessage(message, handled);
}

void TransactionUI::ProcessAccountMessages()
{
    GameCenter* center = Center();
    if (!center || m_accountQueue.empty())
        return;
    std::deque<std::string> queue;
    // The queue is emptied before the loop. A body that arrives while these are being worked on
    // goes into the fresh queue for the next pass and does not disturb the one being walked.
    queue.swap(m_accountQueue);
    for (const std::string& body : queue) {
        std::string refusal;
        switch (trading::ApplyAccountMessage(*center, body, &refusal)) {
        case trading::AccountChange::Refused:
            ShowMessageBox(GetText(kRefusedText, refusal), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
            break;
        case trading::AccountChange::Orders:
            RebuildOrders();
            break;
        // A fill changes the stock's day figures as well as the order, so both lists are built
        // again.
        case trading::AccountChange::Fill:
            RebuildOrders();
            RebuildHoldings();
            break;
        case trading::AccountChange::None:
            break;
        }
    }
}

// -- quote and depth

void TransactionUI::ResetQuoteFeeds()
{
    // Only forgets the ids and leaves m_feeds as it is. Late quotes of the previous stock then
    // match no id, and without an exchange the buy/sell request waits for the first quote of the
    // new one.
    m_quoteId.clear();
    m_quoteExchange.clear();
    m_fivePriceId.clear();
    m_sellBuyTimer = 0;
    m_sellBuyInFlight = false;
    m_depth.Clear();
}

void TransactionUI::RefreshQuote()
{
    LumenfallStock* stock = GetRealtimeStockStore().GetOrCreate(m_code);
    // Before the first data has come, the figures shown so far are left alone.
    if (!stock || stock->IsEmpty())
        return;
    // Read into locals first, so that a failed reading keeps the last known limits.
    double up = 0, down = 0, ref = 0;
    if (stock->GetBullBearRefPx(up, down, ref)) {
        m_quote.limitUp = up;
        m_quote.limitDown = down;
        m_quote.refPrice = ref;
    }
    double price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    if (stock->ParseMatch(price, volume, total, value3, time, bid, ask))
        m_lastPrice = price;
    stock->GetExchange(m_quoteExchange);
    int32_t buy = 0, sell = 0;
    // The sell side's share in percent: 300 bought and 100 sold give 25. Without any volume the
    // old ratio stays, which also avoids a division by zero, and the sum is taken in 64 bits.
    if (stock->GetBuySell(buy, sell) && int64_t(buy) + sell > 0)
        m_quote.sellRatio = float(double(sell) * 100 / (double(buy) + double(sell)));
    // Every refresh starts the wait for the buy/sell request again, which Update counts down.
    m_sellBuyTimer = kSoon;
}

void TransactionUI::RefreshFivePrice()
{
    m_depth.TakeFeed(m_code, false);
}

void TransactionUI::PaintFivePrice(VisualComponent* panel)
{
    if (m_depth.Empty())
        return;
    m_depth.Paint(panel, m_quote);
}

// Runs in every frame but does work only for rows without an id, so rows from a rebuild and rows
// whose subscription failed or was lost are picked up here. The totals follow once, after all
// holdings.
void TransactionUI::SubscribeRows()
{
    bool requoted = false;
    for (auto& row : m_holdings) {
        if (!row->quoteId.empty())
            continue;
        if (LumenfallStockStomp::PoolSubscribe(row->code, row->quoteId, m_feeds)) {
            UpdateHoldingQuote(*row);
            requoted = true;
        } else {
            row->quoteId.clear();
        }
    }
    if (requoted)
        UpdateTotals();
    for (auto& row : m_orders) {
        if (!row->quoteId.empty())
            continue;
        if (LumenfallStockStomp::PoolSubscribe(row->symbol, row->quoteId, m_feeds))
            UpdateOrderQuote(*row);
        else
            row->quoteId.clear();
    }
}

void TransactionUI::UpdateHoldingQuote(trading::HoldingRow& row)
{
    LumenfallStock* stock = GetRealtimeStockStore().GetOrCreate(row.code);
    if (!stock || stock->IsEmpty())
        return;
    // Without a match the row keeps the price and the figures it has.
    double price = 0;
    if (MatchPrice(*stock, price))
        row.Requote(price);
}

void TransactionUI::UpdateOrderQuote(trading::OrderRow& row)
{
    LumenfallStock* stock = GetRealtimeStockStore().GetOrCreate(row.symbol);
    if (!stock || stock->IsEmpty())
        return;
    // The day's limits go straight into the row, from where the change dialog copies them for its
    // limit buttons.
    stock->GetBullBearRefPx(row.limitUp, row.limitDown, row.reference);
    double price = 0;
    if (MatchPrice(*stock, price))
        row.lastPrice = price;
}

// -- the two lists

void TransactionUI::RebuildHoldings()
{
    // The pressed row is about to be destroyed, so a press under way is dropped; otherwise the
    // release would compare and use a dead pointer.
    m_pressedHolding = nullptr;
    GameCenter* center = Center();
    m_holdings = center ? trading::BuildHoldings(*center) : trading::HoldingRows();
    UpdateTotals();
    LayoutHoldings();
}

void TransactionUI::RebuildOrders()
{
    // For the same reason as with the holdings, a press does not survive a rebuild of the orders.
    m_pressedOrder = nullptr;
    m_orders.clear();
    if (GameCenter* center = Center())
        m_orders = trading::BuildOrders(*center);
    LayoutOrders();
}

void TransactionUI::UpdateTotals()
{
    if (!m_totalList)
        return;
    double cost = 0, value = 0;
    trading::HoldingTotals(m_holdings, cost, value);
    std::vector<std::string>& cells = m_totalList->Items;
    // The layout may supply fewer cells than the columns used here, so the list is filled up
    // before cells 4 to 8 are written.
    if (cells.size() < size_t(kHoldingColumns))
        cells.resize(size_t(kHoldingColumns));
    cells[kTotalCostCell] = MoneyText(cost);
    cells[kTotalValueCell] = MoneyText(value);
    cells[kTotalProfitCell] = MoneyText(value - cost);
    // A cost of 100000 and a value of 105000 give a profit of 5000 and a rate of 5.00. Without a
    // cost there is no rate to work out.
    cells[kTotalRateCell] = cost != 0 ? Decimals((value - cost) / cost * 100, 2) : std::string("-");
    m_totalList->Invalidate();
}

void TransactionUI::PaintTotalCell(VCListBox* list, int32_t index)
{
    if (!list || index < 0 || index >= int32_t(list->Items.size()))
        return;
    const std::string& text = list->Items[size_t(index)];
    // The remainder is the column, so this concerns columns 7 and 8, profit and rate. The sign is
    // read back from the cell's own text, and thus the colour fits the figure as drawn.
    if (index % kHoldingColumns >= kTotalProfitCell) {
        double value = 0;
        ParseDoublePrefix(text, value);
        list->Canvas.Font.TextColor = SignColour(value);
    }
    list->Canvas.DrawText(text);
}

// Made on first use, so callers always get a control, even after OnRelease has dropped the earlier
// one.
UI_ScrollCtrl* TransactionUI::HoldingScroll()
{
    if (!m_holdingScroll)
        m_holdingScroll = MakeScrollCtrl();
    return m_holdingScroll.get();
}

UI_ScrollCtrl* TransactionUI::OrderScroll()
{
    if (!m_orderScroll)
        m_orderScroll = MakeScrollCtrl();
    return m_orderScroll.get();
}

void TransactionUI::LayoutRows(int32_t rowHeight, VisualComponent* panel, VCScrollBar* bar, UI_ScrollCtrl* scroll,
                               size_t rows)
{
    if (!bar || !panel)
        return;
    const int32_t total = int32_t(rows) * rowHeight;
    bar->Min = 0;
    // How far the content can move: 12 rows of 30 in a panel 200 high give 360 - 200 = 160, while
    // 5 rows fit and give 0.
    bar->Max = std::max(total, panel->Height) - panel->Height;
    // After a rebuild with fewer rows, the old position could lie past the end and show an empty
    // panel, so it is brought back into the range.
    if (bar->Position > bar->Max)
        bar->Position = bar->Max;
    if (bar->Position < 0)
        bar->Position = 0;
    scroll->SetTarget(bar);
}

void TransactionUI::LayoutHoldings()
{
    // The template label's height is the height of a row, so the layout file alone decides it.
    const int32_t h = m_stockLabel ? m_stockLabel->Height : 0;
    StackRows(m_holdings, h);
    LayoutRows(h, m_stockPanel, m_scrollBars[0], HoldingScroll(), m_holdings.size());
}

void TransactionUI::LayoutOrders()
{
    const int32_t h = m_requestLabel ? m_requestLabel->Height : 0;
    StackRows(m_orders, h);
    LayoutRows(h, m_requestPanel, m_scrollBars[1], OrderScroll(), m_orders.size());
}

void TransactionUI::PaintHoldings(VisualComponent* panel)
{
    if (!panel || !m_stockLabel)
        return;
    const int32_t offset = m_scrollBars[0] ? m_scrollBars[0]->Position : 0;
    for (const auto& row : m_holdings) {
        // Place of the row relative to the panel's top after scrolling. Rows wholly above or below
        // the panel are skipped; those partly in it are still drawn.
        const int32_t y = row->top - offset;
        if (y + row->height < 0 || y > panel->Height)
            continue;
        // The order of these texts is that of the list's columns, and the positions of cost,
        // value, profit and rate have to agree with the constants for the total cells.
        const std::string cells[kHoldingColumns] = {
            row->code, row->name, Decimals(double(row->shares), 0), RateText(row->averageCost), MoneyText(row->cost),
            trading::PriceText(row->price), MoneyText(row->value), MoneyText(row->profit), RateText(row->profitRate),
        };
        // The profit's colour is that of its figure as drawn, to the dollar:
        // one that shows as 0 takes neither.
        const VCColor& profitColour = SignColour(ShownSign(row->profit, 0));
        int32_t dx = 0;
        for (int32_t c = 0; c < kHoldingColumns; ++c) {
            const int32_t width = ColumnWidth(m_stockList, c);
            // The two last columns, profit and rate, share the profit's colour.
            const VCColor& colour = c >= kTotalProfitCell ? profitColour : kTradeWhite;
            DrawCell(m_stockLabel, cells[c], dx, y, width, colour);
            dx += width;
        }
        DrawControlAt(m_linePanels[0], 0, y);
    }
}

int32_t TransactionUI::EditButtonShift() const
{
    // Beside the cancel button: from the change button's place to just past
    // the cancel button's right edge.
    if (!m_delButton || !m_editButton)
        return 0;
    // With the cancel button at 10 and 40 wide and the change button also at 10, the shift is 10 +
    // 40 + 4 - 10 = 44, which puts the change button at 54.
    return m_delButton->Left + m_delButton->Width + kButtonGap - m_editButton->Left;
}

void TransactionUI::PaintOrders(VisualComponent* panel)
{
    if (!panel || !m_requestLabel)
        return;
    const int32_t offset = m_scrollBars[1] ? m_scrollBars[1]->Position : 0;
    int32_t w[kOrderColumns];
    for (int32_t c = 0; c < kOrderColumns; ++c)
        w[c] = ColumnWidth(m_requestList, c);
    for (const auto& row : m_orders) {
        const int32_t y = row->top - offset;
        if (y + row->height < 0 || y > panel->Height)
            continue;
        const std::string priceText = row->orderType == "L" ? trading::PriceText(row->price) : trading::MarketPriceText();
        // Columns 1 and 9 have no text: the first holds the row's buttons, the other the bar of
        // the filled part. Share counts are formed in 64 bits, as a large unit count times the
        // shares per unit can pass 32 bits.
        const std::string cells[kOrderColumns] = {
            GetText(row->side == 0 ? kBuyText : kSellText),
            std::string(),
            row->symbol,
            row->stockName,
            trading::WholeText(int64_t(row->quantity) * orders::kSharesPerUnit),
            priceText,
            MoneyText(row->filledAmount),
            trading::WholeText(int64_t(row->filled) * orders::kSharesPerUnit),
            trading::WholeText(int64_t(row->Unfilled()) * orders::kSharesPerUnit),
            std::string(),
        };
        int32_t dx = 0;
        // Stops before the last column, so that dx afterwards stands at its left edge, where the
        // bar begins. Column 1 is not drawn but still adds its width.
        for (int32_t c = 0; c < kOrderColumns - 1; ++c) {
            if (c != 1) {
                const VCColor& colour = c == 0 ? (row->side == 0 ? kTradeRed : kTradeGreen) : kTradeWhite;
                DrawCell(m_requestLabel, cells[c], dx, y, w[c], colour);
            }
            dx += w[c];
        }
        // A quantity of 0 would divide by zero below.
        if (row->quantity > 0 && w[9] > 0) {
            // The bar is a tenth of the row high and centred in it: in a row of 40 it is 4 high
            // and starts 18 down.
            const int32_t barHeight = row->height / 10;
            const float left = float(m_requestLabel->Left + dx);
            const float top = float(m_requestLabel->Top + y + (row->height - barHeight) / 2);
            // In a column 80 wide, 3 of 10 units filled make 24. The product is taken in 64 bits,
            // a negative fill counts as 0, and fills beyond the quantity are cut to the column's
            // width when drawn.
            const int64_t filledWidth = int64_t(w[9]) * std::max(0, row->filled) / row->quantity;
            GLBatch bar;
            bar.FillRect(left, top, float(w[9]), float(barHeight), kFillBarBack);
            if (filledWidth > 0)
                bar.FillRect(left, top, float(std::min<int64_t>(filledWidth, w[9])), float(barHeight), kFillBarFront);
            bar.Flush();
        }
        if (row->closed)
            DrawControlAt(m_removeButton, w[0], y);
        if (row->canCancel)
            DrawControlAt(m_delButton, w[0], y);
        // The change button moves aside only when the cancel button stands before it.
        // EditButtonHit works out the same place, so the two have to be changed together.
        if (row->canChange)
            DrawControlAt(m_editButton, w[0] + (row->canCancel ? EditButtonShift() : 0), y);
        DrawControlAt(m_linePanels[1], 0, y);
    }
}

// Takes the list's own methods and scroll control as member pointers, so both lists share one
// wiring of paint, press, move and release.
void TransactionUI::HookListPanel(VisualComponent* panel, void (TransactionUI::*paint)(VisualComponent*),
                                  void (TransactionUI::*press)(int32_t, int32_t),
                                  void (TransactionUI::*release)(int32_t, int32_t),
                                  std::unique_ptr<UI_ScrollCtrl> TransactionUI::*scroll)
{
    if (!panel)
        return;
    panel->PaintHandler = [this, paint](VisualComponent* c) { (this->*paint)(c); };
    panel->MouseDownHandler = [this, press](VisualComponent*, int32_t, int32_t x, int32_t y) { (this->*press)(x, y); };
    panel->MouseMoveHandler = [this, scroll](VisualComponent*, int32_t x, int32_t y) {
        // The scroll control is looked up at each move and not captured, as it may not be made yet
        // or may have been replaced since. Moves without a press before them do nothing.
        if (const std::unique_ptr<UI_ScrollCtrl>& s = this->*scroll; s && s->Dragging)
            s->OnDrag(x, y);
    };
    panel->MouseUpHandler = [this, release](VisualComponent*, int32_t, int32_t x, int32_t y) {
        (this->*release)(x, y);
    };
}

trading::HoldingRow* TransactionUI::FindHoldingAt(int32_t x, int32_t y)
{
    return RowAt(m_stockPanel, m_scrollBars[0], m_holdings, x, y);
}

trading::OrderRow* TransactionUI::FindOrderAt(int32_t x, int32_t y)
{
    return RowAt(m_requestPanel, m_scrollBars[1], m_orders, x, y);
}

void TransactionUI::OnHoldingPress(int32_t x, int32_t y)
{
    // A press may turn into a drag or a tap, so it goes to the scroll control and the row under it
    // is remembered too.
    HoldingScroll()->OnPress(x, y);
    m_pressedHolding = FindHoldingAt(x, y);
}

void TransactionUI::OnHoldingRelease(int32_t x, int32_t y)
{
    HoldingScroll()->OnRelease(x, y);
    trading::HoldingRow* pressed = m_pressedHolding;
    // Cleared before anything else happens, so a later release without a press of its own finds no
    // row.
    m_pressedHolding = nullptr;
    // Counts only if the release is on the row that was pressed; a list that scrolled under the
    // finger usually brings another one there.
    if (!pressed || FindHoldingAt(x, y) != pressed)
        return;
    // A press on a holding offers it for sale: side and price are set first, because SelectStock
    // takes both from these members.
    m_side = 1;
    m_initialPrice = float(pressed->price);
    SelectStock(pressed->code);
}

void TransactionUI::OnOrderPress(int32_t x, int32_t y)
{
    OrderScroll()->OnPress(x, y);
    m_pressedOrder = FindOrderAt(x, y);
}

// The button is drawn at the template's place moved by the width of the first column, and the hit
// test uses that same place. Only x is tested, so the button reacts over the row's whole height.
bool TransactionUI::DeleteButtonHit(int32_t x) const
{
    const int32_t w0 = ColumnWidth(m_requestList, 0);
    return m_delButton && x >= m_delButton->Left + w0 && x < m_delButton->Left + w0 + m_delButton->Width;
}

// The caller passes the row's canCancel as afterDelete, which gives the button the place where
// PaintOrders drew it.
bool TransactionUI::EditButtonHit(int32_t x, bool afterDelete) const
{
    if (!m_editButton)
        return false;
    const int32_t left = m_editButton->Left + ColumnWidth(m_requestList, 0) + (afterDelete ? EditButtonShift() : 0);
    return x >= left && x < left + m_editButton->Width;
}

void TransactionUI::OnOrderRelease(int32_t x, int32_t y)
{
    UI_ScrollCtrl* scroll = OrderScroll();
    scroll->OnRelease(x, y);
    trading::OrderRow* pressed = m_pressedOrder;
    m_pressedOrder = nullptr;
    // Three things rule a tap out: no row at the press, more than kTapTravel of scrolling, or
    // another row at the release.
    if (!pressed || scroll->Travelled > kTapTravel || FindOrderAt(x, y) != pressed)
        return;
    // A button that is not drawn for the row must not react, so the permission is tested together
    // with the place.
    if (pressed->canCancel && DeleteButtonHit(x)) {
        OpenDeleteDialog(*pressed);
        return;
    }
    if (pressed->canChange && EditButtonHit(x, pressed->canCancel))
        OpenEditDialog(*pressed);
}

void TransactionUI::OpenDeleteDialog(const trading::OrderRow& row)
{
    // While a request is on its way no dialog is opened, as SendOrder would turn its result down
    // anyway.
    if (!m_orderInFlight)
        ShowOrderDialog(GetDeleteDialog(), row);
}

void TransactionUI::OpenEditDialog(const trading::OrderRow& row)
{
    // Held back for the same reason as a cancel. The dialog works on its own copy of the row, so a
    // rebuild of the list meanwhile does no harm.
    if (!m_orderInFlight)
        ShowOrderDialog(GetEditDialog(), row);
}
