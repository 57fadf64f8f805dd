/*
 * Turns two input bytes into calls on a GameCenter. Requests() holds a fixed table of functions; a
 * caller picks one by index and hands it a center and a Selector. The entry calls one request
 * method, taking booleans from Flag and numbers from Count or Period, while symbols, dates and
 * names are constants. It passes on that method's bool, and the reply fuzz target drops the input
 * when it is false. Nothing but the table outlives a call, so the caller must put the member state
 * and the tokens into the center before running an entry.
 */
#pragma once

// Every request of the data center, one entry each, with arguments that the
// demo service answers: the data-center reply fuzz target sends one of them
// and finishes it with its input, so that the request's own reply handler
// reads it; the demo tests send each to the demo service and write its
// replies as that target's corpus.
#include "datacenter/GameCenter.h"
#include "datacenter/records/InformationRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace reply_fuzz {

// What the fuzz input chooses besides the request: its flag arguments and
// its counts.
struct Selector {
    // One bit per boolean argument; the entries below use bits 0 and 1, through Flag. The reply
    // fuzz target keeps the top bit, 0x80, for itself: it makes the transfer fail with code 503,
    // so an entry should not take bit 7 as an argument. With 0x81 a request gets true for bit 0
    // and its transfer then fails. The target reads this byte again after the entry has returned,
    // and entries get the Selector by non-const reference, so an entry that wrote to it would
    // change how its own request is finished.
    uint8_t flags { 0 };
    // The raw byte, not yet a number of rows: Count and Period each reduce it to their own range,
    // so 0 to 255 are all accepted here. A Selector built without arguments holds 10, which Count
    // turns into 11 and Period into 30, with both flags false. The reply fuzz target fills the
    // members in declaration order, flags from the input's second byte and count from its third.
    // Swapping the two members would still compile, but would change what every stored input asks
    // for.
    uint8_t count { 10 };
};

// Reads bit k of the flags, counted from 0 at the low end. An entry that takes two booleans uses
// bits 0 and 1, so the input can vary them independently: flags 0 to 3 cover the four
// combinations. Two arguments given the same k would always be equal. k must not be negative and
// must stay below the width of int, since the shift is undefined otherwise; from 8 up to that
// limit the answer is false, because the flags are one byte.
inline bool Flag(const Selector& s, int k)
{
    // The byte is promoted to int before the shift, so no sign bit gets in. The mask then drops
    // the higher bits, which would otherwise make the result true as well: with flags 2, bit 0
    // gives (2 >> 0) & 1 = 0 and bit 1 gives (2 >> 1) & 1 = 1, while an unmasked 2 >> 0 would turn
    // into true for bit 0.
    return (s.flags >> k) & 1;
}

// At least one row: a count of 0 asks some services for everything.
inline int32_t Count(const Selector& s)
{
    // The result runs from 1 to 120. The remainder is taken first and the 1 added after it, which
    // is what keeps 0 out: a byte of 0 gives 1, 119 gives 120, 120 wraps to 1 and 255 gives 1 + 15
    // = 16. The sum is done in int, so it cannot overflow the byte. The upper bound also caps how
    // many rows one input can ask for. An entry that calls Count twice passes the same number both
    // times, as there is only one byte behind it.
    return 1 + s.count % 120;
}

// One of the minute-bar periods the services know.
inline int32_t Period(const Selector& s)
{
    // Only the minute history entries draw from this list; the other numeric arguments go through
    // Count. The position matters as well as the value, since the count byte selects by index:
    // reordering the list, or putting a period in the middle, makes stored inputs ask for a
    // different period than before.
    constexpr int32_t kPeriods[] = { 1, 3, 5, 15, 30, 60 };
    // The element count is worked out from the array, so the index stays in bounds when a period
    // is added or removed, and no byte needs to be rejected. With six periods, a count of 5 gives
    // 60, 6 wraps to 1, and 10 gives index 4, which is 30. A change in the list's length changes
    // the divisor too, and so moves the periods that larger bytes select.
    return kPeriods[s.count % (sizeof kPeriods / sizeof kPeriods[0])];
}

