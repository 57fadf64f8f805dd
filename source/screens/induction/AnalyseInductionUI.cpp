// The induction screen's construction, control binding, per-frame legend and
// registration with the page frames.
#include "screens/induction/AnalyseInductionUI.h"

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
#include "screens/induction/AnalyseInductionMiniUI.h"
#include "screens/induction/MarketInductionUI.h"
#include "screens/induction/MarketTxfInductionUI.h"
#include "screens/market/MarketZorvaUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/Strat2ButtonStrip.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>

AnalyseInductionUI::AnalyseInductionUI(ViewPageframeUI* owner) : CustomUI("AnalyseInductionUI"), pageFrame(owner)
{
    // Fills every slot up front, so DescriptionDoc gives a document for 0 to 8 from construction
    // until OnRelease empties them.
    for (auto& doc : descriptionDocs)
        doc = std::make_unique<HTMLDocument>();
    SetChainSteps();
    // Kept by the variants' own tables too.
    requestChain.RetryFailures();
}

// Members go in reverse declaration order: the price labels, the description
// rows, the signal rows, the marks, the bars and the two strips, then the
// CustomUI part.
AnalyseInductionUI::~AnalyseInductionUI() = default;

void AnalyseInductionUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Must come before the scrolling is set up, which is handed the bound pointers by value;
    // earlier they would all be null.
    BindControls();
    screen_kit::AddChartScrolling(*this, m_itemListPanel, m_scrollBar1, m_scrollBar0,
                                  { m_chartPanel, m_volumePanel, m_fullChartPanel });
}

