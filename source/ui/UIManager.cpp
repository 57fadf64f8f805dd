#include "ui/UIManager.h"

#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/Redraw.h"
#include "ui/MessageBoxUI.h"
#include "ui/UI.h"
#include "ui/UIGroup.h"

#include <algorithm>
#include <climits>

namespace {

// The current manager; read and set on the main thread only.
UIManager* g_current = nullptr;

// Buttons as the control root numbers them.
constexpr int32_t kPrimaryButton = 0;
constexpr int32_t kOtherButton = 1;

} // namespace

UIManager* UIManager::Current()
{
    return g_current;
}

void UIManager::SetCurrent(UIManager* manager)
{
    g_current = manager;
}

UIManager::UIManager() : m_desktop(std::make_unique<VCDesktop>())
{
    if (!g_current)
        g_current = this;
}

UIManager::~UIManager()
{
    // The prototypes are not cleared here: they are the program's, and a
    // detached window's manager ends while the main window still makes
    // screens by class name (the main frame at the next sign-in).
    UIList::Clear(true);
    Update(0);
    RemoveAllGroups();
    {
        RefMutexLock lock(m_lock);
        m_posted.clear();
    }
    m_buttonSound.reset();
    m_desktop.reset();
    if (g_current == this)
        g_current = nullptr;
}

void UIManager::AddScreen(UI* screen)
{
    MarkRedraw();
    UIList::Add(screen);
}

void UIManager::ReleaseScreen(UI* screen)
{
    MarkRedraw();
    if (!screen)
        return;
    Remove(screen);
    if (m_active == screen)
        m_active = nullptr;
    for (const auto& group : m_groups)
        group->Remove(screen);
    RefMutexLock lock(m_lock);
    // Nothing queued may reach the screen once it is gone.
    m_posted.erase(std::remove_if(m_posted.begin(), m_posted.end(),
                                  [screen](const UIMessage& message) { return message.target == screen; }),
                   m_posted.end());
    if (std::find(m_released.begin(), m_released.end(), screen) == m_released.end())
        m_released.push_back(screen);
}

UIGroup* UIManager::AddGroup(std::unique_ptr<UIGroup> group)
{
    if (!group)
        return nullptr;
    RefMutexLock lock(m_lock);
    group->SetManager(this);
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

UIGroup* UIManager::FindGroup(const std::string& name) const
{
    RefMutexLock lock(m_lock);
    for (const auto& group : m_groups)
        if (group->Name() == name)
            return group.get();
    return nullptr;
}

std::unique_ptr<UIGroup> UIManager::RemoveGroup(UIGroup* group)
{
    RefMutexLock lock(m_lock);
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        if (it->get() != group)
            continue;
        std::unique_ptr<UIGroup> removed = std::move(*it);
        m_groups.erase(it);
        removed->SetManager(nullptr);
        return removed;
    }
    return nullptr;
}

void UIManager::RemoveAllGroups()
{
    std::vector<std::unique_ptr<UIGroup>> groups;
    {
        RefMutexLock lock(m_lock);
        groups.swap(m_groups);
    }
    groups.clear();
}

void UIManager::PostMessage(int32_t id, int64_t p1, int64_t p2, UI* target)
{
    UIMessage message;
    message.id = id;
    message.p1 = p1;
    message.p2 = p2;
    message.target = target;
    Post(std::move(message));
}

void UIManager::PostText(int32_t id, std::string text, int64_t p2, UI* target)
{
    Post(UIMessage::WithText(id, std::move(text), p2, target));
}

void UIManager::Post(UIMessage message)
{
    RefMutexLock lock(m_lock);
    // The target is only compared, never followed, so a stale pointer from
    // another thread is harmless here.
    if (message.target && std::find(m_screens.begin(), m_screens.end(), message.target) == m_screens.end())
        return;
    m_posted.push_back(std::move(message));
}

size_t UIManager::PendingMessages() const
{
    RefMutexLock lock(m_lock);
    return m_posted.size();
}

bool UIManager::SendMessage(int32_t id, int64_t p1, int64_t p2, UI* target)
{
    UIMessage message;
    message.id = id;
    message.p1 = p1;
    message.p2 = p2;
    message.target = target;
    return SendMessage(message);
}

