// The four prices of a chart's price legend as a member reads them: the
// legend's markup taken off, each price read after its own heading of the
// legend's form (display text 121: the day, then open, high, low, close).
#pragma once

#include "engine/tables/StringPreset.h"

#include <cstdlib>
#include <string>
#include <vector>

struct LegendPrices {
    std::string day;
    std::vector<float> prices; // open, high, low, close; empty when unreadable
    std::string text;          // the legend without its markup

    explicit LegendPrices(const std::vector<std::string>& document)
    {
        bool tag = false;
        for (const std::string& piece : document)
            for (char c : piece) {
                if (c == '<' || c == '>')
                    tag = c == '<';
                else if (!tag)
                    text += c;
            }
        const std::string form = GetText(121, "\x01", "\x01", "\x01", "\x01", "\x01");
        std::vector<std::string> headings;
        for (size_t at = 0, next; (next = form.find('\x01', at)) != std::string::npos; at = next + 1)
            headings.push_back(form.substr(at, next - at));
        if (headings.size() != 5)
            return;
        size_t at = text.find(headings[1]);
        if (at == std::string::npos)
            return;
        day = text.substr(headings[0].size(), at - headings[0].size());
        std::vector<float> read;
        for (size_t k = 1; k < 5; ++k) {
            at += headings[k].size();
            const size_t end = k + 1 < 5 ? text.find(headings[k + 1], at) : text.find(' ', at);
            if (end == std::string::npos && k + 1 < 5)
                return;
            read.push_back(std::strtof(text.substr(at, end - at).c_str(), nullptr));
            at = end;
        }
        prices = read;
    }
};
