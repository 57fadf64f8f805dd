/*
 * Checks that a frame redrawn only in its damaged boxes ends up with the same pixels as one
 * redrawn whole. Paint draws a Scene with display calls, direct GL helpers and a batch; Frame runs
 * it through the damage tracker into the bound target, presents it and returns the boxes drawn.
 * The tracker, the target and the picture's texture live on between frames, so each result depends
 * on the frame before it.
 */
#include "graphics/display/gl/GLFixture.h"
#include "graphics/display/FrameDamage.h"
#include "graphics/display/FrameTarget.h"
#include "graphics/display/GLDraw.h"
#include "support/gl/TestFont.h"

#include <functional>
#include <string>

namespace {

// What the test frame shows; each case changes one thing.
struct Scene {
    uint32_t fill { 0xFF2040C0 };
    int32_t fillX { 20 };
    uint32_t picture { 0xFF30C030 };
    float lineWidth { 1 };
    float lineGreen { 1 };
    DisplayRect clip { 100, 100, 130, 160 };
    bool extra { true };
    float batchRed { 0.8f };
    std::string text { "2330 612.0" };
};

struct FrameDamageGLTest : GLFixture {
    void SetUp() override
    {
        GLFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only; without this check
        // the lines below would go on with a display that may not be there.
        if (HasFatalFailure())
            return;
        display->AddFont(std::make_unique<TestFont>());
        display->SetFont("", 14, 0);
        picture = Surface(Solid(24, 24, shownPicture, true), 24, 24, true);
    }
    void TearDown() override
    {
        target.Release();
        picture.reset();
        GLFixture::TearDown();
    }

    void Paint(const Scene& s)
    {
        // Runs before BeginFrame, so a failed upload leaves Paint with no frame open. Painting the
        // same scene again sends nothing, and going back to the default scene sends the old pixels
        // back.
        if (s.picture != shownPicture) {
            // The same texture, its pixels sent again.
            ASSERT_TRUE(picture->Upload(Solid(24, 24, s.picture, true).data(), 24, 24, true));
            shownPicture = s.picture;
        }
        display->Clear(Black);
        display->BeginFrame();
        display->SetColor(s.fill);
        // With fillX 20 this covers columns 20 to 59 and rows 20 to 49, so the band drawn next
        // crosses it on rows 30 to 39.
        display->FillRect(s.fillX, 20, 40, 30);
        // Translucent, over the fill: blended once wherever it is drawn.
        display->SetColor(0x80FFFFFF);
        display->FillRect(10, 30, 200, 10);
        display->DrawSurface(picture.get(), 150, 150);
        GLSetColor(GLColor { 1, s.lineGreen, 0, 1 });
        GLDrawLine(20, 200, 120, 230, s.lineWidth);
        display->SetColor(Red);
        display->SetClipRect(&s.clip);
        // The rectangle's arguments are the same in every scene; in the clip case only the clip
        // tells the two frames apart.
        display->FillRect(100, 100, 60, 60);
        display->SetClipRect(nullptr);
        if (s.extra) {
            display->SetColor(Green);
            display->FillRect(200, 10, 20, 20);
        }
        {
            // The batch draws when it goes out of scope, so the inner block puts its shapes before
            // the text and inside the frame.
            GLBatch batch;
            batch.FillRect(60, 120, 30, 30, GLColor { s.batchRed, 0.2f, 0.2f, 0.7f });
            batch.Line(60, 160, 120, 170, 2, GLColor { 0, 1, 1, 1 });
        }
        display->SetTextColors(White, Black);
        display->DrawText(s.text, 10, 80);
        display->EndFrame();
    }

    // One frame as the shell draws it; the boxes it drew.
    std::vector<DamageBox> Frame(const Scene& s)
    {
        bool fresh = false;
        EXPECT_TRUE(target.Bind(ctx->Width(), ctx->Height(), fresh));
        // What the tracker remembers no longer matches a fresh target; kept, it would leave
        // unchanged parts undrawn there.
        if (fresh)
            damage.Forget();
        const std::vector<DamageBox> boxes = damage.Frame(ctx->Width(), ctx->Height(), [&] { Paint(s); });
        target.Present();
        return boxes;
    }

