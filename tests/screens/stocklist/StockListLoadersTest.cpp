/*
 * Checks how the stock list turns JSON replies, data center records and groups of strings into
 * rows. A test fills the data center or writes a reply, calls one loader and reads back the rows,
 * the visible buttons, the panel edges and the number of skipped entries. Loaders run repeatedly
 * on one list, so the tests also fix what a second load replaces or keeps. Derived fixtures add
 * the records for the strategy-service and history lists. The tables, the store, the clock and the
 * data center pointer are shared by the process, which sets the order of set-up and tear-down.
 */
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/ViewStockUI.h"

#include <algorithm>
#include <ctime>
#include <functional>

namespace loaders_test {

constexpr int32_t kKeyColumn = 2;

// Clears the shared table of this kind before loading, so a test sees the rows of its own fixture
// file and none from a test before it.
template<typename Kind>
void LoadFixtureTable(const char* file)
{
    Kind::Table().Clear();
    Kind::Table().SetKeyColumn(kKeyColumn);
    Kind::Table().RegisterPrototype(new Kind);
    ASSERT_TRUE(Kind::Table().Load(std::string(VC_FIXTURE_DIR) + "/" + file, true));
}

// Stands in for the page around the list. The fixture holds it by value, so it outlives the list
// that is given its address.
struct PageOwner : IStockListOwner {
    std::vector<std::string> shown;
    void ShowStock(const std::string& code, const std::string&) override { shown.push_back(code); }
};

time_t g_moment = 0;
// Returns g_moment as it stands at the call, so SetMoment takes effect while the clock scope is
// already in place.
time_t Moment() { return g_moment; }
// Takes Taiwan wall time, whatever zone the machine runs in, and sets the seconds to 0.
void SetMoment(int year, int month, int day, int hour, int minute)
{
    g_moment = time_t(TaiwanEpochSeconds(year, month, day, hour, minute, 0));
}

// The list at its page size over a small stock table, with a data center of
// its own and the Taiwan clock on a fixed moment.
struct LoadersTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    PageOwner owner;
    ViewStockUI* list { nullptr };
    // Held by pointer so that set-up chooses when the clock is replaced and tear-down when that
    // ends.
    std::unique_ptr<ClockSourceScope> clock;

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        LoadFixtureTable<StockPreset>("stock.txt");
        LoadFixtureTable<ConvertibleBondPreset>("convertible.txt");
        GetRealtimeStockStore().Clear();
        // The clock stands at 10:00 on 2024/05/06 before the data center and the list are made, so
        // whatever they read of the time is already the fixed moment.
        clock = std::make_unique<ClockSourceScope>(Moment);
        SetMoment(2024, 5, 6, 10, 0);
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        list = new ViewStockUI(&owner);
        ASSERT_TRUE(list->Create(false));
        list->Resize(478, 764);
        list->SetVisible(true);
        Frame(0);
    }
    void TearDown() override
    {
        // The list may be missing after a set-up that stopped early, or may have been released
        // before.
        if (list && !list->IsReleased())
            list->Release();
        Frame(0);
        // The pointer is cleared first, then the data center goes, then the clock, so nothing is
        // left pointing at a destroyed object.
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        clock.reset();
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        ConvertibleBondPreset::Table().Clear();
        DialogTest::TearDown();
    }
    // Gives the first row with this code, or null when there is none. The row belongs to the list,
    // so the pointer must be fetched again after a load that may rebuild the rows.
    const MyStockInfo* RowOf(const std::string& code) const
    {
        for (const auto& row : list->Rows())
            if (row->code == code)
                return row.get();
        return nullptr;
    }
    // The codes come in the order GetCodes gives; tests that do not care about order sort them
    // before comparing.
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        list->GetCodes(codes);
        return codes;
    }
    // One flag per button in index order, for the filter buttons with true and for the rank
    // buttons with false.
    std::vector<bool> Visible(bool filter) const
    {
        std::vector<bool> out;
        for (int32_t i = 0; i < (filter ? ViewStockUI::kFilterButtons : ViewStockUI::kRankButtons); ++i)
            out.push_back((filter ? list->FilterButton(i) : list->RankButton(i))->Visible);
        return out;
    }
    bool FilterBarShown() const { return list->Panel(ViewStockUI::FilterPanel)->Visible; }
    // The list takes over the filter bar's room when the bar is hidden. Its bottom edge therefore
    // equals FilterTop with the bar shown and FilterBottom without it, and the tests below check
    // one of the two after a load.
    int32_t ListBottom() const
    {
        const VisualComponent* panel = list->Panel(ViewStockUI::StockListPanel);
        return panel->Top + panel->Height;
    }
    int32_t FilterTop() const { return list->Panel(ViewStockUI::FilterPanel)->Top; }
    int32_t FilterBottom() const { return FilterTop() + list->Panel(ViewStockUI::FilterPanel)->Height; }

    // The spread and its rate are the same for all records. The last two arguments are the scores
    // of a record; the first of them comes back as treasureScoreA on the row.
    void AddTreasure(RecordList<GameCenter::TreasureStock>& to, const char* code, const char* time, float close,
                     float a = 0, float b = 0)
    {
        auto* r = new GameCenter::TreasureStock;
        r->symbol = code;
        r->time = time;
        r->close = close;
        r->pxSpread = 1;
        r->pxSpreadRate = 2;
        r->value3 = a;
        r->value4 = b;
        to.Add(r);
    }
    // A strategy-history record: key, symbol, id, alert price, attack,
    // signal price and change, current match.
    GameCenter::StrategyHistory* AddHistory(const std::string& key, const std::string& symbol, const char* id = "101",
                                            float price = 10)
    {
        // The key starts with the digits of date and time and ends with a code: "2024050609302330"
        // is 2024/05/06 09:30 for 2330. Callers change the returned record after it was added,
        // which works because the list holds this very object.
        auto* r = new GameCenter::StrategyHistory;
        r->key = key;
        r->symbol = symbol;
        r->id = id;
        r->price = price;
        r->change = 0.5f;
        r->change_range = 5;
        r->current_match = true;
        center->strategyHistory.Add(r);
        return r;
    }
};

