/*
 * Checks how VCPicture and VCAnimation step through the cells of a grid or the frames of a sprite
 * sheet, and which sheets and pictures are refused. The fixture installs a fake clock, a recording
 * display, a bitmap manager and a file system over a temporary folder, all reached through globals
 * that TearDown has to undo. Tests set or load properties, move g_now by hand and call Draw; the
 * source rectangle recorded for that draw tells which frame was shown. Sheet tests first write
 * JSON into the media folder, then load it by name.
 */
#include "RecordingDisplay.h"
#include "engine/files/IFileSystem.h"
#include "engine/files/iosFileSystem.h"
#include "graphics/controls/VCAnimation.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCMarquee.h"
#include "graphics/controls/VCPicture.h"
#include "graphics/display/ImageLimits.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>

namespace {

// Milliseconds, moved only by the tests: at the usual 10 frames a second, adding 100 is worth
// exactly one frame.
uint64_t g_now = 0;
uint64_t FakeTicks()
{
    return g_now;
}

// A recording display, a fake clock at 10 s, a 40 x 20 picture and the media
// folder of a temporary tree as the current file system.
struct PictureTest : ::testing::Test {
    void SetUp() override
    {
        g_now = 10000;
        stdtimer::SetTickSource(FakeTicks);
        CurrentDisplay = &display;
        std::vector<uint8_t> pixels(40 * 20 * 3, 128);
        ASSERT_TRUE(picture.CreateFromPixels(pixels.data(), 40, 20, false, false));
        // The two placeholder files bring both folders into being, so that the picture can be
        // saved into media and Init finds its roots.
        dir.Write("documents/.keep", "");
        dir.Write("media/.keep", "");
        ASSERT_TRUE(picture.SaveToFile(dir / "media/walk.png"));
        iosFileSystem::Init(dir / "documents", dir / "media", true);
        VCBitmapManager::SetCurrent(&manager);
    }
    void TearDown() override
    {
        // The globals point at members of this fixture, so they are cleared here, before the
        // members are destroyed. The picture is released while its display is still the current
        // one.
        VCBitmapManager::SetCurrent(nullptr);
        ResetFileSystem();
        picture.Release();
        CurrentDisplay = nullptr;
        stdtimer::SetTickSource(nullptr);
    }

    // The source rectangle of the last picture drawn.
    DisplayRect LastSource() const
    {
        auto surfaces = display.Only("surface");
        // With nothing drawn the result is a rectangle of -1, which no real source rectangle
        // equals.
        return surfaces.empty() ? DisplayRect { -1, -1, -1, -1 } : surfaces.back().source;
    }
    // Draws once every `ms` and gives the grid cell (10 x 10 cells) shown.
    std::vector<int> Cells(VisualComponent& control, int draws, int ms = 100)
    {
        std::vector<int> cells;
        for (int i = 0; i < draws; ++i) {
            // The clock stands still before the first draw, so the first entry is the frame shown
            // at the start and not the one after it.
            if (i > 0)
                g_now += uint64_t(ms);
            control.Draw();
            const DisplayRect s = LastSource();
            // Holds only for the 40 x 20 picture cut into 4 columns and 2 rows: a source at left
            // 20, top 10 gives 2 + 1 * 4 = cell 6.
            cells.push_back(s.left / 10 + s.top / 10 * 4);
        }
        return cells;
    }

    RecordingDisplay display;
    VCBitmap picture;
    VCBitmapManager manager;
    TempDir dir;
};

// The caller owns the returned control and must delete it; the bitmap stays the fixture's. The
// fields are set directly, without LoadProperties, and FrameCount is left at its default, so a
// test that wants movement has to set it.
VCPicture* Grid(VCBitmap* bitmap, int32_t columns, int32_t rows)
{
    auto* p = new VCPicture();
    p->Width = 40;
    p->Height = 20;
    p->Glyph.Bitmap = bitmap;
    p->Columns = columns;
    p->Rows = rows;
    p->FPS = 10;
    p->Listener = p; // any listener lets the handlers run
    return p;
}

} // namespace

