// The market-index induction screen: its request chain (market K-lines,
// market institutional amounts, high/low records), the index feed, the bars
// built from them, the amount legend and the institutional panes.
#include "screens/induction/MarketInductionUI.h"
#include "screens/induction/InductionRecords.h"
#include "screens/induction/MarketInductionRules.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedExponent.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/UIMessage.h"

namespace {

constexpr int32_t kMarketTseCodeText = 3002, kMarketTseTopicText = 3003;
constexpr int32_t kMarketOtcCodeText = 3005, kMarketOtcTopicText = 3006;
constexpr int32_t kMarketBarCount = 999;
constexpr int32_t kMarketMonthDay = 106, kMarketDate = 107;
constexpr size_t kMarketDateChars = 8;
constexpr double kMarketMillion = 1000000.0;
constexpr float kMarketFirstStep = 0.001f;
constexpr int kMarketOpenHour = 9, kMarketOpenMinute = 0;
constexpr float kMarketAmountUnit = 100000.0f;
constexpr int32_t kMarketAmountText = 58;

// The index feed's record of a topic, when it holds a quote.
SubscribedExponent* MarketIndexRecord(const std::string& destination)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    SubscribedExponent* record = client && !destination.empty() ? client->FindSubscription(destination) : nullptr;
    return record && !record->Data().empty() ? record : nullptr;
}

} // namespace

MarketInductionUI::MarketInductionUI(std::string indexCode) : AnalyseInductionUI(nullptr), code(std::move(indexCode))
{
    if (code == GetText(kMarketTseCodeText))
        destination = GetText(kMarketTseTopicText);
    else if (code == GetText(kMarketOtcCodeText))
        destination = GetText(kMarketOtcTopicText);
}

int32_t MarketInductionUI::VisibleBarLimit() const { return market_induction::kVisibleBars; }

// Every show starts over: the three shared lists are emptied and keyed to
// this index, so a reply for the other index is dropped.
void MarketInductionUI::OnShow(bool shown)
{
    AnalyseInductionUI::OnShow(shown);
    if (!shown)
        return;
    if (GameCenter* center = CurrentCenter()) {
        center->marketDailyKLine.Clear();
        center->corporateData2.Clear();
        center->highLowBySymbol.Clear();
        center->marketDailyKLine.SetKey(code);
        center->corporateData2.SetKey(code);
        center->highLowBySymbol.SetKey(code);
    }
}

void MarketInductionUI::Update(float dt)
{
    CustomUI::Update(dt);
    // The strips' arrows follow their scroll bars every frame, as on the
    // stock screen, so an overflowing strip can scroll.
    UpdateControls(dt);
    GameCenter* center = CurrentCenter();
    if (!code.empty() && center) {
        const std::string tag = ClassName();
        if (CountDown(barsCountdown, dt)) {
            if (induction_records::CountFor(center->marketDailyKLine, code) == 0)
                center->RequestMarketDailyKLine(code, kMarketBarCount, true, false, tag);
            else
                corporateCountdown = dt; // fires in this same frame
        }
        if (CountDown(corporateCountdown, dt)) {
            if (induction_records::CountFor(center->corporateData2, code) == 0)
                center->RequestCorporateData(code, kMarketBarCount, true, false, tag);
            else
                highLowCountdown = dt;
        }
        if (CountDown(highLowCountdown, dt)) {
            if (induction_records::CountFor(center->highLowBySymbol, code) == 0)
                RequestHighLow(*center, code, tag);
            else
                RebuildBars();
        }
        // A code without a topic has nothing to subscribe.
        NydraExponentStompClient* client = GetNydraExponentStompClient();
        if (subscriptionId.empty() && !destination.empty() && client &&
            client->SubscribeLocked(destination, subscriptionId)) {
            ReadLatestIndexValue();
            MergeRealtimeBar();
        }
    }
    ShowPendingLegend();
}

void MarketInductionUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown: handled = true; return; // no page frame: its stock is not this screen's
    case FeedMessage::kIndex:
        if (!subscriptionId.empty() && message.Text() == subscriptionId) {
            ReadLatestIndexValue();
            MergeRealtimeBar();
            ShowLastBarLegend();
        }
        break;
    case FeedMessage::kIndexError: subscriptionId.clear(); break;
    case GameCenter::kMarketKLineMessage:
        AnswerBarsReply(result, corporateCountdown);
        handled = true;
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0)
            barsCountdown = kMarketFirstStep;
        break;
    default: break;
    }
    if (!handled)
        AnalyseInductionUI::OnMessage(message, handled);
}

