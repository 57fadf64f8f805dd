// The data center's own start-up data against the demo service: the stock
// list and the chain of data sets to the convertible bonds, trading days,
// broker tables, the volume ranking, large trading power and the last
// average volume, with the service's failure replies.
#include "DemoCenter.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/BrokerPreset.h"
#include "engine/tables/StockPreset.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kStockList = 187;
constexpr int32_t kStockClasses = 188;
constexpr int32_t kEtfReturns = 189;
constexpr int32_t kSuspended = 194;
constexpr int32_t kAttention = 195;
constexpr int32_t kStockTableRefresh = 198;
constexpr int32_t kBonds = 241;
constexpr int32_t kVolumeRanking = 222;
constexpr int32_t kLargeTrading = 223;
constexpr int32_t kOfflineNotice = 28;
constexpr int32_t kStockBodyFiled = 45;

class StartupRequests : public DemoCenter {
protected:
    void SetUp() override
    {
        DemoCenter::SetUp();
        char folder[] = "/tmp/vc-startup-demo-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        documents = std::string(folder) + "/";
        profile = std::make_unique<Profile>(documents);
        SetUpTable(StockPreset::Table(), new StockPreset,
                   "id\ttype\tStockNo\tName\tClass\tIndustryCode\tIndustryName\tClassifyCode\tClassification\t"
                   "NumberOfShares\tGroupName\tConcepts\tCommonStock");
        SetUpTable(BrokerPreset::Table(), new BrokerPreset,
                   "id\ttype\tCodeNo\tName\tKeyword\tType1\tType2\tType3\tType4\tType5\tType6");
        // Only what a test asks for: the clock's own polls stay quiet.
        center->minutePollTimer = 1e6f;
        center->tradingDayTimer = 1e6f;
        center->dailyCheckTimer = 0;
    }

    void TearDown() override
    {
        StockPreset::Table().Clear();
        BrokerPreset::Table().Clear();
        DemoCenter::TearDown();
        profile.reset();
        const std::string command = "rm -rf '" + documents + "'";
        [[maybe_unused]] int ignored = std::system(command.c_str());
    }

    static void SetUpTable(PresetDB& table, BasePreset* prototype, const char* header)
    {
        table.Clear();
        table.RegisterPrototype(prototype);
        table.ParseHeader(header);
        table.SetKeyColumn(2);
    }

    // Makes the demo's next reply of a data-center path (after "nydra2-api/api/") fail.
    void SetFault(const std::string& path, const std::string& fault)
    {
        ASSERT_TRUE(ArmFault("nydra2-api/api/" + path, fault));
    }

    // Runs the clock (frames of 20 ms) until `message` arrives.
    bool TickUntilMessage(int32_t message)
    {
        return PumpUntil([&] {
            center->Tick(0.02f);
            return Find(message) != nullptr;
        });
    }

    bool SignedInWithToken() { return SignIn() && FetchDataToken(); }

    // The codes of the messages received, in order, for the ids given.
    std::vector<std::pair<int32_t, int64_t>> Codes(const std::vector<int32_t>& ids) const
    {
        std::vector<std::pair<int32_t, int64_t>> out;
        for (const Seen& s : Messages())
            for (int32_t id : ids)
                if (s.id == id)
                    out.emplace_back(s.id, s.p1);
        return out;
    }

    std::string documents;
    std::unique_ptr<Profile> profile;
};

