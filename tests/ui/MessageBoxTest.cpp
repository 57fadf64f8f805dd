#include "DialogFixture.h"

#include "graphics/controls/UI_FadeCtrl.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/CMessageBoxUI.h"
#include "ui/LoadingUI.h"

namespace {

// A page as the program's watch-list page is: it takes Escape's Back for
// its own going back whenever it hears it.
class BackTakingScreen : public OwnerScreen {
public:
    explicit BackTakingScreen(std::string name) : OwnerScreen(std::move(name)) { }
    void OnMessage(UIMessage& message, bool& handled) override
    {
        if (message.id == UIMessageId::Back && IsVisible()) {
            ++backs;
            handled = true;
            return;
        }
        OwnerScreen::OnMessage(message, handled);
    }
    int backs { 0 };
};

struct MessageBoxTest : DialogTest {
    OwnerScreen* MakeOwner()
    {
        auto* owner = new OwnerScreen();
        EXPECT_TRUE(owner->Create(true));
        return owner;
    }
    CMessageBoxUI* BoxIn(UI* owner) { return dynamic_cast<CMessageBoxUI*>(owner->MessageBox()); }
};

// Which result each way of answering gives, per mode; the owner hears it only
// once the fade-out is over, and only once.
TEST_F(MessageBoxTest, KeysAndButtonsGiveTheirResultAfterTheFadeOut)
{
    enum How { Return, Escape, ClickOk, ClickCancel, ClickYes, ClickNo };
    struct Case {
        int32_t mode;
        How how;
        int32_t result; // 0: nothing happens
    };
    const Case cases[] = {
        { MessageBoxRequest::Ok, Return, UI::ResultOk },
        { MessageBoxRequest::Ok, Escape, UI::ResultOk },
        { MessageBoxRequest::OkCancel, Return, UI::ResultOk },
        { MessageBoxRequest::OkCancel, Escape, UI::ResultCancel },
        { MessageBoxRequest::OkCancel, ClickCancel, UI::ResultCancel },
        { MessageBoxRequest::YesNo, Return, UI::ResultYes },
        { MessageBoxRequest::YesNo, Escape, UI::ResultNo },
        { MessageBoxRequest::YesNo, ClickNo, UI::ResultNo },
        // Ok, Cancel and No are shown; Return still presses the hidden Yes.
        { MessageBoxRequest::YesNoCancel, Return, UI::ResultYes },
        { MessageBoxRequest::YesNoCancel, Escape, UI::ResultCancel },
        { MessageBoxRequest::YesNoCancel, ClickOk, UI::ResultOk },
        { MessageBoxRequest::YesNoCancel, ClickNo, UI::ResultNo },
        { 7, Return, 0 },
        { 7, Escape, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " way " + std::to_string(c.how));
        OwnerScreen* owner = MakeOwner();
        ASSERT_TRUE(owner->ShowMessageBox("兩行<br>文字", "ask", c.mode, nullptr, true));
        CMessageBoxUI* box = BoxIn(owner);
        ASSERT_NE(box, nullptr);
        Frames(0.05f, 4); // faded in
        const char* names[] = { nullptr, nullptr, "OkButton", "CancelButton", "YesButton", "NoButton" };
        switch (c.how) {
        case Return: Key(VKey::Return); break;
        case Escape: Back(); break;
        default: Click(ControlOf(box, names[c.how])); break;
        }
        if (c.result == 0) {
            Frames(0.1f, 4);
            EXPECT_TRUE(box->IsVisible());
            EXPECT_TRUE(owner->boxResults.empty());
            owner->Release();
            Frame(0);
            continue;
        }
        EXPECT_TRUE(box->IsVisible()); // fading out, nothing reported yet
        EXPECT_TRUE(owner->boxResults.empty());
        Frame(0.1f);
        EXPECT_TRUE(owner->boxResults.empty());
        Key(VKey::Return); // a second answer while fading changes nothing
        Back();
        Frames(0.1f, 3);
        EXPECT_FALSE(box->IsVisible());
        EXPECT_EQ(owner->boxResults, (std::vector<std::string> { "ask=" + std::to_string(c.result) }));
        owner->Release();
        Frame(0);
    }
}

TEST_F(MessageBoxTest, ButtonsFollowTheModeAndOkIsCentredAlone)
{
    struct Case {
        int32_t mode;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        { 0, { "OkButton" } },
        { 1, { "OkButton", "CancelButton" } },
        { 2, { "YesButton", "NoButton" } },
        { 3, { "OkButton", "CancelButton", "NoButton" } },
        { 9, {} },
    };
    OwnerScreen* owner = MakeOwner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(owner->ShowMessageBox("text " + std::to_string(c.mode), "t", c.mode, nullptr, true));
        CMessageBoxUI* box = BoxIn(owner);
        std::vector<std::string> shown;
        for (const char* name : { "OkButton", "CancelButton", "YesButton", "NoButton" })
            if (ControlOf(box, name)->Visible)
                shown.push_back(name);
        EXPECT_EQ(shown, c.shown);
        VisualComponent* ok = ControlOf(box, "OkButton");
        VisualComponent* separator = ControlOf(box, "SeperatorPanel2");
        if (c.mode == 0) {
            EXPECT_FALSE(separator->Visible);
            EXPECT_EQ(ok->Left, separator->Left - ok->Width / 2);
        } else if (c.mode <= 3) {
            EXPECT_TRUE(separator->Visible);
            EXPECT_EQ(ok->Left, ControlOf(box, "BoardPanel")->Left);
        }
        box->SetDialogResult(UI::ResultOk);
        box->SetVisible(false); // straight to the next request
    }
}

