// Data-set, broker, symbol-list, group/ETF/warrant and holdings requests
// against the demo service: what each reply leaves in the data center, and
// what a refused token, a server error, an empty or cut-off body and short
// rows do to what it already held.
#include "DemoCenter.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/records/TreasuryRecords.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/ServiceConstants.h"
#include "net/HTTPRequest.h"

#include <algorithm>
#include <cstdlib>

namespace {

// HTTP statuses come through unchanged as the result code of a message. A reply that arrives but
// cannot be parsed gives one of the GameCenter::Result codes instead.
constexpr int32_t kUnauthorized = 401;
constexpr int32_t kServerError = 500;

// Gives each test a center that already holds a data token, and the means to compare records with
// the reply itself. Raw fetches the same path directly, Cells takes one column of its rows, and
// Column takes one field of the stored records, both in order.
class DataSetRequests : public DemoCenter {
protected:
    void SetUp() override
    {
        DemoCenter::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // token.
        ASSERT_TRUE(FetchDataToken());
    }

    // The demo's reply to a data-center path, read with the same token: what
    // the records must hold.
    DataNode Raw(const std::string& path, bool get = true)
    {
        // Adopt takes over the reference that new created, so the request is freed when this
        // function returns.
        auto request = RefPtr<HTTPRequest>::Adopt(
            new HTTPRequest(std::string(GetNydraReportApiBase()) + path, get, false));
        // The token is read at the time of the call, so Raw also works after a test has fetched a
        // fresh one.
        request->headerText = "Authorization:Bearer " + center->dataToken;
        DataNode root;
        // The order matters: the status code and reply text mean something only once the request
        // has started and the pump has run until idle.
        if (!connection->Start(request.Get()) || !PumpUntilIdle() || request->code != 200) {
            // ASSERT cannot be used in a function that returns a value. ADD_FAILURE marks the test
            // as failed and lets it go on with an empty tree, in which Cells finds no rows.
            ADD_FAILURE() << "raw " << path;
            return root;
        }
        JsonParser parser(root);
        parser.Parse(std::string(request->ReplyText()));
        return root;
    }

    // Reads one value from each record, in list order. The values are copied out, so the caller
    // compares them after the lock has been released.
    template<typename T, typename Get>
    std::vector<std::string> Column(const RecordList<T>& list, Get get)
    {
        std::vector<std::string> out;
        // Taken before Records() is walked and held until the return, so the list cannot change
        // during the loop.
        RefMutexLock lock(list.mutex());
        for (T* record : list.Records())
            out.push_back(get(*record));
        return out;
    }

