// The broker page, its search dialog and its branch chart against the local
// demo service on a fixed Taiwan clock: every visit laid out as the first,
// the tab chain and the top-10 fill,
// the grid's clicks, a refused token answered by one retry, faults that keep
// what was shown, the dialog's lists and choice, the chart's request chain,
// zoom and caption check, and the chart's drawing on the GL context.
#include "support/ScreenDemoFixture.h"
#include "StockListDrawn.h"

#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "engine/tables/BrokerPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/industry/AnalyseBrokerUI.h"
#include "screens/industry/BrokerPageframeUI.h"
#include "screens/industry/BrokerRules.h"
#include "screens/industry/BrokerSearchUI.h"
#include "screens/industry/IndustryScreens.h"
#include "screens/stocklist/MyStockInfo.h"
#include "screens/stocklist/ViewStockUI.h"
#include "support/QuoteFeed.h"
#include "support/gl/PixelColours.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>

namespace {

const time_t kBrokerDemoMorning = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0));
time_t s_brokerDemoNow = kBrokerDemoMorning;
time_t BrokerDemoNow() { return s_brokerDemoNow; }

class TestBrokerPage : public BrokerPageframeUI {
public:
    using BrokerPageframeUI::m_restored;
};

// Branch types as the start-up's broker tags mark them: tab 0 holds the
// foreign branches, tab 1 four local ones, tab 5 none.
void MarkBrokerTypes()
{
    const std::pair<const char*, int> marks[] = { { "1440", 0 }, { "1470", 0 }, { "1480", 0 }, { "8440", 0 },
                                                  { "9800", 1 }, { "9A00", 1 }, { "9200", 1 }, { "9600", 1 } };
    for (BasePreset* r = BrokerPreset::Table().First(nullptr); r; r = BrokerPreset::Table().Next())
        if (auto* b = dynamic_cast<BrokerPreset*>(r))
            for (int k = 0; k < 6; ++k)
                b->Type[k] = 0;
    for (const auto& [code, tab] : marks)
        if (auto* b = dynamic_cast<BrokerPreset*>(BrokerPreset::Table().FindByKey(code)))
            b->Type[tab] = 1;
}

class BrokerPageDemo : public FrameScreenDemo {
protected:
    BrokerPageDemo() { demo.folder = "broker"; demo.stringTable = true; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        BrokerPreset::Table().SetKeyColumn(2); // CodeNo, as the shell keys it
        ASSERT_TRUE(BrokerPreset::LoadDefault());
        MarkBrokerTypes();
        RegisterIndustryScreens();
        center->isTradingDay = true;
        page = new TestBrokerPage();
        ASSERT_TRUE(page->Create(false));
        page->m_restored = true;
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
        BrokerPreset::Table().Clear();
        s_brokerDemoNow = kBrokerDemoMorning;
    }
    // Every recorded message goes to the page and the branch chart, as the
    // window delivers them to every screen.
    void DeliverAll()
    {
        Deliver();
        const auto& seen = Messages();
        for (; delivered < seen.size(); ++delivered) {
            for (UI* screen : { static_cast<UI*>(page), static_cast<UI*>(chart) }) {
                if (!screen)
                    continue;
                UIMessage message { seen[delivered].id, seen[delivered].p1, seen[delivered].p2, nullptr, nullptr };
                bool handled = false;
                screen->OnMessage(message, handled);
            }
        }
    }
    bool Run(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            DeliverAll();
            page->Update(0.05f);
            if (chart)
                chart->Update(0.05f);
            return done();
        });
    }
    void Restart()
    {
        Clear();
        delivered = 0;
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        page->GetStockList()->GetCodes(codes);
        return codes;
    }
    const MyStockInfo* Row(const std::string& code) const
    {
        for (const auto& row : page->GetStockList()->Rows())
            if (row->code == code)
                return row.get();
        return nullptr;
    }
    bool Idle() const { return connection->InFlightCount() == 0; }
    void ShowAndSettle()
    {
        page->SetVisible(true);
        page->m_restored = true;
        ASSERT_TRUE(Run([&] { return Count(GameCenter::kBrokerLatestTop10Message) >= 1 && !Codes().empty() && Idle(); }));
    }
    bool BoxShown()
    {
        for (UI* screen : context->Manager()->Snapshot())
            if (screen->IsVisible() && dynamic_cast<CMessageBoxUI*>(screen))
                return true;
        return false;
    }
    void HideBoxes()
    {
        UIManager* manager = context->Manager();
        for (int k = 0; k < 3 && BoxShown(); ++k) {
            manager->HandleInput(UIManager::KeyDown, 0, 0, VKey::Return);
            manager->SendMessage(UIMessageId::KeyDown, VKey::Return, 0);
            for (int i = 0; i < 10; ++i)
                manager->Update(0.1f);
        }
    }
    // A point inside cell `i` of the grid, relative to the grid panel.
    std::pair<int32_t, int32_t> CellCentre(int32_t i) const
    {
        const VCButton* t = page->CellTemplate();
        const int32_t left = t->Left - page->GridPanel()->Left;
        return { left + (i % 3) * t->Width + t->Width / 2, (i / 3) * t->Height + t->Height / 2 };
    }

    ClockSourceScope clock { BrokerDemoNow };
    TestBrokerPage* page { nullptr };
    AnalyseBrokerUI* chart { nullptr };
    size_t delivered { 0 };
};

