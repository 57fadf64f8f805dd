#include "screens/stocklist/ViewBrowseUI.h"

#include "chart/EmptyScale.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStockStompClient.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedFivePrice.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/BrowseText.h"
#include "screens/stocklist/MyStockInfo.h"
#include "screens/stocklist/TradeCells.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t MsgNoMinuteBars = 25;
constexpr int32_t kVolumeUnitText = 50;
constexpr int32_t kChangeText = 70;
constexpr int32_t kLiveTimeText = 109;
constexpr int32_t kBrowseLoadingText = 87;
constexpr int32_t kBrowseNoDataText = 88;
constexpr int32_t kDetailListMode = 0;
constexpr int32_t kUnauthorised = 401;
constexpr int32_t kDailyPeriodReply = 1;
constexpr int32_t kSessionStartSeconds = 32400; // 09:00
constexpr int32_t kFundsFlowDecimals = 2;
constexpr double kThousand = 1000;
const VCColor kLimitUpFill { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const VCColor kLimitDownFill { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };

bool IsEmergingExchange(const std::string& exchange)
{
    return exchange == LumenfallStock::kEmergingExchange;
}

} // namespace

// Row refreshers.

void ViewBrowseUI::MyStockInfo::BuildQuoteTexts(bool emergingLots)
{
    if (price <= 0) {
        priceText = changeText = volumeText = "-";
        return;
    }
    priceText = PrintfText("%.02f", price);
    const std::string unit = GetText(kVolumeUnitText);
    volumeText = emergingLots ? tradecells::SharesAsLots(volume) + unit : PrintfText("%d%s", volume, unit.c_str());
    const float change = RoundToDecimals(2, float(price - refPrice));
    changePercent = refPrice > 0 ? RoundToDecimals(2, float(change / refPrice * 100)) : 0;
    changeText = GetText(kChangeText, double(changePercent));
}

void ViewBrowseUI::MyStockInfo::RefreshQuote()
{
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(symbol);
    if (!record || record->IsEmpty())
        return;
    record->GetBullBearRefPx(limitUp, limitDown, refPrice);
    double value3 = 0, bid = 0, ask = 0;
    int32_t tickVolume = 0;
    record->ParseMatch(price, tickVolume, volume, value3, matchTime, bid, ask);
    record->GetDayHighLow(dayHigh, dayLow);
    record->GetExchange(exchange);
    BuildQuoteTexts(IsEmergingExchange(exchange));
    quoteReceived = true;
}

void ViewBrowseUI::MyStockInfo::RefreshFutureQuote()
{
    SubscribedFuture* future = LumenfallFutureStomp::FindSubscribedFuture(futureDestination);
    if (!future)
        return;
    double unused = 0;
    future->GetBullBearRefPx(limitUp, limitDown, refPrice);
    (void)unused;
    double value3 = 0, bid = 0, ask = 0;
    int32_t tickVolume = 0;
    std::string time;
    future->Subscription::GetMatch(price, tickVolume, volume, value3, time, bid, ask);
    float spread = 0;
    future->GetSpread(spread);
    BuildQuoteTexts(false);
    quoteReceived = true;
}

void ViewBrowseUI::MyStockInfo::ApplyMatchRecord(const std::string& text)
{
    if (quoteReceived)
        return;
    DataNode node;
    LumenfallStock quote;
    if (!stocklist::ReadMatchRecord(text, node, quote))
        return;
    if (quote.IsEmpty()) {
        // The plain form of the list: price, reference and volume as fields.
        DataNode* priceNode = node.FindChild("price");
        if (!priceNode)
            return;
        price = std::atof(priceNode->value.c_str());
        if (DataNode* ref = node.FindChild("reference"))
            refPrice = std::atof(ref->value.c_str());
        if (DataNode* total = node.FindChild("volume"))
            volume = std::atoi(total->value.c_str());
        BuildQuoteTexts(false);
        return;
    }
    double limit1 = 0, limit2 = 0, ref = 0;
    if (quote.GetBullBearRefPx(limit1, limit2, ref))
        refPrice = ref;
    double value3 = 0, bid = 0, ask = 0;
    int32_t tickVolume = 0;
    std::string time;
    quote.ParseMatch(price, tickVolume, volume, value3, time, bid, ask);
    quote.GetDayHighLow(dayHigh, dayLow);
    BuildQuoteTexts(false);
}

