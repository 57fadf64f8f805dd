/*
 * Stands in for a real display and its surfaces so that tests can inspect results in memory.
 * Surface draws and polygon outlines are appended to public vectors, while clearing, lines and
 * fills do nothing. Surfaces handed out by the display copy their uploads and report their
 * lifetime through a counter that lives in the display, so the display has to outlive them.
 */
#pragma once

#include "graphics/display/ShapeDisplay.h"

#include <string>
#include <vector>

// A surface that keeps what was uploaded, for checks without a GL context.
class RecordingSurface : public ShapeSurface {
public:
    explicit RecordingSurface(ShapeDisplay* display, int* live) : m_live(live)
    {
        owner = display;
        if (m_live)
            ++*m_live;
    }
    ~RecordingSurface() override
    {
        if (m_live)
            --*m_live;
    }
    bool Upload(const uint8_t* data, int32_t w, int32_t h, bool withAlpha) override
    {
        width = w;
        height = h;
        hasAlpha = withAlpha ? 1 : 0;
        // Rows must be tightly packed: a 2 x 2 upload copies 16 bytes with alpha and 12 without.
        // The copy is made even when failUploads then reports failure.
        pixels.assign(data, data + size_t(w) * size_t(h) * (withAlpha ? 4 : 3));
        ++uploads;
        return !failUploads;
    }
    void Release() override { pixels.clear(); }

    std::vector<uint8_t> pixels;
    int uploads { 0 };
    bool failUploads { false };

private:
    int* m_live;
};

// Records the display's primitive calls so tests can check what reached it.
class RecordingDisplay : public ShapeDisplay {
public:
    struct Draw {
        ShapeSurface* surface { nullptr };
        DisplayRect source;
        DisplayRect destination;
        uint32_t color { 0 };
    };

    // The cache is emptied here because its surfaces decrement liveSurfaces, which is gone by the
    // time the base destructor runs.
    ~RecordingDisplay() override { ClearTextCache(); }

    bool Init() override { return SetTextBuffer(128, 128, 200); }
    void Shutdown() override { ClearTextCache(); }
    void Clear(uint32_t) override {}
    int32_t BeginFrame() override { return 0; }
    int32_t EndFrame() override { return 0; }
    bool DrawSurface(ShapeSurface* s, int32_t x, int32_t y) override
    {
        DisplayRect d { x, y, x + s->width, y + s->height };
        return DrawSurfaceRect(s, nullptr, &d);
    }
    bool DrawSurfaceRect(ShapeSurface* s, const DisplayRect* source, const DisplayRect* destination) override
    {
        if (!s)
            return false;
        // The rectangles are copied, since DrawSurface passes the address of a local; a null one
        // is recorded as a default DisplayRect.
        draws.push_back({ s, source ? *source : DisplayRect {}, destination ? *destination : DisplayRect {}, color });
        return true;
    }
    void DrawLine(int32_t, int32_t, int32_t, int32_t) override {}
    void DrawPolygon(const DisplayPoint* points, int32_t count) override
    {
        polygons.emplace_back(points, points + count);
    }
    void FillRect(int32_t, int32_t, int32_t, int32_t) override {}
    void FillPolygon(const DisplayPoint*, int32_t) override {}
    std::unique_ptr<ShapeSurface> CreateSurface() override
    {
        ++surfacesMade;
        return std::make_unique<RecordingSurface>(this, &liveSurfaces);
    }

    std::vector<Draw> draws;
    std::vector<std::vector<DisplayPoint>> polygons;
    int surfacesMade { 0 };
    int liveSurfaces { 0 };
};
