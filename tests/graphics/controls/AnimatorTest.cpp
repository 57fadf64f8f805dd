#include "graphics/controls/IScreen.h"
#include "graphics/controls/UI_FadeCtrl.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/UI_ScrollViewCtrl.h"
#include "graphics/controls/UI_SlideCtrl.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A screen with a position, a visibility and three panels.
struct FakeScreen : IScreen {
    FakeScreen()
    {
        for (const char* name : { "A", "B", "C" })
            list.Objects.push_back(std::make_unique<VCObject>(&list, VCControlFactory::Panel, name));
    }
    void GetPosition(int32_t& x, int32_t& y) override
    {
        x = X;
        y = Y;
    }
    void SetPosition(int32_t x, int32_t y) override
    {
        X = x;
        Y = y;
    }
    void SetVisible(bool visible) override
    {
        Visible = visible;
        ++visibilityCalls;
    }
    VCObjectList* GetObjectList() override { return &list; }

    float Opacity(int i) { return list.GetItem(i)->GetComponent()->Canvas.Opacity; }

    int32_t X { 0 };
    int32_t Y { 0 };
    bool Visible { true };
    int visibilityCalls { 0 };
    VCObjectList list { nullptr };
};

constexpr float kFrame = 1.0f / 60.0f;

} // namespace

// Slides

TEST(SlideCtrlTest, SpeedFollowsTheSquareOfTheDistanceAndTheSlideEndsExactly)
{
    FakeScreen screen;
    UI_SlideCtrl slide(&screen);
    slide.SetSpeed(600, 100);
    slide.SetHideWhenDone(true);
    slide.Start({ 0, 0 }, { 0, 300 });
    EXPECT_EQ(screen.Y, 0); // nothing before the first update

    slide.Update(0.5f); // the first update moves by nothing
    EXPECT_EQ(slide.Current.y, 0);
    EXPECT_EQ(slide.Speed, 600);

    int updates = 1;
    float previous = 0;
    while (slide.Speed != 0 && updates < 1000) {
        const float speed = slide.Speed;
        slide.Update(0.2f); // a long frame is cut to 0.05 s
        ++updates;
        if (slide.Speed == 0)
            break;
        EXPECT_LE(slide.Current.y - previous, 0.05f * speed + 1e-3f);
        EXPECT_EQ(screen.Y, int32_t(slide.Current.y));
        const float c = slide.Current.y / 300.0f;
        EXPECT_NEAR(slide.Speed, -500 * c * c + 600, 1e-2f);
        previous = slide.Current.y;
    }
    EXPECT_EQ(screen.Y, 300);
    EXPECT_EQ(screen.X, 0);
    EXPECT_TRUE(screen.Visible); // hidden one update later
    slide.Update(kFrame);
    EXPECT_FALSE(screen.Visible);
    slide.Update(kFrame);
    EXPECT_EQ(screen.visibilityCalls, 1);
}

TEST(SlideCtrlTest, FixedStepsTable)
{
    // Start speed 200, end speed 200: 10 pixels per 0.05 s step.
    struct Case {
        int steps;
        int32_t y;
    } cases[] = { { 0, 100 }, { 1, 100 }, { 2, 110 }, { 5, 140 }, { 11, 200 }, { 12, 200 } };
    for (const Case& c : cases) {
        FakeScreen screen;
        screen.Y = 100;
        UI_SlideCtrl slide(&screen);
        slide.SetSpeed(200, 200);
        slide.SlideYTo(200);
        EXPECT_EQ(slide.From.y, 100);
        for (int i = 0; i < c.steps; ++i)
            slide.Update(0.05f);
        EXPECT_EQ(screen.Y, c.y) << c.steps;
    }
}