TEST_F(BrokerPageDemo, EveryControlTheHandlersUseIsInTheLayouts)
{
    for (const char* name : { "FuncButton0", "FuncButton5", "BrokerListPanel", "TopLabel", "SellBuyLabel",
                              "HLineButton", "SearchButton", "FavoriteButton", "SearchPanel", "SearchEdit",
                              "SearchListBox", "ScrollBar3", "BgPanel", "BgBasePanel", "StockListPanel",
                              "PageButton0", "PageButton1", "PageButton2", "PlusButton", "DescriptionViewer",
                              "AddButton" })
        EXPECT_NE(FindControl(*page, name), nullptr) << name;
    EXPECT_EQ(FindControl(*page, "PageButton0")->Hint, "AnalyseBrokerUI");
    BrokerSearchUI* dialog = page->GetSearchScreen();
    ASSERT_NE(dialog, nullptr);
    for (const char* name : { "BgPanel", "BrokerListPanel", "LinePanel", "AddButton", "NameLabel", "SearchListBox",
                              "BrokerEdit", "OkButton", "CancelButton", "FuncButton0", "FuncButton1", "ScrollBar",
                              "BasePanel" })
        EXPECT_NE(FindControl(*dialog, name), nullptr) << name;
    EXPECT_GT(FindControl(*dialog, "LinePanel")->Top, FindControl(*dialog, "BrokerListPanel")->Top);
    auto* made = dynamic_cast<AnalyseBrokerUI*>(page->AnalysisScreen("AnalyseBrokerUI"));
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->IsCreated() || made->Create(false));
    for (const char* name : { "BgPanel", "ChartPanel", "VolumePanel", "TrianglePanel", "SeperatePanel", "NumLabel",
                              "DateLabel", "MarkLabel", "XPanel", "XLabel", "YPanel", "YLabel", "NoDataLabel",
                              "FilterPanel", "ScrollBar0", "SubDescriptionViewer0", "SubDescriptionViewer1" })
        EXPECT_NE(FindControl(*made, name), nullptr) << name;
}

// Where a control lies and whether it shows.
struct Placed {
    int32_t left, top, width, height;
    bool visible;
    bool operator==(const Placed& o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height && visible == o.visible;
    }
};
std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << p.left << "," << p.top << " " << p.width << "x" << p.height << (p.visible ? "" : " hidden");
}
Placed PlaceOf(const VisualComponent* c) { return { c->Left, c->Top, c->Width, c->Height, c->Visible }; }
bool Overlap(const Placed& a, const Placed& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST_F(BrokerPageDemo, EveryVisitShowsTheListTheChartAndTheSearchWhereTheFirstDid)
{
    // As the main frame shows the page: the remembered tab opens on the
    // first frame, the branch chart over the page's right side.
    struct Look {
        Placed list, search, chart, chartPanel, stocks;
        bool chartShown;
    };
    auto visit = [&](Look& look) {
        Restart();
        page->SetVisible(true);
        ASSERT_TRUE(Run([&] { return Count(GameCenter::kBrokerLatestTop10Message) >= 1 && !Codes().empty() && Idle(); }));
        CustomUI* shown = page->ShownAnalysisScreen();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown, page->AnalysisScreen("AnalyseBrokerUI"));
        look.list = PlaceOf(page->GridPanel());
        look.search = PlaceOf(FindControl(*page, "SearchButton"));
        look.chart = PlaceOf(FindControl(*shown, "BgPanel"));
        look.chartPanel = PlaceOf(FindControl(*shown, "ChartPanel"));
        look.stocks = PlaceOf(FindControl(*page->GetStockList(), "BgPanel"));
        look.chartShown = shown->IsVisible();
    };
    Look first {}, again {};
    ASSERT_NO_FATAL_FAILURE(visit(first));
    const Placed base = PlaceOf(FindControl(*page, "BgBasePanel"));
    EXPECT_EQ(first.chart.left, base.left);
    EXPECT_EQ(first.chart.top, base.top);
    EXPECT_FALSE(Overlap(first.chart, first.list));
    EXPECT_TRUE(first.search.visible);

    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // Another page is chosen: the frame hides the page and its screens.
        page->SetVisible(false);
        page->HideChildren();
        ASSERT_NO_FATAL_FAILURE(visit(again));
        EXPECT_EQ(again.list, first.list);
        EXPECT_EQ(again.search, first.search);
        EXPECT_EQ(again.chart, first.chart);
        EXPECT_EQ(again.chartPanel, first.chartPanel);
        EXPECT_EQ(again.stocks, first.stocks);
        EXPECT_TRUE(again.chartShown);
        EXPECT_FALSE(Overlap(again.chart, again.list));
        EXPECT_FALSE(Overlap(again.chart, again.search));
    }
}

