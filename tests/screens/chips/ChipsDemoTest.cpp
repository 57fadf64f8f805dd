// The broker-flow and institutional-investor pages in a page frame against
// the local demo service (its clock fixed at 2024-05-06 10:30 Taiwan time),
// on a real GL context with their shipped layouts: the request chains, a
// branch pressed, a range picked, a pie's colour, the three periods with
// the crosshair and the funds, failed replies and a refusing token server.
#include "DialogFixture.h"
#include "ChipsDemoFixture.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/text/TextParse.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/chips/AnalyseChipsUI.h"
#include "screens/chips/AnalyseLegalUI.h"
#include "screens/chips/ChipsScreens.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/DrawnLegend.h"
#include "ui/ControlBinding.h"

#include "ChipsSample.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <tuple>

namespace {

std::string Joined(VCHTMLViewer* viewer)
{
    std::string text;
    if (viewer)
        for (const std::string& line : viewer->Document)
            text += line;
    return text;
}

class ChipsDemo : public StockChipsDemo {
protected:
    ChipsDemo() : StockChipsDemo("chips") { }
    void SetUp() override
    {
        StockChipsDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(MakeScreen(chips));
        ASSERT_NO_FATAL_FAILURE(MakeScreen(legal));
    }

    void Show(CustomUI* screen, const std::string& code) { ShowStock(screen, code); }
    VCListBox* List(CustomUI* screen, const char* name)
    {
        return dynamic_cast<VCListBox*>(FindControl(*screen, name));
    }
    uint32_t Pixel(int x, int y) { return ctx->ReadPixel(x, y); }