TEST_F(PictureTest, GridPlaysItsCellsAndEndsAfterItsRepeats)
{
    std::unique_ptr<VCPicture> endless(Grid(&picture, 4, 2));
    endless->FrameCount = 8;
    // Eleven draws over eight cells show the wrap: draw 9 is back at cell 0, with no pause on cell
    // 7 when Repeat is left alone.
    EXPECT_EQ(Cells(*endless, 11), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2 }));

    std::unique_ptr<VCPicture> twice(Grid(&picture, 4, 2));
    twice->FrameCount = 8;
    // With a limit on the plays, each play holds its last cell for one more draw: 8 cells, one
    // extra 7, 8 cells again, then 7 for the 5 draws that remain, 22 in all.
    twice->Repeat = 2;
    int ends = 0;
    twice->AnimationEndHandler = [&](VisualComponent* c, const VCHandlerArgs&) {
        EXPECT_EQ(c, twice.get());
        ++ends;
    };
    // The end of a play is seen one draw after the counter stops on it.
    EXPECT_EQ(Cells(*twice, 22), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 7, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7 }));
    // The handler runs once, when the last repeat is over, and not after each play; the further
    // draws on the stopped picture must not call it again.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(twice->Playing);

    // Loading properties starts it afresh.
    twice->LoadProperties({}, "");
    EXPECT_EQ(Cells(*twice, 3), (std::vector<int> { 0, 1, 2 }));
}

TEST_F(PictureTest, StepsStartsCatchUpAndFreezes)
{
    // The cells shown are StartPosition + n * Step for n below FrameCount: 1, 3, 5, and then 1
    // again.
    std::unique_ptr<VCPicture> p(Grid(&picture, 3, 2));
    p->StartPosition = 1;
    p->Step = 2;
    p->FrameCount = 3;
    // 3 x 2 cells of 13.3 x 10: the nearest cell of this grid.
    std::vector<int> cells;
    for (int i = 0; i < 5; ++i) {
        p->Draw();
        const DisplayRect s = LastSource();
        // Columns are 40 / 3 pixels wide, so left edges are not whole numbers. Multiplying by 3
        // and adding half of 40 rounds to the nearest column: left 13 gives 59 / 40 = 1, and left
        // 26 or 27 gives 2. Row 1 adds 3.
        cells.push_back((s.left * 3 + 20) / 40 + s.top / 10 * 3);
        g_now += 100;
    }
    EXPECT_EQ(cells, (std::vector<int> { 1, 3, 5, 1, 3 }));

    // A drawing pause of a second at 10 frames a second advances ten frames.
    std::unique_ptr<VCPicture> q(Grid(&picture, 4, 2));
    q->FrameCount = 8;
    // Twenty one-pixel cells in a row leave room for the jump: ten frames on from 0 is 10, whereas
    // with 8 frames the counter would have wrapped and hidden how far it went.
    q->Columns = 40;
    q->Rows = 1;
    q->FrameCount = 20;
    q->Draw();
    g_now += 1000;
    q->Draw();
    EXPECT_EQ(q->FrameCounter.Value, 10);

    // FPS 0 freezes it from the next update on.
    q->FPS = 0;
    g_now += 100;
    q->Draw();
    // The step already under way when the rate changed is still taken, from 10 to 11; the zero
    // rate holds from there.
    EXPECT_EQ(q->FrameCounter.Value, 11);
    for (int i = 0; i < 5; ++i) {
        g_now += 100;
        q->Draw();
    }
    EXPECT_EQ(q->FrameCounter.Value, 11);
    // A negative rate freezes the counter just as zero does, rather than running it backwards.
    q->FPS = -5;
    g_now += 100;
    q->Draw();
    EXPECT_EQ(q->FrameCounter.Value, 11);
}

// Grid leaves FrameCount unset, so the 4 x 2 division is ignored. Thirty draws cover three
// seconds, long enough for a single play of eight cells to end if the counter were running, yet no
// end may be reported.
TEST_F(PictureTest, StillPictureDrawsTheWholeGlyph)
{
    std::unique_ptr<VCPicture> p(Grid(&picture, 4, 2));
    int ends = 0;
    p->AnimationEndHandler = [&](VisualComponent*, const VCHandlerArgs&) { ++ends; };
    p->Repeat = 1;
    for (int i = 0; i < 30; ++i) {
        p->Draw();
        g_now += 100;
    }
    EXPECT_EQ(LastSource(), (DisplayRect { 0, 0, 40, 20 }));
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(p->Playing);
    EXPECT_EQ(p->FrameGlyph(3).U, p->Glyph.U); // no frames: the glyph itself
}

