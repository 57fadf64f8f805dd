// The ZW futures page on its shipped layout with the stock table of media/:
// list membership at the half-percent edge, the batched polling (once a
// second, or in the same frame at 20 codes), header presses and row
// releases, the type and list views, the lecturer-token gate and the Hint
// captions.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/NydraStompClient.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/futures/ZWFuturesUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "support/MediaTables.h"
#include "ui/UIMessage.h"

#include <memory>

namespace {

bool ZwSend(UI& screen, int32_t id, int64_t p1, const std::string& text = std::string())
{
    UIMessage message = text.empty() ? UIMessage { id, p1, 0, nullptr, nullptr } : UIMessage::WithText(id, text, 0);
    bool handled = false;
    screen.OnMessage(message, handled);
    return handled;
}

RefPtr<GameCenter::Match> ZwElement(const std::string& symbol, const std::string& match, int32_t keyLength = -1)
{
    DataNode node;
    node.name = "data";
    node.Child("symbol").value = symbol;
    node.Child("match").value = match;
    auto element = MakeRef<GameCenter::Match>();
    element->Parse(node, keyLength);
    return element;
}

// A row with its stock at `price` and best levels set so that the two
// ratios come out as given.
FutureSpreadRow SpreadRow(double price, float premiumRatio, float discountRatio)
{
    FutureSpreadRow row;
    row.stockPrice = price;
    row.stockAsk = 100;
    row.futureBid = float(100 + premiumRatio * price);
    row.futureAsk = 100;
    row.stockBid = float(100 + discountRatio * price);
    row.RecomputeSpreads();
    row.UpdateMembership();
    return row;
}

struct ZwPage : DialogTest {
    std::unique_ptr<GameCenter> center;
    ZWFuturesUI* view { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(LoadMediaStockTable());
        view = new ZWFuturesUI();
        ASSERT_TRUE(view->Create(false));
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        StockPreset::Table().Clear();
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        DialogTest::TearDown();
    }
    // Shown with a lecturer token, then both first replies: the stocks of
    // media/ with commodity codes, each with its price.
    void ShowLoaded()
    {
        center->lecturerToken = "lecturer";
        view->SetVisible(true);
        Frame(0); // the frame that shows it: its updates start with the next
        const char* stocks[] = { "1303", "2002", "2303", "2317", "2330" };
        const char* codes[] = { "CAFE4", "CBFE4", "CCFE4", "DHFE4", "CDFE4" };
        for (int i = 0; i < 5; ++i) {
            center->matches.Add(ZwElement(stocks[i], PrintfText("%d.00,1,%d,0,20240506103000,1,1", 50 + i, 100 * i)));
            center->stockFuturesMatches.Add(
                ZwElement(codes[i], PrintfText("%d.00,1,%d,0,20240506103000,%d,%d,0,0", 60 + i, 10 * i, 5 + i, 9 - i),
                          3));
        }
        ZwSend(*view, ZWFuturesUI::kStockReplyMessage, 0);
        EXPECT_TRUE(view->Rows().empty()); // only with both replies
        ZwSend(*view, GameCenter::kStockFuturesMatchMessage, 0);
    }
    FutureSpreadRow* Row(const std::string& code)
    {
        for (auto& row : view->MutableRows())
            if (row->stockCode == code)
                return row.get();
        return nullptr;
    }
    // Puts a row in one list or both with a premium and a discount.
    void Place(const std::string& code, float premium, float discount)
    {
        FutureSpreadRow* row = Row(code);
        ASSERT_NE(row, nullptr) << code;
        row->premium = premium;
        row->premiumRatio = premium / 100;
        row->discount = discount;
        row->discountRatio = discount / 100;
        row->UpdateMembership();
    }
    std::vector<std::string> ListCodes(int32_t list) const
    {
        std::vector<std::pair<int32_t, std::string>> placed;
        for (const auto& row : view->Rows())
            if (row->inList[list])
                placed.emplace_back(row->rowY[list], row->stockCode);
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> codes;
        for (auto& p : placed)
            codes.push_back(p.second);
        return codes;
    }
    // An absolute point in a header cell or a row of a list.
    std::pair<int32_t, int32_t> HeaderPoint(int32_t list, int32_t column) const
    {
        VCLabel* title = view->TitleLabel(column);
        const int32_t dx = view->ListPanelOf(list)->Left - view->ListPanelOf(0)->Left;
        return { title->Left + dx + title->Width / 2, title->Top + title->Height / 2 };
    }
    void PressHeader(int32_t list, int32_t column)
    {
        auto [x, y] = HeaderPoint(list, column);
        view->OnListPress(view->ListPanelOf(list), x, y);
        view->OnListRelease(view->ListPanelOf(list), x, y);
    }
    std::pair<int32_t, int32_t> RowPoint(int32_t list, const FutureSpreadRow& row, int32_t dx) const
    {
        VisualComponent* panel = view->ListPanelOf(list);
        const int32_t top = panel->Top + view->TitlePanel()->Height + row.rowY[list];
        return { panel->Left + dx, top + row.rowHeight / 2 };
    }
};

TEST(ZwSpreads, AListTakesARowAboveHalfAPercentAndAStockWithoutPriceKeepsItsSpreads)
{
    struct Case {
        float premiumRatio, discountRatio;
        bool premiumList, discountList;
    };
    const Case cases[] = {
        { 0.005f, 0, false, false }, { 0.0051f, 0, true, false }, { 0, 0.0051f, false, true },
        { 0.006f, 0.007f, true, true }, { -0.01f, 0.005f, false, false },
    };
    for (const Case& c : cases) {
        FutureSpreadRow row = SpreadRow(2000, c.premiumRatio, c.discountRatio);
        EXPECT_EQ(row.inList[ZWFuturesUI::kPremiumList], c.premiumList) << c.premiumRatio;
        EXPECT_EQ(row.inList[ZWFuturesUI::kDiscountList], c.discountList) << c.discountRatio;
    }
    FutureSpreadRow row = SpreadRow(100, 0.01f, 0.02f);
    EXPECT_FLOAT_EQ(row.premium, 1);
    EXPECT_FLOAT_EQ(row.discount, 2);
    row.stockPrice = 0;
    row.futureBid = 500;
    row.RecomputeSpreads();
    EXPECT_FLOAT_EQ(row.premium, 1);
    EXPECT_FLOAT_EQ(row.premiumRatio, 0.01f);
    // Malformed element texts change nothing.
    for (const char* bad : { "", "<data><match>1,2,3,4,5,6,7,8,9", "plain text" }) {
        row.FillStockReply(bad);
        row.FillFuturesReply(bad);
    }
    EXPECT_EQ(row.stockPrice, 0);
    EXPECT_EQ(row.futurePrice, 0);
    EXPECT_FALSE(row.quoteReceived);
}

TEST(ZwHints, AHintWithoutACommaGivesItsWholeTextFirst)
{
    struct Case {
        const char* hint;
        const char* first;
        const char* second;
    };
    const Case cases[] = { { "期貨,現貨", "期貨", "現貨" }, { "只有一段", "只有一段", "" }, { "", "", "" },
                           { "a,b,c", "a", "b" }, { ",b", "", "b" } };
    for (const Case& c : cases) {
        std::string first, second;
        ZWFuturesUI::SplitHint(c.hint, first, second);
        EXPECT_EQ(first, c.first) << c.hint;
        EXPECT_EQ(second, c.second) << c.hint;
    }
}

TEST_F(ZwPage, WithoutALecturerTokenOnlyTheTokenIsAskedAndItsReplyStartsTheLoad)
{
    view->SetVisible(true);
    EXPECT_TRUE(view->AwaitingLecturerToken());
    EXPECT_TRUE(view->PendingStocks().empty());
    ZwSend(*view, GameCenter::kLecturerTokenMessage, 0); // no token came: still waiting
    EXPECT_TRUE(view->PendingStocks().empty());
    center->lecturerToken = "lecturer";
    ZwSend(*view, GameCenter::kLecturerTokenMessage, 0);
    EXPECT_FALSE(view->AwaitingLecturerToken());
    EXPECT_EQ(view->PendingStocks(), (std::set<std::string> { "1303", "2002", "2303", "2317", "2330", "2603" }));
    EXPECT_EQ(view->PendingCodes(), (std::set<std::string> { "CAF", "CBF", "CCF", "CDF", "CZF", "DHF" }));
    EXPECT_FLOAT_EQ(view->FirstStocksCountdown(), ZWFuturesUI::kFirstRequestDelay);
}

TEST_F(ZwPage, RowsComeFromBothFirstRepliesAndEmptyListsShowTheirNoDataLabel)
{
    ShowLoaded();
    ASSERT_EQ(view->Rows().size(), 6u);
    const FutureSpreadRow* tsmc = Row("2330");
    ASSERT_NE(tsmc, nullptr);
    EXPECT_DOUBLE_EQ(tsmc->stockPrice, 54);
    EXPECT_EQ(tsmc->stockVolume, 400);
    EXPECT_DOUBLE_EQ(tsmc->futurePrice, 64);
    EXPECT_DOUBLE_EQ(tsmc->futureMatchBid, 9);
    EXPECT_DOUBLE_EQ(tsmc->futureMatchAsk, 5);
    EXPECT_EQ(tsmc->destination, GetText(ZWFuturesUI::kDepthDestinationText) + "CDF");
    EXPECT_EQ(tsmc->industryText, "晶圓代工");
    // No depth yet: both lists are empty and say so in the list view only.
    EXPECT_TRUE(view->NoDataLabel(0)->Visible);
    EXPECT_TRUE(view->NoDataLabel(1)->Visible);
    view->ShowTypeView(0);
    EXPECT_FALSE(view->NoDataLabel(0)->Visible);
    EXPECT_FALSE(view->NoDataLabel(1)->Visible);
    EXPECT_TRUE(view->ListButton()->Visible);
}

TEST_F(ZwPage, QueuedCodesGoOutOnceASecondOrInTheSameFrameAtTwentyCodes)
{
    ShowLoaded();
    Frame(0.3f);
    EXPECT_FALSE(view->PendingStocks().empty());
    Frame(0.3f); // the first requests: every code at once
    EXPECT_TRUE(view->PendingStocks().empty());
    EXPECT_TRUE(view->PendingCodes().empty());
    EXPECT_FLOAT_EQ(view->StockRequestTimer(), ZWFuturesUI::kRequestInterval);

    // 25 rows on the five-price feed whose events are due this frame.
    auto& rows = view->MutableRows();
    rows.clear();
    for (int i = 0; i < 25; ++i) {
        auto row = std::make_unique<FutureSpreadRow>();
        row->stockCode = PrintfText("S%02d", i);
        row->commodityCode = PrintfText("C%02d", i);
        row->fivePriceSubscriptionId = "sub-" + row->stockCode;
        row->futureSubscriptionId = "sub-f";
        row->fivePriceTimer = 0.05f;
        row->quoteReceived = true;
        rows.push_back(std::move(row));
    }
    // Below 20 codes the queue waits for the second to end.
    rows[0]->fivePriceTimer = 0.01f;
    for (size_t i = 1; i < rows.size(); ++i)
        rows[i]->fivePriceTimer = 0;
    Frame(0.05f);
    EXPECT_EQ(view->PendingStocks(), (std::set<std::string> { "S00" }));
    EXPECT_NEAR(view->StockRequestTimer(), ZWFuturesUI::kRequestInterval - 0.05f, 1e-4);
    // At the 20th code the request goes out in this frame and the rows after
    // it wait.
    for (auto& row : rows)
        row->fivePriceTimer = 0.05f;
    Frame(0.1f);
    EXPECT_TRUE(view->PendingStocks().empty());
    EXPECT_FLOAT_EQ(view->StockRequestTimer(), ZWFuturesUI::kRequestInterval);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->fivePriceTimer > 0, i >= 20) << i;
    // The daily reset queues every code of the table again.
    ZwSend(*view, UIMessageId::DailyReset, 0);
    EXPECT_EQ(view->PendingStocks().size(), 6u);
    EXPECT_TRUE(view->StockReplies().empty());
    EXPECT_EQ(view->Rows().size(), 25u);
}