    AnalyseChipsUI* chips { nullptr };
    AnalyseLegalUI* legal { nullptr };
};

TEST_F(ChipsDemo, TheRegistryMakesBothPages)
{
    RegisterChipsScreens();
    CustomUI* a = MakeAnalysisScreen("AnalyseChipsUI", page);
    CustomUI* b = MakeAnalysisScreen("AnalyseLegalUI", page);
    EXPECT_NE(dynamic_cast<AnalyseChipsUI*>(a), nullptr);
    EXPECT_NE(dynamic_cast<AnalyseLegalUI*>(b), nullptr);
    delete a;
    delete b;
}

// The ranking of the first day button, then a branch pressed in the buy
// list, then a picked range: each answered by the service.
TEST_F(ChipsDemo, RankingBranchAndRangeComeFromTheService)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show(chips, "2330");
    ASSERT_TRUE(RunUntil(chips, [&] { return !chips->bars.empty() && !chips->pairRows.rows.empty(); }));
    EXPECT_EQ(Find(GameCenter::kBrokerTop15Message)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kIndicatorDataMessage)->p1, 0);
    EXPECT_LE(chips->bars.size(), kChipsMostBars);
    EXPECT_LT(chips->bars.front().dateKey, chips->bars.back().dateKey) << "oldest bar first";
    EXPECT_EQ(chips->pairRows.rows.size(), 15u);
    EXPECT_EQ(List(chips, "Top15BuyListBox")->Items.size(), 15u * 4);
    EXPECT_EQ(List(chips, "PkSellListBox")->Items.size(), 15u * 3);
    // The demo's brokers carry the broker table's names.
    EXPECT_FALSE(chips->pairRows.rows[0]->buyer.name.empty());
    ASSERT_EQ(List(chips, "ChipsViewer")->Items.size(), 5u);
    // 主力買賣超 is the shown branches' nets, the 15 buyers' less the 15
    // sellers', and 買賣家數差 the buyers less the sellers among them.
    const std::vector<std::string>& summary = List(chips, "ChipsViewer")->Items;
    EXPECT_EQ(summary[0], GetText(10, chips->pairRows.buyTotal - chips->pairRows.sellTotal) + GetText(50));
    // A side lists the branches that netted a lot or more: at this clock
    // fewer sell 2330 than buy it, and the page pads the shorter side.
    const auto listed = [&](bool buyers) {
        return int32_t(std::count_if(chips->pairRows.rows.begin(), chips->pairRows.rows.end(), [&](const auto& r) {
            return !(buyers ? r->buyer : r->seller).name.empty();
        }));
    };
    EXPECT_EQ(listed(true), 15);
    EXPECT_LT(listed(false), 15);
    EXPECT_EQ(summary[3], GetText(8170, listed(true) - listed(false)));
    EXPECT_TRUE(chips->piesBuilt);
    auto* update = dynamic_cast<VCLabel*>(chips->Control("UpdateLabel"));
    ASSERT_NE(update, nullptr);
    EXPECT_FALSE(update->Caption.empty());
    EXPECT_EQ(update->Caption.find('%'), std::string::npos) << update->Caption;
    // It names the newest institutional day, the day of the newest bar.
    ASSERT_EQ(chips->bars.back().dateKey.size(), 8u);
    EXPECT_NE(update->Caption.find(chips->bars.back().dateKey.substr(4)), std::string::npos) << update->Caption;

    // A buyer pressed: the branch page, the buy side, its days asked.
    VCListBox* buys = List(chips, "Top15BuyListBox");
    buys->RowIndex = 2;
    chips->ChooseFromRanking(buys);
    EXPECT_EQ(chips->functionIndex, 1);
    auto* id = dynamic_cast<VCLabel*>(chips->Control("DetailNameLabel"));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->Caption, chips->pairRows.rows[2]->buyer.id);
    EXPECT_TRUE(dynamic_cast<VCButton*>(chips->Control("TopButton0"))->Down);
    Clear();
    ASSERT_TRUE(RunUntil(chips, [&] { return Find(GameCenter::kBrokerDailyMessage) != nullptr; }));
    Settle(chips);
    EXPECT_EQ(Find(GameCenter::kBrokerDailyMessage)->p1, 0);
    VCListBox* detail = List(chips, "DetailListBox");
    ASSERT_FALSE(detail->Items.empty());
    EXPECT_EQ(detail->Items.size() % 4, 0u);
    EXPECT_NE(Joined(dynamic_cast<VCHTMLViewer*>(chips->Control("StateViewer"))), "");

    // A picked range asks the range's ranking and keeps the range.
    const std::string start = chips->bars[chips->bars.size() - 10].dateKey;
    const std::string end = chips->bars[chips->bars.size() - 3].dateKey;
    Clear();
    chips->ChooseRange(end, start); // given the wrong way round
    EXPECT_EQ(chips->rangeStart, start);
    EXPECT_EQ(chips->rangeEnd, end);
    EXPECT_EQ(chips->dayButtonIndex, -1);
    ASSERT_TRUE(RunUntil(chips, [&] { return Find(GameCenter::kBrokerTop15Message) != nullptr; }));
    Settle(chips);
    EXPECT_EQ(chips->pairRows.rows.size(), 15u);
    size_t inRange = 0;
    for (const ChipsBar& bar : chips->bars)
        inRange += bar.inRange ? 1 : 0;
    EXPECT_EQ(inRange, 8u);
    auto* fromTo = dynamic_cast<VCLabel*>(chips->Control("FromToLabel"));
    EXPECT_EQ(fromTo->Caption, start.substr(4) + " - " + end.substr(4));

    // Another stock: the rankings held for 2330 are not shown for it.
    Clear();
    Show(chips, "2317");
    EXPECT_TRUE(chips->pairRows.rows.empty());
    EXPECT_TRUE(center->brokerTopTable.lists[0].empty());
    ASSERT_TRUE(RunUntil(chips, [&] { return Find(GameCenter::kBrokerTop15Message) != nullptr; }));
}