const std::vector<bool> kColumns0To5 { true, true, true, true, true, true, false, false };
// The parentheses matter: they choose the constructor that takes a count and a value, where braces
// would ask for a list of elements.
const std::vector<bool> kNoFilterButtons(ViewStockUI::kFilterButtons, false);

// -- page loaders

TEST_F(LoadersTest, WarningsOfOneStockStackNewestFirstWithBeansAndOneLongAlertPassesItsSet)
{
    // Later elements go to the front of a stock's history, so the 10:15 alert leads although it is
    // the third one in the reply. 2330 gets one row with three entries, and its kind, price and
    // date are those of the last element.
    list->LoadWarningStocks(R"({"stocks":[
        {"stockNo":"2330","time":"2024/05/06 09:30","price":"600","pxSpread":"5","pxSpreadRate":"0.8","type":"long30"},
        {"stockNo":"2330","time":"2024/05/06 10:00","price":"602","type":"long60"},
        {"stockNo":"2330","time":"2024/05/06 10:15","price":"590","type":"short15"},
        {"stockNo":"2317","time":"2024/05/06 11:00","price":"100","type":"long120"},
        {"stockNo":"6488","time":"2024/05/06 11:05","type":"middle"},
        {"stockNo":"1101","time":"2024/05/06 11:06"},
        {"stockNo":"9999","time":"2024/05/06 11:07","type":"long15"},
        {"time":"2024/05/06 11:08","type":"long15"},
        {"stockNo":"2303"}]})");
    const MyStockInfo* tsmc = RowOf("2330");
    ASSERT_NE(tsmc, nullptr);
    ASSERT_EQ(tsmc->signalHistory.size(), 3u);
    const struct {
        const char* beans;
        int32_t text;
        const char* time;
    } entries[] = { { "sss", 6998, "10:15" }, { "ll", 6992, "10:00" }, { "l", 6991, "09:30" } };
    // All three alerts are of one day, and the newest entry alone carries the day mark.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tsmc->signalHistory[i].beans, entries[i].beans) << i;
        EXPECT_EQ(tsmc->signalHistory[i].message, GetText(entries[i].text)) << i;
        EXPECT_EQ(tsmc->signalHistory[i].time, entries[i].time) << i;
        EXPECT_EQ(tsmc->signalHistory[i].firstOfDay, i == 0) << i;
    }
    EXPECT_EQ(tsmc->alertCount, 3);
    EXPECT_EQ(tsmc->listKind, 32);
    EXPECT_EQ(tsmc->alertDate, "2024/05/06");
    EXPECT_FLOAT_EQ(tsmc->alertPrice, 590);
    // A price absent from the later elements stays from before.
    EXPECT_FLOAT_EQ(tsmc->alertSpreadRate, 0.8f);
    EXPECT_EQ(RowOf("2317")->signalHistory[0].message, GetText(6993));
    // Another letter: kind 0 with text 0; no type: no message, no beans.
    EXPECT_EQ(RowOf("6488")->listKind, 0);
    EXPECT_EQ(RowOf("6488")->signalHistory[0].message, GetText(0));
    EXPECT_TRUE(RowOf("1101")->signalHistory[0].beans.empty());
    EXPECT_EQ(RowOf("1101")->alertCount, 1);
    // Unlisted and code-less elements: no row; the code-less one counted.
    EXPECT_EQ(RowOf("9999"), nullptr);
    EXPECT_EQ(list->skippedEntries, 1);
    // A row without a time has no alert: key 0 (listKind), never a shift by -1.
    EXPECT_EQ(RowOf("2303")->alertCount, 0);
    EXPECT_EQ(RowOf("2303")->WarningKey(), 0);
    EXPECT_FALSE(FilterBarShown());
    EXPECT_EQ(Visible(false), kColumns0To5);
    EXPECT_EQ(ListBottom(), FilterBottom());

    // The keys in these sets are the row's kind plus 1 shifted left by its alert count less one.
    // 2317 has one alert: 16 + 1 = 17. 2330 has three: 32 + 4 = 36.
    list->ShowRowsInSet({ 17 });
    std::vector<std::string> shown;
    for (const auto& row : list->Rows())
        if (row->shown)
            shown.push_back(row->code);
    EXPECT_EQ(shown, std::vector<std::string> { "2317" });
    list->ShowRowsInSet({ 0, 36 });
    EXPECT_TRUE(RowOf("2303")->shown);
    EXPECT_TRUE(RowOf("2330")->shown);
    EXPECT_FALSE(RowOf("2317")->shown);
    // An empty set means that no key passes, so it hides every row rather than lifting the filter.
    list->ShowRowsInSet({});
    for (const auto& row : list->Rows())
        EXPECT_FALSE(row->shown) << row->code;
}

