#include "engine/settings/ServiceConstants.h"
#include "engine/settings/ServiceSettings.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const char kSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Settings>
  <!-- every web service on one host -->
  <WebOrigin>https://api.example.net/</WebOrigin>
  <FeedOrigin>wss://feed.example.net</FeedOrigin>
  <VoxaApiBase>https://voxa.example.net/voxaApi</VoxaApiBase>
  <FutureFeedUrl>ftp://wrong.example.net/x</FutureFeedUrl>
  <FeedHeartBeatSeconds>25</FeedHeartBeatSeconds>
  <NydraAppId>12345678901234567</NydraAppId>
  <NydraAppSecret>
    0123456789abcdef0123456789abcdef
  </NydraAppSecret>
  <ProductIdEdition2>11112222333344445555</ProductIdEdition2>
  <AcademyOrigin>https://academy.example.net</AcademyOrigin>
  <LecturerCodeEdition3>ABC1234</LecturerCodeEdition3>
  <LecturerCodeEdition4>x&amp;y=1</LecturerCodeEdition4>
  <DailyCourseGroupId> 20990101000001 </DailyCourseGroupId>
  <HarvelixAdminUrl>https://admin.example.net/HarvelixAdmin/admin/index.do?memberToken=</HarvelixAdminUrl>
  <HttpReplyCapBytes>1048576</HttpReplyCapBytes>
  <HttpTimeoutSeconds>-5</HttpTimeoutSeconds>
  <SignInEdition>0</SignInEdition>
</Settings>
)";

TEST(ServiceConstants, BuildTexts)
{
    EXPECT_STREQ(GetAppVersion(), "6.29.1");
    EXPECT_STREQ(GetAppVersionSuffix(), ".1");
    EXPECT_STREQ(GetProductTitle(), "Zentrik Valdorim");
    EXPECT_STREQ(GetInstallerPackageName(), "Voxarion-signed.pkg");
}

TEST(ServiceConstants, DefaultsPointAtTheLocalDemoServiceAndHoldNoSecret)
{
    TempDir dir;
    ASSERT_TRUE(ServiceSettings::Load(dir / "absent.xml")) << "a missing file leaves the defaults";
    EXPECT_STREQ(GetManagementApiBase(), "http://127.0.0.1:8080/");
    EXPECT_STREQ(GetNydraReportApiBase(), "http://127.0.0.1:8080/nydra2-api/");
    EXPECT_STREQ(GetLumenfallStockFeedUrl(), "ws://127.0.0.1:8080/nydra2-realtime/portfolio/websocket");
    EXPECT_STREQ(GetNydraStockFeedUrl(), GetLumenfallStockFeedUrl());
    EXPECT_STREQ(GetNydraExponentFeedUrl(), GetLumenfallStockFeedUrl());
    EXPECT_STREQ(GetLumenfallFutureFeedUrl(), "ws://127.0.0.1:8080/nydra2-taifex/portfolio/websocket");
    EXPECT_STREQ(GetVoxaFeedUrl(), "ws://127.0.0.1:8080/voxaWebSocket/portfolio/websocket/");
    EXPECT_STREQ(GetTestTradeServerUrl(), "http://127.0.0.1:8080/trade/");
    EXPECT_STREQ(GetHarvelixAdminUrl(), "http://127.0.0.1:8080/HarvelixAdmin/admin/index.do?memberToken=");
    EXPECT_STREQ(GetLecturerCoursesUrlEdition0(), "http://127.0.0.1:8080/lecturer/courseList.do?lecturer_id=DEMO000");
    EXPECT_STREQ(GetMarlowenFeedUrl(), "");
    EXPECT_STREQ(GetAltavoFeedUrl(), "");
    EXPECT_STREQ(GetProductIdEdition1(), "A03");
    EXPECT_STREQ(GetProductIdEdition6(), "A04");
    EXPECT_EQ(std::strlen(GetProductIdEdition0()), 20u);
    EXPECT_EQ(std::strlen(GetNydraAppId()), 17u);

    for (const char* secret : { GetNydraAppSecret(), GetSetharyAppSecret(), GetPlendorAppSecret(), GetVoxaAppSecret(),
             GetMarlowenAppSecret(), GetKortivaAppSecret(), GetPelmoroAppSecret(), GetAltavoAppSecret(),
             GetTradeStateAppSecret() })
        EXPECT_STREQ(secret, "");

    // HTTP: the system store, nothing pinned, 64 MiB replies, 60 s.
    EXPECT_STREQ(GetHttpCertificateFile(), "");
    EXPECT_STREQ(GetPinnedApiHost(), "");
    EXPECT_EQ(GetHttpReplyCapBytes(), int64_t(64) << 20);
    EXPECT_EQ(GetHttpTimeoutSeconds(), 60);
    EXPECT_STREQ(GetUpdateFilesBase(), "http://127.0.0.1:8080/files/");
    // Web views: the sign-in window keeps to the sign-in pages' origin.
    EXPECT_STREQ(GetSignInOrigins(), "http://127.0.0.1:8080");
    EXPECT_EQ(GetWebViewTimeoutSeconds(), 15);
    EXPECT_EQ(GetFeedHeartBeatSeconds(), 10);
    EXPECT_EQ(GetSignInEdition(), 2);

    // Every base ends in "/" so request paths append directly.
    for (const char* base : { GetManagementApiBase(), GetNydraReportApiBase(), GetSetharyApiBase(), GetPlendorApiBase(),
             GetVoxaApiBase(), GetMarlowenApiBase(), GetKortivaApiBase(), GetPelmoroApiBase(), GetAltavoApiBase(),
             GetUpdateFilesBase(), GetGraphApiBase(), GetSignInPageBase() })
        EXPECT_EQ(base[std::strlen(base) - 1], '/') << base;
    EXPECT_STREQ(GetMemberEnvelopeCut(), "") << "the envelope cut is agreed per deployment";
    EXPECT_STREQ(GetDailyCourseGroupId(), "") << "the daily notes' course group is agreed per deployment";
}