// The top-15 lists as the service ranks them: the largest net buyer first
// with every net at least one lot, the largest net seller first on the other
// side, and no branch on both sides.
TEST_F(ChipsDemo, TheTop15ListsRankTheLargestNetsFirst)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show(chips, "2330");
    ASSERT_TRUE(RunUntil(chips, [&] { return !chips->pairRows.rows.empty(); }));
    const auto column = [&](const char* name, size_t at) {
        std::vector<std::string> cells;
        const VCListBox* list = List(chips, name);
        for (size_t i = at; i < list->Items.size(); i += 4)
            cells.push_back(list->Items[i]);
        return cells;
    };
    // The rows that name a branch: a side shorter than the other leaves
    // its last rows empty.
    const auto units = [&](const char* name) {
        std::vector<int32_t> lots;
        const std::vector<std::string> names = column(name, 0), cells = column(name, 1);
        for (size_t i = 0; i < cells.size() && i < names.size(); ++i) {
            if (names[i].empty())
                continue;
            int32_t value = 0;
            ParseIntPrefix(cells[i], value);
            lots.push_back(value);
        }
        return lots;
    };
    const std::vector<int32_t> buys = units("Top15BuyListBox"), sells = units("Top15SellListBox");
    ASSERT_EQ(buys.size(), 15u);
    ASSERT_GE(sells.size(), 1u);
    ASSERT_LT(sells.size(), 15u);
    EXPECT_TRUE(std::is_sorted(buys.rbegin(), buys.rend())) << ::testing::PrintToString(buys);
    EXPECT_TRUE(std::is_sorted(sells.begin(), sells.end())) << ::testing::PrintToString(sells);
    EXPECT_GE(*std::min_element(buys.begin(), buys.end()), 1);
    EXPECT_LE(*std::max_element(sells.begin(), sells.end()), -1);
    std::vector<std::string> buyers = column("Top15BuyListBox", 0), sellers = column("Top15SellListBox", 0);
    std::sort(buyers.begin(), buyers.end());
    std::sort(sellers.begin(), sellers.end());
    std::vector<std::string> both;
    std::set_intersection(buyers.begin(), buyers.end(), sellers.begin(), sellers.end(), std::back_inserter(both));
    EXPECT_TRUE(both.empty()) << ::testing::PrintToString(both);
}

// On 1日 each top-15 branch's 均價 lies within the day's low and high
// as the page's own bar of the day tells them, and the summary's 主力集中度
// is a part of the day's volume: a listed, a shipping and an emerging
// stock.
TEST_F(ChipsDemo, TheDaysBranchAveragesAndConcentrationAreFiguresOfTheDay)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    for (const char* code : { "2330", "2603", "7402" }) {
        SCOPED_TRACE(code);
        Clear();
        Show(chips, code);
        ASSERT_TRUE(RunUntil(chips, [&] {
            return !chips->pairRows.rows.empty() && !chips->bars.empty() && chips->bars.back().dateKey == "20240506" &&
                   List(chips, "ChipsViewer")->Items.size() == 5;
        }));
        Settle(chips);
        auto* day = dynamic_cast<VCButton*>(chips->Control("DateTimeButton0"));
        ASSERT_NE(day, nullptr);
        ASSERT_TRUE(day->Down);
        ASSERT_EQ(day->Caption.rfind("1", 0), 0u) << day->Caption;
        const ChipsBar& today = chips->bars.back();
        ASSERT_LT(today.low, today.high);
        size_t read = 0;
        for (const char* name : { "Top15BuyListBox", "Top15SellListBox" }) {
            const std::vector<std::string>& items = List(chips, name)->Items;
            for (size_t i = 0; i + 3 < items.size(); i += 4) {
                if (items[i].empty())
                    continue;
                char* end = nullptr;
                const double average = std::strtod(items[i + 3].c_str(), &end);
                ASSERT_NE(end, items[i + 3].c_str()) << name << " " << items[i] << " " << items[i + 3];
                EXPECT_GE(average, double(today.low) - 0.005) << name << " " << items[i];
                EXPECT_LE(average, double(today.high) + 0.005) << name << " " << items[i];
                ++read;
            }
        }
        EXPECT_GT(read, 0u);
        const std::string& share = List(chips, "ChipsViewer")->Items[1];
        EXPECT_LE(std::fabs(std::strtod(share.c_str(), nullptr)), 100.0) << share;
    }
}

// Failed ranking replies leave the page with its rows; a refused token
// restarts the choice once and then stops.
TEST_F(ChipsDemo, FailuresKeepTheRowsAndARefusingServerDoesNotLoop)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show(chips, "2330");
    ASSERT_TRUE(RunUntil(chips, [&] { return !chips->bars.empty() && !chips->pairRows.rows.empty(); }));
    const size_t bars = chips->bars.size();
    for (const char* fault : { "status500", "empty", "truncated" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/broker/buysellTop15/2330", fault));
        center->brokerTopTable.Clear();
        Clear();
        chips->SelectPeriod(chips->Control("DateTimeButton1"));
        ASSERT_TRUE(RunUntil(chips, [&] { return Find(GameCenter::kBrokerTop15Message) != nullptr; }));
        // Every reply of the round in: a late good one inside the token
        // steps below would count as the server taking the token again.
        ASSERT_TRUE(FinishRound(chips));
        EXPECT_EQ(chips->bars.size(), bars);
        EXPECT_FALSE(List(chips, "Top15BuyListBox")->Items.empty());
    }
    // 401, the token, the choice again; a second 401 is shown, not retried.
    Clear();
    UIMessage refused { GameCenter::kBrokerTop15Message, 401, 0, nullptr, nullptr };
    bool handled = false;
    chips->OnMessage(refused, handled);
    EXPECT_TRUE(chips->tokenAsked);
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kDataTokenMessage));
    Forward(chips);
    handled = false;
    chips->OnMessage(refused, handled);
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    size_t tokens = 0;
    for (const Seen& s : Messages())
        tokens += s.id == GameCenter::kDataTokenMessage ? 1 : 0;
    EXPECT_EQ(tokens, 1u);
}

