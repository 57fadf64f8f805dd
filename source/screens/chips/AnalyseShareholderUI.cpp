// The shareholding page: controls, the three pages and the group buttons,
// the chain of data requests, the replies and the placement.
#include "screens/chips/AnalyseShareholderUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/FinancialRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ChipsReplyCheck.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/StrategyPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace share_ui {

// Number passed to GetText for the caption of m_noDataLabel while a stock is chosen;
// SetNoDataCaption picks between this and the next one.
constexpr int32_t kLoadingText = 87;
constexpr int32_t kNoDataText = 88;
// Last field of the changes entry in ChainSteps, the one that hands on to DirectorsStep; the other
// entries give no such value.
constexpr float kDirectorsDelay = 0.01f;
// The two holder replies share kShareHoldersMessage and differ in p2: 1 belongs to HoldersStep, 2
// to ChangesStep.
constexpr int32_t kTopHoldersReply = 1;
constexpr int32_t kChangesReply = 2;
// Symbol() returns a reference, so its fallback has to be an object that outlives the call; a
// temporary would dangle.
const std::string kNoSymbol;

// A list counts as held only while it is keyed by the stock shown.
template<typename T>
bool Holds(const RecordList<T>& list, const std::string& code)
{
    // Key and count are read under one lock, so they describe the same state of the list. The lock
    // ends with this call: a caller that reads the list afterwards may find it changed.
    RefMutexLock lock(list.mutex());
    return list.Key() == code && list.Count() > 0;
}

} // namespace share_ui

// The row owns its document. Both this and the destructor are defined here, where HTMLDocument is
// a complete type, as make_unique and the unique_ptr's deleter need.
MajorHolderRow::MajorHolderRow() : Name(std::make_unique<HTMLDocument>()) { }

MajorHolderRow::~MajorHolderRow() = default;

AnalyseShareholderUI::AnalyseShareholderUI(ViewPageframeUI* owner) : CustomUI("AnalyseShareholderUI"), m_owner(owner)
{
    // ChainSteps only builds the lambdas here. They look up the center and the stock when they
    // run, so neither has to exist at construction.
    chain.SetSteps(ChainSteps());
    chain.RetryFailures();
}

AnalyseShareholderUI::~AnalyseShareholderUI()
{
    // The viewer must not keep showing a document that goes.
    if (m_nameViewer)
        m_nameViewer->SetDocument(m_nameViewer->OwnDocument(), true);
}

VisualComponent* AnalyseShareholderUI::Control(const std::string& name) { return FindControl(*this, name); }

// Gives null both for a name that is not found and for a control of another type, since
// dynamic_cast passes null through.
VCListBox* AnalyseShareholderUI::ListBox(const std::string& name) { return dynamic_cast<VCListBox*>(Control(name)); }

VCHTMLViewer* AnalyseShareholderUI::Viewer(const std::string& name)
{
    return dynamic_cast<VCHTMLViewer*>(Control(name));
}

// An empty string means that no stock is chosen, which is also the answer without an owner. The
// chain steps and SetNoDataCaption test for that.
const std::string& AnalyseShareholderUI::Symbol() const
{
    return m_owner ? m_owner->CurrentCode() : share_ui::kNoSymbol;
}

GameCenter* AnalyseShareholderUI::Center() const { return screen_kit::WindowCenter(); }

