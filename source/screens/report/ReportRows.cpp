/*
 * Turns raw report figures, dates and labels into what the rows and charts show: growth values,
 * day-count codes, period labels, pixel extents and coloured triangles. The functions work from
 * their arguments alone, so calls need no set order. Codes that stand for a display text share a
 * return value or output with real numbers, and callers have to tell them apart. ReportedQuarter
 * and ReportWindow split the year at the same deadlines and must change together.
 */
#include "screens/report/ReportRows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace report_rows {

// Only two gains give a percentage: 120 over 100 stores about 20 and clears `missing`. A fall from
// 10 to -5 stores kProfitToLoss. A zero or NaN on either side matches no case and stores 0 with
// `missing` set.
void GrowthRule(double current, double previous, double& value, uint8_t& missing)
{
    const double c = current, p = previous;
    missing = 1;
    if (p < 0 && c > 0)
        value = kLossToProfit;
    else if (p > 0 && c < 0)
        value = kProfitToLoss;
    else if (p < 0 && c < 0)
        value = kStillLoss;
    else if (p > 0 && c > 0) {
        value = (c / p - 1) * 100;
        missing = 0;
    } else
        value = 0;
}

const char* ColourKey(double value)
{
    const float v = float(value);
    return v > 0 ? "r" : v < 0 ? "g" : "n";
}

float RunRateEstimate(double r12, double p12, float margin, double shareCount)
{
    if (p12 == 0 || shareCount == 0)
        return 0;
    // With r12 120, p12 100, margin 0.1 and 10 shares, the pace is 1.2 and the estimate about
    // 1.44.
    const float pace = 1.0f + float((r12 - p12) / p12);
    const float estimate = float(double(pace) * r12 * double(margin) / shareCount);
    return std::isfinite(estimate) ? estimate : 0;
}

float YearToDateEstimate(float growth, double baseTotal, float margin, double shareCount)
{
    if (shareCount == 0)
        return 0;
    const float pace = growth / 100.0f + 1.0f;
    const float estimate = float(double(pace) * baseTotal * double(margin) / shareCount);
    return std::isfinite(estimate) ? estimate : 0;
}

std::string SlashedDate(const std::string& text)
{
    if (text.size() < 8)
        return text;
    std::string out = text;
    // The later slash goes in first, so position 4 still counts from the original text:
    // "20240315", "202403/15", "2024/03/15".
    out.insert(6, "/");
    out.insert(4, "/");
    return out;
}

std::tm DateOfNumber(int64_t yyyymmdd)
{
    std::tm t {};
    if (yyyymmdd <= 0 || yyyymmdd > kLastDateNumber)
        return t;
    // std::tm counts years from 1900 and months from 0, so 20240315 is stored as 124, 2 and 15.
    t.tm_year = int(yyyymmdd / 10000) - 1900;
    t.tm_mon = int((yyyymmdd % 10000) / 100) - 1;
    t.tm_mday = int(yyyymmdd % 100);
    return t;
}

int32_t LeadingNumber(const std::string& text)
{
    int64_t n = 0;
    for (char ch : text) {
        // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            break;
        n = n * 10 + (ch - '0');
        if (n > 1000000000)
            break;
    }
    return int32_t(n);
}

int32_t EtfDayCode(float cash, const std::string& countText, bool newest, bool ahead, bool latestPassed)
{
    if (cash <= 0)
        return kNoDividend;
    const int32_t undated = !newest && latestPassed ? kFilled : kNoDate;
    // Tested before `ahead`, so a coming distribution without a count text reads as undated, not
    // as upcoming.
    if (countText.empty())
        return undated;
    if (ahead)
        return kUpcoming;
    const int32_t n = LeadingNumber(countText);
    if (countText == "null" || n == 0)
        return undated;
    return n > kLongestCount ? kFilled : n;
}

int32_t StockDayCode(float cash, bool isNull, int32_t count, bool newestYear, bool ahead, bool latestPassed)
{
    if (cash <= 0)
        return kNoDividend;
    if (isNull)
        return !newestYear && latestPassed ? kFilled : kNoDate;
    if (ahead)
        return kUpcoming;
    // Unlike in EtfDayCode, a count of 0 means filled here; only `isNull` leads to the undated
    // codes. 240 is still returned as a number, 241 is not.
    if (count == 0 || count > kLongestCount)
        return kFilled;
    return count;
}

bool SplitHeader(const std::string& title, std::string& first, std::string& second)
{
    // Looks for the two characters backslash and n, not a line break. Writing the bound as i + 1
    // keeps an empty title from wrapping below zero. Without a match both outputs stay untouched.
    for (size_t i = 0; i + 1 < title.size(); ++i)
        if (title[i] == '\\' && title[i + 1] == 'n') {
            first = title.substr(0, i);
            second = title.substr(i + 2);
            return true;
        }
    return false;
}

bool ValueToPixel(float top, float bottom, int32_t h, double v, float& y)
{
    if (!(top - bottom != 0) || !std::isfinite(top) || !std::isfinite(bottom))
        return false;
    // On a scale of 100 to 0 over 200 pixels, 25 lands at 75 * 200 / 100 = 150.
    y = float((double(top) - v) * double(h) / (double(top) - double(bottom)));
    return std::isfinite(y);
}

