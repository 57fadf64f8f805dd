/*
 * Exercises labels, buttons and check boxes against a display that records drawing calls instead
 * of relying on pixels. Layout tests set fields, call Update and read the resulting lines and
 * sizes; drawing tests call Draw and inspect the recorded boxes and colours; input tests send
 * mouse events through the desktop and follow state, clicks and sounds. Expected numbers rest on
 * the fixed metrics of the test font, so a change to those metrics shifts most of them.
 */
#include "RecordingDisplay.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/VCBitmap.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

namespace {

// The test font: at size 10 every byte is 6 pixels wide and 10 high.
struct WidgetFixture : ::testing::Test {
    template<typename T>
    T* Attach(T* control)
    {
        desktop.AddPanel(control);
        return control;
    }
    ScopedRecordingDisplay scoped;
    RecordingDisplay& display { scoped.display };
    VCDesktop desktop;
    std::vector<std::string> sounds;
    void ListenForSounds()
    {
        // Sounds are noted by name in the order they are requested, so this has to be called
        // before the first event of interest.
        desktop.SoundHook = [this](const std::string& name) { sounds.push_back(name); };
    }
};

// Puts the font size back to 10 as well, so a label can be reused for the next step without
// carrying over an earlier size.
void Prepare(VCLabel& label, const std::string& caption, int32_t width, int32_t height)
{
    label.Caption = caption;
    label.Font.FontSize = 10;
    label.Width = width;
    label.Height = height;
}

} // namespace

TEST_F(WidgetFixture, LabelSplitsWrapsTruncatesAndNeverCutsACharacter)
{
    // TruncateType 1 cuts at the last character that fits, while 2 also makes room for "...". Both
    // leave a caption that fits alone. A carriage return and line feed count as one break, and a
    // break at the very end adds no empty line. A wrapped line keeps its trailing space: "hello "
    // is 36 wide, and adding "world" would make 66, over the 50 allowed.
    struct Case {
        const char* caption;
        int32_t width;
        bool wrap;
        int32_t truncate;
        int32_t padding;
        Lines lines;
    } cases[] = {
        { "A\r\nB", 100, false, 0, 0, { "A", "B" } },
        { "A\n", 100, false, 0, 0, { "A" } },
        { "hello world", 50, true, 0, 0, { "hello ", "world" } },
        // Padding narrows the wrap width once: 40 leaves "abc " (24) and "abcd" fits no more.
        { "abc abcd", 46, true, 0, 6, { "abc ", "abcd" } },
        // 60 - 2 x 5 - 18 for "..." leaves 32: five characters.
        { "abcdefghijkl", 60, false, 2, 5, { "abcde..." } },
        { "abcdefghijkl", 60, false, 1, 5, { "abcdefgh" } },
        { "short", 60, false, 2, 0, { "short" } },
        // An ideograph (3 bytes) is 10 wide here: it goes whole or not at all.
        // 45 - 18 for "..." leaves 27: "ab" and one ideograph (22).
        { "ab\xE4\xB8\x80\xE4\xB8\x80", 45, false, 2, 0, { "ab\xE4\xB8\x80..." } },
        { "abc", 10, false, 2, 0, { "..." } },
        { "abc", 0, false, 1, 0, { "" } },
    };
    for (const auto& c : cases) {
        VCLabel label;
        Prepare(label, c.caption, c.width, 40);
        label.CaptionAutoWrap = c.wrap;
        label.TruncateType = c.truncate;
        label.FitCaptionPadding = c.padding;
        label.Invalidate();
        label.Update();
        EXPECT_EQ(Lines(label.Lines), c.lines) << c.caption << " at " << c.width;
    }
}

