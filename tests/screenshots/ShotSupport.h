#pragma once
// Pieces the picture program's topics share: the window behind each shot,
// the list the topics add their shots to, and sample data more than one
// topic shows.
#include "datacenter/GameCenter.h"
#include "globalfunc/TaiwanTime.h"
#include "net/HTTPConnection.h"
#include "net/Subscription.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/market/MarketUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/strategy/StrategyScreens.h"
#include "support/MediaTables.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shots {

// The window behind a dialog: a few quote rows on the window colour.
class Backdrop : public CustomUI {
public:
    Backdrop() : CustomUI("Backdrop") { }
    std::string ClassName() const override { return "Backdrop"; }
    UI* New() const override { return new Backdrop(); }
    std::string LayoutFileName() const override { return std::string(VC_SHOTS_DIR) + "/backdrop.xml"; }
};

// Makes a dialog of type T as a child of the owner and shows it modally;
// `fill` runs between create and show.
template<typename T>
bool ShowDialog(UI* owner, const std::function<void(T*)>& fill = nullptr)
{
    auto* dialog = new T();
    if (!dialog->Create(false))
        return false;
    owner->Children().Add(dialog);
    if (fill)
        fill(dialog);
    dialog->ShowModal(true);
    return true;
}

// Takes every request and never answers: a screen stays in its waiting look.
class SilentConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest*) override { return true; }
};

// One picture: the layout it is named after and how to show its screen.
struct Shot {
    const char* layout;
    // Shows the screen over the backdrop.
    std::function<bool(Backdrop* owner)> show;
};

using ShotList = std::vector<Shot>;

// Each topic adds its shots; the picture program calls these in a fixed order.
void RegisterDialogShots(ShotList& shots);
void RegisterStockListShots(ShotList& shots);
void RegisterTechChartShots(ShotList& shots);
void RegisterKLineShots(ShotList& shots);
void RegisterChartCellShots(ShotList& shots);
void RegisterDetailShots(ShotList& shots);
void RegisterMarketShots(ShotList& shots);
void RegisterPickerShots(ShotList& shots);
void RegisterMarketBigKShots(ShotList& shots);
void RegisterReportShots(ShotList& shots);
void RegisterMarketBigKChartShots(ShotList& shots);
void RegisterFuturesShots(ShotList& shots);
void RegisterAnalysisShots(ShotList& shots);
void RegisterChipsShots(ShotList& shots);
void RegisterWatchlistShots(ShotList& shots);
void RegisterMainForceShots(ShotList& shots);
void RegisterInductionShots(ShotList& shots);
void RegisterStrategyShots(ShotList& shots);
void RegisterCompareShots(ShotList& shots);
void RegisterShareholderShots(ShotList& shots);
void RegisterScoutShots(ShotList& shots);
void RegisterVoxaShots(ShotList& shots);
void RegisterFinanceShots(ShotList& shots);
void RegisterVoxaInductionShots(ShotList& shots);
void RegisterPlenShots(ShotList& shots);
void RegisterQuomiraShots(ShotList& shots);
void RegisterBondShots(ShotList& shots);
void RegisterIndustryShots(ShotList& shots);
void RegisterPlenPageShots(ShotList& shots);
void RegisterQuomiraPageShots(ShotList& shots);
void RegisterKortivaShots(ShotList& shots);
void RegisterBondLecturerShots(ShotList& shots);
void RegisterBrokerShots(ShotList& shots);
void RegisterAccountShots(ShotList& shots);
void RegisterEtfShots(ShotList& shots);
void RegisterInformationShots(ShotList& shots);
void RegisterTradingShots(ShotList& shots);
void RegisterQuomiraFluidShots(ShotList& shots);
void RegisterKortivaPageShots(ShotList& shots);
void RegisterPlenChartPageShots(ShotList& shots);
void RegisterBondInductionShots(ShotList& shots);
void RegisterInformationPageShots(ShotList& shots);
void RegisterPhotoShots(ShotList& shots);
void RegisterVoxaPaintedShots(ShotList& shots);
void RegisterPlenInductionKindShots(ShotList& shots);
void RegisterMarketInductionShots(ShotList& shots);
void RegisterBondAnalysisShots(ShotList& shots);

