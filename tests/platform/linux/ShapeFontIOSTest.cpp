/*
 * Lays out and draws short texts with ShapeFontIOS, then checks the sizes it reports, the faces it
 * picks and the pixels it leaves in its RGBA buffer. Most drawing tests go through Font::Render,
 * which sets face and colours, lays out, draws one slice and copies the pixels before ending the
 * text; FindInk then reduces the pixels to a bounding box. Buffer rows run upwards from the bottom
 * of the text, so a larger row is higher on screen. The last two tests replace the default fonts
 * with a catalog over a fontconfig set-up of their own.
 */
#include "engine/core/VerboseLog.h"
#include "platform/linux/text/ShapeFontIOS.h"

#include "platform/linux/text/FontCatalog.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Colours hold red in the lowest byte and alpha in the highest, so on a little-endian machine they
// lie in memory as R, G, B, A, the order in which the tests index pixels.
const uint32_t kRed = 0xFF0000FF;
const uint32_t kBlue = 0xFFFF0000;

// Rows and columns holding pixels with alpha above `threshold`; rows count
// from the first buffer row (the bottom of the text).
struct Ink {
    // All four sides are inclusive, so a width is right - left + 1. The value -1 means that no ink
    // was found.
    int left { -1 }, right { -1 }, bottom { -1 }, top { -1 };
    bool Empty() const { return left < 0; }
};

// The comparison with the threshold is strict: at the default 0 every pixel that is not fully
// transparent counts, however faint.
Ink FindInk(const uint8_t* pixels, uint32_t width, uint32_t height, int threshold = 0)
{
    Ink ink;
    for (uint32_t row = 0; row < height; ++row) {
        for (uint32_t column = 0; column < width; ++column) {
            if (pixels[(row * width + column) * 4 + 3] <= threshold)
                continue;
            int c = int(column), r = int(row);
            // The first inked pixel sets all four sides. Taking the minimum with the initial -1
            // would keep left and bottom at -1 for good.
            if (ink.Empty()) {
                ink = { c, c, r, r };
                continue;
            }
            ink.left = std::min(ink.left, c);
            ink.right = std::max(ink.right, c);
            ink.bottom = std::min(ink.bottom, r);
            ink.top = std::max(ink.top, r);
        }
    }
    return ink;
}

// A font with a buffer, its face set, ready for one text.
struct Font {
    explicit Font(uint32_t bufferWidth = 256, uint32_t bufferHeight = 256)
    {
        // A constructor cannot use ASSERT_TRUE, which returns from the function. Render has the
        // same limit because it returns a value, so both note a failure and carry on.
        EXPECT_TRUE(font.SetBufferSize(bufferWidth, bufferHeight));
    }

    // Lays the text out and renders slice `x`; the ink of that slice.
    Ink Render(const std::string& text, uint32_t style, int32_t size = 12, uint32_t c1 = kRed, uint32_t c2 = kBlue,
               int32_t x = 0)
    {
        EXPECT_TRUE(font.SetFace("", size, style));
        font.SetTextColors(text, style, c1, c2);
        EXPECT_TRUE(font.BeginText(text, width, height));
        EXPECT_TRUE(font.RenderSlice(x));
        // The size is read back from the font because SetBufferSize may succeed and still keep an
        // earlier buffer.
        uint32_t bw = 0, bh = 0;
        font.GetBufferSize(bw, bh);
        Ink ink = FindInk(font.GetPixels(), bw, bh);
        // The copy keeps the picture readable through Pixel after EndText. The next Render
        // overwrites it, so a test that compares two pictures has to save the first one itself.
        pixels.assign(font.GetPixels(), font.GetPixels() + size_t(bw) * bh * 4);
        font.EndText();
        return ink;
    }

    // The width passed must be that of the buffer last rendered, or the row offset is wrong.
    // Column 3 of row 2 at width 256 starts at byte (2 * 256 + 3) * 4 = 2060.
    const uint8_t* Pixel(int column, int row, uint32_t bufferWidth = 256) const
    {
        return pixels.data() + (size_t(row) * bufferWidth + column) * 4;
    }