TEST_F(WidgetFixture, LabelScalesDownOnlyAsFarAsNeeded)
{
    VCLabel label;
    Prepare(label, "ab", 100, 40);
    label.CaptionAutoScale = true;
    // A new label is laid out by its first Update. The later steps change fields of a label that
    // already has a layout, and call Invalidate before Update.
    label.Update();
    EXPECT_EQ(label.ScaledFontSize, 10); // already fits

    // Four lines of 10 in 20 pixels: 20 x 10 / 40 + 0.5 gives 5, then every
    // line fits at 5.
    Prepare(label, "a\nb\nc\nd", 100, 20);
    label.Invalidate();
    label.Update();
    // The result is kept apart from Font.FontSize, which Prepare set to 10. At 5 the four lines
    // are exactly 20 high.
    EXPECT_EQ(label.ScaledFontSize, 5);

    // A wide line steps the size down by one until it fits: 12 bytes x 0.6 x size <= 40.
    Prepare(label, "abcdefghijkl", 40, 100);
    // Byte widths are cut to whole pixels before they are added up: 0.6 x 6 is 3.6 and counts as
    // 3. Without that cut, size 6 would come to 43.2 and not fit in 40.
    label.Invalidate();
    label.Update();
    // 12 bytes x 3 at size 6 is 36; size 7 would be 48.
    EXPECT_EQ(label.ScaledFontSize, 6);
}

// A label resizes itself around its text and then places the component named in FollowLabelName
// beside it. The follower is a plain panel here, so it need not be a label.
TEST_F(WidgetFixture, AutoSizeAndFollowerPlacement)
{
    // Layout: a two-line auto-sized label followed by a 10-high label.
    VCObjectList list(&desktop);
    list.Objects.push_back(std::make_unique<VCObject>(&list, VCControlFactory::Label, "First"));
    list.Objects.push_back(std::make_unique<VCObject>(&list, VCControlFactory::Panel, "Second"));
    VCObject* first = list.Objects[0].get();
    VCObject* second = list.Objects[1].get();
    auto* label = static_cast<VCLabel*>(first->GetComponent());
    VisualComponent* follower = second->GetComponent();
    follower->Height = 10;
    follower->Width = 7;
    first->Properties = { VCProperty("Caption", "abcde\nabcdefgh"), VCProperty("AutoSize", true),
                          VCProperty("FitCaptionPadding", 2), VCProperty("FollowLabelName", "Second"),
                          VCProperty("Left", 5), VCProperty("Top", 100) };
    VCFontStyle font;
    font.FontSize = 10;
    first->Properties.emplace_back("Font", font);
    label->LoadProperties(first->Properties, std::string());
    EXPECT_EQ(label->Object, nullptr); // only a layout load links the entry
    // The link is made by hand, before the Update whose placement of the follower is checked
    // below.
    label->Object = first;
    label->Update();
    // Lines 30 and 48 wide, 10 high, padding 2: 52 x 24.
    EXPECT_EQ(label->Width, 52);
    EXPECT_EQ(label->Height, 24);
    // No FollowPadding was loaded, so the gap is the default of 1.
    EXPECT_EQ(follower->Left, 5 + 52 + 1);
    // The follower is centred on the label's height: (24 - 10) / 2 = 7.
    EXPECT_EQ(follower->Top, 100 + 7);

    // An empty caption keeps its size, but the follower is still placed.
    label->Caption.clear();
    label->FollowPadding = 4;
    label->Invalidate();
    label->Update();
    EXPECT_EQ(label->Width, 52);
    EXPECT_EQ(follower->Left, 5 + 52 + 4);
}

