// Sector, ranking, price-volume and up/down requests against the demo
// service: what each reply leaves in the data center, and what a refused
// token, a server error, an empty or cut-off body and short rows do.
#include "DemoCenter.h"

#include "datacenter/records/RankingRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"
#include "net/HTTPRequest.h"

#include <set>

namespace {

// These are plain HTTP status codes. The tests expect a refused or failed request to report them
// unchanged as its result, where a readable reply gives 0 and an unreadable body gives
// GameCenter::ResultDataCenterNotJson.
constexpr int32_t kUnauthorized = 401;
constexpr int32_t kServerError = 500;
// The name goes out as the request's argument and is compared with the sector field of the first
// stock that comes back, so it has to match the demo's data exactly.
constexpr const char* kCementSector = "水泥工業";

// Each test starts with a data token in hand, arms a fault where it needs one, sends a request
// through Ask, and then compares the result code and the center's lists. State builds up inside a
// test: later steps compare against lists that earlier steps filled, so the requests can't be
// reordered freely.
class RankingRequests : public DemoCenter {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that the token is asked for on a prepared fixture. If
        // the token can't be had, googletest skips the test body, so no test runs its requests
        // without one.
        DemoCenter::SetUp();
        ASSERT_TRUE(FetchDataToken());
    }

    // Arms one fault of the demo for the next request of a path of the
    // data-center API.
    void Arm(const std::string& path, const std::string& fault) { ASSERT_TRUE(ArmFault(kApi + path, fault)); }

    // This is the part of a fault's path that Arm puts in front: "realtime/moneyFlow" becomes
    // "nydra2-api/api/realtime/moneyFlow". Arm may use it although it is declared further down,
    // because member function bodies see the whole class.
    static constexpr const char* kApi = "nydra2-api/api/";

    std::vector<std::string> SectorSymbols()
    {
        // The symbols are copied in list order, so that a caller can still compare them after a
        // later reply has changed the list. The loop works on raw record pointers and therefore
        // stays under the list's mutex.
        std::vector<std::string> out;
        RefMutexLock lock(center->sectorStocks.mutex());
        for (auto* stock : center->sectorStocks.Records())
            out.push_back(stock->symbol);
        return out;
    }
};

TEST_F(RankingRequests, SectorStocksFillTheListAndFaultsKeepIt)
{
    // Both refusals happen inside the call, which returns false and leaves nothing in flight.
    // There is no reply to wait for, so Ask isn't used here.
    EXPECT_FALSE(center->RequestMainSectorStocks("", true, "t"));
    EXPECT_FALSE(center->RequestMainSectorStocks(std::string(300, 'x'), true, "t")); // address too long
    EXPECT_EQ(connection->InFlightCount(), 0u);

    ASSERT_EQ(Ask([&] { return center->RequestMainSectorStocks(kCementSector, true, "t"); },
                  GameCenter::kSectorStocksMessage), 0);
    EXPECT_EQ(Find(GameCenter::kSectorStocksMessage)->p2, 0);
    const std::vector<std::string> cement = SectorSymbols();
    // A fatal check is needed here, because elements are read by index right after it and index 0
    // of an empty vector is undefined behaviour.
    ASSERT_GE(cement.size(), 5u);
    EXPECT_EQ(cement[0], "1101");
    RefPtr<GameCenter::IndustryStock> first = center->sectorStocks.At(0);
    EXPECT_EQ(first->name, "台泥");
    EXPECT_EQ(first->sector, kCementSector);

    struct Case {
        const char* fault;
        int64_t code;
    } const faults[] = { { "status500", kServerError },
                         { "truncated", GameCenter::ResultDataCenterNotJson },
                         { "empty", GameCenter::ResultDataCenterNotJson } };
    // The faulty requests ask for a different sector than the one in the list, so a reply that
    // cleared or replaced the list would show in the comparison with cement. RequestSectorStocks
    // and RequestMainSectorStocks have separate paths, so the fault must be armed on the path of
    // the call that follows.
    for (const Case& c : faults) {
        SCOPED_TRACE(c.fault);
        Arm("realtime/sectorStock", c.fault);
        EXPECT_EQ(Ask([&] { return center->RequestSectorStocks("造紙工業", false, "t"); },
                      GameCenter::kSectorStocksMessage),
                  c.code);
        EXPECT_EQ(SectorSymbols(), cement);
    }
    // A name with a blank travels as "%20" and is read back whole: no such sector.
    EXPECT_EQ(Ask([&] { return center->RequestSectorStocks("no such sector", false, "t"); },
                  GameCenter::kSectorStocksMessage), 0);
    // A readable reply without stocks counts as a success: the code is 0 and the list is emptied,
    // while the faults above left it alone. The list has to be filled again before the next step
    // can show that something was kept.
    EXPECT_TRUE(SectorSymbols().empty());
    // An empty body is unreadable: the list stays.
    ASSERT_EQ(Ask([&] { return center->RequestMainSectorStocks(kCementSector, false, "t"); },
                  GameCenter::kSectorStocksMessage), 0);
    Arm("realtime/mainSectorStock", "empty");
    EXPECT_EQ(Ask([&] { return center->RequestMainSectorStocks("造紙工業", false, "t"); },
                  GameCenter::kSectorStocksMessage), GameCenter::ResultDataCenterNotJson);
    EXPECT_EQ(SectorSymbols(), cement);
}