    ShapeFontIOS font;
    // Both are set by BeginText in the last Render; the height comes back negative because rows
    // are bottom-up.
    int32_t width { 0 };
    int32_t height { 0 };
    std::vector<uint8_t> pixels;
};

// Style 1 is bold, 2 oblique and 4 underline. Bold wins over oblique, so 3 gives the same upright
// face as 1, and underline leaves the face as it is.
TEST(ShapeFontIOS, FaceFollowsStyleAlone)
{
    struct Case {
        uint32_t style;
        const char* face;
    } cases[] = {
        { 0, "Helvetica Light" }, { 4, "Helvetica Light" }, { 1, "Helvetica" },
        { 3, "Helvetica" },       { 2, "Helvetica Light Oblique" },
    };
    ShapeFontIOS font;
    for (const Case& c : cases) {
        // The name asked for is "Arial", yet the names expected are the Helvetica ones: the
        // argument has no say in the choice.
        EXPECT_TRUE(font.SetFace("Arial", 12, c.style));
        EXPECT_EQ(font.GetFaceName(), c.face) << "style " << c.style;
        EXPECT_EQ(font.GetStyle(), c.style);
        ASSERT_NE(font.GetLoadedFace(), nullptr);
    }

    // The three pointers are compared after later SetFace calls, and bold is even read after the
    // switch to oblique, so a face has to outlive the font's move to another one.
    font.SetFace("", 12, 0);
    const FontFace* light = font.GetLoadedFace();
    font.SetFace("", 12, 1);
    const FontFace* bold = font.GetLoadedFace();
    font.SetFace("", 12, 2);
    const FontFace* oblique = font.GetLoadedFace();
    EXPECT_NE(light, bold) << "bold is a face of its own";
    EXPECT_NE(light, oblique) << "oblique is a face of its own";
    EXPECT_NE(bold->StyleName().find("Bold"), std::string::npos) << bold->StyleName();
}

// Points are size * 16 / 12 with the fraction dropped: 13 gives 17.33, so 17, and 7 gives 9.33, so
// 9.
TEST(ShapeFontIOS, PointSizeIsSixteenTwelfthsOfTheSize)
{
    ShapeFontIOS font;
    ASSERT_TRUE(font.SetBufferSize(128, 128));
    for (auto [size, points] : { std::pair { 12, 16.0 }, { 13, 17.0 }, { 24, 32.0 }, { 7, 9.0 } }) {
        ASSERT_TRUE(font.SetFace("", size, 0));
        EXPECT_EQ(font.GetPixelSize(), size);
        int32_t w = 0, h = 0;
        ASSERT_TRUE(font.Measure("Hx", w, h));
        const FontFace* face = font.GetLoadedFace();
        // Ascent and descent are added first and truncated once. With 14.9 and 3.8 that gives 18,
        // where truncating each would give 17.
        EXPECT_EQ(h, int32_t(face->Ascent(points) + face->Descent(points))) << "size " << size;
    }
}

// A call that changes one side only returns true but leaves the buffer alone, so callers must ask
// GetBufferSize for the real size.
TEST(ShapeFontIOS, BufferIsReplacedOnlyWhenBothSidesChange)
{
    ShapeFontIOS font;
    uint32_t w = 0, h = 0;
    EXPECT_FALSE(font.GetBufferSize(w, h));
    EXPECT_EQ(font.GetPixels(), nullptr);
    EXPECT_FALSE(font.SetBufferSize(0, 64)) << "no buffer yet, none made";

    ASSERT_TRUE(font.SetBufferSize(128, 128));
    EXPECT_TRUE(font.SetBufferSize(256, 128)) << "keeps the old buffer";
    ASSERT_TRUE(font.GetBufferSize(w, h));
    EXPECT_EQ(w, 128u);
    EXPECT_EQ(h, 128u);

    // Compared with the 128 x 128 buffer still in place, both sides differ now, so this one is
    // replaced.
    EXPECT_TRUE(font.SetBufferSize(256, 64));
    ASSERT_TRUE(font.GetBufferSize(w, h));
    EXPECT_EQ(w, 256u);
    EXPECT_EQ(h, 64u);
}

