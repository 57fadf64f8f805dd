// The bond-strategy lists (before, after, AS), made through their page
// makers, against the local demo service: the token comes before the
// strategy, the strategy's bonds go out in one match request, the rows are
// built on the match reply, the parity band of the "A104" lists, presses,
// the per-class columns and sorting, and failed replies; and, with the
// demo's quote feed, the after list as drawn inside its parity bands.
#include "StockListDrawn.h"
#include "support/FeedDemo.h"
#include "support/FeedTicks.h"
#include "support/DrawnTexts.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/BondRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCanvas.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/convertiblebond/ConvertibleBondBeforeUI.h"
#include "screens/convertiblebond/ConvertibleBondScreens.h"
#include "screens/convertiblebond/PowerCBPageframeUI.h"
#include "screens/frame/PageMakers.h"
#include "ui/ControlBinding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

namespace {

time_t TradingMoment() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); }

const char* const kPages[] = { "ConvertibleBondBeforeUI", "ConvertibleBondAfterUI", "ConvertibleBondASUI" };

// The analysis tabs of a bond page with a stock shown: 走勢 (button 0), the
// bond tab (13) and K線 (1) side by side, as the page lays them out.
void ExpectBondTabsSideBySide(CustomUI& page)
{
    auto* realtime = dynamic_cast<VCButton*>(FindControl(page, "PageButton0"));
    auto* bond = dynamic_cast<VCButton*>(FindControl(page, "PageButton13"));
    auto* kline = dynamic_cast<VCButton*>(FindControl(page, "PageButton1"));
    ASSERT_TRUE(realtime && bond && kline);
    EXPECT_TRUE(realtime->Visible && bond->Visible && kline->Visible);
    EXPECT_EQ(realtime->Left + realtime->Width, bond->Left);
    EXPECT_EQ(bond->Left + bond->Width, kline->Left);
}

class StrategyListDemo : public FrameScreenDemo {
protected:
    StrategyListDemo()
    {
        demo.folder = "cbond";
        demo.stringTable = true;
    }
    void SetUp() override
    {
        clock = std::make_unique<ClockSourceScope>(TradingMoment);
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        RegisterConvertibleBondScreens();
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        page = nullptr;
        for (const char* name : kPages)
            RegisterPageMaker(name, nullptr);
        RegisterPageMaker("ConvertibleBondUI", nullptr);
        RegisterPageMaker("PowerCBPageframeUI", nullptr);
        FrameScreenDemo::TearDown();
        clock.reset();
    }
    void Open(const std::string& name)
    {
        CustomUI* made = MakeRegisteredPage(name);
        ASSERT_NE(made, nullptr) << name;
        page = dynamic_cast<ConvertibleBondBeforeUI*>(made);
        ASSERT_NE(page, nullptr) << name;
        ASSERT_TRUE(page->Create(false)) << name;
        page->SetVisible(true);
    }
    // The token held, the page shown and the first tab's rows built.
    void OpenWithRows(const std::string& name)
    {
        ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, 315), 0);
        Clear();
        ASSERT_NO_FATAL_FAILURE(Open(name));
        ASSERT_TRUE(RunUntil(page, [&] { return !page->Rows().empty(); })) << "no rows";
    }
    void Send(int32_t id, int32_t p1)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(message, handled);
    }
    // A strategy record of the given bond and stock.
    void AddStrategy(const std::string& bond, const std::string& stock, float conversionPrice)
    {
        auto* record = new GameCenter::ConvertibleBondStrategy;
        record->text10001 = bond;
        record->text10003 = stock;
        record->float10013 = conversionPrice;
        center->bondStrategies.Add(record);
    }
    // A live stock quote in the store: the given last price.
    static void PutQuote(const std::string& code, double price)
    {
        char match[120];
        std::snprintf(match, sizeof match, "%.2f,10,100,%.2f,20240506102900,%.2f,%.2f,1", price, price - 1,
                      price - 0.5, price + 0.5);
        const std::string content = std::string("{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\",") +
                                    "\\\"match\\\":\\\"" + match + "\\\"}";
        GetRealtimeStockStore().DispatchMessage("sub-" + code, GetText(4101) + code,
                                                "{\"content\":\"" + content + "\"}");
    }
    // The rows drawn once (what marks them in view).
    void DrawList()
    {
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        page->DrawRows(page->ItemListPanel());
        display->EndFrame();
    }
    std::string Order() const
    {
        std::string out;
        for (const auto& row : page->Rows())
            out += row->bondCode + " ";
        return out;
    }
    // A press and a release at a point of the list panel, `travel` pixels
    // dragged between.
    void Tap(int32_t x, int32_t y, int32_t travel = 0)
    {
        VisualComponent* list = page->ItemListPanel();
        page->OnRowPress(list, x, y);
        if (travel)
            page->OnRowDrag(list, x, y - travel);
        page->OnRowRelease(list, x, y - travel);
    }

    std::unique_ptr<ClockSourceScope> clock;
    ConvertibleBondBeforeUI* page { nullptr };
};

} // namespace