// Binds the layout's controls by name, then attaches the handlers. A control that is missing or of
// another type leaves a null member, so handlers are set behind null tests and later code has to
// test as well.
void AnalyseShareholderUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    auto any = [this](const std::string& name, bool hide) { return BindChipsPart(*this, name, hide); };
    // The typed helpers hold `any` by reference and so may be used only inside this call; the
    // handlers attached below capture `this` instead.
    auto text = [&any](const std::string& name, bool hide) { return dynamic_cast<VCLabel*>(any(name, hide)); };
    auto viewer = [&any](const std::string& name, bool hide) { return dynamic_cast<VCHTMLViewer*>(any(name, hide)); };
    auto list = [&any](const std::string& name) { return dynamic_cast<VCListBox*>(any(name, false)); };
    const std::string n[3] = { "0", "1", "2" };
    m_bgPanel = any("BgPanel", false);
    m_funcPanel = any("FuncPanel", false);
    for (int32_t k = 0; k < 3; ++k) {
        m_titleLabels[k] = any("TitleLabel" + n[k], false);
        m_linePanels[k] = any("LinePanel" + n[k], false);
        m_chartBasePanels[k] = any("ChartBasePanel" + n[k], false);
        m_pieceBasePanels[k] = any("PieceBasePanel" + n[k], false);
        m_rightBasePanels[k] = any("RightBasePanel" + n[k], false);
        m_descriptions[k] = viewer("Description" + n[k], false);
        m_pageButtons[k] = dynamic_cast<VCButton*>(any("PageButton" + n[k], false));
    }
    // Accepts a layout that names its first chart base without a number. This matters for
    // OnResize, which places the charts only when all three bases exist.
    if (!m_chartBasePanels[0])
        m_chartBasePanels[0] = any("ChartBasePanel", false);
    // The right-hand frame takes the separator's place when both exist.
    if (m_rightBasePanels[0])
        m_linePanels[2] = m_rightBasePanels[0];
    for (int32_t k = 0; k < kShareholdingGroups; ++k) {
        m_majorButtons[k] = dynamic_cast<VCButton*>(any("MajorButton" + std::to_string(k), false));
        m_minorButtons[k] = dynamic_cast<VCButton*>(any("MinorButton" + std::to_string(k), false));
    }
    m_numLabel = text("NumLabel", true);
    m_dateLabel = text("DateLabel", true);
    m_xPanel = any("XPanel", true);
    m_xLabel = text("XLabel", true);
    m_noDataLabel = text("NoDataLabel", true);
    m_ratioPanel = any("RatioPanel", false);
    m_distributionPanel = any("DistributionPanel", false);
    m_innerPanel = any("InnerPanel", false);
    m_piecePanel = any("PiecePanel", false);
    m_holderPanel = any("HolderPanel", false);
    m_lNumLabel = text("LNumLabel", true);
    m_rNumLabel = text("RNumLabel", true);
    m_top10Viewer = viewer("Top10Viewer", false);
    for (int32_t k = 0; k < 5; ++k) {
        m_headingViewers[k] = viewer("HTMLViewer" + std::to_string(k), false);
        m_hintViewers[k] = viewer("HintViewer" + std::to_string(k), true);
        m_itemLabels[k] = text("ItemLabel" + std::to_string(k), true);
    }
    m_distribListBox = list("DistribListBox");
    m_listPanel = any("ListPanel", false);
    m_listLinePanel = any("ListLinePanel", true);
    m_listTitle = list("ListTitle");
    m_nameViewer = viewer("NameViewer", true);
    m_scrollBar = dynamic_cast<VCScrollBar*>(any("ScrollBar", false));
    m_supervisorListBox = list("SupervisorListBox");
    m_supervisorViewer = viewer("SupervisorViewer", false);
    m_supervisorTitleViewer = viewer("SupervisorTitleViewer", true);

    for (VisualComponent* b : m_majorButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* c) { OnMajorButton(c); };
    for (VisualComponent* b : m_minorButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* c) { OnMinorButton(c); };
    // Pages react to the mouse button's release, while the group buttons above use the click
    // handler.
    for (VisualComponent* b : m_pageButtons)
        if (b)
            b->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t, int32_t) { SelectPage(c); };
    using Painter = void (AnalyseShareholderUI::*)(VisualComponent*);
    // Pairs each chart with the member function that paints it, so one loop can attach the same
    // mouse handling to all five.
    const std::pair<VisualComponent*, Painter> charts[] = {
        { m_ratioPanel, &AnalyseShareholderUI::PaintRatioChart },
        { m_distributionPanel, &AnalyseShareholderUI::PaintDistributionChart },
        { m_innerPanel, &AnalyseShareholderUI::PaintInnerChart },
        { m_piecePanel, &AnalyseShareholderUI::PaintPieceChart },
        { m_holderPanel, &AnalyseShareholderUI::PaintHolderChart },
    };
    for (const auto& chart : charts) {
        if (!chart.first)
            continue;
        // Copied to a local so that the lambda keeps the member pointer by value; the charts array
        // is gone once OnCreate returns.
        const Painter paint = chart.second;
        chart.first->PaintHandler = [this, paint](VisualComponent* c) { (this->*paint)(c); };
        chart.first->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) { OnChartMouseMove(c, x, y); };
        // The handler's first number is dropped; OnChartDoubleClick gets just the position.
        chart.first->DoubleClickHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            OnChartDoubleClick(c, x, y);
        };
    }
    auto header = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintHeaderCell(c, a); };
    if (m_distribListBox) {
        m_distribListBox->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
            PaintDistribCell(c, a);
        };
        m_distribListBox->LinkHoverHandler = header;
        AddScrollRegion(m_distribListBox, m_distribListBox->VScrollBar);
    }
    if (m_supervisorListBox) {
        m_supervisorListBox->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
            PaintDirectorCell(c, a);
        };
        m_supervisorListBox->LinkHoverHandler = header;
        AddScrollRegion(m_supervisorListBox, m_supervisorListBox->VScrollBar);
    }
    if (m_listPanel)
        m_listPanel->PaintHandler = [this](VisualComponent* c) { PaintHolderList(c); };
    if (m_listTitle)
        m_listTitle->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintTitleCell(c, a); };
    // Scrolling changes no rows, it just runs ComputeScales again, the same call that OnResize
    // makes after it has set the bar's range.
    if (m_scrollBar)
        m_scrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { ComputeScales(); };
    // The anchor is the entry in Controls() and not the bound pointer, so it is set only when both
    // are found.
    if (m_bgPanel)
        if (VCObject* entry = Controls().FindByName("BgPanel"))
            context.anchor = entry;
}

