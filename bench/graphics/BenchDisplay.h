#pragma once

#include "graphics/controls/VCListBox.h"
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

// The one display a list benchmark program draws on: made at its first use,
// with room for 200 text runs, made current, and dropped by Reset before the
// program's GL context goes.
class LazyBenchDisplay {
public:
    LazyBenchDisplay(int width, int height) : m_width(width), m_height(height) { }

    glesDisplay* Get()
    {
        if (!m_display) {
            m_display = MakeBenchDisplay(m_width, m_height, m_fontKind);
            if (m_display)
                m_display->SetTextBuffer(256, 64, 200);
            CurrentDisplay = m_display.get();
        }
        return m_display.get();
    }

    const std::string& FontKind() const { return m_fontKind; }

    void Reset()
    {
        if (CurrentDisplay == m_display.get())
            CurrentDisplay = nullptr;
        m_display.reset();
    }

private:
    int m_width;
    int m_height;
    std::unique_ptr<glesDisplay> m_display;
    std::string m_fontKind;
};

// The list box the list benchmarks draw and fill: a quote list of code,
// name, price and change, the first column frozen, 600 by 440.
inline std::unique_ptr<VCListBox> MakeBenchQuoteList()
{
    auto list = std::make_unique<VCListBox>();
    list->Left = 10;
    list->Top = 10;
    list->Width = 600;
    list->Height = 440;
    list->Color = VCColor { 0, 0, 0, 1 };
    list->ShowHeader = true;
    list->FreezeColumns = 1;
    list->SetHeaders({ "Code", "Name", "Price", "Change" });
    list->ColumnWidths = { 80, 200, 160, 160 };
    return list;
}
