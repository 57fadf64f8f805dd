#pragma once

#include "globalfunc/TaiwanTime.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts of the realtime feeds: comma-separated fields, the numbers in them,
// and the Taiwan wall-clock times they carry.

// The non-empty pieces of `text` between commas: doubled, leading and
// trailing commas add no piece, so field numbers count non-empty pieces only.
// The views point into `text`.
void SplitFeedFields(std::string_view text, std::vector<std::string_view>& out);
size_t CountFeedFields(std::string_view text);
// The same without allocating: the first `capacity` pieces go to `out`; the
// result is the number of pieces in the whole text.
size_t SplitFeedFields(std::string_view text, std::string_view* out, size_t capacity);

// Numbers read as the stream readers of the text library read them (classic
// locale, leading blanks skipped, an optional sign, "inf" and "nan" not
// numbers, "1.5e" not a number), but without building a stream: quote
// messages arrive by the hundred thousand a second and each carries seven or
// more numbers. The Read... forms give nothing for a text that does not begin
// with a number and for a number that is no figure (engine/text/TextParse.h:
// IsFigure, IsFloatFigure; an integer outside 32 bits); the others give 0
// then, as for a text that is no number.
std::optional<double> ReadFeedDouble(std::string_view text);
std::optional<float> ReadFeedFloat(std::string_view text);
std::optional<int32_t> ReadFeedInt(std::string_view text);
double FeedDouble(std::string_view text);
float FeedFloat(std::string_view text);
int32_t FeedInt(std::string_view text);
// Every non-empty comma piece read with ParseFloatPrefix, so a piece reads
// as the text readers read it: "1.5e" is not a number (0), nor is a blank one.
void SplitToFloats(std::string_view text, std::vector<float>& out);

// A trade time "YYYYMMDDhhmmss" cut 4-2-2-2-2-2 into "YYYY/MM/DD hh:mm:ss"
// (19 characters and a NUL). False, `out` untouched, when the field is
// shorter than 14 characters; characters after the fourteenth are ignored.
constexpr size_t kTimeTextSize = 20;
bool CutTimeText(std::string_view digits, char (&out)[kTimeTextSize]);

// The numbers of a "YYYY/MM/DD hh:mm:ss" text; a part that is not digits, or
// is missing, reads 0.
struct TimeTextParts {
    int year { 0 };
    int month { 0 };
    int day { 0 };
    int hour { 0 };
    int minute { 0 };
    int second { 0 };
};
TimeTextParts ReadTimeText(std::string_view text);
// Year, month and day of a time text equal those of a calendar record.
bool IsSameDate(const TimeTextParts& parts, const tm& day);


// A body that a reader refused (malformed, truncated, oversized, an inflate
// over its cap). Every reader of the realtime records counts its refusals
// here, from any thread.
void CountRejectedFeedBody();
uint64_t RejectedFeedBodies();

// Bodies longer than this are refused whole: the largest legitimate one, a
// day's tick history of a busy stock, is a few MiB.
constexpr size_t kMaxFeedBodyBytes = size_t(32) << 20;

// The shapes feed texts are read with (caps by JsonNodeCap, JsonParser.h):
// a message body, {"content":..., "destination":...} and a few more members;
constexpr size_t kFeedEnvelopeCells = 16;
// one record's content (a match, five prices, a buy/sell split, a bar): a few
// dozen members;
constexpr size_t kFeedRecordCells = 64;
// the trades of a session, each one text, in a details or tick-history text
// (more than the busiest stock or contract trades in a day);
constexpr size_t kFeedSessionTrades = 100000;
// bars: at most the rows of a data-center reply handed on, each a date, time
// and a dozen figures.
constexpr size_t kFeedBars = 20000;
constexpr size_t kFeedBarCells = 16;
// Minutes of a day: the bars of one session at most.
constexpr size_t kFeedDayMinutes = 24 * 60;
// Most an encoded row list may inflate to.
constexpr size_t kRowListInflateLimit = size_t(4) << 20;

// A small scanf-like reader of the fixed layouts inside feed texts (history
// elements, bar dates), independent of the C locale. Each step skips leading
// white space as scanf does for numbers and fails without moving.
class FeedScanner {
public:
    explicit FeedScanner(std::string_view text) : m_text(text) {}

    // "%lf": the longest number at the position.
    bool Double(double& value);
    // "%d" or "%Nd" with a width (0: none); the sign counts toward the width.
    bool Int(int32_t& value, int width = 0);
    // One literal character (no blanks skipped, as in a scanf format).
    bool Literal(char c);
    // "%Ns": a run of non-blank characters, at most `limit` of them.
    bool Word(std::string& value, size_t limit);

private:
    void SkipBlanks();

    std::string_view m_text;
    size_t m_at { 0 };
};
