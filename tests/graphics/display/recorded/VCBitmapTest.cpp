/*
 * Exercises bitmaps held as bottom-up pixel buffers, the surfaces made from them, and the manager
 * that shares them by file name. Helper pictures use recognisable colours, so a moved pixel tells
 * where it came from. The fixture installs a recording display as the global CurrentDisplay,
 * through which bitmaps obtain their surfaces, and a temporary folder holds the files that are
 * saved and read back. The manager tests add the ownership rules: who deletes a bitmap, and what
 * happens to the list when either side goes first.
 */
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/recorded/RecordingDisplay.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// A picture whose pixel at picture (x, y) (y from the top) is (x, y, 7),
// stored bottom-up.
std::vector<uint8_t> Coordinates(int w, int h)
{
    std::vector<uint8_t> p(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // h - 1 - y turns a picture row into a stored row: with h = 2, picture row 0 is stored
            // row 1. Coordinates stay distinct up to 256 in each direction, after which the byte
            // wraps.
            uint8_t* q = &p[(size_t(h - 1 - y) * w + x) * 3];
            q[0] = uint8_t(x);
            q[1] = uint8_t(y);
            q[2] = 7;
        }
    return p;
}

// Red, green of the pixel at picture (x, y) of an RGB bitmap.
std::pair<int, int> At(const VCBitmap& b, int x, int y)
{
    // The bitmap must have kept its pixels and have no alpha channel, as the offset counts three
    // bytes per pixel and the range is not checked.
    const uint8_t* q = &b.pixels[(size_t(b.height - 1 - y) * b.width + x) * 3];
    return { q[0], q[1] };
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Bitmaps : ::testing::Test {
    void SetUp() override { CurrentDisplay = &display; }
    // Clearing the global keeps it from pointing at a display that dies with the fixture. Bitmaps
    // local to a test body are destroyed before this runs.
    void TearDown() override { CurrentDisplay = nullptr; }

    // Writes a w x h picture (left half red, right half blue) under `name`.
    std::string WritePicture(const std::string& name, int w, int h)
    {
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        std::vector<uint8_t> p(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* q = &p[(size_t(y) * w + x) * 3];
                q[0] = x < w / 2 ? 255 : 0;
                q[2] = x < w / 2 ? 0 : 255;
            }
        VCBitmap b;
        EXPECT_TRUE(b.CreateFromPixels(p.data(), w, h, false, false));
        EXPECT_TRUE(b.SaveToFile(dir / name)) << name;
        return dir / name;
    }

    RecordingDisplay display;
    TempDir dir;
};

} // namespace

TEST(ImageType, FromTheExtension)
{
    // The comparison ignores case and goes by the last dot of the file name: x.tar.png is a PNG,
    // and the dot in DIR.X does not count.
    const std::pair<const char*, int32_t> cases[] = {
        { "a.png", ImageTypePNG }, { "DIR.X/B.JPG", ImageTypeJPEG }, { "c.jpeg", ImageTypeJPEG },
        { "d.bmp", ImageTypeBMP }, { "e.TGA", ImageTypeTGA },        { "f.gif", ImageTypeGIF },
        { "g.webp", ImageTypeWebP }, { "h.txt", ImageTypeNone },     { "noext", ImageTypeNone },
        { "x.tar.png", ImageTypePNG },
    };
    for (auto [name, type] : cases)
        EXPECT_EQ(ImageTypeFromFileName(name), type) << name;
}

TEST_F(Bitmaps, FromPixelsKeepsThemAndSetsBlendByAlpha)
{
    const uint8_t rgba[2 * 2 * 4] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    VCBitmap b;
    ASSERT_TRUE(b.CreateFromPixels(rgba, 2, 2, true, true));
    EXPECT_EQ(b.blend, 1);
    EXPECT_EQ(b.surface->blendMode, 1u);
    EXPECT_EQ(b.pixels[0], 9); // rows reversed
    auto* s = static_cast<RecordingSurface*>(b.surface.get());
    EXPECT_EQ(s->pixels, b.pixels);

    // Dropping the texture loses nothing: the kept pixels are uploaded again.
    b.ReleaseTexture();
    EXPECT_EQ(b.surface, nullptr);
    ASSERT_NE(b.GetSurface(), nullptr);
    EXPECT_EQ(static_cast<RecordingSurface*>(b.surface.get())->pixels, b.pixels);

    // Reusing the object for data without alpha has to reset both flags; 1 x 4 pixels read 12 of
    // the 16 bytes.
    ASSERT_TRUE(b.CreateFromPixels(rgba, 1, 4, false, false));
    EXPECT_EQ(b.blend, 0);
    EXPECT_EQ(b.hasAlpha, 0);
}

