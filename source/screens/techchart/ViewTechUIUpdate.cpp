// The technical chart's data side: the frame update (subscription, quote
// and ticks, the request chain, minute polls), the reply messages and the
// series rebuild.
#include "screens/techchart/ViewTechUI.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/core/Clock.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int32_t kUnauthorized = 401;
constexpr int32_t kLastPollHour = 13;
constexpr int32_t kLastPollMinute = 31;
constexpr int32_t kFirstPollHour = 9;
constexpr float kNoLowYet = 99999.0f;

// "YYYY/MM/DD ..." as eight digits.
std::string EightDigitDate(const std::string& longDate)
{
    constexpr size_t kDateChars = 10;
    if (longDate.size() < kDateChars)
        return std::string();
    return longDate.substr(0, 4) + longDate.substr(5, 2) + longDate.substr(8, 2);
}

} // namespace

void ViewTechUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_stripScroller)
        m_stripScroller->Update(seconds);
    if (m_stock) {
        if (m_subscribedId.empty()) {
            // Nothing else happens before the pool has the symbol.
            std::string id;
            if (LumenfallStockStomp::PoolSubscribe(m_stock->code, id, m_feeds)) {
                m_stock->RefreshFromFeed();
                UpdateDescription(*m_stock);
                m_subscribedId = id;
            }
        } else {
            if (m_ticksPending) {
                if (LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(m_stock->code))
                    entry->BuildTickList();
                m_ticksPending = false;
                m_quoteChanged = true;
                m_collectTicks = true;
                m_ticksCounted = 0;
                // The new history holds every trade of the day again: count
                // from empty, or the trades before would count twice.
                m_volumeAtPrice.clear();
            }
            if (m_quoteChanged) {
                CollectTicks();
                UpdateLiveBar();
                StockInfo::UpdateLastBarIndicators(m_bars);
                RefreshLegend();
                UpdateDescription(*m_stock);
                m_quoteChanged = false;
            }
            RunRequestChain(seconds);
            if (m_rebuildPending) {
                RebuildBars();
                m_rebuildPending = false;
            }
            RunMinutePolls(seconds);
        }
    }
    if (m_legendBar >= 0) {
        const int32_t index = m_cursorOffset + (m_scrollBar0 ? m_scrollBar0->Position : 0);
        const ChartBar* previous = index > 0 && size_t(index) <= m_bars.size() ? &m_bars[index - 1] : nullptr;
        if (size_t(m_legendBar) < m_bars.size())
            BuildLegend(m_bars[m_legendBar], previous);
        m_legendBar = -1;
    }
}

