#include "DialogFixture.h"
#include "../frame/ListenerScreen.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCAnimation.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"
#include "net/LumenfallStockStomp.h"
#include "net/PlendorStomp.h"
#include "net/RealtimeStockStore.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "support/JsonFlood.h"
#include "support/gl/PixelColours.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int32_t kTableKeyColumn = 2;
// The list's strip in design pixels and the heights its layout gives a row.
constexpr int32_t kListWidth = 478;
constexpr int32_t kListHeight = 764;
constexpr int32_t kRowHeight = 92; // list top to the bottom of the base panel
constexpr int32_t kStrategyStrip = 40;
constexpr int32_t kLine = 26;
constexpr int32_t kBlockFrame = 8;
// The list reaches from under the headers (40) to the bottom; the filter bar,
// hidden on a plain fill, would cover its last 60.
constexpr int32_t kVisibleList = 724;

template<typename Kind>
void LoadTable(const char* file)
{
    Kind::Table().Clear();
    Kind::Table().SetKeyColumn(kTableKeyColumn);
    Kind::Table().RegisterPrototype(new Kind);
    ASSERT_TRUE(Kind::Table().Load(std::string(VC_FIXTURE_DIR) + "/" + file, true));
}

// The page frame's side of the list: it records what it is handed and, as
// the page frame does, finds the row again to scroll it into view.
struct Owner : IStockListOwner {
    ViewStockUI* list { nullptr };
    std::vector<std::pair<std::string, std::string>> shown;
    void ShowStock(const std::string& code, const std::string& extra) override
    {
        shown.emplace_back(code, extra);
        if (list)
            list->LocateRow(code);
    }
};

// The list, recording every template control it draws with its caption.
class RecordingList : public ViewStockUI {
public:
    using ViewStockUI::ViewStockUI;
    struct Drawn {
        VisualComponent* control;
        std::string caption;
        int32_t dx;
        int32_t dy;
        int32_t frame; // a picture's frame shown, -1 for other controls
    };
    void DrawAt(VisualComponent* control, int32_t dx, int32_t dy) override
    {
        if (control) {
            auto* label = dynamic_cast<VCLabel*>(control);
            auto* animation = dynamic_cast<VCAnimation*>(control);
            drawn.push_back({ control, label ? label->Caption : std::string(), dx, dy,
                              animation ? animation->FrameAtPosition(animation->GetFramePosition()) : -1 });
        }
        ViewStockUI::DrawAt(control, dx, dy);
    }
    std::vector<std::string> CaptionsOf(int32_t label) const
    {
        std::vector<std::string> out;
        for (const Drawn& d : drawn)
            if (d.control == Label(label))
                out.push_back(d.caption);
        return out;
    }
    int CountOf(VisualComponent* control) const
    {
        return int(std::count_if(drawn.begin(), drawn.end(), [&](const Drawn& d) { return d.control == control; }));
    }
    std::vector<Drawn> drawn;
};

struct StockListTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    Owner owner;
    RecordingList* list { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        LoadTable<StockPreset>("stock.txt");
        LoadTable<ConvertibleBondPreset>("convertible.txt");
        GetRealtimeStockStore().Clear();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        list = new RecordingList(&owner);
        ASSERT_TRUE(list->Create(false));
        owner.list = list;
        list->Resize(kListWidth, kListHeight);
        list->SetVisible(true);
        Frame(0);
    }
    void TearDown() override
    {
        if (list && !list->IsReleased())
            list->Release();
        Frame(0);
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        ConvertibleBondPreset::Table().Clear();
        DialogTest::TearDown();
    }
    MyStockInfo& Row(size_t i) const { return *list->Rows().at(i); }
    // A match of today for `code` from the quote feed, 1200 traded.
    static void Quote(const std::string& code, int price)
    {
        tm t {};
        GetTaiwanNow(t); // the quote store keeps today's matches only
        char match[96];
        std::snprintf(match, sizeof match, "%d,5,1200,0,%04d%02d%02d100000,%d,%d", price, t.tm_year + 1900,
                      t.tm_mon + 1, t.tm_mday, price - 1, price);
        const std::string body = std::string("{\"content\":\"{\\\"tradingSession\\\":\\\"0\\\",\\\"match\\\":\\\"") +
                                 match + "\\\"}\"}";
        GetRealtimeStockStore().DispatchMessage("sub-" + code, LumenfallStockStomp::Destination(code), body);
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        list->GetCodes(codes);
        return codes;
    }
    std::vector<std::string> ShownCodes() const
    {
        std::vector<std::string> codes;
        for (const auto& row : list->Rows())
            if (row->shown)
                codes.push_back(row->code);
        return codes;
    }
    // `count` rows of one stock, then one of `last`, laid out.
    void ManyRows(int count, const std::string& last)
    {
        list->Clear();
        for (int i = 0; i < count; ++i)
            ASSERT_NE(list->AddStock("2330", i, false), nullptr);
        ASSERT_NE(list->AddStock(last, count, false), nullptr);
        list->LayoutRows();
    }
};

TEST_F(StockListTest, FillTakesListedStocksOnceInOrderWithTheirTableFacts)
{
    list->SetStocks({ "2330", "6488", "2330", "9999", "nope", "7777", "2303", "2317" });
    EXPECT_EQ(Codes(), (std::vector<std::string> { "2330", "6488", "7777", "2303", "2317" }));
    EXPECT_EQ(Row(0).orderNumber, 0);
    EXPECT_EQ(Row(1).orderNumber, 1);
    EXPECT_EQ(Row(2).orderNumber, 5);
    EXPECT_EQ(list->minuteBarCodes.size(), 5u);

    const MyStockInfo& tsmc = Row(0);
    EXPECT_EQ(tsmc.name, "台積電");
    EXPECT_EQ(tsmc.secondCode, "2330");
    EXPECT_EQ(tsmc.classification, "半導體");
    EXPECT_TRUE(tsmc.hasFutures);
    EXPECT_EQ(tsmc.marketLetters, "f");
    EXPECT_EQ(tsmc.epsText, "EPS 10.50");
    EXPECT_EQ(tsmc.perText, GetText(2391) + " 20.00");
    EXPECT_EQ(tsmc.highMatch, 9999);
    EXPECT_EQ(tsmc.lowMatch, -9999);
    // OTC with futures, in attention and in disposal.
    EXPECT_EQ(Row(1).marketLetters, "fo");
    EXPECT_EQ(Row(1).stateLetters, "ac");
    EXPECT_TRUE(Row(2).emerging);
    // Suspended, full delivery, day trading forbidden, with a bond; EPS -1.5
    // shows, PER 0 does not.
    const MyStockInfo& umc = Row(3);
    EXPECT_EQ(umc.dayTradeLetters, "b");
    EXPECT_EQ(umc.stateLetters, "sfb");
    EXPECT_EQ(umc.bondCodes, "23031");
    EXPECT_EQ(umc.bondReceiveDate, "2024/01/05");
    EXPECT_EQ(umc.epsText, "EPS -1.50");
    EXPECT_TRUE(umc.perText.empty());
    EXPECT_TRUE(Row(4).epsText.empty());

    // The plain fill's bars: no filter bar, column buttons 0 to 5.
    EXPECT_FALSE(list->Panel(ViewStockUI::FilterPanel)->Visible);
    for (int32_t i = 0; i < ViewStockUI::kFilterButtons; ++i)
        EXPECT_FALSE(list->FilterButton(i)->Visible) << i;
    for (int32_t i = 0; i < ViewStockUI::kRankButtons; ++i)
        EXPECT_EQ(list->RankButton(i)->Visible, i < 6) << i;

    // The first row went to the page, marked, without its bonds.
    ASSERT_FALSE(owner.shown.empty());
    EXPECT_EQ(owner.shown.back(), std::make_pair(std::string("2330"), std::string()));
    EXPECT_EQ(list->FindMarkedRow(), &Row(0));
    EXPECT_FALSE(list->Panel(ViewStockUI::NoDataPanel)->Visible);
}

TEST_F(StockListTest, RefillKeepsTheSelectedStockWhileItIsListedAndReportsAnEmptyList)
{
    list->SetStocks({ "2330", "2317", "1101" });
    list->SelectStock("1101");
    EXPECT_EQ(owner.shown.back(), std::make_pair(std::string("1101"), std::string()));
    EXPECT_EQ(list->SelectedIndex(), 2);

    list->SetStocks({ "2317", "1101" });
    EXPECT_EQ(owner.shown.back().first, "1101");
    EXPECT_EQ(list->FindMarkedRow(), &Row(1));

    list->SetStocks({ "2317", "2330" });
    EXPECT_EQ(owner.shown.back().first, "2317");

    // A selection of a stock the list lacks leaves the page without one.
    list->SelectStock("6488");
    EXPECT_EQ(owner.shown.back(), std::make_pair(std::string(), std::string()));
    EXPECT_EQ(list->FindMarkedRow(), nullptr);

    list->SetStocks({ "9999" });
    EXPECT_TRUE(list->Rows().empty());
    EXPECT_EQ(owner.shown.back(), std::make_pair(std::string(), std::string()));
    VCLabel* noData = list->Label(ViewStockUI::NoDataLabel);
    EXPECT_TRUE(list->Panel(ViewStockUI::NoDataPanel)->Visible);
    EXPECT_TRUE(noData->Visible);
    EXPECT_FALSE(noData->Hint.empty());
    EXPECT_EQ(noData->Caption, noData->Hint);
}

