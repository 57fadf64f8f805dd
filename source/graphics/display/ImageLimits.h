#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

// Pictures come from server markup and downloads: every reader refuses sizes
// beyond these before allocating, so width x height x bytes per pixel always
// fits in size_t and int with room to spare.
constexpr int64_t kMaxImageSide = 32768;
constexpr int64_t kMaxImagePixels = int64_t(1) << 26; // 8192 x 8192

// Message stored by the own readers for a size outside the limits.
constexpr const char* kImageSizeMessage = "Picture size not supported.";

// True when a width x height picture is at least 1 x 1 and within the limits;
// then bytes receives width x height x bytesPerPixel.
inline bool ImageBufferSize(int64_t width, int64_t height, int bytesPerPixel, size_t& bytes)
{
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide)
        return false;
    if (width * height > kMaxImagePixels || bytesPerPixel < 1 || bytesPerPixel > 4)
        return false;
    bytes = static_cast<size_t>(width * height * bytesPerPixel);
    return true;
}

// A header may declare a canvas far larger than the data behind it could
// fill: a reader refuses it before allocating anything, so a few bytes never
// buy a huge canvas and a picture costs only what its data can hold.
// units (pixels, or bytes of the raw rows) is what the header declares,
// unitsPerByte the most of them one byte of the format's data can give (its
// best compression), dataBytes what is left of the input.
inline bool DataCanFill(int64_t units, int64_t dataBytes, int64_t unitsPerByte)
{
    // Some slack for the headers and markers read along the way.
    constexpr int64_t kSlackBytes = 64;
    return dataBytes >= 0 && units <= (dataBytes + kSlackBytes) * unitsPerByte;
}

// Message stored for a canvas its data could not fill.
constexpr const char* kImageDataMessage = "Picture data too short for its size.";

// Pictures in flight (being decoded, from a bitmap load or the HTTP picture
// path, on whatever thread) share one budget of decoded bytes: a decode that
// would pass it is refused, so many pictures at once cannot add up to
// gigabytes. A refused picture shows as missing.
constexpr size_t kPicturesInFlightBytes = size_t(512) << 20;
constexpr const char* kPictureMemoryMessage = "Too many pictures decoding at once.";

// What one picture in flight holds of the budget: taken before its buffers
// are allocated, given back when it is destroyed.
class PictureMemory {
public:
    PictureMemory() = default;
    PictureMemory(const PictureMemory&) = delete;
    PictureMemory& operator=(const PictureMemory&) = delete;
    PictureMemory(PictureMemory&& other) noexcept
        : m_bytes(std::exchange(other.m_bytes, 0))
    {
    }
    PictureMemory& operator=(PictureMemory&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_bytes = std::exchange(other.m_bytes, 0);
        }
        return *this;
    }
    ~PictureMemory() { Release(); }

    // Adds bytes to what this picture holds; false, nothing added, when all
    // pictures in flight together would pass the budget.
    bool Take(size_t bytes);
    void Release();
    size_t Held() const { return m_bytes; }

    // All pictures' bytes in flight, and the budget (tests lower it).
    static size_t InFlight();
    static void SetBudget(size_t bytes);

private:
    size_t m_bytes { 0 };
};

// The largest size a picture is drawn at, in pixels, as the controls and
// pages that ask for it tell; 0 on an axis it is not bounded on. A picture is
// kept up to kUseKept times its use (sharp on a doubled display), decoded
// down past that and refused past kUseRefused times.
struct PictureUse {
    int32_t width { 0 };
    int32_t height { 0 };

    bool Bounded() const { return width > 0 || height > 0; }
    // Widens this use to take in another (an axis either leaves unbounded
    // stays so); an unbounded use tells nothing and changes nothing.
    void Take(const PictureUse& other)
    {
        if (!other.Bounded())
            return;
        if (!Bounded()) {
            *this = other;
            return;
        }
        width = width == 0 || other.width == 0 ? 0 : std::max(width, other.width);
        height = height == 0 || other.height == 0 ? 0 : std::max(height, other.height);
    }
    bool Passed(int64_t pictureWidth, int64_t pictureHeight, int32_t times) const
    {
        return (width > 0 && pictureWidth > int64_t(width) * times)
            || (height > 0 && pictureHeight > int64_t(height) * times);
    }
};
constexpr int32_t kUseKept = 2;
constexpr int32_t kUseRefused = 8;
constexpr const char* kPictureUseMessage = "Picture far larger than it is shown.";

// Checks the layout a writer is handed: a picture of at least 1 x 1 within
// the limits, rows of at least width x bytesPerPixel bytes, and pixels.
inline bool ValidPixelLayout(int width, int height, int bytesPerPixel, int rowBytes, const uint8_t* pixels)
{
    size_t bytes = 0;
    return pixels && ImageBufferSize(width, height, bytesPerPixel, bytes)
        && int64_t(rowBytes) >= int64_t(width) * bytesPerPixel;
}