TEST(SlideCtrlTest, ZeroLengthSlideEndsOnTheFirstUpdate)
{
    FakeScreen screen;
    screen.X = 7;
    UI_SlideCtrl slide(&screen);
    slide.SetSpeed(100, 10);
    slide.Start({ 40, 50 }, { 40, 50 });
    slide.Update(kFrame);
    EXPECT_EQ(slide.Speed, 0);
    EXPECT_EQ(screen.X, 40);
    EXPECT_EQ(screen.Y, 50);
    EXPECT_TRUE(slide.JustFinished);

    // Finish when nothing is under way does nothing.
    slide.Update(kFrame);
    slide.Finish();
    EXPECT_FALSE(slide.JustFinished);
    EXPECT_TRUE(screen.Visible);

    // Without a screen nothing breaks.
    UI_SlideCtrl orphan(nullptr);
    orphan.SetSpeed(100, 100);
    orphan.SlideYTo(10);
    for (int i = 0; i < 5; ++i)
        orphan.Update(1); // 5 pixels an update
    EXPECT_EQ(orphan.Speed, 0);
    EXPECT_EQ(orphan.Current.y, 10);
}

// Fades

TEST(FadeCtrlTest, FadeOutHidesAfterHalfASecondAndLeavesControlsOpaque)
{
    FakeScreen screen;
    UI_FadeCtrl fade(&screen);
    fade.SetSpeed(2);
    fade.SetHideWhenDone(true);
    fade.FadeOut();
    fade.Update(kFrame); // first update: no change
    EXPECT_EQ(fade.Alpha, 1);
    int updates = 0;
    while (screen.Visible && updates < 100) {
        fade.Update(kFrame);
        ++updates;
        if (screen.Visible) {
            EXPECT_NEAR(screen.Opacity(0), 1 - 2 * kFrame * updates, 1e-4f);
            EXPECT_EQ(screen.Opacity(2), screen.Opacity(0));
        }
    }
    EXPECT_NEAR(updates, 30, 1); // about half a second
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(screen.Opacity(i), 1);
    EXPECT_EQ(fade.Rate, 0);
    EXPECT_EQ(fade.Alpha, 0);
}

TEST(FadeCtrlTest, NothingToFadeTable)
{
    struct Case {
        float speed, from, to;
        bool hide;
        bool hidden;
    } cases[] = {
        { 0, 1, 0, true, true }, // speed 0 with hide: hidden at once
        { 0, 1, 0, false, false }, // without: nothing
        { 3, 0.5f, 0.5f, true, true },
        { 3, 0.5f, 0.5f, false, false },
    };
    for (const Case& c : cases) {
        FakeScreen screen;
        screen.list.GetItem(0)->GetComponent()->Canvas.Opacity = 0.25f;
        UI_FadeCtrl fade(&screen);
        fade.SetSpeed(c.speed);
        fade.SetHideWhenDone(c.hide);
        fade.Start(c.from, c.to);
        EXPECT_EQ(!screen.Visible, c.hidden);
        EXPECT_EQ(screen.Opacity(0), c.hidden ? 1.0f : 0.25f);
        fade.Update(kFrame);
        fade.Update(kFrame);
        EXPECT_EQ(screen.visibilityCalls, c.hidden ? 1 : 0);
    }
}

TEST(FadeCtrlTest, PartialFadeEndsAtItsTarget)
{
    FakeScreen screen;
    UI_FadeCtrl fade(&screen);
    fade.SetSpeed(1);
    fade.Start(0.2f, 0.8f);
    fade.Update(kFrame);
    EXPECT_FLOAT_EQ(screen.Opacity(1), 0.2f);
    fade.Update(0.25f);
    EXPECT_FLOAT_EQ(screen.Opacity(1), 0.45f);
    fade.Update(0.5f); // overshoots to 0.95
    EXPECT_FLOAT_EQ(screen.Opacity(1), 0.8f);
    EXPECT_TRUE(screen.Visible);

    // Values outside 0..1 are clamped on the controls.
    fade.Start(1.5f, -1);
    fade.Update(0);
    fade.Update(0.25f);
    EXPECT_EQ(screen.Opacity(0), 1);
    fade.Update(2);
    EXPECT_EQ(screen.Opacity(0), 0);
}

