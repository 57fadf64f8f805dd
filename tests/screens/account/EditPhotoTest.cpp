#include "DialogFixture.h"
#include "GameContextFixture.h"
#include "ImageFixtures.h"

#include "datacenter/GameCenter.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/UI_ScrollViewCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "screens/account/EditPhotoUI.h"
#include "screens/frame/MainFrameUI.h"
#include "support/MediaTables.h"
#include "support/TempDir.h"
#include "support/gl/PixelColours.h"
#include "ui/CustomUIManager.h"
#include "ui/MessageBoxUI.h"

#include "engine/files/iosFileSystem.h"
#include "ui/GameContext.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace {

// A picture file of w x h pixels: a left half of one colour and a right
// half of another.
bool WritePicture(const std::string& path, int w, int h, uint32_t left = 0xFF204060, uint32_t right = 0xFF608040)
{
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = x < w / 2 ? left : right;
            uint8_t* p = &pixels[(size_t(y) * size_t(w) + size_t(x)) * 3];
            p[0] = uint8_t(ColorRed(c));
            p[1] = uint8_t(ColorGreen(c));
            p[2] = uint8_t(ColorBlue(c));
        }
    return SavePNGFile(path, w, h, 3, w * 3, pixels.data(), false);
}

// One picture read back by Pillow, an independent decoder.
struct Decoded {
    PillowPicture picture;
    int bpp { 0 };
    uint32_t At(int x, int y) const
    {
        const uint8_t* p = &picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * size_t(bpp)];
        return MakeColor(p[0], p[1], p[2]);
    }
};
Decoded DecodeSaved(const std::string& file)
{
    Decoded decoded;
    EXPECT_EQ(PillowProblem(), "");
    std::vector<PillowPicture> pictures = DecodeWithPillow({ file });
    decoded.picture = pictures.at(0);
    decoded.bpp = decoded.picture.mode == "RGBA" ? 4 : decoded.picture.mode == "RGB" ? 3 : 0;
    EXPECT_GT(decoded.bpp, 0) << file << " " << decoded.picture.mode;
    if (decoded.picture.pixels.size() != size_t(decoded.picture.width) * size_t(decoded.picture.height) * size_t(decoded.bpp))
        decoded.picture = {};
    return decoded;
}

using gltest::Near;

constexpr uint32_t kLeftColour = 0xFF204060;
constexpr uint32_t kRightColour = 0xFF608040;

std::vector<std::pair<int, int>> PointsOf(const PhotoMark& mark)
{
    std::vector<std::pair<int, int>> points;
    for (const GLPoint& p : mark.points)
        points.emplace_back(int(p.x), int(p.y));
    return points;
}

struct EditPhotoTest : DialogTest {
    VCBitmapManager bitmaps;
    EditPhotoUI* editor { nullptr };
    VisualComponent* script { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        VCBitmapManager::SetCurrent(&bitmaps);
        EditPhotoUI::GetHooks() = EditPhotoUI::Hooks();
    }
    void TearDown() override
    {
        if (editor && !editor->IsReleased())
            editor->Release();
        Frame(0);
        EditPhotoUI::GetHooks() = EditPhotoUI::Hooks();
        VCBitmapManager::SetCurrent(nullptr);
        DialogTest::TearDown();
    }
    // The editor on its own, opened as the main frame opens it.
    void Open(const std::string& file)
    {
        editor = new EditPhotoUI();
        ASSERT_TRUE(editor->Create(false));
        editor->SetMaxImageSize(1920);
        editor->SetImage(file, "");
        editor->SelectTool(EditPhotoUI::ToolFreehand);
        editor->SetModified(false);
        editor->ShowModal(true);
        Frame(0.05f);
        script = ControlOf(editor, "ScriptPanel");
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(script->Visible);
    }
    std::string Picture(int w = 1600, int h = 1000)
    {
        const std::string file = documents + "/screencapture.png";
        EXPECT_TRUE(WritePicture(file, w, h));
        return file;
    }
    // Pointer input as the window delivers it: the message to the screens
    // first, the control root when no screen took it. Points are in the
    // drawing panel's coordinates.
    bool Pointer(int32_t id, int32_t x, int32_t y)
    {
        x += script->Left;
        y += script->Top;
        UIPoint point { x, y };
        const bool handled = manager->SendMessage(id, 0, int64_t(reinterpret_cast<intptr_t>(&point)));
        if (handled) {
            if (id == UIMessageId::MouseUp) {
                manager->Desktop()->CancelPress();
                manager->Desktop()->Capture = nullptr;
            }
            return true;
        }
        const int32_t type = id == UIMessageId::MouseDown ? UIManager::LeftDown
                             : id == UIMessageId::MouseUp ? UIManager::LeftUp
                                                          : UIManager::PointerMove;
        manager->HandleInput(type, x, y);
        return false;
    }
    void Stroke(std::initializer_list<std::pair<int32_t, int32_t>> path)
    {
        auto it = path.begin();
        Pointer(UIMessageId::MouseMove, it->first, it->second);
        Pointer(UIMessageId::MouseDown, it->first, it->second);
        auto last = *it;
        for (++it; it != path.end(); ++it) {
            Pointer(UIMessageId::MouseMove, it->first, it->second);
            last = *it;
        }
        Pointer(UIMessageId::MouseUp, last.first, last.second);
    }
    VCButton* Button(const std::string& name) { return ControlAs<VCButton>(editor, name); }
};