// Strategy-service signals: key (date-time to the minute and code), id,
// price, attack, and whether the stock still matches.
void AddStrategySignals(GameCenter& center);
// A member's group of five stocks with their quotes as the feed brings them
// (through the quote store), for the pictures of the page frames: the page
// builds its list and header itself.
void PrepareSampleStocks(GameCenter& center);
// A sample capture for the photo editor: a K-line chart of made-up bars on
// the window colour, with a volume strip under it.
bool WriteSampleCapture(const std::string& path, int w, int h);
// A demo-like series of 2330 in the data center's lists: 160 weekdays of
// daily bars (newest first, as the list keeps them) and this morning's 5-minute bars.
void PrepareTechSeries(GameCenter& center);
// Corporate events and traded prices for the day chart of 2330: events on a
// few days of the newest 120 (two on one day), and the price levels of the
// newest 60 days for the histogram.
void PrepareTechExtras(GameCenter& center);
// The watch-list page of edition 0 in the main frame with the analysis
// screen `className` over its open tab, showing `code`; `fill` gives the
// screen its sample data once it is shown.
bool ShowSideScreenInPage(Backdrop* owner, const char* className, const char* code,
                          const std::function<void(ViewPageframeUI&, CustomUI&, GameCenter&)>& fill);
// The day's trades of `code` through the quote store on `exchange`: one a
// minute from 09:00, `count` of them, walking around `reference` by `tick`
// (0: 0.05 under 50, else 0.5).
void FeedSampleTrades(const std::string& code, const char* exchange, double reference, const char* limits,
                      int count, int volumeUnit, double tick = 0);
std::vector<DepthLevel> SampleDepth(double best, double step, int volume);
// K-bar texts of a sample stock for the tiles: `count` bars walking from
// `start`, keyed by `key(i)` ("date" and, for minute bars, "hhmm").
std::string SampleKBars(int count, double start, int seed, const std::function<std::string(int)>& key);

// ShotsMarket.cpp
// The index header's quotes as the feeds would show them (the pools need
// a connection), the turnover estimate among them.
void FeedHeaderQuotes(bool afterHours);
// The main frame on its market page (menu button 1) at page `page` of the
// market page frame, with the index header's quotes.
MarketPageframeUI* OpenMarketFrame(Backdrop* owner, int32_t page, bool afterHours = false);

// ShotsReport.cpp
// Three years of fundamentals for `code`: months of revenue (one revised
// a year later), quarters, dividends by year (or an ETF's distributions)
// and the daily and monthly bars they are read against.
void FillReportSample(GameCenter& center, const std::string& code);

// ShotsInduction.cpp
// 999 weekday candles of `code` up to 2024-05-03 (newest first, as the data
// center keeps them) rising towards the sample quote, with institutional
// rows, high/low records at the swings of the last year and a handful of
// strategy signals.
void PrepareInductionData(GameCenter& center, const std::string& code);
// The Zorva overview (market page 5) with row `row` selected, its summary
// screen filled with 400 days and, for the indexes, the feed's quote of the
// 6th of May at 10:30 merged as a new bar.
bool ShowMarketInductionShot(Backdrop* owner, int32_t row);

// ShotsAccount.cpp
void SetEditText(UI* screen, const char* name, const std::string& text);

// A market screen as page `index` of the market page frame (menu button 1
// of the main frame), during the session (10:30) or after the close
// (14:00); `fill` gives it its data.
template<typename Page>
bool OpenMarketPageShot(Backdrop* owner, int32_t index, bool closed,
                        const std::function<void(Page&, GameCenter&, bool)>& fill)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.isTradingDay = true;
    if (closed)
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 14, 0, 0)); });
    else
        SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    MainFrameUI::SetDataCenter(&center);
    MarketPageframeUI* market = OpenMarketFrame(owner, index);
    auto* view = market ? dynamic_cast<Page*>(market->Page(index)) : nullptr;
    if (!view)
        return false;
    fill(*view, center, closed);
    return true;
}

// One of the main frame's market list pages (breadth, volume, calendar) by
// its class, filled by `fill` once shown.
template<typename Page>
bool ShowMarketListPage(Backdrop* owner, const char* className, const std::function<void(GameCenter&)>& prepare,
                        const std::function<void(Page&, GameCenter&)>& fill)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable())
        return false;
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterMarketScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    prepare(center); // what the page reads when it is shown
    // Through its menu button where it has one, so the index header shows.
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.page && entry.page->ClassName() == className)
            frame->SwitchToPage(entry.key, false);
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* page = dynamic_cast<Page*>(entry.page); page && page->IsVisible()) {
            FeedHeaderQuotes(false);
            fill(*page, center);
            return true;
        }
    return false;
}

// The warning or robot page of edition 1 in the main frame, with the sample
// quotes; `setUp` fills and sets the page.
template<typename Page>
bool ShowStrat2Page(Backdrop* owner, const char* className, const std::function<bool(Page&, GameCenter&)>& setUp)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 1;
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterStrategyScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<Page*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        return setUp(*page, center);
    }
    return false;
}

} // namespace shots