TEST_F(ZwPage, EachListSortsByItsOwnHeaderAndTheNameColumnDoesNotSort)
{
    ShowLoaded();
    Place("1303", 1.0f, 0.6f);
    Place("2002", 3.0f, 0.9f);
    Place("2303", 2.0f, 0.7f);
    view->SortLists();
    ASSERT_EQ(ListCodes(0).size(), 3u);

    struct Press {
        int32_t list, column;
        int32_t sortColumn0, direction0, sortColumn1;
        std::vector<std::string> list0;
    };
    const Press presses[] = {
        { 0, 7, 7, ZWFuturesUI::Descending, -1, { "2002", "2303", "1303" } },
        { 0, 7, 7, ZWFuturesUI::Ascending, -1, { "1303", "2303", "2002" } },
        { 0, 0, 7, ZWFuturesUI::Ascending, -1, { "1303", "2303", "2002" } }, // the name column
        { 1, 7, 7, ZWFuturesUI::Ascending, 7, { "1303", "2303", "2002" } },
    };
    for (const Press& p : presses) {
        PressHeader(p.list, p.column);
        EXPECT_EQ(view->SortColumnOf(0), p.sortColumn0);
        EXPECT_EQ(view->SortDirectionOf(0), p.direction0);
        EXPECT_EQ(view->SortColumnOf(1), p.sortColumn1);
        EXPECT_EQ(ListCodes(0), p.list0) << p.list << "/" << p.column;
    }
    EXPECT_EQ(ListCodes(1), (std::vector<std::string> { "2002", "2303", "1303" }));
    // The type view of list 0 hands the codes in the sequence's order, the
    // order of list 1 sorted last.
    view->ShowTypeView(0);
    std::vector<std::string> handed;
    view->GetStockList()->GetCodes(handed);
    EXPECT_EQ(handed, (std::vector<std::string> { "2002", "2303", "1303" }));

    // Header hits: strictly inside a column, not below the header strip.
    view->ShowListView();
    auto [x, y] = HeaderPoint(1, 3);
    EXPECT_EQ(view->HitHeader(1, x, y), 3);
    EXPECT_EQ(view->HitHeader(0, x, y), -1); // list 0's columns end before list 1's
    EXPECT_EQ(view->HitHeader(1, view->TitleLabel(3)->Left + (view->ListPanelOf(1)->Left - view->ListPanelOf(0)->Left),
                              y),
              -1); // the left edge itself
    EXPECT_EQ(view->HitHeader(1, x, view->TitlePanel()->Top + view->TitlePanel()->Height + 1), -1);
}

