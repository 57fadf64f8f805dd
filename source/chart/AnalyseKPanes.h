#pragma once

#include "chart/ChartBar.h"
#include "chart/KeptShapes.h"
#include "chart/SubChartCore.h"

#include <cstdint>
#include <vector>

class VCLabel;
class VisualComponent;

// The K-line analysis screen's bar: a ChartBar with the market index's bar
// of the same date and period (all 0 when the index has none).
struct AnalyseBar : ChartBar {
    float indexOpen { 0 };
    float indexHigh { 0 };
    float indexLow { 0 };
    float indexClose { 0 };
    float indexChange { 0 };
    float indexChangePercent { 0 };
    double indexAmount { 0 }; // the index bar's trade value / 100
};

// Indicator kinds of the analysis screen's indicator pane.
enum AnalyseKKind : int32_t {
    KindVolume = 0,
    KindMarketCandles = 1,
    KindKdj = 2,
    KindMacd = 3,
    KindRsi = 4,
    KindDmi = 5,
    KindForeign = 6,
    KindInvestment = 7,
    KindSelfEmploy = 8,
    KindMainforce = 9,
    KindAtr = 10,
    KindBias = 11,
    KindBreakout = 12,
    KindIndicatorValue = 13,
    KindEquivalent = 14,
    KindTurnover = 15,
    KindCount = 16,
};

// The analysis screen's indicator-pane painters and its crosshair readout.
// The screen owns one, points it at its controls and bars and keeps its
// window, scales and ranges current (its range computation runs before
// painting); each painter then takes only the pane. Every painter draws
// its grid and labels, then the indicator over the visible bars, clipped to
// the pane. Main thread only.
class AnalyseKPanes {
public:
    // Controls of the screen's layout, not owned.
    VCLabel* valueLabel { nullptr };    // "NumLabel"
    VCLabel* dateLabel { nullptr };     // "DateLabel"
    VisualComponent* title { nullptr }; // "SubDescriptionViewer1"
    VisualComponent* chartPanel { nullptr }; // "ChartPanel"
    VCLabel* priceLabel { nullptr };    // "YLabel"
    VCLabel* crosshairDateLabel { nullptr }; // "XLabel"

    const std::vector<AnalyseBar>* bars { nullptr }; // not owned
    // Another screen's plain series, read when `bars` is null (every kind
    // but the market candles); not owned.
    const pane::BarView* series { nullptr };
    // The plot starts half the value label below the title, so the top
    // label stays inside the pane; false: the plot fills the pane.
    bool plotBelowLabel { true };
    // Kind 0: the first visible column is white.
    bool firstColumnUnchanged { false };
    int32_t first { 0 };  // the scroll bar's position
    int32_t count { 0 };  // visible bar slots
    float pitch { 0 };    // pixels between bar centres

    // The range pair of each kind (top, bottom), as the range computation
    // writes it; kinds 1 and 15 hold whole numbers. A top below its bottom
    // (kind 1 without index data) is an empty range: nothing is drawn.
    float rangeTop[KindCount] {};
    float rangeBottom[KindCount] {};
    int32_t volumeMax { 0 };       // kind 0
    bool shortAverages { false };  // "ShortCheckBox" shown and on
    bool longAverages { false };   // "LongCheckBox" shown and on
    int32_t equivalentScale { 0 }; // kind 14 columns: the largest equivalent, made even
    int32_t shareScale { 0 };      // kind 14 line: per cent, a multiple of 10
    float topPrice { 0 };          // the main chart's price range
    float bottomPrice { 0 };

    // Crosshair state.
    int32_t selectedOffset { 0 }; // within the window; set before UpdateCrosshairReadout
    const AnalyseBar* selectedBar { nullptr };
    int32_t crosshairX { 0 };
    int32_t crosshairY { 0 };

    // The painter of `kind`; nothing for other numbers.
    void DrawPane(int32_t kind, VisualComponent* pane);

    void DrawVolumePane(VisualComponent* pane);
    void DrawMarketCandlePane(VisualComponent* pane);
    void DrawKdjPane(VisualComponent* pane);
    void DrawMacdPane(VisualComponent* pane);
    void DrawRsiPane(VisualComponent* pane);
    void DrawDmiPane(VisualComponent* pane);
    void DrawForeignPane(VisualComponent* pane);
    void DrawInvestmentPane(VisualComponent* pane);
    void DrawSelfEmployPane(VisualComponent* pane);
    void DrawMainforcePane(VisualComponent* pane);
    void DrawAtrPane(VisualComponent* pane);
    void DrawBiasPane(VisualComponent* pane);
    void DrawBreakoutPane(VisualComponent* pane);
    void DrawIndicatorValuePane(VisualComponent* pane);
    void DrawEquivalentPane(VisualComponent* pane);
    void DrawTurnoverPane(VisualComponent* pane);

    // The selected bar (first + selectedOffset) becomes the crosshair's: its
    // close in the price label (display text 9), its date in the date label,
    // and the crosshair point in the chart panel's coordinates.
    void UpdateCrosshairReadout();

private:
    bool HasBars() const;
    const ChartBar& Bar(size_t n) const;
    pane::BarView Series() const;
    int32_t LabelMargin() const;
    // Plot top and height under the title and half the value label.
    void PlotArea(const VisualComponent* pane, bool exactHalf, float& top, float& height) const;
    float ChartWidth() const;
    void DrawHistogram(VisualComponent* pane, int32_t kind, int32_t ChartBar::*series, bool integerZero,
                       bool hedgingLine);
    void DrawSingleLine(VisualComponent* pane, int32_t kind, float ChartBar::*series);

    // The shapes the KDJ, MACD, RSI and DMI panes keep between frames
    // (pane::Frame::kept).
    pane::KeptShapes m_keptKdj;
    pane::KeptShapes m_keptMacd;
    pane::KeptShapes m_keptRsi;
    pane::KeptShapes m_keptDmi;
};
