// The Quomira summary screen: its controls, showing, resizing and the
// compact form's two views.
#include "screens/quomira/AnalyseQMInductionUI.h"

#include "chart/ColourWheel.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/quomira/QuomiraBinding.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

} // namespace

namespace quomira {

int32_t BandLevel(const float prices[5], double price)
{
    // Starts at 1, so prices[0] is never read: a price below the lowest line gives 1, the same as
    // one between the first two lines.
    for (int32_t k = 1; k < 5; ++k)
        if (double(prices[k]) > price)
            return k;
    // Reached when no line is above the price, so beyond the top line the level is still 4. A NaN
    // price ends here too, since it fails each comparison.
    return 4;
}

// Turns whitespace-separated fractions into pixel widths of a list. "0.5 0.25" at width 150 gives
// 75 and 37, because the cast cuts 37.5 down. An empty hint gives an empty vector.
std::vector<int32_t> ColumnWidthsFromHint(const std::string& hint, int32_t width)
{
    std::vector<int32_t> widths;
    std::istringstream in(hint);
    float fraction = 0;
    // The first token that does not parse as a number ends the loop, and the widths read before it
    // are kept.
    while (in >> fraction) {
        const float w = fraction * float(width);
        // A negative, NaN or infinite product drops this column and all after it, so that a later
        // fraction cannot slip into the wrong column.
        if (!std::isfinite(w) || w < 0 || w > float(INT32_MAX))
            break;
        widths.push_back(int32_t(w));
    }
    return widths;
}

} // namespace quomira

// The class name goes to the base and is also kept, because BindControls passes it on with the
// check for missing controls. The compact form comes through here with its own name.
AnalyseQMInductionUI::AnalyseQMInductionUI(ViewPageframeUI* frame, const std::string& className)
    : CustomUI(className), pageFrame(frame), m_className(className)
{
    SetChainSteps();
}

AnalyseQMInductionUI::~AnalyseQMInductionUI() = default;

VisualComponent* AnalyseQMInductionUI::Control(const std::string& name) { return FindControl(*this, name); }

// Without a page frame the code is empty, which OnShow takes as nothing to show and answers with
// the two "none" labels.
std::string AnalyseQMInductionUI::CurrentCode() const { return pageFrame ? pageFrame->CurrentCode() : std::string(); }

GameCenter* AnalyseQMInductionUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

// The names BindControls looks up, built once on the first call; the returned reference stays
// valid for the rest of the run. A control newly bound there has to be named here as well, or its
// absence goes unreported.
const std::vector<std::string>& AnalyseQMInductionUI::RequiredControlNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n {
            "BgPanel", "StateListPanel", "HeadPanel", "SeperatePanel", "ScrollBar0", "NoneLabel", "InfoPanel",
            "SeperateLabel", "SubLabel", "StateLabel", "NumLabel", "ResultLabel", "EmojiLabel", "LightLabel",
            "LinePanel", "HContinuousButton", "HEarnButton", "ContinuousButton", "EarnButton", "FrictionButton",
            "FrictionLabel", "ContinuousDescLabel", "EarnDescLabel", "FrictionDescLabel", "IntroductPanel",
            "TitleViewer", "BasicViewer", "TipsLinePanel", "TipsPanel", "TipsTitlePanel", "TipsNameLabel",
            "TipsTitleLabel", "TipsLabel", "EtfPanel", "CirclePanel", "EtfIndustryListBox", "EtfCompanyListBox",
            "EtfTitleLabel", "EtfUpdateLabel", "NoIndustryLabel", "NoCompanyLabel", "ScrollBar", "ItemListPanel",
            "BoardPanel", "TriggerPanel", "LinePanel2", "TriggerLabel", "NameLabel2", "TimeLabel2",
            "MessageLabel2", "PriceLabel2", "StateLabel2", "DecLabel2", "NoneLabel2", "ScrollBar1",
            "StrategyButton", "OpenButton", "GroupListBox", "GroupIndexListBox",
        };
        for (int32_t k = 0; k < kFluidLabels; ++k) {
            n.push_back(screen_kit::Numbered("FluidTitleLabel%d", k));
            n.push_back(screen_kit::Numbered("FluidLabel%d", k));
            n.push_back(screen_kit::Numbered("FluidResultLabel%d", k));
        }
        // Each index yields five names, one per format: index 0 adds PeLabel0, PbLabel0, InLabel0,
        // KdLabel0 and DotPanel0.
        for (int32_t k = 0; k < kBandLabels; ++k)
            for (const char* f : { "PeLabel%d", "PbLabel%d", "InLabel%d", "KdLabel%d", "DotPanel%d" })
                n.push_back(screen_kit::Numbered(f, k));
        for (int32_t k = 0; k < kTriggerTabs; ++k)
            n.push_back(screen_kit::Numbered("FuncButton%d", k));
        return n;
    }();
    return names;
}

