// The market-index induction screen: its request chain (market K-lines,
// market institutional amounts, then the shared high/low step), the index
// feed, the bars built from them, the amount legend and the institutional
// panes.
#include "screens/induction/MarketInductionUI.h"
#include "screens/induction/InductionRecords.h"
#include "screens/induction/InductionStatus.h"
#include "screens/induction/MarketInductionRules.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedExponent.h"

namespace {

// Supplies what the shared feed-driven induction screen needs to show a market index. The
// constructor derives the feed topic from the index code and sets the request steps; KeyLists
// prepares the lists those steps fill, and RebuildBars joins the K-lines with the institutional
// rows by date. Live values arrive through ReadFeedQuote, which reports whether a record exists
// and whether it could be read. The legend and pane overrides then draw on the amounts stored in
// the bars, with the wording left to the market_induction rules.
constexpr int32_t kMarketTseCodeText = 3002, kMarketTseTopicText = 3003;
constexpr int32_t kMarketOtcCodeText = 3005, kMarketOtcTopicText = 3006;
constexpr size_t kMarketDateChars = 8;
constexpr double kMarketMillion = 1000000.0;
constexpr int kMarketOpenHour = 9, kMarketOpenMinute = 0;
constexpr float kMarketAmountUnit = 100000.0f;
constexpr int32_t kMarketAmountText = 58;

// The index feed's record of a topic, when it holds a quote.
SubscribedExponent* MarketIndexRecord(const std::string& destination)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    // An empty destination is never looked up, so a code without a topic simply has no record.
    SubscribedExponent* record = client && !destination.empty() ? client->FindSubscription(destination) : nullptr;
    return record && !record->Data().empty() ? record : nullptr;
}

} // namespace

namespace {

// Runs while the base class is still being constructed, so it is a free function that depends on
// its argument and the display texts alone. A code that matches neither market gives an empty
// topic.
std::string MarketTopicOf(const std::string& code)
{
    if (code == GetText(kMarketTseCodeText))
        return GetText(kMarketTseTopicText);
    if (code == GetText(kMarketOtcCodeText))
        return GetText(kMarketOtcTopicText);
    return std::string();
}

} // namespace

// The market K-lines, the market's institutional amounts, the high/low records.
MarketInductionUI::MarketInductionUI(std::string indexCode)
    : MarketFeedInductionUI(indexCode, MarketTopicOf(indexCode))
{
    // The steps capture `this` and read `code` when they run, not when they are set. Each request
    // passes on the tag handed to its step.
    requestChain.SetSteps({
        ListStep(GameCenter::kMarketKLineMessage, &GameCenter::marketDailyKLine,
                 [this](GameCenter& center, const std::string& tag) {
                     center.RequestMarketDailyKLine(code, induction_status::kDays, true, false, tag);
                 }),
        ListStep(GameCenter::kCorporateMessage, &GameCenter::corporateData2,
                 [this](GameCenter& center, const std::string& tag) {
                     center.RequestCorporateData(code, induction_status::kDays, true, false, tag);
                 }),
        HighLowStep(),
    });
}

void MarketInductionUI::KeyLists(GameCenter& center)
{
    // Old records are cleared before the new key is set, so rows of one index are not left under
    // the code of another. RebuildBars later asks for the institutional rows by this same code.
    center.marketDailyKLine.Clear();
    center.corporateData2.Clear();
    center.highLowBySymbol.Clear();
    center.marketDailyKLine.SetKey(code);
    center.corporateData2.SetKey(code);
    center.highLowBySymbol.SetKey(code);
}

bool MarketInductionUI::SubscribeFeed()
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    // Without a client nothing is subscribed and the result is false.
    return client && client->SubscribeLocked(destination, subscriptionId);
}

void MarketInductionUI::ReadLatestIndexValue() { ReadLatestValue(); }

MarketFeedInductionUI::FeedRead MarketInductionUI::ReadFeedQuote(market_induction::FeedQuote& quote,
                                                                 std::string& time) const
{
    double change = 0, percent = 0, previousClose = 0;
    int32_t second = 0;
    SubscribedExponent* record = MarketIndexRecord(destination);
    // A record that exists but gives no quote is Unread, which differs from having no subscription
    // data at all (NoRecord).
    if (!record || !record->GetQuote(quote.close, change, percent, second, quote.amount, time))
        return record ? FeedRead::Unread : FeedRead::NoRecord;
    // Reached only after GetQuote succeeded, so open, high and low complete a quote that already
    // has its close, amount and time. The previous close is required by the call and then dropped.
    record->GetOpenHighLow(quote.open, quote.high, quote.low, previousClose);
    // Lets MergeQuote write the feed's amount into the day's bar; with the flag off the bar would
    // keep its old amount.
    quote.hasAmount = true;
    return FeedRead::Read;
}