TEST_F(LoadersTest, BadRepliesLeaveAnEmptyListWithItsNoDataLabel)
{
    std::string many = R"({"stocks":[)";
    // 2,500 alerts for one stock, to have a reply that is long but sound.
    for (int i = 0; i < 2500; ++i)
        many += std::string(i ? "," : "") + R"({"stockNo":"2330","time":"2024/05/06 09:30","type":"long30"})";
    many += "]}";
    // An empty text, a text that is not JSON, one cut off in the middle, objects and an array
    // without a usable stocks list, and the long sound reply.
    const std::string replies[] = { "", "not json", R"({"stocks":[{"stockNo":"2330","ti)", "{}", "[]",
                                     R"({"stocks":"2330"})", many };
    for (const std::string& reply : replies) {
        list->LoadWarningStocks(reply);
        list->LoadSignalStocks(reply);
        list->LoadPlenSignals(reply, true);
        list->LoadVolumePower(reply);
        if (!list->Rows().empty())
            continue; // the long reply gives its one row
        EXPECT_TRUE(list->Label(ViewStockUI::NoDataLabel)->Visible) << reply.substr(0, 40);
    }
    // The long reply stands last in the array and LoadVolumePower is the last loader called, so
    // the list still holds that result: a single row for all repeats, with tag 2553 alone because
    // the elements carry no power.
    EXPECT_EQ(RowOf("2330")->tagTextIds, std::vector<int32_t> { 2553 });
    // The warning loader, unlike the one before it, keeps an entry for every repeat.
    list->LoadWarningStocks(many);
    EXPECT_EQ(RowOf("2330")->signalHistory.size(), 2500u);
}

// A list of the whole market (4,000 elements of a dozen members, the codes
// of the table in turn) is read whole; the same list after a flood of empty
// arrays (16 MiB, 5.6 million nodes) is refused as a reply that does not
// read: no rows, the no-data label.
TEST_F(LoadersTest, AWholeMarketListIsReadAndAFloodIsRefused)
{
    // Taken in turn, the four codes get 1,000 of the 4,000 elements each.
    const char* codes[] = { "2330", "2317", "6488", "1101" };
    std::string market;
    for (int i = 0; i < 4000; ++i)
        market += std::string(i ? "," : "") + R"({"stockNo":")" + codes[i % 4]
                  + R"(","time":"2024/05/06 09:30","type":"long30","price":"600","pxSpread":"1.5",)"
                    R"("pxSpreadRate":"0.25","power":"3","volume":"1200","attack_m":"2.5","volume_p":"1.2",)"
                    R"("star":"1","icon":"1"})";
    std::string flood;
    flood.reserve(size_t(16) << 20);
    // An element is three bytes, so 16,777,216 / 3 gives 5,592,405 of them, one byte short of the
    // space reserved above.
    for (size_t i = 0; i < (size_t(16) << 20) / 3; ++i)
        flood += ",[]";
    struct Case {
        const char* label;
        std::function<void(const std::string&)> load;
        // True for the loaders that keep a history entry per element; their entries must add up to
        // 4,000 over the four rows.
        bool history;
    } cases[] = {
        { "warnings", [&](const std::string& r) { list->LoadWarningStocks(r); }, true },
        { "signals", [&](const std::string& r) { list->LoadSignalStocks(r); }, true },
        { "plen signals", [&](const std::string& r) { list->LoadPlenSignals(r, false); }, true },
        { "volume power", [&](const std::string& r) { list->LoadVolumePower(r); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.load(R"({"stocks":[)" + market + "]}");
        std::vector<std::string> shown = Codes();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string> { "1101", "2317", "2330", "6488" }));
        if (c.history) {
            size_t entries = 0;
            for (const auto& row : list->Rows())
                entries += row->signalHistory.size();
            EXPECT_EQ(entries, 4000u);
        }
        EXPECT_FALSE(list->Label(ViewStockUI::NoDataLabel)->Visible);

        // The elements in front are the same sound ones as before, so a reader that stopped
        // halfway would leave rows. The empty list also shows that the four rows of the previous
        // load are gone.
        c.load(R"({"stocks":[)" + market + flood + "]}");
        EXPECT_TRUE(list->Rows().empty());
        EXPECT_TRUE(list->Label(ViewStockUI::NoDataLabel)->Visible);
    }
}

// The argument 3 takes the first two lists, and 7 takes the third as well. 9999 is not in the
// stock table, so it gets no row from either load.
TEST_F(LoadersTest, TreasureListsThreeButtonsForTwoListsAndTheThirdReachingOverTheBar)
{
    AddTreasure(center->treasureStocks1, "2330", "2024/05/06 09:10", 600, 9, 7);
    AddTreasure(center->treasureStocks1, "9999", "2024/05/06 09:11", 10);
    AddTreasure(center->treasureStocks2, "2317", "2024/05/06 09:20", 100, 3, 2);
    AddTreasure(center->treasureStocks3, "2330", "2024/05/06 10:30", 610);
    AddTreasure(center->treasureStocks3, "2317", "2024/05/03 13:00", 98);
    AddTreasure(center->treasureStocks3, "1101", "2024/05/06 11:00", 40);

    list->LoadTreasureStocks(3);
    EXPECT_EQ(list->Rows().size(), 2u);
    EXPECT_EQ(RowOf("2330")->listKind, 1);
    EXPECT_FLOAT_EQ(RowOf("2330")->treasureScoreA, 9);
    EXPECT_FLOAT_EQ(RowOf("2330")->alertPrice, 600);
    EXPECT_EQ(RowOf("2330")->alertTime, "09:10");
    EXPECT_EQ(RowOf("2317")->listKind, 2);
    EXPECT_TRUE(FilterBarShown());
    EXPECT_EQ(Visible(true), (std::vector<bool> { false, false, false, false, false, false, true, true, true }));
    EXPECT_EQ(ListBottom(), FilterTop());
    // Three buttons share the bar's width, rounded down to whole pixels.
    const int32_t third = list->Panel(ViewStockUI::FilterPanel)->Width / 3;
    EXPECT_EQ(list->FilterButton(6)->Width, third);
    EXPECT_EQ(list->FilterButton(7)->Left, list->FilterButton(6)->Left + third);
    // A resize keeps the list above a shown bar, so its last rows stay in
    // reach of the scroll bar.
    list->Resize(478, 700);
    EXPECT_EQ(ListBottom(), FilterTop());
    EXPECT_EQ(list->ListScrollBar()->Top + list->ListScrollBar()->Height, FilterTop());

    list->LoadTreasureStocks(7);
    // Same date: values replaced and a second entry; another date: only the entry.
    const MyStockInfo* tsmc = RowOf("2330");
    ASSERT_EQ(tsmc->signalHistory.size(), 2u);
    EXPECT_FLOAT_EQ(tsmc->alertPrice, 610);
    // The kind stays that of the first list, although the third names 2330 too; 1101, found in the
    // third alone, gets kind 0.
    EXPECT_EQ(tsmc->listKind, 1);
    const MyStockInfo* foxconn = RowOf("2317");
    ASSERT_EQ(foxconn->signalHistory.size(), 2u);
    // The third list's 2317 record is of 2024/05/03 and the row's alert of 2024/05/06, so the
    // price stays at 100 and does not become 98.
    EXPECT_FLOAT_EQ(foxconn->alertPrice, 100);
    EXPECT_EQ(foxconn->signalHistory[1].date, "2024/05/03");
    EXPECT_EQ(RowOf("1101")->listKind, 0);
    EXPECT_FALSE(FilterBarShown());
    EXPECT_EQ(Visible(true), kNoFilterButtons);
    EXPECT_EQ(ListBottom(), FilterBottom());
}