TEST_F(WidgetFixture, LabelDrawsLinesFromThePenItsAlignmentGives)
{
    VCLabel label;
    Prepare(label, "a\nb", 100, 40);
    label.Left = 10;
    label.Top = 20;
    label.FitCaptionPadding = 3;
    using F = VCFontStyle;
    // x and y are the pen position for the first line, not its top left corner. The label covers
    // 10 to 110 across and 20 to 60 down. Right aligned, the pen is at 110 - 3 = 107. Bottom
    // aligned, the last line ends at 60 - 3 = 57, so the first ends at 47.
    struct Case {
        int32_t hAlign, vAlign;
        int32_t x, y;
    } cases[] = {
        { F::ALIGN_LEFT, F::VALIGN_TOP, 13, 23 }, // top-left: the pen at the padding
        { F::ALIGN_RIGHT, F::VALIGN_BOTTOM, 107, 47 }, // bottom-right: last line's bottom p above the edge
        { F::ALIGN_CENTER, F::VALIGN_DEFAULT, 60, 35 }, // centred
        { F::ALIGN_LEFT, F::VALIGN_DEFAULT, 13, 30 }, // left, default: (40 - 2 x 10) / 2
    };
    for (const auto& c : cases) {
        label.Font.HAlign = c.hAlign;
        label.Font.VAlign = c.vAlign;
        display.calls.clear();
        // Draw comes with no Update before it and still has to produce both lines.
        label.Draw();
        auto texts = display.Only("text");
        ASSERT_EQ(texts.size(), 2u);
        int32_t w = 6;
        // Turns the pen into the left edge of a line one byte, or 6 pixels, wide: 107 becomes 101
        // when right aligned, and 60 becomes 57 when centred.
        int32_t x = c.hAlign == F::ALIGN_RIGHT ? c.x - w : c.hAlign == F::ALIGN_CENTER ? c.x - w / 2 : c.x;
        // VALIGN_DEFAULT puts the pen at the middle of the line only together with centred text;
        // with left alignment it is at the top. That is why the table has 35 in one case and 30 in
        // the other, though the text starts at 30 in both.
        const bool middle = c.vAlign == F::VALIGN_MIDDLE || (c.vAlign == F::VALIGN_DEFAULT && c.hAlign == F::ALIGN_CENTER);
        int32_t y = middle ? c.y - 5 : c.vAlign == F::VALIGN_BOTTOM ? c.y - 10 : c.y;
        EXPECT_EQ(texts[0].box.left, x) << c.hAlign << "," << c.vAlign;
        EXPECT_EQ(texts[0].box.top, y) << c.hAlign << "," << c.vAlign;
        EXPECT_EQ(texts[1].box.top, y + 10);
    }
    label.Caption.clear();
    display.calls.clear();
    label.Draw();
    EXPECT_TRUE(display.calls.empty());
}

TEST_F(WidgetFixture, BitLabelDrawsDigitCellsAndLeavesGapsForUnknownBytes)
{
    // Declared before the label that points to it, so it is destroyed after the label.
    VCBitmap strip;
    std::vector<uint8_t> pixels(100 * 12 * 3, 200);
    ASSERT_TRUE(strip.CreateFromPixels(pixels.data(), 100, 12, false, false));
    VCBitLabel label;
    Prepare(label, "20x4", 100, 12);
    // Ten index bytes across a strip 100 pixels wide make cells of 10 by 12.
    label.IndexText = "0123456789";
    label.Glyph.Bitmap = &strip;
    label.CaptionAutoWrap = true;
    label.Draw();
    EXPECT_FALSE(label.CaptionAutoWrap); // cleared for good
    auto cells = display.Only("surface");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].box.left, 0);
    EXPECT_EQ(cells[1].box.left, 10);
    EXPECT_EQ(cells[2].box.left, 30); // the x left a 10-pixel gap
    EXPECT_EQ(cells[2].box.right - cells[2].box.left, 10);
    EXPECT_EQ(cells[2].box.bottom - cells[2].box.top, 12);

    label.AutoSize = true;
    label.AutoSizeToCaption();
    // The unknown byte counts here too: four bytes x 10 pixels.
    EXPECT_EQ(label.Width, 40);
    EXPECT_EQ(label.Height, 12);
    strip.Release();
}

