// Search as you type in the page frame: every keystroke walks the whole
// stock table (code prefix for a leading digit, name contains otherwise) and
// refills the search list. Timed for the shipped table (media/stock.txt) and
// for a table ten times its size (the shipped rows again under new codes,
// more than the whole Taiwan market), one keystroke per iteration, the list
// refill included. Anchor: one frame at 60 frames a second, 16.7 ms.
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

class SearchPage : public ViewPageframeUI {
public:
    SearchPage()
    {
        m_addEdit = &edit;
        m_searchListBox = &list;
        m_firstIndexDestination.clear();
        m_secondIndexDestination.clear();
    }
    ~SearchPage() override
    {
        m_addEdit = nullptr;
        m_searchListBox = nullptr;
    }
    // One keystroke: the text changes and the handler runs. A search with
    // one result would show the stock; the texts below find several.
    size_t Type(const std::string& text)
    {
        edit.Text = text;
        OnSearchTextChanged();
        return list.Items.size();
    }
    VCEdit edit;
    VCListBox list;
};

bool LoadTable(int copies)
{
    PresetDB& table = StockPreset::Table();
    table.Clear();
    table.SetKeyColumn(2);
    table.RegisterPrototype(new StockPreset);
    if (!table.Load(VC_MEDIA_STOCKS, true))
        return false;
    std::vector<StockPreset*> originals;
    for (BasePreset* r = table.First(nullptr); r; r = table.Next())
        originals.push_back(dynamic_cast<StockPreset*>(r));
    for (int copy = 1; copy < copies; ++copy)
        for (StockPreset* original : originals) {
            auto* extra = new StockPreset;
            extra->StockNo = std::to_string(copy) + original->StockNo;
            extra->Name = original->Name;
            extra->Class = original->Class;
            extra->IsListed = original->IsListed;
            table.Add(extra);
        }
    return true;
}

void BM_SearchKeystroke(benchmark::State& state)
{
    const char* texts[] = { "2", "23", "台", "積電" };
    const std::string text = texts[state.range(1)];
    if (!LoadTable(int(state.range(0)))) {
        state.SkipWithError("media/stock.txt did not load");
        return;
    }
    SearchPage page;
    size_t found = 0;
    for (auto _ : state)
        found = page.Type(text);
    state.SetLabel(text);
    state.counters["stocks"] = double(StockPreset::Table().Count());
    state.counters["found"] = double(found);
    state.counters["anchor ms"] = kFrameMs;
    StockPreset::Table().Clear();
}

} // namespace

BENCHMARK(BM_SearchKeystroke)
    ->ArgsProduct({ { 1, 10 }, { 0, 1, 2, 3 } })
    ->Unit(benchmark::kMicrosecond);

VC_BENCHMARK_MAIN();
