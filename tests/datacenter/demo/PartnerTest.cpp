// Partner signal, industry-analysis, lecturer, stock-selection and trading
// requests against the demo service: what success fills, and what failures
// report and leave behind.
#include "DemoCenter.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/OrderRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/text/StringSplitter.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr int32_t kStockList = 257, kEnergySurge = 258, kEnergySurgeFeed = 259, kCompare = 260, kTreasure1 = 261,
                  kTreasure2 = 262, kVolumeAverage = 264, kLoadTactics = 265, kSaveTactics = 266;
constexpr int32_t kUnreadable = GameCenter::ResultUnreadable;
constexpr int32_t kTokenExpired = 9205; // the demo's result for an unknown member

class Partner : public DemoCenter { };

TEST_F(Partner, StockListsSurgesTreasuresAndVolumesFillTheirLists)
{
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Ask([&] { return center->RequestPlenStocks118(false, "t", 77); }, kStockList), 0);
    EXPECT_EQ(Find(kStockList)->p2, 77);
    EXPECT_EQ(center->strategyStocks.Count(), 6u);
    EXPECT_EQ(std::count(center->stockListSymbols.begin(), center->stockListSymbols.end(), ','), 5);
    EXPECT_EQ(center->stockListSymbols.find(center->strategyStocks.At(0)->symbol), 0u);

    for (const char* pool : { "PN_O_110", "PN_O_111" }) {
        EXPECT_EQ(Ask([&] { return center->RequestPlenPoolStocks(pool, false, "t", 3); }, kStockList), 0);
        EXPECT_EQ(center->strategyStocks.Count(), 5u) << pool;
    }

    EXPECT_EQ(Ask([&] { return center->RequestEnergySurge("2330", false, "t"); }, kEnergySurge), 0);
    ASSERT_EQ(center->energySurgeLogs.Count(), 3u);
    EXPECT_EQ(center->energySurgeLogs.At(0)->stockNo, "2330");
    EXPECT_GT(center->energySurgeLogs.At(0)->triggerPrice, 0);
    EXPECT_EQ(Ask([&] { return center->RequestEnergySurgeFeed("t"); }, kEnergySurgeFeed), 0);
    EXPECT_EQ(center->energySurgeFeed.Count(), 5u);

    EXPECT_EQ(Ask([&] { return center->RequestTreasureStocks(false, "t"); }, kTreasure1), 0);
    EXPECT_EQ(center->treasureStocks1.Count(), 4u);
    const std::string symbols = center->stockListSymbols;
    EXPECT_EQ(Ask([&] { return center->RequestTreasureStocks121(false, "t"); }, kTreasure2), 0);
    EXPECT_EQ(center->treasureStocks2.Count(), 3u);
    EXPECT_EQ(center->stockListSymbols, symbols);
    EXPECT_GT(center->treasureStocks2.At(0)->close, 0);

    EXPECT_EQ(Ask([&] { return center->RequestVolumeAverage("2330", false, "t"); }, kVolumeAverage), 0);
    EXPECT_EQ(center->volumeAverages.size(), 270u); // one a trading minute
}

TEST_F(Partner, ListRepliesAnsweredTogetherEachCarryTheirOwnSymbols)
{
    // Both lists rewrite the one shared symbol text: answered in the same
    // pump, each message still carries the list its reply filled.
    ASSERT_TRUE(SignIn());
    ASSERT_EQ(Ask([&] { return center->RequestTreasureStocks(false, "t"); }, kTreasure1), 0);
    const std::string treasure = center->stockListSymbols;
    ASSERT_EQ(Ask([&] { return center->RequestPlenStocks118(false, "t", 77); }, kStockList), 0);
    const std::string partner = center->stockListSymbols;
    ASSERT_FALSE(treasure.empty());
    ASSERT_NE(treasure, partner);

    ClearMessages();
    ASSERT_TRUE(center->RequestPlenStocks118(false, "t", 77));
    ASSERT_TRUE(center->RequestTreasureStocks(false, "t"));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (connection->InFlightCount() > 0 && std::chrono::steady_clock::now() < end)
        connection->Wait(20);
    ASSERT_EQ(connection->InFlightCount(), 0u);
    Deliver();
    ASSERT_TRUE(Find(kStockList) && Find(kTreasure1));
    EXPECT_EQ(Find(kStockList)->text, partner);
    EXPECT_EQ(Find(kTreasure1)->text, treasure);
    EXPECT_EQ(center->SymbolsOf(UIMessage {}), center->stockListSymbols);
}

