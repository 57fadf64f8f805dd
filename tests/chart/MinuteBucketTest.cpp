// Which live minute bar a match belongs to.
#include "chart/MinuteBucket.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct BucketCase {
    int32_t minutes, hour, minute, second;
    bool valid;
    int32_t endHour, endMinute;
};

TEST(MinuteBucket, EndsCapAndBoundaries)
{
    const BucketCase cases[] = {
        { 5, 9, 7, 30, true, 9, 10 },    // inside a period: the next boundary
        { 5, 9, 10, 0, true, 9, 10 },    // on a boundary: the bar ending there
        { 5, 9, 10, 1, true, 9, 15 },
        { 1, 9, 0, 0, true, 9, 0 },
        { 1, 9, 0, 1, true, 9, 1 },
        { 5, 13, 31, 0, true, 13, 30 },  // capped at the close
        { 30, 13, 29, 0, true, 13, 30 },
        { 60, 13, 20, 0, true, 14, 0 },  // hourly bars are not capped
        { 60, 10, 0, 0, true, 10, 0 },
        { 5, 14, 5, 0, false, 0, 0 },    // after 13:59: no bar
        { 60, 14, 0, 0, false, 0, 0 },
    };
    for (const BucketCase& c : cases) {
        const MinuteBucket b = MinuteBucket::For(c.minutes, c.hour, c.minute, c.second);
        SCOPED_TRACE(testing::Message() << c.minutes << " min at " << c.hour << ":" << c.minute << ":" << c.second);
        EXPECT_EQ(b.valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(b.hour, c.endHour);
            EXPECT_EQ(b.minute, c.endMinute);
            EXPECT_EQ(b.endSeconds, (c.endHour - 9) * 3600 + c.endMinute * 60);
        }
    }
}

} // namespace

// A chart's running minute: named by its end, holding its own first second.
TEST(MinuteBucket, IntradayMinuteEndAcrossTheMinutesSeconds)
{
    const std::pair<const char*, int32_t> cases[] = {
        { "2024/05/06 10:14:59", 4500 }, { "2024/05/06 10:15:00", 4560 }, { "2024/05/06 10:15:01", 4560 },
        { "2024/05/06 09:00:00", 60 },   { "2024/05/06 13:29:59", 16200 }, { "2024/05/06 13:30:00", 16200 },
        { "2024/05/06 08:59:30", -30 },
    };
    for (const auto& [text, expected] : cases) {
        int32_t s = -1;
        ASSERT_TRUE(IntradayMinuteEnd(text, s)) << text;
        EXPECT_EQ(s, expected) << text;
    }
    int32_t s = 7;
    for (const char* bad : { "", "2024/05/06", "2024/05/06 10:1", "garbage", "2024/05/06 25:61:00" })
        EXPECT_FALSE(IntradayMinuteEnd(bad, s)) << bad;
    EXPECT_EQ(s, 7);
}
