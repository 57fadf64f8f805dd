#pragma once

#include "chart/DailyCandles.h"
#include "ui/CustomUI.h"

#include <cstdint>
#include <string>
#include <vector>

class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
struct VCHandlerArgs;

// A grid label of a candle chart's price scale: its text and offset below
// the chart's top.
struct CandlePriceTick {
    std::string text;
    int32_t offset { 0 };
};

// A stock page drawn as a candle chart over a scroll bar, beside a detail
// list: the controls such pages name alike, the visible window that new bars
// reset and the wheel zooms, the crosshair a double-click turns on at the
// pointer (and off again) and that then follows the pointer, and the candle
// drawing. The page keeps its own bars, scales and texts. Main thread only.
class CandlePageUI : public CustomUI {
public:
    static constexpr int32_t kDefaultVisible = 60;

    using CustomUI::CustomUI;

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float steps) override;

    void OnChartMouseMove(int32_t x, int32_t y);
    void OnChartDoubleClick(int32_t x, int32_t y);

    // Price range and labels of the visible window.
    virtual void Rescale() = 0;
    virtual void PaintChart(VisualComponent* panel) = 0;
    virtual void PaintDetailCell(VisualComponent* list, const VCHandlerArgs& args) = 0;
    virtual float PriceY(float price, float height) const = 0;

    // The visible window: first bar (the scroll position, held in range) and
    // the count shown.
    int32_t FirstVisible() const;
    int32_t VisibleBars() const;
    // Centre of visible slot i from the chart's left edge.
    float SlotCentre(int32_t i) const { return (float(i) + 0.5f) * slotWidth + 0.00005f; }

    VCScrollBar* ScrollBar() const { return m_scrollBar; }

    int32_t visibleCount { kDefaultVisible };
    float slotWidth { 0 };
    bool crosshairOn { false };
    int32_t pointerX { 0 };
    int32_t pointerY { 0 };
    int32_t crossX { -1 };
    int32_t crossY { -1 };

protected:
    // How many bars the page holds.
    virtual int32_t BarTotal() const = 0;
    // The window after a wheel turn of `steps` (the page holds bars).
    virtual daily_candles::Window ZoomedWindow(float steps) const = 0;
    // Whether visible slot i lies in the chart.
    virtual bool SlotUsed(int32_t i) const = 0;
    // The candle of bar `index`.
    virtual daily_candles::Day CandleDay(int32_t index) const = 0;
    // Puts the crosshair on the bar under the pointer.
    virtual void PlaceAtPointer() = 0;
    // A double-click took the crosshair away: the texts go back to the newest bar.
    virtual void ShowNewestTexts() = 0;
    // Sizes the parts of the page down to `bottom`.
    virtual void LayOut(int32_t bottom) = 0;
    // The page shown again: its bars, texts and timers start over.
    virtual void StartOver() = 0;

    // A bar's candle with its 5-, 20- and 60-day averages and date mark.
    template<typename Bar>
    static daily_candles::Day CandleOf(const Bar& bar, const std::string& mark)
    {
        daily_candles::Day day;
        day.open = bar.open;
        day.high = bar.high;
        day.low = bar.low;
        day.close = bar.close;
        day.averages[0] = bar.ma5;
        day.averages[1] = bar.ma20;
        day.averages[2] = bar.ma60;
        day.mark = &mark;
        return day;
    }

    // Back to the default window with the crosshair off; the empty label
    // reads "loading" with a stock and "no data" without.
    void ResetWindow(bool withStock);
    // The newest `count` bars in view, the crosshair off.
    void ShowNewestBars(int32_t count);
    // `visible` bars from the scroll bar's `position`, which goes up to
    // `lastPosition`.
    void SetWindow(int32_t visible, int32_t lastPosition, int32_t position);
    // The pointer at (x, y) and the crosshair on the bar under it.
    void MoveCrosshair(int32_t x, int32_t y);
    // The slot width of the window across the chart panel.
    void FitSlots();

    // The control `name` of the layout, bound to the page and hidden when
    // `hide`; null when the layout has none, or none of that kind.
    VisualComponent* BindPart(const char* name, bool hide);
    template<typename Control>
    void Bind(Control*& control, const char* name, bool hide)
    {
        control = dynamic_cast<Control*>(BindPart(name, hide));
    }

    // -- drawing
    void StampLabel(VCLabel* label, int32_t left, int32_t top, const std::string& text);
    void DrawEmpty(int32_t left, int32_t top, int32_t width, int32_t height);
    // The crosshair's date box under a control, held within the panel's edges.
    void DrawCrossDate(VisualComponent* under, int32_t panelLeft, int32_t panelWidth);
    // The grid lines and price labels of `ticks` across the chart.
    void DrawPriceGrid(VisualComponent* panel, const std::vector<CandlePriceTick>& ticks);
    // Candles, averages and date marks of the window on `panel`.
    daily_candles::Chart DrawCandleBars(VisualComponent* panel) const;
    // The labels of the highest high and the lowest low (visible bars), and
    // the crosshair.
    void DrawMarks(const daily_candles::Chart& chart, int32_t highest, int32_t lowest);
    daily_candles::Crosshair Cross() const;

    // The legal page draws a body narrower than a pixel as one pixel.
    bool thinBodiesOnePixel { false };

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_chartPanel { nullptr };
    VisualComponent* m_bigBasePanel { nullptr };
    VisualComponent* m_bigPanel { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    VCHTMLViewer* m_descriptionViewer { nullptr };
    VisualComponent* m_detailBasePanel { nullptr };
    VCListBox* m_detailListBox { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VisualComponent* m_yPanel { nullptr };
    VCLabel* m_yLabel { nullptr };
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VCLabel* m_markLabel { nullptr };
    VisualComponent* m_trianglePanel { nullptr };
    VCLabel* m_emptyLabel { nullptr };
    VCHTMLViewer* m_largeNameLabel { nullptr };
};
