#pragma once

#include "screens/marketkline/BigKBar.h"
#include "screens/marketkline/BigKScale.h"
#include "chart/KeptShapes.h"
#include "graphics/display/GLDraw.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class VCLabel;
class VisualComponent;

// The painters of the big K-line design, shared by the index screen
// (`BigKBar`) and the futures screens (`FutureBigKBar`): the main chart, the
// sub-chart kinds, the intraday chart and its volume strip. Each screen
// fills a `ChartState` from its own members before it paints; the painters
// read it and move and draw only the stamp controls it names. Main thread.
namespace bigk {

// What the futures screens draw differently from the index screen.
struct ChartVariant {
    bool volumeUnit { true };      // volume labels carry display text 36
    bool institutions { true };    // kinds 5 to 7 exist
    bool timeLabelMarks { false }; // a bar's timeLabel marks a period too
    bool macdCutoff { true };      // MACD stops at the panel's right edge
    bool rsiDmiCutoff { true };    // RSI and DMI stop at the right edge
    bool windowTest { false };     // ATR, BIAS and kind 10 skip bars off "ChartPanel"
    bool atrSeparators { false };  // ATR draws period separators
    bool marksInside { false };    // the main chart's period labels stay right of its left edge

    // The futures screens' differences.
    static ChartVariant Futures()
    {
        ChartVariant v;
        v.volumeUnit = false;
        v.institutions = false;
        v.timeLabelMarks = true;
        v.macdCutoff = false;
        v.rsiDmiCutoff = false;
        v.windowTest = true;
        v.atrSeparators = true;
        v.marksInside = true;
        return v;
    }
};

// What the main chart's bar loop makes of the bars in view (the candles,
// the series, the period dividers and their dates, the SAR dots and the
// average markers), kept with a key of every value the loop reads and the
// series' colours: a frame whose key is the last one's draws what was kept
// without running the loop.
// The key is the values themselves, not a change count, so a bar changed in
// place is drawn anew without anyone reporting it. A screen keeps one for its
// main chart. Main thread.
struct MainChartKept {
    struct Band {
        GLColoredList fill;
        GLPointList upper, middle, lower;
    };
    struct DateMark {
        int32_t left;
        std::string text;
    };
    struct Dot {
        int32_t left, top, size;
    };
    struct AverageMark {
        size_t slot;
        int32_t x;
    };

    std::vector<uint8_t> key; // empty while nothing is kept (a made key never is)
    std::vector<uint8_t> next; // this frame's key, while it is compared
    // The candles, then the series over them (averages, EMA, bands), as the
    // batch's calls, recorded whenever the loop runs: an unchanged frame
    // puts on the picture they made.
    pane::KeptShapes series;
    std::vector<float> dividers; // each one's x
    std::vector<DateMark> dates;
    std::vector<Dot> dots;
    std::vector<AverageMark> averageMarks;
};

template<class Bar>
struct ChartState {
    // The K-bar list and its visible window.
    const std::vector<Bar>* bars { nullptr };
    int32_t first { 0 };
    int32_t count { 0 };
    float barStep { 0 };
    KScale kScale;
    OverlaySwitches overlays;
    ChartVariant variant;

    // The stamp controls and the panels whose sizes the painters read.
    VCLabel* numLabel { nullptr };
    VCLabel* dateLabel { nullptr };
    VCLabel* markLabel { nullptr };
    VCLabel* emptyLabel { nullptr };
    VCLabel* xLabel { nullptr };
    VCLabel* yLabel { nullptr };
    VisualComponent* xPanel { nullptr };
    VisualComponent* yPanel { nullptr };
    VisualComponent* dotPanel { nullptr };
    VisualComponent* trianglePanel { nullptr };
    VisualComponent* bgPanel { nullptr };
    VisualComponent* chartPanel { nullptr };
    VisualComponent* realTimePanel { nullptr };

    // The K-chart cursor, relative to the shown K-chart panel.
    bool cursorOn { false };
    int32_t cursorX { -1 };
    int32_t cursorY { -1 };
    float cursorPrice { 0 };
    std::string cursorDate;

    // The intraday chart.
    const std::vector<Bar>* minutes { nullptr };
    RealtimeScale realtime;
    float referencePrice { 0 };
    int32_t sessionSeconds { 1 };
    bool realtimeCursorOn { false };
    int32_t realtimeCursorX { -1 };
    int32_t realtimeCursorY { -1 };
    float realtimeCursorPrice { 0 };
    std::string realtimeCursorTime;

    // The screen's kept main chart and KDJ chart; none makes them anew each
    // frame.
    MainChartKept* keptMain { nullptr };
    pane::KeptShapes* keptKdj { nullptr };

