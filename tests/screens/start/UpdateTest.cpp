#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "engine/codecs/Sha256.h"
#include "graphics/controls/VCLabel.h"
#include "net/UpdateDownloader.h"
#include "screens/start/UpdatePackageCheck.h"
#include "screens/start/UpdateUI.h"
#include "support/JsonFlood.h"
#include "ui/TextDialogs.h"

#include <fstream>

namespace {

// Stands in for the sign-in screen: counts how many were created shown.
int g_signInScreens = 0;
class SignInStandIn : public AppScreen {
public:
    SignInStandIn() : AppScreen("basepanel.xml", "LoginUI", false) { }
    std::string ClassName() const override { return "LoginUI"; }
    UI* New() const override { return new SignInStandIn(); }
    void OnShow(bool visible) override
    {
        if (visible)
            ++g_signInScreens;
    }
};

struct StartUpdateTest : DialogTest {
    UpdateUI* screen { nullptr };
    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        g_signInScreens = 0;
        RegisterUIPrototype(std::make_unique<SignInStandIn>());
        GameCenter::Platform().isNetworkReachable = [] { return true; };
    }
    void TearDown() override
    {
        GameCenter::Platform() = GameCenter::PlatformHooks();
        UpdateUI::Shell() = UpdateUI::ShellHooks();
        DialogTest::TearDown();
        ClearUIPrototypes();
    }
    void Open()
    {
        screen = new UpdateUI();
        ASSERT_TRUE(screen->Create(true));
        Frame(0); // the version check goes out (nowhere: no data center here)
    }
    VisualComponent* Control(const char* name) { return ControlOf(screen, name); }
    std::string Caption(const char* name) { return ControlAs<VCLabel>(screen, name)->Caption; }
};

TEST_F(StartUpdateTest, OfflineStartOpensSignInAtOnce)
{
    GameCenter::Platform().isNetworkReachable = [] { return false; };
    Open();
    EXPECT_EQ(g_signInScreens, 1);
    // Released, and so out of the manager's list (and deleted by its update).
    EXPECT_FALSE(manager->Contains(screen));
}

TEST_F(StartUpdateTest, DownloadDisplayIsHiddenUntilADownloadAndProgressFillsTheBar)
{
    Open();
    EXPECT_FALSE(Control("BoardPanel")->Visible);
    EXPECT_FALSE(Control("BaseBarPanel")->Visible);
    EXPECT_FALSE(Control("DownloadMsgLabel")->Visible);
    EXPECT_EQ(Control("ProgressBarPanel")->Width, 0);

    manager->SendMessage(UpdateDownloader::Progress, 1572864, 3145728);
    EXPECT_EQ(Control("ProgressBarPanel")->Width, Control("BaseBarPanel")->Width / 2);
    EXPECT_EQ(Caption("DownloadRateLabel"), GetText(UpdateUI::kRateText, 50.0));
    EXPECT_EQ(Caption("DownloadNumLabel"), Control("DownloadNumLabel")->Hint + GetText(UpdateUI::kAmountText, 1.5) + "MB");
    manager->SendMessage(UpdateDownloader::Progress, 5, 0); // no total: ignored
    EXPECT_EQ(Control("ProgressBarPanel")->Width, Control("BaseBarPanel")->Width / 2);
}

TEST_F(StartUpdateTest, ReplyLevelsLeadToSignInOrTheAskDialog)
{
    // Level 0: sign-in 0.1 s after the update list.
    Open();
    manager->SendMessage(GameCenter::kVersionMessage, 0, 0);
    manager->SendMessage(GameCenter::kUpdateListMessage, 0, 0);
    EXPECT_FLOAT_EQ(screen->SignInCountdown(), UpdateUI::kNoUpdateDelay);
    EXPECT_EQ(g_signInScreens, 0);
    Frame(0.2f);
    EXPECT_EQ(g_signInScreens, 1);

    // An error code: sign-in 5 s later.
    Open();
    manager->SendMessage(GameCenter::kVersionMessage, 500, 0);
    EXPECT_FLOAT_EQ(screen->SignInCountdown(), UpdateUI::kErrorDelay);
    // That screen goes with its error box: a box left over the ask dialog
    // below would take the back key itself, as the box in front.
    screen->Release();
    Frame(0);

    // A required update: the ask dialog with Ok alone; the back key skips it.
    Open();
    manager->SendMessage(GameCenter::kVersionMessage, 0, 2);
    manager->SendMessage(GameCenter::kUpdateListMessage, 0, 0);
    UpdateAskUI* ask = screen->AskDialog();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->IsVisible());
    EXPECT_FALSE(ControlOf(ask, "CancelButton")->Visible);
    const int before = g_signInScreens;
    Back();
    EXPECT_EQ(g_signInScreens, before + 1);
}

