#include "RecordingDisplay.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/VCBitmap.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A horizontal bar 100 x 15 at (50, 20), 16-wide buttons, range 0..10.
struct ScrollBarTest : ::testing::Test {
    void SetUp() override
    {
        bar.Left = 50;
        bar.Top = 20;
        bar.Width = 100;
        bar.Height = 15;
        bar.Listener = this;
        bar.ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { ++changes; };
    }
    // The desktop moves a dragged thumb with the pointer; this does the same.
    void DragThumbTo(int32_t left)
    {
        bar.DragBar->Dragging = true;
        bar.DragBar->Left = left;
        bar.DragBar->MouseMove(0, 0);
        bar.DragBar->Dragging = false;
    }
    VCScrollBar bar;
    int changes { 0 };
};

} // namespace

TEST_F(ScrollBarTest, TrackThumbPlacementAndDragging)
{
    bar.DragBar->Width = 20;
    bar.Position = 5;
    bar.Update();
    EXPECT_EQ(bar.TrackLeft, 66);
    EXPECT_EQ(bar.TrackWidth, 68);
    EXPECT_EQ(bar.DragBar->Left, 50 + 16 + 24);
    EXPECT_EQ(bar.PlusButton->Left, 150 - 16);
    EXPECT_EQ(bar.MinusButton->Left, 50);

    DragThumbTo(bar.TrackLeft - 10);
    EXPECT_EQ(bar.DragBar->Left, bar.TrackLeft);
    EXPECT_EQ(bar.Position, 0);
    DragThumbTo(bar.TrackLeft + 30);
    EXPECT_EQ(bar.Position, 6);
    EXPECT_EQ(changes, 2);

    // An orientation no name matched places as vertical, and dragging derives nothing.
    bar.Orientation = -1;
    bar.Position = 3;
    bar.Update();
    DragThumbTo(bar.TrackLeft + 60);
    EXPECT_EQ(bar.Position, 3);
}

TEST_F(ScrollBarTest, AutoDragSize)
{
    bar.AutoDragSize = true;
    bar.Max = 3;
    bar.Update();
    EXPECT_EQ(bar.DragBar->Width, 17); // 68 / 4
    bar.Max = 10;
    bar.Update();
    EXPECT_EQ(bar.DragBar->Width, 16); // the picture size without a picture
    bar.Max = -1; // no values at all: no division
    bar.Update();
    EXPECT_EQ(bar.DragBar->Width, 16);
}

TEST_F(ScrollBarTest, PageStepsAndArrowButtons)
{
    bar.DragBar->Width = 20;
    bar.PageSize = 3;
    bar.Position = 9;
    bar.Update();
    const int32_t rightOfThumb = bar.DragBar->Left - bar.Left + 25;
    bar.MouseDown(MouseButton::Primary, rightOfThumb, 5);
    EXPECT_EQ(bar.Position, 10);
    EXPECT_EQ(changes, 1);
    bar.MouseDown(MouseButton::Primary, rightOfThumb, 5);
    EXPECT_EQ(bar.Position, 10);
    EXPECT_EQ(changes, 2); // called even when clamped to the same value
    bar.MouseDown(MouseButton::Secondary, 0, 5); // other buttons do not step
    EXPECT_EQ(changes, 2);

    bar.PlusButton->MouseDown(MouseButton::Primary, 0, 0); // at Max: nothing
    EXPECT_EQ(changes, 2);
    bar.Position = 9;
    bar.PageSize = 5;
    bar.PlusButton->MouseDown(MouseButton::Primary, 0, 0);
    EXPECT_EQ(bar.Position, 10);
    EXPECT_EQ(changes, 3);
    bar.MinusButton->MouseDown(MouseButton::Primary, 0, 0);
    EXPECT_EQ(bar.Position, 5);
}

TEST_F(ScrollBarTest, TheWholeIntRangeKeepsItsThumbOnTheTrack)
{
    // Any Min and Max a layout gives: the range, the thumb's place and page
    // steps past the ends are worked out without overflow.
    bar.Min = std::numeric_limits<int32_t>::min();
    bar.Max = std::numeric_limits<int32_t>::max();
    bar.PageSize = 10;
    bar.AutoDragSize = true;
    bar.Position = 0;
    bar.Update();
    EXPECT_EQ(bar.DragBar->Width, 16);
    EXPECT_EQ(bar.DragBar->Left, bar.TrackLeft + 26); // the middle of 52 pixels of travel
    bar.Position = bar.Max;
    bar.Update();
    EXPECT_EQ(bar.DragBar->Left, bar.TrackLeft + 52);
    bar.MouseDown(MouseButton::Primary, 99, 5);
    EXPECT_EQ(bar.Position, bar.Max) << "a page past the end stops at it";
    DragThumbTo(bar.TrackLeft);
    EXPECT_EQ(bar.Position, bar.Min);
    bar.MouseDown(MouseButton::Primary, 0, 5);
    EXPECT_EQ(bar.Position, bar.Min);
}

