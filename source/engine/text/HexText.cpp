#include "engine/text/HexText.h"

#include <cstdint>

std::string HexText(const void* bytes, size_t count, bool upperCase)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out += digits[in[i] >> 4];
        out += digits[in[i] & 15];
    }
    return out;
}
