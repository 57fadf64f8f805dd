// Pictures of the stock detail screen.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/StockRecords.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCObject.h"
#include "screens/detail/ViewDetailUI.h"
#include "screens/detail/ViewIndependentDetailUI.h"
#include "screens/frame/MainFrameUI.h"
#include "support/MediaTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>

namespace shots {

namespace {

// The stock detail page of 2330 inside the main frame, handed over as the
// watch-list page does: at day with overlays, events and the crosshair; on
// the MACD or the KDJ tab; at 1 minute with the net-flow panel; or alone in
// a detached window of 1400 x 900.
enum class DetailShot { Day, Macd, Kdj, Minute, Detached };

// An unknown name gives null, which a caller can test before it uses the control.
VisualComponent* DetailControl(ViewDetailUI* page, const std::string& name)
{
    VCObject* entry = page->Controls().FindByName(name);
    return entry ? entry->GetComponent() : nullptr;
}

void PrepareDetailMinutes(GameCenter& center)
{
    auto& list = center.minuteBars[0];
    // The list is emptied first, so a second picture does not append another 150 bars.
    list.Clear();
    double price = 1068;
    for (int i = 0; i < 150; ++i) {
        auto bar = MakeRef<GameCenter::MinK>();
        const int end = i + 1;
        char key[32];
        // The key carries the end of the minute, not its start. The first bar is 09:01, i = 59
        // gives 10:00 and the last, i = 149, gives 11:30.
        std::snprintf(key, sizeof key, "20240506%02d%02d", 9 + end / 60, end % 60);
        bar->date = key;
        bar->open = float(price);
        // The price moves between the open and the close, so each bar opens where the one before
        // it closed. The first opens at 1068 and closes at 1068.4; no step is larger than 1.6.
        price += std::sin(i * 0.21) * 1.2 + std::cos(i * 0.05) * 0.4;
        bar->close = float(price);
        bar->high = std::max(bar->open, bar->close) + 0.5f;
        bar->low = std::min(bar->open, bar->close) - 0.5f;
        // The remainder spreads the volumes between 300 and 699 without a random source, so each
        // run draws the same bars. For i = 5 it is 300 + 85.
        bar->volume = 300 + (i * 97) % 400;
        list.Add(bar);
    }
    list.SetKey("2330");
}

bool ShowDetailShot(Backdrop* owner, DetailShot shot)
{
    // Static because the main frame and the pages keep using the center after the return; the
    // connection comes first so that it is destroyed last.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    // Without the stock table there is nothing to show, and the function leaves before it has
    // changed the main frame or the backdrop.
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterDetailScreens();
    owner->SetVisible(false);
    if (shot == DetailShot::Detached) {
        auto* detached = new ViewIndependentDetailUI();
        if (!detached->Create(false))
            return false;
        detached->SetStock("2330", ViewDetailUI::kDayPeriod);
        detached->SetVisible(true);
        detached->Resize(1400, 900);
        // The series are filled after SetStock and before RebuildBars, which makes the bars from
        // them.
        PrepareTechSeries(center);
        PrepareTechExtras(center);
        center.dailyKLine.SetKey("2330");
        detached->RebuildBars();
        if (detached->Stock()) {
            detached->Stock()->UpdateQuote();
            detached->UpdateTitle();
        }
        return true;
    }
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->PassToPage("2330", 0, std::string());
    ViewDetailUI* page = nullptr;
    // The condition assigns and tests at once. If no entry is a detail page, the last cast leaves
    // page null and the check below ends the picture.
    for (const FramePageEntry& entry : frame->Pages())
        if ((page = dynamic_cast<ViewDetailUI*>(entry.page)))
            break;
    if (!page)
        return false;
    if (shot == DetailShot::Minute) {
        // The page is moved to period 0 before the minute bars are filled and built.
        page->SetStock("2330", 0);
        page->SetVisible(true);
        PrepareDetailMinutes(center);
        page->RebuildBars();
        int i = 0;
        // The net-flow values are written straight into the finished bars, so this has to follow
        // RebuildBars. They swing within 70 either way; i = 5 gives 69. The visible range is
        // worked out afterwards, so it takes them into account.
        for (ChartBar& bar : page->MutableBars())
            bar.screenValue7 = int32_t(std::sin(i++ * 0.3) * 70);
        page->ComputeVisibleRange();
        page->ShowLastBarLegend();
    } else {
        PrepareTechSeries(center);
        PrepareTechExtras(center);
        center.dailyKLine.SetKey("2330");
        page->RebuildBars();
        // The comparison switches the five boxes on for the day picture and off for the other two,
        // whatever they held before.
        for (auto overlay : { ViewDetailUI::OverlayShort, ViewDetailUI::OverlayBoll1, ViewDetailUI::OverlayCalendar,
                              ViewDetailUI::OverlaySar, ViewDetailUI::OverlayVolume })
            page->OverlayBox(overlay)->Checked = shot == DetailShot::Day;
        // The MACD and KDJ pictures keep this one overlay, so their price chart is not bare.
        if (shot != DetailShot::Day)
            page->OverlayBox(ViewDetailUI::OverlayShort)->Checked = true;
        // The boxes were set through their fields, so the handler is called once by hand after the
        // last of them.
        page->OnOverlayCheck();
        if (shot == DetailShot::Macd)
            page->SelectTab(DetailControl(page, "TypeButton2"));
        if (shot == DetailShot::Kdj)
            page->SelectTab(DetailControl(page, "TypeButton1"));
        // The crosshair belongs to the day picture only. It is placed last, 70 percent across the
        // chart and a third of the way down, when the bars and overlays are ready.
        if (VisualComponent* chart = DetailControl(page, "ChartPanel"); chart && shot == DetailShot::Day)
            page->OnChartDoubleClick(chart->Width * 7 / 10, chart->Height / 3);
    }
    // The quote is refreshed before the title, so the title is made from current values. A page
    // without a stock skips both.
    if (page->Stock()) {
        page->Stock()->UpdateQuote();
        page->UpdateTitle();
    }
    return true;
}

} // namespace

void RegisterDetailShots(ShotList& shots)
{
    // One function serves all five pictures; the enum value tells it which branch to take.
    shots.insert(shots.end(), {
        { "viewdetailui.xml", [](Backdrop* owner) { return ShowDetailShot(owner, DetailShot::Day); } },
        { "viewdetailui-macd.xml", [](Backdrop* owner) { return ShowDetailShot(owner, DetailShot::Macd); } },
        { "viewdetailui-kdj.xml", [](Backdrop* owner) { return ShowDetailShot(owner, DetailShot::Kdj); } },
        { "viewdetailui-minute.xml", [](Backdrop* owner) { return ShowDetailShot(owner, DetailShot::Minute); } },
        { "viewindependentdetailui.xml",
          [](Backdrop* owner) { return ShowDetailShot(owner, DetailShot::Detached); } },
    });
}

} // namespace shots