TEST_F(PictureTest, FramesAreFittedIntoTheGrid)
{
    constexpr int32_t big = std::numeric_limits<int32_t>::max();
    // The first five numbers are loaded, the last five expected. Columns, rows and step are at
    // least 1, and the start is held within the cells. The count is cut to the steps that fit: 3 x
    // 2 cells from 1 by 2 give (5 - 1) / 2 + 1 = 3, so a wish for 4 becomes 3. 100000 x 100000
    // does not fit 32 bits; there the cells count as 1 << 30, which leaves (1 << 30) - 5 from
    // start 5. In the last row start and step are both the largest int, so adding them would
    // overflow.
    struct Case {
        int32_t columns, rows, start, step, count;
        int32_t wantColumns, wantRows, wantStart, wantStep, wantCount;
    } cases[] = {
        { 4, 1, 0, 1, 10, 4, 1, 0, 1, 4 },
        { 4, 1, 6, 1, 10, 4, 1, 3, 1, 1 },
        { 3, 2, 1, 2, 3, 3, 2, 1, 2, 3 },
        { 3, 2, 1, 2, 4, 3, 2, 1, 2, 3 },
        { 0, -3, -5, 0, -2, 1, 1, 0, 1, 0 },
        { 2, 2, 0, 7, 2, 2, 2, 0, 7, 1 },
        { 100000, 100000, 5, 1, big, 100000, 100000, 5, 1, (1 << 30) - 5 },
        { 1, 1, big, big, big, 1, 1, 0, big, 1 },
    };
    for (const Case& c : cases) {
        VCPicture p;
        const VCPropertyBag bag = { { "Columns", c.columns }, { "Rows", c.rows }, { "StartPosition", c.start },
                                    { "Step", c.step }, { "FrameCount", c.count } };
        // The fitting is seen after a load, which is why the values travel in a bag here instead
        // of being assigned to the fields.
        p.LoadProperties(bag, "");
        EXPECT_EQ(p.Columns, c.wantColumns) << c.columns << "x" << c.rows;
        EXPECT_EQ(p.Rows, c.wantRows);
        EXPECT_EQ(p.StartPosition, c.wantStart) << c.columns << "x" << c.rows;
        EXPECT_EQ(p.Step, c.wantStep);
        EXPECT_EQ(p.FrameCount, c.wantCount) << c.columns << "x" << c.rows;
    }
}

TEST_F(PictureTest, PropertiesAndFactory)
{
    for (auto [type, name] : { std::pair { VCControlFactory::Picture, "VC_Picture" },
                               std::pair { VCControlFactory::Animation, "VC_Animation" },
                               std::pair { VCControlFactory::Marquee, "VC_Marquee" } }) {
        auto control = VCControlFactory::Create(type);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(VCControlFactory::ClassName(type), name);
    }
    // The temporary owner lives until the end of the full expression, so the control still exists
    // while its type is tested.
    EXPECT_NE(dynamic_cast<VCPicture*>(VCControlFactory::Create(VCControlFactory::Picture).get()), nullptr);
    EXPECT_NE(dynamic_cast<VCAnimation*>(VCControlFactory::Create(VCControlFactory::Animation).get()), nullptr);
    EXPECT_NE(dynamic_cast<VCMarquee*>(VCControlFactory::Create(VCControlFactory::Marquee).get()), nullptr);

    VCPicture p;
    p.FPS = 12.5f;
    p.Repeat = 3;
    p.Columns = 5;
    p.Glyph.Rotation = 90;
    VCPropertyBag bag;
    p.SaveProperties(bag, "X.");
    std::vector<std::string> names;
    // Only the last eight entries are compared, so what is saved ahead of them may change freely.
    // A property added after them shifts the window and breaks the test.
    for (size_t i = bag.size() - 8; i < bag.size(); ++i)
        names.push_back(bag[i].Name);
    EXPECT_EQ(names, (std::vector<std::string> { "X.FPS", "X.StartPosition", "X.Step", "X.FrameCount", "X.Repeat",
                                                 "X.Glyph", "X.Columns", "X.Rows" }));
    VCPicture copy;
    // The prefix has to be the one used for saving, since it is part of each entry's name.
    copy.LoadProperties(bag, "X.");
    EXPECT_EQ(copy.FPS, 12.5f);
    EXPECT_EQ(copy.Repeat, 3);
    EXPECT_EQ(copy.Columns, 5);
    EXPECT_EQ(copy.Glyph.Rotation, 90);

    VCAnimation a;
    a.JsonFile = "walk.json";
    bag.clear();
    a.SaveProperties(bag, "");
    EXPECT_EQ(bag.back().Name, "JsonFile");
    EXPECT_EQ(bag.back().Type, int32_t(PropFileName));
    EXPECT_EQ(FindProperty(bag, "Glyph"), -1); // it comes from the sheet
}