// One-axis drag scrolling

namespace {

struct ScrollFixture : ::testing::Test {
    void SetUp() override
    {
        bar.Orientation = 0; // vertical: the y axis
        bar.Min = 0;
        bar.Max = 1000;
        bar.Position = 0;
        scroll.SetOverscroll(100);
        scroll.SetTarget(&bar);
    }
    FakeScreen screen;
    VCScrollBar bar;
    UI_ScrollCtrl scroll { &screen };
};

} // namespace

TEST_F(ScrollFixture, DragFollowsThePointerAndCountsTravel)
{
    scroll.OnPress(10, 500);
    scroll.OnDrag(10, 480); // up: toward the end
    EXPECT_EQ(bar.Position, 20);
    scroll.OnDrag(12, 490);
    EXPECT_EQ(bar.Position, 10);
    scroll.OnDrag(12, 489);
    EXPECT_EQ(scroll.Travelled, 31);
    scroll.OnRelease(12, 489);
    EXPECT_FALSE(scroll.Dragging);

    // A horizontal bar follows x.
    VCScrollBar across;
    across.Orientation = 1;
    across.Max = 100;
    scroll.SetTarget(&across);
    scroll.OnPress(50, 50);
    scroll.OnDrag(40, 90);
    EXPECT_EQ(across.Position, 10);
    EXPECT_EQ(bar.Max, 1000); // the old bar's range is put back
}

TEST_F(ScrollFixture, RubberBandPastTheEndAndSpringBack)
{
    bar.Position = 1000;
    scroll.SetTarget(&bar);
    scroll.OnPress(0, 500);
    // Pull 50 pixels past the end in steps of 10: each step is scaled by one
    // minus the fraction of the bounce it would reach.
    float expected = 1000;
    for (int i = 1; i <= 5; ++i) {
        scroll.OnDrag(0, 500 - 10 * i);
        const float wanted = expected + 10;
        expected = std::max(0.0f, 1 - (wanted - 1000) / 100) * 10 + expected;
        EXPECT_FLOAT_EQ(scroll.Current, expected) << i;
        EXPECT_EQ(bar.Position, int32_t(expected));
        EXPECT_EQ(bar.Max, int32_t(expected)); // widened to the position
        EXPECT_TRUE(scroll.Overscrolled);
    }
    EXPECT_LT(scroll.Current - 1000, 50);
    EXPECT_GT(scroll.Current - 1000, 30);
    scroll.OnRelease(0, 450);
    EXPECT_EQ(bar.Max, 1000);

    // Spring back at fixed steps: r = overshoot / bounce, speed (4 r^2 + 1) x bounce.
    float current = scroll.Current;
    int updates = 0;
    while (scroll.Current > 1000 && updates < 600) {
        const float r = (current - 1000) / 100;
        const float next = current - (4 * r * r * 100 + 100) * kFrame;
        scroll.Update(kFrame);
        ++updates;
        current = std::max(next, 1000.0f);
        EXPECT_NEAR(scroll.Current, current, 1e-3f) << updates;
    }
    EXPECT_EQ(scroll.Current, 1000);
    EXPECT_EQ(bar.Position, 1000);
    EXPECT_EQ(bar.Max, 1000);
    EXPECT_LT(updates, 30);
}

