#pragma once

// An analysis page in a page frame against the local demo
// service (its clock fixed at 2024-05-06 10:30 Taiwan time), on a real GL
// context with their shipped layouts. The recorder of DemoCenter takes every
// message first; the screen under test gets each one afterwards, as its
// window would deliver it.
#include "DemoCenter.h"
#include "DialogFixture.h"
#include "screens/pageframe/StockPageFixture.h"

#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/analysis/AnalyseFluidUI.h"
#include "screens/analysis/AnalysePriceUI.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// The page under the screen is a StockPage unless a test needs its own.
template<typename Screen, typename Page = StockPage>
class AnalysisDemo : public DemoCenter {
protected:
    void SetUp() override
    {
        DemoCenter::SetUp();
        if (HasFatalFailure())
            return;
        ctx = GLTestContext::Get();
        ASSERT_NE(ctx, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
        display = std::make_unique<glesDisplay>();
        ASSERT_TRUE(display->Init());
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        char pattern[] = "/tmp/vc-price-demo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        ASSERT_NO_FATAL_FAILURE(LoadStockTable());
        GetRealtimeStockStore().Clear();
        MainFrameUI::SetDataCenter(center.get());
        profile = std::make_unique<Profile>(documents + "/");
        Profile::Current = profile.get();
        ASSERT_TRUE(SignIn());
        ASSERT_TRUE(FetchDataToken());
        page = new Page();
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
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
        Deliver();
        MainFrameUI::SetDataCenter(nullptr);
        Profile::Current = nullptr;
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        DemoCenter::TearDown();
        CurrentDisplay = nullptr;
        display.reset();
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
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
    void Forward()
    {
        const std::vector<Seen>& seen = Messages();
        if (m_forwarded > seen.size())
            m_forwarded = 0;
        for (; m_forwarded < seen.size(); ++m_forwarded) {
            const Seen& s = seen[m_forwarded];
            UIMessage message = s.text.empty() ? UIMessage { s.id, s.p1, s.p2, nullptr, nullptr }
                                               : UIMessage::WithText(s.id, s.text, s.p2);
            bool handled = false;
            screen->OnMessage(message, handled);
        }
    }
    void Clear()
    {
        ClearMessages();
        m_forwarded = 0;
    }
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

    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::string documents;
    std::unique_ptr<Profile> profile;
    Page* page { nullptr };
    Screen* screen { nullptr };
    size_t m_forwarded { 0 };
};