TEST_F(EditPhotoTest, ACaptureMessageOpensTheFramesEditorOnThePicture)
{
    auto center = std::make_unique<GameCenter>(nullptr, nullptr);
    MainFrameUI::SetDataCenter(center.get());
    auto profile = std::make_unique<Profile>(documents + "/");
    Profile::Current = profile.get();
    GetFrameHooks() = FrameHooks();
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    Frames(0.05f, 2);

    // A capture that wrote nothing is taken and opens nothing.
    UIMessage failed = UIMessage::WithText(MainFrameUI::MsgCaptureDone, documents + "/screencapture.png", 0);
    failed.p2 = failed.p1;
    failed.p1 = 0;
    EXPECT_TRUE(manager->SendMessage(failed));
    EXPECT_EQ(frame->FindChild(EditPhotoUI::kClassName), nullptr);

    const std::string file = Picture(1600, 1000);
    for (int round = 0; round < 2; ++round) {
        UIMessage done = UIMessage::WithText(MainFrameUI::MsgCaptureDone, file, 0);
        done.p2 = done.p1;
        done.p1 = 1;
        EXPECT_TRUE(manager->SendMessage(done));
        Frame(0.05f);
        auto* photo = dynamic_cast<EditPhotoUI*>(frame->FindChild(EditPhotoUI::kClassName));
        ASSERT_NE(photo, nullptr);
        editor = photo;
        script = ControlOf(photo, "ScriptPanel");
        EXPECT_TRUE(photo->IsVisible());
        EXPECT_TRUE(photo->IsModal());
        EXPECT_FALSE(frame->IsEnabled());
        EXPECT_TRUE(photo->HasStyle(UI::TopMost));
        EXPECT_EQ(photo->CurrentTool(), EditPhotoUI::ToolFreehand);
        EXPECT_TRUE(Button("FuncButton2")->Down);
        EXPECT_FALSE(Button("FuncButton1")->Visible);
        EXPECT_TRUE(photo->Marks().empty()) << "round " << round;
        const DisplayRect content = frame->GetContentRect(true);
        EXPECT_EQ(photo->MaxEdge(), content.right - content.left);
        EXPECT_EQ(photo->ResultPath(), file);
        ASSERT_NE(photo->Picture(), nullptr);
        EXPECT_EQ(photo->Picture()->width, 1600);
        // Contained in the picture panel, centred.
        VisualComponent* bg = ControlOf(photo, "BgPanel");
        const float s = std::min(bg->Width / 1600.0f, bg->Height / 1000.0f);
        const int w = int(s * 1600), h = int(s * 1000);
        EXPECT_EQ(photo->FittedRect(), (DisplayRect { (bg->Width - w) / 2, (bg->Height - h) / 2,
                                                      (bg->Width - w) / 2 + w, (bg->Height - h) / 2 + h }));

        Stroke({ { script->Width / 4, script->Height / 2 }, { script->Width * 3 / 4, script->Height / 2 } });
        EXPECT_EQ(photo->Marks().size(), 1u);
        // Escape closes without saving: faded out, then hidden, result 0.
        Back();
        Frames(0.1f, 4);
        EXPECT_FALSE(photo->IsVisible());
        EXPECT_EQ(photo->DialogResult(), UI::ResultOpen);
        EXPECT_TRUE(frame->IsEnabled());
        EXPECT_TRUE(photo->Marks().empty());
        EXPECT_TRUE(photo->PictureList().empty());
    }

    // Saved: the editor hides and the frame, which stays, says where the
    // picture went.
    UIMessage done = UIMessage::WithText(MainFrameUI::MsgCaptureDone, file, 0);
    done.p2 = done.p1;
    done.p1 = 1;
    EXPECT_TRUE(manager->SendMessage(done));
    Frame(0.05f);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsVisible());
    const std::string saved = documents + "/saved.png";
    editor->SaveToPath(saved);
    Frame(0.05f);
    EXPECT_FALSE(editor->IsVisible());
    EXPECT_TRUE(std::filesystem::exists(saved));
    ASSERT_NE(frame->MessageBox(), nullptr);
    EXPECT_TRUE(frame->MessageBox()->IsVisible());
    EXPECT_EQ(frame->MessageBox()->Request().text, GetText(EditPhotoUI::kSavedToText, saved));
    EXPECT_NE(frame->MessageBox()->Request().text.find(saved), std::string::npos);
    editor = nullptr; // the frame's child
    frame->Release();
    Frame(0);
    GetFrameHooks() = FrameHooks();
    MainFrameUI::SetDataCenter(nullptr);
    Profile::Current = nullptr;
}

TEST_F(EditPhotoTest, APictureFileThatDoesNotDecodeShowsAMessageAndNothingElse)
{
    const std::string file = documents + "/screencapture.png";
    ASSERT_TRUE(WritePicture(file, 640, 480));
    const std::string whole = TempDir::Read(file);
    // Among them a file cut off after its header: a canvas its data could
    // not fill is refused before any pixel is made.
    for (const std::string& bytes : { std::string(), std::string("\x89PNG\r\n\x1a\n garbage", 17),
                                      std::string("not a picture at all"), whole.substr(0, 120) }) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        Open(file);
        EXPECT_EQ(editor->Picture(), nullptr);
        ASSERT_NE(editor->MessageBox(), nullptr);
        EXPECT_TRUE(editor->MessageBox()->IsVisible());
        EXPECT_EQ(editor->MessageBox()->Request().title, "err");
        Frames(0.05f, 2); // painting without a picture
        editor->Release();
        Frame(0);
        editor = nullptr;
    }
    // Cut off part way through its pixels: the size reads and its data could
    // fill it, the pixels do not decode. It is drawn as nothing, and drawing
    // goes on.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    Open(file);
    Stroke({ { 100, 100 }, { 200, 100 } });
    Frames(0.05f, 3);
    EXPECT_EQ(editor->Marks().size(), 1u);
    EXPECT_TRUE(editor->IsVisible());
}

