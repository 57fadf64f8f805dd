// The stock-futures list on its shipped layout with the stock table of
// media/: rows built from a stock-futures reply (the first fill's texts, the
// rule for a missing reference, duplicate codes, malformed elements), the
// three-state sort cycle, the re-sort half a second after a feed update, the
// live update's texts and the colours of a painted row.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/futures/FuturesScreens.h"
#include "screens/futures/FuturesUI.h"
#include "support/MediaTables.h"
#include "support/PageFit.h"
#include "support/QuoteFeed.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

bool SendTo(UI& screen, int32_t id, int64_t p1, const std::string& text = std::string())
{
    UIMessage message = text.empty() ? UIMessage { id, p1, 0, nullptr, nullptr } : UIMessage::WithText(id, text, 0);
    bool handled = false;
    screen.OnMessage(message, handled);
    return handled;
}

// One element of the stock-futures reply as the data center keeps it.
RefPtr<GameCenter::Match> FuturesElement(const std::string& symbol, const std::string& match,
                                         const std::string& limits, const std::string& spread = "0.50",
                                         const std::string& ratio = "0.10")
{
    DataNode node;
    node.name = "data";
    node.Child("symbol").value = symbol;
    if (!match.empty())
        node.Child("match").value = match;
    if (!limits.empty())
        node.Child("bullBearRefPx").value = limits;
    node.Child("spread").value = spread;
    node.Child("spreadRatio").value = ratio;
    auto element = MakeRef<GameCenter::Match>();
    element->Parse(node, 3);
    return element;
}

// "price,volume,total,value,time,bid,ask,x,y"
std::string MatchText(double price, int total)
{
    return PrintfText("%.2f,1,%d,0,20240506103000,%.2f,%.2f,0,0", price, total, price - 1, price);
}

struct StockFuturesList : DialogTest {
    std::unique_ptr<GameCenter> center;
    FuturesUI* view { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(LoadMediaStockTable());
        FuturePreset::Table().Clear();
        FuturePreset::Table().SetKeyColumn(2);
        FuturePreset::Table().RegisterPrototype(new FuturePreset);
        ASSERT_TRUE(FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true));
        view = new FuturesUI();
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
        Frame(0); // the frame that shows it: its updates start with the next
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        StockPreset::Table().Clear();
        FuturePreset::Table().Clear();
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        DialogTest::TearDown();
    }
    // The stock futures of media/ with these volumes (CAF, CBF, CCF, DHF,
    // CDF, CZF) and a reply of result 0.
    void Load(const std::vector<int>& volumes)
    {
        const char* codes[] = { "CAFE4", "CBFE4", "CCFE4", "DHFE4", "CDFE4", "CZFE4" };
        for (size_t i = 0; i < volumes.size() && i < std::size(codes); ++i)
            center->stockFuturesMatches.Add(FuturesElement(codes[i], MatchText(100 + double(i), volumes[i]),
                                                           "110,90,100", PrintfText("%d", int(i) - 2)));
        SendTo(*view, GameCenter::kStockFuturesMatchMessage, 0);
    }
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const auto& row : view->Rows())
            names.push_back(row->nameText.substr(row->nameText.find('(') + 1, 3));
        return names;
    }
};

