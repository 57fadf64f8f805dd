#include "ScreenFixture.h"

#include "graphics/controls/VCDesktop.h"
#include "engine/documents/DataNode.h"
#include "support/TempDir.h"
#include "ui/UIGroup.h"

namespace {

using ManagerTest = ScreenTest;

TEST_F(ManagerTest, PostedMessagesArriveAtTheNextUpdateInOrderOnce)
{
    TestScreen* screen = Make("a");
    screen->SetVisible(true);
    screen->onMessage = [&](UIMessage& message) {
        if (message.id == 2)
            manager->PostMessage(3, 0, 0); // posted during dispatch: next frame
    };
    manager->PostMessage(1, 0, 0);
    manager->PostMessage(2, 0, 0);
    EXPECT_TRUE(log.lines.empty());
    manager->Update(0.5f);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "a:msg1", "a:msg2", "a:update0" })); // shown since: 0 once
    log.lines.clear();
    manager->Update(0.5f);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "a:msg3", "a:update500" }));
    log.lines.clear();
    manager->Update(0.5f);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "a:update500" }));
}

TEST_F(ManagerTest, SendOffersTargetThenActiveThenEveryOtherScreen)
{
    TestScreen* a = Make("a");
    TestScreen* b = Make("b", true);
    TestScreen* c = Make("c");
    b->Activate(true);
    ASSERT_EQ(manager->ActiveScreen(), b);
    log.lines.clear();
    struct Case {
        UI* target;
        std::set<int32_t> aHandles, bHandles, cHandles;
        bool handled;
        std::vector<std::string> offered;
    } cases[] = {
        { c, {}, {}, {}, false, { "c:msg5", "b:msg5", "a:msg5" } },
        { c, {}, { 5 }, {}, true, { "c:msg5", "b:msg5" } },
        { b, {}, {}, {}, false, { "b:msg5", "a:msg5", "c:msg5" } }, // the active target only once
        { nullptr, { 5 }, {}, { 5 }, true, { "b:msg5", "a:msg5" } },
    };
    for (const Case& k : cases) {
        a->handles = k.aHandles;
        b->handles = k.bHandles;
        c->handles = k.cHandles;
        log.lines.clear();
        manager->TakeHandledFlag(true);
        EXPECT_EQ(manager->SendMessage(5, 0, 0, k.target), k.handled);
        EXPECT_EQ(manager->TakeHandledFlag(true), k.handled);
        EXPECT_EQ(log.lines, k.offered);
    }
    // With no target and no active screen: every screen in list order.
    b->SetVisible(false);
    ASSERT_EQ(manager->ActiveScreen(), nullptr);
    log.lines.clear();
    a->handles.clear();
    c->handles = { 5 };
    EXPECT_TRUE(manager->SendMessage(5, 0, 0));
    EXPECT_EQ(log.lines, (std::vector<std::string> { "a:msg5", "b:msg5", "c:msg5" }));
}

TEST_F(ManagerTest, AMessageForAReleasedTargetIsDropped)
{
    TestScreen* keep = Make("keep");
    TestScreen* gone = Make("gone");
    TestScreen* late = Make("late");
    manager->PostMessage(7, 0, 0, gone); // queued, then its target goes
    manager->PostMessage(8, 0, 0, keep); // its handler releases "late"
    manager->PostMessage(9, 0, 0, late);
    keep->onMessage = [&](UIMessage& message) {
        if (message.id == 8)
            late->Release();
    };
    gone->Release();
    manager->PostMessage(10, 0, 0, gone); // posted after the release
    keep->handles = { 7, 8, 9, 10 };
    manager->Update(0);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "keep:msg8" }));
    EXPECT_EQ(log.deleted, (std::set<std::string> { "gone", "late" }));
}