TEST_F(EditPhotoTest, EachToolTurnsPointerInputIntoItsMark)
{
    Open(Picture());
    const int pen = int(ControlOf(editor, "DotPanel")->Width * 0.8f * 0.5f);
    const int unit = editor->Unit();
    ASSERT_GT(pen, 2);
    struct Case {
        int32_t tool;
        std::vector<std::pair<int32_t, int32_t>> path; // press, moves, release at the last
        std::vector<std::pair<int, int>> points;
    };
    // The arrow's barbs for a segment from (100, 300) to (200, 300).
    const float bx = 200 - unit + 0.5f, by = 300.5f, oy = unit / 2.0f;
    const std::vector<Case> cases = {
        // Moves of at most 2 pixels add nothing; the release replaces the last point.
        { EditPhotoUI::ToolFreehand, { { 100, 100 }, { 110, 100 }, { 111, 101 }, { 120, 110 }, { 130, 120 } },
          { { 100, 100 }, { 110, 100 }, { 120, 110 }, { 130, 120 } } },
        { EditPhotoUI::ToolFreehand, { { 50, 50 } }, { { 50, 50 } } },
        { EditPhotoUI::ToolLine, { { 100, 200 }, { 150, 220 }, { 200, 260 } }, { { 100, 200 }, { 200, 260 } } },
        { EditPhotoUI::ToolArrow, { { 100, 300 }, { 150, 300 }, { 200, 300 } },
          { { 100, 300 }, { 200, 300 }, { int(bx), int(by + oy) }, { 200, 300 }, { int(bx), int(by - oy) } } },
        // The closed outline; its last point overlaps the first edge.
        { EditPhotoUI::ToolRect, { { 300, 200 }, { 350, 230 }, { 400, 260 } },
          { { 300, 200 }, { 400, 200 }, { 400, 260 }, { 300, 260 }, { 300, 200 - pen / 2 } } },
        // Dragged up and left: the same outline from the other corner.
        { EditPhotoUI::ToolRect, { { 400, 260 }, { 300, 200 } },
          { { 300, 200 }, { 400, 200 }, { 400, 260 }, { 300, 260 }, { 300, 200 - pen / 2 } } },
    };
    for (const Case& c : cases) {
        // Tool n is on button n + 1, shown down alone.
        Click(Button("FuncButton" + std::to_string(c.tool + 1)));
        ASSERT_EQ(editor->CurrentTool(), c.tool);
        for (int32_t b = 1; b <= EditPhotoUI::kToolButtons; ++b)
            EXPECT_EQ(Button("FuncButton" + std::to_string(b))->Down, b == c.tool + 1) << b;
        const size_t before = editor->Marks().size();
        Pointer(UIMessageId::MouseMove, c.path[0].first, c.path[0].second);
        Pointer(UIMessageId::MouseDown, c.path[0].first, c.path[0].second);
        EXPECT_FALSE(editor->OverlayShown()) << "the overlay leaves while drawing";
        EXPECT_FALSE(manager->Desktop()->IsPanel(ControlOf(editor, "TopPanel")));
        for (size_t i = 1; i < c.path.size(); ++i)
            Pointer(UIMessageId::MouseMove, c.path[i].first, c.path[i].second);
        Pointer(UIMessageId::MouseUp, c.path.back().first, c.path.back().second);
        EXPECT_TRUE(editor->OverlayShown());
        EXPECT_TRUE(manager->Desktop()->IsPanel(ControlOf(editor, "TopPanel")));
        ASSERT_EQ(editor->Marks().size(), before + 1) << "tool " << c.tool;
        const PhotoMark& mark = editor->Marks().back();
        EXPECT_EQ(PointsOf(mark), c.points) << "tool " << c.tool;
        EXPECT_EQ(mark.width, pen);
        EXPECT_EQ(mark.state, PhotoMark::Finished);
        EXPECT_TRUE(editor->Boxes().empty());
    }
    // Arrow points at the exact values of a unit of 20.
    PhotoMark arrow;
    arrow.Start(0, 0);
    arrow.AddPoint(0, 0, true);
    arrow.AddPoint(100, 0, false);
    arrow.Finish(100, 0, 20);
    ASSERT_EQ(arrow.points.size(), 5u);
    const std::vector<std::pair<float, float>> want = { { 0, 0 }, { 100, 0 }, { 80, 10 }, { 100, 0 }, { 80.5f, -9.5f } };
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(arrow.points[i].x, want[i].first) << i;
        EXPECT_FLOAT_EQ(arrow.points[i].y, want[i].second) << i;
    }
    // Bounds: the points widened by the pen; no points is the empty box.
    const PhotoMark& line = editor->Marks()[2];
    EXPECT_EQ(line.bounds, (DisplayRect { 100 - pen, 200 - pen, 200 + pen, 260 + pen }));
    PhotoMark empty;
    empty.UpdateBounds();
    EXPECT_EQ(empty.bounds, (DisplayRect { 9999, 9999, 0, 0 }));

    // Text: typed into the edit, committed by Return, then the select tool.
    editor->SelectTool(EditPhotoUI::ToolText);
    auto* edit = ControlAs<VCEdit>(editor, "TextEdit");
    ASSERT_TRUE(edit->Visible);
    EXPECT_TRUE(ControlOf(editor, "BoldButton")->Visible);
    edit->SetText("漲停 ABC");
    Frame(0.05f);
    editor->OnTextEditKey(VKey::Return);
    EXPECT_EQ(editor->CurrentTool(), EditPhotoUI::ToolSelect);
    const PhotoMark& text = editor->Marks().back();
    EXPECT_EQ(text.text, "漲停 ABC");
    EXPECT_GT(text.bounds.Width(), 0);
    const int32_t cx = edit->Left + edit->Width / 2 - script->Left;
    EXPECT_NEAR((text.bounds.left + text.bounds.right) / 2, cx, 1);
    // A press with the text tool and an empty edit makes nothing.
    editor->SelectTool(EditPhotoUI::ToolText);
    const size_t marks = editor->Marks().size();
    Stroke({ { 10, 10 } });
    EXPECT_EQ(editor->Marks().size(), marks);
    EXPECT_EQ(editor->CurrentTool(), EditPhotoUI::ToolSelect);
}