TEST_F(RankingRequests, RefusedTokenThenAFreshOneAndTheSameRequestAgain)
{
    ASSERT_EQ(Ask([&] { return center->RequestMainSectorStocks(kCementSector, false, "t"); },
                  GameCenter::kSectorStocksMessage), 0);
    const std::vector<std::string> before = SectorSymbols();
    // A token that isn't empty is enough for the request to be sent, so the refusal comes from the
    // service as a 401. With no token at all, the call itself returns false, as the
    // RequestUpDownCount line shows.
    center->dataToken = "expired-token";
    ASSERT_EQ(Ask([&] { return center->RequestSectorStocks("造紙工業", false, "t"); }, GameCenter::kSectorStocksMessage),
              kUnauthorized);
    EXPECT_EQ(SectorSymbols(), before);
    center->InvalidateDataToken(); // what a screen does on 401
    EXPECT_FALSE(center->RequestUpDownCount(false, "t")); // no token: nothing sent
    ASSERT_TRUE(FetchDataToken());
    ASSERT_EQ(Ask([&] { return center->RequestSectorStocks("造紙工業", false, "t"); }, GameCenter::kSectorStocksMessage),
              0);
    EXPECT_FALSE(SectorSymbols().empty());
    // The list held the cement stocks until now, so a different list proves that the repeated
    // request really replaced it.
    EXPECT_NE(SectorSymbols(), before);
}