TEST_F(StockFuturesList, AFreshListIsSortedByVolumeAndEachColumnCyclesThroughItsThreeStates)
{
    Load({ 30, 50, 10, 40, 20, 60 });
    ASSERT_EQ(view->Rows().size(), 6u);
    EXPECT_EQ(Order(), (std::vector<std::string> { "CZF", "CBF", "DHF", "CAF", "CDF", "CCF" }));
    for (int32_t i = 0; i < FuturesUI::kSortColumns; ++i)
        EXPECT_EQ(view->ArrowButton(i)->Visible, i == FuturesUI::SortVolume) << i;
    EXPECT_TRUE(view->ArrowButton(FuturesUI::SortVolume)->Down);

    struct Press {
        int32_t button;
        int32_t direction;
        std::vector<std::string> order;
        bool arrowShown;
        bool arrowDown;
    };
    const Press presses[] = {
        // The freshly loaded list's first press on the sorted column: ascending.
        { FuturesUI::SortVolume, FuturesUI::Ascending, { "CCF", "CDF", "CAF", "DHF", "CBF", "CZF" }, true, false },
        // Third state: no arrow, the rows stay as they are.
        { FuturesUI::SortVolume, FuturesUI::Unsorted, { "CCF", "CDF", "CAF", "DHF", "CBF", "CZF" }, false, false },
        { FuturesUI::SortVolume, FuturesUI::Descending, { "CZF", "CBF", "DHF", "CAF", "CDF", "CCF" }, true, true },
        // Another column: largest price first, the arrow moves there.
        { FuturesUI::SortPrice, FuturesUI::Descending, { "CZF", "CDF", "DHF", "CCF", "CBF", "CAF" }, true, true },
        { FuturesUI::SortSpread, FuturesUI::Descending, { "CZF", "CDF", "DHF", "CCF", "CBF", "CAF" }, true, true },
        { FuturesUI::SortSpread, FuturesUI::Ascending, { "CAF", "CBF", "CCF", "DHF", "CDF", "CZF" }, true, false },
    };
    for (const Press& p : presses) {
        view->OnSortButton(view->SortButton(p.button));
        EXPECT_EQ(view->SortColumnIndex(), p.button);
        EXPECT_EQ(view->SortDirectionValue(), p.direction) << p.button;
        EXPECT_EQ(Order(), p.order) << p.button << " " << p.direction;
        for (int32_t i = 0; i < FuturesUI::kSortColumns; ++i)
            EXPECT_EQ(view->ArrowButton(i)->Visible, i == p.button && p.arrowShown) << p.button << " arrow " << i;
        EXPECT_EQ(view->ArrowButton(p.button)->Down, p.arrowDown && p.arrowShown);
    }
    // Rows are laid out one under the other at the name template's height.
    int32_t y = 0;
    for (const auto& row : view->Rows()) {
        EXPECT_EQ(row->rowY, y);
        y += row->rowHeight;
    }
    EXPECT_GT(y, 0);
}

TEST_F(StockFuturesList, TheFirstFillWritesItsTextsAndSkipsWhatItCannotRead)
{
    struct Case {
        const char* symbol;
        std::string match;
        const char* limits;
        const char* price;
        const char* change;
        const char* percent;
    };
    const Case cases[] = {
        { "CAFE4", MatchText(105, 7), "110,90,100", "105.00", "+5.00", "+5.00%" },
        { "CBFE4", MatchText(98, 7), "110,90,100", "98.00", "-2.00", "-2.00%" },
        { "CCFE4", MatchText(100, 7), "110,90,100", "100.00", "0.00", "0.00%" },
        // No reference: the percentage has no finite value.
        { "DHFE4", MatchText(100, 7), "", "100.00", "+100.00", StockFutureRow::kNoValueText },
        // No match: the row shows only its name.
        { "CDFE4", "", "110,90,100", "", "", "" },
    };
    for (const Case& c : cases)
        center->stockFuturesMatches.Add(FuturesElement(c.symbol, c.match, c.limits));
    SendTo(*view, GameCenter::kStockFuturesMatchMessage, 0);
    ASSERT_EQ(view->Rows().size(), 6u);
    for (const Case& c : cases) {
        const StockFutureRow* found = nullptr;
        for (const auto& row : view->Rows())
            if (row->nameText.find(std::string(c.symbol, 3)) != std::string::npos)
                found = row.get();
        ASSERT_NE(found, nullptr) << c.symbol;
        EXPECT_EQ(found->priceText, c.price) << c.symbol;
        EXPECT_EQ(found->changeText, c.change) << c.symbol;
        EXPECT_EQ(found->changePercentText, c.percent) << c.symbol;
        EXPECT_TRUE(std::isfinite(found->changePercent)) << c.symbol;
        if (!c.match.empty()) {
            EXPECT_EQ(found->volumeText, "7" + GetText(FuturesUI::kVolumeUnitText)) << c.symbol;
        }
    }
    // The no-reference row sorts as 0 by its percentage.
    view->OnSortButton(view->SortButton(FuturesUI::SortChangePercent));
    EXPECT_EQ(view->Rows().front()->changePercentText, "+5.00%");

    // An element that is no XML, or cut, leaves its row as it was.
    StockFutureRow row;
    for (const char* bad : { "", "<data><match>1,2,3", "not xml at all", "<data></wrong>" }) {
        row.FillFromReply(bad);
        EXPECT_TRUE(row.priceText.empty()) << bad;
        EXPECT_EQ(row.price, 0) << bad;
    }
}

