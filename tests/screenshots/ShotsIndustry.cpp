// Pictures of the industry, broker and ETF screens.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/BrokerPreset.h"
#include "engine/tables/EtfPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/industry/AnalyseBrokerUI.h"
#include "screens/industry/BrokerPageframeUI.h"
#include "screens/industry/BrokerSearchUI.h"
#include "screens/industry/EtfPageframeUI.h"
#include "screens/industry/IndustryListUI.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/industry/IndustryScreens.h"
#include "screens/market/MarketSample.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace shots {

namespace {

// Sector rows as the data center keeps them: name, amount, ratio, change and
// change percent.
struct IndustryShotRow {
    const char* name;
    // In the outflow rows the amount is negative while the ratio stays positive. The change and
    // percent are negative there too, or zero for a flat sector.
    float amount, ratio, change, percent;
};

// Replaces the whole content of a list and keeps the order of the rows. Nothing is sorted here, so
// the order in which a caller writes its rows is the order of the ranking.
void FillIndustryList(RecordList<GameCenter::Industry>& list, const std::vector<IndustryShotRow>& rows)
{
    // The centers are static and a list may be filled more than once, so without this the rows
    // would pile up.
    list.Clear();
    for (const IndustryShotRow& r : rows) {
        auto row = MakeRef<GameCenter::Industry>();
        // The sector's name serves as its key as well, so two rows of one list should not share a
        // name.
        row->key = row->name = r.name;
        row->value60 = r.amount;
        row->value68 = r.ratio;
        row->value152 = r.change;
        row->value160 = r.percent;
        list.Add(row.Detach());
    }
}

// The sector lists of a trading morning: money flowing into eleven main
// sectors (long ranking) and out of nine (short ranking), the sub-sectors,
// four summaries and the concept and group lists.
void PrepareIndustryData(GameCenter& center, bool sub)
{
    // Written from the largest inflow to the smallest, as a ranking needs. The main sectors run
    // from 8.42e9 down to 8.6e6, so amounts of very different length get drawn.
    const std::vector<IndustryShotRow> inflow = sub ? std::vector<IndustryShotRow> {
        { "晶圓代工", 6.82e9f, 18.4f, 1.62f, 1.52f }, { "IC設計", 2.91e9f, 9.7f, 2.10f, 2.35f },
        { "封裝測試", 1.02e9f, 3.1f, 0.84f, 1.12f }, { "塑化原料", 6.4e8f, 2.2f, 0.55f, 0.81f },
        { "金控", 4.1e8f, 5.6f, 0.21f, 0.42f }, { "電信服務", 1.6e8f, 1.9f, 0.12f, 0.10f },
    } : std::vector<IndustryShotRow> {
        { "半導體業", 8.42e9f, 21.6f, 1.48f, 1.35f }, { "電腦及週邊設備業", 3.15e9f, 10.2f, 2.05f, 2.21f },
        { "電子零組件業", 1.88e9f, 6.4f, 1.12f, 1.46f }, { "通信網路業", 9.6e8f, 3.3f, 0.66f, 0.92f },
        { "光電業", 7.1e8f, 2.8f, 0.31f, 0.74f }, { "航運業", 4.9e8f, 4.6f, 1.85f, 2.64f },
        { "生技醫療業", 2.3e8f, 1.5f, 0.82f, 0.61f }, { "汽車工業", 1.1e8f, 0.9f, 0.52f, 0.48f },
        { "食品工業", 6.2e7f, 0.8f, 0.20f, 0.33f }, { "觀光餐旅", 3.5e7f, 0.5f, 0.44f, 0.29f },
        { "貿易百貨", 8.6e6f, 0.2f, 0.06f, 0.05f },
    };
    // The largest outflow comes first, so the amounts rise towards zero. The last main sector has
    // a change of exactly 0.00, which puts an unchanged row into the picture.
    const std::vector<IndustryShotRow> outflow = sub ? std::vector<IndustryShotRow> {
        { "鋼鐵冶煉", -1.92e9f, 4.2f, -1.35f, -1.88f }, { "水泥", -7.4e8f, 1.6f, -0.42f, -0.96f },
        { "被動元件", -3.3e8f, 2.4f, -0.95f, -1.21f }, { "面板", -9.1e7f, 0.7f, -0.05f, -0.34f },
    } : std::vector<IndustryShotRow> {
        { "金融保險", -2.62e9f, 12.1f, -0.38f, -0.71f }, { "鋼鐵工業", -1.45e9f, 3.9f, -0.62f, -1.74f },
        { "塑膠工業", -8.8e8f, 2.6f, -1.10f, -1.32f }, { "建材營造", -5.2e8f, 1.8f, -0.93f, -1.05f },
        { "水泥工業", -3.1e8f, 1.1f, -0.35f, -0.82f }, { "紡織纖維", -1.6e8f, 0.9f, -0.47f, -0.66f },
        { "橡膠工業", -7.5e7f, 0.4f, -0.28f, -0.54f }, { "造紙工業", -2.1e7f, 0.2f, -0.12f, -0.48f },
        { "油電燃氣", -9.4e6f, 0.1f, 0.00f, 0.00f },
    };
    FillIndustryList(center.sectorLongRankings, inflow);
    FillIndustryList(center.sectorShortRankings, outflow);
    // Each period gets the inflow rows followed by the outflow rows in one list: 11 + 9 = 20 main
    // sectors, or 6 + 4 = 10 sub-sectors.
    for (int32_t p = 0; p < GameCenter::kSectorSummaryPeriods; ++p) {
        std::vector<IndustryShotRow> rows;
        for (const auto* side : { &inflow, &outflow })
            for (size_t i = 0; i < side->size(); ++i) {
                // A copy, because the next period starts again from the unscaled row.
                IndustryShotRow r = (*side)[i];
                // Rows at odd positions grow less, so a summary is more than an enlarged ranking.
                // For p = 0 the factors are 2 and 1.2: the fifth inflow sector reaches 7.1e8 * 2 =
                // 1.42e9 and passes the fourth with 9.6e8 * 1.2 = 1.152e9. For p = 3 they are 5
                // and 3.
                const float scale = float(p + 2) * (i % 2 == 0 ? 1.0f : 0.6f);
                r.amount *= scale;
                // Prices move less than the amounts: with a scale of 2 a change of 1.48 becomes
                // 1.48 * 1.6 = 2.368. The ratio is left as it was.
                r.change *= scale * 0.8f;
                r.percent *= scale * 0.8f;
                rows.push_back(r);
            }
        FillIndustryList(center.sectorSummaries[p], rows);
    }
    // Fills a list of concepts or groups with falling shares. The share is local, so both lists
    // start at 18 again.
    auto fillCells = [](RecordList<GameCenter::IndustryDistrib>& list, std::initializer_list<const char*> names) {
        list.Clear();
        float share = 18.0f;
        for (const char* name : names) {
            auto row = MakeRef<GameCenter::IndustryDistrib>();
            row->key = row->name = name;
            row->mvPercentage = share;
            // Gives 18, 14.4, 11.52 and so on. However many names there are, the sum stays below
            // 18 / 0.2 = 90, so the shares never exceed a hundred percent.
            share *= 0.8f;
            list.Add(row.Detach());
        }
    };
    // Three of these names contain 電 (電動車, 充電樁 and 重電), the text the concepts picture types into
    // the filter. Keep some names with it and some without when changing the list.
    fillCells(center.concepts, { "AI伺服器", "電動車", "5G通訊", "綠能", "蘋果概念", "散熱模組", "CoWoS先進封裝",
                                  "低軌衛星", "網通設備", "矽光子", "無人機", "機器人", "生技新藥", "充電樁",
                                  "記憶體", "重電", "軍工", "元宇宙" });
    fillCells(center.groupShares, { "台積電集團", "台塑集團", "鴻海集團", "聯電集團", "遠東集團", "統一集團",
                                    "國泰集團", "富邦集團", "長榮集團", "中信集團", "華新集團", "宏碁集團",
                                    "裕隆集團", "永豐餘集團" });
}

// The industry page of edition 0 in the main frame at 10:30 on a trading
// day: `sub` the sub-sectors, `day` the day tab, `type` the tab (1 concepts,
// 2 groups, with `filter` typed).
bool ShowIndustryPage(Backdrop* owner, bool sub, int32_t day, int32_t type, const char* filter)
{
    // Static, because the frame and its pages go on using the center after this function has
    // returned. The connection is declared first, since the center is given its address and must
    // be destroyed before it.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    center.isTradingDay = true;
    // A fixed clock keeps the picture the same whenever it is taken. 6 May 2024 is a Monday, which
    // agrees with the trading day flag.
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterIndustryScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass("IndustryPageframeUI", false, std::string());
    // Only a page that is shown and has the right class is taken; for a hidden entry the cast is
    // skipped and the pointer stays null. The first match ends the function.
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<IndustryPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        // The sub-sector switch comes before the data, and the same flag picks the rows, so the
        // page's mode and its lists agree.
        if (sub)
            page->OnFuncButton(page->FuncButton(1));
        // Filled only now, so that anything opening the page or pressing the button did to the
        // lists is overwritten by the sample.
        PrepareIndustryData(center, sub);
        // The lists were written directly into the center, so the page has to be told to read the
        // concepts and groups again.
        page->ReloadConcepts();
        page->ReloadGroups();
        // The day counts only on the industry tab and the filter only on the others; the argument
        // that does not apply is ignored.
        if (type == IndustryPageframeUI::TabIndustry) {
            page->OnDayButton(page->DayButton(day));
            page->BuildTiles();
        } else {
            page->OnTypeButton(page->TypeButton(type));
            if (filter)
                if (auto* edit = dynamic_cast<VCEdit*>(FindControl(*page, "FilterEdit")))
                    edit->SetText(filter);
            // Gives the page one more step after the tab and the filter text have changed, before
            // the picture is taken.
            page->Update(0.05f);
        }
        // The first sector's, concept's or group's members.
        center.sectorStocks.Clear();
        // The member codes are handed to the list directly, so the picture does not wait for an
        // answer over the silent connection.
        page->GetStockList()->SetStocks({ "2330", "2454", "2303", "3711", "2308" });
        return true;
    }
    // Reached when the frame shows no page of the expected class, so the picture counts as failed.
    return false;
}

