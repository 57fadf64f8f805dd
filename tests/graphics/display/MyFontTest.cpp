/*
 * Checks MyFont, which draws texts from a glyph picture described in XML and hands the others to a
 * fallback font. The fixture writes a picture and its description to a temporary directory; the
 * tests load them and look at glyphs, sizes and pixels. The fallback records the calls it gets, so
 * an empty record shows that the picture served a text. The last tests cover the bitmap manager
 * and registration with a display, both reached through process-wide pointers that are reset
 * afterwards.
 */
#include "graphics/display/MyFont.h"

#include "engine/files/IFileSystem.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The fallback: answers with fixed sizes and records what reaches it.
struct RecordingFont : ShapeFont {
    // Buffer calls, Accepts and GetPixels are not recorded, so the expected lists contain just
    // text, face and measuring calls.
    bool SetBufferSize(uint32_t, uint32_t) override { return true; }
    bool SetFace(const std::string& face, int32_t size, uint32_t style) override
    {
        calls.push_back("SetFace " + face + " " + std::to_string(size) + " " + std::to_string(style));
        return true;
    }
    bool BeginText(const std::string& text, int32_t& w, int32_t& h) override
    {
        calls.push_back("BeginText " + text);
        // This size matches no text built from the test glyphs, and Measure answers with another,
        // so a result shows which call produced it. The negative height also differs from the
        // positive one of picture texts.
        w = 40;
        h = -20;
        return true;
    }
    bool RenderSlice(int32_t x) override
    {
        calls.push_back("RenderSlice " + std::to_string(x));
        return true;
    }
    void EndText() override { calls.push_back("EndText"); }
    bool Measure(const std::string& text, int32_t& w, int32_t& h) override
    {
        calls.push_back("Measure " + text);
        w = 33;
        h = 21;
        return true;
    }
    bool Accepts(const std::string&, int32_t) override { return true; }
    const uint8_t* GetPixels() override { return pixels.data(); }
    bool GetBufferSize(uint32_t& w, uint32_t& h) override
    {
        w = 2;
        h = 2;
        return true;
    }

    std::vector<std::string> calls;
    // Sized for the 2 x 2 buffer reported above: 2 * 2 * 4 = 16 bytes.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(16, 7);
};

const uint8_t kBlue[4] = { 0, 0, 255, 255 };
const uint8_t kRed[4] = { 255, 0, 0, 255 };
const uint8_t kGreen[4] = { 0, 255, 0, 255 };

// A 32 x 16 glyph picture: "A" at (0, 0) 10 x 12 in red with a blue top row,
// "B" at (10, 0) 12 x 14 in green; the rest transparent.
std::string WritePicture(const TempDir& dir, const std::string& name)
{
    const int w = 32, h = 16;
    std::vector<uint8_t> rgba(w * h * 4, 0);
    // Pixels are stored top row first with 4 bytes each: (10, 0) starts at byte 40 and (0, 1) at
    // byte 128.
    auto put = [&](int x, int y, const uint8_t* c) { std::copy(c, c + 4, &rgba[(y * w + x) * 4]); };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 10; ++x)
            put(x, y, y == 0 ? kBlue : kRed);
    for (int y = 0; y < 14; ++y)
        for (int x = 10; x < 22; ++x)
            put(x, y, kGreen);
    std::string path = dir / name;
    // Names may include a folder such as "ui/g.png", which has to exist before the picture can be
    // saved.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    EXPECT_TRUE(SavePNGFile(path, w, h, 4, w * 4, rgba.data(), false));
    return path;
}

// The character list holds awkward entries on purpose: B twice, the second time after a blank, a
// UTF-8 character of two bytes, and an entry of blanks alone.
const char* const kDescription = "<Font>"
                                 "<Name>Digits</Name><Size>18</Size><Kerning>2</Kerning>"
                                 "<Bitmap>glyphs.png</Bitmap>"
                                 "<CharSet><C>A 0 0 10 12</C><C>B 0 0 3 3</C><C> B 10 0 12 14</C>"
                                 "<C>\xC3\xA9 0 0 5 5</C><C>   </C></CharSet>"
                                 "<SpaceCharWidth>5</SpaceCharWidth><UnknownCharWidth>7</UnknownCharWidth>"
                                 "</Font>";

// GoogleTest builds a new fixture for each test, so every test starts with its own directory and
// an empty call record. The fallback is a member and outlives the fonts that tests create as
// locals.
struct Fixture : ::testing::Test {
    void SetUp() override
    {
        // The picture lies beside the description, which names it without a folder.
        WritePicture(dir, "fonts/glyphs.png");
        description = dir.Write("fonts/myfont1.xml", kDescription);
    }