// A short text sits in the middle of the text area; a tall one keeps its
// bottom on the area's bottom and grows upward.
TEST_F(MessageBoxTest, TextIsCentredInItsAreaOrGrowsUpward)
{
    OwnerScreen* owner = MakeOwner();
    ASSERT_TRUE(owner->ShowMessageBox("short", "a", 0, nullptr, true));
    CMessageBoxUI* box = BoxIn(owner);
    VCHTMLViewer* viewer = box->Viewer();
    VisualComponent* board = ControlOf(box, "BoardPanel");
    const int32_t areaTop = board->Top + 40;
    const int32_t areaBottom = board->Top + 360 - 88 - 24;
    const int32_t c = viewer->ContentHeight;
    ASSERT_GT(c, 0);
    ASSERT_LT(c, areaBottom - areaTop);
    EXPECT_EQ(viewer->Top, areaTop + (areaBottom - areaTop - c) / 2);
    EXPECT_EQ(viewer->Height, c);
    EXPECT_EQ(viewer->Document, (TextLines { "<center>", "short", "</center>" }));
    box->SetVisible(false);

    std::string tall;
    for (int i = 0; i < 30; ++i)
        tall += "line<br>";
    ASSERT_TRUE(owner->ShowMessageBox(tall, "b", 0, nullptr, true));
    ASSERT_GT(viewer->ContentHeight, areaBottom - areaTop);
    EXPECT_EQ(viewer->Top + viewer->Height, areaBottom);
}

TEST_F(MessageBoxTest, ATallWindowLetterboxesTheBoxAtDesignScale)
{
    // Past the shape a layout stretches to fill (1920 x 1200 fills).
    manager->Resize(1920, 1300);
    OwnerScreen* owner = MakeOwner();
    ASSERT_TRUE(owner->ShowMessageBox("x", "a", 1, nullptr, true));
    CMessageBoxUI* box = BoxIn(owner);
    EXPECT_EQ(BoxOf(ControlOf(box, "BoardPanel")), (Box { 600, 332 + 138, 720, 360 }));
    EXPECT_EQ(BoxOf(ControlOf(box, "BasePanel")), (Box { 0, 0, 1920, 1300 }));
    EXPECT_EQ(box->ButtonSpacing(), 2);

    manager->Resize(960, 512); // half size: every layout value halves
    EXPECT_EQ(BoxOf(ControlOf(box, "BoardPanel")), (Box { 300, 166, 360, 180 }));
    EXPECT_EQ(BoxOf(ControlOf(box, "BasePanel")), (Box { 0, 0, 960, 512 }));
}

