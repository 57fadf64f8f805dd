// The tile grid against the local demo service: removing a stock through its
// tile's delete button and adding one through the add tile are what the next
// download returns, and the
// detached grid opens a stock in its own detail screen and tells every
// window of its upload.
#include "support/DrawnTexts.h"
#include "support/ScreenDemoFixture.h"
#include "support/SmallTexts.h"

#include "datacenter/records/StockGroup.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/detail/ViewIndependentDetailUI.h"
#include "screens/stocklist/ViewNewUI.h"
#include "screens/techchart/ViewExpUnitUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "screens/watchlist/grid/ViewBlockUI.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdlib>

namespace {

class TileGridDemo : public ScreenDemo {
protected:
    TileGridDemo()
    {
        demo.folder = "grid";
        demo.stringTable = true;
        demo.dataToken = false;
    }
    void SetUp() override
    {
        ScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(DownloadGroups(), 0);
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        ScreenDemo::TearDown();
    }
    template<typename Page>
    Page* Open()
    {
        auto* made = new Page();
        if (!made->Create(false))
            return nullptr;
        made->SetCenter(center.get());
        made->SetVisible(true);
        page = made;
        return made;
    }
    std::vector<std::string> FirstGroupCodes()
    {
        RefMutexLock lock(center->watchlistGroups.mutex());
        const auto& records = center->watchlistGroups.Records();
        return records.empty() ? std::vector<std::string>() : records.front()->symbols;
    }
    // The stock tile of a code in the grid, or null.
    ViewUnitUI* TileOf(const std::string& code) const
    {
        for (CustomUI* tile : page->Tiles()) {
            auto* unit = dynamic_cast<ViewUnitUI*>(tile);
            if (unit && !dynamic_cast<ViewExpUnitUI*>(tile) && unit->Stock() && unit->Stock()->code == code)
                return unit;
        }
        return nullptr;
    }
    template<typename T>
    static T* ControlOf(UI* ui, const char* name)
    {
        VCObject* entry = ui->Controls().FindByName(name);
        return entry ? dynamic_cast<T*>(entry->GetComponent()) : nullptr;
    }
    // The upload's reply handed to the page; its result.
    int64_t Answer() { return AnswerUpload(page); }

