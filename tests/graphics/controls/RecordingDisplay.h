/*
 * Stands in for a real display so that tests can check drawing without a window. Each recorded
 * draw goes through Make, which copies the colour, scale, rotation and clip in force at that
 * moment, and is then appended to calls. Tests read that list directly or through Only.
 * ScopedRecordingDisplay makes the display reachable through the global CurrentDisplay.
 */
#pragma once

#include "graphics/display/ShapeDisplay.h"
#include "support/gl/TestFont.h"

#include <memory>
#include <string>
#include <vector>

// A display without a GL context that measures text with the test font and
// records what it is asked to draw, in absolute pixels.
class RecordingDisplay : public ShapeDisplay {
public:
    // Fields that an operation doesn't set keep their defaults. For "text" the box is just the
    // drawing position, and for "polygon" it holds the first and last points, not the bounds.
    struct Call {
        std::string op; // "line", "rect", "fill", "polygon", "text", "surface"
        DisplayRect box; // line: (x1, y1, x2, y2); rect/fill: (x, y, x + w, y + h); surface: destination
        DisplayRect source;
        uint32_t color { 0 };
        uint32_t textColor { 0 };
        std::string text;
        int32_t textWidth { 0 }, textHeight { 0 }; // text: as measured in the font it was drawn in
        uint32_t blendMode { 0 };
        float scaleX { 1 }, scaleY { 1 }, angle { 0 };
        DisplayRect clip;
    };

    struct Surface : ShapeSurface {
        bool Upload(const uint8_t*, int32_t w, int32_t h, bool alpha) override
        {
            width = w;
            height = h;
            hasAlpha = alpha;
            return true;
        }
        void Release() override { }
    };

    // The font and sizes are set up here and not in Init, so a display is ready to measure and
    // draw as soon as it is declared.
    RecordingDisplay(int32_t width = 800, int32_t height = 600)
    {
        AddFont(std::make_unique<TestFont>());
        SetTextBuffer(512, 64, 200);
        SetSurfaceSize(width, height);
        SetViewport(nullptr);
        SetClipRect(nullptr);
    }

    bool Init() override { return true; }
    void Shutdown() override { }
    void Clear(uint32_t) override { }
    int32_t BeginFrame() override { return 0; }
    int32_t EndFrame() override { return 0; }
    bool DrawSurface(ShapeSurface*, int32_t, int32_t) override { return true; }
    // Both rectangles and the surface are dereferenced, so none may be null.
    bool DrawSurfaceRect(ShapeSurface* surface, const DisplayRect* source, const DisplayRect* destination) override
    {
        Call c = Make("surface", *destination);
        c.source = *source;
        c.blendMode = surface->blendMode;
        calls.push_back(c);
        return true;
    }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        calls.push_back(Make("line", { x1, y1, x2, y2 }));
    }
    void DrawPolygon(const DisplayPoint*, int32_t) override { }
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        calls.push_back(Make("rect", { x, y, x + w, y + h }));
    }
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        calls.push_back(Make("fill", { x, y, x + w, y + h }));
    }
    // Needs at least one point, since the first and the last are read.
    void FillPolygon(const DisplayPoint* points, int32_t count) override
    {
        Call c = Make("polygon", { points[0].x, points[0].y, points[count - 1].x, points[count - 1].y });
        calls.push_back(c);
    }
    void DrawText(const std::string& text, int32_t x, int32_t y) override
    {
        Call c = Make("text", { x, y, x, y });
        c.text = text;
        c.textColor = GetTextColor1();
        // Measured now because the current font may change before the test looks at the call.
        MeasureText(text, c.textWidth, c.textHeight);
        calls.push_back(c);
    }
    std::unique_ptr<ShapeSurface> CreateSurface() override { return std::make_unique<Surface>(); }

    // Returns copies in drawing order, which stay valid after calls is cleared.
    std::vector<Call> Only(const std::string& op) const
    {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.op == op)
                out.push_back(c);
        return out;
    }

    // Grows until a test clears it; neither Clear nor BeginFrame empties it.
    std::vector<Call> calls;

private:
    Call Make(const char* op, DisplayRect box)
    {
        Call c;
        c.op = op;
        c.box = box;
        c.color = GetColor();
        GetScale(c.scaleX, c.scaleY);
        // GetRotation also hands back a centre, which isn't recorded.
        float cx = 0, cy = 0;
        GetRotation(c.angle, cx, cy);
        c.clip = GetClipRect();
        return c;
    }
};

// Installs a RecordingDisplay as CurrentDisplay for a scope.
struct ScopedRecordingDisplay {
    ScopedRecordingDisplay() { CurrentDisplay = &display; }
    // Sets null and doesn't restore an earlier display, so these scopes must not be nested.
    ~ScopedRecordingDisplay() { CurrentDisplay = nullptr; }
    // Built before the constructor body runs and destroyed after the destructor body, so
    // CurrentDisplay never points to a dead display.
    RecordingDisplay display;
};