TEST_F(BrokerPageDemo, TabsAndTheGridChooseABranchAndItsTopTenFillTheList)
{
    ShowAndSettle();
    EXPECT_TRUE(page->TabButton(0)->Down);
    const broker::Branch first = broker::BranchesOfTab(0).front();
    EXPECT_EQ(page->TopCaption(), first.code + " " + first.name);
    EXPECT_EQ(page->CurrentBrokerCode(), first.code);
    std::vector<std::string> codes = Codes();
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
    EXPECT_LE(codes.size(), 20u);
    size_t noted = 0;
    for (const std::string& code : codes)
        noted += Row(code) && !Row(code)->brokerText.empty();
    EXPECT_EQ(noted, codes.size());

    // A stock in both lists is listed once, with its sell entry's note.
    center->brokerRankings.lists[0] = { { "2330", 3000 } };
    center->brokerRankings.lists[1] = { { "2330", -2000 }, { "2317", -1500 } };
    page->ShowBrokerTop();
    EXPECT_EQ(Codes().size(), 2u);
    ASSERT_NE(Row("2330"), nullptr);
    EXPECT_NE(Row("2330")->brokerText.find(GetText(53)), std::string::npos) << Row("2330")->brokerText;
    EXPECT_EQ(Row("2330")->brokerColor, Row("2317")->brokerColor);

    // Four branches: two rows.
    Restart();
    page->SelectBrokerTab(page->TabButton(1));
    ASSERT_EQ(page->Brokers().size(), 4u);
    const int32_t h = page->CellTemplate()->Height;
    EXPECT_EQ(page->GridScroll()->Max, std::max(0, 2 * h - page->GridPanel()->Height));
    EXPECT_EQ(page->TopCaption(), "9800 元大");
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kBrokerLatestTop10Message) == 1 && Idle(); }));
    // A press on one cell and a release on another, or on a border, choose nothing.
    Restart();
    auto [x0, y0] = CellCentre(0);
    auto [x1, y1] = CellCentre(1);
    page->OnBrokerGridPress(x1, y1);
    page->OnBrokerGridRelease(x0, y0);
    const int32_t border = page->CellTemplate()->Left - page->GridPanel()->Left + 2 * page->CellTemplate()->Width;
    page->OnBrokerGridRelease(border, y1);
    EXPECT_EQ(page->TopCaption(), "9800 元大");
    EXPECT_TRUE(Idle());
    page->OnBrokerGridRelease(x1, y1);
    EXPECT_EQ(page->TopCaption(), "9A00 永豐金");
    EXPECT_EQ(page->CurrentBrokerCode(), "9A00");
    EXPECT_TRUE(page->Brokers()[1].selected);
    EXPECT_FALSE(page->Brokers()[0].selected);
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kBrokerLatestTop10Message) == 1 && Idle(); }));
    EXPECT_FALSE(Codes().empty());

    // A tab without a branch: an empty grid, an empty caption, no request.
    Restart();
    page->SelectBrokerTab(page->TabButton(5));
    EXPECT_TRUE(page->Brokers().empty());
    EXPECT_EQ(page->TopCaption(), "");
    EXPECT_TRUE(Idle());

    // The favourite toggle: added once with its note, removed with its note.
    page->SelectBrokerTab(page->TabButton(1));
    page->FavoriteButton()->Down = true;
    page->OnFavoriteButton();
    EXPECT_EQ(profile->FavoriteBrokers, (std::vector<std::string> { "9800" }));
    EXPECT_TRUE(page->IsFavoriteBroker("9800"));
    HideBoxes();
    page->OnFavoriteButton(); // already there: nothing
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(profile->FavoriteBrokers.size(), 1u);
    page->FavoriteButton()->Down = false;
    page->OnFavoriteButton();
    EXPECT_TRUE(profile->FavoriteBrokers.empty());
    EXPECT_TRUE(BoxShown());
    HideBoxes();
}

