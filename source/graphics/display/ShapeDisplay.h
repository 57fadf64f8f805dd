#pragma once

#include "graphics/display/DisplayRect.h"
#include "graphics/display/ShapeFont.h"
#include "graphics/display/ShapeSurface.h"
#include "graphics/display/TextCacheEntry.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The drawing device. Keeps the drawing state, the registered fonts and the
// cache of rendered texts, and draws and measures text on top of the
// primitives a concrete display supplies.
//
// The text cache is found by hash on (text, face, style, size) and kept in
// least-recently-used order. It keeps at least `textCacheLimit` texts and,
// beyond that, as many as fit in `textCacheBudget` bytes of slice pixels:
// lists show hundreds of distinct texts a frame, and a cache that drops them
// every frame renders all of them again. A budget of 0 gives the plain count
// limit (at most limit + 1 entries).
class ShapeDisplay {
public:
    static constexpr size_t DefaultTextCacheBudget = 48u << 20;

    ShapeDisplay() = default;
    ShapeDisplay(const ShapeDisplay&) = delete;
    ShapeDisplay& operator=(const ShapeDisplay&) = delete;
    virtual ~ShapeDisplay();

    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    virtual void SetSurfaceSize(int32_t width, int32_t height);
    // Null means the whole surface.
    virtual void SetViewport(const DisplayRect* rect);
    virtual void Clear(uint32_t color) = 0;
    virtual int32_t BeginFrame() = 0;
    virtual int32_t EndFrame() = 0;
    virtual bool DrawSurface(ShapeSurface* surface, int32_t x, int32_t y) = 0;
    virtual bool DrawSurfaceRect(ShapeSurface* surface, const DisplayRect* source, const DisplayRect* destination) = 0;
    // Relative to the viewport, clamped to it; null clears the clip.
    virtual bool SetClipRect(const DisplayRect* rect);
    virtual void SetColor(uint32_t color);
    virtual void SetScale(float scaleX, float scaleY);
    // Degrees; stored modulo 360 keeping the sign.
    virtual void SetRotation(float angle, float centerX, float centerY);
    virtual bool SetFont(const std::string& faceName, int32_t size, uint32_t style);
    virtual void SetTextColors(uint32_t color1, uint32_t color2);
    virtual void SetTextScale(float scaleX, float scaleY);
    // Registers a new font at the front of the search order; the display owns it.
    virtual void AddFont(std::unique_ptr<ShapeFont> font);
    // Moves an already registered font to the front; false when it is not registered.
    virtual bool AddFont(ShapeFont* registered);
    virtual void RemoveFonts();
    virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Closed outline through the points.
    virtual void DrawPolygon(const DisplayPoint* points, int32_t count) = 0;
    virtual void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void FillRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    // Filled as a fan from the first point.
    virtual void FillPolygon(const DisplayPoint* points, int32_t count) = 0;
    virtual void DrawText(const std::string& text, int32_t x, int32_t y);
    virtual bool MeasureText(const std::string& text, int32_t& width, int32_t& height);
    virtual std::unique_ptr<ShapeSurface> CreateSurface() = 0;
    // Draws what the display holds back to draw together (texts); anything
    // that draws with GL itself calls this first. Nothing by default.
    virtual void Flush() { }
    // Called before a surface's pixels change or its texture goes: whatever
    // is held back drawing from it goes out first.
    virtual void SurfaceChanging(const ShapeSurface* surface) { (void)surface; }
    // A small picture drawn 1:1 among texts, overlapping them (a chart's
    // event badges with their captions): the display may keep a copy of it
    // beside the texts, so that both go out in the texts' calls rather than
    // a call for each piece where they overlap. Nothing by default.
    virtual void ShareWithTexts(ShapeSurface* surface) { (void)surface; }

    void GetSurfaceSize(int32_t& width, int32_t& height) const;
    void GetScale(float& scaleX, float& scaleY) const;
    void GetRotation(float& angle, float& centerX, float& centerY) const;
    void GetTextScale(float& scaleX, float& scaleY) const;
    void GetTextBufferSize(uint32_t& width, uint32_t& height) const;
    const DisplayRect& GetViewport() const { return viewport; }
    const DisplayRect& GetClipRect() const { return clip; }
    uint32_t GetColor() const { return color; }
    uint32_t GetTextColor1() const { return textColor1; }
    uint32_t GetTextColor2() const { return textColor2; }
    const std::string& GetFontName() const { return fontName; }
    int32_t GetFontSize() const { return fontSize; }
    uint32_t GetFontStyle() const { return fontStyle; }
    ShapeFont* GetCurrentFont() const { return currentFont; }
    // Registered fonts, the most recently added first.
    std::vector<ShapeFont*> GetFonts() const;
    // The first registered font that accepts the face and size, without
    // making it current.
    ShapeFont* FindFont(const std::string& faceName, int32_t size) const;

