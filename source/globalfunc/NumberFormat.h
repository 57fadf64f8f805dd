#pragma once

#include <cstdint>
#include <string>

// Number texts with thousands separators, signs and units.

// "," every three digits from the right of the integer part; a leading sign
// stays in front ("-1234567" gives "-1,234,567").
std::string GroupThousands(const std::string& number);

// The integer as display text 16 prints it (plain digits), grouped.
void FormatIntWithCommasText(int value, std::string& out);
std::string FormatIntWithCommas(int value);

// A volume or other count as display text 16 prints it (plain digits), or
// "—" when it is below zero: no market count is.
std::string CountText(int64_t count);

// The sign of `value` as it shows with `decimals` fraction digits: 1 or -1,
// and 0 when it rounds to zero there (or is not finite). A change of
// -0.001 shown as "0.00" is no change: no minus, no arrow, no colour.
int ShownSign(double value, int decimals);
// `value`, or 0 when it rounds to zero with `decimals` fraction digits.
double ShownValue(double value, int decimals);

// Sign ("-" below 0, else "+" when `plus`, also for 0), grouped integer part
// and `decimals` fraction digits: (-1234.5, 2, plus) gives "-1,234.50". A
// value that rounds to zero prints as zero.
void FormatSignedDecimal(std::string& out, double value, int decimals, bool plus);
void FormatDecimal(int decimals, std::string& out, double value);

// The value in units of one hundred million (display text 36) or ten
// thousand (text 35) once it reaches 0.1 of the unit, else plain; no
// separators. "-" below 0, "+" above 0 with `plus`, none for a value whose
// shown figure is zero. The unit words are the
// string table's texts 35 and 36, which the caller passes.
void FormatAmountWithUnit(std::string& out, int decimals, bool plus, double value, const std::string& tenThousand,
    const std::string& hundredMillion);
// The same with the unit words of the loaded display texts 35 and 36.
void FormatAmountWithUnit(std::string& out, int decimals, bool plus, double value);
// `value` in the unit FormatAmountWithUnit gives `largest`, so amounts read
// side by side (a buy, a sell and their net) share one unit: 600 beside 3000
// reads "0.06萬", not "600.00".
void FormatAmountInUnitOf(std::string& out, int decimals, bool plus, double value, double largest);

// Thousandths as seconds with as few decimals as needed, up to three:
// 1234 gives "1.234", 1200 "1.2", 12000 "12"; 0 and below give "0".
void FormatMsAsSeconds(int thousandths, std::string& out);