TEST_F(StrategyListDemo, MakersBuildEachPageWithEveryControlItsHandlersUse)
{
    struct Case {
        const char* name;
        int32_t tabs, sorts;
        std::vector<size_t> widths; // at least, per tab
    };
    const Case cases[] = { { kPages[0], 3, 7, { 9, 9, 11 } },
                           { kPages[1], 2, 5, { 9, 8 } },
                           { kPages[2], 5, 9, { 13, 13, 13, 13, 13 } } };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Open(c.name));
        EXPECT_EQ(page->ClassName(), c.name);
        EXPECT_EQ(page->GetTabCount(), c.tabs);
        EXPECT_EQ(page->GetSortButtonCount(), c.sorts);
        for (const char* name : { "ListPanel", "ItemListPanel", "LinePanel", "NoDataLabel", "ContentLabel",
                                  "NameLabel", "IndustryLabel", "ScrollBar", "ArrawButton", "TypeButton0",
                                  "TypeButton1", "BgPanel", "BgBasePanel", "StockListPanel", "PageButton13" })
            EXPECT_NE(page->Control(name), nullptr) << c.name << " " << name;
        for (int32_t i = 0; i < c.tabs; ++i) {
            ASSERT_NE(page->TabButton(i), nullptr) << c.name << i;
            EXPECT_FALSE(page->TabButton(i)->Hint.empty());
            auto* box = dynamic_cast<VCListBox*>(page->Control("TitleListBox" + std::to_string(i)));
            ASSERT_NE(box, nullptr) << c.name << i;
            EXPECT_GE(box->ColumnWidths.size(), c.widths[size_t(i)]) << c.name << i;
            EXPECT_EQ(box->ColumnWidths.size(), box->Headers.size()) << c.name << i;
            for (int32_t w : box->ColumnWidths)
                EXPECT_GT(w, 0) << c.name << i;
        }
        for (int32_t i = 0; i < c.sorts; ++i)
            EXPECT_NE(page->SortButton(i), nullptr) << c.name << i;
        page->Release();
        page = nullptr;
    }
}

TEST_F(StrategyListDemo, WithoutTheTokenTheStrategyFollowsTheTokenReply)
{
    ASSERT_TRUE(center->ServiceToken(GameCenter::BondStrategyService).empty());
    ASSERT_NO_FATAL_FAILURE(Open(kPages[0]));
    EXPECT_EQ(page->StrategyRequestsSent(), 0);
    ASSERT_TRUE(RunUntil(page, [&] { return !page->Rows().empty(); })) << "no rows after the token reply";
    EXPECT_EQ(Count(315), 1u);
    EXPECT_EQ(page->StrategyRequestsSent(), 1);
    EXPECT_EQ(page->StrategyId(), "A101");
    // One match request of every bond, in ascending byte order, once each.
    EXPECT_EQ(page->MatchRequestsSent(), 1);
    std::vector<std::string> sent = page->LastMatchCodes();
    EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
    EXPECT_EQ(std::adjacent_find(sent.begin(), sent.end()), sent.end());
    EXPECT_EQ(sent.size(), page->Rows().size());
    // Never sorted: descending by the default column (tab 0: key 10006).
    EXPECT_EQ(page->SortColumn(), 1);
    EXPECT_EQ(page->SortDirection(), 0);
    for (size_t i = 1; i < page->Rows().size(); ++i)
        EXPECT_GE(page->Rows()[i - 1]->date10006, page->Rows()[i]->date10006);
    // "A101" takes its two flags as the first marks (the demo: Y and N).
    EXPECT_TRUE(page->Rows().front()->mark1);
    EXPECT_FALSE(page->Rows().front()->mark2);
}

TEST_F(StrategyListDemo, AnotherTabEmptiesTheListAtOnceAndFillsAfterBothReplies)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[0]));
    Clear();
    page->SelectStrategyTab(page->TabButton(2));
    EXPECT_TRUE(page->Rows().empty());
    EXPECT_EQ(page->StrategyId(), "A103");
    ASSERT_TRUE(RunUntil(page, [&] { return Count(316) > 0; }));
    EXPECT_TRUE(page->Rows().empty()) << "rows come with the match reply";
    ASSERT_TRUE(RunUntil(page, [&] { return !page->Rows().empty(); }));
    EXPECT_GT(Count(203), 0u);
    for (const auto& row : page->Rows())
        EXPECT_GT(row->bondPrice, 0) << row->bondCode;
}

TEST_F(StrategyListDemo, TwentyFiveBondsGoInOneRequestAndLaterBatchesInTwenties)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[0]));
    center->bondStrategies.Clear();
    for (int i = 0; i < 25; ++i)
        AddStrategy(std::to_string(50000 + (i * 7) % 25), "2330", 50);
    AddStrategy("50003", "2330", 50); // a code twice goes once
    Send(ConvertibleBondBeforeUI::kMsgStrategyReply, 0);
    EXPECT_FLOAT_EQ(page->MatchRequestDelay(), 0.1f);
    const int32_t before = page->MatchRequestsSent();
    page->Update(0.05f);
    EXPECT_EQ(page->MatchRequestsSent(), before);
    page->Update(0.06f);
    ASSERT_EQ(page->MatchRequestsSent(), before + 1);
    std::vector<std::string> expected;
    for (int i = 0; i < 25; ++i)
        expected.push_back(std::to_string(50000 + i));
    EXPECT_EQ(page->LastMatchCodes(), expected);
    // Later: every subscribed row in view queues its bond; twenty go at once.
    center->bondStrategies.Clear();
    for (int i = 0; i < 25; ++i)
        AddStrategy(std::to_string(50000 + i), "2330", 50);
    page->ClearRows();
    Clear();
    ASSERT_TRUE(RunUntil(page, [&] { return Count(203) > 0 && !page->Rows().empty(); }));
    for (const auto& row : page->Rows()) {
        row->inView = true;
        row->subscriptionId = "sub";
        row->quoteSeen = true;
        row->matchDelay = 0.01f;
    }
    const int32_t sent = page->MatchRequestsSent();
    page->Update(0.02f);
    ASSERT_EQ(page->MatchRequestsSent(), sent + 1);
    EXPECT_EQ(page->LastMatchCodes().size(), 20u);
    page->Update(1.0f);
    EXPECT_EQ(page->LastMatchCodes().size(), 5u);
}

