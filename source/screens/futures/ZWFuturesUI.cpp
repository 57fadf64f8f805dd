// The ZW futures page: rows of listed stocks with stock futures, the spreads
// between the stock's and the future's best levels, the two feeds, the
// batched quote polling and the replies; the page's messages and showing.
#include "screens/futures/ZWFuturesUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/core/Clock.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallStock.h"
#include "net/NydraStockStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedFivePrice.h"
#include "net/SubscribedStock.h"
#include "screens/pageframe/ListPageShow.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <string_view>

namespace {

// Parses from the start of the text. Both Fill methods return at once when this is false, so a row
// keeps the figures it had.
bool ZwParseElement(const std::string& text, DataNode& node)
{
    size_t position = 0;
    return node.ParseXml(std::string_view(text), position);
}

// The first (price, volume) pair of a depth list into the two fields; kept
// when the list is empty.
void ZwTakeBest(const std::vector<DepthLevel>& levels, float& price, float& volume)
{
    // Leaving the fields alone means a side that empties keeps its last best level, and the
    // spreads go on using it.
    if (levels.empty())
        return;
    price = levels.front().price;
    volume = levels.front().volume;
}

// The best bid and best ask of a depth record (five-price or futures).
template <class DepthRecord>
void ZwTakeBestLevels(const DepthRecord& record, float& bid, float& bidVolume, float& ask, float& askVolume)
{
    std::vector<DepthLevel> levels;
    record.GetDepthBuy(levels);
    ZwTakeBest(levels, bid, bidVolume);
    record.GetDepthSell(levels);
    ZwTakeBest(levels, ask, askVolume);
}

// The row whose subscription id `member` is `id`; null for an empty id.
FutureSpreadRow* ZwRowOf(const std::vector<std::unique_ptr<FutureSpreadRow>>& rows,
                         std::string FutureSpreadRow::*member, const std::string& id)
{
    if (id.empty())
        return nullptr;
    for (const auto& row : rows)
        if ((*row).*member == id)
            return row.get();
    return nullptr;
}

} // namespace

// -- rows

void FutureSpreadRow::RecomputeSpreads()
{
    // The stock price is the divisor of both ratios. Without one the method returns before the
    // reset, so the earlier figures stay.
    if (!(stockPrice > 0))
        return;
    // Cleared first, so a spread whose levels are missing reads 0 and not its old value.
    premium = premiumRatio = discount = discountRatio = 0;
    // Premium is what selling the future at its bid brings over buying the stock at its ask. With
    // a price and ask of 100 and a future bid of 101, premium is 1 and the ratio 0.01. A bid below
    // the ask gives a negative figure.
    if (stockAsk > 0 && futureBid > 0) {
        premium = futureBid - stockAsk;
        premiumRatio = float(double(premium) / stockPrice);
    }
    // The opposite trade: sell the stock at its bid and buy the future at its ask. A stock bid of
    // 100 against a future ask of 99 gives a discount of 1.
    if (futureAsk > 0 && stockBid > 0) {
        discount = stockBid - futureAsk;
        discountRatio = float(double(discount) / stockPrice);
    }
}

// RecomputeSpreads does not touch the flags, so a ratio moved by a feed event shows in them only
// after this runs. BuildRows and ApplyFuturesReplies call it once a row is filled.
void FutureSpreadRow::UpdateMembership()
{
    // The comparison is strict: at a price of 200 a premium of 1 gives 0.005 and stays out, while
    // 2 gives 0.01 and is listed.
    inList[ZWFuturesUI::kPremiumList] = premiumRatio > kListRatio;
    inList[ZWFuturesUI::kDiscountList] = discountRatio > kListRatio;
}

// Pulls the feed's stored record for this stock; with no record yet the row stays as it is.
void FutureSpreadRow::UpdateFivePrice()
{
    if (const SubscribedFivePrice* record = NydraStockStompClient::FindFivePrice(stockCode))
        ApplyFivePrice(*record);
}

// Looks up by destination, the depth prefix plus the commodity code that BuildRows put together,
// not by the subscription id.
void FutureSpreadRow::UpdateFutureDepth()
{
    if (const SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(destination))
        ApplyFutureDepth(*record);
}

