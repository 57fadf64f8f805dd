/*
 * Runs layouts, dragging, modal chains, the message-box queue, ownership and the animators through
 * a CustomUIManager, without drawing. The tests build screens with Make, act through screen calls,
 * simulated pointer input or Update, and read back positions, enabled flags and the shared
 * EventLog. The expected coordinates follow from the 200 x 150 frame at (100, 50) in a window of
 * 400 x 300. Many tests loop over a table inside one fixture, so a row has to clear the log or
 * release its screens before the next one starts. Where deletion is checked, Release is followed
 * by manager->Update(0) first.
 */
#include "ScreenFixture.h"

#include "graphics/controls/UI_FadeCtrl.h"
#include "graphics/controls/UI_SlideCtrl.h"
#include "graphics/controls/VCDesktop.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The manager owns this object, so the sounds go to a vector of the test, which can read and clear
// them between clicks. That vector has to live as long as a button can still be clicked.
class SoundLog : public IButtonSound {
public:
    explicit SoundLog(std::vector<int32_t>* played) : m_played(played) { }
    void Play(int32_t sound) override { m_played->push_back(sound); }

private:
    std::vector<int32_t>* m_played;
};

using ScreenLayoutTest = ScreenTest;

TEST_F(ScreenLayoutTest, LoadedLayoutGivesAnchorClientSizeAndDefaults)
{
    TestScreen* screen = Make("dlg", true);
    int32_t x = 0, y = 0, w = 0, h = 0;
    screen->GetPosition(x, y);
    screen->GetClientSize(w, h);
    // Position and size are those of the "Frame" control, which OnCreate names as the anchor.
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(screen->Styles(), 9u);
    EXPECT_TRUE(screen->IsLoaded());
    EXPECT_TRUE(screen->IsEnabled());
    // Loading registers the screen with the manager but does not show it; that takes SetVisible,
    // Activate or ShowModal.
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_TRUE(screen->IsDialog());
    EXPECT_TRUE(manager->Contains(screen));
    EXPECT_EQ(screen->GetObjectList(), &screen->Controls());
    EXPECT_EQ(screen->LayoutFile(), Fixture("dialog.xml"));
    EXPECT_FALSE(Make("plain")->IsDialog());
}

TEST_F(ScreenLayoutTest, AMissingOrBrokenLayoutIsReportedAndShowsNothing)
{
    for (const char* file : { "missing.xml", "broken.xml", "notalayout.xml" }) {
        auto* screen = new TestScreen("bad", &log);
        // Capturing has to start before LoadLayout, as the report is written during that call. The
        // text must contain the file name, so the reader can tell which layout failed.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(screen->LoadLayout(Fixture(file))) << file;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(file), std::string::npos) << said;
        EXPECT_FALSE(screen->IsLoaded());
        EXPECT_EQ(screen->GetObjectList(), nullptr);
        // Showing and activating a screen that failed to load must do nothing: no controls, no
        // panel on the desktop, no entry in the manager.
        screen->SetVisible(true);
        screen->Activate(true);
        EXPECT_EQ(screen->Controls().Count(), 0) << file;
        EXPECT_EQ(manager->Desktop()->GetPanels().size(), 2u); // the desktop's own panels only
        EXPECT_FALSE(manager->Contains(screen));
        EXPECT_FALSE(screen->SendMessage(1, 0, 0));
        screen->Release();
    }
    manager->Update(0);
    // The three screens share the name "bad", and deleted is a set, so the count is 1 and not 3.
    EXPECT_EQ(log.deleted.count("bad"), 1u);
}

TEST_F(ScreenLayoutTest, AlignmentAndKeepingOnScreen)
{
    TestScreen* screen = Make("dlg", true);
    struct Case {
        int32_t h, v;
        // The free space is 400 - 200 = 200 across and 300 - 150 = 150 down. Centre takes half of
        // it (100, 75), End takes all of it (200 or 150) and Start none.
        int32_t x, y; // expected position at 400 x 300
    } cases[] = {
        { UI::AlignCenter, UI::AlignCenter, 100, 75 },
        { UI::AlignEnd, UI::AlignStart, 200, 0 },
        { UI::AlignStart, UI::AlignEnd, 0, 150 },
    };
    for (const Case& c : cases) {
        screen->SetAlign(c.h, c.v);
        int32_t x = 0, y = 0;
        screen->GetPosition(x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(screen->Control("Frame")->Left, c.x); // the controls moved with it
    }
    // Without alignment a shrinking window pulls the screen back so that 50
    // pixels stay inside.
    screen->SetAlign(UI::AlignNone, UI::AlignNone);
    // At 400 x 300 this spot leaves exactly 50 pixels inside. At 300 x 200 the limits become 300 -
    // 50 = 250 and 200 - 50 = 150.
    screen->SetPosition(350, 250);
    manager->Resize(300, 200);
    int32_t x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 150);
    screen->SetPosition(-190, -140);
    // The window keeps its size this time. At (-190, -140) only 10 pixels would be inside; the
    // limits are 50 - 200 = -150 and 50 - 150 = -100.
    manager->Resize(300, 200);
    screen->GetPosition(x, y);
    EXPECT_EQ(x, -150);
    EXPECT_EQ(y, -100);
}

