/*
 * Loads settings texts through ServiceSettings and checks what the getters then return: defaults,
 * overrides, fallbacks for bad values, and the messages for files or keys that are wrong. The
 * settings are shared by the whole process and a Load replaces what the previous one left, so
 * tests that depend on them load a file of their own first, using an absent one to get the
 * defaults. The death test instead needs a process in which nothing was loaded yet. The last test
 * opens files by relative path and so must run from the directory that holds media and demo.
 */
#include "engine/settings/ServiceConstants.h"
#include "engine/settings/ServiceSettings.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Mixes good values with ones that must be refused: an ftp address for a feed, a lecturer code
// containing &, and a negative time-out. Some good values have blanks around them or lack a
// closing slash, to show how they are tidied. Several tests share this text, so a change here
// affects all of their expectations.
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
    // The suffix is the version from its last dot on, so this line and the one above change
    // together.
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
    // Three feeds share one default address. They are compared by text, so the getters need not
    // return the same pointer.
    EXPECT_STREQ(GetNydraStockFeedUrl(), GetLumenfallStockFeedUrl());
    EXPECT_STREQ(GetNydraExponentFeedUrl(), GetLumenfallStockFeedUrl());
    EXPECT_STREQ(GetLumenfallFutureFeedUrl(), "ws://127.0.0.1:8080/nydra2-taifex/portfolio/websocket");
    EXPECT_STREQ(GetVoxaFeedUrl(), "ws://127.0.0.1:8080/voxaWebSocket/portfolio/websocket/");
    EXPECT_STREQ(GetTestTradeServerUrl(), "http://127.0.0.1:8080/trade/");
    EXPECT_STREQ(GetHarvelixAdminUrl(), "http://127.0.0.1:8080/HarvelixAdmin/admin/index.do?memberToken=");
    EXPECT_STREQ(GetLecturerCoursesUrlEdition0(), "http://127.0.0.1:8080/lecturer/courseList.do?lecturer_id=DEMO000");
    // These two feeds have no default on the local service; an empty text stands for no address.
    EXPECT_STREQ(GetMarlowenFeedUrl(), "");
    EXPECT_STREQ(GetAltavoFeedUrl(), "");
    EXPECT_STREQ(GetProductIdEdition1(), "A03");
    EXPECT_STREQ(GetProductIdEdition6(), "A04");
    // For these two ids only the length is checked, 20 and 17 characters, so their default text
    // may change as long as its size does not.
    EXPECT_EQ(std::strlen(GetProductIdEdition0()), 20u);
    EXPECT_EQ(std::strlen(GetNydraAppId()), 17u);

    // EXPECT_STREQ tells a null pointer from an empty text, so this also requires that a getter
    // without a configured secret returns a real, empty string.
    for (const char* secret : { GetNydraAppSecret(), GetSetharyAppSecret(), GetPlendorAppSecret(), GetVoxaAppSecret(),
             GetMarlowenAppSecret(), GetKortivaAppSecret(), GetPelmoroAppSecret(), GetAltavoAppSecret(),
             GetTradeStateAppSecret() })
        EXPECT_STREQ(secret, "");

    // HTTP: the system store, nothing pinned, 64 MiB replies, 60 s.
    EXPECT_STREQ(GetHttpCertificateFile(), "");
    EXPECT_STREQ(GetPinnedApiHost(), "");
    // 64 shifted left by 20 is 67108864 bytes. The cast makes the shift 64 bits wide, so raising
    // the figure here does not overflow an int.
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
    // The origin in the file already ends in a slash and the service's path is joined to it
    // without a second one.
    EXPECT_STREQ(GetKortivaApiBase(), "https://api.example.net/KortivaApi/");
    // The service's own base wins over WebOrigin, which would have given an address on
    // api.example.net.
    EXPECT_STREQ(GetVoxaApiBase(), "https://voxa.example.net/voxaApi/") << "a base gets its closing /";
    EXPECT_STREQ(GetPlendorFeedUrl(), "wss://feed.example.net/PlendorWebSocket/chat/websocket");
    // The fallback is not the built-in local address: the refused ftp value gives way to the one
    // formed from FeedOrigin, so the host is still feed.example.net.
    EXPECT_STREQ(GetLumenfallFutureFeedUrl(), "wss://feed.example.net/nydra2-taifex/portfolio/websocket")
        << "a value that is not a feed address falls back";
    EXPECT_EQ(GetFeedHeartBeatSeconds(), 25);
    EXPECT_STREQ(GetNydraAppId(), "12345678901234567");
    // The value stands on a line of its own in the file; the line breaks and indentation around it
    // are not part of the secret.
    EXPECT_STREQ(GetNydraAppSecret(), "0123456789abcdef0123456789abcdef");
    // Setting one application's secret leaves the others empty.
    EXPECT_STREQ(GetVoxaAppSecret(), "");
    EXPECT_STREQ(GetProductIdEdition2(), "11112222333344445555");
    EXPECT_STREQ(GetLecturerCoursesUrlEdition3(), "https://academy.example.net/lecturer/courseList.do?lecturer_id=ABC1234");
    // Only the code falls back, to DEMO004; the host still comes from AcademyOrigin. The file's
    // value decodes to x&y=1, which would have added a second parameter to the query.
    EXPECT_STREQ(GetLecturerCoursesUrlEdition4(), "https://academy.example.net/lecturer/courseList.do?lecturer_id=DEMO004")
        << "a code that could change the query is refused";
    EXPECT_STREQ(GetDailyCourseGroupId(), "20990101000001");
    EXPECT_STREQ(GetHarvelixAdminUrl(), "https://admin.example.net/HarvelixAdmin/admin/index.do?memberToken=");
    EXPECT_EQ(GetHttpReplyCapBytes(), 1048576);
    EXPECT_EQ(GetHttpTimeoutSeconds(), 60) << "a time-out below 1 s falls back";
    EXPECT_STREQ(GetSignInOrigins(), "https://api.example.net") << "the origin of the sign-in pages";
    // 0 is a valid edition and must not be taken for a missing value, which would give 2.
    EXPECT_EQ(GetSignInEdition(), 0);
}