// Sprite sheets

namespace {

// Made for the 40 x 20 walk.png. The names are out of order, "a" occurs twice and has no
// spriteSourceSize, so one sheet covers sorting, duplicates and absent trim offsets.
const char* kSheet = R"({"frames":[
 {"filename":"walk_2","frame":{"x":10,"y":0,"w":10,"h":20},"rotated":false,"spriteSourceSize":{"x":3,"y":4,"w":10,"h":20}},
 {"filename":"walk_10","frame":{"x":0,"y":0,"w":10,"h":10},"spriteSourceSize":{"x":0,"y":0}},
 {"filename":"b","frame":{"x":20,"y":10,"w":20,"h":10},"spriteSourceSize":{"x":1,"y":2}},
 {"filename":"a","frame":{"x":30,"y":0,"w":10,"h":10}},
 {"filename":"a","frame":{"x":0,"y":10,"w":5,"h":5}}
],
"meta":{"app":"x","image":"walk.png","size":{"w":40,"h":20}}})";

// The file entry carries the PropFileName type explicitly; its value alone is just a string.
VCPropertyBag SheetBag(const std::string& file, int32_t frames)
{
    return { { "JsonFile", file, int32_t(PropFileName) }, { "FrameCount", frames }, { "FPS", 10.0f } };
}

} // namespace

TEST_F(PictureTest, SheetFramesAreSortedByNameWithTrimOffsets)
{
    dir.Write("media/walk.json", kSheet);
    VCAnimation a;
    a.Left = 100;
    a.Top = 50;
    // Ten frames are asked for although the sheet has only four distinct names, so that the
    // fitting of FrameCount shows.
    a.LoadProperties(SheetBag("walk.json", 10), "");
    ASSERT_EQ(a.Frames.size(), 4u);
    // U, V, UW and VH are fractions of the sheet size: "a" at x 30, width 10, height 10 gives 30 /
    // 40 = 0.75, 10 / 40 = 0.25 and 10 / 20 = 0.5.
    struct Want {
        const char* name;
        float u, v, uw, vh;
        int32_t ox, oy;
    } want[] = {
        { "a", 0.75f, 0, 0.25f, 0.5f, 0, 0 }, // the first 'a' wins
        { "b", 0.5f, 0.5f, 0.5f, 0.5f, 1, 2 },
        { "walk_10", 0, 0, 0.25f, 0.5f, 0, 0 }, // byte order: '1' < '2'
        { "walk_2", 0.25f, 0, 0.25f, 1, 3, 4 },
    };
    for (size_t i = 0; i < 4; ++i) {
        const SpriteFrame& f = a.Frames[i];
        EXPECT_EQ(f.Name, want[i].name);
        EXPECT_FLOAT_EQ(f.U, want[i].u) << f.Name;
        EXPECT_FLOAT_EQ(f.V, want[i].v) << f.Name;
        EXPECT_FLOAT_EQ(f.UW, want[i].uw) << f.Name;
        EXPECT_FLOAT_EQ(f.VH, want[i].vh) << f.Name;
        EXPECT_EQ(f.OffsetX, want[i].ox);
        EXPECT_EQ(f.OffsetY, want[i].oy);
    }
    EXPECT_EQ(a.FrameCount, 4); // fitted to the sheet
    ASSERT_NE(a.Glyph.Bitmap, nullptr);
    EXPECT_EQ(a.Glyph.Bitmap->name, "walk.png");

    // Each frame at its natural size, moved by its trim offset.
    struct Drawn {
        DisplayRect source, box;
    } drawn[] = {
        { { 30, 0, 40, 10 }, { 100, 50, 110, 60 } },
        { { 20, 10, 40, 20 }, { 101, 52, 121, 62 } },
        { { 0, 0, 10, 10 }, { 100, 50, 110, 60 } },
        { { 10, 0, 20, 20 }, { 103, 54, 113, 74 } },
        { { 30, 0, 40, 10 }, { 100, 50, 110, 60 } },
    };
    for (const Drawn& d : drawn) {
        a.Draw();
        g_now += 100;
        const auto call = display.Only("surface").back();
        EXPECT_EQ(call.source, d.source);
        EXPECT_EQ(call.box, d.box);
    }
}