// -- pages and groups ----------------------------------------------------------

void AnalyseShareholderUI::OnMajorButton(VisualComponent* button) { SelectGroup(m_majorButtons, majorGroup, button); }

void AnalyseShareholderUI::OnMinorButton(VisualComponent* button) { SelectGroup(m_minorButtons, minorGroup, button); }

// Shared by both button rows: the caller passes its own buttons and the group variable to change.
// A button outside the row gives a negative index and leaves the group and the weeks as they were.
void AnalyseShareholderUI::SelectGroup(VCButton* const* buttons, int32_t& group, VisualComponent* button)
{
    const int32_t pressed = StrategyPageframeUI::PressOneOf(buttons, kShareholdingGroups, button);
    if (pressed < 0)
        return;
    group = pressed;
    // The group has to be stored first, because the weeks are rebuilt for the current groups. The
    // cursor is snapped last, as the rows it stood on have just been replaced.
    BuildWeekRows();
    if (cursorOn)
        SnapCursor();
}

// Hides the parts of all pages first and then shows those of the chosen one, so a part used by two
// pages, such as m_pieceBasePanels[0], needs no special case. A new control has to join the hide
// list too, or it stays visible on the other pages.
void AnalyseShareholderUI::SelectPage(VisualComponent* button)
{
    // An unknown button may leave a negative page here. The switch then shows nothing, and
    // StartOver tests the range before it uses page as an index.
    page = StrategyPageframeUI::PressOneOf(m_pageButtons, kPages, button);
    std::vector<VisualComponent*> all = { m_funcPanel, m_listPanel, m_listTitle, m_supervisorListBox, m_ratioPanel,
                                          m_distributionPanel, m_distribListBox, m_innerPanel, m_piecePanel,
                                          m_holderPanel, m_top10Viewer, m_supervisorViewer, m_linePanels[0],
                                          m_linePanels[1] };
    for (int32_t k = 0; k < kShareholdingGroups; ++k) {
        all.push_back(m_majorButtons[k]);
        all.push_back(m_minorButtons[k]);
    }
    for (int32_t k = 0; k < 3; ++k)
        for (VisualComponent* c : { m_titleLabels[k], m_chartBasePanels[k], m_pieceBasePanels[k],
                                    m_rightBasePanels[k], static_cast<VisualComponent*>(m_descriptions[k]) })
            all.push_back(c);
    for (VCHTMLViewer* v : m_headingViewers)
        all.push_back(v);
    for (VisualComponent* c : all)
        ShowControl(c, false);
    // Shown for every page and taken away again in case 2, the directors' page.
    ShowControl(m_scrollBar, true);
    auto show = [](std::initializer_list<VisualComponent*> list) {
        for (VisualComponent* c : list)
            ShowControl(c, true);
    };
    switch (page) {
    case 0:
        show({ m_distribListBox, m_funcPanel, m_linePanels[0], m_linePanels[1], m_titleLabels[0], m_titleLabels[1],
               m_titleLabels[2], m_chartBasePanels[0], m_chartBasePanels[1], m_chartBasePanels[2],
               m_rightBasePanels[0], m_rightBasePanels[1], m_descriptions[0], m_descriptions[1], m_descriptions[2],
               m_headingViewers[0], m_headingViewers[1], m_headingViewers[2], m_ratioPanel, m_distributionPanel,
               m_innerPanel });
        for (int32_t k = 0; k < kShareholdingGroups; ++k)
            show({ m_majorButtons[k], m_minorButtons[k] });
        // Pressing the current groups again rebuilds the weeks for them.
        OnMajorButton(m_majorButtons[majorGroup]);
        // Both calls go through SelectGroup, so BuildWeekRows runs once for each button found; the
        // second run sees both groups pressed.
        OnMinorButton(m_minorButtons[minorGroup]);
        break;
    case 1:
        show({ m_pieceBasePanels[0], m_pieceBasePanels[1], m_pieceBasePanels[2], m_rightBasePanels[2],
               m_headingViewers[3], m_headingViewers[4], m_top10Viewer, m_piecePanel, m_holderPanel, m_listPanel,
               m_listTitle });
        break;
    case 2:
        show({ m_pieceBasePanels[0], m_supervisorViewer, m_supervisorListBox });
        ShowControl(m_scrollBar, false);
        break;
    default: break;
    }
}