TEST_F(StockFuturesList, AStockCodeSharedByTwoStocksGivesTwoRowsAndIsAskedTwice)
{
    auto* twin = new StockPreset;
    twin->id = 9000;
    twin->StockNo = "9999";
    twin->Name = "雙生";
    twin->CommodityCode = "CDF";
    twin->FutureName = "雙生期貨";
    StockPreset::Table().Add(twin);
    const std::vector<std::string> codes = FuturesUI::CommodityCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "CDF"), 2);
    EXPECT_EQ(codes.size(), 7u);
    Load({ 1, 2, 3, 4, 5 });
    ASSERT_EQ(view->Rows().size(), 7u);
    int cdf = 0;
    for (const auto& row : view->Rows())
        if (row->destination == GetText(FuturesUI::kDestinationText) + "CDF") {
            ++cdf;
            EXPECT_EQ(row->price, 104) << row->nameText; // both filled from the one element
            EXPECT_EQ(row->subscriptionKey, PrintfText("%04d", 6));
        }
    EXPECT_EQ(cdf, 2);
}

TEST_F(StockFuturesList, AFeedUpdateReSortsHalfASecondLaterAndMoreUpdatesDoNotRestartTheWait)
{
    Load({ 30, 50, 10, 40, 20 });
    ASSERT_EQ(Order().front(), "CBF");
    // CCF's volume grows (as a feed update would write it).
    for (auto& row : view->MutableRows())
        if (row->nameText.find("CCF") != std::string::npos)
            row->volume = 90;
    SendTo(*view, FeedMessage::kFutureQuote, 0, "sub-none");
    EXPECT_FLOAT_EQ(view->SortTimer(), FuturesUI::kSortDelay);
    Frame(0.2f);
    SendTo(*view, FeedMessage::kFutureQuote, 0, "sub-none"); // does not restart the wait
    Frame(0.2f);
    EXPECT_EQ(Order().front(), "CBF") << "sorted before the half second";
    Frame(0.15f);
    EXPECT_EQ(Order().front(), "CCF");
    EXPECT_EQ(view->SortTimer(), 0);
}

TEST_F(StockFuturesList, FeedErrorsAndTheDailyResetDropEverySubscriptionAndALaterReplyChangesNothing)
{
    Load({ 30, 50, 10, 40, 20 });
    for (int32_t id : { int32_t(FeedMessage::kFutureError), int32_t(UIMessageId::DailyReset) }) {
        for (auto& row : view->MutableRows())
            row->subscriptionId = "sub-" + row->subscriptionKey;
        SendTo(*view, id, 0);
        for (const auto& row : view->Rows())
            EXPECT_TRUE(row->subscriptionId.empty()) << id;
    }
    const std::vector<std::string> before = Order();
    center->stockFuturesMatches.Clear();
    center->stockFuturesMatches.Add(FuturesElement("CCFE4", MatchText(500, 999), "110,90,100"));
    SendTo(*view, GameCenter::kStockFuturesMatchMessage, 0);
    EXPECT_EQ(Order(), before);
    for (const auto& row : view->Rows())
        EXPECT_NE(row->price, 500);
    // Hidden, the screen takes no message at all.
    view->SetVisible(false);
    for (auto& row : view->MutableRows())
        row->subscriptionId = "x";
    SendTo(*view, FeedMessage::kFutureError, 0);
    EXPECT_EQ(view->Rows().front()->subscriptionId, "x");
}

TEST_F(StockFuturesList, TheLiveUpdateKeepsItsTextsWithoutAPositiveReference)
{
    StockFutureRow row;
    SubscribedFuture record;
    ASSERT_TRUE(record.OnMessage(FeedContentBody(
        R"({"match":"95.50,1,1234,0,20240506103000,95,95.5,0,0","spread":"-1.25","spreadRatio":"-0.5"})")));
    row.ApplyFeedRecord(record);
    EXPECT_DOUBLE_EQ(row.price, 95.5);
    EXPECT_EQ(row.volume, 1234);
    EXPECT_FLOAT_EQ(row.spread, -1.25f);
    EXPECT_TRUE(row.priceText.empty()); // no reference: numbers only
    ASSERT_TRUE(record.OnMessage(FeedContentBody(R"({"bullBearRefPx":"110,90,100"})")));
    row.ApplyFeedRecord(record);
    EXPECT_EQ(row.priceText, "95.50");
    EXPECT_EQ(row.changeText, "-4.50");
    EXPECT_EQ(row.changePercentText, "-4.50%");
    EXPECT_EQ(row.spreadText, "-1.25");
    EXPECT_EQ(row.spreadRatioText, "-0.50%");
    EXPECT_EQ(row.volumeText, "1234" + GetText(FuturesUI::kVolumeUnitText));
}

