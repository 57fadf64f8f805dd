#include "DialogFixture.h"

#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "ui/CalendarUI.h"

namespace {

// The program's clock while a calendar test runs.
std::time_t g_now = 0;
std::time_t FixedNow() { return g_now; }

std::time_t LocalTime(int year, int month, int day, int hour, int minute)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

struct CalendarTest : DialogTest {
    CalendarUI* calendar { nullptr };
    void Open(std::time_t now)
    {
        g_now = now;
        SetClockSource(FixedNow);
        if (!calendar) {
            calendar = new CalendarUI();
            ASSERT_TRUE(calendar->Create(false));
        }
        calendar->SetVisible(false);
        calendar->SetVisible(true);
        Frame(0);
    }
    void TearDown() override
    {
        SetClockSource(nullptr);
        DialogTest::TearDown();
    }
    std::string Slot() { return ControlAs<VCLabel>(calendar, "SlotLabel")->Caption; }
    // A column let go most of a row up (dy < 0) or down, then frames until
    // it rests: it settles one value on (up) or back (down).
    void Flick(int32_t column, int32_t dy)
    {
        CalendarUI::WheelColumn& c = calendar->ColumnState(column);
        const float H = float(ControlOf(calendar, column == 0 ? "DateLabel" : column == 1 ? "HourLabel" : "MinuteLabel")->Height);
        c.moving = true;
        c.offset = dy < 0 ? -0.9f * H : 0.9f * H;
        c.velocity = dy < 0 ? -100.0f : 100.0f;
        c.direction = dy > 0 ? 1 : 0;
        for (int i = 0; i < 300 && c.moving; ++i)
            Frame(1.0f / 60);
    }
};

TEST_F(CalendarTest, ShowsNowAndStepsColumnsWithoutCarrying)
{
    Open(LocalTime(2024, 3, 5, 14, 7));
    EXPECT_STREQ(calendar->GetResult(), "2024-03-05 14:07:00.0");
    EXPECT_EQ(Slot(), "PM");
    ASSERT_EQ(calendar->Dates().size(), 61u);
    EXPECT_EQ(calendar->Dates()[0].tm_mday, 4); // 30 days before: February 4 (a leap year)
    EXPECT_EQ(calendar->Dates()[0].tm_mon, 1);

    Open(LocalTime(2024, 3, 5, 23, 50));
    Flick(CalendarUI::HourColumn, -5); // upward: steps on
    EXPECT_EQ(calendar->ColumnState(CalendarUI::HourColumn).value, 0);
    EXPECT_EQ(Slot(), "AM");
    EXPECT_STREQ(calendar->GetResult(), "2024-03-05 00:50:00.0"); // the date stays

    Open(LocalTime(2024, 3, 5, 0, 0));
    Flick(CalendarUI::HourColumn, 5); // downward: steps back
    Flick(CalendarUI::MinuteColumn, 5);
    EXPECT_STREQ(calendar->GetResult(), "2024-03-05 23:59:00.0");
    EXPECT_EQ(Slot(), "PM");
}

TEST_F(CalendarTest, TheDateColumnStopsAtItsEndsAndATapMovesNothing)
{
    Open(LocalTime(2024, 3, 5, 9, 0));
    CalendarUI::WheelColumn& date = calendar->ColumnState(CalendarUI::DateColumn);
    date.value = 60;
    Flick(CalendarUI::DateColumn, -5);
    EXPECT_EQ(date.value, 60);
    date.value = 0;
    Flick(CalendarUI::DateColumn, 5);
    EXPECT_EQ(date.value, 0);

    calendar->OnPress(CalendarUI::MinuteColumn, 10, 50);
    calendar->OnRelease(CalendarUI::MinuteColumn, 50);
    EXPECT_FALSE(calendar->ColumnState(CalendarUI::MinuteColumn).moving);

    // A press with no time held counts as one second.
    calendar->OnPress(CalendarUI::MinuteColumn, 10, 50);
    calendar->OnRelease(CalendarUI::MinuteColumn, 80);
    EXPECT_FLOAT_EQ(calendar->ColumnState(CalendarUI::MinuteColumn).velocity, 30.0f);
}

TEST_F(CalendarTest, OkGivesOneAndBackGivesTwo)
{
    auto* owner = new OwnerScreen();
    ASSERT_TRUE(owner->Create(true));
    Open(LocalTime(2024, 3, 5, 9, 0));
    owner->Children().Add(calendar);
    calendar->ShowModal(true);
    Back();
    Click(ControlOf(calendar, "OkButton")); // hidden: nothing
    calendar->ShowModal(true);
    Click(ControlOf(calendar, "OkButton"));
    EXPECT_EQ(owner->closed, (std::vector<std::string> { "CalendarUI=2", "CalendarUI=1" }));
}

} // namespace