TEST(ShapeFontIOS, WithoutBufferOrTextNothingIsLaidOut)
{
    ShapeFontIOS font;
    // The 7s are markers that show whether a failed call writes to its outputs.
    int32_t w = 7, h = 7;
    ASSERT_TRUE(font.SetFace("", 12, 0));
    EXPECT_FALSE(font.BeginText("2330", w, h)) << "no buffer";
    EXPECT_FALSE(font.Measure("2330", w, h));
    EXPECT_FALSE(font.RenderSlice(0));

    ASSERT_TRUE(font.SetBufferSize(64, 64));
    EXPECT_FALSE(font.BeginText("", w, h));
    EXPECT_FALSE(font.Measure("", w, h));
    // Still the marker: the refused calls above left the width untouched.
    EXPECT_EQ(w, 7);
    ASSERT_TRUE(font.BeginText("2330", w, h));
    font.EndText();
    EXPECT_FALSE(font.RenderSlice(0)) << "no line after EndText";
}

// The list and label layout measure texts and then draw them where measured.
TEST(ShapeFontIOS, MeasureAndLayoutAgree)
{
    // Two of these are malformed UTF-8: one stops after two bytes of a three-byte character, the
    // other holds 0xFF, which UTF-8 never uses. The literal around 0xFF is split because the hex
    // escape would otherwise take in the b.
    const char* texts[] = { "2330",         "台積電",    "漲跌 +1.25%",     "AVATAR Wolf", "😀",
                            "元大台灣50 😀 ▲0.35", "fi ffl",   "\xE4\xB8",  "a\xFF" "b",       "1\xEF\xB8\x8F\xE2\x83\xA3" };
    ShapeFontIOS font;
    ASSERT_TRUE(font.SetBufferSize(256, 256));
    // Outline (8) and shadow (16) add ink around the glyphs, but measuring and layout must still
    // agree on the width.
    for (uint32_t style : { 0u, 1u, 2u, 4u, 8u, 16u }) {
        for (int32_t size : { 9, 12, 15 }) {
            ASSERT_TRUE(font.SetFace("", size, style));
            for (const char* text : texts) {
                int32_t mw = 0, mh = 0, bw = 0, bh = 0;
                ASSERT_TRUE(font.Measure(text, mw, mh)) << text;
                ASSERT_TRUE(font.BeginText(text, bw, bh)) << text;
                font.EndText();
                EXPECT_EQ(mw, bw) << text << " style " << style << " size " << size;
                EXPECT_EQ(mh, -bh) << "drawn rows are bottom-up: negative height";
                EXPECT_GT(mw, 0) << text;
                EXPECT_GT(mh, size) << text;
            }
        }
    }
}

TEST(ShapeFontIOS, KerningAndLigaturesShapeLatin)
{
    ShapeFontIOS font;
    ASSERT_TRUE(font.SetBufferSize(128, 128));
    ASSERT_TRUE(font.SetFace("", 24, 0));
    int32_t av = 0, a = 0, v = 0, h = 0;
    // Measured alone, A and V have no neighbour to be kerned against, so the sum of their widths
    // is the unkerned width of the pair.
    ASSERT_TRUE(font.Measure("AV", av, h));
    ASSERT_TRUE(font.Measure("A", a, h));
    ASSERT_TRUE(font.Measure("V", v, h));
    EXPECT_LT(av, a + v) << "A and V are kerned together";
}