// The sector list comparison at 10:30 on a trading day, for today or a
// summary tab.
bool ShowIndustryList(Backdrop* owner, int32_t day)
{
    // A center of its own, separate from the one of the industry page, so the two screens' samples
    // do not mix.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable())
        return false;
    MainFrameUI::SetDataCenter(&center);
    RegisterIndustryScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    // Here the lists are filled before the page opens, unlike on the industry page, and the date
    // button pressed afterwards picks which of them is compared.
    PrepareIndustryData(center, false);
    frame->OpenPageByClass("IndustryListUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<IndustryListUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->OnDateButton(page->DateButton(day));
        return true;
    }
    return false;
}

// The branches of the first two broker tags, as the start-up marks them.
bool PrepareBrokerTable()
{
    // The table is shared by the whole program and both broker pictures load it, so it is emptied
    // before each load.
    BrokerPreset::Table().Clear();
    BrokerPreset::Table().SetKeyColumn(2); // CodeNo, as the shell keys it
    if (!BrokerPreset::LoadDefault())
        return false;
    // Pairs of branch code and tab index: eight branches for tab 0 and four for tab 1. The codes
    // in PrepareBrokerProfile are all taken from here.
    const std::pair<const char*, int> marks[] = { { "1440", 0 }, { "1470", 0 }, { "1480", 0 }, { "8440", 0 },
                                                  { "1560", 0 }, { "1590", 0 }, { "1360", 0 }, { "1650", 0 },
                                                  { "9800", 1 }, { "9A00", 1 }, { "9200", 1 }, { "9600", 1 } };
    for (const auto& [code, tab] : marks)
        if (auto* b = dynamic_cast<BrokerPreset*>(BrokerPreset::Table().FindByKey(code)))
            b->Type[tab] = 1;
    return true;
}