    // The parser stores each row of an array as a child of the root named after the array, so rows
    // are picked by name. A row too short for the cell gives an empty text and is not skipped:
    // cell 5 of a three-cell row is "". The size of the result is therefore the number of rows.
    static std::vector<std::string> Cells(DataNode& root, const char* name, size_t cell)
    {
        std::vector<std::string> out;
        for (DataNode& row : root.children) {
            if (row.name == name)
                out.push_back(cell < row.children.size() ? row.children[cell].value : std::string());
        }
        return out;
    }
};

// Comparing this with column 0 of the raw reply checks the order of the months as well as their
// values.
std::vector<std::string> Dates(const RecordList<GameCenter::MonthlyRevenue>& list)
{
    std::vector<std::string> out;
    RefMutexLock lock(list.mutex());
    for (auto* r : list.Records())
        out.push_back(r->date);
    return out;
}

TEST_F(DataSetRequests, PerStockSetsFillTheirRecordsKeyedByTheSymbol)
{
    ASSERT_EQ(Ask([&] { return center->RequestMonthlyRevenue("2330", 12, false, "t"); },
                  GameCenter::kMonthlyRevenueMessage), 0);
    DataNode raw = Raw("api/data/BU25-15027a/2330/12");
    EXPECT_EQ(center->monthlyRevenues.Key(), "2330");
    EXPECT_EQ(Dates(center->monthlyRevenues), Cells(raw, "Data", 0));
    // Stops the test here if rows are missing, since At(0) below needs at least one.
    ASSERT_EQ(center->monthlyRevenues.Count(), 12u);
    // The cell arrives as text, so the raw value is converted and narrowed to float before the
    // comparison. at(0) throws on an empty column, where [0] would be undefined.
    EXPECT_FLOAT_EQ(center->monthlyRevenues.At(0)->cell5.value,
                    static_cast<float>(std::strtod(Cells(raw, "Data", 5).at(0).c_str(), nullptr)));

    ASSERT_EQ(Ask([&] { return center->RequestPerformanceSum("2317", 4, false, "t"); },
                  GameCenter::kPerformanceSumMessage), 0);
    EXPECT_EQ(Find(GameCenter::kPerformanceSumMessage)->p2, 2);
    EXPECT_EQ(center->performanceSums.Count(), 4u);
    ASSERT_EQ(Ask([&] { return center->RequestCapitalExpenditure("2330", false, "t"); },
                  GameCenter::kCapitalExpenditureMessage), 0);
    // Asked for 20 years, whatever the screen wants: the demo has twenty
    // (2004 to 2023 on 6 May 2024).
    DataNode years = Raw("api/data/BU25-15031a/2330/20");
    EXPECT_EQ(Cells(years, "Data", 0).size(), 20u);
    EXPECT_EQ(center->capitalExpenditures.Count(), 20u);
    ASSERT_EQ(Ask([&] { return center->RequestTXFChips(5, false, "t"); }, GameCenter::kTxfChipsMessage), 0);
    EXPECT_EQ(center->txfChips.Count(), 5u);
    // This set belongs to no stock, so its list has no key, unlike the per-stock lists above.
    EXPECT_TRUE(center->txfChips.Key().empty());
    DataNode chips = Raw("api/data/BU1-10012a/TXF/5");
    EXPECT_EQ(center->txfChips.At(0)->date, Cells(chips, "Data", 0).at(0));
}

TEST_F(DataSetRequests, RefusedWithoutTokenSymbolOrRoomInTheAddress)
{
    // Drops messages from the setup, so the check for an empty list at the end covers just the
    // refused requests.
    ClearMessages();
    EXPECT_FALSE(center->RequestBasicData("", 5, false, "t"));
    EXPECT_FALSE(center->RequestWarrants("", "t", false));
    EXPECT_FALSE(center->RequestBrokerLatestTop10("", false, "t"));
    EXPECT_FALSE(center->RequestBasicData(std::string(300, '9'), 5, false, "t")); // longer than an address may be
    // Kept so that the token can be put back after the requests without one.
    const std::string token = center->dataToken;
    // From here the arguments are good, so the missing token alone has to cause the refusal.
    center->dataToken.clear();
    EXPECT_FALSE(center->RequestBasicData("2330", 5, true, "t"));
    EXPECT_FALSE(center->RequestTaiexLong("t", true));
    EXPECT_FALSE(center->RequestGroupShares("t", true));
    EXPECT_FALSE(center->RequestTreasuryShares(true, "t"));
    // Gives a request that was started by mistake the time to post its message; without this the
    // check below could pass too early.
    PumpUntilIdle();
    EXPECT_TRUE(Messages().empty());
    center->dataToken = token;
}

TEST_F(DataSetRequests, PledgesBelongToOneStockAndDoNotPileUp)
{
    ASSERT_EQ(Ask([&] { return center->RequestShareHoldingStaking("2330", false, "t"); },
                  GameCenter::kShareHoldingStakingMessage), 0);
    const size_t first = center->shareHoldingStakings.Count();
    // With no pledges at all, the equal counts below would prove nothing.
    ASSERT_GT(first, 0u);
    ASSERT_EQ(Ask([&] { return center->RequestShareHoldingStaking("2330", false, "t"); },
                  GameCenter::kShareHoldingStakingMessage), 0);
    // The second reply replaces the first; appending would have doubled the count.
    EXPECT_EQ(center->shareHoldingStakings.Count(), first);
    ASSERT_EQ(Ask([&] { return center->RequestShareHoldingStaking("2317", false, "t"); },
                  GameCenter::kShareHoldingStakingMessage), 0);
    EXPECT_EQ(center->shareHoldingStakings.Key(), "2317");
    DataNode pledges = Raw("api/data/BU1-10035a/2317/1");
    EXPECT_EQ(Column(center->shareHoldingStakings, [](auto& r) { return r.cell1; }), Cells(pledges, "Data", 1));
    // An empty symbol still asks (".../BU1-10035a//1") and holds no pledges.
    ASSERT_EQ(Ask([&] { return center->RequestShareHoldingStaking("", false, "t"); },
                  GameCenter::kShareHoldingStakingMessage), 0);
    EXPECT_EQ(center->shareHoldingStakings.Count(), 0u);

    // The reply goes to the manager that asked, not to the one current when
    // it arrives: a detached page gets its own pledges.
    CustomUIManager other;
    ClearMessages();
    ASSERT_TRUE(center->RequestShareHoldingStaking("2330", false, "t"));
    // The switch comes after the request has started and before its reply is handled, so the two
    // managers differ exactly when the message is delivered.
    UIManager::SetCurrent(&other);
    // The result is kept and not checked at once, so the current manager is put back whatever
    // happens. This must come before "other" goes out of scope, or the current manager would be a
    // destroyed object.
    const bool arrived = PumpUntil([&] { return Find(GameCenter::kShareHoldingStakingMessage) != nullptr; });
    UIManager::SetCurrent(context->Manager());
    EXPECT_TRUE(arrived);
}

TEST_F(DataSetRequests, InsidersMergeIntoTheMajorHoldersOfTheSameStock)
{
    ASSERT_EQ(Ask([&] { return center->RequestShareHoldersPrimary("2330", false, "t"); },
                  GameCenter::kShareHoldersMessage), 0);
    // p2 tells which set arrived, as both use the same message: 1 for the major holders, 2 for the
    // insiders.
    EXPECT_EQ(Find(GameCenter::kShareHoldersMessage)->p2, 1);
    ASSERT_EQ(center->shareHolders.Count(), 10u);
    ASSERT_EQ(Ask([&] { return center->RequestShareHolders("2330", false, "t"); }, GameCenter::kShareHoldersMessage),
              0);
    EXPECT_EQ(Find(GameCenter::kShareHoldersMessage)->p2, 2);
    EXPECT_EQ(center->shareHolders.Count(), 10u); // the same ten holders in both sets
    size_t both = 0;
    // The two sets fill different cells of one record, cell4 and altCell4. A holder counts only
    // when both are filled, so ten out of ten means each record was merged and none was added
    // beside it.
    for (auto& r : Column(center->shareHolders, [](auto& h) { return h.cell4.empty() || h.altCell4.empty() ? "" : "x"; }))
        both += !r.empty();
    EXPECT_EQ(both, 10u);
    // The insiders of another stock never join this stock's holders.
    ASSERT_EQ(Ask([&] { return center->RequestShareHolders("2317", false, "t"); }, GameCenter::kShareHoldersMessage),
              0);
    // The list now belongs to 2317 and again holds ten records, not twenty, so the holders of 2330
    // are gone.
    EXPECT_EQ(center->shareHolders.Key(), "2317");
    EXPECT_EQ(center->shareHolders.Count(), 10u);
}

// One family each: the failure codes, and nothing already stored is lost.
TEST_F(DataSetRequests, FailuresKeepWhatTheListsHeld)
{
    ASSERT_EQ(Ask([&] { return center->RequestMonthlyRevenue("2330", 6, false, "t"); },
                  GameCenter::kMonthlyRevenueMessage), 0);
    // Copies of the values, not references into the list, so they show the state before the
    // failures.
    const auto revenue = Dates(center->monthlyRevenues);
    ASSERT_EQ(Ask([&] { return center->RequestEtfEquities("0050", "t", false); }, GameCenter::kEtfEquitiesMessage), 0);
    const auto groups = Column(center->etfEquities, [](auto& e) { return e.sort; });
    ASSERT_EQ(groups, (std::vector<std::string> { "1", "2", "3" }));
    // Each group has its own inner list of stocks; the first symbol has four characters.
    EXPECT_EQ(center->etfEquities.At(0)->list.At(0)->symbol.size(), 4u);

    // Two codes for each fault, because the two kinds of reply go through different parsers. A
    // server error gives 500 in both, while a body that is not JSON gives each parser's own code.
    struct Case {
        const char* fault;
        int64_t revenueCode; // data-center parser
        int64_t equityCode; // service parser
    };
    for (const Case& c : { Case { "status500", kServerError, kServerError },
                           Case { "truncated", GameCenter::ResultDataCenterNotJson, GameCenter::ResultServiceNotJson },
                           Case { "empty", GameCenter::ResultDataCenterNotJson, GameCenter::ResultServiceNotJson } }) {
        // Adds the fault's name to failure messages, since all three faults run through the same
        // lines.
        SCOPED_TRACE(c.fault);
        // The failing request is for 2317 while the list holds 2330, so rows or a key taken over
        // from the failed reply would show up.
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-15027a/2317", c.fault));
        EXPECT_EQ(Ask([&] { return center->RequestMonthlyRevenue("2317", 6, false, "t"); },
                      GameCenter::kMonthlyRevenueMessage), c.revenueCode);
        EXPECT_EQ(Dates(center->monthlyRevenues), revenue);
        // The key must stay together with the rows; otherwise the months of 2330 would pass for
        // those of 2317.
        EXPECT_EQ(center->monthlyRevenues.Key(), "2330");
        ASSERT_TRUE(ArmFault("nydra2-api/api/sc/etf/equity/0056", c.fault));
        EXPECT_EQ(Ask([&] { return center->RequestEtfEquities("0056", "t", false); }, GameCenter::kEtfEquitiesMessage),
                  c.equityCode);
        EXPECT_EQ(Column(center->etfEquities, [](auto& e) { return e.sort; }), groups);
        ASSERT_TRUE(ArmFault("nydra2-api/api/broker/latestTop10", c.fault));
        // The broker reply fails with the same codes as the revenue reply, so it is read by the
        // data-center parser too.
        EXPECT_EQ(Ask([&] { return center->RequestBrokerLatestTop10("9200", false, "t"); },
                      GameCenter::kBrokerLatestTop10Message), c.revenueCode);
    }
    // Short rows are still rows: each gives a record at its start values.
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-15027a/2330", "shortrows"));
    ASSERT_EQ(Ask([&] { return center->RequestMonthlyRevenue("2330", 6, false, "t"); },
                  GameCenter::kMonthlyRevenueMessage), 0);
    // All six rows count, whole or short, so a caller has to expect records with empty dates.
    ASSERT_EQ(center->monthlyRevenues.Count(), 6u);
    EXPECT_FALSE(center->monthlyRevenues.At(0)->date.empty()); // the first row is whole
    EXPECT_TRUE(center->monthlyRevenues.At(5)->date.empty());
    EXPECT_EQ(center->monthlyRevenues.At(5)->cell5.value, 0);
}

TEST_F(DataSetRequests, RefusedTokenThenAFreshOneAndTheSameRequestAgain)
{
    ASSERT_EQ(Ask([&] { return center->RequestWarrants("2330", "t", false); }, GameCenter::kWarrantsMessage), 0);
    ASSERT_EQ(center->warrants.Count(), 6u);
    // The text is not empty, so the request is sent and the service refuses it. An empty token is
    // refused before sending.
    center->dataToken = "expired-token";
    EXPECT_EQ(Ask([&] { return center->RequestWarrants("2317", "t", false); }, GameCenter::kWarrantsMessage),
              kUnauthorized);
    // The refused reply leaves the key, and with it the warrants of 2330, in place.
    EXPECT_EQ(center->warrants.Key(), "2330");
    EXPECT_EQ(Ask([&] { return center->RequestTaiexLong("t", false); }, GameCenter::kTaiexLongMessage),
              kUnauthorized);
    EXPECT_TRUE(center->taiexLongSymbols.empty());
    center->InvalidateDataToken(); // what a screen does on 401
    ASSERT_TRUE(FetchDataToken());
    // The request that got 401 above now succeeds with the fresh token, and only now does the list
    // move on to 2317.
    ASSERT_EQ(Ask([&] { return center->RequestWarrants("2317", "t", false); }, GameCenter::kWarrantsMessage), 0);
    EXPECT_EQ(center->warrants.Key(), "2317");
    DataNode raw = Raw("api/warrant/iss/symbol/2317");
    std::vector<std::string> ids;
    for (DataNode& element : raw.children)
        if (element.name == "data")
            ids.push_back(element.Child("coid").value);
    EXPECT_EQ(Column(center->warrants, [](auto& w) { return w.coid; }), ids);
    // The handle returned by At is gone after this statement; the pointer stays valid because the
    // list still holds the record and no request runs in between.
    const auto* first = center->warrants.At(0).Get();
    EXPECT_NE(first->kind, GameCenter::WarrantData::kUnknown);
}

TEST_F(DataSetRequests, SymbolListsAndTheSharedSignalText)
{
    ASSERT_EQ(Ask([&] { return center->RequestTaiexLong("t", false); }, GameCenter::kTaiexLongMessage), 0);
    DataNode raw = Raw("api/zentrik/taiexLong");
    std::vector<std::string> symbols;
    for (DataNode& s : raw.children)
        if (s.name == "symbols")
            symbols.push_back(s.value);
    EXPECT_EQ(center->taiexLongSymbols, symbols);
    ASSERT_EQ(center->taiexLongSymbols.size(), 10u);
    ASSERT_EQ(Ask([&] { return center->RequestTaiexShort("t", false); }, GameCenter::kTaiexShortMessage), 0);
    // The same reply fills two places: the list of symbols and one text joined by commas, such as
    // "2330,2317".
    std::string joined;
    for (const std::string& s : center->taiexShortSymbols)
        joined += (joined.empty() ? "" : ",") + s;
    EXPECT_EQ(center->stockListSymbols, joined);
    // The short list has its own storage, so the long list fetched before it still has its ten
    // symbols.
    EXPECT_EQ(center->taiexLongSymbols.size(), 10u);

    // The TPEx volume list asks for its Keltner list before its own message.
    ASSERT_EQ(Ask([&] { return center->RequestTpexRankingVolumeLong("t", false); }, GameCenter::kTpexVolumeLongMessage),
              0);
    // The second list comes from a request of its own, so its message has to be waited for before
    // its symbols are checked.
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kVolumeKeltnerLongMessage));
    EXPECT_EQ(center->volumeKeltnerLongSymbols.size(), 8u);

    ASSERT_EQ(Ask([&] { return center->RequestCowbearTypes("206", "t", false); }, GameCenter::kCowbear206Message), 0);
    EXPECT_EQ(center->cowbearType206Symbols.size(), 8u); // the element without "symbol" is skipped
}

