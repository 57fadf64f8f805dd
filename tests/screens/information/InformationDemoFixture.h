#pragma once

// The information screens against the local demo service
// (ScreenDemoFixture.h): screens made on the test's own manager at a given
// size and released after the test, then the page frame of the test, if it
// opened one.
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include <vector>

class InformationScreensDemo : public FrameScreenDemo {
protected:
    void TearDown() override
    {
        ReleaseScreens();
        FrameScreenDemo::TearDown();
    }
    // The screens made, then the page frame.
    void ReleaseScreens()
    {
        for (CustomUI* screen : made)
            screen->Release();
        made.clear();
        if (page)
            page->Release();
        page = nullptr;
    }
    template<typename Screen, typename... Args>
    Screen* Make(int32_t width, int32_t height, Args... args)
    {
        auto* screen = new Screen(args...);
        made.push_back(screen);
        EXPECT_TRUE(screen->Create(false));
        screen->Resize(width, height);
        return screen;
    }
    static void Show(CustomUI* screen)
    {
        screen->SetVisible(false);
        screen->SetVisible(true);
    }
    // The manager's screens drawn on the whole GL context.
    void Draw()
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        context->Manager()->Draw();
        display->EndFrame();
    }

    StockPage* page { nullptr };
    std::vector<CustomUI*> made;
};