void ViewTechUI::RunRequestChain(float seconds)
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_stock)
        return;
    const std::string& code = m_stock->code;
    const std::string tag = ClassName();
    // A list counts only while it holds the shown symbol's records.
    auto heldFor = [&code](const auto& list) { return list.Count() > 0 && list.Key() == code; };

    if (CountDown(m_sellBuyTimer, seconds) && !m_bars.empty())
        center->RequestSellBuyMinutes(EightDigitDate(m_bars.front().dateText2), EightDigitDate(m_bars.back().dateText2),
                                      code, true, false, tag);
    if (CountDown(m_dayKLineTimer, seconds)) {
        if (center->dailyKLine.Count() <= kShortDailyList)
            center->RequestDailyKLine(code, kSeriesBars, true, false, tag);
        else
            m_dayCandleTimer = seconds;
    }
    if (CountDown(m_dayCandleTimer, seconds)) {
        if (center->dailyCandles.Count() == 0)
            center->RequestDailyCandles(code, kSeriesBars, true, tag);
        else
            m_corporateTimer = seconds;
    }
    if (CountDown(m_corporateTimer, seconds)) {
        if (center->corporateData.Count() == 0)
            center->RequestCorporateData(code, kSeriesBars, true, false, tag);
        else
            m_indicatorTimer = seconds;
    }
    if (CountDown(m_indicatorTimer, seconds)) {
        if (!heldFor(center->indicators))
            center->RequestIndicatorData(code, kSeriesBars, true, tag);
        else
            m_matchTimer = seconds;
    }
    if (CountDown(m_matchTimer, seconds)) {
        center->RequestMatchDetails(code, m_stock->exchange, false, tag);
        if (center->priceVolumeDays.Count() == 0) {
            // The last quote's day as eight digits, else today.
            std::string date;
            if (m_stock->matchTime.size() >= 10)
                date = EightDigitDate(m_stock->matchTime);
            else
                GetTaiwanDateText(date);
            center->RequestPriceVolumeDays(code, date, kPriceVolumeDays, tag, true);
        } else {
            m_calendarTimer = seconds;
        }
    }
    if (CountDown(m_calendarTimer, seconds)) {
        if (!heldFor(center->calendar))
            center->RequestCalendar(code, true, tag);
        else
            m_rebuildPending = true;
    }
    if (CountDown(m_weekKLineTimer, seconds)) {
        if (center->weeklyKLine.Count() == 0)
            center->RequestWeeklyKLine(code, kSeriesBars, true, false, tag);
        else
            m_weekCandleTimer = seconds;
    }
    if (CountDown(m_weekCandleTimer, seconds)) {
        if (center->weeklyCandles.Count() == 0)
            center->RequestWeeklyCandles(code, kSeriesBars, true, tag);
        else
            m_rebuildPending = true;
    }
    if (CountDown(m_monthKLineTimer, seconds)) {
        if (center->monthlyKLine.Count() == 0)
            center->RequestMonthlyKLine(code, kSeriesBars, true, false, tag);
        else
            m_monthCandleTimer = seconds;
    }
    if (CountDown(m_monthCandleTimer, seconds)) {
        if (center->monthlyCandles.Count() == 0)
            center->RequestMonthlyCandles(code, kSeriesBars, true);
        else
            m_rebuildPending = true;
    }
}

void ViewTechUI::RunMinutePolls(float seconds)
{
    GameCenter* center = CurrentCenter();
    for (int32_t k = 0; k < kMinutePeriods; ++k) {
        if (m_periodIndex != k || !CountDown(m_minuteTimers[k], seconds))
            continue;
        m_minuteTimers[k] = 0;
        if (center && m_stock)
            center->RequestMinuteKHistory(GameCenter::kMinutePeriods[k], m_stock->code, false, false, ClassName());
        GameCenter* main = MainCenter();
        if (main && main->isTradingDay && IsNowAtOrAfter(kFirstPollHour, 0) &&
            IsNowAtOrBefore(kLastPollHour, kLastPollMinute))
            m_minuteTimers[k] = kMinutePoll;
    }
}

void ViewTechUI::CollectTicks()
{
    if (!m_stock || m_stock->matchTime.empty() || !m_collectTicks)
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
        if (key >= 0 && key < double(INT32_MAX))
            m_volumeAtPrice[int32_t(key)] += tick.volume;
    }
    m_ticksCounted += int32_t(ticks.size());
}

void ViewTechUI::RefreshLegend()
{
    if (m_cursorMode && (m_scrollBar0 ? m_scrollBar0->Position : 0) + m_cursorOffset < int32_t(m_bars.size()) - 1)
        return;
    if (m_bars.empty())
        return;
    BuildLegend(m_bars.back(), m_bars.size() > 1 ? &m_bars[m_bars.size() - 2] : nullptr);
}

