// The sector list comparison against the local demo service on a fixed
// Taiwan clock: the ranking road in trading hours only, the summaries, the
// bars (never not-a-number), the column shares, and a row opening the
// industry page on its sector.
#include "support/DrawnTexts.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/SectorRecords.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/PageMakers.h"
#include "screens/industry/IndustryListUI.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/industry/IndustryScreens.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

namespace {

// The unit an amount text ends in ("萬", "億" or none).
std::string UnitOf(const std::string& text)
{
    const size_t end = text.find_last_of("0123456789");
    return end == std::string::npos ? text : text.substr(end + 1);
}

std::atomic<time_t> g_listNow { 0 };
time_t ListNow() { return g_listNow.load(); }

class IndustryListDemo : public FrameScreenDemo {
protected:
    IndustryListDemo() { demo.folder = "industrylist"; }
    void SetUp() override
    {
        g_listNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0));
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        center->isTradingDay = true;
        screen = new IndustryListUI();
        ASSERT_TRUE(screen->Create(false));
    }
    void TearDown() override
    {
        if (screen)
            screen->Release();
        FrameScreenDemo::TearDown();
    }
    void Rows(RecordList<GameCenter::Industry>& list, const std::vector<std::pair<const char*, float>>& rows)
    {
        list.Clear();
        for (const auto& [name, value] : rows) {
            auto row = MakeRef<GameCenter::Industry>();
            row->key = row->name = name;
            row->value60 = row->value68 = row->value152 = row->value160 = value;
            list.Add(row.Detach());
        }
    }

    ClockSourceScope clock { ListNow };
    IndustryListUI* screen { nullptr };
};

TEST_F(IndustryListDemo, ShownInTradingHoursItChainsTheRankingsIntoSixLists)
{
    screen->SetVisible(true);
    ASSERT_TRUE(RunUntil(screen, [&] { return Count(GameCenter::kSectorShortRankingMessage) == 1; }));
    Forward(screen);
    EXPECT_EQ(Count(GameCenter::kSectorLongRankingMessage), 1u);
    for (int32_t i = 0; i < IndustryListUI::kLists; ++i) {
        const auto& rows = screen->Rows(i);
        const size_t expected = i % 2 == 0 ? center->sectorLongRankings.Count() : center->sectorShortRankings.Count();
        ASSERT_EQ(rows.size(), expected) << i;
        ASSERT_EQ(screen->List(i)->Items.size(), expected * IndustryListUI::kColumns) << i;
        for (size_t k = 1; k < rows.size(); ++k)
            EXPECT_TRUE(i % 2 == 0 ? rows[k - 1].value >= rows[k].value : rows[k - 1].value <= rows[k].value) << i;
    }
    // The ratio and difference lists mark their values as percentages.
    EXPECT_NE(screen->List(IndustryListUI::Ratio0)->Items[1].find('%'), std::string::npos);
    EXPECT_EQ(screen->List(IndustryListUI::Spread0)->Items[1].find('%'), std::string::npos);
    // The spread list's shares set the columns of every list, each on its own width.
    for (int32_t i = 0; i < IndustryListUI::kLists; ++i) {
        const VCListBox* list = screen->List(i);
        ASSERT_EQ(list->ColumnWidths.size(), 3u) << i;
        EXPECT_EQ(list->ColumnWidths[0], 0) << i;
        EXPECT_EQ(list->ColumnWidths[1], int32_t(float(list->Width) * 0.66f)) << i;
    }
    // Every 30 s again.
    Clear();
    screen->Update(30.0f);
    ASSERT_TRUE(RunUntil(screen, [&] { return Count(GameCenter::kSectorShortRankingMessage) == 1; }));
}

