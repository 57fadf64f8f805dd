// The overview's requests against the local demo service (its clock fixed
// at 2024-05-06 10:30 Taiwan time), on a real GL context: every panel's data
// arrives, a 401 renews the token and the token's reply runs every request
// again, a stock's own institutional rows leave the market's figures shown,
// and failed replies leave the panels with what they showed.
#include "support/ScreenDemoFixture.h"
#include "support/DrawnTexts.h"
#include "screens/pageframe/StockListDrawn.h"
#include "support/HostileNumbers.h"
#include "support/SmallTexts.h"
#include "DialogFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/tables/FuturePreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "net/RealtimeStockStore.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/TextDrawn.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "screens/market/MarketQuomUI.h"
#include "screens/market/MarketCalendarUI.h"
#include "screens/market/MarketUI.h"
#include "screens/market/RiseFallPageframeUI.h"
#include "ui/ControlBinding.h"
#include "screens/market/TopStockUI.h"
#include "screens/market/VolumePageframeUI.h"
#include "net/PlendorStomp.h"
#include "engine/tables/StockPreset.h"
#include <map>
#include <regex>
#include "screens/market/ViewExponentUI.h"
#include "screens/market/MarketZorvaUI.h"
#include "net/SubscribedStock.h"
#include "support/QuoteFeed.h"
#include "support/FeedDemo.h"
#include "support/FeedTicks.h"
#include "net/LumenfallFutureStomp.h"
#include "graphics/controls/VCListBox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class MarketDemo : public FrameScreenDemo {
protected:
    MarketDemo()
    {
        demo.folder = "market";
        demo.profile = false;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        FuturePreset::Table().Clear();
        FuturePreset::Table().SetKeyColumn(2);
        FuturePreset::Table().RegisterPrototype(new FuturePreset);
        ASSERT_TRUE(FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true));
        view = new MarketUI();
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        if (view)
            view->Release();
        FuturePreset::Table().Clear();
        FrameScreenDemo::TearDown();
    }
    // Frames of 50 ms (the countdowns run), each message handed on to the
    // screen as its window would, until `done`.
    bool RunUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            Forward();
            context->Manager()->Update(0.05f);
            return done();
        });
    }
    void Forward()
    {
        const std::vector<Seen>& seen = Messages();
        if (m_forwarded > seen.size())
            m_forwarded = 0;
        for (; m_forwarded < seen.size(); ++m_forwarded) {
            // A copy: a handler may record more messages, which moves the list.
            const Seen s = seen[m_forwarded];
            UIMessage message = s.text.empty() ? UIMessage { s.id, s.p1, s.p2, nullptr, nullptr }
                                               : UIMessage::WithText(s.id, s.text, s.p2);
            bool handled = false;
            view->OnMessage(message, handled);
            if (page) {
                handled = false;
                page->OnMessage(message, handled);
            }
        }
    }
    void Clear()
    {
        ClearMessages();
        m_forwarded = 0;
    }
    std::string Caption(const char* name) const
    {
        VCObject* entry = view->Controls().FindByName(name);
        auto* label = entry ? dynamic_cast<VCLabel*>(entry->GetComponent()) : nullptr;
        return label ? label->Caption : std::string();
    }
    bool AllArrived() const
    {
        return !view->SectorRows().empty() && !view->WeightRows().empty() && !view->Buckets().empty() &&
               !view->FuturesRows().empty() && Caption("ForeignLabel") != "-" && Caption("CorporateLabel") != "-" &&
               Caption("NetFlow1Label") != "-" && view->TrendMax() > 0;
    }
    std::string Described() const
    {
        std::string text;
        for (const Seen& s : Messages())
            text += std::to_string(s.id) + "(" + std::to_string(s.p1) + ") ";
        text += "| sectors " + std::to_string(view->SectorRows().size()) + " weights " +
                std::to_string(view->WeightRows().size()) + " buckets " + std::to_string(view->Buckets().size()) +
                " futures " + std::to_string(view->FuturesRows().size()) + " foreign " + Caption("ForeignLabel") +
                " corporate " + Caption("CorporateLabel") + " flow " + Caption("NetFlow1Label") + " trend " +
                std::to_string(view->TrendMax());
        return text;
    }

    // What `draw` returns with the screens laid out at the design size, the
    // size the display's unscaled texts are drawn for: laid out at the
    // desktop's 800 px, a long name has no room at a readable size.
    template<typename Draw>
    auto DrawnAtDesignSize(const Draw& draw)
    {
        int32_t width = 0, height = 0;
        context->Manager()->GetScreenSize(width, height);
        context->Manager()->Resize(DesignSize::Width, DesignSize::Height);
        auto drawn = draw();
        context->Manager()->Resize(width, height);
        return drawn;
    }
    // The texts one frame of the screen draws, in their order.
    std::vector<std::string> DrawnTexts()
    {
        return DrawnAtDesignSize([&] {
            std::vector<std::string> drawn;
            TextDrawnHook() = [&](const std::string& t) { drawn.push_back(t); };
            display->BeginFrame();
            context->Manager()->Draw();
            display->EndFrame();
            TextDrawnHook() = nullptr;
            return drawn;
        });
    }

    MarketUI* view { nullptr };
    UI* page { nullptr }; // a further screen the messages go to
    size_t m_forwarded { 0 };
};

TEST_F(MarketDemo, EveryPanelGetsItsData)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    EXPECT_EQ(view->SortedBy(), MarketUI::SectorNetFlow);
    // The demo ranks the stock futures of the futures table.
    for (const market::FuturesRow& row : view->FuturesRows())
        EXPECT_EQ(row.destination.rfind("/topic/futures.", 0), 0u) << row.destination;
    // A holiday (no trading-day flag): each stamped request once.
    for (MarketUI::Stamp s : { MarketUI::StampSector, MarketUI::StampMoneyFlow, MarketUI::StampUpDown })
        EXPECT_FALSE(view->StampText(s).empty()) << s;
}

// The weight stocks and the stock futures of the demo's replies before any
// quote of theirs (no feed here): no row is drawn as a line of zeros; a
// weight stock is listed once its quote is in, with its change.
TEST_F(MarketDemo, RowsWaitForTheirQuotesRatherThanShowingZeros)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    auto frame = [&] { return DrawnTexts(); };
    auto has = [](const std::vector<std::string>& drawn, const std::string& text) {
        return std::find(drawn.begin(), drawn.end(), text) != drawn.end();
    };
    std::vector<std::string> drawn = frame();
    for (const market::FuturesRow& row : view->FuturesRows())
        EXPECT_FALSE(has(drawn, row.name)) << row.name << " listed before its quote";
    EXPECT_FALSE(has(drawn, "0.00(0.00%)"));
    for (const market::WeightRow& row : view->WeightRows())
        EXPECT_FALSE(has(drawn, row.name)) << row.name << " listed before its quote";
    EXPECT_FALSE(has(drawn, "0.00%"));

    // One weight stock's quote, through the quote store as the feed files it.
    ASSERT_FALSE(view->WeightRows().empty());
    const market::WeightRow first = view->WeightRows().front();
    // The change drawn beside its name once the quote is in.
    auto changeOf = [&](const std::string& match, const std::string& limits) {
        GetRealtimeStockStore().Clear();
        FeedQuoteThroughStore(first.symbol, match, limits);
        for (market::WeightRow& row : view->MutableWeightRows())
            view->RefreshWeightRow(row);
        const std::vector<std::string> shown = frame();
        const auto name = std::find(shown.begin(), shown.end(), first.name);
        return name == shown.end() || name + 1 == shown.end() ? std::string("(not drawn)") : *(name + 1);
    };
    EXPECT_EQ(changeOf("101.00,1,100,0,20240506103000,100.50,101.00", "110,90,100"), "+1.00%");
    // A change whose percent shows as 0.00 (0.05 under 1085.05) is no
    // change: never "-0.00%".
    EXPECT_EQ(changeOf("1085.00,1,100,0,20240506103000,1084.95,1085.00", "1193.55,976.55,1085.05"), "0.00%");
    GetRealtimeStockStore().Clear();
}

