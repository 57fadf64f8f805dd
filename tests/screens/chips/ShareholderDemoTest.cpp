// The shareholding page in a page frame against the local demo service, on
// a real GL context with its shipped layout: the week rows and their
// groups, the holder and director lists and summaries, markup in names, the
// pages, the cursor and failed replies.
#include "ChipsDemoFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "globalfunc/ChartScale.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLLine.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/chips/AnalyseShareholderUI.h"
#include "screens/chips/ChipsScreens.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "ui/ChartPalette.h"
#include "ui/ControlBinding.h"

#include <cctype>
#include <cstdlib>
#include <functional>

namespace {

// Every laid-out text of a document, in order.
std::string ShownText(HTMLDocument* document)
{
    std::string text;
    if (document)
        for (HTMLItem* item : document->GetItems())
            text += item->Text;
    return text;
}

bool OnlyText(HTMLDocument* document)
{
    if (document)
        for (HTMLItem* item : document->GetItems())
            if (item->Kind != HTML_ITEM_TEXT)
                return false;
    return true;
}

class ShareholderDemo : public OneStockChipsDemo<AnalyseShareholderUI> {
protected:
    ShareholderDemo() : OneStockChipsDemo("share") { }

    bool Loaded()
    {
        return screen->Weeks().size() >= 2 && screen->HolderRows().size() == 10 &&
               screen->ListBox("SupervisorListBox")->Items.size() >= 25;
    }
    // Shows the page again without a stock change: the chain restarts and
    // asks for what its lists lack.
    void Reshow()
    {
        screen->SetVisible(false);
        screen->SetVisible(true);
    }
    void Bar(const std::string& date, float close)
    {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = date;
        bar->open = bar->high = bar->low = bar->close = close;
        bar->high += 1;
        // The K-line lists run oldest to newest.
        center->weeklyKLine.Add(bar.Detach());
        center->weeklyKLine.SetKey("2330");
    }
    // A distribution record whose level k holds (k + 1) x scale holders,
    // 10 (k + 1) x scale lots and (k + 0.5) x scale percent.
    void Distribution(const std::string& date, float scale)
    {
        auto row = MakeRef<GameCenter::ShareHoldingDistribution>();
        row->cell0 = date;
        row->cell3 = int32_t(120 * scale);
        row->cell4 = int32_t(1200 * scale);
        for (int k = 0; k < kShareholdingLevels; ++k) {
            row->levels[k][0] = float(k + 1) * scale;
            row->levels[k][1] = float(10 * (k + 1)) * scale;
            row->levels[k][2] = (float(k) + 0.5f) * scale;
        }
        center->shareHoldingDistributions.Add(row);
        center->shareHoldingDistributions.SetKey("2330");
    }
    void Holder(const std::string& name, const std::string& change, const std::string& date = "2024/05/03")
    {
        auto row = MakeRef<GameCenter::ShareHolder>();
        row->cell0 = date;
        row->cell1 = name;
        row->cell2 = std::to_string(center->shareHolders.Count());
        row->cell3 = 1000;
        row->cell5 = 1.5f;
        row->altCell4 = change;
        center->shareHolders.Add(row);
        center->shareHolders.SetKey("2330");
    }
    std::string Description(int k) { return ShownText(screen->Viewer("Description" + std::to_string(k))->GetDocument()); }
};

TEST_F(ShareholderDemo, TheRegistryMakesThePage)
{
    RegisterChipsScreens();
    CustomUI* made = MakeAnalysisScreen("AnalyseShareholderUI", page);
    EXPECT_NE(dynamic_cast<AnalyseShareholderUI*>(made), nullptr);
    delete made;
}

// Weeks: a mid-week record matches its week's bar, of two records in one
// week the later-listed (older) one matches, a week without a record is no
// row, bars before the oldest record are skipped; the groups' sums, the
// directors' holding and the changes; the scale of 1,000 lots is 1,200.
TEST_F(ShareholderDemo, WeeksMatchRecordsAndSumTheGroups)
{
    page->ShowStock("2330", "");
    center->weeklyKLine.Clear();
    center->shareHoldingDistributions.Clear();
    center->supervisors.Clear();
    for (const char* date : { "20240426", "20240503", "20240510", "20240517" })
        Bar(date, 100);
    Distribution("20240515", 2); // Wednesday of the week of the 17th
    Distribution("20240502", 3); // two records in the week of the 3rd
    Distribution("20240430", 1);
    auto insiders = MakeRef<GameCenter::SupervisorData>();
    insiders->date = "20240503";
    insiders->cell1 = 500; // the directors; cells 2 to 4 are the institutions
    insiders->cell2 = 100;
    insiders->cell3 = 200;
    insiders->cell4 = 300;
    insiders->cell5 = 1000000;
    center->supervisors.Add(insiders);
    center->supervisors.SetKey("2330");
    screen->majorGroup = 1; // levels 10 to 14
    screen->minorGroup = 3; // levels 0 to 5
    screen->BuildWeekRows();

    const auto& weeks = screen->Weeks();
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(weeks[0].date, "20240503");
    EXPECT_EQ(weeks[1].date, "20240517");
    EXPECT_EQ(weeks[0].axisLabel, "05");
    EXPECT_EQ(weeks[1].axisLabel, "");
    // The week of the 3rd took the record of the 30th (scale 1).
    EXPECT_EQ(weeks[0].majorShares[1], 650);
    EXPECT_FLOAT_EQ(weeks[0].majorPercent[1], 62.5f);
    EXPECT_EQ(weeks[0].majorHolders[1], 65);
    EXPECT_EQ(weeks[0].minorShares[3], 210);
    EXPECT_EQ(weeks[0].minorHolders[3], 21);
    EXPECT_FLOAT_EQ(weeks[0].minorPercent[3], 18);
    EXPECT_EQ(weeks[0].holders, 120);
    EXPECT_FLOAT_EQ(weeks[0].average, 10);
    // The large holders less the directors' 500 (not the institutions' 600).
    EXPECT_EQ(weeks[0].insiders, 500);
    EXPECT_EQ(weeks[0].freeShares[1], 650 - 500);
    EXPECT_NEAR(weeks[0].freePercent[1], 150.0f / 1000000 * 100, 1e-6);
    // The first row has no changes; the week of the 17th (scale 2) has.
    EXPECT_EQ(weeks[0].majorChange[1], 0);
    EXPECT_EQ(weeks[1].majorChange[1], 650);
    EXPECT_EQ(weeks[1].minorChange[3], 210);
    // No insiders that week: the free shares are the major shares.
    EXPECT_EQ(weeks[1].freeShares[1], 1300);
    EXPECT_EQ(weeks[1].freeChange[1], 1300 - 150);
    EXPECT_FLOAT_EQ(weeks[1].freePercent[1], 0);

    // The list holds the newest row only (the oldest is not listed).
    const VCListBox* list = screen->ListBox("DistribListBox");
    ASSERT_EQ(list->Items.size(), 6u);
    EXPECT_EQ(list->Items[0], "05/17");
    EXPECT_EQ(list->Items[1], "125.00");
    EXPECT_EQ(list->Items[2], "62.50");
    EXPECT_EQ(list->Items[5], "36.00");
    EXPECT_EQ(screen->visibleWeeks, 2);
    EXPECT_EQ(screen->ScrollBarMax(), 0);
    EXPECT_EQ(RoundScaleUp(1000, 4), 1200);
    EXPECT_EQ(screen->Scales().majorTop, RoundScaleUp(1300, 4));
    EXPECT_EQ(screen->Scales().majorBottom, RoundScaleDown(650, 4));
    EXPECT_EQ(screen->Scales().majorChangeScale, RoundScaleUp(650, 2));

    // Another major group changes the list and the description's threshold.
    const std::string before = Description(0);
    EXPECT_EQ(before.rfind("200", 0), 0u) << before;
    screen->OnMajorButton(screen->Control("MajorButton5"));
    EXPECT_EQ(screen->majorGroup, 5);
    EXPECT_EQ(Description(0).rfind("1000", 0), 0u) << Description(0);
    EXPECT_EQ(screen->ListBox("DistribListBox")->Items[1], "29.00");
    EXPECT_TRUE(dynamic_cast<VCButton*>(screen->Control("MajorButton5"))->Down);
    EXPECT_FALSE(dynamic_cast<VCButton*>(screen->Control("MajorButton1"))->Down);

    // A distribution list held for another stock is not read: the rows stay.
    center->shareHoldingDistributions.SetKey("2317");
    center->weeklyKLine.Clear();
    Bar("20240503", 100);
    Bar("20240510", 100);
    screen->BuildWeekRows();
    EXPECT_EQ(screen->Weeks().size(), 2u);
}

// A change of the major part that shows as 0.00 (62.5 % to 62.4969 %) is
// no change: "0.00" in white without an arrow, never a green "▼-0.00"; the
// list's cell of it reads 0.00 in white too.
TEST_F(ShareholderDemo, AChangeShownAsZeroIsNoChange)
{
    page->ShowStock("2330", "");
    center->weeklyKLine.Clear();
    center->shareHoldingDistributions.Clear();
    center->supervisors.Clear();
    for (const char* date : { "20240503", "20240510" })
        Bar(date, 100);
    Distribution("20240509", 0.99995f); // the list runs newest first
    Distribution("20240502", 1);
    screen->majorGroup = 1; // levels 10 to 14: 62.5 x the scale
    screen->BuildWeekRows();
    ASSERT_EQ(screen->Weeks().size(), 2u);
    const float change = screen->Weeks()[1].majorPercent[1] - screen->Weeks()[0].majorPercent[1];
    ASSERT_LT(change, 0);
    ASSERT_GT(change, -0.005);
    // The description's first line is the major part's: its change.
    std::string markup;
    for (const std::string& line : screen->Viewer("Description0")->Document)
        markup += line;
    const std::string first = markup.substr(0, markup.find("<br>"));
    ASSERT_NE(first.find("62.50%"), std::string::npos) << markup;
    EXPECT_EQ(first.find("-0.00"), std::string::npos) << first;
    EXPECT_EQ(first.find(GetText(2)), std::string::npos) << first; // no fall arrow
    EXPECT_EQ(first.find("#31a931"), std::string::npos) << first;
    EXPECT_NE(first.find("<font color=#ffffff>0.00</font>"), std::string::npos) << first;
    const VCListBox* list = screen->ListBox("DistribListBox");
    ASSERT_GE(list->Items.size(), 3u);
    EXPECT_EQ(list->Items[2], "0.00");
}

// With one row or none the list stays empty and the descriptions read 0.
TEST_F(ShareholderDemo, FewerThanTwoRowsListNothing)
{
    page->ShowStock("2330", "");
    center->weeklyKLine.Clear();
    center->shareHoldingDistributions.Clear();
    Bar("20240503", 100);
    Bar("20240510", 100);
    Distribution("20240508", 1);
    screen->BuildWeekRows();
    EXPECT_EQ(screen->Weeks().size(), 1u);
    EXPECT_TRUE(screen->ListBox("DistribListBox")->Items.empty());
    EXPECT_NE(Description(1).find(" 0 "), std::string::npos) << Description(1);
}

// Summaries: the largest increase and decrease (ties keep the earliest),
// the new holders joined; a list where nobody grew says so.
TEST_F(ShareholderDemo, HolderSummariesPickTheEarliestOfTies)
{
    const std::string fresh = GetText(1806);
    const struct {
        std::vector<std::string> changes;
        int increase, decrease;
        std::string newcomers;
    } cases[] = {
        { { "-5", "0", "-3" }, -1, 0, "" },
        { { fresh, fresh }, -1, -1, "A" + GetText(1807) + "B" },
        { { "5", "7", "7", "-2", "-2" }, 1, 3, "" },
        { { "+3", "x", "" }, 0, -1, "" },
    };
    for (const auto& c : cases) {
        HolderSummary summary;
        for (size_t i = 0; i < c.changes.size(); ++i)
            summary.Add(int32_t(i), 202405, c.changes[i], std::string(1, char('A' + i)), fresh);
        EXPECT_EQ(summary.increase, c.increase) << c.changes[0];
        EXPECT_EQ(summary.decrease, c.decrease) << c.changes[0];
        EXPECT_EQ(summary.newcomers, c.newcomers) << c.changes[0];
    }
    const struct {
        const char* text;
        char separator;
        int32_t key;
    } months[] = {
        { "2024/05/03", '/', 202405 }, { "202405", 0, 202405 }, { "2024-05", '/', 0 },
        { "2024/5", '/', 0 },          { "", 0, 0 },            { "20x405", 0, 0 },
    };
    for (const auto& m : months)
        EXPECT_EQ(AnalyseShareholderUI::MonthKey(m.text, m.separator), m.key) << m.text;

    page->ShowStock("2330", "");
    center->shareHolders.Clear();
    Holder("甲", "-5");
    Holder("乙", "0", "2024/04/30");
    screen->BuildMajorHolders();
    const std::string summary = ShownText(screen->Viewer("Top10Viewer")->GetDocument());
    EXPECT_NE(summary.find("5 月"), std::string::npos) << summary;
    EXPECT_NE(summary.find("無人增持"), std::string::npos) << summary;
    EXPECT_NE(summary.find("甲"), std::string::npos) << summary;
    EXPECT_NE(summary.find(GetText(8107)), std::string::npos) << summary;
}

// Names with markup are text in the rows and the summary; no form control.
TEST_F(ShareholderDemo, MarkupInNamesIsText)
{
    page->ShowStock("2330", "");
    center->shareHolders.Clear();
    Holder("<input>", "12");
    Holder("A&B", GetText(1806));
    screen->BuildMajorHolders();
    const auto& rows = screen->HolderRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ShownText(rows[0]->Name.get()), "<input>");
    EXPECT_EQ(ShownText(rows[1]->Name.get()), "A&B");
    EXPECT_EQ(rows[1]->Top, rows[0]->Height);
    HTMLDocument* summary = screen->Viewer("Top10Viewer")->GetDocument();
    EXPECT_NE(ShownText(summary).find("<input>"), std::string::npos);
    EXPECT_NE(ShownText(summary).find("A&B"), std::string::npos);
    for (const auto& row : rows)
        EXPECT_TRUE(OnlyText(row->Name.get()));
    EXPECT_TRUE(OnlyText(summary));

