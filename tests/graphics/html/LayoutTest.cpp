#include "HtmlFixture.h"

#include "engine/files/IFileSystem.h"
#include "graphics/html/HTMLLine.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/ImageLimits.h"
#include "graphics/html/VCHTMLViewer.h"
#include "support/TempDir.h"

#include <cstring>
#include <cstdio>
#include <filesystem>
#include <tuple>
#include <vector>

struct HtmlLayout : HtmlFixture {
    // A line of 12-pixel text keeps the height of its first estimate,
    // 12 x 1.33, since measuring never lowers it; the text sits in the middle.
    static constexpr int32_t kLine = 15;
    static constexpr int32_t kMiddle = kLine - (12 + kLine) / 2;
};

TEST_F(HtmlLayout, WordsBreakAtBreakCharacters)
{
    const struct {
        const char* markup;
        int32_t width;
        const char* runs;
    } cases[] = {
        { "abcdefghijklmno", 70, "abcdefghij|klmno" },       // a long word is cut where it overflows
        { "hello world foo", 70, "hello |world foo" },        // the blank stays at the end of its line
        { "hello(world)", 70, "hello|(world)" },               // '(' starts the next line
        { "abc-defghijkl", 70, "abc|-defghijkl" },
        { "abcdefgh<b>ijk</b>", 70, "abcdefgh|ijk" },          // the bold run moves whole; the plain word stays
        { "abc defg hij", 70, "abc defg |hij" },
        { "abc defg&nbsp;hij", 70, "abc |defg\xC2\xA0hij" },   // a label and its figure move together
        { "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB\xE5\x8F\xB0", 40, "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB|\xE5\x8F\xB0" }, // 12 px an ideograph
    };
    for (const auto& c : cases) {
        HTMLDocument d;
        d.Width = c.width;
        d.Parse(c.markup, 0);
        std::string runs;
        for (size_t l = 0; l < d.Lines.size(); ++l) {
            if (l > 0)
                runs += "|";
            for (const HTMLItem& item : d.Lines[l]->Items)
                runs += item.Text;
        }
        EXPECT_EQ(runs, c.runs) << c.markup;
        for (const auto& line : d.Lines)
            EXPECT_LE(line->UsedWidth, c.width) << c.markup;
    }
}

TEST_F(HtmlLayout, EqualStyleRunsMergeOthersStayApart)
{
    Parse("plain text here<a href=\"1\">x</a><a href=\"2\">y</a>"
          "<input type=checkbox name=a><input type=checkbox name=b>");
    auto items = doc.GetItems();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]->Text, "plain text here");
    EXPECT_EQ(items[0]->Width, 15 * 7);
    EXPECT_EQ(items[1]->Link, "1");
    EXPECT_EQ(items[2]->Link, "2");
    EXPECT_EQ(items[3]->Kind, HTML_ITEM_CHECKBOX);
    EXPECT_EQ(items[4]->Kind, HTML_ITEM_CHECKBOX);
}

TEST_F(HtmlLayout, AlignmentAndContentWidth)
{
    HTMLDocument centred;
    centred.Width = 800;
    centred.Parse("<center>" + std::string(300 / 6, 'x') + "</center>", 0);
    // 50 bytes of 7: used 350, so x = (800 - 350) / 2; the width stays.
    EXPECT_EQ(centred.GetItems()[0]->X, 225);
    EXPECT_EQ(centred.GetContentWidth(), 800);

    Parse("short<br>" + std::string(40, 'w') + "<br>mid");
    EXPECT_EQ(doc.GetContentWidth(), 40 * 7);
    EXPECT_EQ(doc.Width, 800); // the layout limit stays as given
    EXPECT_EQ(doc.Height, 3 * kLine);
}

TEST_F(HtmlLayout, ReusedDocumentWrapsAtItsLayoutWidth)
{
    // A short first text must not narrow what the next parse wraps at, nor
    // what a later re-wrap uses.
    HTMLDocument d;
    d.Width = 100;
    d.Parse("short", 0);
    EXPECT_EQ(d.GetContentWidth(), 5 * 7);
    d.ClearStyleStack();
    d.ClearLines();
    d.Parse("hello world", 0);
    ASSERT_EQ(d.Lines.size(), 1u);
    EXPECT_EQ(d.GetContentWidth(), 11 * 7);
    d.Arrange(true);
    EXPECT_EQ(d.Lines.size(), 1u);
    EXPECT_EQ(d.Width, 100);
}