// A pie whose group bought shows its sector in the rise picture; a group
// with a 0 sum shows only the rest of its circle.
TEST_F(ChipsDemo, PieSectorsTakeTheirPictures)
{
    VisualComponent* board = chips->Control("BoardPanel");
    VisualComponent* circles[4] = { chips->Control("CirclePanel0"), chips->Control("CirclePanel1"),
                                    chips->Control("CirclePanel2"), chips->Control("CirclePanel3") };
    ASSERT_NE(board, nullptr);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(circles[k], nullptr);
        circles[k]->Left = 10 + k * 80;
        circles[k]->Top = 10;
        circles[k]->Width = circles[k]->Height = 64;
    }
    struct Case {
        double trust, foreign, dealer;
        int pie;
        bool rise; // the pixel is in the rise colour, else the rest's
    } cases[] = {
        { 5e6, 0, 0, 0, true },   // the whole circle bought
        { 5e6, 0, 0, 1, false },  // no foreign sum: only its rest
        { 0, 0, 0, 2, false },    // all three 0: the rest pictures
    };
    for (const Case& c : cases) {
        chips->trustSum = c.trust;
        chips->foreignSum = c.foreign;
        chips->dealerSum = c.dealer;
        chips->pies = BuildChipsPieOutlines(c.trust, c.foreign, c.dealer);
        display->Clear(0xFF000000);
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        chips->PaintPies(board);
        display->EndFrame();
        const uint32_t pixel = Pixel(10 + c.pie * 80 + 32, 10 + 40);
        const int r = pixel & 255, g = (pixel >> 8) & 255;
        if (c.rise)
            EXPECT_TRUE(r > 200 && g < 90) << c.pie << " " << std::hex << pixel;
        else
            EXPECT_TRUE(r < 90 && g > 40 && g < 90) << c.pie << " " << std::hex << pixel;
    }
}

// Day, week and month from the service, each with the crosshair and the
// funds list; weeks reach further back than days, months than weeks.
// What a member reads on the institutional page of 2330: the legend of the
// newest day of the daily reply, the newest day's foreign net in red for a
// buy, and the table newest first, each day's total the sum of its three
// groups, a buy in red and a sell in green.
TEST_F(ChipsDemo, TheInstitutionalPageReadsTheRepliesNewestFirst)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show(legal, "2330");
    ASSERT_TRUE(RunUntil(legal, [&] { return !legal->bars.empty(); }));
    Settle(legal);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName("20240506");
    RefPtr<GameCenter::CandleChartData> before = center->dailyKLine.FindByName("20240503");
    ASSERT_TRUE(newest && before);
    EXPECT_TRUE(LegendReadsBar(frame, "05/06", *newest, before.Get()));
    const size_t foreign = frame.Find("外資買超 ");
    ASSERT_LT(foreign + 1, frame.texts.size()) << frame.Joined();
    EXPECT_EQ(frame.texts[foreign + 1].text, "1435");
    EXPECT_TRUE(IsRisingRed(frame.texts[foreign + 1].colour));
    const size_t table = frame.Find("日期"); // the table's first heading
    const size_t days[3] = { frame.Find("05/06", table), frame.Find("05/03", table), frame.Find("05/02", table) };
    EXPECT_LT(days[0], days[1]) << frame.Joined();
    EXPECT_LT(days[1], days[2]) << frame.Joined();
    for (size_t day : days) {
        ASSERT_LT(day + 4, frame.texts.size()) << frame.Joined();
        int total = 0;
        for (size_t k = 1; k <= 4; ++k) {
            const DrawnText& cell = frame.texts[day + k];
            const int value = std::atoi(cell.text.c_str());
            if (k < 4) {
                total += value;
            } else {
                EXPECT_EQ(value, total) << frame.texts[day].text;
            }
            if (value != 0) {
                EXPECT_TRUE(value > 0 ? IsRisingRed(cell.colour) : IsFallingGreen(cell.colour))
                    << frame.texts[day].text << " " << cell.text << " " << std::hex << cell.colour;
            }
        }
    }
    EXPECT_EQ(frame.texts[days[0] + 1].text, "1435");
    EXPECT_EQ(frame.texts[days[2] + 1].text, "-5515");
}