TEST(ServiceConstants, SettingsFileOverrides)
{
    TempDir dir;
    ASSERT_TRUE(ServiceSettings::Load(dir.Write("settings.xml", kSettings)));
    EXPECT_STREQ(GetManagementApiBase(), "https://api.example.net/");
    EXPECT_STREQ(GetKortivaApiBase(), "https://api.example.net/KortivaApi/");
    EXPECT_STREQ(GetVoxaApiBase(), "https://voxa.example.net/voxaApi/") << "a base gets its closing /";
    EXPECT_STREQ(GetPlendorFeedUrl(), "wss://feed.example.net/PlendorWebSocket/chat/websocket");
    EXPECT_STREQ(GetLumenfallFutureFeedUrl(), "wss://feed.example.net/nydra2-taifex/portfolio/websocket")
        << "a value that is not a feed address falls back";
    EXPECT_EQ(GetFeedHeartBeatSeconds(), 25);
    EXPECT_STREQ(GetNydraAppId(), "12345678901234567");
    EXPECT_STREQ(GetNydraAppSecret(), "0123456789abcdef0123456789abcdef");
    EXPECT_STREQ(GetVoxaAppSecret(), "");
    EXPECT_STREQ(GetProductIdEdition2(), "11112222333344445555");
    EXPECT_STREQ(GetLecturerCoursesUrlEdition3(), "https://academy.example.net/lecturer/courseList.do?lecturer_id=ABC1234");
    EXPECT_STREQ(GetLecturerCoursesUrlEdition4(), "https://academy.example.net/lecturer/courseList.do?lecturer_id=DEMO004")
        << "a code that could change the query is refused";
    EXPECT_STREQ(GetDailyCourseGroupId(), "20990101000001");
    EXPECT_STREQ(GetHarvelixAdminUrl(), "https://admin.example.net/HarvelixAdmin/admin/index.do?memberToken=");
    EXPECT_EQ(GetHttpReplyCapBytes(), 1048576);
    EXPECT_EQ(GetHttpTimeoutSeconds(), 60) << "a time-out below 1 s falls back";
    EXPECT_STREQ(GetSignInOrigins(), "https://api.example.net") << "the origin of the sign-in pages";
    EXPECT_EQ(GetSignInEdition(), 0);
}