// The button covers 10 to 60 across and 10 to 30 down, so 20,20 is inside and 200,200 outside. A
// release reaches the button that took the press even when the pointer has left it, but it makes a
// click only when it happens inside.
TEST_F(WidgetFixture, PushAndToggleButtonsThroughTheDesktop)
{
    ListenForSounds();
    auto* button = Attach(new VCButton());
    button->Left = 10;
    button->Top = 10;
    button->Width = 50;
    button->Height = 20;
    button->DownSoundName = "down.wav";
    button->UpSoundName = "up.wav";
    button->SoundName = "click.wav";
    int clicks = 0;
    button->Listener = this;
    button->ClickHandler = [&clicks](VisualComponent*) { ++clicks; };

    desktop.OnMouseMove(20, 20);
    desktop.OnButtonDown(MouseButton::Primary, 20, 20);
    EXPECT_TRUE(button->Down);
    desktop.OnButtonUp(MouseButton::Primary, 20, 20);
    EXPECT_FALSE(button->Down);
    EXPECT_EQ(clicks, 1);

    desktop.OnButtonDown(MouseButton::Primary, 20, 20);
    desktop.OnMouseMove(200, 200); // left while held: stays down
    EXPECT_TRUE(button->Down);
    desktop.OnButtonUp(MouseButton::Primary, 200, 200);
    EXPECT_FALSE(button->Down);
    EXPECT_EQ(clicks, 1);

    desktop.OnMouseMove(20, 20);
    desktop.OnButtonDown(MouseButton::Secondary, 20, 20); // right button: sounds only
    EXPECT_FALSE(button->Down);
    desktop.OnButtonUp(MouseButton::Secondary, 20, 20);
    EXPECT_FALSE(button->Down);

    // With Selectable set, Down is a state that lasts between presses, and it changes on release,
    // not on press.
    button->Selectable = true;
    desktop.OnButtonDown(MouseButton::Primary, 20, 20);
    EXPECT_FALSE(button->Down);
    desktop.OnButtonUp(MouseButton::Primary, 20, 20);
    EXPECT_TRUE(button->Down);
    desktop.OnMouseMove(200, 200);
    EXPECT_TRUE(button->Down); // leaving does not clear a toggle
    desktop.OnButtonDown(MouseButton::Primary, 20, 20);
    // Letting go outside still turns the toggle off, but the sound list below ends without a third
    // "click.wav".
    desktop.OnButtonUp(MouseButton::Primary, 300, 300);
    EXPECT_FALSE(button->Down);

    // Three sounds for a click inside, with the click after the up sound; two for a release
    // outside or for the secondary button.
    EXPECT_EQ(sounds, (Lines { "down.wav", "up.wav", "click.wav", "down.wav", "up.wav", "down.wav", "up.wav",
                               "down.wav", "up.wav", "click.wav", "down.wav", "up.wav" }));
}

TEST_F(WidgetFixture, ButtonFaceBevelAndPressedCaption)
{
    VCButton button;
    button.Left = 10;
    button.Top = 10;
    button.Width = 40;
    button.Height = 20;
    button.Caption = "ok";
    button.Font.FontSize = 10;
    button.BevelStyle = VCButton::BEVEL_FLAT;
    button.Draw();
    auto outline = display.Only("rect");
    ASSERT_EQ(outline.size(), 1u);
    // The top byte of a recorded colour is its alpha: 0.9 x 255 is cut to 229.
    EXPECT_EQ(outline[0].color >> 24, uint32_t(0.9f * 255));
    const auto upText = display.Only("text").at(0).box;

    display.calls.clear();
    button.Down = true;
    button.Draw();
    const auto downText = display.Only("text").at(0).box;
    EXPECT_EQ(downText.left, upText.left + 1);
    EXPECT_EQ(downText.top, upText.top + 1);
    // Pressing shifts the drawing by one pixel both ways, and the position must be restored or the
    // button would creep with repeated draws.
    EXPECT_EQ(button.Left, 10); // moved back

    display.calls.clear();
    // A fully transparent face drops both the fill and the bevel, while the caption is still
    // drawn. Being disabled halves the caption's alpha from 255 to 127.
    button.Color.a = 0;
    button.Enabled = false;
    button.Draw();
    EXPECT_TRUE(display.Only("fill").empty());
    EXPECT_TRUE(display.Only("rect").empty());
    EXPECT_EQ(display.Only("text").at(0).textColor >> 24, 127u); // half opacity

    VCObject entry(nullptr, VCControlFactory::Button, "b");
    entry.Properties = { VCProperty("FitCaptionPadding", -1), VCProperty("OnSoundName", "in.wav") };
    auto* loaded = static_cast<VCButton*>(entry.GetComponent());
    // Set to left on purpose: loading must override it and centre both fonts. It also raises the
    // negative padding to 0.
    loaded->Font.HAlign = VCFontStyle::ALIGN_LEFT;
    loaded->LoadProperties(entry.Properties, std::string());
    EXPECT_EQ(loaded->FitCaptionPadding, 0);
    EXPECT_EQ(loaded->Font.HAlign, VCFontStyle::ALIGN_CENTER);
    EXPECT_EQ(loaded->DownFont.HAlign, VCFontStyle::ALIGN_CENTER);
    // Loading writes to the entry's own property list: the sound name passed in is retagged as a
    // file name.
    EXPECT_EQ(entry.Properties[1].Type, PropFileName);
}

