#pragma once

#include "chart/BondBar.h"
#include "screens/convertiblebond/BondBarLoading.h"
#include "screens/convertiblebond/BondChartBase.h"
#include "screens/convertiblebond/BondLoadChain.h"
#include "ui/CustomUI.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class HTMLDocument;
class VCButton;
class ViewPageframeUI;
class VisualComponent;
struct UIMessage;

// The design the two bond chart screens (the convertible-bond analysis and
// the bond K-line induction) run alike: the loading chain stepped by the
// frame update, the page frame's notices and the chain's replies, the bond's
// quote subscription, the bars with today's bar from the quotes, the
// crosshair's selection at the pointer, the lower panel's kind buttons and
// the upper panel's kind list, and the kind documents the legends lay out.
// What differs (the bond card, the bond tabs, the ranges and the painters)
// the screens fill in through the hooks below.
// Threads: main thread only (frame update, UI messages, control events).
class BondChartScreen : public CustomUI, public BondChartBase {
public:
    // `kinds` indicator kinds, each with a lower-panel button
    // "FuncButton<n>" and a legend document; bars of `form`.
    BondChartScreen(const char* className, ViewPageframeUI* pageFrame, size_t kinds, bondbars::BarForm form);
    ~BondChartScreen() override;

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    // Bar slots a rebuild shows.
    virtual int32_t BarsPerView() const { return 60; }

    // -- bars
    // The bars from the data center's lists, the held bond's prices merged
    // in, today's bar from the quotes.
    void BuildBars();
    // Builds the bars and their indicators and opens the window of the
    // newest BarsPerView() bars.
    void RebuildChart();
    // The held bond's candles merged into the bars.
    void MergeBondCandles();
    // The legend of the newest bar, unless the crosshair holds an older one.
    void ShowLastBarLegend();

    // -- scrolling and the crosshair
    void OnBarScroll();
    void OnChartPointerMove(int32_t x, int32_t y);
    // Starts the crosshair at the pointer, or ends it.
    void OnChartDoubleClick(int32_t x, int32_t y);

    // -- the kind pickers
    // A press on a lower-panel kind button: it goes down, the others up.
    void OnKindButtonClick(VisualComponent* button);
    // Index into kindButtons of the button of `kind`; 0 without one.
    int32_t FindKindButton(int32_t kind) const;
    void OnKindSelectClick();
    // The kind list's row becomes the upper panel's kind.
    void OnKindListChoose();

    // -- helpers
    HTMLDocument* KindDocument(int32_t kind) const;

    // -- hooks the screens fill in
    // The chosen bond's card (and, where the screen has them, its flags).
    virtual void BuildDescriptionCards() = 0;
    // Today's bar from the quotes.
    virtual void UpdateTodayBar() = 0;
    // The value ranges of the bars in view.
    virtual void UpdateScales() = 0;
    // The crosshair at the bar under the pointer.
    virtual void SelectBarAtPointer() = 0;
    // The legends of bars[index] (a valid index), against the bar before it.
    virtual void BuildCandleLegend(int32_t index) = 0;

    // -- the lower panel's kind buttons "FuncButton0" on (not owned; null
    // where the layout lacks one) and one legend document a kind
    std::vector<VCButton*> kindButtons;
    std::vector<std::unique_ptr<HTMLDocument>> kindDocuments;

    // -- data
    std::vector<BondBar> bars; // oldest first
    // The bond whose candles and quote the screen holds; empty for none.
    std::string selectedBondId;
    bool keepPosition { false };
    int32_t pointerX { 0 }, pointerY { 0 };
    int32_t crosshairX { 0 }, crosshairY { 0 };
    bool selectionActive { false };
    // The crosshair's slot in view; -1 for none.
    int32_t selectedOffset { -1 };
    // Index into `bars` of the bar whose legend the next update builds, -1
    // for none; an index survives a rebuild that moves the bars.
    int32_t pendingLegendBar { -1 };
    // The chosen bond's live quote (last = its price after the session rules).
    bondbars::BondDayQuote bondQuote;
    // The loading chain; its last step is the screen's own (TakeLastStep).
    BondLoadChain chain;

protected:
    void StepChain(float dt);
    void ClickKindButtonOf(int32_t kind);
    // Fits the page to `width` x `height` and splits the height above the
    // kind strip 2 : 3 between the chart and the indicator panel, the filter
    // bar at the bottom and the kind picker between the two; the `full`
    // panels (null where the layout has none) follow their filter bar,
    // chart panel and indicator panel. Then the slot width, the ranges and
    // the legend follow, and the kind strip is laid out again.
    void LayOutPanels(int32_t width, int32_t height, VisualComponent* fullFilter, VisualComponent* fullChart,
                      VisualComponent* fullVolume);
    // The crosshair's marks at the bar of selectedOffset, `slotWidth` apart,
    // labelled with the bar's `date`, over prices from `top` to `bottom`.
    void SelectCandle(std::string BondBar::*date, float slotWidth, float top, float bottom);

    // Every control name the screen's handlers use (reported when missing),
    // and the binding of them, its handlers and its wheel regions.
    virtual const std::vector<std::string>& ControlNames() const = 0;
    virtual void BindControls() = 0;
    // The screen's own step at the end of the loading chain: true when it
    // asked for a reply the chain waits for.
    virtual bool TakeLastStep(GameCenter& center) = 0;
    // A message of the screen's own; true when it took it whole.
    virtual bool TakeOwnMessage(const UIMessage& message, int32_t result, bool& handled) = 0;
    // The screen shown again, and a new stock on the page.
    virtual void ReloadShown() = 0;
    virtual void ReloadStock() = 0;
    // Drops the chosen bond's record.
    virtual void ForgetBond() = 0;
    // The kind a lower-panel button stands for.
    virtual int32_t KindOfButton(const VCButton& button) const = 0;
    // The legend of one kind, for a screen that builds them on demand.
    virtual void BuildKindLegend(int32_t) { }
    // The slot width after the window of VisibleSlots() slots changed.
    virtual void FitSlotWidth() = 0;
    // The bar slots in view and the lower and the upper panel's kinds, which
    // each screen's chart code keeps under its own names.
    virtual int32_t& VisibleSlots() = 0;
    virtual int32_t& LowerKind() = 0;
    virtual int32_t& UpperKind() = 0;

private:
    bondbars::BarForm m_form;
};