TEST_F(BrokerPageDemo, ARefusedTokenIsRenewedAndTheTopTenAskedOnceMore)
{
    ShowAndSettle();
    const std::vector<std::string> before = Codes();
    Restart();
    ASSERT_TRUE(ArmFault("nydra2-api/api/broker/latestTop10", "unauthorized"));
    page->SelectBrokerTab(page->TabButton(1));
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kBrokerLatestTop10Message) == 2 && Idle(); }));
    EXPECT_EQ(Count(GameCenter::kDataTokenMessage), 1u);
    EXPECT_EQ(Find(GameCenter::kBrokerLatestTop10Message)->p1, 0);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(Codes().empty());
    EXPECT_NE(Codes(), before);

    // Faults keep the list the page showed, and the page goes on.
    for (const char* fault : { "status500", "empty", "truncated", "garbled", "shortrows" }) {
        const std::vector<std::string> shown = Codes();
        Restart();
        ASSERT_TRUE(ArmFault("nydra2-api/api/broker/latestTop10", fault)) << fault;
        page->SelectBrokerTab(page->TabButton(0));
        // (Once a box was shown the page sits before the recorder and takes
        // the replies first: the page's own state tells what came.)
        ASSERT_TRUE(Run([&] { return Idle(); })) << fault;
        Settle(page);
        HideBoxes();
        EXPECT_FALSE(Codes().empty()) << fault;
        if (std::string(fault) != "shortrows") {
            EXPECT_EQ(Codes(), shown) << fault;
        }
    }
    Restart();
    const std::vector<std::string> shown = Codes();
    page->SelectBrokerTab(page->TabButton(1));
    ASSERT_TRUE(Run([&] { return Codes() != shown && Idle(); }));
}

// A branch's top 10 failing for a while: the member is told once, the page
// asks again after a longer wait each time (before, only at the member's
// next choice), and lists the branch's stocks once the service answers,
// with no click.
TEST_F(BrokerPageDemo, AFailingTopTenIsToldOnceThenTheListFills)
{
    ShowAndSettle();
    const std::vector<std::string> before = Codes();
    Restart();
    ASSERT_TRUE(KeepFault("nydra2-api/api/broker/latestTop10", "status500"));
    page->SelectBrokerTab(page->TabButton(1));
    int told = 0;
    const auto frames = [&](int count, const std::function<bool()>& done) {
        for (int frame = 0; frame < count; ++frame) {
            Deliver();
            DeliverAll();
            page->Update(0.05f);
            connection->Wait(10);
            if (BoxShown()) {
                ++told;
                HideBoxes();
            }
            if (done())
                return true;
        }
        return false;
    };
    // 15 s of frames: asked again after 2 s, 4 and 8, told once.
    frames(300, [] { return false; });
    EXPECT_GE(page->TopAsk().FailuresInRow(), 3);
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return !Codes().empty() && Codes() != before; }));
    EXPECT_EQ(told, 1);
}

