// Pictures of the watchlist dialogs, the tile grid and the compare screen.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCEdit.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/AddStockBatchUI.h"
#include "screens/watchlist/AddStockUI.h"
#include "screens/watchlist/GroupEditUI.h"
#include "screens/watchlist/grid/CompareUI.h"
#include "screens/watchlist/grid/ViewBlockUI.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"
#include "ui/LayoutScaling.h"

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace shots {

namespace {

// The add-to-groups dialog for 2330: a group holding it, a full group of 50,
// and a few more.
bool ShowAddStockGroups(Backdrop* owner)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    if (!LoadMediaStockTable())
        return false;
    std::vector<WatchlistGroupText> groups = { { "自選股", "1", { "2317", "2330", "2454" } },
                                               { "半導體", "2", {} }, { "金融股", "3", { "2881", "2882" } },
                                               { "高股息", "4", { "0056", "00878" } } };
    for (int i = 0; i < 50; ++i)
        groups[1].codes.push_back(std::to_string(1101 + i));
    center.LoadStockPool(WriteWatchlistTexts(groups).kept);
    return ShowDialog<AddStockUI>(owner, [](AddStockUI* d) {
        d->SetCenter(&center);
        d->SetStock("2330");
    });
}

// The group-name dialog refusing a name with a blank.
bool ShowAddGroupRefusal(Backdrop* owner)
{
    auto* dialog = new EditGroupUI();
    if (!dialog->Create(false))
        return false;
    owner->Children().Add(dialog);
    dialog->SetTitle("新增群組");
    dialog->SetInitialName("my group");
    dialog->ShowModal(true);
    dialog->OnOk();
    return true;
}

// The member's groups of the editor and the batch dialog: five groups, the
// second one full (45 codes).
GameCenter& WatchlistShotCenter()
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    std::vector<WatchlistGroupText> groups = {
        { "自選股", "1", { "2330", "2317", "2454", "2308", "2382", "3711", "2303", "2412", "2881" } },
        { "傳產觀察", "2", {} }, { "金融股", "3", { "2881", "2882", "2891" } }, { "高股息", "4", { "0056", "00878" } },
        { "AI概念", "5", { "2382", "3231" } }
    };
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(nullptr); record && groups[1].codes.size() < 45; record = table.Next())
        groups[1].codes.push_back(static_cast<StockPreset*>(record)->StockNo);
    center.LoadStockPool(WriteWatchlistTexts(groups).kept);
    return center;
}

// The group editor with its first group open, the pointer over its second
// group and third stock (their move handles show).
bool ShowGroupEditor(Backdrop* owner)
{
    if (!LoadMediaStockTable())
        return false;
    auto* d = new GroupEditUI();
    if (!d->Create(false))
        return false;
    owner->Children().Add(d);
    d->SetCenter(&WatchlistShotCenter());
    d->SetOpenGroupId("1");
    d->ShowModal(true);
    if (d->GroupRows().size() > 1)
        d->GroupRows()[1]->hover = true;
    if (d->OpenRow() && d->OpenRow()->stocks.size() > 2)
        d->OpenRow()->stocks[2]->hover = true;
    return true;
}

// The batch dialog with fourteen stocks: the 45-code group is full, two
// groups are ticked.
bool ShowAddStockBatch(Backdrop* owner)
{
    if (!LoadMediaStockTable())
        return false;
    auto* d = new AddStockBatchUI();
    if (!d->Create(false))
        return false;
    owner->Children().Add(d);
    d->SetCenter(&WatchlistShotCenter());
    d->SetStocks({ "2330", "2317", "2454", "2308", "2382", "3711", "2303", "2881", "2882", "2891", "1301", "1303",
                   "2002", "2412" });
    d->ShowModal(true);
    for (size_t i : { size_t(0), size_t(3) })
        if (i < d->GroupRows().size())
            d->GroupRows()[i]->ticked = true;
    if (d->StockRows().size() > 1)
        d->StockRows()[1]->hover = true;
    return true;
}

