#pragma once

#include "screens/induction/AnalyseInductionUI.h"
#include "screens/induction/InductionRecords.h"
#include "screens/induction/MarketInductionRules.h"
#include "ui/RequestChain.h"

#include <string>
#include <utility>

class GameCenter;

// What the two summary screens of the Zorva overview share: the stock
// screen's chart fed by the K-lines of one code (an index or the index
// future), a request chain from those K-lines to the high/low records, and a
// live feed whose latest value merges into today's bar. Made by the
// overview, not by a page frame. Main thread only.
class MarketFeedInductionUI : public AnalyseInductionUI {
public:
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    std::string CurrentCode() const override { return code; }
    int32_t VisibleBarLimit() const override;

    bool MergeRealtimeBar() override;
    // The feed's latest value of the code, when its subscription has one.
    void ReadLatestValue();

    const std::string& Code() const { return code; }
    const std::string& Destination() const { return destination; }
    const std::string& SubscriptionId() const { return subscriptionId; }

protected:
    // The messages of the screen's feed and of its K-line reply.
    struct FeedMessages {
        int32_t quote { 0 };
        int32_t error { 0 };
        int32_t klines { 0 };
    };

    MarketFeedInductionUI(std::string code, std::string destination);

    // Empties the screen's lists of the data center and keys them to the code,
    // so that a reply for another code is dropped.
    virtual void KeyLists(GameCenter& center) = 0;
    // Subscribes the feed; true when a subscription id was given.
    virtual bool SubscribeFeed() = 0;
    // What a look at the feed found: no record of the topic, a record
    // without a quote, or a quote.
    enum class FeedRead { NoRecord, Unread, Read };
    // The feed's quote of the topic and its time text.
    virtual FeedRead ReadFeedQuote(market_induction::FeedQuote& quote, std::string& time) const = 0;
    // The time of day (hour, minute) from which the feed's quote joins the bars.
    virtual std::pair<int, int> FeedOpening() const = 0;
    virtual FeedMessages Messages() const = 0;

    // A step before the high/low records, answered by `reply`: asks for the
    // data center's `list` through `ask` while it lacks the code's rows, else
    // passes on to `next` in the same frame.
    template<typename List, typename Ask>
    RequestChain::Step ListStep(int32_t reply, List GameCenter::*list, Ask ask, size_t next = RequestChain::kFollowing);

    // Whether the axis marks months and years as texts rather than digits.
    virtual bool TextAxisMarks() const { return false; }
    // The day's labels of a bar: the axis mark against the month and year of
    // the bar before, the month and day and the full date.
    void LabelDay(InductionChartBar& bar, int year, int month, int day, int& lastMonth, int& lastYear) const;
    // Rebuilds the bars from a K-line list (none without a data center)
    // oldest first: `read` reads the year, month and day of a record with a
    // date and fills the bar's own figures, or answers false to skip it. A record without any date (a
    // reply cut short) keeps the bars shown, as the list no longer holds the
    // days shown.
    template<typename Record, typename Read>
    void RebuildDays(const RecordList<Record>* klines, Read read);

    // The feed state; protected so that a test can stand in for a subscription.
    std::string code;
    std::string destination; // the feed's topic; empty for an unknown code
    std::string subscriptionId;
    double latestValue { 0 };
};

template<typename List, typename Ask>
RequestChain::Step MarketFeedInductionUI::ListStep(int32_t reply, List GameCenter::*list, Ask ask, size_t next)
{
    auto fire = [this, list, ask] {
        GameCenter* center = CurrentCenter();
        if (!center)
            return RequestChain::Outcome::Ended;
        if (induction_records::CountFor(center->*list, code) > 0)
            return RequestChain::Outcome::Ready;
        ask(*center, ClassName());
        return RequestChain::Outcome::Asked;
    };
    return { reply, fire, next };
}

template<typename Record, typename Read>
void MarketFeedInductionUI::RebuildDays(const RecordList<Record>* klines, Read read)
{
    std::vector<InductionChartBar> shown;
    shown.swap(bars);
    bool damaged = false;
    const bool newestFirst = klines && induction_records::NewestFirst(*klines);
    int lastMonth = 0, lastYear = 0;
    for (size_t i = 0; klines && i < klines->Count(); ++i) {
        const size_t count = klines->Count();
        if (i >= count)
            break;
        RefPtr<Record> record = klines->At(newestFirst ? count - 1 - i : i);
        if (!record)
            continue;
        if (record->date.empty()) {
            damaged = true;
            continue;
        }
        InductionChartBar bar;
        int year = 0, month = 0, day = 0;
        if (!read(*record, bar, year, month, day))
            continue;
        bar.dateKey = record->date;
        LabelDay(bar, year, month, day, lastMonth, lastYear);
        bar.open = record->open;
        bar.high = record->high;
        bar.low = record->low;
        bar.close = record->close;
        bar.rawVolume = bar.volume = record->volume;
        bars.push_back(std::move(bar));
    }
    if (damaged && !shown.empty()) {
        bars.swap(shown);
        return;
    }
    MergeRealtimeBar();
    FinishBars(latestValue);
}