TEST_F(StrategyListDemo, TheParityBandOfTheA104Lists)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[1]));
    PutQuote("2330", 100);
    // parity = 100 × 100 / conversion price.
    struct Case {
        const char* bond;
        float conversionPrice;
        bool inWide, inNarrow;
    };
    const Case cases[] = { { "1", 100 / 0.799f, false, false }, { "2", 125, true, true },
                           { "3", 100, true, true },           { "4", 99.9f, true, false },
                           { "5", 0, false, false } };
    for (int32_t tab : { 0, 1 }) {
        page->SelectStrategyTab(page->TabButton(tab));
        center->bondStrategies.Clear();
        for (const Case& c : cases)
            AddStrategy(c.bond, "2330", c.conversionPrice);
        page->BuildMatchMap();
        page->BuildRows();
        ASSERT_EQ(page->Rows().size(), 5u);
        for (const auto& row : page->Rows()) {
            const Case& c = cases[row->sourceIndex];
            EXPECT_EQ(row->included, tab == 0 ? c.inWide : c.inNarrow) << page->StrategyId() << " " << c.bond
                                                                       << " parity " << row->parity;
        }
    }
    // Live: a row that leaves the band is dropped, re-sorted 0.1 s later,
    // and no later quote brings it back.
    auto& row = *std::find_if(page->Rows().begin(), page->Rows().end(), [](const auto& r) { return r->bondCode == "2"; });
    row->subscriptionId = "sub-2330";
    PutQuote("2330", 79);
    UIMessage quote = UIMessage::WithText(ConvertibleBondBeforeUI::kMsgStockQuote, "sub-2330", 0);
    bool handled = false;
    page->OnMessage(quote, handled);
    EXPECT_FALSE(row->included);
    EXPECT_FLOAT_EQ(page->ResortDelay(), 0.1f);
    PutQuote("2330", 100);
    page->OnMessage(quote, handled);
    EXPECT_FALSE(row->included) << "excluded until the rows are built again";
}

TEST_F(StrategyListDemo, ATapOnTheIndustryOpensItElsewhereTheStockListADragNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[0]));
    DrawList();
    const ConvertibleBondItem& row = *page->Rows().front();
    VisualComponent* list = page->ItemListPanel();
    VCLabel* industry = page->IndustryLabel();
    ASSERT_TRUE(list && industry);
    const int32_t y = row.rowY + row.rowHeight / 2;
    // The industry text opens the stock's industry page, not the list.
    Tap(industry->Left - list->Left + 4, industry->Top - list->Top + row.rowY + industry->Height / 2);
    EXPECT_EQ(page->ViewIndex(), 0);
    Tap(600, y, 30);
    EXPECT_EQ(page->ViewIndex(), 0) << "a drag opens nothing";
    // The drag may have scrolled the list: the row where it is drawn now.
    ASSERT_NE(page->ScrollBar(), nullptr);
    Tap(600, y - page->ScrollBar()->Position);
    EXPECT_EQ(page->ViewIndex(), 1);
    ASSERT_NE(page->MadeStockList(), nullptr);
    EXPECT_FALSE(page->MadeStockList()->Rows().empty());
    EXPECT_TRUE(page->MadeStockList()->IsVisible());
    ExpectBondTabsSideBySide(*page);
}

TEST_F(StrategyListDemo, SortButtonsCycleAndFallBackPerClass)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[0]));
    std::vector<int32_t> directions;
    for (int i = 0; i < 3; ++i) {
        page->OnSortButton(page->SortButton(3));
        directions.push_back(page->SortDirection());
    }
    EXPECT_EQ(directions, (std::vector<int32_t> { 0, 1, 0 }));
    page->OnSortButton(page->SortButton(0));
    EXPECT_EQ(page->SortDirection(), 0);
    EXPECT_TRUE(page->ArrowButton()->Visible);
    // Buttons 5 and 6 have columns only on tab 2; tabs 0 and 1 fall back to 1.
    page->SelectStrategyTab(page->TabButton(2));
    page->OnSortButton(page->SortButton(6));
    EXPECT_EQ(page->SortColumn(), 6);
    EXPECT_TRUE(page->SortButton(6)->Visible);
    page->SelectStrategyTab(page->TabButton(0));
    EXPECT_EQ(page->SortColumn(), 1);
    EXPECT_FALSE(page->SortButton(6)->Visible);

    // Keys: non-finite figures last in both directions, marks set first.
    center->bondStrategies.Clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<const char*, float> figures[] = { { "A", 3 }, { "B", nan }, { "C", 7 }, { "D", -1 } };
    for (const auto& [bond, figure] : figures) {
        AddStrategy(bond, "2330", 50);
        center->bondStrategies.At(center->bondStrategies.Count() - 1)->float10016 = figure;
    }
    page->BuildRows();
    page->OnSortButton(page->SortButton(0));
    EXPECT_EQ(Order(), "C A D B ");
    page->OnSortButton(page->SortButton(0));
    EXPECT_EQ(Order(), "D A C B ");
}