bool UIManager::SendMessage(UIMessage& message)
{
    // The busy indicator marks its own showing, turning and hiding: most busy
    // messages are the end of a wait that never showed, and change nothing.
    if (!message.handlersMarkRedraw && message.id != UIMessageId::Busy)
        MarkRedraw();
    bool handled = false;
    UI* target = message.target;
    if (target)
        target->OnMessage(message, handled);
    // A key or Escape's Back for no screen in particular goes first to the
    // message box in front: the active screen may be a page under it that
    // would take Escape for itself, and boxes further back must not answer
    // for it.
    const bool keyCommand = message.id == UIMessageId::KeyDown || message.id == UIMessageId::Back ||
                            message.id == UIMessageId::Confirm;
    UI* box = target || !keyCommand ? nullptr : FrontModalBox();
    if (!handled && box)
        box->OnMessage(message, handled);
    UI* active = m_active;
    if (!handled && active && active != target && active != box)
        active->OnMessage(message, handled);
    if (!handled) {
        for (UI* screen : Snapshot()) {
            if (screen == target || screen == active || screen == box)
                continue;
            screen->OnMessage(message, handled);
            if (handled)
                break;
        }
    }
    if (handled)
        m_handled = true;
    return handled;
}

UI* UIManager::FrontModalBox()
{
    UI* front = nullptr;
    int32_t frontPlace = INT32_MAX;
    for (UI* screen : Snapshot()) {
        if (!screen->IsVisible() || !screen->IsModal())
            continue;
        const int32_t place = screen->FrontPlace();
        if (place < frontPlace) {
            frontPlace = place;
            front = screen;
        }
    }
    return dynamic_cast<MessageBoxUI*>(front) ? front : nullptr;
}

void UIManager::Update(float seconds)
{
    std::deque<UIMessage> messages;
    std::vector<UI*> screens;
    {
        RefMutexLock lock(m_lock);
        messages.swap(m_posted);
        screens = m_screens;
    }
    ++m_updateDepth;
    for (UIMessage& message : messages) {
        // An earlier message may have released the target.
        if (message.target && !Contains(message.target))
            continue;
        SendMessage(message);
    }
    for (UI* screen : screens) {
        if (!screen->IsVisible())
            continue;
        screen->Update(screen->TakeShownChanged() ? 0.0f : seconds);
    }
    --m_updateDepth;
    // A nested update (from inside a screen) leaves deleting to the outer
    // one: the screens of the outer loops are still being called.
    if (m_updateDepth == 0)
        DeleteReleased();
}

void UIManager::DeleteReleased()
{
    // Deleting a screen may release others (its children are already
    // released, but a destructor may still let go of screens): loop until
    // nothing is left.
    for (;;) {
        std::vector<UI*> released;
        {
            RefMutexLock lock(m_lock);
            released.swap(m_released);
        }
        if (released.empty())
            return;
        for (UI* screen : released)
            delete screen;
    }
}

void UIManager::Draw()
{
    m_desktop->Draw();
}

void UIManager::HandleInput(int32_t type, int32_t x, int32_t y, int32_t key, const char* text)
{
    MarkRedraw();
    if (type >= LeftDown && type <= PointerMove) {
        m_lastX = x;
        m_lastY = y;
    }
    switch (type) {
    case LeftDown:
        m_desktop->OnButtonDown(kPrimaryButton, x, y);
        break;
    case LeftUp:
        m_desktop->OnButtonUp(kPrimaryButton, x, y);
        break;
    case LeftDoubleClick:
        m_desktop->OnDoubleClick(kPrimaryButton, x, y);
        break;
    case OtherDown:
        m_desktop->OnButtonDown(kOtherButton, x, y);
        break;
    case OtherUp:
        m_desktop->OnButtonUp(kOtherButton, x, y);
        break;
    case OtherDoubleClick:
        m_desktop->OnDoubleClick(kOtherButton, x, y);
        break;
    case PointerMove:
        m_desktop->OnMouseMove(x, y);
        break;
    case KeyDown:
        m_desktop->OnKeyDown(key);
        break;
    case KeyUp:
        m_desktop->OnKeyUp(key);
        break;
    case Text:
        m_desktop->OnChar(text ? text : "");
        break;
    default:
        return;
    }
    // The control root marks only a primary press as pressed; the control
    // under the pointer is the one pressed by either button.
    if (type == LeftDown || type == OtherDown) {
        UI* screen = FindScreenOfControl(m_desktop->Hover);
        if (screen && screen->IsDialog())
            screen->Activate(true);
    } else if (type == LeftDoubleClick) {
        if (UI* screen = FindScreenOfControl(m_desktop->Hover))
            SetActiveScreen(screen, true);
    }
}