TEST_F(ChipsDemo, TheInstitutionalPageInEachPeriod)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    std::string oldest[3];
    for (int period = 0; period < 3; ++period) {
        SCOPED_TRACE(period);
        Clear();
        legal->period = period;
        Show(legal, "2330");
        ASSERT_TRUE(RunUntil(legal, [&] { return !legal->bars.empty(); }));
        oldest[period] = legal->bars.front().date; // "yyyy/mm/dd"
        EXPECT_LE(legal->visibleCount, int32_t(legal->bars.size()));
        EXPECT_EQ(legal->ScrollBar()->Position, legal->ScrollBar()->Max) << "the newest bars shown";
        // The crosshair on a bar writes its legend at the next Update.
        VisualComponent* chart = legal->Control("ChartPanel");
        legal->OnChartDoubleClick(chart->Width / 2, chart->Height / 2);
        ASSERT_TRUE(legal->crosshairOn);
        legal->Update(0.05f);
        const std::string legend = Joined(legal->Description());
        const LegalBar& chosen = legal->bars[size_t(legal->FirstVisible() + legal->selectedBar)];
        EXPECT_NE(legend.find(chosen.shortDate), std::string::npos) << legend;
        legal->OnChartDoubleClick(0, 0);
        EXPECT_FALSE(legal->crosshairOn);
        // The funds: at most 20, their names escaped into the summary.
        legal->OnFuncButton(legal->Control("FuncButton1"));
        VCListBox* funds = List(legal, "FundsListBox");
        ASSERT_NE(funds, nullptr);
        EXPECT_TRUE(funds->Visible);
        EXPECT_FALSE(List(legal, "DetailListBox")->Visible);
        EXPECT_LE(funds->Items.size(), 20u * 5);
        EXPECT_FALSE(funds->Items.empty());
        const std::string summary = Joined(dynamic_cast<VCHTMLViewer*>(legal->Control("Description")));
        EXPECT_EQ(summary.find("<成長>"), std::string::npos) << summary;
        legal->OnFuncButton(legal->Control("FuncButton0"));
    }
    EXPECT_EQ(Find(GameCenter::kStockFundHoldingsMessage)->p1, 0);
    EXPECT_LT(oldest[1], oldest[0]);
    EXPECT_LT(oldest[2], oldest[1]);

    // Failed replies keep the bars.
    const size_t bars = legal->bars.size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10002a/2330", fault));
        center->corporateData.Clear();
        Clear();
        legal->OnDateButton(legal->Control("DateButton0"));
        ASSERT_TRUE(RunUntil(legal, [&] { return Find(GameCenter::kCorporateMessage) != nullptr; }));
        Settle(legal);
        EXPECT_GE(legal->bars.size(), bars > 0 ? 1u : 0u);
    }
}

// The daily K-line reply with a price past 2^31 in every third number, the
// cells hit moving on with each reply: a bar at such a price makes no day,
// so the price axis keeps to the stock's prices (or is not drawn when no
// day is left) and never reads 2147483648 or 3000000000.
TEST_F(ChipsDemo, ThePriceAxisDrawsNoPriceNoStockTradesAt)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2330", "extreme-past31"));
        center->dailyKLine.Clear();
        Clear();
        Show(legal, "2330");
        ASSERT_TRUE(RunUntil(legal, [&] { return Replied(GameCenter::kKLineMessage); }));
        Settle(legal);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        for (const LegalBar& bar : legal->bars)
            for (float price : { bar.open, bar.high, bar.low, bar.close, bar.ma5, bar.ma20, bar.ma60 })
                EXPECT_LT(price, 100000.0f) << bar.date;
        for (const auto& tick : legal->scales.ticks) {
            EXPECT_TRUE(frame.Has(tick.text)) << tick.text << " not drawn: " << frame.Joined();
            EXPECT_LT(std::atof(tick.text.c_str()), 100000.0) << tick.text;
        }
        for (const char* figure : { "2147483648", "3000000000", "3e+09" })
            EXPECT_EQ(frame.FindPiece(figure), frame.texts.size()) << frame.Joined();
        Show(legal, "2317");
        ASSERT_TRUE(RunUntil(legal, [&] { return Idle(); }));
    }
}

} // namespace