TEST_F(StartupRequests, WholeStartUpRunsToTheBonds)
{
    ASSERT_TRUE(SignedInWithToken());
    ClearMessages();
    ASSERT_TRUE(center->RequestStockList("StartupTest"));
    ASSERT_TRUE(TickUntilMessage(kBonds));
    ASSERT_TRUE(PumpUntil([&] {
        center->Tick(0.02f);
        return !profile->LastBrokersUpdateTime.empty() && Find(kEtfReturns);
    }));

    using Seq = std::vector<std::pair<int32_t, int64_t>>;
    EXPECT_EQ(Codes({ 187, 188, 190, 191, 192, 193, 194, 195, 196, 198, 241 }),
              (Seq { { 187, 0 }, { 188, 0 }, { 190, 0 }, { 191, 0 }, { 192, 0 }, { 193, 0 }, { 194, 0 },
                     { 195, 0 }, { 196, 0 }, { 198, 0 }, { 241, 0 } }));
    std::vector<int64_t> extras;
    for (const Seen& s : Messages())
        if (s.id >= 191 && s.id <= 196)
            extras.push_back(s.p2);
    EXPECT_EQ(extras, (std::vector<int64_t> { 1, 2, 4, 8, 16, 0 }));
    EXPECT_EQ(Find(kEtfReturns)->p1, 0);

    EXPECT_EQ(center->memberState, GameCenter::StockListCurrent);
    auto* tsmc = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("2330"));
    ASSERT_NE(tsmc, nullptr);
    EXPECT_EQ(tsmc->Name, "台積電");
    EXPECT_GT(StockPreset::Table().Count(), 300);
    EXPECT_NE(center->stockFlagText12734b.find("3661"), std::string::npos);
    EXPECT_NE(center->stockTableRefreshText.find("2330"), std::string::npos);
    // The demo's bonds, the two still to list too, with their stock and
    // details.
    ASSERT_EQ(center->convertibleBonds.Count(), 5u);
    ASSERT_TRUE(center->convertibleBonds.FindByName("15131"));
    EXPECT_EQ(center->convertibleBonds.FindByName("15131")->text1, "1513");
    RefPtr<GameCenter::ConvertibleBond> bond = center->convertibleBonds.FindByName("26034");
    ASSERT_TRUE(bond);
    EXPECT_EQ(bond->text1, "2603");
    EXPECT_EQ(bond->text21, "2028-05-18"); // its term moved ahead of the demo's day
    EXPECT_GT(bond->detail11, 0.f);

    // The broker table came with its tags and was saved.
    auto* yuanta = dynamic_cast<BrokerPreset*>(BrokerPreset::Table().FindByKey("9800"));
    ASSERT_NE(yuanta, nullptr);
    EXPECT_EQ(yuanta->Name, "元大");
    EXPECT_EQ(yuanta->Type[1], 1); // a local broker
    EXPECT_EQ(access((documents + "broker.txt").c_str(), R_OK), 0);
}

TEST_F(StartupRequests, TradingDaysFromTheClock)
{
    ASSERT_TRUE(SignedInWithToken());
    center->tradingDayTimer = 0.01f;
    ASSERT_TRUE(PumpUntil([&] {
        center->Tick(0.02f);
        return center->isTradingDay && !center->nonTradingDays.empty();
    }));
    EXPECT_EQ(center->nonTradingDays.count("20240511"), 1u); // a Saturday
    EXPECT_EQ(center->NextTradingDay("2024/05/10 13:30:00"), "2024/05/13");
}

TEST_F(StartupRequests, FailedLinksStopTheChainAndKeepWhatWasThere)
{
    ASSERT_TRUE(SignedInWithToken());
    struct Case {
        const char* fault;
        int64_t code;
        bool stored; // the link's text replaced and the chain gone on
    } const cases[] = {
        { "status500", 500, false },
        { "empty", GameCenter::ResultDataCenterNotJson, false },
        { "truncated", GameCenter::ResultDataCenterNotJson, false },
        { "shortrows", 0, true }, // rows are the main frame's to read
    };
    for (const Case& c : cases) {
        SetFault("data/BU1-13277b", c.fault);
        center->stockFlagText13277b = "before";
        center->stockFlagText12981b = "before";
        ClearMessages();
        ASSERT_TRUE(center->RequestStockFlags13277b(false, "StartupTest"));
        ASSERT_TRUE(PumpUntilMessage(kSuspended)) << c.fault;
        EXPECT_EQ(Find(kSuspended)->p1, c.code) << c.fault;
        EXPECT_EQ(Find(kSuspended)->p2, 8) << c.fault;
        if (c.stored) {
            ASSERT_TRUE(PumpUntilMessage(kAttention)) << c.fault;
            EXPECT_NE(center->stockFlagText13277b, "before");
        } else {
            EXPECT_EQ(center->stockFlagText13277b, "before") << c.fault;
        }
        ASSERT_TRUE(PumpUntilIdle());
        Deliver();
        if (!c.stored) {
            EXPECT_EQ(Find(kAttention), nullptr) << c.fault;
        }
    }
}