// The member's favourite and recent branches.
void PrepareBrokerProfile()
{
    // Static, because Profile::Current keeps pointing at it after the return. The broker page and
    // the branch search share this one object, and the lists below are set again on each call.
    static Profile profile("/tmp/vc-shots-broker/");
    profile.FavoriteBrokers = { "1440", "9800", "8440", "9A00" };
    profile.SearchBrokerHistory = { "9200", "1470", "9600" };
    Profile::Current = &profile;
}

// 140 weekdays of 2330 oldest first with MA20, and the branch's trades on
// most of them.
void PrepareBrokerSeries(GameCenter& center)
{
    center.dailyKLine.Clear();
    center.brokerTopTable.daily.clear();
    double price = 760;
    std::vector<float> closes;
    tm day {};
    // `i` counts calendar days and `made` the weekdays kept, so the loop ends after 140 bars,
    // which is 28 weeks of dates.
    for (int64_t i = 0, made = 0; made < 140; ++i) {
        // Starting at noon and adding whole days of 86400 seconds moves exactly one date at a
        // time, as Taiwan has no daylight saving time.
        TaiwanTimeAt(time_t(TaiwanEpochSeconds(2023, 11, 1, 12, 0, 0) + i * 86400), day);
        // Sunday is 0 and Saturday 6. Skipping comes before the count, so weekends use up none of
        // the 140 bars. Public holidays are not left out.
        if (day.tm_wday == 0 || day.tm_wday == 6)
            continue;
        ++made;
        auto bar = MakeRef<GameCenter::CandleChartData>();
        char date[32];
        // tm_year counts from 1900 and tm_mon from 0. The first bar gets "20231101".
        std::snprintf(date, sizeof date, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
        bar->date = date;
        // The price before the step is the open and the price after it the close, so each bar
        // opens where the one before it closed.
        bar->open = float(price);
        // Two waves of about 22 and 90 bars make swings and a slower trend, with no random
        // numbers, so the chart is repeatable. A step is never more than 17: the first adds about
        // 3.1 + 6.0 and closes near 769.1.
        price += std::sin(double(made) * 0.29) * 11 + std::cos(double(made) * 0.07) * 6;
        bar->close = float(price);
        // The high and low lie 5 beyond the body, which keeps open and close between them in every
        // bar.
        bar->high = std::max(bar->open, bar->close) + 5;
        bar->low = std::min(bar->open, bar->close) - 5;
        bar->volume = 18000 + int32_t(std::fabs(std::sin(double(made) * 0.8)) * 16000);
        closes.push_back(bar->close);
        // The average needs 20 closes, this bar's included, so the first 19 bars leave the field
        // unset. The check also keeps the unsigned subtraction below from wrapping around. At the
        // 21st bar the sum covers indices 1 to 20.
        if (closes.size() >= 20) {
            double sum = 0;
            for (size_t k = closes.size() - 20; k < closes.size(); ++k)
                sum += closes[k];
            bar->cell25 = float(sum / 20);
        }
        // Leaves out bars 3, 10, 17 and so on up to 136. That makes 20 days without trades and 120
        // with them, so the chart also shows gaps.
        if (made % 7 != 3) {
            GameCenter::BrokerTradeEntry trade;
            // The same text as the bar's date, so a trade can be matched to its bar.
            trade.date = date;
            // The absolute values keep both volumes positive, as the unsigned fields need. Buys
            // and sells follow waves of different length, so some days end as net buying and
            // others as net selling.
            trade.buy_volume = uint32_t(400000 + std::fabs(std::sin(double(made) * 0.61)) * 1800000);
            trade.sell_volume = uint32_t(300000 + std::fabs(std::cos(double(made) * 0.43)) * 1900000);
            center.brokerTopTable.daily.push_back(trade);
        }
        center.dailyKLine.Add(bar.Detach());
    }
    // The code has to be the one ShowBrokerPage passes to ShowStock, as it marks whose bars these
    // are.
    center.dailyKLine.SetKey("2330");
}

// The broker page of the foreign tab at 10:30: the first branch's top-10
// buys and sells in the list and its trading in 2330 over the K-bars.
bool ShowBrokerPage(Backdrop* owner)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable() || !PrepareBrokerTable())
        return false;
    PrepareSampleStocks(center);
    PrepareBrokerProfile();
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterIndustryScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass("BrokerPageframeUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<BrokerPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        // Buys go into list 0 with positive volumes and sells into list 1 with negative ones, each
        // by falling size. They are written after the page has opened and before ShowBrokerTop
        // puts them on the screen.
        center.brokerRankings.lists[0] = { { "2330", 1852000 }, { "2454", 623000 }, { "2303", 410000 },
                                           { "3711", 96000 } };
        center.brokerRankings.lists[1] = { { "2308", -734000 }, { "2317", -402000 }, { "2882", -118000 } };
        page->ShowBrokerTop();
        page->Update(0.05f);
        page->ShowStock("2330", std::string());
        // The chart is asked for after a stock has been chosen. Without it there is nothing to
        // draw the bars in, so the picture fails.
        auto* chart = dynamic_cast<AnalyseBrokerUI*>(page->AnalysisScreen("AnalyseBrokerUI"));
        if (!chart)
            return false;
        // The series comes after ShowStock, so that nothing done while choosing the stock replaces
        // it; BuildBars then makes the bars from it.
        PrepareBrokerSeries(center);
        chart->Update(0.05f);
        chart->BuildBars();
        return true;
    }
    return false;
}