// Fewer quoted weight stocks than the two halves hold: the left half lists
// the risers from the highest down, the right the rest from the lowest up,
// and no stock is listed in both.
TEST_F(MarketDemo, TheWeightHalvesPartWhereTheyMeetAndListEachStockOnce)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    ASSERT_GE(view->WeightRows().size(), 4u);
    std::vector<market::WeightRow> rows(view->WeightRows().begin(), view->WeightRows().begin() + 4);
    const char* matches[4] = { "101.00", "103.00", "98.00", "99.50" };
    GetRealtimeStockStore().Clear();
    for (size_t k = 0; k < 4; ++k)
        FeedQuoteThroughStore(rows[k].symbol, std::string(matches[k]) + ",1,100,0,20240506103000,99.00,101.00",
                              "110,90,100");
    for (market::WeightRow& row : view->MutableWeightRows())
        view->RefreshWeightRow(row);
    view->SortWeightRows();
    const std::vector<std::string> drawn = DrawnTexts();
    GetRealtimeStockStore().Clear();
    std::vector<std::string> shown;
    for (size_t i = 0; i + 1 < drawn.size(); ++i)
        for (const market::WeightRow& row : rows)
            if (drawn[i] == row.name) {
                shown.push_back(drawn[i] + " " + drawn[i + 1]);
                break;
            }
    const std::vector<std::string> expected = { rows[1].name + " +3.00%", rows[0].name + " +1.00%",
                                                rows[2].name + " -2.00%", rows[3].name + " -0.50%" };
    EXPECT_EQ(shown, expected);
}

TEST_F(MarketDemo, AnExpiredTokenIsRenewedAndItsReplyRunsEveryRequestAgain)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    // The follow-up requests of the first round (the trend line after the
    // counts) answer first: a late reply would stamp its panel anew.
    ASSERT_TRUE(RunUntil([&] { return connection->InFlightCount() == 0; })) << Described();
    ASSERT_TRUE(ArmFault("nydra2-api/api/realtime/upDownCount", "unauthorized"));
    Clear();
    UIMessage rearm { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
    bool handled = false;
    view->OnMessage(rearm, handled);
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kUpDownCountMessage) != nullptr; })) << Described();
    EXPECT_EQ(Find(GameCenter::kUpDownCountMessage)->p1, 401);
    // The 401 asked for a token; its reply re-arms every request.
    Clear();
    ASSERT_TRUE(RunUntil([&] {
        return Find(GameCenter::kDataTokenMessage) && Find(GameCenter::kSectorShortRankingMessage) &&
               Find(GameCenter::kUpDownTrendlineMessage) && Find(GameCenter::kMoneyFlowMessage) &&
               Find(222);
    })) << Described();
    EXPECT_EQ(Find(GameCenter::kDataTokenMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kUpDownCountMessage)->p1, 0);
}

TEST_F(MarketDemo, AStocksInstitutionalRowsLeaveTheMarketsFiguresShown)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    const std::string corporate = Caption("CorporateLabel"), update = Caption("UpdateLabel");
    // The detail page of a stock asks for that stock's rows.
    Clear();
    ASSERT_TRUE(center->RequestCorporateData("2330", 20, false, false, "ViewDetailUI"));
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kCorporateMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kCorporateMessage)->p1, 0);
    EXPECT_EQ(Caption("CorporateLabel"), corporate);
    EXPECT_EQ(Caption("UpdateLabel"), update);
}

TEST_F(MarketDemo, FailedRepliesLeaveThePanelsWithWhatTheyShowed)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    const size_t sectors = view->SectorRows().size(), buckets = view->Buckets().size();
    const std::string foreign = Caption("ForeignLabel");
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        for (const char* path : { "nydra2-api/api/realtime/upDownCount", "nydra2-api/api/realtime/mainSectorShortRanking",
                                  "nydra2-api/api/data/BU1-10005b" })
            ASSERT_TRUE(ArmFault(path, fault));
        center->marketCorporateData.Clear();
        Clear();
        UIMessage rearm { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
        bool handled = false;
        view->OnMessage(rearm, handled);
        ASSERT_TRUE(RunUntil([&] {
            return Find(GameCenter::kUpDownCountMessage) && Find(GameCenter::kSectorShortRankingMessage) &&
                   Find(GameCenter::kMarketCorporateMessage);
        })) << Described();
        EXPECT_EQ(view->Buckets().size(), buckets);
        EXPECT_GE(view->SectorRows().size(), sectors / 2);
        EXPECT_EQ(Caption("ForeignLabel"), foreign);
        // Drawing what is left works.
        display->BeginFrame();
        context->Manager()->Draw();
        display->EndFrame();
    }
}

// In trading hours the overview asks for its sectors, breadth, money flow
// and stock futures ranking again every half minute, mostly getting the
// same figures: such a round marks no redraw. A round whose reply changes
// what a panel shows marks one.
TEST_F(MarketDemo, ARoundOfRepliesWithTheSameFiguresDrawsNothing)
{
    // The demo's day at 10:30 Taiwan time, inside the session.
    ClockSourceScope clock([] { return time_t(1714962600); });
    ASSERT_TRUE(center->RequestIsTradingDay(false, "MarketUI"));
    ASSERT_TRUE(RunUntil([&] { return center->isTradingDay; }));
    ASSERT_TRUE(RunUntil([&] { return AllArrived() && Idle(); })) << Described();
    // A round: the half minute passes, every reply comes and is read, and a
    // few frames follow.
    const auto roundMarks = [&] {
        Clear();
        const uint64_t before = RedrawGeneration();
        context->Manager()->Update(30);
        int frames = 0;
        const bool replied = RunUntil([&] {
            return Find(GameCenter::kMoneyFlowMessage) && Find(GameCenter::kUpDownTrendlineMessage) &&
                   Find(GameCenter::kSectorShortRankingMessage) && Idle() && ++frames > 20;
        });
        EXPECT_TRUE(replied) << Described();
        return RedrawGeneration() != before;
    };
    // The first round after the first replies may still settle the panels.
    roundMarks();
    EXPECT_FALSE(roundMarks()) << "the same figures again drew the window";
    EXPECT_FALSE(roundMarks()) << "the same figures again drew the window";

    // One reply of the round with other figures: what it changed is drawn.
    const struct {
        const char* path;
        const char* fault;
    } cases[] = {
        { "nydra2-api/api/realtime/mainSectorShortRanking", "shortrows" },
        { "nydra2-api/api/realtime/moneyFlow", "hostilenumbers" },
        { "nydra2-api/api/realtime/upDownCount", "hostilenumbers" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::vector<std::string> drawn = DrawnTexts();
        ASSERT_TRUE(ArmFault(c.path, c.fault));
        EXPECT_TRUE(roundMarks()) << "a changed figure was not drawn";
        EXPECT_NE(DrawnTexts(), drawn) << "the reply changed nothing on the screen";
        // The figures as they were, drawn again.
        EXPECT_TRUE(roundMarks());
        EXPECT_FALSE(roundMarks());
    }
}

// One HTTP 500 on the first breadth count: one box, and the count is asked
// again by itself until the breadth panel holds its buckets.
TEST_F(MarketDemo, AFailedBreadthCountIsToldOnceThenTheBucketsFill)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/realtime/upDownCount", "status500"));
    EXPECT_TRUE(ToldOnceThenFilled(view, [&] { return !view->Buckets().empty(); }));
}

