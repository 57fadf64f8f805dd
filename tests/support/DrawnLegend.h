#pragma once

// The price legend of a day as a member reads it on a drawn frame: display
// text 121 lays it out as the day and the open's heading in one piece, then
// the open, the high's heading, the high, and so on to the close, each price
// in its own colour; the change from the day before follows the close.
#include "support/DrawnTexts.h"

#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

// The legend of `day` ("05/06") drawn first at or after `from`: its four
// price pieces with their colours; found false when no such legend was
// drawn.
struct DrawnPriceLegend {
    bool found { false };
    size_t at { 0 }; // the place of its first piece
    std::string prices[4];
    uint32_t colours[4] { 0, 0, 0, 0 };
    std::string next; // the piece after the close's
    uint32_t nextColour { 0 };

    DrawnPriceLegend(const DrawnFrame& frame, const std::string& day, size_t from = 0)
    {
        const std::string form = GetText(121, "\x01", "\x01", "\x01", "\x01", "\x01");
        std::vector<std::string> headings;
        for (size_t at = 0, end; (end = form.find('\x01', at)) != std::string::npos; at = end + 1)
            headings.push_back(form.substr(at, end - at));
        if (headings.size() != 5)
            return;
        at = frame.Find(headings[0] + day + headings[1], from);
        if (at + 8 > frame.texts.size())
            return;
        for (size_t k = 0; k < 4; ++k) {
            if (k > 0 && frame.texts[at + 2 * k].text != headings[k + 1])
                return;
            prices[k] = frame.texts[at + 2 * k + 1].text;
            colours[k] = frame.texts[at + 2 * k + 1].colour;
        }
        if (at + 8 < frame.texts.size()) {
            next = frame.texts[at + 8].text;
            nextColour = frame.texts[at + 8].colour;
        }
        found = true;
    }
};

// The legend of `day` (the first at or after `from`) reads `bar`'s open,
// high, low and close, each in the candle's colour (red when it closed above
// its open, green below), and the change from `previous`'s close follows in
// its sign's colour (no change is read without `previous`).
// `Bar` is a record with the four prices (a day's candle, a minute bar).
template<typename Bar>
::testing::AssertionResult LegendReadsBar(const DrawnFrame& frame, const std::string& day, const Bar& bar,
                                          const std::common_type_t<Bar>* previous, size_t from = 0)
{
    const DrawnPriceLegend legend(frame, day, from);
    if (!legend.found)
        return ::testing::AssertionFailure() << "no legend of " << day << " in " << frame.Joined();
    const float values[4] = { bar.open, bar.high, bar.low, bar.close };
    const char* const names[4] = { "open", "high", "low", "close" };
    for (size_t k = 0; k < 4; ++k) {
        const std::string want = PrintfText("%.2f", double(values[k]));
        if (legend.prices[k].compare(0, want.size(), want) != 0)
            return ::testing::AssertionFailure() << names[k] << " reads " << legend.prices[k] << ", not " << want;
        const bool colourRight = bar.close > bar.open   ? IsRisingRed(legend.colours[k])
                                 : bar.close < bar.open ? IsFallingGreen(legend.colours[k])
                                                        : true;
        if (!colourRight)
            return ::testing::AssertionFailure() << names[k] << " " << legend.prices[k] << " in colour " << std::hex
                                                 << legend.colours[k] << " for a candle from " << bar.open << " to "
                                                 << bar.close;
    }
    if (!previous)
        return ::testing::AssertionSuccess();
    // The change: the rest of the close's piece, or the piece after it.
    const std::string closeText = PrintfText("%.2f", double(bar.close));
    std::string change = legend.prices[3].substr(closeText.size());
    uint32_t changeColour = legend.colours[3];
    if (change.empty()) {
        change = legend.next;
        changeColour = legend.nextColour;
    }
    const double diff = double(bar.close) - double(previous->close);
    const std::string size = PrintfText("%.2f", std::fabs(diff));
    const bool signRight = diff < 0 ? change.rfind("-" + size, 0) == 0
                                    : change.rfind(size, 0) == 0 || change.rfind("+" + size, 0) == 0;
    if (!signRight)
        return ::testing::AssertionFailure() << "the change reads " << change << ", not " << diff;
    if (diff > 0 ? !IsRisingRed(changeColour) : diff < 0 ? !IsFallingGreen(changeColour) : false)
        return ::testing::AssertionFailure() << "the change " << change << " in colour " << std::hex << changeColour;
    return ::testing::AssertionSuccess();
}

// The demo's daily K-lines end on 2024/05/06: a chart of them has that day's
// legend, read against the day before.
template<typename Daily>
::testing::AssertionResult LegendReadsTheNewestDay(const DrawnFrame& frame, Daily& daily)
{
    const size_t count = daily.Count();
    if (count < 3)
        return ::testing::AssertionFailure() << count << " daily bars";
    const auto newest = daily.At(count - 1), before = daily.At(count - 2);
    if (newest->date != "20240506")
        return ::testing::AssertionFailure() << "the newest day is " << newest->date;
    return LegendReadsBar(frame, "05/06", *newest, before.Get());
}
