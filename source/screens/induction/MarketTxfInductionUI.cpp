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

#include <cstdio>

namespace {

constexpr int32_t kTxfTopicText = 3009;
// The futures pool's id of the TXF quote subscription ("sub-100001").
const char* const kTxfQuoteSymbol = "100001";
constexpr int kTxfOpenHour = 8, kTxfOpenMinute = 45;

SubscribedFuture* TxfRecord(const std::string& destination)
{
    return destination.empty() ? nullptr : LumenfallFutureStomp::FindSubscribedFuture(destination);
}

} // namespace

// The TXF K-lines, then the high/low records; the institutional step stays
// in its place of the table and asks nothing.
MarketTxfInductionUI::MarketTxfInductionUI(std::string txfCode)
    : MarketFeedInductionUI(std::move(txfCode), GetText(kTxfTopicText))
{
    requestChain.SetSteps({
        ListStep(GameCenter::kTxfDailyKLineMessage, &GameCenter::txfDailyKLine,
                 [](GameCenter& center, const std::string& tag) { center.RequestTxfKLine(true, tag); }, kHighLowLink),
        { GameCenter::kCorporateMessage, nullptr },
        HighLowStep(),
    });
}

void MarketTxfInductionUI::KeyLists(GameCenter& center)
{
    center.txfDailyKLine.Clear();
    center.highLowBySymbol.Clear();
    center.txfDailyKLine.SetKey(code);
    center.highLowBySymbol.SetKey(code);
}

bool MarketTxfInductionUI::SubscribeFeed()
{
    return LumenfallFutureStomp::PoolSubscribe(kTxfQuoteSymbol, destination, subscriptionId, feeds);
}

void MarketTxfInductionUI::ReadLatestFuturesPrice() { ReadLatestValue(); }

// The day's open is the match's; high and low are the day's.
MarketFeedInductionUI::FeedRead MarketTxfInductionUI::ReadFeedQuote(market_induction::FeedQuote& quote,
                                                                    std::string& time) const
{
    SubscribedFuture* record = TxfRecord(destination);
    if (!record)
        return FeedRead::NoRecord;
    double bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    if (!record->GetMatch(quote.close, volume, total, quote.open, time, bid, ask))
        return FeedRead::Unread;
    record->GetDayHighLow(quote.high, quote.low);
    return FeedRead::Read;
}

MarketFeedInductionUI::FeedMessages MarketTxfInductionUI::Messages() const
{
    return { FeedMessage::kFutureQuote, FeedMessage::kFutureError, GameCenter::kTxfDailyKLineMessage };
}


void MarketTxfInductionUI::RebuildBars()
{
    GameCenter* center = CurrentCenter();
    // Parts of a date that do not read stay 0.
    RebuildDays(center ? &center->txfDailyKLine : nullptr,
                [](const GameCenter::TXFCandleData& record, InductionChartBar&, int& year, int& month, int& day) {
                    (void)std::sscanf(record.date.c_str(), "%04d%02d%02d", &year, &month, &day);
                    return true;
                });
}


// Rows 0 to 3 select their panes; the later rows skip the three
// institutional panes, which TXF has no data for.
void MarketTxfInductionUI::SelectUpperPane(VisualComponent* list)
{
    PickListRow(list, &market_induction::TxfPaneForRow);
}

std::pair<int, int> MarketTxfInductionUI::FeedOpening() const { return { kTxfOpenHour, kTxfOpenMinute }; }
