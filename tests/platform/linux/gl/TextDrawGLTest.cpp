#include "graphics/display/gl/GLFixture.h"
#include "platform/linux/text/ShapeFontIOS.h"

#include <algorithm>
#include <string>

namespace {

struct Ink {
    int left { 1 << 30 }, right { -1 }, top { 1 << 30 }, bottom { -1 };
    std::vector<int> columnCounts;
    std::vector<int> rowCounts;
    bool Empty() const { return right < 0; }
};

// Non-black pixels of the window (x, y from the top-left).
Ink FindInk(GLTestContext* ctx)
{
    Ink ink;
    const int w = ctx->Width(), h = ctx->Height();
    std::vector<uint8_t> rgba = ctx->ReadRect(0, 0, w, h);
    ink.columnCounts.assign(w, 0);
    ink.rowCounts.assign(h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            if (p[0] + p[1] + p[2] == 0)
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ++ink.columnCounts[x];
            ++ink.rowCounts[y];
        }
    }
    return ink;
}

// Non-black pixels of window columns [left, right) only.
Ink FindInkIn(GLTestContext* ctx, int left, int right)
{
    Ink all = FindInk(ctx);
    Ink ink;
    for (int x = std::max(left, 0); x < std::min(right, ctx->Width()); ++x) {
        if (all.columnCounts[x] == 0)
            continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
    }
    if (ink.Empty())
        return ink;
    std::vector<uint8_t> rgba = ctx->ReadRect(0, 0, ctx->Width(), ctx->Height());
    for (int y = 0; y < ctx->Height(); ++y)
        for (int x = ink.left; x <= ink.right; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * ctx->Width() + x) * 4];
            if (p[0] + p[1] + p[2] == 0)
                continue;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

struct TextDrawGL : GLFixture {
    void SetUp() override
    {
        GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        display->SetTextBuffer(256, 256, 200);
        display->AddFont(ShapeFontIOS::Create());
        ASSERT_TRUE(display->SetFont("Helvetica", 12, 0));
        display->SetTextColors(White, Black);
    }
};

// The list and label layout place texts by their measured size: the drawn
// text fills that box and nothing outside it.
TEST_F(TextDrawGL, MixedTextIsDrawnWhereMeasured)
{
    const std::string text = "台積電 2330 ▲1.5% 😀";
    int32_t w = 0, h = 0;
    ASSERT_TRUE(display->MeasureText(text, w, h));
    const int x = 20, y = 30;
    display->DrawText(text, x, y);
    Ink ink = FindInk(ctx);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, x);
    EXPECT_LT(ink.right, x + w);
    EXPECT_GE(ink.top, y);
    EXPECT_LT(ink.bottom, y + h);
    EXPECT_LE(ink.left, x + 2) << "the first character starts at the pen";
    EXPECT_GE(ink.right, x + w - 4) << "the emoji ends the line";

    // The emoji keeps its colours; the rest is drawn in the text colour.
    std::vector<uint8_t> rgba = ctx->ReadRect(x, y, w, h);
    bool yellow = false, white = false;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        yellow |= rgba[i] > 180 && rgba[i + 1] > 140 && rgba[i + 2] < 90;
        white |= rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255;
    }
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(white);

    // Measuring again (now from the cache) gives the same box.
    int32_t w2 = 0, h2 = 0;
    ASSERT_TRUE(display->MeasureText(text, w2, h2));
    EXPECT_EQ(w2, w);
    EXPECT_EQ(h2, h);
}

