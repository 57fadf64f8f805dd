#include "AppScreenFixture.h"

#include "graphics/controls/UI_FadeCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "ui/ChildHolder.h"
#include "ui/LayoutScaling.h"

#include <dirent.h>

#include <algorithm>

namespace {

// Application screens on a window of the design size, so that design pixels
// are window pixels.
struct AppScreenTest : ::testing::Test {
    void SetUp() override
    {
        manager = std::make_unique<CustomUIManager>();
        UIManager::SetCurrent(manager.get());
        manager->Resize(DesignSize::Width, DesignSize::Height);
    }
    void TearDown() override { manager.reset(); }

    AppScreen* Make(const std::string& name, const std::string& layout = "scaled.xml")
    {
        auto* screen = new AppScreen(layout, name);
        EXPECT_TRUE(screen->Create(false));
        return screen;
    }
    void Run(float seconds, int frames)
    {
        for (int i = 0; i < frames; ++i)
            manager->Update(seconds);
    }
    bool Wheel(int32_t x, int32_t y, int32_t delta)
    {
        UIPoint point { x, y };
        return manager->SendMessage(UIMessageId::Wheel, int64_t(reinterpret_cast<intptr_t>(&point)), delta);
    }

    std::unique_ptr<CustomUIManager> manager;
};

TEST(LayoutScalingTest, LetterboxCoverAndBackgroundPictureFollowTheDesignAspect)
{
    struct Case {
        int32_t w, h;
        bool fitWidth;
        Letterbox expected;
    };
    const Case cases[] = {
        { 1920, 1024, true, { 0, 0, 1920, 1024 } },
        { 1000, 1000, true, { 0, 233, 1000, 534 } }, // (1000 - 533) / 2
        { 2400, 1024, false, { 240, 0, 1920, 1024 } },
        { 2400, 1024, true, { 0, -128, 2400, 1280 } }, // wider: content taller than the window
        // Within the stretch: the window's own size.
        { 1920, 1080, false, { 0, 0, 1920, 1080 } },
        { 1366, 768, true, { 0, 0, 1366, 768 } },
        { 1920, 1200, false, { 0, 0, 1920, 1200 } },
        { 1, 1, true, { 0, 0, 1, 1 } },
        { 0, 0, true, { 0, 0, 0, 0 } },
        { 0, 0, false, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Of(c.w, c.h, c.fitWidth);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(box.marginX, c.expected.marginX);
        EXPECT_EQ(box.marginY, c.expected.marginY);
        EXPECT_EQ(box.contentWidth, c.expected.contentWidth);
        EXPECT_EQ(box.contentHeight, c.expected.contentHeight);
    }

    EXPECT_EQ(CoverRect(1000, 1000), (DisplayRect { -437, 0, 1437, 1000 }));
    EXPECT_EQ(CoverRect(2400, 1024), (DisplayRect { 0, -128, 2400, 1152 }));
    EXPECT_EQ(CoverRect(1920, 1024), (DisplayRect { 0, 0, 1920, 1024 }));

    // Picture of pw x ph over a window of w x h.
    EXPECT_EQ(BackgroundPictureRect(1000, 800, 400, 200), (DisplayRect { -300, 0, 1300, 800 }));
    EXPECT_EQ(BackgroundPictureRect(1000, 800, 200, 400), (DisplayRect { 0, -600, 1000, 1400 }));
    EXPECT_EQ(BackgroundPictureRect(1000, 300, 400, 299), (DisplayRect { 0, -223, 1000, 524 }));
    EXPECT_EQ(BackgroundPictureRect(401, 301, 400, 300), (DisplayRect { 0, 0, 400, 300 }));
    EXPECT_EQ(BackgroundPictureRect(100, 100, 0, 0), (DisplayRect { 50, 50, 50, 50 }));

    // Positions round half away from zero; sizes add a half and truncate.
    EXPECT_EQ(ScalePosition(-3, 0.5), -2);
    EXPECT_EQ(ScalePosition(3, 0.5), 2);
    EXPECT_EQ(ScaleSize(5, 0.5), 3);
}

TEST_F(AppScreenTest, ScaleLayoutUsesOneFactorAndTheRequestedClientSize)
{
    AppScreen* screen = Make("a");
    screen->Resize(960, 600);
    screen->ScaleLayout(960, 512, 1920, 1024);
    EXPECT_EQ(BoxOf(screen->Control("Quotes")), (Box { 500, 100, 400, 300 }));
    EXPECT_EQ(BoxOf(screen->Control("Corner")), (Box { 850, 475, 100, 30 }));
    EXPECT_EQ(BoxOf(screen->Control("Edge")), (Box { -2, 4, 6, 3 }));
    auto* list = screen->ControlAs<VCListBox>("Quotes");
    EXPECT_EQ(list->ItemHeight, 20);
    EXPECT_EQ(list->HeaderHeight, 15);
    EXPECT_EQ(list->TextPadding, 4);
    EXPECT_EQ(list->VScrollBar->Width, 10);
    EXPECT_EQ(list->VScrollBar->PageSize, 20);
    EXPECT_EQ(list->ColumnWidths, (std::vector<int32_t> { 200, 100, 100 }));
    EXPECT_EQ(screen->ControlAs<VCButton>("Corner")->FitCaptionPadding, 5);
    int32_t w = 0, h = 0;
    screen->GetClientSize(w, h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 600);
    // A reference width of 0 means the design width.
    screen->ScaleLayout(480, 256, 0, 0);
    EXPECT_EQ(BoxOf(screen->Control("Quotes")), (Box { 250, 50, 200, 150 }));
}

TEST_F(AppScreenTest, TheLayoutFillsWindowsOfTheShapesMembersUse)
{
    // The common laptop, its height under a task bar, full HD and a larger
    // 16:9 screen: the design area covers the window, no bands.
    const struct {
        int32_t w, h;
    } sizes[] = { { 1366, 768 }, { 1280, 683 }, { 1920, 1080 }, { 2560, 1440 } };
    AppScreen* screen = Make("a");
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        manager->Resize(size.w, size.h);
        screen->Resize(size.w, size.h);
        EXPECT_EQ(BoxOf(screen->Control("Content")), (Box { 0, 0, size.w, size.h }));
    }
}

// Every shipped layout laid out at the windows members use: a shown list's
// columns end within the list, so its last column is not cut at the edge.
TEST_F(AppScreenTest, EveryShippedListsColumnsEndWithinTheListAtTheWindowSizes)
{
    const std::string kSettingsExample = "settings.example.xml"; // no layout
    std::vector<std::string> files;
    if (DIR* dir = opendir(VC_MEDIA_DIR)) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // The time picker lays its calendar's seven columns out itself.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0 && name != kSettingsExample &&
                name != "timepickui.xml")
                files.push_back(name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 30u);
    const struct {
        int32_t w, h;
    } sizes[] = { { 1280, 683 }, { 1366, 768 }, { 1920, 1080 } };
    int lists = 0;
    for (const std::string& file : files) {
        auto* screen = new AppScreen(std::string(VC_MEDIA_DIR) + "/" + file, file, false);
        ASSERT_TRUE(screen->Create(false)) << file;
        for (const auto& size : sizes) {
            manager->Resize(size.w, size.h);
            screen->Resize(size.w, size.h);
            for (const auto& entry : screen->Controls().Objects) {
                auto* list = dynamic_cast<VCListBox*>(entry->GetComponent());
                if (!list || !list->Visible || list->AutoItemWidth || (list->ScrollType & VCListBox::SCROLL_HORIZONTAL))
                    continue;
                ++lists;
                EXPECT_LE(list->ContentWidth(), list->Width)
                    << file << " " << entry->GetName() << " at " << size.w << "x" << size.h;
            }
        }
        screen->Release();
    }
    EXPECT_GT(lists, 100);
}

