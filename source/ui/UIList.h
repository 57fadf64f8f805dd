#pragma once

#include <cstddef>
#include <string>
#include <vector>

class DataNode;
class UI;
struct RefMutex;

// A locked list of screens in insertion order, optionally the child list of
// an owner screen. It does not own the screens: a released screen is deleted
// by its UI manager. The lock guards only the vector; screens are called on
// copies without it, so a screen may change lists while it is being called.
// Used by the main thread; the UI manager's list lock also guards its posted
// messages, which any thread appends.
class UIList {
public:
    explicit UIList(UI* owner = nullptr);
    UIList(const UIList&) = delete;
    UIList& operator=(const UIList&) = delete;
    // Clears the list releasing every screen still in it.
    virtual ~UIList();

    virtual bool Serialize(DataNode& node, bool save);
    // With an owner the screen leaves its previous parent and gets the owner
    // as parent. A released screen or one already in the list is not added.
    virtual void Add(UI* screen);
    // The first occurrence; false when absent.
    virtual bool Remove(UI* screen);
    // Last to first, optionally releasing each screen; then empties the list.
    virtual void Clear(bool release);

    bool Contains(const UI* screen) const;
    UI* FindByName(const std::string& name) const;
    // Null out of range.
    UI* GetAt(size_t index) const;
    size_t Count() const;
    // A copy of the list taken under the lock.
    std::vector<UI*> Snapshot() const;

    UI* Owner() const { return m_owner; }
    RefMutex* Lock() const { return m_lock; }

protected:
    std::vector<UI*> m_screens; // not owned
    UI* m_owner { nullptr }; // not owned
    RefMutex* m_lock { nullptr };
};
