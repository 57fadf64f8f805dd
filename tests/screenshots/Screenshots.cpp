// Renders each built screen at the design size with representative content
// into <out>/<layout name>.png. Usage: screenshots OUT_DIR [LAYOUT...]
// Each topic's file adds its shots; the order below is the order of the
// pictures, and shots may rely on what earlier ones left loaded.
#include "ShotSupport.h"

#include "engine/codecs/Sha256.h"
#include "engine/files/iosFileSystem.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/glesDisplay.h"
#include "graphics/controls/stdtimer.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "support/MediaTables.h"
#include "graphics/display/FrameDamage.h"
#include "graphics/display/FrameTarget.h"
#include "support/gl/GLTestContext.h"
#include "ui/CustomUIManager.h"
#include "ui/LayoutScaling.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace shots;

namespace {

const ShotList& Shots()
{
    static const ShotList shots = [] {
        ShotList list;
        RegisterDialogShots(list);
        RegisterStockListShots(list);
        RegisterTechChartShots(list);
        RegisterKLineShots(list);
        RegisterChartCellShots(list);
        RegisterDetailShots(list);
        RegisterMarketShots(list);
        RegisterPickerShots(list);
        RegisterMarketBigKShots(list);
        RegisterReportShots(list);
        RegisterMarketBigKChartShots(list);
        RegisterFuturesShots(list);
        RegisterAnalysisShots(list);
        RegisterChipsShots(list);
        RegisterWatchlistShots(list);
        RegisterMainForceShots(list);
        RegisterInductionShots(list);
        RegisterStrategyShots(list);
        RegisterCompareShots(list);
        RegisterShareholderShots(list);
        RegisterScoutShots(list);
        RegisterVoxaShots(list);
        RegisterFinanceShots(list);
        RegisterVoxaInductionShots(list);
        RegisterPlenShots(list);
        RegisterQuomiraShots(list);
        RegisterBondShots(list);
        RegisterIndustryShots(list);
        RegisterPlenPageShots(list);
        RegisterQuomiraPageShots(list);
        RegisterKortivaShots(list);
        RegisterBondLecturerShots(list);
        RegisterBrokerShots(list);
        RegisterAccountShots(list);
        RegisterEtfShots(list);
        RegisterInformationShots(list);
        RegisterTradingShots(list);
        RegisterQuomiraFluidShots(list);
        RegisterKortivaPageShots(list);
        RegisterPlenChartPageShots(list);
        RegisterBondInductionShots(list);
        RegisterInformationPageShots(list);
        RegisterPhotoShots(list);
        RegisterVoxaPaintedShots(list);
        RegisterPlenInductionKindShots(list);
        RegisterMarketInductionShots(list);
        RegisterBondAnalysisShots(list);
        return list;
    }();
    return shots;
}

// What one run draws and checks: `screenshots OUT_DIR [--expect FILE]
// [LAYOUT...]`. Shots rely on what earlier ones left loaded, so only the
// whole list draws the pictures the references hold.
struct Options {
    std::string out;
    std::vector<std::string> layouts; // none: every shot
    std::string expect; // the pictures' reference digests, "<digest> <name>" a line
};

bool ReadOptions(int argc, char** argv, Options& options)
{
    // The folder comes first; an option in its place (--help) is no folder
    // to draw into.
    if (argc < 2 || argv[1][0] == '-')
        return false;
    options.out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--expect" && i + 1 < argc) {
            options.expect = argv[++i];
        } else if (arg.compare(0, 2, "--") == 0) {
            return false;
        } else {
            options.layouts.push_back(arg);
        }
    }
    return true;
}

bool Wanted(const Options& options, const char* layout)
{
    if (options.layouts.empty())
        return true;
    for (const std::string& wanted : options.layouts)
        if (wanted == layout)
            return true;
    return false;
}

std::string PictureName(const char* layout)
{
    const std::string name = layout;
    return name.substr(0, name.rfind('.'));
}