// The dimming layer covers the window evenly; the box fades in over an
// eighth of a second.
TEST_F(MessageBoxTest, TheBoxDimsTheWindowAndFadesIn)
{
    OwnerScreen* owner = MakeOwner(); // blue base panel over the whole window
    Frame(0);
    const uint32_t blue = ctx->ReadPixel(10, 10) | 0xFF000000;
    ASSERT_EQ(blue, 0xFFFF0000u);
    ASSERT_TRUE(owner->ShowMessageBox("x", "a", 0, nullptr, true));
    CMessageBoxUI* box = BoxIn(owner);
    Frame(0);
    EXPECT_FLOAT_EQ(ControlOf(box, "BoardPanel")->Canvas.Opacity, 0.0f);
    Frame(0.0625f);
    EXPECT_NEAR(ControlOf(box, "BoardPanel")->Canvas.Opacity, 0.5f, 1e-4);
    Frame(0.07f);
    EXPECT_FLOAT_EQ(ControlOf(box, "BoardPanel")->Canvas.Opacity, 1.0f);
    // One layer of black at alpha 0x60, the same over the whole window.
    const uint32_t dimmed = ctx->ReadPixel(10, 10);
    EXPECT_NEAR(int((dimmed >> 16) & 0xFF), 0xFF * (0xFF - 0x60) / 0xFF, 2);
    EXPECT_EQ(ctx->ReadPixel(ctx->Width() - 10, ctx->Height() - 10), dimmed);
    EXPECT_EQ(ctx->ReadPixel(ctx->Width() / 2, 10), dimmed);
}

