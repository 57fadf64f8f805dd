#pragma once

// The drag-scrolled strip of group tabs above a strategy page's stock list:
// one tab template drawn once per group in view, a tap on a tab told from a
// drag of the strip. The page owns the groups (their captions, which one is
// chosen); the strip gives each its place and reads the scroll position from
// the bar. Main thread, inside the page's handlers.

#include "screens/pageframe/ViewPageframeUI.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CustomUI;
class VCButton;
class VCLabel;
class VCScrollBar;
class VisualComponent;

class GroupStrip {
public:
    using Groups = std::vector<std::unique_ptr<PageframeGroup>>;
    // The page's entry points the panel's pointer and paint go to
    // (coordinates relative to the panel).
    struct Handlers {
        std::function<void(int32_t x, int32_t y)> press;
        std::function<void(int32_t x, int32_t y)> drag;
        std::function<void(int32_t x, int32_t y)> release;
        std::function<void(VisualComponent* panel)> paint;
    };
    // Drawn over a tab right after it, with the tab's left edge in window
    // coordinates.
    using Decoration = std::function<void(const PageframeGroup& group, int32_t tabLeft)>;
    // What a new layout does to the scroll position: keep it (clamped to the
    // new range, the bar made the scroller's target again) or go back to the
    // first tab.
    enum class Scroll { Kept, FromStart };

    // `page` lends its drag scroller (it may make a new one at any time, so
    // it is asked each time) and owns `groups`.
    GroupStrip(CustomUI& page, Groups& groups) : m_page(page), m_groups(groups) { }

    // Takes the strip's controls (any may be missing): the template is only
    // drawn, so it is hidden and loses its click.
    void Bind(VisualComponent* panel, VCButton* tab, VCScrollBar* bar, Handlers handlers);
    // The same with the page's own entry points.
    template <class Page>
    void Bind(VisualComponent* panel, VCButton* tab, VCScrollBar* bar, Page* page,
              void (Page::*press)(int32_t, int32_t), void (Page::*drag)(int32_t, int32_t),
              void (Page::*release)(int32_t, int32_t), void (Page::*paint)(VisualComponent*))
    {
        Bind(panel, tab, bar,
             { [page, press](int32_t x, int32_t y) { (page->*press)(x, y); },
               [page, drag](int32_t x, int32_t y) { (page->*drag)(x, y); },
               [page, release](int32_t x, int32_t y) { (page->*release)(x, y); },
               [page, paint](VisualComponent* c) { (page->*paint)(c); } });
    }

    // Places the groups side by side, each its caption as `label` measures it
    // plus `pad`; the bar's range is what does not fit in the panel.
    void Layout(VCLabel* label, int32_t pad, Scroll scroll = Scroll::Kept);
    // The group whose tab holds (x, y) strictly inside, in window coordinates.
    PageframeGroup* GroupAt(int32_t x, int32_t y) const;
    void Paint(VisualComponent* panel, const Decoration& decorate = nullptr) const;

    void Press(int32_t x, int32_t y);
    void Drag(int32_t x, int32_t y);
    // Ends a press: the group tapped, pressed and released on the same tab
    // without a drag, else null.
    PageframeGroup* Release(int32_t x, int32_t y);
    PageframeGroup* Pressed() const { return m_pressed; }
    // The groups are about to be replaced.
    void Forget() { m_pressed = nullptr; }

    int32_t Position() const;
    VisualComponent* Panel() const { return m_panel; }

private:
    CustomUI& m_page;
    Groups& m_groups;
    VisualComponent* m_panel { nullptr };
    VCButton* m_tab { nullptr };
    VCScrollBar* m_bar { nullptr };
    PageframeGroup* m_pressed { nullptr };
};
