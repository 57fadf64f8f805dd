// The Plen induction screen's construction, control binding, layout on
// resize and release, and the compact form.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/Strat2ButtonStrip.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/StripScroll.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>

namespace {

// These index leftButtons and rightButtons, which BindControls fills from the layout names ending
// in 0 and 1, so the values must keep matching that numbering: LeftButton0 belongs to the check
// strip and LeftButton1 to the function strip.
constexpr int32_t kPlenCheckStrip = 0;
constexpr int32_t kPlenFuncStrip = 1;

// A missing control counts as zero position and zero size in these three helpers, so the sums in
// OnResize need no null checks of their own; only writes to a control do.
int32_t PlenTop(const VisualComponent* c) { return c ? c->Top : 0; }
int32_t PlenHeight(const VisualComponent* c) { return c ? c->Height : 0; }
int32_t PlenBottom(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }

// Centres `c` vertically on `on`.
void PlenCentre(VisualComponent* c, const VisualComponent* on)
{
    // Integer division drops half pixels. With `on` at Top 100 and 40 high, a control 20 high
    // lands at 110; one 60 high starts above it, at 90. If either pointer is null nothing moves.
    if (c && on)
        c->Top = on->Top + (on->Height - c->Height) / 2;
}

} // namespace

// Entries stand in the order of TopicSlotIndex, from kKamaLongSlot at 0 to kVe2Slot at 7.
// Reordering one without the other would pair a slot with the wrong topic.
const char* const AnalysePlenInductionUI::kTopicPrefixes[kTopicSlots] = {
    "/topic/turnoverKamaDaily.", "/topic/turnoverKamaShortDaily.", "/topic/infantryDaily.",
    "/topic/infantryShortDaily.", "/topic/poolHistoryDaily.",      "/topic/poolEmptyHistoryDaily.",
    "/topic/VE1.",                "/topic/VE2.",
};

// `owner` is kept as a plain pointer and not owned, so the page frame has to outlive the screen;
// CurrentCode copes with a null one.
AnalysePlenInductionUI::AnalysePlenInductionUI(ViewPageframeUI* owner, const char* className)
    : CustomUI(className), pageFrame(owner)
{
    // One legend document per indicator kind. OnRelease resets these pointers, so a screen that
    // has been released holds null entries here.
    for (auto& doc : titleDocs)
        doc = std::make_unique<HTMLDocument>();
    SetChainSteps();
}

// The feed holds go with m_feeds; the documents were freed by the release.
AnalysePlenInductionUI::~AnalysePlenInductionUI() = default;

// Passes its own class name up to CustomUI; the layout file and the 30-bar window come from the
// virtual overrides. Those overrides do not apply yet while the base constructor runs, so nothing
// called from there may rely on them.
AnalysePlenInductionMiniUI::AnalysePlenInductionMiniUI(ViewPageframeUI* owner)
    : AnalysePlenInductionUI(owner, "AnalysePlenInductionMiniUI")
{
}

// Both destructors are defined in the source file because the header only forward-declares
// HTMLDocument and UI_ScrollCtrl. Destroying the base's unique_ptr members needs the complete
// types, which are included here.
AnalysePlenInductionMiniUI::~AnalysePlenInductionMiniUI() = default;

// The region calls pass the member pointers that BindControls fills, so they have to come after
// it; before it each pointer is null and no region would be registered.
void AnalysePlenInductionUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    if (itemListPanel && scrollBar1)
        AddScrollRegion(itemListPanel, scrollBar1);
    // The two main charts and the indicator panel all register with the same bar, since they show
    // the same window of bars. The signal list above has its own bar.
    for (VisualComponent* region : { chartPanel, volumePanel, fullChartPanel })
        if (region && scrollBar0)
            AddWheelRegion(region, scrollBar0);
    // Both halves of a lower panel register with that panel's own bar, so each of the three panels
    // keeps its own position.
    for (int32_t i = 0; i < kLowerPanels; ++i)
        for (VisualComponent* region : { mainPanels[size_t(i)], subPanels[size_t(i)] })
            if (region && multiScrollBars[size_t(i)])
                AddWheelRegion(region, multiScrollBars[size_t(i)]);
}

