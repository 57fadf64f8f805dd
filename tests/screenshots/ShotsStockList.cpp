// Pictures of the stock lists and the browse list.
#include "ShotSupport.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "screens/stocklist/ViewNewUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "support/MediaTables.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace shots {

namespace {

// The stocks of the sample quotes below, in their order.
const char* const kSampleCodes[] = { "2330", "2317", "2454", "2303", "2603", "1101", "1216" };

// Sample quotes and minute lines of the list's rows, by code.
void GiveSampleQuotes(ViewStockUI& list)
{
    // Lined up with kSampleCodes by position, seven entries each. A code added there needs its
    // quote here at the same place, or the lookup below reads past the end.
    const struct {
        double ref, price, high, low;
        int32_t volume;
        const char* industry;
    } quotes[] = { { 580, 592, 595, 578, 35210, "半導體" }, { 105, 103.5, 106, 103, 28800, "電子零組件" },
                   { 900, 918, 921, 899, 5120, "半導體" },   { 48, 47.2, 48.3, 47, 40200, "半導體" },
                   { 160, 176, 176, 161, 61200, "航運" },     { 33, 33, 33.2, 32.8, 8050, "水泥" },
                   { 72, 72.8, 73, 71.9, 7700, "食品" } };
    for (const auto& held : list.Rows()) {
        MyStockInfo& row = *held;
        const auto* known = std::find(std::begin(kSampleCodes), std::end(kSampleCodes), row.code);
        if (known == std::end(kSampleCodes))
            continue;
        const size_t i = size_t(known - std::begin(kSampleCodes));
        const auto& q = quotes[i];
        row.refPrice = q.ref;
        row.price = q.price;
        // A third of the way from the reference to the price: 580 and 592 give 584.
        row.matchBase = q.ref + (q.price - q.ref) / 3;
        row.dayHigh = q.high;
        row.dayLow = q.low;
        row.limitUp = q.ref * 1.1;
        row.limitDown = q.ref * 0.9;
        row.volume = q.volume;
        row.classification = q.industry;
        const double change = q.price - q.ref;
        char text[64];
        std::snprintf(text, sizeof text, "%.02f ", q.price);
        row.priceText = text;
        // The plus sign is written for a rise only, as a fall brings its own minus: 592 against
        // 580 gives "+12.00(+2.07%)", 103.5 against 105 gives "-1.50(-1.43%)", and no change gives
        // "0.00(0.00%)".
        std::snprintf(text, sizeof text, change > 0 ? "+%.02f(+%.02f%%)" : "%.02f(%.02f%%)", change,
                      change / q.ref * 100);
        row.changeText = text;
        row.colour = change > 0 ? StockInfo::kColourUp : change < 0 ? StockInfo::kColourDown : StockInfo::kColourWhite;
        // "5" marks a price at the upper limit and has to be tested before the plain rise. The
        // margin of 0.01 takes up rounding in ref * 1.1; 2603, at 176 against 160 * 1.1, is the
        // sample row that reaches it.
        row.spreadType = q.price >= row.limitUp - 0.01 ? "5" : change > 0 ? "4" : change < 0 ? "2" : "3";
        std::snprintf(text, sizeof text, "%d張", q.volume);
        row.volumeText = text;
        // The day's net buy (or sell) amount.
        row.buyAmount = change >= 0 ? 5.2e8 : 1.0e9;
        row.sellAmount = change >= 0 ? 4.0e8 : 1.59e10;
        row.flowDiff = float(row.buyAmount - row.sellAmount);
        // The fixed texts belong to the amounts above: a rise nets 5.2e8 - 4.0e8 = 1.2e8, written
        // 1.20億, and a fall 1.0e9 - 1.59e10 = -1.49e10, written 149.00億 without its sign. Change
        // them together.
        row.flowText = change >= 0 ? "1.20億" : "149.00億";
        row.sellRatio = 35.0f + float(i) * 5;
        row.basePercent = float(change / q.ref * 60); // from the open
        double close = q.ref;
        // One bar for every third minute, 91 in all, with the offset in seconds. They are appended
        // without clearing, so a second call on the same rows would double the line.
        for (int32_t m = 0; m <= 270; m += 3) {
            ChartBar bar;
            bar.timeOffset = m * 60;
            // Each step closes 5 percent of the gap to the price and adds a wave, shifted by i so
            // that the rows differ. The clamp below keeps the drawn line within the day's high and
            // low, while close itself runs on unclamped.
            close += (q.price - close) * 0.05 + std::sin(m * 0.13 + double(i)) * (q.high - q.low) * 0.08;
            bar.close = float(std::min(q.high, std::max(q.low, close)));
            bar.avgPrice = float(q.ref + (bar.close - q.ref) * 0.6);
            row.bars.push_back(bar);
        }
    }
}

// A stock list of seven rows with quotes, a strategy strip, an alert history,
// tags and a bond, at the left of the window as a page frame shows it.
bool ShowStockList(Backdrop* owner)
{
    if (!LoadMediaStockTable())
        return false;
    owner->SetVisible(false);
    auto* list = new ViewStockUI(nullptr);
    if (!list->Create(false))
        return false;
    list->SetVisible(true);
    list->Resize(560, 880);
    list->MoveTo(0, 100);
    list->SetStocks({ std::begin(kSampleCodes), std::end(kSampleCodes) });
    // SetStocks makes the rows, so the quotes must come after it. The indexes 0, 1, 3 and 4 below
    // count on the rows still being in the order of kSampleCodes, which is why SortRows waits
    // until the end.
    GiveSampleQuotes(*list);
    MyStockInfo& tsmc = *list->Rows()[0];
    tsmc.voxaRow = true;
    tsmc.longShortTopic = "/topic/cowbear.2330";
    tsmc.signalSide = 2;
    tsmc.powerKind = 1;
    tsmc.attackText = "2.35";
    tsmc.signalVolumeText = "52000";
    tsmc.signalVolumeValue = 52000;
    tsmc.matchSide = 1;
    tsmc.iconKind = 1;
    tsmc.strategyGrade = 2;
    tsmc.star = 3;
    tsmc.dollar = 4;
    MyStockInfo::SignalEntry alert;
    alert.date = "2024/05/06";
    alert.time = "10:15:00";
    alert.price = 590;
    alert.spread = 10;
    alert.spreadRate = 1.72f;
    alert.firstOfDay = true;
    // The history gets copies, newest first: the same entry is then changed and added again as the
    // earlier alert. The spreads fit the reference of 580: 590 is 10 up, or 1.72 percent, and 584
    // is 4 up, or 0.69 percent.
    tsmc.signalHistory = { alert };
    alert.firstOfDay = false;
    alert.time = "09:32:00";
    alert.price = 584;
    alert.spread = 4;
    alert.spreadRate = 0.69f;
    tsmc.signalHistory.push_back(alert);
    MyStockInfo& umc = *list->Rows()[3];
    umc.bonds.push_back({ "聯電一", "23031", true, "105.50" });
    MyStockInfo& evergreen = *list->Rows()[4];
    evergreen.listKind = 2;
    // Ids and texts are paired by position, so both lists need the same order and length.
    evergreen.tagTextIds = { 2552, 2553 };
    evergreen.tagTexts = { GetText(2552), GetText(2553) };
    list->Rows()[1]->warnings = { "量能異常" };
    list->SortRows();
    list->UpdateSelection();
    return true;
}

// The list as a page's loader fills it from its data center, with sample
// quotes, at the left of the window.
bool ShowLoadedList(Backdrop* owner, const std::function<void(ViewStockUI&, GameCenter&)>& load)
{
    if (!LoadMediaStockTable())
        return false;
    static std::unique_ptr<GameCenter> center;
    // The static holder keeps the center alive after the return, while the list is still on
    // screen, and a new one for each shot keeps one list's data out of the next. The assignment
    // destroys the former center, so SetDataCenter has to follow at once to replace the pointer
    // held there.
    center = std::make_unique<GameCenter>(nullptr, nullptr);
    MainFrameUI::SetDataCenter(center.get());
    owner->SetVisible(false);
    auto* list = new ViewStockUI(nullptr);
    if (!list->Create(false))
        return false;
    list->SetVisible(true);
    list->Resize(560, 880);
    list->MoveTo(0, 100);
    // The loader comes first because GiveSampleQuotes works on the rows it finds. It then writes
    // over their quotes for the sample codes; rows of other codes keep what the loader gave them.
    load(*list, *center);
    GiveSampleQuotes(*list);
    list->SortRows();
    list->UpdateSelection();
    return true;
}

// A morning of minute bars around 1,070 for the browse screen's chart.
void MyStockInfoBars(ViewBrowseUI& browse)
{
    auto& bars = browse.Stock().bars;
    bars.clear();
    double close = 1070;
    for (int minute = 1; minute <= 150; ++minute) {
        close += std::sin(minute / 9.0) * 1.6 + (minute % 11 == 0 ? 2 : 0) - 0.45;
        ChartBar bar;
        bar.timeOffset = minute * 60;
        bar.open = float(close - 0.5);
        bar.close = float(close);
        bar.high = float(close + 1);
        bar.low = float(close - 1);
        bar.avgPrice = float(1070 + (close - 1070) * 0.6);
        bar.volume = 20 + (minute * 53) % 400;
        char label[16];
        // Minute 1 is labelled "09:01", and minute 150 becomes 9 + 2 hours and 30 minutes,
        // "11:30".
        std::snprintf(label, sizeof label, "%02d:%02d", 9 + minute / 60, minute % 60);
        bar.shortLabel = label;
        bar.dateText = label;
        bars.push_back(bar);
    }
}

// The browse screen on 2330 in session: a morning of minute bars, the best
// five, the day's trades (through the quote store) and the six groups with
// quotes, as the feeds and the match list would leave them.
void FillBrowseSample(ViewBrowseUI& browse, GameCenter& center)
{
    FuturePreset::Table().Clear();
    FuturePreset::Table().SetKeyColumn(2);
    FuturePreset::Table().RegisterPrototype(new FuturePreset);
    FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true);
    // The shipped table carries no classifications or business groups yet:
    // give a few stocks theirs, as the server's table does.
    for (const char* code : { "2330", "2454", "2303", "3711", "2408", "2344", "6770" })
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code))) {
            // Changes the shared table in place, so the entries remain for later users of the
            // table. Codes it does not hold fail the cast and are skipped. This has to be done
            // before BuildGroups, so that the groups can find their members.
            stock->Classification = "半導體";
            stock->ClassifyCode = "24";
        }
    for (const char* code : { "2330", "3443", "5347" })
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)))
            stock->GroupName = "台積電集團";
    browse.SetStocks("2330", { "2330", "2454", "2303", "3711", "2308" });
    std::tm now {};
    // The trades carry the day of the run in Taiwan time, so the date in the history differs from
    // one day to the next.
    GetTaiwanNow(now);
    char today[32];
    std::snprintf(today, sizeof today, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    // The day's trades as a history body of the store.
    std::string history = "{\"match\":[";
    double price = 1072;
    int32_t total = 0;
    for (int i = 0; i < 60; ++i) {
        price += (i % 7 < 4 ? 1 : -1) * (i % 3 == 0 ? 1 : 0);
        const int32_t volume = 1 + (i * 37) % 90;
        total += volume;
        char tick[160];
        // Each trade is one quoted text: price, volume, running total, 0, date and time, price -
        // 1, price, and a number from 1. The first has price 1073.0, volume 1, total 1 and time
        // 090000. The comma goes in front of all but the first, so the array has no trailing one.
        // The hour changes at i = 40, from 09:39 to 10:40, so the times keep rising.
        std::snprintf(tick, sizeof tick, "%s\"%.1f,%d,%d,0,%s%02d%02d%02d,%.1f,%.1f,%d\"", i ? "," : "",
                      price, volume, total, today, 9 + i / 40, (i * 1) % 60, (i * 13) % 60, price - 1, price, i + 1);
        history += tick;
    }
    history += "]}";
    if (LumenfallStock* record = GetRealtimeStockStore().GetOrCreate("2330")) {
        record->SetTickHistory(history);
        record->BuildTickList();
    }
    MyStockInfoBars(browse);
    ViewBrowseUI::MyStockInfo& stock = browse.Stock();
    stock.RefreshFromFeed();
    stock.quoteReceived = true;
    browse.chartRebuild = true;
    browse.ticksArrived = true;
    browse.tradeListDirty = true;
    browse.UpdateTitle();
    // Both sides start at the level nearest the market and move away from it by 1: the first from
    // 1084 down, the second from 1085 up.
    browse.Depth().SetDepth({ { 1084, 312 }, { 1083, 158 }, { 1082, 96 }, { 1081, 410 }, { 1080, 233 } },
                            { { 1085, 120 }, { 1086, 284 }, { 1087, 77 }, { 1088, 198 }, { 1089, 356 } });
    center.warrants.Clear();
    const char* warrants[][3] = { { "03001P", "台積元大購01", "1" }, { "03002P", "台積凱基購02", "1" },
                                  { "03003P", "台積群益購03", "1" }, { "03901Q", "台積元大售01", "2" },
                                  { "03902Q", "台積統一售02", "2" } };
    for (const auto& w : warrants) {
        auto* record = new GameCenter::WarrantData;
        record->coid = w[0];
        record->tsenm_c = w[1];
        // The third text is the kind: 1 goes with the names that have 購 (call), 2 with those that
        // have 售 (put).
        record->kind = std::atoi(w[2]);
        center.warrants.Add(record);
    }
    // Comes once the classifications, group names and warrants are in place for the groups to draw
    // on. The rows it makes get their quotes in the loop below.
    browse.BuildGroups();
    int32_t n = 0;
    for (const auto& group : browse.Groups())
        for (const auto& row : group->rows) {
            // n runs on through the groups instead of starting again in each. For n = 1 the
            // reference is 57, the price 57 * 0.99 = 56.43 and the volume 711. The changes step
            // from -2 to 2 percent, and each fourth row, from n = 3 on, has volume 0 like a stock
            // that has not traded.
            ++n;
            row->refPrice = 40 + (n * 17) % 300;
            row->price = row->refPrice * (1 + ((n % 5) - 2) * 0.01);
            row->volume = (n % 4 == 3) ? 0 : 500 + (n * 211) % 9000;
            row->BuildQuoteTexts(false);
        }
    // Sorted last, when the rows have figures to be sorted by.
    for (const auto& group : browse.Groups())
        browse.SortGroup(*group);
}

} // namespace