// The top-stock list the overview opens next, made where the test can read
// it (the maker takes no state of its own).
TopStockUI*& CatchTopStockList()
{
    static TopStockUI* opened = nullptr;
    opened = nullptr;
    MarketUI::SetTopStockMaker(
        [] { return opened = new TopStockUI(); },
        [](CustomUI* child, const std::vector<std::string>& symbols) { static_cast<TopStockUI*>(child)->SetSymbols(symbols); });
    return opened;
}

// The top-stock list opened from the overview keeps its rows when the
// overview's next requests fail, and opened again it lists the same stocks.
TEST_F(MarketDemo, TheTopStockListKeepsItsRowsThroughFailedReplies)
{
    TopStockUI*& opened = CatchTopStockList();
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    // The weight stocks' quotes, as the stock feed (not run here) brings
    // them: a row is listed once it has one.
    GetRealtimeStockStore().Clear();
    for (const market::WeightRow& row : view->WeightRows())
        FeedQuoteThroughStore(row.symbol, "101.00,1,100,0,20240506103000,100.50,101.00", "110,90,100");
    auto quoteRows = [&] {
        for (market::WeightRow& row : view->MutableWeightRows())
            view->RefreshWeightRow(row);
    };
    quoteRows();
    view->OnTop50Button(nullptr);
    ASSERT_NE(opened, nullptr);
    auto symbols = [&opened] {
        std::vector<std::string> listed;
        for (const TopStockRow& row : opened->Rows())
            listed.push_back(row.symbol);
        std::sort(listed.begin(), listed.end());
        return listed;
    };
    const std::vector<std::string> shown = symbols();
    ASSERT_FALSE(shown.empty());
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        center->etf0050Codes.clear();
        for (const char* path : { "nydra2-api/api/data/BU1-10010a", "nydra2-api/api/realtime/mainSectorShortRanking" })
            ASSERT_TRUE(ArmFault(path, fault));
        Clear();
        UIMessage rearm { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
        bool handled = false;
        view->OnMessage(rearm, handled);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kEtf0050CodesMessage) != nullptr; })) << Described();
        RunUntil([&] { return connection->InFlightCount() == 0; });
        quoteRows();
        EXPECT_EQ(symbols(), shown);
        // Opened again, it lists the overview's weight stocks: the same ones
        // unless the reply's whole rows were taken (short rows end the list).
        view->OnTop50Button(nullptr);
        std::vector<std::string> weights;
        for (const market::WeightRow& row : view->WeightRows())
            if (!row.noQuote)
                weights.push_back(row.symbol);
        std::sort(weights.begin(), weights.end());
        EXPECT_EQ(symbols(), weights);
        if (std::string(fault) != "shortrows") {
            EXPECT_EQ(symbols(), shown);
        }
        display->BeginFrame();
        context->Manager()->Draw();
        display->EndFrame();
    }
    MarketUI::SetTopStockMaker(nullptr, nullptr);
    GetRealtimeStockStore().Clear();
}

// The top-50 ranking as a member reads it: each half's headings left to
// right, then each weight stock under them with its change and rate as the
// feed's quote gives them, the rises from the top of the left half and the
// falls of the right one.
TEST_F(MarketDemo, TheTopStockRankingReadsEachStocksChangeUnderItsHeadings)
{
    TopStockUI*& opened = CatchTopStockList();
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    GetRealtimeStockStore().Clear();
    const char* matches[3] = { "101.00", "98.50", "100.00" };
    size_t k = 0;
    for (const market::WeightRow& row : view->WeightRows())
        FeedQuoteThroughStore(row.symbol, std::string(matches[k++ % 3]) + ",1,100,0,20240506103000,99.00,101.00",
                              "110,90,100");
    for (market::WeightRow& row : view->MutableWeightRows())
        view->RefreshWeightRow(row);
    view->OnTop50Button(nullptr);
    ASSERT_NE(opened, nullptr);
    // Each row takes its quote as the feed's arrival hands it over.
    for (TopStockRow& row : opened->MutableRows())
        opened->RefreshRow(row);
    opened->LayoutRows();
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    const size_t head = frame.Find("漲幅排行");
    ASSERT_LT(head, frame.texts.size()) << frame.Joined();
    // The ranking's own texts: drawn over the overview, after it.
    const std::vector<DrawnText> ranking(frame.texts.begin() + ptrdiff_t(head), frame.texts.end());
    EXPECT_EQ(LineLeftToRight(ranking, 0),
              (std::vector<std::string> { "漲幅排行", "漲跌(幅)", "幅度", "跌幅排行", "漲跌(幅)", "幅度" }));
    // The left half from the top: largest rise first; each row's name, its
    // change and rate, and its rate over the bar, in the labels' own colour
    // (the bar carries the rise or the fall).
    std::map<std::string, double> moves;
    k = 0;
    for (const market::WeightRow& row : view->WeightRows())
        moves[row.symbol] = std::atof(matches[k++ % 3]) - 100;
    size_t from = head, rises = 0, falls = 0;
    double before = 100;
    for (const TopStockRow& row : opened->Rows()) {
        SCOPED_TRACE(row.symbol);
        const size_t at = frame.Find(" " + row.name, from);
        if (at >= frame.texts.size() || frame.texts[at].x >= frame.texts[frame.Find("跌幅排行")].x)
            break; // below the half's end, or the right half
        ASSERT_GT(at, 0u);
        const double move = moves.at(row.symbol);
        EXPECT_LE(move, before) << "not from the largest rise down";
        before = move;
        const std::string rate = move > 0 ? PrintfText("+%.2f%%", move) : move < 0 ? PrintfText("%.2f%%", move) : "0%";
        const std::string change = move > 0 ? PrintfText("+%.2f", move) : move < 0 ? PrintfText("%.2f", move) : "0";
        // A cell's text shrunk to fit its room starts lower than the name's.
        const std::vector<std::string> line = LineLeftToRight(ranking, at - head, 6);
        const auto name = std::find(line.begin(), line.end(), " " + row.name);
        ASSERT_GE(std::distance(name, line.end()), 3) << "the row's cells are not right of its name";
        EXPECT_EQ(std::vector<std::string>(name, name + 3),
                  (std::vector<std::string> { " " + row.name, change + "(" + rate + ")", rate }));
        EXPECT_TRUE(RowReads(frame, at - 1, { { change + "(" + rate + ")", CellWant::kFlat } }));
        EXPECT_TRUE(RowReads(frame, at + 1, { { rate, CellWant::kFlat } }));
        rises += move > 0;
        falls += move < 0;
        from = at + 2;
    }
    EXPECT_GT(rises, 2u);
    EXPECT_GT(rises + falls, 6u);
    MarketUI::SetTopStockMaker(nullptr, nullptr);
    GetRealtimeStockStore().Clear();
}

