#pragma once

#include "globalfunc/Geometry.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class HTMLDocument;
class VCButton;
class VCEdit;
class VCHTMLViewer;
class VCLabel;
class VCScrollBar;
class ViewPageframeUI;

// One record of the valuation band series, used as a quarter entry, a day
// entry or a band entry (which values mean what depends on the role).
struct ValuationPoint {
    static constexpr int32_t kValues = 17;
    static constexpr int32_t kBands = 5;
    std::string label;
    std::string tag;
    float values[kValues] {};
    bool valid[kBands] { true, true, true, true, true };
};

// One band chart block of the scrolled list.
struct ValuationChart {
    struct AxisLabel {
        std::string text;
        int32_t y { 0 };
    };
    ValuationChart();
    ~ValuationChart();

    int32_t top { 0 };
    int32_t height { 0 };
    std::vector<ValuationPoint> points;
    std::string zoneText;
    std::string title;
    std::unique_ptr<HTMLDocument> leftLegend;
    std::unique_ptr<HTMLDocument> rightLegend;
    float axisMax { 0 };
    float axisMin { 0 };
    std::vector<AxisLabel> axisLabels;
};

namespace qm_fluid {

constexpr float kBandFactors[ValuationPoint::kBands] = { 0.618f, 0.8f, 1.0f, 1.2f, 1.382f };

// The band palette from a comma-separated list of colours; a list with
// fewer than six colours, or one that does not parse, gives the built-in
// palette.
std::vector<ColorRGBA> BandPalette(const std::string& text);
// The zone of `close` among the five band prices of a valid band entry:
// "0" below the first line, the line index - 1 (in the integer format)
// between, "3" above every line. Empty for an invalid entry.
std::string ZoneText(const ValuationPoint& band, float close);
// A figure in the number format, or "-" when it is not a finite number.
std::string FigureText(float value);

// What the earnings projection reads from the statements.
struct ProjectionInputs {
    double par { 10 };
    double capital { 0 };       // share capital of the latest quarter
    double rate { 0 };          // four quarters' summed rate
    bool hasSummary { false };
    double a { 0 }, b { 0 }, c { 0 }, n { 0 }, s { 0 };
    double r12 { 0 };           // revenue of the latest 12 months
    double p12 { 0 };           // of the 12 months before
    double q12 { 0 };           // of the 12 months ending with the latest reported quarter
    double close { 0 };
    double dividends { 0 };     // cash paid for the dividend year
    double payoutBase { 0 };    // that year's fourth-quarter column 9
};
struct Projection {
    float pe[4] {};
    float peg[4] {};
    float eps[4] {};
    float growth[4] {};
    float base[2] {};
};
// The four projections. Divisions by data are left unguarded (a zero
// denominator gives an infinity or NaN); PE, growth and PEG follow their
// own comparisons, which NaN fails.
Projection ProjectFigures(const ProjectionInputs& in);

// Year and month (yyyymm) `back` months before `yearMonth`.
int32_t MonthsBefore(int32_t yearMonth, int32_t back);

} // namespace qm_fluid

// The valuation band screen of a page frame: price-earnings, price-book and
// price-sales bands over the last one to three years of daily closes in a
// scrolled list, with a cursor on a day and an earnings projection panel.
// The data sets come one after the other through a chain of timers. Main
// thread only (frame loop, input and messages).
class AnalyseQMFluidUI : public CustomUI {
public:
    static constexpr int32_t kCharts = 3;
    static constexpr int32_t kDateButtons = 3;
    static constexpr int32_t kFilterButtons = 3;
    static constexpr int32_t kMethods = 4;
    static constexpr int32_t kPegPrices = 5;
    static constexpr int32_t kValueButtons = 4;
    static constexpr int32_t kNoDataText = 88;
    static constexpr int32_t kLoadingText = 87;

    explicit AnalyseQMFluidUI(ViewPageframeUI* frame);
    ~AnalyseQMFluidUI() override;

