#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One hidden-from-nobody SDL window with a GL compatibility context, made
// current on the calling thread. Needs an X display (Xvfb in the test runs).
class GLTestContext {
public:
    // The process-wide context (width x height pixels), created on first use.
    // Null when no window or context could be made; Error() says why.
    static GLTestContext* Get(int width = 256, int height = 256);
    static const std::string& Error();

    ~GLTestContext();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void MakeCurrent();
    void Swap();

    // Pixel at (x, y) of the back buffer, y counted from the top, as packed
    // colour (R in bits 0-7 ... A in bits 24-31).
    uint32_t ReadPixel(int x, int y);
    // Rows top to bottom, RGBA.
    std::vector<uint8_t> ReadRect(int x, int y, int w, int h);

private:
    GLTestContext() = default;
    bool Create(int width, int height);

    void* m_window { nullptr };
    void* m_context { nullptr };
    int m_width { 0 };
    int m_height { 0 };
};

// Drawing tests: gets the context or fails the test with the reason.
#define VC_REQUIRE_GL_CONTEXT(ctx)                                                        \
    GLTestContext* ctx = GLTestContext::Get();                                            \
    ASSERT_NE(ctx, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error()
