// The stock-futures list and the ZW page against the local demo service (its
// clock fixed at 2024-05-06 10:30 Taiwan time, REST only), on a real GL
// context: the list holds every stock future of the stock table, largest
// volume first; a 401 is followed by the token and the list's request
// again; the ZW page shown without a lecturer token fills once the token is
// in; failed replies leave both pages usable with what they showed.
#include "support/DrawnTexts.h"
#include "support/HeadingColumns.h"
#include "support/ScreenDemoFixture.h"
#include "DialogFixture.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "graphics/controls/VCButton.h"
#include "engine/settings/Profile.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/futures/FuturesUI.h"
#include "screens/futures/ZWFuturesUI.h"
#include "graphics/display/TextDrawn.h"
#include "net/LumenfallFutureStomp.h"
#include "net/NydraStockStompClient.h"
#include "net/SubscribedStock.h"
#include "globalfunc/PrintfText.h"
#include "engine/documents/DataNode.h"
#include "support/FeedDemo.h"
#include "support/FeedTicks.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

namespace {

class StockFuturesDemo : public FrameScreenDemo {
protected:
    StockFuturesDemo()
    {
        demo.folder = "futures";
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
    }
    void TearDown() override
    {
        for (UI* view : views)
            view->Release();
        FuturePreset::Table().Clear();
        FrameScreenDemo::TearDown();
    }
    template<typename Screen>
    Screen* Make()
    {
        auto* view = new Screen();
        if (!view->Create(false)) {
            view->Release();
            return nullptr;
        }
        views.push_back(view);
        return view;
    }
    // Frames of 50 ms, each message handed on to the screens as their window
    // would, until `done`.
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
            for (UI* view : views) {
                UIMessage message = s.text.empty() ? UIMessage { s.id, s.p1, s.p2, nullptr, nullptr }
                                                   : UIMessage::WithText(s.id, s.text, s.p2);
                bool handled = false;
                view->OnMessage(message, handled);
            }
        }
    }
    // One drawn frame of the screens.
    void Frame()
    {
        display->BeginFrame();
        context->Manager()->Draw();
        display->EndFrame();
    }
    void Clear()
    {
        ClearMessages();
        m_forwarded = 0;
    }
    static std::vector<std::string> Codes(const FuturesUI& view)
    {
        std::vector<std::string> codes;
        for (const auto& row : view.Rows())
            codes.push_back(row->destination.substr(row->destination.size() - 3));
        return codes;
    }

    std::vector<UI*> views;
    size_t m_forwarded { 0 };
};

TEST_F(StockFuturesDemo, TheListHoldsEveryStockFutureLargestVolumeFirst)
{
    FuturesUI* view = Make<FuturesUI>();
    ASSERT_NE(view, nullptr);
    view->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return !view->Rows().empty(); }));
    EXPECT_EQ(Find(GameCenter::kStockFuturesMatchMessage)->p1, 0);
    std::vector<std::string> codes = Codes(*view);
    std::vector<std::string> sorted = codes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string> { "CAF", "CBF", "CCF", "CDF", "CZF", "DHF" }));
    for (size_t i = 1; i < view->Rows().size(); ++i)
        EXPECT_GE(view->Rows()[i - 1]->volume, view->Rows()[i]->volume) << i;
    for (const auto& row : view->Rows()) {
        EXPECT_GT(row->price, 0) << row->nameText;
        EXPECT_GT(row->referencePrice, 0) << row->nameText;
        EXPECT_FALSE(row->priceText.empty()) << row->nameText;
        EXPECT_NE(row->subscriptionKey, "") << row->nameText;
    }
    EXPECT_TRUE(view->ArrowButton(FuturesUI::SortVolume)->Visible);

    // As drawn: the names top to bottom by where the rows lie, largest
    // volume first, each row's change red up and green down.
    std::vector<const StockFutureRow*> placed;
    for (const auto& row : view->Rows())
        placed.push_back(row.get());
    std::stable_sort(placed.begin(), placed.end(), [](auto* a, auto* b) { return a->rowY < b->rowY; });
    for (size_t i = 1; i < placed.size(); ++i)
        EXPECT_GE(placed[i - 1]->volume, placed[i]->volume) << placed[i]->nameText << " lies below a smaller volume";
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    std::vector<std::string> names;
    for (const StockFutureRow* row : placed)
        names.push_back(row->nameText);
    const std::vector<std::string> order = DrawnOrder(drawn, names);
    ASSERT_FALSE(order.empty()) << "no row is drawn";
    EXPECT_EQ(order, std::vector<std::string>(names.begin(), names.begin() + order.size()));
    for (const StockFutureRow* row : placed) {
        const size_t name = DrawnAt(drawn, row->nameText);
        if (name == std::string::npos || row->changeText.empty())
            continue;
        const size_t at = DrawnAt(drawn, row->changeText, name);
        ASSERT_NE(at, std::string::npos) << row->nameText << " " << row->changeText;
        if (row->change > 0) {
            EXPECT_TRUE(IsRisingRed(drawn[at].colour)) << row->nameText << " " << row->changeText;
        } else if (row->change < 0) {
            EXPECT_TRUE(IsFallingGreen(drawn[at].colour)) << row->nameText << " " << row->changeText;
        }
    }
}