TEST_F(StockFuturesList, APaintedRowColoursItsChangeAndItsSpreadEachByItsOwnSign)
{
    center->stockFuturesMatches.Add(FuturesElement("CDFE4", MatchText(95, 10), "110,90,100", "1.50", "0.80"));
    SendTo(*view, GameCenter::kStockFuturesMatchMessage, 0);
    Frame(0.016f);
    const VCColor green { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 }, red { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
    auto colour = [&](const char* name) { return ControlAs<VCLabel>(view, name)->Font.TextColor; };
    auto same = [](VCColor a, VCColor b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    EXPECT_GE(view->PaintedRows(), 1);
    for (const char* name : { "PriceLabel", "SpreadLabel", "SpreadRateLabel" })
        EXPECT_TRUE(same(colour(name), green)) << name;
    for (const char* name : { "DiffLabel", "DiffRateLabel" })
        EXPECT_TRUE(same(colour(name), red)) << name;
}

} // namespace

namespace {

TEST(StockFuturesPages, BothPagesReplaceTheirPlaceholdersThroughThePageMakers)
{
    RegisterStockFuturesScreens();
    for (const char* name : { "FuturesUI", "ZWFuturesUI" }) {
        ASSERT_TRUE(HasPageMaker(name)) << name;
        CustomUI* page = MakeRegisteredPage(name);
        ASSERT_NE(page, nullptr) << name;
        EXPECT_EQ(page->ClassName(), name);
        EXPECT_EQ(page->LayoutFileName(), std::string(name == std::string("FuturesUI") ? "futuresui.xml"
                                                                                          : "zwfuturesui.xml"));
        delete page; // never created: nothing else holds it
    }
}

TEST_F(StockFuturesList, TheBackCommandIsTakenWhileTheListIsShown)
{
    EXPECT_TRUE(SendTo(*view, UIMessageId::Back, 0));
    view->SetVisible(false);
    EXPECT_FALSE(SendTo(*view, UIMessageId::Back, 0));
}

} // namespace

// The list page ends at the frame's content at every window size, not where
// its design height scales to (13 px below the window at 1280x683).
struct StockFuturesInTheFrame : DialogTest {
};

TEST_F(StockFuturesInTheFrame, ThePageEndsWithinTheWindowAtEverySize)
{
    RegisterFuturesScreens();
    GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    EXPECT_EQ(PageOutsideTheFrame(*manager, *frame, "FuturesUI", [this] { Frame(0.05f); }), std::vector<std::string> {});
    frame->Release();
    Frame(0);
    MainFrameUI::SetDataCenter(nullptr);
}

// The ZW page's stock view keeps the strip under its stock list on the page
// at every window size; it stood at its design place, under the frame's
// bottom bar at 1280x683 and under the list at the design size.
TEST_F(StockFuturesInTheFrame, TheZwStockViewsAddStripIsDrawnOnThePageAtEverySize)
{
    RegisterFuturesScreens();
    GameCenter center(nullptr, nullptr);
    MainFrameUI::SetDataCenter(&center);
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    auto show = [&] {
        Frame(0.05f);
        for (const FramePageEntry& entry : frame->Pages())
            if (entry.shown && entry.page && entry.page->ClassName() == "ZWFuturesUI")
                Click(ControlOf(entry.page, "TypeButton0"));
        Frame(0.05f);
    };
    EXPECT_EQ(AddStripOutOfSight(*display, *manager, *frame, "ZWFuturesUI", show,
                                 { DesignSize::Width, DesignSize::Height }),
              std::vector<std::string> {});
    frame->Release();
    Frame(0);
    MainFrameUI::SetDataCenter(nullptr);
}
