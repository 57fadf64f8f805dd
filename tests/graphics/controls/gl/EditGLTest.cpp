/*
 * Draws single-line and rich edits through a desktop into a GL context, then reads pixels back to
 * check them. The fixture adds the system font and a clock that stands still; each test places its
 * controls, clears, draws and counts colours. Expected colours are 0xAABBGGRR words, so a control
 * colour of { 0, 0, 0.25f, 1 } reads as 0xFF400000. CaretX is relative to the control, so the
 * tests add its left edge of 10.
 */
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCRichEdit.h"
#include "graphics/controls/stdtimer.h"
#include "graphics/display/gl/GLFixture.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "support/gl/PixelColours.h"

#include <cstdlib>

namespace {

using gltest::Near;

// SetUp puts this at 1000 and no test here moves it, so whatever is timed through stdtimer stands
// still.
uint64_t g_now = 0;
uint64_t FakeTicks()
{
    return g_now;
}

// Edits drawn with the system text (FreeType through fontconfig).
struct EditGLTest : GLFixture {
    void SetUp() override
    {
        GLFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only; this check keeps the
        // lines below off a display that may not exist.
        if (HasFatalFailure())
            return;
        display->SetTextBuffer(256, 64, 200);
        display->AddFont(ShapeFontIOS::Create());
        g_now = 1000;
        stdtimer::SetTickSource(FakeTicks);
    }
    void TearDown() override
    {
        // Takes FakeTicks out again, or later tests in the same program would keep the stopped
        // clock.
        stdtimer::SetTickSource(nullptr);
        GLFixture::TearDown();
    }
    template<typename T>
    static T* Place(T* c, int x, int y, int w, int h)
    {
        c->Left = x;
        c->Top = y;
        c->Width = w;
        c->Height = h;
        c->Color = { 0, 0, 0.25f, 1 };
        c->BevelStyle = VCPanel::BEVEL_NONE;
        return c;
    }
    // Pixels of a rectangle, top row first.
    std::vector<uint8_t> Area(int x, int y, int w, int h) { return ctx->ReadRect(x, y, w, h); }
    int CountNear(int x, int y, int w, int h, uint32_t colour)
    {
        int count = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                count += Near(Pixel(x + i, y + j), colour, 6) ? 1 : 0;
        return count;
    }
    uint32_t Pixel(int x, int y) { return ctx->ReadPixel(x, y); }
};

} // namespace

TEST_F(EditGLTest, TextCaretAndSelectionAreDrawn)
{
    VCDesktop desktop;
    auto* edit = Place(new VCEdit(), 10, 10, 200, 24);
    edit->AutoSize = false;
    edit->Font.FontSize = 14;
    edit->CaretColor = { 1, 0, 0, 1 };
    desktop.AddPanel(edit);
    edit->SetText("\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB 2330");
    edit->SetFocus();
    // Far past the 14 bytes of text; the checks below hold only if the caret ends up behind the
    // last digit.
    edit->Caret = 9999;
    edit->Update();
    display->Clear(Black);
    desktop.Draw();

    const uint32_t background = 0xFF400000;
    EXPECT_TRUE(Near(Pixel(205, 12), background, 3));
    // The caret: three pixels wide in its colour, right of the text.
    ASSERT_GT(edit->CaretX, 20);
    EXPECT_TRUE(Near(Pixel(10 + edit->CaretX + 1, 20), 0xFF0000FF, 3))
        << std::hex << Pixel(10 + edit->CaretX + 1, 20);
    // Text ink left of the caret, none right of it.
    const int inkLeft = CountNear(10, 10, edit->CaretX, 24, 0xFFFFFFFF);
    EXPECT_GT(inkLeft, 10);
    EXPECT_EQ(CountNear(10 + edit->CaretX + 4, 10, 200 - edit->CaretX - 4, 24, 0xFFFFFFFF), 0);

    // Selecting the first character paints the selection colour behind it.
    edit->SelStart = 0;
    // Offsets count bytes: the first ideograph takes 3 in UTF-8.
    edit->SelEnd = 3;
    display->Clear(Black);
    desktop.Draw();
    const int32_t selected = edit->MeasurePrefix(edit->Text, 3);
    // The colour is CaretColor plus 0.3 a channel, capped at 1: { 1, 0, 0 } gives { 1, 0.3, 0.3 }.
    // The threshold is a sixth of the 24 rows scanned, which leaves room for the glyph's own ink.
    EXPECT_GT(CountNear(11, 10, selected, 24, 0xFF4D4DFF), selected * 4) << "selection rectangle (R + 0.3)";
}

TEST_F(EditGLTest, PasswordFieldDrawsTheMaskNotTheText)
{
    VCDesktop desktop;
    auto* masked = Place(new VCEdit(), 10, 10, 200, 24);
    auto* plain = Place(new VCEdit(), 10, 60, 200, 24);
    for (VCEdit* e : { masked, plain }) {
        e->AutoSize = false;
        e->ShowCaret = false;
        desktop.AddPanel(e);
    }
    masked->PasswordChar = "*";
    // Five characters in seven bytes: a mask drawn per byte would show seven stars and differ from
    // the plain field.
    masked->SetText("s3cr\xE5\xAF\x86");
    plain->SetText("*****");
    display->Clear(Black);
    desktop.Draw();
    EXPECT_EQ(Area(10, 10, 200, 24), Area(10, 60, 200, 24));
    EXPECT_GT(CountNear(10, 10, 200, 24, 0xFFFFFFFF), 0);
}

TEST_F(EditGLTest, RichEditDrawsLinesAndASelectionAcrossThem)
{
    VCDesktop desktop;
    auto* rich = Place(new VCRichEdit(), 10, 10, 180, 120);
    rich->CaretColor = { 0, 0.5f, 0, 1 };
    rich->Editor->CaretColor = rich->SelectionPainter->CaretColor = rich->CaretColor;
    desktop.AddPanel(rich);
    rich->Lines.SetText("first line\nsecond \xE4\xB8\xAD\nthird\n", false);
    rich->WrapAll();
    rich->Update();
    rich->SetFocus();
    rich->SetCurrentLine(0, 2);
    rich->Editor->KeyDown(VKey::Shift);
    rich->Editor->KeyDown(VKey::Down);
    rich->Editor->KeyDown(VKey::Down);
    rich->Editor->KeyUp(VKey::Shift);
    rich->Update();
    display->Clear(Black);
    desktop.Draw();
    const int32_t step = rich->LineHeight;
    ASSERT_GT(step, 8);
    // Lines 0 and 1 painted by the selection painter, line 2 up to the caret
    // by the editor: the selection colour (G 0.8) shows on all three.
    const uint32_t selection = 0xFF4DCC4D;
    for (int line = 0; line < 3; ++line)
        EXPECT_GT(CountNear(10, 10 + line * step, 180, step, selection), 4) << "line " << line;
    EXPECT_EQ(CountNear(10, 10 + 3 * step + 1, 180, 20, selection), 0);
    // Unselected text after the caret on line 2 keeps the text colour.
    const int caretX = 10 + rich->Editor->CaretX + 3;
    EXPECT_GT(CountNear(caretX, 10 + 2 * step, 180 - (caretX - 10), step, 0xFFFFFFFF), 3) << "text";
}
