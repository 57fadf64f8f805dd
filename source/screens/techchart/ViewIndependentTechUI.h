#pragma once

#include "screens/techchart/ViewTechUI.h"

// The technical chart alone in a detached window: it scales itself to the
// window from the design size in the "BgPanel" hint, gives the main chart a
// larger share when fewer sub-panes are shown, leaves the main frame's
// title alone and ignores the links of its description.
class ViewIndependentTechUI : public ViewTechUI {
public:
    ViewIndependentTechUI() = default;
    ~ViewIndependentTechUI() override = default;

    std::string ClassName() const override { return "ViewIndependentTechUI"; }
    UI* New() const override { return new ViewIndependentTechUI(); }
    void OnShow(bool visible) override;
    void OnResize(int32_t width, int32_t height) override;
    std::string LayoutFileName() const override { return "viewindependenttechui.xml"; }
    void FitToFrame() override;
    bool IsInFrame() const override { return false; }
    void OnDescriptionLink(const std::string&) override { }

    // The main chart's share of the free height, in tenths, for a number of
    // sub-panes.
    static int32_t ChartShareTenths(size_t panes);
};
