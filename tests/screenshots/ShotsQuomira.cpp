// Pictures of the Quomira summaries, pages and fluid chart.
#include "ShotSupport.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/quomira/AnalyseQMFluidUI.h"
#include "screens/quomira/AnalyseQMInductionUI.h"
#include "screens/quomira/PowerQMPageframeUI.h"
#include "screens/quomira/QuomiraScreens.h"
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

// The sample fundamentals of the report screen plus what the summary reads
// besides: 300 days and 60 weeks of bars, company basics, capital
// expenditure, the stock-selection record with its bands and five trigger
// signals. `kind` 0: a dividend payer; 1: a loss-maker; 2: a short history.
void FillQuomiraSample(GameCenter& center, const std::string& code, int kind)
{
    // The report sample comes first because the rest of this function partly replaces it and
    // partly edits it in place. Monthly bars, performance, sums, dividends and revenues are
    // changed where they stand, so moving this call down would undo the edits.
    FillReportSample(center, code);
    center.dailyKLine.Clear();
    center.weeklyKLine.Clear();
    const int days = kind == 2 ? 40 : 300;
    for (int d = 0; d < days; ++d) {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = std::to_string(20230101 + d);
        // The loss-maker falls evenly from 120 to 60.2 over its 300 days and so stays above zero.
        // The other kinds climb 0.6 a day with a sawtooth of 0 to 18 on top that restarts every
        // seven bars.
        bar->close = float(kind == 1 ? 120 - 0.2 * d : 600 + 0.6 * d + (d % 7) * 3);
        bar->high = bar->close + 4;
        center.dailyKLine.Add(bar);
    }
    for (int w = 0; w < (kind == 2 ? 12 : 60); ++w) {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        char date[16];
        // Five weeks go to each month, on days 1, 7, 13, 19 and 25. Week 7 gives month 1 + 7 / 5 =
        // 2 and day 1 + 2 * 6 = 13, so "20230213"; the last of 60 weeks is "20231225".
        std::snprintf(date, sizeof date, "2023%02d%02d", 1 + w / 5 % 12, 1 + w % 5 * 6);
        bar->date = date;
        bar->close = float(kind == 1 ? 125 - 0.6 * w : 590 + 3.2 * w);
        center.weeklyKLine.Add(bar);
    }
    {
        // These bars come from the report sample and are edited through their handles. The lock
        // spans the whole loop, so the count and the index refer to the same state of the list.
        RefMutexLock lock(center.monthlyKLine.mutex());
        for (size_t i = 0; i < center.monthlyKLine.Count(); ++i) {
            RefPtr<GameCenter::CandleChartData> bar = center.monthlyKLine.At(i);
            bar->high = bar->close + 20;
            // The remainder scatters the values without a random source, so each run draws the
            // same picture. The result stays within 30 to 89: index 4 gives 68 % 60 = 8, hence 38.
            bar->cell12 = float(30 + (i * 17) % 60); // monthly column 16
            bar->cell13 = float(20 + (i * 29) % 70); // monthly column 17
        }
    }
    center.basics.Clear();
    // Years are added newest first, so index 0 is 2024. ShowQuomiraTips relies on this when it
    // edits the first record.
    for (int y = 2024; y >= 2019; --y) {
        auto b = MakeRef<GameCenter::BasicData>();
        b->text0 = std::to_string(y);
        b->cell24 = 10;
        center.basics.Add(b);
    }
    center.capitalExpenditures.Clear();
    for (int y = 2024; y >= 2017; --y) {
        auto c = MakeRef<GameCenter::CapitalExpenditure>();
        c->date = std::to_string(y);
        // The amounts are negative and grow in size going back in time: -2.8e7 for 2024, -3.85e7
        // for 2017.
        c->cell1.value = -float(2.8e7 + (2024 - y) * 1.5e6);
        center.capitalExpenditures.Add(c);
    }
    {
        RefMutexLock lock(center.performance.mutex());
        for (size_t i = 0; i < center.performance.Count(); ++i) {
            RefPtr<GameCenter::PerformanceData> p = center.performance.At(i);
            const double sign = kind == 1 ? -1 : 1;
            // Cell numbers here are written one-based with the - 1 spelled out, so "8 - 1" is
            // array index 7. Keep that form when adding a cell. The value cycles through five
            // steps, from 5.9e7 to 6.5e7.
            p->cells[8 - 1].value = 5.9e7 + 1.5e6 * double(i % 5);
            // This line and the next multiply instead of assigning, so the sample's own figures
            // keep their size and only change sign for kind 1. They depend on the values
            // FillReportSample left there.
            p->cells[9 - 1].value *= sign;
            p->cells[16 - 1].value *= sign;
            p->cells[33 - 1].value = 6.2e7 - 4e5 * double(i);
            p->cells[45 - 1].value = 4.1e8 - 2e6 * double(i);
            p->cells[38 - 1].value = 4e7;
            p->cells[4 - 1].value = 5.1e8;
            p->cells[35 - 1].value = 3e7;
            p->cells[37 - 1].value = 2e7;
        }
        if (kind == 1) {
            // The performance lock is still held here, so the order is performance first, then
            // performanceSums. Code that takes both on another thread must use the same order, or
            // the two can block each other.
            RefMutexLock sumsLock(center.performanceSums.mutex());
            for (size_t i = 0; i < center.performanceSums.Count(); ++i)
                center.performanceSums.At(i)->values[14 - 1] *= -1;
        }
    }
    if (kind == 2) {
        // A young listing: two dividend years, six quarters, one capital year.
        auto keep = [](auto& list, size_t n) {
            // Records are dropped from the end, so the front of the list survives, and a list
            // already at or below n is left alone. The loop ends only if each record can be found
            // again under its own RecordKey.
            while (list.Count() > n)
                list.TakeByName(list.At(list.Count() - 1)->RecordKey());
        };
        keep(center.seasonDividends, 2);
        // Performance and its sums are cut to the same six records so that the two lists still
        // match in length.
        keep(center.performance, 6);
        keep(center.performanceSums, 6);
        keep(center.capitalExpenditures, 1);
        keep(center.monthlyRevenues, 8);
        keep(center.monthlyKLine, 3);
    }
    if (kind == 1) {
        // For the loss-maker the first two dividend records pay nothing in any group, and the
        // later ones pay 0.2 in each. This gives a payer that has stopped, not one that never
        // paid.
        RefMutexLock lock(center.seasonDividends.mutex());
        for (size_t i = 0; i < center.seasonDividends.Count(); ++i) {
            RefPtr<GameCenter::SeasonDividendData> d = center.seasonDividends.At(i);
            for (int g = 0; g < GameCenter::SeasonDividendData::kGroups; ++g)
                d->cell3[g].value = i < 2 ? 0 : 0.2f;
        }
    }
    center.quomStocks.Clear();
    auto stock = MakeRef<GameCenter::QuomStock>();
    stock->stockNo = code;
    const float pe[5] = { 520, 610, 700, 790, 880 };
    const float pb[5] = { 480, 560, 650, 740, 830 };
    for (int k = 0; k < 5; ++k) {
        // The bands are divided by six to fit the loss-maker's lower prices: 520 to 880 becomes
        // about 87 to 147, near closes that run from 120 down to 60.
        stock->PE[k] = kind == 1 ? pe[k] / 6 : pe[k];
        stock->net_worth_ratio[k] = kind == 1 ? pb[k] / 6 : pb[k];
    }
    center.quomStocks.Add(stock);
    center.stockHistory.Clear();
    const char* dates[5] = { "2024-04-26 13:30", "2024-04-26 09:30", "2024-04-18 13:30", "2024-04-02 13:30",
                             "2024-03-21 13:30" };
    for (int i = 0; i < 5; ++i) {
        auto h = MakeRef<GameCenter::StrategyHistory>();
        // The key joins the time and the code, as in "2024-04-26 13:302330". The five times
        // differ, so the keys are unique, and ShowQuomiraSummary can remove signals by them.
        h->key = std::string(dates[i]) + code;
        // With five signals the types are 1 to 5, each used once. Exactly one signal is therefore
        // of type 1, the one the strategy tab keeps.
        h->type = 1 + i % 6;
        h->price = 780 + 6.5f * float(i);
        // The five changes are 12, -5.5, 0, -7.5 and 16, so rises, falls and an unchanged price
        // all appear in the list.
        h->change = i == 2 ? 0 : (i % 2 ? -4.5f - float(i) : 12.0f + float(i));
        // Dividing by 7.8 gives the change in percent of a price of 780: a change of 12 becomes
        // about 1.54.
        h->change_range = h->change / 7.8f;
        center.stockHistory.Add(h);
    }
    for (auto* list : { &center.dailyKLine, &center.weeklyKLine, &center.monthlyKLine })
        list->SetKey(code);
    center.basics.SetKey(code);
    center.capitalExpenditures.SetKey(code);
}