TEST_F(Bitmaps, CropIsTheIntersectionWithThePicture)
{
    const auto picture = Coordinates(100, 100);
    // The first rectangle spans -10 to 10 and leaves 0 to 10; the second starts at column 95 of
    // 100 and leaves five columns. firstX and firstY name the picture pixel expected in the new
    // top-left corner.
    struct Case {
        int x, y, w, h;
        int outW, outH, firstX, firstY;
    } cases[] = {
        { -10, -10, 20, 20, 10, 10, 0, 0 },
        { 95, 90, 20, 20, 5, 10, 95, 90 },
        { 30, 40, 5, 6, 5, 6, 30, 40 },
    };
    for (const auto& c : cases) {
        VCBitmap b;
        ASSERT_TRUE(b.CreateFromPixels(picture.data(), 100, 100, false, false));
        ASSERT_TRUE(b.Crop(c.x, c.y, c.w, c.h, true));
        EXPECT_EQ(b.width, c.outW);
        EXPECT_EQ(b.height, c.outH);
        EXPECT_EQ(At(b, 0, 0), (std::pair { c.firstX, c.firstY }));
        EXPECT_EQ(At(b, c.outW - 1, c.outH - 1), (std::pair { c.firstX + c.outW - 1, c.firstY + c.outH - 1 }));
        EXPECT_EQ(b.surface->width, c.outW); // the texture is rebuilt
    }
    VCBitmap b;
    ASSERT_TRUE(b.CreateFromPixels(picture.data(), 100, 100, false, false));
    EXPECT_FALSE(b.Crop(100, 0, 10, 10, true));
    EXPECT_FALSE(b.Crop(-30, 0, 20, 10, true));
    // With the last argument false the crop succeeds, but the pixels are given up afterwards.
    ASSERT_TRUE(b.Crop(0, 0, 10, 10, false));
    EXPECT_TRUE(b.pixels.empty());
}

TEST_F(Bitmaps, FlipAndRotateMovePixelsInPictureCoordinates)
{
    const auto picture = Coordinates(3, 2);
    VCBitmap b;
    ASSERT_TRUE(b.CreateFromPixels(picture.data(), 3, 2, false, false));
    // Flip(1) swaps left and right, Flip(2) top and bottom; doing either twice restores the
    // picture for the next step.
    ASSERT_TRUE(b.Flip(1));
    EXPECT_EQ(At(b, 0, 0), (std::pair { 2, 0 }));
    ASSERT_TRUE(b.Flip(1));
    ASSERT_TRUE(b.Flip(2));
    EXPECT_EQ(At(b, 0, 0), (std::pair { 0, 1 }));
    ASSERT_TRUE(b.Flip(2));

    // Clockwise: the old bottom-left corner becomes the top-left.
    ASSERT_TRUE(b.Rotate(1));
    EXPECT_EQ(b.width, 2);
    EXPECT_EQ(b.height, 3);
    EXPECT_EQ(At(b, 0, 0), (std::pair { 0, 1 }));
    EXPECT_EQ(At(b, 1, 0), (std::pair { 0, 0 }));
    EXPECT_EQ(At(b, 1, 2), (std::pair { 2, 0 }));
    // The argument counts clockwise quarter turns, so 3 undoes 1.
    ASSERT_TRUE(b.Rotate(3));
    EXPECT_EQ(b.pixels, picture);
    ASSERT_TRUE(b.Rotate(3)); // counter-clockwise: the old top-right becomes the top-left
    EXPECT_EQ(At(b, 0, 0), (std::pair { 2, 0 }));
    ASSERT_TRUE(b.Rotate(1));
    ASSERT_TRUE(b.Rotate(2));
    EXPECT_EQ(At(b, 0, 0), (std::pair { 2, 1 }));

    VCBitmap empty;
    EXPECT_FALSE(empty.Flip(1));
    EXPECT_FALSE(empty.Rotate(1));
    EXPECT_FALSE(empty.SetAlphaChannel(true));
}