TEST_F(LoadersTest, VolumeEnergyTagsBrokerTextsAndAiTags)
{
    // Every row gets tag 2553. A power of 5 puts 2552 in front of it and a power of 3 puts 2551
    // there, while 1 and 4 add nothing. 1101 is listed twice and must not collect its tag twice.
    list->LoadVolumePower(R"({"stocks":[{"stockNo":"2330","power":"5"},{"stockNo":"2317","power":"1"},
        {"stockNo":"6488","power":"3"},{"stockNo":"1101","power":"4"},{"stockNo":"1101","power":"1"},{"power":"5"}]})");
    const struct {
        const char* code;
        std::vector<int32_t> tags;
    } cases[] = { { "2330", { 2552, 2553 } }, { "2317", { 2553 } }, { "6488", { 2551, 2553 } }, { "1101", { 2553 } } };
    for (const auto& c : cases) {
        ASSERT_NE(RowOf(c.code), nullptr) << c.code;
        EXPECT_EQ(RowOf(c.code)->tagTextIds, c.tags) << c.code;
        EXPECT_EQ(RowOf(c.code)->tagTexts.size(), c.tags.size()) << c.code;
        EXPECT_EQ(RowOf(c.code)->listKind, 2) << c.code;
    }
    EXPECT_EQ(RowOf("6488")->tagTexts[0], GetText(2551));
    EXPECT_EQ(list->skippedEntries, 1);
    EXPECT_EQ(ListBottom(), FilterBottom());

    // The text shows whole thousands of the amount without its sign, the rest cut off: -2500 gives
    // 2 and 999 gives 0. The sign chooses text 53 or 52 and the colour, and an amount of 0 leaves
    // the text empty.
    list->LoadBrokerStocks({ { "2330", -2500 }, { "2317", 999 }, { "1101", 0 } });
    EXPECT_EQ(RowOf("2330")->brokerText, GetText(53) + "2" + GetText(50));
    EXPECT_EQ(RowOf("2330")->brokerColor, 0x31a931u);
    EXPECT_EQ(RowOf("2317")->brokerText, GetText(52) + "0" + GetText(50));
    EXPECT_EQ(RowOf("2317")->brokerColor, 0x3b3be1u);
    EXPECT_TRUE(RowOf("1101")->brokerText.empty());
    EXPECT_EQ(Visible(false), kColumns0To5);

    // An AI code listed twice tags both rows; a new code gets its kind.
    list->Clear();
    // Added twice on purpose: with these calls the code gets two rows. 2317 brings the count to
    // three, and 9999, missing from the table, adds none.
    list->AddStock("2330", 0, false);
    list->AddStock("2330", 1, false);
    list->AddTaggedStocks(4, 2501, { "2330", "2317", "9999" });
    ASSERT_EQ(list->Rows().size(), 3u);
    EXPECT_EQ(list->Rows()[0]->tagTextIds, std::vector<int32_t> { 2501 });
    EXPECT_EQ(list->Rows()[1]->tagTextIds, std::vector<int32_t> { 2501 });
    EXPECT_EQ(RowOf("2317")->listKind, 4);
    EXPECT_EQ(RowOf("2317")->tagTexts, std::vector<std::string> { GetText(2501) });

    list->ShowFiveFilterButtons();
    EXPECT_EQ(Visible(true), (std::vector<bool> { true, true, true, true, true, false, false, false, false }));
    EXPECT_EQ(ListBottom(), FilterTop());
}

TEST_F(LoadersTest, PartnerSignalsTakeTheirAlertsAndSurgesAddEntriesOrRows)
{
    // Elements under "stocks" bring their alert with them; those under "data" give a row without
    // history. 9999 is dropped, which leaves two rows.
    list->LoadSignalStocks(R"({"stocks":[{"stockNo":"2330","time":"2024/05/06 09:30","price":"600"},
        {"stockNo":"9999","time":"2024/05/06 09:40"}],"data":[{"stockNo":"2317"}]})");
    EXPECT_EQ(list->Rows().size(), 2u);
    EXPECT_EQ(RowOf("2330")->signalHistory.size(), 1u);
    EXPECT_TRUE(RowOf("2317")->signalHistory.empty());

    // Puts a surge into the data center's feed, from where LoadPlenSignals takes it.
    auto surge = [&](const char* code, const char* time) {
        auto* r = new GameCenter::EnergySurgeLog;
        r->stockNo = code;
        r->triggerTime = time;
        r->triggerPrice = 50;
        center->energySurgeFeed.Add(r);
    };
    surge("2330", "2024/05/06 10:00");
    surge("2330", "2024/05/03 10:00");
    surge("1101", "2024/05/06 11:00");
    // The reply already gives 2330 an entry for 2024/05/06, so the surge of that day adds nothing,
    // and the one of 2024/05/03 becomes the second entry. 1101 is not in the reply and gets a row
    // of its own, with the surge's price.
    list->LoadPlenSignals(R"({"stocks":[{"stockNo":"2330","time":"2024/05/06 09:30","price":"600"}]})", true);
    EXPECT_EQ(RowOf("2330")->signalHistory.size(), 2u);
    EXPECT_EQ(RowOf("2330")->signalHistory[1].date, "2024/05/03");
    ASSERT_NE(RowOf("1101"), nullptr);
    EXPECT_FLOAT_EQ(RowOf("1101")->alertPrice, 50);
    EXPECT_EQ(RowOf("1101")->orderNumber, 1);
}

