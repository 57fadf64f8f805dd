#pragma once

#include "screens/detail/ViewDetailUI.h"

// The stock detail page inside a detached window, a child of the window's
// tile grid: it fills its own window rather than the main frame's content
// area, leaves the main frame's title bar alone, goes back to its parent
// and ignores the links of its title line. Main thread only.
class ViewIndependentDetailUI : public ViewDetailUI {
public:
    ViewIndependentDetailUI() = default;
    ~ViewIndependentDetailUI() override = default;

    std::string ClassName() const override { return "ViewIndependentDetailUI"; }
    UI* New() const override { return new ViewIndependentDetailUI(); }
    void OnShow(bool visible) override { ShowPage(visible); }
    void OnResize(int32_t width, int32_t height) override;
    // The window's height is the background's already (OnResize).
    void FitToFrame() override { FitToBackground(); }
    bool IsInFrame() const override { return false; }
    void OnBack(VisualComponent*) override { FadeBackToParent(); }
    void OnDescriptionLink(const std::string&) override { }
};