// Fills the control fields from the layout by name. A field cast to a narrower type is null when
// the control is of another type, so code that dereferences these fields has to test them first.
void AnalyseQMInductionUI::BindControls()
{
    const quomira::ControlBinder bind { *this };
    auto plain = [&bind](const std::string& name) { return bind.Plain(name); };
    auto stamp = [&bind](const std::string& name) { return bind.Stamp(name); };
    auto text = [&bind](const std::string& name) { return bind.StampLabel(name); };
    // Absent names are only recorded; binding goes on, and the screen works with the controls that
    // were found.
    m_missing = quomira::MissingControls(*this, m_className, RequiredControlNames());
    m_bgPanel = plain("BgPanel");
    m_stateListPanel = plain("StateListPanel");
    m_headPanel = stamp("HeadPanel");
    m_seperatePanel = stamp("SeperatePanel");
    m_scrollBar0 = dynamic_cast<VCScrollBar*>(plain("ScrollBar0"));
    m_noneLabel = text("NoneLabel");
    m_infoPanel = stamp("InfoPanel");
    m_seperateLabel = text("SeperateLabel");
    m_subLabel = text("SubLabel");
    // Called for its effect on the control alone: the result is dropped and no field is set. The
    // same goes for LightLabel and LinePanel below.
    stamp("StateLabel");
    m_numLabel = text("NumLabel");
    m_resultLabel = text("ResultLabel");
    m_emojiLabel = text("EmojiLabel");
    stamp("LightLabel");
    for (int32_t k = 0; k < kFluidLabels; ++k) {
        m_fluidTitleLabels[k] = text(screen_kit::Numbered("FluidTitleLabel%d", k));
        m_fluidLabels[k] = text(screen_kit::Numbered("FluidLabel%d", k));
        m_fluidResultLabels[k] = text(screen_kit::Numbered("FluidResultLabel%d", k));
    }
    for (int32_t k = 0; k < kBandLabels; ++k) {
        m_peLabels[k] = text(screen_kit::Numbered("PeLabel%d", k));
        m_pbLabels[k] = text(screen_kit::Numbered("PbLabel%d", k));
        m_inLabels[k] = text(screen_kit::Numbered("InLabel%d", k));
        m_kdLabels[k] = text(screen_kit::Numbered("KdLabel%d", k));
        m_dotPanels[k] = stamp(screen_kit::Numbered("DotPanel%d", k));
    }
    stamp("LinePanel");
    // The position in this array is the index in m_badges, so reordering it changes which badge
    // each index means.
    const char* badges[5] = { "HContinuousButton", "HEarnButton", "ContinuousButton", "EarnButton", "FrictionButton" };
    for (int32_t k = 0; k < 5; ++k)
        m_badges[k] = stamp(badges[k]);
    m_frictionLabel = text("FrictionLabel");
    // Offset by two against the badges: description k carries the name of badge k + 2, so
    // description 0 belongs with ContinuousButton at index 2.
    const char* descriptions[3] = { "ContinuousDescLabel", "EarnDescLabel", "FrictionDescLabel" };
    for (int32_t k = 0; k < 3; ++k)
        m_badgeDescriptions[k] = text(descriptions[k]);
    m_introductPanel = plain("IntroductPanel");
    m_titleViewer = dynamic_cast<VCHTMLViewer*>(stamp("TitleViewer"));
    m_basicViewer = dynamic_cast<VCHTMLViewer*>(stamp("BasicViewer"));
    m_tipsLinePanel = stamp("TipsLinePanel");
    m_tipsPanel = stamp("TipsPanel");
    m_tipsTitlePanel = stamp("TipsTitlePanel");
    m_tipsNameLabel = text("TipsNameLabel");
    m_tipsTitleLabel = text("TipsTitleLabel");
    m_tipsLabel = text("TipsLabel");
    m_etfPanel = stamp("EtfPanel");
    m_circlePanel = stamp("CirclePanel");
    m_etfIndustryList = dynamic_cast<VCListBox*>(stamp("EtfIndustryListBox"));
    m_etfCompanyList = dynamic_cast<VCListBox*>(stamp("EtfCompanyListBox"));
    m_etfTitleLabel = text("EtfTitleLabel");
    m_etfUpdateLabel = text("EtfUpdateLabel");
    m_noIndustryLabel = text("NoIndustryLabel");
    m_noCompanyLabel = text("NoCompanyLabel");
    m_scrollBar = dynamic_cast<VCScrollBar*>(plain("ScrollBar"));
    for (int32_t k = 0; k < kTriggerTabs; ++k)
        m_funcButtons[k] = dynamic_cast<VCButton*>(plain(screen_kit::Numbered("FuncButton%d", k)));
    m_itemListPanel = plain("ItemListPanel");
    m_boardPanel = stamp("BoardPanel");
    m_triggerPanel = stamp("TriggerPanel");
    m_linePanel2 = stamp("LinePanel2");
    m_triggerLabel = text("TriggerLabel");
    m_nameLabel2 = text("NameLabel2");
    m_timeLabel2 = text("TimeLabel2");
    m_messageLabel2 = text("MessageLabel2");
    m_priceLabel2 = text("PriceLabel2");
    m_stateLabel2 = text("StateLabel2");
    m_decLabel2 = text("DecLabel2");
    m_noneLabel2 = text("NoneLabel2");
    m_scrollBar1 = dynamic_cast<VCScrollBar*>(plain("ScrollBar1"));
    m_strategyButton = dynamic_cast<VCButton*>(plain("StrategyButton"));
    m_openButton = dynamic_cast<VCButton*>(plain("OpenButton"));
    m_groupList = dynamic_cast<VCListBox*>(stamp("GroupListBox"));
    m_groupIndexList = dynamic_cast<VCListBox*>(stamp("GroupIndexListBox"));
}