    TempDir dir;
    std::string description;
    RecordingFont fallback;
};

using MyFontTest = Fixture;

TEST_F(MyFontTest, LoadsItsDescription)
{
    MyFont font(&fallback);
    ASSERT_TRUE(font.Load(description));
    EXPECT_EQ(font.GetName(), "Digits");
    EXPECT_EQ(font.GetSize(), 18u);
    EXPECT_EQ(font.GetKerning(), 2);
    ASSERT_NE(font.GetBitmap(), nullptr);
    EXPECT_EQ(font.GetBitmap()->width, 32);

    const MyFont::Glyph& a = font.GetGlyph('A');
    EXPECT_EQ(a.code, 'A');
    EXPECT_EQ(a.w, 10);
    EXPECT_EQ(a.h, 12);
    const MyFont::Glyph& b = font.GetGlyph('B');
    EXPECT_EQ(b.x, 10) << "a later line for the same byte wins";
    EXPECT_EQ(b.w, 12);
    EXPECT_EQ(font.GetGlyph(' ').w, 5);
    // There is no entry for z, so it takes the unknown width of 7 and has no height.
    EXPECT_EQ(font.GetGlyph('z').w, 7);
    EXPECT_EQ(font.GetGlyph('z').h, 0);
    EXPECT_EQ(font.GetGlyph(0xC3).w, 7) << "lines for characters of two bytes are ignored";

    // The name alone decides: size 99 is accepted although the description says 18, while a
    // difference in case is refused.
    EXPECT_TRUE(font.Accepts("Digits", 99));
    EXPECT_FALSE(font.Accepts("digits", 18));
}

TEST_F(MyFontTest, MeasuresFromGlyphsAndHandsOtherTextsOn)
{
    MyFont font(&fallback);
    ASSERT_TRUE(font.Load(description));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(font.Measure("AB", w, h));
    EXPECT_EQ(w, 24) << "10 + 2 + 12";
    // The height is that of the tallest glyph, here the larger of 12 and 14.
    EXPECT_EQ(h, 14);
    ASSERT_TRUE(font.Measure("A z", w, h));
    // Kerning goes between neighbours, around the space too, but not after the last character: 26
    // in all.
    EXPECT_EQ(w, 10 + 2 + 5 + 2 + 7);
    // An empty text is refused outright and, as the next check shows, not passed to the fallback.
    EXPECT_FALSE(font.Measure("", w, h));
    EXPECT_TRUE(fallback.calls.empty());

    // One character outside the single-byte range sends the whole text to the fallback, so the
    // width is its 33 and no sum of glyphs.
    ASSERT_TRUE(font.Measure("A\xC3\xA9", w, h));
    EXPECT_EQ(w, 33);
    ASSERT_EQ(fallback.calls.size(), 1u);
    EXPECT_EQ(fallback.calls[0], "Measure A\xC3\xA9");

    // The fallback is asked for Arial, not for the bitmap font's own name; size and style pass
    // through unchanged.
    ASSERT_TRUE(font.SetFace("Digits", 14, 1));
    EXPECT_EQ(fallback.calls.back(), "SetFace Arial 14 1");
}

// Drawn from the picture the text is top-down (positive height) and every
// glyph top-aligned.
TEST_F(MyFontTest, RendersFromThePictureTopDown)
{
    MyFont font(&fallback);
    ASSERT_TRUE(font.Load(description));
    // The buffer has to be set before BeginText for the picture to be used; a later test shows the
    // same text without one.
    ASSERT_TRUE(font.SetBufferSize(64, 32));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(font.BeginText("AB", w, h));
    EXPECT_TRUE(font.UsesBitmap());
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 14);
    ASSERT_TRUE(font.RenderSlice(0));
    uint32_t bw = 0, bh = 0;
    ASSERT_TRUE(font.GetBufferSize(bw, bh));
    EXPECT_EQ(bw, 64u);
    const uint8_t* pixels = font.GetPixels();
    // The buffer is 64 pixels wide with 4 bytes each, so a row takes 256 bytes and (12, 0) starts
    // at byte 48.
    auto at = [&](int x, int y) { return pixels + (y * 64 + x) * 4; };
    EXPECT_EQ(0, memcmp(at(0, 0), kBlue, 4)) << "the picture's top row is the buffer's first";
    EXPECT_EQ(0, memcmp(at(9, 11), kRed, 4));
    EXPECT_EQ(at(9, 12)[3], 0) << "A is 12 rows high";
    EXPECT_EQ(at(10, 0)[3], 0) << "kerning leaves a gap";
    EXPECT_EQ(at(11, 0)[3], 0);
    // B starts at 10 + 2 = 12 and is 12 x 14, so its last pixel is (23, 13) and column 24 is clear
    // again.
    EXPECT_EQ(0, memcmp(at(12, 0), kGreen, 4));
    EXPECT_EQ(0, memcmp(at(23, 13), kGreen, 4));
    EXPECT_EQ(at(24, 0)[3], 0);

    // The next slice starts 8 pixels in.
    ASSERT_TRUE(font.RenderSlice(-8));
    // Everything moves 8 to the left: A's last columns 8 and 9 land on 0 and 1, the gap on 2 and
    // 3, and B on 4. The pointer fetched before is read again, so the buffer must keep its address
    // between slices.
    EXPECT_EQ(0, memcmp(at(1, 0), kBlue, 4));
    EXPECT_EQ(at(2, 0)[3], 0);
    EXPECT_EQ(0, memcmp(at(4, 0), kGreen, 4));
    font.EndText();
    EXPECT_FALSE(font.RenderSlice(0)) << "no text after EndText";
    EXPECT_TRUE(fallback.calls.empty());
}