TEST_F(BrokerPageDemo, TheSearchDialogListsSearchesAndRecordsTheChoice)
{
    profile->Load(documents + "/user_profile.xml"); // none yet: where Save writes
    ShowAndSettle();
    profile->FavoriteBrokers = { "9800", "9A00", "9200", "9600", "1440", "1470", "1480", "8440", "5920", "9100",
                                 "1650", "1560" };
    page->OpenBrokerSearch();
    BrokerSearchUI* dialog = page->SearchScreen();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsVisible());
    // Favourites first: the newest ten, newest on top; the oldest two stay in the profile.
    EXPECT_EQ(dialog->CurrentTab(), BrokerSearchUI::TabFavourites);
    ASSERT_EQ(dialog->Rows().size(), 10u);
    EXPECT_EQ(dialog->Rows().front().code, "1560");
    EXPECT_EQ(dialog->Rows().back().code, "9200");
    EXPECT_TRUE(dialog->Rows().front().favourite);
    EXPECT_EQ(profile->FavoriteBrokers.size(), 12u);
    dialog->SelectTab(dialog->TabButton(BrokerSearchUI::TabHistory));
    EXPECT_TRUE(dialog->Rows().empty());

    // Typing two digits lists the codes they begin; one match is the choice.
    dialog->OnEditPress();
    dialog->Edit()->SetText("14");
    EXPECT_TRUE(dialog->Suggestions()->Visible);
    EXPECT_GE(dialog->Suggestions()->Items.size(), 3u);
    for (const std::string& item : dialog->Suggestions()->Items)
        EXPECT_EQ(item.compare(0, 2, "14"), 0) << item;
    EXPECT_TRUE(dialog->ChosenBrokerText().empty());
    dialog->OnEditPress();
    dialog->Edit()->SetText("9A0");
    EXPECT_FALSE(dialog->Suggestions()->Visible);
    EXPECT_EQ(dialog->Edit()->GetText(), "9A00 永豐金");
    EXPECT_EQ(dialog->ChosenBrokerCode(), "9A00");

    // Ok records the choice and the page asks for that branch.
    Restart();
    dialog->OnOk();
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(dialog->DialogResult(), 1);
    EXPECT_EQ(page->TopCaption(), "9A00 永豐金");
    EXPECT_EQ(page->CurrentBrokerCode(), "9A00");
    EXPECT_TRUE(page->FavoriteButton()->Down);
    const std::vector<std::string> shown = Codes();
    ASSERT_TRUE(Run([&] { return Codes() != shown && Idle(); }));
    // Saved with the profile: a fresh read finds the history and the favourites.
    {
        Profile reread(documents + "/");
        ASSERT_TRUE(reread.Load(documents + "/user_profile.xml"));
        EXPECT_EQ(reread.SearchBrokerHistory, (std::vector<std::string> { "9A00" }));
        EXPECT_EQ(reread.FavoriteBrokers.size(), 12u);
    }
    Profile::Current = profile.get();

    // Every showing starts afresh; Return cancels and changes nothing.
    page->OpenBrokerSearch();
    EXPECT_TRUE(dialog->ChosenBrokerText().empty());
    EXPECT_EQ(dialog->Edit()->GetText(), "");
    UIMessage key { UIMessageId::KeyDown, VKey::Return, 0, nullptr, nullptr };
    bool handled = false;
    dialog->OnMessage(key, handled);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(dialog->DialogResult(), 2);
    EXPECT_EQ(page->TopCaption(), "9A00 永豐金");
    // Ok without a choice does nothing.
    page->OpenBrokerSearch();
    dialog->OnOk();
    EXPECT_TRUE(dialog->IsVisible());
    dialog->OnCancel();
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(BrokerPageDemo, TheBranchChartFollowsTheChosenStock)
{
    chart = dynamic_cast<AnalyseBrokerUI*>(page->AnalysisScreen("AnalyseBrokerUI"));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->IsCreated() || chart->Create(false));
    {
        // The price legend of a four-digit stock, MA20 included, stays on
        // one line at the layout's width.
        BrokerBar previous, bar;
        previous.close = 1000;
        previous.ma20 = 1001.5f;
        bar.shortLabel = "12/31";
        bar.open = 1005;
        bar.high = 1015;
        bar.low = 995;
        bar.close = 1010;
        bar.ma20 = 1002.5f;
        BrokerBar shortBar;
        shortBar.shortLabel = "1";
        chart->BuildLegend(shortBar, nullptr);
        const int32_t oneLine = chart->PriceLegend()->ContentHeight;
        chart->BuildLegend(bar, &previous);
        ASSERT_GT(oneLine, 0);
        EXPECT_EQ(chart->PriceLegend()->ContentHeight, oneLine) << chart->PriceLegend()->Document[1];
        EXPECT_LE(chart->PriceLegend()->ContentWidth, chart->PriceLegend()->Width);
        EXPECT_NE(chart->PriceLegend()->Document[1].find("1002.50"), std::string::npos);
    }
    ShowAndSettle();
    chart->Resize(800, 600);
    chart->SetVisible(true);
    page->ShowStock("2330", std::string());
    ASSERT_TRUE(Run([&] { return !chart->bars.empty() && Idle(); }));
    EXPECT_GE(Count(GameCenter::kBrokerDailyMessage), 1u);
    // The request covers the newest 120 daily bars.
    const size_t n = center->dailyKLine.Count();
    ASSERT_GT(n, 120u);
    std::vector<std::string> dates;
    for (size_t i = 0; i < n; ++i)
        dates.push_back(center->dailyKLine.At(i)->date);
    std::sort(dates.begin(), dates.end());
    EXPECT_EQ(chart->EndDate(), dates[n - 1]);
    EXPECT_EQ(chart->StartDate(), dates[n - 120]);
    ASSERT_EQ(chart->bars.size(), n);
    EXPECT_EQ(chart->bars.front().dateKey, dates.front()); // oldest first
    EXPECT_EQ(chart->visibleCount, 60);
    EXPECT_EQ(chart->WindowBar()->Position, int32_t(n) - 60);
    // Each day's units are its shares in thousands; a day without a record is 0 and 0.
    size_t traded = 0;
    for (const BrokerBar& bar : chart->bars)
        for (const auto& e : center->brokerTopTable.daily)
            if (e.date == bar.dateKey) {
                EXPECT_EQ(bar.buyUnits, int32_t(e.buy_volume / 1000)) << bar.dateKey;
                EXPECT_EQ(bar.sellUnits, int32_t(e.sell_volume / 1000)) << bar.dateKey;
                ++traded;
            }
    EXPECT_GT(traded, 0u);
    EXPECT_EQ(chart->bars.front().buyUnits, 0);
    EXPECT_FALSE(chart->PriceLegend()->Document.empty());

    // The cursor: a double click places it on the bar under the pointer;
    // a border belongs to the bar on its right's left neighbour, the left
    // edge to the first bar, and a point right of every bar moves nothing.
    const int32_t start = chart->WindowStart();
    const float w = chart->barWidth;
    auto legendShows = [&](const BrokerBar& bar) {
        return chart->PriceLegend()->Document.size() > 1 &&
               chart->PriceLegend()->Document[1].find(bar.shortLabel) != std::string::npos;
    };
    chart->OnPanelDoubleClick(int32_t(5.5f * w), 10);
    EXPECT_TRUE(chart->cursorOn);
    EXPECT_EQ(chart->cursorOffset, 5);
    auto* dateBox = dynamic_cast<VCLabel*>(FindControl(*chart, "XLabel"));
    ASSERT_NE(dateBox, nullptr);
    EXPECT_EQ(dateBox->Caption, chart->bars[size_t(start + 5)].dateKey);
    chart->Update(0.05f);
    EXPECT_TRUE(legendShows(chart->bars[size_t(start + 5)]));
    struct Move {
        float x;
        int32_t offset;
    } moves[] = { { 3.0f, 2 }, { 0.0f, 0 }, { 7.5f, 7 }, { 61.0f, 7 } };
    for (const Move& m : moves) {
        chart->OnPanelMouseMove(int32_t(m.x * w), 10);
        EXPECT_EQ(chart->cursorOffset, m.offset) << m.x;
    }
    chart->Update(0.05f);
    EXPECT_TRUE(legendShows(chart->bars[size_t(start + 7)]));
    // Under the cursor, a day the branch bought more than it sold reads as
    // a net buy in red, a day it sold more as a net sell in green, each
    // with the difference of the reply's units.
    auto* flows = dynamic_cast<VCHTMLViewer*>(FindControl(*chart, "SubDescriptionViewer1"));
    ASSERT_NE(flows, nullptr);
    bool bought = false, sold = false;
    for (int32_t offset = 0; offset < chart->visibleCount; ++offset) {
        const BrokerBar& bar = chart->bars[size_t(start + offset)];
        const int32_t net = bar.buyUnits - bar.sellUnits;
        if (net == 0)
            continue;
        chart->OnPanelMouseMove(int32_t((float(offset) + 0.5f) * w), 10);
        chart->Update(0.05f);
        std::string text;
        for (const std::string& piece : flows->Document)
            text += piece;
        const std::string said = GetText(net > 0 ? 52 : 53) + "<font color=\"" +
                                 (net > 0 ? "#e13b3b" : "#31a931") + "\"> " + std::to_string(std::abs(net)) + " </font>";
        EXPECT_NE(text.find(said), std::string::npos) << bar.dateKey << ": " << text;
        (net > 0 ? bought : sold) = true;
    }
    EXPECT_TRUE(bought && sold) << "the demo's branch both buys and sells in the window";
    chart->OnPanelMouseMove(int32_t(7.5f * w), 10);
    chart->Update(0.05f);
    // A second double click takes the cursor away and the legend back to
    // the newest bar.
    chart->OnPanelDoubleClick(10, 10);
    EXPECT_FALSE(chart->cursorOn);
    chart->Update(0.05f);
    EXPECT_TRUE(legendShows(chart->bars.back()));
    chart->OnPanelMouseMove(int32_t(2.5f * w), 10); // no cursor: nothing moves
    EXPECT_FALSE(chart->cursorOn);

    // A quote before 09:00 leaves the bars; from 09:00 the day's match
    // moves the last bar, and a match of a new day adds one.
    const size_t before = chart->bars.size();
    const float lastClose = chart->bars.back().close;
    UIMessage refreshed { ViewPageframeUI::MsgQuoteRefreshed, 0, 0, nullptr, nullptr };
    bool quoteHandled = false;
    s_brokerDemoNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 8, 59, 0));
    FeedQuoteThroughStore("2330", "987.5,3,45000,980,20240506090000,987,988", "1050,850,950", "1");
    chart->OnMessage(refreshed, quoteHandled);
    EXPECT_EQ(chart->bars.size(), before);
    EXPECT_EQ(chart->bars.back().close, lastClose);
    s_brokerDemoNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 9, 0, 0));
    chart->OnMessage(refreshed, quoteHandled);
    EXPECT_EQ(chart->bars.back().dateKey, "20240506");
    EXPECT_FLOAT_EQ(chart->bars.back().close, 987.5f);
    const size_t today = chart->bars.size();
    s_brokerDemoNow = time_t(TaiwanEpochSeconds(2024, 5, 7, 9, 1, 0));
    FeedQuoteThroughStore("2330", "990,2,300,989,20240507090100,989.5,990", "1050,850,950", "1");
    chart->OnMessage(refreshed, quoteHandled);
    ASSERT_EQ(chart->bars.size(), today + 1);
    EXPECT_EQ(chart->bars.back().dateKey, "20240507");
    EXPECT_FLOAT_EQ(chart->bars.back().close, 990.0f);
    s_brokerDemoNow = kBrokerDemoMorning;
    chart->bars.resize(before);

    // The wheel: 100 steps in on 60 bars leaves 10; out past the bars shows all.
    chart->OnRegionWheel(chart->ChartPanel(), 10, 10, 100);
    EXPECT_EQ(chart->visibleCount, 10);
    EXPECT_EQ(chart->WindowBar()->Position, int32_t(n) - 10);
    chart->OnRegionWheel(chart->ChartPanel(), 10, 10, -5000);
    EXPECT_EQ(chart->visibleCount, int32_t(n));

    // A volume at the 32-bit limit (a hostile reply as read) ends the
    // volume axis at itself.
    const std::vector<BrokerBar> drawn = chart->bars;
    for (BrokerBar& bar : chart->bars)
        bar.volume = 2147483647;
    chart->ComputeScales();
    EXPECT_EQ(chart->volumeMaximum, 2147483647);
    chart->bars = drawn;
    chart->ComputeScales();

    // Faults of the branch request keep the chart it drew.
    const size_t bars = chart->bars.size();
    for (const char* fault : { "status500", "empty", "truncated" }) {
        Restart();
        ASSERT_TRUE(ArmFault("nydra2-api/api/broker/dailyByBroker", fault)) << fault;
        center->brokerTopTable.daily.clear();
        UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
        bool handled = false;
        chart->OnMessage(reset, handled);
        for (int i = 0; i < 3; ++i)
            chart->Update(0.05f);
        ASSERT_TRUE(Run([&] { return Idle(); })) << fault;
        Settle(chart);
        HideBoxes();
        EXPECT_EQ(chart->bars.size(), bars) << fault;
    }

    // Another page's caption names no branch: nothing is asked.
    auto* top = dynamic_cast<VCLabel*>(FindControl(*page, "TopLabel"));
    ASSERT_NE(top, nullptr);
    top->Caption = "0050 元大台灣50";
    Restart();
    UIMessage changed { ViewPageframeUI::MsgStockShown, 0, 0, nullptr, nullptr };
    bool handled = false;
    chart->OnMessage(changed, handled);
    EXPECT_TRUE(chart->bars.empty());
    for (int i = 0; i < 20; ++i) {
        DeliverAll();
        chart->Update(0.05f);
    }
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(Count(GameCenter::kBrokerDailyMessage), 0u);
    EXPECT_TRUE(chart->bars.empty());
    EXPECT_EQ(chart->NoDataLabel()->Caption, GetText(88));

    // Drawing, inside the test context's 256 x 256 pixels: one bar with
    // open = close draws a white body one pixel high and the high mark only.
    VisualComponent* price = chart->ChartPanel();
    VisualComponent* volume = chart->VolumePanel();
    price->Left = volume->Left = 8;
    price->Width = volume->Width = 200;
    price->Top = 8;
    price->Height = 100;
    volume->Top = 130;
    volume->Height = 120;
    BrokerBar bar;
    bar.open = bar.close = 100;
    bar.high = 110;
    bar.low = 90;
    bar.volume = 100;
    chart->bars = { bar };
    chart->visibleCount = 1;
    chart->barWidth = 200;
    chart->WindowBar()->Max = 0;
    chart->WindowBar()->Position = 0;
    chart->ComputeScales();
    EXPECT_EQ(chart->netMaximum, broker::kNoTrades);
    auto draw = [&](VisualComponent* panel) {
        display->Clear(0xFF000000);
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        panel == price ? chart->PaintChartPanel(panel) : chart->PaintVolumePanel(panel);
        display->EndFrame();
    };
    draw(price);
    int whiteRows = 0;
    for (int y = 40; y < 80; ++y)
        whiteRows += gltest::Near(ctx->ReadPixel(60, y), gltest::Rgb(255, 255, 255));
    EXPECT_EQ(whiteRows, 1);
    bool red = false, green = false;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint32_t p = ctx->ReadPixel(x, y);
            red = red || p == gltest::Rgb(255, 0, 0);
            green = green || p == gltest::Rgb(0, 255, 0);
        }
    EXPECT_TRUE(red);    // the high mark's frame
    EXPECT_FALSE(green); // no low mark on the same bar

    // The net chart: its zero line only where the window has branch trades.
    const int32_t legend = FindControl(*chart, "SubDescriptionViewer1")->Height;
    const int32_t stamp = FindControl(*chart, "NumLabel")->Height;
    const int32_t a = int32_t(volume->Height * 0.5f - float(legend) - float(stamp / 2));
    const int zero = volume->Top + legend + volume->Height / 2 + a / 2;
    draw(volume);
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(20, zero), gltest::Rgb(0, 0, 0))) << std::hex << ctx->ReadPixel(20, zero);
    chart->bars[0].buyUnits = 5;
    chart->bars[0].sellUnits = 2;
    chart->ComputeScales();
    EXPECT_EQ(chart->netMaximum, 3);
    draw(volume);
    EXPECT_TRUE(gltest::Near(ctx->ReadPixel(20, zero), gltest::Rgb(77, 77, 77), 6))
        << std::hex << ctx->ReadPixel(20, zero);
    chart = nullptr;
}

} // namespace