    center->shareHoldingStakings.Clear();
    auto director = MakeRef<GameCenter::ShareHoldingStaking>();
    director->cell0 = "202405";
    director->cell1 = "<b>董事</b>";
    director->cell2 = "<input>";
    director->cell7 = GetText(1906);
    center->shareHoldingStakings.Add(director);
    center->shareHoldingStakings.SetKey("2330");
    screen->BuildDirectorList();
    const VCListBox* list = screen->ListBox("SupervisorListBox");
    ASSERT_EQ(list->Items.size(), 5u);
    EXPECT_EQ(list->Items[0], "<b>董事</b>");
    EXPECT_EQ(list->Items[1], "<input>");
    EXPECT_EQ(list->Headers[4], GetText(1936, 4, 5));
    HTMLDocument* text = screen->Viewer("SupervisorViewer")->GetDocument();
    EXPECT_NE(ShownText(text).find("<input>"), std::string::npos) << ShownText(text);
    EXPECT_TRUE(OnlyText(text));
}

// The whole chain against the service; pages, groups and the cursor.
TEST_F(ShareholderDemo, TheChainFillsEveryPage)
{
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    for (int32_t id : { int32_t(GameCenter::kKLineMessage), int32_t(GameCenter::kSupervisorMessage),
                        int32_t(GameCenter::kShareHoldingDistributionMessage),
                        int32_t(GameCenter::kShareHoldersMessage), int32_t(GameCenter::kShareHoldingStakingMessage) }) {
        ASSERT_NE(Find(id), nullptr) << id;
        EXPECT_EQ(Find(id)->p1, 0) << id;
    }
    EXPECT_EQ(screen->visibleWeeks, AnalyseShareholderUI::kDefaultWeeks);
    EXPECT_EQ(screen->ScrollBarMax(), int32_t(screen->Weeks().size()) - AnalyseShareholderUI::kDefaultWeeks);
    // The demo's holder with markup is text; the new holder is named.
    bool markup = false;
    for (const auto& row : screen->HolderRows()) {
        markup = markup || ShownText(row->Name.get()) == "A&B<input>投資";
        EXPECT_TRUE(OnlyText(row->Name.get()));
    }
    EXPECT_TRUE(markup);
    const std::string summary = ShownText(screen->Viewer("Top10Viewer")->GetDocument());
    EXPECT_EQ(summary.find(GetText(8107)), std::string::npos) << summary;
    EXPECT_NE(ShownText(screen->Viewer("SupervisorViewer")->GetDocument()).find("新任"), std::string::npos);
    // 董監持股 reads the directors' holding of the newest week's row of the
    // reply (its cell 1), not the sum of the three institutions after it.
    {
        const std::string& date = screen->Weeks().back().date;
        RefPtr<GameCenter::SupervisorData> week = center->supervisors.FindByName(date);
        ASSERT_TRUE(week) << date;
        ASSERT_NE(week->cell1, week->cell2 + week->cell3 + week->cell4);
        const std::string shown = Description(1);
        EXPECT_NE(shown.find(" " + std::to_string(week->cell1) + " "), std::string::npos) << shown;
        EXPECT_EQ(shown.find(std::to_string(week->cell2 + week->cell3 + week->cell4)), std::string::npos) << shown;
    }
    DrawPage();
    // Scrolling to the oldest weeks rescales the charts to them.
    auto* bar = dynamic_cast<VCScrollBar*>(screen->Control("ScrollBar"));
    ASSERT_NE(bar, nullptr);
    const ShareholdingScales newest = screen->Scales();
    bar->Position = 0;
    bar->OnChange();
    EXPECT_TRUE(screen->Scales().priceTop != newest.priceTop || screen->Scales().holdersTop != newest.holdersTop);
    bar->Position = bar->Max;
    bar->OnChange();

    // The cursor: a double click on a page-1 chart picks a week for every
    // chart; a second one hides it.
    screen->SelectPage(screen->Control("PageButton1"));
    EXPECT_EQ(screen->page, 1);
    EXPECT_TRUE(screen->Control("ListPanel")->Visible);
    EXPECT_FALSE(screen->Control("RatioPanel")->Visible);
    VisualComponent* piece = screen->Control("PiecePanel");
    screen->OnChartDoubleClick(piece, int32_t(screen->barWidth * 2.5f), 5);
    EXPECT_TRUE(screen->cursorOn);
    EXPECT_EQ(screen->selected, 2);
    screen->Update(0.05f);
    const auto& week = screen->Weeks()[size_t(screen->ScrollBarPosition() + 2)];
    EXPECT_EQ(dynamic_cast<VCLabel*>(screen->Control("XLabel"))->Caption, week.shortDate);
    EXPECT_FALSE(ShownText(screen->Viewer("HintViewer3")->GetDocument()).empty());
    DrawPage();
    screen->OnChartDoubleClick(screen->Control("HolderPanel"), 0, 0);
    EXPECT_FALSE(screen->cursorOn);
    // A cursor in the gap before the first slot of a scrolled chart picks the
    // week before the window.
    screen->OnChartDoubleClick(piece, -1, 5);
    EXPECT_TRUE(screen->cursorOn);
    EXPECT_EQ(screen->selected, -1);
    EXPECT_LT(screen->snappedX, 0);
    screen->OnChartDoubleClick(piece, 0, 0);

    screen->SelectPage(screen->Control("PageButton2"));
    EXPECT_FALSE(screen->Control("ScrollBar")->Visible);
    EXPECT_TRUE(screen->Control("SupervisorListBox")->Visible);
    DrawPage();
    screen->SelectPage(screen->Control("PageButton0"));
    screen->OnMinorButton(screen->Control("MinorButton0"));
    EXPECT_EQ(screen->minorGroup, 0);
    DrawPage();

    // Another stock empties the page, then fills it again.
    Clear();
    Show("2317");
    Forward();
    EXPECT_TRUE(screen->Weeks().empty());
    EXPECT_TRUE(screen->HolderRows().empty());
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
}