void ViewTechUI::RebuildBars()
{
    bool built = false;
    switch (m_periodIndex) {
    case kDayPeriod: built = BuildDayBars(); break;
    case kWeekPeriod: built = BuildWeekBars(); break;
    case kMonthPeriod: built = BuildMonthBars(); break;
    default: built = BuildMinuteBars(); break;
    }
    if (m_bars.empty())
        return;
    if (built) {
        StockInfo::ComputeIndicators(m_bars);
        RefreshLegend();
    }
    m_seriesHigh = 0;
    m_seriesLow = kNoLowYet;
    for (const ChartBar& bar : m_bars) {
        m_seriesHigh = std::max(m_seriesHigh, bar.high);
        m_seriesLow = std::min(m_seriesLow, bar.low);
    }
    const int32_t n = int32_t(m_bars.size());
    m_visibleCount = std::max(1, std::min(m_visibleCount, n));
    m_barWidth = float(m_chartPanel ? m_chartPanel->Width : 0) / float(m_visibleCount);
    const int32_t last = n - m_visibleCount;
    if (m_guideScrollBar) {
        m_guideScrollBar->Max = last;
        m_guideScrollBar->Position = last;
        if (m_guideScrollBar->DragBar)
            m_guideScrollBar->DragBar->Width = m_visibleCount * m_guideScrollBar->Width / n;
    }
    if (m_scrollBar0) {
        m_scrollBar0->Max = last;
        if (!m_holdPosition || m_scrollBar0->Position > last)
            m_scrollBar0->Position = last;
    }
    UpdateWindow();
}

void ViewTechUI::OnReplyFailed(int32_t id, int32_t result)
{
    GameCenter* center = CurrentCenter();
    if (result == kUnauthorized) {
        switch (id) {
        case GameCenter::kPriceVolumeDaysMessage:
        case GameCenter::kIndicatorDataMessage:
        case GameCenter::kCalendarMessage:
            if (center)
                center->RequestDataToken(true, std::string());
            break;
        case GameCenter::kDataTokenMessage: ShowErrorCode(result); break;
        default:
            if (center)
                center->InvalidateDataToken();
            break;
        }
        return;
    }
    ShowErrorCode(result);
    if (id == GameCenter::kMinuteKHistoryMessage)
        for (float& timer : m_minuteTimers)
            timer = kMinuteSoon;
}

void ViewTechUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    const bool fromFeed = m_stock && !m_subscribedId.empty() && message.Text() == m_subscribedId;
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
        if (fromFeed) {
            m_stock->RefreshFromFeed();
            m_quoteChanged = true;
        }
        break;
    case QuoteMessage::kTickHistory:
        if (fromFeed)
            m_ticksPending = true;
        break;
    case FeedMessage::kStockError: m_subscribedId.clear(); break;
    case GameCenter::kPriceVolumeDaysMessage: reply(true, [this] { m_calendarTimer = kStageSoon; }); break;
    case GameCenter::kKLineMessage:
        reply(true, [&] {
            switch (message.p2) {
            case GameCenter::kDailyPeriod: m_dayCandleTimer = kStageSoon; break;
            case GameCenter::kWeeklyPeriod: m_weekCandleTimer = kStageSoon; break;
            case GameCenter::kMonthlyPeriod: m_monthCandleTimer = kStageSoon; break;
            default: break;
            }
        });
        break;
    case GameCenter::kCandlesMessage:
        reply(true, [&] {
            if (message.p2 == GameCenter::kDailyPeriod)
                m_corporateTimer = kStageSoon;
            else
                m_rebuildPending = true;
        });
        break;
    case GameCenter::kCorporateMessage: reply(true, [this] { m_indicatorTimer = kStageSoon; }); break;
    case GameCenter::kIndicatorDataMessage: reply(true, [this] { m_matchTimer = kStageSoon; }); break;
    case GameCenter::kCalendarMessage: reply(true, [this] { m_rebuildPending = true; }); break;
    case GameCenter::kDataTokenMessage:
        reply(false, [this] {
            for (float& timer : m_minuteTimers)
                timer = kMinuteSoon;
            SelectPeriod(PeriodButton(m_periodIndex));
        });
        break;
    case GameCenter::kMinuteKHistoryMessage: reply(false, [this] { m_rebuildPending = true; }); break;
    case GameCenter::kSellBuyMinutesMessage: reply(false, [this] { MergeFundsFlow(); }); break;
    case UIMessageId::DailyReset:
        for (float& timer : m_minuteTimers)
            timer = kMinuteSoon;
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}