// Every name is looked up; a layout lacking one leaves its member null and
// each use checks it.
void AnalysePlenInductionUI::BindControls()
{
    // The typed lookups below build on this one through dynamic_cast. A control that exists under
    // the name but has another type therefore yields null, just like a name the layout lacks.
    auto any = [this](const std::string& name) { return BindControl(*this, name); };
    auto button = [&](const std::string& name) { return dynamic_cast<VCButton*>(any(name)); };
    auto bar = [&](const std::string& name) { return dynamic_cast<VCScrollBar*>(any(name)); };
    auto list = [&](const std::string& name) { return dynamic_cast<VCListBox*>(any(name)); };
    auto check = [&](const std::string& name) { return dynamic_cast<VCCheckBox*>(any(name)); };

    bgPanel = any("BgPanel");
    multiChartPanel = any("MultiChartPanel");
    seperatePanel = any("SeperatePanel");
    seperatePanel1 = any("SeperatePanel1");
    seperatePanel2 = any("SeperatePanel2");
    filterPanel = any("FilterPanel");
    funcOpenButton = button("FuncOpenButton");
    openButton = button("OpenButton");
    scrollBar1 = bar("ScrollBar1");
    chartPanel = any("ChartPanel");
    fullChartPanel = any("FullChartPanel");
    volumePanel = any("VolumePanel");
    trianglePanel = any("TrianglePanel");
    numLabel = any("NumLabel");
    dateLabel = any("DateLabel");
    markLabel = any("MarkLabel");
    triggerButton = button("TriggerButton");
    xPanel = any("XPanel");
    yPanel = any("YPanel");
    xLabel = any("XLabel");
    yLabel = any("YLabel");
    supportPanel = any("SupportPanel");
    supportLabel = any("SupportLabel");
    noDataLabel = any("NoDataLabel");
    scrollBar2 = bar("ScrollBar2");
    fullBasePanel = any("FullBasePanel");
    subDescriptionViewer0 = dynamic_cast<VCHTMLViewer*>(any("SubDescriptionViewer0"));
    subDescriptionViewer1 = dynamic_cast<VCHTMLViewer*>(any("SubDescriptionViewer1"));
    scrollBar3 = bar("ScrollBar3");
    boardPanel = any("BoardPanel");
    triggerPanel = any("TriggerPanel");
    linePanel = any("LinePanel");
    triggerLabel = any("TriggerLabel");
    nameLabel = any("NameLabel");
    scoutLabel = any("ScoutLabel");
    timeLabel = any("TimeLabel");
    messageLabel = any("MessageLabel");
    priceLabel = any("PriceLabel");
    stateLabel = any("StateLabel");
    decLabel = any("DecLabel");
    noneLabel = any("NoneLabel");
    mNumLabel = any("MNumLabel");
    mDateLabel = any("MDateLabel");
    // All of these start hidden. The casts are needed because a braced list in a range-for must
    // have a single element type. ScrollBar2 and ScrollBar3 are hidden too, yet OnResize still
    // uses them as the scroll targets of the check strip and the function strip.
    for (VisualComponent* c : { trianglePanel, numLabel, dateLabel, markLabel, static_cast<VisualComponent*>(triggerButton),
                                xPanel, yPanel, xLabel, yLabel, supportPanel, supportLabel, noDataLabel,
                                static_cast<VisualComponent*>(scrollBar2), fullBasePanel,
                                static_cast<VisualComponent*>(subDescriptionViewer0),
                                static_cast<VisualComponent*>(subDescriptionViewer1),
                                static_cast<VisualComponent*>(scrollBar3), boardPanel, triggerPanel, linePanel,
                                triggerLabel, nameLabel, scoutLabel, timeLabel, messageLabel, priceLabel, stateLabel,
                                decLabel, noneLabel, mNumLabel, mDateLabel })
        ShowControl(c, false);

    // The handlers capture `this`, as do all those set below, so they must not be called once the
    // screen is destroyed. The three panels share the pointer handlers, which receive the control
    // to tell them apart; only the painter differs.
    for (VisualComponent* chart : { chartPanel, fullChartPanel, volumePanel }) {
        if (!chart)
            continue;
        chart->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) { OnChartPointerMoved(c, x, y); };
        chart->DoubleClickHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnChartDoubleClick(c, x, y);
        };
        if (chart == volumePanel)
            chart->PaintHandler = [this](VisualComponent* c) { PaintIndicatorPanel(c); };
        else
            chart->PaintHandler = [this](VisualComponent* c) { PaintMainChart(c); };
    }
    // The loop index is both the layout number and the array slot, so i = 2 stores
    // SelectMainButton2 in selectMainButtons[2]. The handlers are shared by the three rows and are
    // handed the sender to find its row.
    for (int32_t i = 0; i < kLowerPanels; ++i) {
        const size_t k = size_t(i);
        selectMainButtons[k] = button(screen_kit::Numbered("SelectMainButton%d", i));
        selectSubButtons[k] = button(screen_kit::Numbered("SelectSubButton%d", i));
        mainPanels[k] = any(screen_kit::Numbered("MainPanel%d", i));
        subPanels[k] = any(screen_kit::Numbered("SubPanel%d", i));
        multiScrollBars[k] = bar(screen_kit::Numbered("MultiScrollBar%d", i));
        if (selectMainButtons[k])
            selectMainButtons[k]->ClickHandler = [this](VisualComponent* b) { OnSelectMainButton(b); };
        if (selectSubButtons[k])
            selectSubButtons[k]->ClickHandler = [this](VisualComponent* b) { OnSelectSubButton(b); };
        if (mainPanels[k])
            mainPanels[k]->PaintHandler = [this](VisualComponent* c) { PaintMainPanel(c); };
        if (subPanels[k])
            subPanels[k]->PaintHandler = [this](VisualComponent* c) { PaintSubPanel(c); };
        if (multiScrollBars[k])
            multiScrollBars[k]->ChangeHandler = [this](VisualComponent* b, const VCHandlerArgs&) {
                OnPanelScrollChanged(b);
            };
    }
    for (int32_t i = 0; i < 2; ++i) {
        listBoxes[size_t(i)] = list(screen_kit::Numbered("ListBox%d", i));
        if (listBoxes[size_t(i)])
            listBoxes[size_t(i)]->MouseDownHandler = [this](VisualComponent* l, int32_t, int32_t, int32_t) {
                OnPanelListPressed(l);
            };
    }
    fullButton = button("FullButton");
    if (fullButton)
        fullButton->ClickHandler = [this](VisualComponent*) { OnFullButton(); };
    // The boxes themselves stay hidden: the user works on checkPanel, whose press, drag, release
    // and paint are hooked below, while OnResize measures the boxes for that strip.
    for (int32_t i = 0; i < kCheckBoxes; ++i) {
        VCCheckBox* box = check(screen_kit::Numbered("BitCheckBox%d", i));
        bitCheckBoxes[size_t(i)] = box;
        ShowControl(box, false);
        if (box)
            box->ClickHandler = [this](VisualComponent*) { ApplyBitCheckBoxes(); };
    }
    checkPanel = any("CheckPanel");
    screen_kit::HookStrip(
        checkPanel, [this](int32_t x, int32_t y) { OnCheckStripPress(x, y); },
        [this](int32_t x, int32_t y) { OnCheckStripDrag(x, y); },
        [this](int32_t x, int32_t y) { OnCheckStripRelease(x, y); },
        [this](VisualComponent* c) { PaintCheckStrip(c); });
    scrollBar0 = bar("ScrollBar0");
    if (scrollBar0)
        scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnMainScrollChanged(); };
    // All 15 buttons are bound and hidden, but OnResize lays out the strip from index 1, so
    // FuncButton0 never becomes an item of it.
    for (int32_t i = 0; i < kIndicatorKinds; ++i) {
        VCButton* b = button(screen_kit::Numbered("FuncButton%d", i));
        funcButtons[size_t(i)] = b;
        ShowControl(b, false);
        if (b)
            b->ClickHandler = [this](VisualComponent* sender) { SelectFuncButton(sender); };
    }
    funcPanel = any("FuncPanel");
    screen_kit::HookStrip(
        funcPanel, [this](int32_t x, int32_t y) { OnFuncStripPress(x, y); },
        [this](int32_t x, int32_t y) { OnFuncStripDrag(x, y); },
        [this](int32_t x, int32_t y) { OnFuncStripRelease(x, y); },
        [this](VisualComponent* c) { PaintFuncStrip(c); });
    // Index 0 serves the check strip and index 1 the function strip. The arrows start hidden.
    for (int32_t i = 0; i < 2; ++i) {
        leftButtons[size_t(i)] = button(screen_kit::Numbered("LeftButton%d", i));
        rightButtons[size_t(i)] = button(screen_kit::Numbered("RightButton%d", i));
        ShowControl(leftButtons[size_t(i)], false);
        ShowControl(rightButtons[size_t(i)], false);
        if (leftButtons[size_t(i)])
            leftButtons[size_t(i)]->ClickHandler = [this](VisualComponent* b) { OnLeftButton(b); };
        if (rightButtons[size_t(i)])
            rightButtons[size_t(i)]->ClickHandler = [this](VisualComponent* b) { OnRightButton(b); };
    }
    funcSelectButton = button("FuncSelectButton");
    if (funcSelectButton)
        funcSelectButton->ClickHandler = [this](VisualComponent*) { OnFuncSelectButton(); };
    funcListBox = list("FuncListBox");
    ShowControl(funcListBox, false);
    if (funcListBox)
        funcListBox->MouseDownHandler = [this](VisualComponent* l, int32_t, int32_t, int32_t) { OnFuncListPressed(l); };
    strategyButton = button("StrategyButton");
    if (strategyButton)
        strategyButton->ClickHandler = [this](VisualComponent*) { OnStrategyButton(); };
    strategyListBox = list("StrategyListBox");
    if (strategyListBox)
        strategyListBox->MouseDownHandler = [this](VisualComponent* l, int32_t, int32_t, int32_t) {
            SelectStrategy(l);
        };
    itemListPanel = any("ItemListPanel");
    if (itemListPanel)
        itemListPanel->PaintHandler = [this](VisualComponent* c) { PaintSignalList(c); };
    for (int32_t i = 0; i < 2; ++i) {
        filterButtons[size_t(i)] = button(screen_kit::Numbered("FilterButton%d", i));
        if (filterButtons[size_t(i)])
            filterButtons[size_t(i)]->ClickHandler = [this](VisualComponent* b) { SelectViewMode(b); };
    }
    // These buttons react to the mouse-up event, unlike the filter buttons above, which use the
    // click handler. The bound comes from the array, so resizing it in the header also changes how
    // many names are looked up.
    for (int32_t i = 0; i < int32_t(logButtons.size()); ++i) {
        logButtons[size_t(i)] = button(screen_kit::Numbered("LogButton%d", i));
        if (logButtons[size_t(i)])
            logButtons[size_t(i)]->MouseUpHandler = [this](VisualComponent* b, int32_t, int32_t, int32_t) {
                SelectLogButton(b);
            };
    }
    for (int32_t i = 0; i < int32_t(checkBoxes.size()); ++i) {
        checkBoxes[size_t(i)] = check(screen_kit::Numbered("CheckBox%d", i));
        if (checkBoxes[size_t(i)])
            checkBoxes[size_t(i)]->ClickHandler = [this](VisualComponent* b) { OnCheckBox(b); };
    }
}

