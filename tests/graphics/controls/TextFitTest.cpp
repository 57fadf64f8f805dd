// A text wider than its room, in a label or a list cell, is drawn whole and
// smaller, never below the size shown 9 pixels tall; one that fits keeps its
// size.
#include "RecordingDisplay.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"

#include <gtest/gtest.h>

namespace {

struct TextFitTest : ::testing::Test {
    ~TextFitTest() override { display.SetTextScale(1, 1); }

    // The size each text was drawn at, measured as the display drew it.
    struct Drawn {
        int32_t width { -1 };
        int32_t height { -1 };
    };
    Drawn Find(const std::string& text)
    {
        Drawn drawn;
        for (const auto& call : display.Only("text"))
            if (call.text == text) {
                drawn.width = call.textWidth;
                drawn.height = call.textHeight;
            }
        return drawn;
    }

    ScopedRecordingDisplay scoped;
    RecordingDisplay& display { scoped.display };
};

// Figures as the screens write them: a cut would drop digits.
const std::string kLong = "1,234,567,890.12";           // 16 characters
const std::string kLonger = "1,234,567,890,123,456.78"; // 24
const std::string kShort = "12.34";

} // namespace

TEST_F(TextFitTest, AListCellShrinksATextThatDoesNotFitAndKeepsOneThatDoes)
{
    // A column of 100 less the padding leaves 96; the test font is 0.6 em a
    // figure, so 9 pixels draw a figure 5 wide.
    struct Case {
        float scale;
        int32_t fontSize;
        const std::string& text;
        int32_t height; // as drawn; 0: smaller than the list's font
        int fits;       // the drawn text within its room; -1: either
    } cases[] = {
        { 1.0f, 20, kLong, 0, 1 },
        // 120 wide at 9 pixels: it stops there and runs past its cell.
        { 1.0f, 20, kLonger, 9, 0 },
        // The floor is 9 window pixels at any scale: a size of 12 here.
        { 0.75f, 20, kLonger, 9, 0 },
        // A font drawn smaller than 9 already is left as it is.
        { 0.5f, 14, kLonger, 7, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.fontSize) + " " + c.text);
        display.SetTextScale(c.scale, c.scale);
        display.calls.clear();
        VCFontStyle font;
        font.FontSize = c.fontSize;
        VCListBox list;
        list.LoadProperties({ VCProperty("Width", 200), VCProperty("Height", 200), VCProperty("Font", font) },
                            std::string());
        list.SetHeaders({ "", "" });
        list.ColumnWidths = { 100, 100 };
        list.SetItems({ c.text, kShort });
        list.Update();
        list.Draw();
        const Drawn whole = Find(c.text);
        ASSERT_GT(whole.width, 0) << "the long figure is not drawn whole";
        if (c.height > 0) {
            EXPECT_EQ(whole.height, c.height);
        } else {
            EXPECT_LT(whole.height, int32_t(float(c.fontSize) * c.scale));
        }
        if (c.fits >= 0) {
            EXPECT_EQ(whole.width <= 100 - list.TextPadding, c.fits == 1) << whole.width;
        }
        // The short one keeps the list's size.
        EXPECT_EQ(Find(kShort).height, int32_t(float(c.fontSize) * c.scale));
    }
}

TEST_F(TextFitTest, ALabelShrinksItsCaptionToItsWidthAndNoFurtherThanNeeded)
{
    VCLabel label;
    label.Font.FontSize = 20;
    label.Width = 100;
    label.Height = 30;
    label.Caption = kLong;
    label.Draw();
    const Drawn shrunk = Find(kLong);
    ASSERT_GT(shrunk.width, 0);
    EXPECT_LE(shrunk.width, 100);
    // One size larger would not have fitted.
    int32_t w = 0, h = 0;
    display.SetFont(label.Font.FontName, shrunk.height + 1, 0);
    display.MeasureText(kLong, w, h);
    EXPECT_GT(w, 100);

    display.calls.clear();
    label.Caption = kShort;
    label.Draw();
    EXPECT_EQ(Find(kShort).height, 20);
}

// A label that shrinks its caption stops at the size drawn 9 window pixels
// tall when it may shorten it (a name): past that the name is cut and ends in
// "…" within the label. A figure (no shortening) shrinks on and stays whole.
TEST_F(TextFitTest, AShrinkingNameStopsAtNinePixelsAndEndsInAMarkWhileAFigureStaysWhole)
{
    const std::string name = "國泰台灣5G+ 00881", mark = "\u2026";
    struct Case {
        float scale;
        const std::string& text;
        int32_t truncate;
        int32_t width;
        std::string drawn; // "": the text whole
        int32_t height;    // as drawn; 0: under 9 pixels
    } cases[] = {
        // Room enough at a readable size: whole and smaller.
        { 0.75f, name, VCLabel::TRUNCATE_ELLIPSIS, 100, "", 0 },
        // The laptop screen's scale: 9 pixels are a size of 13.
        { 1366.0f / 1920.0f, name, VCLabel::TRUNCATE_ELLIPSIS, 60, "國泰台灣5G+" + mark, 9 },
        { 1.0f, name, VCLabel::TRUNCATE_ELLIPSIS, 50, "國泰台灣5" + mark, 9 },
        // A figure never loses a digit.
        { 1366.0f / 1920.0f, kLonger, VCLabel::TRUNCATE_NONE, 60, "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " " + c.text + " " + std::to_string(c.width));
        display.SetTextScale(c.scale, c.scale);
        display.calls.clear();
        VCLabel label;
        label.Font.FontSize = 20;
        label.Width = c.width;
        label.Height = 30;
        label.CaptionAutoScale = true;
        label.TruncateType = c.truncate;
        label.Caption = c.text;
        label.Draw();
        const std::string want = c.drawn.empty() ? c.text : c.drawn;
        const Drawn drawn = Find(want);
        ASSERT_GT(drawn.width, 0) << "not drawn as " << want;
        EXPECT_LE(drawn.width, c.width);
        if (c.height > 0)
            EXPECT_EQ(drawn.height, c.height);
        else if (c.drawn.empty() && c.truncate == VCLabel::TRUNCATE_NONE)
            EXPECT_LT(drawn.height, kSmallestTextPixels);
        else
            EXPECT_GE(drawn.height, kSmallestTextPixels);
    }
}