// BindControls has to run before the wiring, as the handlers are attached through the fields it
// fills; on a null field the wiring is skipped without a message. The handlers capture this, so
// they may be called only while the screen exists.
void AnalyseQMInductionUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
    if (m_stateListPanel) {
        m_stateListPanel->MouseDownHandler = [this](VisualComponent* p, int32_t, int32_t x, int32_t y) {
            OnStateListClick(p, x, y);
        };
        m_stateListPanel->PaintHandler = [this](VisualComponent* p) { PaintStateList(p); };
    }
    if (m_introductPanel) {
        m_introductPanel->MouseDownHandler = [this](VisualComponent* p, int32_t, int32_t x, int32_t y) {
            OnTipListClick(p, x, y);
        };
        m_introductPanel->PaintHandler = [this](VisualComponent* p) { PaintTipList(p); };
    }
    // All tabs share one handler, which learns from the button passed in which tab was clicked.
    for (VCButton* tab : m_funcButtons)
        if (tab)
            tab->ClickHandler = [this](VisualComponent* b) { SelectTriggerTab(b); };
    if (m_itemListPanel)
        m_itemListPanel->PaintHandler = [this](VisualComponent* p) { PaintTriggerList(p); };
    if (m_strategyButton)
        m_strategyButton->ClickHandler = [this](VisualComponent*) { ToggleStrategyList(); };
    if (m_groupList)
        m_groupList->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { SelectStrategy(); };
    if (m_scrollBar)
        GetScrollCtrl()->SetTarget(m_scrollBar);
    // Looked up again because the anchor takes the VCObject, while m_bgPanel holds the component.
    // If the panel is not found, the anchor keeps the value it came with.
    if (VCObject* bg = Controls().FindByName("BgPanel"); bg && bg->GetComponent())
        context.anchor = bg;
    AddScrollRegion(m_introductPanel, m_scrollBar);
    AddScrollRegion(m_stateListPanel, m_scrollBar0);
    // These lists bring their own scroll bar, and reading it dereferences the list, hence the null
    // test here.
    for (VCListBox* list : { m_etfIndustryList, m_etfCompanyList })
        if (list)
            AddScrollRegion(list, list->VScrollBar);
    AddScrollRegion(m_itemListPanel, m_scrollBar1);
    colourWheel = MakeColourWheel();
    BindSummaryHandlers();
}