// Labels of one row are centred on its middle line by their measured height
// (as the canvas centres them): a Latin label, a Chinese one and a line
// holding both stand on one baseline, and no glyph is cut by its box.
TEST_F(TextDrawGL, LatinAndChineseLinesShareOneBaseline)
{
    for (uint32_t style : { 0u, 1u }) {
        SCOPED_TRACE(style);
        display->Clear(Black);
        display->SetFont("Helvetica", 18, style);
        const int middle = 40;
        struct Placed {
            int x;
            int32_t w, h;
        };
        auto place = [&](const std::string& text, int x) {
            Placed p { x, 0, 0 };
            EXPECT_TRUE(display->MeasureText(text, p.w, p.h));
            display->DrawText(text, x, middle - p.h / 2);
            return p;
        };
        const Placed latin = place("ETF", 4);
        const Placed chinese = place("說明", 80);
        const Placed mixed = place("ETF說明", 160);
        EXPECT_EQ(latin.h, chinese.h) << "one line height";
        EXPECT_EQ(mixed.h, chinese.h);

        const Ink latinInk = FindInkIn(ctx, latin.x, latin.x + latin.w);
        const Ink chineseInk = FindInkIn(ctx, chinese.x, chinese.x + chinese.w);
        const Ink mixedLatin = FindInkIn(ctx, mixed.x, mixed.x + latin.w);
        const Ink mixedChinese = FindInkIn(ctx, mixed.x + latin.w, mixed.x + mixed.w);
        ASSERT_FALSE(latinInk.Empty() || chineseInk.Empty() || mixedLatin.Empty() || mixedChinese.Empty());
        // Capitals stand on the baseline; Chinese glyphs reach a little below it.
        EXPECT_EQ(latinInk.bottom, mixedLatin.bottom) << "Latin alone and beside Chinese";
        EXPECT_EQ(chineseInk.bottom, mixedChinese.bottom) << "Chinese alone and beside Latin";
        EXPECT_EQ(latinInk.top, mixedLatin.top);
        EXPECT_EQ(chineseInk.top, mixedChinese.top);
        EXPECT_GT(chineseInk.bottom, latinInk.bottom);
        EXPECT_LE(chineseInk.bottom - latinInk.bottom, 4) << "about 0.1 em below the Latin baseline";
        EXPECT_GT(chineseInk.top, middle - chinese.h / 2) << "the Chinese glyphs fit in the box";
        EXPECT_LT(chineseInk.bottom, middle - chinese.h / 2 + chinese.h - 1);
    }
}

// Bottom-up rows come out upright: the bar of a T is at its top.
TEST_F(TextDrawGL, TextStandsUpright)
{
    display->SetFont("Helvetica", 24, 1);
    display->DrawText("T", 10, 10);
    Ink ink = FindInk(ctx);
    ASSERT_FALSE(ink.Empty());
    const int widest = int(std::max_element(ink.rowCounts.begin(), ink.rowCounts.end()) - ink.rowCounts.begin());
    EXPECT_LE(widest, ink.top + 4) << "the widest row is the bar, at the top";
}

// A text wider than the text buffer is drawn as adjacent slices, with no gap
// or overlap where they meet.
TEST_F(TextDrawGL, SlicesMeetWithoutGaps)
{
    display->SetTextBuffer(48, 48, 200);
    const std::string text = "鴻海精密工業股份有限公司成交";
    int32_t w = 0, h = 0;
    ASSERT_TRUE(display->MeasureText(text, w, h));
    ASSERT_GT(w, 3 * 48);
    ASSERT_LT(w, ctx->Width() - 10);
    display->DrawText(text, 4, 40);
    Ink ink = FindInk(ctx);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, 4);
    EXPECT_LT(ink.right, 4 + w);
    EXPECT_GE(ink.right, 4 + w - 4);
    int gap = 0, widestGap = 0;
    for (int column = ink.left; column <= ink.right; ++column) {
        gap = ink.columnCounts[column] ? 0 : gap + 1;
        widestGap = std::max(widestGap, gap);
    }
    EXPECT_LT(widestGap, 6) << "Chinese characters leave no wide empty columns";
}

TEST_F(TextDrawGL, ShadowAndOutlineStayInsideTheBoxWithBakedColours)
{
    for (uint32_t style : { 8u, 16u, 4u }) {
        SCOPED_TRACE(style);
        display->Clear(Black);
        display->SetFont("Helvetica", 16, style);
        display->SetTextColors(Red, Blue);
        const std::string text = "漲停 +9.98%";
        int32_t w = 0, h = 0;
        ASSERT_TRUE(display->MeasureText(text, w, h));
        display->DrawText(text, 8, 8);
        Ink ink = FindInk(ctx);
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.left, 8);
        EXPECT_LT(ink.right, 8 + w);
        EXPECT_GE(ink.top, 8);
        EXPECT_LT(ink.bottom, 8 + h);
        std::vector<uint8_t> rgba = ctx->ReadRect(8, 8, w, h);
        bool red = false;
        for (size_t i = 0; i < rgba.size(); i += 4)
            red |= rgba[i] > 200 && rgba[i + 1] < 40 && rgba[i + 2] < 40;
        EXPECT_TRUE(red) << "the first colour";
    }
}

} // namespace
