/*
 * Runs each test against a new glesDisplay on a context it only borrows, and gives tests a path
 * from colour to screen and back: Solid makes the bytes, Surface uploads them, the test draws,
 * Pixel reads the window. SetUp leaves a frame open, so a test can draw at once. Surfaces local to
 * a test body are destroyed before TearDown drops the display.
 */
#pragma once

#include "graphics/display/GLHeaders.h"
#include "graphics/display/glesDisplay.h"
#include "graphics/display/glesSurface.h"
#include "support/gl/GLTestContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A glesDisplay over the whole test window, cleared to opaque black, inside
// a frame; CurrentDisplay points at it.
struct GLFixture : ::testing::Test {
    // Red sits in the lowest byte and alpha in the highest: Blue, 0xFFFF0000, becomes the bytes 00
    // 00 FF FF in Solid.
    static constexpr uint32_t Black = 0xFF000000;
    static constexpr uint32_t Red = 0xFF0000FF;
    static constexpr uint32_t Green = 0xFF00FF00;
    static constexpr uint32_t Blue = 0xFFFF0000;
    static constexpr uint32_t White = 0xFFFFFFFF;

    void SetUp() override
    {
        ctx = GLTestContext::Get();
        // A failed ASSERT here skips the test body, but TearDown still runs, with display possibly
        // null.
        ASSERT_NE(ctx, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
        display = std::make_unique<glesDisplay>();
        ASSERT_TRUE(display->Init());
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        display->Clear(Black);
        ASSERT_EQ(display->BeginFrame(), 0);
        display->SetColor(White);
        CurrentDisplay = display.get();
    }
    void TearDown() override
    {
        // Cleared first, so the global never points at a destroyed display.
        CurrentDisplay = nullptr;
        display.reset();
    }

    // A surface holding `pixels` (bottom-up, 3 or 4 bytes each).
    std::unique_ptr<glesSurface> Surface(const std::vector<uint8_t>& pixels, int w, int h, bool alpha)
    {
        auto s = std::unique_ptr<glesSurface>(static_cast<glesSurface*>(display->CreateSurface().release()));
        EXPECT_TRUE(s->Upload(pixels.data(), w, h, alpha));
        return s;
    }

    // A solid picture.
    static std::vector<uint8_t> Solid(int w, int h, uint32_t colour, bool alpha)
    {
        std::vector<uint8_t> p;
        for (int i = 0; i < w * h; ++i) {
            p.push_back(uint8_t(colour));
            p.push_back(uint8_t(colour >> 8));
            p.push_back(uint8_t(colour >> 16));
            if (alpha)
                p.push_back(uint8_t(colour >> 24));
        }
        return p;
    }

    // Alpha is forced to FF, so comparisons with the constants above cover colour only.
    uint32_t Pixel(int x, int y) { return ctx->ReadPixel(x, y) | 0xFF000000; }

    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
};