TEST_F(Bitmaps, ResampleRecordsTheSizeOrResizesThePixels)
{
    const auto picture = Coordinates(4, 2);
    VCBitmap b;
    ASSERT_TRUE(b.CreateFromPixels(picture.data(), 4, 2, false, false));
    EXPECT_FALSE(b.Resample(4, 2, true)); // same size: nothing to do
    ASSERT_TRUE(b.Resample(2, 1, true));
    EXPECT_EQ(b.width, 2);
    EXPECT_EQ(b.height, 1);
    EXPECT_EQ(At(b, 1, 0), (std::pair { 2, 0 })); // x of 2 and 3 averaged, truncated
    EXPECT_EQ(b.surface->width, 2); // uploaded again, pixels kept

    // Without the flag only the (logical) size is recorded; the texture keeps its picture.
    ASSERT_TRUE(b.Resample(20, 10, false));
    EXPECT_EQ(b.width, 20);
    EXPECT_TRUE(b.pixels.empty());
    EXPECT_EQ(b.surface->width, 2);
}

TEST_F(Bitmaps, AlphaChannelIsAddedOpaqueAndDropped)
{
    const uint8_t rgb[6] = { 1, 2, 3, 4, 5, 6 };
    VCBitmap b;
    ASSERT_TRUE(b.CreateFromPixels(rgb, 2, 1, false, false));
    ASSERT_TRUE(b.SetAlphaChannel(true));
    EXPECT_EQ(b.pixels, (std::vector<uint8_t> { 1, 2, 3, 255, 4, 5, 6, 255 }));
    // Asking for the state it already has succeeds without adding a second alpha byte, as the
    // return to the six original bytes shows.
    ASSERT_TRUE(b.SetAlphaChannel(true));
    ASSERT_TRUE(b.SetAlphaChannel(false));
    EXPECT_EQ(b.pixels, (std::vector<uint8_t> { 1, 2, 3, 4, 5, 6 }));
}

TEST_F(Bitmaps, SavesByExtensionAndLoadsBack)
{
    const auto picture = Coordinates(8, 4);
    VCBitmap b;
    ASSERT_TRUE(b.CreateFromPixels(picture.data(), 8, 4, false, false));
    EXPECT_FALSE(b.SaveToFile(dir / "x.bmp"));
    EXPECT_FALSE(b.SaveToFile(dir / "x.txt"));
    ASSERT_TRUE(b.SaveToFile(dir / "x.jpg"));
    // A successful save makes the bitmap take over the file's type, bare name and path.
    EXPECT_EQ(b.type, ImageTypeJPEG);
    EXPECT_EQ(b.name, "x.jpg");
    EXPECT_EQ(b.path, dir / "x.jpg");
    // JPEG data starts with the bytes FF D8; pixels are not compared because the format is lossy.
    EXPECT_EQ(ReadAll(dir / "x.jpg").substr(0, 2), "\xFF\xD8");
    ASSERT_TRUE(b.SaveToFile(dir / "x.png"));
    ASSERT_TRUE(b.SaveToFile(dir / "x.webp"));

    VCBitmap png;
    ASSERT_TRUE(png.LoadFromFile(dir / "x.png", BitmapLoadKeepPixels));
    EXPECT_EQ(png.pixels, picture); // lossless, bottom-up both ways
    EXPECT_NE(png.surface, nullptr);
    VCBitmap webp;
    ASSERT_TRUE(webp.LoadFromFile(dir / "x.webp", BitmapLoadKeepPixels));
    EXPECT_EQ(webp.type, ImageTypeWebP);
    EXPECT_EQ(webp.width, 8);
}

