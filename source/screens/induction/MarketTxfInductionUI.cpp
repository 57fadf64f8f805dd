// The TXF induction screen: the TXF K-lines and high/low records, the
// futures feed from 08:45, text month and year marks and the function list
// without the institutional panes.
#include "screens/induction/MarketTxfInductionUI.h"
#include "screens/induction/InductionRecords.h"
#include "screens/induction/MarketInductionRules.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallFutureStomp.h"
#include "net/SubscribedStock.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/UIMessage.h"

#include <cstdio>

namespace {

constexpr int32_t kTxfTopicText = 3009;
// The futures pool's id of the TXF quote subscription ("sub-100001").
const char* const kTxfQuoteSymbol = "100001";
constexpr int32_t kTxfMonthDay = 106, kTxfDate = 107;
constexpr float kTxfFirstStep = 0.001f;
constexpr int kTxfOpenHour = 8, kTxfOpenMinute = 45;

SubscribedFuture* TxfRecord(const std::string& destination)
{
    return destination.empty() ? nullptr : LumenfallFutureStomp::FindSubscribedFuture(destination);
}

} // namespace

MarketTxfInductionUI::MarketTxfInductionUI(std::string txfCode)
    : AnalyseInductionUI(nullptr), code(std::move(txfCode)), destination(GetText(kTxfTopicText))
{
}

int32_t MarketTxfInductionUI::VisibleBarLimit() const { return market_induction::kVisibleBars; }

void MarketTxfInductionUI::OnShow(bool shown)
{
    AnalyseInductionUI::OnShow(shown);
    if (!shown)
        return;
    if (GameCenter* center = CurrentCenter()) {
        center->txfDailyKLine.Clear();
        center->highLowBySymbol.Clear();
        center->txfDailyKLine.SetKey(code);
        center->highLowBySymbol.SetKey(code);
    }
}

void MarketTxfInductionUI::Update(float dt)
{
    CustomUI::Update(dt);
    UpdateControls(dt);
    GameCenter* center = CurrentCenter();
    if (!code.empty() && center) {
        const std::string tag = ClassName();
        if (CountDown(barsCountdown, dt)) {
            if (induction_records::CountFor(center->txfDailyKLine, code) == 0)
                center->RequestTxfKLine(true, tag);
            else
                highLowCountdown = dt; // fires in this same frame
        }
        if (CountDown(highLowCountdown, dt)) {
            if (induction_records::CountFor(center->highLowBySymbol, code) == 0)
                RequestHighLow(*center, code, tag);
            else
                RebuildBars();
        }
        if (subscriptionId.empty() && !destination.empty() &&
            LumenfallFutureStomp::PoolSubscribe(kTxfQuoteSymbol, destination, subscriptionId, feeds)) {
            ReadLatestFuturesPrice();
            MergeRealtimeBar();
        }
    }
    ShowPendingLegend();
}

void MarketTxfInductionUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown: handled = true; return;
    case FeedMessage::kFutureQuote:
        if (!subscriptionId.empty() && message.Text() == subscriptionId) {
            ReadLatestFuturesPrice();
            MergeRealtimeBar();
            ShowLastBarLegend();
        }
        break;
    case FeedMessage::kFutureError: subscriptionId.clear(); break;
    case GameCenter::kTxfDailyKLineMessage:
        AnswerBarsReply(result, highLowCountdown);
        handled = true;
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0)
            barsCountdown = kTxfFirstStep;
        break;
    default: break;
    }
    if (!handled)
        AnalyseInductionUI::OnMessage(message, handled);
}

void MarketTxfInductionUI::ReadLatestFuturesPrice()
{
    double price = 0, open = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    if (SubscribedFuture* record = TxfRecord(destination))
        if (record->GetMatch(price, volume, total, open, time, bid, ask))
            latestValue = price;
}

void MarketTxfInductionUI::RebuildBars()
{
    // A row that did not read at all (a reply cut short) leaves a record
    // without a date: the bars shown stay.
    std::vector<InductionChartBar> shown;
    shown.swap(bars);
    bool damaged = false;
    if (GameCenter* center = CurrentCenter()) {
        const RecordList<GameCenter::TXFCandleData>& klines = center->txfDailyKLine;
        const bool newestFirst = induction_records::NewestFirst(klines);
        int lastMonth = 0, lastYear = 0;
        for (size_t i = 0; i < klines.Count(); ++i) {
            const size_t count = klines.Count();
            if (i >= count)
                break;
            RefPtr<GameCenter::TXFCandleData> record = klines.At(newestFirst ? count - 1 - i : i);
            if (!record)
                continue;
            if (record->date.empty()) {
                damaged = true;
                continue;
            }
            int year = 0, month = 0, day = 0;
            // Parts that do not read stay 0.
            (void)std::sscanf(record->date.c_str(), "%04d%02d%02d", &year, &month, &day);
            InductionChartBar bar;
            bar.axisLabel = market_induction::TextAxisMark(month, year, lastMonth, lastYear);
            lastMonth = month;
            lastYear = year;
            bar.dateKey = record->date;
            bar.shortLabel = GetText(kTxfMonthDay, month, day);
            bar.dateText = bar.dateText2 = GetText(kTxfDate, year, month, day);
            bar.open = record->open;
            bar.high = record->high;
            bar.low = record->low;
            bar.close = record->close;
            bar.rawVolume = bar.volume = record->volume;
            bars.push_back(std::move(bar));
        }
    }
    if (damaged && !shown.empty()) {
        bars.swap(shown);
        return;
    }
    MergeRealtimeBar();
    FinishBars(latestValue);
}

bool MarketTxfInductionUI::MergeRealtimeBar()
{
    if (bars.empty() || !IsNowAtOrAfter(kTxfOpenHour, kTxfOpenMinute))
        return false;
    SubscribedFuture* record = TxfRecord(destination);
    if (!record)
        return false;
    market_induction::FeedQuote quote;
    double bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    market_induction::FeedTime at;
    if (record->GetMatch(quote.close, volume, total, quote.open, time, bid, ask) &&
        market_induction::ReadFeedTime(time, at)) {
        record->GetDayHighLow(quote.high, quote.low);
        market_induction::MergeQuote(bars, at, quote);
    }
    ComputeLastBarIndicators();
    if (cursorMode)
        PlaceCursor();
    return true;
}

// Rows 0 to 3 select their panes; the later rows skip the three
// institutional panes, which TXF has no data for.
void MarketTxfInductionUI::SelectUpperPane(VisualComponent* list)
{
    PickListRow(list, &market_induction::TxfPaneForRow);
}
