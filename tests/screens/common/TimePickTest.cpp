/*
 * Checks the date range picker by opening it modally over an owner screen and driving it with
 * clicks, keys and direct handler calls. Each test feeds bars through the fixture's Open, then
 * reads back the day cells, captions, chosen dates and the results the owner recorded. The start
 * and end calendars keep separate months, so tests step and press them independently. Later steps
 * in a test often build on the picker state left by earlier ones, so their order matters.
 */
#include "DialogFixture.h"

#include "graphics/controls/VCLabel.h"
#include "screens/common/TimePickUI.h"
#include "ui/LayoutScaling.h"

namespace {

ChartBar Bar(const std::string& ymd)
{
    ChartBar bar;
    // Cuts by position, so "2024/03/01" becomes "20240301"; text shorter than 8 characters makes
    // substr throw.
    bar.dateKey = ymd.substr(0, 4) + ymd.substr(5, 2) + ymd.substr(8, 2);
    bar.dateText2 = ymd;
    return bar;
}

// GoogleTest builds a new fixture for each test, but within one test every Open reuses the same
// picker.
struct TimePickTest : DialogTest {
    OwnerScreen* owner { nullptr };
    TimePickUI* pick { nullptr };
    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the screens would be created on a failed setup.
        if (HasFatalFailure())
            return;
        owner = new OwnerScreen();
        ASSERT_TRUE(owner->Create(true));
        pick = new TimePickUI();
        ASSERT_TRUE(pick->Create(false));
        owner->Children().Add(pick);
    }
    void Open(const std::vector<ChartBar>& bars)
    {
        pick->SetItems(bars);
        pick->ShowModal(true);
        Frame(0);
    }
    VisualComponent* Panel(bool start) { return ControlOf(pick, start ? "StartPanel" : "EndPanel"); }
    // A click in the middle of the cell of `day` in the start or end calendar.
    void PressDay(bool start, int32_t day)
    {
        const auto& cells = start ? pick->StartCells() : pick->EndCells();
        // Cells hold only real days, without leading blanks, so day 5 is index 4; at() throws for
        // a day the shown month lacks.
        const TimePickUI::DayCell& c = cells.at(size_t(day - 1));
        VisualComponent* panel = Panel(start);
        // Cell positions are relative to the panel, so its Left and Top are added before clicking.
        ClickAt(panel->Left + c.x + c.width / 2, panel->Top + c.y + c.height / 2);
    }
    std::string Caption(const char* name) { return ControlAs<VCLabel>(pick, name)->Caption; }
};

TEST_F(TimePickTest, OpensOnTheNewestMonthWithItsTradingDaysEnabled)
{
    Open({ Bar("2024/02/29"), Bar("2024/03/01"), Bar("2024/03/04") });
    EXPECT_EQ(pick->StartYear(), 2024);
    EXPECT_EQ(pick->StartMonth(), 3);
    EXPECT_EQ(pick->EndMonth(), 3);
    const auto& cells = pick->StartCells();
    ASSERT_EQ(cells.size(), 31u);
    const int32_t w = cells[0].width, h = cells[0].height;
    // Column 0 is Sunday, which puts Friday in column 5; the 3rd is then 5 + 2 = 7 cells along,
    // wrapping to column 0 of row 1.
    EXPECT_EQ(cells[0].x, 5 * w); // March 1, 2024 is a Friday
    EXPECT_EQ(cells[2].x, 0); // the 3rd starts the second row
    EXPECT_EQ(cells[2].y, h);
    std::vector<int32_t> enabled;
    for (const auto& c : cells)
        if (c.enabled)
            enabled.push_back(c.day);
    EXPECT_EQ(enabled, (std::vector<int32_t> { 1, 4 }));
    EXPECT_EQ(Caption("StartLabel"), GetText(102, 2024, 3));

    // Month lengths and the year boundary.
    struct Step {
        int32_t calendar;
        bool next;
        int32_t year, month;
        size_t cells;
    };
    Open({ Bar("2023/12/15") });
    // Steps accumulate: calendar 0 goes from December 2023 to January and February 2024, while
    // calendar 1 goes back to November and returns, unaffected by the other.
    const Step steps[] = {
        { 0, true, 2024, 1, 31 }, { 0, true, 2024, 2, 29 }, { 1, false, 2023, 11, 30 }, { 1, true, 2023, 12, 31 },
    };
    for (const Step& s : steps) {
        if (s.next)
            pick->OnNextMonth(s.calendar);
        else
            pick->OnPrevMonth(s.calendar);
        const bool start = s.calendar == 0;
        EXPECT_EQ(start ? pick->StartYear() : pick->EndYear(), s.year);
        EXPECT_EQ(start ? pick->StartMonth() : pick->EndMonth(), s.month);
        EXPECT_EQ((start ? pick->StartCells() : pick->EndCells()).size(), s.cells);
    }
    Open({ Bar("2023/02/01") });
    EXPECT_EQ(pick->StartCells().size(), 28u);
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is.
    Open({ Bar("1900/02/01") });
    EXPECT_EQ(pick->StartCells().size(), 28u);
    Open({ Bar("2000/02/01") });
    EXPECT_EQ(pick->StartCells().size(), 29u);
    Open({ Bar("2000/13/01") });
    EXPECT_TRUE(pick->StartCells().empty());
}