TEST(ServiceConstants, SignInEditionOutsideTheFamilyFallsBackToTheDefault)
{
    TempDir dir;
    // One value above the range, one below it, one with trailing text, one empty and one too large
    // for a 64-bit integer. All must give the default and none may be clamped or cut to its
    // leading digits: "3x" gives 2, not 3.
    for (const char* value : { "7", "-1", "3x", "", "99999999999999999999" }) {
        SCOPED_TRACE(value);
        const std::string text = std::string("<Settings><SignInEdition>") + value + "</SignInEdition></Settings>";
        // The same file is rewritten on each round, so Load must read it again and not rely on
        // having seen the path before.
        ASSERT_TRUE(ServiceSettings::Load(dir.Write("edition.xml", text)));
        EXPECT_EQ(GetSignInEdition(), 2);
    }
    // Blanks around the number are accepted, and 6 is the highest edition, as 7 was refused above.
    ASSERT_TRUE(ServiceSettings::Load(dir.Write("edition.xml", "<Settings><SignInEdition> 6 </SignInEdition></Settings>")));
    EXPECT_EQ(GetSignInEdition(), 6);
}

TEST(ServiceConstants, TextsOutliveAReload)
{
    TempDir dir;
    ASSERT_TRUE(ServiceSettings::Load(dir.Write("settings.xml", kSettings)));
    // Raw pointers are kept across the next Load on purpose. Callers may hold a getter's result
    // for as long as they like, so a reload must not free or overwrite texts already handed out.
    const char* secret = GetNydraAppSecret();
    const char* base = GetKortivaApiBase();
    ASSERT_TRUE(ServiceSettings::Load(dir / "absent.xml"));
    // The getter now gives the default while the old pointer below still reads the old text, so
    // the two must be separate storage.
    EXPECT_STREQ(GetNydraAppSecret(), "");
    EXPECT_STREQ(secret, "0123456789abcdef0123456789abcdef");
    EXPECT_STREQ(base, "https://api.example.net/KortivaApi/");
}

