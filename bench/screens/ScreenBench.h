#pragma once
// What the screens' benchmarks share: a GL display with the test
// font, a documents folder of their own over the shipped media, the text
// and stock tables, a UI manager at the design size and a data center.
// A benchmark program includes it once; its GL draw calls are counted when
// it links with --wrap=glDrawArrays. The window is the design size, and a
// timed frame ends with glFinish so the figure holds the drawing of its
// pixels (the GL driver draws on threads of its own; Google Benchmark's CPU
// column is the benchmark thread alone).
#include "datacenter/GameCenter.h"
#include "engine/files/iosFileSystem.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/glesDisplay.h"
#include "screens/frame/MainFrameUI.h"
#include "support/MediaTables.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/CustomUIManager.h"
#include "ui/LayoutScaling.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// Draw calls since the program started.
inline int64_t g_drawCalls = 0;

extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++g_drawCalls;
    __real_glDrawArrays(mode, first, count);
}

struct ScreenBenchStage {
    std::string error;
    std::unique_ptr<glesDisplay> display;
    std::unique_ptr<CustomUIManager> manager;
    std::unique_ptr<GameCenter> center;
    std::string documents;

    // False, with `error` set, when a part is missing.
    bool Open(const char* folderPattern)
    {
        // The screens are laid out at the design size: a smaller window
        // would clip most of each frame away.
        GLTestContext* ctx = GLTestContext::Get(DesignSize::Width, DesignSize::Height);
        if (!ctx) {
            error = "no GL context: " + GLTestContext::Error();
            return false;
        }
        display = std::make_unique<glesDisplay>();
        display->Init();
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        display->SetTextBuffer(256, 64, 200);
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        std::string pattern = folderPattern;
        if (!mkdtemp(pattern.data())) {
            error = "no temporary folder";
            return false;
        }
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        if (!LoadMediaStringTable() || !LoadMediaStockTable()) {
            error = "media tables did not load";
            return false;
        }
        manager = std::make_unique<CustomUIManager>();
        UIManager::SetCurrent(manager.get());
        manager->Resize(DesignSize::Width, DesignSize::Height);
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        return true;
    }
    // The screens are released by their owner first.
    ~ScreenBenchStage()
    {
        manager.reset();
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        CurrentDisplay = nullptr;
        if (!documents.empty())
            std::filesystem::remove_all(documents);
    }
};
