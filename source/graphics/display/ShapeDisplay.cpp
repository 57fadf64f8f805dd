/*
 * Keeps the drawing state (viewport, clip, colours, transform, fonts) and turns text into cached
 * surfaces. SetFont picks a registered font; DrawText looks for the text in the cache and, on a
 * miss, has the font render it in buffer-wide slices, uploads them and caches the entry.
 * MeasureText asks the same cache first, then a separate cache of sizes, then the font. The text
 * cache is a list in order of use plus an index of iterators into it, and the two must change
 * together. Whatever alters the fonts or the horizontal text scale drops the measured sizes.
 */
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/TextDrawn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

// Does not own the display; the destructor resets it if it still points to the one being
// destroyed.
ShapeDisplay* CurrentDisplay = nullptr;

namespace {

// Sizes kept for text that is measured but not drawn; the map is dropped
// wholesale when it outgrows this.
constexpr size_t MeasureCacheBudget = 4u << 20;
// Longer texts are measured anew each time: a key costs a copy of its text,
// and the prefixes an edit measures on a pasted line of megabytes filled the
// budget with a few keys, cleared it and were copied again at every probe.
constexpr size_t MostMeasureCacheText = MeasureCacheBudget / 64;

// Tests lo first and expects lo <= hi.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

size_t ShapeDisplay::TextKeyHash::operator()(const TextKey& k) const
{
    size_t h = std::hash<std::string>()(k.text);
    h ^= std::hash<std::string>()(k.fontName) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    // The cast to uint32_t keeps a negative size in the low 32 bits; sign extension would
    // overwrite the style in the high ones.
    h ^= (size_t(k.style) << 32 | uint32_t(k.size)) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

ShapeDisplay::~ShapeDisplay()
{
    // Cached entries hold surfaces and a pointer to this display, so they go while it is still
    // whole.
    ClearTextCache();
    currentFont = nullptr;
    fonts.clear();
    if (CurrentDisplay == this)
        CurrentDisplay = nullptr;
}

// Leaves the viewport as it is; the new size shows there only after the next SetViewport(nullptr).
void ShapeDisplay::SetSurfaceSize(int32_t width, int32_t height)
{
    surfaceWidth = width;
    surfaceHeight = height;
}

void ShapeDisplay::SetViewport(const DisplayRect* rect)
{
    viewport = rect ? *rect : DisplayRect { 0, 0, surfaceWidth, surfaceHeight };
}

// The clip is relative to the viewport's corner, so set the viewport first. In a viewport 200 wide
// and 100 high, the rectangle (-10, 20, 250, 500) becomes (0, 20, 200, 100).
bool ShapeDisplay::SetClipRect(const DisplayRect* rect)
{
    const int32_t w = viewport.Width();
    const int32_t h = viewport.Height();
    if (!rect) {
        clip = DisplayRect { 0, 0, w, h };
        return true;
    }
    clip.left = Clamp(rect->left, 0, w);
    clip.top = Clamp(rect->top, 0, h);
    // A right edge left of clip.left collapses to an empty clip instead of an inverted one. The
    // max keeps the bounds in order even when the viewport's width is negative.
    clip.right = Clamp(rect->right, clip.left, std::max(w, clip.left));
    clip.bottom = Clamp(rect->bottom, clip.top, std::max(h, clip.top));
    return true;
}

void ShapeDisplay::SetColor(uint32_t c)
{
    color = c;
}

void ShapeDisplay::SetScale(float sx, float sy)
{
    scaleX = sx;
    scaleY = sy;
}

void ShapeDisplay::SetRotation(float a, float cx, float cy)
{
    // fmod keeps the sign: 450 becomes 90 and -450 becomes -90.
    angle = std::fmod(a, 360.0f);
    centerX = cx;
    centerY = cy;
}

// The request is stored even when no font accepts it, and a text cached under it can still be
// drawn. The font's own face is set later, just before it measures or renders, because one font
// may serve several requests.
bool ShapeDisplay::SetFont(const std::string& faceName, int32_t size, uint32_t style)
{
    fontName = faceName;
    fontSize = size;
    fontStyle = style;
    currentFont = FindFont(faceName, size);
    return currentFont != nullptr;
}

void ShapeDisplay::SetTextColors(uint32_t c1, uint32_t c2)
{
    textColor1 = c1;
    textColor2 = c2;
}

void ShapeDisplay::SetTextScale(float sx, float sy)
{
    // Only the horizontal scale enters PixelSize, and the cache key holds the unscaled size, so
    // sizes measured at another scale would be found again if they stayed.
    if (sx != textScaleX)
        ClearMeasureCache();
    textScaleX = sx;
    textScaleY = sy;
}

// Takes ownership and puts the font ahead of the others in FindFont's search. The current font
// stays selected until the next SetFont.
void ShapeDisplay::AddFont(std::unique_ptr<ShapeFont> font)
{
    if (!font)
        return;
    ShapeFont* raw = font.get();
    fonts.push_front(std::move(font));
    raw->SetBufferSize(textBufferWidth, textBufferHeight);
    ClearMeasureCache();
}

bool ShapeDisplay::AddFont(ShapeFont* registered)
{
    auto it = std::find_if(fonts.begin(), fonts.end(), [registered](const auto& f) { return f.get() == registered; });
    if (it == fonts.end())
        return false;
    // Splicing moves the node without touching the font, so raw pointers such as currentFont stay
    // valid.
    fonts.splice(fonts.begin(), fonts, it);
    ClearMeasureCache();
    return true;
}

// The text cache survives, so texts already in it can still be drawn and measured without a font.
void ShapeDisplay::RemoveFonts()
{
    currentFont = nullptr;
    fonts.clear();
    ClearMeasureCache();
}

void ShapeDisplay::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    const DisplayPoint points[4] = { { x, y }, { x, y + h }, { x + w, y + h }, { x + w, y } };
    DrawPolygon(points, 4);
}

// One hook for all displays, created on first use and empty until a caller assigns through the
// reference.
std::function<void(const std::string&)>& TextDrawnHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<void(const ShapeDisplay&, const std::string&, int32_t, int32_t)>& TextPlacedHook()
{
    static std::function<void(const ShapeDisplay&, const std::string&, int32_t, int32_t)> hook;
    return hook;
}

void ShapeDisplay::DrawText(const std::string& text, int32_t x, int32_t y)
{
    // Both hooks run before the cache and font checks, so they also hear of texts that end up not
    // drawn.
    if (const auto& hook = TextDrawnHook())
        hook(text);
    if (const auto& hook = TextPlacedHook())
        hook(*this, text, x, y);
    if (TextCacheEntry* cached = FindCachedText(text)) {
        cached->Draw(x, y);
        return;
    }
    if (!currentFont)
        return;
    auto entry = std::make_unique<TextCacheEntry>();
    entry->text = text;
    entry->fontName = fontName;
    entry->size = fontSize;
    entry->style = fontStyle;
    entry->display = this;
    ShapeFont* font = currentFont;
    font->SetFace(fontName, PixelSize(), fontStyle);
    // True means the font puts the colours into the pixels itself, so the entry may be reused only
    // with the same two colours. Alpha is masked off here just as in FindCachedText.
    if (font->SetTextColors(text, fontStyle, textColor1, textColor2)) {
        entry->colorsBaked = true;
        entry->color1 = textColor1 & 0x00FFFFFF;
        entry->color2 = textColor2 & 0x00FFFFFF;
    }
    // Nothing is cached on failure, so the next call tries again.
    if (!font->BeginText(text, entry->width, entry->height))
        return;
    uint32_t bw = 0;
    uint32_t bh = 0;
    font->GetBufferSize(bw, bh);
    // The height can be negative, its sign being kept in the entry. Widening before abs covers
    // INT32_MIN, whose positive value does not fit in 32 bits.
    const int32_t sliceHeight = std::min<int64_t>(std::abs(int64_t(entry->height)), bh);
    int32_t offset = 0;
    int64_t remaining = entry->width;
    if (bw > 0) {
        // A width of 600 with a buffer of 256 renders at offsets 0, -256 and -512. The loop runs
        // at least once, so a text of zero width still gets a slice one pixel wide.
        do {
            if (font->RenderSlice(offset)) {
                // Only the columns drawn: the text's width, or whole buffers for longer texts.
                const int32_t sliceWidth = int32_t(std::min<int64_t>(bw, std::max(entry->width, 1)));
                if (auto surface = CreateTextSlice(font->GetPixels(), int32_t(bw), sliceWidth, sliceHeight)) {
                    surface->blendMode = ShapeSurface::BlendAlpha;
                    entry->surfaces.push_back(std::move(surface));
                }
            }
            offset -= int32_t(bw);
            remaining -= bw;
        } while (remaining > 0);
    }
    font->EndText();
    // Taken before the entry is moved. CacheText evicts before it inserts, so the new entry is
    // still there to draw.
    TextCacheEntry* drawn = entry.get();
    CacheText(std::move(entry));
    drawn->Draw(x, y);
}

// stride and width count pixels of 4 bytes. For 100 x 20 pixels out of a buffer 256 wide, 400
// bytes are copied from every 1024, giving 8000 packed bytes.
std::unique_ptr<ShapeSurface> ShapeDisplay::CreateTextSlice(const uint8_t* pixels, int32_t stride, int32_t width,
                                                           int32_t height)
{
    auto surface = CreateSurface();
    if (!surface || !pixels || width <= 0 || height <= 0 || width > stride)
        return nullptr;
    if (width == stride) {
        surface->Upload(pixels, width, height, true);
        return surface;
    }
    std::vector<uint8_t> packed(size_t(width) * size_t(height) * 4);
    for (int32_t r = 0; r < height; ++r)
        std::copy_n(pixels + size_t(r) * size_t(stride) * 4, size_t(width) * 4, &packed[size_t(r) * size_t(width) * 4]);
    surface->Upload(packed.data(), width, height, true);
    return surface;
}

bool ShapeDisplay::MeasureText(const std::string& text, int32_t& width, int32_t& height)
{
    // A hit also moves the entry to the front, so measuring a drawn text keeps it from being
    // evicted.
    if (TextCacheEntry* cached = FindCachedText(text)) {
        width = cached->width;
        height = std::abs(cached->height);
        return true;
    }
    if (!currentFont)
        return false;
    auto found = measureCache.find(ProbeKey(text));
    if (found != measureCache.end()) {
        width = found->second.first;
        height = found->second.second;
        return true;
    }
    currentFont->SetFace(fontName, PixelSize(), fontStyle);
    // Measured into locals, so the caller's values stay untouched on failure.
    int32_t w = 0;
    int32_t h = 0;
    if (!currentFont->Measure(text, w, h))
        return false;
    width = w;
    height = h;
    // The limit is 65536 bytes; a longer text still gets its answer but is not stored.
    if (text.size() > MostMeasureCacheText)
        return true;
    const size_t bytes = sizeof(TextKey) + 64 + text.size() + fontName.size();
    if (measureCacheBytes + bytes > MeasureCacheBudget)
        ClearMeasureCache();
    measureCache.emplace(TextKey { text, fontName, fontStyle, fontSize }, std::make_pair(w, h));
    measureCacheBytes += bytes;
    return true;
}

void ShapeDisplay::GetSurfaceSize(int32_t& w, int32_t& h) const
{
    w = surfaceWidth;
    h = surfaceHeight;
}

void ShapeDisplay::GetScale(float& sx, float& sy) const
{
    sx = scaleX;
    sy = scaleY;
}

void ShapeDisplay::GetRotation(float& a, float& cx, float& cy) const
{
    a = angle;
    cx = centerX;
    cy = centerY;
}

void ShapeDisplay::GetTextScale(float& sx, float& sy) const
{
    sx = textScaleX;
    sy = textScaleY;
}

void ShapeDisplay::GetTextBufferSize(uint32_t& w, uint32_t& h) const
{
    w = textBufferWidth;
    h = textBufferHeight;
}

// The pointers are borrowed, in search order, and hold only while the fonts stay registered.
std::vector<ShapeFont*> ShapeDisplay::GetFonts() const
{
    std::vector<ShapeFont*> list;
    for (const auto& f : fonts)
        list.push_back(f.get());
    return list;
}

// The first font that accepts wins, so the one most recently added or moved to the front takes
// precedence.
ShapeFont* ShapeDisplay::FindFont(const std::string& faceName, int32_t size) const
{
    for (const auto& f : fonts) {
        if (f->Accepts(faceName, size))
            return f.get();
    }
    return nullptr;
}

// Changes the first two floats of each vertex and leaves the rest of the stride alone; a stride of
// 0 or less means packed pairs. The point is rotated about the centre first and scaled along the
// fixed axes afterwards. At 90 degrees around (0, 0), (10, 0) goes to (0, -10), and with scaleY 2
// to (0, -20).
void ShapeDisplay::TransformVertices(float* vertices, int32_t count, int32_t strideBytes) const
{
    if (angle == 0 && scaleX == 1 && scaleY == 1)
        return;
    const float r = float(double(angle) * M_PI / 180.0);
    const float s = std::sin(r);
    const float c = std::cos(r);
    const size_t stride = strideBytes > 0 ? size_t(strideBytes) : 2 * sizeof(float);
    auto* bytes = reinterpret_cast<unsigned char*>(vertices);
    for (int32_t i = 0; i < count; ++i) {
        auto* v = reinterpret_cast<float*>(bytes + i * stride);
        const float dx = v[0] - centerX;
        const float dy = v[1] - centerY;
        v[0] = (dx * c + dy * s) * scaleX + centerX;
        v[1] = (dy * c - dx * s) * scaleY + centerY;
    }
}

void ShapeDisplay::ClearTextCache()
{
    // The index holds iterators into textCache, so neither may be cleared without the other.
    textIndex.clear();
    textCache.clear();
    textCacheBytes = 0;
    ClearMeasureCache();
}

bool ShapeDisplay::SetTextBuffer(uint32_t w, uint32_t h, int32_t limit)
{
    // Cached slices were cut to the old buffer size. Fonts added later get the new size from
    // AddFont.
    ClearTextCache();
    textBufferWidth = w;
    textBufferHeight = h;
    textCacheLimit = limit;
    for (auto& f : fonts)
        f->SetBufferSize(w, h);
    return true;
}

// Refills one member key so that lookups can reuse its string storage. The next call overwrites
// the result, so use it at once and copy it to keep it.
const ShapeDisplay::TextKey& ShapeDisplay::ProbeKey(const std::string& text)
{
    probeKey.text.assign(text);
    probeKey.fontName.assign(fontName);
    probeKey.style = fontStyle;
    probeKey.size = fontSize;
    return probeKey;
}

TextCacheEntry* ShapeDisplay::FindCachedText(const std::string& text)
{
    auto bucket = textIndex.find(ProbeKey(text));
    if (bucket == textIndex.end())
        return nullptr;
    const uint32_t c1 = textColor1 & 0x00FFFFFF;
    const uint32_t c2 = textColor2 & 0x00FFFFFF;
    auto& entries = bucket->second;
    // A bucket can hold the same text several times, once per pair of baked colours; an entry
    // without baked colours fits any pair.
    for (size_t i = 0; i < entries.size(); ++i) {
        TextList::iterator it = entries[i];
        const TextCacheEntry& e = **it;
        if (e.colorsBaked && (e.color1 != c1 || e.color2 != c2))
            continue;
        // The bucket keeps the same most-recent-first order as the list.
        std::rotate(entries.begin(), entries.begin() + i, entries.begin() + i + 1);
        // A splice leaves list iterators valid, so those stored in the index need no update.
        textCache.splice(textCache.begin(), textCache, it);
        return it->get();
    }
    return nullptr;
}

void ShapeDisplay::CacheText(std::unique_ptr<TextCacheEntry> entry)
{
    if (!entry)
        return;
    const size_t bytes = entry->ByteSize();
    const size_t keep = size_t(std::max(textCacheLimit, 0));
    // Without a byte budget, at most one entry goes per insertion, and a limit of 0 or less evicts
    // nothing. The check precedes the insertion, so a limit of 3 settles at 4 entries.
    if (textCacheBudget == 0) {
        if (textCacheLimit > 0 && textCache.size() > keep)
            EvictLeastRecentText();
    } else {
        // With a budget, the limit is the number of entries kept even when their bytes exceed it:
        // eviction stops at whichever condition is met first.
        while (textCache.size() > keep && textCacheBytes + bytes > textCacheBudget)
            EvictLeastRecentText();
    }
    TextKey key { entry->text, entry->fontName, entry->style, entry->size };
    textCache.push_front(std::move(entry));
    textCacheBytes += bytes;
    auto& entries = textIndex[std::move(key)];
    // Goes to the front of the bucket, matching its place at the front of the list.
    entries.insert(entries.begin(), textCache.begin());
}

void ShapeDisplay::EvictLeastRecentText()
{
    if (textCache.empty())
        return;
    auto last = std::prev(textCache.end());
    const TextCacheEntry& e = **last;
    auto bucket = textIndex.find(TextKey { e.text, e.fontName, e.style, e.size });
    if (bucket != textIndex.end()) {
        auto& entries = bucket->second;
        // Removes just this iterator; the same text in other colours stays indexed. It must happen
        // before the list node is erased, which invalidates the iterator.
        entries.erase(std::remove(entries.begin(), entries.end(), last), entries.end());
        if (entries.empty())
            textIndex.erase(bucket);
    }
    // The min keeps the unsigned total from wrapping below zero.
    textCacheBytes -= std::min(textCacheBytes, e.ByteSize());
    textCache.erase(last);
}

void ShapeDisplay::ClearMeasureCache()
{
    measureCache.clear();
    measureCacheBytes = 0;
}

// The fraction is cut off: size 13 at scale 1.25 is 16.25 and gives 16.
int32_t ShapeDisplay::PixelSize() const
{
    // Sizes come from markup too: saturate rather than overflow the conversion.
    const float size = float(fontSize) * textScaleX;
    // Written as a negated comparison so that NaN, which fails every comparison, lands here too
    // and becomes 0.
    if (!(size > -2147483520.0f))
        return std::isnan(size) ? 0 : INT32_MIN;
    // 2147483520 is the largest float below 2^31; anything above it would not fit in int32_t.
    if (size >= 2147483520.0f)
        return INT32_MAX;
    return int32_t(size);
}