// -- convertible-bond rows

TEST_F(LoadersTest, BondSymbolsBuiltTwiceListEachBondOnce)
{
    list->SetStocks({ "2330", "2303" });
    // Called twice because a second run has to replace the bonds and the text, not add to them.
    // The clock stands in 2024, so 23032, which expired in 2021, is left out.
    list->BuildBondSymbols();
    list->BuildBondSymbols();
    EXPECT_EQ(list->bondSymbols, "{\"symbols\":[\"23031\",\"23033\"]}");
    ASSERT_EQ(RowOf("2303")->bonds.size(), 2u);
    EXPECT_EQ(RowOf("2303")->bonds[1].bondId, "23033");
}

TEST_F(LoadersTest, BondDatesCompareInTaiwanTime)
{
    // 23032 expires 2021/12/31 and was listed 2019/02/01: both days begin at
    // Taiwan's midnight (16:00 UTC the day before).
    const struct {
        int year, month, day, hour, minute;
        bool expired;
    } cases[] = { { 2021, 12, 30, 23, 59, false }, { 2021, 12, 31, 0, 1, true } };
    // The expiry day itself already counts as expired: the bond is in the text at 23:59 on the
    // 30th and gone at 00:01 on the 31st.
    for (const auto& c : cases) {
        SetMoment(c.year, c.month, c.day, c.hour, c.minute);
        list->SetStocks({ "2303" });
        list->BuildBondSymbols();
        EXPECT_EQ(list->bondSymbols.find("23032") == std::string::npos, c.expired) << c.day << " " << c.hour;
    }
    // One minute before the listing day begins. In 2019 the bond has not expired, so all three
    // bonds of 2303 are present and 23032 is at index 1, marked as not listed until midnight.
    SetMoment(2019, 1, 31, 23, 59);
    list->SetStocks({ "2303" });
    list->BuildBondSymbols();
    ASSERT_EQ(RowOf("2303")->bonds.size(), 3u);
    EXPECT_FALSE(RowOf("2303")->bonds[1].listed);
    SetMoment(2019, 2, 1, 0, 0);
    list->SetStocks({ "2303" });
    list->BuildBondSymbols();
    EXPECT_TRUE(RowOf("2303")->bonds[1].listed);
}

TEST_F(LoadersTest, BondRowsNameTheLatestBondAndTakeWholeGroups)
{
    // Six strings make a bond: stock, bond, name, listed flag, last close and receive date. 9999
    // is not in the stock table and gets no row. The last two strings are no whole group, so 2317
    // gets no row either and one entry is counted as skipped.
    list->SetBondRows({ "2303", "23031", "聯電一", "1", "105.50", "2024/01/05",
                        "2303", "23033", "聯電三", "0", "100.00", "2024/03/01",
                        "2330", "99991", "無股", "1", "1.00", "2024/01/01",
                        "9999", "99992", "下市", "1", "1.00", "2024/01/01",
                        "2317", "23171" });
    ASSERT_EQ(list->Rows().size(), 2u);
    const MyStockInfo* umc = RowOf("2303");
    ASSERT_EQ(umc->bonds.size(), 2u);
    // The row names the bond with the latest receive date, 2024/03/01 against 2024/01/05, and not
    // the one that is listed.
    EXPECT_EQ(umc->bondCodes, "23033");
    EXPECT_EQ(umc->bondReceiveDate, "2024/03/01");
    EXPECT_TRUE(umc->bonds[0].listed);
    EXPECT_FALSE(umc->bonds[1].listed);
    EXPECT_EQ(RowOf("2317"), nullptr);
    EXPECT_EQ(list->skippedEntries, 1);
    EXPECT_FALSE(FilterBarShown());
    EXPECT_EQ(Visible(false), kColumns0To5);

    // Here three strings make a group: stock, bond and new close. The unknown bond 77777 and the
    // single string at the end change nothing.
    list->UpdateRowTexts({ "2303", "23033", "101.00", "2303", "77777", "1.00", "2303" });
    EXPECT_EQ(umc->bonds[0].lastCloseText, "105.50");
    EXPECT_EQ(umc->bonds[1].lastCloseText, "101.00");
}