TEST_F(Partner, ComparisonSeriesInflateAndABombFailsKeepingNothingOfIt)
{
    ASSERT_TRUE(SignIn());
    EXPECT_FALSE(center->RequestPlenCompare("", false, "t"));
    EXPECT_EQ(Ask([&] { return center->RequestPlenCompare("2330", false, "t"); }, kCompare), 0);
    EXPECT_EQ(Find(kCompare)->p2, 1);
    ASSERT_EQ(center->compareSeries1.Count(), 5u);
    EXPECT_EQ(center->compareSeries1.At(4)->trading_date, "20240506");
    EXPECT_EQ(Ask([&] { return center->RequestPlenCompare130("2317", false, "t"); }, kCompare), 0);
    EXPECT_EQ(Find(kCompare)->p2, 2);
    EXPECT_EQ(center->compareSeries2.Count(), 5u);
    const std::string compare = "PlendorApi/dataTransNoAes.do/PN_O_130";
    for (const char* fault : { "bomb", "baddata" }) {
        ASSERT_TRUE(ArmFault(compare, fault));
        EXPECT_EQ(Ask([&] { return center->RequestPlenCompare130("2317", false, "t"); }, kCompare), kUnreadable)
            << fault;
        EXPECT_EQ(center->compareSeries2.Count(), 0u) << fault;
    }
    EXPECT_EQ(center->compareSeries1.Count(), 5u);
    // No series at all is no failure: an empty list.
    ASSERT_TRUE(ArmFault(compare, "nodata"));
    EXPECT_EQ(Ask([&] { return center->RequestPlenCompare130("2317", false, "t"); }, kCompare), 0);
}

TEST_F(Partner, SavedTacticsRoundTrip)
{
    ASSERT_TRUE(SignIn());
    const std::string tactics =
        R"([{"uid":"u1","name":"突破\"追價\"","tactics":"1,2,3"},{"uid":"u2","name":"b","tactics":"4"}])";
    EXPECT_EQ(Ask([&] { return center->SavePlenTactics(tactics, false); }, kSaveTactics), 0);
    ASSERT_EQ(center->plenTactics.Count(), 2u);
    center->plenTactics.Clear();
    EXPECT_EQ(Ask([&] { return center->LoadPlenTactics(false); }, kLoadTactics), 0);
    ASSERT_EQ(center->plenTactics.Count(), 2u);
    EXPECT_EQ(center->plenTactics.At(0)->name, "突破\"追價\"");
    EXPECT_EQ(center->plenTactics.At(1)->tactics, "4");
}

TEST_F(Partner, SavedTacticsThatDoNotReadKeepTheListAndNoneSavedIsEmpty)
{
    ASSERT_TRUE(SignIn());
    const std::string tactics = R"([{"uid":"u1","name":"a","tactics":"1"}])";
    ASSERT_EQ(Ask([&] { return center->SavePlenTactics(tactics, false); }, kSaveTactics), 0);
    // The service now holds a text that is no array: the loaded list stays.
    ASSERT_EQ(Ask([&] { return center->SavePlenTactics(R"([{"uid":"u2",)", false); }, kSaveTactics), 0);
    ASSERT_EQ(center->plenTactics.Count(), 1u);
    EXPECT_EQ(Ask([&] { return center->LoadPlenTactics(false); }, kLoadTactics), kUnreadable);
    ASSERT_EQ(center->plenTactics.Count(), 1u);
    EXPECT_EQ(center->plenTactics.At(0)->uid, "u1");
    // A member who never saved any: an empty list and no failure.
    ASSERT_TRUE(ArmFault("PlendorApi/dataTransNoAes.do/PN_O_137", "nodata"));
    EXPECT_EQ(Ask([&] { return center->LoadPlenTactics(false); }, kLoadTactics), 0);
    EXPECT_EQ(center->plenTactics.Count(), 0u);
}