// -- the request chain -----------------------------------------------------------

void AnalyseShareholderUI::RestartChain() { chain.Start(WeeklyStep); }

// Resets zoom, cursor and selection and asks for the data from the first step, but keeps the page
// the user is on. Selecting that page again restores its controls and, on page 0, rebuilds the
// weeks.
void AnalyseShareholderUI::StartOver()
{
    visibleWeeks = kDefaultWeeks;
    cursorOn = false;
    // A waiting legend index refers to the rows of before and must not be applied to new ones.
    pendingLegend = -1;
    selected = -1;
    RestartChain();
    if (page >= 0 && page < kPages)
        SelectPage(m_pageButtons[page]);
    SetNoDataCaption();
}

// Says "loading" as soon as there is a stock. The weekly reply in OnMessage may later replace it
// with the no-data text, so this has to run when loading starts and not after a reply.
void AnalyseShareholderUI::SetNoDataCaption()
{
    if (m_noDataLabel)
        m_noDataLabel->Caption = GetText(Symbol().empty() ? share_ui::kNoDataText : share_ui::kLoadingText);
}

void AnalyseShareholderUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    chain.Update(seconds);
    // A legend request is kept as an index and carried out here, at most one per update. The weeks
    // may have been rebuilt shorter in between, so an index past the end is dropped without
    // drawing.
    if (pendingLegend >= 0) {
        if (size_t(pendingLegend) < m_weeks.size())
            ShowRowLegends(m_weeks[size_t(pendingLegend)]);
        pendingLegend = -1;
    }
}