TEST_F(StockListTest, RowsAreLaidOutWithTheirStripsAndBlocks)
{
    list->Clear();
    MyStockInfo* plain = list->AddStock("2330", 0, false);
    MyStockInfo* strategy = list->AddStock("2317", 1, false);
    MyStockInfo* history = list->AddStock("6488", 2, false);
    MyStockInfo* tagged = list->AddStock("1101", 3, false);
    MyStockInfo* bonded = list->AddStock("2303", 4, false);
    MyStockInfo* hidden = list->AddStock("7777", 5, false);
    strategy->longShortTopic = "/topic/cowbear.2317";
    MyStockInfo::SignalEntry first;
    first.firstOfDay = true;
    history->signalHistory = { first, MyStockInfo::SignalEntry() };
    history->alertCount = 2; // each entry with its message line
    history->bonds.resize(1);
    tagged->tagTextIds = { 2551, 2553 };
    tagged->tagTexts = { "a", "b" };
    bonded->bonds.resize(3);
    hidden->shown = false;
    hidden->rowTop = -5;
    list->LayoutRows();

    EXPECT_EQ(plain->rowHeight, kRowHeight);
    EXPECT_EQ(plain->baseHeight, kRowHeight - 4 + 3); // the base panel and one shine edge
    EXPECT_EQ(strategy->rowHeight, kRowHeight + kStrategyStrip);
    EXPECT_EQ(strategy->baseHeight, plain->baseHeight + kStrategyStrip);
    // Two entries with their message lines, one date line, one bond.
    EXPECT_EQ(history->blockHeight, 4 * kLine + kLine + kLine);
    EXPECT_EQ(history->rowHeight, kRowHeight + kBlockFrame + history->blockHeight);
    EXPECT_EQ(tagged->blockHeight, 2 * kLine);
    EXPECT_EQ(bonded->blockHeight, 3 * kLine);
    int32_t y = 0;
    for (MyStockInfo* row : { plain, strategy, history, tagged, bonded }) {
        EXPECT_EQ(row->rowTop, y);
        y += row->rowHeight;
    }
    EXPECT_EQ(hidden->rowTop, -5); // hidden rows keep their place
    EXPECT_EQ(list->ListScrollBar()->Max, std::max(0, y - kVisibleList));
    EXPECT_EQ(list->Panel(ViewStockUI::StockListPanel)->Height, kVisibleList);

    list->Clear();
    list->SortRows();
    EXPECT_EQ(list->ListScrollBar()->Max, 0);
}

TEST_F(StockListTest, ResizingScalesTheLayoutDocksTheBarsAndKeepsThePlace)
{
    list->SetStocks({ "2330", "2317" });
    list->MoveTo(10, 20);
    list->Resize(kListWidth * 3 / 4, 700);
    VisualComponent* bg = list->Panel(ViewStockUI::BgPanel);
    VisualComponent* filter = list->Panel(ViewStockUI::FilterPanel);
    VisualComponent* panel = list->Panel(ViewStockUI::StockListPanel);
    EXPECT_EQ(bg->Left, 10);
    EXPECT_EQ(bg->Top, 20);
    EXPECT_EQ(bg->Width, kListWidth * 3 / 4);
    EXPECT_EQ(bg->Height, 700);
    EXPECT_EQ(filter->Top + filter->Height, 720);
    EXPECT_EQ(list->FilterButton(3)->Top + list->FilterButton(3)->Height, 720);
    EXPECT_EQ(panel->Top + panel->Height, 720);
    EXPECT_EQ(list->ListScrollBar()->Top + list->ListScrollBar()->Height, 720);
    EXPECT_EQ(Row(1).rowTop, kRowHeight * 3 / 4); // the rows follow the scale
    VisualComponent* noData = list->Panel(ViewStockUI::NoDataPanel);
    EXPECT_EQ(noData->Top, panel->Top + (panel->Height - 2 * noData->Height) / 2);
    EXPECT_EQ(list->Label(ViewStockUI::NoDataLabel)->Top, noData->Top + noData->Height);
}

TEST_F(StockListTest, LocateRowScrollsTheMarkedRowIntoView)
{
    ManyRows(20, "2317");
    VCScrollBar* bar = list->ListScrollBar();
    const int32_t bottom = 21 * kRowHeight;
    ASSERT_EQ(bar->Max, bottom - kVisibleList);
    EXPECT_FALSE(list->LocateRow(""));
    EXPECT_FALSE(list->LocateRow("2317")); // not marked
    Row(20).mark = true;
    EXPECT_TRUE(list->LocateRow("2317"));
    EXPECT_EQ(bar->Position, bottom - kVisibleList);
    EXPECT_EQ(list->SelectedIndex(), 20);
    EXPECT_EQ(list->SelectedCode(), "2317");
    // A row above the view: its top at the top.
    Row(5).mark = true;
    EXPECT_TRUE(list->LocateRow("2330"));
    EXPECT_EQ(bar->Position, 5 * kRowHeight);
    // A row inside the view leaves the offset.
    Row(5).mark = false;
    Row(7).mark = true;
    EXPECT_TRUE(list->LocateRow("2330"));
    EXPECT_EQ(bar->Position, 5 * kRowHeight);
    // No marked row: back to the top.
    list->ClearRowMarks();
    EXPECT_EQ(bar->Position, 0);
    bar->Position = 300;
    EXPECT_FALSE(list->LocateRow("2330"));
    EXPECT_EQ(bar->Position, 0);
}

TEST_F(StockListTest, KeysMoveTheSelectionOverShownRowsAtMostTwiceASecond)
{
    list->SetStocks({ "2330", "2317", "6488", "1101" });
    Row(1).shown = false;
    list->LayoutRows();
    const size_t calls = owner.shown.size();
    list->SelectNextRow(); // the fill's countdown still runs
    EXPECT_EQ(owner.shown.size(), calls);
    Frame(0.5f);
    list->SelectNextRow();
    EXPECT_EQ(owner.shown.back(), std::make_pair(std::string("6488"), std::string()));
    EXPECT_EQ(list->SelectedIndex(), 2);
    list->SelectNextRow(); // held down: too soon
    EXPECT_EQ(list->SelectedIndex(), 2);
    Frame(0.25f);
    list->SelectNextRow();
    EXPECT_EQ(list->SelectedIndex(), 2);
    Frame(0.25f);
    list->SelectNextRow();
    EXPECT_EQ(list->SelectedIndex(), 3);
    Frame(0.5f);
    list->SelectNextRow(); // at the end
    EXPECT_EQ(list->SelectedIndex(), 3);
    EXPECT_GT(list->keyRepeatCountdown, 0);
    Frame(0.5f);
    list->SelectPreviousRow();
    EXPECT_EQ(list->SelectedIndex(), 2);
    Frame(0.5f);
    list->SelectPreviousRow(); // skips the hidden row
    EXPECT_EQ(list->SelectedIndex(), 0);
    EXPECT_EQ(list->FindMarkedRow(), &Row(0));
}

TEST_F(StockListTest, PriceSignalAndDimmedFiltersChooseTheShownRows)
{
    list->SetStocks({ "2330", "2317", "6488", "1101", "2303", "7777" });
    const double prices[] = { 0, 30, 40, 50, 51, 45 };
    for (size_t i = 0; i < 6; ++i)
        Row(i).price = prices[i];
    Row(5).dimmed = true;
    for (int32_t i = 0; i <= 5; ++i)
        list->FilterButton(i)->Show();
    // The band the lists open on takes every price; only dimmed rows go.
    list->OnFilterButton(list->FilterButton(list->filterIndex));
    EXPECT_EQ(ShownCodes(), (std::vector<std::string> { "2330", "2317", "6488", "1101", "2303" }));
    list->OnFilterButton(list->FilterButton(1)); // "0 50": above 0, up to 50
    EXPECT_EQ(list->priceMin, 0);
    EXPECT_EQ(list->priceMax, 50);
    EXPECT_TRUE(list->FilterButton(1)->Down);
    EXPECT_FALSE(list->FilterButton(0)->Down);
    EXPECT_EQ(ShownCodes(), (std::vector<std::string> { "2330", "2317", "6488", "1101" }));
    list->OnFilterButton(list->FilterButton(2)); // "50 100": above 50, up to 100
    EXPECT_EQ(ShownCodes(), (std::vector<std::string> { "2330", "2303" }));
    list->OnFilterButton(list->FilterButton(1));
    list->FilterButton(5)->Down = true; // dimmed rows shown again
    list->OnFilterButton(list->FilterButton(5));
    EXPECT_EQ(ShownCodes(), (std::vector<std::string> { "2330", "2317", "6488", "1101", "7777" }));
    EXPECT_EQ(list->filterIndex, 1);

    // Six buttons share the bar as seven, the dimmed toggle twice as wide.
    list->Resize(kListWidth, kListHeight);
    const int32_t width = kListWidth / 7;
    EXPECT_EQ(list->FilterButton(0)->Width, width);
    EXPECT_EQ(list->FilterButton(5)->Width, 2 * width);
    EXPECT_EQ(list->FilterButton(5)->Left, 5 * width);

    // The signal group instead.
    for (int32_t i = 0; i < ViewStockUI::kFilterButtons; ++i)
        list->FilterButton(i)->Visible = i >= 6;
    struct Kind {
        int32_t kind;
        float a, b;
    };
    const Kind kinds[] = { { 1, 9, 7 }, { 2, 9, 7 }, { 1, 8, 7 }, { 0, 9, 7 }, { 2, 10, 7 }, { 1, 10, 8 } };
    for (size_t i = 0; i < 6; ++i) {
        Row(i).listKind = kinds[i].kind;
        Row(i).treasureScoreA = kinds[i].a;
        Row(i).treasureScoreB = kinds[i].b;
    }
    list->OnFilterButton(list->FilterButton(7)); // "&"
    EXPECT_EQ(ShownCodes(), (std::vector<std::string> { "2330", "2317", "7777" }));
    EXPECT_TRUE(list->FilterButton(7)->Down);
    list->OnFilterButton(list->FilterButton(8)); // "!"
    EXPECT_EQ(ShownCodes(), (std::vector<std::string> { "6488", "2303" }));
    EXPECT_FALSE(list->FilterButton(7)->Down);
    list->OnFilterButton(list->FilterButton(6)); // no rule: all
    EXPECT_EQ(ShownCodes().size(), 6u);
}