// The summary of `code` built from the sample (`kind` as above, -1 no data
// at all), its trigger list on tab `tab`; `view` 0 or 1 shows the compact
// form's tips or state view, -1 the full form.
bool ShowQuomiraSummary(Backdrop* owner, const char* code, int kind, int tab, int view)
{
    // Registration has to come before the screen is asked for by its class name below.
    RegisterQuomiraScreens();
    // The clock stands at 6 May 2024, 10:30 Taiwan time, so the picture does not depend on the day
    // it is taken. The scope needs a name: an unnamed temporary would end on this line, before the
    // screen is built.
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    return ShowSideScreenInPage(owner, view < 0 ? "AnalyseQMInductionUI" : "AnalyseQMInductionMiniUI", code,
                                [=](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        // The compact form is handled through this type as well. A reference cast throws
        // std::bad_cast if the screen is of another class, so a wrong class name fails at once.
        auto& screen = dynamic_cast<AnalyseQMInductionUI&>(shown);
        if (kind >= 0) {
            // The sample is filled under the code the page reports, so data and page agree on the
            // key.
            FillQuomiraSample(center, page.CurrentCode(), kind);
        } else {
            for (auto* list : { &center.performance })
                list->Clear();
            center.monthlyRevenues.Clear();
            center.seasonDividends.Clear();
            center.basics.Clear();
            center.stockHistory.Clear();
        }
        // The picture asks for nothing: the chain is idle, the data is there.
        screen.reloadChain.Stop();
        // The screen is refreshed after the data is in place. The tab, the trigger rows and the
        // view are then set in that order on top of it.
        screen.Refresh();
        screen.SelectTriggerTab(screen.Control(tab == 1 ? "FuncButton1" : "FuncButton0"));
        if (tab == 1) { // the service answers the chosen strategy's signals only
            // The keys are gathered first and removed in a second loop. Removing inside the index
            // loop would shift later records down and skip some. From the sample, four keys are
            // collected and one signal remains.
            std::vector<std::string> others;
            for (size_t i = 0; i < center.stockHistory.Count(); ++i)
                if (RefPtr<GameCenter::StrategyHistory> h = center.stockHistory.At(i); h && h->type != 1)
                    others.push_back(h->key);
            for (const std::string& key : others)
                center.stockHistory.TakeByName(key);
        }
        // The rows are built after the list was cut, so on the strategy tab they come from the
        // remaining signal alone.
        screen.BuildHistoryRows();
        // On the full form this cast gives null and `view` has no further effect. On the compact
        // form, 1 picks the second button and other values the first.
        if (auto* mini = dynamic_cast<AnalyseQMInductionMiniUI*>(&screen))
            mini->SelectView(mini->switchButtons[view == 1 ? 1 : 0]);
        screen.Update(0.01f);
    });
}

