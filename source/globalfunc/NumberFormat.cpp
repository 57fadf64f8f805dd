/*
 * Turns numbers into display text with separators, signs and unit words. PrintfText makes the
 * digits; GroupThousands then adds commas to integers and signed decimals, while counts, amounts
 * with a unit and seconds stay ungrouped. ShownSign reads the sign off the printed digits, so
 * FormatSignedDecimal and AmountInUnit give no minus to a figure that shows as zero. The public
 * amount formatters end in AmountInUnit and differ in which value picks the unit and where the
 * unit words come from.
 */
#include "globalfunc/NumberFormat.h"

#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"

#include "globalfunc/PrintfText.h"

#include <cctype>
#include <cmath>
#include <cstdio>

std::string GroupThousands(const std::string& number)
{
    size_t first = 0;
    // A text without digits moves both first and end to its size and comes back unchanged.
    while (first < number.size() && !std::isdigit(static_cast<unsigned char>(number[first])))
        ++first;
    size_t end = first;
    while (end < number.size() && std::isdigit(static_cast<unsigned char>(number[end])))
        ++end;
    std::string out = number.substr(0, first);
    for (size_t i = first; i < end; ++i) {
        out += number[i];
        // Digits still to come in the integer part. In "1234567" the '1' has 6 after it and the
        // '4' has 3, so a comma follows each; the last digit has 0 and gets none.
        size_t remaining = end - i - 1;
        if (remaining > 0 && remaining % 3 == 0)
            out += ',';
    }
    out.append(number, end, std::string::npos);
    return out;
}

void FormatIntWithCommasText(int value, std::string& out)
{
    // Display text 16 is the plain "%d" (the string table keeps it so: it is
    // also written into requests), so print it here without the table.
    out = GroupThousands(PrintfText("%d", value));
}

std::string CountText(int64_t count)
{
    // Text 16 is the plain "%d", printed without the table as above.
    return count >= 0 ? PrintfText("%lld", static_cast<long long>(count)) : std::string(kNoNumberText);
}

std::string FormatIntWithCommas(int value)
{
    std::string out;
    FormatIntWithCommasText(value, out);
    return out;
}

int ShownSign(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return 0;
    // The longest result fits: a sign, 309 integer digits, the point, 30 decimals and the
    // terminator make 342 characters.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.*f", decimals < 0 ? 0 : decimals > 30 ? 30 : decimals, value);
    // One nonzero digit proves the value survived rounding: with 2 decimals -0.004 prints "-0.00"
    // and gives 0, while -0.006 prints "-0.01" and gives -1.
    for (const char* c = digits; *c; ++c)
        if (*c >= '1' && *c <= '9')
            return value > 0 ? 1 : -1;
    return 0;
}

double ShownValue(double value, int decimals) { return ShownSign(value, decimals) != 0 ? value : 0.0; }

void FormatSignedDecimal(std::string& out, double value, int decimals, bool plus)
{
    // This must come before the sign is chosen, or -0.001 would print as "-0.00". NaN and infinity
    // become 0 here too. A value that is kept stays unrounded; the printing below rounds it.
    value = ShownValue(value, decimals);
    std::string sign;
    if (value < 0) {
        sign = "-";
        value = -value;
    } else if (plus) {
        sign = "+";
    }
    if (decimals < 0)
        decimals = 0;
    // The inner call builds the format: 2 decimals give "%.02f", which the outer call applies to
    // the value.
    std::string printed = PrintfText(PrintfText("%%.0%df", decimals).c_str(), value);
    out = sign + GroupThousands(printed);
}

void FormatDecimal(int decimals, std::string& out, double value) { FormatSignedDecimal(out, value, decimals, false); }

namespace {

// FormatAmountWithUnit's work: `value` in the unit `largest` takes.
void AmountInUnit(std::string& out, int decimals, bool plus, double value, double largest,
                  const std::string& tenThousand, const std::string& hundredMillion)
{
    const double a = std::fabs(value), scale = std::fabs(largest);
    // The threshold is the single-precision 0.1 (a hair above 0.1), so
    // exactly 10,000,000 stays in ten thousands and 1,000 in plain units.
    const double threshold = double(0.1f);
    const double divisor = scale / 1e8 >= threshold ? 1e8 : scale / 1e4 >= threshold ? 1e4 : 1;
    // The choice yields a temporary string, which this const reference keeps alive until the
    // function returns.
    const std::string& unit = divisor == 1e8 ? hundredMillion : divisor == 1e4 ? tenThousand : std::string();
    const double shown = a / divisor;
    std::string format = PrintfText("%%.0%df%%s", decimals < 0 ? 0 : decimals);
    // The sign of the figure as shown: a value that rounds to zero has none.
    const int direction = ShownSign(value < 0 ? -shown : shown, decimals);
    const std::string sign = direction < 0 ? "-" : (plus && direction > 0) ? "+" : "";
    out = sign + PrintfText(format.c_str(), shown, unit.c_str());
}

} // namespace

void FormatAmountWithUnit(std::string& out, int decimals, bool plus, double value, const std::string& tenThousand,
    const std::string& hundredMillion)
{
    AmountInUnit(out, decimals, plus, value, value, tenThousand, hundredMillion);
}

// The larger amount picks the divisor, while the sign and figure still come from value.
void FormatAmountInUnitOf(std::string& out, int decimals, bool plus, double value, double largest)
{
    AmountInUnit(out, decimals, plus, value, largest, GetText(35), GetText(36));
}

void FormatMsAsSeconds(int v, std::string& out)
{
    if (v <= 0) {
        out = "0";
        return;
    }
    // The tests below look for the last nonzero digit: 1230 divides by 10 but not by 100, so it
    // prints as "1.23".
    float seconds = float(v) / 1000.0f;
    if (v % 10 > 0)
        out = PrintfText("%.3f", double(seconds));
    else if (v % 100 > 0)
        out = PrintfText("%.2f", double(seconds));
    else if (v % 1000 > 0)
        out = PrintfText("%.1f", double(seconds));
    else
        out = PrintfText("%d", v / 1000);
}

void FormatAmountWithUnit(std::string& out, int decimals, bool plus, double value)
{
    FormatAmountWithUnit(out, decimals, plus, value, GetText(35), GetText(36));
}
