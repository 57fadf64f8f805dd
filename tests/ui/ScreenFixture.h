/*
 * Gives the screen tests a CustomUI and a MessageBoxUI that turn the calls reaching them into
 * text, and a gtest fixture that owns a manager of 400 x 300. TestScreen overrides the events,
 * writes most of them to a shared EventLog and then answers from its public flags, sets and hooks,
 * which a test fills in beforehand. ScreenTest makes its manager the current one first, then Make
 * builds, loads and parents the screens. Screens are plain pointers given up with Release, and
 * their destructor leaves the name in the log.
 */
#pragma once

#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VisualComponent.h"
#include "ui/CustomUI.h"
#include "ui/CustomUIManager.h"
#include "ui/MessageBoxUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Layouts of the tests: "main.xml" (a 400 x 300 background and a button) and
// "dialog.xml" (a 200 x 150 frame at (100, 50) with a title bar, an edit and
// the Ok, Cancel, Yes and No buttons).
inline std::string Fixture(const std::string& name)
{
    return std::string(VC_UI_TEST_DIR) + "/fixtures/" + name;
}

// What the test screens saw, in order: "screen:event".
struct EventLog {
    std::vector<std::string> lines;
    // Kept apart from lines, so a test can clear the events without losing the deletions. It is a
    // set of names: two screens of the same name leave one entry.
    std::set<std::string> deleted;
    void Add(const std::string& line) { lines.push_back(line); }
};

// A dialog box for the message-box queue, on "dialog.xml".
class TestBox : public MessageBoxUI {
public:
    std::string ClassName() const override { return "TestBox"; }
    UI* New() const override { return new TestBox(); }
    void OnCreate(UICreateContext& context) override
    {
        context.ok = Controls().FindByName("OkButton");
        // The second name matches no control of the layout, so the box is set up without a Cancel
        // button although the control itself is still loaded.
        context.cancel = Controls().FindByName(withCancel ? "CancelButton" : "NoSuchButton");
        context.yes = Controls().FindByName("YesButton");
        context.no = Controls().FindByName("NoButton");
    }
    // Static because the box is built inside CreateMessageBox, where a test has no instance to set
    // before OnCreate runs. It outlives the test, so whoever clears it has to set it back.
    static bool withCancel;
};
inline bool TestBox::withCancel = true;

// A screen that records what reaches it. `handles` says which message ids it
// handles; hooks let a test act inside a handler.
class TestScreen : public CustomUI {
public:
    // The log may be null, in which case nothing is recorded; otherwise it has to outlive the
    // screen, whose destructor still writes to it. The dialog flag picks both the layout file and
    // whether OnCreate looks up controls.
    TestScreen(std::string name, EventLog* log, bool dialog = false)
        : CustomUI(std::move(name)), m_log(log), m_dialog(dialog)
    {
    }
    ~TestScreen() override
    {
        if (m_log)
            m_log->deleted.insert(Name());
    }

    std::string ClassName() const override { return "TestScreen"; }
    UI* New() const override { return new TestScreen(std::string(), m_log, m_dialog); }
    std::string LayoutFileName() const override { return Fixture(m_dialog ? "dialog.xml" : "main.xml"); }