// The tips view of the compact summary with the basic information, badges
// and the holders the tip rules read (`kind` as FillQuomiraSample).
bool ShowQuomiraTips(Backdrop* owner, const char* code, int kind)
{
    RegisterQuomiraScreens();
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    return ShowSideScreenInPage(owner, "AnalyseQMInductionMiniUI", code,
                                [=](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseQMInductionMiniUI&>(shown);
        // The fill must run before the edits below, since it clears and rebuilds both basics and
        // quomStocks.
        FillQuomiraSample(center, page.CurrentCode(), kind);
        if (RefPtr<GameCenter::BasicData> b = center.basics.At(0)) {
            // Kind 1 carries a long name with angle brackets and an ampersand, characters that
            // have a meaning in marked-up text. The picture shows how the label copes with them
            // and, through the empty text8, with a missing value.
            b->text5 = kind == 1 ? "鴻海精密工業股份有限公司 <Hon> & Co." : "台灣積體電路製造股份有限公司";
            b->text8 = kind == 1 ? "" : "TSMC";
            b->text9 = kind == 1 ? "其他電子業" : "半導體業";
            b->cell6 = kind == 1 ? 138629906 : 259325245;
            b->text10 = "新竹科學園區力行六路8號";
        }
        center.shareHolders.Clear();
        const char* names[3] = { "國家發展基金", "花旗託管投資帳戶", "新制勞工退休基金" };
        // The first and third holders tie at 6.38, so the picture also covers equal top shares.
        // The shares are text, and cell2 holds the position, which tells the tied records apart.
        const char* shares[3] = { "6.38", "4.12", "6.38" };
        for (int i = 0; i < 3; ++i) {
            auto h = MakeRef<GameCenter::ShareHolder>();
            h->cell1 = names[i];
            h->cell2 = std::to_string(i);
            h->cell6 = shares[i];
            center.shareHolders.Add(h);
        }
        if (RefPtr<GameCenter::QuomStock> q = center.quomStocks.At(0)) {
            q->dividend = kind == 1 ? 3 : 24;
            q->make_loss = kind == 1 ? 2 : 0;
            q->facial = kind == 1 ? "1" : "2";
        }
        screen.reloadChain.Stop();
        screen.Refresh();
        // Button 0 is the tips view, the same one ShowQuomiraSummary selects for `view` 0.
        screen.SelectView(screen.switchButtons[0]);
        screen.Update(0.01f);
    });
}

