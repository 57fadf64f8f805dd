// The stock detail page's data side: the stock, the frame update (feed
// subscription, quote and ticks, the request chain, the minute refresh), the
// reply messages, the rebuild and the legend and title texts.
#include "screens/detail/ViewDetailUI.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/core/Clock.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int32_t kUnauthorizedReply = 401;
constexpr int32_t kRefreshFirstHour = 9;
constexpr int32_t kRefreshLastHour = 13;
constexpr int32_t kRefreshLastMinute = 31;
constexpr float kNoSeriesLow = 99999.0f;
constexpr size_t kDateTextChars = 10; // "YYYY/MM/DD"

// "YYYY/MM/DD ..." as its eight digits; empty for a shorter text.
std::string DateDigits(const std::string& dateText)
{
    if (dateText.size() < kDateTextChars)
        return std::string();
    return dateText.substr(0, 4) + dateText.substr(5, 2) + dateText.substr(8, 2);
}

// A list the chain may take as the shown stock's: filled, and keyed by it
// (other screens fill the same lists for their symbols). The candle lists
// carry no key; SetStock empties them.
template<typename List>
bool HoldsStock(const List& list, const std::string& code)
{
    return list.Count() > 0 && list.Key() == code;
}

} // namespace

// The stock.

void ViewDetailUI::SetStock(const std::string& code, int32_t period)
{
    if (m_stock)
        LumenfallStockStomp::PoolUnsubscribe(m_stock->code, m_feeds);
    m_stock.reset();
    auto* record = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
    if (!record)
        return;
    m_stock = std::make_unique<StockInfo>();
    m_stock->code = code;
    m_stock->name = record->Name;
    m_stock->SetMarket(record->Class);
    m_stock->classifyCode = record->ClassifyCode;
    m_stock->classification = record->Classification;
    m_stock->numberOfShares = record->NumberOfShares;

    // No reply for the stock before may be taken for this one. The indicator
    // and calendar lists stay: the chain takes them only while they are keyed
    // by the shown stock.
    if (GameCenter* center = CurrentCenter()) {
        center->dailyKLine.Clear();
        center->dailyCandles.Clear();
        center->weeklyKLine.Clear();
        center->weeklyCandles.Clear();
        center->monthlyKLine.Clear();
        center->monthlyCandles.Clear();
        center->corporateData.Clear();
        center->priceVolumeDays.Clear();
        for (auto& list : center->minuteBars)
            list.Clear();
        center->fundsNetFlows.Clear();
    }
    m_subscriptionId.clear();
    for (float& timer : m_minuteTimers)
        timer = kMinuteSoon;
    m_stageTimers[StageSellBuy] = 0;
    m_periodIndex = std::clamp(period, 0, kPeriodButtons - 1);
    m_rebuildPending = false;
    m_ticksArrived = m_quoteChanged = m_ticksReady = false;
    m_ticksCounted = 0;
    m_tickPriceVolume.clear();
    // Shown already (another page handed a new code): start the period now.
    if (IsVisible())
        OnShow(true);
}

// The frame.

void ViewDetailUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GetTabScrollCtrl()->Update(seconds);
    if (m_stock) {
        if (m_subscriptionId.empty()) {
            // Nothing else happens before the pool has the stock.
            std::string id;
            if (LumenfallStockStomp::PoolSubscribe(m_stock->code, id, m_feeds)) {
                m_stock->RefreshFromFeed();
                UpdateTitle();
                m_subscriptionId = id;
            }
        } else {
            if (m_ticksArrived) {
                if (LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(m_stock->code))
                    entry->BuildTickList();
                m_ticksArrived = false;
                m_quoteChanged = true;
                m_ticksReady = true;
                // The new list holds the whole day again: count it from empty.
                m_ticksCounted = 0;
                m_tickPriceVolume.clear();
            }
            if (m_quoteChanged) {
                AccumulateTicks();
                UpdateLastBar();
                StockInfo::UpdateLastBarIndicators(m_bars);
                ShowLastBarLegend();
                UpdateTitle();
                m_quoteChanged = false;
            }
            RunRequestChain(seconds);
            if (m_rebuildPending) {
                RebuildBars();
                m_rebuildPending = false;
            }
            RunMinuteRefresh(seconds);
        }
    }
    if (m_pendingLegendBar) {
        const size_t index = *m_pendingLegendBar;
        const int32_t before = FirstVisible() + m_crosshairBar;
        const ChartBar* previous =
            before > 0 && size_t(before) <= m_bars.size() ? &m_bars[size_t(before) - 1] : nullptr;
        if (index < m_bars.size())
            BuildLegend(m_bars[index], previous);
        m_pendingLegendBar.reset();
    }
}