// A file that does not read says where and why, and leaves the defaults.
TEST(ServiceConstants, BadFilesSayTheirLineAndReasonAndLeaveTheDefaults)
{
    TempDir dir;
    const struct {
        const char* text;
        const char* fault; // after "PATH:"
    } cases[] = {
        { "<Settings>\n  <WebOrigin>https://x.example.net</Settings>\n",
            "2: <WebOrigin> (line 2) is not closed: </WebOrigin> must come before </Settings>" },
        { "<?xml version=\"1.0\"?>\n<Settings>\n  <WebOrigin>https://x.example.net</WebOrigin>\n",
            "4: <Settings> is not closed" },
        { "<Other><WebOrigin>https://x.example.net</WebOrigin></Other>", "1: the root element is <Other>, not <Settings>" },
        { "not xml at all", "1: text outside a setting: \"not xml at all\"" },
        { "", "1: no <Settings> element" },
        { "<Settings>\n\n<WebOrigin a='1'>https://x.example.net</WebOrigin></Settings>",
            "3: attributes are not read: <WebOrigin a='1'> (elements only, as <Name>value</Name>)" },
        { "<Settings>\n<!-- open\n<WebOrigin>https://x.example.net</WebOrigin></Settings>",
            "2: a comment (<!--) is not closed with -->" },
        { "<Settings>\n<HarvelixAdminUrl>https://x.example.net/?a=1&b=2</HarvelixAdminUrl>\n</Settings>",
            "2: in <HarvelixAdminUrl>, \"&\" is written \"&amp;\"" },
        { "<Settings>\n<WebOrigin><Host>x</Host></WebOrigin>\n</Settings>",
            "2: <WebOrigin> holds \"<Host>x</Host></WebOrigi...\": a setting holds text only" },
        { "<Settings>\n<WebOrigin>https://a.example.net</WebOrigin>\n<WebOrigin>https://b.example.net</WebOrigin>\n"
          "</Settings>",
            "3: WebOrigin is set twice (first on line 2)" },
        { "<Settings></Settings>\n<WebOrigin>https://x.example.net</WebOrigin>", "2: an element after </Settings>" },
        { "<Settings>\n<WebOrigin>https://x.example.net</WebOrigin\n", "2: <WebOrigin> (line 2) is not closed: "
                                                                      "</WebOrigin> must come before </WebOrigin" },
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.text);
        const std::string path = dir.Write("bad.xml", bad.text);
        std::string fault;
        EXPECT_FALSE(ServiceSettings::Load(path, &fault));
        // The message begins with path and line separated by colons, the form in which many tools
        // report a position.
        EXPECT_EQ(fault, path + ":" + bad.fault);
        // A fault discards the whole file, including settings read before it: in the case where
        // WebOrigin is set twice, the first address was valid and still must not take effect.
        EXPECT_STREQ(GetManagementApiBase(), "http://127.0.0.1:8080/");
        EXPECT_TRUE(ServiceSettings::KeyLines().empty());
    }
    std::string fault;
    // A folder cannot be read as text, so its message has no line number and the path is followed
    // directly by the reason.
    EXPECT_FALSE(ServiceSettings::Load(dir.Path(), &fault)) << "a folder is not a settings file";
    EXPECT_EQ(fault, dir.Path() + ": not a settings file (a folder, a device or over 1 MiB)");
}

// What a file that reads may hold besides settings, as the example does.
TEST(ServiceConstants, DeclarationCommentsAndEmptyTagsRead)
{
    TempDir dir;
    // Gathers the variations that must be accepted: a byte order mark, single quotes in the
    // declaration, a > inside a comment, blanks before the end of a tag, a self-closed element,
    // and a comment after the root.
    const std::string path = dir.Write("fine.xml", "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\n"
                                                   "<!-- a > inside -->\n<Settings >\n"
                                                   "  <HarvelixAdminUrl>https://a.example.net/?a=1&amp;b=2</HarvelixAdminUrl>\n"
                                                   "  <!-- between -->\n  <VideoPlayerPage />\n  <WebOrigin>http://a.example.net</WebOrigin >\n"
                                                   "  <NydraAppSecret></NydraAppSecret>\n</Settings>\n<!-- after -->\n");
    std::string fault;
    ASSERT_TRUE(ServiceSettings::Load(path, &fault)) << fault;
    EXPECT_STREQ(GetHarvelixAdminUrl(), "https://a.example.net/?a=1&b=2");
    EXPECT_STREQ(GetNydraAppSecret(), "");
    EXPECT_STREQ(GetManagementApiBase(), "http://a.example.net/");
    const std::vector<std::pair<std::string, int>> lines = { { "HarvelixAdminUrl", 4 }, { "VideoPlayerPage", 6 },
        { "WebOrigin", 7 }, { "NydraAppSecret", 8 } };
    EXPECT_EQ(ServiceSettings::KeyLines(), lines);
    EXPECT_TRUE(UnknownSettings().empty());
}