TEST_F(PictureTest, MalformedSheetsLoadAsFailure)
{
    dir.Write("outside.json", kSheet);
    // A real, readable picture, so the case that names it can fail only because of where it lies,
    // not because the file is missing or damaged.
    dir.Write("secret.png", TempDir::Read(dir / "media/walk.png"));
    // This block and the frame below are valid, so in the cases built from them the failure comes
    // from the part that was changed or left out.
    const std::string meta = R"("meta":{"image":"walk.png","size":{"w":40,"h":20}})";
    const std::string frame = R"({"filename":"a","frame":{"x":0,"y":0,"w":10,"h":10}})";
    std::string deep;
    for (int i = 0; i < 400; ++i)
        deep += "{\"a\":";
    // Rectangles must lie wholly inside the declared size: x 35 with width 10 ends at 45, past 40.
    // In the "huge" case x + w exceeds a 32-bit int, and a wrapped sum must not pass for a small
    // one. Cases with another file name than bad.json write nothing and test the path itself.
    struct Case {
        const char* what;
        std::string file;
        std::string text;
    } cases[] = {
        { "not JSON", "bad.json", "walk.png 40 20" },
        { "empty", "bad.json", "" },
        { "no meta", "bad.json", "{\"frames\":[" + frame + "]}" },
        { "zero size", "bad.json", R"({"meta":{"image":"walk.png","size":{"w":0,"h":20}},"frames":[]})" },
        { "no size", "bad.json", R"({"meta":{"image":"walk.png"},"frames":[]})" },
        { "past the right edge", "bad.json",
          "{" + meta + R"(,"frames":[{"filename":"a","frame":{"x":35,"y":0,"w":10,"h":10}}]})" },
        { "past the bottom", "bad.json",
          "{" + meta + R"(,"frames":[{"filename":"a","frame":{"x":0,"y":15,"w":10,"h":10}}]})" },
        { "negative", "bad.json",
          "{" + meta + R"(,"frames":[{"filename":"a","frame":{"x":-5,"y":0,"w":10,"h":10}}]})" },
        { "huge", "bad.json",
          "{" + meta + R"(,"frames":[{"filename":"a","frame":{"x":2147483647,"y":0,"w":2147483647,"h":1}}]})" },
        { "no rectangle", "bad.json", "{" + meta + R"(,"frames":[{"filename":"a"}]})" },
        { "frames as an object", "bad.json", "{" + meta + R"(,"frames":{"a":{"frame":{"x":0,"y":0,"w":1,"h":1}}}})" },
        { "cut short", "bad.json", "{" + meta + ",\"frames\":[" + frame },
        { "too deep", "bad.json", deep },
        { "image outside the media", "bad.json",
          "{\"meta\":{\"image\":\"../secret.png\",\"size\":{\"w\":40,\"h\":20}},\"frames\":[" + frame + "]}" },
        { "absolute image", "bad.json",
          "{\"meta\":{\"image\":\"/etc/passwd\",\"size\":{\"w\":40,\"h\":20}},\"frames\":[" + frame + "]}" },
        { "sheet outside the media", "../outside.json", "" },
        { "missing sheet", "nothing.json", "" },
    };
    // An empty bitmap used for its address: if the glyph still points here after a load, the
    // failure left it alone.
    VCBitmap previous;
    for (const Case& c : cases) {
        if (c.file == "bad.json")
            dir.Write("media/bad.json", c.text);
        VCAnimation a;
        a.Glyph.Bitmap = &previous;
        a.JsonFile = c.file;
        EXPECT_FALSE(a.LoadSpriteSheet(SheetBag(c.file, 4), "")) << c.what;
        EXPECT_TRUE(a.Frames.empty()) << c.what;
        EXPECT_EQ(a.Glyph.Bitmap, &previous) << c.what;

        VCAnimation b;
        b.Glyph.Bitmap = &previous;
        // The same failure seen through the ordinary load: nothing is thrown or returned, and the
        // 4 frames asked for become 0.
        b.LoadProperties(SheetBag(c.file, 4), "");
        EXPECT_EQ(b.FrameCount, 0) << c.what;
        b.Draw(); // the whole glyph, whatever it is
    }
    EXPECT_EQ(manager.Find("secret.png"), nullptr);

    // A good sheet whose image is missing still has its frames.
    dir.Write("media/noimage.json", "{\"meta\":{\"image\":\"gone.png\",\"size\":{\"w\":40,\"h\":20}},\"frames\":[" + frame + "]}");
    VCAnimation a;
    a.LoadProperties(SheetBag("noimage.json", 4), "");
    // A missing picture is not a failure of the sheet, unlike a picture path that leaves the media
    // folder: the frames are kept and only the bitmap is null, which Draw has to bear.
    EXPECT_EQ(a.Frames.size(), 1u);
    EXPECT_EQ(a.Glyph.Bitmap, nullptr);
    a.Draw();
}