// The list as a member reads it, from the demo's stock-futures reply: the
// headings 商品 成交價 漲跌 漲跌幅 成交量 基差 基差率 left to right, then
// each future's row on one line under them: its price, change and change
// percent in the change's colour, its volume in lots uncoloured, its spread
// and spread ratio in the spread's colour (red above 0, green below, white
// at 0).
TEST_F(StockFuturesDemo, EachRowReadsItsFiguresUnderItsHeadingsInTheirSignsColours)
{
    FuturesUI* view = Make<FuturesUI>();
    ASSERT_NE(view, nullptr);
    view->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return !view->Rows().empty(); }));
    const DrawnFrame drawn = DrawFrameTextColours(*display, *context->Manager());
    const size_t heading = drawn.Find("商品");
    ASSERT_LT(heading, drawn.texts.size()) << drawn.Joined();
    EXPECT_TRUE(RowReads(LineCellsLeftToRight(drawn.texts, heading, 0), 0,
                         { { "商品" }, { "成交價" }, { "漲跌" }, { "漲跌幅" }, { "成交量" }, { "基差" }, { "基差率" } }));
    auto sign = [](double v) { return v > 0 ? CellWant::kRise : v < 0 ? CellWant::kFall : CellWant::kFlat; };
    size_t read = 0;
    for (size_t i = 0; i < center->stockFuturesMatches.Count(); ++i) {
        const GameCenter::Match& match = *center->stockFuturesMatches.At(i);
        SCOPED_TRACE(match.symbol);
        DataNode node;
        size_t position = 0;
        ASSERT_TRUE(node.ParseXml(std::string_view(match.content), position));
        SubscribedFuture record;
        record.ParseDetails(node);
        double first = 0, second = 0, reference = 0, price = 0, value3 = 0, bid = 0, ask = 0;
        int32_t volume = 0, total = 0, extra1 = 0, extra2 = 0;
        float spread = 0, ratio = 0;
        std::string time;
        ASSERT_TRUE(record.GetBullBearRefPx(first, second, reference));
        ASSERT_TRUE(record.GetMatch(price, volume, total, value3, time, bid, ask, extra1, extra2));
        record.GetSpread(spread);
        record.GetSpreadRatio(ratio);
        ASSERT_GT(reference, 0);
        ASSERT_GT(price, 0);
        const StockPreset* stock = nullptr;
        for (BasePreset* p = StockPreset::Table().First(nullptr); p && !stock; p = StockPreset::Table().Next())
            if (auto* s = dynamic_cast<StockPreset*>(p); s && s->CommodityCode == match.symbol)
                stock = s;
        ASSERT_NE(stock, nullptr);
        const size_t at = drawn.Find(stock->FutureName + "(" + match.symbol + ")");
        if (at >= drawn.texts.size())
            continue; // below the list's end
        const double change = price - reference, percent = change * 100 / reference;
        const char* plus = change > 0 ? "+" : "";
        EXPECT_TRUE(RowReads(LineCellsLeftToRight(drawn.texts, at, 0, 4), 0,
                             { { drawn.texts[at].text, CellWant::kFlat },
                               { PrintfText("%.02f", price), sign(change) },
                               { PrintfText("%s%.02f", plus, change), sign(change) },
                               { PrintfText("%s%.02f%%", plus, percent), sign(change) },
                               { std::to_string(total) + GetText(FuturesUI::kVolumeUnitText), CellWant::kFlat },
                               { PrintfText("%.02f", double(spread)), sign(spread) },
                               { PrintfText("%.02f%%", double(ratio)), sign(spread) } }))
            << drawn.Joined();
        ++read;
    }
    EXPECT_GE(read, 4u) << drawn.Joined();
}

