#include "AppScreenFixture.h"
#include "GameContextFixture.h"

#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/controls/stdtimer.h"
#include "graphics/display/FrameDamage.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/JPEGCodec.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/glesDisplay.h"
#include "support/TempDir.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"
#include "ui/GameContext.h"
#include "ui/LayoutScaling.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace {

struct FakeHost : IWindowHost {
    void ShowKeyboard(const std::string& text, bool allowReturn) override
    {
        calls.push_back("show:" + text + (allowReturn ? ":return" : ""));
    }
    void HideKeyboard() override { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

struct FakeCenter : IDataCenter {
    explicit FakeCenter(std::vector<float>* ticks) : ticks(ticks) { }
    void Tick(float seconds) override { ticks->push_back(seconds); }
    std::vector<float>* ticks;
};

struct GameContextTest : GameContextFixture {
    AppScreen* Show(const std::string& layout, const std::string& name = "app", bool fitWidth = true)
    {
        auto* screen = new AppScreen(layout, name);
        screen->SetFitWidth(fitWidth);
        EXPECT_TRUE(screen->Create(false));
        screen->SetVisible(true);
        return screen;
    }
    // A screen at the design size in a window that `host` hosts.
    AppScreen* ShowHosted(FakeHost& host)
    {
        context->SetWindowHost(&host);
        context->Setup(1920, 1024, gl);
        context->MakeCurrent();
        return Show("scaled.xml");
    }
    // Frames until one finds nothing changed.
    void Settle()
    {
        for (int i = 0; i < 600 && context->FrameIfChanged(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    static int64_t Area(const std::vector<DisplayRect>& boxes)
    {
        int64_t sum = 0;
        for (const DisplayRect& box : boxes)
            sum += int64_t(box.Width()) * box.Height();
        return sum;
    }
    // A pixel of the drawn surface (y from its top; the surface sits at the
    // bottom of the test window).
    uint32_t Pixel(int32_t x, int32_t y, int32_t surfaceHeight)
    {
        return gl->ReadPixel(x, y + gl->Height() - surfaceHeight) | 0xFF000000u;
    }
};

const uint32_t kRed = MakeColor(255, 0, 0);
const uint32_t kGreen = MakeColor(0, 255, 0);
const uint32_t kBlue = MakeColor(0, 0, 255);
const uint32_t kGrey = MakeColor(30, 30, 30);

TEST_F(GameContextTest, ResizingLaysScreensOutAgainByTheScalingRules)
{
    context->Setup(1920, 1024, gl);
    AppScreen* screen = Show("scaled.xml");
    EXPECT_EQ(context->FontRebuilds(), 1);

    struct Row {
        int32_t w, h;
        Box content, side, header, corner, edge, quotes;
    };
    // Content is the letterbox; Side keeps the full height, Header the full
    // width at the top, Corner the bottom-right margin.
    const Row rows[] = {
        { 1920, 1024, { 0, 0, 1920, 1024 }, { 0, 0, 192, 1024 }, { 0, 0, 1920, 100 }, { 1700, 950, 200, 60 },
          { -3, 7, 11, 5 }, { 1000, 200, 800, 600 } },
        { 960, 512, { 0, 0, 960, 512 }, { 0, 0, 96, 512 }, { 0, 0, 960, 50 }, { 850, 475, 100, 30 },
          { -2, 4, 6, 3 }, { 500, 100, 400, 300 } },
        { 1000, 1000, { 0, 233, 1000, 534 }, { 0, 0, 100, 1000 }, { 0, 0, 1000, 52 }, { 885, 961, 104, 31 },
          { -2, 237, 6, 3 }, { 521, 337, 417, 313 } },
        { 768, 1366, { 0, 478, 768, 410 }, { 0, 0, 77, 1366 }, { 0, 0, 768, 40 }, { 680, 1336, 80, 24 },
          { -1, 481, 4, 2 }, { 400, 558, 320, 240 } },
        // Wider than the design: the content is taller than the window.
        { 7680, 1024, { 0, -1536, 7680, 4096 }, { 0, 0, 768, 1024 }, { 0, 0, 7680, 400 }, { 6800, 728, 800, 240 },
          { -12, -1508, 44, 20 }, { 4000, -736, 3200, 2400 } },
        // 16:9 is filled: 4 across, 4.21875 down.
        { 7680, 4320, { 0, 0, 7680, 4320 }, { 0, 0, 768, 4320 }, { 0, 0, 7680, 422 }, { 6800, 4008, 800, 253 },
          { -12, 30, 44, 21 }, { 4000, 844, 3200, 2531 } },
        { 1, 1, { 0, 0, 1, 1 }, { 0, 0, 0, 1 }, { 0, 0, 1, 0 }, { 1, 1, 0, 0 }, { 0, 0, 0, 0 }, { 1, 0, 0, 1 } },
    };
    std::vector<Box> before;
    for (const char* name : { "Content", "Side", "Header", "Corner", "Edge", "Quotes", "Title", "Zoom", "Name" })
        before.push_back(BoxOf(screen->Control(name)));

    int32_t rebuilds = context->FontRebuilds();
    float lastScaleX = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h));
        context->Resize(row.w, row.h, false);
        context->Frame();
        EXPECT_EQ(BoxOf(screen->Control("Content")), row.content);
        EXPECT_EQ(BoxOf(screen->Control("Side")), row.side);
        EXPECT_EQ(BoxOf(screen->Control("Header")), row.header);
        EXPECT_EQ(BoxOf(screen->Control("Corner")), row.corner);
        EXPECT_EQ(BoxOf(screen->Control("Edge")), row.edge);
        EXPECT_EQ(BoxOf(screen->Control("Quotes")), row.quotes);
        float sx = 0, sy = 0;
        context->GetScale(sx, sy);
        EXPECT_FLOAT_EQ(sx, float(row.w) / 1920);
        EXPECT_FLOAT_EQ(sy, float(row.h) / 1024);
        // Fonts are rebuilt only when the horizontal scale changes.
        rebuilds += sx != lastScaleX ? 1 : 0;
        lastScaleX = sx;
        EXPECT_EQ(context->FontRebuilds(), rebuilds);
        EXPECT_EQ(context->Display()->GetViewport(), (DisplayRect { 0, 0, row.w, row.h }));
        if (row.w == 960) {
            auto* list = screen->ControlAs<VCListBox>("Quotes");
            EXPECT_EQ(list->ItemHeight, 20);
            EXPECT_EQ(list->HeaderHeight, 15);
            EXPECT_EQ(list->TextPadding, 4);
            EXPECT_EQ(list->VScrollBar->Width, 10);
            EXPECT_EQ(list->VScrollBar->PageSize, 20);
            EXPECT_EQ(list->ColumnWidths, (std::vector<int32_t> { 200, 100, 100 }));
            EXPECT_EQ(screen->ControlAs<VCButton>("Corner")->FitCaptionPadding, 5);
            auto* title = screen->ControlAs<VCLabel>("Title");
            EXPECT_EQ(title->FollowPadding, 3);
            EXPECT_EQ(title->FitCaptionPadding, 6);
            auto* zoom = screen->ControlAs<VCScrollBar>("Zoom");
            EXPECT_EQ(zoom->MinusButton->Width, 15);
            EXPECT_EQ(zoom->PlusButton->Height, 15);
            EXPECT_EQ(zoom->PageSize, 30); // a tenth of its width
        }
        if (row.w == 1000) {
            EXPECT_EQ(screen->ControlAs<VCListBox>("Quotes")->ColumnWidths, (std::vector<int32_t> { 208, 104, 104 }));
        }
    }

    // Minimised: nothing changes, frames still run.
    const Box tiny = BoxOf(screen->Control("Content"));
    context->Resize(0, 0, false);
    context->Resize(-5, 100, true);
    context->Frame();
    EXPECT_EQ(BoxOf(screen->Control("Content")), tiny);

    // Back to the design size: the layout it started with.
    context->Resize(1920, 1024, false);
    std::vector<Box> after;
    for (const char* name : { "Content", "Side", "Header", "Corner", "Edge", "Quotes", "Title", "Zoom", "Name" })
        after.push_back(BoxOf(screen->Control(name)));
    EXPECT_EQ(after, before);
    EXPECT_EQ(screen->ControlAs<VCListBox>("Quotes")->ItemHeight, 40);
    EXPECT_EQ(screen->ControlAs<VCListBox>("Quotes")->ColumnWidths, (std::vector<int32_t> { 400, 200, 200 }));

    // Fit width off: the margins are left and right, and stretched edges
    // reach over them.
    AppScreen* narrow = Show("scaled.xml", "narrow", false);
    context->Resize(2400, 1024, false);
    EXPECT_EQ(BoxOf(narrow->Control("Content")), (Box { 240, 0, 1920, 1024 }));
    EXPECT_EQ(BoxOf(narrow->Control("Header")), (Box { 0, 0, 2400, 100 }));
    EXPECT_EQ(BoxOf(narrow->Control("Corner")), (Box { 2180, 950, 200, 60 }));
    context->Resize(7680, 1024, false);
    EXPECT_EQ(BoxOf(narrow->Control("Content")), (Box { 2880, 0, 1920, 1024 }));
    EXPECT_EQ(BoxOf(narrow->Control("Side")), (Box { 2880, 0, 192, 1024 }));
    EXPECT_EQ(BoxOf(narrow->Control("Header")), (Box { 0, 0, 7680, 100 }));
    int32_t w = 0, h = 0;
    narrow->GetLaidOutSize(w, h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1024);
}

TEST_F(GameContextTest, TheLetterboxShowsTheClearColourAndTheBasePanelFillsIt)
{
    // 200 x 240: the content is 200 x 106, 67 pixels below the top.
    const int32_t W = 200, H = 240;
    context->SetClearColor(kGrey);
    context->Setup(W, H, gl);
    AppScreen* screen = Show("scaled.xml");
    context->Frame();
    EXPECT_EQ(BoxOf(screen->Control("Content")), (Box { 0, 67, 200, 106 }));
    EXPECT_EQ(Pixel(100, 30, H), kGrey); // top margin
    EXPECT_EQ(Pixel(100, 220, H), kGrey); // bottom margin
    EXPECT_EQ(Pixel(90, 100, H), kRed); // content
    EXPECT_EQ(Pixel(5, 30, H), kGreen); // the side bar reaches into the margin
    EXPECT_EQ(Pixel(5, 230, H), kGreen);
    EXPECT_EQ(Pixel(100, 4, H), kBlue); // the header keeps to the window's top
    screen->Release();

    // A base panel paints its colour over the whole window, margins too; the
    // box keeps its place in the content.
    AppScreen* based = Show("basepanel.xml", "based", false);
    EXPECT_EQ(based->BasePanel(), based->Control("BasePanel"));
    context->Frame();
    EXPECT_EQ(Pixel(100, 30, H), kBlue);
    EXPECT_EQ(Pixel(100, 220, H), kBlue);
    EXPECT_EQ(Pixel(100, 120, H), kGreen);
    EXPECT_EQ(BoxOf(based->Control("Box")), (Box { 90, 110, 21, 21 }));
}

TEST_F(GameContextTest, TheBasePanelsPictureCoversTheWholeWindow)
{
    const int32_t W = 200, H = 240;
    TempDir dir;
    const std::vector<uint8_t> yellow = [] {
        std::vector<uint8_t> p;
        for (int i = 0; i < 40 * 20; ++i)
            p.insert(p.end(), { 255, 255, 0, 255 });
        return p;
    }();
    const std::string picture = dir / "back.png";
    ASSERT_TRUE(SavePNGFile(picture, 40, 20, 4, 40 * 4, yellow.data(), false));
    dir.Write("pictured.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VCProject><Objects>"
              "<Object><Name>BasePanel</Name><Type>3</Type><Property><Left>0</Left><Top>0</Top>"
              "<Width>1920</Width><Height>1024</Height><Color>ffff0000</Color><BevelStyle>BEVEL_NONE</BevelStyle>"
              "<Glyph><Bitmap>" + picture + "</Bitmap></Glyph></Property></Object>"
              "</Objects></VCProject>\n");
    context->Setup(W, H, gl);
    auto* screen = new AppScreen(dir / "pictured.xml", "pictured", false);
    ASSERT_TRUE(screen->Create(true));
    ASSERT_NE(screen->BackgroundPicture(), nullptr);
    context->Frame();
    const uint32_t kYellow = MakeColor(255, 255, 0);
    for (const auto& [x, y] : { std::pair { 2, 2 }, { 100, 30 }, { 100, 120 }, { 197, 237 } })
        EXPECT_EQ(Pixel(x, y, H), kYellow) << x << "," << y;
}

TEST_F(GameContextTest, ACaptureWritesWhatWasDrawnAndAFailedOneKeepsTheEarlierFile)
{
    const int32_t W = 200, H = 240;
    context->Setup(W, H, gl);
    AppScreen* screen = Show("scaled.xml");
    TempDir dir;
    const std::string png = dir / "screencapture.png";
    const DisplayRect area { 10, 2, 110, 102 };

    context->RequestCapture(area, png);
    context->Frame();
    ASSERT_FALSE(screen->received.empty());
    const UIMessage& done = screen->received.back();
    EXPECT_EQ(done.id, UIMessageId::CaptureDone);
    EXPECT_EQ(done.p1, 1);
    EXPECT_EQ(done.Text(), png);
    EXPECT_EQ(reinterpret_cast<const char*>(static_cast<intptr_t>(done.p2)), done.Text().c_str());

    int w = 0, h = 0, bpp = 0, rowBytes = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(LoadPNGFile(png, w, h, bpp, rowBytes, false, pixels, false));
    ASSERT_EQ(w, 100);
    ASSERT_EQ(h, 100);
    const std::vector<uint8_t> drawn = gl->ReadRect(area.left, area.top + gl->Height() - H, 100, 100);
    size_t mismatches = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* got = &pixels[size_t(y) * size_t(rowBytes) + size_t(x) * size_t(bpp)];
            const uint8_t* want = &drawn[(size_t(y) * 100 + size_t(x)) * 4];
            mismatches += got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
            if (bpp == 4) {
                EXPECT_EQ(got[3], 255);
            }
            colours.insert(MakeColor(got[0], got[1], got[2]));
        }
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_GE(colours.size(), 3u); // margin, bars and content are in it

    // JPEG by the extension; anything else writes nothing and says so.
    context->RequestCapture(area, dir / "shot.JPG");
    context->Frame();
    EXPECT_EQ(screen->received.back().p1, 1);
    int orientation = 0;
    ASSERT_TRUE(LoadJPEGFile(dir / "shot.JPG", w, h, bpp, rowBytes, false, pixels, false, orientation));
    EXPECT_EQ(w, 100);
    context->RequestCapture(area, dir / "shot.bmp");
    context->Frame();
    EXPECT_EQ(screen->received.back().id, UIMessageId::CaptureDone);
    EXPECT_EQ(screen->received.back().p1, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.bmp"));
    context->RequestCapture(DisplayRect { 50, 50, 50, 90 }, dir / "empty.png");
    context->Frame();
    EXPECT_EQ(screen->received.back().p1, 0);
    context->RequestCapture(area, dir / "no/such/folder/shot.png");
    context->Frame();
    EXPECT_EQ(screen->received.back().p1, 0);

    // A full disk: the file may not grow past 64 bytes. The earlier capture
    // stays whole and no half-written file is left beside it.
    const std::string earlier = TempDir::Read(png);
    ASSERT_GT(earlier.size(), 64u);
    context->SetClearColor(kGrey);
    auto* old = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    tiny.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    context->RequestCapture(DisplayRect { 0, 0, 200, 240 }, png);
    context->Frame();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old);
    EXPECT_EQ(screen->received.back().p1, 0);
    EXPECT_EQ(TempDir::Read(png), earlier);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u); // screencapture.png and shot.JPG
}

