#pragma once

#include "globalfunc/Geometry.h"
#include "graphics/display/GLDraw.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class ViewPageframeUI;

// One row of the band page: a quarter, a trading day or one day of a band.
struct FluidRow {
    std::string label;
    std::string quarterLabel;
    float close { 0 };
    float value[5] { 0, 0, 0, 0, 0 };
    float average[2] { 0, 0 };
    float multiple[5] { 0, 0, 0, 0, 0 };
    bool valid[5] { true, true, true, true, true };
};

// Four quarters' earnings per share and the last one's book value.
struct TrailingFigures {
    float eps { 0 };
    float bookValue { 0 };
};

// A value on a band chart's axis.
struct BandAxisLabel {
    std::string text;
    int32_t offset { 0 }; // pixels below the chart's top
};

// The vertical scale of one band chart.
struct BandAxis {
    float top { 0 };
    float bottom { 0 };
    std::vector<BandAxisLabel> labels;
};

namespace fluidband {

constexpr float kBandFactors[5] = { 0.618f, 0.8f, 1.0f, 1.2f, 1.382f };
constexpr int32_t kAverageWindows[3] = { 60, 120, 240 };

// One performance row as read: its period text (yyyyqq), the quarter's
// earnings and book value per share.
struct QuarterFigures {
    std::string period;
    float eps { 0 };
    float bookValue { 0 };
};

// The period yyyyqq as a number; 0 for a text that is not a period (a year
// outside 1900-2199 or a quarter outside 1-4).
int32_t PeriodOf(const std::string& text);

// The quarter rows, oldest first, with an empty row for every quarter
// missing between two periods.
std::vector<FluidRow> QuarterRows(const std::vector<QuarterFigures>& oldestFirst);

// The newest quarter whose report a trading day (yyyymmdd) already knows.
void PublishedQuarter(int32_t date, int32_t& quarter, int32_t& year);

// The day rows of bars (date text, close; oldest first) against the quarter
// rows (at least four).
std::vector<FluidRow> DayRows(const std::vector<std::pair<std::string, float>>& bars,
                              const std::vector<FluidRow>& quarters);

// The averages of PER and PBR over `window` rows (positive values only).
void ComputeAverages(std::vector<FluidRow>& days, int32_t window);

// The PER (`pbr` false) or PBR band row of a day row.
FluidRow BandRow(const FluidRow& day, bool pbr);

// The axis of a chart of `height` pixels over its band rows.
BandAxis AxisOf(const std::vector<FluidRow>& rows, int32_t height);

} // namespace fluidband

// The PER and PBR band charts of the page frame's stock over one to three
// years, with the averaging window, a crosshair and four info panes. Main
// thread only.
class AnalyseFluidUI : public CustomUI {
public:
    static constexpr int32_t kSideButtons = 4;
    static constexpr int32_t kRanges = 3;
    static constexpr int32_t kInfoViewers = 4;

    explicit AnalyseFluidUI(ViewPageframeUI* owner);
    ~AnalyseFluidUI() override;

    std::string ClassName() const override { return "AnalyseFluidUI"; }
    UI* New() const override { return new AnalyseFluidUI(owner); }
    std::string LayoutFileName() const override { return "analysefluidui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { ClearBandRows(); }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // -- data
    void BuildDayRows();
    void ComputeAverages(int32_t window);
    void BuildBandRows();
    void ComputeAxes();
    void ClearBandRows();
    // -- input
    void OnDateButton(VisualComponent* button);
    void OnFilterButton(VisualComponent* button);
    void OnInfoButton(VisualComponent* button);
    void OnChartDoubleClick(int32_t x, int32_t y);
    void OnChartMouseMove(int32_t x, int32_t y);
    void SelectColumnAt();
    void UpdateCrosshair(int32_t index);
    // -- painting
    void PaintChart(VisualComponent* panel);
    void FillInfoPanes(int32_t index);
    VisualComponent* Control(const std::string& name);

    ViewPageframeUI* owner { nullptr };
    std::vector<FluidRow> dayRows;
    std::vector<FluidRow> perRows;
    std::vector<FluidRow> pbrRows;
    BandAxis perAxis;
    BandAxis pbrAxis;
    float columnStep { 0 };
    float columnOffset { 0 };
    int32_t averageWindow { 60 };
    enum RequestStep : size_t { KLineStep, PerformanceStep };
    RequestChain requests;
    bool loaded { false };
    int32_t rangeIndex { 0 };
    bool crosshairOn { false };
    int32_t pointerX { 0 };
    int32_t pointerY { 0 };
    int32_t selectedIndex { -1 };
    bool selectionChanged { false };
    int32_t crossX { -1 };
    int32_t crossYPer { -1 };
    int32_t crossYPbr { -1 };
    float crossClosePer { 0 };
    float crossClosePbr { 0 };
    std::vector<ColorRGBA> perColours;
    std::vector<ColorRGBA> pbrColours;

private:
    GameCenter* CurrentCenter() const;
    void ShowInfoViewers(bool show);
    void ClearInfoViewers();
    void SetNoDataText(int32_t text);
    void ArmRequests();
    void SetRequestSteps();
    void RunRequestSteps(float seconds);
    void PaintBands(VisualComponent* panel, const std::vector<FluidRow>& rows, const BandAxis& axis,
                    const std::vector<ColorRGBA>& colours, int32_t crossY, float crossClose);
    static std::vector<ColorRGBA> ColoursOf(const std::string& text);

    bool m_tokenAsked { false };
    GLColoredList m_bandVertices; // scratch of the painter
    GLPointList m_linePoints; // scratch of the painter
    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VCLabel* m_yLabel { nullptr };
    VisualComponent* m_perBase { nullptr };
    VisualComponent* m_perPanel { nullptr };
    VisualComponent* m_pbrBase { nullptr };
    VisualComponent* m_pbrPanel { nullptr };
    VCLabel* m_perLabel { nullptr };
    VCLabel* m_pbrLabel { nullptr };
    VCButton* m_infoButton { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_noDataLabel { nullptr };
    VisualComponent* m_perButtons[kSideButtons] {};
    VisualComponent* m_pbrButtons[kSideButtons] {};
    VCButton* m_dateButtons[kRanges] {};
    VCButton* m_filterButtons[kRanges] {};
    VCHTMLViewer* m_viewers[kInfoViewers] {}; // L0, R0, L1, R1
};
