#include "graphics/display/gl/GLFixture.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCMemo.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCPopupMenu.h"
#include "graphics/controls/VCScrollBar.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "support/TempDir.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint32_t Background = 0xFF202020;

// The widgets layout drawn with the FreeType fonts.
struct WidgetsGLTest : GLFixture {
    void SetUp() override
    {
        GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        display->SetTextBuffer(256, 64, 200);
        display->AddFont(ShapeFontIOS::Create());
        list = std::make_unique<VCObjectList>(&desktop);
        ASSERT_TRUE(list->LoadXML(std::string(VC_CONTROLS_TEST_DIR) + "/fixtures/widgets.xml")) << list->LastError;
        list->AttachAll();
    }
    void TearDown() override
    {
        list.reset();
        GLFixture::TearDown();
    }
    void Frame()
    {
        display->Clear(Black);
        desktop.Draw();
    }
    template<typename T>
    T* Control(const char* name)
    {
        VCObject* entry = list->FindByName(name);
        return entry ? dynamic_cast<T*>(entry->GetComponent()) : nullptr;
    }
    // Pixels in the rectangle that are neither of the given colours.
    int Other(int x0, int y0, int x1, int y1, uint32_t a, uint32_t b)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = Pixel(x, y);
                count += p != a && p != b;
            }
        return count;
    }

    VCDesktop desktop;
    std::unique_ptr<VCObjectList> list;
};

} // namespace

TEST_F(WidgetsGLTest, LayoutScreenDrawsEveryControl)
{
    auto* button = Control<VCButton>("BuyButton");
    auto* label = Control<VCLabel>("PriceLabel");
    auto* box = Control<VCCheckBox>("AlertBox");
    auto* bar = Control<VCScrollBar>("Zoom");
    auto* quotes = Control<VCListBox>("Quotes");
    auto* news = Control<VCMemo>("News");
    auto* menu = Control<VCPopupMenu>("Menu");
    ASSERT_TRUE(button && label && box && bar && quotes && news && menu);
    Frame();
    Frame(); // the memo's bars see its line height from the second frame on
    if (const char* dump = std::getenv("VC_DUMP_FRAME")) {
        const auto rgba = ctx->ReadRect(0, 0, 256, 256);
        if (FILE* f = std::fopen(dump, "wb")) {
            std::fprintf(f, "P6 256 256 255\n");
            for (size_t i = 0; i < rgba.size(); i += 4)
                std::fwrite(&rgba[i], 1, 3, f);
            std::fclose(f);
        }
    }

    // Button: red face, the caption's ideographs centred on it.
    EXPECT_EQ(Pixel(12, 12), Red);
    EXPECT_GT(Other(25, 12, 55, 32, Red, Red), 20);

    // Label: truncated with an ellipsis inside its 60 pixels.
    ASSERT_EQ(label->Lines.size(), 1u);
    EXPECT_NE(label->Lines[0].find("..."), std::string::npos);
    EXPECT_GT(Other(80, 10, 140, 34, Background, Background), 20);
    EXPECT_EQ(Other(141, 10, 170, 34, Background, Background), 0);

    // Check box: grey box with a green tick, caption to its right.
    EXPECT_EQ(Pixel(11, 45), 0xFFC0C0C0);
    EXPECT_EQ(Pixel(10 + 3, 44 + 14), Green);
    EXPECT_GT(Other(34, 44, 80, 64, Background, Background), 10);

    // Scroll bar at its end: the white thumb touches the plus button.
    const int thumbLeft = 10 + 200 - 16 - 20;
    EXPECT_EQ(bar->DragBar->Left, thumbLeft);
    EXPECT_EQ(Pixel(thumbLeft + 10, 82), White);
    EXPECT_EQ(Pixel(thumbLeft - 5, 82), 0xFF800000);
    EXPECT_EQ(Pixel(12, 82), 0xFF00FFFF); // the minus button

    // List box: blue header, then row 1's green selection band with text.
    EXPECT_EQ(quotes->ItemHeight, quotes->HeaderHeight);
    const int h = quotes->ItemHeight;
    ASSERT_LE(4 * h, 130) << "rows of " << h << " do not fit";
    EXPECT_EQ(Pixel(150, 101), Blue);
    EXPECT_EQ(Pixel(158, 100 + h + h + 1), Green);
    EXPECT_EQ(Pixel(158, 100 + h + 1), Black);
    EXPECT_GT(Other(10, 100 + h, 160, 100 + 2 * h, Black, Black), 10);
    EXPECT_GT(Other(10, 100 + 2 * h, 160, 100 + 3 * h, Green, Green), 10);
    // Everything fits: no scroll bars beside it.
    EXPECT_FALSE(quotes->VScrollBar->Visible);

    // Memo: the first paragraph wrapped to its 70 pixels, text on grey.
    EXPECT_GE(news->Lines.size(), 3u);
    EXPECT_GT(Other(170, 100, 240, 180, 0xFF404040, 0xFF404040), 20);

    // Pop-up menu: sized to its items, and hidden once the pointer leaves it.
    EXPECT_EQ(menu->Height, menu->ItemHeight * 3);
    desktop.OnMouseMove(180, 190 + menu->ItemHeight);
    Frame();
    EXPECT_EQ(menu->HotIndex, 0);
    EXPECT_EQ(Pixel(177, 190 + menu->ItemHeight), 0xFFFF00FF);
    desktop.OnMouseMove(250, 250);
    Frame();
    EXPECT_FALSE(menu->Visible);
    EXPECT_EQ(Pixel(177, 192), Background);
}