// The branch search over the broker page's backdrop: the favourites, or the
// recent branches, with a name part typed.
bool ShowBrokerSearch(Backdrop* owner, bool history)
{
    if (!LoadMediaStockTable() || !PrepareBrokerTable())
        return false;
    PrepareBrokerProfile();
    auto* dialog = new BrokerSearchUI();
    if (!dialog->Create(false))
        return false;
    // No main frame here: the dialog becomes a child of the backdrop, which therefore stays
    // visible, unlike in the page pictures.
    owner->Children().Add(dialog);
    dialog->ShowModal(true);
    // The favourites need no click, so only the history picture changes the tab, and it does so
    // before any text is typed.
    if (history)
        dialog->SelectTab(dialog->TabButton(BrokerSearchUI::TabHistory));
    // Pressing the field comes before the text, in the order a user would do it.
    dialog->OnEditPress();
    dialog->Edit()->SetText(history ? "98" : "摩根");
    return true;
}

// The ETF page's sample records: the ETF list, holdings of 0050 (with an
// industry each but the last) or of 006208 (none), two holding snapshots,
// the strategy sets and the funds holding 2330.
template <typename Record>
Record* NewRecord(RecordList<Record>& list)
{
    // The record joins the list while still empty and the caller fills it through the returned
    // pointer. The list holds it from then on, so callers must not delete it.
    auto* r = new Record();
    list.Add(r);
    return r;
}