TEST_F(ScreenLayoutTest, DraggingStopsWithFiftyPixelsInside)
{
    TestScreen* screen = Make("dlg", true);
    screen->Activate(true);
    VisualComponent* title = screen->Control("Title");
    VisualComponent* ok = screen->Control("OkButton");
    EXPECT_TRUE(title->Draggable);
    // Presses 5 pixels inside the title, wherever it is by now, so a second drag starts from where
    // the first one ended. The way is split into ten integer steps, so distances should be
    // multiples of 10.
    auto drag = [&](int32_t dx, int32_t dy) {
        int32_t x = title->Left + 5, y = title->Top + 5;
        manager->HandleInput(UIManager::LeftDown, x, y);
        for (int i = 0; i < 10; ++i)
            manager->HandleInput(UIManager::PointerMove, x += dx / 10, y += dy / 10);
        manager->HandleInput(UIManager::LeftUp, x, y);
    };
    // The pointer goes on to x 1105, far past the window, while the screen has to stop at 350.
    drag(1000, 0);
    int32_t x = 0, y = 0;
    screen->GetPosition(x, y);
    EXPECT_EQ(x, 400 - 50);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(title->Left, x);
    EXPECT_EQ(ok->Left - x, 10); // the other controls keep their place in the screen
    drag(-2000, 0);
    screen->GetPosition(x, y);
    // Leftwards the limit depends on the screen's width: at x -150 its right edge is at 50.
    EXPECT_EQ(x, 50 - 200);
    EXPECT_EQ(title->Left, x);
    EXPECT_EQ(ok->Left - x, 10);
}

// Each dialog button closes the screen with its result and its sound; a
// button with a sound of its own plays none from the hook.
TEST_F(ScreenLayoutTest, DialogButtonsCloseWithTheirResult)
{
    std::vector<int32_t> played;
    manager->SetButtonSound(std::make_unique<SoundLog>(&played));
    TestScreen* owner = Make("owner");
    TestScreen* dialog = Make("dlg", true, owner);
    struct Case {
        const char* button;
        int32_t result;
        // Sounds expected from the button hook, in order. The list is compared whole, so an extra
        // sound fails the row as well.
        std::vector<int32_t> sounds;
    } cases[] = {
        { "OkButton", UI::ResultOk, { 2 } },
        { "CancelButton", UI::ResultCancel, { 3 } },
        { "YesButton", UI::ResultYes, { 4 } },
        { "NoButton", UI::ResultNo, {} }, // "no.wav" of its own
    };
    owner->SetVisible(true);
    for (const Case& c : cases) {
        // The same dialog serves all the rows, so sounds and events of the previous click have to
        // go first, or an old line could satisfy the search below.
        played.clear();
        log.lines.clear();
        dialog->ShowModal(true);
        ASSERT_TRUE(dialog->IsVisible());
        // ShowModal(true) disables the owner; the click has to undo that and make the owner active
        // again.
        EXPECT_FALSE(owner->IsEnabled());
        Click(dialog->Control(c.button));
        EXPECT_FALSE(dialog->IsVisible()) << c.button;
        EXPECT_EQ(dialog->DialogResult(), c.result) << c.button;
        EXPECT_EQ(played, c.sounds) << c.button;
        EXPECT_TRUE(owner->IsEnabled());
        EXPECT_EQ(manager->ActiveScreen(), owner);
        EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "owner:closed:dlg=" + std::to_string(c.result)),
                  log.lines.end())
            << c.button;
    }
}

TEST_F(ScreenLayoutTest, TheSavedClickHandlerRunsBeforeTheScreenCloses)
{
    // Built by hand rather than with Make, because the hook has to be in place before LoadLayout
    // calls OnCreate.
    auto* dialog = new TestScreen("dlg", &log, true);
    bool visibleInHandler = false;
    dialog->onCreateHook = [&](TestScreen* self) {
        self->Control("YesButton")->Listener = self;
        // Reads the visibility while the handler runs. The flag starts as false, so the test fails
        // both when the handler comes after the close and when it is not called at all.
        self->Control("YesButton")->ClickHandler = [&, self](VisualComponent*) { visibleInHandler = self->IsVisible(); };
    };
    ASSERT_TRUE(dialog->LoadLayout(Fixture("dialog.xml")));
    dialog->ShowModal(false);
    Click(dialog->Control("YesButton"));
    EXPECT_TRUE(visibleInHandler);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(dialog->DialogResult(), UI::ResultYes);
}

