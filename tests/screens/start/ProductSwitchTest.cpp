// Switching products through the main frame's title bar, on a real GL
// context against the local demo service: the plugin button opens the
// product list; the running product only lays its menu out again, another
// one signs out and back in with the stored account, without the sign-in
// screen, and comes back with its own menu and first page; the sign-in
// screen then starts on the product shown last.
#include "MainFrameStart.h"

#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/account/AccountScreens.h"
#include "screens/account/LoginUI.h"
#include "screens/account/ReloginUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/start/MainUI.h"
#include "ui/MessageBoxUI.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// Menu buttons every product shows, and each product's own.
const std::vector<int32_t> kCommonMenus { 0, 1, 2, 3, 4, 31, 32, 33, 34 };
const std::map<int32_t, std::vector<int32_t>> kOwnMenus {
    { 0, { 5, 6 } },           { 1, { 7, 8, 9, 10, 11, 12 } }, { 2, { 13, 14, 29, 30 } },
    { 3, { 15, 16, 17, 18, 19 } }, { 4, { 20, 21, 22 } },      { 5, { 22, 23, 24, 25 } },
    { 6, { 26, 27, 28 } },
};

std::vector<int32_t> MenuOf(int32_t product)
{
    std::vector<int32_t> menu = kCommonMenus;
    const std::vector<int32_t>& own = kOwnMenus.at(product);
    menu.insert(menu.end(), own.begin(), own.end());
    std::sort(menu.begin(), menu.end());
    return menu;
}

struct ProductSwitchTest : MainFrameStartTest {
    int signInScreensShown { 0 }; // frames in which a sign-in screen was visible