TEST_F(DataSetRequests, AnUnknownCowbearTypeSelectsNoMessage)
{
    // Fills one list first, so the check at the end can show that the unknown type did not touch
    // it.
    ASSERT_EQ(Ask([&] { return center->RequestCowbearTypes("206", "t", false); }, GameCenter::kCowbear206Message), 0);
    const auto kept = center->cowbearType206Symbols;
    ClearMessages();
    // An unknown type is not refused at once: the request starts and returns true, and it simply
    // ends without a result message.
    ASSERT_TRUE(center->RequestCowbearTypes("999", "t", true));
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    for (const Seen& seen : Messages())
        EXPECT_EQ(seen.id, UIMessageId::Busy) << "message " << seen.id;
    // No message may go out under id 0 either, as could happen if an unmatched type left the id
    // unset.
    EXPECT_EQ(Count(0), 0u);
    // The list that was filled keeps its symbols, and the list of another type stays empty.
    EXPECT_EQ(center->cowbearType206Symbols, kept);
    EXPECT_TRUE(center->cowbearType202Symbols.empty());
}

TEST_F(DataSetRequests, BrokerTablesByPeriodDayAndLatest)
{
    ASSERT_EQ(Ask([&] { return center->RequestBrokerBuySellTop15("2330", 20, "", "", false, "t"); },
                  GameCenter::kBrokerTop15Message), 0);
    // Each period has two neighbouring lists: the buyers at 2 * index and the other side at 2 *
    // index + 1. DayIndex turns the number of days into that index.
    const int day20 = GameCenter::BrokerTopTable::DayIndex(20);
    // The false makes this a POST, unlike the other raw reads.
    DataNode raw = Raw("api/broker/buysellTop15/2330?days=20", false);
    // Has to hold before entry 3 is read below.
    ASSERT_EQ(center->brokerTopTable.lists[2 * day20].size(), 15u);
    EXPECT_EQ(center->brokerTopTable.lists[2 * day20 + 1].size(), 15u);
    EXPECT_EQ(center->brokerTopTable.lists[2 * day20][3].broker_id, Cells(raw, "buyTop15", 1)[3]);
    EXPECT_TRUE(center->brokerTopTable.lists[0].empty()); // other periods untouched

    ASSERT_EQ(Ask([&] { return center->RequestBrokerDaily("9200", "2330", "20240401", "20240506", false, "t"); },
                  GameCenter::kBrokerDailyMessage), 0);
    // 1 April 2024 and 6 May 2024 are both Mondays: five full weeks give 25 weekdays, and the last
    // Monday makes 26.
    EXPECT_EQ(center->brokerTopTable.daily.size(), 26u); // the weekdays from 1 April to 6 May
    EXPECT_EQ(center->brokerTopTable.daily[0].broker_id, "9200");

    // The broker id ends in a blank, and the request still has to bring back both lists of ten.
    ASSERT_EQ(Ask([&] { return center->RequestBrokerLatestTop10("9A00 ", false, "t"); },
                  GameCenter::kBrokerLatestTop10Message), 0);
    EXPECT_EQ(center->brokerRankings.lists[0].size(), 10u);
    EXPECT_EQ(center->brokerRankings.lists[1].size(), 10u);
    // Totals are signed: the second list holds the net sellers, so its first total is below zero.
    EXPECT_LT(center->brokerRankings.lists[1][0].total, 0);
}