TEST_F(ScrollBarTest, EmptyRangeHidesTheThumbButStillSteps)
{
    bar.Max = 0;
    bar.Update();
    EXPECT_EQ(bar.DragBar->HitTest(bar.DragBar->Left, bar.DragBar->Top), nullptr);
    ScopedRecordingDisplay scoped;
    bar.DragBar->Draw();
    EXPECT_TRUE(scoped.display.calls.empty());
    bar.MouseDown(MouseButton::Primary, 90, 5);
    EXPECT_EQ(bar.Position, 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(ScrollBarTest, VerticalBarMovesInYOnly)
{
    bar.Orientation = 0;
    bar.Width = 15;
    bar.Height = 100;
    bar.DragBar->Height = 20;
    bar.Position = 5;
    bar.Update();
    EXPECT_EQ(bar.TrackTop, 20 + 15);
    EXPECT_EQ(bar.TrackHeight, 70);
    EXPECT_EQ(bar.DragBar->Top, 35 + 25);
    EXPECT_EQ(bar.DragBar->Left, 50);
    EXPECT_EQ(bar.PlusButton->Top, 120 - 15);
    bar.DragBar->Dragging = true;
    bar.DragBar->Top = bar.TrackTop + 50;
    bar.DragBar->Left = 0;
    bar.DragBar->MouseMove(0, 0);
    EXPECT_EQ(bar.Position, 10);
    EXPECT_EQ(bar.DragBar->Left, 50);
}

TEST(TrackBarTest, KnobPlacementDraggingAndZeroLength)
{
    VCTrackBar bar;
    bar.Width = 100;
    bar.Height = 20;
    bar.Max = 4;
    bar.Position = 1;
    bar.Update();
    EXPECT_EQ(bar.Tick->Left, 17);
    EXPECT_EQ(bar.Tick->Top, 2); // (20 - 15) / 2

    bar.Tick->Dragging = true;
    bar.Tick->Left = 60 - 8;
    bar.Tick->MouseMove(0, 0);
    EXPECT_EQ(bar.Position, 2); // 60 x 4 / 100
    bar.Tick->Left = -50;
    bar.Tick->MouseMove(0, 0);
    EXPECT_EQ(bar.Position, 0);
    bar.Tick->Left = 500;
    bar.Tick->MouseMove(0, 0);
    EXPECT_EQ(bar.Position, 4);
    bar.Tick->Dragging = false;
    bar.Update(); // snapped back onto the bar
    EXPECT_EQ(bar.Tick->Left, 100 - 8);

    bar.Width = 0; // no length to divide by
    bar.Tick->Dragging = true;
    bar.Tick->MouseMove(0, 0);
    EXPECT_EQ(bar.Position, 4);

    bar.Width = 100;
    bar.Tick->Dragging = false;
    bar.Position = 2;
    bar.Update();
    bar.MouseDown(MouseButton::Primary, 10, 5); // left of the knob
    EXPECT_EQ(bar.Position, 1);
}

TEST_F(ScrollBarTest, PictureThumbKeepsItsEndsUnstretched)
{
    ScopedRecordingDisplay scoped;
    VCBitmap picture;
    std::vector<uint8_t> pixels(20 * 10 * 3, 90);
    ASSERT_TRUE(picture.CreateFromPixels(pixels.data(), 20, 10, false, false));
    bar.DragBar->Glyph.Bitmap = &picture;
    bar.DragBar->Width = 40;
    bar.Update();
    bar.DragBar->Draw();
    // P = 20, cap = 5: ends of 5 pixels from a quarter of the picture each,
    // the middle of 30 from the half between them.
    auto pieces = scoped.display.Only("surface");
    ASSERT_EQ(pieces.size(), 3u);
    const int32_t left = bar.DragBar->Left;
    EXPECT_EQ(pieces[0].box.left - left, 0);
    EXPECT_EQ(pieces[0].box.right - pieces[0].box.left, 5);
    EXPECT_EQ(pieces[1].box.left - left, 35);
    EXPECT_EQ(pieces[2].box.left - left, 5);
    EXPECT_EQ(pieces[2].box.right - pieces[2].box.left, 30);
    EXPECT_EQ(pieces[0].source.right - pieces[0].source.left, 5);
    EXPECT_EQ(pieces[1].source.left, 15);
    EXPECT_EQ(pieces[2].source.left, 5);
    EXPECT_EQ(pieces[2].source.right - pieces[2].source.left, 10);
    picture.Release();
}