void FutureSpreadRow::ApplyFivePrice(const SubscribedFivePrice& record)
{
    ZwTakeBestLevels(record, stockBid, stockBidVolume, stockAsk, stockAskVolume);
    RecomputeSpreads();
    // Ends the wait in Update that would otherwise drop the five-price subscription after
    // kFivePriceWait seconds.
    quoteReceived = true;
}

// Leaves quoteReceived alone, because that flag belongs to the stock side; the futures side has no
// such wait.
void FutureSpreadRow::ApplyFutureDepth(const SubscribedFuture& record)
{
    ZwTakeBestLevels(record, futureBid, futureBidVolume, futureAsk, futureAskVolume);
    RecomputeSpreads();
}

void FutureSpreadRow::FillStockReply(const std::string& elementText)
{
    DataNode node;
    if (!ZwParseElement(elementText, node))
        return;
    LumenfallStock stock;
    stock.ParseDetails(node, false);
    if (stock.Match().empty())
        return;
    // Price and total start from the row's own values, so an argument that ParseMatch leaves alone
    // writes back what was there.
    double price = stockPrice, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = stockVolume;
    std::string time;
    if (stock.ParseMatch(price, volume, total, value3, time, bid, ask)) {
        stockPrice = price;
        stockVolume = total;
    }
    if (stockPrice > 0)
        RecomputeSpreads();
    // Set even when ParseMatch gave nothing: an element with a match is enough to count as an
    // answer for this stock.
    quoteReceived = true;
}

void FutureSpreadRow::FillFuturesReply(const std::string& elementText)
{
    DataNode node;
    if (!ZwParseElement(elementText, node))
        return;
    SubscribedFuture future;
    future.ParseDetails(node);
    if (future.Match().empty())
        return;
    double price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0, extra1 = 0, extra2 = 0;
    std::string time;
    if (future.GetMatch(price, volume, total, value3, time, bid, ask, extra1, extra2)) {
        // The match's bid and ask go to their own fields, apart from the depth levels. The spreads
        // are built from the depth levels, so nothing is recomputed here.
        futurePrice = price;
        futureVolume = total;
        futureMatchBid = bid;
        futureMatchAsk = ask;
    }
}

// -- screen

ZWFuturesUI::ZWFuturesUI() : ViewPageframeUI(kClassName)
{
    // Each side's first list, the whole table's codes: a failure is told
    // once and the side asked again with the backoff until it answers.
    auto first = [this](bool stocks) {
        // The step that the chain runs for one side, on the first try and on each retry. Sending
        // empties the pending set, so a retry finds it empty and queues the whole table again, for
        // this side only. If it is still empty, the table has no codes and the step ends.
        return [this, stocks] {
            std::set<std::string>& pending = stocks ? m_pendingStocks : m_pendingCodes;
            if (pending.empty())
                QueueAllCodes(stocks, !stocks);
            if (pending.empty())
                return RequestChain::Outcome::Ended;
            if (stocks)
                SendStockRequest();
            else
                SendFuturesRequest();
            return RequestChain::Outcome::Asked;
        };
    };
    // The order of the steps must match the FirstList enum, stocks at 0 and futures at 1, because
    // Arm, Waiting, Failed and ReplyTo are called with those indexes.
    m_firstLists.SetSteps({ { kStockReplyMessage, first(true), RequestChain::kNone },
                            { GameCenter::kStockFuturesMatchMessage, first(false), RequestChain::kNone } });
    m_firstLists.RetryFailures();
}

ZWFuturesUI::~ZWFuturesUI() = default;

void ZWFuturesUI::OnRelease()
{
    ClearRows();
    m_rowFeeds.ReleaseAll();
    ViewPageframeUI::OnRelease();
}

void ZWFuturesUI::ClearRows()
{
    // This points into a row owned by m_rows, so it is reset before the rows are destroyed.
    m_pressedRow = nullptr;
    m_rows.clear();
}

void ZWFuturesUI::SplitHint(const std::string& hint, std::string& first, std::string& second)
{
    const size_t comma = hint.find(',');
    if (comma == std::string::npos) {
        first = hint;
        second.clear();
        return;
    }
    first = hint.substr(0, comma);
    // Text after a second comma is dropped: "12,34,56" has commas at 2 and 5, so the second part
    // is 5 - 2 - 1 = 2 characters, "34".
    const size_t next = hint.find(',', comma + 1);
    second = hint.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
}