// The futures list of the start-up chain, as the main frame applies it:
// future.txt is rewritten from it and read back at the next start, and the
// list shows each stock future under its name.
TEST_F(StockFuturesDemo, TheStartUpFuturesListNamesTheStockFuturesOfTheList)
{
    // The frame skips the contracts whose names hold text 170, and saves
    // its tables in the profile's folder.
    ASSERT_FALSE(GetText(MainFrameUI::kFuturesSkipText).empty());
    Profile tables(documents + "/");
    Profile::Current = &tables;
    struct Restore {
        ~Restore() { Profile::Current = nullptr; }
    } restore;
    Clear();
    ASSERT_TRUE(center->RequestStartupData13028b(false, "StockFuturesDemo"));
    ASSERT_TRUE(RunUntil([&] { return Find(MainFrameUI::MsgFuturesList) != nullptr; }));
    EXPECT_EQ(Find(MainFrameUI::MsgFuturesList)->p1, 0);
    auto* frame = new MainFrameUI();
    const bool applied = frame->ApplyFuturesList(center->startupText13028b);
    frame->Release();
    ASSERT_TRUE(applied);
    FuturePreset::Table().Clear();
    ASSERT_TRUE(FuturePreset::Table().Load(documents + "/" + FuturePreset::FileName(), true));
    auto* future = dynamic_cast<FuturePreset*>(FuturePreset::Table().FindByKey("CDF"));
    ASSERT_NE(future, nullptr);
    EXPECT_EQ(future->StockNo, "2330");
    EXPECT_EQ(future->StockName, "台積電");
    EXPECT_NE(future->Name.find("期"), std::string::npos) << future->Name;

    FuturesUI* view = Make<FuturesUI>();
    ASSERT_NE(view, nullptr);
    view->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return view->Rows().size() == 6; }));
    for (const auto& row : view->Rows()) {
        const std::string code = row->destination.substr(row->destination.size() - 3);
        auto* listed = dynamic_cast<FuturePreset*>(FuturePreset::Table().FindByKey(code));
        ASSERT_NE(listed, nullptr) << code;
        EXPECT_EQ(row->nameText, listed->Name + "(" + code + ")");
    }
}

TEST_F(StockFuturesDemo, AfterA401TheTokensReplyAsksForTheListAgain)
{
    FuturesUI* view = Make<FuturesUI>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ArmFault("nydra2-api/api/futures/stockFuturesMatch", "unauthorized"));
    Clear();
    view->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kStockFuturesMatchMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kStockFuturesMatchMessage)->p1, 401);
    EXPECT_TRUE(view->Rows().empty());
    ASSERT_TRUE(RunUntil([&] { return view->Rows().size() == 6; }));
    EXPECT_EQ(Find(GameCenter::kDataTokenMessage)->p1, 0);
}

TEST_F(StockFuturesDemo, FailedRepliesLeaveTheListUsableAndTheNextShowingLoadsIt)
{
    FuturesUI* view = Make<FuturesUI>();
    ASSERT_NE(view, nullptr);
    for (const char* fault : { "status500", "empty", "truncated", "garbled", "shortrows", "norows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/futures/stockFuturesMatch", fault));
        center->stockFuturesMatches.Clear();
        Clear();
        view->SetVisible(false);
        view->SetVisible(true);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kStockFuturesMatchMessage) != nullptr; }));
        RunUntil([] { return true; });
        // Whatever came through: rows only for stock futures, each readable.
        for (const auto& row : view->Rows())
            EXPECT_FALSE(row->nameText.empty());
        Frame();
    }
    view->SetVisible(false);
    Clear();
    view->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return view->Rows().size() == 6 && view->Rows().front()->price > 0; }));
}