// Each step of the stock-selection chart's chain failing (500, empty,
// truncated, short rows) leaves the series it showed; the screen draws.
TEST_F(MarketDemo, TheStockSelectionChartKeepsItsSeriesThroughFailedReplies)
{
    auto* quom = new MarketQuomUI();
    ASSERT_TRUE(quom->Create(false));
    quom->SetVisible(true);
    page = quom;
    center->marketDailyKLine.Clear();
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kNetProfileMessage) != nullptr; })) << Described();
    // A reply of the first load still on its way would run the chain again
    // inside a round below, over lists the round has emptied.
    ASSERT_TRUE(RunUntil([&] { return connection->InFlightCount() == 0; })) << Described();
    ASSERT_GT(center->marketDailyKLine.Count(), 0u);
    // The demo's net profit is quarterly: a row for every K-line day gives
    // the series its days.
    center->netProfiles.Clear();
    for (size_t i = 0; i < center->marketDailyKLine.Count(); ++i) {
        auto profit = MakeRef<GameCenter::NetProfileData>();
        profit->date = center->marketDailyKLine.At(i)->date;
        profit->cell3 = 12;
        profit->cell4 = 10;
        center->netProfiles.Add(profit);
    }
    quom->BuildSeries();
    ASSERT_FALSE(quom->Days().empty());
    const size_t days = quom->Days().size();
    const std::string last = quom->Days().back().date;
    const float close = quom->Days().back().close, ratio = quom->Days().back().ratio;

    // What the three lists hold now, put back before each round.
    std::vector<RefPtr<GameCenter::QuomExponentSurpriseIndex>> surprises;
    std::vector<RefPtr<GameCenter::MarketChartData>> bars;
    std::vector<RefPtr<GameCenter::NetProfileData>> profits;
    for (size_t i = 0; i < center->quomSurpriseIndexes.Count(); ++i)
        surprises.push_back(center->quomSurpriseIndexes.At(i));
    for (size_t i = 0; i < center->marketDailyKLine.Count(); ++i)
        bars.push_back(center->marketDailyKLine.At(i));
    for (size_t i = 0; i < center->netProfiles.Count(); ++i)
        profits.push_back(center->netProfiles.At(i));
    const std::string market = center->marketDailyKLine.Key();
    auto restore = [](auto& list, const auto& rows) {
        list.Clear();
        for (const auto& row : rows) {
            auto copy = row;
            list.Add(copy.Detach());
        }
    };

    struct Step {
        const char* path;
        int32_t message;
    } const steps[] = {
        { "AltavoApi/stringTransNoAes.do/AV_O_58", 301 },
        { "nydra2-api/api/data/BU1-10001a", GameCenter::kMarketKLineMessage },
        { "nydra2-api/api/data/BU1-10017a", GameCenter::kNetProfileMessage },
    };
    for (const Step& step : steps) {
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(testing::Message() << step.path << " " << fault);
            // The failing step's list is empty, so the chain asks for it.
            restore(center->quomSurpriseIndexes, surprises);
            restore(center->marketDailyKLine, bars);
            center->marketDailyKLine.SetKey(market);
            restore(center->netProfiles, profits);
            quom->BuildSeries();
            ASSERT_EQ(quom->Days().size(), days);
            if (step.message == 301)
                center->quomSurpriseIndexes.Clear();
            else if (step.message == GameCenter::kMarketKLineMessage)
                center->marketDailyKLine.Clear();
            else
                center->netProfiles.Clear();
            ASSERT_TRUE(ArmFault(step.path, fault));
            Clear();
            UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
            bool handled = false;
            quom->OnMessage(reset, handled);
            ASSERT_TRUE(RunUntil([&] { return Find(step.message) != nullptr; })) << Described();
            ASSERT_TRUE(RunUntil([&] { return connection->InFlightCount() == 0; })) << Described();
            // Short rows are taken as far as they are whole (the data
            // center's rule): the series is what they give, and it draws.
            if (std::string(fault) != "shortrows") {
                EXPECT_NE(Find(step.message)->p1, 0);
                EXPECT_EQ(quom->Days().size(), days);
                if (!quom->Days().empty()) {
                    EXPECT_EQ(quom->Days().back().date, last);
                    EXPECT_EQ(quom->Days().back().close, close);
                    EXPECT_EQ(quom->Days().back().ratio, ratio);
                }
            }
            display->BeginFrame();
            context->Manager()->Draw();
            display->EndFrame();
        }
    }
    page = nullptr;
    quom->Release();
}

// The stock-selection chart's chain against the demo: the surprise index
// (with the member token), the market's daily K-line and net profit of text
// 3002; a 401 on the K-line waits for the token and then resumes there.
TEST_F(MarketDemo, TheStockSelectionChainRunsAndResumesAfterARejectedToken)
{
    auto* quom = new MarketQuomUI();
    ASSERT_TRUE(quom->Create(false));
    quom->SetVisible(true);
    page = quom;
    center->marketDailyKLine.Clear();
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a", "unauthorized"));
    Clear();
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kMarketKLineMessage) != nullptr; })) << Described();
    ASSERT_NE(Find(301), nullptr);
    EXPECT_EQ(Find(301)->p1, 0);
    EXPECT_GT(center->quomSurpriseIndexes.Count(), 0u);
    EXPECT_EQ(Find(GameCenter::kMarketKLineMessage)->p1, 401);
    // The data center fetches a new token on its clock; the chain goes on
    // from the K-line.
    ASSERT_TRUE(RunUntil([&] {
        center->Tick(0.05f);
        const auto* kline = Find(GameCenter::kMarketKLineMessage);
        return Find(GameCenter::kDataTokenMessage) && Find(GameCenter::kNetProfileMessage) && kline;
    })) << Described();
    EXPECT_EQ(Find(GameCenter::kDataTokenMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kNetProfileMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kMarketKLineMessage)->p1, 0);
    // The demo's market net profit is quarterly: no day joins, and the
    // screen stays usable with an empty series.
    // Drawing what the join gave works.
    display->BeginFrame();
    context->Manager()->Draw();
    display->EndFrame();
    page = nullptr;
    quom->Release();
}

// The data token failing for a while after a refused K-line: the member is
// told once (before, every fetch the data center made again opened a box),
// and the chart fills with no click once the token comes.
TEST_F(MarketDemo, AFailingTokenIsToldOnceThenTheStockSelectionChartFills)
{
    auto* quom = new MarketQuomUI();
    ASSERT_TRUE(quom->Create(false));
    quom->SetVisible(true);
    page = quom;
    center->marketDailyKLine.Clear();
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a", "unauthorized"));
    ASSERT_TRUE(KeepFault("nydra2-api/auth", "status500"));
    Clear();
    int told = 0;
    const BoxFrames frames(*this, quom, told, [&] {
        center->Tick(0.05f);
        Forward();
        quom->Update(0.05f);
    });
    // 15 s of frames: fetched again after 2 s, 4 and 8.
    frames(300);
    EXPECT_GE(Count(GameCenter::kDataTokenMessage), 3u) << Described();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(center->marketDailyKLine.Count(), 0u);
    ASSERT_TRUE(ClearFaults());
    // The next fetch may be 16 s away; the market's net profit, a day at a
    // time over every listed stock, takes the demo a while.
    EXPECT_TRUE(frames(400, [&] { return center->marketDailyKLine.Count() > 0; }));
    EXPECT_TRUE(PumpUntil([&] {
        frames(1);
        return !quom->Days().empty();
    })) << Described();
    EXPECT_EQ(told, 1);
    page = nullptr;
    quom->Release();
}

TEST_F(MarketDemo, TheBreadthChainListsTheNamedBandAndFailedListsKeepIt)
{
    view->SetVisible(false); // the page alone asks
    auto* breadth = new RiseFallPageframeUI();
    page = breadth;
    ASSERT_TRUE(breadth->Create(false));
    // The counts the overview asked for are held: a code-list reply fills
    // only bands that exist.
    ASSERT_TRUE(center->RequestUpDownCount(false, "MarketUI"));
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kUpDownCountMessage) != nullptr; })) << Described();
    Clear();
    breadth->SetGroupName("down2");
    breadth->SetVisible(true);
    std::vector<std::string> listed;
    auto filled = [&] {
        listed.clear();
        breadth->GetStockList()->GetCodes(listed);
        return !listed.empty();
    };
    ASSERT_TRUE(RunUntil(filled)) << Described();
    EXPECT_TRUE(breadth->GroupButton(3)->Down);
    EXPECT_LE(listed.size(), RiseFallPageframeUI::kMaxListed);
    ASSERT_NE(Find(GameCenter::kUpDownListMessage), nullptr);
    const std::vector<std::string> before = listed;
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/realtime/upDownList", fault));
        Clear();
        ASSERT_TRUE(center->RequestUpDownList(false, "RiseFallPageframeUI"));
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kUpDownListMessage) != nullptr; })) << Described();
        context->Manager()->Update(0.05f);
        listed.clear();
        breadth->GetStockList()->GetCodes(listed);
        EXPECT_FALSE(listed.empty());
        display->BeginFrame();
        context->Manager()->Draw();
        display->EndFrame();
    }
}

