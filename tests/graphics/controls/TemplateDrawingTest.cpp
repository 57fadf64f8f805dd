/*
 * Draws controls into a recording display and reads back the text calls to see where the text
 * landed. One draw of the label in its own place gives the reference box, and each helper's box is
 * compared with it by offset. Meanwhile a PlaceWatch collects the controls that were moved, and
 * the later tests check that watch itself and apply it to a pressed button.
 */
#include "graphics/controls/TemplateDrawing.h"

#include "RecordingDisplay.h"
#include "TestControls.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/display/Redraw.h"
#include "support/PlaceWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A hidden label template at (100, 200), 40 x 20, reading "template".
std::unique_ptr<VCLabel> Template()
{
    // MakeControl returns a raw pointer from new; the unique_ptr takes ownership of it here.
    std::unique_ptr<VCLabel> label(MakeControl<VCLabel>(100, 200, 40, 20));
    label->Caption = "template";
    label->Visible = false;
    return label;
}

} // namespace

// Each helper draws the template where the case puts it, while the template
// stands where it stood all along and keeps its caption, size and state.
TEST(TemplateDrawingTest, TheHelpersDrawElsewhereWithoutMovingTheTemplate)
{
    struct Case {
        const char* name;
        // A callable, because the helpers take different arguments: an offset, a place, a text or
        // a rectangle.
        std::function<void(VCLabel&)> draw;
        // For the helpers given a place, this is the target less the template's origin: 5 - 100 =
        // -95 and 6 - 200 = -194.
        int32_t dx, dy; // from where the template's text stands
        std::string text;
    };
    const Case cases[] = {
        { "at an offset", [](VCLabel& l) { DrawControlAt(&l, 7, -9); }, 7, -9, "template" },
        { "placed", [](VCLabel& l) { DrawControlPlaced(&l, 5, 6); }, -95, -194, "template" },
        { "a hidden template", [](VCLabel& l) { DrawTemplateAt(&l, 0, 30); }, 0, 30, "template" },
        { "placed hidden", [](VCLabel& l) { DrawTemplatePlaced(&l, 1, 2); }, -99, -198, "template" },
        { "with a text", [](VCLabel& l) { DrawTextAt(&l, "row", 0, 20); }, 0, 20, "row" },
        { "over a rectangle", [](VCLabel& l) { DrawOverRect(&l, 10, 20, 40, 20); }, -90, -180, "template" },
    };
    // Where the template's text stands (left and top aligned: any text).
    DisplayRect home;
    {
        // The block ends this display before the cases create their own; only home outlives it.
        ScopedRecordingDisplay screen;
        std::unique_ptr<VCLabel> label = Template();
        label->Font.VAlign = VCFontStyle::VALIGN_TOP;
        // Calling Draw directly records the text although Visible is false.
        label->Draw();
        ASSERT_EQ(screen.display.Only("text").size(), 1u);
        home = screen.display.Only("text")[0].box;
    }
    for (const Case& c : cases) {
        ScopedRecordingDisplay screen;
        std::unique_ptr<VCLabel> label = Template();
        // The same alignment as in the reference draw, so that the boxes differ by the case's
        // offset alone.
        label->Font.VAlign = VCFontStyle::VALIGN_TOP;
        // Taken before painting and compared for equality afterwards, so marks counted earlier do
        // not matter.
        const uint64_t faults = RedrawMarksWhilePainting();
        std::set<const VisualComponent*> moved;
        {
            RedrawPaintScope painting;
            PlaceWatch watch({ label.get() });
            c.draw(*label);
            // Copied out while the watch still exists, because the checks run after the block.
            moved = watch.Moved();
        }
        const auto texts = screen.display.Only("text");
        // Must stop the test on a mismatch, since texts[0] is read next.
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0].text, c.text) << c.name;
        EXPECT_EQ(texts[0].box.left, home.left + c.dx) << c.name;
        EXPECT_EQ(texts[0].box.top, home.top + c.dy) << c.name;
        EXPECT_TRUE(moved.empty()) << c.name;
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<int32_t> { label->Left, label->Top, label->Width, label->Height }),
                  (std::vector<int32_t> { 100, 200, 40, 20 }))
            << c.name;
        EXPECT_EQ(label->Caption, "template") << c.name;
        EXPECT_FALSE(label->Visible) << c.name;
        EXPECT_EQ(RedrawMarksWhilePainting(), faults) << c.name;
    }
    // A null template draws nothing.
    ScopedRecordingDisplay screen;
    DrawControlAt(nullptr, 1, 1);
    DrawControlPlaced(nullptr, 1, 1);
    DrawTemplateAt(nullptr, 1, 1);
    DrawTextAt(nullptr, "x", 1, 1);
    DrawOverPanel(nullptr, nullptr);
    EXPECT_TRUE(screen.display.calls.empty());
}

// The watch itself: a control moved to be drawn and moved back is seen.
TEST(TemplateDrawingTest, TheWatchSeesAControlMovedForItsDrawingAndBack)
{
    ScopedRecordingDisplay screen;
    std::unique_ptr<VCLabel> label = Template();
    std::set<const VisualComponent*> moved;
    {
        PlaceWatch watch({ label.get() });
        // Top goes 200, 230, 200, so comparing the place before and after would show no
        // difference; the watch has to notice the change in between.
        label->Top += 30;
        label->Draw();
        label->Top -= 30;
        moved = watch.Moved();
    }
    EXPECT_EQ(moved, (std::set<const VisualComponent*> { label.get() }));
    EXPECT_EQ(screen.display.Only("text").size(), 1u);
}

// A pressed button's caption sinks a pixel right and down; the button stays.
TEST(TemplateDrawingTest, APressedCaptionSinksAPixelWithoutMovingTheButton)
{
    // The raised state runs too, as a control: its caption must match the reference exactly.
    for (const bool down : { false, true }) {
        ScopedRecordingDisplay screen;
        std::unique_ptr<VCButton> button(MakeControl<VCButton>(50, 60, 80, 24));
        button->Caption = "OK";
        button->Down = down;
        std::set<const VisualComponent*> moved;
        {
            PlaceWatch watch({ button.get() });
            button->Draw();
            moved = watch.Moved();
        }
        const auto texts = screen.display.Only("text");
        ASSERT_FALSE(texts.empty()) << down;
        std::unique_ptr<VCButton> raised(MakeControl<VCButton>(50, 60, 80, 24));
        raised->Caption = "OK";
        // The first button's texts are already copied, so this second display records just the
        // raised button's draw.
        ScopedRecordingDisplay reference;
        raised->Draw();
        const auto plain = reference.display.Only("text");
        // Equal counts, with texts known not to be empty, also make plain[0] valid.
        ASSERT_EQ(plain.size(), texts.size());
        EXPECT_EQ(texts[0].box.left, plain[0].box.left + (down ? 1 : 0)) << down;
        EXPECT_EQ(texts[0].box.top, plain[0].box.top + (down ? 1 : 0)) << down;
        EXPECT_TRUE(moved.empty()) << down;
        EXPECT_EQ(button->Left, 50);
        EXPECT_EQ(button->Top, 60);
    }
}