TEST_F(Partner, FailuresReportTheirCodesAndKeepTheLists)
{
    ASSERT_TRUE(SignIn());
    ASSERT_EQ(Ask([&] { return center->RequestEnergySurge("2330", false, "t"); }, kEnergySurge), 0);
    ASSERT_EQ(Ask([&] { return center->RequestPlenStocks118(false, "t", 0); }, kStockList), 0);
    ASSERT_EQ(Ask([&] { return center->RequestVolumeAverage("2330", false, "t"); }, kVolumeAverage), 0);
    const std::string surge = "PlendorApi/dataTransNoAes.do/PN_O_98";
    const std::string average = "PlendorApi/dataTransNoAes.do/PN_O_126";
    struct Case {
        const char* fault;
        int64_t code;
    } const cases[] = { { "status500", 500 }, { "empty", kUnreadable }, { "truncated", kUnreadable } };
    for (const Case& c : cases) {
        ASSERT_TRUE(ArmFault(surge, c.fault));
        EXPECT_EQ(Ask([&] { return center->RequestEnergySurge("2317", false, "t"); }, kEnergySurge), c.code)
            << c.fault;
        EXPECT_EQ(center->energySurgeLogs.Count(), 3u) << c.fault;
        ASSERT_TRUE(ArmFault(average, c.fault));
        EXPECT_EQ(Ask([&] { return center->RequestVolumeAverage("2317", false, "t"); }, kVolumeAverage), c.code);
        EXPECT_EQ(center->volumeAverages.size(), 270u) << c.fault;
    }
    // Elements without their keys are still records, with start values.
    ASSERT_TRUE(ArmFault(surge, "shortrows"));
    EXPECT_EQ(Ask([&] { return center->RequestEnergySurge("2317", false, "t"); }, kEnergySurge), 0);
    EXPECT_EQ(center->energySurgeLogs.Count(), 3u);

    center->memberInfo.memberToken = "stale";
    EXPECT_EQ(Ask([&] { return center->RequestPlenStocks118(false, "t", 0); }, kStockList), kTokenExpired);
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(ArmFault("PlendorApi/dataTransNoAes.do/PN_O_118", "signin"));
    EXPECT_EQ(Ask([&] { return center->RequestPlenStocks118(false, "t", 0); }, kStockList), 1911);
    EXPECT_EQ(Count(8), 0u); // no server notice
    EXPECT_EQ(center->strategyStocks.Count(), 6u);
}

constexpr int32_t kKortivaStocks = 320, kKortivaHistory = 321, kLecturerToken = 322, kBondOverall = 323,
                  kLecturerToday = 324;