std::vector<std::string> ZWFuturesUI::PendingList(const std::set<std::string>& codes)
{
    return std::vector<std::string>(codes.begin(), codes.end()); // a set is in ascending order
}

// Inserts into sets, so codes already waiting are not doubled. Stocks without a commodity code are
// skipped on both sides.
void ZWFuturesUI::QueueAllCodes(bool stocks, bool futures)
{
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(nullptr); record; record = table.Next()) {
        auto* stock = dynamic_cast<StockPreset*>(record);
        if (!stock || stock->CommodityCode.empty())
            continue;
        if (stocks && !stock->StockNo.empty())
            m_pendingStocks.insert(stock->StockNo);
        if (futures)
            m_pendingCodes.insert(stock->CommodityCode);
    }
}

void ZWFuturesUI::StartLoading()
{
    m_awaitingLecturerToken = false;
    m_pendingStocks.clear();
    m_pendingCodes.clear();
    m_stockReplies.clear();
    m_futuresReplies.clear();
    QueueAllCodes();
    ShowListView();
    // The polling timers stay at 0 because the first requests come from m_firstLists, half a
    // second later. Each send then starts its own one-second interval.
    m_stockRequestTimer = m_futuresRequestTimer = 0;
    m_firstLists.Stop();
    m_firstLists.Arm(FirstStocks, kFirstRequestDelay);
    m_firstLists.Arm(FirstFutures, kFirstRequestDelay);
}

void ZWFuturesUI::OnShow(bool visible)
{
    if (!visible) {
        ViewPageframeUI::OnShow(false);
        // The rows keep their subscription ids here, but the next showing clears the rows, and the
        // rebuilt ones start with empty ids and subscribe afresh.
        m_rowFeeds.ReleaseAll();
        m_firstLists.Stop();
        m_typeIndex = 0;
        for (int32_t list = 0; list < kLists; ++list) {
            m_sortColumn[list] = kNoSort;
            m_sortDirection[list] = Descending;
        }
        return;
    }
    list_page::ShowPage(*this, kTitleButtons);
    m_stockRequestTimer = m_futuresRequestTimer = m_sortTimer = 0;
    ShowControl(m_addButton, true);
    ClearRows();
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    if (center->ServiceToken(GameCenter::LecturerService).empty()) {
        // The lists load once the token's reply is in (message 322).
        m_awaitingLecturerToken = true;
        center->RequestLecturerToken(kClassName);
        return;
    }
    StartLoading();
}

void ZWFuturesUI::LoadStockReplies()
{
    m_stockReplies.clear();
    if (GameCenter* center = CurrentCenter())
        m_stockReplies = list_page::MatchContents(center->matches, false);
}

void ZWFuturesUI::LoadFuturesReplies()
{
    m_futuresReplies.clear();
    if (GameCenter* center = CurrentCenter())
        m_futuresReplies = list_page::MatchContents(center->stockFuturesMatches, false);
}

// Refreshes existing rows in place, which keeps their subscriptions and depth levels. List flags
// and sorting are left to the futures replies.
void ZWFuturesUI::ApplyStockReplies()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::Match> match = center->matches.At(i);
        if (!match)
            break;
        for (auto& row : m_rows)
            if (!match->symbol.empty() && row->stockCode == match->symbol) {
                row->FillStockReply(match->content);
                break;
            }
    }
}

void ZWFuturesUI::ApplyFuturesReplies()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    bool any = false;
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::Match> match = center->stockFuturesMatches.At(i);
        if (!match)
            break;
        any = true;
        // A futures symbol belongs to the first row whose commodity code occurs anywhere in it, so
        // "ABF01" goes to a row with code "ABF". An empty code must be skipped, since it would be
        // found in every symbol.
        for (auto& row : m_rows)
            if (!row->commodityCode.empty() && match->symbol.find(row->commodityCode) != std::string::npos) {
                row->FillFuturesReply(match->content);
                row->UpdateMembership();
                break;
            }
    }
    // The sort runs from Update after a short delay; another reply within that time restarts it,
    // so several replies cost one sort.
    if (any)
        m_sortTimer = kSortDelay;
}

