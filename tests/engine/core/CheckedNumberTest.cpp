/*
 * Checks conversions to integer types that give an empty optional when the value does not fit,
 * where a plain cast would wrap or be undefined. The sources are doubles, floats and integers of
 * other widths and signs; sums, differences and rounding follow the same rule. ClampedInt differs
 * in always giving a number, the nearest limit when the value is out of range. Many cases sit
 * right at a type's limits, where floating-point values no longer hold every integer.
 */
#include "engine/core/CheckedNumber.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
    double value;
    std::optional<int64_t> int32; // CheckedInt<int32_t>
    std::optional<int64_t> int64; // CheckedInt<int64_t>, kept in int64 range for the table
    // True in just the rows where int64 holds a value, so the table entry can be read once the
    // result is known to match this flag.
    bool int64Fits;
};

TEST(CheckedNumber, FloatsCutTowardZeroOnlyWhenTheyFit)
{
    // The fraction is cut before the range is judged, so int32 takes everything strictly between
    // -2147483649 and 2147483648: 2147483647.9 gives 2147483647, and 2147483648.0 gives nothing.
    const Case cases[] = {
        { 0.0, 0, 0, true },
        { -0.0, 0, 0, true },
        { 12.9, 12, 12, true },
        { -12.9, -12, -12, true },
        { kNaN, std::nullopt, std::nullopt, false },
        { kInf, std::nullopt, std::nullopt, false },
        { -kInf, std::nullopt, std::nullopt, false },
        { 1e308, std::nullopt, std::nullopt, false },
        { -1e308, std::nullopt, std::nullopt, false },
        { 2147483647.0, 2147483647, 2147483647, true },
        { 2147483647.9, 2147483647, 2147483647, true },
        { 2147483648.0, std::nullopt, 2147483648, true },
        { 4.29e9, std::nullopt, 4290000000, true },
        { -2147483648.0, -2147483648LL, -2147483648LL, true },
        { -2147483648.9, -2147483648LL, -2147483648LL, true },
        { -2147483649.0, std::nullopt, -2147483649LL, true },
        // 2^63 is the first double past int64; the one below it is 2^63 - 1024.
        { 9223372036854774784.0, std::nullopt, 9223372036854774784LL, true },
        { 9223372036854775808.0, std::nullopt, std::nullopt, false },
        { -9223372036854775808.0, std::nullopt, std::numeric_limits<int64_t>::min(), true },
        { -9223372036854777856.0, std::nullopt, std::nullopt, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<int32_t> a = CheckedInt<int32_t>(c.value);
        // Must be an ASSERT: the comparison below reads both optionals, and reading an empty one
        // is undefined.
        ASSERT_EQ(a.has_value(), c.int32.has_value());
        if (a) {
            EXPECT_EQ(*a, *c.int32);
        }
        const std::optional<int64_t> b = CheckedInt<int64_t>(c.value);
        ASSERT_EQ(b.has_value(), c.int64Fits);
        if (b) {
            EXPECT_EQ(*b, *c.int64);
        }
        // The same through float, where the value is a float at all.
        const float f = static_cast<float>(c.value);
        // Skips rows that change when made a float. 2147483647.0 would become 2^31, which does not
        // fit although the row says it does.
        if (std::isfinite(f) && double(f) == c.value) {
            EXPECT_EQ(CheckedInt<int32_t>(f).has_value(), c.int32.has_value());
        }
    }
    EXPECT_FALSE(CheckedInt<int32_t>(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(CheckedInt<int32_t>(2147483648.0f));
    EXPECT_EQ(CheckedInt<int32_t>(-2147483648.0f), std::numeric_limits<int32_t>::min());
}

TEST(CheckedNumber, UnsignedAndNarrowTargets)
{
    // For an unsigned target the accepted range starts just above -1, since -0.5 is cut to 0.
    EXPECT_EQ(CheckedInt<uint32_t>(-0.5), 0u) << "cut toward zero first, as a cast";
    EXPECT_FALSE(CheckedInt<uint32_t>(-1.0));
    EXPECT_EQ(CheckedInt<uint32_t>(4294967295.0), 4294967295u);
    EXPECT_FALSE(CheckedInt<uint32_t>(4294967296.0));
    EXPECT_EQ(CheckedInt<int16_t>(-32768.0), -32768);
    EXPECT_FALSE(CheckedInt<int16_t>(32768.0));
    EXPECT_FALSE(CheckedInt<size_t>(kNaN));
}

TEST(CheckedNumber, IntegersNarrowOnlyWhenTheyFit)
{
    EXPECT_EQ(CheckedInt<int32_t>(int64_t(2147483647)), 2147483647);
    EXPECT_FALSE(CheckedInt<int32_t>(int64_t(2147483648)));
    EXPECT_EQ(CheckedInt<int32_t>(int64_t(-2147483648LL)), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(CheckedInt<int32_t>(int64_t(-2147483649LL)));
    // Same width, but the sign matters: a plain cast would give 4294967295.
    EXPECT_FALSE(CheckedInt<uint32_t>(int32_t(-1))) << "a negative count is no count";
    EXPECT_FALSE(CheckedInt<int32_t>(uint32_t(4294967295u)));
    EXPECT_EQ(CheckedInt<int32_t>(uint64_t(7)), 7);
    EXPECT_FALSE(CheckedInt<size_t>(int64_t(-3)));
    EXPECT_EQ(CheckedInt<int64_t>(int32_t(-3)), -3) << "widening always fits";

    EXPECT_EQ(CheckedDifference(5, 7), -2);
    EXPECT_FALSE(CheckedDifference(std::numeric_limits<int32_t>::min(), 1));
    // The negated minimum is 2147483648, one past the largest int32.
    EXPECT_FALSE(CheckedDifference(0, std::numeric_limits<int32_t>::min()));
    EXPECT_FALSE(CheckedSum(std::numeric_limits<int32_t>::max(), 1));
    EXPECT_EQ(CheckedSum(-4, 1), -3);
}

TEST(CheckedNumber, RoundingAndFallback)
{
    // Halves go away from zero on both sides.
    EXPECT_EQ(CheckedRound<int32_t>(2.5), 3);
    EXPECT_EQ(CheckedRound<int32_t>(-2.5), -3);
    // The range is judged after rounding: .4 goes down to the limit itself and fits, while .5 goes
    // up to 2147483648.
    EXPECT_EQ(CheckedRound<int32_t>(2147483647.4), 2147483647);
    EXPECT_FALSE(CheckedRound<int32_t>(2147483647.5)) << "rounds past the range";
    EXPECT_FALSE(CheckedRound<int32_t>(-kInf));
    EXPECT_EQ(CheckedIntOr<int32_t>(kNaN, -1), -1);
    // The value fits, so the fallback is not used, and 3.7 is cut to 3 rather than rounded to 4.
    EXPECT_EQ(CheckedIntOr<int32_t>(3.7f, -1), 3);
}

// A scale's bound ends at the type's limit; the float of INT32_MAX (2^31)
// is past it, which a plain cast makes undefined.
TEST(CheckedNumber, ScaleBoundsEndAtTheLimit)
{
    EXPECT_EQ(ClampedInt<int32_t>(float(INT32_MAX)), INT32_MAX);
    // -2^31 is exactly the smallest int32, so this bound is in range as it stands and needs no
    // clamping.
    EXPECT_EQ(ClampedInt<int32_t>(-float(INT32_MAX)), INT32_MIN);
    EXPECT_EQ(ClampedInt<int32_t>(3e9), INT32_MAX);
    EXPECT_EQ(ClampedInt<int32_t>(-kInf), INT32_MIN);
    // NaN lies on neither side of the range, so it gives 0 and not a limit.
    EXPECT_EQ(ClampedInt<int32_t>(kNaN), 0);
    EXPECT_EQ(ClampedInt<int32_t>(-12.9), -12);
    // Integer sources are clamped too: 2^40 ends at the upper limit instead of losing its high
    // bits.
    EXPECT_EQ(ClampedInt<int32_t>(int64_t(1) << 40), INT32_MAX);
}

} // namespace