namespace {

// The chosen branch's top ten as a member reads them in the stock list:
// each stock's row, top to bottom in the list's order, says the branch's
// net in lots as the demo's reply gives it, a net buy in red and a net sell
// in green, under the stock's code.
TEST_F(BrokerPageDemo, EachListedStockReadsTheBranchsNetInItsSidesColour)
{
    ShowAndSettle();
    // The reply's entries: the bought list, then the sold one; a stock in
    // both keeps its sold entry's net.
    std::map<std::string, long> nets;
    size_t bought = 0, sold = 0;
    for (int side = 0; side < 2; ++side)
        for (const auto& entry : center->brokerRankings.lists[side])
            nets[entry.symbol] = long(entry.total);
    for (const auto& net : nets)
        (net.second > 0 ? bought : sold) += net.second != 0;
    ASSERT_GT(bought, 0u);
    ASSERT_GT(sold, 0u);
    ViewStockUI* list = page->GetStockList();
    ASSERT_NE(list, nullptr);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<DrawnListRow> rows = ExpectListDrawn(drawn, *list);
    ASSERT_GT(rows.size(), 2u);
    for (const DrawnListRow& row : rows) {
        SCOPED_TRACE(row.code);
        ASSERT_TRUE(nets.count(row.code)) << "a stock the reply did not list";
        const long net = nets[row.code];
        const std::string text = (net > 0 ? "買超 " : "賣超 ") + std::to_string(std::labs(net / 1000)) + "張";
        size_t at = row.begin;
        while (at < row.end && drawn[at].text != text)
            ++at;
        ASSERT_LT(at, row.end) << text << " not drawn in the row";
        // Under the code (the text after the name).
        EXPECT_TRUE(RowReads(drawn, at, { { text, net > 0 ? CellWant::kRise : CellWant::kFall } }));
        EXPECT_GT(drawn[at].y, drawn[row.begin + 1].y);
    }
}

} // namespace

