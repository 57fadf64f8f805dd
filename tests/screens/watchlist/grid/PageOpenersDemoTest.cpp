// The watch-list page's tool buttons against the local demo service: in a
// main frame with the real pages, each button opens its page with the
// page's stock or group on it, as the member reads it there; and the K-line
// tab's own views of its chart.
#include "support/FeedDemo.h"
#include "support/FeedTicks.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kline/AnalyseKUI.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "screens/techchart/ViewTechUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "screens/watchlist/grid/ViewBlockUI.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <functional>

namespace {

const std::string kDemoSettings = std::string(VC_MEDIA_DIR) + "/../demo/client_settings.xml";

class PageOpenersDemo : public FrameScreenDemo {
protected:
    PageOpenersDemo()
    {
        demo.folder = "openers";
        demo.stringTable = true;
        demo.palette = true;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        RegisterPageframeScreens();
        RegisterTechChartScreens();
        RegisterBrowseScreens();
        RegisterWatchlistScreens();
        RegisterKLineScreens();
        RegisterKlineSideScreens();
        // The pages take their stocks on the demo's quote feed.
        ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
        // Everything else stays with the signed-in service.
        WriteSettings(HttpPort(), kDemoSettings, feeds.Port());
        LumenfallStockStomp::PoolCreate();
        ASSERT_EQ(DownloadGroups(), 0);
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Create(true));
        frame->ChangePage(frame->MenuButton(0));
        page = dynamic_cast<ViewPageframeUI*>(Shown());
        ASSERT_NE(page, nullptr) << "the watch-list page is not shown";
        ASSERT_TRUE(RunFrames([&] { return page->SelectedGroup() != nullptr; }));
        page->ShowStock(kCode, std::string());
        ASSERT_TRUE(RunFrames([&] { return page->CurrentStock() != nullptr && page->CurrentCode() == kCode; }));
    }
    void TearDown() override
    {
        if (frame)
            frame->Release();
        LumenfallStockStomp::PoolClose(false);
        LumenfallStockStomp::PoolDestroy();
        feeds.Stop();
        WriteSettings(HttpPort(), kDemoSettings);
        FrameScreenDemo::TearDown();
    }

    // The page the frame shows, or null.
    CustomUI* Shown()
    {
        for (const FramePageEntry& entry : frame->Pages())
            if (entry.shown)
                return entry.page;
        return nullptr;
    }
    // Frames of 50 ms with what arrived handed to the shown page (and the
    // analysis screen the watch-list page shows), until `done`.
    bool RunFrames(const std::function<bool()>& done)
    {
        FeedTicks feedTicks; // the time that really passed
        return PumpUntil([&] {
            if (CustomUI* shown = Shown())
                Forward({ shown, shown == page ? page->ShownAnalysisScreen() : nullptr });
            LumenfallStockStomp::PoolTick(feedTicks.Next());
            context->Manager()->Update(0.05f);
            return done();
        });
    }
    template<typename T>
    static T* ControlOf(UI* ui, const char* name)
    {
        VCObject* entry = ui->Controls().FindByName(name);
        return entry ? dynamic_cast<T*>(entry->GetComponent()) : nullptr;
    }
    static std::string TextOf(VCHTMLViewer* viewer)
    {
        std::string text;
        if (viewer)
            viewer->Document.GetText(text, false);
        return text;
    }
    // The page's tool button of that name, pressed.
    void Press(const char* name)
    {
        auto* button = ControlOf<VCButton>(page, name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->Visible) << name;
        ASSERT_TRUE(button->ClickHandler) << name;
        Clear();
        button->ClickHandler(button);
    }

    // A click of the member on `control`: the pointer moved over its middle,
    // pressed and let go through the UI manager's input (the fixture's
    // recorder takes the pointer messages a context would send first), then
    // a frame.
    void ClickOn(const VisualComponent* control)
    {
        const int32_t x = control->Left + control->Width / 2, y = control->Top + control->Height / 2;
        UIManager* manager = context->Manager();
        manager->HandleInput(UIManager::PointerMove, x, y);
        manager->HandleInput(UIManager::LeftDown, x, y);
        manager->HandleInput(UIManager::LeftUp, x, y);
        RunFrames([] { return true; });
    }

    static constexpr const char* kCode = "2330";
    static constexpr const char* kName = "台積電";
    FeedDemo feeds;
    MainFrameUI* frame { nullptr };
    ViewPageframeUI* page { nullptr };
};

TEST_F(PageOpenersDemo, TheTechnicalChartButtonShowsThePagesStockInTheChart)
{
    ASSERT_NO_FATAL_FAILURE(Press("TechButton"));
    auto* chart = dynamic_cast<ViewTechUI*>(Shown());
    ASSERT_NE(chart, nullptr) << "the technical chart is not shown";
    auto* description = ControlOf<VCHTMLViewer>(chart, "DescriptionViewer");
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(RunFrames([&] { return TextOf(description).find(kName) != std::string::npos; }))
        << TextOf(description);
    // Its back button returns to the watch-list page.
    chart->OnBack(nullptr);
    EXPECT_EQ(Shown(), page);
}

TEST_F(PageOpenersDemo, TheBrowseButtonStepsThroughTheGroupFromThePagesStock)
{
    ASSERT_NO_FATAL_FAILURE(Press("BrowseButton"));
    auto* browse = dynamic_cast<ViewBrowseUI*>(Shown());
    ASSERT_NE(browse, nullptr) << "the browse page is not shown";
    auto* title = ControlOf<VCHTMLViewer>(browse, "MainViewer");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(RunFrames([&] { return TextOf(title).find(kName) != std::string::npos; })) << TextOf(title);
}