TEST_F(EditPhotoTest, SelectMoveDeleteAndUndo)
{
    Open(Picture());
    VCButton* trash = Button("DeleteObjButton");
    VCButton* undo = Button("UndoButton");
    EXPECT_FALSE(undo->Visible);
    Stroke({ { 100, 100 }, { 300, 100 } }); // mark 0
    editor->SelectTool(EditPhotoUI::ToolLine);
    Stroke({ { 200, 60 }, { 200, 140 } }); // mark 1 crosses mark 0 at (200, 100)
    EXPECT_TRUE(undo->Visible);

    // A press where both lie picks the newer; dragging moves it.
    editor->SelectTool(EditPhotoUI::ToolSelect);
    Pointer(UIMessageId::MouseMove, 200, 100);
    Pointer(UIMessageId::MouseDown, 200, 100);
    EXPECT_EQ(editor->SelectedMark(), 1);
    EXPECT_TRUE(trash->Visible);
    EXPECT_FALSE(trash->Down);
    Pointer(UIMessageId::MouseMove, 230, 120);
    Pointer(UIMessageId::MouseUp, 230, 120);
    EXPECT_EQ(PointsOf(editor->Marks()[1]), (std::vector<std::pair<int, int>> { { 230, 80 }, { 230, 160 } }));
    EXPECT_FALSE(trash->Visible);
    EXPECT_EQ(editor->SelectedMark(), -1);

    // Dragged onto the delete button: shown down, drawn at half opacity,
    // deleted on release there.
    Pointer(UIMessageId::MouseMove, 150, 100);
    Pointer(UIMessageId::MouseDown, 150, 100);
    ASSERT_EQ(editor->SelectedMark(), 0);
    const int32_t tx = trash->Left + trash->Width / 2 - script->Left;
    const int32_t ty = trash->Top + trash->Height / 2 - script->Top;
    Pointer(UIMessageId::MouseMove, tx, ty);
    EXPECT_TRUE(trash->Down);
    EXPECT_TRUE(editor->Marks()[0].deleteArmed);
    Frame(0.05f);
    // Back off again: disarmed.
    Pointer(UIMessageId::MouseMove, 150, 300);
    EXPECT_FALSE(trash->Down);
    Pointer(UIMessageId::MouseMove, tx, ty);
    Pointer(UIMessageId::MouseUp, tx, ty);
    ASSERT_EQ(editor->Marks().size(), 1u);
    EXPECT_EQ(PointsOf(editor->Marks()[0]).front(), (std::pair<int, int> { 230, 80 }));

    // A press on nothing hides the delete button.
    Pointer(UIMessageId::MouseDown, 600, 500);
    EXPECT_FALSE(trash->Visible);
    Pointer(UIMessageId::MouseUp, 600, 500);

    // Undo goes back through every mark, newest first; a rectangle is one mark.
    editor->SelectTool(EditPhotoUI::ToolRect);
    Stroke({ { 400, 300 }, { 500, 380 } });
    editor->SelectTool(EditPhotoUI::ToolFreehand);
    for (int i = 0; i < 3; ++i)
        Stroke({ { 100 + 20 * i, 400 }, { 140 + 20 * i, 440 } });
    ASSERT_EQ(editor->Marks().size(), 5u);
    for (int i = 5; i > 0; --i) {
        EXPECT_TRUE(undo->Visible);
        Click(undo);
        EXPECT_EQ(editor->Marks().size(), size_t(i - 1));
    }
    EXPECT_FALSE(undo->Visible);
    EXPECT_FALSE(Button("FuncButton7")->Visible);
    Click(undo); // nothing left: nothing happens
    EXPECT_TRUE(editor->Marks().empty());
}

TEST_F(EditPhotoTest, MarksArePaintedOverThePictureInTheirColourAndWidth)
{
    Open(Picture(1920, 840));
    // Marks at the top left, where the test window shows them.
    editor->OnWeightPress(0); // the widest pen
    EXPECT_EQ(editor->WeightIndex(), 0);
    VisualComponent* palette = ControlOf(editor, "PalettePanel");
    const int32_t b = Button("FuncButton2")->Width;
    const int32_t gap = int32_t(b * 0.15f);
    editor->OnPalettePress(gap + 5 * (b + gap) + 1); // blue (0, 122, 255)
    EXPECT_EQ(editor->ColorIndex(), 5);
    editor->OnPalettePress(gap + 5 * (b + gap) - 1); // in the gap: kept
    EXPECT_EQ(editor->ColorIndex(), 5);
    ASSERT_GT(palette->Width, 9 * b);
    editor->SelectTool(EditPhotoUI::ToolLine);
    const int32_t y = 40;
    Stroke({ { 20, y }, { 220, y } });
    ASSERT_EQ(editor->Marks().size(), 1u);
    Frame(0.05f);
    const uint32_t onLine = ctx->ReadPixel(120, script->Top + y) | 0xFF000000u;
    EXPECT_EQ(onLine, MakeColor(0, 122, 255)) << std::hex << onLine;
    const uint32_t below = ctx->ReadPixel(120, script->Top + y + 30) | 0xFF000000u;
    EXPECT_NE(below, MakeColor(0, 122, 255));

    // Undone: painted no more.
    editor->OnUndoButton();
    Frame(0.05f);
    EXPECT_NE(ctx->ReadPixel(120, script->Top + y) | 0xFF000000u, MakeColor(0, 122, 255));

    // A selected mark gets its bounds filled at a quarter opacity.
    Stroke({ { 20, y }, { 220, y } });
    editor->SelectTool(EditPhotoUI::ToolSelect);
    const int32_t inBounds = script->Top + y + editor->PenWidth() - 2; // off the line, inside its bounds
    const uint32_t before = ctx->ReadPixel(120, inBounds) | 0xFF000000u;
    EXPECT_LT(ColorBlue(before), ColorRed(before)); // the picture
    Pointer(UIMessageId::MouseMove, 120, y);
    Pointer(UIMessageId::MouseDown, 120, y);
    ASSERT_EQ(editor->SelectedMark(), 0);
    Frame(0.05f);
    const uint32_t tinted = ctx->ReadPixel(120, inBounds) | 0xFF000000u;
    EXPECT_GT(ColorBlue(tinted), ColorRed(tinted)) << std::hex << tinted;
    Pointer(UIMessageId::MouseUp, 120, y);
}