// Hides the tip, state and fund views together with their "none" labels. The trigger list and its
// bar are not among them and keep their visibility.
void AnalyseQMInductionUI::HideViews()
{
    // The casts to the base class are needed because a braced list in a range-for must have
    // elements of a single type.
    for (VisualComponent* c :
         { static_cast<VisualComponent*>(m_noneLabel), static_cast<VisualComponent*>(m_noneLabel2),
           static_cast<VisualComponent*>(m_noIndustryLabel), static_cast<VisualComponent*>(m_noCompanyLabel),
           m_stateListPanel, m_introductPanel, static_cast<VisualComponent*>(m_scrollBar),
           static_cast<VisualComponent*>(m_scrollBar0), m_etfPanel, static_cast<VisualComponent*>(m_etfTitleLabel),
           static_cast<VisualComponent*>(m_etfUpdateLabel), static_cast<VisualComponent*>(m_etfCompanyList),
           static_cast<VisualComponent*>(m_etfIndustryList) })
        ShowControl(c, false);
}

void AnalyseQMInductionUI::ClearSummary()
{
    tipTopics.clear();
    stateTopics.clear();
    etfIndustries.clear();
    etfHoldings.clear();
}

// The list's Hint holds the column fractions; they are applied to its current Width, so a changed
// width takes effect only when this is called again.
void AnalyseQMInductionUI::SetColumnWidths(VCListBox* list)
{
    if (list)
        list->ColumnWidths = quomira::ColumnWidthsFromHint(list->Hint, list->Width);
}

// Hiding only stops the history request; the lists keep their data until the next showing, which
// clears them and starts the reload chain afresh.
void AnalyseQMInductionUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible) {
        historyAsk.Stop();
        return;
    }
    ClearSummary();
    HideViews();
    reloadChain.Start();
    SetColumnWidths(m_etfIndustryList);
    SetColumnWidths(m_etfCompanyList);
    // Walks the steps by number, both ends included, so it relies on DailyKStep to CapexStep being
    // consecutive. A step placed outside that range would not be stopped here.
    for (size_t step = DailyKStep; step <= CapexStep; ++step)
        stockChain.Stop(step);
    // Has to come after HideViews, which would otherwise hide both labels again.
    if (CurrentCode().empty()) {
        ShowControl(m_noneLabel, true);
        ShowControl(m_noneLabel2, true);
    }
}

// Fits the page first, then derives the list heights from the fitted panel, then the viewer
// heights, and lays out topics and history rows last, once those heights are set.
void AnalyseQMInductionUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FitPageToArea(*this, m_bgPanel, width, height);
    // Read after the fit, so it is the new lower edge; without a background panel the given height
    // stands in.
    const int32_t bottom = m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : height;
    // Extends a control down to the lower edge and gives its scroll bar the same height. With
    // bottom 600, a Top of 450 gives 150, and a Top of 650 gives 0 rather than a negative height.
    // If the control is null, its bar is left alone too.
    auto stretch = [bottom](VisualComponent* from, VisualComponent* also) {
        if (!from)
            return;
        const int32_t h = std::max(0, bottom - from->Top);
        from->Height = h;
        if (also)
            also->Height = h;
    };
    stretch(m_itemListPanel, m_scrollBar1);
    stretch(m_introductPanel, m_scrollBar);
    stretch(m_stateListPanel, m_scrollBar0);
    stretch(m_etfIndustryList, nullptr);
    stretch(m_etfCompanyList, nullptr);
    // Stands for "no document", which keeps it apart from a real document of height 0; that one is
    // applied.
    int32_t documentHeight = -1;
    for (VCHTMLViewer* viewer : { m_titleViewer, m_basicViewer })
        if (viewer)
            viewer->UpdateDocument(false, 0);
    // The basic viewer's document sets the height of both viewers, so they stay equally tall; the
    // title's own document height is not consulted.
    if (m_basicViewer && m_basicViewer->GetDocument())
        documentHeight = m_basicViewer->GetDocument()->Height;
    if (documentHeight >= 0)
        for (VCHTMLViewer* viewer : { m_titleViewer, m_basicViewer })
            if (viewer)
                viewer->Height = documentHeight;
    LayoutTopics();
    LayoutHistoryRows();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// Measures any text as the label would draw it, without changing the label's own text. A null