TEST_F(AppScreenTest, ACreateWithoutItsLayoutReleasesTheScreen)
{
    auto* screen = new AppScreen("missing.xml", "gone");
    EXPECT_FALSE(screen->Create(true));
    EXPECT_FALSE(screen->IsCreated());
    EXPECT_TRUE(screen->IsReleased());
    EXPECT_EQ(manager->Count(), 0u);
    manager->Update(0); // deleted here

    auto* page = new AppScreen("missing.xml", "page");
    EXPECT_EQ(CustomUI::GetPageScreen(page, true), nullptr);
    manager->Update(0);

    AppScreen* good = new AppScreen("scaled.xml", "good");
    EXPECT_EQ(CustomUI::GetPageScreen(good, true), good);
    EXPECT_TRUE(good->IsCreated());
    EXPECT_FALSE(good->IsVisible());
    EXPECT_TRUE(good->HasStyle(UI::TopMost));
    EXPECT_EQ(CustomUI::GetPageScreen(good, false), good); // already made: unchanged
    EXPECT_TRUE(good->HasStyle(UI::TopMost));
}

// Dialogs a child holder makes: one whose layout is there, one whose is not.
struct GoodDialog : AppScreen {
    GoodDialog() : AppScreen("scaled.xml", "GoodDialog") { className = "GoodDialog"; }
};
struct LostDialog : AppScreen {
    LostDialog() : AppScreen("missing.xml", "LostDialog") { className = "LostDialog"; }
};