// The digest of a picture's pixels (its size, then RGB rows top to bottom):
// the same picture drawn by an optimised and a sanitized build, or written
// by another PNG encoder, has the same digest.
std::string PixelDigest(int width, int height, const std::vector<uint8_t>& rgb)
{
    Sha256 sha;
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "\n";
    sha.Update(size.data(), uint32_t(size.size()));
    sha.Update(rgb.data(), uint32_t(rgb.size()));
    uint8_t digest[32];
    sha.Final(digest);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest) {
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text;
}

// Reads "<digest> <name>" lines; '#' starts a comment line.
bool ReadDigests(const std::string& path, std::map<std::string, std::string>& digests)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
        char digest[80] = {}, name[400] = {};
        if (line[0] == '#' || std::sscanf(line, "%79s %399s", digest, name) != 2)
            continue;
        digests[name] = digest;
    }
    std::fclose(file);
    return true;
}

// An evening long after the shots' sample days (their data are of 2024),
// the moment the references were first drawn at.
time_t ShotDefaultClock() { return time_t(TaiwanEpochSeconds(2026, 12, 28, 23, 30, 0)); }

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        const bool asked = argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
        std::fprintf(asked ? stdout : stderr, "usage: screenshots OUT_DIR [--expect FILE] [LAYOUT...]\n");
        return asked ? 0 : 2;
    }
    std::map<std::string, std::string> expected;
    if (!options.expect.empty() && !ReadDigests(options.expect, expected)) {
        std::fprintf(stderr, "screenshots: cannot read %s\n", options.expect.c_str());
        return 2;
    }
    const std::string& out = options.out;
    std::error_code made;
    std::filesystem::create_directories(out, made);
    GLTestContext* ctx = GLTestContext::Get(DesignSize::Width, DesignSize::Height);
    if (!ctx) {
        std::fprintf(stderr, "screenshots: no GL context: %s\n", GLTestContext::Error().c_str());
        return 1;
    }
    iosFileSystem::Init(out, VC_MEDIA_DIR, true);
    if (!LoadMediaStringTable())
        std::fprintf(stderr, "screenshots: string.txt did not load\n");
    ChooseLanguage("zh", "TW"); // as the program does: the language and the chart colours in it

    auto display = std::make_unique<glesDisplay>();
    if (!display->Init())
        return 1;
    display->SetSurfaceSize(ctx->Width(), ctx->Height());
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    display->AddFont(ShapeFontIOS::Create());
    CurrentDisplay = display.get();

    // As the program draws: each frame only where it changed, into the
    // window's own picture, so that each shot starts over the last one's.
    FrameTarget target;
    FrameDamage damage;
    const auto paint = [&](CustomUIManager& manager) {
        display->Clear(0xFF000000);
        display->BeginFrame();
        {
            // A paint that marks a redraw would keep the window from resting.
            RedrawPaintScope painting;
            manager.Draw();
        }
        display->EndFrame();
    };
    const auto frame = [&](CustomUIManager& manager) {
        bool fresh = false;
        if (!target.Bind(ctx->Width(), ctx->Height(), fresh))
            return false;
        if (fresh)
            damage.Forget();
        damage.Frame(ctx->Width(), ctx->Height(), [&] { paint(manager); });
        target.Present();
        return true;
    };

    // The controls' clocks (a caret's blink, a fade) run on the shots' frames,
    // 50 ms each, not on the wall clock: a loaded machine draws the same
    // pictures as a quiet one.
    static uint64_t shotTicks = 1000000;
    stdtimer::SetTickSource([]() -> uint64_t { return shotTicks; });

    int failed = 0;
    int drawn = 0;
    std::vector<std::string> differing;
    std::string digests; // "<digest> <name>" of every picture drawn, in the list's order
    for (const Shot& shot : Shots()) {
        if (!Wanted(options, shot.layout))
            continue;
        // Every shot starts on one fixed Taiwan moment, never the wall clock:
        // a picture drawn after midnight in Taipei must be the one drawn
        // before. A shot may set its own; it ends with the shot.
        ClockSourceScope clock(ShotDefaultClock);
        CustomUIManager manager;
        UIManager::SetCurrent(&manager);
        manager.Resize(ctx->Width(), ctx->Height());
        auto* owner = new Backdrop();
        bool ok = owner->Create(true) && shot.show(owner);
        const uint64_t paintMarks = RedrawMarksWhilePainting();
        for (int i = 0; ok && i < 40; ++i) {
            shotTicks += 50;
            manager.Update(0.05f);
            ok = frame(manager);
        }
        // The picture drawn frame by frame where it changed is the one drawn whole.
        size_t differ = 0;
        if (ok) {
            const std::vector<uint8_t> partly = ctx->ReadRect(0, 0, ctx->Width(), ctx->Height());
            damage.Forget();
            ok = frame(manager);
            const std::vector<uint8_t> whole = ctx->ReadRect(0, 0, ctx->Width(), ctx->Height());
            for (size_t i = 0; i + 3 < whole.size() && i + 3 < partly.size(); i += 4)
                differ += whole[i] != partly[i] || whole[i + 1] != partly[i + 1] || whole[i + 2] != partly[i + 2];
        }
        const uint64_t marked = RedrawMarksWhilePainting() - paintMarks;
        const std::string name = PictureName(shot.layout);
        const std::string path = out + "/" + name + ".png";
        if (ok) {
            // The window is opaque: the picture keeps colour only.
            std::vector<uint8_t> rgba = ctx->ReadRect(0, 0, ctx->Width(), ctx->Height());
            std::vector<uint8_t> rgb;
            rgb.reserve(rgba.size() / 4 * 3);
            for (size_t i = 0; i + 3 < rgba.size(); i += 4)
                rgb.insert(rgb.end(), { rgba[i], rgba[i + 1], rgba[i + 2] });
            ok = SavePNGFile(path, ctx->Width(), ctx->Height(), 3, ctx->Width() * 3, rgb.data(), false);
            const std::string digest = PixelDigest(ctx->Width(), ctx->Height(), rgb);
            digests += digest + " " + name + "\n";
            ++drawn;
            if (!options.expect.empty()) {
                const auto it = expected.find(name);
                if (it == expected.end())
                    differing.push_back(name + " (a new picture: it has no reference)");
                else if (it->second != digest)
                    differing.push_back(name);
            }
        }
        if (marked)
            std::printf("FAILED %s: marked a redraw %llu times while painting\n", shot.layout,
                        static_cast<unsigned long long>(marked));
        else if (differ)
            std::printf("FAILED %s: drawn where it changed, %zu pixels differ from the whole picture\n",
                        shot.layout, differ);
        else if (!ok || options.expect.empty()) // held to references, only what is wrong is said
            std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
        failed += ok && !marked && !differ ? 0 : 1;
        UIManager::SetCurrent(nullptr);
    }
    target.Release();
    CurrentDisplay = nullptr;
    if (std::FILE* file = std::fopen((out + "/pictures.txt").c_str(), "w")) {
        std::fputs(digests.c_str(), file);
        std::fclose(file);
    }
    if (!options.expect.empty()) {
        if (options.layouts.empty())
            for (const auto& [name, digest] : expected) {
                bool known = false;
                for (const Shot& shot : Shots())
                    known = known || PictureName(shot.layout) == name;
                if (!known)
                    differing.push_back(name + " (a reference whose shot is gone)");
            }
        for (const std::string& name : differing)
            std::printf("DIFFERS %s\n", name.c_str());
        std::printf("%d pictures drawn into %s and held to their references\n", drawn, out.c_str());
        if (!differing.empty())
            std::printf("%zu pictures differ from their references in %s. See them beside the last good "
                        "build's with scripts/screenshots --compare REV; once looked at, scripts/screenshots "
                        "--accept writes the new references, in the commit that changes the pictures.\n",
                        differing.size(), options.expect.c_str());
    }
    return failed || !differing.empty() ? 1 : 0;
}