// Modal chains: root <- a <- b <- c. Each row shows screens modally in order,
// then closes (hides) or releases one, and lists which stay disabled.
TEST_F(ScreenLayoutTest, ModalChainsDisableAndGiveBackTheirAncestors)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> shown; // screen, disable ancestors
        std::string closed;
        bool release;
        // The other screens still alive must be enabled. With a and b both modal, root and a are
        // disabled; closing b gives back a, but root stays disabled because a is still modal.
        // Closing a instead gives back everything, even though b was shown over it.
        std::set<std::string> disabledAfter;
    } cases[] = {
        { "close the top of two modal", { { "a", true }, { "b", true } }, "b", false, { "root" } },
        { "close the nearer modal too", { { "a", true }, { "b", true } }, "a", false, {} },
        { "modal over modal over modal", { { "a", true }, { "b", true }, { "c", true } }, "c", false, { "root", "a" } },
        // The nearer modal screen is taken to hold the rest disabled.
        { "modal without disabling", { { "a", false }, { "b", true } }, "b", false, { "root" } },
        { "release the modal top", { { "a", true }, { "b", true } }, "b", true, { "root" } },
        { "release a plain middle screen", { { "b", true } }, "a", true, {} },
        { "release a modal middle screen", { { "a", true }, { "b", true } }, "a", true, {} },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The names are used again in each row; one left over from an earlier row would make the
        // check below skip a living screen.
        log.deleted.clear();
        TestScreen* root = Make("root");
        TestScreen* a = Make("a", true, root);
        TestScreen* b = Make("b", true, a);
        TestScreen* c = Make("c", true, b);
        std::map<std::string, TestScreen*> byName { { "root", root }, { "a", a }, { "b", b }, { "c", c } };
        // Root and a are shown plainly first, so in the rows that list only b its ancestors are on
        // screen as well.
        root->SetVisible(true);
        a->SetVisible(true);
        for (const auto& [name, disable] : k.shown)
            byName[name]->ShowModal(disable);
        TestScreen* closing = byName[k.closed];
        if (k.release) {
            closing->Release();
            // Deletion happens here, and takes the children along: releasing a also deletes b and
            // c.
            manager->Update(0);
        } else {
            closing->SetVisible(false);
        }
        for (const auto& [name, screen] : byName) {
            // The map still holds pointers to deleted screens, so the name has to be checked
            // before the screen is touched.
            if (log.deleted.count(name))
                continue;
            EXPECT_EQ(screen->IsEnabled(), k.disabledAfter.count(name) == 0) << name;
        }
        // No row closes or releases root, so it is still there to take the rest of the chain with
        // it.
        root->Release();
        manager->Update(0);
        EXPECT_EQ(manager->Count(), 0u);
    }
}

TEST_F(ScreenLayoutTest, EnablingGivesEachControlItsOwnStateBack)
{
    TestScreen* screen = Make("dlg", true);
    // Disabled on its own before the whole screen is. Enabling the screen must bring back this
    // state, not switch on all the controls.
    screen->Control("CancelButton")->SetEnabled(false);
    screen->SetEnabled(false);
    EXPECT_FALSE(screen->Control("OkButton")->Enabled);
    screen->SetEnabled(true);
    EXPECT_TRUE(screen->Control("OkButton")->Enabled);
    EXPECT_FALSE(screen->Control("CancelButton")->Enabled);
}

TEST_F(ScreenLayoutTest, ActivationNeedsTheActivatableStyle)
{
    TestScreen* screen = Make("dlg", true);
    screen->SetStyle(UI::Activatable, false);
    // Without the style the call neither shows the screen nor makes it active.
    screen->Activate(true);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_EQ(manager->ActiveScreen(), nullptr);
    screen->SetStyle(UI::Activatable, true);
    // Activating a hidden screen shows it and moves the focus to "Edit", the control OnCreate put
    // in context.focus.
    screen->Activate(true);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ(manager->Desktop()->Focus, screen->Control("Edit"));
    screen->SetStyle(UI::TopMost, true);
    EXPECT_TRUE(screen->HasStyle(UI::TopMost));
    // The two styles exclude each other, and the one set last wins.
    screen->SetStyle(UI::BottomMost, true);
    EXPECT_FALSE(screen->HasStyle(UI::TopMost));
}

