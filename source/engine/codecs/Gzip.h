#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Most a single inflate may produce: a compressed reply cannot expand without
// bound (a few kilobytes of zeros inflate to gigabytes).
constexpr size_t kGzipInflateLimit = size_t(64) << 20;

// Inflates a gzip or zlib stream (the header is detected) and appends the
// bytes to `output`. Returns true only when the whole stream was inflated up
// to its end. Corrupt or truncated input, a preset dictionary, or output
// beyond `limit` bytes give false; what was inflated before the fault stays
// appended (at most `limit` bytes). An empty input is true with nothing
// appended.
bool GzipInflate(const void* data, uint32_t size, std::vector<uint8_t>& output,
                 size_t limit = kGzipInflateLimit);

// Compresses into one gzip member (default level) appended to `output`.
// False when the compressor cannot be set up.
bool GzipDeflate(const void* data, uint32_t size, std::vector<uint8_t>& output);
