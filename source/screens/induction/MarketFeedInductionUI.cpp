// The summary screens' shared request chain, feed and message handling.
#include "screens/induction/MarketFeedInductionUI.h"
#include "screens/induction/MarketInductionRules.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/UIMessage.h"

namespace {

// Runs the summary screens on the stock screen's chart, with a fixed code and a live feed in place
// of a page frame. Update moves the request chain and tries to subscribe until SubscribeFeed has
// given an id. A quote message refreshes latestValue and merges the quote into the bars, while an
// error message empties subscriptionId so that a later Update subscribes again. OnMessage looks at
// the feed's own messages first and passes what it has not handled to AnalyseInductionUI.
constexpr int32_t kFeedMonthDayText = 106, kFeedDateText = 107;

} // namespace

MarketFeedInductionUI::MarketFeedInductionUI(std::string shownCode, std::string topic)
    : AnalyseInductionUI(nullptr), code(std::move(shownCode)), destination(std::move(topic))
{
}

int32_t MarketFeedInductionUI::VisibleBarLimit() const { return market_induction::kVisibleBars; }

// Every show starts over with the screen's lists keyed to its code.
void MarketFeedInductionUI::OnShow(bool shown)
{
    AnalyseInductionUI::OnShow(shown);
    if (!shown)
        return;
    if (GameCenter* center = CurrentCenter())
        KeyLists(*center);
}

void MarketFeedInductionUI::Update(float dt)
{
    // Goes past AnalyseInductionUI::Update, which would move requestChain a second time in the
    // same frame.
    CustomUI::Update(dt);
    // The strips' arrows follow their scroll bars every frame, as on the
    // stock screen, so an overflowing strip can scroll.
    UpdateControls(dt);
    GameCenter* center = CurrentCenter();
    if (!code.empty() && center) {
        requestChain.Update(dt);
        // A code without a topic has nothing to subscribe.
        if (subscriptionId.empty() && !destination.empty() && SubscribeFeed()) {
            ReadLatestValue();
            MergeRealtimeBar();
        }
    }
    ShowPendingLegend();
}

void MarketFeedInductionUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    const FeedMessages ids = Messages();
    if (message.id == ViewPageframeUI::MsgStockShown) {
        handled = true; // no page frame: its stock is not this screen's
        return;
    }
    if (message.id == ids.quote) {
        // Quotes of other subscriptions are ignored here.
        if (!subscriptionId.empty() && message.Text() == subscriptionId) {
            ReadLatestValue();
            MergeRealtimeBar();
            ShowLastBarLegend();
        }
    } else if (message.id == ids.error) {
        subscriptionId.clear();
    } else if (message.id == ids.klines) {
        AnswerBarsReply(result);
        handled = true;
    } else if (message.id == GameCenter::kDataTokenMessage) {
        // AnswerBarsReply parks no link after a 401, so the candles are armed here. The base class
        // still gets the message and resumes the other links.
        if (result == 0)
            requestChain.Arm(kBarsLink);
    }
    if (!handled)
        AnalyseInductionUI::OnMessage(message, handled);
}

void MarketFeedInductionUI::LabelDay(InductionChartBar& bar, int year, int month, int day, int& lastMonth,
                                     int& lastYear) const
{
    bar.axisLabel = TextAxisMarks() ? market_induction::TextAxisMark(month, year, lastMonth, lastYear)
                                    : market_induction::DigitsAxisMark(bar.dateKey, month, year, lastMonth, lastYear);
    // Updated only after the axis mark is made, since the mark compares this day with the bar
    // before.
    lastMonth = month;
    lastYear = year;
    bar.shortLabel = GetText(kFeedMonthDayText, month, day);
    bar.dateText = bar.dateText2 = GetText(kFeedDateText, year, month, day);
}

void MarketFeedInductionUI::ReadLatestValue()
{
    market_induction::FeedQuote quote;
    std::string time;
    // Without a readable quote the previous value stays.
    if (ReadFeedQuote(quote, time) == FeedRead::Read)
        latestValue = quote.close;
}

bool MarketFeedInductionUI::MergeRealtimeBar()
{
    const std::pair<int, int> opening = FeedOpening();
    // Before the feed's opening time the bars are left alone, so an early quote is not merged.
    if (bars.empty() || !IsNowAtOrAfter(opening.first, opening.second))
        return false;
    market_induction::FeedQuote quote;
    std::string time;
    const FeedRead read = ReadFeedQuote(quote, time);
    if (read == FeedRead::NoRecord)
        return false;
    market_induction::FeedTime at;
    // A record without a quote, or with an unreadable time, changes no bar, yet the last bar's
    // indicators are still computed and the answer is true.
    if (read == FeedRead::Read && market_induction::ReadFeedTime(time, at))
        market_induction::MergeQuote(bars, at, quote);
    ComputeLastBarIndicators();
    if (cursorMode)
        PlaceCursor();
    return true;
}
