#pragma once

#include "screens/pageframe/InductionLayoutControls.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"
#include "ui/StripItem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class HTMLDocument;
class VCCheckBox;
class VCHTMLViewer;
class ViewPageframeUI;

// A breakout mark of the chart: the bar it sits on (index into the series),
// the price it points at and its direction (-1 high, +1 low, 0 other).
struct HighLowMarker {
    float barIndex { 0 };
    float price { 0 };
    float direction { 0 };
};

// What the services' daily K-line induction screens of the page frame's
// stock share: the layout's common controls and the two description
// viewers, the stock and data center they read, the window over the bars,
// the breakout marks with resistance and support, the price range, the
// pointer and the legend documents the second viewer lays out in turn.
// Each screen keeps its own bars, chain and painters. Owned by its page
// frame; main thread only (frame update, UI messages, control events and
// painting).
class InductionChartScreen : public CustomUI, protected InductionLayoutControls {
public:
    static constexpr int32_t kFilters = 3;
    static constexpr int32_t kFewestBars = 10;

    ~InductionChartScreen() override;

    // Binds the controls, then the signal list and the charts scroll.
    void OnCreate(UICreateContext& context) override;
    // While shown: a stock shown starts over, a quote merges today's bar;
    // the rest goes to TakeMessage.
    void OnMessage(UIMessage& message, bool& handled) override;
    // The wheel zooms the window; a shown cursor moves to the bar under the
    // pointer.
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float delta) override;
    // The window scrolled: short of its end it stays where the user left it.
    void OnWindowScroll();
    // The cursor goes on the bar under the pointer, or, when shown, away.
    void OnChartDoubleClick(int32_t x, int32_t y);
    // A shown cursor follows the pointer.
    void FollowPointer(int32_t x, int32_t y);
    // The cursor on the bar under the pointer, when there is one there.
    void SelectBarAtPointer();
    // The line switches changed: stored, then the scales and legends again.
    virtual void ApplyLineSwitches() = 0;
    // The switch strip: its boxes drawn, dragged sideways and tapped.
    void PaintCheckStrip(VisualComponent* panel);
    void OnCheckStripPress(int32_t x, int32_t y);
    void OnCheckStripDrag(int32_t x, int32_t y);
    void OnCheckStripRelease(int32_t x, int32_t y);
    virtual void PaintChart(VisualComponent* panel) = 0;
    // The sub-charts of "VolumePanel".
    virtual void PaintSubCharts(VisualComponent* panel) = 0;

    ViewPageframeUI* PageFrame() const { return pageFrame; }
    std::string CurrentCode() const;
    // The data center of the window the screen runs in.
    GameCenter* CurrentCenter() const;
    // The first bar of the window: the "ScrollBar0" position, 0 without it.
    int32_t WindowStart() const;
    // Legend document `i`, null out of range or after the release.
    HTMLDocument* Document(int32_t i) const;

    std::vector<HighLowMarker> markers;
    float resistance { 0 };
    float support { 0 };
    float barWidth { 0 };
    int32_t pointerX { 0 }, pointerY { 0 };
    bool userScrolled { false }; // the window stays where the user put it
    bool cursorShown { false };
    int32_t cursorIndex { 0 }; // the cursor's slot in the window
    float priceTop { 0 }, priceBottom { 0 };
    int32_t filterIndex { 0 };
    // The switch strip's boxes: each one's offset in "CheckPanel", its full
    // width (box, gap and caption) and the check box.
    std::vector<StripItem> checkStrip;

protected:
    // `documents` legend documents, made empty.
    InductionChartScreen(const std::string& name, ViewPageframeUI* owner, size_t documents);

    // The data center a chain step asks and, in `code`, the stock it asks
    // for; null without either.
    GameCenter* StepCenter(std::string& code) const;
    // A step of the loading chain: ends without a stock or a data center,
    // else asks through AskStep with the screen's name as the reply tag.
    RequestChain::Outcome RunStep(int32_t step);
    // Step `step` (the screen's own numbering) for the stock `code`: ready
    // when the data center holds its list, else asked for.
    virtual RequestChain::Outcome AskStep(int32_t step, GameCenter& center, const std::string& code,
                                          const std::string& tag) = 0;
    // Empties the series, texts and rows and restarts the chain.
    virtual void ResetData() = 0;
    // The shown stock's own texts dropped when another stock is shown.
    virtual void ForgetStockTexts() { }
    // Today's bar from the page frame's quote; true when the series changed.
    virtual bool MergeTodayBar() = 0;
    // The messages besides the page frame's stock and quote: the chain's
    // replies and the services' own.
    virtual void TakeMessage(UIMessage& message, int32_t result, bool& handled) = 0;
    // How many bars the series holds, and how many the window shows.
    virtual int32_t BarTotal() const = 0;
    virtual int32_t& WindowCount() = 0;
    // The width the wheel over `region` zooms across: the chart's.
    virtual float WheelWidth(const VisualComponent* region) const;
    // Whether a pointer on a slot border picks the bar on its left (else
    // nothing).
    virtual bool BorderPicksLeft() const { return false; }
    // The window's scales and ranges again.
    virtual void Rescale() = 0;
    // The cursor bar's labels; its legend waits for the next frame.
    virtual void MarkCursorBar() = 0;
    // The cursor went: its pending legend dropped, the newest bar's shown.
    virtual void DropCursor() = 0;
    // The newest bar's legend, unless the cursor shows an older one.
    virtual void ShowNewestLegend() = 0;
    // The charts' pointer, double-clicks and painters, the window's scroll
    // bar, and the switch strip with the clicks of its `count` boxes.
    void HookChartWindow(VCCheckBox* const* boxes, size_t count);
    // The window a rebuilt series opens on, `wanted` bars unless the user
    // zoomed or scrolled, then its scales and the newest bar's legend.
    void OpenBarWindow(int32_t wanted);
    // The full-chart button pressed or released: the tall chart in place of
    // the chart and its sub-charts, or back. True for the tall chart.
    bool ShowFullChart();
    // After the switches changed: the ranges again, then the cursor bar's
    // labels or the newest bar's legend.
    void RedrawAfterSwitches();
    // Looks the screen's controls up; the shared ones through BindSharedControls.
    virtual void BindControls() = 0;
    // The layout's common controls and the two description viewers.
    void BindSharedControls();
    float ChartWidth() const;
    // The second viewer takes its own document back before the documents go.
    void ReleaseDocuments();
    // Marks, resistance and support dropped; the viewers and documents emptied.
    void ClearMarksAndTexts();
    // The no-data label while the stock's lists load, or without a stock.
    void ShowLoadingCaption();
    // The legend of the bar the cursor chose, built once in the next frame:
    // `show(bar, previous)` while the bar at window offset `offset` is still
    // `pending` (the series was not rebuilt meanwhile).
    template<typename Bar, typename Show>
    void ShowPendingBar(const std::vector<Bar>& bars, const Bar*& pending, int32_t offset, Show&& show) const
    {
        if (!pending)
            return;
        const int32_t j = WindowStart() + offset;
        const Bar* bar = pending;
        pending = nullptr;
        if (j >= 0 && size_t(j) < bars.size() && bar == &bars[size_t(j)])
            show(*bar, j > 0 ? &bars[size_t(j) - 1] : nullptr);
    }

    ViewPageframeUI* pageFrame { nullptr };
    std::vector<std::unique_ptr<HTMLDocument>> documents;
    VCHTMLViewer* m_subDescriptionViewers[2] {};
};
