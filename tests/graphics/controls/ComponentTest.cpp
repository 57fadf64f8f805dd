/*
 * Tests the behaviour shared by controls without a real display: hit testing, enabling, handlers,
 * saved properties and drawing through VCCanvas. ScopedRecordingDisplay records draw calls with
 * their box, clip and colour, so a paint test clears d.calls, draws, and compares what was
 * recorded. Controls hold absolute positions, children included, while canvas calls take positions
 * relative to the owning control. Packed colours are the channel times 255 with the fraction cut
 * off.
 */
#include "EventLog.h"
#include "RecordingDisplay.h"
#include "TestControls.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/VCBitmap.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(ComponentTest, HitTestEdgesAndChildren)
{
    std::unique_ptr<VCPanel> parent(MakeControl(10, 10, 100, 50));
    // Both far edges count as inside: a control at 10 with width 100 is hit at 110 and missed at
    // 111. The hit area is therefore one pixel wider and higher than Width and Height.
    struct Case {
        int x, y;
        bool hit;
    } edges[] = { { 10, 10, true }, { 110, 60, true }, { 111, 30, false }, { 50, 61, false }, { 9, 30, false } };
    for (auto c : edges)
        EXPECT_EQ(parent->HitTest(c.x, c.y) == parent.get(), c.hit) << c.x << "," << c.y;

    auto* first = MakeControl(20, 20, 30, 30);
    auto* second = MakeControl(30, 30, 30, 30);
    auto* outside = MakeControl(200, 200, 10, 10); // beyond the parent's rectangle
    parent->AddChild(first);
    parent->AddChild(second);
    parent->AddChild(outside);
    // A null child is ignored and not stored, hence the count of 3 below.
    parent->AddChild(nullptr);
    EXPECT_EQ(parent->Children.size(), 3u);
    EXPECT_EQ(parent->HitTest(40, 40), second); // later child wins
    second->Visible = false;
    EXPECT_EQ(parent->HitTest(40, 40), first);
    second->Visible = true;
    // A control that is not pickable lets the pointer through to the sibling beneath it, just as
    // an invisible one does.
    second->Pickable = false;
    EXPECT_EQ(parent->HitTest(40, 40), first);
    // The search goes into the children even when the point misses the parent's own rectangle.
    EXPECT_EQ(parent->HitTest(205, 205), outside);
    EXPECT_TRUE(parent->IsSelfOrDescendant(outside));
    // The question is whether the argument lies in the subtree of the object called, so swapping
    // the two gives false.
    EXPECT_FALSE(first->IsSelfOrDescendant(parent.get()));

    // Because children hold absolute positions, each has to be shifted itself; the panel that is
    // called stays where it was.
    parent->OffsetChildren(5, -5);
    EXPECT_EQ(first->Left, 25);
    EXPECT_EQ(first->Top, 15);
    EXPECT_EQ(parent->Left, 10);
}

TEST(ComponentTest, SetEnabledReachesEveryDescendant)
{
    std::unique_ptr<VCPanel> parent(MakeControl(0, 0, 10, 10));
    auto* child = MakeControl(0, 0, 5, 5);
    auto* grandchild = MakeControl(0, 0, 2, 2);
    child->AddChild(grandchild);
    parent->AddChild(child);
    // Disabled on its own first. SetEnabled writes the whole subtree and remembers no earlier
    // state, so this control is enabled again at the end.
    grandchild->Enabled = false;
    parent->SetEnabled(false);
    EXPECT_FALSE(child->Enabled);
    parent->SetEnabled(true);
    EXPECT_TRUE(child->Enabled);
    EXPECT_TRUE(grandchild->Enabled);
}

TEST(ComponentTest, HandlersRunOnlyWhenBoundWithAListener)
{
    VCPanel panel;
    panel.MouseDown(MouseButton::Primary, 1, 1); // nothing bound: nothing happens
    EventLog log;
    log.Watch(&panel, "p");
    // The last argument suppresses the handler: with true nothing is logged, with false the same
    // call is.
    panel.MouseUp(MouseButton::Primary, 1, 2, true);
    EXPECT_TRUE(log.Take().empty());
    panel.MouseUp(MouseButton::Primary, 1, 2, false);
    EXPECT_EQ(log.Take(), (Lines { "p:up 0 1,2" }));
    // The handlers are still bound here; clearing Listener alone silences them. Code that binds a
    // handler therefore has to set Listener as well.
    panel.Listener = nullptr;
    panel.Click();
    EXPECT_TRUE(log.Take().empty());

    struct Screen {
        void OnOk(VisualComponent*) { ++clicks; }
        int clicks = 0;
    } screen;
    panel.Listener = &screen;
    panel.ClickHandler = VCBind(&screen, &Screen::OnOk);
    panel.Click();
    EXPECT_EQ(screen.clicks, 1);
}