TEST_F(EditPhotoTest, SubmitAsksForAPathOnlyWithSomethingToSave)
{
    Open(Picture());
    int dialogs = 0;
    EditPhotoUI::GetHooks().openSaveDialog = [&](const std::string& message, void (*done)(const std::string&)) {
        EXPECT_EQ(message, "SaveFileTo");
        EXPECT_EQ(done, &EditPhotoUI::OnSavePathChosen);
        ++dialogs;
    };
    Click(ControlOf(editor, "SubmitButton"));
    EXPECT_EQ(dialogs, 0);
    ASSERT_TRUE(editor->MessageBox()->IsVisible());
    EXPECT_EQ(editor->MessageBox()->Request().text, "No Draw Item");
    EXPECT_EQ(editor->MessageBox()->Request().title, "err");
    editor->MessageBox()->SetVisible(false);
    Frame(0.05f);
    // A click without movement leaves a one-point mark: drawn as nothing,
    // but something to save.
    Stroke({ { 300, 300 } });
    ASSERT_EQ(editor->Marks().size(), 1u);
    Click(ControlOf(editor, "SubmitButton"));
    EXPECT_EQ(dialogs, 1);
    // The header flag alone is something to save too.
    editor->OnUndoButton();
    editor->SetModified(true);
    editor->OnSubmitButton();
    EXPECT_EQ(dialogs, 2);
}

TEST_F(EditPhotoTest, ReturnCommitsATypedTextAndOtherwiseClosesWithoutSaving)
{
    Open(Picture());
    Stroke({ { 100, 100 }, { 200, 150 } });
    editor->SelectTool(EditPhotoUI::ToolText);
    auto* edit = ControlAs<VCEdit>(editor, "TextEdit");
    ASSERT_TRUE(edit->Focused);
    edit->SetText("注意");
    Key(VKey::Return); // to the focused edit, then as a key message
    Frames(0.1f, 4);
    EXPECT_TRUE(editor->IsVisible()) << "the Return that commits a text must not close the editor";
    ASSERT_EQ(editor->Marks().size(), 2u);
    EXPECT_EQ(editor->Marks().back().text, "注意");
    EXPECT_EQ(editor->CurrentTool(), EditPhotoUI::ToolSelect);
    // Up and Down are swallowed; Return now closes, fading out, and the
    // result stays 0.
    EXPECT_TRUE(manager->SendMessage(UIMessageId::KeyDown, VKey::Up, 0));
    Key(VKey::Return);
    Frames(0.1f, 2);
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_LT(ControlOf(editor, "TopPanel")->Canvas.Opacity, 1.0f);
    Frames(0.1f, 4);
    EXPECT_FALSE(editor->IsVisible());
    EXPECT_EQ(editor->DialogResult(), UI::ResultOpen);
    EXPECT_TRUE(editor->Marks().empty());
}

TEST_F(EditPhotoTest, PanZoomFadeAndResize)
{
    Open(Picture(1600, 1000));
    editor->SelectTool(EditPhotoUI::ToolFreehand);
    Stroke({ { 100, 100 }, { 300, 200 } });
    const std::vector<std::pair<int, int>> drawn = PointsOf(editor->Marks()[0]);

    // Presses on the picture itself (no drawing panel over it) pan and zoom.
    script->Visible = false;
    VisualComponent* bg = ControlOf(editor, "BgPanel");
    UI_ScrollViewCtrl* view = editor->ScrollView();
    const DisplayRect fitted = view->ContentRect;
    auto send = [&](int32_t id, int64_t index, int32_t x, int32_t y) {
        UIPoint point { bg->Left + x, bg->Top + y };
        return manager->SendMessage(id, index, int64_t(reinterpret_cast<intptr_t>(&point)));
    };
    const int32_t cx = bg->Width / 2, cy = bg->Height / 2;
    EXPECT_TRUE(send(UIMessageId::MouseDown, 0, cx - 100, cy));
    EXPECT_FALSE(editor->OverlayShown());
    send(UIMessageId::MouseDown, 1, cx + 100, cy);
    send(UIMessageId::MouseMove, 1, cx + 300, cy); // twice as far apart
    EXPECT_NEAR(view->ContentRect.Width(), 2 * fitted.Width(), 2);
    EXPECT_NEAR(view->ContentRect.Height(), 2 * fitted.Height(), 2);
    send(UIMessageId::MouseMove, 1, cx - 50, cy); // closer than at the start
    EXPECT_EQ(view->ContentRect.Width(), fitted.Width()) << "never below the fitted size";
    EXPECT_EQ(view->ContentRect.Height(), fitted.Height());
    send(UIMessageId::MouseUp, 1, cx - 50, cy);
    send(UIMessageId::MouseUp, 0, cx - 100, cy);
    Frame(0.05f);

    // Dragged down past its end, the other controls fade by the overshoot.
    EXPECT_TRUE(send(UIMessageId::MouseDown, 0, cx, cy));
    for (int step = 1; step <= 10; ++step)
        send(UIMessageId::MouseMove, 0, cx, cy + 30 * step);
    Frame(0.016f);
    const float pastEnd = float(view->AxisY.Min) - view->AxisY.Pos;
    ASSERT_GT(pastEnd, 0);
    EXPECT_NEAR(ControlOf(editor, "TopPanel")->Canvas.Opacity, 1 - pastEnd / float(bg->Width), 0.01f);
    EXPECT_FLOAT_EQ(bg->Canvas.Opacity, 1.0f);
    EXPECT_TRUE(send(UIMessageId::MouseUp, 0, cx, cy + 300));
    EXPECT_TRUE(editor->OverlayShown());
    Frames(0.1f, 20);
    EXPECT_FLOAT_EQ(ControlOf(editor, "TopPanel")->Canvas.Opacity, 1.0f);

    // A window half the size scales the marks with the drawing panel.
    script->Visible = true;
    const int32_t width = script->Width, height = script->Height;
    manager->Resize(DesignSize::Width / 2, DesignSize::Height / 2);
    Frame(0.05f);
    ASSERT_EQ(script->Width, width / 2);
    const std::vector<std::pair<int, int>> scaled = PointsOf(editor->Marks()[0]);
    ASSERT_EQ(scaled.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(scaled[i].first, drawn[i].first * float(script->Width) / width, 1);
        EXPECT_NEAR(scaled[i].second, drawn[i].second * float(script->Height) / height, 1);
    }
    manager->Resize(DesignSize::Width, DesignSize::Height);
    Frame(0.05f);

    // After a pan, a button still takes its click.
    VCButton* undo = Button("UndoButton");
    ASSERT_TRUE(undo->Visible);
    const int32_t ux = undo->Left + undo->Width / 2 - script->Left, uy = undo->Top + undo->Height / 2 - script->Top;
    Pointer(UIMessageId::MouseMove, ux, uy);
    Pointer(UIMessageId::MouseDown, ux, uy);
    EXPECT_FALSE(Pointer(UIMessageId::MouseUp, ux, uy));
    EXPECT_TRUE(editor->Marks().empty());
}