// A screen that lets itself go inside its own handler is deleted only once
// the update is over (ASan would see a use after free otherwise).
TEST_F(ManagerTest, AScreenReleasedInItsOwnHandlerLivesUntilTheUpdateEnds)
{
    TestScreen* self = Make("self");
    TestScreen* other = Make("other");
    self->SetVisible(true);
    other->SetVisible(true);
    self->onMessage = [&](UIMessage&) {
        self->Release();
        EXPECT_TRUE(log.deleted.empty());
        self->Release(); // twice: queued for deletion once
        EXPECT_TRUE(self->IsReleased());
    };
    self->handles = { 1 };
    other->onUpdate = [&] { EXPECT_TRUE(log.deleted.empty()); };
    manager->PostMessage(1, 0, 0, self);
    manager->Update(0.1f);
    EXPECT_EQ(log.deleted, (std::set<std::string> { "self" }));
    EXPECT_EQ(manager->Count(), 1u);

    other->onUpdate = [&] { other->Release(); };
    manager->Update(0.1f);
    EXPECT_EQ(log.deleted, (std::set<std::string> { "self", "other" }));
    EXPECT_EQ(manager->Count(), 0u);
}

TEST_F(ManagerTest, HiddenAndShownAgainBeforeTheFrameGetsZeroOnce)
{
    TestScreen* screen = Make("s");
    screen->SetVisible(true);
    manager->Update(0.25f);
    screen->SetVisible(false);
    screen->SetVisible(true);
    manager->Update(0.25f);
    manager->Update(0.25f);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "s:update0", "s:update0", "s:update250" }));
}

TEST_F(ManagerTest, GroupsTieVisibilityTogether)
{
    TestScreen* a = Make("a");
    TestScreen* b = Make("b");
    TestScreen* c = Make("c");
    UIGroup* exclusive = manager->AddGroup(std::make_unique<UIGroup>(UIGroup::Exclusive, "tabs"));
    for (UI* s : { a, b, c })
        exclusive->Add(s);
    a->SetVisible(true);
    b->SetVisible(true); // hides a
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    b->refuseGroup = true;
    c->SetVisible(true); // b refuses: c is hidden again, b stays
    EXPECT_TRUE(b->IsVisible());
    EXPECT_FALSE(c->IsVisible());
    EXPECT_EQ(manager->FindGroup("tabs"), exclusive);
    manager->RemoveGroup(exclusive);
    b->SetVisible(false);

    UIGroup* together = manager->AddGroup(std::make_unique<UIGroup>(UIGroup::ShowTogether | UIGroup::HideTogether));
    together->Add(a);
    together->Add(c);
    a->SetVisible(true);
    EXPECT_TRUE(c->IsVisible());
    c->SetVisible(false);
    EXPECT_FALSE(a->IsVisible());
    // A released member leaves the group.
    c->Release();
    EXPECT_FALSE(together->Contains(c));
}

TEST_F(ManagerTest, ReleasingTheActiveDialogActivatesTheFrontmostRemainingOne)
{
    TestScreen* back = Make("back", true);
    TestScreen* front = Make("front", true);
    TestScreen* active = Make("active", true);
    back->Activate(true);
    front->Activate(true);
    active->Activate(true);
    ASSERT_EQ(manager->ActiveScreen(), active);
    active->Release();
    EXPECT_EQ(manager->ActiveScreen(), front);
    front->Release();
    EXPECT_EQ(manager->ActiveScreen(), back);
}

TEST_F(ManagerTest, PressingADialogActivatesItAndTopMostScreensStayInFront)
{
    TestScreen* lower = Make("lower", true);
    TestScreen* upper = Make("upper", true);
    TestScreen* banner = Make("banner");
    banner->SetStyle(UI::TopMost, true);
    banner->SetPosition(0, 250); // clear of the dialogs' buttons
    lower->SetPosition(0, 0);
    upper->SetPosition(180, 120);
    lower->Activate(true);
    upper->Activate(true);
    banner->SetVisible(true);
    ASSERT_EQ(manager->ActiveScreen(), upper);

    // The frame of "lower" is only exposed at its top-left.
    Click(lower->Control("Frame"));
    Click(lower->Control("Edit"));
    EXPECT_EQ(manager->ActiveScreen(), lower);
    VCDesktop* desktop = manager->Desktop();
    EXPECT_EQ(desktop->Focus, lower->Control("Edit"));
    // The banner's last control stays frontmost over the activated dialog.
    EXPECT_EQ(desktop->GetPanels().front(), banner->Control("Open"));

    // Key input reaches the focused edit; an unknown type changes nothing.
    manager->HandleInput(UIManager::Text, 0, 0, 0, "42");
    manager->HandleInput(99, 5, 5);
    EXPECT_EQ(manager->ActiveScreen(), lower);
    int32_t x = -1, y = -1;
    manager->GetLastPointer(x, y);
    EXPECT_NE(x, 5);
}

