/*
 * Feeds input and time into a live screen manager and lets a test read back what the screens
 * reported. SetUp points shared globals such as CurrentDisplay and the file system at this test's
 * objects, and TearDown takes them down again, the manager first. The input helpers neither draw
 * nor advance time, so a test calls Frame when it needs an update. OwnerScreen keeps results as
 * text in the order they arrive.
 */
#pragma once

#include "AppScreenFixture.h"

#include "engine/files/iosFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/display/glesDisplay.h"
#include "support/MediaTables.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/LayoutScaling.h"

#include <cstdlib>
#include <string>
#include <vector>

// The program's own layouts from media/, on a real GL display with the test
// font, in a window of the design size. Frames run on a fake clock: each
// Frame(seconds) is one manager update by that much.
struct DialogTest : ::testing::Test {
    void SetUp() override
    {
        ctx = GLTestContext::Get();
        ASSERT_NE(ctx, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
        display = std::make_unique<glesDisplay>();
        ASSERT_TRUE(display->Init());
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        display->SetTextBuffer(256, 64, 200);
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();

        // mkdtemp overwrites the X characters in place, so this has to be a writable array.
        char pattern[] = "/tmp/vc-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        ASSERT_TRUE(LoadMediaStringTable());
        SetTextLanguage(1);

        manager = std::make_unique<CustomUIManager>();
        UIManager::SetCurrent(manager.get());
        manager->Resize(DesignSize::Width, DesignSize::Height);
        CustomUI::SetDragThreshold(10); // the design-size value (other tests change it)
    }
    // This runs even when an assertion ended SetUp early, so each member may still be null or
    // empty here.
    void TearDown() override
    {
        manager.reset();
        StringPreset::Table().Clear();
        SetFileSystem(nullptr);
        // The global is a plain pointer, so it is cleared before the display it points to is
        // destroyed.
        CurrentDisplay = nullptr;
        display.reset();
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }

    void Frame(float seconds)
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        // Updating before drawing makes the picture show the state after this step.
        manager->Update(seconds);
        manager->Draw();
        display->EndFrame();
    }
    // Frames(0.1f, 5) gives five updates of 0.1 seconds, not one of 0.5.
    void Frames(float seconds, int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    // A key as the window delivers it: to the control root, then as a message.
    void Key(int32_t key)
    {
        // The result is ignored, so the message follows even if a control took the key.
        manager->HandleInput(UIManager::KeyDown, 0, 0, key);
        manager->SendMessage(UIMessageId::KeyDown, key, 0);
    }
    void Back() { manager->SendMessage(UIMessageId::Back, 0, 0); }
    void Click(VisualComponent* control)
    {
        // Left and Top are used without adding a parent's offset. Halves round down: Left 100 and
        // Width 51 give 125.
        const int32_t x = control->Left + control->Width / 2;
        const int32_t y = control->Top + control->Height / 2;
        ClickAt(x, y);
    }
    void ClickAt(int32_t x, int32_t y)
    {
        manager->HandleInput(UIManager::PointerMove, x, y);
        manager->HandleInput(UIManager::LeftDown, x, y);
        manager->HandleInput(UIManager::LeftUp, x, y);
    }
    static VisualComponent* ControlOf(UI* screen, const std::string& name)
    {
        VCObject* entry = screen->Controls().FindByName(name);
        return entry ? entry->GetComponent() : nullptr;
    }
    template<typename T>
    static T* ControlAs(UI* screen, const std::string& name)
    {
        // Null means either no such control or one of another type.
        return dynamic_cast<T*>(ControlOf(screen, name));
    }

    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::string documents;
    std::unique_ptr<CustomUIManager> manager;
};

// An application screen on "basepanel.xml" that records the results of its
// message boxes and child dialogs.
class OwnerScreen : public AppScreen {
public:
    explicit OwnerScreen(std::string name = "owner") : AppScreen("basepanel.xml", std::move(name), false) { }
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override
    {
        // A box titled "Delete" closed with 1 is stored as "Delete=1".
        boxResults.push_back(request.title + "=" + std::to_string(result));
    }
    void OnChildClosed(UI* child, int32_t result) override
    {
        // Recorded before the base class handles the close, so the entry does not depend on what
        // that does to the child.
        closed.push_back(child->ClassName() + "=" + std::to_string(result));
        AppScreen::OnChildClosed(child, result);
    }
    std::vector<std::string> boxResults;
    std::vector<std::string> closed;
};