void ZWFuturesUI::BuildRows()
{
    // Called after either side's first reply. The first call returns here, and the one that finds
    // both maps filled builds the rows.
    if (m_stockReplies.empty() || m_futuresReplies.empty())
        return;
    ClearRows();
    const std::string prefix = GetText(kDepthDestinationText);
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(nullptr); record; record = table.Next()) {
        auto* stock = dynamic_cast<StockPreset*>(record);
        if (!stock || stock->IsETF > 0 || stock->CommodityCode.empty())
            continue;
        auto row = std::make_unique<FutureSpreadRow>();
        row->stockCode = stock->StockNo;
        row->stockName = stock->Name;
        row->industryText = stock->Classification;
        row->commodityCode = stock->CommodityCode;
        row->subscriptionKey = stock->StockNo;
        row->destination = prefix + stock->CommodityCode;
        row->stateText = stock->InDisposal > 0 ? "c" : "";
        // A stock missing from the replies still gets its row, with zero figures that the feeds
        // and later polls can fill.
        auto quote = m_stockReplies.find(row->stockCode);
        if (quote != m_stockReplies.end())
            row->FillStockReply(quote->second);
        auto future = m_futuresReplies.find(row->commodityCode);
        if (future != m_futuresReplies.end())
            row->FillFuturesReply(future->second);
        row->UpdateMembership();
        m_rows.push_back(std::move(row));
    }
    ReapplyView();
}

// A visible list button stands for an open type view, so that view is shown again with its index;
// otherwise the two lists are.
void ZWFuturesUI::ReapplyView()
{
    if (m_listButton && m_listButton->Visible)
        ShowTypeView(m_typeIndex);
    else
        ShowListView();
}

void ZWFuturesUI::SendStockRequest()
{
    if (!m_pendingStocks.empty()) {
        if (GameCenter* center = CurrentCenter())
            if (center->RequestMatchList(PendingList(m_pendingStocks), kMatchSlot, false, kClassName))
                ++m_stockRequestsSent;
        m_pendingStocks.clear();
    }
    // Restarted even when nothing was waiting, so the poll keeps ticking and picks up codes queued
    // in the meantime.
    m_stockRequestTimer = kRequestInterval;
}

void ZWFuturesUI::SendFuturesRequest()
{
    if (!m_pendingCodes.empty()) {
        if (GameCenter* center = CurrentCenter())
            if (center->RequestStockFuturesMatch(PendingList(m_pendingCodes), false, kClassName))
                ++m_futuresRequestsSent;
        m_pendingCodes.clear();
    }
    m_futuresRequestTimer = kRequestInterval;
}

// An empty subscription id means not subscribed: each pass subscribes such rows, so clearing an id
// is how other code asks for a new subscription. Feed events start a row's short timer, its end
// queues the row's codes, and the request timers send them in batches.
void ZWFuturesUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    for (auto& holder : m_rows) {
        FutureSpreadRow& row = *holder;
        bool stop = false;
        // Five-price side.
        if (!row.fivePriceSubscriptionId.empty()) {
            if (CountDown(row.fivePriceTimer, seconds)) {
                row.fivePriceTimer = 0;
                m_pendingStocks.insert(row.stockCode);
                // The futures code goes along because the futures reply is what refreshes the list
                // flags and starts the sort.
                m_pendingCodes.insert(row.commodityCode);
                if (m_pendingStocks.size() >= kBatchCodes) {
                    // With 20 codes waiting, the timer is set to this frame's own time so that the
                    // countdown below runs out in this same pass. The remaining rows wait for the
                    // next frame.
                    m_stockRequestTimer = seconds;
                    stop = true;
                }
            }
            if (!stop && !row.quoteReceived) {
                row.fivePriceAge += seconds;
                // After ten seconds without any quote the id is dropped, and the next pass
                // subscribes again.
                if (row.fivePriceAge > kFivePriceWait)
                    row.fivePriceSubscriptionId.clear();
            }
        } else {
            std::string id;
            if (NydraStockStompClient::PoolSubscribe(row.stockCode, id, m_rowFeeds)) {
                row.UpdateFivePrice();
                row.fivePriceTimer = kEventDelay;
            }
            row.fivePriceSubscriptionId = id;
            row.fivePriceAge = 0;
        }
        if (stop)
            break;
        // Futures side.
        if (!row.futureSubscriptionId.empty()) {
            if (CountDown(row.futureTimer, seconds)) {
                row.futureTimer = 0;
                m_pendingCodes.insert(row.commodityCode);
                if (m_pendingCodes.size() >= kBatchCodes) {
                    m_futuresRequestTimer = seconds;
                    break;
                }
            }
        } else {
            std::string id;
            if (LumenfallFutureStomp::PoolSubscribe(row.subscriptionKey, row.destination, id, m_rowFeeds)) {
                row.UpdateFutureDepth();
                row.futureTimer = kEventDelay;
            }
            // Stored whatever the result; an id that is still empty makes the next pass try again.
            row.futureSubscriptionId = id;
        }
    }
    if (CountDown(m_stockRequestTimer, seconds))
        SendStockRequest();
    if (CountDown(m_futuresRequestTimer, seconds))
        SendFuturesRequest();
    // After the countdowns: a first list sent now waits a whole interval.
    m_firstLists.Update(seconds);
    if (CountDown(m_sortTimer, seconds)) {
        m_sortTimer = 0;
        SortLists();
    }
}