// The cells before the first of the month are the board itself (the month
// moved into the small test surface).
TEST_F(TimePickTest, EmptyDayCellsAreTheBoard)
{
    Open({ Bar("2024/03/01") }); // a Friday: five empty cells before it
    const TimePickUI::DayCell& first = pick->StartCells().at(0);
    // Guarantees that the pixel sampled below, half a cell from the left, lies in an empty cell.
    ASSERT_GT(first.x, first.width);
    VisualComponent* panel = Panel(true);
    VisualComponent* board = ControlOf(pick, "BgPanel");
    VisualComponent* day = ControlOf(pick, "DateButton");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(day, nullptr);
    for (VisualComponent* control : { board, panel, day })
        MoveControl(control, 0, 0);
    Frames(0.1f, 4);
    const uint32_t empty = ctx->ReadPixel(first.width / 2, first.height / 2);
    panel->Hide(); // the board alone
    Frames(0.1f, 1);
    EXPECT_EQ(empty, ctx->ReadPixel(first.width / 2, first.height / 2));
}

TEST_F(TimePickTest, OkGivesTheDaysInOrderAndNeedsBoth)
{
    Open({ Bar("2024/02/05"), Bar("2024/03/01"), Bar("2024/03/04"), Bar("2024/03/05") });
    PressDay(true, 5);
    PressDay(true, 2); // disabled: nothing
    EXPECT_EQ(std::string(pick->GetStart()), "20240305");
    EXPECT_EQ(Caption("CurrStartLabel"), "2024/03/05");
    Click(ControlOf(pick, "OkButton")); // no end day yet
    EXPECT_TRUE(pick->IsVisible());
    pick->OnPrevMonth(1);
    PressDay(false, 5); // February 5
    pick->OnNextMonth(1); // stepping keeps the choice
    Click(ControlOf(pick, "OkButton"));
    EXPECT_FALSE(pick->IsVisible());
    // Exactly one entry also proves that the earlier OK without an end day reported nothing to the
    // owner.
    EXPECT_EQ(owner->closed, (std::vector<std::string> { "TimePickUI=1" }));
    EXPECT_EQ(std::string(pick->GetStart()), "20240205"); // exchanged
    EXPECT_EQ(std::string(pick->GetEnd()), "20240305");

    // A new opening forgets the choices; Return cancels.
    Open({ Bar("2024/03/01") });
    EXPECT_EQ(std::string(pick->GetStart()), "");
    EXPECT_EQ(Caption("CurrStartLabel"), ControlOf(pick, "CurrStartLabel")->Hint);
    Key(VKey::Return);
    EXPECT_FALSE(pick->IsVisible());
    EXPECT_EQ(owner->closed.back(), "TimePickUI=2");
}

TEST_F(TimePickTest, APressOnACellEdgeHitsNothing)
{
    Open({ Bar("2024/03/04"), Bar("2024/03/05") });
    const auto& cells = pick->StartCells();
    const TimePickUI::DayCell& c = cells[3]; // the 4th, left of the 5th
    // Both days have bars, so the empty result comes from the shared edge and not from a disabled
    // day; one pixel further left selects the 4th.
    pick->OnPressDay(Panel(true), c.x + c.width, c.y + c.height / 2);
    EXPECT_EQ(std::string(pick->GetStart()), "");
    pick->OnPressDay(Panel(true), c.x + c.width - 1, c.y + c.height / 2);
    EXPECT_EQ(std::string(pick->GetStart()), "20240304");
}

} // namespace