// The breadth page as the member reads it: the named band's button picked
// and highlighted, the band's stocks drawn in the list's order.
TEST_F(MarketDemo, TheBreadthPageDrawsTheNamedBandPicked)
{
    view->SetVisible(false);
    auto* breadth = new RiseFallPageframeUI();
    page = breadth;
    ASSERT_TRUE(breadth->Create(false));
    ASSERT_TRUE(center->RequestUpDownCount(false, "MarketUI"));
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kUpDownCountMessage) != nullptr; })) << Described();
    Clear();
    breadth->SetGroupName("down2");
    breadth->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return !OnScreenCodes(*breadth->GetStockList()).empty(); })) << Described();
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<DrawnListRow> rows = ExpectListDrawn(drawn, *breadth->GetStockList());
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> listed;
    breadth->GetStockList()->GetCodes(listed);
    ASSERT_GE(listed.size(), rows.size());
    EXPECT_EQ(CodesOf(rows), std::vector<std::string>(listed.begin(), listed.begin() + rows.size()));
    const std::string picked = breadth->GroupButton(3)->Caption, other = breadth->GroupButton(0)->Caption;
    const size_t at = DrawnAt(drawn, picked), otherAt = DrawnAt(drawn, other);
    ASSERT_NE(at, std::string::npos) << picked;
    ASSERT_NE(otherAt, std::string::npos) << other;
    EXPECT_FALSE(IsGreyish(drawn[at].colour)) << std::hex << drawn[at].colour << " " << picked << " picked";
    EXPECT_TRUE(IsGreyish(drawn[otherAt].colour)) << std::hex << drawn[otherAt].colour << " " << other;
}

TEST_F(MarketDemo, TheCalendarArrivesAndAfterA401ComesWithTheNewToken)
{
    view->SetVisible(false);
    auto* calendar = new MarketCalendarUI();
    page = calendar;
    ASSERT_TRUE(calendar->Create(false));
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/D7-14600b", "unauthorized"));
    calendar->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kMarketCalendarMessage) != nullptr; })) << Described();
    EXPECT_EQ(Find(GameCenter::kMarketCalendarMessage)->p1, 401);
    EXPECT_TRUE(calendar->DateGroups().empty());
    // The new token brings the calendar while the page is shown.
    Clear();
    ASSERT_TRUE(FetchDataToken());
    ASSERT_TRUE(RunUntil([&] { return !calendar->DateGroups().empty(); })) << Described();
    EXPECT_EQ(Find(GameCenter::kMarketCalendarMessage)->p1, 0);
    // Market events fall on trading days: no date tab is a Saturday or a Sunday.
    for (const market::CalendarGroup& group : calendar->DateGroups()) {
        ASSERT_EQ(group.key.size(), 8u);
        const int year = std::stoi(group.key.substr(0, 4)), month = std::stoi(group.key.substr(4, 2)),
                  day = std::stoi(group.key.substr(6, 2));
        const int weekday = (WeekdayOfFirstOfMonth(year, month) + day - 1) % 7; // 0 Sunday
        EXPECT_TRUE(weekday >= 1 && weekday <= 5) << group.key << " " << group.title;
    }
    // As drawn: the date tabs in the calendar's order, each titled by its
    // own date.
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    std::vector<std::string> titles;
    for (const market::CalendarGroup& group : calendar->DateGroups())
        titles.push_back(group.title);
    const std::vector<std::string> order = DrawnOrder(drawn, titles);
    ASSERT_FALSE(order.empty()) << "no date tab is drawn";
    EXPECT_EQ(order, std::vector<std::string>(titles.begin(), titles.begin() + order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string& key = calendar->DateGroups()[i].key;
        // The title names the date: its month and day as digits.
        const std::string day = std::to_string(std::stoi(key.substr(6, 2)));
        EXPECT_NE(order[i].find(day), std::string::npos) << key << " " << order[i];
    }
}

// The calendar failing for a while: the member is told once, the page asks
// again after a longer wait each time (before, never until shown again),
// and draws its date tabs once the service answers, with no click.
TEST_F(MarketDemo, AFailingCalendarIsToldOnceThenItsDatesFill)
{
    view->SetVisible(false);
    auto* calendar = new MarketCalendarUI();
    page = calendar;
    ASSERT_TRUE(calendar->Create(false));
    ASSERT_TRUE(KeepFault("nydra2-api/api/data/D7-14600b", "status500"));
    calendar->SetVisible(true);
    int told = 0;
    const auto frames = [&](int count, const std::function<bool()>& done) {
        for (int frame = 0; frame < count; ++frame) {
            Deliver();
            Forward();
            context->Manager()->Update(0.05f);
            connection->Wait(10);
            CloseCounted(calendar->MessageBox(), told);
            if (done())
                return true;
        }
        return false;
    };
    // 15 s of frames: asked again after 2 s, 4 and 8, told once.
    frames(300, [] { return false; });
    EXPECT_GE(calendar->CalendarAsk().FailuresInRow(), 3);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(calendar->DateGroups().empty());
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return !calendar->DateGroups().empty(); })) << Described();
    EXPECT_EQ(told, 1);
    const std::vector<std::string> drawn = DrawFrameTexts(*display, *context->Manager());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), calendar->DateGroups().front().title), drawn.end());
}

// Under hostile numbers (NaN, infinities, 1e308, values past 32 bits in the
// rows' number cells, the dates among them) the strip draws a tab for no
// event of a date that is not one, and no garbage number.
TEST_F(MarketDemo, CalendarRowsWithoutADateAreLeftOutUnderHostileNumbers)
{
    view->SetVisible(false);
    auto* calendar = new MarketCalendarUI();
    page = calendar;
    ASSERT_TRUE(calendar->Create(false));
    ASSERT_TRUE(KeepFault("nydra2-api/api/data/D7-14600b", "hostilenumbers"));
    calendar->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kMarketCalendarMessage) != nullptr; })) << Described();
    ASSERT_EQ(Find(GameCenter::kMarketCalendarMessage)->p1, 0);
    for (const market::CalendarGroup& group : calendar->DateGroups())
        EXPECT_EQ(group.key.size(), 8u) << group.key << " " << group.title;
    const std::vector<std::string> drawn = DrawFrameTexts(*display, *context->Manager());
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(GarbageNumbers(drawn), std::vector<std::string>());
}

// The overview on the demo's replies and its futures feed, in a window of
// another size than the layout's: the stock futures of the demo's ranking
// are listed once their quotes come, each under its name in the list's
// first column, with its volume, price and change beside it.
class MarketFeedDemo : public MarketDemo {
protected:
    void SetUp() override
    {
        MarketDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
        WriteSettings(HttpPort(), kDemoSettings, feeds.Port());
        LumenfallFutureStomp::PoolCreate();
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        view = nullptr;
        context->Manager()->Update(0);
        LumenfallFutureStomp::PoolClose(false);
        LumenfallFutureStomp::PoolDestroy();
        feeds.Stop();
        WriteSettings(HttpPort(), kDemoSettings);
        MarketDemo::TearDown();
    }
    bool RunWithFeeds(const std::function<bool()>& done)
    {
        // The feed's heart-beat watch counts the seconds it is given.
        FeedTicks feedTicks;
        return PumpUntil([&] {
            Forward();
            LumenfallFutureStomp::PoolTick(feedTicks.Next());
            context->Manager()->Update(0.05f);
            return done();
        });
    }

    const std::string kDemoSettings = std::string(VC_MEDIA_DIR) + "/../demo/client_settings.xml";
    FeedDemo feeds;
};

