/*
 * Lays out a small HTML page in a VCHTMLViewer, draws it through a VCDesktop and checks the result
 * by reading pixels back. The fixture first gives the display a font and makes its own bitmap
 * manager current, so that the page's image name can be found. Layout is checked on the viewer's
 * items, whose rectangles then tell where to look for colours. Hover and click follow at a point
 * inside the link, with a fresh clear and draw after the mouse move.
 */
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/gl/GLFixture.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "platform/linux/text/ShapeFontIOS.h"

#include <string>
#include <vector>

namespace {

struct Clicks {
    std::vector<std::string> links;
    // A null Text is stored as an empty string, because a std::string must not be built from null;
    // the call still counts as a click.
    void OnLink(VisualComponent*, const VCHandlerArgs& args) { links.push_back(args.Text ? args.Text : ""); }
};

struct ViewerGL : GLFixture {
    void SetUp() override
    {
        GLFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before display is used.
        if (HasFatalFailure())
            return;
        display->SetTextBuffer(256, 64, 200);
        display->AddFont(ShapeFontIOS::Create());
        previous = VCBitmapManager::GetCurrent();
        VCBitmapManager::SetCurrent(&manager);
        // A red picture, registered under the name the markup uses.
        auto* dot = new VCBitmap();
        const std::vector<uint8_t> red = Solid(8, 8, Red, true);
        ASSERT_TRUE(dot->CreateFromPixels(red.data(), 8, 8, true, false));
        dot->name = "dot.png";
        ASSERT_TRUE(manager.AddBitmap(dot));
    }
    void TearDown() override
    {
        // Put back before the fixture goes, because manager is a member and the current pointer
        // would otherwise outlive it.
        VCBitmapManager::SetCurrent(previous);
        GLFixture::TearDown();
    }

    // Pixels of an item's rectangle in the viewer at (0, 0), margin 4.
    std::vector<uint32_t> ItemPixels(const HTMLItem& item)
    {
        // The ranges are half-open: an item with X 10 and Width 20 covers columns 14 to 33. An
        // empty item gives no pixels, and Any then returns false.
        std::vector<uint32_t> out;
        for (int y = 4 + item.Y; y < 4 + item.Y + item.Height; ++y)
            for (int x = 4 + item.X; x < 4 + item.X + item.Width; ++x)
                out.push_back(Pixel(x, y));
        return out;
    }

    VCBitmapManager manager;
    VCBitmapManager* previous { nullptr };
};

bool Any(const std::vector<uint32_t>& pixels, bool (*test)(uint32_t))
{
    for (uint32_t p : pixels)
        if (test(p))
            return true;
    return false;
}

// Red is the lowest byte of a pixel: 0xFF00FFFF splits into R 255, G 255 and B 0, which is yellow.
uint32_t R(uint32_t p) { return p & 255; }
uint32_t G(uint32_t p) { return (p >> 8) & 255; }
uint32_t B(uint32_t p) { return (p >> 16) & 255; }

} // namespace

TEST_F(ViewerGL, PageWithListFontsLinkAndImage)
{
    VCDesktop desktop;
    auto* viewer = new VCHTMLViewer();
    viewer->Width = 240;
    viewer->Height = 200;
    Clicks clicks;
    viewer->Listener = &clicks;
    viewer->LinkClickHandler = VCBind(&clicks, &Clicks::OnLink);
    desktop.AddPanel(viewer);
    viewer->Font.FontName = "Helvetica";
    viewer->Document = TextLines(std::vector<std::string> {
        "<body bgcolor=#202020 text=white><font size=16 color=#ffff00>Quotes</font><br>",
        "<ul><li><a href=\"2330\">TSMC</a><li>plain</ul>",
        "<img src=\"dot.png\" width=20 height=10>",
    });
    viewer->UpdateDocument(false, 0);

    std::vector<HTMLItem*> items = viewer->Items;
    const HTMLItem* quotes = nullptr;
    const HTMLItem* link = nullptr;
    const HTMLItem* image = nullptr;
    const HTMLItem* marker = nullptr;
    for (const HTMLItem* item : items) {
        if (item->Text == "Quotes")
            quotes = item;
        if (item->Link == "2330")
            link = item;
        if (item->Kind == HTML_ITEM_IMAGE)
            image = item;
        if (item->Text == "  * ")
            marker = item;
    }
    ASSERT_TRUE(quotes && link && image && marker);
    EXPECT_EQ(quotes->Size, 16);
    EXPECT_GT(quotes->Width, 30);
    EXPECT_EQ(marker->Y, link->Y);
    EXPECT_EQ(link->X, marker->X + marker->Width);
    EXPECT_EQ(image->Width, 20);
    EXPECT_EQ(image->Height, 10);
    EXPECT_GT(image->Y, link->Y);

    display->Clear(Black);
    desktop.Draw();
    EXPECT_EQ(Pixel(230, 190), 0xFF202020u); // the body colour fills the panel
    // The image is 20 by 10, so this is its middle. Column 10 lies past the 8 columns of the
    // bitmap, so the picture must have been stretched to cover it.
    EXPECT_EQ(Pixel(4 + image->X + 10, 4 + image->Y + 5), Red);
    EXPECT_TRUE(Any(ItemPixels(*quotes), [](uint32_t p) { return R(p) > 200 && G(p) > 200 && B(p) < 80; }))
        << "yellow text";
    // A link not under the pointer is drawn in ALinkColor (purple).
    EXPECT_TRUE(Any(ItemPixels(*link), [](uint32_t p) { return R(p) > 90 && B(p) > 90 && G(p) < 60; }));

    // Hovered, it turns LinkColor (blue) over the hot-spot fill.
    const int32_t x = 4 + link->X + link->Width / 2;
    const int32_t y = 4 + link->Y + link->Height / 2;
    desktop.OnMouseMove(x, y);
    display->Clear(Black);
    desktop.Draw();
    EXPECT_TRUE(Any(ItemPixels(*link), [](uint32_t p) { return B(p) > 200 && R(p) < 120 && G(p) < 120; }));
    EXPECT_TRUE(Any(ItemPixels(*link), [](uint32_t p) { return R(p) > 120 && G(p) > 120 && B(p) < 100; }))
        << "the hot-spot fill";

    desktop.OnButtonDown(MouseButton::Primary, x, y);
    desktop.OnButtonUp(MouseButton::Primary, x, y);
    // The handler gets the href value, not the visible TSMC, and one press with its release gives
    // one entry.
    EXPECT_EQ(clicks.links, std::vector<std::string> { "2330" });
    desktop.OnButtonDown(MouseButton::Primary, 230, 190);
    EXPECT_EQ(clicks.links.size(), 1u);
}