// Sheets and their pictures are followed through links on disk: a link out of
// the media folder is refused, one inside opens its target.
TEST_F(PictureTest, SheetsBehindLinksOutOfTheMediaAreRefused)
{
    namespace fsys = std::filesystem;
    dir.Write("outside/walk.json", kSheet);
    dir.Write("secret.png", TempDir::Read(dir / "media/walk.png"));
    const std::string frame = R"({"filename":"a","frame":{"x":0,"y":0,"w":10,"h":10}})";
    dir.Write("media/leak.json",
              "{\"meta\":{\"image\":\"leak.png\",\"size\":{\"w\":40,\"h\":20}},\"frames\":[" + frame + "]}");
    dir.Write("media/alias.json",
              "{\"meta\":{\"image\":\"alias.png\",\"size\":{\"w\":40,\"h\":20}},\"frames\":[" + frame + "]}");
    fsys::create_directory_symlink(dir / "outside", dir / "media/evil");
    // A relative link target is resolved from the folder holding the link, so this one leads from
    // media up to the tree's root.
    fsys::create_symlink("../secret.png", dir / "media/leak.png");
    fsys::create_symlink("walk.png", dir / "media/alias.png");
    // Two links in a row, both staying inside: linked.json opens alias.json, whose picture
    // alias.png is itself a link to walk.png.
    fsys::create_symlink("alias.json", dir / "media/linked.json");

    for (const char* file : { "evil/walk.json", "leak.json" }) {
        VCAnimation a;
        a.JsonFile = file;
        EXPECT_FALSE(a.LoadSpriteSheet(SheetBag(file, 4), "")) << file;
        EXPECT_TRUE(a.Frames.empty()) << file;
    }
    // Neither the target's name nor the link's may be registered, so the refusal has to come
    // before the manager makes an entry.
    EXPECT_EQ(manager.Find("secret.png"), nullptr);
    EXPECT_EQ(manager.Find("leak.png"), nullptr);

    VCAnimation a;
    a.JsonFile = "linked.json";
    EXPECT_TRUE(a.LoadSpriteSheet(SheetBag("linked.json", 4), ""));
    EXPECT_EQ(a.Frames.size(), 1u);
    ASSERT_NE(a.Glyph.Bitmap, nullptr);
    EXPECT_EQ(a.Glyph.Bitmap->name, "walk.png"); // opened as the checked target
}

