// The TXF chart cell: the quote and minute-bar subscriptions on the futures
// pool, the name line and scale from the quote, the bars from 08:45.
#include "screens/techchart/ViewTxfChartUI.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "net/LumenfallFutureStomp.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedStock.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace {

constexpr const char* kTxfCellQuoteCode = "100001";
constexpr const char* kTxfCellBarsCode = "100002";
// Added to the cell's text id to find the text with the bars' destination: id 3007 leads to text
// 3012.
constexpr int32_t kTxfCellDestinationOffset = 2, kTxfCellBarsOffset = 5;
constexpr int32_t kTxfCellTextValue = 9, kTxfCellTextHour = 10, kTxfCellTextCount = 16, kTxfCellTextLots = 50;
constexpr int32_t kTxfCellFontIncrease = 1;
constexpr int32_t kTxfCellPreOpenHour = 8, kTxfCellPreOpenMinute = 25, kTxfCellOpenMinute = 45;
constexpr int32_t kTxfCellSteps = 20;  // quarter hours from 08:45 to 13:45
constexpr int32_t kTxfCellHourEvery = 4;
constexpr int32_t kTxfCellFirstHour = 9;

} // namespace

ViewTxfChartUI::ViewTxfChartUI() = default;

ViewTxfChartUI::~ViewTxfChartUI() = default;

// Also serves as the restart after a feed error. Clearing the bar subscription's id is what makes
// Update subscribe to the bars again.
void ViewTxfChartUI::SetIndex(int32_t textId)
{
    ViewExpChartUI::SetIndex(textId);
    m_barSubscriptionId.clear();
    m_barDestination = GetText(textId + kTxfCellBarsOffset);
}

// Subscribes in two steps, one a frame at most: the quote first, then the bars once RefreshQuote
// has stored a reference price above 0. A PoolSubscribe that returns false is simply tried again
// on the next frame.
void ViewTxfChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_subscriptionId.empty()) {
        // The quote is read right after subscribing, so a record the pool already holds shows
        // without waiting for a message.
        if (!m_feedDestination.empty() &&
            LumenfallFutureStomp::PoolSubscribe(kTxfCellQuoteCode, m_feedDestination, m_subscriptionId, m_feeds))
            RefreshQuote();
    } else if (m_barSubscriptionId.empty() && m_referencePrice > 0 && !m_barDestination.empty()) {
        if (LumenfallFutureStomp::PoolSubscribe(kTxfCellBarsCode, m_barDestination, m_barSubscriptionId, m_feeds))
            BuildBars();
    }
}

// A hidden cell ignores its messages, errors included. Quotes and bars count only when the text
// equals this cell's own subscription id. Only the bars are marked handled here; a quote or an
// error still goes on to the base class.
void ViewTxfChartUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const std::string& text = message.Text();
    if (message.id == FeedMessage::kFutureError) {
        SetIndex(m_indexTextId);
    } else if (message.id == FeedMessage::kFutureBars && !m_barSubscriptionId.empty() &&
               text == m_barSubscriptionId) {
        BuildBars();
        handled = true;
    } else if (message.id == FeedMessage::kFutureQuote && !m_subscriptionId.empty() && text == m_subscriptionId) {
        RefreshQuote();
    }
    if (!handled)
        ViewExpChartUI::OnMessage(message, handled);
}

// On false the three outputs are left as they were and the line is not rewritten.
bool ViewTxfChartUI::BuildFutureNameLine(double& reference, double& high, double& low)
{
    SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(m_feedDestination);
    if (!record || record->IsEmpty())
        return false;
    double up = 0, down = 0, price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t count = 0, volume = 0;
    std::string time;
    record->GetBullBearRefPx(up, down, reference);
    record->GetDayHighLow(high, low);
    record->GetMatch(price, count, volume, value3, time, bid, ask);
    tm now {};
    GetTaiwanNow(now);
    double change = 0, percent = 0;
    // The trial matching before the futures' open shows no change.
    if (!(TradingDay() && now.tm_hour == kTxfCellPreOpenHour && now.tm_min >= kTxfCellPreOpenMinute &&
          now.tm_min < kTxfCellOpenMinute)) {
        // A price of 18090 against a reference of 18000 gives 90 and 0.5 percent. Without a
        // reference the percentage stays 0 instead of dividing by zero.
        change = float(price - reference);
        percent = reference != 0 ? change / reference * 100 : 0;
    }
    WriteMarketLine(kTxfCellFontIncrease, GetText(m_indexTextId), GetText(kTxfCellTextValue, price), change, percent,
                    GetText(kTxfCellTextCount, volume) + GetText(kTxfCellTextLots));
    return true;
}