TEST(ComponentTest, PropertiesSaveAndLoadUnderAPrefix)
{
    VCPanel source;
    source.Left = -5;
    source.Top = 7;
    source.Width = 300;
    source.Height = 20;
    // Larger than the int32_t maximum of 2147483647, so a signed conversion on the way through the
    // bag would show in the comparison below.
    source.GroupId = 4000000000u;
    source.Enabled = false;
    source.Visible = false;
    source.Draggable = true;
    source.Pickable = false;
    source.ShowHint = true;
    source.Hint = "提示";
    source.Color = { 0.2f, 0.4f, 0.6f, 0.8f };
    source.BevelStyle = VCPanel::BEVEL_FLAT;
    VCPropertyBag bag;
    source.SaveProperties(bag, "Part.");
    Lines names;
    for (auto& p : bag)
        names.push_back(p.Name);
    // The order matters as well as the names: BevelStyle is saved last, and the uses of bag.back()
    // below rely on it.
    EXPECT_EQ(names, (Lines { "Part.Left", "Part.Top", "Part.Width", "Part.Height", "Part.GroupId", "Part.Enabled",
                              "Part.Visible", "Part.Draggable", "Part.Pickable", "Part.ShowHint", "Part.Hint",
                              "Part.Color", "Part.BevelStyle" }));
    EXPECT_EQ(bag.back().TextForm, "BEVEL_FLAT");

    VCPanel copy;
    copy.LoadProperties(bag, "Part.");
    EXPECT_EQ(copy.Left, -5);
    EXPECT_EQ(copy.Top, 7);
    EXPECT_EQ(copy.Width, 300);
    EXPECT_EQ(copy.Height, 20);
    EXPECT_EQ(copy.GroupId, 4000000000u);
    EXPECT_FALSE(copy.Enabled);
    EXPECT_FALSE(copy.Visible);
    EXPECT_TRUE(copy.Draggable);
    EXPECT_FALSE(copy.Pickable);
    EXPECT_TRUE(copy.ShowHint);
    EXPECT_EQ(copy.Hint, "提示");
    EXPECT_EQ(copy.Color, source.Color);
    EXPECT_EQ(copy.BevelStyle, VCPanel::BEVEL_FLAT);

    // Without the prefix nothing matches; fields keep their values.
    VCPanel other;
    other.LoadProperties(bag, "");
    // These are the values of a newly made panel: no width and a lowered bevel.
    EXPECT_EQ(other.Width, 0);
    EXPECT_EQ(other.BevelStyle, VCPanel::BEVEL_LOWERED);

    // A style name that is not one of the four: -1, saved as an empty text.
    bag.back().TextForm = "BEVEL_SUNKEN";
    bag.back().Parse();
    copy.LoadProperties(bag, "Part.");
    // The unknown name overwrites the BEVEL_FLAT loaded earlier; the old style is not kept as a
    // fallback.
    EXPECT_EQ(copy.BevelStyle, -1);
    VCPropertyBag again;
    copy.SaveProperties(again, "");
    EXPECT_EQ(again.back().TextForm, "");
}