TEST_F(PageOpenersDemo, TheTileButtonShowsTheShownGroupAsTiles)
{
    const PageframeGroup* group = page->SelectedGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press("BlockButton"));
    auto* grid = dynamic_cast<ViewBlockUI*>(Shown());
    ASSERT_NE(grid, nullptr) << "the tile grid is not shown";
    ASSERT_TRUE(RunFrames([&] { return !grid->Stocks().empty(); }));
    auto* caption = ControlOf<VCButton>(grid, "GroupButton");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Caption, group->name);
    ASSERT_EQ(grid->Stocks().size(), group->codes.size());
    for (size_t i = 0; i < group->codes.size(); ++i)
        EXPECT_EQ(grid->Stocks()[i]->code, group->codes[i]);
}

// The K-line tab shows its chart alone over the analysis area (放大K線),
// from there over the whole page, the stock list too (全頁K線), and comes back
// to its five prices and trades (五檔明細), each by a click of the member: each
// view shows the page's stock with every daily bar of the demo's reply, and
// its legend the newest close in the colour of the day's move; the tab stays
// the one pressed.
TEST_F(PageOpenersDemo, TheKLineTabShowsItsChartAloneAndOverTheWholePageAndComesBack)
{
    // Before the open: the newest bar stays the reply's, not the live quote's.
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 8, 30, 0)); });
    const int32_t tab = page->FindTabIndex("AnalyseKlineUI");
    auto* tabButton = ControlOf<VCButton>(page, ("PageButton" + std::to_string(tab)).c_str());
    ASSERT_NE(tabButton, nullptr);
    ASSERT_TRUE(tabButton->Visible);
    ClickOn(tabButton);
    ASSERT_EQ(page->ShownAnalysisScreen(), page->AnalysisScreen("AnalyseKlineUI")) << "the K-line tab is not shown";
    auto* withTrades = dynamic_cast<AnalyseKUI*>(page->AnalysisScreen("AnalyseKlineUI"));
    ASSERT_NE(withTrades, nullptr);
    ASSERT_TRUE(RunFrames([&] { return !withTrades->bars.empty(); })) << "the K-line tab loaded no bars";
    const VisualComponent* area = ControlOf<VisualComponent>(page, "BgBasePanel");
    const VisualComponent* whole = ControlOf<VisualComponent>(page, "BgPanel");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(whole, nullptr);
    ASSERT_LT(whole->Width, 2 * area->Width) << "the page has no stock list beside its analysis area";
    auto* header = ControlOf<VCHTMLViewer>(page, "DescriptionViewer");
    ASSERT_NE(header, nullptr);

    struct Step {
        const char* button;
        const char* from;
        const char* to;
        bool wholePage;
    };
    const Step steps[] = {
        { "ChartOnlyButton", "AnalyseKlineUI", "AnalyseKUI", false },
        { "FullPageButton", "AnalyseKUI", "AnalyseFullKUI", true },
        { "SideButton", "AnalyseFullKUI", "AnalyseKlineUI", false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        CustomUI* from = page->AnalysisScreen(step.from);
        ASSERT_NE(from, nullptr);
        auto* button = ControlOf<VCButton>(from, step.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Visible);
        ClickOn(button);
        auto* shown = dynamic_cast<AnalyseKUI*>(page->ShownAnalysisScreen());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->ClassName(), step.to);
        EXPECT_TRUE(shown->IsVisible());
        EXPECT_FALSE(from->IsVisible());
        // Over the analysis area, under the page's header with the stock's
        // name and code; or over the whole page, with them in the chart's own
        // head.
        const VisualComponent* over = step.wholePage ? whole : area;
        int32_t x = 0, y = 0, width = 0, height = 0;
        shown->GetPosition(x, y);
        shown->GetClientSize(width, height);
        EXPECT_EQ(x, over->Left);
        EXPECT_EQ(y, over->Top);
        EXPECT_EQ(width, over->Width);
        EXPECT_EQ(height, over->Height);
        auto* title = ControlOf<VCLabel>(shown, "TitleLabel");
        EXPECT_EQ(title != nullptr, step.wholePage);
        if (title) {
            EXPECT_TRUE(title->Visible);
            EXPECT_EQ(title->Caption, std::string(kName) + " " + kCode);
        } else {
            EXPECT_NE(TextOf(header).find(kName), std::string::npos) << TextOf(header);
            EXPECT_NE(TextOf(header).find(kCode), std::string::npos) << TextOf(header);
        }
        // Every daily bar of the demo's reply, and the newest one's close in
        // the legend: red on a day that closed above its open, green below.
        ASSERT_TRUE(RunFrames([&] { return !shown->bars.empty() && shown->bars.size() == center->dailyKLine.Count(); }))
            << shown->bars.size() << " bars against the reply's " << center->dailyKLine.Count();
        RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName(shown->bars.back().dateKey);
        ASSERT_TRUE(newest) << shown->bars.back().dateKey;
        for (const auto& record : { center->dailyKLine.At(0), center->dailyKLine.At(center->dailyKLine.Count() - 1) })
            EXPECT_LE(record->date, newest->date) << "the newest bar is not the reply's newest";
        const char* colour = newest->close > newest->open ? "#e13b3b" : newest->close < newest->open ? "#31a931" : "#ffffff";
        char close[96];
        std::snprintf(close, sizeof close, "<font color=%s>%.2f</font>", colour, double(newest->close));
        auto* legend = ControlOf<VCHTMLViewer>(shown, "SubDescriptionViewer0");
        ASSERT_NE(legend, nullptr);
        EXPECT_TRUE(RunFrames([&] { return TextOf(legend).find(close) != std::string::npos; }))
            << close << " not in " << TextOf(legend);
        EXPECT_TRUE(tabButton->Down);
    }
}

} // namespace