TEST_F(HtmlLayout, EmptyLinesAndLineSpacing)
{
    doc.LineSpacing = 5;
    Parse("a<br><br>b<br>");
    // Lines: a, an empty line (the W height), b, an empty last line (0).
    ASSERT_EQ(doc.Lines.size(), 4u);
    auto items = TextItems();
    EXPECT_EQ(items[0]->Y, kMiddle);
    EXPECT_EQ(items[1]->Y, kLine + 12 + 5 + kMiddle);
    EXPECT_EQ(doc.Lines.back()->Height, 0);
    EXPECT_EQ(doc.Height, kLine + 12 + 5 + kLine);
}

TEST_F(HtmlLayout, PageFillMovesToTheNextPage)
{
    doc.PageHeight = 400;
    doc.LineSpacing = 0;
    std::string markup;
    for (int i = 0; i < 10; ++i)
        markup += "l<br>";
    markup += "x<pf>after";
    Parse(markup);
    // Ten lines, then the page-fill line at y 150 ends at 400.
    auto items = TextItems();
    EXPECT_EQ(items[10]->Y, 10 * kLine + kMiddle);
    EXPECT_EQ(doc.Lines[10]->Height, 400 - 10 * kLine);
    EXPECT_EQ(items.back()->Text, "after");
    EXPECT_EQ(items.back()->Y, 400 + kMiddle);

    // No page height (a viewer of height 0): the line keeps its height.
    HTMLDocument flat;
    flat.PageHeight = 0;
    flat.Parse("x<pf>after", 0);
    EXPECT_EQ(flat.GetItems().back()->Y, kLine + kMiddle);
}

TEST_F(HtmlLayout, VerticalAlignmentAndRewrap)
{
    Parse("<font size=24>A</font>b");
    auto items = TextItems();
    ASSERT_EQ(items.size(), 2u);
    // The line keeps the estimate of the big run, 31; middle: 31 - (12 + 31) / 2.
    EXPECT_EQ(items[1]->Y, 10);

    doc.Lines.back()->VerticalAlignment = HTMLLine::VALIGN_BOTTOM;
    doc.Arrange(false);
    EXPECT_EQ(TextItems()[1]->Y, 31 - 12);

    // Re-wrapping after the width shrank moves the second run down.
    doc.Width = 20;
    doc.Arrange(true);
    items = TextItems();
    EXPECT_EQ(items[1]->X, 0);
    EXPECT_EQ(items[1]->Y, 31);
}

// A file system confined to <dir>/media, which is also its current folder.
struct MediaFileSystem : IFileSystem {
    std::string root;
    std::string ResolvePath(const std::string& path) override
    {
        return !path.empty() && path[0] == '/' ? path : root + "/" + path;
    }
    FILE* Open(const std::string& path, const char* mode) override
    {
        return std::fopen(ResolvePath(path).c_str(), mode);
    }
    int ChangeDir(const std::string&) override { return 0; }
    char* GetCurrentDir(char* buffer, size_t size) override
    {
        const std::string current = root + "/";
        if (current.size() + 1 > size)
            return nullptr;
        std::memcpy(buffer, current.c_str(), current.size() + 1);
        return buffer;
    }
    std::vector<std::string> ConfinementRoots() override { return { root }; }
};