TEST_F(StockListTest, ColumnPressesChooseTheOrderAndThreePressesRestoreIt)
{
    list->SetStocks({ "2330", "2317", "6488", "7777", "2303", "1101" });
    struct Keys {
        int32_t volume;
        float change, eps;
    };
    // 7777 trades on the emerging board: 150000 shares rank below 200 lots.
    const Keys keys[] = { { 500, 1.5f, 10 }, { 0, 9.9f, 99 }, { 200, -2, 3 }, { 150000, 0.5f, 1 }, { 300, 4, -1 },
                          { 100, 2, 5 } };
    for (size_t i = 0; i < 6; ++i) {
        Row(i).volume = keys[i].volume;
        Row(i).changePercent = keys[i].change;
        Row(i).epsValue = keys[i].eps;
    }
    VCButton* arrow = list->ArrowButton();
    VisualComponent* change = list->RankButton(0);
    list->OnSortButton(change);
    EXPECT_EQ(list->SortColumn(), 0);
    EXPECT_EQ(list->SortPressCount(), 1);
    EXPECT_TRUE(arrow->Visible);
    EXPECT_TRUE(arrow->Down);
    EXPECT_EQ(arrow->Left + arrow->Width, change->Left + change->Width);
    EXPECT_EQ(Codes()[0], "2330"); // sorted half a second later
    Frame(0.5f);
    EXPECT_EQ(Codes(), (std::vector<std::string> { "2303", "1101", "2330", "7777", "6488", "2317" }));
    list->OnSortButton(change);
    EXPECT_EQ(list->SortPressCount(), 2);
    EXPECT_FALSE(arrow->Down);
    Frame(0.5f);
    EXPECT_EQ(Codes(), (std::vector<std::string> { "6488", "7777", "2330", "1101", "2303", "2317" }));
    list->OnSortButton(change);
    EXPECT_EQ(list->SortPressCount(), 0);
    EXPECT_FALSE(arrow->Visible);
    Frame(0.5f);
    // The order of adding, rows without volume last.
    EXPECT_EQ(Codes(), (std::vector<std::string> { "2330", "6488", "7777", "2303", "1101", "2317" }));

    const struct {
        int32_t column;
        std::vector<std::string> first;
        std::vector<std::string> second;
    } orders[] = {
        { 1, { "2330", "2303", "6488", "7777", "1101", "2317" }, { "1101", "7777", "6488", "2303", "2330", "2317" } },
        { 4, { "2330", "1101", "6488", "7777", "2303", "2317" }, { "2303", "7777", "6488", "1101", "2330", "2317" } },
        // Futures first (2330, 6488), codes ascending; then the other way.
        { 3, { "2330", "6488", "1101", "2303", "7777", "2317" }, { "7777", "2303", "1101", "6488", "2330", "2317" } },
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.column);
        list->OnSortButton(list->RankButton(order.column));
        list->SortRows();
        EXPECT_EQ(Codes(), order.first);
        list->OnSortButton(list->RankButton(order.column));
        list->SortRows();
        EXPECT_EQ(Codes(), order.second);
        list->OnSortButton(list->RankButton(order.column));
    }
}

TEST_F(StockListTest, FiguresThatAreNotNumbersSortLast)
{
    list->Clear();
    for (int i = 0; i < 40; ++i) {
        MyStockInfo* row = list->AddStock("2330", i, false);
        row->volume = 100 + i;
        row->changePercent = i % 3 == 0 ? std::nanf("") : float(i % 7);
        row->epsValue = i % 2 == 0 ? std::nanf("") : float(i);
    }
    for (int32_t column : { 0, 4 }) {
        list->OnSortButton(list->RankButton(column));
        list->SortRows();
        ASSERT_EQ(list->Rows().size(), 40u);
        bool seenNaN = false;
        for (const auto& row : list->Rows()) {
            const bool nan = std::isnan(column == 0 ? row->changePercent : row->epsValue);
            EXPECT_FALSE(seenNaN && !nan) << column;
            seenNaN = seenNaN || nan;
        }
    }
}

TEST_F(StockListTest, PaintingDrawsEachVisibleRowFromTheTemplate)
{
    list->SetStocks({ "2330", "2317", "2303" });
    Row(1).highMatch = 50;
    Row(1).price = 50; // at the high match: no mark
    Row(2).price = 20;
    Row(2).highMatch = 10; // above it
    Row(2).spreadType = "5";
    Row(2).brokerText = "買超 5張";
    Row(2).warnings = { "w" };
    list->drawn.clear();
    Frame(0);
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::StockNameLabel),
              (std::vector<std::string> { "台積電", "鴻海", "聯電" }));
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::StockNoLabel), (std::vector<std::string> { "2330", "2317", "2303" }));
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::ChiliLabel), (std::vector<std::string> { "", "", "0" }));
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::EpsLabel), (std::vector<std::string> { "EPS 10.50", "EPS -1.50" }));
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::BrokerLabel), (std::vector<std::string> { "買超 5張" }));
    EXPECT_EQ(list->CountOf(list->Panel(ViewStockUI::LimitPanel)), 1);
    EXPECT_EQ(list->CountOf(list->Panel(ViewStockUI::WarningPanel)), 1);
    // Only the marked first row shines; no strategy strip without its rows.
    EXPECT_EQ(list->CountOf(list->Panel(ViewStockUI::StockShinePanel0)), 1);
    EXPECT_EQ(list->CountOf(list->Panel(ViewStockUI::VoxaPanel)), 0);
    for (const RecordingList::Drawn& d : list->drawn) {
        if (d.control == list->Label(ViewStockUI::StockNameLabel) && d.caption == "鴻海") {
            EXPECT_EQ(d.dy, kRowHeight);
        }
    }

    // A history block with its date line and a bond after it.
    MyStockInfo::SignalEntry entry;
    entry.date = "2024/05/06";
    entry.time = "10:15";
    entry.price = 612;
    entry.spread = -3;
    entry.spreadRate = -0.5f;
    entry.firstOfDay = true;
    entry.message = "alert";
    entry.beans = "ll";
    MyStockInfo::SignalEntry undated;
    undated.date = "0000/00/00";
    undated.time = "never";
    Row(0).signalHistory = { entry, undated };
    MyStockInfo::BondEntry bond { "聯電一", "23031", true, "105.50" };
    Row(0).bonds = { bond };
    list->LayoutRows();
    list->drawn.clear();
    Frame(0);
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::HistSeperateLabel), (std::vector<std::string> { "2024/05/06" }));
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::HistTimeLabel), (std::vector<std::string> { "10:15" }));
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::HistPriceLabel), (std::vector<std::string> { "612.00" }));
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::HistSpreadLabel),
              (std::vector<std::string> { GetText(17, -3.0, -0.5) + GetText(2) }));
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::HitBeanLabel), (std::vector<std::string> { "\u25CF\u25CF" }));
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::ParamLabel),
              (std::vector<std::string> { "聯電一23031 " + GetText(10016) + " 105.50" }));
    EXPECT_EQ(list->CountOf(list->Panel(ViewStockUI::HistSeperatePanel)), 2);
}

// The rows drawn with the real faces (the test font draws CJK narrower than
// they are) at the design size and the window sizes a member meets: every
// text lies whole inside its label, and no two texts of a row touch.
struct StockListRowTextTest : StockListTest {
    struct Box {
        std::string text;
        int32_t left, top, right, bottom;
        int32_t roomLeft, roomRight;
    };
    void SetUp() override
    {
        StockListTest::SetUp();
        if (HasFatalFailure())
            return;
        display->AddFont(ShapeFontIOS::Create());
    }
    void TearDown() override
    {
        display->SetTextScale(1, 1);
        StockListTest::TearDown();
    }
    // Where a label's one line of text lands, as the label and its canvas
    // place it; its height is the em the faces draw (a third over the pixel
    // size), about what the glyphs cover.
    Box TextBox(const VCLabel& label, const std::string& text, int32_t dx, int32_t dy)
    {
        int32_t w = 0, h = 0;
        EXPECT_TRUE(display->SetFont(label.Font.FontName, label.Font.FontSize, label.Font.DisplayStyle()));
        EXPECT_TRUE(display->MeasureText(text, w, h)) << text;
        float sx = 1, sy = 1;
        display->GetTextScale(sx, sy);
        (void)sy;
        const int32_t em = int32_t(float(label.Font.FontSize) * sx) * 16 / 12;
        const int32_t p = label.FitCaptionPadding;
        const int32_t left = label.Left + dx, top = label.Top + dy;
        int32_t x = left + p;
        if (label.Font.HAlign == VCFontStyle::ALIGN_RIGHT)
            x = left + label.Width - p - w;
        else if (label.Font.HAlign == VCFontStyle::ALIGN_CENTER)
            x = left + label.Width / 2 - w / 2;
        const int32_t y = top + label.Height / 2 - em / 2;
        return { text, x, y, x + w, y + em, left, left + label.Width };
    }
};

TEST_F(StockListRowTextTest, EveryTextOfARowFitsItsLabelAndTouchesNoOther)
{
    list->SetStocks({ "2330" });
    MyStockInfo& row = Row(0);
    // The longest texts a row meets: a four-digit price with its change,
    // EPS and PER of three digits, the strategy strip's figures.
    row.name = "台積電";
    row.classification = "晶圓代工";
    row.refPrice = 1175;
    row.limitUp = 1290;
    row.limitDown = 1060;
    row.dayHigh = 1185;
    row.dayLow = 1165;
    row.price = 1180;
    row.priceText = "1180.00";
    row.changeText = "+5.00(+0.43%)\u25B2";
    row.volumeText = "23044張";
    row.buyAmount = 1e9;
    row.sellAmount = 1.59e10;
    row.flowDiff = -1.49e10f;
    row.flowText = "149.00億";
    row.brokerText = "買超 5張";
    row.epsText = "EPS 104.18";
    row.perText = "本益比 111.18";
    row.voxaRow = true;
    row.attackText = "1.34";
    row.signalVolumeText = "68360";
    row.signalVolumeValue = 68360;
    list->LayoutRows();
    const double ratios[] = { 1.0, Letterbox::Of(1280, 683, false).ratioX, Letterbox::Of(1920, 1080, false).ratioX };
    for (double ratio : ratios) {
        SCOPED_TRACE("at " + std::to_string(ratio));
        // As the program does on a resize: drawn texts are cached at their scale.
        display->SetTextScale(float(ratio), float(ratio));
        display->ClearTextCache();
        list->Resize(ScaleSize(kListWidth, ratio), ScaleSize(kListHeight, ratio));
        list->drawn.clear();
        Frame(0);
        std::vector<Box> boxes;
        for (const RecordingList::Drawn& d : list->drawn) {
            auto* label = dynamic_cast<VCLabel*>(d.control);
            if (label && !d.caption.empty())
                boxes.push_back(TextBox(*label, d.caption, d.dx, d.dy));
        }
        // The name, code, industry, facts, three chart prices, the quote,
        // the attack and estimate figures.
        ASSERT_GE(boxes.size(), 14u);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& a = boxes[i];
            EXPECT_GE(a.left, a.roomLeft) << a.text;
            EXPECT_LE(a.right, a.roomRight) << a.text;
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& b = boxes[j];
                const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                EXPECT_TRUE(apart) << "\"" << a.text << "\" (" << a.left << "," << a.top << ")-(" << a.right << ","
                                   << a.bottom << ") and \"" << b.text << "\" (" << b.left << "," << b.top << ")-("
                                   << b.right << "," << b.bottom << ")";
            }
        }
    }
}