TEST_F(RankingRequests, LegalRankingsOncePerDayEachStockOnce)
{
    // A day's stamp in updatedAt would let the next request be answered without the service, and
    // the armed fault would then not be met. The rankings are therefore cleared first.
    center->ClearLegalRankings();
    Arm("data/BU1-10004b", "status500");
    ASSERT_EQ(Ask([&] { return center->RequestLegalRankings(true, "t"); }, GameCenter::kLegalRankingsMessage),
              kServerError);
    // A failed reply must not set the stamp. If it did, the next request of the same day would
    // count as already done and the rankings would stay missing.
    EXPECT_TRUE(center->legalRankings.updatedAt.empty());

    ASSERT_EQ(Ask([&] { return center->RequestLegalRankings(true, "t"); }, GameCenter::kLegalRankingsMessage), 0);
    EXPECT_FALSE(center->legalRankings.updatedAt.empty());
    // This is a reference into the center's table and not a copy, so the later checks of slot.rows
    // see what each following reply has done to it.
    const auto& slot = center->legalRankings.slots[GameCenter::LegalRankingTable::SlotIndex("f", "S", "20")];
    ASSERT_EQ(slot.rows.size(), 20u);
    EXPECT_EQ(slot.date, "20240506");
    int32_t value = 0;
    ParseIntPrefix(slot.rows[1], value);
    EXPECT_LT(value, 0); // sold
    for (const auto& s : center->legalRankings.slots)
        EXPECT_EQ(s.rows.size(), 20u);

    // Filled today: nothing is sent, 114 (0) reaches every manager.
    ClearMessages();
    // A request answered from today's data still returns true and still posts its message, so a
    // caller can wait for the same message in both cases. The earlier messages had to be cleared,
    // or Find could return the one from the real reply.
    EXPECT_TRUE(center->RequestLegalRankings(true, "t"));
    EXPECT_EQ(connection->InFlightCount(), 0u);
    Deliver();
    ASSERT_NE(Find(GameCenter::kLegalRankingsMessage), nullptr);
    EXPECT_EQ(Find(GameCenter::kLegalRankingsMessage)->p1, 0);

    // Asked again after the day's stamp is gone: the same stocks, once each.
    center->legalRankings.updatedAt.clear();
    // The slots already hold 20 rows when this reply arrives. Adding the same stocks a second time
    // would give 40, so the count of 20 shows that each one is in there once.
    ASSERT_EQ(Ask([&] { return center->RequestLegalRankings(false, "t"); }, GameCenter::kLegalRankingsMessage), 0);
    for (const auto& s : center->legalRankings.slots)
        EXPECT_EQ(s.rows.size(), 20u);

    // Cut-off, empty and short replies lose nothing; short rows are dropped.
    const auto kept = slot.rows;
    // The stamp is cleared in each round, because a filled one would keep the request from being
    // sent and leave the fault armed for a later round.
    for (const char* fault : { "truncated", "norows", "empty", "shortrows" }) {
        SCOPED_TRACE(fault);
        center->legalRankings.updatedAt.clear();
        Arm("data/BU1-10004b", fault);
        const int64_t code = Ask([&] { return center->RequestLegalRankings(false, "t"); }, GameCenter::kLegalRankingsMessage);
        // A cut-off or empty body can't be parsed. The "norows" and "shortrows" replies are still
        // readable, so they end with 0 although they bring no new rankings.
        const bool unreadable = std::string(fault) == "truncated" || std::string(fault) == "empty";
        EXPECT_EQ(code, unreadable ? GameCenter::ResultDataCenterNotJson : 0);
        EXPECT_EQ(slot.rows, kept);
        // No rows: not today's rankings; the whole first row of the short ones counts.
        EXPECT_EQ(center->legalRankings.updatedAt.empty(), std::string(fault) != "shortrows");
    }
}

TEST_F(RankingRequests, MoneyFlowMessagesCarryTheValues)
{
    ASSERT_EQ(Ask([&] { return center->RequestMoneyFlow(true, "t"); }, GameCenter::kMoneyFlowMessage), 0);
    std::vector<int32_t> order;
    // The ids are collected in the order of delivery. The range 108 to 113 also takes in 109 and
    // 110, so a message with either id would break the comparison, just as a changed order would.
    for (const Seen& s : Messages())
        if (s.id >= 108 && s.id <= 113)
            order.push_back(s.id);
    EXPECT_EQ(order, (std::vector<int32_t> { 111, 112, 113, 108 }));
    // The value must not be 0 before the two forms are compared, since two zeros would match even
    // if nothing had been read. MoneyFlowValue turns the message's p1 back into the float that the
    // center holds.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(center->moneyFlowValues[i], 0.f) << i;
        EXPECT_FLOAT_EQ(GameCenter::MoneyFlowValue(Find(GameCenter::kMoneyFlowValueMessages[i])->p1),
                        center->moneyFlowValues[i]);
    }

    // The values are copied because the next replies write to the same array.
    const float kept[3] = { center->moneyFlowValues[0], center->moneyFlowValues[1], center->moneyFlowValues[2] };
    Arm("realtime/moneyFlow", "status500");
    ASSERT_EQ(Ask([&] { return center->RequestMoneyFlow(false, "t"); }, GameCenter::kMoneyFlowMessage), kServerError);
    // A server error sends no value message, so a receiver isn't told about a change that didn't
    // happen.
    EXPECT_EQ(Find(GameCenter::kMoneyFlowValueMessages[0]), nullptr);
    EXPECT_FLOAT_EQ(center->moneyFlowValues[1], kept[1]);
    // Short reply: the members it lacks read as 0.
    Arm("realtime/moneyFlow", "shortrows");
    ASSERT_EQ(Ask([&] { return center->RequestMoneyFlow(false, "t"); }, GameCenter::kMoneyFlowMessage), 0);
    EXPECT_FLOAT_EQ(center->moneyFlowValues[0], kept[0]);
    // This value wasn't 0 before. The shortened reply is readable and overwrites it, while the
    // server error above left it as it was.
    EXPECT_FLOAT_EQ(center->moneyFlowValues[1], 0.f);
}