    const std::vector<Bar>& Bars() const { return *bars; }
    const std::vector<Bar>& Minutes() const { return *minutes; }
};

// Fills the state from the big K-line frame (BigKFrame.h): the window, the
// scales, the stamp controls, the intraday series and its cursor. The
// screen adds its K-chart cursor. A friend of the frame.
struct ChartStateFiller {
    template<class Screen, class Bar>
    static void Fill(const Screen& screen, ChartState<Bar>& s)
    {
        s.bars = &screen.bars;
        s.first = screen.FirstVisible();
        s.count = std::max(0, std::min(screen.visibleBars, int32_t(screen.bars.size()) - s.first));
        s.barStep = screen.barStep;
        s.kScale = screen.kScale;
        s.overlays = screen.Overlays();
        s.variant = screen.variant;
        s.numLabel = screen.m_numLabel;
        s.dateLabel = screen.m_dateLabel;
        s.markLabel = screen.m_markLabel;
        s.emptyLabel = screen.m_emptyLabel;
        s.xLabel = screen.m_xLabel;
        s.yLabel = screen.m_yLabel;
        s.xPanel = screen.m_xPanel;
        s.yPanel = screen.m_yPanel;
        s.dotPanel = screen.m_dotPanel;
        s.trianglePanel = screen.m_trianglePanel;
        s.bgPanel = screen.m_bgPanel;
        s.chartPanel = screen.m_chartPanel;
        s.realTimePanel = screen.m_realTimePanel;
        s.cursorOn = screen.cursorOn;
        s.minutes = &screen.intradayMinutes;
        s.realtime = screen.realtimeScale;
        s.referencePrice = screen.referencePrice;
        s.sessionSeconds = screen.SessionSeconds();
        s.realtimeCursorOn = screen.realtimeCursorOn;
        s.realtimeCursorX = screen.realtimeCursorX;
        s.realtimeCursorY = screen.realtimeCursorY;
        s.realtimeCursorPrice = screen.realtimeCursorPrice;
        s.realtimeCursorTime = screen.realtimeCursorTimeText;
    }
};

// The sub-chart kinds (the kind buttons' numbers).
enum SubChartKindNumber : int32_t {
    KindVolume = 0, KindKdj = 1, KindMacd = 2, KindRsi = 3, KindDmi = 4, KindForeign = 5, KindInvestment = 6,
    KindDealer = 7, KindAtr = 8, KindBias = 9, KindBreakout = 10,
};

template<class Bar> void PaintMainChart(const ChartState<Bar>& state, VisualComponent* panel);
// The sub-chart panel before its painter: the control's own clip goes (the
// value labels stand right of the panel) and "NumLabel" writes in white.
void PrepareSubChart(VCLabel* numLabel, VisualComponent* panel);
template<class Bar> void PaintVolumeChart(const ChartState<Bar>& state, VisualComponent* panel);
template<class Bar> void PaintKdjChart(const ChartState<Bar>& state, VisualComponent* panel);
template<class Bar> void PaintMacdChart(const ChartState<Bar>& state, VisualComponent* panel);
template<class Bar> void PaintRsiChart(const ChartState<Bar>& state, VisualComponent* panel);
template<class Bar> void PaintDmiChart(const ChartState<Bar>& state, VisualComponent* panel);
// The institutional amounts (index bars only): `field` against max and min.
void PaintAmountChart(const ChartState<BigKBar>& state, VisualComponent* panel, double BigKBar::*field, float max,
                      float min);
template<class Bar> void PaintAtrChart(const ChartState<Bar>& state, VisualComponent* panel);
template<class Bar> void PaintBiasChart(const ChartState<Bar>& state, VisualComponent* panel);
template<class Bar> void PaintBreakoutChart(const ChartState<Bar>& state, VisualComponent* panel);
template<class Bar> void PaintRealtime(const ChartState<Bar>& state, VisualComponent* panel);
template<class Bar> void PaintRealtimeVolume(const ChartState<Bar>& state, VisualComponent* panel);

// A label of the volume axis: "%d", with the unit text where asked.
std::string VolumeAxisLabel(int32_t value, bool unit);
// A label of the amount axes (an amount in thousands).
std::string AmountAxisLabel(double thousands);
// Red above the reference price, green below, white at it.
GLColor RealtimePriceColor(float price, float referencePrice);

// The sub-chart dispatcher of a screen: the painter of the current kind,
// through the screen's own painter operations. Kinds 5 to 7 draw only on
// the index screens.
template<class Screen>
void DispatchSubChart(Screen& screen, int32_t kind, VisualComponent* panel)
{
    switch (kind) {
    case KindVolume: screen.PaintVolumeChart(panel); break;
    case KindKdj: screen.PaintKdjChart(panel); break;
    case KindMacd: screen.PaintMacdChart(panel); break;
    case KindRsi: screen.PaintRsiChart(panel); break;
    case KindDmi: screen.PaintDmiChart(panel); break;
    case KindAtr: screen.PaintAtrChart(panel); break;
    case KindBias: screen.PaintBiasChart(panel); break;
    case KindBreakout: screen.PaintBreakoutChart(panel); break;
    default:
        if constexpr (std::is_same_v<typename std::decay_t<decltype(screen.bars)>::value_type, BigKBar>) {
            if (!screen.variant.institutions)
                break;
            if (kind == KindForeign)
                screen.PaintForeignChart(panel);
            else if (kind == KindInvestment)
                screen.PaintInvestmentChart(panel);
            else if (kind == KindDealer)
                screen.PaintDealerChart(panel);
        }
        break;
    }
}

// The intraday cursor: the index of the minute whose slot lies within half
// a minute of the pointer's x on a chart `width` wide, else the first or
// last minute on the chart when the pointer is beyond it, else -1.
template<class Bar>
int32_t PickRealtimeMinute(const std::vector<Bar>& minutes, int32_t pointerX, int32_t width, int32_t sessionSeconds);

// Where the intraday cursor on a minute stands on a chart of the size.
struct RealtimeCursorPlace {
    int32_t x { -1 };
    int32_t y { -1 }; // -1 when the scale has no span
    float price { 0 };
};
RealtimeCursorPlace PlaceRealtimeCursor(int32_t minuteSlot, float close, const RealtimeScale& scale, int32_t width,
                                        int32_t height, int32_t sessionSeconds);

} // namespace bigk