TEST_F(StockFuturesDemo, TheZwPageShownWithoutALecturerTokenFillsOnceTheTokenIsIn)
{
    ZWFuturesUI* view = Make<ZWFuturesUI>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(center->lecturerToken.empty());
    Clear();
    view->SetVisible(true);
    ASSERT_TRUE(view->AwaitingLecturerToken());
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kLecturerTokenMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kLecturerTokenMessage)->p1, 0);
    EXPECT_FALSE(center->lecturerToken.empty());
    // Half a second later both first requests, then the rows: the stocks
    // with stock futures, none an ETF.
    ASSERT_TRUE(RunUntil([&] { return view->Rows().size() == 6; }));
    for (const auto& row : view->Rows()) {
        EXPECT_GT(row->stockPrice, 0) << row->stockCode;
        EXPECT_GT(row->futurePrice, 0) << row->stockCode;
        EXPECT_GT(row->stockVolume, 0) << row->stockCode;
    }
    EXPECT_EQ(view->StockReplies().size(), 6u);
    EXPECT_EQ(view->FuturesReplies().size(), 6u);
    // Failed polling replies leave the rows as they are.
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        std::vector<std::pair<std::string, float>> shown;
        for (const auto& row : view->Rows())
            shown.emplace_back(row->stockCode, row->stockPrice);
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/match", fault));
        ASSERT_TRUE(ArmFault("nydra2-api/api/futures/stockFuturesMatch", fault));
        for (auto& row : view->MutableRows()) {
            // As after feed events on every row: their codes are queued.
            row->fivePriceSubscriptionId = "sub-x";
            row->futureSubscriptionId = "sub-y";
            row->fivePriceTimer = row->futureTimer = 0.01f;
            row->quoteReceived = true;
        }
        Clear();
        ASSERT_TRUE(RunUntil([&] {
            return Find(ZWFuturesUI::kStockReplyMessage) && Find(GameCenter::kStockFuturesMatchMessage);
        }));
        std::vector<std::pair<std::string, float>> after;
        for (const auto& row : view->Rows())
            after.emplace_back(row->stockCode, row->stockPrice);
        EXPECT_EQ(after, shown);
        Frame();
    }
}

// One HTTP 500 on either side's first list of the ZW page: one box, and
// the side is asked again by itself until the rows hold both sides' prices.
TEST_F(StockFuturesDemo, AFailedFirstListOfTheZwPageIsToldOnceThenTheRowsFill)
{
    for (const char* path : { "nydra2-api/api/stock/match", "nydra2-api/api/futures/stockFuturesMatch" }) {
        SCOPED_TRACE(path);
        ZWFuturesUI* view = Make<ZWFuturesUI>();
        ASSERT_NE(view, nullptr);
        center->matches.Clear();
        center->stockFuturesMatches.Clear();
        ASSERT_TRUE(ArmFault(path, "status500"));
        Clear();
        view->SetVisible(true);
        EXPECT_TRUE(ToldOnceThenFilled(view, [&] {
            if (view->Rows().size() != 6)
                return false;
            for (const auto& row : view->Rows())
                if (!(row->stockPrice > 0 && row->futurePrice > 0))
                    return false;
            return true;
        }));
        view->SetVisible(false);
    }
}

// The same failure while its box still stands (no 確定 pressed): the side
// is asked again on its backoff and the rows fill under the box.
TEST_F(StockFuturesDemo, AFailedFirstListOfTheZwPageFillsWhileItsBoxStands)
{
    for (const char* path : { "nydra2-api/api/stock/match", "nydra2-api/api/futures/stockFuturesMatch" }) {
        SCOPED_TRACE(path);
        ZWFuturesUI* view = Make<ZWFuturesUI>();
        ASSERT_NE(view, nullptr);
        center->matches.Clear();
        center->stockFuturesMatches.Clear();
        ASSERT_TRUE(ArmFault(path, "status500"));
        Clear();
        view->SetVisible(true);
        MessageBoxUI* box = nullptr;
        ASSERT_TRUE(ScreenDemo::RunUntil(view, [&] {
            box = view->MessageBox();
            return box && box->IsVisible();
        })) << "no box told of the failure";
        EXPECT_TRUE(ScreenDemo::RunUntil(view, [&] {
            if (view->Rows().size() != 6)
                return false;
            for (const auto& row : view->Rows())
                if (!(row->stockPrice > 0 && row->futurePrice > 0))
                    return false;
            return true;
        })) << "no rows while the box stands";
        EXPECT_TRUE(box->IsVisible());
        box->SetVisible(false);
        view->SetVisible(false);
    }
}