TEST_F(StartupRequests, StockListFailuresLoseNoStock)
{
    ASSERT_TRUE(SignedInWithToken());
    auto* kept = new StockPreset;
    kept->StockNo = "2330";
    kept->Name = "台積電";
    StockPreset::Table().Add(kept);
    struct Case {
        const char* fault;
        int64_t code;
        int32_t stocks; // afterwards
    } const cases[] = {
        { "status500", 500, 1 },
        { "empty", GameCenter::ResultDataCenterNotJson, 1 },
        { "truncated", GameCenter::ResultDataCenterNotJson, 1 },
        { "shortrows", 0, 2 }, // the first row is whole: one stock more, the short ones read as nothing
    };
    for (const Case& c : cases) {
        SetFault("data/BU25-14693b", c.fault);
        ClearMessages();
        ASSERT_TRUE(center->RequestStockList("StartupTest"));
        ASSERT_TRUE(PumpUntilMessage(kStockList)) << c.fault;
        EXPECT_EQ(Find(kStockList)->p1, c.code) << c.fault;
        EXPECT_EQ(StockPreset::Table().Count(), c.stocks) << c.fault;
        EXPECT_EQ(dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("2330"))->Name, "台積電");
        ASSERT_TRUE(PumpUntilIdle());
    }

    // With the table empty a failure says so with -1.
    StockPreset::Table().Clear();
    SetFault("data/BU25-14693b", "status500");
    ClearMessages();
    ASSERT_TRUE(center->RequestStockList("StartupTest"));
    ASSERT_TRUE(PumpUntilMessage(kStockList));
    EXPECT_EQ(Find(kStockList)->p1, -1);
}

TEST_F(StartupRequests, ExpiredTokenIsRenewedAndTheRequestRepeated)
{
    ASSERT_TRUE(SignedInWithToken());
    center->dataToken = "expired";
    ClearMessages();
    ASSERT_TRUE(center->RequestStartupData15023b(false, "StartupTest"));
    ASSERT_TRUE(PumpUntilMessage(kStockClasses));
    ASSERT_EQ(Find(kStockClasses)->p1, 401);

    // What a screen does on 401: drop the token, wait for the clock's fetch.
    center->InvalidateDataToken();
    ASSERT_TRUE(TickUntilMessage(GameCenter::kDataTokenMessage));
    ASSERT_FALSE(center->dataToken.empty());
    ClearMessages();
    ASSERT_TRUE(center->RequestStartupData15023b(false, "StartupTest"));
    ASSERT_TRUE(PumpUntilMessage(kStockClasses));
    EXPECT_EQ(Find(kStockClasses)->p1, 0);
    EXPECT_NE(center->startupText15023b.find("2330"), std::string::npos);

    // The volume ranking asked without a token waits for the next one.
    center->dataToken = "expired";
    ClearMessages();
    ASSERT_TRUE(center->RequestStockFuturesVolumeRanking(false, "StartupTest"));
    ASSERT_TRUE(PumpUntilMessage(kVolumeRanking));
    EXPECT_EQ(Find(kVolumeRanking)->p1, 401);
    center->InvalidateDataToken();
    EXPECT_FALSE(center->RequestStockFuturesVolumeRanking(false, "StartupTest"));
    ClearMessages();
    ASSERT_TRUE(TickUntilMessage(kVolumeRanking));
    EXPECT_EQ(Find(kVolumeRanking)->p1, 0);
    ASSERT_FALSE(center->stockFuturesVolumeRanking.empty());
    EXPECT_EQ(center->stockFuturesVolumeRanking.front().find(','), 4u) << center->stockFuturesVolumeRanking.front();
}