TEST_F(WidgetFixture, BitButtonPicksItsPicture)
{
    VCBitmap normal, disabled;
    // Sized for the larger picture; the 4 by 4 one uses just the first part of it. The differing
    // sizes let the tests tell from the right edge which picture was drawn.
    std::vector<uint8_t> pixels(6 * 6 * 3, 100);
    ASSERT_TRUE(normal.CreateFromPixels(pixels.data(), 4, 4, false, false));
    ASSERT_TRUE(disabled.CreateFromPixels(pixels.data(), 6, 6, false, false));
    VCBitButton button;
    button.Width = 30;
    button.Height = 30;
    button.Glyph.Bitmap = &normal;
    // Forgets earlier calls first, so at(0) is the picture of this very draw, and it throws if
    // there was none.
    auto picture = [&] {
        display.calls.clear();
        button.Draw();
        return display.Only("surface").at(0).box;
    };
    EXPECT_EQ(picture().right, 4);
    button.Down = true; // no DownGlyph: the normal picture one pixel lower right
    EXPECT_EQ(picture().left, 1);
    button.Down = false;
    button.Enabled = false; // no DisableGlyph: the normal one
    EXPECT_EQ(picture().right, 4);
    button.DisableGlyph.Bitmap = &disabled;
    EXPECT_EQ(picture().right, 6);
    normal.Release();
    disabled.Release();
}

TEST_F(WidgetFixture, CheckBoxHitsMarkAndClicks)
{
    ListenForSounds();
    auto* box = Attach(new VCCheckBox());
    box->Left = 100;
    box->Top = 50;
    box->Caption = "abcdefg"; // 7 x 6 = 42 wide at size 10
    box->Font.FontSize = 10;
    box->CaptionPadding = 4;
    box->OnCheckedSound = "on";
    box->OnUncheckedSound = "off";
    box->Update();
    EXPECT_EQ(box->CaptionWidth, 42);
    // Box 10, padding 4 and caption 42 make 56, so columns 100 to 155 are hit and 156 is the first
    // one outside.
    EXPECT_EQ(box->GetFullWidth(), 56);
    // Box 10 x 8, caption 10 high: rows 49 .. 58 beside the box as well.
    EXPECT_EQ(box->HitTest(100, 50), box);
    EXPECT_EQ(box->HitTest(155, 49), box);
    EXPECT_EQ(box->HitTest(156, 50), nullptr);
    EXPECT_EQ(box->HitTest(120, 48), nullptr);
    EXPECT_EQ(box->HitTest(120, 59), nullptr);
    EXPECT_EQ(box->HitTest(120, 58), box);

    box->UseCheckedFont = true;
    box->CheckedFont.FontSize = 30;
    box->Checked = true;
    box->Update();
    // At size 30 the same caption would be 7 x 18 = 126 wide, so measuring with CheckedFont would
    // change the area that takes clicks whenever the state changed.
    EXPECT_EQ(box->GetFullWidth(), 56); // measured with Font whatever the state
    box->Checked = false;

    desktop.OnMouseMove(102, 52);
    desktop.OnButtonDown(MouseButton::Primary, 102, 52);
    desktop.OnButtonUp(MouseButton::Primary, 102, 52);
    EXPECT_TRUE(box->Checked);
    // The caption starts at 114, so this press lands on the text and toggles just as one on the
    // box does.
    desktop.OnButtonDown(MouseButton::Primary, 130, 52);
    desktop.OnButtonUp(MouseButton::Primary, 130, 52);
    EXPECT_FALSE(box->Checked);
    // Assigning Checked directly, as done above, made no sound; the two clicks made one each.
    EXPECT_EQ(sounds, (Lines { "on", "off" }));
}