// The frame update.

void ViewBrowseUI::RunTimer(float& timer, float seconds, bool& fired)
{
    fired = false;
    if (timer <= 0)
        return;
    timer -= seconds;
    fired = timer <= 0;
}

bool ViewBrowseUI::MinuteBarsDue() const
{
    GameCenter* center = Center();
    if (!center || !center->isTradingDay)
        return false;
    const bool emerging = IsEmergingExchange(m_stock.exchange);
    return IsNowAtOrAfter(9, 0) && IsNowAtOrBefore(emerging ? 15 : 13, emerging ? 5 : 35);
}

void ViewBrowseUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!axisBuilt) {
        BuildTimeLabels(true);
        axisBuilt = true;
    }
    if (chartRebuild) {
        BuildChartPoints();
        UpdateLivePoint();
        SelectLastPoint();
        chartRebuild = false;
    }
    if (m_reshowPause > 0) {
        m_reshowPause -= seconds;
        if (m_reshowPause <= 0 && m_reshowPending) {
            m_reshowPending = false;
            m_reshowPause = kFeedReshowPause;
            ShowStock(m_stock.code.empty() ? m_currentCode : m_stock.code);
        }
    }
    GameCenter* center = Center();
    if (!m_currentCode.empty()) {
        if (m_stock.subscribedSymbol.empty()) {
            if (LumenfallStockStomp::PoolSubscribe(m_stock.code, m_stock.subscribedSymbol, m_feeds)) {
                m_stock.RefreshFromFeed();
                UpdateLivePoint();
                UpdateTitle();
            } else {
                m_stock.subscribedSymbol.clear();
            }
        } else if (!m_stock.exchange.empty()) {
            bool fired = false;
            RunTimer(minuteBarsTimer, seconds, fired);
            if (fired) {
                if (center && (!m_stock.minuteBarsLoaded || MinuteBarsDue()))
                    center->RequestMinuteKBars(m_currentCode, true, false, ClassName());
                minuteBarsTimer = kMinuteBarsPeriod;
            }
            RunTimer(sellBuyTimer, seconds, fired);
            if (fired && center)
                center->RequestSellBuy(m_stock.code, false, std::string());
            if (m_stock.minuteBarsLoaded)
                matchDetailsAsk.Update(seconds);
            RunTimer(warrantIssuesTimer, seconds, fired);
            if (fired && center && center->warrants.Count() == 0)
                center->RequestWarrants(m_currentCode, ClassName(), true);
            RunTimer(warrantFundsFlowTimer, seconds, fired);
            if (fired && center) {
                center->RequestWarrantMoneyFlow(ClassName(), false);
                if (center->isTradingDay && IsNowAtOrAfter(9, 0) && IsNowAtOrBefore(13, 35))
                    warrantFundsFlowTimer = kFundsFlowPeriod;
            }
        }
        if (!m_stock.subscribedSymbol.empty() && !m_stock.quoteReceived) {
            m_stock.noQuoteSeconds += seconds;
            if (m_stock.noQuoteSeconds > kQuoteSilence) {
                m_stock.noQuoteSeconds = 0;
                m_stock.subscribedSymbol.clear();
            }
        }
        if (m_fivePriceSubscription.empty()) {
            if (NydraStockStompClient::PoolSubscribe(m_currentCode, m_fivePriceSubscription, m_feeds))
                UpdateDepth();
            else
                m_fivePriceSubscription.clear();
        }
        dailyKLineAsk.Update(seconds);
        if (tradeListDirty || ticksArrived) {
            tradeListDirty = false;
            RefreshTradeList();
        }
    }
    ServeGroupRows();
}

RequestChain::Outcome ViewBrowseUI::AskDailyKLine()
{
    GameCenter* center = Center();
    if (!center || center->dailyCandles.Count() != 0 ||
        !center->RequestDailyKLine(m_currentCode, kDailyKLineBars, true, false, ClassName()))
        return RequestChain::Outcome::Ended;
    return RequestChain::Outcome::Asked;
}