    void SetUp() override
    {
        MainFrameStartTest::SetUp();
        if (HasFatalFailure())
            return;
        ResetStockTable();
        ASSERT_TRUE(StockPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/stock.txt", true));
        GetFrameHooks() = FrameHooks();
        // As the program wires it: a product switch signs in again silently,
        // a sign-out shows the sign-in screen.
        GetFrameHooks().showSignIn = [](bool relogin) {
            if (relogin)
                (new ReloginUI())->Create(true);
            else
                (new LoginUI())->Create(true);
        };
        RegisterFrame();
        if (HasFatalFailure())
            return;
        // The profile is read from (and so saved to) the documents folder.
        profile->Load(documents + "/user_profile.xml");
    }

    static std::vector<int32_t> VisibleMenu(MainFrameUI* frame)
    {
        std::vector<int32_t> shown;
        for (int32_t i = 0; i < MainFrameUI::kMenuButtons; ++i)
            if (frame->MenuButton(i) && frame->MenuButton(i)->Visible)
                shown.push_back(i);
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    LoginUI* VisibleSignIn() const
    {
        for (UI* ui : manager->Snapshot())
            if (auto* login = dynamic_cast<LoginUI*>(ui); login && login->IsVisible() && !login->IsReleased())
                return login;
        return nullptr;
    }
    // Frames until `done`, counting those that showed the sign-in screen.
    bool Run(const std::function<bool()>& done, int timeoutMs = DemoCenter::kReplyTimeoutMs)
    {
        return PumpUntil(
            [&] {
                if (VisibleSignIn())
                    ++signInScreensShown;
                return done();
            },
            timeoutMs);
    }
    // The frame after the start-up chain: the stock-list page shown.
    MainFrameUI* FrameWithFirstPage()
    {
        if (!Run([&] { return ShownPage() == "ViewPageframeUI"; }))
            return nullptr;
        return MainFrameUI::Instance();
    }
    // Opens the title bar's product list with a click on the plugin button
    // and clicks the product's row.
    void Choose(MainFrameUI* frame, int32_t product)
    {
        auto* plugin = ControlAs<VCButton>(frame, "PluginButton");
        auto* list = ControlAs<VCListBox>(frame, "PluginListBox");
        ASSERT_NE(plugin, nullptr);
        ASSERT_NE(list, nullptr);
        const int shown = counter->counts[MainFrameUI::MsgBoxShown];
        Click(plugin);
        EXPECT_TRUE(list->Visible);
        EXPECT_TRUE(ControlAs<VCButton>(frame, "OpenButton")->Down);
        EXPECT_EQ(counter->counts[MainFrameUI::MsgBoxShown], shown + 1) << "web views are told to step aside";
        Frame(0.05f);
        ClickAt(list->Left + list->Width / 2, list->Top + list->ItemHeight * product + list->ItemHeight / 2);
    }
    // Whether the product's first request of the start-up came back.
    bool FirstRequestAnswered(int32_t product) const
    {
        switch (product) {
        case 0: return !center->disciplineToken.empty();
        case 2: return !center->voxaToken.empty();
        case 3: return !center->bondStrategyToken.empty();
        case 4: return center->mediaCategories.Count() > 0;
        case 5: return !center->lecturerToken.empty();
        case 6: return !center->groupCourseId.empty();
        default: return true;
        }
    }
};

TEST_F(ProductSwitchTest, TheTitleBarSwitchesToEveryProductWithoutTheSignInScreen)
{
    // A first start: the deployment's default product.
    auto* login = new LoginUI();
    ASSERT_TRUE(login->Create(true));
    Frame(0);
    ControlAs<VCEdit>(login, "PhoneEdit")->SetText(DemoCenter::kAccount);
    ControlAs<VCEdit>(login, "CodeEdit")->SetText(DemoCenter::kPassword);
    Click(ControlOf(login, "ConfirmButton"));
    MainFrameUI* frame = FrameWithFirstPage();
    ASSERT_NE(frame, nullptr) << "member state " << center->memberState;
    EXPECT_EQ(center->edition, 2);
    auto* plugin = ControlAs<VCButton>(frame, "PluginButton");
    auto* list = ControlAs<VCListBox>(frame, "PluginListBox");
    EXPECT_TRUE(plugin->Visible);
    EXPECT_TRUE(plugin->Pickable);
    EXPECT_EQ(plugin->Caption, list->Items[2]);

    // The plugin button closes the list it opened.
    const int hidden = counter->counts[MainFrameUI::MsgBoxHidden];
    Click(plugin);
    ASSERT_TRUE(list->Visible);
    Click(plugin);
    EXPECT_FALSE(list->Visible);
    EXPECT_FALSE(ControlAs<VCButton>(frame, "OpenButton")->Down);
    EXPECT_EQ(counter->counts[MainFrameUI::MsgBoxHidden], hidden + 1);

    // The running product: the menu is laid out again, nobody signs out.
    ASSERT_NO_FATAL_FAILURE(Choose(frame, 2));
    Frames(0.05f, 4);
    EXPECT_EQ(MainFrameUI::Instance(), frame);
    EXPECT_FALSE(frame->IsReleased());
    EXPECT_EQ(frame->SignOutCountdown(), 0.0f);
    EXPECT_EQ(center->memberState, GameCenter::StockListCurrent);
    EXPECT_FALSE(list->Visible);
    EXPECT_EQ(VisibleMenu(frame), MenuOf(2));
    EXPECT_EQ(ShownPage(), "ViewPageframeUI");
    EXPECT_EQ(profile->LastShowProduct, 2);

    // Every other product, and back: signed in again with the stored account
    // and shown with its own menu and first page; its first request of the
    // start-up is answered.
    for (int32_t product : { 5, 0, 1, 3, 4, 6, 2 }) {
        SCOPED_TRACE("product " + std::to_string(product));
        signInScreensShown = 0;
        ASSERT_NO_FATAL_FAILURE(Choose(frame, product));
        EXPECT_TRUE(frame->IsReleased());
        EXPECT_EQ(profile->LastShowProduct, product);
        {
            Profile saved(documents);
            ASSERT_TRUE(saved.Load(documents + "/user_profile.xml"));
            EXPECT_EQ(saved.LastShowProduct, product) << "kept for the next start";
            Profile::Current = profile.get();
        }
        // The released frame is deleted on the next frame, and the new one
        // may well be made where it lay: the new frame is told by being the
        // main frame again, never by its address.
        ASSERT_EQ(MainFrameUI::Instance(), nullptr) << "the released frame is still the main frame";
        ASSERT_TRUE(Run([&] { return MainFrameUI::Instance() != nullptr; }))
            << "member state " << center->memberState;
        frame = FrameWithFirstPage();
        ASSERT_NE(frame, nullptr) << "member state " << center->memberState;
        EXPECT_EQ(center->edition, product);
        EXPECT_EQ(ControlAs<VCButton>(frame, "PluginButton")->Caption,
                  ControlAs<VCListBox>(frame, "PluginListBox")->Items[size_t(product)]);
        EXPECT_EQ(VisibleMenu(frame), MenuOf(product));
        EXPECT_TRUE(Run([&] { return FirstRequestAnswered(product); }));
        Frames(0.05f, 4);
        EXPECT_EQ(signInScreensShown, 0) << "the sign-in screen showed";
        EXPECT_EQ(VisibleSignIn(), nullptr);
        MessageBoxUI* box = frame->MessageBox();
        EXPECT_TRUE(!box || !box->IsVisible()) << "a message box on the frame";
    }
}

// The sign-in screen starts on the product shown last; with none (or none
// of the list) on the deployment's default.
TEST_F(ProductSwitchTest, TheSignInScreenStartsOnTheProductShownLast)
{
    struct Case {
        int32_t last;
        int32_t row;
    };
    for (const Case& c : { Case { 4, 4 }, Case { 0, 0 }, Case { 6, 6 }, Case { -1, 2 }, Case { 7, 2 } }) {
        SCOPED_TRACE("last shown " + std::to_string(c.last));
        profile->LastShowProduct = c.last;
        center->SetEdition(-1);
        auto* login = new LoginUI();
        ASSERT_TRUE(login->Create(true));
        Frame(0);
        auto* list = ControlAs<VCListBox>(login, "SelectListBox");
        EXPECT_EQ(list->RowIndex, c.row);
        EXPECT_EQ(ControlAs<VCLabel>(login, "NameLabel")->Caption, list->Items[size_t(c.row)]);
        EXPECT_EQ(center->edition, c.row);
        EXPECT_FALSE(ControlOf(login, "SelectButton")->Pickable);
        EXPECT_EQ(profile->LastShowProduct, c.last) << "changed only by signing in";
        login->Release();
        Frame(0);
    }
}

} // namespace