// The six lists as the member reads them: each list's sectors drawn top to
// bottom in its ranking's order, the long lists largest first, the short
// ones smallest first.
TEST_F(IndustryListDemo, EachListDrawsItsSectorsInRankingOrder)
{
    screen->SetVisible(true);
    ASSERT_TRUE(RunUntil(screen, [&] { return Count(GameCenter::kSectorShortRankingMessage) == 1; }));
    Forward(screen);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    for (int32_t i = 0; i < IndustryListUI::kLists; ++i) {
        SCOPED_TRACE(i);
        const auto& rows = screen->Rows(i);
        ASSERT_GE(rows.size(), 2u);
        for (size_t k = 1; k < rows.size(); ++k)
            EXPECT_TRUE(i % 2 == 0 ? rows[k - 1].value >= rows[k].value : rows[k - 1].value <= rows[k].value) << k;
        // Each list's cells row by row (the bar's share, then the figure
        // and the name): the names in the ranking's order, each after its
        // own figure's sign.
        const std::vector<std::string>& items = screen->List(i)->Items;
        ASSERT_EQ(items.size(), rows.size() * IndustryListUI::kColumns);
        for (size_t k = 0; k < rows.size(); ++k) {
            const std::string& cell = items[k * IndustryListUI::kColumns + 1];
            const std::string tail = " " + rows[k].name;
            EXPECT_TRUE(cell.size() > tail.size() && cell.compare(cell.size() - tail.size(), tail.size(), tail) == 0)
                << k << " " << cell;
            if (rows[k].value > 0) {
                EXPECT_EQ(cell[0], '+') << cell;
            } else if (rows[k].value < 0) {
                EXPECT_EQ(cell[0], '-') << cell;
            }
        }
        EXPECT_NE(DrawnAt(drawn, items[1]), std::string::npos) << items[1] << " is not drawn";
    }
}

// The six lists as drawn from the demo's long and short rankings: over each
// list its heading and 漲跌 left to right, beside the other lists' on one
// line; then each sector of the ranking on its own line, under the heading
// its pair's figure (amount, ratio in %, or change in %) with its name, and
// under 漲跌 its change, largest first on the left of a pair, smallest first
// on the right. The texts keep the list's colour (the bar beside carries
// the sign).
TEST_F(IndustryListDemo, EachListReadsItsSectorsFiguresUnderItsHeadings)
{
    screen->SetVisible(true);
    ASSERT_TRUE(RunUntil(screen, [&] { return Count(GameCenter::kSectorShortRankingMessage) == 1; }));
    Forward(screen);
    // Read at the top of the lists, then scrolled to their ends, where the
    // smallest amounts are.
    for (const bool scrolled : { false, true }) {
    SCOPED_TRACE(scrolled ? "scrolled to the end" : "at the top");
    if (scrolled) {
        for (const char* name : { "SpreadListBox0", "SpreadListBox1", "RatioListBox0", "RatioListBox1", "DifListBox0",
                                  "DifListBox1" }) {
            auto* list = dynamic_cast<VCListBox*>(FindControl(*screen, name));
            ASSERT_TRUE(list && list->VScrollBar) << name;
            list->VScrollBar->Position = INT32_MAX;
            list->VScrollBar->Update();
        }
        Forward(screen);
    }
    const DrawnFrame drawn = DrawFrameTextColours(*display, *context->Manager());
    const char* const titles[] = { "金額 大→小", "金額 小→大", "比重 大→小", "比重 小→大", "漲跌幅 大→小",
                                   "漲跌幅 小→大" };
    std::vector<size_t> headings;
    for (const char* title : titles) {
        headings.push_back(drawn.Find(title));
        ASSERT_LT(headings.back(), drawn.texts.size()) << title << " in " << drawn.Joined();
    }
    // Each list's room on a line: from its heading to the next list's.
    auto left = [&](size_t i) { return drawn.texts[headings[i]].x - 2; };
    auto right = [&](size_t i) { return i + 1 < headings.size() ? left(i + 1) : INT32_MAX; };
    for (size_t i = 0; i < headings.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        EXPECT_TRUE(RowReads(LineCellsLeftToRight(drawn.texts, headings[i], left(i), 2, right(i)), 0,
                             { { titles[i] }, { "漲跌" } }));
        // The reply's sectors by the pair's figure.
        struct Want {
            float value;
            std::string name, valueText, changeText;
        };
        std::vector<Want> wants;
        const RecordList<GameCenter::Industry>& source =
            i % 2 == 0 ? center->sectorLongRankings : center->sectorShortRankings;
        // Each column in one unit, its largest figure's.
        double largestValue = 0, largestChange = 0;
        std::set<std::string> ownUnits;
        for (size_t k = 0; k < source.Count(); ++k) {
            const GameCenter::Industry& record = *source.At(k);
            const float value = i / 2 == 0 ? record.value60 : i / 2 == 1 ? record.value68 : record.value160;
            largestValue = std::max(largestValue, std::fabs(double(value)));
            largestChange = std::max(largestChange, std::fabs(double(record.value152)));
            std::string own;
            FormatAmountWithUnit(own, 2, true, value);
            ownUnits.insert(UnitOf(own));
        }
        if (i / 2 == 0) { // the reply's amounts span two units, or the column could not mix them
            EXPECT_GT(ownUnits.size(), 1u);
        }
        for (size_t k = 0; k < source.Count(); ++k) {
            const GameCenter::Industry& record = *source.At(k);
            const float value = i / 2 == 0 ? record.value60 : i / 2 == 1 ? record.value68 : record.value160;
            Want want { value, record.name, "", "" };
            FormatAmountInUnitOf(want.valueText, 2, true, value, largestValue);
            if (i / 2 != 0)
                want.valueText += "%";
            FormatAmountInUnitOf(want.changeText, 2, true, record.value152, largestChange);
            wants.push_back(want);
        }
        ASSERT_GE(wants.size(), 3u);
        std::stable_sort(wants.begin(), wants.end(), [&](const Want& a, const Want& b) {
            return i % 2 == 0 ? a.value > b.value : a.value < b.value;
        });
        size_t from = headings[i] + 1, read = 0;
        for (const Want& want : wants) {
            SCOPED_TRACE(want.name);
            const size_t at = drawn.Find(want.valueText + " " + want.name, from);
            if (at >= drawn.texts.size() && scrolled && read == 0)
                continue; // above the list's top
            if (at >= drawn.texts.size())
                break; // below the list's end
            EXPECT_GT(drawn.texts[at].y, drawn.texts[headings[i]].y);
            EXPECT_TRUE(RowReads(LineCellsLeftToRight(drawn.texts, at, left(i), 4, right(i)), 0,
                                 { { want.valueText + " " + want.name, CellWant::kFlat },
                                   { want.changeText, CellWant::kFlat } }))
                << drawn.Joined();
            from = at + 1;
            ++read;
        }
        EXPECT_GE(read, std::min<size_t>(wants.size(), 5)) << drawn.Joined();
        if (scrolled) { // down to the last row
            EXPECT_LT(drawn.Find(wants.back().valueText + " " + wants.back().name, headings[i] + 1), drawn.texts.size());
        }
    }
    }
}