TEST_F(StrategyListDemo, TheASListDrawsItsColumnsAndSortsByItsDefault)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[2]));
    EXPECT_EQ(page->SortColumn(), ConvertibleBondASUI::kDefaultSortButton);
    for (size_t i = 1; i < page->Rows().size(); ++i)
        EXPECT_GE(page->Rows()[i - 1]->text10011, page->Rows()[i]->text10011);
    // The stock's close of each bond as the reply gives it, a price with its
    // cents, in its change's colour.
    {
        std::vector<DrawnText> drawn;
        TextDrawnHook() = [&](const std::string& text) { drawn.push_back({ text, display->GetTextColor1() }); };
        DrawList();
        TextDrawnHook() = nullptr;
        size_t checked = 0;
        for (size_t k = 0; k < center->bondStrategies.Count(); ++k) {
            RefPtr<GameCenter::ConvertibleBondStrategy> bond = center->bondStrategies.At(k);
            const std::string close = PrintfText("%.2f", double(bond->float10019));
            const auto at = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& t) { return t.text == close; });
            if (at == drawn.end())
                continue; // a row out of view
            ++checked;
            if (bond->float10020 < 0) {
                EXPECT_TRUE(IsFallingGreen(at->colour)) << close;
            } else if (bond->float10020 > 0) {
                EXPECT_TRUE(IsRisingRed(at->colour)) << close;
            }
        }
        EXPECT_GT(checked, 0u) << "no stock close drawn with its cents";
    }
    // The AS columns: no parity without a conversion price, a negative
    // change in the down colour; every sort button over a column.
    center->bondStrategies.Clear();
    AddStrategy("X", "2330", 0);
    center->bondStrategies.At(0)->float10020 = -3;
    page->BuildRows();
    DrawList();
    EXPECT_TRUE(page->Rows().front()->inView);
    for (int32_t i = 0; i < page->GetSortButtonCount(); ++i)
        EXPECT_TRUE(page->SortButton(i)->Visible) << i;
    auto* content = dynamic_cast<VCLabel*>(page->Control("ContentLabel"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Caption, GetText(70, 0.0)) << "the last cell drawn";
}

// The AS list as a member reads it, from the demo's strategy reply: the
// headings left to right, then right of 債價 on each bond's line its
// conversion price, parity, premium and stop date in white, and its stock's
// close and change in the change's colour, the lots left and the conversion
// ratio each in its sign's colour, under 轉換價 to 轉換比例.
TEST_F(StrategyListDemo, TheASListReadsEachBondsFiguresUnderItsHeadingsInTheirColours)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[2]));
    const DrawnFrame drawn = DrawFrameTextColours(*display, *context->Manager());
    const size_t heading = drawn.Find("轉換比例");
    ASSERT_LT(heading, drawn.texts.size()) << drawn.Joined();
    // Headings shrunk to their columns start a few pixels lower.
    EXPECT_TRUE(RowReads(LineCellsLeftToRight(drawn.texts, heading, 0, 4), 0,
                         { { "股票" }, { "走勢" }, { "可轉債" }, { "股價" }, { "債價" }, { "轉換價" }, { "平價" },
                           { "溢價率" }, { "停止轉換日" }, { "標的收盤" }, { "標的漲跌" }, { "剩餘張數" },
                           { "轉換比例" } }))
        << drawn.Joined();
    // The figures' room starts between the headings 債價 and 轉換價.
    const size_t bond = drawn.Find("債價"), conversion = drawn.Find("轉換價");
    ASSERT_LT(conversion, drawn.texts.size());
    const int32_t left = (drawn.texts[bond].x + drawn.texts[conversion].x) / 2;
    auto sign = [](double v) { return v > 0 ? CellWant::kRise : v < 0 ? CellWant::kFall : CellWant::kFlat; };
    size_t read = 0;
    for (const auto& row : page->Rows()) {
        if (!row->included || !row->inView)
            continue;
        SCOPED_TRACE(row->bondCode);
        const GameCenter::ConvertibleBondStrategy* record = nullptr;
        for (size_t k = 0; k < center->bondStrategies.Count() && !record; ++k)
            if (center->bondStrategies.At(k)->text10001 == row->bondCode)
                record = center->bondStrategies.At(k).Get();
        ASSERT_NE(record, nullptr);
        const size_t at = drawn.Find(row->bondName);
        ASSERT_LT(at, drawn.texts.size()) << drawn.Joined();
        const double change = std::round(double(record->float10020) * 100) / 100;
        EXPECT_TRUE(RowReads(LineCellsLeftToRight(drawn.texts, at, left, 5), 0,
                             { { GetText(9, double(record->float10013)), CellWant::kFlat },
                               { record->float10013 == 0 ? std::string("-") : GetText(9, double(row->parity)),
                                 CellWant::kFlat },
                               { GetText(9, double(record->float10012)), CellWant::kFlat },
                               { record->text10011, CellWant::kFlat },
                               { GetText(9, double(record->float10019)), sign(change) },
                               { GetText(9, double(record->float10020)), sign(change) },
                               { GetText(16, record->int10021), sign(record->int10021) },
                               { GetText(70, double(record->float10022) * 100), sign(record->float10022) } }))
            << drawn.Joined();
        ++read;
    }
    EXPECT_GE(read, 3u);
}