TEST_F(StockListTest, TheFundsTextIsANetBuyOrSellNeverANegativeAmount)
{
    const struct {
        double buy, sell;
        const char* amount;
        std::string text;
        VCColor colour;
    } cases[] = {
        { 1e9, 1.59e10, "149.00億", GetText(53) + "149.00億", { 0.192157f, 0.662745f, 0.192157f, 1 } },
        { 3e7, 5e6, "2500.00萬", GetText(52) + "2500.00萬", { 0.882353f, 0.231373f, 0.231373f, 1 } },
        { 4e6, 4e6, "0", GetText(59) + " 0", { 1, 1, 1, 1 } },
        { 0, 0, "0", "", { 1, 1, 1, 1 } }, // nothing traded
        { 0, 0, "", "", { 1, 1, 1, 1 } },  // no quote yet
    };
    for (const auto& c : cases) {
        StockInfo row;
        row.buyAmount = c.buy;
        row.sellAmount = c.sell;
        row.flowDiff = float(c.buy - c.sell);
        row.flowText = c.amount;
        VCColor colour {};
        EXPECT_EQ(NetFlowText(row, colour), c.text) << c.amount;
        EXPECT_EQ(colour.r, c.colour.r) << c.amount;
        EXPECT_EQ(colour.g, c.colour.g) << c.amount;
        EXPECT_EQ(c.text.find('-'), std::string::npos);
    }
    // The row draws it in place of the quote's "amount" caption and sign.
    list->SetStocks({ "2330" });
    Row(0).flowLabel = GetText(60) + "-";
    Row(0).buyAmount = 1e9;
    Row(0).sellAmount = 1.59e10;
    Row(0).flowDiff = -1.49e10f;
    Row(0).flowText = "149.00億";
    list->drawn.clear();
    Frame(0);
    EXPECT_EQ(list->CaptionsOf(ViewStockUI::FundsLabel), (std::vector<std::string> { GetText(53) + "149.00億" }));
}

TEST_F(StockListTest, StrategyIconsStepThroughTheirSheetsAndAnUnmarkedRowShowsTheDimFrame)
{
    const struct {
        int32_t panel;
        size_t frames;
    } icons[] = { { ViewStockUI::PriorityPanel, 3 }, { ViewStockUI::BirdPanel, 3 }, { ViewStockUI::CrownPanel, 3 },
                  { ViewStockUI::CowPanel, 3 },      { ViewStockUI::SpadesPanel, 5 }, { ViewStockUI::StarPanel, 3 },
                  { ViewStockUI::GoldPanel, 6 } };
    for (const auto& icon : icons) {
        auto* animation = dynamic_cast<VCAnimation*>(list->Panel(icon.panel));
        ASSERT_NE(animation, nullptr) << ViewStockUI::kPanelNames[icon.panel];
        EXPECT_EQ(animation->Frames.size(), icon.frames) << ViewStockUI::kPanelNames[icon.panel];
        EXPECT_NE(animation->Glyph.Bitmap, nullptr) << ViewStockUI::kPanelNames[icon.panel];
    }
    // A marked row, then one without marks: the second shows dim icons, not
    // the frames the first left behind.
    list->SetStocks({ "2330", "2317" });
    for (size_t i = 0; i < 2; ++i)
        Row(i).voxaRow = true;
    Row(0).signalSide = 2;
    Row(0).strategyGrade = 3;
    auto* priority = dynamic_cast<VCAnimation*>(list->Panel(ViewStockUI::PriorityPanel));
    auto* spades = dynamic_cast<VCAnimation*>(list->Panel(ViewStockUI::SpadesPanel));
    const float priorityBefore = priority->GetFramePosition(), spadesBefore = spades->GetFramePosition();
    const auto framesOf = [&](VisualComponent* icon) {
        std::vector<int32_t> frames;
        for (const RecordingList::Drawn& d : list->drawn)
            if (d.control == icon)
                frames.push_back(d.frame);
        return frames;
    };
    list->drawn.clear();
    display->BeginFrame();
    const uint64_t generation = RedrawGeneration();
    const uint64_t faults = RedrawMarksWhilePainting();
    {
        RedrawPaintScope painting;
        list->PaintRow(Row(0), 0, 0);
        list->PaintRow(Row(1), 0, kRowHeight);
    }
    // Drawn with their frames, changing nothing: no further frame to draw.
    EXPECT_EQ(RedrawGeneration(), generation);
    EXPECT_EQ(RedrawMarksWhilePainting(), faults);
    display->EndFrame();
    EXPECT_EQ(framesOf(priority), (std::vector<int32_t> { 1, 2 }));
    EXPECT_EQ(framesOf(spades), (std::vector<int32_t> { 2, 4 }));
    EXPECT_EQ(priority->GetFramePosition(), priorityBefore);
    EXPECT_EQ(spades->GetFramePosition(), spadesBefore);
}

TEST_F(StockListTest, OnlyRowsReachingIntoTheListArePainted)
{
    ManyRows(20, "2317");
    VCScrollBar* bar = list->ListScrollBar();
    auto paintedTops = [&] {
        list->drawn.clear();
        Frame(0);
        std::vector<int32_t> tops;
        for (const RecordingList::Drawn& d : list->drawn)
            if (d.control == list->Panel(ViewStockUI::StockBasePanel))
                tops.push_back(d.dy);
        return tops;
    };
    bar->Position = kRowHeight - 1; // the first row's last pixel shows
    std::vector<int32_t> tops = paintedTops();
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.front(), -(kRowHeight - 1));
    bar->Position = kRowHeight; // its bottom at the list's top
    tops = paintedTops();
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.front(), 0);
    EXPECT_LT(tops.back(), kVisibleList);
}

TEST_F(StockListTest, AQuoteFromTheFeedReachesItsRow)
{
    list->SetStocks({ "2330", "2317" });
    // As the quote pool hands out ids: "sub-" and the symbol.
    Row(0).feedSubscription = LumenfallStockStomp::IdFor("2330");
    tm t {};
    GetTaiwanNow(t); // the quote store keeps today's matches only
    char match[96];
    std::snprintf(match, sizeof match, "612,5,1200,0,%04d%02d%02d100000,611,612", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday);
    const std::string body = std::string("{\"content\":\"{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":"
                                         "\\\"TSE\\\",\\\"match\\\":\\\"") +
                             match + "\\\"}\"}";
    Row(0).refreshCountdown = 0;
    GetRealtimeStockStore().DispatchMessage("sub-2330", LumenfallStockStomp::Destination("2330"), body);
    Frame(0.016f);
    EXPECT_DOUBLE_EQ(Row(0).price, 612);
    EXPECT_EQ(Row(0).exchange, "TSE");
    EXPECT_EQ(Row(0).volume, 1200);
    EXPECT_NEAR(Row(0).refreshCountdown, 0.1f, 0.02f);
    EXPECT_GT(list->refreshTimer, 0);
    EXPECT_DOUBLE_EQ(Row(1).price, 0);
    // Hidden, the list lets quotes pass.
    list->SetVisible(false);
    Row(0).price = 1;
    GetRealtimeStockStore().DispatchMessage("sub-2330", LumenfallStockStomp::Destination("2330"), body);
    Frame(0.016f);
    EXPECT_DOUBLE_EQ(Row(0).price, 1);
}

// A stock just put first in a group, its quote not yet in, goes after the
// traded others as the default order wants; once its quote comes, the list
// sorts again and shows the group's order, as the group editor and the
// service hold it.
TEST_F(StockListTest, AGroupsNewStockTakesItsPlaceOnceItsQuoteComes)
{
    Quote("2330", 612);
    Quote("2317", 150);
    list->SetStocks({ "1101", "2330", "2317" });
    EXPECT_EQ(Codes(), (std::vector<std::string> { "2330", "2317", "1101" }));
    for (size_t i = 0; i < 3; ++i)
        Row(i).feedSubscription = LumenfallStockStomp::IdFor(Row(i).code);
    Quote("1101", 260);
    Frames(0.1f, 8);
    EXPECT_EQ(Codes(), (std::vector<std::string> { "1101", "2330", "2317" }));
}