// The ZW page on the demo's replies and its feeds: the stock and futures
// replies through the data center, both feeds' best levels through the feed
// pools. The premium list holds the futures the demo prices above their
// stocks by more than half a percent, the discount list those below, each
// in the stock table's order; the near-flat future is in neither.
class ZwPageDemo : public StockFuturesDemo {
protected:
    void SetUp() override
    {
        StockFuturesDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
        // The replies stay with the signed-in service; the feeds are the
        // demo's with feeds.
        WriteSettings(HttpPort(), kDemoSettings, feeds.Port());
        LumenfallFutureStomp::PoolCreate();
        NydraStockStompClient::PoolCreate();
    }
    void TearDown() override
    {
        for (UI* view : views)
            view->Release();
        views.clear();
        context->Manager()->Update(0);
        LumenfallFutureStomp::PoolClose(false);
        NydraStockStompClient::PoolClose(false);
        LumenfallFutureStomp::PoolDestroy();
        NydraStockStompClient::PoolDestroy();
        feeds.Stop();
        WriteSettings(HttpPort(), kDemoSettings);
        StockFuturesDemo::TearDown();
    }
    bool RunWithFeeds(const std::function<bool()>& done)
    {
        // The feeds' heart-beat watch counts the seconds it is given: the
        // pools get the time that really passed.
        FeedTicks feedTicks;
        return PumpUntil([&] {
            Forward();
            const float dt = feedTicks.Next();
            LumenfallFutureStomp::PoolTick(dt);
            NydraStockStompClient::PoolTick(dt);
            context->Manager()->Update(0.05f);
            return done();
        });
    }
    std::vector<std::string> Drawn()
    {
        std::vector<std::string> drawn;
        TextDrawnHook() = [&](const std::string& t) { drawn.push_back(t); };
        Frame();
        TextDrawnHook() = nullptr;
        return drawn;
    }

    const std::string kDemoSettings = std::string(VC_MEDIA_DIR) + "/../demo/client_settings.xml";
    FeedDemo feeds;
};