    std::vector<uint8_t> Picture() { return ctx->ReadRect(0, 0, ctx->Width(), ctx->Height()); }

    // Sums the boxes one by one, so an overlap would count twice; no boxes give 0.
    static int64_t Area(const std::vector<DamageBox>& boxes)
    {
        int64_t area = 0;
        for (const DamageBox& b : boxes)
            area += int64_t(b.right - b.left) * int64_t(b.bottom - b.top);
        return area;
    }

    FrameTarget target;
    FrameDamage damage;
    // The colour the texture holds now. It starts as Scene's default, so the first Paint uploads
    // nothing.
    uint32_t shownPicture { 0xFF30C030 };
    std::unique_ptr<glesSurface> picture;
};

} // namespace

// A frame drawn only where it changed is the frame drawn whole, whatever
// changed: a shape's place or colour, a picture's pixels under the same
// texture, a clip, a line's width or its colour alone (GL's current colour),
// a shape gone, a batch's vertex colour, a text.
TEST_F(FrameDamageGLTest, APartlyDrawnFrameIsTheWholeFrame)
{
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    };
    // Moving fillX from 20 to 28 uncovers columns 20 to 27 and newly covers 60 to 67, both partly
    // under the band.
    const std::vector<Case> cases {
        { "a fill's colour", [](Scene& s) { s.fill = 0xFF4080F0; } },
        { "a fill's place, under a translucent band", [](Scene& s) { s.fillX = 28; } },
        { "a picture's pixels", [](Scene& s) { s.picture = 0xFFC03030; } },
        { "a clip", [](Scene& s) { s.clip = DisplayRect { 110, 100, 150, 160 }; } },
        { "a line's width", [](Scene& s) { s.lineWidth = 3; } },
        { "a line's colour alone", [](Scene& s) { s.lineGreen = 0.5f; } },
        { "a shape gone", [](Scene& s) { s.extra = false; } },
        { "a batch's colour", [](Scene& s) { s.batchRed = 0.3f; } },
        { "a text", [](Scene& s) { s.text = "2330 613.5"; } },
    };
    const int64_t window = int64_t(ctx->Width()) * ctx->Height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Scene before;
        Scene after;
        c.change(after);
        // Also brings the frame back from the previous case's change; its boxes differ from case
        // to case and are not checked.
        Frame(before);
        EXPECT_TRUE(Frame(before).empty()) << "an unchanged frame draws nothing";
        const std::vector<DamageBox> boxes = Frame(after);
        EXPECT_FALSE(boxes.empty());
        EXPECT_LT(Area(boxes), window / 3) << "a small change draws a small part";
        // Must be read before the whole redraw below replaces these pixels.
        const std::vector<uint8_t> partly = Picture();
        damage.Forget();
        EXPECT_EQ(Area(Frame(after)), window);
        EXPECT_TRUE(partly == Picture()) << "the partly drawn frame differs from the whole one";
    }
}

// A new size, or a picture the window holds that is not known, draws whole.
TEST_F(FrameDamageGLTest, AWindowOfAnotherSizeOrForgottenIsDrawnWhole)
{
    const Scene scene;
    const int64_t window = int64_t(ctx->Width()) * ctx->Height();
    EXPECT_EQ(Area(Frame(scene)), window);
    EXPECT_TRUE(Frame(scene).empty());
    damage.Forget();
    EXPECT_EQ(Area(Frame(scene)), window);
    // Calls the tracker directly, without binding or presenting the target, so only the width it
    // is told changes.
    const auto narrower = [&] { return damage.Frame(ctx->Width() - 10, ctx->Height(), [&] { Paint(scene); }); };
    EXPECT_EQ(Area(narrower()), int64_t(ctx->Width() - 10) * ctx->Height());
    // The second call at the new width draws nothing: the whole redraw was for the change of size,
    // and the new size is now the remembered one.
    EXPECT_TRUE(narrower().empty());
}