// The AS list's 溢價率 as a member checks it: on each bond's line the
// premium drawn is the 債價 drawn (the demo's match reply) over the 平價
// drawn, less one, to the rounding of the cells, once a tick of each stock
// gives it a price, and again after the next tick moves it.
TEST_F(StrategyListDemo, TheASListsPremiumIsTheDrawnBondPriceOverTheDrawnParity)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[2]));
    DrawList();
    auto check = [&](const char* moment, size_t least) {
        SCOPED_TRACE(moment);
        const DrawnFrame drawn = DrawFrameTextColours(*display, *context->Manager());
        const size_t name = drawn.Find("可轉債"), stock = drawn.Find("股價");
        ASSERT_LT(stock, drawn.texts.size()) << drawn.Joined();
        const int32_t left = (drawn.texts[name].x + drawn.texts[stock].x) / 2;
        size_t read = 0;
        for (const auto& row : page->Rows()) {
            if (!row->included || !row->inView)
                continue;
            SCOPED_TRACE(row->bondCode);
            const size_t at = drawn.Find(row->bondName);
            ASSERT_LT(at, drawn.texts.size()) << drawn.Joined();
            // 股價, 債價, 轉換價, 平價, 溢價率.
            const std::vector<DrawnText> cells = LineCellsLeftToRight(drawn.texts, at, left, 5);
            ASSERT_GE(cells.size(), 5u) << drawn.Joined();
            const double bond = std::atof(cells[1].text.c_str()), parity = std::atof(cells[3].text.c_str());
            if (bond <= 0 || parity <= 0)
                continue; // no stock quote yet: the reply's premium
            EXPECT_NEAR(std::atof(cells[4].text.c_str()), (bond / parity - 1) * 100, 0.011)
                << cells[1].text << " over " << cells[3].text << " drawn " << cells[4].text;
            ++read;
        }
        EXPECT_GE(read, least) << drawn.Joined();
    };
    check("the replies", 0);
    // Ticks of each stock at a parity of `level`.
    auto tick = [&](double level) {
        for (const auto& row : page->Rows()) {
            if (row->conversionPrice <= 0)
                continue;
            row->subscriptionId = "sub-" + row->stockCode;
            PutQuote(row->stockCode, std::round(double(row->conversionPrice) * level) / 100);
            UIMessage quote = UIMessage::WithText(ConvertibleBondBeforeUI::kMsgStockQuote, row->subscriptionId, 0);
            bool handled = false;
            page->OnMessage(quote, handled);
        }
        DrawList();
    };
    tick(97);
    check("a tick of each stock", 3);
    tick(104);
    check("the next tick", 3);
}

// The before and AS lists as the member reads them: the chosen tab's bonds,
// their names drawn top to bottom in the order the rows lie, which is the
// list's sorted order. (The after list's tab keeps only bonds inside its
// parity band, which needs live stock quotes.)
TEST_F(StrategyListDemo, EachListDrawsItsBondsInItsSortedOrder)
{
    for (const char* name : { kPages[0], kPages[2] }) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(OpenWithRows(name));
        std::vector<DrawnText> drawn;
        TextDrawnHook() = [&](const std::string& text) { drawn.push_back({ text, display->GetTextColor1() }); };
        DrawList();
        TextDrawnHook() = nullptr;
        std::vector<const ConvertibleBondItem*> placed;
        for (const auto& row : page->Rows())
            if (row->included)
                placed.push_back(row.get());
        ASSERT_FALSE(placed.empty()) << "the chosen tab holds no bond";
        // The rows lie in the list's order.
        for (size_t i = 1; i < placed.size(); ++i)
            EXPECT_LT(placed[i - 1]->rowY, placed[i]->rowY) << placed[i]->bondName;
        std::vector<std::string> names;
        for (const ConvertibleBondItem* row : placed)
            names.push_back(row->bondName);
        const std::vector<std::string> order = DrawnOrder(drawn, names);
        ASSERT_FALSE(order.empty()) << "no bond is drawn";
        EXPECT_EQ(order, std::vector<std::string>(names.begin(), names.begin() + order.size()));
        page->Release();
        page = nullptr;
    }
}

// A reply with figures where the stock's code and name belong ("inf",
// "1e308", "3000000000", "0", "-1"): the name cell draws the name alone,
// never a figure glued to it, and a name that came as a figure is no name.
TEST_F(StrategyListDemo, ANameCellDrawsNoFigureTheReplyPutInPlaceOfTheCode)
{
    ASSERT_TRUE(KeepFault("MarlowenApi/api/logic/strategy", "figurenames"));
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[2]));
    std::vector<DrawnText> drawn;
    TextDrawnHook() = [&](const std::string& text) { drawn.push_back({ text, display->GetTextColor1() }); };
    DrawList();
    TextDrawnHook() = nullptr;
    size_t named = 0;
    for (const auto& row : page->Rows()) {
        if (!row->inView)
            continue;
        const bool figureName = row->stockName.empty() || (row->stockName[0] & 0x80) == 0;
        for (const DrawnText& t : drawn) {
            for (const char* figure : { "inf", "1e308", "3000000000", "NaN" })
                EXPECT_EQ(t.text.find(figure), std::string::npos) << t.text;
            // (A bond's own name may begin with its stock's: "中砂一".)
            const std::string rest = t.text.rfind(row->stockName, 0) == 0 ? t.text.substr(row->stockName.size()) : "";
            if (!figureName && !rest.empty()) {
                EXPECT_TRUE(std::any_of(rest.begin(), rest.end(), [](char c) { return (c & 0x80) != 0; }))
                    << "a figure glued to the name: " << t.text;
            }
        }
        if (!figureName)
            named += std::any_of(drawn.begin(), drawn.end(), [&](const DrawnText& t) { return t.text == row->stockName; });
    }
    EXPECT_GT(named, 0u) << "no name drawn alone";
}

TEST_F(StrategyListDemo, FailedRepliesLeaveTheRowsShown)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[1]));
    const size_t shown = page->Rows().size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/match", fault)) << fault;
        Clear();
        page->CollectSymbols();
        ASSERT_TRUE(RunUntil(page, [&] { return Count(203) > 0; })) << fault;
        Settle(page);
        EXPECT_EQ(page->Rows().size(), shown) << fault;
    }
}

