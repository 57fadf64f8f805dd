// The watch-list page's tool buttons against the local demo service: in a
// main frame with the real pages, each button opens its page with the
// page's stock or group on it, as the member reads it there.
#include "support/FeedDemo.h"
#include "support/ScreenDemoFixture.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "screens/techchart/ViewTechUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "screens/watchlist/grid/ViewBlockUI.h"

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
    // Frames of 50 ms with what arrived handed to the shown page, until `done`.
    bool RunFrames(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            if (CustomUI* shown = Shown())
                Forward(shown);
            LumenfallStockStomp::PoolTick(0.05f);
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

} // namespace
