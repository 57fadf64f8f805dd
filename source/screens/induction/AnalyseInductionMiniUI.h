#pragma once

#include "screens/induction/AnalyseInductionUI.h"

// The compact form of the induction summary a page frame shows in narrow
// tabs: the same screen with its own layout.
class AnalyseInductionMiniUI : public AnalyseInductionUI {
public:
    explicit AnalyseInductionMiniUI(ViewPageframeUI* owner) : AnalyseInductionUI(owner) { }

    std::string ClassName() const override { return "AnalyseInductionMiniUI"; }
    UI* New() const override { return new AnalyseInductionMiniUI(PageFrame()); }
    std::string LayoutFileName() const override { return "analyseinductionminiui.xml"; }
};