TEST_F(GameContextTest, PicturesAreResampledToTheWindowScaleAndFontsRebuiltOnce)
{
    TempDir dir;
    std::vector<uint8_t> rgba(8 * 4 * 4, 200);
    const std::string picture = dir / "tile.png";
    ASSERT_TRUE(SavePNGFile(picture, 8, 4, 4, 8 * 4, rgba.data(), false));

    context->Setup(3840, 2048, gl);
    context->MakeCurrent();
    EXPECT_EQ(context->FontRebuilds(), 1);
    EXPECT_EQ(CustomUI::DragThreshold(), 20);
    float sx = 0, sy = 0;
    GameContext::GlobalScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 2.0f);
    VCBitmap* bitmap = context->BitmapManager()->GetBitmap(picture);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bitmap->GetSurface(), nullptr);
    EXPECT_EQ(bitmap->width, 16);
    EXPECT_EQ(bitmap->height, 8);
    context->Resize(3840, 2048, false);
    EXPECT_EQ(context->FontRebuilds(), 1);

    // At the design size the texture is dropped and made again at its size.
    context->Resize(1920, 1024, false);
    context->MakeCurrent();
    EXPECT_EQ(context->FontRebuilds(), 2);
    EXPECT_EQ(CustomUI::DragThreshold(), 10);
    ASSERT_NE(bitmap->GetSurface(), nullptr);
    EXPECT_EQ(bitmap->width, 8);
    EXPECT_EQ(bitmap->height, 4);

    // A one-pixel window never makes an empty picture.
    context->Resize(1, 1, false);
    ASSERT_NE(bitmap->GetSurface(), nullptr);
    EXPECT_EQ(bitmap->width, 8);
}