TEST_F(RankingRequests, MoneyFlowAndTurnoverRankingsKeepAtMostFifty)
{
    // Seventy listed stocks, one of them twice.
    ASSERT_EQ(Ask([&] { return center->RequestMainSectorStocks("電子零組件業", false, "t"); },
                  GameCenter::kSectorStocksMessage), 0);
    std::vector<std::string> listed = SectorSymbols();
    ASSERT_GE(listed.size(), 3u);
    std::string symbols;
    // Each symbol is followed by a comma and the first one is added again at the end, so the text
    // names one more entry than the list holds and has no trailing comma.
    for (const std::string& s : listed)
        symbols += s + ",";
    symbols += listed[0];
    ASSERT_EQ(Ask([&] { return center->RequestMoneyFlowRanking(symbols, true, "t", 7); },
                  GameCenter::kMoneyFlowRankingMessage), 0);
    // The last argument of the request comes back unchanged in p2, so a caller can tell which of
    // its requests the message answers.
    EXPECT_EQ(Find(GameCenter::kMoneyFlowRankingMessage)->p2, 7);
    // A repeated symbol counts as an entry of its own, and the cap comes after that: 70 listed
    // stocks make 71 entries and give 50, while 3 listed stocks make 4 entries and give 4.
    const size_t expected = std::min<size_t>(50, listed.size() + 1);
    EXPECT_EQ(center->rankingSymbols.Count(), expected);
    EXPECT_EQ(StringSplitter(center->stockListSymbols, ',').Count(), expected);
    const std::set<std::string> allowed(listed.begin(), listed.end());
    for (size_t i = 0; i < center->rankingSymbols.Count(); ++i)
        EXPECT_TRUE(allowed.count(center->rankingSymbols.At(i)->symbol));

    ASSERT_EQ(Ask([&] { return center->RequestTurnoverRanking(false, "t"); }, GameCenter::kTurnoverRankingMessage), 0);
    // The turnover ranking fills the same rankingSymbols and stockListSymbols as the money flow
    // ranking and replaces what was there.
    EXPECT_EQ(center->rankingSymbols.Count(), 30u);
    const std::string turnover = center->stockListSymbols;

    Arm("realtime/turnoverRanking", "truncated");
    EXPECT_EQ(Ask([&] { return center->RequestTurnoverRanking(false, "t"); }, GameCenter::kTurnoverRankingMessage),
              GameCenter::ResultDataCenterNotJson);
    EXPECT_EQ(center->stockListSymbols, turnover);
    // Elements cut to their first member still name their stock.
    Arm("realtime/turnoverRanking", "shortrows");
    EXPECT_EQ(Ask([&] { return center->RequestTurnoverRanking(false, "t"); }, GameCenter::kTurnoverRankingMessage), 0);
    EXPECT_EQ(center->stockListSymbols, turnover);
    // Entries too short for the members read by position yield nothing.
    Arm("realtime/moneyFlowRanking", "shortrows");
    EXPECT_EQ(Ask([&] { return center->RequestMoneyFlowRanking("2330", false, "t", 0); },
                  GameCenter::kMoneyFlowRankingMessage), 0);
    // Here a readable reply without a usable entry empties the list, from 30 entries to 0, and
    // still reports 0.
    EXPECT_EQ(center->rankingSymbols.Count(), 0u);
}