TEST_F(LoadersTest, LecturerBondSignalsGroupByStockAndHideOrDimUnmatched)
{
    auto add = [&](const char* key, const char* symbol, bool current) {
        AddHistory(key, symbol)->current_match = current;
    };
    // These keys are eight digits of date, four of time and the bond code: 20240506, 0930, 23031.
    // The row takes its second code, time and dimming from this first record, although the one for
    // 23033 does match.
    add("20240506093023031", "2303", false);
    add("20240506100023033", "2303", true);
    add("20240506100099999", "2303", true); // no such bond
    // Too short to hold a date and a full time, so this is the one record counted as skipped.
    add("2024050610", "2303", true);        // short key
    add("202405061000", "2330", true);      // no bond code
    // The flag decides whether the unmatched row is shown or hidden; the row and its contents are
    // the same both times. The skipped count is 1 again in the second pass, so a load starts it
    // anew.
    for (bool showUnmatched : { false, true }) {
        list->LoadZWStocks(showUnmatched);
        ASSERT_EQ(list->Rows().size(), 1u);
        const MyStockInfo& umc = *list->Rows()[0];
        EXPECT_EQ(umc.secondCode, "23031");
        EXPECT_TRUE(umc.dimmed);
        EXPECT_EQ(umc.shown, showUnmatched);
        ASSERT_EQ(umc.bonds.size(), 2u);
        EXPECT_EQ(umc.signalHistory.size(), 1u);
        EXPECT_EQ(umc.alertTime, "09:30" + GetText(18));
        EXPECT_EQ(umc.stateLetters, "sfb");
        EXPECT_EQ(list->skippedEntries, 1);
    }
}

// -- strategy-service lists

struct VoxaTest : LoadersTest {
    // Lays out three stocks that the loaders must tell apart, with both reply texts and the
    // signals in place before a test calls a loader.
    void SetUp() override
    {
        LoadersTest::SetUp();
        // 2330 trades well; 2317 thin; 6488 absent from the replies.
        center->cowbearMatchText = R"({"data":[
            {"symbol":"2330","attack_m":"2.5","volume_p":"1000","volume":"5000","price":"600","change_range":"3"},
            {"symbol":"2317","attack_m":"3","volume_p":"10","volume":"100","price":"100","change_range":"1"}]})";
        center->quoteText = R"({"data":[
            {"symbol":"2330","avgPrice":"590","open":"580","high":"605","low":"579","close":"600","volume":"5000"},
            {"symbol":"2317","avgPrice":"100","high":"101","low":"99","close":"100","volume":"100"}]})";
        // The signal's own figures: attack 2.5, estimated volume 1,000.
        auto signal = [&](const char* key, const char* code, const char* id, float price) {
            // The record gets the same attack and estimated volume for all stocks, so differences
            // between them come from the replies, the ids and the prices.
            GameCenter::StrategyHistory* r = AddHistory(key, code, id, price);
            r->attack_m = 2.5f;
            r->volume_p = 1000;
            r->signalPrice = price;
            r->signalChangeRange = 3;
        };
        signal("2024050609302330", "2330", "101", 600);
        signal("2024050610002330", "2330", "101", 605);
        signal("2024050314002330", "2330", "101", 580);
        signal("2024050610002317", "2317", "201", 100);
        signal("2024050610006488", "6488", "907", 200);
        // A key without a time, there to be counted as skipped.
        AddHistory("20240506", "2330");
    }
};

TEST_F(VoxaTest, PowerDataListsGatedRowsWithTheirHistoryAndStrategyBars)
{
    // 2317 falls out for its thin volume and 6488 because neither reply names it. The first record
    // of 2330 supplies the alert time and price, and all three of its records become history
    // entries.
    list->LoadVoxaPowerData();
    ASSERT_EQ(Codes(), std::vector<std::string> { "2330" });
    const MyStockInfo& tsmc = *list->Rows()[0];
    ASSERT_EQ(tsmc.signalHistory.size(), 3u);
    EXPECT_EQ(tsmc.alertTime, "09:30" + GetText(18));
    EXPECT_FLOAT_EQ(tsmc.alertPrice, 600);
    EXPECT_TRUE(tsmc.signalHistory[2].time.empty()); // the 14:00 summary
    EXPECT_FALSE(tsmc.signalHistory[0].firstOfDay);
    EXPECT_FLOAT_EQ(tsmc.attackValue, 2.5f);
    EXPECT_TRUE(tsmc.voxaRow);
    EXPECT_EQ(tsmc.longShortTopic, "/topic/cowbear.2330");
    EXPECT_EQ(list->longShortCodes, "\"2330\"");
    // The load also starts the match requests: the first step is due a tenth of a second later.
    EXPECT_FLOAT_EQ(list->matchChain.Countdown(ViewStockUI::PowerMatchStep), 0.1f);
    EXPECT_EQ(list->skippedEntries, 1);
    EXPECT_EQ(Visible(false), (std::vector<bool> { true, true, true, true, false, false, true, true }));
    // Seven units: five buttons and the two-unit dimmed toggle.
    const int32_t unit = list->Panel(ViewStockUI::FilterPanel)->Width / 7;
    EXPECT_EQ(list->FilterButton(5)->Width, 2 * unit);
    EXPECT_EQ(list->FilterButton(5)->Left, list->FilterButton(4)->Left + unit);
    EXPECT_EQ(ListBottom(), FilterTop());
}

TEST_F(VoxaTest, AnEmptyMatchTextFallsBackToTheQuoteAndWithNeitherThePreOpenTextShows)
{
    // No match data, but the quote text still holds both stocks. 2330 passes on its volume of
    // 5,000, and 2317 with 100 does not.
    center->cowbearMatchText = R"({"data":[]})";
    list->LoadVoxaPowerData();
    EXPECT_EQ(Codes(), std::vector<std::string> { "2330" });
    center->quoteText.clear();
    // 09:04 is the last minute with the pre-open text; from 09:05 on an empty list gives another
    // caption.
    SetMoment(2024, 5, 6, 9, 4);
    list->LoadVoxaPowerData();
    EXPECT_TRUE(list->Rows().empty());
    EXPECT_EQ(list->Label(ViewStockUI::NoDataLabel)->Caption, GetText(8209));
    SetMoment(2024, 5, 6, 9, 5);
    list->LoadVoxaPowerData();
    EXPECT_NE(list->Label(ViewStockUI::NoDataLabel)->Caption, GetText(8209));
}