// The demo on a Wednesday (a suite of its own: the service starts once a
// program): the running week's bar holds Monday and Tuesday, and its row
// still reads that week's directors' holding (董監持股).
class ShareholderDemoOnWednesday : public ShareholderDemo {
protected:
    static void SetUpTestSuite() { setenv("VC_DEMO_CLOCK", "2024-05-08 10:30", 1); }
};

TEST_F(ShareholderDemoOnWednesday, TheRunningWeeksRowReadsItsDirectors)
{
    if (Service().Text("clock") != "2024-05-08 10:30")
        GTEST_SKIP() << "the service started at " << Service().Text("clock") << " (run this suite alone)";
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    const std::string& date = screen->Weeks().back().date;
    EXPECT_EQ(date, "20240507");
    RefPtr<GameCenter::SupervisorData> week = center->supervisors.FindByName(date);
    ASSERT_TRUE(week) << "no directors' row of " << date;
    const std::string shown = Description(1);
    EXPECT_NE(shown.find(" " + std::to_string(week->cell1) + " "), std::string::npos) << shown;
}

// Without a stock nothing is asked, the directors' list included.
TEST_F(ShareholderDemo, NoStockAsksNothing)
{
    Clear();
    Show("");
    Settle();
    for (int32_t id : { int32_t(GameCenter::kKLineMessage), int32_t(GameCenter::kSupervisorMessage),
                        int32_t(GameCenter::kShareHoldingDistributionMessage),
                        int32_t(GameCenter::kShareHoldersMessage), int32_t(GameCenter::kShareHoldingStakingMessage) })
        EXPECT_EQ(Find(id), nullptr) << id;
    EXPECT_EQ(dynamic_cast<VCLabel*>(screen->Control("NoDataLabel"))->Caption, GetText(88));
    DrawPage();
}

