#pragma once

#include "graphics/controls/VisualComponent.h"
#include "ui/OwnedScreen.h"

#include <cstdint>
#include <memory>
#include <vector>

// The pages of a page frame: screens it makes with itself, loads on first
// use and shows one at a time over its page area. Loaded pages belong to
// their manager once given back (see GiveBack). Main thread only.
class OwnedPages {
public:
    OwnedPages() = default;
    OwnedPages(const OwnedPages&) = delete;
    OwnedPages& operator=(const OwnedPages&) = delete;
    // A frame deleted without its release leaves loaded pages to their manager.
    ~OwnedPages() { GiveBackAll(); }

    // Gives back what it held and makes room for `count` pages, none shown.
    void Reset(size_t count)
    {
        GiveBackAll();
        m_pages.resize(count);
    }
    // Page `index` becomes `screen` (adopted).
    void Set(size_t index, CustomUI* screen)
    {
        if (index < m_pages.size())
            m_pages[index].screen.reset(screen);
    }
    size_t Count() const { return m_pages.size(); }
    CustomUI* Page(int32_t index) const
    {
        return index >= 0 && size_t(index) < m_pages.size() ? m_pages[size_t(index)].screen.get() : nullptr;
    }
    CustomUI* Shown() const
    {
        for (const Entry& entry : m_pages)
            if (entry.shown)
                return entry.screen.get();
        return nullptr;
    }
    bool IsShown(size_t index) const { return index < m_pages.size() && m_pages[index].shown; }
    // Page `index` loaded (null when it does not load).
    CustomUI* Loaded(size_t index)
    {
        if (index >= m_pages.size() || !CreateIfNeeded(m_pages[index].screen))
            return nullptr;
        return m_pages[index].screen.get();
    }
    // Hides every shown page but `target` (-1: all), then shows `target`
    // over `area`, in front of `owner`. The target, or null.
    CustomUI* Show(int32_t target, VisualComponent* area, UI* owner)
    {
        for (size_t i = 0; i < m_pages.size(); ++i) {
            Entry& entry = m_pages[i];
            if (int32_t(i) == target || !entry.shown)
                continue;
            entry.shown = false;
            if (!CreateIfNeeded(entry.screen))
                continue;
            entry.screen->SetVisible(false);
            entry.screen->HideChildren();
        }
        if (target < 0 || size_t(target) >= m_pages.size())
            return nullptr;
        Entry& entry = m_pages[size_t(target)];
        entry.shown = true;
        if (!CreateIfNeeded(entry.screen))
            return nullptr;
        if (area)
            Place(*entry.screen, area);
        entry.screen->SetVisible(true);
        entry.screen->BringToFront(owner);
        return entry.screen.get();
    }
    // Lays the shown page over `area` again (after the area changed).
    void FitShown(VisualComponent* area)
    {
        for (Entry& entry : m_pages) {
            if (!entry.shown)
                continue;
            if (CreateIfNeeded(entry.screen) && area)
                Place(*entry.screen, area);
            break;
        }
    }
    void GiveBackAll()
    {
        for (Entry& entry : m_pages)
            GiveBack(entry.screen);
        m_pages.clear();
    }

private:
    struct Entry {
        std::unique_ptr<CustomUI> screen; // loaded ones belong to their manager once released
        bool shown { false };
    };
    static void Place(CustomUI& screen, VisualComponent* area)
    {
        screen.Resize(area->Width, area->Height);
        screen.MoveTo(area->Left, area->Top);
    }

    std::vector<Entry> m_pages;
};