TEST_F(StartupRequests, LargeTradingPowerAndItsFailures)
{
    ASSERT_TRUE(SignedInWithToken());
    center->SetEdition(1);
    ClearMessages();
    ASSERT_TRUE(center->RequestLargeTradingPower("2330", false, "StartupTest"));
    ASSERT_TRUE(PumpUntilMessage(kLargeTrading));
    EXPECT_EQ(Find(kLargeTrading)->p1, 0);
    ASSERT_EQ(center->largeTradings.Count(), 90u); // 09:00 to 10:29, shown at the minute that ends each
    RefPtr<GameCenter::LargeTradingData> first = center->largeTradings.At(0);
    EXPECT_EQ(first->time, "0901");
    EXPECT_EQ(first->net[0], first->buy[0] - first->sell[0]);

    struct Case {
        const char* fault;
        int64_t code;
        size_t count;
    } const cases[] = {
        { "status500", 500, 90 },
        { "empty", GameCenter::ResultDataCenterNotJson, 90 },
        { "truncated", GameCenter::ResultDataCenterNotJson, 90 },
        // Minutes without their time: unreadable, the minutes held stay.
        { "shortrows", GameCenter::ResultDataCenterNotJson, 90 },
    };
    for (const Case& c : cases) {
        SetFault("realtime/largeTradingPower/2317", c.fault);
        ClearMessages();
        ASSERT_TRUE(center->RequestLargeTradingPower("2317", false, "StartupTest"));
        ASSERT_TRUE(PumpUntilMessage(kLargeTrading)) << c.fault;
        EXPECT_EQ(Find(kLargeTrading)->p1, c.code) << c.fault;
        EXPECT_EQ(center->largeTradings.Count(), c.count) << c.fault;
    }
}

TEST_F(StartupRequests, LastAverageVolumeGoesToTheQuoteStore)
{
    ASSERT_TRUE(SignedInWithToken());
    GetRealtimeStockStore().Clear();
    ClearMessages();
    ASSERT_TRUE(center->RequestLastAverageVolume("2330", true, "StartupTest"));
    ASSERT_TRUE(PumpUntilMessage(kStockBodyFiled));
    EXPECT_EQ(Find(kStockBodyFiled)->text, "sub-2330");

    SetFault("stock/lastAverageVolume/2317", "status500");
    ClearMessages();
    ASSERT_TRUE(center->RequestLastAverageVolume("2317", true, "StartupTest"));
    ASSERT_TRUE(PumpUntilMessage(kOfflineNotice));
    EXPECT_EQ(Find(kOfflineNotice)->text, GetText(500));

    // An empty body never reaches the store.
    SetFault("stock/lastAverageVolume/2317", "empty");
    ClearMessages();
    ASSERT_TRUE(center->RequestLastAverageVolume("2317", true, "StartupTest"));
    ASSERT_TRUE(PumpUntilMessage(kOfflineNotice));
    EXPECT_EQ(Find(kOfflineNotice)->text, GetText(GameCenter::ResultDataCenterNotJson) + GetText(9042));
    EXPECT_EQ(Find(kStockBodyFiled), nullptr);

    ClearMessages();
    GameCenter::Platform().isNetworkReachable = [] { return false; };
    ASSERT_TRUE(center->RequestLastAverageVolume("9999", true, "StartupTest"));
    ASSERT_TRUE(PumpUntilMessage(kOfflineNotice));
    EXPECT_EQ(Find(kOfflineNotice)->text, GetText(9039) + GetText(9042));
}

TEST_F(StartupRequests, BrokerFailuresKeepTheTableAndItsFile)
{
    ASSERT_TRUE(SignedInWithToken());
    auto* kept = new BrokerPreset;
    kept->CodeNo = "9800";
    kept->Name = "元大";
    BrokerPreset::Table().Add(kept);
    for (const char* fault : { "status500", "empty", "truncated", "garbled" }) {
        SetFault("sc/brokerIds", fault);
        ASSERT_TRUE(center->RequestBrokerIds(false, "StartupTest"));
        ASSERT_TRUE(PumpUntilIdle()) << fault;
        EXPECT_EQ(BrokerPreset::Table().Count(), 1) << fault;
        EXPECT_NE(BrokerPreset::Table().FindByKey("9800"), nullptr) << fault;
    }
    SetFault("sc/brokerTags", "truncated");
    ASSERT_TRUE(center->RequestBrokerIds(false, "StartupTest"));
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_GT(BrokerPreset::Table().Count(), 20);
    EXPECT_TRUE(profile->LastBrokersUpdateTime.empty()) << "no stamp without the tags";
    EXPECT_NE(access((documents + "broker.txt").c_str(), R_OK), 0);
}

} // namespace