TEST_F(IndustryListDemo, ANonTradingDaySendsNothingAndShowsWhatTheDataCenterHolds)
{
    center->isTradingDay = false;
    // A row that did not parse (no name) is left out.
    Rows(center->sectorLongRankings, { { "半導體業", 5 }, { "", 9 }, { "航運業", 2 } });
    screen->SetVisible(true);
    for (int i = 0; i < 3; ++i)
        screen->Update(30.0f);
    EXPECT_EQ(connection->InFlightCount(), 0u);
    EXPECT_EQ(screen->Rows(IndustryListUI::Spread0).size(), 2u);
    EXPECT_TRUE(screen->Rows(IndustryListUI::Spread1).empty());
}

TEST_F(IndustryListDemo, BarsAreNeverNotANumberAndTheLargestFillsItsCell)
{
    center->isTradingDay = false;
    Rows(center->sectorLongRankings, { { "甲", 0 }, { "乙", 0 } });
    Rows(center->sectorShortRankings, { { "丙", -4 }, { "丁", 2 }, { "戊", 1 } });
    screen->SetVisible(true);
    const VCListBox& zeros = *screen->List(IndustryListUI::Spread0);
    ASSERT_EQ(zeros.Items.size(), 6u);
    for (size_t i = 0; i < zeros.Items.size(); i += 3) {
        EXPECT_EQ(zeros.Items[i].find("nan"), std::string::npos) << zeros.Items[i];
        EXPECT_EQ(screen->BarWidth(zeros, int32_t(i + 1), 200), 0) << i;
    }
    // Smallest first: -4 (|m| = 4) fills its cell, 1 a quarter of it.
    const VCListBox& mixed = *screen->List(IndustryListUI::Spread1);
    ASSERT_EQ(mixed.Items.size(), 9u);
    EXPECT_EQ(screen->BarWidth(mixed, 1, 200), 200);
    EXPECT_EQ(screen->BarWidth(mixed, 4, 200), 50);
    EXPECT_EQ(screen->BarWidth(mixed, 7, 200), 100);
    EXPECT_EQ(screen->BarWidth(mixed, 0, 200), -1); // the fraction's own cell holds no bar
    // Drawing every cell stays within the lists (the sanitizers watch).
    screen->List(IndustryListUI::Spread1)->Draw();
}