TEST_F(WidgetsGLTest, ScrollingTheListMovesRowsUnderTheHeader)
{
    auto* quotes = Control<VCListBox>("Quotes");
    ASSERT_NE(quotes, nullptr);
    std::vector<std::string> items;
    for (int i = 0; i < 200; ++i) {
        items.push_back(std::to_string(1000 + i));
        items.push_back("Stock");
    }
    quotes->SetItems(items);
    quotes->RowIndex = 3;
    Frame();
    Frame();
    const int h = quotes->ItemHeight;
    ASSERT_TRUE(quotes->VScrollBar->Visible);
    EXPECT_EQ(Pixel(158, 100 + h + 3 * h + 1), Green);
    quotes->MouseWheel(2 * h);
    Frame();
    EXPECT_EQ(quotes->ScrollY, 2 * h);
    EXPECT_EQ(Pixel(158, 100 + h + 1 * h + 1), Green);
    EXPECT_EQ(Pixel(150, 101), Blue); // the header stays on top
    // The vertical bar sits just right of the list.
    EXPECT_EQ(quotes->VScrollBar->Left, 160);
    EXPECT_NE(Pixel(165, 150), Background);
}

TEST_F(WidgetsGLTest, SavedAndReloadedScreenDrawsTheSamePixels)
{
    Frame();
    Frame();
    const auto before = ctx->ReadRect(0, 0, 256, 256);
    TempDir dir;
    ASSERT_TRUE(list->SaveXML(dir / "copy.xml", false));
    ASSERT_TRUE(list->SaveBinary(dir / "copy.bin"));
    for (const char* name : { "copy.xml", "copy.bin" }) {
        SCOPED_TRACE(name);
        VCDesktop other;
        VCObjectList copy(&other);
        const bool binary = std::string(name).find("bin") != std::string::npos;
        ASSERT_TRUE(binary ? copy.LoadBinary(dir / name) : copy.LoadXML(dir / name)) << copy.LastError;
        copy.AttachAll();
        for (int i = 0; i < 2; ++i) {
            display->Clear(Black);
            other.Draw();
        }
        const auto after = ctx->ReadRect(0, 0, 256, 256);
        size_t first = 0;
        while (first < after.size() && after[first] == before[first])
            ++first;
        EXPECT_EQ(first, after.size()) << "first difference at x " << (first / 4) % 256 << ", y " << first / 4 / 256;
    }
}