TEST(ComponentTest, PanelPaintsBackgroundThenBevelThenChildren)
{
    ScopedRecordingDisplay screen;
    auto& d = screen.display;
    std::unique_ptr<VCPanel> panel(MakeControl(10, 20, 100, 50));
    panel->Color = { 0.5f, 0.5f, 0.5f, 1 };

    struct Case {
        int32_t style;
        float alpha;
        // Expected number of recorded calls of each kind. A raised or lowered bevel takes 8 lines,
        // an outer and an inner frame of four edges each; a flat one is a single rectangle.
        size_t fills, lines, rects;
    } cases[] = {
        { VCPanel::BEVEL_NONE, 1, 1, 0, 0 },
        { VCPanel::BEVEL_RAISED, 1, 1, 8, 0 },
        { VCPanel::BEVEL_LOWERED, 1, 1, 8, 0 },
        { VCPanel::BEVEL_FLAT, 1, 1, 0, 1 },
        { -1, 1, 1, 0, 0 },
        { VCPanel::BEVEL_RAISED, 0, 0, 0, 0 }, // alpha 0: neither
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.style);
        d.calls.clear();
        panel->BevelStyle = c.style;
        panel->Color.a = c.alpha;
        panel->Draw();
        EXPECT_EQ(d.Only("fill").size(), c.fills);
        EXPECT_EQ(d.Only("line").size(), c.lines);
        EXPECT_EQ(d.Only("rect").size(), c.rects);
    }

    // The last case left the alpha at 0. Without this line no bevel would be drawn and lines[0]
    // would read from an empty list.
    panel->Color.a = 1;
    panel->BevelStyle = VCPanel::BEVEL_RAISED;
    d.calls.clear();
    panel->Draw();
    // The box of a line holds its start and end points, not a sorted rectangle: lines[0] is the
    // left edge, drawn from (10, 70) up to (10, 20).
    auto lines = d.Only("line");
    // Light outer edges first: (r + 0.5) clamps to 255, alpha 0.5.
    EXPECT_EQ(lines[0].box, (DisplayRect { 10, 70, 10, 20 }));
    EXPECT_EQ(lines[0].color, MakeColor(255, 255, 255, 127));
    // 0.75 * 0.5 * 255 = 95.6, cut to 95.
    EXPECT_EQ(lines[2].color, MakeColor(255, 255, 255, 95)); // inner: 0.75 of that
    EXPECT_EQ(lines[4].color, MakeColor(0, 0, 0, 127));
    // The bevel is drawn in other colours, so the panel's own colour has to be back on the canvas
    // afterwards. The pen is not put back: it ends at the inner bottom left corner, Left + 1 = 11
    // and Top + Height - 1 = 69.
    EXPECT_EQ(panel->Canvas.Color, panel->Color);
    EXPECT_EQ(panel->Canvas.PenX, 11);
    EXPECT_EQ(panel->Canvas.PenY, 69);

    panel->BevelStyle = VCPanel::BEVEL_FLAT;
    d.calls.clear();
    panel->Draw();
    EXPECT_EQ(d.Only("rect")[0].color, MakeColor(0, 0, 0, 204));
    EXPECT_EQ(d.Only("rect")[0].box, (DisplayRect { 10, 20, 110, 70 }));
}

TEST(ComponentTest, ChildrenAreClippedToTheirOwnRectangle)
{
    ScopedRecordingDisplay screen;
    auto& d = screen.display;
    std::unique_ptr<VCPanel> parent(MakeControl(100, 100, 50, 50));
    parent->BevelStyle = 0;
    auto* child = MakeControl(140, 140, 60, 30); // sticks out of the parent
    child->BevelStyle = 0;
    auto* hidden = MakeControl(100, 100, 10, 10);
    hidden->Visible = false;
    parent->AddChild(child);
    parent->AddChild(hidden);
    // Given relative to the owner of the canvas, so on the display it becomes 100,100 to 151,151.
    // It is 51 and not 50 to leave room for the right and bottom edges.
    const DisplayRect outer { 0, 0, 51, 51 };
    parent->Canvas.SetClipRect(&outer);
    parent->Draw();
    auto fills = d.Only("fill");
    // One fill for the parent and one for the child; the hidden control adds none.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[1].box, (DisplayRect { 140, 140, 200, 170 }));
    EXPECT_EQ(fills[1].clip, (DisplayRect { 140, 140, 200, 170 })); // not cut by the parent
    EXPECT_EQ(d.GetClipRect(), (DisplayRect { 100, 100, 151, 151 })); // restored
}