// The message-box queue: each row is a request and what ShowMessageBox says.
TEST_F(ScreenLayoutTest, MessageBoxRequestsAreQueuedOnceAndShownInTurn)
{
    TestScreen* owner = Make("owner");
    owner->SetVisible(true);
    // Only its address matters: it makes a request differ from one that is otherwise the same.
    int user = 0;
    struct Request {
        const char* title;
        const char* text;
        int32_t mode;
        void* user;
        bool accepted;
    } requests[] = {
        { "error", "one", 0, nullptr, true },
        { "error", "one", 0, nullptr, false }, // the box shows it
        { "error", "two", 0, nullptr, true },
        { "error", "two", 0, nullptr, false }, // queued already
        { "error", "two", 1, nullptr, true }, // another mode
        { "error", "two", 1, &user, true }, // another user pointer
        { "DELETE_STOCK", "one", 0, nullptr, true }, // another title
    };
    // The first request is shown at once and the others wait. A request counts as a repeat only
    // when title, text, mode and user pointer all match one shown or queued, so five of the seven
    // are taken.
    for (const Request& r : requests)
        EXPECT_EQ(owner->ShowMessageBox(r.text, r.title, r.mode, r.user, true), r.accepted) << r.title << r.text;
    MessageBoxUI* box = owner->MessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Parent(), owner);
    std::vector<std::string> shown;
    // Hiding the box lets the next request take its place in the same object, which is then
    // visible again. The loop ends when the queue is empty.
    while (box->IsVisible()) {
        EXPECT_FALSE(owner->IsEnabled());
        shown.push_back(box->Request().title + "/" + box->Request().text + "/" + std::to_string(box->Request().mode));
        // Has to come before the box is hidden, because closing is what hands the result to the
        // owner.
        box->SetDialogResult(UI::ResultOk);
        box->SetVisible(false);
    }
    EXPECT_EQ(shown, (std::vector<std::string> { "error/one/0", "error/two/0", "error/two/1", "error/two/1",
                                                 "DELETE_STOCK/one/0" }));
    EXPECT_TRUE(owner->IsEnabled());
    // Four of the five boxes shown had the title "error"; the fifth is logged under its own title.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "owner:box:error=1"), 4);
}

TEST_F(ScreenLayoutTest, ARefusedMessageBoxWaitsForTheNextRequest)
{
    TestScreen* owner = Make("owner");
    owner->refuseBox = "skip";
    EXPECT_TRUE(owner->ShowMessageBox("a", "first", 0, nullptr, true));
    // A refusal is decided when the request's turn comes, not when it is queued, so this one is
    // accepted too.
    EXPECT_TRUE(owner->ShowMessageBox("b", "skip", 0, nullptr, true));
    EXPECT_TRUE(owner->ShowMessageBox("c", "last", 0, nullptr, true));
    MessageBoxUI* box = owner->MessageBox();
    box->SetVisible(false); // closes "first"; "skip" is taken and dropped
    EXPECT_FALSE(box->IsVisible());
    // Dropping "skip" does not move on to "last", which stays queued until another request
    // arrives.
    EXPECT_EQ(owner->QueuedMessageBoxes(), 1u);
    EXPECT_TRUE(owner->ShowMessageBox("d", "next", 0, nullptr, true));
    // The new request sets the queue going again but goes behind "last", so the order is kept.
    EXPECT_EQ(box->Request().title, "last");

    TestScreen* lonely = Make("lonely");
    lonely->canShowBoxes = false;
    // CreateMessageBox returns null here, so there is no box to show the request and it is turned
    // down.
    EXPECT_FALSE(lonely->ShowMessageBox("a", "error", 0, nullptr, true));
}