// A 500, an empty body, a truncated body and short rows on every path leave
// the page usable and keep what it showed.
TEST_F(ShareholderDemo, FailedRepliesKeepThePage)
{
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    const size_t weeks = screen->Weeks().size();
    const struct {
        const char* path;
        int32_t message;
        std::function<void()> drop;
    } paths[] = {
        { "BU1-12181a", GameCenter::kKLineMessage, [this] { center->weeklyKLine.Clear(); } },
        { "BU25-15030a", GameCenter::kSupervisorMessage, [this] { center->supervisors.Clear(); } },
        { "BU1-10013a", GameCenter::kShareHoldingDistributionMessage,
          [this] { center->shareHoldingDistributions.Clear(); } },
        { "BU1-10016a", GameCenter::kShareHoldersMessage, [this] { center->shareHolders.Clear(); } },
        { "BU1-10035a", GameCenter::kShareHoldingStakingMessage, [this] { center->shareHoldingStakings.Clear(); } },
    };
    for (const auto& p : paths)
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(std::string(p.path) + " " + fault);
            ASSERT_TRUE(ArmFault(std::string("nydra2-api/api/data/") + p.path + "/2330", fault));
            p.drop();
            Clear();
            Reshow();
            ASSERT_TRUE(RunUntil([&] { return Replied(p.message); }));
            Settle();
            // Short rows are a reply the data center takes for what it
            // holds; the other faults leave its lists, and the page, as
            // they were.
            if (std::string(fault) != "shortrows") {
                EXPECT_EQ(screen->Weeks().size(), weeks);
            }
            DrawPage();
            // Good replies fill the page again.
            p.drop();
            Clear();
            Reshow();
            ASSERT_TRUE(RunUntil([&] { return Replied(p.message) && Loaded(); }));
            EXPECT_EQ(screen->Weeks().size(), weeks);
        }
}