// Describes the chain as entries of message, action and next step. An entry carries no number of
// its own, so its position has to match the step constants. Position is not running order: weekly
// candles, supervisors, distribution, holders, changes, directors. An action answers Ready when
// its data is held, Asked when a reply must come first, and Ended at the last step.
std::vector<RequestChain::Step> AnalyseShareholderUI::ChainSteps()
{
    using Outcome = RequestChain::Outcome;
    // Each step asks for the stock of its moment; without a stock or a data
    // center the steps build what they can and pass on.
    auto missing = [this](auto GameCenter::*list) {
        // Takes a pointer to member because the lists hold different record types. True means that
        // center and stock both exist, which is why the steps use Center() without another test
        // after it.
        GameCenter* center = Center();
        const std::string& code = Symbol();
        return center && !code.empty() && !share_ui::Holds(center->*list, code);
    };
    // A request the data center could not send (no token yet) leaves its
    // step spent like a sent one: the token's reply restarts the chain.
    auto asked = [](bool) { return Outcome::Asked; };
    const std::string tag = ClassName();
    return {
        { GameCenter::kKLineMessage,
          [this, missing, asked, tag] {
              return missing(&GameCenter::weeklyKLine)
                         ? asked(Center()->RequestWeeklyKLine(Symbol(), kRequestCount, true, false, tag))
                         : Outcome::Ready;
          },
          SupervisorStep },
        { GameCenter::kShareHoldingDistributionMessage,
          [this, missing, asked, tag] {
              // With the list already held no reply will arrive to build the weeks, so the step
              // does it itself. After a request, the distribution case of OnMessage does it.
              if (missing(&GameCenter::shareHoldingDistributions))
                  return asked(Center()->RequestShareHoldingDistribution(Symbol(), kRequestCount, true, tag));
              BuildWeekRows();
              return Outcome::Ready;
          },
          HoldersStep },
        { GameCenter::kSupervisorMessage,
          [this, missing, asked, tag] {
              return missing(&GameCenter::supervisors)
                         ? asked(Center()->RequestSupervisorData(Symbol(), kRequestCount, true, tag))
                         : Outcome::Ready;
          },
          DistributionStep },
        // Both holder lists answer with one message: the replies name their step.
        { 0,
          [this, missing, asked, tag] {
              return missing(&GameCenter::shareHolders)
                         ? asked(Center()->RequestShareHoldersPrimary(Symbol(), true, tag))
                         : Outcome::Ready;
          },
          ChangesStep },
        { 0,
          [this, tag] {
              // The changes arrive in the same shareHolders list as the holders, so a filled list
              // alone does not show that they are there. A non-empty altCell4 in the first record
              // is taken as the sign.
              GameCenter* center = Center();
              const std::string& code = Symbol();
              bool changed = false;
              if (center && share_ui::Holds(center->shareHolders, code))
                  if (RefPtr<GameCenter::ShareHolder> first = center->shareHolders.At(0))
                      changed = !first->altCell4.empty();
              // Without a stock or a center nothing can be requested; the rows are built from what
              // there is and the chain moves on.
              if (code.empty() || changed || !center) {
                  BuildMajorHolders();
                  return Outcome::Ready;
              }
              center->RequestShareHolders(code, true, tag);
              return Outcome::Asked;
          },
          DirectorsStep, share_ui::kDirectorsDelay },
        // The directors' list is asked for a stock only.
        { GameCenter::kShareHoldingStakingMessage,
          [this, missing, asked, tag] {
              if (missing(&GameCenter::shareHoldingStakings))
                  return asked(Center()->RequestShareHoldingStaking(Symbol(), true, tag));
              // Reached when the list is held, and also without a stock or center. As the last
              // step it ends the chain instead of passing on.
              BuildDirectorList();
              return Outcome::Ended;
          },
          RequestChain::kNone },
    };
}

// Reports a reply to the chain and returns true if it failed. The message counts as handled either
// way, so CustomUI does not see it. RequestChain::kNone stands for a reply that belongs to no
// step.
bool AnalyseShareholderUI::ReplyFailed(int32_t result, bool& handled, size_t step)
{
    handled = true;
    return !ChipsStepReplySucceeded(*this, chain, step, result, nullptr, Center(), ClassName());
}

void AnalyseShareholderUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page ignores messages, including a change of stock. OnShow makes up for it by
    // starting over when the page appears.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        // The old stock's rows and texts go before StartOver, so they are not on show while the
        // new stock loads.
        if (m_distribListBox)
            m_distribListBox->Items.clear();
        m_weeks.clear();
        screen_kit::ClearViewers({ m_descriptions[0], m_descriptions[1], m_descriptions[2], m_top10Viewer });
        ClearHolderRows();
        StartOver();
        break;
    case GameCenter::kKLineMessage:
        // Candle replies of other periods use the same message. Only a weekly one may count for
        // WeeklyStep, or a daily reply would be taken for the answer the chain waits for.
        if (ReplyFailed(result, handled,
                        int32_t(message.p2) == GameCenter::kWeeklyPeriod ? size_t(WeeklyStep) : RequestChain::kNone))
            break;
        if (int32_t(message.p2) == GameCenter::kWeeklyPeriod) {
            GameCenter* center = Center();
            if (center && m_noDataLabel) {
                RefMutexLock lock(center->weeklyKLine.mutex());
                // One week or none is treated as no data, and the caption changes from the loading
                // text.
                if (center->weeklyKLine.Count() <= 1)
                    m_noDataLabel->Caption = GetText(share_ui::kNoDataText);
            }
        }
        break;
    case GameCenter::kSupervisorMessage:
        // The result is not needed, as nothing is built from this reply here; the call is made to
        // let the chain know.
        ReplyFailed(result, handled, SupervisorStep);
        break;
    case GameCenter::kDataTokenMessage:
        // Restarting from the first step is cheap: steps whose list is already held for this stock
        // answer Ready, so just the missing data is requested.
        if (result == 0)
            RestartChain();
        break;
    case GameCenter::kShareHoldingDistributionMessage:
        if (ReplyFailed(result, handled, DistributionStep))
            break;
        BuildWeekRows();
        break;
    case GameCenter::kShareHoldersMessage: {
        // For example, p2 = 2 reports to ChangesStep and p2 = 1 to HoldersStep; another value
        // reports to no step.
        const bool changes = int32_t(message.p2) == share_ui::kChangesReply;
        const bool holders = int32_t(message.p2) == share_ui::kTopHoldersReply;
        if (ReplyFailed(result, handled,
                        changes ? size_t(ChangesStep) : holders ? size_t(HoldersStep) : RequestChain::kNone))
            break;
        // The top holders alone build nothing yet, since the changes step follows and builds the
        // rows once its data is in.
        if (changes)
            BuildMajorHolders();
        break;
    }
    case GameCenter::kShareHoldingStakingMessage:
        if (ReplyFailed(result, handled, DirectorsStep))
            break;
        BuildDirectorList();
        break;
    // Requests whatever is no longer held but leaves zoom, cursor and page alone, unlike
    // StartOver.
    case UIMessageId::DailyReset: RestartChain(); break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseShareholderUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    screen_kit::ClearViewers({ m_top10Viewer });
    StartOver();
}

// -- placement -------------------------------------------------------------------