TEST_F(Bitmaps, LoadKindsDecideWhatStays)
{
    const std::string file = WritePicture("k.png", 6, 4);
    VCBitmap header;
    // A header load stops after size and alpha. A texture load uploads and then frees the pixels,
    // while BitmapLoadKeepPixels uploads and leaves them in memory.
    ASSERT_TRUE(header.LoadFromFile(file, BitmapLoadHeader));
    EXPECT_EQ(header.width, 6);
    EXPECT_EQ(header.height, 4);
    EXPECT_EQ(header.hasAlpha, 0);
    EXPECT_TRUE(header.pixels.empty());
    EXPECT_EQ(header.surface, nullptr);

    VCBitmap texture;
    ASSERT_TRUE(texture.LoadFromFile(file, BitmapLoadTexture));
    EXPECT_TRUE(texture.pixels.empty());
    ASSERT_NE(texture.surface, nullptr);
    EXPECT_EQ(texture.surface->width, 6);

    VCBitmap missing;
    EXPECT_FALSE(missing.LoadFromFile(dir / "none.bmp", BitmapLoadTexture));
    EXPECT_EQ(missing.message, "File not found.");
    EXPECT_EQ(missing.surface, nullptr);
    EXPECT_FALSE(missing.LoadFromFile(dir / "k.xyz", BitmapLoadTexture));
    EXPECT_FALSE(missing.LoadFromFile("", BitmapLoadTexture));
}

TEST_F(Bitmaps, WrongExtensionLoadsThroughTheOtherReader)
{
    // Saving under a .jpg name produces real JPEG data, which the rename then puts behind a .png
    // name. The type has to follow the contents, not the name.
    WritePicture("photo.jpg", 16, 8);
    std::filesystem::rename(dir / "photo.jpg", dir / "photo.png");
    VCBitmap b;
    ASSERT_TRUE(b.LoadFromFile(dir / "photo.png", BitmapLoadKeepPixels));
    EXPECT_EQ(b.type, ImageTypeJPEG);
    EXPECT_EQ(b.width, 16);
}

