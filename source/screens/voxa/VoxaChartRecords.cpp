// The pure steps of the Voxa realtime chart: ranges, the live minute, the
// axis labels, the CDP levels, the trigger kinds and their order, and the
// byte limit of the legend lines.
#include "screens/voxa/VoxaChartRecords.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/PrintfText.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace voxa {

namespace {

constexpr int32_t kKindCountText = 40200;
constexpr int32_t kFirstKindText = 40201;
constexpr int32_t kMostKinds = 200; // a count beyond this is a broken table

// A finite value, else 0: nothing infinite or NaN reaches a label.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

int32_t ClampOffset(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

void LimitRange(double reference, double limitUp, double limitDown, double high, double low, double out[2])
{
    // The same rule as the other intraday charts: one copy in the kit's
    // unlisted chart, guarded there against a zero reference.
    AnalyseUnlistedChartUI::LimitRangeOf(reference, limitUp, limitDown, high, low, out);
    out[0] = Finite(out[0]);
    out[1] = Finite(out[1]);
}

void DataRange(double reference, double high, double low, double out[2])
{
    AnalyseUnlistedChartUI::AutoRangeOf(reference, high, low, out);
    out[0] = Finite(out[0]);
    out[1] = Finite(out[1]);
}

int32_t VolumeScale(int64_t largest)
{
    if (largest <= 0)
        return 0;
    const int64_t scaled = (largest + 9) / 10 * 10;
    return int32_t(std::min<int64_t>(scaled, INT32_MAX / 10 * 10));
}

std::vector<AxisLabel> PriceLabels(double top, double reference, double bottom, int32_t height,
                                   const std::string& format)
{
    std::vector<AxisLabel> labels;
    labels.reserve(11);
    const int32_t half = height / 2;
    const double up = Finite(top - reference), down = Finite(reference - bottom);
    char text[64];
    // `format` is one of GetPriceFormat's own, never data.
    for (int32_t j = 0; j < 5; ++j) {
        const double step = up / 5;
        std::snprintf(text, sizeof text, format.c_str(), Finite(top - j * step));
        labels.push_back({ text, up != 0 ? ClampOffset(j * step * half / up) : 0 });
    }
    for (int32_t j = 0; j <= 5; ++j) {
        const double step = down / 5;
        std::snprintf(text, sizeof text, format.c_str(), Finite(reference - j * step));
        labels.push_back({ text, down != 0 ? ClampOffset(j * step * half / down + half) : half });
    }
    return labels;
}

bool PriceLabelShown(int32_t index, float spacing, int32_t labelHeight)
{
    constexpr int32_t kMiddle = 5;
    const int32_t distance = std::abs(index - kMiddle);
    if (distance == 0)
        return true;
    if (!(spacing > 0) || !std::isfinite(spacing))
        return false;
    int32_t stride = 1;
    for (int32_t candidate : { 1, 2, 3, 5 }) {
        stride = candidate;
        if (spacing * float(candidate) >= float(labelHeight))
            break;
    }
    if (spacing * float(stride) < float(labelHeight))
        return false; // not even the ends fit: the reference alone
    return distance % stride == 0;
}

std::vector<AxisLabel> TimeLabels(int32_t width, const std::string& lastText)
{
    std::vector<AxisLabel> labels;
    for (int32_t k = 0; k < 5; ++k)
        labels.push_back({ PrintfText("%02d:00", int(9 + k)), int32_t(double(k) * width / 4.5) });
    labels.push_back({ lastText, width });
    return labels;
}

void CdpLevels(float high, float low, float close, float out[5])
{
    float levels[5];
    AnalyseUnlistedChartUI::PivotLevels(high, low, close, levels);
    // The kit gives AH, NH, CDP, NL, AL in this order too.
    for (int32_t i = 0; i < 5; ++i)
        out[i] = levels[i];
}

std::vector<TriggerKind> LoadTriggerKinds()
{
    int32_t count = 0;
    ParseIntPrefix(GetText(kKindCountText), count);
    count = std::clamp(count, 0, kMostKinds);
    std::vector<TriggerKind> kinds;
    kinds.reserve(size_t(count));
    for (int32_t j = 0; j < count; ++j) {
        TriggerKind kind;
        kind.name = GetText(kFirstKindText + 3 * j);
        kind.code = GetText(kFirstKindText + 3 * j + 1);
        const std::string side = GetText(kFirstKindText + 3 * j + 2);
        kind.side = !side.empty() && side[0] >= '0' && side[0] <= '9' ? side[0] - '0' : -1;
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

bool CompareTriggerRows(const TriggerRow& a, const TriggerRow& b)
{
    const std::string keyA = a.date + a.time, keyB = b.date + b.time;
    if (keyB < keyA)
        return true;
    if (keyA == keyB)
        return b.code < a.code;
    return false;
}

int32_t StampOf(const std::string& name, const std::string& code)
{
    int32_t stamp = name.size() < 5 ? 1 : 2;
    if (code >= "907")
        stamp = 2;
    if (code == "907" || code == "909")
        stamp = 3;
    return stamp;
}

bool TriggerMarked(const std::string& code, bool currentMatch)
{
    if (!(code < "903" || code > "906"))
        return false;
    return currentMatch || code.empty() || code[0] != '9';
}

std::string LimitLegendLine(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    // The closing tags (and blanks) that end the text stay whole; the
    // content before them is cut to what is left.
    size_t tail = text.size();
    while (tail > 0) {
        if (text[tail - 1] == ' ') {
            --tail;
            continue;
        }
        if (text[tail - 1] != '>')
            break;
        const size_t open = text.rfind('<', tail - 1);
        if (open == std::string::npos || open + 1 >= tail || text[open + 1] != '/')
            break;
        tail = open;
    }
    const std::string closers = text.substr(tail);
    const size_t budget = closers.size() < limit ? limit - closers.size() : 0;
    size_t cut = std::min(budget, tail);
    // Never inside a UTF-8 character: back up over continuation bytes.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    std::string kept = text.substr(0, cut);
    // Never inside a tag.
    const size_t lt = kept.rfind('<');
    if (lt != std::string::npos && kept.find('>', lt) == std::string::npos)
        kept.resize(lt);
    return kept + closers;
}

} // namespace voxa