TEST_F(GameContextTest, PointerEventsReachScreensFirstAndADragCancelsTheControlsPress)
{
    context->Setup(1920, 1024, gl);
    context->MakeCurrent();
    AppScreen* screen = Show("scaled.xml");
    auto* corner = screen->ControlAs<VCButton>("Corner");
    int clicks = 0;
    corner->Listener = screen;
    corner->ClickHandler = [&clicks](VisualComponent*) { ++clicks; };
    VCScrollBar bar;
    bar.Orientation = 0;
    screen->SetDragScrollPanel(&bar);
    ASSERT_NE(screen->DragScrollCtrl(), nullptr);

    // Fewer pixels than the threshold: a tap, the button's click.
    context->OnMouseDown(0, 1800, 970);
    context->OnMouseMove(0, 1800, 978);
    context->OnMouseUp(0, 1800, 978);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(screen->dragScrolled, 0);

    // Past the threshold the screen scrolls and the press is cancelled.
    context->OnMouseDown(0, 1800, 960);
    context->OnMouseMove(0, 1800, 975);
    context->OnMouseUp(0, 1800, 975);
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(screen->dragScrolled, 1);
    EXPECT_FALSE(corner->Pressed);

    // A locked drag scroll leaves the pointer to the controls.
    screen->SetDragScrollLocked(true);
    context->OnMouseDown(0, 1800, 960);
    context->OnMouseMove(0, 1800, 990);
    context->OnMouseUp(0, 1800, 975);
    EXPECT_EQ(clicks, 2);
    screen->SetDragScrollLocked(false);
    screen->SetDragScrollPanel(nullptr);

    // A press a screen handles never reaches the controls.
    screen->handles = { UIMessageId::MouseDown };
    context->OnMouseDown(0, 1800, 970);
    context->OnMouseUp(0, 1800, 970);
    EXPECT_EQ(clicks, 2);
    screen->handles.clear();

    // Double clicks go to the controls only; right clicks and the wheel to
    // the screens, with the last pointer position.
    const size_t seen = screen->messages.size();
    context->OnDoubleClick(0, 1800, 970);
    EXPECT_EQ(screen->messages.size(), seen);
    context->OnRightClick();
    ASSERT_EQ(screen->received.back().id, UIMessageId::RightClick);
    const auto* last = reinterpret_cast<const UIPoint*>(static_cast<intptr_t>(screen->received.back().p2));
    ASSERT_NE(last, nullptr);
}