TEST_F(MyFontTest, OtherTextsGoThroughTheFallbackFromBeginToEnd)
{
    MyFont font(&fallback);
    ASSERT_TRUE(font.Load(description));
    ASSERT_TRUE(font.SetBufferSize(64, 32));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(font.BeginText("台積電", w, h));
    EXPECT_FALSE(font.UsesBitmap());
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, -20);
    EXPECT_TRUE(font.RenderSlice(-64));
    // While a fallback text is open, pixels and buffer size come from the fallback too: its own
    // pointer and a width of 2, not the 64 set above.
    EXPECT_EQ(font.GetPixels(), fallback.pixels.data());
    uint32_t bw = 0, bh = 0;
    ASSERT_TRUE(font.GetBufferSize(bw, bh));
    EXPECT_EQ(bw, 2u);
    font.EndText();
    // Begin, slice and end each arrive once, in order, with the offset unchanged.
    std::vector<std::string> expected = { "BeginText 台積電", "RenderSlice -64", "EndText" };
    EXPECT_EQ(fallback.calls, expected);
}

TEST_F(MyFontTest, WithoutBufferEvenOneByteTextsGoToTheFallback)
{
    MyFont font(&fallback);
    ASSERT_TRUE(font.Load(description));
    int32_t w = 0, h = 0;
    // This text has glyphs for both letters, so the missing buffer is the sole reason it goes to
    // the fallback.
    ASSERT_TRUE(font.BeginText("AB", w, h));
    EXPECT_FALSE(font.UsesBitmap());
    EXPECT_TRUE(font.RenderSlice(0));
    font.EndText();
    std::vector<std::string> expected = { "BeginText AB", "RenderSlice 0", "EndText" };
    EXPECT_EQ(fallback.calls, expected);
}

TEST_F(MyFontTest, DescriptionsThatDoNotLoad)
{
    // The name of a case also becomes its file name. The last description breaks off inside a
    // closing tag.
    struct Case {
        const char* name;
        const char* xml;
    } cases[] = {
        { "no picture", "<F><Name>X</Name><CharSet><C>A 0 0 4 4</C></CharSet></F>" },
        { "missing picture", "<F><Name>X</Name><Bitmap>none.png</Bitmap></F>" },
        { "not XML", "<F><Name>X</Name" },
    };
    for (const Case& c : cases) {
        std::string path = dir.Write(std::string("fonts/") + c.name + ".xml", c.xml);
        MyFont font(&fallback);
        EXPECT_FALSE(font.Load(path)) << c.name;
        // A failed load must not leave a picture behind in the font.
        EXPECT_EQ(font.GetBitmap(), nullptr) << c.name;
    }
    MyFont font(&fallback);
    EXPECT_FALSE(font.Load(dir / "fonts/absent.xml"));
}