void ViewDetailUI::RunRequestChain(float seconds)
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_stock)
        return;
    const std::string& code = m_stock->code;
    const std::string tag = ClassName();
    auto fires = [&](Stage stage) { return CountDown(m_stageTimers[stage], seconds); };
    // Skipping a stage arms the next one for the next frame.
    auto next = [&](Stage stage) { m_stageTimers[stage] = std::max(seconds, kStageSoon); };

    if (fires(StageSellBuy) && !m_bars.empty())
        center->RequestSellBuyMinutes(DateDigits(m_bars.front().dateText2), DateDigits(m_bars.back().dateText2), code,
                                      true, false, tag);
    if (fires(StageDailyKLine)) {
        if (center->dailyKLine.Count() <= kShortDailyList || center->dailyKLine.Key() != code)
            center->RequestDailyKLine(code, kSeriesBars, true, false, tag);
        else
            next(StageDailyCandle);
    }
    if (fires(StageDailyCandle)) {
        if (center->dailyCandles.Count() == 0)
            center->RequestDailyCandles(code, kSeriesBars, true, tag);
        else
            next(StageCorporate);
    }
    if (fires(StageCorporate)) {
        if (!HoldsStock(center->corporateData, code))
            center->RequestCorporateData(code, kSeriesBars, true, false, tag);
        else
            next(StageIndicator);
    }
    if (fires(StageIndicator)) {
        if (!HoldsStock(center->indicators, code))
            center->RequestIndicatorData(code, kSeriesBars, true, tag);
        else
            next(StageMatch);
    }
    if (fires(StageMatch)) {
        center->RequestMatchDetails(code, m_stock->exchange, false, tag);
        if (!HoldsStock(center->priceVolumeDays, code)) {
            std::string date = DateDigits(m_stock->matchTime);
            if (date.empty())
                GetTaiwanDateText(date);
            center->RequestPriceVolumeDays(code, date, kPriceVolumeDays, tag, true);
        } else {
            next(StageCalendar);
        }
    }
    if (fires(StageCalendar)) {
        if (!HoldsStock(center->calendar, code))
            center->RequestCalendar(code, true, tag);
        else
            m_rebuildPending = true;
    }
    if (fires(StageWeeklyKLine)) {
        if (!HoldsStock(center->weeklyKLine, code))
            center->RequestWeeklyKLine(code, kSeriesBars, true, false, tag);
        else
            next(StageWeeklyCandle);
    }
    if (fires(StageWeeklyCandle)) {
        if (center->weeklyCandles.Count() == 0)
            center->RequestWeeklyCandles(code, kSeriesBars, true, tag);
        else
            m_rebuildPending = true;
    }
    if (fires(StageMonthlyKLine)) {
        if (!HoldsStock(center->monthlyKLine, code))
            center->RequestMonthlyKLine(code, kSeriesBars, true, false, tag);
        else
            next(StageMonthlyCandle);
    }
    if (fires(StageMonthlyCandle)) {
        if (center->monthlyCandles.Count() == 0)
            center->RequestMonthlyCandles(code, kSeriesBars, true);
        else
            m_rebuildPending = true;
    }
}

void ViewDetailUI::RunMinuteRefresh(float seconds)
{
    if (m_periodIndex < 0 || m_periodIndex >= kMinutePeriods)
        return;
    float& timer = m_minuteTimers[m_periodIndex];
    if (!CountDown(timer, seconds))
        return;
    timer = 0;
    if (GameCenter* center = CurrentCenter())
        center->RequestMinuteKHistory(GameCenter::kMinutePeriods[m_periodIndex], m_stock->code, false, false,
                                      ClassName());
    GameCenter* main = MainCenter();
    if (main && main->isTradingDay && IsNowAtOrAfter(kRefreshFirstHour, 0) &&
        IsNowAtOrBefore(kRefreshLastHour, kRefreshLastMinute))
        timer = kMinutePoll;
}

void ViewDetailUI::AccumulateTicks()
{
    if (!m_stock || m_stock->matchTime.empty() || !m_ticksReady)
        return;
    RealtimeStockStore& store = GetRealtimeStockStore();
    LumenfallStock* entry = store.GetOrCreate(m_stock->code);
    if (!entry || entry->IsEmpty())
        return;
    std::vector<StockTick> ticks;
    store.CopyTicksFrom(m_stock->code, size_t(std::max(0, m_ticksCounted)), ticks);
    for (const StockTick& tick : ticks) {
        // A price the key cannot hold is no trade of this market.
        const double key = tick.price * 100;
        if (key >= 0 && key < double(INT32_MAX)) {
            int32_t& volume = m_tickPriceVolume[int32_t(key)];
            volume = int32_t(std::clamp<int64_t>(int64_t(volume) + tick.volume, INT32_MIN, INT32_MAX));
        }
    }
    m_ticksCounted += int32_t(ticks.size());
}

// Messages.

void ViewDetailUI::OnReplyFailed(int32_t id, int32_t result)
{
    GameCenter* center = CurrentCenter();
    if (result == kUnauthorizedReply) {
        switch (id) {
        case GameCenter::kPriceVolumeDaysMessage:
        case GameCenter::kIndicatorDataMessage:
        case GameCenter::kCalendarMessage:
            if (center)
                center->RequestDataToken(true, std::string());
            return;
        case GameCenter::kDataTokenMessage: break;
        default:
            if (center)
                center->InvalidateDataToken();
            return;
        }
    }
    ShowErrorCode(result);
    if (id == GameCenter::kMinuteKHistoryMessage)
        for (float& timer : m_minuteTimers)
            timer = kMinuteSoon;
}

void ViewDetailUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    const bool ours = m_stock && !m_subscriptionId.empty() && message.Text() == m_subscriptionId;
    // A reply: 0 runs `onSuccess`, anything else fails; `consumed` replies
    // are not passed on.
    auto reply = [&](bool consumed, auto onSuccess) {
        if (result == 0)
            onSuccess();
        else
            OnReplyFailed(message.id, result);
        if (consumed)
            handled = true;
    };
    switch (message.id) {
    case UIMessageId::Back:
        OnBack(m_backButton);
        handled = true;
        break;
    case QuoteMessage::kQuote:
        if (ours) {
            m_stock->RefreshFromFeed();
            m_quoteChanged = true;
        }
        break;
    case QuoteMessage::kTickHistory:
        if (ours)
            m_ticksArrived = true;
        break;
    case FeedMessage::kStockError: m_subscriptionId.clear(); break;
    case GameCenter::kPriceVolumeDaysMessage:
        reply(true, [this] { m_stageTimers[StageCalendar] = kStageSoon; });
        break;
    case GameCenter::kKLineMessage:
        reply(true, [&] {
            switch (message.p2) {
            case GameCenter::kDailyPeriod: m_stageTimers[StageDailyCandle] = kStageSoon; break;
            case GameCenter::kWeeklyPeriod: m_stageTimers[StageWeeklyCandle] = kStageSoon; break;
            case GameCenter::kMonthlyPeriod: m_stageTimers[StageMonthlyCandle] = kStageSoon; break;
            default: break;
            }
        });
        break;
    case GameCenter::kCandlesMessage:
        reply(true, [&] {
            if (message.p2 == GameCenter::kDailyPeriod)
                m_stageTimers[StageCorporate] = kStageSoon;
            else
                m_rebuildPending = true;
        });
        break;
    case GameCenter::kCorporateMessage: reply(true, [this] { m_stageTimers[StageIndicator] = kStageSoon; }); break;
    case GameCenter::kIndicatorDataMessage: reply(true, [this] { m_stageTimers[StageMatch] = kStageSoon; }); break;
    case GameCenter::kCalendarMessage: reply(true, [this] { m_rebuildPending = true; }); break;
    case GameCenter::kDataTokenMessage:
        reply(false, [this] {
            for (float& timer : m_minuteTimers)
                timer = kMinuteSoon;
            OnPeriodButton(PeriodButton(m_periodIndex));
        });
        break;
    case GameCenter::kMinuteKHistoryMessage: reply(false, [this] { m_rebuildPending = true; }); break;
    case GameCenter::kSellBuyMinutesMessage: reply(false, [this] { ApplyNetFlow(); }); break;
    case UIMessageId::DailyReset:
        for (float& timer : m_minuteTimers)
            timer = kMinuteSoon;
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// The series.

void ViewDetailUI::RebuildBars()
{
    bool built = false;
    switch (m_periodIndex) {
    case kDayPeriod: built = BuildDailyBars(); break;
    case kWeekPeriod: built = BuildWeeklyBars(); break;
    case kMonthPeriod: built = BuildMonthlyBars(); break;
    default: built = BuildMinuteBars(); break;
    }
    if (m_bars.empty())
        return;
    if (built) {
        StockInfo::ComputeIndicators(m_bars);
        ShowLastBarLegend();
    }
    m_seriesHigh = 0;
    m_seriesLow = kNoSeriesLow;
    for (const ChartBar& bar : m_bars) {
        m_seriesHigh = std::max(m_seriesHigh, bar.high);
        m_seriesLow = std::min(m_seriesLow, bar.low);
    }
    const int32_t n = int32_t(m_bars.size());
    m_visibleCount = std::clamp(m_visibleCount, 1, n);
    m_barWidth = float(ChartWidth()) / float(m_visibleCount);
    const int32_t last = n - m_visibleCount;
    if (m_guideScrollBar) {
        m_guideScrollBar->Max = last;
        m_guideScrollBar->Position = last;
        if (m_guideScrollBar->DragBar)
            m_guideScrollBar->DragBar->Width = m_guideScrollBar->Width * m_visibleCount / n;
    }
    if (m_scrollBar0) {
        m_scrollBar0->Max = last;
        if (!m_detachedFromEnd || m_scrollBar0->Position > last)
            m_scrollBar0->Position = last;
    }
    ComputeVisibleRange();
}

void ViewDetailUI::ShowLastBarLegend()
{
    if (m_crosshairOn && FirstVisible() + m_crosshairBar < int32_t(m_bars.size()) - 1)
        return;
    if (m_bars.empty())
        return;
    BuildLegend(m_bars.back(), m_bars.size() > 1 ? &m_bars[m_bars.size() - 2] : nullptr);
}
