#pragma once

#include "graphics/controls/stdtimer.h"
#include "graphics/display/gl/GLFixture.h"
#include "support/gl/TestFont.h"

#include <memory>

// A GL display that draws text with the test font, and a clock that moves
// only when the test moves `now` (milliseconds, 1000 at the start).
struct ControlsGLFixture : GLFixture {
    void SetUp() override
    {
        GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        display->SetTextBuffer(256, 64, 200);
        display->AddFont(std::make_unique<TestFont>());
        now = 1000;
        stdtimer::SetTickSource(Ticks);
    }
    void TearDown() override
    {
        stdtimer::SetTickSource(nullptr);
        GLFixture::TearDown();
    }

    static uint64_t Ticks() { return now; }
    static inline uint64_t now = 0;
};