    ViewBlockUI* page { nullptr };
};

// The grid as the member reads it: one tile per stock of the member's first
// group, laid out row by row in the group's order, each drawing its name.
TEST_F(TileGridDemo, TheTilesDrawTheGroupsStocksInItsOrder)
{
    ViewBlockUI* grid = Open<ViewBlockUI>();
    ASSERT_NE(grid, nullptr);
    grid->SetMode(ViewBlockUI::ModeUnits);
    std::vector<std::string> names;
    for (const std::string& code : FirstGroupCodes()) {
        auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
        if (stock)
            names.push_back(stock->Name);
    }
    ASSERT_GE(names.size(), 2u);
    struct Placed {
        int32_t y, x;
        std::string name;
        bool operator<(const Placed& o) const { return y != o.y ? y < o.y : x < o.x; }
    };
    std::vector<Placed> placed;
    for (CustomUI* tile : grid->Tiles()) {
        auto* unit = dynamic_cast<ViewUnitUI*>(tile);
        if (!unit || dynamic_cast<ViewExpUnitUI*>(tile) || !unit->Stock())
            continue;
        int32_t x = 0, y = 0;
        tile->GetPosition(x, y);
        placed.push_back({ y, x, unit->Stock()->name });
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> onScreen;
    for (const Placed& p : placed)
        onScreen.push_back(p.name);
    EXPECT_EQ(onScreen, names);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    for (const std::string& name : names)
        EXPECT_NE(DrawnAt(drawn, name), std::string::npos) << name << " is not drawn";
}

// On the common laptop's screen (1366 x 768) every text of the time-share
// tiles is at least 9 window pixels tall, their time axis too.
TEST_F(TileGridDemo, EveryTextOfTheTimeShareTilesIsAtLeastNinePixelsTallOnALaptopScreen)
{
    ViewBlockUI* grid = Open<ViewBlockUI>();
    ASSERT_NE(grid, nullptr);
    grid->SetMode(ViewBlockUI::ModeCharts);
    ASSERT_FALSE(grid->Tiles().empty());
    EXPECT_EQ(TextsUnderNinePixelsAt(*display, *context->Manager(), kLaptopWidth, kLaptopHeight), "");
}

TEST_F(TileGridDemo, RemovingAStockAndAddingOneThroughTheAddTileReachTheServer)
{
    ViewBlockUI* grid = Open<ViewBlockUI>();
    ASSERT_NE(grid, nullptr);
    const std::vector<std::string> before = FirstGroupCodes();
    ASSERT_FALSE(before.empty());
    const std::string removed = before.front();
    ASSERT_EQ(grid->Stocks().size(), before.size());

    // The stock tile's delete button: shown on the stock tiles only, it
    // takes the tile's stock out of the group on the server.
    grid->SetMode(ViewBlockUI::ModeUnits);
    ViewUnitUI* tile = TileOf(removed);
    ASSERT_NE(tile, nullptr);
    VCButton* remove = ControlOf<VCButton>(tile, "DeleteButton");
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->Visible);
    for (CustomUI* other : grid->Tiles()) {
        if (auto* index = dynamic_cast<ViewExpUnitUI*>(other)) {
            EXPECT_FALSE(ControlOf<VCButton>(index, "DeleteButton")->Visible) << "an index tile offers no delete";
        }
    }
    // Beside the search button, not over it.
    VCButton* search = ControlOf<VCButton>(tile, "SearchButton");
    ASSERT_NE(search, nullptr);
    EXPECT_LE(remove->Left + remove->Width, search->Left);
    ClearMessages();
    ASSERT_TRUE(remove->ClickHandler);
    remove->ClickHandler(remove);
    ASSERT_EQ(Answer(), 0);
    Deliver();
    EXPECT_NE(Find(kWatchlistGroupsChanged), nullptr);
    ASSERT_EQ(DownloadGroups(), 0);
    std::vector<std::string> after = FirstGroupCodes();
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(std::find(after.begin(), after.end(), removed), after.end());
    // Message 27 makes the main frame reset the shown grid: the tile is gone.
    grid->ResetSelection();
    EXPECT_EQ(TileOf(removed), nullptr);
    EXPECT_EQ(grid->Stocks().size(), before.size() - 1);

    // The add tile ends the mode-1 grid; its pick goes to the shown group.
    auto* add = dynamic_cast<ViewNewUI*>(grid->Tiles().back());
    ASSERT_NE(add, nullptr);
    ASSERT_NE(add->Edit(), nullptr);
    add->Edit()->Text = removed + " 名稱";
    ClearMessages();
    add->OnOkButton();
    ASSERT_EQ(Answer(), 0);
    ASSERT_EQ(DownloadGroups(), 0);
    after = FirstGroupCodes();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), removed);
    EXPECT_EQ(after.size(), before.size());

    // A code already shown: text 89, nothing sent.
    grid->OnGroupsChanged();
    ClearMessages();
    grid->AddStockToGroup(removed);
    EXPECT_FALSE(grid->UploadPending());
    EXPECT_FALSE(PumpUntilMessage(GameCenter::kUploadGroupsMessage, 300));
}

TEST_F(TileGridDemo, TheDetachedGridOpensItsOwnDetailAndItsUploadIsHeardEverywhere)
{
    auto* grid = Open<ViewIndependentBlockUI>();
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->Stocks().empty());
    const std::string code = grid->Stocks().front()->code;

    UIMessage open = UIMessage::WithText(ViewBlockUI::kOpenStockMessage, code, ViewUnitUI::kOpenInPagePeriod);
    bool handled = false;
    grid->OnMessage(open, handled);
    EXPECT_TRUE(handled);
    ASSERT_NE(grid->Detail(), nullptr);
    ASSERT_NE(grid->Detail()->Stock(), nullptr);
    EXPECT_EQ(grid->Detail()->Stock()->code, code);
    for (CustomUI* tile : grid->Tiles())
        EXPECT_FALSE(tile->IsVisible());

    const size_t count = grid->Stocks().size();
    ClearMessages();
    grid->RemoveStock(code);
    ASSERT_EQ(Answer(), 0);
    // Shown again here at once, and posted to every window for the main frame.
    EXPECT_EQ(grid->Stocks().size(), count - 1);
    Deliver();
    EXPECT_NE(Find(kWatchlistGroupsChanged), nullptr);
}

} // namespace