// The order matters at the end: the description viewers may be showing one of titleDocs, so they
// go back to their own documents before those are freed. Otherwise a viewer could keep a pointer
// to a deleted document.
void AnalysePlenInductionUI::OnRelease()
{
    m_feeds.ReleaseAll();
    bars.clear();
    for (VCHTMLViewer* viewer : { subDescriptionViewer0, subDescriptionViewer1 })
        screen_kit::RestoreOwnDocument(viewer);
    for (auto& doc : titleDocs)
        doc.reset();
}

// Created on first use and owned by funcScrollCtrl; callers get a borrowed pointer. It is separate
// from the base class's controller, which OnResize gives to the check strip, so the two strips
// scroll independently.
UI_ScrollCtrl* AnalysePlenInductionUI::GetFuncScrollCtrl()
{
    // The screen's own deceleration and overscroll.
    if (!funcScrollCtrl)
        funcScrollCtrl = MakeScrollCtrl();
    return funcScrollCtrl.get();
}

void AnalysePlenInductionUI::OnResize(int32_t width, int32_t height)
{
    // Before loading, the controls are not bound and there is nothing to place.
    if (!IsLoaded())
        return;
    // This has to run first: the bottom edge read from bgPanel on the next line is what the list,
    // the lower panels and the bottom bar are measured from.
    FitPageToArea(*this, bgPanel, width, height);
    const int32_t bottom = PlenBottom(bgPanel);

    // The list view and the lower panels reach down to the bottom.
    for (VisualComponent* c : { itemListPanel, static_cast<VisualComponent*>(scrollBar1), multiChartPanel })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    // The remainder of the division stays unused below the last row: a height of 601 gives three
    // rows of 200 and one spare pixel.
    const int32_t rowHeight = PlenHeight(multiChartPanel) / kLowerPanels;
    const int32_t gap = PlenHeight(seperatePanel2), d = PlenHeight(mDateLabel);
    const int32_t top = PlenTop(multiChartPanel);
    for (int32_t i = 0; i < kLowerPanels; ++i) {
        const size_t k = size_t(i);
        const int32_t o = i * rowHeight;
        // The height left for the two plots of a row, split 3 to 2. With a row of 200, a scroll
        // bar of 10, a gap of 5 and a date label of 10, it is 200 - 2 * 25 = 150, so the main plot
        // gets 90 and the lower one 60. In a very low row it turns negative, and the heights are
        // held at 0.
        const int32_t free = rowHeight - 2 * (PlenHeight(multiScrollBars[k]) + gap + d);
        if (selectMainButtons[k])
            selectMainButtons[k]->Top = top + o;
        if (mainPanels[k]) {
            mainPanels[k]->Top = top + gap + o;
            mainPanels[k]->Height = std::max(0, free * 3 / 5);
        }
        // Read back from the control, so the positions below follow the clamped height. In the
        // example above, relative to the row's top, the lower button sits at 115, the lower plot
        // at 120 and the scroll bar at 185.
        const int32_t mainHeight = PlenHeight(mainPanels[k]);
        if (selectSubButtons[k])
            selectSubButtons[k]->Top = top + gap + mainHeight + 2 * d + o;
        if (subPanels[k]) {
            subPanels[k]->Top = top + 2 * gap + mainHeight + 2 * d + o;
            subPanels[k]->Height = std::max(0, free * 2 / 5);
        }
        if (multiScrollBars[k])
            multiScrollBars[k]->Top = top + 2 * gap + mainHeight + PlenHeight(subPanels[k]) + 2 * d + o +
                                      multiScrollBars[k]->Height / 2;
        ZoomLowerPanel(i, 0);
    }

    // The bottom bar, the function strip and the two halves of the main area.
    if (filterPanel) {
        // The main area is stacked from the bottom up: the filter bar first, then the function
        // strip on top of it, and only then the space left for the charts.
        filterPanel->Top = bottom - filterPanel->Height;
        PlenCentre(scrollBar0, filterPanel);
    }
    if (funcPanel) {
        funcPanel->Top = PlenTop(filterPanel) - funcPanel->Height;
        PlenCentre(leftButtons[kPlenFuncStrip], funcPanel);
        PlenCentre(rightButtons[kPlenFuncStrip], funcPanel);
    }
    // The space shared by the chart and the indicator panel, without the separator and the full
    // button. With the strip at 500, the chart at 50, a separator of 10 and a button of 20, it is
    // 420: the indicator panel gets 210, and the chart 210 less the height of XPanel.
    const int32_t area =
        PlenTop(funcPanel) - (PlenTop(chartPanel) + PlenHeight(seperatePanel) + PlenHeight(fullButton));
    if (volumePanel)
        volumePanel->Height = std::max(0, area / 2);
    if (chartPanel)
        chartPanel->Height = std::max(0, area / 2 - PlenHeight(xPanel));
    // Room for the date label and the full button is kept under the chart. The indicator panel
    // then ends exactly at the function strip when DateLabel and XPanel are equally high.
    if (seperatePanel)
        seperatePanel->Top = PlenBottom(chartPanel) + PlenHeight(dateLabel) + PlenHeight(fullButton);
    if (checkPanel) {
        checkPanel->Top = PlenTop(seperatePanel) - checkPanel->Height;
        PlenCentre(leftButtons[kPlenCheckStrip], checkPanel);
        PlenCentre(rightButtons[kPlenCheckStrip], checkPanel);
    }
    if (volumePanel)
        volumePanel->Top = PlenBottom(seperatePanel);
    if (funcSelectButton) {
        funcSelectButton->Top = PlenBottom(seperatePanel);
        PlenCentre(funcOpenButton, funcSelectButton);
        if (funcListBox) {
            funcListBox->Top = PlenBottom(funcSelectButton);
            // As high as all its rows together: 14 items of 20 pixels give 280, and an empty list
            // gets height 0.
            funcListBox->Height = int32_t(funcListBox->Items.size()) * funcListBox->ItemHeight;
        }
    }

    // The enlarged chart.
    if (fullBasePanel)
        fullBasePanel->Height = std::max(0, PlenTop(filterPanel) - fullBasePanel->Top);
    // Leaves room for the full button and the x axis above the filter bar. With the bar at 550,
    // the chart at 40, a button of 20 and an axis of 15, the height is 475.
    if (fullChartPanel)
        fullChartPanel->Height =
            std::max(0, PlenTop(filterPanel) - (fullChartPanel->Top + PlenHeight(fullButton) + PlenHeight(xPanel)));
    if (fullButton) {
        // Visibility of fullBasePanel is the sign that the chart is enlarged. The button then
        // rests on the filter bar instead of the separator, and the check strip moves along with
        // it.
        const bool full = fullBasePanel && fullBasePanel->Visible;
        fullButton->Top = (full ? PlenTop(filterPanel) : PlenTop(seperatePanel)) - fullButton->Height;
        if (checkPanel)
            checkPanel->Top = fullButton->Top;
    }
    // The boxes go to the vertical middle of the indicator panel, so its top and height must
    // already be final.
    for (VCCheckBox* box : checkBoxes)
        if (box)
            box->Top = PlenTop(volumePanel) + PlenHeight(volumePanel) / 2;
    if (seperatePanel1)
        seperatePanel1->Height = PlenHeight(bgPanel);

    // Applies the current view mode again by passing in its own button. The clamp keeps the index
    // within the two filter buttons whatever viewMode holds.
    SelectViewMode(filterButtons[size_t(std::clamp(viewMode, 0, 1))]);
    // A panel 600 wide showing 60 bars gives 10 pixels a bar. With no visible bars the old width
    // stays, which also avoids dividing by zero.
    if (visibleBarCount > 0 && chartPanel)
        barWidth = float(chartPanel->Width) / float(visibleBarCount);
    ComputeScales();
    RefreshLatestTitle();
    LayoutShownPoints();

    // A positive result means the strip is wider than its panel and can scroll; otherwise the
    // controller gets no target.
    const int32_t checkMax =
        button_strip::MeasureBoxes(checkStrip, bitCheckBoxes.data(), bitCheckBoxes.size(), checkPanel, scrollBar2);
    CustomUI::GetScrollCtrl()->SetTarget(checkMax > 0 ? scrollBar2 : nullptr);

    // The strip takes the 14 buttons from index 1 on. The spacing argument is a quarter of the
    // left arrow's width, 10 for an arrow of 40, and 0 when the layout has no arrow.
    const int32_t funcMax = button_strip::LayOutButtons(
        funcStrip, funcButtons.data() + 1, size_t(kIndicatorKinds - 1),
        leftButtons[kPlenFuncStrip] ? leftButtons[kPlenFuncStrip]->Width / 4 : 0, scrollBar3,
        funcPanel ? funcPanel->Width : 0);
    GetFuncScrollCtrl()->SetTarget(funcMax > 0 ? scrollBar3 : nullptr);
    // Uses the fitted size of bgPanel rather than the width and height passed in.
    if (bgPanel)
        SetClientSize(bgPanel->Width, bgPanel->Height);
}

std::string AnalysePlenInductionUI::CurrentCode() const
{
    // Without a page frame the code is an empty string, so callers have to expect one.
    return pageFrame ? pageFrame->CurrentCode() : std::string();
}

GameCenter* AnalysePlenInductionUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

// Index into `bars` of the window's left edge. A negative scroll position counts as 0, as does a
// missing bar; there is no upper limit here, so callers must check the index against the number of
// bars.
int32_t AnalysePlenInductionUI::FirstVisibleBar() const { return scrollBar0 ? std::max(0, scrollBar0->Position) : 0; }