TEST_F(StrategyListDemo, TheCBPageFrameAsksForItsStrategiesAndTheLastReplyWins)
{
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, 315), 0);
    Clear();
    CustomUI* made = MakeRegisteredPage("PowerCBPageframeUI");
    auto* frame = dynamic_cast<PowerCBPageframeUI*>(made);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->Create(false));
    frame->SetVisible(true);
    for (int32_t i = 0; i < PowerCBPageframeUI::kFuncButtons; ++i) {
        ASSERT_NE(frame->FuncButton(i), nullptr) << i;
        EXPECT_FALSE(frame->FuncButton(i)->Hint.empty()) << i;
    }
    auto listed = [&] {
        ViewStockUI* list = frame->MadeStockList();
        return list ? list->Rows().size() : 0;
    };
    // The first show asks for button 0's strategy, once.
    EXPECT_TRUE(RunUntil(frame, [&] { return Count(316) > 0 && listed() > 0; }));
    Settle(frame);
    EXPECT_EQ(frame->StrategyRequestsSent(), 1);
    EXPECT_TRUE(frame->FuncButton(0)->Down);
    frame->SelectStockInList(frame->MadeStockList()->Rows().front()->code);
    ExpectBondTabsSideBySide(*frame);
    // Two presses, two requests; the list follows the last reply.
    Clear();
    frame->OnStrategyButton(frame->FuncButton(3));
    frame->OnStrategyButton(frame->FuncButton(5));
    EXPECT_EQ(frame->StrategyRequestsSent(), 3);
    EXPECT_EQ(frame->StrategyIndex(), 5);
    EXPECT_TRUE(frame->FuncButton(5)->Down);
    EXPECT_FALSE(frame->FuncButton(3)->Down);
    EXPECT_TRUE(RunUntil(frame, [&] { return Count(316) >= 2; }));
    Settle(frame);
    size_t codes = 0;
    for (char c : center->stockListSymbols + ",")
        codes += c == ',';
    EXPECT_EQ(listed(), codes);
    {
        // As drawn: the last reply's stocks top to bottom in its order.
        std::vector<std::string> replied;
        std::string code;
        for (char c : center->stockListSymbols + ",") {
            if (c != ',') {
                code += c;
            } else if (!code.empty()) {
                replied.push_back(code);
                code.clear();
            }
        }
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *frame->MadeStockList()));
        ASSERT_FALSE(onScreen.empty());
        ASSERT_GE(replied.size(), onScreen.size());
        EXPECT_EQ(onScreen, std::vector<std::string>(replied.begin(), replied.begin() + onScreen.size()));
    }
    // A failed reply keeps the list.
    const size_t before = listed();
    ASSERT_TRUE(ArmFault("MarlowenApi/api/logic/broker/strategy", "status500"));
    Clear();
    frame->OnStrategyButton(frame->FuncButton(0));
    EXPECT_TRUE(RunUntil(frame, [&] { return Count(316) > 0; }));
    EXPECT_EQ(listed(), before);
    frame->Release();
}

// A tab's strategy failing for a while on each bond list: the member is
// told once, the list asks it again after a longer wait each time (before,
// only at the member's next tab) and draws its bonds once the service
// answers, with no click.
TEST_F(StrategyListDemo, AFailingStrategyIsToldOnceThenTheBondsFill)
{
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, 315), 0);
    for (const char* name : kPages) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(KeepFault("MarlowenApi/api/logic/strategy", "status500"));
        Clear();
        ASSERT_NO_FATAL_FAILURE(Open(name));
        int told = 0;
        const BoxFrames frames(*this, page, told, [&] {
            Forward(page);
            page->Update(BoxFrames::kSeconds);
        });
        ASSERT_TRUE(frames.ToldOnceThenShown(page->StrategyAsk(), [&] { return !page->Rows().empty(); }));
        // The after list draws its bonds inside the parity band only, which
        // needs live quotes (the feed test below).
        if (name == kPages[1]) {
            page->Release();
            page = nullptr;
            continue;
        }
        std::vector<DrawnText> drawn;
        TextDrawnHook() = [&](const std::string& text) { drawn.push_back({ text, display->GetTextColor1() }); };
        DrawList();
        TextDrawnHook() = nullptr;
        std::vector<std::string> names;
        for (const auto& row : page->Rows())
            if (row->included)
                names.push_back(row->bondName);
        const std::vector<std::string> order = DrawnOrder(drawn, names);
        ASSERT_FALSE(order.empty()) << "no bond is drawn";
        EXPECT_EQ(order, std::vector<std::string>(names.begin(), names.begin() + order.size()));
        page->Release();
        page = nullptr;
    }
}

// One failed strategy on each bond list: while its box still stands (no
// 確定 pressed), the list asks again on its backoff and draws its bonds
// under the box.
TEST_F(StrategyListDemo, AFailedStrategyIsAskedAgainAndDrawnWhileItsBoxStands)
{
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, 315), 0);
    for (const char* name : kPages) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ArmFault("MarlowenApi/api/logic/strategy", "status500"));
        Clear();
        ASSERT_NO_FATAL_FAILURE(Open(name));
        MessageBoxUI* box = nullptr;
        ASSERT_TRUE(RunUntil(page, [&] {
            box = page->MessageBox();
            return box && box->IsVisible();
        })) << "no box told of the failure";
        ASSERT_TRUE(RunUntil(page, [&] { return !page->Rows().empty(); })) << "no bonds while the box stands";
        EXPECT_TRUE(box->IsVisible());
        // The after list draws its bonds inside the parity band only, which
        // needs live quotes.
        if (name == kPages[1]) {
            page->Release();
            page = nullptr;
            continue;
        }
        std::vector<DrawnText> drawn;
        TextDrawnHook() = [&](const std::string& text) { drawn.push_back({ text, display->GetTextColor1() }); };
        DrawList();
        TextDrawnHook() = nullptr;
        std::vector<std::string> names;
        for (const auto& row : page->Rows())
            if (row->included)
                names.push_back(row->bondName);
        EXPECT_FALSE(DrawnOrder(drawn, names).empty()) << "no bond is drawn under the box";
        EXPECT_TRUE(box->IsVisible());
        page->Release();
        page = nullptr;
    }
}

