// Format texts come from a data file: any text with any arguments must format
// without reading or writing outside what it was given.
#include "engine/text/FormatText.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the kinds of up to four arguments, two bits each.
    uint8_t kinds = data[0];
    std::string format(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<FormatArg> args;
    const std::string text = "台積電 2330";
    for (int i = 0; i < 4; ++i) {
        switch ((kinds >> (2 * i)) & 3) {
        case 0: args.emplace_back(int64_t(-1234567890123)); break;
        case 1: args.emplace_back(3.25); break;
        case 2: args.emplace_back(text); break;
        default: args.emplace_back(65); break;
        }
    }
    std::string out = FormatText(format, args.data(), args.size());
    if (out.size() > format.size() + 10 * 1030)
        __builtin_trap();
    return 0;
}
