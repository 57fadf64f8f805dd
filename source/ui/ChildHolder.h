#pragma once

#include "ui/CustomUI.h"
#include "ui/UIList.h"

// A child dialog made on first use: constructed, created without showing and
// added to the owner's children, which own it from then on. Later calls hand
// out the same dialog. Main thread only.
template<typename Screen>
class ChildHolder {
public:
    explicit ChildHolder(CustomUI* owner) : m_owner(owner) { }

    Screen* Get()
    {
        if (!m_screen) {
            m_screen = new Screen();
            m_screen->Create(false);
            m_owner->Children().Add(m_screen);
        }
        return m_screen;
    }
    // The dialog when it was made, without making it.
    Screen* Peek() const { return m_screen; }

private:
    CustomUI* m_owner { nullptr };
    Screen* m_screen { nullptr }; // the owner's child once made
};
