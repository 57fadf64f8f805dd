// Pictures of the chips, holders, top-legal and shareholder screens.
#include "ShotSupport.h"

#include "../screens/chips/ChipsSample.h"
#include "../screens/chips/TopLegalSample.h"
#include "../screens/chips/ToplegalChipsSample.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCButton.h"
#include "screens/chips/AnalyseChipsUI.h"
#include "screens/chips/AnalyseLegalUI.h"
#include "screens/chips/AnalyseShareholderUI.h"
#include "screens/chips/AnalyseSupervisorUI.h"
#include "screens/chips/ChipsScreens.h"
#include "screens/chips/TopLegalUI.h"
#include "screens/chips/ToplegalChipsUI.h"
#include "screens/chips/ToplegalLayoutUI.h"
#include "screens/chips/ToplegalPageframeUI.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/GameContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>

namespace shots {

namespace {

// The broker-flow page of 2330: the ranking of 20 days (view 0), or the
// branch page of the first buyer over a picked range with the crosshair
// on a day (view 1).
bool ShowChipsPage(Backdrop* owner, int view)
{
    // The page is asked for by its class name, so the chips screens are registered before
    // ShowSideScreenInPage has to find it.
    RegisterChipsScreens();
    return ShowSideScreenInPage(owner, "AnalyseChipsUI", "2330", [view](ViewPageframeUI& page, CustomUI& screen,
                                                                         GameCenter& center) {
        auto* chips = dynamic_cast<AnalyseChipsUI*>(&screen);
        // A screen of another type is left as it is. The callback returns nothing, so the result
        // of this function comes from ShowSideScreenInPage alone.
        if (!chips)
            return;
        // The sample goes under the code the page itself reports, so the page and its records
        // agree on the stock.
        FillChipsSample(center, page.CurrentCode(), 300);
        // The period is picked before the two builds, so that the ranking is made for it, and both
        // builds come after the sample whose records they show.
        chips->SelectPeriod(chips->Control("DateTimeButton5"));
        chips->BuildBarSeries();
        chips->BuildRankingRows();
        if (view == 1) {
            chips->SelectFunction(chips->Control("FuncButton1"));
            // The range runs from the 30th bar from the end to the 12th from the end, 19 bars with
            // both ends counted. It needs at least 30 bars: size() is unsigned, so a shorter
            // series would wrap to a huge index.
            chips->ChooseRange(chips->bars[chips->bars.size() - 30].dateKey, chips->bars[chips->bars.size() - 12].dateKey);
            chips->BuildDetailList();
            // The click lands at three quarters of the panel's width and half its height. It comes
            // after the range is chosen, so it picks a day of the narrowed chart.
            if (VisualComponent* panel = chips->Control("RightChartPanel"))
                chips->OnChartDoubleClick(panel->Width * 3 / 4, panel->Height / 2);
        }
        // The lists are in: the page asks nothing more.
        chips->StopChains();
        // A step of zero lets the screen take in what was set above without time going by.
        chips->Update(0);
    });
}

// The institutional-investor page of 2330 by day (0), week (1) or month
// (2), the day view with the crosshair (3) or the funds list (4).
bool ShowLegalPage(Backdrop* owner, int view)
{
    RegisterChipsScreens();
    return ShowSideScreenInPage(owner, "AnalyseLegalUI", "2330", [view](ViewPageframeUI& page, CustomUI& screen,
                                                                         GameCenter& center) {
        auto* legal = dynamic_cast<AnalyseLegalUI*>(&screen);
        if (!legal)
            return;
        FillChipsSample(center, page.CurrentCode(), 400);
        // Only views 0 to 2 name a period; views 3 and 4 fall back to the day. View 1 therefore
        // presses DateButton1 and FuncButton0, while view 4 presses DateButton0 and FuncButton1.
        const int period = view <= 2 ? view : 0;
        legal->OnDateButton(legal->Control("DateButton" + std::to_string(period)));
        legal->OnFuncButton(legal->Control(view == 4 ? "FuncButton1" : "FuncButton0"));
        // Rebuild follows both button calls, so the page is built once more with the sample, the
        // period and the function all in place.
        legal->Rebuild();
        legal->StopChains();
        // The crosshair is set after Rebuild, when the chart has its bars, and before the last
        // Update.
        if (view == 3)
            if (VisualComponent* panel = legal->Control("ChartPanel"))
                legal->OnChartDoubleClick(panel->Width * 2 / 3, panel->Height / 3);
        legal->Update(0);
    });
}

// The directors-and-supervisors page of 2330: its shareholding pie and list
// and the company basics with linked peers.
bool ShowSupervisorPage(Backdrop* owner)
{
    RegisterChipsScreens();
    return ShowSideScreenInPage(owner, "AnalyseSupervisorUI", "2330", [](ViewPageframeUI& page, CustomUI& screen,
                                                                          GameCenter& center) {
        auto* supervisor = dynamic_cast<AnalyseSupervisorUI*>(&screen);
        if (!supervisor)
            return;
        const std::string code = page.CurrentCode();
        // Old records are dropped first, because Add only appends and a center that already held
        // some would show both.
        center.supervisors.Clear();
        auto row = MakeRef<GameCenter::SupervisorData>();
        row->date = "20240503";
        // cell1 to cell4 add up to 20940000, which stays below the 25930000 in cell5. Keep it so
        // when changing the numbers, or the parts of the pie would exceed the whole.
        row->cell1 = 1680000;
        row->cell2 = 18630000;
        row->cell3 = 410000;
        row->cell4 = 220000;
        row->cell5 = 25930000;
        center.supervisors.Add(row);
        // The list is keyed with the page's code once it is filled, which ties these records to
        // the stock on show.
        center.supervisors.SetKey(code);
        center.basics.Clear();
        auto basics = MakeRef<GameCenter::BasicData>();
        basics->text0 = "2024";
        basics->text4 = "台灣積體電路製造股份有限公司";
        basics->text5 = "半導體業";
        basics->cell6 = 259325;
        basics->cell28 = 25932500;
        // The angle brackets here and the ampersand in the next field are plain text that looks
        // like markup, so the picture shows how the page draws such characters.
        basics->text7 = "魏<哲家>";
        basics->text8 = "A&B 總經理";
        basics->text10 = "新竹科學園區力行六路8號";
        basics->text11 = "1987/02/21";
        basics->text12 = "1994/09/05";
        basics->text13 = "6005 群益金鼎證券股務代理部";
        basics->text17 = "03-563-6688";
        basics->text19 = "2303,2454,3711";
        // The third code is not a number, unlike the others in these lists, so the picture also
        // covers a peer of that kind.
        basics->text20 = "2317,2382,XXXX";
        basics->text21 = "2303,2454,2379,3034,3711,2408,6415,3661";
        basics->text22 = "10";
        basics->text29 = "https://www.example.com.tw/2330";
        center.basics.Add(basics);
        center.basics.SetKey(code);
        // Update is given zero below, so no time passes that could run the countdown down. It is
        // set to its end by hand, with pending raised, before that call.
        supervisor->countdown = 0;
        supervisor->pending = true;
        supervisor->Update(0);
    });
}

// The main frame on its institutional-investor page (menu button 3) under
// `edition`, at page `page` with live quotes; `sort` clicks on the first
// list's change-percent column (1 descending, 2 ascending).
bool ShowTopLegal(Backdrop* owner, int32_t edition, int32_t page, int sort = 0)
{
    // Both objects are static because the frame goes on using the center after this function
    // returns. The connection is declared first: statics are destroyed in reverse order, so it
    // outlives the center that points to it.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    // The center is shared by the calls of this function, so each call sets its own edition anew.
    center.edition = edition;
    MainFrameUI::SetDataCenter(&center);
    RegisterChipsScreens();
    // The main frame is the subject of this picture, so the backdrop is hidden.
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    // The pages read the running window's data center when it has one.
    GameCenter* current = GetGameCenter(GameContext::Current());
    // The sample must go into the center the pages read. The window's own comes first, then the
    // one set on the main frame, and the static one only when neither exists.
    if (!current)
        current = MainFrameUI::DataCenter() ? MainFrameUI::DataCenter() : &center;
    // The frame's center is asked for again after Create. If it is still the static one, this
    // repeats the value set above.
    if (GameCenter* main = MainFrameUI::DataCenter())
        main->edition = edition;
    // No codes for list 1 is taken as the sign that the stock table has not been loaded. The test
    // keeps later pictures from reading the file again. The key column and the prototype are set
    // before Load, so they are in place when the rows are read.
    if (TopLegalCodes(1).empty()) {
        StockPreset::Table().Clear();
        StockPreset::Table().SetKeyColumn(2); // keyed by the stock number
        StockPreset::Table().RegisterPrototype(new StockPreset);
        StockPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/stock.txt", true);
    }
    FillTopLegalSample(*current, 24);
    // The page is found by its type, not by a fixed key. The first match ends the search, as each
    // path inside the block returns.
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* legal = dynamic_cast<ToplegalPageframeUI*>(entry.page)) {
            // The frame turns to the page and the page gets one Update before its own button is
            // pressed, so the inner switch happens on a page already in use.
            frame->SwitchToPage(entry.key, false);
            legal->Update(0);
            legal->SwitchPage(legal->PageButton(page));
            auto* ranking = dynamic_cast<TopLegalUI*>(legal->Page(page));
            // A page of another type still counts as a picture; it is only left without the
            // sorting clicks.
            if (!ranking)
                return true;
            ranking->Update(0);
            // Each pass is one click on the same button. With sort 0 the loop does not run and the
            // list keeps its own order; with 2 the second click turns the descending order of the
            // first into ascending.
            for (int i = 0; i < sort; ++i)
                ranking->OnFSortButton(ranking->SortButton('F', 0));
            return true;
        }
    // Reached only when the frame has no institutional-investor page, which the caller sees as a
    // failed picture.
    return false;
}

// The shareholding page of 2330 on page `pageIndex`: a year of weeks, the
// ten largest holders (one with markup in the name, one new) and the
// directors with a new one; the cursor on page 1.
bool ShowShareholderPage(Backdrop* owner, int32_t pageIndex)
{
    RegisterChipsScreens();
    return ShowSideScreenInPage(owner, "AnalyseShareholderUI", "2330", [pageIndex](ViewPageframeUI& page,
                                                                                     CustomUI& screen,
                                                                                     GameCenter& center) {
        auto* share = dynamic_cast<AnalyseShareholderUI*>(&screen);
        if (!share)
            return;
        const std::string code = page.CurrentCode();
        // All five lists are emptied because the code below only adds to them. Without this, a
        // center filled for an earlier picture would hold each week and each holder twice.
        center.weeklyKLine.Clear();
        center.shareHoldingDistributions.Clear();
        center.supervisors.Clear();
        center.shareHolders.Clear();
        center.shareHoldingStakings.Clear();
        // Fridays from 2023-06-02, 60 weeks.
        int y = 2023, m = 6, d = 2;
        for (int week = 0; week < 60; ++week) {
            char date[40];
            std::snprintf(date, sizeof date, "%04d%02d%02d", y, m, d);
            const float t = float(week);
            // A slow wave on a rising line. Week 0 closes at 560 and week 14 near 715, from 560 +
            // 120 + 35. The open is 6 below the close, the high 12 above and the low 14 below, so
            // the low and high enclose both in any week.
            const float close = 560 + 120 * std::sin(t / 9) + 2.5f * t;
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = date;
            bar->open = close - 6;
            bar->close = close;
            bar->high = close + 12;
            bar->low = close - 14;
            center.weeklyKLine.Add(bar.Detach()); // oldest first, as the data center keeps them
            auto row = MakeRef<GameCenter::ShareHoldingDistribution>();
            row->cell0 = date;
            float weights[kShareholdingLevels], total = 0;
            for (int k = 0; k < kShareholdingLevels; ++k) {
                // The first nine levels weigh about 0.6 and the others about 1, each swinging by
                // up to 8 percent with a phase of its own, so the levels do not move in step.
                weights[k] = (k < 9 ? 0.6f : 1.0f) * (1 + 0.08f * std::sin(t / 7 + float(k)));
                // The last level is made 12 to 16 times heavier, depending on the week, so it
                // stands out as the largest.
                if (k == kShareholdingLevels - 1)
                    weights[k] *= 14 + 2 * std::sin(t / 11);
                total += weights[k];
            }
            // This number is beyond 2^24, where a float holds only even integers. It is even, so
            // int32_t(all) below gives back exactly 25932500; an odd total would not survive.
            const float all = 25932500;
            int32_t holders = 0;
            // A second pass is needed because a level's part can be worked out only when the sum
            // of all the weights is known.
            for (int k = 0; k < kShareholdingLevels; ++k) {
                const float shares = all * weights[k] / total;
                // The assumed holding per holder grows with the level: 1 at k = 0, 17 at k = 8,
                // then 200 at k = 9 and 300 at k = 10. Dividing by it turns shares into a number
                // of holders.
                const float perHolder = k < 9 ? float(1 + 2 * k) : float(100 * (k - 7));
                // The floor of 1 keeps a level from showing shares with no holder.
                row->levels[k][0] = std::max(1.0f, shares / perHolder);
                row->levels[k][1] = shares;
                row->levels[k][2] = shares * 100 / all;
                // The sum takes the whole part of each count, so it can be a little below the sum
                // of the float values.
                holders += int32_t(row->levels[k][0]);
            }
            row->cell3 = holders;
            row->cell4 = int32_t(all);
            // Prepending puts the newest week first, the reverse of weeklyKLine and supervisors,
            // which are filled oldest first from the same dates.
            center.shareHoldingDistributions.Prepend(row.Detach());
            auto insiders = MakeRef<GameCenter::SupervisorData>();
            insiders->date = date;
            insiders->cell1 = 1680000; // the directors
            insiders->cell2 = 18630000;
            insiders->cell3 = 410000;
            insiders->cell4 = 220000;
            insiders->cell5 = int32_t(all);
            center.supervisors.Add(insiders);
            d += 7;
            // The table is made anew each week because the length of February depends on y. The
            // dates stay within 2023 and 2024, where division by 4 is enough to find the leap
            // year.
            const int days[] = { 31, y % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
            // Seven days cross at most one month end, so one subtraction will do. June 30 becomes
            // 37, then July 7; December 29 becomes 36, then January 5 of the next year. The last
            // of the 60 weeks is 2024-07-19.
            if (d > days[m - 1]) {
                d -= days[m - 1];
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
        }
        center.weeklyKLine.SetKey(code);
        center.shareHoldingDistributions.SetKey(code);
        center.supervisors.SetKey(code);
        // The change is kept as text because it holds either a signed number of shares or the word
        // that marks a new holder.
        const struct {
            const char* name;
            int32_t shares;
            const char* change;
        } holders[] = {
            { "台積電投資股份有限公司", 1653620, "12000" }, { "行政院國家發展基金管理會", 1653000, "0" },
            { "A&B<input>投資", 420311, "-5210" },        { "陳志明", 260110, "新進" },
            { "林淑芬", 182000, "3100" },                 { "黃建宏", 150000, "-800" },
            { "張美玲", 121000, "0" },                    { "新制勞工退休基金", 118200, "9800" },
            { "李俊傑", 90211, "新進" },                  { "王雅婷", 85000, "-120" },
        };
        int rank = 0;
        for (const auto& h : holders) {
            auto row = MakeRef<GameCenter::ShareHolder>();
            row->cell0 = "2024/05/31";
            row->cell1 = h.name;
            char key[16];
            // The change becomes a signed percentage of all shares: 12000 gives 0.0463 and is
            // written as +0.046. atoi reads 0 from the word for a new holder, so that row gets
            // nothing from its change.
            std::snprintf(key, sizeof key, "%+.3f", double(atoi(h.change)) * 100 / 25932500 + rank++ * 0.0001);
            row->cell2 = key;
            row->cell3 = h.shares;
            row->cell5 = float(h.shares) * 100 / 25932500;
            row->altCell4 = h.change;
            center.shareHolders.Add(row);
        }
        center.shareHolders.SetKey(code);
        // The last field is the change as a percentage of the holding before it. 1200 shares after
        // a gain of 150 were 1050, and 150 / 1050 is 14.29 percent; 5300 after a loss of 420 were
        // 5720, which gives -7.34. Change both together. The new director has no earlier holding,
        // so the field is empty.
        const struct {
            const char* title;
            const char* name;
            int32_t shares, pledged;
            const char* change;
            const char* part;
        } directors[] = {
            { "董事長", "魏<哲家>", 6408, 0, "0", "0.00" },
            { "董事", "行政院國家發展基金管理會代表人", 1653000, 0, "0", "0.00" },
            { "獨立董事", "A&B 先生", 1200, 300, "150", "14.29" },
            { "董事", "林淑芬", 5300, 2100, "-420", "-7.34" },
            { "監察人", "黃建宏", 980, 0, "新任", "" },
        };
        for (const auto& p : directors) {
            auto row = MakeRef<GameCenter::ShareHoldingStaking>();
            row->cell0 = "202405";
            row->cell1 = p.title;
            row->cell2 = p.name;
            row->cell3 = p.shares;
            row->cell4 = float(p.shares) * 100 / 25932500;
            row->cell5 = p.pledged;
            // The pledged part is a percentage of the director's own shares, 25 for 300 of 1200.
            // The test avoids a division by zero for a director who holds none.
            row->cell6 = p.shares ? float(p.pledged) * 100 / float(p.shares) : 0;
            row->cell7 = p.change;
            row->cell8 = p.part;
            center.shareHoldingStakings.Add(row);
        }
        center.shareHoldingStakings.SetKey(code);
        // The chain is stopped before the builds, so that no request follows and the lists keep
        // the sample.
        share->chain.Stop();
        share->BuildWeekRows();
        share->BuildMajorHolders();
        share->BuildDirectorList();
        // The page is chosen after all three builds, so whichever page is shown has its rows.
        share->SelectPage(share->Control("PageButton" + std::to_string(pageIndex)));
        if (pageIndex == 1) {
            // 30.5 bar widths reach the middle of the bar with index 30. barWidth is read only
            // now, after the weeks are built and the page is chosen.
            share->OnChartDoubleClick(share->Control("PiecePanel"), int32_t(share->barWidth * 30.5f), 10);
            share->Update(0);
        }
    });
}

// The data center the institutional pages read in a picture: the running
// window's when it has one, else a silent one of the picture's own.
GameCenter* TlchipsCenter(int32_t edition)
{
    // This pair is separate from the one in ShowTopLegal, and is static for the same reason: the
    // pointer handed to the main frame must stay valid after the return.
    static SilentConnection connection;
    static GameCenter center(nullptr, &connection);
    center.edition = edition;
    // A center that an earlier picture set on the main frame stays in use; the static one steps in
    // only when there is none.
    if (!MainFrameUI::DataCenter())
        MainFrameUI::SetDataCenter(&center);
    GameCenter* current = GetGameCenter(GameContext::Current());
    if (!current)
        current = MainFrameUI::DataCenter() ? MainFrameUI::DataCenter() : &center;
    // The center found may not be the static one, so the edition is written to it as well.
    current->edition = edition;
    if (TopLegalCodes(1).empty()) {
        StockPreset::Table().Clear();
        StockPreset::Table().SetKeyColumn(2); // keyed by the stock number
        StockPreset::Table().RegisterPrototype(new StockPreset);
        StockPreset::Table().Load(std::string(VC_MEDIA_DIR) + "/stock.txt", true);
    }
    return current;
}

// The main frame on its institutional-investor pages at the futures chips
// page (page 0), 60 days of sample data, the day cursor on the 40th day.
bool ShowToplegalChips(Backdrop* owner)
{
    // This first call is made for its effects: the center, its edition and the stock table are in
    // place when the frame is created.
    GameCenter* current = TlchipsCenter(3);
    RegisterChipsScreens();
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    // With the frame created, the running window may have another center, so it is looked up again
    // before the sample is filled in.
    current = TlchipsCenter(3);
    FillToplegalChipsSample(*current, 60);
    for (const FramePageEntry& entry : frame->Pages())
        if (auto* legal = dynamic_cast<ToplegalPageframeUI*>(entry.page)) {
            frame->SwitchToPage(entry.key, false);
            legal->Update(0);
            legal->SwitchPage(legal->PageButton(0));
            auto* chips = dynamic_cast<ToplegalChipsUI*>(legal->Page(0));
            // Unlike ShowTopLegal, this function fails when the page has another type, since the
            // picture would then lack its subject.
            if (!chips)
                return false;
            // The sample came after the frame was created, so each part of the page is rebuilt by
            // hand: the retail part, the ratio part and then one series per corporate list.
            chips->RebuildRetail();
            chips->RebuildPer();
            for (int32_t list = 0; list < GameCenter::kMarketCorporateSeriesCount; ++list)
                chips->RebuildGroupSeries(list);
            // The panel is divided into 60 equal days, and the added half aims at the middle of
            // one. A panel 600 wide has 10 per day, so the click falls at 405, inside the day with
            // index 40.
            if (VisualComponent* panel = chips->Control("RetailPanel"))
                chips->OnChartDoubleClick(0, int32_t((40 + 0.5f) * float(panel->Width) / 60.0f), 20);
            return true;
        }
    return false;
}

// The net buy/sell list, made directly (no page opens it) and placed in the
// main frame's page area, on the foreign investors' buy side.
bool ShowToplegalLayout(Backdrop* owner)
{
    GameCenter* current = TlchipsCenter(0);
    owner->SetVisible(false);
    auto* frame = new MainFrameUI();
    if (!frame->Create(true))
        return false;
    // Looked up again for the same reason as in ShowToplegalChips: creating the frame can change
    // which center is current.
    current = TlchipsCenter(0);
    FillTopLegalSample(*current, 24);
    auto* list = new ToplegalLayoutUI();
    if (!list->Create(false))
        return false;
    // The list is not a page of the frame, so it takes its size and place from the frame's content
    // area and is then brought in front of it.
    const DisplayRect content = frame->GetContentRect(true);
    list->Resize(content.right - content.left, content.bottom - content.top);
    list->MoveTo(content.left, content.top);
    list->SetVisible(true);
    list->BringToFront();
    // The button is pressed last, when the sample is in and the list has its final size.
    list->OnTypeButton(list->TypeButton(1));
    return true;
}

} // namespace

void RegisterChipsShots(ShotList& shots)
{
    // Each entry pairs a picture's name with a function that sets the scene and returns false when
    // it cannot. The lambdas fix the extra arguments; a function that needs only the owner is
    // named directly. For ShowTopLegal they are edition, page and clicks, so 3, 4, 2 means edition
    // 3, page 4, sorted ascending.
    shots.insert(shots.end(), {
        { "AnalyseChipsUI.xml", [](Backdrop* owner) { return ShowChipsPage(owner, 0); } },
        { "AnalyseChipsUI-branch.xml", [](Backdrop* owner) { return ShowChipsPage(owner, 1); } },
        { "analyselegalui.xml", [](Backdrop* owner) { return ShowLegalPage(owner, 0); } },
        { "analyselegalui-week.xml", [](Backdrop* owner) { return ShowLegalPage(owner, 1); } },
        { "analyselegalui-month.xml", [](Backdrop* owner) { return ShowLegalPage(owner, 2); } },
        { "analyselegalui-crosshair.xml", [](Backdrop* owner) { return ShowLegalPage(owner, 3); } },
        { "analyselegalui-funds.xml", [](Backdrop* owner) { return ShowLegalPage(owner, 4); } },
        { "analysesupervisorui.xml", ShowSupervisorPage },
        { "ToplegalPageframeUI.xml", [](Backdrop* owner) { return ShowTopLegal(owner, 0, 1); } },
        { "toplegalui.xml", [](Backdrop* owner) { return ShowTopLegal(owner, 0, 1, 1); } },
        { "toplegalui-net.xml", [](Backdrop* owner) { return ShowTopLegal(owner, 0, 2); } },
        { "toplegalui-edition3.xml", [](Backdrop* owner) { return ShowTopLegal(owner, 3, 3); } },
        { "toplegalui-mainforce.xml", [](Backdrop* owner) { return ShowTopLegal(owner, 3, 4, 2); } },
    });
}

// These pictures are added at the end of the list, after whatever other functions have put there.
void RegisterShareholderShots(ShotList& shots)
{
    shots.insert(shots.end(), {
        { "analyseshareholderui.xml", [](Backdrop* o) { return ShowShareholderPage(o, 0); } },
        { "analyseshareholderui-holders.xml", [](Backdrop* o) { return ShowShareholderPage(o, 1); } },
        { "analyseshareholderui-directors.xml", [](Backdrop* o) { return ShowShareholderPage(o, 2); } },
        { "toplegalchipsui.xml", ShowToplegalChips },
        { "toplegallayoutui.xml", ShowToplegalLayout },
    });
}

} // namespace shots