TEST_F(StartUpdateTest, PackageOpensOnlyWithTheDigestOfTheUpdateList)
{
    const std::string path = documents + "/pkg.deb";
    std::ofstream(path, std::ios::binary) << "package bytes";
    const std::string digest = Sha256Hex("package bytes");
    const std::string list = "[{\"version\":\"2.0\",\"package\":\"pkg.deb\",\"sha256\":\"" + digest + "\"}]";
    EXPECT_EQ(ExpectedPackageDigest(list, "pkg.deb"), digest);
    EXPECT_EQ(VerifyUpdatePackage(path, list, "pkg.deb"), PackageCheck::Verified);
    EXPECT_TRUE(std::ifstream(path).good());

    struct Case {
        std::string list;
        PackageCheck result;
    };
    const Case cases[] = {
        { "[{\"package\":\"pkg.deb\",\"sha256\":\"" + std::string(64, '0') + "\"}]", PackageCheck::Mismatch },
        { "[{\"package\":\"other.deb\",\"sha256\":\"" + digest + "\"}]", PackageCheck::NoDigest },
        { "[{\"package\":\"pkg.deb\",\"sha256\":\"abc\"}]", PackageCheck::NoDigest },
        { "[{\"version\":\"2.0\",\"date\":\"2024/01/01\"}]", PackageCheck::NoDigest },
        { "not json", PackageCheck::NoDigest },
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary) << "package bytes";
        EXPECT_EQ(VerifyUpdatePackage(path, c.list, "pkg.deb"), c.result) << c.list;
        EXPECT_FALSE(std::ifstream(path).good()) << "a rejected package is deleted";
    }
    EXPECT_EQ(VerifyUpdatePackage(path, list, "pkg.deb"), PackageCheck::Unreadable);
}

// The longest update list (as many notes as it holds, the package's own
// last) gives the package's digest; the same list with a flood of empty
// arrays after its notes gives none, and the package is not opened.
TEST_F(StartUpdateTest, TheLongestUpdateListIsReadAndAFloodGivesNoDigest)
{
    const std::string path = documents + "/pkg.deb";
    const std::string digest = Sha256Hex("package bytes");
    std::string notes;
    for (int i = 0; i < 999; ++i)
        notes += R"({"App":"2","version":"2.)" + std::to_string(i) + R"(","Content":"note","date":"2024/05/06",)"
                 R"("package":"old)" + std::to_string(i) + R"(.deb","sha256":")" + std::string(64, '0') + R"("},)";
    notes += R"({"App":"2","version":"3.0","Content":"note","date":"2024/05/06","package":"pkg.deb","sha256":")" +
             digest + R"("})";
    std::ofstream(path, std::ios::binary) << "package bytes";
    EXPECT_EQ(ExpectedPackageDigest("[" + notes + "]", "pkg.deb"), digest);
    EXPECT_EQ(VerifyUpdatePackage(path, "[" + notes + "]", "pkg.deb"), PackageCheck::Verified);
    EXPECT_EQ(ExpectedPackageDigest("[" + notes + JsonFlood() + "]", "pkg.deb"), "");
    EXPECT_EQ(VerifyUpdatePackage(path, "[" + notes + JsonFlood() + "]", "pkg.deb"), PackageCheck::NoDigest);
    EXPECT_FALSE(std::ifstream(path).good()) << "a package without its digest is deleted";
}

TEST_F(StartUpdateTest, RejectedPackageIsNeverOpenedAndTellsTheMember)
{
    int opened = 0;
    UpdateUI::Shell().openWithSystem = [&](const std::string&) { return ++opened > 0; };
    Open();
    // No data center here: nothing vouches for the package.
    UIMessage saved = UIMessage::WithText(UpdateDownloader::AllSaved, UpdateUI::PackageName(), 0);
    manager->SendMessage(saved);
    EXPECT_EQ(opened, 0);
    Frames(0.05f, 4); // the box fades in
    EXPECT_EQ(g_signInScreens, 0);
    Key(VKey::Return); // the "fail" box closes and the sign-in screen opens
    Frames(0.1f, 4);
    EXPECT_EQ(g_signInScreens, 1);
}

} // namespace
