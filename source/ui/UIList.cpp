/*
 * Keeps an ordered set of screens behind a lock and, when the list has an owner, keeps each
 * screen's parent pointer and the owner's message box pointer in step with it. Walks that call
 * into screens run on a Snapshot. Serialize nests through each screen's own Serialize and rebuilds
 * screens by class name.
 */
#include "ui/UIList.h"

#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "ui/MessageBoxUI.h"
#include "ui/UI.h"

#include <algorithm>
#include <memory>

UIList::UIList(UI* owner) : m_owner(owner)
{
    RefMutex::Create(m_lock);
}

UIList::~UIList()
{
    UIList::Clear(true);
    // Clear takes this lock, so it can be given up only afterwards.
    RefMutex::Release(m_lock);
}

void UIList::Add(UI* screen)
{
    if (!screen || screen->IsReleased())
        return;
    if (m_owner) {
        if (screen->m_parent == m_owner && Contains(screen))
            return;
        if (screen->m_parent)
            screen->m_parent->Children().Remove(screen);
        // Set after the removal above, because Remove on the old parent's list resets m_parent to
        // null.
        screen->m_parent = m_owner;
    }
    RefMutexLock lock(m_lock);
    if (std::find(m_screens.begin(), m_screens.end(), screen) == m_screens.end())
        m_screens.push_back(screen);
}

bool UIList::Remove(UI* screen)
{
    {
        RefMutexLock lock(m_lock);
        auto it = std::find(m_screens.begin(), m_screens.end(), screen);
        if (it == m_screens.end())
            return false;
        m_screens.erase(it);
    }
    // Reached only when the screen was found; a list without an owner, such as a group, leaves the
    // parent alone.
    if (m_owner) {
        screen->m_parent = nullptr;
        if (m_owner->m_messageBox == screen)
            m_owner->m_messageBox = nullptr;
    }
    return true;
}

void UIList::Clear(bool release)
{
    const std::vector<UI*> screens = Snapshot();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        UI* screen = *it;
        // Dropped before the release so that the owner no longer points at a screen on its way to
        // deletion.
        if (m_owner && m_owner->m_messageBox == screen)
            m_owner->m_messageBox = nullptr;
        if (release)
            screen->Release();
    }
    RefMutexLock lock(m_lock);
    m_screens.clear();
}

bool UIList::Contains(const UI* screen) const
{
    RefMutexLock lock(m_lock);
    return std::find(m_screens.begin(), m_screens.end(), screen) != m_screens.end();
}

UI* UIList::FindByName(const std::string& name) const
{
    RefMutexLock lock(m_lock);
    // With duplicate names the one added first wins.
    for (UI* screen : m_screens)
        if (screen->Name() == name)
            return screen;
    return nullptr;
}

UI* UIList::GetAt(size_t index) const
{
    RefMutexLock lock(m_lock);
    return index < m_screens.size() ? m_screens[index] : nullptr;
}

size_t UIList::Count() const
{
    RefMutexLock lock(m_lock);
    return m_screens.size();
}

std::vector<UI*> UIList::Snapshot() const
{
    RefMutexLock lock(m_lock);
    return m_screens;
}

bool UIList::Serialize(DataNode& node, bool save)
{
    if (save) {
        DataNode& list = node.Child("UIList");
        for (UI* screen : Snapshot()) {
            DataNode child;
            if (screen->Serialize(child, true))
                list.children.push_back(std::move(child));
        }
        return true;
    }
    // The old screens are released even when the node turns out to hold no list and the result is
    // false.
    Clear(true);
    DataNode* list = node.FindChild("UIList");
    if (!list)
        return false;
    for (DataNode& child : list->children) {
        // Held here until it has loaded, so a failed load frees it; an unknown class name is
        // skipped and the rest still load.
        std::unique_ptr<UI> screen(CreateUIByClassName(child.name));
        if (!screen)
            continue;
        if (!screen->Serialize(child, false))
            continue; // deleted: it never reached a manager
        UI* loaded = screen.release();
        Add(loaded);
    }
    return true;
}
