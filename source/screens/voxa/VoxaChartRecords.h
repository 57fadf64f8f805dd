#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The records of the Voxa realtime chart and the pure steps its data code is
// built from (ranges, the live minute, scales, trigger kinds and order), kept
// apart from the screen so the rules can be checked without a window.
namespace voxa {

constexpr int32_t kSessionStart = 32400; // 09:00 in seconds of the day
constexpr int32_t kDaySeconds = 16200;   // 09:00 to 13:30
constexpr int32_t kLastOpenMinute = 16199; // a last bar before 13:30 may get a live bar
constexpr double kNoPriceLimit = 9990; // a limit-up at or above this: the symbol has no limits

// One minute of today's series; also the live minute of the latest trade.
struct MinuteBar {
    std::string rawTime;  // YYYYMMDDhhmm, the page frame's key
    std::string timeText; // YYYY/MM/DD hh:mm
    std::string spareText;
    int32_t time { 0 };   // seconds since 09:00; below 0 on the live bar: none
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t cumulativeVolume { 0 }; // lots up to and including this minute
    int32_t volume { 0 };           // lots
    float ma5 { 0 };
    float ma10 { 0 };
    float ma20 { 0 };
    float averagePrice { 0 };
};

// One point of an EMA line.
struct EmaPoint {
    float time { 0 }; // seconds since 09:00
    float value { 0 };
};

// One minute of the big-order and net-funds panels.
struct BigOrderPoint {
    std::string key; // the minute's key (empty for a filled gap)
    int32_t time { 0 };
    int32_t totalA { 0 };
    int32_t totalB { 0 };
    int32_t totalC { 0 };
    int32_t minuteValue { 0 };
    float percentage { 0 };
    double netFunds { 0 };
    double runningNetFunds { 0 };
};

// A label of an axis: its text and its offset in pixels.
struct AxisLabel {
    std::string text;
    int32_t offset { 0 };
};

// A red, green, blue colour of a trigger row.
struct Rgb {
    uint8_t r { 0 };
    uint8_t g { 0 };
    uint8_t b { 0 };
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

constexpr Rgb kRiseRgb { 0xE1, 0x3B, 0x3B };
constexpr Rgb kFallRgb { 0x31, 0xA9, 0x31 };
constexpr Rgb kFlatRgb { 0xFF, 0xFF, 0xFF };
constexpr Rgb kBlackRgb { 0, 0, 0 };

// One row of today's trigger list.
struct TriggerRow {
    int32_t y { 0 };
    int32_t height { 0 };
    Rgb nameColour;
    std::string code;
    std::string name;
    std::string date;      // YYYY/MM/DD
    std::string time;      // hh:mm and text 18; empty for an end-of-day row
    std::string priceText;
    std::string changeText;
    Rgb changeColour;
    bool header { false };
    bool visible { true };
    int32_t side { -1 };   // 0 bull, other digits bear, -1 no kind
};

// One trigger mark of the price chart and its stamp in the strip.
struct TriggerMark {
    int32_t x { 0 };
    int32_t width { 0 };
    std::string name;
    std::string code;
    int32_t time { 0 };    // seconds since today's 09:00
    float price { 0 };
    int32_t side { -1 };
    int32_t stamp { 1 };   // 1, 2 or 3
    bool shown { true };
};

// A trigger kind from the display texts 40200 on.
struct TriggerKind {
    std::string name;
    std::string code;
    int32_t side { -1 };
};

// The limit range (top, bottom) of a day: the limits, or for a symbol
// without limits 10 % around the reference, widened by whole tenths when
// the day moved further.
void LimitRange(double reference, double limitUp, double limitDown, double high, double low, double out[2]);
// The data range: the day's largest move rounded up to a whole per cent,
// at most 10 %, around the reference. A reference of 0 gives (0, 0).
void DataRange(double reference, double high, double low, double out[2]);
// The largest minute volume rounded up to a multiple of ten; 0 for none.
int32_t VolumeScale(int64_t largest);
// The eleven price labels of a range: five from the top down to just above
// the reference (at the middle), six from the reference down to the bottom.
// A side without span (top or bottom on the reference) puts its labels on
// the middle; nothing infinite or NaN reaches a text or an offset.
std::vector<AxisLabel> PriceLabels(double top, double reference, double bottom, int32_t height,
                                   const std::string& format);
// The number of price labels of the intraday chart (its empty scale too).
constexpr int32_t kPriceLabelCount = 11;
// Whether price label `index` of the eleven is shown when the labels stand
// `spacing` pixels apart and each is `labelHeight` high: every label while
// they fit, else every second, third or fifth counted from the reference in
// the middle, so no two shown labels overlap; the reference always shows.
bool PriceLabelShown(int32_t index, float spacing, int32_t labelHeight);
// The five time labels "09:00" to "13:00" and a last one at the width.
std::vector<AxisLabel> TimeLabels(int32_t width, const std::string& lastText);
// The CDP levels AH, NH, CDP, NL, AL of a day's high, low and close.
void CdpLevels(float high, float low, float close, float out[5]);
// The kinds named by text 40200 (their count) and the triples after it.
std::vector<TriggerKind> LoadTriggerKinds();
// True when row a goes before row b: newest date and time first, then the
// larger code first.
bool CompareTriggerRows(const TriggerRow& a, const TriggerRow& b);
// The stamp of a mark: 1 for a name shorter than five bytes, else 2; codes
// from "907" on 2, and "907" and "909" 3.
int32_t StampOf(const std::string& name, const std::string& code);
// Whether a trigger of `code` gets a chart mark: codes "903" to "906" never;
// a code starting with 9 only while it matches now.
bool TriggerMarked(const std::string& code, bool currentMatch);
// `text` cut to at most `limit` bytes without splitting a UTF-8 character
// or leaving a "<font" or "<b>" opened by the text without its closing tag.
std::string LimitLegendLine(const std::string& text, size_t limit = 62);

} // namespace voxa
