#include "engine/files/iosFileSystem.h"
#include "engine/settings/PasswordStore.h"
#include "engine/settings/Profile.h"
#include "engine/tables/BrokerPreset.h"
#include "engine/tables/EtfPreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/Geometry.h"
#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallStockMinuteKBarStomp.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStockStompClient.h"
#include "net/PlendorStomp.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "net/SubscribedStock.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/RealtimeFeeds.h"
#include "screens/frame/WebImageCache.h"
#include "support/PrivateKeyring.h"
#include "support/TempDir.h"
#include "ui/ChartPalette.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string MediaFolder()
{
    return std::filesystem::absolute("media").string();
}

} // namespace

// Tables refreshed into the documents folder replace the shipped ones; a
// missing or broken copy gives the shipped table back, never an empty one,
// and shut-down saves the profile with the refresh marked for another try.
TEST(StartupTest, RefreshedTablesFallBackToTheShippedOnesAndShutDownSavesTheProfile)
{
    ASSERT_TRUE(std::filesystem::exists(MediaFolder() + "/stock.txt")) << "run from the source folder";
    TempDir documents;
    documents.Write("user_profile.xml", "<Profile>\r\n<LastUpdateTime>2025/03/10 08:00:00</LastUpdateTime>\r\n"
                                        "<LastBrokersUpdateTime>2025/03/10</LastBrokersUpdateTime>\r\n"
                                        "<ShowBrowseNum>4</ShowBrowseNum>\r\n</Profile>\r\n");
    // A good refreshed broker table of one row; no refreshed stock table; an
    // ETF table without a single record.
    const std::string brokers = ReadFile(MediaFolder() + "/broker.txt");
    const size_t secondLine = brokers.find('\n', brokers.find('\n') + 1);
    ASSERT_NE(secondLine, std::string::npos);
    documents.Write("broker.txt", brokers.substr(0, secondLine + 1));
    documents.Write("etf.txt", "garbage\n");

    iosFileSystem::Init(documents.Path(), MediaFolder(), true);
    AppStartup(MediaFolder(), documents.Path());
    EXPECT_EQ(GetDocumentsPath(), documents.Path());
    // The first screen needs the texts only; the market tables come after
    // its first frame.
    EXPECT_GT(StringPreset::Table().Count(), 0);
    EXPECT_EQ(StockPreset::Table().Count(), 0);
    FinishAppStartup();
    EXPECT_EQ(BrokerPreset::Table().Count(), 1);
    EXPECT_GT(StockPreset::Table().Count(), 100);
    EXPECT_GT(EtfPreset::Table().Count(), 0);
    EXPECT_GT(StringPreset::Table().Count(), 0);
    ASSERT_NE(Profile::Current, nullptr);
    Profile::Current->ShowBrowseNum = 9;
    AppShutdown();

    EXPECT_EQ(StockPreset::Table().Count(), 0);
    const std::string saved = ReadFile(documents / "user_profile.xml");
    EXPECT_NE(saved.find("<ShowBrowseNum>9</ShowBrowseNum>"), std::string::npos);
    EXPECT_NE(saved.find("<LastUpdateTime></LastUpdateTime>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<LastBrokersUpdateTime>2025/03/10</LastBrokersUpdateTime>"), std::string::npos);
    // A second shut-down does nothing.
    AppShutdown();
}

// The program's feed clients: start-up makes the idle pools (no connection),
// a daily reset closes them and keeps them, shut-down destroys them.
TEST(StartupTest, TheFeedPoolsLiveFromStartUpToShutDown)
{
    TempDir documents;
    iosFileSystem::Init(documents.Path(), MediaFolder(), true);
    RegisterRealtimeFeeds(&RealtimeFeeds::Instance());
    AppStartup(MediaFolder(), documents.Path());
    struct Pool {
        const char* name;
        size_t (*count)();
        size_t expected;
    };
    const Pool pools[] = {
        { "futures", [] { return LumenfallFuturePool().Clients().size(); }, 10 },
        { "bonds", [] { return LumenfallCBStockPool().Clients().size(); }, 30 },
        { "stocks", [] { return LumenfallStockPool().Clients().size(); }, 30 },
        { "minute bars", [] { return MinuteKBarPool().Clients().size(); }, 30 },
        { "best five", [] { return NydraStockPool().Clients().size(); }, 30 },
        { "partner", [] { return PlendorPool().Clients().size(); }, 30 },
    };
    for (const Pool& pool : pools)
        EXPECT_EQ(pool.count(), pool.expected) << pool.name;
    AppTick();
    DailyReset();
    for (const Pool& pool : pools)
        EXPECT_EQ(pool.count(), pool.expected) << pool.name << " after a reset";
    AppShutdown();
    for (const Pool& pool : pools)
        EXPECT_EQ(pool.count(), 0u) << pool.name << " after shut-down";
    UnregisterRealtimeFeeds(&RealtimeFeeds::Instance());
}

