#pragma once

// The chips screens against the local demo service (ScreenDemoFixture.h).
//
// StockChipsDemo makes pages of one stock on a page frame of the test, each
// sized as the program's page area, and releases them (then the frame) after
// the test; OneStockChipsDemo<Screen> is that with one page, `screen`.
// ToplegalFrameDemo opens the institutional-investor frame of the main menu
// for an edition and runs it with a page until a condition holds.
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "screens/chips/ToplegalPageframeUI.h"

#include <functional>
#include <string>
#include <vector>

// The demo service answering from `folder`, the chart palette loaded.
class ChipsServiceDemo : public FrameScreenDemo {
protected:
    explicit ChipsServiceDemo(const char* folder)
    {
        demo.folder = folder;
        demo.palette = true;
    }
};

class StockChipsDemo : public ChipsServiceDemo {
protected:
    explicit StockChipsDemo(const char* folder) : ChipsServiceDemo(folder) { }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
    }
    void TearDown() override
    {
        for (CustomUI* screen : m_made)
            screen->Release();
        m_made.clear();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }

    template<typename Screen>
    void MakeScreen(Screen*& screen)
    {
        screen = new Screen(page);
        m_made.push_back(screen);
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(1440, 734);
    }
    // Puts `code` on the frame (none: the frame keeps its stock) and shows
    // the page again.
    void ShowStock(CustomUI* screen, const std::string& code)
    {
        if (!code.empty())
            page->ShowStock(code, "");
        screen->SetVisible(false);
        screen->SetVisible(true);
    }
    void DrawPage()
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        context->Manager()->Draw();
        display->EndFrame();
    }

    StockPage* page { nullptr };

private:
    std::vector<CustomUI*> m_made;
};

template<typename Screen>
class OneStockChipsDemo : public StockChipsDemo {
protected:
    explicit OneStockChipsDemo(const char* folder) : StockChipsDemo(folder) { }
    void SetUp() override
    {
        StockChipsDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(MakeScreen(screen));
    }

    void Show(const std::string& code) { ShowStock(screen, code); }
    void Forward() { ScreenDemo::Forward(screen); }
    bool RunUntil(const std::function<bool()>& done) { return ScreenDemo::RunUntil(screen, done); }
    void Settle() { ScreenDemo::Settle(screen); }

    Screen* screen { nullptr };
};

class ToplegalFrameDemo : public ChipsServiceDemo {
protected:
    explicit ToplegalFrameDemo(const char* folder) : ChipsServiceDemo(folder) { }
    void TearDown() override
    {
        ReleaseFrame();
        FrameScreenDemo::TearDown();
    }
    void ReleaseFrame()
    {
        if (frame)
            frame->Release();
        frame = nullptr;
    }
    void Open(int32_t edition)
    {
        center->edition = edition;
        frame = new ToplegalPageframeUI();
        ASSERT_TRUE(frame->Create(false));
        frame->SetVisible(true);
        frame->Update(0.05f);
    }
    // Forwards the recorded messages to `screen` (with their texts when
    // asked) and updates the frame and the screen until `done`.
    bool RunFrameUntil(CustomUI* screen, const std::function<bool()>& done, bool texts,
                       int timeoutMs = kReplyTimeoutMs)
    {
        return PumpUntil(
            [&] {
                Forward(screen, texts);
                if (frame)
                    frame->Update(0.05f);
                screen->Update(0.05f);
                return done();
            },
            timeoutMs);
    }

    ToplegalPageframeUI* frame { nullptr };
};