// A mistyped key is not read; it is named with its line and the key meant.
TEST(ServiceConstants, UnknownKeysAreNamedWithTheNearestKnownOne)
{
    TempDir dir;
    const std::string path = dir.Write("typo.xml", "<Settings>\n  <WebOrign>https://x.example.net</WebOrign>\n"
                                                   "  <NydraAppId>1</NydraAppId>\n"
                                                   "  <HttpTimeoutSecs>30</HttpTimeoutSecs>\n"
                                                   "  <tradingenabled>1</tradingenabled>\n</Settings>\n");
    // Unknown keys do not make the load fail; they are reported separately by UnknownSettings.
    ASSERT_TRUE(ServiceSettings::Load(path));
    // The last entry differs from the known key in its capitals alone, so names are matched
    // exactly and the suggestion is what bridges the difference.
    const std::vector<std::string> expected = {
        path + ":2: unknown setting WebOrign (did you mean WebOrigin?)",
        path + ":4: unknown setting HttpTimeoutSecs (did you mean HttpTimeoutSeconds?)",
        path + ":5: unknown setting tradingenabled (did you mean TradingEnabled?)",
    };
    EXPECT_EQ(UnknownSettings(), expected);
    EXPECT_STREQ(GetManagementApiBase(), "http://127.0.0.1:8080/") << "the mistyped origin is not read";
}

// Without an explicit load the first getter reads the file named by the
// environment. Runs in a fresh process so no earlier load counts.
TEST(ServiceConstantsDeathTest, EnvironmentNamesTheFile)
{
    // In this style the child runs the test program again from its start instead of continuing a
    // fork of this process, which would carry over settings loaded by earlier tests. The lines
    // above the exit check run in the child too, so it writes a file of its own.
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

// The shipped example names every key the program reads and no other, states
// the defaults of the addresses and ids, and holds what the local demo
// service's client settings hold, so that copied into place it signs in there.
TEST(ServiceConstants, ExampleFileHoldsEveryKeyTheDefaultsAndTheDemosSecrets)
{
    TempDir dir;
    // Clears whatever an earlier test loaded, so the array below holds true defaults.
    ASSERT_TRUE(ServiceSettings::Load(dir / "absent.xml"));
    // The two arrays are compared by index, so they must list the same getters in the same order.
    // Numbers are turned into text to fit in one array.
    std::string defaults[] = { GetManagementApiBase(), GetNydraReportApiBase(), GetLumenfallStockFeedUrl(),
        GetVoxaFeedUrl(), GetTestTradeFeedUrl(), GetHarvelixAdminUrl(), GetTradeStateAppId(), GetProductIdEdition4(),
        GetDefaultProductId(), GetLecturerCoursesUrlEdition6(), std::to_string(GetSignInEdition()),
        GetVideoPageBase(), std::to_string(IsTradingEnabled()) };
    std::string fault;
    ASSERT_TRUE(ServiceSettings::Load("media/settings.example.xml", &fault)) << fault;
    std::string example[] = { GetManagementApiBase(), GetNydraReportApiBase(), GetLumenfallStockFeedUrl(),
        GetVoxaFeedUrl(), GetTestTradeFeedUrl(), GetHarvelixAdminUrl(), GetTradeStateAppId(), GetProductIdEdition4(),
        GetDefaultProductId(), GetLecturerCoursesUrlEdition6(), std::to_string(GetSignInEdition()),
        GetVideoPageBase(), std::to_string(IsTradingEnabled()) };
    for (size_t i = 0; i < std::size(defaults); ++i)
        EXPECT_EQ(example[i], defaults[i]);
    // No unknown key here and no missing key in the loop below together mean that the example's
    // keys are exactly the known ones.
    EXPECT_TRUE(UnknownSettings().empty());
    std::set<std::string> keys;
    for (const auto& [key, line] : ServiceSettings::KeyLines())
        keys.insert(key);
    for (const std::string& key : KnownSettingKeys())
        EXPECT_EQ(keys.count(key), 1u) << key << " is not in the example";
    // The example's values are copied out now because the next Load replaces them.
    std::map<std::string, std::string> values;
    for (const std::string& key : keys)
        values[key] = ServiceSettings::Get(key.c_str(), "");

    ASSERT_TRUE(ServiceSettings::Load("demo/client_settings.xml", &fault)) << fault;
    EXPECT_TRUE(UnknownSettings().empty());
    // The comparison runs over the demo's keys, so the demo file may leave settings out but may
    // not disagree on one it has. Since its keys are all known and the example holds each known
    // key, the lookup in values finds an entry for each.
    for (const auto& [key, line] : ServiceSettings::KeyLines()) {
        // The demo's own settings turn the trading screen on.
        if (key != "TradingEnabled") {
            EXPECT_EQ(values[key], ServiceSettings::Get(key.c_str(), "")) << key;
        }
    }
}

} // namespace
