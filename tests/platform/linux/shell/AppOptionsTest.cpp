#include "globalfunc/TaiwanTime.h"
#include "platform/linux/wiring/AppDelegate.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool Parse(std::vector<std::string> args, AppOptions& options, std::string& error)
{
    args.insert(args.begin(), "stockclient");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return ParseAppOptions(int(argv.size()), argv.data(), options, error);
}

} // namespace

// The end-to-end tests start the program with the demo service's fixed
// Taiwan time; a clock that cannot be read stops the start with the reason.
TEST(AppOptionsTest, TheClockIsATaiwanTimeOrTheStartIsRefused)
{
    AppOptions options;
    std::string error;
    ASSERT_TRUE(Parse({ "--size", "640x360", "--clock", "2024-05-06 10:30" }, options, error)) << error;
    EXPECT_EQ(options.clock, TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0));
    EXPECT_EQ(options.width, 640);

    AppOptions wallClock;
    ASSERT_TRUE(Parse({}, wallClock, error));
    EXPECT_EQ(wallClock.clock, 0);

    for (const char* bad : { "2024-05-06", "2024-05-06 10:30 extra", "2024-13-06 10:30", "2024-05-06 24:00",
                             "10:30 2024-05-06", "1969-12-31 23:59", "" }) {
        AppOptions refused;
        error.clear();
        EXPECT_FALSE(Parse({ "--clock", bad }, refused, error)) << bad;
        EXPECT_NE(error.find("--clock"), std::string::npos) << bad;
    }
    error.clear();
    AppOptions missing;
    EXPECT_FALSE(Parse({ "--clock" }, missing, error));

    // The soak's simulated day: the clock runs as fast as the service's.
    AppOptions fast;
    ASSERT_TRUE(Parse({ "--clock", "2024-05-06 09:00", "--clock-speed", "12.5" }, fast, error)) << error;
    EXPECT_EQ(fast.clockSpeed, 12.5);
    EXPECT_EQ(AppOptions().clockSpeed, 1);
    for (const char* bad : { "0", "-2", "fast", "1e9", "" }) {
        AppOptions refused;
        error.clear();
        EXPECT_FALSE(Parse({ "--clock-speed", bad }, refused, error)) << bad;
        EXPECT_NE(error.find("--clock-speed"), std::string::npos) << bad;
    }
}

// --help lists the options the program takes: each one it names, given a
// value of the kind it shows, is read; --help and --version only mark what
// to print.
TEST(AppOptionsTest, HelpListsOnlyOptionsTheProgramTakes)
{
    const std::map<std::string, std::string> samples = {
        { "", "" }, { "FILE", "x.xml" }, { "DIR", "media" }, { "WxH", "640x360" },
        { "\"YYYY-MM-DD HH:MM\"", "2024-05-06 10:30" }, { "N", "60" },
    };
    std::istringstream usage(AppUsage());
    std::vector<std::string> listed;
    for (std::string line; std::getline(usage, line);) {
        if (line.rfind("  --", 0) != 0)
            continue;
        const std::string left = line.substr(2, line.find("  ", 2) - 2);
        const size_t space = left.find(' ');
        const std::string name = left.substr(0, space);
        const std::string value = space == std::string::npos ? "" : left.substr(space + 1);
        ASSERT_TRUE(samples.count(value)) << line;
        std::vector<std::string> args { name };
        if (!value.empty())
            args.push_back(samples.at(value));
        AppOptions options;
        std::string error;
        EXPECT_TRUE(Parse(args, options, error)) << line << ": " << error;
        EXPECT_EQ(options.help, name == "--help") << line;
        EXPECT_EQ(options.version, name == "--version") << line;
        listed.push_back(name);
    }
    EXPECT_EQ(listed.size(), 10u);
    AppOptions unknown;
    std::string error;
    EXPECT_FALSE(Parse({ "--verbos" }, unknown, error));
    EXPECT_EQ(error, "unknown option --verbos (--help lists the options)");
}