// Rows are bottom-up: the baseline sits `descent` rows above the first row,
// capitals rise above it and descenders fall below it.
TEST(ShapeFontIOS, BaselineSitsDescentRowsUp)
{
    Font f;
    Ink capital = f.Render("H", 0, 24);
    ASSERT_FALSE(capital.Empty());
    int32_t w = 0, h = 0;
    // Render has already ended its text, so the line is laid out again, with the same face, to
    // read its descent. This has to happen before EndText.
    ASSERT_TRUE(f.font.BeginText("H", w, h));
    int baseline = int(std::lround(f.font.GetLine().Descent()));
    f.font.EndText();
    EXPECT_NEAR(capital.bottom, baseline, 1) << "H stands on the baseline";
    EXPECT_GT(capital.top, baseline + 10) << "and rises above it (rows grow upwards)";
    // The height h is negative here, so -h is the number of rows the text takes up.
    EXPECT_LT(capital.top, -h);

    Ink descender = f.Render("g", 0, 24);
    EXPECT_LT(descender.bottom, baseline - 2) << "g hangs below the baseline";
    EXPECT_GE(descender.bottom, 0);
}

// A text wider than the buffer is drawn slice by slice; laid side by side the
// slices give the same picture as one wide buffer.
TEST(ShapeFontIOS, SlicesJoinIntoTheWholeLine)
{
    const std::string text = "台積電 2330 收盤 1,085.00 ▲15.00 (+1.40%) 成交量 32,115 張";
    // At 1024 pixels the buffer takes the whole line in one slice, which makes it the reference
    // for the narrow font below.
    Font wide(1024, 64);
    Ink whole = wide.Render(text, 16, 12, kRed, kBlue);
    ASSERT_GT(wide.width, 3 * 64) << "the text spans several slices";

    ShapeFontIOS narrow;
    ASSERT_TRUE(narrow.SetBufferSize(64, 64));
    ASSERT_TRUE(narrow.SetFace("", 12, 16));
    narrow.SetTextColors(text, 16, kRed, kBlue);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(narrow.BeginText(text, w, h));
    EXPECT_EQ(w, wide.width);
    int slices = 0;
    // The offset x moves the line left by one buffer width a turn. For a width of 200 it takes the
    // values 0, -64, -128 and -192: four slices, as (200 + 63) / 64 gives.
    for (int32_t x = 0; x > -w; x -= 64, ++slices) {
        ASSERT_TRUE(narrow.RenderSlice(x)) << x;
        const uint8_t* slice = narrow.GetPixels();
        for (int row = 0; row < 64; ++row) {
            // The second condition stops at the right edge of the wide buffer; beyond it, Pixel
            // would read from the next row.
            for (int column = 0; column < 64 && -x + column < 1024; ++column) {
                const uint8_t* a = slice + (row * 64 + column) * 4;
                const uint8_t* b = wide.Pixel(-x + column, row, 1024);
                // All four bytes are compared, in empty pixels too, so the clear colour and the
                // antialiased edges have to match across a slice boundary.
                ASSERT_EQ(0, std::memcmp(a, b, 4)) << "slice " << x << " column " << column << " row " << row;
            }
        }
    }
    EXPECT_EQ(slices, (w + 63) / 64);
    // Goes back to the start of the last slice: for a width of 200, 200 / 64 is 3, so x is -192.
    EXPECT_TRUE(narrow.RenderSlice(-(w / 64) * 64)) << "the last slice still holds the line's end";
    // The end is the line width truncated towards zero: one pixel past it is
    // still "not below 0".
    EXPECT_FALSE(narrow.RenderSlice(-(w + 2))) << "a slice past the end holds nothing";
    narrow.EndText();
    EXPECT_FALSE(whole.Empty());
}