// Appends shots of three sorts: ShowStockList sets its rows up by hand, ShowLoadedList runs a
// page's loader over a new center, and the browse and picker shots build their own windows. A
// function returns false when its picture could not be set up.
void RegisterStockListShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "viewstockui.xml", ShowStockList },
        // The warning page's list: each stock's alerts newest first with
        // their beans.
        { "viewstockui-warnings.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter&) {
                  // The prices fit the sample quotes: 586 for 2330 is 6 above its reference of
                  // 580, or 1.03 percent. Its three alerts are given oldest first, so the
                  // newest-first order has to come from the loader.
                  list.LoadWarningStocks(R"({"stocks":[
                      {"stockNo":"2330","time":"2024/05/06 09:31","price":"584","pxSpread":"4","pxSpreadRate":"0.69","type":"long30"},
                      {"stockNo":"2330","time":"2024/05/06 10:02","price":"590","pxSpread":"10","pxSpreadRate":"1.72","type":"long60"},
                      {"stockNo":"2330","time":"2024/05/06 10:16","price":"586","pxSpread":"6","pxSpreadRate":"1.03","type":"short15"},
                      {"stockNo":"2317","time":"2024/05/06 09:48","price":"103.5","pxSpread":"-1.5","pxSpreadRate":"-1.43","type":"short30"},
                      {"stockNo":"2454","time":"2024/05/06 10:40","price":"918","pxSpread":"18","pxSpreadRate":"2.00","type":"long120"}]})");
              });
          } },
        // A strategy-service power list: icons from the match chain, the
        // stock that no longer matches dimmed.
        { "viewstockui-voxa.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter& center) {
                  // The signals and the match text have to be in the center before
                  // LoadVoxaPowerList builds the list from them.
                  AddStrategySignals(center);
                  center.cowbearMatchText = R"({"data":[
                      {"symbol":"2330","attack_m":"2.4","volume_p":"52000","volume":"35210","price":"592","change_range":"2.07"},
                      {"symbol":"2454","attack_m":"1.8","volume_p":"9000","volume":"5120","price":"918","change_range":"2.00"},
                      {"symbol":"2603","attack_m":"3.2","volume_p":"80000","volume":"61200","price":"176","change_range":"10.00"},
                      {"symbol":"1101","attack_m":"1.7","volume_p":"12000","volume":"8050","price":"33","change_range":"0"}]})";
                  list.LoadVoxaPowerList(false);
                  // The member shows the rows that no longer match, dimmed.
                  if (VCButton* dimmed = list.FilterButton(5)) {
                      // Setting Down changes the button alone; ApplyFilter makes the list follow
                      // it.
                      dimmed->Down = true;
                      list.ApplyFilter();
                  }
                  int32_t i = 0;
                  for (const auto& row : list.Rows()) {
                      row->attackText = GetText(9, double(row->attackValue));
                      row->signalVolumeText = GetText(16, int32_t(row->signalVolumeValue));
                      row->powerKind = 1 + i % 2;
                      row->iconKind = i % 3;
                      row->matchSide = 1 + i % 2;
                      row->strategyGrade = i % 3;
                      row->star = 1 + i;
                      row->dollar = 2 + 2 * i;
                      ++i;
                  }
              });
          } },
        // Convertible-bond rows as a bond screen hands them over.
        { "viewstockui-bonds.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter&) {
                  // One flat list with six texts to a bond: stock code, bond code, name, flag,
                  // price and date. A text left out would shift all that follow. 2303 has two
                  // bonds and so takes two groups of six.
                  list.SetBondRows({ "2330", "23301", "台積一", "1", "121.50", "2024/01/05",
                                     "2303", "23031", "聯電一", "1", "105.50", "2023/06/01",
                                     "2303", "23032", "聯電二", "0", "100.00", "2024/03/01",
                                     "2603", "26031", "長榮一", "1", "148.20", "2024/02/01" });
              });
          } },
        // The volume page's early volume-energy list with its tags.
        { "viewstockui-volume.xml",
          [](Backdrop* owner) {
              return ShowLoadedList(owner, [](ViewStockUI& list, GameCenter&) {
                  list.LoadVolumePower(R"({"stocks":[{"stockNo":"2330","power":"5"},{"stockNo":"2317","power":"2"},
                      {"stockNo":"2454","power":"1"},{"stockNo":"2603","power":"4"},{"stockNo":"1101","power":"3"}]})");
              });
          } },
        { "viewbrowseui.xml",
          [](Backdrop* owner) {
              // Page key 10 inside the main frame, opened by its class.
              static SilentConnection connection;
              // Statics are destroyed in reverse order, so the connection, declared first,
              // outlives the center that is given its address. Both also last beyond the return of
              // the lambda, while the frame is still on screen.
              static GameCenter center(nullptr, &connection);
              center.edition = 0;
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              RegisterBrowseScreens();
              owner->SetVisible(false);
              auto* frame = new MainFrameUI();
              if (!frame->Create(true))
                  return false;
              frame->SetTitle("台股分析");
              frame->OpenPageByClass("ViewBrowseUI", false, std::string());
              // Finds the page that was just opened among the frame's entries. If none that is
              // shown is a ViewBrowseUI, the shot fails instead of giving a picture without the
              // sample.
              for (const FramePageEntry& entry : frame->Pages())
                  if (entry.shown)
                      if (auto* browse = dynamic_cast<ViewBrowseUI*>(entry.page)) {
                          FillBrowseSample(*browse, center);
                          return true;
                      }
              return false;
          } },
        { "viewbrowseindependentui.xml",
          [](Backdrop* owner) {
              static SilentConnection connection;
              static GameCenter center(nullptr, &connection);
              PrepareSampleStocks(center);
              MainFrameUI::SetDataCenter(&center);
              owner->SetVisible(false);
              auto* browse = new ViewBrowseIndependentUI();
              if (!browse->Create(false))
                  return false;
              browse->SetVisible(true);
              // This screen stands without a frame, so the design size is passed to OnResize by
              // hand, before the sample is filled in.
              browse->OnResize(DesignSize::Width, DesignSize::Height);
              FillBrowseSample(*browse, center);
              return true;
          } },
        { "viewnewui.xml",
          [](Backdrop*) {
              // The picker cell on a name fragment, its matches dropped down.
              if (!LoadMediaStockTable())
                  return false;
              auto* picker = new ViewNewUI();
              if (!picker->Create(false))
                  return false;
              picker->MoveTo(700, 300);
              picker->SetVisible(true);
              // Set on a picker that is already created, placed and visible, since the matches
              // drop down from this text.
              picker->Edit()->SetText("台");
              return true;
          } },
    });
}

} // namespace shots