TEST_F(AppScreenTest, AChildHolderAddsOnlyADialogWhoseLayoutLoaded)
{
    AppScreen* owner = Make("owner");
    ChildHolder<GoodDialog> good(owner);
    GoodDialog* dialog = good.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(good.Get(), dialog);
    EXPECT_EQ(owner->Children().Snapshot(), std::vector<UI*> { dialog });

    // A layout that does not load: nothing is added, now or later, and the
    // failure is said once however many holders ask.
    testing::internal::CaptureStderr();
    ChildHolder<LostDialog> lost(owner);
    EXPECT_EQ(lost.Get(), nullptr);
    EXPECT_EQ(lost.Get(), nullptr);
    EXPECT_EQ(lost.Peek(), nullptr);
    ChildHolder<LostDialog> again(owner);
    EXPECT_EQ(again.Get(), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "LostDialog: the dialog is not shown: its layout did not load\n";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;
    EXPECT_EQ(owner->Children().Snapshot(), std::vector<UI*> { dialog });
    Run(0, 1); // the released dialogs are deleted here
    EXPECT_EQ(owner->Children().Snapshot(), std::vector<UI*> { dialog });
    owner->Release();
    Run(0, 1);
}

TEST_F(AppScreenTest, FadingToAnotherScreenShowsItOnlyAfterThisOneIsGone)
{
    AppScreen* first = Make("first");
    AppScreen* second = Make("second");
    first->Activate(true);
    first->MoveTo(30, 40);
    first->FadeToScreen(second);
    EXPECT_EQ(first->GetFadeState(), CustomUI::FadingOut);
    EXPECT_EQ(first->GetSwitchMode(), CustomUI::SwitchToScreen);
    // Opacity 1 at the start; 2.0 per second takes half a second.
    EXPECT_FLOAT_EQ(first->Control("Content")->Canvas.Opacity, 1.0f);
    Run(0.1f, 4);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    int frames = 4;
    while (first->IsVisible() && frames < 20) {
        EXPECT_FALSE(second->IsVisible());
        manager->Update(0.1f);
        ++frames;
    }
    EXPECT_GE(frames, 6); // the first frame after the start does not advance
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(first->GetSwitchMode(), CustomUI::SwitchNone);
    int32_t x = -1, y = -1;
    first->GetPosition(x, y);
    EXPECT_EQ(x, 0); // put back for its next showing
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(second->GetFadeState(), CustomUI::FadingIn);
    EXPECT_FLOAT_EQ(second->GetFadeCtrl()->FadeSpeed, CustomUI::kFadeSpeed);
    EXPECT_FLOAT_EQ(second->Control("Content")->Canvas.Opacity, 0.0f);
    Run(0.1f, 8);
    EXPECT_EQ(second->GetFadeState(), CustomUI::FadeNone);
    EXPECT_FLOAT_EQ(second->Control("Content")->Canvas.Opacity, 1.0f);

    // Back to the parent: faster.
    AppScreen* child = Make("child");
    second->Children().Add(child);
    child->Activate(true);
    child->FadeBackToParent();
    Run(0.1f, 8);
    EXPECT_FALSE(child->IsVisible());
    EXPECT_TRUE(second->IsActive());
    EXPECT_FLOAT_EQ(second->GetFadeCtrl()->FadeSpeed, CustomUI::kFadeBackSpeed);
}

TEST_F(AppScreenTest, SlidesStartOutsideTheContentAndHideWhenAsked)
{
    AppScreen* screen = Make("s");
    screen->SetVisible(true);
    screen->Slide(CustomUI::SlideInFromStart, CustomUI::SlideNone, false, 1.0f);
    int32_t x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(x, -1920);
    EXPECT_TRUE(screen->IsSliding());
    Run(0.05f, 40);
    screen->GetPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(screen->IsSliding());

    screen->Slide(CustomUI::SlideNone, CustomUI::SlideOutToEnd, true, 2.0f);
    Run(0.05f, 40);
    EXPECT_FALSE(screen->IsVisible());
}

TEST_F(AppScreenTest, TheWheelMovesTheFirstScrollRegionUnderThePointerOrTellsTheWheelRegion)
{
    AppScreen* screen = Make("w");
    screen->SetVisible(true);
    auto* zoom = screen->ControlAs<VCScrollBar>("Zoom");
    auto* quotes = screen->ControlAs<VCListBox>("Quotes");
    VCScrollBar* listBar = quotes->VScrollBar;
    zoom->PageSize = 20;
    zoom->Min = 0;
    zoom->Max = 100;
    zoom->Position = 70;
    listBar->Min = 0;
    listBar->Max = 1000;
    listBar->Position = 500;
    screen->AddScrollRegion(screen->Control("Side"), zoom);
    screen->AddScrollRegion(screen->Control("Header"), listBar);
    screen->AddScrollRegion(nullptr, zoom); // ignored
    screen->AddWheelRegion(quotes, quotes);

    // (50, 50) lies in both Side and Header: the first registered wins.
    EXPECT_TRUE(Wheel(50, 50, 300));
    EXPECT_EQ(zoom->Position, 10); // 70 - 20 x 3
    EXPECT_EQ(listBar->Position, 500);
    EXPECT_TRUE(Wheel(50, 50, 300));
    EXPECT_EQ(zoom->Position, 0); // stops at Min
    EXPECT_TRUE(Wheel(50, 50, -1000));
    EXPECT_EQ(zoom->Position, 100); // stops at Max

    // On the edge is not inside; a hidden region is passed over.
    EXPECT_FALSE(Wheel(0, 500, 300));
    screen->Control("Side")->Hide();
    EXPECT_TRUE(Wheel(50, 50, 100));
    EXPECT_EQ(listBar->Position, 500 - quotes->VScrollBar->PageSize);

    EXPECT_TRUE(Wheel(1100, 260, -150));
    ASSERT_EQ(screen->wheel.size(), 1u);
    EXPECT_EQ(screen->wheel[0].region, quotes);
    EXPECT_EQ(screen->wheel[0].x, 100);
    EXPECT_EQ(screen->wheel[0].y, 60);
    EXPECT_FLOAT_EQ(screen->wheel[0].steps, -1.5f);

    screen->SetVisible(false);
    EXPECT_FALSE(Wheel(1100, 260, 100)); // only visible screens scroll
}

TEST_F(AppScreenTest, InsertSpaceGrowsTheControlAndPushesWhatIsBelow)
{
    AppScreen* screen = Make("i");
    VisualComponent* title = screen->Control("Title"); // 100, 120, 300 x 40
    screen->InsertSpace(title, 10, 60); // 40 + 10 < 60: grows by 20
    EXPECT_EQ(BoxOf(title), (Box { 100, 120, 300, 60 }));
    EXPECT_EQ(screen->Control("Name")->Top, 320);
    EXPECT_EQ(screen->Control("Quotes")->Top, 220);
    EXPECT_EQ(screen->Control("Corner")->Top, 970);
    EXPECT_EQ(screen->Control("Edge")->Top, 7); // above the line
    int32_t w = 0, h = 0;
    screen->GetClientSize(w, h);
    EXPECT_EQ(h, 1044); // the anchor grew with it
    EXPECT_EQ(screen->Control("Content")->Height, 1044);

    screen->InsertSpace(title, 15, 10); // above the minimum: the extra
    EXPECT_EQ(title->Height, 75);
    EXPECT_EQ(screen->Control("Name")->Top, 335);

    screen->OffsetTaggedControls(10, 5, -5);
    EXPECT_EQ(BoxOf(screen->Control("Corner")), (Box { 1705, 980, 200, 60 }));
    screen->ShowTaggedControls(3, false);
    EXPECT_FALSE(screen->Control("Side")->Visible);
    EXPECT_TRUE(screen->Control("Header")->Visible);
    screen->SetControlsOpacity(1.5f);
    EXPECT_FLOAT_EQ(screen->Control("Zoom")->Canvas.Opacity, 1.0f);
    screen->SetControlsOpacity(-1);
    EXPECT_FLOAT_EQ(screen->Control("Zoom")->Canvas.Opacity, 0.0f);
}

TEST_F(AppScreenTest, ADragLongerThanTheThresholdScrollsTheWholeScreen)
{
    AppScreen* screen = Make("d");
    screen->SetVisible(true);
    screen->InsertSpace(screen->Control("Title"), 500, 0); // 1524 tall in a 1024 window
    VCScrollBar bar;
    bar.Orientation = 0;
    screen->SetDragScrollPanel(&bar);
    EXPECT_EQ(bar.Min, 0);
    EXPECT_EQ(bar.Max, 500);
    auto pointer = [&](int32_t id, int32_t x, int32_t y) {
        UIPoint point { x, y };
        return manager->SendMessage(id, 0, int64_t(reinterpret_cast<intptr_t>(&point)));
    };
    EXPECT_FALSE(pointer(UIMessageId::MouseDown, 500, 500)); // a press alone is the controls'
    EXPECT_FALSE(pointer(UIMessageId::MouseMove, 500, 495)); // within the threshold
    EXPECT_TRUE(pointer(UIMessageId::MouseMove, 500, 300));
    manager->Update(0.016f);
    int32_t x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(y, -200);
    EXPECT_TRUE(pointer(UIMessageId::MouseUp, 500, 300));
    EXPECT_GE(screen->dragScrolled, 1);
    // Outside the screen a press is not the screen's; nor while it is locked.
    EXPECT_FALSE(pointer(UIMessageId::MouseDown, 500, 1600));
    EXPECT_FALSE(pointer(UIMessageId::MouseMove, 500, 1000));
    screen->SetDragScrollLocked(true);
    EXPECT_FALSE(pointer(UIMessageId::MouseDown, 500, 500));
    EXPECT_FALSE(pointer(UIMessageId::MouseMove, 500, 100));
}

TEST_F(AppScreenTest, AnOnScreenKeyboardMovesTheScreenToKeepTheFocusedEditVisible)
{
    AppScreen* screen = Make("k");
    screen->SetVisible(true);
    VisualComponent* edit = screen->Control("Name"); // bottom 340, 40 high
    auto send = [&](int32_t id, int64_t p1, int64_t p2) { return manager->SendMessage(id, p1, p2, screen); };
    const int64_t editValue = int64_t(reinterpret_cast<intptr_t>(edit));
    EXPECT_FALSE(send(UIMessageId::KeyboardShown, 0, 900)); // no focused edit yet
    EXPECT_TRUE(send(UIMessageId::EditFocusChanged, editValue, 0));
    EXPECT_EQ(screen->FocusedEdit(), edit);
    EXPECT_TRUE(send(UIMessageId::KeyboardShown, 0, 600)); // 340 + 80 + 600 - 1024 < 1: stays
    EXPECT_EQ(screen->KeyboardTarget(), CustomUI::kNoKeyboardTarget);
    EXPECT_TRUE(send(UIMessageId::KeyboardShown, 0, 900)); // 296 pixels too low
    EXPECT_EQ(screen->KeyboardTarget(), -296);
    Run(0.05f, 40);
    int32_t x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(y, -296);
    // Hidden keyboard: the edit loses the focus and the target is dropped.
    EXPECT_TRUE(send(UIMessageId::KeyboardHidden, 0, 0));
    EXPECT_EQ(screen->FocusedEdit(), nullptr);
    EXPECT_EQ(screen->KeyboardTarget(), CustomUI::kNoKeyboardTarget);
    // A focus change of another screen's edit is left alone.
    EXPECT_FALSE(send(UIMessageId::EditFocusChanged, 0, 0));
}

TEST_F(AppScreenTest, HideChildrenHidesDepthFirstAndSparesMessageBoxesTheNotice)
{
    AppScreen* parent = Make("parent");
    AppScreen* child = Make("child");
    AppScreen* grandchild = Make("grandchild");
    AppScreen* box = Make("box");
    box->className = "CMessageBoxUI";
    parent->Children().Add(child);
    parent->Children().Add(box);
    child->Children().Add(grandchild);
    for (AppScreen* s : { parent, child, grandchild, box })
        s->SetVisible(true);
    parent->HideChildren();
    EXPECT_TRUE(parent->IsVisible());
    for (AppScreen* s : { child, grandchild, box })
        EXPECT_FALSE(s->IsVisible()) << s->Name();
    EXPECT_TRUE(child->hiddenByParent);
    EXPECT_TRUE(grandchild->hiddenByParent);
    EXPECT_FALSE(box->hiddenByParent);
}

} // namespace