TEST_F(GameContextTest, KeysReachTheControlsFirstAndEscapeOnlyEndsEditing)
{
    FakeHost host;
    AppScreen* screen = ShowHosted(host);
    screen->handles = { UIMessageId::Back };
    auto* edit = screen->ControlAs<VCEdit>("Name");
    ASSERT_NE(edit, nullptr);

    edit->SetFocus();
    EXPECT_EQ(context->FocusedEdit(), edit);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], "show:2330:return");
    context->Frame(); // the posted focus change
    EXPECT_EQ(screen->FocusedEdit(), edit);
    EXPECT_EQ(screen->GetKeyboardMargin(), 2 * edit->Height);

    std::string textWhenScreenSaw;
    screen->onMessage = [&](UIMessage& message) {
        if (message.id == UIMessageId::TextTyped)
            textWhenScreenSaw = edit->Text;
    };
    edit->SetCaretIndex(9999);
    context->OnText("5");
    EXPECT_EQ(edit->Text, "23305");
    EXPECT_EQ(textWhenScreenSaw, "23305"); // the edit had it first
    EXPECT_EQ(screen->received.back().Text(), "5");
    context->OnKeyDown(VKey::Return);
    EXPECT_EQ(screen->received.back().id, UIMessageId::KeyDown);
    EXPECT_EQ(screen->received.back().p1, VKey::Return);

    // Escape while editing: the focus goes, the screens hear nothing.
    const size_t backs = std::count(screen->messages.begin(), screen->messages.end(), UIMessageId::Back);
    EXPECT_TRUE(context->SendCommand(UIMessageId::Back, 0, 0));
    EXPECT_EQ(context->Manager()->Desktop()->Focus, nullptr);
    EXPECT_EQ(host.calls.back(), "hide");
    EXPECT_EQ(context->FocusedEdit(), nullptr);
    EXPECT_EQ(std::count(screen->messages.begin(), screen->messages.end(), UIMessageId::Back), long(backs));
    // The second Escape reaches the screens.
    EXPECT_TRUE(context->SendCommand(UIMessageId::Back, 0, 0));
    EXPECT_EQ(screen->messages.back(), UIMessageId::Back);
    context->PostCommand(42, 7, 0);
    context->Frame();
    EXPECT_EQ(screen->messages.back(), 42);
}