// Only rewrites the text; the values filled in are dropped and the scale stays as RefreshQuote
// left it.
void ViewTxfChartUI::UpdateNameText()
{
    double reference = 0, high = 0, low = 0;
    if (m_indexTextId > 0)
        BuildFutureNameLine(reference, high, low);
}

void ViewTxfChartUI::RefreshQuote()
{
    double reference = 0, high = 0, low = 0;
    if (!BuildFutureNameLine(reference, high, low))
        return;
    const chartcell::Scale scale = chartcell::PercentScale(float(high), float(low), float(reference), false);
    m_scaleTop = scale.top;
    m_scaleBottom = scale.bottom;
    // Once above 0, this lets Update go on to the bar subscription.
    m_referencePrice = reference;
}

// Reads the record of the bar destination, not the quote's. Without a record the old bars stay;
// with one the series is replaced as a whole, even by an empty one.
void ViewTxfChartUI::BuildBars()
{
    SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(m_barDestination);
    if (!record)
        return;
    m_bars.clear();
    for (const FutureMinuteBar& k : record->Bars()) {
        // The fixed positions read below need 8 digits of date and 4 of time; compare would throw
        // on a time shorter than 2.
        if (k.date.size() < 8 || k.hhmm.size() < 4)
            continue;
        const int year = DigitsAt(k.date, 0, 4), month = DigitsAt(k.date, 4, 2), day = DigitsAt(k.date, 6, 2);
        // Counted from 08:45 of the bar's own date, so a bar at 0930 gets an offset of 2700
        // seconds.
        const int64_t base = TaiwanEpochSeconds(year, month, day, kTxfCellPreOpenHour, kTxfCellOpenMinute, 0);
        const int64_t at = TaiwanEpochSeconds(year, month, day, DigitsAt(k.hhmm, 0, 2), DigitsAt(k.hhmm, 2, 2), 0);
        ChartBar bar;
        bar.timeOffset = int32_t(at - base);
        // Only full hours carry a label: "1000" gives "10", "1005" gives none.
        if (k.hhmm.compare(2, 2, "00") == 0)
            bar.shortLabel = k.hhmm.substr(0, 2);
        bar.open = float(k.open);
        bar.high = float(k.high);
        bar.low = float(k.low);
        bar.close = float(k.close);
        bar.volume = k.volume;
        m_bars.push_back(std::move(bar));
    }
}

void ViewTxfChartUI::PaintChart(VisualComponent* panel)
{
    std::vector<AxisMark> marks;
    const int32_t step = panel->Width / kTxfCellSteps;
    int32_t hour = kTxfCellFirstHour;
    // The axis starts at 08:45, so the full hours fall on quarters 1, 5, 9, 13 and 17, which stand
    // for 09 to 13. On a panel 400 wide the step is 20 and the marks lie at 20, 100, 180, 260 and
    // 340.
    for (int32_t i = 0; i < kTxfCellSteps; ++i)
        if (i % kTxfCellHourEvery == 1)
            marks.push_back({ GetText(kTxfCellTextHour, hour++), i * step });
    // A width of 360 gives 0.02 pixels a second, which puts an offset of 2700 at pixel 54.
    m_pixelsPerSecond = float(panel->Width) / kTxfSessionSeconds;
    PaintFrame(panel, marks);
    PaintLine(panel, float(m_referencePrice), kTxfSessionSeconds);
}