TEST_F(Partner, KortivaListsAndHistoriesWithoutSignIn)
{
    center->stockHistory.Clear();
    EXPECT_EQ(Ask([&] { return center->RequestKortivaStocks("KV_O_01", "t", false); }, kKortivaStocks), 0);
    EXPECT_EQ(center->strategyStocks.Count(), 5u);
    EXPECT_EQ(Ask([&] { return center->RequestKortivaHistory("2330", "t", false); }, kKortivaHistory), 0);
    EXPECT_EQ(Ask([&] { return center->RequestKortivaHistory("2317", "t", false); }, kKortivaHistory), 0);
    ASSERT_EQ(center->stockHistory.Count(), 6u); // appended, never cleared
    EXPECT_EQ(center->stockHistory.At(0)->key, "202405062330");
    const std::string history = "KortivaApi/dataTransNoAes.do/KV_O_10";
    ASSERT_TRUE(ArmFault(history, "status500"));
    EXPECT_EQ(Ask([&] { return center->RequestKortivaHistory("2317", "t", false); }, kKortivaHistory), 500);
    ASSERT_TRUE(ArmFault(history, "truncated"));
    EXPECT_EQ(Ask([&] { return center->RequestKortivaHistory("2317", "t", false); }, kKortivaHistory),
              kUnreadable);
    EXPECT_EQ(center->stockHistory.Count(), 6u);
    EXPECT_EQ(Ask([&] { return center->RequestKortivaStocks("KV_O_03", "t", false); }, kKortivaStocks), 0);
    EXPECT_EQ(center->strategyStocks.Count(), 0u);
}

TEST_F(Partner, LecturerRequestsNeedTheirTokenAndRenewItAfter401)
{
    EXPECT_FALSE(center->RequestBondOverall("t", false));
    EXPECT_FALSE(center->RequestLecturerToday("S1", "t", false));
    EXPECT_EQ(Count(kBondOverall) + Count(kLecturerToday), 0u);

    // A stale token: 401, then a fresh token and one retry.
    center->lecturerToken = "stale";
    EXPECT_EQ(Ask([&] { return center->RequestBondOverall("t", false); }, kBondOverall), 401);
    EXPECT_EQ(Ask([&] { return center->RequestLecturerToken("t"); }, kLecturerToken), 0);
    EXPECT_NE(center->lecturerToken, "stale");
    EXPECT_EQ(Ask([&] { return center->RequestBondOverall("t", false); }, kBondOverall), 0);
    // The listed bonds of the day (issued by 6 May 2024).
    ASSERT_EQ(center->zwBondOverall.Count(), 3u);
    EXPECT_EQ(center->zwBondOverall.At(0)->text10001, "26034");
    EXPECT_EQ(center->zwBondOverall.At(0)->text10003, "2603");

    EXPECT_EQ(Ask([&] { return center->RequestLecturerToday("S1", "t", false); }, kLecturerToday), 0);
    ASSERT_EQ(center->strategyHistory.Count(), 3u);
    EXPECT_TRUE(center->strategyHistory.At(0)->current_match);
    EXPECT_FALSE(center->strategyHistory.At(1)->current_match); // "y"
    const std::string today = "pelmoroApi/api/logic/today/S1";
    ASSERT_TRUE(ArmFault(today, "norows"));
    EXPECT_EQ(Ask([&] { return center->RequestLecturerToday("S1", "t", false); }, kLecturerToday), 0);
    EXPECT_EQ(center->strategyHistory.Count(), 0u);
    ASSERT_EQ(Ask([&] { return center->RequestLecturerToday("S1", "t", false); }, kLecturerToday), 0);
    struct Case {
        const char* fault;
        int64_t code;
    } const cases[] = { { "status500", 500 },
                        { "truncated", GameCenter::ResultServiceNotJson },
                        { "empty", GameCenter::ResultServiceNotJson } };
    for (const Case& c : cases) {
        ASSERT_TRUE(ArmFault(today, c.fault));
        EXPECT_EQ(Ask([&] { return center->RequestLecturerToday("S1", "t", false); }, kLecturerToday), c.code);
        EXPECT_EQ(center->strategyHistory.Count(), 3u) << c.fault;
    }
    // An id with a slash stays one path segment.
    EXPECT_EQ(Ask([&] { return center->RequestLecturerToday("a/b", "t", false); }, kLecturerToday), 0);
}

constexpr int32_t kSurprise = 301, kConditions = 134, kTactics = 135, kSaveTactic = 136, kDeleteTactic = 137,
                  kRunTactic = 138, kQuomStocks = 302, kQuomHistory = 303, kQuomStock = 304, kRanking = 305,
                  kStockText = 306, kList99 = 307, kQuomCompare = 148, kReportUrl = 149;