TEST_F(MarketFeedDemo, TheStockFuturesAreListedUnderTheirNamesOnceQuoted)
{
    view->Resize(1280, 683);
    ASSERT_TRUE(RunWithFeeds([&] {
        if (view->FuturesRows().size() != 6)
            return false;
        for (const market::FuturesRow& row : view->FuturesRows())
            if (!(row.price > 0))
                return false;
        return true;
    })) << Described();
    RunWithFeeds([n = 0]() mutable { return ++n > 30; }); // the list's refresh and its sort
    auto* list = dynamic_cast<VCListBox*>(view->Controls().FindByName("FutureListBox")->GetComponent());
    ASSERT_NE(list, nullptr);
    // Each cell as the list draws it: its text and its width.
    std::vector<std::pair<std::string, int32_t>> cells;
    auto draw = list->DrawItemHandler;
    list->DrawItemHandler = [&](VisualComponent* c, const VCHandlerArgs& a) {
        if (a.Index >= 0 && size_t(a.Index) < list->Items.size())
            cells.emplace_back(list->Items[size_t(a.Index)], a.Rect.right - a.Rect.left);
        draw(c, a);
    };
    display->BeginFrame();
    context->Manager()->Draw();
    display->EndFrame();
    list->DrawItemHandler = draw;
    ASSERT_EQ(cells.size(), 24u);
    std::vector<std::string> names;
    for (size_t row = 0; row < 6; ++row) {
        const auto& name = cells[row * 4];
        names.push_back(name.first);
        EXPECT_GT(name.second, 0) << name.first << " drawn in a column without room";
        EXPECT_NE(name.first.find("期"), std::string::npos) << name.first;
        EXPECT_NE(cells[row * 4 + 1].first, "0") << name.first;
        EXPECT_NE(cells[row * 4 + 2].first, "0.00") << name.first;
    }
    std::vector<std::string> expected;
    for (const market::FuturesRow& row : view->FuturesRows())
        expected.push_back(row.name);
    EXPECT_EQ(names, expected);
}

// The index header on the demo's futures feed: the TXF label reads the
// feed's last match with two decimals, and the change beside it is drawn
// red for a rise, green for a fall.
TEST_F(MarketFeedDemo, TheIndexHeaderDrawsTheFeedsTxfWithItsChangeColoured)
{
    view->SetVisible(false);
    auto* header = new ViewExponentUI();
    page = header;
    ASSERT_TRUE(header->Create(false));
    header->SetVisible(true);
    auto* price = dynamic_cast<VCLabel*>(DialogTest::ControlOf(header, "TXFLabel"));
    auto* change = dynamic_cast<VCLabel*>(DialogTest::ControlOf(header, "TXFDecLabel"));
    ASSERT_TRUE(price && change);
    const std::string& destination = header->FeedSlotAt(ViewExponentUI::SlotTxf).destination;
    double match = 0, reference = 0;
    ASSERT_TRUE(RunWithFeeds([&] {
        SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(destination);
        double up = 0, down = 0, value3 = 0, bid = 0, ask = 0;
        int32_t volume = 0, total = 0;
        std::string time;
        return record && record->GetBullBearRefPx(up, down, reference) &&
               record->Subscription::GetMatch(match, volume, total, value3, time, bid, ask) && match > 0 &&
               price->Caption == PrintfText("%.02f", match);
    })) << "TXF " << price->Caption << " " << change->Caption;
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const size_t at = DrawnAt(drawn, change->Caption);
    ASSERT_NE(at, std::string::npos) << change->Caption;
    ASSERT_NE(DrawnAt(drawn, price->Caption), std::string::npos) << price->Caption;
    if (match > reference) {
        EXPECT_TRUE(IsRisingRed(drawn[at].colour)) << change->Caption << " " << std::hex << drawn[at].colour;
    } else if (match < reference) {
        EXPECT_TRUE(IsFallingGreen(drawn[at].colour)) << change->Caption << " " << std::hex << drawn[at].colour;
    }
    EXPECT_NE(match, reference) << "the demo's TXF is flat: its colour shows nothing";
}

// The Zorva overview on the demo's futures feed: the TXF row reads the
// feed's last match, drawn red above the reference and green below.
TEST_F(MarketFeedDemo, TheZorvaOverviewDrawsTheFeedsTxfColoured)
{
    view->SetVisible(false);
    auto* zorva = new MarketZorvaUI();
    page = zorva;
    ASSERT_TRUE(zorva->Create(false));
    zorva->SetVisible(true);
    const std::string& destination = zorva->FeedSlotAt(MarketZorvaUI::SlotTxfQuote).destination;
    double match = 0, reference = 0;
    std::vector<DrawnText> drawn;
    size_t at = std::string::npos;
    ASSERT_TRUE(RunWithFeeds([&] {
        SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(destination);
        double up = 0, down = 0, value3 = 0, bid = 0, ask = 0;
        int32_t volume = 0, total = 0;
        std::string time;
        if (!record || !record->GetBullBearRefPx(up, down, reference) ||
            !record->Subscription::GetMatch(match, volume, total, value3, time, bid, ask) || !(match > 0))
            return false;
        drawn = DrawColouredFrame(*display, *context->Manager());
        const std::string price = PrintfText("%.2f", match);
        at = std::string::npos;
        for (size_t i = 0; i < drawn.size() && at == std::string::npos; ++i)
            if (drawn[i].text.find(price) != std::string::npos)
                at = i;
        return at != std::string::npos;
    })) << "the TXF row never drew the feed's last match " << match;
    ASSERT_NE(match, reference) << "the demo's TXF is flat: its colour shows nothing";
    if (match > reference) {
        EXPECT_TRUE(IsRisingRed(drawn[at].colour)) << drawn[at].text << " " << std::hex << drawn[at].colour;
    } else {
        EXPECT_TRUE(IsFallingGreen(drawn[at].colour)) << drawn[at].text << " " << std::hex << drawn[at].colour;
    }
}

// A dropped futures feed on both overviews: each forgets its TXF
// subscriptions, takes them again from the new connection, and the bars that
// come in on them draw its TXF chart again.
TEST_F(MarketFeedDemo, AfterTheFuturesFeedDropsBothOverviewsRedrawTheTxfChartFromTheNewBars)
{
    auto* zorva = new MarketZorvaUI();
    page = zorva;
    ASSERT_TRUE(zorva->Create(false));
    struct Screen {
        const char* name;
        CustomUI* screen;
        std::function<market::IndexChart&()> txfChart;
        std::function<std::string()> txfIds;
    };
    const Screen screens[] = {
        { "overview", view, [&]() -> market::IndexChart& { return view->MutableChart(MarketUI::SlotTxfBars); },
          [&] {
              return view->FeedSlotAt(MarketUI::SlotTxfQuote).id + "|" + view->FeedSlotAt(MarketUI::SlotTxfBars).id;
          } },
        { "Zorva", zorva, [&]() -> market::IndexChart& { return zorva->MutableChart(2); },
          [&] {
              return zorva->FeedSlotAt(MarketZorvaUI::SlotTxfQuote).id + "|" +
                     zorva->FeedSlotAt(MarketZorvaUI::SlotTxfBars).id;
          } },
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        view->SetVisible(false);
        zorva->SetVisible(false);
        s.screen->SetVisible(true);
        ASSERT_TRUE(RunWithFeeds([&] { return !s.txfChart().points.empty(); })) << "no TXF bars drawn";
        EXPECT_NE(s.txfIds(), "|");

        LumenfallFutureStomp::PoolClose(true);
        s.txfChart().points.clear();
        ASSERT_TRUE(RunWithFeeds([&] { return !s.txfChart().points.empty(); }))
            << "the TXF chart stayed empty after the feed came back; subscriptions " << s.txfIds();
        EXPECT_NE(s.txfIds().front(), '|');
        EXPECT_NE(s.txfIds().back(), '|');
    }
}

