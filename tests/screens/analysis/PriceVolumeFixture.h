#pragma once

// An analysis page in a page frame against the local demo
// service (its clock fixed at 2024-05-06 10:30 Taiwan time), on a real GL
// context with their shipped layouts. The recorder of DemoCenter takes every
// message first; the screen under test gets each one afterwards, as its
// window would deliver it.
#include "DialogFixture.h"
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "screens/analysis/AnalyseFluidUI.h"
#include "screens/analysis/AnalysePriceUI.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// The page under the screen is a StockPage unless a test needs its own.
template<typename Screen, typename Page = StockPage>
class AnalysisDemo : public FrameScreenDemo {
protected:
    AnalysisDemo() { demo.folder = "price"; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        screen = new Screen(page);
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }

    void Show(const std::string& code)
    {
        page->ShowStock(code, "");
        if (screen->IsVisible())
            Send(ViewPageframeUI::MsgStockShown);
        else
            screen->SetVisible(true);
    }
    bool Send(int32_t id, int64_t p1 = 0, int64_t p2 = 0)
    {
        UIMessage message { id, p1, p2, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
        return handled;
    }
    void Forward() { ScreenDemo::Forward(screen, true); }
    bool RunUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            Forward();
            screen->Update(0.05f);
            return done();
        });
    }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Deliver();
            Forward();
            screen->Update(0.05f);
            connection->Wait(10);
        }
        Deliver();
        Forward();
    }
    // Draws into the test context (256 x 256); pixels are read afterwards.
    void Paint(const std::function<void()>& draw)
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        draw();
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    }
    static void FeedQuote(const std::string& code, const std::string& match, const std::string& limits)
    {
        StockPageTest::FeedQuote(code, match, limits);
    }
    // The quote store takes live trades of `code` once its history is in.
    static void LoadEmptyHistory(const std::string& code)
    {
        LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(code);
        record->SetTickHistory("{\"symbol\":\"" + code + "\"}");
        record->BuildTickList();
    }

    Page* page { nullptr };
    Screen* screen { nullptr };
};
