// Feeds outside texts (server version texts, colour texts from the string
// table, video links, dates) and raw numbers through the formatting and
// calendar helpers. Input: two texts separated by the first line feed; the
// first 8 bytes also serve as numbers.
#include "globalfunc/ChartScale.h"
#include "globalfunc/Geometry.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t cut = input.find('\n');
    std::string a = input.substr(0, cut);
    std::string b = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    IsVersionOlder(a, b);
    ParseColor(a);
    ExtractVideoId(a);
    IsSameWeek(a, b);
    IsAsciiAlphanumeric(a);
    std::string out;
    CopyText(a, out, true);

    unsigned char bytes[8] = {};
    if (size > 0)
        std::memcpy(bytes, data, size < 8 ? size : 8);
    double d;
    float f[2];
    int32_t i[2];
    std::memcpy(&d, bytes, 8);
    std::memcpy(f, bytes, 8);
    std::memcpy(i, bytes, 8);

    FormatSignedDecimal(out, d, bytes[0] % 40, bytes[1] & 1);
    FormatAmountWithUnit(out, bytes[0] % 40, bytes[1] & 1, d, "W", "E");
    FormatMsAsSeconds(i[0], out);
    FormatIntWithCommasText(i[1], out);
    FormatPrice(out, f[0]);
    GetTickSizes(f[0]);
    float target, base;
    RoundUpByTicks(i[1] % 5, target, base, out, f[0], f[1]);
    BigOrderColor(i[0], f[1]);
    AxisStepForRange(f[0]);
    AxisSpanForValue(f[1]);
    RoundScaleUp(i[0], i[1] % 9);
    RoundScaleDown(i[0], i[1] % 9);
    RoundToDecimals(i[0] % 12, f[1]);
    CeilToInt(d);
    std::vector<float> polygon;
    BuildSectorPolygon(polygon, f[0], f[1]);
    WeekOfYear(i[0] % 100000, i[1] % 13, int(bytes[7]));
    WeekdayOfDate(i[0] % 100000, i[1] % 13, int(bytes[7]));
    return 0;
}
