#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

// The one way a number from outside (a reply, a feed body, a layout) becomes
// a pixel, a count or an index. A cast of NaN, an infinity or a float past
// the target's range is undefined behaviour, and narrowing a wide integer
// gives garbage; these give no value instead, and the caller shows
// kNoNumberText or skips the row.

// What a value that cannot be drawn shows as.
constexpr const char* kNoNumberText = "\xE2\x80\x94"; // U+2014 EM DASH

// `value` cut toward zero (as a cast does) when that fits `To`; nothing for
// NaN, infinities and values outside `To`'s range. Integral `value`s are
// checked against `To`'s range.
template <typename To, typename From>
std::optional<To> CheckedInt(From value)
{
    static_assert(std::is_integral_v<To> && !std::is_same_v<To, bool>, "CheckedInt makes integers");
    static_assert(std::is_arithmetic_v<From>, "CheckedInt takes numbers");
    if constexpr (std::is_floating_point_v<From>) {
        if (!std::isfinite(value))
            return std::nullopt;
        // The limits as powers of two, exact in every floating type: a cut
        // value fits when lowest <= cut < max + 1.
        const From lowest = std::is_signed_v<To> ? -std::ldexp(From(1), std::numeric_limits<To>::digits) : From(0);
        const From pastMax = std::ldexp(From(1), std::numeric_limits<To>::digits);
        const From cut = std::trunc(value);
        if (!(cut >= lowest && cut < pastMax))
            return std::nullopt;
        return static_cast<To>(cut);
    } else if constexpr (std::is_same_v<From, bool>) {
        return static_cast<To>(value);
    } else {
        using Lim = std::numeric_limits<To>;
        if constexpr (std::is_signed_v<From> == std::is_signed_v<To>) {
            if constexpr (sizeof(From) > sizeof(To))
                if (value < From(Lim::min()) || value > From(Lim::max()))
                    return std::nullopt;
        } else if constexpr (std::is_signed_v<From>) {
            // Signed into unsigned.
            if (value < 0 || std::make_unsigned_t<From>(value) > Lim::max())
                return std::nullopt;
        } else {
            // Unsigned into signed.
            if (value > std::make_unsigned_t<To>(Lim::max()))
                return std::nullopt;
        }
        return static_cast<To>(value);
    }
}

// `value` rounded to the nearest integer (halves away from zero), checked as
// CheckedInt.
template <typename To, typename From>
std::optional<To> CheckedRound(From value)
{
    if constexpr (std::is_floating_point_v<From>)
        return CheckedInt<To>(std::round(value));
    else
        return CheckedInt<To>(value);
}

// CheckedInt, or `fallback` when the value does not fit: for a place where a
// neutral value (a zero offset, an empty count) draws nothing wrong.
template <typename To, typename From>
To CheckedIntOr(From value, To fallback)
{
    return CheckedInt<To>(value).value_or(fallback);
}

// `value` cut toward zero and held inside `To`'s range, NaN as 0: for the
// bound of a scale, which a range past the type may reach and which then
// ends at its limit. Never for a figure drawn as text (that is CheckedInt
// and kNoNumberText).
template <typename To, typename From>
To ClampedInt(From value)
{
    using Lim = std::numeric_limits<To>;
    if (const std::optional<To> fits = CheckedInt<To>(value))
        return *fits;
    if constexpr (std::is_floating_point_v<From>)
        if (std::isnan(value))
            return To(0);
    return value < From(0) ? Lim::min() : Lim::max();
}

// a - b and a + b of 32-bit counts, when the result fits.
inline std::optional<int32_t> CheckedDifference(int32_t a, int32_t b)
{
    return CheckedInt<int32_t>(int64_t(a) - int64_t(b));
}
inline std::optional<int32_t> CheckedSum(int32_t a, int32_t b)
{
    return CheckedInt<int32_t>(int64_t(a) + int64_t(b));
}