// The chosen strategy failing for a while: the member is told once, the
// page asks it again after a longer wait each time (before, only at the
// member's next press) and lists its stocks once the service answers, with
// no click.
TEST_F(StrategyListDemo, AFailingStrategyIsToldOnceThenItsStocksFill)
{
    ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, 315), 0);
    Clear();
    ASSERT_TRUE(KeepFault("MarlowenApi/api/logic/broker/strategy", "status500"));
    auto* frame = dynamic_cast<PowerCBPageframeUI*>(MakeRegisteredPage("PowerCBPageframeUI"));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->Create(false));
    frame->SetVisible(true);
    int told = 0;
    const BoxFrames frames(*this, frame, told, [&] {
        Forward(frame);
        frame->Update(BoxFrames::kSeconds);
    });
    ViewStockUI* list = frame->MadeStockList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(frames.ToldOnceThenShown(frame->ListAsk(), [&] { return !OnScreenCodes(*list).empty(); }));
    EXPECT_TRUE(frame->FuncButton(0)->Down);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    EXPECT_EQ(CodesOf(ExpectListDrawn(drawn, *list)), OnScreenCodes(*list));
    frame->Release();
}


namespace {

const std::string kDemoSettings = std::string(VC_MEDIA_DIR) + "/../demo/client_settings.xml";

// The strategy lists with the demo's quote feed behind the stock pool: the
// rows in view subscribe their stocks and the quotes reach the page as the
// feed publishes them.
class StrategyListFeedDemo : public StrategyListDemo {
protected:
    void SetUp() override
    {
        StrategyListDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
        WriteSettings(HttpPort(), kDemoSettings, feeds.Port());
        LumenfallStockStomp::PoolCreate();
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        page = nullptr;
        context->Manager()->Update(0);
        LumenfallStockStomp::PoolClose(false);
        LumenfallStockStomp::PoolDestroy();
        feeds.Stop();
        WriteSettings(HttpPort(), kDemoSettings);
        StrategyListDemo::TearDown();
    }
    // Frames of the page with the pool polled and what came in forwarded,
    // until `done`.
    bool RunWithFeed(const std::function<bool()>& done)
    {
        FeedTicks feedTicks;
        return PumpUntil([&] {
            LumenfallStockStomp::PoolTick(feedTicks.Next());
            Forward(page, true);
            page->Update(0.05f);
            return done();
        });
    }
    // The last price of `code` in the quote store, 0 without a quote.
    static double StorePrice(const std::string& code)
    {
        LumenfallStock* stock = GetRealtimeStockStore().GetOrCreate(code);
        double price = 0, open = 0, bid = 0, ask = 0;
        int32_t volume = 0, total = 0;
        std::string time;
        if (!stock || stock->IsEmpty() || !stock->ParseMatch(price, volume, total, open, time, bid, ask))
            return 0;
        return price;
    }