RequestChain::Outcome ViewBrowseUI::AskMatchDetails()
{
    GameCenter* center = Center();
    if (!center || !center->RequestMatchDetails(m_currentCode, m_stock.exchange, false, ClassName()))
        return RequestChain::Outcome::Ended;
    return RequestChain::Outcome::Asked;
}

void ViewBrowseUI::RefreshTradeList()
{
    tradecells::TradeQuote quote;
    quote.reference = m_stock.refPrice;
    quote.limitUp = m_stock.limitUp;
    quote.limitDown = m_stock.limitDown;
    quote.emerging = m_stock.emerging;
    if (!m_trades.Refresh(m_currentCode, quote))
        return;
    if (m_detailList) {
        // The list keeps one empty item per cell; the draw handler reads the
        // cells from the trade list, newest first.
        m_detailList->Items.resize(m_trades.Cells().size());
        m_detailList->LayoutDirty = true;
        GetScrollCtrl()->SetTarget(m_detailList->VScrollBar, kDetailListMode);
    }
}

void ViewBrowseUI::ServeGroupRows()
{
    for (auto& group : m_groups)
        for (auto& row : group->rows) {
            if (row->visible) {
                if (group->kind == BrowseGroup::Futures) {
                    if (row->futureSubscription.empty()) {
                        if (LumenfallFutureStomp::PoolSubscribe(row->futureStockNo, row->futureDestination,
                                                                row->futureSubscription, m_feeds))
                            row->RefreshFutureQuote();
                        else
                            row->futureSubscription.clear();
                    }
                } else if (row->subscribedSymbol.empty()) {
                    if (LumenfallStockStomp::PoolSubscribe(row->symbol, row->subscribedSymbol, m_feeds))
                        row->RefreshQuote();
                    else
                        row->subscribedSymbol.clear();
                }
            } else if (group->kind == BrowseGroup::Futures && !row->futureSubscription.empty()) {
                LumenfallFutureStomp::PoolUnsubscribe(row->futureDestination, m_feeds);
                row->futureSubscription.clear();
            } else if (group->kind != BrowseGroup::Futures && !row->subscribedSymbol.empty()) {
                LumenfallStockStomp::PoolUnsubscribe(row->symbol, m_feeds);
                row->subscribedSymbol.clear();
            }
        }
}

void ViewBrowseUI::ForgetSubscriptions()
{
    m_stock.subscribedSymbol.clear();
    m_fivePriceSubscription.clear();
    for (auto& group : m_groups)
        for (auto& row : group->rows) {
            row->subscribedSymbol.clear();
            row->futureSubscription.clear();
        }
}

// Chart points.

void ViewBrowseUI::BuildChartPoints()
{
    ComputeRanges();
    m_points.clear();
    LayoutAxes();
    m_hasLivePoint = false;
    int32_t cumulative = 0;
    m_points.reserve(m_stock.bars.size());
    for (const ChartBar& bar : m_stock.bars) {
        ChartPoint p;
        p.timeText = bar.dateText;
        p.timeLabel = bar.shortLabel;
        p.text3 = bar.dateText2;
        p.seconds = bar.timeOffset;
        p.open = bar.open;
        p.close = bar.close;
        p.high = bar.high;
        p.low = bar.low;
        p.volume = bar.volume;
        p.average = bar.avgPrice;
        cumulative += bar.volume;
        p.cumulativeVolume = cumulative;
        m_points.push_back(std::move(p));
    }
    m_lineBars.clear();
    if (m_points.empty()) {
        noData = true;
        SendMessage(MsgNoMinuteBars, 0, 0);
        m_priceLabels = pane::EmptyScaleLabels<AxisLabel>(m_realTimePanel ? m_realTimePanel->Height : 0, kPriceLabels);
        volumeScale = 0;
        return;
    }
    noData = false;
    for (const ChartPoint& p : m_points) {
        ChartBar bar;
        bar.timeOffset = p.seconds;
        bar.close = p.close;
        bar.avgPrice = p.average;
        m_lineBars.push_back(std::move(bar));
    }
    LayoutAxes();
}

