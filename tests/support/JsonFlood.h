#pragma once

// The cheapest way to make JSON nodes: ",[]" over and over, 16 MiB of it
// (5.6 million empty arrays). Put after the elements of a list, it makes a
// text whose reader's cap must refuse it whole.
#include <cstddef>
#include <string>

inline const std::string& JsonFlood()
{
    static const std::string flood = [] {
        constexpr size_t kBytes = size_t(16) << 20;
        std::string text;
        text.reserve(kBytes);
        while (text.size() + 3 <= kBytes)
            text += ",[]";
        return text;
    }();
    return flood;
}