// label gives 0.
int32_t AnalyseQMInductionUI::LabelTextWidth(VCLabel* label, const std::string& text)
{
    if (!label)
        return 0;
    // The canvas measures with its own font, so the label's font has to be set first; it stays set
    // afterwards.
    label->Canvas.Font = label->Font;
    int32_t width = 0, height = 0;
    label->Canvas.MeasureText(text, width, height);
    return width;
}

// -- the compact form

AnalyseQMInductionMiniUI::AnalyseQMInductionMiniUI(ViewPageframeUI* frame)
    : AnalyseQMInductionUI(frame, "AnalyseQMInductionMiniUI")
{
}

// The base binds and wires the shared controls first. The two switch buttons are not in
// RequiredControlNames, so they are checked and reported here.
void AnalyseQMInductionMiniUI::OnCreate(UICreateContext& context)
{
    AnalyseQMInductionUI::OnCreate(context);
    for (int32_t k = 0; k < 2; ++k) {
        const std::string name = screen_kit::Numbered("SwitchButton%d", k);
        switchButtons[k] = dynamic_cast<VCButton*>(BindControl(*this, name));
        // Also taken when the control exists but is not a VCButton. The slot stays null and
        // SelectView passes over it.
        if (!switchButtons[k])
            std::fprintf(stderr, "ERROR: AnalyseQMInductionMiniUI: layout %s lacks the control \"%s\"\n",
                         LayoutFileName().c_str(), name.c_str());
        else
            switchButtons[k]->ClickHandler = [this](VisualComponent* b) {
                SelectView(b);
            };
    }
}

// Presses the given button, releases the other and shows the matching view with its scroll bar.
// Button 0 leads to the tip list, button 1 to the state list.
void AnalyseQMInductionMiniUI::SelectView(VisualComponent* button)
{
    // Stays -1 when the argument is null or neither of the two buttons; both then end up released.
    int32_t chosen = -1;
    for (int32_t k = 0; k < 2; ++k) {
        if (!switchButtons[k])
            continue;
        const bool pressed = button && button == switchButtons[k];
        switchButtons[k]->Down = pressed;
        if (pressed)
            chosen = k;
    }
    // Both views are hidden before one is shown, so the two never remain visible together,
    // whichever was open before.
    for (VisualComponent* c : { m_introductPanel, m_stateListPanel, static_cast<VisualComponent*>(m_scrollBar0),
                                static_cast<VisualComponent*>(m_scrollBar) })
        ShowControl(c, false);
    view = chosen;
    // Every value but 0 takes the other branch, so with no button chosen, view is -1 and the state
    // list appears.
    if (view == 0) {
        ShowControl(m_introductPanel, true);
        ShowControl(m_scrollBar, true);
    } else {
        ShowControl(m_stateListPanel, true);
        ShowControl(m_scrollBar0, true);
    }
}

// The chosen view is applied again after the base refresh, so its visibility settings have the
// last word.
void AnalyseQMInductionMiniUI::Refresh()
{
    AnalyseQMInductionUI::Refresh();
    // The range test keeps -1 from being used as an index; null is passed instead, which brings up
    // the state list.
    SelectView(view >= 0 && view < 2 ? switchButtons[view] : nullptr);
}
