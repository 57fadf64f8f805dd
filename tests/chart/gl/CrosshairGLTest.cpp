#include "chart/PaneDrawing.h"
#include "graphics/controls/VCCanvas.h"

#include "PaneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A tag template that remembers where it was drawn (not where it stands).
template <class Base>
struct PlaceRecorder : Base {
    std::vector<std::pair<int32_t, int32_t>> places;
    void Draw() override
    {
        places.emplace_back(this->Left + VCDrawShift::X(), this->Top + VCDrawShift::Y());
        Base::Draw();
    }
};

// A plot 200 wide at x 20, from y 40 (the panel's top 20) down to 140; tags
// 40 x 20 (time) and 60 x 20 (price) whose templates sit far away.
struct CrosshairTest : PaneGLTest {
    void SetUp() override
    {
        PaneGLTest::SetUp();
        Place(timePanel, 500, 500, 40, 20);
        Place(timeLabel, 500, 500, 40, 16);
        Place(pricePanel, 560, 500, 60, 20);
        Place(priceLabel, 560, 500, 60, 16);
        timeLabel.Caption = "10:40";
        priceLabel.Caption = "590.50";
    }
    void Draw(int32_t x, int32_t y)
    {
        GLBatch lines;
        pane::DrawCrosshair(lines, { &timePanel, &timeLabel, &pricePanel, &priceLabel }, 20, 200, 20, 40, 140, x, y,
                            GLColor { 1, 1, 0, 1 });
    }

    PlaceRecorder<VisualComponent> timePanel;
    PlaceRecorder<VCLabel> timeLabel;
    PlaceRecorder<VisualComponent> pricePanel;
    PlaceRecorder<VCLabel> priceLabel;
};

TEST_F(CrosshairTest, TheTimeTagFollowsTheLineButStaysOverThePlot)
{
    struct Case {
        int32_t x;
        int32_t tagLeft;
    };
    // Centred on 20 + x, held between 20 and 20 + 200 - 40.
    for (const Case c : { Case { 100, 100 }, Case { 5, 20 }, Case { 195, 180 } }) {
        SCOPED_TRACE(c.x);
        timePanel.places.clear();
        timeLabel.places.clear();
        Draw(c.x, 30);
        ASSERT_EQ(timePanel.places.size(), 1u);
        EXPECT_EQ(timePanel.places[0], std::make_pair(c.tagLeft, 140));
        // The label sits at the panel's bottom.
        EXPECT_EQ(timeLabel.places[0], std::make_pair(c.tagLeft, 144));
    }
}

TEST_F(CrosshairTest, LinesCrossAtThePointAndThePriceTagIsCentredOnTheRow)
{
    display->Clear(Black);
    Draw(100, 30);
    const uint32_t yellow = Rgb(255, 255, 0);
    // A one-pixel line on x = 120 may land in the column either side.
    auto vertical = [&](int y) { return Near(Pixel(119, y), yellow) || Near(Pixel(120, y), yellow); };
    EXPECT_TRUE(vertical(25)) << "the line runs from the panel's top";
    EXPECT_TRUE(vertical(139));
    EXPECT_TRUE(Near(Pixel(21, 70), yellow));
    EXPECT_TRUE(Near(Pixel(218, 70), yellow));
    EXPECT_FALSE(Near(Pixel(60, 60), yellow));
    ASSERT_EQ(pricePanel.places.size(), 1u);
    EXPECT_EQ(pricePanel.places[0], std::make_pair(560, 60));
    EXPECT_EQ(priceLabel.places[0], std::make_pair(560, 62));
    // The templates keep their places and captions for the next frame.
    for (VisualComponent* c : { static_cast<VisualComponent*>(&timePanel), static_cast<VisualComponent*>(&timeLabel) })
        EXPECT_EQ(std::make_pair(c->Left, c->Top), std::make_pair(500, 500));
    EXPECT_EQ(std::make_pair(pricePanel.Left, pricePanel.Top), std::make_pair(560, 500));
    EXPECT_EQ(timeLabel.Caption, "10:40");
    EXPECT_EQ(priceLabel.Caption, "590.50");
}

} // namespace