// The volume-energy page on the demo's partner feed: the published stocks
// drawn in the body's order, each with the tag of its power (a burst from
// power 4, a rise from 2).
TEST_F(MarketFeedDemo, TheVolumePageDrawsTheFeedsStocksWithTheirPowerTags)
{
    view->SetVisible(false);
    PlendorStomp::PoolCreate();
    auto* volume = new VolumePageframeUI();
    page = volume;
    ASSERT_TRUE(volume->Create(false));
    volume->SetVisible(true);
    // The body as published ({"stocks": [{"stockNo": ..., "power": ...}]}),
    // taken when the page lists it.
    std::string body;
    auto last = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunWithFeeds([&] {
        const auto now = std::chrono::steady_clock::now();
        PlendorStomp::PoolTick(std::chrono::duration<float>(now - last).count());
        last = now;
        const std::string kept = PlendorStomp::GetLastMessage(VolumePageframeUI::kTopic);
        if (!kept.empty())
            body = kept;
        return !body.empty() && !OnScreenCodes(*volume->GetStockList()).empty();
    })) << "no volume-energy stocks came from the feed";
    static const std::regex entry(R"re(\{"stockNo":"(\w+)","power":"(\d+)"\})re");
    std::vector<std::string> published;
    std::map<std::string, int> power;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::string code = (*it)[1];
        if (!StockPreset::Table().FindByKey(code))
            continue;
        published.push_back(code);
        power[code] = std::stoi((*it)[2]);
    }
    ASSERT_FALSE(published.empty()) << body.substr(0, 300);
    ASSERT_FALSE(GetText(2552).empty() || GetText(2551).empty()) << "the tags' texts";
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<DrawnListRow> rows = ExpectListDrawn(drawn, *volume->GetStockList());
    ASSERT_FALSE(rows.empty());
    ASSERT_GE(published.size(), rows.size());
    EXPECT_EQ(CodesOf(rows), std::vector<std::string>(published.begin(), published.begin() + rows.size()));
    for (const DrawnListRow& row : rows) {
        const int p = power[row.code];
        if (p >= 4) {
            EXPECT_TRUE(DrawnInRow(drawn, row, GetText(2552))) << row.code << " power " << p;
        } else if (p >= 2) {
            EXPECT_TRUE(DrawnInRow(drawn, row, GetText(2551))) << row.code << " power " << p;
        }
    }
    volume->Release();
    page = nullptr;
    context->Manager()->Update(0);
    PlendorStomp::PoolClose(false);
    PlendorStomp::ClearLastMessages();
    PlendorStomp::PoolDestroy();
}

} // namespace

namespace {

// (red, green, blue) of a colour, 0 to 255.
std::tuple<int, int, int> Rgb255(const VCColor& c)
{
    return { int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)) };
}

// The sector panel from the service's two rankings, under each of its three
// buttons: the left half lists the sectors of the pressed figure from the
// largest down, the right half those below 0 from the smallest up, each
// sector beside its own figure of the reply, and a sector both rankings hold
// listed once.
TEST_F(MarketDemo, TheSectorPanelRanksTheRepliesSectorsByThePressedFigure)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    // The reply's rows: name and the three figures the buttons choose.
    struct Sector {
        std::string name;
        float netFlow, netRatio, spread;
    };
    std::vector<Sector> sectors;
    for (RecordList<GameCenter::Industry>* list : { &center->sectorLongRankings, &center->sectorShortRankings }) {
        RefMutexLock lock(list->mutex());
        for (size_t i = 0; i < list->Count(); ++i)
            if (RefPtr<GameCenter::Industry> r = list->At(i))
                if (std::none_of(sectors.begin(), sectors.end(), [&](const Sector& s) { return s.name == r->name; }))
                    sectors.push_back({ r->name, r->value60, r->value68, r->value160 });
    }
    ASSERT_GT(sectors.size(), 4u);
    // A sector both lists held would still be one row (the demo's long list
    // now holds rising sectors only and its short list falling ones).
    struct Case {
        const char* button;
        float Sector::*figure;
    } cases[] = { { "NetRatioButton", &Sector::netRatio },
                  { "SpreadButton", &Sector::spread },
                  { "NetFlowButton", &Sector::netFlow } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = dynamic_cast<VCButton*>(view->Controls().FindByName(c.button)->GetComponent());
        ASSERT_NE(button, nullptr);
        button->ClickHandler(button);
        const bool amounts = c.figure == &Sector::netFlow;
        // Amounts read in one unit down the column: the largest's.
        float largest = 0;
        for (const Sector& s : sectors)
            largest = std::max(largest, std::fabs(s.*(c.figure)));
        auto text = [&](float v, bool right) {
            std::string t;
            if (amounts)
                FormatAmountInUnitOf(t, 2, true, v, largest);
            else
                t = PrintfText(right ? "%.02f%%" : "+%.02f%%", double(v));
            return t;
        };
        // What the reply says each half shows, in its order.
        std::vector<std::pair<std::string, std::string>> all;
        std::vector<float> values;
        for (const Sector& s : sectors) {
            const float v = s.*(c.figure);
            ASSERT_NE(v, 0) << s.name;
            all.emplace_back(s.name, text(v, v < 0));
            values.push_back(v);
        }
        std::vector<float> down = values;
        std::sort(down.begin(), down.end(), std::greater<float>());
        std::vector<std::string> left, right;
        for (float v : down)
            if (v > 0)
                left.push_back(text(v, false));
        for (auto v = down.rbegin(); v != down.rend(); ++v)
            if (*v < 0)
                right.push_back(text(*v, true));

        // A frame drawn: each sector name and the figure drawn right of it,
        // in the label's own colour (the bar under them is red or green).
        const std::vector<DrawnText> drawn = DrawnAtDesignSize([&] { return DrawColouredFrame(*display, *context->Manager()); });
        std::vector<std::pair<std::string, std::string>> shown;
        for (size_t i = 0; i + 1 < drawn.size(); ++i)
            if (auto s = std::find_if(sectors.begin(), sectors.end(), [&](const Sector& s) { return s.name == drawn[i].text; });
                s != sectors.end()) {
                const float v = (*s).*(c.figure);
                EXPECT_TRUE(RowReads(drawn, i, { { s->name }, { text(v, v < 0), CellWant::kFlat } }));
                shown.emplace_back(drawn[i].text, drawn[i + 1].text);
                ++i;
            }
        ASSERT_FALSE(shown.empty());
        for (const Sector& s : sectors)
            EXPECT_LE(std::count_if(shown.begin(), shown.end(), [&](const auto& pair) { return pair.first == s.name; }), 1)
                << s.name << " listed twice";
        std::vector<std::string> shownLeft, shownRight;
        for (const auto& pair : shown) {
            EXPECT_NE(std::find(all.begin(), all.end(), pair), all.end())
                << pair.first << " drawn beside " << pair.second;
            (pair.second.rfind('+', 0) == 0 && shownRight.empty() ? shownLeft : shownRight).push_back(pair.second);
        }
        ASSERT_FALSE(shownLeft.empty());
        left.resize(std::min(left.size(), shownLeft.size()));
        EXPECT_EQ(shownLeft, left) << "the left half from the largest down";
        if (!right.empty()) {
            ASSERT_FALSE(shownRight.empty());
            right.resize(std::min(right.size(), shownRight.size()));
        }
        EXPECT_EQ(shownRight, right) << "the right half from the smallest up";
    }
}

