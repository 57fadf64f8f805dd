#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The browse screen's small HTML texts. Numbers go through the typed
// formatter (format texts come from the string table) and every piece is
// bounded in bytes without cutting a UTF-8 character.
namespace browsetext {

constexpr size_t kPieceBytes = 63;
constexpr const char* kRiseColour = "#e13b3b";
constexpr const char* kFallColour = "#31a931";
constexpr const char* kFlatColour = "#ffffff";
constexpr const char* kClassColour = "#10a9cf";

// `text` cut to at most `maxBytes` bytes at a character boundary.
std::string Bounded(std::string text, size_t maxBytes = kPieceBytes);
// A price in a printf format from GetPriceFormat ("%.02f"...).
std::string PriceText(const std::string& format, double price);
// The crosshair point's line: time, price with its change, average, volume.
std::string PointInfoLine(const std::string& timeText, double close, double reference, double average,
                          int32_t volume);

// Where the shown price lies against the daily limits.
enum LimitState : int32_t { NoLimit = 0, AtLimitUp = 1, AtLimitDown = 2 };
struct TitleQuote {
    double price { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
    float changePercent { 0 };
    std::string priceText;
    std::string changeText;
    std::string volumeText;
};
// The title document: the stock link (name and code), the classification link and
// the quote line; names and link targets escaped.
std::vector<std::string> TitleLines(const std::string& name, const std::string& code,
                                    const std::string& classifyCode, const std::string& classification,
                                    const TitleQuote& quote, LimitState& limit);

} // namespace browsetext