TEST_F(Partner, StockSelectionFillsMergesAndReports)
{
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Ask([&] { return center->RequestSurpriseIndex(false); }, kSurprise), 0);
    EXPECT_EQ(center->quomSurpriseIndexes.Count(), 5u);
    EXPECT_GT(center->quomSurpriseIndexes.At(0)->longESI, 0);
    EXPECT_EQ(Ask([&] { return center->RequestQuomConditions(false, "t"); }, kConditions), 0);
    ASSERT_EQ(center->quomFilterConditions.Count(), 7u);
    EXPECT_FALSE(center->quomFilterConditions.At(1)->show_data);

    // A condition text that only starts as an array travels quoted: the
    // service finds no array in it, and no member id but the sender's.
    EXPECT_EQ(Ask([&] { return center->SaveQuomTactics("", "x", R"([],"memberId":"other")", false, "t"); },
                  kSaveTactic),
              9207);

    EXPECT_EQ(Ask([&] { return center->SaveQuomTactics("t9", "低本益比", R"([{"id":"c1","title":"本益比"}])", false,
                                                       "t"); },
                  kSaveTactic),
              0);
    EXPECT_EQ(Ask([&] { return center->RequestQuomTactics(false, "t"); }, kTactics), 0);
    ASSERT_EQ(center->quomTactics.Count(), 2u);
    EXPECT_EQ(center->quomTactics.FindByName("t9")->conditions.Count(), 1u);
    EXPECT_EQ(Ask([&] { return center->DeleteQuomTactics("t9", false, "t"); }, kDeleteTactic), 0);
    EXPECT_EQ(Ask([&] { return center->RequestQuomTactics(false, "t"); }, kTactics), 0);
    EXPECT_EQ(center->quomTactics.Count(), 1u);

    // The member's first tactic (yield above 5%, PER below 15) picks the
    // stocks whose figures meet both, each listed with them.
    EXPECT_EQ(Ask([&] { return center->RunQuomTactics("t1", false, "t"); }, kRunTactic), 0);
    const StringSplitter picked(center->stockListSymbols, ',');
    EXPECT_GT(picked.Count(), 1u);
    EXPECT_EQ(center->quomStocks.Count(), picked.Count());
    for (size_t i = 0; i < picked.Count(); ++i) {
        RefPtr<GameCenter::QuomStock> stock = center->quomStocks.FindByName(picked[i]);
        ASSERT_TRUE(stock) << picked[i];
        EXPECT_GT(stock->dividendYield, 5) << picked[i];
        EXPECT_GT(stock->PER, 0) << picked[i];
        EXPECT_LT(stock->PER, 15) << picked[i];
    }
    RefPtr<GameCenter::QuomStock> tsmc = center->quomStocks.FindByName("2330");
    ASSERT_TRUE(tsmc);
    EXPECT_EQ(Ask([&] { return center->RequestQuomStocks("AV_O_70", false, "t"); }, kQuomStocks), 0);
    EXPECT_EQ(Ask([&] { return center->RequestQuomList99(false, "t"); }, kList99), 0);
    EXPECT_EQ(std::count(center->stockListSymbols.begin(), center->stockListSymbols.end(), ','), 3);
    const size_t seen = center->quomStocks.Count();
    EXPECT_EQ(Ask([&] { return center->RunQuomTactics("t1", false, "t"); }, kRunTactic), 0);
    EXPECT_EQ(center->quomStocks.Count(), seen); // merged, not added again
    EXPECT_EQ(center->quomStocks.FindByName("2330").Get(), tsmc.Get());

    EXPECT_EQ(Ask([&] { return center->RequestQuomStock("1101", false); }, kQuomStock), 0);
    EXPECT_GT(center->quomStocks.FindByName("1101")->PER, 0);
    EXPECT_EQ(Ask([&] { return center->RequestQuomHistory(2, "2330", false, "t"); }, kQuomHistory), 0);
    ASSERT_EQ(center->stockHistory.Count(), 3u);
    EXPECT_EQ(center->stockHistory.At(0)->type, 2);
    EXPECT_EQ(Ask([&] { return center->RequestQuomStockHistory("2317", false, "t"); }, kQuomHistory), 0);
    EXPECT_EQ(center->stockHistory.At(0)->type, 3);
    EXPECT_EQ(Ask([&] { return center->RequestQuomStockText(false, "t"); }, kStockText), 0);
    EXPECT_EQ(std::count(center->stockListSymbols.begin(), center->stockListSymbols.end(), ','), 2);
    EXPECT_EQ(Ask([&] { return center->RequestQuomCompare("2330", false, "t"); }, kQuomCompare), 0);
    EXPECT_EQ(center->quomCompares.Count(), 3u);
    EXPECT_EQ(Ask([&] { return center->RequestQuomReportUrl("2330", false, "t"); }, kReportUrl), 0);
    EXPECT_EQ(center->serverMessage, Origin() + "/AltavoApi/report/2330.html");

    ClearMessages();
    EXPECT_TRUE(center->RequestQuomRanking("", false, "t"));
    Deliver();
    ASSERT_NE(Find(kRanking), nullptr);
    EXPECT_EQ(Find(kRanking)->p1, 0);
    EXPECT_EQ(Ask([&] { return center->RequestQuomRanking("2330", false, "t"); }, kRanking), 0);
}