namespace {

// One frame of the institutional page: a rising candle in the rise red, a
// falling one in the palette's #31A931.
TEST_F(ChipsDemo, InstitutionalCandlesAndRowsInTheirColours)
{
    Show(legal, "2330");
    legal->klineChain.Stop();
    FillChipsSample(*center, "2330", 200);
    legal->Rebuild();
    ASSERT_FALSE(legal->bars.empty());
    VisualComponent* chart = legal->Control("ChartPanel");
    ASSERT_NE(chart, nullptr);
    chart->Left = 8;
    chart->Top = 8;
    chart->Width = 200;
    chart->Height = 200;
    legal->OnRegionWheel(nullptr, 0, 0, float(legal->visibleCount - 10));
    ASSERT_EQ(legal->visibleCount, 10);
    legal->slotWidth = 20;
    // No average lines across the bodies read.
    for (LegalBar& b : legal->bars)
        b.ma5 = b.ma20 = b.ma60 = 0;
    legal->Rescale();
    display->Clear(0xFF000000);
    display->BeginFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    legal->PaintChart(chart);
    display->EndFrame();
    const int32_t first = legal->FirstVisible();
    int checked = 0;
    for (int32_t i = 0; i < 10; ++i) {
        const LegalBar& b = legal->bars[size_t(first + i)];
        if (std::fabs(b.close - b.open) * 200 / (legal->scales.priceTop - legal->scales.priceBottom) < 4)
            continue;
        const int x = 8 + int(legal->SlotCentre(i)) + 4;
        const int y = 8 + int(legal->PriceY((b.open + b.close) / 2, 200));
        const uint32_t pixel = Pixel(x, y);
        const int r = pixel & 255, g = (pixel >> 8) & 255, bl = (pixel >> 16) & 255;
        if (b.close > b.open)
            EXPECT_TRUE(r == 225 && g == 59 && bl == 59) << i << " " << std::hex << pixel;
        else
            EXPECT_TRUE(r == 49 && g == 169 && bl == 49) << i << " " << std::hex << pixel;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace

namespace {

// (red, green, blue) of a label's text colour, 0 to 255.
std::tuple<int, int, int> Rgb255(const VCColor& c)
{
    return { int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)) };
}

// Each period button shows its own period: the top-15 lists the service
// ranked for that many days, and under the foreign and the trust label the
// net amounts of those groups over that many of the newest days, red for a
// net buy and green for a net sell.
TEST_F(ChipsDemo, EachPeriodShowsItsOwnRankingAndEachGroupsSumUnderItsLabel)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show(chips, "2330");
    auto caption = [&](const char* name) { return dynamic_cast<VCLabel*>(chips->Control(name))->Caption; };
    ASSERT_TRUE(RunUntil(chips, [&] { return !chips->pairRows.rows.empty() && !caption("ForeignLabel").empty(); }));
    Settle(chips);
    auto colour = [&](const char* name) { return Rgb255(dynamic_cast<VCLabel*>(chips->Control(name))->Font.TextColor); };
    // The group's net amount over the newest `days` rows of the reply, as the
    // member reads it: its size, and its sign in the colour.
    auto expectSum = [&](const char* label, int32_t days, double GameCenter::CorporateData::*column) {
        double sum = 0;
        RefMutexLock lock(center->corporateData.mutex());
        ASSERT_GE(center->corporateData.Count(), size_t(days));
        for (int32_t i = 0; i < days; ++i)
            sum += double(center->corporateData.At(size_t(i)).Get()->*column) * 1000;
        ASSERT_NE(sum, 0) << label << " " << days;
        std::string text;
        FormatAmountWithUnit(text, 2, false, std::fabs(sum));
        EXPECT_EQ(caption(label), text) << label << " " << days;
        EXPECT_EQ(colour(label), sum > 0 ? std::make_tuple(225, 59, 59) : std::make_tuple(49, 169, 49))
            << label << " " << days;
    };
    std::vector<std::vector<std::string>> rankings;
    for (const char* name : { "DateTimeButton0", "DateTimeButton3", "DateTimeButton4", "DateTimeButton5" }) {
        SCOPED_TRACE(name);
        auto* button = dynamic_cast<VCButton*>(chips->Control(name));
        ASSERT_NE(button, nullptr);
        int32_t days = 0;
        ParseIntPrefix(button->Caption, days); // "5日"
        ASSERT_GT(days, 0);
        if (name != std::string("DateTimeButton0")) {
            Clear();
            button->ClickHandler(button);
            ASSERT_TRUE(RunUntil(chips, [&] { return Find(GameCenter::kBrokerTop15Message) != nullptr; }));
            Settle(chips);
        }
        EXPECT_TRUE(button->Down);
        const std::vector<std::string>& buys = List(chips, "Top15BuyListBox")->Items;
        ASSERT_EQ(buys.size(), 15u * 4);
        for (const auto& before : rankings)
            EXPECT_NE(buys, before) << "a period shows another period's ranking";
        rankings.push_back(buys);
        expectSum("ForeignLabel", days, &GameCenter::CorporateData::cell8);
        expectSum("CreditLabel", days, &GameCenter::CorporateData::cell15);
        expectSum("SelfLabel", days, &GameCenter::CorporateData::cell22);
        // The summary's 主力買賣超 and its 集中度, the period's own: the
        // concentration is that net's part of the period's volume, so it
        // shares the net's sign and is no more than the whole.
        const std::vector<std::string>& summary = List(chips, "ChipsViewer")->Items;
        ASSERT_EQ(summary.size(), 5u);
        const long net = std::strtol(summary[0].c_str(), nullptr, 10);
        const double share = std::strtod(summary[1].c_str(), nullptr);
        EXPECT_EQ(summary[0], GetText(10, chips->pairRows.buyTotal - chips->pairRows.sellTotal) + GetText(50));
        EXPECT_EQ(net > 0, share > 0) << summary[0] << " " << summary[1];
        EXPECT_EQ(net < 0, share < 0) << summary[0] << " " << summary[1];
        EXPECT_LE(std::fabs(share), 100.0) << summary[1];
    }
}

// A branch picked in either top-15 list opens the branch page on its own
// side: a seller on the sell side with the seller's id, a buyer on the buy
// side with the buyer's; the ids are those the service gave the names.
TEST_F(ChipsDemo, APickedBranchOpensOnItsOwnSide)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show(chips, "2330");
    ASSERT_TRUE(RunUntil(chips, [&] { return !chips->pairRows.rows.empty(); }));
    Settle(chips);
    const int slot = GameCenter::BrokerTopTable::DayIndex(1);
    ASSERT_GE(slot, 0);
    struct Case {
        const char* list;
        int row;
        int side; // the list of the reply, and the side button down
    } cases[] = { { "Top15SellListBox", 3, 1 }, { "Top15BuyListBox", 4, 0 }, { "PkSellListBox", 0, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        VCListBox* list = List(chips, c.list);
        ASSERT_NE(list, nullptr);
        const int32_t columns = list->Columns();
        // The name the member reads on the row: the first cell of a top-15
        // row, the last of a comparison row.
        const std::string name = list->Items.at(size_t(c.row * columns + (columns == 4 ? 0 : columns - 1)));
        std::string id;
        for (const GameCenter::BrokerTradeEntry& entry : center->brokerTopTable.lists[2 * slot + c.side])
            if (entry.broker_name == name)
                id = entry.broker_id;
        ASSERT_FALSE(id.empty()) << name;
        list->RowIndex = c.row;
        chips->ChooseFromRanking(list);
        EXPECT_EQ(chips->functionIndex, 1);
        EXPECT_EQ(dynamic_cast<VCLabel*>(chips->Control("DetailNameLabel"))->Caption, id);
        EXPECT_EQ(dynamic_cast<VCButton*>(chips->Control("TopButton1"))->Down, c.side == 1);
        EXPECT_EQ(dynamic_cast<VCButton*>(chips->Control("TopButton0"))->Down, c.side == 0);
    }
}

} // namespace