// The ETF view: holdings of a few industries (or none named at all).
bool ShowQuomiraEtf(Backdrop* owner, const char* code, bool industries)
{
    RegisterQuomiraScreens();
    return ShowSideScreenInPage(owner, "AnalyseQMInductionUI", code,
                                [=](ViewPageframeUI&, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseQMInductionUI&>(shown);
        struct Holding {
            const char* name;
            const char* industry;
            float shares, weight, change;
        };
        // The rows run from the largest weight to the smallest, and some industries repeat so that
        // grouping has something to add up. The three semiconductor holdings make 47.8 + 4.1 + 1.3
        // = 53.2. All ten weights sum to 67.7, not 100. The changes include gains, losses and
        // zeros.
        const Holding rows[] = {
            { "台積電", "半導體業", 1.2e6f, 47.8f, 0.12f },   { "鴻海", "其他電子業", 3.1e5f, 4.6f, -0.12f },
            { "聯發科", "半導體業", 2.4e5f, 4.1f, 0 },        { "台達電", "電子零組件業", 1.1e5f, 2.2f, 0.31f },
            { "廣達", "電腦及週邊設備業", 1.6e5f, 1.9f, -0.4f }, { "富邦金", "金融保險業", 4.3e5f, 1.8f, 0.05f },
            { "國泰金", "金融保險業", 5.0e5f, 1.6f, -0.02f }, { "中華電", "通信網路業", 3.2e5f, 1.4f, 0 },
            { "日月光投控", "半導體業", 1.9e5f, 1.3f, 0.2f },  { "台塑", "塑膠工業", 2.8e5f, 1.0f, -1.1f },
        };
        center.etfShareHoldings.Clear();
        for (const Holding& h : rows) {
            auto r = MakeRef<GameCenter::ETF_ShareHolding>();
            r->text0 = "2024/05/03";
            r->text3 = h.name;
            // Without industries the field is an empty string on every row, while weights and
            // shares stay the same. The two ETF pictures thus differ only in code and grouping.
            r->text4 = industries ? h.industry : "";
            r->cell6 = h.shares;
            r->cell7 = h.weight;
            r->cell8 = h.change;
            center.etfShareHoldings.Add(r);
        }
        screen.reloadChain.Stop();
        screen.Refresh();
        screen.Update(0.01f);
    });
}