// The trigger history belongs to the last request for it: asked for one stock
// and then, before the reply, for another stock or another strategy, only
// the last request's reply fills the list and is posted, whatever order the
// replies come in.
TEST_F(Partner, OnlyTheLastTriggerHistoryAskedForFillsTheList)
{
    ASSERT_TRUE(SignIn());
    const auto endsWith = [](const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    struct Case {
        const char* what;
        std::function<bool()> first, last;
        const char* stock;
        int32_t type;
    } const cases[] = {
        { "another stock", [&] { return center->RequestQuomHistory(2, "2330", true, "t"); },
          [&] { return center->RequestQuomStockHistory("0050", true, "t"); }, "0050", 3 },
        { "another strategy", [&] { return center->RequestQuomStockHistory("2330", true, "t"); },
          [&] { return center->RequestQuomHistory(2, "2330", true, "t"); }, "2330", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearMessages();
        ASSERT_TRUE(c.first());
        ASSERT_TRUE(c.last());
        ASSERT_TRUE(PumpUntilIdle());
        Deliver();
        EXPECT_EQ(Count(kQuomHistory), 1u);
        ASSERT_GT(center->stockHistory.Count(), 0u);
        for (size_t i = 0; i < center->stockHistory.Count(); ++i) {
            EXPECT_TRUE(endsWith(center->stockHistory.At(i)->key, c.stock)) << center->stockHistory.At(i)->key;
            EXPECT_EQ(center->stockHistory.At(i)->type, c.type);
        }
        // Both busy indicators end.
        size_t ended = 0;
        for (const Seen& seen : Messages())
            ended += seen.id == UIMessageId::Busy && seen.p1 == 0;
        EXPECT_EQ(ended, 2u);
    }
}

TEST_F(Partner, StockSelectionFailuresKeepWhatWasThere)
{
    ASSERT_TRUE(SignIn());
    ASSERT_EQ(Ask([&] { return center->RequestQuomHistory(1, "2330", false, "t"); }, kQuomHistory), 0);
    ASSERT_EQ(Ask([&] { return center->RequestQuomCompare("2330", false, "t"); }, kQuomCompare), 0);
    struct Case {
        const char* fault;
        int64_t code;
    } const cases[] = { { "status500", 500 }, { "empty", kUnreadable }, { "truncated", kUnreadable } };
    for (const Case& c : cases) {
        ASSERT_TRUE(ArmFault("AltavoApi/dataTransNoAes.do/AV_O_78", c.fault));
        EXPECT_EQ(Ask([&] { return center->RequestQuomHistory(1, "2317", false, "t"); }, kQuomHistory), c.code);
        EXPECT_EQ(center->stockHistory.Count(), 3u) << c.fault;
        ASSERT_TRUE(ArmFault("AltavoApi/dataTransNoAes.do/AV_O_91", c.fault));
        EXPECT_EQ(Ask([&] { return center->RequestQuomCompare("2317", false, "t"); }, kQuomCompare), c.code);
        EXPECT_EQ(center->quomCompares.Count(), 3u) << c.fault;
    }
    // A merge element without its stock number adds nothing.
    const std::string token = center->memberInfo.memberToken;
    const size_t seen = center->quomStocks.Count();
    center->memberInfo.memberToken = "stale";
    EXPECT_EQ(Ask([&] { return center->RequestQuomList99(false, "t"); }, kList99), kTokenExpired);
    EXPECT_EQ(center->quomStocks.Count(), seen);
    // The string endpoint reads an empty body as unreadable too.
    center->memberInfo.memberToken = token;
    ASSERT_EQ(Ask([&] { return center->RequestSurpriseIndex(false); }, kSurprise), 0);
    const size_t indexes = center->quomSurpriseIndexes.Count();
    ASSERT_GT(indexes, 0u);
    ASSERT_TRUE(ArmFault("AltavoApi/stringTransNoAes.do/AV_O_58", "empty"));
    EXPECT_EQ(Ask([&] { return center->RequestSurpriseIndex(false); }, kSurprise), kUnreadable);
    EXPECT_EQ(center->quomSurpriseIndexes.Count(), indexes);
}

constexpr int32_t kTradeToken = 325, kPools = 326, kPositions = 327, kAccountState = 328, kOrder = 331;

TEST_F(Partner, TradingCycleMergesOrdersAndFillsOnce)
{
    ASSERT_TRUE(SignIn());
    EXPECT_FALSE(center->RequestAccountState(false, "t"));
    EXPECT_EQ(Ask([&] { return center->RequestInventoryPools(false, "t"); }, kPools), 0);
    EXPECT_EQ(center->inventory.Count(), 3u);
    EXPECT_EQ(Ask([&] { return center->RequestInventory(false, "t"); }, kPositions), 0);
    ASSERT_EQ(center->inventory.Count(), 3u); // positions joined their pools
    RefPtr<GameCenter::InventoryData> tsmc = center->inventory.FindByName("2330");
    EXPECT_EQ(tsmc->amt, 2000);
    EXPECT_TRUE(tsmc->isPool);

    EXPECT_EQ(Ask([&] { return center->RequestTradeStateToken(false, "t"); }, kTradeToken), 0);
    ASSERT_FALSE(center->tradeStateToken.empty());
    EXPECT_FALSE(center->tradeStateTokenPending);
    for (int round = 0; round < 2; ++round) {
        ClearMessages();
        ASSERT_TRUE(center->RequestTransactions(false, "t"));
        ASSERT_TRUE(PumpUntilMessage(kAccountState));
        EXPECT_EQ(Find(kAccountState)->p1, 0);
        EXPECT_EQ(center->orderRequests.Count(), 3u); // the failed one is left out
        ASSERT_EQ(center->orders.Count(), 2u); // the order without a transaction too
        RefPtr<GameCenter::Requests> change = center->orders.At(0)->requests.At(1);
        EXPECT_EQ(change->act, "Q");
        EXPECT_EQ(change->qty, 1);
        // Two fills of 2330: 2 units at the price, 1 unit half a dollar lower.
        const double price = center->orders.At(0)->orderFills.At(0)->px;
        EXPECT_EQ(tsmc->filledShares, 3000);
        EXPECT_EQ(tsmc->filledCost, 2000 * price + 1000 * (price - 0.5));
        EXPECT_EQ(center->inventory.FindByName("2317")->filledShares, -1000);
        EXPECT_EQ(center->inventory.FindByName("2603")->filledShares, 0);
    }
}

TEST_F(Partner, PlacingAnOrderKeepsItsAcknowledgementAndPrintsNothing)
{
    ASSERT_TRUE(SignIn());
    // Standard output goes to a file while the order travels.
    std::fflush(stdout);
    char path[] = "/tmp/vc-order-out-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    const int saved = dup(1);
    dup2(file, 1);
    const int64_t code = Ask([&] { return center->PlaceOrder("N", "B", "TSE", "L", "2330", 598.5f, 2, "R", 0, "",
                                                             false, "t"); },
                             kOrder);
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    const off_t written = lseek(file, 0, SEEK_END);
    close(file);
    unlink(path);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(written, 0);
    ASSERT_EQ(center->orderChecks.Count(), 1u);
    EXPECT_EQ(center->orderChecks.At(0)->req, "R0001");
    EXPECT_DOUBLE_EQ(center->orderChecks.At(0)->px, 598.5);
    EXPECT_EQ(center->orderChecks.At(0)->qty, 2);
    // A command the back office refuses adds no acknowledgement.
    EXPECT_NE(Ask([&] { return center->PlaceOrder("X", "B", "TSE", "L", "2330", 1, 1, "R", 0, "", false, "t"); },
                  kOrder),
              0);
    EXPECT_EQ(center->orderChecks.Count(), 1u);
}

TEST_F(Partner, TradingFailuresKeepTheLists)
{
    ASSERT_TRUE(SignIn());
    ASSERT_EQ(Ask([&] { return center->RequestInventoryPools(false, "t"); }, kPools), 0);
    ASSERT_EQ(Ask([&] { return center->RequestTradeStateToken(false, "t"); }, kTradeToken), 0);
    ClearMessages();
    ASSERT_TRUE(center->RequestTransactions(false, "t"));
    ASSERT_TRUE(PumpUntilMessage(kAccountState));
    ASSERT_EQ(center->orders.Count(), 2u);
    for (const char* fault : { "status500", "truncated" }) {
        ASSERT_TRUE(ArmFault("HarvelixApi/dataTrans.do/HVX_O_07", fault));
        EXPECT_NE(Ask([&] { return center->RequestInventoryPools(false, "t"); }, kPools), 0) << fault;
        EXPECT_EQ(center->inventory.Count(), 3u) << fault;
        ASSERT_TRUE(ArmFault("trade/api/state/account", fault));
        EXPECT_NE(Ask([&] { return center->RequestAccountState(false, "t"); }, kAccountState), 0) << fault;
        EXPECT_EQ(center->orders.Count(), 2u) << fault;
        EXPECT_EQ(center->inventory.FindByName("2330")->filledShares, 3000) << fault;
    }
    ASSERT_TRUE(ArmFault("HarvelixApi/dataTrans.do/HVX_O_07", "empty"));
    EXPECT_EQ(Ask([&] { return center->RequestInventoryPools(false, "t"); }, kPools), kUnreadable);
    EXPECT_EQ(center->inventory.Count(), 3u);

    // One service token request at a time, whichever service asked first.
    ASSERT_TRUE(center->RequestLecturerToken("t"));
    EXPECT_FALSE(center->RequestTradeStateToken(false, "t"));
    ASSERT_TRUE(PumpUntilMessage(kLecturerToken));
    // An expired trade-state token: 401, a fresh token, then success.
    center->memberInfo.broker_account.clear();
    center->tradeStateToken = "stale";
    EXPECT_EQ(Ask([&] { return center->RequestAccountState(false, "t"); }, kAccountState), 401);
    EXPECT_EQ(Ask([&] { return center->RequestTradeStateToken(false, "t"); }, kTradeToken), 0);
    EXPECT_EQ(Ask([&] { return center->RequestAccountState(false, "t"); }, kAccountState), 0);
}

} // namespace