TEST_F(HtmlLayout, ImagesOutsideTheMediaFolderAreRefused)
{
    TempDir dir;
    const std::string media = dir.Path() + "/media";
    std::filesystem::create_directories(media);
    std::vector<uint8_t> pixels(16 * 8 * 3, 200);
    for (const std::string& name : { media + "/pic.png", dir.Path() + "/secret.png" }) {
        VCBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateFromPixels(pixels.data(), 16, 8, false, false));
        ASSERT_TRUE(bitmap.SaveToFile(name));
    }
    MediaFileSystem files;
    files.root = media;
    SetFileSystem(&files);
    VCBitmapManager manager;
    VCBitmapManager* previous = VCBitmapManager::GetCurrent();
    VCBitmapManager::SetCurrent(&manager);

    Parse("<img src=\"pic.png\"><img src=\"../secret.png\"><img src=\"" + dir.Path()
          + "/secret.png\" width=5 height=6><img src=\"pic.png\" left=8 width=8>");
    std::vector<HTMLItem*> images;
    for (HTMLItem* item : doc.GetItems())
        if (item->Kind == HTML_ITEM_IMAGE)
            images.push_back(item);
    ASSERT_EQ(images.size(), 4u);
    EXPECT_NE(images[0]->Bitmap, nullptr);
    EXPECT_EQ(images[0]->Width, 16);
    EXPECT_EQ(images[0]->Height, 8);
    EXPECT_EQ(images[1]->Bitmap, nullptr);
    EXPECT_EQ(images[1]->Width, 0);
    EXPECT_EQ(images[2]->Bitmap, nullptr); // refused, sized from its attributes
    EXPECT_EQ(images[2]->Width, 5);
    EXPECT_EQ(images[2]->Height, 6);
    EXPECT_EQ(images[3]->Width, 8); // the right half of the picture
    EXPECT_FLOAT_EQ(images[3]->TexLeft, 0.5f);
    EXPECT_FLOAT_EQ(images[3]->TexWidth, 0.5f);
    EXPECT_EQ(manager.Count(), 1u);

    VCBitmapManager::SetCurrent(previous);
    ResetFileSystem();
}

// Pictures named by markup are followed through links on disk: a link out of
// the media folder is refused, one inside opens its target.
TEST_F(HtmlLayout, PicturesBehindLinksOutOfTheMediaFolderAreRefused)
{
    TempDir dir;
    const std::string media = dir.Path() + "/media";
    std::filesystem::create_directories(media);
    std::vector<uint8_t> pixels(16 * 8 * 3, 200);
    for (const std::string& name : { media + "/pic.png", dir.Path() + "/secret.png" }) {
        VCBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateFromPixels(pixels.data(), 16, 8, false, false));
        ASSERT_TRUE(bitmap.SaveToFile(name));
    }
    std::filesystem::create_directory_symlink(dir.Path(), media + "/evil");
    std::filesystem::create_symlink("../secret.png", media + "/leak.png");
    std::filesystem::create_symlink("pic.png", media + "/alias.png");
    MediaFileSystem files;
    files.root = media;
    SetFileSystem(&files);
    VCBitmapManager manager;
    VCBitmapManager* previous = VCBitmapManager::GetCurrent();
    VCBitmapManager::SetCurrent(&manager);

    Parse("<body background=\"evil/secret.png\"><img src=\"evil/secret.png\"><img src=\"leak.png\">"
          "<img src=\"alias.png\">");
    std::vector<HTMLItem*> images;
    for (HTMLItem* item : doc.GetItems())
        if (item->Kind == HTML_ITEM_IMAGE)
            images.push_back(item);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->Bitmap, nullptr);
    EXPECT_EQ(images[1]->Bitmap, nullptr);
    ASSERT_NE(images[2]->Bitmap, nullptr);
    EXPECT_EQ(images[2]->Bitmap->name, "pic.png"); // opened as the checked target
    EXPECT_EQ(HTMLFindBitmap(doc.Background), nullptr);
    EXPECT_EQ(manager.Find("secret.png"), nullptr);
    EXPECT_EQ(manager.Count(), 1u);

    VCBitmapManager::SetCurrent(previous);
    ResetFileSystem();
}