// The distribution reply with a figure past 2^53 in every third number,
// the cells hit moving on with each reply: a group whose level's share came
// as one reads "—" in the descriptions and the list, never a
// share of 45035996273704960.00%, and a level's holders past any count make
// the group's count "—", never 45035996273704960 人; over three replies
// every column meets it.
TEST_F(ShareholderDemo, ALevelFigurePast2To53ReadsAsNone)
{
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Loaded(); }));
    bool dashed = false;
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10013a/2330", "extreme-past53"));
        center->shareHoldingDistributions.Clear();
        Clear();
        Reshow();
        ASSERT_TRUE(RunUntil([&] { return Replied(GameCenter::kShareHoldingDistributionMessage) && Loaded(); }));
        Settle();
        DrawPage();
        std::vector<std::string> shown = screen->ListBox("DistribListBox")->Items;
        for (int k = 0; k < 3; ++k)
            shown.push_back(Description(k));
        for (const std::string& text : shown) {
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
            // Every share reads 0 to 100: no figure of more than three
            // whole digits before its cents.
            for (size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1)) {
                size_t digits = 0;
                while (digits < at && std::isdigit(static_cast<unsigned char>(text[at - digits - 1])))
                    ++digits;
                EXPECT_LE(digits, 3u) << text;
            }
            // Nor a count of holders past what any stock has (nine digits).
            size_t run = 0;
            for (char c : text) {
                run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
                EXPECT_LE(run, 9u) << text;
            }
            dashed = dashed || text.find("\xE2\x80\x94") != std::string::npos;
        }
    }
    EXPECT_TRUE(dashed) << "no share read as none";
}