TEST_F(MyFontTest, WithoutCharSetEveryCharacterAdvancesAndDrawsNothing)
{
    std::string path = dir.Write("fonts/plain.xml", "<F><Name>P</Name><Bitmap>glyphs.png</Bitmap></F>");
    MyFont font(&fallback);
    ASSERT_TRUE(font.Load(path));
    ASSERT_TRUE(font.SetBufferSize(64, 16));
    int32_t w = 0, h = 0;
    EXPECT_FALSE(font.Measure("A B", w, h)) << "no height";
    // The width is filled in even though the call returns false. The description gives no widths
    // or kerning, so the 36 for three characters comes from defaults.
    EXPECT_EQ(w, 36);
    EXPECT_EQ(h, 0);
    // Unlike Measure, BeginText accepts a text without height, and the slice then leaves the whole
    // buffer transparent.
    ASSERT_TRUE(font.BeginText("AB", w, h));
    ASSERT_TRUE(font.RenderSlice(0));
    const uint8_t* pixels = font.GetPixels();
    for (int i = 0; i < 64 * 16 * 4; ++i)
        ASSERT_EQ(pixels[i], 0);
    font.EndText();
}

TEST_F(MyFontTest, PictureIsListedWithTheCurrentManagerUntilTheFontGoes)
{
    VCBitmapManager manager;
    // The manager has to be current before the font loads, because loading is what lists the
    // picture. The inner scope destroys the font while the manager still exists, so the removal
    // can be observed.
    VCBitmapManager::SetCurrent(&manager);
    {
        MyFont font(&fallback);
        ASSERT_TRUE(font.Load(description));
        VCBitmap* listed = manager.Find("glyphs.png");
        // The manager lists the very bitmap the font holds, not a copy, and the flag marks it as
        // owned elsewhere.
        ASSERT_EQ(listed, font.GetBitmap());
        EXPECT_TRUE(listed->externallyOwned);
    }
    EXPECT_EQ(manager.Find("glyphs.png"), nullptr) << "a deleted font's picture leaves the manager";
    VCBitmapManager::SetCurrent(nullptr);
}

// A display without drawing, enough to register fonts with.
struct ListDisplay : ShapeDisplay {
    bool Init() override { return true; }
    void Shutdown() override {}
    void Clear(uint32_t) override {}
    int32_t BeginFrame() override { return 0; }
    int32_t EndFrame() override { return 0; }
    bool DrawSurface(ShapeSurface*, int32_t, int32_t) override { return false; }
    bool DrawSurfaceRect(ShapeSurface*, const DisplayRect*, const DisplayRect*) override { return false; }
    void DrawLine(int32_t, int32_t, int32_t, int32_t) override {}
    void DrawPolygon(const DisplayPoint*, int32_t) override {}
    void FillRect(int32_t, int32_t, int32_t, int32_t) override {}
    void FillPolygon(const DisplayPoint*, int32_t) override {}
    std::unique_ptr<ShapeSurface> CreateSurface() override { return nullptr; }
};

TEST_F(MyFontTest, LoadBitmapFontsRegistersThoseThatLoad)
{
    dir.Write("ui/myfont1.xml", "<F><Name>One</Name><Bitmap>g.png</Bitmap></F>");
    // The picture named here does not exist, so this font must be skipped without keeping the
    // third from loading.
    dir.Write("ui/myfont2.xml", "<F><Name>Two</Name><Bitmap>missing.png</Bitmap></F>");
    dir.Write("ui/myfont3.xml", "<F><Name>Three</Name><Bitmap>g.png</Bitmap></F>");
    WritePicture(dir, "ui/g.png");

    // LoadBitmapFonts gets no path and finds the descriptions from the current directory. That
    // directory and CurrentDisplay belong to the whole process, so both are put back before the
    // results are checked.
    std::vector<char> saved(4096);
    ASSERT_NE(GetFileSystem()->GetCurrentDir(saved.data(), saved.size()), nullptr);
    ASSERT_EQ(GetFileSystem()->ChangeDir(dir.Path()), 0);
    ListDisplay display;
    // The buffer size is set before the fonts are registered, so that registration can pass it on
    // to them.
    display.SetTextBuffer(128, 64, 200);
    ShapeDisplay* previous = CurrentDisplay;
    CurrentDisplay = &display;
    LoadBitmapFonts(&fallback);
    CurrentDisplay = previous;
    GetFileSystem()->ChangeDir(saved.data());

    std::vector<ShapeFont*> fonts = display.GetFonts();
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_TRUE(fonts[0]->Accepts("Three", 0)) << "the last added is found first";
    EXPECT_TRUE(fonts[1]->Accepts("One", 0));
    uint32_t w = 0, h = 0;
    int32_t tw = 0, th = 0;
    // With a buffer of its own the font opens this text from its picture, so the size read next is
    // the registered 128 and not the fallback's 2.
    fonts[0]->BeginText("x", tw, th);
    ASSERT_TRUE(fonts[0]->GetBufferSize(w, h)) << "registration gave it the display's buffer size";
    EXPECT_EQ(w, 128u);
    fonts[0]->EndText();
}

} // namespace