// Every name is looked up; a layout lacking one leaves its member null and
// each use checks it.
void AnalyseInductionUI::BindControls()
{
    auto any = [this](const std::string& name) { return BindControl(*this, name); };
    auto button = [&](const std::string& name) { return dynamic_cast<VCButton*>(any(name)); };
    auto bar = [&](const std::string& name) { return dynamic_cast<VCScrollBar*>(any(name)); };
    // Puts the index into the name's %d, so the eight check boxes are looked up as BitCheckBox0 to
    // BitCheckBox7.
    auto numbered = &screen_kit::Numbered;
    auto hide = [](std::initializer_list<VisualComponent*> controls) {
        for (VisualComponent* c : controls)
            ShowControl(c, false);
    };
    // Binds the controls shared with the other induction layouts, such as the chart panels and the
    // list. The hiding and hooking below read those members, so this has to run first.
    BindLayoutControls(*this);
    for (int32_t i = 0; i < 2; ++i)
        m_subDescriptionViewers[i] = dynamic_cast<VCHTMLViewer*>(any(numbered("SubDescriptionViewer%d", i)));
    for (int32_t i = 0; i < kSwitchBoxes; ++i)
        m_bitCheckBoxes[i] = dynamic_cast<VCCheckBox*>(any(numbered("BitCheckBox%d", i)));
    for (int32_t i = 0; i < kFuncButtons; ++i)
        m_funcButtons[i] = button(numbered("FuncButton%d", i));
    m_funcPanel = any("FuncPanel");
    m_scrollBar3 = bar("ScrollBar3");
    for (int32_t i = 0; i < 2; ++i) {
        m_leftButtons[i] = button(numbered("LeftButton%d", i));
        m_rightButtons[i] = button(numbered("RightButton%d", i));
    }
    m_highLowButton = button("HighLowButton");

    // Stamps and strip items are drawn by the painters, never by the list.
    hide({ m_trianglePanel, m_numLabel, m_dateLabel, m_markLabel, m_xPanel, m_xLabel, m_yPanel, m_yLabel,
           m_supportPanel, m_supportLabel, m_noDataLabel, m_fullBasePanel, m_fullChartPanel, m_subDescriptionViewers[1],
           m_scrollBar2, m_scrollBar3, m_funcListBox, m_boardPanel, m_triggerPanel, m_linePanel, m_triggerLabel,
           m_nameLabel, m_timeLabel, m_messageLabel, m_priceLabel, m_stateLabel, m_decLabel, m_noneLabel,
           m_highLowButton, m_strategyButton, m_groupListBox });
    for (VisualComponent* c : m_bitCheckBoxes)
        ShowControl(c, false);
    for (VisualComponent* c : m_funcButtons)
        ShowControl(c, false);
    for (int32_t i = 0; i < 2; ++i)
        hide({ m_leftButtons[i], m_rightButtons[i] });

    // The normal and the full chart get the same pointer, double-click and paint handlers, so a
    // change in one of these handlers affects both.
    screen_kit::HookCharts(
        { m_chartPanel, m_fullChartPanel }, { m_volumePanel },
        [this](VisualComponent* c, int32_t x, int32_t y) { OnChartPointer(c, x, y); },
        [this](int32_t x, int32_t y) { OnChartDoubleClick(x, y); }, [this](VisualComponent* c) { PaintChart(c); },
        [this](VisualComponent* c) { PaintPanes(c); });
    if (m_fullButton)
        m_fullButton->ClickHandler = [this](VisualComponent*) { OnFullButton(); };
    if (m_scrollBar0)
        m_scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnChartScroll(); };
    for (VCCheckBox* box : m_bitCheckBoxes)
        if (box)
            box->ClickHandler = [this](VisualComponent*) { OnSwitchChanged(); };
    screen_kit::HookStrip(
        m_checkPanel, [this](int32_t x, int32_t y) { OnSwitchStripPress(x, y); },
        [this](int32_t x, int32_t y) { OnSwitchStripDrag(x, y); },
        [this](int32_t x, int32_t y) { OnSwitchStripRelease(x, y); },
        [this](VisualComponent* c) { PaintSwitchStrip(c); });
    // All function buttons share one handler, which learns from the sender which one was pressed.
    for (VCButton* b : m_funcButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* sender) { OnFunctionButton(sender); };
    screen_kit::HookStrip(
        m_funcPanel, [this](int32_t x, int32_t y) { OnFunctionStripPress(x, y); },
        [this](int32_t x, int32_t y) { OnFunctionStripDrag(x, y); },
        [this](int32_t x, int32_t y) { OnFunctionStripRelease(x, y); },
        [this](VisualComponent* c) { PaintFunctionStrip(c); });
    button_strip::HookArrows(m_leftButtons[0], m_rightButtons[0], m_scrollBar2);
    button_strip::HookArrows(m_leftButtons[1], m_rightButtons[1], m_scrollBar3);
    // The choice goes through the virtual SelectUpperPane, so a variant that replaces it is called
    // from here without binding the list again.
    screen_kit::HookPicker(
        m_funcSelectButton, [this] { OnFuncSelectButton(); }, m_funcListBox,
        [this](VisualComponent* list) { SelectUpperPane(list); });
    screen_kit::HookSignalList(
        m_itemListPanel, [this](VisualComponent* c) { PaintSignalList(c); },
        { m_filterButtons[0], m_filterButtons[1], m_filterButtons[2] },
        [this](VisualComponent* sender) { SelectListTab(sender); }, m_strategyButton, [this] { OnStrategyButton(); },
        m_groupListBox, [this](VisualComponent*) { OnGroupSelected(); });
}

// The bars and the documents belong to the screen until its release.
void AnalyseInductionUI::OnRelease()
{
    // Toggled switches are saved only after a countdown, so a change still waiting is written now,
    // before the screen goes.
    SaveSwitches();
    while (!bars.empty())
        bars.pop_back();
    // The viewers go back to their own documents before the screen's are destroyed below, so that
    // none is left showing a deleted one.
    for (VCHTMLViewer* viewer : m_subDescriptionViewers)
        screen_kit::RestoreOwnDocument(viewer);
    // The array keeps its nine slots, now null, so DescriptionDoc returns null after the release.
    for (auto& doc : descriptionDocs)
        doc.reset();
}