// The tile grid over a group of eight stocks with quotes and day bars, in
// mode 0 (the day's lines) or mode 1 (K-line tiles and the add tile), with
// the index tiles first; or the detached grid in mode 1.
bool ShowTileGrid(Backdrop* owner, int32_t mode, bool detached)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    if (!LoadMediaStockTable())
        return false;
    struct Sample {
        const char* code;
        double price;
        double change;
    };
    static const Sample samples[] = { { "2330", 1085, 15 }, { "2317", 205.5, -3.5 }, { "2454", 1390, 20 },
                                      { "2412", 125, 0 },   { "1301", 58.2, -0.8 }, { "2882", 62.4, 0.6 },
                                      { "2303", 47.2, -0.45 }, { "1101", 33.5, 0.25 } };
    std::vector<WatchlistGroupText> groups = { { "自選股", "1", {} }, { "半導體", "2", { "2330", "2454" } } };
    for (int i = 0; i < 8; ++i) {
        const Sample& s = samples[i];
        char match[96], limits[64];
        std::snprintf(match, sizeof match, "%.2f,1,%d,%.2f,20240503133000,0,0", s.price, 12000 + i * 1731,
                      s.price - s.change);
        const double reference = s.price - s.change;
        std::snprintf(limits, sizeof limits, "%.2f,%.2f,%.2f", reference * 1.1, reference * 0.9, reference);
        FeedQuoteThroughStore(s.code, match, limits);
        LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(s.code);
        entry->SetDailyKLineText(SampleKBars(120, s.price * 0.8, i, [](int k) {
            char key[40];
            std::snprintf(key, sizeof key, "\"date\":\"2024%02d%02d\"", 1 + k / 22, 1 + k % 22);
            return std::string(key);
        }));
        groups[0].codes.push_back(s.code);
    }
    center.LoadStockPool(WriteWatchlistTexts(groups).kept);
    MainFrameUI::SetDataCenter(&center);
    owner->SetVisible(false);
    ViewBlockUI* page = detached ? new ViewIndependentBlockUI() : new ViewBlockUI();
    if (!page->Create(false))
        return false;
    page->SetCenter(&center);
    page->SetVisible(true);
    if (detached)
        page->Resize(DesignSize::Width, DesignSize::Height);
    page->SetMode(mode);
    if (mode == ViewBlockUI::ModeUnits)
        page->ApplyChartKind(ViewUnitUI::DayMode);
    return true;
}

// The comparison page with four stocks listed and compared: the list at the
// left, the table with a negative PEG (shown "-") and the capital
// expenditures reversed at the right; with `search`, the drop-down of the
// stocks whose code begins with 23 is open.
bool ShowComparePage(Backdrop* owner, bool search)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    static Profile profile("");
    Profile::Current = &profile;
    if (!LoadMediaStockTable())
        return false;
    profile.CompareHistory = { "2330", "2317", "2454", "2412" };
    struct Sample {
        const char* code;
        const char* name;
        float base;
    };
    static const Sample samples[] = { { "2330", "台積電", 39.2f }, { "2317", "鴻海", 11.7f },
                                      { "2454", "聯發科", 47.5f }, { "2412", "中華電", 4.7f } };
    center.quomCompares.Clear();
    for (size_t i = 0; i < 4; ++i) {
        RefPtr<GameCenter::QuomCompareData> record = MakeRef<GameCenter::QuomCompareData>();
        record->stockNo = samples[i].code;
        record->stockName = samples[i].name;
        for (size_t k = 0; k < GameCenter::QuomCompareData::kValues; ++k)
            record->values[k] = samples[i].base * float(1 + (k * 7 + i * 3) % 11) / 3.0f;
        for (size_t k = 0; k < GameCenter::QuomCompareData::kValues; ++k) {
            const std::string key = GameCenter::QuomCompareData::kKeys[k];
            if (key == "PEG")
                record->values[k] = i == 1 ? -0.5f : 0.5f + float(i) * 0.37f;
            else if (key == "capital_expenditures")
                record->values[k] = 120.0f * float(i + 1);
        }
        center.quomCompares.Add(record.Detach());
    }
    MainFrameUI::SetDataCenter(&center);
    owner->SetVisible(false);
    auto* page = new CompareUI();
    if (!page->Create(false))
        return false;
    page->SetCenter(&center);
    page->SetVisible(true);
    page->BuildColumns();
    if (search && page->StockEdit()) {
        page->StockEdit()->Caret = 2;
        page->StockEdit()->SetText("23");
        page->OnEditKey(VKey::Down);
    }
    return true;
}

} // namespace

void RegisterWatchlistShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "addstockui.xml", ShowAddStockGroups },
        { "addgroupui.xml", ShowAddGroupRefusal },
        { "groupeditui.xml", ShowGroupEditor },
        { "addstockbatchui.xml", ShowAddStockBatch },
        { "viewblockui.xml", [](Backdrop* o) { return ShowTileGrid(o, ViewBlockUI::ModeCharts, false); } },
        { "viewblockui-units.xml", [](Backdrop* o) { return ShowTileGrid(o, ViewBlockUI::ModeUnits, false); } },
        { "viewindependentblockui.xml",
          [](Backdrop* o) { return ShowTileGrid(o, ViewBlockUI::ModeUnits, true); } },
    });
}

void RegisterCompareShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "compareui.xml", [](Backdrop* o) { return ShowComparePage(o, false); } },
        { "compareui-search.xml", [](Backdrop* o) { return ShowComparePage(o, true); } },
    });
}

} // namespace shots