bool SignedBar(float top, float bottom, int32_t h, double v, float& barTop, float& barBottom)
{
    const float M = top, m = bottom;
    if (!(M - m != 0) || !std::isfinite(v))
        return false;
    if (M >= 0 && m >= 0) {
        barTop = float((double(M) - v) * h / (double(M) - m));
        barBottom = float(h);
    } else if (M <= 0) {
        barTop = 0;
        barBottom = float((double(M) - v) * h / (double(M) - m));
    } else {
        // The zero line divides the panel, and each sign is scaled within its own part. For 100 to
        // -50 over 300 pixels z is 200: a value of 50 spans 100 to 200, and -25 spans 200 to 250.
        const float z = float(double(M) * h / (double(M) - m));
        if (v > 0) {
            barTop = float((double(M) - v) * z / M);
            barBottom = z;
        } else if (v < 0) {
            barTop = z;
            barBottom = float(z + v * (double(h) - z) / m);
        } else {
            return false;
        }
    }
    return true;
}

std::vector<int32_t> LabelledSlots(int32_t labelWidth, float slotWidth, int32_t slots)
{
    std::vector<int32_t> out;
    // Starting with a full label width gives the first slot a label. With labels 40 wide and slots
    // 15 wide, the next ones are slots 3 and 6.
    float run = float(labelWidth);
    for (int32_t i = 0; i < slots; ++i) {
        if ((float(i) + 0.5f) * slotWidth < 0)
            continue;
        run += slotWidth;
        if (run >= float(labelWidth)) {
            out.push_back(i);
            run = 0;
        }
    }
    return out;
}

std::string ShortYearLabel(const std::string& label) { return label.size() > 2 ? label.substr(2) : label; }

namespace {

uint8_t ChannelByte(float c)
{
    // Written as a negated test so that NaN gives 0 as well, since converting it to a byte is
    // undefined.
    if (!(c >= 0))
        return 0;
    if (c > 1)
        return 255;
    return uint8_t(c * 255.0f);
}

} // namespace

void PackColour(const ColorRGBA& colour, GLColoredVertex& vertex)
{
    vertex.r = ChannelByte(colour.r);
    vertex.g = ChannelByte(colour.g);
    vertex.b = ChannelByte(colour.b);
    vertex.a = ChannelByte(colour.a);
}

void AppendQuad(GLColoredList& list, GLColoredVertex vertex, float left, float top, float right, float bottom)
{
    const float corners[6][2] = { { left, top }, { left, bottom }, { right, bottom },
                                  { left, top }, { right, bottom }, { right, top } };
    for (const auto& c : corners) {
        vertex.x = c[0];
        vertex.y = c[1];
        list.push_back(vertex);
    }
}

void AppendBar(GLColoredList& list, float left, float top, float right, float bottom, const ColorRGBA& colour)
{
    GLColoredVertex v;
    PackColour(colour, v);
    AppendQuad(list, v, left, top, right, bottom);
}

int32_t ReportedQuarter(int32_t yyyymmdd)
{
    const int32_t y = yyyymmdd / 10000;
    const int32_t m = yyyymmdd % 10000;
    // Month and day compare as one number. A deadline day still belongs to the earlier quarter:
    // 20240331 gives 202303, 20240401 gives 202304.
    if (m <= 331)
        return (y - 1) * 100 + 3;
    if (m <= 515)
        return (y - 1) * 100 + 4;
    if (m <= 814)
        return y * 100 + 1;
    if (m <= 1114)
        return y * 100 + 2;
    return y * 100 + 3;
}

bool ReportWindow(const std::string& label, int32_t& first, int32_t& last)
{
    // The quarter is the sixth character: "202304" gives 20240401 to 20240515, in the following
    // year. For other quarters `first` and `last` are left as they were.
    const int32_t y = LeadingNumber(label.substr(0, 4));
    const int32_t q = label.size() >= 6 ? LeadingNumber(label.substr(5, 1)) : 0;
    switch (q) {
    case 1: first = y * 10000 + 516; last = y * 10000 + 814; return true;
    case 2: first = y * 10000 + 815; last = y * 10000 + 1114; return true;
    case 3: first = y * 10000 + 1115; last = (y + 1) * 10000 + 331; return true;
    case 4: first = (y + 1) * 10000 + 401; last = (y + 1) * 10000 + 515; return true;
    default: return false;
    }
}

std::string SwapRuleLabel(const std::string& label)
{
    if (label.size() <= 2)
        return label;
    return label.substr(2) + "-" + label.substr(0, 1);
}

std::string QuarterRuleLabel(const std::string& label)
{
    // The second character tells the two label forms apart: "4Q23" is swapped, while "202304" is
    // cut to "2023".
    if (label.size() >= 2 && label[1] == 'Q')
        return SwapRuleLabel(label);
    return label.substr(0, 4);
}

std::string YearLabel(const std::string& quarterLabel)
{
    return "20" + (quarterLabel.size() > 2 ? quarterLabel.substr(2) : std::string());
}

} // namespace report_rows
