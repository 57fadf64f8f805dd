// The information page with a page of 20 articles, three pictures each: one
// picture arriving (message 336) costs the handler a look at every item's
// missing pictures and a new layout of the one item whose picture came, and
// no more. Goal: under 4 ms an arrival.
#include "datacenter/records/InformationRecords.h"
#include "graphics/display/VCBitmap.h"
#include "screens/ScreenBench.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/WebImageCache.h"
#include "screens/information/InformationUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr double kArrivalGoalMs = 4;
constexpr int kArticles = 20;
constexpr int kPicturesEach = 3;

// The page with its category chosen, as the list reply finds it.
class BenchInformationUI : public InformationUI {
public:
    void ChooseCategory(const std::string& id) { m_categoryId = id; }
};

std::string PictureUrl(int article, int picture)
{
    return "https://pictures.example/" + std::to_string(article) + "-" + std::to_string(picture) + ".png";
}

void FillPage(GameCenter& center)
{
    center.mediaCategories.Clear();
    auto category = MakeRef<GameCenter::InformationCategory>();
    category->id = "11";
    category->name = "盤前早報";
    category->totalPage = 3;
    category->page = 1;
    for (int i = 0; i < kArticles; ++i) {
        auto view = MakeRef<GameCenter::InformationView>();
        view->id = "11" + std::to_string(100 + i);
        view->categoryId = "11";
        view->title = "台積電 先進製程需求強勁 第" + std::to_string(i + 1) + "篇";
        view->content = "台積電 近期營運與籌碼重點：\r\n1. 法人連續買超。\r\n2. 月營收年增逾三成。";
        view->startTime = "2024/05/06 08:00";
        view->stocks = "2330,2317";
        view->page = 1;
        for (int k = 0; k < kPicturesEach; ++k)
            view->images[size_t(k)] = PictureUrl(i, k);
        category->media.Add(view);
    }
    center.mediaCategories.Add(category);
}

void WritePictures()
{
    std::vector<uint8_t> pixels(size_t(320 * 160 * 4), 0x60);
    VCBitmap bitmap;
    bitmap.CreateFromPixels(pixels.data(), 320, 160, true, false);
    for (int i = 0; i < kArticles; ++i)
        for (int k = 0; k < kPicturesEach; ++k)
            bitmap.SaveToFile(ImageCachePath(PictureUrl(i, k)));
}

void BM_PictureArrives(benchmark::State& state)
{
    ScreenBenchStage& stage = SharedBenchStage("/tmp/vc-information-bench-XXXXXX");
    if (!BenchReady(state, stage.error.empty(), stage))
        return;
    InitWebImageCache(nullptr, stage.documents + "/");
    WritePictures();
    auto* page = new BenchInformationUI();
    if (!BenchReady(state, page->Create(true), stage))
        return;
    page->Resize(DesignSize::Width, DesignSize::Height);
    FillPage(*stage.center);
    page->ChooseCategory("11");
    page->RebuildItemList();
    UIMessage arrived;
    arrived.id = MainFrameUI::MsgWebPicture;
    bool handled = false;
    page->OnMessage(arrived, handled); // every picture is in the cache now
    const auto& items = page->Items();
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // One picture goes missing again, so the next arrival brings it.
        InformationItem& item = *items[size_t(n % kArticles)];
        item.pictures[size_t((n / kArticles) % kPicturesEach)] = nullptr;
        ++n;
        state.ResumeTiming();
        handled = false;
        page->OnMessage(arrived, handled);
    }
    state.counters["goal ms"] = kArrivalGoalMs; // against the Time column
    page->Release();
    InitWebImageCache(nullptr, std::string());
}
BENCHMARK(BM_PictureArrives)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(600));

} // namespace

VC_BENCHMARK_MAIN();