TEST_F(DataSetRequests, GroupsConceptsAndTheirMembers)
{
    ASSERT_EQ(Ask([&] { return center->RequestConcepts("t", false); }, GameCenter::kConceptsMessage), 0);
    EXPECT_EQ(Find(GameCenter::kConceptsMessage)->p2, 0);
    ASSERT_EQ(Column(center->concepts, [](auto& d) { return d.name; }),
              (std::vector<std::string> { "AI 伺服器", "電動車" }));
    // A name with a blank and Chinese characters travels percent-encoded.
    ASSERT_EQ(Ask([&] { return center->RequestConceptSymbols("AI 伺服器", "t", false); },
                  GameCenter::kConceptSymbolsMessage), 0);
    // The members keep the order of the reply; they are not sorted by symbol.
    EXPECT_EQ(Column(center->conceptStocks, [](auto& s) { return s.symbol; }),
              (std::vector<std::string> { "2330", "2317", "2382", "3231", "2356" }));
    ASSERT_EQ(Ask([&] { return center->RequestGroupShares("t", false); }, GameCenter::kGroupSharesMessage), 0);
    EXPECT_EQ(center->groupShares.Count(), 3u);
    ASSERT_EQ(Ask([&] { return center->RequestEtfList("t", false); }, GameCenter::kEtfListMessage), 0);
    EXPECT_EQ(center->etfStocks.At(0)->etf_id, "0050");
    ASSERT_EQ(Ask([&] { return center->RequestWarrantMoneyFlow("t", false); }, GameCenter::kWarrantMoneyFlowMessage), 0);
    EXPECT_EQ(center->warrantMoneyFlows.Count(), 15u);
    EXPECT_GT(center->warrantMoneyFlows.At(0)->value8224, 0);
}