// The sector panel's amounts, under the net-flow button, read in one unit
// down the column: the largest's. The replies' sectors run from hundreds of
// millions to a few million, so a small sector read 808.30萬 among 3.40億.
TEST_F(MarketDemo, TheSectorAmountsReadInTheLargestsUnitDownTheColumn)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    std::map<std::string, float> amounts;
    float largest = 0;
    for (RecordList<GameCenter::Industry>* list : { &center->sectorLongRankings, &center->sectorShortRankings }) {
        RefMutexLock lock(list->mutex());
        for (size_t i = 0; i < list->Count(); ++i)
            if (RefPtr<GameCenter::Industry> r = list->At(i)) {
                amounts.emplace(r->name, r->value60);
                largest = std::max(largest, std::fabs(r->value60));
            }
    }
    ASSERT_GE(largest, 1e8f);
    // The panel made tall enough for every sector of both replies: the
    // smallest amounts stand at the ends of the halves.
    VisualComponent* panel = view->Controls().FindByName("IndustryInfoPanel")->GetComponent();
    VisualComponent* row = view->Controls().FindByName("IndustryNameLabel")->GetComponent();
    ASSERT_TRUE(panel && row && row->Height > 0);
    auto* button = dynamic_cast<VCButton*>(view->Controls().FindByName("NetFlowButton")->GetComponent());
    ASSERT_NE(button, nullptr);
    button->ClickHandler(button);
    const DrawnFrame frame = DrawnAtDesignSize([&] {
        panel->Height = row->Height * int32_t(amounts.size());
        return DrawFrameTextColours(*display, *context->Manager(), 1920, 4000);
    });
    const std::string unit = GetText(36);
    size_t small = 0, shown = 0;
    for (size_t i = 0; i + 1 < frame.texts.size(); ++i) {
        auto found = amounts.find(frame.texts[i].text);
        if (found == amounts.end())
            continue;
        const std::string& amount = frame.texts[i + 1].text;
        ++shown;
        small += std::fabs(found->second) < 1e7f;
        EXPECT_TRUE(amount.size() > unit.size() && amount.compare(amount.size() - unit.size(), unit.size(), unit) == 0)
            << found->first << " drawn as " << amount;
    }
    EXPECT_EQ(shown, amounts.size());
    EXPECT_GT(small, 0u) << "no sector of a few million drawn: the column cannot show its unit";
}

// The market's investor labels: each group's net buying of the reply under
// its own label (the reply names the groups), red for a net buy and green
// for a net sell.
TEST_F(MarketDemo, EachInvestorGroupsNetShowsUnderItsOwnLabel)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    const struct {
        const char* label;
        const char* group; // as the reply names it
    } cases[] = { { "ForeignLabel", "外資及陸資" }, { "TrustLabel", "投信" }, { "SelfLabel", "自營商(自行買賣)" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        double net = 0;
        bool found = false;
        {
            RefMutexLock lock(center->marketCorporateData.mutex());
            for (size_t i = 0; i < center->marketCorporateData.Count(); ++i)
                if (RefPtr<GameCenter::MarketCorporateData> r = center->marketCorporateData.At(i))
                    if (r->text1 == c.group) {
                        net = r->cell5;
                        found = true;
                    }
        }
        ASSERT_TRUE(found);
        ASSERT_NE(net, 0);
        std::string amount;
        FormatAmountWithUnit(amount, 2, false, std::fabs(net) * 1000000.0);
        auto* label = dynamic_cast<VCLabel*>(view->Controls().FindByName(c.label)->GetComponent());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption, amount);
        EXPECT_EQ(Rgb255(label->Font.TextColor), net > 0 ? std::make_tuple(225, 59, 59) : std::make_tuple(49, 169, 49));
    }
}

// The main force's lots of the market's own row: red for a net buy, green
// for a net sale and neither for none. The demo's row carries the board's
// main force, which a day of trading leaves other than none.
TEST_F(MarketDemo, TheMainForcesLotsTakeTheirSignsColourAndNoneTakesNeither)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    int32_t lots = 0;
    {
        RefMutexLock lock(center->corporateData2.mutex());
        RefPtr<GameCenter::CorporateData> row = center->corporateData2.At(0);
        ASSERT_TRUE(row);
        lots = row->cell26;
    }
    EXPECT_NE(lots, 0) << "the market's row carries no main force";
    auto* label = dynamic_cast<VCLabel*>(view->Controls().FindByName("CorporateLabel")->GetComponent());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption, std::to_string(std::abs(lots)));
    EXPECT_EQ(Rgb255(label->Font.TextColor), lots > 0   ? std::make_tuple(225, 59, 59)
                                             : lots < 0 ? std::make_tuple(49, 169, 49)
                                                        : std::make_tuple(255, 255, 255));
}

// On the common laptop's screen (1366 x 768) every text of the overview is
// at least 9 window pixels tall: the breadth's axis and bar counts, the
// sector names and figures, the contribution ranking's names.
TEST_F(MarketDemo, EveryTextIsAtLeastNinePixelsTallOnALaptopScreen)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    EXPECT_EQ(TextsUnderNinePixelsAt(*display, *context->Manager(), kLaptopWidth, kLaptopHeight), "");
    // The breadth's trend and its axes.
    VisualComponent* trend = FindControl(*view, "TypeButton1");
    ASSERT_TRUE(trend && trend->MouseUpHandler);
    trend->MouseUpHandler(trend, 0, 0, 0);
    EXPECT_EQ(TextsUnderNinePixelsAt(*display, *context->Manager(), kLaptopWidth, kLaptopHeight), "") << "the trend";
}

// A sector's full name ("電腦及週邊設備業") shrinks to the room before its
// figure no further than 9 window pixels tall; past that it is cut and ends
// in "…", still before the figure, and the figures stay whole.
TEST_F(MarketDemo, LongSectorNamesStayReadableAndEndInAMarkWhereTheyDoNotFit)
{
    ASSERT_TRUE(RunUntil([&] { return AllArrived(); })) << Described();
    const std::string mark = "\u2026";
    const std::string corporate = Caption("CorporateLabel"), foreign = Caption("ForeignLabel");
    for (const auto& [width, height] : { std::pair<int32_t, int32_t> { kLaptopWidth, kLaptopHeight }, { 1280, 683 } }) {
        SCOPED_TRACE(width);
        // Each name's drawn width, measured as the frame drew it.
        std::vector<int32_t> widths;
        const DrawnFrame frame = DrawnFrameAt(*display, *context->Manager(), width, height, [&](const DrawnFrame& f) {
            for (const DrawnText& t : f.texts) {
                int32_t w = 0, h = 0;
                const float scale = float(width) / float(DesignSize::Width);
                display->SetFont(display->GetFontName(), int32_t(t.pixels / scale + 0.5f), 0);
                display->MeasureText(t.text, w, h);
                widths.push_back(w);
            }
        });
        size_t shortened = 0, at = 0;
        for (const market::SectorRow& row : view->SectorRows()) {
            const auto named = [&](const DrawnText& t) {
                if (t.text == row.name)
                    return true;
                const size_t cut = t.text.size() - std::min(t.text.size(), mark.size());
                return cut > 0 && t.text.compare(cut, std::string::npos, mark) == 0 &&
                       row.name.compare(0, cut, t.text, 0, cut) == 0;
            };
            const auto it = std::find_if(frame.texts.begin(), frame.texts.end(), named);
            if (it == frame.texts.end())
                continue; // a row the panel has no room for
            ++at;
            const size_t i = size_t(it - frame.texts.begin());
            const DrawnText& name = *it;
            EXPECT_GE(name.pixels, float(kSmallestTextPixels)) << name.text;
            shortened += name.text != row.name;
            // The figure drawn next, to the right, is not covered.
            ASSERT_LT(i + 1, frame.texts.size());
            EXPECT_LE(name.x + widths[i], frame.texts[i + 1].x) << name.text << " before " << frame.texts[i + 1].text;
        }
        EXPECT_GE(at, 20u);
        // The longest name is cut where 9 px tall does not fit its room.
        const size_t longest = frame.FindPiece("電腦及週邊");
        ASSERT_LT(longest, frame.texts.size());
        if (width == 1280) {
            EXPECT_EQ(frame.texts[longest].text, "電腦及週邊設備" + mark) << "shortened: " << shortened;
        }
        // The institutional figures, which shrink to fit, are whole.
        EXPECT_EQ(frame.After("外資"), foreign);
        EXPECT_EQ(frame.After("主力 (張)"), corporate);
    }
}

} // namespace