// Ctrl + wheel as the window sends it, at a point of the picture panel.
bool ZoomWheel(UIManager& manager, int32_t x, int32_t y, int32_t delta)
{
    UIPoint point { x, y };
    return manager.SendMessage(UIMessageId::ZoomWheel, int64_t(reinterpret_cast<intptr_t>(&point)), delta);
}

TEST_F(EditPhotoTest, WithNothingLeftToSaveTheChosenPathGetsTheCroppedPictureInItsFormat)
{
    const std::string source = Picture(1600, 1000);
    // The whole picture fits: the crop is all of it, in PNG.
    Open(source);
    editor->SaveToPath(documents + "/whole.png");
    EXPECT_FALSE(editor->IsVisible());
    EXPECT_EQ(editor->DialogResult(), UI::ResultOk);
    EXPECT_EQ(editor->ResultPath(), documents + "/whole.png");
    Decoded png = DecodeSaved(documents + "/whole.png");
    EXPECT_EQ(png.picture.format, "PNG");
    ASSERT_EQ(png.picture.width, 1600);
    ASSERT_EQ(png.picture.height, 1000);
    for (int y : { 0, 500, 999 }) {
        EXPECT_EQ(png.At(0, y), kLeftColour) << y;
        EXPECT_EQ(png.At(799, y), kLeftColour) << y;
        EXPECT_EQ(png.At(800, y), kRightColour) << y;
        EXPECT_EQ(png.At(1599, y), kRightColour) << y;
    }
    editor->Release();
    Frame(0);

    // Zoomed in about the picture's centre: the crop starts where the view
    // does, in JPEG, shrunk to the longest edge.
    Open(source);
    editor->SetMaxImageSize(600);
    VisualComponent* bg = ControlOf(editor, "BgPanel");
    const DisplayRect fitted = editor->FittedRect();
    ASSERT_TRUE(ZoomWheel(*manager, bg->Left + (fitted.left + fitted.right) / 2, bg->Top + (fitted.top + fitted.bottom) / 2,
                          200));
    const DisplayRect content = editor->ScrollView()->ContentRect;
    const DisplayRect view = editor->ScrollView()->ViewRect;
    const float k = 1600.0f / float(content.Width());
    const int left = int(float(view.left - content.left) * k + 0.5f);
    ASSERT_GT(left, 100);
    editor->SaveToPath(documents + "/zoomed.JPG");
    EXPECT_EQ(editor->DialogResult(), UI::ResultOk);
    Decoded jpg = DecodeSaved(documents + "/zoomed.JPG");
    EXPECT_EQ(jpg.picture.format, "JPEG");
    ASSERT_EQ(std::max(jpg.picture.width, jpg.picture.height), 600);
    // Colour A up to picture column 800, then B: at (800 - left) in the crop.
    const int frameWidth = ControlOf(editor, "FramePanel")->Width;
    const int cropWidth = std::min(1600, left + int(float(frameWidth) * k + 0.5f)) - left;
    const float shrink = float(jpg.picture.width) / float(cropWidth);
    const int edge = int(float(800 - left) * shrink);
    const int mid = jpg.picture.height / 2;
    EXPECT_TRUE(Near(jpg.At(edge - 12, mid), kLeftColour, 12)) << std::hex << jpg.At(edge - 12, mid);
    EXPECT_TRUE(Near(jpg.At(edge + 12, mid), kRightColour, 12)) << std::hex << jpg.At(edge + 12, mid);
    EXPECT_TRUE(Near(jpg.At(2, mid), kLeftColour, 12));
    editor->Release();
    Frame(0);

    // A place that cannot be written, or a picture that no longer reads:
    // a message, the editor stays, no result, nothing written.
    struct Failure {
        const char* what;
        std::string path;
        bool spoilPicture;
    };
    for (const Failure& failure : { Failure { "no such folder", documents + "/missing/out.png", false },
                                    Failure { "a folder of that name", documents + "/taken.png", false },
                                    Failure { "unreadable picture", documents + "/out.png", true } }) {
        std::filesystem::create_directory(documents + "/taken.png");
        Open(Picture(1600, 1000));
        if (failure.spoilPicture)
            std::ofstream(source, std::ios::binary | std::ios::trunc) << "gone";
        editor->SaveToPath(failure.path);
        EXPECT_TRUE(editor->IsVisible()) << failure.what;
        EXPECT_EQ(editor->DialogResult(), UI::ResultOpen) << failure.what;
        ASSERT_TRUE(editor->MessageBox()->IsVisible()) << failure.what;
        EXPECT_EQ(editor->MessageBox()->Request().text,
                  GetText(failure.spoilPicture ? EditPhotoUI::kUnreadablePictureText : EditPhotoUI::kSaveFailedText));
        EXPECT_FALSE(std::filesystem::is_regular_file(failure.path)) << failure.what;
        editor->Release();
        Frame(0);
    }
    editor = nullptr;
}

