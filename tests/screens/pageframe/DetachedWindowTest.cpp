/*
 * Builds a GameContext on a real GL context and a scratch documents folder, asks it for the
 * detached stock page of one code, and checks the page's class, manager, visibility and fitted
 * size before running one frame. The file system, string table, data center and screen
 * registration are process-wide, so they are set up before the page is created and put back at the
 * end.
 */
#include "datacenter/GameCenter.h"
#include "engine/files/iosFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/ShapeDisplay.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewIndependentPageframeUI.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/CustomUIManager.h"
#include "ui/GameContext.h"
#include "ui/LayoutScaling.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The shell's road to a detached stock window: the context of the new
// window makes the screen registered for type 0.
TEST(DetachedPageWindow, TypeZeroMakesTheDetachedPageForTheCodeFittedToItsWindow)
{
    GLTestContext* gl = GLTestContext::Get();
    ASSERT_NE(gl, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
    // mkdtemp overwrites the X's in place, so this has to be a writable array, and the path is
    // copied only after the call.
    char pattern[] = "/tmp/vc-detached-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string documents = pattern;
    iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
    StringPreset::Table().Clear();
    StringPreset::Table().RegisterPrototype(new StringPreset);
    ASSERT_TRUE(StringPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/string.txt", true));
    GameCenter center(nullptr, nullptr);
    center.edition = 1;
    MainFrameUI::SetDataCenter(&center);

    // Has to come before CreateDetachedScreen, which looks up the kind registered for the page
    // type.
    RegisterPageframeScreens();
    RefPtr<GameContext> context = MakeRef<GameContext>(DesignSize::Width, DesignSize::Height);
    context->SetFontFactory([] { return std::make_unique<TestFont>(); });
    context->MakeCurrent();
    context->Setup(1280, 800, gl);
    CustomUI* page = context->CreateDetachedScreen(GameContext::DetachedStockPage, "2330", "");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ClassName(), "ViewIndependentPageframeUI");
    EXPECT_EQ(page->Manager(), context->Manager());
    EXPECT_TRUE(page->IsVisible());
    VCObject* bg = page->Controls().FindByName("BgPanel");
    ASSERT_NE(bg, nullptr);
    // 1280 by 800 is the size passed to Setup above.
    EXPECT_EQ(bg->GetComponent()->Width, 1280);
    EXPECT_EQ(bg->GetComponent()->Height, 800);
    context->Frame();

    context->Shutdown();
    context = nullptr;
    CurrentDisplay = nullptr;
    UIManager::SetCurrent(nullptr);
    // center is a local, so the pointer handed out earlier would dangle once the test returns.
    MainFrameUI::SetDataCenter(nullptr);
    // An empty kind replaces the registered one, so later tests in this process don't inherit it.
    GameContext::RegisterDetachedScreen(GameContext::DetachedStockPage, GameContext::DetachedScreenKind());
    StringPreset::Table().Clear();
    SetFileSystem(nullptr);
    std::system(("rm -rf '" + documents + "'").c_str());
}

} // namespace