TEST_F(MessageBoxTest, OnlyTheGlobalBoxShowsTheOfflineNoticeEscaped)
{
    CMessageBoxUI* global = CMessageBoxUI::Make();
    ASSERT_NE(global, nullptr);
    UIMessage notice = UIMessage::WithText(UIMessageId::Offline, "<b>off</b> & gone", 0);
    manager->SendMessage(notice);
    EXPECT_TRUE(global->IsVisible());
    EXPECT_EQ(global->Request().mode, MessageBoxRequest::Ok);
    EXPECT_EQ(global->Request().text, "&lt;b&gt;off&lt;/b&gt; &amp; gone");
    UIMessage again = UIMessage::WithText(UIMessageId::Offline, "second", 0);
    manager->SendMessage(again);
    EXPECT_EQ(global->Request().text, "second");

    OwnerScreen* owner = MakeOwner();
    ASSERT_TRUE(owner->ShowMessageBox("x", "a", 0, nullptr, true));
    CMessageBoxUI* child = BoxIn(owner);
    bool handled = false;
    child->OnMessage(again, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(child->Request().text, "x");
}

// Releasing the owner while its box fades out: the box goes with it and no
// result reaches freed memory (run by hand under ASan: the GL context leaks
// in the window system library, so it is not in the sanitizer program).
TEST_F(MessageBoxTest, ReleasingTheOwnerDuringTheFadeOutIsSafe)
{
    OwnerScreen* owner = MakeOwner();
    ASSERT_TRUE(owner->ShowMessageBox("x", "a", 1, nullptr, true));
    ASSERT_TRUE(owner->ShowMessageBox("y", "b", 1, nullptr, true)); // queued
    Frames(0.05f, 4);
    Key(VKey::Return);
    Frame(0.05f);
    owner->Release();
    Frames(0.1f, 5);
    EXPECT_EQ(manager->Count(), 0u);
}

// A box at rest draws no frame: once it has faded in, updates with nothing
// happening (the pointer resting on a button or not) mark no redraw.
TEST_F(MessageBoxTest, ABoxAtRestMarksNoRedraw)
{
    for (int32_t mode : { MessageBoxRequest::Ok, MessageBoxRequest::OkCancel }) {
        SCOPED_TRACE(mode);
        OwnerScreen* owner = MakeOwner();
        ASSERT_TRUE(owner->ShowMessageBox("x", "a", mode, nullptr, true));
        CMessageBoxUI* box = BoxIn(owner);
        Frames(0.05f, 4); // faded in
        uint64_t before = RedrawGeneration();
        Frames(0.05f, 5);
        EXPECT_EQ(RedrawGeneration(), before);
        VisualComponent* ok = ControlOf(box, "OkButton");
        manager->HandleInput(UIManager::PointerMove, ok->Left + 2, ok->Top + 2);
        Frame(0.05f);
        before = RedrawGeneration();
        Frames(0.05f, 5);
        EXPECT_EQ(RedrawGeneration(), before);
        owner->Release();
        Frame(0);
    }
}

// The window's sign-out question and a page's error box, the error box
// opened over the question or under it: each box answers its own clicks
// once the other is closed, and its owner hears the answer.
TEST_F(MessageBoxTest, TwoScreensBoxesAnswerClicksInEitherOrder)
{
    for (bool questionFirst : { true, false }) {
        SCOPED_TRACE(questionFirst ? "question first" : "error first");
        OwnerScreen* frame = MakeOwner();
        auto* page = new OwnerScreen("page");
        ASSERT_TRUE(page->Create(true));
        auto* chart = new OwnerScreen("chart");
        ASSERT_TRUE(chart->Create(true));
        page->Children().Add(chart);
        ASSERT_EQ(chart->Parent(), page);
        auto ask = [&] { return frame->ShowMessageBox("sign out?", "question", MessageBoxRequest::OkCancel, nullptr, true); };
        auto fail = [&] { return chart->ShowMessageBox("9049", "error", MessageBoxRequest::Ok, nullptr, true); };
        ASSERT_TRUE(questionFirst ? ask() : fail());
        Frames(0.05f, 4);
        ASSERT_TRUE(questionFirst ? fail() : ask());
        Frames(0.05f, 4);
        CMessageBoxUI* question = BoxIn(frame);
        CMessageBoxUI* error = BoxIn(chart);
        ASSERT_TRUE(question->IsVisible());
        ASSERT_TRUE(error->IsVisible());
        // The box opened last is in front and takes the click.
        CMessageBoxUI* front = questionFirst ? error : question;
        CMessageBoxUI* back = questionFirst ? question : error;
        Click(ControlOf(front, "OkButton"));
        Frames(0.1f, 3);
        EXPECT_FALSE(front->IsVisible());
        ASSERT_TRUE(back->IsVisible());
        Click(ControlOf(back, back == question ? "CancelButton" : "OkButton"));
        Frames(0.1f, 3);
        EXPECT_FALSE(back->IsVisible());
        EXPECT_EQ(chart->boxResults, (std::vector<std::string> { "error=1" }));
        EXPECT_EQ(frame->boxResults, (std::vector<std::string> { questionFirst ? "question=2" : "question=1" }));
        // Asked again, the question still takes Ok.
        ASSERT_TRUE(ask());
        Frames(0.05f, 4);
        Click(ControlOf(question, "OkButton"));
        Frames(0.1f, 3);
        EXPECT_FALSE(question->IsVisible());
        EXPECT_EQ(frame->boxResults.back(), "question=1");
        frame->Release();
        page->Release();
        Frame(0);
    }
}

// Boxes of separate screens stacked as in the program: the window's frame
// (top-most) asks, the page and its analysis screen (screens of their own,
// not the frame's children, taking Escape for themselves) report errors. A
// key answers the box in front, never one behind it, whichever screen is
// active: once the front error box is clicked away its owner is active;
// Return on the next error box must not sign out through the question under
// it, and Escape must close that error box rather than go to the page.
TEST_F(MessageBoxTest, KeysAnswerOnlyTheBoxInFront)
{
    enum Way { Return, Escape };
    struct Case {
        bool questionFirst;
        Way way;
        std::vector<std::string> frameHeard, pageHeard;
    };
    const Case cases[] = {
        // The question under the page's error box: the error box answers.
        { true, Return, {}, { "page=1" } },
        { true, Escape, {}, { "page=1" } },
        // The question over the page's error box: the question answers.
        { false, Return, { "question=1" }, {} },
        { false, Escape, { "question=2" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.questionFirst ? "question first, " : "errors first, ") +
                     (c.way == Return ? "Return" : "Escape"));
        OwnerScreen* frame = MakeOwner();
        frame->SetStyle(UI::TopMost, true);
        auto* page = new BackTakingScreen("page");
        ASSERT_TRUE(page->Create(true));
        auto* chart = new BackTakingScreen("chart");
        ASSERT_TRUE(chart->Create(true));
        auto ask = [&] {
            ASSERT_TRUE(frame->ShowMessageBox("sign out?", "question", MessageBoxRequest::OkCancel, nullptr, true));
            Frames(0.05f, 4);
        };
        auto fail = [&] {
            ASSERT_TRUE(page->ShowMessageBox("9045", "page", MessageBoxRequest::Ok, nullptr, true));
            ASSERT_TRUE(chart->ShowMessageBox("9049", "chart", MessageBoxRequest::Ok, nullptr, true));
            Frames(0.05f, 4);
            // The chart's box is in front: clicked away, its owner is active.
            Click(ControlOf(BoxIn(chart), "OkButton"));
            Frames(0.1f, 3);
            ASSERT_EQ(chart->boxResults, (std::vector<std::string> { "chart=1" }));
        };
        if (c.questionFirst) {
            ask();
            fail();
        } else {
            fail();
            ask();
        }
        if (c.way == Return)
            Key(VKey::Return);
        else
            Back();
        Frames(0.1f, 3);
        EXPECT_EQ(frame->boxResults, c.frameHeard);
        EXPECT_EQ(page->boxResults, c.pageHeard);
        EXPECT_EQ(page->backs + chart->backs, 0);
        // The box behind is still up and answers its own click next.
        CMessageBoxUI* behind = BoxIn(c.questionFirst ? frame : page);
        ASSERT_TRUE(behind->IsVisible());
        Click(ControlOf(behind, "OkButton"));
        Frames(0.1f, 3);
        EXPECT_FALSE(behind->IsVisible());
        EXPECT_EQ(c.questionFirst ? frame->boxResults.back() : page->boxResults.back(),
                  c.questionFirst ? "question=1" : "page=1");
        frame->Release();
        page->Release();
        chart->Release();
        Frame(0);
    }
}

// --- busy indicator ----------------------------------------------------------

struct LoadingTest : DialogTest {
    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        loading = new LoadingUI();
        ASSERT_TRUE(loading->Create(false));
        loading->SetStyle(UI::TopMost, true);
    }
    void Busy(int64_t p1, int64_t id)
    {
        manager->PostMessage(UIMessageId::Busy, p1, id);
        Frame(0);
    }
    float Opacity() { return ControlOf(loading, "BgPanel")->Canvas.Opacity; }

    LoadingUI* loading { nullptr };
};