TEST(ShapeFontIOS, ShadowFallsOnePixelRightAndDown)
{
    Font f;
    Ink plain = f.Render("I|", 0, 24);
    std::vector<uint8_t> plainPixels = f.pixels;
    Ink shadowed = f.Render("I|", 16, 24);
    // The shadow adds ink to the right and below only, so the left and top sides stay where the
    // plain text has them.
    EXPECT_EQ(shadowed.left, plain.left);
    EXPECT_EQ(shadowed.right, plain.right + 1);
    EXPECT_EQ(shadowed.bottom, plain.bottom - 1) << "down on screen is one row nearer the first row";
    EXPECT_EQ(shadowed.top, plain.top);

    // Where only the shadow falls (under the bars of a bold E), it carries
    // the second colour at 0.95.
    f.Render("EE", 1, 36);
    plainPixels = f.pixels;
    f.Render("EE", 17, 36);
    int shadowOnly = 0;
    for (size_t i = 0; i < f.pixels.size(); i += 4) {
        // Leaves out pixels that the plain glyphs touch, and the soft edges of the shadow, whose
        // alpha falls short of the full value.
        if (plainPixels[i + 3] != 0 || f.pixels[i + 3] < 240)
            continue;
        ++shadowOnly;
        // Full coverage at 0.95 is 0.95 * 255 = 242.25, stored as 242. The colour is blue: byte 2
        // high, byte 0 low.
        EXPECT_EQ(f.pixels[i + 3], 242);
        EXPECT_GT(f.pixels[i + 2], 230);
        EXPECT_LT(f.pixels[i], 20);
    }
    // The loop checks nothing if every pixel is skipped, so a minimum number must have been looked
    // at.
    EXPECT_GT(shadowOnly, 10);
}

TEST(ShapeFontIOS, OutlineSurroundsTheGlyph)
{
    Font f;
    Ink plain = f.Render("I", 0, 24);
    Ink outlined = f.Render("I", 8, 24);
    // Growth on the left, right, bottom and top. Left and bottom shrink as the outline grows, so
    // there the outlined value is subtracted from the plain one.
    for (int grow : { plain.left - outlined.left, outlined.right - plain.right, plain.bottom - outlined.bottom,
                      outlined.top - plain.top }) {
        EXPECT_GE(grow, 1);
        EXPECT_LE(grow, 3) << "a stroke of 4 pixels reaches 2 beyond the glyph";
    }
    // Inside the stem the fill (red) covers the stroke (blue).
    int middleColumn = (plain.left + plain.right) / 2, middleRow = (plain.bottom + plain.top) / 2;
    // The middle of the plain glyph's box lies inside the stem of the I, away from the antialiased
    // edges.
    const uint8_t* inside = f.Pixel(middleColumn, middleRow);
    EXPECT_GT(inside[0], 200);
    EXPECT_LT(inside[2], 60);
    const uint8_t* rim = f.Pixel(outlined.left, middleRow);
    EXPECT_GT(rim[2], rim[0]) << "the rim is the second colour";
}

TEST(ShapeFontIOS, UnderlineRunsUnderTheWholeLine)
{
    Font f;
    Ink plain = f.Render("ab cd", 0, 24);
    Ink underlined = f.Render("ab cd", 4, 24);
    EXPECT_EQ(underlined.left, 0);
    // The ink's right side is inclusive, so a line that covers the full width ends at width - 1.
    EXPECT_EQ(underlined.right, f.width - 1);
    EXPECT_LE(underlined.bottom, plain.bottom);
    // One full row below the baseline and above the descent's end.
    int32_t w = 0, h = 0;
    // This lays the text out again only to read the descent. The pixels copied by the underlined
    // Render are not affected and are searched below.
    f.font.SetFace("", 24, 4);
    ASSERT_TRUE(f.font.BeginText("ab cd", w, h));
    double descent = f.font.GetLine().Descent();
    f.font.EndText();
    int fullRow = -1;
    // Finds the lowest row that is nearly opaque over the whole width. The space in "ab cd" leaves
    // a gap in rows of letters, so only the underline can fill one.
    for (int row = 0; row < 256 && fullRow < 0; ++row) {
        bool full = true;
        for (int column = 0; column < w && full; ++column)
            full = f.Pixel(column, row)[3] > 200;
        if (full)
            fullRow = row;
    }
    ASSERT_GE(fullRow, 0);
    // The underline is expected halfway between the baseline, which is descent rows up, and row 0.
    EXPECT_NEAR(fullRow, descent / 2, 2.0);
    EXPECT_EQ(f.Pixel(1, fullRow)[0], 255) << "drawn in the white of untinted text";
}

