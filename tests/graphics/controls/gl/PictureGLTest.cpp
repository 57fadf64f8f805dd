#include "ControlsGLFixture.h"
#include "graphics/controls/VCMarquee.h"
#include "graphics/controls/VCPicture.h"
#include "graphics/display/VCBitmap.h"

namespace {

struct PictureGLTest : ControlsGLFixture {
    // Pixels in [x0, x1) x [y0, y1) that are not black.
    int Lit(int x0, int y0, int x1, int y1)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += Pixel(x, y) != Black;
        return count;
    }
};

} // namespace

TEST_F(PictureGLTest, PictureShowsOneGridCellPerFrame)
{
    // 8 x 8: left half red, right half green; two cells side by side.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels.insert(pixels.end(), { uint8_t(x < 4 ? 255 : 0), uint8_t(x < 4 ? 0 : 255), 0 });
    VCBitmap tile;
    ASSERT_TRUE(tile.CreateFromPixels(pixels.data(), 8, 8, false, false));
    VCPicture picture;
    picture.Left = 10;
    picture.Top = 10;
    picture.Width = 40;
    picture.Height = 40;
    picture.Glyph.Bitmap = &tile;
    picture.Glyph.Stretch = true;
    picture.LoadProperties({ { "Columns", 2 }, { "FrameCount", 2 }, { "FPS", 10.0f } }, "");

    display->Clear(Black);
    picture.Draw();
    // The one cell stretched over the control (filtering blends only at the
    // edge it shares with the other cell).
    EXPECT_EQ(Pixel(20, 12), Red);
    EXPECT_EQ(Pixel(40, 47), Red);
    EXPECT_EQ(Pixel(52, 30), Black);

    now += 100;
    display->Clear(Black);
    picture.Draw();
    EXPECT_EQ(Pixel(20, 12), Green);
    EXPECT_EQ(Pixel(40, 47), Green);
    tile.Release();
}

TEST_F(PictureGLTest, MarqueeTextRunsInFromTheRight)
{
    VCMarquee marquee;
    VCFontStyle font;
    font.FontSize = 17; // the test font: 10 pixels a character
    marquee.LoadProperties({ { "Left", 20 }, { "Top", 150 }, { "Width", 200 }, { "Height", 20 },
                             { "Lines", std::vector<std::string> { "HELLO\n" } }, { "Font", font },
                             { "Speed", 30.0f } },
                           "");
    for (int i = 0; i < 5; ++i) {
        now += 100;
        marquee.Update();
    }
    ASSERT_EQ(marquee.Position, 15); // x = 200 - 10 x 15 = 50
    display->Clear(Black);
    marquee.Draw();
    // Five characters from x = 20 + 50 for 50 pixels, white dots on black.
    EXPECT_GT(Lit(70, 150, 120, 170), 100);
    EXPECT_EQ(Lit(20, 140, 70, 180), 0);
    EXPECT_EQ(Lit(120, 140, 240, 180), 0);
    EXPECT_EQ(Lit(0, 0, 256, 140), 0);

    now += 1000; // 30 characters on: the line has left the control's left edge
    marquee.Update();
    display->Clear(Black);
    marquee.Draw();
    EXPECT_EQ(Lit(20, 140, 220, 180), 0);
}