void AnalyseShareholderUI::OnResize(int32_t width, int32_t height)
{
    // Before loading, the controls have not been bound and there is nothing to place.
    if (!IsLoaded())
        return;
    // Comes first because the positions below are measured from the background panel's size.
    FitPageToArea(*this, m_bgPanel, width, height);
    auto bottom = [](const VisualComponent* c) { return c->Top + c->Height; };
    const int32_t bgBottom = m_bgPanel ? bottom(m_bgPanel) : height;
    const int32_t xh = m_xPanel ? m_xPanel->Height : 0;
    if (m_scrollBar)
        m_scrollBar->Top = bgBottom - m_scrollBar->Height;
    // The charts end at the scroll bar's top, or at the page's bottom in a layout without a bar.
    const int32_t barTop = m_scrollBar ? m_scrollBar->Top : bgBottom;
    VisualComponent* const* base = m_chartBasePanels;
    if (base[0] && base[1] && base[2]) {
        // Read before the heights change. The bases are put back with this same gap, so repeated
        // resizes keep the layout's spacing.
        const int32_t gap = base[1]->Top - bottom(base[0]);
        // Three equal charts and two gaps fill the space. With barTop 620, a first top of 20 and a
        // gap of 10, each gets (620 - 20 - 20) / 3 = 193, and the pixel left over stays free above
        // the bar.
        const int32_t chartHeight = (barTop - base[0]->Top - 2 * gap) / 3;
        for (int32_t k = 0; k < 3; ++k)
            base[k]->Height = chartHeight;
        base[1]->Top = bottom(base[0]) + gap;
        base[2]->Top = bottom(base[1]) + gap;
        const int32_t headingHeight = m_headingViewers[0] ? m_headingViewers[0]->Height : 0;
        VisualComponent* plots[3] = { m_ratioPanel, m_distributionPanel, m_innerPanel };
        for (int32_t k = 0; k < 3; ++k) {
            int32_t top = base[k]->Top;
            if (m_headingViewers[k]) {
                m_headingViewers[k]->Top = top;
                top += m_headingViewers[k]->Height;
            }
            if (plots[k]) {
                plots[k]->Top = top;
                // Leaves room for the heading above and a strip of the x panel's height below: 193
                // with a heading of 24 and a strip of 20 gives 149. A very low window gives 0, not
                // a negative height.
                plots[k]->Height = std::max(0, chartHeight - xh - headingHeight);
            }
        }
        if (m_piecePanel && m_pieceBasePanels[0] && m_pieceBasePanels[1] && m_pieceBasePanels[2]) {
            VisualComponent* const* pb = m_pieceBasePanels;
            // Page 1 does not show the function panel, so its three frames start at that panel's
            // top and are taller than the charts of page 0.
            const int32_t funcTop = m_funcPanel ? m_funcPanel->Top : pb[0]->Top;
            const int32_t frame = (barTop - 2 * gap - funcTop) / 3;
            for (int32_t k = 0; k < 3; ++k)
                pb[k]->Height = frame;
            pb[0]->Top = funcTop;
            pb[1]->Top = pb[0]->Top + gap + frame;
            pb[2]->Top = bottom(pb[1]) + gap;
            if (m_headingViewers[3])
                m_headingViewers[3]->Top = pb[1]->Top;
            // On page 2 the directors' list stands below the first frame. Its top has to be set
            // before the loop further down, which derives its height from it.
            if (m_supervisorListBox)
                m_supervisorListBox->Top = pb[1]->Top;
            if (m_headingViewers[4])
                m_headingViewers[4]->Top = pb[2]->Top;
            const int32_t h3 = m_headingViewers[3] ? m_headingViewers[3]->Height : 0;
            const int32_t plot = std::max(0, pb[1]->Height - h3 - xh);
            if (m_piecePanel) {
                m_piecePanel->Top = m_headingViewers[3] ? bottom(m_headingViewers[3]) : pb[1]->Top;
                m_piecePanel->Height = plot;
            }
            if (m_holderPanel) {
                m_holderPanel->Top = m_headingViewers[4] ? bottom(m_headingViewers[4]) : pb[2]->Top;
                m_holderPanel->Height = plot;
            }
        }
    }
    // These reach down to the page's bottom and not just to the scroll bar. The height depends on
    // Top, so this follows the placement above.
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_supervisorListBox), m_rightBasePanels[1],
                                m_rightBasePanels[2], static_cast<VisualComponent*>(m_distribListBox), m_listPanel })
        if (c)
            c->Height = std::max(0, bgBottom - c->Top);
    const int32_t rows = int32_t(m_weeks.size());
    // Width of one week, for example 600 pixels for 60 weeks gives 10. Zero when there is no panel
    // or no visible week, which avoids a division by zero.
    barWidth = visibleWeeks > 0 && m_ratioPanel ? float(m_ratioPanel->Width) / float(visibleWeeks) : 0;
    if (m_scrollBar) {
        // The bar counts the weeks that do not fit: 100 rows with 60 visible give 40, and fewer
        // rows than visible give 0. A resize also moves the bar back to its end.
        m_scrollBar->Max = std::max(0, rows - visibleWeeks);
        m_scrollBar->Position = m_scrollBar->Max;
    }
    // Has to follow the new bar width and scroll position set above.
    ComputeScales();
    BuildMajorHolders();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}