TEST_F(LoadingTest, OverlappingRequestsCountUpAndDownThenFadeOut)
{
    Busy(1, 101);
    EXPECT_TRUE(loading->IsVisible());
    Busy(1, 102);
    EXPECT_EQ(loading->Count(), 2);
    Busy(0, 999); // never counted: nothing
    EXPECT_EQ(loading->Count(), 2);
    Busy(0, 101);
    EXPECT_EQ(loading->Count(), 1);
    Busy(0, 101); // already counted down
    EXPECT_EQ(loading->Count(), 1);
    Frames(0.25f, 8); // 2 s: fully in
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    Busy(0, 102);
    EXPECT_EQ(loading->Count(), 0);
    EXPECT_TRUE(loading->IsVisible());
    Frames(0.25f, 3);
    EXPECT_TRUE(loading->IsVisible());
    EXPECT_NEAR(Opacity(), 0.25f, 1e-4);
    Frames(0.25f, 2);
    EXPECT_FALSE(loading->IsVisible());
    EXPECT_EQ(loading->PendingRequests(), 0u);
}

TEST_F(LoadingTest, AQuickReplyNeverShowsAndAScreenWaitShowsAtOnce)
{
    Busy(1, 7);
    Frames(0.1f, 4); // 0.4 s
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    Busy(0, 7);
    Frames(0.1f, 5);
    EXPECT_TRUE(loading->IsVisible());
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    Frames(0.1f, 2); // about 0.6 s after the reply
    EXPECT_FALSE(loading->IsVisible());

    Busy(1, 0); // a screen's own wait
    Frame(0.25f);
    EXPECT_NEAR(Opacity(), 0.25f, 1e-4);
    Busy(0, 0);
    EXPECT_EQ(loading->Count(), 0);
    Frames(0.1f, 4);
    EXPECT_FALSE(loading->IsVisible());

    Busy(1, 5);
    Busy(1, 6);
    Busy(-1, 0); // reset
    EXPECT_FALSE(loading->IsVisible());
    EXPECT_EQ(loading->Count(), 0);
    EXPECT_EQ(loading->PendingRequests(), 0u);
}

