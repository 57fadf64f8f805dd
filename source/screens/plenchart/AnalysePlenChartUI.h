#pragma once

#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"

// The partner service's intraday chart in its second form: the same chart,
// lists and messages as the realtime chart on a layout of its own, with only
// the two EMA line boxes at the price chart's right edge; a resize also
// refreshes the big-order legends. The Plen pages show it as their first
// tab. Main thread only.
class AnalysePlenChartUI : public AnalysePlenRealtimeChartUI {
public:
    explicit AnalysePlenChartUI(ViewPageframeUI* owner) : AnalysePlenChartUI(owner, "AnalysePlenChartUI") { }
    ~AnalysePlenChartUI() override = default;

    std::string ClassName() const override { return "AnalysePlenChartUI"; }
    UI* New() const override { return new AnalysePlenChartUI(owner); }
    std::string LayoutFileName() const override { return "analyseplenchartui.xml"; }
    void OnResize(int32_t width, int32_t height) override;

protected:
    AnalysePlenChartUI(ViewPageframeUI* owner, const char* className) : AnalysePlenRealtimeChartUI(owner, className)
    {
    }
};