// Runs both loaders over the same records. 2330 and 6488 both have an attack of 2.5, but 2.6 drops
// 2330 alone, because its id 101 is held to this threshold and 907 is not. For the amount band,
// 2317 at 100 with the reply's volume_p of 10 comes to 1,000, far under 50,000; the signal's own
// 1,000 would have given 100,000.
TEST_F(VoxaTest, GatesThresholdsAndBandsDropRecordsOnTheTestedPathsOnly)
{
    const struct {
        const char* what;
        float up, amountMin, amountMax;
        bool history;
        std::vector<std::string> powerList, typeList;
    } cases[] = {
        { "no settings", 0, 0, 0, false, { "2330", "2317", "6488" }, { "2330", "6488" } },
        { "attack up 2.6 over 2.5", 2.6f, 0, 0, false, { "2317", "6488" }, { "6488" } },
        { "amount band 50,000 and up", 0, 50000, 1e9f, false, { "2330", "6488" }, { "2330", "6488" } },
        { "history: no tests", 2.6f, 50000, 1e9f, true, { "2317", "2330", "6488" }, { "2317", "2330", "6488" } },
    };
    for (const auto& c : cases) {
        // All three settings are written in every case, so none carries over from the case before.
        center->upMultiple = c.up;
        center->estimateGold[0] = c.amountMin;
        center->estimateGold[1] = c.amountMax;
        list->LoadVoxaPowerList(c.history);
        std::vector<std::string> codes = Codes();
        std::sort(codes.begin(), codes.end());
        std::vector<std::string> expected = c.powerList;
        // The expected codes are written in no fixed order, so both sides are sorted before
        // comparing.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(codes, expected) << c.what << " (power list)";
        list->LoadVoxaTypeList(c.history, false);
        codes = Codes();
        std::sort(codes.begin(), codes.end());
        expected = c.typeList;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(codes, expected) << c.what << " (type list)";
    }
    // With the history flag the type list shows five equal buttons.
    EXPECT_FALSE(list->FilterButton(5)->Visible);
    EXPECT_EQ(list->FilterButton(4)->Width, list->Panel(ViewStockUI::FilterPanel)->Width / 5);
}

TEST_F(VoxaTest, RowTestsCompareWholeIdsAndTheTomorrowTestNeedsACloseAboveTheAverage)
{
    MyStockInfo row;
    const struct {
        const char* id;
        float attack;
        bool below;
    } thresholds[] = { { "101", 1.9f, true }, { "101", 2.0f, false }, { "", 1.9f, true },
                       { "10", 1.9f, false }, { "201", 1.9f, false }, { "201", 1.2f, true } };
    // The ids 101 and empty are held to 2 and the id 201 to 1.3. The id 10 is held to neither,
    // although 101 begins with it. The test is strict: 2.0 is not below 2. The call also sets
    // dimmed, and clears it again when the row passes.
    for (const auto& t : thresholds) {
        row.attackValue = t.attack;
        EXPECT_EQ(row.BelowAttackThreshold(t.id, 2, 1.3f), t.below) << t.id << " " << t.attack;
        EXPECT_EQ(row.dimmed, t.below);
    }
    StockPreset stock;
    stock.DayTradingForbidden = 1;
    // The amount is volume times price, 100 x 400 = 40,000, which lies under the band's lower end
    // of 50,000.
    row.signalVolumeValue = 100;
    row.price = 400;
    center->estimateGold[0] = 50000;
    center->estimateGold[1] = 1e9f;
    EXPECT_FALSE(row.PassesStrategyFilter(stock, *center)); // 40,000
    center->estimateGold[0] = 0;
    // The band of 2 to 5 is compared with the size of the change, not its sign, so -3 passes as 3.
    center->spreadRate[0] = 2;
    center->spreadRate[1] = 5;
    row.changePercent = -3;
    EXPECT_TRUE(row.PassesStrategyFilter(stock, *center));
    center->excludeDayTradingForbidden = true;
    EXPECT_FALSE(row.PassesStrategyFilter(stock, *center));

    // Tomorrow: 2330 closes at 600 against the average; 2317's id is short.
    const struct {
        const char* quote;
        bool listed;
    } quotes[] = {
        { R"({"data":[{"symbol":"2330","avgPrice":"590","high":"605","close":"600","volume":"5000"}]})", true },
        { R"({"data":[{"symbol":"2330","avgPrice":"600","high":"605","close":"600","volume":"5000"}]})", false },
        { R"({"data":[{"symbol":"2330","avgPrice":"590","high":"700","close":"600","volume":"5000"}]})", false },
        { R"({"data":[{"symbol":"2330","avgPrice":"-1","high":"0","close":"0","volume":"5000"}]})", false },
    };
    // Undoes the settings of the row tests above, so that the quote alone decides whether 2330 is
    // listed.
    center->spreadRate[0] = 0;
    center->excludeDayTradingForbidden = false;
    for (const auto& q : quotes) {
        center->quoteText = q.quote;
        list->LoadVoxaTypeList(false, true);
        EXPECT_EQ(RowOf("2330") != nullptr, q.listed) << q.quote;
    }
}

TEST_F(VoxaTest, PoolListKeepsHistoryOnlyWithTheFlagAndNeverDims)
{
    // The first record of 2330 becomes unmatched, which has to leave the row undimmed in this
    // list.
    center->strategyHistory.At(0)->current_match = false;
    list->LoadVoxaPoolList(false);
    ASSERT_NE(RowOf("2330"), nullptr);
    EXPECT_TRUE(RowOf("2330")->signalHistory.empty());
    EXPECT_FALSE(RowOf("2330")->dimmed);
    EXPECT_EQ(RowOf("2317"), nullptr); // volume 100
    list->LoadVoxaPoolList(true);
    ASSERT_EQ(RowOf("2330")->signalHistory.size(), 3u);
    // The day mark sits on the first entry of each day: the two of 2024/05/06 share one, and the
    // entry of 2024/05/03 gets its own. In the power list above the leading entry has none.
    EXPECT_TRUE(RowOf("2330")->signalHistory[0].firstOfDay);
    EXPECT_FALSE(RowOf("2330")->signalHistory[1].firstOfDay);
    EXPECT_TRUE(RowOf("2330")->signalHistory[2].firstOfDay);
    EXPECT_FALSE(list->FilterButton(5)->Visible);
}