TEST_F(RankingRequests, SectorRankingsSummariesAndTheFiftyCodes)
{
    ASSERT_EQ(Ask([&] { return center->RequestMainSectorLongRanking(false, "t"); },
                  GameCenter::kSectorLongRankingMessage), 0);
    // The rising sectors, at most 20, the most risen first.
    ASSERT_GT(center->sectorLongRankings.Count(), 1u);
    ASSERT_LE(center->sectorLongRankings.Count(), 20u);
    // Two different fields are at work: value152 decides whether a sector belongs in the list, and
    // value160 gives the descending order. Equal neighbours are allowed, and the first entry has
    // no predecessor to be compared with.
    for (size_t i = 0; i < center->sectorLongRankings.Count(); ++i) {
        EXPECT_GT(center->sectorLongRankings.At(i)->value152, 0.f) << i;
        if (i > 0) {
            EXPECT_GE(center->sectorLongRankings.At(i - 1)->value160, center->sectorLongRankings.At(i)->value160) << i;
        }
    }
    RefPtr<GameCenter::Industry> top = center->sectorLongRankings.At(0);
    EXPECT_FALSE(top->name.empty());
    EXPECT_EQ(top->key, top->name);
    EXPECT_GE(top->value60, 10000.f); // carries its unit
    ASSERT_EQ(Ask([&] { return center->RequestSectorShortRanking(false, "t"); },
                  GameCenter::kSectorShortRankingMessage), 0);
    // The short ranking runs the other way round, with the smallest value160 first. Only the first
    // two entries are compared.
    EXPECT_LE(center->sectorShortRankings.At(0)->value160, center->sectorShortRankings.At(1)->value160);

    ASSERT_EQ(Ask([&] { return center->RequestMainSectorSummary(false, "t"); }, GameCenter::kSectorSummaryMessage), 0);
    for (const auto& list : center->sectorSummaries)
        EXPECT_EQ(list.Count(), 8u); // the 7-day rows are dropped
    Arm("realtime/sectorSummary", "status500");
    EXPECT_EQ(Ask([&] { return center->RequestSectorSummary(false, "t"); }, GameCenter::kSectorSummaryMessage),
              kServerError);
    EXPECT_EQ(center->sectorSummaries[3].Count(), 8u);
    Arm("realtime/sectorSummary", "shortrows"); // elements without their summaries after the first
    EXPECT_EQ(Ask([&] { return center->RequestSectorSummary(false, "t"); }, GameCenter::kSectorSummaryMessage), 0);
    EXPECT_EQ(center->sectorSummaries[0].Count(), 8u);
    // The shortened reply is readable, so the lists are rebuilt from it: the first element still
    // has its summary and gives 8 rows, the second has none and gives 0. After the server error
    // the lists kept their 8 rows.
    EXPECT_EQ(center->sectorSummaries[1].Count(), 0u);

    ASSERT_EQ(Ask([&] { return center->RequestEtf0050Codes(false, "t"); }, GameCenter::kEtf0050CodesMessage), 0);
    ASSERT_EQ(center->etf0050Codes.size(), 50u);
    // A set drops repeated codes, so a size of 50 shows that the 50 codes are all different.
    EXPECT_EQ(std::set<std::string>(center->etf0050Codes.begin(), center->etf0050Codes.end()).size(), 50u);
    // The first row of fewer than three cells ends the list.
    const std::string firstCode = center->etf0050Codes.front();
    Arm("data/BU1-10010a", "shortrows");
    EXPECT_EQ(Ask([&] { return center->RequestEtf0050Codes(false, "t"); }, GameCenter::kEtf0050CodesMessage), 0);
    // The first row is whole and the second is too short, so reading stops after one code. That
    // single code replaces the 50 from before.
    EXPECT_EQ(center->etf0050Codes, (std::vector<std::string> { firstCode }));
}

