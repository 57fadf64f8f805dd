#pragma once

#include <cstdint>
#include <string>

// Base64 (RFC 4648): the standard alphabet with "=" padding, and the URL-safe
// alphabet without padding. Decoders never fail: they stop at the first
// character outside the alphabet and return what was decoded up to there.
std::string Base64Encode(const void* data, uint32_t size);
std::string Base64Decode(const std::string& text);
std::string Base64UrlEncode(const void* data, uint32_t size);
std::string Base64UrlDecode(const std::string& text);

inline std::string Base64Encode(const std::string& bytes)
{
    return Base64Encode(bytes.data(), static_cast<uint32_t>(bytes.size()));
}
inline std::string Base64UrlEncode(const std::string& bytes)
{
    return Base64UrlEncode(bytes.data(), static_cast<uint32_t>(bytes.size()));
}