// -- signal history

struct HistoryTest : LoadersTest {
    // The date is given as eight digits, and the row shows it as 2024/05/03.
    void AddStrategyStock(const char* code, const char* date, float price, float change)
    {
        auto* r = new GameCenter::StrategyStock;
        r->symbol = code;
        r->datetime = date;
        r->price = price;
        r->change_range = change;
        center->strategyStocks.Add(r);
    }
};

TEST_F(HistoryTest, SignalsGroupByStockNewestListPositionLastWithDaySeparators)
{
    // The two literals join into one key, fourteen digits of date and time and then the code.
    // Records are visited from the end of the list, so the one added last for 2330, of 09:30,
    // leads, even though the one of 14:00 is later in the day.
    AddHistory("20240503100000" "2330", "2330", "S101", 580);
    AddHistory("20240506140000" "2330", "2330", "S101", 600);
    AddHistory("20240506093000" "2330", "2330", "S101", 590);
    AddHistory("20240506093000" "2317", "2317", "S101", 100);
    AddHistory("2024050609", "2317");
    list->LoadSignalHistory(false, true, false, -1);
    const MyStockInfo* tsmc = RowOf("2330");
    ASSERT_NE(tsmc, nullptr);
    // Visited from the last position: 09:30, 14:00, then the other day.
    ASSERT_EQ(tsmc->signalHistory.size(), 3u);
    EXPECT_EQ(tsmc->alertTime, "09:30" + GetText(18));
    EXPECT_TRUE(tsmc->signalHistory[1].time.empty());
    EXPECT_FALSE(tsmc->signalHistory[1].firstOfDay);
    EXPECT_TRUE(tsmc->signalHistory[2].firstOfDay);
    EXPECT_EQ(tsmc->signalHistory[2].date, "2024/05/03");
    EXPECT_EQ(list->skippedEntries, 1);
    EXPECT_EQ(Visible(true), (std::vector<bool> { true, true, true, true, true, false, false, false, false }));
}

// In date mode one day is chosen and signals of other days are dropped. The day is that of the
// strategy stocks, or today once 09:00 is reached on a trading day when there are none.
TEST_F(HistoryTest, DateModeFiltersByTheStrategyStocksDateOrTodayAfterTheOpening)
{
    AddHistory("20240506093000" "2330", "2330", "S101", 590);
    AddHistory("20240503093000" "2317", "2317", "S101", 100);
    // An empty strategy-stock list before 09:00: no date, no row.
    center->isTradingDay = true;
    SetMoment(2024, 5, 6, 8, 59);
    list->LoadSignalHistory(true, false, false, -1);
    EXPECT_TRUE(list->Rows().empty());
    SetMoment(2024, 5, 6, 9, 0);
    list->LoadSignalHistory(true, false, false, -1);
    ASSERT_EQ(Codes(), std::vector<std::string> { "2330" });
    // No strategy stock backs this signal, so its row is dimmed; 2317 below has one and is not.
    EXPECT_TRUE(list->Rows()[0]->dimmed);
    EXPECT_TRUE(list->FilterButton(5)->Visible);

    // This record moves the chosen day to 2024/05/03, so 2317 takes the place of 2330 although the
    // clock still stands on 2024/05/06.
    AddStrategyStock("2317", "20240503", 101, 1.5f);
    list->LoadSignalHistory(true, false, false, 0);
    ASSERT_EQ(Codes(), std::vector<std::string> { "2317" });
    EXPECT_FALSE(list->Rows()[0]->dimmed);

    // Neither mode: the strategy stocks, with the alert times of their signals.
    list->LoadSignalHistory(false, false, false, -1);
    ASSERT_EQ(Codes(), std::vector<std::string> { "2317" });
    // The price is the strategy stock's 101 and not the 100 of the signal.
    EXPECT_FLOAT_EQ(list->Rows()[0]->alertPrice, 101);
    EXPECT_EQ(list->Rows()[0]->alertDate, "2024/05/03");
}

// The strategy lists' bar of seven units: the five price buttons share five
// sevenths of it. Each caption fits its button, so neighbouring ranges read
// apart.
TEST_F(HistoryTest, TheSevenUnitBarsPriceCaptionsFitTheirButtons)
{
    AddHistory("20240506093000" "2330", "2330", "S101", 590);
    center->isTradingDay = true;
    SetMoment(2024, 5, 6, 9, 0);
    list->LoadSignalHistory(true, false, false, -1);
    // The sixth button is part of the seven-unit bar alone, so this makes sure that the right
    // layout is being measured.
    ASSERT_TRUE(list->FilterButton(5)->Visible);
    for (int32_t i = 0; i < 6; ++i) {
        VCButton* button = list->FilterButton(i);
        SCOPED_TRACE(button->Caption);
        ASSERT_TRUE(button->Visible);
        // An auto-sizing label with the button's font and caption gives the width the text needs.
        // It must be strictly less than the button's, so the caption does not touch both edges.
        VCLabel measure;
        measure.AutoSize = true;
        measure.Font = button->Font;
        measure.Caption = button->Caption;
        measure.Update();
        EXPECT_LT(measure.Width, button->Width);
    }
}

} // namespace loaders_test