TEST_F(StockListTest, AFeedUpdateDrawsTheWindowOnlyWhenItChangesARowOnScreen)
{
    ManyRows(20, "2317");
    MyStockInfo& top = Row(0);
    MyStockInfo& bottom = Row(20); // below the list's area
    top.feedSubscription = LumenfallStockStomp::IdFor("2330");
    bottom.feedSubscription = LumenfallStockStomp::IdFor("2317");
    top.kamaTopic = bottom.kamaTopic = "kama";
    top.kamaSubscription = "sub-7";
    bottom.kamaSubscription = "sub-8";
    PlendorStomp partner;
    const auto kama = [&partner](int subscription, const std::string& text) {
        partner.OnMessage("sub-" + std::to_string(subscription), "kama", text);
    };
    // Whether delivering what `send` broadcast marks a redraw, the list
    // settled before (the filter run that follows a quote included).
    const auto marks = [&](const std::function<void()>& send) {
        Frames(ViewStockUI::kSortDelay, 3);
        const uint64_t before = RedrawGeneration();
        send();
        manager->Update(0.016f);
        return RedrawGeneration() != before;
    };
    const struct {
        const char* what;
        std::function<void()> send;
        bool draws;
    } cases[] = {
        { "a new price on screen", [&] { Quote("2330", 612); }, true },
        { "the same price again", [&] { Quote("2330", 612); }, false },
        { "a new price off screen", [&] { Quote("2317", 50); }, false },
        { "a new signal text on screen", [&] { kama(7, "1.25 up"); }, true },
        { "the same signal text again", [&] { kama(7, "1.25 up"); }, false },
        { "a new signal text off screen", [&] { kama(8, "2.5 up"); }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(marks(c.send), c.draws) << c.what;
    // Off screen, the rows still took the values.
    EXPECT_DOUBLE_EQ(bottom.price, 50);
    EXPECT_EQ(bottom.signalText, "2.5 up");
    // Scrolled into view, the bottom row draws and the top one no longer.
    list->ListScrollBar()->Position = list->ListScrollBar()->Max;
    EXPECT_TRUE(marks([&] { Quote("2317", 51); }));
    EXPECT_FALSE(marks([&] { Quote("2330", 613); }));
    EXPECT_DOUBLE_EQ(top.price, 613);
}

TEST_F(StockListTest, TheListHoldsTheFeedsOfWhatItShowsAndGivesBackTheRest)
{
    // The pools have no clients here: what the list holds is counted all the
    // same.
    using Codes = std::set<std::string>;
    const FeedHolder& feeds = list->Feeds();
    list->SetStocks({ "2330", "2317" });
    list->EnableWarningTopics();
    Frame(0.016f);
    EXPECT_EQ(LumenfallStockPool().KeysHeldBy(feeds), (Codes { "2317", "2330" }));
    EXPECT_EQ(PlendorPool().KeysHeldBy(feeds).size(), 9u);

    // Another group: only what no row shows goes back, at the next update
    // (after the page has given the rows their topics).
    list->SetStocks({ "2317", "1101" });
    EXPECT_EQ(LumenfallStockPool().HolderCount("2330"), 1u);
    Frame(0.016f);
    EXPECT_EQ(LumenfallStockPool().KeysHeldBy(feeds), (Codes { "1101", "2317" }));
    EXPECT_EQ(LumenfallStockPool().HolderCount("2330"), 0u);
    list->ClearWarningTopics();
    Frame(0.016f);
    EXPECT_TRUE(PlendorPool().KeysHeldBy(feeds).empty());
    // Emptied, the list gives back every row's hold at its next update.
    list->Clear();
    Frame(0.016f);
    EXPECT_TRUE(LumenfallStockPool().KeysHeldBy(feeds).empty());
    list->SetStocks({ "2317", "1101" });
    Frame(0.016f);
    EXPECT_EQ(LumenfallStockPool().KeysHeldBy(feeds), (Codes { "1101", "2317" }));

    // A closed quote feed clears the rows' ids; the holds stay.
    Row(0).feedSubscription = "sub-2317";
    manager->SendMessage(FeedMessage::kStockError, 0, 0);
    EXPECT_TRUE(Row(0).feedSubscription.empty());
    EXPECT_EQ(LumenfallStockPool().KeysHeldBy(feeds).size(), 2u);

    // Hidden, the list holds nothing; shown again, its rows ask again.
    list->SetVisible(false);
    EXPECT_FALSE(feeds.HoldsAny());
    Row(0).feedSubscription = "sub-2317";
    list->SetVisible(true);
    EXPECT_TRUE(Row(0).feedSubscription.empty());
    Frame(0.016f);
    EXPECT_EQ(LumenfallStockPool().KeysHeldBy(feeds), (Codes { "1101", "2317" }));
    list->Release();
    EXPECT_FALSE(feeds.HoldsAny());
}

TEST_F(StockListTest, MinuteBarCodesGoFiftyASecondThenOnceAMinute)
{
    list->Clear();
    for (int i = 0; i < 120; ++i)
        list->minuteBarCodes.insert("c" + std::to_string(1000 + i));
    Frame(0.5f);
    EXPECT_EQ(list->minuteBarCodes.size(), 70u);
    EXPECT_FLOAT_EQ(list->minuteBarTimer, 1);
    Frame(1);
    EXPECT_EQ(list->minuteBarCodes.size(), 20u);
    Frame(1);
    EXPECT_TRUE(list->minuteBarCodes.empty());
    EXPECT_FLOAT_EQ(list->minuteBarTimer, 60);
}

TEST_F(StockListTest, LongShortContentsSetTheRowsSignalValues)
{
    const std::string full = "{\"attack_m\":\"3.5x\",\"volume_p\":\"12.5\",\"datetime\":\"202405061330\","
                             "\"star\":\"-2\",\"dollar\":\"25\",\"icon\":\"1\",\"types\":[{\"name\":\"x\"},"
                             "{\"id\":\"102\"}]}";
    MyStockInfo row;
    row.ApplySignalContent("{\"star\":1}", 0, 0); // shorter than 12: nothing at all
    EXPECT_FALSE(row.longShortReceived);
    row.ApplySignalContent("this is not json at all", 0, 0);
    EXPECT_TRUE(row.longShortReceived);
    EXPECT_EQ(row.star, 0);

    row.ApplySignalContent(full, 0, 0);
    EXPECT_EQ(row.attackText, "3.5x");
    EXPECT_FLOAT_EQ(row.attackValue, 3.5f);
    EXPECT_TRUE(row.signalVolumeText.empty()); // the closing minute
    EXPECT_FLOAT_EQ(row.signalVolumeValue, 12.5f);
    EXPECT_EQ(row.star, -2);
    EXPECT_EQ(row.dollar, 25);
    EXPECT_EQ(row.iconKind, 1);
    EXPECT_EQ(row.signalSide, 2); // 102 is a long type

    // An attack or a volume that is no figure shows as the dash.
    for (const char* hostile : { "NaN", "inf", "-inf", "1e308", "1.5e" }) {
        MyStockInfo broken;
        broken.ApplySignalContent(std::string("{\"attack_m\":\"") + hostile + "\",\"volume_p\":\"" + hostile +
                                      "\",\"datetime\":\"202405061000\"}",
                                  0, 0);
        EXPECT_EQ(broken.attackText, "\xE2\x80\x94") << hostile;
        EXPECT_EQ(broken.signalVolumeText, "\xE2\x80\x94") << hostile;
    }

    MyStockInfo stamped;
    std::string withSeconds = full;
    withSeconds.replace(withSeconds.find("202405061330"), 12, "20240506133000");
    stamped.ApplySignalContent(withSeconds, 0, 0);
    EXPECT_EQ(stamped.signalVolumeText, "12.5");

    // Thresholds: the icon tests the whole part, the types the full value.
    MyStockInfo strict;
    strict.ApplySignalContent(full, 3.9f, 0);
    EXPECT_EQ(strict.iconKind, 1);
    EXPECT_EQ(strict.signalSide, 0);
    strict.ApplySignalContent(full, 4, 0);
    EXPECT_EQ(strict.iconKind, 0);

    // The feed's wrapper, unescaped by the caller, is taken off only when the
    // text starts with it; later in the text it is not a wrapper.
    MyStockInfo wrapped;
    wrapped.ApplySignalContent("{\"content\":\"{\"star\":\"3\",\"types\":[{\"id\":\"203\"}]}\"}", 0, 0);
    EXPECT_EQ(wrapped.star, 3);
    EXPECT_EQ(wrapped.signalSide, 1);
    MyStockInfo inner;
    inner.ApplySignalContent("{\"star\":\"4\",\"dollar\":\"2\"} {\"content\":\"x\"}", 0, 0);
    EXPECT_EQ(inner.star, 4);
    EXPECT_EQ(inner.dollar, 2);

    // KAMA and scoring texts, and a reset that keeps the topics.
    row.kamaTopic = "k";
    row.kamaSubscription = "sub-1";
    row.longShortSubscription = "sub-2";
    row.SetSignalText("1.25 up");
    row.SetSecondSignalText("7 of 9");
    EXPECT_FLOAT_EQ(row.signalValue, 1.25f);
    EXPECT_EQ(row.secondSignalValue, 7);
    row.Reset(false);
    EXPECT_TRUE(row.kamaSubscription.empty());
    EXPECT_TRUE(row.longShortSubscription.empty());
    EXPECT_EQ(row.kamaTopic, "k");
    EXPECT_TRUE(row.kamaReceived);
}

// A content with every signal type (64, each with its members) is read
// whole; the same content with a flood of empty arrays among its types is
// refused and the row keeps what it showed.
TEST_F(StockListTest, AContentOfEverySignalTypeIsReadAndAFloodIsRefused)
{
    auto content = [](const char* star, const std::string& more) {
        std::string text = std::string(R"({"attack_m":"3.5x","volume_p":"12.5","datetime":"202405061000","star":")") +
                           star + R"(","dollar":"25","icon":"1","types":[)";
        for (int i = 0; i < 63; ++i)
            text += R"({"id":")" + std::to_string(900 + i) + R"(","name":"type )" + std::to_string(i) + R"("},)";
        return text + R"({"id":"102","name":"long"})" + more + "]}";
    };
    MyStockInfo row;
    row.ApplySignalContent(content("3", ""), 0, 0);
    EXPECT_EQ(row.star, 3);
    EXPECT_EQ(row.signalSide, 2); // the last type is a long one
    EXPECT_EQ(row.signalVolumeText, "12.5");
    row.ApplySignalContent(content("5", JsonFlood()), 0, 0);
    EXPECT_EQ(row.star, 3);
    EXPECT_EQ(row.signalSide, 2);
    EXPECT_EQ(row.attackText, "3.5x");
}

// A reply of minute bars for a whole batch of rows (50 stocks, each with a
// bar for every minute of the session) is read whole into its row; the
// same reply with a flood of empty arrays after its elements is refused and
// the row keeps its bars.
TEST_F(StockListTest, ABatchOfWholeDaysOfMinuteBarsIsReadAndAFloodIsRefused)
{
    ManyRows(1, "2317");
    Row(1).matchTime = "2024/05/06 13:30:00";
    auto reply = [](const char* close, bool flood) {
        std::string text = R"({"data":[)";
        for (int s = 0; s < 50; ++s) {
            const std::string symbol = s == 49 ? "2317" : std::to_string(1000 + s);
            text += std::string(s ? "," : "") + R"({"symbol":")" + symbol + R"(","mks":[)";
            for (int m = 1; m <= 270; ++m) {
                char hhmm[8];
                std::snprintf(hhmm, sizeof hhmm, "%02d%02d", 9 + m / 60, m % 60);
                text += std::string(m > 1 ? "," : "") + R"({"date":"20240506","hhmm":")" + hhmm +
                        R"(","open":"100","high":"101","low":"99","close":")" + close +
                        R"(","volume":"12","avgPrice":"100","price":")" + close + R"("})";
            }
            text += "]}";
        }
        return text + (flood ? JsonFlood() : std::string()) + "]}";
    };
    center->minuteBarsText = reply("100.5", false);
    manager->SendMessage(217, 0, 0);
    ASSERT_TRUE(Row(1).minuteBarsLoaded);
    ASSERT_EQ(Row(1).bars.size(), 270u);
    EXPECT_FLOAT_EQ(Row(1).bars.back().close, 100.5f);
    center->minuteBarsText = reply("90", true);
    manager->SendMessage(217, 0, 0);
    ASSERT_EQ(Row(1).bars.size(), 270u);
    EXPECT_FLOAT_EQ(Row(1).bars.back().close, 100.5f);
}