TEST_F(RankingRequests, PriceVolumeWindowsAndDays)
{
    EXPECT_FALSE(center->RequestPriceVolumeSums("", false, "t"));
    ASSERT_EQ(Ask([&] { return center->RequestPriceVolumeSums("2330", true, "t"); },
                  GameCenter::kPriceVolumeSumsMessage), 0);
    // One reply fills all the windows, and each list carries the symbol as its key, so a reader
    // can tell whose volumes it holds.
    for (const auto& list : center->priceVolumeSums) {
        EXPECT_EQ(list.Key(), "2330");
        EXPECT_GE(list.Count(), 2u);
    }
    EXPECT_GE(center->priceVolumeSums[6].Count(), center->priceVolumeSums[0].Count());
    RefPtr<GameCenter::PriceVolume> level = center->priceVolumeSums[0].At(0);
    EXPECT_GT(level->priceValue, 0.f);
    EXPECT_GT(level->volume, 0);
    const size_t kept = center->priceVolumeSums[6].Count();

    struct Case {
        const char* fault;
        int64_t code;
    } const faults[] = { { "status500", kServerError }, { "truncated", GameCenter::ResultDataCenterNotJson },
                         { "empty", GameCenter::ResultDataCenterNotJson } };
    // The lists hold 2330 while the faulty requests ask for 2317. The key is checked along with
    // the count, because a changed key over kept rows would pass off the volumes of 2330 as those
    // of 2317.
    for (const Case& c : faults) {
        SCOPED_TRACE(c.fault);
        Arm("realtime/priceVolumeSum/2317", c.fault);
        EXPECT_EQ(Ask([&] { return center->RequestPriceVolumeSums("2317", false, "t"); },
                      GameCenter::kPriceVolumeSumsMessage), c.code);
        EXPECT_EQ(center->priceVolumeSums[6].Count(), kept);
        EXPECT_EQ(center->priceVolumeSums[6].Key(), "2330");
    }
    // Windows cut to their prices are still read, the lists keyed all the same.
    Arm("realtime/priceVolumeSum/2317", "shortrows");
    EXPECT_EQ(Ask([&] { return center->RequestPriceVolumeSums("2317", false, "t"); },
                  GameCenter::kPriceVolumeSumsMessage), 0);
    EXPECT_GT(center->priceVolumeSums[0].Count(), 0u); // the first window is whole
    EXPECT_EQ(center->priceVolumeSums[1].Key(), "2317");

    ASSERT_EQ(Ask([&] { return center->RequestPriceVolumeDays("2330", "20240315", 239, "t", false); },
                  GameCenter::kPriceVolumeDaysMessage), 0);
    // As many days come back as were asked for, and the list ends with the day given in the
    // request. The fatal check makes index 238, the last of 239, valid below.
    ASSERT_EQ(center->priceVolumeDays.Count(), 239u);
    EXPECT_EQ(center->priceVolumeDays.Key(), "2330"); // whose days they are
    RefPtr<GameCenter::DayPriceVolume> last = center->priceVolumeDays.At(238);
    EXPECT_EQ(last->date, "20240315");
    ASSERT_GE(last->prices.Count(), 1u);
    EXPECT_GT(last->prices.At(0)->volume, 0);
    // This path has two slashes after "nydra2-api", which Arm can't build from kApi, so ArmFault
    // is called directly.
    ASSERT_TRUE(ArmFault("nydra2-api//api/realtime/priceVolumeSum/2330", "status500"));
    // Any code other than 0 will do here; what matters is that the failure is reported and the 239
    // days stay.
    EXPECT_NE(Ask([&] { return center->RequestPriceVolumeDays("2330", "20240315", 239, "t", false); },
                  GameCenter::kPriceVolumeDaysMessage), 0);
    EXPECT_EQ(center->priceVolumeDays.Count(), 239u);
}