// A stock-selection page of edition 6 in the main frame, opened as the menu
// opens it, with tab `tab` chosen and five stocks listed as its reply would
// list them; the saved-tactics page takes three tactics first.
bool ShowQMPage(Backdrop* owner, const char* className, size_t tab)
{
    // Both objects are static because the main frame is given a pointer to the center that is used
    // beyond this call. The connection is built first and so destroyed last. All page pictures
    // share this center, so whatever one leaves in it is there for the next.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = 6;
    if (!LoadMediaStockTable())
        return false;
    PrepareSampleStocks(center);
    // The data center is set before the frame is constructed and opens its page, so both find it
    // in place.
    MainFrameUI::SetDataCenter(&center);
    RegisterPageframeScreens();
    RegisterStrategyScreens();
    RegisterQuomiraScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    frame->SetTitle("台股分析");
    frame->OpenPageByClass(className, false, std::string());
    for (const FramePageEntry& entry : frame->Pages()) {
        // Entries that are not shown, or whose page is not a PowerQMPageframeUI, give null and are
        // skipped. If none fits, the function falls out of the loop and reports failure.
        auto* page = entry.shown ? dynamic_cast<PowerQMPageframeUI*>(entry.page) : nullptr;
        if (!page)
            continue;
        page->Update(0.05f);
        if (dynamic_cast<PowerQMFilterPageframeUI*>(page)) {
            // The shared center may still hold tactics from an earlier picture, so the list is
            // emptied before the three are added.
            center.quomTactics.Clear();
            const char* tactics[][2] = { { "t1", "高殖利率" }, { "t2", "低本益比成長" }, { "t3", "營收創新高" } };
            for (const auto& t : tactics) {
                auto tactic = MakeRef<GameCenter::QuomTactics>();
                tactic->id = t[0];
                tactic->title = t[1];
                center.quomTactics.Add(tactic.Detach());
            }
            // The groups must be rebuilt before `tab` is checked: the check and the lookup below
            // use the group list as it stands after this call.
            page->ReloadGroups();
        }
        // This guards the index below. A tab that the page does not have fails the picture instead
        // of reading past the end.
        if (tab >= page->Groups().size())
            return false;
        const PageframeGroup& group = *page->Groups()[tab];
        // Press and release at the same point make a click, so the tab changes through the page's
        // own mouse handling. The point is the middle of the group: left 100 and width 60 give x =
        // 130.
        page->OnGroupPress(group.left + group.width / 2, 10);
        page->OnGroupRelease(group.left + group.width / 2, 10);
        // The symbols must be set before ShowCodeList runs. It is called directly with an empty
        // message in place of a reply from the service.
        center.stockListSymbols = "2330,2454,2303,3711,2308";
        page->ShowCodeList(UIMessage {});
        page->Update(0.05f);
        return true;
    }
    return false;
}

