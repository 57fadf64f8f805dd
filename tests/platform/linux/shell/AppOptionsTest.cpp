#include "globalfunc/TaiwanTime.h"
#include "platform/linux/wiring/AppDelegate.h"

#include <gtest/gtest.h>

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
}
