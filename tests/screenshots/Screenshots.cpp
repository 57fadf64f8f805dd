// Renders each built screen at the design size with representative content
// into <out>/<layout name>.png. Usage: screenshots OUT_DIR [LAYOUT...]
// Each topic's file adds its shots; the order below is the order of the
// pictures, and shots may rely on what earlier ones left loaded.
#include "ShotSupport.h"

#include "engine/files/iosFileSystem.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/glesDisplay.h"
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

bool Wanted(const char* layout, int argc, char** argv)
{
    if (argc <= 2)
        return true;
    for (int i = 2; i < argc; ++i)
        if (std::string(argv[i]) == layout)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshots OUT_DIR [LAYOUT...]\n");
        return 2;
    }
    const std::string out = argv[1];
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

    int failed = 0;
    for (const Shot& shot : Shots()) {
        if (!Wanted(shot.layout, argc, argv))
            continue;
        ClockSourceScope clock(GetClockSource()); // a shot's fixed clock ends with it
        CustomUIManager manager;
        UIManager::SetCurrent(&manager);
        manager.Resize(ctx->Width(), ctx->Height());
        auto* owner = new Backdrop();
        bool ok = owner->Create(true) && shot.show(owner);
        const uint64_t paintMarks = RedrawMarksWhilePainting();
        for (int i = 0; ok && i < 40; ++i) {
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
        std::string name = shot.layout;
        name = name.substr(0, name.rfind('.'));
        const std::string path = out + "/" + name + ".png";
        if (ok) {
            // The window is opaque: the picture keeps colour only.
            std::vector<uint8_t> rgba = ctx->ReadRect(0, 0, ctx->Width(), ctx->Height());
            std::vector<uint8_t> rgb;
            rgb.reserve(rgba.size() / 4 * 3);
            for (size_t i = 0; i + 3 < rgba.size(); i += 4)
                rgb.insert(rgb.end(), { rgba[i], rgba[i + 1], rgba[i + 2] });
            ok = SavePNGFile(path, ctx->Width(), ctx->Height(), 3, ctx->Width() * 3, rgb.data(), false);
        }
        if (marked)
            std::printf("FAILED %s: marked a redraw %llu times while painting\n", shot.layout,
                        static_cast<unsigned long long>(marked));
        else if (differ)
            std::printf("FAILED %s: drawn where it changed, %zu pixels differ from the whole picture\n",
                        shot.layout, differ);
        else
            std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
        failed += ok && !marked && !differ ? 0 : 1;
        UIManager::SetCurrent(nullptr);
    }
    target.Release();
    CurrentDisplay = nullptr;
    return failed ? 1 : 0;
}