// The valuation band screen of `code` over the report sample and three
// years of weekday closes (net-profit rows for an ETF): `years` picks the
// date button, `cursor` puts the cursor on a day, `empty` leaves every list
// empty.
bool ShowQMFluid(Backdrop* owner, const char* code, int years, bool cursor, bool empty)
{
    RegisterQuomiraScreens();
    return ShowSideScreenInPage(owner, "AnalyseQMFluidUI", code,
                                [=](ViewPageframeUI& page, CustomUI& shown, GameCenter& center) {
        auto& screen = dynamic_cast<AnalyseQMFluidUI&>(shown);
        const std::string key = page.CurrentCode();
        // A leading zero marks an ETF: "0050" is one, "2330" is not. The empty check comes first
        // so that key[0] is read only when there is a character.
        const bool etf = !key.empty() && key[0] == '0';
        FillReportSample(center, key);
        for (size_t i = 0; i < center.performance.Count(); ++i)
            if (RefPtr<GameCenter::PerformanceData> p = center.performance.At(i)) {
                // The value is 87.6 at index 0 and drops 0.9 with each later record, reaching 48
                // at index 44. The index is cast to int because 44 - i in size_t would wrap to a
                // huge number past 44.
                p->cells[12 - 1].value = 48.0 + 0.9 * double(44 - int(i));
                p->cells[22 - 1].value = 4.2 + 0.1 * double(int(i) % 5);
                p->cells[33 - 1].value = 2.593e6;
            }
        center.dailyKLine.Clear();
        center.netProfiles.Clear();
        center.basics.Clear();
        const int lengths[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        int weekday = 0, n = 0; // 3 May 2021 was a Monday
        // The date is compared as one number, 2021-05-03 being 20210503, and the end day is
        // included. The loop header has no step; the day is advanced at the bottom of the body.
        for (int y = 2021, m = 5, d = 3; y * 10000 + m * 100 + d <= 20240503;) {
            if (weekday < 5) {
                auto bar = MakeRef<GameCenter::CandleChartData>();
                char date[40];
                std::snprintf(date, sizeof date, "%04d%02d%02d", y, m, d);
                bar->date = date;
                // n counts the bars added, not calendar days, so the curves run on smoothly over
                // weekends. The period holds 785 weekdays, and t ends at 784.
                const float t = float(n++);
                // Each curve is a steady rise with sine waves on it. The ETF drifts from 110 to
                // about 157, give or take 6; the stock drifts from 520 to about 740, give or take
                // 57.
                bar->close = etf ? 110.0f + 0.06f * t + 6.0f * std::sin(t / 23.0f)
                                 : 520.0f + 0.28f * t + 45.0f * std::sin(t / 41.0f) + 12.0f * std::sin(t / 9.0f);
                center.dailyKLine.Add(bar);
                // One net-profit record goes in for each bar with the same date, so the two lists
                // match entry for entry. They are filled for stocks too, though only the ETF
                // branch below is meant for them.
                auto profit = MakeRef<GameCenter::NetProfileData>();
                profit->date = date;
                profit->cell3 = 2.0e6 + 2.0e3 * double(t);
                profit->cell4 = 1.3e5 + 40.0 * double(t) + 8.0e3 * std::sin(double(t) / 60.0);
                profit->cell5 = 1.6e6;
                center.netProfiles.Add(profit);
            }
            // The weekday moves on for every calendar day, including the two skipped ones; inside
            // the block above it would never leave the weekend.
            weekday = (weekday + 1) % 7;
            // The plain division by four is enough for 2021 to 2024, where only February 2024 gets
            // a 29th day.
            const int length = lengths[m - 1] + (m == 2 && y % 4 == 0 ? 1 : 0);
            // The day rolls over into the month and the month into the year: after 31 December
            // 2021, d becomes 32, then the date turns to 1 January 2022.
            if (++d > length) {
                d = 1;
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
        }
        for (int y = 2024; y >= 2019; --y) {
            auto b = MakeRef<GameCenter::BasicData>();
            b->text0 = std::to_string(y);
            b->cell24 = 10.0f;
            center.basics.Add(b);
        }
        for (auto* list : { &center.dailyKLine })
            list->SetKey(key);
        center.netProfiles.SetKey(key);
        center.basics.SetKey(key);
        center.performance.SetKey(key);
        center.performanceSums.SetKey(key);
        center.monthlyRevenues.SetKey(key);
        center.seasonDividends.SetKey(key);
        // The lists are emptied after everything was filled and keyed, so both cases share one
        // path up to this point.
        if (empty) {
            center.dailyKLine.Clear();
            center.performance.Clear();
            center.basics.Clear();
            center.netProfiles.Clear();
        }
        // The picture asks for nothing: the chain is idle, the data is there.
        screen.restart = false;
        screen.loadChain.Stop();
        // The clamp keeps the button name within DateButton0 to DateButton2: 3 years gives
        // DateButton2, and 0 would still give DateButton0.
        screen.OnDateButton(FindControl(screen, "DateButton" + std::to_string(std::clamp(years, 1, 3) - 1)));
        screen.OnFilterButton(FindControl(screen, "FilterButton0"));
        // Period, filter and method are chosen before the series are built, so the series follow
        // those choices. With the load chain stopped, the build is called directly below.
        screen.SelectMethod(FindControl(screen, "FuncButton3"));
        if (etf)
            screen.BuildEtfSeries();
        else
            screen.BuildStockSeries();
        // The projection comes after the series, since it has to work on the ones just built.
        screen.ComputeProjection();
        // The empty check protects charts[0]. The cursor goes two thirds along the first chart, so
        // 300 points put it on index 200.
        if (cursor && !screen.charts.empty())
            screen.SelectDay(int32_t(screen.charts[0]->points.size() * 2 / 3));
        screen.Update(0.01f);
    });
}

} // namespace

// Registering only adds entries; a screen is built when an entry's function is run with a
// backdrop. The last three arguments are kind, tab and view, so (0, 1, -1) is the dividend payer
// on the strategy tab in the full form.
void RegisterQuomiraShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analyseqminductionui.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2330", 0, 0, -1); } },
        { "analyseqminductionui-strategy.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2330", 0, 1, -1); } },
        { "analyseqminductionui-loss.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2317", 1, 0, -1); } },
        { "analyseqminductionui-short.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2881", 2, 0, -1); } },
        { "analyseqminductionui-nodata.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "1101", -1, 0, -1); } },
        { "analyseqminductionminiui.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2330", 0, 0, 0); } },
        { "analyseqminductionminiui-state.xml", [](Backdrop* o) { return ShowQuomiraSummary(o, "2330", 0, 0, 1); } },
    });
}