TEST_F(ZwPage, ReleasingOnARowOpensItsTypeViewOrNothingWhenAnotherRowWasPressed)
{
    ShowLoaded();
    Place("1303", 1.0f, 0);
    Place("2330", 2.0f, 0);
    view->SortLists();
    FutureSpreadRow* first = Row("1303");
    FutureSpreadRow* second = Row("2330");
    ASSERT_TRUE(first->inList[0] && second->inList[0]);
    VisualComponent* panel = view->ListPanelOf(0);
    // Pressed on one row, released on another: nothing.
    auto [x1, y1] = RowPoint(0, *first, 300);
    auto [x2, y2] = RowPoint(0, *second, 300);
    view->OnListPress(panel, x1, y1);
    EXPECT_EQ(view->PressedRow(), first);
    view->OnListRelease(panel, x2, y2);
    EXPECT_FALSE(view->ListButton()->Visible);
    // On the industry label: the detail page (no frame here), not the type view.
    VCLabel* industry = view->IndustryLabel();
    const int32_t ix = industry->Left + industry->Width / 2;
    const int32_t iy = industry->Top + second->rowY[0] + industry->Height / 2;
    ASSERT_EQ(view->HitRow(0, ix, iy), second);
    view->OnListPress(panel, ix, iy);
    view->OnListRelease(panel, ix, iy);
    EXPECT_FALSE(view->ListButton()->Visible);
    // Elsewhere on the row: the type view of the list, the stock selected.
    view->OnListPress(panel, x2, y2);
    view->OnListRelease(panel, x2, y2);
    EXPECT_TRUE(view->ListButton()->Visible);
    EXPECT_EQ(view->TypeIndex(), 0);
    EXPECT_EQ(view->GetStockList()->SelectedCode(), "2330");
    EXPECT_FALSE(view->ListPanelOf(0)->Visible);
    // The list button brings the lists back with the stock list hidden.
    view->ShowListView();
    EXPECT_TRUE(view->ListPanelOf(0)->Visible);
    EXPECT_FALSE(view->GetStockList()->IsVisible());
}

