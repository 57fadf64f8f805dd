#include "engine/codecs/Base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string Base64Encode(const void* data, uint32_t size)
{
    const auto* in = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve((static_cast<size_t>(size) + 2) / 3 * 4);
    uint32_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    uint32_t rest = size - i;
    if (rest > 0) {
        uint32_t v = in[i] << 16;
        if (rest == 2)
            v |= in[i + 1] << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Decode(const std::string& text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (unsigned char c : text) {
        int v = ValueOf(c);
        if (v < 0)
            break; // "=", blanks and anything else end the data
        group = (group << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A partial group of 2 or 3 characters carries 1 or 2 bytes; a single
    // character carries none.
    if (count == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (count == 3) {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

std::string Base64UrlEncode(const void* data, uint32_t size)
{
    std::string standard = Base64Encode(data, size);
    std::string out;
    out.reserve(standard.size());
    for (char c : standard) {
        if (c == '=')
            continue;
        out += c == '/' ? '_' : c == '+' ? '-' : c;
    }
    return out;
}

std::string Base64UrlDecode(const std::string& text)
{
    std::string copy;
    copy.reserve(text.size() + 3);
    for (char c : text) {
        if (c == '\n' || c == '\r')
            continue;
        copy += c == '-' ? '+' : c == '_' ? '/' : c;
    }
    while (copy.size() % 4 != 0)
        copy += '=';
    return Base64Decode(copy);
}