TEST_F(EditPhotoTest, OnlyTheEditorThatOpenedTheDialogTakesTheChosenPath)
{
    std::vector<std::string> captured;
    int dialogs = 0;
    EditPhotoUI::GetHooks().openSaveDialog = [&](const std::string&, void (*)(const std::string&)) { ++dialogs; };
    EditPhotoUI::GetHooks().requestCapture = [&](const DisplayRect&, const std::string& file) {
        captured.push_back(file);
    };
    Open(Picture());
    Stroke({ { 100, 100 }, { 200, 100 } });
    EditPhotoUI* first = editor;

    // A second window with its own editor, marks drawn too.
    auto second = std::make_unique<CustomUIManager>();
    UIManager::SetCurrent(second.get());
    second->Resize(DesignSize::Width, DesignSize::Height);
    auto* other = new EditPhotoUI();
    ASSERT_TRUE(other->Create(false));
    other->SetImage(documents + "/screencapture.png", "");
    other->SelectTool(EditPhotoUI::ToolFreehand);
    other->ShowModal(true);
    second->Update(0.05f);
    other->OnDrawPress(50, 50);
    other->OnDrawRelease(50, 50);
    other->OnSubmitButton();
    UIManager::SetCurrent(manager.get());
    ASSERT_EQ(dialogs, 1);

    const size_t pending = manager->PendingMessages();
    EditPhotoUI::OnSavePathChosen(documents + "/other.png");
    EXPECT_EQ(manager->PendingMessages(), pending) << "the first window hears nothing";
    EXPECT_EQ(second->PendingMessages(), 1u);
    Frame(0.05f);
    UIManager::SetCurrent(second.get());
    second->Update(0.05f);
    UIManager::SetCurrent(manager.get());
    EXPECT_EQ(captured, (std::vector<std::string> { documents + "/other.png" }));
    EXPECT_EQ(first->Marks().size(), 1u);

    // A 338 meant for nobody in particular is taken by no editor.
    UIMessage stray = UIMessage::WithText(EditPhotoUI::kMsgSavePath, documents + "/stray.png", 0);
    EXPECT_FALSE(manager->SendMessage(stray));
    EXPECT_EQ(captured.size(), 1u);

    // The first editor opens the dialog; the second window goes away
    // meanwhile: the path still reaches the first alone.
    Click(ControlOf(first, "SubmitButton"));
    EXPECT_EQ(dialogs, 2);
    UIManager::SetCurrent(second.get());
    other->Release();
    second->Update(0);
    UIManager::SetCurrent(manager.get());
    second.reset();
    EditPhotoUI::OnSavePathChosen(documents + "/first.png");
    Frame(0.05f);
    EXPECT_EQ(captured.back(), documents + "/first.png");

    // Released openers take nothing.
    first->Release();
    Frame(0);
    editor = nullptr;
    const size_t before = manager->PendingMessages();
    EditPhotoUI::OnSavePathChosen(documents + "/late.png");
    EXPECT_EQ(manager->PendingMessages(), before);
}

// The save on a real window context: the chosen path arrives as message
// 338, the next frame captures the picture with its marks, and message 337
// closes the editor.
struct EditPhotoSaveTest : GameContextFixture {
    void SetUp() override
    {
        GameContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        char pattern[] = "/tmp/vc-photo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        ASSERT_TRUE(LoadMediaStringTable());
        context->Setup(gl->Width(), gl->Height(), gl);
        EditPhotoUI::GetHooks() = EditPhotoUI::Hooks();
    }
    void TearDown() override
    {
        GameContextFixture::TearDown();
        StringPreset::Table().Clear();
        SetFileSystem(nullptr);
        EditPhotoUI::GetHooks() = EditPhotoUI::Hooks();
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }

    std::string documents;
};

TEST_F(EditPhotoSaveTest, SavingWritesThePictureWithItsMarksAndAFailedWriteKeepsTheOldFile)
{
    const std::string picture = documents + "/screencapture.png";
    ASSERT_TRUE(WritePicture(picture, 640, 480, 0xFF404040, 0xFF404040));
    auto* editor = new EditPhotoUI();
    ASSERT_TRUE(editor->Create(false));
    editor->SetImage(picture, "");
    editor->SelectTool(EditPhotoUI::ToolLine);
    editor->ShowModal(true);
    context->Frame();
    VisualComponent* script = DialogTest::ControlOf(editor, "ScriptPanel");
    VisualComponent* bg = DialogTest::ControlOf(editor, "BgPanel");
    const DisplayRect fitted = editor->FittedRect();
    ASSERT_GT(fitted.Width(), 20);
    // A thick line across the middle of the picture, drawn with the window's
    // own pointer events.
    editor->OnWeightPress(0);
    const int32_t y = bg->Top + (fitted.top + fitted.bottom) / 2;
    context->OnMouseMove(0, bg->Left + fitted.left + 4, y);
    context->OnMouseDown(0, bg->Left + fitted.left + 4, y);
    context->OnMouseMove(0, bg->Left + fitted.right - 4, y);
    context->OnMouseUp(0, bg->Left + fitted.right - 4, y);
    ASSERT_EQ(editor->Marks().size(), 1u);
    EXPECT_EQ(editor->Marks()[0].points.front().y, float(y - script->Top));

    // The path comes from the dialog this editor opened.
    EditPhotoUI::GetHooks().openSaveDialog = [](const std::string&, void (*)(const std::string&)) { };
    editor->OnSubmitButton();
    // Outside the documents folder, or not a picture name: refused, told.
    for (const std::string& path : { std::string("/tmp/elsewhere.png"), documents + "/../escape.png",
                                     documents + "/notes.txt", std::string("relative.png") }) {
        EditPhotoUI::OnSavePathChosen(path);
        context->Frame();
        context->Frame();
        EXPECT_TRUE(editor->IsVisible()) << path;
        EXPECT_TRUE(editor->MessageBox()->IsVisible()) << path;
        editor->MessageBox()->SetVisible(false);
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/elsewhere.png"));

    const std::string out = documents + "/marked.png";
    EditPhotoUI::OnSavePathChosen(out);
    context->Frame(); // message 338, then the frame is drawn and captured; 337 closes the editor
    EXPECT_FALSE(editor->IsVisible());
    EXPECT_EQ(editor->DialogResult(), UI::ResultOk);
    EXPECT_EQ(editor->ResultPath(), out);
    int w = 0, h = 0, bpp = 0, rowBytes = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(LoadPNGFile(out, w, h, bpp, rowBytes, false, pixels, false));
    EXPECT_EQ(w, fitted.Width());
    EXPECT_EQ(h, fitted.Height());
    auto pixel = [&](int x, int py) {
        const uint8_t* p = &pixels[size_t(py) * size_t(rowBytes) + size_t(x) * size_t(bpp)];
        return MakeColor(p[0], p[1], p[2]);
    };
    bool marked = false;
    for (int row = h / 2 - 2; row <= h / 2 + 2; ++row)
        marked = marked || pixel(w / 2, row) == MakeColor(255, 59, 48);
    EXPECT_TRUE(marked) << "the mark is in the picture";
    EXPECT_EQ(pixel(w / 2, 2), MakeColor(0x40, 0x40, 0x40)); // the picture

    // Again, with the file system refusing to grow a file: the capture
    // fails, the editor stays with its marks and says so, and the earlier
    // file stays.
    const std::string earlier = TempDir::Read(out);
    editor->SetImage(picture, "");
    editor->SelectTool(EditPhotoUI::ToolFreehand);
    editor->ShowModal(true);
    context->Frame();
    editor->OnDrawPress(40, 40);
    editor->OnDrawMove(90, 60);
    editor->OnDrawRelease(90, 60);
    editor->SaveToPath(out);
    EXPECT_FALSE(editor->OverlayShown());
    auto* old = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    tiny.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    context->Frame();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old);
    context->Frame();
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_EQ(editor->DialogResult(), UI::ResultOpen);
    EXPECT_EQ(editor->Marks().size(), 1u);
    EXPECT_TRUE(editor->OverlayShown());
    ASSERT_TRUE(editor->MessageBox()->IsVisible());
    EXPECT_EQ(editor->MessageBox()->Request().text, GetText(EditPhotoUI::kSaveFailedText));
    EXPECT_EQ(editor->PictureList().size(), 1u);
    EXPECT_EQ(TempDir::Read(out), earlier);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(documents))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2u); // the capture and the saved picture, no temporary left
}