TEST_F(StockListTest, StrategyIdsMatchWholeEntriesOnly)
{
    // Match records: ids that merely contain a strategy's digits mark nothing.
    const struct {
        const char* ids;
        int32_t side;
    } matches[] = { { "1903", 0 }, { "9031", 0 }, { "1903,904", 2 }, { "19030,905", 1 }, { "", 0 } };
    for (const auto& c : matches) {
        MyStockInfo row;
        row.SetMatchSide(c.ids);
        EXPECT_EQ(row.matchSide, c.side) << c.ids;
    }
    // Long/short contents: a type id is one of the listed ids or none.
    const struct {
        const char* types;
        int32_t side;
    } contents[] = {
        { ",\"types\":[{\"id\":\"10\"}]", 0 },   { ",\"types\":[{\"id\":\"\"}]", 0 },
        { "", 0 },                                // no "types" key
        { ",\"types\":[{\"id\":\"1101\"}]", 0 }, { ",\"types\":[{\"id\":\"105\"}]", 2 },
        { ",\"types\":[{\"id\":\"206\"}]", 1 },
    };
    for (const auto& c : contents) {
        MyStockInfo row;
        row.ApplySignalContent(std::string("{\"attack_m\":\"1\"") + c.types + "}", 0, 0);
        EXPECT_TRUE(row.longShortReceived) << c.types;
        EXPECT_EQ(row.signalSide, c.side) << c.types;
    }
}

TEST_F(StockListTest, StrategyMatchesMarkTheRows)
{
    const struct {
        std::string ids;
        int32_t side;
    } sides[] = { { "903", 1 }, { "904", 2 }, { "903,904", 2 }, { "905", 1 }, { "905,906", 2 }, { "903,906", 1 },
                  { "907", 0 } };
    for (const auto& c : sides) {
        MyStockInfo row;
        row.SetMatchSide(c.ids);
        EXPECT_EQ(row.matchSide, c.side) << c.ids;
    }
    MyStockInfo row;
    row.attackValue = 1.9f;
    row.SetPowerKind(901, 2, 0);
    EXPECT_EQ(row.powerKind, 0);
    row.SetPowerKind(902, 2, 0);
    EXPECT_EQ(row.powerKind, 2);
    row.SetPowerKind(905, 0, 0);
    EXPECT_EQ(row.powerKind, 2);

    list->SetStocks({ "2330", "2317" });
    Row(0).longShortReceived = true;
    auto entry = [](const char* symbol, int32_t id, bool current) {
        StrategyMatchEntry e;
        e.symbol = symbol;
        e.strategy_id = id;
        e.current_match = current;
        return e;
    };
    center->strategy0905Matches = { entry("2330", 901, false), entry("2330", 901, true), entry("2317", 902, true) };
    center->jokerMatches = { entry("2330", 909, true), entry("2317", 950, true), entry("2317", 907, true) };
    list->ApplyPowerMatches();
    list->ApplyGradeMatches();
    EXPECT_EQ(Row(0).powerKind, 1);
    EXPECT_EQ(Row(1).powerKind, 0); // no long/short content yet
    EXPECT_EQ(Row(0).strategyGrade, 3);
    EXPECT_EQ(Row(1).strategyGrade, 0); // the first current entry ends the scan
}

TEST_F(StockListTest, LongShortTopicsAndWarningTopicsFeedTheRows)
{
    list->SetStocks({ "2330", "2317" });
    list->SubscribeLongShortTopics();
    EXPECT_EQ(Row(0).longShortTopic, "/topic/cowbear.2330");
    EXPECT_TRUE(Row(1).voxaRow);
    EXPECT_EQ(list->longShortCodes, "\"2330\",\"2317\"");
    EXPECT_FLOAT_EQ(list->matchChain.Countdown(ViewStockUI::PowerMatchStep), 0.1f);
    for (int32_t i = 0; i < ViewStockUI::kRankButtons; ++i)
        EXPECT_EQ(list->RankButton(i)->Visible, i != 4 && i != 5) << i;
    EXPECT_EQ(Row(0).rowHeight, kRowHeight + kStrategyStrip);

    list->EnableWarningTopics();
    list->EnableWarningTopics();
    ASSERT_EQ(list->WarningTopics().size(), 9u);
    EXPECT_EQ(list->WarningTopics()[8]->topic, "/topic/warning09");
    EXPECT_EQ(list->WarningTopics()[8]->textId, 2009);
    ViewStockUI::WarningTopic& spike = *list->WarningTopics()[0];
    spike.ApplyContent("{\"stocks\":[{\"stockNo\":\"2330\",\"time\":\"10:01\"},{\"stockNo\":\"2330\","
                       "\"time\":\"10:05\"},{\"time\":\"11:00\"}]}");
    EXPECT_EQ(spike.stocks.size(), 2u);
    spike.ApplyContent(""); // changes nothing
    EXPECT_EQ(spike.stocks.size(), 2u);
    list->WarningTopics()[3]->ApplyContent("{\"stocks\":[{\"stockNo\":\"2330\",\"time\":\"12:00\"}]}");
    Frame(0.016f); // the dirty flag rebuilds every row's lines
    ASSERT_EQ(Row(0).warnings.size(), 2u);
    EXPECT_EQ(Row(0).warnings[0], GetText(2001) + " <font color=\"#6fbfed\">10:01" + GetText(78) + "</font>");
    EXPECT_NE(Row(0).warnings[1].find("12:00"), std::string::npos);
    EXPECT_TRUE(Row(1).warnings.empty());
    // A time from the feed stays text in the row's markup.
    list->WarningTopics()[4]->ApplyContent("{\"stocks\":[{\"stockNo\":\"2317\",\"time\":\"<b>9&10\"}]}");
    list->warningsDirty = true;
    Frame(0.016f);
    ASSERT_EQ(Row(1).warnings.size(), 1u);
    EXPECT_EQ(Row(1).warnings[0],
              GetText(2005) + " <font color=\"#6fbfed\">&lt;b&gt;9&amp;10" + GetText(78) + "</font>");
    spike.ApplyContent("not json");
    EXPECT_TRUE(spike.stocks.empty());

    // The strategy-service token restarts the chain, but not while hidden.
    Row(0).longShortSubscription = "sub-7";
    list->SetVisible(false);
    manager->SendMessage(280, 0, 0);
    EXPECT_EQ(Row(0).longShortSubscription, "sub-7");
    list->SetVisible(true);
    list->matchChain.Stop(ViewStockUI::PowerMatchStep);
    manager->SendMessage(280, 0, 0);
    EXPECT_TRUE(Row(0).longShortSubscription.empty());
    EXPECT_FLOAT_EQ(list->matchChain.Countdown(ViewStockUI::PowerMatchStep), 0.1f);
}

// The test's Taiwan moment, for the clock hook.
time_t g_testMoment = 0;
time_t TestMoment() { return g_testMoment; }

TEST_F(StockListTest, PeriodicRequestsRunInTradingHoursOfATradingDay)
{
    ClockSourceScope clock(TestMoment);
    const struct {
        int hour, minute;
        bool tradingDay;
        bool inHours;
    } cases[] = { { 8, 59, true, false },  { 9, 0, true, true },   { 13, 35, true, true },
                  { 13, 36, true, false }, { 11, 0, false, false }, { 9, 0, false, false } };
    for (const auto& c : cases) {
        g_testMoment = time_t(TaiwanEpochSeconds(2024, 5, 6, c.hour, c.minute, 30));
        center->isTradingDay = c.tradingDay;
        EXPECT_EQ(list->InTradingHours(), c.inHours) << c.hour << ":" << c.minute << " " << c.tradingDay;
    }
    // The gate decides whether the strategy chain repeats after a minute.
    list->SetStocks({ "2330" });
    list->SubscribeLongShortTopics();
    g_testMoment = time_t(TaiwanEpochSeconds(2024, 5, 6, 13, 36, 0));
    center->isTradingDay = true;
    list->matchChain.Arm(ViewStockUI::PowerMatchStep, 0.01f);
    Frame(0.016f);
    EXPECT_FLOAT_EQ(list->matchChain.Countdown(ViewStockUI::PowerMatchStep), 0);
    g_testMoment = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0));
    list->matchChain.Arm(ViewStockUI::PowerMatchStep, 0.01f);
    Frame(0.016f);
    EXPECT_FLOAT_EQ(list->matchChain.Countdown(ViewStockUI::PowerMatchStep), 60);
}

TEST_F(StockListTest, AGoodStrategyMatchReplyArmsTheNextMatchAndAFailedOneRetriesItsOwn)
{
    list->SetStocks({ "2330" });
    list->SubscribeLongShortTopics();
    const struct {
        int32_t reply, result;
        float power, longShort, grade; // the countdowns after the reply
    } cases[] = {
        { 285, 0, 0, 0.1f, 0 },  { 286, 0, 0, 0, 0.1f }, { 298, 0, 0, 0, 0 },
        { 285, 500, 5, 0, 0 },   { 298, 500, 0, 0, 5 },  { 286, 401, 0, 0, 0 }, // a new token restarts it
    };
    for (const auto& c : cases) {
        list->matchChain.Stop();
        manager->SendMessage(c.reply, c.result, 0);
        EXPECT_FLOAT_EQ(list->matchChain.Countdown(ViewStockUI::PowerMatchStep), c.power) << c.reply << " " << c.result;
        EXPECT_FLOAT_EQ(list->matchChain.Countdown(ViewStockUI::LongShortMatchStep), c.longShort)
            << c.reply << " " << c.result;
        EXPECT_FLOAT_EQ(list->matchChain.Countdown(ViewStockUI::GradeMatchStep), c.grade) << c.reply << " " << c.result;
    }
}