// The chart colours are read with the display texts at start-up, before any
// screen, and read again when the language is chosen: every chart painter
// draws with them, none with the black they start as.
TEST(StartupTest, TheChartColoursComeWithTheTextsAndAgainOnALanguageChange)
{
    TempDir documents;
    iosFileSystem::Init(documents.Path(), MediaFolder(), true);
    ChartPalette& palette = ChartPalette::Instance();
    palette.Reset();
    AppStartup(MediaFolder(), documents.Path());
    const VCColor opaqueBlack { 0, 0, 0, 1 };
    for (size_t i = 0; i < ChartPalette::kSize; ++i) {
        const ColorRGBA text = ParseColor(GetText(ChartPalette::kFirstText + int32_t(i)));
        EXPECT_EQ(palette.Get(i), (VCColor { text.r, text.g, text.b, text.a })) << "entry " << i;
        EXPECT_NE(palette.Get(i), opaqueBlack) << "entry " << i;
    }
    EXPECT_EQ(ChartPalette::ColourText(ChartPalette::kBias), GetText(7033)) << "BIAS takes 7033, never +DI's 7026";

    auto* bias = dynamic_cast<StringPreset*>(StringPreset::Table().FindById(7033));
    ASSERT_NE(bias, nullptr);
    bias->Text = bias->TextTC = bias->TextSC = "#102030";
    ChooseLanguage("zh", "TW");
    EXPECT_EQ(palette.Get(ChartPalette::kBias), (VCColor { 0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1 }));
    AppShutdown();
    palette.Reset();
}

// Start-up sets the web picture cache up: pictures download over the
// program's connection into the caches folder, and the photo editor's
// working file is there too, never a bare name in the working folder.
TEST(StartupTest, WebPicturesDownloadOverTheProgramsConnectionIntoTheCachesFolder)
{
    TempDir documents, home;
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const std::string kept = oldCache ? oldCache : "";
    setenv("XDG_CACHE_HOME", home.Path().c_str(), 1);
    iosFileSystem::Init(documents.Path(), MediaFolder(), true);
    AppStartup(MediaFolder(), documents.Path());
    const std::string folder = home.Path() + "/stockclient/";
    const std::string crop = ImageCachePath("crop_image.jpg");
    EXPECT_EQ(crop.rfind(folder, 0), 0u) << crop;
    EXPECT_EQ(crop.substr(crop.size() - 4), ".jpg");

    ASSERT_NE(GetHttpConnection(), nullptr);
    const std::string url = "http://127.0.0.1:9/news/picture.png";
    VCBitmap* picture = nullptr;
    RefPtr<HTTPRequest> request;
    EXPECT_FALSE(LoadWebImage(url, ImageCachePath(url), picture, request, false));
    ASSERT_TRUE(request) << "no connection to download over";
    EXPECT_EQ(request->filePath.rfind(folder, 0), 0u) << request->filePath;
    AppShutdown();
    if (oldCache)
        setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

// Start-up installs the password store before the profile loads: a password
// the member chose to remember goes to the desktop keyring when a Secret
// Service answers on the session bus, and the next start reads it back.
// Without a bus it is kept nowhere: no file beside the profile, and the next
// start has the account and the choice but asks for the password. It is
// never in the profile file.
TEST(StartupTest, TheRememberedPasswordGoesToTheKeyringWhenOneAnswersElseNowhere)
{
    ASSERT_TRUE(PrivateKeyring::Installed()) << "dbus-daemon or gnome-keyring-daemon is not installed";
    for (const bool keyringRuns : { true, false }) {
        SCOPED_TRACE(keyringRuns ? "a Secret Service on the bus" : "no session bus");
        PrivateKeyring session;
        if (keyringRuns)
            ASSERT_TRUE(session.Start());
        else
            session.WithoutBus();
        TempDir documents;
        iosFileSystem::Init(documents.Path(), MediaFolder(), true);
        AppStartup(MediaFolder(), documents.Path());
        EXPECT_NE(GetPasswordStore(), nullptr);
        ASSERT_NE(Profile::Current, nullptr);
        Profile::Current->SaveAccount = Profile::Current->SavePassword = true;
        Profile::Current->Account = "0912345678";
        Profile::Current->Password = "s3cret-pw";
        AppShutdown();
        EXPECT_EQ(GetPasswordStore(), nullptr);

        EXPECT_FALSE(std::filesystem::exists(documents / "user_profile.secret"));
        EXPECT_EQ(ReadFile(documents / "user_profile.xml").find("s3cret-pw"), std::string::npos);
        iosFileSystem::Init(documents.Path(), MediaFolder(), true);
        AppStartup(MediaFolder(), documents.Path());
        ASSERT_NE(Profile::Current, nullptr);
        EXPECT_EQ(Profile::Current->Password, keyringRuns ? "s3cret-pw" : "");
        EXPECT_EQ(Profile::Current->Account, "0912345678");
        EXPECT_TRUE(Profile::Current->SavePassword);
        AppShutdown();
    }
}