TEST_F(WidgetFixture, CheckMarkCorners)
{
    VCCheckBox box;
    box.Width = 20;
    box.Height = 20;
    struct Recorder : RecordingDisplay {
        void FillPolygon(const DisplayPoint* points, int32_t count) override
        {
            // Copies the points, so the record does not depend on the caller's array after the
            // call.
            polygons.emplace_back(points, points + count);
        }
        std::vector<std::vector<DisplayPoint>> polygons;
    } recorder;
    // The mark goes to whatever CurrentDisplay points to. The recorder is local, so the pointer
    // has to go back to the fixture's display before the recorder goes out of scope.
    CurrentDisplay = &recorder;
    box.DrawMark();
    CurrentDisplay = &display;
    ASSERT_EQ(recorder.polygons.size(), 2u);
    auto flat = [](const std::vector<DisplayPoint>& p) {
        std::vector<int32_t> out;
        for (auto q : p) {
            out.push_back(q.x);
            out.push_back(q.y);
        }
        return out;
    };
    // A short stroke down from the left edge, then a long one up to the top right. They share the
    // edge from (6, 14) to (6, 20), which leaves no gap at the bend.
    EXPECT_EQ(flat(recorder.polygons[0]), (std::vector<int32_t> { 0, 10, 0, 11, 6, 20, 6, 14 }));
    EXPECT_EQ(flat(recorder.polygons[1]), (std::vector<int32_t> { 20, 1, 20, 0, 6, 14, 6, 20 }));
}

// The same follower placement as above, but with the link made by loading a layout instead of by
// hand.
TEST_F(WidgetFixture, LayoutLoadLinksTheLabelToItsFollower)
{
    TempDir dir;
    const std::string path = dir.Write("follow.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<VCProject>
  <Objects>
    <Object>
      <Name>Caption</Name>
      <Type>10</Type>
      <Property>
        <Left>20</Left>
        <Top>30</Top>
        <Caption>abc</Caption>
        <AutoSize>true</AutoSize>
        <FollowLabelName>Value</FollowLabelName>
        <FollowPadding>2</FollowPadding>
        <Font><Size>10</Size></Font>
      </Property>
    </Object>
    <Object>
      <Name>Value</Name>
      <Type>10</Type>
      <Property>
        <Caption>12345</Caption>
        <AutoSize>true</AutoSize>
        <Font><Size>10</Size></Font>
      </Property>
    </Object>
    <Object>
      <Name>Quotes</Name>
      <Type>8</Type>
      <Property>
        <Font><Size>14</Size></Font>
      </Property>
    </Object>
  </Objects>
</VCProject>
)");
    VCObjectList list(&desktop);
    // Stops the test if loading fails, before the lookups below are dereferenced.
    ASSERT_TRUE(list.LoadXML(path)) << list.LastError;
    auto* caption = static_cast<VCLabel*>(list.FindByName("Caption")->GetComponent());
    VisualComponent* value = list.FindByName("Value")->GetComponent();
    EXPECT_EQ(caption->Object, list.FindByName("Caption"));
    value->Update(); // a follower auto-sizes from lines it has laid out
    // Clears the position so that the value checked below can come only from the caption's Update.
    value->Left = 0;
    caption->Update();
    EXPECT_EQ(caption->Width, 18);
    EXPECT_EQ(value->Width, 30); // auto-sized as a follower label
    EXPECT_EQ(value->Left, 20 + 18 + 2);
    // Both labels are one line of 10 high, so centring adds nothing to the top of 30.
    EXPECT_EQ(value->Top, 30);
    // No header font in the layout: the list's header takes its cell font.
    auto* quotes = static_cast<VCListBox*>(list.FindByName("Quotes")->GetComponent());
    EXPECT_EQ(quotes->HeaderFont.FontSize, 14);
}
