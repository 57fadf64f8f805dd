#pragma once

#include "RecordingDisplay.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// The sample layout copied into a temporary folder beside its picture
// "tile.png" (8 x 8: left half red, right half green), with a current
// bitmap manager.
struct LayoutFixture : ::testing::Test {
    void SetUp() override
    {
        VCBitmapManager::SetCurrent(&manager);
        std::ifstream in(std::string(VC_CONTROLS_TEST_DIR) + "/fixtures/sample.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        layout = dir.Write("screens/sample.xml", text.str());
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels.insert(pixels.end(), { uint8_t(x < 4 ? 255 : 0), uint8_t(x < 4 ? 0 : 255), 0 });
        // Making a bitmap from pixels needs a display; any will do.
        RecordingDisplay scratch;
        ShapeDisplay* current = CurrentDisplay;
        if (!current)
            CurrentDisplay = &scratch;
        VCBitmap tile;
        const bool made = tile.CreateFromPixels(pixels.data(), 8, 8, false, false);
        const bool saved = made && tile.SaveToFile(dir / "screens/tile.png");
        tile.Release();
        CurrentDisplay = current;
        ASSERT_TRUE(saved);
    }
    void TearDown() override { VCBitmapManager::SetCurrent(nullptr); }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    VCBitmapManager manager;
    TempDir dir;
    std::string layout;
};