TEST_F(ManagerTest, SavedScreensAndGroupsComeBackThroughThePrototypes)
{
    TempDir dir;
    RegisterUIPrototype(std::make_unique<TestScreen>(std::string(), &log, true));
    TestScreen* screen = Make("dlg", true);
    screen->SetPosition(20, 30);
    screen->SetAlign(UI::AlignNone, UI::AlignEnd);
    const std::string binary = dir / "dialog.bin";
    screen->SetVisible(true); // a list saves the controls that are on the desktop
    ASSERT_TRUE(screen->Controls().SaveBinary(binary));
    manager->AddGroup(std::make_unique<UIGroup>(UIGroup::Exclusive, "g"))->Add(screen);

    DataNode saved;
    ASSERT_TRUE(manager->Serialize(saved, true));
    EXPECT_EQ(saved.name, "UIManager");
    ASSERT_NE(saved.FindChild("UIList"), nullptr);
    ASSERT_EQ(saved.Child("UIList").children.size(), 1u);
    DataNode& node = saved.Child("UIList").children[0];
    EXPECT_EQ(node.name, "TestScreen");
    EXPECT_EQ(node.Child("Position").value, "20 150");
    EXPECT_EQ(node.Child("ClientSize").value, "200 150");
    EXPECT_EQ(node.Child("VAlign").value, "2");
    EXPECT_EQ(node.Child("CreateContext").Child("Ok").value, "OkButton");
    EXPECT_EQ(node.FindChild("Child"), nullptr);
    ASSERT_EQ(saved.Child("Groups").children.size(), 1u);
    EXPECT_EQ(saved.Child("Groups").children[0].Child("UI").value, "dlg");
    // Screens read back the binary form of their layout.
    node.Child("PrjFile").value = binary;

    {
        CustomUIManager other;
        UIManager::SetCurrent(&other);
        other.Resize(400, 300);
        ASSERT_TRUE(other.Serialize(saved, false));
        auto* back = dynamic_cast<TestScreen*>(other.FindByName("dlg"));
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->Controls().Count(), 7);
        EXPECT_TRUE(back->IsDialog());
        EXPECT_TRUE(back->IsVisible());
        int32_t x = 0, y = 0;
        back->GetPosition(x, y);
        EXPECT_EQ(x, 20);
        EXPECT_EQ(y, 150);
        EXPECT_EQ(back->Control("Frame")->Top, 150);
        UIGroup* group = other.FindGroup("g");
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->Contains(back));

        node.Child("PrjFile").value = dir / "missing.bin";
        EXPECT_TRUE(other.Serialize(saved, false)); // the screen is left out, the rest loads
        EXPECT_EQ(other.Count(), 0u);
        EXPECT_FALSE(other.Serialize(*saved.FindChild("UIList"), false)); // no "UIList" in it
        UIManager::SetCurrent(manager.get());
    }
    ClearUIPrototypes();
}

TEST_F(ManagerTest, AnotherWindowsManagerEndingKeepsTheScreensMadeByName)
{
    // A detached window has a manager of its own; closing it must leave the
    // main window able to make its screens by class name (the main frame at
    // the next sign-in, the sign-in screen's dialogs).
    {
        CustomUIManager detached;
        UIManager::SetCurrent(&detached);
        // Registered while that window is current: the prototype must not
        // keep its desktop, which ends with it.
        RegisterUIPrototype(std::make_unique<TestScreen>(std::string(), &log, true));
        std::unique_ptr<UI> made(CreateUIByClassName("TestScreen"));
        EXPECT_NE(made, nullptr);
        UIManager::SetCurrent(manager.get());
    }
    std::unique_ptr<UI> made(CreateUIByClassName("TestScreen"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "TestScreen");
    EXPECT_EQ(made->Manager(), manager.get());
    ClearUIPrototypes();
    EXPECT_EQ(CreateUIByClassName("TestScreen"), nullptr);
}

} // namespace
