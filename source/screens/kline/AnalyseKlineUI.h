#pragma once

#include "screens/kline/AnalyseSideKUI.h"
#include "screens/pageframe/PageframeSeries.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HTMLDocument;
class VCButton;
class VCHTMLViewer;

// The K-line screen with a side area showing, one at a time, the best five
// bids and asks or the day's trades of the page's stock, and under it four
// bands of the day's large-trade power by minute. The K-line chart is the
// base screen's. Main thread only.
class AnalyseKlineUI : public AnalyseSideKUI {
public:
    static constexpr int32_t kPowerBands = 4;
    static constexpr int32_t kViewButtons = 2;
    // The page's "detail" request: p1 0, p2 the period shown.
    static constexpr int32_t kMsgOpenDetail = 10;

    explicit AnalyseKlineUI(ViewPageframeUI* pageFrame);
    ~AnalyseKlineUI() override;

    std::string ClassName() const override { return "AnalyseKlineUI"; }
    UI* New() const override { return new AnalyseKlineUI(m_pageFrame); }
    // Under a page whose analysis area is less than this share of it the
    // screen takes its narrow layout: the chart alone, drawn at that width.
    static constexpr double kNarrowAreaShare = 0.5;

    std::string LayoutFileName() const override;
    // Whether the owning page gives the screen the narrow layout.
    bool Narrow() const;
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void RefreshTicks() override;

    void OnDetailPlusPress();
    void OnDetailMinusPress();
    void SelectView(VisualComponent* button);
    void OnDetailButton();

    // -- the power chart
    void ReloadPowerMinutes();
    void ComputePowerScales();
    void BuildPowerHeaders();
    void PaintTradingPower(VisualComponent* panel);
    // The change of series 0 at minute k: edition 1 takes the difference of
    // the first amounts, the others the page's fourth amount.
    static int32_t PowerChange(const std::vector<PageframeLargePower>& minutes, size_t k, int32_t edition);
    // The header text of `band` for the newest minute.
    std::string PowerHeaderText(int32_t band) const;

    VCButton* ViewButton(int32_t i) const { return i >= 0 && i < kViewButtons ? m_viewButtons[i] : nullptr; }
    VCButton* DetailButton() const { return m_detailButton; }

    std::vector<PageframeLargePower> powerMinutes;
    std::array<int32_t, kPowerBands> powerScales {};

private:
    int32_t Edition() const;

    std::array<std::unique_ptr<HTMLDocument>, kPowerBands> m_powerHeaders;
    VisualComponent* m_seperatePanel1 { nullptr };
    VisualComponent* m_bigPanel { nullptr };
    VCHTMLViewer* m_largeNameLabel { nullptr };
    VCButton* m_viewButtons[kViewButtons] {};
    VCButton* m_detailButton { nullptr };
};