// The list argument for requests that take several symbols as a vector. Entries whose request
// wants them as one text spell out "2330,2317" themselves, so a change of symbols has to be made
// in both places to keep the two forms alike. Each call builds a new vector, so no entry can alter
// what the next one sends.
inline std::vector<std::string> Symbols()
{
    // Two symbols rather than one, so that these requests are built from a list with more than a
    // single element. The first is also the symbol that the single-stock entries pass. The symbols
    // do not depend on the Selector: the fuzz input varies the reply, the flags and the counts,
    // but not which stocks are asked for.
    return { "2330", "2317" };
}

using Request = bool (*)(GameCenter&, Selector&);

// Sends nothing that needs more than the tokens and the member state a
// signed-in center holds.
inline const std::vector<Request>& Requests()
{
    // Built on the first call and kept until the process ends, so the fuzz target can ask for it
    // on every input at no further cost. Each lambda converts to the plain function pointer type
    // Request, which works only while it captures nothing; whatever an entry needs must come from
    // the center, the Selector or a constant. An entry must return its request's result: on false
    // the reply fuzz target stops before finishing anything, so a request that did start would go
    // unanswered if its entry returned false.
    static const std::vector<Request> requests = {
        [](GameCenter& c, Selector&) { return c.Login("0912345678", "demo1234", "t"); },
        [](GameCenter& c, Selector&) { return c.RequestMemberInfo("t"); },
        [](GameCenter& c, Selector& s) { return c.RequestDataToken(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestDailyKLine("2330", Count(s), Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestWeeklyKLine("2330", Count(s), Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMonthlyKLine("2330", Count(s), Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMarketDailyKLine("2330", Count(s), Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMarketWeeklyKLine("2330", Count(s), Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMarketMonthlyKLine("2330", Count(s), Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestDailyCandles("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestWeeklyCandles("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMonthlyCandles("2330", Count(s), Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestBondKLine("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTxfKLine(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTxfAfterHoursKLine(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTxfWeeklyKLine(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTxfAfterHoursWeeklyKLine(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTxfMonthlyKLine(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTxfAfterHoursMonthlyKLine(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestCorporateData("2330", Count(s), Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMarketCorporateData(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStrategySignals("D1", Flag(s, 0), Flag(s, 1), "t", Count(s), Count(s)); },
        [](GameCenter& c, Selector&) { return c.RequestStockList("t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStartupData15023b(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStartupData10015b(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStartupData13028b(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStartupData12734b(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStockFlags12995b(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStockFlags12735b(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStockFlags13277b(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStockFlags12981b(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStockFlags14955b(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStockTableRefresh("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStartupData10037b("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestBondDetails("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestIsTradingDay(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestNonTradingDays(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestBrokerIds(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestBrokerTags(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStockFuturesVolumeRanking(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLargeTradingPower("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLastAverageVolume("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMatchDetails("2330", "2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTxfDetails(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTxfAfterHoursDetails(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestSellBuy("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMinuteKBars("2330", Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMinuteKHistory(Period(s), "2330", Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTxfMinuteKHistory(Period(s), Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTxfAfterHoursMinuteKHistory(Period(s), Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestSellBuyMinutes("20240506", "20240506", "2330", Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestNews("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMarketCalendar("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestCalendar("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestCalendarDatesA("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestCalendarDatesB("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMatchList(Symbols(), Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStockFuturesMatch(Symbols(), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestSellBuyList(Symbols(), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuote(Symbols(), Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestEstimateVolume(Symbols(), "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestMinuteBarsOfSymbols(Symbols(), "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestBest5(Symbols(), "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestHighLowMatch(Symbols(), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMainSectorStocks("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestSectorStocks("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLegalRankings(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMoneyFlow(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMoneyFlowRanking("2330,2317", Flag(s, 0), "t", Count(s)); },
        [](GameCenter& c, Selector& s) { return c.RequestTurnoverRanking(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMainSectorLongRanking(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestSectorLongRanking(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMainSectorShortRanking(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestSectorShortRanking(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMainSectorSummary(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestSectorSummary(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestEtf0050Codes(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestPriceVolumeSums("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestPriceVolumeDays("2330", "20240506", Count(s), "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestUpDownCount(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestUpDownList(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestUpDownTrendline("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestBasicData("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestPerformance("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestPerformanceSum("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestMonthlyRevenue("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestSeasonDividend("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestEtfDividend("2330", Count(s), "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestSupervisorData("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestCapitalExpenditure("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestShareHoldingDistribution("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestShareHoldersPrimary("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestShareHolders("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestShareHoldingStaking("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestIndicatorData("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestNetProfile("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTXFChips(Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestBrokerBuySellTop15("2330", Count(s), "20240506", "20240506", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestBrokerDaily("2330", "2330", "20240506", "20240506", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestBrokerLatestTop10("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestSectorMoneyFlowLong("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestSectorMoneyFlowShort("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestStrongStocks("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestWeakStocks("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestTaiexLong("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestTaiexShort("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestTechLong("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestTpexRankingVolumeLong("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestTpexRankingVolumeShort("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestVolumeKeltnerLong("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestVolumeKeltnerShort("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestCowbearTypes("2330", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestGroupShares("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestConcepts("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestGroupSharesSymbols("台塑集團", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestConceptSymbols("AI 伺服器", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestEtfList("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestEtfEquities("2330", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestWarrants("2330", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestWarrantMoneyFlow("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestMarketCorporateData("2330", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestNetSellBuyInShares(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestNetSellBuyInShares2(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTreasuryShares(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStrategyStocks10030b("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestStrategyStocks10031b("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestEtfShareHolding("2330", Count(s), "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestStockFundHoldings("2330", Count(s), "t", Flag(s, 0)); },
        [](GameCenter& c, Selector&) { return c.CheckAccount("0912345678", "t"); },
        [](GameCenter& c, Selector&) { return c.Register("0912345678", "0912345678", "demo1234", "demo1234", "2330", "t", "2330"); },
        [](GameCenter& c, Selector& s) { return c.RequestSmsCode("0912345678", Count(s), "t"); },
        [](GameCenter& c, Selector&) { return c.ChangePassword("demo1234", "demo1234", "t"); },
        [](GameCenter& c, Selector&) { return c.ResetPassword("0912345678", "t"); },
        [](GameCenter& c, Selector&) { return c.CheckVersion("t"); },
        [](GameCenter& c, Selector&) { return c.RequestUpdateList(); },
        [](GameCenter& c, Selector& s) { return c.RequestMediaCategories("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) {
            // A list is asked only for a category the center holds.
            RefPtr<GameCenter::InformationCategory> category = MakeRef<GameCenter::InformationCategory>();
            // This must equal the id passed to RequestMediaList below, or the request would name a
            // category that this entry did not add. It is set before the category is added, so the
            // center is not handed one that still lacks its id.
            category->id = "12";
            // The one entry that changes the center itself before sending. The reply fuzz target
            // makes a new center for each input, so the added category goes away with it. A caller
            // that runs the table over a single center keeps the category for the entries that
            // follow, and adds another with the same id each time this entry runs again.
            c.mediaCategories.Add(category);
            // Both numbers come from the same byte and are therefore always equal: a count of 10
            // sends 11 and 11. An input cannot pair a small first number with a large second one,
            // or the other way round.
            return c.RequestMediaList("12", Count(s), Count(s), "2330", "t", Flag(s, 0));
        },
        [](GameCenter& c, Selector& s) { return c.SendFeedback(Count(s), "2330", "2330", "2330", "t"); },
        [](GameCenter& c, Selector&) { return c.SendMobileDevice("0912345678"); },
        [](GameCenter& c, Selector& s) { return c.RequestResearchUrl(Count(s), "2330", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestGroupCourses("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestDailyResearch("2330", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestDailyResearchPage(Count(s), Count(s), "2330", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.DownloadWatchlistGroups("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.UploadWatchlistGroups("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector&) { return c.RequestDisciplineToken("t"); },
        [](GameCenter& c, Selector&) { return c.RequestVoxaToken("t"); },
        [](GameCenter& c, Selector&) { return c.RequestBondStrategyToken("t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLogicStrategy("D1", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLogicHistory("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLogicStrategyHistory("D1", Count(s), Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTodayStrategy("D1", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLogicHighLow("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLogicHighLowMatch(Symbols(), Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestEma23("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestEma30Min("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestEma5Min("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStrategy0905Match("2330,2317", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLongShortSymbolMatch("2330,2317", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStrategyHistory("2330", "D1", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLongShortHistoryBySymbol("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestLongShortState("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestStrategyHistoryToday("D1", Flag(s, 0), "t", Count(s)); },
        [](GameCenter& c, Selector& s) { return c.RequestLongShortList("D1", Flag(s, 0), "t", Count(s)); },
        [](GameCenter& c, Selector& s) { return c.RequestLongShortHistory("D1", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestCowbearHistory("2330", Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestCowbearTypeHistory("D1", Flag(s, 0), Flag(s, 1), "t", Count(s)); },
        [](GameCenter& c, Selector& s) { return c.RequestCowbearHistoryByType("D1", Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestCowbearMatch("{\"a\":1}", Flag(s, 0), Flag(s, 1), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestCowbearKLine("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestJokerMatch("2330,2317", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestJokerHistory("2330", "D1", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestJokerStrategyHistory("D1", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestJokerHistoryToday("D1", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestBondStrategies("D1", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestBondStrategy("D1", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestBrokerStrategy("D1", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestBrokerStrategyD101("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestBrokerStrategyD102("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestPlenStockList("2330", Flag(s, 0), "t", Count(s)); },
        [](GameCenter& c, Selector& s) { return c.RequestPlenPoolStocks("2330", Flag(s, 0), "t", Count(s)); },
        [](GameCenter& c, Selector& s) { return c.RequestPlenStocks118(Flag(s, 0), "t", Count(s)); },
        [](GameCenter& c, Selector& s) { return c.RequestEnergySurge("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector&) { return c.RequestEnergySurgeFeed("t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTreasureStocks(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTreasureStocks121(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTreasureStocks122("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestVolumeAverage("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestPlenCompare("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestPlenCompare130("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.LoadPlenTactics(Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.SavePlenTactics("2330", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestKortivaStocks("2330", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestKortivaHistory("2330", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector&) { return c.RequestLecturerToken("t"); },
        [](GameCenter& c, Selector& s) { return c.RequestBondOverall("t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestLecturerToday("D1", "t", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestSurpriseIndex(Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomConditions(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomTactics(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.SaveQuomTactics("2330", "2330", "2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.DeleteQuomTactics("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RunQuomTactics("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomStocks("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomHistory(Count(s), "2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomStockHistory("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomStock("2330", Flag(s, 0)); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomStockText(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomCompare("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomReportUrl("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomRanking("2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomList99(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestQuomList100(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestInventoryPools(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestInventory(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.PlaceOrder("2330", "2330", "2330", "2330", "2330", 1.5f, Count(s), "2330", Count(s), "2330", Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTransactions(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestTradeStateToken(Flag(s, 0), "t"); },
        [](GameCenter& c, Selector& s) { return c.RequestAccountState(Flag(s, 0), "t"); },
    };
    // The position in this list is part of the input format. The reply fuzz target takes the first
    // byte modulo the size plus 2, where the two extra values stand for the record parsers and the
    // road parsers. With the present 219 entries, 0 picks Login, 219 the record parsers, 220 the
    // road parsers, and 221 wraps round to Login. Adding, removing or moving an entry thus changes
    // what stored inputs select, so the corpus has to be written again. One byte reaches at most
    // 256 choices, so beyond 254 entries the last choices could no longer be picked.
    return requests;
}

} // namespace reply_fuzz