TEST_F(StockListTest, ATapPicksTheRowUnderItAndADragPicksNothing)
{
    list->SetStocks({ "2330", "2317", "2303" });
    VisualComponent* panel = list->Panel(ViewStockUI::StockListPanel);
    const int32_t x = panel->Left + 40;
    const int32_t secondRow = panel->Top + kRowHeight + kRowHeight / 2;
    ClickAt(x, secondRow);
    EXPECT_EQ(owner.shown.back(), std::make_pair(std::string("2317"), std::string()));
    EXPECT_EQ(list->FindMarkedRow(), &Row(1));
    // The third row carries a bond: the page gets its code with the stock.
    const size_t calls = owner.shown.size();
    list->OnListPress(x, secondRow + kRowHeight);
    list->OnListDrag(x, secondRow + kRowHeight + 6);
    list->OnListRelease(x, secondRow + kRowHeight + 6);
    ASSERT_EQ(owner.shown.size(), calls + 1);
    EXPECT_EQ(owner.shown.back(), std::make_pair(std::string("2303"), std::string("23031")));
    // Dragged further than a tap: nothing.
    list->OnListPress(x, secondRow);
    list->OnListDrag(x, secondRow + 8);
    list->OnListDrag(x, secondRow + 16);
    list->OnListRelease(x, secondRow + 16);
    EXPECT_EQ(owner.shown.size(), calls + 1);
    Frames(0.1f, 20); // the list springs back from past its top
    ASSERT_EQ(list->ScrollOffset(), 0);
    // Released over another row, or on the row's industry or warning mark:
    // no selection (the frame's pages take the last two).
    list->OnListPress(x, secondRow);
    list->OnListRelease(x + 1, secondRow + kRowHeight);
    VCLabel* industry = list->Label(ViewStockUI::IndustryLabel);
    list->OnListPress(industry->Left + 2, industry->Top + kRowHeight + 2);
    list->OnListRelease(industry->Left + 2, industry->Top + kRowHeight + 2);
    Row(1).warnings = { "w" };
    VisualComponent* warning = list->Panel(ViewStockUI::WarningPanel);
    list->OnListPress(warning->Left + 2, warning->Top + kRowHeight + 2);
    list->OnListRelease(warning->Left + 2, warning->Top + kRowHeight + 2);
    EXPECT_EQ(owner.shown.size(), calls + 1);
}

TEST_F(StockListTest, TheTwentiethQueuedCodeSendsTheBuySellBatchInTheSameFrame)
{
    list->Clear();
    for (int i = 0; i < 25; ++i) {
        MyStockInfo* row = list->AddStock("2330", i, false);
        row->feedSubscription = "sub-2330";
        row->exchange = "TSE";
        row->code = "c" + std::to_string(100 + i);
    }
    list->sellBuyTimer = 5;
    Frame(0.1f);
    // Twenty codes went out at once; the other rows wait for the next frame.
    EXPECT_TRUE(list->sellBuyCodes.empty());
    EXPECT_FLOAT_EQ(list->sellBuyTimer, 10);
    EXPECT_LE(Row(20).refreshCountdown, 0.1f + 1e-6f);
    EXPECT_GT(Row(20).refreshCountdown, 0);
    Frame(0.1f);
    EXPECT_EQ(list->sellBuyCodes.size(), 5u);
    EXPECT_EQ(list->minuteBarCodes.size(), 25u + 1); // the fill's "2330" and every row's own code
}

TEST_F(StockListTest, RepliesWriteTheirRecordsIntoTheRows)
{
    auto* owner2 = new Listener();
    ASSERT_TRUE(owner2->Create(false));
    owner2->SetVisible(true);
    list->SetStocks({ "2330", "2317", "6488", "7777" });

    auto* highLow = new GameCenter::HighLow;
    highLow->text = "2317";
    highLow->high = 110;
    highLow->low = 100;
    center->highLowMatches.Add(highLow);
    auto* sellBuy = new GameCenter::StockSellBuy;
    sellBuy->symbol = "2330";
    sellBuy->sell = 300;
    sellBuy->buy = 100;
    center->stockSellBuys.Add(sellBuy);
    auto* selection = new GameCenter::QuomStock;
    selection->stockNo = "2317";
    selection->EPS = 0;
    selection->PER = 12.5f;
    center->quomStocks.Add(selection);

    manager->SendMessage(256, 0, 0);
    EXPECT_FLOAT_EQ(Row(1).highMatch, 110);
    EXPECT_FLOAT_EQ(Row(1).lowMatch, 100);
    EXPECT_FLOAT_EQ(Row(0).highMatch, 9999);

    manager->SendMessage(214, 0, 0);
    EXPECT_EQ(owner2->counts[205], 1); // the buy/sell reply is announced to every screen
    int32_t buy = 0, sell = 0;
    ASSERT_TRUE(GetRealtimeStockStore().GetOrCreate("2330")->GetBuySell(buy, sell));
    EXPECT_EQ(sell, 300);
    EXPECT_EQ(buy, 100);
    // Rows cut short (no figures, no symbol) leave the quote's totals.
    center->stockSellBuys.Clear();
    auto* cut = new GameCenter::StockSellBuy;
    cut->symbol = "2330";
    center->stockSellBuys.Add(cut);
    auto* anonymous = new GameCenter::StockSellBuy;
    anonymous->sell = 7;
    center->stockSellBuys.Add(anonymous);
    const size_t quotes = GetRealtimeStockStore().Count();
    manager->SendMessage(214, 0, 0);
    ASSERT_TRUE(GetRealtimeStockStore().GetOrCreate("2330")->GetBuySell(buy, sell));
    EXPECT_EQ(sell, 300);
    EXPECT_EQ(buy, 100);
    EXPECT_EQ(GetRealtimeStockStore().Count(), quotes);

    // Minute bars: an element cut short (no "mks") and a truncated reply
    // leave the row's chart; a whole element loads.
    Row(1).bars.resize(3);
    Row(1).minuteBarsLoaded = false;
    for (const char* reply : { "{\"data\":[{\"symbol\":\"2317\"}]}", "{\"data\":[{\"symbol\":\"2317\",\"mks\":[" }) {
        center->minuteBarsText = reply;
        manager->SendMessage(217, 0, 0);
        EXPECT_EQ(Row(1).bars.size(), 3u) << reply;
        EXPECT_FALSE(Row(1).minuteBarsLoaded) << reply;
    }
    center->minuteBarsText = "{\"data\":[{\"symbol\":\"2317\",\"mks\":[{\"date\":\"20240506\"}]}]}";
    manager->SendMessage(217, 0, 0);
    EXPECT_TRUE(Row(1).minuteBarsLoaded);

    // Stock-selection figures reach the rows only in the selection edition;
    // a 0 is written as well.
    manager->SendMessage(305, 0, 0);
    EXPECT_TRUE(Row(1).perText.empty());
    center->edition = 6;
    manager->SendMessage(305, 0, 0);
    EXPECT_EQ(Row(1).epsText, "EPS 0.00");
    EXPECT_EQ(Row(1).perText, GetText(2391) + " 12.50");
    EXPECT_EQ(Row(0).epsText, "EPS 10.50"); // no record: kept

    // A changed stock table: letters derived again, not for kind 3.
    auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("6488"));
    stock->InAttention = 0;
    stock->CommodityCode.clear();
    auto* emerging = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey("7777"));
    emerging->StopTrading = 1;
    manager->SendMessage(35, 0, 0);
    EXPECT_EQ(Row(2).stateLetters, "c");
    EXPECT_EQ(Row(2).marketLetters, "o");
    EXPECT_FALSE(Row(2).hasFutures);
    EXPECT_TRUE(Row(3).stateLetters.empty());

    // The daily reset drops every topic subscription and restarts the chain.
    Row(0).kamaSubscription = "sub-1";
    Row(0).longShortSubscription = "sub-2";
    list->EnableWarningTopics();
    list->WarningTopics()[0]->subscription = "sub-3";
    manager->SendMessage(358, 0, 0);
    EXPECT_TRUE(Row(0).kamaSubscription.empty());
    EXPECT_TRUE(Row(0).longShortSubscription.empty());
    EXPECT_TRUE(list->WarningTopics()[0]->subscription.empty());
    EXPECT_FLOAT_EQ(list->matchChain.Countdown(ViewStockUI::PowerMatchStep), 0.1f);
    // A failed strategy reply retries its step after five seconds.
    manager->SendMessage(286, 500, 0);
    EXPECT_FLOAT_EQ(list->matchChain.Countdown(ViewStockUI::LongShortMatchStep), 5);
    owner2->Release();
}

TEST_F(StockListTest, BondMatchesWriteTheLastTradeIntoTheBondEntries)
{
    list->SetStocks({ "2330", "2303" });
    list->BuildBondSymbols();
    auto match = [](const std::string& json) {
        DataNode node;
        JsonParser parser(node);
        EXPECT_TRUE(parser.Parse(json));
        node.name = "data"; // an element of the reply's array
        auto* record = new GameCenter::Match;
        record->Parse(node);
        return record;
    };
    // A regular-session trade; a record without a match; a bond no row holds.
    center->matches2.Add(match("{\"symbol\":\"23033\",\"tradingSession\":\"0\",\"exchange\":\"OTC\","
                               "\"match\":\"106.5,5,1200,0,20240506100000,106,107\"}"));
    center->matches2.Add(match("{\"symbol\":\"23031\",\"tradingSession\":\"0\",\"exchange\":\"OTC\"}"));
    center->matches2.Add(match("{\"symbol\":\"99999\",\"match\":\"1,1,1,0,20240506100000,1,1\"}"));
    manager->SendMessage(203, 0, 0);
    const MyStockInfo& umc = Row(1);
    ASSERT_EQ(umc.bonds.size(), 2u);
    EXPECT_EQ(umc.bonds[0].lastCloseText, "105.50");
    EXPECT_EQ(umc.bonds[1].lastCloseText, "106.50");
    // A trade at 0: no price.
    center->matches2.Clear();
    center->matches2.Add(match("{\"symbol\":\"23031\",\"tradingSession\":\"0\","
                               "\"match\":\"0,5,1200,0,20240506100000,106,107\"}"));
    manager->SendMessage(203, 0, 0);
    EXPECT_EQ(umc.bonds[0].lastCloseText, "-");
}

TEST_F(StockListTest, BondSymbolsListTheStocksBondsStillTrading)
{
    list->SetStocks({ "2330" });
    list->BuildBondSymbols();
    EXPECT_EQ(list->bondSymbols, "{\"symbols\":[]}");
    EXPECT_FLOAT_EQ(list->bondMatchTimer, 0.1f);

    list->SetStocks({ "2330", "2303" });
    EXPECT_FLOAT_EQ(list->bondMatchTimer, 0);
    list->BuildBondSymbols();
    // 23032 has expired; 23033 is not listed yet.
    EXPECT_EQ(list->bondSymbols, "{\"symbols\":[\"23031\",\"23033\"]}");
    const MyStockInfo& umc = Row(1);
    ASSERT_EQ(umc.bonds.size(), 2u);
    EXPECT_EQ(umc.bonds[0].name, "聯電一");
    EXPECT_TRUE(umc.bonds[0].listed);
    EXPECT_EQ(umc.bonds[0].lastCloseText, "105.50");
    EXPECT_FALSE(umc.bonds[1].listed);
    EXPECT_TRUE(Row(0).bonds.empty());
}

} // namespace

