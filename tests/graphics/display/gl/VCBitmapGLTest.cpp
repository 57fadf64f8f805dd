/*
 * Follows one picture from file to screen twice: it is saved to disk, fetched through the manager
 * with no surface yet, given one by GetSurface, drawn, then stripped of it by ReleaseTextures.
 */
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/gl/GLFixture.h"
#include "support/TempDir.h"

using VCBitmapGLTest = GLFixture;

TEST_F(VCBitmapGLTest, ManagedPictureLoadsLazilyDrawsUprightAndReloadsAfterTexturesAreDropped)
{
    // 20 x 10, top half red, bottom half blue; bottom-up pixels.
    std::vector<uint8_t> p;
    for (int row = 0; row < 10; ++row)
        for (int x = 0; x < 20; ++x) {
            const uint32_t c = row < 5 ? Blue : Red;
            p.insert(p.end(), { uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16) });
        }
    TempDir dir;
    {
        // Scoped so that only the saved file outlives the source bitmap.
        VCBitmap source;
        ASSERT_TRUE(source.CreateFromPixels(p.data(), 20, 10, false, false));
        ASSERT_TRUE(source.SaveToFile(dir / "Banner.PNG"));
    }
    glesDisplay::npotSupported = false; // 32 x 16 texture: the placement rule matters

    VCBitmapManager manager;
    VCBitmap* b = manager.GetBitmap(dir / "Banner.PNG");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->surface, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        display->Clear(Black);
        ASSERT_TRUE(display->DrawSurface(b->GetSurface(), 30, 40));
        EXPECT_EQ(static_cast<glesSurface*>(b->surface.get())->textureHeight, 16);
        // Drawn at (30, 40), the picture covers x 30..49 and y 40..49: red down to y 44, blue from
        // 45, and 50 is just outside.
        EXPECT_EQ(Pixel(30, 40), Red);
        EXPECT_EQ(Pixel(49, 44), Red);
        EXPECT_EQ(Pixel(30, 45), Blue);
        EXPECT_EQ(Pixel(49, 49), Blue);
        EXPECT_EQ(Pixel(50, 45), Black);
        EXPECT_EQ(Pixel(30, 50), Black);
        // With no pixels kept and the surface dropped below, round two has to load the picture
        // again.
        EXPECT_TRUE(b->pixels.empty());
        manager.ReleaseTextures();
        EXPECT_EQ(b->surface, nullptr);
    }
}