    std::string ClassName() const override { return "AnalyseQMFluidUI"; }
    UI* New() const override { return new AnalyseQMFluidUI(owner); }
    std::string LayoutFileName() const override { return "analyseqmfluidui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { charts.clear(); }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // -- series
    void BuildStockSeries();
    void BuildEtfSeries();
    void ComputeAverages(int32_t days);
    void BuildCharts();
    void BuildAxes();
    void UpdateLegends();
    // -- drawing and cursor
    void OnPaintCharts(VisualComponent* panel);
    void HitTestDay(int32_t x);
    void SelectDay(int32_t index);
    void OnListDoubleClick(int32_t x, int32_t y);
    void OnListPointerMove(int32_t x, int32_t y);
    // -- buttons
    void OnDateButton(VisualComponent* button);
    void OnFilterButton(VisualComponent* button);
    void OnInfoButton();
    void OnInfoButton2();
    // -- projection
    void ComputeProjection();
    void SelectMethod(VisualComponent* button);
    void OnEarningChanged();

    // The names every handler uses; the layout must hold each of them.
    static const std::vector<std::string>& RequiredControlNames();
    const std::vector<std::string>& MissingControls() const { return m_missing; }
    std::string CurrentCode() const;
    GameCenter* CurrentCenter() const;
    // Width of the plot ("FluidPanel").
    float PlotWidth() const;

    ViewPageframeUI* owner { nullptr };
    int32_t pointerX { 0 };
    int32_t pointerY { 0 };
    float cursorX { -1 };
    bool legendRefresh { false };
    int32_t selectedDay { -1 };
    int32_t window { 60 };
    float dayStep { 0 };
    std::vector<ValuationPoint> days;
    std::vector<std::unique_ptr<ValuationChart>> charts;
    bool restart { false };
    // The data sets one after the other: the daily bars, then a stock's
    // dividends to basics or a fund's net profiles.
    enum LoadStep : size_t {
        BarsStep,
        DividendsStep,
        PerformanceStep,
        PerformanceSumStep,
        RevenueStep,
        BasicsStep,
        EtfStep
    };
    RequestChain loadChain;
    bool cursorShown { false };
    int32_t dateChoice { 0 };
    int32_t method { 3 };
    double rate { 0 };
    qm_fluid::Projection projection;
    std::vector<ColorRGBA> palette;
    // Draw calls of the last paint (lines and fills), for the benchmark.
    int32_t drawCalls { 0 };

protected:
    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_listPanel { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    VisualComponent* m_plot { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VCLabel* m_titleLabel { nullptr };
    VCLabel* m_currentLabel { nullptr };
    VCLabel* m_priceLabel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_noDataLabel { nullptr };
    VisualComponent* m_valueButtons[kValueButtons] {};
    VCHTMLViewer* m_leftViewer { nullptr };
    VCHTMLViewer* m_rightViewer { nullptr };
    VCButton* m_dateButtons[kDateButtons] {};
    VCButton* m_filterButtons[kFilterButtons] {};
    VCButton* m_infoButton { nullptr };
    VCButton* m_infoButton2 { nullptr };
    VCEdit* m_earningEdit { nullptr };
    VCLabel* m_epsTitle { nullptr };
    VCLabel* m_peTitle { nullptr };
    VCLabel* m_pegTitle { nullptr };
    VCLabel* m_epsLabel { nullptr };
    VCLabel* m_peLabel { nullptr };
    VCLabel* m_pegLabel { nullptr };
    VCLabel* m_funcNumLabel { nullptr };
    VCHTMLViewer* m_funcViewer { nullptr };
    VCButton* m_funcButtons[kMethods] {};
    VCLabel* m_funcLabels[kMethods] {};
    VCLabel* m_funcSLabels[kMethods] {};
    VCLabel* m_pegLabels[kPegPrices] {};

private:
    void BindControls();
    RequestChain::Outcome AskStep(LoadStep step);
    void Restart();
    void SetNoData(int32_t textId);
    void AskToken();

    std::vector<std::string> m_missing;
    // The running Update's seconds: held bars hand on to a fund's step after
    // as long as a step that finds its data does.
    float m_stepSeconds { 0 };
};
