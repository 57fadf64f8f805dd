#pragma once

#include "ui/CustomUI.h"
#include "ui/UIList.h"

#include <cstdio>

// A child dialog made on first use: constructed, created without showing and
// added to the owner's children, which own it from then on. Later calls hand
// out the same dialog. A dialog whose layout does not load is never added:
// Get gives null from then on, and the first such failure of each dialog
// class is said once on standard error. Main thread only.
template<typename Screen>
class ChildHolder {
public:
    explicit ChildHolder(CustomUI* owner) : m_owner(owner) { }

    Screen* Get()
    {
        if (m_screen || m_failed)
            return m_screen;
        auto* screen = new Screen();
        if (!screen->Create(false)) {
            m_failed = true;
            static bool told = false;
            if (!told) {
                told = true;
                std::fprintf(stderr, "%s: the dialog is not shown: its layout did not load\n",
                             screen->ClassName().c_str());
            }
            // Create released it: its manager deletes it at its next update;
            // one made without a manager is ours to delete.
            if (!screen->Manager())
                delete screen;
            return nullptr;
        }
        m_screen = screen;
        m_owner->Children().Add(m_screen);
        return m_screen;
    }
    // The dialog when it was made, without making it.
    Screen* Peek() const { return m_screen; }

private:
    CustomUI* m_owner { nullptr };
    Screen* m_screen { nullptr }; // the owner's child once made
    bool m_failed { false }; // its layout did not load
};