namespace {

// Quotes from the stock feed for the second row ("2330"), through the
// store's receive path: limit up 110, limit down 90, reference 100.
struct StockListStateTest : StockListTest {
    void SetUp() override
    {
        StockListTest::SetUp();
        if (HasFatalFailure())
            return;
        // The first row is the marked one: its shine would lie over the row.
        list->SetStocks({ "2317", "2330" });
        Row(1).feedSubscription = LumenfallStockStomp::IdFor("2330");
        GetTaiwanNow(today);
    }
    void Quote(const std::string& price, const std::string& dayHighLow = "0,0")
    {
        char match[128];
        std::snprintf(match, sizeof match, "%s,5,1200,0,%04d%02d%02d100000,%s,%s", price.c_str(),
                      today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, price.c_str(), price.c_str());
        const std::string body = std::string("{\"content\":\"{\\\"tradingSession\\\":\\\"0\\\",") +
                                 "\\\"exchange\\\":\\\"TSE\\\",\\\"bullBearRefPx\\\":\\\"110,90,100\\\"," +
                                 "\\\"dayHighLow\\\":\\\"" + dayHighLow + "\\\"," +
                                 "\\\"match\\\":\\\"" + match + "\\\"}\"}";
        Row(1).refreshCountdown = 0;
        GetRealtimeStockStore().DispatchMessage("sub-2330", LumenfallStockStomp::Destination("2330"), body);
        list->drawn.clear();
        Frame(0.016f);
    }
    // A pixel of the second row, `x` and `y` from the row's top-left corner.
    uint32_t RowPixel(int x, int y) const { return ctx->ReadPixel(x, kRowHeight + y); }

    tm today {};
    // Where the template puts the limit mark (4 wide down the row's left
    // edge from 44) and the buy/sell bar (4 high at 128, from 4 to 466).
    static constexpr int kMarkX = 5, kMarkY = 44 + 40, kBarY = 129;
};

// Both sides of each boundary of the row's state: at the limit (within
// 0.0001 of it) the limit mark in red or green and the price in white; a
// tick inside the limit or off the reference, red above it and green below
// with no mark; at the reference white.
TEST_F(StockListStateTest, TheQuoteChoosesTheRowsColourAndLimitMarkOnEachSideOfItsBoundaries)
{
    const uint32_t red = gltest::Rgb(225, 59, 59), green = gltest::Rgb(49, 169, 49);
    const VCColor redText { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
    const VCColor greenText { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
    const VCColor whiteText { 1, 1, 1, 1 };
    enum Mark { kNone, kRed, kGreen };
    const struct {
        const char* price;
        Mark mark;
        VCColor text;
    } cases[] = {
        { "110", kRed, whiteText },         // at the limit up
        { "109.99995", kRed, whiteText },   // within the tolerance under it
        { "109.99", kNone, redText },       // a tick under it
        { "100.01", kNone, redText },       // a tick over the reference
        { "100", kNone, whiteText },        // at the reference
        { "99.99", kNone, greenText },      // a tick under it
        { "90.01", kNone, greenText },      // a tick over the limit down
        { "90.00005", kGreen, whiteText },  // within the tolerance over it
        { "90", kGreen, whiteText },        // at the limit down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        Quote(c.price);
        const uint32_t mark = RowPixel(kMarkX, kMarkY);
        EXPECT_EQ(gltest::Near(mark, red, 6), c.mark == kRed) << std::hex << mark;
        EXPECT_EQ(gltest::Near(mark, green, 6), c.mark == kGreen) << std::hex << mark;
        EXPECT_EQ(list->CountOf(list->Panel(ViewStockUI::LimitPanel)), c.mark == kNone ? 0 : 1);
        const std::vector<std::string> prices = list->CaptionsOf(ViewStockUI::PriceLabel);
        ASSERT_EQ(prices.size(), 2u);
        EXPECT_EQ(prices[1], PrintfText("%.02f ", std::atof(c.price)));
        // The row's price and change are drawn in the state's colour.
        for (int32_t label : { ViewStockUI::PriceLabel, ViewStockUI::SpreadLabel }) {
            const VCColor& drawn = list->Label(label)->Font.TextColor;
            EXPECT_NEAR(drawn.r, c.text.r, 0.01f) << label;
            EXPECT_NEAR(drawn.g, c.text.g, 0.01f) << label;
            EXPECT_NEAR(drawn.b, c.text.b, 0.01f) << label;
        }
    }
}

// The mark beside the row against the day's high and low matches of the
// service's reply: "0" past the high, "1" past the low, nothing on either.
TEST_F(StockListStateTest, TheHighLowMarkShowsOnlyPastTheRepliesMatches)
{
    constexpr int32_t kHighLowReply = 256; // the high/low match reply is in
    Quote("105");
    const struct {
        float high, low;
        const char* mark;
    } cases[] = {
        { 104.99f, 95, "0" }, // just past the high
        { 105, 95, "" },      // on the high
        { 110, 105, "" },     // on the low
        { 110, 105.01f, "1" } // just past the low
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.high << " " << c.low);
        center->highLowMatches.Clear();
        auto* record = new GameCenter::HighLow;
        record->text = "2330";
        record->high = c.high;
        record->low = c.low;
        center->highLowMatches.Add(record);
        manager->SendMessage(kHighLowReply, 0, 0);
        list->drawn.clear();
        Frame(0.016f);
        const std::vector<std::string> marks = list->CaptionsOf(ViewStockUI::ChiliLabel);
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[1], c.mark);
    }
}

// A long or short signal's mark is framed only when the price has left the
// day's high (for a long signal, in red) or low (for a short one, in green)
// by more than 2 %.
TEST_F(StockListStateTest, TheSignalsFrameShowsOnlyPastTwoPercentFromTheDaysExtreme)
{
    MyStockInfo& row = Row(1);
    row.voxaRow = true;
    row.longShortTopic = "/topic/cowbear.2330";
    row.longShortSubscription = "sub-901";
    list->LayoutRows();
    const uint32_t red = gltest::Rgb(225, 59, 59), green = gltest::Rgb(49, 169, 49);
    const struct {
        const char* icon;
        const char* dayHighLow;
        bool framed;
    } cases[] = {
        { "1", "102,99", false },   // 2 % under the high
        { "1", "102.01,99", true }, // just past it
        { "2", "101,98", false },   // 2 % over the low
        { "2", "101,97.99", true }, // just past it
    };
    PlendorStomp partner;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.icon << " " << c.dayHighLow);
        partner.OnMessage("sub-901", row.longShortTopic,
                          std::string("{\"content\":\"{\\\"attack_m\\\":\\\"5x\\\",\\\"icon\\\":\\\"") + c.icon +
                              "\\\"}\"}");
        Quote("100", c.dayHighLow);
        ASSERT_EQ(row.iconKind, std::atoi(c.icon));
        EXPECT_EQ(list->CountOf(list->Label(ViewStockUI::ConditionLabel)), c.framed ? 1 : 0);
        // The frame's top edge.
        const VCLabel* condition = list->Label(ViewStockUI::ConditionLabel);
        const uint32_t edge = RowPixel(condition->Left + condition->Width / 2, condition->Top);
        EXPECT_EQ(gltest::Near(edge, c.icon[0] == '1' ? red : green, 6), c.framed) << std::hex << edge;
    }
}

// The mini chart's prices (the top and bottom of its scale around the
// reference) follow the quote: a new price that widens the day's range
// writes them again, the same price keeps them.
TEST_F(StockListStateTest, TheMiniChartsPricesFollowTheQuote)
{
    const struct {
        const char* price;
        std::vector<std::string> numbers;
    } cases[] = {
        { "101", { "101.00", "100.00", "99.00" } },
        { "101", { "101.00", "100.00", "99.00" } },
        { "97.5", { "102.50", "100.00", "97.50" } },
        { "104", { "104.00", "100.00", "96.00" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        Quote(c.price, std::string(c.price) + "," + c.price);
        EXPECT_EQ(list->CaptionsOf(ViewStockUI::NumLabel), c.numbers);
    }
}

// The rows' mini charts are drawn together after the rows, yet a row's
// dimming cover still lies over its chart: the grid's middle line shows
// grey, and through the cover as the cover's light grey over it.
TEST_F(StockListStateTest, ADimmedRowsCoverLiesOverItsMiniChart)
{
    const uint32_t grid = gltest::Rgb(77, 77, 77), covered = gltest::Rgb(141, 141, 141);
    // The chart box (274 to 318, 62 high at 16 under the row's top) lies
    // past the test window's right edge: the list is moved left to show it.
    constexpr int kShift = 200;
    list->MoveTo(-kShift, 0);
    Quote("101");
    constexpr int kChartX = 296 - kShift, kMiddleY = 40 + 16 + 31;
    int lineY = -1;
    for (int y = kMiddleY - 2; y <= kMiddleY + 2 && lineY < 0; ++y)
        if (gltest::Near(RowPixel(kChartX, y), grid, 6))
            lineY = y;
    ASSERT_GE(lineY, 0) << std::hex << RowPixel(kChartX, kMiddleY);
    Row(1).dimmed = true;
    list->drawn.clear();
    Frame(0.016f);
    EXPECT_TRUE(gltest::Near(RowPixel(kChartX, lineY), covered, 6)) << std::hex << RowPixel(kChartX, lineY);
}

// The buy/sell bar under the row: the sell share from the left in green,
// the buy share after it in red, split where the feed's counts put it.
TEST_F(StockListStateTest, TheBuySellBarShowsTheSellShareGreenAndTheBuyShareRed)
{
    const uint32_t red = gltest::Rgb(225, 59, 59), green = gltest::Rgb(49, 169, 49);
    const struct {
        const char* sell;
        const char* buy;
        int split; // the first red pixel
    } cases[] = { { "100", "300", 4 + 462 / 4 }, { "300", "700", 4 + 462 * 3 / 10 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sell);
        GetRealtimeStockStore().DispatchMessage(
            "sub-2330", "/topic/buysell",
            std::string("{\"symbol\":\"2330\",\"sell\":\"") + c.sell + "\",\"buy\":\"" + c.buy + "\"}");
        Quote("101");
        for (int x : { 6, c.split - 2 })
            EXPECT_TRUE(gltest::Near(RowPixel(x, kBarY), green, 6)) << x << " " << std::hex << RowPixel(x, kBarY);
        for (int x : { c.split + 2, 250 })
            EXPECT_TRUE(gltest::Near(RowPixel(x, kBarY), red, 6)) << x << " " << std::hex << RowPixel(x, kBarY);
    }
}

} // namespace