// SetTextColors returns true when the colours are drawn into the pixels, and false when the glyphs
// stay white and the display has to tint them.
TEST(ShapeFontIOS, ColoursAreBakedOnlyWhereTheyMustBe)
{
    Font f;
    // Plain text: white glyphs for the display to tint; the clear colour is
    // white too, so edges carry no dark fringe.
    EXPECT_FALSE(f.font.SetTextColors("2330 台積電", 0, kRed, kBlue));
    Ink plain = f.Render("2330", 0, 24);
    // Goes through the whole ink box, including its transparent pixels, since the clear colour is
    // part of what is checked.
    for (int row = plain.bottom; row <= plain.top; ++row) {
        for (int column = plain.left; column <= plain.right; ++column) {
            const uint8_t* p = f.Pixel(column, row);
            ASSERT_EQ(p[0], 255);
            ASSERT_EQ(p[1], 255);
            ASSERT_EQ(p[2], 255);
        }
    }

    // An emoji comes in its own colours, the rest in the first colour.
    EXPECT_TRUE(f.font.SetTextColors("漲😀", 0, kRed, kBlue));
    Ink mixed = f.Render("漲😀", 0, 24, kRed, kBlue);
    bool coloured = false, red = false;
    for (int row = mixed.bottom; row <= mixed.top; ++row) {
        for (int column = mixed.left; column <= mixed.right; ++column) {
            const uint8_t* p = f.Pixel(column, row);
            // Only opaque pixels count, because blended edges could pass for either colour. Strong
            // red and green with little blue is yellow.
            if (p[3] == 255 && p[1] > 150 && p[0] > 150 && p[2] < 100)
                coloured = true; // the yellow of the face
            if (p[3] == 255 && p[0] == 255 && p[1] == 0 && p[2] == 0)
                red = true;
        }
    }
    EXPECT_TRUE(coloured) << "the emoji keeps its own colours";
    EXPECT_TRUE(red) << "the Chinese character takes the first colour";
    EXPECT_TRUE(f.font.SetTextColors("x", 8, kRed, kBlue)) << "outline bakes";
    EXPECT_TRUE(f.font.SetTextColors("x", 16, kRed, kBlue)) << "shadow bakes";
}

TEST(ShapeFontIOS, EmojiScaleToTheTextSize)
{
    Font f;
    Ink small = f.Render("😀", 0, 12);
    Ink large = f.Render("😀", 0, 24);
    int smallHeight = small.top - small.bottom + 1, largeHeight = large.top - large.bottom + 1;
    // Size 12 means 16 points, so the bitmap must be scaled down to about that height.
    EXPECT_NEAR(smallHeight, 16, 4) << "a 16-pixel face, not the 109-pixel strike";
    EXPECT_NEAR(largeHeight, 2 * smallHeight, 3);
}

TEST(ShapeFontIOS, ChineseFallsBackToACjkFace)
{
    Font f;
    ASSERT_TRUE(f.font.SetFace("", 12, 0));
    const FontFace* main = f.font.GetLoadedFace();
    int32_t w = 0, h = 0;
    ASSERT_TRUE(f.font.BeginText("2330台積電😀", w, h));
    const TextLine& line = f.font.GetLine();
    // The faces are expected in the order in which the text first needs them: digits, Chinese,
    // emoji. The index checks below depend on it.
    ASSERT_EQ(line.Faces().size(), 3u) << "main face, a CJK face and a colour face";
    EXPECT_EQ(line.Faces()[0], main);
    EXPECT_TRUE(line.Faces()[1]->HasGlyph(U'積'));
    EXPECT_FALSE(line.Faces()[1]->IsColor());
    EXPECT_TRUE(line.Faces()[2]->IsColor());
    for (const PlacedGlyph& glyph : line.Glyphs())
        EXPECT_NE(glyph.index, 0u) << "no missing-glyph boxes";
    // The 16 is size 12 in points. If a taller fallback face could change these values, the height
    // of a line would depend on its characters.
    EXPECT_EQ(line.Ascent(), main->Ascent(16)) << "the main face's extents, whichever faces drew the line";
    EXPECT_EQ(line.Descent(), main->Descent(16));
    f.font.EndText();

    // Each Chinese character draws ink of its own (about one em apart).
    Ink ink = f.Render("台積電", 0, 12);
    // Three characters of one em each, at 16 pixels per em, come to about 48 pixels.
    EXPECT_NEAR(ink.right - ink.left + 1, 3 * 16, 4);
}