// The buckets come from the count reply. The list and trendline replies only complete buckets that
// exist already, so RequestUpDownCount has to be answered before the other two have any effect.
TEST_F(RankingRequests, UpDownBucketsAreDistinctAndCompletedInPlace)
{
    // Before any count reply: nothing to complete.
    EXPECT_EQ(Ask([&] { return center->RequestUpDownList(false, "t"); }, GameCenter::kUpDownListMessage), 0);
    EXPECT_EQ(center->upDowns.Count(), 0u);

    ASSERT_EQ(Ask([&] { return center->RequestUpDownCount(true, "t"); }, GameCenter::kUpDownCountMessage), 0);
    // The loops below run over the fixed indexes 0 to 11, so any other number of buckets has to
    // end the test here.
    ASSERT_EQ(center->upDowns.Count(), 12u);
    std::set<std::string> names;
    int32_t total = 0;
    for (size_t i = 0; i < 12; ++i) {
        RefPtr<GameCenter::UpDown> bucket = center->upDowns.At(i);
        names.insert(bucket->name);
        EXPECT_EQ(bucket->key, bucket->name);
        total += bucket->count;
    }
    // Two buckets with the same name would leave fewer than 12 names in the set, and a lookup with
    // FindByName couldn't tell them apart.
    EXPECT_EQ(names.size(), 12u);
    EXPECT_TRUE(names.count("down8") && names.count("down1") && names.count("up8") && names.count("up1"));
    EXPECT_GT(total, 300);

    ASSERT_EQ(Ask([&] { return center->RequestUpDownList(false, "t"); }, GameCenter::kUpDownListMessage), 0);
    ASSERT_EQ(Ask([&] { return center->RequestUpDownTrendline("t", false); }, GameCenter::kUpDownTrendlineMessage), 0);
    // The count and the symbols come from two separate replies and must agree for each bucket. The
    // 19 points follow from the time span: 90 minutes in steps of 5 make 18 steps, plus the
    // starting point.
    for (size_t i = 0; i < 12; ++i) {
        RefPtr<GameCenter::UpDown> bucket = center->upDowns.At(i);
        EXPECT_EQ(bucket->symbols.size(), static_cast<size_t>(bucket->count)) << bucket->name;
        EXPECT_EQ(bucket->points.size(), 19u) << bucket->name; // every 5 minutes from 09:00 to 10:30
    }
    // Times are kept as a number made of hours and minutes, so 09:00 is 900 without a leading
    // zero.
    EXPECT_EQ(center->upDowns.FindByName("up1")->points.front().first, 900);

    // Too few entries, a cut-off body, a server error: nothing changes.
    const std::string firstName = center->upDowns.At(0)->name;
    const size_t firstSymbols = center->upDowns.At(0)->symbols.size();
    // Each case carries its own request, because the fault's path, the message to wait for and the
    // call have to belong together. The shortened count reply is expected to be reported as
    // unreadable, unlike shortened replies elsewhere, since it can't supply all the buckets.
    struct Case {
        const char* path;
        const char* fault;
        int32_t message;
        int64_t code;
        std::function<bool()> send;
    } const cases[] = {
        { "realtime/upDownCount", "shortrows", GameCenter::kUpDownCountMessage, GameCenter::ResultDataCenterNotJson,
          [&] { return center->RequestUpDownCount(false, "t"); } },
        { "realtime/upDownList", "truncated", GameCenter::kUpDownListMessage, GameCenter::ResultDataCenterNotJson,
          [&] { return center->RequestUpDownList(false, "t"); } },
        { "realtime/upDownTrendline", "status500", GameCenter::kUpDownTrendlineMessage, kServerError,
          [&] { return center->RequestUpDownTrendline("t", false); } },
        { "realtime/upDownCount", "empty", GameCenter::kUpDownCountMessage, GameCenter::ResultDataCenterNotJson,
          [&] { return center->RequestUpDownCount(false, "t"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.fault);
        Arm(c.path, c.fault);
        EXPECT_EQ(Ask(c.send, c.message), c.code);
        // Buckets rebuilt from a failed reply could have the same number and names as before but
        // would have lost their symbols and points, so all four are compared.
        ASSERT_EQ(center->upDowns.Count(), 12u);
        EXPECT_EQ(center->upDowns.At(0)->name, firstName);
        EXPECT_EQ(center->upDowns.At(0)->symbols.size(), firstSymbols);
        EXPECT_EQ(center->upDowns.At(0)->points.size(), 19u);
    }
}

} // namespace