MarketFeedInductionUI::FeedMessages MarketInductionUI::Messages() const
{
    return { FeedMessage::kIndex, FeedMessage::kIndexError, GameCenter::kMarketKLineMessage };
}


void MarketInductionUI::RebuildBars()
{
    GameCenter* center = CurrentCenter();
    std::unordered_map<std::string, RefPtr<GameCenter::CorporateData>> corporate;
    // The map holds a reference to each row, so the pointers looked up in the callback stay valid
    // for the whole rebuild.
    if (center)
        corporate = induction_records::ByKey(center->corporateData2, code);
    RebuildDays(
        center ? &center->marketDailyKLine : nullptr,
        [&](const GameCenter::MarketChartData& record, InductionChartBar& bar, int& year, int& month, int& day) {
            const std::string& date = record.date;
            // Too short for a yyyymmdd date: the record is refused before its digits are cut out.
            if (date.size() < kMarketDateChars)
                return false;
            year = DigitsAt(date, 0, 4);
            month = DigitsAt(date, 4, 2);
            day = DigitsAt(date, 6, 2);
            // The record counts in millions and the bar in single units: 250000 becomes
            // 250,000,000,000, which TitleLine shows as 2500 units of 100,000,000.
            bar.amount = record.amount * kMarketMillion;
            if (const GameCenter::CorporateData* row = induction_records::Lookup(corporate, date)) {
                // Fills the three forms of one group's figure: the truncated amount, an int32 copy
                // of it and the known flag. A cell of -1234567.8 is stored as -1234567.
                auto take = [](double cell, bool cellKnown, double& amount, int32_t& scaled, bool& known) {
                    const std::optional<double> value = market_induction::TruncateAmount(cell);
                    amount = value.value_or(0);
                    // ClampedInt is used because a plain cast of a double outside the int32 range
                    // is undefined.
                    scaled = ClampedInt<int32_t>(amount);
                    // Both tests are needed: the cell must be marked known and also hold a usable
                    // number. Otherwise the amount is 0, and this flag is what tells it from a
                    // real zero.
                    known = cellKnown && value.has_value();
                };
                take(row->cell8, row->cell8Known, bar.foreignAmount, bar.foreign, bar.foreignKnown);
                take(row->cell15, row->cell15Known, bar.investmentAmount, bar.investment, bar.investmentKnown);
                take(row->cell22, row->cell22Known, bar.selfEmployAmount, bar.selfEmploy, bar.selfEmployKnown);
            } else {
                // The groups' figures of a day come after its close: until
                // its row is in, a day has no amount to show, not a zero.
                bar.foreignKnown = bar.investmentKnown = bar.selfEmployKnown = false;
            }
            // A day without an institutional row is still kept, since its prices and traded amount
            // stand on their own.
            return true;
        });
}


void MarketInductionUI::BuildLegend(const InductionChartBar& bar, const InductionChartBar* previous)
{
    // The title function is passed in, so the index amounts replace the stock wording for choices
    // 0, 1 and 4 to 6, and other choices fall through to the stock screen's titles.
    WriteLegend(bar, previous, &market_induction::TitleLine);
}

std::string MarketInductionUI::PaneBoundText(double value) const
{
    // The sign stays in the number here, unlike in AmountPart: -250000 is passed to the text as
    // -2.5.
    return GetText(kMarketAmountText, value / kMarketAmountUnit);
}

void MarketInductionUI::PaintForeignPane(VisualComponent* pane, int32_t yOffset, float height)
{
    // The bounds mirror each other, so zero lies midway between them and buying and selling share
    // one scale.
    PaintSeriesPane(pane, yOffset, height, foreignAmountTop, -foreignAmountTop, &InductionChartBar::foreignAmount);
}

void MarketInductionUI::PaintInvestmentPane(VisualComponent* pane, int32_t yOffset, float height)
{
    // The double amount is plotted, not the int32 copy, so the curve does not depend on the
    // clamping.
    PaintSeriesPane(pane, yOffset, height, investmentAmountTop, -investmentAmountTop,
                    &InductionChartBar::investmentAmount);
}

// The market rows carry no hedging figure: the dealers' pane has no line.
void MarketInductionUI::PaintSelfEmployPane(VisualComponent* pane, int32_t yOffset, float height)
{
    PaintSeriesPane(pane, yOffset, height, selfEmployAmountTop, -selfEmployAmountTop,
                    &InductionChartBar::selfEmployAmount);
}

std::pair<int, int> MarketInductionUI::FeedOpening() const { return { kMarketOpenHour, kMarketOpenMinute }; }