TEST_F(DataSetRequests, IndexSeriesNetSetsTreasuryAndHoldings)
{
    ASSERT_EQ(Ask([&] { return center->RequestMarketCorporateData("GB999", 7, false, "t"); },
                  GameCenter::kMarketCorporateSeriesMessage), 0);
    // On success p2 is the position in marketCorporateSeries that was filled, here 1 for "GB999";
    // position 0 stays empty.
    EXPECT_EQ(Find(GameCenter::kMarketCorporateSeriesMessage)->p2, 1);
    EXPECT_EQ(center->marketCorporateSeries[1].Count(), 7u);
    EXPECT_EQ(center->marketCorporateSeries[0].Count(), 0u);
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10003a/GB999", "status500"));
    ASSERT_EQ(Ask([&] { return center->RequestMarketCorporateData("GB999", 7, false, "t"); },
                  GameCenter::kMarketCorporateSeriesMessage), kServerError);
    // After a failure p2 is -1, which is no valid position. A handler has to look at the result
    // code before it uses p2 as an index.
    EXPECT_EQ(Find(GameCenter::kMarketCorporateSeriesMessage)->p2, -1);
    // The seven rows of the earlier successful request are still there.
    EXPECT_EQ(center->marketCorporateSeries[1].Count(), 7u);

    ASSERT_EQ(Ask([&] { return center->RequestNetSellBuyInShares(false, "t"); },
                  GameCenter::kNetSellBuyInSharesMessage), 0);
    // Rows whose side is "b" or "BS" go to neither list.
    EXPECT_EQ(center->netBuyInShares.Count(), 10u);
    EXPECT_EQ(center->netSellInShares.Count(), 10u);
    DataNode net = Raw("api/strategy/NYDS-10024b");
    // The reply has 22 rows: ten bought, ten sold and two whose side fits neither, so the gap to
    // the 20 stored records is intended.
    EXPECT_EQ(Cells(net, "Data", 3).size(), 22u);

    ASSERT_EQ(Ask([&] { return center->RequestTreasuryShares(false, "t"); }, GameCenter::kTreasurySharesMessage), 0);
    DataNode raw = Raw("api/data/BU1-10040b");
    EXPECT_EQ(Column(center->treasuryShares, [](auto& t) { return t.symbol; }), Cells(raw, "Data", 0));
    // A second column is compared too, which would show cells shifted within a row even where the
    // symbols match.
    EXPECT_EQ(Column(center->treasuryShares, [](auto& t) { return t.text5; }), Cells(raw, "Data", 5));

    ASSERT_EQ(Ask([&] { return center->RequestStrategyStocks10030b("t", false); }, GameCenter::kStrategySetAMessage), 0);
    EXPECT_EQ(center->strategySetA.Count(), 10u);

    // The demo's ETF holdings rows are shorter than a holding record reads:
    // each still gives a record, at its start values, keyed by the ETF.
    ASSERT_EQ(Ask([&] { return center->RequestEtfShareHolding("0050", 1, "t", false); },
                  GameCenter::kEtfShareHoldingMessage), 0);
    EXPECT_EQ(center->etfShareHoldings.Key(), "0050");
    DataNode holdings = Raw("api/data/BU1-10010a/0050/1");
    // Cells gives one entry for each row, even a short one, so its size is the number of records
    // to expect.
    EXPECT_EQ(center->etfShareHoldings.Count(), Cells(holdings, "Data", 0).size());

    ASSERT_EQ(Ask([&] { return center->RequestStockFundHoldings("2330", 1, "t", false); },
                  GameCenter::kStockFundHoldingsMessage), 0);
    EXPECT_EQ(center->stockFundHoldings.Key(), "2330");
    // The newest period's funds of the reply; the older period is left out.
    DataNode funds = Raw("api/data/BU1-10032a/2330/1");
    const std::vector<std::string> periods = Cells(funds, "Data", 0);
    // Counts the rows of the newest period in the raw reply, which gives the number of records the
    // list may hold.
    const auto newest = size_t(std::count(periods.begin(), periods.end(), "202403"));
    // Together with the next line this makes sure the reply holds rows of the newest period and of
    // another one. Without both, leaving out the older period would not be tested.
    ASSERT_GT(newest, 0u);
    ASSERT_LT(newest, periods.size());
    // Checks the count and the period at once: as many records as the newest period has rows, each
    // marked 202403.
    EXPECT_EQ(Column(center->stockFundHoldings, [](auto& f) { return f.text0; }),
              std::vector<std::string>(newest, "202403"));
}

} // namespace
