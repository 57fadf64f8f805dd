#pragma once

#include "screens/frame/PlaceholderPageUI.h"

#include <functional>
#include <string>
#include <vector>

class ViewPageframeUI;

// The analysis screens every page frame keeps, by class name. The screen
// libraries register a maker for the screens they build; a class without
// one gets a placeholder that names it. Main thread only.
using AnalysisScreenMaker = std::function<CustomUI*(ViewPageframeUI* owner)>;

// Every analysis class name a page frame registers, in registration order.
const std::vector<const char*>& AnalysisClassNames();
void RegisterAnalysisScreenMaker(const std::string& className, AnalysisScreenMaker make);
// A new, not yet created screen of the class with the page as owner.
CustomUI* MakeAnalysisScreen(const std::string& className, ViewPageframeUI* owner);

// An analysis screen that is not built yet: its class name on a panel that
// fills the rectangle it is given.
class AnalysisPlaceholderUI : public PlaceholderPageUI {
public:
    explicit AnalysisPlaceholderUI(std::string className);
    UI* New() const override { return new AnalysisPlaceholderUI(ClassName()); }
    void OnCreate(UICreateContext& context) override;
    void Resize(int32_t width, int32_t height) override;

private:
    void Fill();

    int32_t m_width { 0 };
    int32_t m_height { 0 };
    bool m_sized { false };
};