// Ctrl + wheel over the picture on a real window: zooms about the pointer,
// never below the fitted size, and a save captures what is shown.
TEST_F(EditPhotoSaveTest, CtrlWheelZoomsAboutThePointerAndASaveCapturesTheVisiblePicture)
{
    const std::string picture = documents + "/screencapture.png";
    ASSERT_TRUE(WritePicture(picture, 800, 500, kLeftColour, kRightColour));
    auto* editor = new EditPhotoUI();
    ASSERT_TRUE(editor->Create(false));
    editor->SetImage(picture, "");
    editor->SelectTool(EditPhotoUI::ToolFreehand);
    editor->ShowModal(true);
    context->Frame();
    VisualComponent* bg = DialogTest::ControlOf(editor, "BgPanel");
    UI_ScrollViewCtrl* view = editor->ScrollView();
    const DisplayRect fitted = editor->FittedRect();
    const DisplayRect start = view->ContentRect;
    ASSERT_EQ(start, fitted);
    // The pointer a quarter into the picture.
    const int32_t px = bg->Left + fitted.left + fitted.Width() / 4;
    const int32_t py = bg->Top + (fitted.top + fitted.bottom) / 2;
    context->OnWheel(px, py, 100, true);
    EXPECT_NEAR(view->ContentRect.Width(), fitted.Width() * 1.25f, 1);
    EXPECT_NEAR(view->ContentRect.Height(), fitted.Height() * 1.25f, 1);
    context->OnWheel(px, py, 100, true);
    const float k = float(view->ContentRect.Width()) / float(fitted.Width());
    EXPECT_NEAR(k, 1.5625f, 0.01f);
    // Without Ctrl the wheel does not zoom.
    context->OnWheel(px, py, 100, false);
    EXPECT_NEAR(float(view->ContentRect.Width()) / float(fitted.Width()), k, 0.001f);
    EXPECT_EQ(editor->FittedRect(), fitted);

    // Something to save that draws nothing: a one-point mark.
    editor->OnDrawPress(5, 5);
    editor->OnDrawRelease(5, 5);
    EditPhotoUI::GetHooks().openSaveDialog = [](const std::string&, void (*)(const std::string&)) { };
    editor->OnSubmitButton();
    const std::string out = documents + "/zoomed.png";
    EditPhotoUI::OnSavePathChosen(out);
    context->Frame();
    ASSERT_EQ(editor->DialogResult(), UI::ResultOk);
    Decoded saved = DecodeSaved(out);
    ASSERT_EQ(saved.picture.width, fitted.Width());
    ASSERT_EQ(saved.picture.height, fitted.Height());
    // The picture's middle (where the colours meet) was a half-width from
    // the pointer, now k times that: at a quarter + k quarters. The edge is
    // where a pixel turns nearer the right half's colour (the texture
    // blends a pixel or two).
    auto distance = [](uint32_t a, uint32_t b) {
        return std::abs(int(ColorRed(a)) - int(ColorRed(b))) + std::abs(int(ColorGreen(a)) - int(ColorGreen(b)))
               + std::abs(int(ColorBlue(a)) - int(ColorBlue(b)));
    };
    auto edgeOfRow = [&](int y) {
        for (int x = 0; x < saved.picture.width; ++x)
            if (distance(saved.At(x, y), kRightColour) < distance(saved.At(x, y), kLeftColour))
                return x;
        return -1;
    };
    const int mid = saved.picture.height / 2;
    const int edge = edgeOfRow(mid);
    EXPECT_NEAR(edge, fitted.Width() / 4.0f * (1 + k), 2);
    EXPECT_EQ(edgeOfRow(0), edge) << "the whole height shows the zoomed picture";
    EXPECT_EQ(edgeOfRow(saved.picture.height - 1), edge);
    EXPECT_EQ(saved.At(0, mid), kLeftColour);
    EXPECT_EQ(saved.At(saved.picture.width - 1, mid), kRightColour);

    // Zooming out stops at the fitted size, the picture back in its place,
    // whatever the pointer.
    editor->SetImage(picture, "");
    editor->ShowModal(true);
    context->Frame();
    context->OnWheel(px, py, 300, true);
    context->OnWheel(bg->Left + fitted.right - 2, bg->Top + fitted.bottom - 2, -1000, true);
    EXPECT_EQ(view->ContentRect, start);
    // Far in, it stops at eight times the fitted size.
    context->OnWheel(px, py, 5000, true);
    EXPECT_NEAR(view->ContentRect.Width(), fitted.Width() * EditPhotoUI::kMaxWheelZoom, 1);
    // Outside the picture panel the wheel is no zoom of the editor.
    const DisplayRect zoomed = view->ContentRect;
    context->OnWheel(bg->Left + bg->Width + 5, bg->Top + bg->Height + 5, -300, true);
    EXPECT_EQ(view->ContentRect, zoomed);
}

} // namespace