TEST(ComponentTest, DrawAtDrawsTheSubtreeMovedWithoutMovingIt)
{
    ScopedRecordingDisplay screen;
    auto& d = screen.display;
    std::unique_ptr<VCPanel> parent(MakeControl(100, 100, 50, 50));
    parent->BevelStyle = 0;
    auto* child = MakeControl(110, 120, 20, 10);
    child->BevelStyle = 0;
    auto* grandchild = MakeControl(112, 122, 4, 4);
    grandchild->BevelStyle = 0;
    child->AddChild(grandchild);
    parent->AddChild(child);
    const DisplayRect outer { 0, 0, 51, 51 };
    parent->Canvas.SetClipRect(&outer);

    // Both counters are compared with these starting values, not with zero, since earlier tests
    // may have raised them.
    const uint64_t generation = RedrawGeneration();
    const uint64_t faults = RedrawMarksWhilePainting();
    {
        RedrawPaintScope painting;
        // The arguments are an offset, not a target position: the parent at 100,100 appears at
        // 130,60 and its descendants shift by the same amount. The stored positions must stay as
        // they are, because a move counts as a change and would call for another redraw.
        parent->DrawAt(30, -40);
    }
    auto fills = d.Only("fill");
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].box, (DisplayRect { 130, 60, 180, 110 }));
    EXPECT_EQ(fills[1].box, (DisplayRect { 140, 80, 160, 90 }));
    EXPECT_EQ(fills[1].clip, (DisplayRect { 140, 80, 160, 90 }));
    EXPECT_EQ(fills[2].box, (DisplayRect { 142, 82, 146, 86 }));
    // Nothing moved, nothing to draw again, and the shift is gone.
    EXPECT_EQ((std::vector<int32_t> { parent->Left, parent->Top, child->Left, child->Top, grandchild->Left,
                                      grandchild->Top }),
              (std::vector<int32_t> { 100, 100, 110, 120, 112, 122 }));
    EXPECT_EQ(RedrawGeneration(), generation);
    EXPECT_EQ(RedrawMarksWhilePainting(), faults);
    EXPECT_EQ(d.GetClipRect(), (DisplayRect { 100, 100, 151, 151 }));
    d.calls.clear();
    parent->Draw();
    EXPECT_EQ(d.Only("fill")[0].box, (DisplayRect { 100, 100, 150, 150 }));

    // Moving the children is a change; not moving them is none.
    EXPECT_EQ(RedrawGeneration(), generation);
    parent->OffsetChildren(0, 0);
    EXPECT_EQ(RedrawGeneration(), generation);
    parent->OffsetChildren(1, 0);
    EXPECT_NE(RedrawGeneration(), generation);
    EXPECT_EQ(child->Left, 111);
}

TEST(ComponentTest, CanvasShapesAndTheirGuard)
{
    ScopedRecordingDisplay screen;
    auto& d = screen.display;
    VCPanel owner;
    owner.Left = 10;
    owner.Top = 20;
    VCCanvas& c = owner.Canvas;

    // MoveTo adds the owner's position, so (1, 2) puts the pen at 11,22.
    c.MoveTo(1, 2);
    c.Color.a = 0;
    // With alpha 0 the call leaves the pen alone too, so PenX is still 11 below. A line that is
    // drawn moves the pen to its end.
    c.LineTo(30, 40);
    EXPECT_TRUE(d.calls.empty());
    EXPECT_EQ(c.PenX, 11);
    c.Color.a = 1;
    c.Opacity = 0;
    c.FillRect(5, 5);
    DisplayPoint triangle[] = { { 0, 0 }, { 10, 0 }, { 0, 10 } };
    c.FillPolygon(triangle, 3);
    EXPECT_TRUE(d.calls.empty());
    c.Opacity = 1;
    c.LineTo(30, 40);
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].box, (DisplayRect { 11, 22, 40, 60 }));
    EXPECT_EQ(c.PenX, 40);
    EXPECT_EQ(c.PenY, 60);
    c.FillPolygon(triangle, 3);
    // Polygon points are offset by the owner's position and not by the pen, which is at 40,60 now.
    // The first and last points, (0, 0) and (0, 10), are recorded as 10,20 and 10,30.
    EXPECT_EQ(d.calls.back().box, (DisplayRect { 10, 20, 10, 30 }));

    // Colour packing: clamped, truncated.
    EXPECT_EQ(PackColor({ 1.7f, -0.2f, 0.999f, 1 }), MakeColor(255, 0, 254, 255));

    // Bitmaps ignore the opacity and take the colour as tint.
    VCBitmap bitmap;
    // Four bytes a pixel go with true as the fourth argument below; the glyph tests pass three
    // bytes and false.
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    ASSERT_TRUE(bitmap.CreateFromPixels(pixels.data(), 4, 4, true, false));
    c.Opacity = 0;
    c.Color = { 1, 0, 0, 1 };
    c.MoveTo(0, 0);
    c.DrawBitmap(8, 6, &bitmap);
    EXPECT_EQ(d.calls.back().op, "surface");
    EXPECT_EQ(d.calls.back().box, (DisplayRect { 10, 20, 18, 26 }));
    EXPECT_EQ(d.calls.back().color, MakeColor(255, 0, 0, 255));
}