void ViewBrowseUI::UpdateLivePoint()
{
    ComputeRanges();
    LayoutAxes();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int32_t s = -1;
    if (std::sscanf(m_stock.matchTime.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute,
                    &second) == 6) {
        s = hour * 3600 + minute * 60 + second - kSessionStartSeconds;
        if (s % 60 != 0)
            s = (s / 60 + 1) * 60;
    }
    if (m_points.empty()) {
        noData = true;
        m_priceLabels = pane::EmptyScaleLabels<AxisLabel>(m_realTimePanel ? m_realTimePanel->Height : 0, kPriceLabels);
        volumeScale = 0;
    } else {
        const ChartPoint& last = m_points.back();
        if (last.seconds < spanSeconds && last.seconds < s) {
            m_livePoint = last;
            m_livePoint.seconds = last.seconds + 60;
            m_livePoint.open = m_livePoint.close = m_livePoint.high = m_livePoint.low = float(m_stock.price);
            m_livePoint.cumulativeVolume = m_stock.volume;
            m_livePoint.volume = m_stock.volume - last.cumulativeVolume;
            m_livePoint.timeLabel =
                browsetext::Bounded(GetText(kLiveTimeText, 9 + m_livePoint.seconds / 3600, (m_livePoint.seconds / 60) % 60));
            m_hasLivePoint = true;
            // The shared line draws the live point after the minute bars.
            m_lineBars.resize(m_points.size());
            ChartBar bar;
            bar.timeOffset = m_livePoint.seconds;
            bar.close = m_livePoint.close;
            bar.avgPrice = m_livePoint.average;
            m_lineBars.push_back(std::move(bar));
        }
        LayoutAxes();
    }
    tradeListDirty = true;
}

// Title and depth.

void ViewBrowseUI::UpdateTitle()
{
    browsetext::TitleQuote quote;
    quote.price = m_stock.price;
    quote.limitUp = m_stock.limitUp;
    quote.limitDown = m_stock.limitDown;
    quote.changePercent = m_stock.changePercent;
    quote.priceText = m_stock.priceText;
    quote.changeText = m_stock.changeText;
    quote.volumeText = m_stock.volumeText;
    browsetext::LimitState limit = browsetext::NoLimit;
    const std::vector<std::string> lines = browsetext::TitleLines(m_stock.name, m_stock.code, m_stock.classifyCode,
                                                                  m_stock.classification, quote, limit);
    m_titleDocument.clear();
    for (const std::string& line : lines)
        m_titleDocument += line + "\n";
    if (m_limitPanel) {
        m_limitPanel->Visible = limit != browsetext::NoLimit;
        if (auto* panel = dynamic_cast<VCPanel*>(m_limitPanel))
            panel->Color = limit == browsetext::AtLimitDown ? kLimitDownFill : kLimitUpFill;
    }
    if (m_mainViewer) {
        m_mainViewer->Document.assign(lines.begin(), lines.end());
        m_mainViewer->UpdateDocument(false, 0);
    }
    PlaceLimitMark();
}

void ViewBrowseUI::UpdateDepth()
{
    m_depth.TakeFeed(m_currentCode, false);
}

// Replies.

void ViewBrowseUI::ApplyMatchList()
{
    GameCenter* center = Center();
    if (!center)
        return;
    for (auto& group : m_groups) {
        for (auto& row : group->rows)
            if (RefPtr<GameCenter::Match> record = center->matches.FindByName(row->symbol))
                row->ApplyMatchRecord(record->content);
        SortGroup(*group);
    }
}

void ViewBrowseUI::ShowWarrantFundsFlow()
{
    for (int32_t i : { 2, 3 })
        if (m_groupNameLabels[i])
            m_groupNameLabels[i]->Caption.clear();
    GameCenter* center = Center();
    if (!center)
        return;
    RefPtr<GameCenter::WarrantFundsFlowData> flow = center->warrantMoneyFlows.FindByName(m_currentCode);
    if (!flow)
        return;
    const double amounts[2] = { flow->value8224 * kThousand, double(int64_t(flow->value8225 * kThousand)) };
    for (int32_t k = 0; k < 2; ++k) {
        VCLabel* label = m_groupNameLabels[2 + k];
        if (!label)
            continue;
        std::string amount;
        FormatAmountWithUnit(amount, kFundsFlowDecimals, false, amounts[k]);
        label->Caption = label->Hint + amount;
    }
}