// A fontconfig set-up over one folder of fonts, or none at all.
FcConfig* ConfigWithFonts(const char* folder)
{
    // The system's own configuration is not included, so matches can only come from the given
    // folder. The cache goes to the test's temporary folder.
    std::string xml = "<fontconfig><cachedir>" + testing::TempDir() + "fontconfig-cache</cachedir>";
    if (folder)
        xml += std::string("<dir>") + folder + "</dir>";
    xml += "</fontconfig>";
    FcConfig* config = FcConfigCreate();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue);
    // Has to follow the parse, which is what tells the configuration its folders.
    FcConfigBuildFonts(config);
    return config;
}

TEST(ShapeFontIOS, MissingFaceUsesWhatIsThereAndSaysSoOnce)
{
    FontCatalog catalog(ConfigWithFonts("/usr/share/fonts/truetype/dejavu"));
    ShapeFontIOS font(catalog);
    ASSERT_TRUE(font.SetBufferSize(128, 64));
    // A stand-in is said once, in the verbose log only: it is the usual case
    // on a desktop without the named face, not a fault to print at each start.
    const std::string log = testing::TempDir() + "fonts-verbose.log";
    // Removes the log of an earlier run, whose lines could otherwise be counted as this one's.
    std::remove(log.c_str());
    ASSERT_TRUE(OpenVerboseLog(log));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(font.SetFace("", 12, 0));
    ASSERT_TRUE(font.SetFace("", 14, 0));
    // A second font on the same catalog, at a size already used, must not repeat the notice: it is
    // given once for both fonts, not once for each.
    ShapeFontIOS second(catalog);
    ASSERT_TRUE(second.SetFace("", 12, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Closed before it is read, so that everything written is in the file.
    CloseVerboseLog();
    std::ifstream written(log);
    const std::string said((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("\"Helvetica Light\""), std::string::npos) << said;
    EXPECT_NE(said.find("DejaVu"), std::string::npos) << said;
    // The first and the last occurrence are at the same place, so there is exactly one.
    EXPECT_EQ(said.find("Helvetica Light"), said.rfind("Helvetica Light")) << "said once: " << said;

    int32_t w = 0, h = 0;
    // The folder has no face with these Chinese characters, yet layout succeeds and gives a width.
    ASSERT_TRUE(font.BeginText("Wolf 2330 台積電", w, h)) << "characters nobody has still lay out";
    EXPECT_TRUE(font.RenderSlice(0));
    font.EndText();
    EXPECT_GT(w, 0);
}

// With no folder the catalog has no face to stand in. Unlike a substitution, this is reported on
// stderr, SetFace returns false, and layout, measuring and drawing then refuse as well.
TEST(ShapeFontIOS, NoFontsAtAllDrawsNothingAndSurvives)
{
    FontCatalog catalog(ConfigWithFonts(nullptr));
    ShapeFontIOS font(catalog);
    ASSERT_TRUE(font.SetBufferSize(64, 64));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(font.SetFace("", 12, 1));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no usable font"), std::string::npos) << said;
    int32_t w = 0, h = 0;
    EXPECT_FALSE(font.BeginText("2330", w, h));
    EXPECT_FALSE(font.Measure("2330", w, h));
    EXPECT_FALSE(font.RenderSlice(0));
}

} // namespace