UI_ScrollCtrl* AnalyseInductionUI::GetScrollCtrl()
{
    // The screen's own deceleration and overscroll.
    if (!scrollCtrl)
        scrollCtrl = MakeScrollCtrl();
    return scrollCtrl.get();
}

GameCenter* AnalyseInductionUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

// A negative position counts as 0: -3 gives 0 and 12 gives 12. The upper end is not checked here,
// so compare the result with the number of bars before using it as an index.
int32_t AnalyseInductionUI::WindowStart() const { return m_scrollBar0 ? std::max(0, m_scrollBar0->Position) : 0; }

VisualComponent* AnalyseInductionUI::Control(const std::string& name) { return FindControl(*this, name); }

HTMLDocument* AnalyseInductionUI::DescriptionDoc(int32_t i) const
{
    return i >= 0 && i < kDescriptionDocs ? descriptionDocs[size_t(i)].get() : nullptr;
}

bool AnalyseInductionUI::SwitchOn(int32_t i) const
{
    // An index out of range or a box the layout lacks gives null and so counts as off.
    const VCCheckBox* box = SwitchBox(i);
    return box && box->Checked;
}

// 0 stands for a missing chart panel, so check it before dividing by it.
float AnalyseInductionUI::ChartWidth() const { return m_chartPanel ? float(m_chartPanel->Width) : 0.0f; }

float AnalyseInductionUI::ChartHeight() const { return m_chartPanel ? float(m_chartPanel->Height) : 0.0f; }

// The list's rows are the nine pane choices; a press outside them (or
// none) only closes the list.
void AnalyseInductionUI::SelectUpperPane(VisualComponent* list)
{
    // Here a row's number is already its pane's number. The lambda captures nothing because
    // PickListRow takes a plain function pointer; a variant with other rows passes its own
    // mapping.
    PickListRow(list, [](int32_t row) { return row; });
}

// Turns the pressed row into a pane through paneOf and takes it over only if row and pane are both
// valid. The list is closed on every path, even when the control is no list box.
void AnalyseInductionUI::PickListRow(VisualComponent* list, int32_t (*paneOf)(int32_t row))
{
    if (auto* box = dynamic_cast<VCListBox*>(list)) {
        const int32_t row = box->RowIndex;
        // paneOf is not asked about a negative row, so a mapping need not handle one.
        const int32_t pane = row >= 0 ? paneOf(row) : -1;
        // The row is checked against the items because it indexes them for the caption, and the
        // pane must be 0 to 8. If paneOf gives -1 or 9, the pane and the caption stay as they
        // were.
        if (row >= 0 && row < int32_t(box->Items.size()) && pane >= 0 && pane < kPaneChoices) {
            upperPane = pane;
            if (m_funcSelectButton)
                m_funcSelectButton->Caption = box->Items[size_t(row)];
        }
    }
    screen_kit::ClosePicker(m_funcOpenButton, m_funcListBox);
}

// Ties screen names to functions that build them, so the page frames and the market overview can
// create a screen by name. It has to run before such a name is looked up. Page frame screens are
// built with their owner, market ones with a code.
void RegisterInductionScreens()
{
    RegisterAnalysisScreenMaker("AnalyseInductionUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseInductionUI(owner);
    });
    RegisterAnalysisScreenMaker("AnalyseInductionMiniUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseInductionMiniUI(owner);
    });
    MarketZorvaUI::RegisterSummaryMaker("MarketInductionUI",
                                        [](const std::string& code) -> CustomUI* { return new MarketInductionUI(code); });
    MarketZorvaUI::RegisterSummaryMaker("MarketTxfInductionUI", [](const std::string& code) -> CustomUI* {
        return new MarketTxfInductionUI(code);
    });
}
