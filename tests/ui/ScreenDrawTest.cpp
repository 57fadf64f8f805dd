#include "ScreenFixture.h"

#include "graphics/controls/VCDesktop.h"
#include "graphics/display/glesDisplay.h"
#include "support/gl/GLTestContext.h"

namespace {

// Screens drawn through their manager into a real GL context: what is shown,
// hidden and in front is what the pixels say.
TEST(ScreenDrawTest, AModalDialogDrawsOverItsOwnerAndGoesWithItsClose)
{
    VC_REQUIRE_GL_CONTEXT(ctx);
    auto display = std::make_unique<glesDisplay>();
    ASSERT_TRUE(display->Init());
    display->SetSurfaceSize(ctx->Width(), ctx->Height());
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    CurrentDisplay = display.get();
    {
        EventLog log;
        CustomUIManager manager;
        UIManager::SetCurrent(&manager);
        manager.Resize(ctx->Width(), ctx->Height());
        auto* owner = new TestScreen("owner", &log);
        ASSERT_TRUE(owner->LoadLayout(Fixture("main.xml")));
        auto* dialog = new TestScreen("dlg", &log, true);
        ASSERT_TRUE(dialog->LoadLayout(Fixture("dialog.xml")));
        owner->Children().Add(dialog);

        auto frame = [&] {
            display->Clear(0xFF000000);
            display->BeginFrame();
            manager.Update(1.0f / 60);
            manager.Draw();
            display->EndFrame();
        };
        const int32_t inDialogX = 150, inDialogY = 120; // the dialog's frame, clear of its controls
        const int32_t inOwnerX = 50, inOwnerY = 250;

        frame();
        EXPECT_EQ(ctx->ReadPixel(inOwnerX, inOwnerY) | 0xFF000000, 0xFF000000u); // nothing shown yet

        owner->SetVisible(true);
        dialog->ShowModal(true);
        frame();
        EXPECT_EQ(ctx->ReadPixel(inOwnerX, inOwnerY) | 0xFF000000, 0xFF0000FFu); // owner red
        EXPECT_EQ(ctx->ReadPixel(inDialogX, inDialogY) | 0xFF000000, 0xFF00FF00u); // dialog green in front

        owner->BringToFront(); // its child comes along in front of it
        frame();
        EXPECT_EQ(ctx->ReadPixel(inDialogX, inDialogY) | 0xFF000000, 0xFF00FF00u);

        dialog->SetVisible(false);
        frame();
        EXPECT_EQ(ctx->ReadPixel(inDialogX, inDialogY) | 0xFF000000, 0xFF0000FFu);

        owner->Release();
        frame();
        EXPECT_EQ(ctx->ReadPixel(inOwnerX, inOwnerY) | 0xFF000000, 0xFF000000u);
        EXPECT_EQ(manager.Count(), 0u);
    }
    CurrentDisplay = nullptr;
}

} // namespace