// A major part of 100 % or more draws no blue bar; a smaller one does.
TEST_F(ShareholderDemo, AFullMajorPartDrawsNoBar)
{
    page->ShowStock("2330", "");
    center->weeklyKLine.Clear();
    center->shareHoldingDistributions.Clear();
    center->supervisors.Clear();
    Bar("20240503", 100);
    Bar("20240517", 100);
    Distribution("20240515", 2); // major 125 %
    Distribution("20240430", 1); // major 62.5 %
    VisualComponent* ratio = screen->Control("RatioPanel");
    ratio->Left = ratio->Top = 10;
    ratio->Width = 200;
    ratio->Height = 100;
    screen->majorGroup = 1;
    screen->minorGroup = 3;
    screen->BuildWeekRows();
    ASSERT_EQ(screen->Weeks().size(), 2u);
    display->Clear(0xFF000000);
    display->BeginFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    screen->PaintRatioChart(ratio);
    display->EndFrame();
    auto rgb = [this](int x, int y) {
        const uint32_t p = ctx->ReadPixel(x, y);
        return ((p & 255) << 16) | (p & 0xff00) | ((p >> 16) & 255);
    };
    EXPECT_EQ(rgb(60, 50), 0x51b4efu);  // the first week's blue bar
    EXPECT_NE(rgb(160, 50), 0x51b4efu); // none for the full week
    EXPECT_EQ(rgb(160, 100), 0xf8c91cu); // its minor bar still shows
}

} // namespace