TEST(ServiceConstants, SignInEditionOutsideTheFamilyFallsBackToTheDefault)
{
    TempDir dir;
    for (const char* value : { "7", "-1", "3x", "", "99999999999999999999" }) {
        SCOPED_TRACE(value);
        const std::string text = std::string("<Settings><SignInEdition>") + value + "</SignInEdition></Settings>";
        ASSERT_TRUE(ServiceSettings::Load(dir.Write("edition.xml", text)));
        EXPECT_EQ(GetSignInEdition(), 2);
    }
    ASSERT_TRUE(ServiceSettings::Load(dir.Write("edition.xml", "<Settings><SignInEdition> 6 </SignInEdition></Settings>")));
    EXPECT_EQ(GetSignInEdition(), 6);
}

TEST(ServiceConstants, TextsOutliveAReload)
{
    TempDir dir;
    ASSERT_TRUE(ServiceSettings::Load(dir.Write("settings.xml", kSettings)));
    const char* secret = GetNydraAppSecret();
    const char* base = GetKortivaApiBase();
    ASSERT_TRUE(ServiceSettings::Load(dir / "absent.xml"));
    EXPECT_STREQ(GetNydraAppSecret(), "");
    EXPECT_STREQ(secret, "0123456789abcdef0123456789abcdef");
    EXPECT_STREQ(base, "https://api.example.net/KortivaApi/");
}

TEST(ServiceConstants, BadFilesLeaveTheDefaults)
{
    TempDir dir;
    for (const char* text : { "<Settings><WebOrigin>https://x.example.net</Settings>",
             "<Other><WebOrigin>https://x.example.net</WebOrigin></Other>", "not xml at all",
             "<Settings><WebOrigin a='1'>https://x.example.net</WebOrigin></Settings>" }) {
        EXPECT_FALSE(ServiceSettings::Load(dir.Write("bad.xml", text))) << text;
        EXPECT_STREQ(GetManagementApiBase(), "http://127.0.0.1:8080/") << text;
    }
    EXPECT_FALSE(ServiceSettings::Load(dir.Path())) << "a folder is not a settings file";
}

// Without an explicit load the first getter reads the file named by the
// environment. Runs in a fresh process so no earlier load counts.
TEST(ServiceConstantsDeathTest, EnvironmentNamesTheFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    std::string path = dir.Write("env.xml", kSettings);
    EXPECT_EXIT(
        {
            setenv(ServiceSettings::kPathVariable, path.c_str(), 1);
            bool ok = ServiceSettings::DefaultPath() == path
                && std::strcmp(GetNydraAppSecret(), "0123456789abcdef0123456789abcdef") == 0;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace

namespace {

// The shipped example reads and states the defaults.
TEST(ServiceConstants, ExampleFileMatchesTheDefaults)
{
    TempDir dir;
    ASSERT_TRUE(ServiceSettings::Load(dir / "absent.xml"));
    std::string defaults[] = { GetManagementApiBase(), GetNydraReportApiBase(), GetLumenfallStockFeedUrl(),
        GetVoxaFeedUrl(), GetTestTradeFeedUrl(), GetHarvelixAdminUrl(), GetTradeStateAppId(), GetProductIdEdition4(),
        GetDefaultProductId(), GetLecturerCoursesUrlEdition6(), std::to_string(GetSignInEdition()),
        GetDailyCourseGroupId() };
    ASSERT_TRUE(ServiceSettings::Load("media/settings.example.xml"));
    std::string example[] = { GetManagementApiBase(), GetNydraReportApiBase(), GetLumenfallStockFeedUrl(),
        GetVoxaFeedUrl(), GetTestTradeFeedUrl(), GetHarvelixAdminUrl(), GetTradeStateAppId(), GetProductIdEdition4(),
        GetDefaultProductId(), GetLecturerCoursesUrlEdition6(), std::to_string(GetSignInEdition()),
        GetDailyCourseGroupId() };
    for (size_t i = 0; i < std::size(defaults); ++i)
        EXPECT_EQ(example[i], defaults[i]);
    EXPECT_STREQ(GetNydraAppSecret(), "");
}

} // namespace