void UIManager::Resize(int32_t width, int32_t height)
{
    MarkRedraw();
    m_desktop->DesktopPanel->Width = width;
    m_desktop->DesktopPanel->Height = height;
    for (UI* screen : Snapshot()) {
        screen->OnResize(width, height);
        VCObjectList& controls = screen->Controls();
        for (int32_t i = 0; i < controls.Count(); ++i)
            if (VisualComponent* control = controls.GetItem(i)->GetComponent())
                control->Invalidate();
    }
}

void UIManager::GetScreenSize(int32_t& width, int32_t& height) const
{
    width = m_desktop->DesktopPanel->Width;
    height = m_desktop->DesktopPanel->Height;
}

void UIManager::SetActiveScreen(UI* screen, bool active)
{
    MarkRedraw();
    if (active) {
        m_active = screen;
        if (!screen || screen->HasStyle(UI::TopMost))
            return;
        for (UI* other : Snapshot()) {
            if (other == screen || !other->IsVisible() || !other->HasStyle(UI::TopMost))
                continue;
            if (screen->IsModal() && !other->IsModal())
                continue;
            other->BringToFront();
        }
        return;
    }
    if (m_active == screen)
        m_active = nullptr;
    UI* frontmost = nullptr;
    int32_t frontZ = INT32_MAX;
    {
        RefMutexLock lock(m_lock);
        for (UI* other : m_screens) {
            if (!other->IsVisible() || !other->IsDialog())
                continue;
            VCObject* first = other->Controls().GetItem(0);
            VisualComponent* control = first ? first->GetComponent() : nullptr;
            if (!control || !m_desktop->IsPanel(control))
                continue;
            if (control->ZOrder < frontZ) {
                frontZ = control->ZOrder;
                frontmost = other;
            }
        }
    }
    if (frontmost)
        frontmost->Activate(true);
}

void UIManager::OnScreenShown(UI* screen, bool shown)
{
    MarkRedraw();
    if (shown && !screen->HasStyle(UI::TopMost)) {
        for (UI* other : Snapshot())
            if (other != screen && other->IsVisible() && other->HasStyle(UI::TopMost))
                other->BringToFront();
    }
    std::vector<UIGroup*> groups;
    {
        RefMutexLock lock(m_lock);
        for (const auto& group : m_groups)
            groups.push_back(group.get());
    }
    for (UIGroup* group : groups)
        if (group->Contains(screen))
            group->OnMemberShown(screen, shown);
}

UI* UIManager::FindScreenOfControl(const VisualComponent* control) const
{
    if (!control)
        return nullptr;
    for (UI* screen : Snapshot())
        if (screen->OwnsControl(control))
            return screen;
    return nullptr;
}

bool UIManager::TakeHandledFlag(bool clear)
{
    const bool handled = m_handled;
    if (clear)
        m_handled = false;
    return handled;
}

void UIManager::SetButtonSound(std::unique_ptr<IButtonSound> hook)
{
    m_buttonSound = std::move(hook);
}

bool UIManager::Serialize(DataNode& node, bool save)
{
    if (save) {
        node.name = "UIManager";
        DataNode topLevel;
        {
            UIList roots;
            for (UI* screen : Snapshot())
                if (!screen->Parent())
                    roots.Add(screen);
            roots.Serialize(topLevel, true);
            roots.Clear(false);
        }
        node.children.push_back(std::move(topLevel.Child("UIList")));
        std::vector<UIGroup*> groups;
        {
            RefMutexLock lock(m_lock);
            for (const auto& group : m_groups)
                groups.push_back(group.get());
        }
        if (!groups.empty()) {
            DataNode& list = node.Child("Groups");
            for (UIGroup* group : groups) {
                DataNode entry;
                group->Serialize(entry, true);
                list.children.push_back(std::move(entry));
            }
        }
        return true;
    }
    // Screens also add themselves to this manager as they load.
    if (!UIList::Serialize(node, false))
        return false;
    DataNode* groups = node.FindChild("Groups");
    if (!groups)
        return false;
    for (DataNode& entry : groups->children) {
        UIGroup* group = AddGroup(std::make_unique<UIGroup>());
        group->Serialize(entry, false);
    }
    return true;
}