// Called twice for each ETF picture, so every list it fills is cleared first; a list added here
// needs the same or its rows would appear double.
void PrepareEtfRecords(GameCenter& center, bool industries)
{
    center.etfStocks.Clear();
    const char* etfs[][2] = { { "0050", "元大台灣50" }, { "0056", "元大高股息" }, { "006208", "富邦台50" },
                              { "00878", "國泰永續高股息" }, { "00692", "富邦公司治理" } };
    for (size_t i = 0; i < std::size(etfs); ++i) {
        auto* e = NewRecord(center.etfStocks);
        e->etf_id = etfs[i][0];
        e->etf_name = etfs[i][1];
        e->is_hot = true;
        // Only the third ETF, 006208, carries this mark, while all five are hot.
        e->is_captain_choose = i == 2;
    }
    center.etfShareHoldings.Clear();
    const char* held[][3] = { { "2330", "台積電", "半導體業" }, { "2317", "鴻海", "其他電子業" },
                              { "2454", "聯發科", "半導體業" }, { "2308", "台達電", "電子零組件業" },
                              { "2881", "富邦金", "金融保險業" }, { "2882", "國泰金", "金融保險業" },
                              { "2303", "聯電", "半導體業" }, { "1301", "台塑", "塑膠工業" },
                              { "2002", "中鋼", "鋼鐵工業" }, { "2412", "中華電", "通信網路業" } };
    // Runs parallel to the holdings above and is read with the same index, so both must keep ten
    // entries.
    const float weights[] = { 48.2f, 5.1f, 4.6f, 2.3f, 2.0f, 1.8f, 1.5f, 1.1f, 0.9f, 0.8f };
    for (size_t i = 0; i < std::size(held); ++i) {
        auto* h = NewRecord(center.etfShareHoldings);
        h->text2 = held[i][0];
        h->text3 = held[i][1];
        // The tenth holding, 2412, has an empty industry even when industries are wanted, so the
        // page is also drawn with one holding that lacks it.
        h->text4 = industries && i + 1 < std::size(held) ? held[i][2] : "";
        h->cell6 = float(120000 - 9000 * int(i));
        h->cell7 = weights[i];
        // Mixes rises, falls and unchanged holdings: 0.12, -0.08, 0, then 0.48, -0.32, 0 and so on
        // up to 1.2 for the tenth.
        h->cell8 = i % 3 == 0 ? 0.12f * float(i + 1) : i % 3 == 1 ? -0.08f * float(i) : 0.0f;
    }
    center.etfEquities.Clear();
    // The two snapshots share 2330, 2317 and 2454. Two codes appear only in the first and three
    // only in the second, so a comparison finds differences in both directions.
    const std::vector<std::vector<const char*>> snapshots { { "2330", "2317", "2454", "2603", "3034" },
                                                           { "2330", "2317", "2454", "2308", "2881", "9999" } };
    for (const auto& codes : snapshots) {
        auto* snapshot = NewRecord(center.etfEquities);
        for (const char* code : codes)
            NewRecord(snapshot->list)->symbol = code;
    }
    center.strategySetA.Clear();
    center.strategySetB.Clear();
    // Set A holds stock codes and set B the codes of the five ETFs listed above.
    for (const char* code : { "2330", "2317", "2454", "2882", "2603" })
        NewRecord(center.strategySetA)->symbol = code;
    for (const char* code : { "0050", "0056", "006208", "00692", "00878" })
        NewRecord(center.strategySetB)->symbol = code;
    center.stockFundHoldings.Clear();
    // One name contains <, > and &, to show that characters with a meaning in markup are drawn as
    // plain text would be read.
    const char* funds[] = { "元大台灣50", "富邦台50", "群益<成長>&收益基金", "元大高股息" };
    for (size_t i = 0; i < std::size(funds); ++i) {
        auto* f = NewRecord(center.stockFundHoldings);
        f->text0 = "202403";
        f->text1 = funds[i];
        // The count falls from 98000 to 35000 and the weight below from 48.2 to 19.7 over the four
        // funds.
        f->cell2 = 98000 - 21000 * int32_t(i);
        f->cell4 = 48.2f - 9.5f * float(i);
    }
}