TEST_F(Bitmaps, ExifOrientationSixLoadsUpright)
{
    // 40 x 30, left half red; an APP1 block with orientation 6 (turn clockwise).
    std::string jpeg = ReadAll(WritePicture("plain.jpg", 40, 30));
    // The length is passed explicitly because the text contains zero bytes, which would end a
    // plain string early.
    const std::string tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    std::string app1 = std::string("Exif\0\0", 6) + tiff;
    // The stored length includes its own two bytes: 6 + 26 + 2 = 34, written high byte first as 0
    // and 34. The block goes in at offset 2, right behind the two-byte start marker.
    const size_t length = app1.size() + 2;
    jpeg.insert(2, std::string("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + app1);
    const std::string file = dir.Write("turned.jpg", jpeg);

    VCBitmap header;
    ASSERT_TRUE(header.LoadFromFile(file, BitmapLoadHeader));
    // The header load already swaps 40 x 30, so a caller sees the same size from both kinds of
    // load.
    EXPECT_EQ(header.width, 30);
    EXPECT_EQ(header.height, 40);

    VCBitmap b;
    ASSERT_TRUE(b.LoadFromFile(file, BitmapLoadKeepPixels));
    ASSERT_EQ(b.width, 30);
    ASSERT_EQ(b.height, 40);
    // The left (red) half is now on top.
    EXPECT_GT(At(b, 15, 5).first, 200);
    // Rows 5 and 35 lie well inside the halves, which meet at row 20; the loose bounds allow for
    // JPEG loss.
    EXPECT_LT(At(b, 15, 35).first, 60);
}

TEST_F(Bitmaps, ManagerSharesOneBitmapPerBareLowerCaseName)
{
    WritePicture("sub/Icon.PNG", 6, 4);
    VCBitmapManager manager;
    int phase0 = 0, phase1 = 0;
    manager.SetLoadCallback([&](int32_t phase, VCBitmap* bitmap) {
        (phase == 0 ? phase0 : phase1)++;
        if (phase == 0) {
            EXPECT_FALSE(bitmap->pixels.empty()); // pixels kept for the callback
        }
    });
    VCBitmap* a = manager.GetBitmap(dir / "sub/Icon.PNG");
    ASSERT_NE(a, nullptr);
    // Neither path names the file that was written; the match is on the bare name with case
    // ignored.
    EXPECT_EQ(manager.GetBitmap("icon.png"), a);
    EXPECT_EQ(manager.GetBitmap("OTHER/ICON.png"), a);
    EXPECT_EQ(a->manager, &manager);
    EXPECT_EQ(a->width, 6);
    EXPECT_EQ(a->surface, nullptr); // header only until drawn

    ASSERT_NE(a->GetSurface(), nullptr);
    EXPECT_EQ(phase0, 1);
    EXPECT_TRUE(a->pixels.empty()); // freed after upload
    const int made = display.surfacesMade;
    // A managed bitmap keeps no pixels, so once its texture is dropped the file has to be read
    // again, and phase 0 of the callback runs a second time.
    manager.ReleaseTextures();
    EXPECT_EQ(a->surface, nullptr);
    ASSERT_NE(a->GetSurface(), nullptr); // reloaded from the file
    EXPECT_EQ(display.surfacesMade, made + 1);
    EXPECT_EQ(phase0, 2);

    EXPECT_EQ(manager.GetBitmap(dir / "missing.png"), nullptr);
    EXPECT_EQ(manager.Count(), 1u);
    EXPECT_EQ(manager.GetBitmap(""), nullptr);
}

TEST_F(Bitmaps, ManagerOwnsWhatItListsExceptExternallyOwnedBitmaps)
{
    const uint8_t px[3] = { 1, 2, 3 };
    auto external = std::make_unique<VCBitmap>();
    external->CreateFromPixels(px, 1, 1, false, false);
    external->name = "font.png";
    {
        VCBitmapManager manager;
        int left = 0;
        // Phase 1 reports a bitmap leaving the list; adding up the phases counts those calls and
        // ignores phase 0.
        manager.SetLoadCallback([&](int32_t phase, VCBitmap*) { left += phase; });

        auto* first = new VCBitmap();
        first->name = "Same.png";
        auto* second = new VCBitmap();
        second->name = "same.PNG";
        manager.AddBitmap(first);
        manager.AddBitmap(second); // displaces first: kept alive, not listed, not leaked
        EXPECT_EQ(manager.Find("same.png"), second);
        EXPECT_EQ(first->manager, nullptr);
        EXPECT_EQ(left, 1);

        auto* unnamed = new VCBitmap();
        // An empty name is accepted: the count is second plus this one, as first is no longer
        // listed.
        manager.AddBitmap(unnamed);
        EXPECT_EQ(manager.Count(), 2u);

        manager.AddBitmap(external.get());
        // Setting the flag after adding is early enough, because it is the manager's end below
        // that depends on it.
        external->externallyOwned = true;
        EXPECT_EQ(manager.Count(), 3u);
        // The manager ends first: it deletes its own and only unlists the font's.
    }
    EXPECT_EQ(external->manager, nullptr);
    EXPECT_EQ(external->width, 1);

    // An externally owned bitmap deleted first takes itself out of the list.
    VCBitmapManager manager;
    auto font = std::make_unique<VCBitmap>();
    font->name = "glyphs.png";
    font->externallyOwned = true;
    manager.AddBitmap(font.get());
    EXPECT_TRUE(manager.RemoveBitmap(font.get()));
    EXPECT_FALSE(manager.RemoveBitmap(font.get()));
    // Listed once more so that the destructor has an entry to take out; otherwise the count of 0
    // would prove nothing.
    manager.AddBitmap(font.get());
    font.reset();
    EXPECT_EQ(manager.Count(), 0u);
}

TEST(BitmapManagerCurrent, SetCurrentAndDestructionClearIt)
{
    VCBitmapManager* before = VCBitmapManager::GetCurrent();
    EXPECT_NE(before, nullptr); // the manager that exists from program start
    {
        VCBitmapManager mine;
        VCBitmapManager::SetCurrent(&mine);
        EXPECT_EQ(VCBitmapManager::GetCurrent(), &mine);
    }
    // When the current manager dies the pointer becomes null instead of returning to the previous
    // one, so the test puts that back by hand for tests that run later in the same process.
    EXPECT_EQ(VCBitmapManager::GetCurrent(), nullptr);
    VCBitmapManager::SetCurrent(before);
}