    // Applies rotation and scale about the centre to `count` (x, y) float
    // pairs in place; `strideBytes` apart (0 = packed). No work when there is
    // no rotation and unit scale.
    void TransformVertices(float* vertices, int32_t count, int32_t strideBytes = 0) const;

    void ClearTextCache();
    bool SetTextBuffer(uint32_t width, uint32_t height, int32_t limit);
    // Bytes of rendered text the cache may keep beyond its count limit.
    void SetTextCacheBudget(size_t bytes) { textCacheBudget = bytes; }
    size_t GetTextCacheBudget() const { return textCacheBudget; }
    int32_t GetTextCacheLimit() const { return textCacheLimit; }
    size_t GetTextCacheCount() const { return textCache.size(); }
    size_t GetTextCacheBytes() const { return textCacheBytes; }
    // The cached entry for `text` under the current font settings, made the
    // most recent; null when none matches.
    TextCacheEntry* FindCachedText(const std::string& text);
    // Inserts `entry` as the most recent, evicting the least recent first
    // when the cache is over its limit and budget.
    void CacheText(std::unique_ptr<TextCacheEntry> entry);

protected:
    int32_t PixelSize() const;
    // A surface for one slice of a rendered text: the first `width` columns
    // and `height` rows of `pixels`, rows `stride` pixels apart (RGBA,
    // bottom-up). Null when it could not be stored.
    virtual std::unique_ptr<ShapeSurface> CreateTextSlice(const uint8_t* pixels, int32_t stride, int32_t width,
                                                          int32_t height);

    int32_t surfaceWidth { 0 };
    int32_t surfaceHeight { 0 };
    DisplayRect viewport;
    DisplayRect clip;
    uint32_t color { 0xFFFFFFFF };
    float scaleX { 1 };
    float scaleY { 1 };
    float angle { 0 };
    float centerX { 0 };
    float centerY { 0 };
    std::string fontName;
    int32_t fontSize { 0 };
    uint32_t fontStyle { 0 };
    uint32_t textColor1 { 0xFFFFFFFF };
    uint32_t textColor2 { 0xFF000000 };
    float textScaleX { 1 };
    float textScaleY { 1 };
    ShapeFont* currentFont { nullptr };
    std::list<std::unique_ptr<ShapeFont>> fonts;
    uint32_t textBufferWidth { 0 };
    uint32_t textBufferHeight { 0 };
    int32_t textCacheLimit { 200 };
    size_t textCacheBudget { DefaultTextCacheBudget };

private:
    struct TextKey {
        std::string text;
        std::string fontName;
        uint32_t style { 0 };
        int32_t size { 0 };
        bool operator==(const TextKey& o) const
        {
            return style == o.style && size == o.size && text == o.text && fontName == o.fontName;
        }
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& k) const;
    };
    using TextList = std::list<std::unique_ptr<TextCacheEntry>>;

    void EvictLeastRecentText();
    void ClearMeasureCache();
    // The key of `text` in the current font, in a member whose strings keep
    // their room: a lookup that hits allocates nothing.
    const TextKey& ProbeKey(const std::string& text);

    // Most recently used first.
    TextList textCache;
    // Entries sharing a key (differing only in baked colours), most recent first.
    std::unordered_map<TextKey, std::vector<TextList::iterator>, TextKeyHash> textIndex;
    size_t textCacheBytes { 0 };
    // Sizes from the font's Measure by (text, face, style, pixel size); reset
    // whenever the fonts change, dropped wholesale when it outgrows its budget.
    std::unordered_map<TextKey, std::pair<int32_t, int32_t>, TextKeyHash> measureCache;
    size_t measureCacheBytes { 0 };
    TextKey probeKey;
};

// The display that drawing goes to (non-owning). The game context sets it
// when it becomes current.
extern ShapeDisplay* CurrentDisplay;