namespace {

// Each group's row on the institutional page says one thing four ways: the
// title's word (買超, 賣超) and its figure's colour, the newest day's figure
// in the table and its colour, and the newest day's bar in its row, red
// above the middle for a buy and green below it for a sale.
TEST_F(ChipsDemo, EachGroupsWordFigureTableAndBarAgreeOnTheNewestDay)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    const char* const groups[3] = { "外資", "投信", "自營商" };
    int sales = 0, buys = 0;
    for (const char* code : { "2603", "2330" }) {
        SCOPED_TRACE(code);
        Clear();
        Show(legal, code);
        ASSERT_TRUE(RunUntil(legal, [&] { return !legal->bars.empty(); }));
        Settle(legal);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const size_t table = frame.Find("日期");
        const size_t newest = frame.Find("05/06", table);
        ASSERT_LT(newest + 3, frame.texts.size()) << frame.Joined();

        // The rows' bars, the newest ten in 20 pixels each inside the context.
        VisualComponent* rows = legal->Control("BigPanel");
        ASSERT_NE(rows, nullptr);
        legal->OnRegionWheel(nullptr, 0, 0, float(legal->visibleCount - 10));
        ASSERT_EQ(legal->visibleCount, 10);
        legal->slotWidth = 20;
        legal->Rescale();
        rows->Left = 8;
        rows->Top = 8;
        rows->Width = 200;
        rows->Height = 240;
        display->Clear(0xFF000000);
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        legal->PaintInstitutionalPanel(rows);
        display->EndFrame();
        const int32_t dateHeight = legal->Control("DateLabel") ? legal->Control("DateLabel")->Height : 0;
        const int32_t titleHeight = legal->Control("LargeNameLabel") ? legal->Control("LargeNameLabel")->Height : 0;
        const int32_t m = (rows->Height - dateHeight) / 3;
        const int x = 8 + int(legal->SlotCentre(9));

        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(groups[k]);
            const DrawnText& cell = frame.texts[newest + 1 + size_t(k)];
            const int figure = std::atoi(cell.text.c_str());
            const bool bought = frame.Has(std::string(groups[k]) + "買超 ");
            const bool sold = frame.Has(std::string(groups[k]) + "賣超 ");
            const size_t title = frame.Find(std::string(groups[k]) + (figure < 0 ? "賣超 " : "買超 "));
            if (figure == 0) {
                EXPECT_FALSE(bought || sold) << frame.Joined();
                continue;
            }
            ASSERT_LT(title + 1, frame.texts.size()) << cell.text << " under a title of the other word: " << frame.Joined();
            EXPECT_FALSE(bought && sold);
            EXPECT_EQ(frame.texts[title + 1].text, std::to_string(std::abs(figure)));
            EXPECT_TRUE(figure > 0 ? IsRisingRed(frame.texts[title + 1].colour) : IsFallingGreen(frame.texts[title + 1].colour))
                << std::hex << frame.texts[title + 1].colour;
            EXPECT_TRUE(figure > 0 ? IsRisingRed(cell.colour) : IsFallingGreen(cell.colour)) << std::hex << cell.colour;
            (figure > 0 ? buys : sales) += 1;
            // The bar: a pixel beside the row's middle on the side of the figure.
            const int middle = 8 + titleHeight + k * m + (m - titleHeight) / 2;
            const int bound = legal->scales.rowBound[k];
            ASSERT_GT(bound, 0);
            if (std::abs(figure) * ((m - titleHeight) / 2) / bound < 3)
                continue; // too short a bar to read
            const uint32_t pixel = Pixel(x, figure > 0 ? middle - 2 : middle + 2);
            EXPECT_TRUE(figure > 0 ? IsRisingRed(pixel) : IsFallingGreen(pixel)) << std::hex << pixel;
            const uint32_t other = Pixel(x, figure > 0 ? middle + 2 : middle - 2);
            EXPECT_FALSE(IsRisingRed(other) || IsFallingGreen(other)) << std::hex << other;
        }
    }
    EXPECT_GT(buys, 0);
    EXPECT_GT(sales, 0) << "the demo's 2603 sells on the newest day";
}

} // namespace
