#include "globalfunc/NumberFormat.h"

#include "globalfunc/PrintfText.h"

#include <cctype>
#include <cmath>

std::string GroupThousands(const std::string& number)
{
    size_t first = 0;
    while (first < number.size() && !std::isdigit(static_cast<unsigned char>(number[first])))
        ++first;
    size_t end = first;
    while (end < number.size() && std::isdigit(static_cast<unsigned char>(number[end])))
        ++end;
    std::string out = number.substr(0, first);
    for (size_t i = first; i < end; ++i) {
        out += number[i];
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

std::string FormatIntWithCommas(int value)
{
    std::string out;
    FormatIntWithCommasText(value, out);
    return out;
}

void FormatSignedDecimal(std::string& out, double value, int decimals, bool plus)
{
    std::string sign;
    if (value < 0) {
        sign = "-";
        value = -value;
    } else if (plus) {
        sign = "+";
    }
    if (decimals < 0)
        decimals = 0;
    std::string printed = PrintfText(PrintfText("%%.0%df", decimals).c_str(), value);
    out = sign + GroupThousands(printed);
}

void FormatDecimal(int decimals, std::string& out, double value) { FormatSignedDecimal(out, value, decimals, false); }

void FormatMsAsSeconds(int v, std::string& out)
{
    if (v <= 0) {
        out = "0";
        return;
    }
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