TEST(ComponentTest, TextIsAnchoredOnThePen)
{
    ScopedRecordingDisplay screen;
    auto& d = screen.display;
    VCPanel owner;
    VCCanvas& c = owner.Canvas;
    c.Font.FontSize = 9; // test font: 5 pixels a character, 9 high
    using F = VCFontStyle;
    // x and y are the top left corner expected for one character with the pen at 100,100. Halves
    // are cut to whole pixels: 5 / 2 = 2 gives 98 and 9 / 2 = 4 gives 96. VALIGN_DEFAULT means top
    // for left and right alignment, but middle for centred text.
    struct Case {
        int32_t h, v;
        int x, y;
    } cases[] = {
        { F::ALIGN_LEFT, F::VALIGN_DEFAULT, 100, 100 },
        { F::ALIGN_RIGHT, F::VALIGN_DEFAULT, 95, 100 },
        { F::ALIGN_CENTER, F::VALIGN_DEFAULT, 98, 96 }, // centred: x = pen - 2, and vertically
        { F::ALIGN_CENTER, F::VALIGN_TOP, 98, 100 },
        { F::ALIGN_LEFT, F::VALIGN_BOTTOM, 100, 91 },
        { F::ALIGN_LEFT, F::VALIGN_MIDDLE, 100, 96 },
        { F::ALIGN_RIGHT, F::VALIGN_TOP, 95, 100 },
    };
    for (auto k : cases) {
        d.calls.clear();
        c.Font.HAlign = k.h;
        c.Font.VAlign = k.v;
        c.MoveTo(100, 100);
        c.DrawText("A");
        ASSERT_EQ(d.calls.size(), 1u);
        EXPECT_EQ(d.calls[0].box.left, k.x) << k.h << "/" << k.v;
        EXPECT_EQ(d.calls[0].box.top, k.y) << k.h << "/" << k.v;
        // The pen is only an anchor; drawing text does not advance it.
        EXPECT_EQ(c.PenX, 100);
    }
    d.calls.clear();
    c.DrawText("");
    // A single space is skipped like an empty string, while two spaces are drawn.
    c.DrawText(" ");
    EXPECT_TRUE(d.calls.empty());
    c.DrawText("  ");
    EXPECT_EQ(d.calls.size(), 1u);

    c.Opacity = 0.5f;
    c.Font.TextColor = { 1, 1, 1, 1 };
    c.DrawText("B");
    EXPECT_EQ(d.calls.back().textColor, MakeColor(255, 255, 255, 127));

    int32_t w = 0, h = 0;
    c.Font.Bold = true;
    c.MeasureCharSize(w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 9);
}