TEST_F(GameContextTest, EscapeInADialogsEditClosesTheDialogAtOnce)
{
    FakeHost host;
    AppScreen* page = ShowHosted(host);
    auto* dialog = new AppScreen("scaled.xml", "dialog");
    ASSERT_TRUE(dialog->Create(false));
    // As the program's dialogs answer Back: closed.
    dialog->handles = { UIMessageId::Back };
    dialog->onMessage = [dialog](UIMessage& message) {
        if (message.id == UIMessageId::Back)
            dialog->SetVisible(false);
    };
    dialog->ShowModal(false);
    ASSERT_TRUE(dialog->IsVisible());
    auto* edit = dialog->ControlAs<VCEdit>("Name");
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    context->Frame();

    // One Escape: the editing ends and the dialog closes; the page under it
    // hears nothing of it.
    EXPECT_TRUE(context->SendCommand(UIMessageId::Back, 0, 0));
    EXPECT_EQ(context->Manager()->Desktop()->Focus, nullptr);
    EXPECT_EQ(host.calls.back(), "hide");
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(std::count(page->messages.begin(), page->messages.end(), UIMessageId::Back), 0);

    // The same as a posted command.
    dialog->ShowModal(false);
    edit->SetFocus();
    context->Frame();
    context->PostCommand(UIMessageId::Back, 0, 0);
    context->Frame();
    EXPECT_EQ(context->Manager()->Desktop()->Focus, nullptr);
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(GameContextTest, FramesTickTheDataCenterAndResizesTellTheScreens)
{
    std::vector<float> ticks;
    context->SetDataCenter(std::make_unique<FakeCenter>(&ticks));
    context->Frame(); // before set-up: nothing
    EXPECT_TRUE(ticks.empty());
    context->Setup(640, 480, gl);
    AppScreen* screen = Show("scaled.xml");
    context->Frame();
    context->Frame();
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_GE(ticks[0], 0.0f);
    context->Resize(800, 600, false);
    EXPECT_EQ(screen->messages.back(), UIMessageId::Resized);

    context->ReleaseGraphics();
    context->Frame();
    EXPECT_EQ(ticks.size(), 2u); // frames are skipped
    const int32_t rebuilds = context->FontRebuilds();
    context->RestoreGraphics();
    EXPECT_EQ(context->FontRebuilds(), rebuilds + 1);
    EXPECT_EQ(context->Display()->GetViewport(), (DisplayRect { 0, 0, 800, 600 }));
    context->Frame();
    EXPECT_EQ(ticks.size(), 3u);

    // Without a current manager input and commands are ignored.
    UIManager::SetCurrent(nullptr);
    EXPECT_FALSE(context->SendCommand(UIMessageId::Back, 0, 0));
    context->OnMouseDown(0, 10, 10);
    context->OnKeyDown(VKey::Down);
}

TEST_F(GameContextTest, DetachedScreensComeFromTheirRegisteredMakers)
{
    context->Setup(640, 480, gl);
    context->MakeCurrent();
    testing::internal::CaptureStderr();
    EXPECT_EQ(context->CreateDetachedScreen(GameContext::DetachedMarket, "", ""), nullptr);
    EXPECT_EQ(context->CreateDetachedScreen(GameContext::DetachedMarket, "", ""), nullptr);
    EXPECT_EQ(context->CreateDetachedScreen(42, "", ""), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("type 3"), std::string::npos);
    EXPECT_EQ(said.find("type 3"), said.rfind("type 3")); // once

    std::vector<std::string> updates;
    GameContext::DetachedScreenKind kind;
    kind.className = "BrowseScreen";
    kind.create = [](const std::string& code, const std::string&) -> CustomUI* {
        auto* screen = new AppScreen("scaled.xml", code);
        screen->className = "BrowseScreen";
        if (!screen->Create(false))
            return nullptr;
        screen->SetVisible(true);
        return screen;
    };
    kind.update = [&updates](UI* screen, const std::string& code, const std::string& list) {
        updates.push_back(screen->Name() + ":" + code + ":" + list);
    };
    GameContext::RegisterDetachedScreen(GameContext::DetachedBrowse, kind);
    CustomUI* made = context->CreateDetachedScreen(GameContext::DetachedBrowse, "2330", "2330,2317");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Manager(), context->Manager());
    EXPECT_TRUE(made->IsVisible());
    context->UpdateDetachedScreen(GameContext::DetachedBrowse, "2454", "2454");
    context->UpdateDetachedScreen(GameContext::DetachedTech, "2454", "");
    EXPECT_EQ(updates, (std::vector<std::string> { "2330:2454:2454" }));
    GameContext::RegisterDetachedScreen(GameContext::DetachedBrowse, GameContext::DetachedScreenKind());
}

} // namespace

