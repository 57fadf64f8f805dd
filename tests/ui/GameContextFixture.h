#pragma once

#include "graphics/display/ShapeDisplay.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/GameContext.h"
#include "ui/LayoutScaling.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>

// A window's context driven the way the shell drives it, on the test's GL
// context, with the test font. Tearing down leaves no current display or
// screen manager behind for the next test.
struct GameContextFixture : ::testing::Test {
    void SetUp() override
    {
        gl = GLTestContext::Get();
        ASSERT_NE(gl, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
        context = MakeRef<GameContext>(DesignSize::Width, DesignSize::Height);
        context->SetFontFactory([] { return std::make_unique<TestFont>(); });
        context->MakeCurrent();
    }
    void TearDown() override
    {
        if (context)
            context->Shutdown();
        context = nullptr;
        CurrentDisplay = nullptr;
        UIManager::SetCurrent(nullptr);
    }

    GLTestContext* gl { nullptr };
    RefPtr<GameContext> context;
};