TEST(ComponentTest, GlyphPlacementBlendAndFlip)
{
    ScopedRecordingDisplay screen;
    auto& d = screen.display;
    VCBitmap bitmap;
    std::vector<uint8_t> pixels(40 * 20 * 3, 200);
    ASSERT_TRUE(bitmap.CreateFromPixels(pixels.data(), 40, 20, false, false));
    ShapeSurface* surface = bitmap.GetSurface();
    ASSERT_NE(surface, nullptr);
    std::unique_ptr<VCPanel> owner(MakeControl(10, 10, 100, 80));
    VCCanvas& c = owner->Canvas;

    VCGlyph g;
    g.Bitmap = &bitmap;
    // U and UW are fractions of the bitmap's width: 0.25 * 40 = 10 is the first column and 0.5 *
    // 40 = 20 the width, so the source runs from 10 to 30.
    g.U = 0.25f;
    g.UW = 0.5f;
    g.Tint.a = 0.5f;
    c.MoveTo(0, 0);
    c.DrawGlyph(&g, false);
    auto call = d.calls.back();
    EXPECT_EQ(call.source, (DisplayRect { 10, 0, 30, 20 }));
    EXPECT_EQ(call.box, (DisplayRect { 10, 10, 30, 30 })); // natural size of the region
    EXPECT_EQ(call.blendMode, uint32_t(ShapeSurface::BlendAlpha)); // blended though opaque
    // The blend mode is a field of the surface, shared by later draws of the same bitmap. Left
    // changed, it would alter those too.
    EXPECT_EQ(surface->blendMode, uint32_t(ShapeSurface::BlendOpaque)); // and restored

    g.Tint.a = 1;
    g.Brightness = true;
    g.Stretch = true;
    c.DrawGlyph(&g, false);
    EXPECT_EQ(d.calls.back().blendMode, uint32_t(ShapeSurface::BlendAdditive));
    EXPECT_EQ(d.calls.back().box, (DisplayRect { 10, 10, 110, 90 }));
    // An explicit size wins over Stretch, which is still set from the call before.
    c.DrawGlyphSized(7, 9, &g, false);
    EXPECT_EQ(d.calls.back().box, (DisplayRect { 10, 10, 17, 19 }));

    // Colour applied as a factor; opacity multiplies the alpha.
    g.Brightness = false;
    c.Color = { 1, 0.5f, 0, 1 };
    c.Opacity = 0.5f;
    // Passing true makes the canvas colour count: green becomes 0.5 * 255, cut to 127, and the
    // alpha is the tint's 1 times the opacity of 0.5, again 127.
    c.DrawGlyph(&g, true);
    EXPECT_EQ(d.calls.back().color, MakeColor(255, 127, 0, 127));
    c.Opacity = 1;

    // Flip 1 mirrors in x and 2 in y. The values do not add up like bits: for 3 both scales are
    // expected at 1.
    for (auto [flip, sx, sy] : { std::tuple { 1, -1.0f, 1.0f }, { 2, 1.0f, -1.0f }, { 3, 1.0f, 1.0f } }) {
        g.Flip = flip;
        c.DrawGlyph(&g, false);
        EXPECT_EQ(d.calls.back().scaleX, sx) << flip;
        EXPECT_EQ(d.calls.back().scaleY, sy) << flip;
    }
    // Mirroring goes through the display's scale, which the following draws share, so it must be
    // back at 1 after each glyph.
    float x = 0, y = 0;
    d.GetScale(x, y);
    EXPECT_EQ(x, 1); // restored

    g.Bitmap = nullptr;
    // Neither a glyph without a bitmap nor a null glyph may record a call.
    const size_t before = d.calls.size();
    c.DrawGlyph(&g, false);
    c.DrawGlyph(nullptr, false);
    EXPECT_EQ(d.calls.size(), before);
}

TEST(ComponentTest, BitPanelDrawsItsPictureBetweenColourAndBevel)
{
    ScopedRecordingDisplay screen;
    auto& d = screen.display;
    VCBitmap bitmap;
    std::vector<uint8_t> pixels(8 * 8 * 3, 0);
    ASSERT_TRUE(bitmap.CreateFromPixels(pixels.data(), 8, 8, false, false));
    std::unique_ptr<VCBitPanel> panel(MakeControl<VCBitPanel>(5, 5, 30, 20));
    panel->BevelStyle = VCPanel::BEVEL_RAISED;
    panel->Draw();
    // A copy, because d.calls is cleared below. Without a bitmap the panel gives just its colour
    // and bevel; the picture must add exactly one call to that.
    const auto plain = d.calls;
    EXPECT_TRUE(d.Only("surface").empty());

    panel->Glyph.Bitmap = &bitmap;
    panel->Glyph.Stretch = true;
    d.calls.clear();
    panel->Draw();
    ASSERT_EQ(d.calls.size(), plain.size() + 1);
    EXPECT_EQ(d.calls[0].op, "fill");
    EXPECT_EQ(d.calls[1].op, "surface");
    EXPECT_EQ(d.calls[1].box, (DisplayRect { 5, 5, 35, 25 }));
    EXPECT_EQ(d.calls[2].op, "line");
}