TEST_F(ZwPageDemo, TheListsHoldTheDemosPremiumAndDiscountFuturesWithTheirStocks)
{
    ZWFuturesUI* view = Make<ZWFuturesUI>();
    ASSERT_NE(view, nullptr);
    view->SetVisible(true);
    // Both feeds' best levels on every row, then the next stock-futures
    // reply sets the lists.
    ASSERT_TRUE(RunWithFeeds([&] {
        if (view->Rows().size() != 6)
            return false;
        for (const auto& row : view->Rows())
            if (!(row->stockAsk > 0 && row->stockBid > 0 && row->futureBid > 0 && row->futureAsk > 0))
                return false;
        return true;
    })) << view->Rows().size() << " rows";
    Clear();
    // A reply that came while one feed's latest levels had reached the rows
    // and the other's not yet sorts them by a spread of two moments (on a
    // loaded machine a row then fell out of its list, or a list came out
    // empty); the next reply sorts them again. The demo's futures: two at a
    // premium, three at a discount.
    ASSERT_TRUE(RunWithFeeds([&] {
        if (Find(GameCenter::kStockFuturesMatchMessage) == nullptr || view->ListSortTimer() != 0)
            return false;
        Frame();
        if (view->PaintedRows(0) != 2 || view->PaintedRows(1) != 3) {
            Clear();
            return false;
        }
        return true;
    })) << view->PaintedRows(0) << " and " << view->PaintedRows(1) << " rows listed";
    EXPECT_FALSE(view->NoDataLabel(0)->Visible);
    EXPECT_FALSE(view->NoDataLabel(1)->Visible);
    // The frame's texts joined (the display hands them on in pieces): each
    // listed row is its name cell ("name\ncode") and its cells after it.
    std::string frame;
    for (const std::string& piece : Drawn())
        frame += piece;
    struct Expected {
        const char* stock;
        double basis; // the demo's, future over stock
    };
    // The premium list, then the discount list, each in the table's order.
    const Expected listed[] = { { "1303", 0.012 }, { "2330", 0.02 }, { "2002", -0.012 }, { "2317", -0.02 },
                                { "2603", -0.012 } };
    std::vector<size_t> at;
    for (const Expected& e : listed) {
        SCOPED_TRACE(e.stock);
        const FutureSpreadRow* row = nullptr;
        for (const auto& r : view->Rows())
            if (r->stockCode == e.stock)
                row = r.get();
        ASSERT_NE(row, nullptr);
        const size_t name = frame.find(row->stockName + "\n" + row->stockCode);
        ASSERT_NE(name, std::string::npos) << frame;
        at.push_back(name);
        // The row's cells as drawn: the stock's and the future's prices, the
        // spread of the best levels and its share of the stock's price.
        const bool premium = e.basis > 0;
        const std::string cells = frame.substr(name, 160);
        for (const std::string& text :
             { GetText(9, row->stockPrice), GetText(9, row->futurePrice),
               GetText(9, double(premium ? row->premium : row->discount)),
               GetText(70, double(premium ? row->premiumRatio : row->discountRatio) * 100) })
            EXPECT_NE(cells.find(text), std::string::npos) << text << " not in " << cells;
        // The future stands off its stock by the demo's basis (to its tick);
        // the spread, above half a percent, stays within it.
        EXPECT_NEAR(row->futurePrice / row->stockPrice - 1, e.basis, 0.004);
        const float ratio = premium ? row->premiumRatio : row->discountRatio;
        EXPECT_GT(ratio, 0.005f);
        EXPECT_LE(ratio, std::fabs(e.basis) + 0.0001);
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // 聯電's future trades close to its stock: in neither list.
    EXPECT_EQ(frame.find("\n2303"), std::string::npos);
}

// Both lists as a member reads them, at the smallest window and at full HD:
// each list's headings left to right (the spread's sides named for the
// list), then each stock the list holds on its line under them, as the
// demo's replies and feeds price it: the stock's and the future's price and
// volume, the two best levels the list compares with their volumes, the
// spread between them and its share of the stock's price. No figure is
// coloured by its value; each stands in its heading's column and each row
// lies below the one before.
TEST_F(ZwPageDemo, EachListReadsItsStocksFiguresUnderItsHeadings)
{
    ZWFuturesUI* view = Make<ZWFuturesUI>();
    ASSERT_NE(view, nullptr);
    view->SetVisible(true);
    ASSERT_TRUE(RunWithFeeds([&] {
        if (view->Rows().size() != 6)
            return false;
        for (const auto& row : view->Rows())
            if (!(row->stockAsk > 0 && row->stockBid > 0 && row->futureBid > 0 && row->futureAsk > 0))
                return false;
        return true;
    })) << view->Rows().size() << " rows";
    Clear();
    ASSERT_TRUE(RunWithFeeds([&] {
        if (Find(GameCenter::kStockFuturesMatchMessage) == nullptr || view->ListSortTimer() != 0)
            return false;
        Frame();
        if (view->PaintedRows(0) != 2 || view->PaintedRows(1) != 3) {
            Clear();
            return false;
        }
        return true;
    })) << view->PaintedRows(0) << " and " << view->PaintedRows(1) << " rows listed";
    display->RemoveFonts();
    display->AddFont(ShapeFontIOS::Create());
    const std::vector<std::string> headings[2] = {
        { "名稱", "股價", "股票量", "期價", "期貨量", "期貨買價", "現貨賣價", "正價差", "比率" },
        { "名稱", "股價", "股票量", "期價", "期貨量", "現貨買價", "期貨賣價", "逆價差", "比率" },
    };
    const auto flat = [](std::string text) { return CellWant { std::move(text), CellWant::kFlat }; };
    // A best level: its price, and below it its volume in whole units.
    const auto level = [&](float price, float volume) {
        return std::vector<CellWant> { flat(PrintfText("%.2f\n", double(price))),
                                       { std::to_string(int64_t(volume)), CellWant::kFlat, CellWant::kNextLine } };
    };
    for (const auto& [width, height] : { std::pair { 1280, 683 }, std::pair { 1920, 1080 } }) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const float scale = float(width) / float(DesignSize::Width);
        display->SetTextScale(scale, scale);
        display->ClearTextCache();
        context->Manager()->Resize(width, height);
        // As the main frame fits its page to the window.
        view->FitToFrame();
        const DrawnFrame drawn = DrawFrameTextColours(*display, *context->Manager(), width, height);
        display->SetTextScale(1, 1);
        display->ClearTextCache();
        // The discount list stands right of the premium list.
        const size_t second = drawn.Find("名稱", drawn.Find("名稱") + 1);
        ASSERT_LT(second, drawn.texts.size()) << drawn.Joined();
        const int32_t split = drawn.texts[second].x;
        for (int32_t list = 0; list < 2; ++list) {
            SCOPED_TRACE(list == 0 ? "premium" : "discount");
            const int32_t left = list == 0 ? 0 : split, right = list == 0 ? split : INT32_MAX;
            const size_t title = list == 0 ? drawn.Find("名稱") : second;
            std::vector<CellWant> titles;
            for (const std::string& h : headings[list])
                titles.push_back({ h });
            const std::vector<DrawnText> line = LineCellsLeftToRight(drawn.texts, title, left, 3, right);
            EXPECT_TRUE(RowReads(line, 0, titles)) << drawn.Joined();
            // Each list draws the titles moved right by its panel's place.
            const int32_t shift = list == 0 ? 0 : split - drawn.texts[drawn.Find("名稱")].x;
            std::vector<HeadingColumn> spans;
            for (int32_t i = 0; i < int32_t(line.size()); ++i)
                if (const VCLabel* t = view->TitleLabel(i))
                    spans.push_back({ line[size_t(i)].text, t->Left + shift, t->Left + t->Width + shift });
            size_t read = 0;
            int32_t lastBottom = drawn.texts[title].y;
            for (const auto& row : view->Rows()) {
                if (!row->inList[list])
                    continue;
                SCOPED_TRACE(row->stockCode);
                const size_t at = drawn.Find(row->stockName + "\n");
                ASSERT_LT(at, drawn.texts.size()) << drawn.Joined();
                EXPECT_GE(drawn.texts[at].x, left);
                EXPECT_LT(drawn.texts[at].x, right);
                EXPECT_GT(drawn.texts[at].y, lastBottom) << "overlaps the line above";
                const bool premium = list == 0;
                // The spread of the best levels the list compares.
                const float spread = premium ? row->futureBid - row->stockAsk : row->stockBid - row->futureAsk;
                const double ratio = double(spread) / row->stockPrice;
                EXPECT_GT(ratio, 0.005);
                std::vector<CellWant> cells { flat(row->stockName + "\n"),
                                              { row->stockCode, CellWant::kFlat, CellWant::kNextLine } };
                // The industry stands right of the code, in the name's column.
                if (!row->industryText.empty())
                    cells.push_back({ row->industryText, CellWant::kFlat });
                for (const CellWant& c : { flat(PrintfText("%.2f", row->stockPrice)), flat(std::to_string(row->stockVolume)),
                                           flat(PrintfText("%.2f", row->futurePrice)),
                                           flat(std::to_string(row->futureVolume)) })
                    cells.push_back(c);
                for (const CellWant& c : premium ? level(row->futureBid, row->futureBidVolume)
                                                 : level(row->stockBid, row->stockBidVolume))
                    cells.push_back(c);
                for (const CellWant& c : premium ? level(row->stockAsk, row->stockAskVolume)
                                                 : level(row->futureAsk, row->futureAskVolume))
                    cells.push_back(c);
                cells.push_back(flat(PrintfText("%.2f", double(spread))));
                cells.push_back(flat(PrintfText("%.2f%%", ratio * 100)));
                EXPECT_TRUE(RowReads(drawn, at, cells)) << drawn.Joined();
                // The name's column holds the industry too.
                std::vector<int> columns = CellColumns(cells, 0);
                if (!row->industryText.empty())
                    for (size_t k = 2; k < columns.size(); ++k)
                        --columns[k];
                EXPECT_TRUE(CellsInColumns(drawn.texts, at, columns, spans)) << drawn.Joined();
                lastBottom = drawn.texts[at + 1].y;
                ++read;
            }
            EXPECT_EQ(read, list == 0 ? 2u : 3u);
        }
    }
}

} // namespace
