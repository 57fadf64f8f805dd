#pragma once

#include "support/TempDir.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Pictures made at test time by independent tools (Pillow, ImageMagick,
// cwebp) through make_fixtures.py, once per test program. The tools are in
// scripts/packages.txt: a missing one, or a failing script, fails the tests.
struct FixtureCase {
    std::string kind; // "ok", "fail" or "empty"
    std::string file;
    int bytesPerPixel { 0 };
    int width { 0 };
    int height { 0 };
    int tolerance { 0 };
    int orientation { 0 };
    std::string message; // for "fail": the reader's message, "-" when it has none
    std::vector<uint8_t> expected; // top row first

    bool HasExtension(const std::string& ext) const
    {
        return file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0;
    }
};

class ImageFixtures {
public:
    // The shared set; no cases and a reason when they could not be made.
    static const ImageFixtures& Get();

    std::string Path(const std::string& file) const { return m_dir / file; }
    std::vector<FixtureCase> Cases(const std::string& ext) const;
    const std::string& Problem() const { return m_problem; }

private:
    TempDir m_dir;
    std::vector<FixtureCase> m_cases;
    std::string m_problem;
};

// The tool from Debian's /usr/bin when there, else from PATH; empty if missing.
std::string FindTool(const std::string& name);
std::vector<uint8_t> ReadBytes(const std::string& path);

// Decodes files with Pillow, in one run: pixels top row first, mode ("RGB",
// "RGBA", ...) and format ("PNG", "JPEG", "VP8L", "VP8 ", "VP8X"). A file
// Pillow cannot read gives an empty mode.
struct PillowPicture {
    int width { 0 };
    int height { 0 };
    std::string mode;
    std::string format;
    std::vector<uint8_t> pixels;
};
std::vector<PillowPicture> DecodeWithPillow(const std::vector<std::string>& paths);
// Why Pillow cannot be used ("" when it can).
std::string PillowProblem();

// Compares pixels stored bottom row first with expected ones stored top row
// first; returns "" when every channel is within tolerance, else where not.
std::string CompareBottomUp(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expectedTopDown, int width,
                            int height, int bytesPerPixel, int tolerance);