// A picture is read again whenever its texture is made: one swapped for a
// link out of the media folder after the markup named it is refused then,
// not read through the link.
TEST_F(HtmlLayout, PictureSwappedForALinkOutIsNotReadAgain)
{
    TempDir dir;
    const std::string media = dir.Path() + "/media";
    std::filesystem::create_directories(media);
    std::vector<uint8_t> pixels(16 * 8 * 3, 200);
    VCBitmap picture;
    ASSERT_TRUE(picture.CreateFromPixels(pixels.data(), 16, 8, false, false));
    ASSERT_TRUE(picture.SaveToFile(media + "/pic.png"));
    VCBitmap secret;
    ASSERT_TRUE(secret.CreateFromPixels(pixels.data(), 4, 2, false, false));
    ASSERT_TRUE(secret.SaveToFile(dir.Path() + "/secret.png"));
    MediaFileSystem files;
    files.root = media;
    SetFileSystem(&files);
    VCBitmapManager manager;
    VCBitmapManager* previous = VCBitmapManager::GetCurrent();
    VCBitmapManager::SetCurrent(&manager);

    Parse("<img src=\"pic.png\">");
    ASSERT_EQ(doc.GetItems().size(), 1u);
    VCBitmap* bitmap = doc.GetItems()[0]->Bitmap;
    ASSERT_NE(bitmap, nullptr);
    std::filesystem::remove(media + "/pic.png");
    std::filesystem::create_symlink("../secret.png", media + "/pic.png");
    manager.ReleaseTextures();
    EXPECT_EQ(bitmap->GetSurface(), nullptr);
    EXPECT_EQ(bitmap->width, 16);
    EXPECT_EQ(HTMLFindBitmap("pic.png"), nullptr); // named again: refused

    VCBitmapManager::SetCurrent(previous);
    ResetFileSystem();
}