TEST_F(IndustryListDemo, ADayTabAsksForTheSummariesWhenAnyOfTheFourIsEmpty)
{
    screen->SetVisible(true);
    Clear();
    screen->OnDateButton(screen->DateButton(1));
    ASSERT_TRUE(RunUntil(screen, [&] { return Count(GameCenter::kSectorSummaryMessage) == 1; }));
    Forward(screen);
    EXPECT_EQ(screen->Rows(IndustryListUI::Dif0).size(), center->sectorSummaries[0].Count());
    // Both lists of a pair hold the same sectors in opposite orders.
    const auto& left = screen->Rows(IndustryListUI::Ratio0);
    const auto& right = screen->Rows(IndustryListUI::Ratio1);
    ASSERT_EQ(left.size(), right.size());
    EXPECT_EQ(left.front().name, right.back().name);
    center->sectorSummaries[3].Clear();
    Clear();
    screen->OnDateButton(screen->DateButton(1));
    screen->Update(0.05f); // the request goes out on the screen's update
    EXPECT_GT(connection->InFlightCount(), 0u);
    ASSERT_TRUE(PumpUntilIdle());
    // The daily reset drops the summaries.
    UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
    bool handled = false;
    screen->OnMessage(reset, handled);
    EXPECT_EQ(center->sectorSummaries[0].Count(), 0u);
}

// One HTTP 500 on a day tab's summaries: one box, and the screen asks again
// by itself until its lists hold the summary's sectors.
TEST_F(IndustryListDemo, ASummaryServerErrorIsToldOnceThenTheListsFill)
{
    screen->SetVisible(true);
    ASSERT_TRUE(FinishRound(screen));
    for (auto& summary : center->sectorSummaries)
        summary.Clear();
    ASSERT_TRUE(ArmFault("nydra2-api/api/realtime/mainSectorSummary", "status500"));
    Clear();
    screen->OnDateButton(screen->DateButton(1));
    EXPECT_TRUE(ToldOnceThenFilled(screen, [&] {
        return !screen->Rows(IndustryListUI::Dif0).empty() &&
               screen->Rows(IndustryListUI::Dif0).size() == center->sectorSummaries[0].Count();
    }));
}

TEST_F(IndustryListDemo, ARowOpensTheIndustryPageOnItsSectorAndBelowTheRowsNothing)
{
    RegisterPageframeScreens();
    RegisterIndustryScreens();
    center->isTradingDay = false;
    Rows(center->sectorLongRankings, { { "航運業", 5 }, { "半導體業", 2 } });
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    frame->OpenPageByClass("IndustryListUI", true, std::string());
    IndustryListUI* shown = nullptr;
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.shown)
            shown = dynamic_cast<IndustryListUI*>(entry.page);
    ASSERT_NE(shown, nullptr) << "page key 5 still opens a placeholder";
    VCListBox* list = shown->List(IndustryListUI::Ratio0);
    list->RowIndex = 2; // below the last row
    shown->OnListDown(list);
    EXPECT_TRUE(shown->IsVisible());
    list->RowIndex = 0;
    shown->OnListDown(list);
    IndustryPageframeUI* industry = nullptr;
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.shown)
            industry = dynamic_cast<IndustryPageframeUI*>(entry.page);
    ASSERT_NE(industry, nullptr);
    EXPECT_EQ(industry->FuncTabIndex(), IndustryPageframeUI::MainSectors);
    EXPECT_EQ(industry->TopCaption(), "航運業");
    frame->Release();
}

} // namespace