// The shell ticks every frame period but draws only after a change; each kind
// of change draws one frame, and an unchanged window draws none.
TEST_F(GameContextTest, DrawsAFrameAfterEachKindOfChangeAndNoneWithout)
{
    uint64_t clockMs = 1000;
    SetRedrawClock([&clockMs] { return clockMs; });
    context->Setup(640, 480, gl);
    AppScreen* screen = Show("scaled.xml");
    // Settled: whatever showing the screen started has been drawn.
    const auto settle = [this] {
        for (int i = 0; i < 600 && context->FrameIfChanged(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    settle();
    const auto drawsOnceThenIdles = [this](const char* kind) {
        EXPECT_TRUE(context->NeedsDraw()) << kind;
        EXPECT_TRUE(context->FrameIfChanged()) << kind;
        EXPECT_FALSE(context->FrameIfChanged()) << kind;
    };
    const uint64_t drawn = context->FramesDrawn();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(context->FrameIfChanged());
    EXPECT_EQ(context->FramesDrawn(), drawn);

    // A posted message marks nothing until the frame delivers it.
    context->Manager()->PostMessage(42, 0, 0);
    EXPECT_TRUE(context->FrameIfChanged());
    EXPECT_FALSE(context->FrameIfChanged());
    EXPECT_EQ(screen->messages.back(), 42);
    // A feed update is delivered without a frame: its handlers mark when
    // what they show changed.
    UIMessage feed;
    feed.id = 43;
    feed.handlersMarkRedraw = true;
    context->Manager()->Post(feed);
    EXPECT_FALSE(context->FrameIfChanged());
    EXPECT_EQ(screen->messages.back(), 43);
    context->Manager()->SendMessage(feed);
    EXPECT_FALSE(context->NeedsDraw());
    context->OnMouseMove(0, 10, 10);
    drawsOnceThenIdles("pointer input");
    context->OnKeyDown(VKey::Down);
    drawsOnceThenIdles("a key");
    screen->Control("Title")->Hide();
    drawsOnceThenIdles("a hidden control");
    screen->Control("Title")->Invalidate();
    drawsOnceThenIdles("a changed control");
    screen->SetPosition(5, 5);
    drawsOnceThenIdles("a moved screen");
    context->Resize(800, 600, false);
    drawsOnceThenIdles("a resize");
    context->SetComposition("ab");
    EXPECT_FALSE(context->NeedsDraw()); // no edit has the focus: nothing shows it

    // A change due later (a caret blink) draws when its time comes.
    MarkRedrawAfter(0.5);
    EXPECT_FALSE(context->FrameIfChanged());
    clockMs += 499;
    EXPECT_FALSE(context->FrameIfChanged());
    clockMs += 1;
    drawsOnceThenIdles("a timed change");

    TempDir folder;
    context->RequestCapture(DisplayRect { 0, 0, 16, 16 }, folder / "shot.png");
    EXPECT_TRUE(context->NeedsDraw());
    EXPECT_TRUE(context->FrameIfChanged());
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
    // The screens heard the capture is done, which may change them.
    EXPECT_EQ(screen->messages.back(), UIMessageId::CaptureDone);
    EXPECT_TRUE(context->FrameIfChanged());
    EXPECT_FALSE(context->FrameIfChanged());

    // A running animation draws every frame until it ends.
    screen->FadeIn(false);
    int running = 0;
    for (int i = 0; i < 600 && context->FrameIfChanged(); ++i, ++running)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(running, 2);
    EXPECT_FALSE(context->FrameIfChanged());

    // Frame() still draws whatever changed (tests and captures rely on it).
    context->Frame();
    EXPECT_FALSE(context->NeedsDraw());
    SetRedrawClock(nullptr);
}

// The shell's windows draw each frame only where it changed: nothing for a
// mark that changed nothing (and nothing to swap in unless the window lost
// its picture), the hidden control's place for a hidden control, and the
// picture is the one a whole frame draws.
TEST_F(GameContextTest, APartlyDrawnWindowDrawsOnlyWhatChanged)
{
    context->Setup(640, 480, gl);
    AppScreen* screen = Show("scaled.xml");
    const auto settle = [this] { Settle(); };
    const auto area = [this] { return Area(context->LastDrawnBoxes()); };
    const auto picture = [this] { return gl->ReadRect(0, gl->Height() - 480, 640, 480); };
    settle();
    context->SetPartialRedraw(true);
    ASSERT_TRUE(context->FrameIfChanged());
    EXPECT_EQ(area(), 640 * 480) << "the window's first picture is drawn whole";
    settle();

    MarkRedraw();
    EXPECT_TRUE(context->FrameIfChanged());
    EXPECT_EQ(area(), 0) << "a mark that changed nothing draws nothing";
    EXPECT_FALSE(context->Presented()) << "nor gives the window a picture to swap in";
    // A window that lost what it showed gets its picture again, unchanged.
    context->PresentAgain();
    EXPECT_TRUE(context->FrameIfChanged());
    EXPECT_EQ(area(), 0);
    EXPECT_TRUE(context->Presented());
    EXPECT_FALSE(context->FrameIfChanged());

    screen->Control("Title")->Hide();
    EXPECT_TRUE(context->FrameIfChanged());
    EXPECT_GT(area(), 0);
    EXPECT_LT(area(), 640 * 480 / 4) << "a hidden title draws its own place";
    const std::vector<uint8_t> partly = picture();
    context->SetPartialRedraw(false);
    context->SetPartialRedraw(true);
    EXPECT_TRUE(context->FrameIfChanged());
    EXPECT_EQ(area(), 640 * 480);
    EXPECT_TRUE(partly == picture()) << "the partly drawn window differs from the whole picture";
}

namespace {

uint64_t g_blinkMs = 1000;
uint64_t BlinkTicks() { return g_blinkMs; }

} // namespace

// A caret blinking in a still window draws only the tiles it lights, without
// looking over the window again, and the picture stays the one a whole frame
// draws; any other change looks over the window as before.
TEST_F(GameContextTest, ACaretBlinkDrawsOnlyTheCaretsTiles)
{
    g_blinkMs = 1000;
    SetRedrawClock(BlinkTicks);
    stdtimer::SetTickSource(BlinkTicks);
    context->Setup(640, 480, gl);
    AppScreen* screen = Show("scaled.xml");
    auto* edit = screen->ControlAs<VCEdit>("Name");
    ASSERT_NE(edit, nullptr);
    // Clear of the other controls and plainly coloured, so that its caret shows.
    edit->BringToFront();
    edit->Left = 250;
    edit->Top = 250;
    edit->AutoSize = false;
    edit->Height = 30;
    edit->CaretColor = { 1, 0, 0, 1 };
    edit->SetFocus();
    context->SetPartialRedraw(true);
    Settle();
    const auto picture = [this] { return gl->ReadRect(0, gl->Height() - 480, 640, 480); };
    const auto blink = [this] {
        g_blinkMs += 500;
        return context->FrameIfChanged();
    };
    // The first blink learns where the caret is drawn.
    ASSERT_TRUE(blink());
    Settle();
    const uint64_t surveyed = context->FramesSurveyed();
    std::vector<uint8_t> before = picture();
    std::vector<DisplayRect> caretBoxes;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const uint64_t drawn = context->FramesDrawn();
        ASSERT_TRUE(blink()) << "the caret stopped blinking";
        EXPECT_EQ(context->FramesDrawn(), drawn + 1);
        EXPECT_FALSE(context->FrameIfChanged()) << "one frame a blink";
        EXPECT_GT(Area(context->LastDrawnBoxes()), 0);
        EXPECT_LE(Area(context->LastDrawnBoxes()), 2 * 2 * DamageTiles::kSide * DamageTiles::kSide)
            << "a blink drew more than the caret's tiles";
        caretBoxes = context->LastDrawnBoxes();
        const std::vector<uint8_t> now = picture();
        EXPECT_FALSE(now == before) << "the caret did not show or hide";
        before = now;
    }
    EXPECT_EQ(context->FramesSurveyed(), surveyed) << "a blink looked over the whole window";
    // What the blinks drew is what a whole frame draws.
    context->SetPartialRedraw(false);
    context->SetPartialRedraw(true);
    ASSERT_TRUE(context->FrameIfChanged());
    EXPECT_TRUE(before == picture()) << "the blinks left another picture than a whole frame";

    // A change beside the blink is looked for over the window.
    Settle();
    const uint64_t looked = context->FramesSurveyed();
    screen->Control("Title")->Hide();
    ASSERT_TRUE(blink());
    EXPECT_EQ(context->FramesSurveyed(), looked + 1);
    EXPECT_NE(context->LastDrawnBoxes(), caretBoxes) << "the hidden title was not drawn";
    stdtimer::SetTickSource(nullptr);
    SetRedrawClock(nullptr);
}

// A shell that shows parts of the back buffer without a swap is given only
// the changed boxes once its back buffer holds the last whole picture: after
// a swap or a resize and when the window lost what it showed it is given
// the whole window. Only the boxes are copied into the back buffer, and
// there they hold what a whole frame draws.
TEST_F(GameContextTest, AWindowShownInPartsIsGivenOnlyTheChangedBoxes)
{
    // The whole test window, so that every box can be read back.
    const int32_t w = gl->Width(), h = gl->Height();
    context->Setup(w, h, gl);
    AppScreen* screen = Show("scaled.xml");
    Settle();
    context->SetPartialRedraw(true);
    context->SetPresentInParts(true);
    ASSERT_TRUE(context->FrameIfChanged());
    EXPECT_EQ(Area(context->ShownBoxes()), w * h) << "after a swap the back buffer is given the whole picture";
    Settle();
    MarkRedraw();
    ASSERT_TRUE(context->FrameIfChanged());
    EXPECT_FALSE(context->Presented()) << "nothing changed, nothing given";

    // A corner that nothing draws again keeps what the back buffer holds.
    const uint32_t kept = kGreen;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(w - 20, 0, 20, 20);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    screen->Control("Title")->Hide();
    ASSERT_TRUE(context->FrameIfChanged());
    EXPECT_TRUE(context->PresentedInParts());
    EXPECT_EQ(context->ShownBoxes(), context->LastDrawnBoxes());
    EXPECT_GT(Area(context->ShownBoxes()), 0);
    EXPECT_LT(Area(context->ShownBoxes()), w * h / 4) << "a hidden title gives its own place";
    EXPECT_EQ(Pixel(w - 10, h - 10, h), kept) << "the back buffer was copied whole";
    const std::vector<DisplayRect> boxes = context->ShownBoxes();
    const auto inBoxes = [&] {
        std::vector<uint8_t> pixels;
        for (const DisplayRect& box : boxes) {
            const std::vector<uint8_t> rows = gl->ReadRect(box.left, box.top, box.Width(),
                                                           box.Height());
            pixels.insert(pixels.end(), rows.begin(), rows.end());
        }
        return pixels;
    };
    const std::vector<uint8_t> partly = inBoxes();

    context->PresentAgain();
    ASSERT_TRUE(context->FrameIfChanged());
    EXPECT_EQ(Area(context->ShownBoxes()), w * h) << "a window that lost its picture is given all of it";
    context->SetPartialRedraw(false);
    MarkRedraw();
    ASSERT_TRUE(context->FrameIfChanged());
    EXPECT_TRUE(partly == inBoxes()) << "the boxes copied differ from the whole picture";
}