// A sheet's picture is read when first drawn: one swapped for a link out of
// the media after the sheet named it is refused then, not read through it.
TEST_F(PictureTest, SheetPictureSwappedForALinkOutIsNotRead)
{
    // The size differs from walk.png on purpose: had the swapped file been taken up, the width
    // checked at the end would be 8 and not 40.
    std::vector<uint8_t> pixels(8 * 4 * 3, 50);
    VCBitmap secret;
    ASSERT_TRUE(secret.CreateFromPixels(pixels.data(), 8, 4, false, false));
    ASSERT_TRUE(secret.SaveToFile(dir / "secret.png"));
    dir.Write("media/walk.json", kSheet);
    VCAnimation a;
    a.LoadProperties(SheetBag("walk.json", 4), "");
    ASSERT_NE(a.Glyph.Bitmap, nullptr);
    // The swap has to come after the load and before the first Draw, the time between the sheet
    // naming its picture and the pixels being read.
    std::filesystem::remove(dir / "media/walk.png");
    std::filesystem::create_symlink("../secret.png", dir / "media/walk.png");

    a.Draw();
    EXPECT_TRUE(display.Only("surface").empty());
    EXPECT_EQ(a.Glyph.Bitmap->GetSurface(), nullptr);
    EXPECT_EQ(a.Glyph.Bitmap->width, 40);
}

// A sheet's picture is used at most at the size the sheet declares: one
// whose header asks far past it (a small file of one colour declaring
// 2000 x 1000) is refused before its pixels are read, and the animation
// draws without it.
TEST_F(PictureTest, ASheetPictureFarPastTheSheetsSizeIsRefused)
{
    {
        std::vector<uint8_t> pixels(size_t(2000) * 1000 * 3, 90);
        VCBitmap big;
        ASSERT_TRUE(big.CreateFromPixels(pixels.data(), 2000, 1000, false, false));
        ASSERT_TRUE(big.SaveToFile(dir / "media/big.png"));
    }
    dir.Write("media/big.json", R"({"meta":{"image":"big.png","size":{"w":40,"h":20}},)"
                                R"("frames":[{"filename":"a","frame":{"x":0,"y":0,"w":10,"h":10}}]})");
    VCAnimation a;
    a.LoadProperties(SheetBag("big.json", 4), "");
    // Handled like a missing picture: the sheet's frames stay usable and the glyph has no bitmap.
    EXPECT_EQ(a.Frames.size(), 1u);
    EXPECT_EQ(a.Glyph.Bitmap, nullptr);
    EXPECT_EQ(manager.Find("big.png"), nullptr);
    a.Draw();
    EXPECT_TRUE(display.Only("surface").empty());
    // The refused picture must leave nothing counted as in flight, or the count would stay raised
    // for later loads.
    EXPECT_EQ(PictureMemory::InFlight(), 0u);

    // The sheet's own picture at its declared size loads.
    dir.Write("media/walk.json", kSheet);
    VCAnimation b;
    b.LoadProperties(SheetBag("walk.json", 4), "");
    ASSERT_NE(b.Glyph.Bitmap, nullptr);
    EXPECT_EQ(b.Glyph.Bitmap->width, 40);
}

TEST_F(PictureTest, SameSheetIsReadOnceAndAnEmptyNameClearsIt)
{
    const std::string path = dir.Write("media/walk.json", kSheet);
    VCAnimation a;
    a.LoadProperties(SheetBag("walk.json", 4), "");
    ASSERT_EQ(a.Frames.size(), 4u);
    // With the file gone, a second load under the same name can succeed only from what the
    // animation already holds.
    std::remove(path.c_str());
    a.LoadProperties(SheetBag("walk.json", 4), "");
    EXPECT_EQ(a.Frames.size(), 4u); // not read again
    EXPECT_TRUE(a.LoadSpriteSheet(SheetBag("walk.json", 4), ""));

    a.LoadProperties(SheetBag("", 4), "");
    EXPECT_TRUE(a.Frames.empty());
    EXPECT_EQ(a.Glyph.Bitmap, nullptr);
    EXPECT_EQ(a.FrameCount, 0);
    EXPECT_EQ(a.StartPosition, 0);

    // A bag without the entry leaves the sheet alone.
    dir.Write("media/walk.json", kSheet);
    // The file is back on disk and the field names it, so the frames stay empty only because the
    // bag has no JsonFile entry: the entry starts a load, not the field.
    a.JsonFile = "walk.json";
    a.LoadProperties({ { "FrameCount", 2 } }, "");
    EXPECT_TRUE(a.Frames.empty());
}

