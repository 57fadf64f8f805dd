#pragma once

#include "chart/AnalyseKPanes.h"
#include "graphics/controls/VCCanvas.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/gl/GLFixture.h"
#include "support/gl/PixelColours.h"
#include "support/gl/TestFont.h"
#include "ui/ChartPalette.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// A value or date label that remembers what it drew: caption and top (where
// it was drawn, which need not be where it stands).
struct RecordingLabel : VCLabel {
    std::vector<std::pair<std::string, int32_t>> drawn;
    std::vector<int32_t> lefts; // where each was drawn from
    void Draw() override
    {
        drawn.emplace_back(Caption, Top + VCDrawShift::Y());
        lefts.push_back(Left + VCDrawShift::X());
        VCLabel::Draw();
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> out;
        for (const auto& d : drawn)
            out.push_back(d.first);
        return out;
    }
    std::vector<int32_t> Tops() const
    {
        std::vector<int32_t> out;
        for (const auto& d : drawn)
            out.push_back(d.second);
        return out;
    }
};

using gltest::Near;
using gltest::Rgb;

const uint32_t RisingPixel = Rgb(225, 59, 59);
const uint32_t FallingPixel = Rgb(49, 169, 49);
const uint32_t WhitePixel = Rgb(255, 255, 255);

// A 640 x 720 window with the test font; the chart colours set to plain,
// easily told colours. Every control is placed in window pixels.
struct PaneGLTest : GLFixture {
    void SetUp() override
    {
        GLTestContext::Get(640, 720);
        GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        display->SetTextBuffer(256, 64, 200);
        display->AddFont(std::make_unique<TestFont>());
        for (size_t n = 0; n < ChartPalette::kSize; ++n)
            ChartPalette::Instance().Set(n, { 0.2f, 0.4f, 1.0f, 1 });
    }
    void TearDown() override
    {
        ChartPalette::Instance().Reset();
        GLFixture::TearDown();
    }

    static void Place(VisualComponent& c, int x, int y, int w, int h)
    {
        c.Left = x;
        c.Top = y;
        c.Width = w;
        c.Height = h;
    }
    // Pixels of the rectangle that are neither black nor grid or divider grey.
    int CountColoured(int x, int y, int w, int h)
    {
        const std::vector<uint8_t> p = ctx->ReadRect(x, y, w, h);
        int n = 0;
        for (size_t i = 0; i + 3 < p.size(); i += 4) {
            const uint32_t c = Rgb(p[i], p[i + 1], p[i + 2]);
            if (!Near(c, Rgb(0, 0, 0), 2) && !Near(c, Rgb(76, 76, 76), 2))
                ++n;
        }
        return n;
    }
    // Pixels of the rectangle that are not black.
    int CountLit(int x, int y, int w, int h)
    {
        const std::vector<uint8_t> p = ctx->ReadRect(x, y, w, h);
        int n = 0;
        for (size_t i = 0; i + 3 < p.size(); i += 4)
            n += (p[i] | p[i + 1] | p[i + 2]) > 2 ? 1 : 0;
        return n;
    }
};