    void OnCreate(UICreateContext& context) override
    {
        // A screen on "main.xml" leaves the context as it came, and its onCreateHook is not
        // called.
        if (!m_dialog)
            return;
        VCObjectList& list = Controls();
        context.focus = list.FindByName("Edit");
        context.anchor = list.FindByName("Frame");
        context.dragDrop = list.FindByName("Title");
        context.ok = list.FindByName("OkButton");
        context.cancel = list.FindByName("CancelButton");
        context.yes = list.FindByName("YesButton");
        context.no = list.FindByName("NoButton");
        // Runs after the lookups, while the layout is still being set up, so the hook has to be
        // assigned before LoadLayout.
        if (onCreateHook)
            onCreateHook(this);
    }
    void OnMessage(UIMessage& message, bool& handled) override
    {
        // The text is added only when the message carries one: "msg7" without, "msg7=abc" with.
        Log("msg" + std::to_string(message.id) + (message.text ? "=" + message.Text() : std::string()));
        if (onMessage)
            onMessage(message);
        // Set after the hook has run, so a hook that changes handles already decides about the
        // message it was called for.
        handled = handles.count(message.id) > 0;
    }
    void Update(float seconds) override
    {
        // Whole milliseconds, cut off rather than rounded: 1/60 s is logged as "update16".
        Log("update" + std::to_string(int(seconds * 1000)));
        if (onUpdate)
            onUpdate();
    }
    void OnChildClosed(UI* child, int32_t result) override
    {
        Log("closed:" + child->Name() + "=" + std::to_string(result));
        // The base class still does its work, so recording the event does not change how the close
        // goes on.
        CustomUI::OnChildClosed(child, result);
    }
    void OnActivate(bool active) override { Log(active ? "activate" : "deactivate"); }
    void OnBeforeMessageBox(MessageBoxRequest& request, bool& proceed) override
    {
        // Compares the title, not the text, so one refuseBox value turns away each request with
        // that title.
        proceed = refuseBox != request.title;
    }
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override
    {
        Log("box:" + request.title + "=" + std::to_string(result));
    }
    void OnGroupShow(UI* shown, bool& refuse) override
    {
        Log("groupshow:" + shown->Name());
        refuse = refuseGroup;
    }
    MessageBoxUI* CreateMessageBox(const std::string&, const std::string&, int32_t, void*, bool) override
    {
        if (!canShowBoxes)
            return nullptr;
        auto* box = new TestBox();
        box->SetName(Name() + ".box");
        if (!box->LoadLayout(Fixture("dialog.xml"))) {
            // Nothing owns the box yet, so it has to be released here when its layout fails, or it
            // would leak.
            box->Release();
            return nullptr;
        }
        return box;
    }

    // The name has to be in the loaded layout, as the lookup's result is used without a check.
    VisualComponent* Control(const std::string& name) { return Controls().FindByName(name)->GetComponent(); }

    std::set<int32_t> handles;
    std::function<void(UIMessage&)> onMessage;
    std::function<void()> onUpdate;
    std::function<void(TestScreen*)> onCreateHook;
    std::string refuseBox;
    bool refuseGroup { false };
    bool canShowBoxes { true };

private:
    void Log(const std::string& event)
    {
        if (m_log)
            m_log->Add(Name() + ":" + event);
    }
    EventLog* m_log;
    bool m_dialog;
};

// A window's manager at 400 x 300 and a log.
struct ScreenTest : ::testing::Test {
    void SetUp() override
    {
        manager = std::make_unique<CustomUIManager>();
        // Screens are built without being handed a manager, so this one has to be current before
        // the first Make.
        UIManager::SetCurrent(manager.get());
        manager->Resize(400, 300);
    }
    void TearDown() override { manager.reset(); }

    // A loaded screen on "main.xml" or, for a dialog, "dialog.xml".
    TestScreen* Make(const std::string& name, bool dialog = false, UI* parent = nullptr)
    {
        auto* screen = new TestScreen(name, &log, dialog);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(screen->LoadLayout(Fixture(dialog ? "dialog.xml" : "main.xml")));
        if (parent)
            parent->Children().Add(screen);
        return screen;
    }
    // A left click at the centre of a control.
    void Click(VisualComponent* control)
    {
        // Controls keep window coordinates, not offsets in their screen, so the centre can go
        // straight to HandleInput. Left 110 and Width 50 give x 135.
        const int32_t x = control->Left + control->Width / 2;
        const int32_t y = control->Top + control->Height / 2;
        manager->HandleInput(UIManager::LeftDown, x, y);
        manager->HandleInput(UIManager::LeftUp, x, y);
    }

    // Declared before the manager so that it is destroyed after it; screens going down late can
    // still write to it.
    EventLog log;
    std::unique_ptr<CustomUIManager> manager;
};
