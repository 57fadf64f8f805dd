#include "ControlsGLFixture.h"
#include "graphics/controls/LayoutFixture.h"
#include "support/gl/PixelColours.h"

#include <cstdlib>

namespace {

// Channels within a few steps of each other (blending rounds).
using gltest::Near;

// A GL display with the test font, and the sample layout beside its picture.
struct LayoutGLTest : ControlsGLFixture {
    void SetUp() override
    {
        ControlsGLFixture::SetUp();
        if (HasFatalFailure())
            return;
        layout.SetUp();
    }
    void TearDown() override
    {
        layout.TearDown();
        ControlsGLFixture::TearDown();
    }

    void Frame(VCDesktop& desktop)
    {
        display->Clear(Black);
        desktop.Draw();
    }

    struct : LayoutFixture {
        void TestBody() override { }
    } layout;
};

} // namespace

TEST_F(LayoutGLTest, SampleLayoutDrawsWhereItSays)
{
    VCDesktop desktop;
    VCObjectList list(&desktop);
    ASSERT_TRUE(list.LoadXML(layout.layout)) << list.LastError;
    list.AttachAll();
    desktop.OnMouseMove(180, 130); // the cursor picture follows the pointer
    Frame(desktop);

    const uint32_t background = 0xFF402010;
    if (const char* dump = std::getenv("VC_DUMP_FRAME")) {
        auto rgba = ctx->ReadRect(0, 0, 256, 256);
        if (FILE* f = std::fopen(dump, "wb")) {
            std::fprintf(f, "P6 256 256 255\n");
            for (size_t i = 0; i < rgba.size(); i += 4)
                std::fwrite(&rgba[i], 1, 3, f);
            std::fclose(f);
        }
    }
    EXPECT_EQ(Pixel(5, 5), background);
    EXPECT_EQ(Pixel(199, 149), background);
    EXPECT_EQ(Pixel(201, 151), Black);
    EXPECT_EQ(Pixel(40, 35), Red); // OkButton
    // Its flat bevel: black at 0.8 over red.
    EXPECT_TRUE(Near(Pixel(20, 35), 0xFF000033, 3) || Near(Pixel(21, 35), 0xFF000033, 3)) << std::hex << Pixel(20, 35);
    // The stretched picture: left half red, right half green.
    EXPECT_EQ(Pixel(105, 40), Red);
    EXPECT_EQ(Pixel(135, 40), Green);
    // The faded glyph: 0.8 of the green half over the panel's default grey.
    EXPECT_TRUE(Near(Pixel(153, 23), 0xFF26F226, 4)) << std::hex << Pixel(153, 23);
    // The cursor: the picture at natural size, tinted magenta at half alpha.
    EXPECT_TRUE(Near(Pixel(182, 132), 0xFF201087, 4)) << std::hex << Pixel(182, 132);
    EXPECT_TRUE(Near(Pixel(186, 132), 0xFF201008, 4)) << std::hex << Pixel(186, 132);
    EXPECT_EQ(Pixel(190, 140), background);
}

TEST_F(LayoutGLTest, TooltipAppearsAfterTheDelay)
{
    VCDesktop desktop;
    VCObjectList list(&desktop);
    ASSERT_TRUE(list.LoadXML(layout.layout));
    desktop.CursorPanel->Hide();
    list.AttachAll();
    desktop.OnMouseMove(40, 35);
    // The hint is 6 bytes: 36 x 10 pixels with the test font, above the pointer.
    auto hintPixels = [&] {
        int count = 0;
        for (int x = 41; x < 76; ++x)
            for (int y = 26; y < 35; ++y)
                count += Near(Pixel(x, y), 0xFFBFF2F2, 3);
        return count;
    };
    now += 200;
    Frame(desktop);
    EXPECT_EQ(hintPixels(), 0);
    now += 150;
    Frame(desktop);
    EXPECT_GT(hintPixels(), 30); // the box shows between the dark dots of the text
    EXPECT_TRUE(Near(Pixel(39, 30), 0xFF000033, 3)) << std::hex << Pixel(39, 30); // its frame over the button
}

TEST_F(LayoutGLTest, SavedAndReloadedLayoutDrawsTheSamePixels)
{
    VCDesktop desktop;
    VCObjectList list(&desktop);
    ASSERT_TRUE(list.LoadXML(layout.layout));
    list.AttachAll();
    desktop.OnMouseMove(180, 130);
    Frame(desktop);
    const auto before = ctx->ReadRect(0, 0, 256, 256);
    ASSERT_TRUE(list.SaveXML(layout.dir / "copy.xml", false));
    ASSERT_TRUE(list.SaveBinary(layout.dir / "copy.bin"));

    for (const char* name : { "copy.xml", "copy.bin" }) {
        SCOPED_TRACE(name);
        VCDesktop other;
        VCObjectList copy(&other);
        const std::string path = layout.dir / name;
        ASSERT_TRUE(std::string(name).find("bin") != std::string::npos ? copy.LoadBinary(path) : copy.LoadXML(path));
        copy.AttachAll();
        other.OnMouseMove(180, 130);
        if (std::string(name).find("bin") != std::string::npos) // a tint's colour is not in the binary form
            other.CursorPanel->Hide();
        Frame(other);
        const auto after = ctx->ReadRect(0, 0, 256, 256);
        if (other.CursorPanel->Visible) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(Pixel(40, 35), Red);
            EXPECT_EQ(Pixel(135, 40), Green);
        }
    }
}