void MarketInductionUI::ReadLatestIndexValue()
{
    double value = 0, change = 0, percent = 0, amount = 0;
    int32_t second = 0;
    std::string time;
    if (SubscribedExponent* record = MarketIndexRecord(destination))
        if (record->GetQuote(value, change, percent, second, amount, time))
            latestValue = value;
}

void MarketInductionUI::RebuildBars()
{
    // A row that did not read at all (a reply cut short) leaves a record
    // without a date: the list no longer holds the days shown, so the bars
    // shown stay.
    std::vector<InductionChartBar> shown;
    shown.swap(bars);
    bool damaged = false;
    if (GameCenter* center = CurrentCenter()) {
        const auto corporate = induction_records::ByKey(center->corporateData2, code);
        const RecordList<GameCenter::MarketChartData>& klines = center->marketDailyKLine;
        const bool newestFirst = induction_records::NewestFirst(klines);
        int lastMonth = 0, lastYear = 0;
        for (size_t i = 0; i < klines.Count(); ++i) {
            const size_t count = klines.Count();
            if (i >= count)
                break;
            RefPtr<GameCenter::MarketChartData> record = klines.At(newestFirst ? count - 1 - i : i);
            if (record && record->date.empty())
                damaged = true;
            if (!record || record->date.size() < kMarketDateChars)
                continue;
            const std::string& date = record->date;
            const int year = DigitsAt(date, 0, 4), month = DigitsAt(date, 4, 2), day = DigitsAt(date, 6, 2);
            InductionChartBar bar;
            bar.axisLabel = market_induction::DigitsAxisMark(date, month, year, lastMonth, lastYear);
            lastMonth = month;
            lastYear = year;
            bar.dateKey = date;
            bar.shortLabel = GetText(kMarketMonthDay, month, day);
            bar.dateText = bar.dateText2 = GetText(kMarketDate, year, month, day);
            bar.open = record->open;
            bar.high = record->high;
            bar.low = record->low;
            bar.close = record->close;
            bar.rawVolume = bar.volume = record->volume;
            bar.amount = record->amount * kMarketMillion;
            if (const GameCenter::CorporateData* row = induction_records::Lookup(corporate, date)) {
                bar.foreign = market_induction::TruncateAmount(row->cell8);
                bar.investment = market_induction::TruncateAmount(row->cell15);
                bar.selfEmploy = market_induction::TruncateAmount(row->cell22);
            }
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

bool MarketInductionUI::MergeRealtimeBar()
{
    if (bars.empty() || !IsNowAtOrAfter(kMarketOpenHour, kMarketOpenMinute))
        return false;
    SubscribedExponent* record = MarketIndexRecord(destination);
    if (!record)
        return false;
    market_induction::FeedQuote quote;
    double change = 0, percent = 0, previousClose = 0;
    int32_t second = 0;
    std::string time;
    market_induction::FeedTime at;
    if (record->GetQuote(quote.close, change, percent, second, quote.amount, time) &&
        market_induction::ReadFeedTime(time, at)) {
        record->GetOpenHighLow(quote.open, quote.high, quote.low, previousClose);
        quote.hasAmount = true;
        market_induction::MergeQuote(bars, at, quote);
    }
    ComputeLastBarIndicators();
    if (cursorMode)
        PlaceCursor();
    return true;
}

void MarketInductionUI::BuildLegend(const InductionChartBar& bar, const InductionChartBar* previous)
{
    WriteLegend(bar, previous, &market_induction::TitleLine);
}

std::string MarketInductionUI::PaneBoundText(int32_t value) const
{
    return GetText(kMarketAmountText, double(float(value) / kMarketAmountUnit));
}

void MarketInductionUI::PaintForeignPane(VisualComponent* pane, int32_t yOffset, float height)
{
    PaintSeriesPane(pane, yOffset, height, foreignTop, foreignBottom, &ChartBar::foreign, false, nullptr);
}

void MarketInductionUI::PaintInvestmentPane(VisualComponent* pane, int32_t yOffset, float height)
{
    PaintSeriesPane(pane, yOffset, height, investmentTop, investmentBottom, &ChartBar::investment, false, nullptr);
}

// The market rows carry no hedging figure: the dealers' pane has no line.
void MarketInductionUI::PaintSelfEmployPane(VisualComponent* pane, int32_t yOffset, float height)
{
    PaintSeriesPane(pane, yOffset, height, selfEmployTop, selfEmployBottom, &ChartBar::selfEmploy, false, nullptr);
}