// The ETF page on tab `tab`: element 1 shows the changes, `industries`
// false an ETF without industries, `help` the help dialog over it.
bool ShowEtfPage(Backdrop* owner, int32_t tab, int32_t element, bool industries, bool help)
{
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 0;
    center.isTradingDay = true;
    SetClockSource([]() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    if (!LoadMediaStockTable())
        return false;
    EtfPreset::Table().Clear();
    if (!EtfPreset::LoadDefault())
        return false;
    PrepareSampleStocks(center);
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterIndustryScreens();
    owner->SetVisible(false);
    // Filled once before the frame exists, so the page finds records while it opens.
    PrepareEtfRecords(center, industries);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass("EtfPageframeUI", false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        auto* page = entry.shown ? dynamic_cast<EtfPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->SelectTab(page->TabButton(tab));
        // The page emptied the holdings when it was shown: they come again.
        PrepareEtfRecords(center, industries);
        // The element is chosen after the second filling, so the changes are worked out from
        // records that are there.
        page->SelectElement(page->ElementButton(element));
        page->Update(0.05f);
        // The fund list belongs to one stock, so 2330 is chosen first, matching the sample's fund
        // records, and the list is built after it.
        if (tab == 1) {
            page->ShowStock("2330", std::string());
            page->BuildFunds();
        }
        // Comes last, so the help lies over a finished page.
        if (help)
            page->OpenManual();
        return true;
    }
    return false;
}

} // namespace

// Adds to the list only pairs of a picture name and the function that sets up its screen. Nothing
// is created until such a function is called.
void RegisterIndustryShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "industrypageframeui.xml", [](Backdrop* o) { return ShowIndustryPage(o, false, 0, 0, nullptr); } },
        { "industrypageframeui-sub-5day.xml", [](Backdrop* o) { return ShowIndustryPage(o, true, 2, 0, nullptr); } },
        { "industrypageframeui-concepts.xml", [](Backdrop* o) { return ShowIndustryPage(o, false, 0, 1, "電"); } },
        { "industrypageframeui-groups.xml", [](Backdrop* o) { return ShowIndustryPage(o, false, 0, 2, nullptr); } },
        { "industrylistui.xml", [](Backdrop* o) { return ShowIndustryList(o, 0); } },
        { "industrylistui-5day.xml", [](Backdrop* o) { return ShowIndustryList(o, 2); } },
    });
}

void RegisterBrokerShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "brokerpageframeui.xml", [](Backdrop* o) { return ShowBrokerPage(o); } },
        { "brokersearchui.xml", [](Backdrop* o) { return ShowBrokerSearch(o, false); } },
        { "brokersearchui-history.xml", [](Backdrop* o) { return ShowBrokerSearch(o, true); } },
    });
}

// The numbers are the tab and the element. The picture without industries is also the one that
// opens tab 3.
void RegisterEtfShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "etfpageframeui.xml", [](Backdrop* o) { return ShowEtfPage(o, 0, 0, true, false); } },
        { "etfpageframeui-changes.xml", [](Backdrop* o) { return ShowEtfPage(o, 0, 1, true, false); } },
        { "etfpageframeui-funds.xml", [](Backdrop* o) { return ShowEtfPage(o, 1, 0, true, false); } },
        { "etfpageframeui-holdings.xml", [](Backdrop* o) { return ShowEtfPage(o, 2, 0, true, false); } },
        { "etfpageframeui-noindustry.xml", [](Backdrop* o) { return ShowEtfPage(o, 3, 0, false, false); } },
        { "etfpageframeui-help.xml", [](Backdrop* o) { return ShowEtfPage(o, 0, 0, true, true); } },
    });
}

} // namespace shots
