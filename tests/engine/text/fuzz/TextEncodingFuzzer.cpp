// Steps through arbitrary bytes by displayed characters and round-trips them
// through the converters: no read past the terminator, no step past the end,
// and the decoded prefix measured where the decode stops.
#include "engine/text/TextEncoding.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so any read past the terminator is caught.
    char* text = static_cast<char*>(std::malloc(size + 1));
    if (size > 0)
        std::memcpy(text, data, size);
    text[size] = '\0';
    size_t length = std::strlen(text);
    size_t index = 0;
    while (int step = Utf8CharLengthAt(text, index)) {
        index += static_cast<size_t>(step);
        if (index > length)
            std::abort();
    }
    std::free(text);

    std::string bytes = size > 0 ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    std::u32string codePoints;
    DecodeUtf8(bytes, codePoints);
    // Re-encoding yields the shortest form, which must then stay as it is.
    std::string again = Utf8FromCodePoints(codePoints);
    std::u32string decodedAgain;
    if (!DecodeUtf8(again, decodedAgain) || Utf8FromCodePoints(decodedAgain) != again)
        std::abort();

    // The measured prefix is the one the decode took, read without a
    // terminator (the copy is exactly the input), and only an overlong
    // sequence makes the re-encoded text another.
    char* exact = static_cast<char*>(std::malloc(size > 0 ? size : 1));
    if (size > 0)
        std::memcpy(exact, data, size);
    bool overlong = false;
    size_t prefix = Utf8DecodedPrefixLength(exact, size, &overlong);
    std::free(exact);
    std::string kept = bytes.substr(0, prefix);
    std::u32string keptPoints;
    if (prefix > size || !DecodeUtf8(kept, keptPoints) || keptPoints != codePoints)
        std::abort();
    if (kept.find('\0') == std::string::npos && overlong != (again != kept))
        std::abort();

    std::u16string units(size / 2, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * 2);
    DecodeUtf16(units.data(), size, codePoints);
    EncodeUtf16(codePoints);
    return 0;
}