    // The after list's tab drawn as the member reads it: the strategy's
    // bonds whose parity by the stored quotes lies in [low, high], latest
    // conversion-stop day first, each with its stock's name and code, the
    // stock's price, the stop day and the figure of key 10015, all in the
    // layout's text colour. `dropped`: the reply's bonds outside the band.
    void ExpectAfterListDrawn(double low, double high, size_t& dropped)
    {
        struct Expected {
            std::string bondName, stockText, stopDay, figure, price;
        };
        std::vector<Expected> inBand;
        std::vector<std::string> outside;
        for (size_t i = 0; i < center->bondStrategies.Count(); ++i) {
            const auto* bond = center->bondStrategies.At(i).Get();
            const double price = StorePrice(bond->text10003);
            const double parity = bond->float10013 > 0 ? price * 100 / bond->float10013 : 0;
            if (bond->float10013 > 0 && parity >= low && parity <= high) {
                inBand.push_back({ bond->text10002, bond->text10004 + bond->text10003, bond->text10011,
                                   GetText(ConvertibleBondBeforeUI::kPriceText, double(bond->float10015)),
                                   GetText(ConvertibleBondBeforeUI::kPriceText, price) });
            } else {
                outside.push_back(bond->text10002);
            }
        }
        dropped = outside.size();
        ASSERT_GE(inBand.size(), 2u) << "the demo's quotes put fewer than two bonds in the band";
        std::stable_sort(inBand.begin(), inBand.end(),
                         [](const Expected& a, const Expected& b) { return a.stopDay > b.stopDay; });

        const DrawnFrame frame = DrawPlaced();
        std::vector<std::string> names;
        for (const Expected& e : inBand)
            names.push_back(e.bondName);
        const std::vector<std::string> order = DrawnOrder(frame.texts, names);
        ASSERT_GE(order.size(), 2u) << frame.Joined();
        auto expected = [&](const std::string& name) -> const Expected& {
            return *std::find_if(inBand.begin(), inBand.end(), [&](const Expected& e) { return e.bondName == name; });
        };
        // Top to bottom by the stop day, latest first (equal days in either
        // order); the bonds outside the band are left out.
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(expected(order[i]).stopDay, inBand[i].stopDay) << i << " " << order[i];
        for (const std::string& name : outside)
            EXPECT_FALSE(frame.Has(name)) << name << " is outside the band";
        // Each row: the stock's name and code, then the bond's name, the
        // stock's price, the stop day and the change, each under its title.
        for (const std::string& name : order) {
            const Expected& e = expected(name);
            const size_t at = frame.Find(name);
            ASSERT_LT(at + 4, frame.texts.size()) << name;
            ASSERT_GE(at, 2u) << name;
            EXPECT_EQ(frame.texts[at - 2].text, e.stockText) << name;
            const std::pair<const std::string*, const char*> cells[] = {
                { &e.bondName, "可轉債" }, { &e.price, "股價" }, { &e.stopDay, "停止轉換日" }, { &e.figure, "漲跌" }
            };
            for (const auto& [text, title] : cells) {
                const size_t k = frame.Find(*text, at);
                ASSERT_LT(k, frame.texts.size()) << name << ": " << *text << " is not drawn";
                EXPECT_LE(k, at + 4) << name << ": " << *text << " is not in the row";
                EXPECT_EQ(TitleOver(placed[k]), title) << name << ": " << *text;
                const uint32_t colour = frame.texts[k].colour;
                EXPECT_EQ(colour, frame.texts[at].colour) << name << " " << *text;
                EXPECT_NE(colour, 0xFFFFFFFFu) << name << " " << *text << " is drawn white";
                EXPECT_FALSE(IsRisingRed(colour) || IsFallingGreen(colour)) << name << " " << *text;
            }
        }
    }
    // One whole frame drawn on a surface of the design size, each text with
    // the left edge of the list's cell template as it is drawn (in `placed`).
    DrawnFrame DrawPlaced()
    {
        DrawnFrame frame;
        placed.clear();
        VisualComponent* cell = page->Control("ContentLabel");
        TextDrawnHook() = [&](const std::string& text) {
            frame.texts.push_back({ text, display->GetTextColor1() });
            placed.push_back(cell ? cell->Left + VCDrawShift::X() : -1);
        };
        int32_t width = 0, height = 0;
        display->GetSurfaceSize(width, height);
        display->SetSurfaceSize(1920, 1024);
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        context->Manager()->Draw();
        display->EndFrame();
        display->SetSurfaceSize(width, height);
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        TextDrawnHook() = nullptr;
        return frame;
    }
    // The title of the shown header column over a cell drawn from `left`.
    std::string TitleOver(int32_t left) const
    {
        for (int32_t tab = 0; tab < page->GetTabCount(); ++tab) {
            auto* box = dynamic_cast<VCListBox*>(page->Control("TitleListBox" + std::to_string(tab)));
            if (!box || !box->Visible)
                continue;
            int32_t x = box->Left;
            for (size_t c = 0; c < box->ColumnWidths.size() && c < box->Headers.size(); ++c) {
                if (left >= x && left < x + box->ColumnWidths[c])
                    return box->Headers[c];
                x += box->ColumnWidths[c];
            }
        }
        return "";
    }

    std::vector<int32_t> placed;
    FeedDemo feeds;
};

} // namespace

// The after list as the member reads it. Its first tab ("A104_1") keeps the
// bonds whose conversion parity, from the stock's live price, is 80 or more,
// so the stocks' quotes must be in before its rows are built: the member
// looked at the AS list first, whose rows in view subscribed their stocks
// on the feed. The after list then draws the strategy's bonds inside the
// band, latest conversion-stop day first, each with its stock's name and
// code, the feed's price of the stock and the strategy's figures, in the
// layout's text colour (no figure of this list is coloured by its sign).
TEST_F(StrategyListFeedDemo, TheAfterListDrawsTheBondsInsideTheParityBandLatestStopDayFirst)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows(kPages[2]));
    DrawList();
    std::vector<std::string> warmed;
    for (const auto& row : page->Rows())
        if (row->inView)
            warmed.push_back(row->stockCode);
    ASSERT_GE(warmed.size(), 2u);
    ASSERT_TRUE(RunWithFeed([&] {
        return std::all_of(warmed.begin(), warmed.end(), [](const std::string& c) { return StorePrice(c) > 0; });
    })) << "no quotes of the AS list's stocks came from the feed";
    page->Release();
    page = nullptr;
    // Released, the AS list holds no stock on the feed: the quotes it
    // brought stay as they are (two of the feed's rounds pass unchanged).
    std::vector<double> last;
    auto changedAt = std::chrono::steady_clock::now(), ticked = changedAt;
    ASSERT_TRUE(PumpUntil([&] {
        const auto now = std::chrono::steady_clock::now();
        LumenfallStockStomp::PoolTick(std::chrono::duration<float>(now - ticked).count());
        ticked = now;
        std::vector<double> prices;
        for (const std::string& code : warmed)
            prices.push_back(StorePrice(code));
        if (prices != last) {
            last = prices;
            changedAt = now;
        }
        return now - changedAt > std::chrono::milliseconds(2500);
    })) << "the feed goes on updating the stocks the AS list held";

    ASSERT_NO_FATAL_FAILURE(Open(kPages[1]));
    ASSERT_EQ(page->StrategyId(), "A104_1");
    ASSERT_TRUE(RunUntil(page, [&] { return !page->Rows().empty(); })) << "no rows";
    size_t wideDrops = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectAfterListDrawn(80, std::numeric_limits<double>::infinity(), wideDrops));
    // The narrow tab ("A104_2") also leaves out the bonds above 100.
    Clear();
    page->SelectStrategyTab(page->TabButton(1));
    ASSERT_EQ(page->StrategyId(), "A104_2");
    ASSERT_TRUE(RunUntil(page, [&] { return Count(316) > 0 && !page->Rows().empty(); })) << "no rows";
    size_t narrowDrops = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectAfterListDrawn(80, 100, narrowDrops));
    EXPECT_GT(narrowDrops, 0u) << "no bond of the demo lies above the narrow band";
}
