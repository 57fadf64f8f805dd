#pragma once

#include "screens/kline/AnalyseSideKUI.h"

#include <cstdint>
#include <string>

// The K-line screen of an emerging-board stock: the base K-line chart with
// the best five and the day's trades both shown beside it. Volumes come in
// shares and show as lots with decimals; the list has five columns (no
// order size); a depth price that reaches or passes a limit is marked.
// Main thread only.
class AnalyseUnlistedKlineUI : public AnalyseSideKUI {
public:
    static constexpr int32_t kTradeColumns = 5;

    explicit AnalyseUnlistedKlineUI(ViewPageframeUI* pageFrame);

    std::string ClassName() const override { return "AnalyseUnlistedKlineUI"; }
    UI* New() const override { return new AnalyseUnlistedKlineUI(m_pageFrame); }
    std::string LayoutFileName() const override { return "analyseunlistedklineui.xml"; }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void RefreshTicks() override;
};