TEST_F(PictureTest, FramePositionPicksAStillFrame)
{
    // Frame i is the single pixel at x = i, so the left edge of a drawn source is the frame's
    // index. The names sort in number order only up to ten frames, since "f10" comes before "f2".
    auto sheet = [&](int n) {
        std::string text = "{\"meta\":{\"image\":\"walk.png\",\"size\":{\"w\":40,\"h\":20}},\"frames\":[";
        for (int i = 0; i < n; ++i)
            text += std::string(i ? "," : "") + "{\"filename\":\"f" + std::to_string(i) + "\",\"frame\":{\"x\":"
                + std::to_string(i) + ",\"y\":0,\"w\":1,\"h\":1}}";
        return text + "]}";
    };
    VCAnimation three, five, six;
    for (auto [a, n] : { std::pair { &three, 3 }, std::pair { &five, 5 }, std::pair { &six, 6 } }) {
        const std::string name = "s" + std::to_string(n) + ".json";
        dir.Write("media/" + name, sheet(n));
        // Zero frames to play still loads the whole sheet; FrameCount limits the animation, not
        // Frames.
        a->LoadProperties(SheetBag(name, 0), "");
        ASSERT_EQ(a->Frames.size(), size_t(n));
    }
    const float step = six.GetFrameStep();
    EXPECT_FLOAT_EQ(step, 1.0f / 6);
    // The expected frame is position times the number of frames, rounded down and held within the
    // sheet: 0.5 of three is 1.5, so frame 1, while 1 and 7 both give the last, 2. Sums and
    // multiples of the step must land on their own frame in spite of float rounding, as 5 * step
    // on frame 5.
    struct Case {
        VCAnimation* a;
        float position;
        int32_t frame;
    } cases[] = {
        { &three, 0, 0 }, { &three, 0.333334f, 1 }, { &three, 0.6667f, 2 }, { &three, 0.5f, 1 },
        { &three, 1, 2 }, { &three, 7, 2 }, { &three, -0.5f, 0 },
        { &five, 0.25f, 1 }, { &five, 0.5f, 2 }, { &five, 0.75f, 3 }, { &five, 1, 4 },
        { &six, 0.666667f, 4 }, { &six, step + 0.666667f, 5 }, { &six, step, 1 }, { &six, step + 0.333334f, 3 },
        { &six, 2 * step, 2 }, { &six, 5 * step, 5 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a->FrameAtPosition(c.position), c.frame) << c.a->Frames.size() << " at " << c.position;

    // Shown still in place of the animation, which does not start.
    three.FrameCount = 3;
    three.SetFramePosition(0.5f);
    three.Draw();
    EXPECT_EQ(LastSource(), (DisplayRect { 1, 0, 2, 1 }));
    EXPECT_FALSE(three.Playing);
    // A negative position ends the still display, and the next draw starts the animation at its
    // first frame. FrameAtPosition, by contrast, maps a negative value to frame 0.
    three.SetFramePosition(-1);
    three.Draw();
    EXPECT_TRUE(three.Playing);
    EXPECT_EQ(LastSource(), (DisplayRect { 0, 0, 1, 1 }));

    // Without frames the step is 0 instead of a division by zero, the frame is -1, and a draw with
    // a position set must not index the empty list.
    VCAnimation none;
    EXPECT_EQ(none.GetFrameStep(), 0);
    EXPECT_EQ(none.FrameAtPosition(0.5f), -1);
    none.SetFramePosition(0.5f);
    none.Draw();
}