void ZWFuturesUI::OnMessage(UIMessage& message, bool& handled)
{
    // Messages to a hidden page are dropped, the base class included; the next showing loads
    // everything anew.
    if (!IsVisible())
        return;
    const std::string& id = message.Text();
    switch (message.id) {
    case FeedMessage::kFutureDepth:
        if (FutureSpreadRow* row = ZwRowOf(m_rows, &FutureSpreadRow::futureSubscriptionId, id)) {
            row->UpdateFutureDepth();
            row->futureTimer = kEventDelay;
        }
        break;
    case FeedMessage::kFivePrice:
        if (FutureSpreadRow* row = ZwRowOf(m_rows, &FutureSpreadRow::fivePriceSubscriptionId, id)) {
            row->UpdateFivePrice();
            row->fivePriceTimer = kEventDelay;
        }
        break;
    case FeedMessage::kFivePriceError:
        for (auto& row : m_rows)
            row->fivePriceSubscriptionId.clear();
        break;
    case FeedMessage::kFutureError:
        // The depth would stay stale otherwise: subscribe again, as the
        // five-price side does on its error.
        for (auto& row : m_rows)
            row->futureSubscriptionId.clear();
        break;
    case kStockReplyMessage:
    case GameCenter::kStockFuturesMatchMessage: {
        const bool stocks = message.id == kStockReplyMessage;
        const size_t first = stocks ? FirstStocks : FirstFutures;
        // An expired token is not counted as a failure of the first list; it is answered below by
        // asking for a new data token.
        if (message.p1 != GameCenter::ResultOk && message.p1 != kExpiredToken && m_firstLists.Waiting(first)) {
            if (m_firstLists.Failed(first, int32_t(message.p1)))
                ShowErrorCode(int32_t(message.p1));
        } else if (message.p1 == GameCenter::ResultOk && m_firstLists.Waiting(first)) {
            m_firstLists.ReplyTo(first, 0);
        }
        if (message.p1 == kExpiredToken) {
            if (GameCenter* center = CurrentCenter())
                center->RequestDataToken(true, kClassName);
        } else if (message.p1 == GameCenter::ResultOk) {
            // Until rows exist, replies are collected for BuildRows; afterwards they update the
            // rows in place.
            if (m_rows.empty()) {
                if (stocks)
                    LoadStockReplies();
                else
                    LoadFuturesReplies();
                BuildRows();
            } else if (stocks) {
                ApplyStockReplies();
            } else {
                ApplyFuturesReplies();
            }
        }
        break;
    }
    case GameCenter::kLecturerTokenMessage:
        // The token asked for at showing: load the lists now.
        if (m_awaitingLecturerToken && message.p1 == GameCenter::ResultOk) {
            // The token is checked again, as an OK result alone does not start the loading.
            // StartLoading clears the waiting flag, so a later token message does not load twice.
            GameCenter* center = CurrentCenter();
            if (center && !center->ServiceToken(GameCenter::LecturerService).empty())
                StartLoading();
        }
        break;
    case UIMessageId::DailyReset:
        m_pendingStocks.clear();
        m_pendingCodes.clear();
        m_stockReplies.clear();
        m_futuresReplies.clear();
        QueueAllCodes();
        ReapplyView();
        // The rows are not cleared here, so this reload uses the ordinary request timers and not
        // the first-list chain.
        m_stockRequestTimer = m_futuresRequestTimer = kFirstRequestDelay;
        break;
    default: break;
    }
    ViewPageframeUI::OnMessage(message, handled);
}
