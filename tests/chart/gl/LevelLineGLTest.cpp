#include "chart/PaneDrawing.h"

#include "PaneTestSupport.h"

#include <gtest/gtest.h>

namespace {

const uint32_t GridPixel = Rgb(76, 76, 76);

// A pane 200 x 60 at (20, 100) and a value label right of it.
struct LevelLineTest : PaneGLTest {
    void SetUp() override
    {
        PaneGLTest::SetUp();
        if (HasFatalFailure())
            return;
        Place(panel, 20, 100, 200, 60);
        Place(label, 230, 0, 40, 12);
    }
    VisualComponent panel;
    VCLabel label;
};

TEST_F(LevelLineTest, ALineLightsTheRowHoldingItsPlaceAndGoesOutWithTheLabelsBesideIt)
{
    // Rows: the pane's first (on its top edge), one within a row, its last,
    // and the first row below it, which the clip leaves dark. Each line has
    // its label beside the pane, outside the clip, as the panes label them.
    const struct {
        float y;
        int row;
        bool lit;
    } kLines[] = { { 100, 100, true }, { 120.7f, 120, true }, { 159, 159, true }, { 160, 160, false } };
    // The calls it takes, the lines drawn as LevelLine draws them or
    // straight at their places (on the clip's top edge, the rasteriser's to
    // say which row).
    auto draw = [&](bool level) {
        display->Clear(Black);
        const int64_t before = display->DrawCalls();
        {
            pane::PaneClip clip(&panel);
            for (const auto& line : kLines) {
                if (level)
                    pane::LevelLine(clip.Shapes(), float(panel.Left), float(panel.Left + panel.Width), line.y,
                                    pane::GridGrey);
                else
                    clip.Shapes().Line(float(panel.Left), line.y, float(panel.Left + panel.Width), line.y, 1,
                                       pane::GridGrey);
                pane::DrawLabelAt(&label, "8", line.y, clip);
            }
        }
        display->Flush();
        return display->DrawCalls() - before;
    };
    const int64_t straight = draw(false);
    // One call for the lines and one for the labels: no line needs the
    // scissor, so no label outside the clip ends the lines' call.
    EXPECT_EQ(draw(true), 2);
    EXPECT_GT(straight, 2);
    glFinish();
    for (const auto& line : kLines) {
        SCOPED_TRACE(line.y);
        for (const int x : { 20, 120, 219 })
            EXPECT_TRUE(Near(Pixel(x, line.row), line.lit ? GridPixel : Rgb(0, 0, 0))) << "x " << x;
        EXPECT_TRUE(Near(Pixel(120, line.row - 1), line.row - 1 == 159 ? GridPixel : Rgb(0, 0, 0))) << "the row above";
        EXPECT_TRUE(Near(Pixel(19, line.row), Rgb(0, 0, 0))) << "left of the pane";
        EXPECT_TRUE(Near(Pixel(220, line.row), Rgb(0, 0, 0))) << "right of the pane";
    }
}

TEST_F(LevelLineTest, AnUprightLineLightsTheColumnHoldingItsPlace)
{
    // Columns: the pane's first, one within a column, its last (on its right
    // edge), and the column left of the pane, which the clip leaves dark.
    const struct {
        float x;
        int column;
        bool lit;
    } kLines[] = { { 21, 20, true }, { 120.3f, 120, true }, { 220, 219, true }, { 20, 19, false } };
    display->Clear(Black);
    const int64_t before = display->DrawCalls();
    {
        pane::PaneClip clip(&panel);
        for (const auto& line : kLines)
            pane::UprightLine(clip.Shapes(), line.x, float(panel.Top), float(panel.Top + panel.Height), pane::GridGrey);
    }
    display->Flush();
    EXPECT_EQ(display->DrawCalls() - before, 1);
    glFinish();
    for (const auto& line : kLines) {
        SCOPED_TRACE(line.x);
        for (const int y : { 100, 130, 159 })
            EXPECT_TRUE(Near(Pixel(line.column, y), line.lit ? GridPixel : Rgb(0, 0, 0))) << "y " << y;
        EXPECT_TRUE(Near(Pixel(line.column, 99), Rgb(0, 0, 0))) << "above the pane";
        EXPECT_TRUE(Near(Pixel(line.column, 160), Rgb(0, 0, 0))) << "below the pane";
    }
    EXPECT_TRUE(Near(Pixel(121, 130), Rgb(0, 0, 0))) << "one column only";
}

} // namespace