namespace {

// A local branch's list and its chart say the same of a stock: the row's
// "買超 N張" or "賣超 N張" is the chart's word and net for the day the list
// ranks, in the same colour, and the net is the day's bought less sold.
TEST_F(BrokerPageDemo, ALocalBranchsListAndItsChartAgreeOnEachStocksNet)
{
    ShowAndSettle();
    Restart();
    page->SelectBrokerTab(page->TabButton(1));
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kBrokerLatestTop10Message) == 1 && Idle() && !Codes().empty(); }));
    chart = dynamic_cast<AnalyseBrokerUI*>(page->AnalysisScreen("AnalyseBrokerUI"));
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(chart->IsCreated() || chart->Create(false));
    chart->Resize(800, 600);
    // The notes as the list draws them: its two first rows (bought), then,
    // scrolled to its end, its two last (sold).
    struct Note {
        std::string code, word, lots;
        uint32_t colour;
    };
    std::vector<Note> notes;
    const std::regex note("(買超|賣超) (\\d+)張");
    ViewStockUI* list = page->GetStockList();
    for (int view = 0; view < 2; ++view) {
        if (view == 1) {
            list->ListScrollBar()->Position = list->ListScrollBar()->Max;
            list->OnScrollBar(list->ListScrollBar());
        }
        const std::vector<DrawnText> listed = DrawFrameTextColours(*display, *context->Manager()).texts;
        const std::vector<DrawnListRow> rows = ExpectListDrawn(listed, *list);
        ASSERT_GE(rows.size(), 2u);
        for (size_t r : view == 0 ? std::vector<size_t> { 0, 1 } : std::vector<size_t> { rows.size() - 2, rows.size() - 1 }) {
            std::smatch said;
            size_t at = rows[r].begin;
            while (at < rows[r].end && !std::regex_match(listed[at].text, said, note))
                ++at;
            ASSERT_LT(at, rows[r].end) << rows[r].code << ": no net drawn in the row";
            notes.push_back({ rows[r].code, said[1], said[2], listed[at].colour });
        }
    }
    chart->SetVisible(true);
    const std::regex legend("(買超|賣超) *(\\d+) *張 *05/06 買 (\\d+) 賣 (\\d+)");
    int bought = 0, sold = 0;
    for (const Note& n : notes) {
        SCOPED_TRACE(n.code);
        const bool buy = n.word == "買超";
        EXPECT_TRUE(buy ? IsRisingRed(n.colour) : IsFallingGreen(n.colour)) << std::hex << n.colour;
        (buy ? bought : sold) += 1;
        page->ShowStock(n.code, std::string());
        chart->bars.clear();
        ASSERT_TRUE(Run([&] { return !chart->bars.empty() && Idle(); }));
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const size_t word = frame.Find(n.word + " ");
        ASSERT_LT(word + 1, frame.texts.size()) << frame.Joined();
        std::string line;
        for (const std::string& piece : LineLeftToRight(frame, word))
            line += piece;
        std::smatch shown;
        ASSERT_TRUE(std::regex_search(line, shown, legend)) << line;
        EXPECT_EQ(shown[2], n.lots) << line;
        EXPECT_TRUE(buy ? IsRisingRed(frame.texts[word + 1].colour) : IsFallingGreen(frame.texts[word + 1].colour))
            << std::hex << frame.texts[word + 1].colour;
        const long net = std::stol(shown[3]) - std::stol(shown[4]);
        EXPECT_EQ(net, (buy ? 1 : -1) * std::stol(n.lots)) << line;
    }
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(sold, 2);
    chart = nullptr;
}

} // namespace