// A picture named in markup is shown at most as wide as its line: it is
// kept at twice that, refused past eight times it before its pixels are
// decoded, and a 35-byte GIF declaring 14648 x 3681 is refused for the
// cost of its bytes; the same picture on a wider line is kept whole.
TEST_F(HtmlLayout, AMarkupPictureIsKeptWithinTheLineItIsShownOn)
{
    TempDir dir;
    const std::string media = dir.Path() + "/media";
    std::filesystem::create_directories(media);
    for (const auto& [name, width, height] : { std::tuple<const char*, int, int> { "wide.png", 1000, 20 },
                                               { "far.png", 2000, 10 } }) {
        std::vector<uint8_t> pixels(size_t(width) * height * 3, 200);
        VCBitmap picture;
        ASSERT_TRUE(picture.CreateFromPixels(pixels.data(), width, height, false, false));
        ASSERT_TRUE(picture.SaveToFile(media + "/" + name));
    }
    // A logical screen and an image of 14648 x 3681, two colours and one
    // sub-block of data.
    const uint8_t gif[] = { 'G', 'I', 'F', '8', '9', 'a', 0x38, 0x39, 0x61, 0x0e, 0x80, 0, 0, 0, 0, 0, 255, 255,
                            255, ',', 0, 0, 0, 0, 0x38, 0x39, 0x61, 0x0e, 0, 2, 2, 0x4c, 0x01, 0, ';' };
    static_assert(sizeof gif == 35, "the GIF as it was found");
    {
        FILE* out = std::fopen((media + "/screen.gif").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(gif, 1, sizeof gif, out);
        std::fclose(out);
    }
    MediaFileSystem files;
    files.root = media;
    SetFileSystem(&files);
    VCBitmapManager* previous = VCBitmapManager::GetCurrent();
    auto images = [](HTMLDocument& d) {
        std::vector<HTMLItem*> out;
        for (HTMLItem* item : d.GetItems())
            if (item->Kind == HTML_ITEM_IMAGE)
                out.push_back(item);
        return out;
    };
    {
        VCBitmapManager manager;
        VCBitmapManager::SetCurrent(&manager);
        Parse("<img src=\"wide.png\"><br><img src=\"far.png\"><br><img src=\"screen.gif\">", 200);
        const std::vector<HTMLItem*> shown = images(doc);
        ASSERT_EQ(shown.size(), 3u);
        ASSERT_NE(shown[0]->Bitmap, nullptr);
        ASSERT_NE(shown[0]->Bitmap->GetSurface(), nullptr);
        EXPECT_EQ(shown[0]->Bitmap->GetSurface()->width, 400);
        EXPECT_EQ(shown[0]->Bitmap->GetSurface()->height, 8);
        EXPECT_EQ(shown[1]->Bitmap, nullptr);
        EXPECT_EQ(shown[2]->Bitmap, nullptr);
        EXPECT_EQ(manager.Count(), 1u);
        EXPECT_EQ(PictureMemory::InFlight(), 0u);
    }
    {
        VCBitmapManager manager;
        VCBitmapManager::SetCurrent(&manager);
        HTMLDocument wider;
        wider.Width = 800;
        wider.Parse("<img src=\"wide.png\">", 0);
        const std::vector<HTMLItem*> shown = images(wider);
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_NE(shown[0]->Bitmap, nullptr);
        EXPECT_EQ(shown[0]->Bitmap->GetSurface()->width, 1000);
    }
    VCBitmapManager::SetCurrent(previous);
    ResetFileSystem();
}

// A picture cut from by a source rectangle is used as far as the
// rectangle's far corner, and a document's background at the viewer it
// fills: one whose header asks far past that (a small file of one colour
// declaring 2000 x 1000) is refused before its pixels are read, and shows
// as missing.
TEST_F(HtmlLayout, ASheetOrABackgroundPictureIsKeptWithinItsUse)
{
    TempDir dir;
    const std::string media = dir.Path() + "/media";
    std::filesystem::create_directories(media);
    for (const auto& [name, width, height] : { std::tuple<const char*, int, int> { "strip.png", 1000, 20 },
                                               { "big.png", 2000, 1000 } }) {
        std::vector<uint8_t> pixels(size_t(width) * height * 3, 200);
        VCBitmap picture;
        ASSERT_TRUE(picture.CreateFromPixels(pixels.data(), width, height, false, false));
        ASSERT_TRUE(picture.SaveToFile(media + "/" + name));
    }
    MediaFileSystem files;
    files.root = media;
    SetFileSystem(&files);
    VCBitmapManager* previous = VCBitmapManager::GetCurrent();
    {
        VCBitmapManager manager;
        VCBitmapManager::SetCurrent(&manager);
        Parse("<img src=\"big.png\" left=16 top=0 width=16 height=16><br>"
              "<img src=\"strip.png\" left=900 top=0 width=100 height=20>", 200);
        std::vector<HTMLItem*> shown;
        for (HTMLItem* item : doc.GetItems())
            if (item->Kind == HTML_ITEM_IMAGE)
                shown.push_back(item);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0]->Bitmap, nullptr);
        EXPECT_EQ(shown[0]->Width, 16); // missing, in the rectangle's place
        ASSERT_NE(shown[1]->Bitmap, nullptr); // a whole strip for its last cell
        EXPECT_EQ(shown[1]->Width, 100);
        EXPECT_EQ(manager.Find("big.png"), nullptr);
    }
    {
        VCBitmapManager manager;
        VCBitmapManager::SetCurrent(&manager);
        VCHTMLViewer viewer;
        viewer.Width = 300;
        viewer.Height = 100;
        viewer.Document = TextLines(std::vector<std::string> { "<body background=\"big.png\">x" });
        viewer.UpdateDocument(false, 0);
        EXPECT_EQ(viewer.Glyph.Bitmap, nullptr);
        viewer.Document = TextLines(std::vector<std::string> { "<body background=\"strip.png\">x" });
        viewer.UpdateDocument(false, 0);
        EXPECT_NE(viewer.Glyph.Bitmap, nullptr);
        EXPECT_EQ(manager.Find("big.png"), nullptr);
        EXPECT_EQ(PictureMemory::InFlight(), 0u);
    }
    VCBitmapManager::SetCurrent(previous);
    ResetFileSystem();
}

TEST_F(HtmlLayout, WideImageSitsAloneOnItsLine)
{
    Parse("ab<img src=\"missing.png\" width=900 height=10>cd");
    ASSERT_EQ(doc.Lines.size(), 3u);
    EXPECT_EQ(doc.Lines[1]->Items.size(), 1u);
    EXPECT_EQ(doc.Lines[1]->Items[0].Width, 900);
}