// A request's indicator waits a second before it fades in: over that
// second, and while it fades back after a quick reply, nothing of it is drawn
// and no frame is marked. Shown, its dots turn: every frame is marked.
TEST_F(LoadingTest, AnIndicatorNotYetShownMarksNoFrame)
{
    Busy(1, 7);
    uint64_t generation = RedrawGeneration();
    for (int i = 0; i < 4; ++i) {
        Frame(0.1f);
        EXPECT_EQ(RedrawGeneration(), generation) << "waiting, frame " << i;
    }
    Busy(0, 7);
    generation = RedrawGeneration();
    for (int i = 0; i < 5; ++i) {
        Frame(0.1f);
        EXPECT_EQ(RedrawGeneration(), generation) << "fading back, frame " << i;
    }
    EXPECT_TRUE(loading->IsVisible());
    Frames(0.1f, 2);
    EXPECT_FALSE(loading->IsVisible());

    Busy(1, 8);
    Frames(0.25f, 5); // 1.25 s: a quarter in
    EXPECT_NEAR(Opacity(), 0.25f, 1e-4);
    for (int i = 0; i < 3; ++i) {
        generation = RedrawGeneration();
        Frame(0.0f); // the dots alone
        EXPECT_NE(RedrawGeneration(), generation) << "shown, frame " << i;
    }
    Busy(0, 8);
    Frames(0.1f, 2);
    generation = RedrawGeneration();
    Frame(0.1f);
    EXPECT_NE(RedrawGeneration(), generation) << "fading out";
}

// A busy message draws only when the indicator shows or hides: the end of a
// wait it never counted (every reply of a request that did not ask for it),
// or one more wait beside those it shows, changes nothing.
TEST_F(LoadingTest, ABusyMessageMarksAFrameOnlyWhenTheIndicatorShowsOrHides)
{
    const struct {
        const char* what;
        int64_t p1, id;
        bool marks;
    } steps[] = {
        { "the end of a wait never counted", 0, 999, false },
        { "a request's wait", 1, 101, true },
        { "a second request's wait", 1, 102, false },
        { "its end, one wait left", 0, 102, false },
        { "the same end again", 0, 102, false },
        { "a reset", -1, 0, true },
        { "the end of a wait after the reset", 0, 101, false },
        { "a screen's own wait", 1, 0, true },
    };
    for (const auto& step : steps) {
        const uint64_t before = RedrawGeneration();
        Busy(step.p1, step.id);
        EXPECT_EQ(RedrawGeneration() != before, step.marks) << step.what;
    }
    EXPECT_TRUE(loading->IsVisible());
}

TEST_F(LoadingTest, ThirtySecondsAskThroughTheTimeOutBox)
{
    Busy(1, 42);
    Frames(1.0f, 29);
    MessageBoxUI* box = loading->MessageBox();
    ASSERT_NE(box, nullptr); // made at create
    EXPECT_FALSE(box->IsVisible());
    Frames(0.5f, 3);
    ASSERT_TRUE(box->IsVisible());
    EXPECT_EQ(box->Request().title, "MsgTimeOut");
    EXPECT_EQ(box->Request().mode, MessageBoxRequest::OkCancel);
    EXPECT_EQ(box->Request().text, GetText(1029));
    EXPECT_FALSE(box->Request().text.empty());
    Frames(0.5f, 10); // the time-out runs once per show
    Back();
    Frames(0.1f, 3);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_FALSE(loading->IsVisible());
    EXPECT_EQ(loading->Count(), 0);
    EXPECT_EQ(loading->PendingRequests(), 1u); // the list stays as it was
}

TEST_F(LoadingTest, DotsCircleTheirPanelAndAnglesWrap)
{
    Busy(1, 0);
    loading->SetAngles(6.3f, 0.0f);
    Frame(0.0f);
    EXPECT_NEAR(loading->AngleA(), 6.3f - 6.283185f, 1e-5);
    auto* dot = ControlOf(loading, "DotPanel2");
    const int32_t left = dot->Left, top = dot->Top;
    const uint64_t faults = RedrawMarksWhilePainting();
    // A quarter turn at 10 radians per second, then the frame painted.
    display->Clear(0xFF000000);
    display->BeginFrame();
    manager->Update(0.15708f);
    {
        RedrawPaintScope painting;
        manager->Draw();
    }
    display->EndFrame();
    EXPECT_NEAR(loading->AngleB(), 1.5708f, 1e-4);
    // The dots are drawn on the circle without being moved: painting
    // changes nothing (the turn is marked by the update).
    EXPECT_EQ(dot->Left, left);
    EXPECT_EQ(dot->Top, top);
    EXPECT_EQ(RedrawMarksWhilePainting(), faults);
}

} // namespace