void RegisterQuomiraPageShots(ShotList& shots)
{
    // The last argument of the page entries is a zero-based tab, so the filter page opens its
    // second group. That group must exist after the tactics were loaded, or the picture fails.
    shots.insert(shots.end(), {
        { "analyseqminductionminiui-tips.xml", [](Backdrop* o) { return ShowQuomiraTips(o, "2330", 0); } },
        { "analyseqminductionminiui-tips-loss.xml", [](Backdrop* o) { return ShowQuomiraTips(o, "2317", 1); } },
        { "analyseqminductionui-etf.xml", [](Backdrop* o) { return ShowQuomiraEtf(o, "0050", true); } },
        { "analyseqminductionui-etf-noindustry.xml", [](Backdrop* o) { return ShowQuomiraEtf(o, "00878", false); } },
        { "powerqmpageframeui.xml", [](Backdrop* o) { return ShowQMPage(o, "PowerQMPageframeUI", 2); } },
        { "powerqmfilterpageframeui.xml",
          [](Backdrop* o) { return ShowQMPage(o, "PowerQMFilterPageframeUI", 1); } },
        { "powerqmfivepageframeui.xml", [](Backdrop* o) { return ShowQMPage(o, "PowerQMFivePageframeUI", 0); } },
    });
}

void RegisterQuomiraFluidShots(ShotList& shots)
{
    // The arguments after the code are years, cursor and empty. "0050" takes the ETF path through
    // its leading zero, not through a flag here.
    shots.insert(shots.end(), {
        { "analyseqmfluidui.xml", [](Backdrop* o) { return ShowQMFluid(o, "2330", 1, false, false); } },
        { "analyseqmfluidui-3years-cursor.xml", [](Backdrop* o) { return ShowQMFluid(o, "2330", 3, true, false); } },
        { "analyseqmfluidui-etf.xml", [](Backdrop* o) { return ShowQMFluid(o, "0050", 1, true, false); } },
        { "analyseqmfluidui-nodata.xml", [](Backdrop* o) { return ShowQMFluid(o, "2330", 1, false, true); } },
    });
}

} // namespace shots