// Sorting.

void ViewBrowseUI::SortGroup(BrowseGroup& group)
{
    auto& rows = group.rows;
    auto volumeOf = [](const MyStockInfo& row) {
        return row.emerging ? double(row.volume) / 1000 : double(row.volume);
    };
    auto traded = [](const MyStockInfo& row) { return row.volume > 0; };
    if (group.sortState == BrowseGroup::CreationOrder) {
        std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            if (traded(*a) != traded(*b))
                return traded(*a);
            return a->creationIndex < b->creationIndex;
        });
    } else if (group.sortColumn == BrowseGroup::SymbolColumn) {
        const bool ascending = group.sortState == BrowseGroup::FirstOrder;
        std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            return ascending ? a->symbol < b->symbol : b->symbol < a->symbol;
        });
    } else if (group.sortColumn >= BrowseGroup::PriceColumn && group.sortColumn <= BrowseGroup::VolumeColumn) {
        const bool descending = group.sortState == BrowseGroup::FirstOrder;
        auto key = [&](const MyStockInfo& row) {
            switch (group.sortColumn) {
            case BrowseGroup::PriceColumn: return row.price;
            case BrowseGroup::ChangeColumn: return double(row.changePercent);
            default: return volumeOf(row);
            }
        };
        std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            if (traded(*a) != traded(*b))
                return traded(*a);
            return descending ? key(*a) > key(*b) : key(*a) < key(*b);
        });
    }
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->position = int32_t(i);
}

void ViewBrowseUI::OnGroupHeaderPress(int32_t index, int32_t x)
{
    if (index < 0 || index >= int32_t(m_groups.size()))
        return;
    BrowseGroup& group = *m_groups[size_t(index)];
    int32_t column = -1;
    if (VCListBox* strip = m_groupListBoxes[index]) {
        int32_t right = 0;
        for (size_t c = 0; c < strip->ColumnWidths.size(); ++c) {
            const int32_t left = right;
            right += strip->ColumnWidths[c];
            if (x > left && x < right) {
                column = int32_t(c);
                break;
            }
        }
    }
    // The last column (reference price) does not sort.
    if (column == kGroupColumns - 1)
        return;
    if (column == group.sortColumn)
        group.sortState = (group.sortState + 1) % 3;
    else {
        group.sortColumn = column;
        group.sortState = BrowseGroup::FirstOrder;
    }
    SortGroup(group);
}

// Messages.

void ViewBrowseUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    GameCenter* center = Center();
    const int32_t result = int32_t(message.p1);
    auto replyFailed = [&]() {
        if (result == 0)
            return false;
        if (result == kUnauthorised) {
            if (center)
                center->InvalidateDataToken();
        } else {
            ShowErrorCode(result);
        }
        return true;
    };
    switch (message.id) {
    case MsgNoMinuteBars:
        SetNoDataTexts(kBrowseNoDataText);
        break;
    case FeedMessage::kFutureQuote: {
        const std::string& id = message.Text();
        for (auto& group : m_groups) {
            if (group->kind != BrowseGroup::Futures)
                continue;
            for (auto& row : group->rows)
                if (!row->futureSubscription.empty() && row->futureSubscription == id) {
                    row->RefreshFutureQuote();
                    break;
                }
        }
        break;
    }
    case FeedMessage::kFutureError:
        for (auto& group : m_groups)
            if (group->kind == BrowseGroup::Futures)
                for (auto& row : group->rows)
                    row->futureSubscription.clear();
        break;
    case QuoteMessage::kQuote: {
        const std::string& id = message.Text();
        if (id.empty())
            break;
        for (auto& group : m_groups) {
            if (group->kind == BrowseGroup::Futures)
                continue;
            for (auto& row : group->rows)
                if (row->subscribedSymbol == id) {
                    row->RefreshQuote();
                    break;
                }
        }
        if (id == m_stock.subscribedSymbol) {
            m_stock.RefreshFromFeed();
            m_stock.quoteReceived = true;
            UpdateLivePoint();
            UpdateTitle();
            if (message.p2 != 0)
                sellBuyTimer = kFirstRequestDelay;
        }
        break;
    }
    case QuoteMessage::kTickHistory:
        if (!message.Text().empty() && message.Text() == m_stock.subscribedSymbol) {
            ticksArrived = true;
            // A history replaces the store's list: list it again.
            if (LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(m_currentCode))
                record->BuildTickList();
            m_trades.Clear();
            tradeListDirty = true;
            // The trade details came: a run of failures ends.
            matchDetailsAsk.ReplyTo(kOnlyStep, 0);
        }
        break;
    case FeedMessage::kStockError:
        // Forget at once; show the stock again at most once per pause.
        ForgetSubscriptions();
        if (m_reshowPause <= 0) {
            m_reshowPause = kFeedReshowPause;
            ShowStock(m_stock.code.empty() ? m_currentCode : m_stock.code);
        } else {
            m_reshowPending = true;
        }
        break;
    case FeedMessage::kMinuteKBars:
        if (!m_currentCode.empty() && !message.Text().empty() && message.Text() == m_stock.subscribedSymbol) {
            m_stock.LoadTodayMinuteBars();
            BuildChartPoints();
        }
        break;
    case FeedMessage::kFivePrice:
        if (!message.Text().empty() && message.Text() == m_fivePriceSubscription) {
            UpdateDepth();
            handled = true;
        }
        break;
    case FeedMessage::kFivePriceError:
        m_fivePriceSubscription.clear();
        break;
    case GameCenter::kKLineMessage:
        if (result == 0 && message.p2 == kDailyPeriodReply) {
            dailyKLineAsk.ReplyTo(kOnlyStep, 0);
            break;
        }
        if (result == kUnauthorised) {
            if (center)
                center->InvalidateDataToken();
            dailyKLineAsk.RefusedAskAgain(kOnlyStep);
        } else if (result == 0 || message.p2 != kDailyPeriodReply) {
            // Another period's reply answers no ask of this screen.
            dailyKLineAsk.Arm(kOnlyStep, kDailyKLineRetry);
        } else if (dailyKLineAsk.Waiting(kOnlyStep) && dailyKLineAsk.Failed(kOnlyStep, result)) {
            ShowErrorCode(result);
        }
        handled = true;
        break;
    case GameCenter::kMatchDetailsFailedMessage:
        if (result == kUnauthorised) {
            if (center)
                center->InvalidateDataToken();
            matchDetailsAsk.RefusedAskAgain(kOnlyStep);
        } else if (matchDetailsAsk.Waiting(kOnlyStep) && matchDetailsAsk.Failed(kOnlyStep, result)) {
            ShowErrorCode(result);
        }
        break;
    case GameCenter::kMatchListMessage:
        if (!replyFailed())
            ApplyMatchList();
        handled = true;
        break;
    case GameCenter::kWarrantsMessage:
        if (!replyFailed())
            BuildGroups();
        handled = true;
        break;
    case GameCenter::kWarrantMoneyFlowMessage:
        if (!replyFailed())
            ShowWarrantFundsFlow();
        handled = true;
        break;
    case UIMessageId::DailyReset:
        m_fivePriceSubscription.clear();
        m_depth.Clear();
        m_points.clear();
        m_lineBars.clear();
        m_hasLivePoint = false;
        crosshairOn = false;
        m_trades.Clear();
        if (m_detailList)
            m_detailList->Items.clear();
        ForgetSubscriptions();
        tradeListDirty = false;
        sellBuyTimer = minuteBarsTimer = kFirstRequestDelay;
        matchDetailsAsk.Start(kOnlyStep, kFirstRequestDelay);
        SetNoDataTexts(IsPreOpenPeriod() ? kBrowseNoDataText : kBrowseLoadingText);
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}