TEST_F(ZwPage, TheHeaderCaptionsComeFromTheHints)
{
    ShowLoaded();
    Frame(0.016f);
    // Both lists were painted; the captions are those of the list painted last.
    EXPECT_GE(view->PaintedRows(0), 0);
    view->PaintList(view->ListPanelOf(0));
    std::string first, second;
    ZWFuturesUI::SplitHint(view->FuncButton(0)->Hint, first, second);
    EXPECT_EQ(view->TitleLabel(5)->Caption, first + view->TitleLabel(5)->Hint);
    EXPECT_EQ(view->TitleLabel(6)->Caption, second + view->TitleLabel(6)->Hint);
    std::string premium, discount;
    ZWFuturesUI::SplitHint(view->TitleLabel(7)->Hint, premium, discount);
    EXPECT_EQ(view->TitleLabel(7)->Caption, premium);
    EXPECT_FALSE(discount.empty());
    view->PaintList(view->ListPanelOf(1));
    EXPECT_EQ(view->TitleLabel(7)->Caption, discount);
}

TEST_F(ZwPage, EachFeedsErrorDropsItsOwnSubscriptionsAndTheDailyResetKeepsBoth)
{
    ShowLoaded();
    struct Case {
        int32_t message;
        bool fivePriceKept, futureKept;
    };
    const Case cases[] = {
        { FeedMessage::kFutureError, true, false },
        { FeedMessage::kFivePriceError, false, true },
        { UIMessageId::DailyReset, true, true },
    };
    for (const Case& c : cases) {
        for (auto& row : view->MutableRows()) {
            row->fivePriceSubscriptionId = "sub-" + row->stockCode;
            row->futureSubscriptionId = "sub-" + row->stockCode;
        }
        ZwSend(*view, c.message, 0);
        for (const auto& row : view->Rows()) {
            EXPECT_EQ(!row->fivePriceSubscriptionId.empty(), c.fivePriceKept) << c.message;
            EXPECT_EQ(!row->futureSubscriptionId.empty(), c.futureKept) << c.message;
        }
    }
    EXPECT_EQ(view->Rows().size(), 6u); // the reset keeps the rows
}

} // namespace