// Button places by mode in a box 200 wide at x 100 (spacing 16).
TEST_F(ScreenLayoutTest, MessageBoxButtonsArePlacedByMode)
{
    struct Case {
        int32_t mode;
        bool withCancel;
        // One button is centred: 100 + (200 - 50) / 2 = 175. Ok and Cancel, 50 wide each, take 116
        // with the gap: 100 + (200 - 116) / 2 = 142, then 142 + 50 + 16 = 208. An empty map means
        // that Ok, Yes and No must all be hidden.
        std::map<std::string, int32_t> left; // visible buttons and their left edge
    } cases[] = {
        { MessageBoxRequest::Ok, true, { { "OkButton", 175 } } },
        { MessageBoxRequest::OkCancel, true, { { "OkButton", 142 }, { "CancelButton", 208 } } },
        { MessageBoxRequest::YesNo, true, { { "YesButton", 162 }, { "NoButton", 208 } } },
        { MessageBoxRequest::YesNoCancel, true,
          { { "YesButton", 139 }, { "NoButton", 185 }, { "CancelButton", 231 } } },
        { MessageBoxRequest::YesNoCancel, false, {} },
    };
    for (const Case& c : cases) {
        // Set before ShowMessageBox, which builds the box. An owner keeps its box for later
        // requests, so each row needs a new owner for the setting to count.
        TestBox::withCancel = c.withCancel;
        TestScreen* owner = Make("owner");
        ASSERT_TRUE(owner->ShowMessageBox("text", "t", c.mode, nullptr, true));
        TestBox* box = dynamic_cast<TestBox*>(owner->MessageBox());
        ASSERT_NE(box, nullptr);
        for (const char* name : { "OkButton", "CancelButton", "YesButton", "NoButton" }) {
            VisualComponent* button = box->Controls().FindByName(name)->GetComponent();
            auto expected = c.left.find(name);
            if (expected == c.left.end()) {
                // Cancel is not one of the box's buttons when it is left out.
                if (c.withCancel || std::string(name) != "CancelButton") {
                    EXPECT_FALSE(button->Visible) << c.mode << " " << name;
                }
                continue;
            }
            EXPECT_TRUE(button->Visible) << c.mode << " " << name;
            EXPECT_EQ(button->Left, expected->second) << c.mode << " " << name;
        }
        if (c.mode == MessageBoxRequest::YesNoCancel && c.withCancel) {
            EXPECT_EQ(box->Controls().FindByName("YesButton")->GetComponent()->Top, 160); // they take Cancel's top
            EXPECT_EQ(box->Controls().FindByName("NoButton")->GetComponent()->Top, 160);
        }
        owner->Release();
        manager->Update(0);
    }
    // The flag is static and would otherwise carry over into the tests that follow.
    TestBox::withCancel = true;
}

TEST_F(ScreenLayoutTest, ChildrenAreFoundByNameAndGoWithTheirParent)
{
    TestScreen* root = Make("root");
    TestScreen* a = Make("a", false, root);
    TestScreen* b = Make("b", false, a);
    EXPECT_EQ(root->FindChild("a"), a);
    // FindChild looks at direct children only; b is one level further down and takes
    // FindDescendant.
    EXPECT_EQ(root->FindChild("b"), nullptr);
    EXPECT_EQ(root->FindDescendant("b"), b);
    TestScreen* other = Make("other");
    // Adding b here also takes it out of a's children, so releasing root no longer reaches it.
    other->Children().Add(b); // a screen has one parent
    EXPECT_EQ(b->Parent(), other);
    EXPECT_EQ(a->FindChild("b"), nullptr);
    root->Release();
    manager->Update(0);
    EXPECT_EQ(log.deleted, (std::set<std::string> { "root", "a" }));
    // The two left are other and b, which moved under it.
    EXPECT_EQ(manager->Count(), 2u);
}

// The toolkit's animators drive a real screen through IScreen: a slide moves
// its controls, a fade that ends hidden closes it like any hide.
TEST_F(ScreenLayoutTest, AnimatorsMoveAndCloseARealScreen)
{
    TestScreen* owner = Make("owner");
    TestScreen* dialog = Make("dlg", true, owner);
    owner->SetVisible(true);
    dialog->ShowModal(true);

    UI_SlideCtrl slide(dialog);
    slide.SetSpeed(400, 400);
    slide.Start({ 100, 50 }, { 100, 10 });
    // Speed may still be 0 before the first Update, so one step is always made. The cap of 100
    // turns a slide that does not end into a failed check instead of a hang.
    for (int i = 0; i < 100 && (slide.Speed != 0 || i == 0); ++i)
        slide.Update(0.05f);
    int32_t x = 0, y = 0;
    dialog->GetPosition(x, y);
    EXPECT_EQ(y, 10);
    // The slide goes up by 40 pixels, and the button goes from 160 to 120 with it.
    EXPECT_EQ(dialog->Control("OkButton")->Top, 120);

    UI_FadeCtrl fade(dialog);
    fade.SetSpeed(4);
    // Without this the fade would have no reason to hide the dialog, and the hide is what closes
    // it and enables the owner.
    fade.SetHideWhenDone(true);
    fade.FadeOut();
    for (int i = 0; i < 20 && dialog->IsVisible(); ++i)
        fade.Update(0.1f);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_TRUE(owner->IsEnabled());
    // No button was clicked, so the owner is told the result 0.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "owner:closed:dlg=0"), log.lines.end());
}

} // namespace
