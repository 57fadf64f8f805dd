#pragma once

#include "screens/frame/PageInterfaces.h"
#include "screens/market/BreadthTrend.h"
#include "screens/market/MarketListPage.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <string>
#include <vector>

class VCButton;
class VCHTMLViewer;
class VCLabel;
class VisualComponent;

// The market breadth page: how many stocks stand in each of twelve rise/fall
// bands as bars, the falling against rising share, the intraday trend of the
// stronger bands, and the stocks of the band the member picks in the page's
// list. Fed by the up/down count, trend-line and list requests as one chain,
// every 120 s in trading hours. Main thread only.
class RiseFallPageframeUI : public MarketListPage, public IRiseFallPage {
public:
    static constexpr int32_t kBands = market::kBands;
    // The list shows at most this many stocks of a band.
    static constexpr size_t kMaxListed = 50;
    static constexpr float kChainPeriod = 120;

    RiseFallPageframeUI();
    ~RiseFallPageframeUI() override;

    std::string ClassName() const override { return "RiseFallPageframeUI"; }
    UI* New() const override { return new RiseFallPageframeUI(); }
    std::string LayoutFileName() const override { return "risefallpageframeui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void ReloadGroups() override { }
    void SelectGroup(PageframeGroup* group) override;
    void ResetSelection() override { }
    void SetArgumentText(const std::string& text) override { SetGroupName(text); }

    // The band key ("down2", "up8") to select at the next build.
    void SetGroupName(const std::string& key);
    void BuildGroups();
    void SelectGroupButton(VisualComponent* button);
    // The first band bar under the point (page coordinates) that is not
    // selected; -1 for none.
    int32_t HitTestGroup(int32_t x, int32_t y) const;

    void OnPressGroupPanel(int32_t x, int32_t y);
    void OnReleaseGroupPanel(int32_t x, int32_t y);
    void OnPaintGroupPanel(VisualComponent* panel);
    void OnPaintTrendPanel(VisualComponent* panel);
    void OnMoveTrendPanel(VisualComponent* panel, int32_t x);
    void OnDoubleClickTrendPanel(VisualComponent* panel, int32_t x);

    // What the tests read.
    struct Band {
        int32_t index { 0 }; // in the fixed band order
        std::string key;
        int32_t count { 0 };
        bool loaded { false }; // its codes were taken from the data center
    };
    const std::string& GroupName() const { return m_groupName; }
    int32_t MaxGroupCount() const { return m_maxGroupCount; }
    float CountTimer() const { return m_chain.Countdown(CountStep); }
    float TrendTimer() const { return m_chain.Countdown(TrendStep); }
    float ListTimer() const { return m_chain.Countdown(ListStep); }
    VCButton* GroupButton(int32_t i) const { return i >= 0 && i < kBands ? m_groupButtons[i] : nullptr; }
    VisualComponent* GroupPanel() const { return m_groupPanel; }
    VisualComponent* TrendPanel() const { return m_trendPanel; }

private:
    void LoadSelectedBand();
    bool InTradingWindow() const;
    market::TrendStamps Stamps() const;
    int32_t CurrentBand() const;

    VisualComponent* m_groupBasePanel { nullptr };
    VisualComponent* m_groupPanel { nullptr };
    VCLabel* m_udLabel { nullptr };
    VCButton* m_groupButtons[kBands] {};
    VisualComponent* m_ratePanel { nullptr };
    VCLabel* m_rateBullLabel { nullptr };
    VCLabel* m_rateBearLabel { nullptr };
    VCHTMLViewer* m_infoViewer { nullptr };
    VisualComponent* m_trendPanel { nullptr };
    VCLabel* m_trendTimeLabel { nullptr };
    VCLabel* m_trendLabel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VisualComponent* m_titleLabel { nullptr };
    VisualComponent* m_seperatePanel { nullptr };

    std::vector<Band> m_bands; // one per group, in group order
    std::string m_groupName;
    int32_t m_pressedGroup { -1 };
    int32_t m_maxGroupCount { 0 };
    market::BreadthTrend m_trend;
    // The counts (again every kChainPeriod in trading hours), the trend
    // points, then the bands' code lists.
    enum ChainStep : size_t { CountStep, TrendStep, ListStep };
    RequestChain m_chain;
};
