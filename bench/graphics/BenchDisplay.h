#pragma once

#include "graphics/display/glesDisplay.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"

#include <memory>
#include <string>

// A GL display over the process's test window (width x height) with the
// FreeType system-text font, or the test font where no FreeType face is
// found; `fontKind` says which. Null when no GL context can be made.
inline std::unique_ptr<glesDisplay> MakeBenchDisplay(int width, int height, std::string& fontKind)
{
    if (!GLTestContext::Get(width, height))
        return nullptr;
    auto display = std::make_unique<glesDisplay>();
    display->Init();
    display->SetSurfaceSize(width, height);
    display->SetViewport(nullptr);
    auto system = ShapeFontIOS::Create();
    if (system && system->SetBufferSize(256, 256) && system->SetFace("", 12, 0)) {
        fontKind = "FreeType system-text font";
        display->AddFont(std::move(system));
    } else {
        fontKind = "test font (no FreeType face found)";
        display->AddFont(std::make_unique<TestFont>());
    }
    return display;
}