TEST_F(ScrollFixture, OverscrollIsBoundedAtTheStartToo)
{
    scroll.OnPress(0, 0);
    for (int i = 1; i <= 30; ++i)
        scroll.OnDrag(0, 20 * i); // down: toward the start
    EXPECT_GE(scroll.Current, -100);
    EXPECT_LT(scroll.Current, 0);
    EXPECT_EQ(bar.Min, int32_t(scroll.Current));
    scroll.OnRelease(0, 600);
    for (int i = 0; i < 120; ++i)
        scroll.Update(kFrame);
    EXPECT_EQ(scroll.Current, 0);
    EXPECT_EQ(bar.Min, 0);

    // Without a bounce distance the position stops at the ends.
    scroll.SetOverscroll(0);
    scroll.OnPress(0, 0);
    scroll.OnDrag(0, 300);
    EXPECT_EQ(bar.Position, 0);
    scroll.OnRelease(0, 300);
    scroll.Update(kFrame);
    EXPECT_EQ(scroll.Current, 0);
}

TEST_F(ScrollFixture, FlingDeceleratesAndStopsAtOnePixelPerSecond)
{
    scroll.SetDeceleration(2);
    scroll.OnPress(0, 600);
    // 12 pixels per frame upward: the velocity averages toward -720 px/s.
    for (int i = 1; i <= 10; ++i) {
        scroll.OnDrag(0, 600 - 12 * i);
        scroll.Update(kFrame);
    }
    EXPECT_NEAR(scroll.Velocity, -720, 1);
    scroll.OnRelease(0, 480);
    const float released = scroll.Velocity;
    float velocity = released;
    float lastKept = velocity;
    float current = scroll.Current;
    int updates = 0;
    while (scroll.Velocity != 0 && updates < 10000) {
        const float next = velocity - 2 * velocity * kFrame;
        velocity = velocity * next > 1 ? next : 0;
        if (velocity != 0)
            lastKept = velocity;
        current += -velocity * kFrame;
        scroll.Update(kFrame);
        ++updates;
        ASSERT_FLOAT_EQ(scroll.Velocity, velocity) << updates;
        ASSERT_NEAR(scroll.Current, current, 1e-2f) << updates;
    }
    EXPECT_GT(updates, 100);
    // Stopped once the velocity times its next value was at most 1.
    EXPECT_GT(std::fabs(lastKept), 1.0f);
    EXPECT_LT(std::fabs(lastKept), 1.1f);
    // The distance of a fling: the geometric sum v (1 - D dt) / D.
    EXPECT_NEAR(scroll.Current, 120 - released * (1 - 2 * kFrame) / 2, 1);
}

TEST_F(ScrollFixture, AutoHideDisabledAndRebinding)
{
    scroll.SetTarget(&bar, true);
    bar.Hide();
    scroll.OnPress(0, 0);
    EXPECT_TRUE(bar.Visible);
    scroll.OnRelease(0, 0);
    scroll.Update(kFrame);
    EXPECT_FALSE(bar.Visible);

    scroll.SetDisabled(true);
    scroll.OnPress(0, 100);
    scroll.OnDrag(0, 0);
    EXPECT_FALSE(scroll.Dragging);
    EXPECT_EQ(bar.Position, 0);
    scroll.SetDisabled(false);

    // The same bar again keeps the position; the range is read anew.
    bar.Position = 300;
    bar.Max = 400;
    scroll.SetTarget(&bar);
    EXPECT_EQ(scroll.Current, 300);
    EXPECT_EQ(scroll.RangeMax, 400);
    scroll.SetTarget(nullptr);
    scroll.OnPress(0, 0);
    scroll.OnDrag(0, 50);
    scroll.Update(kFrame);
    scroll.ScrollBy(10);
    EXPECT_EQ(scroll.Current, 0);
}

// Two-dimensional drag scrolling

namespace {

struct ScrollViewFixture : ::testing::Test {
    void SetUp() override
    {
        view.SetContentRect({ 0, 0, 1000, 2000 });
        view.SetViewRect({ 0, 0, 200, 300 });
        view.SetBounce(100, 100);
    }
    UI_ScrollViewCtrl view { nullptr };
};

} // namespace

TEST_F(ScrollViewFixture, AxesAndRanges)
{
    EXPECT_EQ(view.AxisX.Max, 800);
    EXPECT_EQ(view.AxisY.Max, 1700);
    EXPECT_FALSE(view.ContentFits());
    UI_ScrollViewCtrl small(nullptr);
    small.SetContentRect({ 10, 10, 50, 60 });
    small.SetViewRect({ 0, 0, 100, 100 });
    EXPECT_TRUE(small.ContentFits());
    EXPECT_EQ(small.AxisX.Min, 10);
    EXPECT_EQ(small.AxisX.Max, 10); // raised to the minimum
}

TEST_F(ScrollViewFixture, FirstStepChoosesTheAxis)
{
    struct Case {
        int dx1, dy1, dx2, dy2;
        DisplayRect after;
    } cases[] = {
        { 5, -5, 5, -5, { 0, 10, 200, 310 } }, // a tie goes to y; y stays locked
        { -6, 5, -6, -7, { 12, 0, 212, 300 } }, // x first: x stays locked
        { 0, 0, -4, -4, { 0, 4, 200, 304 } },
    };
    for (const Case& c : cases) {
        view.SetViewRect({ 0, 0, 200, 300 });
        view.OnPress(100, 100);
        view.OnDrag(100 + c.dx1, 100 + c.dy1);
        view.OnDrag(100 + c.dx1 + c.dx2, 100 + c.dy1 + c.dy2);
        view.OnRelease(0, 0);
        EXPECT_EQ(view.ViewRect, c.after) << c.dx1 << "," << c.dy1;
    }
}

TEST_F(ScrollViewFixture, PullFarAndSettleExactlyAtTheEnd)
{
    view.SetViewRect({ 0, 1690, 200, 1990 });
    view.OnPress(0, 0);
    view.OnDrag(0, -1); // lock y
    for (int i = 2; i < 200 && !view.AxisY.PulledFar; ++i)
        view.OnDrag(0, -10 * i);
    // The band stops the pull well short of the limit; pulled far is 60% of it.
    EXPECT_TRUE(view.AxisY.PulledFar);
    EXPECT_LE(view.AxisY.Pos, 1700 + 100);
    EXPECT_GT(view.AxisY.Pos, 1700);
    EXPECT_EQ(view.AxisX.Pos, 0);
    view.OnRelease(0, 0);
    for (int i = 0; i < 120; ++i)
        view.Update(kFrame);
    EXPECT_EQ(view.AxisY.Pos, 1700);
    EXPECT_EQ(view.ViewRect.top, 1700);
    EXPECT_EQ(view.ViewRect.bottom, 2000);

    // A free axis is not held back while dragging; released it returns.
    view.SetElastic(true, false);
    view.SetBounce(100, 0); // and with no bounce distance it snaps back
    view.OnPress(0, 0);
    view.OnDrag(0, -1);
    view.OnDrag(0, -500);
    EXPECT_EQ(view.AxisY.Pos, 1700 + 500);
    view.OnRelease(0, -500);
    view.Update(kFrame);
    EXPECT_EQ(view.AxisY.Pos, 1700);
}

TEST_F(ScrollViewFixture, FlingDecelerates)
{
    view.OnPress(0, 500);
    for (int i = 1; i <= 5; ++i) {
        view.OnDrag(0, 500 - 6 * i);
        view.Update(kFrame);
    }
    view.OnRelease(0, 470);
    const float start = view.AxisY.Pos;
    float velocity = view.AxisY.Velocity;
    EXPECT_LT(velocity, -300);
    int updates = 0;
    while (view.AxisY.Velocity != 0 && updates < 10000) {
        const float next = velocity - velocity * kFrame;
        velocity = velocity * next > 1 ? next : 0;
        view.Update(kFrame);
        ++updates;
        ASSERT_FLOAT_EQ(view.AxisY.Velocity, velocity);
    }
    EXPECT_GT(view.AxisY.Pos, start);
    EXPECT_EQ(view.ViewRect.top, int32_t(view.AxisY.Pos));
}
